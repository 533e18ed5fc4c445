// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DISTINCTELISION_H
#define VARN_PLATFORM_DISTINCTELISION_H

#include <QFont>
#include <QList>
#include <QStringList>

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
// One object serves one set of names, one font and one width; the texts of
// several items asked for at once cost one look through the names, and
// only the items asked for cost anything, however long the list: the work
// for a cut name grows with the names, not with their order. What it
// measures on the way it keeps (CutNameCache keeps the texts).
class DistinctElision
{
public:
    // The names must outlive it and stay as they are.
    DistinctElision(const PackedTexts &names, const QFont &font, int width);
    ~DistinctElision();
    DistinctElision(const DistinctElision &) = delete;
    DistinctElision &operator=(const DistinctElision &) = delete;

    // The texts of the items, in the order given, worked out all at once.
    QStringList texts(const QList<qsizetype> &indices);
    // The text of one item.
    QString text(qsizetype index);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
