#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"

#include "draw/window/kwdraw.h"
#include "equation/numbertext/kwnumbertext.h"
#include "figures/graph/kwfiggraph.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/scene/kwgraphscene.h"

#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace KwDrawTest;

namespace {

// The tip with the pointer resting at a graph point of the graph of the functions entered
// over -6 .. 6 in the angle unit, with what add puts on it; the window saved as picture.
QString tipOver(const QStringList &entered, int angles, const QPointF &point, const QString &picture,
                const std::function<void(KwGraphScene &)> &add = {})
{
    const auto on = graphOf(entered, angles, {"-6", "6", "2", "1"}, {"-6", "6"}, false, add);
    const QString tip = tipAt(*on, point.x(), point.y());
    KwTest::saveImage(on->window->grab().toImage(), QStringLiteral("drawgraphcurves_") + picture);
    return tip;
}

QString rowPicture()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

// What a teacher reads beside the tangents, arc lengths, points of interest and crossings
// of polar and parametric curves on the drawing's page: the numbers of the curve drawn,
// against the values worked out by hand and by sympy.
class TestDrawGraphCurves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void tangentTipReadsTheCurvesLine_data();
    void tangentTipReadsTheCurvesLine();
    void arcLengthTipReadsTheCurvesLength_data();
    void arcLengthTipReadsTheCurvesLength();
    void pointTipsReadTheCurvesPlaces_data();
    void pointTipsReadTheCurvesPlaces();
    void overlaysMadeWithTheMouseStandAtTheParameter();
    void overlaysMadeWithTheMouseOnXOfYStandAtY();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphCurves::tangentTipReadsTheCurvesLine_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QString>("at");
    // A point of the tangent away from the curve, where the pointer rests.
    QTest::addColumn<QPointF>("onLine");
    QTest::addColumn<QString>("tangent");
    QTest::addColumn<QString>("normal");
    const QString minus = QStringLiteral("\u2013");
    // sympy: (x', y') = (2, -2) at t = 1, through (2, 3).
    QTest::newRow("x=2t, y=4-t^2 at 1") << "x=2t; y=4-t^2" << 1 << "1" << QPointF(-0.5, 5.5)
                                         << "y = " + minus + "1x+ 5" << "y = 1x+ 1";
    // x' = 4 cos 2 theta = 0 at pi/4: the vertical line through (2, 2).
    QTest::newRow("r=4sin(theta) at pi/4") << "r=4sin(th)" << 1 << "pi/4" << QPointF(2, -3) << "x = 2"
                                           << "y = 0x+ 2";
    QTest::newRow("r=4sin(theta) at 45 degrees") << "r=4sin(th)" << 0 << "45" << QPointF(2, -3) << "x = 2"
                                                 << "y = 0x+ 2";
    // The top of the cycloid's arch: y' = sin(pi) = 0, the level line y = 2.
    QTest::newRow("cycloid at pi") << "x=t-sin(t); y=1-cos(t)" << 1 << "pi" << QPointF(-3, 2) << "y = 0x+ 2"
                                   << "x = 3.141593";
    // x = y^2 at y = 1: the point (1, 1), dx/dy = 2, the line y = x/2 + 1/2.
    QTest::newRow("x=y^2 at 1") << "x=y^2" << 1 << "1" << QPointF(-3, -1) << "y = 0.5x+ 0.5"
                                << "y = " + minus + "2x+ 3";
}

void TestDrawGraphCurves::tangentTipReadsTheCurvesLine()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QString, at);
    QFETCH(QPointF, onLine);
    QFETCH(QString, tangent);
    QFETCH(QString, normal);
    const QStringList lines = tipOver({entered}, angles, onLine, QStringLiteral("tangent_") + rowPicture(),
                                      [&](KwGraphScene &g) {
                                          auto *t = new KwTangentLine;
                                          t->setF1(0);
                                          t->setAt(at);
                                          t->setStyle(0);
                                          t->setShowNormal(true);
                                          g.derivatives().append(t);
                                      })
                                  .split(QStringLiteral(" | "), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(" | ")));
    QCOMPARE(lines.at(lines.size() - 3), tangent);
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Normal"));
    QCOMPARE(lines.last(), normal);
}

