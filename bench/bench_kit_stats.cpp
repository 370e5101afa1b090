// Statistics figures beside the peer kit (stats_bench.R, stats_bench.py, stats_floor.cpp):
// the statistics of one column of 10,000 values and each regression of two such columns,
// on the kit's rows: x uniform on 0..100, y = 3 + 0.5 x + normal noise of sd 5.
//   bench_kit_stats [CSV] [--golden F]
//                           figures as "name value unit" lines; CSV is the kit's dump
//                           (run.sh --dump writes build/stats-10k.csv), otherwise rows
//                           of the same distributions are drawn here. --golden writes
//                           the statistics of the columns of 1k, 10k, 100k and 1M
//                           values to F, to compare builds bit for bit (the frequency
//                           table of the 1M column as a digest of its lines).
// BENCH_ONLY=name,... runs only the figures named (kw.column_statistics.1M, ...).
// Every pass recomputes the statistics in full from the column's plain values, which the
// column keeps beside its cells; a regression keeps its pairs of rows and their moments
// while neither column is edited. The "after_edit" figures edit one cell before each
// pass: the column patches its plain values, and a regression pairs that row again and
// takes the moments of its block of rows.
#include "bench/kitbench.h"
#include "bench/kitcorpus.h"
#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/util/kwheap.h"
#include "foundation/util/kwstatcompatibility.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

bool readCsv(const QString &path, std::vector<double> &x, std::vector<double> &y)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().trimmed().split(',');
        if (parts.size() != 2)
            continue;
        x.push_back(parts[0].toDouble());
        y.push_back(parts[1].toDouble());
    }
    return x.size() == 10000;
}

void drawRows(std::vector<double> &x, std::vector<double> &y)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> uniform(0, 100);
    std::normal_distribution<double> noise(0, 5);
    for (int i = 0; i < 10000; ++i) {
        x.push_back(uniform(random));
        y.push_back(3 + 0.5 * x.back() + noise(random));
    }
}

volatile double sink = 0;

// One column's statistics as text, every figure to the last bit; with digest, the table's
// group lines as one MD5 of them.
void writeGolden(FILE *out, const char *name, KwStatColumn3 &column, const KwCellTable &table,
                 bool digest)
{
    std::fprintf(out, "%s n %d mean %.17g sd %.17g var %.17g gmean %.17g mad %.17g\n", name, column.n(),
                 column.computedMean(), column.sampleSD(), column.variance(), column.geometricMean(),
                 column.meanAbsDeviation());
    std::fprintf(out, "%s min %.17g q1 %.17g median %.17g q3 %.17g max %.17g thirds %.17g %.17g\n", name,
                 column.min(), column.q1(), column.median(), column.q3(), column.max(),
                 column.lowerThirdMedian(), column.upperThirdMedian());
    std::fprintf(out, "%s mode %d %.17g %.17g\n", name, column.modeCount(), column.mode1(), column.mode2());
    for (int i = 0; i <= 100; ++i)
        std::fprintf(out, "%s p%d %.17g\n", name, i, column.percentile()[i]);
    std::fprintf(out, "%s table %zu\n", name, table.size());
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const KwCellDataMem &group : table) {
        char line[512];
        std::snprintf(line, sizeof line, "%s group %.17g %.17g %.17g %d %s\n", name, group.m_value,
                      group.m_upper, group.m_frequency, int(group.m_state), qPrintable(group.m_raw));
        if (digest)
            hash.addData(line, int(std::strlen(line)));
        else
            std::fputs(line, out);
    }
    if (digest)
        std::fprintf(out, "%s groups md5 %s\n", name, hash.result().toHex().constData());
}

} // namespace

