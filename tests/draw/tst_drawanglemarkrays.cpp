#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigtriangle.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwangletext.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

constexpr double degree = M_PI / 180.0;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12);
}

// The direction of v on the page as a user reads it, anticlockwise from the right, in
// [0, 360) degrees.
double heading(const KwVector &v)
{
    const double a = std::atan2(-v.y, v.x) / degree;
    return a < 0 ? a + 360 : a;
}

// The angle of the turn from a to b anticlockwise, in [0, 360) degrees.
double turn(double a, double b)
{
    const double t = std::fmod(b - a + 720.0, 360.0);
    return t;
}

KwVector along(double degrees, double length)
{
    return KwVector(std::cos(degrees * degree) * length, -std::sin(degrees * degree) * length);
}

KwFigAngleMark *lastMark(KwDrawWidget *page)
{
    return qobject_cast<KwFigAngleMark *>(page->figures().at(page->figures().size() - 1));
}

// The mark's angle as its label reads it, two decimals.
QString shown(const KwFigAngleMark *mark)
{
    return angleToText(mark->angle(), 0, 2);
}

QString degrees(double value)
{
    return angleToText(value * degree, 0, 2);
}

// The corners of a triangle or polygon figure in order round it.
QVector<KwVector> verticesOf(KwFigure *figure)
{
    if (auto *triangle = dynamic_cast<KwFigTriangleBase *>(figure))
        return {triangle->triangle().vertexA(), triangle->triangle().vertexB(), triangle->triangle().vertexC()};
    if (auto *polygon = dynamic_cast<KwFigPolygon *>(figure))
        return polygon->polygon()->vertices();
    return {};
}

// The angle inside the outline at corner i, reflex ones included, in degrees.
double insideAngle(const QVector<KwVector> &v, int i)
{
    const int n = v.size();
    double area = 0;
    for (int k = 0; k < n; ++k)
        area += v.at(k).x * v.at((k + 1) % n).y - v.at((k + 1) % n).x * v.at(k).y;
    const KwVector a = v.at((i + n - 1) % n) - v.at(i);
    const KwVector b = v.at((i + 1) % n) - v.at(i);
    double t = std::atan2(b.x * a.y - b.y * a.x, b.x * a.x + b.y * a.y) / degree;
    if (area < 0)
        t = -t;
    return t < 0 ? t + 360 : t;
}

// Whether the outline crosses itself.
bool selfCrossing(const QVector<KwVector> &v)
{
    const int n = v.size();
    const auto side = [](const KwVector &a, const KwVector &b, const KwVector &c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            const KwVector a = v.at(i), b = v.at((i + 1) % n), c = v.at(j), d = v.at((j + 1) % n);
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
                return true;
        }
    }
    return false;
}

// Selects figure by a click at its point at and drags its handle from to.
void dragHandle(QWidget *canvas, KwDrawWidget *page, KwFigure *figure, const KwVector &at,
                const KwVector &from, const KwVector &to)
{
    page->setTool(0);
    clickAt(canvas, page->toWidget(at));
    page->setSelection({figure});
    handDrag(canvas, page->toWidget(from), page->toWidget(to));
}

} // namespace

// The one-click angle mark in the real window at vertices where several lines meet and at
// the corners of polygons: the mark is the angle between the two rays round the click, a
// corner mark the angle inside the figure, reflex ones too, and both follow when the
// figures' points are dragged.
class TestDrawAngleMarkRays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        GADSettings::setAttractionMode(2);
        QSettings().setValue(QStringLiteral("Angle/DecimalPlaces"), 2);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void bisectedAngleOfACompassConstruction();
    void armsEndingAHairFromTheVertex();
    void cornerOfASquareDraggedReflex();
    void randomVerticesOfSeveralLines();
    void randomPolygonCornersDragged();

private:
    SilentDialogs m_dialogs;
};

