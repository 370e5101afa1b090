// The numbers the statistics read from cells and the digits they show: cells in E
// notation, fits with too few distinct x or one y throughout, quadratics of x far from 0,
// sinusoids through a few uneven points, values on class edges. Against tables computed
// apart from the decimals as typed (statdigitsref.py: exact rational arithmetic; R for
// the sinusoids).
#include "kwtest.h"

#include "stats/data/kwstatdata3.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The lines of a reference table, each cut at " | " into its fields.
QList<QStringList> referenceTable(const QString &name)
{
    QList<QStringList> rows;
    QFile file(KwTest::dataPath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.split(QStringLiteral(" | "));
    return rows;
}

QStringList numbers(const QString &field)
{
    return field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The texts typed into a column as a teacher types them, through the data set's setter.
void typeColumn(KwStatData3 &data, int column, const QStringList &texts)
{
    data.editColumn(column).setColumnNumber(column);
    for (int row = 0; row < texts.size(); ++row)
        data.setCellText(column, row, texts.at(row));
}

// Positions in the full one-variable value list.
enum OneVariableRow { CountRow = 0, MeanRow = 2, MinRow = 4, MaxRow = 5, SumRow = 17 };

// The model's rows after its count and heading, as the results table shows them.
QStringList modelRows(KwStatTwoColumnData &pair, int rows)
{
    return pair.resultValues().mid(2, rows);
}

QStringList repeated(const QString &text, int count)
{
    return QVector<QString>(count, text).toList();
}

double cNumber(const QString &text)
{
    return QLocale::c().toDouble(text);
}

// The least sum of squares of p sin(b x) + q cos(b x) + d through the points at this b
// (its normal equations solved in long double, x from the middle of its range).
double profileSumOfSquares(const QVector<QPointF> &points, double b)
{
    const long double middle = (points.first().x() + points.last().x()) / 2.0L;
    long double m[3][4] = {};
    for (const QPointF &p : points) {
        const long double t = b * (p.x() - middle);
        const long double row[4] = {std::sin(t), std::cos(t), 1.0L, (long double)p.y()};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] += row[i] * row[j];
    }
    for (int c = 0; c < 3; ++c) {
        for (int r = c + 1; r < 3; ++r) {
            const long double f = m[r][c] / m[c][c];
            for (int j = c; j < 4; ++j)
                m[r][j] -= f * m[c][j];
        }
    }
    long double z[3];
    for (int r = 2; r >= 0; --r) {
        z[r] = m[r][3];
        for (int j = r + 1; j < 3; ++j)
            z[r] -= m[r][j] * z[j];
        z[r] /= m[r][r];
    }
    long double sum = 0.0L;
    for (const QPointF &p : points) {
        const long double t = b * (p.x() - middle);
        const long double r = z[0] * std::sin(t) + z[1] * std::cos(t) + z[2] - p.y();
        sum += r * r;
    }
    return double(sum);
}

} // namespace

