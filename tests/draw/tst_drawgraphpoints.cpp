#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "text/annotation/kwannotation.h"
#include "kwtestgraph.h"

#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace KwDrawTest;

// The points of interest of a graph in the drawing window, as the tip beside the pointer
// shows them, against the turning points and inflections worked out by hand (and by
// sympy): the shown decimals are those of the true point.
class TestDrawGraphPoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void tipShowsTheTruePoint_data();
    void tipShowsTheTruePoint();
    void turningPointFoundPastTheFirstStep_data();
    void turningPointFoundPastTheFirstStep();
    void noAsymptoteWhereTheCurveLeavesTheView();
    void polarTurningPointShown_data();
    void polarTurningPointShown();
    void crossingOfTwoCurvesShown_data();
    void crossingOfTwoCurvesShown();
    void slopeFieldGridPoint_data();
    void slopeFieldGridPoint();
    void noSlopeMarkWhereUndefined();
    void markedPointShowsTheTruePoint_data();
    void markedPointShowsTheTruePoint();
    void tipShowsEachPlaceOnceToTenDecimals_data();
    void tipShowsEachPlaceOnceToTenDecimals();
    void holeShownOnceAtItsLimit_data();
    void holeShownOnceAtItsLimit();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphPoints::tipShowsTheTruePoint_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QStringList>("xRange");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    // Exact values where the graph recognises them, as the graph shows them by default.
    QTest::addColumn<bool>("exact");
    // Degrees over a whole turn: the function is flat in the plane's units, where a
    // slope taken over a tiny step loses the digits that place a turning point.
    const QStringList turn{"0", "360", "90", "30"};
    const QStringList near{"-6", "6", "2", "1"};
    const QString minus = QStringLiteral("\u2013");
    QTest::newRow("sin degrees maximum") << "y=sin(x)+0.5" << 0 << turn << QPointF(90, 1.5)
                                         << "Local Maximum | ( 90 , 1.5 )" << false;
    QTest::newRow("sin degrees minimum") << "y=sin(x)+0.5" << 0 << turn << QPointF(270, -0.5)
                                         << "Local Minimum | ( 270 , " + minus + "0.5 )" << false;
    QTest::newRow("sin degrees inflection") << "y=sin(x)+0.5" << 0 << turn << QPointF(180, 0.5)
                                            << "Point of Inflection | ( 180 , 0.5 )" << false;
    QTest::newRow("cos degrees minimum") << "y=cos(x)" << 0 << turn << QPointF(180, -1)
                                         << "Local Minimum | ( 180 , " + minus + "1 )" << false;
    QTest::newRow("cos degrees inflection") << "y=cos(x)+1" << 0 << turn << QPointF(90, 1)
                                            << "Point of Inflection | ( 90 , 1 )" << false;
    QTest::newRow("sin radians maximum") << "y=sin(x)" << 1 << near << QPointF(M_PI / 2, 1)
                                         << "Local Maximum | ( 1.571 , 1 )" << false;
    QTest::newRow("cubic maximum") << "y=x^3-3x" << 0 << near << QPointF(-1, 2)
                                   << "Local Maximum | ( " + minus + "1 , 2 )" << false;
    QTest::newRow("cubic minimum") << "y=x^3-3x" << 0 << near << QPointF(1, -2)
                                   << "Local Minimum | ( 1 , " + minus + "2 )" << false;
    QTest::newRow("cubic inflection") << "y=x^3-3x^2+2.5" << 0 << near << QPointF(1, 0.5)
                                      << "Point of Inflection | ( 1 , 0.5 )" << false;
    // Not flat where it inflects (slope -3): not a horizontal inflection.
    QTest::newRow("cubic inflection at the origin")
        << "y=x^3-3x" << 0 << near << QPointF(0, 0)
        << "y Intercept | x Intercept | Point of Inflection | ( 0 , 0 )" << false;
    // Over -10 .. 10 too: the second derivative 6x changes its sign at the origin,
    // however the slope changes between the samples beside it (which once kept the
    // inflection out), and the minimum's own search does not put one there.
    QTest::newRow("cubic origin, wide")
        << "y=x^3-3x" << 0 << QStringList{"-10", "10", "5", "1"} << QPointF(0, 0)
        << "y Intercept | x Intercept | Point of Inflection | ( 0 , 0 )" << false;
    QTest::newRow("cubic minimum, wide")
        << "y=x^3-3x" << 0 << QStringList{"-10", "10", "5", "1"} << QPointF(1, -2)
        << "Local Minimum | ( 1 , " + minus + "2 )" << false;
    QTest::newRow("flat minimum") << "y=(x+2)^4-1" << 0 << near << QPointF(-2, -1)
                                  << "Local Minimum | ( " + minus + "2 , " + minus + "1 )" << false;
    QTest::newRow("sin radians exact minimum")
        << "y=sin(x)" << 1 << near << QPointF(-M_PI / 2, -1)
        << "Local Minimum | ( (" + minus + "pi)/2 , " + minus + "1 )" << true;
    QTest::newRow("parabola exact zero") << "y=x^2-2" << 0 << near << QPointF(-M_SQRT2, 0)
                                         << "x Intercept | ( " + minus + "sr(2) , 0 )" << true;
    QTest::newRow("parabola zero") << "y=x^2-2" << 0 << near << QPointF(-M_SQRT2, 0)
                                   << "x Intercept | ( " + minus + "1.414 , 0 )" << false;
    // Curves that end on the x axis, where their lower half turns undefined: the lower
    // half of x^2 + y^2 = 4 at x = 2, of x^2 + 4y^2 = 1 at x = 1, of y^2 = x^3 - x at 0.
    QTest::newRow("circle's right end") << "x^2+y^2=4" << 0 << near << QPointF(2, 0)
                                        << "x Intercept | ( 2 , 0 )" << false;
    QTest::newRow("ellipse's right end") << "x^2+4y^2=1" << 0 << near << QPointF(1, 0)
                                         << "x Intercept | ( 1 , 0 )" << false;
    QTest::newRow("cubic's loop at the origin") << "y^2=x^3-x" << 0 << near << QPointF(0, 0)
                                                << "y Intercept | x Intercept | ( 0 , 0 )" << false;
}