// The bisector of an angle at O(15, 9) cm constructed with compasses: a circle about O,
// circles through O about where it cuts the arms, the bisector from O (where those two
// circles cross, a point constructed a hair from O) to their other crossing. A click
// between the lower arm and the bisector marks the angle between them.
void TestDrawAngleMarkRays::bisectedAngleOfACompassConstruction()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector o(15000, 9000), a(22500, 8500), b(18500, 4000);
    const auto drag = [&](const char *tool, const KwVector &from, const KwVector &to) {
        window->toolAction(QString::fromLatin1(tool))->trigger();
        handDrag(canvas, page->toWidget(from), page->toWidget(to));
    };
    drag("toolLine", o, a);
    drag("toolLine", o, b);
    drag("toolCircleCentreRadius", o, KwVector(18000, 9000));
    const auto onArm = [&o](const KwVector &end) {
        KwVector d = end - o;
        d.setLength(3000);
        return o + d;
    };
    drag("toolCircleCentreRadius", onArm(a), o);
    drag("toolCircleCentreRadius", onArm(b), o);
    const KwVector far = onArm(a) + onArm(b) - o;
    drag("toolLine", o, far);
    QCOMPARE(page->figures().size(), 6);
    const KwFigure *bisector = page->figures().at(5);
    QVERIFY((bisector->controlPoints().position(0) - o).length() < 1e-3);

    window->toolAction(QStringLiteral("toolAngleOneClick"))->trigger();
    clickAt(canvas, page->toWidget(KwVector(16600, 8600)));
    QCOMPARE(page->figures().size(), 7);
    KwFigAngleMark *mark = lastMark(page);
    QVERIFY(mark && mark->isValid());
    // The arms' directions computed apart: 3.81° and 29.41° (half of 55.01°, atan(5/3.5)).
    const double lower = heading(a - o);
    const double upper = (lower + heading(b - o)) / 2;
    QCOMPARE(degrees(upper - lower), QStringLiteral("25.6°"));
    QCOMPARE(shown(mark), QStringLiteral("25.6°"));
    // The arc stands between the two arms, round the click.
    const double arc = heading(mark->controlPoints().position(1) - mark->controlPoints().position(0));
    QVERIFY2(arc > lower && arc < upper, qPrintable(QString::number(arc)));
    page->setTool(0);
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("draw-angle-mark-bisected"));
}

// The lines of that construction as the worksheet had them: the arms from O(15, 9) cm to
// (20.981, 8.981) and (19, 4), the bisector to (19.858, 6.656) from the point where the
// compass circles cross, 3e-6 from O. The click between the lower arm and the bisector
// marks 25.58°, not the 154° between the bisector and the lower arm's backward extension.
void TestDrawAngleMarkRays::armsEndingAHairFromTheVertex()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector o(15000, 9000);
    placeFigure(page, KwFigureType::Line, {o, KwVector(20981, 8981)});
    placeFigure(page, KwFigureType::Line, {o, KwVector(19000, 4000)});
    placeFigure(page, KwFigureType::Line, {o + KwVector(-3e-6, 1e-6), KwVector(19858, 6656)});
    placeFigure(page, KwFigureType::CircleCentreRadius, {o, KwVector(18000, 9000)});
    page->setTool(0);
    window->toolAction(QStringLiteral("toolAngleOneClick"))->trigger();
    clickAt(canvas, page->toWidget(KwVector(16600, 8600)));
    QCOMPARE(page->figures().size(), 5);
    KwFigAngleMark *mark = lastMark(page);
    QVERIFY(mark && mark->isValid());
    // atan(19 / 5981) and atan2(2344, 4858), computed apart: 0.18° and 25.76°.
    QCOMPARE(shown(mark), QStringLiteral("25.58°"));
    QCOMPARE(angleToText(mark->angle(), 0, 1), QStringLiteral("25.6°"));
    const double arc = heading(mark->controlPoints().position(1) - mark->controlPoints().position(0));
    QVERIFY2(arc > 0.18 && arc < 25.76, qPrintable(QString::number(arc)));
}

