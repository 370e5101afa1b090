#include "kwtest.h"

#include "kwtestgraph.h"
#include "tst_graphwidget_fixture.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/model/kwgraph.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/space/kwspace3d.h"

#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The tables' boxes as the view's last layout left them.
QStringList tableBoxes(const KwGraphWidget &graph)
{
    QStringList lines;
    const std::vector<KwTableLayout> &boxes = graph.scene().view().tableLayouts();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const KwTableLayout &t = boxes[i];
        QStringList offsets;
        for (int o : t.offsets())
            offsets << QString::number(o);
        const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
        lines << QStringLiteral("table%1 rect %2 %3 %4 %5 anchor %6 %7 scale %8 extents %9 %10 %11 %12")
                     .arg(i).arg(t.rect().x()).arg(t.rect().y()).arg(t.rect().width()).arg(t.rect().height())
                     .arg(t.drawnAnchor().x()).arg(t.drawnAnchor().y()).arg(t.scale(), 0, 'g', 17)
                     .arg(t.extent1()).arg(t.extent2()).arg(t.extent3()).arg(t.headerExtent())
              + QStringLiteral(" headings %1 %2 %3 offsets ")
                    .arg(size(t.headingSize1()), size(t.headingSize2()), size(t.headingSize3()))
              + offsets.join(QLatin1Char(' '));
    }
    return lines;
}

