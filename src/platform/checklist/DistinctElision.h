// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DISTINCTELISION_H
#define VARN_PLATFORM_DISTINCTELISION_H

#include <QFont>
#include <QString>

#include <memory>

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
// The texts are worked out for the items drawn, those of a paint all at once
// in one look through the names, and kept until the names, the font or the
// width change; a list cleared and filled again with the same names keeps
// them. Only the items painted cost anything, however long the list: the
// work for a cut name grows with the names, not with their order.
class DistinctElision
{
public:
    explicit DistinctElision(const PackedTexts &names);
    ~DistinctElision();

    // After names were added.
    void namesChanged();
    // After the names were cleared, with what they were: kept until texts
    // are asked for again, so that the same names keep their texts, and
    // then let go of.
    void namesCleared(PackedTexts previous);
    // The font and the width available for a name; a change forgets the texts.
    void setFont(const QFont &font, int width);

    // Works out the texts of the items from first up to end at once, as
    // for the cells of one paint.
    void prepare(qsizetype first, qsizetype end);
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
