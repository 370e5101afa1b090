/*
 * Checks the statistics graph components on two levels: the numbers they derive from a data set,
 * and the pictures and click regions they leave after drawing. Tests fill a KwStatData3, choose a
 * graph type with data sets, then either call findExtents on a bare component or render a whole
 * KwStatWidget and inspect its image and hit regions. Counts, quartiles and residuals are also
 * compared with R or numpy: cases are written to a text table, an outside program reads it, and
 * its answers come back keyed by case name. Where the outside program is absent, the comparison is
 * skipped. The quartile settings are shared by the whole program, so they must be set before
 * statistics are read and put back afterwards.
 */
#include "kwtest.h"
#include "kwtestcompare.h"
#include "kwtestconsumer.h"
#include "tst_statgraphs_fixture.h"

#include "stats/graphs/kwsgcbargraph.h"
#include "stats/graphs/kwsgcboxplot.h"
#include "stats/graphs/kwsgccummulativefrequency.h"
#include "stats/graphs/kwsgcfreqpoly.h"
#include "stats/graphs/kwsgccumulativehistogram.h"
#include "stats/graphs/kwsgchistogram.h"
#include "stats/graphs/kwsgcresidualsgraph.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/graphs/kwstemleafgraph.h"

#include "foundation/util/kwstatcompatibility.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtSvg/QSvgGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

using namespace StatGraphFixture;

namespace {

// Both paths go through KwTest::consumerProgram before use, and an empty result there means the
// program cannot be run.
const QString rscript = QStringLiteral("/usr/bin/Rscript");
const QString python = QStringLiteral("/usr/bin/python3");

// One named sample for the reference programs. The name is the first word of each table line and
// the key of the answer, so it must contain no spaces and be unique within a run. Vectors a test
// does not need stay empty and add no lines.
struct Case
{
    QString name;
    QVector<double> x;
    QVector<double> y;
    QVector<double> breaks;
};

// Replaces the column's contents, putting values[i] in row i. Clearing first matters when the new
// list is shorter than the old one, since leftover rows would otherwise join the sample.
void fillVector(KwStatData3 &data, int column, const QVector<double> &values)
{
    KwStatColumn3 &c = data.editColumn(column);
    c.clear();
    for (int i = 0; i < values.size(); ++i)
        c.setCellNumber(i, values[i]);
    c.markChanged();
}

// Writes one value per line as name, key and number, for example "small x 1", with key b for class
// edges. Seventeen significant digits let a double survive the trip through text unchanged, so a
// value lying on a class edge is still on it when the reference program reads it. Edges keep their
// ascending order, which numpy.histogram requires.
QString tableOf(const QVector<Case> &cases)
{
    QString table;
    for (const Case &c : cases) {
        for (double b : c.breaks)
            table += QStringLiteral("%1 b %2\n").arg(c.name).arg(b, 0, 'g', 17);
        for (double v : c.x)
            table += QStringLiteral("%1 x %2\n").arg(c.name).arg(v, 0, 'g', 17);
        for (double v : c.y)
            table += QStringLiteral("%1 y %2\n").arg(c.name).arg(v, 0, 'g', 17);
    }
    return table;
}

// Runs a reference program over the table; one list of numbers per case name.
QMap<QString, QVector<double>> runReference(const QString &program, const QStringList &arguments,
                                            const QString &table, QString *why)
{
    // Stays empty on failure, with the reason in *why. Callers therefore compare its size with the
    // number of cases before they look anything up.
    QMap<QString, QVector<double>> results;
    QTemporaryFile file;
    if (!file.open()) {
        *why = QStringLiteral("no temporary file");
        return results;
    }
    file.write(table.toUtf8());
    // Closing flushes the text to disk before the other program opens it. The file itself lives
    // until the QTemporaryFile goes out of scope, so it is still there during the run.
    file.close();
    QString out;
    QString errors;
    // The table's path goes last, after the caller's arguments, so a script sees its mode first
    // and the file second.
    if (KwTest::runConsumer(program, arguments + QStringList{file.fileName()}, &out, &errors) != 0) {
        *why = errors;
        return results;
    }
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The first word is the case name and the rest are its numbers: "ties 1 3" becomes ties ->
        // {1, 3}. A word that is no number turns into 0 and then fails the caller's comparison.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<double> numbers;
        for (int i = 1; i < parts.size(); ++i)
            numbers << parts[i].toDouble();
        results.insert(parts.value(0), numbers);
    }
    return results;
}

// Repeatable pseudo-random sample of n values from offset to offset + scale, in steps of a
// hundredth. The same seed gives the same values on each run, so a failure can be reproduced.
QVector<double> spread(int n, double scale, double offset, int seed)
{
    QVector<double> v;
    unsigned s = unsigned(seed);
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on; a
        // signed type would overflow with undefined behaviour. With seed 7 the first state is
        // 3429651764.
        s = s * 1103515245u + 12345u;
        // Continuing seed 7 with scale 50 and offset 10: the state shifted by 8 is 13397077, its
        // last five digits give 0.97077, times 50 is 48.5385, rounded 48.54, plus 10 is 58.54.
        // Dropping the low bits matters because they repeat with short periods in such a
        // generator.
        v << std::round(((s >> 8) % 100000) / 100000.0 * scale * 100.0) / 100.0 + offset;
    }
    return v;
}

// Ink of the first data set's pen, however antialiasing lightened it.
bool reddish(const QImage &image, const QRect &area)
{
    // Clipping keeps pixelColor inside the image. An area wholly outside gives an empty rectangle,
    // the loops do not run and the answer is false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red must lead both other channels by more than 40. The pure pen (128, 0, 0) passes,
            // and so does the same pen half blended with white, about (192, 128, 128). White and
            // grey fail because their channels are equal, and very light tints fail the limit of
            // 235.
            if (c.red() > c.green() + 40 && c.red() > c.blue() + 40 && c.red() < 235)
                return true;
        }
    }
    return false;
}

// Gives null when the widget's current kind is not a plane kind, so tests that run over several
// types check the result before using it.
KwStatsGraphPlane *planeKind(KwStatWidget &widget)
{
    return dynamic_cast<KwStatsGraphPlane *>(widget.graphKind());
}

// The plotted area of the last drawing.
QRect plotArea(KwStatWidget &widget)
{
    // Depends on the regions left by the last drawing, so the widget must have been rendered
    // first. Without a valid plotted area the whole 480 by 360 picture stands in.
    const QRect r = widget.hitRegions().fixedRect(KwHitRegionSet::PlottedArea);
    return r.isValid() ? r : QRect(0, 0, 480, 360);
}

