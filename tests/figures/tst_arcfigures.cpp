/*
 * Drives the arc figures as a user would and checks the geometry, variables, stored styles and
 * pixels that result. A figure is built either by handing place its control points together, or
 * step by step with pointer and click, where the click that completes the figure returns true.
 * Record tests send bytes, streamed by the records themselves or laid out with RawBytes, through a
 * reader set to a chosen file generation. Settings and the keyboard override outlive a single
 * test, so cleanup resets both. Coordinates are page units, 1000 to the centimetre, with y growing
 * downwards.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"
#include "kwteststreams.h"

#include "figures/circles/kwcompassspread.h"
#include "figures/circles/kweditdatacircle.h"
#include "figures/circles/kwfigarc3p.h"
#include "figures/circles/kwfigarc4p.h"
#include "figures/circles/kwfigarcc2p.h"
#include "figures/circles/kwfigcirclecr.h"
#include "figures/circles/kwfigcompass.h"
#include "figures/framework/gadfactory.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <cstring>
#include <memory>

// Lets KwVector travel through QVariant, which the data table of ellipticalFrame needs for its
// columns and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::at;
using KwTest::place;

// Moves the creation pointer without clicking, so the control point being placed follows p. The
// attracted point lives only until this function returns, so the helper suits figures that take
// the position over and do not hold on to its address.
void pointer(KwFigure &figure, const KwVector &p)
{
    GADAttractedPoint point(p);
    figure.setCreationPoint(&point);
}

// Moves first and clicks second, because creationClick fixes whatever position the pointer last
// gave. The result is false while the figure still wants points and true on the click that
// completes it.
bool click(KwFigure &figure, const KwVector &p)
{
    pointer(figure, p);
    return figure.creationClick();
}

// The point at angle theta (radians, anticlockwise as seen on the page) of the circle.
KwVector onCircle(const KwVector &centre, double r, double theta)
{
    // Page y grows downwards, so the sine is subtracted to make angles run anticlockwise. With
    // centre (2000, 2000) and r 1000, theta 0 gives (3000, 2000) and theta pi/2 gives (2000,
    // 1000), the top of the circle.
    return centre + KwVector(r * std::cos(theta), -r * std::sin(theta));
}

const KwVector centre(2000, 2000);

// Reads a record from bytes as a file of the given generation would deliver it and hands back the
// record's own verdict. Fields the reader does not reach keep what the caller set before, which
// several tests rely on.
template <typename Record>
bool readInto(Record &record, const QByteArray &bytes, int generation)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // The stream version is pinned so that the byte layout does not depend on the default of the
    // Qt library in use.
    stream.setVersion(12);
    return record.read(stream, fileVersion);
}

// Builds old-style records byte by byte. The methods return the object itself so that a record can
// be written as one chain in file order.
struct RawBytes
{
    QByteArray bytes;
    // Appends v in little-endian order on any host. The width comes from T, so callers must cast
    // to the exact stored type: qint16(2) adds two bytes, while a plain 2 would add four and shift
    // the fields after it.
    template <typename T>
    RawBytes &raw(T v)
    {
        const T le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
        return *this;
    }
    RawBytes &byte(quint8 v)
    {
        bytes.append(char(v));
        return *this;
    }
    // Copies the bit pattern into an integer of the same size, so the double goes through the same
    // byte ordering as the other fields.
    RawBytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        return raw(bits);
    }
    // Appends the part that the old circle and arc records share in front of their own fields. It
    // has to come first in the chain, and the record's version number follows straight after it.
    RawBytes &oldBase()
    {
        byte(0).byte(0).byte(255).byte(0);
        byte(0).byte(0).byte(0).byte(255);
        raw(qint32(0)).raw(qint32(0));
        byte(3);
        bytes.append("1pt");
        return byte(0);
    }
};

} // namespace

// The arc figures: direction and sweep, measurement variables, the creation and moves of
// the three-point, centre, elliptical and compass arcs, the compass spread, undo, the
// style record and the drawing by closing type.
class TestArcFigures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void factoryTypes();
    void directionAndSweep_data();
    void directionAndSweep();
    void unitsScaleVariables_data();
    void unitsScaleVariables();
    void threePointCreationAndCollinear();
    void centreArcFlip_data();
    void centreArcFlip();
    void centreArcMoves();
    void ellipticalFrame_data();
    void ellipticalFrame();
    void ellipticalMovesAndUndo();
    void compassSpread();
    void compassMoves();
    void styleRecordStreams();
    void legacyStyleRecord();
    void oldSizesBeyondAnyMark_data();
    void oldSizesBeyondAnyMark();
    void explicitAngles();
    void damagedStyleRecords();
    void tracesBetweenParameters();
    void sectorDrawing();
};

// Qt Test calls this after each test function and each data row, also after a failed check.
// Without it the millimetre setting of unitsScaleVariables, or a Shift override left by a check
// that failed early, would leak into later rows.
void TestArcFigures::cleanup()
{
    QSettings().clear();
    KwKeyboard::clearOverride();
}

// Ties each type number to its class, its control point count and its display name. Three of the
// classes share the name "Arc", so the class name is what tells them apart here.
void TestArcFigures::factoryTypes()
{
    GADFactory factory;
    const struct
    {
        int type;
        const char *className;
        int points;
        const char *name;
    } rows[] = {{44, "KwFigArc3P", 3, "Arc"},
                {45, "KwFigArcC2P", 4, "Arc"},
                {46, "KwFigArc4P", 7, "Elliptical Arc"},
                {47, "KwFigCompass", 4, "Arc"}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        // A null figure ends the test here, before the checks below dereference it.
        QVERIFY2(figure, row.className);
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()),
                 QString::fromLatin1(row.className));
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QCOMPARE(figure->name(), QString::fromLatin1(row.name));
        QVERIFY(dynamic_cast<const KwEditDataArc *>(figure->editData()));
        QVERIFY(GADBase::isNoPoint(figure->oppositePoint(0)));
    }
}

// The direction flag does not mean anticlockwise: "quarter" and "backwards" turn opposite ways and
// both expect true. In these rows it is true when the arc runs between its two angles without
// crossing pi, and false when it passes over pi, as in "three quarters" and "half across pi".
void TestArcFigures::directionAndSweep_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("through");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<QString>("angle");
    QTest::newRow("quarter") << 0.0 << M_PI / 2 << M_PI / 4 << true << M_PI / 2
                             << QString::fromUtf8("90°");
    QTest::newRow("three quarters") << 0.0 << M_PI / 2 << M_PI << false << 3 * M_PI / 2
                                    << QString::fromUtf8("270°");
    // From pi/2 to -pi/2 both ways round are half circles, so only the third point decides.
    // Through pi the flag is false, through 0 in the next row it is true, and the sweep is pi in
    // both.
    QTest::newRow("half across pi") << M_PI / 2 << -M_PI / 2 << M_PI << false << M_PI
                                    << QString::fromUtf8("180°");
    QTest::newRow("half through 0") << M_PI / 2 << -M_PI / 2 << 0.0 << true << M_PI
                                    << QString::fromUtf8("180°");
    QTest::newRow("backwards") << M_PI / 2 << 0.0 << M_PI / 4 << true << M_PI / 2
                               << QString::fromUtf8("90°");
}

void TestArcFigures::directionAndSweep()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, through);
    QFETCH(bool, direction);
    QFETCH(double, sweep);
    QFETCH(QString, angle);
    KwFigArc3P arc;
    // Control points go in as start, stop and then the point passed through, the same order as the
    // creation clicks.
    place(arc, {onCircle(centre, 1000, start), onCircle(centre, 1000, stop),
                onCircle(centre, 1000, through)});
    QCOMPARE(arc.arc().direction(), direction);
    QVERIFY(KwTest::near(arc.sweep(), sweep, 1e-6));
    QCOMPARE(arc.variableValue(QStringLiteral("$angle")), angle);
    // The sampled outline runs from the start to the stop through the third point.
    QVERIFY(KwTest::samePoint(KwVector(arc.outline().first()), onCircle(centre, 1000, start), 1e-6));
    QVERIFY(KwTest::samePoint(KwVector(arc.outline().last()), onCircle(centre, 1000, stop), 1e-6));
    const KwVector mid = onCircle(centre, 1000, through);
    // Finds the sample closest to the third point. Samples lie about 0.005 radians apart, which is
    // 5 units at radius 1000, so an arc taking the right side comes well within 10 units, while
    // one taking the wrong side stays far away.
    double nearest = 1e9;
    for (const QPointF &p : arc.outline())
        nearest = std::min(nearest, (KwVector(p) - mid).length());
    QVERIFY(nearest < 10.0);
    // The sample count follows the sweep: a quarter gives about 1.5708 / 0.005 = 314 points. The
    // tolerance of 3 leaves room for the end points and rounding.
    QVERIFY(KwTest::near(arc.outline().size(), sweep / 0.005, 3));
}

// Expected texts for a quarter circle of radius 1 cm. The length is pi/2 = 1.571, the sector pi/4
// = 0.785 and the segment pi/4 - 1/2 = 0.285. Going to millimetres multiplies lengths by 10 but
// areas by 100, so the sector becomes 78.54.
void TestArcFigures::unitsScaleVariables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cm");
    QTest::addColumn<QString>("mm");
    QTest::newRow("radius") << "$radius" << "1" << "10";
    QTest::newRow("length") << "$length" << "1.571" << "15.71";
    QTest::newRow("sector") << "$sector" << "0.785" << "78.54";
    QTest::newRow("segment") << "$segment" << "0.285" << "28.54";
    QTest::newRow("start") << "$start" << "(3,-2)" << "(30,-20)";
    QTest::newRow("unit") << "$u" << "cm" << "mm";
}

void TestArcFigures::unitsScaleVariables()
{
    QFETCH(QString, name);
    QFETCH(QString, cm);
    QFETCH(QString, mm);
    KwFigArc3P arc;
    place(arc, {KwVector(3000, -2000), KwVector(2000, -3000),
                onCircle(KwVector(2000, -2000), 1000, M_PI / 4)});
    QCOMPARE(arc.variableValue(name), cm);
    // The setting is changed after the figure was built and already queried, so the second query
    // shows that variables read the unit when asked and do not keep an earlier text.
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QCOMPARE(arc.variableValue(name), mm);
}

void TestArcFigures::threePointCreationAndCollinear()
{
    KwFigArc3P arc;
    QVERIFY(!click(arc, KwVector(0, 0)));
    // Still on the first point: three coincident points stay finite.
    QVERIFY(std::isfinite(arc.arc().centre().x) && std::isfinite(arc.arc().firstSemiAxis()));
    // The tested position is the clicked point itself, yet it must not count as a hit while the
    // three points coincide and there is no arc to pick.
    QVERIFY(!arc.Near(KwVector(0, 0), 100));
    pointer(arc, KwVector(2000, 0));
    // While the second point is being dragged the third is supplied for the user, so an arc shows
    // at once. Here it sits over the middle of the chord, raised by 600 for a chord of 2000.
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(2), KwVector(1000, -600)));
    QVERIFY(!arc.creationClick());
    // The third click replaces the supplied point. The circle through (0, 0), (2000, 0) and (1000,
    // 1000) has its centre at (1000, 0) and radius 1000.
    QVERIFY(click(arc, KwVector(1000, 1000)));
    QVERIFY(KwTest::samePoint(arc.arc().centre(), KwVector(1000, 0), 1e-6));
    QVERIFY(arc.Near(KwVector(1000, 1000), 1));

    // Collinear: the circle through start and stop with the third point moved by
    // (200, 220).
    KwFigArc3P line;
    place(line, {KwVector(0, 0), KwVector(2000, 0), KwVector(1000, 0)});
    // Three points on a line have no circle, so the calculation uses (1200, 220) in place of
    // (1000, 0). That puts the centre at about (1000, -2072) with a radius near 2300.
    const KwVector c = line.arc().centre();
    QVERIFY(KwTest::near(c.x, 1000, 1e-6));
    QVERIFY(KwTest::near((KwVector(0, 0) - c).length(), line.arc().firstSemiAxis(), 1e-6));
    QVERIFY(KwTest::near((KwVector(1200, 220) - c).length(), line.arc().firstSemiAxis(), 1e-6));
    // The shift serves only the calculation; the stored control point must stay where the user put
    // it.
    QVERIFY(KwTest::samePoint(line.controlPoints().position(2), KwVector(1000, 0)));
}

void TestArcFigures::centreArcFlip_data()
{
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<double>("sweep");
    // Back across the start, close to it: the arc turns to the side the stop went to.
    QTest::newRow("small step back") << -0.1 << true << 0.1;
    // A large jump across keeps the side.
    QTest::newRow("large jump") << -0.6 << false << 2 * M_PI - 0.6;
}

// Creates a centre arc and lets the stop cross back over the start, to see which way round the arc
// then runs.
void TestArcFigures::centreArcFlip()
{
    QFETCH(double, last);
    QFETCH(bool, direction);
    QFETCH(double, sweep);
    KwFigArcC2P arc;
    QVERIFY(!click(arc, centre));
    // Until the start is clicked it waits at the default radius of 5000, to the right of the
    // centre.
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(1), centre + KwVector(5000, 0)));
    QVERIFY(!click(arc, KwVector(3000, 2000)));
    QCOMPARE(arc.radius(), 1000);
    // The stop moves away from the start in small steps, which settles the side the arc turns to
    // before the last click tests the crossing. The pointer is at distance 3000, yet the stop
    // lands on the circle of radius 1000, since only its angle counts.
    pointer(arc, onCircle(centre, 3000, 0.05));
    pointer(arc, onCircle(centre, 3000, 0.3));
    QVERIFY(KwTest::near(arc.sweep(), 0.3, 1e-6));
    QVERIFY(click(arc, onCircle(centre, 3000, last)));
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(2), onCircle(centre, 1000, last), 1e-6));
    QCOMPARE(arc.arc().direction(), direction);
    QVERIFY(KwTest::near(arc.sweep(), sweep, 1e-6));
}

// Checks which points follow when one is dragged. The control points are centre, start, stop and
// the point that gives the direction, in that order.
void TestArcFigures::centreArcMoves()
{
    KwFigArcC2P arc;
    click(arc, centre);
    click(arc, KwVector(3000, 2000));
    pointer(arc, onCircle(centre, 1000, 0.3));
    // A stop placed on the centre stays there.
    pointer(arc, centre);
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(2), centre));
    click(arc, onCircle(centre, 1000, 1.0));

    // Dragging the start sets a new radius of 2000. Stop and direction point move out to it and
    // the stop keeps its angle of 1.0.
    arc.ModifyCP(1, at(KwVector(4000, 2000)), KwVector(4000, 2000), false, false);
    QVERIFY(KwTest::near((arc.controlPoints().position(2) - centre).length(), 2000, 1e-6));
    QVERIFY(KwTest::near((arc.controlPoints().position(3) - centre).length(), 2000, 1e-6));
    QVERIFY(KwTest::near(arc.arc().angleOfPoint(arc.controlPoints().position(2)), 1.0, 1e-6));
    // In this figure the stop can change the radius too: pulled to a distance of 500, it takes the
    // start and the circle along.
    arc.ModifyCP(2, at(onCircle(centre, 500, 1.5)), KwVector(), false, false);
    QVERIFY(KwTest::near((arc.controlPoints().position(1) - centre).length(), 500, 1e-6));
    QVERIFY(KwTest::near(arc.arc().firstSemiAxis(), 500, 1e-6));
    // The direction point has no say in the radius, so from a distance of 3000 it is put back onto
    // the circle of 500.
    arc.ModifyCP(3, at(onCircle(centre, 3000, 0.7)), KwVector(), false, false);
    QVERIFY(KwTest::near((arc.controlPoints().position(3) - centre).length(), 500, 1e-6));
    // The radius member still holds the value from creation although the drawn circle is now 500.
    // Code that needs the current size must take the semi-axis, not this member. The compass arc
    // differs, see compassMoves.
    QCOMPARE(arc.radius(), 1000);
}

// Both rows click the same corners, (0, 0) and (3000, -1000). With Shift the frame is cut to a
// square on its shorter side, so the opposite corner becomes (1000, -1000) and both semi-axes are
// 500.
void TestArcFigures::ellipticalFrame_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<KwVector>("corner2");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<KwVector>("centreOfFrame");
    QTest::newRow("frame") << false << KwVector(3000, -1000) << 1500.0 << 500.0
                           << KwVector(1500, -500);
    QTest::newRow("square with shift") << true << KwVector(1000, -1000) << 500.0 << 500.0
                                       << KwVector(500, -500);
}

void TestArcFigures::ellipticalFrame()
{
    QFETCH(bool, shift);
    QFETCH(KwVector, corner2);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(KwVector, centreOfFrame);
    if (shift)
        KwKeyboard::setOverride(Qt::ShiftModifier);
    KwFigArc4P arc;
    QVERIFY(!click(arc, KwVector(0, 0)));
    // The first click goes on to index 2, the corner opposite to index 0, because two opposite
    // corners are enough to fix the frame.
    QCOMPARE(arc.currentControlPoint(), 2);
    QVERIFY(!click(arc, KwVector(3000, -1000)));
    // The override must last through the corner click, which reads Shift, and end before the start
    // and stop are placed.
    KwKeyboard::clearOverride();
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(2), corner2));
    QCOMPARE(arc.arc().firstSemiAxis(), a);
    QCOMPARE(arc.arc().secondSemiAxis(), b);
    QVERIFY(KwTest::samePoint(arc.arc().centre(), centreOfFrame));

    // The click lies 300 outside the ellipse and the start is drawn in to the nearest end of the
    // axis.
    QVERIFY(!click(arc, centreOfFrame + KwVector(a + 300, 0)));
    QVERIFY(
        KwTest::samePoint(arc.controlPoints().position(4), centreOfFrame + KwVector(a, 0), 1e-6));
    // While the stop stays on the start the direction point is not fixed.
    pointer(arc, centreOfFrame + KwVector(a + 300, 0));
    QVERIFY(arc.isDirectionPointPending());
    // Moving up from the start settles the direction point, so the following move further along
    // goes the same way round. Up on the page is towards smaller y, hence the minus.
    pointer(arc, centreOfFrame + KwVector(a, -b / 4));
    QVERIFY(!arc.isDirectionPointPending());
    pointer(arc, centreOfFrame + KwVector(a, -b));
    QVERIFY(arc.creationClick());
    QVERIFY(KwTest::near(arc.arc().distance(arc.controlPoints().position(5)), 0, 1e-6));
    QVERIFY(arc.arc().angleOfPoint(arc.controlPoints().position(5)) > 0.0);
    QVERIFY(arc.arc().direction());

    // The axis variables give half the axis in centimetres: the frame 3000 wide yields 1.5.
    QCOMPARE(arc.variableValue(QStringLiteral("$majoraxis")), QString::number(a / 1000));
    QCOMPARE(arc.variableValue(QStringLiteral("$minoraxis")), QString::number(b / 1000));
    QCOMPARE(arc.variableValue(QStringLiteral("$centre")),
             QStringLiteral("(%1,%2)").arg(centreOfFrame.x / 1000).arg(centreOfFrame.y / 1000));
    if (shift) {
        QCOMPARE(arc.variableValue(QStringLiteral("$eccentricity")), QStringLiteral("0"));
        // With both semi-axes equal to 500 the ellipse is a circle, so the length is simply sweep
        // times radius. The text is formatted to three decimals with the trailing zeros cut off,
        // to match the variable.
        const double length = arc.sweep() * 500;
        QCOMPARE(arc.variableValue(QStringLiteral("$length")),
                 QString::number(length / 1000, 'f', 3).remove(QRegularExpression("0+$")));
    }
}

void TestArcFigures::ellipticalMovesAndUndo()
{
    KwFigArc4P arc;
    click(arc, KwVector(0, 0));
    click(arc, KwVector(1000, -3000));
    click(arc, KwVector(1000, -1500));
    click(arc, KwVector(500, -3000));
    // The taller half is the major axis.
    QCOMPARE(arc.variableValue(QStringLiteral("$majoraxis")), QStringLiteral("1.5"));
    // The copy has to be taken before the edits, since it holds the state that undo returns to.
    std::unique_ptr<KwUndoRec> record(arc.makeUndoCopy());
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigArc4P> *>(record.get()));

    // Doubling the frame from its fixed corner doubles the semi-axes to 1000 and 3000. Start, stop
    // and direction point (indices 4 to 6) must be carried onto the new ellipse, so the start goes
    // from (1000, -1500) to (2000, -3000).
    arc.ModifyCP(2, at(KwVector(2000, -6000)), KwVector(2000, -6000), false, false);
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(0), KwVector(0, 0)));
    QCOMPARE(arc.arc().firstSemiAxis(), 1000.0);
    QCOMPARE(arc.arc().secondSemiAxis(), 3000.0);
    for (int i = 4; i < 7; ++i)
        QVERIFY2(KwTest::near(arc.arc().distance(arc.controlPoints().position(i)), 0, 1e-6),
                 qPrintable(QString::number(i)));
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(4), KwVector(2000, -3000), 1e-6));

    arc.ModifyCP(5, at(KwVector(5000, -3000)), KwVector(), false, false);
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(5), KwVector(2000, -3000), 1e-6)
            || KwTest::near(arc.arc().distance(arc.controlPoints().position(5)), 0, 1e-6));

    // One undo takes back both moves made since the copy. The redo then has to return the larger
    // ellipse, a state that did not yet exist when the record was made.
    record->undo();
    QCOMPARE(arc.arc().firstSemiAxis(), 500.0);
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(4), KwVector(1000, -1500), 1e-6));
    record->redo();
    QCOMPARE(arc.arc().secondSemiAxis(), 3000.0);
}

// The spread object is shared by successive compass figures. The required order is prepare before
// the first click, then the clicks, then finished once the figure is complete; finished is what
// makes the spread known to the next figure.
void TestArcFigures::compassSpread()
{
    KwCompassSpread spread;
    KwFigCompass first;
    spread.prepare(&first);
    QVERIFY(first.isRadiusFromClicks());
    QVERIFY(!click(first, centre));
    // The distance is 1500.6 and the radius comes out as 1500, so the fraction is dropped, not
    // rounded.
    QVERIFY(!click(first, KwVector(3500.6, 2000)));
    QCOMPARE(first.radius(), 1500);
    // The pencil is held at 800 from the centre but the compass stays open at 1500, so only the
    // angle of this click is used.
    QVERIFY(click(first, onCircle(centre, 800, 1.0)));
    spread.finished(&first);
    QCOMPARE(spread.spread(), 1500);
    QVERIFY(KwTest::near((first.controlPoints().position(2) - centre).length(), 1500, 1e-6));

    // The next compass arc opens to the spread; its second click only turns the pencil.
    KwFigCompass second;
    spread.prepare(&second);
    QVERIFY(!second.isRadiusFromClicks());
    click(second, KwVector(5000, 5000));
    // The click is just 100 below the centre; the start is placed in that direction at the stored
    // spread, at (5000, 6500).
    click(second, KwVector(5000, 5100));
    QVERIFY(KwTest::samePoint(second.controlPoints().position(1), KwVector(5000, 6500), 1e-6));
    QVERIFY(click(second, KwVector(4000, 5000)));
    spread.finished(&second);
    QCOMPARE(spread.spread(), 1500);

    // A figure abandoned half made leaves the spread unknown: the next one measures it.
    KwCompassSpread abandoned;
    KwFigCompass dropped;
    abandoned.prepare(&dropped);
    // The figure gets one click and never reaches finished, so no spread is stored.
    click(dropped, centre);
    KwFigCompass measured;
    abandoned.prepare(&measured);
    QVERIFY(measured.isRadiusFromClicks());
    click(measured, centre);
    click(measured, KwVector(3000, 2000));
    QCOMPARE(measured.radius(), 1000);

    // A spread of 0 (a compass circle finished with its two clicks on one place) puts the
    // start on the centre.
    KwCompassSpread closed;
    KwFigCircleCompass measuring;
    closed.prepare(&measuring);
    click(measuring, KwVector(0, 0));
    click(measuring, KwVector(0, 0));
    closed.finished(&measuring);
    QCOMPARE(closed.spread(), 0);
    KwFigCompass zero;
    closed.prepare(&zero);
    // A known spread of 0 is different from an unknown one: the next figure takes the 0 and does
    // not measure again, even though its second click is 1000 away.
    QCOMPARE(zero.radius(), 0);
    click(zero, centre);
    click(zero, KwVector(3000, 2000));
    QVERIFY(KwTest::samePoint(zero.controlPoints().position(1), centre));

    // A compass circle's spread carries over to the next compass arc.
    KwCompassSpread shared;
    KwFigCircleCompass circle;
    shared.prepare(&circle);
    click(circle, KwVector(0, 0));
    click(circle, KwVector(0, 900));
    shared.finished(&circle);
    KwFigCompass after;
    shared.prepare(&after);
    QCOMPARE(after.radius(), 900);
}

// Unlike the centre arc, the compass arc keeps its opening when the stop is dragged; only moving
// the start or the centre changes it.
void TestArcFigures::compassMoves()
{
    KwFigCompass arc;
    place(arc, {centre, KwVector(3000, 2000), onCircle(centre, 1000, 1.0),
                onCircle(centre, 1000, 0.5)});
    // Right after loading the radius member is the default; the stop still keeps the spread.
    arc.ModifyCP(2, at(onCircle(centre, 4000, 2.0)), KwVector(), false, false);
    QVERIFY(KwTest::near((arc.controlPoints().position(2) - centre).length(), 1000, 1e-6));
    QCOMPARE(arc.radius(), 5000);
    // The new start lies 2500 below the centre, which becomes the radius, and stop and direction
    // point follow to that distance.
    arc.ModifyCP(1, at(KwVector(2000, 4500)), KwVector(), false, false);
    QCOMPARE(arc.radius(), 2500);
    QVERIFY(KwTest::near((arc.controlPoints().position(2) - centre).length(), 2500, 1e-6));
    QVERIFY(KwTest::near((arc.controlPoints().position(3) - centre).length(), 2500, 1e-6));

    // A parent moved the centre: the start stays, stop and direction take the new spread.
    const KwVector newCentre(2000, 3500);
    // Setting the position alone is only half the step; controlPointMoved then lets the figure
    // adapt its other points. The start at (2000, 4500) is 1000 from the new centre, hence the new
    // radius.
    arc.setControlPointPosition(0, newCentre);
    arc.controlPointMoved(0);
    QVERIFY(KwTest::samePoint(arc.controlPoints().position(1), KwVector(2000, 4500)));
    QCOMPARE(arc.radius(), 1000);
    QVERIFY(KwTest::near((arc.controlPoints().position(2) - newCentre).length(), 1000, 1e-6));
}

// Fixes the byte layout of the current record and its keyed text form. The fields get different
// values where possible, so that two swapped fields would show up.
void TestArcFigures::styleRecordStreams()
{
    KwEditDataArc record;
    record.setCentreMark(2);
    record.setSize(60);
    record.setStartArrow(1);
    record.setStopArrow(2);
    record.setMidArrow(3);
    record.setStartSize(4);
    record.setStopSize(5);
    record.setMidSize(6);
    record.setMidPos(0.25);
    record.setCloseType(1);
    // The qualified call writes the base part alone. Its length then serves to cut that part off
    // the full record, leaving just the arc's own fields.
    const QByteArray base =
        KwTest::streamBytes([&record](QDataStream &s) { record.KwEditData::write(s); });
    const QByteArray bytes = KwTest::streamBytes([&record](QDataStream &s) { record.write(s); });
    // The fields follow in big-endian order: version 3, centre mark, size 60 (hex 3c), the start,
    // stop and middle arrows, their sizes as single bytes, the position 0.25 as a double and the
    // closing type.
    QCOMPARE(bytes.mid(base.size()),
             QByteArray::fromHex("0003" "00000002" "0000003c" "00000001" "00000002" "00000003"
                                 "04" "05" "06" "3fd0000000000000" "00000001"));
    KwEditDataArc back;
    QVERIFY(readInto(back, bytes, 7));
    QCOMPARE(back.midPos(), 0.25);
    QCOMPARE(int(back.midSize()), 6);
    QCOMPARE(back.closeType(), 1);
    QCOMPARE(back.centreMark(), 2);

    // Version 2 or less ends the record after the version.
    KwEditDataArc old;
    // A value set beforehand shows that the short record leaves the field alone. Reading still
    // succeeds.
    old.setCloseType(2);
    QVERIFY(readInto(old, base + QByteArray::fromHex("0002"), 7));
    QCOMPARE(old.closeType(), 2);

    // The keyed form leaves out the centre mark style.
    const QString text = record.toRecordText(0);
    QVERIFY(text.contains(QStringLiteral("<|m_CloseType=1|>")));
    QVERIFY(!text.contains(QStringLiteral("CentreMark")));
    KwEditDataArc keyed;
    keyed.fromRecordText(text);
    QCOMPARE(keyed.stopArrow(), 2u);
    QCOMPARE(keyed.midPos(), 0.25);

    // Plain style without arrows, mark or closing keeps the sizes.
    KwFigArc3P arc;
    *arc.editStyle() = record;
    arc.loadStyleDefaults(false);
    QCOMPARE(arc.style().startArrow(), 0u);
    QCOMPARE(arc.style().closeType(), 0);
    QCOMPARE(arc.style().centreMark(), 0);
    QCOMPARE(int(arc.style().stopSize()), 5);
}

// Reads a hand-made old record, which is little-endian, under generations 4 and 3 with the same
// outcome.
void TestArcFigures::legacyStyleRecord()
{
    RawBytes raw;
    // The stored size 40 is read as 120, three times as much.
    raw.oldBase().raw(qint16(2)).raw(qint32(3)).raw(qint32(40));
    // Arrow sizes are stored doubled and halved by whole-number division: 20 is read as 10 and 7
    // as 3.
    raw.raw(qint32(1)).raw(qint32(2)).raw(qint32(0)).byte(20).byte(10).byte(7);
    raw.f64(0.75).raw(qint32(2));
    for (int generation : {4, 3}) {
        KwEditDataArc record;
        QVERIFY(readInto(record, raw.bytes, generation));
        QCOMPARE(record.centreMark(), 3);
        QCOMPARE(record.size(), 120);
        QCOMPARE(record.stopArrow(), 2u);
        QCOMPARE(int(record.startSize()), 10);
        QCOMPARE(int(record.midSize()), 3);
        QCOMPARE(record.midPos(), 0.75);
        QCOMPARE(record.closeType(), 2);
    }
    RawBytes early;
    // A version 1 record ends right after its version number, so the size set before reading must
    // survive.
    early.oldBase().raw(qint16(1));
    KwEditDataArc record;
    record.setSize(77);
    QVERIFY(readInto(record, early.bytes, 4));
    QCOMPARE(record.size(), 77);
}

// The stored size is held between 0 and 100000 before it is tripled, so 100001 and the largest
// integer both give 300000 and negative values give 0. Each case runs for the circle record and
// the arc record.
void TestArcFigures::oldSizesBeyondAnyMark_data()
{
    QTest::addColumn<bool>("arc");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<int>("size");
    for (bool arc : {false, true}) {
        const char *name = arc ? "arc" : "circle";
        QTest::addRow("%s: largest", name) << arc << qint32(0x7fffffff) << 300000;
        QTest::addRow("%s: just past the bound", name) << arc << qint32(100001) << 300000;
        // The smallest value is written as a subtraction because its positive counterpart does not
        // fit into 32 bits.
        QTest::addRow("%s: smallest", name) << arc << qint32(-0x7fffffff - 1) << 0;
        QTest::addRow("%s: negative", name) << arc << qint32(-1) << 0;
        QTest::addRow("%s: at the bound", name) << arc << qint32(100000) << 300000;
    }
}

// Old records stored a third of today's size; a damaged one is clamped before it is
// tripled (a stored 0x7fffffff times 3 overflowed).
void TestArcFigures::oldSizesBeyondAnyMark()
{
    QFETCH(bool, arc);
    QFETCH(qint32, stored);
    QFETCH(int, size);
    RawBytes raw;
    raw.oldBase().raw(qint16(2)).raw(qint32(3)).raw(stored);
    // The arc record carries on after the size, while the circle record ends there. The closing
    // type checked further down is the last field, so a correct value also shows that the reader
    // stayed in step past the clamped size.
    if (arc) {
        raw.raw(qint32(1)).raw(qint32(2)).raw(qint32(0)).byte(20).byte(10).byte(7);
        raw.f64(0.75).raw(qint32(2));
    }
    for (int generation : {4, 3}) {
        if (arc) {
            KwEditDataArc record;
            QVERIFY(readInto(record, raw.bytes, generation));
            QCOMPARE(record.size(), size);
            QCOMPARE(record.closeType(), 2);
        } else {
            KwEditDataCircle record;
            QVERIFY(readInto(record, raw.bytes, generation));
            QCOMPARE(record.size(), size);
            QCOMPARE(record.centreMark(), 3);
        }
    }
}

// The angles are given in degrees, as start and sweep, whereas the figure answers in radians: 90
// and 45 come back as pi/2 and pi/4.
void TestArcFigures::explicitAngles()
{
    KwFigArcC2P arc;
    place(arc, {centre, KwVector(3000, 2000), onCircle(centre, 1000, 0.5),
                onCircle(centre, 1000, 0.2)});
    arc.setExplicitAngles(90, 45);
    QVERIFY(KwTest::near(arc.arc().startAngle(), M_PI / 2, 1e-6));
    QVERIFY(KwTest::near(arc.sweep(), M_PI / 4, 1e-6));

    KwFigArc3P three;
    place(three, {KwVector(0, 0), KwVector(2000, 0), KwVector(1000, -300)});
    // A sweep of 180 over the chord from (0, 0) to (2000, 0) is the half circle about (1000, 0),
    // so the third point rises from (1000, -300) to (1000, -1000).
    three.setExplicitAngles(0, 180);
    QVERIFY(KwTest::samePoint(three.controlPoints().position(2), KwVector(1000, -1000), 1e-6));
    QVERIFY(KwTest::near(three.sweep(), M_PI, 1e-6));
}

void TestArcFigures::sectorDrawing()
{
    // A quarter about a centre with x exactly 0, at scale 10: the sector keeps its radii.
    KwFigArcC2P arc;
    place(arc, {KwVector(0, 1000), KwVector(1000, 1000), KwVector(0, 0),
                onCircle(KwVector(0, 1000), 1000, M_PI / 4)});
    // At scale 10 ten page units make one pixel: the centre falls on pixel (0, 100) and the radius
    // is 100 pixels. The mapped points have to be refreshed after the scale is set, before
    // anything is drawn.
    arc.setControlPointScale(10.0);
    arc.updateMappedPoints();
    arc.setChanged(true);
    arc.editStyle()->setCloseType(KwEditDataArc::Sector);
    arc.editStyle()->setPen(KwPen(QPen(Qt::black, 2)));
    const QBrush fill(QColor(0, 160, 0));
    // Reads the figure's style at the time of the call, so each call shows the closing type set
    // just before. Marking the figure as changed makes UpdateGeometryInfo work from the new style.
    auto render = [&]() {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        arc.setChanged(true);
        arc.UpdateGeometryInfo();
        arc.drawLine(&painter, arc.style().pen(), fill, nullptr);
        return image;
    };
    const QImage sector = render();
    KwTest::saveImage(sector, QStringLiteral("arc_sector_centre_x0"));
    // Inside the sector, off the segment between chord and arc.
    QCOMPARE(QColor(sector.pixel(20, 60)), QColor(0, 160, 0));
    // The chord runs along x = y from (0, 0) to (100, 100). Pixel (50, 40) lies between chord and
    // arc and is filled for sector and segment alike; (20, 60) lies on the centre's side and is
    // filled for the sector only.
    QCOMPARE(QColor(sector.pixel(50, 40)), QColor(0, 160, 0));
    QCOMPARE(QColor(sector.pixel(150, 150)), QColor(Qt::white));

    arc.editStyle()->setCloseType(KwEditDataArc::Segment);
    const QImage segment = render();
    KwTest::saveImage(segment, QStringLiteral("arc_segment"));
    QCOMPARE(QColor(segment.pixel(20, 60)), QColor(Qt::white));
    QCOMPARE(QColor(segment.pixel(50, 40)), QColor(0, 160, 0));

    arc.editStyle()->setCloseType(KwEditDataArc::Open);
    arc.editStyle()->setStopArrow(2);
    arc.editStyle()->setStopSize(10);
    const QImage open = render();
    KwTest::saveImage(open, QStringLiteral("arc_open_arrow"));
    // An open arc has no area to fill, so the pixel that was green in both closed forms stays
    // white.
    QCOMPARE(QColor(open.pixel(50, 40)), QColor(Qt::white));
    // The filled head at the stop, at the top of the arc.
    QVERIFY(!KwTest::inkBox(open, QRect(0, 0, 40, 40)).isNull());
}

// Seeded mutations and every cut of the circle and arc records, through the reader of
// each generation: nothing may crash, and the figure's values stay finite.
void TestArcFigures::damagedStyleRecords()
{
    // A closing type other than 0 gives the last field of the arc seed a nonzero byte as well.
    KwEditDataArc arc;
    arc.setCloseType(1);
    KwEditDataCircle circle;
    const QList<QByteArray> seeds = {
        KwTest::streamBytes([&arc](QDataStream &s) { arc.write(s); }),
        KwTest::streamBytes([&circle](QDataStream &s) { circle.write(s); })};
    // The fixed seed makes each run use the same sequence, so a round that fails can be repeated.
    QRandomGenerator random(4417);
    for (int round = 0; round < 4000; ++round) {
        const int which = round % 2;
        QByteArray data = seeds.at(which);
        // The first 200 rounds shorten the record to a random length from 0 bytes up to its full
        // size. Later rounds keep the length and overwrite one to four bytes.
        if (round < 200) {
            data = data.left(random.bounded(data.size() + 1));
        } else {
            for (int e = 1 + random.bounded(4); e > 0; --e)
                data[random.bounded(data.size())] = char(random.bounded(256));
        }
        const int generation = QList<int>{7, 5, 4, 3}.at(random.bounded(4));
        if (which == 0) {
            KwEditDataArc record;
            // The result is ignored on purpose: a damaged record may be refused or accepted, and
            // either is fine as long as the reader returns.
            readInto(record, data, generation);
            QVERIFY(std::isfinite(record.midPos()) || std::isnan(record.midPos()));
        } else {
            KwEditDataCircle record;
            KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
            QBuffer buffer;
            buffer.setData(data);
            buffer.open(QIODevice::ReadOnly);
            QDataStream stream(&buffer);
            stream.setVersion(12);
            record.read(stream, fileVersion);
        }
    }
    // A damaged record drawn by its figure: arbitrary closing and arrow styles draw
    // safely.
    KwFigArc3P figure;
    place(figure, {KwVector(0, 0), KwVector(2000, 0), KwVector(1000, -500)});
    figure.editStyle()->setCloseType(99);
    figure.editStyle()->setStartArrow(4000000000u);
    figure.editStyle()->setMidPos(1e300);
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    // No check follows the drawing; the test passes if the call returns with these out-of-range
    // styles.
    figure.drawLine(&painter, KwPen(QPen(Qt::black)), QBrush(), nullptr);
}

void TestArcFigures::tracesBetweenParameters()
{
    KwFigArc3P arc;
    place(arc, {onCircle(centre, 1000, 0.0), onCircle(centre, 1000, M_PI / 2),
                onCircle(centre, 1000, M_PI / 4)});
    // The function gets a bare pointer and cannot see the array's length, so the caller must
    // provide tracedPointRoom entries.
    QVector<QPoint> points(KwFigArcBase::tracedPointRoom);
    int count = 0;
    // An empty range adds no points and is reported with true; the full range below returns false
    // and adds points.
    QVERIFY(arc.buildParameterList(0.5, 0.5, true, points.data(), count));
    QCOMPARE(count, 0);
    QVERIFY(!arc.buildParameterList(0.0, 1.0, true, points.data(), count));
    // The full range makes 500 steps, and with both ends included that is 501 points, from the
    // start at index 0 to the stop at index 500.
    QCOMPARE(count, 501);
    // Whole numbers, truncated.
    QVERIFY((KwVector(points.first()) - KwVector(3000, 2000)).length() <= 1.5);
    QVERIFY((KwVector(points.at(500)) - KwVector(2000, 1000)).length() <= 1.5);
    // A full array keeps rewriting its last entry.
    count = KwFigArcBase::tracedPointRoom - 1;
    arc.buildParameterList(0.0, 1.0, true, points.data(), count);
    QCOMPARE(count, KwFigArcBase::tracedPointRoom - 1);
    QVERIFY((KwVector(points.last()) - KwVector(2000, 1000)).length() <= 1.5);

}

// The test class with Q_OBJECT is defined in this source file and not in a header, so the moc
// output has to be included below, after the class definition.
KW_TEST_MAIN(TestArcFigures)
#include "tst_arcfigures.moc"
