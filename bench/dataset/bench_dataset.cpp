// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Decoding a data packet the size of an instrument's item list, alone and
// the way the picker reads it (every ExamName as text into a list). Prints
// the medians, how they scale from 10,000 to 100,000 rows and what reading
// the names costs on top of decoding.

#include "Alternating.h"

#include "TClientDataSet.h"

#include <varn/datapacketwriter.h>

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

using namespace varn::platform;
using varn::DataPacketWriter;

namespace {

// Eight Chinese characters per name, varied from row to row; the order
// numbers from firstOrderNo on.
QByteArray examPacket(int rows, int firstOrderNo)
{
    const QString pool = QStringLiteral("血常规尿便生化肝肾功能甲状腺心肌酶谱凝血");
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    for (int row = 0; row < rows; ++row) {
        QString name;
        for (int i = 0; i < 8; ++i)
            name += pool.at((row * 7 + i * 3) % pool.size());
        writer.addRow({name, firstOrderNo + row});
    }
    return writer.finish();
}

Alternating<QByteArray> packetsOf(int rows)
{
    return {examPacket(rows, 0), examPacket(rows, 1)};
}

void decode(benchmark::State &state)
{
    Alternating<QByteArray> packets = packetsOf(int(state.range(0)));
    for (auto _ : state) {
        TClientDataSet dataSet;
        dataSet.loadFromPacket(packets.next());
        benchmark::DoNotOptimize(dataSet.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decodeAndReadNames(benchmark::State &state)
{
    Alternating<QByteArray> packets = packetsOf(int(state.range(0)));
    for (auto _ : state) {
        TClientDataSet dataSet;
        dataSet.loadFromPacket(packets.next());
        const int examName = dataSet.fieldByName(QStringLiteral("ExamName"));
        QStringList items;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            items.append(dataSet.asText(examName));
        benchmark::DoNotOptimize(items.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(decode)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeAndReadNames)->Arg(1000)->Arg(10000)->Arg(100000)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The console output, plus the medians kept for the summary.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A limit of 0 prints the ratio for information only.
    void printRatio(const char *label, const std::string &numerator, const std::string &denominator, double limit) const
    {
        const auto top = medians.find(numerator);
        const auto bottom = medians.find(denominator);
        if (top == medians.end() || bottom == medians.end())
            return;
        const double ratio = top->second / bottom->second;
        if (limit > 0)
            std::printf("%-44s %6.2f  (limit %g: %s)\n", label, ratio, limit, ratio <= limit ? "met" : "MISSED");
        else
            std::printf("%-44s %6.2f\n", label, ratio);
    }

    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\ncores: %u\n", std::thread::hardware_concurrency());
    for (const auto &[name, median] : reporter.medians)
        std::printf("median %-36s %10.3f ms\n", name.c_str(), median);
    reporter.printRatio("decode 100k rows / 10k rows", "decode/100000", "decode/10000", 12);
    reporter.printRatio("decode + read names 100k / 10k", "decodeAndReadNames/100000", "decodeAndReadNames/10000", 0);
    reporter.printRatio("decode + read names / decode, 100k rows", "decodeAndReadNames/100000", "decode/100000", 2);
    return 0;
}
