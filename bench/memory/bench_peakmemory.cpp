// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// What one show of 100,000 items adds to the process's memory, the
// picker's against a window with a checkable QListWidget that decodes the
// same packet and is filled from it, each to its first painted frame: its
// peak over the baseline, and, with the window still shown, the heap in use
// and the resident file pages it added, each over a baseline trimmed with
// malloc_trim once the packet was made. A process has one peak only: run
// each benchmark in a process of its own (see the README).
#include "DesignScreen.h"
#include "FrameCounter.h"
#include "MemoryUse.h"
#include "RecordingControl.h"
#include "SelectSample.h"

#include "TClientDataSet.h"

#include <varn/datapacketwriter.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include <cstdio>

using namespace varn::platform;
using varn::DataPacketWriter;

namespace {

// Builds one synthetic packet and selection text, lets a benchmark load them into its window,
// waits for the first paint and records the process's high-water mark as counters. The mark is
// read once before the window is made and again after the frame, so what building the sample cost
// is already in the first reading.
constexpr int kItems = 100000;

struct Sample
{
    QByteArray packet;
    QString initialText;
};

// Names as bench_picker's; the selection text names every tenth.
Sample sample()
{
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    QStringList named;
    // Numbers are padded to six digits, so all names are equally long; rows 0, 10, 20 up to 99990
    // give 10,000 names in the selection text.
    for (int i = 0; i < kItems; ++i) {
        const QString name = QStringLiteral("检验项目%1号").arg(i, 6, 10, QLatin1Char('0'));
        writer.addRow({name, i});
        if (i % 10 == 0)
            named.append(name);
    }
    return {writer.finish(), named.join(QLatin1Char(';'))};
}

// The baseline, trimmed, with the peak counted from it.
MemoryUse baseline(benchmark::State &state)
{
    const MemoryUse use = MemoryUse::now();
    if (!MemoryUse::resetPeak())
        state.SkipWithError("the kernel does not reset the peak (clear_refs)");
    return use;
}

void reportGrowth(benchmark::State &state, const MemoryUse &before)
{
    const MemoryUse after = MemoryUse::now();
    constexpr double mib = 1024 * 1024;
    state.counters["peak_MiB"] = double(after.peak - before.resident) / mib;
    state.counters["heap_MiB"] = double(after.heap - before.heap) / mib;
    state.counters["file_MiB"] = double(after.file - before.file) / mib;
}

void PickerShow(benchmark::State &state)
{
    const Sample items = sample();
    recordingControl()->setPacket(items.packet);
    const MemoryUse before = baseline(state);
    for (auto _ : state) {
        TFormSelectSample dialog;
        dialog.setInitialText(items.initialText);
        FrameCounter frames(&dialog);
        dialog.showModeless();
        if (!frames.waitForFrame())
            state.SkipWithError("no frame painted");
        reportGrowth(state, before);
    }
}

void ListWidgetShow(benchmark::State &state)
{
    const Sample items = sample();
    const MemoryUse before = baseline(state);
    for (auto _ : state) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new QListWidget;
        layout->addWidget(list);
        window.resize(630, 433);
        TClientDataSet dataset;
        dataset.loadFromPacket(items.packet);
        const int examName = dataset.fieldByName(QStringLiteral("ExamName"));
        const QStringList tokens = items.initialText.split(QLatin1Char(';'));
        const QSet<QString> named(tokens.cbegin(), tokens.cend());
        for (dataset.first(); !dataset.eof(); dataset.next()) {
            auto *item = new QListWidgetItem(dataset.asText(examName), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(named.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        FrameCounter frames(&window);
        window.show();
        if (!frames.waitForFrame())
            state.SkipWithError("no frame painted");
        reportGrowth(state, before);
    }
}

} // namespace

// One iteration, since the mark never falls and a second show would find the first one's peak.
BENCHMARK(PickerShow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ListWidgetShow)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Before the application, which reads the platform setting as it is constructed; declared
    // first, it is also destroyed last.
    const DesignScreen screen;
    qputenv("VARN_SERVICE_PATH", VARN_RECORDING_PROVIDER_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Without a filter both benchmarks run, and the process exits with 1.
    if (benchmark::RunSpecifiedBenchmarks() > 1) {
        std::fprintf(stderr, "More than one benchmark ran in this process: only the first one's peak tells anything.\n");
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