void TestDrawGraphCurves::arcLengthTipReadsTheCurvesLength_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // A point of the arc, where the pointer rests.
    QTest::addColumn<QPointF>("onArc");
    QTest::addColumn<QString>("tip");
    // The circle of diameter 4 once round, 4 pi; one arch of the cycloid, 8.
    QTest::newRow("r=4sin(theta), 0 to pi") << "r=4sin(th)" << "0" << "pi" << QPointF(std::sqrt(3.0), 3)
                                            << "Curve length | 0 to 3.1416 | = 12.566371";
    QTest::newRow("cycloid arch") << "x=t-sin(t); y=1-cos(t)" << "0" << "2pi" << QPointF(M_PI / 2 - 1, 1)
                                  << "Curve length | 0 to 6.2832 | = 8";
    // x = y^2 over y from -1 to 1 (mpmath: 2.95788571508919...), drawn through (1/4, 1/2).
    QTest::newRow("x=y^2, -1 to 1") << "x=y^2" << "-1" << "1" << QPointF(0.25, 0.5)
                                    << "Curve length | \u2013" "1 to 1 | = 2.957886";
}

void TestDrawGraphCurves::arcLengthTipReadsTheCurvesLength()
{
    QFETCH(QString, entered);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QPointF, onArc);
    QFETCH(QString, tip);
    QCOMPARE(tipOver({entered}, 1, onArc, QStringLiteral("arc_") + rowPicture(),
                     [&](KwGraphScene &g) {
                         auto *a = new KwArcLength(&g.options().arcLength());
                         a->setF1(0);
                         a->setAt(from);
                         a->setDelta(to);
                         g.arcLengths().append(a);
                     }),
             tip);
}

void TestDrawGraphCurves::pointTipsReadTheCurvesPlaces_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    const QStringList figureEight{"x=sin(t); y=sin(2t)"};
    // x = sin t, y = sin 2t (sympy): the rightmost point on the x axis, the highest at
    // (sqrt 2 / 2, 1), the origin on both axes.
    QTest::newRow("figure eight, rightmost") << figureEight << 1 << QPointF(1, 0)
                                             << "x Intercept | Turning Point | ( 1 , 0 )";
    QTest::newRow("figure eight, highest") << figureEight << 1 << QPointF(M_SQRT1_2, 1)
                                           << "Local Maximum | ( 0.707 , 1 )";
    QTest::newRow("figure eight, origin") << figureEight << 1 << QPointF(0, 0)
                                          << "y Intercept | x Intercept | ( 0 , 0 )";
    // The cardioid r = 1 + cos theta is leftmost where cos theta = -1/2: r = 1/2 at 120
    // degrees, the point (-1/4, sqrt 3 / 4).
    QTest::newRow("cardioid, leftmost") << QStringList{"r=1+cos(th)"} << 0 << QPointF(-0.25, std::sqrt(3.0) / 4)
                                        << QString("Polar Turning Point | ( 0.5 , 120\u00b0 )");
    // The circle x = 3 cos t, y = 3 sin t and y = x^2 - 3 (sympy: y^2 + y - 6 = 0).
    const QStringList circleAndParabola{"x=3cos(t); y=3sin(t); 0<=t<=2pi", "y=x^2-3"};
    QTest::newRow("circle crosses the parabola") << circleAndParabola << 1 << QPointF(std::sqrt(5.0), 2)
                                                 << "Point of Intersection | ( 2.236 , 2 )";
    QTest::newRow("circle touches the parabola") << circleAndParabola << 1 << QPointF(0, -3)
                                                 << "Point of Intersection | ( 0 , " + minus + "3 )";
    // Two curves traced by t that touch: the parabola and its tangent line at (1, 1); the
    // unit circle and the limacon r = 2 cos theta - 1 at (1, 0).
    QTest::newRow("parabola touches a line") << QStringList{"x=t; y=t^2; -3<=t<=3", "x=t; y=2t-1; -3<=t<=3"} << 1
                                             << QPointF(1, 1) << "Point of Intersection | ( 1 , 1 )";
    QTest::newRow("limacon touches a circle") << QStringList{"r=1", "r=2cos(th)-1"} << 1 << QPointF(1, 0)
                                              << "Point of Intersection | ( 1 , 0 )";
}

void TestDrawGraphCurves::pointTipsReadTheCurvesPlaces()
{
    QFETCH(QStringList, entered);
    QFETCH(int, angles);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    QCOMPARE(tipOver(entered, angles, point, QStringLiteral("point_") + rowPicture()), tip);
}