// The tip beside a point of the graph of entered over the x range (minimum, maximum,
// major and minor step) and the y range (minimum, maximum), saved as the page shows it.
static QString shownTip(const QString &entered, int angles, const QStringList &xRange, const QStringList &yRange,
                        const QPointF &point, bool exact)
{
    const auto on = graphOf({entered}, angles, xRange, yRange, exact);
    const QString tip = tipAt(*on, point.x(), point.y());
    KwTest::saveImage(on->window->grab().toImage(),
                      QStringLiteral("drawgraphpoints_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    return tip;
}

void TestDrawGraphPoints::tipShowsTheTruePoint()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QStringList, xRange);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    QFETCH(bool, exact);
    QCOMPARE(shownTip(entered, angles, xRange, {"-3", "3"}, point, exact), tip);
}

// Turning points whose first secant step from the sample stops short of the turn, the
// slope there still of the sample's sign: they are found all the same.
void TestDrawGraphPoints::turningPointFoundPastTheFirstStep_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("xRange");
    QTest::addColumn<QStringList>("yRange");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    // sympy: solve(diff(x**3-6*x**2+9*x+1, x)) gives 1 and 3; the minimum is (3, 1).
    QTest::newRow("cubic minimum")
        << "y=x^3-6x^2+9x+1" << QStringList{"-2", "6", "2", "1"} << QStringList{"-10", "10"}
        << QPointF(3, 1) << "Local Minimum | ( 3 , 1 )";
    // sympy: solve(diff(x**4-4*x**2, x)) gives 0 and +-sqrt(2); the minima are (+-sqrt 2, -4).
    QTest::newRow("quartic minimum")
        << "y=x^4-4x^2" << QStringList{"-3", "3", "1", "0.5"} << QStringList{"-10", "10"}
        << QPointF(M_SQRT2, -4) << "Local Minimum | ( 1.414 , " + minus + "4 )";
}

