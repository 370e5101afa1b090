/*
 * Drives the conic figures the way an editor does and compares the outcome with values worked out
 * by hand. Clicks or directly placed control points define a figure, ModifyCP drags it,
 * UpdateGeometryInfo derives foci, vertices and directrices, and drawLine traces the curve that
 * the checks on points, extent and polyline then read. After a drawing at a scale the derived
 * geometry is in pixels while control points stay in page units, so several checks multiply or
 * divide by that scale. The style record is tested apart from the figures, through streams of
 * several generations, record text, stored defaults and the properties dialog. Dialog instance,
 * keyboard override and settings are shared by the whole process and are reset after each test.
 */
#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/conics/kweditdataconicsection.h"
#include "figures/conics/kwfigconicsection.h"
#include "figures/conics/kwfigconicsectionbase.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/conics/kwfigparabolafocusdirectrix.h"
#include "figures/dialogs/kwconicsectionproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/kwparameter.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <functional>

namespace {

// Takes the place of KwDialogs so that a test can answer a modal dialog in code. The test installs
// a local object with KwDialogs::setInstance, and cleanup() takes it out again.
class DrivenDialogs : public KwDialogs
{
public:
    // Runs while the dialog exists but is not shown, so it can inspect or tick widgets first; its
    // return value becomes the dialog's result. Left empty, each dialog counts as cancelled.
    std::function<int(QDialog *)> handler;
    // Counted before the handler runs, so a dialog without a handler is included.
    int execCount = 0;
    int exec(QDialog *dialog) override
    {
        ++execCount;
        return handler ? handler(dialog) : QDialog::Rejected;
    }
};

// The point has to be set first because creationClick() takes no position of its own. Returns true
// on the click that completes the figure: the second for most figures here, the third for the
// parabola from its directrix.
bool click(KwFigure &figure, const KwVector &p)
{
    GADAttractedPoint point(p);
    figure.setCreationPoint(&point);
    return figure.creationClick();
}

// Drags one control point as the user would, so the figure's constraints apply: it may snap,
// project or refuse the position. The same position is passed as attracted point and as plain
// point.
void move(KwFigure &figure, int index, const KwVector &p)
{
    figure.ModifyCP(index, GADAttractedPoint(p), p, false, false);
}

// Compares each coordinate by itself, not the distance. A NaN coordinate makes the comparison
// false, so a point that could not be computed counts as different.
bool close(const KwVector &a, const KwVector &b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A macro and not a function because QFAIL returns from the function it stands in, which has to be
// the test itself, and reports that line. Both arguments are evaluated once, and the do-while
// makes it a single statement that may follow an if without braces.
#define QCOMPARE_POINT(actual, expected)                                                       \
    do {                                                                                       \
        const KwVector a_ = (actual), e_ = (expected);                                         \
        if (!close(a_, e_, 1e-6))                                                              \
            QFAIL(qPrintable(QStringLiteral("(%1,%2) is not (%3,%4)")                          \
                                 .arg(a_.x).arg(a_.y).arg(e_.x).arg(e_.y)));                   \
    } while (false)

// A general conic with its directrix from (0,0) to (2000,0), the focus 1000 below its
// midpoint (page y grows downwards), the vertex at the ratio t and the size handle 2000
// from CP1.
void placeConic(KwFigConicSection &conic, double t, double size = 2000.0)
{
    // The points are written directly, not through ModifyCP, so the vertex is not snapped;
    // rectangularHyperbola() needs that to place a ratio just beside the special one. The
    // eccentricity follows from t as (1 - t) / t: 0.5 gives 1, 0.6 gives 2/3 and 1/3 gives 2.
    conic.setControlPointPosition(0, KwVector(0, 0));
    conic.setControlPointPosition(1, KwVector(2000, 0));
    conic.setControlPointPosition(2, KwVector(1000, 1000));
    conic.setControlPointPosition(3, KwVector(1000, 1000 * t));
    conic.setControlPointPosition(4, KwVector(2000, size));
    conic.setCurrentControlPoint(2);
    conic.setChanged(true);
    conic.UpdateGeometryInfo();
}

// Distance of p from the line through a and b.
double lineDistance(const KwVector &p, const KwVector &a, const KwVector &b)
{
    // The cross product of p - a and d is the area of the parallelogram they span, and dividing by
    // the length of d leaves its height. The points a and b must differ, or the division is by
    // zero.
    const KwVector d = b - a;
    return std::fabs((p - a).x * d.y - (p - a).y * d.x) / d.length();
}

// Draws the figure on white and returns the image. The painter is only moved by offset, in pixels;
// the scale, in page units per pixel, goes to the figure itself. At scale 20 and offset (100,120)
// the page point (1000,600) is drawn at pixel (150,150).
QImage render(KwFigure &figure, const QSize &size, const KwVector &offset, double scale)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset.x, offset.y);
    // The scale has to be in place before the points are mapped, and the mapped points before the
    // geometry is derived from them. Afterwards vertex(), curve() and branches() of the figure are
    // in pixels.
    figure.setControlPointScale(scale);
    figure.updateMappedPoints();
    figure.setChanged(true);
    figure.UpdateGeometryInfo();
    KwPen pen(QPen(Qt::black, 1.5));
    figure.editStyle()->setPen(pen);
    figure.drawLine(&painter, pen, QBrush(), nullptr);
    return image;
}

// Places the four corners in turn from the origin and the extent point beyond corner 2 on the
// diagonal. For 4 by 3 with extent 5 the diagonal's unit vector is (0.8,0.6) and the extent point
// (8,6). One side may be zero, but not both, since the diagonal's length is a divisor.
void placeRectangle(KwFigHyperbola &h, double w, double height, double extent)
{
    h.setControlPointPosition(0, KwVector(0, 0));
    h.setControlPointPosition(1, KwVector(w, 0));
    h.setControlPointPosition(2, KwVector(w, height));
    h.setControlPointPosition(3, KwVector(0, height));
    const KwVector diagonal = KwVector(w, height) * (1.0 / std::hypot(w, height));
    h.setControlPointPosition(4, KwVector(w, height) + diagonal * extent);
    h.setCurrentControlPoint(4);
    h.setChanged(true);
    h.UpdateGeometryInfo();
}

// The bytes are in the current layout, which readRecord() takes back when told generation 7.
QByteArray writeRecord(const KwEditDataConicSection &record)
{
    return KwTest::streamBytes([&](QDataStream &s) { record.write(s); });
}

// Reads a record as if it came from a file of the given generation and returns whether the reader
// accepted it. Bytes left over are not looked at.
bool readRecord(KwEditDataConicSection &record, const QByteArray &bytes, int generation)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Fixes the layout in which QDataStream expects Qt's own types, so that the result does not
    // depend on the Qt library the test is built with.
    stream.setVersion(12);
    return record.read(stream, fileVersion);
}

} // namespace

// The conic-section figures: the general conic from focus, directrix and vertex, the
// two parabolas, the hyperbola from its rectangle, their drawing, and the conic style
// record with its settings, streams and record text.
class TestConicFigures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void factoryTypes();
    void conicCreation();
    void vertexSnapping_data();
    void vertexSnapping();
    void ellipseValues();
    void hyperbolaBranchesAreOneHyperbola();
    void rectangularHyperbola();
    void conicMoves();
    void conicRefusedMoves();
    void conicNearAndExtent();
    void conicUndoAndStreams();
    void conicDrawing();
    void parabolaFocusVertex();
    void parabolaFocusDirectrix();
    void parabolaVariables();
    void parabolaDialogHidesParts();
    void parabolaDrawing();
    void hyperbolaTable();
    void hyperbolaVariables();
    void hyperbolaCreationAndMoves();
    void hyperbolaDegenerate();
    void hyperbolaDrawing();
    void tracedCurveIsTheSameAtEveryScale_data();
    void tracedCurveIsTheSameAtEveryScale();
    void styleStreamRoundTrip();
    void styleVersionZeroAndCutShort();
    void styleRecordText();
    void styleDefaultsEachPen();
    void styleFromCircleRecord();
    void dialogRoundTrip();
    void damagedRecords();
};

// Qt Test calls this after each test function and each data row, also when a check failed halfway.
// The dialog object is a local of the test and gone by now, a keyboard override may be left from a
// test that returned early, and stored defaults would change the style of figures made in later
// tests.
void TestConicFigures::cleanup()
{
    KwDialogs::setInstance(nullptr);
    KwKeyboard::clearOverride();
    QSettings().remove(QStringLiteral("ConicSections"));
}

