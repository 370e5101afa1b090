// The statistics graph figure: its record in both forms, copies and undo carrying the
// whole data, its properties window (made on the first edit, kept, destroyed with the
// figure), its drawing modes and the points it offers to snapping.
#include "kwtest.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"
#include "kwtestfigurepoints.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadlinklevel.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

using KwTest::typeCell;

const QVector<KwVector> frame = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};

// Marks in A, a title on B with classes, a highlighted and a masked cell, two data sets.
void fill(KwStatData3 &data)
{
    const QStringList marks = {"12", "15", "15", "18", "21", "9", "14", "17", "", "20"};
    for (int r = 0; r < marks.size(); ++r)
        data.editColumn(0).setCellText(r, marks.at(r));
    data.editColumn(1).setTitle(QStringLiteral("Height"));
    data.editColumn(1).setCellText(0, QStringLiteral("150-160"));
    data.editColumn(1).setCellText(1, QStringLiteral("160-170"));
    data.editColumn(0).setCellState(1, 2);
    data.editColumn(0).setCellState(3, 3);
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(0).setGraphType(8);
    data.options().dataSet(1).setColumn(0, 0);
    data.options().dataSet(1).setGraphType(2);
    data.options().setGeneralTitle(QStringLiteral("Test marks"));
    for (int c = 0; c < 2; ++c)
        data.editColumn(c).markChanged();
}

// A figure whose page units are its drawing units, framed as the tests place it.
void placeFrame(KwFigStat &figure, const QVector<KwVector> &corners = frame)
{
    figure.setScale(1.0);
    KwTest::place(figure, corners);
}

QImage paint(KwFigStat &figure, int mode)
{
    QImage image(440, 340, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    figure.setDrawMode(mode);
    KwPen pen;
    pen.setColor(QColor(0, 0, 255));
    figure.drawLine(&painter, pen, QBrush(), nullptr);
    figure.setDrawMode(0);
    return image;
}

// Pixels of the blue outline pen, antialiased or not.
int bluePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() - c.red() > 80 && c.blue() - c.green() > 80;
        }
    }
    return count;
}

int pixelsNear(const QImage &image, const QColor &target, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - target.red()) <= tolerance && std::abs(c.green() - target.green()) <= tolerance
                && std::abs(c.blue() - target.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// The colour a fill of the set's brush leaves on white paper.
QColor onWhite(const QColor &fill)
{
    const double a = fill.alphaF();
    const auto mix = [a](int c) { return int(std::lround(c * a + 255 * (1 - a))); };
    return QColor(mix(fill.red()), mix(fill.green()), mix(fill.blue()));
}

// Types a text into a cell as a user does: the first key opens the editor, Return ends it
// (and moves on, which tells the graph).
QString dataText(KwFigStat &figure)
{
    return figure.statData().toRecordText(KwRecord::WriteVerbose);
}

// The figure's style record as the drawing file stores it.
QByteArray recordBytes(KwFigStat &figure)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    figure.style().write(out);
    return bytes;
}

} // namespace

class TestStatFigure : public QObject
{
    Q_OBJECT

private slots:
    void recordReadBack_data();
    void recordReadBack();
    void everyKindDrawnAfterReadBack_data();
    void everyKindDrawnAfterReadBack();
    void damagedRecordRefused();
    void copiesAndUndoCarryTheData();
    void windowMadeOnFirstEditAndKept();
    void drawingModes();
    void paintingLeavesTheFigureAsItWas_data();
    void paintingLeavesTheFigureAsItWas();
    void snappedPointKeepsGraphCoordinates_data();
    void snappedPointKeepsGraphCoordinates();
};

void TestStatFigure::recordReadBack_data()
{
    QTest::addColumn<bool>("stream");
    QTest::newRow("stream") << true;
    QTest::newRow("keyed record") << false;
}