// What the model holds beyond its stored block: where each record's cursor stands (its
// current program and segment), every field of every sample, point of
// interest and crossing of each record (family members included), the plane's axes as
// set up for drawing, the space's elements (their addresses: a frame that builds its
// axes again makes new ones) and the texts of each table of values; with the tables'
// boxes, which the view keeps.
QStringList sampleFields(const KwGraphWidget &graph)
{
    QStringList lines;
    auto sample = [](const KwFunctionSample &s) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(s.x, 0, 'g', 17).arg(s.y, 0, 'g', 17)
            .arg(s.dy, 0, 'g', 17).arg(s.d2y, 0, 'g', 17).arg(s.defined).arg(s.breakBefore).arg(s.refined);
    };
    auto point = [](const KwPointOfInterest &p) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(p.type).arg(p.fn).arg(p.fn2).arg(p.segmentIndex)
            .arg(p.id).arg(p.position.x, 0, 'g', 17).arg(p.position.y, 0, 'g', 17);
    };
    auto segmentsOf = [&](const QString &at, const QVector<KwFunctionSegment> &segments) {
        for (int s = 0; s < segments.size(); ++s) {
            const KwFunctionSegment &segment = segments.at(s);
            lines << QStringLiteral("%1 s%2 visible %3 program %4 polylines %5 points3D %6")
                         .arg(at).arg(s).arg(segment.visible).arg(segment.programIndex)
                         .arg(segment.polylines.size()).arg(segment.points3D.size());
            for (const KwFunctionSample &p : segment.samples)
                lines << at + QLatin1Char(' ') + sample(p);
        }
    };
    const QVector<KwFunction5> &functions = graph.scene().model().functions();
    for (int i = 0; i < functions.size(); ++i) {
        const KwFunction5 &f = functions.at(i);
        const QString at = QStringLiteral("f%1").arg(i);
        lines << at + QStringLiteral(" prepared %1 kind %2 elements %3").arg(f.isPrepared()).arg(f.functionKind())
                          .arg(f.surfaceElements().size());
        // The cursor by what it points at: an entry of programs or segments, or one of the
        // record's own side programs.
        QString program = QStringLiteral("none");
        for (int p = 0; p < f.programs().size(); ++p) {
            if (f.currentProgram() == &f.programs().at(p))
                program = QString::number(p);
        }
        if (f.currentProgram() == &f.program())
            program = QStringLiteral("main");
        else if (f.currentProgram() == &f.rightProgram())
            program = QStringLiteral("right");
        else if (f.currentProgram() == &f.auxProgram())
            program = QStringLiteral("aux");
        QString segment = f.currentSegment() ? QStringLiteral("elsewhere") : QStringLiteral("none");
        for (int g = 0; g < f.segments().size(); ++g) {
            if (f.currentSegment() == &f.segments().at(g))
                segment = QString::number(g);
        }
        lines << at + QStringLiteral(" cursor program %1 (index %2) segment %3 several %4")
                          .arg(program).arg(f.currentProgramIndex()).arg(segment).arg(f.severalPrograms());
        segmentsOf(at, f.segments());
        for (const KwPointOfInterest &p : f.pointsOfInterest())
            lines << at + QStringLiteral(" poi ") + point(p);
        for (const KwPointOfInterest &p : f.crossings())
            lines << at + QStringLiteral(" crossing ") + point(p);
        for (int m = 0; m < f.familyMembers().size(); ++m)
            segmentsOf(at + QStringLiteral(" m%1 %2").arg(m).arg(f.familyMembers().at(m).value),
                       f.familyMembers().at(m).segments);
    }
    const KwPlane5 &plane = graph.scene().model().plane();
    // The engines hold the texts the layout measured; a paint typesets on its own.
    for (const KwAxis5 *axis : {plane.xAxis(), plane.yAxis()}) {
        if (axis)
            lines << QStringLiteral("axis %1 %2 %3 %4 [%5] [%6]").arg(axis->options().sizeFactor())
                         .arg(axis->options().useAlternativeEndTitle()).arg(axis->showZeroNotation())
                         .arg(axis->zeroNotationBefore()).arg(axis->scaleEngine().engine.source())
                         .arg(axis->titleEngine().engine.source());
    }
    const KwSpace3D &space = graph.scene().model().space();
    QStringList elements;
    for (const Kw3DElement *e : space.ownedElements())
        elements << QString::number(quintptr(e), 16) + QLatin1Char(':') + QString::number(e->group());
    lines << QStringLiteral("space %1 drawn %2 ").arg(space.ownedElements().size())
                 .arg(space.drawingList().size()) + elements.join(QLatin1Char(' '));
    // The drawing list in the order the build sorted it, which elementAt follows.
    QStringList drawn;
    for (const Kw3DElement *e : space.drawingList())
        drawn << QString::number(quintptr(e), 16);
    lines << QStringLiteral("space order ") + drawn.join(QLatin1Char(' '));
    for (const KwAxis5 *axis : {space.xAxis(), space.yAxis(), space.zAxis()}) {
        if (axis)
            lines << QStringLiteral("space axis %1 %2 %3").arg(axis->options().sizeFactor())
                         .arg(axis->options().useAlternativeEndTitle()).arg(axis->showZeroNotation());
    }
    const KwTableOfValuesList &tables = graph.scene().model().tables();
    for (int i = 0; i < tables.size(); ++i) {
        const KwTableOfValues *t = tables.table(i);
        lines << QStringLiteral("table%1 computed %2 headings ").arg(i).arg(t->isComputed())
                     + QStringList{t->heading1(), t->heading2(), t->heading3()}.join(QLatin1Char('|'))
              << t->column1().join(QLatin1Char('|')) << t->column2().join(QLatin1Char('|'))
              << t->column3().join(QLatin1Char('|'));
    }
    lines += tableBoxes(graph);
    return lines;
}

// Every constant's value, saved value and step, and every variable's value.
QStringList constantFields(const KwConstantSet &set)
{
    QStringList lines;
    for (int i = 0; i < KwConstantSet::ConstantCount; ++i) {
        const KwConstant *c = set.constant(i);
        lines << QStringLiteral("c%1 %2 %3 %4").arg(i).arg(c->value(), c->savedValue(), c->delta());
    }
    for (int i = 0; i < KwConstantSet::VariableCount; ++i)
        lines << QStringLiteral("v%1 %2").arg(i).arg(set.variable(i)->valueText());
    return lines;
}

QImage pictureAt(int dotsPerMeter)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

QImage renderAt(KwGraphWidget &graph, int dotsPerMeter)
{
    QImage image = pictureAt(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    graph.paintOn(&painter, image.rect());
    return image;
}

QByteArray storedBytes(const KwGraphWidget &graph)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    graph.scene().model().writeStream(stream);
    return bytes;
}

} // namespace

