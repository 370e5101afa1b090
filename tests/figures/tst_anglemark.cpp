/*
 * Checks the angle mark from placement to undo, using two line figures that cross at a known
 * point. Helpers build the crossing, place a mark on it and draw it to an image at a fixed scale,
 * so that tests can compare the mark's control points with exact geometry and look for ink at
 * computed pixels. Other tests pass the style record through its stream, text and old binary
 * forms, and through the properties dialog. New marks take defaults from the settings, which are
 * emptied before each test, so a test that needs another default writes it before making the mark.
 * Most tests come with a data function whose rows Qt Test feeds to them one at a time.
 */
#include "kwtest.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/dialogs/kwanglemarkproperties.h"
#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurevector.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwangletext.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>
#include <memory>

namespace {

// Expected distances and angles are measured from this point. It is far enough from the origin
// that a mark computed about (0, 0) by mistake would fail the checks.
const KwVector vertex(5000, 5000);

// Swallows beeps, so a test run makes no sound when the figure or dialog code asks for one.
class QuietDialogs : public KwDialogs
{
public:
    void beep() override {}
};

// Two lines through the vertex: the first along +x, the second turned anticlockwise
// (on the page) by degrees.
struct Crossing
{
    // The mark refers to these lines by uniqueId, not by pointer, so both must stay alive for as
    // long as the mark is used.
    KwFigure *line1 = nullptr;
    KwFigure *line2 = nullptr;
};

// With fromVertex the lines start at the vertex instead of passing through it, which leaves a
// single corner with nothing on its far side. For 60 degrees, d is (2000, -3464), so the second
// line runs from (3000, 8464) to (7000, 1536), or from (5000, 5000) with fromVertex.
Crossing makeCrossing(double degrees, bool fromVertex = false)
{
    Crossing c;
    const double a = degrees / 57.29577951;
    // The sine is negated because y grows downwards on the page, while the angle is counted
    // anticlockwise as seen.
    const KwVector d(std::cos(a) * 4000, -std::sin(a) * 4000);
    c.line1 = GADFactory::global().createFigure(1, false, 0);
    c.line1->setControlPointPosition(0, fromVertex ? vertex : vertex - KwVector(4000, 0));
    c.line1->setControlPointPosition(1, vertex + KwVector(4000, 0));
    c.line2 = GADFactory::global().createFigure(1, false, 0);
    c.line2->setControlPointPosition(0, fromVertex ? vertex : vertex - d);
    c.line2->setControlPointPosition(1, vertex + d);
    // Moving the end points is not enough by itself: the changed points are refreshed first and
    // the geometry is then updated from them, before a mark measures its angle on the lines.
    for (KwFigure *f : {c.line1, c.line2}) {
        f->refreshChangedPoints();
        f->UpdateGeometryInfo();
    }
    return c;
}

// A one-click mark on the crossing as the page's angle search hands it over.
KwFigAngleMark *placeMark(const Crossing &c, int quadrant, double clickDistance, int style = 1)
{
    auto *mark = static_cast<KwFigAngleMark *>(GADFactory::global().createFigure(48, true, 0));
    // The style is set before the click, so that the click places and sizes the mark as that
    // style.
    mark->editStyle()->setMarkType(style);
    // This stands in for the result of snapping to an intersection: the two parents name the
    // lines, the quadrant names which of their angles is meant, and D1 carries the click's
    // distance from the crossing, from which the mark takes its size. A negative quadrant asks for
    // the reflex angle on the other side of the same arms.
    GADAttractedPoint snapped(vertex);
    snapped.setSnapPosition(vertex);
    snapped.editDependency().setParentID1(int(c.line1->uniqueId()));
    snapped.editDependency().setParentID2(int(c.line2->uniqueId()));
    snapped.editDependency().setQuadrant(quadrant);
    snapped.editDependency().editParameter().setD1(clickDistance);
    mark->setCreationPoint(&snapped);
    mark->creationClick();
    return mark;
}

// The white fill matters: a new QImage has undefined content, and the ink checks rely on
// everything undrawn being white.
QImage blank(int w = 220, int h = 220)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The mark drawn at 1/10 scale, so the vertex at (5000, 5000) lands at (500, 500)
// and a 200 unit arc has a 20 pixel radius; the image is shifted to show it.
QImage drawMark(KwFigAngleMark *mark, const QPointF &shift = QPointF(-400, -400))
{
    QImage image = blank();
    // The mapped points are what gets drawn, so they must be recomputed after the scale changes
    // and before drawLine. Both steps are repeated with scale 1 afterwards, so that a mark can be
    // drawn several times in one test and still be edited and measured in model units.
    mark->setControlPointScale(10.0);
    mark->updateMappedPoints();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shift);
    KwPen pen{QColor(Qt::black)};
    mark->drawLine(&painter, pen, QBrush(), nullptr);
    painter.end();
    mark->setControlPointScale(1.0);
    mark->updateMappedPoints();
    return image;
}

// Turns a model position into a pixel of the image from drawMark, with the same scale of 10 and
// the same default shift of 400, so the vertex (5000, 5000) gives (100, 100). A picture drawn with
// another shift or scale does not match it.
QPoint widgetOf(const KwVector &model)
{
    return QPoint(int(model.x / 10.0) - 400, int(model.y / 10.0) - 400);
}

// The searched square reaches from radius pixels before the point to radius - 1 pixels after it,
// so radius 3 about x = 157 covers 154 to 159. The margin absorbs integer truncation and
// antialiasing.
bool inkNear(const QImage &image, const QPoint &at, int radius)
{
    return !KwTest::inkBox(image, QRect(at - QPoint(radius, radius), QSize(2 * radius, 2 * radius)))
                .isNull();
}

