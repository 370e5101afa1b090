/*
 * Checks three page figures, the grid and dot paper, the number line and the normal curve, by
 * building one in memory, giving it a frame and comparing what comes out. The paper is judged by
 * its computed ruling, its snapped points and its painted pixels, the other two by pixels,
 * recorded texts, variables and handles. Their style records are also written, read back, cut
 * short and copied. Two tests take their expected values from sympy and R run as child programs,
 * and skip if these are not found. QSettings is shared by the tests and therefore cleared before
 * each one. Several tests paint first and drop the image, because they then read ranges, handles
 * or plane positions.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestcompare.h"
#include "kwtestconsumer.h"
#include "kwtestfieldtable.h"
#include "kwtestfigurepoints.h"

#include "figures/gad/gadattractedpoint.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/record/kwfileversion.h"
#include "graph/plane/kwaxis5.h"
#include "stats/numerics/kwnormaldistribution.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtGui/QBrush>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>

#include <cmath>

// QTest::addColumn and QFETCH need a registered metatype, and paperSnapping has columns of
// KwVector. The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(KwVector)

namespace {

// Hundredths of a millimetre per pixel at 96 dots per inch.
constexpr double screenScale = 2540.0 / 96.0;

// A frame from (x0, y0) to (x1, y1), corners 0 to 3 clockwise from the top left.
template <class F>
void frame(F &figure, double x0, double y0, double x1, double y1, double scale = 1.0)
{
    // The scale is in frame units per painted pixel. At the default 1 a frame from 20 to 420
    // covers pixels 20 to 420; at screenScale a corner at 2000 lands at 2000 / 26.458 = 75.6
    // pixels.
    KwTest::place(figure, {KwVector(x0, y0), KwVector(x1, y0), KwVector(x1, y1), KwVector(x0, y1)});
    figure.setScale(scale);
}

// The ground is opaque white because the pixel tests compare with Qt::white. The painting matters
// apart from the image: normalRanges and normalHandlesClampAndRound call this first and read the
// figure's ranges and handles afterwards.
QImage paint(KwFigure &figure, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    figure.paintScaled(&painter, false, nullptr);
    return image;
}

// The first byte where two blocks differ, for the failure message.
QByteArray firstDifference(const QByteArray &a, const QByteArray &b)
{
    // Stops at the first unequal byte or at the end of the shorter block. If one block is the
    // beginning of the other, the message shows an empty tail for the shorter one; for equal
    // blocks both tails are empty.
    int i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    return QByteArray::number(i) + ": " + a.mid(i, 24).toHex() + " / " + b.mid(i, 24).toHex();
}

// Uses the stream version of the Qt that runs the test, so two results may be compared within one
// run but are no reference to store.
template <class R>
QByteArray recordBytes(const R &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    record.write(out);
    return bytes;
}

// The family's part of a record's block, after the common style part (whose pen the
// record text does not keep bit for bit).
template <class R>
QByteArray familyBytes(const R &record)
{
    // The qualified call bypasses the record's own override and writes just the common part, to
    // learn its length. That many bytes are then dropped from the front of the whole block, so the
    // result is right only while a record writes the common part first.
    QByteArray base;
    QDataStream out(&base, QIODevice::WriteOnly);
    record.KwEditData::write(out);
    return recordBytes(record).mid(base.size());
}

// The pen index runs x major, x minor, y major, y minor, in step with the first four entries of
// the counts column. The x lines are the horizontal ones and the y lines the vertical ones.
int lineCount(const KwFigGridDot::Ruling &r, int pen)
{
    return r.lines[pen].size();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending runs once for each row of it.
class TestGraphInstruments : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Without it the
    // keys written by paperDefaults or by a saveDefaults call would become the starting values of
    // records made later.
    void init() { QSettings().clear(); }

    void paperDefaults();
    void paperRulings_data();
    void paperRulings();
    void paperSpacingsGuarded_data();
    void paperSpacingsGuarded();
    void paperSnapping_data();
    void paperSnapping();
    void paperPointsFollowThePaper();
    void paperDotsPainted();
    void paperDotsRepaintedAlike_data();
    void paperDotsRepaintedAlike();
    void paperRecordStreams();

    void numberLineIntervalsAgainstSympy();
    void numberLineDrawsItsInterval();
    void numberLineBracketsAndOrientation();
    void numberLineSnapsToMinorSteps_data();
    void numberLineSnapsToMinorSteps();
    void numberLineRecordStreams();

    void normalAgainstR();
    void normalVariables_data();
    void normalVariables();
    void normalRanges();
    void normalNothingToDraw();
    void normalHandlesClampAndRound();
    void normalShadesBetweenBounds();
    void normalRecordStreams();
};

void TestGraphInstruments::paperDefaults()
{
    // Built right after init has emptied the settings, so the values checked are the built-in
    // ones.
    KwFigGridDot paper;
    QCOMPARE(paper.type(), 60);
    QVERIFY(paper.hasPlotArea());
    QCOMPARE(paper.style().style(), 1);
    QCOMPARE(paper.style().majorSize(), QStringLiteral("20mm"));
    QCOMPARE(paper.style().xGridMajorPen().color(), QColor(100, 100, 255));
    QCOMPARE(paper.style().xGridMinorPen().points(), 0.25);
    // A bare number is in the measurement unit: centimetres by default, millimetres at 1.
    paper.editStyle()->setMajorSize(QStringLiteral("10"));
    // 10 cm is 100 mm, or 10000 hundredths of a millimetre; read as millimetres the same text
    // gives 1000. The text is not set again between the two checks, so the unit setting has to be
    // looked up when the spacing is asked for.
    QCOMPARE(paper.majorSpacing(), 10000.0);
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QCOMPARE(paper.majorSpacing(), 1000.0);
    // The settings keep whole degrees.
    QSettings().setValue(QStringLiteral("GridDot/MajorAngle"), 22.5);
    // A second figure is needed here, because the angle is taken from the settings when a record
    // is made and the first paper already has its own.
    KwFigGridDot fromSettings;
    QCOMPARE(fromSettings.style().majorAngle(), 22.0);
    QCOMPARE(paper.shortTemplate(), QStringLiteral("Grid/Dot Paper"));
}

void TestGraphInstruments::paperRulings_data()
{
    // The counts follow from the frame and the spacings, a line at each end included. With 20 mm
    // major and 2 mm minor steps a 100 mm width gives 100 / 20 + 1 = 6 and 100 / 2 + 1 = 51
    // vertical lines, and a 50 mm height gives 3 and 26 horizontal ones. Minor lines that fall on
    // a major one are counted too. The dots sit at the major crossings, 6 · 3 = 18.
    QTest::addColumn<int>("coord");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("xLog");
    QTest::addColumn<double>("width"); // hundredths of a millimetre, square frame when height 0
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("major");
    // Counts: x major, x minor, y major, y minor lines, dots, small dots, circles.
    QTest::addColumn<QVector<int>>("counts");
    QTest::newRow("square lines, 100 mm") << 0 << 1 << false << 10000.0 << 5000.0 << "20mm"
                                          << QVector<int>{3, 26, 6, 51, 0, 0, 0};
    QTest::newRow("square dots") << 0 << 0 << false << 10000.0 << 5000.0 << "20mm" << QVector<int>{0, 0, 0, 0, 18, 0, 0};
    // Decades at 0, 20, 40, 60 mm; eight lines in each of the first three decades (the
    // fourth starts at the right edge).
    QTest::newRow("log x, 60 mm") << 0 << 1 << true << 6000.0 << 2000.0 << "20mm" << QVector<int>{2, 11, 4, 24, 0, 0, 0};
    // The rim lies 50 mm from the centre. Major circles fit at 20 and 40 mm, and minor ones run
    // from 20 to 50 mm in steps of 2, which makes 16, so 18 circles in all. The minor rays stand
    // 10 degrees apart: 360 / 10 + 1 = 37.
    QTest::newRow("polar lines") << 2 << 1 << false << 10000.0 << 10000.0 << "20mm"
                                 << QVector<int>{0, 0, 9, 37, 0, 0, 18};
    // One dot at the centre and nine on each of the two major circles, then 37 small dots, one for
    // each minor ray, on each of the same two circles.
    QTest::newRow("polar dots") << 2 << 0 << false << 10000.0 << 10000.0 << "20mm"
                                << QVector<int>{0, 0, 0, 0, 1 + 2 * 9, 2 * 37, 0};
    // Rows 5 mm apart over 20 mm: 5 rows of 6 lattice columns (100 / 17.32 -> 0..5),
    // odd rows one lattice point fewer inside the frame.
    QTest::newRow("isometric dots") << 1 << 0 << false << 10000.0 << 2000.0 << "10mm"
                                    << QVector<int>{0, 0, 0, 0, 3 * 6 + 2 * 6, 0, 0};
}

void TestGraphInstruments::paperRulings()
{
    QFETCH(int, coord);
    QFETCH(int, style);
    QFETCH(bool, xLog);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, major);
    QFETCH(QVector<int>, counts);
    KwFigGridDot paper;
    paper.editStyle()->setCoord(coord);
    paper.editStyle()->setStyle(style);
    paper.editStyle()->setXLog(xLog);
    paper.editStyle()->setMajorSize(major);
    frame(paper, 0, 0, width, height);
    // The argument is the size of a device pixel in painter units, 1 for an unscaled painter.
    // paintReferenceDots derives it from its transform in the same way.
    const KwFigGridDot::Ruling r = paper.ruling(1.0);
    // The order has to match that of the counts column, since the two vectors are compared entry
    // by entry.
    const QVector<int> got{lineCount(r, 0), lineCount(r, 1), lineCount(r, 2), lineCount(r, 3),
                           int(r.dots.size()), int(r.smallDots.size()), int(r.circles.size())};
    QCOMPARE(got, counts);
    if (coord == 0 && style == 1 && !xLog) {
        // The minor lines start at the left and bottom edges.
        QCOMPARE(r.lines[3].first().x1(), 0);
        QCOMPARE(r.lines[1].first().y1(), int(height));
    }
    if (xLog) {
        // The line for 2 in the first decade: 2000 · log10(2) = 602.06, cut to 602 because QLine
        // holds whole numbers.
        QCOMPARE(r.lines[3].at(0).x1(), int(2000 * std::log10(2.0)));
        for (const QLine &l : r.lines[3])
            QVERIFY(l.x1() <= width);
    }
    if (coord == 2 && style == 1) {
        // Minor circles from the first major circle to the rim: 20, 22 ... 50 mm.
        QCOMPARE(r.circles.first().radius, 2000);
        // The minor circles come first in the list, so index 15 is the sixteenth of them: 2000 +
        // 15 · 200 = 5000.
        QCOMPARE(r.circles.at(15).radius, 5000);
        // The first minor ray at 10 degrees, clockwise on the screen, from 20 mm out.
        const QLine ray = r.lines[3].first();
        // The ray's ends are whole numbers, hence the slack of 2 units in length and of 0.1 degree
        // in direction. The factor 57.29577951 turns radians into degrees.
        QVERIFY(std::abs(QLineF(QPointF(5000, 5000), ray.p1()).length() - 2000) < 2);
        QVERIFY(std::abs(std::atan2(ray.y2() - 5000.0, ray.x2() - 5000.0) * 57.29577951 - 10) < 0.1);
    }
    if (coord == 1) {
        // Odd rows are shifted by half a lattice step: 8.66 mm.
        QCOMPARE(r.dots.at(0), QPointF(0, height));
        // One dot in the second row is proof enough. At 10 mm spacing that row lies 5 mm above the
        // bottom edge, and half of the 17.32 mm column step puts its first dot at 866.025.
        bool shifted = false;
        for (const QPointF &p : r.dots)
            shifted |= std::abs(p.y() - (height - 500)) < 1e-6 && std::abs(p.x() - 866.025403) < 1e-3;
        QVERIFY(shifted);
    }
}

void TestGraphInstruments::paperSpacingsGuarded_data()
{
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<double>("scale");
    QTest::newRow("zero") << "0" << "0mm" << 1.0;
    QTest::newRow("unreadable") << "abc" << "" << 1.0;
    QTest::newRow("negative") << "-5mm" << "-1mm" << 1.0;
    // At screenScale a pixel is 26.46 hundredths of a millimetre, so 0.1 mm is 0.38 of a pixel and
    // 0.01 mm a tenth of that.
    QTest::newRow("below a pixel") << "0.1mm" << "0.01mm" << screenScale;
    // Finite as a double, but far outside the range of int, in which the ruling's lines keep their
    // ends.
    QTest::newRow("enormous") << "1e300mm" << "1e300mm" << 1.0;
}

// Spacings of 0, none, or finer than a pixel draw nothing that needs them; at most one
// primitive per pixel, and no snapping onto a lattice that is not drawn.
void TestGraphInstruments::paperSpacingsGuarded()
{
    QFETCH(QString, major);
    QFETCH(QString, minor);
    QFETCH(double, scale);
    // Runs through the five kinds of paper, 0 to 4, as lines and as dots, so a row of the table
    // stands for ten papers. The frame is an A4 page, 210 by 297 mm, large enough for an unguarded
    // fine spacing to give a huge count.
    for (int coord = 0; coord <= 4; ++coord) {
        for (int style = 0; style <= 1; ++style) {
            KwFigGridDot paper;
            paper.editStyle()->setCoord(coord);
            paper.editStyle()->setStyle(style);
            paper.editStyle()->setMajorSize(major);
            paper.editStyle()->setMinorSize(minor);
            frame(paper, 0, 0, 21000, 29700, scale);
            const KwFigGridDot::Ruling r = paper.ruling(1.0);
            // Adds up lines, dots and circles alike. The limit of 50 leaves room for the polar
            // rays, which depend on angles and not on the spacings: 9 major and 37 minor ones make
            // 46.
            int primitives = r.dots.size() + r.smallDots.size() + r.circles.size();
            for (const auto &lines : r.lines)
                primitives += lines.size();
            // What lies at the origin may stay: edges, a corner dot, and the polar rays.
            QVERIFY2(primitives <= 50, qPrintable(QStringLiteral("%1/%2: %3").arg(coord).arg(style).arg(primitives)));
            // The picture itself is not compared; the point is that painting with such spacings
            // comes to an end.
            const QImage image = paint(paper, 200, 200);
            Q_UNUSED(image);
        }
    }
    KwFigGridDot paper;
    paper.editStyle()->setMajorSize(major);
    paper.editStyle()->setMinorSize(minor);
    // Dot paper snaps to the major spacing, so the major text of the row decides here. The check
    // below applies just to rows whose major spacing comes out as 0; the others pass without it.
    paper.editStyle()->setStyle(0);
    frame(paper, 0, 0, 21000, 29700, scale);
    KwVector offset;
    if (paper.majorSpacing() == 0)
        QVERIFY(!paper.snapOffset(KwVector(100, 100), offset));
}

void TestGraphInstruments::paperSnapping_data()
{
    QTest::addColumn<int>("coord");
    QTest::addColumn<int>("style");
    QTest::addColumn<KwVector>("pointer"); // from the origin, y up, hundredths of a mm
    QTest::addColumn<KwVector>("snapped");
    // Line paper snaps to the 2 mm minor steps: 740 / 200 = 3.7 goes to 4 and 310 / 200 = 1.55 to
    // 2, giving (800, 400). Dot paper snaps to the 20 mm dots, so the same pointer falls back to
    // the origin, while 3100 / 2000 = 1.55 goes to the second dot.
    QTest::newRow("square lines") << 0 << 1 << KwVector(740, 310) << KwVector(800, 400);
    QTest::newRow("square dots") << 0 << 0 << KwVector(740, 310) << KwVector(0, 0);
    QTest::newRow("square dots far") << 0 << 0 << KwVector(3100, 1900) << KwVector(4000, 2000);
    // The pointer stands at 33 degrees and 21.2 mm out. Radius and angle snap apart from each
    // other, to 22 mm and to 30 degrees.
    const double a = 33 / 57.29577951;
    QTest::newRow("polar") << 2 << 1 << KwVector(2120 * std::cos(a), 2120 * std::sin(a))
                           << KwVector(2200 * std::cos(30 / 57.29577951), 2200 * std::sin(30 / 57.29577951));
    // At 20 mm spacing the rows are 10 mm apart and the columns 34.64 mm. The first row up is
    // shifted by half a column, so its first point lies at (17.32, 10) mm.
    QTest::newRow("isometric odd row") << 1 << 1 << KwVector(1500, 900) << KwVector(1732, 1000);
    // emptyValue in the expected point tells paperSnapping that there is nothing to snap to.
    QTest::newRow("no such kind") << 7 << 1 << KwVector(900, 450) << KwVector(emptyValue, emptyValue);
}

void TestGraphInstruments::paperSnapping()
{
    QFETCH(int, coord);
    QFETCH(int, style);
    QFETCH(KwVector, pointer);
    QFETCH(KwVector, snapped);
    KwFigGridDot paper;
    paper.editStyle()->setCoord(coord);
    paper.editStyle()->setStyle(style);
    frame(paper, 1000, 1000, 11000, 11000);
    // Polar paper counts from the middle of its frame, the other kinds from the bottom left
    // corner. The frame starts at 1000 and not at 0, so an origin left out of the sum would show.
    const KwVector origin = coord == 2 ? KwVector(6000, 6000) : KwVector(1000, 11000);
    GADAttractedPointArray points;
    // The table has y upwards and the page has it downwards, hence the minus sign here and the
    // reversed difference in the check of y below.
    paper.collectPointsOnFigure(origin + KwVector(pointer.x, -pointer.y), points, 1);
    if (snapped.x == emptyValue) {
        QVERIFY(points.isEmpty());
        QCOMPARE(paper.pointAtParameter(KwParameter()).x, emptyValue);
        return;
    }
    QCOMPARE(points.size(), 1);
    const GADAttractedPoint &p = points.at(0);
    QVERIFY(KwTest::near(p.snapPosition().x - origin.x, snapped.x, 1e-6));
    QVERIFY(KwTest::near(origin.y - p.snapPosition().y, snapped.y, 1e-6));
    QCOMPARE(p.figure1(), &paper);
    // The parameter kept in the dependency has to lead back to the snapped place, since it is what
    // an attached point is found by later.
    QVERIFY(KwTest::near((paper.pointAtParameter(p.dependency().parameter()) - p.snapPosition()).length(), 0, 1e-6));
}

// A point attached to the paper keeps its offset from the origin when the paper moves.
void TestGraphInstruments::paperPointsFollowThePaper()
{
    KwFigGridDot paper;
    frame(paper, 0, 0, 10000, 10000);
    GADAttractedPointArray points;
    // The origin is the bottom left corner (0, 10000), so the pointer is 4050 to the right and
    // 4110 up. On 200 steps that becomes 4000 and 4200, which is (4000, 5800) on the page.
    paper.collectPointsOnFigure(KwVector(4050, 5890), points, 1);
    QCOMPARE(points.size(), 1);
    const KwParameter parameter = points.at(0).dependency().parameter();
    QVERIFY(KwTest::samePoint(points.at(0).snapPosition(), KwVector(4000, 5800), 1e-9));
    // The parameter was taken before the move and is not renewed. The point must shift by the same
    // (300, -700) as the frame, from (4000, 5800) to (4300, 5100).
    paper.TranslateAllCP(KwVector(300, -700));
    paper.UpdateGeometryInfo();
    QVERIFY(KwTest::samePoint(paper.pointAtParameter(parameter), KwVector(4300, 5100), 1e-9));
}

// Dots drawn at the lattice points, nothing between; one batched stamp on a raster.
void TestGraphInstruments::paperDotsPainted()
{
    KwFigGridDot paper;
    paper.editStyle()->setStyle(0);
    paper.editStyle()->setMajorSize(QStringLiteral("1cm"));
    paper.editStyle()->setPointType(3);
    paper.editStyle()->setSize(5);
    paper.editStyle()->setBrush(QBrush(Qt::black));
    paper.editStyle()->setPen(KwPen(Qt::black));
    // The frame is 50 by 40 mm with a dot every 10 mm, which makes 6 columns and 5 rows.
    frame(paper, 2000, 2000, 7000, 6000, screenScale);
    const QImage image = paint(paper, 300, 300);
    KwTest::saveImage(image, QStringLiteral("graphinstruments-dots"));
    const double left = 2000 / screenScale, bottom = 6000 / screenScale, step = 1000 / screenScale;
    for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 4; ++j) {
            // Rows are counted upwards from the bottom edge, so j is subtracted. The step is 37.8
            // pixels, and the probe 18 pixels to the right falls about midway to the next dot; the
            // last column has no neighbour there and is left out.
            const QPoint at(int(std::round(left + i * step)), int(std::round(bottom - j * step)));
            QVERIFY2(image.pixelColor(at).lightness() < 128, qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
            const QPoint between = at + QPoint(int(step / 2), 0);
            if (i < 5)
                QCOMPARE(image.pixelColor(between), QColor(Qt::white));
        }
    // On a vector device every dot stays a mark of its own.
    KwRecordingDevice device;
    {
        QPainter painter(&device);
        paper.paintScaled(&painter, false, nullptr);
    }
    // 6 · 5 = 30 shapes, one for each lattice point, where a single batched picture would not be
    // recorded as separate marks.
    QCOMPARE(device.shapes.size(), 30);
}

namespace {
// A page with something under the paper, so that blending shows.
QImage paperPage(QImage::Format format)
{
    // The page comes out the same at each call for a given format. The repaint test relies on this
    // when it compares a painted image with a newly made page.
    QImage page(260, 200, format);
    QPainter painter(&page);
    QLinearGradient ground(0, 0, 260, 200);
    ground.setColorAt(0, QColor(250, 240, 200));
    ground.setColorAt(1, QColor(40, 90, 160));
    painter.fillRect(page.rect(), ground);
    return page;
}

// The dots as one whole stamp of the mark per dot, each dot's stamp centred on it.
void paintReferenceDots(QPainter *painter, KwFigGridDot &paper)
{
    // Serves as the yardstick for the figure's own painting, so it takes the plain way: one stamp,
    // drawn once, then placed at each dot of the ruling. It reads just the scale factors of the
    // transform, so it suits painters that are moved and scaled but not turned.
    const KwEditDataGridDot &d = paper.style();
    const QTransform t = painter->deviceTransform();
    const KwFigGridDot::Ruling r = paper.ruling(1.0 / std::sqrt(std::abs(t.determinant())));
    const double sx = t.m11(), sy = t.m22();
    // Half the stamp's width before scaling, with two units to spare for pen and smoothing. Size 3
    // gives ceil(2.4) + 2 = 5, so a stamp 10 units wide, which is 15 pixels at zoom 1.5.
    const int half = int(std::ceil(std::abs(double(d.size())) * 0.8)) + 2;
    const int w = int(std::ceil(2 * half * sx)), h = int(std::ceil(2 * half * sy));
    QImage stamp(w, h, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        // The inner block ends the painter on the stamp before the image is turned into a pixmap.
        // The mark is drawn at device scale and with the target painter's render hints, otherwise
        // its smoothed edge would differ from the figure's.
        KwPointMark1 mark;
        mark.setPen(paper.drawingPen());
        mark.setBrush(d.brush());
        QPainter p(&stamp);
        p.setRenderHints(painter->renderHints());
        p.scale(sx, sy);
        mark.draw(&p, KwVector(half, half), d.pointType(), d.size());
    }
    const QPixmap pixmap = QPixmap::fromImage(stamp);
    // A fragment's position is the centre of its picture, so the dot's coordinates are used as
    // they are. The factors 1 / sx and 1 / sy cancel the painter's scale, because the stamp
    // already has device size.
    QVector<QPainter::PixmapFragment> fragments;
    for (const QPointF &p : r.dots)
        fragments.append(QPainter::PixmapFragment::create(p, QRectF(0, 0, w, h), 1 / sx, 1 / sy));
    painter->drawPixmapFragments(fragments.constData(), fragments.size(), pixmap);
}
} // namespace

// Frame after frame, and after a change of the dots, the paper paints the pixels of a
// whole stamp per dot.
void TestGraphInstruments::paperDotsRepaintedAlike_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<int>("coord");
    QTest::addColumn<int>("pointType");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("opacity");
    const int premultiplied = int(QImage::Format_ARGB32_Premultiplied);
    // Dots whose stamps meet their neighbours' (square, translucent), stamps that meet too
    // deeply to be collected (largeDots), stamps apart (rings, triangular), scaled stamps.
    QTest::newRow("square") << "1mm" << 0 << 2 << 3 << 1.0 << QPointF() << premultiplied << 1.0;
    // Where two stamps overlap at opacity 0.6 they blend twice, so a different way of joining the
    // dots would show in the colour. The fractional offset also puts the dots between whole
    // pixels.
    QTest::newRow("translucent") << "1mm" << 0 << 2 << 3 << 1.0 << QPointF(0.3, 0.2) << premultiplied << 0.6;
    QTest::newRow("largeDots") << "1mm" << 0 << 3 << 9 << 1.0 << QPointF(0.3, 0.7) << premultiplied << 1.0;
    QTest::newRow("ringsOnOpaque") << "2mm" << 0 << 1 << 4 << 1.0 << QPointF(0.5, 0.25)
                                   << int(QImage::Format_RGB32) << 1.0;
    QTest::newRow("triangular") << "3mm" << 1 << 2 << 3 << 1.0 << QPointF(-0.4, 0.1) << premultiplied << 1.0;
    // The zoom belongs to the painter and not to the frame's scale, so the stamp has to be made at
    // 1.5 times its size and placed without being stretched again.
    QTest::newRow("zoomed") << "2mm" << 0 << 2 << 3 << 1.5 << QPointF(0.2, 0.6) << premultiplied << 1.0;
}

void TestGraphInstruments::paperDotsRepaintedAlike()
{
    QFETCH(QString, spacing);
    QFETCH(int, coord);
    QFETCH(int, pointType);
    QFETCH(int, size);
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    QFETCH(int, format);
    QFETCH(double, opacity);
    KwFigGridDot paper;
    paper.editStyle()->setStyle(0);
    paper.editStyle()->setCoord(coord);
    paper.editStyle()->setMajorSize(spacing);
    paper.editStyle()->setPointType(pointType);
    paper.editStyle()->setSize(size);
    paper.editStyle()->setBrush(QBrush(QColor(20, 20, 120)));
    paper.editStyle()->setPen(KwPen(QColor(200, 30, 30)));
    frame(paper, 300, 250, 4200, 3900, screenScale);
    // Paints the figure and the reference on copies of one page with the same painter state, so a
    // difference can come just from the way the dots are drawn.
    const auto paintBoth = [&](const QString &name, QPointF shift = QPointF(), const QRect &clip = QRect()) {
        QImage shown = paperPage(QImage::Format(format));
        QImage expected = shown;
        for (QImage *image : {&shown, &expected}) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setOpacity(opacity);
            if (clip.isValid())
                painter.setClipRect(clip);
            // The clip is set before this, so its rectangle is in image pixels. Moving before
            // scaling keeps the offset in image pixels too; the other way round a shift of 7 at
            // zoom 1.5 would be 10.5 pixels.
            painter.translate(offset + shift);
            painter.scale(zoom, zoom);
            if (image == &shown)
                paper.paintScaled(&painter, false, nullptr);
            else
                paintReferenceDots(&painter, paper);
        }
        KwTest::saveImage(shown, QStringLiteral("graphinstruments-dots-%1").arg(name));
        return std::make_pair(shown, expected);
    };
    // The second pass paints the same figure again, so that whatever it keeps from one paint to
    // the next is compared as well.
    for (int pass = 0; pass < 2; ++pass) {
        const auto images = paintBoth(QStringLiteral("%1-%2").arg(QTest::currentDataTag()).arg(pass));
        // Guards against an empty success: if neither way painted a dot, the two images would be
        // equal too.
        QVERIFY(images.first != paperPage(QImage::Format(format)));
        QVERIFY2(images.first == images.second, qPrintable(QStringLiteral("pass %1").arg(pass)));
    }
    // Scrolled by whole and by part pixels.
    for (const QPointF shift : {QPointF(7, -3), QPointF(-2.25, 1.5)}) {
        const auto scrolled = paintBoth(QStringLiteral("%1-scrolled").arg(QTest::currentDataTag()), shift);
        QVERIFY2(scrolled.first == scrolled.second, qPrintable(QStringLiteral("scrolled %1").arg(shift.x())));
    }
    // A scroll repaints only the strip it uncovers, clipped to it: the strip shows the
    // pixels of the whole page painted at the new place.
    for (const QPointF shift : {QPointF(7, -3), QPointF(-2.25, 1.5)}) {
        // The strip covers rows 37 to 65 at full width, heights chosen without regard to the dot
        // rows, so that its edges may cut through marks.
        const QRect strip(0, 37, 260, 29);
        const QString name = QStringLiteral("%1-strip").arg(QTest::currentDataTag());
        const auto clipped = paintBoth(name, shift, strip);
        const auto whole = paintBoth(name + QStringLiteral("-whole"), shift);
        // The expected page is a fresh ground with the strip copied in from the full painting.
        // Comparing whole images thus also proves that nothing was painted outside the clip.
        QImage wholeInStrip = paperPage(QImage::Format(format));
        {
            QPainter painter(&wholeInStrip);
            painter.drawImage(strip.topLeft(), whole.first.copy(strip));
        }
        QVERIFY(whole.first == whole.second);
        QVERIFY2(clipped.first == wholeInStrip, qPrintable(QStringLiteral("painted %1").arg(shift.x())));
        QVERIFY2(clipped.second == wholeInStrip, qPrintable(QStringLiteral("reference %1").arg(shift.x())));
    }
    // The paper has been painted many times at the old size by now. The new paint has to show the
    // larger marks and not repeat a stamp made for the smaller ones.
    paper.editStyle()->setSize(size + 2);
    const auto changed = paintBoth(QStringLiteral("%1-larger").arg(QTest::currentDataTag()));
    QVERIFY(changed.first == changed.second);
}

void TestGraphInstruments::paperRecordStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwEditDataGridDot base;
    KwTest::checkEveryFieldStreamed(
        KwEditDataGridDot::fieldTable(), base, [](QDataStream &out, const KwEditDataGridDot &r) { r.write(out); },
        [](QDataStream &in, KwEditDataGridDot &r) { return r.read(in, KwFileVersion()); });
    // The helper hands over a const record while saveDefaults changes its object's constness
    // requirements, hence the cast. The settings are read back by loadDefaults into a record of
    // the same type.
    KwTest::checkEverySettingReadBack(
        KwEditDataGridDot::fieldTable(), base,
        [](const KwEditDataGridDot &r) { const_cast<KwEditDataGridDot &>(r).saveDefaults(); },
        [](KwEditDataGridDot &r) { r.loadDefaults(false); });
    KwEditDataGridDot changed;
    changed.setCoord(3);
    changed.setMinorSize(QStringLiteral("1.5mm"));
    {
        KwPen pen = changed.yGridMinorPen();
        pen.setColor(QColor(1, 2, 3));
        changed.setYGridMinorPen(pen);
    }
    const QByteArray bytes = recordBytes(changed);
    KwEditDataGridDot back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    // Comparing the bytes written again covers the whole block, not just the two fields and the
    // pen changed above.
    QCOMPARE(recordBytes(back), bytes);
    // Cut short: nothing changes.
    KwEditDataGridDot cut;
    // Six bytes are missing at the end, so the kind of paper, 3 in these bytes, could already have
    // been read when the stream gives out. The check that it is still 0 shows that a failed read
    // leaves the record as it was.
    QDataStream shortStream(bytes.left(bytes.size() - 6));
    QVERIFY(!cut.read(shortStream, fileVersion));
    QCOMPARE(cut.coord(), 0);
    // The record text carries every field.
    KwEditDataGridDot text;
    text.fromRecordText(changed.toRecordText(1));
    QVERIFY2(familyBytes(text) == familyBytes(changed), firstDifference(familyBytes(text), familyBytes(changed)).constData());
    // Copying the style of another paper takes its pens, not its kind or spacings.
    KwFigGridDot a, b;
    {
        KwPen pen = b.editStyle()->xGridMajorPen();
        pen.setColor(Qt::red);
        b.editStyle()->setXGridMajorPen(pen);
    }
    // The other paper gets a red pen and the polar kind; after the copy the first one has the pen
    // but keeps kind 0.
    b.editStyle()->setCoord(2);
    a.copyStyleFrom(&b);
    QCOMPARE(a.style().xGridMajorPen().color(), QColor(Qt::red));
    QCOMPARE(a.style().coord(), 0);
}

// The intervals the number line reads from its texts, against sympy's solution sets.
void TestGraphInstruments::numberLineIntervalsAgainstSympy()
{
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty())
        QSKIP("/usr/bin/python3 is not installed");
    // The texts cover one-sided and two-sided relations, the variable on either side, brackets, an
    // excluded value and fractions. Each has one line in the table and one line in the answer,
    // matched by position.
    const QStringList texts = {
        QStringLiteral("x > 2"),          QStringLiteral("x >= -1.5"),   QStringLiteral("x < 3"),
        QStringLiteral("x <= 0"),         QStringLiteral("3 > x"),       QStringLiteral("-4 <= x"),
        QStringLiteral("-2 <= x < 3"),    QStringLiteral("-1 < x <= 4"), QStringLiteral("5 >= x > 1"),
        QStringLiteral("0 <= x <= 2.5"),  QStringLiteral("-3 < x < -1"), QStringLiteral("x != 1"),
        QStringLiteral("2 < x"),          QStringLiteral("[0,5)"),       QStringLiteral("(-2,3]"),
        QStringLiteral("[-1,1]"),         QStringLiteral("(1,4)"),       QStringLiteral("1/2 < x <= 7/4"),
    };
    QTemporaryFile table;
    QVERIFY(table.open());
    for (const QString &t : texts)
        table.write(t.toUtf8() + '\n');
    // The child program opens the table by name while it is still open here, so the lines must
    // have left the buffer first.
    table.flush();
    // The script prints a set as its two ends, for example "-2 closed | 3 open", or as "excluded
    // 1". Splitting on a captured operator keeps it in the list: "-2 <= x < 3" gives -2, <=, x, <,
    // 3, so the odd places hold the operators. Each operator with its neighbours is solved alone,
    // and the intersection of the solutions is the interval. For != the answer is two open
    // intervals, and the upper end of the first is the excluded value.
    const QString script = QStringLiteral(R"PY(
import re, sys
from sympy import Symbol, sympify, Lt, Le, Gt, Ge, Ne, Interval, Intersection, S, Union, solveset
from sympy.solvers.inequalities import solve_univariate_inequality
x = Symbol('x', real=True)
ops = {'<': Lt, '<=': Le, '>': Gt, '>=': Ge}
def ends(s):
    if isinstance(s, Union):
        a, b = s.args
        return 'excluded %.12g' % float(a.sup)
    lo = 'unbounded' if s.inf == -S.Infinity else '%.12g %s' % (float(s.inf), 'open' if s.left_open else 'closed')
    hi = 'unbounded' if s.sup == S.Infinity else '%.12g %s' % (float(s.sup), 'open' if s.right_open else 'closed')
    return lo + ' | ' + hi
for line in open(sys.argv[1]):
    t = line.strip()
    m = re.fullmatch(r'([\[(])(.*),(.*)([\])])', t)
    if m:
        s = Interval(sympify(m.group(2)), sympify(m.group(3)), m.group(1) == '(', m.group(4) == ')')
    elif '!=' in t:
        a, b = t.split('!=')
        s = solveset(Ne(sympify(a, locals={'x': x}), sympify(b, locals={'x': x})), x, S.Reals)
    else:
        parts = re.split(r'(<=|>=|<|>)', t)
        sets = []
        for i in range(1, len(parts), 2):
            rel = ops[parts[i]](sympify(parts[i - 1], locals={'x': x}), sympify(parts[i + 1], locals={'x': x}))
            sets.append(solve_univariate_inequality(rel, x, relational=False))
        s = Intersection(*sets)
    print(ends(s))
)PY");
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(python, {QStringLiteral("-c"), script, table.fileName()}, &output, &errors), 0);
    const QStringList expected = output.trimmed().split(QLatin1Char('\n'));
    // A missing or additional line would pair texts with the wrong answers, so the number is
    // checked before the loop.
    QCOMPARE(expected.size(), texts.size());
    // Has to give the very words of the script, twelve digits included, since the results are
    // compared as text. An unbounded end has no value and is neither open nor closed.
    auto end = [](int kind, double value) -> QString {
        if (kind == KwParameterRange::InitialEnd)
            return QStringLiteral("unbounded");
        return QString::asprintf("%.12g ", value)
            + (kind == KwParameterRange::OpenEnd ? QStringLiteral("open") : QStringLiteral("closed"));
    };
    for (int i = 0; i < texts.size(); ++i) {
        // A fresh range for each text, so no end can remain from the one before.
        KwNumberLineRange line;
        line.read(texts.at(i));
        const KwParameterRange &r = line.range;
        const QString ours = r.hasExcluded ? QString::asprintf("excluded %.12g", r.excluded)
                                           : end(r.lowerEnd, r.minimum) + QStringLiteral(" | ") + end(r.upperEnd, r.maximum);
        QVERIFY2(ours == expected.at(i).trimmed(),
                 qPrintable(texts.at(i) + QStringLiteral(": ") + ours + QStringLiteral(" / sympy ") + expected.at(i)));
    }
}

// "-2 <= x < 3": a segment from -2 to 3, a filled circle at -2 and an open one at 3.
void TestGraphInstruments::numberLineDrawsItsInterval()
{
    KwFigNumberLine line;
    line.editStyle()->setEntered(0, QStringLiteral("-2 <= x < 3"));
    frame(line, 20, 40, 420, 140);
    const QImage image = paint(line, 440, 180);
    KwTest::saveImage(image, QStringLiteral("graphinstruments-numberline"));
    QVERIFY(line.isHorizontal());
    const QColor pen = line.style().graphPen(0).color();
    // planePoint turns a value on the line into a place in the picture. It is used after the paint
    // and again for the other probes, so the test contains no pixel positions of its own.
    const QPointF filled = line.planePoint(-2, 0).toQPointF();
    const QPointF open = line.planePoint(3, 0).toQPointF();
    QVERIFY(filled.x() < open.x());
    QCOMPARE(line.interval(0).range.lowerEnd, int(KwParameterRange::ClosedEnd));
    QCOMPARE(line.interval(0).range.upperEnd, int(KwParameterRange::OpenEnd));
    // Smoothed edges mix the pen's colour with the ground, so a channel may be off by up to 39.
    auto close = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    // Filled: the interval's colour at the centre; open: white inside its ring.
    QVERIFY(close(image.pixelColor(filled.toPoint()), pen));
    // Probed two pixels above the centre, because the line itself passes through the centre. The
    // filled circle needs no such step, as its centre has the interval's colour.
    QCOMPARE(image.pixelColor(open.toPoint() + QPoint(0, -2)), QColor(Qt::white));
    // The segment between, beside the axis line; nothing of it beyond 3.
    const QPointF mid = line.planePoint(0.5, 0).toQPointF();
    QVERIFY(close(image.pixelColor((mid + QPointF(0, -3)).toPoint()), pen));
    const QPointF beyond = line.planePoint(4, 0).toQPointF();
    QVERIFY(!close(image.pixelColor((beyond + QPointF(0, -3)).toPoint()), pen));
    // The names count from 1, so $F1 is the text at index 0.
    QCOMPARE(line.variableValue(QStringLiteral("$F1")), QStringLiteral("-2 <= x < 3"));
    // A draw while dragged shows the line only.
    line.setDrawMode(1);
    // The same figure and interval in draw mode 1: the place that held the filled circle no longer
    // has the interval's colour.
    const QImage dragged = paint(line, 440, 180);
    QVERIFY(!close(dragged.pixelColor(filled.toPoint()), pen));
}

// Brackets in place of circles; a frame taller than wide turns the line and its texts.
void TestGraphInstruments::numberLineBracketsAndOrientation()
{
    KwFigNumberLine line;
    line.editStyle()->setEntered(0, QStringLiteral("-1 <= x < 3"));
    line.editStyle()->setEntered(1, QStringLiteral("x > 2"));
    line.editStyle()->setUseCircles(false);
    frame(line, 20, 40, 420, 140);
    KwRecordingDevice device;
    {
        // The block ends the painter before the recorded texts are read.
        QPainter painter(&device);
        line.paintScaled(&painter, false, nullptr);
    }
    QStringList brackets;
    for (const auto &t : device.texts)
        if (t.text == QLatin1String("[") || t.text == QLatin1String(")") || t.text == QLatin1String("("))
            brackets << t.text;
    // The order is that of drawing: both ends of the first interval, then the second. "x > 2" has
    // just one end and so adds a single bracket.
    QCOMPARE(brackets, (QStringList{QStringLiteral("["), QStringLiteral(")"), QStringLiteral("(")}));
    // The same figure gets a frame 100 wide and 400 high, which alone turns it upright.
    frame(line, 20, 40, 120, 440);
    KwRecordingDevice upright;
    {
        QPainter painter(&upright);
        line.paintScaled(&painter, false, nullptr);
    }
    QVERIFY(!line.isHorizontal());
    int turned = 0;
    // Either direction of turning is accepted, as the angle's sign is dropped. Exactly one "["
    // must be found, the lower end of the first interval.
    for (const auto &t : upright.texts)
        if (t.text == QLatin1String("[") && std::abs(std::abs(t.angle) - 90) < 1e-6)
            ++turned;
    QCOMPARE(turned, 1);
    // On the upright line larger values stand higher, and y grows downwards, so 3 has the smaller
    // y.
    QVERIFY(line.planePoint(3, 0).y < line.planePoint(-1, 0).y);
}

void TestGraphInstruments::numberLineSnapsToMinorSteps_data()
{
    QTest::addColumn<QString>("minor");
    QTest::addColumn<double>("pointer");
    QTest::addColumn<double>("snapped");
    // 1.3 / 0.5 = 2.6 steps, rounded to 3, gives 1.5.
    QTest::newRow("0.5") << "0.5" << 1.3 << 1.5;
    // The step's sign says nothing: its size is the step.
    QTest::newRow("-0.5") << "-0.5" << 1.3 << 1.5;
    // 2.7 steps below zero round to 3 steps below, where cutting off the fraction would give -2.
    QTest::newRow("-1, below zero") << "-1" << -2.7 << -3.0;
}

void TestGraphInstruments::numberLineSnapsToMinorSteps()
{
    QFETCH(QString, minor);
    QFETCH(double, pointer);
    QFETCH(double, snapped);
    KwFigNumberLine line;
    line.editStyle()->setMinor(minor);
    frame(line, 20, 40, 420, 140);
    paint(line, 440, 180);
    GADAttractedPointArray points;
    // The pointer stands a little off the line, at 0.2 in the second coordinate, and the snapped
    // point must lie on it at 0. The parameter holds the value on the line itself, not a share of
    // its length.
    line.collectPointsOnFigure(line.planePoint(pointer, 0.2), points, 1);
    QCOMPARE(points.size(), 1);
    QVERIFY((points.at(0).snapPosition() - line.planePoint(snapped, 0)).length() < 1e-6);
    QCOMPARE(points.at(0).dependency().parameter().d1(), snapped);
}

void TestGraphInstruments::numberLineRecordStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwEditDataNumberLine base;
    KwTest::checkEveryFieldStreamed(
        KwEditDataNumberLine::fieldTable(), base, [](QDataStream &out, const KwEditDataNumberLine &r) { r.write(out); },
        [](QDataStream &in, KwEditDataNumberLine &r) { return r.read(in, KwFileVersion()); });
    KwTest::checkEverySettingReadBack(
        KwEditDataNumberLine::fieldTable(), base,
        [](const KwEditDataNumberLine &r) { const_cast<KwEditDataNumberLine &>(r).saveDefaults(); },
        [](KwEditDataNumberLine &r) { r.loadDefaults(false); });
    // Set As Default writes the eighteen keys; the broken scale, reversal and texts stay out.
    KwEditDataNumberLine d;
    // These three are set away from their defaults before saving, so a fresh record that loaded
    // them would show it.
    d.setAllowBreakScale(true);
    d.setReverseAxis(true);
    d.setEntered(0, QStringLiteral("x > 1"));
    d.saveDefaults();
    QStringList keys = QSettings().allKeys();
    keys.sort();
    // allKeys lists the whole store, so the number also says that nothing beyond the eighteen keys
    // was left there, the check above included.
    QCOMPARE(keys.size(), 18);
    QVERIFY(!keys.contains(QStringLiteral("NumberLine/AllowBrokenScale")));
    KwEditDataNumberLine fresh;
    fresh.loadDefaults(false);
    QVERIFY(!fresh.allowBreakScale() && !fresh.reverseAxis() && fresh.entered(0).isEmpty());
    // A version-6 record (before the arrows) keeps the default arrows.
    QByteArray old;
    {
        // The old block is put together by hand: the common part, the number 6, then the fields in
        // their stored order, the maximum before the minimum. qint16 and qint32 fix the widths.
        // The last two values are the break type and the choice of circles, which are checked
        // after the read.
        QDataStream out(&old, QIODevice::WriteOnly);
        KwEditData().write(out);
        KwEditDataNumberLine r;
        out << qint16(6) << QStringLiteral("9") << QStringLiteral("-9") << r.minor() << r.major() << true << true << true
            << r.font() << r.fontColor() << false << r.scale();
        for (int i = 0; i < 3; ++i) {
            out << QStringLiteral("x > 1");
            writePen(out, r.graphPen(i));
        }
        out << true << false << qint32(2) << false;
    }
    KwEditDataNumberLine older;
    // Set before the read and still false after it: a field that the old block does not contain
    // keeps the value the record had.
    older.setShowNegativeArrow(false);
    QDataStream in(old);
    QVERIFY(older.read(in, fileVersion));
    QCOMPARE(older.max(), QStringLiteral("9"));
    QCOMPARE(older.breakType(), 2);
    QVERIFY(!older.useCircles());
    QVERIFY(!older.showNegativeArrow());
}

// Our normal probabilities and density against R's pnorm and dnorm on [-13, 13].
void TestGraphInstruments::normalAgainstR()
{
    // From 12.71 on the tails are expected to be exactly 0 and 1. Compared with 0.0, QCOMPARE's
    // relative tolerance shrinks to nothing, so a tiny remainder would fail.
    for (double x : {12.71, 13.0, 20.0}) {
        QCOMPARE(normalLowerTail(x), 1.0);
        QCOMPARE(normalUpperTail(x), 0.0);
        QCOMPARE(normalLowerTail(-x), 0.0);
        QCOMPARE(normalUpperTail(-x), 1.0);
    }
    const QString rscript = KwTest::consumerProgram(QStringLiteral("/usr/bin/Rscript"));
    if (rscript.isEmpty())
        QSKIP("/usr/bin/Rscript is not installed");
    QTemporaryFile table;
    QVERIFY(table.open());
    table.write("x lower upper density\n");
    // Counting in whole hundredths avoids the error that adding 0.01 again and again would build
    // up. From -1300 to 1300 there are 2601 rows. Seventeen digits are enough to carry a double
    // through text without loss.
    for (int i = -1300; i <= 1300; ++i) {
        const double x = i / 100.0;
        table.write(QString::asprintf("%.2f %.17g %.17g %.17g\n", x, normalLowerTail(x), normalUpperTail(x), normalDensity(x))
                        .toLatin1());
    }
    table.flush();
    // R answers with one line: the largest absolute difference for the lower tail, the upper tail
    // and the density, and the number of rows it read.
    const QString script = QStringLiteral(
        "t <- read.table(commandArgs(TRUE)[1], header = TRUE);"
        "cat(sprintf('%.3e %.3e %.3e %d\\n', max(abs(t$lower - pnorm(t$x))),"
        " max(abs(t$upper - pnorm(t$x, lower.tail = FALSE))), max(abs(t$density - dnorm(t$x))), nrow(t)))");
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(rscript, {QStringLiteral("-e"), script, table.fileName()}, &output, &errors), 0);
    const QStringList v = output.trimmed().split(QLatin1Char(' '));
    QCOMPARE(v.size(), 4);
    // A table read just in part could still show small differences, so the row count is checked as
    // well.
    QCOMPARE(v.at(3).toInt(), 2601);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(v.at(i).toDouble() <= 1e-7, qPrintable(output));
}

void TestGraphInstruments::normalVariables_data()
{
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("values"); // $low $high $below $between $above
    QTest::addColumn<QString>("bounded"); // the variable the templates bound
    QTest::newRow("standard") << 0.0 << 1.0 << -1.0 << 1.0
                              << QStringList{"-1", "1", "0.1587", "0.6827", "0.1587"} << "z";
    // Both bounds lie one deviation from the mean, (85 - 100) / 15 = -1 and (115 - 100) / 15 = 1,
    // so the probabilities equal those of the standard curve. In the next row (6 - 10) / 2 = -2
    // gives 0.0228.
    QTest::newRow("iq") << 100.0 << 15.0 << 85.0 << 115.0 << QStringList{"85", "115", "0.1587", "0.6827", "0.1587"}
                        << "x";
    QTest::newRow("one tail") << 10.0 << 2.0 << 6.0 << 14.0 << QStringList{"6", "14", "0.0228", "0.9545", "0.0228"}
                              << "x";
    // With a deviation of 0 there is no standard score. The bounds still have their values, and
    // the three probabilities read Undefined.
    QTest::newRow("no deviation") << 0.0 << 0.0 << -1.0 << 1.0
                                  << QStringList{"-1", "1", "Undefined", "Undefined", "Undefined"} << "x";
}

// The probabilities of curve 0's bounds as standard scores of that curve; the templates name
// the bounds z only on the standard curve.
void TestGraphInstruments::normalVariables()
{
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, values);
    QFETCH(QString, bounded);
    KwFigNorm norm;
    // A reference into the record, so the figure sees the new numbers at once; the values below
    // are checked without a paint or an update in between.
    KwNormDistData &c = norm.editStyle()->curves()[0];
    c.m_Mean = mean;
    c.m_SD = sd;
    c.m_Low = low;
    c.m_High = high;
    // The last name is in capitals on purpose: the lookup does not depend on case.
    const QStringList names = {"$low", "$high", "$below", "$between", "$ABOVE"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(norm.variableValue(names.at(i)), values.at(i));
    QCOMPARE(norm.infoTemplate(), QStringLiteral("P($low<%1<$high) = $between").arg(bounded));
    // Shading style 2 marks the two tails instead of the middle, and the template follows with one
    // line for each tail.
    c.m_ShadeStyle = 2;
    QCOMPARE(norm.infoTemplate(), QStringLiteral("P(%1<$low) = $below\nP(%1>$high) = $above").arg(bounded));
    QCOMPARE(norm.variableName(1), QStringLiteral("$between"));
}

void TestGraphInstruments::normalRanges()
{
    KwFigNorm norm;
    frame(norm, 20, 20, 420, 320);
    paint(norm, 440, 340);
    // A reference as well: the ranges set by applyAutomaticRanges further down are seen through it
    // without fetching the options again.
    const KwOptionPlane5 &o = norm.style().axesOptions();
    QCOMPARE(o.xOpt().min().toDouble(), -4.0);
    QCOMPARE(o.xOpt().max().toDouble(), 4.0);
    QCOMPARE(o.yOpt().max().toDouble(), 0.4);
    KwNormDistData &c = norm.editStyle()->curves()[0];
    c.m_Mean = 10;
    c.m_SD = 2;
    // Four deviations to each side: 10 - 4 · 2 = 2 and 10 + 4 · 2 = 18. The peak is 0.3989 / 2 =
    // 0.1995, and the axis ends at 0.2 above it.
    norm.applyAutomaticRanges();
    QCOMPARE(o.xOpt().min().toDouble(), 2.0);
    QCOMPARE(o.xOpt().max().toDouble(), 18.0);
    QCOMPARE(o.yOpt().max().toDouble(), 0.2);
    c.m_SD = 1;
    // A population turns the density into a count: the peak is 50 · 0.3989 = 19.9, so the axis
    // ends at 20.
    c.m_Population = 50;
    norm.applyAutomaticRanges();
    QCOMPARE(o.xOpt().min().toDouble(), 4.0);
    QCOMPARE(o.yOpt().max().toDouble(), 20.0);
}

// With no curve shown, or a deviation of 0, nothing is drawn and nothing fails.
void TestGraphInstruments::normalNothingToDraw()
{
    KwFigNorm norm;
    frame(norm, 20, 20, 420, 320);
    QVERIFY(KwTest::inkBox(paint(norm, 440, 340)).isValid());
    norm.editStyle()->curves()[0].m_SD = 0;
    QVERIFY(!KwTest::inkBox(paint(norm, 440, 340)).isValid());
    // The deviation is put back before the curve is switched off, so the last check has one cause
    // for the empty picture and not two.
    norm.editStyle()->curves()[0].m_SD = 1;
    norm.editStyle()->curves()[0].m_Active = false;
    QVERIFY(!KwTest::inkBox(paint(norm, 440, 340)).isValid());
}

void TestGraphInstruments::normalHandlesClampAndRound()
{
    KwFigNorm norm;
    frame(norm, 20, 20, 420, 320);
    // Painted first, so that the ranges and the handles are in place before their positions are
    // read. Control points 4 and 5 are the lower and the upper bound, after the frame's corners 0
    // to 3.
    paint(norm, 440, 340);
    const KwVector low = norm.controlPoints().position(4), high = norm.controlPoints().position(5);
    QVERIFY(std::abs(low.x - norm.plane().toScreen(-1, 0).x) <= 1);
    QVERIFY(std::abs(high.x - norm.plane().toScreen(1, 0).x) <= 1);
    // Past the other handle: stops there.
    norm.ModifyCP(4, KwTest::at(high.x + 50, low.y), KwVector(), false, false);
    QCOMPARE(norm.controlPoints().position(4).x, high.x);
    // Beyond the right edge: stops at the edge.
    norm.ModifyCP(5, KwTest::at(900, low.y), KwVector(), false, false);
    // 420 is the right edge of the frame given above. The drags build on one another: the upper
    // handle now stands at the edge and leaves the lower one free to move below.
    QCOMPARE(norm.controlPoints().position(5).x, 420.0);
    // A bound lands on one decimal.
    const double x = norm.plane().toScreen(0.4372, 0).x;
    norm.ModifyCP(4, KwTest::at(x, low.y), KwVector(), false, false);
    const double bound = norm.style().curves()[0].m_Low;
    // Ten times the bound must be a whole number. The distance of less than 0.11 from 0.4 lets a
    // pixel's rounding lead to 0.3 or 0.5 as well.
    QVERIFY2(std::abs(bound * 10 - std::round(bound * 10)) < 1e-9 && std::abs(bound - 0.4) < 0.11, qPrintable(QString::number(bound)));
}

// mu 100, sigma 15 shading 85 to 115: ink under the curve between the bounds, none beside.
void TestGraphInstruments::normalShadesBetweenBounds()
{
    KwFigNorm norm;
    KwNormDistData &c = norm.editStyle()->curves()[0];
    c.m_Mean = 100;
    c.m_SD = 15;
    c.m_Low = 85;
    c.m_High = 115;
    norm.editStyle()->setBrush(QBrush(QColor(255, 0, 0), Qt::SolidPattern));
    norm.syncCurveStyles(true);
    frame(norm, 20, 20, 620, 320);
    const QImage image = paint(norm, 640, 340);
    KwTest::saveImage(image, QStringLiteral("graphinstruments-normal"));
    // The probes lie at density 0.005. The curve is 0.0266 high at the mean and still 0.0109 at 80
    // and 120, so all four are under it, and the missing red at the outer two comes from the
    // bounds and not from the curve's height.
    const double y = norm.plane().toScreen(100, 0.005).y;
    auto red = [&](double x) {
        const QColor p = image.pixelColor(QPointF(norm.plane().toScreen(x, 0).x, y).toPoint());
        return p.red() > 200 && p.green() < 80;
    };
    QVERIFY(red(100));
    QVERIFY(red(90));
    QVERIFY(!red(80));
    QVERIFY(!red(120));
    QCOMPARE(norm.variableValue(QStringLiteral("$between")), QStringLiteral("0.6827"));
}

void TestGraphInstruments::normalRecordStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwEditDataNorm d;
    // Changes are spread over the second and third curves and the axes, so a block that carried
    // just the first curve would not pass.
    d.curves()[1].m_Active = true;
    d.curves()[1].m_Mean = 3.5;
    d.curves()[2].m_ShadeStyle = 2;
    d.curves()[2].m_Pen.setColor(QColor(1, 2, 3));
    d.axesOptions().xOpt().setMax(QStringLiteral("7"));
    const QByteArray bytes = recordBytes(d);
    KwEditDataNorm back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    QCOMPARE(recordBytes(back), bytes);
    KwEditDataNorm cut;
    QDataStream shortStream(bytes.left(bytes.size() - 10));
    QVERIFY(!cut.read(shortStream, fileVersion));
    // The second curve is active in the cut bytes, and the record must still have it switched off:
    // a failed read takes over nothing.
    QVERIFY(!cut.curves()[1].m_Active);
    // The record text: every curve and the axes; a missing key keeps the value.
    KwEditDataNorm text;
    text.fromRecordText(d.toRecordText(1));
    // The curves byte for byte (the axes' own record text keeps unset colours as black).
    QByteArray axes;
    {
        QDataStream out(&axes, QIODevice::WriteOnly);
        writeOptionPlane5(out, d.axesOptions());
    }
    // The axes stand last in the block, so taking off their length leaves the curves. The record
    // read from text is then compared by its beginning alone.
    const QByteArray curves = familyBytes(d).chopped(axes.size());
    QVERIFY2(familyBytes(text).startsWith(curves), firstDifference(familyBytes(text), curves).constData());
    QCOMPARE(text.axesOptions().xOpt().max(), QStringLiteral("7"));
    KwEditDataNorm partial;
    // 4 is not the default, so finding it again after the read shows that the key missing from the
    // text was left alone and not reset.
    partial.curves()[0].m_SD = 4;
    partial.fromRecordText(QStringLiteral("<|m_Curves[0].m_Mean=5|>"));
    QCOMPARE(partial.curves()[0].m_Mean, 5.0);
    QCOMPARE(partial.curves()[0].m_SD, 4.0);
    // A copy (undo's) carries the curves' pens and brushes too.
    KwEditDataNorm copy;
    copy.assign(d);
    QCOMPARE(copy.curves()[2].m_Pen.color(), QColor(1, 2, 3));
    // Curves 1 and 2 keep their colours when the figure's colours change.
    KwFigNorm norm;
    norm.editStyle()->curves()[1].m_Pen.setColor(Qt::green);
    // The colour goes to curve 0 alone, while the line style set next reaches curve 1 as well.
    norm.setLineColor(Qt::blue);
    norm.setLineStyle(int(Qt::DashLine));
    QCOMPARE(norm.style().curves()[0].m_Pen.color(), QColor(Qt::blue));
    QCOMPARE(norm.style().curves()[1].m_Pen.color(), QColor(Qt::green));
    QCOMPARE(norm.style().curves()[1].m_Pen.style(), Qt::DashLine);
}

// Supplies the program's entry point for the class. The .moc include after it is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
KW_TEST_MAIN(TestGraphInstruments)
#include "tst_graphinstruments.moc"
