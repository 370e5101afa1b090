/*
 * Checks that figures held in a group keep their place relative to its frame while the frame is
 * dragged, moved, nested, undone, copied, stored and read back. Members hold their points in
 * thousandths of the frame, so a test usually builds figures in page units, converts them with one
 * helper, acts on the group and then compares stored with mapped points. Records are fed through a
 * second helper that presents raw bytes as a file of a chosen generation, with older layouts built
 * by hand. Each test row gets a registry of its own from the set-up, and figures must come from it
 * before they are grouped. The keyboard state is shared by the whole program, so an override set
 * in one test has to be taken back after it.
 */
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestfigurepoints.h"
#include "kwteststreams.h"
#include "tst_figurestreams_bytes.h"

#include "figures/circles/kwfigcirclebase.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadsettings.h"
#include "figures/groups/kwfiggallery.h"
#include "figures/groups/kwfiggroup.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// Lets Qt Test hold a KwVector in a data column; addColumn and QFETCH in the gallery creation test
// do not compile without it.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::at;

// Runs one reader over the bytes as if they came from a file of the given generation and returns
// the reader's own verdict. Bytes left over after the read go unnoticed, so a test that cares
// compares the rewritten bytes instead.
bool readBack(const QByteArray &bytes, int generation,
              const std::function<bool(QDataStream &, const KwFileVersion &)> &read)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Fixed, so that the way Qt types are encoded does not change with the Qt release the test is
    // built against.
    stream.setVersion(12);
    return read(stream, fileVersion);
}

// A version-3 or version-4 figure record of the base part: four free points (x, y),
// the stored type and a style record.
void legacyFigure(RawBytes &raw, bool version3, int storedType, const QVector<KwVector> &points)
{
    // The two versions differ in their head: version 3 keeps the point count in one byte, version
    // 4 in 32 bits. The cast would wrap above 255 points; the callers pass four.
    if (version3)
        raw.u16(1).u8(quint8(points.size()));
    else
        raw.i16(1).i32(points.size());
    // The count is stored a second time, as 32 bits in both versions, directly before the points.
    raw.i32(points.size());
    for (const KwVector &p : points)
        raw.point(p.x, p.y);
    raw.f64(0.0);
    // The stored type is the second integer here. Version 3 members get their type from it, while
    // version 4 groups name the type ahead of the member's record.
    raw.i32(0).i32(storedType).u8(0).i32(7).style(version3);
}

// The whole frame in thousandths, in the corner order groupOf() uses: left top, right top, right
// bottom, left bottom. It serves both as a group's own corners and as a member that fills its
// group.
const QVector<KwVector> frameCorners = {KwVector(0, 0), KwVector(1000, 0), KwVector(1000, 1000),
                                        KwVector(0, 1000)};

} // namespace

// Groups, the selection box and the gallery figure on their own, with real member
// families from a registry of the test's own.
class TestFigureGroup : public QObject
{
    Q_OBJECT

private slots:
    // Old member codes are checked by their debug lines.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kw.figures.debug=true")); }
    void init();
    void cleanup();

    void membersFollowTheFrame();
    void generalisation_data();
    void generalisation();
    void shiftKeepsTheMembers();
    void queriesGoToTheMembers();
    void largeGroupsOfferNoSnapsBelowLevelThree();
    void draggedLargeGroupDrawsItsOutline();
    void undoSharesTheMembers();
    void copyRemapsLinks();
    void typesText_data();
    void typesText();
    void recordTextRoundTrip();
    void currentRecordRoundTrip();
    void version4FlipsY();
    void version3FlipsY();
    void hostileRecordsAreRefused_data();
    void hostileRecordsAreRefused();
    void fuzzedRecordsKeepTheMembers();
    void galleryShiftCreation_data();
    void galleryShiftCreation();
    void galleryRecordEndsWithTheRatio();
    void galleryThumbnail_data();
    void galleryThumbnail();
    void pictures();

private:
    KwFigure *make(int type);
    KwFigure *line(const KwVector &a, const KwVector &b);
    // A group whose frame is left, top, right, bottom, with the figures as members in
    // thousandths of it, as the page groups them.
    KwFigGroup *groupOf(const QVector<KwFigure *> &figures, const QRectF &frame);

    // Replaced for every row. The tests hold plain pointers to its figures and do not delete them,
    // so no such pointer may be kept beyond cleanup().
    std::unique_ptr<GADFactory> m_factory;
};

// Qt Test calls this before every test function and again for every data row, so IDs and members
// made by one row cannot reach the next.
void TestFigureGroup::init()
{
    m_factory = std::make_unique<GADFactory>();
    KwTest::resetGlobals();
}

// Runs after a failed check too, which returns from the test at once. Clearing the override here
// rather than in the tests keeps a held Shift from leaking into later rows.
void TestFigureGroup::cleanup()
{
    KwKeyboard::clearOverride();
    m_factory.reset();
}

// Passing 0 asks for no particular ID, so the registry hands out its next one. The result is null
// for a type whose family is not registered.
KwFigure *TestFigureGroup::make(int type)
{
    return m_factory->createFigure(type, false, 0);
}

// Both points are in page units until groupOf() converts them. The geometry is updated last, once
// both ends are in place.
KwFigure *TestFigureGroup::line(const KwVector &a, const KwVector &b)
{
    KwFigure *f = make(1);
    f->setControlPointPosition(0, a);
    f->setControlPointPosition(1, b);
    f->UpdateGeometryInfo();
    return f;
}

