// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DistinctElision.h"

#include "PackedTexts.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace varn::platform {

namespace {

const QString ellipsis = QStringLiteral("…");

// Names whose fit is kept from one call to the next at the most; beyond,
// they are measured afresh.
constexpr qsizetype kMaxKeptFits = 4096;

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

// The units of a name from its beginning, or from its end.
char16_t unitAt(QStringView name, qsizetype depth, bool fromTheEnd)
{
    return name[fromTheEnd ? name.size() - 1 - depth : depth].unicode();
}

// The beginnings (or ends) of the names being cut, as a tree of their code
// units: walking another name down it finds how far it goes along them.
class UnitTrie
{
public:
    explicit UnitTrie(bool fromTheEnd)
        : m_fromTheEnd(fromTheEnd)
    {
        m_nodes.push_back({});
    }

    // Adds the first (or last) length units of name.
    void insert(QStringView name, qsizetype length)
    {
        int node = 0;
        for (qsizetype depth = 0; depth < length; ++depth) {
            const char16_t unit = unitAt(name, depth, m_fromTheEnd);
            int child = childOf(node, unit);
            if (child < 0) {
                child = int(m_nodes.size());
                m_nodes.push_back({unit, int(depth + 1), -1, m_nodes[node].firstChild, name});
                m_nodes[node].firstChild = child;
            }
            node = child;
        }
    }

    // The deepest node the name's units lead to.
    int walk(QStringView name) const
    {
        int node = 0;
        for (qsizetype depth = 0; depth < name.size(); ++depth) {
            const int child = childOf(node, unitAt(name, depth, m_fromTheEnd));
            if (child < 0)
                break;
            node = child;
        }
        return node;
    }

    // How many units a name leading to node shares with name: the depth
    // where name leaves the path to node, or the node's depth.
    qsizetype shared(int node, QStringView name) const
    {
        const Node &n = m_nodes[node];
        const qsizetype depth = std::min<qsizetype>(n.depth, name.size());
        qsizetype i = 0;
        while (i < depth && unitAt(name, i, m_fromTheEnd) == unitAt(n.through, i, m_fromTheEnd))
            ++i;
        return i;
    }

private:
    struct Node
    {
        char16_t unit = 0;
        int depth = 0;
        int firstChild = -1;
        int nextSibling = -1;
        QStringView through; // a name whose units lead here
    };

    int childOf(int node, char16_t unit) const
    {
        for (int child = m_nodes[node].firstChild; child >= 0; child = m_nodes[child].nextSibling) {
            if (m_nodes[child].unit == unit)
                return child;
        }
        return -1;
    }

    bool m_fromTheEnd;
    std::vector<Node> m_nodes;
};

} // namespace

class DistinctElision::Private
{
public:
    Private(const PackedTexts &listNames, const QFont &listFont, int listWidth)
        : names(listNames)
        , font(listFont)
        , width(listWidth)
    {
    }

    // A name that does not fit whole, and what its cut needs to know.
    struct Cut
    {
        qsizetype index;
        QStringView name;
        std::vector<int> prefixWidths;
        std::vector<int> suffixWidths;
        // The longest end that fits beside a beginning of k characters.
        qsizetype suffixFor(qsizetype k, int room) const;
        // passEnd[k]: an end must be longer than this many characters to
        // tell the name apart from every other cut name that starts with
        // its first k characters.
        std::vector<qsizetype> passEnd = {};
    };

    // The names that reach the same places in the trees of the beginnings
    // and of the ends of the names being cut: each shares as much of its
    // beginning and of its end with each name cut as any other of them.
    struct Class
    {
        int beginningNode;
        int endNode;
        bool matters = false; // to the cut of some name
        qsizetype cut = -1; // a member that is cut
        qsizetype otherCut = -1; // a cut member with a name other than cut's
    };

    bool fitsWhole(const QFontMetrics &metrics, qsizetype index);
    QStringList elide(const QList<qsizetype> &indices);
    void findEndsToPass(const QFontMetrics &metrics, int room, std::vector<Cut> &cuts);
    QString cutText(const QFontMetrics &metrics, const Cut &cut, int room);
    void findNamesWithEllipsis();
    bool drawnWholeAs(const QFontMetrics &metrics, const QString &text, qsizetype index);
    bool readsAsCutOfAnother(const QFontMetrics &metrics, const QString &text, qsizetype cut, qsizetype index);

    const PackedTexts &names;
    const QFont font;
    const int width;
    QHash<qsizetype, bool> wholeFits;
    // The names that hold "…" themselves, looked for once per list.
    std::optional<QHash<QStringView, qsizetype>> namesWithEllipsis;
};

qsizetype DistinctElision::Private::Cut::suffixFor(qsizetype k, int room) const
{
    qsizetype s = qsizetype(suffixWidths.size()) - 1;
    while (s > 0
           && (suffixWidths[s] < 0 || prefixWidths[k] + suffixWidths[s] > room || k + s >= name.size()
               || cutsPair(name, name.size() - s)))
        --s;
    return s;
}

