// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_ALTERNATING_H
#define VARN_BENCH_ALTERNATING_H

#include <utility>

// Two inputs handed out in turn, the first one first: a benchmark that
// loads two packets of the same names in other bytes this way times every
// load, since none can make use of what the one before it kept.
template<typename T>
class Alternating
{
public:
    Alternating(T first, T second)
        : m_items{std::move(first), std::move(second)}
    {
    }

    const T &next()
    {
        const T &item = m_items[m_next];
        m_next = 1 - m_next;
        return item;
    }

private:
    T m_items[2];
    int m_next = 0;
};

#endif
