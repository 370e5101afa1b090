/*
 * Checks that KwThinLines paints thin lines as QPainter does, that a line painted over sets of
 * tiles adds up to the line painted whole, and that begin() refuses painters and pens it is not
 * meant for. The pictures come from drawn(), which paints on a copy of a background with either
 * QPainter or KwThinLines and gives a null image on refusal. Against QPainter small differences
 * are allowed, while pieces against the whole must agree to the bit. Marks turns a set of marked
 * tiles into the KwThinLines::Tiles that limits where a line is painted.
 */
#include "foundation/image/kwthinlines.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtTest/QtTest>

#include <algorithm>
#include <random>

namespace {

// The default size is what the default Marks covers: 8 x 6 tiles of 8 pixels.
QImage white(QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The line drawn by the painter, or by KwThinLines over the tiles given.
QImage drawn(const QLineF &line, const QPen &pen, bool own, const KwThinLines::Tiles *tiles = nullptr,
             QImage image = white())
{
    // The image came by value, so the caller's background stays as it was and can serve for many
    // calls.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!own) {
        painter.setPen(pen);
        painter.drawLine(line);
        return image;
    }
    KwThinLines lines;
    // The || keeps line() from being called once begin() has refused. The null image tells a
    // refusal from a line that left no pixels.
    if (!lines.begin(&painter, pen) || !lines.line(line.p1(), line.p2(), tiles))
        return QImage();
    return image;
}

// The largest gap in a single channel at a single pixel, so one wrong pixel shows where an average
// would hide it. Alpha is not compared, and the loops follow the size of a, so b must be at least
// as large.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// How much darker than white the picture is, summed over its pixels and channels.
double ink(const QImage &image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // 765 is 3 * 255, so white adds 0 and black 765. A pixel of (255, 155, 55) adds 765 -
            // 465 = 300.
            sum += 765 - qRed(p) - qGreen(p) - qBlue(p);
        }
    }
    return sum;
}

// The box of the pixels drawn on.
QRect inked(const QImage &image)
{
    // Uniting a null rectangle with another gives the other, so the first pixel found sets the
    // box. A wholly white picture returns the null box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != 0xffffffffu)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Tiles of 1 << shift pixels, by default 8 over a 64 x 48 picture, marked where mark says.
struct Marks
{
    explicit Marks(int columns = 8, int rows = 6, int shift = 3) : columns(columns), rows(rows), shift(shift) {}

    int columns, rows, shift;
    // Members are initialised in order of declaration, so this has to stay below columns and rows,
    // which give its size. Tiles are stored row by row.
    std::vector<quint8> marked = std::vector<quint8>(size_t(columns * rows), 0);
    std::vector<qint16> rowFirst, rowLast, columnFirst, columnLast;

    // Works from the marks as they stand at the call, so set them first. The result points into
    // this object's vectors: the object must outlive it, and a later call rewrites the arrays it
    // points to.
    KwThinLines::Tiles tiles()
    {
        // A row or column without marks keeps its first past the end and its last at -1, so first
        // > last means empty. A row with tiles 2 and 5 marked ends up with 2 and 5.
        rowFirst.assign(size_t(rows), qint16(columns));
        rowLast.assign(size_t(rows), -1);
        columnFirst.assign(size_t(columns), qint16(rows));
        columnLast.assign(size_t(columns), -1);
        QRect box;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                if (!marked[size_t(y * columns + x)])
                    continue;
                box |= QRect(x << shift, y << shift, 1 << shift, 1 << shift);
                rowFirst[size_t(y)] = std::min(rowFirst[size_t(y)], qint16(x));
                // Both loops run upwards, so the latest marked tile is the last one and no maximum
                // is needed.
                rowLast[size_t(y)] = qint16(x);
                columnFirst[size_t(x)] = std::min(columnFirst[size_t(x)], qint16(y));
                columnLast[size_t(x)] = qint16(y);
            }
        }
        // QRect's right() and bottom() are inclusive, and the + 1 makes these edges exclusive.
        // Tile (2, 1) alone at shift 3 gives 16, 8, 24, 16; no marks at all give four zeros.
        return {marked.data(),      columns,
                rows,               shift,
                rowFirst.data(),    rowLast.data(),
                columnFirst.data(), columnLast.data(),
                box.left(),         box.top(),
                box.right() + 1,    box.bottom() + 1};
    }
};

