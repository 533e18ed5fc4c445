// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The cold first pop-up: a host process whose first act is a pick
// (coldstart_picker, the plug-in and the reference provider on the sample
// SQLite database) against a bare Qt program that reads the same names from
// the same database and shows them in a checkable QListWidget dialog in the
// same Song face (coldstart_bare). Each iteration starts both, in turn and each first
// every other time, so that both meet the same load; each reports what
// FirstShow measures, and this program adds the time from starting the
// process to the pop-up's window mapped. The counters are the medians of
// each side over the iterations and their ratios, picker over bare.
#include "DesignScreen.h"
#include "FirstShow.h"

#include "ExamItemsQuery.h"
#include "HostSettings.h"
#include "SampleDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kInstrument = 6; // microbiology, 241 items
constexpr int kRuns = 21;

// The sample database and the host settings naming it, in a folder of
// their own.
class Sample
{
public:
    Sample()
    {
        if (!m_folder.isValid())
            qFatal("cannot make a temporary folder");
        m_config = m_folder.filePath(QStringLiteral("varn-host.conf"));
        m_database = m_folder.filePath(QStringLiteral("sample.sqlite"));
        QFile config(m_config);
        if (!config.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(m_config));
        config.write(QStringLiteral("[Database]\nDriver=QSQLITE\nName=%1\n[Common]\nIniFile=%2\n")
                         .arg(m_database, m_folder.filePath(QStringLiteral("varn.ini")))
                         .toUtf8());
        config.close();
        varn::hostfamily::SampleDatabase::seed(varn::hostfamily::HostSettings(m_config));
    }

    QString config() const { return m_config; }
    QString database() const { return m_database; }

private:
    QTemporaryDir m_folder;
    QString m_config;
    QString m_database;
};

struct Figures
{
    double frameMs = 0;
    double mappedMs = 0;
    double heapKiB = 0;
    double fileKiB = 0;
    double shmKiB = 0;
};

// Starts the program and reads what it reports; false, having said why, when it fails.
bool runOnce(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, Figures &figures)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = FirstShow::monotonicNs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(process.errorString()));
        return false;
    }
    std::map<QByteArray, qint64> values;
    for (const QByteArray &field : process.readAllStandardOutput().trimmed().split(' ')) {
        const qsizetype equals = field.indexOf('=');
        values[field.left(equals)] = field.mid(equals + 1).toLongLong();
    }
    figures.frameMs = values["frame_ns"] / 1e6;
    figures.mappedMs = (values["mapped_ns"] - started) / 1e6;
    figures.heapKiB = values["heap"] / 1024.0;
    figures.fileKiB = values["file"] / 1024.0;
    figures.shmKiB = values["shm"] / 1024.0;
    return true;
}

double median(std::vector<Figures> runs, double Figures::*field)
{
    std::sort(runs.begin(), runs.end(), [field](const Figures &a, const Figures &b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

void BM_ColdFirstPopUp(benchmark::State &state)
{
    const Sample sample;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARN_HOST_CONFIG"), sample.config());
    environment.remove(QStringLiteral("VARN_SERVICE_PATH"));
    const QString dir = QCoreApplication::applicationDirPath();
    const QString picker = dir + QStringLiteral("/coldstart_picker");
    const QStringList pickerArguments{QStringLiteral(VARN_PICKER_PLUGIN), QString::number(kInstrument)};
    const QString bare = dir + QStringLiteral("/coldstart_bare");
    const QStringList bareArguments{sample.database(), varn::picker::examItemsQuery(kInstrument)};

    std::vector<Figures> pickerRuns;
    std::vector<Figures> bareRuns;
    bool pickerFirst = true;
    for (auto _ : state) {
        Figures pickerFigures;
        Figures bareFigures;
        const auto runPicker = [&] { return runOnce(picker, pickerArguments, environment, pickerFigures); };
        const auto runBare = [&] { return runOnce(bare, bareArguments, environment, bareFigures); };
        if (!(pickerFirst ? runPicker() && runBare() : runBare() && runPicker())) {
            state.SkipWithError("a cold start program failed");
            return;
        }
        pickerFirst = !pickerFirst;
        pickerRuns.push_back(pickerFigures);
        bareRuns.push_back(bareFigures);
        state.SetIterationTime(pickerFigures.frameMs / 1000);
    }
    const auto report = [&](const char *name, double Figures::*field, bool ratio) {
        const double ours = median(pickerRuns, field);
        const double theirs = median(bareRuns, field);
        state.counters[std::string("picker_") + name] = ours;
        state.counters[std::string("bare_") + name] = theirs;
        if (ratio)
            state.counters[std::string(name) + "_ratio"] = ours / theirs;
    };
    report("frame_ms", &Figures::frameMs, true);
    report("mapped_ms", &Figures::mappedMs, true);
    report("heap_KiB", &Figures::heapKiB, false);
    report("file_KiB", &Figures::fileKiB, false);
    report("shm_KiB", &Figures::shmKiB, false);
}

} // namespace

BENCHMARK(BM_ColdFirstPopUp)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const DesignScreen screen;
    const QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
