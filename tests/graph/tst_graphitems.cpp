/*
 * Builds a small graph with one function curve, one line and hand-placed overlays, then checks
 * what a pointer position on it resolves to. Scene turns world coordinates into pointer events
 * through the plane's own mapping, and the tests pass these to the scene's item, selection and
 * annotation operations. Hit tests and annotation builds share one Scene made in initTestCase,
 * while tests that edit functions or overlays build their own, so no change leaks into another
 * row. Annotations store their item as text, and refreshing one resolves that text against the
 * overlays present at that moment.
 */
#include "kwtest.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/scene/kwgraphannotation.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "kwtestgraph.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A graph of y = x^2 and y = x + 1 over -10 .. 10 on 600 x 600 pixels, with one
// overlay of every kind placed away from the curves. The overlays' geometry is what
// their computation leaves: screen points, curves, boxes and shapes.
struct Scene
{
    // The order matters: the axis range is fixed first, then the functions are added and painted,
    // and the overlays come last. screen() maps through the plane that the paint laid out, so an
    // overlay placed earlier would get its pixels from a plane not yet sized to 600 x 600.
    Scene() : graph(std::make_unique<KwGraphWidget>())
    {
        KwTestGraphEdit edit(graph->scene());
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
            axis->setAutoMinor(false);
            // Each setter passes on the flag read back from the one before, so the false given to
            // autoMinor reaches all four. With the automatic choices off, the typed range of -10
            // to 10 and the steps of 5 and 1 are what the tests can count on.
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        edit.commit();
        KwTestGraphEdit(graph->scene()).options().setFindExactValues(false);
        graph->scene().applyOptions(&graph->scene().options());
        add(QStringLiteral("y=x^2"));
        add(QStringLiteral("y=x+1"));
        paint();

        // The ruler belongs to no function, hence -1. It runs level from x = -8 to x = -4, which
        // gives the length 4 and the middle x = -6 that the annotation tests expect. World and
        // screen ends are both set, because nothing computes one from the other here.
        auto *ruler = new KwGraphRuler;
        ruler->setF1(-1);
        ruler->setWorld1(KwVector(-8, -8));
        ruler->setWorld2(KwVector(-4, -8));
        ruler->setScreen1(screen(-8, -8));
        ruler->setScreen2(screen(-4, -8));
        {
            // A pen colour found nowhere else in the scene, so the annotation test can tell that
            // the colour came from this ruler.
            auto value = ruler->options().pen();
            value.setColor(QColor(10, 100, 200));
            ruler->options().setPen(value);
        }
        graph->scene().rulers().append(ruler);

        auto *arc = new KwArcLength;
        arc->setF1(0);
        arc->setPointAt(KwVector(-8, -3));
        arc->setPointTo(KwVector(-6, -3));
        arc->setLength(2.0);
        QVector<QPointF> curve;
        // A step of 0.25 is exact in binary, so the loop reaches -6 and gives nine points. They
        // lie on the level line y = -3 and not on y = x^2, which keeps this overlay clear of the
        // curve although it names function 0.
        for (double x = -8; x <= -6; x += 0.25)
            curve.append(screen(x, -3).toQPointF());
        arc->setCurve(curve);
        arc->setMidPoint(KwVector(-7, -3));
        arc->setMidScreenPoint(screen(-7, -3).toQPointF().toPoint());
        {
            auto value = arc->opt().pen();
            value.setColor(QColor(200, 0, 0));
            arc->opt().setPen(value);
        }
        graph->scene().arcLengths().append(arc);

        auto *marked = new KwMarkedPoint;
        marked->setF1(1);
        // The point is not on its function: y = x + 1 gives 4 at x = 3, not -6. A pointer here
        // therefore meets the marked point without also meeting the line.
        marked->setWorld(KwVector(3, -6));
        marked->setScreen(screen(3, -6));
        marked->options().setColour(QColor(0, 0, 255));
        graph->scene().markedPoints().append(marked);
        // A second marked point right under the ruler.
        auto *underRuler = new KwMarkedPoint;
        underRuler->setWorld(KwVector(-6, -8));
        underRuler->setScreen(screen(-6, -8));
        graph->scene().markedPoints().append(underRuler);

        auto *tangent = new KwTangentLine;
        tangent->setF1(0);
        // The line y = 0.5x - 9 passes (-2, -10) and (10, -4), the two ends set below, and (8,
        // -5), where the tests point. The normal y = -2x + 11 crosses it at that same place. The
        // display texts are independent of this geometry and are checked just as texts.
        tangent->setSlope(0.5);
        tangent->setIntercept(-9);
        tangent->setNormalSlope(-2);
        tangent->setNormalIntercept(11);
        tangent->setDisplayDerivative(QStringLiteral("f'(2) = 4"));
        tangent->setDisplayTangentLine(QStringLiteral("y = 4x - 4"));
        tangent->setDisplayNormalLine(QStringLiteral("y = -x/4 + 4.5"));
        // Drawn from where it enters the grid at the bottom to its right edge.
        tangent->setStart(screen(-2, -10));
        tangent->setStop(screen(10, -4));
        tangent->setTangentOnPlot(true);
        tangent->setComputed(true);
        graph->scene().derivatives().append(tangent);

        auto *integral = new KwIntegralFunction;
        integral->setF1(0);
        integral->setFirstRecord(graph->scene().recordToEvaluate(0));
        integral->setDisplayLow(QStringLiteral("-7"));
        integral->setDisplayHigh(QStringLiteral("-5"));
        // This is the true integral of x^2 from -7 to -5, (343 - 125) / 3 = 72.6667. The area of
        // 80 is deliberately another number, so a text that mixed up the two would be noticed.
        integral->setDefiniteIntegral(72.6666667);
        integral->setArea(80);
        integral->setAreaDifferent(true);
        QPolygonF shape;
        // A square around (-6, 6), well below the curve, which is at 36 there. The corners go
        // round in order so that the polygon does not cross itself.
        for (const KwVector &v : {screen(-7, 5), screen(-5, 5), screen(-5, 7), screen(-7, 7)})
            shape << v.toQPointF();
        integral->setPolygons({shape});
        graph->scene().integrals().append(integral);

        auto *table = new KwTableOfValues;
        table->setF1(0);
        graph->scene().tables().append(table);
        // Its box as the view would have laid it out.
        const KwVector corner = screen(7, -1);
        std::vector<KwTableLayout> &boxes = graph->scene().view().tableLayouts();
        // One layout entry for the one table, at the same index. The box is measured in pixels
        // from its top left corner at (7, -1), so the pointer at (7.5, -1.5), half a unit right
        // and down, falls inside it.
        boxes.resize(1);
        boxes[0].setRect(QRect(int(corner.x), int(corner.y), 60, 40));
        boxes[0].setDrawnAnchor(boxes[0].rect().topLeft());
    }