// Ties each type number to its class, displayed name and number of control points.
// KwFigConicSectionBase is itself a figure that can be created, the parabola of type 75, so it
// cannot be made abstract.
void TestConicFigures::factoryTypes()
{
    // Done before the factory is asked for any of these types.
    registerFigureFamilies();
    GADFactory factory;
    const struct
    {
        int type;
        const char *className;
        const char *name;
        int points;
    } rows[] = {{74, "KwFigConicSection", "Conic Section", 5},
                {75, "KwFigConicSectionBase", "Parabola given Focus and Vertex", 3},
                {76, "KwFigParabolaFocusDirectrix", "Parabola given Focus and Directrix", 4},
                {77, "KwFigHyperbola", "Hyperbola", 5}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, true, 0);
        QVERIFY2(figure, row.className);
        // The meta-object gives the class that was really created. A class without its Q_OBJECT
        // macro would report its parent's name here.
        QCOMPARE(figure->metaObject()->className(), row.className);
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(figure->name(), QString::fromLatin1(row.name));
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QVERIFY(dynamic_cast<const KwEditDataConicSection *>(figure->editData()));
    }
}

// Two clicks give the directrix and the figure places the rest: the focus 1000 from the midpoint
// (50,0), the vertex halfway to it, which makes a parabola, and the size handle 100 from CP1. All
// three lie on the side of negative y, the opposite of what placeConic() sets up.
void TestConicFigures::conicCreation()
{
    KwFigConicSection conic;
    QVERIFY(!click(conic, KwVector(0, 0)));
    QVERIFY(click(conic, KwVector(100, 0)));
    QCOMPARE_POINT(conic.controlPoints().position(2), KwVector(50, -1000));
    QCOMPARE_POINT(conic.controlPoints().position(3), KwVector(50, -500));
    QCOMPARE_POINT(conic.controlPoints().position(4), KwVector(100, -100));
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Parabola);
    QCOMPARE(conic.eccentricity(), 1.0);
    QCOMPARE(conic.shortTemplate(), QStringLiteral("Conic Section - Parabola"));
    QCOMPARE(conic.infoTemplate(), QStringLiteral("Parabola"));
    QVERIFY(conic.variables().isEmpty());
    // Only the unit variables answer.
    QCOMPARE(conic.variableValue(QStringLiteral("$u")), QStringLiteral("cm"));
    QVERIFY(conic.variableValue(QStringLiteral("$focus")).isEmpty());
    // A conic still at its first point has no kind.
    KwFigConicSection first;
    GADAttractedPoint p(KwVector(10, 10));
    first.setCreationPoint(&p);
    QCOMPARE(first.kind(), KwFigConicSection::Kind::None);
    QCOMPARE(first.shortTemplate(), QStringLiteral("Conic Section"));
}

// Both numbers are ratios along the axis, 0 at the directrix and 1 at the focus. The rows cover
// the pull towards the two special ratios, the limits 0.05 and 0.95, and ratios in between that
// have to pass unaltered.
void TestConicFigures::vertexSnapping_data()
{
    QTest::addColumn<double>("dragged");
    QTest::addColumn<double>("kept");
    QTest::addColumn<QString>("name");
    QTest::newRow("near a half") << 0.49 << 0.5 << "Conic Section - Parabola";
    QTest::newRow("near the rectangular ratio") << 0.41 << 0.4142136
                                                << "Conic Section - Rectangular Hyperbola";
    QTest::newRow("too near the directrix") << 0.01 << 0.05 << "Conic Section - Hyperbola";
    QTest::newRow("too near the focus") << 0.99 << 0.95 << "Conic Section - Ellipse";
    QTest::newRow("unchanged ellipse") << 0.7 << 0.7 << "Conic Section - Ellipse";
    QTest::newRow("unchanged hyperbola") << 0.3 << 0.3 << "Conic Section - Hyperbola";
    QTest::newRow("beyond the focus") << 1.4 << 0.95 << "Conic Section - Ellipse";
}

// Each row starts from the same parabola and drags the vertex 200 units beside the axis, so x has
// to come back to 1000 while the ratio goes through snapping and limits.
void TestConicFigures::vertexSnapping()
{
    QFETCH(double, dragged);
    QFETCH(double, kept);
    QFETCH(QString, name);
    KwFigConicSection conic;
    placeConic(conic, 0.5);
    // Dragged off the axis: only the parameter along it counts.
    move(conic, 3, KwVector(1200, 1000 * dragged));
    QCOMPARE_POINT(conic.controlPoints().position(3), KwVector(1000, 1000 * kept));
    QCOMPARE(conic.shortTemplate(), name);
    QVERIFY(std::fabs(conic.ratio() - kept) <= 1e-9);
}

// With the vertex at 0.6 of the focus distance the far vertex lies at 0.6 / (2 * 0.6 - 1) = 3
// times that distance. The axis thus runs from y = 600 to 3000, its length is 2400 and the centre
// is at 1800. Centre to focus is 800, and 800 / 1200 gives the eccentricity 2/3.
void TestConicFigures::ellipseValues()
{
    KwFigConicSection conic;
    placeConic(conic, 0.6);
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Ellipse);
    // The midpoint of the directrix and the step from it to the focus; points on the axis are m
    // plus a multiple of s.
    const KwVector m(1000, 0), s(0, 1000);
    QVERIFY(std::fabs(conic.eccentricity() - 2.0 / 3.0) < 1e-12);
    QCOMPARE_POINT(conic.vertex2(), m + s * 3.0);
    // Whole axis lengths, not halves: 2400 and about 1788.9.
    QVERIFY(std::fabs(conic.major() - 2.4 * 1000) < 1e-9);
    QVERIFY(std::fabs(conic.minor() - std::sqrt(1.0 - 4.0 / 9.0) * 2400) < 1e-9);
    // The second focus as far inside the far vertex as the first inside the near one.
    QCOMPARE_POINT(conic.focus2(), KwVector(1000, 2600));
    QCOMPARE_POINT(conic.centre(), KwVector(1000, 1800));
    // The second directrix as far beyond the far vertex as the first before the near one.
    QCOMPARE_POINT(conic.directrix2End(0), KwVector(0, 3600));
    QCOMPARE(conic.infoTemplate(), QStringLiteral("Ellipse"));
}

void TestConicFigures::hyperbolaBranchesAreOneHyperbola()
{
    // t = 1/3: e = 2. Every traced point of either branch has the same difference of
    // focal distances, 2a; and the far points of a branch approach the asymptotes.
    KwFigConicSection conic;
    placeConic(conic, 1.0 / 3.0, 6000.0);
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Hyperbola);
    QVERIFY(std::fabs(conic.eccentricity() - 2.0) < 1e-12);
    QCOMPARE_POINT(conic.centre(), KwVector(1000, -1000.0 / 3.0));
    // The picture itself is not examined; the drawing is made so that both branches are traced.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    conic.drawLine(&painter, KwPen(), QBrush(), nullptr);
    QVERIFY(conic.curve().size() > 500);
    QCOMPARE(conic.curve().size(), conic.secondBranch().size());
    // The vertices lie at y = 333.3 and -1000, so this is 1333.3. The foci at 1000 and -1666.7 are
    // twice as far apart, which agrees with e = 2.
    const double twoA = (conic.vertex2() - conic.vertex()).length();
    for (const auto *branch : {&conic.curve(), &conic.secondBranch()}) {
        // Checks every 37th sample; the allowed error is relative to 2a, about 0.0013 units here.
        for (int i = 0; i < branch->size(); i += 37) {
            const KwVector x(branch->at(i));
            const double difference =
                std::fabs((x - conic.focus()).length() - (x - conic.focus2()).length());
            QVERIFY2(std::fabs(difference - twoA) < 1e-6 * twoA, qPrintable(QString::number(difference)));
        }
    }
    const KwVector end(conic.curve().last());
    const KwVector mid(conic.curve().at(conic.curve().size() / 2 + 50));
    // The nearer of the two asymptotes is taken, because which one an end of the curve runs along
    // depends on the direction of tracing.
    const double endGap = std::min(lineDistance(end, conic.asymptotePoint(0), conic.asymptotePoint(1)),
                                   lineDistance(end, conic.asymptotePoint(2), conic.asymptotePoint(3)));
    const double midGap = std::min(lineDistance(mid, conic.asymptotePoint(0), conic.asymptotePoint(1)),
                                   lineDistance(mid, conic.asymptotePoint(2), conic.asymptotePoint(3)));
    QVERIFY(endGap < midGap);
    QVERIFY(endGap < 200.0);
}

