/*
 * Checks the 3D half of the graph plotter: sampling surfaces into grids, cutting cells at the z
 * range, shading, welding seams, and drawing meshes, space curves and vectors. Most tests build
 * their own Scene, which lays out a space on a small image and prepares one function in it. A
 * KwFunctionPlot3D then samples into the function's current segment and appends drawable elements
 * to its surfaceElements() list, where the tests count and measure them. Sampling has to come
 * before the shaded surface or mesh, unless a test fills the segment by hand. Expected positions
 * are mostly worked out with the same space's project(), so they don't depend on the view angles.
 */
#include "kwtest.h"

#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"
#include "graph/surfaces/kwfunctionplot3d.h"
#include "graph/surfaces/kwsurfacepatch.h"

#include "foundation/colour/kwcolour.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

// Needed so that QTest::addColumn and QFETCH can carry a KwVector3D through QVariant, as
// surfaceForms does. It must stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(KwVector3D)

namespace {

// A laid-out space of -5 .. 5 on every axis with one function prepared in it.
struct Scene
{
    // The order of steps matters. The axis limits and divisions are set before the layout that
    // reads them, the painter is opened on the image before it is handed to that layout, and the
    // constant set and text are in place before prepare(). Pass spaceForm as false for a curve in
    // a parameter, as spaceCurveWithItsPoint does.
    explicit Scene(const QString &text, int divisions = 20, bool spaceForm = true)
        : image(400, 400, QImage::Format_ARGB32)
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
        function.options().setConstantSet(&constants);
        function.options().setEntered(text);
        function.options().setPen(KwPen(QColor(0, 90, 200)));
        function.prepare(spaceForm);
        function.setSpace(&space);
    }

    // Counts elements of one kind, and optionally only those with a given number of corners; -1
    // accepts any number. The cast to a polygon is reached only once the kind has matched, so pass
    // corners only with kind 2, the surface polygon. Elsewhere in these tests kind 0 is cast to
    // Kw3DLine and kind 6 to Kw3DPolyLine.
    int count(int kind, int corners = -1) const
    {
        int n = 0;
        for (const Kw3DElement *e : function.surfaceElements())
            n += e->kind() == kind
                    && (corners < 0
                        || static_cast<const Kw3DSurfacePolygon *>(e)->cornerCount() == corners);
        return n;
    }

    // Declaration order is also lifetime order. The function is destroyed first, before the
    // constants and the space whose addresses it was given, and the painter goes before the image
    // it paints on, as Qt requires.
    KwOptionSpace3D options;
    QImage image;
    QPainter painter;
    KwSpace3D space;
    KwConstantSet constants;
    KwFunction5 function;
};

