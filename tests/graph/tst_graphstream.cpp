/*
 * Tests that a graph and its overlays survive being stored, copied, damaged, edited and undone.
 * The usual path is to fill a graph from the shared helpers, write it to a byte block or a keyed
 * record, read that into a second graph, and compare both the values and the bytes written again.
 * Tests of refused input write a target graph before and after the read and require equal bytes,
 * so a partial change shows up anywhere in the stored state. Undo tests work the same way,
 * comparing blocks around each undo and redo. Blocks in older layouts are put together field by
 * field here or taken from helpers, since the current writer produces just the newest layout.
 */
#include "kwtest.h"
#include "kwtestconsumer.h"
#include "tst_graphstream_overlays.h"
#include "tst_graphstream_legacy.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstant.h"
#include "graph/functions/kwoptionfunction4.h"
#include "graph/overlays/kwgraphoverlayundo.h"
#include "graph/scene/kwgraphundo.h"
#include "shell/undo/kwundostack.h"
#include "text/annotation/kwannotationlist.h"
#include "text/annotation/kwgraphannotations.h"
#include "tests/text/tst_annotation_bytes.h"
#include "kwtestgraph.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace GraphStreamFixture;

namespace {

// A graph as the figure holds it (the drawing's constants) or standing alone (its own),
// with an annotation list of its own when asked.
struct Graph
{
    // A null constant set makes the graph create its own, while a pointer makes it share the one
    // held here. The reader of a block has to be built with the same two arguments as its writer,
    // because the block carries no flag saying whether constants or annotations are in it.
    explicit Graph(bool ownConstants = false, bool annotated = false)
        : graph(std::make_unique<KwGraphWidget>(ownConstants ? nullptr : &drawingConstants, false, annotated))
    {
    }
    // Declared before the graph, so it is constructed first and destroyed last. The graph may hold
    // a pointer to this set for its whole life, and swapping the two members would leave that
    // pointer dangling during destruction.
    KwConstantSet drawingConstants;
    std::unique_ptr<KwGraphWidget> graph;
};

// The order of the functions matters to the tests: index 1 is the one that uses the constant a,
// and the undo test edits indexes 0 and 1 and removes index 2. A change here has to be followed
// through the expected counts, texts and rectangles below.
void fillGraph(KwGraphWidget &g)
{
    addFunction(g, QStringLiteral("y=x^2"));
    addFunction(g, QStringLiteral("y=a*sin(x)"));
    addFunction(g, QStringLiteral("y=x+1"));
    g.scene().setShowAllDerivatives(true);
    g.scene().setAppRect(QRect(3, 4, 500, 400));
    g.scene().setGraphicRect(QRect(0, 0, 640, 480));
    KwTestGraphEdit(g.scene()).options().setFindExactValues(false);
    g.newID();
    fillOverlays(g);
}

// An annotation hung on the root of the first function and a free one.
void annotate(KwGraphWidget &g)
{
    // The graph must have been built with an annotation list, since the list pointer is used below
    // without a check. The text written from this point of interest becomes the annotation's item
    // text, and the tests later compare it after a round trip.
    KwPointOfInterest root;
    root.type = 1;
    root.fn = 0;
    KwPlainGraphAnnotation onRoot;
    // The text keeps the placeholder $point, and the replacement is stored beside it as a key and
    // value pair. Tests look the value up by that key, so the placeholder and the key have to stay
    // spelled alike.
    onRoot.setPlainText(QStringLiteral("Root\n$point"), false);
    onRoot.addReplacement(QStringLiteral("$point"), QStringLiteral("(1, 0)"));
    onRoot.setItemKind(1);
    onRoot.setItemReference(0);
    onRoot.setItemText(root.writeText());
    onRoot.setItemSource(QStringLiteral("KwG4"));
    onRoot.setPenColors(QColor(50, 50, 0));
    onRoot.setRectangleBrush(QBrush(Qt::white));
    onRoot.setAnchor(KwVector(1, 0), QPointF(120, 80), 6, true);
    onRoot.setDisplayed(true);
    // Both annotations are locals that die when this function returns, so the list has to take its
    // own copies. The order of adding fixes the indexes the tests use: 0 for the one on the root,
    // 1 for the free one.
    g.scene().annotations()->addFrom(onRoot, nullptr);
    KwPlainGraphAnnotation free;
    free.setPlainText(QStringLiteral("Right Click to Edit"), false);
    free.setAnchor(KwVector(-3, 4), QPointF(40, 30), 8, false);
    free.setDisplayed(true);
    g.scene().annotations()->addFrom(free, nullptr);
}

// Writes the list alone, in the same stream version as a graph block. That makes the result a byte
// string which can be searched for inside a whole graph's block.
QByteArray annotationBlock(const KwGraphAnnotationList &list)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    list.write(out);
    return bytes;
}

// The block a graph of an older version wrote: the fields of that version in order.
QByteArray olderBlock(const KwGraphWidget &source, quint8 version)
{
    // The layout has to match what the current writer produces, apart from the fields a version
    // lacks. olderGraphVersions checks this by building version 8 here and comparing it with the
    // live writer's bytes, which is also what vouches for the older variants.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_4_6);
    out << QStringLiteral("KwGraphWidget") << version << source.scene().showAllDerivatives()
        << qint32(source.scene().functions().size());
    // The functions have no end marker of their own. The count written just before this loop is
    // what tells a reader how many option blocks follow, so the two must agree.
    for (const KwFunction5 &f : source.scene().functions())
        KwOptionFunction3::writeStream(out, f.options());
    writeOptionGraph4(out, source.scene().options());
    source.scene().derivatives().writeStream(out);
    source.scene().integrals().writeStream(out);
    source.scene().markedPoints().writeStream(out);
    source.scene().tables().writeStream(out);
    // The annotations and, further down, the constants are written on a condition that the block
    // itself doesn't record. A reader set up differently from the source would take the next field
    // for the missing one, or the other way round.
    if (source.scene().annotations())
        source.scene().annotations()->write(out);
    out << source.scene().appRect() << source.scene().graphicRect();
    if (source.scene().ownsConstantSet())
        source.scene().constantSet()->write(out);
    // Versions 6 and 7 come out with the same fields here and differ in the version byte alone.
    // Version 5 ends with the rectangles and any constants, so a reader finds no rulers, arc
    // lengths or identifier in it.
    if (version >= 6) {
        source.scene().rulers().writeStream(out);
        source.scene().arcLengths().writeStream(out);
    }
    if (version >= 8)
        out << source.id();
    out << QStringLiteral("/KwGraphWidget/");
    return bytes;
}

QStringList listTexts(KwGraphWidget &g)
{
    // Gives one verbose record text per overlay list, in the order the scene returns its lists.
    // Comparing two such results covers the contents of the overlays without naming their fields
    // one by one.
    QStringList texts;
    for (KwGraphOverlayList *list : g.scene().overlayLists())
        texts << list->toRecordText(KwRecord::WriteVerbose);
    return texts;
}

// A kind that the list tests can hit and move: it is hit inside rect and counts moves.
class BoxOverlay : public KwGraphOverlay
{
public:
    // Reads the pixel position alone and ignores the plane, which is why the search test can pass
    // a null plane. The rectangle is the one given through setRect.
    bool hitTest(KwMousePoint &point, const KwPlane5 *) const override { return m_rect.contains(point.pos); }
    // A move adds to the counter, while a drag below overwrites it with the pointer's logical x. A
    // test can therefore tell from the value which of the two calls reached the overlay.
    void moveBy(double dx, double, double) override { moved += dx; }
    void dragTo(KwMousePoint, KwMousePoint current, double) override { moved = current.world.x; }
    bool usesConstant(const QString &name) const override { return name == QLatin1String("b"); }
    double moved = 0;
};

class BoxList : public KwMarkedPointList
{
public:
    // Overlays that the list makes for itself are then of the test's kind too, so the casts from
    // its entries to BoxOverlay hold for those as well as for the ones appended by hand.
    KwGraphOverlay *createOverlay() const override { return new BoxOverlay; }
};

} // namespace

// The stored forms of a graph with its overlays, the overlay lists' own contract and the
// graph's undo records.
class TstGraphStream : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so whatever it installs is in place
    // before a graph is built. The other slots run in the order they are declared, each preceded
    // by its _data function where there is one.
    void initTestCase() { installGraphAnnotations(); }
    void streamRoundTripWithEveryOverlay();
    void annotationListInEveryForm();
    void olderBlocksWithAnnotations_data();
    void olderBlocksWithAnnotations();
    void independentDecoderAgrees();
    void olderGraphVersions_data();
    void olderGraphVersions();
    void olderOverlayBlocks();
    void damagedBlocksLeaveTheGraph();
    void recordRoundTripWithEveryOverlay();
    void listSearchSelectionAndMoves();
    void deleteSelectedAndUndo();
    void readingReleasesUnreferencedEntries();
    void overlayUndoRecordsRestoreBytes();
    void graphUndoRecordsRestoreBytes();
    void displayToggles();
    void assignCopiesEveryList();
    void olderDrawingFileGraphs();
    void damagedOlderGraphsLeaveTheGraph_data();
    void damagedOlderGraphsLeaveTheGraph();
};