void TestDrawGraphPoints::turningPointFoundPastTheFirstStep()
{
    QFETCH(QString, entered);
    QFETCH(QStringList, xRange);
    QFETCH(QStringList, yRange);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    QCOMPARE(shownTip(entered, 1, xRange, yRange, point, false), tip);
}

// x^5 - 5x^3 over -3 .. 3 leaves the view below -10 between 1.601 and 1.848 (sympy: the
// real roots of x**5-5*x**3+10) and above 10 between -1.848 and -1.601, steeply, and
// comes back: a polynomial has no asymptote. No dashed line stands at x = +-1.601, the
// graph lists no vertical asymptote, and the pointer there meets none.
void TestDrawGraphPoints::noAsymptoteWhereTheCurveLeavesTheView()
{
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=x^5-5x^3"));
                       KwTestGraphEdit(g).functions()[0].options().setVAsym(true);
                       KwOptionGraph4 options = g.options();
                       KwOptionAxis5 &x = options.plane().xOpt();
                       x.setMin(QStringLiteral("-3"));
                       x.setMax(QStringLiteral("3"));
                       x.setMajor(QStringLiteral("1"));
                       x.setMinor(QStringLiteral("0.5"));
                       KwOptionAxis5 &y = options.plane().yOpt();
                       y.setMin(QStringLiteral("-10"));
                       y.setMax(QStringLiteral("10"));
                       y.setMajor(QStringLiteral("5"));
                       y.setMinor(QStringLiteral("1"));
                       // The view ends at the ranges typed, not at the frame's edges.
                       y.setRestrictGraphToGrid(true);
                       x.setRestrictGraphToGrid(y.restrictGraphToGrid());
                       g.applyOptions(&options);
                   });
    const QImage shown = on.widget->grab().toImage();
    KwTest::saveImage(on.window->grab().toImage(), QStringLiteral("drawgraphpoints_no_asymptote_x5"));
    const KwFunction5 &f = on.graph().functions().at(0);
    for (const KwPointOfInterest &p : f.pointsOfInterest())
        QVERIFY2(p.type != 27, qPrintable(QStringLiteral("vertical asymptote at x = %1").arg(p.position.x)));

    // Pixels of the curve's colour in the column at x, from y0 to y1.
    const QColor pen = f.options().pen().color();
    auto inked = [&](double x, double y0, double y1) {
        const QPoint top = on.at(x, y1), bottom = on.at(x, y0);
        int n = 0;
        for (int y = top.y(); y <= bottom.y(); ++y) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = shown.pixelColor(top.x() + dx, y);
                n += std::abs(c.red() - pen.red()) < 60 && std::abs(c.green() - pen.green()) < 60
                        && std::abs(c.blue() - pen.blue()) < 60;
            }
        }
        return n;
    };
    // The curve itself is drawn: it crosses the column at x = 1 at y = -4.
    QVERIFY(inked(1, -5, -3) > 0);
    // Above the dip and below the hump, where the curve never is, nothing has its colour.
    QCOMPARE(inked(1.601, 1, 9), 0);
    QCOMPARE(inked(-1.601, -9, -1), 0);
    for (const QPointF &at : {QPointF(1.601, 5), QPointF(-1.601, -5)}) {
        const QString tip = tipAt(on, at.x(), at.y());
        QVERIFY2(!tip.contains(QLatin1String("Asymptote")), qPrintable(tip));
    }
}