// Builds an old style record field by field, in little-endian order. Later versions append fields
// at the end, so the version number decides where the bytes stop: above 2 comes the angle type,
// above 3 the label distance, above 4 the arrows and mark size. Version 1 ends right after its
// number.
QByteArray legacyStyleBytes(int version, int markType, int size, int markSize, bool old3)
{
    QByteArray bytes;
    QDataStream raw(&bytes, QIODevice::WriteOnly);
    raw.setByteOrder(QDataStream::LittleEndian);
    // The old style part: line and fill colours, two style codes, an empty counted
    // thickness text and the lock byte.
    raw << quint32(0) << quint32(old3 ? 0 : 0) << qint32(0) << qint32(0) << quint8(0) << quint8(0);
    raw << qint16(version);
    if (version > 1) {
        raw << qint32(markType) << qint32(4) << qint32(0);
        // The text is a count byte followed by bare characters. writeRawData is used because the
        // stream operator for byte arrays would put a 32-bit length in front.
        raw << quint8(2);
        raw.writeRawData("ab", 2);
        // After the size come two flag bytes, which legacyReaders expects back as autoPerp false
        // and angled true.
        raw << qint32(size) << quint8(0) << quint8(1);
        QByteArray font(52, '\0');
        font[0] = 14;
        const QByteArray face("Arial");
        // Replaces exactly as many bytes as the name has, so the font block keeps its length of
        // 52. A longer or shorter block would shift the fields behind it.
        font.replace(12, face.size(), face);
        font[44] = char(255);
        raw.writeRawData(font.constData(), font.size());
        // The reader is expected to return the first value as the number of decimals, the second
        // as the first parent's ID and the last as the quadrant. The negative quadrant also checks
        // that the sign survives.
        raw << qint16(2) << qint32(7) << qint32(8) << qint32(1) << qint32(2) << qint32(-3);
    }
    if (version > 2)
        raw << qint32(1);
    if (version > 3)
        raw << qint32(777);
    if (version > 4)
        raw << qint32(3) << qint32(markSize);
    return bytes;
}

} // namespace

// The angle mark: its geometry on two lines, its record, drawing and dialog.
class TestAngleMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The instance is a member of the test object, so it outlives the tests that run with it.
        KwDialogs::setInstance(&m_dialogs);
    }
    // Defaults would otherwise leak between tests: some write Angle/AutoPerp or Angle/Text, and
    // Set As Default in the dialog writes the style. A mark made later would then no longer start
    // as style 6 with the text "x", which copiesStyleOnlyFromOneClickMarks counts on.
    void init() { QSettings().clear(); }
    // Runs even when a check has ended the test early, so a Control key held by dragOfTheArcPoint
    // cannot reach the next row.
    void cleanup() { KwKeyboard::clearOverride(); }

    void placedOnTwoLines_data();
    void placedOnTwoLines();
    void dragOfTheArcPoint_data();
    void dragOfTheArcPoint();
    void twoClickMarkTakesTheMiddleOfItsClicks();
    void followsAMovedLine();
    void parentDeletedKeepsTheMarkSilent();
    void copiesStyleOnlyFromOneClickMarks();
    void streamRoundTripIsByteForByte();
    void olderRecordVersionKeepsValues();
    void recordTextRoundTrip();
    void legacyReaders_data();
    void legacyReaders();
    void legacyShortRecordChangesNothing();
    void drawsStyles_data();
    void drawsStyles();
    void labelsInThreeModes_data();
    void labelsInThreeModes();
    void labelClearOfItsArc_data();
    void labelClearOfItsArc();
    void rightAngleSquare_data();
    void rightAngleSquare();
    void dialogSwitchesToALabelStyle_data();
    void dialogSwitchesToALabelStyle();
    void dialogSavesIntoTheFigure();
    void undoRestoresAnEdit();

private:
    QuietDialogs m_dialogs;
};

void TestAngleMark::placedOnTwoLines_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("quadrant");
    QTest::addColumn<bool>("autoPerp");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("size2");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("rightAngle");
    // The arc does not simply take the click's distance: 120 becomes 200, and 350 becomes 400. The
    // label distance is 1.3 times the arc, so 200 * 1.3 = 260 and 400 * 1.3 = 520.
    QTest::newRow("60, near click") << 60.0 << 3 << true << 120.0 << 200 << 260 << 60.0 << false;
    QTest::newRow("60, 350 away") << 60.0 << 3 << true << 350.0 << 400 << 520 << 60.0 << false;
    // Quadrant 4 is the angle next to quadrant 3, 180 - 60 = 120 degrees. In the following row, -3
    // takes what quadrant 3 leaves of the full circle, 360 - 60 = 300.
    QTest::newRow("60, other pair") << 60.0 << 4 << true << 120.0 << 200 << 260 << 120.0 << false;
    QTest::newRow("60, reflex") << 60.0 << -3 << true << 120.0 << 200 << 260 << 300.0 << false;
    QTest::newRow("90 with square") << 90.0 << 3 << true << 120.0 << 200 << 260 << 90.0 << true;
    QTest::newRow("90 without") << 90.0 << 3 << false << 120.0 << 200 << 260 << 90.0 << false;
}