// For e = sqrt(2) the directrix lies midway between centre and focus, so the centre is the focus
// mirrored in it. The snapping rows hold the special ratio to 0.4142136, a rounded sqrt(2) - 1.
// That rounding moves the centre by about 0.0006 units, hence the tolerance of 0.01 instead of the
// usual one.
void TestConicFigures::rectangularHyperbola()
{
    KwFigConicSection conic;
    placeConic(conic, KwFigConicSection::rectangularRatio);
    QCOMPARE(conic.shortTemplate(), QStringLiteral("Conic Section - Rectangular Hyperbola"));
    // The information text is the long name here, whereas a plain parabola or ellipse gives the
    // bare word.
    QCOMPARE(conic.infoTemplate(), QStringLiteral("Conic Section - Rectangular Hyperbola"));
    // Its centre is the reflection of the focus in the directrix.
    QVERIFY(close(conic.centre(), KwVector(1000, -1000), 0.01));
    // A ratio just outside the tolerance is a plain hyperbola.
    placeConic(conic, KwFigConicSection::rectangularRatio + 1e-6);
    QCOMPARE(conic.shortTemplate(), QStringLiteral("Conic Section - Hyperbola"));
}

void TestConicFigures::conicMoves()
{
    KwFigConicSection conic;
    placeConic(conic, 0.6, 1500.0);
    // A directrix end moved: the focus keeps its distance from the new midpoint, on the
    // perpendicular; the vertex keeps the ratio; the size handle lies max(p, size) from
    // CP1.
    // The focus lies on the side of the directrix it was on (against its normal here).
    move(conic, 0, KwVector(0, -2000));
    // The directrix now runs from (0,-2000) to (2000,0), so its midpoint is (1000,-1000) and n is
    // perpendicular to it. Going against n by 1000 puts the focus at about (292.9,-292.9). The
    // size 1500 is larger than the focus distance 1000 and so is the one that counts for the
    // handle.
    const KwVector m(1000, -1000);
    const KwVector n(std::sqrt(0.5), -std::sqrt(0.5));
    QCOMPARE_POINT(conic.controlPoints().position(2), m - n * 1000.0);
    QCOMPARE_POINT(conic.controlPoints().position(3), m - n * 600.0);
    QCOMPARE_POINT(conic.controlPoints().position(4), KwVector(2000, 0) - n * 1500.0);
    QVERIFY(std::fabs(conic.ratio() - 0.6) < 1e-9);

    // The focus dragged off the axis comes back onto it; the vertex keeps the ratio.
    placeConic(conic, 0.6);
    move(conic, 2, KwVector(1300, 2000));
    // Only the component along the axis is taken, so x returns to 1000. The vertex moves with the
    // focus to 0.6 * 2000 = 1200: keeping the ratio rather than the distance keeps the kind of
    // conic.
    QCOMPARE_POINT(conic.controlPoints().position(2), KwVector(1000, 2000));
    QCOMPARE_POINT(conic.controlPoints().position(3), KwVector(1000, 1200));
    // The size handle stays on the line through CP1 perpendicular to the directrix.
    move(conic, 4, KwVector(2600, 3000));
    QCOMPARE_POINT(conic.controlPoints().position(4), KwVector(2000, 3000));
}

// A move that would leave the conic without a usable axis is refused as a whole. All five points
// are compared, because moving one point normally carries others along.
void TestConicFigures::conicRefusedMoves()
{
    KwFigConicSection conic;
    placeConic(conic, 0.6);
    const KwControlPointArray before = conic.controlPoints();
    // One copy taken at the start serves all the checks, since no move in this test may change
    // anything.
    auto unchanged = [&]() {
        for (int i = 0; i < 5; ++i) {
            if (!close(conic.controlPoints().position(i), before.position(i)))
                return false;
        }
        return true;
    };
    // This would leave a directrix half a unit long, and the next one, at CP1, about 0.42 units:
    // too short to give the axis a direction.
    move(conic, 0, KwVector(2000.5, 0));
    QVERIFY(unchanged());
    move(conic, 1, KwVector(0.3, 0.3));
    QVERIFY(unchanged());
    // Half a unit from the midpoint, on the directrix itself, where the focus would have no
    // distance from it.
    move(conic, 2, KwVector(1000.5, 0));
    QVERIFY(unchanged());
    // Off the midpoint but onto the directrix: the axis foot lies within 10 units of M,
    // and the focus stays where it was.
    move(conic, 2, KwVector(1500, 5));
    QVERIFY(unchanged());
    // Locked points do not move at all.
    conic.editStyle()->setLocked(true);
    // The position is on the handle's own line and would be accepted otherwise, so only the lock
    // can refuse it. This comes last because the lock would also hide the other refusals.
    move(conic, 4, KwVector(2000, 5000));
    QVERIFY(unchanged());
}

// Hit testing and the bounding box work on the traced curve, so each conic is drawn before it is
// asked. The image only serves as something to draw on.
void TestConicFigures::conicNearAndExtent()
{
    KwFigConicSection conic;
    // An open parabola reaching 3000 from the directrix.
    placeConic(conic, 0.5, 3000.0);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    conic.drawLine(&painter, KwPen(), QBrush(), nullptr);
    QVERIFY(conic.curve().size() > 2);
    const KwVector first(conic.curve().first());
    const KwVector last(conic.curve().last());
    QVERIFY(conic.Near(first, 1.0));
    QVERIFY(conic.Near(KwVector(conic.curve().at(conic.curve().size() / 3)), 1.0));
    // On the directrix.
    QVERIFY(conic.Near(KwVector(300, 2), 5.0));
    // The chord between the two ends is not the curve.
    QVERIFY(!conic.Near((first + last) * 0.5, 20.0));

    // Every control point counts, also without a curve.
    KwFigConicSection bare;
    // The size handle is 100 from the directrix but the vertex 500, so the curve does not even
    // reach its vertex and a single point is left. The bounding box then has to come from the
    // control points.
    placeConic(bare, 0.5, 100.0);
    bare.drawLine(&painter, KwPen(), QBrush(), nullptr);
    QCOMPARE(bare.curve().size(), 1);
    const QRect box = bare.extent(1);
    for (int i = 0; i < 5; ++i)
        QVERIFY(box.contains(bare.controlPoints().position(i).toQPointF().toPoint()));
    // At a depth of 3000 the parabola is sqrt(3000² - 2000²), about 2236, to either side of its
    // axis at x = 1000. Its ends are therefore well outside the control points, and the box has to
    // include the curve as well.
    QVERIFY(conic.extent(0).contains(last.toQPointF().toPoint()));
}

// Checks that undo, stream and record text each bring back a complete conic, with its derived kind
// and its style and not only its points.
void TestConicFigures::conicUndoAndStreams()
{
    KwFigConicSection conic;
    placeConic(conic, 0.6);
    // Taken before both the style change and the move, so a single undo takes back the two
    // together. Redo has to restore a state that did not exist yet when the copy was made, so
    // undoing must keep what it replaces.
    std::unique_ptr<KwUndoRec> undo(conic.makeUndoCopy());
    conic.editStyle()->setFociShow(true);
    // Puts the vertex at the ratio 0.3, where the ellipse becomes a hyperbola.
    move(conic, 3, KwVector(1000, 300));
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Hyperbola);
    undo->undo();
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Ellipse);
    QVERIFY(!conic.style().fociShow());
    undo->redo();
    QCOMPARE(conic.kind(), KwFigConicSection::Kind::Hyperbola);
    QVERIFY(conic.style().fociShow());

    // Stored and read back, the conic is complete again: a reader never places points.
    const QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { conic.write(s); });
    KwFigConicSection copy;
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(12);
        QVERIFY(copy.read(stream, fileVersion));
        // The reader must take exactly the bytes the writer produced; a difference would leave
        // whatever follows in a file misaligned.
        QVERIFY(buffer.atEnd());
    }
    QCOMPARE(copy.kind(), KwFigConicSection::Kind::Hyperbola);
    QCOMPARE_POINT(copy.vertex(), conic.vertex());
    QVERIFY(copy.style().fociShow());

    KwFigConicSection fromText;
    fromText.fromRecordText(conic.toRecordText(KwRecord::WriteVerbose));
    QCOMPARE(fromText.kind(), KwFigConicSection::Kind::Hyperbola);
    QCOMPARE_POINT(fromText.focus(), conic.focus());

    QVERIFY(conic.editProperties(nullptr, nullptr, nullptr, 0, false) == 0);
}