class TestGraphView : public QObject
{
    Q_OBJECT

private slots:
    void paintingLeavesTheModelAsTheComputeLeftIt_data();
    void paintingLeavesTheModelAsTheComputeLeftIt();
    void aFamilyDrawsEachMemberWithItsOwnMarks_data();
    void aFamilyDrawsEachMemberWithItsOwnMarks();
    void aRecordPaintsAloneFromTwoThreadsAtOnce();
    void hitTestsLeaveTheModelAsItWas_data();
    void hitTestsLeaveTheModelAsItWas();
    void aTableIsLaidOutForTheDeviceItIsPaintedOn();
    void aGraphLaidOutBeforeLaysOutAsAFreshOne_data();
    void aGraphLaidOutBeforeLaysOutAsAFreshOne();
};

void TestGraphView::paintingLeavesTheModelAsTheComputeLeftIt_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("overlays");
    QTest::addColumn<bool>("family");
    // How the graph is painted: "render" as its window paints it, "laid out" by the
    // const paint of what the layout left, "twice the resolution" by paintFor onto a
    // device of twice the resolution it was laid out at (an export, a print).
    QTest::addColumn<QString>("paint");
    // The plane's axes options or the space's grid and background, as "axes" names them
    // (see the test); empty keeps the fixture's.
    QTest::addColumn<QString>("axes");
    const QStringList curves{"y=x^2/4", "y=sin(x)"};
    QTest::newRow("curves, every overlay") << curves << true << false << "render" << QString();
    QTest::newRow("inequation, relation, every overlay") << QStringList{"y<x", "x^2+y^2=9"} << true << false
                                                         << "render" << QString();
    QTest::newRow("parametric, two branches, every overlay")
        << QStringList{"y=±sqrt(9-x^2)", "(3cos(t),2sin(t))"} << true << false << "render" << QString();
    // Painting walks each branch and marks the asymptotes and the gap.
    QTest::newRow("two branches with asymptotes, a gap, every overlay")
        << QStringList{"y=±(2+1/(x-1))", "y=(x^2-4)/(x-2)"} << true << false << "render" << QString();
    QTest::newRow("two branches with asymptotes, a gap, painted laid out")
        << QStringList{"y=±(2+1/(x-1))", "y=(x^2-4)/(x-2)"} << false << false << "laid out" << QString();
    QTest::newRow("family, every overlay") << QStringList{"y=a*x^2"} << true << true << "render" << QString();
    QTest::newRow("surface") << QStringList{"z=x^2-y^2"} << false << false << "render" << QString();
    QTest::newRow("curves, every overlay, painted laid out") << curves << true << false << "laid out" << QString();
    QTest::newRow("surface, painted laid out") << QStringList{"z=x^2-y^2"} << false << false << "laid out" << QString();
    QTest::newRow("curves, every overlay, at twice the resolution")
        << curves << true << false << "twice the resolution" << QString();
    QTest::newRow("family, every overlay, at twice the resolution")
        << QStringList{"y=a*x^2"} << true << true << "twice the resolution" << QString();
    QTest::newRow("surface, at twice the resolution")
        << QStringList{"z=x^2-y^2"} << false << false << "twice the resolution" << QString();
    QTest::newRow("curves, zero before the x axis, supplementary axis")
        << curves << false << false << "render" << "zero before x, supplementary";
    QTest::newRow("curves, zero on the y axis, every overlay, painted laid out")
        << curves << true << false << "laid out" << "zero on y";
    QTest::newRow("curves, origin circle, y axis hidden, at twice the resolution")
        << curves << false << false << "twice the resolution" << "circle, no y axis";
    QTest::newRow("surface, grid planes and background") << QStringList{"z=x^2-y^2"} << false << false
                                                         << "render" << "grid planes";
    QTest::newRow("surface, grid planes and background, painted laid out")
        << QStringList{"z=x^2-y^2"} << false << false << "laid out" << "grid planes";
}