void TestAngleMark::placedOnTwoLines()
{
    QFETCH(double, degrees);
    QFETCH(int, quadrant);
    QFETCH(bool, autoPerp);
    QFETCH(double, distance);
    QFETCH(int, size);
    QFETCH(int, size2);
    QFETCH(double, angle);
    QFETCH(bool, rightAngle);
    const Crossing c = makeCrossing(degrees);
    // Must come before placeMark, because a new mark takes its defaults from the settings.
    QSettings().setValue(QStringLiteral("Angle/AutoPerp"), autoPerp);
    KwFigAngleMark *mark = placeMark(c, quadrant, distance);
    QVERIFY(mark->isValid());
    QCOMPARE(mark->style().size(), size);
    QCOMPARE(mark->style().size2(), size2);
    QVERIFY2(std::fabs(mark->angle() * 57.29577951 - angle) < 1e-6,
             qPrintable(QString::number(mark->angle() * 57.29577951)));
    QCOMPARE(mark->isRightAngle(), rightAngle);
    // Point 1 on the bisector at the arc's radius, point 2 at the label's distance, on
    // the marked side (away from both arms for the reflex angle).
    const KwVector j = mark->controlPoints().position(1) - vertex;
    QVERIFY(std::fabs(j.length() - size) < 1e-6);
    QVERIFY(std::fabs((mark->controlPoints().position(2) - vertex).length() - size2) < 1e-6);
    // The angle between the first arm and the arc point must be half the marked angle, but it may
    // be measured in either turning direction. For the reflex row, half of 300 is 150 degrees, and
    // 360 - 150 = 210 is accepted as well.
    const double half = (mark->arm1().angleTo(j));
    const double expectedHalf = angle / 2 / 57.29577951;
    QVERIFY2(std::fabs(half - expectedHalf) < 1e-6 || std::fabs(half - (6.283185307 - expectedHalf)) < 1e-6,
             qPrintable(QString::number(half)));
    // The vertex belongs to the two lines: it shows no selection handle, and its dependency is
    // locked to their intersection.
    QVERIFY(!mark->controlPoints().at(0).drawSelect());
    QCOMPARE(mark->controlPoints().at(0).dependency().level(), int(KwLL_LOCKEDTOINTERSECTION));
}

void TestAngleMark::dragOfTheArcPoint_data()
{
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("size");
    // Without Control the 530 units snap to a step and become 600, which is not the nearest
    // hundred. With Control the distance is kept as it is.
    QTest::newRow("stepped") << false << 600;
    QTest::newRow("free with Control") << true << 530;
}

void TestAngleMark::dragOfTheArcPoint()
{
    QFETCH(bool, control);
    QFETCH(int, size);
    // Two lines that begin at the vertex, as at the corner of a triangle.
    const Crossing c = makeCrossing(60, true);
    KwFigAngleMark *mark = placeMark(c, 3, 100);
    KwKeyboard::setOverride(control ? Qt::ControlModifier : Qt::NoModifier);
    // Along the bisector, 530 units out.
    KwVector along = mark->controlPoints().position(1) - vertex;
    // Only the length changes, so the drag stays on the bisector and cannot switch to another
    // angle.
    along.setLength(530);
    GADAttractedPoint p(vertex + along);
    p.setSnapPosition(vertex + along);
    mark->ModifyCP(1, p, p.snapPosition(), true, false);
    QCOMPARE(mark->style().size(), size);
    QVERIFY(std::fabs((mark->controlPoints().position(1) - vertex).length() - size) < 1e-6);
    // The label, drawn outside the arc, gave way.
    QVERIFY(mark->style().size2() > size);

    // Dragged across to the far side: the reflex angle.
    p.setSnapPosition(vertex - along);
    // The far side lies 180 degrees from the bisector. As both lines end at the vertex, no other
    // pair of arms is there, and the remaining 360 - 60 = 300 degrees, 5/3 of pi, is marked.
    mark->ModifyCP(1, p, p.snapPosition(), true, false);
    QCOMPARE(mark->style().quadrant(), -3);
    QVERIFY(std::fabs(mark->angle() - 5.0 / 3.0 * M_PI) < 1e-6);
}

void TestAngleMark::twoClickMarkTakesTheMiddleOfItsClicks()
{
    // The lines cross at 90 degrees, so autoPerp is turned off below to get an ordinary arc.
    const Crossing c = makeCrossing(90);
    auto *mark = static_cast<KwFigAngleMark *>(GADFactory::global().createFigure(49, true, 0));
    QVERIFY(!mark->isPlaced());
    mark->editStyle()->setMarkType(1);
    mark->editStyle()->setAutoPerp(false);
    // For the two-click mark a click names one line, as parent 1, and the crossing has to be found
    // by the figure itself. creationClick returns false until a second line has been accepted.
    GADAttractedPoint first(vertex + KwVector(600, 0));
    first.editDependency().setParentID1(int(c.line1->uniqueId()));
    first.editDependency().setPointID(0);
    mark->setCreationPoint(&first);
    QVERIFY(!mark->creationClick());
    // A click beside every line does not count.
    GADAttractedPoint nowhere(vertex + KwVector(300, -300));
    // Has no parent line. It must leave the mark waiting without using up the second click.
    mark->setCreationPoint(&nowhere);
    QVERIFY(!mark->creationClick());
    GADAttractedPoint second(vertex + KwVector(0, -400));
    second.editDependency().setParentID1(int(c.line2->uniqueId()));
    second.editDependency().setPointID(0);
    mark->setCreationPoint(&second);
    QVERIFY(mark->creationClick());
    QVERIFY(mark->isPlaced() && mark->isValid());
    QVERIFY((mark->controlPoints().position(0) - vertex).length() < 1e-6);
    // The middle of the clicks is (300, -200) from the vertex: 360 units.
    QCOMPARE(mark->style().size(), 360);
    QCOMPARE(mark->style().size2(), 540);
    QCOMPARE(mark->style().quadrant(), 3);
    QVERIFY(std::fabs(mark->angle() - M_PI / 2) < 1e-6);
    const GADDependency &link = mark->controlPoints().at(0).dependency();
    QCOMPARE(link.level(), int(KwLL_LOCKEDTOINTERSECTION));
    QCOMPARE(link.parentID2(), int(c.line2->uniqueId()));
    // Only the vertex hangs on the lines. The arc point is free, so it can be dragged by itself.
    QVERIFY(mark->controlPoints().at(1).dependency().isFree());
}

