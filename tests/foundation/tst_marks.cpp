/*
 * Checks which primitives the arrow and point marks and the guarded ellipse calls send to a
 * painter. Most tests draw on a RecordingDevice and compare its log, a list with one string per
 * primitive, so both the order and the coordinates of the drawing count. Others read the painter's
 * pen and brush after a draw, or paint into a QImage and examine its pixels. Slots ending in _data
 * fill the table for the slot of the same name, which Qt Test then runs once per row. The last
 * test only saves a picture for viewing.
 */
#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/marks/kwsafeellipse.h"
#include "kwtest.h"
#include "tst_marks_recorder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <limits>

namespace {
// Colours appear in the log as #AARRGGBB. The helpers below set a blue brush with a dense pattern,
// and a filled shape is expected to end in this plain opaque blue.
const QString blue = QStringLiteral("#ff0000ff");

// Draws one arrow on a fresh device and painter, so no state carries over between rows. The
// rectangle returned by draw() is handed out through covered when the caller passes a pointer;
// null means it is not wanted.
QStringList drawArrow(const KwVector &tip, const KwVector &tail, int style, int size, bool centred,
                      QRect *covered = nullptr)
{
    RecordingDevice device;
    QPainter painter(&device);
    KwArrowMark1 mark;
    mark.setBrush(QBrush(Qt::blue, Qt::Dense4Pattern));
    const QRect r = mark.draw(&painter, tip, tail, style, size, centred);
    if (covered)
        *covered = r;
    // Painting is finished before the log is read.
    painter.end();
    return device.log();
}

// Counterpart of drawArrow for point marks. The size is a double here, since the rows depend on
// how fractions are cut off.
QStringList drawPoint(const KwVector &at, int style, double size)
{
    RecordingDevice device;
    QPainter painter(&device);
    KwPointMark1 mark;
    mark.setBrush(QBrush(Qt::blue, Qt::Dense4Pattern));
    mark.draw(&painter, at, style, size);
    painter.end();
    return device.log();
}
}