int main(int argc, char **argv)
{
    KwKit::pinPlatformAndFonts();
    // As the programs do at start.
    KwHeap::tuneProcess();
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KwBench"));

    const char *golden = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--golden") == 0)
            golden = argv[i + 1];
    }
    std::vector<double> x, y;
    const bool dumped = argc > 1 && std::strcmp(argv[1], "--golden") != 0
        && readCsv(QString::fromLocal8Bit(argv[1]), x, y);
    if (!dumped) {
        x.clear();
        y.clear();
        drawRows(x, y);
    }
    std::printf("# rows: %s\n", dumped ? "the kit's dump" : "drawn here (seed 42)");

    KwStatData3 data;
    for (int i = 0; i < 10000; ++i) {
        data.editColumn(0).setCellNumber(i, x[size_t(i)]);
        data.editColumn(1).setCellNumber(i, y[size_t(i)]);
    }
    KwStatColumn3 &column = data.editColumn(0);

    // With the kit's dump, its R reference (quantile type 7, fivenum, lm, the quadratic,
    // cor, sd) is compared with what is measured here.
    if (dumped) {
        QFile ref(QString::fromLocal8Bit(argv[1]) + QStringLiteral(".ref"));
        if (ref.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::vector<double> r;
            while (!ref.atEnd())
                r.push_back(ref.readLine().trimmed().toDouble());
            KwStatCompatibility::instance()->setPercentileMethod(0);
            KwStatCompatibility::instance()->setQuartileMethod(1);
            column.computeStatistics();
            KwStatTwoColumnData check;
            check.setStatData(&data);
            const KwRegressionResult line = check.calculate(0, 1, KwStatTwoColumnData::Linear);
            const KwRegressionResult quad = check.calculate(0, 1, KwStatTwoColumnData::Quadratic);
            const double ours[] = {column.percentile()[0], column.percentile()[25], column.percentile()[50],
                                   column.percentile()[75], column.percentile()[100], column.min(),
                                   column.q1(), column.median(), column.q3(), column.max(), line.a(), line.b(),
                                   quad.a(), quad.b(), quad.c(), line.c(), column.sampleSD()};
            double worst = 0;
            for (size_t i = 0; i < r.size() && i < 17; ++i)
                worst = std::max(worst, std::fabs(ours[i] - r[i]) / std::max(1.0, std::fabs(r[i])));
            std::printf("# R reference: %zu values, largest relative difference %.3g\n", r.size(), worst);
        }
    }

    // BENCH_ONLY=name,name: only those figures.
    const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QLatin1Char(','),
                                                                     Qt::SkipEmptyParts);
    const auto wanted = [&](const std::string &name) {
        return only.isEmpty() || only.contains(QString::fromStdString(name));
    };
    const auto timed = [&](const std::string &name, auto pass, double items, const char *unit,
                           int maxSamples = 0) {
        if (wanted(name))
            KwKit::figure(name.c_str(), KwKit::perItemUs(pass, items, maxSamples), unit);
    };

    // Columns of 1,000, 100,000 and 1,000,000 values of the same distribution beside the
    // 10,000.
    std::mt19937_64 sizesRandom(7);
    std::uniform_real_distribution<double> sizesUniform(0, 100);
    KwStatData3 sizes;
    for (int i = 0; i < 1000; ++i)
        sizes.editColumn(0).setCellNumber(i, sizesUniform(sizesRandom));
    for (int i = 0; i < 100000; ++i)
        sizes.editColumn(1).setCellNumber(i, sizesUniform(sizesRandom));
    for (int i = 0; i < 1000000; ++i)
        sizes.editColumn(2).setCellNumber(i, sizesUniform(sizesRandom));
    const struct { const char *name; KwStatColumn3 *column; } sized[] = {
        {"1k", &sizes.editColumn(0)}, {"10k", &column}, {"100k", &sizes.editColumn(1)},
        {"1M", &sizes.editColumn(2)}};
    if (golden) {
        FILE *out = std::fopen(golden, "w");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", golden);
            return 1;
        }
        // The statistics as the results compute them, without a table, and the table
        // apart: the same bits as computing both at once.
        for (const auto &c : sized) {
            c.column->computeStatistics();
            KwCellTable groups;
            c.column->frequencyTable(0.0, groups);
            writeGolden(out, c.name, *c.column, groups, c.column == &sizes.column(2));
        }
        std::fclose(out);
    }
    // Every statistic the results list shows, the mode included, as the results, the
    // formulas and the graphs' classes compute them: without a frequency table.
    for (const auto &c : sized) {
        const std::string name = std::string("kw.column_statistics.") + c.name;
        timed(name.c_str(), [&] {
            c.column->computeStatistics();
            sink = c.column->median() + c.column->percentile()[25] + c.column->sampleSD();
        }, 1, "us");
    }
    // The same with the frequency table of every distinct value and its text, into a table
    // kept from pass to pass as a cumulative graph or the frequency formulas keep theirs.
    KwCellTable tables[sizeof sized / sizeof sized[0]];
    for (const auto &c : sized) {
        const std::string name = std::string("kw.column_statistics_with_table.") + c.name;
        KwCellTable &own = tables[&c - sized];
        timed(name.c_str(), [&] {
            c.column->computeStatistics(own);
            sink = c.column->median() + c.column->percentile()[25] + c.column->sampleSD();
        }, 1, "us");
    }
    // Where the time of the largest column goes: sums, sorted order, both with the order
    // statistics (no frequency table, no mode).
    KwStatColumn3 &large = sizes.editColumn(1);
    timed("kw.mean_sd.100k", [&] {
        large.computeSums();
        sink = large.computedMean() + large.sampleSD();
    }, 1, "us");
    timed("kw.sorted_order.100k", [&] {
        large.buildSortedList();
        sink = large.valueAt(50000);
    }, 1, "us");
    timed("kw.sort_and_pass.100k", [&] {
        large.computeSummary();
        sink = large.median() + large.percentile()[25] + large.sampleSD();
    }, 1, "us");
    // The same sums, sort and order statistics (quartiles, 101 percentiles) without the
    // frequency table and the mode: what a sort plus one pass gives.
    timed("kw.sort_and_pass.10k", [&] {
        column.computeSummary();
        sink = column.median() + column.percentile()[25] + column.sampleSD();
    }, 1, "us");
    // One cell of the column changes back and forth before each pass.
    int edits = 0;
    const auto editOneCell = [&](KwStatColumn3 &edited, double value) {
        edited.setCellNumber(0, ++edits % 2 ? value + 1.0 : value);
    };
    timed("kw.column_statistics_after_edit.10k", [&] {
        editOneCell(column, x[0]);
        column.computeStatistics();
        sink = column.median() + column.percentile()[25] + column.sampleSD();
    }, 1, "us");
    timed("kw.sort_and_pass_after_edit.10k", [&] {
        editOneCell(column, x[0]);
        column.computeSummary();
        sink = column.median() + column.percentile()[25] + column.sampleSD();
    }, 1, "us");
    column.setCellNumber(0, x[0]);
    timed("kw.mean_sd.10k", [&] {
        column.computeSums();
        sink = column.computedMean() + column.sampleSD();
    }, 1, "us");
    timed("kw.sorted_order.10k", [&] {
        column.buildSortedList();
        sink = column.valueAt(5000);
    }, 1, "us");

    KwStatTwoColumnData pair;
    pair.setStatData(&data);
    const struct { const char *name; int kind; } fits[] = {
        {"kw.regression_linear.10k", KwStatTwoColumnData::Linear},
        {"kw.regression_quadratic.10k", KwStatTwoColumnData::Quadratic},
        {"kw.regression_power.10k", KwStatTwoColumnData::Power},
        {"kw.regression_exponential.10k", KwStatTwoColumnData::Exponential},
        {"kw.regression_logarithmic.10k", KwStatTwoColumnData::Logarithmic},
        {"kw.regression_reciprocal.10k", KwStatTwoColumnData::Reciprocal},
        {"kw.regression_medianline.10k", KwStatTwoColumnData::MedianLine},
    };
    // A pair asked for the first time: the rows paired from the columns and their moments
    // taken, as after opening a file.
    timed("kw.regression_linear_first.10k", [&] {
        KwStatTwoColumnData fresh;
        fresh.setStatData(&data);
        sink = fresh.calculate(0, 1, KwStatTwoColumnData::Linear).b();
    }, 1, "us");
    for (const auto &fit : fits) {
        timed(fit.name, [&] {
            sink = pair.calculate(0, 1, fit.kind).b();
        }, 1, "us");
    }
    timed("kw.regression_linear_after_edit.10k", [&] {
        editOneCell(data.editColumn(1), y[0]);
        sink = pair.calculate(0, 1, KwStatTwoColumnData::Linear).b();
    }, 1, "us");
    timed("kw.regression_quadratic_after_edit.10k", [&] {
        editOneCell(data.editColumn(1), y[0]);
        sink = pair.calculate(0, 1, KwStatTwoColumnData::Quadratic).b();
    }, 1, "us");
    data.editColumn(1).setCellNumber(0, y[0]);

    // The sinusoid search at 1,000 points of a noisy wave.
    QVector<QPointF> wave;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> along(0.0, 20.0);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int i = 0; i < 1000; ++i) {
        const double t = along(random);
        wave << QPointF(t, 3.0 * std::sin(1.3 * t + 0.4) + 2.0 + noise(random));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    timed("kw.sinusoid_fit.1k", [&] {
        sink = fitSineCurve(wave).b();
    }, 1000, "ms", 3);

    // The data generator's normal data: the formula evaluated row by row into cells,
    // against the same variates and rounding in a plain loop.
    KwStatEvaluate evaluator;
    timed("kw.formula_randnormal.10k", [&] {
        evaluator.setFormula(QStringLiteral("round(randnormal(50,10,10000),2)"));
        evaluator.compile();
        double total = 0;
        for (int row = 0; row < evaluator.rowLimit(); ++row)
            total += evaluator.evaluateRow(data, row, 5).m_value;
        sink = total;
    }, 1, "us");
    KwRandomGenerator generator;
    generator.plantSeeds(7);
    timed("kw.randnormal_loop.10k", [&] {
        double total = 0;
        for (int row = 0; row < 10000; ++row) {
            const double x = std::floor(generator.normal(50, 10) * 100.0 + 0.5) / 100.0;
            total += std::floor(x * 100.0 + 0.5) / 100.0;
        }
        sink = total;
    }, 1, "us");
    return 0;
}