void TestAngleMark::followsAMovedLine()
{
    const Crossing c = makeCrossing(60);
    KwFigAngleMark *mark = placeMark(c, 3, 100);
    // The mark's vertex is registered with both lines, as their first and second parent link, so
    // that updateDependents on either line can reach the mark.
    c.line1->dependents().add(mark->controlPoints().at(0).dependency(), 1);
    c.line2->dependents().add(mark->controlPoints().at(0).dependency(), 2);
    // The second line turns to 90 degrees about its start.
    c.line2->setControlPointPosition(0, vertex + KwVector(1000, 4000));
    c.line2->setControlPointPosition(1, vertex + KwVector(1000, -4000));
    c.line2->refreshChangedPoints();
    c.line2->UpdateGeometryInfo();
    c.line2->updateDependents(0);
    QVERIFY((mark->controlPoints().position(0) - (vertex + KwVector(1000, 0))).length() < 1e-6);
    QVERIFY(std::fabs(mark->angle() - M_PI / 2) < 1e-6);
    QCOMPARE(angleToText(mark->angle(), 0, 0), QStringLiteral("90°"));
}

void TestAngleMark::parentDeletedKeepsTheMarkSilent()
{
    const Crossing c = makeCrossing(60);
    KwFigAngleMark *mark = placeMark(c, 3, 100);
    // The list holds the figures that remain, not the ones deleted. With line2 left out, the mark
    // survives but goes inactive: it draws nothing and offers no control point to the mouse.
    KwFigureVector page;
    page.append(c.line1);
    page.append(mark);
    QVERIFY(mark->survivesDeletion(KwFigure::idsOf(page)));
    QVERIFY(!mark->isActive());
    // The ID of the absent parent is kept. Without it the mark could not become active again when
    // the line returns to the page below.
    QCOMPARE(mark->style().parentID2(), int(c.line2->uniqueId()));
    QVERIFY(KwTest::inkBox(drawMark(mark)).isNull());
    KwVector at = mark->controlPoints().position(1);
    QCOMPARE(mark->controlPointAt(&at), -1);
    page.append(c.line2);
    mark->survivesDeletion(KwFigure::idsOf(page));
    QVERIFY(mark->isActive());
    QVERIFY(!KwTest::inkBox(drawMark(mark)).isNull());
}

void TestAngleMark::copiesStyleOnlyFromOneClickMarks()
{
    // Type 48 is the one-click mark and 49 the two-click mark. The pen comes across from both, the
    // mark style from 48 alone, and the text and size from neither. The expected 6 and "x" are the
    // defaults of a fresh target.
    for (const int type : {48, 49}) {
        KwFigAngleMark source;
        source.setType(type);
        source.editStyle()->setMarkType(12);
        source.editStyle()->setText(QStringLiteral("y"));
        source.editStyle()->setPenColor(Qt::red);
        source.editStyle()->setSize(999);
        KwFigAngleMark target;
        target.copyStyleFrom(&source);
        QCOMPARE(target.style().pen().color(), QColor(Qt::red));
        QCOMPARE(target.style().markType(), type == 48 ? 12 : 6);
        QCOMPARE(target.style().text(), QStringLiteral("x"));
        QVERIFY(target.style().size() != 999);
    }
}

void TestAngleMark::streamRoundTripIsByteForByte()
{
    const Crossing c = makeCrossing(60);
    // The values differ from the defaults where possible, so that a field left out of the stream
    // shows up. The text has a letter outside ASCII, and the quadrant is negative.
    KwFigAngleMark *mark = placeMark(c, -2, 400, 11);
    KwEditDataAngle &r = *mark->editStyle();
    r.setText(QStringLiteral("θ`"));
    r.setDecimalPlaces(2);
    r.setAngleType(1);
    r.setArcArrows(3);
    r.setMarkSize(9);
    r.setFontColor(Qt::blue);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(mark->write(out));
    }
    KwFigAngleMark copy;
    {
        QDataStream in(bytes);
        QVERIFY(copy.read(in, KwFileVersion()));
        // Nothing may be left over, as a record that reads too few bytes would put whatever
        // follows it in a file out of step.
        QVERIFY(in.atEnd());
    }
    QCOMPARE(copy.style().text(), r.text());
    QCOMPARE(copy.style().quadrant(), r.quadrant());
    QCOMPARE(copy.style().parentID2(), r.parentID2());
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        QVERIFY(copy.write(out));
    }
    // Writing the copy again and comparing bytes covers the fields that are not compared one by
    // one.
    QCOMPARE(again, bytes);
}

void TestAngleMark::olderRecordVersionKeepsValues()
{
    KwEditDataAngle record;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The qualified call writes the base class part alone. A version number of 5 and one stray
        // value then take the place of the angle part.
        record.KwEditData::write(out);
        out << qint16(5) << qint32(99);
    }
    KwEditDataAngle fresh;
    fresh.setMarkType(13);
    QDataStream in(bytes);
    QVERIFY(fresh.read(in, KwFileVersion()));
    // The reader reports success but must not take 99, or anything after it, as the mark style.
    // The record keeps the 13 it had.
    QCOMPARE(fresh.markType(), 13);
}

