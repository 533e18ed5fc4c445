// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_OWNEDSTRING_H
#define VARN_PLATFORM_OWNEDSTRING_H

#include <QString>
#include <QStringList>
#include <QStringView>

namespace varn::platform {

// A copy of the text whose characters live on the heap. A QStringLiteral's
// characters live in the library's image, which a host may unload: text
// handed to a provider, to the host or to Qt's process-wide state (fonts,
// caches) must be owned.
inline QString ownedString(QStringView text)
{
    return QString(text.data(), text.size());
}

inline QStringList ownedStrings(std::initializer_list<QStringView> texts)
{
    QStringList owned;
    owned.reserve(qsizetype(texts.size()));
    for (QStringView text : texts)
        owned.append(ownedString(text));
    return owned;
}

} // namespace varn::platform

#endif
