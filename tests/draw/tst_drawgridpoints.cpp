#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QStatusBar>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

bool exactly(const KwVector &a, const KwVector &b)
{
    return a.x == b.x && a.y == b.y;
}

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12);
}

// Drags as a hand does from one page point to another, each at its nearest pixel.
void dragOnPage(KwDraw *window, const char *tool, const KwVector &from, const KwVector &to)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QString::fromLatin1(tool))->trigger();
    handDrag(window->drawCollection(), page->toWidget(from), page->toWidget(to));
}

// The control point of the figure nearest p.
KwVector nearestPointOf(const KwFigure *figure, const KwVector &p)
{
    KwVector nearest = GADBase::noPoint();
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        const KwVector q = figure->controlPoints().mappedPoint(i);
        if ((q - p).length() < (nearest - p).length())
            nearest = q;
    }
    return nearest;
}

KwVector turned(const KwVector &v, double radians)
{
    return KwVector(v.x * std::cos(radians) - v.y * std::sin(radians),
                    v.x * std::sin(radians) + v.y * std::cos(radians));
}

KwVector unit(KwVector v)
{
    v.normalize();
    return v;
}

} // namespace

Q_DECLARE_METATYPE(KwVector)

// Points aimed at grid points, with Use Grid on, in the real window: a grid point within
// half the selection tolerance of the pointer goes before the points on guides and on
// figures passing there, so a construction lands where it was aimed.
class TestDrawGridPoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        GADSettings::setAttractionMode(2);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void pointAimedAtAGridPointBesideAGuide_data();
    void pointAimedAtAGridPointBesideAGuide();
    void constructionsWorksheetReadsItsValues();
    void randomConstructionsLandOnTheirGridPoints();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGridPoints::pointAimedAtAGridPointBesideAGuide_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<KwVector>("from");
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<QPoint>("beside"); // pixels from the nearest to the grid point
    // A line from (2, 5) to (8, 5) cm: the guide through (2, 5) perpendicular to it runs
    // through the grid point (2, 1); the pointer on the pixel of its grid line above it.
    QTest::newRow("circle's radius beside a perpendicular") << "line" << "toolCircleCentreRadius"
                                                            << KwVector(2000, 5000) << KwVector(2000, 1000)
                                                            << QPoint(0, -1);
    // A circle about (15, 4) through (15, 9): its tangent at (15, 9) runs through (21, 9).
    QTest::newRow("line's end beside a tangent") << "circle" << "toolLine" << KwVector(15000, 9000)
                                                 << KwVector(21000, 9000) << QPoint(0, 0);
}

void TestDrawGridPoints::pointAimedAtAGridPointBesideAGuide()
{
    QFETCH(QString, scene);
    QFETCH(QString, tool);
    QFETCH(KwVector, from);
    QFETCH(KwVector, to);
    QFETCH(QPoint, beside);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    if (scene == QLatin1String("line"))
        dragOnPage(window.get(), "toolLine", KwVector(2000, 5000), KwVector(8000, 5000));
    else
        dragOnPage(window.get(), "toolCircleCentreRadius", KwVector(15000, 4000), KwVector(15000, 9000));
    QCOMPARE(page->figures().size(), 1);
    // The pointer's own page point is off the grid point: a guide passes nearer to it.
    const QPoint aim = page->toWidget(to) + beside;
    const KwVector pointer = pagePoint(page, aim);
    QVERIFY2((pointer - to).length() > 5, qPrintable(text(pointer)));
    window->toolAction(tool)->trigger();
    handDrag(window->drawCollection(), page->toWidget(from), aim);
    QCOMPARE(page->figures().size(), 2);
    const KwFigure *made = page->figures().at(1);
    const QString shown = window->statusBar()->currentMessage();
    QVERIFY2(exactly(made->controlPoints().position(0), from), qPrintable(text(made->controlPoints().position(0))));
    QVERIFY2(exactly(made->controlPoints().position(1), to),
             qPrintable(text(made->controlPoints().position(1)) + QStringLiteral(", ") + shown));
    // Not a point of the guide beside it.
    QVERIFY2(!shown.startsWith(QStringLiteral("Perpendicular")) && !shown.startsWith(QStringLiteral("Tangent")),
             qPrintable(shown));
    KwTest::saveImage(window->drawCollection()->grab().toImage(),
                      QStringLiteral("draw-grid-point-%1").arg(KwTest::rowTag()));
}