// Saved and read into a new figure, in either form: the same columns, cell states,
// options and data sets; the cell without text carries its default frequency.
void TestStatFigure::recordReadBack()
{
    QFETCH(bool, stream);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwFigStat figure;
    fill(figure.statData());
    // Unassigned sets keep the type and look they were given.
    figure.statData().options().dataSet(5).setGraphType(11);
    figure.statData().options().dataSet(6).setPointSize(9);
    placeFrame(figure);
    KwFigStat back;
    if (stream) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            QVERIFY(figure.style().write(out));
        }
        QDataStream in(bytes);
        QVERIFY(back.editStyle()->read(in, fileVersion));
        QVERIFY(in.atEnd());
        // The row numbers read are the shared ones.
        QVERIFY(back.statData().column(KwStatData3::rowNumberColumn).cellList().sharesCellsWith(
                KwStatData3::rowNumberCells()));
    } else {
        back.fromRecordText(figure.toRecordText(KwRecord::WriteCompact));
        QVERIFY((back.controlPoints().position(2) - figure.controlPoints().position(2)).length()
                < 1e-9);
    }
    // A table given the source's data would have numbered its columns too.
    refreshReadStatData(figure.statData());
    QCOMPARE(dataText(back), dataText(figure));
    // Written again, the same bytes.
    if (stream)
        QCOMPARE(recordBytes(back), recordBytes(figure));
    const KwStatColumn3 &a = back.statData().column(0);
    QCOMPARE(a.cellPointer(1)->m_state & 0x7f, 2);
    QCOMPARE(a.cellPointer(3)->m_state & 0x7f, 3);
    QCOMPARE(back.statData().column(1).title(), QStringLiteral("Height"));
    QCOMPARE(back.statData().options().dataSet(1).graphType(), 2);
    QCOMPARE(back.statData().options().dataSet(5).graphType(), 11);
    QCOMPARE(back.statData().options().dataSet(5).column(0), -1);
    QCOMPARE(back.statData().options().dataSet(6).pointSize(), 9);
    QCOMPARE(back.statData().options().generalTitle(), QStringLiteral("Test marks"));
    QCOMPARE(a.cellPointer(8) ? a.cellPointer(8)->m_frequency : 1.0, 1.0);

    // Drawn after the read, with no table opened, the graph is the one saved.
    placeFrame(back);
    const QImage saved = paint(figure, 0);
    const QImage reopened = paint(back, 0);
    KwTest::saveImage(reopened, stream ? QStringLiteral("stat_figure_reopened_stream") : QStringLiteral("stat_figure_reopened_record"));
    QVERIFY(reopened == saved);
}

void TestStatFigure::everyKindDrawnAfterReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stream");
    for (const KwTest::StatGraphKind &k : KwTest::statGraphKinds()) {
        QTest::newRow(qPrintable(QStringLiteral("%1, stream").arg(QLatin1String(k.name)))) << k.code << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, keyed record").arg(QLatin1String(k.name)))) << k.code << false;
    }
}

// Every kind of graph, read back in either form into a figure that no table has seen,
// draws the picture it drew before it was saved; the picture shows its data (it differs
// from the same graph over empty columns).
void TestStatFigure::everyKindDrawnAfterReadBack()
{
    QFETCH(int, kind);
    QFETCH(bool, stream);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwFigStat figure;
    KwTest::fillForKind(figure.statData(), kind);
    placeFrame(figure);
    const QImage saved = paint(figure, 0);
    KwFigStat back;
    if (stream) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            QVERIFY(figure.style().write(out));
        }
        QDataStream in(bytes);
        QVERIFY(back.editStyle()->read(in, fileVersion));
    } else {
        back.fromRecordText(figure.toRecordText(KwRecord::WriteCompact));
    }
    placeFrame(back);
    const QImage reopened = paint(back, 0);
    KwTest::saveImage(reopened, QStringLiteral("stat_figure_kind_%1_%2").arg(kind).arg(stream ? "stream" : "record"));
    QVERIFY(reopened == saved);

    KwFigStat empty;
    KwTest::fillForKind(empty.statData(), kind);
    for (int k = 0; k < 3; ++k)
        empty.statData().editColumn(k).clear();
    placeFrame(empty);
    const QImage blank = paint(empty, 0);
    int differing = 0;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x)
            differing += saved.pixel(x, y) != blank.pixel(x, y);
    }
    QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
}

// A figure record whose data block is cut short fails and marks the stream (the drawing
// is refused whole); a record of version 0 holds no data and leaves the figure's.
void TestStatFigure::damagedRecordRefused()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwFigStat figure;
    fill(figure.statData());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        figure.style().write(out);
    }
    KwFigStat cut;
    QDataStream in(bytes.left(bytes.size() * 2 / 3));
    QVERIFY(!cut.editStyle()->read(in, fileVersion));
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(cut.statData().column(0).cellPointer(0) == nullptr);

    QByteArray empty;
    {
        QDataStream out(&empty, QIODevice::WriteOnly);
        KwEditData().write(out);
        out << qint16(0);
    }
    KwFigStat kept;
    fill(kept.statData());
    const QString before = dataText(kept);
    QDataStream emptyIn(empty);
    QVERIFY(kept.editStyle()->read(emptyIn, fileVersion));
    QCOMPARE(dataText(kept), before);
}