    void add(const QString &text)
    {
        KwFunction5 f;
        // The new function takes the option slot of the index it is about to get, so the size must
        // be read before the append. functionOptions needs an entry at that index.
        f.setOptions(graph->scene().options().functionOptions[graph->scene().functions().size()]);
        f.options().setEntered(text);
        KwTestGraphEdit(graph->scene()).functions().append(f);
        // Marks everything as changed, so that the paint which follows computes the new function;
        // adding alone draws nothing here.
        graph->scene().SetAllChange();
    }

    // The image is thrown away. What counts is the side effect of painting: the plane is laid out
    // for 600 x 600 pixels, and the samples and crossings are computed.
    void paint()
    {
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        graph->paintOn(&painter, image.rect());
    }

    KwVector screen(double x, double y) const { return graph->scene().plane().toScreen(KwVector(x, y)); }

    // Makes the pointer as a mouse would give it. The position is cut to whole pixels and the
    // world point is then worked back from that pixel, so it can differ from the given x and y by
    // part of a pixel. Tests must therefore compare with overlay values or rounded texts, not with
    // the requested position.
    KwMousePoint pointer(double x, double y) const
    {
        const KwVector s = screen(x, y);
        KwMousePoint p;
        p.pos = QPoint(int(s.x), int(s.y));
        p.globalPos = p.pos;
        p.world = graph->scene().plane().toWorld(QPointF(p.pos), false);
        return p;
    }