void TestConicFigures::conicDrawing()
{
    // Whether an ellipse closes depends on its size. At t = 0.6 the far vertex is 3000 from the
    // directrix, so the size 9000 takes in the whole ellipse and 2000 cuts it open.
    struct Case
    {
        const char *name;
        double t;
        double size;
        bool closed;
    };
    const Case cases[] = {{"conic_parabola", 0.5, 2500.0, false},
                          {"conic_ellipse_closed", 0.6, 9000.0, true},
                          {"conic_ellipse_open", 0.6, 2000.0, false},
                          {"conic_hyperbola", 1.0 / 3.0, 1500.0, false}};
    for (const Case &c : cases) {
        KwFigConicSection conic;
        placeConic(conic, c.t, c.size);
        // Every optional part is switched on for all the cases, so the parabola too is asked for a
        // centre and axes it does not have.
        auto style = conic.editStyle();
        style->setCentreShow(true);
        style->setVerticesShow(true);
        style->setFociShow(true);
        style->setAxesShow(true);
        style->setLineOfSymmetryShow(true);
        style->setDirectrixShow(true);
        style->setFociPointType(3);
        style->setVerticesPointType(5);
        style->setDirectrixPen(KwPen(QPen(Qt::blue, 1, Qt::DashLine)));
        style->setAsymptotePen(KwPen(QPen(Qt::red, 1, Qt::DotLine)));
        style->setAxesPen(KwPen(QPen(Qt::darkGreen, 1, Qt::DotLine)));
        style->setLineOfSymmetryPen(KwPen(QPen(Qt::gray, 1, Qt::DotLine)));
        // 1 pixel is 20 page units; the directrix runs along the top.
        const QImage image = render(conic, QSize(300, 300), KwVector(100, 120), 20.0);
        KwTest::saveImage(image, QString::fromLatin1(c.name));
        // After render() the vertex is in pixels, and adding the offset gives its place in the
        // image. For t = 0.6 that is (50,30) + (100,120) = (150,150), the middle of the 7 by 7
        // square searched for ink.
        const KwVector vertex = conic.vertex() + KwVector(100, 120);
        QVERIFY2(!KwTest::inkBox(image, QRect(int(vertex.x) - 3, int(vertex.y) - 3, 7, 7)).isNull(),
                 c.name);
        // The closed ellipse ends at its far vertex on both sides; the others are open.
        QCOMPARE(conic.curve().first() == conic.curve().last(), c.closed);
        if (c.closed)
            QCOMPARE_POINT(KwVector(conic.curve().first()), conic.vertex2());
    }
    // A parabola's curve has an arrow at each end; directrix 2 is never drawn.
    KwFigConicSection parabola;
    placeConic(parabola, 0.5, 2500.0);
    parabola.editStyle()->setDirectrixShow(true);
    // The directrix is at page y = 0 and so at pixel row 120, with the curve below it. The strip
    // above row 110 is on the far side of the directrix, where a parabola has nothing.
    const QImage image = render(parabola, QSize(300, 300), KwVector(100, 120), 20.0);
    KwTest::saveImage(image, QStringLiteral("conic_parabola_directrix"));
    QVERIFY(!KwTest::inkBox(image, QRect(0, 115, 300, 10)).isNull());
    QVERIFY(KwTest::inkBox(image, QRect(0, 0, 300, 110)).isNull());
}

// CP0 is the vertex, CP1 the point that sets the direction and depth of the axis, and CP2 the
// focus. Creation puts the focus at a twentieth of the axis: 200 gives 10 here, and the 2000 in
// parabolaVariables() gives 100. The directrix lies as far behind the vertex as the focus lies
// before it.
void TestConicFigures::parabolaFocusVertex()
{
    KwFigConicSectionBase parabola;
    QVERIFY(!click(parabola, KwVector(0, 0)));
    QVERIFY(click(parabola, KwVector(200, 0)));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(10, 0));
    QCOMPARE_POINT(parabola.vertexVector(), KwVector(10, 0));
    QCOMPARE_POINT(parabola.crossVector(), KwVector(0, 100));
    QCOMPARE_POINT(parabola.directrixEnd(0), KwVector(-10, -100));
    QCOMPARE_POINT(parabola.directrixEnd(1), KwVector(-10, 100));
    QCOMPARE_POINT(parabola.directrixFoot(), KwVector(-10, 0));
    QCOMPARE(parabola.eccentricity(), 1.0);
    // The axis point turned: the focus follows, 10 from the vertex.
    move(parabola, 1, KwVector(0, 200));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(0, 10));
    // The focus dragged off the axis goes back onto it; onto the vertex is refused.
    move(parabola, 2, KwVector(30, 60));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(0, 60));
    move(parabola, 2, KwVector(0.5, 0));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(0, 60));
    // The cursor is 40 units from the vertex, but the axis now runs along y, so its foot on the
    // axis is the vertex itself and the move is refused.
    move(parabola, 2, KwVector(40, 0));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(0, 60));
}

// Here CP3 is the focus and CP2 the axis point, while in the other two figures with a focus handle
// CP2 is the focus. Two clicks give the directrix and a third the axis point, whose x is brought
// back onto the axis. The vertex at -500 is halfway between the directrix and the focus at -1000.
void TestConicFigures::parabolaFocusDirectrix()
{
    KwFigParabolaFocusDirectrix parabola;
    QVERIFY(!click(parabola, KwVector(0, 0)));
    QVERIFY(!click(parabola, KwVector(100, 0)));
    QCOMPARE_POINT(parabola.controlPoints().position(3), KwVector(50, -1000));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(50, -100));
    QVERIFY(click(parabola, KwVector(70, -300)));
    QCOMPARE_POINT(parabola.controlPoints().position(2), KwVector(50, -300));
    QCOMPARE_POINT(parabola.controlPoints().position(3), KwVector(50, -1000));
    QCOMPARE_POINT(parabola.vertex(), KwVector(50, -500));
    move(parabola, 3, KwVector(80, -400));
    QCOMPARE_POINT(parabola.controlPoints().position(3), KwVector(50, -400));
    // A directrix end moved: the focus keeps its distance, on the axis point's side.
    move(parabola, 1, KwVector(100, 100));
    // The midpoint and unit normal of the new directrix from (0,0) to (100,100). The focus must
    // still be 400 from the midpoint with more than 399 of that along the normal, so it can be
    // only slightly off the axis.
    const KwVector m(50, 50);
    const KwVector n = KwVector(-1, 1) * (1.0 / std::sqrt(2.0));
    QVERIFY(std::fabs((parabola.controlPoints().position(3) - m).length() - 400.0) < 1e-6);
    QVERIFY(std::fabs((parabola.controlPoints().position(3) - m).dot(n)) > 399.0);
    // The focus cannot be put on the directrix.
    const KwVector focus = parabola.controlPoints().position(3);
    // The offset from the midpoint (50,50) is (0.2,-0.2), which lies along the axis but is only
    // about 0.28 long.
    move(parabola, 3, KwVector(50.2, 49.8));
    QCOMPARE_POINT(parabola.controlPoints().position(3), focus);
}

// Values are printed in centimetres, 1000 page units each, with trailing zeros dropped. The axis
// is 2000 long, which puts the focus 100 below the vertex at 6800 and the directrix 100 above it
// at 6600, reaching 1000 to either side.
void TestConicFigures::parabolaVariables()
{
    KwFigConicSectionBase parabola;
    click(parabola, KwVector(12340, 6700));
    click(parabola, KwVector(12340, 8700));
    QCOMPARE(parabola.variableValue(QStringLiteral("$vertex")), QStringLiteral("(12.34,6.7)"));
    QCOMPARE(parabola.variableValue(QStringLiteral("$focus")), QStringLiteral("(12.34,6.8)"));
    const QString directrix = QStringLiteral("(13.34,6.6) - (11.34,6.6)");
    QCOMPARE(parabola.variableValue(QStringLiteral("$directrix")), directrix);
    // A capital first letter is accepted and gives the same value.
    QCOMPARE(parabola.variableValue(QStringLiteral("$Directrix")), directrix);
    QCOMPARE(parabola.variableValue(QStringLiteral("$su")), QStringLiteral("cm\u00b2"));
    // The unit variables such as $su have a value but are not counted or listed; an index outside
    // 0 to 2 gives an empty name.
    QCOMPARE(parabola.variableCount(), 3);
    QCOMPARE(parabola.variableName(0), QStringLiteral("$directrix"));
    QCOMPARE(parabola.variableName(1), QStringLiteral("$vertex"));
    QCOMPARE(parabola.variableName(2), QStringLiteral("$focus"));
    QVERIFY(parabola.variableName(3).isEmpty());
    QVERIFY(parabola.variableName(-1).isEmpty());
    QCOMPARE(parabola.measurementText(), QStringLiteral("Parabola"));
}

