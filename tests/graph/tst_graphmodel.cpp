#include "kwtest.h"

#include "tst_graphwidget_fixture.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"
#include "graph/model/kwgraph.h"
#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace {

// Everything the model holds, one line per field: the graph options and each function's
// options as record text (one key per field), then every sample and point of interest.
QStringList modelFields(KwGraphWidget &graph)
{
    QStringList lines;
    KwOptionGraph4 options = graph.scene().model().options();
    lines += options.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
    lines << QStringLiteral("sizeFactor %1 %2").arg(graph.scene().plane().options().sizeFactor()).arg(options.space().sizeFactor());
    lines << QStringLiteral("plane %1 %2 %3 %4").arg(graph.scene().plane().screenLeft()).arg(graph.scene().plane().screenTop())
                 .arg(graph.scene().plane().screenRight()).arg(graph.scene().plane().screenBottom());
    for (int i = 0; i < graph.scene().model().functionCount(); ++i) {
        const KwFunction5 &f = graph.scene().model().functions().at(i);
        KwOptionFunction4 o = f.options();
        for (const QString &line : o.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n')))
            lines << QStringLiteral("f%1 ").arg(i) + line;
        for (int s = 0; s < f.segments().size(); ++s) {
            for (const KwFunctionSample &p : f.segments().at(s).samples)
                lines << QStringLiteral("f%1 s%2 %3 %4 %5 %6 %7").arg(i).arg(s).arg(p.x, 0, 'g', 17)
                             .arg(p.y, 0, 'g', 17).arg(p.dy, 0, 'g', 17).arg(p.defined).arg(p.breakBefore);
        }
        for (const KwPointOfInterest &p : f.pointsOfInterest())
            lines << QStringLiteral("f%1 poi %2 %3 %4").arg(i).arg(p.type).arg(p.position.x, 0, 'g', 17).arg(p.position.y, 0, 'g', 17);
        for (int m = 0; m < f.familyMembers().size(); ++m) {
            const KwFunction5::FamilyMember &member = f.familyMembers().at(m);
            for (const KwFunctionSegment &segment : member.segments) {
                for (const KwFunctionSample &p : segment.samples)
                    lines << QStringLiteral("f%1 m%2 %3 %4 %5").arg(i).arg(m).arg(member.value)
                                 .arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
            }
        }
    }
    for (int t = 0; t < graph.scene().tables().size(); ++t)
        lines << QStringLiteral("table %1 %2").arg(t).arg(graph.scene().tables().table(t)->clipboardText());
    lines << QStringLiteral("crossings %1").arg(graph.scene().view().intersections().size());
    return lines;
}

QString pointLine(const KwPointOfInterest &p)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14")
        .arg(p.type).arg(p.fn).arg(p.fn2).arg(p.segmentIndex).arg(p.auxIndex).arg(p.id)
        .arg(p.position.x, 0, 'g', 17).arg(p.position.y, 0, 'g', 17)
        .arg(p.screenPoint.x(), 0, 'g', 17).arg(p.screenPoint.y(), 0, 'g', 17)
        .arg(p.onEquation).arg(p.boundaryCount).arg(p.parameter, 0, 'g', 17).arg(p.regionVertex);
}

// modelFields with every field of every point of interest and crossing, in list order.
QStringList computedFields(KwGraphWidget &graph)
{
    QStringList lines = modelFields(graph);
    for (int i = 0; i < graph.scene().functions().size(); ++i) {
        const KwFunction5 &f = graph.scene().functions().at(i);
        lines << QStringLiteral("f%1 prepared %2 kind %3 segments %4").arg(i).arg(f.isPrepared())
                     .arg(f.functionKind()).arg(f.segments().size());
        for (const KwPointOfInterest &p : f.pointsOfInterest())
            lines << QStringLiteral("f%1 poi ").arg(i) + pointLine(p);
        for (const KwPointOfInterest &p : f.crossings())
            lines << QStringLiteral("f%1 crossing ").arg(i) + pointLine(p);
    }
    for (const KwPointOfInterest &p : qAsConst(graph.scene().view().intersections()))
        lines << QStringLiteral("crossing ") + pointLine(p);
    lines << QStringLiteral("regions %1 jumps %2").arg(graph.scene().view().regions().size()).arg(graph.scene().view().jumpSegments().size());
    return lines;
}

