/*
 * Checks rectangle figures by setting control points, making the calls for drags and creation
 * clicks, and comparing corners, texts and bytes with worked values. Lengths are in units of which
 * 1000 make a centimetre, so 2000 by 3000 is reported as 2cm by 3cm. Keyboard, dialogs and
 * settings are shared between the tests, which change them freely; cleanup puts them back. Records
 * are checked by building the expected stream bytes by hand and reading such bytes back for
 * several file generations.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"
#include "kwteststreams.h"

#include "figures/dialogs/kwrectproperties.h"
#include "figures/dialogs/kwroundrectproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadsettings.h"
#include "figures/lines/kwfignorotaterectbase.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigrectangled.h"
#include "figures/lines/kwfigroundrect.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwlinemidcombo.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <memory>

// Test data columns and QFETCH move values through QVariant, so both types must be declared as
// metatypes. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(KwVector)

using Corners = QVector<KwVector>;
Q_DECLARE_METATYPE(Corners)

namespace {

using KwTest::at;
using KwTest::place;

// Reads the control points, not the frame's corners, so a test sees what the figure stores. The
// default of four leaves out the radius handle of a rounded rectangle, which has index 4; pass 5
// to include it.
Corners cornersOf(const KwFigure &figure, int count = 4)
{
    Corners c;
    for (int i = 0; i < count; ++i)
        c.append(figure.controlPoints().position(i));
    return c;
}

// A different number of points counts as unequal, which also keeps the loop inside both lists. The
// default tolerance must stay below 1e-5, the smallest width that cornerDrag expects, or a width
// of zero would pass there.
bool sameCorners(const Corners &a, const Corners &b, double tolerance = 1e-6)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!KwTest::samePoint(a.at(i), b.at(i), tolerance))
            return false;
    }
    return true;
}

// Makes the failure text for QVERIFY2 as decimal pairs such as (6000,1000). Numbers carry six
// significant digits, so a deviation of 1e-5 at 4000 fails the comparison yet prints as 4000.
QByteArray toHexList(const Corners &c)
{
    QByteArray out;
    for (const KwVector &p : c)
        out += "(" + QByteArray::number(p.x) + "," + QByteArray::number(p.y) + ") ";
    return out;
}

// The bare frame with a record the test lends it (the base makes none).
class LentRecordFrame : public KwFigNoRotateRectBase
{
public:
    using KwFigure::setEditData;
};

// Answers the properties dialogs: the edge mark and grid, or a radius text.
class PropertyAnswers : public KwDialogs
{
public:
    // Plays the user: it notes what the dialog shows, fills in the answers and returns without
    // opening a window. Widgets are looked up by object name and used at once, so a name changed
    // in a dialog must be changed here as well.
    int exec(QDialog *dialog) override
    {
        ++runs;
        if (qobject_cast<KwRectProperties *>(dialog)) {
            auto *size = dialog->findChild<QSlider *>(QStringLiteral("midSize"));
            auto *mark = dialog->findChild<QComboBox *>(QStringLiteral("midArrow"));
            // Read before the slider is moved below, so it holds the size the dialog was opened
            // with.
            shownSize = size->value();
            mark->setCurrentIndex(mark->findData(markStyle));
            size->setValue(3);
            dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
            dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(4);
        }
        if (auto *round = qobject_cast<KwRoundRectProperties *>(dialog)) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("radius"));
            shownRadius = edit->text();
            edit->setText(radius);
            if (setDefault)
                round->setAsDefaultButton()->click();
        }
        // The widgets have been changed by now even when the answer is Rejected, so a cancelled
        // dialog tests that the figure ignores them.
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }
    bool accept = true;
    int markStyle = 2;
    QString radius;
    bool setDefault = false;
    int runs = 0;
    int shownSize = 0;
    QString shownRadius;
};

// True only when the reader accepts the record and uses up every byte, so a layout read too short
// fails as well. The stream keeps its big-endian default also for generations 3 and 4, whose
// numbers are little-endian in these tests.
bool readInto(KwEditData &record, const QByteArray &bytes, int generation)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // A pinned stream version keeps Qt's own encoding of types the same whichever Qt release runs
    // the test.
    stream.setVersion(12);
    return record.read(stream, fileVersion) && buffer.atEnd();
}

QByteArray written(const KwEditData &record)
{
    return KwTest::streamBytes([&record](QDataStream &s) { record.write(s); });
}

// The qualified call bypasses the virtual write, so only the base class's bytes come out. Expected
// streams start with them and spell out just the part that the derived record adds.
QByteArray basePart(const KwEditData &record)
{
    return KwTest::streamBytes([&record](QDataStream &s) { record.KwEditData::write(s); });
}

// The conversion does nothing on little-endian hosts and swaps the bytes on others, so the result
// is the same everywhere: 1 gives 01 00. QByteArray copies the two bytes, so the parameter need
// not outlive the call.
QByteArray le16(qint16 v)
{
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char *>(&v), 2);
}

QByteArray le32(qint32 v)
{
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

// Line colour, fill colour, two style codes, thickness "1pt", lock: the old base part.
QByteArray oldBase()
{
    // The length byte and the text are separate literals because a hex escape takes in every hex
    // digit after it: written as one, the 1 of 1pt would join the escape. The count of 4 covers
    // the length byte and three characters.
    return QByteArray::fromHex("0000ff00" "000000ff") + le32(0) + le32(0) + QByteArray("\x03" "1pt", 4)
           + QByteArray(1, '\0');
}

} // namespace

// The rectangle frames and the three rectangles: corner drags, creation, variables,
// drawing hooks, properties, undo and their style records.
class TestRectangles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void factoryTypes();
    void cornerDrag_data();
    void cornerDrag();
    void rotatedCornerDrag();
    void twoCornerCreation_data();
    void twoCornerCreation();
    void noRotateFrame();
    void rectangleVariables();
    void edgeCandidates();
    void rectangleProperties_data();
    void rectangleProperties();
    void undoRestoresWholeRecords();
    void angledCreationAndMoves();
    void angledDegenerateBase();
    void roundedRadiusLimits();
    void roundedRadiusHandle();
    void roundedCreationAndProperties();
    void rectRecordStreams();
    void roundRecordStreams();
};

// Qt Test calls this after each test function and data row, failed ones included. Dropping the
// dialog instance matters because tests pass the address of a local PropertyAnswers that is gone
// by now; a leftover Shift, length unit or radius default would change later results.
void TestRectangles::cleanup()
{
    KwKeyboard::clearOverride();
    KwDialogs::setInstance(nullptr);
    QSettings().clear();
}

void TestRectangles::factoryTypes()
{
    GADFactory factory;
    // The angled rectangle stores three points and works out the fourth corner. The rounded one
    // stores a fifth point, the radius handle.
    const struct
    {
        int type;
        const char *className;
        int points;
        int complexity;
    } rows[] = {{13, "KwFigRectangle", 4, 4}, {14, "KwFigRectAngled", 3, 4},
                {20, "KwFigRoundRect", 5, 6}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        QVERIFY2(figure, row.className);
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()),
                 QString::fromLatin1(row.className));
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QCOMPARE(figure->complexityCount(), row.complexity);
    }
    // A new rectangle: no marks, size 10, no grid, 2 by 2.
    KwFigRectangle rectangle;
    for (int j = 0; j < 4; ++j) {
        const KwEdgeStyle &edge = rectangle.style().edgeStyle(j);
        QCOMPARE(edge.arrowStyle, 0);
        QCOMPARE(edge.arrowSize, 10);
        QVERIFY(!edge.reverse);
    }
    QVERIFY(!rectangle.style().showGrid());
    QCOMPARE(rectangle.style().rows(), 2);
    QCOMPARE(rectangle.style().columns(), 2);
}

void TestRectangles::cornerDrag_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<Corners>("expected");
    QTest::newRow("corner 2")
        << 2 << KwVector(6000, 1000) << false
        << Corners{KwVector(0, 0), KwVector(6000, 0), KwVector(6000, 1000), KwVector(0, 1000)};
    // Shift keeps the 2 to 1 shape: the pointer asks for 6000 by 1000, the height decides, and the
    // width becomes 2 * 1000 = 2000.
    QTest::newRow("corner 2 with Shift")
        << 2 << KwVector(6000, 1000) << true
        << Corners{KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000), KwVector(0, 1000)};
    // Corner 2 at (4000, 2000) stays, and the corners keep their numbers although the rectangle is
    // now turned inside out: corner 1 takes x from corner 2 and y from corner 0.
    QTest::newRow("corner 0 past the opposite corner")
        << 0 << KwVector(5000, 3000) << false
        << Corners{KwVector(5000, 3000), KwVector(4000, 3000), KwVector(4000, 2000),
                   KwVector(5000, 2000)};
    // The width is held at 1e-5 instead of zero, which leaves edge 1 with a direction.
    QTest::newRow("corner 2 onto the opposite corner's x")
        << 2 << KwVector(0, 1000) << false
        << Corners{KwVector(0, 0), KwVector(1e-5, 0), KwVector(1e-5, 1000), KwVector(0, 1000)};
    QTest::newRow("no such corner")
        << 5 << KwVector(9, 9) << false
        << Corners{KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 2000), KwVector(0, 2000)};
}

void TestRectangles::cornerDrag()
{
    QFETCH(int, corner);
    QFETCH(KwVector, to);
    QFETCH(bool, shift);
    QFETCH(Corners, expected);
    KwFigRectangle rectangle;
    place(rectangle, {KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 2000), KwVector(0, 2000)});
    if (shift)
        KwKeyboard::setOverride(Qt::ShiftModifier);
    rectangle.ModifyCP(corner, GADAttractedPoint(to), to, false, false);
    QVERIFY2(sameCorners(cornersOf(rectangle), expected), toHexList(cornersOf(rectangle)));
    // The frame follows the corners.
    QVERIFY(KwTest::samePoint(rectangle.frame().corner(2), expected.at(2), 1e-6));
}

void TestRectangles::rotatedCornerDrag()
{
    // The rectangle is turned by 30 degrees with y growing downwards, hence the minus signs. The
    // two edge vectors are at right angles: the products -cos * sin and sin * cos cancel out.
    const double a = 30.0 * M_PI / 180.0;
    const KwVector u(std::cos(a) * 3000, -std::sin(a) * 3000);
    const KwVector v(-std::sin(a) * 1000, -std::cos(a) * 1000);
    const KwVector p0(5000, 5000);
    KwFigRectangle rectangle;
    place(rectangle, {p0, p0 + u, p0 + u + v, p0 + v});
    rectangle.ModifyCP(0, at(5500, 5200), KwVector(5500, 5200), false, false);
    const Corners c = cornersOf(rectangle);
    // The corner opposite the dragged one stays, and edge 1 keeps its slope of 30 degrees; only
    // the side lengths change.
    QVERIFY(KwTest::samePoint(c.at(2), p0 + u + v, 1e-6));
    const KwVector edge = c.at(1) - c.at(0);
    QVERIFY(KwTest::near(std::atan2(-edge.y, edge.x) * 180.0 / M_PI, 30.0, 1e-6));
    // Locked frames do not move.
    rectangle.editStyle()->setLocked(true);
    rectangle.ModifyCP(2, at(0, 0), KwVector(0, 0), false, false);
    QVERIFY(sameCorners(cornersOf(rectangle), c));
}

void TestRectangles::twoCornerCreation_data()
{
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<Corners>("expected");
    QTest::newRow("plain")
        << KwVector(4000, 2000) << false
        << Corners{KwVector(1000, 1000), KwVector(4000, 1000), KwVector(4000, 2000),
                   KwVector(1000, 2000)};
    // The drag spans 3000 by 1000, and Shift takes the shorter span for both sides, so the far
    // corner is (2000, 2000).
    QTest::newRow("square towards +x +y")
        << KwVector(4000, 2000) << true
        << Corners{KwVector(1000, 1000), KwVector(2000, 1000), KwVector(2000, 2000),
                   KwVector(1000, 2000)};
    // Here the spans are -1000 and -500; the side is 500 and each direction keeps its sign, so the
    // far corner is (500, 500).
    QTest::newRow("square towards -x -y")
        << KwVector(0, 500) << true
        << Corners{KwVector(1000, 1000), KwVector(500, 1000), KwVector(500, 500),
                   KwVector(1000, 500)};
}

void TestRectangles::twoCornerCreation()
{
    QFETCH(KwVector, to);
    QFETCH(bool, shift);
    QFETCH(Corners, expected);
    KwFigRectangle rectangle;
    GADAttractedPoint first = at(1000, 1000);
    rectangle.setCreationPoint(&first);
    // The first click puts all four corners on one point. creationClick returns false while
    // another click is needed, and corner 2 is the next to be placed.
    QVERIFY(sameCorners(cornersOf(rectangle), Corners(4, KwVector(1000, 1000))));
    QVERIFY(!rectangle.creationClick());
    QCOMPARE(rectangle.currentControlPoint(), 2);
    if (shift)
        KwKeyboard::setOverride(Qt::ShiftModifier);
    GADAttractedPoint second(to);
    rectangle.setCreationPoint(&second);
    QVERIFY(rectangle.creationClick());
    QCOMPARE(rectangle.currentControlPoint(), 3);
    QVERIFY2(sameCorners(cornersOf(rectangle), expected), toHexList(cornersOf(rectangle)));
    QVERIFY(rectangle.creationClick());
}

void TestRectangles::noRotateFrame()
{
    LentRecordFrame frame;
    QVERIFY(!frame.dependenciesEnabled());
    QCOMPARE(frame.attractionLimit(), 1);
    place(frame, {KwVector(1000, 1000), KwVector(3000, 1000), KwVector(3000, 2000),
                  KwVector(1000, 2000)});
    QVERIFY(frame.Near(KwVector(2000, 1500), 0.0));
    QVERIFY(!frame.Near(KwVector(5000, 1500), 100.0));
    QVERIFY(KwTest::samePoint(frame.oppositePoint(0), KwVector(1000, 2000)));
    QVERIFY(!frame.controlPointsUnlocked());

    // A quarter turn about a point outside moves the frame without turning it.
    frame.rotateControlPoints(90.0, KwVector(0, 0), 1.0, false);
    frame.UpdateGeometryInfo();
    // The centre goes from (2000, 1500) to (-1500, 2000), since this turn maps (x, y) to (-y, x),
    // and the frame lies around it again, still 2000 wide and 1000 high.
    const Corners c = cornersOf(frame);
    QVERIFY2(sameCorners(c, {KwVector(-2500, 1500), KwVector(-500, 1500), KwVector(-500, 2500),
                             KwVector(-2500, 2500)},
                         1e-3),
             toHexList(c));

    // The turn uses pi to nine places, so the corners lie a hair off whole units.
    const QRect page = frame.extent(1);
    QVERIFY(std::abs(page.left() + 2500) <= 1 && std::abs(page.top() - 1500) <= 1);
    QCOMPARE(page.size(), QSize(2000, 1000));
    // Scale 2 halves the size from extent(0), while extent(1) stays in figure units; the argument
    // 2 yields an empty rectangle.
    frame.setScale(2.0);
    QCOMPARE(frame.extent(1), page);
    QCOMPARE(frame.extent(0).size(), QSize(1000, 500));
    QCOMPARE(frame.extent(2), QRect());

    KwEditData record;
    record.setLineThickness(QStringLiteral("2mm"));
    frame.setEditData(&record);
    // Grown by half of 2 mm on every side.
    QCOMPARE(frame.paintBounds().size(), QSize(2200, 1200));
    QCOMPARE(frame.paintBounds().left(), page.left() - 100);
    // The record is a local declared after the frame, so it is destroyed first; taking it back
    // leaves the frame without a pointer to it.
    frame.setEditData(nullptr);
}

void TestRectangles::rectangleVariables()
{
    KwFigRectangle rectangle;
    place(rectangle, {KwVector(1000, 1000), KwVector(3000, 1000), KwVector(3000, 4000),
                      KwVector(1000, 4000)});
    QCOMPARE(rectangle.variableValue(QStringLiteral("$area")), QStringLiteral("6"));
    QCOMPARE(rectangle.variableValue(QStringLiteral("$Width")), QStringLiteral("2"));
    QCOMPARE(rectangle.variableValue(QStringLiteral("$height")), QStringLiteral("3"));
    QCOMPARE(rectangle.variableValue(QStringLiteral("$perimeter")), QStringLiteral("10"));
    QCOMPARE(rectangle.measurementText(), QStringLiteral("Rectangle - 2cm by 3cm"));
    // With this setting lengths count in millimetres: 20 * 30 = 600. The unit is looked up when
    // the value is asked for, as the same figure now answers differently.
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QCOMPARE(rectangle.variableValue(QStringLiteral("$area")), QStringLiteral("600"));
    QCOMPARE(rectangle.variableValue(QStringLiteral("$su")), QString::fromUtf8("mm²"));
}

void TestRectangles::edgeCandidates()
{
    KwFigRectangle rectangle;
    rectangle.setUniqueId(4);
    place(rectangle, {KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000), KwVector(0, 1000)});
    GADCandidateList all;
    // The argument -1 asks for every edge. Edges are numbered from 1, so the entry at index 3 is
    // edge 4, which closes the outline from corner 3 back to corner 0.
    rectangle.collectShapeCandidate(all, -1);
    QCOMPARE(all.count(), 4);
    const auto *edge4 = static_cast<const GADLine *>(all.at(3).shape());
    QVERIFY(KwTest::samePoint(edge4->start(), KwVector(0, 1000)));
    QVERIFY(KwTest::samePoint(edge4->end(), KwVector(0, 0)));
    QCOMPARE(all.at(3).shapeNumber(), 4);
    QCOMPARE(all.at(3).id1(), 4);
    GADCandidateList one;
    rectangle.collectShapeCandidate(one, 2);
    QCOMPARE(one.count(), 1);
    QCOMPARE(one.at(0).shapeNumber(), 2);

    KwFigRoundRect round;
    place(round, {KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000), KwVector(0, 1000)});
    GADCandidateList none;
    round.collectShapeCandidate(none, -1);
    QCOMPARE(none.count(), 0);
    std::unique_ptr<GADBase> copy(round.newGeometryCopy());
    QVERIFY(dynamic_cast<GADRectangle *>(copy.get()));
}

void TestRectangles::rectangleProperties_data()
{
    QTest::addColumn<KwVector>("point");
    QTest::addColumn<int>("edge");
    // The rectangle is 4000 by 3000, so this point lies 100 below the bottom edge, whose index is
    // 2. The expected edge is an index from 0, while the row names count from 1.
    QTest::newRow("near edge 3") << KwVector(2000, 3100) << 2;
    QTest::newRow("near edge 4") << KwVector(-200, 1500) << 3;
    QTest::newRow("near none") << KwVector(2000, 1500) << 0;
    QTest::newRow("no point") << GADBase::noPoint() << 0;
}

void TestRectangles::rectangleProperties()
{
    QFETCH(KwVector, point);
    QFETCH(int, edge);
    PropertyAnswers answers;
    KwDialogs::setInstance(&answers);
    KwFigRectangle rectangle;
    place(rectangle, {KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 3000), KwVector(0, 3000)});
    {
        // The edge that the dialog should pick gets its own size of 7; the others keep 10. If the
        // dialog opened on another edge, shownSize would be 10.
        KwEdgeStyle changed = rectangle.style().edgeStyle(edge);
        changed.arrowSize = 7;
        rectangle.editStyle()->setEdgeStyle(edge, changed);
    }
    // The "no point" row is the dialog opened from the properties icon.
    const bool fromIcon = point.x == GADBase::noPoint().x;
    QCOMPARE(fromIcon ? rectangle.editProperties(nullptr, nullptr, nullptr, 0, false)
                      : rectangle.editPropertiesAt(QPoint(int(point.x), int(point.y))),
             0);
    QCOMPARE(answers.shownSize, 7);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(rectangle.style().edgeStyle(j).arrowStyle, j == edge ? 2 : 0);
        QCOMPARE(rectangle.style().edgeStyle(j).arrowSize, j == edge ? 3 : 10);
    }
    QVERIFY(rectangle.style().showGrid());
    QCOMPARE(rectangle.style().rows(), 4);

    // Cancelled, nothing changes.
    answers.accept = false;
    answers.markStyle = 5;
    KwFigRectAngled angled;
    place(angled, {KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000)});
    angled.editProperties(nullptr, nullptr, nullptr, 0, false);
    // The count proves that the second dialog did run, so the unchanged style comes from the
    // cancel.
    QCOMPARE(answers.runs, 2);
    QCOMPARE(angled.style().edgeStyle(0).arrowStyle, 0);
    QVERIFY(!angled.style().showGrid());
}

void TestRectangles::undoRestoresWholeRecords()
{
    KwFigRectangle rectangle;
    place(rectangle, {KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000), KwVector(0, 1000)});
    {
        KwEdgeStyle changed = rectangle.style().edgeStyle(1);
        changed.arrowStyle = 4;
        rectangle.editStyle()->setEdgeStyle(1, changed);
    }
    // The copy holds points and style as they are at this moment, with arrow style 4. The changes
    // that follow belong to the later state, which undo has to keep so that redo can bring back
    // style 9 and 7 columns.
    std::unique_ptr<KwUndoRec> record(rectangle.makeUndoCopy());
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigRectangle> *>(record.get()));
    rectangle.ModifyCP(2, at(5000, 5000), KwVector(5000, 5000), false, false);
    {
        KwEdgeStyle changed = rectangle.style().edgeStyle(1);
        changed.arrowStyle = 9;
        rectangle.editStyle()->setEdgeStyle(1, changed);
    }
    rectangle.editStyle()->setShowGrid(true);
    rectangle.editStyle()->setColumns(7);
    record->undo();
    QVERIFY(KwTest::samePoint(rectangle.controlPoints().position(2), KwVector(2000, 1000)));
    QVERIFY(KwTest::samePoint(rectangle.frame().corner(2), KwVector(2000, 1000)));
    QCOMPARE(rectangle.style().edgeStyle(1).arrowStyle, 4);
    QVERIFY(!rectangle.style().showGrid());
    QCOMPARE(rectangle.style().columns(), 2);
    record->redo();
    QCOMPARE(rectangle.style().columns(), 7);
    QCOMPARE(rectangle.style().edgeStyle(1).arrowStyle, 9);

    KwFigRoundRect round;
    place(round, {KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 4000), KwVector(0, 4000),
                  KwVector(1000, 0)});
    std::unique_ptr<KwUndoRec> roundRecord(round.makeUndoCopy());
    round.editStyle()->setRadius(300);
    roundRecord->undo();
    QCOMPARE(round.style().radius(), 1000);
    roundRecord->redo();
    QCOMPARE(round.style().radius(), 300);

    KwFigRectAngled angled;
    place(angled, {KwVector(0, 0), KwVector(2000, 0), KwVector(2000, 1000)});
    std::unique_ptr<KwUndoRec> angledRecord(angled.makeUndoCopy());
    angled.editStyle()->setRows(5);
    // Moves the far side from 1000 to 3000 away from the base, so undo has both a height and a row
    // count to restore.
    angled.ModifyCP(2, at(0, 3000), KwVector(0, 3000), false, false);
    angledRecord->undo();
    QCOMPARE(angled.style().rows(), 2);
    QVERIFY(KwTest::samePoint(angled.frame().corner(2), KwVector(2000, 1000), 1e-6));
}

void TestRectangles::angledCreationAndMoves()
{
    KwFigRectAngled angled;
    GADAttractedPoint p0 = at(1000, 1000);
    GADAttractedPoint p1 = at(3000, 1000);
    GADAttractedPoint p2 = at(2500, 2500);
    angled.setCreationPoint(&p0);
    QVERIFY(!angled.creationClick());
    angled.setCreationPoint(&p1);
    // After the second click the third point rests on the second, giving a height of zero until
    // the third click.
    QVERIFY(KwTest::samePoint(angled.controlPoints().position(2), KwVector(3000, 1000)));
    QVERIFY(!angled.creationClick());
    KwKeyboard::setOverride(Qt::ShiftModifier);
    angled.setCreationPoint(&p2);
    QVERIFY(angled.creationClick());
    // With Shift the height equals the base: a square on the pointer's side.
    QVERIFY(KwTest::samePoint(angled.controlPoints().position(2), KwVector(3000, 3000), 1e-6));
    KwKeyboard::clearOverride();
    QCOMPARE(angled.variableValue(QStringLiteral("$area")), QStringLiteral("4"));

    // Any point on the line of the far side sets the height; Shift does not matter here.
    angled.ModifyCP(2, at(6000, 2000), KwVector(6000, 2000), false, false);
    // Height is the distance from the base line, 2000 - 1000 = 1000. The frame's corner 2 stays in
    // line with the end of the base, while the handle itself remains at x = 6000, as
    // oppositePoint(2) shows.
    QVERIFY(KwTest::samePoint(angled.frame().corner(2), KwVector(3000, 2000), 1e-6));
    QVERIFY(KwTest::samePoint(angled.frame().corner(3), KwVector(1000, 2000), 1e-6));
    QCOMPARE(angled.variableValue(QStringLiteral("$height")), QStringLiteral("1"));
    QVERIFY(angled.Near(KwVector(2000, 2000), 1.0));
    QVERIFY(KwTest::samePoint(angled.oppositePoint(0), KwVector(3000, 1000)));
    QVERIFY(KwTest::samePoint(angled.oppositePoint(2), KwVector(6000, 2000)));
    angled.ModifyCP(7, at(0, 0), KwVector(0, 0), false, false);
    QVERIFY(KwTest::samePoint(angled.controlPoints().position(0), KwVector(1000, 1000)));

    // Selected with the handle beyond corner 2: a guide runs from the handle to corner 2.
    QImage image(800, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // At 0.1 the image covers 8000 by 4000 units. Pixel (450, 200) is (4500, 2000), halfway
    // between corner 2 and the handle; pixel (250, 200) is on the far side itself, which
    // drawHandles leaves unpainted.
    painter.scale(0.1, 0.1);
    angled.drawHandles(&painter, 0.1);
    painter.end();
    const QColor guide = image.pixelColor(450, 200);
    QCOMPARE(guide, GADSettings::workingLineColor());
    QCOMPARE(image.pixelColor(250, 200), QColor(Qt::white));
}

void TestRectangles::angledDegenerateBase()
{
    KwFigRectAngled angled;
    place(angled, {KwVector(1000, 1000), KwVector(1000, 1000), KwVector(3000, 3000)});
    // With both base points alike there is no direction to measure a height against, so all frame
    // corners fall on that point and the third one has no effect.
    for (int i = 0; i < 4; ++i)
        QVERIFY(KwTest::samePoint(angled.frame().corner(i), KwVector(1000, 1000)));
    QCOMPARE(angled.variableValue(QStringLiteral("$area")), QStringLiteral("0"));
}

void TestRectangles::roundedRadiusLimits()
{
    // Edge 1 of 1000, edge 2 of 4000: drawn with 500, stored 1000 until a point moves.
    KwFigRoundRect narrow;
    place(narrow, {KwVector(0, 0), KwVector(1000, 0), KwVector(1000, 4000), KwVector(0, 4000),
                   KwVector(1000, 0)});
    // The drawn radius is at most half the shorter side: 1000 / 2 = 500. The variable reports the
    // stored 1000, which is 1 cm.
    QCOMPARE(narrow.drawnRadius(), 500.0);
    QCOMPARE(narrow.variableValue(QStringLiteral("$radius")), QStringLiteral("1"));
    // Moving a corner onto its own place shifts no corner but limits the stored radius to half of
    // edge 1 and moves the handle with it.
    narrow.ModifyCP(2, at(1000, 4000), KwVector(1000, 4000), false, false);
    QCOMPARE(narrow.style().radius(), 500);
    QVERIFY(KwTest::samePoint(narrow.controlPoints().position(4), KwVector(500, 0)));

    // Swapped: edge 1 is the long one, so the stored radius stays.
    KwFigRoundRect wide;
    place(wide, {KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 1000), KwVector(0, 1000),
                 KwVector(1000, 0)});
    QCOMPARE(wide.drawnRadius(), 500.0);
    // Half of edge 1 is 2000 here, so the stored 1000 passes the limit although only 500 is drawn.
    wide.ModifyCP(2, at(4000, 1000), KwVector(4000, 1000), false, false);
    QCOMPARE(wide.style().radius(), 1000);
    // Both values follow from the stored radius of 1 cm: 2 * (4 + 1) - 8 * 1 + 2 * pi = 8.283, and
    // 4 * 1 - 4 * 1 + pi = 3.142.
    QCOMPARE(wide.variableValue(QStringLiteral("$perimeter")),
             QStringLiteral("8.283"));
    QCOMPARE(wide.variableValue(QStringLiteral("$area")), QStringLiteral("3.142"));
    QVERIFY(wide.Near(KwVector(2000, 1000), 1.0));
    // Unlike the plain frame in noRotateFrame, the inside does not count as near; this centre
    // point is 500 from the closest edge.
    QVERIFY(!wide.Near(KwVector(2000, 500), 100.0));
}

void TestRectangles::roundedRadiusHandle()
{
    KwFigRoundRect round;
    place(round, {KwVector(0, 0), KwVector(4000, 0), KwVector(4000, 3000), KwVector(0, 3000),
                  KwVector(1000, 0)});
    // Beyond corner 1: half of edge 1.
    round.ModifyCP(4, at(6000, 0), KwVector(6000, 0), false, false);
    // The limit comes from edge 1 alone, 4000 / 2 = 2000, even though half of the 3000 side is
    // less.
    QCOMPARE(round.style().radius(), 2000);
    QVERIFY(KwTest::samePoint(round.controlPoints().position(4), KwVector(2000, 0)));
    // Away from the edge: the nearest point of the edge line.
    round.ModifyCP(4, at(700, 900), KwVector(700, 900), false, false);
    QCOMPARE(round.style().radius(), 700);
    QVERIFY(KwTest::samePoint(round.controlPoints().position(4), KwVector(700, 0)));
    // A square whose corners meet in the middle of each side still takes the handle.
    KwFigRoundRect square;
    place(square, {KwVector(0, 0), KwVector(1000, 0), KwVector(1000, 1000), KwVector(0, 1000),
                   KwVector(500, 0)});
    // With radius 500 on sides of 1000 no straight part is left, so the handle has to be measured
    // along the whole side.
    square.editStyle()->setRadius(500);
    square.UpdateGeometryInfo();
    square.ModifyCP(4, at(200, 300), KwVector(200, 300), false, false);
    QCOMPARE(square.style().radius(), 200);
    // A first edge without length puts the handle on corner 0 with radius 0.
    KwFigRoundRect flat;
    place(flat, {KwVector(50, 50), KwVector(50, 50), KwVector(50, 900), KwVector(50, 900),
                 KwVector(400, 50)});
    flat.ModifyCP(4, at(50, 900), KwVector(50, 900), false, false);
    QCOMPARE(flat.style().radius(), 0);
    QVERIFY(KwTest::samePoint(flat.controlPoints().position(4), KwVector(50, 50)));
}

void TestRectangles::roundedCreationAndProperties()
{
    // The setting has to be in place before the figure is built, because the constructor takes the
    // radius from it.
    QSettings().setValue(QStringLiteral("RoundRect/Radius"), 400);
    KwFigRoundRect round;
    QCOMPARE(round.style().radius(), 400);
    GADAttractedPoint first = at(1000, 1000);
    round.setCreationPoint(&first);
    QVERIFY(!round.creationClick());
    QCOMPARE(round.currentControlPoint(), 2);
    GADAttractedPoint second = at(0, 3000);
    round.setCreationPoint(&second);
    QVERIFY(round.creationClick());
    QCOMPARE(round.currentControlPoint(), 4);
    // Drawn leftwards: the radius handle lies on edge 1, which runs left.
    QVERIFY(sameCorners(cornersOf(round, 5), {KwVector(1000, 1000), KwVector(0, 1000),
                                              KwVector(0, 3000), KwVector(1000, 3000),
                                              KwVector(600, 1000)}));

    PropertyAnswers answers;
    answers.radius = QStringLiteral("0.3");
    answers.setDefault = true;
    KwDialogs::setInstance(&answers);
    // The typed text has no unit and is read as centimetres, so 0.3 becomes 300 units and the
    // handle moves to 1000 - 300 = 700.
    QCOMPARE(round.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(answers.shownRadius, QStringLiteral("0.4cm"));
    QCOMPARE(round.style().radius(), 300);
    QVERIFY(KwTest::samePoint(round.controlPoints().position(4), KwVector(700, 1000)));
    QCOMPARE(QSettings().value(QStringLiteral("RoundRect/Radius")).toInt(), 300);
    // Text that is not a number leaves the radius alone even though the dialog is accepted.
    answers.radius = QStringLiteral("nonsense");
    answers.setDefault = false;
    round.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(round.style().radius(), 300);
    QCOMPARE(round.measurementText(), QStringLiteral("Rounded Rectangle - Height = 2cm Width = 1cm"));
}

void TestRectangles::rectRecordStreams()
{
    KwEditDataRect record;
    record.setEdgeStyle(2, KwEdgeStyle{3, 8, true});
    record.setShowGrid(true);
    record.setRows(3);
    const QByteArray bytes = written(record);
    // An edge takes nine bytes: style, size and one byte for reverse, with big-endian numbers. An
    // untouched edge has style 0 and size 10, written 0000000a.
    QByteArray edges;
    for (int j = 0; j < 4; ++j)
        edges += j == 2 ? QByteArray::fromHex("00000003" "00000008" "01")
                        : QByteArray::fromHex("00000000" "0000000a" "00");
    // After the base come the record version 3, the four edges, the grid flag, rows 3 and columns
    // 2. Hex text makes a difference readable when the comparison fails.
    QCOMPARE(bytes.toHex(),
             (basePart(record) + QByteArray::fromHex("0003") + edges
              + QByteArray::fromHex("01" "00000003" "00000002"))
                 .toHex());
    KwEditDataRect back;
    QVERIFY(readInto(back, bytes, 7));
    QCOMPARE(back.edgeStyle(2).arrowStyle, 3);
    QVERIFY(back.edgeStyle(2).reverse);
    QCOMPARE(back.rows(), 3);

    // Version 2 records carry no grid: the constructor's grid stays.
    QByteArray older = basePart(record) + QByteArray::fromHex("0002") + edges;
    KwEditDataRect two;
    QVERIFY(readInto(two, older, 7));
    QCOMPARE(two.edgeStyle(2).arrowSize, 8);
    QVERIFY(!two.showGrid());

    // KwD4: raw version, raw edges with the size stored doubled.
    QByteArray raw = oldBase() + le16(1);
    // The size 16 is halved to 8 on reading. The edge index serves as the arrow style, so edge 3
    // must return style 3, and only edge 1 has its reverse byte set.
    for (int j = 0; j < 4; ++j)
        raw += le32(j) + le32(16) + QByteArray(1, j == 1 ? '\1' : '\0');
    KwEditDataRect four;
    // Set beforehand to show that the old layout, which has no rows, leaves the value alone.
    four.setRows(6);
    QVERIFY(readInto(four, raw, 4));
    QCOMPARE(four.edgeStyle(3).arrowStyle, 3);
    QCOMPARE(four.edgeStyle(3).arrowSize, 8);
    QVERIFY(four.edgeStyle(1).reverse);
    QCOMPARE(four.rows(), 6);

    const QString text = record.toRecordText(0);
    QVERIFY2(text.contains(QStringLiteral("3,8,T")), qPrintable(text));
    KwEditDataRect keyed;
    keyed.fromRecordText(text);
    QCOMPARE(keyed.edgeStyle(2).arrowSize, 8);
    QVERIFY(keyed.showGrid());
    QCOMPARE(keyed.rows(), 3);
}

void TestRectangles::roundRecordStreams()
{
    KwEditDataRoundRect record;
    record.setRadius(750);
    const QByteArray bytes = written(record);
    QCOMPARE(bytes.toHex(), (basePart(record) + QByteArray::fromHex("0002" "000002ee")).toHex());
    KwEditDataRoundRect back;
    QVERIFY(readInto(back, bytes, 5));
    QCOMPARE(back.radius(), 750);
    KwEditDataRoundRect one;
    // Version 1 ends right after its number, so the radius keeps the constructor's 1000.
    QVERIFY(readInto(one, basePart(record) + QByteArray::fromHex("0001"), 7));
    QCOMPARE(one.radius(), 1000);
    KwEditDataRoundRect old;
    // The same version number 1 does carry a radius in generation 3, so the layout depends on the
    // file generation as well as on the record version.
    QVERIFY(readInto(old, oldBase() + le16(1) + le32(1234), 3));
    QCOMPARE(old.radius(), 1234);
    QVERIFY(record.toRecordText(0).contains(QStringLiteral("m_Radius")));
    KwEditDataRoundRect keyed;
    keyed.fromRecordText(record.toRecordText(0));
    QCOMPARE(keyed.radius(), 750);

    record.saveDefaults();
    QCOMPARE(QSettings().value(QStringLiteral("RoundRect/Radius")).toInt(), 750);
    QSettings().remove(QStringLiteral("RoundRect"));
    KwEditDataRoundRect fresh;
    // With the stored default gone, loadDefaults must replace this 5 by its built-in 1000 rather
    // than leave it.
    fresh.setRadius(5);
    fresh.loadDefaults(false);
    QCOMPARE(fresh.radius(), 1000);
}

// The test class is declared in this source file, so its moc output has to be included here for
// Q_OBJECT to link.
KW_TEST_MAIN(TestRectangles)
#include "tst_rectangles.moc"