    std::unique_ptr<KwGraphWidget> graph;
};

} // namespace

// What lies under the pointer on a graph: the overlay each selection operation grabs,
// the point of interest each item operation answers, and the annotation that describes
// the item.
class TstGraphItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hitTests_data();
    void hitTests();
    void itemAnnotations_data();
    void itemAnnotations();
    void refreshFollowsTheItem();
    void itemKeepsToItsOverlay_data();
    void itemKeepsToItsOverlay();
    void pointOnPlane();

private:
    // Made once and shared by every data row, so selections made in one row are still there when
    // the next begins. A test that changes a function or an overlay should make a local Scene
    // instead.
    std::unique_ptr<Scene> m_scene;
};

void TstGraphItems::initTestCase()
{
    m_scene = std::make_unique<Scene>();
    // The crossing rows depend on the intersections found by the paint; stopping here tells a
    // failed setup from a failed hit test.
    QVERIFY(!m_scene->graph->scene().view().intersections().isEmpty());
}

void TstGraphItems::hitTests_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The kinds the item family answers: ruler, arc length, marked point, tangent,
    // integral, crossing, curve (0 when that operation finds nothing).
    QTest::addColumn<QVector<int>>("kinds");
    // The selection family: ruler, arc length, marked point, tangent, integral, table.
    QTest::addColumn<QVector<int>>("selected");
    // The curves meet where x^2 = x + 1, whose positive root is phi, about 1.618. The height there
    // is phi + 1, about 2.618.
    const double phi = (1 + std::sqrt(5.0)) / 2;
    QTest::newRow("empty space") << 9.0 << 9.0 << QVector<int>{0, 0, 0, 0, 0, 0, 0}
                                 << QVector<int>{-1, -1, -1, -1, -1, -1};
    // Aimed at x = -5 and not at the ruler's middle, because the second marked point lies under
    // the middle. The selection column holds the overlay's index in its list, or -1 for a miss.
    QTest::newRow("ruler") << -5.0 << -8.0 << QVector<int>{33, 0, 0, 0, 0, 0, 0}
                           << QVector<int>{0, -1, -1, -1, -1, -1};
    // Both operations answer here, as each looks at its own kind alone. The marked point is index
    // 1, since it was appended after the one at (3, -6).
    QTest::newRow("ruler over a marked point") << -6.0 << -8.0 << QVector<int>{33, 0, 26, 0, 0, 0, 0}
                                               << QVector<int>{0, -1, 1, -1, -1, -1};
    QTest::newRow("arc length") << -7.0 << -3.0 << QVector<int>{0, 34, 0, 0, 0, 0, 0}
                                << QVector<int>{-1, 0, -1, -1, -1, -1};
    QTest::newRow("marked point") << 3.0 << -6.0 << QVector<int>{0, 0, 26, 0, 0, 0, 0}
                                  << QVector<int>{-1, -1, 0, -1, -1, -1};
    QTest::newRow("tangent") << 8.0 << -5.0 << QVector<int>{0, 0, 0, 17, 0, 0, 0}
                             << QVector<int>{-1, -1, -1, 0, -1, -1};
    QTest::newRow("integral") << -6.0 << 6.0 << QVector<int>{0, 0, 0, 0, 18, 0, 0}
                              << QVector<int>{-1, -1, -1, -1, 0, -1};
    // A table can be selected but gives no point of interest, so all seven kinds stay 0.
    QTest::newRow("table of values") << 7.5 << -1.5 << QVector<int>{0, 0, 0, 0, 0, 0, 0}
                                     << QVector<int>{-1, -1, -1, -1, -1, 0};
    QTest::newRow("curve") << 2.0 << 4.0 << QVector<int>{0, 0, 0, 0, 0, 0, 24}
                           << QVector<int>{-1, -1, -1, -1, -1, -1};
    // The crossing lies on the curves as well, so the curve operation answers beside the crossing
    // one.
    QTest::newRow("crossing") << phi << phi + 1 << QVector<int>{0, 0, 0, 0, 0, 8, 24}
                              << QVector<int>{-1, -1, -1, -1, -1, -1};
}

