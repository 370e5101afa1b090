/*
 * Checks tables of values end to end: a function and a table go into a graph, a paint computes the
 * cells and lays out the box, and the tests then read cells, box geometry and pixels. Most tests
 * share that path, so a change to a table in the scene is followed by SetAllChange() and a new
 * paint before anything is compared. Other tests skip the graph: they fill the cells by hand for
 * the clipboard forms, paint through a layout of their own, or build the bytes of old records and
 * read them back.
 */
#include "kwtest.h"
#include "kwrecordingdevice.h"
#include "kwtestconsumer.h"
#include "kwtestrawblocks.h"
#include "tst_graphwidget_fixture.h"

#include "foundation/record/kwrecord.h"
#include "graph/overlays/kwtablelayout.h"
#include "graph/overlays/kwtableofvalues.h"
#include "kwtestgraph.h"

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

namespace {

// Used both to look for the interpreter and to run it, so the skip and the run cannot disagree
// about which one is meant.
const QString python = QStringLiteral("/usr/bin/python3");

// A table of the graph's first function at (200, 150), painted with the graph.
KwTableOfValues *addTable(GraphFixture &fx, int style, const QString &start, const QString &inc, int count)
{
    // The table is handed to the scene's list as a raw pointer and no test deletes it; the
    // returned pointer is for reading cells and changing options later. Automatic mode is off,
    // because it would replace start, increment and count with values taken from the axis. Nothing
    // is computed here: the cells stay unset until the caller paints.
    auto *t = new KwTableOfValues;
    t->setF1(0);
    t->setAuto(false);
    t->setStart(start);
    t->setInc(inc);
    t->setCount(count);
    t->opt().setStyle(style);
    t->setSavedAnchorScreen(QPoint(200, 150));
    fx.graph->scene().tables().append(t);
    fx.graph->scene().SetAllChange();
    return t;
}

// The box the graph's view laid its first table out in.
const KwTableLayout &boxOf(const GraphFixture &fx)
{
    // Needs a table in the scene and a paint before it, as at(0) has no entry to give otherwise.
    // The result refers into the view, so callers that paint again keep copies of the numbers they
    // still need.
    return fx.graph->scene().view().tableLayouts().at(0);
}

// A table with given headings and cells, as the clipboard forms read them.
std::unique_ptr<KwTableOfValues> filled(int style, const QStringList &headings,
                                        const QVector<QStringList> &columns)
{
    // No function or graph is involved, so the texts are exactly those passed in. value() gives an
    // empty text or list for an index that is absent, so two headings and two columns make a table
    // whose third column is empty.
    auto table = std::make_unique<KwTableOfValues>();
    KwTableOfValues &t = *table;
    t.opt().setStyle(style);
    t.setHeading1(headings.value(0));
    t.setHeading2(headings.value(1));
    t.setHeading3(headings.value(2));
    t.setColumn1(columns.value(0));
    t.setColumn2(columns.value(1));
    t.setColumn3(columns.value(2));
    return table;
}

// Positions along a line of the strip (horizontal when wider than high) where some pixel
// across it has moved from the background toward the colour: an antialiased thin line
// counts.
int lineCoverage(const QImage &image, const QRect &strip, const QColor &colour, const QColor &background)
{
    // Sum of the three channel differences, from 0 for equal colours to 765 between black and
    // white.
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // The longer side gives the direction of the line; a square strip is taken as vertical.
    const bool horizontal = strip.width() > strip.height();
    const int length = horizontal ? strip.width() : strip.height();
    const int across = horizontal ? strip.height() : strip.width();
    int n = 0;
    for (int i = 0; i < length; ++i) {
        bool hit = false;
        // Stops at the first hit, so a position counts once however thick the line is. The result
        // can therefore be compared with the strip's length: equal means a line without gaps.
        for (int j = 0; j < across && !hit; ++j) {
            const QPoint p = horizontal ? QPoint(strip.left() + i, strip.top() + j) : QPoint(strip.left() + j, strip.top() + i);
            // Positions outside the picture count as no line, so a strip that sticks out gives a
            // smaller number and no invalid read.
            if (!image.rect().contains(p))
                continue;
            // Example: green (0, 120, 0) on paper (250, 240, 200) is 570 apart. A half covered
            // pixel (125, 180, 100) is 285 from each, which is above 30 and below 570, so it
            // counts. Black text is 690 from the paper and 120 from the green and counts too, so
            // strips must be placed clear of text.
            const QColor c = image.pixelColor(p);
            // Moved toward the line's colour by a clear step.
            hit = distance(c, background) > 30 && distance(c, colour) < distance(background, colour);
        }
        n += hit ? 1 : 0;
    }
    return n;
}

// Counts pixels whose three channels each lie within the tolerance of the colour. Unlike
// lineCoverage() it counts area, and blended edge pixels drop out unless the tolerance is wide.
// The area is clipped to the picture first; an empty area gives 0.
int pixels(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 12)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace

// Tables of values on a real graph: their cells from the function, their box in both
// orientations, dragging and plot room, and the clipboard forms read back by html5lib
// and pandas.
class TestTableOfValues : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added.
    void cells_data();
    void cells();
    void automaticRangeAndCount();
    void verticalBoxPainted();
    void horizontalParametricBoxPainted();
    void ghostAndSelection();
    void everyPaintDrawsTheSame_data();
    void everyPaintDrawsTheSame();
    void flipDragAndPlotRoom();
    void plotMakesRoomForATable();
    void clipboardForms();
    void clipboardFormsReadByConsumers();
    void copiedToTheClipboard();
    void countKeptWithinBounds();
    void legacyRecords();
    void functionColourComesBack();
};