// The default square cap reaches half the width past each end of the line. A flat cap is among the
// pens begin() has to refuse.
QPen pen(double width, const QColor &colour = Qt::darkBlue, Qt::PenStyle style = Qt::SolidLine,
         Qt::PenCapStyle cap = Qt::SquareCap)
{
    QPen p(colour, width, style, cap);
    return p;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot that shares its name, and QFETCH finds
// columns by name, so slot names, column names and column types have to agree.
class TstThinLines : public QObject
{
    Q_OBJECT

private slots:
    void looksAsThePainterDraws_data();
    void looksAsThePainterDraws();
    void piecesPaintAsWhole_data();
    void piecesPaintAsWhole();
    void columnByColumnAsWhole_data();
    void columnByColumnAsWhole();
    void leftToThePainter_data();
    void leftToThePainter();
};

void TstThinLines::looksAsThePainterDraws_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPen>("pen");
    QTest::newRow("across") << QLineF(4, 10.5, 50, 10.5) << pen(1);
    // At width 1 the line covers y from 9.7 to 10.7, so row 9 gets about 30% of the colour and row
    // 10 about 70%. The row above, at 10.5, fills row 10 exactly.
    QTest::newRow("across between rows") << QLineF(4.3, 10.2, 50.6, 10.2) << pen(1);
    QTest::newRow("down") << QLineF(20.5, 3, 20.5, 40) << pen(1);
    QTest::newRow("down between columns, upwards") << QLineF(20.8, 40.1, 20.8, 3.6) << pen(1);
    QTest::newRow("45 degrees") << QLineF(3, 3, 40, 40) << pen(1);
    QTest::newRow("shallow") << QLineF(2.2, 30.7, 60.1, 22.4) << pen(1);
    QTest::newRow("steep, backwards") << QLineF(33.9, 44.2, 28.3, 2.6) << pen(1);
    QTest::newRow("off-grid ends") << QLineF(5.37, 7.81, 47.62, 29.13) << pen(1);
    QTest::newRow("sub-pixel short") << QLineF(12.3, 20.4, 12.7, 20.6) << pen(1);
    // Qt draws a pen of width 0 one pixel wide whatever the transformation, so this should look
    // like "shallow".
    QTest::newRow("width 0") << QLineF(2.2, 30.7, 60.1, 22.4) << pen(0);
    QTest::newRow("width 0.5") << QLineF(5.37, 7.81, 47.62, 29.13) << pen(0.5);
    QTest::newRow("width 0.67") << QLineF(33.9, 44.2, 28.3, 2.6) << pen(0.67);
    QTest::newRow("translucent colour") << QLineF(2.2, 30.7, 60.1, 22.4) << pen(1, QColor(200, 30, 30, 100));
    QTest::newRow("round cap") << QLineF(4.3, 10.2, 50.6, 14.9) << pen(1, Qt::darkBlue, Qt::SolidLine, Qt::RoundCap);
    QTest::newRow("dotted down") << QLineF(20.5, 3, 20.5, 40) << pen(1, Qt::darkBlue, Qt::DotLine);
    QTest::newRow("dotted shallow, backwards") << QLineF(60.1, 22.4, 2.2, 30.7) << pen(1, Qt::darkBlue, Qt::DotLine);
    // Dash lengths count in pen widths, so at 0.5 dashes and gaps are half as long in pixels as at
    // 1.
    QTest::newRow("dashed, half a pixel") << QLineF(5.37, 7.81, 47.62, 29.13) << pen(0.5, Qt::darkBlue, Qt::DashLine);
}

// The same pixels within a few levels, the same ink within a few percent, and the same
// extent: as wide, no gaps, and ends where the painter's are.
void TstThinLines::looksAsThePainterDraws()
{
    QFETCH(QLineF, line);
    QFETCH(QPen, pen);
    const QImage painter = drawn(line, pen, false);
    const QImage own = drawn(line, pen, true);
    QVERIFY(!own.isNull());
    QVERIFY2(largestDifference(painter, own) <= 4, qPrintable(QString::number(largestDifference(painter, own))));
    // Without this, two blank pictures would agree and pass.
    QVERIFY(ink(painter) > 0.0);
    // Differences of up to 4 levels pass pixel by pixel, but if they all leaned one way the line
    // would look lighter or darker. The sum catches that: against 10000 from the painter, 9600 to
    // 10400 is accepted.
    QVERIFY2(std::abs(ink(own) - ink(painter)) <= 0.04 * ink(painter),
             qPrintable(QStringLiteral("%1 against %2").arg(ink(own)).arg(ink(painter))));
    QCOMPARE(inked(own), inked(painter));
}