void TstGraphItems::hitTests()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QVector<int>, kinds);
    QFETCH(QVector<int>, selected);
    KwGraphWidget &g = *m_scene->graph;
    const KwMousePoint p = m_scene->pointer(x, y);
    const QVector<int> found = {g.scene().rulerPointAt(p).type,    g.scene().arcLengthPointAt(p).type,
                                g.scene().markedPointAt(p).type,   g.scene().tangentPointAt(p).type,
                                g.scene().integralPointAt(p).type, g.scene().intersectionAt(p).type,
                                g.scene().functionPointAt(p).type};
    QCOMPARE(found, kinds);
    const QVector<int> grabbed = {g.scene().selectRulerAt(p), g.scene().selectArcLengthAt(p), g.scene().selectMarkedPointAt(p),
                                  g.scene().selectTangentAt(p), g.scene().selectIntegralAt(p), g.scene().selectTableAt(p)};
    QCOMPARE(grabbed, selected);
    // The view must remember what the calls returned, a miss included: the arc length row expects
    // -1 although the row before it selected the ruler. The selections of other kinds made in
    // between must also leave the ruler's alone.
    QCOMPARE(g.scene().view().selectedRuler(), selected.at(0));
    QCOMPARE(g.scene().view().selectedTable(), selected.at(5));
    // What a miss answers: kind 0 and no function.
    if (kinds.at(0) == 0)
        QCOMPARE(g.scene().rulerPointAt(p).fn, -1);
    // The overlay points name their overlay and its function.
    if (kinds.at(2) == 26) {
        // The id of a marked point's item is its index in the list. The position is the overlay's
        // own, not the pointer's, which was cut to a pixel.
        const KwPointOfInterest m = g.scene().markedPointAt(p);
        QCOMPARE(m.position.x, g.scene().markedPoints().markedPoint(m.id)->world().x);
    }
    if (kinds.at(4) == 18) {
        QCOMPARE(g.scene().integralPointAt(p).fn, 0);
        QCOMPARE(g.scene().integralPointAt(p).fn2, -2);
    }
}

void TstGraphItems::itemAnnotations_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("anchorType");
    const double phi = (1 + std::sqrt(5.0)) / 2;
    // A kind of -1 stands for no annotation at all; the test then ignores the shown text and the
    // anchor type.
    QTest::newRow("empty space") << 9.0 << 9.0 << -1 << QString() << 2;
    QTest::newRow("ruler") << -5.0 << -8.0 << 33 << QStringLiteral("4") << 0;
    QTest::newRow("ruler over a marked point") << -6.0 << -8.0 << 33 << QStringLiteral("4") << 0;
    // The values' signs are the graph labels' minus; the typed bounds and functions keep
    // theirs.
    QTest::newRow("arc length") << -7.0 << -3.0 << 34
                                << QStringLiteral("Curve length\r\n\u20138 to \u20136\r\n= 2") << 0;
    QTest::newRow("marked point") << 3.0 << -6.0 << 26 << QStringLiteral("( 3 , \u20136 )") << 5;
    QTest::newRow("crossing") << phi << phi + 1 << 8 << QStringLiteral("Point of Intersection\n( 1.618 , 2.618 )") << 6;
    // The 6 picks the branch for coinciding points in the test and is not compared with the
    // annotation's kind, which need just be positive.
    QTest::newRow("points of interest") << 0.0 << 0.0 << 6 << QStringLiteral("$point") << 6;
    QTest::newRow("integral") << -6.0 << 6.0 << 18
                              << QStringLiteral("int(-7,-5) y=x^(2)   dx = 72.6667\nArea = 80") << 0;
    QTest::newRow("tangent") << 8.0 << -5.0 << 17
                             << QStringLiteral("d/dx f'(2) = 4\n\ny = 4x - 4\n\nNormal\ny = -(x)/(4) + 4.5") << 0;
    QTest::newRow("curve") << 2.0 << 4.0 << 24 << QStringLiteral("y=x^(2)") << 2;
}