void TestTableOfValues::cells_data()
{
    // The names and types here must match the QFETCH lines in cells(), which look the columns up
    // by name at run time.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("inc");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("third");

    QTest::newRow("square") << "y=x^2" << "-5" << "1" << 11 << 6 << QStringList{"x", "y", ""}
                            << QStringList{"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}
                            << QStringList{"25", "16", "9", "4", "1", "0", "1", "4", "9", "16", "25"} << QStringList{};
    // The inputs are written as reduced multiples of pi: the third is 2 * pi/6, shown as pi/3. The
    // results are decimals, so sin(pi/3) is cut to six places, 0.866025.
    QTest::newRow("multiples of pi stay exact") << "y=sin(x)" << "0" << "pi/6" << 4 << 6 << QStringList{"x", "y", ""}
                                                << QStringList{"0", "pi/6", "pi/3", "pi/2"}
                                                << QStringList{"0", "0.5", "0.866025", "1"} << QStringList{};
    // Start and increment run over y here. From -2 by 1 the inputs are -2, -1, 0 and land in the
    // second column, with their squares 4, 1, 0 in the first.
    QTest::newRow("x = f(y): inputs in the second column") << "x=y^2" << "-2" << "1" << 3 << 6 << QStringList{"x", "y", ""}
                                                           << QStringList{"4", "1", "0"} << QStringList{"-2", "-1", "0"}
                                                           << QStringList{};
    // An input outside the function's domain keeps its row and gets a word in place of a number,
    // so the columns stay equally long.
    QTest::newRow("undefined values") << "y=sqrt(x)" << "-1" << "1" << 3 << 6 << QStringList{"x", "y", ""}
                                      << QStringList{"-1", "0", "1"} << QStringList{"Undefined", "0", "1"} << QStringList{};
    // 10^12 and 10^13 must be written out in full, neither with an exponent nor as undefined.
    QTest::newRow("large values are values") << "y=10^x" << "12" << "1" << 2 << 6 << QStringList{"x", "y", ""}
                                             << QStringList{"12", "13"}
                                             << QStringList{"1000000000000", "10000000000000"} << QStringList{};
    // Two decimals round the results: 0.5/3 = 0.1666... becomes 0.17 and 1/3 becomes 0.33. 0.25
    // stays as it is.
    QTest::newRow("decimals") << "y=x/3" << "0.5" << "0.25" << 3 << 2 << QStringList{"x", "y", ""}
                              << QStringList{"0.5", "0.75", "1"} << QStringList{"0.17", "0.25", "0.33"} << QStringList{};
    // The parameter takes the first column and moves x and y one to the right. An increment given
    // as a fraction keeps the inputs fractions: t = -1/2 gives x = -1 and y = 0.25.
    QTest::newRow("parametric: t, x, y") << "x=2t; y=t^2" << "-1" << "1/2" << 3 << 6 << QStringList{"t", "x", "y"}
                                         << QStringList{"-1", "-1/2", "0"} << QStringList{"-2", "-1", "0"}
                                         << QStringList{"1", "0.25", "0"};
    // A count of zero still fills the headings, while the columns stay empty.
    QTest::newRow("no values") << "y=x" << "0" << "1" << 0 << 6 << QStringList{"x", "y", ""} << QStringList{}
                               << QStringList{} << QStringList{};
}

void TestTableOfValues::cells()
{
    QFETCH(QString, function);
    QFETCH(QString, start);
    QFETCH(QString, inc);
    QFETCH(int, count);
    QFETCH(int, decimals);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, third);
    GraphFixture fx(-10, 10);
    fx.add(function);
    KwTableOfValues *t = addTable(fx, 3, start, inc, count);
    // Set before the paint, since painting is what turns the function's values into texts.
    t->opt().setDecimalPlaces(decimals);
    const QImage image = fx.paint();
    QVERIFY(t->isComputed());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{t->heading1(), t->heading2(), t->heading3()}), headings);
    QCOMPARE(t->column1(), first);
    QCOMPARE(t->column2(), second);
    QCOMPARE(t->column3(), third);
    // An empty table is not drawn and keeps its box.
    if (count == 0)
        QCOMPARE(fx.graph->scene().view().tableBox(0), QRect());
    else
        QVERIFY(fx.graph->scene().view().tableBox(0).contains(QPoint(200, 152)));
    Q_UNUSED(image);
}

void TestTableOfValues::automaticRangeAndCount()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=2x"));
    // The start, increment and count given here differ from what the axis yields, so the checks
    // below fail if automatic mode leaves one of them in place.
    KwTableOfValues *t = addTable(fx, 7, "9", "9", 2);
    t->setAuto(true);
    fx.paint();
    // The x axis's range and minor step.
    QCOMPARE(t->start(), QStringLiteral("-10"));
    // From -10 to 10 in steps of 1 there are 21 inputs, both ends included; the last, 10, gives 2
    // * 10 = 20.
    QCOMPARE(t->inc(), QStringLiteral("1"));
    QCOMPARE(t->count(), 21);
    QCOMPARE(t->column1().first(), QStringLiteral("-10"));
    QCOMPARE(t->column2().last(), QStringLiteral("20"));
    // A function that is gone leaves the last cells.
    KwTestGraphEdit(fx.graph->scene()).functions().clear();
    // Without this mark the next paint would have no notice that the function list has changed.
    fx.graph->scene().SetAllChange();
    fx.paint();
    QCOMPARE(t->column1().size(), 21);
    QVERIFY(t->isComputed());
}