// One dialog serves several figures, and each hides the groups that mean nothing for it. The
// handler sorts the named widgets into hidden and shown, in the order of its own list, so the
// comparisons also notice a widget that is missing.
void TestConicFigures::parabolaDialogHidesParts()
{
    DrivenDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    QStringList hidden;
    QStringList shown;
    dialogs.handler = [&](QDialog *dialog) {
        // The directrix and focus groups are "groupBox_4" and "groupBox_2".
        for (const char *name : {"axesGroup", "asymptoteGroup", "centreGroup",
                                 "showHyperbolaReflection", "showHyperbolaConjugate",
                                 "groupBox_4", "groupBox_2"}) {
            QWidget *part = dialog->findChild<QWidget *>(QLatin1String(name));
            if (!part)
                continue;
            (part->isVisibleTo(dialog) ? shown : hidden).append(QLatin1String(name));
        }
        // A change made in the dialog, to see that accepting it carries the flag into the figure's
        // style.
        dialog->findChild<QCheckBox *>(QStringLiteral("showFocus"))->setChecked(true);
        return QDialog::Accepted;
    };
    KwFigParabolaFocusDirectrix parabola;
    // The result is 0 although the handler accepts, so the outcome has to be read from the style
    // and not from the return value.
    QCOMPARE(parabola.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(hidden, QStringList({"axesGroup", "asymptoteGroup", "centreGroup",
                                  "showHyperbolaReflection", "showHyperbolaConjugate"}));
    QCOMPARE(shown, QStringList({"groupBox_4", "groupBox_2"}));
    QVERIFY(parabola.style().fociShow());

    // The handler holds references to both lists and appends to them, so they have to be emptied
    // before the next dialog.
    hidden.clear();
    shown.clear();
    KwFigHyperbola hyperbola;
    hyperbola.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(hidden, QStringList({"axesGroup", "centreGroup"}));
    // Cancel keeps the record.
    dialogs.handler = [](QDialog *dialog) {
        // The box is ticked and the dialog cancelled, so the tick must not reach the figure.
        dialog->findChild<QCheckBox *>(QStringLiteral("showDirectrix"))->setChecked(true);
        return QDialog::Rejected;
    };
    hyperbola.editProperties(nullptr, nullptr, nullptr, 0, false);
    QVERIFY(!hyperbola.style().directrixShow());
    // One dialog for the parabola and two for the hyperbola, the second of them cancelled.
    QCOMPARE(dialogs.execCount, 3);
}

void TestConicFigures::parabolaDrawing()
{
    KwFigConicSectionBase vertexParabola;
    click(vertexParabola, KwVector(1000, 3000));
    click(vertexParabola, KwVector(4000, 3000));
    // Moves the focus to 500 units, or 25 pixels, from the vertex. In pixels the curve is then y²
    // = 100x from the vertex: at column 150, which is 100 from the vertex, it is 100 above and
    // below the axis, at rows 50 and 250. The two ink checks further down look around those
    // places.
    move(vertexParabola, 2, KwVector(1500, 3000));
    vertexParabola.editStyle()->setFociShow(true);
    vertexParabola.editStyle()->setVerticesShow(true);
    vertexParabola.editStyle()->setDirectrixShow(true);
    vertexParabola.editStyle()->setLineOfSymmetryShow(true);
    vertexParabola.editStyle()->setDirectrixPen(KwPen(QPen(Qt::blue, 1, Qt::DashLine)));
    const QImage a = render(vertexParabola, QSize(250, 300), KwVector(0, 0), 20.0);
    KwTest::saveImage(a, QStringLiteral("parabola_focus_vertex"));
    // The curve runs from the vertex (50,150) to the axis point's depth (200) and has
    // ink far above and below the axis; the polyline description holds every fifth
    // sample in page units.
    QVERIFY(!KwTest::inkBox(a, QRect(45, 145, 10, 10)).isNull());
    QVERIFY(!KwTest::inkBox(a, QRect(150, 0, 60, 60)).isNull());
    QVERIFY(!KwTest::inkBox(a, QRect(150, 240, 60, 60)).isNull());
    // Rounded up, because sample 0 is taken as well: 11 samples give the three vertices 0, 5 and
    // 10.
    QCOMPARE(vertexParabola.polyLine().vertexCount(), (vertexParabola.curve().size() + 4) / 5);
    // The curve is in pixels after render() and Near() expects page units, hence the factor 20.
    QVERIFY(vertexParabola.Near(KwVector(vertexParabola.curve().at(100)) * 20.0, 5.0));
    // The axis point is a control point and lies on the axis inside the curve; neither makes it a
    // hit.
    QVERIFY(!vertexParabola.Near(KwVector(4000, 3000), 50.0));

    KwFigParabolaFocusDirectrix directrixParabola;
    click(directrixParabola, KwVector(1000, 5000));
    click(directrixParabola, KwVector(5000, 5000));
    click(directrixParabola, KwVector(3000, 500));
    directrixParabola.editStyle()->setDirectrixShow(true);
    directrixParabola.editStyle()->setVerticesShow(true);
    // A solid line, because one single pixel of it is read further down and a dashed line might
    // have a gap there.
    directrixParabola.editStyle()->setDirectrixPen(KwPen(QPen(Qt::blue, 2)));
    const QImage b = render(directrixParabola, QSize(300, 300), KwVector(0, 0), 20.0);
    KwTest::saveImage(b, QStringLiteral("parabola_focus_directrix"));
    // Vertex at (150, 225) pixels, opening upwards towards the axis point.
    QVERIFY(!KwTest::inkBox(b, QRect(145, 220, 10, 10)).isNull());
    // The focal distance is again 25 pixels. At row 100, which is 125 above the vertex, the curve
    // is sqrt(100 * 125), about 112, from the axis at column 150, so its left arm enters this
    // corner at about column 38.
    QVERIFY(!KwTest::inkBox(b, QRect(0, 0, 80, 100)).isNull());
    // The blue directrix along y = 250.
    QVERIFY(qBlue(b.pixel(100, 250)) > 150 && qRed(b.pixel(100, 250)) < 100);
}

// A 4 by 3 rectangle has half sides 2 and 1.5 and the half diagonal 2.5, so the expected values
// are short. Measured from the centre (2,1.5) the foci are 2.5 away and the first directrix 2² /
// 2.5 = 1.6, which puts it at x = 3.6.
void TestConicFigures::hyperbolaTable()
{
    KwFigHyperbola h;
    placeRectangle(h, 4, 3, 5);
    QCOMPARE(h.a(), 2.0);
    QCOMPARE(h.b(), 1.5);
    QCOMPARE(h.c(), 2.5);
    QCOMPARE(h.e1(), 1.25);
    // 2.5 / 1.5 has no exact binary form, hence a tolerance here.
    QVERIFY(std::fabs(h.e2() - 2.5 / 1.5) < 1e-12);
    QCOMPARE_POINT(h.centre(), KwVector(2, 1.5));
    const KwVector foci[4] = {{4.5, 1.5}, {-0.5, 1.5}, {2, 4}, {2, -1}};
    // For the second pair the index does not match sides: focus 2 is at y = 4 but vertex 2 at y =
    // 0, focus 3 at y = -1 but vertex 3 at y = 3. Code that pairs them by index has to allow for
    // this.
    const KwVector vertices[4] = {{4, 1.5}, {0, 1.5}, {2, 0}, {2, 3}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE_POINT(h.focusAt(i), foci[i]);
        QCOMPARE_POINT(h.vertexAt(i), vertices[i]);
    }
    QCOMPARE_POINT(h.directrixFootAt(0), KwVector(3.6, 1.5));
    QCOMPARE_POINT(h.a1(), KwVector(-4, -3));
    // The extent point, 5 beyond the corner (4,3). Mirrored in the centre it gives (-4,-3), and
    // these two span the box in which the axis and directrix ends below are cut off.
    QCOMPARE_POINT(h.a2(), KwVector(8, 6));
    QCOMPARE_POINT(h.b1(), KwVector(8, -3));
    QCOMPARE_POINT(h.b2(), KwVector(-4, 6));
    QCOMPARE_POINT(h.axis1End(0), KwVector(-4, 1.5));
    QCOMPARE_POINT(h.axis1End(1), KwVector(8, 1.5));
    QCOMPARE_POINT(h.directrixEndAt(0, 0), KwVector(3.6, -3));
    QCOMPARE_POINT(h.directrixEndAt(0, 1), KwVector(3.6, 6));
    // The shared handles draw directrix 1 and axis 1.
    QCOMPARE_POINT(h.directrixEnd(0), KwVector(3.6, -3));
    QCOMPARE_POINT(h.symmetryEnd(1), KwVector(8, 1.5));
}

// The same rectangle as in hyperbolaTable(), a thousand times larger, so that the values in
// centimetres are the same numbers. Variables count from 1 and the accessors from 0: $Focus4 is
// focusAt(3).
void TestConicFigures::hyperbolaVariables()
{
    KwFigHyperbola h;
    placeRectangle(h, 4000, 3000, 5000);
    QCOMPARE(h.variableValue(QStringLiteral("$eccentricity1")), QStringLiteral("1.25"));
    QCOMPARE(h.variableValue(QStringLiteral("$eccentricity2")), QStringLiteral("1.66667"));
    QCOMPARE(h.variableValue(QStringLiteral("$focus1")), QStringLiteral("(4.5,1.5)"));
    QCOMPARE(h.variableValue(QStringLiteral("$Focus4")), QStringLiteral("(2,-1)"));
    QCOMPARE(h.variableValue(QStringLiteral("$vertex3")), QStringLiteral("(2,0)"));
    QCOMPARE(h.variableValue(QStringLiteral("$directrix1")), QStringLiteral("(3.6,-3) - (3.6,6)"));
    QCOMPARE(h.variableCount(), 14);
    QCOMPARE(h.variableName(0), QStringLiteral("$focus1"));
    QCOMPARE(h.variableName(13), QStringLiteral("$eccentricity2"));
    QVERIFY(h.variableName(14).isEmpty());
    QCOMPARE(h.infoTemplate(), QStringLiteral("Hyperbola\nFoci $focus1 and $focus2\nVertices "
                                              "$vertex1 and $vertex2\nEccentricity $eccentricity1"));
    // With the conjugate shown the information text also covers it and ends with the second
    // eccentricity.
    h.editStyle()->setShowHyperbolaConjugate(true);
    QVERIFY(h.infoTemplate().endsWith(QStringLiteral("Eccentricity $eccentricity2")));
}

void TestConicFigures::hyperbolaCreationAndMoves()
{
    KwFigHyperbola h;
    QVERIFY(!click(h, KwVector(0, 0)));
    // Shift makes the rectangle a square of the shorter side and keeps the direction of the drag:
    // (30,-10) becomes (10,-10). Corners 1 and 3 are completed from the two opposite ones.
    KwKeyboard::setOverride(Qt::ShiftModifier);
    GADAttractedPoint drag(KwVector(30, -10));
    h.setCreationPoint(&drag);
    QCOMPARE_POINT(h.controlPoints().position(2), KwVector(10, -10));
    QCOMPARE_POINT(h.controlPoints().position(1), KwVector(10, 0));
    QCOMPARE_POINT(h.controlPoints().position(3), KwVector(0, -10));
    // Cleared before the last click, or (4000,3000) would be made square as well.
    KwKeyboard::clearOverride();
    QVERIFY(click(h, KwVector(4000, 3000)));
    // The extent point lies 2000 beyond the corner on the diagonal.
    QCOMPARE_POINT(h.controlPoints().position(4), KwVector(5600, 4200));

    // Off the diagonal it comes back onto it.
    move(h, 4, KwVector(8000, 5000));
    // The unit vector of the diagonal of the 4000 by 3000 rectangle. A cross product of zero with
    // it means that the point lies on the diagonal through the origin.
    const KwVector u(0.8, 0.6);
    const KwVector onDiagonal = h.controlPoints().position(4);
    QVERIFY(std::fabs((onDiagonal.x * u.y - onDiagonal.y * u.x)) < 1e-6);
    // Where on the diagonal the point came down is measured instead of prescribed; the next move
    // has to keep this distance from the corner.
    const double l = (onDiagonal - KwVector(4000, 3000)).length();
    // A corner dragged: CP4 stays on the new diagonal, l from CP2.
    move(h, 2, KwVector(6000, 2000));
    const KwVector p2 = h.controlPoints().position(2);
    QCOMPARE_POINT(p2, KwVector(6000, 2000));
    const KwVector p4 = h.controlPoints().position(4);
    QVERIFY(std::fabs((p4 - p2).length() - l) < 1e-6);
    // Corner 0 is still at the origin, so p2 itself is the direction of the new diagonal. The
    // limit is relative to the two lengths, since the products are in the tens of millions and
    // carry rounding errors to match.
    QVERIFY(std::fabs(p4.x * p2.y - p4.y * p2.x) < 1e-9 * p4.length() * p2.length());
    // A corner onto its opposite corner is refused.
    move(h, 0, p2 + KwVector(0.5, 0.5));
    QCOMPARE_POINT(h.controlPoints().position(0), KwVector(0, 0));
}

// With no height the rectangle collapses to a line and there is no hyperbola. The figure has to
// say so with empty variables, no ink, no polyline and no hit, even for a point on the collapsed
// rectangle.
void TestConicFigures::hyperbolaDegenerate()
{
    KwFigHyperbola h;
    placeRectangle(h, 4000, 0, 2000);
    QVERIFY(!h.isValid());
    QVERIFY(h.variableValue(QStringLiteral("$eccentricity1")).isEmpty());
    QVERIFY(h.variableValue(QStringLiteral("$focus1")).isEmpty());
    const QImage image = render(h, QSize(100, 100), KwVector(10, 10), 100.0);
    QVERIFY(KwTest::inkBox(image).isNull());
    QVERIFY(h.polyLine().vertexCount() == 0);
    QVERIFY(!h.Near(KwVector(2000, 0), 100.0));
    // A quotient by the half height, which is zero here, would be infinite; the stored numbers
    // have to stay finite all the same.
    for (double v : {h.e1(), h.e2(), h.c()})
        QVERIFY(std::isfinite(v));
}

// The rectangle from (2000,2000) to (4000,3000) has its centre at (3000,2500), pixel (300,250) at
// scale 10. The number of branches follows the style: two with the reflection, four with the
// conjugate as well, and one with neither.
void TestConicFigures::hyperbolaDrawing()
{
    KwFigHyperbola h;
    click(h, KwVector(2000, 2000));
    click(h, KwVector(4000, 3000));
    auto style = h.editStyle();
    style->setDirectrixShow(true);
    style->setVerticesShow(true);
    style->setFociShow(true);
    style->setFociPointType(3);
    style->setDirectrixPen(KwPen(QPen(Qt::blue, 1, Qt::DashLine)));
    style->setAsymptotePen(KwPen(QPen(Qt::red, 1, Qt::DotLine)));
    const QImage main = render(h, QSize(600, 500), KwVector(0, 0), 10.0);
    KwTest::saveImage(main, QStringLiteral("hyperbola_reflection"));
    QCOMPARE(h.branches().size(), 2);
    // Branches through the vertices (400,250) and (200,250) pixels, none through the
    // centre.
    QVERIFY(!KwTest::inkBox(main, QRect(392, 242, 17, 17)).isNull());
    QVERIFY(!KwTest::inkBox(main, QRect(192, 242, 17, 17)).isNull());
    // Rows 220 to 235 right above the centre. The asymptotes fall one pixel in two and stay
    // between rows 240 and 260 over these columns, and the directrices are about 89 pixels to
    // either side, so ink here could only be a stray branch.
    QVERIFY(KwTest::inkBox(main, QRect(280, 220, 40, 16)).isNull());
    QVERIFY(h.Near(KwVector(h.branches().at(1).at(40)) * 10.0, 5.0));

    style->setShowHyperbolaConjugate(true);
    style->setLineOfSymmetryShow(true);
    const QImage both = render(h, QSize(600, 500), KwVector(0, 0), 10.0);
    KwTest::saveImage(both, QStringLiteral("hyperbola_conjugate"));
    QCOMPARE(h.branches().size(), 4);
    // The conjugate's vertices (300,200) and (300,300).
    QVERIFY(!KwTest::inkBox(both, QRect(292, 192, 17, 17)).isNull());
    QVERIFY(!KwTest::inkBox(both, QRect(292, 292, 17, 17)).isNull());

    style->setShowHyperbolaReflection(false);
    style->setShowHyperbolaConjugate(false);
    // Drawn again for its effect on the figure, since the branches are traced anew for the changed
    // flags; the image is not used.
    render(h, QSize(600, 500), KwVector(0, 0), 10.0);
    QCOMPARE(h.branches().size(), 1);
    // Every fifth point of every branch in page units.
    QCOMPARE(h.polyLine().vertexCount(), (h.curve().size() + 4) / 5);
}

// Gives the fields distinct values, writes the record, reads it into a fresh one and writes that
// again. Equal bytes cover all stored fields at once, so the single checks after it are only a
// sample.
void TestConicFigures::styleStreamRoundTrip()
{
    KwEditDataConicSection record;
    record.setVerticesShow(true);
    record.setVerticesPointType(5);
    record.setVerticesSize(7);
    record.setFociShow(true);
    record.setFociPointType(3);
    record.setFociSize(9);
    record.setCentreShow(false);
    record.setCentrePointType(4);
    record.setCentreSize(11);
    record.setLineOfSymmetryShow(true);
    record.setLineOfSymmetryPen(KwPen(QPen(Qt::green, 2, Qt::DashLine)));
    record.setDirectrixShow(true);
    record.setDirectrixPen(KwPen(QPen(Qt::red, 1, Qt::SolidLine)));
    record.setAsymptoteShow(false);
    record.setAsymptotePen(KwPen(QPen(Qt::blue, 3, Qt::DotLine)));
    record.setAxesShow(true);
    record.setAxesPen(KwPen(QPen(Qt::cyan, 1, Qt::DashDotLine)));
    record.setArrowsShow(false);
    record.setArrowsType(5);
    record.setArrowsSize(17);
    record.setShowHyperbolaReflection(false);
    record.setShowHyperbolaConjugate(true);
    // The writer stores the current version whatever the member says: the copy comes back as
    // version 1, while the record that was written still holds 0.
    record.setVersion(0);
    const QByteArray bytes = writeRecord(record);
    QCOMPARE(record.version(), qint16(0));
    KwEditDataConicSection copy;
    QVERIFY(readRecord(copy, bytes, 7));
    QCOMPARE(copy.version(), qint16(1));
    QCOMPARE(writeRecord(copy), bytes);
    QCOMPARE(copy.directrixPen().color(), QColor(Qt::red));
    QCOMPARE(copy.axesPen().style(), Qt::DashDotLine);
    QVERIFY(copy.showHyperbolaConjugate() && !copy.showHyperbolaReflection());
}

// Builds a version 0 record by hand: the base fields, the version and one flag. The pen must
// arrive, while the focus flag, not part of such a record, keeps the value the constructor gave
// it.
void TestConicFigures::styleVersionZeroAndCutShort()
{
    KwEditDataConicSection written;
    written.setPen(KwPen(QPen(Qt::magenta)));
    written.setFociShow(true);
    QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) {
        // The qualified call writes the base part alone, without the conic fields.
        written.KwEditData::write(s);
        s << qint16(0);
        s << true;
    });
    KwEditDataConicSection record;
    QVERIFY(readRecord(record, bytes, 7));
    QCOMPARE(record.pen().color(), QColor(Qt::magenta));
    QVERIFY(!record.fociShow());

    // A record cut anywhere inside its fields is refused and changes no field.
    const QByteArray full = writeRecord(written);
    const QByteArray base = KwTest::streamBytes([&](QDataStream &s) { written.KwEditData::write(s); });
    // Starts behind the base part, the two bytes of the version and one more byte, so the version
    // can be read and the fields break off. Steps of 7 bytes move the cut through them without
    // trying each length.
    for (int cut = base.size() + 3; cut < full.size(); cut += 7) {
        KwEditDataConicSection damaged;
        QVERIFY(!readRecord(damaged, full.left(cut), 7));
        // The written record has this flag set, so a reader that assigned fields before noticing
        // the end would leave it true.
        QVERIFY(!damaged.fociShow());
    }
}