void TstGraphStream::streamRoundTripWithEveryOverlay()
{
    // Runs once with constants the graph owns and once with a shared set. A graph writes the
    // constants just when it owns them, so the block differs between the two passes, and the value
    // 5/7 is set and checked in the first pass alone.
    for (bool own : {true, false}) {
        Graph source(own);
        fillGraph(*source.graph);
        if (own)
            source.graph->scene().constantSet()->constant(1)->setValue(QStringLiteral("5/7"));
        const QByteArray bytes = streamed(*source.graph);

        Graph copy(own);
        QVERIFY(readInto(*copy.graph, bytes));
        KwGraphWidget &g = *copy.graph;
        QCOMPARE(g.scene().functions().size(), 3);
        QCOMPARE(g.scene().functions().at(1).options().entered(), QStringLiteral("y=a*sin(x)"));
        // The fill helper puts two overlays in each list when no number is given, so the checks
        // below may use indexes 0 and 1 of any kind.
        for (KwGraphOverlayList *list : g.scene().overlayLists())
            QCOMPARE(list->size(), 2);
        QCOMPARE(g.scene().derivatives().tangent(1)->displayNormalLine(),
                 source.graph->scene().derivatives().tangent(1)->displayNormalLine());
        QCOMPARE(g.scene().integrals().integral(1)->rotate(), 2);
        QCOMPARE(g.scene().integrals().integral(0)->brush().color(), QColor(0, 200, 0, 90));
        QCOMPARE(g.scene().markedPoints().markedPoint(1)->poiType(), 25);
        QCOMPARE(g.scene().tables().table(1)->savedAnchorScreen(), QPoint(121, 77));
        QCOMPARE(g.scene().rulers().ruler(1)->poiRef2(), 12);
        QCOMPARE(g.scene().arcLengths().arcLength(1)->delta(), QStringLiteral("2+1"));
        QCOMPARE(g.scene().appRect(), QRect(3, 4, 500, 400));
        // The identifier travels in the block. If the reader made a new one instead, the byte
        // comparison at the end of the loop would fail as well.
        QCOMPARE(g.id(), source.graph->id());
        if (own)
            QCOMPARE(g.scene().constantSet()->constant(1)->value(), QStringLiteral("5/7"));
        // The record texts are compared in addition to the bytes. They come from a separate
        // writer, so they would show a value that the stream reader and stream writer got wrong in
        // matching ways.
        QCOMPARE(listTexts(g), listTexts(*source.graph));
        // Written again: the same block, byte for byte.
        QCOMPARE(streamed(g), bytes);
    }
}

void TstGraphStream::annotationListInEveryForm()
{
    // The second argument asks for an annotation list, and the two checks that follow establish
    // that the graph really has one and owns it. Both annotate and the block comparison depend on
    // that.
    Graph source(false, true);
    QVERIFY(source.graph->scene().annotations());
    QVERIFY(source.graph->scene().ownsAnnotations());
    fillGraph(*source.graph);
    annotate(*source.graph);
    const QByteArray bytes = streamed(*source.graph);
    const QByteArray block = annotationBlock(*source.graph->scene().annotations());

    // The list's block stands between the tables and the application rectangle; a graph
    // without a list writes none.
    Graph plain;
    fillGraph(*plain.graph);
    const QByteArray plainBytes = streamed(*plain.graph);
    // The two graphs are filled alike except for the list, so the sizes may differ by exactly the
    // list's block. A flag or count written outside the list would break this sum.
    QCOMPARE(bytes.size(), plainBytes.size() + block.size());
    QByteArray tablesEnd;
    {
        QDataStream out(&tablesEnd, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << QStringLiteral("/KwTableOfValuesList/");
    }
    // The stream stores the end tag with its length in front, so the search looks for 4 + 21 * 2 =
    // 46 bytes and not just for the letters. The list has to begin on the very next byte.
    QCOMPARE(bytes.indexOf(block), bytes.indexOf(tablesEnd) + tablesEnd.size());
    // The first 36 bytes of the block are its tag with its length: 4 bytes plus 16 characters of 2
    // bytes. Not finding them shows that a graph without a list leaves out even an empty list's
    // header.
    QVERIFY(!plainBytes.contains(block.left(36)));

    Graph copy(false, true);
    QVERIFY(readInto(*copy.graph, bytes));
    // The pointer is taken after the read and used for the checks that follow. The indexes match
    // the order in which annotate added the two annotations.
    KwGraphAnnotationList *list = copy.graph->scene().annotations();
    QCOMPARE(list->annotationCount(), 2);
    QCOMPARE(list->graphAnnotation(0)->itemKind(), 1);
    QCOMPARE(list->graphAnnotation(0)->replacementFor(QStringLiteral("$point")), QStringLiteral("(1, 0)"));
    QVERIFY(list->graphAnnotation(0)->followsItem());
    QCOMPARE(list->graphAnnotation(1)->anchorType(), 8);
    QCOMPARE(list->graphAnnotation(1)->anchorScreen(), QPointF(40, 30));
    QCOMPARE(streamed(*copy.graph), bytes);

    // A block cut inside the list, or a list of an absurd count, leaves the graph as it was.
    Graph kept(false, true);
    addFunction(*kept.graph, QStringLiteral("y=kept"));
    annotate(*kept.graph);
    // The reference state is written before the refused reads and used after both of them. The
    // same graph takes both attempts, so a change left by the first would still be caught at the
    // end.
    const QByteArray before = streamed(*kept.graph);
    const int at = bytes.indexOf(block);
    // The cut falls halfway through the list, after the functions and most overlay lists have been
    // read without error. Nothing of those may have reached the graph when the read is refused.
    QVERIFY(!readInto(*kept.graph, bytes.left(at + block.size() / 2)));
    // The copy is damaged in one byte and stays the same length. Counts are stored with the
    // highest byte first, so a count of 2 becomes 0x7f000002, which is 2130706434 and far beyond
    // the bytes that follow.
    QByteArray absurd = bytes;
    // The tag (36 bytes) and the version byte, then the count's highest byte.
    absurd[at + 37] = '\x7f';
    QVERIFY(!readInto(*kept.graph, absurd));
    QCOMPARE(streamed(*kept.graph), before);

    // The keyed record, and assignment from another graph with a list.
    const QString text = source.graph->recordText(KwRecord::WriteVerbose);
    QVERIFY(text.contains(QStringLiteral("<|annotationlist=<|KwAnnotationList=<|Size=2|>")));
    QVERIFY(!plain.graph->recordText(KwRecord::WriteVerbose).contains(QStringLiteral("annotationlist")));
    Graph fromRecord(false, true);
    QVERIFY(fromRecord.graph->fromRecordText(text));
    QCOMPARE(fromRecord.graph->scene().annotations()->annotationCount(), 2);
    KwGraphAnnotation *read = fromRecord.graph->scene().annotations()->graphAnnotation(0);
    QCOMPARE(read->replacementFor(QStringLiteral("$point")), QStringLiteral("(1, 0)"));
    // The item text is compared with the source's own text and not with a literal, because it was
    // produced by the point of interest in annotate and its form isn't fixed here.
    QCOMPARE(read->itemText(), source.graph->scene().annotations()->graphAnnotation(0)->itemText());
    // The record keeps the HTML without its line breaks; read again it stays the same.
    const QString once = fromRecord.graph->recordText(KwRecord::WriteVerbose);
    Graph twice(false, true);
    QVERIFY(twice.graph->fromRecordText(once));
    // The comparison is between the first and second rewritten records, not with the source's
    // record, since the first pass may drop line breaks from the HTML. From then on the text has
    // to be stable.
    QCOMPARE(twice.graph->recordText(KwRecord::WriteVerbose), once);
    Graph assigned(false, true);
    assigned.graph->assign(*source.graph);
    // Comparing whole blocks covers the annotations' fonts, pens, anchors and replacements at
    // once, and also their order.
    QCOMPARE(annotationBlock(*assigned.graph->scene().annotations()), block);
}

void TstGraphStream::olderBlocksWithAnnotations_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("generation");
    // A version-4 annotation in its raw list after the "KwFuncGraph4" block.
    RawAnnotationBytes four;
    // Each list starts with its tag, a version and the number of entries. The 1 here has to match
    // the single annotation below, or the reader would look for the end tag in the wrong place.
    four.text(QStringLiteral("KwAnnotationList")).i16(1).i32(1);
    four.text(QStringLiteral("KwAnnotation")).i16(3);
    // The leading 2 announces the two pairs of text and number that follow, and the 1 on the next
    // line announces one key and value pair. Adding a line of text or a replacement means raising
    // the count before it.
    four.i32(2).text(QStringLiteral("Turning point")).i32(0).text(QStringLiteral("$point")).i32(0);
    four.i32(1).text(QStringLiteral("$point")).text(QStringLiteral("(0, -1)"));
    four.text(QStringLiteral("POI4")).i32(2).i32(0).f64(0.0);
    four.u8(1).u8(1).u8(0).u8(1);
    four.point(220, -440).vector(0, -1).i32(3).vector(440, -660).i32(350);
    four.u8(1).u8(0).vector(0, 0).vector(0, 0);
    four.pen(0, QColor(0, 0, 255), 35).pen(0, QColor(255, 0, 0), 35).brush(0, QColor(255, 255, 255));
    four.textFont(12, QStringLiteral("Liberation Serif"), QColor(0, 128, 0)).i32(1);
    four.u8(1).text(QStringLiteral("KwG4")).text(QStringLiteral("/KwAnnotation/"));
    four.text(QStringLiteral("/KwAnnotationList/"));
    // The list follows the graph's closing tag and isn't part of the graph's block. That is why
    // the two byte strings can simply be joined, and why a graph without a list can stop between
    // them.
    QTest::newRow("KwFuncGraph4") << (funcGraph4Block() + four.bytes()) << 4;
    // A version-3 graph annotation in its raw list after the "KwGraphData3" block.
    RawAnnotationBytes three;
    three.text(QStringLiteral("KwGAnnotationList")).i16(1).i32(1);
    three.text(QStringLiteral("KwGAnnotation")).i16(1);
    three.text(QStringLiteral("KwTipInfo")).i16(1).rect(10, 20, 30, 60);
    three.text(QStringLiteral("Turning point")).i32(0).text(QStringLiteral("(0, -1)")).i32(0);
    // Two pairs of text and number are written above, so counting from 2 to 9 adds eight empty
    // ones and makes ten in all. This layout has a fixed number of pairs with no count in front.
    for (int i = 2; i < 10; ++i)
        three.text(QString()).i32(0);
    three.i32(0).text(QStringLiteral("/KwTipInfo/"));
    three.u8(0).u8(0).i32(0).i32(0).i32(0).i32(0).text(QString()).i32(0);
    three.textFont(20, QStringLiteral("Liberation Sans"), QColor(Qt::black)).zeros(48);
    three.zeros(92).f64(0).f64(-1).text(QStringLiteral("/KwGAnnotation/"));
    three.text(QStringLiteral("/KwGAnnotationList/"));
    // The second column picks the reader: 3 leads to readGraphData3 and 4 to readFuncGraph4. A row
    // with the wrong number would hand the block to a reader that expects another tag.
    QTest::newRow("KwGraphData3") << (graphData3Block() + three.bytes()) << 3;
}