void TstGraphItems::itemAnnotations()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(int, anchorType);
    KwGraphWidget &g = *m_scene->graph;
    KwPlainGraphAnnotation a;
    // Set beforehand to a value no hit gives, so that a miss can be seen to leave the kind
    // untouched. The source, in contrast, is filled in on a miss too.
    a.setKind(-1);
    const bool found = g.scene().buildItemAnnotation(&a, m_scene->pointer(x, y));
    QCOMPARE(a.source(), QStringLiteral("KwG4"));
    if (kind == -1) {
        QVERIFY(!found);
        QVERIFY(!a.isDisplayed());
        QCOMPARE(a.kind(), -1);
        return;
    }
    QVERIFY(found);
    QVERIFY(a.isDisplayed());
    QCOMPARE(a.type(), anchorType);
    // The annotation keeps its item as text, so reading it back also checks that type and function
    // survive the writing.
    KwPointOfInterest item;
    item.readText(a.item());
    if (kind == 6) {
        // The vertex of y = x^2: each kind named once, then the point of the first.
        QVERIFY(a.kind() > 0);
        const QStringList lines = a.text().split(QLatin1Char('\n'));
        QCOMPARE(lines.last(), QStringLiteral("$point"));
        // The last line is the placeholder, so the lines before it are the names. Gathered into a
        // set they must keep their number: a name listed twice would make the set smaller than the
        // list.
        QCOMPARE(lines.size() - 1, QSet<QString>(lines.begin(), lines.end() - 1).size());
        QVERIFY(a.shownText().endsWith(QStringLiteral("( 0 , 0 )")));
        QCOMPARE(item.fn, 0);
        QCOMPARE(QColor(a.penColour()), g.scene().functions().at(0).options().pen().color());
        return;
    }
    QCOMPARE(a.kind(), kind);
    QCOMPARE(item.type, kind);
    QCOMPARE(a.shownText(), shown);
    QVERIFY(a.isAnchored());
    switch (kind) {
    case 33:
        QCOMPARE(QColor(a.penColour()), QColor(10, 100, 200));
        // The anchor is the ruler's middle, (-8 + -4) / 2 = -6, whether the pointer was at -5 or
        // at -6.
        QCOMPARE(a.logicalX(), -6.0);
        break;
    case 26:
        // "$parameter" is offered even where the text does not show it.
        QCOMPARE(a.replacementFor(QStringLiteral("$parameter")), QStringLiteral("t = 0"));
        break;
    case 18:
        QCOMPARE(a.replacementFor(QStringLiteral("$area")), QStringLiteral("80"));
        // The brush is a tint of the integrated function's pen colour, so it follows the function
        // and not an option of the integral.
        QCOMPARE(QColor(a.brushColour()), tintColor(g.scene().functions().at(0).options().pen().color(), 0.9));
        break;
    case 24:
        QCOMPARE(QColor(a.penColour()), g.scene().functions().at(0).options().pen().color());
        break;
    default:
        break;
    }
}