// A constructions worksheet drawn with the grid on, every point aimed at a grid point, a
// crossing or a centre: the common chord of two circles, the locus of points 25 mm from a
// point, and a triangle of sides 7, 5 and 6 cm from compass circles.
// The tips read the values the construction stands for.
void TestDrawGridPoints::constructionsWorksheetReadsItsValues()
{
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    KwDrawSettings::readFromSettings();
    auto window = makeShownWindow();
    QVERIFY(window);
    window->resize(1300, 900);
    KwDrawWidget *page = pageOf(window.get());
    KwDraw *w = window.get();
    // The common chord of two circles of radius 4 cm whose centres lie 6 cm apart, 3 cm
    // from each centre.
    dragOnPage(w, "toolCircleCentreRadius", KwVector(10000, 9000), KwVector(14000, 9000));
    dragOnPage(w, "toolCircleCentreRadius", KwVector(16000, 9000), KwVector(20000, 9000));
    const double half = std::sqrt(4000.0 * 4000.0 - 3000.0 * 3000.0);
    dragOnPage(w, "toolLine", KwVector(13000, 9000 - half), KwVector(13000, 9000 + half));
    // The locus of points 25 mm from (22, 15): the perpendicular to the chord through it
    // runs through the point aimed at.
    dragOnPage(w, "toolCircleCentreRadius", KwVector(22000, 15000), KwVector(24500, 15000));
    // The triangle: its base from (3, 17) to (10, 17), circles about its ends of radius 5
    // and 6 cm, each drawn out to a grid point on the perpendicular to the base, and the
    // third vertex where they cross.
    dragOnPage(w, "toolLine", KwVector(3000, 17000), KwVector(10000, 17000));
    dragOnPage(w, "toolCircleCentreRadius", KwVector(3000, 17000), KwVector(3000, 12000));
    dragOnPage(w, "toolCircleCentreRadius", KwVector(10000, 17000), KwVector(10000, 11000));
    const KwVector apex(3000 + 38000.0 / 14, 17000 - std::sqrt(25e6 - std::pow(38000.0 / 14, 2)));
    w->toolAction(QStringLiteral("toolTriangleScalene"))->trigger();
    QWidget *canvas = w->drawCollection();
    handDrag(canvas, page->toWidget(KwVector(3000, 17000)), page->toWidget(KwVector(10000, 17000)));
    clickAt(canvas, page->toWidget(apex));
    QCOMPARE(page->figures().size(), 8);
    w->toolAction(QStringLiteral("toolSelect"))->trigger();

    const auto tipAt = [&](const KwVector &at, const QString &name) {
        return tipOfFigureAt(w, page->toWidget(at), QStringLiteral("draw-worksheet-tip-") + name);
    };
    const QString chord = tipAt(KwVector(13000, 9000), QStringLiteral("chord"));
    QVERIFY2(chord.contains(QStringLiteral("= 52.92mm")), qPrintable(chord));
    const QString locus = tipAt(KwVector(22000, 17500), QStringLiteral("locus"));
    QVERIFY2(locus.contains(QStringLiteral("Radius = 25mm")), qPrintable(locus));
    const QString triangle = tipAt((KwVector(3000, 17000) + apex) * 0.5, QStringLiteral("triangle"));
    // The area by Heron's formula, sqrt(9 * 2 * 4 * 3) cm², to the sides' two decimals.
    for (const char *value : {"70mm", "50mm", "60mm", "57.12°", "44.42°", "78.46°", "Area = 1469.69mm"})
        QVERIFY2(triangle.contains(QString::fromUtf8(value)), qPrintable(triangle + QStringLiteral(" lacks ") + QString::fromUtf8(value)));
    QVERIFY((page->figures().at(7)->controlPoints().position(2) - apex).length() < 1e-6);
}

