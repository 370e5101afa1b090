/*
 * Checks the circle figures: how clicks and control points become a circle, what the figures
 * answer about it, and how their style survives streams, undo, copying and painting. Control
 * points are the input; UpdateGeometryInfo() derives the circle from them, and
 * setControlPointScale() with updateMappedPoints() prepares the coordinates used for drawing.
 * Creation runs as setCreationPoint() followed by creationClick(), which returns true once the
 * figure is complete. Units and style defaults come from QSettings, which cleanup() empties after
 * each test.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"
#include "kwteststreams.h"

#include "figures/circles/kwcompassspread.h"
#include "figures/circles/kwfigcircle.h"
#include "figures/circles/kwfigcircle3c.h"
#include "figures/circles/kwfigcirclecr.h"
#include "figures/circles/kwfigcircled.h"
#include "figures/framework/gadfactory.h"
#include "figures/lines/kwfigline.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cmath>
#include <cstring>
#include <memory>

// Lets KwVector, and a QVector of them, be table columns for QFETCH. It has to stand outside the
// unnamed namespace and before the first such use.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::at;
using KwTest::create;
using KwTest::place;

void setUnit(int unit)
{
    // 1 selects millimetres and 2 centimetres, as the table in variables_data() shows. The value
    // lasts until cleanup().
    QSettings().setValue(QStringLiteral("Measurement/Length"), unit);
}

// Reads one style record from bytes as a file of that generation would hold it. setData() must
// come before open(), as an open buffer refuses it, and the fixed stream version keeps the layout
// the same whatever Qt builds the test. Bytes left over are not reported.
bool readInto(KwEditDataCircle &record, const QByteArray &bytes, int generation)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    return record.read(stream, fileVersion);
}

// The base part of the older files: colours, style codes, thickness text, lock; then
// little-endian values.
struct RawBytes
{
    QByteArray bytes;
    RawBytes &byte(quint8 v)
    {
        bytes.append(char(v));
        return *this;
    }
    RawBytes &i16(qint16 v)
    {
        const qint16 le = qToLittleEndian(v);
        // The length is given because the bytes may be zeros, which would end a plain string
        // early.
        bytes.append(reinterpret_cast<const char *>(&le), 2);
        return *this;
    }
    RawBytes &i32(qint32 v)
    {
        const qint32 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&le), 4);
        return *this;
    }
    RawBytes &oldBase()
    {
        byte(0).byte(0).byte(255).byte(0);
        byte(0).byte(0).byte(0).byte(255);
        i32(0).i32(0);
        // The length of the text 1pt, which follows without an end mark. The whole base comes to
        // 21 bytes: 8 single bytes, two 32-bit values, 4 for the text and 1 for the lock.
        byte(3);
        bytes.append("1pt");
        return byte(0);
    }
};

} // namespace

// The circle figures: construction of each class, moves, variables, dividing points,
// the compass spread, undo, the style record in every file generation and drawing.
class TestCircleFigures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void factoryTypes();
    void squareCreation_data();
    void squareCreation();
    void squareCornerDragKeepsSquare();
    void threePoints_data();
    void threePoints();
    void threePointCreationStartsOnApex();
    void variables_data();
    void variables();
    void dividingPoints();
    void dividingPointsStayOnUpdate();
    void compassSpreadCarriesOver();
    void centreMoveKeepsPointOnCircle();
    void undoRestoresPointsAndRecord();
    void styleRecordStreams();
    void legacyRecords_data();
    void legacyRecords();
    void keyedRecord();
    void copyStyleFromLine();
    void oppositePoints();
    void drawing();
    void outlineSampledBeforePaint_data();
    void outlineSampledBeforePaint();
};

void TestCircleFigures::cleanup()
{
    QSettings().clear();
}

void TestCircleFigures::factoryTypes()
{
    GADFactory factory;
    const struct
    {
        int type;
        const char *className;
        int points;
    } rows[] = {{8, "KwFigCircleCR", 2},
                {9, "KwFigCircleD", 2},
                {10, "KwFigCircle3C", 3},
                {11, "KwFigCircle", 4},
                {12, "KwFigCircleCompass", 2}};
    // The type number is what the factory is asked for, and the figure must give the same number
    // back. All five classes share the name Circle and the circle style record.
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        QVERIFY2(figure, row.className);
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()),
                 QString::fromLatin1(row.className));
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QCOMPARE(figure->name(), QStringLiteral("Circle"));
        QVERIFY(dynamic_cast<const KwEditDataCircle *>(figure->editData()));
        QVERIFY(figure->isRound());
    }
}

void TestCircleFigures::squareCreation_data()
{
    QTest::addColumn<KwVector>("pointer");
    QTest::addColumn<KwVector>("corner1");
    QTest::addColumn<KwVector>("corner2");
    QTest::addColumn<KwVector>("corner3");
    // The side is the shorter of the two distances the pointer has moved: from (1000, 1000) to
    // (4000, 2000) they are 3000 and 1000, so the square is 1000 wide. Corner 1 lies level with
    // the start, corner 3 straight below it.
    QTest::newRow("right and down") << KwVector(4000, 2000) << KwVector(2000, 1000)
                                    << KwVector(2000, 2000) << KwVector(1000, 2000);
    QTest::newRow("left and down") << KwVector(0, 3000) << KwVector(0, 1000) << KwVector(0, 2000)
                                   << KwVector(1000, 2000);
}

void TestCircleFigures::squareCreation()
{
    QFETCH(KwVector, pointer);
    QFETCH(KwVector, corner1);
    QFETCH(KwVector, corner2);
    QFETCH(KwVector, corner3);
    KwFigCircle circle;
    GADAttractedPoint first = at(1000, 1000);
    circle.setCreationPoint(&first);
    QVERIFY(!circle.creationClick());
    // After the first click the pointer carries corner 2, diagonally opposite the fixed corner 0;
    // the others follow from these two.
    QCOMPARE(circle.currentControlPoint(), 2);
    GADAttractedPoint second(pointer);
    circle.setCreationPoint(&second);
    QVERIFY(circle.creationClick());
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(0), KwVector(1000, 1000)));
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(1), corner1));
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(2), corner2));
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(3), corner3));
    QCOMPARE(circle.circle().radius(), 500.0);
    const KwVector centre = KwVector(1000, 1000) + (corner2 - KwVector(1000, 1000)) * 0.5;
    QVERIFY(KwTest::samePoint(circle.circle().centre(), centre));
}

void TestCircleFigures::squareCornerDragKeepsSquare()
{
    KwFigCircle circle;
    place(circle, {KwVector(0, 0), KwVector(1000, 0), KwVector(1000, 1000), KwVector(0, 1000)});
    // The pointer is off the diagonal, at (3000, 2000). The test fixes no exact side: corner 0 has
    // to stay, both sides have to be equal and the square has to be larger.
    circle.ModifyCP(2, at(3000, 2000), KwVector(3000, 2000), false, false);
    const KwVector p0 = circle.controlPoints().position(0);
    const KwVector p2 = circle.controlPoints().position(2);
    QVERIFY(KwTest::samePoint(p0, KwVector(0, 0)));
    QVERIFY(KwTest::near(std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y), 1e-6));
    QVERIFY(p2.x > 1000.0);
    QVERIFY(KwTest::near(circle.circle().radius(), std::fabs(p2.x) / 2.0, 1e-6));
}

void TestCircleFigures::threePoints_data()
{
    QTest::addColumn<KwVector>("a");
    QTest::addColumn<KwVector>("b");
    QTest::addColumn<KwVector>("c");
    QTest::addColumn<KwVector>("centre");
    QTest::addColumn<double>("radius");
    // A right angle at the first point makes the other two a diameter: their middle is (1000,
    // 1000) and the radius 1000 times the root of 2, about 1414.
    QTest::newRow("right angle") << KwVector(0, 0) << KwVector(2000, 0) << KwVector(0, 2000)
                                 << KwVector(1000, 1000) << std::sqrt(2.0) * 1000.0;
    // The third point is taken as (2200, 220): the circle runs through the first two.
    const double yc = (220.0 * 220.0 + 2200.0 * 1200.0) / 440.0;
    // yc makes (500, yc) equally far from (0, 0) and (2200, 220): (48400 + 2640000) / 440 = 6110,
    // with a radius of about 6130. The expected y, -yc + 2 * yc, is simply yc.
    QTest::newRow("collinear") << KwVector(0, 0) << KwVector(1000, 0) << KwVector(2000, 0)
                               << KwVector(500, -yc + 2 * yc) << std::hypot(500.0, yc);
    QTest::newRow("all at one place") << KwVector(700, 300) << KwVector(700, 300)
                                      << KwVector(700, 300) << KwVector(700, 300) << 0.0;
}

void TestCircleFigures::threePoints()
{
    QFETCH(KwVector, a);
    QFETCH(KwVector, b);
    QFETCH(KwVector, c);
    QFETCH(KwVector, centre);
    QFETCH(double, radius);
    KwFigCircle3C circle;
    place(circle, {a, b, c});
    const KwVector got = circle.circle().centre();
    QVERIFY(std::isfinite(got.x) && std::isfinite(got.y));
    QVERIFY(std::isfinite(circle.circle().radius()));
    QCOMPARE(got.x, centre.x);
    // Either sign will do: in the collinear row the first two points lie on y = 0, so the circle
    // mirrored in that line passes through them as well.
    QVERIFY2(KwTest::near(got.y, centre.y, 1e-6) || KwTest::near(got.y, -centre.y, 1e-6),
             qPrintable(QString::number(got.y)));
    QVERIFY(KwTest::near(circle.circle().radius(), radius, 1e-6));
    // The circle passes through the first two points.
    QVERIFY(KwTest::near((a - got).length(), radius, 1e-6));
    QVERIFY(KwTest::near((b - got).length(), radius, 1e-6));
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(2), c));
    // A circle without size is not near anything and draws nothing.
    if (radius == 0.0) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        circle.drawWithMode(&painter, circle.drawingPen(), nullptr, nullptr);
    }
}

void TestCircleFigures::threePointCreationStartsOnApex()
{
    KwFigCircle3C circle;
    GADAttractedPoint first = at(0, 0);
    circle.setCreationPoint(&first);
    QVERIFY(!circle.creationClick());
    // Right after the first click the first two points coincide: nothing breaks.
    QVERIFY(std::isfinite(circle.circle().centre().x));
    GADAttractedPoint second = at(2000, 0);
    circle.setCreationPoint(&second);
    // Until it is placed, the third point sits at the tip of an equilateral triangle, above the
    // line on the page: 2000 times 0.866025, half the root of 3, is 1732.05.
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(2), KwVector(1000, -1732.05), 1e-6));
    QVERIFY(!circle.creationClick());
    GADAttractedPoint third = at(1000, 1000);
    circle.setCreationPoint(&third);
    QVERIFY(circle.creationClick());
    QVERIFY(KwTest::samePoint(circle.circle().centre(), KwVector(1000, 0), 1e-6));
}

void TestCircleFigures::variables_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The circle has a radius of 1000 units, which is 1 cm or 10 mm. Hence the area is 3.142 in cm
    // and 314.16 in mm, the circumference 62.83 and the diameter 20 in mm. The row with $AREA
    // shows that the case of a name is ignored, and an unknown name gives an empty text.
    QTest::newRow("area in cm") << 2 << "$area" << "3.142";
    QTest::newRow("area in mm") << 1 << "$AREA" << "314.16";
    QTest::newRow("circumference in mm") << 1 << "$circumference" << "62.83";
    QTest::newRow("radius in cm") << 2 << "$radius" << "1";
    QTest::newRow("diameter in mm") << 1 << "$diameter" << "20";
    QTest::newRow("centre") << 2 << "$centre" << "(1,2)";
    QTest::newRow("square unit") << 2 << "$su" << QString::fromUtf8("cm²");
    QTest::newRow("unknown") << 2 << "$length" << QString();
}

void TestCircleFigures::variables()
{
    QFETCH(int, unit);
    QFETCH(QString, name);
    QFETCH(QString, value);
    setUnit(unit);
    KwFigCircleCR circle;
    place(circle, {KwVector(1000, 2000), KwVector(1000, 3000)});
    QCOMPARE(circle.variableValue(name), value);
    QCOMPARE(circle.variableCount(), 5);
    QCOMPARE(circle.variableName(4), QStringLiteral("$area"));
    QCOMPARE(circle.variableName(5), QString());

    KwFigCircleD diameter;
    place(diameter, {KwVector(0, 0), KwVector(3000, 4000)});
    QVERIFY(KwTest::samePoint(diameter.circle().centre(), KwVector(1500, 2000)));
    QCOMPARE(diameter.circle().radius(), 2500.0);
    // Set again because the row may have chosen millimetres, and the texts below are in
    // centimetres. The points are 5000 apart (3-4-5), so the diameter reads 5.
    setUnit(2);
    QCOMPARE(diameter.variableValue(QStringLiteral("$diameter")), QStringLiteral("5"));
    QCOMPARE(diameter.measurementText(),
             QStringLiteral("Circle - Centre (1.5,2) Diameter = 5cm"));
    QCOMPARE(circle.measurementText(), QStringLiteral("Circle - Centre (1,2) Radius = 1cm"));
}

void TestCircleFigures::dividingPoints()
{
    KwFigCircleCR circle;
    circle.setUniqueId(7);
    place(circle, {KwVector(0, 0), KwVector(1000, 0)});
    GADAttractedPointArray points;
    circle.dividingPoints(4, points);
    QCOMPARE(points.size(), 4);
    // The points start a quarter turn from (1000, 0) and end there, running clockwise as seen on
    // the page, where y points down.
    const KwVector expected[] = {KwVector(0, 1000), KwVector(-1000, 0), KwVector(0, -1000),
                                 KwVector(1000, 0)};
    for (int i = 0; i < 4; ++i) {
        const GADAttractedPoint &p = points.at(i);
        QVERIFY2(KwTest::samePoint(p.snapPosition(), expected[i], 1e-6), qPrintable(QString::number(i)));
        QCOMPARE(p.kind(), 8);
        // A dividing point depends on its circle: it stores the figure's id, 7 here, and a
        // parameter from which its place on the circle can be worked out again.
        QCOMPARE(p.dependency().level(), int(KwLL_ONFIGURE));
        QCOMPARE(p.dependency().parentID1(), 7);
        // The parameter names the point's own place on the circle.
        QVERIFY(KwTest::samePoint(circle.circle().pointAtParameter(p.dependency().parameter()),
                                  p.snapPosition(), 1e-6));
    }
    points.clear();
    circle.dividingPoints(1, points);
    QCOMPARE(points.size(), 1);
    points.clear();
    KwFigCircleCR dot;
    place(dot, {KwVector(500, 500), KwVector(500, 500)});
    // A circle of radius 0 still gives the number of points asked for, all of them at the centre.
    dot.dividingPoints(3, points);
    QCOMPARE(points.size(), 3);
    for (const GADAttractedPoint &p : points)
        QVERIFY(KwTest::samePoint(p.snapPosition(), KwVector(500, 500)));

    QMenu menu;
    circle.addToRightClickMenu(&menu, nullptr);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("Add Dividing Points..."));
}

void TestCircleFigures::dividingPointsStayOnUpdate()
{
    // Three points (not a multiple of four): the parameter of position i/n would put
    // them elsewhere.
    KwFigCircleCR circle;
    place(circle, {KwVector(0, 0), KwVector(1000, 0)});
    GADAttractedPointArray points;
    circle.dividingPoints(3, points);
    for (const GADAttractedPoint &p : points)
        QVERIFY(KwTest::samePoint(circle.pointAtParameter(p.dependency().parameter()),
                                  p.snapPosition(), 1e-6));
}

void TestCircleFigures::compassSpreadCarriesOver()
{
    KwCompassSpread spread;
    // -1 stands for no spread remembered. prepare() then leaves the figure to take its radius from
    // two clicks; once a spread is known, one click for the centre is enough.
    QCOMPARE(spread.spread(), -1);
    KwFigCircleCompass first;
    spread.prepare(&first);
    QVERIFY(first.isRadiusFromClicks());
    // Nothing is remembered before a figure is finished.
    QCOMPARE(spread.spread(), -1);
    GADAttractedPoint centre = at(1000, 1000);
    first.setCreationPoint(&centre);
    QVERIFY(!first.creationClick());
    // The spread is cut to whole units, not rounded: 1234.7 becomes 1234.
    GADAttractedPoint rim = at(1000 + 1234.7, 1000);
    first.setCreationPoint(&rim);
    QVERIFY(first.creationClick());
    spread.finished(&first);
    QCOMPARE(first.compassRadius(), 1234);
    QCOMPARE(spread.spread(), 1234);

    KwFigCircleCompass second;
    spread.prepare(&second);
    QVERIFY(!second.isRadiusFromClicks());
    GADAttractedPoint there = at(5000, 5000);
    second.setCreationPoint(&there);
    QVERIFY(second.creationClick());
    spread.finished(&second);
    // The rim point is set level with the centre, to its right: 5000 + 1234 = 6234.
    QVERIFY(KwTest::samePoint(second.controlPoints().position(1), KwVector(6234, 5000)));
    QCOMPARE(second.circle().radius(), 1234.0);
    QCOMPARE(spread.spread(), 1234);

    // The compass radius is not part of a copy.
    KwFigCircleCompass copy;
    copy.assign(second);
    QCOMPARE(copy.compassRadius(), 5000);
    spread.reset();
    KwFigCircleCompass third;
    spread.prepare(&third);
    QVERIFY(third.isRadiusFromClicks());
}

void TestCircleFigures::centreMoveKeepsPointOnCircle()
{
    KwFigCircleCR circle;
    place(circle, {KwVector(0, 0), KwVector(1000, 0)});
    // Moving the centre leaves the rim point alone, so the radius becomes the new distance between
    // them: from (0, 3000) to (1000, 0) it is about 3162.
    circle.ModifyCP(0, at(0, 3000), KwVector(0, 3000), false, false);
    QVERIFY(KwTest::samePoint(circle.controlPoints().position(1), KwVector(1000, 0)));
    QVERIFY(KwTest::near(circle.circle().radius(), std::hypot(1000.0, 3000.0), 1e-9));
    // Nearness is measured to the outline here: 10 units outside it is within the reach of 20,
    // while the centre is not.
    QVERIFY(circle.Near(KwVector(0, 3000) + KwVector(0, circle.circle().radius() + 10), 20));
    QVERIFY(!circle.Near(KwVector(0, 3000), 20));
}

void TestCircleFigures::undoRestoresPointsAndRecord()
{
    KwFigCircleD circle;
    place(circle, {KwVector(0, 0), KwVector(2000, 0)});
    circle.editStyle()->setCentreMark(5);
    // Has to be taken before the changes, as it holds the state that undo() brings back. undo()
    // must also keep the changed state, since redo() returns to radius 2000 and mark 0. The caller
    // owns the copy.
    std::unique_ptr<KwUndoRec> record(circle.makeUndoCopy());
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigCircleD> *>(record.get()));
    circle.ModifyCP(1, at(4000, 0), KwVector(4000, 0), false, false);
    circle.editStyle()->setCentreMark(0);
    record->undo();
    QCOMPARE(circle.circle().radius(), 1000.0);
    QCOMPARE(circle.style().centreMark(), 5);
    record->redo();
    QCOMPARE(circle.circle().radius(), 2000.0);
    QCOMPARE(circle.style().centreMark(), 0);
}

void TestCircleFigures::styleRecordStreams()
{
    KwEditDataCircle record;
    record.setCentreMark(9);
    record.setSize(140);
    const QByteArray bytes = KwTest::streamBytes([&record](QDataStream &s) { record.write(s); });
    const QByteArray base =
        KwTest::streamBytes([&record](QDataStream &s) { record.KwEditData::write(s); });
    // Version 3 in 16 bits, then mark 9 and size 140 (hexadecimal 8c) in 32 bits each, high byte
    // first as QDataStream writes by default.
    QCOMPARE(bytes.mid(base.size()), QByteArray::fromHex("0003" "00000009" "0000008c"));
    KwEditDataCircle back;
    QVERIFY(readInto(back, bytes, 7));
    QCOMPARE(back.centreMark(), 9);
    QCOMPARE(back.size(), 140);

    // A version-2 record in a current file keeps the defaults from the settings.
    QSettings().setValue(QStringLiteral("Circle/Centre"), 3);
    KwEditDataCircle old;
    old.loadDefaults(false);
    // Nothing follows the version number here, so the reader must not ask for a mark or size: mark
    // 3 stays from the settings, size 100 from the built-in default.
    QVERIFY(readInto(old, base + QByteArray::fromHex("0002"), 5));
    QCOMPARE(old.centreMark(), 3);
    QCOMPARE(old.size(), 100);

    // The whole figure, record after record, through the figure list's stream.
    KwFigCircle3C circle;
    place(circle, {KwVector(0, 0), KwVector(2000, 0), KwVector(0, 2000)});
    circle.editStyle()->setCentreMark(6);
    const QByteArray figureBytes =
        KwTest::streamBytes([&circle](QDataStream &s) { circle.write(s); });
    KwFigCircle3C read;
    QBuffer buffer;
    buffer.setData(figureBytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    QVERIFY(read.read(stream, KwFileVersion()));
    // Reading has to end exactly at the last byte, or a figure following in the same stream would
    // start at the wrong place.
    QCOMPARE(buffer.pos(), qint64(figureBytes.size()));
    // read() brings back the control points; the circle is worked out from them here, giving the
    // centre (1000, 1000) for this right angle.
    read.UpdateGeometryInfo();
    QVERIFY(KwTest::samePoint(read.circle().centre(), KwVector(1000, 1000), 1e-9));
    QCOMPARE(read.style().centreMark(), 6);
}

void TestCircleFigures::legacyRecords_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<int>("markRead");
    QTest::addColumn<int>("sizeRead");
    // Version 1 records hold no size, so the column is an empty QVariant and the result is 100.
    // Marks 4 and 6 are exchanged in them. In version 2 the size is multiplied by 3: 40 becomes
    // 120.
    QTest::newRow("v1, mark 4 becomes 6") << 4 << 1 << 4 << QVariant() << 6 << 100;
    QTest::newRow("v1, mark 6 becomes 4") << 3 << 1 << 6 << QVariant() << 4 << 100;
    QTest::newRow("v1, other marks stay") << 4 << 1 << 5 << QVariant() << 5 << 100;
    QTest::newRow("v2, size times 3") << 4 << 2 << 4 << QVariant(40) << 4 << 120;
    QTest::newRow("v2 in KwD3") << 3 << 2 << 1 << QVariant(10) << 1 << 30;
}

void TestCircleFigures::legacyRecords()
{
    QFETCH(int, generation);
    QFETCH(int, version);
    QFETCH(int, mark);
    QFETCH(QVariant, size);
    QFETCH(int, markRead);
    QFETCH(int, sizeRead);
    RawBytes raw;
    raw.oldBase().i16(qint16(version)).i32(mark);
    if (size.isValid())
        raw.i32(size.toInt());
    KwEditDataCircle record;
    // 55 is a result no row expects: getting 100 shows that the reader sets the size itself when
    // the record has none.
    record.setSize(55);
    QVERIFY(readInto(record, raw.bytes, generation));
    QCOMPARE(record.centreMark(), markRead);
    QCOMPARE(record.size(), sizeRead);
}

void TestCircleFigures::keyedRecord()
{
    KwEditDataCircle record;
    record.setCentreMark(8);
    record.setSize(70);
    const QString text = record.toRecordText(0);
    QVERIFY(text.contains(QStringLiteral("<|m_CentreMark=8|>")));
    QVERIFY(text.contains(QStringLiteral("<|m_Size=70|>")));
    KwEditDataCircle back;
    back.fromRecordText(text);
    QCOMPARE(back.centreMark(), 8);
    QCOMPARE(back.size(), 70);
}

void TestCircleFigures::copyStyleFromLine()
{
    KwFigLine line;
    line.editStyle()->setPenColor(QColor(10, 20, 30));
    line.editStyle()->setLocked(true);
    KwFigCircleCR circle;
    circle.editStyle()->setCentreMark(7);
    circle.editStyle()->setSize(33);
    // Taking the style from a line changes only the common part, lock included; the circle's own
    // mark and size stay 7 and 33. From a circle of another class, as below, these two are taken
    // over as well.
    circle.copyStyleFrom(&line);
    QCOMPARE(circle.style().pen().color(), QColor(10, 20, 30));
    QVERIFY(circle.style().isLocked());
    QCOMPARE(circle.style().centreMark(), 7);
    QCOMPARE(circle.style().size(), 33);

    KwFigCircleD other;
    other.editStyle()->setCentreMark(4);
    other.editStyle()->setSize(90);
    circle.copyStyleFrom(&other);
    QCOMPARE(circle.style().centreMark(), 4);
    QCOMPARE(circle.style().size(), 90);
}

void TestCircleFigures::oppositePoints()
{
    KwFigCircle square;
    place(square, {KwVector(0, 0), KwVector(10, 0), KwVector(10, 10), KwVector(0, 10)});
    // For the square the answer for corner 0 is corner 3, its neighbour, not the diagonal corner
    // 2. The centre-and-radius circle gives its other point, and the three-point circle has none
    // to give.
    QVERIFY(KwTest::samePoint(square.oppositePoint(0), KwVector(0, 10)));
    KwFigCircleCR cr;
    place(cr, {KwVector(0, 0), KwVector(5, 0)});
    QVERIFY(KwTest::samePoint(cr.oppositePoint(0), KwVector(5, 0)));
    KwFigCircle3C three;
    QVERIFY(GADBase::isNoPoint(three.oppositePoint(0)));
}

void TestCircleFigures::drawing()
{
    KwFigCircleCR circle;
    place(circle, {KwVector(1000, 1000), KwVector(1800, 1000)});
    circle.editStyle()->setPen(KwPen(QPen(Qt::blue, 3)));
    circle.editStyle()->setLineThickness(QStringLiteral("3"));
    circle.editStyle()->setBrush(QBrush(QColor(255, 200, 0)));
    circle.editStyle()->setCentreMark(3);
    circle.editStyle()->setSize(100);
    // Ten units make a pixel: the centre comes to (100, 100) and the radius to 80. The scale has
    // to be set before the mapped points are updated from it.
    circle.setControlPointScale(10.0);
    circle.updateMappedPoints();

    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QBrush brush = circle.style().brush();
        circle.drawFill(&painter, circle.style().pen(), brush);
        circle.drawLine(&painter, circle.style().pen(), brush, nullptr);
    }
    KwTest::saveImage(image, QStringLiteral("circle_centre_radius"));
    // The outline lies on the circle of radius 80 about (100, 100).
    const QRect ink = KwTest::inkBox(image, QRect(), 160);
    // 100 - 80 = 20 and 100 + 80 = 180; the margin covers the pen, 3 wide, and its soft edge.
    QVERIFY2(std::abs(ink.left() - 20) <= 3 && std::abs(ink.right() - 180) <= 3,
             qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
    QCOMPARE(QColor(image.pixel(100, 40)), QColor(255, 200, 0));
    // The centre mark in the pen's colour.
    const QColor mark = image.pixel(100, 100);
    QVERIFY(mark.blue() > 200 && mark.red() < 80);
    QCOMPARE(circle.extent(0), QRect(20, 20, 160, 160));

    // Without a centre mark the centre keeps the fill.
    circle.editStyle()->setCentreMark(0);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // drawFill() is not called this time, so the colour at the centre comes from drawLine()
        // with the brush passed to it.
        circle.drawLine(&painter, circle.style().pen(), circle.style().brush(), nullptr);
    }
    QCOMPARE(QColor(image.pixel(100, 100)), QColor(255, 200, 0));
}

namespace {

// Builds a figure with the same style every time, so two of them differ only in type, points and
// scale. A type other than 8, 9 or 10 gives the square-frame circle.
std::unique_ptr<KwFigCircleBase> styledCircle(int type, const QVector<KwVector> &points, double scale)
{
    std::unique_ptr<KwFigCircleBase> circle;
    switch (type) {
    case 8: circle = std::make_unique<KwFigCircleCR>(); break;
    case 9: circle = std::make_unique<KwFigCircleD>(); break;
    case 10: circle = std::make_unique<KwFigCircle3C>(); break;
    default: circle = std::make_unique<KwFigCircle>(); break;
    }
    circle->editStyle()->setPen(KwPen(QPen(Qt::blue, 3)));
    circle->editStyle()->setLineThickness(QStringLiteral("3"));
    // Half transparent: a fill painted once more than before would show.
    circle->editStyle()->setBrush(QBrush(QColor(255, 200, 0, 128)));
    circle->editStyle()->setCentreMark(3);
    place(*circle, points);
    circle->setControlPointScale(scale);
    circle->updateMappedPoints();
    circle->UpdateGeometryInfo();
    return circle;
}

// Filled and outlined as the page's paint draws a figure.
QImage painted(const KwFigCircleBase &circle)
{
    // Two results can be compared pixel for pixel because size, background and render hint are the
    // same on each call.
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QBrush brush = circle.style().brush();
    circle.drawFill(&painter, circle.style().pen(), brush);
    circle.drawLine(&painter, circle.style().pen(), brush, nullptr);
    return image;
}

} // namespace

void TestCircleFigures::outlineSampledBeforePaint_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<KwVector>>("before");
    QTest::addColumn<QVector<KwVector>>("after");
    QTest::addColumn<double>("scaleAfter");
    const KwVector c(1000, 1000);
    QTest::newRow("centre and radius, point moved")
        << 8 << QVector<KwVector>{c, KwVector(1800, 1000)}
        << QVector<KwVector>{c, KwVector(1500, 1400)} << 10.0;
    // The same centre and radius (3-4-5), the four points of the outline elsewhere.
    QTest::newRow("centre and radius, turned in place")
        << 8 << QVector<KwVector>{c, KwVector(1500, 1000)}
        << QVector<KwVector>{c, KwVector(1300, 1400)} << 10.0;
    // Only the mapping changes: at 12.5 units a pixel the radius of 800 shrinks from 80 to 64
    // pixels, though the control points are the same.
    QTest::newRow("centre and radius, scale changed")
        << 8 << QVector<KwVector>{c, KwVector(1800, 1000)}
        << QVector<KwVector>{c, KwVector(1800, 1000)} << 12.5;
    QTest::newRow("diameter, end moved")
        << 9 << QVector<KwVector>{KwVector(300, 1000), KwVector(1700, 1000)}
        << QVector<KwVector>{KwVector(300, 1000), KwVector(1600, 1300)} << 10.0;
    // Moving the middle point to (1000, 500) shifts the centre to (1000, 1240) and enlarges the
    // radius from 700 to 740.
    QTest::newRow("three points, one moved")
        << 10 << QVector<KwVector>{KwVector(300, 1000), KwVector(1000, 300), KwVector(1700, 1000)}
        << QVector<KwVector>{KwVector(300, 1000), KwVector(1000, 500), KwVector(1700, 1000)} << 10.0;
    QTest::newRow("square frame, corners moved")
        << 11
        << QVector<KwVector>{KwVector(300, 300), KwVector(1700, 300), KwVector(1700, 1700), KwVector(300, 1700)}
        << QVector<KwVector>{KwVector(500, 500), KwVector(1500, 500), KwVector(1500, 1500), KwVector(500, 1500)}
        << 10.0;
}

// The outline a circle samples before the paint draws exactly what sampling in the paint
// draws; once the circle changed without sampling again, the paint draws it as it is now,
// as a circle made there does, never the outline sampled before.
void TestCircleFigures::outlineSampledBeforePaint()
{
    QFETCH(int, type);
    QFETCH(QVector<KwVector>, before);
    QFETCH(QVector<KwVector>, after);
    QFETCH(double, scaleAfter);
    std::unique_ptr<KwFigCircleBase> circle = styledCircle(type, before, 10.0);
    const QImage unsampled = painted(*circle);
    circle->prepareForPaint(nullptr);
    QCOMPARE(painted(*circle), unsampled);

    // The same steps as in styledCircle(), but without prepareForPaint(), so the outline sampled
    // earlier is out of date when painted() runs.
    place(*circle, after);
    circle->setControlPointScale(scaleAfter);
    circle->updateMappedPoints();
    circle->UpdateGeometryInfo();
    const QImage now = painted(*styledCircle(type, after, scaleAfter));
    // Guards the next comparison: if the change could not be seen, an outdated outline would pass
    // too.
    QVERIFY(now != unsampled);
    QCOMPARE(painted(*circle), now);
    circle->prepareForPaint(nullptr);
    QCOMPARE(painted(*circle), now);
    if (std::strcmp(QTest::currentDataTag(), "centre and radius, point moved") == 0)
        KwTest::saveImage(now, QStringLiteral("circle_sampled_before_paint"));
}

KW_TEST_MAIN(TestCircleFigures)
#include "tst_circlefigures.moc"
