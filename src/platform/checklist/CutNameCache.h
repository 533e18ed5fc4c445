// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CUTNAMECACHE_H
#define VARN_PLATFORM_CUTNAMECACHE_H

#include "PackedTexts.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace varn::platform {

class DistinctElision;

// The texts the list's cells show for its names (see DistinctElision), kept
// for the items painted until the names, the font or the width change. The
// texts of a paint's cells are worked out at once; a list cleared and filled
// again with the same names keeps them. At most 4096 texts are kept: a list
// scrolled through from end to end starts afresh.
class CutNameCache
{
public:
    // The list's names, which it changes and then tells of.
    explicit CutNameCache(const PackedTexts &names);
    ~CutNameCache();
    CutNameCache(const CutNameCache &) = delete;
    CutNameCache &operator=(const CutNameCache &) = delete;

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
    // Where the characters (start, length) of the item's name show in its
    // text: the same where it shows whole or they lie in the kept beginning
    // or end; (0, 0) where the cut leaves any of them out.
    std::pair<qsizetype, qsizetype> shownPart(int index, std::pair<qsizetype, qsizetype> part);
    // How many texts are kept.
    qsizetype size() const { return m_texts.size(); }

private:
    void forget();
    // Compares the names before a clearing with the names after it.
    void settle();

    const PackedTexts &m_names;
    QFont m_font;
    int m_width = 0;
    std::optional<PackedTexts> m_previous;
    QHash<qsizetype, QString> m_texts;
    // For the names, font and width of the texts; made when a text is missing.
    std::unique_ptr<DistinctElision> m_elision;
};

} // namespace varn::platform

#endif