void TestTableOfValues::verticalBoxPainted()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x^2"));
    KwTableOfValues *t = addTable(fx, 3, "1", "1", 3); // vertical grid
    t->opt().setBackgroundBrush(QBrush(QColor(250, 240, 200), Qt::SolidPattern));
    t->opt().setPen(KwPen(QColor(0, 120, 0)));
    {
        // The width is changed on a copy of the pen, which must be set back for the options to
        // take it; the colour set above is kept.
        auto value = t->opt().pen();
        value.setPoints(1.0);
        t->opt().setPen(value);
    }
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("tableofvalues_vertical"));
    const KwTableLayout &box = boxOf(fx);
    const QRect r = box.rect();
    const KwOptionTableOfValues &o = t->opt();
    // The anchor is the right end of the first column's margin.
    QCOMPARE(r.left(), 200 - box.extent1() - o.marginRight() - o.marginLeft());
    QCOMPARE(r.top(), 150);
    // Two columns side by side, each with its text width, both side margins and one gutter.
    QCOMPARE(r.width(), box.extent1() + box.extent2() + 2 * (o.marginLeft() + o.marginRight() + o.gutter()));
    // One entry more than there are rows: row i reaches from entry i to entry i + 1, and the last
    // entry is the height of all rows' texts together.
    QCOMPARE(box.offsets().size(), 4);
    // Four bands, the headings and three rows, each add a top and a bottom margin to the text
    // heights.
    QCOMPARE(r.height(), 4 * (o.marginTop() + o.marginBottom()) + box.headerExtent() + box.offsets().last());
    QVERIFY(box.headerExtent() > 5 && box.extent2() > box.extent1() / 2);
    // Background inside, grid lines in the pen's colour: under the headings, between the
    // columns (the anchor) and the frame.
    QVERIFY(pixels(image, r.adjusted(2, 2, -2, -2), QColor(250, 240, 200)) > r.width() * r.height() / 3);
    // The height of the line below the headings, one full band down from the box's top at 150. The
    // ladder lines and the rows of text are found from here.
    const int underHeadings = 150 + o.marginTop() + box.headerExtent() + o.marginBottom();
    const QColor green(0, 120, 0), paper(250, 240, 200);
    // The strip is three pixels high around the expected line, which allows for one pixel of
    // rounding. It leaves out two pixels at each end, and full coverage of the rest means that the
    // line has no gap.
    QCOMPARE(lineCoverage(image, QRect(r.left() + 2, underHeadings - 1, r.width() - 4, 3), green, paper), r.width() - 4);
    QCOMPARE(lineCoverage(image, QRect(199, r.top() + 2, 3, r.height() - 4), green, paper), r.height() - 4);
    QCOMPARE(lineCoverage(image, QRect(r.left() - 1, r.top() + 2, 3, r.height() - 4), green, paper), r.height() - 4);
    // Ladder lines under each row but the last.
    for (int i = 1; i < 3; ++i) {
        // Row i - 1 ends where row i begins, so the line lies i pairs of margins plus entry i
        // below the headings. The loop covers i = 1 and 2, between the three rows.
        const int y = underHeadings + i * (o.marginTop() + o.marginBottom()) + box.offsets().at(i);
        QCOMPARE(lineCoverage(image, QRect(r.left() + 2, y - 1, r.width() - 4, 3), green, paper), r.width() - 4);
    }
    // Dark text in both columns of every row.
    for (int i = 0; i < 3; ++i) {
        // The same sum as for the ladder lines, moved down by the top margin to where the text
        // starts.
        const int top = underHeadings + i * (o.marginTop() + o.marginBottom()) + box.offsets().at(i) + o.marginTop();
        const QRect row(r.left(), top, r.width(), box.offsets().at(i + 1) - box.offsets().at(i));
        // The two halves stop short of the column line at x = 200: the left one ends at 198 and
        // the right one starts at 202, so that line cannot pass for text.
        QVERIFY(!KwTest::inkBox(image, QRect(row.left(), row.top(), 200 - row.left() - 1, row.height()), 100).isNull());
        QVERIFY(!KwTest::inkBox(image, QRect(202, row.top(), r.right() - 203, row.height()), 100).isNull());
    }
    // A line style has only the line under the headings.
    t->opt().setStyle(0);
    // r and underHeadings are plain values from the first paint and stay usable after the next
    // one. The checks below also rely on the style change leaving the box where it was.
    fx.graph->scene().SetAllChange();
    const QImage line = fx.paint();
    // The strip starts below the heading line and ends above the box's lower edge. Zero means that
    // neither a column line nor a ladder line crosses x = 199 to 201.
    QCOMPARE(lineCoverage(line, QRect(199, underHeadings + 4, 3, r.bottom() - underHeadings - 8), green, paper), 0);
    QCOMPARE(lineCoverage(line, QRect(r.left() + 2, underHeadings - 1, r.width() - 4, 3), green, paper), r.width() - 4);
}

void TestTableOfValues::horizontalParametricBoxPainted()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("x=2t; y=t^2"));
    KwTableOfValues *t = addTable(fx, 7, "0", "1", 4);
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("tableofvalues_horizontal"));
    const KwOptionTableOfValues &o = t->opt();
    const KwTableLayout &box = boxOf(fx);
    const QRect r = box.rect();
    // For a horizontal table the anchor is the box's top left corner, not the line between the
    // first two columns.
    QCOMPARE(r.topLeft(), QPoint(200, 150));
    // Four values give four entries here, against one more than the count in a vertical table:
    // entry i is the right end of data column i, without margins and gutters.
    QCOMPARE(box.offsets().size(), 4);
    const int rows = o.marginTop() + o.marginBottom();
    // Three rows inside the box: the third one's heights count.
    QCOMPARE(r.height(), box.extent1() + box.extent2() + box.extent3() + 3 * rows);
    // Each of the four data columns has both margins and two gutters, while the heading column has
    // both margins and a single gutter.
    QCOMPARE(r.width(), 4 * (o.marginLeft() + o.marginRight() + 2 * o.gutter()) + box.headerExtent() + box.offsets().last()
                            + o.marginLeft() + o.marginRight() + o.gutter());
    // The third row's text (y = t^2: 0 1 4 9) lies below the second row inside the box.
    const int thirdTop = 150 + 2 * rows + box.extent1() + box.extent2();
    QVERIFY(!KwTest::inkBox(image, QRect(r.left(), thirdTop, r.width(), box.extent3() + rows), 100).isNull());
    // QRect::bottom() is the last row inside the rectangle, so the first row below it is bottom()
    // + 1. By the height checked above the two sides are equal.
    QVERIFY(thirdTop + box.extent3() + rows <= r.bottom() + 1);
    // Grid lines in the pen's colour between the data columns.
    const QColor pen = o.pen().color();
    // The right end of the first data column: the heading column takes its text, both margins and
    // one gutter, the data column its text, both margins and two gutters. Together that makes two
    // pairs of margins and three gutters.
    const int between = 200 + box.headerExtent() + box.offsets().at(0) + 2 * (o.marginLeft() + o.marginRight()) + 3 * o.gutter();
    QCOMPARE(lineCoverage(image, QRect(between - 1, r.top() + 2, 3, r.height() - 4), pen, o.backgroundBrush().color()),
             r.height() - 4);
}