// The turning points of a polar curve r = f(theta) lie where r turns, whatever the angle
// there: theta = 90 degrees or 3pi/2 lies far beyond an x axis of -4 .. 4, and the top
// of r = 2 sin(theta) (sympy: r' = 2 cos(theta) = 0 at 90 degrees, r = 2) is shown all
// the same. The same for x = f(y), whose turn at y = 8 lies beyond that x axis.
void TestDrawGraphPoints::polarTurningPointShown_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QStringList>("yRange");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    const QStringList near{"-4", "4"};
    QTest::newRow("circle top, degrees") << "r=2sin(th)" << 0 << near << QPointF(0, 2)
                                         << QString("Polar Turning Point | ( 2 , 90\u00b0 )");
    // r = 1 - 2 sin(theta) is largest at 270 degrees: r = 3, the point (0, -3).
    QTest::newRow("limacon bottom, degrees") << "r=1-2sin(th)" << 0 << near << QPointF(0, -3)
                                             << QString("Polar Turning Point | ( 3 , 270\u00b0 )");
    QTest::newRow("limacon bottom, radians") << "r=1-2sin(th)" << 1 << near << QPointF(0, -3)
                                             << "Polar Turning Point | ( 3 , 3pi/2 )";
    QTest::newRow("parabola on its side") << "x=(y-8)^2-3" << 0 << QStringList{"-4", "10"}
                                          << QPointF(-3, 8) << "Turning Point | ( \u20133 , 8 )";
}

void TestDrawGraphPoints::polarTurningPointShown()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QStringList, yRange);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    auto on = graphOf({entered}, angles, {"-4", "4", "2", "1"}, yRange, true);
    const QString shown = tipAt(*on, point.x(), point.y());
    KwTest::saveImage(on->window->grab().toImage(),
                      QStringLiteral("drawgraphpoints_turn_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QCOMPARE(shown, tip);
}

// Where two curves cross, the tip names the crossing at its true place (sympy: x^2 + 1/x^2
// = 4 gives x^2 = 2 +- sqrt 3; x^3 + x^2 - x - 4 = 0 gives x = 1.485584, y = +-1.339045),
// also where a curve ends inside the view (the circle's halves at x = +-2) and on the
// circle's lower half, and where polar curves cross; the graph holds the crossing once,
// to a millionth.
void TestDrawGraphPoints::crossingOfTwoCurvesShown_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    const double a = std::sqrt(2 - std::sqrt(3.0)), b = std::sqrt(2 + std::sqrt(3.0));
    const QStringList circleAndHyperbola{"x^2+y^2=4", "xy=1"};
    QTest::newRow("near the circle's right end") << circleAndHyperbola << QPointF(b, a)
                                                 << "Point of Intersection | ( 1.932 , 0.518 )";
    QTest::newRow("near the circle's left end") << circleAndHyperbola << QPointF(-b, -a)
                                                << "Point of Intersection | ( " + minus + "1.932 , " + minus + "0.518 )";
    QTest::newRow("circle's lower half") << circleAndHyperbola << QPointF(-a, -b)
                                         << "Point of Intersection | ( " + minus + "0.518 , " + minus + "1.932 )";
    QTest::newRow("circle's lower half and a cubic")
        << QStringList{"x^2+y^2=4", "y^2=x^3-x"} << QPointF(1.48558399769, -1.33904450479)
        << "Point of Intersection | ( 1.486 , " + minus + "1.339 )";
    // Polar curves: r = 2 sin(theta) runs round its circle twice over a whole turn, and
    // each pass met the other curve at its own slightly different place.
    QTest::newRow("two polar circles") << QStringList{"r=2sin(th)", "r=2cos(th)"} << QPointF(1, 1)
                                       << "Point of Intersection | ( 1 , 1 )";
    QTest::newRow("cardioid and polar circle") << QStringList{"r=1+cos(th)", "r=2sin(th)"} << QPointF(0.96, 1.28)
                                               << "Point of Intersection | ( 0.96 , 1.28 )";
    QTest::newRow("polar circle and a line") << QStringList{"r=2", "y=x"} << QPointF(M_SQRT2, M_SQRT2)
                                             << "Point of Intersection | ( 1.414 , 1.414 )";
}