void TestAngleMark::recordTextRoundTrip()
{
    KwEditDataAngle record;
    record.setMarkType(9);
    // The bar in the text must come back as part of the value and not disturb the fields around
    // it.
    record.setText(QStringLiteral("a|b"));
    record.setDecimalPlaces(3);
    record.setQuadrant(-4);
    record.setSize2(321);
    record.setMarkSize(17);
    const QString text = record.toRecordText(0);
    for (const char *key : {"m_MarkType", "m_TextType", "m_DecimalPlaces", "m_Parent2GRNum",
                            "m_Quadrant", "m_Size2", "m_ArcArrows", "m_MarkSize", "m_pen"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    KwEditDataAngle back;
    back.fromRecordText(text);
    QCOMPARE(back.markType(), 9);
    QCOMPARE(back.text(), QStringLiteral("a|b"));
    QCOMPARE(back.decimalPlaces(), qint16(3));
    QCOMPARE(back.quadrant(), -4);
    QCOMPARE(back.size2(), 321);
    QCOMPARE(back.markSize(), 17);
    // A second conversion must give the same text, which also covers keys that are not compared
    // singly.
    QCOMPARE(back.toRecordText(0), text);
}

void TestAngleMark::legacyReaders_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("markType");
    QTest::addColumn<int>("size2");
    QTest::addColumn<int>("markSize");
    QTest::addColumn<int>("arrows");
    // Both version 5 rows store a mark size of 100, but generation 4 comes back with 5 while
    // generation 3 keeps the 100.
    QTest::newRow("4, v5") << 4 << 5 << 1 << 777 << 5 << 3;
    QTest::newRow("3, v5 keeps the mark size") << 3 << 5 << 1 << 777 << 100 << 3;
    // Version 2 holds no label distance, so it is derived from the size of 400 and the style: 400
    // * 3 / 2 = 600 in general, and 400 * 2 / 3 = 266, rounded down, where the label is inside the
    // arc.
    QTest::newRow("4, v2 derives the label distance") << 4 << 2 << 1 << 600 << 5 << 0;
    QTest::newRow("3, v2, label inside") << 3 << 2 << 4 << 266 << 5 << 0;
    QTest::newRow("3, v2, label outside") << 3 << 2 << 6 << 600 << 5 << 0;
}

void TestAngleMark::legacyReaders()
{
    QFETCH(int, generation);
    QFETCH(int, version);
    QFETCH(int, markType);
    QFETCH(int, size2);
    QFETCH(int, markSize);
    QFETCH(int, arrows);
    const QByteArray bytes = legacyStyleBytes(version, markType, 400, 100, generation == 3);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    KwEditDataAngle record;
    // The old record carries no fill to keep, so the red brush set here has to be gone after
    // reading.
    record.setBrush(QBrush(Qt::red));
    // The stream is left at QDataStream's big-endian default although the bytes are little-endian,
    // so read has to deal with the byte order itself.
    QDataStream in(bytes);
    QVERIFY(record.read(in, fileVersion));
    QVERIFY(in.atEnd());
    QCOMPARE(record.markType(), markType);
    QCOMPARE(record.text(), QStringLiteral("ab"));
    QCOMPARE(record.size(), 400);
    QCOMPARE(record.size2(), size2);
    QCOMPARE(record.markSize(), markSize);
    QCOMPARE(record.arcArrows(), arrows);
    QCOMPARE(record.autoPerp(), false);
    QCOMPARE(record.angled(), true);
    QCOMPARE(record.font().family(), QStringLiteral("Arial"));
    QCOMPARE(record.decimalPlaces(), qint16(2));
    QCOMPARE(record.parentID1(), 7);
    QCOMPARE(record.quadrant(), -3);
    QCOMPARE(record.angleType(), version > 2 ? 1 : 0);
    QCOMPARE(record.brush().style(), Qt::NoBrush);
}

void TestAngleMark::legacyShortRecordChangesNothing()
{
    QByteArray bytes = legacyStyleBytes(5, 1, 400, 100, false);
    // The record ends in two 32-bit values, so cutting 6 bytes leaves half of the arrow field. The
    // style and text have been passed by then, which shows that read must collect the values first
    // and apply them after the last one has arrived.
    bytes.chop(6);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(4);
    KwEditDataAngle record;
    record.setMarkType(12);
    record.setText(QStringLiteral("kept"));
    QDataStream in(bytes);
    QVERIFY(!record.read(in, fileVersion));
    QCOMPARE(record.markType(), 12);
    QCOMPARE(record.text(), QStringLiteral("kept"));
}

void TestAngleMark::drawsStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("inkOnArc");
    QTest::addColumn<bool>("inkAtLabel");
    QTest::addColumn<bool>("inkBeyondArc");
    QTest::newRow("point") << 0 << false << false << false;
    QTest::newRow("arc") << 1 << true << false << false;
    QTest::newRow("sector") << 2 << true << false << false;
    QTest::newRow("text") << 3 << false << true << false;
    QTest::newRow("measured, label outside") << 6 << true << true << false;
    QTest::newRow("rhombus") << 9 << false << false << false;
    QTest::newRow("three ticks") << 12 << true << false << true;
    QTest::newRow("three arcs") << 14 << true << false << true;
    QTest::newRow("nothing") << 15 << false << false << false;
}

