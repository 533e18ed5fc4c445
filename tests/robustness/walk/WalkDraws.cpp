// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "WalkDraws.h"

#include <array>
#include <limits>

namespace walk {

namespace {

// Names as hospitals have them, and the awkward ones: separators inside,
// empty, blanks around, characters outside the basic plane, combining
// marks, one long enough to be cut at any width, cases that differ.
const QStringList namePool{QStringLiteral("血常规"),
                           QStringLiteral("尿常规"),
                           QStringLiteral("肝功能"),
                           QStringLiteral("肾功能"),
                           QStringLiteral("血脂四项"),
                           QStringLiteral("头颅CT"),
                           QStringLiteral("胸部正位片"),
                           QStringLiteral("双下肢全长片"),
                           QStringLiteral("CT三维重建"),
                           QStringLiteral("C反应蛋白(CRP)"),
                           QStringLiteral("阿莫西林/克拉维酸(K-B法)"),
                           QStringLiteral("阿莫西林/克拉维酸(MIC法)"),
                           QStringLiteral("糖化血红蛋白HbA1c"),
                           QStringLiteral("A;"),
                           QString(),
                           QStringLiteral("  血常规"),
                           QStringLiteral("血常规 "),
                           QStringLiteral("𠀀𠀁检查"),
                           QStringLiteral("Cafe\u0301"),
                           QStringLiteral("乙型肝炎病毒表面抗原定量测定(化学发光法)加急复查"),
                           QStringLiteral("ABC"),
                           QStringLiteral("abc"),
                           QStringLiteral("X")};

// Read by instIdOf(), "+12" gives 12 and "-2147483648" is kept, since the sign does not count
// towards the ten digits. "2147483648" is out of range and gives 0, as do "12a", " 3" and the last
// entry, a digit outside 0 to 9.
const QList<QString> instIdPool{QStringLiteral("1"),
                                QStringLiteral("7"),
                                QStringLiteral("-3"),
                                QStringLiteral("+12"),
                                QStringLiteral("0"),
                                QStringLiteral("2147483647"),
                                QStringLiteral("-2147483648"),
                                QStringLiteral("2147483648"),
                                QStringLiteral("abc"),
                                QString(),
                                QStringLiteral("12a"),
                                QStringLiteral(" 3"),
                                QStringLiteral("٣")};

// In placementFor(), "+40" counts as 40 and "-0" as 0. The others take the default: "1e3" and the
// ones with blanks hold characters that are not digits, and "9999999999" has an allowed length but
// is out of range.
const QList<QString> oddPlacementTexts{QStringLiteral("abc"),         QString(),
                                       QStringLiteral("+40"),         QStringLiteral("-0"),
                                       QStringLiteral("1e3"),         QStringLiteral("2147483648"),
                                       QStringLiteral("-2147483649"), QStringLiteral(" 300"),
                                       QStringLiteral("300 "),        QStringLiteral("9999999999")};

const QList<int> navigationKeys{Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
const QList<QString> typedTexts{QStringLiteral("x"), QStringLiteral("xcg"), QStringLiteral("CT"), QStringLiteral("gn"),
                                QStringLiteral("a"), QStringLiteral("z9"),  QStringLiteral("ncg")};
// Each of these occurs inside some entry of namePool, so it can match a name in the list.
const QList<QString> committedTexts{QStringLiteral("血"), QStringLiteral("常规"), QStringLiteral("头颅"), QStringLiteral("检查")};

} // namespace

// Splits the seed into its low and high 32 bits. Without the high half, seeds that differ only
// there would give the same walk.
WalkDraws::WalkDraws(quint64 seed)
    : m_random(std::array<quint32, 2>{quint32(seed), quint32(seed >> 32)}.data(), 2)
{
}

Input WalkDraws::input(int count, bool inModalRun, bool hostLoaded, const QString &fieldText, const QStringList &database)
{
    Input input;
    // Ranges from 0 to count, so it can also point one past the last item, and is 0 for an empty
    // list. It is drawn for every kind of input, whether or not that kind uses it.
    input.index = below(count + 1);
    // The limits below are cumulative, so a kind's share is the distance from the limit before it.
    // A 31 passes 18 and 30 and lands below 33, so a double click has 3 in 100.
    const int drawn = below(100);
    if (drawn < 18) {
        input.kind = Input::ClickText;
    } else if (drawn < 30) {
        input.kind = Input::ClickZone;
    } else if (drawn < 33) {
        input.kind = Input::DoubleClick;
    } else if (drawn < 35) {
        input.kind = Input::RightClick;
    } else if (drawn < 45) {
        input.kind = Input::Space;
    } else if (drawn < 57) {
        input.kind = Input::Navigate;
        input.key = pickFrom(navigationKeys);
    } else if (drawn < 62) {
        input.kind = Input::Type;
        input.text = pickFrom(typedTexts);
    } else if (drawn < 65) {
        input.kind = Input::Commit;
        input.text = pickFrom(committedTexts);
    } else if (drawn < 67) {
        input.kind = Input::Backspace;
    } else if (drawn < 70) {
        input.kind = Input::Wheel;
        // The direction is drawn in its own statement, because C++ leaves the order of two draws
        // within one product open and the same seed must give the same input. The delta comes out
        // as 120 or 240, up or down.
        const int direction = below(2) ? 1 : -1;
        input.delta = direction * 120 * (1 + below(2));
    } else if (drawn < 73) {
        input.kind = Input::Hover;
    } else if (drawn < 77) {
        input.kind = Input::Paint;
    } else if (inModalRun) {
        // In a modal run the last 23 numbers give no button, since the inputs meant to end the run
        // come from ending(). With the library loaded, 77 to 79 make a host call and 80 to 99 add
        // to the share of Space, which then has 30 in 100.
        if (hostLoaded && drawn < 80) {
            input.kind = Input::HostCall;
            input.nested = nestedCall(fieldText, database);
            static const NestedCall::Kind running[] = {NestedCall::ShowModeless, NestedCall::ShowNothing, NestedCall::Unload};
            // Replaces the kind nestedCall() drew, but keeps its texts. Free and ShowModal are
            // left out here, as ending() draws those.
            input.nested.kind = running[below(3)];
        } else {
            input.kind = Input::Space;
        }
    } else {
        static const Input::Kind buttons[] = {Input::Ok,     Input::AltO, Input::Enter,      Input::Escape,
                                              Input::Cancel, Input::AltC, Input::CloseButton};
        input.kind = buttons[below(int(std::size(buttons)))];
    }
    return input;
}

Input WalkDraws::ending(bool hostLoaded, const QString &fieldText, const QStringList &database)
{
    // Repeated entries carry the weight: Ok and Enter have 2 chances in 9 each, and the others 1
    // in 9.
    static const Input::Kind endings[] = {Input::Ok,     Input::Ok,   Input::AltO,   Input::Enter,      Input::Enter,
                                          Input::Cancel, Input::AltC, Input::Escape, Input::CloseButton};
    Input input;
    if (hostLoaded && chance(12)) {
        input.kind = Input::HostCall;
        input.nested = nestedCall(fieldText, database);
        // Overrides the drawn kind with one of the two that input() leaves out for a modal run.
        input.nested.kind = chance(70) ? NestedCall::Free : NestedCall::ShowModal;
    } else {
        input.kind = endings[below(int(std::size(endings)))];
    }
    return input;
}

NestedCall WalkDraws::nestedCall(const QString &fieldText, const QStringList &database)
{
    NestedCall call;
    // Free and ShowModal stand twice, so each has 2 chances in 7 and the other three kinds 1 in 7.
    static const NestedCall::Kind kinds[] = {NestedCall::Free,        NestedCall::Free,      NestedCall::ShowModeless,
                                             NestedCall::ShowNothing, NestedCall::ShowModal, NestedCall::ShowModal,
                                             NestedCall::Unload};
    call.kind = kinds[below(int(std::size(kinds)))];
    call.instIdText = instIdText();
    // The parameter hides the method of the same name, hence the explicit this.
    call.fieldText = this->fieldText(fieldText, database);
    call.ending = below(4);
    return call;
}

QString WalkDraws::name()
{
    return pickFrom(namePool);
}

QStringList WalkDraws::names()
{
    QStringList names;
    // Gives an empty list on chance(6), otherwise a long one of 40 to 119 names on chance(12),
    // otherwise 1 to 6 or 1 to 20 names.
    const int size = chance(6) ? 0 : chance(12) ? 40 + below(80) : 1 + below(chance(70) ? 6 : 20);
    // Only the long lists exceed 30, so only they get numbered names, from 0 to 999. Names are
    // drawn independently, so a list of any length can hold duplicates.
    for (int i = 0; i < size; ++i)
        names.append(size > 30 && chance(70) ? QStringLiteral("项目%1").arg(below(1000)) : name());
    return names;
}

QString WalkDraws::fieldText(const QString &current, const QStringList &database)
{
    // Of 100 numbers, 25 keep the current text, 10 empty it, 50 give plain joined names and the
    // last 15 add stray separators or a foreign name.
    const int drawn = below(100);
    if (drawn < 25)
        return current;
    if (drawn < 35)
        return QString();
    QStringList tokens;
    // Takes 1 to 4 names, possibly the same one twice. An empty database is ruled out before
    // pickFrom(), and the pool then supplies the name.
    const int size = 1 + below(4);
    for (int i = 0; i < size; ++i)
        tokens.append(!database.isEmpty() && chance(75) ? pickFrom(database) : name());
    QString text = tokens.join(QLatin1Char(';'));
    // For "A;B", the shape ";;%1" gives ";;A;B", which splitSelection() reads as two empty tokens,
    // A and B. "%1;" adds no token, while "%1;;" adds one empty token at the end.
    if (drawn >= 85) {
        static const char *const shapes[] = {"%1;", ";%1", "%1;;", ";;%1", "无关;%1"};
        text = QString::fromUtf8(shapes[below(int(std::size(shapes)))]).arg(text);
    }
    return text;
}

QString WalkDraws::instIdText()
{
    // Half of the draws give "1". The rest splits into 0 to 19 on chance(40) and otherwise an
    // entry of the pool.
    return chance(50) ? QStringLiteral("1") : chance(40) ? QString::number(below(20)) : pickFrom(instIdPool);
}

QVariant WalkDraws::placementValue(int key)
{
    const int drawn = below(100);
    // An invalid QVariant means that the key is not stored.
    if (drawn < 20)
        return {};
    if (drawn < 32)
        return pickFrom(oddPlacementTexts);
    // The extremes of int are readable numbers, so placementFor() does not fall back to the
    // default but clamps them to 16777215 either way.
    if (drawn < 36)
        return chance(50) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    int number = 0;
    // The ranges are -400 to 1299 for the left edge, -300 to 999 for the top and 100 to 899 for
    // the height, so windows partly or wholly outside a work area occur.
    switch (key) {
    case 0:
        number = -400 + below(1700);
        break;
    case 1:
        number = -300 + below(1300);
        break;
    case 2:
        // On chance(35) the width falls between 195 and 225, otherwise between 100 and 1199.
        number = chance(35) ? 195 + below(31) : 100 + below(1100);
        break;
    case 3:
        number = 100 + below(800);
        break;
    }
    // The same number is stored as an integer or as text. placementFor() reads both through
    // toString(), so the form must make no difference to the result.
    return chance(70) ? QVariant(number) : QVariant(QString::number(number));
}

} // namespace walk