// A tangent made with the tool at the highest point of x = sin t, y = sin 2t stands at
// its parameter, pi/4, where the curve is level; an arc length dragged from there along
// the curve to its rightmost point ends at t = pi/2 and measures the curve between
// (mpmath: the integral of sqrt(cos^2 t + 4 cos^2 2t) from pi/4 to pi/2 is
// 1.10156037201667196665690886499).
void TestDrawGraphCurves::overlaysMadeWithTheMouseStandAtTheParameter()
{
    const auto figureEight = [] {
        return graphOf({QStringLiteral("x=sin(t); y=sin(2t)")}, 1, {"-3", "3", "1", "0.5"}, {"-2", "2"}, false);
    };
    auto on = figureEight();
    const QPoint highest = on->at(M_SQRT1_2, 1), rightmost = on->at(1, 0);
    on->choose("tangentLine");
    clickAt(on->widget, highest);
    QCOMPARE(on->graph().derivatives().size(), 1);
    const KwTangentLine *t = on->graph().derivatives().tangent(0);
    QVERIFY2(std::fabs(parseNumberText(t->at()) - M_PI / 4) < 1e-6, qPrintable(t->at()));
    QCOMPARE(t->displayTangentLine(), QStringLiteral("y = 0x+ 1"));

    on = figureEight();
    on->choose("arcLength");
    handDrag(on->widget, highest, rightmost);
    QCOMPARE(on->graph().arcLengths().size(), 1);
    const KwArcLength *a = on->graph().arcLengths().arcLength(0);
    QVERIFY2(std::fabs(parseNumberText(a->at()) - M_PI / 4) < 1e-6, qPrintable(a->at()));
    QVERIFY2(std::fabs(parseNumberText(a->delta()) - M_PI / 2) < 1e-6, qPrintable(a->delta()));
    QVERIFY2(std::fabs(a->length() - 1.10156037201667196665690886499) < 1e-6, qPrintable(QString::number(a->length(), 'g', 12)));
    on->widget->grab();
    KwTest::saveImage(on->window->grab().toImage(), QStringLiteral("drawgraphcurves_made_with_the_mouse"));
}

// On x = y^2 - 1 a tangent made with the tool at the y intercept (0, 1) stands at y = 1,
// where dx/dy = 2: the line y = x/2 + 1. An arc length dragged from the other y intercept
// to it measures the curve between (mpmath: the integral of sqrt(1 + 4y^2) from -1 to 1
// is 2.95788571508919...).
void TestDrawGraphCurves::overlaysMadeWithTheMouseOnXOfYStandAtY()
{
    const auto parabola = [] {
        return graphOf({QStringLiteral("x=y^2-1")}, 1, {"-3", "3", "1", "0.5"}, {"-2", "2"}, false);
    };
    auto on = parabola();
    const QPoint upper = on->at(0, 1), lower = on->at(0, -1);
    on->choose("tangentLine");
    clickAt(on->widget, upper);
    QCOMPARE(on->graph().derivatives().size(), 1);
    const KwTangentLine *t = on->graph().derivatives().tangent(0);
    QCOMPARE(parseNumberText(t->at()), 1.0);
    QCOMPARE(t->displayTangentLine(), QStringLiteral("y = 0.5x+ 1"));

    on = parabola();
    on->choose("arcLength");
    handDrag(on->widget, lower, upper);
    QCOMPARE(on->graph().arcLengths().size(), 1);
    const KwArcLength *a = on->graph().arcLengths().arcLength(0);
    QCOMPARE(parseNumberText(a->at()), -1.0);
    QCOMPARE(parseNumberText(a->delta()), 1.0);
    QVERIFY2(std::fabs(a->length() - 2.95788571508919) < 1e-9, qPrintable(QString::number(a->length(), 'g', 12)));
    on->widget->grab();
    KwTest::saveImage(on->window->grab().toImage(), QStringLiteral("drawgraphcurves_made_with_the_mouse_on_x_of_y"));

    // An integral runs over x under y = f(x), as its dialog offers it: none is made on
    // x = f(y), whose region under y = x^2 + 1 would lie off the curve drawn.
    on = parabola();
    on->choose("integral");
    handDrag(on->widget, lower, upper);
    QCOMPARE(on->graph().integrals().size(), 0);
}

KW_TEST_MAIN(TestDrawGraphCurves)
#include "tst_drawgraphcurves.moc"