class TstMarks : public QObject
{
    Q_OBJECT
private slots:
    // Most rows use a horizontal segment whose tip is at its right end, so x runs along the arrow
    // and y across it. That lets the expected numbers be checked by hand: an open head of size 10
    // reaches 10 back, to x 90, and 5 to each side, to y 45 and 55.
    void arrowPrimitives_data()
    {
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QPointF>("tail");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QStringList>("expected");

        const QPointF tip(100, 50);
        const QPointF tail(0, 50);
        QTest::newRow("open head") << tip << tail << 1 << 10 << false
                                   << QStringList{"line 100,50 90,55", "line 100,50 90,45"};
        // Along the unit direction (0.707, 0.707), 10 back from the tip is (2.93, 2.93). Going 5
        // sideways adds 3.54 to one coordinate and takes it from the other, which gives -0.61 and
        // 6.46.
        QTest::newRow("open head on a diagonal")
            << QPointF(10, 10) << QPointF(0, 0) << 1 << 10 << false
            << QStringList{"line 10,10 -0.61,6.46", "line 10,10 6.46,-0.61"};
        // Uncentred, this head would span x 90 to 100. Half of size 10 moves it to 95 to 105, so
        // its middle lies on the given tip.
        QTest::newRow("filled head centred pushes the tip half a size on")
            << tip << tail << 2 << 10 << true
            << QStringList{"polygon 95,55 105,50 95,45 oddeven " + blue};
        // The fourth point is the notch, half a size behind the tip at x 95.
        QTest::newRow("notched head")
            << tip << tail << 3 << 10 << false
            << QStringList{"polygon 90,55 100,50 90,45 95,50 oddeven " + blue};
        QTest::newRow("bar") << tip << tail << 5 << 10 << false
                             << QStringList{"line 100,45 100,55"};
        // For the round heads the size is the radius: 6 gives a 12x12 box starting at 100 - 6 and
        // 50 - 6.
        QTest::newRow("dot") << tip << tail << 6 << 6 << false
                             << QStringList{"ellipse 94,44 12x12 " + blue};
        QTest::newRow("white disc") << tip << tail << 7 << 6 << false
                                    << QStringList{"ellipse 94,44 12x12 #ffffffff"};
        QTest::newRow("ring") << tip << tail << 8 << 6 << false
                              << QStringList{"ellipse 94,44 12x12 none"};
        // The rear head is logged first, with its tip half a size back at x 95. Swapping the two
        // heads would fail the comparison even though the picture might look the same.
        QTest::newRow("double open head")
            << tip << tail << 9 << 10 << false
            << QStringList{"line 95,50 85,55", "line 95,50 85,45", "line 100,50 90,55",
                           "line 100,50 90,45"};
        // The slash runs half a size (4) to each side across the segment and a quarter (2) each
        // way along it.
        QTest::newRow("slash") << tip << tail << 10 << 8 << false
                               << QStringList{"line 98,46 102,54"};
        // Two slashes of the same slant, centred at x 98 and 102, either side of the tip.
        QTest::newRow("double slash")
            << tip << tail << 11 << 10 << false
            << QStringList{"line 95.5,45 100.5,55", "line 99.5,45 104.5,55"};
        // The first head has its tip at 85 and opens towards 95, so it points at the tail; the
        // second has its tip at 110 and points away from it. Five units stay free between them,
        // from 95 to 100.
        QTest::newRow("opposed open heads")
            << QPointF(100, 0) << QPointF(0, 0) << 15 << 10 << false
            << QStringList{"line 85,0 95,5", "line 85,0 95,-5", "line 110,0 100,5",
                           "line 110,0 100,-5"};
        QTest::newRow("open head with bar")
            << tip << tail << 18 << 10 << false
            << QStringList{"line 100,50 90,55", "line 100,50 90,45", "line 100,45 100,55"};
        // The bars stand 1.25 to each side of the tip, a quarter of the size apart.
        QTest::newRow("double bar")
            << tip << tail << 19 << 10 << false
            << QStringList{"line 98.75,45 98.75,55", "line 101.25,45 101.25,55"};
        // The rear head sits a whole size back, so its tip at 90 touches the base of the front
        // one. Compare the half-size step of the double open head.
        QTest::newRow("spaced double filled head")
            << tip << tail << 21 << 10 << false
            << QStringList{"polygon 80,55 90,50 80,45 oddeven " + blue,
                           "polygon 90,55 100,50 90,45 oddeven " + blue};
        // The push for centring is expected to be 0 at this size, not 0.5, and so is the step
        // between the two heads. The half width of 0.5 is kept all the same.
        QTest::newRow("size 1 stacks the heads at the tip, centred or not")
            << tip << tail << 13 << 1 << true
            << QStringList{"polygon 99,50.5 100,50 99,49.5 oddeven " + blue,
                           "polygon 99,50.5 100,50 99,49.5 oddeven " + blue};
        // A pie of radius 10 from 153.375 to 206.5 degrees (whole sixteenths), split by Qt at 180.
        QTest::newRow("fan head opens towards the tail")
            << tip << tail << 4 << 10 << false
            << QStringList{"path 100,50 91.06,45.52 90,50 91.05,54.46 100,50 " + blue};
        // With tip and tail equal there is no direction to open towards, and nothing may be drawn.
        QTest::newRow("fan head of a zero-length segment") << tip << tip << 4 << 10 << false
                                                           << QStringList();
        // Styles below 1 and above 21 leave the log empty rather than falling back to some default
        // head, unlike the unknown point style further down.
        QTest::newRow("style 0") << tip << tail << 0 << 10 << false << QStringList();
        QTest::newRow("style 22") << tip << tail << 22 << 10 << false << QStringList();
        QTest::newRow("negative style") << tip << tail << -3 << 10 << false << QStringList();
    }

    void arrowPrimitives()
    {
        QFETCH(QPointF, tip);
        QFETCH(QPointF, tail);
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(bool, centred);
        QFETCH(QStringList, expected);
        QCOMPARE(drawArrow(KwVector(tip), KwVector(tail), style, size, centred), expected);
    }

