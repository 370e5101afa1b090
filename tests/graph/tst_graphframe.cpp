#include "kwtest.h"
#include "tst_graphwidget_fixture.h"

#include "graph/options/kwoptiongraph4.h"
#include "kwtestgraph.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// How a frame is painted: the page's size, the device's pixel ratio and the painter's
// offset.
struct Frame
{
    QSize size = QSize(600, 500);
    double ratio = 1.0;
    QPointF offset;
};

QImage paintFrame(KwGraphWidget &graph, const Frame &frame)
{
    QImage image(frame.size * frame.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(frame.ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(frame.offset);
    graph.paintOn(&painter, QRect(QPoint(0, 0), frame.size));
    return image;
}

// Three curves, one with a jump, over the fixture's plane.
void addCurves(GraphFixture &fixture)
{
    fixture.add(QStringLiteral("y=x^2-4"));
    fixture.add(QStringLiteral("y=3sin(x)"));
    fixture.add(QStringLiteral("y=1/(x-2)"));
}

using Change = std::function<void(KwGraphWidget &, Frame &)>;
using Setup = std::function<void(GraphFixture &)>;

// The fixture's curves with one curve's pen changed before the first frame.
Setup curvesWithPen(int index, const std::function<void(KwPen &)> &change)
{
    return [index, change](GraphFixture &fixture) {
        addCurves(fixture);
        change(KwTestGraphEdit(fixture.graph->scene()).functions()[index].options().pen());
    };
}

KwOptionGraph4 optionsOf(const KwGraphWidget &graph)
{
    KwOptionGraph4 options;
    options.assign(graph.scene().options());
    return options;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Frame)

// A graph painted again shows what it holds now: the pixels a frame left are reused only
// while the frame would draw the same, and a frame after any change a user can see
// equals a new graph's first frame of the same content.
class TstGraphFrame : public QObject
{
    Q_OBJECT

private slots:
    void changeShowsInTheNextFrame_data();
    void changeShowsInTheNextFrame();
    void unchangedFrameIsCopied();
    void curveChangeRedrawsOnlyNearIt();
    void windowShowsTheChange();
    void graphOnALargerPage();
};

void TstGraphFrame::changeShowsInTheNextFrame_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Frame>("start");
    auto row = [](const char *name, const Change &change, const Setup &setup = addCurves, const Frame &start = Frame()) {
        QTest::newRow(name) << change << setup << start;
    };
    row("function text", Change([](KwGraphWidget &g, Frame &) {
        QVERIFY(g.scene().model().setFunctionText(0, QStringLiteral("y=x^2-3")));
    }));
    row("function colour", Change([](KwGraphWidget &g, Frame &) {
        KwOptionFunction4 options = g.scene().functions().at(1).options();
        options.pen().setColor(QColor(20, 160, 90));
        QVERIFY(g.scene().model().setFunctionOptions(1, options));
    }));
    row("function width on the record", Change([](KwGraphWidget &g, Frame &) {
        KwTestGraphEdit(g.scene()).functions()[2].options().pen().setPoints(3.0);
    }));
    row("hidden function", Change([](KwGraphWidget &g, Frame &) {
        KwOptionFunction4 options = g.scene().functions().at(0).options();
        options.setShowFunction(false);
        QVERIFY(g.scene().model().setFunctionOptions(0, options));
    }));
    row("range", Change([](KwGraphWidget &g, Frame &) {
        KwOptionGraph4 options = optionsOf(g);
        options.plane().xOpt().setMax(QStringLiteral("6"));
        QVERIFY(g.scene().model().setOptions(options));
    }));
    row("filled background", Change([](KwGraphWidget &g, Frame &) {
        KwOptionGraph4 options = optionsOf(g);
        options.plane().setFillBackground(true);
        options.plane().setBackgroundColor(QColor(250, 240, 200));
        QVERIFY(g.scene().model().setOptions(options));
    }));
    row("grid colour from the settings", Change([](KwGraphWidget &g, Frame &) {
        KwOptionGraph4 options = optionsOf(g);
        {
            auto value = options.plane().grid().xGridMajorPen();
            value.setColor(QColor(200, 40, 40));
            options.plane().grid().setXGridMajorPen(value);
        }
        {
            auto value = options.plane().grid().yGridMinorPen();
            value.setColor(QColor(40, 40, 200));
            options.plane().grid().setYGridMinorPen(value);
        }
        options.saveSettings(QStringLiteral("FrameTest"));
        KwOptionGraph4 read = optionsOf(g);
        read.loadSettings(QStringLiteral("FrameTest"));
        QVERIFY(g.scene().model().setOptions(read));
    }));
    row("size", Change([](KwGraphWidget &, Frame &frame) { frame.size = QSize(700, 420); }));
    row("pixel ratio", Change([](KwGraphWidget &, Frame &frame) { frame.ratio = 2.0; }));
    row("painter offset", Change([](KwGraphWidget &, Frame &frame) { frame.offset = QPointF(7, 3); }));
    const Change moveFirst = [](KwGraphWidget &g, Frame &) {
        QVERIFY(g.scene().model().setFunctionText(0, QStringLiteral("y=x^2-3")));
    };
    row("curve moved over the others", [](KwGraphWidget &g, Frame &) {
        QVERIFY(g.scene().model().setFunctionText(2, QStringLiteral("y=1/(x+1)")));
    });
    row("curve moved under one that doubles back through it", moveFirst, [](GraphFixture &fixture) {
        fixture.add(QStringLiteral("y=x^2-4"));
        fixture.add(QStringLiteral("x=4sin(2t); y=5cos(3t)"));
    });
    // A corner whose miter lies on the moved curve.
    row("curve moved under a wide mitred corner", moveFirst, [](GraphFixture &fixture) {
        addCurves(fixture);
        fixture.add(QStringLiteral("y=abs(4(x-3))+5"), [](KwOptionFunction4 &o) {
            o.pen().setPoints(9.0);
            o.pen().setJoinStyle(Qt::MiterJoin);
        });
    });
    row("wide mitred corner moved", [](KwGraphWidget &g, Frame &) {
        QVERIFY(g.scene().model().setFunctionText(3, QStringLiteral("y=abs(4x)-3")));
    }, [](GraphFixture &fixture) {
        addCurves(fixture);
        fixture.add(QStringLiteral("y=abs(4x)-4"), [](KwOptionFunction4 &o) {
            o.pen().setPoints(12.0);
            o.pen().setJoinStyle(Qt::MiterJoin);
        });
    });
    row("curve moved under a dashed one", moveFirst, curvesWithPen(1, [](KwPen &pen) {
        pen.setPoints(3.0);
        pen.setStyle(Qt::DashLine);
    }));
    row("dashed curve moved", moveFirst, curvesWithPen(0, [](KwPen &pen) { pen.setStyle(Qt::DashDotLine); }));
    row("curve of marks moved", moveFirst, [](GraphFixture &fixture) {
        addCurves(fixture);
        KwTestGraphEdit(fixture.graph->scene()).functions()[0].options().setPlotAsPoints(true);
    });
    row("curve moved off the view", [](KwGraphWidget &g, Frame &) {
        QVERIFY(g.scene().model().setFunctionText(0, QStringLiteral("y=x^2+40")));
    });
    Frame offset;
    offset.offset = QPointF(9, 5);
    row("curve moved at a painter offset", moveFirst, addCurves, offset);
}

void TstGraphFrame::changeShowsInTheNextFrame()
{
    QFETCH(Change, change);
    QFETCH(Setup, setup);
    QFETCH(Frame, start);
    GraphFixture shown;
    setup(shown);
    Frame frame = start;
    const QImage first = paintFrame(*shown.graph, frame);
    QCOMPARE(paintFrame(*shown.graph, frame), first);
    change(*shown.graph, frame);
    const QImage changed = paintFrame(*shown.graph, frame);
    QVERIFY(changed != first);

    GraphFixture fresh;
    setup(fresh);
    Frame freshFrame = start;
    change(*fresh.graph, freshFrame);
    const QImage expected = paintFrame(*fresh.graph, freshFrame);
    QCOMPARE(changed, expected);
    // Painted again with nothing changed, the frame stays as it is.
    QCOMPARE(paintFrame(*shown.graph, frame), expected);
}

void TstGraphFrame::unchangedFrameIsCopied()
{
    GraphFixture fixture;
    addCurves(fixture);
    KwGraphWidget &graph = *fixture.graph;
    const KwKeptFrame &kept = graph.scene().view().keptFrame();
    const Frame frame;
    // The first frame is painted by the render that lays the graph out, the second by
    // one that only draws; from then on an unchanged frame is kept.
    const QImage first = paintFrame(graph, frame);
    QCOMPARE(paintFrame(graph, frame), first);
    const int base = kept.baseDrawings();
    const int rest = kept.restDrawings();
    // Everything sampled again to the same curves draws nothing.
    graph.scene().SetAllChange();
    QCOMPARE(paintFrame(graph, frame), first);
    QCOMPARE(kept.restDrawings(), rest);
    // One curve changed: the background, grid and axes are copied, the rest drawn on them.
    QVERIFY(graph.scene().model().setFunctionText(1, QStringLiteral("y=2sin(x)")));
    const QImage changed = paintFrame(graph, frame);
    QCOMPARE(kept.baseDrawings(), base);
    QCOMPARE(kept.restDrawings(), rest + 1);
    GraphFixture fresh;
    fresh.add(QStringLiteral("y=x^2-4"));
    fresh.add(QStringLiteral("y=2sin(x)"));
    fresh.add(QStringLiteral("y=1/(x-2)"));
    QCOMPARE(changed, paintFrame(*fresh.graph, frame));
}

// A curve that changes in a small part of the plane draws the frame again only near it,
// old and new, and the frame is the one a new graph paints.
void TstGraphFrame::curveChangeRedrawsOnlyNearIt()
{
    auto setUp = [](GraphFixture &fixture, const QString &arc) {
        addCurves(fixture);
        fixture.add(arc);
    };
    GraphFixture shown;
    setUp(shown, QStringLiteral("y=sqrt(4-x^2)"));
    const KwKeptFrame &kept = shown.graph->scene().view().keptFrame();
    const Frame frame;
    paintFrame(*shown.graph, frame);
    const QImage first = paintFrame(*shown.graph, frame);
    const int base = kept.baseDrawings();
    QVERIFY(shown.graph->scene().model().setFunctionText(3, QStringLiteral("y=sqrt(4-x^2)+1")));
    const QImage changed = paintFrame(*shown.graph, frame);
    QCOMPARE(kept.baseDrawings(), base);
    const QRegion redrawn = kept.lastRedrawn();
    QVERIFY(!redrawn.isEmpty());
    // The arcs' box, with room for the pen and a tile.
    const QRect arcs = QRectF(shown.screen(-2, 3), shown.screen(2, 0)).normalized().toAlignedRect().adjusted(-24, -24, 24, 24);
    QVERIFY2(arcs.contains(redrawn.boundingRect()), qPrintable(QStringLiteral("redrawn %1,%2 %3x%4")
                                                                       .arg(redrawn.boundingRect().x())
                                                                       .arg(redrawn.boundingRect().y())
                                                                       .arg(redrawn.boundingRect().width())
                                                                       .arg(redrawn.boundingRect().height())));
    for (int y = 0; y < changed.height(); ++y) {
        for (int x = 0; x < changed.width(); ++x) {
            if (changed.pixel(x, y) != first.pixel(x, y))
                QVERIFY(redrawn.contains(QPoint(x, y)));
        }
    }
    GraphFixture fresh;
    setUp(fresh, QStringLiteral("y=sqrt(4-x^2)+1"));
    QCOMPARE(changed, paintFrame(*fresh.graph, frame));
}

void TstGraphFrame::windowShowsTheChange()
{
    auto shownWindow = [](GraphFixture &fixture) {
        fixture.graph->resize(520, 430);
        fixture.graph->show();
        return QTest::qWaitForWindowExposed(fixture.graph.get());
    };
    auto grabbed = [](GraphFixture &fixture) { return fixture.graph->grab().toImage(); };
    GraphFixture shown;
    addCurves(shown);
    QVERIFY(shownWindow(shown));
    const QImage first = grabbed(shown);
    QCOMPARE(grabbed(shown), first);
    QVERIFY(shown.graph->scene().model().setFunctionText(2, QStringLiteral("y=1/(x+3)")));
    const QImage changed = grabbed(shown);
    QVERIFY(changed != first);
    GraphFixture fresh;
    fresh.add(QStringLiteral("y=x^2-4"));
    fresh.add(QStringLiteral("y=3sin(x)"));
    fresh.add(QStringLiteral("y=1/(x+3)"));
    QVERIFY(shownWindow(fresh));
    QCOMPARE(changed, grabbed(fresh));
}

// A graph drawn on a part of a page, as a figure in a drawing: ink elsewhere on the page
// changing between frames leaves the graph's kept pixels in use, and the page shows the
// graph as a fresh one draws it.
void TstGraphFrame::graphOnALargerPage()
{
    GraphFixture shown;
    addCurves(shown);
    const QRect graphBox(0, 0, 400, 300);
    auto page = [&graphBox](KwGraphWidget &graph, const QColor &elsewhere) {
        QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(QRect(700, 500, 200, 100), elsewhere);
        painter.translate(150, 120);
        graph.paintOn(&painter, graphBox);
        return image;
    };
    page(*shown.graph, Qt::red);
    page(*shown.graph, Qt::red);
    const int rest = shown.graph->scene().view().keptFrame().restDrawings();
    const QImage blue = page(*shown.graph, Qt::blue);
    QCOMPARE(shown.graph->scene().view().keptFrame().restDrawings(), rest);
    GraphFixture fresh;
    addCurves(fresh);
    QCOMPARE(blue, page(*fresh.graph, Qt::blue));
    // Ink under the graph is not the ink the kept pixels were drawn on: drawn again.
    const auto overGreen = [&](GraphFixture &fixture) {
        QImage image = blue;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(QRect(200, 200, 50, 50), Qt::green);
        painter.translate(150, 120);
        fixture.graph->paintOn(&painter, graphBox);
        painter.end();
        return image;
    };
    const QImage under = overGreen(shown);
    QCOMPARE(shown.graph->scene().view().keptFrame().restDrawings(), rest + 1);
    const QImage freshUnder = overGreen(fresh);
    QCOMPARE(under, freshUnder);
}

KW_TEST_MAIN(TstGraphFrame)

#include "tst_graphframe.moc"
