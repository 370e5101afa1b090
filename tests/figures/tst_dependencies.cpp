/*
 * Checks how figures hang on one another through dependency records. Most tests build small line
 * figures in a fresh factory, store a record on a child's control point and enter it in the
 * parents' lists of dependents. They then move a parent, directly or with an explicit
 * updateDependents() call, and look at where the child's point went and whether the link survived.
 * Others cover the two text forms of a record, the cycle test, release, reporting and the
 * remapping of IDs after a copy. Two tests feed in random input from fixed seeds, so a failing
 * round comes back on each run.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gaddependency.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// A circle figure: centre at point 0, through point 1.
class KwTestCircle : public KwTestFigure
{
public:
    // Puts a circle in place of the shape the base class made. The old shape is deleted here by
    // hand, so geometry() must not be used between the two statements.
    KwTestCircle()
    {
        delete geometry();
        setGeometry(new GADCircle);
    }
    // Rebuilds the circle from the mapped control points, so a group frame or rotation that
    // affects the mapping reaches the shape too. With points (5000, 5000) and (6000, 5000) the
    // radius is 1000. The cast relies on the constructor having installed a GADCircle.
    void UpdateGeometryInfo() override
    {
        ++geometryUpdates;
        auto *circle = static_cast<GADCircle *>(geometry());
        circle->setCentre(controlPoints().mappedPoint(0));
        circle->setRadius(
            (controlPoints().mappedPoint(1) - controlPoints().mappedPoint(0)).length());
    }
};

// Supplies a record with a value set in each of the sixteen fields of the text form. The two
// doubles, 0.25 and 1.5, are exact in binary, so they come back from text unchanged and can be
// compared with ==.
GADDependency fullRecord()
{
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOINTERSECTION);
    d.setParentID1(3);
    d.setParentID2(4);
    d.setParentID3(-1);
    d.setGrNum1(2);
    d.setGrNum2(1);
    d.setGrNum3(0);
    d.setChildID(7);
    d.setChildCP(1);
    d.setPointID(5);
    d.setQuadrant(-2);
    d.setParentNum(2);
    d.editParameter().setD1(0.25);
    d.editParameter().setD2(1.5);
    d.editParameter().setRef(3);
    d.editParameter().setParameterstring(QStringLiteral("edge"));
    return d;
}

// Compares the same sixteen fields that toText() writes. The doubles are compared exactly, so use
// it with values that text can carry without rounding. A field added to the record has to be added
// here too, or a lost value goes unnoticed.
bool sameFields(const GADDependency &a, const GADDependency &b)
{
    return a.level() == b.level() && a.parentID1() == b.parentID1()
           && a.parentID2() == b.parentID2() && a.parentID3() == b.parentID3()
           && a.grNum1() == b.grNum1() && a.grNum2() == b.grNum2() && a.grNum3() == b.grNum3()
           && a.childID() == b.childID() && a.childCP() == b.childCP()
           && a.pointID() == b.pointID() && a.quadrant() == b.quadrant()
           && a.parentNum() == b.parentNum() && a.parameter().d1() == b.parameter().d1()
           && a.parameter().d2() == b.parameter().d2() && a.parameter().ref() == b.parameter().ref()
           && a.parameter().parameterstring() == b.parameter().parameterstring();
}

} // namespace

// Dependency records, the parents' lists of dependents and the update that moves
// attached points when their parents change.
class TestDependencies : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared. It calls init() and cleanup()
    // around each test function and around each row of a data-driven one; a slot ending in _data
    // supplies the rows for its namesake.
    void initTestCase();
    void init();
    void cleanup();

    void textForm();
    void shortTextSetsTheLevelOnly_data();
    void shortTextSetsTheLevelOnly();
    void textFormFuzz();
    void keyedForm();
    void resolvesAndCaches();
    void registrationRules();
    void lockedEndFollowsItsParent();
    void switchedOff();
    void zeroCoordinateIsBlocked();
    void pointBeyondTheSpecialPointsStays();
    void groupMemberFollowsInLocalCoordinates();
    void dragGate_data();
    void dragGate();
    void lockedPointsStillFollow();
    void chainStopsAtDepthTen();
    void cycleEnds();
    void cycleTest();
    void attachRefusesACycle();
    void perpendicularKeepsLength();
    void lockedToIntersection_data();
    void lockedToIntersection();
    void rotatedCircleShiftsTheParameter();
    void releaseChildren();
    void report();
    void remapAfterCopy();
    void idTableGrows();
    void damagedRecordsFuzz();

private:
    KwTestFigure *line(const KwVector &a, const KwVector &b);
    static void link(KwFigure *child, int cp, KwFigure *parent, int level, int pointId,
                     KwFigure *parent2 = nullptr);

    // Owned by the fixture: created in init(), deleted in cleanup() and null in between.
    GADFactory *m_factory = nullptr;
};

// Runs once, before the first test. The debug rule has to be in place for registrationRules(),
// which expects a debug message and fails if it does not arrive.
void TestDependencies::initTestCase()
{
    // A replaced dependency is reported by a debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("kw.figures.debug=true"));
    KwAOptionArray::instance().fill();
}

// Starts each test with an empty factory, so IDs do not depend on the tests run before. report()
// relies on this: its expected text names figures 0 and 1.
void TestDependencies::init()
{
    m_factory = new GADFactory;
    GADSettings::setUpdateDependencies(true);
}

// The pointer is cleared after the delete because damagedRecordsFuzz() also calls cleanup() and
// init() itself. The switch is turned on again here because switchedOff() leaves it off, even when
// that test ends early on a failed check.
void TestDependencies::cleanup()
{
    delete m_factory;
    m_factory = nullptr;
    GADSettings::setUpdateDependencies(true);
}

// Builds a registered line from a to b. Registration comes first so that the figure has its ID by
// the time link() asks for it; the geometry and then the special points are refreshed after both
// ends are set, since changing a control point alone does not do it here.
KwTestFigure *TestDependencies::line(const KwVector &a, const KwVector &b)
{
    auto *f = new KwTestFigure;
    m_factory->registerFigure(f);
    f->setControlPointPosition(0, a);
    f->setControlPointPosition(1, b);
    f->UpdateGeometryInfo();
    f->refreshSpecialPoints();
    return f;
}

// Stores a record on the child's control point, then has the child enter itself in its parents'
// lists. Both halves are needed: the record names the parents, and the parents' lists are what an
// update walks. Without parent2 the second parent ID is -1. This path does not go through
// ModifyCP(), so it can also build the cycle that cycleEnds() needs.
void TestDependencies::link(KwFigure *child, int cp, KwFigure *parent, int level, int pointId,
                            KwFigure *parent2)
{
    GADDependency d;
    d.setLevel(level);
    d.setParentID1(int(parent->uniqueId()));
    d.setParentID2(parent2 ? int(parent2->uniqueId()) : -1);
    d.setChildID(int(child->uniqueId()));
    d.setPointID(pointId);
    child->setControlPointDependency(cp, d);
    child->registerWithParents();
}

// Pins the comma-separated form of a record: the exact text, its sixteen parts, and a round trip
// in both directions.
void TestDependencies::textForm()
{
    const GADDependency d = fullRecord();
    const QString text = d.toText();
    // The order is level, three parent IDs, grNum1 to grNum3, child ID, childCP, point ID,
    // quadrant, parentNum, d1, d2, ref and the parameter text. The leading 9 is
    // KwLL_LOCKEDTOINTERSECTION. Changing the order would make texts already stored read wrongly.
    QCOMPARE(text, QStringLiteral("9,3,4,-1,2,1,0,7,1,5,-2,2,0.25,1.5,3,edge"));
    QCOMPARE(text.split(QLatin1Char(',')).size(), 16);
    GADDependency back;
    back.fromText(text);
    QVERIFY(sameFields(back, d));
    QCOMPARE(back.toText(), text);

    // A free point is "0" whatever else it holds; "0" read back keeps the defaults.
    GADDependency free = d;
    free.setLevel(KwLL_FREE);
    QCOMPARE(free.toText(), QStringLiteral("0"));
    GADDependency fresh;
    fresh.fromText(QStringLiteral("0"));
    QVERIFY(sameFields(fresh, GADDependency()));

    // The parameter text ends at its first comma; what follows is ignored.
    GADDependency comma = d;
    comma.editParameter().setParameterstring(QStringLiteral("a,b"));
    GADDependency cut;
    // The written text now has seventeen parts, of which the sixteenth is "a". The check of the
    // second parent ID shows that the extra comma does not shift the fields before it.
    cut.fromText(comma.toText());
    QCOMPARE(cut.parameter().parameterstring(), QStringLiteral("a"));
    QCOMPARE(cut.parentID2(), 4);
}

// A text with fewer than sixteen parts changes the level and nothing else. The fifteen-part row
// sits just below that limit and carries values that differ from fullRecord(), so reading even one
// of them would show. A level of 2.9 becomes 2, not 3, and an empty text gives level 0.
void TestDependencies::shortTextSetsTheLevelOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("level only") << QStringLiteral("8") << 8;
    QTest::newRow("fifteen parts") << QStringLiteral("8,1,2,3,4,5,6,7,8,9,10,11,0.5,0.5,1") << 8;
    QTest::newRow("fraction truncated") << QStringLiteral("2.9") << 2;
    QTest::newRow("empty") << QString() << 0;
}

// Reads into a filled record rather than a new one, because in a new record a field reset to its
// default would look the same as a field left alone.
void TestDependencies::shortTextSetsTheLevelOnly()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    GADDependency d = fullRecord();
    d.fromText(text);
    QCOMPARE(d.level(), level);
    GADDependency expected = fullRecord();
    expected.setLevel(level);
    QVERIFY(sameFields(d, expected));
}

void TestDependencies::textFormFuzz()
{
    // Stored drawings carry this text: any text must read without harm, and what it
    // reads as must survive being written and read again.
    QRandomGenerator random(20261215);
    // The comma stands in the alphabet four times out of 24 characters, so about one character in
    // six splits the text.
    const QString alphabet = QStringLiteral("0123456789,,,,.-eE+ xNna");
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        // Purely random texts seldom look like a record, so every third round takes a valid one
        // and swaps a single part for the random text. If that text holds commas itself, the parts
        // after it move along.
        if (round % 3 == 0) {
            QStringList parts = fullRecord().toText().split(QLatin1Char(','));
            parts[int(random.bounded(parts.size()))] = text;
            text = parts.join(QLatin1Char(','));
        }
        // The comparison is made on the written text, not with sameFields(). A record whose level
        // reads as 0 is written as plain "0", so its other fields are lost on purpose and would
        // differ after the second reading.
        GADDependency d;
        d.fromText(text);
        GADDependency again;
        again.fromText(d.toText());
        QVERIFY2(again.toText() == d.toText(), qPrintable(text));
        QCOMPARE(again.level(), d.level());
    }
}

// Writes the record in both modes of the keyed form. fromRecordText() is not told which mode was
// used, so it has to read either text back to the full record.
void TestDependencies::keyedForm()
{
    GADDependency d = fullRecord();
    for (int mode : {0, 1}) {
        const QString text = d.toRecordText(mode);
        QVERIFY(text.contains(QLatin1String("edge")));
        GADDependency back;
        back.fromRecordText(text);
        QVERIFY(sameFields(back, d));
    }
}

// Checks that a record turns its parent IDs into figures through the factory and remembers the
// answer.
void TestDependencies::resolvesAndCaches()
{
    KwTestFigure *a = line(KwVector(100, 100), KwVector(900, 100));
    KwTestFigure *b = line(KwVector(500, 50), KwVector(500, 950));
    GADDependency d;
    // With no parent ID set there is nothing to find, even with a valid factory.
    QVERIFY(!d.parent1(m_factory));
    d.setParentID1(int(a->uniqueId()));
    d.setParentID2(int(b->uniqueId()));
    d.setChildID(77);
    QCOMPARE(d.parent1(m_factory), a);
    QCOMPARE(d.parent2(m_factory), b);
    // No figure was registered under ID 77, so the lookup gives null instead of failing.
    QVERIFY(!d.childFigure(m_factory));
    // A cached answer stands without asking the factory.
    QCOMPARE(d.parent1(nullptr), a);
    const GADDependency copy = d;
    // The copy is asked without a factory and still answers, so copying a record carries the
    // resolved parents along with the IDs.
    QCOMPARE(GADDependency(copy).parent2(nullptr), b);
    // Both parents' shapes can be used together.
    GADBase *g1 = d.parentGeometry1(m_factory);
    GADBase *g2 = d.parentGeometry2(m_factory);
    QVERIFY(g1 && g2);
    GADAttractedPointArray crossings;
    // One line runs along y = 100 and the other along x = 500, so they meet once, at (500, 100).
    g1->extendedIntersections(*g2, crossings, 2);
    QCOMPARE(crossings.size(), 1);
    QVERIFY(crossings.first().snapPosition().fuzzyEquals(500, 100));
    // The parent is already cached, yet its shape is withheld as soon as the figure stops offering
    // it. A caller has to expect null from parentGeometry1() even after an earlier success.
    a->setOffersShapeCandidate(false);
    QVERIFY(!d.parentGeometry1(m_factory));
}

// Covers what a parent's list does with repeated, changed, free and self-referring records. An
// entry belongs to a pair of child ID and control point.
void TestDependencies::registrationRules()
{
    KwTestFigure *parent = line(KwVector(100, 100), KwVector(900, 100));
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(int(parent->uniqueId()));
    d.setChildID(5);
    d.setChildCP(0);
    d.setPointID(1);
    // Adding the same record twice leaves one entry, so registering a child again does no harm.
    parent->dependents().add(d, 1);
    parent->dependents().add(d, 1);
    QCOMPARE(int(parent->dependents().size()), 1);

    GADDependency other = d;
    other.setChildID(6);
    parent->dependents().add(other, 1);
    // A changed record for the same control point takes the old one's place.
    GADDependency changed = d;
    changed.setPointID(0);
    // The message must be announced before the add() that causes it. Qt Test fails the function if
    // an announced message does not turn up, so this also proves that the replacement was
    // reported.
    QTest::ignoreMessage(QtDebugMsg, "REPLACING existing dependency for the same control point");
    parent->dependents().add(changed, 1);
    QCOMPARE(int(parent->dependents().size()), 2);
    // The replacement keeps index 0 and the entry for child 6 stays at index 1; the list is not
    // reordered.
    QCOMPARE(parent->dependents()[0].pointID(), 0);
    QCOMPARE(parent->dependents()[1].childID(), 6);

    // A free record is appended beside, never in place.
    GADDependency free = d;
    free.setLevel(KwLL_FREE);
    parent->dependents().add(free, 1);
    QCOMPARE(int(parent->dependents().size()), 3);

    // A figure never becomes its own child.
    GADDependency own = d;
    own.setChildID(int(parent->uniqueId()));
    own.setChildCP(1);
    parent->dependents().add(own, 1);
    QCOMPARE(int(parent->dependents().size()), 3);

    // Control point 0 of child 5 now has two entries, the changed record and the free one. A
    // single remove() takes both, which brings the size from 3 to 1.
    parent->dependents().remove(5, 0);
    QCOMPARE(int(parent->dependents().size()), 1);
    QCOMPARE(parent->dependents()[0].childID(), 6);
}

// Moving the parent by (500, 700) takes its point 1 from (3000, 1000) to (3500, 1700), and the
// child's locked start goes with it. The child's other end keeps its place, so the child is
// stretched rather than shifted.
void TestDependencies::lockedEndFollowsItsParent()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    QCOMPARE(int(parent->dependents().size()), 1);
    QCOMPARE(parent->dependents()[0].childCP(), 0);
    parent->TranslateAllCP(KwVector(500, 700));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3500, 1700));
    QVERIFY(child->controlPoints().position(1).fuzzyEquals(3000, 4000));
    QVERIFY(child->needsUpdate());
    // The child's geometry and special points follow too.
    QVERIFY(child->specialPoints().first().snapPosition().fuzzyEquals(3500, 1700));
    // A figure hanging on another is not moved as a whole.
    child->TranslateAllCP(KwVector(100, 100));
    QVERIFY(child->controlPoints().position(1).fuzzyEquals(3000, 4000));
}

// With the switch off the child stays where it was, but its entry in the parent's list remains, so
// switching updates on again needs no new registration.
void TestDependencies::switchedOff()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    GADSettings::setUpdateDependencies(false);
    parent->TranslateAllCP(KwVector(500, 700));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3000, 1000));
    QCOMPARE(int(parent->dependents().size()), 1);
}

// An update that would put a coordinate at exactly zero is skipped. The first move takes the
// parent's start to (0, 1500), so the child stays at (1000, 1000) with its link intact. The next
// move takes the start to (200, 2000), and the child catches up with the parent's position, not by
// the last offset.
void TestDependencies::zeroCoordinateIsBlocked()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(1000, 1000), KwVector(3000, 4000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 0);
    parent->TranslateAllCP(KwVector(-1000, 500));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(1000, 1000));
    QVERIFY(!child->controlPoints().at(0).dependency().isFree());
    parent->TranslateAllCP(KwVector(200, 500));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(200, 2000));
}

void TestDependencies::pointBeyondTheSpecialPointsStays()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    // Special points count from 0, so size() is the first index past the end. Such a link moves
    // nothing, and it is kept rather than released.
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, parent->specialPoints().size());
    parent->TranslateAllCP(KwVector(500, 700));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3000, 1000));
    QVERIFY(!child->controlPoints().at(0).dependency().isFree());
}

// An update works in page coordinates, so the result has to be turned back into the member's own
// units before it is stored.
void TestDependencies::groupMemberFollowsInLocalCoordinates()
{
    // A member of a group keeps thousandths of the group frame (1000..3000 square).
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(1500, 1500));
    KwTestFigure *member = line(KwVector(250, 250), KwVector(750, 900));
    // With this frame the member's start at (250, 250) maps to page position (1500, 1500), which
    // is the parent's point 1. The geometry is rebuilt afterwards because the same stored numbers
    // now mean other page positions.
    member->setGroupRectangle(GADRectangle(KwVector(1000, 1000), KwVector(3000, 1000),
                                           KwVector(3000, 3000), KwVector(1000, 3000)));
    member->UpdateGeometryInfo();
    link(member, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    parent->TranslateAllCP(KwVector(500, 500));
    // The parent's end is now at (2000, 2000). Measured from the frame corner at 1000 that is 1000
    // of 2000 units, or 500 thousandths, on both axes.
    QVERIFY(member->controlPoints().position(0).fuzzyEquals(500, 500));
    QVERIFY(member->controlPoints().mappedPoint(0).fuzzyEquals(2000, 2000));
    // Far outside the frame the page position is stored as it is.
    parent->TranslateAllCP(KwVector(6000, 6000));
    // As thousandths of the frame this position would be 3500; the stored value shows that no
    // conversion was made.
    QVERIFY(member->controlPoints().position(0).fuzzyEquals(8000, 8000));
}

// The two rows sit on either side of the limit: a drag of 499 units leaves the point attached,
// while 500 already breaks the link.
void TestDependencies::dragGate_data()
{
    QTest::addColumn<double>("drag");
    QTest::addColumn<bool>("moves");
    QTest::newRow("499 stays attached") << 499.0 << false;
    QTest::newRow("500 breaks free") << 500.0 << true;
}

// Drags an attached end sideways to a spot that offers no new link. Position, the child's record
// and the parent's list must agree on the outcome, so a broken link leaves no stale entry behind.
void TestDependencies::dragGate()
{
    QFETCH(double, drag);
    QFETCH(bool, moves);
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    const KwVector target(3000 + drag, 1000);
    // The permission check answers true for both distances. The limit takes effect in ModifyCP(),
    // so a true answer here does not promise that the point will move.
    QCOMPARE(child->mayMoveControlPoint(0, GADAttractedPoint(target), target, true, true), true);
    child->ModifyCP(0, GADAttractedPoint(target), target, true, false);
    QCOMPARE(child->controlPoints().position(0).fuzzyEquals(target.x, target.y), moves);
    QCOMPARE(child->controlPoints().at(0).dependency().isFree(), moves);
    QCOMPARE(parent->dependents().empty(), moves);
}

// The lock in the style stops a user's change through ModifyCP() but not an update coming from the
// parent. If it stopped both, a locked child would drift off its parent.
void TestDependencies::lockedPointsStillFollow()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    child->editStyle()->setLocked(true);
    const KwVector target(9000, 9000);
    child->ModifyCP(1, GADAttractedPoint(target), target, true, false);
    QVERIFY(child->controlPoints().position(1).fuzzyEquals(3000, 4000));
    parent->TranslateAllCP(KwVector(100, 100));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3100, 1100));
}

// An update goes down one level per link and stops after ten.
void TestDependencies::chainStopsAtDepthTen()
{
    // Twelve figures, each one's start locked to the previous one's start.
    QVector<KwTestFigure *> chain;
    for (int i = 0; i < 12; ++i) {
        chain.append(line(KwVector(1000, 1000), KwVector(2000 + 100 * i, 3000)));
        if (i > 0)
            link(chain[i], 0, chain[i - 1], KwLL_LOCKEDTOPOINT, 0);
    }
    chain[0]->TranslateAllCP(KwVector(400, 300));
    for (int i = 0; i <= 10; ++i)
        QVERIFY2(chain[i]->controlPoints().position(0).fuzzyEquals(1400, 1300),
                 qPrintable(QString::number(i)));
    // The start of figure 10 is ten links away from the moved one and still follows; figure 11 is
    // one link further and keeps its old start.
    QVERIFY(chain[11]->controlPoints().position(0).fuzzyEquals(1000, 1000));
}

// The depth limit makes the update return although the links form a ring, and b still ends up at
// a's new start.
void TestDependencies::cycleEnds()
{
    // A damaged drawing: two figures hanging on each other.
    KwTestFigure *a = line(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *b = line(KwVector(1000, 1000), KwVector(4000, 3000));
    link(b, 0, a, KwLL_LOCKEDTOPOINT, 0);
    link(a, 0, b, KwLL_LOCKEDTOPOINT, 0);
    a->setControlPointPosition(0, KwVector(1500, 1500));
    a->UpdateGeometryInfo();
    a->refreshSpecialPoints();
    a->updateDependents(0);
    QVERIFY(b->controlPoints().position(0).fuzzyEquals(1500, 1500));
    // From a the search comes back to a by way of b. The second check looks for an ID that no
    // figure here has, so the search has to go round the ring and still finish.
    QVERIFY(KwDependencies::reaches(*a, int(a->uniqueId()), -1));
    QVERIFY(!KwDependencies::reaches(*a, 12345, -1));
}

// Here b and d hang on a, and c hangs on b. The search runs from parent to child only, so a
// reaches c but c does not reach a. Finding d as well shows that the second branch is followed,
// not just the first.
void TestDependencies::cycleTest()
{
    KwTestFigure *a = line(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *b = line(KwVector(1000, 1000), KwVector(4000, 3000));
    KwTestFigure *c = line(KwVector(1000, 1000), KwVector(5000, 3000));
    KwTestFigure *d = line(KwVector(1000, 1000), KwVector(6000, 3000));
    link(b, 0, a, KwLL_LOCKEDTOPOINT, 0);
    link(c, 0, b, KwLL_LOCKEDTOPOINT, 0);
    link(d, 0, a, KwLL_LOCKEDTOPOINT, 0);
    QVERIFY(KwDependencies::reaches(*a, int(c->uniqueId()), -1));
    QVERIFY(KwDependencies::reaches(*a, int(d->uniqueId()), -1));
    QVERIFY(!KwDependencies::reaches(*c, int(a->uniqueId()), -1));
    // Nothing is looked for behind the stop key.
    QVERIFY(!KwDependencies::reaches(*a, int(c->uniqueId()), int(b->uniqueId())));
}

// Unlike link(), ModifyCP() tests a new link before it stores it.
void TestDependencies::attachRefusesACycle()
{
    KwTestFigure *a = line(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *b = line(KwVector(2000, 3000), KwVector(4000, 3000));
    link(b, 0, a, KwLL_LOCKEDTOPOINT, 1);
    // a's end snapped onto b's end: b depends on a, so the link is not stored.
    GADAttractedPoint onB(KwVector(4000, 3000));
    onB.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    onB.editDependency().setParentID1(int(b->uniqueId()));
    onB.editDependency().setPointID(1);
    a->ModifyCP(1, onB, onB.snapPosition(), true, false);
    // Only the link is refused. The point still goes to the place it was snapped to.
    QVERIFY(a->controlPoints().position(1).fuzzyEquals(4000, 3000));
    QVERIFY(a->controlPoints().at(1).dependency().isFree());
    // Snapped onto a free figure the link is stored, with the child's identity.
    KwTestFigure *c = line(KwVector(7000, 7000), KwVector(8000, 8000));
    GADAttractedPoint onC(KwVector(7000, 7000));
    // Takes over the level from the earlier snap; parent and point ID are then replaced. The child
    // ID and control point are not set here, so the values checked below were filled in by
    // ModifyCP().
    onC.setDependency(onB.dependency());
    onC.editDependency().setParentID1(int(c->uniqueId()));
    onC.editDependency().setPointID(0);
    a->ModifyCP(0, onC, onC.snapPosition(), true, false);
    QCOMPARE(a->controlPoints().at(0).dependency().parentID1(), int(c->uniqueId()));
    QCOMPARE(a->controlPoints().at(0).dependency().childID(), int(a->uniqueId()));
    QCOMPARE(a->controlPoints().at(0).dependency().childCP(), 0);

    // Both ends of one figure never hang on the same kind of relative guide.
    KwTestFigure *d = line(KwVector(3000, 3000), KwVector(3000, 6000));
    GADAttractedPoint perpendicular(KwVector(3000, 6000));
    perpendicular.editDependency().setLevel(KwLL_ONLINEPERP);
    perpendicular.editDependency().setParentID1(int(c->uniqueId()));
    d->ModifyCP(1, perpendicular, perpendicular.snapPosition(), true, false);
    QCOMPARE(d->controlPoints().at(1).dependency().level(), int(KwLL_ONLINEPERP));
    // Only the snap position changes, so the start is offered the same kind of link to the same
    // parent that the other end already holds. It is refused and the start stays free.
    perpendicular.setSnapPosition(KwVector(3000, 3000));
    d->ModifyCP(0, perpendicular, perpendicular.snapPosition(), true, false);
    QVERIFY(d->controlPoints().at(0).dependency().isFree());
}

// The parent is turned from horizontal to 45 degrees. The child's end must then stand on the new
// perpendicular through its start, at the old length of 2000. Setting the parent's point does not
// inform the dependents, hence the explicit update.
void TestDependencies::perpendicularKeepsLength()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(5000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 3000));
    link(child, 1, parent, KwLL_ONLINEPERP, -1);
    parent->setControlPointPosition(1, KwVector(5000, 5000));
    parent->UpdateGeometryInfo();
    parent->updateDependents(0);
    const KwVector end = child->controlPoints().position(1);
    // On a 45 degree line a length of 2000 covers about 1414.2 on each axis. The candidates are
    // therefore about (1585.8, 2414.2) and (4414.2, -414.2); the old end at (3000, 3000) is
    // roughly 1531 from the first and 3695 from the second.
    const double r = 2000 / std::sqrt(2.0);
    // Of the two ends on the new perpendicular, the one nearer the old end.
    QVERIFY2(end.fuzzyEquals(3000 - r, 1000 + r), qPrintable(end.toText()));
    QVERIFY(std::fabs((end - KwVector(3000, 1000)).length() - 2000) < 1e-6);
}

void TestDependencies::lockedToIntersection_data()
{
    QTest::addColumn<bool>("handles");
    QTest::newRow("handles shown: freed") << true;
    QTest::newRow("handles hidden: stays") << false;
}

// A point on a crossing has two parents and is entered in the lists of both, so a move of either
// one updates it. Shifting b by 400 moves the crossing from (3000, 2000) to (3400, 2000).
void TestDependencies::lockedToIntersection()
{
    QFETCH(bool, handles);
    KwTestFigure *a = line(KwVector(1000, 2000), KwVector(5000, 2000));
    KwTestFigure *b = line(KwVector(3000, 1000), KwVector(3000, 5000));
    KwTestFigure *child = line(KwVector(3000, 2000), KwVector(6000, 6000));
    child->setShowHandles(handles);
    link(child, 0, a, KwLL_LOCKEDTOINTERSECTION, -1, b);
    QCOMPARE(int(a->dependents().size()), 1);
    QCOMPARE(int(b->dependents().size()), 1);
    b->TranslateAllCP(KwVector(400, 0));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3400, 2000));
    // Made parallel to the first line, the second one meets it nowhere.
    b->setControlPointPosition(0, KwVector(1000, 3000));
    b->setControlPointPosition(1, KwVector(5000, 3000));
    b->UpdateGeometryInfo();
    b->updateDependents(0);
    // Without a crossing the point keeps its last good position in both rows. Only the link
    // differs: with handles shown it is released, and the entry in b's list goes with it.
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3400, 2000));
    QCOMPARE(child->controlPoints().at(0).dependency().isFree(), handles);
    QCOMPARE(b->dependents().empty(), handles);
}

// A point attached along a circle is placed by d1. When the circle turns by 90 degrees, a quarter
// is taken off the stored value, so 0.5 becomes 0.25. The record exists twice, on the child and in
// the circle's list, and both copies have to change or the next update would start from an old
// value.
void TestDependencies::rotatedCircleShiftsTheParameter()
{
    auto *circle = new KwTestCircle;
    m_factory->registerFigure(circle);
    circle->setControlPointPosition(0, KwVector(5000, 5000));
    circle->setControlPointPosition(1, KwVector(6000, 5000));
    circle->UpdateGeometryInfo();
    KwTestFigure *child = line(KwVector(4000, 5000), KwVector(9000, 9000));
    GADDependency d;
    d.setLevel(KwLL_ONFIGURE);
    d.setParentID1(int(circle->uniqueId()));
    d.setChildID(int(child->uniqueId()));
    d.editParameter().setD1(0.5);
    child->setControlPointDependency(0, d);
    child->registerWithParents();
    circle->setRotation(90, 0);
    circle->updateDependents(0);
    QCOMPARE(child->controlPoints().at(0).dependency().parameter().d1(), 0.25);
    QCOMPARE(circle->dependents()[0].parameter().d1(), 0.25);
    KwParameter quarter(0.25);
    const KwVector expected = circle->geometry()->pointAtParameter(quarter);
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(expected.x, expected.y));
}

// Releasing empties the parent's list and frees the ordinary child, whose parent ID goes back to
// -1. A child of type 48 is the exception: it leaves the list too but keeps its own record.
void TestDependencies::releaseChildren()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    KwTestFigure *mark = line(KwVector(1000, 1000), KwVector(3000, 4000));
    mark->setType(48);
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    link(mark, 0, parent, KwLL_LOCKEDTOPOINT, 0);
    KwDependencies::releaseChildren(*parent);
    QVERIFY(parent->dependents().empty());
    QVERIFY(child->controlPoints().at(0).dependency().isFree());
    QCOMPARE(child->controlPoints().at(0).dependency().parentID1(), -1);
    QVERIFY(!mark->controlPoints().at(0).dependency().isFree());
}

// Fixes the exact wording of the report, including its spacing. The parent's type 1 appears as
// "(1)", while the child, whose type is not set here, appears as "(Generic)".
void TestDependencies::report()
{
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(3000, 4000));
    parent->setType(1);
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    QCOMPARE(KwDependencies::report(*parent),
             QStringLiteral("Dependencies for figure 0 (1)   0: Figure 1 (Generic) cp 0 "
                            "KwLL_LOCKEDTOPOINT"));
}

void TestDependencies::remapAfterCopy()
{
    // Copying a parent and its child, not the third figure the child also hangs on.
    KwTestFigure *parent = line(KwVector(1000, 1000), KwVector(3000, 1000));
    KwTestFigure *outside = line(KwVector(8000, 8000), KwVector(9000, 9000));
    KwTestFigure *child = line(KwVector(3000, 1000), KwVector(8000, 8000));
    link(child, 0, parent, KwLL_LOCKEDTOPOINT, 1);
    link(child, 1, outside, KwLL_LOCKEDTOPOINT, 0);
    QVector<KwFigure *> originals = {parent, child};
    QVector<KwFigure *> copies;
    KwIdTable table;
    // Each copy is entered in the table with its original's ID before any record is remapped,
    // since a record may name a figure that is copied later. Registration waits until the
    // remapping is done, because until then the copies still name the original parents and would
    // be entered in their lists.
    for (KwFigure *original : originals) {
        auto *copy = new KwTestFigure;
        copy->copyFrom(original);
        copy->registerCopy(m_factory, &table, int(original->uniqueId()));
        copies.append(copy);
    }
    for (KwFigure *copy : copies)
        copy->remapDependencies(&table);
    for (KwFigure *copy : copies)
        copy->registerWithParents();
    const GADDependency &kept = copies[1]->controlPoints().at(0).dependency();
    QCOMPARE(kept.level(), int(KwLL_LOCKEDTOPOINT));
    QCOMPARE(kept.parentID1(), int(copies[0]->uniqueId()));
    QCOMPARE(kept.childID(), int(copies[1]->uniqueId()));
    // The third figure was not copied and has no entry in the table, so the copy's second link is
    // released instead of pointing back at the original's parent.
    QVERIFY(copies[1]->controlPoints().at(1).dependency().isFree());
    QCOMPARE(copies[1]->controlPoints().at(1).dependency().parentID1(), -1);
    // One entry on each side: the copied parent lists the copied child, and the outside figure
    // still lists just the original child.
    QCOMPARE(int(copies[0]->dependents().size()), 1);
    QCOMPARE(int(outside->dependents().size()), 1);
    // The copy follows its own parent, the original stays with its own.
    copies[0]->TranslateAllCP(KwVector(100, 100));
    QVERIFY(copies[1]->controlPoints().position(0).fuzzyEquals(3100, 1100));
    QVERIFY(child->controlPoints().position(0).fuzzyEquals(3000, 1000));
}

// Maps each ID i to 20000 + i and looks up the last one added, so 10000 must become 30000. The
// child ID goes through the table as well: 3 becomes 20003, whatever ID f itself was given.
void TestDependencies::idTableGrows()
{
    // More figures than old drawings could number keep their links all the same.
    KwIdTable table;
    for (int i = 0; i < 10001; ++i)
        table.add(i, 20000 + i);
    auto *f = new KwTestFigure;
    m_factory->registerFigure(f);
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(10000);
    d.setChildID(3);
    f->setControlPointDependency(0, d);
    f->remapDependencies(&table);
    QCOMPARE(table.count, 10001);
    QCOMPARE(f->controlPoints().at(0).dependency().parentID1(), 30000);
    QCOMPARE(f->controlPoints().at(0).dependency().childID(), 20003);
}

void TestDependencies::damagedRecordsFuzz()
{
    // Records read from a damaged drawing: any level, any IDs, any control point. The
    // update, the cycle test, the report and the release must end without harm.
    QRandomGenerator random(1215);
    for (int round = 0; round < 40; ++round) {
        // Each round gets its own factory, so IDs and links from one round cannot reach the next.
        // The test runner's own cleanup() then deals with the last factory.
        cleanup();
        init();
        QVector<KwTestFigure *> figures;
        const int count = 2 + int(random.bounded(6));
        for (int i = 0; i < count; ++i) {
            // Every third figure is a circle, so line and circle shapes meet in the same update; a
            // round with only two figures has none. Positions start at 100 to keep them clear of
            // the zero coordinates that an update refuses.
            KwTestFigure *f = i % 3 == 2 ? new KwTestCircle : new KwTestFigure;
            m_factory->registerFigure(f);
            f->setControlPointPosition(
                0, KwVector(100 + random.bounded(3000), 100 + random.bounded(3000)));
            f->setControlPointPosition(
                1, KwVector(100 + random.bounded(3000), 100 + random.bounded(3000)));
            f->UpdateGeometryInfo();
            f->refreshSpecialPoints();
            figures.append(f);
        }
        // Gives an ID from -1 to count + 1. Besides real figures this includes the unset value and
        // two IDs that no figure of the round has.
        auto anyId = [&] { return int(random.bounded(count + 3)) - 1; };
        for (int n = 0; n < count + 2; ++n) {
            GADDependency d;
            // The levels run from -2 to 17 and d1 from -0.2 to just under 1.2, so values outside
            // the usual ranges turn up regularly.
            d.setLevel(int(random.bounded(20)) - 2);
            d.setParentID1(anyId());
            d.setParentID2(anyId());
            d.setParentID3(anyId());
            d.setGrNum1(int(random.bounded(4)) - 1);
            d.setGrNum2(int(random.bounded(4)) - 1);
            d.setChildID(anyId());
            d.setPointID(int(random.bounded(8)) - 2);
            d.editParameter().setD1(random.generateDouble() * 1.4 - 0.2);
            KwTestFigure *child = figures.at(int(random.bounded(count)));
            const int cp = int(random.bounded(2));
            d.setChildCP(cp);
            child->setControlPointDependency(cp, d);
            // The second copy gets a control point from -1 to 3 and goes into the list of a random
            // figure, which need not be a parent named in the record. The lists and the children's
            // own records can therefore contradict each other, as they would after damage.
            d.setChildCP(int(random.bounded(5)) - 1);
            figures.at(int(random.bounded(count)))->dependents().add(d, 1 + int(random.bounded(3)));
        }
        for (KwTestFigure *f : figures)
            f->registerWithParents();
        for (KwTestFigure *f : figures) {
            f->setControlPointPosition(0, f->controlPoints().position(0) + KwVector(37, 11));
            f->UpdateGeometryInfo();
            f->refreshSpecialPoints();
            f->updateDependents(0);
            f->refreshDependentGeometry(0);
            // The answer does not matter here; the call only has to return on links that may form
            // rings.
            KwDependencies::reaches(*f, anyId(), anyId());
            QVERIFY(!KwDependencies::report(*f).isEmpty());
        }
        for (KwTestFigure *f : figures) {
            // Positions worked out from odd crossings or parameters must not end up infinite or
            // undefined, since one such value would spread to further dependents.
            for (int i = 0; i < f->controlPoints().size(); ++i)
                QVERIFY(std::isfinite(f->controlPoints().position(i).x)
                        && std::isfinite(f->controlPoints().position(i).y));
            // Even entries that match no child's record must go, so that the list is empty
            // afterwards.
            KwDependencies::releaseChildren(*f);
            QVERIFY(f->dependents().empty());
        }
    }
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KW_TEST_MAIN(TestDependencies)
#include "tst_dependencies.moc"
