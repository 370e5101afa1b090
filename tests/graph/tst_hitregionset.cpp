/*
 * Checks how recorded regions of a chart are found again from a mouse point or a selection
 * rectangle. One sample set of two bars, a pie sector and a record of shape 0 serves the point,
 * selection and index tests, and each data row names the group it expects. Output vectors are
 * filled with marker groups 99 and 98 beforehand, so a test can tell a replaced result from an
 * untouched one. The fixed rectangles, addressed by number, are checked apart from the records.
 */
#include "kwtest.h"

#include "graph/plane/kwhitregionset.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// The item is derived from the group, so a test that finds group 3 can also expect item 30 and
// notice records whose fields were mixed up.
KwSRegionRec record(const QRectF &rect, int group, int shape)
{
    KwSRegionRec r;
    r.rect = rect;
    r.group = group;
    r.item = group * 10;
    r.shape = shape;
    return r;
}

// Two overlapping bars, a pie quarter from twelve to three o'clock around (100, 100),
// and a rectangle of shape 0.
KwHitRegionSet sampleSet()
{
    // The meaning of the rectangle depends on the shape. With -1 it is a plain rectangle. With a
    // positive shape, x and y are the centre, width and height are two angles in degrees, and the
    // shape is the radius: (100, 100, -90, 0) with 50 runs from straight up to straight right, as
    // y grows downwards on screen.
    KwHitRegionSet set;
    set.addRegionRec(record(QRectF(0, 0, 50, 50), 1, -1));
    set.addRegionRec(record(QRectF(25, 25, 50, 50), 2, -1));
    set.addRegionRec(record(QRectF(100, 100, -90, 0), 3, 50));
    set.addRegionRec(record(QRectF(200, 200, 10, 10), 4, 0));
    return set;
}

}

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row;
// the two slots without such a partner run once.
class TstHitRegionSet : public QObject
{
    Q_OBJECT

private slots:
    void sector_data();
    void sector();
    void findRegionRec_data();
    void findRegionRec();
    void selectRegionRecs_data();
    void selectRegionRecs();
    void selectMarksInside_data();
    void selectMarksInside();
    void fixedRegions();
    void regionRecAt();
};

void TstHitRegionSet::sector_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QPoint>("point"); // the centre is (100, 100), the radius 50
    QTest::addColumn<bool>("inside");

    // The point lies 30 right of and 20 above the centre: distance about 36, angle about -34
    // degrees, so within both the radius and the limits.
    QTest::newRow("upper right inside") << -90.0 << 0.0 << QPoint(130, 80) << true;
    QTest::newRow("below the x axis") << -90.0 << 0.0 << QPoint(130, 120) << false;
    // The centre has no direction of its own and counts as outside, although its distance 0 is
    // below the radius.
    QTest::newRow("centre") << -90.0 << 0.0 << QPoint(100, 100) << false;
    QTest::newRow("angles in either order") << 0.0 << -90.0 << QPoint(130, 80) << true;
    QTest::newRow("on the lower limit") << -90.0 << 0.0 << QPoint(100, 60) << true;
    QTest::newRow("on the upper limit") << -90.0 << 0.0 << QPoint(140, 100) << true;
    QTest::newRow("on the radius") << -90.0 << 0.0 << QPoint(150, 100) << true;
    // The direction, -45 degrees, fits, but the distance is about 56.6, more than 50.
    QTest::newRow("beyond the radius") << -90.0 << 0.0 << QPoint(140, 60) << false;
    QTest::newRow("lower right quarter") << 0.0 << 90.0 << QPoint(130, 120) << true;
    QTest::newRow("upper left quarter") << -180.0 << -90.0 << QPoint(70, 80) << true;
    // The point's angle is about 146 degrees, which is outside the limits until a full turn is
    // taken off: 146 - 360 = -214 lies between -270 and -180.
    QTest::newRow("lower left wraps below -180") << -270.0 << -180.0 << QPoint(70, 120) << true;
    QTest::newRow("lower left is not upper left") << -180.0 << -90.0 << QPoint(70, 120) << false;
}

void TstHitRegionSet::sector()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QPoint, point);
    // Centre coordinates are truncated toward zero.
    const KwSRegionRec r = record(QRectF(100.9, 100.7, lo, hi), 1, 50);
    QTEST(KwHitRegionSet::sectorContains(point, r), "inside");
}

void TstHitRegionSet::findRegionRec_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("group"); // -1: nothing hit

    QTest::newRow("first bar") << QPoint(10, 10) << 1;
    // The point (40, 40) lies in both bars, so the order in which records were added decides.
    QTest::newRow("overlap: the earlier wins") << QPoint(40, 40) << 1;
    QTest::newRow("second bar") << QPoint(70, 70) << 2;
    // The second bar runs from 25 to 75 and its far corner still belongs to it.
    QTest::newRow("bar edge") << QPoint(75, 75) << 2;
    QTest::newRow("pie sector") << QPoint(120, 70) << 3;
    QTest::newRow("outside the sector") << QPoint(120, 130) << -1;
    QTest::newRow("shape 0 never hit") << QPoint(205, 205) << -1;
    QTest::newRow("empty space") << QPoint(300, 5) << -1;
}

void TstHitRegionSet::findRegionRec()
{
    QFETCH(QPoint, point);
    QFETCH(int, group);
    const KwHitRegionSet set = sampleSet();
    // Two markers go in so that both outcomes show: a hit replaces the whole vector with a single
    // record, and a miss leaves both markers in place.
    std::vector<KwSRegionRec> out{record(QRectF(), 99, -1), record(QRectF(), 98, -1)};
    const bool hit = set.findRegionRec(point, out);
    QCOMPARE(hit, group != -1);
    if (hit) {
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(out.front().group, group);
        QCOMPARE(out.front().item, group * 10);
    } else {
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out.front().group, 99);
    }
}