// Laid out and sampled at the change (no paint yet), then painted twice: neither paint
// changes a field of the model or of what the view keeps of the layout, and the two
// pictures are the same. A paint for a device of another resolution draws what a graph
// laid out for that device draws.
void TestGraphView::paintingLeavesTheModelAsTheComputeLeftIt()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, overlays);
    QFETCH(bool, family);
    QFETCH(QString, paint);
    QFETCH(QString, axes);
    const QRect frame(0, 0, 600, 600);
    bool laidOut = true;
    const auto make = [&] {
        auto fx = std::make_unique<GraphFixture>();
        if (!axes.isEmpty()) {
            KwOptionGraph4 options = fx->graph->scene().options();
            KwOptionPlane5 &plane = options.plane();
            plane.setShowOriginStyle(axes.contains(QLatin1String("circle")) ? 1
                    : axes.contains(QLatin1String("zero on y"))            ? 3
                    : axes.contains(QLatin1String("zero before x"))        ? 4
                                                                           : plane.showOriginStyle());
            plane.yOpt().setShowAxis(!axes.contains(QLatin1String("no y axis")));
            if (axes.contains(QLatin1String("supplementary"))) {
                plane.setUseSupplementaryAxis(true);
                plane.sOpt().setMin(QStringLiteral("0"));
                plane.sOpt().setMax(QStringLiteral("50"));
            }
            KwOptionSpace3D &space = options.space();
            if (axes.contains(QLatin1String("grid planes"))) {
                space.grid().setShowGridxz(true);
                space.grid().setShowGridxy(true);
                space.grid().setShowGrid(true);
                space.setFillBackground(true);
                space.setBackgroundColor(QColor(250, 250, 235));
            }
            fx->graph->scene().applyOptions(&options);
        }
        for (const QString &text : texts)
            fx->add(text);
        if (overlays) {
            addRangeAndOverlays(fx->graph->scene(), 0, 4);
            // A tangent that asks for neither line is given the tangent by the compute step.
            fx->graph->scene().derivatives().tangent(0)->setShowTangent(false);
            fx->graph->scene().derivatives().tangent(0)->setShowNormal(false);
            fx->graph->scene().SetAllChange();
        }
        if (family)
            fx->graph->scene().constantSet()->toggleFamily(0);
        laidOut = fx->graph->scene().layOutIn(frame, false) && laidOut;
        // Off its saved value, which the family is drawn around: a paint that set the
        // constant and put it back would leave the saved value behind.
        fx->graph->scene().constantSet()->constant(0)->setValue(QStringLiteral("7/3"));
        return fx;
    };
    const std::unique_ptr<GraphFixture> fx = make();
    QVERIFY(laidOut);
    QVERIFY(!fx->graph->scene().anyChangeFlag());
    KwConstantSet &set = *fx->graph->scene().constantSet();
    QSignalSpy ticks(&set, &KwConstantSet::animateTick);
    QSignalSpy constantTicks(set.constant(0), &KwConstant::animationTick);
    const QStringList constants = constantFields(set);
    const QByteArray bytes = storedBytes(*fx->graph);
    const QStringList fields = sampleFields(*fx->graph);
    const QString layoutKey = fx->graph->scene().view().layoutKey();
    // Samples in the plane, elements in space.
    QVERIFY(fields.join(QLatin1Char('\n')).size() > 2000);

    // The window's resolution, at which the graph was laid out.
    const int dotsPerMeter = qRound(fx->graph->logicalDpiX() / 0.0254);
    const auto painted = [&]() -> QImage {
        if (paint == QLatin1String("render"))
            return renderAt(*fx->graph, dotsPerMeter);
        QImage image = pictureAt(paint == QLatin1String("laid out") ? dotsPerMeter : 2 * dotsPerMeter);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (paint == QLatin1String("laid out")) {
            const KwGraphWidget &shown = *fx->graph;
            if (!shown.scene().paintLaidOut(&painter, frame, false, false))
                return QImage();
        } else {
            // As a page paints a graph figure: laid out where shown, then drawn.
            KwGraphScene &scene = fx->graph->scene();
            scene.layOutWhereShown(frame, false);
            scene.paintLaidOutOrApart(&painter, frame, false, false);
        }
        return image;
    };
    const QImage first = painted();
    QVERIFY(!first.isNull());
    QCOMPARE(storedBytes(*fx->graph), bytes);
    QCOMPARE(sampleFields(*fx->graph), fields);
    QCOMPARE(fx->graph->scene().view().layoutKey(), layoutKey);
    const QImage second = painted();
    QCOMPARE(storedBytes(*fx->graph), bytes);
    QCOMPARE(sampleFields(*fx->graph), fields);
    QCOMPARE(fx->graph->scene().view().layoutKey(), layoutKey);
    QCOMPARE(constantFields(set), constants);
    QCOMPARE(ticks.count() + constantTicks.count(), 0);
    QVERIFY(second == first);
    QImage blank(first.size(), first.format());
    blank.fill(Qt::white);
    QVERIFY(first != blank);
    if (!axes.isEmpty())
        KwTest::saveImage(first, QStringLiteral("graphview-axes-") + QTest::currentDataTag());
    if (paint == QLatin1String("twice the resolution")) {
        // The same graph laid out at the window's resolution and then rendered at twice
        // it, laying itself out for that device.
        const std::unique_ptr<GraphFixture> twin = make();
        QCOMPARE(storedBytes(*twin->graph), bytes);
        const QImage laidOutThere = renderAt(*twin->graph, 2 * dotsPerMeter);
        KwTest::saveImage(first, QStringLiteral("graphview-twice-") + QTest::currentDataTag());
        QVERIFY(first == laidOutThere);
        // The window's own paint finds its layout as it was.
        const KwGraphWidget &shown = *fx->graph;
        QImage screen = pictureAt(dotsPerMeter);
        QPainter painter(&screen);
        QVERIFY(shown.scene().paintLaidOut(&painter, frame, false, false));
    }
}

