/*
 * Tests a bearing figure made of three control points: 0 is the origin, 1 the end of the bearing
 * line and 2 the end of the north line. Angles are read clockwise from north on a page whose y
 * axis grows downwards, and most cases start from the same layout built by place() and then
 * compare texts, angles or point positions. The remaining cases cover creation by clicks, writing
 * and reading the style record, the properties dialog and the painted result. The dialog case
 * swaps in a scripted dialog runner, so no user input is needed.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"

#include "figures/dialogs/kwbearingsproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/marks/kwfigbearing.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

using KwTest::at;

// Stands in for the modal dialog loop: exec() hands the dialog to a callback that can fill it in
// and return the result code. With no callback set, the dialog counts as cancelled.
class DrivenDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> handler;
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

// Origin at (5000, 5000), north 1000 up the page, bearing line of length 2000 at angle.
void place(KwFigBearing &b, double bearingDegrees)
{
    b.setControlPointPosition(0, KwVector(5000, 5000));
    b.setControlPointPosition(2, KwVector(5000, 4000));
    // Dividing by degrees per radian gives t. Sine goes to x and minus cosine to y, so 0 points up
    // the page and 90 to the right: place(b, 90) puts point 1 at (7000, 5000).
    const double t = bearingDegrees / 57.29577951;
    b.setControlPointPosition(1, KwVector(5000 + 2000 * std::sin(t), 5000 - 2000 * std::cos(t)));
    b.UpdateGeometryInfo();
}

// Reads the literal as UTF-8, so the degree sign becomes one character in the expected text.
QString deg(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Qt Test runs the private slots as test functions and feeds each one the rows of its matching
// _data slot. The class is declared in a .cpp file, so the moc output has to be included at the
// end.
class TestBearingFigure : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void compassSectors_data();
    void compassSectors();
    void typedBearing_data();
    void typedBearing();
    void setBearingReduces();
    void zeroLengthBearing();
    void movesAndSharedNorth();
    void creation();
    void recordRoundTrip();
    void version4ArrowSizes();
    void properties_data();
    void properties();
    void drawing();
};

// True bearings are padded to three digits and quadrant angles to two. The quadrant text counts
// from the nearer of north and south: 135 gives 180 - 135 = 45 east of south, 185 gives 5 west of
// south, 300 gives 360 - 300 = 60 west of north. Due east is just the letter E.
void TestBearingFigure::texts_data()
{
    QTest::addColumn<double>("bearing");
    QTest::addColumn<QString>("trueText");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("compass");
    QTest::newRow("east") << 90.0 << deg("090°") << "E" << "E";
    QTest::newRow("south-east") << 135.0 << deg("135°") << deg("S 45°E") << "SE";
    QTest::newRow("5") << 5.0 << deg("005°") << deg("N 05°E") << "N";
    QTest::newRow("30") << 30.0 << deg("030°") << deg("N 30°E") << "NNE";
    QTest::newRow("95") << 95.0 << deg("095°") << deg("S 85°E") << "E";
    QTest::newRow("185") << 185.0 << deg("185°") << deg("S 05°W") << "S";
    QTest::newRow("300") << 300.0 << deg("300°") << deg("N 60°W") << "WNW";
}

void TestBearingFigure::texts()
{
    QFETCH(double, bearing);
    QFETCH(QString, trueText);
    QFETCH(QString, relative);
    QFETCH(QString, compass);
    KwFigBearing b;
    place(b, bearing);
    // QCOMPARE compares doubles with a relative tolerance, which absorbs the rounding from the
    // sine and cosine in place().
    QCOMPARE(b.bearingAngle(), bearing);
    QCOMPARE(b.variableValue("$TRUE"), trueText);
    QCOMPARE(b.variableValue("$relative"), relative);
    QCOMPARE(b.variableValue("$compass"), compass);
    // $bearing follows the style chosen for the figure, and a new figure starts with the true
    // bearing. Styles 1 and 2 switch bearingText() to the quadrant and compass forms, and 3 lies
    // outside the known styles and gives Error.
    QCOMPARE(b.variableValue("$bearing"), trueText);
    b.editStyle()->setBearingStyle(1);
    QCOMPARE(b.bearingText(), relative);
    b.editStyle()->setBearingStyle(2);
    QCOMPARE(b.bearingText(), compass);
    b.editStyle()->setBearingStyle(3);
    QCOMPARE(b.bearingText(), QStringLiteral("Error"));
    QVERIFY(b.variableValue("$u").isEmpty());
}

// The sixteen compass points each cover 22.5 degrees centred on their own direction, so the
// borders lie at 11.25, 78.75, 168.75 and 348.75. The rows sit on both sides of these borders.
// Values from 349 to 360 wrap back to N, while anything below 0 or above 360 is an error.
void TestBearingFigure::compassSectors_data()
{
    QTest::addColumn<double>("bearing");
    QTest::addColumn<QString>("compass");
    QTest::newRow("11") << 11.0 << "N";
    QTest::newRow("12") << 12.0 << "NNE";
    // A value exactly on a border belongs to the next sector clockwise: (11.25 + 11.25) / 22.5 =
    // 1, the first sector after N.
    QTest::newRow("11.25") << 11.25 << "NNE";
    QTest::newRow("78") << 78.0 << "ENE";
    QTest::newRow("79") << 79.0 << "E";
    QTest::newRow("168") << 168.0 << "SSE";
    QTest::newRow("169") << 169.0 << "S";
    QTest::newRow("348") << 348.0 << "NNW";
    QTest::newRow("349") << 349.0 << "N";
    QTest::newRow("360") << 360.0 << "N";
    QTest::newRow("outside") << 361.0 << "Error";
    QTest::newRow("negative") << -1.0 << "Error";
}

void TestBearingFigure::compassSectors()
{
    QFETCH(double, bearing);
    QFETCH(QString, compass);
    QCOMPARE(KwFigBearing::compassPointText(bearing), compass);
}

// Blanks, the letter o and the backtick are skipped, so "1 2 0" reads as 120, while " o ` " leaves
// nothing and is refused. Compass names must be in capitals. Refused rows expect 200, the bearing
// the test starts from.
void TestBearingFigure::typedBearing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("bearing");
    QTest::newRow("digits") << "45" << true << 45.0;
    QTest::newRow("name") << "NW" << true << 315.0;
    QTest::newRow("spaced digits") << "1 2 0" << true << 120.0;
    QTest::newRow("letter o") << "o90" << true << 90.0;
    QTest::newRow("degree sign") << deg("45°") << false << 200.0;
    QTest::newRow("quadrant") << "N45E" << false << 200.0;
    QTest::newRow("minus") << "-90" << false << 200.0;
    QTest::newRow("empty") << "" << false << 200.0;
    QTest::newRow("only blanks") << " o ` " << false << 200.0;
    QTest::newRow("lower-case name") << "nw" << false << 200.0;
    // Four hundred nines exceed the range of a double, yet the text is accepted. The expected -1
    // tells typedBearing() to skip the angle check, leaving only the length of the line to verify.
    QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << true << -1.0;
}

void TestBearingFigure::typedBearing()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, bearing);
    KwFigBearing b;
    place(b, 200);
    const KwVector before = b.controlPoints().position(1);
    QCOMPARE(b.setBearingFromText(text), accepted);
    if (bearing >= 0)
        QCOMPARE(b.bearingAngle(), bearing);
    if (!accepted)
        QCOMPARE(b.controlPoints().position(1).x, before.x);
    // The bearing line keeps its length.
    QVERIFY(
        std::fabs((b.controlPoints().position(1) - b.controlPoints().position(0)).length() - 2000)
        < 1e-6);
}

// setBearing() brings finite angles into range by whole turns, so -90 becomes 270. Values that are
// not finite are refused and leave the line where it was.
void TestBearingFigure::setBearingReduces()
{
    KwFigBearing b;
    place(b, 10);
    QVERIFY(b.setBearing(-90));
    QCOMPARE(b.bearingAngle(), 270.0);
    // 720 comes down to 360: the line lies along north.
    QVERIFY(b.setBearing(720));
    QVERIFY(std::fabs(b.controlPoints().position(1).x - 5000) < 1e-6);
    QVERIFY(b.controlPoints().position(1).y < 5000);
    // Even a huge angle must end in finite coordinates, since a bad value would be stored in the
    // control point.
    QVERIFY(b.setBearing(1e300));
    QVERIFY(std::isfinite(b.controlPoints().position(1).x));
    const KwVector before = b.controlPoints().position(1);
    QVERIFY(!b.setBearing(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!b.setBearing(std::numeric_limits<double>::infinity()));
    QCOMPARE(b.controlPoints().position(1).x, before.x);
}

// With point 1 on the origin there is no direction to measure, so the angle is the noBearing
// marker and the texts read Error.
void TestBearingFigure::zeroLengthBearing()
{
    KwFigBearing b;
    place(b, 0);
    b.setControlPointPosition(1, b.controlPoints().position(0));
    QCOMPARE(b.bearingAngle(), KwFigBearing::noBearing);
    QCOMPARE(b.compassPointText(), QStringLiteral("Error"));
    QCOMPARE(b.relativeBearingText(), QStringLiteral("Error"));
    // Setting an angle still succeeds here, but turning a line of length zero leaves its end on
    // the origin.
    QVERIFY(b.setBearing(90));
    QCOMPARE(b.controlPoints().position(1).x, 5000.0);
    // North on the origin: setNorth keeps it there.
    place(b, 45);
    b.setControlPointPosition(2, b.controlPoints().position(0));
    b.setNorth(KwVector(1, 0));
    QCOMPARE(b.controlPoints().position(2).x, 5000.0);
}

void TestBearingFigure::movesAndSharedNorth()
{
    KwFigBearing a;
    KwFigBearing other;
    place(a, 90);
    place(other, 45);
    // The page's part: every newNorth goes to each bearing of the drawing.
    QObject::connect(&a, &KwFigBearing::newNorth, &other,
                     [&other](KwVector v) { other.setNorth(v); });
    // The signal spy stores the arguments as QVariants, so the type is registered before the spy
    // is created.
    qRegisterMetaType<KwVector>("KwVector");
    QSignalSpy spy(&a, &KwFigBearing::newNorth);

    // Moving the origin by 1000 to the right carries the north point along, from (5000, 4000) to
    // (6000, 4000). Moving the origin or the bearing end does not announce a new north, which is
    // why the spy is still empty afterwards.
    a.ModifyCP(0, at(6000, 5000), KwVector(6000, 5000), false, false);
    QCOMPARE(a.controlPoints().position(2).x, 6000.0);
    QCOMPARE(a.controlPoints().position(2).y, 4000.0);
    a.ModifyCP(1, at(6000, 7000), KwVector(6000, 7000), false, false);
    QCOMPARE(a.controlPoints().position(2).x, 6000.0);
    QCOMPARE(a.bearingAngle(), 180.0);
    QCOMPARE(spy.count(), 0);

    // North turned to the right: the bearing line pointing down now reads 90.
    a.ModifyCP(2, at(7000, 5000), KwVector(7000, 5000), false, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(a.bearingAngle(), 90.0);
    // The other bearing keeps its north length and its line: 45 becomes 315.
    QVERIFY(
        std::fabs((other.controlPoints().position(2) - other.controlPoints().position(0)).length()
                  - 1000)
        < 1e-6);
    // The second figure's north now points right from its origin, so its end is level with it at y
    // 5000. Its line still points 45 from the top of the page, which is 45 - 90 = -45, or 315,
    // from the new north.
    QCOMPARE(other.controlPoints().position(2).y, 5000.0);
    QCOMPARE(other.bearingAngle(), 315.0);
}

// The first creation point also places north 1000 above it, at y 2000. The first click returns
// false because the line still needs its end; the second, 2000 to the right, completes the figure
// at 90 degrees.
void TestBearingFigure::creation()
{
    KwFigBearing b;
    GADAttractedPoint p = at(2000, 3000);
    b.setCreationPoint(&p);
    QCOMPARE(b.controlPoints().position(2).y, 2000.0);
    QVERIFY(!b.creationClick());
    p = at(4000, 3000);
    b.setCreationPoint(&p);
    QVERIFY(b.creationClick());
    QCOMPARE(b.bearingAngle(), 90.0);
    QCOMPARE(b.type(), 52);

    // The factory has to map the same number that type() reports to this class; the cast gives
    // null for any other figure.
    KwFigure *made = GADFactory::global().createFigure(52, false, -1);
    QVERIFY(dynamic_cast<KwFigBearing *>(made));
}

void TestBearingFigure::recordRoundTrip()
{
    KwFigBearing b;
    b.editStyle()->setArrowSize(14);
    b.editStyle()->setShowArc(false);
    b.editStyle()->setCrossRatio(0.5);
    b.editStyle()->setBearingStyle(2);
    b.editStyle()->setFontColor(Qt::red);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(b.style().write(out));
    }
    KwEditDataBearing read;
    QDataStream in(bytes);
    QVERIFY(read.read(in, KwFileVersion()));
    QCOMPARE(read.arrowSize(), 14);
    QCOMPARE(read.showArc(), false);
    QCOMPARE(read.crossRatio(), 0.5);
    QCOMPARE(read.bearingStyle(), 2);
    QCOMPARE(read.fontColor(), QColor(Qt::red));
    // Reaching the end shows that read() consumes as many bytes as write() produced, so data
    // following the record would stay aligned.
    QVERIFY(in.atEnd());

    // A record of version 1 stops after the version and keeps the defaults.
    QByteArray old;
    {
        QDataStream out(&old, QIODevice::WriteOnly);
        // The qualified call skips the override and writes the base part only; the version number
        // is then added by hand to end the record early.
        b.style().KwEditData::write(out);
        out << qint16(1);
    }
    KwEditDataBearing fresh;
    fresh.setArrowSize(10);
    QDataStream oldIn(old);
    QVERIFY(fresh.read(oldIn, KwFileVersion()));
    QCOMPARE(fresh.arrowSize(), 10);
}

void TestBearingFigure::version4ArrowSizes()
{
    // A version-4 record made here: the old style part, then the bearing part as raw
    // little-endian values with the sizes in twentieths, then the 52-byte font block.
    for (const int stored : {200, 210}) {
        QByteArray bytes;
        {
            QDataStream raw(&bytes, QIODevice::WriteOnly);
            // QDataStream writes big-endian unless told otherwise, so the order is set before the
            // first value.
            raw.setByteOrder(QDataStream::LittleEndian);
            raw << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint8(0) << quint8(0);
            raw << qint16(1) << qint32(2) << qint32(stored) << qint32(1) << qint32(0)
                << qint32(1) << double(0.6) << qint32(1) << qint32(0) << double(0.3)
                << qint32(100) << qint32(4) << qint32(1);
            // Appended directly to the array, so it must follow the last streamed value: the
            // stream keeps its own position, and a later write through it would land on top of
            // this block.
            bytes.append(QByteArray(52, '\0'));
        }
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(4);
        KwEditDataBearing record;
        QDataStream in(bytes);
        QVERIFY(record.read(in, fileVersion));
        QCOMPARE(record.arrowSize(), 10);
        // The stored 100 is also in twentieths, hence 5. The arrow type 2 and the ratio 0.6 are
        // taken over unscaled.
        QCOMPARE(record.arcArrowSize(), 5);
        QCOMPARE(record.arrowType(), 2);
        QCOMPARE(record.showESW(), false);
        QCOMPARE(record.showArc(), false);
        QCOMPARE(record.crossRatio(), 0.6);
        QCOMPARE(record.bearingStyle(), 1);
        QVERIFY(in.atEnd());
    }
}

// If the untouched text were applied again, the compass row would turn 50 into 45, the centre of
// NE. Typed text that is empty or cannot be read also leaves 50 in place.
void TestBearingFigure::properties_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("after");
    // An untouched text never moves the line, not even a compass point (50 shows NE).
    QTest::newRow("true, untouched") << 0 << QString() << 50.0;
    QTest::newRow("relative, untouched") << 1 << QString() << 50.0;
    QTest::newRow("compass, untouched") << 2 << QString() << 50.0;
    QTest::newRow("typed name") << 0 << "NW" << 315.0;
    QTest::newRow("typed digits") << 1 << "120" << 120.0;
    QTest::newRow("typed empty") << 0 << "" << 50.0;
    QTest::newRow("typed nonsense") << 0 << "N45E" << 50.0;
}

void TestBearingFigure::properties()
{
    QFETCH(int, style);
    QFETCH(QString, typed);
    QFETCH(double, after);
    KwFigBearing b;
    place(b, 50);
    b.editStyle()->setBearingStyle(style);
    DrivenDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    QString shown;
    dialogs.handler = [&](QDialog *dialog) {
        auto *d = qobject_cast<KwBearingsProperties *>(dialog);
        if (!d)
            return int(QDialog::Rejected);
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("bearingString"));
        shown = edit->text();
        // The row name decides whether the field is edited, so a new row that types something
        // needs "typed" in its name. Key events are used because setText() does not count as a
        // user edit in QLineEdit. The "typed empty" row only deletes.
        if (!QTest::currentDataTag() || QByteArray(QTest::currentDataTag()).contains("typed")) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
        }
        QTest::mouseClick(d->findChild<QCheckBox *>(QStringLiteral("showBearingLine")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    QCOMPARE(b.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    KwDialogs::setInstance(nullptr);
    QCOMPARE(shown, style == 2 ? QStringLiteral("NE")
                               : (style == 1 ? deg("N 50°E") : deg("050°")));
    QCOMPARE(b.bearingAngle(), after);
    // The other values are applied whatever became of the text.
    QCOMPARE(b.style().showLine(), false);
    QCOMPARE(b.style().bearingStyle(), style);
}

// Checks small rectangles for ink instead of comparing whole images, so small differences in
// antialiasing do not matter.
void TestBearingFigure::drawing()
{
    KwFigBearing b;
    b.editStyle()->setPenColor(Qt::black);
    b.editStyle()->setPenStyle(Qt::SolidLine);
    b.editStyle()->setLineThickness(QStringLiteral("1.5pt"));
    // Pixels at scale 1: origin (100, 100), north 60 up, bearing line to the right and down.
    b.setControlPointPosition(0, KwVector(100, 100));
    b.setControlPointPosition(2, KwVector(100, 40));
    b.setControlPointPosition(1, KwVector(170, 170));
    b.setScale(1.0);
    b.UpdateGeometryInfo();
    // The end lies 70 right of and 70 below the origin, which is halfway between east and south.
    QCOMPARE(b.bearingAngle(), 135.0);
    QImage image(200, 200, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it needs a plain background before ink can be looked
    // for.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and examined.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        b.paintScaled(&painter, false, nullptr);
    }
    KwTest::saveImage(image, "bearing");
    // North line and its letter above the origin, the cross to its left and right, the
    // bearing line towards the lower right.
    QVERIFY(!KwTest::inkBox(image, QRect(95, 5, 10, 30)).isNull());
    QVERIFY(!KwTest::inkBox(image, QRect(98, 60, 4, 30)).isNull());
    QVERIFY(!KwTest::inkBox(image, QRect(45, 97, 20, 6)).isNull());
    QVERIFY(!KwTest::inkBox(image, QRect(135, 97, 20, 6)).isNull());
    // The line runs diagonally from (100, 100) to (170, 170) and so crosses this square at its
    // middle, (150, 150).
    QVERIFY(!KwTest::inkBox(image, QRect(145, 145, 10, 10)).isNull());
    // Nothing in the lower left, away from every part.
    QVERIFY(KwTest::inkBox(image, QRect(20, 160, 30, 30)).isNull());
}

KW_TEST_MAIN(TestBearingFigure)
#include "tst_bearingfigure.moc"