// A square's corner marked from inside; a neighbouring vertex dragged out so that the
// corner turns reflex: the mark reads the angle inside the figure, 198.43°, drawn inside.
void TestDrawAngleMarkRays::cornerOfASquareDraggedReflex()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolPolygon"))->trigger();
    const KwVector corners[4] = {KwVector(4000, 4000), KwVector(6000, 4000), KwVector(6000, 6000), KwVector(4000, 6000)};
    for (int i = 0; i < 4; ++i)
        clickAt(canvas, page->toWidget(corners[i]));
    const QPoint last = page->toWidget(corners[0]) + QPoint(0, 12);
    moveTo(canvas, last);
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, last);
    QCOMPARE(page->figures().size(), 1);
    KwFigure *square = page->figures().at(0);
    QCOMPARE(verticesOf(square).size(), 4);
    window->toolAction(QStringLiteral("toolAngleOneClick"))->trigger();
    clickAt(canvas, page->toWidget(KwVector(5700, 4300)));
    QCOMPARE(page->figures().size(), 2);
    KwFigAngleMark *mark = lastMark(page);
    QCOMPARE(shown(mark), QStringLiteral("90°"));

    dragHandle(canvas, page, square, KwVector(5000, 4000), corners[0], KwVector(6500, 2500));
    const QVector<KwVector> v = verticesOf(square);
    QVERIFY2((v.at(0) - KwVector(6500, 2500)).length() < 1e-6, qPrintable(text(v.at(0))));
    QCOMPARE(degrees(insideAngle(v, 1)), QStringLiteral("198.43°"));
    QCOMPARE(shown(mark), QStringLiteral("198.43°"));
    // Inside the figure: the arc's point lies to the left of the corner, where the figure is.
    const KwVector arc = mark->controlPoints().position(1);
    QVERIFY2(arc.x < 6000, qPrintable(text(arc)));
    page->setTool(0);
    page->setSelection({});
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("draw-angle-mark-reflex-corner"));
    // Dragged back, the corner is a right angle again.
    dragHandle(canvas, page, square, KwVector(5000, 6000), KwVector(6500, 2500), corners[0]);
    QCOMPARE(shown(mark), QStringLiteral("90°"));
}