// One const record painted by two threads at once, each into its own picture, draws
// what a paint alone draws: the cursor and the screen points of a paint are its own.
void TestGraphView::aRecordPaintsAloneFromTwoThreadsAtOnce()
{
    GraphFixture fx;
    fx.add(QStringLiteral("y=±(2+1/(x-1))"));
    QVERIFY(fx.graph->scene().layOutIn(QRect(0, 0, 600, 600), false));
    const KwFunction5 &f = fx.graph->scene().model().functions().first();
    QCOMPARE(f.programs().size(), 2);
    QCOMPARE(f.segments().size(), 2);
    QVERIFY(std::any_of(f.pointsOfInterest().cbegin(), f.pointsOfInterest().cend(),
                        [](const KwPointOfInterest &p) { return p.type == 27; }));
    const QStringList fields = sampleFields(*fx.graph);
    const int dotsPerMeter = qRound(fx.graph->logicalDpiX() / 0.0254);
    const auto paintRecord = [&f](QImage &image) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QVector<KwGraphMark> marks;
        f.paint(&painter, marks, 255, f.options().pen().points(), 1.0, false, true);
        for (const KwGraphMark &mark : marks)
            mark.paint(&painter, 1.0);
    };
    QImage alone = pictureAt(dotsPerMeter);
    paintRecord(alone);
    KwTest::saveImage(alone, QStringLiteral("graphview-record-alone"));
    QImage blank = pictureAt(dotsPerMeter);
    QVERIFY(alone != blank);

    // Both threads start together and paint again and again, so their paints overlap.
    constexpr int rounds = 12;
    std::atomic<int> waiting{2};
    QImage pictures[2] = {pictureAt(dotsPerMeter), pictureAt(dotsPerMeter)};
    int differing[2] = {0, 0};
    const auto paintRounds = [&](int k) {
        --waiting;
        while (waiting.load() > 0)
            std::this_thread::yield();
        for (int round = 0; round < rounds; ++round) {
            paintRecord(pictures[k]);
            differing[k] += pictures[k] != alone;
        }
    };
    std::thread first(paintRounds, 0);
    std::thread second(paintRounds, 1);
    first.join();
    second.join();
    QCOMPARE(differing[0], 0);
    QCOMPARE(differing[1], 0);
    QCOMPARE(sampleFields(*fx.graph), fields);
}

void TestGraphView::aFamilyDrawsEachMemberWithItsOwnMarks_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("picture");
    QTest::newRow("curves leaving the view") << QStringList{"y=a*x^2/4", "x=a*y^2/8"} << "graphview-family-exits";
    QTest::newRow("jumps and closed and open ends")
        << QStringList{"y=gint(x/2)+a", "y=a*x/3;[-4,5)"} << "graphview-family-ends";
}

