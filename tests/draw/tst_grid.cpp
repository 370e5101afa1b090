/*
 * Exercises KwGrid from its data up to its drawing, then clipLineToRect and the preference dialog
 * that edits a grid. Sizes are integers in hundredths of a millimetre, so 500 is 5 mm, and the
 * smallest size kept is 200. Most checks start from a newly built grid, which is isometric at
 * opacity 25, whereas loadDefaults gives a square one at opacity 50. Painting tests render into a
 * QImage of known resolution and look for non-white pixels or read the grid's line list. QSettings
 * and the KwDialogs instance are shared by the tests, so both are set up again before each one.
 */
#include "kwtest.h"
#include "kwteststreams.h"

#include "draw/grid/kwgrid.h"
#include "draw/grid/kwgridpreferencedlg.h"
#include "foundation/geometry/kwlineclip.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {
// Stands in for the application's dialogs and counts beeps, so that a test can check the
// acknowledgement without any sound.
class SilentDialogs : public KwDialogs
{
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// Distance between the columns of a triangular lattice with side 500: 500 times the sine of 60
// degrees, about 433.01.
constexpr double h500 = 500 * 0.866025403;

// The grid drawn at 96 dots per inch and painter scale 1 on white: 1 px = 2540/96 units.
QImage drawnGrid(KwGrid &grid, int side = 240)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // 3780 dots per metre times 0.0254 gives 96.01, which is the 96 dots per inch the pixel
    // expectations are worked out with.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid.draw(&painter, 1.0);
    return image;
}

// Counts a pixel as ink when it differs in any channel from opaque white, so even a faint line is
// found. Positions outside the image count as empty, which lets inkAround probe at the border.
bool isInk(const QImage &image, int x, int y)
{
    return image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
}

// Ink within a pixel of (x, y): lines at fractional positions land on either neighbour.
bool inkAround(const QImage &image, double x, double y)
{
    // Tests a block of nine pixels: a line expected at 18.9 rounds to 19 and is accepted at 18, 19
    // or 20. This makes it useful for proving that a line exists, but too loose for proving a gap;
    // the gap checks use isInk or an inner rectangle.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (isInk(image, int(std::round(x)) + dx, int(std::round(y)) + dy))
                return true;
        }
    }
    return false;
}
}