void TestDrawGraphPoints::crossingOfTwoCurvesShown()
{
    QFETCH(QStringList, entered);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    auto on = graphOf(entered, 1, {"-3", "3", "1", "0.5"}, {"-3", "3"}, false);
    KwTest::saveImage(on->window->grab().toImage(),
                      QStringLiteral("drawgraphpoints_cross_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QCOMPARE(tipAt(*on, point.x(), point.y()), tip);
    int held = 0, near = 0;
    for (const KwPointOfInterest &p : on->graph().view().intersections()) {
        held += std::fabs(p.position.x - point.x()) < 1e-6 && std::fabs(p.position.y - point.y()) < 1e-6;
        near += std::fabs(p.position.x - point.x()) < 1e-3 && std::fabs(p.position.y - point.y()) < 1e-3;
    }
    // Once, at its place.
    QCOMPARE(near, 1);
    QCOMPARE(held, 1);
}

// A slope field over both axes typed from -range to range with the minor step given.
static std::unique_ptr<GraphOnPage> slopeFieldOf(const QString &entered, const QString &range, const QString &minor)
{
    return std::make_unique<GraphOnPage>(
        QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
        [&](KwGraphScene &g) {
            KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
            KwTestGraphEdit edit(g);
            for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
                axis->setMin(QStringLiteral("-") + range);
                axis->setMax(range);
                axis->setMajor(QStringLiteral("1"));
                axis->setMinor(minor);
            }
            edit.commit();
            g.applyOptions(&g.options());
        });
}

// The field's marks stand on the grid of the typed range and minor step, its last row and
// column included, and a grid point on an axis lies on it: the tip there shows the slope
// of that very point (a step of 0.1 added up from -1 misses 0 by 1.4e-16, and added up from
// -2 overshoots 2, losing the top row and the right column).
void TestDrawGraphPoints::slopeFieldGridPoint_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    QTest::newRow("x times y on the x axis") << "y'=x*y" << "1" << "0.1" << QPointF(0.5, 0) << "= 0";
    QTest::newRow("x times y plus 1 on the y axis") << "y'=x*y+1" << "1" << "0.1" << QPointF(0, 0.7) << "= 1";
    QTest::newRow("x times y top right corner") << "y'=x*y" << "2" << "0.1" << QPointF(2, 2) << "= 4";
    QTest::newRow("x times y bottom right corner") << "y'=x*y" << "2" << "0.1" << QPointF(2, -2) << "= " + minus + "4";
    QTest::newRow("minus x over y top row") << "y'=-x/y" << "3" << "0.2" << QPointF(1, 3) << "= " + minus + "0.333333";
    QTest::newRow("minus x over y on the x axis") << "y'=-x/y" << "1" << "0.1" << QPointF(0.5, 0) << "= Undefined";
}

