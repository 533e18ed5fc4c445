// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SelectionText.h"

#include <algorithm>

namespace varn::picker {

QString SelectionText::compose(const QList<QStringView> &tickedNames)
{
    // Appending every name with a separator and removing the last one is a
    // join, written into a text of its final size at once.
    qsizetype size = std::max<qsizetype>(tickedNames.size() - 1, 0);
    for (const QStringView name : tickedNames)
        size += name.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < tickedNames.size(); ++i) {
        if (i > 0)
            text += separator;
        text += tickedNames[i];
    }
    return text;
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

SelectionText::NameSet::NameSet(QStringView text)
{
    // As split() cuts the text: no token after a final separator.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        m_tokens.insert(text.sliced(start, end - start));
        start = end + 1;
    }
}

SelectionText::NameSet SelectionText::names(QStringView text)
{
    return NameSet(text);
}

} // namespace varn::picker
