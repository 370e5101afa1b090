/*
 * Builds line figures from known points, then moves them, enters values or undoes changes, and
 * compares points, texts and settings with fixed results. Page units are 1000 to the centimetre
 * and y grows downwards, so a line going up has a falling y and an angle of 90°. The first two
 * points give the direction; the ray and the extended line add far ends that are held on that
 * line. Numeric entry is answered by an object installed in KwDialogs before the creation is
 * finished, and cleanup removes it after the test.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"

#include "figures/framework/gadfactory.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfiglineextended.h"
#include "figures/lines/kwfiglinemid.h"
#include "figures/lines/kwfiglineray.h"

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <memory>

// Lets KwVector be stored in a QVariant, which the data columns need, including those holding a
// QVector of it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::at;
using KwTest::create;
using KwTest::place;

// Answers the numeric entry with two texts, or cancels it; remembers what it was shown.
class EntryAnswers : public KwDialogs
{
public:
    // Takes the place of running the dialog, so no window waits for a user. The two fields are
    // looked up by object name, so these names must match those in the dialog.
    int exec(QDialog *dialog) override
    {
        auto *first = dialog->findChild<QLineEdit *>(QStringLiteral("param1"));
        auto *second = dialog->findChild<QLineEdit *>(QStringLiteral("param2"));
        // The title and the offered values are kept before the answers overwrite the fields, and
        // they are kept for a cancelled entry as well.
        shownTitle = dialog->windowTitle();
        shownFirst = first->text();
        shownSecond = second->text();
        if (!accept)
            return QDialog::Rejected;
        // The answers go in as text, as if typed, so the code that called the dialog still has to
        // parse numbers and units.
        first->setText(firstAnswer);
        second->setText(secondAnswer);
        return QDialog::Accepted;
    }
    // When false, the entry is cancelled and the fields keep what they showed.
    bool accept = true;
    QString firstAnswer;
    QString secondAnswer;
    QString shownTitle;
    QString shownFirst;
    QString shownSecond;
};

} // namespace

// The line figures: creation, moves, variables, numeric entry, dividing points, undo.
class TestLineFigures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row.
    void cleanup();
    void factoryTypes();
    void segmentCreationSetsTextSide_data();
    void segmentCreationSetsTextSide();
    void variables_data();
    void variables();
    void templates();
    void numericEntry_data();
    void numericEntry();
    void numericEntryCancelled();
    void rayKeepsFarEndOnItsSide();
    void extendedLineCreationAndMoves();
    void lengthAndAngleEntry();
    void dividingPoints();
    void undoRestoresRayAndRecord();
    void linkedEndsOfferLowerKinds();
    void oppositeAndColours();
    void nearAndExtent();
};

void TestLineFigures::cleanup()
{
    // The installed answers are a local variable of the test and are gone once it returns, so the
    // pointer to them must not stay behind.
    KwDialogs::setInstance(nullptr);
    // Clears stored settings, so that nothing one test saved changes the defaults seen by the
    // next.
    QSettings().clear();
}

// Checks which class, type number and point count the factory gives for each line type. Types 4, 5
// and 6 share the class of type 1 but keep their own number: 4 and 5 ask for numbers when creation
// ends, and 6 loads the full defaults.
void TestLineFigures::factoryTypes()
{
    GADFactory factory;
    const struct
    {
        int type;
        const char *className;
        int points;
    } rows[] = {{1, "KwFigLine", 2},        {2, "KwFigLineMid", 2}, {3, "KwFigLineRay", 3},
                {4, "KwFigLine", 2},        {5, "KwFigLine", 2},    {6, "KwFigLine", 2},
                {72, "KwFigLineExtended", 4}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        QVERIFY2(figure, row.className);
        // The class name is compared, not cast, because a cast to KwFigLine would also accept the
        // derived line classes.
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()),
                 QString::fromLatin1(row.className));
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QCOMPARE(figure->name(), QStringLiteral("Line"));
        QCOMPARE(figure->editData()->brush().style(), Qt::NoBrush);
    }
    // Type 6 always loads the full defaults (stop arrow 2); type 1 without the flag not.
    auto *plain = static_cast<KwFigLine *>(factory.createFigure(1, false, 0));
    auto *forced = static_cast<KwFigLine *>(factory.createFigure(6, false, 0));
    auto *flagged = static_cast<KwFigLine *>(factory.createFigure(1, true, 0));
    QCOMPARE(plain->style().stop(), 0);
    QCOMPARE(forced->style().stop(), 2);
    QCOMPARE(flagged->style().stop(), 2);
    QVERIFY(!plain->style().angled());
}

// The start is at x 1000, so an end at x 3000 gives side 1 and an end at x -3000 gives side -1.
void TestLineFigures::segmentCreationSetsTextSide_data()
{
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<int>("side");
    QTest::newRow("left to right") << KwVector(3000, 1000) << 1;
    QTest::newRow("right to left") << KwVector(-3000, 1000) << -1;
}

void TestLineFigures::segmentCreationSetsTextSide()
{
    QFETCH(KwVector, to);
    QFETCH(int, side);
    KwFigLine line;
    GADAttractedPoint first = at(1000, 1000);
    line.setCreationPoint(&first);
    // While the first point is being placed, the second one goes along with it, so the unfinished
    // line has zero length.
    QVERIFY(KwTest::samePoint(line.controlPoints().position(1), KwVector(1000, 1000)));
    // creationClick returns false while points are still wanted and true with the click that
    // completes the line.
    QVERIFY(!line.creationClick());
    GADAttractedPoint second(to);
    line.setCreationPoint(&second);
    QVERIFY(line.creationClick());
    QCOMPARE(line.style().textSide(), side);
    QVERIFY(KwTest::samePoint(line.line().end(), to));
}

// Lengths and positions are expected in centimetres: 1000 units read "1".
void TestLineFigures::variables_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVector<KwVector>>("points");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QVector<KwVector> right{KwVector(0, 0), KwVector(1000, 0)};
    QTest::newRow("segment length") << "line" << right << "$length" << "1";
    // The capital A is deliberate input: the lookup has to ignore case.
    QTest::newRow("segment angle") << "line" << right << "$Angle" << QString::fromUtf8("0°");
    QTest::newRow("segment mid") << "line" << right << "$mid" << "(0.5,0)";
    // The angle counts upwards as positive although y grows downwards, so an end at y -500 gives
    // 90° and one at y 500 gives 270°.
    QTest::newRow("segment up") << "line" << QVector<KwVector>{KwVector(0, 0), KwVector(0, -500)}
                                << "$angle" << QString::fromUtf8("90°");
    QTest::newRow("segment down")
        << "line" << QVector<KwVector>{KwVector(0, 0), KwVector(0, 500)} << "$angle"
        << QString::fromUtf8("270°");
    QTest::newRow("segment without length")
        << "line" << QVector<KwVector>{KwVector(5, 5), KwVector(5, 5)} << "$angle" << QString();
    // The first point is the middle and the second one end. The other end is mirrored: twice
    // (1000, 1000) less (2000, 1000) is (0, 1000), read as "(0,1)". The length covers both halves.
    const QVector<KwVector> mid{KwVector(1000, 1000), KwVector(2000, 1000)};
    QTest::newRow("middle start") << "mid" << mid << "$start" << "(0,1)";
    QTest::newRow("middle stop") << "mid" << mid << "$stop" << "(2,1)";
    QTest::newRow("middle mid") << "mid" << mid << "$mid" << "(1,1)";
    QTest::newRow("middle length") << "mid" << mid << "$length" << "2";
    // Pointing down gives 90° for this kind, where a plain segment gives 270°. It is the direction
    // from the second point back to the middle.
    QTest::newRow("middle down")
        << "mid" << QVector<KwVector>{KwVector(0, 0), KwVector(0, 500)} << "$angle"
        << QString::fromUtf8("90°");
    // The second point merely gives the direction. The stop and the length come from the third, so
    // the result is 3 and not 1.
    const QVector<KwVector> ray{KwVector(0, 0), KwVector(1000, 0), KwVector(3000, 0)};
    QTest::newRow("ray stop") << "ray" << ray << "$stop" << "(3,0)";
    QTest::newRow("ray length") << "ray" << ray << "$length" << "3";
    // The last two points are the ends, at 4000 and -2000. That makes a length of 6 and a middle
    // at 1000. The start variable reads the third point.
    const QVector<KwVector> ext{KwVector(0, 0), KwVector(1000, 0), KwVector(4000, 0),
                                KwVector(-2000, 0)};
    QTest::newRow("extended start") << "ext" << ext << "$start" << "(4,0)";
    QTest::newRow("extended mid") << "ext" << ext << "$mid" << "(1,0)";
    QTest::newRow("extended length") << "ext" << ext << "$length" << "6";
    QTest::newRow("unit") << "line" << right << "$su" << QString::fromUtf8("cm²");
    // A name the line does not know gives empty text.
    QTest::newRow("unknown") << "line" << right << "$radius" << QString();
}

void TestLineFigures::variables()
{
    QFETCH(QString, kind);
    QFETCH(QVector<KwVector>, points);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // The value is asked for through the base class, so a derived kind has to answer with its own
    // geometry. Any other kind text builds a plain segment.
    std::unique_ptr<KwFigLine> line;
    if (kind == QLatin1String("mid"))
        line = std::make_unique<KwFigLineMid>();
    else if (kind == QLatin1String("ray"))
        line = std::make_unique<KwFigLineRay>();
    else if (kind == QLatin1String("ext"))
        line = std::make_unique<KwFigLineExtended>();
    else
        line = std::make_unique<KwFigLine>();
    place(*line, points);
    QCOMPARE(line->variableValue(name), value);
}

void TestLineFigures::templates()
{
    KwFigLine line;
    // A 3-4-5 triangle going up: 3000 across and 4000 up give 5 cm and an angle of 53.13°.
    place(line, {KwVector(0, 0), KwVector(3000, -4000)});
    QCOMPARE(line.measurementText(), QString::fromUtf8("Line - Length = 5cm Angle = 53.13°"));
    QCOMPARE(line.lengthWithUnits(), QStringLiteral("5cm"));
    QCOMPARE(line.infoTemplate(),
             QStringLiteral("$start - $stop\n\"Length\" = $length$u\nAngle = $angle"));
    QCOMPARE(line.variableName(3), QStringLiteral("$angle"));
    // An index without a variable gives an empty name.
    QCOMPARE(line.variableName(5), QString());
}

// The lines start at (1000, 1000). Typed y counts upwards, so 4 leads to 1000 - 4000 = -3000 and
// -4cm to 5000. A number without a unit is taken as centimetres, and 30mm becomes 3000 units. For
// type 5, length 2 at 90° ends at y 1000 - 2000 = -1000.
void TestLineFigures::numericEntry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<KwVector>("end");
    QTest::addColumn<QString>("length");
    QTest::newRow("x and y") << 4 << "3" << "4" << KwVector(4000, -3000) << "5";
    QTest::newRow("x and y with units") << 4 << "30mm" << "-4cm" << KwVector(4000, 5000) << "5";
    QTest::newRow("length and angle") << 5 << "2" << "90" << KwVector(1000, -1000) << "2";
}

void TestLineFigures::numericEntry()
{
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(KwVector, end);
    QFETCH(QString, length);
    EntryAnswers answers;
    answers.firstAnswer = first;
    answers.secondAnswer = second;
    // Must be installed before finishCreationStep, which opens the entry.
    KwDialogs::setInstance(&answers);

    GADFactory factory;
    auto *line = static_cast<KwFigLine *>(factory.createFigure(type, false, 0));
    create(*line, {KwVector(1000, 1000), KwVector(1500, 1000)});
    // Ties the end to a parent figure, so that the checks below can show the entry cutting that
    // link: a typed position no longer depends on the parent. The point is changed as a copy and
    // then set back.
    KwControlPoint point = line->controlPoints().at(1);
    point.dependency().setLevel(KwLL_LOCKEDTOPOINT);
    point.dependency().setParentID1(7);
    line->setControlPoint(1, point);
    QVERIFY(line->finishCreationStep(nullptr, 0));
    QCOMPARE(answers.shownTitle, QStringLiteral("Enter Line Properties"));
    QVERIFY(KwTest::samePoint(line->controlPoints().position(1), end, 1e-6));
    QCOMPARE(line->variableValue(QStringLiteral("$length")), length);
    // After an accepted entry the line is an ordinary segment of type 1.
    QCOMPARE(line->type(), 1);
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_FREE));
    QCOMPARE(line->controlPoints().at(1).dependency().parentID1(), -1);
    // The entry offers the line as clicked, from x 1000 to 1500: 0.5cm across and 0cm up for type
    // 4, or 0.5cm at 0° for type 5.
    if (type == 4) {
        QCOMPARE(answers.shownFirst, QStringLiteral("0.5cm"));
        QCOMPARE(answers.shownSecond, QStringLiteral("0cm"));
    } else {
        QCOMPARE(answers.shownFirst, QStringLiteral("0.5cm"));
        QCOMPARE(answers.shownSecond, QString::fromUtf8("0°"));
    }
}

// Cancelling still completes the step, but the line keeps its type and its clicked end.
void TestLineFigures::numericEntryCancelled()
{
    EntryAnswers answers;
    answers.accept = false;
    KwDialogs::setInstance(&answers);
    KwFigLine line;
    line.setType(5);
    create(line, {KwVector(0, 0), KwVector(700, 0)});
    QVERIFY(line.finishCreationStep(nullptr, 0));
    QCOMPARE(line.type(), 5);
    QVERIFY(KwTest::samePoint(line.controlPoints().position(1), KwVector(700, 0)));
    // Other types ask nothing.
    line.setType(1);
    // Emptied first, because the cancelled entry above left a title here. If it is still empty
    // afterwards, no dialog was run.
    answers.shownTitle.clear();
    QVERIFY(line.finishCreationStep(nullptr, 0));
    QVERIFY(answers.shownTitle.isEmpty());

    // A line made by one click gets its direction from the entry.
    answers.accept = true;
    answers.firstAnswer = QStringLiteral("3");
    answers.secondAnswer = QStringLiteral("0");
    KwFigLine clicked;
    clicked.setType(5);
    // Both clicks hit the same point, so the line has no direction of its own. Length 3 at angle 0
    // then puts the end at 100 + 3000 = 3100.
    create(clicked, {KwVector(100, 100), KwVector(100, 100)});
    QVERIFY(clicked.finishCreationStep(nullptr, 0));
    QVERIFY(KwTest::samePoint(clicked.controlPoints().position(1), KwVector(3100, 100), 1e-6));
}

// The steps build on each other: every move starts from where the one before left the ray, so
// changing their order changes the expected numbers.
void TestLineFigures::rayKeepsFarEndOnItsSide()
{
    KwFigLineRay ray;
    create(ray, {KwVector(1000, 1000), KwVector(2000, 1000), KwVector(4000, 1300)});
    QCOMPARE(ray.currentControlPoint(), 3);
    // The third click is put on the line through the first two.
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(4000, 1000)));
    QVERIFY(KwTest::samePoint(ray.line().end(), KwVector(4000, 1000)));

    // The handle dragged through the start: the far end stays right of the start.
    ray.ModifyCP(1, at(0, 1000), KwVector(0, 1000), false, false);
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(4000, 1000), 1e-6));
    // Turned upwards: the far end follows on the ray's own side at distance 3000.
    ray.ModifyCP(1, at(1000, 0), KwVector(1000, 0), false, false);
    // The far end was 3000 from the start at y 1000, and so lands at 1000 - 3000 = -2000.
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(1000, -2000), 1e-6));
    // The far end is dragged along the line only.
    ray.ModifyCP(2, at(1500, -500), KwVector(1500, -500), false, false);
    // The ray is vertical at x 1000 by now, so just the y of the dragged position counts.
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(1000, -500), 1e-6));
    // A locked ray does not move.
    ray.editStyle()->setLocked(true);
    ray.ModifyCP(0, at(9, 9), KwVector(9, 9), false, false);
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(0), KwVector(1000, 1000)));
}

// The first two points span the line, and the third and fourth become its ends by being dropped
// onto it at a right angle.
void TestLineFigures::extendedLineCreationAndMoves()
{
    KwFigLineExtended line;
    create(line, {KwVector(0, 0), KwVector(1000, 1000), KwVector(3000, 2000), KwVector(-1000, 0)});
    QCOMPARE(line.currentControlPoint(), 4);
    // On the diagonal both coordinates become the mean of the clicked ones: (3000 + 2000) / 2 =
    // 2500, and (-1000 + 0) / 2 = -500.
    QVERIFY(KwTest::samePoint(line.controlPoints().position(2), KwVector(2500, 2500), 1e-6));
    QVERIFY(KwTest::samePoint(line.controlPoints().position(3), KwVector(-500, -500), 1e-6));
    // Drawn from point 3 to point 2.
    QVERIFY(KwTest::samePoint(line.line().start(), KwVector(-500, -500), 1e-6));
    QVERIFY(KwTest::samePoint(line.line().end(), KwVector(2500, 2500), 1e-6));
    // Turning the line about point 0 keeps both ends at their distances and sides.
    line.ModifyCP(1, at(0, 1000), KwVector(0, 1000), false, false);
    // The end at (2500, 2500) is 2500 times the root of 2 from point 0. With the line turned
    // vertical, that whole distance lies in y.
    QVERIFY(KwTest::samePoint(line.controlPoints().position(2), KwVector(0, 2500 * std::sqrt(2.0)),
                              1e-6));
    QVERIFY(KwTest::samePoint(line.controlPoints().position(3), KwVector(0, -500 * std::sqrt(2.0)),
                              1e-6));
    line.ModifyCP(3, at(300, -900), KwVector(300, -900), false, false);
    // The line stays vertical, so the 300 sideways is dropped and only y -900 is taken.
    QVERIFY(KwTest::samePoint(line.controlPoints().position(3), KwVector(0, -900), 1e-6));
}

void TestLineFigures::lengthAndAngleEntry()
{
    KwFigLine line;
    place(line, {KwVector(1000, 1000), KwVector(2000, 1000)});
    // 0.05 cm is 50 units. This entry is not taken, and the line stays as it was.
    line.setLength(QStringLiteral("0.05"));
    QVERIFY(KwTest::samePoint(line.controlPoints().position(1), KwVector(2000, 1000)));
    line.setLength(QStringLiteral("4"));
    QVERIFY(KwTest::samePoint(line.controlPoints().position(1), KwVector(5000, 1000), 1e-6));
    // Turning keeps the length of 4000 set just before, so the end goes to 1000 - 4000 = -3000.
    line.setAngle(QStringLiteral("90"));
    QVERIFY(KwTest::samePoint(line.controlPoints().position(1), KwVector(1000, -3000), 1e-6));

    KwFigLineMid mid;
    place(mid, {KwVector(1000, 1000), KwVector(2000, 1000)});
    // The typed length is that of the whole line, not of the half between its two points.
    mid.setLength(QStringLiteral("6"));
    QCOMPARE(mid.variableValue(QStringLiteral("$length")), QStringLiteral("6"));

    // The ray's far end, on the side opposite the handle, turns with it and stays opposite.
    KwFigLineRay ray;
    place(ray, {KwVector(0, 0), KwVector(1000, 0), KwVector(-2000, 0)});
    ray.setAngle(QStringLiteral("90"));
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(1), KwVector(0, -1000), 1e-6));
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(0, 2000), 1e-6));
    // A new length moves the far end, not the handle, and leaves it on its own side of the start.
    ray.setLength(QStringLiteral("5"));
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(0, 5000), 1e-6));
}

// The line is given an id so that the offered points can be traced back to it as their parent.
void TestLineFigures::dividingPoints()
{
    KwFigLine line;
    line.setUniqueId(12);
    place(line, {KwVector(0, 0), KwVector(3000, 600)});
    GADAttractedPointArray ends;
    // One part needs no inner points, so just the two ends come back, the second with parameter 1.
    line.dividingPoints(1, ends);
    QCOMPARE(ends.size(), 2);
    QCOMPARE(ends.at(1).dependency().parameter().d1(), 1.0);

    GADAttractedPointArray points;
    line.dividingPoints(3, points);
    // The ends come first and the inner points follow from index 2, at one third and two thirds of
    // the line: (1000, 200) and (2000, 400).
    QCOMPARE(points.size(), 4);
    QVERIFY(KwTest::samePoint(points.at(2).snapPosition(), KwVector(1000, 200), 1e-9));
    QVERIFY(KwTest::samePoint(points.at(3).snapPosition(), KwVector(2000, 400), 1e-9));
    QCOMPARE(points.at(3).dependency().parameter().d1(), 2.0 / 3.0);
    for (const GADAttractedPoint &p : points) {
        QCOMPARE(p.kind(), 8);
        QCOMPARE(p.dependency().parentID1(), 12);
    }

    QMenu menu;
    // A plain object is enough as receiver, since the menu entry is looked at but not triggered.
    QObject receiver;
    line.addToRightClickMenu(&menu, &receiver);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("Add Dividing Points..."));
}

void TestLineFigures::undoRestoresRayAndRecord()
{
    KwFigLineRay ray;
    place(ray, {KwVector(0, 0), KwVector(1000, 0), KwVector(3000, 0)});
    ray.editStyle()->setStop(2);
    ray.editStyle()->setInfo(QStringLiteral("before"));
    // The record must be made before the changes below, because it holds the state that undo
    // returns to. The test owns it and deletes it.
    std::unique_ptr<KwUndoRec> record(ray.makeUndoCopy());
    // The record is of the base line's type even though the figure is a ray. The checks below show
    // that the ray's third point is restored all the same.
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigLine> *>(record.get()));

    ray.ModifyCP(1, at(0, 1000), KwVector(0, 1000), false, false);
    ray.editStyle()->setStop(5);
    ray.editStyle()->setInfo(QStringLiteral("after"));
    record->undo();
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(3000, 0)));
    // The drawn line is checked as well as the points, because it has to follow when the points
    // are put back.
    QVERIFY(KwTest::samePoint(ray.line().end(), KwVector(3000, 0)));
    QCOMPARE(ray.style().stop(), 2);
    QCOMPARE(ray.style().info(), QStringLiteral("before"));
    QCOMPARE(ray.type(), 3);
    // Redo brings back the turned ray: handle at (0, 1000), far end still 3000 from the start.
    // Undo therefore has to keep the state it replaces.
    record->redo();
    QVERIFY(KwTest::samePoint(ray.controlPoints().position(2), KwVector(0, 3000), 1e-6));
    QCOMPARE(ray.style().info(), QStringLiteral("after"));
}

// A free end is offered as kind 2. Once an end hangs on another figure it is offered as kind 1,
// while the number of offered points stays the same.
void TestLineFigures::linkedEndsOfferLowerKinds()
{
    KwFigLine line;
    line.setUniqueId(3);
    place(line, {KwVector(0, 0), KwVector(1000, 0)});
    GADAttractedPointArray free;
    line.collectSpecialPoints(free, 0);
    // Makes sure that both ends exist before they are read by index.
    QVERIFY(free.size() >= 2);
    QCOMPARE(free.at(0).kind(), 2);
    QCOMPARE(free.at(1).kind(), 2);

    KwControlPoint point = line.controlPoints().at(1);
    point.dependency().setParentID1(9);
    line.setControlPoint(1, point);
    GADAttractedPointArray linked;
    line.collectSpecialPoints(linked, 0);
    QCOMPARE(linked.at(0).kind(), 2);
    QCOMPARE(linked.at(1).kind(), 1);
    // The offered point names this line as its parent, not figure 9, on which the end itself
    // depends.
    QCOMPARE(linked.at(1).dependency().parentID1(), 3);
    QCOMPARE(linked.size(), free.size());
}

// The points of the ray need not lie on one line here, since just the pairing of indexes is
// tested.
void TestLineFigures::oppositeAndColours()
{
    KwFigLine line;
    place(line, {KwVector(1, 2), KwVector(3, 4)});
    QVERIFY(KwTest::samePoint(line.oppositePoint(0), KwVector(3, 4)));
    QVERIFY(KwTest::samePoint(line.oppositePoint(1), KwVector(1, 2)));
    KwFigLineRay ray;
    place(ray, {KwVector(1, 2), KwVector(3, 4), KwVector(5, 6)});
    // The far end is paired with the start, while the start is paired with the handle, not with
    // the far end.
    QVERIFY(KwTest::samePoint(ray.oppositePoint(2), KwVector(1, 2)));
    QVERIFY(KwTest::samePoint(ray.oppositePoint(0), KwVector(3, 4)));
    // Points that slide along the line have one colour and the handle that turns it another.
    QCOMPARE(ray.controlPointColor(2), QColor(255, 200, 0));
    QCOMPARE(ray.controlPointColor(1), QColor(0, 255, 0));
    KwFigLineExtended ext;
    place(ext, {KwVector(0, 0), KwVector(1, 0), KwVector(2, 0), KwVector(-1, 0)});
    QCOMPARE(ext.controlPointColor(3), QColor(255, 200, 0));
}

void TestLineFigures::nearAndExtent()
{
    // The first point is the middle, so the line runs from the mirrored end (0, 500) to (2000,
    // 1500).
    KwFigLineMid mid;
    place(mid, {KwVector(1000, 1000), KwVector(2000, 1500)});
    // Hits the mirrored end, which is not a control point, with a tolerance of 1.
    QVERIFY(mid.Near(KwVector(0, 500), 1.0));
    // This position is about 179 units from the line, well outside the tolerance of 100.
    QVERIFY(!mid.Near(KwVector(0, 700), 100.0));
    QCOMPARE(mid.extent(1), QRect(0, 500, 2000, 1000));
    mid.setScale(2.0);
    // At scale 2 the numbers of the box are halved: 2000 by 1000 becomes 1000 by 500, and the top
    // goes from 500 to 250.
    QCOMPARE(mid.extent(0), QRect(0, 250, 1000, 500));
    // A mode other than the two above gives an empty rectangle.
    QCOMPARE(mid.extent(2), QRect());
}

KW_TEST_MAIN(TestLineFigures)
#include "tst_linefigures.moc"
