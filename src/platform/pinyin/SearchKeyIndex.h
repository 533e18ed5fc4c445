// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SEARCHKEYINDEX_H
#define VARN_PLATFORM_SEARCHKEYINDEX_H

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

namespace varn::platform {

class PackedTexts;

// The search keys (searchKeysOf) of every name of a list, in two buffers of
// lower-case ASCII with the end of each name's keys in each: four
// allocations for 100,000 names rather than two a name. The keys are built
// in list order, a slice at a time, so that a list builds them when it is
// idle, or at once when a search needs them; names are only ever appended to
// a list or cleared all at once, and appended ones get their keys in turn.
class SearchKeyIndex
{
public:
    explicit SearchKeyIndex(const PackedTexts &names);

    // Whether every name has its keys.
    bool isComplete() const;
    // Builds the keys of up to count more names.
    void buildSome(qsizetype count);
    void buildAll();
    // Forgets every key, after the names were cleared.
    void clear();

    // A name's keys, once built.
    std::string_view fullPinyin(qsizetype index) const;
    std::string_view initials(qsizetype index) const;

private:
    const PackedTexts &m_names;
    std::string m_fullPinyin;
    std::string m_initials;
    std::vector<size_t> m_fullPinyinEnds;
    std::vector<size_t> m_initialsEnds;
};

} // namespace varn::platform

#endif
