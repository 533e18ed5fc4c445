// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DistinctElision.h"

#include "PackedTexts.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>
#include <optional>

namespace varn::platform {

namespace {

const QString ellipsis = QStringLiteral("…");

qsizetype commonPrefix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype commonSuffix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

// Cut points that would split a surrogate pair are no cut points.
bool cutsPair(QStringView name, qsizetype at)
{
    return at > 0 && at < name.size() && name[at - 1].isHighSurrogate() && name[at].isLowSurrogate();
}

// Widths of a name's first (or last) k characters, for every k whose
// width stays within limit: index k holds the width of k characters.
std::vector<int> runningWidths(const QFontMetrics &metrics, QStringView name, int limit, bool fromTheEnd)
{
    std::vector<int> widths{0};
    int width = 0;
    qsizetype taken = 0;
    while (taken < name.size()) {
        qsizetype step = 1;
        const qsizetype at = fromTheEnd ? name.size() - 1 - taken : taken;
        if (fromTheEnd ? name[at].isLowSurrogate() && at > 0 : name[at].isHighSurrogate() && at + 1 < name.size())
            step = 2;
        const QStringView character = fromTheEnd ? name.sliced(at - step + 1, step) : name.sliced(at, step);
        width += metrics.horizontalAdvance(character.toString());
        if (width > limit)
            break;
        for (qsizetype i = 1; i < step; ++i)
            widths.push_back(-1); // inside a pair: no cut here
        widths.push_back(width);
        taken += step;
    }
    return widths;
}

} // namespace

class DistinctElision::Private
{
public:
    explicit Private(const PackedTexts &listItems)
        : items(listItems)
    {
    }

    void forgetTexts()
    {
        texts.assign(size_t(items.size()), std::nullopt);
        wholeFits.assign(size_t(items.size()), std::nullopt);
    }
    void ensureOrder();
    bool fitsWhole(const QFontMetrics &metrics, int index);
    bool readsAsCutOfAnother(const QFontMetrics &metrics, const QString &text, qsizetype cut, int index);
    QString elide(int index);

    const PackedTexts &items;
    QFont font;
    int width = 0;
    std::vector<std::optional<QString>> texts;
    std::vector<std::optional<bool>> wholeFits;

    // The items in the order of their names, each item's place in it, and
    // the common prefix of each name with the next one in that order.
    std::vector<int> order;
    std::vector<int> place;
    std::vector<qsizetype> nextPrefix;
};

void DistinctElision::Private::ensureOrder()
{
    if (qsizetype(order.size()) == items.size())
        return;
    order.resize(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return items.at(a) < items.at(b); });
    place.resize(size_t(items.size()));
    nextPrefix.assign(size_t(items.size()), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        place[order[i]] = int(i);
        if (i + 1 < order.size())
            nextPrefix[i] = commonPrefix(items.at(order[i]), items.at(order[i + 1]));
    }
}

bool DistinctElision::Private::fitsWhole(const QFontMetrics &metrics, int index)
{
    std::optional<bool> &fits = wholeFits[index];
    if (!fits)
        fits = metrics.horizontalAdvance(items.at(index).toString()) <= width;
    return *fits;
}

// Whether the text, read at one of its "…" other than the one at cut, is a
// cut text of another name: one not drawn whole that starts and ends as the
// text does around that "…".
bool DistinctElision::Private::readsAsCutOfAnother(const QFontMetrics &metrics, const QString &text, qsizetype cut,
                                                   int index)
{
    const QStringView name = items.at(index);
    for (qsizetype at = text.indexOf(ellipsis); at >= 0; at = text.indexOf(ellipsis, at + 1)) {
        if (at == cut)
            continue;
        const QStringView beginning = QStringView(text).left(at);
        const QStringView end = QStringView(text).sliced(at + 1);
        for (int other = 0; other < int(items.size()); ++other) {
            const QStringView otherName = items.at(other);
            if (otherName != name && otherName.size() > beginning.size() + end.size() && otherName.startsWith(beginning)
                && otherName.endsWith(end) && !fitsWhole(metrics, other))
                return true;
        }
    }
    return false;
}