// A copy and an undone edit carry the whole statistics data, not only pen and brush.
void TestStatFigure::copiesAndUndoCarryTheData()
{
    KwFigStat figure;
    fill(figure.statData());
    placeFrame(figure);
    KwFigStat copy;
    copy.copyFrom(&figure);
    QCOMPARE(dataText(copy), dataText(figure));

    const QString before = dataText(figure);
    const QByteArray beforeBytes = recordBytes(figure);
    std::unique_ptr<KwUndoRec> record(figure.makeUndoCopy());
    // A copy, as an undo step holds one, copies no cells: they are shared until one side
    // changes them.
    const auto shared = [&](int column) {
        return copy.statData().column(column).cellList().sharesCellsWith(
                figure.statData().column(column).cellList());
    };
    QVERIFY(shared(0));
    QVERIFY(shared(KwStatData3::rowNumberColumn));
    figure.statData().editColumn(0).setCellText(0, QStringLiteral("99"));
    figure.statData().editColumn(KwStatData3::rowNumberColumn).setCellText(2, QStringLiteral("x"));
    figure.statData().options().dataSet(1).setGraphType(5);
    QVERIFY(!shared(0)); // the copy kept what it had
    QCOMPARE(copy.statData().column(0).cellPointer(0)->rawText(), QStringLiteral("12"));
    const QString after = dataText(figure);
    const QByteArray afterBytes = recordBytes(figure);
    QVERIFY(after != before);
    record->undo();
    QCOMPARE(dataText(figure), before);
    QCOMPARE(recordBytes(figure), beforeBytes);
    record->redo();
    QCOMPARE(dataText(figure), after);
    QCOMPARE(recordBytes(figure), afterBytes);
    record->undo();
    QCOMPARE(recordBytes(figure), beforeBytes);
}

// The window is made by the first edit, not with the figure; a second edit shows the same
// window; what is typed in it is the figure's data at once; OK and the close button keep
// it; two figures have two windows; the figure's deletion takes its open window along.
void TestStatFigure::windowMadeOnFirstEditAndKept()
{
    KwUndoStack stack;
    auto *figure = new KwFigStat;
    fill(figure->statData());
    placeFrame(*figure);
    QVERIFY(!figure->propertiesWindow());
    QCOMPARE(figure->editProperties(nullptr, nullptr, &stack, 0, false), 0);
    QPointer<KwStatProperties> window = figure->propertiesWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->width(), 800);
    QCOMPARE(window->mainWidget()->graph(), figure->editorGraph());
    QCOMPARE(figure->editorGraph()->undoStack(), &stack);

    QSignalSpy repaints(figure, &KwFigure::needUpdate);
    KwSDataTable *table = window->mainWidget()->dataTable();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    table->setFocus();
    typeCell(table, 0, 0, QStringLiteral("30"));
    QCOMPARE(figure->statData().column(0).cellPointer(0)->m_value, 30.0);
    QVERIFY(repaints.count() > 0);
    window->accept();
    QVERIFY(!window->isVisible());
    QCOMPARE(figure->statData().column(0).cellPointer(0)->m_value, 30.0);

    figure->editProperties(nullptr, nullptr, &stack, 0, false);
    QCOMPARE(figure->propertiesWindow(), window.data());
    QCOMPARE(table->itemText(0, 0), QStringLiteral("30"));
    window->close();
    QVERIFY(!window->isVisible());

    KwFigStat other;
    other.editProperties(nullptr, nullptr, &stack, 0, false);
    QVERIFY(other.propertiesWindow() && other.propertiesWindow() != window.data());

    figure->editProperties(nullptr, nullptr, &stack, 0, false);
    QVERIFY(window->isVisible());
    delete figure;
    QVERIFY(window.isNull());
}

// Mode 0 draws the bars of the data; mode 3 (ghost) the frame's outline and the graph's
// layout without its data; mode 1 the outline alone.
void TestStatFigure::drawingModes()
{
    KwFigStat figure;
    fill(figure.statData());
    placeFrame(figure);
    const QColor bar = onWhite(figure.statData().options().dataSet(0).fillBrush().color());

    const QImage normal = paint(figure, 0);
    KwTest::saveImage(normal, QStringLiteral("stat_figure_normal"));
    QVERIFY(pixelsNear(normal, bar, 20) > 1000);
    QVERIFY(KwTest::inkBox(normal, QRect(405, 0, 35, 340)).isNull());

    const QImage ghost = paint(figure, 3);
    KwTest::saveImage(ghost, QStringLiteral("stat_figure_ghost"));
    QVERIFY2(pixelsNear(ghost, bar, 20) == 0, qPrintable(QString::number(pixelsNear(ghost, bar, 20))));
    QVERIFY(bluePixels(ghost) > 600);
    // The graph is laid out but nothing of it is painted: the outline alone, as mode 1.
    QVERIFY(KwTest::inkBox(ghost, QRect(10, 10, 380, 280), 128).isNull());

    const QImage lines = paint(figure, 1);
    QVERIFY(bluePixels(lines) > 600);
    QVERIFY(KwTest::inkBox(lines, QRect(10, 10, 380, 280), 128).isNull());
}

