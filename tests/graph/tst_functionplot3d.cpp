/*
 * Plots functions into a laid-out 3-D space and checks the drawing elements that result. Each case
 * builds a Graph3D, hands a function to its prepare(), plots, and then looks at the function's
 * elements by kind: 0 for lines, 2 for patches, 6 for polylines. The space lists the same
 * elements, so clearing it must also empty the function's list. The function is declared after the
 * Graph3D and so is destroyed first, while the plane, space and constants it was given still
 * exist.
 */
#include "kwtest.h"

#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// A space of -5 .. 5 on every axis and a plane of the same range, as a 3-D graph
// gives its functions both.
struct Graph3D
{
    // With the default 20 divisions the x and y axes of -5 .. 5 are cut into steps of 0.5, which
    // gives 21 samples per direction; the counts expected in the cases follow from that. The value
    // passes through quint8, so it must not exceed 255.
    explicit Graph3D(int divisions = 20) : image(400, 400, QImage::Format_ARGB32)
    {
        options.setDefaults(0, QStringLiteral("Space"));
        for (KwOptionAxis5 *axis : {&options.xOpt(), &options.yOpt(), &options.zOpt()}) {
            axis->setMin(QStringLiteral("-5"));
            axis->setMax(QStringLiteral("5"));
        }
        options.setDivisions(quint8(divisions));
        image.fill(Qt::white);
        painter.begin(&image);
        space.layoutWithOptions(QRect(0, 0, 400, 400), &options, &painter);

        planeOptions.setDefaults(0, QStringLiteral("Graph"));
        planeOptions.setAngleSystem(1);
        for (KwOptionAxis5 *axis : {&planeOptions.xOpt(), &planeOptions.yOpt()}) {
            // The flags are passed on in a chain that starts with false, so all four end up false
            // and the limits and tick steps typed below are the ones used.
            axis->setAutoMinor(false);
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-5"));
            axis->setMax(QStringLiteral("5"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        QImage device(400, 400, QImage::Format_ARGB32);
        QPainter planePainter(&device);
        plane.layoutWithOptions(QRect(0, 0, 400, 400), &planeOptions, &planePainter);
    }

    // The order counts: setPlane() empties the function's programs, so it comes before prepare(),
    // which fills them from the text. The constant set is in place by then too.
    void prepare(KwFunction5 &f, const QString &text, bool spaceForm, const QColor &colour)
    {
        f.setPlane(&plane);
        f.options().setConstantSet(&constants);
        f.options().setEntered(text);
        f.options().setPen(KwPen(colour));
        f.prepare(spaceForm);
        f.setSpace(&space);
    }

    static int count(const KwFunction5 &f, int kind)
    {
        int n = 0;
        for (const Kw3DElement *e : f.surfaceElements())
            n += e->kind() == kind;
        return n;
    }

    KwOptionSpace3D options;
    QImage image;
    // Declared after the image, so the painter is destroyed before the image it paints on, as
    // QPainter requires.
    QPainter painter;
    KwSpace3D space;
    KwOptionPlane5 planeOptions;
    KwPlane5 plane;
    KwConstantSet constants;
};

QPointF screen(const KwSpace3D &space, const KwVector3D &p)
{
    const KwVector3D s = space.project(p);
    return QPointF(s.x, s.y);
}

} // namespace

class TestFunctionPlot3D : public QObject
{
    Q_OBJECT

private slots:
    void surfaceShadedOrMesh()
    {
        Graph3D g;
        KwFunction5 f;
        g.prepare(f, QStringLiteral("z=x*y"), true, QColor(0, 90, 200));
        QCOMPARE(f.functionKind(), 12);
        f.plot(true);
        QCOMPARE(f.segments().size(), 1);
        QCOMPARE(f.segments().at(0).rowCount, 21);
        QCOMPARE(f.segments().at(0).pointsPerRow, 21);
        // z = xy leaves the z range towards the corners, so about half the cells remain.
        const int patches = Graph3D::count(f, 2);
        // |xy| <= 5 holds on 13.05 of the 25 units of each quadrant, 52 percent, so about 209 of
        // the 20 x 20 = 400 cells are expected. The lower limit of 150 leaves room for how cells
        // at the cut edge are treated.
        QVERIFY2(patches > 150 && patches <= 400, qPrintable(QString::number(patches)));
        QCOMPARE(f.surfaceElements().size(), g.space.ownedElements().size());

        // Plotting again replaces the elements rather than adding to them.
        g.space.clearElements();
        QVERIFY(f.surfaceElements().isEmpty());
        g.options.setUseShading(false);
        f.plot(true);
        QCOMPARE(Graph3D::count(f, 2), 0);
        QVERIFY(Graph3D::count(f, 6) >= 42); // 21 columns and 21 rows, some cut in pieces
    }

    void clearingTheSpaceDropsTheReferences()
    {
        Graph3D g;
        KwFunction5 f;
        g.prepare(f, QStringLiteral("z=x+y"), true, Qt::blue);
        f.plot(true);
        QVERIFY(!f.surfaceElements().isEmpty());
        KwFunction5 copy(f);
        QVERIFY(copy.surfaceElements().isEmpty());
        g.space.clearElements();
        QVERIFY(f.surfaceElements().isEmpty());
    }

    void spaceCurveThroughPlot()
    {
        Graph3D g;
        KwFunction5 f;
        g.prepare(f, QStringLiteral("x=t;y=t^2;z=t^3"), false, Qt::red);
        QCOMPARE(f.functionKind(), 18);
        // The interval is set after prepare(), which gives the function an interval of its own.
        f.setDomainLow(0);
        f.setDomainHigh(1);
        f.plot(true);
        QCOMPARE(f.surfaceElements().size(), 1);
        const auto *curve = static_cast<const Kw3DPolyLine *>(f.surfaceElements().at(0));
        QCOMPARE(curve->pointCount(), 100);
        // With 100 points from t = 0 to t = 1, index 99 is t = 1, where x, y and z are all 1.
        const QPointF end = screen(g.space, {1, 1, 1});
        QVERIFY(std::fabs(curve->points[99].x() - end.x()) < 1e-9);
        QCOMPARE(f.currentProgramIndex(), 0);
    }

    void spaceVectorsThroughPlot()
    {
        Graph3D g;
        KwFunction5 f;
        g.prepare(f, QStringLiteral("<1,0,0>+<0,2,0>"), true, Qt::black);
        QCOMPARE(f.functionKind(), 16);
        f.options().setShow3DPointLines(false);
        f.plot(true);
        QCOMPARE(Graph3D::count(f, 0), 2);
        QCOMPARE(Graph3D::count(f, 5), 2);
    }

    void extrudedCurve_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("surface");
        QTest::addColumn<bool>("shading");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("polylines");
        QTest::addColumn<int>("patches");
        // At z = 0 only: one piece.
        QTest::newRow("curve") << "y=sin(x)" << false << false << 0 << 1 << 0;
        // 20 cells along x: 20 strips of 21 patches (the last cut flat at the top), or
        // 21 depths and a depth line at every sample but the last.
        QTest::newRow("strips") << "y=sin(x)" << true << true << 0 << 0 << 420;
        QTest::newRow("wire") << "y=sin(x)" << true << false << 20 << 21 << 0;
        QTest::newRow("inverse") << "x=sin(y)" << true << false << 20 << 21 << 0;
    }

    void extrudedCurve()
    {
        QFETCH(QString, text);
        QFETCH(bool, surface);
        QFETCH(bool, shading);
        Graph3D g;
        g.options.setUseShading(shading);
        KwFunction5 f;
        g.prepare(f, text, false, QColor(0, 150, 0));
        f.options().setShowAsSurface(surface);
        f.plot(true);
        QCOMPARE(f.segments().size(), 1);
        if (surface)
            QCOMPARE(int(f.segments().at(0).samples.size()), 21);
        QTEST(Graph3D::count(f, 0), "lines");
        QTEST(Graph3D::count(f, 6), "polylines");
        QTEST(Graph3D::count(f, 2), "patches");
        // The three kinds together make up the whole list, so an element of another kind fails
        // here.
        QCOMPARE(Graph3D::count(f, 0) + Graph3D::count(f, 6) + Graph3D::count(f, 2),
                 f.surfaceElements().size());
        if (Graph3D::count(f, 0) > 0) {
            // x = f(y) stands at (value, argument): the first depth line at y = -5.
            const auto *line = static_cast<const Kw3DLine *>(f.surfaceElements().last());
            const bool inverse = text.startsWith(QLatin1Char('x'));
            // The final sample, 20, has no depth line, so the last line in the list belongs to
            // sample 19, at -5 + 19 * 0.5 = 4.5; v is then about -0.98.
            const double a = f.segments().at(0).samples.at(19).x;
            const double v = std::sin(a);
            const KwVector3D bottom = inverse ? KwVector3D(v, a, -5) : KwVector3D(a, v, -5);
            QVERIFY(std::fabs(line->start().x() - screen(g.space, bottom).x()) < 1e-6);
            QVERIFY(std::fabs(line->start().y() - screen(g.space, bottom).y()) < 1e-6);
        }
    }

    void extrudedCurveWithABreak()
    {
        Graph3D g;
        g.options.setUseShading(false);
        KwFunction5 f;
        g.prepare(f, QStringLiteral("y=1/(x-0.25)"), false, Qt::darkGreen);
        f.options().setShowAsSurface(false);
        f.plot(true);
        // The pole at x = 0.25 parts the curve: for x between 0.05 and 0.45 |y| exceeds 5, so a
        // left and a right piece remain. A single polyline would mean that the branches had been
        // joined across the pole.
        QCOMPARE(Graph3D::count(f, 6), 2);
    }

    void pictureOfAnExtrudedSine()
    {
        Graph3D g(30);
        KwFunction5 surface;
        g.prepare(surface, QStringLiteral("y=2sin(x)"), false, QColor(0, 120, 220));
        surface.plot(true);
        KwFunction5 curve;
        // A spiral that stays inside the space: its radius 4 is below 5 and z runs from 0/2 - 3 =
        // -3 to 12/2 - 3 = 3, so nothing is cut and one polyline is expected.
        g.prepare(curve, QStringLiteral("x=4cos(t);y=4sin(t);z=t/2-3"), false, QColor(220, 0, 0));
        curve.options().pen().setPoints(2.0);
        curve.setDomainLow(0);
        curve.setDomainHigh(12);
        curve.plot(true);
        QVERIFY(Graph3D::count(surface, 2) > 500);
        QCOMPARE(Graph3D::count(curve, 6), 1);

        g.space.buildAxisElements();
        g.space.addElements(g.space.ownedElements(), -1);
        g.space.addElements({}, 0);
        // Sorting comes after both calls that add elements and before drawing, so that it covers
        // all that was gathered.
        g.space.sortElements();
        g.space.drawElements(&g.painter);
        // Ends painting before the image is saved and read; the painter would otherwise stay
        // active on it until g is destroyed.
        g.painter.end();
        KwTest::saveImage(g.image, QStringLiteral("functionplot3d"));

        int blue = 0, red = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const QColor c = g.image.pixelColor(x, y);
                // The surface colour (0, 120, 220) has 220 more blue than red and 100 more blue
                // than green, which leaves a margin for shading. White has equal parts and is
                // counted neither as blue nor as red.
                blue += c.blue() > c.red() + 40 && c.blue() > c.green() + 20;
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(blue > 8000 && red > 150, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(red)));
    }
};

KW_TEST_MAIN(TestFunctionPlot3D)
#include "tst_functionplot3d.moc"