// Rewrites each figure's points in place from page units to thousandths of the frame. With a frame
// from 1000 to 5000 across and 2000 to 4000 down, the point (3000, 3000) becomes (500, 500). The
// frame must have a width and a height, as both are divisors. A group passed in has only its own
// corners converted; its members stay in thousandths of that inner group.
KwFigGroup *TestFigureGroup::groupOf(const QVector<KwFigure *> &figures, const QRectF &r)
{
    auto *g = static_cast<KwFigGroup *>(make(67));
    g->setControlPointPosition(0, KwVector(r.left(), r.top()));
    g->setControlPointPosition(1, KwVector(r.right(), r.top()));
    g->setControlPointPosition(2, KwVector(r.right(), r.bottom()));
    g->setControlPointPosition(3, KwVector(r.left(), r.bottom()));
    for (KwFigure *f : figures) {
        for (int i = 0; i < f->controlPoints().size(); ++i) {
            const KwVector p = f->controlPoints().position(i);
            f->setControlPointPosition(i, KwVector((p.x - r.left()) / r.width() * 1000,
                                                   (p.y - r.top()) / r.height() * 1000));
        }
        // Raised by hand for the direct member only; the generalisation test expects a replacement
        // to take over this count.
        f->setGroupCount(f->groupCount() + 1);
        g->groupMembers().append(f);
    }
    // Comes after the corners and the members are set, so that the mapped page points the tests
    // read belong to this frame.
    g->UpdateGeometryInfo();
    return g;
}

// Tells two values of a point apart: position() is the stored thousandth and must not change with
// the frame, mappedPoint() is the place on the page and must.
void TestFigureGroup::membersFollowTheFrame()
{
    KwFigure *a = line(KwVector(3000, 3000), KwVector(5000, 4000));
    KwFigure *b = line(KwVector(1000, 2000), KwVector(2000, 2000));
    KwFigGroup *g = groupOf({a, b}, QRectF(QPointF(1000, 2000), QPointF(5000, 4000)));
    QVERIFY(a->controlPoints().position(0).fuzzyEquals(500, 500));
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(3000, 3000));

    // Corner 2 dragged to the right without Shift: the point in the middle follows.
    g->ModifyCP(2, at(9000, 4000), KwVector(9000, 4000), false, false);
    // Dragging corner 2 takes the right side along, so corner 1 gets the new x and keeps its y of
    // 2000.
    QVERIFY(g->controlPoints().position(1).fuzzyEquals(9000, 2000));
    // The frame now runs from 1000 to 9000, so 500 thousandths of 8000 plus 1000 gives 5000.
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(5000, 3000));
    QVERIFY(a->controlPoints().position(0).fuzzyEquals(500, 500));

    // Moving the frame moves the members; their stored values stay.
    g->TranslateAllCP(KwVector(100, -100));
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(5100, 2900));
    QCOMPARE(g->localToPageX(500), 5100.0);
    QCOMPARE(g->localToPageY(500), 2900.0);
    // A locked group does not move.
    g->editStyle()->setLocked(true);
    g->TranslateAllCP(KwVector(100, 100));
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(5100, 2900));

    // Nested: the outer frame carries the inner group and its members.
    g->editStyle()->setLocked(false);
    // The outer frame is exactly where the inner one lies after its drag and its move by (100,
    // -100). Grouping must therefore leave the page point alone although it now passes through two
    // frames.
    KwFigGroup *outer = groupOf({g}, QRectF(QPointF(1100, 1900), QPointF(9100, 3900)));
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(5100, 2900));
    outer->TranslateAllCP(KwVector(-1100, 100));
    // 5100 - 1100 = 4000 and 2900 + 100 = 3000: the move of the outer frame arrives two levels
    // down.
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(4000, 3000));
    // A group adds nothing of its own to the count, so wrapping one in another leaves it the same.
    QCOMPARE(outer->complexityCount(), g->complexityCount());
}

// Pairs each constrained type with the one that must take its place. A circle, a special triangle
// or such an arc cannot keep its rule when the frame is stretched in one direction only.
void TestFigureGroup::generalisation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("general");
    QTest::newRow("circle by centre and radius") << 8 << 43;
    QTest::newRow("circle by diameter") << 9 << 43;
    QTest::newRow("isosceles triangle") << 31 << 30;
    QTest::newRow("equilateral triangle") << 33 << 30;
    QTest::newRow("right triangle") << 35 << 30;
    QTest::newRow("three-point arc") << 44 << 46;
    QTest::newRow("centre arc") << 45 << 46;
}