// Three columns of ten values and data sets 1 and 2 of the type on them (columns A and B,
// then B and C, both with C third), classes of width 1.
void fillTwoSets(KwStatData3 &data, int type)
{
    fillColumn(data, 0, {2, 3, 3, 4, 4, 4, 5, 5, 6, 9});
    fillColumn(data, 1, {1, 3, 4, 4, 5, 5, 5, 6, 7, 7});
    fillColumn(data, 2, {3, 1, 2, 4, 2, 3, 1, 5, 2, 2});
    data.setGraphType(type);
    for (int k = 0; k < 2; ++k) {
        data.options().dataSet(k).setColumn(0, k);
        data.options().dataSet(k).setColumn(1, k + 1);
        data.options().dataSet(k).setColumn(2, 2);
    }
    // The values are whole numbers, so classes of width 1 keep different values apart.
    data.options().setHistogramWidth(1);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row.
class TstStatComponents : public QObject
{
    Q_OBJECT

private slots:
    void histogramRules();
    void histogramCountsAgainstReferences();
    void cumulativeAgainstR();
    void boxPlotAgainstR();
    void residualsAgainstR();
    void pieSectors();
    void dividedBar();
    void dotPiles();
    void lineGaps();
    void stemAndLeaf_data();
    void stemAndLeaf();
    void componentPictures_data();
    void componentPictures();
    void svgMatchesRaster();
    void manyClasses();
    void paintLeavesComponentsAsLaidOut_data();
    void paintLeavesComponentsAsLaidOut();
};

// Pins down how a histogram picks its classes: automatic width, automatic and fixed start, and
// ready-made intervals that must be kept as given. It works on bare components, so neither a
// widget nor an outside program is involved.
void TstStatComponents::histogramRules()
{
    KwStatData3 data;
    fillColumn(data, 0, {1, 2, 3, 4, 100});
    useSets(data, 8, {0});
    // -1 asks for an automatic width, which comes out as 10 for data from 1 to 100.
    data.options().setHistogramWidth(-1);
    KwSGCHistogram h;
    KwSGraphExtents e;
    h.findExtents(0, &data, &e);
    QCOMPARE(h.classWidth(), 10.0);
    // From -5 to 105 in steps of 10 makes eleven classes. The empty ones between 5 and 95 are
    // counted too, so the list has no holes.
    QCOMPARE(int(h.statCells().size()), 11);
    // The grouping starts half a class below the first multiple under the minimum, for
    // positive data too: [-5, 5) ... [95, 105).
    QCOMPARE(h.statCells().front().m_value, -5.0);
    QCOMPARE(h.statCells().back().m_value, 95.0);
    QCOMPARE(h.statCells().back().m_frequency, 1.0);
    // The x range reaches one and a half class widths beyond the data on both sides: 1 - 15 = -14
    // and 100 + 15 = 115.
    QCOMPARE(e.xMin(), 1.0 - 15.0);
    QCOMPARE(e.xMax(), 115.0);
    QCOMPARE(e.yMax(), 4.0); // [-5, 5) holds 1..4
    // A width of 0 or less other than -1 is automatic too.
    data.options().setHistogramWidth(-3);
    KwSGCHistogram h2;
    // The same extents object serves several components, so the range found by the previous one is
    // dropped first.
    e.reset();
    h2.findExtents(0, &data, &e);
    QCOMPARE(h2.classWidth(), 10.0);
    data.options().setHistogramWidth(-1);
    data.options().setHistogramAutoStartGroups(false);
    data.options().setHistogramStartGroups(0);
    KwSGCHistogram h3;
    e.reset();
    h3.findExtents(0, &data, &e);
    // With a fixed start at 0 the classes are [0, 10) up to [100, 110). The value 100 lies on an
    // edge and opens a class of its own, because a class includes its lower edge and not its upper
    // one.
    QCOMPARE(h3.statCells().front().m_value, 0.0);
    QCOMPARE(h3.statCells().back().m_value, 100.0);

    // Interval data: 0-10 (5) and 10-30 (10).
    KwStatData3 intervals;
    // A frequency column describes a class in one cell: the value is the lower edge, m_upper the
    // upper edge and m_frequency the count. The two classes differ in width on purpose, so that
    // count and density give different heights.
    KwStatColumn3 &f = intervals.editColumn(1);
    f.setDataType(KwStatColumn3::Frequency);
    KwCellData c;
    c.m_value = 0;
    c.m_upper = 10;
    c.m_frequency = 5;
    c.m_raw = QStringLiteral("0-10");
    f.setCellValue(0, c);
    c.m_value = 10;
    c.m_upper = 30;
    c.m_frequency = 10;
    c.m_raw = QStringLiteral("10-30");
    f.setCellValue(1, c);
    f.setBaseType(KwStatColumn3::Group);
    useSets(intervals, 8, {1});
    for (int mode : {0, 3}) {
        intervals.options().setHistogramShowFreq(mode);
        KwSGCHistogram hi;
        KwSGraphExtents ei;
        hi.findExtents(0, &intervals, &ei);
        QCOMPARE(hi.classWidth(), 10.0);
        // Mode 0 draws counts, so the taller bar is 10. Mode 3 divides by the class width: 5 / 10
        // and 10 / 20 are both 0.5.
        QCOMPARE(ei.yMax(), mode == 0 ? 10.0 : 0.5);
        // Given intervals get no padding: the axis runs exactly from the first lower edge to the
        // last upper edge.
        QCOMPARE(ei.xMin(), 0.0);
        QCOMPARE(ei.xMax(), 30.0);
    }
}

// The histogram chooses the classes and the outside programs count the same values within those
// edges. This verifies the counting and not the choice of classes, which histogramRules covers.
void TstStatComponents::histogramCountsAgainstReferences()
{
    const QString r = KwTest::consumerProgram(rscript);
    const QString py = KwTest::consumerProgram(python);
    if (r.isEmpty())
        QSKIP("/usr/bin/Rscript is not installed");
    // A width of -1 means automatic, and start has an effect only where autoStart is false.
    struct Setup
    {
        const char *name;
        QVector<double> x;
        double width;
        bool autoStart;
        double start;
    };
    const QVector<Setup> setups = {
        {"small", {1, 2, 2, 3, 3, 3, 4, 4, 5, 7}, 1, true, 0},
        {"automatic", spread(200, 50, 10, 7), -1, true, 0},
        {"wide", spread(300, 1000, -400, 11), 75, true, 0},
        {"fixedstart", spread(120, 20, 0, 3), 2.5, false, -1},
        {"fractions", spread(80, 1, 0, 5), 0.1, true, 0},
    };
    QVector<Case> cases;
    QVector<QVector<double>> ours;
    for (const Setup &s : setups) {
        KwStatData3 data;
        fillVector(data, 0, s.x);
        useSets(data, 8, {0});
        data.options().setHistogramWidth(s.width);
        data.options().setHistogramAutoStartGroups(s.autoStart);
        data.options().setHistogramStartGroups(s.start);
        KwSGCHistogram h;
        KwSGraphExtents e;
        h.findExtents(0, &data, &e);
        Case c;
        c.name = QString::fromLatin1(s.name);
        c.x = s.x;
        QVector<double> counts;
        for (const KwCellDataMem &k : h.statCells()) {
            c.breaks << k.m_value;
            counts << k.m_frequency;
        }
        // n classes have n + 1 edges. The loop collects the lower ones, so the upper edge of the
        // last class completes the list.
        c.breaks << h.statCells().back().m_upper;
        cases << c;
        ours << counts;
    }
    QString why;
    const auto fromR = runReference(r, {KwTest::dataPath(QStringLiteral("statgraphsref.R")), QStringLiteral("hist")},
                                    tableOf(cases), &why);
    // A size mismatch covers both a failed run and a missing case, and stops the test before the
    // lookups below.
    QVERIFY2(fromR.size() == cases.size(), qPrintable(why));
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(fromR[cases[i].name], ours[i]);
    // R has already confirmed the counts here, so a machine without Python still passes on that
    // comparison alone.
    if (py.isEmpty())
        return;
    // numpy treats its classes as closed below and open above, like the histogram, except that its
    // last class also includes the upper edge. Output is one line per case in the form
    // runReference parses.
    const QString script = QStringLiteral(
            "import sys, numpy\n"
            "cases = {}\n"
            "for line in open(sys.argv[1]):\n"
            "    name, key, v = line.split()\n"
            "    cases.setdefault(name, {'b': [], 'x': [], 'y': []})[key].append(float(v))\n"
            "for name, c in cases.items():\n"
            "    counts, _ = numpy.histogram(c['x'], bins=c['b'])\n"
            "    print(name, ' '.join(str(int(n)) for n in counts))\n");
    // With -c the script text is no argument of its own, so the table's path appended by
    // runReference arrives as sys.argv[1].
    const auto fromNumpy = runReference(py, {QStringLiteral("-c"), script}, tableOf(cases), &why);
    QVERIFY2(fromNumpy.size() == cases.size(), qPrintable(why));
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(fromNumpy[cases[i].name], ours[i]);
}

// Fixed examples come first and need no outside program; running totals for larger samples are
// then compared with R.
void TstStatComponents::cumulativeAgainstR()
{
    // The line of single values 1, 2, 2, 4: (0, 0), (1, 1), (2, 3), (4, 4), arrow to 6.
    KwStatData3 data;
    fillColumn(data, 0, {1, 2, 2, 4});
    useSets(data, 9, {0});
    data.options().setCfPlotShowArrow(true);
    KwSGCCummulativeFrequency c;
    KwSGraphExtents e;
    c.findExtents(0, &data, &e);
    // Neighbouring different values lie 1 and 2 apart, so the smallest gap is 1; the repeated 2
    // does not count as a gap of 0. The arrow ends at 6, two beyond the largest value.
    QCOMPARE(c.smallestGap(), 1.0);
    QCOMPARE(e.xMin(), 1.0);
    QCOMPARE(c.arrowEnd(), 6.0);
    QCOMPARE(e.yMax(), 4.0);
    fillColumn(data, 0, {5, 6, 8});
    KwSGCCummulativeFrequency c2;
    e.reset();
    c2.findExtents(0, &data, &e);
    // For 5, 6, 8 the axis begins at 3, two below the smallest value, whereas the sample starting
    // at 1 above keeps its axis at 1.
    QCOMPARE(e.xMin(), 3.0);

    const QString r = KwTest::consumerProgram(rscript);
    if (r.isEmpty())
        QSKIP("/usr/bin/Rscript is not installed");
    // "ties" has repeated, negative and unsorted values, which exercises sorting and the merging
    // of equal values.
    QVector<Case> cases = {{"dice", {3, 1, 4, 1, 5, 2, 6, 5, 3, 5}, {}, {}},
                           {"spread", spread(150, 30, 0, 9), {}, {}},
                           {"ties", {2.5, 2.5, 2.5, -1, 0, 0, 7}, {}, {}}};
    QVector<QVector<double>> ours;
    for (const Case &k : cases) {
        KwStatData3 d;
        fillVector(d, 0, k.x);
        useSets(d, 9, {0});
        KwSGCCummulativeFrequency component;
        KwSGraphExtents x;
        component.findExtents(0, &d, &x);
        // A record's frequency is a running total here, not the count of its own value: 1, 2, 2, 4
        // gives 1, 3, 4.
        QVector<double> totals;
        for (const KwCellDataMem &record : component.statCells())
            totals << record.m_frequency;
        ours << totals;
    }
    QString why;
    const auto ref = runReference(r, {KwTest::dataPath(QStringLiteral("statgraphsref.R")), QStringLiteral("cum")},
                                  tableOf(cases), &why);
    QVERIFY2(ref.size() == cases.size(), qPrintable(why));
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(ref[cases[i].name], ours[i]);
}

// Quartiles of each compatibility setting against R's matching definition: the hinges
// of fivenum, quantile types 7 and 2; R runs once for the three.
void TstStatComponents::boxPlotAgainstR()
{
    const QString r = KwTest::consumerProgram(rscript);
    if (r.isEmpty())
        QSKIP("/usr/bin/Rscript is not installed");
    // The first case has values far out on both sides, so its whiskers must stop short of the
    // minimum and maximum.
    QVector<Case> cases = {{"outliers", {1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 60, -25}, {}, {}},
                           {"even", spread(40, 10, 0, 21) << 40 << 42, {}, {}},
                           {"odd", spread(33, 5, 2, 13) << -20, {}, {}}};
    QString why;
    const auto ref = runReference(r, {KwTest::dataPath(QStringLiteral("statgraphsref.R")), QStringLiteral("box")},
                                  tableOf(cases), &why);
    QVERIFY2(ref.size() == cases.size(), qPrintable(why));
    // Pairs two compatibility settings with the place of R's answer. R returns six numbers per
    // case, a Q1 and Q3 pair for each definition, and reference is the index of Q1 with Q3 right
    // behind it.
    struct Setting
    {
        const char *name;
        int quartileMethod;
        int percentileMethod;
        int reference; // 0 type 7, 2 type 2, 4 fivenum
    };
    for (const Setting &setting : {Setting{"hinges", 1, 0, 4}, Setting{"type7", 2, 0, 0}, Setting{"type2", 2, 1, 2}}) {
        // Every new data set reads the calculation choices from the settings: set them after.
        const auto setMethods = [&] {
            KwStatCompatibility::instance()->setQuartileMethod(setting.quartileMethod);
            KwStatCompatibility::instance()->setPercentileMethod(setting.percentileMethod);
        };
        const int reference = setting.reference;
        for (const Case &k : cases) {
            KwStatData3 data;
            // Called after the data set exists and before its statistics are read; in the other
            // order the quartiles would follow the choices the new data set loaded.
            setMethods();
            fillVector(data, 0, k.x);
            useSets(data, 2, {0});
            KwSGCBoxPlotH box;
            KwSGraphExtents e;
            box.findExtents(0, &data, &e);
            const KwColumnStatistics &c = data.statistics(0);
            const double q1 = ref[k.name][reference];
            const double q3 = ref[k.name][reference + 1];
            QVERIFY2(KwTest::near(c.q1, q1, 1e-9), qPrintable(QStringLiteral("%1 q1 %2 vs %3").arg(k.name).arg(c.q1).arg(q1)));
            QVERIFY2(KwTest::near(c.q3, q3, 1e-9), qPrintable(QStringLiteral("%1 q3 %2 vs %3").arg(k.name).arg(c.q3).arg(q3)));
            // Fences from R's quartiles: whiskers end at the last values inside 1.5 IQR.
            const double iqr = q3 - q1;
            // Start values beyond any sample, so the first value inside a fence replaces them.
            // Worked with the hinges of "outliers": Q1 2.5 and Q3 8.5 give an IQR of 6 and fences
            // at -6.5 and 17.5, so the whiskers end at 1 and 9.
            double upper = -1e300, lower = 1e300;
            for (double v : k.x) {
                if (v <= q3 + 1.5 * iqr)
                    upper = std::max(upper, v);
                if (v >= q1 - 1.5 * iqr)
                    lower = std::min(lower, v);
            }
            const KwBoxPlotFences f = boxPlotFences(&data, 0, true, true);
            QVERIFY(KwTest::near(f.upperWhisker(), upper, 1e-9));
            QVERIFY(KwTest::near(f.lowerWhisker(), lower, 1e-9));
            // The outer limits lie at 3 IQR but never beyond the data. In the same example 8.5 +
            // 18 = 26.5 is below the maximum 60, and 2.5 - 18 = -15.5 is above the minimum -25, so
            // both limits hold as computed.
            QVERIFY(KwTest::near(f.upperExtreme(), std::min(c.max, q3 + 3 * iqr), 1e-9));
            QVERIFY(KwTest::near(f.lowerExtreme(), std::max(c.min, q1 - 3 * iqr), 1e-9));
        }
        // The picture: box edges at the quartiles, whisker caps at the fences.
        KwStatWidget widget(false, true);
        setMethods();
        fillVector(*widget.statData(), 0, cases[0].x);
        useSets(*widget.statData(), 2, {0});
        const QImage image = render(widget);
        KwTest::saveImage(image, QStringLiteral("statcomponent_boxplot_") + QString::fromLatin1(setting.name));
        KwStatsGraphPlane *kind = planeKind(widget);
        const KwColumnStatistics &c = widget.statData()->statistics(0);
        // A horizontal box plot has values along x and one level per data set along y. Probing at
        // level + 0.2 and level + 0.1 hits the box edge and the cap beside the centre line, where
        // the whisker runs.
        const double level = kind->extents().boxLevel(0);
        for (double v : {c.q1, c.q3}) {
            const QPointF p = screenPoint(&kind->plane(), v, level + 0.2);
            // A square of 3 by 3 pixels allows for rounding of the line position and for
            // antialiasing.
            QVERIFY(reddish(image, QRect(int(p.x()) - 1, int(p.y()) - 1, 3, 3)));
        }
        const KwBoxPlotFences f = boxPlotFences(widget.statData(), 0, true, true);
        const QPointF cap = screenPoint(&kind->plane(), f.upperWhisker(), level + 0.1);
        QVERIFY(reddish(image, QRect(int(cap.x()) - 1, int(cap.y()) - 1, 3, 3)));
    }
    // The settings object is a single shared instance, so the values are returned to 0 for the
    // tests that follow.
    KwStatCompatibility::instance()->setQuartileMethod(0);
    KwStatCompatibility::instance()->setPercentileMethod(0);
}

// Compares the residuals row by row with R, then checks that the y range fits them exactly. The
// row order must be kept, as the two lists are matched by index.
void TstStatComponents::residualsAgainstR()
{
    const QString r = KwTest::consumerProgram(rscript);
    if (r.isEmpty())
        QSKIP("/usr/bin/Rscript is not installed");
    // A straight least-squares line through the first case is y = 2.02x - 0.02, which leaves 2.1 -
    // 2.00 = 0.10 at x = 1 and -0.26 at x = 4, the lowest residual.
    QVector<Case> cases = {{"line", {1, 2, 3, 4, 5, 6}, {2.1, 3.9, 6.2, 7.8, 10.1, 12.2}, {}},
                           {"noisy", spread(30, 10, 0, 4), spread(30, 20, 5, 8), {}}};
    QString why;
    const auto ref = runReference(r, {KwTest::dataPath(QStringLiteral("statgraphsref.R")), QStringLiteral("resid")},
                                  tableOf(cases), &why);
    QVERIFY2(ref.size() == cases.size(), qPrintable(why));
    for (const Case &k : cases) {
        KwStatData3 data;
        fillVector(data, 0, k.x);
        fillVector(data, 1, k.y);
        data.setGraphType(12);
        data.options().dataSet(0).setColumn(0, 0);
        data.options().dataSet(0).setColumn(1, 1);
        KwSGCResidualsGraph g;
        KwSGraphExtents e;
        g.findExtents(0, &data, &e);
        QCOMPARE(g.xColumn(), 0);
        const QVector<double> &expected = ref[k.name];
        // Guards the indexing below: a short answer from R would otherwise be read past its end.
        QCOMPARE(expected.size(), k.x.size());
        for (int i = 0; i < k.x.size(); ++i) {
            const double mine = g.residuals()->cellDataAt(i).m_value;
            QVERIFY2(KwTest::near(mine, expected[i], 1e-8), qPrintable(QStringLiteral("%1 row %2: %3 vs %4").arg(k.name).arg(i).arg(mine).arg(expected[i])));
        }
        // The range is taken from the residuals and not from the y column, and it has no margin
        // added.
        QVERIFY(KwTest::near(e.yMin(), *std::min_element(expected.begin(), expected.end()), 1e-8));
        QVERIFY(KwTest::near(e.yMax(), *std::max_element(expected.begin(), expected.end()), 1e-8));
    }
}

void TstStatComponents::pieSectors()
{
    KwStatWidget widget(false, true);
    // A reference to the widget's own data, so the edits below need no copying back before the
    // rendering.
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 1, 2, 4});
    data.editColumn(0).setCellState(3, KwCellData::Masked); // takes no share
    fillLabels(data, 1, {"a", "b", "c", "d"});
    data.refreshColumnTypes();
    useSets(data, 3, {0});
    data.options().setPieGraphSectorShow(2);
    const QImage image = render(widget);
    KwTest::saveImage(image, QStringLiteral("statcomponent_pie"));
    // A pie region stores its geometry unusually: the rectangle's top left is the centre, its
    // width the start angle, its height the end angle, and shape the radius. The sweep is
    // therefore height minus width, and it is summed in case one sector has several regions.
    double swept[3] = {0, 0, 0};
    for (const KwSRegionRec &rec : widget.hitRegions().regionRecs()) {
        QVERIFY(rec.shape > 0);
        // Items 0 to 2 only: the masked fourth value must leave no region behind.
        QVERIFY(rec.item >= 0 && rec.item < 3);
        swept[rec.item] += rec.rect.height() - rec.rect.width();
    }
    // Angles against the shares 1/4, 1/4, 1/2; the first sector starts at 12 o'clock.
    QVERIFY(KwTest::near(swept[0], 90, 1e-9));
    QVERIFY(KwTest::near(swept[1], 90, 1e-9));
    QVERIFY(KwTest::near(swept[2], 180, 1e-9));
    // Angles count clockwise from 3 o'clock, so -90 is 12 o'clock. The sectors run from -90 to 0,
    // 0 to 90 and 90 to 270, which is why the probes below lie up right, down right and left.
    QCOMPARE(widget.hitRegions().regionRecs().front().rect.width(), -90.0);
    // Ink in each sector: up right, down right, left half.
    const KwSRegionRec first = widget.hitRegions().regionRecs().front();
    const QPointF c = first.rect.topLeft();
    const double radius = first.shape;
    const QPoint probes[3] = {(c + QPointF(radius * 0.5, -radius * 0.5)).toPoint(),
                              (c + QPointF(radius * 0.5, radius * 0.5)).toPoint(),
                              (c + QPointF(-radius * 0.6, 0)).toPoint()};
    QColor seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = image.pixelColor(probes[i]);
        QVERIFY(seen[i] != QColor(Qt::white));
        std::vector<KwSRegionRec> hit;
        // The hit test must agree with the paint: the point that shows a sector's colour also
        // finds that sector's item.
        QVERIFY(widget.hitRegions().findRegionRec(probes[i], hit));
        QCOMPARE(hit.front().item, i);
    }
    QVERIFY(seen[0] != seen[1] && seen[1] != seen[2]);
    // The label of the first sector reads "a - 25%" at 45 degrees right of 12 o'clock.
    const QRect label = KwTest::inkBox(image, QRect((c + QPointF(radius * 0.3, -radius * 0.85)).toPoint(),
                                                    QSize(int(radius * 0.6), int(radius * 0.5))), 60);
    QVERIFY(!label.isNull());
}