const char *const tenCurves[] = {
    "y=x^2-4", "y=sin(x)", "y=3cos(x/2)", "y=x^3/20", "y=1/(x-2)",
    "y=sqrt(x+5)", "y=2x+1", "y=abs(x)-3", "y=exp(x/5)", "y=ln(x+10)",
};

// The samples of the first segment of function i, as (x, y) pairs.
QVector<QPointF> samplesOf(const KwGraphWidget &graph, int i)
{
    QVector<QPointF> points;
    const KwFunction5 &f = graph.scene().model().functions().at(i);
    if (!f.segments().isEmpty()) {
        for (const KwFunctionSample &s : f.segments().first().samples) {
            if (s.defined)
                points << QPointF(s.x, s.y);
        }
    }
    return points;
}

} // namespace

class TestGraphModel : public QObject
{
    Q_OBJECT

private slots:
    void paintingTwiceLeavesTheModelAsItWas_data();
    void paintingTwiceLeavesTheModelAsItWas();
    void aSetterSamplesWithoutAPaint_data();
    void aSetterSamplesWithoutAPaint();
    void anEqualValueIsNoChange();
    void undoAndRedoGoThroughTheModel();
    void anOverlayChangesThroughItsSetter_data();
    void anOverlayChangesThroughItsSetter();
    void aSpacePanIsNoStep();
    void aResizeLaysOutAndSamples_data();
    void aResizeLaysOutAndSamples();
    void contentBeforeAnyPaintIsSampledInThePage();
    void oneChangedFunctionGivesAFullCompute_data();
    void oneChangedFunctionGivesAFullCompute();
};

void TestGraphModel::paintingTwiceLeavesTheModelAsItWas_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("allDerivatives");
    QTest::addColumn<bool>("family");
    QTest::addColumn<int>("extra"); // 1 a table of values, 2 a change asking for a new layout
    QTest::newRow("curves") << QStringList{"y=x^2-4", "y=sin(x)", "y=1/(x-2)"} << false << false << 0;
    QTest::newRow("all derivatives") << QStringList{"y=x^3/20", "y=cos(x)"} << true << false << 0;
    QTest::newRow("family of a constant") << QStringList{"y=a*x"} << false << true << 0;
    QTest::newRow("family with a pole") << QStringList{"y=a/(x-1)"} << false << true << 0;
    QTest::newRow("inequation and relation") << QStringList{"y<x", "x^2+y^2=9"} << false << false << 0;
    QTest::newRow("surface") << QStringList{"z=x^2-y^2"} << false << false << 0;
    QTest::newRow("table of values") << QStringList{"y=x^2/4"} << false << false << 1;
    QTest::newRow("family and table") << QStringList{"y=a*x"} << false << true << 1;
    QTest::newRow("new range") << QStringList{"y=x^2-4", "y=sin(x)"} << false << false << 2;
    QTest::newRow("plane to space") << QStringList{"y=x"} << false << false << 3;
}

