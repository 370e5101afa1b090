// The function graph figure lays its graph out in the frame when the frame or the graph
// changes, so that its paint, with or without the font scaling of a render, only draws.
#include "kwtest.h"
#include "kwtestfigurepoints.h"

#include "figures/graph/kwfiggraph.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QVector<KwVector> frame = {{20, 20}, {420, 20}, {420, 320}, {20, 320}};

// What a layout and a compute leave in the graph: options, the plane's place, every
// sample, point of interest and crossing.
QStringList graphFields(const KwGraphWidget &graph)
{
    QStringList lines;
    KwOptionGraph4 options = graph.model().options();
    lines += options.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
    lines << QStringLiteral("rect %1 %2 %3 %4").arg(graph.graphicRect.x()).arg(graph.graphicRect.y())
                 .arg(graph.graphicRect.width()).arg(graph.graphicRect.height());
    lines << QStringLiteral("plane %1 %2 %3 %4").arg(graph.plane.screenLeft()).arg(graph.plane.screenTop())
                 .arg(graph.plane.screenRight()).arg(graph.plane.screenBottom());
    for (int i = 0; i < graph.model().functionCount(); ++i) {
        const KwFunction5 &f = graph.model().functions().at(i);
        for (int s = 0; s < f.segments.size(); ++s) {
            for (const KwFunctionSample &p : f.segments.at(s).samples)
                lines << QStringLiteral("f%1 s%2 %3 %4 %5").arg(i).arg(s).arg(p.x, 0, 'g', 17)
                             .arg(p.y, 0, 'g', 17).arg(p.defined);
        }
        for (const KwPointOfInterest &p : f.pointsOfInterest)
            lines << QStringLiteral("f%1 poi %2 %3 %4").arg(i).arg(p.type).arg(p.position.x, 0, 'g', 17)
                         .arg(p.position.y, 0, 'g', 17);
    }
    lines << QStringLiteral("crossings %1").arg(graph.intersections.size());
    return lines;
}

QImage paint(KwFigGraph &figure)
{
    QImage image(460, 360, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    figure.drawLine(&painter, KwPen(), QBrush(), nullptr);
    return image;
}

} // namespace

class TestGraphFigure : public QObject
{
    Q_OBJECT

private slots:
    void aFrameChangeLaysOutBeforeThePaint_data();
    void aFrameChangeLaysOutBeforeThePaint();
};

void TestGraphFigure::aFrameChangeLaysOutBeforeThePaint_data()
{
    QTest::addColumn<int>("change"); // 0 a corner dragged, 1 the frame moved, 2 a setter
    QTest::addColumn<bool>("fontScaled");
    QTest::addColumn<QString>("text");
    QTest::newRow("resized") << 0 << false << QStringLiteral("y=x^2-4");
    QTest::newRow("moved") << 1 << false << QStringLiteral("y=x^2-4");
    QTest::newRow("resized, font-scaled render") << 0 << true << QStringLiteral("y=x^2-4");
    QTest::newRow("function changed, font-scaled render") << 2 << true << QStringLiteral("y=x^2-4");
    QTest::newRow("surface resized") << 0 << false << QStringLiteral("z=x*y");
}

// The figure's graph is laid out and sampled when it gets its constants, its frame or a
// new function; the two paints that follow find every field as the change left it.
void TestGraphFigure::aFrameChangeLaysOutBeforeThePaint()
{
    QFETCH(int, change);
    QFETCH(bool, fontScaled);
    QFETCH(QString, text);
    KwConstantSet constants;
    auto figure = std::make_unique<KwFigGraph>();
    figure->setScale(1.0);
    figure->m_GraphData->m_RenderFlag = fontScaled;
    KwTest::place(*figure, frame);
    KwGraphWidget &graph = figure->graph();
    KwFunction5 f;
    f.options = graph.model().options().functionOptions[0];
    f.options.Entered = text;
    QVERIFY(graph.model().setFunctions({f}));
    // Handed its constants and scale, as a page does after reading or making it: laid
    // out now.
    figure->setConstants(&constants);
    figure->setScale(1.0);
    QVERIFY(!graph.anyChangeFlag());
    QCOMPARE(graph.graphicRect, figure->graphRect());
    const QStringList placed = graphFields(graph);
    QCOMPARE(graphFields(graph), placed);
    paint(*figure);
    QCOMPARE(graphFields(graph), placed);

    if (change == 0)
        figure->ModifyCP(2, KwTest::at(500, 400), KwVector(500, 400), false, false);
    else if (change == 1)
        figure->TranslateAllCP(KwVector(-15, 10));
    else
        QVERIFY(graph.model().setFunctionText(0, QStringLiteral("y=4-x^2")));
    QVERIFY(!graph.anyChangeFlag());
    QCOMPARE(graph.graphicRect, figure->graphRect());
    const QStringList changed = graphFields(graph);
    QVERIFY(changed != placed);
    if (graph.is3D())
        QVERIFY(!graph.model().functions().at(0).surfaceElements.isEmpty());
    else
        QVERIFY(graph.model().functions().at(0).segments.value(0).samples.size() > 20);
    const QImage first = paint(*figure);
    QCOMPARE(graphFields(graph), changed);
    QCOMPARE(paint(*figure), first);
    QCOMPARE(graphFields(graph), changed);
    QVERIFY(!KwTest::inkBox(first, QRect(QPoint(0, 0), first.size()), 160).isNull());
}

KW_TEST_MAIN(TestGraphFigure)
#include "tst_graphfigure.moc"