    void arrowCoveredRectangle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QRect>("expected");
        // The rectangle reaches one size from the tip on all sides, and centring moves it by half
        // a size along the segment: 90..110 becomes 95..115. The last two rows expect it even for
        // styles that draw nothing, so a non-empty rectangle does not prove there is ink.
        QTest::newRow("filled") << 2 << false << QRect(QPoint(90, 40), QPoint(110, 60));
        QTest::newRow("filled centred") << 2 << true << QRect(QPoint(95, 40), QPoint(115, 60));
        QTest::newRow("style 0 still covers") << 0 << false << QRect(QPoint(90, 40), QPoint(110, 60));
        QTest::newRow("style 22 still covers") << 22 << true << QRect(QPoint(95, 40), QPoint(115, 60));
    }

    void arrowCoveredRectangle()
    {
        QFETCH(int, style);
        QFETCH(bool, centred);
        QFETCH(QRect, expected);
        QRect covered;
        drawArrow(KwVector(100, 50), KwVector(0, 50), style, 10, centred, &covered);
        QCOMPARE(covered, expected);
        // A QRect built from two corner points includes both, so 90 to 110 is 21 wide, not 20.
        QCOMPARE(covered.width(), 21);
    }

    void arrowPaintsWithSolidCopiesOfItsPenAndBrush()
    {
        RecordingDevice device;
        QPainter painter(&device);
        KwArrowMark1 mark;
        KwPen pen{QColor(Qt::red)};
        pen.setStyle(Qt::DashLine);
        pen.setPoints(3.0);
        mark.setPen(pen);
        mark.setBrush(QBrush(Qt::green, Qt::Dense4Pattern));
        mark.draw(&painter, KwVector(100, 50), KwVector(0, 50), 2, 10, false);
        // These checks must come before painter.end(), as they read the pen and brush that draw()
        // left set on the painter. Callers that go on drawing have to set their own again.
        QCOMPARE(painter.pen().style(), Qt::SolidLine);
        QCOMPARE(painter.pen().capStyle(), Qt::RoundCap);
        // 3 points at 72 to the inch make 4 pixels at 96 to the inch.
        QCOMPARE(painter.pen().widthF(), 4.0);
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        QCOMPARE(painter.brush().style(), Qt::SolidPattern);
        QCOMPARE(painter.brush().color(), QColor(Qt::green));
        // The mark's own pen and brush keep their dash and pattern: the solid versions go to the
        // painter only.
        QCOMPARE(mark.pen().style(), Qt::DashLine);
        QCOMPARE(mark.brush().style(), Qt::Dense4Pattern);
        // The fan head, like every filled head, is filled with the solid brush.
        mark.draw(&painter, KwVector(100, 50), KwVector(0, 50), 4, 10, false);
        painter.end();
        QVERIFY(device.log().last().endsWith(QLatin1String("#ff00ff00")));
    }

    void pointPrimitives_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("expected");

        const QPointF c(10, 10);
        // The left and upper arms are 3 long, the right and lower ones 2. Whole end coordinates
        // cause this: with an arm between 2 and 3, 10 minus the arm is cut to 7 and 10 plus the
        // arm to 12.
        const QStringList plus4{"line 10,10 7,10", "line 10,10 10,7", "line 10,10 12,10",
                                "line 10,10 10,12"};
        // Here the arm length itself is cut to 2 before it is added or subtracted, so the four
        // ends lie evenly around the centre.
        const QStringList cross4{"line 10,10 8,8", "line 10,10 12,12", "line 10,10 12,8",
                                 "line 10,10 8,12"};
        const QStringList smallDot{"ellipse 8,8 4x4 " + blue};
        QTest::newRow("plus truncates each end") << c << 1 << 4.0 << plus4;
        QTest::newRow("cross truncates its arm first") << c << 4 << 4.0 << cross4;
        // The plus lines come before the cross lines in the log.
        QTest::newRow("star") << c << 8 << 4.0 << plus4 + cross4;
        QTest::newRow("small dot") << c << 2 << 5.0 << smallDot;
        QTest::newRow("style 7 is the small dot") << c << 7 << 5.0 << smallDot;
        QTest::newRow("unknown style is the small dot") << c << 42 << 5.0 << smallDot;
        QTest::newRow("disc") << c << 3 << 5.0 << QStringList{"ellipse 6,6 8x8 " + blue};
        // At size 1 the disc vanishes altogether instead of shrinking to a dot.
        QTest::newRow("disc too small to draw") << c << 3 << 1.0 << QStringList();
        QTest::newRow("square") << c << 5 << 5.0 << QStringList{"rect 8,8 4x4 " + blue};
        QTest::newRow("diamond") << c << 6 << 5.0
                                 << QStringList{"polygon 7,10 10,7 13,10 10,13 oddeven " + blue};
        QTest::newRow("white disc") << c << 9 << 5.0 << QStringList{"ellipse 6,6 8x8 #ffffffff"};
        // The ring fills with a fully transparent colour, whereas the ring arrow head logs "none",
        // meaning no brush at all.
        QTest::newRow("ring") << c << 10 << 5.0 << QStringList{"ellipse 6,6 8x8 #00000000"};
        QTest::newRow("none") << c << 0 << 5.0 << QStringList();
        // The limits themselves are refused: 0 and 50000 draw nothing while 49999.9 does. That
        // last row also shows that the disc's box keeps its fraction, 49999.9 - 4 = 49995.9.
        QTest::newRow("x 0 is off the page") << QPointF(0, 10) << 3 << 5.0 << QStringList();
        QTest::newRow("x 50000 is off the page") << QPointF(50000, 10) << 3 << 5.0 << QStringList();
        QTest::newRow("y 0 is off the page") << QPointF(10, 0) << 3 << 5.0 << QStringList();
        QTest::newRow("NaN is off the page")
            << QPointF(std::numeric_limits<double>::quiet_NaN(), 10) << 3 << 5.0 << QStringList();
        QTest::newRow("x 49999.9 is drawn")
            << QPointF(49999.9, 10) << 3 << 5.0 << QStringList{"ellipse 49995.9,6 8x8 " + blue};
    }

    void pointPrimitives()
    {
        QFETCH(QPointF, at);
        QFETCH(int, style);
        QFETCH(double, size);
        QFETCH(QStringList, expected);
        QCOMPARE(drawPoint(KwVector(at), style, size), expected);
    }

    void pointInkWithinReach_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("antialiased");
        // Style 0 is left out because it paints nothing and would fail the check for ink; style 7
        // draws the same dot as 2. With three sizes, each with and without antialiasing, this
        // makes 60 rows.
        for (int style : {1, 2, 3, 4, 5, 6, 8, 9, 10, 42}) {
            for (double size : {5.0, 7.0, 12.5}) {
                for (bool antialiased : {true, false})
                    QTest::addRow("style %d, size %g%s", style, size, antialiased ? "" : ", aliased")
                            << style << size << antialiased;
            }
        }
    }

    // Every pixel a mark paints lies within its reach of the centre, along both axes,
    // wherever inside a pixel the centre lies.
    void pointInkWithinReach()
    {
        QFETCH(int, style);
        QFETCH(double, size);
        QFETCH(bool, antialiased);
        KwPointMark1 mark;
        KwPen pen{QColor(Qt::black)};
        // A square cap extends a line by half the pen width past its end point, so this pen asks
        // for more ink than the bare coordinates show.
        pen.setCapStyle(Qt::SquareCap);
        mark.setPen(pen);
        mark.setBrush(QBrush(Qt::red));
        const double reach = KwPointMark1::reach(style, size, pen.resolution());
        // Without an upper bound, a far too large reach would let the pixel test pass trivially.
        // The bound also keeps the allowed area inside the image: at size 12.5 it stays within
        // 32.99 + 16.5 = 49.49 of 64 pixels, leaving room for stray ink to show.
        QVERIFY(reach > 0.0 && reach < size + 4.0);
        for (double fx : {0.0, 0.125, 0.2, 0.25, 0.5, 0.6, 0.75, 0.99}) {
            for (double fy : {0.0, 0.01, 0.35, 0.5, 0.7, 0.9}) {
                const QPointF c(32.0 + fx, 32.0 + fy);
                QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    // The enclosing block destroys the painter, and so ends the painting, before
                    // the pixels are read.
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing, antialiased);
                    mark.draw(&painter, KwVector(c.x(), c.y()), style, size);
                }
                int inked = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        // The image starts fully transparent, so any alpha above 0 is ink,
                        // including the faintest antialiased edge.
                        if (qAlpha(image.pixel(x, y)) == 0)
                            continue;
                        ++inked;
                        // Pixel x covers the range from x to x + 1, hence the floor on both sides.
                        // With a centre of 32.25 and a reach of 4, columns 28 to 36 are allowed.
                        QVERIFY2(x >= std::floor(c.x() - reach) && x <= std::floor(c.x() + reach)
                                         && y >= std::floor(c.y() - reach) && y <= std::floor(c.y() + reach),
                                 qPrintable(QStringLiteral("pixel %1,%2 from %3,%4").arg(x).arg(y).arg(c.x()).arg(c.y())));
                    }
                }
                // An empty picture would pass the loop above without a single comparison.
                QVERIFY(inked > 0);
            }
        }
    }

    void pointOutlineIsOnePixelWhateverThePen()
    {
        RecordingDevice device;
        QPainter painter(&device);
        KwPointMark1 mark;
        // A mark that has not been given a size reports -1.
        QCOMPARE(mark.size(), -1.0);
        KwPen pen{QColor(Qt::red)};
        pen.setStyle(Qt::DotLine);
        pen.setPoints(5.0);
        mark.setPen(pen);
        mark.draw(&painter, KwVector(10, 10), 3, 5);
        QCOMPARE(painter.pen().widthF(), 1.0);
        QCOMPARE(painter.pen().style(), Qt::SolidLine);
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        // No brush was set on this mark, yet the painter must still end up with a solid one.
        QCOMPARE(painter.brush().style(), Qt::SolidPattern);
        QCOMPARE(mark.pen().points(), 5.0);
        mark.draw(nullptr, KwVector(10, 10), 3, 5); // no painter: nothing, no crash
    }

    void guardedEllipses_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("drawn");
        // This row sits on the limits that are still accepted: x 0 and a height of exactly one
        // million. The refused rows each break one limit.
        QTest::newRow("ordinary") << 0 << 5 << 1 << 1000000 << true;
        QTest::newRow("negative x") << -1 << 5 << 10 << 10 << false;
        QTest::newRow("y beyond a million") << 5 << 1000001 << 10 << 10 << false;
        QTest::newRow("zero width") << 5 << 5 << 0 << 10 << false;
        QTest::newRow("height beyond a million") << 5 << 5 << 10 << 1000001 << false;
    }

    void guardedEllipses()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, drawn);
        RecordingDevice device;
        QPainter painter(&device);
        safeDrawEllipse(&painter, x, y, width, height);
        // As radii and centre: the same limits apply to the centre form.
        safeDrawEllipseAt(&painter, QPointF(x, y), width, height);
        painter.end();
        // Both calls are logged or neither is. In the centre form the limits hold for the centre
        // and radii, not for the resulting box: the first row's centre x of 0 with radius 1 starts
        // at -1 and is still drawn.
        QCOMPARE(device.log().size(), drawn ? 2 : 0);
        if (drawn)
            QCOMPARE(device.log().first(),
                     QStringLiteral("ellipse %1,%2 %3x%4 none").arg(x).arg(y).arg(width).arg(height));
    }

    // Any ordering comparison with NaN is false, so a test that only looks for values below or
    // above a limit would let it through. Each call here has exactly one bad argument.
    void guardedEllipseAtRefusesNaNAndZeroRadius()
    {
        RecordingDevice device;
        QPainter painter(&device);
        safeDrawEllipseAt(&painter, QPointF(std::nan(""), 5), 3, 3);
        safeDrawEllipseAt(&painter, QPointF(5, std::nan("")), 3, 3);
        safeDrawEllipseAt(&painter, QPointF(5, 5), 0, 3);
        safeDrawEllipseAt(&painter, QPointF(5, 5), 3, 0);
        painter.end();
        QVERIFY(device.log().isEmpty());
    }

    // Every style on one sheet, for a person to look at: each arrow style at a line end,
    // centred in a line and on a diagonal, each point style at three sizes.
    void styleSheet()
    {
        QImage image(760, 750, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        painter.setFont(font);

        KwArrowMark1 arrow;
        KwPen pen(QColor(20, 20, 120));
        pen.setPoints(1.0);
        arrow.setPen(pen);
        arrow.setBrush(QBrush(QColor(20, 20, 120)));
        const QPen linePen = pen.pen();
        // One style past the last is included, so the sheet also shows a row whose line has no
        // head.
        for (int style = 0; style <= KwArrowMark1::lastStyle + 1; ++style) {
            const int y = 20 + style * 32;
            painter.setPen(Qt::black);
            painter.drawText(8, y + 4, QString::number(style));
            // The pen is set again before each line because draw() leaves its own on the painter.
            painter.setPen(linePen);
            painter.drawLine(QPointF(40, y), QPointF(180, y));
            arrow.draw(&painter, KwVector(180, y), KwVector(40, y), style, 12, false);
            painter.setPen(linePen);
            painter.drawLine(QPointF(220, y), QPointF(380, y));
            // The tip at x 300 is the middle of the line from 220 to 380, which is where a centred
            // head belongs.
            arrow.draw(&painter, KwVector(300, y), KwVector(220, y), style, 12, true);
            painter.setPen(linePen);
            painter.drawLine(QPointF(520, y + 10), QPointF(420, y - 10));
            arrow.draw(&painter, KwVector(420, y - 10), KwVector(520, y + 10), style, 12, false);
        }

        KwPointMark1 point;
        point.setPen(KwPen(QColor(150, 0, 0)));
        point.setBrush(QBrush(QColor(230, 120, 0)));
        // Styles 0 and 11 frame the defined ones: the first row stays blank and the last shows the
        // fallback dot.
        for (int style = 0; style <= 11; ++style) {
            const int y = 20 + style * 40;
            painter.setPen(Qt::black);
            painter.drawText(570, y + 4, QString::number(style));
            const double sizes[] = {5, 10, 20};
            for (int i = 0; i < 3; ++i)
                point.draw(&painter, KwVector(610 + i * 45, y), style, sizes[i]);
        }
        painter.end();
        const QString path = KwTest::saveImage(image, QStringLiteral("marks_sheet"));
        // Only the existence of the saved file is checked; no pixel is compared, so a wrong shape
        // does not fail here.
        QVERIFY(QFileInfo::exists(path));
    }
};

KW_TEST_MAIN(TstMarks)
#include "tst_marks.moc"
