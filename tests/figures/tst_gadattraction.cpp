/*
 * Checks how snap candidates are described, scored, ranked and drawn when a pointer is pulled
 * towards nearby points. A table indexed by kind supplies a name, a weight and a complexity limit;
 * the limit decides whether a kind is offered, and the weight enters the score that ranks the
 * candidates. The table singleton, the static drawing settings and QSettings are shared between
 * the tests, so init() resets the globals and refills the table before a test runs. Tests that
 * write to QSettings remove their keys again. The last test paints two markers into an image and
 * probes single pixels.
 */
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Complexity limit of kinds that stay on offer however full the drawing is. It lies one above the
// largest complexity tried below, 999999, and is also the limit that mode 3 reports for a kind in
// place of its own.
constexpr int always = 1000000;

// Builds a point with just the properties that ranking looks at. Kind and dependency keep their
// defaults, so the weight is the one passed in and not one taken from the table.
GADAttractedPoint candidate(double x, double y, int weight, KwFigure *figure1 = nullptr,
                            KwFigure *figure2 = nullptr, const QString &name = QString())
{
    GADAttractedPoint p(KwVector(x, y));
    p.setWeight(weight);
    p.setFigure1(figure1);
    p.setFigure2(figure2);
    p.setName(name);
    return p;
}
}