// The text form must carry the conic fields and the inherited pen under these names. Writing the
// copy again has to give the same text, which also covers the fields not compared one by one.
void TestConicFigures::styleRecordText()
{
    KwEditDataConicSection record;
    record.setCentreShow(false);
    record.setVerticesSize(12);
    record.setAsymptotePen(KwPen(QPen(Qt::darkRed, 2, Qt::DashLine)));
    record.setShowHyperbolaConjugate(true);
    const QString text = record.toRecordText(KwRecord::WriteVerbose);
    for (const char *key : {"verticesShow", "lineOfSymmetryPen", "directrixPen", "asymptotePen",
                            "axesPen", "showHyperbolaConjugate", "m_pen"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    KwEditDataConicSection copy;
    copy.fromRecordText(text);
    QVERIFY(!copy.centreShow());
    QCOMPARE(copy.verticesSize(), 12);
    QCOMPARE(copy.asymptotePen().color(), QColor(Qt::darkRed));
    QCOMPARE(copy.asymptotePen().style(), Qt::DashLine);
    QVERIFY(copy.showHyperbolaConjugate());
    QCOMPARE(copy.toRecordText(KwRecord::WriteVerbose), text);
}

// Checks the built-in defaults first, which needs an empty settings group, then stores changed
// ones. Each pen is kept by itself: after only the directrix pen is altered, the others are still
// dotted.
void TestConicFigures::styleDefaultsEachPen()
{
    KwEditDataConicSection fresh;
    fresh.loadDefaults(false);
    QVERIFY(!fresh.verticesShow() && fresh.centreShow() && fresh.asymptoteShow() && fresh.arrowsShow());
    QVERIFY(fresh.showHyperbolaReflection() && !fresh.showHyperbolaConjugate());
    QCOMPARE(fresh.arrowsSize(), 10);
    QCOMPARE(fresh.directrixPen().style(), Qt::DotLine);
    // The pens of the parts differ from the main pen in style but take over its colour.
    QCOMPARE(fresh.directrixPen().color(), fresh.pen().color());

    fresh.setDirectrixPen(KwPen(QPen(Qt::red, 1, Qt::SolidLine)));
    fresh.setFociShow(true);
    fresh.saveDefaults();
    // Created only after saveDefaults(), because a new figure takes its style from the stored
    // defaults.
    KwFigHyperbola figure;
    QCOMPARE(figure.style().directrixPen().color(), QColor(Qt::red));
    QCOMPARE(figure.style().directrixPen().style(), Qt::SolidLine);
    QCOMPARE(figure.style().asymptotePen().style(), Qt::DotLine);
    QCOMPARE(figure.style().axesPen().style(), Qt::DotLine);
    QVERIFY(figure.style().fociShow());
}

void TestConicFigures::styleFromCircleRecord()
{
    // A generation-4 circle record: raw colours, style codes, thickness, lock, then the
    // record version 1 and the centre-mark style 0 (version 1 sizes are 100).
    QByteArray bytes;
    // Appends four bytes, lowest first. The old layout has that order, while QDataStream writes
    // the highest byte first unless told otherwise, so the record is built by hand.
    auto raw32 = [&bytes](qint32 v) {
        const qint32 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&le), 4);
    };
    // The length is given because the data contains zero bytes, at which an append without a
    // length would stop.
    bytes.append("\x00\x00\xff\x00", 4);
    bytes.append("\x00\x00\x00\xff", 4);
    raw32(0);
    raw32(0);
    // The length of the text comes first, then its characters without a terminator.
    bytes.append(char(3));
    bytes.append("2pt");
    bytes.append(char(0));
    const qint16 version = qToLittleEndian(qint16(1));
    bytes.append(reinterpret_cast<const char *>(&version), 2);
    raw32(0);

    KwEditDataConicSection record;
    // The flags are turned on beforehand so that the checks prove that the reader clears them. A
    // circle record knows nothing of them, and leaving them alone would show parts the old drawing
    // did not have.
    record.loadDefaults(false);
    record.setDirectrixShow(true);
    record.setFociShow(true);
    record.setVerticesShow(true);
    record.setShowHyperbolaConjugate(true);
    record.setLineOfSymmetryShow(true);
    record.setAxesShow(true);
    QVERIFY(readRecord(record, bytes, 4));
    // Mark style 0 in the old record means that no centre is shown.
    QVERIFY(!record.centreShow());
    QCOMPARE(record.centrePointType(), 0);
    QCOMPARE(record.centreSize(), 5);
    for (bool flag : {record.verticesShow(), record.fociShow(), record.lineOfSymmetryShow(),
                      record.directrixShow(), record.asymptoteShow(), record.axesShow(),
                      record.showHyperbolaReflection(), record.showHyperbolaConjugate()})
        QVERIFY(!flag);
    QVERIFY(record.arrowsShow());
    QCOMPARE(record.lineThickness(), QStringLiteral("2pt"));

    // Cut short, the old record is refused and the flags stay.
    KwEditDataConicSection damaged;
    damaged.setVerticesShow(true);
    // Ten bytes hold the two colours and half of the first style code, so the reader runs out in
    // the middle of a number.
    QVERIFY(!readRecord(damaged, bytes.left(10), 4));
    QVERIFY(damaged.verticesShow());
}