// Qt Test runs each private slot as a test. A slot named with the suffix _data fills a table
// first, and the slot without the suffix then runs once per row, fetching the columns by name.
class TstGrid : public QObject
{
    Q_OBJECT
    SilentDialogs m_dialogs;

private slots:
    // Runs before every test and every table row. Clearing the settings matters because
    // loadDefaults and the length unit read them; a value stored by one row would otherwise change
    // the next.
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        m_dialogs.beeps = 0;
        QSettings().clear();
    }
    // Takes the pointer to m_dialogs out of the global slot again, so that it does not outlast
    // this test object.
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void sizeFromText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("sizeText");
        // 1 mm is 100 units and is raised to the minimum of 200; the text is then rewritten to
        // match the size kept, not the text typed.
        QTest::newRow("below minimum") << 1 << "1mm" << 200 << "2mm";
        // A unit in the text wins over the setting for reading, but the text given back is in the
        // unit of the setting: 1 cm is 1000 units, shown as 10mm.
        QTest::newRow("centimetre overrides mm") << 1 << "1cm" << 1000 << "10mm";
        QTest::newRow("bare number in mm") << 1 << "5" << 500 << "5mm";
        QTest::newRow("bare number in cm") << 2 << "0.75" << 750 << "0.75cm";
        // 4.567 mm is 456.7 units; the fraction is cut, not rounded, which gives 456 and the text
        // 4.56mm.
        QTest::newRow("fraction dropped") << 1 << "4.567mm" << 456 << "4.56mm";
        QTest::newRow("unreadable keeps the spacing") << 1 << "abc" << 500 << "5mm";
        // 1e32 units do not fit an int. Such a text is treated like an unreadable one and leaves
        // the construction size of 500.
        QTest::newRow("absurd keeps the spacing") << 1 << "1e30mm" << 500 << "5mm";
        // A negative length can be read, so it is clamped to 200 instead of being ignored as "abc"
        // is.
        QTest::newRow("negative") << 1 << "-3mm" << 200 << "2mm";
    }
    void sizeFromText()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, sizeText);
        // The unit has to be stored before the text is parsed, since it decides what a bare number
        // means: "5" is 500 units under unit 1, and "0.75" is 750 under unit 2.
        QSettings().setValue(QStringLiteral("Measurement/Length"), unit);
        KwGrid grid;
        grid.draw(nullptr, 1.0);
        grid.setSizeFromText(text);
        QCOMPARE(grid.size(), size);
        QCOMPARE(grid.sizeText(), sizeText);
        // Expected in every row, including those where the text is refused and the size stays at
        // 500.
        QVERIFY(grid.needsRebuild());
        grid.setSize(300);
        QCOMPARE(grid.size(), 300);
        // setSize applies the same lower limit as the text route: 150 becomes 200.
        grid.setSize(150);
        QCOMPARE(grid.size(), 200);
    }

    // Separates the two starting states, then checks that stored settings replace the built-in
    // defaults one by one.
    void constructionAndDefaults()
    {
        KwGrid built;
        QCOMPARE(built.gridType(), 1);
        QCOMPARE(built.size(), 500);
        QVERIFY(built.use() && built.isShown() && built.bigDots());
        QCOMPARE(built.alpha(), 25);
        QCOMPARE(built.color(), QColor(0, 0, 255, 255));

        // A new page: square 5 mm, shown, blue at 50, snapping on.
        KwGrid page;
        page.loadDefaults();
        QCOMPARE(page.gridType(), 0);
        QCOMPARE(page.size(), 500);
        QCOMPARE(page.sizeText(), QStringLiteral("5mm"));
        QVERIFY(page.isShown() && page.use() && page.bigDots());
        QCOMPARE(page.color(), QColor(Qt::blue));
        QCOMPARE(page.alpha(), 50);

        QSettings settings;
        settings.setValue(QStringLiteral("BackgroundGrid/Size"), QStringLiteral("1cm"));
        settings.setValue(QStringLiteral("BackgroundGrid/Isometric"), true);
        settings.setValue(QStringLiteral("BackgroundGrid/ShowGrid"), false);
        settings.setValue(QStringLiteral("BackgroundGrid/Color"), QStringLiteral("#ff0000"));
        settings.setValue(QStringLiteral("BackgroundGrid/Alpha"), 120);
        KwGrid custom;
        // No setting for snapping is stored here, and loadDefaults must leave the flag as it was;
        // the check below expects it still off.
        custom.setUse(false);
        custom.loadDefaults();
        QCOMPARE(custom.size(), 1000);
        QCOMPARE(custom.gridType(), 1);
        QVERIFY(!custom.isShown());
        QVERIFY(!custom.use());
        QCOMPARE(custom.color(), QColor(Qt::red));
        QCOMPARE(custom.alpha(), 120);
    }

    void snapping_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPointF>("snapped");
        QTest::newRow("square origin") << 0 << QPoint(0, 0) << QPointF(0, 0);
        // Each axis is rounded to a multiple of 500 on its own: 740 / 500 = 1.48 goes to 1 and 260
        // / 500 = 0.52 goes to 1 as well.
        QTest::newRow("square nearest") << 0 << QPoint(740, 260) << QPointF(500, 500);
        // 0.5 and -0.5 go to 1 and -1, so snapping is symmetrical about the origin.
        QTest::newRow("square half away from zero") << 0 << QPoint(250, -250) << QPointF(500, -500);
        QTest::newRow("iso origin") << 1 << QPoint(0, 0) << QPointF(0, 0);
        // Isometric rows lie 250 apart, half the size. 490 / 250 = 1.96 picks row 2, an even row,
        // which holds the even multiples of h: 900 is nearest to 2 h = 866.
        QTest::newRow("iso even row") << 1 << QPoint(900, 490) << QPointF(std::round(2 * h500), 500);
        // Odd rows hold the odd multiples of h.
        QTest::newRow("iso odd row") << 1 << QPoint(400, 260) << QPointF(std::round(h500), 250);
        // 740 / 250 = 2.96 picks row 3. On the negative side the nearest odd multiple of h to -500
        // is -1, so x becomes -433.
        QTest::newRow("iso odd row left") << 1 << QPoint(-500, 740) << QPointF(std::round(-h500), 750);
    }
    void snapping()
    {
        QFETCH(int, type);
        QFETCH(QPoint, point);
        QFETCH(QPointF, snapped);
        KwGrid grid;
        grid.setGridType(type);
        QCOMPARE(grid.snapPoint(point), snapped);
        // With snapping off the point must come back unchanged, whatever the grid type.
        grid.setUse(false);
        QCOMPARE(grid.snapPoint(point), QPointF(point));
    }

    // Pins the byte layout as well as the round trip, because a change that altered writing and
    // reading alike would pass a round trip alone.
    void streamRoundTrip()
    {
        KwGrid grid;
        grid.setGridType(0);
        grid.setSize(750);
        grid.setUse(false);
        grid.setBigDots(false);
        const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { grid.write(s); });
        // Big-endian type 0 and size 0x2ee = 750, then one byte each for use, shown and big dots.
        // The size text follows as a QString and is appended below.
        QByteArray expected = QByteArray::fromHex("00000000" "000002ee" "00" "01" "00");
        const QByteArray text = KwTest::streamBytes([&](QDataStream &s) { s << grid.sizeText(); });
        QCOMPARE(bytes, expected + text);

        // A new grid has type 1, size 500, and snapping and big dots on, so the differing values
        // checked below can only come from the stream.
        KwGrid read;
        QDataStream in(bytes);
        in.setVersion(12);
        QVERIFY(read.read(in, KwFileVersion()));
        QCOMPARE(read.gridType(), 0);
        QCOMPARE(read.size(), 750);
        QVERIFY(!read.use());
        QVERIFY(read.isShown());
        QVERIFY(!read.bigDots());
        QCOMPARE(read.sizeText(), QStringLiteral("7.5mm"));
        QCOMPARE(KwTest::streamBytes([&](QDataStream &s) { read.write(s); }), bytes);
    }

    void streamRefusals_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("major");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("size");
        // Type 0, size 0x3e8 = 1000, three flags set, and ffffffff, which is how QDataStream
        // stores a null QString.
        const QByteArray good = QByteArray::fromHex("00000000000003e8010101ffffffff");
        QTest::newRow("current") << 7 << 7 << good << true << 1000;
        QTest::newRow("gallery generation") << 5 << 7 << good << true << 1000;
        QTest::newRow("old generation reads nothing") << 4 << 7 << good << false << 500;
        QTest::newRow("newer major refused") << 7 << 8 << good << false << 500;
        // Nine bytes end after the first flag, when the size 1000 has already been available. The
        // grid must still report 500, so a failed read may not leave a half-filled grid.
        QTest::newRow("cut short") << 7 << 7 << good.left(9) << false << 500;
        // A size of 0 is no reason to refuse the data; it is raised to 200 as in setSize. The
        // stored text is null here, so the 2mm expected by the test has to be derived from the
        // size.
        QTest::newRow("size 0 clamped")
            << 7 << 7 << QByteArray::fromHex("0000000100000000010101ffffffff") << true << 200;
    }
    void streamRefusals()
    {
        QFETCH(int, generation);
        QFETCH(int, major);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(int, size);
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
        // Set after ofGeneration, so that generation and major number can be varied independently
        // of each other.
        fileVersion.major = quint8(major);
        KwGrid grid;
        QDataStream in(bytes);
        in.setVersion(12);
        QCOMPARE(grid.read(in, fileVersion), read);
        QCOMPARE(grid.size(), size);
        if (size == 200)
            QCOMPARE(grid.sizeText(), QStringLiteral("2mm"));
    }

    void recordRoundTrip()
    {
        // Type, size and visibility are all moved away from their construction values, so a key
        // skipped on reading shows up as a wrong value.
        KwGrid grid;
        grid.setGridType(0);
        grid.setSize(1200);
        grid.setShown(false);
        const QString text = grid.toRecordText(0);
        for (const char *key : {"m_size", "m_use", "m_show", "m_bigdots", "m_sizestring", "m_gridtype"})
            QVERIFY(text.contains(QLatin1String(key)));
        KwGrid read;
        read.fromRecordText(text);
        QCOMPARE(read.size(), 1200);
        QCOMPARE(read.gridType(), 0);
        QVERIFY(!read.isShown());
        QCOMPARE(read.sizeText(), QStringLiteral("12mm"));

        // The other form of the record text, requested with 1, must be readable by the same
        // fromRecordText without being told which form it gets.
        KwGrid compact;
        compact.fromRecordText(grid.toRecordText(1));
        QCOMPARE(compact.size(), 1200);
        QVERIFY(!compact.isShown());

        KwGrid zero;
        // Only the number changes, since the size text reads 12mm and does not contain 1200. The
        // result of 200 shows that the number decides, not the text beside it.
        zero.fromRecordText(QString(text).replace(QStringLiteral("1200"), QStringLiteral("0")));
        QCOMPARE(zero.size(), 200);
    }

    void drawsEachStyle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("square") << 0 << "grid_square";
        QTest::newRow("isometric") << 1 << "grid_isometric";
    }
    void drawsEachStyle()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        KwGrid grid;
        grid.loadDefaults();
        // Set after loadDefaults, which would otherwise put the type back to square; the defaults
        // are wanted for the opacity of 50.
        grid.setGridType(type);
        const QImage image = drawnGrid(grid);
        KwTest::saveImage(image, name);
        // 500 units are 18.9 px at 96 dots per inch; the lines are blue at opacity 50.
        const double pitch = 500 * 96.0 / 2540;
        // Both types have a vertical line at x = 0. Blue at 50 of 255 over white leaves 255 - 50 =
        // 205 in red and green. Row 101 lies between the crossings at 94.5 and 113.4, where
        // overlapping lines would be darker.
        QCOMPARE(image.pixel(0, 101), qRgb(205, 205, 255));
        if (type == 0) {
            for (int i = 0; i < 12; ++i) {
                QVERIFY2(inkAround(image, i * pitch, 7) && inkAround(image, 7, i * pitch),
                         qPrintable(QString::number(i)));
            }
            // The rectangle covers pixels 21 to 32, inside the cell between the lines at 18.9 and
            // 37.8, and must hold no ink.
            QVERIFY(KwTest::inkBox(image, QRect(int(pitch) + 3, int(pitch) + 3, 12, 12), 255).isNull());
        } else {
            // Column distance in pixels, about 16.4. Over one h a slanted line moves by half a
            // pitch, hence the quarter pitch per half h in the checks below.
            const double h = h500 * 96.0 / 2540;
            for (int k = 0; k < 12; ++k)
                QVERIFY(inkAround(image, k * h, 3));
            // Slanted lines through the lattice point (2h, s): falling from the origin's
            // neighbour row and rising from the left edge at 2 s.
            QVERIFY(inkAround(image, 2 * h + 0.5 * h, pitch + 0.25 * pitch));
            QVERIFY(inkAround(image, 2 * h + 0.5 * h, pitch - 0.25 * pitch));
            // Lattice point in row 6, an even row, so it lies on an even multiple of h.
            QVERIFY(inkAround(image, 6 * h, 3 * pitch));
            // The middle of a triangle stays empty.
            QVERIFY(!isInk(image, int(std::round(h * 2 / 3)), int(std::round(pitch))));
            // Centre of the triangle with corners (0, 0), (0, pitch) and (h, pitch / 2), probed
            // exactly with isInk because inkAround could reach a neighbouring line.
            QVERIFY(!isInk(image, int(std::round(h / 3)), int(std::round(pitch / 2))));
        }
        // The list holds two points per line, so an odd count would mean a line without an end.
        QCOMPARE(grid.lines().size() % 2, 0);
        QVERIFY(!grid.needsRebuild());
    }

    void hiddenGridDrawsNothing()
    {
        KwGrid grid;
        grid.setShown(false);
        const QImage image = drawnGrid(grid, 80);
        QVERIFY(KwTest::inkBox(image, QRect(), 255).isNull());
    }

    // The list is kept in painter coordinates: it has to change with the device resolution, but
    // not with the painter's scale.
    void lineListFollowsZoomAndResolution()
    {
        KwGrid grid;
        grid.setGridType(0);
        QImage image(50, 50, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.fill(Qt::white);
        {
            // The block ends the painter before another one is opened on the same image further
            // down; a paint device takes one painter at a time.
            QPainter painter(&image);
            grid.draw(&painter, 1.0);
        }
        // The page square at 96 dots per inch ends at 1133.9 px.
        QCOMPARE(grid.lines().at(1).y(), 30000 * 96.0 / 2540);
        // Copied, not referenced, because the next draw replaces the list. Points 0 and 1 are the
        // first line, so this is the start of the second one.
        const QPointF first = grid.lines().at(2);
        QImage fine(50, 50, QImage::Format_ARGB32);
        // Only the horizontal resolution is set, yet the y value checked next must grow to about
        // 3543; vertical lengths therefore follow the horizontal resolution too.
        fine.setDotsPerMeterX(11811); // 300 dots per inch
        fine.fill(Qt::white);
        {
            QPainter painter(&fine);
            grid.draw(&painter, 1.0);
        }
        QVERIFY(std::abs(grid.lines().at(1).y() - 30000 * 300.0 / 2540) < 0.5);
        {
            QPainter painter(&image);
            painter.scale(2, 2);
            grid.draw(&painter, 2.0);
            // A width of 0.5 under a scale of 2 is one pixel on the device, so lines stay thin
            // when zoomed in.
            QCOMPARE(painter.pen().widthF(), 0.5);
            QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
        }
        // Back at 96 dots per inch the list must equal the first one although the zoom is now 2; a
        // list still left from 300 dots per inch would differ.
        QCOMPARE(grid.lines().at(2), first);
    }

    void clipLine_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("direction");
        QTest::addColumn<bool>("hits");
        QTest::addColumn<QLineF>("segment");
        QTest::newRow("diagonal") << QPointF(5, 5) << QPointF(1, 1) << true << QLineF(0, 0, 10, 10);
        // The point lies outside the square and the direction is not of unit length; the line is
        // taken as endless, so neither matters.
        QTest::newRow("vertical") << QPointF(3, -4) << QPointF(0, 2) << true << QLineF(3, 0, 3, 10);
        QTest::newRow("misses") << QPointF(0, 20) << QPointF(1, 0) << false << QLineF();
        // The point is inside, but without a direction there is no line, so the answer must be
        // false; dividing by the direction would fail here.
        QTest::newRow("null direction") << QPointF(5, 5) << QPointF(0, 0) << false << QLineF();
        QTest::newRow("reversed") << QPointF(0, 10) << QPointF(1, -1) << true << QLineF(0, 10, 10, 0);
    }
    void clipLine()
    {
        QFETCH(QPointF, point);
        QFETCH(QPointF, direction);
        QFETCH(bool, hits);
        QFETCH(QLineF, segment);
        QLineF result;
        QCOMPARE(clipLineToRect(point, direction, QRectF(0, 0, 10, 10), result), hits);
        if (hits) {
            // The order of the two ends is left open, so either is accepted.
            const bool same = (result.p1() == segment.p1() && result.p2() == segment.p2())
                || (result.p1() == segment.p2() && result.p2() == segment.p1());
            QVERIFY2(same, qPrintable(QStringLiteral("%1,%2 %3,%4").arg(result.x1()).arg(result.y1())
                                          .arg(result.x2()).arg(result.y2())));
        }
    }

    void dialogShowsAndStores()
    {
        KwGrid grid;
        KwGridPreferenceDlg dialog(&grid);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Grid Preferences"));
        QCOMPARE(dialog.sizeEdit()->text(), grid.sizeText());
        QVERIFY(dialog.isometricBox()->isChecked());
        QVERIFY(dialog.showGridBox()->isChecked());
        // The slider spans the whole opacity scale, so that its thumb stands where the
        // opacity in use lies (at the far left it would read as an invisible grid).
        QCOMPARE(dialog.opacitySlider()->minimum(), 0);
        QCOMPARE(dialog.opacitySlider()->maximum(), 255);
        // The construction alpha 25 shows as 50, and accepting stores 50.
        QCOMPARE(dialog.opacitySlider()->value(), 50);
        // It stops at 50: fainter lines cannot be chosen.
        dialog.opacitySlider()->setFocus();
        // Home asks for the minimum of 0, and the slider must settle at 50, because the limit is
        // kept apart from its range.
        QTest::keyClick(dialog.opacitySlider(), Qt::Key_Home);
        QCOMPARE(dialog.opacitySlider()->value(), 50);
        QCOMPARE(dialog.colorButton()->toolTip(), QStringLiteral("Font color"));
        QCOMPARE(dialog.setAsDefaultButton()->toolTip(),
                 QStringLiteral("Set the current properties as a default for future figures "));

        dialog.show();
        dialog.sizeEdit()->selectAll();
        // The old text is selected first, so typing replaces it; otherwise "1cm" would be added to
        // it.
        QTest::keyClicks(dialog.sizeEdit(), QStringLiteral("1cm"));
        // A click near the left edge hits the check mark itself; the centre of a box stretched by
        // its layout may lie beyond its label.
        QTest::mouseClick(dialog.isometricBox(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(dialog.showGridBox(), Qt::LeftButton, {}, QPoint(4, 4));
        auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(grid.size(), 1000);
        QCOMPARE(grid.gridType(), 0);
        QVERIFY(!grid.isShown());
        QCOMPARE(grid.alpha(), 50);
        QVERIFY(grid.needsRebuild());
        // Accepting changes this grid only; defaults for new pages are written by the separate
        // button.
        QVERIFY(!QSettings().contains(QStringLiteral("BackgroundGrid/Size")));
    }

    void dialogCancelAndDefault()
    {
        KwGrid grid;
        // Opacity 200 is above the limit of 50 and must appear in the slider unchanged.
        grid.setAlpha(200);
        KwGridPreferenceDlg dialog(&grid);
        QCOMPARE(dialog.opacitySlider()->value(), 200);
        dialog.show();
        dialog.sizeEdit()->selectAll();
        QTest::keyClicks(dialog.sizeEdit(), QStringLiteral("8mm"));
        dialog.colorButton()->setColor(Qt::green);
        // Writes the values shown in the dialog to the settings at once, beeps, and leaves both
        // the dialog open and the grid untouched at 500.
        QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
        QCOMPARE(m_dialogs.beeps, 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(grid.size(), 500);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("BackgroundGrid/Size")).toString(), QStringLiteral("8mm"));
        QCOMPARE(settings.value(QStringLiteral("BackgroundGrid/Isometric")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("BackgroundGrid/ShowGrid")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("BackgroundGrid/Alpha")).toInt(), 200);
        // Reads the stored defaults back through the route a new page takes: 8 mm arrives as 800
        // units.
        KwGrid fresh;
        fresh.loadDefaults();
        QCOMPARE(fresh.size(), 800);
        QCOMPARE(fresh.color(), QColor(Qt::green));

        // Rejecting discards the edits for this grid, but the defaults stored before have already
        // been read back above.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(grid.size(), 500);
        QCOMPARE(grid.color(), QColor(0, 0, 255));
    }
};

// A class with Q_OBJECT declared in a source file needs its moc output included after it, or its
// meta-object is not linked.
KW_TEST_MAIN(TstGrid)
#include "tst_grid.moc"