// Every member of a family gets the marks of its own curve (exit arrows, range ends,
// the closed side of a jump): the picture, pixel for pixel, of members whose marks were
// found with the constant at each member's value.
void TestGraphView::aFamilyDrawsEachMemberWithItsOwnMarks()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, picture);
    GraphFixture fx;
    for (const QString &text : texts)
        fx.add(text);
    KwConstantSet *set = fx.graph->scene().constantSet();
    set->constant(0)->setValueAndSaved(1);
    set->constant(0)->setDelta(QStringLiteral("0.5"));
    set->setNumberOfSteps(3);
    set->toggleFamily(0);
    QVERIFY(fx.graph->scene().layOutIn(QRect(0, 0, 600, 600), false));
    QCOMPARE(fx.graph->scene().functions().first().familyMembers().size(), 7);
    const QImage image = renderAt(*fx.graph, qRound(fx.graph->logicalDpiX() / 0.0254));
    KwTest::saveImage(image, picture);
    QString why;
    QVERIFY2(KwTest::matchesGolden(image, picture, &why, 0, 0.0), qPrintable(why));
}

namespace {

// Where a hit-test row points: at an overlay's own geometry, a curve, a crossing or
// nothing, so that the rows follow the compute step wherever it places them.
enum class Target { Nothing, Ruler, ArcLength, MarkedPoint, Tangent, Integral, Table, Curve, Crossing };

QPoint targetPosition(const KwGraphWidget &g, Target target)
{
    const KwGraph &model = g.scene().model();
    const KwPlane5 &plane = model.plane();
    auto at = [&plane](double x, double y) { return plane.toScreen(KwVector(x, y)).toQPointF().toPoint(); };
    switch (target) {
    case Target::Nothing:
        return at(3.5, -8);
    case Target::Ruler: {
        const KwGraphRuler *r = model.rulers().ruler(0);
        return QPointF(r->screen1().x + (r->screen2().x - r->screen1().x) / 5,
                       r->screen1().y + (r->screen2().y - r->screen1().y) / 5).toPoint();
    }
    case Target::ArcLength:
        return model.arcLengths().arcLength(0)->curve().first().toPoint();
    case Target::MarkedPoint:
        return model.markedPoints().markedPoint(0)->screen().toQPointF().toPoint();
    case Target::Tangent: {
        const KwTangentLine *t = model.derivatives().tangent(0);
        return at(3, t->slope() * 3 + t->intercept());
    }
    case Target::Integral:
        return at(1.9, 0.3);
    case Target::Table:
        return g.scene().view().tableBox(0).center();
    case Target::Curve:
        return at(-3, std::sin(-3.0));
    case Target::Crossing:
        return plane.toScreen(g.scene().view().intersections().first().position).toQPointF().toPoint();
    }
    return QPoint();
}

} // namespace

void TestGraphView::hitTestsLeaveTheModelAsItWas_data()
{
    QTest::addColumn<int>("target");
    // The item family: ruler, arc length, marked point, tangent, integral, crossing,
    // curve (0 when that operation finds nothing).
    QTest::addColumn<QVector<int>>("kinds");
    // The selection family: ruler, arc length, marked point, tangent, integral, table.
    QTest::addColumn<QVector<int>>("selected");
    QTest::addColumn<int>("pointsNear");
    QTest::newRow("nothing") << int(Target::Nothing) << QVector<int>{0, 0, 0, 0, 0, 0, 0}
                             << QVector<int>{-1, -1, -1, -1, -1, -1} << 0;
    QTest::newRow("ruler") << int(Target::Ruler) << QVector<int>{33, 0, 0, 0, 0, 0, 0}
                           << QVector<int>{0, -1, -1, -1, -1, -1} << 0;
    // The arc length starts where the integral's lower bound meets the curve: on both.
    QTest::newRow("arc length") << int(Target::ArcLength) << QVector<int>{0, 34, 0, 0, 18, 0, 24}
                                << QVector<int>{-1, 0, -1, -1, 0, -1} << 0;
    QTest::newRow("marked point") << int(Target::MarkedPoint) << QVector<int>{0, 34, 26, 0, 18, 0, 0}
                                  << QVector<int>{-1, 0, 0, -1, 0, -1} << 0;
    QTest::newRow("tangent") << int(Target::Tangent) << QVector<int>{0, 0, 0, 17, 0, 0, 0}
                             << QVector<int>{-1, -1, -1, 0, -1, -1} << 0;
    QTest::newRow("integral") << int(Target::Integral) << QVector<int>{0, 0, 0, 0, 18, 0, 0}
                              << QVector<int>{-1, -1, -1, -1, 0, -1} << 0;
    QTest::newRow("table") << int(Target::Table) << QVector<int>{0, 0, 0, 0, 0, 0, 0}
                           << QVector<int>{-1, -1, -1, -1, -1, 0} << 0;
    QTest::newRow("curve") << int(Target::Curve) << QVector<int>{0, 0, 0, 0, 0, 0, 24}
                           << QVector<int>{-1, -1, -1, -1, -1, -1} << 0;
    // At the origin: each curve's y and x intercept, the minimum of x^2/4 and the
    // inflection of sin x, each once.
    QTest::newRow("crossing") << int(Target::Crossing) << QVector<int>{0, 34, 0, 0, 0, 8, 24}
                              << QVector<int>{-1, 0, -1, -1, -1, -1} << 6;
}