void TestTableOfValues::ghostAndSelection()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x"));
    KwTableOfValues *t = addTable(fx, 3, "1", "1", 2);
    // Computes the cells. The layout below measures and draws what the table holds and is given no
    // function.
    fx.paint();
    KwRecordingDevice device(600, 600);
    KwTableLayout box;
    {
        // The painter lives in its own block so that it has ended before the recorded calls are
        // read and before another painter opens on the same device.
        QPainter painter(&device);
        // The layout comes before each paint, as paint() draws with the sizes measured by layOut()
        // for the same table and scale.
        box.layOut(*t, &painter, 1.0);
        box.paint(*t, &painter, 1.0, true);
    }
    // Box and grid, no text.
    QVERIFY(device.texts.isEmpty());
    QVERIFY(!device.shapes.isEmpty());
    QVERIFY(!device.lines.isEmpty());
    // Drops the calls of the unselected ghost, so an outline found below must come from the
    // selected one.
    device.clear();
    t->setSelected(true);
    {
        QPainter painter(&device);
        box.layOut(*t, &painter, 1.0);
        box.paint(*t, &painter, 1.0, true);
    }
    // The outline is known by its colour and width together: 4 points at 96 dots per inch are 4 /
    // 72 * 96 = 5.33 pixels.
    bool snowOutline = false;
    for (const KwRecordingDevice::Shape &s : qAsConst(device.shapes))
        snowOutline |= s.kind == KwRecordingDevice::Shape::Rect && s.pen.color() == QColor(QStringLiteral("snow"))
                       && std::fabs(s.pen.widthF() - 4.0 / 72 * 96) < 1e-6;
    QVERIFY(snowOutline);
    device.clear();
    {
        QPainter painter(&device);
        box.layOut(*t, &painter, 1.0);
        box.paint(*t, &painter, 1.0, false);
    }
    // With the last argument false the texts appear. They come row by row: the headings x and y,
    // then 1 1 and 2 2.
    QCOMPARE(device.textIn(QRectF(box.rect())).remove(QLatin1Char(' ')), QStringLiteral("xy1122"));
}

void TestTableOfValues::everyPaintDrawsTheSame_data()
{
    // The table has 80 values. A height of 300 leaves under 4 pixels for a row and a width of 500
    // about 6 for a column, so the small pictures must cut it off. The large ones leave 30 and 60.
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::newRow("vertical, whole") << 3 << QSize(260, 2400);
    QTest::newRow("vertical, cut by the picture") << 3 << QSize(260, 300);
    QTest::newRow("horizontal, whole") << 7 << QSize(4800, 160);
    QTest::newRow("horizontal, cut by the picture") << 7 << QSize(500, 160);
}

// A layout keeps what it measured between layouts; whatever it kept, the cells come out
// as in the first layout and paint of a copy of the table in a fresh layout, also when
// the texts changed between.
void TestTableOfValues::everyPaintDrawsTheSame()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x^2/7-3x"));
    KwTableOfValues *t = addTable(fx, style, "-5", "1/4", 80);
    // A vertical table has its first column left of the anchor, so x = 60 leaves that column some
    // room in the picture.
    t->setSavedAnchorScreen(QPoint(60, 4));
    fx.paint();
    // Every picture has the same size, white ground and antialiasing, so two paints can be
    // compared pixel by pixel. Only the layout and the table passed in can make a difference.
    const auto paintIn = [&size](KwTableLayout &layout, const KwTableOfValues &table) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        layout.layOut(table, &painter, 1.0);
        layout.paint(table, &painter, 1.0, false);
        return image;
    };
    // Used for all paints of the table itself, so whatever it keeps from one layout is present in
    // the next.
    KwTableLayout kept;
    const auto paintTable = [&](const KwTableOfValues &table) { return paintIn(kept, table); };
    // Both the table and the layout are new on each call, so nothing measured earlier can reach
    // this picture. It is the reference for the kept layout.
    const auto freshPaint = [&paintIn](const KwTableOfValues &table) {
        KwTableOfValues copy;
        copy.assign(table);
        KwTableLayout fresh;
        return paintIn(fresh, copy);
    };
    const QImage first = paintTable(*t);
    KwTest::saveImage(first, QStringLiteral("tableofvalues_paint_%1x%2").arg(size.width()).arg(size.height()));
    QVERIFY(!KwTest::inkBox(first, first.rect(), 100).isNull());
    // Several rounds, as something kept in the first layout may be put to use in a later one. The
    // message names the paint that differed.
    for (int paint = 2; paint <= 4; ++paint)
        QVERIFY2(paintTable(*t) == first, qPrintable(QString::number(paint)));
    QVERIFY(freshPaint(*t) == first);
    // New texts in some cells: the cells kept for the old ones are not drawn.
    QStringList values = t->column2();
    values[1] = QStringLiteral("12345");
    // Two neighbouring rows now hold the same text, so a cell kept by its text must still be drawn
    // at both places.
    values[2] = values.at(3);
    t->setColumn2(values);
    QStringList inputs = t->column1();
    inputs[2] = QStringLiteral("x");
    t->setColumn1(inputs);
    // The texts were set on the table and no graph paint follows, so they are not computed again
    // from the function.
    const QImage changed = paintTable(*t);
    QVERIFY(changed != first);
    QVERIFY(changed == freshPaint(*t));
    QVERIFY(paintTable(*t) == changed);
}

