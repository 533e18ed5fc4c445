// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_PACKEDTEXTS_H
#define VARN_PLATFORM_PACKEDTEXTS_H

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace varn::platform {

// A list of texts kept as spans of one shared buffer: 100,000 names are two
// allocations, not 100,000. A dataset hands out a field's texts this way with
// its own buffer shared rather than copied, and a list keeps them as they
// come. Copies share the buffer, as copies of a QString do; appending to a
// shared buffer detaches it.
class PackedTexts
{
public:
    struct Span
    {
        qsizetype offset;
        qsizetype size;
    };

    PackedTexts() = default;
    // Each span must lie within buffer.
    PackedTexts(QString buffer, std::vector<Span> spans);
    explicit PackedTexts(const QStringList &texts);

    qsizetype size() const { return qsizetype(m_spans.size()); }
    bool isEmpty() const { return m_spans.empty(); }
    // Valid until this list changes or goes.
    QStringView at(qsizetype index) const
    {
        const Span &span = m_spans[size_t(index)];
        return QStringView(m_buffer).sliced(span.offset, span.size);
    }

    void append(QStringView text);
    void append(const PackedTexts &texts);
    void clear();

    // The same texts in the same order, wherever they are kept.
    friend bool operator==(const PackedTexts &a, const PackedTexts &b);
    friend bool operator!=(const PackedTexts &a, const PackedTexts &b) { return !(a == b); }

private:
    QString m_buffer;
    std::vector<Span> m_spans;
};

} // namespace varn::platform

#endif