// Every hit test of a computed and painted graph, at an overlay of each kind, a curve and
// a crossing: the answers, and not a field of the model changed by asking.
void TestGraphView::hitTestsLeaveTheModelAsItWas()
{
    QFETCH(int, target);
    QFETCH(QVector<int>, kinds);
    QFETCH(QVector<int>, selected);
    QFETCH(int, pointsNear);
    GraphFixture fx;
    fx.add(QStringLiteral("y=x^2/4"));
    fx.add(QStringLiteral("y=sin(x)"));
    addRangeAndOverlays(fx.graph->scene(), 0, 4);
    fx.paint();
    KwGraphWidget &g = *fx.graph;
    QVERIFY(!g.scene().view().intersections().isEmpty());
    const QByteArray bytes = storedBytes(g);
    const QStringList fields = sampleFields(g);

    KwMousePoint p;
    p.pos = targetPosition(g, Target(target));
    p.globalPos = p.pos;
    p.world = g.scene().model().plane().toWorld(QPointF(p.pos), false);
    const QVector<int> found = {g.scene().rulerPointAt(p).type,    g.scene().arcLengthPointAt(p).type,
                                g.scene().markedPointAt(p).type,   g.scene().tangentPointAt(p).type,
                                g.scene().integralPointAt(p).type, g.scene().intersectionAt(p).type,
                                g.scene().functionPointAt(p).type};
    const QVector<int> grabbed = {g.scene().selectRulerAt(p), g.scene().selectArcLengthAt(p), g.scene().selectMarkedPointAt(p),
                                  g.scene().selectTangentAt(p), g.scene().selectIntegralAt(p), g.scene().selectTableAt(p)};
    g.scene().collectPointsAt(p.pos);
    QCOMPARE(found, kinds);
    QCOMPARE(grabbed, selected);
    QCOMPARE(g.scene().view().pointsAtPosition().size(), pointsNear);
    QCOMPARE(storedBytes(g), bytes);
    QCOMPARE(sampleFields(g), fields);
}

