// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Building the search keys of every item, as the check list does at the
// first typed key, for 100,000 names: the synthetic names bench_picker loads
// and the sample database's real names repeated. The peer is ICU's
// Han-Latin run per name, which the compiled-in table replaces.
#include "SampleDatabase.h"

#include "PackedTexts.h"
#include "SearchKeyIndex.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <unicode/translit.h>
#include <unicode/uclean.h>

#include <memory>

using varn::hostfamily::SampleDatabase;
using varn::platform::PackedTexts;
using varn::platform::SearchKeyIndex;

namespace {

constexpr int kNames = 100000;

const QStringList &syntheticNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < kNames; ++i)
            list.append(QStringLiteral("检验项目%1号").arg(i, 6, 10, QLatin1Char('0')));
        return list;
    }();
    return names;
}

QStringList namesOfSampleDatabase()
{
    const QString connection = QStringLiteral("bench_pinyin");
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        SampleDatabase::seed(db);
        QSqlQuery query(QStringLiteral("select ExamName from Ris_OrderToItem order by HisOrderCode, OrderNo"), db);
        while (query.next())
            names.append(query.value(0).toString());
    }
    QSqlDatabase::removeDatabase(connection);
    return names;
}

// The sample database's names over and over, up to kNames.
const QStringList &sampleNames()
{
    static const QStringList names = [] {
        const QStringList distinct = namesOfSampleDatabase();
        QStringList list;
        for (int i = 0; i < kNames; ++i)
            list.append(distinct[i % distinct.size()]);
        return list;
    }();
    return names;
}

void BM_SearchKeyIndex(benchmark::State &state, const QStringList &(*names)())
{
    const PackedTexts list(names());
    for (auto _ : state) {
        SearchKeyIndex keys(list);
        keys.buildAll();
        benchmark::DoNotOptimize(keys.fullPinyin(list.size() - 1).data());
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}

// Han-Latin per name, for the first 1,000 sample names only: it is that slow.
void BM_IcuHanLatinPeer(benchmark::State &state)
{
    const QStringList list = sampleNames().mid(0, 1000);
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> hanLatin(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, error));
    if (U_FAILURE(error)) {
        state.SkipWithError(u_errorName(error));
        return;
    }
    for (auto _ : state) {
        for (const QString &name : list) {
            icu::UnicodeString text(reinterpret_cast<const char16_t *>(name.utf16()), int32_t(name.size()));
            hanLatin->transliterate(text);
            benchmark::DoNotOptimize(text.length());
        }
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_SearchKeyIndex, synthetic, syntheticNames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeyIndex, sampleDatabase, sampleNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuHanLatinPeer)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    u_cleanup();
    return 0;
}