void TstStatComponents::dividedBar()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 3});
    data.editColumn(0).setCellState(1, KwCellData::Highlighted);
    useSets(data, 24, {0});
    // 406 wide leaves 400 after a margin of 3 on each side, which keeps the expected widths whole.
    QImage image = blank(QSize(406, 100));
    {
        // The inner block ends the painter before the image is saved. Layout must come before
        // drawing, since drawing uses the measured positions.
        QPainter painter(&image);
        widget.layOutGraph(&painter, QRect(0, 0, 406, 100), false);
        widget.drawGraph(&painter, QRect(0, 0, 406, 100), false);
    }
    KwTest::saveImage(image, QStringLiteral("statcomponent_dividedbar"));
    const auto &recs = widget.hitRegions().regionRecs();
    QCOMPARE(int(recs.size()), 2);
    // 400 wide inside the margins, less 12 for one highlighted segment: 97 and 291.
    QVERIFY(KwTest::near(recs[0].rect.width(), 97, 1e-9));
    // A highlighted segment is set off by 6 on both sides. The first ends at 100, so the second
    // starts at 106, and 106 + 291 + 6 reaches the right margin at 403.
    QCOMPARE(recs[1].rect.left(), 3.0 + 97 + 6);
    QVERIFY(KwTest::near(recs[1].rect.width(), 291, 1e-9));
}