// Two to five lines meeting at a vertex, some ending there (a few at a point constructed a
// hair from it), some passing through; a click at random inside a random angle between two
// neighbouring rays of different lines: the mark reads that angle, computed apart from the
// lines' directions, and stands in it. Then the far end of one of its lines is dragged: it
// reads the angle between the same two rays.
void TestDrawAngleMarkRays::randomVerticesOfSeveralLines()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QRandomGenerator random(20270215);
    const auto uniform = [&random](double low, double high) { return low + (high - low) * random.generateDouble(); };
    int marked = 0;
    int dragged = 0;
    for (int trial = 0; trial < 36; ++trial) {
        const KwVector v(500.0 * int(uniform(20, 30)), 500.0 * int(uniform(16, 22)));
        const int lines = 2 + trial % 4;
        // The rays, as headings and the line each belongs to; at least 12° apart.
        struct Ray { double heading; int line; };
        QVector<Ray> rays;
        QVector<KwFigure *> figures;
        QVector<bool> through;
        for (int k = 0; k < lines; ++k) {
            const bool passes = random.bounded(3) == 0;
            double h = 0;
            bool apart = false;
            for (int tries = 0; tries < 100 && !apart; ++tries) {
                h = uniform(0, 360);
                apart = std::all_of(rays.begin(), rays.end(), [&](const Ray &r) {
                    const double d = std::fabs(std::remainder(r.heading - h, 360.0));
                    return d > 12 && (!passes || std::fabs(180 - d) > 12);
                });
            }
            const KwVector far = v + along(h, uniform(2500, 5000));
            if (passes) {
                figures.append(placeFigure(page, KwFigureType::Line, {v - along(h, uniform(2500, 5000)), far}));
                rays.append({h, k});
                rays.append({std::fmod(h + 180, 360), k});
            } else {
                // The end at the vertex exactly or a hair from it, as a construction makes it.
                const KwVector hair(uniform(-3e-7, 3e-7), uniform(-3e-7, 3e-7));
                const KwVector at = random.bounded(2) ? v + hair : v;
                figures.append(random.bounded(2) ? placeFigure(page, KwFigureType::Line, {at, far})
                                                 : placeFigure(page, KwFigureType::Line, {far, at}));
                rays.append({h, k});
            }
            through.append(passes);
        }
        std::sort(rays.begin(), rays.end(), [](const Ray &a, const Ray &b) { return a.heading < b.heading; });
        // A random angle between neighbouring rays of two lines.
        QVector<int> angles;
        for (int i = 0; i < rays.size(); ++i) {
            if (rays.at(i).line != rays.at((i + 1) % rays.size()).line)
                angles.append(i);
        }
        QVERIFY(!angles.isEmpty());
        const int i = angles.at(int(random.bounded(angles.size())));
        const Ray first = rays.at(i), second = rays.at((i + 1) % rays.size());
        const double expected = turn(first.heading, second.heading);
        const double clickHeading = first.heading + expected * uniform(0.25, 0.75);
        const KwVector click = v + along(clickHeading, uniform(500, 1400));

        page->setTool(KwFigureType::AngleOneClick);
        const int before = page->figures().size();
        clickAt(canvas, page->toWidget(click));
        const QString where = QStringLiteral("trial %1: %2 lines at %3, the angle from %4° to %5°")
                                  .arg(trial).arg(lines).arg(text(v)).arg(first.heading).arg(second.heading);
        QVERIFY2(page->figures().size() == before + 1, qPrintable(where));
        KwFigAngleMark *mark = lastMark(page);
        QVERIFY2(mark && mark->isValid(), qPrintable(where));
        QVERIFY2(shown(mark) == degrees(expected), qPrintable(where + QStringLiteral(" reads ") + shown(mark)
                                                              + QStringLiteral(" for ") + degrees(expected)));
        const double arc = heading(mark->controlPoints().position(1) - mark->controlPoints().position(0));
        QVERIFY2(turn(first.heading, arc) < expected, qPrintable(where + QStringLiteral(": arc at %1°").arg(arc)));
        ++marked;

        // The end of one of the mark's rays dragged elsewhere: the mark reads the angle
        // between the same two rays from where the lines now cross.
        const auto rayEnd = [&](const Ray &ray) {
            const KwFigure *f = figures.at(ray.line);
            for (int k = 0; k < 2; ++k) {
                const KwVector d = f->controlPoints().position(k) - v;
                if (d.length() > 1 && std::fabs(std::remainder(heading(d) - ray.heading, 360.0)) < 1)
                    return k;
            }
            return -1;
        };
        const bool moveFirst = random.bounded(2);
        const Ray &movedRay = moveFirst ? first : second;
        const Ray &keptRay = moveFirst ? second : first;
        KwFigure *line = figures.at(movedRay.line);
        const KwFigure *other = figures.at(keptRay.line);
        const int handle = rayEnd(movedRay);
        const int keptEnd = rayEnd(keptRay);
        QVERIFY(handle >= 0 && keptEnd >= 0);
        const KwVector end = line->controlPoints().position(handle);
        const KwVector target = v + along(movedRay.heading + uniform(-40, 40), uniform(2500, 5000));
        dragHandle(canvas, page, line, v + (end - v) * 0.7, end, target);
        const KwVector a0 = line->controlPoints().position(0), a1 = line->controlPoints().position(1);
        const KwVector b0 = other->controlPoints().position(0), b1 = other->controlPoints().position(1);
        // Where the two lines cross now, computed apart.
        const KwVector da = a1 - a0, db = b1 - b0;
        const double t = ((b0.x - a0.x) * db.y - (b0.y - a0.y) * db.x) / (da.x * db.y - da.y * db.x);
        const double s2 = ((b0.x - a0.x) * da.y - (b0.y - a0.y) * da.x) / (da.x * db.y - da.y * db.x);
        const KwVector x = a0 + da * t;
        const KwVector movedArm = line->controlPoints().position(handle) - x;
        const KwVector keptArm = other->controlPoints().position(keptEnd) - x;
        // Only while the crossing stays inside both segments, short of the rays' ends.
        if (t > -1e-6 && t < 1 + 1e-6 && s2 > -1e-6 && s2 < 1 + 1e-6 && movedArm.length() > 500 && keptArm.length() > 500) {
            const double between = std::acos(std::clamp(movedArm.dot(keptArm) / (movedArm.length() * keptArm.length()), -1.0, 1.0)) / degree;
            const double after = expected > 180 ? 360 - between : between;
            QVERIFY2(shown(mark) == degrees(after),
                     qPrintable(where + QStringLiteral(", an end dragged to %1: ").arg(text(line->controlPoints().position(handle)))
                                + shown(mark) + QStringLiteral(" for ") + degrees(after)));
            QVERIFY2((mark->controlPoints().position(0) - x).length() < 1e-3, qPrintable(where));
            ++dragged;
        }
        page->setTool(0);
        page->selectAll();
        page->deleteSelection();
        QVERIFY(page->figures().isEmpty());
    }
    QCOMPARE(marked, 36);
    QVERIFY2(dragged > 24, qPrintable(QString::number(dragged)));
}