void TstThinLines::piecesPaintAsWhole_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPen>("pen");
    // The picture's size: a part tile at its bottom or right edge holds a single row or column.
    QTest::addColumn<QSize>("size");
    QTest::newRow("shallow") << QLineF(2.2, 30.7, 60.1, 22.4) << pen(1) << QSize(64, 48);
    QTest::newRow("steep, backwards") << QLineF(33.9, 44.2, 28.3, 2.6) << pen(0.67) << QSize(64, 48);
    // Covers column 23 alone, the last of the tiles spanning 16 to 23, so the tiles to its right
    // must stay untouched.
    QTest::newRow("down on a tile edge") << QLineF(23.5, 1.2, 23.5, 45.3) << pen(1) << QSize(64, 48);
    // Covers y from 15.1 to 16.1, so the line is split between two rows of tiles, with only a
    // tenth of a pixel in the lower one.
    QTest::newRow("across") << QLineF(1.5, 15.6, 62.5, 15.6) << pen(1) << QSize(64, 48);
    QTest::newRow("translucent") << QLineF(5.37, 7.81, 47.62, 40.13) << pen(1, QColor(200, 30, 30, 100)) << QSize(64, 48);
    QTest::newRow("dotted") << QLineF(60.1, 22.4, 2.2, 30.7) << pen(0, Qt::darkBlue, Qt::DotLine) << QSize(64, 48);
    QTest::newRow("short, by tile edges") << QLineF(22.6, 13.7, 25.4, 14.2) << pen(1) << QSize(64, 48);
    QTest::newRow("short, steep") << QLineF(41.9, 29.8, 40.7, 33.6) << pen(1) << QSize(64, 48);
    // Height 41 leaves row 40 alone in the sixth row of tiles; width 57 below leaves column 56
    // alone in the eighth column. Marks still spans 64 x 48, so those tiles reach past the
    // picture.
    QTest::newRow("shallow, over a last row alone") << QLineF(2.2, 42.7, 60.1, 38.4) << pen(1) << QSize(64, 41);
    QTest::newRow("steep, over a last column alone") << QLineF(52.3, 2.6, 58.9, 44.2) << pen(0.67) << QSize(57, 48);
}

// Painted over some tiles, a line leaves the others as they were and paints inside them
// what painting it whole paints; painted over every tile in two parts, it is the whole.
void TstThinLines::piecesPaintAsWhole()
{
    QFETCH(QLineF, line);
    QFETCH(QPen, pen);
    QFETCH(QSize, size);
    // Over a picture that is not plain, so that blending shows.
    QImage under = white(size);
    {
        // The inner block ends the painter before the picture is copied and compared.
        QPainter painter(&under);
        painter.fillRect(QRect(10, 0, 20, 48), QColor(40, 160, 40, 120));
    }
    const QImage whole = drawn(line, pen, true, nullptr, under);
    QVERIFY(!whole.isNull());
    // A fixed seed marks the same tiles on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 20; ++trial) {
        Marks some, rest;
        for (size_t t = 0; t < some.marked.size(); ++t) {
            // Marks about one tile in three. The rest take the complement, so a tile is in exactly
            // one of the two sets.
            some.marked[t] = random() % 3 == 0;
            rest.marked[t] = !some.marked[t];
        }
        const KwThinLines::Tiles someTiles = some.tiles(), restTiles = rest.tiles();
        const QImage part = drawn(line, pen, true, &someTiles, under);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Pixel (30, 41) is in tile row 5, column 3, which is index 43.
                const bool inside = some.marked[size_t((y / 8) * 8 + x / 8)];
                QCOMPARE(part.pixel(x, y), inside ? whole.pixel(x, y) : under.pixel(x, y));
            }
        }
        // Painted on top of part, not under: a pixel missed by both sets or blended by both would
        // differ from the whole.
        QCOMPARE(drawn(line, pen, true, &restTiles, part), whole);
    }
    // Over one tile alone, one by one: a line that ends near a tile still paints in it.
    for (size_t t = 0; t < 8 * 6; ++t) {
        Marks one;
        one.marked[t] = 1;
        const KwThinLines::Tiles oneTile = one.tiles();
        const QImage part = drawn(line, pen, true, &oneTile, under);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool inside = size_t((y / 8) * 8 + x / 8) == t;
                QCOMPARE(part.pixel(x, y), inside ? whole.pixel(x, y) : under.pixel(x, y));
            }
        }
    }
}

void TstThinLines::columnByColumnAsWhole_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QImage::Format>("format");
    const QImage::Format argb = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("shallow") << QLineF(2.2, 30.7, 60.1, 22.4) << pen(1) << argb;
    QTest::newRow("almost across, down the page") << QLineF(0.4, 3.3, 63.7, 6.9) << pen(1) << argb;
    QTest::newRow("almost across, backwards") << QLineF(62.9, 40.6, 1.1, 37.2) << pen(0.5) << argb;
    QTest::newRow("almost across, translucent")
        << QLineF(0.7, 20.2, 63.4, 17.1) << pen(1, QColor(200, 30, 30, 100)) << argb;
    QTest::newRow("almost across, width 0") << QLineF(3.6, 44.9, 60.2, 41.3) << pen(0) << argb;
    QTest::newRow("across between rows") << QLineF(1.3, 10.2, 62.6, 10.2) << pen(0.67) << argb;
    // With half a pixel of width on either side, the line reaches above the first row and below
    // the last, so the picture's edges cut it.
    QTest::newRow("on the top and bottom rows") << QLineF(0.2, 0.3, 63.8, 47.6) << pen(1) << argb;
    QTest::newRow("steep") << QLineF(33.9, 44.2, 28.3, 2.6) << pen(1) << argb;
    QTest::newRow("almost across, opaque picture") << QLineF(0.4, 3.3, 63.7, 6.9) << pen(1) << QImage::Format_RGB32;
    QTest::newRow("translucent, opaque picture")
        << QLineF(62.9, 40.6, 1.1, 37.2) << pen(1, QColor(30, 30, 200, 150)) << QImage::Format_RGB32;
}