void TstGraphStream::olderBlocksWithAnnotations()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, generation);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation, false);
    // The end of the stream is reported separately from success, because a read can succeed and
    // still leave bytes. That happens when the graph has no list to put the annotations in.
    auto readBlock = [&](KwGraphWidget &g, const QByteArray &data, bool *atEnd) {
        QDataStream in(data);
        const bool read = generation == 4 ? g.readFuncGraph4(in, fileVersion) : g.readGraphData3(in, fileVersion);
        *atEnd = in.atEnd();
        return read;
    };
    Graph annotated(false, true);
    bool atEnd = false;
    QVERIFY(readBlock(*annotated.graph, bytes, &atEnd));
    QVERIFY(atEnd);
    KwGraphAnnotationList *list = annotated.graph->scene().annotations();
    QCOMPARE(list->annotationCount(), 1);
    // The cast gives access to the HTML and the logical anchor, which the checks below need. Both
    // rows put the anchor at y = -1, so one check serves both generations.
    auto *a = static_cast<KwAnnotation *>(list->graphAnnotation(0));
    QVERIFY(a->textHTML().contains(QLatin1String("Turning point")));
    QCOMPARE(a->anchorLogical().y, -1.0);
    // The expected counts come from the two block helpers: two functions in the fourth generation,
    // and a fixed ten records in the third.
    QCOMPARE(annotated.graph->scene().functions().size(), generation == 4 ? 2 : 10);

    // A graph without a list stops at the graph's end tag and leaves the list unread.
    Graph plain;
    QVERIFY(readBlock(*plain.graph, bytes, &atEnd));
    QVERIFY(!atEnd);
    // A list cut short refuses the whole block; the graph keeps what it had.
    Graph kept(false, true);
    annotate(*kept.graph);
    const QByteArray before = streamed(*kept.graph);
    // Dropping the last 30 bytes leaves the graph's own part whole and damages just the list
    // behind it. The graph part must then not be applied on its own.
    QVERIFY(!readBlock(*kept.graph, bytes.left(bytes.size() - 30), &atEnd));
    QCOMPARE(streamed(*kept.graph), before);
}

void TstGraphStream::independentDecoderAgrees()
{
    // The decoder is a separate program that shares no code with the writer, so a mistake made
    // alike in this program's writer and reader can still be noticed. Without the interpreter the
    // test is skipped and not failed.
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty())
        QSKIP("/usr/bin/python3 is not installed");
    Graph source(false, true);
    fillGraph(*source.graph);
    annotate(*source.graph);
    const QByteArray bytes = streamed(*source.graph);
    const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("graph.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the other program opens the file by its path.
    file.close();
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(python, {KwTest::dataPath(QStringLiteral("graphstream_decode.py")), QStringLiteral("--annotations"), path},
                                 &output, &errors),
             0);
    const QJsonObject block = QJsonDocument::fromJson(output.toUtf8()).object();
    // An empty object means the output wasn't usable JSON, and the message then shows what the
    // decoder printed as errors. Without this check the first failure would be a puzzling mismatch
    // on the tag.
    QVERIFY2(!block.isEmpty(), qPrintable(errors));
    const KwGraphWidget &g = *source.graph;
    QCOMPARE(block.value(QStringLiteral("tag")).toString(), QStringLiteral("KwGraphWidget"));
    QCOMPARE(block.value(QStringLiteral("version")).toInt(), 8);
    QCOMPARE(block.value(QStringLiteral("functions")).toInt(), 3);
    QVERIFY(block.value(QStringLiteral("showAllDerivatives")).toBool());
    QCOMPARE(block.value(QStringLiteral("id")).toString(), g.id());
    QCOMPARE(block.value(QStringLiteral("end")).toString(), QStringLiteral("/KwGraphWidget/"));
    const QJsonArray app = block.value(QStringLiteral("appRect")).toArray();
    QCOMPARE(QRect(app.at(0).toInt(), app.at(1).toInt(), app.at(2).toInt(), app.at(3).toInt()), g.scene().appRect());

    // Looks up one list in the decoded block, checks its tag, version and end tag, and returns its
    // entries. QCOMPARE contains a plain return, which a lambda returning an array can't use, so
    // the checks sit in an inner lambda that returns nothing. If one fails, the test is marked as
    // failed but the entries are still returned.
    auto items = [&](const char *name, const char *tag, int version) {
        const QJsonObject list = block.value(QLatin1String(name)).toObject();
        [&] {
            QCOMPARE(list.value(QStringLiteral("tag")).toString(), QLatin1String(tag));
            QCOMPARE(list.value(QStringLiteral("version")).toInt(), version);
            QCOMPARE(list.value(QStringLiteral("end")).toString(),
                     QLatin1Char('/') + QLatin1String(tag) + QLatin1Char('/'));
        }();
        return list.value(QStringLiteral("items")).toArray();
    };
    const QJsonArray tangents = items("derivatives", "KwDerivativeList", 2);
    QCOMPARE(tangents.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const QJsonObject t = tangents.at(k).toObject();
        const KwTangentLine *live = g.scene().derivatives().tangent(k);
        QCOMPARE(t.value(QStringLiteral("tag")).toString(), QStringLiteral("KwDerivativeFunction"));
        QCOMPARE(t.value(QStringLiteral("version")).toInt(), 5);
        // Points are decoded as arrays, with x at 0 and y at 1. The names with an m_ or underscore
        // prefix are the decoder's keys, so renaming one means changing the script too.
        QCOMPARE(t.value(QStringLiteral("m_Stop")).toArray().at(0).toDouble(), live->stop().x);
        QCOMPARE(t.value(QStringLiteral("m_Slope")).toDouble(), live->slope());
        QCOMPARE(t.value(QStringLiteral("m_At")).toString(), live->at());
        QCOMPARE(t.value(QStringLiteral("m_DisplayNormalLine")).toString(), live->displayNormalLine());
        const QJsonObject pen = t.value(QStringLiteral("m_Pen")).toObject();
        QCOMPARE(pen.value(QStringLiteral("points")).toDouble(), live->pen().points());
        QCOMPARE(pen.value(QStringLiteral("style")).toInt(), int(Qt::DashLine));
        const QJsonArray rgba = pen.value(QStringLiteral("brush")).toObject().value(QStringLiteral("colour"))
                                    .toObject().value(QStringLiteral("rgba")).toArray();
        // Three of the four colour numbers are used, which leaves the alpha of the rebuilt colour
        // at 255. The comparison therefore holds only while the pens made by the fill helper are
        // opaque.
        QCOMPARE(QColor(rgba.at(0).toInt(), rgba.at(1).toInt(), rgba.at(2).toInt()), live->pen().color());
        QCOMPARE(t.value(QStringLiteral("m_Style")).toInt(), live->style());
        QCOMPARE(t.value(QStringLiteral("m_showNormal")).toBool(), true);
        QCOMPARE(t.value(QStringLiteral("m_showAngleMark")).toBool(), false);
    }
    const QJsonArray integrals = items("integrals", "KwIntegralList", 2);
    QCOMPARE(integrals.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const QJsonObject i = integrals.at(k).toObject();
        const KwIntegralFunction *live = g.scene().integrals().integral(k);
        QCOMPARE(i.value(QStringLiteral("version")).toInt(), 4);
        QCOMPARE(i.value(QStringLiteral("m_f2")).toInt(), live->f2());
        QCOMPARE(i.value(QStringLiteral("m_DefiniteIntegral")).toDouble(), live->definiteIntegral());
        QCOMPARE(i.value(QStringLiteral("m_DisplayHigh")).toString(), live->displayHigh());
        QCOMPARE(i.value(QStringLiteral("m_Brush")).toObject().value(QStringLiteral("style")).toInt(),
                 int(Qt::SolidPattern));
        QCOMPARE(i.value(QStringLiteral("m_rotate")).toInt(), live->rotate());
        QCOMPARE(i.value(QStringLiteral("m_showEndCaps")).toBool(), false);
    }
    const QJsonArray marked = items("markedPoints", "KwMarkedPointList", 2);
    // From here on the expected numbers are literals from the fill helper and no longer read from
    // the live graph. A change to the values there has to be repeated here.
    QCOMPARE(marked.at(1).toObject().value(QStringLiteral("m_x")).toString(), QStringLiteral("1.5"));
    QCOMPARE(marked.at(1).toObject().value(QStringLiteral("m_poiType")).toInt(), 25);
    const QJsonArray tables = items("tables", "KwTableOfValuesList", 2);
    QCOMPARE(tables.at(1).toObject().value(QStringLiteral("m_count")).toInt(), 8);
    QCOMPARE(tables.at(1).toObject().value(QStringLiteral("m_savedanchorscreen")).toArray().at(0).toInt(), 121);
    const QJsonArray rulers = items("rulers", "KwGraphRulerList", 1);
    QCOMPARE(rulers.at(1).toObject().value(QStringLiteral("m_f2")).toInt(), 1);
    QCOMPARE(rulers.at(1).toObject().value(QStringLiteral("m_parameter2")).toDouble(), -7.5);
    const QJsonArray arcs = items("arcLengths", "KwArcLengthList", 1);
    QCOMPARE(arcs.at(0).toObject().value(QStringLiteral("m_Delta")).toString(), QStringLiteral("2+0"));
    QCOMPARE(arcs.at(0).toObject().value(QStringLiteral("m_PointTo")).toArray().at(1).toDouble(), 4.0);

    // Field 11, the graph's own annotations.
    const QJsonArray annotations = items("annotations", "KwAnnotationList", 2);
    QCOMPARE(annotations.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const QJsonObject a = annotations.at(k).toObject();
        // The live annotation is reached through the same index as the decoded one, so the loop
        // also checks that the order in the file is the order in the list.
        const auto *live = static_cast<const KwAnnotation *>(g.scene().annotations()->graphAnnotation(k));
        QCOMPARE(a.value(QStringLiteral("tag")).toString(), QStringLiteral("KwAnnotation"));
        QCOMPARE(a.value(QStringLiteral("version")).toInt(), 5);
        QCOMPARE(a.value(QStringLiteral("end")).toString(), QStringLiteral("/KwAnnotation/"));
        QCOMPARE(a.value(QStringLiteral("_type")).toInt(), live->itemKind());
        QCOMPARE(a.value(QStringLiteral("_anchorscreen")).toArray().at(0).toDouble(), live->anchorScreen().x());
        QCOMPARE(a.value(QStringLiteral("_anchorlogical")).toArray().at(1).toDouble(), live->anchorLogical().y);
        QCOMPARE(a.value(QStringLiteral("_anchored")).toBool(), live->isAnchored());
        QCOMPARE(a.value(QStringLiteral("_source")).toString(), live->source());
        QCOMPARE(a.value(QStringLiteral("_paramstr")).toString(), live->itemText());
        QCOMPARE(a.value(QStringLiteral("_textHTML")).toString(), live->textHTML());
        QCOMPARE(a.value(QStringLiteral("_defaultFont")).toObject().value(QStringLiteral("family")).toString(),
                 live->defaultFont().family());
        QVERIFY(a.value(QStringLiteral("_displayed")).toBool());
        const QJsonObject options = a.value(QStringLiteral("_options")).toObject();
        QCOMPARE(options.value(QStringLiteral("AnchorType")).toInt(), live->options().anchorType());
        const QJsonArray pen = options.value(QStringLiteral("RectPen")).toObject().value(QStringLiteral("brush"))
                                   .toObject().value(QStringLiteral("colour")).toObject()
                                   .value(QStringLiteral("rgba")).toArray();
        QCOMPARE(QColor(pen.at(0).toInt(), pen.at(1).toInt(), pen.at(2).toInt()), live->options().rectPen().color());
    }
    const QJsonArray pairs = annotations.at(0).toObject().value(QStringLiteral("replacements")).toArray();
    QCOMPARE(pairs.size(), 1);
    QCOMPARE(pairs.at(0).toArray().at(0).toString(), QStringLiteral("$point"));
    QCOMPARE(pairs.at(0).toArray().at(1).toString(), QStringLiteral("(1, 0)"));
    // The free annotation's type 8 is given as a literal, in addition to the comparison in the
    // loop, so a live value that was itself wrong would be noticed.
    QCOMPARE(annotations.at(1).toObject().value(QStringLiteral("_options")).toObject()
                 .value(QStringLiteral("AnchorType")).toInt(),
             8);
}