namespace {

// The graph's first table alone, as its last layout left it.
QImage tablePictureAt(const KwGraphWidget &graph, int dotsPerMeter)
{
    QImage image = pictureAt(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    graph.scene().view().tableLayouts().at(0).paint(*graph.scene().model().tables().table(0), &painter, 1.0, false);
    return image;
}

void addTable(GraphFixture &fx)
{
    fx.add(QStringLiteral("y=x^2/7-3x"));
    auto *t = new KwTableOfValues;
    t->setF1(0);
    t->setAuto(false);
    t->setStart(QStringLiteral("-2"));
    t->setInc(QStringLiteral("1/4"));
    t->setCount(5);
    t->setSavedAnchorScreen(QPoint(60, 40));
    fx.graph->scene().tables().append(t);
    fx.graph->scene().SetAllChange();
}

} // namespace

// A graph shown at 96 dpi and then rendered at 192 (a print): its table is laid out for
// the print as in a graph laid out for 192 dpi alone and draws the same picture there; on
// the first device that box draws nothing and changes nothing, and the next paint there
// lays the table out for it again.
void TestGraphView::aTableIsLaidOutForTheDeviceItIsPaintedOn()
{
    const int screen = 3780, print = 2 * 3780;
    GraphFixture shown, printed;
    addTable(shown);
    addTable(printed);
    const QImage onScreen = renderAt(*shown.graph, screen);
    const QStringList screenTable = tableBoxes(*shown.graph);
    const QRect screenBox = shown.graph->scene().view().tableBox(0);
    renderAt(*shown.graph, print);
    renderAt(*printed.graph, print);
    QCOMPARE(tableBoxes(*shown.graph), tableBoxes(*printed.graph));
    const QImage table = tablePictureAt(*shown.graph, print);
    KwTest::saveImage(table, QStringLiteral("graphview_table_192dpi"));
    QVERIFY(table == tablePictureAt(*printed.graph, print));
    QVERIFY(table != pictureAt(print));
    // The texts are measured with the print's metrics: a taller box than on screen.
    QVERIFY(shown.graph->scene().view().tableBox(0).height() > screenBox.height() * 3 / 2);

    const QStringList fields = sampleFields(*shown.graph);
    QVERIFY(tablePictureAt(*shown.graph, screen) == pictureAt(screen));
    QCOMPARE(sampleFields(*shown.graph), fields);
    const QImage again = renderAt(*shown.graph, screen);
    QCOMPARE(tableBoxes(*shown.graph), screenTable);
    QVERIFY(tablePictureAt(*shown.graph, screen) != pictureAt(screen));
    QVERIFY(again == onScreen);

    // A copy of the graph takes no box along: it lays its table out for its own device.
    GraphFixture copied;
    copied.graph->assign(*shown.graph);
    QVERIFY(copied.graph->scene().view().tableLayouts().empty());
    QVERIFY(renderAt(*copied.graph, print) == renderAt(*printed.graph, print));
    QCOMPARE(tableBoxes(*copied.graph), tableBoxes(*printed.graph));
}

void TestGraphView::aGraphLaidOutBeforeLaysOutAsAFreshOne_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("equationTitle");
    QTest::newRow("curves") << QStringList{"y=x^2/4", "y=sin(x)", "y=3-x"} << false << false;
    QTest::newRow("table of values") << QStringList{"y=sin(x)"} << true << false;
    QTest::newRow("equation as axis title") << QStringList{"y=x^2/4"} << false << true;
}

// A graph shown at 96 dpi and then rendered at 192 (a print) gives the picture, plot area
// and samples of a graph rendered at 192 dpi alone; back at 96 dpi it gives its first
// picture again.
void TestGraphView::aGraphLaidOutBeforeLaysOutAsAFreshOne()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, table);
    QFETCH(bool, equationTitle);
    const int screen = 3780, print = 2 * 3780;
    GraphFixture shown, fresh;
    for (GraphFixture *fx : {&shown, &fresh}) {
        if (table)
            addTable(*fx);
        for (const QString &text : texts)
            fx->add(text);
        if (equationTitle) {
            KwTestGraphEdit(fx->graph->scene()).options().plane().yOpt().setNotateMid(QStringLiteral("height"));
            KwTestGraphEdit(fx->graph->scene()).options().plane().yOpt().setNotateMidEqn(true);
            fx->graph->scene().applyOptions(&fx->graph->scene().options());
        }
    }
    auto plotArea = [](const GraphFixture &fx) {
        return fx.graph->scene().view().hitRegions().fixedRect(KwHitRegionSet::PlottedArea);
    };
    const QImage onScreen = renderAt(*shown.graph, screen);
    const QRect screenArea = plotArea(shown);

    const QImage printed = renderAt(*shown.graph, print);
    const QImage printedFresh = renderAt(*fresh.graph, print);
    KwTest::saveImage(printed, QStringLiteral("graphview_relayout_192dpi"));
    QCOMPARE(plotArea(shown), plotArea(fresh));
    QCOMPARE(sampleFields(*shown.graph), sampleFields(*fresh.graph));
    QVERIFY(printed == printedFresh);

    const QImage again = renderAt(*shown.graph, screen);
    QCOMPARE(plotArea(shown), screenArea);
    QVERIFY(again == onScreen);
}

QTEST_MAIN(TestGraphView)
#include "tst_graphview.moc"