void TestTableOfValues::flipDragAndPlotRoom()
{
    KwTableOfValues t;
    // Styles 0 to 3 are vertical and 4 to 7 horizontal. A flip adds 4 modulo 8, as 6 to 2, and a
    // second flip leads back, so the kind of grid is kept.
    for (int style = 0; style < 8; ++style) {
        t.opt().setStyle(style);
        t.flipOrientation();
        QCOMPARE(t.opt().style(), (style + 4) % 8);
        t.flipOrientation();
        QCOMPARE(t.opt().style(), style);
    }
    // Dragging at scale 1 moves the box by the pointer's movement.
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x"));
    KwTableOfValues *table = addTable(fx, 7, "1", "1", 3);
    fx.paint();
    const QRect before = fx.graph->scene().view().tableBox(0);
    KwMousePoint press;
    // The centre is sure to lie inside the box, so the press selects the table, which is answered
    // with its index.
    press.pos = before.center();
    QCOMPARE(fx.graph->scene().selectTableAt(press), 0);
    // Selecting comes first, since it is what records where the table was grabbed. The grab goes
    // into press before press is copied, so both ends of the drag carry it.
    press.grab = fx.graph->scene().view().tableGrab();
    KwMousePoint to = press;
    to.pos += QPoint(37, -21);
    fx.graph->scene().tables().dragOverlay(0, press, to, 1.0);
    fx.graph->scene().SetAllChange();
    fx.paint();
    QCOMPARE(fx.graph->scene().view().tableBox(0), before.translated(37, -21));
    // The old lower left corner is outside the box after a move of 37 to the right, so the box was
    // not merely enlarged.
    QVERIFY(!fx.graph->scene().view().tableBox(0).contains(QPoint(before.left() + 2, before.bottom() - 1)));

    // Plot room: a horizontal table near the bottom pushes the bottom edge up by its
    // height plus 10; one in the middle asks for nothing.
    QRect plot(0, 0, 600, 600);
    // One layout for each table in the list, at the same index. The boxes are set by hand here, so
    // no paint is needed.
    std::vector<KwTableLayout> boxes(1);
    boxes[0].setRect(QRect(100, 590, 200, 40));
    // The box's size is divided by the scale before room is made: a height of 40 at scale 2 takes
    // 20 pixels.
    boxes[0].setScale(2.0);
    QVERIFY(fx.graph->scene().tables().reserveEdges(plot, boxes));
    // The corners are inclusive: the last row 599 moves up by 20 for the table and 10 for the gap,
    // to 569.
    QCOMPARE(plot, QRect(QPoint(0, 0), QPoint(599, 599 - 20 - 10)));
    plot = QRect(0, 0, 600, 600);
    boxes[0].setRect(QRect(100, 300, 200, 40));
    QVERIFY(!fx.graph->scene().tables().reserveEdges(plot, boxes));
    QCOMPARE(plot, QRect(0, 0, 600, 600));
    // The table's orientation decides which edge moves: a horizontal table moved the bottom, a
    // vertical one moves the left. The width of 90 at scale 2 gives 45, and the gap of 10 makes
    // 55.
    table->opt().setStyle(2); // vertical, near the left edge
    boxes[0].setRect(QRect(5, 300, 90, 40));
    QVERIFY(fx.graph->scene().tables().reserveEdges(plot, boxes));
    QCOMPARE(plot.left(), 45 + 10);

    // The function's colour: pen and an opaque tint as background; not without the flag.
    table->applyFunctionColor(QColor(200, 0, 0));
    QCOMPARE(table->opt().pen().color(), QColor(200, 0, 0));
    QCOMPARE(table->opt().backgroundBrush().color().alpha(), 255);
    // With the flag off the call for blue changes nothing, so the pen keeps the red from the call
    // before.
    table->opt().setSetColorFromFunction(false);
    table->applyFunctionColor(QColor(0, 0, 200));
    QCOMPARE(table->opt().pen().color(), QColor(200, 0, 0));
    // The sample puts its own texts in the cells. Computed from y = x with the settings above, the
    // second column would be 1, 2, 3.
    table->fillSample();
    QCOMPARE(table->column2(), (QStringList{"5", "8"}));
}

// A table near the plot's right edge: the graph lays its plane out left of it, so the
// curves and the axis labels stay clear of the box; moved to the middle, the room goes.
void TestTableOfValues::plotMakesRoomForATable()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x"));
    fx.paint();
    // Measured before a table exists, as the edge that the later paints are compared with.
    const int fullRight = fx.graph->scene().plane().screenRight();
    KwTableOfValues *t = addTable(fx, 3, "1", "1", 3);
    t->setSavedAnchorScreen(QPoint(585, 150)); // its right edge within 20 px of the plot's
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("tableofvalues_room"));
    const QRect box = fx.graph->scene().view().tableBox(0);
    QVERIFY(!box.isEmpty());
    const int right = fx.graph->scene().plane().screenRight();
    QVERIFY2(right < fullRight, qPrintable(QStringLiteral("%1 %2").arg(right).arg(fullRight)));
    // Half of the box's width is a lower bound that does not depend on the exact gap or on how
    // wide the axis labels are.
    QVERIFY2(right <= fullRight - box.width() / 2, qPrintable(QStringLiteral("%1 %2").arg(right).arg(box.width())));
    // The same room from the first paint on: a new widget painted once.
    t->setSavedAnchorScreen(QPoint(300, 300));
    fx.graph->scene().SetAllChange();
    fx.paint();
    // Exact equality shows that the room is worked out anew in each paint: the edge returns fully
    // once the table no longer needs it.
    QCOMPARE(fx.graph->scene().plane().screenRight(), fullRight);
}