// Stretches a group sideways and follows the replaced member through its points, the links that
// name it, its style, and undo and redo.
void TestFigureGroup::generalisation()
{
    QFETCH(int, type);
    QFETCH(int, general);
    if (!GADFactory::canCreate(general))
        QSKIP("the general family of this member is not built into this program");
    KwFigure *member = make(type);
    QVERIFY(member);
    // Three points make every one of these families: centre/first point, then two more.
    member->resizeControlPoints(qMax(member->controlPoints().size(), 3));
    // Read as centre and rim point, the first two give a circle of radius 1000 round (3000, 3000).
    member->setControlPointPosition(0, KwVector(3000, 3000));
    member->setControlPointPosition(1, KwVector(4000, 3000));
    member->setControlPointPosition(2, KwVector(3000, 2000));
    member->UpdateGeometryInfo();
    KwFigure *watcher = line(KwVector(1000, 1000), KwVector(1500, 1500));
    // The frame is 5000 wide and high, so the member's first point is stored as (400, 400).
    KwFigGroup *g = groupOf({member, watcher}, QRectF(QPointF(1000, 1000), QPointF(6000, 6000)));
    // The watcher hangs on the member: a replaced triangle passes the link on.
    GADDependency link;
    link.setLevel(KwLL_ONFIGURE);
    link.setParentID1(int(member->uniqueId()));
    link.setChildID(int(watcher->uniqueId()));
    link.setChildCP(0);
    watcher->setControlPointDependency(0, link);
    // Copied before the drag, to be compared with the points of the figure that replaces the
    // member.
    const KwVector stored[3] = {member->controlPoints().position(0),
                                member->controlPoints().position(1),
                                member->controlPoints().position(2)};
    KwVector centre;
    double radius = 0.0;
    // The circle has to be read now, in page units of the old frame; the expected square below is
    // worked out from these values. Members that are no circles leave the radius at 0.
    if (auto *circle = qobject_cast<KwFigCircleBase *>(member)) {
        centre = circle->circle().centre();
        radius = circle->circle().radius();
    }

    // The page's record of the drag, taken before it.
    KwUndoFigReshape reshape(g, g->makeUndoCopy());
    // Only x changes, 6000 to 11000: the frame becomes 10000 wide and stays 5000 high, which is
    // what forces the replacement.
    g->ModifyCP(2, at(11000, 6000), KwVector(11000, 6000), false, false);
    KwFigure *replaced = g->members().at(0);
    QCOMPARE(replaced->type(), general);
    QVERIFY(replaced != member);
    QCOMPARE(replaced->groupCount(), member->groupCount());
    QCOMPARE(g->members().at(1), watcher);
    const int linked = watcher->controlPoints().at(0).dependency().parentID1();
    // A triangle keeps its stored thousandths, since the frame alone does the stretching, and the
    // watcher's link is renamed to the replacement's ID.
    if (general == 30) {
        for (int i = 0; i < 3; ++i)
            QVERIFY(replaced->controlPoints().position(i).fuzzyEquals(stored[i].x, stored[i].y));
        QCOMPARE(linked, int(replaced->uniqueId()));
        // The link must be known from the other side as well: the replacement has to list the
        // watcher's dependency among its dependents.
        const bool registered = std::any_of(
            replaced->dependents().begin(), replaced->dependents().end(),
            [&](const GADDependency &d) { return d.parentID1() == linked; });
        QVERIFY(registered);
    } else {
        // Circles and arcs make no copy-map entry: links keep the old ID.
        QCOMPARE(linked, int(member->uniqueId()));
    }
    if (general == 43) {
        // The square round the circle in the old frame, stretched with the new one.
        QVERIFY(radius > 0.0);
        // Left edge of the circle's square in thousandths of the old frame. For centre 3000 and
        // radius 1000 that is (3000 - 1000 - 1000) / 5000 * 1000 = 200.
        const double x0 = (centre.x - radius - 1000) / 5000 * 1000;
        const double y0 = (centre.y - radius - 1000) / 5000 * 1000;
        QVERIFY(replaced->controlPoints().position(0).fuzzyEquals(x0, y0));
        const KwVector page0 = replaced->controlPoints().mappedPoint(0);
        // The new frame is 10000 wide, so a thousandth is 10 page units: 200 maps to 1000 + 200 *
        // 10 = 3000.
        QVERIFY(std::fabs(page0.x - (1000 + x0 * 10)) < 1e-6);
        // The replacement is a different figure, so colour and width have to be carried over to
        // it.
        QCOMPARE(replaced->editData()->pen().color().rgba(), member->editData()->pen().color().rgba());
        QCOMPARE(replaced->editData()->pen().widthF(), member->editData()->pen().widthF());
    }

    // Undone, the very member, the frame and the watcher's link come back; redone, the
    // replacement and the renamed link.
    reshape.undo();
    QCOMPARE(g->members().items(), (QVector<KwFigure *>{member, watcher}));
    QVERIFY(g->controlPoints().position(2).fuzzyEquals(6000, 6000));
    QCOMPARE(watcher->controlPoints().at(0).dependency().parentID1(), int(member->uniqueId()));
    // With the old frame back, 400 thousandths of 5000 plus 1000 is 3000 again. This would fail if
    // undo restored the member but not the corners.
    QVERIFY(member->controlPoints().mappedPoint(0).fuzzyEquals(3000, 3000));
    reshape.redo();
    QCOMPARE(g->members().items(), (QVector<KwFigure *>{replaced, watcher}));
    QVERIFY(g->controlPoints().position(2).fuzzyEquals(11000, 6000));
    QCOMPARE(watcher->controlPoints().at(0).dependency().parentID1(), linked);
}

// With Shift held, the same drag scales both directions alike. A circle stays a circle, so the
// member must be the same object and not a replacement.
void TestFigureGroup::shiftKeepsTheMembers()
{
    KwFigure *circle = make(8);
    circle->setControlPointPosition(0, KwVector(3000, 3000));
    circle->setControlPointPosition(1, KwVector(4000, 3000));
    circle->UpdateGeometryInfo();
    KwFigGroup *g = groupOf({circle}, QRectF(QPointF(1000, 1000), QPointF(6000, 6000)));
    KwKeyboard::setOverride(Qt::ShiftModifier);
    g->ModifyCP(2, at(11000, 6000), KwVector(11000, 6000), false, false);
    QCOMPARE(g->members().at(0), circle);
    // Proportional: the frame stays square.
    const KwVector c0 = g->controlPoints().position(0);
    const KwVector c2 = g->controlPoints().position(2);
    // Absolute values, because only the side lengths matter and not which way the corners lie from
    // each other.
    QVERIFY(std::fabs(std::fabs(c2.x - c0.x) - std::fabs(c2.y - c0.y)) < 1e-6);
}

void TestFigureGroup::queriesGoToTheMembers()
{
    auto *empty = static_cast<KwFigGroup *>(make(67));
    // Starts out pointing at the group, so that the check for null proves the call wrote to it.
    KwFigure *none = empty;
    // An empty group answers with this large distance, not 0, so it cannot win a search for the
    // nearest figure.
    QCOMPARE(empty->boundedDistance(KwVector(0, 0), &none), 10000000.0);
    QCOMPARE(none, static_cast<KwFigure *>(nullptr));

    KwFigure *a = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwFigure *b = line(KwVector(1000, 3000), KwVector(3000, 3000));
    KwFigGroup *g = groupOf({a, b}, QRectF(QPointF(1000, 1000), QPointF(3000, 3000)));
    // The point is 5 units from the lower line, within the tolerance of 50. The next one is inside
    // the frame but 1000 from both lines, and being inside alone does not count as near.
    QVERIFY(g->Near(KwVector(2000, 3005), 50));
    QVERIFY(!g->Near(KwVector(2000, 2000), 50));
    KwFigure *nearest = nullptr;
    // 100 units from the lower line and 1900 from the upper one, so the lower line has to be
    // named.
    g->boundedDistance(KwVector(2000, 2900), &nearest);
    QCOMPARE(nearest, b);
    // Its own ID answers the group even when a member carries the same one.
    b->setUniqueId(g->uniqueId());
    QCOMPARE(g->findById(int(g->uniqueId())), static_cast<KwFigure *>(g));
    QCOMPARE(g->findById(int(a->uniqueId())), a);
    // Style changes reach the group's record and every member.
    g->setLineColor(Qt::blue);
    QCOMPARE(a->editData()->pen().color(), QColor(Qt::blue));
    QCOMPARE(g->editData()->pen().color(), QColor(Qt::blue));
}

