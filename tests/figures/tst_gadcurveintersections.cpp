#include "figures/gad/gadarc.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadellipse.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadpolygon.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

// The rows of the intersection table for curves, receiver by receiver. The figures
// share one centre (1000, 1000); expected crossings were computed apart from the code
// with python3 (x²/400² + y²/200² = 1 for the ellipse, x² + y² = 300² for the circle,
// the wave's cubic by bisection) and are kept here.

namespace {
const KwVector centre(1000, 1000);

std::unique_ptr<GADBase> make(const QString &kind)
{
    if (kind == QLatin1String("line"))
        return std::make_unique<GADLine>(KwVector(0, 900), KwVector(2000, 900));
    if (kind == QLatin1String("circle"))
        return std::make_unique<GADCircle>(centre, 300);
    if (kind == QLatin1String("ellipse"))
        return std::make_unique<GADEllipse>(centre, 400, 200, KwVector(1, 0));
    if (kind == QLatin1String("arc")) {
        // The upper half of the circle of radius 300, anticlockwise from the right.
        auto arc = std::make_unique<GADArc>();
        arc->setCentre(centre);
        arc->setSemiAxes(300, 300);
        arc->setPoints(centre + KwVector(300, 0), centre - KwVector(300, 0), centre - KwVector(0, 300));
        arc->updateAngles();
        return arc;
    }
    if (kind == QLatin1String("curve")) {
        // A wave from (700, 900) to (1300, 900) through (1000, 900), humps of height ~58.
        auto curve = std::make_unique<GADBezierCurve>();
        curve->setControlPolygon(KwVector(700, 900), KwVector(1300, 900), KwVector(900, 1100), KwVector(1100, 700));
        return curve;
    }
    if (kind == QLatin1String("square")) {
        auto polygon = std::make_unique<GADPolygon>();
        for (const KwVector &p : {KwVector(800, 800), KwVector(1200, 800), KwVector(1200, 1200), KwVector(800, 1200)})
            polygon->addVertex(p);
        return polygon;
    }
    return std::make_unique<GADBase>();
}

QString text(const GADAttractedPointArray &points)
{
    QStringList parts;
    for (const GADAttractedPoint &p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.snapPosition().x, 0, 'f', 3).arg(p.snapPosition().y, 0, 'f', 3);
    return parts.join(QLatin1Char(' '));
}
}

