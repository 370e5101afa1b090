#include "kwtest.h"

#include "kwtestgraph.h"
#include "tst_graphwidget_fixture.h"

#include "graph/constants/kwconstantset.h"
#include "graph/model/kwgraph.h"
#include "graph/space/kwspace3d.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

namespace {

// What the model holds beyond its stored block: every field of every sample, point of
// interest and crossing of each record (family members included), the plane's axes as
// set up for drawing, and the space's elements (their addresses: a frame that builds
// its axes again makes new ones).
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
    const QVector<KwFunction5> &functions = graph.model().functions();
    for (int i = 0; i < functions.size(); ++i) {
        const KwFunction5 &f = functions.at(i);
        const QString at = QStringLiteral("f%1").arg(i);
        lines << at + QStringLiteral(" prepared %1 kind %2 elements %3").arg(f.prepared).arg(f.functionKind())
                          .arg(f.surfaceElements.size());
        segmentsOf(at, f.segments);
        for (const KwPointOfInterest &p : f.pointsOfInterest)
            lines << at + QStringLiteral(" poi ") + point(p);
        for (const KwPointOfInterest &p : f.crossings)
            lines << at + QStringLiteral(" crossing ") + point(p);
        for (int m = 0; m < f.familyMembers.size(); ++m)
            segmentsOf(at + QStringLiteral(" m%1 %2").arg(m).arg(f.familyMembers.at(m).value),
                       f.familyMembers.at(m).segments);
    }
    const KwPlane5 &plane = graph.model().plane();
    for (const KwAxis5 *axis : {plane.xAxis.get(), plane.yAxis.get()}) {
        if (axis)
            lines << QStringLiteral("axis %1 %2 %3 %4").arg(axis->options.sizeFactor)
                         .arg(axis->options.useAlternativeEndTitle).arg(axis->showZeroNotation)
                         .arg(axis->zeroNotationBefore);
    }
    const KwSpace3D &space = graph.model().space();
    QStringList elements;
    for (const Kw3DElement *e : space.ownedElements())
        elements << QString::number(quintptr(e), 16) + QLatin1Char(':') + QString::number(e->group);
    lines << QStringLiteral("space %1 drawn %2 ").arg(space.ownedElements().size())
                 .arg(space.drawingList().size()) + elements.join(QLatin1Char(' '));
    return lines;
}

QByteArray storedBytes(const KwGraphWidget &graph)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    graph.model().writeStream(stream);
    return bytes;
}

} // namespace

class TestGraphView : public QObject
{
    Q_OBJECT

private slots:
    void paintingLeavesTheModelAsTheComputeLeftIt_data();
    void paintingLeavesTheModelAsTheComputeLeftIt();
};

void TestGraphView::paintingLeavesTheModelAsTheComputeLeftIt_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("overlays");
    QTest::addColumn<bool>("family");
    QTest::newRow("curves, every overlay") << QStringList{"y=x^2/4", "y=sin(x)"} << true << false;
    QTest::newRow("inequation, relation, every overlay") << QStringList{"y<x", "x^2+y^2=9"} << true << false;
    QTest::newRow("parametric, two branches, every overlay")
        << QStringList{"y=±sqrt(9-x^2)", "(3cos(t),2sin(t))"} << true << false;
    QTest::newRow("family, every overlay") << QStringList{"y=a*x^2"} << true << true;
    QTest::newRow("surface") << QStringList{"z=x^2-y^2"} << false << false;
}

// Laid out and sampled at the change (no paint yet), then painted twice: neither paint
// changes a field of the model, and the two pictures are the same.
void TestGraphView::paintingLeavesTheModelAsTheComputeLeftIt()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, overlays);
    QFETCH(bool, family);
    GraphFixture fx;
    for (const QString &text : texts)
        fx.add(text);
    if (overlays) {
        addRangeAndOverlays(*fx.graph, 0, 4);
        // A tangent that asks for neither line is given the tangent by the compute step.
        fx.graph->derivatives.tangent(0)->m_showTangent = false;
        fx.graph->derivatives.tangent(0)->m_showNormal = false;
        fx.graph->SetAllChange();
    }
    if (family)
        fx.graph->constantSet()->toggleFamily(0);
    const QRect frame(0, 0, 600, 600);
    QVERIFY(fx.graph->layOutIn(frame, false));
    QVERIFY(!fx.graph->anyChangeFlag());
    const QByteArray bytes = storedBytes(*fx.graph);
    const QStringList fields = sampleFields(*fx.graph);
    // Samples in the plane, elements in space.
    QVERIFY(fields.join(QLatin1Char('\n')).size() > 2000);

    const QImage first = fx.paint(frame.size());
    QCOMPARE(storedBytes(*fx.graph), bytes);
    QCOMPARE(sampleFields(*fx.graph), fields);
    const QImage second = fx.paint(frame.size());
    QCOMPARE(storedBytes(*fx.graph), bytes);
    QCOMPARE(sampleFields(*fx.graph), fields);
    QVERIFY(second == first);
    QImage blank(first.size(), first.format());
    blank.fill(Qt::white);
    QVERIFY(first != blank);
}

QTEST_MAIN(TestGraphView)
#include "tst_graphview.moc"
