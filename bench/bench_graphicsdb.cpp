/*
 * Times a local graphics store on two jobs, saving 10000 generated records and merging them from
 * another database file. The settings link the steps: each database path is written there before a
 * store is constructed, so main first redirects the settings to a temporary folder. Both jobs
 * start every pass on a new file and prepare it with the clock paused.
 */
#include "shell/database/kwgraphicdatabaselocal.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

namespace {
constexpr int recordCount = 10000;

QVector<KwGraphicsDatabaseRecord> makeRecords(int count)
{
    QVector<KwGraphicsDatabaseRecord> records;
    records.reserve(count);
    const QString data = QStringLiteral("<|KwDrawWidget=<|m_Figures=<|~0=<|m_Type=3|>|>|>|>").repeated(20);
    for (int i = 0; i < count; ++i) {
        KwGraphicsDatabaseRecord r;
        // A random id per record keeps the batch free of duplicates, which the merge count relies
        // on.
        r.id = QUuid::createUuid().toString();
        r.owner = QStringLiteral("Bench");
        r.tags = QStringLiteral("tag %1").arg(i);
        r.permissions = QStringLiteral("public");
        r.data = data;
        r.thumb = QStringLiteral("iVBORw0KGgo(AAAANSUhEUgAAAGQAAABCCAAAAAA").repeated(10);
        r.product = i % 2;
        r.created = 1600000000000LL + i;
        records.append(r);
    }
    return records;
}

// A store in a fresh file of the temporary folder.
QString freshDatabase(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    // Removes what the previous pass left, so records don't pile up from one pass to the next.
    QFile::remove(path);
    QSettings().setValue(QStringLiteral("General/Database"), path);
    return path;
}

void saveTenThousandRecords(benchmark::State &state)
{
    QTemporaryDir dir;
    const QVector<KwGraphicsDatabaseRecord> records = makeRecords(recordCount);
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase(dir, QStringLiteral("save.db"));
        // Declared inside the loop, so it is destroyed before the next pass removes its file; that
        // destruction falls in the timed part.
        KwGraphicDatabaseLocal store;
        state.ResumeTiming();
        if (!store.saveRecords(records))
            state.SkipWithError("saveRecords failed");
    }
    // Three passes of 10000 records give 30000 items, from which the library derives a rate.
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void mergeTenThousandRecords(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = freshDatabase(dir, QStringLiteral("source.db"));
    {
        // The block destroys the filling store before any merge reads its file.
        KwGraphicDatabaseLocal store;
        store.saveRecords(makeRecords(recordCount));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The settings now name the target, so the source is reached only through its saved path.
        freshDatabase(dir, QStringLiteral("target.db"));
        KwGraphicDatabaseLocal store;
        state.ResumeTiming();
        // The target starts empty, so a full merge must report exactly 10000.
        if (store.mergeFrom(source) != recordCount)
            state.SkipWithError("mergeFrom did not add every record");
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
} // namespace

BENCHMARK(saveTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(mergeTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The store reads its path from the settings: keep them away from the user's own.
    QTemporaryDir settingsDir;
    // A QSettings built without arguments takes its file name from these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("KwBench"));
    QCoreApplication::setApplicationName(QStringLiteral("KwBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication app(argc, argv);
    // Every stored record writes a debug line; keep the output to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