void TestTableOfValues::clipboardForms()
{
    const auto table = filled(1, {"x", "y"}, {{"1", "2"}, {"5", "8"}});
    KwTableOfValues &v = *table;
    QCOMPARE(v.clipboardText(), QStringLiteral("x\ty\r\n1\t5\r\n2\t8\r\n"));
    const QString framed = v.verticalHtml();
    QVERIFY(framed.startsWith(QStringLiteral("Version:0.9\r\nStartHTML:")));
    const QByteArray bytes = framed.toUtf8();
    // Reads the eight characters after a key. The first match is the one in the header, which
    // stands before the document, and the keys end in a colon, which the fragment marks do not
    // have.
    const auto number = [&bytes](const char *key) {
        const int at = bytes.indexOf(key) + int(qstrlen(key));
        return bytes.mid(at, 8).toInt();
    };
    // Offsets count bytes from the start of the whole text, header included, so the end of the
    // document equals the total size. The fragment offsets point at the marks themselves.
    QCOMPARE(number("StartHTML:"), bytes.indexOf("<html>"));
    QCOMPARE(number("EndHTML:"), bytes.size());
    QCOMPARE(number("StartFragment:"), bytes.indexOf("<!--StartFragment -->"));
    QCOMPARE(number("EndFragment:"), bytes.indexOf("<!--EndFragment-->"));
    QVERIFY(framed.endsWith(QStringLiteral("</table>\r\n<!--EndFragment-->\r\n</body>\r\n</html>")));
    QVERIFY(framed.contains(QStringLiteral("<table><tr><td>x</td><td>y</td></tr><tr><td>1</td><td>5</td></tr>")));
    // The clipboard's HTML is the bare document.
    QVERIFY(v.clipboardHtml().startsWith(QStringLiteral("<html><body>\r\n<!--StartFragment -->")));

    // Style 5 is style 1 flipped: the same cells, with each column written as a row. Its HTML is
    // the plain table, without the surrounding document and the fragment marks.
    v.opt().setStyle(5);
    QCOMPARE(v.clipboardText(), QStringLiteral("x\t1\t2\r\ny\t5\t8\r\n"));
    QCOMPARE(v.clipboardHtml(), QStringLiteral("<table><tr><td>x</td><td>1</td><td>2</td></tr>"
                                               "<tr><td>y</td><td>5</td><td>8</td></tr></table>"));
    // Empty last cells lose their tabs; a table without cells gives its headings.
    const auto gaps = filled(0, {"t", "x", "y"}, {{"0", "1"}, {"2", ""}, {"", ""}});
    // The first row is 0, 2 and an empty cell, so it ends after 2; the second has 1 and two empty
    // cells and ends after 1.
    QCOMPARE(gaps->clipboardText(), QStringLiteral("t\tx\ty\r\n0\t2\r\n1\r\n"));
    QCOMPARE(filled(6, {"r", "th"}, {})->clipboardText(), QStringLiteral("r\r\nth\r\n"));
    // Style 9 is outside 0 to 7, neither vertical nor horizontal, and gives an empty text.
    QCOMPARE(filled(9, {"x", "y"}, {{"1"}, {"2"}})->clipboardText(), QString());
    // Texts are escaped; offsets count UTF-8 bytes past a non-ASCII heading.
    const auto odd = filled(2, {QStringLiteral("\u03b8"), "a<b&c"}, {{"pi/6"}, {"Undefined"}});
    const QString oddHtml = odd->verticalHtml();
    QVERIFY(oddHtml.contains(QStringLiteral("<td>a&lt;b&amp;c</td>")));
    const QByteArray oddBytes = oddHtml.toUtf8();
    QCOMPARE(oddBytes.mid(oddBytes.indexOf("EndFragment:") + 12, 8).toInt(), oddBytes.indexOf("<!--EndFragment-->"));
    QCOMPARE(oddBytes.mid(oddBytes.indexOf("EndHTML:") + 8, 8).toInt(), oddBytes.size());
}

void TestTableOfValues::clipboardFormsReadByConsumers()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is needed");
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x^2/3"));
    KwTableOfValues *t = addTable(fx, 3, "-2", "1/2", 9);
    // A heading that looks like a tag: it must come back from the HTML parsers as text, not vanish
    // as markup.
    t->opt().setXVal(QStringLiteral("x<sub>"));
    t->opt().setDecimalPlaces(4);
    fx.paint();
    QTemporaryDir dir;
    // The file object goes out of scope on return, which closes the file and writes it out, so the
    // reader started later finds all bytes. The files live as long as dir does.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString framed = write(QStringLiteral("framed.html"), t->verticalHtml().toUtf8());
    const QString bare = write(QStringLiteral("bare.html"), t->clipboardHtml().toUtf8());
    const QString text = write(QStringLiteral("table.txt"), t->clipboardText().toUtf8());
    QString out, err;
    const int code = KwTest::runConsumer(python, {QString::fromUtf8(KW_SOURCE_DIR "/tests/graph/tableofvalues_read.py"),
                                                  framed, bare, text}, &out, &err);
    // The error output serves as the message, so a failure in the script shows its own cause.
    QVERIFY2(code == 0, qPrintable(err));
    // What the consumers read is what the table shows.
    QStringList expected;
    // One text for the headings and one for each row, with a bar between the cells. Joined by
    // semicolons, this is the form in which the script prints all three results.
    expected << t->heading1() + QLatin1Char('|') + t->heading2();
    for (int i = 0; i < t->column1().size(); ++i)
        expected << t->column1()[i] + QLatin1Char('|') + t->column2()[i];
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("html ") + expected.join(QLatin1Char(';')));
    QCOMPARE(lines.value(1), QStringLiteral("fragment ") + expected.join(QLatin1Char(';')));
    QCOMPARE(lines.value(2), QStringLiteral("csv ") + expected.join(QLatin1Char(';')));
    // Fixed values as well, because the comparison above takes both sides from the same table: -2
    // + 1/2 is -3/2, and (9/4)/3 is 0.75.
    QCOMPARE(t->column1().at(1), QStringLiteral("-3/2"));
    QCOMPARE(t->column2().at(1), QStringLiteral("0.75"));
}

