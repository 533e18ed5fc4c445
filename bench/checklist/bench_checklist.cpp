// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Loading and painting the check list, against the QListWidget with checkable
// items that would be the first thing to reach for. A load is: add the items,
// tick every tenth, then let the event loop do the deferred layout and paint.
#include "TVarnCheckListBox20.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace varn::platform;

namespace {

constexpr QSize kListSize(609, 322);
constexpr int kTickEvery = 10;

QStringList examinationNames(int count)
{
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("检查项目 %1").arg(i);
    return names;
}

// Times fill() on a shown list of type List, cleared (untimed) before each run.
template<typename List, typename Fill>
void timeLoads(benchmark::State &state, Fill fill)
{
    const QStringList names = examinationNames(int(state.range(0)));
    List list;
    list.resize(kListSize);
    list.show();
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        fill(list, names);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

void CheckListLoad(benchmark::State &state)
{
    timeLoads<TVarnCheckListBox20>(state, [](TVarnCheckListBox20 &list, const QStringList &names) {
        for (const QString &name : names)
            list.addItem(name);
        for (int i = 0; i < names.size(); i += kTickEvery)
            list.setChecked(i, true);
    });
}

void ListWidgetLoad(benchmark::State &state)
{
    timeLoads<QListWidget>(state, [](QListWidget &list, const QStringList &names) {
        for (const QString &name : names) {
            auto *item = new QListWidgetItem(name, &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        for (int i = 0; i < names.size(); i += kTickEvery)
            list.item(i)->setCheckState(Qt::Checked);
    });
}

void CheckListPaint(benchmark::State &state)
{
    TVarnCheckListBox20 list;
    list.resize(kListSize);
    for (const QString &name : examinationNames(100000))
        list.addItem(name);
    QCoreApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.grab());
}

// One paint of a list whose visible names are all cut and share their
// beginning (the hardest case for telling them apart), at a width other than
// the last one's, so that each visible name is cut afresh.
void CheckListPaintCutNames(benchmark::State &state)
{
    TVarnCheckListBox20 list;
    list.setColumns(8);
    list.addItems(examinationNames(int(state.range(0))));
    list.resize(kListSize);
    QCoreApplication::processEvents();
    int paints = 0;
    for (auto _ : state) {
        list.resize(kListSize + QSize(++paints % 2 * 8, 0));
        benchmark::DoNotOptimize(list.grab());
    }
}

// One key typed into a shown list of 100,000 items, which then repaints;
// Escape ends the search text, so every key starts a new one.
void typeOneKey(benchmark::State &state, Qt::Key key, const QString &text)
{
    TVarnCheckListBox20 list;
    list.resize(kListSize);
    list.show();
    list.addItems(examinationNames(int(state.range(0))));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&list, &press);
        QCoreApplication::processEvents();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &escape);
    }
}

// A key that none of them matches, the worst case of the plain search: every
// name and key is looked at twice (starts with, then contains).
void CheckListTypeAheadKey(benchmark::State &state)
{
    typeOneKey(state, Qt::Key_Q, QStringLiteral("q"));
}

// "i", inside the full pinyin of every name (jian, xiang) and never where a
// reading begins, as no pinyin syllable does: the worst case of the rule
// that a match inside the full pinyin begins with a reading, which walks
// the readings of every name that holds the key.
void CheckListTypeAheadKeyInsideReadings(benchmark::State &state)
{
    typeOneKey(state, Qt::Key_I, QStringLiteral("i"));
}

// The first key typed into a list just filled with 100,000 items, before
// the list was ever idle, so that no search key is built yet: the keys of
// every item, the worst-case search and the repaint (the list's first paint
// after the fill, too).
void CheckListFirstTypedKey(benchmark::State &state)
{
    const QStringList names = examinationNames(int(state.range(0)));
    TVarnCheckListBox20 list;
    list.resize(kListSize);
    list.show();
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        list.addItems(names);
        state.ResumeTiming();

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QCoreApplication::sendEvent(&list, &press);
        QCoreApplication::processEvents();

        state.PauseTiming();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &escape);
        state.ResumeTiming();
    }
}

BENCHMARK(CheckListLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListWidgetLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckListPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckListPaintCutNames)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckListTypeAheadKey)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckListTypeAheadKeyInsideReadings)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckListFirstTypedKey)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