// Dots of equal value pile up across data sets, so the second set continues on top of the first
// instead of starting again at height 1.
void TstStatComponents::dotPiles()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {2, 2, 3});
    fillColumn(data, 1, {2, 5});
    // Two ways of having no dot are tested together: a frequency of 0 here and a masked cell on
    // the next line.
    data.editColumn(1).setCellFrequency(1, 0);
    data.editColumn(0).setCellState(2, KwCellData::Masked);
    useSets(data, 6, {0, 1});
    const QImage image = render(widget);
    KwTest::saveImage(image, QStringLiteral("statcomponent_dotpiles"));
    KwStatsGraphPlane *kind = planeKind(widget);
    // Value 2: dots at heights 1 and 2 (set 0), 3 (set 1); value 5 has frequency 0.
    const auto &recs = widget.hitRegions().regionRecs();
    QCOMPARE(int(recs.size()), 3);
    for (int i = 0; i < 3; ++i) {
        // The regions come in drawing order, from the bottom of the pile upwards, so the record at
        // index i belongs to height i + 1.
        const QPointF p = screenPoint(&kind->plane(), 2, i + 1);
        QVERIFY(KwTest::near(recs[size_t(i)].rect.center().x(), p.x(), 1e-6));
        QVERIFY(KwTest::near(recs[size_t(i)].rect.center().y(), p.y(), 1e-6));
    }
    QVERIFY(kind->extents().yMax() >= 3.0);
}

