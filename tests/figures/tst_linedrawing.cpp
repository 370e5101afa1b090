/*
 * Paints figures into small white pictures and measures where the ink lands, and compares some of
 * the pictures with golden ones. Positions are written in pixels: prepare turns them into page
 * units and sets the scale that brings them back to the same pixels, so it has to run before
 * paint, and paint before any measuring. The two tests that compare label characters read them
 * from a recording device, since ink alone does not tell which characters were drawn. Figures are
 * local to their test, while the branch preview draws with the shared drawing style and puts it
 * back at the end.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigroundrect.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// Page units per pixel of a 96 dpi picture: figures drawn at this scale land in pixels.
constexpr double pixel = 2540.0 / 96.0;

// Gives a figure a drawing scale and unit that a test can set directly. The measurement test uses
// it to turn a length on the page into a real length.
class ScaledPage : public KwFigurePage
{
public:
    QString drawingScaleText() const override { return scaleText; }
    int drawingScaleUnit() const override { return unit; }
    QString scaleText = QStringLiteral("1:1");
    int unit = 1;
};

// The size is in pixels. A new QImage holds undefined memory, so the white fill is needed before
// ink can be told from background.
QImage blank(int w = 400, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Places control points given in pixels. Pixel 50 becomes about 1323 page units, and the scale set
// at the end brings it back to pixel 50. The list is applied by index, so its order must be the
// figure's own point order.
void prepare(KwFigure &figure, const QVector<QPointF> &pixels)
{
    figure.editStyle()->setPenColor(Qt::black);
    figure.editStyle()->setPenStyle(Qt::SolidLine);
    figure.editStyle()->setLineThickness(QStringLiteral("1.5pt"));
    for (int i = 0; i < pixels.size(); ++i)
        figure.setControlPointPosition(
            i, KwVector(pixels.at(i).x() * pixel, pixels.at(i).y() * pixel));
    figure.setScale(pixel);
}

// The painter is destroyed on return, so callers can read the image straight away. Without a page
// the figure gets a null pointer.
void paint(QImage &image, KwFigure &figure, const KwFigurePage *page = nullptr)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    figure.paintScaled(&painter, false, page);
}

// An area without ink counts as height 0, so callers can test upper and lower bounds without
// looking for an empty box first.
int inkHeight(const QImage &image, const QRect &area)
{
    const QRect box = KwTest::inkBox(image, area);
    return box.isNull() ? 0 : box.height();
}

// A macro, because QVERIFY2 returns from the function it stands in: inside a helper it would leave
// the helper and let the test run on. The picture is saved before the comparison, so it exists
// after a mismatch too. The do/while makes it one statement, usable after an if without braces.
#define CHECK_GOLDEN(image, name) \
    do { \
        KwTest::saveImage(image, name); \
        QString why; \
        QVERIFY2(KwTest::matchesGolden(image, name, &why), qPrintable(why)); \
    } while (false)

} // namespace

// How lines and rectangles paint: marks, reversal, label placement and text, grid and
// edge marks, each checked in the picture and against a golden picture.
class TestLineDrawing : public QObject
{
    Q_OBJECT

private slots:
    void lineMarks();
    void reverseMovesTheMarks();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // per row, so the two names must change together.
    void labelAboveWhicheverWayDrawn_data();
    void labelAboveWhicheverWayDrawn();
    void measurementLabel_data();
    void measurementLabel();
    void labelAmpersand_data();
    void labelAmpersand();
    void rectangleGridAndEdgeMarks();
    void roundedRectangle();
    void branchPreview();
};

// Checks the three mark positions on a horizontal line at y 100. A bare stroke is a few rows high
// and a mark at least 8, so the height of the ink tells whether a mark is there.
void TestLineDrawing::lineMarks()
{
    KwFigLine line;
    prepare(line, {QPointF(50, 100), QPointF(350, 100)});
    line.editStyle()->setStart(2);
    line.editStyle()->setStop(5);
    line.editStyle()->setMid(1);
    QImage image = blank();
    paint(image, line);
    // The windows lie at the start (x 50), the stop (x 350) and the middle (x 200). The fourth, x
    // 100 to 139, lies between marks and must show the bare stroke.
    QVERIFY(inkHeight(image, QRect(48, 80, 20, 40)) >= 8);
    QVERIFY(inkHeight(image, QRect(340, 80, 15, 40)) >= 8);
    QVERIFY(inkHeight(image, QRect(190, 80, 25, 40)) >= 8);
    QVERIFY(inkHeight(image, QRect(100, 80, 40, 40)) <= 3);
    // The filled head is filled in the line colour.
    QCOMPARE(qGray(image.pixel(55, 100)) < 80, true);
    CHECK_GOLDEN(image, "line_marks");
}

// Sets just a start mark and reverses the line. The mark has to appear at the right end, and the
// left end has to be bare, which rules out a mark drawn at both ends.
void TestLineDrawing::reverseMovesTheMarks()
{
    KwFigLine line;
    prepare(line, {QPointF(50, 100), QPointF(350, 100)});
    line.editStyle()->setStart(2);
    line.editStyle()->setReverse(true);
    QImage image = blank();
    paint(image, line);
    QVERIFY(inkHeight(image, QRect(330, 80, 25, 40)) >= 8);
    QVERIFY(inkHeight(image, QRect(48, 80, 25, 40)) <= 3);
    CHECK_GOLDEN(image, "line_reverse");
}

// The equation and automatic rows repeat the check with other label modes, one in either
// direction, so placement is tested for formula text as well.
void TestLineDrawing::labelAboveWhicheverWayDrawn_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("left to right") << false << 0 << "AB";
    QTest::newRow("right to left") << true << 0 << "AB";
    QTest::newRow("equation") << false << 1 << "x^2";
    QTest::newRow("automatic") << true << 2 << "side x";
}

void TestLineDrawing::labelAboveWhicheverWayDrawn()
{
    QFETCH(bool, rightToLeft);
    QFETCH(int, mode);
    QFETCH(QString, text);
    KwFigLine line;
    line.editStyle()->setInfo(text);
    line.editStyle()->setEquationMode(mode);
    line.editStyle()->setAngled(false);
    line.editStyle()->setTextVertical(1.0);
    line.editStyle()->setFont(QFont(QStringLiteral("Liberation Sans"), 20));
    // Created by the creation steps, which choose the side.
    const QPointF from = rightToLeft ? QPointF(350, 120) : QPointF(50, 120);
    const QPointF to = rightToLeft ? QPointF(50, 120) : QPointF(350, 120);
    // The second click ends the creation and settles the text side, so the side can be compared
    // only after this loop.
    for (const QPointF &p : {from, to}) {
        GADAttractedPoint point(KwVector(p.x() * pixel, p.y() * pixel));
        line.setCreationPoint(&point);
        line.creationClick();
    }
    QCOMPARE(line.style().textSide(), rightToLeft ? -1 : 1);
    // Puts the same two points in again, this time with the pen and scale for painting. The side
    // chosen during creation has to survive this.
    prepare(line, {from, to});
    QImage image = blank();
    paint(image, line);
    // The line runs at y 120. The area above covers rows 0 to 115 and the area below starts at row
    // 124, so the stroke itself falls in neither. Both areas span x 100 to 299, around the middle
    // at 200.
    const QRect above = KwTest::inkBox(image, QRect(100, 0, 200, 116));
    QVERIFY2(!above.isNull() && above.height() >= 10, "no label above the line");
    QVERIFY(KwTest::inkBox(image, QRect(100, 124, 200, 76)).isNull());
    QVERIFY(qAbs(above.center().x() - 200) <= 40);
    if (mode == 0)
        CHECK_GOLDEN(image, rightToLeft ? "line_label_right_to_left" : "line_label");
}

// An empty expected text means that no label is drawn, although the line still is. That holds for
// draw mode 3 and for an equation mode that does not exist.
void TestLineDrawing::measurementLabel_data()
{
    QTest::addColumn<bool>("withUnits");
    QTest::addColumn<int>("drawMode");
    QTest::addColumn<int>("equationMode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << false << 0 << 0 << "100";
    QTest::newRow("with units") << true << 0 << 0 << "100cm";
    QTest::newRow("ghost") << true << 3 << 0 << "";
    QTest::newRow("no such mode") << true << 0 << 3 << "";
}

void TestLineDrawing::measurementLabel()
{
    QFETCH(bool, withUnits);
    QFETCH(int, drawMode);
    QFETCH(int, equationMode);
    QFETCH(QString, expected);
    ScaledPage page;
    // The ends set below are 1000 units apart, which is 1 cm at 2540 units per inch. At 1:100 that
    // stands for 100 cm, hence "100" and "100cm".
    page.scaleText = QStringLiteral("1:100");
    page.unit = 2;
    KwFigLine line;
    line.editStyle()->setShowMeasurement(true);
    line.editStyle()->setWithUnits(withUnits);
    line.editStyle()->setEquationMode(equationMode);
    // With the measurement shown, this typed text must not reach the label. The exact comparison
    // at the end would catch it.
    line.editStyle()->setInfo(QStringLiteral("ignored"));
    line.setControlPointPosition(0, KwVector(2000, 3000));
    line.setControlPointPosition(1, KwVector(3000, 3000));
    line.setDrawMode(drawMode);
    KwRecordingDevice device(800, 600);
    QPainter painter(&device);
    line.paintScaled(&painter, false, &page);
    painter.end();
    QString text;
    // The label may arrive in several pieces, so they are joined in drawing order before the
    // comparison.
    for (const KwRecordingDevice::Text &item : device.texts)
        text += item.text;
    QCOMPARE(text, expected);
    // The line itself is drawn in every case.
    QVERIFY(!device.lines.isEmpty());
}

void TestLineDrawing::labelAmpersand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    // The last column is the expected answer to two questions: whether "&" is drawn, and whether
    // the pieces share one baseline.
    QTest::newRow("automatic, names") << 2 << "A & B" << true;
    QTest::newRow("automatic, values") << 2 << "6.36cm & 6.5cm" << true;
    QTest::newRow("equation keeps its separator") << 1 << "A & B" << false;
}

// In automatic mode a lone "&" is a word of the label, drawn on the label's one line; a
// label typed as an equation keeps "&" as its separator, which draws nothing and stacks
// the parts.
void TestLineDrawing::labelAmpersand()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    KwFigLine line;
    line.editStyle()->setInfo(text);
    line.editStyle()->setEquationMode(mode);
    line.editStyle()->setAngled(false);
    line.editStyle()->setFont(QFont(QStringLiteral("Liberation Sans"), 20));
    prepare(line, {QPointF(50, 120), QPointF(350, 120)});
    KwRecordingDevice device(400, 200);
    QPainter painter(&device);
    line.paintScaled(&painter, false, nullptr);
    painter.end();
    QVERIFY(!device.texts.isEmpty());
    QString drawn;
    // Stays true while each piece has exactly the y of the first one. Stacked parts differ in y
    // and turn it false.
    bool oneBaseline = true;
    for (const KwRecordingDevice::Text &item : device.texts) {
        drawn += item.text;
        oneBaseline = oneBaseline && item.position.y() == device.texts.first().position.y();
    }
    QCOMPARE(drawn.contains(QLatin1Char('&')), shown);
    QCOMPARE(oneBaseline, shown);
}

// The corners run clockwise from the top left, so edge index 0 is the top and index 2 the bottom.
// The rectangle is 280 by 120 pixels: three rows put lines at y 80 and 120, two columns one line
// at x 200.
void TestLineDrawing::rectangleGridAndEdgeMarks()
{
    KwFigRectangle rectangle;
    prepare(rectangle, {QPointF(60, 40), QPointF(340, 40), QPointF(340, 160), QPointF(60, 160)});
    rectangle.editStyle()->setShowGrid(true);
    rectangle.editStyle()->setRows(3);
    rectangle.editStyle()->setColumns(2);
    for (int j = 0; j < 4; ++j) {
        // The edge style is changed in a local copy, so it has to be handed back with setEdgeStyle
        // to take effect.
        KwEdgeStyle edge = rectangle.style().edgeStyle(j);
        edge.arrowStyle = 2;
        rectangle.editStyle()->setEdgeStyle(j, edge);
    }
    QImage image = blank();
    paint(image, rectangle);
    KwTest::saveImage(image, "rectangle_grid_marks");
    // Two lines parallel to edge 1, one parallel to edge 4.
    QVERIFY(qGray(image.pixel(120, 80)) < 128);
    QVERIFY(qGray(image.pixel(120, 120)) < 128);
    QVERIFY(qGray(image.pixel(120, 100)) > 200);
    QVERIFY(qGray(image.pixel(200, 60)) < 128);
    QVERIFY(qGray(image.pixel(270, 60)) > 200);
    // Opposite edges carry marks pointing the same way: wide at the base, narrow at the
    // tip, the tip half a mark beyond the middle.
    const auto across = [&image](int x, int y, bool vertical) {
        return vertical ? KwTest::inkBox(image, QRect(x - 15, y, 30, 1)).width()
                        : KwTest::inkBox(image, QRect(x, y - 15, 1, 30)).height();
    };
    // The middle of these edges is x 200. More ink at 193 than at 206 means the mark points right,
    // on the top and the bottom edge alike. Both columns keep clear of the grid line at 200.
    for (int y : {40, 160}) {
        QVERIFY2(across(193, y, false) > across(206, y, false) + 3, "horizontal edge mark");
    }
    // Here the middle is y 100, and a mark wider at 93 than at 106 points down. The grid lines at
    // 80 and 120 lie outside both rows.
    for (int x : {60, 340}) {
        QVERIFY2(across(x, 93, true) > across(x, 106, true) + 3, "vertical edge mark");
    }
    CHECK_GOLDEN(image, "rectangle_grid_marks");

    // Reversed edge 3 points the other way.
    KwEdgeStyle third = rectangle.style().edgeStyle(2);
    third.reverse = true;
    rectangle.editStyle()->setEdgeStyle(2, third);
    QImage reversed = blank();
    paint(reversed, rectangle);
    const auto height = [&reversed](int x) {
        return KwTest::inkBox(reversed, QRect(x, 145, 1, 30)).height();
    };
    // The wide side is now right of the middle at 200, so the mark points left.
    QVERIFY(height(207) > height(194) + 3);
}

void TestLineDrawing::roundedRectangle()
{
    KwFigRoundRect round;
    // The fifth point lies on the top edge, 40 pixels from the corner, in step with the radius set
    // below. The radius is in whole page units: 40 pixels become 1058.
    prepare(round, {QPointF(60, 40), QPointF(340, 40), QPointF(340, 160), QPointF(60, 160),
                    QPointF(100, 40)});
    round.editStyle()->setRadius(int(40 * pixel));
    round.editStyle()->setBrush(QBrush(QColor(0, 0, 255)));
    round.UpdateGeometryInfo();
    QImage image = blank();
    paint(image, round);
    // The corner is cut off, the inside filled, the straight edge drawn.
    QVERIFY(qGray(image.pixel(62, 42)) > 240);
    QCOMPARE(image.pixelColor(200, 100), QColor(0, 0, 255));
    QVERIFY(qGray(image.pixel(200, 40)) < 100);
    CHECK_GOLDEN(image, "rounded_rectangle");
}

void TestLineDrawing::branchPreview()
{
    // A reference to the shared style, so the assignments below change it for other users too. The
    // copy taken next is what the last line puts back.
    KwDrawingStyle &style = currentDrawingStyle();
    const KwDrawingStyle saved = style;
    style.lineColor = Qt::black;
    style.lineStyle = int(Qt::SolidLine);
    style.thickness = QStringLiteral("1pt");
    KwFigLine::BranchMarks marks;
    marks.stop = 2;

    QImage one = blank(200, 100);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&one);
        KwFigLine::paintBranchPreview(&painter, 0, 0, 200, 100, 1, false, 0.0, marks, QBrush());
    }
    // A single branch runs at half the height, y 50, with its stop mark at the right edge. The top
    // 40 rows must stay empty.
    QVERIFY(qGray(one.pixel(100, 50)) < 128);
    QVERIFY(inkHeight(one, QRect(185, 30, 15, 40)) >= 6);
    QVERIFY(KwTest::inkBox(one, QRect(0, 0, 200, 40)).isNull());

    QImage three = blank(200, 90);
    {
        QPainter painter(&three);
        KwFigLine::paintBranchPreview(&painter, 0, 0, 200, 90, 3, true, 0.5, marks, QBrush());
    }
    KwTest::saveImage(three, "branch_preview");
    // Narrowed to half the width, ending at the centres of three bands.
    for (int y : {15, 45, 75})
        QVERIFY2(!KwTest::inkBox(three, QRect(95, y - 3, 4, 6)).isNull(), "branch end");
    QVERIFY(KwTest::inkBox(three, QRect(110, 0, 90, 90)).isNull());
    style = saved;
}

KW_TEST_MAIN(TestLineDrawing)
#include "tst_linedrawing.moc"
