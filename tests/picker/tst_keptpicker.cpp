// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A kept picker, which has painted before, paints after each change of its
// state the very pixels a new picker brought into that state paints: what
// a paint draws depends on the state alone, never on what it drew before.
#include "ItemsPacket.h"
#include "RecordingControl.h"
#include "SampleLists.h"
#include "SelectSample.h"
#include "TVarnCheckListBox20.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

namespace {

// The microbiology instrument's 241 items, many of them cut by their cells:
// more columns than the list shows.
QStringList sampleNames()
{
    return SampleLists::byInstrument().value(6);
}

const int tickedItems[] = {3, 30, 31, 64};

// Everything the test changes about a picker. Each field is independent of
// the others, so any combination can be brought about in any order.
struct PickerState
{
    bool ticked = false; // tickedItems ticked by clicks in their check boxes
    bool current = false; // the third item current, moved to by the keyboard
    bool scrolled = false; // two columns on, by the wheel
    bool inactive = false; // another window active
    bool listDisabled = false;
    bool otherPalette = false;
    bool otherFont = false; // the list's
    bool otherStyle = false;
    bool otherScreen = false; // the second screen, at twice the pixels
    bool hovered = false; // the pointer over the OK button
    int shows = 1; // a kept picker shown again gets the same names again
};

// A palette whose Inactive group differs from its Active one in every
// colour the list and the skin read; otherPalette changes the Active one too.
QPalette paletteFor(const QPalette &base, bool other)
{
    QPalette palette = base;
    const std::pair<QPalette::ColorRole, QColor> inactive[] = {{QPalette::Base, QColor(250, 246, 220)},
                                                               {QPalette::Text, QColor(90, 40, 40)},
                                                               {QPalette::Highlight, QColor(150, 150, 150)},
                                                               {QPalette::HighlightedText, QColor(20, 20, 20)}};
    for (const auto &[role, colour] : inactive)
        palette.setColor(QPalette::Inactive, role, colour);
    if (other) {
        palette.setColor(QPalette::Active, QPalette::Base, QColor(230, 255, 230));
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(160, 30, 90));
        palette.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 120));
    }
    return palette;
}

} // namespace

Q_DECLARE_METATYPE(QList<PickerState>)

class KeptPickerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paintsAsANewPicker_data();
    void paintsAsANewPicker();

private:
    // Brings the picker from the state it is in into state.
    void bringInto(TFormSelectSample &picker, PickerState &now, const PickerState &state);
    static TVarnCheckListBox20 *listOf(TFormSelectSample &picker);
    QScreen *screenFor(bool other) const;

    QWidget other;
    QString defaultStyle;
};

void KeptPickerTest::initTestCase()
{
    // Two screens, the second of twice the device pixels.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(screenFor(true)->devicePixelRatio(), 2.0);
    defaultStyle = QApplication::style()->name();
    other.setWindowTitle(QStringLiteral("another window"));
    other.setGeometry(900, 600, 100, 100);
}

void KeptPickerTest::init()
{
    recordingControl()->reset();
    recordingControl()->setPacket(itemsPacket(sampleNames()));
}

void KeptPickerTest::cleanup()
{
    other.hide();
    QApplication::setStyle(defaultStyle);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets() == QWidgetList{&other});
    QCOMPARE(recordingControl()->liveServices(), 0);
}

QScreen *KeptPickerTest::screenFor(bool otherScreen) const
{
    return QGuiApplication::screens().at(otherScreen ? 1 : 0);
}

TVarnCheckListBox20 *KeptPickerTest::listOf(TFormSelectSample &picker)
{
    return picker.findChild<TVarnCheckListBox20 *>(QStringLiteral("lstcbSampleDetail"));
}