// The first paint lays the graph out and samples it; the second, with nothing changed,
// must find and leave every field as the first left it.
void TestGraphModel::paintingTwiceLeavesTheModelAsItWas()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, allDerivatives);
    QFETCH(bool, family);
    QFETCH(int, extra);
    GraphFixture fx;
    for (const QString &text : texts)
        fx.add(text);
    fx.graph->scene().setShowAllDerivatives(allDerivatives);
    if (family)
        fx.graph->scene().constantSet()->toggleFamily(0);
    if (extra == 1) {
        auto *t = new KwTableOfValues;
        t->setF1(0);
        t->setAuto(false);
        t->setStart(QStringLiteral("1"));
        t->setInc(QStringLiteral("1"));
        t->setCount(4);
        t->opt().setStyle(7);
        t->setSavedAnchorScreen(QPoint(520, 40));
        fx.graph->scene().tables().append(t);
        fx.graph->scene().SetAllChange();
    }
    fx.paint();
    if (extra == 2) {
        KwOptionGraph4 o = fx.graph->scene().model().options();
        GraphFixture::setRange(o.plane().xOpt(), -3, 7);
        QVERIFY(fx.graph->scene().model().setOptions(o));
        fx.paint();
    } else if (extra == 3) {
        QVERIFY(fx.graph->scene().model().setFunctionText(0, QStringLiteral("z=x*y")));
        fx.paint();
        QVERIFY(fx.graph->scene().is3D());
    }
    const QStringList first = modelFields(*fx.graph);
    // A family is sampled by the compute step: one member a step, -N to N.
    const KwConstantSet *set = fx.graph->scene().constantSet();
    QCOMPARE(fx.graph->scene().model().functions().at(0).familyMembers().size(),
             family && !fx.graph->scene().is3D() ? 2 * set->numberOfSteps() + 1 : 0);
    QVERIFY(first.size() > 50);
    for (const QString &line : first)
        QVERIFY2(!line.contains(QLatin1String("ShowDerivative=1")) && !line.contains(QLatin1String("ShowDerivative=true")),
                 qPrintable(line));
    const QImage image = fx.paint();
    QCOMPARE(modelFields(*fx.graph), first);
    QVERIFY(!fx.graph->scene().anyChangeFlag());
    // The derivatives the graph shows for all functions are drawn all the same.
    if (allDerivatives) {
        GraphFixture plain;
        for (const QString &text : texts)
            plain.add(text);
        QVERIFY(plain.paint() != image);
    }
}

void TestGraphModel::aSetterSamplesWithoutAPaint_data()
{
    QTest::addColumn<int>("setter");
    QTest::newRow("function text") << 0;
    QTest::newRow("function options") << 1;
    QTest::newRow("function list") << 2;
    QTest::newRow("options asking for a new layout") << 3;
    QTest::newRow("plane to space") << 4;
}

