// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SearchKeyIndex.h"

#include "PackedTexts.h"
#include "Pinyin.h"

#include <algorithm>

namespace varn::platform {

namespace {

std::string_view keyOf(const std::string &keys, const std::vector<size_t> &ends, qsizetype index)
{
    const size_t begin = index > 0 ? ends[size_t(index) - 1] : 0;
    return std::string_view(keys).substr(begin, ends[size_t(index)] - begin);
}

} // namespace

SearchKeyIndex::SearchKeyIndex(const PackedTexts &names)
    : m_names(names)
{
}

bool SearchKeyIndex::isComplete() const
{
    return qsizetype(m_fullPinyinEnds.size()) == m_names.size();
}

void SearchKeyIndex::buildSome(qsizetype count)
{
    const qsizetype first = qsizetype(m_fullPinyinEnds.size());
    const qsizetype end = std::min(m_names.size(), first + std::max<qsizetype>(count, 0));
    if (first >= end)
        return;
    if (first == 0) {
        // Room for what a list of Han names needs, a few letters a character,
        // so that the keys are seldom moved as they grow.
        size_t units = 0;
        for (qsizetype index = 0; index < m_names.size(); ++index)
            units += size_t(m_names.at(index).size());
        m_fullPinyin.reserve(3 * units);
        m_initials.reserve(units);
        m_fullPinyinEnds.reserve(size_t(m_names.size()));
        m_initialsEnds.reserve(size_t(m_names.size()));
    }
    for (qsizetype index = first; index < end; ++index) {
        appendSearchKeys(m_names.at(index), m_fullPinyin, m_initials);
        m_fullPinyinEnds.push_back(m_fullPinyin.size());
        m_initialsEnds.push_back(m_initials.size());
    }
}

void SearchKeyIndex::buildAll()
{
    buildSome(m_names.size());
}

void SearchKeyIndex::clear()
{
    // Given back, not kept: a list of other names rebuilds them when it needs them.
    m_fullPinyin = {};
    m_initials = {};
    m_fullPinyinEnds = {};
    m_initialsEnds = {};
}

std::string_view SearchKeyIndex::fullPinyin(qsizetype index) const
{
    return keyOf(m_fullPinyin, m_fullPinyinEnds, index);
}

std::string_view SearchKeyIndex::initials(qsizetype index) const
{
    return keyOf(m_initials, m_initialsEnds, index);
}

} // namespace varn::platform