bool DistinctElision::Private::fitsWhole(const QFontMetrics &metrics, qsizetype index)
{
    const auto found = wholeFits.constFind(index);
    if (found != wholeFits.cend())
        return *found;
    const bool fits = metrics.horizontalAdvance(names.at(index).toString()) <= width;
    wholeFits.insert(index, fits);
    return fits;
}

void DistinctElision::Private::findNamesWithEllipsis()
{
    if (namesWithEllipsis)
        return;
    namesWithEllipsis.emplace();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(ellipsis))
            namesWithEllipsis->insert(names.at(i), i);
    }
}

// Whether some other name is drawn whole as the text: one that holds "…".
bool DistinctElision::Private::drawnWholeAs(const QFontMetrics &metrics, const QString &text, qsizetype index)
{
    const auto found = namesWithEllipsis->constFind(text);
    return found != namesWithEllipsis->cend() && names.at(*found) != names.at(index) && fitsWhole(metrics, *found);
}

// Whether the text, read at one of its "…" other than the one at cut, is a
// cut text of another name: one not drawn whole that starts and ends as the
// text does around that "…".
bool DistinctElision::Private::readsAsCutOfAnother(const QFontMetrics &metrics, const QString &text, qsizetype cut, qsizetype index)
{
    const QStringView name = names.at(index);
    for (qsizetype at = text.indexOf(ellipsis); at >= 0; at = text.indexOf(ellipsis, at + 1)) {
        if (at == cut)
            continue;
        const QStringView beginning = QStringView(text).left(at);
        const QStringView end = QStringView(text).sliced(at + 1);
        for (qsizetype other = 0; other < names.size(); ++other) {
            const QStringView otherName = names.at(other);
            if (otherName != name && otherName.size() > beginning.size() + end.size() && otherName.startsWith(beginning)
                && otherName.endsWith(end) && !fitsWhole(metrics, other))
                return true;
        }
    }
    return false;
}

// For each name to cut and each length k of its beginning, how long its end
// must be to tell it apart from every other cut name that shares its first
// k characters: past the end it shares with any of them. One look through
// all the names serves every name of a paint at once, and costs the same in
// whatever order the names are: each name walks a tree of the beginnings and
// one of the ends of the names to cut, as far as they fit a cell, and falls
// into the class of the two places it reaches. A class is looked at once per
// name to cut; whether a member is cut is measured only in a class that can
// decide a split, and only until two cut members of different names turn up.
void DistinctElision::Private::findEndsToPass(const QFontMetrics &metrics, int room, std::vector<Cut> &cuts)
{
    UnitTrie beginnings(false);
    UnitTrie ends(true);
    for (const Cut &cut : cuts) {
        beginnings.insert(cut.name, qsizetype(cut.prefixWidths.size()) - 1);
        ends.insert(cut.name, qsizetype(cut.suffixWidths.size()) - 1);
    }
    // shortestEnd[c][a]: the shortest end a split of cut c with a beginning
    // of at most a characters leaves beside it.
    std::vector<std::vector<qsizetype>> shortestEnd;
    for (const Cut &cut : cuts) {
        std::vector<qsizetype> shortest(cut.prefixWidths.size());
        qsizetype s = cut.suffixFor(0, room);
        for (qsizetype k = 0; k < qsizetype(shortest.size()); ++k) {
            if (cut.prefixWidths[k] >= 0 && !cutsPair(cut.name, k))
                s = cut.suffixFor(k, room);
            shortest[k] = s;
        }
        shortestEnd.push_back(std::move(shortest));
    }
    const auto sharedWith = [&](const Class &c, const Cut &cut) {
        return std::pair{std::min<qsizetype>(beginnings.shared(c.beginningNode, cut.name), qsizetype(cut.prefixWidths.size()) - 1),
                         std::min<qsizetype>(ends.shared(c.endNode, cut.name), qsizetype(cut.suffixWidths.size()) - 1)};
    };

    QHash<quint64, qsizetype> classOf;
    std::vector<Class> classes;
    qsizetype last = -1;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QStringView name = names.at(index);
        const int beginningNode = beginnings.walk(name);
        const int endNode = ends.walk(name);
        if (last < 0 || classes[last].beginningNode != beginningNode || classes[last].endNode != endNode) {
            const quint64 key = quint64(quint32(beginningNode)) << 32 | quint32(endNode);
            const auto found = classOf.constFind(key);
            if (found != classOf.cend()) {
                last = *found;
            } else {
                Class c{beginningNode, endNode};
                for (size_t i = 0; i < cuts.size() && !c.matters; ++i) {
                    const auto [beginning, end] = sharedWith(c, cuts[i]);
                    c.matters = end >= shortestEnd[i][beginning];
                }
                last = qsizetype(classes.size());
                classOf.insert(key, last);
                classes.push_back(c);
            }
        }
        Class &c = classes[last];
        if (!c.matters || c.otherCut >= 0 || (c.cut >= 0 && names.at(c.cut) == name) || fitsWhole(metrics, index))
            continue;
        (c.cut < 0 ? c.cut : c.otherCut) = index;
    }

    for (size_t i = 0; i < cuts.size(); ++i) {
        Cut &cut = cuts[i];
        cut.passEnd.assign(cut.prefixWidths.size(), 0);
        for (const Class &c : classes) {
            const qsizetype member = c.cut >= 0 && names.at(c.cut) != cut.name ? c.cut : c.otherCut;
            if (member < 0)
                continue;
            const auto [beginning, end] = sharedWith(c, cut);
            if (end >= shortestEnd[i][beginning])
                cut.passEnd[beginning] = std::max(cut.passEnd[beginning], end + 1);
        }
        // What a beginning of k characters must pass, it must pass at every shorter one too.
        for (qsizetype k = qsizetype(cut.passEnd.size()) - 2; k >= 0; --k)
            cut.passEnd[k] = std::max(cut.passEnd[k], cut.passEnd[k + 1]);
    }
}