// Tries both sides of the limit: 39 members still offer their points at every level tried, 40
// offer them only at level 3.
void TestFigureGroup::largeGroupsOfferNoSnapsBelowLevelThree()
{
    for (int count : {39, 40}) {
        QVector<KwFigure *> lines;
        for (int i = 0; i < count; ++i)
            lines.append(line(KwVector(1000, 1000 + 10 * i), KwVector(2000, 1000 + 10 * i)));
        // The bottom lies 10 units below the last line, which keeps every member inside and the
        // height above zero.
        KwFigGroup *g = groupOf(lines, QRectF(QPointF(1000, 1000), QPointF(2000, 1000 + 10 * count)));
        QCOMPARE(g->complexityCount(), count);
        for (int level : {0, 2, 3}) {
            GADSettings::setAttractionMode(level);
            GADAttractedPointArray points;
            g->collectSpecialPoints(points, 3);
            const bool offered = points.size() > 0;
            // The expected rule in one expression: true for 39 at levels 0, 2 and 3; for 40 false
            // at 0 and 2, true at 3.
            QCOMPARE(offered, count < 40 || level == 3);
            // Every candidate names a member, never the group.
            for (int i = 0; i < points.size(); ++i)
                QVERIFY(points.at(i).figure1() != g);
        }
    }
}

// Tries both sides of the drawing limit: 20 members are still drawn one by one in this draw mode,
// 21 give way to the frame's outline.
void TestFigureGroup::draggedLargeGroupDrawsItsOutline()
{
    for (int count : {20, 21}) {
        QVector<KwFigure *> lines;
        for (int i = 0; i < count; ++i)
            lines.append(line(KwVector(3000, 3000 + 100 * i), KwVector(7000, 3000 + 100 * i)));
        KwFigGroup *g = groupOf(lines, QRectF(QPointF(1000, 1000), QPointF(9000, 9000)));
        g->editStyle()->setPen(KwPen(QColor(Qt::black)));
        g->setScale(100);
        g->setDrawMode(1);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        g->paintScaled(&painter, false, nullptr);
        painter.end();
        const QRect ink = KwTest::inkBox(image);
        // Ink out to 10 and 90 can only come from the frame. With 20 members it has to stay within
        // the lines, give or take a pixel.
        if (count == 21)
            QVERIFY2(std::abs(ink.left() - 10) <= 1 && std::abs(ink.right() - 90) <= 1,
                     qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ink.left()).arg(ink.top())
                                    .arg(ink.right()).arg(ink.bottom())));
        else
            QVERIFY(ink.left() >= 29 && ink.right() <= 71);
    }
}

// The undo record keeps the list of member pointers and the corners. It has to be taken before the
// drag, because the drag swaps the equilateral triangle for a general one.
void TestFigureGroup::undoSharesTheMembers()
{
    KwFigure *a = make(33);
    a->setControlPointPosition(0, KwVector(2000, 2000));
    a->setControlPointPosition(1, KwVector(3000, 2000));
    a->UpdateGeometryInfo();
    KwFigGroup *g = groupOf({a}, QRectF(QPointF(1000, 1000), QPointF(4000, 4000)));
    std::unique_ptr<KwUndoRec> record(g->makeUndoCopy());
    g->ModifyCP(2, at(7000, 4000), KwVector(7000, 4000), false, false);
    QVERIFY(g->members().at(0) != a);
    record->undo();
    // The old pointer list and corners are back; the member was never copied.
    QCOMPARE(g->members().at(0), a);
    QVERIFY(g->controlPoints().position(2).fuzzyEquals(4000, 4000));
    // The stored point was never touched, so restoring the corners is enough to put it back at
    // (2000, 2000) on the page.
    QVERIFY(a->controlPoints().mappedPoint(0).fuzzyEquals(2000, 2000));
    record->redo();
    // Redo must bring back the general triangle along with the stretched frame.
    QCOMPARE(g->members().at(0)->type(), 30);
}

// Copies a group with one link inside it and one that leaves it. The inner link must name the
// copied parent, the outer one must keep its parent.
void TestFigureGroup::copyRemapsLinks()
{
    KwFigure *outside = line(KwVector(0, 0), KwVector(100, 100));
    KwFigure *a = line(KwVector(1000, 1000), KwVector(2000, 1000));
    KwFigure *b = line(KwVector(1000, 2000), KwVector(2000, 2000));
    KwFigGroup *g = groupOf({a, b}, QRectF(QPointF(1000, 1000), QPointF(2000, 2000)));
    GADDependency toB;
    toB.setLevel(KwLL_ONFIGURE);
    toB.setParentID1(int(b->uniqueId()));
    toB.setChildID(int(a->uniqueId()));
    // The link points forward, from the first member to the second, so it can only be right if
    // links are renamed with the later member's copy known as well.
    a->setControlPointDependency(0, toB);
    // Starts from the first link to keep its level; only the parent and the child are replaced.
    GADDependency toOutside = toB;
    toOutside.setParentID1(int(outside->uniqueId()));
    toOutside.setChildID(int(b->uniqueId()));
    b->setControlPointDependency(1, toOutside);

    auto *copy = static_cast<KwFigGroup *>(make(67));
    copy->copyFrom(g);
    QCOMPARE(copy->members().size(), 2);
    KwFigure *a2 = copy->members().at(0);
    KwFigure *b2 = copy->members().at(1);
    QVERIFY(a2 != a && b2 != b);
    QCOMPARE(a2->controlPoints().at(0).dependency().parentID1(), int(b2->uniqueId()));
    QCOMPARE(b2->controlPoints().at(1).dependency().parentID1(), int(outside->uniqueId()));
    // The parents know their new children.
    bool registered = false;
    // Looks for the copied child by ID in the copied parent's list; a link renamed on the child's
    // side only would fail here.
    for (const GADDependency &d : b2->dependents())
        registered = registered || d.childID() == int(a2->uniqueId());
    QVERIFY(registered);
    QVERIFY(a2->controlPoints().mappedPoint(1).fuzzyEquals(2000, 1000));

    // Registering a copied group anew numbers its members too.
    KwIdTable table;
    // The ID is saved first because registering anew may change it, and the table is searched by
    // the old one.
    const int old = int(a2->uniqueId());
    copy->registerCopy(m_factory.get(), &table, int(copy->uniqueId()));
    QVERIFY(table.indexOfOld(old) >= 0);
}