// Laid out once by a paint, then changed through a setter: the new samples are there at
// once, and the next paint has nothing left to compute.
void TestGraphModel::aSetterSamplesWithoutAPaint()
{
    QFETCH(int, setter);
    GraphFixture fx;
    fx.add(QStringLiteral("y=x"));
    fx.paint();
    QVERIFY(!samplesOf(*fx.graph, 0).isEmpty());
    KwGraph &model = fx.graph->scene().model();
    QSignalSpy changes(&model, &KwGraph::changed);
    if (setter == 0) {
        QVERIFY(model.setFunctionText(0, QStringLiteral("y=x^2")));
    } else if (setter == 1) {
        KwOptionFunction4 o = model.functions().at(0).options();
        o.setEntered(QStringLiteral("y=x^2"));
        QVERIFY(model.setFunctionOptions(0, o));
    } else if (setter == 2) {
        QVector<KwFunction5> records = model.functions();
        records[0].options().setEntered(QStringLiteral("y=x^2"));
        QVERIFY(model.setFunctions(records));
    } else if (setter == 3) {
        // Another x range: laid out again at once, with the curve's samples across it.
        QVERIFY(model.setFunctionText(0, QStringLiteral("y=x^2")));
        KwOptionGraph4 o = model.options();
        GraphFixture::setRange(o.plane().xOpt(), -2, 6);
        changes.clear();
        QVERIFY(model.setOptions(o));
        QVERIFY(!fx.graph->scene().anyChangeFlag());
        const QVector<QPointF> samples = samplesOf(*fx.graph, 0);
        QVERIFY(!samples.isEmpty());
        QVERIFY2(samples.first().x() > -2.5 && samples.first().x() < -1.5, qPrintable(QString::number(samples.first().x())));
    } else {
        QVERIFY(model.setFunctionText(0, QStringLiteral("z=x*y")));
        QVERIFY(fx.graph->scene().is3D());
        QVERIFY(!fx.graph->scene().anyChangeFlag());
        QVERIFY(!model.functions().at(0).surfaceElements().isEmpty());
        QVERIFY(fx.paint() != QImage());
        return;
    }
    QCOMPARE(changes.count(), 1);
    QVERIFY(!fx.graph->scene().anyChangeFlag());
    const QVector<QPointF> samples = samplesOf(*fx.graph, 0);
    QVERIFY(samples.size() > 20);
    for (const QPointF &p : samples)
        QVERIFY2(std::fabs(p.y() - p.x() * p.x()) < 1e-9 * std::max(1.0, p.y()),
                 qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
    // What the next paint draws is the new curve.
    const QImage image = fx.paint();
    QVERIFY(inkOf(image, fx.screen(2, 4), fx.colour(0)));
    QVERIFY(!inkOf(image, fx.screen(4, 4), fx.colour(0)));
}

// Setting what is already held changes nothing, emits nothing and records nothing.
void TestGraphModel::anEqualValueIsNoChange()
{
    KwGraphWidget graph(nullptr, true);
    KwFunction5 f;
    f.options().setEntered(QStringLiteral("y=x"));
    QVERIFY(graph.scene().model().setFunctions({f}));
    const int steps = graph.undoStack()->currentStep();
    QSignalSpy changes(&graph.scene().model(), &KwGraph::changed);
    QVERIFY(!graph.scene().model().setFunctions(graph.scene().model().functions()));
    QVERIFY(!graph.scene().model().setFunctionText(0, QStringLiteral("y=x")));
    QVERIFY(!graph.scene().model().setFunctionOptions(0, graph.scene().model().functions().at(0).options()));
    QVERIFY(!graph.scene().model().setFunctionText(1, QStringLiteral("y=2x")));
    QVERIFY(!graph.scene().model().setOptions(graph.scene().model().options()));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(graph.undoStack()->currentStep(), steps);
    // A field the stored block leaves out is a change all the same.
    KwOptionGraph4 hidden = graph.scene().model().options();
    hidden.setHideAll(true);
    QVERIFY(graph.scene().model().setOptions(hidden));
    QCOMPARE(changes.count(), 1);
}

// Each setter is one step; undo and redo restore through the model, which announces them,
// so the graph samples again.
void TestGraphModel::undoAndRedoGoThroughTheModel()
{
    GraphFixture fx;
    KwGraphWidget graph(nullptr, true);
    KwTestGraphEdit(graph.scene()).options().plane() = fx.graph->scene().options().plane();
    graph.scene().applyOptions(&graph.scene().options());
    KwFunction5 f;
    f.options().setEntered(QStringLiteral("y=x"));
    graph.scene().model().setFunctions({f});
    QImage image(600, 600, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        graph.paintOn(&painter, image.rect());
    }
    const int step = graph.undoStack()->currentStep();
    QVERIFY(graph.scene().model().setFunctionText(0, QStringLiteral("y=x^2")));
    KwOptionGraph4 o = graph.scene().model().options();
    o.plane().grid().setShowGrid(!o.plane().grid().showGrid());
    QVERIFY(graph.scene().model().setOptions(o));
    QCOMPARE(graph.undoStack()->currentStep(), step + 2);
    QSignalSpy changes(&graph.scene().model(), &KwGraph::changed);
    graph.undo();
    QCOMPARE(graph.scene().model().options().plane().grid().showGrid(), !o.plane().grid().showGrid());
    graph.undo();
    QCOMPARE(graph.scene().model().functions().at(0).options().entered(), QStringLiteral("y=x"));
    QCOMPARE(changes.count(), 2);
    const QVector<QPointF> back = samplesOf(graph, 0);
    QVERIFY(!back.isEmpty());
    for (const QPointF &p : back)
        QVERIFY(std::fabs(p.y() - p.x()) < 1e-9);
    graph.redo();
    QCOMPARE(graph.scene().model().functions().at(0).options().entered(), QStringLiteral("y=x^2"));
    QCOMPARE(graph.scene().model().functions().at(0).options().constantSet(), graph.scene().constantSet());
}

void TestGraphModel::anOverlayChangesThroughItsSetter_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("ruler drag") << 0;
    QTest::newRow("integral nudge") << 1;
    QTest::newRow("table orientation") << 2;
    QTest::newRow("integral turned") << 3;
    QTest::newRow("ruler edited") << 4;
}