class TstStatDigits : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    // A column of cells in E notation (and plain decimals among them) counts every cell:
    // n, mean, minimum, maximum and sum as the results show them, the sum of typed
    // decimals as their decimal sum.
    void cellsInENotation_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected"); // n, mean, min, max, sum
        QTest::newRow("pasted from a spreadsheet")
                << QStringList{"2.5E-7", "3.1E-7", "1e6", "4.2e-3", "7"}
                << QStringList{"5", "200001.40084011", "0.00000025", "1000000", "1000007.00420056"};
        QTest::newRow("sum of typed decimals") << QStringList{"28395000.1", "43.864"}
                                               << QStringList{"2", "14197521.982", "43.864", "28395000.1", "28395043.964"};
        for (const QStringList &row : referenceTable(QStringLiteral("statdigits_cells.txt")))
            QTest::newRow(qPrintable(row.at(0))) << numbers(row.at(1)) << (QStringList{row.at(2)} + numbers(row.at(3)));
    }
    void cellsInENotation()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        KwStatData3 data;
        typeColumn(data, 0, texts);
        QCOMPARE(data.column(0).dataType(), int(KwStatColumn3::Data));
        const QStringList values = data.editColumn(0).resultValues(0);
        QCOMPARE((QStringList{values.at(CountRow), values.at(MeanRow), values.at(MinRow), values.at(MaxRow),
                              values.at(SumRow)}),
                 expected);
    }

    // An interval whose bounds are in E notation is an interval; "e" elsewhere is the
    // constant (2e is 2 e).
    void intervalsAndTheConstant_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("interval of E notation") << "1e-3-2.5E-3" << 0.001 << 0.0025;
        QTest::newRow("negative lower bound") << "-2e-3-2e-3" << -0.002 << 0.002;
        QTest::newRow("E notation, negative exponent") << "-3.2e-05" << -3.2e-5 << -3.2e-5;
        QTest::newRow("2e is two e") << "2e" << 2 * kwE << 2 * kwE;
        QTest::newRow("interval of multiples of e") << "2e-3e" << 2 * kwE << 3 * kwE;
    }
    void intervalsAndTheConstant()
    {
        QFETCH(QString, text);
        QFETCH(double, low);
        QFETCH(double, high);
        KwCellData cell;
        cell.m_raw = text;
        cell.parseText(text);
        QCOMPARE(cell.m_value, low);
        QCOMPARE(cell.m_upper, high);
        QCOMPARE(cell.classifyText(), low == high ? 1 : 3);
    }

    // A model with more coefficients than the points distinct x is not determined: its
    // rows read "Not Available" (a line's covariance and sum of products stand). One y
    // throughout gives the level line exactly: slope and covariance 0, r "Undefined".
    void degenerateFits_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        const QString na = QStringLiteral("Not Available");
        QTest::newRow("quadratic through two distinct x") << QStringList{"4", "4", "2.9"} << QStringList{"3", "5", "1"}
                                                          << int(KwStatTwoColumnData::Quadratic) << repeated(na, 4);
        QTest::newRow("line through one x") << QStringList{"4", "4", "4", "4"} << QStringList{"1", "2", "3", "5"}
                                            << int(KwStatTwoColumnData::Linear)
                                            << (repeated(na, 4) + QStringList{"0", "44"});
        QTest::newRow("median line through one x") << QStringList{"2.5", "2.5", "2.5"} << QStringList{"1", "7", "3"}
                                                   << int(KwStatTwoColumnData::MedianLine) << repeated(na, 3);
        QTest::newRow("power through one x") << QStringList{"3", "3", "3"} << QStringList{"1", "7", "3"}
                                             << int(KwStatTwoColumnData::Power) << repeated(na, 4);
        QStringList xs, ys;
        for (int i = 1; i <= 14; ++i) {
            xs << QString::number(i);
            ys << QStringLiteral("40123362.4168");
        }
        // Sum of products 40123362.4168 x 105.
        QTest::newRow("14 equal y, linear") << xs << ys << int(KwStatTwoColumnData::Linear)
                                            << QStringList{"Undefined", "40123362.4168", "0", "B = 40123362.4168 + 0A",
                                                           "0", "4212953053.764"};
        QTest::newRow("14 equal y, quadratic") << xs << ys << int(KwStatTwoColumnData::Quadratic)
                                               << QStringList{"40123362.4168", "0", "0",
                                                              "B = 40123362.4168 + 0A + 0A^2"};
        QTest::newRow("14 equal y, exponential") << xs << ys << int(KwStatTwoColumnData::Exponential)
                                                 << QStringList{"Undefined", "40123362.4168", "0",
                                                                "B = 40123362.4168*e^(0A)"};
        QTest::newRow("14 equal y, median line") << xs << ys << int(KwStatTwoColumnData::MedianLine)
                                                 << QStringList{"40123362.4168", "0", "B = 40123362.4168 + 0A"};
    }
    void degenerateFits()
    {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        KwStatData3 data;
        typeColumn(data, 0, xs);
        typeColumn(data, 1, ys);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        pair.calculate(0, 1, kind);
        QCOMPARE(modelRows(pair, shown.size()), shown);
        // The summary of the y column holds no rounding of its own either.
        if (std::all_of(ys.begin(), ys.end(), [&](const QString &y) { return y == ys.first(); })) {
            const QStringList summary = data.editColumn(1).resultValues(1);
            QCOMPARE(summary.at(2), ys.first());
            QCOMPARE(summary.mid(5), (QStringList{"0", "0", "0"}));
        }
    }

    // Random sets of one or two distinct x, and of one y throughout, fitted by every model:
    // nothing is fitted that the points do not determine, and the level line is exact.
    void degenerateSweep()
    {
        QRandomGenerator random(139006);
        const int kinds[] = {KwStatTwoColumnData::Linear, KwStatTwoColumnData::Quadratic,
                             KwStatTwoColumnData::Power, KwStatTwoColumnData::Exponential,
                             KwStatTwoColumnData::Logarithmic, KwStatTwoColumnData::MedianLine,
                             KwStatTwoColumnData::Reciprocal, KwStatTwoColumnData::Sinusoidal};
        for (int k = 0; k < 200; ++k) {
            const int shape = k % 3; // one x, two x, one y
            const int n = 3 + int(random.bounded(18));
            const double x0 = 0.5 + random.bounded(1e6) / 1000.0;
            const double x1 = x0 * (1.0 + (1 + random.bounded(1000)) * 1e-9);
            const double level = std::round(random.bounded(1e9)) / 10000.0 + 0.0001;
            QStringList xs, ys;
            for (int i = 0; i < n; ++i) {
                const double x = shape == 0 ? x0 : shape == 1 ? (i % 2 ? x1 : x0) : x0 + i * 0.37;
                const double y = shape == 2 ? level : 1.0 + random.bounded(1000) / 7.0;
                xs << QString::number(x, 'g', 17);
                ys << QString::number(y, 'g', 17);
            }
            KwStatData3 data;
            typeColumn(data, 0, xs);
            typeColumn(data, 1, ys);
            KwStatTwoColumnData pair;
            pair.setStatData(&data);
            for (int kind : kinds) {
                const QString at = QStringLiteral("set %1 (%2 points, shape %3), kind %4").arg(k).arg(n).arg(shape).arg(kind);
                const KwRegressionResult fit = pair.calculate(0, 1, kind);
                const int coefficients = kind == KwStatTwoColumnData::Quadratic ? 3
                        : kind == KwStatTwoColumnData::Sinusoidal ? 4 : 2;
                const int distinct = shape == 0 ? 1 : shape == 1 ? 2 : n;
                if (distinct < coefficients || (kind == KwStatTwoColumnData::Sinusoidal && shape == 2)) {
                    QVERIFY2(!fit.isFitted(), qPrintable(at));
                    continue;
                }
                QVERIFY2(fit.isFitted(), qPrintable(at));
                if (shape != 2)
                    continue;
                // The level line: 0 exactly where it is the slope, the level as typed.
                const bool transformed = kind == KwStatTwoColumnData::Power || kind == KwStatTwoColumnData::Exponential;
                QVERIFY2(fit.b() == 0.0, qPrintable(at));
                if (kind == KwStatTwoColumnData::Quadratic)
                    QVERIFY2(fit.c() == 0.0, qPrintable(at));
                else if (kind != KwStatTwoColumnData::MedianLine)
                    QVERIFY2(std::isnan(fit.c()), qPrintable(at));
                if (kind == KwStatTwoColumnData::Linear)
                    QVERIFY2(fit.d() == 0.0, qPrintable(at));
                // A level through logarithms comes back within their rounding.
                if (transformed)
                    QVERIFY2(std::fabs(fit.a() - level) <= 4e-15 * level, qPrintable(at));
                else
                    QVERIFY2(fit.a() == level, qPrintable(at));
            }
        }
    }

    // Quadratics of x at years, at 1e-7..1e-5, far from 0 with little spread, and of y
    // far from 0: the coefficients are the exact least squares of the points rounded to a
    // double (to a unit in the last place), and what the results show is their text.
    void illConditionedQuadratics_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QStringList>("exact");
        QTest::addColumn<QStringList>("shown");
        for (const QStringList &row : referenceTable(QStringLiteral("statdigits_quadratic.txt")))
            QTest::newRow(qPrintable(row.at(0))) << numbers(row.at(1)) << numbers(row.at(2)) << numbers(row.at(3))
                                                 << numbers(row.at(4));
    }
    void illConditionedQuadratics()
    {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QStringList, exact);
        QFETCH(QStringList, shown);
        KwStatData3 data;
        typeColumn(data, 0, xs);
        typeColumn(data, 1, ys);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::Quadratic);
        QCOMPARE(fit.status(), int(KwStatTwoColumnData::Fitted));
        const double ours[3] = {fit.a(), fit.b(), fit.c()};
        for (int k = 0; k < 3; ++k) {
            const double e = cNumber(exact.at(k));
            const double unit = std::nextafter(std::fabs(e), std::numeric_limits<double>::infinity()) - std::fabs(e);
            QVERIFY2(std::fabs(ours[k] - e) <= unit,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg("abc"[k]).arg(ours[k], 0, 'g', 17).arg(exact.at(k))));
        }
        QCOMPARE(modelRows(pair, 3), shown);
    }

    // Five or six points at uneven x: the sinusoid is the best one, as low a sum of
    // squares as R's best (statdigits_sine.txt: its sum, a, b, c, d, R^2); the first row
    // is the set where two minima lie 0.18 apart in b. Where no wave is fitted, a wave of
    // less than an eighth of a period across the points (one flattening into a curve of
    // no wave) meets them better than R's.
    void sinusoidThroughFewPoints_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QStringList>("best");
        for (const QStringList &row : referenceTable(QStringLiteral("statdigits_sine.txt")))
            QTest::newRow(qPrintable(row.at(0))) << numbers(row.at(1)) << numbers(row.at(2)) << numbers(row.at(3));
    }
    void sinusoidThroughFewPoints()
    {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QStringList, best);
        KwStatData3 data;
        typeColumn(data, 0, xs);
        typeColumn(data, 1, ys);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        const KwRegressionResult fit = pair.calculate(0, 1, KwStatTwoColumnData::Sinusoidal);
        QVector<QPointF> points;
        for (int i = 0; i < xs.size(); ++i)
            points << QPointF(cNumber(xs.at(i)), cNumber(ys.at(i)));
        const double reference = cNumber(best.at(0));
        if (fit.status() == KwStatTwoColumnData::NoSinusoid) {
            const double eighth = kwPi / (4.0 * (points.last().x() - points.first().x()));
            double flattest = std::numeric_limits<double>::infinity();
            for (double b = eighth; b > eighth / 64; b /= 2)
                flattest = std::min(flattest, profileSumOfSquares(points, b));
            QVERIFY2(flattest < reference, qPrintable(QStringLiteral("no wave, where R's has %1 (a flat one %2)")
                                                              .arg(reference).arg(flattest)));
            return;
        }
        QCOMPARE(fit.status(), int(KwStatTwoColumnData::Fitted));
        const double rss = sinusoidResidualSumOfSquares(points, fit.a(), fit.b(), fit.c(), fit.d());
        // Each residual is good to a few units in the last place of y (and of b x).
        double rounding = 0.0;
        for (const QPointF &p : points)
            rounding = std::max(rounding, 8 * std::numeric_limits<double>::epsilon()
                                                  * (std::fabs(p.y()) + fit.a() * (1 + fit.b() * std::fabs(p.x()))));
        QVERIFY2(rss <= reference * (1 + 1e-6) + points.size() * rounding * rounding,
                 qPrintable(QStringLiteral("%1 (b %2) against R's %3 (b %4)").arg(rss, 0, 'g', 6).arg(fit.b(), 0, 'g', 8)
                                    .arg(reference, 0, 'g', 6).arg(best.at(2))));
        if (QByteArray(QTest::currentDataTag()) == "issue")
            QCOMPARE(modelRows(pair, 4), (QStringList{"0.007052", "1.35797", "0.447632", "-17.497447"}));
    }

    // Typed decimals on a grid, each counted in its [low, high) class exactly: at every
    // class count the classes of the histogram (from half a class below the whole widths
    // under the minimum) and of GROUPN (from the half-shifted grid), their starts and
    // counts against exact decimal arithmetic; the first three rows the sets 0.1 ... 2.1,
    // 1000.1 ... 1001.0 and 1234567.125 + k 0.001.
    void classEdges_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("counts");
        for (const QStringList &row : referenceTable(QStringLiteral("statdigits_classes.txt")))
            QTest::newRow(qPrintable(row.at(0))) << numbers(row.at(1)) << QStringList(row.mid(2));
    }
    void classEdges()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, counts);
        KwStatData3 data;
        typeColumn(data, 0, texts);
        KwStatColumn3 &column = data.editColumn(0);
        column.computeStatistics();
        const auto shown = [](const KwCellTable &table) {
            QStringList n;
            for (const KwCellDataMem &c : table)
                n << QString::number(c.m_frequency);
            return n.join(QLatin1Char(','));
        };
        QCOMPARE(counts.size(), 30);
        for (const QString &expected : counts) {
            const QStringList field = numbers(expected);
            const int d = field.at(0).toInt();
            KwCellTable table;
            QVERIFY(column.groupIntoClasses(niceClassWidth(column.min(), column.max(), d), table, true, 0.0));
            QVERIFY2(!table.empty() && table.front().m_value == cNumber(field.at(1)),
                     qPrintable(QStringLiteral("%1 groups start at %2").arg(d).arg(table.front().m_value, 0, 'g', 17)));
            QCOMPARE(shown(table), field.at(2));
            column.histogramClasses(d, table);
            QVERIFY2(!table.empty() && table.front().m_value == cNumber(field.at(3)),
                     qPrintable(QStringLiteral("%1 classes start at %2").arg(d).arg(table.front().m_value, 0, 'g', 17)));
            QCOMPARE(shown(table), field.at(4));
        }
    }
};

KW_TEST_MAIN(TstStatDigits)
#include "tst_statdigits.moc"
