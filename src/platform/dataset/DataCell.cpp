// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataCell.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace varn::platform {

namespace {

QString integerText(DataCell::Integer integer)
{
    if (!integer.negative)
        return QString::number(integer.argument);
    // -1 - argument; its magnitude overflows quint64 only at the very bottom.
    if (integer.argument == std::numeric_limits<quint64>::max())
        return QStringLiteral("-18446744073709551616");
    return QLatin1Char('-') + QString::number(integer.argument + 1);
}

} // namespace

QString DataCell::toText(QStringView textStore) const
{
    struct Visitor
    {
        QStringView textStore;

        QString operator()(std::monostate) const { return QString(); }
        QString operator()(Text text) const { return textStore.sliced(text.offset, text.size).toString(); }
        QString operator()(Integer integer) const { return integerText(integer); }
        QString operator()(double number) const
        {
            // QString::number drops the sign of a negative zero, which then
            // would not read back as the same double.
            if (number == 0 && std::signbit(number))
                return QStringLiteral("-0");
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        QString operator()(bool flag) const { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
    };
    return std::visit(Visitor{textStore}, m_value);
}

} // namespace varn::platform