// An overlay's drag, nudge or edit through the model: one signal and one step of the
// kind's edit record, the overlay computed again without a paint; the same value again
// is no change; undo and redo restore through the model, which announces them.
void TestGraphModel::anOverlayChangesThroughItsSetter()
{
    QFETCH(int, change);
    GraphFixture fx;
    fx.add(QStringLiteral("y=x"));
    KwGraphWidget &graph = *fx.graph;
    graph.createUndoStack();
    auto *ruler = new KwGraphRuler;
    ruler->setX1(QStringLiteral("1"));
    ruler->setY1(QStringLiteral("1"));
    ruler->setX2(QStringLiteral("3"));
    ruler->setY2(QStringLiteral("1"));
    graph.scene().addRuler(ruler);
    auto *integral = new KwIntegralFunction;
    integral->setF1(0);
    integral->setLow(QStringLiteral("0"));
    integral->setHigh(QStringLiteral("2"));
    QVERIFY(graph.scene().addIntegral(integral) >= 0);
    auto *table = new KwTableOfValues;
    table->setF1(0);
    table->opt().setStyle(1);
    graph.scene().addTableOfValues(table);
    fx.paint();
    QVERIFY(std::fabs(integral->definiteIntegral() - 2) < 1e-9);
    KwGraph &model = graph.scene().model();
    KwUndoStack *const undo = graph.undoStack();
    KwUndoStack *stack = undo;
    const int step = undo->currentStep();
    QSignalSpy changes(&model, &KwGraph::changed);
    auto doChange = [&]() {
        switch (change) {
        case 0: {
            KwMousePoint press, to;
            press.end = 1;
            to.world = KwVector(4, 2);
            return model.dragOverlay<KwGraphRuler>(0, press, to, 1.0, stack);
        }
        case 1:
            return model.moveOverlayBy<KwIntegralFunction>(0, 1, 0, 0, stack);
        case 2:
            return model.flipTableOrientation(0, stack);
        case 3:
            return model.setIntegralRotation(0, 1, stack);
        default: {
            KwGraphRuler edited;
            edited.assign(*ruler);
            edited.setX2(QStringLiteral("4"));
            edited.setY2(QStringLiteral("2"));
            return model.setOverlay<KwGraphRuler>(0, edited, stack);
        }
        }
    };
    auto state = [&]() {
        return QStringList{ruler->x2(), ruler->y2(), integral->low(), integral->high(),
                           QString::number(integral->rotate()), QString::number(table->opt().style())};
    };
    const QStringList before = state();
    QVERIFY(doChange());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), int(KwGraph::OverlaysChanged));
    QCOMPARE(undo->currentStep(), step + 1);
    QVERIFY(!graph.scene().anyChangeFlag());
    const QStringList after = state();
    QVERIFY(after != before);
    // Computed at the change: no paint between.
    if (change == 0 || change == 4)
        QCOMPARE(ruler->world2().toQPointF(), QPointF(4, 2));
    if (change == 1) {
        // Of y = x: (high^2 - low^2) / 2 over the bounds the nudge left.
        const double low = integral->low().toDouble(), high = integral->high().toDouble();
        QVERIFY(high != 2 || low != 0);
        QVERIFY2(std::fabs(integral->definiteIntegral() - (high * high - low * low) / 2) < 1e-9,
                 qPrintable(QString::number(integral->definiteIntegral())));
    }
    if (change == 2)
        QCOMPARE(table->opt().style(), 5);
    // The overlay as it is now is no change (a flip always is one).
    if (change != 2 && change != 1) {
        QVERIFY(!doChange());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(undo->currentStep(), step + 1);
    }
    changes.clear();
    graph.undo();
    QCOMPARE(state(), before);
    QCOMPARE(changes.count(), 1);
    // Computed again at the undo.
    if (change == 1)
        QVERIFY(std::fabs(integral->definiteIntegral() - 2) < 1e-9);
    if (change == 0)
        QCOMPARE(ruler->world2().toQPointF(), QPointF(3, 1));
    graph.redo();
    QCOMPARE(state(), after);
    QCOMPARE(changes.count(), 2);
    // Without a stack the change is made and announced, with no step.
    graph.undo();
    QCOMPARE(state(), before);
    stack = nullptr;
    changes.clear();
    QVERIFY(doChange());
    QCOMPARE(state(), after);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undo->currentStep(), step);
}

