// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CutNameCache.h"

#include "DistinctElision.h"

#include <QList>

#include <algorithm>

namespace varn::platform {

namespace {

constexpr qsizetype kMaxKeptTexts = 4096;
const QString ellipsis = QStringLiteral("…");

} // namespace

CutNameCache::CutNameCache(const PackedTexts &names)
    : m_names(names)
{
}

CutNameCache::~CutNameCache() = default;

void CutNameCache::forget()
{
    m_texts.clear();
    m_elision.reset();
}

void CutNameCache::namesChanged()
{
    // What the elision knew of the names is of the names before.
    m_elision.reset();
    // Names added after a clearing are compared with the last ones all at once.
    if (!m_previous)
        m_texts.clear();
}

void CutNameCache::namesCleared(PackedTexts previous)
{
    m_elision.reset();
    // A second clearing before any text was asked for keeps the first names.
    if (!m_previous)
        m_previous = std::move(previous);
}

void CutNameCache::setFont(const QFont &font, int width)
{
    if (font == m_font && width == m_width)
        return;
    m_font = font;
    m_width = width;
    forget();
}

void CutNameCache::settle()
{
    if (!m_previous)
        return;
    if (!m_texts.isEmpty() && *m_previous != m_names)
        m_texts.clear();
    // The last names go once the new ones are compared with them.
    m_previous.reset();
}

void CutNameCache::prepare(qsizetype first, qsizetype end)
{
    settle();
    QList<qsizetype> missing;
    for (qsizetype index = std::max<qsizetype>(first, 0); index < std::min(end, m_names.size()); ++index) {
        if (!m_texts.contains(index))
            missing.append(index);
    }
    if (missing.isEmpty())
        return;
    if (m_texts.size() + missing.size() > kMaxKeptTexts)
        forget();
    if (!m_elision)
        m_elision = std::make_unique<DistinctElision>(m_names, m_font, m_width);
    const QStringList texts = m_elision->texts(missing);
    for (qsizetype i = 0; i < missing.size(); ++i)
        m_texts.insert(missing[i], texts[i]);
}

const QString &CutNameCache::visibleText(int index)
{
    prepare(index, index + 1);
    return *m_texts.constFind(index);
}

bool CutNameCache::isCut(int index)
{
    return visibleText(index) != m_names.at(index);
}

std::pair<qsizetype, qsizetype> CutNameCache::shownPart(int index, std::pair<qsizetype, qsizetype> part)
{
    const auto [start, length] = part;
    if (length == 0)
        return {0, 0};
    const QStringView name = m_names.at(index);
    const QString &shown = visibleText(index);
    if (shown == name)
        return part;
    // A cut name shows its beginning and its end around the ellipsis.
    const qsizetype kept = shown.indexOf(ellipsis);
    const qsizetype endKept = shown.size() - kept - 1;
    if (start + length <= kept)
        return part;
    if (start >= name.size() - endKept)
        return {start - (name.size() - endKept) + kept + 1, length};
    return {0, 0};
}

} // namespace varn::platform
