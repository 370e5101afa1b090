/*
 * Checks a rotatable frame given by four corners p0 to p3, and the filled rectangle that shares
 * its interface. Side u runs from p0 to p1 and side v from p0 to p3; local coordinates go from 0
 * to 1000 along each, and mapPoint() and toLocalPoint() convert between them and the page. The
 * tests go through building, reshaping and dragging a frame, then hit tests and parameters, and
 * end with saving and loading. Corners are compared in their order, so a frame that covers the
 * right area but starts at another corner fails.
 */
#include "figures/gad/gadfilledrect.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QRect>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// The rotated frame's corners and mapped points were computed apart from the code with
// python3 (u = 200 (cos 30°, sin 30°), v = 100 (-sin 30°, cos 30°) from (1000, 2000)).

namespace {
using KwTest::near;
using KwTest::samePoint;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 15).arg(p.y, 0, 'g', 15);
}

// Lists the four corners for the failure message, so that a mismatch in one corner shows the whole
// frame.
QString corners(const GADRectangle &frame)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << text(frame.corner(i));
    return parts.join(QLatin1Char(' '));
}

// A failing QVERIFY2 by default returns from this helper only: the test is marked as failed, but
// the calling function carries on with its next line.
void compareCorners(const GADRectangle &frame, const QVector<QPointF> &expected, double tol = 1e-9)
{
    for (int i = 0; i < 4; ++i)
        QVERIFY2(samePoint(frame.corner(i), expected[i], tol), qPrintable(corners(frame)));
}

// 200 × 100 with p0 at the origin, v down the page.
GADRectangle plainFrame()
{
    return GADRectangle(KwVector(0, 0), KwVector(200, 0), KwVector(200, 100), KwVector(0, 100));
}

// The edges are kept apart from the corners and count from 1: edge k runs from corner k - 1 to
// corner k % 4, so edge 4 closes the frame from p3 to p0. They have to be set again whenever the
// corners move.
void setEdgesFromCorners(GADRectangle &frame)
{
    for (int k = 1; k <= 4; ++k)
        frame.edge(k).setPoints(frame.corner(k - 1), frame.corner(k % 4));
}

const QPointF rotatedCorners[4] = {QPointF(1000, 2000), QPointF(1173.2050807568878, 2100.0),
                                   QPointF(1123.2050807568878, 2186.602540378444),
                                   QPointF(950.0, 2086.602540378444)};
}

