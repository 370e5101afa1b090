/*
 * Checks the ruler, the two protractors, the unit circle and the clock by driving real figure
 * objects and looking at what they draw, report and store. Most tests place control points,
 * refresh the geometry and then paint, either to a recording device that lists lines and texts or
 * to an image whose pixels are probed. Other tests send edit records through streams, record text
 * and application settings, and compare what comes back. Two pieces of state are shared between
 * tests: the current drawing style, set once at the start, and the settings, cleared before each
 * test.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestconsumer.h"
#include "kwtestfieldtable.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Hundredths of a millimetre per pixel at 96 dots per inch.
constexpr double screenScale = 2540.0 / 96.0;

// Points and scale go in first and UpdateGeometryInfo comes last, so the geometry is worked out
// from the final values. With the default scale of 1 a logical unit is one pixel, which lets tests
// use the same numbers for points and for drawn positions.
template <class F>
void placeTwo(F &figure, KwVector a, KwVector b, double scale = 1.0)
{
    figure.setControlPointPosition(0, a);
    figure.setControlPointPosition(1, b);
    figure.setScale(scale);
    figure.UpdateGeometryInfo();
}

// The painter lives only inside this function, so painting has ended by the time the caller reads
// the device. Nothing is cleared here: a device used for a second recording needs clear() first,
// or the old lines and texts are counted again.
void record(KwFigure &figure, KwRecordingDevice &device)
{
    QPainter painter(&device);
    figure.paintScaled(&painter, false, nullptr);
}

// The white background gives dark() its contrast. Antialiasing spreads thin lines over
// neighbouring pixels, which is why tests probe a small block and not a single pixel.
QImage paintImage(KwFigure &figure, int w = 400, int h = 400)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    figure.paintScaled(&painter, false, nullptr);
    return image;
}

// True if one pixel of the 3 by 3 block around the point has a lightness below 160 of 255. The
// block absorbs rounding and antialiasing. White (255) and the pale yellow fill set for these
// tests, (255 + 200) / 2 = 227, both stay above the limit. The point should lie at least one pixel
// inside the image.
bool dark(const QImage &image, const QPointF &p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
            if (c.lightness() < 160)
                return true;
        }
    return false;
}

// Ticks: lines from distance r (within 0.6 px) of the centre inwards, ending beyond
// 0.8 r (the circle's own polyline segments run along the rim).
int linesFromRadius(const KwRecordingDevice &device, const QPointF &centre, double r)
{
    int n = 0;
    for (const auto &l : device.lines) {
        const double a = QLineF(centre, l.line.p1()).length();
        const double b = QLineF(centre, l.line.p2()).length();
        // For r = 150 a line counts if it starts between 149.4 and 150.6 from the centre and ends
        // between 120 and 149. The test depends on direction: a tick drawn from the inside
        // outwards would not be counted.
        if (std::fabs(a - r) < 0.6 && b < r - 1.0 && b > 0.8 * r)
            ++n;
    }
    return n;
}

// Serialises a record to memory with the stream's default version. The tests read with default
// streams too, so two results can be compared byte for byte.
template <class R>
QByteArray recordBytes(const R &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    record.write(out);
    return bytes;
}

// The numbers of a protractor's ring between two radii (text positions are baseline
// starts, close to the anchor): the widest of them and the ring's count.
struct RingNumbers
{
    // Both fields stay 0 if no text falls within the ring, so a test should check the count before
    // it relies on the width; a width of 0 passes any upper limit.
    int count = 0;
    double widest = 0;
};
RingNumbers ringNumbers(const KwRecordingDevice &device, const QPointF &centre, double from,
                        double to, double largestPointSize = 1e9)
{
    RingNumbers ring;
    for (const auto &t : device.texts) {
        const double at = QLineF(centre, t.position).length();
        // Both radii are inclusive. The default size limit of 1e9 points lets each font through; a
        // caller lowers it to leave out a larger number that lies at the same distance.
        if (at < from || at > to || t.font.pointSizeF() > largestPointSize)
            continue;
        ++ring.count;
        // Measuring against the device gives the width at the device's own resolution, the unit in
        // which the text positions were recorded.
        ring.widest = std::max(ring.widest, QFontMetricsF(t.font, &device).horizontalAdvance(t.text));
    }
    return ring;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending, which then runs once for
// each row and reads its values with QFETCH.
class TestInstruments : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The style is taken by reference and init() does not restore
    // it, so a test that changed it would change the figures of the tests after it. The black
    // lines and pale fill are what dark() tells apart.
    void initTestCase()
    {
        KwDrawingStyle &style = currentDrawingStyle();
        style.lineColor = Qt::black;
        style.lineStyle = int(Qt::SolidLine);
        style.fillColor = QColor(255, 255, 200);
        style.fillStyle = int(Qt::SolidPattern);
        style.thickness = QStringLiteral("1pt");
    }
    // Runs before each test and each data row. Some tests save defaults, and figures built later
    // would otherwise start from those saved values.
    void init() { QSettings().clear(); }

    void rulerScale_data();
    void rulerScale();
    void rulerGuardsDamagedScale_data();
    void rulerGuardsDamagedScale();
    void rulerHitFrameAndVariables();
    void rulerRecordStreams();

    void protractor180Scale();
    void protractor360Scale_data();
    void protractor360Scale();
    void protractorHitsAndUndo();
    void protractorRecordStreams();

    void unitCircleRadianTexts_data();
    void unitCircleRadianTexts();
    void unitCircleRadianTextsAgreeWithSympy();
    void unitCircleAngleTexts_data();
    void unitCircleAngleTexts();
    void unitCircleKeys();
    void unitCircleVariables();
    void unitCirclePicture();
    void unitCircleTangentBranches_data();
    void unitCircleTangentBranches();
    void unitCircleDenseSpiral_data();
    void unitCircleDenseSpiral();
    void unitCircleCreationAndStreams();

    void clockTimes_data();
    void clockTimes();
    void clockHandsInThePicture();
    void clockRecordStreams();
};

// The ruler is 10000 units, or 100 mm, long. Millimetre ticks from 0 to 100 make 101. In points it
// is 283.46 long: a tick each 4 points gives 70 steps and 71 ticks, and 288, the next multiple of
// 72, no longer fits. In inches it is 3.937 long: 32 ticks to the inch give 125 steps and 126
// ticks. Factor 2 halves the range to 50 mm, hence 51.
void TestInstruments::rulerScale_data()
{
    QTest::addColumn<int>("scaleType");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("centimetres") << 2 << 1.0 << 101 << QStringLiteral("0 1 2 3 4 5 6 7 8 9 10");
    QTest::newRow("millimetres") << 1 << 1.0 << 101
                                 << QStringLiteral("0 10 20 30 40 50 60 70 80 90 100");
    QTest::newRow("points") << 3 << 1.0 << 71 << QStringLiteral("0 72 144 216");
    QTest::newRow("inches") << 4 << 1.0 << 126 << QStringLiteral("0 1 2 3");
    QTest::newRow("factor 2") << 2 << 2.0 << 51 << QStringLiteral("0 1 2 3 4 5");
}

// A 10 cm ruler at screen scale: its ticks and the texts of its numbers in drawing order.
void TestInstruments::rulerScale()
{
    QFETCH(int, scaleType);
    QFETCH(double, factor);
    QFETCH(int, ticks);
    QFETCH(QString, numbers);
    KwFigRuler ruler;
    ruler.editStyle()->setScaleType(scaleType);
    ruler.editStyle()->setScaleFactor(factor);
    placeTwo(ruler, KwVector(2000, 5000), KwVector(12000, 5000), screenScale);
    KwRecordingDevice device;
    record(ruler, device);
    // Ticks are told from other recorded lines by their pen width of half a point. The expected
    // width goes through KwPen as well, so both sides share the same conversion.
    KwPen tickPen;
    tickPen.setPoints(0.5);
    int tickLines = 0;
    for (const auto &l : device.lines)
        tickLines += qFuzzyCompare(l.pen.widthF(), tickPen.pen().widthF()) ? 1 : 0;
    QCOMPARE(tickLines, ticks);
    QStringList texts;
    for (const auto &t : device.texts)
        texts += t.text;
    QCOMPARE(texts.join(QLatin1Char(' ')), numbers);
    // Each number is centred on one of the longest ticks.
    double longest = 0;
    for (const auto &l : device.lines)
        longest = std::max(longest, qFuzzyCompare(l.pen.widthF(), tickPen.pen().widthF()) ? l.line.length() : 0.0);
    // A text's recorded position is the start of its baseline, so half its advance is added to
    // find its centre. Comparing that centre with the x of each long tick tolerates less than one
    // pixel of difference.
    for (const auto &t : device.texts) {
        const double centre = t.position.x() + QFontMetricsF(t.font, &device).horizontalAdvance(t.text) / 2;
        double nearest = 1e9;
        for (const auto &l : device.lines) {
            // Ticks longer than 0.9 of the longest count as numbered ones. Without this filter a
            // number could match a short tick beside it, since millimetre ticks are under 4 pixels
            // apart.
            if (qFuzzyCompare(l.pen.widthF(), tickPen.pen().widthF()) && l.line.length() > 0.9 * longest)
                nearest = std::min(nearest, std::fabs(l.line.p1().x() - centre));
        }
        QVERIFY2(nearest < 1.0, qPrintable(QStringLiteral("%1 off its tick by %2").arg(t.text).arg(nearest)));
    }
    // The zero tick lies at the first control point, the body below the segment.
    const QPointF p0(2000 / screenScale, 5000 / screenScale);
    bool zeroTick = false;
    // The ticks begin at the body's upper edge, 100 units below the segment because y grows
    // downwards. At this scale that is 3.78 pixels, so the zero tick starts near (75.6, 192.8).
    for (const auto &l : device.lines)
        zeroTick = zeroTick || QLineF(l.line.p1(), p0 + QPointF(0, 100 / screenScale)).length() < 0.01;
    QVERIFY(zeroTick);

    // The second control point lies at x = 12000 / 26.46 = 453.5 pixels, so the default width of
    // 400 would cut the ruler off.
    QImage image = paintImage(ruler, 480, 300);
    QVERIFY(dark(image, p0 + QPointF(0, 100 / screenScale + 2)));
    KwTest::saveImage(image, QStringLiteral("instrument-ruler-") + QTest::currentDataTag());
}

// Each row names a field as it is spelled in the record text and the value to plant there. The
// three factor rows expect an empty scale, the modulus and unit rows the full one.
void TestInstruments::rulerGuardsDamagedScale_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("factor 0") << "m_ScaleFactor" << "0";
    QTest::newRow("tiny factor") << "m_ScaleFactor" << "0.0000001";
    QTest::newRow("negative factor") << "m_ScaleFactor" << "-3";
    QTest::newRow("modulus 0") << "m_NumberModulus" << "0";
    QTest::newRow("unknown unit") << "m_ScaleType" << "99";
}

// Values read from a damaged record never divide by zero nor draw more than one tick per
// pixel; stored moduli are recomputed from the unit.
void TestInstruments::rulerGuardsDamagedScale()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    KwFigRuler ruler;
    // The damage is done on the text form: the record is written out, one value is replaced and
    // the text is read back. This gets values into the record without going through the setters.
    QString text = ruler.editStyle()->toRecordText(0);
    const QString key = QStringLiteral("<|") + field + QLatin1Char('=');
    const int at = text.indexOf(key);
    QVERIFY(at >= 0);
    const int end = text.indexOf(QStringLiteral("|>"), at);
    // Only the part from the opening marker up to the closing "|>" is replaced, so the field stays
    // well formed and just its value is wrong.
    text.replace(at, end - at, key + value);
    ruler.editStyle()->fromRecordText(text);
    placeTwo(ruler, KwVector(2000, 5000), KwVector(12000, 5000), screenScale);
    KwRecordingDevice device;
    record(ruler, device);
    // 10000 units are 377.95 pixels, so at most 378 lines are allowed: one for each pixel and one
    // for the zero tick.
    const double pixels = 10000 / screenScale;
    QVERIFY(device.lines.size() <= pixels + 1);
    // A factor of zero, near zero or below zero must leave the scale out altogether. The other
    // damaged values must still give the 101 ticks of the default centimetre scale; here all
    // recorded lines are counted, whatever their pen.
    if (field == QLatin1String("m_ScaleFactor"))
        QVERIFY2(device.lines.isEmpty(), qPrintable(QString::number(ruler.style().scaleFactor())));
    else
        QCOMPARE(device.lines.size(), 101);
}

// Covers the area in which the ruler can be hit, its frame in logical units and in pixels, and its
// variables. The painted image is not looked at; the figure is merely painted before it is asked.
void TestInstruments::rulerHitFrameAndVariables()
{
    KwFigRuler ruler;
    placeTwo(ruler, KwVector(0, 0), KwVector(10000, 0), screenScale);
    QImage image(500, 200, QImage::Format_ARGB32);
    { QPainter p(&image); ruler.paintScaled(&p, false, nullptr); }
    // The body lies below: offset 100 and height 1500 beyond a 200 margin at each end.
    QVERIFY(ruler.Near(KwVector(5000, 800), 0));
    // Left of the first control point but inside the 200 margin, so the hit area is wider than the
    // segment.
    QVERIFY(ruler.Near(KwVector(-150, 300), 0));
    QVERIFY(!ruler.Near(KwVector(5000, -300), 0));
    // The body ends at 100 + 1500 = 1600 below the segment, so 1700 is outside.
    QVERIFY(!ruler.Near(KwVector(5000, 1700), 0));
    // extent(1) answers in logical units and extent(0) in pixels. The body is 10400 units wide,
    // about 393 pixels, which is below 10400 / 20 = 520. QRect::right() is left + width - 1, hence
    // the -1 in the expected value.
    const QRect page = ruler.extent(1);
    QCOMPARE(page.left(), -200);
    QCOMPARE(page.right(), 10200 - 1);
    QVERIFY(ruler.extent(0).width() < page.width() / 20);

    // The length is given in centimetres: 10000 hundredths of a millimetre read 10.
    QCOMPARE(ruler.variableValue(QStringLiteral("$length")), QStringLiteral("10"));
    placeTwo(ruler, KwVector(0, 0), KwVector(1000, 1000));
    const QString up = ruler.variableValue(QStringLiteral("$angle"));
    placeTwo(ruler, KwVector(0, 0), KwVector(1000, -1000));
    // The two segments slope in opposite directions and both read 45 degrees, so the sign of the
    // slope is dropped. The different spelling also shows that the case of a variable's name does
    // not matter.
    QCOMPARE(ruler.variableValue(QStringLiteral("$ANGLE")), up);
    QCOMPARE(up, QStringLiteral("45") + QChar(0x00B0));
    // With both points in one place there is no direction to measure; the expected reading is 90
    // degrees.
    placeTwo(ruler, KwVector(5, 5), KwVector(5, 5));
    QCOMPARE(ruler.variableValue(QStringLiteral("$angle")), QStringLiteral("90") + QChar(0x00B0));
}

// Takes the ruler's record through streams and settings, then through three streams made by hand:
// a full one, one cut short and one of an old version.
void TestInstruments::rulerRecordStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwEditDataRuler base;
    base.loadDefaults(false);
    KwTest::checkEveryFieldStreamed(
        KwEditDataRuler::fieldTable(), base,
        [](QDataStream &out, const KwEditDataRuler &r) { r.write(out); },
        [](QDataStream &in, KwEditDataRuler &r) { return r.read(in, KwFileVersion()); });
    // The settings check needs a cast because saveDefaults() is not const while the lambda
    // receives a const record.
    KwTest::checkEverySettingReadBack(
        KwEditDataRuler::fieldTable(), base, [](const KwEditDataRuler &r) { const_cast<KwEditDataRuler &>(r).saveDefaults(); },
        [](KwEditDataRuler &r) { r.loadDefaults(false); });

    // Written, read into a new record and written again: the same bytes.
    KwEditDataRuler changed;
    // The values differ from the defaults; the scale type, for one, is 2 by default. A read that
    // did nothing would therefore not reproduce the bytes.
    changed.setScaleType(4);
    changed.setStartAt(-5);
    changed.setFontColor(QColor(10, 20, 30));
    const QByteArray bytes = recordBytes(changed);
    KwEditDataRuler back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    QCOMPARE(recordBytes(back), bytes);

    // A record cut short changes nothing; a version below 2 keeps what the constructor loaded.
    KwEditDataRuler cut;
    // The last four bytes are missing, so read() has to return false. The stream holds scale type
    // 4, and the 2 checked below shows that it was not taken over from the incomplete record.
    QDataStream shortStream(bytes.left(bytes.size() - 4));
    QVERIFY(!cut.read(shortStream, fileVersion));
    QCOMPARE(cut.scaleType(), 2);
    QByteArray old;
    {
        // An old record is built by hand: the base class part, then the version as a 16 bit number
        // and nothing more. A reader that expected ruler fields after version 1 would run off the
        // end and fail.
        QDataStream out(&old, QIODevice::WriteOnly);
        KwEditData().write(out);
        out << qint16(1);
    }
    KwEditDataRuler older;
    // Set before reading, so that a value kept by read() can be told from a default.
    older.setOffset(333);
    QDataStream oldStream(old);
    QVERIFY(older.read(oldStream, fileVersion));
    QCOMPARE(older.offset(), 333.0);
}

// The centre is the first control point and the second sets the radius, here 150 pixels. Lines and
// texts are counted on the recording device, then a few points are probed in a real image.
void TestInstruments::protractor180Scale()
{
    KwFigProtractor p;
    placeTwo(p, KwVector(200, 220), KwVector(350, 220));
    KwRecordingDevice device;
    record(p, device);
    const QPointF m(200, 220);
    // One tick for each degree from 0 to 180, both ends included.
    QCOMPARE(linesFromRadius(device, m, 150), 181);
    int ninety = 0;
    QStringList all;
    for (const auto &t : device.texts) {
        ninety += t.text == QLatin1String("90") ? 1 : 0;
        all << t.text;
    }
    QVERIFY2(ninety == 1, qPrintable(all.join(QLatin1Char(' '))));
    // 18 numbers on each ring and the larger 90.
    QCOMPARE(device.texts.size(), 37);
    // Each ring reads 0 at one end and 180 at the other.
    QCOMPARE(all.count(QStringLiteral("0")), 2);
    QCOMPARE(all.count(QStringLiteral("180")), 2);
    // Neighbours on the inner ring stand apart: its widest number is narrower than the
    // room between two anchors 10 degrees apart, as on the outer ring.
    const double r = 150;
    // The larger 90 below the gap of the ring is left out.
    const RingNumbers inner = ringNumbers(device, m, 0.6 * r, 0.76 * r, 0.06 * r);
    const RingNumbers outer = ringNumbers(device, m, 0.8 * r, 0.9 * r);
    QCOMPARE(inner.count, 18);
    QCOMPARE(outer.count, 18);
    // The chord between two directions 10 degrees apart on a circle of radius 1, about 0.174. At
    // 0.675 * 150 = 101.25 pixels it gives 17.6 pixels of room, and 0.85 of that, 15 pixels, is
    // the widest number allowed on the inner ring.
    const double room = 2 * std::sin(5 * M_PI / 180);
    QVERIFY2(inner.widest < 0.85 * room * 0.675 * r, qPrintable(QString::number(inner.widest)));
    QVERIFY2(outer.widest < 0.85 * room * 0.82 * r, qPrintable(QString::number(outer.widest)));
    QImage image = paintImage(p);
    // The top of the rim, straight above the centre; the next probe lies on the base line at 0.95
    // of the radius.
    QVERIFY(dark(image, QPointF(200, 220 - 150)));
    QVERIFY(dark(image, QPointF(200 + 150 * 0.95, 220)));
    KwTest::saveImage(image, QStringLiteral("instrument-protractor180"));
}

void TestInstruments::protractor360Scale_data()
{
    QTest::addColumn<int>("anticlockwise");
    QTest::newRow("anticlockwise") << 1;
    QTest::newRow("clockwise") << 0;
}

void TestInstruments::protractor360Scale()
{
    QFETCH(int, anticlockwise);
    KwFigProtractor360 p;
    p.editStyle()->setAntiClockwise(qint16(anticlockwise));
    placeTwo(p, KwVector(200, 200), KwVector(350, 200));
    KwRecordingDevice device;
    record(p, device);
    // One tick fewer than 0 to 360 inclusive would give, because 0 and 360 fall on the same place.
    QCOMPARE(linesFromRadius(device, QPointF(200, 200), 150), 360);
    // 36 numbers on each ring: the inner ring is numbered all round, its first quarter
    // (which folds to itself) too, in numbers that stand apart.
    QCOMPARE(device.texts.size(), 36 + 36);
    const RingNumbers inner = ringNumbers(device, QPointF(200, 200), 0.66 * 150, 0.78 * 150);
    QCOMPARE(inner.count, 36);
    QVERIFY2(inner.widest < 0.85 * 2 * std::sin(5 * M_PI / 180) * 0.72 * 150,
             qPrintable(QString::number(inner.widest)));
    // The outer 90 stands above the centre when the scale runs anticlockwise.
    QString top = device.textIn(QRectF(185, 40, 30, 40));
    // Both rectangles are 30 wide around x = 200, the centre's column. The upper one covers y from
    // 40 to 80 and the lower one from 320 to 360, where the rim passes at 50 and 350.
    QString bottom = device.textIn(QRectF(185, 320, 30, 40));
    QVERIFY((anticlockwise ? top : bottom).startsWith(QStringLiteral("90")));
    QVERIFY((anticlockwise ? bottom : top).contains(QStringLiteral("270")));
    QVERIFY(!(anticlockwise ? top : bottom).contains(QStringLiteral("270")));
    QImage image = paintImage(p);
    KwTest::saveImage(image, QStringLiteral("instrument-protractor360-") + QTest::currentDataTag());
}

// Checks where the two protractors can be hit, what their frames are, and that an undo record
// covers both style and geometry.
void TestInstruments::protractorHitsAndUndo()
{
    KwFigProtractor half;
    placeTwo(half, KwVector(0, 0), KwVector(1000, 0));
    QImage image(10, 10, QImage::Format_ARGB32);
    { QPainter p(&image); half.paintScaled(&p, false, nullptr); }
    // The half protractor is hit along its base line, its 90 degree line and its rim. With y
    // growing downwards its arc has negative y. A point between these lines and a point on the
    // missing lower half are both misses.
    QVERIFY(half.Near(KwVector(-500, 3), 5));
    QVERIFY(half.Near(KwVector(2, -600), 5));
    QVERIFY(half.Near(KwVector(0, -1002), 5));
    QVERIFY(!half.Near(KwVector(300, -300), 5));
    QVERIFY(!half.Near(KwVector(0, 1000), 5));
    QCOMPARE(half.extent(2), QRect());

    KwFigProtractor360 full;
    placeTwo(full, KwVector(0, 0), KwVector(1000, 0));
    { QPainter p(&image); full.paintScaled(&p, false, nullptr); }
    QVERIFY(full.Near(KwVector(0, 1001), 5));
    // About 707 from the centre, well inside the rim of 1000, so the inside of the full circle is
    // not a hit.
    QVERIFY(!full.Near(KwVector(500, 500), 5));
    QCOMPARE(full.extent(1), QRect(-1000, -1000, 2000, 2000));
    QCOMPARE(full.extent(2), QRect());

    // The undo copy has to be taken before the changes. One copy carries both the direction in the
    // style and the moved control point, and it must work both ways: undo() brings back the old
    // state and redo() the changed one.
    std::unique_ptr<KwUndoRec> undo(full.makeUndoCopy());
    full.editStyle()->setAntiClockwise(0);
    full.setControlPointPosition(1, KwVector(500, 0));
    undo->undo();
    QCOMPARE(full.style().antiClockwise(), qint16(1));
    QCOMPARE(full.controlPoints().position(1).x, 1000.0);
    undo->redo();
    QCOMPARE(full.style().antiClockwise(), qint16(0));
}

void TestInstruments::protractorRecordStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    // The setting is written before the figure is built, because the figure loads its defaults
    // when it is constructed.
    QSettings().setValue(QStringLiteral("Protractor360/AntiClockWise"), 0);
    KwFigProtractor360 fromSettings;
    QCOMPARE(fromSettings.style().antiClockwise(), qint16(0));
    // Without this the 0 written above would be loaded below and the built-in direction, 1, could
    // not be seen.
    QSettings().clear();
    KwEditDataProtractor360 r;
    r.loadDefaults(false);
    QCOMPARE(r.antiClockwise(), qint16(1));
    r.setAntiClockwise(0);
    r.saveDefaults();
    // The settings key is spelled AntiClockWise while the record text uses m_AntiClockwise. Both
    // spellings are part of the stored formats, so neither can be changed to match the other
    // without losing stored values.
    QCOMPARE(QSettings().value(QStringLiteral("Protractor360/AntiClockWise")).toString(), QStringLiteral("0"));

    const QByteArray bytes = recordBytes(r);
    KwEditDataProtractor360 back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    QCOMPARE(back.antiClockwise(), qint16(0));
    QCOMPARE(recordBytes(back), bytes);

    // Record version 3 holds no direction: the loaded one stays.
    QByteArray old;
    {
        QDataStream out(&old, QIODevice::WriteOnly);
        KwEditData().write(out);
        out << qint16(3);
    }
    KwEditDataProtractor360 older;
    // The default saved above is 0, so a kept 1 can come only from this call.
    older.setAntiClockwise(1);
    QDataStream oldStream(old);
    QVERIFY(older.read(oldStream, fileVersion));
    QCOMPARE(older.antiClockwise(), qint16(1));

    const QString text = r.toRecordText(0);
    QVERIFY(text.contains(QStringLiteral("m_AntiClockwise")));
    KwEditDataProtractor360 fromText;
    fromText.fromRecordText(text);
    QCOMPARE(fromText.antiClockwise(), qint16(0));
}

// Whole degrees become a reduced fraction of pi: 120 / 180 is 2/3 and 370 / 180 is 37/18. An angle
// that is not a whole number of degrees is written as a plain number, so 57.29577951 degrees reads
// 1. Only one turn reads 0; two turns keep their 4pi.
void TestInstruments::unitCircleRadianTexts_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("90") << 90.0 << "pi/2";
    QTest::newRow("180") << 180.0 << "pi";
    QTest::newRow("270") << 270.0 << "3pi/2";
    QTest::newRow("120") << 120.0 << "2pi/3";
    QTest::newRow("370") << 370.0 << "37pi/18";
    QTest::newRow("-30") << -30.0 << "-pi/6";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("not whole") << 57.29577951 << "1";
    // A full turn, and anything within 0.01 degrees of it, reads 0.
    QTest::newRow("360") << 360.0 << "0";
    QTest::newRow("just short of 360") << 359.995 << "0";
    QTest::newRow("just past 360") << 360.005 << "0";
    QTest::newRow("720 is two turns") << 720.0 << "4pi";
}

void TestInstruments::unitCircleRadianTexts()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    // The divisor is 180 / pi rounded to eight decimals, so the radians passed in are slightly
    // off. The text must still recognise whole degrees: at 720 the error is about 0.00000004
    // degrees.
    QCOMPARE(KwFigUnitCircle::radianText(degrees / 57.29577951), text);
}

// Every whole degree from 1 to 720 against sympy's exact multiple of pi.
void TestInstruments::unitCircleRadianTextsAgreeWithSympy()
{
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty())
        QSKIP("python3 (with sympy) is not installed");
    // The script prints one line for each degree and removes the multiplication signs, so that
    // 2*pi/3 becomes 2pi/3 as radianText writes it. If sympy is absent it prints a marker and
    // exits with 0, which lets the test skip and not fail at the exit code.
    QString script = QStringLiteral(
        "import sys\ntry:\n    from sympy import Rational, pi\nexcept ImportError:\n    print('NOSYMPY'); sys.exit(0)\n"
        "for n in range(1, 721):\n    print(str(Rational(n, 180) * pi).replace('*', ''))\n");
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(python, {QStringLiteral("-c"), script}, &output, &errors), 0);
    if (output.startsWith(QLatin1String("NOSYMPY")))
        QSKIP("sympy is not installed");
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Checked before the loop because lines.at(n - 1) needs an entry for each n up to 720.
    QCOMPARE(lines.size(), 720);
    for (int n = 1; n <= 720; ++n) {
        const double radians = n / 57.29577951;
        // One full turn reads 0 (the point is back where it started).
        QCOMPARE(KwFigUnitCircle::radianText(radians), n == 360 ? QStringLiteral("0") : lines.at(n - 1).trimmed());
    }
}

void TestInstruments::unitCircleAngleTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typeBefore");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("degrees");
    QTest::newRow("grave accent") << QStringLiteral("45`") << 1 << 0 << 45.0;
    QTest::newRow("pi") << QStringLiteral("pi/3") << 0 << 1 << 60.0;
    QTest::newRow("both, pi wins") << QStringLiteral("pi/3`") << 0 << 1 << 60.0;
    QTest::newRow("pi sign as shown") << QStringLiteral("\u03c0/3") << 0 << 1 << 60.0;
    QTest::newRow("radians") << QStringLiteral("2") << 1 << 1 << 2 * 57.29577951;
    QTest::newRow("degrees") << QStringLiteral("2") << 0 << 0 << 2.0;
    QTest::newRow("unreadable keeps") << QStringLiteral("abc") << 0 << 0 << 30.0;
    QTest::newRow("empty keeps") << QString() << 0 << 0 << 30.0;
}

void TestInstruments::unitCircleAngleTexts()
{
    QFETCH(QString, text);
    QFETCH(int, typeBefore);
    QFETCH(int, type);
    QFETCH(double, degrees);
    KwFigUnitCircle u;
    placeTwo(u, KwVector(0, 0), KwVector(100, 0));
    // The start of 30 degrees is what the unreadable and empty rows expect to keep. This call has
    // to come before the text is set, because setAngle also rewrites the stored angle text.
    u.setAngle(30 / 57.29577951);
    u.editStyle()->setAngleType(typeBefore);
    u.editStyle()->setAngle(text);
    u.angleFromText();
    QCOMPARE(u.style().angleType(), type);
    QVERIFY(std::fabs(u.angle() * 57.29577951 - degrees) < 1e-6);
}

// Follows the angle through a series of keys: Up adds 1, Shift with Up adds 10, Home returns to 0
// and PageDown takes off 10. Then 38 times PageUp leads from -10 to 370, so the angle is not
// folded back at a full turn.
void TestInstruments::unitCircleKeys()
{
    KwFigUnitCircle u;
    placeTwo(u, KwVector(1000, 1000), KwVector(2000, 1000));
    // Takes the starting angle from the points. The second lies straight to the right of the
    // first, so the series begins at 0.
    u.angleFromPoints();
    KwUndoStack stack;
    // Returns what keyPress returns: true for a key the figure used, false for one it leaves
    // alone. The undo stack is passed in so that key changes can be taken back below.
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, k, m);
        return u.keyPress(&event, &stack);
    };
    QVERIFY(key(Qt::Key_Up));
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("1") + QChar(0x00B0));
    QVERIFY(key(Qt::Key_Up, Qt::ShiftModifier));
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("11") + QChar(0x00B0));
    QVERIFY(key(Qt::Key_Home));
    QVERIFY(key(Qt::Key_PageDown));
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("-10") + QChar(0x00B0));
    // A negative angle lies below the axis, where y is larger than the centre's 1000.
    QVERIFY(u.controlPoints().position(1).y > 1000);
    // Keys the figure does not use must return false and leave the angle alone, as the reading
    // after them confirms.
    QVERIFY(!key(Qt::Key_Left));
    QVERIFY(!key(Qt::Key_End));
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("-10") + QChar(0x00B0));
    for (int i = 0; i < 38; ++i)
        key(Qt::Key_PageUp);
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("370") + QChar(0x00B0));
    QCOMPARE(u.variableValue(QStringLiteral("$radians")), QStringLiteral("37\u03c0/18"));
    QVERIFY(std::fabs(u.controlPoints().position(1).y - (1000 - 1000 * std::sin(10 / 57.29577951)))
            < 1e-6);

    // Undo of the last key brings back the point and the angle held before it.
    QVERIFY(stack.beginUndo() >= 0);
    // The records of one undo step are fetched between beginUndo() and endUndo() until nextUndo()
    // returns null. Just the last PageUp is taken back, from 370 to 360 degrees.
    while (KwUndoRec *r = stack.nextUndo())
        r->undo();
    stack.endUndo();
    // Exactly one turn reads 0.
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("0") + QChar(0x00B0));
    QVERIFY(std::fabs(u.controlPoints().position(1).y - 1000) < 1e-6);
}

void TestInstruments::unitCircleVariables()
{
    KwFigUnitCircle u;
    placeTwo(u, KwVector(0, 0), KwVector(100, 0));
    u.setAngle(M_PI / 2);
    // M_PI / 2 is not exactly a right angle, and std::tan would give a huge finite number for it.
    // The figure has to recognise the pole and show asterisks, and to show a cotangent of almost
    // nothing as 0.
    QCOMPARE(u.variableValue(QStringLiteral("$tan")), QStringLiteral("***"));
    QCOMPARE(u.variableValue(QStringLiteral("$cot")), QStringLiteral("0"));
    QCOMPARE(u.variableValue(QStringLiteral("$sin")), QStringLiteral("1"));
    u.setAngle(0);
    QCOMPARE(u.variableValue(QStringLiteral("$tan")), QStringLiteral("0"));
    QCOMPARE(u.variableValue(QStringLiteral("$cot")), QStringLiteral("***"));
    // The type is set before the angle because setAngle writes the stored text in the type then in
    // force.
    u.editStyle()->setAngleType(1);
    u.setAngle(2 * M_PI / 3);
    // What annotations show has the sign; the stored text keeps "pi".
    QCOMPARE(u.variableValue(QStringLiteral("$angle")), QStringLiteral("2\u03c0/3"));
    QCOMPARE(u.style().angle(), QStringLiteral("2pi/3"));
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("120") + QChar(0x00B0));

    // A point dragged to just below the x axis, 359.995 degrees round, reads 0.
    placeTwo(u, KwVector(0, 0), KwVector(100, 100 * std::tan(0.005 / 57.29577951)));
    // With y growing downwards the second point is just below the axis. The angle becomes exactly
    // 0, not almost 2 pi, so that number and texts agree.
    u.angleFromPoints();
    QCOMPARE(u.angle(), 0.0);
    QCOMPARE(u.variableValue(QStringLiteral("$radians")), QStringLiteral("0"));
    QCOMPARE(u.style().angle(), QStringLiteral("0"));
}

// The unit circle at 120 degrees with the tangent and cotangent shown: the point, the
// segments and the frame that takes in the tangent lines.
void TestInstruments::unitCirclePicture()
{
    KwFigUnitCircle u;
    u.editStyle()->setShowCot(true);
    placeTwo(u, KwVector(200, 200), KwVector(300, 200));
    u.setAngle(2 * M_PI / 3);
    const QPointF p(200 + 100 * std::cos(2 * M_PI / 3), 200 - 100 * std::sin(2 * M_PI / 3));
    // setAngle also moves the second control point round the circle, here to (150, 113.4).
    QVERIFY(std::fabs(u.controlPoints().position(1).x - p.x()) < 1e-6);
    KwRecordingDevice device;
    record(u, device);
    // Sine red from the axis up to the point, cosine green, radius blue.
    const auto sine = device.linesOfColour(Qt::red);
    QCOMPARE(sine.size(), 1);
    // The sine line is 100 * sin 120 = 86.6 pixels high, so the limit of 85 leaves room for
    // rounding.
    QVERIFY(std::fabs(sine.at(0).line.dy()) > 85);
    QCOMPARE(device.linesOfColour(Qt::green).size(), 1);
    QCOMPARE(device.linesOfColour(Qt::blue).size(), 1);
    QImage image = paintImage(u);
    QVERIFY(dark(image, p));
    KwTest::saveImage(image, QStringLiteral("instrument-unitcircle-120"));
    // At 30 degrees the cotangent reaches 173.2 along the top tangent: the frame grows.
    u.setAngle(M_PI / 6);
    // The device still holds the picture at 120 degrees. The figure is recorded again after the
    // new angle and before its frame is asked for.
    device.clear();
    record(u, device);
    const QRect frame = u.extent(0);
    // The expected right edge is 398.03. The 190.53 is 1.1 times the cotangent's 173.2, so the
    // axis reaches a little beyond the cotangent's end.
    QVERIFY2(std::fabs(frame.x() + frame.width() - (200 + 190.53 + 7.5)) < 1.5,
             qPrintable(QString::number(frame.x() + frame.width())));
    // On the top tangent, 180 right of the centre: outside the circle but inside the grown frame.
    // The point below is 130 under the centre, outside both.
    QVERIFY(u.Near(KwVector(380, 100), 0));
    QVERIFY(!u.Near(KwVector(200, 330), 0));
    // Beyond one turn the arc is a spiral ending in an arrow.
    u.setAngle(370 / 57.29577951);
    QImage spiral = paintImage(u);
    KwTest::saveImage(spiral, QStringLiteral("instrument-unitcircle-370"));
}

void TestInstruments::unitCircleTangentBranches_data()
{
    QTest::addColumn<double>("degrees");
    // The angles cover the four quadrants and avoid multiples of 90, where the tangent or the
    // cotangent has no end point.
    for (double d : {30.0, 60.0, 120.0, 210.0, 300.0, 330.0})
        QTest::newRow(qPrintable(QString::number(d))) << d;
}

// The two mirrored branches: the tangent from the point to the right-hand line x = r, the
// cotangent to the top line y = r, each with its axis through its far end.
void TestInstruments::unitCircleTangentBranches()
{
    QFETCH(double, degrees);
    KwFigUnitCircle u;
    u.editStyle()->setShowCot(true);
    {
        // The tangent and the cotangent each get a colour of their own, so that linesOfColour()
        // finds exactly one line for each. The pen is fetched, changed and set again to put the
        // change into the style.
        KwPen pen = u.editStyle()->tanPen();
        pen.setColor(QColor(10, 200, 10));
        u.editStyle()->setTanPen(pen);
    }
    {
        KwPen pen = u.editStyle()->cotPen();
        pen.setColor(QColor(200, 10, 200));
        u.editStyle()->setCotPen(pen);
    }
    placeTwo(u, KwVector(300, 300), KwVector(400, 300));
    const double a = degrees / 57.29577951;
    u.setAngle(a);
    KwRecordingDevice device;
    record(u, device);
    const QPointF p(300 + 100 * std::cos(a), 300 - 100 * std::sin(a));
    // Signed distances along the two tangent lines. At 120 degrees t = -173.2 and k = -57.7, so
    // the tangent ends at (400, 473.2), below the centre, and the cotangent at (242.3, 200), left
    // of it.
    const double t = 100 * std::tan(a);
    const double k = 100 / std::tan(a);
    const auto tangent = device.linesOfColour(QColor(10, 200, 10));
    const auto cotangent = device.linesOfColour(QColor(200, 10, 200));
    QCOMPARE(tangent.size(), 1);
    QCOMPARE(cotangent.size(), 1);
    // Direction matters here too: each line starts at the point on the circle and ends on its
    // tangent line.
    QVERIFY(QLineF(tangent.at(0).line.p1(), p).length() < 1.5);
    QVERIFY(QLineF(tangent.at(0).line.p2(), QPointF(400, 300 - t)).length() < 1.5);
    QVERIFY(QLineF(cotangent.at(0).line.p1(), p).length() < 1.5);
    QVERIFY(QLineF(cotangent.at(0).line.p2(), QPointF(300 + k, 200)).length() < 1.5);
    // The frame takes in both far ends.
    const QRect frame = u.extent(0);
    QVERIFY(frame.contains(QPoint(400, int(300 - t))) && frame.contains(QPoint(int(300 + k), 200)));
}

// 3600 radians are about 573 turns, -1000 about 159 turns the other way and 200 about 32. All are
// squeezed into a circle of 180 pixels, which is less than one pixel a turn for the first row.
void TestInstruments::unitCircleDenseSpiral_data()
{
    QTest::addColumn<double>("theta");
    QTest::addColumn<QString>("thickness");
    QTest::newRow("3600 rad, 1pt") << 3600.0 << QStringLiteral("1pt");
    QTest::newRow("-1000 rad, 2pt") << -1000.0 << QStringLiteral("2pt");
    QTest::newRow("200 rad, 1pt") << 200.0 << QStringLiteral("1pt");
}

// A spiral whose turns overlap is painted as its first and last turn with the band
// between filled: the same picture as every turn stroked, which a pen one step short of
// opaque still gets.
void TestInstruments::unitCircleDenseSpiral()
{
    QFETCH(double, theta);
    QFETCH(QString, thickness);
    KwFigUnitCircle u;
    placeTwo(u, KwVector(200, 200), KwVector(380, 200));
    {
        KwPen pen = u.editStyle()->arcPen();
        pen.setColor(Qt::black);
        u.editStyle()->setArcPen(pen);
    }
    {
        KwPen pen = u.editStyle()->arcPen();
        pen.setWidthText(thickness);
        u.editStyle()->setArcPen(pen);
    }
    u.setAngle(theta);
    const QImage band = paintImage(u);
    {
        KwPen pen = u.editStyle()->arcPen();
        // An alpha of 254 out of 255 is next to invisible in the picture but makes the pen no
        // longer opaque, which selects the stroked way of painting. Angle and width stay the same,
        // so the two images can be compared.
        pen.setColor(QColor(0, 0, 0, 254));
        u.editStyle()->setArcPen(pen);
    }
    const QImage strokes = paintImage(u);
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            const int a = qGray(band.pixel(x, y));
            const int b = qGray(strokes.pixel(x, y));
            // Small differences in antialiasing are let through: two pixels differ only if their
            // grey values are more than 24 of 255 apart.
            if (std::abs(a - b) > 24)
                ++differing;
            if (a < 128)
                ++inked;
        }
    }
    KwTest::saveImage(band, QStringLiteral("instrument-spiral-band-") + QTest::currentDataTag());
    KwTest::saveImage(strokes, QStringLiteral("instrument-spiral-strokes-") + QTest::currentDataTag());
    // Two blank pictures would agree perfectly, so enough ink is required first. The limit on
    // differences is then one pixel in 500 inked ones: for 10000 dark pixels, 20 may differ.
    QVERIFY(inked > 1000);
    QVERIFY2(differing <= inked / 500, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
}

// Builds a unit circle the way a user does, with two clicks, and then checks its record and the
// figure's own stream.
void TestInstruments::unitCircleCreationAndStreams()
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwFigUnitCircle u;
    GADAttractedPoint centre(KwVector(1000, 1000));
    u.setCreationPoint(&centre);
    // The first click sets the centre and reports that the figure is unfinished; the second, on
    // the circle, completes it.
    QVERIFY(!u.creationClick());
    // Deliberately not a whole number of degrees: the finished figure must read 30.
    const double a = 30.4 / 57.29577951;
    GADAttractedPoint onCircle(KwVector(1000 + 500 * std::cos(a), 1000 - 500 * std::sin(a)));
    u.setCreationPoint(&onCircle);
    QVERIFY(u.creationClick());
    QCOMPARE(u.variableValue(QStringLiteral("$degrees")), QStringLiteral("30") + QChar(0x00B0));

    KwEditDataUnitCircle base;
    base.loadDefaults(false);
    KwTest::checkEveryFieldStreamed(
        KwEditDataUnitCircle::fieldTable(), base,
        [](QDataStream &out, const KwEditDataUnitCircle &r) { r.write(out); },
        [](QDataStream &in, KwEditDataUnitCircle &r) { return r.read(in, KwFileVersion()); });

    // The figure record read back takes its angle from the stored text.
    u.editStyle()->setAngleType(1);
    u.setAngle(2 * M_PI / 3);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(u.write(out));
    }
    KwFigUnitCircle back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    QVERIFY(std::fabs(back.angle() - 2 * M_PI / 3) < 1e-9);
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        QVERIFY(back.write(out));
    }
    // Writing the figure that was read must give the same bytes, so nothing is lost or altered on
    // the way through.
    QCOMPARE(again, bytes);
}

// Hours are reduced to 0 to 11, so 15:45 gives 3 and 12:00 gives 0. Too many minutes or seconds
// carry over: 10:75 is 11:15 and 2:30:90 is 2:31:30. Three or four digits without a separator
// split before the last two, as 930 does into 9:30.
void TestInstruments::clockTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::newRow("3:00") << "3:00" << 3 << 0 << 0;
    QTest::newRow("15:45") << "15:45" << 3 << 45 << 0;
    QTest::newRow("12:00") << "12:00" << 0 << 0 << 0;
    QTest::newRow("930") << "930" << 9 << 30 << 0;
    // A lone number of one or two digits serves as hour and as minute: 5 gives 5:05, and 12 gives
    // 0:12 once the hour is reduced.
    QTest::newRow("5") << "5" << 5 << 5 << 0;
    QTest::newRow("12") << "12" << 0 << 12 << 0;
    QTest::newRow("1234") << "1234" << 0 << 34 << 0;
    QTest::newRow("10:75") << "10:75" << 11 << 15 << 0;
    QTest::newRow("2:30:90") << "2:30:90" << 2 << 31 << 30;
    QTest::newRow("3.15") << "3.15" << 3 << 15 << 0;
    QTest::newRow("3:30 pm") << "3:30 pm" << 3 << 30 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    // The first number does not fit an integer. The expected 1:39 is just the 99 minutes carried
    // over, so the hours add nothing.
    QTest::newRow("huge digits") << "99999999999999999999:99" << 1 << 39 << 0;
}

void TestInstruments::clockTimes()
{
    QFETCH(QString, text);
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    const KwFigClock::Time t = KwFigClock::parseTime(text);
    QCOMPARE(t.hours, h);
    QCOMPARE(t.minutes, m);
    QCOMPARE(t.seconds, s);
}

// The hands drawn at their angles: ink along each hand, none where no hand points.
void TestInstruments::clockHandsInThePicture()
{
    KwFigClock clock;
    clock.editStyle()->setTime(QStringLiteral("6:30:20"));
    clock.editStyle()->setShowSecondHand(true);
    // A square of side 300 pixels at scale 1, corners 0 to 3 round it.
    clock.setControlPointPosition(0, KwVector(50, 50));
    // The corners go clockwise on the screen from the top left. The face is the circle inside the
    // square, with its centre at (200, 200) and a radius of half the side.
    clock.setControlPointPosition(1, KwVector(350, 50));
    clock.setControlPointPosition(2, KwVector(350, 350));
    clock.setControlPointPosition(3, KwVector(50, 350));
    clock.setScale(1.0);
    clock.UpdateGeometryInfo();
    QCOMPARE(clock.face().radius(), 150.0);
    const KwFigClock::Time t = KwFigClock::parseTime(clock.style().time());
    // The hour hand moves 30 degrees an hour, half a degree a minute and 1/120 of a degree a
    // second: 180 + 15 + 0.167. The minute hand moves 6 degrees a minute and a tenth of a degree a
    // second: 180 + 2 = 182.
    QVERIFY(std::fabs(KwFigClock::hourAngle(t) - (180 + 15 + 20.0 / 120)) < 1e-9);
    QCOMPARE(KwFigClock::minuteAngle(t), 182.0);
    const QImage image = paintImage(clock);
    KwTest::saveImage(image, QStringLiteral("instrument-clock-6-30-20"));
    // Clock angles start at 12 and run clockwise, so sine goes to x and cosine, negated, to y. An
    // angle of 90 degrees gives a point straight to the right of the centre.
    auto along = [](double degrees, double length) {
        const double a = degrees / 57.29577951;
        return QPointF(200 + std::sin(a) * length, 200 - std::cos(a) * length);
    };
    QVERIFY(dark(image, along(KwFigClock::hourAngle(t), 0.5 * 150)));
    QVERIFY(dark(image, along(182.0, 0.8 * 150)));
    // The second hand at 20 seconds stands at 20 * 6 = 120 degrees. The probe lies far out, at
    // 0.85 of the radius.
    QVERIFY(dark(image, along(120.0, 0.85 * 150)));
    QVERIFY(!dark(image, along(90.0, 0.5 * 150)));
    QVERIFY(!dark(image, along(300.0, 0.5 * 150)));
    // The numbers use the font colour; in the raster pass they are left out.
    KwRecordingDevice device;
    record(clock, device);
    QCOMPARE(device.texts.size(), 12);
    clock.setDrawMode(3);
    // Needed before the second recording, or the 12 numbers of the first would still be in the
    // list.
    device.clear();
    record(clock, device);
    QCOMPARE(device.texts.size(), 0);
    // Back to the normal mode, so that the hit tests below do not run in the mode without numbers.
    clock.setDrawMode(0);
    // Only the rim is hit.
    QVERIFY(clock.Near(KwVector(200, 50.5), 1));
    // The centre, where the hands meet, is not a hit; the point tested before it lies half a pixel
    // inside the rim, within the tolerance of 1.
    QVERIFY(!clock.Near(KwVector(200, 200), 1));
    QCOMPARE(clock.extent(1), QRect(50, 50, 300, 300));
}

// Checks that the clock's fields survive streams and settings, and which values a new clock takes
// from saved defaults.
void TestInstruments::clockRecordStreams()
{
    KwEditDataClock base;
    base.loadDefaults(false);
    KwTest::checkEveryFieldStreamed(
        KwEditDataClock::fieldTable(), base,
        [](QDataStream &out, const KwEditDataClock &r) { r.write(out); },
        [](QDataStream &in, KwEditDataClock &r) { return r.read(in, KwFileVersion()); });
    KwTest::checkEverySettingReadBack(
        KwEditDataClock::fieldTable(), base,
        [](const KwEditDataClock &r) { const_cast<KwEditDataClock &>(r).saveDefaults(); },
        [](KwEditDataClock &r) { r.loadDefaults(false); });
    // The time is not a default: a new clock shows 12:00 after the defaults were saved.
    KwFigClock clock;
    clock.editStyle()->setTime(QStringLiteral("4:20"));
    // The counterpart to the time: this flag is a default and must turn up in the next clock. It
    // shows that the saved defaults were really loaded, so that 12:00 there is not merely the
    // result of nothing being read.
    clock.editStyle()->setShowMinutes(false);
    clock.editStyle()->saveDefaults();
    KwFigClock next;
    QCOMPARE(next.style().time(), QStringLiteral("12:00"));
    QVERIFY(!next.style().showMinutes());
    QCOMPARE(next.variableValue(QStringLiteral("$TIME")), QStringLiteral("12:00"));
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class; without it the class's meta-object code would be undefined at link time.
KW_TEST_MAIN(TestInstruments)
#include "tst_instruments.moc"