// The written text is the cleaned form, not always the input: empty pieces between commas are
// dropped, fractions lose their decimals, and a word that is no number stays in the list as type
// 0.
void TestFigureGroup::typesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<QString>("written");
    QTest::newRow("three") << "13,8,67" << QVector<int>{13, 8, 67} << "13,8,67";
    QTest::newRow("empty") << "" << QVector<int>{} << "";
    QTest::newRow("double comma") << "13,,8" << QVector<int>{13, 8} << "13,8";
    QTest::newRow("fraction truncated") << "13.7" << QVector<int>{13} << "13";
    QTest::newRow("not a number") << "x" << QVector<int>{0} << "0";
}

void TestFigureGroup::typesText()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, types);
    QFETCH(QString, written);
    // Needs no registry, as only the list of type numbers is read and written and no member is
    // made.
    KwFigGroup g;
    g.typesFromText(text);
    QCOMPARE(g.memberTypes().size(), types.size());
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(g.memberTypes().at(i), types.at(i));
    QCOMPARE(g.typesToText(), written);
}

// Writes a group holding a line and another group as text, reads it into a fresh group and expects
// the same text again, then damages the text in two ways.
void TestFigureGroup::recordTextRoundTrip()
{
    KwFigure *a = line(KwVector(1000, 1000), KwVector(2000, 1500));
    KwFigGroup *inner = groupOf({line(KwVector(0, 0), KwVector(10, 10))},
                                QRectF(QPointF(0, 0), QPointF(10, 10)));
    KwFigGroup *g = groupOf({a, inner}, QRectF(QPointF(0, 0), QPointF(4000, 4000)));
    g->setClassName(QStringLiteral("group"));
    const QString text = g->toRecordText(0);
    QVERIFY(text.contains(QStringLiteral("<|types=1,67|>")));
    QVERIFY(text.contains(QStringLiteral("<|listSize=2|>")));

    auto *back = static_cast<KwFigGroup *>(make(67));
    back->setClassName(QStringLiteral("group"));
    back->fromRecordText(text);
    QCOMPARE(back->members().size(), 2);
    QCOMPARE(back->members().at(0)->type(), 1);
    auto *innerBack = qobject_cast<KwFigGroup *>(back->members().at(1));
    QVERIFY(innerBack);
    QCOMPARE(innerBack->members().size(), 1);
    // Mapped points are only asked for after this update, which brings the members just read under
    // the frame just read.
    back->UpdateGeometryInfo();
    // The end point was stored as (500, 375), thousandths of a frame 4000 wide and high, and maps
    // back to (2000, 1500).
    QVERIFY(back->members().at(0)->controlPoints().mappedPoint(1).fuzzyEquals(2000, 1500));
    QCOMPARE(back->toRecordText(0), text);

    // A count that disagrees with the types, or a type no family makes, leaves the
    // members as they were.
    QString damaged = text;
    // replace() changes every match, but the inner group holds a single figure, so only the outer
    // count becomes wrong.
    damaged.replace(QStringLiteral("<|listSize=2|>"), QStringLiteral("<|listSize=3|>"));
    back->fromRecordText(damaged);
    // Compares pointers: the member must be the one held before, not an equal one read again.
    QCOMPARE(back->members().at(1), static_cast<KwFigure *>(innerBack));
    damaged = text;
    // 64 is a number in the type table without a class, so no figure can be made for it.
    damaged.replace(QStringLiteral("<|types=1,67|>"), QStringLiteral("<|types=1,64|>"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("type 64\\) cannot be read"));
    back->fromRecordText(damaged);
    QCOMPARE(back->members().at(1), static_cast<KwFigure *>(innerBack));
}

void TestFigureGroup::fuzzedRecordsKeepTheMembers()
{
    // A nested group record, damaged at random: every read ends, and one that fails
    // keeps the members the group had.
    KwFigGroup *inner = groupOf({line(KwVector(0, 0), KwVector(10, 10))},
                                QRectF(QPointF(0, 0), QPointF(10, 10)));
    KwFigGroup *g = groupOf({line(KwVector(0, 0), KwVector(4000, 1000)), inner},
                            QRectF(QPointF(0, 0), QPointF(4000, 4000)));
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { g->write(s); });
    auto *target = groupOf({line(KwVector(0, 0), KwVector(1, 1))}, QRectF(QPointF(0, 0), QPointF(10, 10)));
    // A fixed seed, so that a failing round comes back on the next run.
    QRandomGenerator random(27);
    // Damaged records can print warnings in hundreds of rounds; they are dropped during the loop
    // and the former handler is put back after it.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                          const QString &) {});
    int failed = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray damaged = KwTest::mutateBytes(bytes, random);
        // Taken anew in each round, since a damaged record that still reads may replace the
        // members.
        const QVector<KwFigure *> before = target->members().items();
        if (!readBack(damaged, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return target->read(s, fileVersion); })) {
            ++failed;
            QCOMPARE(target->members().items(), before);
        }
    }
    qInstallMessageHandler(previous);
    // Guards the loop itself: if no round failed, the check for kept members would never have run.
    QVERIFY(failed > 0);
}