// A masked row gets no click region but keeps its place on the x axis, so the rows after it do not
// move up.
void TstStatComponents::lineGaps()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 3, 2, 5, 4});
    data.editColumn(0).setCellState(2, KwCellData::Masked);
    useSets(data, 4, {0});
    data.options().dataSet(0).setSmoothingType(0);
    render(widget);
    QCOMPARE(int(widget.hitRegions().regionRecs().size()), 4);
    KwStatsGraphPlane *kind = planeKind(widget);
    // Rows are plotted at row number plus one. Five rows reach x = 5 although only four of them
    // are drawn.
    QCOMPARE(kind->extents().xMax(), 5.0);
    const QPointF p = screenPoint(&kind->plane(), 2, 3); // row 1 at x = 2
    QVERIFY(KwTest::near(widget.hitRegions().regionRecs()[1].rect.center().x(), p.x(), 1.0));
    data.options().dataSet(0).setFillGaps(false);
    data.options().dataSet(0).setShowPoints(false);
    render(widget);
    QCOMPARE(int(widget.hitRegions().regionRecs().size()), 4); // regions without marks too
}

// Each row gives the expected stem labels and, for each value in the given order, the index of its
// stem. In "tens" the stems are tens, so 37 belongs to stem 3 at index 2.
void TstStatComponents::stemAndLeaf_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("stems");
    QTest::addColumn<QString>("leaves"); // stem index of each row
    QTest::newRow("tens") << QVector<double>{12, 15, 23, 31, 37} << false << "1 2 3" << "0 0 1 2 2";
    // Splitting halves each stem: L takes leaves 0 to 4 and H takes 5 to 9. So 15 goes to 1H at
    // index 1 and 31 to 3L at index 4, and the empty 2H stays in the list.
    QTest::newRow("split fives") << QVector<double>{12, 15, 23, 31, 37} << true << "1L 1H 2L 2H 3L 3H" << "0 1 2 4 5";
    // Negative values are cut towards zero, so -5 needs a stem "-0" separate from the "0" that
    // holds 3. Without both, the two sides of zero would mix.
    QTest::newRow("across zero") << QVector<double>{-23, -5, 3, 14} << false << "-2 -1 -0 0 1" << "0 2 3 4";
    QTest::newRow("all negative") << QVector<double>{-23, -12, -5} << false << "-2 -1 -0" << "0 1 2";
    // Tenths have no exact binary form: 0.3 / 0.1 comes out just under 3, and plain truncation
    // would place 0.3 under stem 0.2. The values 0.3 and 0.7 catch that.
    QTest::newRow("tenths") << QVector<double>{0.12, 0.25, 0.3, 0.34, 0.41, 0.5, 0.7} << false
                            << "0.1 0.2 0.3 0.4 0.5 0.6 0.7" << "0 1 2 2 3 4 6";
    QTest::newRow("negative tenths") << QVector<double>{-0.7, -0.5, -0.3, -0.34, -0.12} << false
                                     << "-0.7 -0.6 -0.5 -0.4 -0.3 -0.2 -0.1" << "0 2 4 4 6";
    QTest::newRow("from a tenth") << QVector<double>{0.3, 0.45, 0.6, 0.92} << false << "0.3 0.4 0.5 0.6 0.7 0.8 0.9"
                                  << "0 1 3 6";
    // Stems of one thousand would run from 0 to 15, more than the 12 the test allows, so the unit
    // becomes ten thousand and only the last two values reach stem 1.
    QTest::newRow("thousands") << QVector<double>{123, 1534, 2210, 3780, 4925, 6650, 8410, 12305, 15120} << false
                               << "0 1" << "0 0 0 0 0 0 0 1 1";
    QTest::newRow("thousands split") << QVector<double>{1210, 1780, 2450, 3320, 4990} << true
                                     << "1L 1H 2L 2H 3L 3H 4L 4H" << "0 1 2 4 7";
    QTest::newRow("up to zero") << QVector<double>{-23, -5, 0} << false << "-2 -1 -0 0" << "0 2 3";
    QTest::newRow("all equal") << QVector<double>{7, 7, 7} << false << "0" << "0 0 0";
}