void TstGraphStream::olderGraphVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("owned");
    // Each step in the layout has a row on both sides of it: rulers and arc lengths arrive with 6,
    // the identifier with 8. The rows with own constants also cover the set that is written
    // between the rectangles and the rulers.
    QTest::newRow("5") << 5 << false;
    QTest::newRow("5, own constants") << 5 << true;
    QTest::newRow("6") << 6 << false;
    QTest::newRow("7, own constants") << 7 << true;
    QTest::newRow("8") << 8 << false;
}

void TstGraphStream::olderGraphVersions()
{
    QFETCH(int, version);
    QFETCH(bool, owned);
    Graph source(owned);
    fillGraph(*source.graph);
    if (owned)
        source.graph->scene().constantSet()->constant(0)->setValue(QStringLiteral("9"));
    const QByteArray bytes = olderBlock(*source.graph, quint8(version));
    // This ties the hand-written layout to the real writer. When it fails after a change of
    // format, olderBlock is describing a layout the program no longer writes, and the other rows
    // prove little until it is brought into line.
    if (version == 8)
        QCOMPARE(bytes, streamed(*source.graph));

    // The reader already holds a ruler, an arc length and an identifier.
    Graph target(owned);
    // The target starts with one ruler, one arc length and a known identifier. After the read, a
    // count of 1 means the old entry was kept, while 2 means the source's pair replaced it; 3
    // would mean the entries were added to the old one.
    auto *ruler = new KwGraphRuler;
    ruler->setX1(QStringLiteral("kept"));
    target.graph->scene().rulers().append(ruler);
    target.graph->scene().arcLengths().append(new KwArcLength);
    target.graph->setId(QStringLiteral("kept-id"));
    QVERIFY(readInto(*target.graph, bytes));
    KwGraphWidget &g = *target.graph;
    QCOMPARE(g.scene().functions().size(), 3);
    QCOMPARE(g.scene().derivatives().size(), 2);
    QCOMPARE(g.scene().tables().table(0)->start(), QStringLiteral("pi/6"));
    QCOMPARE(g.scene().appRect(), source.graph->scene().appRect());
    if (owned)
        QCOMPARE(g.scene().constantSet()->constant(0)->value(), QStringLiteral("9"));
    // Version 5 has no place for rulers and arc lengths, so reading it must leave the target's own
    // in place and not empty the lists. The text kept shows that it is the same ruler and not a
    // new default one.
    if (version == 5) {
        QCOMPARE(g.scene().rulers().size(), 1);
        QCOMPARE(g.scene().rulers().ruler(0)->x1(), QStringLiteral("kept"));
        QCOMPARE(g.scene().arcLengths().size(), 1);
    } else {
        QCOMPARE(g.scene().rulers().size(), 2);
        QCOMPARE(g.scene().arcLengths().size(), 2);
    }
    // The same rule for the identifier, which comes in with version 8. For versions 5 to 7 the
    // target keeps the one it had.
    QCOMPARE(g.id(), version >= 8 ? source.graph->id() : QStringLiteral("kept-id"));
    // A read has to mark the whole graph as changed, including the parts an older block didn't
    // contain, so the loop goes over the full range of flags.
    for (int i = 0; i < KwGraphScene::ChangeFlagCount; ++i)
        QVERIFY(g.scene().changeFlag(i));
}

void TstGraphStream::olderOverlayBlocks()
{
    // Takes the writing as a callback and returns the bytes. The stream version is set here and in
    // the reader below alike, which matters for the pens and brushes because Qt's encoding of them
    // depends on it.
    auto stream = [](const std::function<void(QDataStream &)> &write) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        write(out);
        return bytes;
    };
    auto reader = [](const QByteArray &bytes, KwGraphOverlayList &list) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        return list.readStream(in);
    };

    // A version-2 tangent: fields to m_Delta, a plain Qt pen, the style; the normal and
    // the show flags keep their defaults.
    const QByteArray tangent2 = stream([](QDataStream &out) {
        out << QStringLiteral("KwDerivativeList") << qint8(2) << qint32(1);
        out << QStringLiteral("KwDerivativeFunction") << quint8(2);
        // Writes 0.0 to 7.0 as the eight coordinates at the start of the tangent. The last of
        // them, 7, is the y of the stop point that is checked after the read, so a field skipped
        // or read twice would shift that value.
        for (int i = 0; i < 8; ++i)
            out << double(i);
        out << qint32(0) << 2.0 << -1.0 << QStringLiteral("d") << QStringLiteral("y = 2x - 1")
            << QStringLiteral("1") << QStringLiteral("1");
        // This version stores a QPen as Qt writes it, unlike the integral below, whose pen goes
        // through writePen. The style number and the end tag follow it directly.
        out << QPen(QColor(0, 0, 255), 3.0) << qint32(1) << QStringLiteral("/KwDerivativeFunction/");
        out << QStringLiteral("/KwDerivativeList/");
    });
    KwDerivativeList tangents;
    QCOMPARE(reader(tangent2, tangents), KwGraphOverlayList::Read);
    QCOMPARE(tangents.size(), 1);
    QCOMPARE(tangents.tangent(0)->pen().color(), QColor(0, 0, 255));
    QCOMPARE(tangents.tangent(0)->style(), 1);
    QCOMPARE(tangents.tangent(0)->stop().y, 7.0);
    QVERIFY(tangents.tangent(0)->showTangent());
    QVERIFY(!tangents.tangent(0)->showNormal());

    // A version-3 integral: no rotation, end caps on.
    const QByteArray integral3 = stream([](QDataStream &out) {
        out << QStringLiteral("KwIntegralList") << qint8(2) << qint32(1);
        // The two function numbers 0 and 1 stand after the limits, and the second is the value f2
        // must give back. No rotation is written before the end tag, so the reader has to supply 0
        // for it.
        out << QStringLiteral("KwIntegralFunction") << quint8(3) << qint32(0) << true << QStringLiteral("0")
            << QStringLiteral("2") << qint32(0) << qint32(1) << 1.5 << 2.5 << false << true;
        writePen(out, KwPen(QColor(9, 9, 9)));
        out << QBrush(Qt::red) << true << QStringLiteral("10") << qint32(0) << QStringLiteral("0")
            << QStringLiteral("2") << QStringLiteral("/KwIntegralFunction/") << QStringLiteral("/KwIntegralList/");
    });
    KwIntegralList integrals;
    QCOMPARE(reader(integral3, integrals), KwGraphOverlayList::Read);
    QCOMPARE(integrals.integral(0)->rotate(), 0);
    QVERIFY(integrals.integral(0)->showEndCaps());
    QVERIFY(integrals.integral(0)->betweenTwo());
    QCOMPARE(integrals.integral(0)->f2(), 1);

    // A version-1 integral list holds no count: the list stays as it was.
    integrals.integral(0)->setLow(QStringLiteral("mine"));
    const QByteArray oldList = stream([](QDataStream &out) {
        out << QStringLiteral("KwIntegralList") << qint8(1) << QStringLiteral("/KwIntegralList/");
    });
    // Kept is a result of its own, separate from Read: the block was accepted but held nothing to
    // put in the list.
    QCOMPARE(reader(oldList, integrals), KwGraphOverlayList::Kept);
    QCOMPARE(integrals.integral(0)->low(), QStringLiteral("mine"));

    // A version-2 marked point follows no point of interest.
    KwMarkedPointList source;
    auto *point = new KwMarkedPoint;
    // The point is given type 24 and written in the current layout. Once the version byte says 2,
    // the reader has to answer 0, so the result depends on the version and not on the stored
    // number.
    point->setPoiType(24);
    point->setX(QStringLiteral("3"));
    source.append(point);
    QByteArray marked = stream([&](QDataStream &out) { source.writeStream(out); });
    const QByteArray v3 = stream([](QDataStream &out) { out << QStringLiteral("KwMarkedPoint") << quint8(3); });
    const QByteArray v2 = stream([](QDataStream &out) { out << QStringLiteral("KwMarkedPoint") << quint8(2); });
    QVERIFY(marked.contains(v3));
    // The tag and its version are replaced together, so a byte of value 3 elsewhere in the block
    // isn't touched. Both strings have the same length, which keeps the later fields where they
    // were.
    marked.replace(v3, v2);
    KwMarkedPointList points;
    QCOMPARE(reader(marked, points), KwGraphOverlayList::Read);
    QCOMPARE(points.markedPoint(0)->x(), QStringLiteral("3"));
    QCOMPARE(points.markedPoint(0)->poiType(), 0);
}