void TstHitRegionSet::selectRegionRecs_data()
{
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QList<int>>("groups"); // empty: out stays as it was

    QTest::newRow("both bars") << QRect(0, 0, 80, 80) << QList<int>{1, 2};
    // This rectangle starts at 80 and its right and bottom edges are -2, so it catches the bars
    // only if it is put in order first.
    QTest::newRow("drawn backwards") << QRect(80, 80, -81, -81) << QList<int>{1, 2};
    // The selection ends at pixel 59: the first bar, ending at 50, is inside, but the second
    // reaches 75. Touching a bar isn't enough; it must be enclosed.
    QTest::newRow("bar partly covered") << QRect(0, 0, 60, 60) << QList<int>{1};
    // The sector's numbers are read here as a plain rectangle, x from 10 to 100 at y 100, which
    // this selection encloses although it misses most of the drawn sector.
    QTest::newRow("sector by its stored rectangle") << QRect(5, 95, 100, 10) << QList<int>{3};
    QTest::newRow("nothing caught") << QRect(300, 300, 5, 5) << QList<int>{};
}

void TstHitRegionSet::selectRegionRecs()
{
    QFETCH(QRect, selection);
    QFETCH(QList<int>, groups);
    const KwHitRegionSet set = sampleSet();
    std::vector<KwSRegionRec> out{record(QRectF(), 99, -1)};
    set.selectRegionRecs(selection, out);
    QList<int> found;
    for (const KwSRegionRec &r : out)
        found << r.group;
    // The marker 99 must still be there when nothing is caught, so an empty selection doesn't
    // clear the caller's vector.
    QCOMPARE(found, groups.isEmpty() ? QList<int>{99} : groups);
}

void TstHitRegionSet::selectMarksInside_data()
{
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QList<int>>("groups"); // empty: out stays as it was

    // The quarter from twelve to three o'clock spans (100, 50) to (150, 100).
    QTest::newRow("the quarter") << QRect(100, 50, 51, 51) << QList<int>{3};
    QTest::newRow("the quarter missing its arc's top") << QRect(100, 52, 51, 49) << QList<int>{};
    // The same selection catches group 3 in selectRegionRecs; here the drawn outline counts and
    // not the stored numbers.
    QTest::newRow("the numbers the quarter keeps") << QRect(5, 95, 100, 10) << QList<int>{};
    QTest::newRow("both bars") << QRect(0, 0, 80, 80) << QList<int>{1, 2};
    // The record of shape 0 is caught here, though findRegionRec never reports it.
    QTest::newRow("everything") << QRect(0, 0, 220, 220) << QList<int>{1, 2, 3, 4};
}

void TstHitRegionSet::selectMarksInside()
{
    QFETCH(QRect, selection);
    QFETCH(QList<int>, groups);
    const KwHitRegionSet set = sampleSet();
    std::vector<KwSRegionRec> out{record(QRectF(), 99, -1)};
    set.selectMarksInside(selection, out);
    QList<int> found;
    for (const KwSRegionRec &r : out)
        found << r.group;
    QCOMPARE(found, groups.isEmpty() ? QList<int>{99} : groups);
}

void TstHitRegionSet::fixedRegions()
{
    KwHitRegionSet set;
    // 17 is the answer for a point in no fixed rectangle, here because none has been set.
    QCOMPARE(set.fixedRegionAt(QPoint(0, 0)), 17);
    set.setFixedRect(KwHitRegionSet::PlottedArea, QRect(0, 0, 100, 100));
    set.setFixedRect(7, QRect(90, 90, 20, 20));
    set.setFixedRect(17, QRect(-1000, -1000, 5000, 5000)); // no such rectangle
    QCOMPARE(set.fixedRegionAt(QPoint(50, 50)), 15);
    // The point lies in both rectangles, and number 7 wins over the plotted area, 15.
    QCOMPARE(set.fixedRegionAt(QPoint(99, 99)), 7);
    QCOMPARE(set.fixedRegionAt(QPoint(109, 109)), 7);
    // A rectangle from 90 with width 20 ends at pixel 109, so 110 is already outside.
    QCOMPARE(set.fixedRegionAt(QPoint(110, 110)), 17);

    QRect r(200, 200, -50, -50);
    set.uniteFixedRects(r);
    // The union reaches from 0 to pixel 200, where the reversed rectangle starts, hence 201. Had
    // the rectangle for 17 been kept, the union would begin at -1000.
    QCOMPARE(r, QRect(0, 0, 201, 201));
}

void TstHitRegionSet::regionRecAt()
{
    const KwHitRegionSet set = sampleSet();
    QCOMPARE(set.regionRecAt(1).group, 2);
    QCOMPARE(set.regionRecAt(2).shape, 50);
    // Four records have indexes 0 to 3, so 4 is the first one past the end. An index outside gives
    // a record with group -1 and shape 0, which can't be hit.
    for (int index : {-1, 4, 1000}) {
        const KwSRegionRec none = set.regionRecAt(index);
        QCOMPARE(none.group, -1);
        QCOMPARE(none.shape, 0);
        std::vector<KwSRegionRec> out;
        QVERIFY(!KwHitRegionSet().findRegionRec(QPoint(0, 0), out));
    }
}

KW_TEST_MAIN(TstHitRegionSet)
#include "tst_hitregionset.moc"
