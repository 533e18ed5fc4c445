// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SelectionText.h"

namespace varn::picker {

QString SelectionText::compose(const QStringList &tickedNames)
{
    // Appending every name with a separator and removing the last one is a join.
    return tickedNames.join(separator);
}

QStringList SelectionText::split(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList tokens = text.split(separator, Qt::KeepEmptyParts);
    // A final separator ends the last token; it does not start an empty one.
    if (text.endsWith(separator))
        tokens.removeLast();
    return tokens;
}

QSet<QString> SelectionText::names(const QString &text)
{
    const QStringList tokens = split(text);
    return QSet<QString>(tokens.cbegin(), tokens.cend());
}

} // namespace varn::picker