void TestAngleMark::drawsStyles()
{
    QFETCH(int, style);
    QFETCH(bool, inkOnArc);
    QFETCH(bool, inkAtLabel);
    QFETCH(bool, inkBeyondArc);
    const Crossing c = makeCrossing(60);
    KwFigAngleMark *mark = placeMark(c, 3, 600, style);
    // Arc and label are put at 600 and 1000 units, 60 and 100 pixels from the vertex, so that the
    // ink of one is not taken for the other's.
    mark->editStyle()->setSize(600);
    mark->editStyle()->setSize2(1000);
    mark->UpdateGeometryInfo();
    const QImage image = drawMark(mark);
    KwTest::saveImage(image, QStringLiteral("anglemark_style_%1").arg(style));
    // The arc crosses the bisector at S; a point on the arc away from S, 15 degrees
    // above the first line.
    const QPoint o = widgetOf(vertex);
    // The radius is read back from the control point, since the update may reorder the sizes for
    // some styles. For 60 pixels the sampled point is (157, 85).
    const double r = (mark->controlPoints().position(1) - vertex).length() / 10.0;
    const QPoint onArc = o + QPoint(int(r * std::cos(0.26)), -int(r * std::sin(0.26)));
    QCOMPARE(inkNear(image, onArc, 3), inkOnArc);
    QCOMPARE(inkNear(image, widgetOf(mark->controlPoints().position(2)), 4), inkAtLabel);
    // A point 1.2 radii out, close to the bisector at 30 degrees, or (162, 65) for 60 pixels. A
    // single arc does not reach it, but ticks across the arc and a further parallel arc do.
    const QPoint beyond = o + QPoint(int(1.2 * r * std::cos(0.52)), -int(1.2 * r * std::sin(0.52)));
    QCOMPARE(inkNear(image, beyond, 2), inkBeyondArc);
    // These styles have no arc, so they are checked where they do draw: at the arc's control
    // point.
    if (style == 0 || style == 9)
        QVERIFY(inkNear(image, widgetOf(mark->controlPoints().position(1)), 3));
    if (style == 15)
        QVERIFY(KwTest::inkBox(image).isNull());
}