QString DistinctElision::Private::elide(int index)
{
    const QStringView name = items.at(index);
    const QFontMetrics metrics(font);
    if (fitsWhole(metrics, index))
        return name.toString();
    const int room = width - metrics.horizontalAdvance(ellipsis);
    if (room < 0)
        return QString(); // not even the ellipsis fits
    const std::vector<int> prefixWidths = runningWidths(metrics, name, room, false);
    const std::vector<int> suffixWidths = runningWidths(metrics, name, room, true);
    // The longest end that fits beside a beginning of k characters.
    const auto suffixFor = [&](qsizetype k) {
        qsizetype s = qsizetype(suffixWidths.size()) - 1;
        while (s > 0 && (suffixWidths[s] < 0 || prefixWidths[k] + suffixWidths[s] > room || k + s >= name.size()
                         || cutsPair(name, name.size() - s)))
            --s;
        return s;
    };

    // From the longest beginning down, the names that share at least the
    // first k characters are a run of the sorted order around this name;
    // this name's end must then reach past the end it shares with any of them
    // that is cut (one drawn whole is no cut text; whether a name is cut is
    // measured only where it decides).
    ensureOrder();
    const int at = place[index];
    int left = at;
    int right = at;
    qsizetype leftShared = name.size();
    qsizetype rightShared = name.size();
    qsizetype endToPassAny = 0; // past the ends shared with any name of the run
    qsizetype endToPass = 0;    // past those shared with a name known to be cut
    const auto take = [&](int other) {
        const QStringView otherName = items.at(order[other]);
        if (otherName != name)
            endToPassAny = std::max(endToPassAny, commonSuffix(name, otherName) + 1);
    };
    const bool holdsEllipsis = name.contains(ellipsis);
    // Whether the text with a beginning of k and an end of s characters is
    // no other name's: where the end does not pass all that the run shares,
    // the names that share enough of it must be drawn whole, and none be the
    // text; where this name holds "…", no other name's cut may read as it.
    const auto tellsApart = [&](qsizetype k, qsizetype s) {
        if (s < endToPass)
            return false;
        if (s >= endToPassAny && !holdsEllipsis)
            return true;
        const QString text = name.left(k).toString() + ellipsis + name.right(s).toString();
        for (int other = left; other <= right && s < endToPassAny; ++other) {
            const int item = order[other];
            const QStringView otherName = items.at(item);
            const qsizetype shared = commonSuffix(name, otherName);
            if (otherName == name || shared < s)
                continue;
            if (!fitsWhole(metrics, item)) {
                endToPass = shared + 1;
                return false;
            }
            if (otherName == text)
                return false;
        }
        return !holdsEllipsis || !readsAsCutOfAnother(metrics, text, k, index);
    };
    qsizetype balanced = 0;
    qsizetype shortest = 0;
    std::optional<qsizetype> best;
    for (qsizetype k = qsizetype(prefixWidths.size()) - 1; k >= 0; --k) {
        if (prefixWidths[k] < 0 || cutsPair(name, k))
            continue;
        // The end alone only where no beginning tells the name apart.
        if (k == 0 && best)
            break;
        if (k > 0)
            shortest = k;
        if (balanced == 0 && 2 * prefixWidths[k] <= room)
            balanced = k;
        while (left > 0 && std::min(leftShared, nextPrefix[left - 1]) >= k) {
            leftShared = std::min(leftShared, nextPrefix[left - 1]);
            take(--left);
        }
        while (right + 1 < int(order.size()) && std::min(rightShared, nextPrefix[right]) >= k) {
            rightShared = std::min(rightShared, nextPrefix[right]);
            take(++right);
        }
        const qsizetype s = suffixFor(k);
        if (tellsApart(k, s)) {
            // Of the splits that tell this name apart, the most even one.
            if (!best || std::abs(2 * prefixWidths[k] - room) < std::abs(2 * prefixWidths[*best] - room))
                best = k;
        }
    }
    // Else the most even split, else the shortest beginning that fits;
    // where not even the first character fits, only the end is shown.
    qsizetype k = best.value_or(balanced > 0 ? balanced : shortest);
    qsizetype s = suffixFor(k);
    QString text = name.left(k).toString() + ellipsis + name.right(s).toString();
    // Widths taken a character at a time fall short where a character's
    // width depends on its neighbours (a character the font lacks widens
    // those beside it): less of the name is kept until the text fits.
    while (metrics.horizontalAdvance(text) > width && k + s > 0) {
        if (s > 0)
            s -= cutsPair(name, name.size() - s + 1) ? 2 : 1;
        else
            k -= cutsPair(name, k - 1) ? 2 : 1;
        text = name.left(k).toString() + ellipsis + name.right(s).toString();
    }
    return text;
}

DistinctElision::DistinctElision(const PackedTexts &items)
    : d(std::make_unique<Private>(items))
{
}

DistinctElision::~DistinctElision() = default;

void DistinctElision::namesChanged()
{
    // Both are empty again after the first of many additions in a row.
    d->order.clear();
    d->texts.clear();
}

void DistinctElision::setFont(const QFont &font, int width)
{
    if (font == d->font && width == d->width)
        return;
    d->font = font;
    d->width = width;
    d->forgetTexts();
}

const QString &DistinctElision::visibleText(int index)
{
    if (qsizetype(d->texts.size()) != d->items.size())
        d->forgetTexts();
    std::optional<QString> &text = d->texts[index];
    if (!text)
        text = d->elide(index);
    return *text;
}

bool DistinctElision::isCut(int index)
{
    return visibleText(index) != d->items.at(index);
}

} // namespace varn::platform