QString DistinctElision::Private::cutText(const QFontMetrics &metrics, const Cut &cut, int room)
{
    const QStringView name = cut.name;
    const bool holdsEllipsis = name.contains(ellipsis);
    const auto textOf = [&](qsizetype k, qsizetype s) { return name.left(k).toString() + ellipsis + name.right(s).toString(); };
    // Whether the text with a beginning of k and an end of s characters is
    // no other name's: it passes every end a cut name starting as it does
    // shares with it, no name drawn whole is it, and, where this name holds
    // "…", no other name's cut reads as it.
    const auto tellsApart = [&](qsizetype k, qsizetype s) {
        if (s < cut.passEnd[k])
            return false;
        if (!holdsEllipsis && namesWithEllipsis->isEmpty())
            return true;
        const QString text = textOf(k, s);
        return !drawnWholeAs(metrics, text, cut.index) && (!holdsEllipsis || !readsAsCutOfAnother(metrics, text, k, cut.index));
    };
    qsizetype balanced = 0;
    qsizetype shortest = 0;
    std::optional<qsizetype> best;
    for (qsizetype k = qsizetype(cut.prefixWidths.size()) - 1; k >= 0; --k) {
        if (cut.prefixWidths[k] < 0 || cutsPair(name, k))
            continue;
        // The end alone only where no beginning tells the name apart.
        if (k == 0 && best)
            break;
        if (k > 0)
            shortest = k;
        if (balanced == 0 && 2 * cut.prefixWidths[k] <= room)
            balanced = k;
        if (tellsApart(k, cut.suffixFor(k, room))) {
            // Of the splits that tell this name apart, the most even one.
            if (!best || std::abs(2 * cut.prefixWidths[k] - room) < std::abs(2 * cut.prefixWidths[*best] - room))
                best = k;
        }
    }
    // Else the most even split, else the shortest beginning that fits;
    // where not even the first character fits, only the end is shown.
    qsizetype k = best.value_or(balanced > 0 ? balanced : shortest);
    qsizetype s = cut.suffixFor(k, room);
    QString text = textOf(k, s);
    // Widths taken a character at a time fall short where a character's
    // width depends on its neighbours (a character the font lacks widens
    // those beside it): less of the name is kept until the text fits.
    while (metrics.horizontalAdvance(text) > width && k + s > 0) {
        if (s > 0)
            s -= cutsPair(name, name.size() - s + 1) ? 2 : 1;
        else
            k -= cutsPair(name, k - 1) ? 2 : 1;
        text = textOf(k, s);
    }
    return text;
}

QStringList DistinctElision::Private::elide(const QList<qsizetype> &indices)
{
    if (wholeFits.size() > kMaxKeptFits)
        wholeFits.clear();
    const QFontMetrics metrics(font);
    const int room = width - metrics.horizontalAdvance(ellipsis);
    QStringList texts;
    texts.reserve(indices.size());
    std::vector<Cut> cuts;
    std::vector<qsizetype> cutAt; // where each cut's text goes in texts
    for (const qsizetype index : indices) {
        const QStringView name = names.at(index);
        if (fitsWhole(metrics, index)) {
            texts.append(name.toString());
        } else {
            texts.append(QString()); // also where not even the ellipsis fits
            if (room >= 0) {
                cuts.push_back({index, name, runningWidths(metrics, name, room, false), runningWidths(metrics, name, room, true)});
                cutAt.push_back(texts.size() - 1);
            }
        }
    }
    if (cuts.empty())
        return texts;
    findNamesWithEllipsis();
    findEndsToPass(metrics, room, cuts);
    for (size_t i = 0; i < cuts.size(); ++i)
        texts[cutAt[i]] = cutText(metrics, cuts[i], room);
    return texts;
}

DistinctElision::DistinctElision(const PackedTexts &names, const QFont &font, int width)
    : d(std::make_unique<Private>(names, font, width))
{
}

DistinctElision::~DistinctElision() = default;

QStringList DistinctElision::texts(const QList<qsizetype> &indices)
{
    return d->elide(indices);
}

QString DistinctElision::text(qsizetype index)
{
    return d->elide({index}).constFirst();
}

} // namespace varn::platform