void TestAngleMark::labelsInThreeModes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain with degree sign") << 3 << 0 << "x`";
    QTest::newRow("equation") << 3 << 1 << "x^2";
    QTest::newRow("automatic") << 3 << 2 << "angle x";
    // The measured label: mode is the unit here (degrees, radians as an equation).
    QTest::newRow("measured degrees") << 5 << 0 << "";
    QTest::newRow("measured radians") << 5 << 1 << "";
}

void TestAngleMark::labelsInThreeModes()
{
    QFETCH(int, style);
    QFETCH(int, mode);
    QFETCH(QString, text);
    const Crossing c = makeCrossing(60);
    KwFigAngleMark *mark = placeMark(c, 3, 600, style);
    // The mode goes into both fields, because text styles read it as the kind of text and measured
    // styles as the unit of the angle.
    mark->editStyle()->setTextType(mode);
    mark->editStyle()->setAngleType(mode);
    mark->editStyle()->setText(text);
    mark->editStyle()->setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    mark->UpdateGeometryInfo();
    const QImage image = drawMark(mark);
    KwTest::saveImage(image, QStringLiteral("anglemark_label_%1_mode%2").arg(style).arg(mode));
    const QRect ink = KwTest::inkBox(image);
    QVERIFY(!ink.isNull());
    // Centred on the label point, and no arc.
    const QPoint t = widgetOf(mark->controlPoints().position(2));
    QVERIFY2((ink.center() - t).manhattanLength() <= 8,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(ink.center().x()).arg(ink.center().y())
                            .arg(t.x()).arg(t.y())));
    if (style == 3 && mode == 0) {
        // The degree sign is a small ring at the top right, above the x's middle.
        QImage plain = blank();
        QPainter p(&plain);
        p.setFont(mark->style().font());
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 220, 220), Qt::AlignCenter, QStringLiteral("x°"));
        p.end();
        // Only the sizes are compared, as the reference text stands in the middle of its own
        // image. Equal boxes show that the backtick was drawn as a real degree sign.
        QCOMPARE(ink.size(), KwTest::inkBox(plain).size());
    }
    mark->editStyle()->setAngled(true);
    const QRect turned = KwTest::inkBox(drawMark(mark));
    // Turned along the bisector about the label point.
    QVERIFY(turned != ink);
    // The box changes but its centre stays, so the text must turn about the label point and not
    // about a corner or the vertex.
    QVERIFY((turned.center() - t).manhattanLength() <= 8);
}

void TestAngleMark::labelClearOfItsArc_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("click");   // the click's distance from the crossing
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("scale");   // control-point units a pixel: the page's zoom
    QTest::addColumn<int>("arrows");
    // 26.458 units (hundredths of a millimetre) a pixel: the page at 100 % on a 96-dpi screen.
    QTest::newRow("measured outside, as made") << 6 << 120.0 << "Times New Roman" << 12 << 26.458 << 1;
    QTest::newRow("measured outside, zoomed in") << 6 << 120.0 << "Times New Roman" << 12 << 13.229 << 1;
    QTest::newRow("measured outside, large font") << 6 << 700.0 << "Arial" << 24 << 26.458 << 3;
    QTest::newRow("measured outside, no arrow") << 6 << 1500.0 << "DejaVu Sans" << 16 << 26.458 << 0;
    QTest::newRow("text outside") << 8 << 120.0 << "Times New Roman" << 14 << 26.458 << 2;
    QTest::newRow("measured inside") << 7 << 120.0 << "Times New Roman" << 12 << 26.458 << 1;
    QTest::newRow("text inside, zoomed out") << 4 << 700.0 << "Carlito" << 18 << 52.917 << 0;
}

// Whatever the angle (5 to 355 degrees, 35 among them), the arc's radius, the font and
// the zoom, a label drawn with its arc never touches it: a label outside the arc stands
// beyond it on the bisector, an arc round a label inside goes round it.
void TestAngleMark::labelClearOfItsArc()
{
    QFETCH(int, style);
    QFETCH(double, click);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(double, scale);
    QFETCH(int, arrows);
    // With the square for right angles switched on, the mark at 90 degrees would have neither an
    // arc nor a label to compare.
    QSettings().setValue(QStringLiteral("Angle/AutoPerp"), false);
    QSettings().setValue(QStringLiteral("Angle/Text"), QStringLiteral("x`"));
    int touching = 0;
    QString first;
    for (int degrees = 5; degrees <= 355; degrees += 5) {
        if (degrees == 180)
            continue; // one line: no crossing to mark
        // The reflex angles as the outside of the convex one between the same ends.
        const Crossing c = makeCrossing(degrees < 180 ? degrees : 360 - degrees);
        KwFigAngleMark *mark = placeMark(c, degrees < 180 ? 3 : -3, click, style);
        KwEditDataAngle &r = *mark->editStyle();
        r.setFont(QFont(family, points));
        r.setArcArrows(arrows);
        r.setFontColor(QColor(Qt::blue));
        // Comes after the font and arrows, so that the mark is laid out at this zoom with the
        // values it is drawn with.
        mark->setScale(scale);
        QCOMPARE(qRound(mark->angle() * 57.29577951), degrees);
        // The mark about the middle of the picture, drawn as the page draws it, then
        // again with the label in no colour: where the two differ, the label stands.
        const KwVector o = KwVector(KwFamily::displayPoint(mark->controlPoints(), 0));
        auto picture = [&] {
            QImage image = blank(300, 300);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(150 - o.x, 150 - o.y);
            mark->drawLine(&painter, KwPen(QColor(Qt::black)), QBrush(), nullptr);
            return image;
        };
        const QImage drawn = picture();
        // Changing only the colour keeps the layout the same, so the two pictures differ in the
        // label's pixels alone.
        r.setFontColor(QColor(Qt::transparent));
        const QImage arc = picture();
        int labelInk = 0;
        bool touches = false;
        // Starts at 1 and stops one short of the edge, so that the neighbours read below stay
        // inside the image.
        for (int y = 1; y + 1 < drawn.height(); ++y) {
            for (int x = 1; x + 1 < drawn.width(); ++x) {
                // A label pixel is one that differs between the pictures and is clearly dark. Blue
                // has a grey value of 39, well below 220, while faint antialiasing at the edges is
                // passed over.
                if (drawn.pixel(x, y) == arc.pixel(x, y) || qGray(drawn.pixel(x, y)) >= 220)
                    continue;
                ++labelInk;
                // Looks at the pixel itself and its eight neighbours in the picture without the
                // label, so a gap of at least one pixel is demanded and not just the absence of
                // overlap.
                for (int dy = -1; dy <= 1 && !touches; ++dy)
                    for (int dx = -1; dx <= 1 && !touches; ++dx)
                        touches = qGray(arc.pixel(x + dx, y + dy)) < 220;
            }
        }
        // Guards against an empty success: a mark without a label, or without an arc as checked
        // next, could not touch anything.
        QVERIFY2(labelInk > 10, qPrintable(QStringLiteral("no label at %1 degrees").arg(degrees)));
        QVERIFY(!KwTest::inkBox(arc, QRect(), 220).isNull());
        // Failures are counted rather than ending the loop, so the final message tells how many
        // angles are affected. Only the first one is saved as a picture.
        if (touches) {
            ++touching;
            if (first.isEmpty()) {
                first = QString::number(degrees);
                KwTest::saveImage(drawn, QStringLiteral("anglemark_touching_%1_%2").arg(style).arg(degrees));
            }
        }
        if (degrees == 35)
            KwTest::saveImage(drawn, QStringLiteral("anglemark_clear_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))).arg(degrees));
    }
    QVERIFY2(touching == 0, qPrintable(QStringLiteral("%1 angles touch their arc, the first at %2 degrees").arg(touching).arg(first)));
}

void TestAngleMark::rightAngleSquare_data()
{
    QTest::addColumn<int>("quadrant");
    QTest::addColumn<bool>("filled");
    QTest::newRow("open") << 3 << false;
    QTest::newRow("filled") << 3 << true;
    QTest::newRow("reflex side") << -3 << false;
}

void TestAngleMark::rightAngleSquare()
{
    QFETCH(int, quadrant);
    QFETCH(bool, filled);
    const Crossing c = makeCrossing(90);
    // Style 6 has an arc and a label otherwise. Since the settings are empty, the default applies
    // and the right angle turns them into a square.
    KwFigAngleMark *mark = placeMark(c, quadrant, 600, 6);
    QVERIFY(mark->isRightAngle());
    // Drawn here instead of through drawMark, which passes no brush and smooths edges. The filled
    // row needs a brush, and the check of a single pixel needs hard edges.
    const QImage image = [&] {
        QImage im = blank();
        mark->setControlPointScale(10.0);
        mark->updateMappedPoints();
        QPainter painter(&im);
        painter.translate(-400, -400);
        mark->drawLine(&painter, KwPen(QColor(Qt::black)),
                       filled ? QBrush(Qt::black) : QBrush(), nullptr);
        painter.end();
        mark->setControlPointScale(1.0);
        mark->updateMappedPoints();
        return im;
    }();
    KwTest::saveImage(image, QStringLiteral("anglemark_square_%1_%2").arg(quadrant).arg(filled));
    const QPoint o = widgetOf(vertex);
    const QPoint s = widgetOf(mark->controlPoints().position(1));
    // The corner S is drawn; inside the square is ink only when it is filled; nothing
    // at the vertex unless the outline closes through it.
    QVERIFY(inkNear(image, s, 2));
    // Halfway from the vertex to the corner S, clear of the outline. With S at (142, 57) and the
    // vertex at (100, 100) this is near (121, 78).
    const QPoint inside = o + (s - o) / 2;
    QCOMPARE(qGray(image.pixel(inside)) < 128, filled);
    if (quadrant < 0) {
        // Three quarters of a square around the vertex: ink on the far side too.
        QVERIFY(inkNear(image, o - (s - o) / 2 + QPoint(0, 0), 6) || inkNear(image, o + QPoint(-(s - o).y(), (s - o).x()), 3));
    }
    // No label and no arc with the square.
    QVERIFY(!inkNear(image, widgetOf(mark->controlPoints().position(2)) + (s - o), 3));
}

void TestAngleMark::dialogSwitchesToALabelStyle_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Typing a text selects the style that shows it in the same place as before: a bare point
    // becomes text only, a measured label inside or outside becomes a text inside or outside. A
    // style that already shows text is left alone.
    QTest::newRow("point") << 0 << 3;
    QTest::newRow("measured inside") << 7 << 4;
    QTest::newRow("measured outside") << 6 << 8;
    QTest::newRow("text stays") << 4 << 4;
    QTest::newRow("text only stays") << 3 << 3;
}