void TstGraphItems::refreshFollowsTheItem()
{
    // Uses its own Scene, because the integral, the arc length and a function are changed below.
    Scene scene;
    KwGraphWidget &g = *scene.graph;
    KwPlainGraphAnnotation a;
    QVERIFY(g.scene().buildItemAnnotation(&a, scene.pointer(-6.0, 6.0)));
    QCOMPARE(a.replacementFor(QStringLiteral("$integral")), QStringLiteral("72.6667"));
    // The integral's limits changed: its annotation shows the new texts.
    KwIntegralFunction *integral = g.scene().integrals().integral(0);
    integral->setDefiniteIntegral(3.5);
    integral->setArea(4.25);
    QVERIFY(g.scene().refreshItemAnnotation(&a, true));
    QCOMPARE(a.replacementFor(QStringLiteral("$integral")), QStringLiteral("3.5"));
    QCOMPARE(a.replacementFor(QStringLiteral("$area")), QStringLiteral("4.25"));
    // Without a separate area the text is the integral alone.
    integral->setShowArea(false);
    // A second annotation is built after the flag is cleared, since this check is on the text
    // chosen when building, not on replacements renewed by a refresh.
    KwPlainGraphAnnotation alone;
    QVERIFY(g.scene().buildItemAnnotation(&alone, scene.pointer(-6.0, 6.0)));
    QCOMPARE(alone.text(), QStringLiteral("$equation = $integral"));

    // An arc length's "$length" has the default decimals when built, 4 after a refresh.
    KwPlainGraphAnnotation arc;
    g.scene().arcLengths().arcLength(0)->setLength(2.0 / 3);
    QVERIFY(g.scene().buildItemAnnotation(&arc, scene.pointer(-7.0, -3.0)));
    QCOMPARE(arc.replacementFor(QStringLiteral("$length")), numberToText(2.0 / 3, -1));
    QVERIFY(g.scene().refreshItemAnnotation(&arc, true));
    QCOMPARE(arc.replacementFor(QStringLiteral("$length")), QStringLiteral("0.6667"));

    // A curve annotation follows the function's new text; an item that no longer gives a
    // point of its kind keeps the annotation as it was.
    KwPlainGraphAnnotation curve;
    QVERIFY(g.scene().buildItemAnnotation(&curve, scene.pointer(2.0, 4.0)));
    // The new curve passes (2, 5), no longer (2, 4) where the annotation was built. The refresh
    // still succeeds, so it goes by the stored item and not by what lies under the old pointer
    // position.
    KwTestGraphEdit(g.scene()).functions()[0].options().setEntered(QStringLiteral("y=x^2+1"));
    QVERIFY(g.scene().refreshItemAnnotation(&curve, false));
    QCOMPARE(curve.replacementFor(QStringLiteral("$f1")), QStringLiteral("y=x^(2)+1"));
    // No item operation in these tests answers kind 99, so the refresh has to fail. The
    // replacement is read before the call to show that a failed refresh does not blank it.
    curve.setKind(99);
    const QString before = curve.replacementFor(QStringLiteral("$f1"));
    QVERIFY(!g.scene().refreshItemAnnotation(&curve, true));
    QCOMPARE(curve.replacementFor(QStringLiteral("$f1")), before);
}

void TstGraphItems::itemKeepsToItsOverlay_data()
{
    QTest::addColumn<bool>("foreignKey");
    QTest::newRow("an older file's item: the index alone") << false;
    QTest::newRow("a key no overlay here has") << true;
}