void TestDrawGraphPoints::slopeFieldGridPoint()
{
    QFETCH(QString, entered);
    QFETCH(QString, range);
    QFETCH(QString, minor);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    const auto on = slopeFieldOf(entered, range, minor);
    KwTest::saveImage(on->window->grab().toImage(),
                      QStringLiteral("drawgraphpoints_slope_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QCOMPARE(tipAt(*on, point.x(), point.y()), tip);
}

// dy/dx = -x/y has no slope on the x axis: no mark stands there, where a grid row summed
// to 1.4e-16 once drew a vertical one at every grid point.
void TestDrawGraphPoints::noSlopeMarkWhereUndefined()
{
    const auto on = slopeFieldOf(QStringLiteral("y'=-x/y"), QStringLiteral("1"), QStringLiteral("0.1"));
    const QImage shown = on->widget->grab().toImage();
    KwTest::saveImage(on->window->grab().toImage(), QStringLiteral("drawgraphpoints_slope_undefined_row"));
    // The marks are drawn at alpha 150 over the white page.
    const QColor pen = on->graph().functions().at(0).options().pen().color();
    auto blend = [](int c) { return (c * 150 + 255 * 105) / 255; };
    const QColor mark(blend(pen.red()), blend(pen.green()), blend(pen.blue()));
    auto isMark = [&](const QColor &c) {
        return std::abs(c.red() - mark.red()) < 50 && std::abs(c.green() - mark.green()) < 50
                && std::abs(c.blue() - mark.blue()) < 50;
    };
    // Mark-coloured pixels in the columns beside x, from 3 to 10 pixels above and below
    // the x axis: the marks of the rows y = +-0.1 end farther off.
    auto inked = [&](double x) {
        const QPoint axis = on->at(x, 0);
        int n = 0;
        for (int d = 3; d <= 10; ++d)
            for (int dx = -1; dx <= 1; ++dx)
                n += isMark(shown.pixelColor(axis.x() + dx, axis.y() - d))
                        + isMark(shown.pixelColor(axis.x() + dx, axis.y() + d));
        return n;
    };
    // The marks beside the axis are drawn: at (0.5, 0.1) the slope is -5.
    const QPoint near = on->at(0.5, 0.1);
    int beside = 0;
    for (int d = -3; d <= 3; ++d)
        beside += isMark(shown.pixelColor(near.x(), near.y() + d));
    QVERIFY(beside > 0);
    for (double x : {-0.5, 0.3, 0.5, 0.8})
        QVERIFY2(inked(x) == 0, qPrintable(QStringLiteral("a mark at (%1, 0): %2 pixels").arg(x).arg(inked(x))));
}

void TestDrawGraphPoints::markedPointShowsTheTruePoint_data()
{
    QTest::addColumn<QString>("entered");
    // The kind of point the marked point follows, and the point by sympy (nsolve, 40
    // digits).
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("point");
    // 1/x - 0.3 = 0 at 10/3.
    QTest::newRow("x intercept of 1/x - 0.3") << "y=1/x-0.3" << 2 << QPointF(10.0 / 3, 0);
    QTest::newRow("x intercept of x^2 - 2x - 1") << "y=x^2-2x-1" << 2 << QPointF(1 - M_SQRT2, 0);
    // 3x^2 - 3 = 0 at 1: the minimum (1, -1).
    QTest::newRow("minimum of x^3 - 3x + 1") << "y=x^3-3x+1" << 7 << QPointF(1, -1);
    // 12x^2 - 8 = 0 at -sqrt(2/3) = -0.81649658093, where y = -11/9.
    QTest::newRow("inflection of x^4 - 4x^2 + 1") << "y=x^4-4x^2+1" << 12 << QPointF(-std::sqrt(2.0 / 3), -11.0 / 9);
}

// A marked point on a point of interest shows its place with eight decimals: each of
// them is the true point's, not one of a search stopped a ten-millionth short.
void TestDrawGraphPoints::markedPointShowsTheTruePoint()
{
    QFETCH(QString, entered);
    QFETCH(int, kind);
    QFETCH(QPointF, point);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
                       KwTestGraphEdit edit(g);
                       for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
                           axis->setMin(QStringLiteral("-10"));
                           axis->setMax(QStringLiteral("10"));
                           axis->setMajor(QStringLiteral("5"));
                           axis->setRestrictGraphToGrid(true);
                       }
                       edit.commit();
                       g.applyOptions(&g.options());
                       // As the marked point tool leaves it on a point of interest: its
                       // kind and the place clicked, which the graph moves onto the point.
                       auto *marked = new KwMarkedPoint;
                       marked->setF1(0);
                       marked->setPoiType(kind);
                       marked->setX(numberToText(point.x() + 0.01));
                       marked->setY(numberToText(point.y() - 0.01));
                       g.markedPoints().append(marked);
                   });
    const QString tip = tipAt(on, point.x(), point.y());
    KwTest::saveImage(on.window->grab().toImage(), QStringLiteral("drawgraphpoints_marked_%1").arg(KwTest::rowTag()));
    const QRegularExpressionMatch pair = QRegularExpression(QStringLiteral("^\\( (\\S+) , (\\S+) \\)$")).match(tip);
    QVERIFY2(pair.hasMatch(), qPrintable(tip));
    for (int i = 0; i < 2; ++i) {
        const double truth = i == 0 ? point.x() : point.y();
        QVERIFY2(KwTest::shownDigitsAreRight(pair.captured(i + 1), truth),
                 qPrintable(QStringLiteral("%1 for %2").arg(tip).arg(truth, 0, 'g', 17)));
    }
}