// A line painted one pixel column (or row, for a steep line) at a time, over a picture of
// many colours, gives to the bit the pixels that painting it whole gives.
void TstThinLines::columnByColumnAsWhole()
{
    QFETCH(QLineF, line);
    QFETCH(QPen, pen);
    QFETCH(QImage::Format, format);
    QImage under(64, 48, format);
    std::mt19937 random(11);
    for (int y = 0; y < under.height(); ++y) {
        for (int x = 0; x < under.width(); ++x) {
            // RGB32 has no alpha, so its pixels are opaque. Otherwise qPremultiply scales the
            // channels by the random alpha, as the premultiplied format requires; at 255 it
            // changes nothing.
            const int alpha = format == QImage::Format_RGB32 ? 255 : int(random() % 256);
            under.setPixel(x, y, qPremultiply(qRgba(int(random() % 256), int(random() % 256), int(random() % 256), alpha)));
        }
    }
    const QImage whole = drawn(line, pen, true, nullptr, under);
    QVERIFY(!whole.isNull());
    // If nothing were painted, the comparison at the end would hold for no reason.
    QVERIFY(whole != under);
    const bool across = std::abs(line.dx()) >= std::abs(line.dy());
    QImage part = under;
    // Even columns or rows are painted first, then the odd ones over that result, so no two
    // neighbours are painted in the same pass.
    for (int parity = 0; parity < 2; ++parity) {
        // Shift 0 makes each tile a single pixel, so there are as many tiles as pixels in the
        // picture.
        Marks every(64, 48, 0);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x)
                every.marked[size_t(y * 64 + x)] = (across ? x : y) % 2 == parity;
        }
        const KwThinLines::Tiles tiles = every.tiles();
        part = drawn(line, pen, true, &tiles, part);
    }
    QCOMPARE(part, whole);
}

void TstThinLines::leftToThePainter_data()
{
    // The strings select the branches in leftToThePainter(). One that matches no branch would
    // leave a plain setup, which begin() accepts in the tests above, and the row would fail.
    QTest::addColumn<QString>("painter");
    QTest::newRow("aliased") << QStringLiteral("aliased");
    QTest::newRow("scaled") << QStringLiteral("scaled");
    QTest::newRow("clipped") << QStringLiteral("clipped");
    QTest::newRow("two pixels to the point") << QStringLiteral("ratio");
    QTest::newRow("another blend") << QStringLiteral("blend");
    QTest::newRow("wider than a pixel") << QStringLiteral("wide");
    QTest::newRow("gradient pen") << QStringLiteral("gradient");
    QTest::newRow("flat cap") << QStringLiteral("flat");
    QTest::newRow("image of another format") << QStringLiteral("format");
}

// Where the painter would paint otherwise than KwThinLines, it is left to paint.
void TstThinLines::leftToThePainter()
{
    QFETCH(QString, painter);
    QImage image = white();
    // The ratio and the format belong to the image, so they are settled before the painter opens
    // on it.
    if (painter == QLatin1String("ratio"))
        image.setDevicePixelRatio(2.0);
    if (painter == QLatin1String("format"))
        image = image.convertToFormat(QImage::Format_RGB16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, painter != QLatin1String("aliased"));
    if (painter == QLatin1String("scaled"))
        p.scale(1.5, 1.5);
    if (painter == QLatin1String("clipped"))
        p.setClipRect(QRect(0, 0, 30, 30));
    if (painter == QLatin1String("blend"))
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
    // Starts from a pen that is accepted elsewhere, so a refusal comes from the one thing the row
    // changes.
    QPen thin = pen(1);
    if (painter == QLatin1String("wide"))
        thin.setWidthF(1.5);
    if (painter == QLatin1String("gradient"))
        thin.setBrush(QLinearGradient(0, 0, 64, 0));
    if (painter == QLatin1String("flat"))
        thin.setCapStyle(Qt::FlatCap);
    KwThinLines lines;
    QVERIFY(!lines.begin(&p, thin));
    // After a refused begin(), line() has to report failure as well.
    QVERIFY(!lines.line(QPointF(2, 2), QPointF(40, 30)));
}

QTEST_MAIN(TstThinLines)
#include "tst_thinlines.moc"