void TestAngleMark::dialogSwitchesToALabelStyle()
{
    QFETCH(int, before);
    QFETCH(int, after);
    KwFigAngleMark mark;
    mark.editStyle()->setMarkType(before);
    KwAngleMarkProperties dialog;
    dialog.load(mark.style(), mark.angle());
    QVERIFY(dialog.styleButton(before)->isChecked());
    auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("text"));
    QVERIFY(text);
    text->selectAll();
    // The text is typed key by key because QLineEdit sends textEdited for a user's input but not
    // for setText. The selection makes the first key replace the old content.
    QTest::keyClicks(text, QStringLiteral("A`"));
    QVERIFY(dialog.styleButton(after)->isChecked());
}

void TestAngleMark::dialogSavesIntoTheFigure()
{
    const Crossing c = makeCrossing(90);
    KwFigAngleMark *mark = placeMark(c, 3, 600, 1);
    KwAngleMarkProperties dialog;
    dialog.load(mark->style(), mark->angle());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.styleButton(12), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("twoArrows")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("textEquation")), Qt::LeftButton);
    auto *decimals = dialog.findChild<QLineEdit *>(QStringLiteral("decimalPlaces"));
    // The empty field is saved as 0 decimals, as checked below.
    decimals->clear();
    // Pressed while style 12 and two arrows are chosen. The defaults are therefore stored before
    // the arrow buttons are switched back and forth for the icons.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("setAsDefault")), Qt::LeftButton);
    // The icons follow the controls: arrows on the arc once "Two Arrows" is chosen.
    auto onWhite = [](const QPixmap &icon) {
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawPixmap(0, 0, icon);
        return image;
    };
    const QImage withArrows = onWhite(dialog.stylePreview(1, 0.4, 0.4));
    const QImage ticks = onWhite(dialog.stylePreview(12, 0.4, 0.4));
    KwTest::saveImage(withArrows, QStringLiteral("anglemark_dialog_icon1_arrows"));
    KwTest::saveImage(ticks, QStringLiteral("anglemark_dialog_icon12"));
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("noArrows")), Qt::LeftButton);
    const QImage plain = onWhite(dialog.stylePreview(1, 0.4, 0.4));
    QVERIFY(plain != withArrows);
    QVERIFY(ticks != plain);
    // Restores the choice that OK is to save. Without it, the figure would get no arrows instead
    // of the 3 that stands for two.
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("twoArrows")), Qt::LeftButton);
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting the dialog does not change the figure. The caller copies the values into its style
    // with save.
    dialog.save(*mark->editStyle());
    QCOMPARE(mark->style().markType(), 12);
    QCOMPARE(mark->style().arcArrows(), 3);
    QCOMPARE(mark->style().textType(), 1);
    QCOMPARE(mark->style().decimalPlaces(), qint16(0));
    // Set As Default wrote what was applied.
    QCOMPARE(QSettings().value(QStringLiteral("Angle/Style")).toInt(), 12);
    QCOMPARE(QSettings().value(QStringLiteral("Angle/ArcArrows")).toInt(), 3);
    // Made after the defaults were stored, so it has to start with style 12 instead of 6.
    KwFigAngleMark fresh;
    QCOMPARE(fresh.style().markType(), 12);
}

void TestAngleMark::undoRestoresAnEdit()
{
    const Crossing c = makeCrossing(60);
    KwFigAngleMark *mark = placeMark(c, 3, 600, 1);
    // makeUndoCopy hands over a new record that the caller must delete.
    std::unique_ptr<KwUndoRec> record(mark->makeUndoCopy());
    QString description;
    record->describe(description);
    // The description contains the figure's address as a decimal number, so the expected text is
    // built from the pointer.
    QCOMPARE(description, QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(mark))));
    mark->editStyle()->setMarkType(9);
    mark->editStyle()->setSize(1400);
    // Part of the edit under test: it brings the sizes and control points in line with the new
    // style before undo takes the edited state for redo.
    mark->UpdateGeometryInfo();
    record->undo();
    QCOMPARE(mark->style().markType(), 1);
    QCOMPARE(mark->style().size(), 600);
    // Undo must bring back the control points along with the style values, or the arc point would
    // stay at the edited distance.
    QVERIFY(std::fabs((mark->controlPoints().position(1) - vertex).length() - 600) < 1e-6);
    record->redo();
    QCOMPARE(mark->style().markType(), 9);
    // The rhombus keeps the smaller size for its corner: the label's 780 and the 1400
    // were put in order by the edit's update.
    QCOMPARE(mark->style().size(), 780);
    QVERIFY(std::fabs((mark->controlPoints().position(1) - vertex).length() - 780) < 1e-6);
}

KW_TEST_MAIN(TestAngleMark)
#include "tst_anglemark.moc"