void TestTableOfValues::copiedToTheClipboard()
{
    KwTableOfValuesList list;
    // release() gives up the smart pointer's hold before the list gets the table. t stays valid
    // for the comparisons because the list keeps the table throughout.
    KwTableOfValues *t = filled(1, {"x", "y"}, {{"1", "2"}, {"5", "8"}}).release();
    list.append(t);
    QGuiApplication::clipboard()->clear();
    list.copyToClipboard(3); // outside the list: nothing
    list.copyToClipboard(-1);
    const QMimeData *none = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard may give no data object at all or one without HTML; both mean that
    // nothing was copied.
    QVERIFY(!none || !none->hasHtml());
    list.copyToClipboard(0);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // One copy offers three forms at once: plain text, the bare HTML, and the HTML with its offset
    // header under the Windows format name.
    QCOMPARE(mime->text(), t->verticalText());
    QCOMPARE(mime->html(), t->clipboardHtml());
    QCOMPARE(mime->data(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"")),
             t->verticalHtml().toUtf8());
    list.flipOrientation(0);
    list.copyToClipboard(0);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), QStringLiteral("x\t1\t2\r\ny\t5\t8\r\n"));
}

void TestTableOfValues::countKeptWithinBounds()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x"));
    KwTableOfValues *t = addTable(fx, 3, "0", "1", 5000);
    fx.paint();
    QCOMPARE(t->count(), KwTableOfValues::maxCount);
    QCOMPARE(t->column1().size(), 1000);
    // From 0 by 1, the thousandth value is 999.
    QCOMPARE(t->column1().last(), QStringLiteral("999"));
    // Read back from a record or a stream, the count is bounded too.
    KwTableOfValues copy;
    QString text = t->toRecordText(KwRecord::WriteVerbose);
    // Puts a negative count into the record by replacing the text 1000, which is why the count has
    // to be at its bound first. Reading turns it into 0.
    text.replace(QStringLiteral("1000"), QStringLiteral("-7"));
    copy.fromRecordText(text);
    QCOMPARE(copy.count(), 0);
    QByteArray bytes;
    {
        // The stream is closed by its block before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        t->setCount(99999);
        t->writeStream(out);
    }
    QDataStream in(bytes);
    QVERIFY(copy.readStream(in));
    QCOMPARE(copy.count(), 1000);
}

namespace {

// The raw options block of the older files: version 2 with the decimals.
RawBlock legacyTableOptions(qint16 version, const QString &closing)
{
    // The calls append to the block in order, and the reader expects precisely this order with no
    // names between the fields, so each line must keep its place.
    RawBlock b;
    b.str(QStringLiteral("KwOptionTableOfValues")).i16(version);
    // The last number of each font comes back as the red part of its text colour: 10 for the
    // values, 20 for the headings.
    b.font("Arial", 9, 10).font("Arial", 11, 20);
    // The gutter is stored plainly; the margins follow as top, bottom, left and right. 60, 80 and
    // 100 divided by 20 give 3, 4 and 5, while -39 gives -1, as whole division drops the fraction
    // toward zero.
    b.i32(2).i32(60).i32(80).i32(100).i32(-39); // gutter, margins x 20
    for (const char *h : {"X", "Y", "R", "T", "TH"})
        b.str(QLatin1String(h));
    b.i32(5);
    b.i32(0).bytes.append(char(30)).append(char(20)).append(char(10)).append(char(255)); // solid brush, BGRA
    b.i32(0).bytes.append(char(0)).append(char(100)).append(char(0)).append(char(255)); // solid pen, BGRA
    b.dbl(35.2777777777); // one pixel of the old program
    b.b8(false);
    // The decimals came with version 2. For version 1 nothing may be written here, or the reader
    // would take these bytes for the closing tag.
    if (version >= 2)
        b.i32(40); // kept to 10
    b.str(closing);
    return b;
}

RawBlock legacyTable(int f1, const QString &start, qint16 version)
{
    RawBlock b;
    b.str(QStringLiteral("KwTableOfValues")).i16(version).i32(f1).str(start).str(QStringLiteral("1/2")).i32(5000).b8(false);
    // The options inside are version 2 whatever the table's own version is, as each block carries
    // its own number.
    b.bytes += legacyTableOptions(2, QStringLiteral("/KwOptionTableOfValues/")).bytes;
    // The screen anchor is divided by 22: 229 gives 10, and -445 gives 20 once its sign is turned.
    b.dbl(1.5).dbl(-2).i32(229).i32(-445); // anchor x 22, y turned
    // A field of version 2 alone. No check reads its value, but the reader has to step over it to
    // find the closing tag and the next table.
    if (version >= 2)
        b.i32(77);
    b.str(QStringLiteral("/KwTableOfValues/"));
    return b;
}

} // namespace