void TestDrawGraphPoints::tipShowsEachPlaceOnceToTenDecimals_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QStringList>("xRange");
    QTest::addColumn<QPointF>("point");
    // The tip shown there, or, when shown is false, a text it must not hold.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("shown");
    const QString minus = QStringLiteral("\u2013");
    const QStringList near{"-6", "6", "2", "1"};
    const QStringList turn{"-360", "360", "90", "30"};
    QTest::newRow("minimum at a corner") << QStringList{"y=abs(x-2)-3"} << 1 << near << QPointF(2, -3)
                                         << "Local Minimum | ( 2 , " + minus + "3 )" << true;
    QTest::newRow("minima at corners on the axis") << QStringList{"y=abs(x^2-4)"} << 1 << near << QPointF(2, 0)
                                                   << "x Intercept | Local Minimum | ( 2 , 0 )" << true;
    QTest::newRow("flat inflection") << QStringList{"y=(x-2)^3+1"} << 1 << near << QPointF(2, 1)
                                     << "Point of Horizontal Inflection | ( 2 , 1 )" << true;
    QTest::newRow("flat inflection on the axis") << QStringList{"y=x^4-2x^3"} << 1 << near << QPointF(0, 0)
                                                 << "y Intercept | x Intercept | Point of Horizontal Inflection | ( 0 , 0 )"
                                                 << true;
    // sympy: 1/sqrt(3) = 0.57735026918962576, -2/(3 sqrt(3)) = -0.38490017945975051.
    QTest::newRow("minimum at 1 over sqrt 3") << QStringList{"y=x^3-x"} << 1 << near << QPointF(0.57735, -0.3849)
                                         << "Local Minimum | ( 0.5773502692 , " + minus + "0.3849001795 )" << true;
    QTest::newRow("inflection of arcsin once") << QStringList{"y=arcsin(x)"} << 1 << QStringList{"-2", "2", "1", "0.5"}
                                               << QPointF(0, 0)
                                               << "y Intercept | x Intercept | Point of Inflection | ( 0 , 0 )" << true;
    QTest::newRow("asymptote of tan in degrees") << QStringList{"y=tan(x)"} << 0 << turn << QPointF(90, 2)
                                                 << "Vertical Asymptote | x = 90" << true;
    QTest::newRow("asymptote of tan") << QStringList{"y=tan(x)"} << 1 << near << QPointF(-M_PI / 2, 2)
                                      << "Vertical Asymptote | x = " + minus + "1.5707963268" << true;
    QTest::newRow("asymptote of cosec at 0") << QStringList{"y=cosec(x)"} << 1 << near << QPointF(0, 2.5)
                                             << "Vertical Asymptote | x = 0" << true;
    QTest::newRow("root of even order") << QStringList{"y=-0.5x^3+1.5x^2-2"} << 1 << near << QPointF(2, 0)
                                        << "x Intercept | Local Maximum | ( 2 , 0 )" << true;
    QTest::newRow("sqrt x ends on x/4") << QStringList{"y=sqrt(x)", "y=x/4"} << 1 << near << QPointF(0, 0)
                                        << "Point of Intersection | ( 0 , 0 )" << true;
    // acos(x/2) ends at (-2, pi): no asymptote along x = -2.
    QTest::newRow("no asymptote where acos ends") << QStringList{"y=acos(x/2)"} << 1 << near << QPointF(-2, 1)
                                                  << "Asymptote" << false;
    QTest::newRow("no root of x ln x at 0") << QStringList{"y=x ln(x)"} << 1 << near << QPointF(0, 0)
                                            << "x Intercept" << false;
    QTest::newRow("no y intercept off the piece") << QStringList{"y=2-x;x<1", "y=x^2;x>=1"} << 1 << near
                                                  << QPointF(0, 0) << "y Intercept" << false;
}