// Loads a record into the dialog and saves into a fresh one, so values that differ from the
// defaults can only have come through the widgets.
void TestConicFigures::dialogRoundTrip()
{
    KwEditDataConicSection record;
    record.loadDefaults(false);
    record.setFociShow(true);
    record.setFociPointType(5);
    record.setFociSize(8);
    record.setDirectrixPen(KwPen(QPen(Qt::blue, 1, Qt::DashLine)));
    {
        // The pen is taken as a copy, changed and handed back through the setter. The widths use
        // different units, since the text has to survive as typed and not be converted; points()
        // gives the number beside it.
        KwPen pen = record.directrixPen();
        pen.setWidthText(QStringLiteral("2.5pt"));
        record.setDirectrixPen(pen);
    }
    {
        KwPen pen = record.axesPen();
        pen.setWidthText(QStringLiteral("0.5mm"));
        record.setAxesPen(pen);
    }
    record.setArrowsType(2);
    record.setArrowsSize(8);
    record.setShowHyperbolaConjugate(true);
    KwConicSectionProperties dialog;
    dialog.load(&record);
    KwEditDataConicSection out;
    dialog.save(&out);
    QVERIFY(out.fociShow());
    QCOMPARE(out.fociPointType(), 5);
    QCOMPARE(out.fociSize(), 8);
    QCOMPARE(out.directrixPen().style(), Qt::DashLine);
    QCOMPARE(out.directrixPen().color(), QColor(Qt::blue));
    QCOMPARE(out.directrixPen().widthText(), QStringLiteral("2.5pt"));
    QCOMPARE(out.directrixPen().points(), 2.5);
    QCOMPARE(out.axesPen().widthText(), QStringLiteral("0.5mm"));
    QCOMPARE(out.arrowsType(), 2);
    QCOMPARE(out.arrowsSize(), 8);
    QVERIFY(out.showHyperbolaConjugate());
    QCOMPARE(out.centreShow(), record.centreShow());

    // A typed width is taken; one no pen can draw with leaves the pen as it was.
    auto *symmetry = dialog.findChild<KwLineWidthCombo *>(QStringLiteral("lineWidthLineOfSymmetry"));
    // findChild() compares names exactly, so the spelling here has to be that of the widget in the
    // dialog.
    auto *asymptotes = dialog.findChild<KwLineWidthCombo *>(QStringLiteral("lineWidthAymptotes"));
    QVERIFY(symmetry && asymptotes && symmetry->isEditable());
    // Typed into the edit field, not picked from the list. It is saved along with each bad width
    // below, so a refused width must not keep its neighbour from being taken.
    symmetry->setEditText(QStringLiteral("4pt"));
    // One text that is no number, one negative width and one too large.
    for (const QString &bad : {QStringLiteral("thick"), QStringLiteral("-2pt"), QStringLiteral("900pt")}) {
        asymptotes->setEditText(bad);
        dialog.save(&out);
        QCOMPARE(out.asymptotePen().widthText(), record.asymptotePen().widthText());
        QCOMPARE(out.asymptotePen().points(), record.asymptotePen().points());
    }
    QCOMPARE(out.lineOfSymmetryPen().widthText(), QStringLiteral("4pt"));
    QCOMPARE(out.lineOfSymmetryPen().points(), 4.0);

    // "Set As Default" stores what the dialog holds.
    QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
    // Pressing the button must not disturb what the dialog holds. The defaults are then read back
    // through a separate record, which shows that they went into the settings.
    dialog.save(&out);
    KwEditDataConicSection loaded;
    loaded.loadDefaults(false);
    QVERIFY(loaded.fociShow());
    QCOMPARE(loaded.directrixPen().style(), Qt::DashLine);
}

