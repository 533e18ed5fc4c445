// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DISTINCTELISION_H
#define VARN_PLATFORM_DISTINCTELISION_H

#include <QFont>
#include <QString>

#include <memory>
#include <vector>

namespace varn::platform {

class PackedTexts;

// The text each item of a list shows in a cell of a given width, never wider
// than the width: the whole name when it fits; otherwise its beginning and
// its end around "…", split so that the characters where it differs from the
// other names of the list stay in view (one of the two may be left out: where
// only a beginning or only an end tells it apart, or where not even its first
// character fits beside the "…"); nothing where not even the "…" fits. Two
// different names then never show the same text, as long as the width allows
// telling them apart at all; equal names show equal texts.
// 头孢呋辛(K-B法) beside 头孢他啶(K-B法) and 头孢呋辛(MIC法) shows as 头孢呋…B法).
//
// The texts are worked out when an item is first asked for and kept until
// the names, the font or the width change, so that only the items painted
// cost anything, however long the list.
class DistinctElision
{
public:
    explicit DistinctElision(const PackedTexts &names);
    ~DistinctElision();

    // After any change of the items' names.
    void namesChanged();
    // The font and the width available for a name; a change forgets the texts.
    void setFont(const QFont &font, int width);

    // The text to paint for the item.
    const QString &visibleText(int index);
    // Whether the item shows less than its whole name.
    bool isCut(int index);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