class TstGadCurveIntersections : public QObject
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

    void rows_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QVector<QPointF>>("expected"); // in order
        const double s = 282.84271247461902; // √(300² − 100²)
        const double e = 346.41016151377545; // 400 √0.75
        // Circles give A first, the crossing farther from the line's end.
        QTest::newRow("line, circle") << "line" << "circle" << QVector<QPointF>{{1000 - s, 900}, {1000 + s, 900}};
        QTest::newRow("line, ellipse") << "line" << "ellipse" << QVector<QPointF>{{1000 + e, 900}, {1000 - e, 900}};
        QTest::newRow("line, arc (its whole ellipse)") << "line" << "arc" << QVector<QPointF>{{1000 + s, 900}, {1000 - s, 900}};
        QTest::newRow("arc, line (on the arc's circle)") << "arc" << "line" << QVector<QPointF>{{1000 - s, 900}, {1000 + s, 900}};
        QTest::newRow("line, curve") << "line" << "curve"
                                     << QVector<QPointF>{{1300, 900}, {700, 900}, {1000, 900}};
        QTest::newRow("curve, line") << "curve" << "line"
                                     << QVector<QPointF>{{1300, 900}, {700, 900}, {1000, 900}};
        QTest::newRow("ellipse, circle") << "ellipse" << "circle"
                                         << QVector<QPointF>{{1258.1988897471611, 847.2474768348053},
                                                             {741.8011102528389, 847.2474768348053},
                                                             {741.8011102528389, 1152.7525231651947},
                                                             {1258.1988897471611, 1152.7525231651947}};
        QTest::newRow("arc, ellipse") << "arc" << "ellipse"
                                      << QVector<QPointF>{{1258.1988897471611, 847.2474768348053},
                                                          {741.8011102528389, 847.2474768348053}};
        QTest::newRow("square, ellipse (edge by edge)") << "square" << "ellipse" << QVector<QPointF>{};
    }

    void rows()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, other);
        QFETCH(QVector<QPointF>, expected);
        const auto a = make(receiver);
        const auto b = make(other);
        GADAttractedPointArray points;
        a->intersections(*b, points, 2);
        if (receiver == QLatin1String("square")) {
            // The square's top and bottom edges (y = 800, 1200) touch the ellipse's axis
            // ends; the left and right ones (x = 800, 1200) cross it at y = 1000 ± 173.205.
            const double h = 173.20508075688772;
            const QVector<QPointF> crossings = {{1200, 1000 - h}, {1200, 1000 + h}, {800, 1000 + h}, {800, 1000 - h}};
            for (const QPointF &q : crossings) {
                bool seen = false;
                for (const GADAttractedPoint &p : points)
                    seen = seen || vectorDistance(p.snapPosition(), KwVector(q)) < 0.05;
                QVERIFY2(seen, qPrintable(text(points)));
            }
            return;
        }
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(vectorDistance(points[i].snapPosition(), KwVector(expected[i])) < 0.01, qPrintable(text(points)));
            QCOMPARE(points[i].name(), QStringLiteral("Intersection"));
        }
        // The extended form of the curve rows: the same for ellipses, arcs and lines,
        // nothing for a curve receiver.
        GADAttractedPointArray extended;
        a->extendedIntersections(*b, extended, 2);
        QCOMPARE(extended.size(), receiver == QLatin1String("curve") ? 0 : points.size());
    }

    void curveWithCurves()
    {
        const auto curve = make(QStringLiteral("curve"));
        // The wave stays inside the ellipse.
        GADAttractedPointArray points;
        curve->intersections(*make(QStringLiteral("ellipse")), points, 2);
        QVERIFY2(points.isEmpty(), qPrintable(text(points)));
        // Its ends lie outside the circle of radius 300 and its middle inside: two
        // crossings, both on the upper half (the arc) as well.
        for (const QString &kind : {QStringLiteral("circle"), QStringLiteral("arc")}) {
            points.clear();
            curve->intersections(*make(kind), points, 2);
            QVERIFY2(points.size() == 2, qPrintable(kind + QLatin1Char(' ') + text(points)));
            for (const GADAttractedPoint &p : points) {
                QVERIFY2(std::fabs(vectorDistance(p.snapPosition(), centre) - 300) < 0.5, qPrintable(text(points)));
                QVERIFY(curve->distance(p.snapPosition()) < 0.01);
            }
        }
        // A straight curve through the centre crosses the circle at x = 700 and 1300.
        GADBezierCurve straight;
        straight.setControlPolygon(KwVector(600, 1000), KwVector(1400, 1000), KwVector(900, 1000), KwVector(1100, 1000));
        points.clear();
        straight.intersections(*make(QStringLiteral("circle")), points, 2);
        QCOMPARE(points.size(), 2);
        for (const GADAttractedPoint &p : points)
            QVERIFY2(std::fabs(std::fabs(p.snapPosition().x - 1000) - 300) < 0.5 && std::fabs(p.snapPosition().y - 1000) < 0.5,
                     qPrintable(text(points)));
        GADAttractedPointArray fromCircle;
        make(QStringLiteral("circle"))->intersections(straight, fromCircle, 2);
        QCOMPARE(fromCircle.size(), 2);
    }

    void offAtHighComplexity()
    {
        GADAttractedPointArray points;
        for (const QString &a : {QStringLiteral("ellipse"), QStringLiteral("arc"), QStringLiteral("curve")})
            make(a)->intersections(*make(QStringLiteral("line")), points, 61);
        QVERIFY(points.isEmpty());
    }
};

KW_TEST_MAIN(TstGadCurveIntersections)
#include "tst_gadcurveintersections.moc"