void TestFigureGroup::currentRecordRoundTrip()
{
    KwFigure *a = line(KwVector(1000, 1000), KwVector(2000, 1500));
    KwFigGroup *inner = groupOf({line(KwVector(0, 0), KwVector(10, 10))},
                                QRectF(QPointF(0, 0), QPointF(10, 10)));
    KwFigGroup *g = groupOf({a, inner}, QRectF(QPointF(0, 0), QPointF(4000, 4000)));
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { g->write(s); });
    auto *back = static_cast<KwFigGroup *>(make(67));
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back->read(s, fileVersion); }));
    QCOMPARE(back->members().size(), 2);
    QVERIFY(back->members().at(0)->controlPoints().position(1).fuzzyEquals(
        a->controlPoints().position(1).x, a->controlPoints().position(1).y));
    // Byte equality also covers the inner group and the style records, which are not compared one
    // by one.
    QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { back->write(s); }), bytes);
    // The current reader declines an older file, and the older readers a current one.
    QVERIFY(!readBack(bytes, 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back->read(s, fileVersion); }));
    QVERIFY(!readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back->readVersion4(s, fileVersion); }));
}

// Version 4 measures a member's y from the other end, and reading turns it round as 30000 - y: a
// stored 1000 becomes 29000 and a stored 0 becomes 30000.
void TestFigureGroup::version4FlipsY()
{
    RawBytes raw;
    legacyFigure(raw, false, 0, frameCorners);
    // One member, then its old type code. The member's own record stores type 0, so the 67 checked
    // below has to come from converting 32700.
    raw.i32(1).i32(32700);
    legacyFigure(raw, false, 0, {KwVector(0, 1000), KwVector(100, 1000), KwVector(100, 0), KwVector(0, 0)});
    // The member is a group itself, so its record ends with a member count of its own, here none.
    raw.i32(0);
    auto *g = static_cast<KwFigGroup *>(make(67));
    // The old code must be reported; Qt Test fails the case if an announced message does not
    // arrive.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("old type"));
    QVERIFY(readBack(raw.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return g->readVersion4(s, fileVersion); }));
    QCOMPARE(g->members().size(), 1);
    KwFigure *member = g->members().at(0);
    QCOMPARE(member->type(), 67);
    QCOMPARE(member->controlPoints().position(0).y, 29000.0);
    QCOMPARE(member->controlPoints().position(3).y, 30000.0);
    // The group's own corners are read as stored.
    QCOMPARE(g->controlPoints().position(2).y, 1000.0);
}

// The same turn of y as in version 4, but here the member's type comes from its own record and no
// code precedes it.
void TestFigureGroup::version3FlipsY()
{
    RawBytes raw;
    legacyFigure(raw, true, 32700, frameCorners);
    raw.i32(1);
    // Each version 3 member opens with its class: a marker, a number, the length of the name and
    // the name, 9 characters long.
    raw.u16(0xFFFF).u16(1).u16(9).raw("CKwFigure");
    legacyFigure(raw, true, 32700, {KwVector(0, 1000), KwVector(100, 1000), KwVector(100, 0), KwVector(0, 0)});
    raw.i32(0);
    auto *g = static_cast<KwFigGroup *>(make(67));
    QVERIFY(readBack(raw.bytes(), 3, [&](QDataStream &s, const KwFileVersion &fileVersion) { return g->readVersion3(s, fileVersion); }));
    QCOMPARE(g->members().size(), 1);
    QCOMPARE(g->members().at(0)->type(), 67);
    QCOMPARE(g->members().at(0)->controlPoints().position(0).y, 29000.0);
}

// Every row is a sound base record followed by a member list that must be refused, together with a
// piece of the warning it has to cause.
void TestFigureGroup::hostileRecordsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    KwFigGroup frame;
    for (int i = 0; i < 4; ++i)
        frame.setControlPointPosition(i, frameCorners.at(i));
    // The qualified call writes the base part only. KwFigGroup's own write() would add a member
    // count, and each row has to supply that itself.
    const QByteArray base = KwTest::streamBytes([&](QDataStream &s) { frame.KwFigure::write(s); });

    QTest::newRow("huge count") << base + KwTest::streamBytes([](QDataStream &s) { s << qint32(0x7fffffff); })
                                << "member count";
    QTest::newRow("negative count") << base + KwTest::streamBytes([](QDataStream &s) { s << qint32(-1); })
                                    << "member count";
    // The count is believable and the type is not, so the refusal has to come from the type check.
    QTest::newRow("unknown member type")
        << base + KwTest::streamBytes([](QDataStream &s) { s << qint32(1) << qint32(64) << qint32(0) << qint32(0); })
        << "member type 64";

    // 66 groups, each the only member of the next: deeper than allowed.
    QByteArray nested = base + KwTest::streamBytes([](QDataStream &s) { s << qint32(0); });
    // Every pass puts a group with one member of type 67 in front of what is there, so the bytes
    // grow from the innermost group outwards. With the empty one inside that makes maximumDepth +
    // 2 groups.
    for (int depth = 1; depth <= KwFigGroup::maximumDepth + 1; ++depth)
        nested = base + KwTest::streamBytes([](QDataStream &s) { s << qint32(1) << qint32(67); }) + nested;
    QTest::newRow("deep nesting") << nested << "nested deeper";
}