void TstStatComponents::stemAndLeaf()
{
    QFETCH(QVector<double>, values);
    QFETCH(bool, split);
    QFETCH(QString, stems);
    QFETCH(QString, leaves);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillVector(data, 0, values);
    data.editColumn(1).setCellNumber(0, 99); // a second column the single plot does not show
    useSets(data, 7, {0});
    // An upper limit on the number of stems; the expected labels depend on it.
    data.options().setStemLeafNumStems(12);
    data.options().setStemLeafAllowSplit(split);
    data.options().setGeneralTitle(QStringLiteral("Stems"));
    const QImage image = render(widget);
    KwTest::saveImage(image, QStringLiteral("statcomponent_stemleaf_") + KwTest::rowTag());
    auto *kind = dynamic_cast<KwStemLeafGraph *>(widget.graphKind());
    QVERIFY(kind);
    // The number and its L or H suffix are kept in separate lists of equal length, so they are
    // joined here to compare with the row's text.
    QStringList texts;
    for (int i = 0; i < kind->stemCount(); ++i)
        texts << kind->stemTexts()[i] + kind->stemSuffixes()[i];
    QCOMPARE(texts.join(QLatin1Char(' ')), stems);
    QStringList placed;
    for (double v : values)
        placed << QString::number(kind->stemOf(v));
    QCOMPARE(placed.join(QLatin1Char(' ')), leaves);
    // One click region per leaf, each inside the picture and right of the stems.
    const auto &recs = widget.hitRegions().regionRecs();
    QCOMPARE(int(recs.size()), values.size());
    for (const KwSRegionRec &r : recs) {
        QVERIFY(image.rect().contains(r.rect.toRect()));
        // The regions must cover painted leaves and not empty paper. The extra pixel on the right
        // and bottom makes up for rounding to whole pixels.
        QVERIFY(!KwTest::inkBox(image, r.rect.toRect().adjusted(0, 0, 1, 1), 160).isNull());
    }
}

// The row tag also names the saved picture, so it must be unique and usable as a file name.
void TstStatComponents::componentPictures_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("statcomponent_boxplot_horizontal") << 2;
    QTest::newRow("statcomponent_line") << 4;
    QTest::newRow("statcomponent_scatter") << 5;
    QTest::newRow("statcomponent_dotplot") << 6;
    QTest::newRow("statcomponent_cumulativefrequency") << 9;
    QTest::newRow("statcomponent_freqpoly") << 11;
    QTest::newRow("statcomponent_residuals") << 12;
    QTest::newRow("statcomponent_triangle") << 13;
    QTest::newRow("statcomponent_boxplot_vertical") << 18;
    QTest::newRow("statcomponent_freqpoly_stacked") << 19;
    QTest::newRow("statcomponent_histogram_stacked") << 20;
    QTest::newRow("statcomponent_cumulativehistogram") << 21;
    QTest::newRow("statcomponent_cumulativehistogram_stacked") << 22;
    QTest::newRow("statcomponent_link") << 23;
    QTest::newRow("statcomponent_dividedbar_colours") << 24;
    QTest::newRow("statcomponent_link_vertical") << 25;
}

// A broad check that each type really draws both data sets. It counts pixels near the known pen
// and fill colours instead of comparing with stored pictures, so small changes in layout do not
// break it.
void TstStatComponents::componentPictures()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillTwoSets(data, type);
    data.options().setScatterGraphJoinDots(true);
    data.options().setLinkGraphAddArrow(true);
    data.options().setCfPlotShowDots(true);
    data.options().setGeneralTitle(QString::fromLatin1(QTest::currentDataTag()).mid(15));
    // Types 24 and 13 are drawn without a legend, so the legend rectangle is null for them.
    data.options().setGeneralShowLegend(type != 24 && type != 13);
    data.editColumn(0).setCellState(3, KwCellData::Highlighted);
    const QImage image = render(widget);
    KwTest::saveImage(image, QString::fromLatin1(QTest::currentDataTag()));
    const QRect title = widget.hitRegions().fixedRect(0);
    QVERIFY(!KwTest::inkBox(image, title).isNull());
    // Ink of the first set's colour, its pen or its tinted fill, below the title.
    const QRect plot(0, title.bottom() + 2, widget.hitRegions().fixedRect(1).isNull() ? 480 : widget.hitRegions().fixedRect(1).left(),
                     358 - title.bottom());
    const int pen = pixelsNear(image, plot, QColor(128, 0, 0), 60);
    const int fill = pixelsNear(image, plot, QColor(180, 105, 105), 30);
    // Some types draw mainly lines and others mainly filled shapes, so the two counts are added
    // before the limit is applied.
    QVERIFY2(pen + fill > 15, qPrintable(QStringLiteral("pen %1 fill %2").arg(pen).arg(fill)));
    if (type != 13 && type != 24) {
        // The second set is drawn too.
        const int second = pixelsNear(image, plot, QColor(0, 128, 0), 60) + pixelsNear(image, plot, QColor(105, 180, 105), 30);
        QVERIFY(second > 15);
        QVERIFY(planeKind(widget));
    }
}

