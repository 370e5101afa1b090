// The function graph figure lays its graph out in the frame when the frame or the graph
// changes, so that its paint, with or without the font scaling of a render, only draws.
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestgraph.h"
#include "kwteststreams.h"

#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"
#include "graph/widget/kwgraphwidget.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

const QVector<KwVector> frame = {{20, 20}, {420, 20}, {420, 320}, {20, 320}};

// What a layout and a compute leave in the graph: options, the plane's place, every
// sample, point of interest and crossing.
QStringList graphFields(const KwGraphScene &graph)
{
    QStringList lines;
    KwOptionGraph4 options = graph.model().options();
    lines += options.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
    lines << QStringLiteral("rect %1 %2 %3 %4").arg(graph.graphicRect().x()).arg(graph.graphicRect().y())
                 .arg(graph.graphicRect().width()).arg(graph.graphicRect().height());
    lines << QStringLiteral("plane %1 %2 %3 %4").arg(graph.plane().screenLeft()).arg(graph.plane().screenTop())
                 .arg(graph.plane().screenRight()).arg(graph.plane().screenBottom());
    for (int i = 0; i < graph.model().functionCount(); ++i) {
        const KwFunction5 &f = graph.model().functions().at(i);
        for (int s = 0; s < f.segments().size(); ++s) {
            for (const KwFunctionSample &p : f.segments().at(s).samples)
                lines << QStringLiteral("f%1 s%2 %3 %4 %5").arg(i).arg(s).arg(p.x, 0, 'g', 17)
                             .arg(p.y, 0, 'g', 17).arg(p.defined);
        }
        for (const KwPointOfInterest &p : f.pointsOfInterest())
            lines << QStringLiteral("f%1 poi %2 %3 %4").arg(i).arg(p.type).arg(p.position.x, 0, 'g', 17)
                         .arg(p.position.y, 0, 'g', 17);
    }
    lines << QStringLiteral("crossings %1").arg(graph.view().intersections().size());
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

// Two functions, changed axes and an overlay of each kind: the content a graph figure
// stores.
void fill(KwGraphScene &g)
{
    const char *texts[] = {"y=x^2-2", "y=sin(x)+1"};
    for (const char *text : texts) {
        KwFunction5 f;
        f.setOptions(g.options().functionOptions[g.functions().size()]);
        f.options().setEntered(QLatin1String(text));
        g.functions().append(f);
    }
    addRangeAndOverlays(g, 1, 4);
}

// A filled graph figure in the frame, given its constants and its scale as a page does.
std::unique_ptr<KwFigGraph> filledFigure(KwConstantSet &constants)
{
    auto figure = std::make_unique<KwFigGraph>();
    KwTest::place(*figure, frame);
    fill(figure->scene());
    figure->setConstants(&constants);
    figure->setScale(1.0);
    figure->markGraphChanged();
    return figure;
}

// The figure's block on a stream of this Qt's own version, as the stored copies were made.
QByteArray figureBytes(KwFigure &figure)
{
    return KwTest::streamBytes([&](QDataStream &out) { figure.write(out); },
                               QDataStream::Qt_DefaultCompiledVersion);
}

} // namespace

class TestGraphFigure : public QObject
{
    Q_OBJECT

private slots:
    void aFrameChangeLaysOutBeforeThePaint_data();
    void aFrameChangeLaysOutBeforeThePaint();
    void storedFormsStayByteForByte_data();
    void storedFormsStayByteForByte();
    void reopenedFigurePaintsTheSame();
    void copiedRecordIsIndependentData_data();
    void copiedRecordIsIndependentData();
    void aGraphFigureMakesNoWidget();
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
    figure->editStyle()->setRenderFlag(fontScaled);
    KwTest::place(*figure, frame);
    KwGraphScene &graph = figure->scene();
    KwFunction5 f;
    f.setOptions(graph.model().options().functionOptions[0]);
    f.options().setEntered(text);
    QVERIFY(graph.model().setFunctions({f}));
    // Handed its constants and scale, as a page does after reading or making it: laid
    // out now.
    figure->setConstants(&constants);
    figure->setScale(1.0);
    QVERIFY(!graph.anyChangeFlag());
    QCOMPARE(graph.graphicRect(), figure->graphRect());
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
    QCOMPARE(graph.graphicRect(), figure->graphRect());
    const QStringList changed = graphFields(graph);
    QVERIFY(changed != placed);
    if (graph.is3D())
        QVERIFY(!graph.model().functions().at(0).surfaceElements().isEmpty());
    else
        QVERIFY(graph.model().functions().at(0).segments().value(0).samples.size() > 20);
    const QImage first = paint(*figure);
    QCOMPARE(graphFields(graph), changed);
    QCOMPARE(paint(*figure), first);
    QCOMPARE(graphFields(graph), changed);
    QVERIFY(!KwTest::inkBox(first, QRect(QPoint(0, 0), first.size()), 160).isNull());
}

void TestGraphFigure::storedFormsStayByteForByte_data()
{
    QTest::addColumn<bool>("painted");
    QTest::newRow("as made") << false;
    QTest::newRow("painted") << true;
}