void TestFigureGroup::hostileRecordsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    KwFigure *kept = line(KwVector(0, 0), KwVector(1, 1));
    KwFigGroup *g = groupOf({kept}, QRectF(QPointF(0, 0), QPointF(10, 10)));
    const int figures = m_factory->size();
    // Has to be set before the read. The case fails if the warning stays away, so a record refused
    // for another reason does not pass.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    QVERIFY(!readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return g->read(s, fileVersion); }));
    // Nothing already held is lost.
    QCOMPARE(g->members().size(), 1);
    // The same pointer, which shows that a refused record does not empty the group before it is
    // judged.
    QCOMPARE(g->members().at(0), kept);
    Q_UNUSED(figures);

    // Exactly the limit reads.
    if (message == QLatin1String("nested deeper")) {
        KwFigGroup frame;
        for (int i = 0; i < 4; ++i)
            frame.setControlPointPosition(i, frameCorners.at(i));
        const QByteArray base = KwTest::streamBytes([&](QDataStream &s) { frame.KwFigure::write(s); });
        QByteArray nested = base + KwTest::streamBytes([](QDataStream &s) { s << qint32(0); });
        // maximumDepth - 1 wrappers and the empty group inside make exactly maximumDepth groups.
        for (int depth = 1; depth < KwFigGroup::maximumDepth; ++depth)
            nested = base + KwTest::streamBytes([](QDataStream &s) { s << qint32(1) << qint32(67); }) + nested;
        QVERIFY(readBack(nested, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return g->read(s, fileVersion); }));
    }
}

// The ratio is height over width, and the result is the largest such box that fits in the drag. At
// 0.5, a drag to (4000, 3000) is cut in height to 4000 * 0.5 = 2000, while (4000, 1000) is cut in
// width to 1000 / 0.5 = 2000. The signs of the drag are kept, so the box grows the way the mouse
// went.
void TestFigureGroup::galleryShiftCreation_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<KwVector>("drag");
    QTest::addColumn<KwVector>("corner2");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("wider than the ratio") << 0.5 << KwVector(4000, 3000) << KwVector(4000, 2000);
    QTest::newRow("flatter than the ratio") << 0.5 << KwVector(4000, 1000) << KwVector(2000, 1000);
    QTest::newRow("mirrored") << 0.5 << KwVector(-4000, 3000) << KwVector(-4000, 2000);
    QTest::newRow("mirrored up") << 0.5 << KwVector(-4000, -1000) << KwVector(-2000, -1000);
    QTest::newRow("ratio 0 places as dragged") << 0.0 << KwVector(4000, 3000) << KwVector(4000, 3000);
    QTest::newRow("NaN places as dragged") << nan << KwVector(4000, 3000) << KwVector(4000, 3000);
}

void TestFigureGroup::galleryShiftCreation()
{
    QFETCH(double, ratio);
    QFETCH(KwVector, drag);
    QFETCH(KwVector, corner2);
    auto *gallery = static_cast<KwFigGallery *>(make(65));
    QCOMPARE(gallery->aspectRatio(), 1.0);
    gallery->setAspectRatio(ratio);
    GADAttractedPoint start = at(0, 0);
    // The first point only anchors the figure. Creation is not finished, so creationClick() is
    // still false.
    gallery->setCreationPoint(&start);
    QVERIFY(!gallery->creationClick());
    // Shift is pressed between the two points, as it is meant to shape the second one only.
    KwKeyboard::setOverride(Qt::ShiftModifier);
    GADAttractedPoint end = at(drag.x, drag.y);
    gallery->setCreationPoint(&end);
    QVERIFY(gallery->controlPoints().position(2).fuzzyEquals(corner2.x, corner2.y));
    // Corners 1 and 3 follow from the corrected corner 2, not from the raw drag; the start at the
    // origin makes their other coordinate 0.
    QVERIFY(gallery->controlPoints().position(1).fuzzyEquals(corner2.x, 0));
    QVERIFY(gallery->controlPoints().position(3).fuzzyEquals(0, corner2.y));
}

void TestFigureGroup::galleryRecordEndsWithTheRatio()
{
    auto *gallery = static_cast<KwFigGallery *>(make(65));
    gallery->setAspectRatio(0.75);
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { gallery->write(s); });
    // The ratio is the last thing written, as one double, so the final eight bytes must be its
    // encoding alone.
    QCOMPARE(bytes.right(8), KwTest::streamBytes([](QDataStream &s) { s << 0.75; }));
    auto *back = static_cast<KwFigGallery *>(make(65));
    QVERIFY(readBack(bytes, 7, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back->read(s, fileVersion); }));
    QCOMPARE(back->aspectRatio(), 0.75);

    // Version 4: the group record, then 8 raw little-endian bytes.
    RawBytes raw;
    legacyFigure(raw, false, 0, frameCorners);
    // No members, then the ratio. 2.5 differs from the 0.75 read before, so a reader that left the
    // old value would be noticed.
    raw.i32(0).f64(2.5);
    QVERIFY(readBack(raw.bytes(), 4, [&](QDataStream &s, const KwFileVersion &fileVersion) { return back->readVersion4(s, fileVersion); }));
    QCOMPARE(back->aspectRatio(), 2.5);

    // Assignment takes new members and the ratio.
    KwFigure *member = line(KwVector(0, 0), KwVector(500, 500));
    gallery->groupMembers().append(member);
    auto *placed = static_cast<KwFigGallery *>(make(65));
    placed->assign(*gallery);
    QCOMPARE(placed->aspectRatio(), 0.75);
    QCOMPARE(placed->members().size(), 1);
    // Assignment makes copies of the members; sharing the pointer would let a change in one
    // gallery show in the other.
    QVERIFY(placed->members().at(0) != member);
    // The gallery's figure copy takes the ratio as well.
    auto *copied = static_cast<KwFigGallery *>(make(65));
    copied->copyFrom(gallery);
    QCOMPARE(copied->aspectRatio(), 0.75);
    QCOMPARE(copied->members().size(), 1);
}