// Random constructions in the real window: for every tool that places points, a first
// point pressed on a grid point and the next aimed at another (its nearest pixel, or one
// beside it), while one or two guides through the first point (perpendicular or parallel
// to a line, tangent to a circle, through a circle's centre) pass within a pixel or two of
// the target and every figure lies a centimetre or more away. The point lands on the grid
// point, exactly.
void TestDrawGridPoints::randomConstructionsLandOnTheirGridPoints()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QRandomGenerator random(20270214);
    const auto uniform = [&random](double low, double high) { return low + (high - low) * random.generateDouble(); };
    int trials = 0;
    int guidesNear = 0;
    for (int round = 0; round < 3; ++round) {
        for (const QString &tool : pointPlacingTools()) {
            // The first point and the target, grid points 3 to 6 cm apart.
            const KwVector a(500.0 * int(uniform(14, 26)), 500.0 * int(uniform(10, 20)));
            KwVector t;
            do {
                t = a + KwVector(500.0 * int(uniform(-12, 13)), 500.0 * int(uniform(-12, 13)));
            } while ((t - a).length() < 3000 || (t - a).length() > 6000);
            const KwVector u = unit(t - a);
            const KwVector n(-u.y, u.x);
            const double reach = (t - a).length();
            // Guides that pass the target by up to about a pixel either side.
            for (int g = 0; g < 1 + int(random.bounded(2)); ++g) {
                const double off = uniform(-40, 40) / reach;
                const KwVector v = turned(u, off);
                const KwVector w(-v.y, v.x);
                switch (random.bounded(4)) {
                case 0: { // a line across, 2 cm behind the first point
                    const KwVector c = a - v * 2000;
                    placeFigure(page, KwFigureType::Line, {c - w * 1500, c + w * 1500});
                    break;
                }
                case 1: { // a line along, 2 cm aside
                    const KwVector c = a + w * (uniform(0, 1) < 0.5 ? 2000 : -2000);
                    placeFigure(page, KwFigureType::Line, {c - v * 1000, c + v * 2500});
                    break;
                }
                case 2: { // a circle the line from the first point touches beyond the target
                    const double r = uniform(800, 1200);
                    const KwVector c = a + v * (reach + 2500) + w * r;
                    placeFigure(page, KwFigureType::CircleCentreRadius, {c, c + v * r});
                    break;
                }
                default: { // a circle whose centre lies beyond the target
                    const KwVector c = a + v * (reach + 3000);
                    placeFigure(page, KwFigureType::CircleCentreRadius, {c, c + w * uniform(600, 1000)});
                    break;
                }
                }
            }
            page->setTool(0); // the snap candidates of the placed figures
            QPoint pointer = page->toWidget(t);
            if (random.bounded(2))
                pointer += QPoint(int(random.bounded(3)) - 1, int(random.bounded(3)) - 1);
            if ((pagePoint(page, pointer) - t).length() > 5)
                ++guidesNear;
            const QString name = tool;
            const KwFigure *made = placeTwoPoints(window.get(), name, page->toWidget(a), pointer);
            QVERIFY2(made, qPrintable(name));
            const KwVector landed = nearestPointOf(made, t);
            QVERIFY2(exactly(landed, t), qPrintable(QStringLiteral("%1 round %2: %3 for %4 (%5)")
                                                 .arg(name).arg(round).arg(text(landed), text(t),
                                                      window->statusBar()->currentMessage())));
            ++trials;
            QTest::keyClick(canvas, Qt::Key_Escape);
            page->selectAll();
            page->deleteSelection();
            QVERIFY(page->figures().isEmpty());
        }
    }
    QCOMPARE(trials, 3 * pointPlacingTools().size());
    QVERIFY(guidesNear > trials / 2);
}

KW_TEST_MAIN(TestDrawGridPoints)
#include "tst_drawgridpoints.moc"