// What a teacher reads beside the points of interest with ten decimals, the most a label
// takes (the tip set to them, as a label set to them shows its point): each place once,
// each decimal true, nothing where nothing is.
// The tip beside a point of a graph of the functions entered, set to ten decimals, the
// most a label takes (as a label set to them shows its point), saved as the page shows it.
static QString tenDecimalTip(const QStringList &entered, int angles, const QStringList &xRange,
                             const QStringList &yRange, const QPointF &point)
{
    const auto on = graphOf(entered, angles, xRange, yRange, false);
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(on->widget)->annotationRelay();
    if (!relay)
        return QString();
    auto *tipBox = static_cast<KwAnnotation *>(relay->tipAnnotation());
    KwOptionsAnnotation tenDecimals = tipBox->options();
    tenDecimals.setDecimalPoint(10);
    tipBox->setOptions(tenDecimals);
    const QString seen = tipAt(*on, point.x(), point.y());
    KwTest::saveImage(on->window->grab().toImage(), QStringLiteral("drawgraphpoints_tendecimals_") + KwTest::rowTag());
    return seen;
}

void TestDrawGraphPoints::tipShowsEachPlaceOnceToTenDecimals()
{
    QFETCH(QStringList, entered);
    QFETCH(int, angles);
    QFETCH(QStringList, xRange);
    QFETCH(QPointF, point);
    QFETCH(QString, tip);
    QFETCH(bool, shown);
    const QString seen = tenDecimalTip(entered, angles, xRange, {"-5", "5"}, point);
    if (shown)
        QCOMPARE(seen, tip);
    else
        QVERIFY2(!seen.contains(tip), qPrintable(seen));
}

void TestDrawGraphPoints::holeShownOnceAtItsLimit_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QPointF>("hole");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    QTest::newRow("x^2-9 over x+3") << "y=(x^2-9)/(x+3)" << QPointF(-3, -6)
                                   << "Point Discontinuity | ( " + minus + "3 , " + minus + "6 )";
    QTest::newRow("x^2-25 over x-5") << "y=(x^2-25)/(x-5)" << QPointF(5, 10) << "Point Discontinuity | ( 5 , 10 )";
    QTest::newRow("2x^2+x-6 over x+2") << "y=(2x^2+x-6)/(x+2)" << QPointF(-2, -7)
                                      << "Point Discontinuity | ( " + minus + "2 , " + minus + "7 )";
    QTest::newRow("x(x-7) over x-7") << "y=x(x-7)/(x-7)" << QPointF(7, 7) << "Point Discontinuity | ( 7 , 7 )";
    // sin x / x has no value at 0, where it would turn.
    QTest::newRow("sin x over x") << "y=sin(x)/x" << QPointF(0, 1) << "Point Discontinuity | ( 0 , 1 )";
}

// A removable hole, as the tip beside it shows it with ten decimals: once, at its
// limit, with none of the turns or inflections rounding made beside it.
void TestDrawGraphPoints::holeShownOnceAtItsLimit()
{
    QFETCH(QString, entered);
    QFETCH(QPointF, hole);
    QFETCH(QString, tip);
    QCOMPARE(tenDecimalTip({entered}, 1, {"-10", "10", "5", "1"}, {"-10", "10"}, hole), tip);
}

KW_TEST_MAIN(TestDrawGraphPoints)
#include "tst_drawgraphpoints.moc"
