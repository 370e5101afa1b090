#include "kwtest.h"
#include "kwtestcompare.h"
#include "kwtestconsumer.h"

#include "stats/data/kwstatdata3.h"
#include "stats/numerics/kwnormaldistribution.h"
#include "stats/numerics/kwrandomgenerator.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstatcompatibility.h"


#include <functional>
#include <initializer_list>
#include <QtCore/QMap>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

const QString rscript = QStringLiteral("/usr/bin/Rscript");

void fill(KwStatColumn3 &c, const QList<double> &values, const QList<double> &frequencies = {})
{
    c.clear();
    for (int i = 0; i < values.size(); ++i) {
        c.setCellNumber(i, values[i]);
        if (i < frequencies.size())
            c.setCellFrequency(i, int(frequencies[i]));
    }
    c.markChanged();
}

void setMethods(int quartile, int percentile)
{
    KwStatCompatibility::instance()->setQuartileMethod(quartile);
    KwStatCompatibility::instance()->setPercentileMethod(percentile);
}

// The relative difference, measured against 1 for numbers below 1.
bool close(double a, double b, double tolerance = 1e-8)
{
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Runs statsref.R in one mode over a table written to a file; one list of numbers per
// case name.
QMap<QString, QVector<double>> runR(const QString &mode, const QString &table, QString *why)
{
    QMap<QString, QVector<double>> results;
    QTemporaryFile file;
    if (!file.open()) {
        *why = QStringLiteral("no temporary file");
        return results;
    }
    file.write(table.toUtf8());
    file.close();
    QString out;
    QString errors;
    const int code = KwTest::runConsumer(rscript, {KwTest::dataPath(QStringLiteral("statsref.R")), mode, file.fileName()}, &out, &errors);
    if (code != 0) {
        *why = errors;
        return results;
    }
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<double> numbers;
        for (int i = 1; i < parts.size(); ++i)
            numbers << (parts[i] == QLatin1String("NaN") ? std::nan("") : parts[i].toDouble());
        results.insert(parts.value(0), numbers);
    }
    return results;
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

struct DescribeCase
{
    QString name;
    QList<double> values;
    QList<double> frequencies;
};

QList<DescribeCase> describeCases()
{
    std::mt19937 random(7);
    std::normal_distribution<double> normal(50.0, 12.0);
    QList<DescribeCase> cases;
    DescribeCase odd{QStringLiteral("odd37"), {}, {}};
    for (int i = 0; i < 37; ++i)
        odd.values << normal(random);
    // Totals whose n x p is a whole number that R's own product n * (i / 100) misses
    // (100 x 0.58 is 57.99999999999999) would compare R's rounding, not the method: the
    // larger cases have totals prime to 100.
    DescribeCase ties{QStringLiteral("ties103"), {}, {}};
    for (int i = 0; i < 103; ++i)
        ties.values << std::round(normal(random) / 5.0) * 5.0;
    DescribeCase weighted{QStringLiteral("weighted"), {3, 1, 4, 1, 5, 9, 2, 6}, {2, 1, 3, 1, 1, 4, 2, 1}};
    DescribeCase small{QStringLiteral("five"), {1, 2, 3, 4, 5}, {}};
    DescribeCase even{QStringLiteral("four"), {1, 2, 3, 4}, {}};
    DescribeCase large{QStringLiteral("large"), {}, {}};
    for (int i = 0; i < 2001; ++i)
        large.values << 1e6 + normal(random);
    cases << odd << ties << weighted << small << even << large;
    return cases;
}

// Points on y = 3 + 0.5 x with noise, x and y positive, some with frequencies.
struct RegressionCase
{
    QString name;
    QList<double> x, y, f;
};

QList<RegressionCase> regressionCases()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> uniform(1.0, 40.0);
    std::normal_distribution<double> noise(0.0, 1.5);
    QList<RegressionCase> cases;
    RegressionCase plain{QStringLiteral("plain"), {}, {}, {}};
    for (int i = 0; i < 60; ++i) {
        const double x = uniform(random);
        plain.x << x;
        plain.y << 3.0 + 0.5 * x + 0.02 * x * x + noise(random) + 5.0;
        plain.f << 1;
    }
    RegressionCase weighted{QStringLiteral("weighted"), {}, {}, {}};
    for (int i = 0; i < 40; ++i) {
        const double x = uniform(random);
        weighted.x << x;
        weighted.y << 2.0 * std::exp(0.05 * x) * (1.0 + 0.05 * noise(random));
        weighted.f << 1 + i % 3;
    }
    RegressionCase far{QStringLiteral("far"), {}, {}, {}};
    for (int i = 0; i < 50; ++i) {
        const double x = 1000.0 + i * 2.0;
        far.x << x;
        far.y << 0.001 * (x - 1050.0) * (x - 1050.0) + 0.3 * x + noise(random) + 10.0;
        far.f << 1;
    }
    cases << plain << weighted << far;
    return cases;
}

// Columns of the same plain numbers, every cell normal and no texts kept (which the
// order does not read, and which fill a large column in a fraction of the time).
void fillPlain(const QList<double> &values, std::initializer_list<KwStatColumn3 *> columns)
{
    const int n = int(values.size());
    for (KwStatColumn3 *c : columns) {
        c->setKeepsTexts(false);
        c->reserveCells(n);
        for (int i = 0; i < n; ++i)
            c->appendNumericCell(i, values[i], values[i], 1.0, KwCellData::Normal);
    }
}

// The points of a sinusoid sweep, made by a generator of the test's own (splitmix64, and
// noise as the sum of twelve uniform numbers less 6) so that they are the same on every
// machine: run with KW_SINE_SWEEP_TABLE=<file> to write them as statsref.R's sinebest
// reads them, whose answer is sinesweep.txt.
class SweepRandom
{
public:
    explicit SweepRandom(quint64 seed) : m_state(seed) {}
    double uniform()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }
    double noise()
    {
        double total = 0.0;
        for (int i = 0; i < 12; ++i)
            total += uniform();
        return total - 6.0;
    }

private:
    quint64 m_state;
};

struct SweepWave
{
    QString name;
    QVector<QPointF> points;
};

// 200 sinusoids: 5 to 100 points, equally spaced or scattered over a span of 1 to 100 that
// starts anywhere up to x = 2000, 0.75 to 8 periods (at least four points to a period),
// every tenth at the level 1000, a quarter without noise and the rest with noise of 1% to
// 31% of the amplitude.
QList<SweepWave> sineSweep()
{
    SweepRandom random(20240131);
    QList<SweepWave> waves;
    for (int k = 0; k < 200; ++k) {
        const int n = 5 + int(random.uniform() * 96);
        const bool even = random.uniform() < 0.5;
        const double most = std::min(n / 4.0, 8.0);
        const double periods = 0.75 + random.uniform() * (most - 0.75);
        const double span = 1.0 + random.uniform() * 99.0;
        const double x0 = random.uniform() * 2000.0;
        const double b = 2 * kwPi * periods / span;
        const double a = 0.5 + random.uniform() * 19.5;
        const double c = (random.uniform() * 2 - 1) * kwPi;
        const double d = k % 10 == 0 ? 1000.0 : (random.uniform() - 0.5) * 200.0;
        const double sigma = random.uniform() < 0.25 ? 0.0 : a * (0.01 + random.uniform() * 0.3);
        std::vector<double> xs;
        for (int i = 0; i < n; ++i)
            xs.push_back(even ? x0 + span * i / (n - 1) : x0 + span * random.uniform());
        std::sort(xs.begin(), xs.end());
        SweepWave wave{QStringLiteral("s%1").arg(k), {}};
        for (double x : xs)
            wave.points << QPointF(x, a * std::sin(b * x + c) + d + sigma * random.noise());
        waves << wave;
    }
    return waves;
}

// Whether the fit's sum of squares is as low as the reference's, to the rounding of the
// sums: each residual a sin(b x + c) + d - y is only good to a few units in the last place
// of b x (about 40,000 radians at x = 1922) times a, and of d.
bool asLow(const QVector<QPointF> &points, const KwRegressionResult &fit, double reference)
{
    double ours = 0.0;
    double farthest = 0.0;
    for (const QPointF &p : points) {
        const double r = fit.a() * std::sin(fit.b() * p.x() + fit.c()) + fit.d() - p.y();
        ours += r * r;
        farthest = std::max(farthest, std::fabs(p.x()));
    }
    const double rounding = 8 * std::numeric_limits<double>::epsilon()
            * (std::fabs(fit.a()) * (1 + std::fabs(fit.b()) * farthest) + std::fabs(fit.d()));
    return ours <= reference * (1.0 + 1e-9) + points.size() * rounding * rounding;
}

// Whether the fit is the reference's (a, b, c, d) to 1e-9, the phase modulo 2 pi.
QString differsFrom(const KwRegressionResult &fit, const double *reference)
{
    const double phase = std::remainder(fit.c() - reference[2], 2 * kwPi);
    if (close(fit.a(), reference[0], 1e-9) && close(fit.b(), reference[1], 1e-9)
        && std::fabs(phase) <= 1e-9 * (1 + std::fabs(reference[2])) && close(fit.d(), reference[3], 1e-9))
        return QString();
    return QStringLiteral("%1 %2 %3 %4 against %5 %6 %7 %8")
            .arg(fit.a(), 0, 'g', 12).arg(fit.b(), 0, 'g', 12).arg(fit.c(), 0, 'g', 12).arg(fit.d(), 0, 'g', 12)
            .arg(reference[0], 0, 'g', 12).arg(reference[1], 0, 'g', 12).arg(reference[2], 0, 'g', 12)
            .arg(reference[3], 0, 'g', 12);
}

QList<double> sampled(const std::function<double(double)> &f, const QList<double> &xs)
{
    QList<double> ys;
    for (double x : xs)
        ys << f(x);
    return ys;
}

QList<double> steps(double from, double step, int count)
{
    QList<double> xs;
    for (int i = 0; i < count; ++i)
        xs << from + i * step;
    return xs;
}

} // namespace