// The figure's stream form and its style record's text, before and after a paint,
// against the files the program wrote before the figure's graph moved out of its style
// record (tests/figures/data/graphfigure_bytes.*). KW_WRITE_GOLDEN=1 writes them instead.
void TestGraphFigure::storedFormsStayByteForByte()
{
    QFETCH(bool, painted);
    KwConstantSet constants;
    std::unique_ptr<KwFigGraph> figure = filledFigure(constants);
    if (painted)
        paint(*figure);
    const QByteArray stream = figureBytes(*figure);
    const QByteArray record = figure->editStyle()->toRecordText(KwRecord::WriteVerbose).toUtf8();
    const QString base = KwTest::dataPath(QStringLiteral("data/graphfigure_bytes_%1").arg(painted ? "painted" : "made"));
    QFile s(base + QStringLiteral(".bin")), r(base + QStringLiteral(".txt"));
    if (qEnvironmentVariableIsSet("KW_WRITE_GOLDEN")) {
        QVERIFY(s.open(QIODevice::WriteOnly) && r.open(QIODevice::WriteOnly));
        s.write(stream);
        r.write(record);
        return;
    }
    QVERIFY(s.open(QIODevice::ReadOnly) && r.open(QIODevice::ReadOnly));
    QVERIFY(stream.size() > 1000);
    QCOMPARE(stream, s.readAll());
    QCOMPARE(QString::fromUtf8(record), QString::fromUtf8(r.readAll()));

    // Read back into a new figure, the same bytes and the same record text again.
    KwFigGraph back;
    QDataStream in(stream);
    QVERIFY(back.read(in, KwFileVersion()));
    QCOMPARE(figureBytes(back), stream);
    KwFigGraph fromText;
    fromText.editStyle()->fromRecordText(QString::fromUtf8(record));
    QCOMPARE(fromText.editStyle()->toRecordText(KwRecord::WriteVerbose), QString::fromUtf8(record));
}

// A graph figure written and read back into a new figure paints the same picture.
void TestGraphFigure::reopenedFigurePaintsTheSame()
{
    KwConstantSet constants;
    std::unique_ptr<KwFigGraph> figure = filledFigure(constants);
    const QImage before = paint(*figure);
    QVERIFY(!KwTest::inkBox(before, QRect(QPoint(0, 0), before.size()), 160).isNull());

    const QByteArray stream = figureBytes(*figure);
    KwFigGraph reopened;
    QDataStream in(stream);
    QVERIFY(reopened.read(in, KwFileVersion()));
    reopened.setConstants(&constants);
    reopened.setScale(1.0);
    QCOMPARE(reopened.scene().functions().size(), 2);
    QCOMPARE(paint(reopened), before);
}

void TestGraphFigure::copiedRecordIsIndependentData_data()
{
    QTest::addColumn<bool>("changeCopy");
    QTest::newRow("the copy changed") << true;
    QTest::newRow("the figure's record changed") << false;
}

// A copied style record holds data of its own, bound to its own plane and space: a
// change to one record leaves the other and what its figure paints as they were.
void TestGraphFigure::copiedRecordIsIndependentData()
{
    QFETCH(bool, changeCopy);
    KwConstantSet constants;
    std::unique_ptr<KwFigGraph> figure = filledFigure(constants);
    const QImage painted = paint(*figure);
    std::unique_ptr<KwEditData> cloned(figure->cloneStyleRecord());
    auto *copy = dynamic_cast<KwEditDataFunction *>(cloned.get());
    QVERIFY(copy);
    auto originalEdit = figure->editStyle();
    KwEditDataFunction &original = *originalEdit;
    const QString stored = original.toRecordText(KwRecord::WriteVerbose);
    QCOMPARE(copy->toRecordText(KwRecord::WriteVerbose), stored);
    for (const KwFunction5 &f : copy->graph().functions())
        QVERIFY(f.plane() == &copy->graph().plane() && f.space() == &copy->graph().space());

    KwGraph &changed = changeCopy ? copy->graph() : original.graph();
    KwOptionGraph4 options = changed.options();
    options.plane().xOpt().setMax(QStringLiteral("6"));
    QVERIFY(changed.setFunctionText(0, QStringLiteral("y=3-x")));
    QVERIFY(changed.setOptions(options));
    KwGraphRuler ruler;
    ruler.assign(*static_cast<const KwGraphRuler *>(changed.rulers().at(0)));
    ruler.setX2(QStringLiteral("4"));
    QVERIFY(changed.setOverlay<KwGraphRuler>(0, ruler, nullptr));
    QVERIFY(changed.toRecordText(KwRecord::WriteVerbose) != stored);

    const KwEditDataFunction &kept = changeCopy ? original : *copy;
    QCOMPARE(const_cast<KwEditDataFunction &>(kept).toRecordText(KwRecord::WriteVerbose), stored);
    QCOMPARE(kept.graph().functions().at(0).options().entered(), QStringLiteral("y=x^2-2"));
    QCOMPARE(static_cast<const KwGraphRuler *>(kept.graph().rulers().at(0))->x2(), QStringLiteral("2"));
    if (changeCopy)
        QCOMPARE(paint(*figure), painted);
    else
        QVERIFY(paint(*figure) != painted);
}

KW_TEST_MAIN(TestGraphFigure)
// A graph on a page is a figure and its scene: made, laid out, edited through its model,
// painted, copied and read back, it never makes a widget of its own.
void TestGraphFigure::aGraphFigureMakesNoWidget()
{
    const int widgets = QApplication::allWidgets().size();
    KwConstantSet constants;
    std::unique_ptr<KwFigGraph> figure = filledFigure(constants);
    QVERIFY(figure->scene().model().setFunctionText(0, QStringLiteral("y=x^3")));
    QVERIFY(!KwTest::inkBox(paint(*figure), QRect(0, 0, 460, 360), 160).isNull());
    KwFigGraph copy;
    copy.assign(*figure);
    KwFigGraph reopened;
    const QByteArray stream = figureBytes(*figure);
    QDataStream in(stream);
    QVERIFY(reopened.read(in, KwFileVersion()));
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QVERIFY(!figure->scene().isWidgetType());
}

#include "tst_graphfigure.moc"