void TestTableOfValues::legacyRecords()
{
    KwOptionTableOfValues o;
    {
        QDataStream in(legacyTableOptions(2, QStringLiteral("/KwOptionTableOfValues/")).bytes);
        QVERIFY(readLegacyTableOptions(in, o));
    }
    QCOMPARE(o.font().family(), QStringLiteral("Arial"));
    QCOMPARE(o.valueColor(), QColor(10, 0, 0));
    QCOMPARE(o.headingColor(), QColor(20, 0, 0));
    QCOMPARE((QList<int>{o.gutter(), o.marginTop(), o.marginBottom(), o.marginLeft(), o.marginRight()}), (QList<int>{2, 3, 4, 5, -1}));
    QCOMPARE((QStringList{o.xVal(), o.yVal(), o.rVal(), o.tVal(), o.thVal()}), (QStringList{"X", "Y", "R", "T", "TH"}));
    QCOMPARE(o.style(), 5);
    QCOMPARE(o.backgroundBrush().color(), QColor(10, 20, 30));
    QCOMPARE(o.pen().color(), QColor(0, 100, 0));
    QVERIFY(std::fabs(o.pen().points() - 0.75) < 0.01);
    QVERIFY(!o.setColorFromFunction());
    // The stored 40 is brought down to 10, the most decimals kept.
    QCOMPARE(o.decimalPlaces(), 10);
    QCOMPARE(o.className(), QStringLiteral("KwOptionTableOfValues"));
    // Version 1 has no decimals; another closing tag reads the block but answers false.
    KwOptionTableOfValues v1;
    {
        QDataStream in(legacyTableOptions(1, QStringLiteral("/Other/")).bytes);
        QVERIFY(!readLegacyTableOptions(in, v1));
        // The wrong tag is noticed after the whole block has been read, so the stream itself is in
        // order and the style below has been taken over. The decimals stay at their default of 6.
        QCOMPARE(in.status(), QDataStream::Ok);
    }
    QCOMPARE(v1.decimalPlaces(), 6);
    QCOMPARE(v1.style(), 5);

    // One table of each version in a list, so the second is read properly only if the first was
    // left at its exact end.
    RawBlock list;
    list.str(QStringLiteral("KwTableOfValuesList")).i16(1).i32(2);
    list.bytes += legacyTable(0, QStringLiteral("-3"), 2).bytes;
    list.bytes += legacyTable(1, QStringLiteral("pi"), 1).bytes;
    list.str(QStringLiteral("/KwTableOfValuesList/"));
    KwTableOfValuesList tables;
    {
        QDataStream in(list.bytes);
        QVERIFY(tables.readLegacyStream(in));
        // Nothing may be left over, which shows that both versions of the table and the closing
        // tag were read at their full length.
        QVERIFY(in.atEnd());
    }
    QCOMPARE(tables.size(), 2);
    const KwTableOfValues *t = tables.table(0);
    QCOMPARE(t->start(), QStringLiteral("-3"));
    QCOMPARE(t->inc(), QStringLiteral("1/2"));
    // The stored 5000 is bounded on reading as well.
    QCOMPARE(t->count(), 1000);
    QVERIFY(!t->isAuto() && !t->isComputed());
    QCOMPARE(t->opt().style(), 5);
    QVERIFY((t->anchorLogical() - KwVector(1.5, -2)).length() < 1e-12);
    QCOMPARE(t->savedAnchorScreen(), QPoint(10, 20));
    QCOMPARE(tables.table(1)->f1(), 1);

    // Damaged lists are refused and the tables kept: a count the bytes cannot hold, a
    // cut block, another tag.
    QByteArray huge = list.bytes;
    // The count lies behind the list's tag and version: one length byte, 19 letters and two bytes
    // make offset 22. Writing through data() gives huge its own bytes, so list.bytes stays whole
    // for the next case.
    qToLittleEndian<qint32>(1000000, huge.data() + 1 + 19 + 2);
    // Cutting 30 bytes removes the list's closing tag, 22 bytes with its length, and the end of
    // the second table's tag before it.
    const QList<QByteArray> damaged = {huge, list.bytes.left(list.bytes.size() - 30),
                                       RawBlock().str(QStringLiteral("KwMarkedPointList")).i16(1).i32(0).bytes};
    // The list still holds the two tables read above. A failed read must leave them alone, even
    // when the damage shows up after a table has already been read.
    for (const QByteArray &bytes : damaged) {
        QDataStream in(bytes);
        QVERIFY(!tables.readLegacyStream(in));
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.table(0)->start(), QStringLiteral("-3"));
    }
}

// A table made in its function's colour (the values blue for a blue curve) shows them in
// that colour again once written and read back, although the colour itself is not stored.
void TestTableOfValues::functionColourComesBack()
{
    GraphFixture fx(-10, 10);
    const QColor blue(0, 0, 255);
    fx.add(QStringLiteral("y=x^2"), [&](KwOptionFunction4 &o) { o.setPen(KwPen(blue)); });
    QByteArray bytes;
    {
        // This table is never part of a graph; it serves to write the stream and is gone before
        // the bytes are read.
        KwTableOfValues made;
        made.setF1(0);
        made.setAuto(false);
        made.setStart(QStringLiteral("1"));
        made.setInc(QStringLiteral("1"));
        made.setCount(3);
        made.opt().setValueColor(blue);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        made.writeStream(out);
    }
    auto *t = new KwTableOfValues;
    QDataStream in(bytes);
    QVERIFY(t->readStream(in));
    // The flag must be set after reading, as it makes the paint take the colour from the function
    // again.
    QVERIFY(t->opt().setColorFromFunction());
    t->setSavedAnchorScreen(QPoint(200, 150));
    fx.graph->scene().tables().append(t);
    fx.graph->scene().SetAllChange();
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("tableofvalues_colour_read_back"));
    // The wide tolerance of 90 lets the blended edges of thin letters count as blue.
    const int coloured = pixels(image, fx.graph->scene().view().tableBox(0), blue, 90);
    // The same table with black values: what blue remains in its box is the curve's.
    t->opt().setSetColorFromFunction(false);
    t->opt().setValueColor(QColor());
    fx.graph->scene().SetAllChange();
    const int black = pixels(fx.paint(), fx.graph->scene().view().tableBox(0), blue, 90);
    // The curve itself can add blue inside the box in both paints, so the two counts are compared;
    // the margin of 20 keeps a few stray pixels from deciding.
    QVERIFY2(coloured > black + 20, qPrintable(QStringLiteral("%1 %2").arg(coloured).arg(black)));
}

// The test class is declared in a source file and uses Q_OBJECT, so the code moc makes for it has
// to be included after the class.
KW_TEST_MAIN(TestTableOfValues)
#include "tst_tableofvalues.moc"
