// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's list loading and composing at 1,000 to 100,000 items,
// against decoding the packet alone and against the QListWidget a Qt
// developer would write first.
#include "RecordingControl.h"
#include "SelectSample.h"
#include "SelectionText.h"

#include "TClientDataSet.h"
#include "TVarnCheckListBox20.h"

#include <varn/datapacketwriter.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QSet>

#include <map>
#include <vector>

using namespace varn::platform;
using varn::DataPacketWriter;
using namespace varn::picker;

namespace {

struct Sample {
    QByteArray packet;
    QString initialText;
};

// Rows of eight-character names; the selection text names every tenth.
const Sample &sampleOf(int rows)
{
    static std::map<int, Sample> samples;
    auto found = samples.find(rows);
    if (found != samples.end())
        return found->second;
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    QStringList named;
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("检验项目%1号").arg(i, 6, 10, QLatin1Char('0'));
        writer.addRow({name, i});
        if (i % 10 == 0)
            named.append(name);
    }
    return samples.emplace(rows, Sample{writer.finish(), named.join(QLatin1Char(';'))}).first->second;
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
    TFormSelectSample &dialog = dialogFor(sampleOf(int(state.range(0))));
    for (auto _ : state)
        dialog.LoadItems();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DecodePacketOnly(benchmark::State &state)
{
    const Sample &sample = sampleOf(int(state.range(0)));
    TClientDataSet dataset;
    for (auto _ : state)
        dataset.loadFromPacket(sample.packet);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Decoding, filling and ticking the ordinary way, with checkable items.
void BM_QListWidgetPeer(benchmark::State &state)
{
    const Sample &sample = sampleOf(int(state.range(0)));
    QListWidget list;
    TClientDataSet dataset;
    for (auto _ : state) {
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

const std::vector<int64_t> sizes{1000, 10000, 100000};

} // namespace

BENCHMARK(BM_LoadItems)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePacketOnly)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetPeer)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeHalfTicked)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VARN_SERVICE_PATH", VARN_RECORDING_PROVIDER_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
