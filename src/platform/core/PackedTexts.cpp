// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PackedTexts.h"

#include <utility>

namespace varn::platform {

// Keeps texts as offset and size pairs into one string. Appending puts the characters at the
// buffer's end and records where they went; spans passed in are taken unchecked.
PackedTexts::PackedTexts(QString buffer, std::vector<Span> spans)
    : m_buffer(std::move(buffer))
    , m_spans(std::move(spans))
{
}

PackedTexts::PackedTexts(const QStringList &texts)
{
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size();
    m_buffer.reserve(length);
    m_spans.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        append(text);
}

void PackedTexts::append(QStringView text)
{
    // Recorded before the buffer grows, while its size is still the new text's offset: "ab" then
    // "cde" give {0, 2} and {2, 3}.
    m_spans.push_back({m_buffer.size(), text.size()});
    m_buffer.append(text);
}

void PackedTexts::append(const PackedTexts &texts)
{
    // An empty list shares the other's buffer instead of copying its characters.
    if (isEmpty()) {
        *this = texts;
        return;
    }
    // Counted first: texts may be this list.
    const qsizetype count = texts.size();
    m_spans.reserve(m_spans.size() + size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        append(texts.at(i));
}

void PackedTexts::clear()
{
    m_buffer.clear();
    m_spans.clear();
}

bool operator==(const PackedTexts &a, const PackedTexts &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace varn::platform