// Qt Test runs the private slots as tests. A slot whose name ends in _data runs first and supplies
// the rows for the slot of the same name without that ending.
class TstGadAttraction : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row too, not just once per test. kindsTable() leaves mode 3 behind,
    // and its next row would then read 1000000 where it expects the limit from the table.
    void init()
    {
        KwTest::resetGlobals();
        KwAOptionArray::instance().fill();
    }

    // Pins the whole table, so a changed name, weight or limit shows up as one failing row.
    // Several kinds share a name, such as 3, 20 and 22, which means a name cannot identify a kind.
    void kindsTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("level");
        const struct
        {
            // The index into the table, so the numbers have to stay in step with the order in
            // which fill() lays out its entries.
            int kind;
            const char *name;
            int code;
            int level;
        } rows[] = {
            {0, "", 0, 20},
            {1, "Grid Point", 100, always},
            {2, "End of line", 300, always},
            {3, "Mid point", 295, always},
            {4, "Quarter", 230, 100},
            {5, "Third", 230, 100},
            {6, "Parallel to line", 130, 40},
            {7, "Perpendicular to line", 120, 40},
            {8, "Point on figure", 40, always},
            {9, "Intersection", 400, 60},
            {10, "Angle Bisector", 130, 20},
            {11, "Grid point on figure", 260, always},
            {12, "Intersection of figure and", 285, 30},
            {13, "Grid point on ", 260, 30},
            {14, "", 250, 30},
            {15, "Centre", 370, always},
            {16, "Tangent", 290, 40},
            {17, "Line through centre", 210, 40},
            {18, "Tangent to both circles", 310, 40},
            {19, "Vertex", 302, always},
            {20, "Mid point", 295, always},
            {21, "Vertex", 302, always},
            {22, "Mid point", 295, always},
            {23, "Point", 370, always},
            {24, "Centre", 370, always},
            {25, "End of axis", 310, always},
            {26, "Focus", 310, always},
            {27, "Centre of curvature", 370, always},
            {28, "End of arc", 300, always},
            {29, "Mid point of arc", 300, always},
            {30, "Mid point of chord", 300, always},
            {31, "Angle mark", 370, always},
            {32, "Angle", 300, always},
            {33, "Point on graph paper / dot paper", 370, always},
            {34, "", 0, 20},
            {35, "Centroid", 300, always},
            {36, "Circumcentre", 300, always},
            {37, "Incentre", 300, always},
            {38, "Orthocentre", 300, always},
            {39, "Turning Point", 370, always},
        };
        // The kind goes into the row name because the point names repeat or are empty and could
        // not tell two failing rows apart.
        for (const auto &row : rows)
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(row.kind)))
                << row.kind << QString::fromLatin1(row.name) << row.code << row.level;
    }

    // Reads an entry directly and then through attractionLevel(), which also takes the mode into
    // account.
    void kindsTable()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(int, level);
        const KwAOptionArray &table = KwAOptionArray::instance();
        // Kinds 0 to 39. An added kind fails here until it gets a row of its own above.
        QCOMPARE(table.size(), 40);
        QCOMPARE(table.entry(kind).name, name);
        QCOMPARE(table.entry(kind).code, code);
        QCOMPARE(table.entry(kind).level, level);
        QCOMPARE(table.attractionLevel(kind), level);
        // Mode 3 lifts the limits: kind 10 goes from 20 to 1000000, while the entry itself is not
        // consulted any more. This has to come after the comparison with the table's own level.
        GADSettings::setAttractionMode(3);
        QCOMPARE(table.attractionLevel(kind), always);
    }

    // The complexity is one less than the number of figures in the row name. The values 21, 31, 61
    // and 101 lie just past the limits 20, 30, 60 and 100, so a kind drops out as soon as its
    // limit is exceeded; kind 9 with limit 60 is offered at 31 and withheld at 61.
    void levelsAtComplexity_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QVector<int>>("offered");
        QTest::addColumn<QVector<int>>("withheld");
        // A selection of 17 kinds that covers the limits 20, 30, 40, 60, 100 and the unlimited
        // ones; it is not the full table.
        const QVector<int> all{2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 23, 31};
        QTest::newRow("two figures") << 2 << 1 << all << QVector<int>{};
        QTest::newRow("22 figures") << 2 << 21 << QVector<int>{2, 3, 4, 5, 6, 7, 9, 12, 13, 14, 15, 16, 17, 18, 23, 31}
                                    << QVector<int>{10, 0, 34};
        QTest::newRow("32 figures") << 2 << 31 << QVector<int>{6, 7, 9, 16, 17, 18} << QVector<int>{10, 12, 13, 14};
        QTest::newRow("62 figures") << 2 << 61 << QVector<int>{2, 3, 4, 5, 8, 15, 23, 31}
                                    << QVector<int>{6, 7, 9, 10, 16, 17, 18};
        QTest::newRow("102 figures") << 2 << 101 << QVector<int>{2, 3, 15, 23} << QVector<int>{4, 5, 9};
        QTest::newRow("unlimited, 62 figures") << 3 << 61 << all << QVector<int>{};
        // Even the kinds with the lowest limit, 20, remain on offer here, because mode 3 compares
        // 999999 with 1000000.
        QTest::newRow("unlimited, far beyond") << 3 << 999999 << QVector<int>{0, 9, 10, 34} << QVector<int>{};
    }

    // The kind is passed as the failure message, since a failing check inside a loop would
    // otherwise not show which kind it was.
    void levelsAtComplexity()
    {
        QFETCH(int, mode);
        QFETCH(int, complexity);
        QFETCH(QVector<int>, offered);
        QFETCH(QVector<int>, withheld);
        GADSettings::setAttractionMode(mode);
        const KwAOptionArray &table = KwAOptionArray::instance();
        for (int kind : offered)
            QVERIFY2(table.isOffered(kind, complexity), qPrintable(QString::number(kind)));
        for (int kind : withheld)
            QVERIFY2(!table.isOffered(kind, complexity), qPrintable(QString::number(kind)));
    }

    // Filling is repeatable: it replaces the entries instead of appending, so two more calls still
    // leave 40 and not 120.
    void refillAndOutOfRange()
    {
        KwAOptionArray &table = KwAOptionArray::instance();
        table.fill();
        table.fill();
        QCOMPARE(table.size(), 40);
        QCOMPARE(table.entry(9).code, 400);
        // 40 is the first index past the end. An index outside the table yields an empty name,
        // weight 0 and limit 20, the same values as kind 0, so callers get a neutral entry and no
        // failed access.
        QCOMPARE(table.entry(40).code, 0);
        QCOMPARE(table.entry(40).level, 20);
        QCOMPARE(table.entry(-1).name, QString());
        GADAttractedPoint p;
        // Takes over the name and the weight of entry 14 but leaves the kind at 0. Whoever needs
        // the kind on the point has to set it separately.
        p.copyKindEntry(14);
        QVERIFY(p.name().isEmpty());
        QCOMPARE(p.weight(), 250);
        QCOMPARE(p.kind(), 0);
    }

    // The expected score is weight² / (distance² + 0.05). For the centre that is 370² = 136900
    // over 3.7² + 0.05 = 13.74. The 0.05 keeps the quotient finite under the pointer, where it
    // turns into the factor 20.
    void scores_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("score");
        QTest::newRow("under the pointer") << 400 << 0.0 << 20.0 * 400 * 400;
        QTest::newRow("centre at 3.7") << 370 << 3.7 << 136900 / 13.74;
        QTest::newRow("grid point at 1") << 100 << 1.0 << 10000 / 1.05;
        QTest::newRow("weight 0") << 0 << 0.0 << 0.0;
    }

    void scores()
    {
        QFETCH(int, weight);
        QFETCH(double, distance);
        QFETCH(double, score);
        const GADAttractedPoint p = candidate(100, 200, weight);
        // The offsets 0.6 and 0.8 form a vector of length 1, so the pointer is exactly the wanted
        // distance away: 3.7 gives (2.22, -2.96). Adding 1.0 to both sides is needed because
        // qFuzzyCompare compares relatively and is of no use against the expected 0.
        QVERIFY(qFuzzyCompare(1.0 + p.attraction(KwVector(100 + distance * 0.6, 200 - distance * 0.8)), 1.0 + score));
    }

    // The best point and its score are passed in and out, so one search can run over several
    // arrays. A candidate replaces the current best only with a strictly higher score.
    void ranking()
    {
        // Weight counts squared: a centre at 3.7 beats a grid point at 1.
        const GADAttractedPointArray points{candidate(1, 0, 100, nullptr, nullptr, QStringLiteral("grid")),
                                            candidate(0, 3.7, 370, nullptr, nullptr, QStringLiteral("centre"))};
        // The centre scores about 9964 and the grid point about 9524, close enough that a small
        // change to the formula would swap them.
        GADAttractedPoint best;
        double score = 0;
        QVERIFY(pickBestAttractedPoint(points, KwVector(0, 0), best, score));
        QCOMPARE(best.name(), QStringLiteral("centre"));
        QVERIFY(qFuzzyCompare(score, 136900 / 13.74));

        // Weight 0 never wins, even under the pointer.
        best = GADAttractedPoint();
        // Without this reset the 9964 from the first search would still be the score to beat, and
        // the check would pass whatever weight 0 did.
        score = 0;
        QVERIFY(!pickBestAttractedPoint({candidate(0, 0, 0, nullptr, nullptr, QStringLiteral("zero"))},
                                        KwVector(0, 0), best, score));
        QVERIFY(best.name().isEmpty());

        // Equal scores: the earlier point of an array, then the earlier array.
        score = 0;
        // Both points are 5 away from the pointer and score 90000 / 25.05, about 3593.
        const GADAttractedPointArray tied{candidate(3, 4, 300, nullptr, nullptr, QStringLiteral("first")),
                                          candidate(-3, -4, 300, nullptr, nullptr, QStringLiteral("second"))};
        pickBestAttractedPoint(tied, KwVector(0, 0), best, score);
        QCOMPARE(best.name(), QStringLiteral("first"));
        // The score is deliberately carried over here: (4, 3) is also 5 away and only equals it,
        // so the call reports no improvement and leaves the earlier best untouched.
        QVERIFY(!pickBestAttractedPoint({candidate(4, 3, 300, nullptr, nullptr, QStringLiteral("later array"))},
                                        KwVector(0, 0), best, score));
        QCOMPARE(best.name(), QStringLiteral("first"));
    }

    // A figure being edited must not be attracted to its own points. The exclusion looks at the
    // first figure of a candidate only: "shared" names the edited figure second and stays
    // eligible.
    void excludedFigure()
    {
        int a = 0;
        int b = 0;
        // The integers merely lend two distinct addresses. No figure exists behind them, so the
        // pointers may be compared but never dereferenced.
        auto *edited = reinterpret_cast<KwFigure *>(&a);
        auto *other = reinterpret_cast<KwFigure *>(&b);
        const GADAttractedPointArray points{candidate(0, 0, 400, edited, nullptr, QStringLiteral("own")),
                                            candidate(5, 0, 300, other, edited, QStringLiteral("shared")),
                                            candidate(50, 0, 300, other, nullptr, QStringLiteral("far"))};
        GADAttractedPoint best;
        double score = 0;
        // Without the exclusion "own" would win with 20 · 400² = 3200000. With it, "shared" at
        // distance 5 scores about 3593 and beats "far", which gets about 36.
        QVERIFY(pickBestAttractedPoint(points, KwVector(0, 0), best, score, edited));
        QCOMPARE(best.name(), QStringLiteral("shared"));
        score = 0;
        pickBestAttractedPoint(points, KwVector(0, 0), best, score);
        QCOMPARE(best.name(), QStringLiteral("own"));
    }

    // A point built from a QPoint starts out free, with parent id -1. Its reference point is
    // separate from the snap position: (3, -4) goes with (250, -250).
    void copies()
    {
        GADAttractedPoint p(QPoint(3, -4));
        QCOMPARE(p.snapPosition().x, 3.0);
        QCOMPARE(p.referencePoint().x, 250.0);
        QCOMPARE(p.referencePoint().y, -250.0);
        QCOMPARE(p.dependency().level(), int(KwLL_FREE));
        QCOMPARE(p.dependency().parentID1(), -1);
        p.setName(QStringLiteral("Centre"));
        // The edit functions hand out the stored objects for writing, so the change is visible
        // through dependency() and has to reach the copy along with the nested parameter.
        p.editDependency().setPointID(3);
        p.editDependency().editParameter().setD1(0.25);
        const GADAttractedPoint copy = p;
        QCOMPARE(copy.name(), p.name());
        QCOMPARE(copy.dependency().pointID(), 3);
        QCOMPARE(copy.dependency().parameter().d1(), 0.25);
        QCOMPARE(copy.position(), QPointF(3, -4));
    }

    // Samples the names with their numeric values, which pins the order of the enumeration. 16 is
    // the last valid level; 17 and -1 test both sides of the range.
    void linkLevelNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "KwLL_FREE";
        QTest::newRow("1") << 1 << "KwLL_ONFIGURE";
        QTest::newRow("8") << 8 << "KwLL_LOCKEDTOPOINT";
        QTest::newRow("9") << 9 << "KwLL_LOCKEDTOINTERSECTION";
        QTest::newRow("11") << 11 << "KwLL_LOCKEDTOCOT";
        QTest::newRow("16") << 16 << "KwLL_FLOATINGANNOTATION";
        QTest::newRow("17") << 17 << "INVALID LINKLEVEL";
        QTest::newRow("-1") << -1 << "INVALID LINKLEVEL";
    }

    void linkLevelNames()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QCOMPARE(linkLevelName(level), name);
    }

    // Internal lengths are thousandths of a centimetre, so 2540 is shown as 2.54. The unit is
    // looked up at each conversion, which is why changing the setting affects the same point at
    // once.
    void displayUnits()
    {
        GADAttractedPoint p(KwVector(2540, -1000));
        // Cleared at the start as well as at the end: a failing check leaves the function early
        // and would skip the last line, and the stored unit would survive into the next run.
        QSettings().remove(QStringLiteral("Measurement/Length"));
        KwVector shown = p.toDisplayUnits();
        QVERIFY(qFuzzyCompare(shown.x, 2.54)); // centimetres by default
        QVERIFY(qFuzzyCompare(shown.y, -1.0));
        // Unit 4 divides by 2540, which makes this x exactly 1.
        QSettings().setValue(QStringLiteral("Measurement/Length"), 4);
        QVERIFY(qFuzzyCompare(p.toDisplayUnits().x, 1.0));
        // With unit 9 the internal number comes back unscaled.
        QSettings().setValue(QStringLiteral("Measurement/Length"), 9);
        QCOMPARE(p.toDisplayUnits().x, 2540.0);
        // Once value coordinates are switched on they are returned as they are, and neither the
        // position nor the unit setting plays a part.
        p.setHasValueCoordinates(true);
        p.setValueCoordinates(KwVector(-2, 0.5));
        shown = p.toDisplayUnits();
        QCOMPARE(shown.x, -2.0);
        QCOMPARE(shown.y, 0.5);
        QSettings().remove(QStringLiteral("Measurement/Length"));
    }

    // Stored preferences take effect only through readFromSettings(). The control point size is
    // not stored here and therefore has to come out as its default, 5.
    void drawingPreferences()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Global"));
        settings.setValue(QStringLiteral("SelectTolerance"), 300);
        settings.setValue(QStringLiteral("GADLevel"), 3);
        settings.setValue(QStringLiteral("AttractedColor"), QColor(0, 128, 255));
        settings.endGroup();
        GADSettings::readFromSettings();
        QCOMPARE(GADSettings::selectTolerance(), 300);
        QCOMPARE(GADSettings::attractionMode(), 3);
        QCOMPARE(GADSettings::controlPointSize(), 5);
        QCOMPARE(GADSettings::attractedColor(), QColor(0, 128, 255));
        // Removing the group takes its keys with it. The second reading must then return to the
        // defaults 500, 2 and red instead of keeping the values read before.
        settings.remove(QStringLiteral("Global"));
        GADSettings::readFromSettings();
        QCOMPARE(GADSettings::selectTolerance(), 500);
        QCOMPARE(GADSettings::attractionMode(), 2);
        QCOMPARE(GADSettings::attractedColor(), QColor(255, 0, 0));
    }

    // Positions are divided by the first number, so (200, 200) lands on pixel (20, 20). The radius
    // is the control point size divided by the second: 5 / 0.5 = 10 and 5 / 1.0 = 5.
    void marker()
    {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            GADSettings::setControlPointSize(5);
            GADSettings::setAttractedColor(QColor(255, 0, 0));
            GADAttractedPoint p(KwVector(200, 200));
            p.drawMarker(&painter, 10.0, 0.5); // at (20, 20), radius 10
            // Draws at the position passed in, not at that of the point.
            p.drawMarkerAt(&painter, 10.0, 1.0, KwVector(450, 200)); // at (45, 20), radius 5
        }
        KwTest::saveImage(image, QStringLiteral("gad_markers"));
        const QColor centre = image.pixelColor(20, 20);
        // Half-transparent red over white: red stays 255 and the other channels fall to about 127.
        // One step of slack allows for rounding in the premultiplied format.
        QVERIFY(centre.red() == 255 && std::abs(centre.green() - 127) <= 1 && std::abs(centre.blue() - 127) <= 1);
        // The probes lie 7 and 15 pixels above the first centre, inside and outside radius 10;
        // then 2 and 9 pixels below the second centre, on either side of radius 5.
        QCOMPARE(image.pixelColor(20, 13).green(), image.pixelColor(20, 20).green());
        QCOMPARE(image.pixelColor(20, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(45, 22).green(), image.pixelColor(20, 20).green());
        QCOMPARE(image.pixelColor(45, 29), QColor(Qt::white));
        QVERIFY(image.pixelColor(45, 15).red() < 128); // the black outline
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it.
KW_TEST_MAIN(TstGadAttraction)
#include "tst_gadattraction.moc"