// Draws the same graph as SVG and as a raster image and lets ImageMagick count the differing
// pixels, which shows whether the drawing depends on the paint device.
void TstStatComponents::svgMatchesRaster()
{
    const QString rsvg = KwTest::consumerProgram(QStringLiteral("/usr/bin/rsvg-convert"));
    const QString compare = KwTest::consumerProgram(QStringLiteral("/usr/bin/compare"));
    if (rsvg.isEmpty() || compare.isEmpty())
        QSKIP("rsvg-convert or ImageMagick compare is not installed");
    QTemporaryDir dir;
    for (int type : {10, 8, 2, 3}) {
        KwStatWidget widget(false, true);
        KwStatData3 &data = *widget.statData();
        fillColumn(data, 0, {2, 3, 3, 4, 4, 4, 5, 5, 6, 9});
        fillColumn(data, 1, {1, 3, 4, 4, 5, 5, 5, 6, 7, 7});
        data.setGraphType(type);
        data.options().dataSet(0).setColumn(0, 0);
        data.options().dataSet(0).setColumn(1, 1);
        data.options().setHistogramWidth(1);
        data.options().setGeneralTitle(QStringLiteral("Through SVG"));
        const QString svgPath = dir.filePath(QStringLiteral("g%1.svg").arg(type));
        {
            // The painter is declared after the generator and so destroyed before it. Leaving the
            // block finishes the SVG file, which must be complete before rsvg-convert reads it.
            QSvgGenerator generator;
            generator.setFileName(svgPath);
            generator.setSize(QSize(480, 360));
            generator.setViewBox(QRect(0, 0, 480, 360));
            generator.setResolution(96);
            QPainter painter(&generator);
            painter.setRenderHint(QPainter::Antialiasing, true);
            widget.layOutGraph(&painter, QRect(0, 0, 480, 360), false);
            widget.drawGraph(&painter, QRect(0, 0, 480, 360), false);
        }
        const QString fromSvg = dir.filePath(QStringLiteral("g%1-svg.png").arg(type));
        QString out, errors;
        // An SVG without a background is transparent, so white is requested to match the raster
        // picture.
        QCOMPARE(KwTest::runConsumer(rsvg, {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), fromSvg, svgPath}, &out, &errors), 0);
        const QImage raster = render(widget);
        const QString rasterPath = dir.filePath(QStringLiteral("g%1-raster.png").arg(type));
        QVERIFY(raster.save(rasterPath));
        QImage svgImage(fromSvg);
        // Pixel comparison makes sense only for pictures of equal size, so this is settled first.
        QCOMPARE(svgImage.size(), raster.size());
        KwTest::saveImage(svgImage, QStringLiteral("statcomponent_svg_%1").arg(type));
        // Pixels differing by more than a quarter of the range: text is hinted differently, so
        // a few per cent may differ; bars, boxes and points must agree.
        QProcess process;
        // The AE metric is the number of pixels beyond the tolerance, and "null:" discards the
        // difference picture. compare also exits with 1 when the pictures merely differ, so the
        // exit code is not used here.
        process.start(compare, {QStringLiteral("-metric"), QStringLiteral("AE"), QStringLiteral("-fuzz"), QStringLiteral("25%"),
                                rasterPath, fromSvg, QStringLiteral("null:")});
        QVERIFY(process.waitForFinished(60000));
        // compare prints the count to standard error, sometimes followed by a second figure in
        // brackets, so just the first word is read. Parsing as a double also accepts exponent
        // notation.
        const double differing = QString::fromUtf8(process.readAllStandardError()).trimmed().split(QLatin1Char(' ')).value(0).toDouble();
        // Two per cent of 480 by 360 pixels is 3456.
        QVERIFY2(differing < 480 * 360 * 0.02, qPrintable(QStringLiteral("type %1: %2 pixels differ").arg(type).arg(differing)));
    }
}

// Guards against drawing time that grows faster than the number of classes, then checks how the
// frequency polygon passes its points from one drawing pass to the next.
void TstStatComponents::manyClasses()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwStatColumn3 &c = data.editColumn(0);
    // Values 0, 0.5 and so on up to 4999.5 with classes of width 0.5 put each value in a class of
    // its own.
    for (int i = 0; i < 10000; ++i)
        c.setCellNumber(i, i * 0.5);
    c.markChanged();
    data.options().setHistogramWidth(0.5);
    for (int type : {8, 11, 19, 21}) {
        useSets(data, type, {0});
        // The first rendering does the one-time work and stays outside the measurement.
        render(widget);
        const qint64 start = KwTest::threadCpuMs();
        const QImage image = render(widget);
        const qint64 ms = KwTest::threadCpuMs() - start;
        // The limit is 200 ms of this thread's processor time, so load from other programs on the
        // machine counts little.
        QVERIFY2(ms < 50 * 4, qPrintable(QStringLiteral("type %1: %2 ms").arg(type).arg(ms)));
        qDebug() << "10000 classes, type" << type << ms << "ms";
        QVERIFY(!KwTest::inkBox(image, plotArea(widget), 200).isNull());
    }
    KwSGCFreqPoly poly;
    KwSGraphExtents e;
    useSets(data, 11, {0});
    poly.findExtents(0, &data, &e);
    QCOMPARE(int(poly.statCells().size()), 10000);
    KwStatsGraphPlane kind;
    kind.setData(&data);
    QImage image = blank();
    QPainter painter(&image);
    kind.layOutFor(&painter, image.rect(), nullptr, false);
    kind.paint(&painter, image.rect(), nullptr, KwStatGraphBase::Canvas::Direct);
    // A borrowed pointer: the component belongs to kind, which must outlive it.
    const KwSGraphComponent *drawn = kind.components()[0].get();
    QVERIFY(dynamic_cast<const KwSGCFreqPoly *>(drawn));
    // The fill pass hands its polygon to the line pass in the drawing.
    const std::unique_ptr<KwSGraphDrawing> drawing = drawn->startDrawing();
    // A copy, so that building the fills can change the running extents without touching those of
    // the kind.
    KwSGraphExtents running = kind.extents();
    KwSGraphDrawList list;
    // Runs the fill pass alone. Its result goes into the drawing object and not into the
    // component, which is const here.
    drawn->buildFills(0, &kind.plane(), &data, &running, nullptr, list, drawing.get());
    const auto *polygon = dynamic_cast<const KwSGCFreqPoly::Drawing *>(drawing.get());
    QVERIFY(polygon);
    QCOMPARE(polygon->vertexCount, 10002); // 10,000 classes and both ends
}