// Keeps only red, green and blue, so that two colours compare equal whatever their alpha. Patch
// fills are translucent (alpha 150), while the expected shades are built from opaque colours.
QRgb rgbOf(const QColor &c)
{
    return c.rgb() & 0xffffff;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. The class has no members, so nothing carries over from one test to
// the next.
class TestSurface3D : public QObject
{
    Q_OBJECT

private slots:
    // The kinds 12 to 18 count as space kinds, both ends included; the values just outside are
    // tested to pin the limits.
    void spaceKinds()
    {
        QVERIFY(!isSpaceKind(11));
        QVERIFY(isSpaceKind(12));
        QVERIFY(isSpaceKind(18));
        QVERIFY(!isSpaceKind(19));
    }

    void gridOfTwentyOneByTwentyOne()
    {
        Scene s(QStringLiteral("z=x*y"));
        QCOMPARE(s.function.functionKind(), 12);
        // Variables 0 and 1 are the x and y at which the surface is cut. They are set before
        // sampling, because sampleSurfaceGrid also fills sectionAtX() and sectionAtY() from them.
        s.constants.variable(0)->setValueText(QStringLiteral("1"));
        s.constants.variable(1)->setValueText(QStringLiteral("-2"));
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        const KwFunctionSegment &grid = *s.function.currentSegment();
        // Twenty divisions have 21 grid lines, so there are 21 * 21 = 441 points. They are stored
        // row by row, which makes index 21 the first point of the second row.
        QCOMPARE(grid.rowCount, 21);
        QCOMPARE(grid.pointsPerRow, 21);
        QCOMPARE(grid.points3D.size(), 441);
        const double low = s.space.xGraphMinimum();
        const double high = s.space.xAxis()->graphMaximum();
        const KwVector3D first = grid.points3D.first();
        const KwVector3D last = grid.points3D.last();
        QCOMPARE(first.x, low);
        QCOMPARE(first.z, low * s.space.yAxis()->graphMinimum());
        QVERIFY(std::fabs(last.x - high) < 1e-9);
        QVERIFY(std::fabs(last.z - high * s.space.yAxis()->graphMaximum()) < 1e-9);
        // Row r holds u = x of row r: the second row starts one step along x.
        QVERIFY(std::fabs(grid.points3D.at(21).x - (low + (high - low) / 20)) < 1e-9);
        // x = 1 gives z = y, inside everywhere; y = -2 gives z = -2x, out where |x| > 2.5.
        QCOMPARE(s.function.sectionAtX().size(), 21);
        for (const KwVector3D &p : s.function.sectionAtX())
            QVERIFY(p.x == 1 && std::fabs(p.z - p.y) < 1e-12);
        // On axes of exactly -5 to 5 the step is 0.5, and z = -2x stays inside for x from -2.5 to
        // 2.5, which is 11 of the 21 samples. The loose bounds only require that some samples were
        // dropped and several kept.
        QVERIFY(s.function.sectionAtY().size() > 5 && s.function.sectionAtY().size() < 21);
        for (const KwVector3D &p : s.function.sectionAtY())
            QVERIFY(p.y == -2 && std::fabs(p.z) <= s.space.zAxis()->scaleMaximum());
    }

    // With 0 divisions a step found by dividing the range by the count would not be finite. The
    // grid must still get at least two rows, and every x and y must be a proper number.
    void zeroDivisionsMakeOneStepCells()
    {
        Scene s(QStringLiteral("z=x*y"), 0);
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        const KwFunctionSegment &grid = *s.function.currentSegment();
        QVERIFY(grid.rowCount > 1 && grid.rowCount < 20);
        for (const KwVector3D &p : grid.points3D)
            QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
    }

    void cutAtTheZRange()
    {
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        plot.addShadedSurface(*s.function.currentSegment());
        // z = xy leaves -5 .. 5 towards the corners: cells cut once or down to one corner.
        QVERIFY(s.count(2, 5) > 0);
        QVERIFY(s.count(2, 3) > 0);
        QVERIFY(s.count(2, 4) > 0);
        // The sum shows that no other corner counts occur: a cell cut by the z range ends up with
        // 0, 3, 4 or 5 corners.
        QCOMPARE(s.count(2), s.count(2, 0) + s.count(2, 3) + s.count(2, 4) + s.count(2, 5));
        const QRect frame(0, 0, 400, 400);
        for (const Kw3DElement *e : s.function.surfaceElements()) {
            const auto *patch = static_cast<const Kw3DSurfacePolygon *>(e);
            QCOMPARE(patch->fillColor().alpha(), 150);
            // The edge is a dark shade of the pen colour given in Scene, so this colour must
            // change together with the pen there.
            QCOMPARE(patch->edgeColor(), shadeColor(QColor(0, 90, 200), 0.2));
            for (int i = 0; i < patch->cornerCount(); ++i)
                QVERIFY(frame.contains(patch->corners[i]));
        }
        // The patches come from the space, which lists them as its own, while the function's list
        // refers to the same number of elements. A patch that was created and then dropped from
        // the function's list would make the two sizes differ.
        QVERIFY(s.space.ownedElements().size() == s.function.surfaceElements().size());
    }

    // Each edge that joins an inside corner to an outside one adds a cut point. One corner above
    // leaves 3 corners and 2 cuts, so 5; one inside gives 1 + 2 = 3; two neighbours give 2 + 2 =
    // 4, even when the others leave on opposite sides. Two opposite corners inside give an empty
    // patch.
    void patchCorners_data()
    {
        QTest::addColumn<QList<double>>("heights"); // z of P1 .. P4 against the range -1 .. 1
        QTest::addColumn<int>("corners");
        QTest::newRow("all inside") << QList<double>{0, 0, 0, 0} << 4;
        QTest::newRow("one above") << QList<double>{0, 30, 0, 0} << 5;
        QTest::newRow("one inside") << QList<double>{0, 30, 30, 30} << 3;
        QTest::newRow("two neighbours inside") << QList<double>{0, 0, 30, -30} << 4;
        QTest::newRow("two opposite inside") << QList<double>{0, 30, 0, 30} << 0;
    }

    void patchCorners()
    {
        QFETCH(QList<double>, heights);
        QFETCH(int, corners);
        Scene s(QStringLiteral("z=x*y"));
        Kw3DSurfacePolygon patch;
        // The four points go round the unit cell in order, so P1 and P3 are opposite corners. The
        // heights in the rows above rely on this.
        const KwVector3D p1(1, 0, heights[0]), p2(1, 1, heights[1]), p3(0, 1, heights[2]),
                p4(0, 0, heights[3]);
        // The result is true for every row, including the one that ends with 0 corners, so with a
        // function given a true result does not mean there is something to draw. The range is
        // passed as 1, -1, top first, whereas clipSurfaceEdge takes the bottom first.
        QVERIFY(buildSurfacePatch(patch, s.space, p1, p2, p3, p4, Qt::red, 1, -1, &s.function));
        QCOMPARE(int(patch.cornerCount()), corners);
        QVERIFY(!patch.hasUndefinedCorner());
        // Cuts at the z range are ordinary corners. Seams are marked where a surface stops being
        // defined, which none of these heights do.
        for (bool seam : patch.seamFlags)
            QVERIFY(!seam);
        // Another caller takes whole cells only.
        QCOMPARE(buildSurfacePatch(patch, s.space, p1, p2, p3, p4, Qt::red, 1, -1, nullptr),
                 heights == QList<double>({0, 0, 0, 0}));
    }

    // The expected shade is (n + 5) / 10, held between 0.2 and 0.8. A unit cell has n = 0.632,
    // giving about 0.563, or 0.437 when turned away. The size of the cell counts too: at 100 units
    // a side the value runs past the band and stops at 0.8 or 0.2.
    void shadingStaysWithinItsBand_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("flipped");
        QTest::addColumn<double>("fraction");
        const double facing = 0.6324555320336759; // vNormal.z of the default view
        QTest::newRow("unit cell") << 1.0 << false << (facing + 5) / 10;
        QTest::newRow("unit cell turned away") << 1.0 << true << (5 - facing) / 10;
        QTest::newRow("huge cell") << 100.0 << false << 0.8;
        QTest::newRow("huge cell turned away") << 100.0 << true << 0.2;
    }

    void shadingStaysWithinItsBand()
    {
        QFETCH(double, size);
        QFETCH(bool, flipped);
        QFETCH(double, fraction);
        KwOptionSpace3D o;
        o.setDefaults(0, QStringLiteral("Space"));
        // The wide axes leave room for the largest case: the neighbouring cell below reaches x = 2
        // * 100 = 200, which is just the end of the axis.
        for (KwOptionAxis5 *axis : {&o.xOpt(), &o.yOpt(), &o.zOpt()}) {
            axis->setMin(QStringLiteral("-200"));
            axis->setMax(QStringLiteral("200"));
        }
        QImage image(100, 100, QImage::Format_ARGB32);
        QPainter painter(&image);
        KwSpace3D space;
        space.layoutWithOptions(QRect(0, 0, 100, 100), &o, &painter);
        const KwVector3D a(size, 0, 0), b(size, size, 0), c(0, size, 0), d(0, 0, 0);
        Kw3DSurfacePolygon patch;
        const QColor colour(200, 40, 40);
        // Swapping b and d walks the same cell the other way round. That reverses its normal, and
        // so its shade, without moving any corner.
        if (flipped)
            QVERIFY(buildSurfacePatch(patch, space, a, d, c, b, colour, 1, -1, nullptr));
        else
            QVERIFY(buildSurfacePatch(patch, space, a, b, c, d, colour, 1, -1, nullptr));
        QCOMPARE(rgbOf(patch.fillColor()), rgbOf(shadeColor(colour, fraction)));
        // A flat plane gives one shade wherever the cell lies.
        Kw3DSurfacePolygon other;
        QVERIFY(buildSurfacePatch(other, space, {2 * size, 0, 0}, {2 * size, size, 0},
                                  {size, size, 0}, {size, 0, 0}, colour, 1, -1, nullptr));
        if (!flipped)
            QCOMPARE(rgbOf(other.fillColor()), rgbOf(patch.fillColor()));
        // The depth is four times the mean projected z of the corners, in other words their plain
        // sum. It doesn't depend on the corner order, so one formula serves both the flipped and
        // the unflipped rows.
        QCOMPARE(patch.depth(), 4 * (space.project(a).z + space.project(b).z + space.project(c).z
                                   + space.project(d).z) / 4);
    }

    void undefinedEdgeIsCutAtTheLastDefinedStep()
    {
        Scene s(QStringLiteral("z=sqrt(1-x)"));
        QCOMPARE(s.function.functionKind(), 12);
        QVERIFY(isUndefinedValue(s.function.evaluate(2, 0).y));
        // The edge runs from x = 0, where z = 1, to x = 2, where the root has no value. The last
        // defined place is x = 1 with z = 0, and the function is needed to find it, because the
        // far end has no height to interpolate with.
        const KwVector3D p = clipSurfaceEdge({0, 0, 1}, {2, 0, emptyValue}, -5, 5, &s.function);
        QVERIFY(std::fabs(p.x - 1) < 1e-9);
        QVERIFY(std::fabs(p.z) < 1e-9);
        // Nothing defined on the way: the edge stays at its inside end, clamped.
        const KwVector3D stay = clipSurfaceEdge({0, 0, 7}, {0, 0, emptyValue}, -5, 5, nullptr);
        QCOMPARE(stay.z, 5.0);
        // A plain crossing of the top.
        const KwVector3D top = clipSurfaceEdge({0, 0, 0}, {4, 0, 8}, -5, 2, nullptr);
        QVERIFY(std::fabs(top.x - 1) < 1e-12 && top.z == 2);

        // A surface over such a cut keeps its patches finite and marks their seams.
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        plot.addShadedSurface(*s.function.currentSegment());
        int seamed = 0;
        for (const Kw3DElement *e : s.function.surfaceElements()) {
            const auto *patch = static_cast<const Kw3DSurfacePolygon *>(e);
            QVERIFY(std::isfinite(patch->depth()));
            // The || makes each patch count once, however many of these corners lie on a seam.
            seamed += patch->seamFlags[1] || patch->seamFlags[2] || patch->seamFlags[3];
        }
        QVERIFY(seamed > 0);
    }

    // Patches with the same anchor that both have an undefined corner share a seam, and their
    // flagged corners move to the midpoint: (10, 0) and (20, 4) meet at (15, 2). The pair is
    // settled by clearing the mark on the second patch only.
    void seamsWeldOncePerPair()
    {
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionPlot3D plot(s.function);
        // Makes a three-cornered patch by hand with corner 1 on a seam. The space creates the
        // element, and appending it to the function's list is what lets weldSurfaceSeams find it.
        auto makePatch = [&](QPoint corner) {
            auto *p = static_cast<Kw3DSurfacePolygon *>(s.space.createElement(2));
            p->addCorner({0, 0});
            p->addCorner(corner);
            p->addCorner({10, 10});
            p->seamFlags[1] = true;
            p->seamFlags[4] = true; // beyond the three corners held: left alone
            p->setHasUndefinedCorner(true);
            p->setAnchor(KwVector3D(1, 2, 0));
            s.function.surfaceElements().append(p);
            return p;
        };
        Kw3DSurfacePolygon *a = makePatch({10, 0});
        Kw3DSurfacePolygon *b = makePatch({20, 4});
        Kw3DSurfacePolygon *c = makePatch({30, 8});
        // Anchors are matched exactly, without a tolerance: a shift of 1e-9 is enough to make this
        // a different cell, and c keeps its corner.
        c->setAnchor(KwVector3D(c->anchor().x + 1e-9, c->anchor().y, c->anchor().z)); // another cell
        plot.weldSurfaceSeams();
        QCOMPARE(a->corners[1], QPoint(15, 2));
        QCOMPARE(b->corners[1], QPoint(15, 2));
        QCOMPARE(c->corners[1], QPoint(30, 8));
        QVERIFY(!b->hasUndefinedCorner() && a->hasUndefinedCorner());
        QCOMPARE(int(a->cornerCount()), 3);
    }

    void wireMesh()
    {
        Scene s(QStringLiteral("z=x*y"), 10);
        // Variable 1 is the current y. With this display mode the mesh also gets a line along
        // sectionAtY(), appended last and drawn with a 4 point pen.
        s.constants.variable(1)->setDisplayMode(KwVariable::AddDot);
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        plot.addSurfaceMesh(*s.function.currentSegment());
        // Eleven columns and eleven rows, the outer ones cut where z leaves -5 .. 5, and
        // the section through the current y.
        QVERIFY(s.count(6) > 22);
        QCOMPARE(s.count(6), s.function.surfaceElements().size());
        for (const Kw3DElement *e : s.function.surfaceElements())
            QCOMPARE(e->depth(), 0.0);
        const auto *section = static_cast<const Kw3DPolyLine *>(s.function.surfaceElements().last());
        QCOMPARE(section->format().pen().points(), 4.0);
        QCOMPARE(section->pointCount(), s.function.sectionAtY().size());
    }

    // A grid point holds the two free variables and then the value: u = 1, v = 0.5, w = 2. For x =
    // f(y, z) the value goes to x, v to y and u to z; for y = f(x, z) u stays in x, the value goes
    // to y and v to z. In the spherical form w is the radius, u the angle round the z axis and v
    // the angle from it.
    void surfaceForms_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<KwVector3D>("mapped"); // of the grid point (1, 0.5, 2)
        QTest::newRow("x = f(y, z)") << 13 << KwVector3D(2, 0.5, 1);
        QTest::newRow("y = f(x, z)") << 14 << KwVector3D(1, 2, 0.5);
        QTest::newRow("spherical") << 15
                                   << KwVector3D(2 * std::sin(0.5) * std::cos(1.0),
                                                 2 * std::sin(0.5) * std::sin(1.0), 2 * std::cos(0.5));
        QTest::newRow("z = f(x, y)") << 12 << KwVector3D(1, 0.5, 2);
    }

    void surfaceForms()
    {
        QFETCH(int, kind);
        QFETCH(KwVector3D, mapped);
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionSegment &grid = s.function.newSegment();
        grid.points3D = {KwVector3D(1, 0.5, 2)};
        KwFunctionPlot3D(s.function).mapSurfaceCoordinates(kind);
        const KwVector3D p = grid.points3D.first();
        QVERIFY(std::fabs(p.x - mapped.x) < 1e-12 && std::fabs(p.y - mapped.y) < 1e-12
                && std::fabs(p.z - mapped.z) < 1e-12);

        // The grids of the other forms: over their two free variables, or two angles.
        KwFunctionPlot3D plot(s.function);
        // The scene's function stays z = x*y for every kind, so only the shape of the grid is
        // checked here. For kind 15 the last x is 2 pi, which shows that the sampled grid still
        // holds angles and has not been mapped to space.
        plot.sampleSurfaceGrid(kind);
        const KwFunctionSegment &sampled = *s.function.currentSegment();
        QCOMPARE(sampled.rowCount, 21);
        QCOMPARE(sampled.pointsPerRow, 21);
        if (kind == 15)
            QVERIFY(std::fabs(sampled.points3D.last().x - 2 * M_PI) < 1e-9);
    }

    void everyKindOverItsTwoFreeVariables_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<int>("kind");
        // The value a p^2 + d p + b q + c of the two free variables p, q (in the order
        // the text names them) as a, b, c, d, and the axes they run over (0 x, 1 y, 2 z)
        // and it stands on.
        QTest::addColumn<QVector<double>>("coefficients");
        QTest::addColumn<QVector<int>>("axes");
        QTest::newRow("x = y + z") << "x=y+z" << 13 << QVector<double>{0, 1, 0, 1} << QVector<int>{1, 2, 0};
        QTest::newRow("y = x + z") << "y=x+z" << 14 << QVector<double>{0, 1, 0, 1} << QVector<int>{0, 2, 1};
        // The fixed seed gives the same rows on every run. Changing the order or number of draws
        // changes all the rows after it.
        QRandomGenerator random(1506);
        const double values[] = {-1, -0.5, 0.25, 0.5, 1, 2};
        const struct
        {
            int kind;
            const char *value, *p, *q;
            QVector<int> axes;
        } forms[] = {{12, "z", "x", "y", {0, 1, 2}}, {13, "x", "y", "z", {1, 2, 0}}, {14, "y", "x", "z", {0, 2, 1}}};
        for (const auto &form : forms) {
            for (int n = 0; n < 4; ++n) {
                const double a = values[random.bounded(6)] / 4, b = values[random.bounded(6)], c = values[random.bounded(6)];
                // Negative numbers bring their own minus, so a plus is inserted only for the
                // others. With a = 0.5, b = -1 and c = 2 the first form reads z=0.5x^2-1y+2.
                const QString text = QStringLiteral("%1=%2%3^2%4%5%6%7").arg(QLatin1String(form.value))
                                         .arg(a).arg(QLatin1String(form.p)).arg(b < 0 ? "" : "+").arg(b)
                                         .arg(QLatin1String(form.q)).arg(c < 0 ? QString::number(c) : QStringLiteral("+%1").arg(c));
                QTest::newRow(qPrintable(text)) << text << form.kind << QVector<double>{a, b, c, 0} << form.axes;
            }
        }
    }

    // Each kind of surface is sampled over its two free variables (x = y + z over y and
    // z, not along one line of them), every point of its grid on the surface, and drawn
    // as a mesh of lines along each of the two.
    void everyKindOverItsTwoFreeVariables()
    {
        QFETCH(QString, entered);
        QFETCH(int, kind);
        QFETCH(QVector<double>, coefficients);
        QFETCH(QVector<int>, axes);
        Scene s(entered);
        QCOMPARE(s.function.functionKind(), kind);
        s.function.plot(true);
        QVERIFY(s.function.currentSegment());
        const KwFunctionSegment &grid = *s.function.currentSegment();
        QCOMPARE(grid.rowCount, 21);
        QCOMPARE(grid.pointsPerRow, 21);
        const auto at = [](const KwVector3D &v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); };
        QSet<double> ps, qs;
        for (const KwVector3D &v : grid.points3D) {
            const double p = at(v, axes[0]), q = at(v, axes[1]);
            const double value = coefficients[0] * p * p + coefficients[3] * p + coefficients[1] * q + coefficients[2];
            QVERIFY2(std::fabs(at(v, axes[2]) - value) < 1e-9,
                     qPrintable(QStringLiteral("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z)));
            // Grid values that should be equal may differ in their last bits, so they are rounded
            // to a multiple of 1e-9 before being collected. The sets then count distinct grid
            // lines; a variable held fixed would leave a single entry instead of 21.
            ps.insert(std::round(p * 1e9));
            qs.insert(std::round(q * 1e9));
        }
        QCOMPARE(ps.size(), 21);
        QCOMPARE(qs.size(), 21);
        const KwAxis5 *const spaceAxes[3] = {s.space.xAxis(), s.space.yAxis(), s.space.zAxis()};
        for (int k = 0; k < 2; ++k) {
            const QSet<double> &free = k == 0 ? ps : qs;
            // The limits are scaled and rounded like the entries of the set, so the comparison can
            // be exact. It proves that the samples reach both ends of the axis.
            QCOMPARE(*std::min_element(free.begin(), free.end()), std::round(spaceAxes[axes[k]]->graphMinimum() * 1e9));
            QCOMPARE(*std::max_element(free.begin(), free.end()), std::round(spaceAxes[axes[k]]->graphMaximum() * 1e9));
        }
        // Drawn as a surface: shaded cells (z = f(x, y)) or the lines of a mesh (the
        // others), not the one or two lines of a curve.
        const int drawn = kind == 12 ? s.count(2) : s.count(6);
        QVERIFY2(drawn >= 20, qPrintable(QString::number(drawn)));
    }

    void singleRowMeshIsCutWhereXLeavesTheRange()
    {
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionSegment &grid = s.function.newSegment();
        grid.points3D = {KwVector3D(-10, -1, 0), KwVector3D(-2, 1, 0), KwVector3D(0, 1, 0),
                         KwVector3D(2, 1, 0), KwVector3D(10, 1, 0)};
        grid.rowCount = 1;
        grid.pointsPerRow = 5;
        KwFunctionPlot3D(s.function).addSurfaceMesh(grid);
        QCOMPARE(s.count(6), 1);
        const auto *line = static_cast<const Kw3DPolyLine *>(s.function.surfaceElements().first());
        // The crossing in front, the three inside points; none after the last sample.
        QCOMPARE(line->pointCount(), 4);
        const double low = s.space.zAxis()->graphMinimum();
        // The share of the way from the inside point (-2, 1) to the outside point (-10, -1) at
        // which x reaches the limit. With low = -5 it is -3 / -8 = 0.375, so the crossing has y =
        // 1 - 2 * 0.375 = 0.25. The z minimum can stand for the x limit because Scene gives all
        // axes the same range.
        const double lambda = (low + 2) / (-10 + 2);
        const KwVector3D crossing = s.space.project({low, 1 - 2 * lambda, 0});
        QVERIFY(std::fabs(line->points[0].x() - crossing.x) < 1e-9);
        QVERIFY(std::fabs(line->points[0].y() - crossing.y) < 1e-9);
    }

    void columnEndsAndCuts()
    {
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionSegment &grid = s.function.newSegment();
        // Two rows of two: the second column leaves the space at its last sample.
        grid.points3D = {KwVector3D(0, 0, 0), KwVector3D(0, 1, 0), KwVector3D(1, 0, 0),
                         KwVector3D(1, 1, 40)};
        // With two points per row, the columns take points 0, 2 and 1, 3, and the rows take 0, 1
        // and 2, 3. The mesh adds the columns first, which fixes the order of the counts below.
        grid.rowCount = 2;
        grid.pointsPerRow = 2;
        KwFunctionPlot3D(s.function).addSurfaceMesh(grid);
        QList<int> counts;
        for (const Kw3DElement *e : s.function.surfaceElements())
            counts.append(static_cast<const Kw3DPolyLine *>(e)->pointCount());
        // Column 0 whole; column 1 cut at its last sample without a crossing (one point,
        // emitted all the same); row 0 whole; row 1 cut the same way.
        QCOMPARE(counts, QList<int>({2, 1, 2, 1}));
    }

    void spaceCurveWithItsPoint()
    {
        Scene s(QStringLiteral("x=t;y=t^2;z=t^3"), 20, false);
        QCOMPARE(s.function.functionKind(), 18);
        s.function.setDomainLow(0);
        s.function.setDomainHigh(1);
        // Variable 4 is the current t. At 0.5 the traced point has z = 0.5^3 = 0.125. The curve
        // itself still runs to the end of the domain: its hundredth point is the one for t = 1.
        s.constants.variable(4)->setValueText(QStringLiteral("0.5"));
        s.constants.variable(4)->setDisplayMode(KwVariable::UpToDot);
        s.function.selectProgram(0, false);
        KwFunctionPlot3D plot(s.function);
        QCOMPARE(plot.plotSpaceCurve(), 3);
        QCOMPARE(s.function.surfaceElements().size(), 2);
        const auto *curve = static_cast<const Kw3DPolyLine *>(s.function.surfaceElements().at(0));
        QCOMPARE(curve->kind(), 6);
        QCOMPARE(curve->pointCount(), 100);
        const KwVector3D end = s.space.project({1, 1, 1});
        QVERIFY(std::fabs(curve->points[99].x() - end.x) < 1e-9);
        QCOMPARE(s.function.surfaceElements().at(1)->kind(), 7);
        QVERIFY(std::fabs(s.function.traceValue3D().z - 0.125) < 1e-12);
        QCOMPARE(s.function.traceParameter(), 0.5);
        QCOMPARE(s.function.currentProgramIndex(), 0);
    }

    void extrudedCurvePieces()
    {
        Scene s(QStringLiteral("z=x*y"));
        KwFunctionSegment &segment = s.function.newSegment();
        for (int i = 0; i < 10; ++i) {
            KwFunctionSample sample;
            sample.x = i - 4.5;
            sample.y = 0.5 * (i - 4.5);
            sample.defined = true;
            // The break sits on sample 5, at x = 0.5. Samples 0 to 4 make the first piece and 6 to
            // 9 the second, which therefore starts at x = 1.5, y = 0.75.
            sample.breakBefore = i == 5;
            segment.samples.push_back(sample);
        }
        KwFunctionPlot3D plot(s.function);
        plot.addCurveAtDepth(-1);
        plot.addCurveAtDepth(2);
        QCOMPARE(s.count(6), 4); // two pieces at each depth
        // The sample that carries the break starts no line: the second piece begins after it.
        const auto *before = static_cast<const Kw3DPolyLine *>(s.function.surfaceElements().at(0));
        const auto *after = static_cast<const Kw3DPolyLine *>(s.function.surfaceElements().at(1));
        QCOMPARE(before->pointCount(), 5);
        QCOMPARE(after->pointCount(), 4);
        const KwVector3D p = s.space.project({1.5, 0.75, -1});
        QVERIFY(std::fabs(after->points[0].x() - p.x) < 1e-9);

        s.function.surfaceElements().clear();
        // The end depth is included as a starting point: cells start at -2, -1, 0, 1 and 2, which
        // makes five. From 3 to 5 they start at 3, 4 and 5, and the last is dropped, so the count
        // grows from 5 to 7.
        plot.addExtrusionStrip(segment.samples[0], segment.samples[1], -2, 2, 1, Qt::green);
        QCOMPARE(s.count(2, 4), 5); // -2 .. -1 up to 2 .. 3
        plot.addExtrusionStrip(segment.samples[0], segment.samples[1], -2, 2, 0, Qt::green);
        QCOMPARE(s.count(2), 5); // a zero step makes nothing
        plot.addExtrusionStrip(segment.samples[0], segment.samples[1], 3, 5, 1, Qt::green);
        QCOMPARE(s.count(2), 7); // 5 .. 6 leaves the space
        plot.addDepthLine(segment.samples[0], -2, 2);
        QCOMPARE(s.count(0), 1);
    }

    void constructionLines()
    {
        Scene s(QStringLiteral("(1,2,3)"));
        QCOMPARE(s.function.functionKind(), 16);
        KwFunctionPlot3D plot(s.function);
        // A single point gives one element of kind 7 and three construction lines. The last of
        // them ends at the point itself.
        plot.plotSpaceVectors(false);
        QCOMPARE(s.count(7), 1);
        QCOMPARE(s.count(0), 3);
        const auto *up = static_cast<const Kw3DLine *>(s.function.surfaceElements().last());
        QCOMPARE(up->format().pen().pen().style(), Qt::DotLine);
        QCOMPARE(up->format().pen().points(), 0.5);
        QCOMPARE(up->end(), QPointF(s.space.project({1, 2, 3}).x, s.space.project({1, 2, 3}).y));

        s.function.surfaceElements().clear();
        s.function.options().setShow3DPointLines(false);
        plot.addPointConstructionLines({1, 1, 1});
        QVERIFY(s.function.surfaceElements().isEmpty());
    }

    void vectorsChainTipToTail()
    {
        Scene s(QStringLiteral("<1,0,0>+<0,2,0>-<0,0,1>"));
        QCOMPARE(s.function.functionKind(), 16);
        // The construction lines are also of kind 0, so they are switched off to leave only the
        // lines of the vectors themselves.
        s.function.options().setShow3DPointLines(false);
        KwFunctionPlot3D plot(s.function);
        plot.plotSpaceVectors(false);
        QList<const Kw3DLine *> lines;
        for (const Kw3DElement *e : s.function.surfaceElements())
            if (e->kind() == 0)
                lines.append(static_cast<const Kw3DLine *>(e));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(s.count(5), 3);
        auto at = [&](const KwVector3D &p) {
            const KwVector3D q = s.space.project(p);
            return QPointF(q.x, q.y);
        };
        QCOMPARE(lines[0]->start(), at({0, 0, 0}));
        QCOMPARE(lines[0]->end(), at({1, 0, 0}));
        QCOMPARE(lines[1]->start(), at({1, 0, 0}));
        QCOMPARE(lines[1]->end(), at({1, 2, 0}));
        // The minus sign turns the third vector round, so from (1, 2, 0) the chain goes down to z
        // = -1.
        QCOMPARE(lines[2]->end(), at({1, 2, -1}));
    }

    void pictureOfASurfaceAndASpaceCurve()
    {
        Scene s(QStringLiteral("z=x*y/3"));
        s.options.grid().setShowGrid(true);
        s.options.grid().setShowGridxy(true);
        s.options.grid().setXGridMajorPen(KwPen(QColor(200, 200, 200)));
        s.options.grid().setXGridMinorPen(KwPen(QColor(235, 235, 235)));
        KwFunctionPlot3D plot(s.function);
        plot.sampleSurfaceGrid(12);
        plot.addShadedSurface(*s.function.currentSegment());
        const int patches = s.function.surfaceElements().size();

        // The curve is a second function sharing the scene's constants and space. It is declared
        // after the scene and so destroyed before it, while both are still there.
        KwFunction5 curve;
        curve.options().setConstantSet(&s.constants);
        curve.options().setEntered(QStringLiteral("x=4cos(t);y=4sin(t);z=t/2-3"));
        curve.options().setPen(KwPen(QColor(220, 0, 0)));
        curve.options().pen().setPoints(2.0);
        curve.prepare(false);
        curve.setSpace(&s.space);
        curve.setDomainLow(0);
        curve.setDomainHigh(12);
        curve.selectProgram(0, false);
        KwFunctionPlot3D(curve).plotSpaceCurve();

        s.space.buildAxisElements();
        s.space.buildGridPlanes();
        s.space.addElements(s.space.ownedElements(), -1);
        s.space.addElements({}, 0);
        // Elements are sorted after everything has been added and before drawing, so that the
        // surface, the curve, the axes and the grid are painted in one common order.
        s.space.sortElements();
        s.space.drawElements(&s.painter);
        // The painter must be finished before the image is saved and its pixels are read.
        s.painter.end();
        KwTest::saveImage(s.image, QStringLiteral("surface3d"));

        // The grid has 20 * 20 = 400 cells, and z = xy / 3 leaves the range only near the corners,
        // where |xy| exceeds 15, so most cells must yield a patch.
        QVERIFY(patches > 300);
        int blue = 0, red = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const QColor c = s.image.pixelColor(x, y);
                // Blue is judged against the other channels and not by a fixed level, because the
                // patches are translucent and shaded, so their colour varies with what lies behind
                // them.
                blue += c.blue() > c.red() + 40 && c.blue() > c.green() + 20;
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(blue > 10000 && red > 150, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(red)));
        // The surface covers the centre, where the origin lies.
        const QColor centre = s.image.pixelColor(200, 200);
        QVERIFY(centre.blue() > centre.red());
    }
};

KW_TEST_MAIN(TestSurface3D)
#include "tst_surface3d.moc"
