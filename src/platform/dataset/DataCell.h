// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DATACELL_H
#define VARN_PLATFORM_DATACELL_H

#include <QString>
#include <QStringView>

#include <variant>

namespace varn::platform {

// One cell of a dataset, kept as compact as the packet allows: no QVariant,
// no CBOR tree, no string of its own. Text is a span of the dataset's text
// store, which holds all text cells one after another. Integers
// keep the whole CBOR range (-2^64 .. 2^64-1) as the encoded argument and
// its sign, so every integer comes back exactly.
class DataCell
{
public:
    struct Text
    {
        qsizetype offset;
        qsizetype size;
    };
    struct Integer
    {
        bool negative; // the value is -1 - argument
        quint64 argument;
    };

    DataCell() = default; // null
    explicit DataCell(Text text)
        : m_value(text)
    {
    }
    explicit DataCell(Integer integer)
        : m_value(integer)
    {
    }
    explicit DataCell(double number)
        : m_value(number)
    {
    }
    explicit DataCell(bool flag)
        : m_value(flag)
    {
    }

    // Text as it is, integers in decimal, floats in the shortest form that
    // reads back to the same double, "True" / "False", null as "".
    QString toText(QStringView textStore) const;
    // The span of the text store a text cell takes; null for other cells.
    const Text *text() const { return std::get_if<Text>(&m_value); }

private:
    std::variant<std::monostate, Text, Integer, double, bool> m_value;
};

} // namespace varn::platform

#endif