// Seeded mutations of a style record and a stored hyperbola through the readers of every
// generation, and of the record text: nothing crashes, and whatever is read draws and
// measures with finite values.
void TestConicFigures::damagedRecords()
{
    // A fixed seed makes every run the same, so a failing round can be repeated.
    QRandomGenerator random(7704);
    KwEditDataConicSection full;
    full.setDirectrixShow(true);
    full.setFociShow(true);
    full.setVerticesShow(true);
    const QByteArray bytes = writeRecord(full);
    for (int round = 0; round < 600; ++round) {
        KwEditDataConicSection record;
        // Every third round reads as generation 7 and the others as 4 or 3: rounds 0 to 5 use 7,
        // 3, 4, 7, 4, 3. The result is ignored because refusing damaged bytes is as good as
        // reading them; what counts is that the reader returns.
        readRecord(record, KwTest::mutateBytes(bytes, random), round % 3 == 0 ? 7 : 4 - round % 2);
    }
    const QString text = full.toRecordText(KwRecord::WriteVerbose);
    for (int round = 0; round < 300; ++round) {
        KwEditDataConicSection record;
        // Damaged bytes that are not valid UTF-8 become replacement characters, so the reader gets
        // a proper string with odd content.
        record.fromRecordText(QString::fromUtf8(KwTest::mutateBytes(text.toUtf8(), random)));
    }

    KwFigHyperbola h;
    placeRectangle(h, 4000, 3000, 2000);
    const QByteArray figure = KwTest::streamBytes([&](QDataStream &s) { h.write(s); });
    QImage image(50, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int round = 0; round < 300; ++round) {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        QBuffer buffer;
        buffer.setData(KwTest::mutateBytes(figure, random));
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(12);
        KwFigHyperbola copy;
        // Only records the reader accepted go on, as they may still hold absurd coordinates.
        if (!copy.read(stream, fileVersion))
            continue;
        copy.drawLine(&painter, KwPen(), QBrush(), nullptr);
        for (double v : {copy.e1(), copy.e2(), copy.mainEnd()})
            QVERIFY(!std::isnan(v));
        // The text is thrown away; formatting it merely has to get through with such points.
        copy.variableValue(QStringLiteral("$directrix4"));
    }
}

// Eight seeds for each of the three figure types. The scale is no column, because the traces at
// different scales are compared with each other within one row.
void TestConicFigures::tracedCurveIsTheSameAtEveryScale_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed) {
        QTest::newRow(qPrintable(QStringLiteral("hyperbola %1").arg(seed))) << 77 << seed;
        QTest::newRow(qPrintable(QStringLiteral("parabola from its directrix %1").arg(seed))) << 76 << seed;
        QTest::newRow(qPrintable(QStringLiteral("parabola from its vertex %1").arg(seed))) << 75 << seed;
    }
}

// A hyperbola or a parabola (of either kind traced about its focus), seeded, traced at the
// scales of 96, 100, 144 and 192 dpi pages and at none: the polyline whose vertex index a
// point hung on the curve keeps is the same, so the point stands in the same place
// whatever the page's resolution when it is placed.
void TestConicFigures::tracedCurveIsTheSameAtEveryScale()
{
    QFETCH(int, type);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    // Gives a point with x from x0 up to but not including x0 + w, and y likewise.
    auto at = [&random](int x0, int y0, int w, int h) {
        return KwVector(x0 + random.bounded(w), y0 + random.bounded(h));
    };
    QVector<KwVector> clicks;
    // The offset of the second click is at least 1500 across and 1000 down, so the hyperbola's
    // rectangle cannot collapse and the parabola has a long axis. The third click of the other
    // parabola is more than 4000 above the first, far beyond its vertex. All clicks are drawn
    // before the loop, so each scale gets the same ones.
    if (type == 77 || type == 75) {
        const KwVector a = at(5000, 5000, 3000, 3000);
        clicks = {a, a + at(1500, 1000, 4000, 3000)};
    } else {
        const KwVector a = at(5000, 12000, 2000, 1000);
        clicks = {a, a + at(4000, -500, 2000, 1000), a + at(1000, -6000, 3000, 2000)};
    }
    QVector<QVector<KwVector>> traced;
    // The scale is page units per pixel. With 1000 units to the centimetre an inch has 2540, and
    // 2540 / 96 is 26.458333; the others follow from 100, 144 and 192. The first value, 1.0, is
    // the trace the rest are compared with.
    for (const double scale : {1.0, 26.458333, 25.4, 17.638889, 13.229167}) {
        // The factory owns what it makes: it deletes the figure when done with it.
        KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
        QVERIFY(figure);
        // Set before the clicks, so the figure is created as well as traced at this scale.
        figure->setScale(scale);
        for (const KwVector &p : clicks)
            click(*figure, p);
        figure->setChanged(true);
        figure->UpdateGeometryInfo();
        QVector<KwVector> vertices;
        // Walks the vertices by index until the figure has no point for one, which marks the end
        // of the polyline. The limit only keeps the loop finite.
        for (int i = 0; i < 5000; ++i) {
            KwParameter vertex;
            vertex.setRef(i);
            const KwVector p = figure->pointAtParameter(vertex);
            if (GADBase::isNoPoint(p))
                break;
            vertices << p;
        }
        // Given back before the next check, which leaves the function when it fails.
        GADFactory::global().discardFigure(figure);
        QVERIFY(vertices.size() > 100);
        traced << vertices;
    }
    for (int s = 1; s < traced.size(); ++s) {
        // Has to precede the loop, which uses the indices of the first trace on this one.
        QCOMPARE(traced.at(s).size(), traced.at(0).size());
        double worst = 0;
        for (int i = 0; i < traced.at(0).size(); ++i)
            worst = std::max(worst, (traced.at(s).at(i) - traced.at(0).at(i)).length());
        // The message gives the position in the list of scales, not the scale: 2 stands for 25.4.
        QVERIFY2(worst < 1e-3, qPrintable(QStringLiteral("scale %1: a vertex %2 units off").arg(s).arg(worst)));
    }
}

// The include after it brings in the meta-object code for the test class, which is needed here
// because a class with Q_OBJECT is declared in a source file and not in a header.
KW_TEST_MAIN(TestConicFigures)
#include "tst_conicfigures.moc"