class TstStatNumerics : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        setMethods(0, 0);
    }

    // ---------------------------------------------------------------- column statistics

    void fiveValues_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("q3");
        QTest::newRow("exclude median") << 0 << 1.5 << 4.5;
        QTest::newRow("include median") << 1 << 2.0 << 4.0;
        QTest::newRow("percentiles") << 2 << 2.0 << 4.0;
    }
    void fiveValues()
    {
        QFETCH(int, method);
        setMethods(method, 0);
        KwStatColumn3 c;
        fill(c, {5, 1, 4, 2, 3});
        KwCellTable table;
        c.computeStatistics(table);
        QCOMPARE(c.n(), 5);
        QCOMPARE(c.computedMean(), 3.0);
        QVERIFY(close(c.computedPopulationSD(), std::sqrt(2.0), 1e-15));
        QVERIFY(close(c.sampleSD(), std::sqrt(2.5), 1e-15));
        QCOMPARE(c.median(), 3.0);
        QFETCH(double, q1);
        QCOMPARE(c.q1(), q1);
        QFETCH(double, q3);
        QCOMPARE(c.q3(), q3);
        QCOMPARE(c.min(), 1.0);
        QCOMPARE(c.max(), 5.0);
        QCOMPARE(c.modeCount(), 0);
        QCOMPARE(int(table.size()), 5);
    }

    void orderAndModes()
    {
        KwCellTable table;
        KwStatColumn3 c;
        for (int method : {0, 1}) {
            setMethods(method, 0);
            fill(c, {1, 2, 3, 4});
            c.computeStatistics(table);
            QCOMPARE(c.median(), 2.5);
            QCOMPARE(c.q1(), 1.5);
            QCOMPARE(c.q3(), 3.5);
        }
        fill(c, {2, 2, 3, 3});
        c.computeStatistics(table);
        QCOMPARE(c.modeCount(), 2);
        QCOMPARE(c.mode1(), 2.0);
        QCOMPARE(c.mode2(), 3.0);
        fill(c, {2, 2, 3, 3, 4, 4});
        c.computeStatistics(table);
        QCOMPARE(c.modeCount(), 0);
        fill(c, {1, 2, 3});
        c.computeStatistics(table);
        QCOMPARE(c.modeCount(), 0);
        fill(c, {7, 7, 1});
        c.computeStatistics(table);
        QCOMPARE(c.modeCount(), 1);
        QCOMPARE(c.mode1(), 7.0);

        fill(c, {3, 10, 7});
        c.setCellState(0, KwCellData::Masked);
        c.computeStatistics(table);
        QCOMPARE(c.min(), 7.0);
        QCOMPARE(c.max(), 10.0);
        QCOMPARE(c.median(), 8.5);

        // A label counts nowhere and loses its frequency.
        fill(c, {4, 6});
        c.setCellText(2, QStringLiteral("abc"));
        c.computeSums();
        QCOMPARE(c.n(), 2);
        QCOMPARE(c.cellAt(2).m_frequency, 0.0);
        QCOMPARE(c.valueCount(), 2);
        QCOMPARE(c.valueAt(-1), emptyValue);
        QCOMPARE(c.valueAt(3), emptyValue);

        // The geometric mean does not underflow to 0 with many small values, and is not
        // a number with a negative one.
        QList<double> small;
        for (int i = 0; i < 400; ++i)
            small << 1e-3;
        fill(c, small);
        c.computeSums();
        QVERIFY(close(c.geometricMean(), 1e-3, 1e-12));
        fill(c, {4, -1, 2});
        c.computeSums();
        QVERIFY(std::isnan(c.geometricMean()));
        // One value: the sample deviation is 0 / 0.
        fill(c, {4});
        c.computeStatistics(table);
        QVERIFY(std::isnan(c.sampleSD()));
        QCOMPARE(c.median(), 4.0);
    }

    // Ties, masked cells and cells without text sort as the one-by-one insertion does.
    void sortedOrderMatchesInsertion()
    {
        std::mt19937 random(3);
        for (int round = 0; round < 50; ++round) {
            KwStatColumn3 c;
            // Few values with many ties, then many values over a range (some rounds with
            // one far outlier crowding the rest together).
            const bool spread = round >= 25;
            const int n = spread ? 300 + round : 40 + round;
            for (int i = 0; i < n; ++i)
                c.setCellNumber(i, spread ? double(random() % 2000) / 4.0 - 100.0 : double(random() % 9));
            if (spread && round % 5 == 4)
                c.setCellNumber(int(random() % n), 1e9);
            c.setCellState(int(random() % n), KwCellData::Masked);
            c.computeSums();
            c.buildSortedList();
            // Insertion by the rule itself: before the first entry not below the cell.
            QList<int> expected;
            QList<int> masked;
            for (int i = 0; i < n; ++i) {
                if (c.cellAtIndex(i).isMasked()) {
                    masked << i;
                    continue;
                }
                int at = 0;
                while (at < expected.size() && c.cellAtIndex(i).m_value > c.cellAtIndex(expected[at]).m_value)
                    ++at;
                expected.insert(at, i);
            }
            expected += masked;
            QCOMPARE(c.sortedCount(), n);
            for (int k = 0; k < n; ++k)
                QCOMPARE(c.sortedRow(k), expected[k]);
        }
        // A cell without text stops the scan of every later cell.
        KwStatColumn3 c;
        c.setCellNumber(0, 5);
        c.setCellFrequency(1, 1);
        c.cellForRow(1, true).m_value = 1;
        c.setCellNumber(2, 3);
        c.computeSums();
        c.buildSortedList();
        QCOMPARE(c.sortedRow(0), 2);
        QCOMPARE(c.sortedRow(1), 0);
        QCOMPARE(c.sortedRow(2), 1);
    }

    // Columns of plain numbers (no mask, every frequency 1) take the sums and the sort
    // together in computeStatistics: the same order as the insertion rule, and the same
    // bits as the sums and the sort taken one after the other, through every way the
    // sort can go (spread, crowded, one value, not finite, few cells, and a large column's
    // spread in two levels, crowded or not).
    void plainColumnsSortAsInsertion_data()
    {
        QTest::addColumn<QList<double>>("values");
        std::mt19937 random(5);
        const auto drawn = [&](int n, int range, double scale) {
            QList<double> values;
            for (int i = 0; i < n; ++i)
                values << double(int(random() % unsigned(range))) * scale - 100.0;
            return values;
        };
        QTest::newRow("ties") << drawn(80, 9, 1.0);
        QTest::newRow("spread") << drawn(400, 2000, 0.25);
        QList<double> crowded = drawn(300, 2000, 0.25);
        crowded[123] = 1e9;
        QTest::newRow("outlier crowds the rest") << crowded;
        QList<double> zeros;
        for (int i = 0; i < 70; ++i)
            zeros << (i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : double(i % 5) - 2.0);
        QTest::newRow("negative and positive zero") << zeros;
        QList<double> same;
        for (int i = 0; i < 50; ++i)
            same << 2.5;
        QTest::newRow("one value throughout") << same;
        QList<double> withNan = drawn(60, 500, 0.5);
        withNan[17] = std::nan("");
        QTest::newRow("not a number") << withNan;
        QList<double> withInfinity = drawn(60, 500, 0.5);
        withInfinity[30] = std::numeric_limits<double>::infinity();
        QTest::newRow("infinity") << withInfinity;
        QTest::newRow("few cells") << drawn(20, 7, 1.0);
        QList<double> large = drawn(300000, 120000, 0.25);
        for (int i = 0; i < large.size(); i += 12001)
            large[i] = i % 2 ? -0.0 : 0.0;
        QTest::newRow("large, ties and both zeros") << large;
        QList<double> largeCrowded = drawn(270000, 120000, 0.25);
        for (int i = 0; i < largeCrowded.size(); i += 7)
            largeCrowded[i] = 12.5;
        QTest::newRow("large, one value crowded") << largeCrowded;
    }
    void plainColumnsSortAsInsertion()
    {
        QFETCH(QList<double>, values);
        const int n = values.size();
        KwStatColumn3 together;
        KwStatColumn3 apart;
        fill(together, values);
        fill(apart, values);
        KwCellTable table;
        together.computeStatistics(table);
        apart.computeSums();
        apart.buildSortedList();
        // Insertion by the rule itself: before the first entry the cell does not pass.
        // For a large column of finite plain values that is the stable order of the
        // values taken from the last cell to the first.
        QList<int> expected;
        if (n > 5000) {
            std::vector<int> order(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                order[size_t(i)] = n - 1 - i;
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return values[a] < values[b]; });
            expected = QList<int>(order.begin(), order.end());
        }
        for (int i = 0; n <= 5000 && i < n; ++i) {
            const KwCellDataMem &cell = together.cellAtIndex(i);
            int at = 0;
            while (at < expected.size()) {
                const KwCellDataMem &e = together.cellAtIndex(expected[at]);
                if (!(cell.m_value > e.m_value || cell.m_upper > e.m_upper))
                    break;
                ++at;
            }
            expected.insert(at, i);
        }
        const auto bits = [](double v) {
            quint64 b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        QCOMPARE(together.sortedCount(), n);
        QList<int> togetherRows, apartRows;
        QList<quint64> togetherBits, apartBits, expectedBits;
        for (int k = 0; k < n; ++k) {
            togetherRows << together.sortedRow(k);
            apartRows << apart.sortedRow(k);
            togetherBits << bits(together.valueAt(k));
            apartBits << bits(apart.valueAt(k));
            expectedBits << bits(values[expected[k]]);
        }
        QCOMPARE(togetherRows, expected);
        QCOMPARE(apartRows, expected);
        QCOMPARE(togetherBits, expectedBits);
        QCOMPARE(apartBits, expectedBits);
        const double sums[][2] = {
            {together.sum(), apart.sum()},
            {together.sumSquares(), apart.sumSquares()},
            {together.computedMean(), apart.computedMean()},
            {together.variance(), apart.variance()},
            {together.sampleSD(), apart.sampleSD()},
            {together.meanAbsDeviation(), apart.meanAbsDeviation()},
            {together.geometricMean(), apart.geometricMean()},
            {together.geometricProduct(), apart.geometricProduct()},
        };
        for (const auto &pair : sums)
            QCOMPARE(bits(pair[0]), bits(pair[1]));
        QCOMPARE(together.n(), n);
        QCOMPARE(apart.n(), n);
        QCOMPARE(together.span(), apart.span());
    }

    // Large columns around the size from which the spread sort takes two levels, with
    // and without masked cells (which go through the sorted list apart): the sorted
    // order is the stable order of the unmasked values taken from the last cell to the
    // first, -0 and 0 as equals, then the masked cells in list order; a crowded spread
    // hands the column to the radix sort, which gives the same.
    void largeColumnsSortAsInsertion_data()
    {
        QTest::addColumn<QList<double>>("drawn");
        QTest::addColumn<int>("maskEvery");
        // Not 0: after a first sort two cells are edited to this value and its negative,
        // past the range the column's values were known to lie in, and sorted again.
        QTest::addColumn<double>("editedTo");
        constexpr int twoLevels = 1 << 15;
        std::mt19937 random(17);
        // Negative and positive values with ties, and both zeros now and then (not enough
        // of them to crowd their bucket).
        const auto drawn = [&](int n) {
            QList<double> values;
            for (int i = 0; i < n; ++i)
                values << (i % 8191 == 0 ? (i % 2 ? -0.0 : 0.0) : double(int(random() % 200000u)) * 0.125 - 12500.0);
            return values;
        };
        QTest::newRow("one level, the size below") << drawn(twoLevels - 1) << 0 << 0.0;
        QTest::newRow("two levels, the first size") << drawn(twoLevels) << 0 << 0.0;
        QTest::newRow("two levels, edited past its range") << drawn(twoLevels) << 0 << 30000.0;
        QTest::newRow("two levels, edited far past its range, crowded") << drawn(twoLevels) << 0 << 1e7;
        QTest::newRow("two levels, masked cells") << drawn(twoLevels + 5000) << 97 << 0.0;
        QList<double> crowded = drawn(twoLevels + 5000);
        for (int i = 0; i < crowded.size(); i += 5)
            crowded[i] = -3.5;
        QTest::newRow("two levels, masked cells, crowded") << crowded << 89 << 0.0;
    }
    void largeColumnsSortAsInsertion()
    {
        QFETCH(QList<double>, drawn);
        QFETCH(int, maskEvery);
        QFETCH(double, editedTo);
        std::vector<double> values(drawn.begin(), drawn.end());
        const int n = int(values.size());
        KwStatColumn3 together;
        KwStatColumn3 apart;
        for (KwStatColumn3 *c : {&together, &apart}) {
            // Without texts, which the order does not read, the columns fill in a fraction
            // of the time.
            c->setKeepsTexts(false);
            c->reserveCells(n);
            for (int i = 0; i < n; ++i) {
                const bool masked = maskEvery > 0 && i % maskEvery == 0;
                c->appendNumericCell(i, values[size_t(i)], values[size_t(i)], 1.0,
                                     masked ? KwCellData::Masked : KwCellData::Normal);
            }
        }
        KwCellTable table;
        if (editedTo != 0.0) {
            together.computeStatistics(table);
            values[3] = editedTo;
            values[5] = -editedTo;
            for (KwStatColumn3 *c : {&together, &apart}) {
                c->setCellNumber(3, editedTo);
                c->setCellNumber(5, -editedTo);
            }
        }
        together.computeStatistics(table);
        apart.computeSums();
        apart.buildSortedList();
        std::vector<int> order;
        std::vector<int> masked;
        for (int i = n - 1; i >= 0; --i) {
            if (maskEvery > 0 && i % maskEvery == 0)
                masked.insert(masked.begin(), i);
            else
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
        const int unmasked = int(order.size());
        order.insert(order.end(), masked.begin(), masked.end());
        const QList<int> expected(order.begin(), order.end());
        const auto bits = [](double v) {
            quint64 b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        for (KwStatColumn3 *c : {&together, &apart}) {
            QCOMPARE(c->sortedCount(), n);
            QList<int> rows;
            QList<quint64> sortedBits, expectedBits;
            for (int k = 0; k < n; ++k)
                rows << c->sortedRow(k);
            for (int k = 0; k < unmasked; ++k) {
                sortedBits << bits(c->valueAt(k));
                expectedBits << bits(values[size_t(expected[k])]);
            }
            QCOMPARE(rows, expected);
            QCOMPARE(sortedBits, expectedBits);
        }
        QCOMPARE(bits(together.min()), bits(values[size_t(expected[0])]));
    }

    // The mode of a large column computed without a table, which its sort tallies as it
    // sorts, against the mode the frequency table gives and a count by hand: mostly
    // distinct values with some repeated, at the ends of the range too; a crowded spread
    // hands the column to the other sort and the tally to its own pass. (A column past
    // the size of the two-level spread takes about half a second a row.)
    void largeColumnsTallyTheModeAsTheTable_data()
    {
        QTest::addColumn<QList<double>>("values");
        constexpr int n = (1 << 18) + 3000;
        std::mt19937 random(23);
        // Distinct quarters, in random order.
        QList<double> distinct;
        for (int i = 0; i < n; ++i)
            distinct << double(i) * 0.25 - 20000.0;
        std::shuffle(distinct.begin(), distinct.end(), random);
        const double lowest = -20000.0;
        const double highest = double(n - 1) * 0.25 - 20000.0;
        // copies of each value at random places (the places of earlier copies may be hit).
        const auto planted = [&](const QList<double> &repeated, int copies) {
            QList<double> values = distinct;
            for (double v : repeated) {
                for (int c = 0; c < copies; ++c)
                    values[int(random() % unsigned(n))] = v;
            }
            return values;
        };
        QTest::newRow("one value most often") << planted({1234.5}, 6);
        QTest::newRow("the lowest and the highest most often") << planted({lowest, highest}, 5);
        QTest::newRow("three most often") << planted({-7.25, 0.5, 9000.75}, 5);
        QList<double> zeros = planted({}, 0);
        for (int c = 0; c < 8; ++c)
            zeros[int(random() % unsigned(n))] = c % 2 ? -0.0 : 0.0;
        QTest::newRow("both zeros as one value") << zeros;
        QTest::newRow("crowded") << planted({42.0}, 200);
    }
    void largeColumnsTallyTheModeAsTheTable()
    {
        QFETCH(QList<double>, values);
        const int n = int(values.size());
        KwStatColumn3 alone;
        KwStatColumn3 withTable;
        fillPlain(values, {&alone, &withTable});
        alone.computeStatistics();
        KwCellTable table;
        withTable.computeStatistics(table);
        std::map<double, int> counts;
        for (double v : values)
            ++counts[v];
        int highest = 0;
        QList<double> atHighest;
        for (const auto &count : counts) {
            if (count.second > highest) {
                highest = count.second;
                atHighest = {count.first};
            } else if (count.second == highest) {
                atHighest << count.first;
            }
        }
        const bool hasMode = highest > 1 && atHighest.size() <= 2;
        QCOMPARE(withTable.modeCount(), hasMode ? int(atHighest.size()) : 0);
        if (hasMode) {
            QCOMPARE(withTable.mode1(), atHighest.first());
            QCOMPARE(withTable.mode2(), atHighest.last());
        }
        const auto bits = [](double v) {
            quint64 b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        QCOMPARE(alone.modeCount(), withTable.modeCount());
        QCOMPARE(bits(alone.mode1()), bits(withTable.mode1()));
        QCOMPARE(bits(alone.mode2()), bits(withTable.mode2()));
    }

    // The statistics of a large column without a table sort its values alone and make
    // the cells' sorted order when it is first asked for: the values, the rows of the
    // sorted order and every statistic against the plain order (value, then the later
    // cell first; -0 and 0 as equals) and against the same column with a table, which
    // sorts the cells themselves. Around the size from which the values go alone, and
    // crowded, which hands the column to the sort of the cells. (About a second a row:
    // the columns reach the size of the two-level spread.)
    void largeColumnsSortValuesAloneAsThePlainOrder_data()
    {
        QTest::addColumn<QList<double>>("values");
        // Not 0: after a first computation one cell is edited to this value, past the range
        // the column's values were known to lie in, and the statistics computed again.
        QTest::addColumn<double>("editedTo");
        constexpr int twoLevels = 1 << 18;
        std::mt19937 random(31);
        // Negative and positive values with ties, and both zeros now and then.
        const auto drawn = [&](int n, double scale) {
            QList<double> values;
            for (int i = 0; i < n; ++i)
                values << (i % 4099 == 0 ? (i % 2 ? -0.0 : 0.0)
                                         : (double(int(random() % 300000u)) - 150000.0) * scale);
            return values;
        };
        QTest::newRow("the size below, ties and both zeros") << drawn(twoLevels - 1, 0.25) << 0.0;
        QTest::newRow("the first size, ties and both zeros") << drawn(twoLevels, 0.25) << 0.0;
        QTest::newRow("edited past its range") << drawn(twoLevels + 77, 0.25) << 1e6;
        QList<double> magnitudes = drawn(twoLevels + 5, 1.0);
        for (int i = 0; i < magnitudes.size(); i += 9)
            magnitudes[i] = (i % 2 ? -1.0 : 1.0) * std::ldexp(1.0, int(i % 2000) - 1000);
        QTest::newRow("huge and tiny magnitudes, crowded") << magnitudes << 0.0;
    }
    void largeColumnsSortValuesAloneAsThePlainOrder()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, editedTo);
        const int n = int(values.size());
        KwStatColumn3 alone;
        KwStatColumn3 withTable;
        fillPlain(values, {&alone, &withTable});
        if (editedTo != 0.0) {
            alone.computeStatistics();
            values[11] = editedTo;
            for (KwStatColumn3 *c : {&alone, &withTable})
                c->setCellNumber(11, editedTo);
        }
        alone.computeStatistics();
        KwCellTable table;
        withTable.computeStatistics(table);
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return values[a] < values[b] || (!(values[b] < values[a]) && a > b);
        });
        const auto bits = [](double v) {
            quint64 b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        QList<quint64> expectedBits, valueBits;
        for (int k = 0; k < n; ++k) {
            expectedBits << bits(values[order[size_t(k)]]);
            valueBits << bits(alone.valueAt(k));
        }
        // The values before the rows are asked for, then the rows, then the values again.
        QCOMPARE(valueBits, expectedBits);
        QCOMPARE(alone.sortedCount(), n);
        QList<int> rows, tableRows;
        const QList<int> expectedRows(order.begin(), order.end());
        for (int k = 0; k < n; ++k) {
            rows << alone.sortedRow(k);
            tableRows << withTable.sortedRow(k);
        }
        QCOMPARE(rows, expectedRows);
        QCOMPARE(tableRows, expectedRows);
        QCOMPARE(bits(alone.sortedCellAt(n - 1).m_value), expectedBits.last());
        valueBits.clear();
        for (int k = 0; k < n; ++k)
            valueBits << bits(alone.valueAt(k));
        QCOMPARE(valueBits, expectedBits);
        QList<quint64> aloneFigures, tableFigures;
        for (const KwStatColumn3 *c : {&alone, &withTable}) {
            QList<quint64> &figures = c == &alone ? aloneFigures : tableFigures;
            for (double v : {c->min(), c->max(), c->median(), c->q1(), c->q3(), c->lowerThirdMedian(),
                             c->upperThirdMedian(), c->computedMean(), c->sampleSD(), c->variance(),
                             c->meanAbsDeviation(), c->geometricMean(), c->mode1(), c->mode2()})
                figures << bits(v);
            for (double p : c->percentile())
                figures << bits(p);
            figures << quint64(c->modeCount()) << quint64(c->n());
        }
        QCOMPARE(aloneFigures, tableFigures);
        QCOMPARE(bits(alone.min()), expectedBits.first());
        QCOMPARE(bits(alone.max()), expectedBits.last());
    }

    // The frequency table and the mode against a count by hand, over columns with many
    // ties and frequencies other than 1, large enough for the spread sort, with one table
    // reused from column to column (it grows and shrinks) as a graph keeps it.
    void frequencyTableAndModeMatchCounts()
    {
        std::mt19937 random(11);
        KwCellTable table;
        for (int round = 0; round < 40; ++round) {
            const int n = round % 2 ? 60 + 37 * round : 5 + round;
            const int distinct = 1 + round % 7 * (round % 3 ? 1 : 40);
            QList<double> values, frequencies;
            for (int i = 0; i < n; ++i) {
                values << double(int(random() % distinct)) / 2.0 - 3.0;
                frequencies << (round % 4 == 3 ? double(random() % 4) : 1.0);
            }
            KwStatColumn3 c;
            fill(c, values, frequencies);
            c.computeStatistics(table);
            // A value whose cells all have frequency 0 keeps a group of frequency 0.
            std::map<double, double> counts;
            for (int i = 0; i < n; ++i)
                counts[values[i]] += frequencies[i];
            QCOMPARE(table.size(), counts.size());
            int highest = 0;
            QList<double> atHighest;
            size_t g = 0;
            for (const auto &count : counts) {
                QCOMPARE(table[g].m_value, count.first);
                QCOMPARE(table[g].m_frequency, count.second);
                ++g;
                if (int(count.second) > highest) {
                    highest = int(count.second);
                    atHighest = {count.first};
                } else if (int(count.second) == highest) {
                    atHighest << count.first;
                }
            }
            const bool hasMode = highest > 1 && atHighest.size() <= 2;
            QCOMPARE(c.modeCount(), hasMode ? int(atHighest.size()) : 0);
            if (hasMode) {
                QCOMPARE(c.mode1(), atHighest.first());
                QCOMPARE(c.mode2(), atHighest.last());
            }
        }
    }

    void classes()
    {
        QCOMPARE(niceClassWidth(0, 100, 10), 10.0);
        QCOMPARE(niceClassWidth(0, 0.03, 10), 0.005);
        QCOMPARE(niceClassWidth(5, 5, 10), 1.0);
        QCOMPARE(niceClassWidth(0, 1e120, 1), 9e99);

        KwStatColumn3 c;
        QList<double> values;
        for (int i = 0; i <= 100; i += 5)
            values << i;
        fill(c, values);
        KwCellTable table;
        c.histogramClasses(11, table);
        QCOMPARE(int(table.size()), 11);
        QCOMPARE(table.front().m_value, -5.0);
        QCOMPARE(table.front().m_raw, QStringLiteral("-5-5"));
        QCOMPARE(table.back().m_value, 95.0);
        double total = 0;
        for (const KwCellDataMem &cell : table)
            total += cell.m_frequency;
        QCOMPARE(total, 21.0);
        QCOMPARE(table[1].m_frequency, 2.0);

        c.setCellState(3, KwCellData::Highlighted);
        c.groupIntoClasses(20, table, true, 0);
        QCOMPARE(table.front().m_value, -10.0);
        QCOMPARE(table[1].m_value, 10.0);
        QCOMPARE(table[1].stateKind(), int(KwCellData::Highlighted));
        QCOMPARE(table[0].stateKind(), int(KwCellData::Normal));
        c.groupIntoClasses(0, table, true, 0);
        QVERIFY(table.empty());

        KwCellTable given(3);
        given[0].m_value = 0;
        given[0].m_upper = 50;
        given[1].m_value = 50;
        given[1].m_upper = 60;
        c.groupByClasses(given, table);
        QCOMPARE(int(table.size()), 4);
        QCOMPARE(table[0].m_frequency, 10.0);
        QCOMPARE(table[1].m_frequency, 2.0);
        QCOMPARE(table[2].m_frequency, 9.0);
        QCOMPARE(table[3].m_frequency, 1.0);

        fill(c, {2, 1, 2});
        c.cumulativeFrequencyTable(0, table);
        QCOMPARE(int(table.size()), 2);
        QCOMPARE(table[1].m_frequency, 3.0);
    }

    void groupedData()
    {
        KwStatData3 data;
        KwStatColumn3 &classes = data.editColumn(0);
        KwStatColumn3 &frequencies = data.editColumn(1);
        const QStringList bounds{"0-10", "10-20", "20-30"};
        const QList<int> counts{3, 0, 4};
        for (int i = 0; i < 3; ++i) {
            classes.setCellText(i, bounds[i]);
            frequencies.setCellText(i, bounds[i]);
            frequencies.setFrequencyText(i, QString::number(counts[i]));
        }
        data.refreshColumnTypes();
        QVERIFY(frequencies.isGroupedFrequency());
        KwCellTable table;
        frequencies.computeStatistics(table);
        QCOMPARE(frequencies.n(), 7);
        QVERIFY(close(frequencies.computedMean(), (3 * 5 + 4 * 25) / 7.0, 1e-14));
        QCOMPARE(frequencies.min(), 0.0);
        QCOMPARE(frequencies.max(), 30.0);
        QVERIFY(!frequencies.gaps() && !frequencies.unequalWidths() && !frequencies.allZero());
        // The spread puts 3 values in 0-10 and 4 in 20-30: the median is the 4th of 7.
        QVERIFY(close(frequencies.median(), 20.0 + 10.0 * 0.5 / 4.0, 1e-14));
        QVERIFY(frequencies.q1() < 10.0);
        QVERIFY(frequencies.q3() > 20.0);
    }

    // Percentiles by both methods, fivenum's hinges, mean and deviations and the
    // geometric mean, against R on the same columns.
    void columnStatisticsAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        const QList<DescribeCase> cases = describeCases();
        QString table;
        for (const DescribeCase &c : cases) {
            for (int i = 0; i < c.values.size(); ++i)
                table += c.name + QLatin1Char(' ') + number(c.values[i]) + QLatin1Char(' ')
                        + number(c.frequencies.value(i, 1)) + QLatin1Char('\n');
        }
        QString why;
        const auto r = runR(QStringLiteral("describe"), table, &why);
        QVERIFY2(r.size() == cases.size(), qPrintable(why));
        for (const DescribeCase &c : cases) {
            const QVector<double> &ref = r[c.name];
            QCOMPARE(ref.size(), 101 + 101 + 5 + 4);
            KwStatColumn3 column;
            fill(column, c.values, c.frequencies);
            KwCellTable work;
            setMethods(1, 0);
            column.computeStatistics(work);
            for (int i = 0; i <= 100; ++i)
                QVERIFY2(close(column.percentile()[i], ref[i]), qPrintable(QStringLiteral("%1 type 7 P%2: %3 vs %4").arg(c.name).arg(i).arg(column.percentile()[i], 0, 'g', 17).arg(ref[i], 0, 'g', 17)));
            const double hinges[5] = {column.min(), column.q1(), column.median(), column.q3(), column.max()};
            for (int i = 0; i < 5; ++i)
                QVERIFY2(close(hinges[i], ref[202 + i]), qPrintable(QStringLiteral("%1 fivenum %2").arg(c.name).arg(i)));
            QVERIFY(close(column.computedMean(), ref[207]));
            QVERIFY(close(column.sampleSD(), ref[208]));
            QVERIFY(close(column.computedPopulationSD(), ref[209]));
            QVERIFY(close(column.geometricMean(), ref[210]));
            setMethods(1, 1);
            column.markChanged();
            column.computeStatistics(work);
            for (int i = 0; i <= 100; ++i)
                QVERIFY2(close(column.percentile()[i], ref[101 + i]), qPrintable(QStringLiteral("%1 type 2 P%2").arg(c.name).arg(i)));
        }
    }

    // ---------------------------------------------------------------- regressions

    void regressionEdgeCases()
    {
        KwStatData3 data;
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        fill(data.editColumn(0), {1, 2, 3});
        fill(data.editColumn(1), {2, 4, 6});
        KwRegressionResult r = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        QCOMPARE(r.status(), 0);
        QCOMPARE(r.n(), 3);
        QVERIFY(close(r.a(), 0.0, 1e-14) && close(r.b(), 2.0, 1e-14) && close(r.c(), 1.0, 1e-14));
        QVERIFY(close(r.d(), 4.0 / 3.0, 1e-14));
        QVERIFY(close(r.e(), 28.0, 1e-14));
        r = pair.calculate(0, 1, KwStatTwoColumnData::MedianLine);
        QVERIFY(close(r.a(), 0.0, 1e-14) && close(r.b(), 2.0, 1e-14));

        fill(data.editColumn(1), {2, 4, 8});
        r = pair.calculate(0, 1, KwStatTwoColumnData::Exponential);
        QVERIFY(close(r.a(), 1.0, 1e-12) && close(r.b(), std::log(2.0), 1e-12) && close(r.c(), 1.0, 1e-12));
        QCOMPARE(r.kind(), 3);
        fill(data.editColumn(0), {1, 2, 4});
        fill(data.editColumn(1), {3, 6, 12});
        r = pair.calculate(0, 1, KwStatTwoColumnData::Power);
        QVERIFY(close(r.a(), 3.0, 1e-12) && close(r.b(), 1.0, 1e-12));
        fill(data.editColumn(0), {-1, 0, 1, 2});
        fill(data.editColumn(1), {1, 0, 1, 4});
        r = pair.calculate(0, 1, KwStatTwoColumnData::Quadratic);
        QVERIFY(close(r.a(), 0.0, 1e-12) && close(r.b(), 0.0, 1e-12) && close(r.c(), 1.0, 1e-12));
        // Rows at or below 0 take no part in the logarithmic fit; a zero x stops the
        // reciprocal one, which leaves the coefficients as they were.
        r = pair.calculate(0, 1, KwStatTwoColumnData::Logarithmic);
        QCOMPARE(r.status(), 0);
        QVERIFY(close(r.a(), 1.0, 1e-12) && close(r.b(), 3.0 / std::log(2.0), 1e-12));
        r = pair.calculate(0, 1, KwStatTwoColumnData::Reciprocal);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::ZeroX));
        QVERIFY(close(r.a(), 1.0, 1e-12));
        fill(data.editColumn(0), {1, 2, 4});
        fill(data.editColumn(1), {5, 3, 2});
        r = pair.calculate(0, 1, KwStatTwoColumnData::Reciprocal);
        QCOMPARE(r.status(), 0);
        QVERIFY(close(r.a() + r.b(), 5.0, 1e-12) && close(r.a() + r.b() / 4, 2.0, 1e-12));

        // Unpaired rows, frequencies, and too few points.
        fill(data.editColumn(0), {1, 2, 3, 4, 5});
        fill(data.editColumn(1), {2, 4, 6});
        data.editColumn(1).setCellState(1, KwCellData::Masked);
        data.editColumn(0).setCellFrequency(2, 2);
        data.editColumn(1).setCellFrequency(2, 3);
        r = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        QVERIFY(r.isIncomplete());
        QCOMPARE(r.n(), 4);
        fill(data.editColumn(1), {2});
        r = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::OnePoint));
        r = pair.calculate(0, 1, KwStatTwoColumnData::Quadratic);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::TooFewPoints));
        r = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::TooFewPoints));
        data.editColumn(1).clear();
        r = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::NoPoints));
        r = pair.calculate(-1, 1, KwStatTwoColumnData::Power);
        QCOMPARE(r.kind(), 2);
        QCOMPARE(r.status(), int(KwStatTwoColumnData::NoPoints));

        // The row-number column as x: rows run to the y column's end.
        fill(data.editColumn(1), {3, 5, 7});
        r = pair.calculate(KwStatData3::rowNumberColumn, 1, KwStatTwoColumnData::Linear);
        QCOMPARE(r.n(), 3);
        QVERIFY(close(r.b(), 2.0, 1e-14) && close(r.a(), 1.0, 1e-14));
        QVERIFY(!r.isIncomplete());

        QCOMPARE(pair.predict(emptyValue, 0).m_frequency, 0.0);
        QCOMPARE(pair.predict(10, 0).m_value, 21.0);
        QCOMPARE(pair.predict(10, 0).m_raw, QStringLiteral("21"));
        pair.calculate(0, 1, KwStatTwoColumnData::Reciprocal);
        QCOMPARE(pair.predict(0, KwStatTwoColumnData::Reciprocal).m_value, emptyValue);
        QCOMPARE(pair.predict(0, KwStatTwoColumnData::Reciprocal).m_frequency, 0.0);
    }

    void unmadeFitKeepsTheCoefficients_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<int>("kind");
        QTest::newRow("power without a positive x") << QList<double>{-4, -3, -2, -1} << QList<double>{2, 3, 5, 6}
                                                    << int(KwStatTwoColumnData::Power);
        QTest::newRow("exponential without a positive y") << QList<double>{1, 2, 3, 4} << QList<double>{-3, -2, -1, 0}
                                                          << int(KwStatTwoColumnData::Exponential);
    }

    // A transformed fit with no rows left makes no fit: the factor of the calculation
    // before stays as it was, however often the fit is asked for again (the results table
    // asks at every change), and is not raised to e at each asking.
    void unmadeFitKeepsTheCoefficients()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(int, kind);
        KwStatData3 data;
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult linear = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        for (int again = 0; again < 3; ++again) {
            const KwRegressionResult r = pair.calculate(0, 1, kind);
            QCOMPARE(r.status(), int(KwStatTwoColumnData::NoPoints));
            QCOMPARE(r.a(), linear.a());
            QCOMPARE(r.b(), linear.b());
            QCOMPARE(pair.resultValues().mid(2, 4), QStringList(QVector<QString>(4, QStringLiteral("Not Available")).toList()));
        }
    }

    // Predictions and residuals written into an empty column (each row once) are the
    // cells the row-by-row writing into a used column gives, to the bit and the text.
    void columnFillsOfAnEmptyColumn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("xColumn");
        QTest::addColumn<bool>("residuals");
        // The rise of y per row beside its wave.
        QTest::addColumn<double>("trend");
        QTest::newRow("linear residuals") << int(KwStatTwoColumnData::Linear) << 0 << true << 1.1;
        QTest::newRow("quadratic predictions") << int(KwStatTwoColumnData::Quadratic) << 0 << false << 1.1;
        QTest::newRow("power residuals") << int(KwStatTwoColumnData::Power) << 0 << true << 1.1;
        QTest::newRow("logarithmic residuals") << int(KwStatTwoColumnData::Logarithmic) << 0 << true << 1.1;
        QTest::newRow("reciprocal residuals") << int(KwStatTwoColumnData::Reciprocal) << 0 << true << 1.1;
        QTest::newRow("sinusoidal predictions") << int(KwStatTwoColumnData::Sinusoidal) << 0 << false << 1.1;
        QTest::newRow("sinusoidal predictions of a wave") << int(KwStatTwoColumnData::Sinusoidal) << 0 << false << 0.0;
        QTest::newRow("row numbers against y") << int(KwStatTwoColumnData::Exponential)
                                               << int(KwStatData3::rowNumberColumn) << true << 1.1;
        QTest::newRow("no such model") << 42 << 0 << true << 1.1;
    }

    void columnFillsOfAnEmptyColumn()
    {
        QFETCH(int, kind);
        QFETCH(int, xColumn);
        QFETCH(bool, residuals);
        QFETCH(double, trend);
        KwStatData3 data;
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        // Gaps, a label, zero and negative x (no logarithm, no reciprocal) and a y column
        // longer than x.
        for (int r = 0; r < 40; ++r) {
            if (r % 7 != 3)
                data.editColumn(0).setCellNumber(r, (r - 5) * 0.37);
            if (r % 5 != 1)
                data.editColumn(1).setCellNumber(r, 2.5 + r * trend + std::sin(r) * 3);
        }
        data.editColumn(0).setCellText(11, QStringLiteral("label"));
        data.editColumn(1).setCellNumber(45, 7.25);
        data.editColumn(0).markChanged();
        data.editColumn(1).markChanged();
        const auto write = [&](KwStatColumn3 &out) {
            if (residuals)
                pair.residualYColumn(xColumn, 1, kind, out);
            else
                pair.predictYColumn(xColumn, 1, kind, out);
        };
        KwStatColumn3 fresh;
        write(fresh);
        // A cell in the first row makes the writing go row by row.
        KwStatColumn3 used;
        used.setCellText(0, QStringLiteral("9"));
        write(used);
        QVERIFY(fresh.cellCount() > 40);
        QCOMPARE(fresh.cellCount(), used.cellCount());
        const auto bits = [](double v) {
            quint64 b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        int values = 0;
        for (int i = 0; i < fresh.cellCount(); ++i) {
            const KwCellDataMem &a = fresh.cellAtIndex(i);
            const KwCellDataMem &b = used.cellAtIndex(i);
            QCOMPARE(a.pos, b.pos);
            QCOMPARE(bits(a.m_value), bits(b.m_value));
            QCOMPARE(bits(a.m_upper), bits(b.m_upper));
            QCOMPARE(a.m_raw, b.m_raw);
            QCOMPARE(a.m_frequency, b.m_frequency);
            QCOMPARE(int(a.m_state), int(b.m_state));
            values += a.m_value != emptyValue;
        }
        // The reciprocal does not fit data with a zero x, and no sinusoid fits points that
        // rise along a line more than they wave about it, so they predict nothing.
        QCOMPARE(values > 0, kind != 42 && kind != KwStatTwoColumnData::Reciprocal
                         && !(kind == KwStatTwoColumnData::Sinusoidal && trend != 0.0));
    }

    void columnFills()
    {
        KwStatData3 data;
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        fill(data.editColumn(0), {1, 2, 3, 4});
        fill(data.editColumn(1), {3, 5, 8, 9});
        KwStatColumn3 out;
        pair.predictYColumn(0, 1, KwStatTwoColumnData::Linear, out);
        const KwRegressionResult fit = pair.lastResult();
        QCOMPARE(out.rowCount(), 4);
        QVERIFY(close(out.cellAt(2).m_value, fit.a() + 3 * fit.b(), 1e-14));
        pair.residualYColumn(0, 1, KwStatTwoColumnData::Linear, out);
        double sum = 0;
        for (int r = 0; r < 4; ++r)
            sum += out.cellAt(r).m_value;
        QVERIFY(std::fabs(sum) < 1e-12);
        pair.predictXColumn(0, 1, KwStatTwoColumnData::Linear, out);
        QVERIFY(close(out.cellAt(1).m_value, (5 - fit.a()) / fit.b(), 1e-14));
        QCOMPARE(out.cellAt(7).m_frequency, 0.0);
        pair.residualXColumn(0, 1, KwStatTwoColumnData::Linear, out);
        QVERIFY(close(out.cellAt(1).m_value, 2 - (5 - fit.a()) / fit.b(), 1e-12));
        // No x is predicted for sinusoids: every row is left prepared.
        pair.predictXColumn(0, 1, KwStatTwoColumnData::Sinusoidal, out);
        QCOMPARE(out.cellAt(0).m_frequency, 1.0);
        QVERIFY(out.cellAt(0).m_raw.isEmpty());
        QCOMPARE(out.cellAt(9999).m_frequency, 1.0);
    }

    // Columns and pairings kept between calculations and patched by single-cell edits
    // answer after every edit as a fresh copy of the data does: the column statistics,
    // their frequency table, and each regression.
    // The statistics a caller without a table gets (the results, formulas, graph classes)
    // are those computed with the frequency table, the mode included, to the bit: each
    // column is filled twice, and one copy computes without a table.
    void statisticsWithoutTable_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("frequencies");
        // Per row: 0 plain, 1 masked, 2 highlighted, 3 a label instead of the number.
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("quartileMethod");
        std::mt19937 random(3);
        std::uniform_real_distribution<double> uniform(-50.0, 50.0);
        QList<double> distinct, rounded, mixed;
        QList<int> mixedKinds;
        for (int i = 0; i < 300; ++i) {
            distinct << uniform(random);
            rounded << std::round(uniform(random) / 10.0);
            mixed << std::round(uniform(random));
            mixedKinds << int(random() % 4);
        }
        QTest::newRow("distinct, spread sort") << distinct << QList<double>() << QList<int>() << 0;
        QTest::newRow("ties, spread sort") << rounded << QList<double>() << QList<int>() << 1;
        QTest::newRow("masked, highlighted and labels") << mixed << QList<double>() << mixedKinds << 2;
        QTest::newRow("two modes") << QList<double>{2, 3, 2, 9, 3} << QList<double>() << QList<int>() << 0;
        QTest::newRow("three at the top: no mode")
                << QList<double>{2, 2, 3, 3, 4, 4} << QList<double>() << QList<int>() << 0;
        QTest::newRow("one mode") << QList<double>{7, 1, 7} << QList<double>() << QList<int>() << 1;
        QTest::newRow("frequencies, 0 among them")
                << QList<double>{3, 1, 4, 1, 5, 9, 2, 6, 4} << QList<double>{2, 1, 0, 3, 1, 4, 2, 1, 3}
                << QList<int>() << 0;
        QTest::newRow("zero and minus zero") << QList<double>{0.0, -0.0, 1, -0.0} << QList<double>()
                                             << QList<int>() << 0;
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("infinities group with nothing")
                << QList<double>{inf, 1, inf, 2, 2, -inf, -inf} << QList<double>() << QList<int>() << 0;
        QTest::newRow("one value") << QList<double>{4} << QList<double>() << QList<int>() << 0;
        QTest::newRow("labels only") << QList<double>{1, 2} << QList<double>() << QList<int>{3, 3} << 0;
        QTest::newRow("empty") << QList<double>() << QList<double>() << QList<int>() << 0;
    }
    void statisticsWithoutTable()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, frequencies);
        QFETCH(QList<int>, kinds);
        QFETCH(int, quartileMethod);
        setMethods(quartileMethod, quartileMethod % 2);
        KwStatColumn3 with, without;
        for (KwStatColumn3 *c : {&with, &without}) {
            fill(*c, values, frequencies);
            for (int i = 0; i < kinds.size(); ++i) {
                if (kinds[i] == 1)
                    c->setCellState(i, KwCellData::Masked);
                else if (kinds[i] == 2)
                    c->setCellState(i, KwCellData::Highlighted);
                else if (kinds[i] == 3)
                    c->setCellText(i, QStringLiteral("abc"));
            }
            // What a column held before is no part of what it computes.
            c->setModeCount(5);
            c->setMode1(-1.0);
            c->setMode2(-1.0);
        }
        KwCellTable table;
        with.computeStatistics(table);
        without.computeStatistics();
        const auto bits = [](const KwStatColumn3 &c) {
            QByteArray b;
            const double fields[] = {c.computedMean(), c.median(), c.q1(), c.q3(), c.iqr(), c.min(), c.max(),
                                     c.range(), c.sum(), c.sumSquares(), c.sampleSD(), c.computedPopulationSD(),
                                     c.variance(), c.meanAbsDeviation(), c.geometricMean(),
                                     c.geometricProduct(), c.lowerThirdMedian(), c.upperThirdMedian(),
                                     c.mode1(), c.mode2()};
            b.append(reinterpret_cast<const char *>(fields), sizeof fields);
            b.append(reinterpret_cast<const char *>(c.percentile()), sizeof c.percentile());
            b.append(reinterpret_cast<const char *>(c.stanineBounds()), sizeof c.stanineBounds());
            const int counts[] = {c.n(), c.valueCount(), c.positiveCount(), c.modeCount(),
                                  c.firstIndex(), c.lastIndex(), c.span()};
            b.append(reinterpret_cast<const char *>(counts), sizeof counts);
            return b.toHex();
        };
        QCOMPARE(bits(without), bits(with));
        // The percentiles asked for next are the same both ways too.
        with.computePercentiles();
        without.computePercentiles();
        QCOMPARE(bits(without), bits(with));
    }

    void editsAnswerAsFresh()
    {
        KwStatData3 data;
        for (int r = 0; r < 700; ++r) {
            data.editColumn(0).setCellNumber(r, (r * 37 % 101) / 4.0);
            data.editColumn(1).setCellNumber(r, 3 + (r * 53 % 97) / 8.0);
        }
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        KwCellTable table;
        std::vector<int> rows;
        const std::vector<std::function<void()>> edits = {
            [&] { data.editColumn(1).setCellNumber(5, 40.25); },
            [&] { data.editColumn(0).setCellNumber(650, -3.5); },
            [&] { data.editColumn(0).setCellFrequency(17, 3); },
            [&] { data.editColumn(1).setCellState(300, KwCellData::Masked); },
            [&] { data.editColumn(0).setCellText(2, QStringLiteral("none")); },
            [&] { data.editColumn(1).setCellNumber(699, 1e6); },
            [&] { data.editColumn(1).setCellNumber(702, 9); },
            [&] { data.editColumn(0).cellForRow(40, true).m_value = 11.0; },
            [&] { data.editColumn(0).setCellState(300, KwCellData::Highlighted); },
        };
        for (size_t e = 0; e < edits.size(); ++e) {
            const QString at = QStringLiteral("edit %1").arg(e);
            for (int kind : {0, 1, 2, 3}) {
                pair.calculate(0, 1, kind);
            }
            data.editColumn(0).computeStatistics(table);
            edits[e]();
            KwStatData3 fresh;
            for (int c = 0; c < 2; ++c)
                fresh.editColumn(c).copyFrom(data.column(c));
            KwStatTwoColumnData freshPair;
            freshPair.setStatData(&fresh);
            for (int kind : {0, 1, 2, 3}) {
                const KwRegressionResult kept = pair.calculate(0, 1, kind);
                const KwRegressionResult made = freshPair.calculate(0, 1, kind);
                QVERIFY2(kept.n() == made.n() && kept.isIncomplete() == made.isIncomplete()
                                 && kept.status() == made.status(),
                         qPrintable(at));
                for (double (KwRegressionResult::*field)() const :
                     {&KwRegressionResult::a, &KwRegressionResult::b, &KwRegressionResult::c,
                      &KwRegressionResult::d, &KwRegressionResult::e})
                    QVERIFY2(close((kept.*field)(), (made.*field)(), 1e-12), qPrintable(at));
            }
            KwStatColumn3 &column = data.editColumn(0);
            KwStatColumn3 &copy = fresh.editColumn(0);
            KwCellTable freshTable;
            column.computeStatistics(table);
            copy.computeStatistics(freshTable);
            QVERIFY2(column.n() == copy.n() && column.computedMean() == copy.computedMean()
                             && column.sampleSD() == copy.sampleSD() && column.median() == copy.median()
                             && column.mode1() == copy.mode1() && column.modeCount() == copy.modeCount(),
                     qPrintable(at));
            QCOMPARE(table.size(), freshTable.size());
            for (size_t i = 0; i < table.size(); ++i) {
                QVERIFY2(table[i].m_value == freshTable[i].m_value && table[i].m_raw == freshTable[i].m_raw
                                 && table[i].m_frequency == freshTable[i].m_frequency
                                 && table[i].m_state == freshTable[i].m_state && table[i].pos == freshTable[i].pos,
                         qPrintable(at));
            }
            for (int r = 0; r < 26; ++r)
                QCOMPARE(column.sortedRow(r), copy.sortedRow(r));
        }

        // Which rows changed is known only while every change was a setter's edit of an
        // existing cell.
        KwStatColumn3 &column = data.editColumn(0);
        const quint64 before = column.revision();
        QVERIFY(column.rowsChangedSince(before, rows) && rows.empty());
        column.setCellNumber(3, 1.5);
        column.setCellState(9, KwCellData::Masked);
        QVERIFY(column.rowsChangedSince(before, rows));
        QCOMPARE(rows, std::vector<int>({3, 9}));
        const quint64 middle = column.revision();
        column.setCellNumber(800, 2);
        QVERIFY(!column.rowsChangedSince(before, rows));
        QVERIFY(!column.rowsChangedSince(middle, rows));
        const quint64 after = column.revision();
        column.cellStateRef(4) = KwCellData::Masked;
        QVERIFY(!column.rowsChangedSince(after, rows));
    }

    // Columns where every cell is a plain value pair as they stand; the same rows beside a
    // row of frequency 0, which pairs nothing, fit to the same bits.
    void plainColumnsFitAsAnyOthers()
    {
        for (const int rows : {3, 700, 768}) {
            KwStatData3 plain;
            KwStatData3 other;
            for (int r = 0; r < rows; ++r) {
                const double x = 1 + (r * 37 % 101) / 4.0;
                const double y = 3 + (r * 53 % 97) / 8.0 + x * x / 50.0;
                for (KwStatData3 *data : {&plain, &other}) {
                    data->editColumn(0).setCellNumber(r, x);
                    data->editColumn(1).setCellNumber(r, y);
                }
            }
            other.editColumn(0).setCellNumber(rows, 2.0);
            other.editColumn(1).setCellNumber(rows, 5.0);
            other.editColumn(0).setCellFrequency(rows, 0);
            other.editColumn(1).setCellFrequency(rows, 0);
            KwStatTwoColumnData plainPair;
            KwStatTwoColumnData otherPair;
            plainPair.setStatData(&plain);
            otherPair.setStatData(&other);
            for (const int kind : {KwStatTwoColumnData::Linear, KwStatTwoColumnData::Quadratic,
                                   KwStatTwoColumnData::Power, KwStatTwoColumnData::Exponential,
                                   KwStatTwoColumnData::Logarithmic, KwStatTwoColumnData::Reciprocal}) {
                const QString at = QStringLiteral("%1 rows, kind %2").arg(rows).arg(kind);
                const KwRegressionResult a = plainPair.calculate(0, 1, kind);
                const KwRegressionResult b = otherPair.calculate(0, 1, kind);
                QVERIFY2(a.n() == rows && a.n() == b.n() && a.status() == b.status() && !a.isIncomplete()
                                 && !b.isIncomplete(),
                         qPrintable(at));
                QVERIFY2(a.a() == b.a() && a.b() == b.b() && a.c() == b.c() && a.d() == b.d() && a.e() == b.e(),
                         qPrintable(at));
            }
        }
    }

    // Every model against lm on the same points (frequencies as repeated rows); r
    // against cor of the transformed data.
    void regressionsAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        const QList<RegressionCase> cases = regressionCases();
        QString table;
        for (const RegressionCase &c : cases) {
            for (int i = 0; i < c.x.size(); ++i)
                table += c.name + QLatin1Char(' ') + number(c.x[i]) + QLatin1Char(' ') + number(c.y[i])
                        + QLatin1Char(' ') + number(c.f[i]) + QLatin1Char('\n');
        }
        QString why;
        const auto r = runR(QStringLiteral("regress"), table, &why);
        QVERIFY2(r.size() == cases.size(), qPrintable(why));
        for (const RegressionCase &c : cases) {
            const QVector<double> &ref = r[c.name];
            QCOMPARE(ref.size(), 3 + 3 + 3 + 3 + 3 + 3 + 6);
            KwStatData3 data;
            fill(data.editColumn(0), c.x, c.f);
            fill(data.editColumn(1), c.y, c.f);
            KwStatTwoColumnData pair;
            pair.setStatData(&data);
            const auto check = [&](int kind, double a, double b, double rr, const char *what) {
                const KwRegressionResult fit = pair.calculate(0, 1, kind);
                QVERIFY2(fit.status() == 0, what);
                QVERIFY2(close(fit.a(), a), qPrintable(QStringLiteral("%1 %2 a %3 vs %4").arg(c.name, what).arg(fit.a(), 0, 'g', 17).arg(a, 0, 'g', 17)));
                QVERIFY2(close(fit.b(), b), qPrintable(QStringLiteral("%1 %2 b").arg(c.name, what)));
                QVERIFY2(close(fit.c(), rr), qPrintable(QStringLiteral("%1 %2 r").arg(c.name, what)));
            };
            check(KwStatTwoColumnData::Linear, ref[0], ref[1], ref[2], "linear");
            check(KwStatTwoColumnData::Power, ref[6], ref[7], ref[8], "power");
            check(KwStatTwoColumnData::Exponential, ref[9], ref[10], ref[11], "exponential");
            check(KwStatTwoColumnData::Logarithmic, ref[12], ref[13], ref[14], "logarithmic");
            check(KwStatTwoColumnData::Reciprocal, ref[15], ref[16], ref[17], "reciprocal");
            const KwRegressionResult q = pair.calculate(0, 1, KwStatTwoColumnData::Quadratic);
            QCOMPARE(q.status(), 0);
            if (c.name != QLatin1String("far")) {
                QVERIFY(close(q.a(), ref[3]) && close(q.b(), ref[4]) && close(q.c(), ref[5]));
            }
            for (int k = 0; k < 3; ++k) {
                const double x = ref[18 + k];
                QVERIFY2(close(q.a() + q.b() * x + q.c() * x * x, ref[21 + k], 1e-10),
                         qPrintable(QStringLiteral("%1 quadratic at %2").arg(c.name).arg(x)));
            }
        }
    }

    // The pattern search ends at least as low as nls started from the parameters the
    // points were made with; 1,000 points take well under a second.
    void sinusoidAgainstNls()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        struct Wave { QString name; double a, b, c, d; int n; double noise; };
        const QList<Wave> waves{{QStringLiteral("tide"), 3.0, 1.3, 0.4, 2.0, 1000, 0.3},
                                {QStringLiteral("slow"), 12.0, 0.25, -1.0, 40.0, 200, 2.0},
                                {QStringLiteral("level0"), 1.0, 2.0, 0.5, 0.0, 150, 0.1}};
        std::mt19937 random(5);
        QString table;
        QMap<QString, QVector<QPointF>> points;
        for (const Wave &w : waves) {
            std::uniform_real_distribution<double> along(0.0, 20.0);
            std::normal_distribution<double> noise(0.0, w.noise);
            for (int i = 0; i < w.n; ++i) {
                const double x = along(random);
                const double y = w.a * std::sin(w.b * x + w.c) + w.d + noise(random);
                points[w.name] << QPointF(x, y);
                table += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n").arg(w.name, number(x), number(y), number(w.a),
                                                                        number(w.b), number(w.c), number(w.d));
            }
        }
        QString why;
        const auto r = runR(QStringLiteral("sine"), table, &why);
        QVERIFY2(r.size() == waves.size(), qPrintable(why));
        for (const Wave &w : waves) {
            const qint64 start = KwTest::threadCpuMs();
            const KwRegressionResult fit = fitSineCurve(points[w.name]);
            const qint64 ms = KwTest::threadCpuMs() - start;
            const double ours = sinusoidResidualSumOfSquares(points[w.name], fit.a(), fit.b(), fit.c(), fit.d());
            const double theirs = r[w.name][0];
            QVERIFY2(ours <= theirs * (1 + 1e-6) + 1e-9,
                     qPrintable(QStringLiteral("%1: %2 against nls %3").arg(w.name).arg(ours, 0, 'g', 12).arg(theirs, 0, 'g', 12)));
            if (w.n >= 1000)
                QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        }
    }

    void sinusoidCacheAndLevel()
    {
        KwStatData3 data;
        // Points a quarter turn apart reach exactly 2 and -2: the mid level is 0.
        QList<double> x, y;
        for (int i = 0; i < 48; ++i) {
            x << i * kwPi / 4;
            y << 2.0 * std::sin(i * kwPi / 4);
        }
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult first = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QCOMPARE(pair.sineFits(), 1);
        const KwRegressionResult second = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QCOMPARE(pair.sineFits(), 1); // the same points: the kept fit
        QCOMPARE(second.a(), first.a());
        QCOMPARE(second.c(), first.c());
        // The level of 2 sin(x) is 0, not the rounding of its sums (-1.1e-16).
        QCOMPARE(first.d(), 0.0);
        QCOMPARE(first.kind(), 7);
        QCOMPARE(first.e(), 0.0);
    }

    // The sets a teacher pastes: the fit R's best finds (nls from each of the grid's best
    // minima, statsref.R's sinebest), shown to 6 decimals with the phase in (-pi, pi].
    void sinusoidAgainstR_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        // R's sum of squares, then a, b, c and d as the results show them.
        QTest::addColumn<double>("rss");
        QTest::addColumn<QStringList>("shown");
        const auto wave = [](double a, double b, double c, double d) {
            return [=](double x) { return a * std::sin(b * x + c) + d; };
        };
        const QList<double> halves = steps(0, 0.5, 24);
        QTest::newRow("2 sin(1.5x + 0.3) + 1 at 0 to 11.5") << halves << sampled(wave(2, 1.5, 0.3, 1), halves)
                                                           << 7.7e-30 << QStringList{"2", "1.5", "0.3", "1"};
        const QList<double> far = steps(500, 0.25, 48);
        QTest::newRow("the same at 500 to 511.75") << far << sampled(wave(2, 1.5, 0.3, 1), far) << 1.1e-30
                                                  << QStringList{"2", "1.5", "0.3", "1"};
        const QList<double> years = steps(2000, 1, 16);
        QTest::newRow("the years 2000 to 2015") << years << sampled(wave(3, 0.5, 1, 10), years) << 3.2e-30
                                               << QStringList{"3", "0.5", "1", "10"};
        const QList<double> seven = steps(1, 1, 7);
        QTest::newRow("seven points") << seven << sampled(wave(4, 0.9, -0.5, 6), seven) << 9.9e-31
                                      << QStringList{"4", "0.9", "-0.5", "6"};
        const QList<double> months = steps(1, 1, 12);
        QTest::newRow("twelve months") << months << sampled(wave(8, kwPi / 6, -2, 15), months) << 3.6e-29
                                       << QStringList{"8", "0.523599", "-2", "15"};
        // Mean temperatures of a tropical town by month (R^2 0.834542).
        QTest::newRow("tropical temperatures")
                << months << QList<double>{28.9, 28.6, 28.7, 29.0, 28.3, 26.9, 26.4, 27.2, 28.6, 29.6, 29.8, 29.5}
                << 2.1590895236460144 << QStringList{"1.391362", "0.761463", "-0.488864", "28.159258"};
        const QList<double> twenty = steps(1, 1, 20);
        QTest::newRow("a level of 1000") << twenty << sampled(wave(2, 0.7, 0.4, 1000), twenty) << 0.0
                                        << QStringList{"2", "0.7", "0.4", "1000"};
        // R gives the phase 2.617994 = -7 pi / 6 + 2 pi of the wave 2 sin(pi x / 3 - 7 pi / 6) + 4.
        QTest::newRow("four points") << QList<double>{-4, -3, -2, -1} << QList<double>{2, 3, 5, 6} << 0.0
                                     << QStringList{"2", "1.047198", "2.617994", "4"};
    }

    void sinusoidAgainstR()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(double, rss);
        QFETCH(QStringList, shown);
        KwStatData3 data;
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        data.editColumn(0).setTitle(QStringLiteral("x"));
        data.editColumn(1).setTitle(QStringLiteral("y"));
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QCOMPARE(fit.status(), int(KwStatTwoColumnData::Fitted));
        QVector<QPointF> points;
        for (int i = 0; i < x.size(); ++i)
            points << QPointF(x[i], y[i]);
        QVERIFY2(asLow(points, fit, rss),
                 qPrintable(QString::number(sinusoidResidualSumOfSquares(points, fit.a(), fit.b(), fit.c(), fit.d()), 'g', 17)));
        QVERIFY(fit.a() > 0 && fit.b() > 0 && fit.c() > -kwPi && fit.c() <= kwPi);
        const QStringList values = pair.resultValues();
        QCOMPARE(values.mid(2, 4), shown);
        QCOMPARE(values[6], QStringLiteral("y = %1sin(%2(x)+%3)+%4").arg(shown[0], shown[1], shown[2], shown[3]));
    }

    // 200 random sinusoids against R's best (sinesweep.txt: sum of squares, a, b, c, d,
    // R^2): as low a sum, and where it is R's wave and not its alias above half a period
    // per gap, the same parameters.
    void sinusoidSweepAgainstR()
    {
        const QList<SweepWave> waves = sineSweep();
        const QString table = qEnvironmentVariable("KW_SINE_SWEEP_TABLE");
        if (!table.isEmpty()) {
            QFile file(table);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
            QTextStream out(&file);
            for (const SweepWave &w : waves) {
                for (const QPointF &p : w.points)
                    out << w.name << ' ' << number(p.x()) << ' ' << number(p.y()) << '\n';
            }
        }
        QFile file(KwTest::dataPath(QStringLiteral("sinesweep.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QVector<double>> reference;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVector<double> numbers;
            for (int i = 1; i < parts.size(); ++i)
                numbers << parts[i].toDouble();
            reference.insert(parts.value(0), numbers);
        }
        QCOMPARE(reference.size(), waves.size());
        int same = 0;
        for (const SweepWave &w : waves) {
            const QVector<double> &r = reference[w.name];
            QCOMPARE(r.size(), 6);
            const KwRegressionResult fit = fitSineCurve(w.points);
            QVERIFY2(fit.status() == KwStatTwoColumnData::Fitted, qPrintable(w.name));
            QVERIFY2(asLow(w.points, fit, r[0]),
                     qPrintable(QStringLiteral("%1: %2 against R's %3").arg(w.name)
                                        .arg(sinusoidResidualSumOfSquares(w.points, fit.a(), fit.b(), fit.c(), fit.d()), 0, 'g', 17)
                                        .arg(r[0], 0, 'g', 17)));
            if (close(fit.b(), r[2], 1e-6)) {
                const QString difference = differsFrom(fit, r.constData() + 1);
                QVERIFY2(difference.isEmpty(), qPrintable(w.name + QStringLiteral(": ") + difference));
                ++same;
            }
        }
        // Aliases are the exception.
        QVERIFY(same >= 190);
    }

    void sinusoidWithoutAWave_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        const QList<double> eleven = steps(0, 1, 11);
        QTest::newRow("one y throughout") << steps(1, 1, 6) << QList<double>{4, 4, 4, 4, 4, 4};
        QTest::newRow("three x, each twice") << QList<double>{1, 1, 2, 2, 3, 3} << QList<double>{1, 5, 2, 7, 3, 4};
        QTest::newRow("points on a line") << eleven << sampled([](double x) { return 2 * x + 1; }, eleven);
        QTest::newRow("four points on a line") << steps(0, 1, 4) << QList<double>{0, 2, 4, 6};
        QTest::newRow("a parabola") << steps(-5, 1, 11) << sampled([](double x) { return x * x; }, steps(-5, 1, 11));
        QTest::newRow("growth") << steps(0, 1, 15) << sampled([](double x) { return 3 * std::exp(0.3 * x); }, steps(0, 1, 15));
        const QList<double> rows = steps(0, 1, 40);
        QTest::newRow("a line with a small wave on it")
                << sampled([](double r) { return (r - 5) * 0.37; }, rows)
                << sampled([](double r) { return 2.5 + r * 1.1 + std::sin(r) * 3; }, rows);
    }

    // Points that hold no wave make no fit: the results say "Not Available" (the graph
    // draws no curve) and the coefficients stay those of the calculation before.
    void sinusoidWithoutAWave()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        KwStatData3 data;
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult linear = pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QCOMPARE(fit.status(), int(KwStatTwoColumnData::NoSinusoid));
        QVERIFY(!fit.isFitted());
        QCOMPARE(fit.a(), linear.a());
        QCOMPARE(fit.b(), linear.b());
        QCOMPARE(pair.resultValues().mid(2, 8), QStringList(QVector<QString>(8, QStringLiteral("Not Available")).toList()));
        KwStatColumn3 predicted;
        pair.predictYColumn(0, 1, KwStatTwoColumnData::Sinusoidal, predicted);
        for (int i = 0; i < predicted.cellCount(); ++i)
            QCOMPARE(predicted.cellAtIndex(i).m_value, emptyValue);
    }

    // The median-median line of the textbooks: three groups in order of x, the one point
    // left over in the middle group and two in the outer ones; the slope through the outer
    // groups' median points, the intercept the mean of the three groups' intercepts.
    // Against statsref.R's medmed (a and b).
    void medianMedianLine_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<QList<double>>("frequency");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // Heights (cm) by shoe size: the textbook's y = 47.905 + 3.0714x, where the outer
        // thirds of 3 points and the median intercept gave y = 56.5 + 2.875x.
        QTest::newRow("shoe size against height, 11 points")
                << steps(36, 1, 11) << QList<double>{160, 166, 164, 170, 168, 174, 170, 180, 186, 187, 192}
                << QList<double>() << 47.904761904761898 << 3.0714285714285716;
        QTest::newRow("nine points") << steps(1, 1, 9) << QList<double>{2, 4, 3, 6, 5, 8, 9, 8, 12} << QList<double>()
                                     << 1.0 << 1.0;
        QTest::newRow("ten points, one more in the middle")
                << steps(1, 1, 10) << QList<double>{2, 4, 3, 6, 5, 8, 9, 8, 12, 11} << QList<double>()
                << 0.71428571428571475 << 1.1428571428571428;
        QTest::newRow("two points") << QList<double>{1, 3} << QList<double>{2, 5} << QList<double>() << 0.5 << 1.5;
        QTest::newRow("frequencies") << QList<double>{1, 2, 3, 4, 5} << QList<double>{3, 5, 4, 8, 9}
                                     << QList<double>{2, 1, 3, 1, 2} << 0.83333333333333337 << 1.5;
        QTest::newRow("equal x across a group's edge, in row order")
                << QList<double>{3, 1, 2, 2, 3, 2, 4} << QList<double>{9, 1, 4, 2, 7, 6, 8} << QList<double>()
                << -0.5 << 2.5;
    }

    void medianMedianLine()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(QList<double>, frequency);
        QFETCH(double, a);
        QFETCH(double, b);
        KwStatData3 data;
        fill(data.editColumn(0), x, frequency);
        fill(data.editColumn(1), y, frequency);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::MedianLine);
        QCOMPARE(fit.status(), int(KwStatTwoColumnData::Fitted));
        QVERIFY2(close(fit.a(), a, 1e-14) && close(fit.b(), b, 1e-14),
                 qPrintable(QStringLiteral("%1 %2").arg(fit.a(), 0, 'g', 17).arg(fit.b(), 0, 'g', 17)));
    }

    // Random sets of 9 to 30 points (every remainder of n / 3), some with repeated x and
    // frequencies, against statsref.R's medmed.
    void medianMedianAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        std::mt19937 random(31);
        std::uniform_int_distribution<int> size(9, 30);
        std::uniform_real_distribution<double> along(0.0, 50.0);
        std::normal_distribution<double> noise(0.0, 4.0);
        QList<RegressionCase> cases;
        QString table;
        for (int k = 0; k < 66; ++k) {
            RegressionCase c{QStringLiteral("m%1").arg(k), {}, {}, {}};
            const int n = size(random);
            for (int i = 0; i < n; ++i) {
                // A third of the sets on whole x, which repeat.
                const double x = k % 3 == 0 ? std::round(along(random) / 5) : along(random);
                c.x << x;
                c.y << 3.0 + 0.8 * x + noise(random);
                c.f << (k % 5 == 0 ? 1 + i % 3 : 1);
                table += c.name + QLatin1Char(' ') + number(x) + QLatin1Char(' ') + number(c.y.last())
                        + QLatin1Char(' ') + number(c.f.last()) + QLatin1Char('\n');
            }
            cases << c;
        }
        QString why;
        const auto r = runR(QStringLiteral("medmed"), table, &why);
        QVERIFY2(r.size() == cases.size(), qPrintable(why));
        for (const RegressionCase &c : cases) {
            KwStatData3 data;
            fill(data.editColumn(0), c.x, c.f);
            fill(data.editColumn(1), c.y, c.f);
            KwStatTwoColumnData pair;
            pair.setStatData(&data);
            const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::MedianLine);
            QVERIFY2(close(fit.a(), r[c.name][0], 1e-12) && close(fit.b(), r[c.name][1], 1e-12),
                     qPrintable(QStringLiteral("%1: %2 %3 against %4 %5").arg(c.name).arg(fit.a(), 0, 'g', 17)
                                        .arg(fit.b(), 0, 'g', 17).arg(r[c.name][0], 0, 'g', 17).arg(r[c.name][1], 0, 'g', 17)));
        }
    }

    // ---------------------------------------------------------------- result lists

    void resultLists()
    {
        KwStatData3 data;
        KwStatColumn3 &c = data.editColumn(2);
        c.setColumnNumber(2);
        fill(c, {1, 2, 3, 4, 5});
        QCOMPARE(c.displayName(), QStringLiteral("C"));
        const QStringList labels = KwStatColumn3::resultLabels(0);
        QCOMPARE(labels.size(), 142);
        QCOMPARE(labels[0], QStringLiteral("KwStatColumn"));
        QCOMPARE(labels[3], QStringLiteral("\"Mean\"   x_"));
        QCOMPARE(labels[10], QStringLiteral("\"IQR\"   Q\\3 - Q\\1"));
        QCOMPARE(labels[21], QStringLiteral("D\\1"));
        QCOMPARE(labels.last(), QStringLiteral("P\\100"));
        const QStringList values = c.resultValues(0);
        QCOMPARE(values.size(), 141);
        QCOMPARE(values.mid(0, 7), (QStringList{"5", "", "3", "3", "1", "5", "4"}));
        QCOMPARE(values[11], QStringLiteral("No mode"));
        QCOMPARE(values[31], QStringLiteral("1 <= x < 1.16"));
        QCOMPARE(KwStatColumn3::resultLabels(1).size() + 0, 8);
        QCOMPARE(c.resultValues(1).size(), 8);
        QCOMPARE(KwStatColumn3::resultLabels(2).size(), 11);
        QCOMPARE(c.resultValues(2).size(), 11);
        QCOMPARE(c.resultValues(2)[6], c.resultValues(1)[6]);

        fill(c, {2, 2, 3, 3});
        QCOMPARE(c.resultValues(0)[11], QStringLiteral("2 & 3"));
        fill(c, {2, -2, 3});
        QCOMPARE(c.resultValues(0)[12], QStringLiteral("Not Available"));
        c.setTitle(QStringLiteral("Height"));
        QCOMPARE(c.displayName(), QStringLiteral("Height"));

        fill(data.editColumn(0), {1, 2, 3});
        fill(data.editColumn(1), {2, 4, 6});
        data.editColumn(0).setTitle(QStringLiteral("x"));
        data.editColumn(1).setTitle(QStringLiteral("y"));
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        pair.calculate(0, 1, KwStatTwoColumnData::Linear);
        QStringList r = pair.resultValues();
        QCOMPARE(r[5], QStringLiteral("y = 0 + 2x"));
        QCOMPARE(pair.resultLabels().size() - 1, r.size());
        pair.calculate(0, 1, KwStatTwoColumnData::Reciprocal);
        const QStringList recip = pair.resultLabels();
        QCOMPARE(recip[6], QStringLiteral("a+b/x"));
        QCOMPARE(recip[7], QStringLiteral("\"- Summary Statistics\""));
        pair.calculate(0, 1, KwStatTwoColumnData::MedianLine);
        QCOMPARE(pair.resultLabels().size() - 1, pair.resultValues().size());
        pair.calculate(0, 1, KwStatTwoColumnData::Exponential);
        QCOMPARE(pair.resultLabels()[6], QStringLiteral("y = a e^(bx)"));

        QList<double> x, y;
        for (int i = 0; i < 40; ++i) {
            x << i * 0.25;
            y << 2 * std::sin(0.8 * i * 0.25 + 0.3) + 1;
        }
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        const KwRegressionResult s = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        r = pair.resultValues();
        QCOMPARE(r[7], QStringLiteral("y = %1sin(%2(x)+%3)+%4").arg(numberToText(s.a()), numberToText(s.b() * 57.29577951),
                                                                      numberToText(s.c() * 57.29577951), numberToText(s.d())));
        QCOMPARE(r[8], QStringLiteral("y = %1cos(%2(x)+%3)+%4").arg(numberToText(s.a()), numberToText(s.b()),
                                                                      numberToText(s.c() - 1.5707963267948966), numberToText(s.d())));
        QCOMPARE(pair.resultLabels().size() - 1, r.size());
    }

    // A coefficient shows 6 decimals where they hold 4 significant digits, else 6
    // significant digits; one that is no number or overflows reads "Undefined", and so
    // does an equation made with it. Values of R's lm (where R's intercept of points on a
    // line through the origin is the rounding of its arithmetic, 5e-20, the results show 0).
    void regressionCoefficientTexts_data()
    {
        QTest::addColumn<QString>("xTitle");
        QTest::addColumn<QString>("yTitle");
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<int>("kind");
        // The model's rows after the count and the heading.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a population by decade, exponential")
                << "Year" << "Population" << steps(1790, 10, 12)
                << QList<double>{3.929, 5.308, 7.240, 9.638, 12.866, 17.069, 23.192, 31.443, 38.558, 50.189, 62.980, 76.212}
                << int(KwStatTwoColumnData::Exponential)
                << QStringList{"0.998319", "2.12087e-21", "0.027396", "Population = 2.12087e-21*e^(0.027396Year)"};
        QTest::newRow("a slope below a thousandth, linear")
                << "A" << "B" << steps(1, 1, 4) << sampled([](double x) { return 0.000123456789 * x; }, steps(1, 1, 4))
                << int(KwStatTwoColumnData::Linear)
                << QStringList{"1", "0", "0.000123457", "B = 0 + 0.000123457A", "0.000154321", "0.003704"};
        QTest::newRow("a slope of four significant decimals, linear")
                << "A" << "B" << steps(1, 1, 4) << sampled([](double x) { return 0.0012347 * x; }, steps(1, 1, 4))
                << int(KwStatTwoColumnData::Linear)
                << QStringList{"1", "0", "0.001235", "B = 0 + 0.001235A", "0.001543", "0.037041"};
        QTest::newRow("an intercept below a thousandth, linear")
                << "A" << "B" << steps(1, 1, 3) << sampled([](double x) { return 2 * x - 3e-8; }, steps(1, 1, 3))
                << int(KwStatTwoColumnData::Linear)
                << QStringList{"1", "-3e-08", "2", "B = -3e-08 + 2A", "1.333333", "28"};
        QTest::newRow("a factor beyond the range of numbers, exponential")
                << "A" << "B" << steps(1000, 1, 6) << sampled([](double x) { return std::exp(100 - (x - 1000)); }, steps(1000, 1, 6))
                << int(KwStatTwoColumnData::Exponential) << QStringList{"-1", "Undefined", "-1", "Undefined"};
    }

    void regressionCoefficientTexts()
    {
        QFETCH(QString, xTitle);
        QFETCH(QString, yTitle);
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        KwStatData3 data;
        data.editColumn(0).setColumnNumber(0);
        data.editColumn(1).setColumnNumber(1);
        fill(data.editColumn(0), x);
        fill(data.editColumn(1), y);
        if (xTitle != QLatin1String("A")) {
            data.editColumn(0).setTitle(xTitle);
            data.editColumn(1).setTitle(yTitle);
        }
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        pair.calculate(0, 1, kind);
        QCOMPARE(pair.resultValues().mid(2, shown.size()), shown);
    }

    // Linear and exponential fits whose coefficients run from 1e-30 to 1e9: what the
    // results show is R's coefficient rounded as they show it.
    void regressionCoefficientTextsAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        std::mt19937 random(17);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::normal_distribution<double> noise(0.0, 1.0);
        struct Fit { QString name; int kind; QList<double> x, y; };
        QList<Fit> fits;
        QString table;
        for (int k = 0; k < 80; ++k) {
            Fit f{QStringLiteral("c%1").arg(k), k % 2 ? int(KwStatTwoColumnData::Exponential) : int(KwStatTwoColumnData::Linear), {}, {}};
            const double scale = (1 + 8.99 * unit(random)) * std::pow(10.0, -30 + (k / 2) % 40);
            const double rate = (unit(random) < 0.5 ? -1 : 1) * (0.001 + 0.5 * unit(random));
            // Lines far from x = 0, growth from it (a factor at x = 2000 would be e^1000).
            const double from = f.kind == KwStatTwoColumnData::Linear ? std::round(unit(random) * 2000) : 0.0;
            for (int i = 0; i < 10; ++i) {
                const double x = from + i;
                const double y = f.kind == KwStatTwoColumnData::Linear
                        ? scale * (x - from) + scale * 100 * (unit(random) - 0.5) + scale * 0.01 * noise(random)
                        : scale * std::exp(rate * i) * (1 + 0.01 * noise(random));
                f.x << x;
                f.y << y;
                table += QStringLiteral("%1 %2 %3 %4\n").arg(f.name).arg(f.kind).arg(number(x), number(y));
            }
            fits << f;
        }
        QString why;
        const auto r = runR(QStringLiteral("coefficients"), table, &why);
        QVERIFY2(r.size() == fits.size(), qPrintable(why));
        for (const Fit &f : fits) {
            KwStatData3 data;
            fill(data.editColumn(0), f.x);
            fill(data.editColumn(1), f.y);
            KwStatTwoColumnData pair;
            pair.setStatData(&data);
            pair.calculate(0, 1, f.kind);
            const QStringList values = pair.resultValues();
            for (int k = 0; k < 2; ++k) {
                // a and b follow r in both layouts.
                const QString text = values[3 + k];
                const double expected = r[f.name][k];
                QVERIFY2(std::fabs(text.toDouble() - expected) <= 1e-12 * std::fabs(expected),
                         qPrintable(QStringLiteral("%1 %2: %3 against R's %4").arg(f.name, k ? "b" : "a", text).arg(expected, 0, 'g', 17)));
            }
        }
    }

    // ---------------------------------------------------------------- random numbers

    void generator()
    {
        KwRandomGenerator g;
        g.plantSeeds(1);
        QCOMPARE(g.seedOfStream(1), 22925);
        QCOMPARE(g.random(), 48271 / 2147483647.0);
        g.plantSeeds(1);
        std::minstd_rand reference(1);
        double last = 0;
        for (int i = 0; i < 10000; ++i) {
            last = g.random();
            QCOMPARE(qint64(std::llround(last * 2147483647.0)), qint64(reference()));
        }
        QCOMPARE(qint64(std::llround(last * 2147483647.0)), qint64(399268537));
        g.putSeed(0);
        QCOMPARE(g.seedOfStream(0), 1);
        g.putSeed(2147483647);
        QCOMPARE(g.seedOfStream(0), 1);
        g.init();
        QVERIFY(g.isInitialized());
        QVERIFY(g.seedOfStream(0) >= 1);

        g.plantSeeds(99);
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(g.bernoulli(0), 0.0);
            QCOMPARE(g.bernoulli(1), 1.0);
            const double d = g.equilikely(1, 6);
            QVERIFY(d >= 1 && d <= 6);
            const double two = g.diceSum(6, 6, 0, 0, 0, 0);
            QVERIFY(two >= 2 && two <= 12);
        }
        // Dice with fewer than 2 faces draw nothing; poisson(0) draws nothing.
        KwRandomGenerator h = g;
        g.diceSum(6, 6, 1, 0, 0, 0);
        h.random();
        h.random();
        QCOMPARE(g.random(), h.random());
        QCOMPARE(g.poisson(0), 0.0);
        QCOMPARE(g.random(), h.random());
    }

    // 10,000 draws of every variate against R's test of its distribution.
    void variatesAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        KwRandomGenerator g;
        g.plantSeeds(20261216);
        QString table;
        const auto draw = [&](const char *name, const std::function<double()> &variate) {
            for (int i = 0; i < 10000; ++i)
                table += QLatin1String(name) + QLatin1Char(' ') + number(variate()) + QLatin1Char('\n');
        };
        draw("uniform", [&] { return g.random(); });
        draw("exponential", [&] { return g.exponential(2.5); });
        draw("normal", [&] { return g.normal(50, 10); });
        draw("lognormal", [&] { return g.lognormal(0.5, 0.75); });
        draw("chisquare", [&] { return g.chiSquare(4); });
        draw("student", [&] { return g.student(5); });
        draw("bernoulli", [&] { return g.bernoulli(0.3); });
        draw("binomial", [&] { return g.binomial(10, 0.4); });
        draw("equilikely", [&] { return g.equilikely(1, 6); });
        draw("geometric", [&] { return g.geometric(0.6); });
        draw("negativebinomial", [&] { return g.negativeBinomial(3, 0.6); });
        draw("poisson", [&] { return g.poisson(3.5); });
        draw("hypergeometric", [&] { return g.hypergeometric(5, 10, 30); });
        draw("dice", [&] { return g.diceSum(6, 6, 0, 0, 0, 0); });
        QString why;
        const auto r = runR(QStringLiteral("variates"), table, &why);
        QVERIFY2(r.size() == 14, qPrintable(why));
        for (auto it = r.begin(); it != r.end(); ++it)
            QVERIFY2(it.value().value(0) > 0.001, qPrintable(QStringLiteral("%1: p = %2").arg(it.key()).arg(it.value().value(0))));
    }

    void normalDistributionValues()
    {
        const KwNormalValues zero = normalDistribution(0);
        QCOMPARE(zero.lower(), 0.5);
        QCOMPARE(zero.upper(), 0.5);
        QCOMPARE(zero.density(), 0.398942280385);
        QVERIFY(std::fabs(normalLowerTail(1.96) - 0.9750021) < 1e-7);
        QVERIFY(std::fabs(normalUpperTail(1.96) - 0.0249979) < 1e-7);
        QVERIFY(std::fabs(normalLowerTail(1) - 0.8413447) < 1e-7);
        QVERIFY(std::fabs(normalDensity(1) - 0.2419707) < 1e-7);
        QVERIFY(std::fabs(normalUpperTail(1.28) - 0.1002726) < 1e-7);
        QVERIFY(std::fabs(normalUpperTail(1.2800001) - 0.1002726) < 1e-7);
        QVERIFY(std::fabs(normalUpperTail(1.28) - normalUpperTail(1.2800001)) < 1e-7);
        QCOMPARE(normalLowerTail(13), 1.0);
        QCOMPARE(normalUpperTail(13), 0.0);
        QCOMPARE(normalDensity(13), 0.0);
        QCOMPARE(normalLowerTail(-13), 0.0);
        QCOMPARE(normalUpperTail(-13), 1.0);
        QVERIFY(std::fabs(normalLowerTail(-1) - (1 - 0.8413447)) < 1e-7);
    }
};

KW_TEST_MAIN(TstStatNumerics)
#include "tst_statnumerics.moc"