void KeptPickerTest::bringInto(TFormSelectSample &picker, PickerState &now, const PickerState &state)
{
    TVarnCheckListBox20 *list = listOf(picker);
    if (state.otherStyle != now.otherStyle)
        QApplication::setStyle(state.otherStyle ? QStringLiteral("Windows") : defaultStyle);
    if (state.otherPalette != now.otherPalette || !picker.isVisible())
        picker.setPalette(paletteFor(picker.palette(), state.otherPalette));
    if (state.otherFont != now.otherFont) {
        QFont font = list->font();
        font.setPixelSize(list->fontInfo().pixelSize() + (state.otherFont ? 4 : -4));
        list->setFont(font);
    }
    while (now.shows < state.shows || !picker.isVisible()) {
        if (picker.isVisible()) {
            picker.close();
            ++now.shows;
        }
        picker.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // A show fills the list afresh: nothing ticked, current or scrolled.
        now.ticked = now.current = now.scrolled = false;
    }
    if (picker.screen() != screenFor(state.otherScreen)) {
        picker.move(screenFor(state.otherScreen)->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(picker.screen(), screenFor(state.otherScreen));
    }

    // What the keyboard and the mouse do, in the active picker.
    picker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    if (!state.listDisabled && !list->isEnabled())
        list->setEnabled(true);
    if (list->isEnabled()) {
        // As the picker gives it at every show; a user clicks it back after a disabled spell.
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
    }
    if (state.current && list->itemIndex() != 2) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->itemIndex(), 2);
    }
    if (state.ticked != now.ticked) {
        for (const int index : tickedItems) {
            const QRect zone = list->checkZoneRect(index);
            QVERIFY(list->rect().contains(zone));
            QTest::mouseClick(list, Qt::LeftButton, {}, zone.center());
            QCOMPARE(list->checked(index), state.ticked);
        }
        // A click makes its item current.
        list->setItemIndex(state.current ? 2 : -1);
    }
    if (state.scrolled != now.scrolled) {
        const QPoint at = list->rect().center();
        const int steps = state.scrolled ? -2 : 2;
        QWheelEvent wheel(at, list->mapToGlobal(at), {}, QPoint(0, steps * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    }
    if (state.listDisabled)
        list->setEnabled(false);

    if (state.inactive) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    // The pointer over the OK button, else on the list's border, where nothing shows it.
    QWidget *ok = picker.findChild<QWidget *>(QStringLiteral("btnSure"));
    if (state.hovered)
        QTest::mouseMove(ok, ok->rect().center());
    else
        QTest::mouseMove(list, QPoint(0, 0));
    QTRY_COMPARE(ok->underMouse(), state.hovered);
    QCoreApplication::processEvents();
    now = state;
}

void KeptPickerTest::paintsAsANewPicker_data()
{
    QTest::addColumn<QList<PickerState>>("states");

    const PickerState shown;
    const auto with = [shown](auto change) {
        PickerState state = shown;
        change(state);
        return state;
    };
    const PickerState ticked = with([](PickerState &s) { s.ticked = true; });
    const PickerState current = with([](PickerState &s) { s.current = true; });
    const PickerState scrolled = with([](PickerState &s) { s.scrolled = true; });
    const PickerState inactive = with([](PickerState &s) { s.current = s.ticked = s.inactive = true; });
    const PickerState disabled = with([](PickerState &s) { s.ticked = s.listDisabled = true; });
    QTest::newRow("ticks") << QList<PickerState>{ticked, shown, ticked};
    QTest::newRow("the current item") << QList<PickerState>{current, with([](PickerState &s) { s.current = s.ticked = true; })};
    QTest::newRow("scrolled") << QList<PickerState>{scrolled, shown};
    QTest::newRow("made inactive and active again")
        << QList<PickerState>{with([](PickerState &s) { s.current = s.ticked = true; }), inactive,
                              with([](PickerState &s) { s.current = s.ticked = true; })};
    QTest::newRow("the list disabled and enabled") << QList<PickerState>{ticked, disabled, ticked};
    QTest::newRow("a palette") << QList<PickerState>{ticked, with([](PickerState &s) { s.ticked = s.otherPalette = true; })};
    QTest::newRow("a font") << QList<PickerState>{ticked, with([](PickerState &s) { s.ticked = s.otherFont = true; })};
    QTest::newRow("a style") << QList<PickerState>{ticked, with([](PickerState &s) { s.ticked = s.otherStyle = true; })};
    QTest::newRow("another screen's device pixel ratio")
        << QList<PickerState>{ticked, with([](PickerState &s) { s.ticked = s.otherScreen = true; }), ticked};
    QTest::newRow("hover") << QList<PickerState>{with([](PickerState &s) { s.hovered = true; }), shown};
    QTest::newRow("a refill of the same names")
        << QList<PickerState>{with([](PickerState &s) { s.ticked = s.scrolled = true; }),
                              with([](PickerState &s) { s.shows = 2; }), with([](PickerState &s) {
                                  s.shows = 3;
                                  s.ticked = s.scrolled = true;
                              })};
}

void KeptPickerTest::paintsAsANewPicker()
{
    QFETCH(QList<PickerState>, states);

    TFormSelectSample kept;
    PickerState keptState;
    bringInto(kept, keptState, PickerState{});
    kept.grab();
    int step = 0;
    for (const PickerState &state : states) {
        ++step;
        bringInto(kept, keptState, state);
        const QImage keptImage = kept.grab().toImage();

        QImage newImage;
        {
            TFormSelectSample fresh;
            // Its first paint is the one compared: nothing it drew before can be of use to it.
            fresh.setUpdatesEnabled(false);
            PickerState freshState;
            freshState.shows = state.shows;
            bringInto(fresh, freshState, state);
            fresh.setUpdatesEnabled(true);
            newImage = fresh.grab().toImage();
            fresh.close();
        }
        QVERIFY2(keptImage.devicePixelRatio() == (state.otherScreen ? 2 : 1), qPrintable(QString::number(step)));
        if (keptImage != newImage) {
            keptImage.save(QStringLiteral("kept-%1.png").arg(step));
            newImage.save(QStringLiteral("new-%1.png").arg(step));
            QFAIL(qPrintable(
                QStringLiteral("step %1: the kept picker paints other pixels than a new one (kept-%1.png, new-%1.png)").arg(step)));
        }
    }
    kept.close();
}

QTEST_MAIN(KeptPickerTest)
#include "tst_keptpicker.moc"