// Random triangles and polygons, a corner marked from inside, then vertices dragged to
// random grid points (the outline kept from crossing itself): the mark reads the angle
// inside the figure at its corner, reflex ones included, computed apart from the vertices.
void TestDrawAngleMarkRays::randomPolygonCornersDragged()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QRandomGenerator random(20270216);
    const auto grid = [&random](int low, int high) { return 500.0 * int(low + random.bounded(high - low)); };
    int reflex = 0;
    int checked = 0;
    for (int trial = 0; trial < 16; ++trial) {
        const bool triangle = trial % 4 == 0;
        const int n = triangle ? 3 : 4 + trial % 3;
        // A convex outline round a centre, a vertex every 360/n degrees give or take.
        const KwVector centre(grid(24, 34), grid(18, 24));
        QVector<KwVector> points;
        for (int k = 0; k < n; ++k) {
            const double h = 360.0 * k / n + (random.generateDouble() - 0.5) * 120.0 / n;
            const KwVector p = centre + along(h, 2500 + 1500 * random.generateDouble());
            points.append(KwVector(500.0 * std::round(p.x / 500), 500.0 * std::round(p.y / 500)));
        }
        if (selfCrossing(points) || std::abs(insideAngle(points, 0)) < 1)
            continue;
        if (triangle) {
            page->setTool(KwFigureType::TriangleScalene);
            handDrag(canvas, page->toWidget(points.at(0)), page->toWidget(points.at(1)));
            clickAt(canvas, page->toWidget(points.at(2)));
        } else {
            page->setTool(KwFigureType::Polygon);
            for (const KwVector &p : qAsConst(points))
                clickAt(canvas, page->toWidget(p));
            const QPoint end = page->toWidget(points.at(0)) + QPoint(0, 12);
            moveTo(canvas, end);
            QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, end);
        }
        QCOMPARE(page->figures().size(), 1);
        KwFigure *figure = page->figures().at(0);
        QVector<KwVector> v = verticesOf(figure);
        QCOMPARE(v.size(), n);
        const int corner = int(random.bounded(n));
        const KwVector inward = (v.at((corner + n - 1) % n) - v.at(corner)) * (1 / (v.at((corner + n - 1) % n) - v.at(corner)).length())
                                + (v.at((corner + 1) % n) - v.at(corner)) * (1 / (v.at((corner + 1) % n) - v.at(corner)).length());
        const double sense = insideAngle(v, corner) < 180 ? 1 : -1;
        page->setTool(KwFigureType::AngleOneClick);
        clickAt(canvas, page->toWidget(v.at(corner) + inward * (sense * 500 / inward.length())));
        QCOMPARE(page->figures().size(), 2);
        KwFigAngleMark *mark = lastMark(page);
        QVERIFY(mark && mark->isValid());
        QCOMPARE(shown(mark), degrees(insideAngle(v, corner)));

        for (int drag = 0; drag < 3; ++drag) {
            const int k = int(random.bounded(n));
            const KwVector target(grid(22, 38), grid(14, 28));
            QVector<KwVector> next = v;
            next[k] = target;
            if (selfCrossing(next) || std::count_if(next.begin(), next.end(), [&](const KwVector &p) { return (p - target).length() < 1; }) > 1
                || std::fabs(std::remainder(insideAngle(next, corner), 180.0)) < 1)
                continue;
            const KwVector middle = (v.at(k) + v.at((k + 1) % n)) * 0.5;
            dragHandle(canvas, page, figure, middle, v.at(k), target);
            v = verticesOf(figure);
            const QString where = QStringLiteral("trial %1, corner %2 of %3 after vertex %4 went to %5")
                                      .arg(trial).arg(corner).arg(n).arg(k).arg(text(target));
            QVERIFY2((v.at(k) - target).length() < 1e-6, qPrintable(where + QStringLiteral(": at ") + text(v.at(k))));
            const double inside = insideAngle(v, corner);
            QVERIFY2(shown(mark) == degrees(inside),
                     qPrintable(where + QStringLiteral(": ") + shown(mark) + QStringLiteral(" for ") + degrees(inside)));
            reflex += inside > 180;
            ++checked;
        }
        page->setTool(0);
        page->selectAll();
        page->deleteSelection();
        QVERIFY(page->figures().isEmpty());
    }
    QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
    QVERIFY2(reflex > 2, qPrintable(QString::number(reflex)));
}

KW_TEST_MAIN(TestDrawAngleMarkRays)
#include "tst_drawanglemarkrays.moc"