void TstGraphStream::damagedBlocksLeaveTheGraph()
{
    Graph source;
    fillGraph(*source.graph);
    const QByteArray valid = streamed(*source.graph);

    // Makes a new target for each attempt, always with the same function and marked point. The
    // tests rely on two such targets writing identical bytes, since the reference below is taken
    // from one and compared with the others.
    auto target = [] {
        auto t = std::make_unique<Graph>();
        addFunction(*t->graph, QStringLiteral("y=2x"));
        auto *m = new KwMarkedPoint;
        m->setX(QStringLiteral("before"));
        t->graph->scene().markedPoints().append(m);
        return t;
    };
    const QByteArray before = streamed(*target()->graph);

    // The readers' warnings about each damaged block are not shown.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Every cut of the block is refused and changes nothing.
    for (int length = 0; length < valid.size(); length += 13) {
        auto t = target();
        QVERIFY(!readInto(*t->graph, valid.left(length)));
        QCOMPARE(streamed(*t->graph), before);
    }
    // A count beyond the bytes left is refused before any overlay is made.
    QByteArray absurd = valid;
    // Builds the exact start of the tangent list: a 36-byte tag, one version byte and a four-byte
    // count, 41 bytes in all. Searching for all of it finds the list's header and not some other
    // mention of its name.
    const QByteArray head = [] {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out << QStringLiteral("KwDerivativeList") << qint8(2) << qint32(2);
        return b;
    }();
    const int at = absurd.indexOf(head);
    QVERIFY(at > 0);
    // Four bytes from the end of the header is the highest byte of the count. Setting it to 0x10
    // turns 2 into 0x10000002, or 268435458 overlays.
    absurd[at + head.size() - 4] = char(0x10);
    {
        auto t = target();
        QVERIFY(!readInto(*t->graph, absurd));
        QCOMPARE(streamed(*t->graph), before);
    }

    // Seeded damage: the whole new graph or the old one unchanged, never anything between.
    QRandomGenerator random(5252);
    int taken = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = KwTest::mutateBytes(valid, random);
        auto t = target();
        // Damage may hit a value that stays readable, such as a digit in a text, so success is
        // allowed. In that case the graph must still hold some tangent or marked point; in the
        // other case its bytes must be untouched.
        if (readInto(*t->graph, bytes)) {
            ++taken;
            QCOMPARE(t->graph->scene().derivatives().size() + t->graph->scene().markedPoints().size() > 0, true);
        } else {
            QCOMPARE(streamed(*t->graph), before);
        }
    }
    qInstallMessageHandler(previous);
    // At least one round has to be refused, otherwise the comparison with the old state would
    // never have been made.
    QVERIFY(taken < 400);
}

void TstGraphStream::recordRoundTripWithEveryOverlay()
{
    Graph source(true);
    fillGraph(*source.graph);
    const QString text = source.graph->recordText(KwRecord::WriteVerbose);
    QVERIFY(text.contains(QStringLiteral("<|m_RulerList=<|KwGraphRulerList=<|Size=2|>")));
    // The second entry is named ~1 both outside and inside, and its first field follows at once.
    // These texts pin the stored form itself, which a round trip alone wouldn't notice if reader
    // and writer changed together.
    QVERIFY(text.contains(QStringLiteral("<|~1=<|~1=<|m_f1=0|>")));
    QVERIFY(text.contains(QStringLiteral("<|m_TangentLineList=<|KwDerivativeList=<|Size=2|>")));
    QCOMPARE(source.graph->scene().tables().at(1)->className(), QStringLiteral("~1"));

    Graph copy(true);
    auto *old = new KwTableOfValues;
    // The pointer becomes null when the overlay is deleted, which lets the test see the deletion
    // without touching freed memory.
    QPointer<KwGraphOverlay> watch(old);
    copy.graph->scene().tables().append(old);
    QVERIFY(copy.graph->fromRecordText(text));
    QVERIFY(watch.isNull()); // the entry the read replaced, which no record named, is gone
    QCOMPARE(listTexts(*copy.graph), listTexts(*source.graph));
    QCOMPARE(copy.graph->recordText(KwRecord::WriteVerbose), text);
    // The compact form is compared as well, since it is written from the same graph but is a
    // separate form of the record.
    QCOMPARE(copy.graph->recordText(KwRecord::WriteCompact),
             source.graph->recordText(KwRecord::WriteCompact));
    QCOMPARE(copy.graph->scene().integrals().integral(1)->brush().color(), QColor(0, 200, 0, 90));
    QCOMPARE(copy.graph->scene().rulers().ruler(1)->options().decimalPlaces(), qint8(2));

    // A count beyond the entries the record holds reads what is there.
    KwArcLengthList arcs;
    QString damaged = source.graph->scene().arcLengths().toRecordText(KwRecord::WriteVerbose);
    // Only the number is raised; the record still holds two entries. The reader must stop when the
    // entries run out and not make two billion overlays, and the bound of 3 leaves room for at
    // most one beyond those present.
    damaged.replace(QStringLiteral("<|Size=2|>"), QStringLiteral("<|Size=2000000000|>"));
    arcs.fromRecordText(damaged);
    QVERIFY(arcs.size() <= 3);
}

void TstGraphStream::listSearchSelectionAndMoves()
{
    BoxList list;
    // The boxes cover x from 0 to 24, 10 to 34 and 20 to 44. At x = 22 they overlap, and the
    // search has to answer 2, the last index, which is the overlay added latest.
    for (int i = 0; i < 3; ++i) {
        auto *box = new BoxOverlay;
        box->setRect(QRect(10 * i, 0, 25, 25));
        list.append(box);
    }
    KwMousePoint p;
    p.pos = QPoint(22, 5); // inside the first and the third
    QCOMPARE(list.hitTestIndex(&p, nullptr), 2);
    p.pos = QPoint(200, 200);
    QCOMPARE(list.hitTestIndex(&p, nullptr), -1);
    // An empty list must answer -1 too, the same value as a miss, so callers need just one test
    // for no hit.
    QCOMPARE(BoxList().hitTestIndex(&p, nullptr), -1);
    QVERIFY(list.usesConstant(QStringLiteral("b")));
    QVERIFY(!list.usesConstant(QStringLiteral("a")));
    QVERIFY(!BoxList().usesConstant(QString()));

    // Indexes one below and one above the valid range 0 to 2 are ignored without an error, so no
    // selection may come of them.
    list.setSelected(-1, true);
    list.setSelected(3, true);
    QCOMPARE(list.selectedCount(), 0);
    list.setSelected(1, true);
    QVERIFY(list.hasSingleSelection());
    list.selectAll();
    QCOMPARE(list.selectedCount(), 3);
    list.clearRectSelection();
    QCOMPARE(list.selectedCount(), 0);

    // Moves outside the list move nothing; the marked-point list notes any move, also
    // one outside it, until the next recomputation.
    QVERIFY(!list.movedSinceRecompute);
    // Index 7 names no overlay, yet the flag is set. Callers can therefore not take the flag as
    // proof that an overlay changed; it says only that a move was asked for since the last
    // recomputation.
    list.dragOverlay(7, p, p, 1.0);
    QVERIFY(list.movedSinceRecompute);
    list.recomputeAll(nullptr, nullptr);
    list.moveOverlayBy(5, 1, 0, 0);
    QVERIFY(list.movedSinceRecompute);
    list.recomputeAll(nullptr, nullptr);
    QVERIFY(!list.movedSinceRecompute);
    // The drag writes the pointer's logical x into the box, so 4.5 arriving there shows that the
    // current position was passed on to overlay 0.
    p.world = KwVector(4.5, 0);
    list.dragOverlay(0, p, p, 1.0);
    QCOMPARE(static_cast<BoxOverlay *>(list.at(0))->moved, 4.5);
    QVERIFY(list.movedSinceRecompute);

    // Record form: "Size" and one nested record per overlay named "~0", "~1", "~2".
    KwMarkedPointList points;
    for (int i = 0; i < 3; ++i)
        points.append(new KwMarkedPoint);
    const QString text = points.toRecordText(KwRecord::WriteVerbose);
    QVERIFY(text.startsWith(QStringLiteral("<|KwMarkedPointList=<|Size=3|>")));
    QVERIFY(text.contains(QStringLiteral("<|~0=<|~0=")));
    QVERIFY(text.contains(QStringLiteral("<|~2=<|~2=")));
    KwMarkedPointList back;
    back.fromRecordText(text);
    QCOMPARE(back.size(), 3);
    // The name ~2 belongs to the third position and is found again on the overlay that was read.
    // Writing the list once more gives the same text, so the names stay stable.
    QCOMPARE(back.at(2)->className(), QStringLiteral("~2"));
    QCOMPARE(back.toRecordText(KwRecord::WriteVerbose), text);
}