// The pan of a 3-D view moves its offsets through the model without an undo step.
void TestGraphModel::aSpacePanIsNoStep()
{
    KwGraphWidget graph(nullptr, true);
    QSignalSpy changes(&graph.scene().model(), &KwGraph::changed);
    const int step = graph.undoStack()->currentStep();
    QVERIFY(graph.scene().model().setSpaceOffset(12, -7));
    QVERIFY(!graph.scene().model().setSpaceOffset(12, -7));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(graph.scene().model().options().space().xOffset(), 12.0);
    QCOMPARE(graph.scene().model().options().space().yOffset(), -7.0);
    QCOMPARE(graph.undoStack()->currentStep(), step);
}

void TestGraphModel::aResizeLaysOutAndSamples_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plane") << QStringLiteral("y=x^2-4");
    QTest::newRow("space") << QStringLiteral("z=x*y");
}

// A graph given its size (a resize of a graph whose page follows the widget) is laid out
// and sampled at once, before any paint; the paint that follows changes no field.
void TestGraphModel::aResizeLaysOutAndSamples()
{
    QFETCH(QString, text);
    GraphFixture fx;
    fx.graph->setPageFollowsWidget(true);
    fx.add(text);
    fx.graph->resize(500, 400);
    QResizeEvent resized(QSize(500, 400), QSize());
    QCoreApplication::sendEvent(fx.graph.get(), &resized);
    QVERIFY(!fx.graph->scene().anyChangeFlag());
    // The page is the widget's size at the view scale.
    const QRect page = fx.graph->pageRectangle();
    QVERIFY(page.width() > 200);
    QCOMPARE(fx.graph->scene().graphicRect(), page);
    if (fx.graph->scene().is3D()) {
        QVERIFY(!fx.graph->scene().model().functions().at(0).surfaceElements().isEmpty());
    } else {
        QVERIFY(samplesOf(*fx.graph, 0).size() > 20);
        QVERIFY(fx.graph->scene().plane().screenRight() <= page.width() && fx.graph->scene().plane().screenRight() > page.width() * 3 / 4);
    }
    const QStringList laid = modelFields(*fx.graph);
    fx.paint(page.size());
    QCOMPARE(modelFields(*fx.graph), laid);
    // Another size: laid out anew at the resize.
    fx.graph->resize(300, 300);
    QResizeEvent smaller(QSize(300, 300), QSize(500, 400));
    QCoreApplication::sendEvent(fx.graph.get(), &smaller);
    QCOMPARE(fx.graph->scene().graphicRect(), fx.graph->pageRectangle());
    QVERIFY(fx.graph->scene().graphicRect().width() < page.width());
    if (!fx.graph->scene().is3D())
        QVERIFY(fx.graph->scene().plane().screenRight() <= fx.graph->scene().graphicRect().width());
    QVERIFY(modelFields(*fx.graph) != laid);
}