// The longer side takes pixels 10 to 90 and the other is centred: ratio 2.0 gives 80 high and 40
// wide, so 30 to 70 across. The boxes are built from two corner points because right() and
// bottom() then return exactly those numbers; given a width and height, QRect ends one short of
// the sum.
void TestFigureGroup::galleryThumbnail_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("box");
    QTest::newRow("tall") << 2.0 << QRect(QPoint(30, 10), QPoint(70, 90));
    QTest::newRow("wide") << 0.5 << QRect(QPoint(10, 30), QPoint(90, 70));
    QTest::newRow("square") << 1.0 << QRect(QPoint(10, 10), QPoint(90, 90));
    QTest::newRow("NaN as square") << std::numeric_limits<double>::quiet_NaN()
                                   << QRect(QPoint(10, 10), QPoint(90, 90));
}

void TestFigureGroup::galleryThumbnail()
{
    QFETCH(double, ratio);
    QFETCH(QRect, box);
    auto *gallery = static_cast<KwFigGallery *>(make(65));
    gallery->setAspectRatio(ratio);
    // A rectangle filling the whole frame shows where the frame went.
    KwFigure *frame = make(13);
    for (int i = 0; i < 4; ++i)
        frame->setControlPointPosition(i, frameCorners.at(i));
    frame->editStyle()->setPen(KwPen(QColor(Qt::black)));
    frame->editStyle()->setLineThickness(QStringLiteral("1pt"));
    gallery->groupMembers().append(frame);
    // The call also moves the gallery's own corners and sets its scale, which the checks below
    // rely on.
    const QImage image = gallery->galleryThumbnail();
    QCOMPARE(image.size(), QSize(100, 100));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The frame lies in the cell in page units, at the page's scale.
    const double s = gallery->controlPoints().scale();
    // About 26.46 page units to a pixel, so a corner at pixel 30 is stored as 793.75; dividing by
    // the scale brings it back to pixels.
    QVERIFY(qFuzzyCompare(s, 2540.0 / 96));
    QVERIFY((gallery->controlPoints().position(0) * (1.0 / s)).fuzzyEquals(box.left(), box.top()));
    QVERIFY(
        (gallery->controlPoints().position(2) * (1.0 / s)).fuzzyEquals(box.right(), box.bottom()));
    // The frame's ink lies on the corners, inside the 1-pixel cell border.
    const QRect ink = KwTest::inkBox(image, QRect(2, 2, 96, 96));
    QVERIFY2(std::abs(ink.left() - box.left()) <= 1 && std::abs(ink.right() - box.right()) <= 1
                 && std::abs(ink.top() - box.top()) <= 1 && std::abs(ink.bottom() - box.bottom()) <= 1,
             qPrintable(QStringLiteral("ink %1,%2 %3,%4").arg(ink.left()).arg(ink.top())
                            .arg(ink.right()).arg(ink.bottom())));
    KwTest::saveImage(image, QStringLiteral("gallery_thumbnail_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
}

void TestFigureGroup::pictures()
{
    // A group of a rectangle, a circle and a line, stretched to twice its width, and
    // the selection box over it.
    KwFigure *rect = make(13);
    // Corners 1 and 2 are on the right, 2 and 3 at the bottom, the same order as the group's
    // frame.
    for (int i = 0; i < 4; ++i)
        rect->setControlPointPosition(
            i, KwVector(i == 1 || i == 2 ? 5000 : 1000, i >= 2 ? 5000 : 1000));
    KwFigure *circle = make(8);
    circle->setControlPointPosition(0, KwVector(3000, 3000));
    circle->setControlPointPosition(1, KwVector(4500, 3000));
    KwFigure *diagonal = line(KwVector(1000, 5000), KwVector(5000, 1000));
    for (KwFigure *f : {rect, circle, diagonal}) {
        f->editStyle()->setPen(KwPen(QColor(Qt::darkBlue)));
        f->editStyle()->setLineThickness(QStringLiteral("3pt"));
        f->UpdateGeometryInfo();
    }
    KwFigGroup *g = groupOf({rect, circle, diagonal}, QRectF(QPointF(1000, 1000), QPointF(5000, 5000)));
    // Widens the frame from 4000 to 8000 page units and leaves its height, so the circle has to
    // become an ellipse.
    g->ModifyCP(2, at(9000, 5000), KwVector(9000, 5000), false, false);
    // The replacement needs the general family; where that is not registered the check is left out
    // and the picture is still drawn.
    if (GADFactory::canCreate(43))
        QCOMPARE(g->members().at(1)->type(), 43);
    g->setScale(100);

    auto *box = static_cast<KwFigSelect *>(make(0));
    // At scale 100 these corners fall on pixels 2 to 98 across and 2 to 58 down, just inside the
    // image and clear of the members.
    for (int i = 0; i < 4; ++i)
        box->setControlPointPosition(i,
                                     KwVector(i == 1 || i == 2 ? 9800 : 200, i >= 2 ? 5800 : 200));
    box->setScale(100);

    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    g->paintScaled(&painter, false, nullptr);
    // Painted after the group, so that its translucent fill lies over the members.
    box->paintScaled(&painter, false, nullptr);
    painter.end();
    KwTest::saveImage(image, QStringLiteral("group_stretched_with_selection_box"));

    // The rectangle member spans the stretched frame, 10 to 90 across.
    const QRect ink = KwTest::inkBox(image, QRect(6, 6, 88, 48), 150);
    QVERIFY(std::abs(ink.left() - 10) <= 3 && std::abs(ink.right() - 90) <= 3);
    // Inside the box, away from the members: the translucent green over white.
    const QColor inside = image.pixelColor(50, 5);
    // Row 5 is inside the box but above the rectangle's top at pixel 10, so only the fill over
    // white shows: green stays high and red drops.
    QVERIFY(inside.green() > inside.red() && inside.green() > 240 && inside.red() < 235);
    // Outside the box the page stays white.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

// Provides the program's main(). The class with Q_OBJECT is defined in a .cpp, so its moc output
// has to be included after it or the meta-object is missing at link time.
KW_TEST_MAIN(TestFigureGroup)
#include "tst_figuregroup.moc"