void TstGraphStream::deleteSelectedAndUndo()
{
    Graph g;
    // Four overlays of each kind, so that integrals 0 and 2 can be deleted with others left
    // between and after them, and ruler 3 exists.
    fillOverlays(*g.graph, 4);
    KwGraphWidget &graph = *g.graph;
    // A copy of the pointers in their first order. The later comparisons use it to name the
    // overlays, which works because undo and redo bring back the same objects and not copies.
    QVector<KwGraphOverlay *> integrals = graph.scene().integrals().items();
    graph.scene().integrals().setSelected(0, true);
    graph.scene().integrals().setSelected(2, true);
    graph.scene().rulers().setSelected(3, true);
    // The view keeps its own selected index beside the list's selection. Once ruler 3 is gone that
    // index would be past the end of three rulers, so the delete has to set it back to -1.
    graph.scene().view().setSelectedRuler(3);
    KwUndoStack stack;
    stack.beginGroup();
    QVERIFY(graph.scene().deleteSelectedOverlays(&stack));
    stack.endGroup();
    // The group holds one record for each deleted overlay: two integrals and one ruler. They are
    // undone together as one step by the loop below.
    QCOMPARE(stack.undoList().size(), 3);
    QCOMPARE(graph.scene().integrals().items(), (QVector<KwGraphOverlay *>{integrals[1], integrals[3]}));
    // Deleted overlays move to a second collection in the list and stay alive there, because the
    // undo records still need them.
    QCOMPARE(graph.scene().integrals().removedItems().size(), 2);
    QCOMPARE(graph.scene().rulers().size(), 3);
    QCOMPARE(graph.scene().view().selectedRuler(), -1);

    stack.beginUndo();
    while (KwUndoRec *r = stack.nextUndo())
        r->undo();
    stack.endUndo();
    // Back at the end, in the order undo ran.
    QCOMPARE(graph.scene().integrals().items(),
             (QVector<KwGraphOverlay *>{integrals[1], integrals[3], integrals[2], integrals[0]}));
    QCOMPARE(graph.scene().rulers().size(), 4);
    stack.beginRedo();
    while (KwUndoRec *r = stack.nextRedo())
        r->redo();
    stack.endRedo();
    QCOMPARE(graph.scene().integrals().items(), (QVector<KwGraphOverlay *>{integrals[1], integrals[3]}));

    // Nothing selected: nothing deleted, the selections forgotten all the same.
    graph.scene().view().setSelectedTangent(1);
    stack.beginGroup();
    QVERIFY(!graph.scene().deleteSelectedOverlays(&stack));
    stack.endGroup();
    QCOMPARE(graph.scene().view().selectedTangent(), -1);
}

void TstGraphStream::readingReleasesUnreferencedEntries()
{
    // Held by pointer so that the stack, with its records, can be destroyed in the middle of the
    // test while the list is still alive.
    auto stack = std::make_unique<KwUndoStack>();
    KwDerivativeList list;
    QVector<QPointer<KwGraphOverlay>> watched;
    for (int i = 0; i < 3; ++i) {
        auto *t = new KwTangentLine;
        watched.append(t);
        list.append(t);
    }
    // The second one is deleted undoably; its record names it.
    list.setSelected(1, true);
    stack->beginGroup();
    // The second tangent leaves the drawn list, so the third moves up to index 1. The first is
    // still at index 0, where the next record picks it up.
    list.deleteSelected(stack.get());
    stack->endGroup();
    // The first one is named by a creation record.
    stack->beginGroup();
    stack->addRecord(new KwUndoCreate<KwTangentLine, KwDerivativeList>(&list, static_cast<KwTangentLine *>(list.at(0))));
    stack->endGroup();

    KwDerivativeList other;
    other.append(new KwTangentLine);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Neither this stream nor the reading one sets a version, so both use the library's
        // default and agree. Setting it on one side alone could change how pens and numbers are
        // read.
        other.writeStream(out);
    }
    QDataStream in(bytes);
    QCOMPARE(list.readStream(in), KwGraphOverlayList::Read);
    // Reading replaces the two drawn tangents with the single one from the block. What becomes of
    // the old ones depends on whether an undo record names them, as the next three checks show.
    QCOMPARE(list.size(), 1);
    QVERIFY(!watched[0].isNull()); // a record names it
    QVERIFY(!watched[1].isNull()); // removed, kept for its record
    QVERIFY(watched[2].isNull());  // dropped at once
    // Undoing the creation of an overlay the list no longer draws changes nothing.
    stack->beginUndo();
    // The creation is the latest group, so this step runs its record. Its overlay is no longer in
    // the list, and the undo must not remove the newly read tangent in its place.
    while (KwUndoRec *r = stack->nextUndo())
        r->undo();
    stack->endUndo();
    QCOMPARE(list.size(), 1);
    stack.reset();
    QVERIFY(watched[0].isNull()); // released with its last record
    QVERIFY(!watched[1].isNull()); // still in the removed ones, which the list owns

    // A record that outlives its list does nothing.
    auto late = std::make_unique<KwUndoStack>();
    // The stack owns this record once it is added. The plain pointer stays usable below because
    // the stack outlives the inner block, while the list and its ruler don't.
    KwUndoEdit<KwGraphRuler> *edit = nullptr;
    {
        KwGraphRulerList rulers;
        auto *r = new KwGraphRuler;
        rulers.append(r);
        late->beginGroup();
        late->addRecord(new KwUndoCreate<KwGraphRuler, KwGraphRulerList>(&rulers, r));
        edit = new KwUndoEdit<KwGraphRuler>(r);
        late->addRecord(edit);
        late->endGroup();
        QCOMPARE(edit->live(), r);
    }
    // The list deleted its overlays: the record no longer answers the address.
    QVERIFY(!edit->list());
    QVERIFY(!edit->live());
    late->beginUndo();
    // Both records now refer to a list and a ruler that have been destroyed. Running them has to
    // be harmless, and reaching the end of the loop is what is being tested.
    while (KwUndoRec *r = late->nextUndo())
        r->undo();
    late->endUndo();
}

void TstGraphStream::overlayUndoRecordsRestoreBytes()
{
    Graph g;
    fillOverlays(*g.graph, 3);
    KwGraphWidget &graph = *g.graph;
    KwUndoStack stack;

    // Runs one change with its record and then undoes and redoes it twice, comparing the graph's
    // bytes each time. Record and change come in as callables so that this function decides their
    // order. A failing check leaves just this lambda, so the next change is still tried.
    auto undoRedo = [&](const QString &name, const std::function<void()> &change,
                        const std::function<KwUndoRec *()> &record) {
        const QByteArray before = streamed(graph);
        const QStringList beforeTexts = listTexts(graph);
        stack.beginGroup();
        // The record is made before the change, because an edit record has to see the overlay as
        // it was in order to bring it back. With the order reversed, undo would restore the
        // changed state.
        stack.addRecord(record());
        change();
        stack.endGroup();
        const QByteArray after = streamed(graph);
        // Guards against a change that doesn't reach the stored form. Without it, undo and redo
        // would compare equal whatever the records did.
        QVERIFY2(after != before, qPrintable(name));
        // The second round shows that the first undo and redo left the record complete, with both
        // states still at hand.
        for (int round = 0; round < 2; ++round) {
            stack.beginUndo();
            while (KwUndoRec *r = stack.nextUndo())
                r->undo();
            stack.endUndo();
            QVERIFY2(streamed(graph) == before, qPrintable(name));
            QVERIFY2(listTexts(graph) == beforeTexts, qPrintable(name));
            stack.beginRedo();
            while (KwUndoRec *r = stack.nextRedo())
                r->redo();
            stack.endRedo();
            QVERIFY2(streamed(graph) == after, qPrintable(name));
        }
    };

    // Edits of each kind, through the kind's assign.
    undoRedo(QStringLiteral("ruler drag"), [&] { graph.scene().rulers().ruler(1)->setX2(QStringLiteral("9")); },
             [&] { return new KwUndoEdit<KwGraphRuler>(graph.scene().rulers().ruler(1)); });
    undoRedo(QStringLiteral("arc length"), [&] { graph.scene().arcLengths().arcLength(0)->setAt(QStringLiteral("-3")); },
             [&] { return new KwUndoEdit<KwArcLength>(graph.scene().arcLengths().arcLength(0)); });
    undoRedo(QStringLiteral("integral"), [&] { graph.scene().integrals().integral(2)->setHigh(QStringLiteral("4")); },
             [&] { return new KwUndoEdit<KwIntegralFunction>(graph.scene().integrals().integral(2)); });
    undoRedo(QStringLiteral("marked point"), [&] { graph.scene().markedPoints().markedPoint(0)->options().setSize(20); },
             [&] { return new KwUndoEdit<KwMarkedPoint>(graph.scene().markedPoints().markedPoint(0)); });
    undoRedo(QStringLiteral("table"), [&] { graph.scene().tables().table(1)->opt().setStyle(6); },
             [&] { return new KwUndoEdit<KwTableOfValues>(graph.scene().tables().table(1)); });
    undoRedo(QStringLiteral("tangent"), [&] { graph.scene().derivatives().tangent(2)->setNormalPen(pen(Qt::cyan, 4)); },
             [&] { return new KwUndoEdit<KwTangentLine>(graph.scene().derivatives().tangent(2)); });

    // Creations of each kind: undo takes the new overlay out, redo puts it back last.
    auto create = [&](KwGraphOverlayList &list, KwGraphOverlay *made, const std::function<KwUndoRec *()> &record) {
        undoRedo(list.listName(), [&] { list.append(made); }, record);
        QCOMPARE(list.at(list.size() - 1), made);
    };
    auto *t = new KwTangentLine;
    create(graph.scene().derivatives(), t, [&] { return new KwUndoCreate<KwTangentLine, KwDerivativeList>(&graph.scene().derivatives(), t); });
    auto *i = new KwIntegralFunction;
    create(graph.scene().integrals(), i, [&] { return new KwUndoCreate<KwIntegralFunction, KwIntegralList>(&graph.scene().integrals(), i); });
    auto *r = new KwGraphRuler;
    create(graph.scene().rulers(), r, [&] { return new KwUndoCreate<KwGraphRuler, KwGraphRulerList>(&graph.scene().rulers(), r); });
    auto *a = new KwArcLength;
    create(graph.scene().arcLengths(), a, [&] { return new KwUndoCreate<KwArcLength, KwArcLengthList>(&graph.scene().arcLengths(), a); });
    auto *m = new KwMarkedPoint;
    create(graph.scene().markedPoints(), m, [&] { return new KwUndoCreate<KwMarkedPoint, KwMarkedPointList>(&graph.scene().markedPoints(), m); });
    auto *table = new KwTableOfValues;
    create(graph.scene().tables(), table, [&] { return new KwUndoCreate<KwTableOfValues, KwTableOfValuesList>(&graph.scene().tables(), table); });

    // Deleting the middle of three integrals: undo brings it back as the last one.
    KwIntegralList three;
    // The low limits 0, 1 and 2 tell the three integrals apart. The stack is declared after the
    // list and so is destroyed before it, records first.
    for (int k = 0; k < 3; ++k) {
        auto *integral = new KwIntegralFunction;
        integral->setLow(QString::number(k));
        three.append(integral);
    }
    KwGraphOverlay *middle = three.at(1);
    three.setSelected(1, true);
    KwUndoStack own;
    own.beginGroup();
    three.deleteSelected(&own);
    own.endGroup();
    own.beginUndo();
    own.nextUndo()->undo();
    own.endUndo();
    // With the middle one put back at the end, the order is 0, 2, 1. Redo has to find it there by
    // its identity, since its old index 1 now belongs to another integral.
    QCOMPARE(three.at(2), middle);
    own.beginRedo();
    own.nextRedo()->redo();
    own.endRedo();
    QCOMPARE(three.size(), 2);
    // After the redo the overlay is again among the removed ones that the list keeps, so the
    // pointer is still valid for the record made two lines below.
    QVERIFY(three.removedItems().contains(middle));
    QString described;
    KwUndoCreate<KwIntegralFunction, KwIntegralList>(&three, static_cast<KwIntegralFunction *>(middle)).describe(described);
    QVERIFY(described.startsWith(QStringLiteral("UndoCreate ")));
}