void TestStatFigure::paintingLeavesTheFigureAsItWas_data()
{
    KwTest::addKindRows();
}

// Painting only reads: the graph drawn, laid out and drawn again leaves the data, its
// options (the plane's too, which no record stores) and the stored record as they were,
// and the figure makes no widget for it; the second drawing is the first one's picture.
void TestStatFigure::paintingLeavesTheFigureAsItWas()
{
    QFETCH(int, kind);
    KwFigStat figure;
    placeFrame(figure);
    KwTest::fillForKind(figure.statData(), kind);
    // A plane look copied from a function graph brings its own mark size.
    figure.statData().options().plane().setSizeFactor(2.5);
    figure.refreshData();
    const QString text = dataText(figure);
    const QByteArray bytes = recordBytes(figure);
    const KwOptionPlane5 plane = figure.statData().options().plane();

    const QImage first = paint(figure, 0);
    paint(figure, 3);
    const QImage second = paint(figure, 0);
    QCOMPARE(dataText(figure), text);
    QCOMPARE(recordBytes(figure), bytes);
    QCOMPARE(figure.statData().options().plane().sizeFactor(), plane.sizeFactor());
    QCOMPARE(figure.statData().options().plane().xOpt().max(), plane.xOpt().max());
    QCOMPARE(figure.statData().options().plane().yOpt().max(), plane.yOpt().max());
    QVERIFY(second == first);
    QVERIFY(figure.view().kind());
    QVERIFY(!figure.editorGraph());
    QVERIFY(figure.findChildren<QWidget *>().isEmpty());
}

void TestStatFigure::snappedPointKeepsGraphCoordinates_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 0.04 counts as 1") << 0.04;
    QTest::newRow("scale 0 counts as 1") << 0.0;
}

// A point offered on the plane is "Point on figure" hanging on the figure, its parameter
// the graph coordinates of a major tick; after the frame grows the parameter is where
// those coordinates now lie. A tiny scale is taken as 1.
void TestStatFigure::snappedPointKeepsGraphCoordinates()
{
    QFETCH(double, scale);
    KwFigStat figure;
    fill(figure.statData());
    figure.statData().options().dataSet(1).setColumn(0, -1);
    placeFrame(figure);
    figure.setControlPointScale(scale);
    paint(figure, 0);
    GADAttractedPointArray points;
    figure.collectPointsOnFigure(KwVector(200, 150), points, 1);
    QCOMPARE(points.size(), 1);
    const GADAttractedPoint &point = points.at(0);
    QCOMPARE(point.figure1(), static_cast<KwFigure *>(&figure));
    QCOMPARE(point.dependency().level(), int(KwLL_ONFIGURE));
    QCOMPARE(point.dependency().parentID1(), int(figure.uniqueId()));
    QVERIFY(point.dependency().parameter().parameterstring().contains(QLatin1String("POI4")));
    QVERIFY((point.snapPosition() - KwVector(200, 150)).length() < 60);
    QVERIFY((figure.pointAtParameter(point.dependency().parameter()) - point.snapPosition()).length() < 1.5);

    // Outside the plane nothing is offered.
    GADAttractedPointArray outside;
    figure.collectPointsOnFigure(KwVector(1000, 1000), outside, 1);
    QVERIFY(outside.isEmpty());

    // The frame twice as wide: the same graph point lies further right.
    KwTest::place(figure, {{0, 0}, {800, 0}, {800, 300}, {0, 300}});
    figure.setControlPointScale(scale);
    QImage wide(840, 340, QImage::Format_ARGB32);
    QPainter painter(&wide);
    figure.drawLine(&painter, KwPen(), QBrush(), nullptr);
    painter.end();
    const KwVector moved = figure.pointAtParameter(point.dependency().parameter());
    QVERIFY2(moved.x > point.snapPosition().x + 100, qPrintable(QStringLiteral("%1 -> %2").arg(point.snapPosition().x).arg(moved.x)));
}

KW_TEST_MAIN(TestStatFigure)
#include "tst_statfigure.moc"
