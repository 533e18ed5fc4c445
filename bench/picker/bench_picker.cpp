// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's list loading and composing at 1,000 to 100,000 items,
// against decoding the packet alone and against the QListWidget a Qt
// developer would write first; a kept picker's show to its first painted
// frame, against a bare QListView dialog, and with names that every cell
// cuts; the frames a new picker paints as it opens.
#include "Alternating.h"
#include "DesignScreen.h"
#include "FrameCounter.h"
#include "RecordingControl.h"
#include "SelectSample.h"
#include "SelectionText.h"

#include "TClientDataSet.h"
#include "TVarnCheckListBox20.h"

#include <varn/datapacketwriter.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QListWidget>
#include <QSet>
#include <QStringListModel>
#include <QVBoxLayout>

#include <map>
#include <tuple>
#include <vector>

using namespace varn::platform;
using varn::DataPacketWriter;
using namespace varn::picker;

namespace {

struct Sample
{
    QByteArray packet;
    QString initialText;
};

enum class Names {
    Short, // 检验项目000123号, which every cell shows whole
    Long, // 检查项目-0000123-胸部正位片加侧位片, cut in every cell and alike but for the middle
    LongRenumbered, // the same from 1 on: other names at every index
};

QString nameOf(Names names, int i)
{
    switch (names) {
    case Names::Short:
        return QStringLiteral("检验项目%1号").arg(i, 6, 10, QLatin1Char('0'));
    case Names::Long:
        return QStringLiteral("检查项目-%1-胸部正位片加侧位片").arg(i, 7, 10, QLatin1Char('0'));
    case Names::LongRenumbered:
        return nameOf(Names::Long, i + 1);
    }
    return {};
}

// Rows of names with order numbers from firstOrderNo on; the selection
// text names every tenth.
const Sample &sampleOf(int rows, Names names = Names::Short, int firstOrderNo = 0)
{
    static std::map<std::tuple<int, Names, int>, Sample> samples;
    const std::tuple key(rows, names, firstOrderNo);
    auto found = samples.find(key);
    if (found != samples.end())
        return found->second;
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    QStringList named;
    for (int i = 0; i < rows; ++i) {
        const QString name = nameOf(names, i);
        writer.addRow({name, firstOrderNo + i});
        if (i % 10 == 0)
            named.append(name);
    }
    return samples.emplace(key, Sample{writer.finish(), named.join(QLatin1Char(';'))}).first->second;
}

// Two samples of the same names that differ in their bytes.
Alternating<const Sample *> alternatingSamples(int rows)
{
    return {&sampleOf(rows), &sampleOf(rows, Names::Short, 1)};
}

TFormSelectSample &dialogFor(const Sample &sample)
{
    static TFormSelectSample dialog;
    recordingControl()->setPacket(sample.packet);
    dialog.setInitialText(sample.initialText);
    return dialog;
}

void BM_LoadItems(benchmark::State &state)
{
    Alternating<const Sample *> samples = alternatingSamples(int(state.range(0)));
    TFormSelectSample &dialog = dialogFor(*samples.next());
    for (auto _ : state) {
        recordingControl()->setPacket(samples.next()->packet);
        dialog.LoadItems();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DecodePacketOnly(benchmark::State &state)
{
    Alternating<const Sample *> samples = alternatingSamples(int(state.range(0)));
    TClientDataSet dataset;
    for (auto _ : state)
        dataset.loadFromPacket(samples.next()->packet);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Decoding, filling and ticking the ordinary way, with checkable items.
void BM_QListWidgetPeer(benchmark::State &state)
{
    Alternating<const Sample *> samples = alternatingSamples(int(state.range(0)));
    QListWidget list;
    TClientDataSet dataset;
    for (auto _ : state) {
        const Sample &sample = *samples.next();
        list.clear();
        dataset.loadFromPacket(sample.packet);
        const int examName = dataset.fieldByName(QStringLiteral("ExamName"));
        const QStringList tokens = sample.initialText.split(QLatin1Char(';'));
        const QSet<QString> named(tokens.cbegin(), tokens.cend());
        for (dataset.first(); !dataset.eof(); dataset.next()) {
            auto *item = new QListWidgetItem(dataset.asText(examName), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(named.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ComposeHalfTicked(benchmark::State &state)
{
    TFormSelectSample &dialog = dialogFor(sampleOf(int(state.range(0))));
    dialog.setInitialText(QString());
    dialog.LoadItems();
    auto *list = dialog.findChild<TVarnCheckListBox20 *>(QStringLiteral("lstcbSampleDetail"));
    for (int i = 0; i < list->count(); i += 2)
        list->setChecked(i, true);
    for (auto _ : state) {
        dialog.btnSureClick();
        benchmark::DoNotOptimize(dialog.selectedText());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Hides a shown window and lets it settle, as a picker closed by its user.
void hideAndSettle(QWidget &window)
{
    window.close();
    QCoreApplication::processEvents();
}

// Times showing a kept window to its first painted frame; between shows
// it is closed and prepare() runs, untimed.
template<typename Show, typename Prepare>
void timeShows(benchmark::State &state, QWidget &window, Show show, Prepare prepare)
{
    FrameCounter frames(&window);
    for (auto _ : state) {
        state.PauseTiming();
        hideAndSettle(window);
        prepare();
        state.ResumeTiming();

        show();
        if (!frames.waitForFrame()) {
            state.SkipWithError("no frame painted");
            break;
        }
    }
    hideAndSettle(window);
}

// A kept picker shown again with the items of its instrument; with the
// two lists in turn, so that for different lists nothing the last show
// worked out for its names is of use.
void showKept(benchmark::State &state, const Sample &first, const Sample &second)
{
    TFormSelectSample &dialog = dialogFor(first);
    Alternating<const Sample *> samples(&first, &second);
    timeShows(
        state, dialog, [&] { dialog.showModeless(); },
        [&] {
            recordingControl()->reset();
            recordingControl()->setPacket(samples.next()->packet);
        });
}

// The same names again, as for the same instrument, in packets of other bytes.
void BM_KeptPickerShow(benchmark::State &state)
{
    showKept(state, sampleOf(int(state.range(0))), sampleOf(int(state.range(0)), Names::Short, 1));
}

// The same with two lists of names that every cell cuts.
void BM_KeptPickerShowLongNames(benchmark::State &state)
{
    showKept(state, sampleOf(int(state.range(0)), Names::Long), sampleOf(int(state.range(0)), Names::LongRenumbered));
}

// The same with short names, also a different list each time.
void BM_KeptPickerShowShortNames(benchmark::State &state)
{
    showKept(state, sampleOf(int(state.range(0))), sampleOf(int(state.range(0)) - 1));
}

// A dialog with nothing but a QListView of the same names, kept and shown again.
void BM_QListViewDialogShow(benchmark::State &state)
{
    QStringList names;
    for (int i = 0; i < state.range(0); ++i)
        names.append(nameOf(Names::Short, i));
    QStringListModel model(names);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new QListView;
    view->setModel(&model);
    layout->addWidget(view);
    dialog.resize(630, 433);
    timeShows(
        state, dialog, [&] { dialog.show(); }, [] {});
}

// A new picker opened as the host opens it, and the frames it paints until
// it is idle: one is all it needs. Its time says nothing.
void BM_FramesOnOpen(benchmark::State &state)
{
    recordingControl()->setPacket(sampleOf(int(state.range(0))).packet);
    int frames = 0;
    for (auto _ : state) {
        TFormSelectSample dialog;
        FrameCounter counter(&dialog);
        dialog.showModeless();
        counter.waitForFrame();
        FrameCounter::runEventLoopFor(500);
        frames += counter.frames();
        hideAndSettle(dialog);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

const std::vector<int64_t> sizes{1000, 10000, 100000};

} // namespace

BENCHMARK(BM_LoadItems)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePacketOnly)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetPeer)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeHalfTicked)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptPickerShow)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListViewDialogShow)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptPickerShowShortNames)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptPickerShowLongNames)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesOnOpen)->Arg(500)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const DesignScreen screen;
    qputenv("VARN_SERVICE_PATH", VARN_RECORDING_PROVIDER_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