class TstGadRectangle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    void init()
    {
        KwTest::resetGlobals();
    }

    void mappingRoundTrips_data()
    {
        QTest::addColumn<QPointF>("local");
        QTest::addColumn<QPointF>("page");
        QTest::newRow("origin") << QPointF(0, 0) << rotatedCorners[0];
        QTest::newRow("far corner") << QPointF(1000, 1000) << rotatedCorners[2];
        // x is 1000 + 0.25 · 173.205 - 0.75 · 50 = 1005.80, since each local coordinate is a
        // thousandth of its side.
        QTest::newRow("inside") << QPointF(250, 750) << QPointF(1005.8012701892219, 2089.9519052838327);
        // Local values beyond 0 to 1000 are not clamped; they carry on along the sides and have to
        // survive the way back as well.
        QTest::newRow("outside") << QPointF(-100, 1200) << QPointF(1000 - 17.320508075688775 - 60.0,
                                                                  2000 - 10 + 103.92304845413264);
    }

    void mappingRoundTrips()
    {
        QFETCH(QPointF, local);
        QFETCH(QPointF, page);
        GADRectangle frame(KwVector(1000, 2000), KwVector(rotatedCorners[1]), KwVector(rotatedCorners[2]),
                           KwVector(rotatedCorners[3]));
        compareCorners(frame, {rotatedCorners[0], rotatedCorners[1], rotatedCorners[2], rotatedCorners[3]}, 1e-9);
        const KwVector mapped = frame.mapPoint(KwVector(local));
        QVERIFY2(samePoint(mapped, page, 1e-9), qPrintable(text(mapped)));
        QVERIFY2(samePoint(frame.toLocalPoint(mapped), local, 1e-9), qPrintable(text(frame.toLocalPoint(mapped))));
    }

    void fromRect()
    {
        GADRectangle frame;
        QVERIFY(frame.isEmpty());
        // An empty frame has no sides to scale by, so both directions hand the point through
        // unchanged.
        QVERIFY(samePoint(frame.mapPoint(KwVector(12, 34)), QPointF(12, 34)));
        QVERIFY(samePoint(frame.toLocalPoint(KwVector(12, 34)), QPointF(12, 34)));
        frame.setFromRect(QRect(10, 20, 100, 50));
        // QRect::right() is left + width - 1, so a width of 100 from 10 ends at 109, and a height
        // of 50 from 20 at 69.
        compareCorners(frame, {QPointF(10, 20), QPointF(109, 20), QPointF(109, 69), QPointF(10, 69)});
        QVERIFY(samePoint(frame.mapPoint(500, 500), QPointF(59.5, 44.5)));
        QVERIFY(samePoint(frame.toLocalPoint(KwVector(59.5, 44.5)), QPointF(500, 500)));
        QVERIFY(samePoint(frame.centre(), QPointF(59.5, 44.5)));
        // The size is now the difference of the corners, 109 - 10 = 99, one less than the
        // rectangle that went in. Passing a frame back and forth through QRect would shrink it
        // each time.
        QCOMPARE(frame.boundingRect(1.0), QRect(10, 20, 99, 49));
        // p0 lower left, v up the page.
        frame.normalizeOrientation();
        compareCorners(frame, {QPointF(10, 69), QPointF(109, 69), QPointF(109, 20), QPointF(10, 20)});
        // With y down the page, a negative y in v means that it points up.
        QVERIFY(frame.sideV().y < 0);

        // Only p0 set: not empty, everything maps to p0.
        GADRectangle point(KwVector(5, 6), KwVector(5, 6), KwVector(5, 6), KwVector(5, 6));
        QVERIFY(!point.isEmpty());
        QVERIFY(samePoint(point.mapPoint(300, 700), QPointF(5, 6)));
        // A side of zero length: no division, the local point is 0 along it.
        const KwVector local = point.toLocalPoint(KwVector(50, 60));
        QVERIFY(std::isfinite(local.x) && std::isfinite(local.y));
        QVERIFY(samePoint(local, QPointF(0, 0)));
    }

    void constructions()
    {
        // A parallelogram is repaired: p0, p1 stay, v turned to (-uy, ux) at its length.
        GADRectangle skew(KwVector(0, 0), KwVector(100, 0), KwVector(130, 40), KwVector(30, 40));
        compareCorners(skew, {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)});
        // With three points the third sets only the height, measured square to u, and the side:
        // its x of 30 is dropped and the height is 40. The four-point form above takes the length
        // of the slanted side instead, which is 50.
        GADRectangle above(KwVector(0, 0), KwVector(100, 0), KwVector(30, -40));
        compareCorners(above, {QPointF(0, 0), QPointF(100, 0), QPointF(100, -40), QPointF(0, -40)});
        GADRectangle below(KwVector(0, 0), KwVector(100, 0), KwVector(30, 40));
        compareCorners(below, {QPointF(0, 0), QPointF(100, 0), QPointF(100, 40), QPointF(0, 40)});
        GADRectangle frame(KwVector(0, 0), KwVector(100, 0), KwVector(100, 50), KwVector(0, 50));
        // The point lies well outside, yet the frame does not grow to take it in.
        frame.extendToPoint(KwVector(250.7, -10.2));
        compareCorners(frame, {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)});
        frame = GADRectangle(KwVector(0.6, -10.2), KwVector(250.7, -10.2), KwVector(250.7, 50), KwVector(0.6, 50));
        // What does change is the corners, which lose their fractions towards zero: 250.7 becomes
        // 250 and -10.2 becomes -10, not -11.
        frame.extendToPoint(KwVector());
        compareCorners(frame, {QPointF(0, -10), QPointF(250, -10), QPointF(250, 50), QPointF(0, 50)});
        GADRectangle grown = plainFrame();
        // The amounts apply to both ends of a side, so 200 × 100 becomes 220 × 110 about the same
        // centre.
        grown.inflate(10, 5);
        compareCorners(grown, {QPointF(-10, -5), QPointF(210, -5), QPointF(210, 105), QPointF(-10, 105)});
        grown.deflate(10, 5);
        compareCorners(grown, {QPointF(0, 0), QPointF(200, 0), QPointF(200, 100), QPointF(0, 100)});
        // u points up the page and v to the right, with the centre at (50, -100).
        GADRectangle turned = GADRectangle(KwVector(0, 0), KwVector(0, -200), KwVector(100, -200), KwVector(100, 0));
        turned.removeRotation();
        // Centre and side lengths stay; u is laid along x and v goes up the page, so p0 ends up at
        // the lower left.
        compareCorners(turned, {QPointF(-50, -50), QPointF(150, -50), QPointF(150, -150), QPointF(-50, -150)});
    }

    void dragCorner_data()
    {
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QVector<QPointF>>("expected");
        QTest::newRow("far corner") << false << 2 << QPointF(300, 150)
                                    << QVector<QPointF>{{0, 0}, {300, 0}, {300, 150}, {0, 150}};
        // The corner opposite the dragged one stays in place, here p2 at (200, 100), while the two
        // neighbours follow.
        QTest::newRow("first corner") << false << 0 << QPointF(-50, -20)
                                      << QVector<QPointF>{{-50, -20}, {200, -20}, {200, 100}, {-50, 100}};
        // The width would be 0 and u would lose its direction, so it is held at 1e-5.
        QTest::newRow("onto p0's x") << false << 2 << QPointF(0, 150)
                                     << QVector<QPointF>{{0, 0}, {1e-5, 0}, {1e-5, 150}, {0, 150}};
        QTest::newRow("corner 5 does nothing") << false << 5 << QPointF(7, 7)
                                               << QVector<QPointF>{{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        // The vertical move sets the size and the width follows from the ratio: 120 · 2 = 240,
        // whatever the x of 150 says.
        QTest::newRow("proportional, ratio 2") << true << 2 << QPointF(150, 120)
                                               << QVector<QPointF>{{0, 0}, {240, 0}, {240, 120}, {0, 120}};
        // Measured from p2 at (200, 100), the move is 100 wide and 20 high. The height decides
        // again, so the width is 20 · 2 = 40 and p0 lands at x = 160, not 100.
        QTest::newRow("proportional, first corner") << true << 0 << QPointF(100, 80)
                                                    << QVector<QPointF>{{160, 80}, {200, 80}, {200, 100}, {160, 100}};
        // Past the fixed corner the frame turns over: the height of 30 gives a width of 60, and
        // both sides take the direction of the pointer.
        QTest::newRow("proportional, past the opposite corner") << true << 2 << QPointF(-100, -30)
                                                                << QVector<QPointF>{{0, 0}, {-60, 0}, {-60, -30}, {0, -30}};
    }

    void dragCorner()
    {
        QFETCH(bool, proportional);
        QFETCH(int, corner);
        QFETCH(QPointF, to);
        QFETCH(QVector<QPointF>, expected);
        GADRectangle frame = plainFrame();
        if (proportional)
            frame.dragCornerProportional(corner, KwVector(to));
        else
            frame.dragCorner(corner, KwVector(to));
        compareCorners(frame, expected, 1e-9);
    }

    void dragWithoutArea()
    {
        // v has no length, so the ratio of the sides would divide by zero. Only finite corners are
        // asked for, not particular positions.
        GADRectangle flat(KwVector(0, 0), KwVector(200, 0), KwVector(200, 0), KwVector(0, 0));
        flat.dragCornerProportional(2, KwVector(50, 60));
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::isfinite(flat.corner(i).x) && std::isfinite(flat.corner(i).y));
    }

    void distancesAndParameters()
    {
        GADRectangle frame = plainFrame();
        // distance() works from the corners alone, so it needs no edges, unlike nearestPoint()
        // below.
        QVERIFY(near(frame.distance(KwVector(100, -5)), 5));
        QCOMPARE(frame.distance(KwVector(1000, 1000)), 1e8);
        // No edges set yet: no nearest point.
        KwParameter parameter;
        QVERIFY(GADBase::isNoPoint(frame.nearestPoint(KwVector(100, -5), parameter, 1)));
        setEdgesFromCorners(frame);
        QVERIFY(samePoint(frame.nearestPoint(KwVector(100, -5), parameter, 1), QPointF(100, 0)));
        // Refs count from 1 here, in step with edge(), whereas the polygon counts its edges from
        // 0.
        QCOMPARE(parameter.ref(), 1);
        QVERIFY(near(parameter.d1(), 0.5));
        QVERIFY(samePoint(frame.pointAtParameter(parameter), QPointF(100, 0)));
        parameter.setRef(3);
        parameter.setD1(0.25);
        // Edge 3 runs backwards along x, from (200, 100) to (0, 100), so a quarter of the way is x
        // = 150.
        QVERIFY(samePoint(frame.pointAtParameter(parameter), QPointF(150, 100)));
        parameter.setRef(0);
        // Ref 0 names no edge and gives p0.
        QVERIFY(samePoint(frame.pointAtParameter(parameter), QPointF(0, 0)));

        // A small tolerance applies at the border: 0.01 outside still counts as inside, 0.1 does
        // not.
        QVERIFY(frame.containsPoint(KwVector(-0.01, 50)));
        QVERIFY(!frame.containsPoint(KwVector(-0.1, 50)));

        GADFilledRect filled(KwVector(0, 0), KwVector(200, 0), KwVector(200, 100), KwVector(0, 100));
        QCOMPARE(filled.distance(KwVector(120, 40)), 0.0);
        QCOMPARE(filled.distance(KwVector(5000, 5000)), 1e8);
        KwParameter inside = filled.parameterOf(KwVector(50, 50));
        QCOMPARE(inside.ref(), 0);
        // One number holds both local coordinates: (50, 50) is local (250, 500), stored as 250 +
        // 500 / 1000.
        QVERIFY(near(inside.d1(), 250.5));
        QVERIFY(samePoint(filled.pointAtParameter(inside), QPointF(50, 50)));
        KwParameter onTop = filled.parameterOf(KwVector(50, 100));
        // Local v is 1000 on this side, which would carry over into 251.0 and read as u = 251, v =
        // 0. It is therefore held at 999, and the point comes back as y = 99.9 instead of 100.
        QVERIFY(near(onTop.d1(), 250.999));
        QVERIFY(samePoint(filled.pointAtParameter(onTop), QPointF(50, 99.9), 1e-9));
        QCOMPARE(filled.parameterOf(KwVector(500, 50)).ref(), -1);
        // Outside the area ref is -1 and d1 is emptyValue, so check ref before taking d1 apart.
        QCOMPARE(filled.parameterOf(KwVector(500, 50)).d1(), emptyValue);
        GADFilledRect none;
        QCOMPARE(none.parameterOf(KwVector(1, 1)).d1(), 0.0);
        GADAttractedPointArray points;
        filled.specialPoints(points, 2);
        QVERIFY(points.isEmpty());
        std::unique_ptr<GADBase> copy(filled.clone());
        // The distance is 0 inside only for a filled rectangle; a copy cut down to the plain frame
        // would report the way to the nearest side.
        QCOMPARE(copy->distance(KwVector(120, 40)), 0.0);
    }

    void specialPoints()
    {
        const GADRectangle frame = plainFrame();
        GADAttractedPointArray points;
        frame.specialPoints(points, 2);
        const QVector<QPointF> expected = {{0, 0}, {200, 0}, {200, 100}, {0, 100},
                                           {100, 0}, {200, 50}, {100, 100}, {0, 50}};
        QCOMPARE(points.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QVERIFY(samePoint(points[i].snapPosition(), expected[i]));
            // The four corners come first and then the mid points of the sides, not in turns as
            // with the polygon.
            QCOMPARE(points[i].kind(), i < 4 ? 19 : 20);
        }
        // p0's label points away along the diagonal, 353.5 long.
        const double d = 353.5 / std::hypot(200.0, 100.0);
        QVERIFY(samePoint(points[0].referencePoint(), QPointF(-200 * d, -100 * d), 1e-9));
    }

    void recordAndStreams()
    {
        GADRectangle frame(KwVector(1000, 2000), KwVector(rotatedCorners[1]), KwVector(rotatedCorners[2]),
                           KwVector(rotatedCorners[3]));
        const QString record = frame.toRecordText(0);
        QVERIFY(record.contains(QStringLiteral("p[2]")));
        GADRectangle back;
        back.fromRecordText(record);
        // The text is compared through a mapped inner point, which depends on p0 and on both sides
        // at once, with a wider tolerance than the binary form.
        QVERIFY(vectorDistance(back.mapPoint(250, 750), frame.mapPoint(250, 750)) < 1e-6);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            QVERIFY(frame.writeStream(out));
        }
        // Four corners of two doubles at 8 bytes each make 64, so the edges are not part of the
        // stream and have to be set again after reading.
        QCOMPARE(bytes.size(), 64);
        QDataStream in(bytes);
        GADRectangle read;
        QVERIFY(read.readStream(in, KwFileVersion()));
        compareCorners(read, {rotatedCorners[0], rotatedCorners[1], rotatedCorners[2], rotatedCorners[3]});

        KwFileVersion fileVersion = KwFileVersion::ofGeneration(4);
        QDataStream again(bytes);
        // A generation 4 stream is refused here, and nothing may be consumed by the refusal, as
        // the position checked below shows.
        QVERIFY(!read.readStream(again, fileVersion));
        QVERIFY(read.readStreamVersion4(again, fileVersion));
        // The version 4 reader reports success without taking a byte, so the frame keeps the
        // corners it had.
        QCOMPARE(again.device()->pos(), qint64(0));
        QVERIFY(!read.readStreamVersion3(again, fileVersion));

        fileVersion.generation = 3;
        QByteArray legacy;
        {
            QDataStream out(&legacy, QIODevice::WriteOnly);
            // Old data is little-endian, while QDataStream defaults to big-endian. The reading
            // stream below is left at that default, so readStreamVersion3() has to deal with the
            // byte order itself.
            out.setByteOrder(QDataStream::LittleEndian);
            for (double value : {0.0, 0.0, 10.0, 0.0, 10.0, 5.0, 0.0, 5.0})
                out << value;
        }
        QDataStream old(legacy);
        GADRectangle oldFrame;
        QVERIFY(oldFrame.readStreamVersion3(old, fileVersion));
        // The values are x and y of p0 to p3 in turn, so the far corner of this 10 × 5 frame is
        // (10, 5).
        QVERIFY(samePoint(oldFrame.mapPoint(1000, 1000), QPointF(10, 5)));
    }
};

KW_TEST_MAIN(TstGadRectangle)
#include "tst_gadrectangle.moc"