void TstGraphStream::graphUndoRecordsRestoreBytes()
{
    Graph g;
    fillGraph(*g.graph);
    KwGraphWidget &graph = *g.graph;
    // Laid out first, as each setter below lays the graph out again.
    graph.scene().relayout();
    const QByteArray before = streamed(graph);
    KwUndoStack stack;
    stack.beginGroup();
    {
        // The model's own records, on the stack its setters are given.
        QVector<KwFunction5> records = graph.scene().functions();
        records[1].options().setEntered(QStringLiteral("y=cos(x)"));
        records.removeLast();
        records[0].options().setSlopeRatio(3.5);
        KwOptionGraph4 options = graph.scene().options();
        options.setFindExactValues(true);
        options.plane().xOpt().setMax(QStringLiteral("42"));
        // The setters receive the stack and add their own records to the open group. Options and
        // functions therefore form one step, and a single undo has to bring back the third
        // function together with the old options.
        QVERIFY(graph.scene().model().setOptions(options, &stack));
        QVERIFY(graph.scene().model().setFunctions(records, &stack));
    }
    stack.endGroup();
    const QByteArray after = streamed(graph);
    QVERIFY(after != before);
    for (int round = 0; round < 2; ++round) {
        stack.beginUndo();
        while (KwUndoRec *r = stack.nextUndo())
            r->undo();
        stack.endUndo();
        // The bytes include the values worked out by the layout, so undo has to leave the graph
        // laid out just as it was when this reference was taken.
        QCOMPARE(streamed(graph), before);
        stack.beginRedo();
        while (KwUndoRec *r = stack.nextRedo())
            r->redo();
        stack.endRedo();
        QCOMPARE(streamed(graph), after);
    }

    // The record of a function option holds its function's index and key; it follows the
    // function when the vector moves and does nothing once the function is gone.
    KwUndoStack options;
    options.beginGroup();
    // The record takes the present slope ratio of function 1, which is 1.0. Function 0 holds 3.5
    // at this point, so a record that looked at the wrong index wouldn't give 1.0 back.
    options.addRecord(new KwUndoFunctionOption(&graph.scene(), 1, QStringLiteral("slopeRatio")));
    options.endGroup();
    // Through the model's setter, which takes a new vector: the records' storage moves.
    KwTestGraphEdit(graph.scene()).functions()[1].options().setSlopeRatio(2.5);
    options.beginUndo();
    options.nextUndo()->undo();
    options.endUndo();
    QCOMPARE(graph.scene().functions()[1].options().slopeRatio(), 1.0);
    // After the loop the graph has two functions, so index 5 names none. The record can still be
    // built, but it reports itself invalid and its undo leaves the bytes alone.
    KwUndoFunctionOption gone(&graph.scene(), 5, QStringLiteral("ShowLow"));
    QVERIFY(!gone.isValid());
    const QByteArray now = streamed(graph);
    gone.undo();
    QCOMPARE(streamed(graph), now);
    // The record works with a fixed set of keys, and Pen isn't among them. Callers can ask before
    // they build a record for a key.
    QVERIFY(!KwUndoFunctionOption::knowsKey(QStringLiteral("Pen")));
}

void TstGraphStream::displayToggles()
{
    // Ties a toggle to the getter and setter of the option it flips, as member pointers, so one
    // loop can run the same checks on each. A toggle that governs a single option needs just a new
    // row here.
    struct Row
    {
        KwDisplayToggle toggle;
        bool (KwOptionFunction4Fields::*flag)() const;
        void (KwOptionFunction4Fields::*setFlag)(bool);
    };
    const Row rows[] = {
        {KwDisplayToggle::FirstDerivative, &KwOptionFunction4Fields::showDerivative, &KwOptionFunction4Fields::setShowDerivative},
        {KwDisplayToggle::SecondDerivative, &KwOptionFunction4Fields::showSecondDerivative, &KwOptionFunction4Fields::setShowSecondDerivative},
        {KwDisplayToggle::PlotAsPoints, &KwOptionFunction4Fields::plotAsPoints, &KwOptionFunction4Fields::setPlotAsPoints},
        {KwDisplayToggle::ShowParameterDirection, &KwOptionFunction4Fields::showParameterDirection, &KwOptionFunction4Fields::setShowParameterDirection},
        {KwDisplayToggle::HorizontalAsymptotes, &KwOptionFunction4Fields::hAsym, &KwOptionFunction4Fields::setHAsym},
        {KwDisplayToggle::VerticalAsymptotes, &KwOptionFunction4Fields::vAsym, &KwOptionFunction4Fields::setVAsym},
        {KwDisplayToggle::DrawArrows, &KwOptionFunction4Fields::showFunctionArrows, &KwOptionFunction4Fields::setShowFunctionArrows},
    };
    Graph g;
    addFunction(*g.graph, QStringLiteral("y=x^2"));
    addFunction(*g.graph, QStringLiteral("y=x"));
    KwGraphWidget &graph = *g.graph;
    KwUndoStack stack;
    for (const Row &row : rows) {
        // The starting value is read and not assumed, because the options don't all have the same
        // default. The checks are written as start and its opposite.
        const bool start = (graph.scene().functions()[1].options().*row.flag)();
        const QByteArray before = streamed(graph);
        // Clearing the flags first means that flag 1 can be set afterwards only by the flip
        // itself.
        graph.scene().SetAllChange(false);
        QVERIFY(flipDisplayToggle(&graph.scene(), &stack, 1, row.toggle));
        QVERIFY(graph.scene().changeFlag(1));
        QCOMPARE((graph.scene().functions()[1].options().*row.flag)(), !start);
        QVERIFY(flipDisplayToggle(&graph.scene(), &stack, 1, row.toggle)); // a second step
        QCOMPARE((graph.scene().functions()[1].options().*row.flag)(), start);
        // Two flips made two steps, so two undos are needed to return to the first state. The
        // middle state isn't looked at here, but the single redo afterwards has to reach it.
        for (int i = 0; i < 2; ++i) {
            stack.beginUndo();
            while (KwUndoRec *r = stack.nextUndo())
                r->undo();
            stack.endUndo();
        }
        QCOMPARE(streamed(graph), before);
        stack.beginRedo();
        while (KwUndoRec *r = stack.nextRedo())
            r->redo();
        stack.endRedo();
        QCOMPARE((graph.scene().functions()[1].options().*row.flag)(), !start);
        // Discards the steps of this row, including the one that could still be redone. The option
        // is then set back by hand, so the next row starts from the same functions and an empty
        // stack.
        stack.clearAll();
        (KwTestGraphEdit(graph.scene()).functions()[1].options().*row.setFlag)(start);
    }

    // The domain ends go together: on and off gives both on; one undo gives on and off.
    {
        // The block makes the edit object go away before the reference below is taken. An edit
        // goes through the model's setter, which moves the functions' storage, so a reference
        // taken earlier could point to the old records.
        KwTestGraphEdit edit(graph.scene());
        edit.functions()[0].options().setShowLow(true);
        edit.functions()[0].options().setShowHigh(false);
    }
    const KwOptionFunction4 &o = graph.scene().functions()[0].options();
    const int step = stack.currentStep();
    QVERIFY(flipDisplayToggle(&graph.scene(), &stack, 0, KwDisplayToggle::ShowDomain));
    // The toggle changes two options but has to count as one step, so the user undoes both ends at
    // once.
    QCOMPARE(stack.currentStep(), step + 1);
    QVERIFY(o.showLow() && o.showHigh());
    QVERIFY(flipDisplayToggle(&graph.scene(), &stack, 0, KwDisplayToggle::ShowDomain));
    QVERIFY(!o.showLow() && !o.showHigh());
    stack.beginUndo();
    while (KwUndoRec *r = stack.nextUndo())
        r->undo();
    stack.endUndo();
    // The last undo has to give low on and high off, the uneven state set at the start. Flipping
    // both ends again couldn't produce that, so the record must keep the two values separately.
    QVERIFY(o.showLow() && o.showHigh());
    stack.beginUndo();
    while (KwUndoRec *r = stack.nextUndo())
        r->undo();
    stack.endUndo();
    QVERIFY(o.showLow() && !o.showHigh());

    // An index that names no function changes nothing and adds no step.
    const int steps = stack.currentStep();
    const QByteArray now = streamed(graph);
    // With two functions, index 2 is the first one past the end and -1 the first one before the
    // beginning. Both return false, and the step counter shows that no empty step was left on the
    // stack.
    QVERIFY(!flipDisplayToggle(&graph.scene(), &stack, 2, KwDisplayToggle::FirstDerivative));
    QVERIFY(!flipDisplayToggle(&graph.scene(), &stack, -1, KwDisplayToggle::DrawArrows));
    QCOMPARE(stack.currentStep(), steps);
    QCOMPARE(streamed(graph), now);
}

