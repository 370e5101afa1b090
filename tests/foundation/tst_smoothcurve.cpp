/*
 * Checks a smooth curve through given points, from its control points through the sampled polyline
 * to the painted picture. The order of calls is the same throughout: setPoints, then
 * computeControlPoints, then sample or draw. The nodes lie in one row, three to a point: node 3i
 * is point i, the node before it the incoming control point and the node after it the outgoing
 * one. Sampling walks the segments between two parameters, scales and clamps each position, and
 * adds the number of samples to the caller's counter.
 */
#include "foundation/curves/kwsmoothcurve.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include <QtGui/QPicture>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
QVector<KwVector> pointsOf(const QVector<QPointF> &list)
{
    QVector<KwVector> points;
    for (const QPointF &p : list)
        points << KwVector(p);
    return points;
}

QPointF at(const KwSmoothCurve &curve, int index)
{
    return curve.nodes().at(index).toQPointF();
}
}

class TstSmoothCurve : public QObject
{
    Q_OBJECT
private slots:
    void controlPoints_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<int>("node");
        QTest::addColumn<QPointF>("expected");
        const QVector<QPointF> line{{0, 0}, {100, 0}};
        // On a straight line the control points lie at 0.35 of the chord from either end: 35 and
        // 65 of 100.
        QTest::newRow("line, outgoing at the start") << line << 1 << QPointF(35, 0);
        QTest::newRow("line, incoming at the end") << line << 2 << QPointF(65, 0);
        const QVector<QPointF> corner{{0, 0}, {100, 0}, {100, 100}};
        // The tangent at the middle runs parallel to the line from the first point to the last,
        // here the diagonal. The chord of 100 projects onto it as 70.71, and 0.35 of that is
        // 24.75, or 17.5 along each axis: 100 - 17.5 and 0 - 17.5.
        QTest::newRow("corner, incoming at the middle") << corner << 2 << QPointF(82.5, -17.5);
        QTest::newRow("corner, outgoing at the middle") << corner << 4 << QPointF(117.5, 17.5);
        QTest::newRow("corner, incoming at the end") << corner << 5 << QPointF(100, 65);
        // Going back on itself: the chords project with opposite signs, so the tangent
        // turns round and the curve loops beyond the middle point.
        const QVector<QPointF> reversal{{0, 0}, {100, 0}, {50, 0}};
        // The offset is 26.25, which is 0.35 of 75, the mean of the chord lengths 100 and 50. The
        // incoming point lies beyond 100 and the outgoing one before it.
        QTest::newRow("reversal, incoming") << reversal << 2 << QPointF(126.25, 0);
        QTest::newRow("reversal, outgoing") << reversal << 4 << QPointF(73.75, 0);
    }

    void controlPoints()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(int, node);
        QFETCH(QPointF, expected);
        KwSmoothCurve curve;
        curve.setPoints(pointsOf(points));
        QCOMPARE(curve.count(), points.size());
        // The row is three nodes for each point, the last one included, although no segment starts
        // there.
        QCOMPARE(curve.nodes().size(), 3 * points.size());
        curve.computeControlPoints();
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(at(curve, 3 * i), points.at(i));
        QVERIFY2(KwTest::samePoint(at(curve, node), expected, 0.01),
                 qPrintable(QStringLiteral("%1,%2").arg(at(curve, node).x()).arg(at(curve, node).y())));
    }

    void straightLineSamples()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {100, 0}}));
        curve.computeControlPoints();
        // The point already in the list must be gone afterwards, while the counter is added to: 3
        // becomes 44.
        QVector<QPointF> polyline{{5, 5}};
        int counter = 3;
        curve.sample(1.0, 0.0, 1.0, polyline, counter);
        // t = 0, 0.02501, ... 0.97539, then the end point.
        QCOMPARE(polyline.size(), 41);
        QCOMPARE(counter, 3 + 41);
        QCOMPARE(polyline.first(), QPointF(0, 0));
        QCOMPARE(polyline.last(), QPointF(100, 0));
        for (int i = 1; i < polyline.size(); ++i) {
            QCOMPARE(polyline.at(i).y(), 0.0);
            QVERIFY(polyline.at(i).x() > polyline.at(i - 1).x());
        }
    }

    void segmentsJoinAndEndAtTheLastPoint()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {100, 0}, {100, 100}}));
        curve.computeControlPoints();
        QVector<QPointF> polyline;
        int counter = 0;
        curve.sample(1.0, 0.0, 1.0, polyline, counter);
        // Forty samples for each of two segments and one end point make 81, so the shared middle
        // point appears once, at index 40.
        QCOMPARE(polyline.size(), 81);
        QCOMPARE(polyline.at(40), QPointF(100, 0)); // the second segment starts at its point
        QCOMPARE(polyline.last(), QPointF(100, 100));
    }

    void backwardSampling()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {100, 0}}));
        curve.computeControlPoints();
        QVector<QPointF> polyline;
        int counter = 0;
        // Running the parameter from 1 down to 0 gives the points from last to first, with as many
        // samples as forwards.
        curve.sample(1.0, 1.0, 0.0, polyline, counter);
        QCOMPARE(polyline.size(), 41);
        QCOMPARE(polyline.first(), QPointF(100, 0));
        QCOMPARE(polyline.last(), QPointF(0, 0));
    }

    void scaleAndClamp()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {100, 50}, {200000, -200000}}));
        curve.computeControlPoints();
        QVector<QPointF> polyline;
        int counter = 0;
        curve.sample(2.0, 0.0, 1.0, polyline, counter);
        QVERIFY(polyline.contains(QPointF(200, 100))); // the second segment's start, doubled
        // Scaling comes before clamping: 200000 is within the limit, but doubled it is 400000 and
        // is held at 300050. The negative side is held likewise.
        QCOMPARE(polyline.last(), QPointF(300050, -300050));
        for (const QPointF &p : polyline)
            QVERIFY(std::abs(p.x()) <= 300050 && std::abs(p.y()) <= 300050);
    }

    void longSegmentsAreSampledAbout200Apart()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {10000, 0}}));
        curve.computeControlPoints();
        QVector<QPointF> polyline;
        int counter = 0;
        curve.sample(1.0, 0.0, 1.0, polyline, counter);
        // A segment of 10000 at 200 apart needs 50 samples, more than the 40 a short segment gets.
        QVERIFY(polyline.size() >= 50);
        // The gaps are not quite even. With control points at 0.35 of the chord the curve starts
        // at 3 x 0.35 = 1.05 times its mean speed, so a mean gap of 200 grows to about 210 at the
        // ends.
        for (int i = 1; i < polyline.size(); ++i)
            QVERIFY(polyline.at(i).x() - polyline.at(i - 1).x() < 220);
        QCOMPARE(polyline.last(), QPointF(10000, 0));
    }

    void absurdlyLongSegmentStaysBounded()
    {
        // 200 units apart would be five million samples; the count is capped instead.
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{0, 0}, {1e9, 0}}));
        curve.computeControlPoints();
        QVector<QPointF> polyline;
        int counter = 0;
        curve.sample(1.0, 0.0, 1.0, polyline, counter);
        QVERIFY(polyline.size() <= 100002);
        QCOMPARE(polyline.last(), QPointF(300050, 0));
    }

    void draws()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{10, 10}, {100, 60}, {200, 10}}));
        curve.computeControlPoints();
        QPicture picture;
        QPainter painter(&picture);
        const QPen pen(Qt::red, 2);
        painter.setBrush(Qt::blue);
        curve.draw(&painter, pen, 1.0);
        QCOMPARE(painter.pen(), pen);
        // The blue brush set above must have been replaced, since a brush would fill the area
        // between the open curve and its chord. Pen and brush are read before end(), while the
        // painter is still active.
        QCOMPARE(painter.brush().style(), Qt::NoBrush);
        painter.end();
        QVERIFY(!picture.isNull());
        QCOMPARE(curve.polyline().size(), 81);
        QCOMPARE(curve.polylineCount(), 81);
        QCOMPARE(picture.boundingRect().left(), 9); // the pen's half width beyond the start
    }

    void drawingTheCurveTwiceCountsOneSampling()
    {
        KwSmoothCurve curve;
        curve.setPoints(pointsOf({{10, 10}, {100, 60}}));
        curve.computeControlPoints();
        QImage image(220, 80, QImage::Format_ARGB32);
        QPainter painter(&image);
        curve.draw(&painter, QPen(Qt::black), 1.0);
        curve.draw(&painter, QPen(Qt::black), 1.0);
        // Each draw starts its count anew, so two draws leave 41 and not 82, unlike the counter
        // passed to sample().
        QCOMPARE(curve.polylineCount(), 41);
    }

    void fewerThanTwoPointsDrawNothing_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::newRow("one point") << QVector<QPointF>{{40, 30}};
        QTest::newRow("no point") << QVector<QPointF>{};
    }

    void fewerThanTwoPointsDrawNothing()
    {
        QFETCH(QVector<QPointF>, points);
        KwSmoothCurve curve;
        curve.setPoints(pointsOf(points));
        curve.computeControlPoints();
        // The list starts with a point and the counter at 7 to show both effects: the list is
        // emptied, and the counter stays as it was.
        QVector<QPointF> polyline{{1, 1}};
        int counter = 7;
        curve.sample(1.0, 0.0, 1.0, polyline, counter);
        QVERIFY(polyline.isEmpty());
        QCOMPARE(counter, 7);

        QPicture untouched;
        // A painter begun and ended without drawing gives the size of an empty recording, against
        // which the curve's picture is measured.
        QPainter(&untouched).end();
        QPicture picture;
        QPainter painter(&picture);
        curve.draw(&painter, QPen(Qt::black, 3), 1.0);
        painter.end();
        QCOMPARE(picture.size(), untouched.size()); // not even a pen was set
        QVERIFY(curve.polyline().isEmpty());
        QCOMPARE(curve.polylineCount(), 0);
    }

    // A curve through a run of plotted points, drawn as a person sees it: through each
    // point, within their hull, and nowhere else.
    void curveImage()
    {
        KwSmoothCurve curve;
        const QVector<QPointF> points{{20, 150}, {70, 40}, {120, 120}, {170, 60}, {220, 60},
                                      {260, 160}, {200, 170}};
        curve.setPoints(pointsOf(points));
        curve.computeControlPoints();
        QImage image(300, 200, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and the checks below take white as the sign of no
        // ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink(20, 20, 140);
        curve.draw(&painter, QPen(ink, 2), 1.0);
        painter.end();

        // A null rectangle adds nothing to a union, so the first point alone sets the hull; the 1
        // by 1 size keeps a single point from counting as empty.
        QRect hull;
        for (const QPointF &p : points) {
            hull |= QRect(p.toPoint(), QSize(1, 1));
            // The pixels around the point carry the pen's colour.
            bool penColoured = false;
            // Whole coordinates fall on the corner where four pixels meet, so the point (20, 150)
            // is looked for in columns 19 and 20 and rows 149 and 150. One pixel close to the ink
            // in red and blue is enough.
            for (int y = int(p.y()) - 1; y <= int(p.y()); ++y) {
                for (int x = int(p.x()) - 1; x <= int(p.x()); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    penColoured |= qAbs(qRed(pixel) - ink.red()) < 40 && qAbs(qBlue(pixel) - ink.blue()) < 40;
                }
            }
            QVERIFY2(penColoured, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        // The curve reaches the outermost points and overshoots them by no more than the
        // pen and its antialiasing.
        const QRect inkBox = KwTest::inkBox(image);
        const QString box = QStringLiteral("%1,%2 %3x%4").arg(inkBox.x()).arg(inkBox.y()).arg(inkBox.width()).arg(inkBox.height());
        QVERIFY2(inkBox.contains(hull.adjusted(1, 1, -1, -1)), qPrintable(box));
        // The 3 pixels of allowance cover the pen's half width of 1 and the soft edge, with little
        // left for overshoot.
        QVERIFY2(hull.adjusted(-3, -3, 3, 3).contains(inkBox), qPrintable(box));
        // Between the humps and inside the final turn, away from the curve, stays white.
        QCOMPARE(image.pixel(120, 60), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(150, 150), qRgb(255, 255, 255));

        // The marker circles come after all the checks, as their ink would upset the box and the
        // pixel tests. begin() resets the painter, so antialiasing is asked for again.
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::red);
        for (const QPointF &p : points)
            painter.drawEllipse(p, 3, 3);
        painter.end();
        QVERIFY(QFileInfo::exists(KwTest::saveImage(image, QStringLiteral("smoothcurve"))));
    }
};

KW_TEST_MAIN(TstSmoothCurve)
#include "tst_smoothcurve.moc"