// A graph that has a page but was never painted samples the content it is given in that
// page; its first paint finds nothing to lay out or compute.
void TestGraphModel::contentBeforeAnyPaintIsSampledInThePage()
{
    GraphFixture fx;
    const QRect page(0, 0, 600, 600);
    fx.graph->setPageRect(page);
    KwFunction5 f;
    f.setOptions(fx.graph->scene().options().functionOptions[0]);
    f.options().setEntered(QStringLiteral("y=x^2-4"));
    QVERIFY(fx.graph->scene().model().setFunctions({f}));
    QVERIFY(!fx.graph->scene().anyChangeFlag());
    QCOMPARE(fx.graph->scene().graphicRect(), page);
    QVERIFY(samplesOf(*fx.graph, 0).size() > 20);
    const QStringList laid = modelFields(*fx.graph);
    const QImage image = fx.paint(page.size());
    QCOMPARE(modelFields(*fx.graph), laid);
    QVERIFY(inkOf(image, fx.screen(0, -4), fx.colour(0)));
}

void TestGraphModel::oneChangedFunctionGivesAFullCompute_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hide");
    QTest::newRow("first curve moved") << 0 << QStringLiteral("y=x^2-3") << false;
    QTest::newRow("a pole moved") << 4 << QStringLiteral("y=1/(x+1)") << false;
    QTest::newRow("last curve") << 9 << QStringLiteral("y=-x/2") << false;
    QTest::newRow("complex roots, other end titles") << 8 << QStringLiteral("z^3=1") << false;
    QTest::newRow("another kind") << 2 << QStringLiteral("x=y^2-5") << false;
    QTest::newRow("an inequation") << 1 << QStringLiteral("y<x") << false;
    QTest::newRow("a relation") << 3 << QStringLiteral("x^2+y^2=9") << false;
    QTest::newRow("emptied") << 6 << QString() << false;
    QTest::newRow("unreadable") << 7 << QStringLiteral("y=x$") << false;
    QTest::newRow("hidden") << 5 << QStringLiteral("y=sqrt(x+5)") << true;
}

// A function changed through the setter on a computed graph of ten: every sample, point
// of interest and crossing is what a graph made with the new text computes from nothing.
void TestGraphModel::oneChangedFunctionGivesAFullCompute()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, hide);
    GraphFixture changed, fresh;
    for (int i = 0; i < 10; ++i) {
        changed.add(QLatin1String(tenCurves[i]));
        fresh.add(i == index ? text : QLatin1String(tenCurves[i]),
                  [&](KwOptionFunction4 &o) { o.setShowFunction(!(hide && i == index)); });
    }
    changed.paint();
    QVERIFY(changed.graph->scene().view().intersections().size() > 10);
    KwGraph &model = changed.graph->scene().model();
    KwOptionFunction4 o = model.functions().at(index).options();
    o.setEntered(text);
    o.setShowFunction(!hide);
    QVERIFY(model.setFunctionOptions(index, o));
    QVERIFY(!changed.graph->scene().anyChangeFlag());
    const QImage freshImage = fresh.paint();
    QCOMPARE(computedFields(*changed.graph), computedFields(*fresh.graph));
    QVERIFY(changed.paint() == freshImage);
    // And back: the pairs kept from before the change are the first graph's again.
    GraphFixture original;
    for (const char *t : tenCurves)
        original.add(QLatin1String(t));
    const QImage originalImage = original.paint();
    QVERIFY(model.setFunctionOptions(index, original.graph->scene().functions().at(index).options()));
    QCOMPARE(computedFields(*changed.graph), computedFields(*original.graph));
    QVERIFY(changed.paint() == originalImage);
}

KW_TEST_MAIN(TestGraphModel)
#include "tst_graphmodel.moc"