void TstGraphStream::assignCopiesEveryList()
{
    Graph source;
    fillGraph(*source.graph);
    Graph copy;
    copy.graph->assign(*source.graph);
    QCOMPARE(listTexts(*copy.graph), listTexts(*source.graph));
    // The texts alone would also match if the two graphs shared their overlays. The different
    // address rules that out, and the owner check shows that the copy belongs to its new list, not
    // to the source's.
    QVERIFY(copy.graph->scene().rulers().at(0) != source.graph->scene().rulers().at(0));
    QCOMPARE(copy.graph->scene().rulers().at(0)->owner(), &copy.graph->scene().rulers());
}

// The class is completely declared above, so test functions may still be defined below this line.
KW_TEST_MAIN(TstGraphStream)

// The graph blocks of the older drawing files, built in the test.
void TstGraphStream::olderDrawingFileGraphs()
{
    {
        QByteArray bytes = funcGraph4Block();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        KwGraphWidget graph;
        // A default file version is enough for this block, while the annotation test passes one
        // made for its generation. With no list in the graph or in the bytes, the read must end
        // exactly at the end of the data.
        QVERIFY(graph.readFuncGraph4(in, KwFileVersion()));
        QVERIFY(in.atEnd());
        QVERIFY(graph.scene().showAllDerivatives());
        QCOMPARE(graph.scene().functions().size(), 2);
        QCOMPARE(graph.scene().functions().at(1).options().entered(), QStringLiteral("y=sin x"));
        // Compares addresses and not values: each function has to refer to this graph's own plane,
        // and another plane with equal settings wouldn't do.
        QCOMPARE(graph.scene().functions().at(0).plane(), &graph.scene().plane());
        const KwOptionGraph4 &o = graph.scene().options();
        QCOMPARE(o.functionOptions[3].entered(), QStringLiteral("y=3x"));
        QCOMPARE(o.derivative().style(), 1);
        QCOMPARE(o.integral().renderType(), 2);
        QCOMPARE(o.integral().divisions(), QStringLiteral("12"));
        QCOMPARE(o.markedPoint().size(), 6);
        QCOMPARE(o.markedPoint().colour(), QColor(10, 20, 30));
        QCOMPARE(o.table().marginTop(), 3);
        QCOMPARE(o.table().marginRight(), 6);
        QCOMPARE(o.table().decimalPlaces(), 3);
        QVERIFY(!o.frOnly() && o.frAgree());
        QCOMPARE(o.frDivisions(), 500); // 5000 kept within the range
        QCOMPARE(o.dpArea(), 7);
        QCOMPARE(o.poi().places[11], 12);
        QVERIFY(!o.joinDomainJumps());
        QCOMPARE(graph.scene().derivatives().size(), 1);
        const auto *tangent = static_cast<const KwTangentLine *>(graph.scene().derivatives().at(0));
        // The point is compared by its distance with a small tolerance, as it may come from a
        // calculation in floating point. An exact comparison could fail on the last digit.
        QVERIFY((tangent->pointTo() - KwVector(3, 4)).length() < 1e-12);
        QCOMPARE(tangent->displayTangentLine(), QStringLiteral("y=2x-1"));
        QCOMPARE(tangent->delta(), QStringLiteral("0.5"));
        QCOMPARE(tangent->style(), 1);
        QCOMPARE(graph.scene().integrals().size(), 1);
        const auto *integral = static_cast<const KwIntegralFunction *>(graph.scene().integrals().at(0));
        QCOMPARE(integral->high(), QStringLiteral("pi"));
        QCOMPARE(integral->renderType(), 3);
        QCOMPARE(integral->displayHigh(), QStringLiteral("π"));
        QCOMPARE(graph.scene().markedPoints().size(), 1);
        const auto *point = static_cast<const KwMarkedPoint *>(graph.scene().markedPoints().at(0));
        QCOMPARE(point->y(), QStringLiteral("2.25"));
        // This older form knows no point of interest for a marked point, so the type has to be 0,
        // the same answer as for a version-2 marked point in olderOverlayBlocks.
        QCOMPARE(point->poiType(), 0);
        QVERIFY(point->options().showConstruction());
        QCOMPARE(graph.scene().tables().size(), 1);
        const auto *table = static_cast<const KwTableOfValues *>(graph.scene().tables().at(0));
        QCOMPARE(table->count(), 9);
        QCOMPARE(table->savedAnchorScreen(), QPoint(10, -20));
        QVERIFY(!table->isComputed());
        QVERIFY(graph.scene().changeFlag(0) && graph.scene().changeFlag(3));
        // What was read is kept by the current forms.
        QByteArray again;
        {
            QDataStream out(&again, QIODevice::WriteOnly);
            graph.writeStream(out);
        }
        // The graph read from the old block is written in the current form and read again. Equal
        // record texts show that values taken from the old layout, including those the reader had
        // to fill in, can be stored by the new one.
        KwGraphWidget back;
        QDataStream in2(again);
        QVERIFY(back.readStream(in2, KwFileVersion()));
        QCOMPARE(back.recordText(KwRecord::WriteVerbose), graph.recordText(KwRecord::WriteVerbose));
    }
    QByteArray bytes = graphData3Block();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    KwGraphWidget graph;
    QVERIFY(graph.readGraphData3(in, KwFileVersion()));
    QVERIFY(in.atEnd());
    // Always ten records.
    QCOMPARE(graph.scene().functions().size(), 10);
    QCOMPARE(graph.scene().functions().at(1).options().entered(), QStringLiteral("y=2x+1"));
    QVERIFY(graph.scene().functions().at(0).options().showDerivative());
    QCOMPARE(graph.scene().options().frDivisions(), 50);
    QCOMPARE(graph.scene().options().dpArea(), 3);
    QCOMPARE(graph.scene().options().poi().places[0], 2);
    QCOMPARE(graph.scene().options().integral().brush().color(), QColor(0, 66, 0));
    QCOMPARE(graph.scene().derivatives().size(), 1);
    const auto *tangent = static_cast<const KwTangentLine *>(graph.scene().derivatives().at(0));
    QVERIFY((tangent->pointTo() - KwVector(1, 3)).length() < 1e-12);
    QCOMPARE(tangent->style(), 0);
    QCOMPARE(graph.scene().integrals().size(), 1);
    const auto *integral = static_cast<const KwIntegralFunction *>(graph.scene().integrals().at(0));
    QCOMPARE(integral->f2(), -2);
    QCOMPARE(integral->brush().color(), QColor(0, 150, 0));
}

void TstGraphStream::damagedOlderGraphsLeaveTheGraph_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fourth");
    QTest::newRow("KwFuncGraph4") << funcGraph4Block() << true;
    QTest::newRow("KwGraphData3") << graphData3Block() << false;
    // The argument sets the function count to 1 << 30, which is 1073741824, while the rest of the
    // block stays as it is. The bytes behind it can't hold that many functions, whichever cut or
    // changed byte the test adds.
    QTest::newRow("absurd function count") << funcGraph4Block(1 << 30) << true;
}

void TstGraphStream::damagedOlderGraphsLeaveTheGraph()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fourth);
    // Builds the graph that damaged reads are tried on. It has to give the same bytes each time,
    // since the reference is taken from the first one and later ones are compared with it.
    auto keptGraph = []() {
        auto graph = std::make_unique<KwGraphWidget>();
        KwFunction5 f;
        f.options().setEntered(QStringLiteral("y=kept"));
        KwTestGraphEdit(graph->scene()).functions().append(f);
        return graph;
    };
    // What the graph holds, as its stream block.
    auto held = [](const KwGraphWidget &g) {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        g.writeStream(stream);
        return out;
    };
    std::unique_ptr<KwGraphWidget> graph = keptGraph();
    const QByteArray before = held(*graph);
    // True when the graph read the block; false when it refused it and stayed as it was.
    // A graph that took a block is made anew for the next read.
    auto readInto = [&](QByteArray data, bool *unchanged) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // A successful read replaces what the graph held, so it can't serve as the untouched graph
        // for the next attempt and is made anew. After a refusal the same graph is used again,
        // which is all right because it has just been compared with the reference.
        const bool read = fourth ? graph->readFuncGraph4(in, KwFileVersion()) : graph->readGraphData3(in, KwFileVersion());
        *unchanged = read || held(*graph) == before;
        if (read)
            graph = keptGraph();
        return read;
    };
    bool unchanged = false;
    // Every cut refuses the block and leaves the graph as it was.
    for (int cut = 0; cut < bytes.size(); cut += 11) {
        QVERIFY2(!readInto(bytes.left(cut), &unchanged), qPrintable(QString::number(cut)));
        QVERIFY2(unchanged, qPrintable(QString::number(cut)));
    }
    // A changed byte is read whole or refused with the graph as it was.
    QRandomGenerator random(58);
    for (int i = 0; i < 100; ++i) {
        QByteArray damaged = bytes;
        // Picks one position from 0 to size - 1 and gives it a value from 0 to 255. The new value
        // may happen to equal the old one, and the block is then simply read, which this test
        // accepts.
        damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
        if (!readInto(damaged, &unchanged))
            QVERIFY(unchanged);
    }
}

#include "tst_graphstream.moc"