namespace {

// What a plane kind and its components keep of their layout, as text: the extents, each
// component's class centres, category axis, problem, table and prepared set, and what
// each family measured.
QStringList laidOut(const KwStatsGraphPlane &kind)
{
    // Seventeen digits tell any two different doubles apart, so equal text means equal numbers and
    // even a change in the last bit shows.
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    const KwSGraphExtents &e = kind.extents();
    QStringList facts;
    facts << QStringLiteral("extents %1 %2 %3 %4 %5 %6")
                     .arg(number(e.xMin()), number(e.xMax()), number(e.yMin()), number(e.yMax()), number(e.step()))
                     .arg(e.isValid());
    for (const KwSGraphCategory &c : e.categories())
        facts << QStringLiteral("category %1 %2 %3").arg(number(c.low()), number(c.high()), number(c.total()));
    facts << QStringLiteral("measurements %1").arg(kind.measurements());
    for (size_t i = 0; i < kind.components().size(); ++i) {
        // Null entries are skipped but still counted in i, so a set keeps its number in the text.
        const KwSGraphComponent *c = kind.components()[i].get();
        if (!c)
            continue;
        QStringList centres;
        for (double x : c->xValues())
            centres << number(x);
        facts << QStringLiteral("set %1: centres %2 axis %3 problem '%4' cells %5 prepared %6")
                         .arg(i)
                         .arg(centres.join(QLatin1Char(' ')))
                         .arg(c->categoryAxisShown())
                         .arg(c->problem())
                         .arg(c->statCells().size())
                         .arg(c->prepared() != nullptr);
        // These tests are separate and not chained with else, because a component may belong to
        // more than one family and then adds a line for each.
        if (const auto *d = dynamic_cast<const KwSGCDiscretableBase *>(c))
            facts << QStringLiteral("labels %1").arg(d->usesLabelBasedAxes());
        if (const auto *b = dynamic_cast<const KwSGCBarFamily *>(c))
            facts << QStringLiteral("series %1").arg(b->seriesNumber());
        if (const auto *h = dynamic_cast<const KwSGCHistogram *>(c))
            facts << QStringLiteral("width %1").arg(number(h->classWidth()));
        if (const auto *h = dynamic_cast<const KwSGCHistogramStacked *>(c))
            facts << QStringLiteral("width %1").arg(number(h->classWidth()));
        if (const auto *h = dynamic_cast<const KwSGCCumulativeHistogram *>(c))
            facts << QStringLiteral("width %1").arg(number(h->classWidth()));
        if (const auto *h = dynamic_cast<const KwSGCCumulativeHistogramStacked *>(c))
            facts << QStringLiteral("width %1").arg(number(h->classWidth()));
        if (const auto *f = dynamic_cast<const KwSGCFreqPoly *>(c))
            facts << QStringLiteral("width %1").arg(number(f->classWidth()));
        if (const auto *f = dynamic_cast<const KwSGCCummulativeFrequency *>(c))
            facts << QStringLiteral("gap %1 arrow %2").arg(number(f->smallestGap()), number(f->arrowEnd()));
        if (const auto *r = dynamic_cast<const KwSGCResidualsGraph *>(c))
            facts << QStringLiteral("columns %1 %2").arg(r->xColumn()).arg(r->yColumn());
    }
    return facts;
}

} // namespace

// Each type listed must be a plane kind, as the test requires the cast to succeed. Two types
// appear again with label based axes, which use another way of placing the classes.
void TstStatComponents::paintLeavesComponentsAsLaidOut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("labelAxes");
    QTest::newRow("bar") << 1 << false;
    QTest::newRow("boxplot") << 2 << false;
    QTest::newRow("line") << 4 << false;
    QTest::newRow("scatter") << 5 << false;
    QTest::newRow("dotplot") << 6 << false;
    QTest::newRow("histogram") << 8 << false;
    QTest::newRow("histogram on label axes") << 8 << true;
    QTest::newRow("cumulative frequency") << 9 << false;
    QTest::newRow("column") << 10 << false;
    QTest::newRow("freqpoly") << 11 << false;
    QTest::newRow("freqpoly on label axes") << 11 << true;
    QTest::newRow("residuals") << 12 << false;
    QTest::newRow("bar stacked") << 16 << false;
    QTest::newRow("column stacked") << 17 << false;
    QTest::newRow("boxplot vertical") << 18 << false;
    QTest::newRow("freqpoly stacked") << 19 << false;
    QTest::newRow("histogram stacked") << 20 << false;
    QTest::newRow("cumulative histogram") << 21 << false;
    QTest::newRow("cumulative histogram stacked") << 22 << false;
    QTest::newRow("link") << 23 << false;
    QTest::newRow("link vertical") << 25 << false;
}

// Painting reads the layout: painted twice, over the kept picture and directly, a kind
// leaves its extents and every component as its layout left them, and paints the same
// picture again.
void TstStatComponents::paintLeavesComponentsAsLaidOut()
{
    QFETCH(int, type);
    QFETCH(bool, labelAxes);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillTwoSets(data, type);
    // Turned on, with the highlighted cell below, so that painting takes more of its optional
    // branches and has more chances to alter the layout.
    data.options().setFreqPolyShowEnds(true);
    data.options().setUseLabelBasedAxes(labelAxes);
    data.editColumn(0).setCellState(3, KwCellData::Highlighted);

    // A kind of its own, laid out and then painted twice directly.
    const std::unique_ptr<KwStatGraphBase> own = createStatGraphKind(type);
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(own.get());
    QVERIFY(kind);
    kind->setData(&data);
    QImage pictures[2] = {blank(), blank()};
    QStringList before;
    for (int round = 0; round < 2; ++round) {
        QPainter painter(&pictures[round]);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Laid out in the first round only. The second round paints from the same layout, so
        // anything the first painting changed would show in the text or in the picture.
        if (round == 0) {
            kind->layOutFor(&painter, pictures[round].rect(), nullptr, false);
            before = laidOut(*kind);
            // Makes sure there is something to compare: a kind without components would yield just
            // the extents and the measurements and pass unnoticed.
            QVERIFY(before.size() > 3);
        }
        KwHitRegionSet regions;
        kind->paint(&painter, pictures[round].rect(), &regions, KwStatGraphBase::Canvas::Direct);
    }
    QCOMPARE(laidOut(*kind), before);
    QCOMPARE(pictures[1], pictures[0]);
    // Two blank pictures would be equal as well, so ink is required, and the top 40 rows are left
    // out so that the title cannot supply it.
    QVERIFY(!KwTest::inkBox(pictures[0], pictures[0].rect().adjusted(0, 40, 0, 0), 200).isNull());

    // The graph's own kind, painted twice over its kept picture.
    const QImage first = render(widget);
    const KwStatsGraphPlane *kept = planeKind(widget);
    QVERIFY(kept);
    const QStringList keptBefore = laidOut(*kept);
    const QImage again = paintAsTold(widget);
    // The same pointer proves that the second painting reused the kind; a newly made one would
    // have hidden changes to the old layout.
    QCOMPARE(planeKind(widget), kept);
    QCOMPARE(laidOut(*kept), keptBefore);
    QCOMPARE(again, first);
}

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included in that file,
// after the class; without it the build fails at link time.
KW_TEST_MAIN(TstStatComponents)
#include "tst_statcomponents.moc"