// An annotation whose item names the second marked point by its index, as files keep it,
// finds that point, and from then on keeps to it as the points before it go and come
// back (an overlay brought back by undo comes last): the index it stores follows, -1
// while its own point is gone, when it keeps what it showed.
void TstGraphItems::itemKeepsToItsOverlay()
{
    QFETCH(bool, foreignKey);
    Scene scene;
    KwGraphWidget &g = *scene.graph;
    KwMarkedPointList &points = g.scene().markedPoints();
    QCOMPARE(points.size(), 2);
    // The pointers stay in use after takeOut and are handed back to restore, so taking a point out
    // must leave the object alive. The first is at (3, -6), the second at (-6, -8).
    KwGraphOverlay *first = points.at(0);
    KwGraphOverlay *second = points.at(1);
    KwPointOfInterest item;
    item.type = 26;
    item.id = 1;
    item.position = KwVector(-6, -8);
    if (foreignKey)
        item.key = KwMarkedPoint().key();
    KwPlainGraphAnnotation a;
    a.setKind(26);
    a.setItem(item.writeText());
    a.setPlainText(QStringLiteral("$point"), false);
    // The replacement starts empty, so the text checked after the first refresh can have come from
    // nowhere but that refresh.
    a.addReplacement(QStringLiteral("$point"), QString());
    // Reads the item anew at each call, because a refresh rewrites the stored text; a copy taken
    // once would go stale.
    const auto stored = [&a]() {
        KwPointOfInterest p;
        p.readText(a.item());
        return p;
    };
    const QPointF at = scene.screen(-6, -8).toQPointF();

    QVERIFY(g.scene().refreshItemAnnotation(&a, true));
    const QString shown = a.replacementFor(QStringLiteral("$point"));
    QVERIFY2(shown.contains(QLatin1Char('8')), qPrintable(shown)); // (-6, -8), not (3, -6)
    // Finding the point by index also writes its real key into the item. The steps below rely on
    // this, as the indices shift from then on.
    QCOMPARE(stored().key, second->key());

    // One change to the list and what a refresh must then give. One of out and back is null in
    // each step, and index is the id expected in the stored item.
    struct Step
    {
        const char *what;
        KwGraphOverlay *out, *back;
        bool found;
        int index;
    };
    // The steps build on each other. From [first, second] the list becomes [second], [second,
    // first], [first] and [first, second], so the item's index goes 0, 0, -1, 1. In the third step
    // index 0 holds the other point, so falling back on the index would show (3, -6). In the last
    // step the stored index is -1, and the key has to find the point.
    const Step steps[] = {
        {"the first point deleted", first, nullptr, true, 0},
        {"the first point back, last", nullptr, first, true, 0},
        {"its own point deleted", second, nullptr, false, -1},
        {"its own point back, last", nullptr, second, true, 1},
    };
    for (const Step &step : steps) {
        if (step.out)
            points.takeOut(step.out);
        if (step.back)
            points.restore(step.back);
        QVERIFY2(g.scene().refreshItemAnnotation(&a, true) == step.found, step.what);
        // Text and anchor are compared in every step, also while the point is gone, when the
        // annotation must stand where it was. The anchor may be off by less than a pixel.
        QVERIFY2(a.replacementFor(QStringLiteral("$point")) == shown, step.what);
        QVERIFY2(stored().id == step.index, step.what);
        QVERIFY2((a.anchorScreen() - at).manhattanLength() < 1.0, step.what);
    }
}

void TstGraphItems::pointOnPlane()
{
    KwGraphWidget &g = *m_scene->graph;
    KwPlainGraphAnnotation a;
    // Chosen off the grid on both axes: with minor steps of 1, (4.2, -2.9) snaps to (4, -3).
    // Cutting to whole pixels moves the position far less than the half step that would change the
    // result.
    const KwVector s = m_scene->screen(4.2, -2.9);
    QVERIFY(g.scene().annotatePointOnPlane(&a, QPoint(int(s.x), int(s.y))));
    QCOMPARE(a.kind(), 13);
    QCOMPARE(a.reference(), -1);
    // The grid point: the plane snaps to its minor steps.
    // The value's sign is the graph labels' minus.
    QCOMPARE(a.shownText(), QStringLiteral("Point on Plane ( 4 , \u20133 )"));
    QCOMPARE(a.logicalX(), 4.0);
    KwPlainGraphAnnotation outside;
    // This pixel lies outside the 600 x 600 page. The call must refuse it and leave the annotation
    // without text.
    QVERIFY(!g.scene().annotatePointOnPlane(&outside, QPoint(-500, -500)));
    QVERIFY(outside.text().isEmpty());
}

KW_TEST_MAIN(TstGraphItems)

#include "tst_graphitems.moc"
