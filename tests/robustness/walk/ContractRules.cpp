// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "ContractRules.h"

#include <algorithm>
#include <optional>

namespace walk {

namespace {

constexpr int designPlacement[] = {200, 150, 630, 433};
// The most a window system reaches; stored values beyond it are kept within it.
constexpr qint64 widgetSizeMax = 16777215;

std::optional<qint32> decimalInt32(const QString &text)
{
    qsizetype i = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i == text.size() || text.size() - i > 10)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (text.startsWith(QLatin1Char('-')))
        value = -value;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

} // namespace

qint32 instIdOf(const QString &text)
{
    return decimalInt32(text).value_or(0);
}

QString composeSelection(const QStringList &items, const QList<bool> &ticks)
{
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (ticks.at(i))
            text += items.at(i) + QLatin1Char(';');
    }
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

QStringList splitSelection(const QString &text)
{
    QStringList tokens;
    QString remainder = text;
    while (!remainder.isEmpty()) {
        const qsizetype separator = remainder.indexOf(QLatin1Char(';'));
        if (separator < 0) {
            tokens.append(remainder);
            remainder.clear();
        } else {
            tokens.append(remainder.left(separator));
            remainder = remainder.mid(separator + 1);
        }
    }
    return tokens;
}

QString failureText(const QString &message)
{
    return QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：") + message;
}

QString itemsQuery(qint32 instId)
{
    return QStringLiteral(" select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where "
                          "l.HisOrderCode = r.HisOrderCode and l.InstId = %1 Order by r.OrderNo ")
        .arg(instId);
}

// The placement the contract gives for stored values, on one screen whose
// work area is all of it: a key not stored (or not an integer) takes its
// default; a size is capped to the work area, the minimum size winning, and
// the window moves as far as it takes to lie in it.
QRect placementFor(const std::array<QVariant, 4> &stored, QSize minimumSize, QRect workArea)
{
    std::optional<int> values[4];
    for (int key = 0; key < 4; ++key) {
        const QVariant &value = stored[key];
        if (const std::optional<qint32> number = value.isValid() && !value.isNull() ? decimalInt32(value.toString()) : std::nullopt)
            values[key] = int(std::clamp<qint64>(*number, -widgetSizeMax, widgetSizeMax));
    }
    const QSize size = QSize(values[2].value_or(designPlacement[2]), values[3].value_or(designPlacement[3]))
                           .boundedTo(workArea.size())
                           .expandedTo(minimumSize);
    const auto within = [](int start, int length, int areaStart, int areaLength) {
        return length >= areaLength ? areaStart : std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    return QRect(within(values[0].value_or(designPlacement[0]), size.width(), workArea.left(), workArea.width()),
                 within(values[1].value_or(designPlacement[1]), size.height(), workArea.top(), workArea.height()), size.width(),
                 size.height());
}

bool sameTicks(const QList<bool> &a, const QList<bool> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend());
}

QString placementSection()
{
    return QStringLiteral("选择检查收费项目");
}

QString placementKey(int key)
{
    static const char *const names[] = {"FormLeft", "FormTop", "FormWidth", "FormHeight"};
    return QLatin1String(names[key]);
}

} // namespace walk
