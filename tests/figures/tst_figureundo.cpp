/*
 * Checks that undo records of figure edits restore and reapply a page exactly, by comparing
 * serialized snapshots instead of single fields. The usual path is to build figures with figure(),
 * take a snapshot with bytes(), make the edit, construct its record, then compare snapshots after
 * undo() and redo(). Most records describe an edit the test has already made, while the delete and
 * ungroup records are built before the change. The tests share a factory, where figures are
 * registered, and a page list tied to that factory; both are fresh for every test.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

// Lets a KwVector travel in a QVariant, which the QTest data columns and QFETCH of the reflect
// test rely on.
Q_DECLARE_METATYPE(KwVector)

namespace {

// A group figure: four corners (top left, top right, bottom right, bottom left) and its
// members, whose points are thousandths of the frame.
class KwTestGroup : public KwTestFigure, public KwGroupMembers
{
public:
    // The point array is sized here, so groupOf() can set corners 0 to 3 by index straight after
    // construction.
    KwTestGroup()
    {
        setType(67);
        setGroup(true);
        controlPointsRef().resize(4);
        setControlPointCount(4);
    }
    // Hands out the list itself, so members appended through the field are the ones an undo record
    // sees through this interface.
    KwFigureVector &groupMembers() override { return members; }
    void UpdateGeometryInfo() override { ++geometryUpdates; }

    KwFigureVector members;
};

} // namespace

// Undo records of figure edits: each edit undone gives the list of before, byte for
// byte, and redone the list of after.
class TestFigureUndo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every test function, and again for each data
    // row, so no figure carries over from one row to the next.
    void init();
    void cleanup();

    void translate();
    void modifyControlPoint();
    void reflect_data();
    void reflect();
    void create();
    void deleteFigure();
    void group();
    void ungroup();
    void flatGroupFrame();
    void layoutOrder();
    void throughTheStack();
    void recordsHoldIdentities();

private:
    KwTestFigure *figure(const KwVector &a, const KwVector &b, bool onPage = true);
    // The page list, then each of the extra figures' records.
    QByteArray bytes(const QVector<KwFigure *> &extra = {});
    KwTestGroup *groupOf(KwTestFigure *a, KwTestFigure *b);

    // Declared before the page, so that it is destroyed after it: the page is given a plain
    // pointer to this factory.
    std::unique_ptr<GADFactory> m_factory;
    std::unique_ptr<KwFigureVector> m_page;
};

void TestFigureUndo::init()
{
    m_factory = std::make_unique<GADFactory>();
    m_page = std::make_unique<KwFigureVector>();
    m_page->setFactory(m_factory.get());
}

void TestFigureUndo::cleanup()
{
    m_page.reset();
    m_factory.reset();
}

// Makes a registered two-point figure. Geometry is updated once both points are in place and
// before any snapshot can be taken. With onPage false the figure is known to the factory only and
// does not show in the page's bytes.
KwTestFigure *TestFigureUndo::figure(const KwVector &a, const KwVector &b, bool onPage)
{
    auto *f = new KwTestFigure;
    f->setType(1);
    m_factory->registerFigure(f);
    f->setControlPointPosition(0, a);
    f->setControlPointPosition(1, b);
    f->UpdateGeometryInfo();
    if (onPage)
        m_page->append(f);
    return f;
}

// Grouped figures leave the page list, so a test passes them as extra to have their own
// coordinates and group state compared too. Snapshots are comparable only if taken with the same
// extra figures in the same order.
QByteArray TestFigureUndo::bytes(const QVector<KwFigure *> &extra)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    m_page->write(stream);
    for (KwFigure *f : extra)
        f->write(stream);
    return data;
}

// Moves two page figures into a new group. Both must be on the page already, since their index
// goes straight to erase(). The divisors 2000 and 4000 are the frame's width and height and must
// change with its corners: the point (1500, 3000) becomes (500 / 2000 * 1000, 1000 / 4000 * 1000)
// = (250, 250).
KwTestGroup *TestFigureUndo::groupOf(KwTestFigure *a, KwTestFigure *b)
{
    // The frame from (1000, 2000) to (3000, 6000); members in thousandths of it.
    auto *g = new KwTestGroup;
    m_factory->registerFigure(g);
    g->setControlPointPosition(0, KwVector(1000, 2000));
    g->setControlPointPosition(1, KwVector(3000, 2000));
    g->setControlPointPosition(2, KwVector(3000, 6000));
    g->setControlPointPosition(3, KwVector(1000, 6000));
    const GADRectangle frame(KwVector(1000, 2000), KwVector(3000, 2000), KwVector(3000, 6000),
                             KwVector(1000, 6000));
    for (KwTestFigure *m : {a, b}) {
        m_page->erase(m_page->indexOf(m));
        for (int i = 0; i < m->controlPoints().size(); ++i) {
            const KwVector p = m->controlPoints().position(i);
            m->setControlPointPosition(
                i, KwVector((p.x - 1000) / 2000 * 1000, (p.y - 2000) / 4000 * 1000));
        }
        m->setGroupRectangle(frame);
        m->setGroupCount(1);
        m->UpdateGeometryInfo();
        g->members.append(m);
    }
    m_page->append(g);
    return g;
}

void TestFigureUndo::translate()
{
    KwTestFigure *f = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    // A bystander: if the record moved the wrong figure, the page bytes would show it.
    figure(KwVector(10, 10), KwVector(20, 20));
    const QByteArray before = bytes();
    f->TranslateAllCP(KwVector(300, -200));
    KwUndoFigTranslate record(f, 300, -200);
    const QByteArray after = bytes();
    QVERIFY(after != before);
    record.undo();
    QCOMPARE(bytes(), before);
    // The record's vector changes sign with each step: (300, -200) becomes (-300, 200) on undo and
    // turns back on redo. The second undo below checks that it flips again.
    QCOMPARE(record.vector().x, -300.0);
    record.redo();
    QCOMPARE(bytes(), after);
    QCOMPARE(record.vector().y, -200.0);
    record.undo();
    QCOMPARE(bytes(), before);
}

void TestFigureUndo::modifyControlPoint()
{
    KwTestFigure *f = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    const QByteArray before = bytes();
    // Has to be read before ModifyCP() overwrites the position. The record takes the new point
    // ahead of the old one, and the snap positions in the same order.
    const GADAttractedPoint pointBefore(f->controlPoints().position(1));
    const GADAttractedPoint pointAfter(KwVector(2500, 3700));
    f->ModifyCP(1, pointAfter, pointAfter.snapPosition(), true, false);
    KwUndoFigModifyCP record(f, 1, pointAfter, pointBefore, pointAfter.snapPosition(),
                             pointBefore.snapPosition());
    const QByteArray after = bytes();
    QVERIFY(after != before);
    record.undo();
    QCOMPARE(bytes(), before);
    record.redo();
    QCOMPARE(bytes(), after);
}

// In the oblique rows one point lies on the mirror and stays put while the other moves. The line x
// + y = 5000 keeps (2000, 3000) and sends (1000, 1000) to (4000, 4000); the line y = x keeps
// (1000, 1000) and sends (2000, 3000) to (3000, 2000).
void TestFigureUndo::reflect_data()
{
    QTest::addColumn<KwVector>("a");
    QTest::addColumn<KwVector>("b");
    QTest::newRow("horizontal") << KwVector(1000, 2500) << KwVector(4000, 2500);
    QTest::newRow("vertical") << KwVector(2500, 1000) << KwVector(2500, 4000);
    QTest::newRow("oblique up") << KwVector(-500, 5500) << KwVector(5500, -500);
    QTest::newRow("oblique down") << KwVector(-500, -500) << KwVector(5500, 5500);
}

// A reflection is its own inverse, so the mirror line alone serves both undo and redo. Comparing
// bytes leaves no room for a rounding residue after the round trip.
void TestFigureUndo::reflect()
{
    QFETCH(KwVector, a);
    QFETCH(KwVector, b);
    KwTestFigure *f = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    const QByteArray before = bytes();
    const GADLine mirror(a, b);
    f->reflectControlPoints(mirror);
    KwUndoFigReflect record(f, mirror);
    const QByteArray after = bytes();
    QVERIFY(after != before);
    record.undo();
    QCOMPARE(bytes(), before);
    record.redo();
    QCOMPARE(bytes(), after);
}

void TestFigureUndo::create()
{
    figure(KwVector(1000, 1000), KwVector(2000, 3000));
    const QByteArray before = bytes();
    KwTestFigure *f = figure(KwVector(5000, 5000), KwVector(6000, 7000));
    KwUndoCreate<KwFigure, KwFigureVector> record(m_page.get(), f);
    const QByteArray after = bytes();
    record.undo();
    QCOMPARE(bytes(), before);
    // The undone figure is kept among the removed items, so that redo can put the same object
    // back, as the pointer comparison below requires.
    QVERIFY(m_page->removedItems().contains(f));
    record.redo();
    QCOMPARE(bytes(), after);
    QCOMPARE(m_page->items().last(), f);
    QString text;
    record.describe(text);
    // The address is printed as a signed 64-bit decimal, and the space and line ending are part of
    // the comparison.
    QCOMPARE(text, QStringLiteral("UndoCreate %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(f))));
}

void TestFigureUndo::deleteFigure()
{
    KwTestFigure *first = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *middle = figure(KwVector(3000, 1000), KwVector(4000, 3000));
    KwTestFigure *last = figure(KwVector(5000, 1000), KwVector(6000, 3000));
    const QByteArray before = bytes();
    // Built while the figure is still on the page, unlike the create record. The last figure is
    // used first because returning to the end is also returning to its old place, so the bytes can
    // match.
    KwUndoDelete<KwFigure, KwFigureVector> lastRecord(m_page.get(), last);
    m_page->remove(last);
    const QByteArray after = bytes();
    lastRecord.undo();
    QCOMPARE(bytes(), before);
    lastRecord.redo();
    QCOMPARE(bytes(), after);
    // Puts the last figure back, so the next case starts from all three.
    lastRecord.undo();

    // A restored figure comes back on top, whatever its place was.
    KwUndoDelete<KwFigure, KwFigureVector> middleRecord(m_page.get(), middle);
    m_page->remove(middle);
    const QByteArray withoutMiddle = bytes();
    middleRecord.undo();
    // The order is compared here, because the bytes cannot match the first snapshot once the
    // middle figure is on top.
    QCOMPARE(m_page->items(), (QVector<KwFigure *>{first, last, middle}));
    middleRecord.redo();
    QCOMPARE(bytes(), withoutMiddle);
}

void TestFigureUndo::group()
{
    // Dissolving appends the members, so they were last before grouping too.
    KwTestFigure *other = figure(KwVector(7000, 7000), KwVector(8000, 8000));
    // These coordinates fall on quarters of the frame, such as 500 / 2000 = 0.25, which binary
    // floating point holds exactly. That lets the conversion to thousandths and back reproduce the
    // same bytes.
    KwTestFigure *a = figure(KwVector(1500, 3000), KwVector(2500, 5000));
    KwTestFigure *b = figure(KwVector(1000, 2000), KwVector(3000, 6000));
    const QByteArray ungrouped = bytes({a, b});
    KwTestGroup *g = groupOf(a, b);
    KwUndoGroup record(m_page.get(), g);
    const QByteArray grouped = bytes({a, b});
    // The frame stays empty until the first undo, which fills it in.
    QVERIFY(record.frame().isEmpty());

    record.undo();
    // The members are back on the page in page units, after the figures already there.
    QCOMPARE(m_page->items(), (QVector<KwFigure *>{other, a, b}));
    QVERIFY(a->controlPoints().position(0).fuzzyEquals(1500, 3000));
    QVERIFY(a->controlPoints().groupRectangle().isEmpty());
    QCOMPARE(a->groupCount(), uchar(0));
    QVERIFY(!record.frame().isEmpty());
    QCOMPARE(bytes({a, b}), ungrouped);
    record.redo();
    QCOMPARE(bytes({a, b}), grouped);
    QCOMPARE(a->groupCount(), uchar(1));
    QCOMPARE(m_page->items().last(), static_cast<KwFigure *>(g));
    record.undo();
    QCOMPARE(bytes({a, b}), ungrouped);
}

// The reverse of the group record: redo dissolves and undo regroups. The arguments are reversed
// too, group first and page second.
void TestFigureUndo::ungroup()
{
    KwTestFigure *a = figure(KwVector(1500, 3000), KwVector(2500, 5000));
    KwTestFigure *b = figure(KwVector(1000, 2000), KwVector(3000, 6000));
    KwTestGroup *g = groupOf(a, b);
    const QByteArray grouped = bytes({a, b});
    KwUndoUngroup record(g, m_page.get());
    // The page dissolves the group the way the record's redo does.
    record.redo();
    const QByteArray ungrouped = bytes({a, b});
    QVERIFY(ungrouped != grouped);
    record.undo();
    QCOMPARE(bytes({a, b}), grouped);
    record.redo();
    QCOMPARE(bytes({a, b}), ungrouped);
}

void TestFigureUndo::flatGroupFrame()
{
    // A group squeezed to a vertical line: its width is 0, and nothing divides by it.
    KwTestFigure *a = figure(KwVector(1500, 3000), KwVector(2500, 5000));
    KwTestFigure *b = figure(KwVector(1000, 2000), KwVector(3000, 6000));
    KwTestGroup *g = groupOf(a, b);
    // Puts the top right corner on the top left at (1000, 2000), so the top edge has length 0
    // while the left edge keeps its 4000.
    g->setControlPointPosition(1, g->controlPoints().position(0));
    KwUndoGroup record(m_page.get(), g);
    // Both steps are needed: undo takes the members to page units, and redo has to express them in
    // thousandths of the zero width again, where x must come out as 0.
    record.undo();
    record.redo();
    for (KwTestFigure *m : {a, b}) {
        for (int i = 0; i < m->controlPoints().size(); ++i) {
            QCOMPARE(m->controlPoints().position(i).x, 0.0);
            QVERIFY(std::isfinite(m->controlPoints().position(i).y));
        }
    }
}

void TestFigureUndo::layoutOrder()
{
    KwTestFigure *a = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *b = figure(KwVector(3000, 1000), KwVector(4000, 3000));
    const QByteArray before = bytes();
    // The record is given only the order before the change, so its undo has to keep the order it
    // replaces for redo to return to.
    KwUndoFigureOrder record(m_page.get());
    m_page->erase(0);
    m_page->append(a);
    QCOMPARE(m_page->items(), (QVector<KwFigure *>{b, a}));
    const QByteArray after = bytes();
    record.undo();
    QCOMPARE(bytes(), before);
    record.redo();
    QCOMPARE(bytes(), after);
    record.undo();
    QCOMPARE(bytes(), before);
    // A new copy replaces the held one.
    record.takeCopy(*m_page);
    // The copy just taken equals the page, so this undo must change nothing; the order {b, a} held
    // until then would show as a difference.
    record.undo();
    QCOMPARE(bytes(), before);
}

void TestFigureUndo::throughTheStack()
{
    // One step of two records, as the page records a move of two figures.
    KwTestFigure *a = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    KwTestFigure *b = figure(KwVector(3000, 1000), KwVector(4000, 3000));
    const QByteArray before = bytes();
    KwUndoStack stack;
    stack.beginGroup();
    for (KwTestFigure *f : {a, b}) {
        f->TranslateAllCP(KwVector(100, 50));
        QVERIFY(stack.addRecord(new KwUndoFigTranslate(f, 100, 50)));
    }
    stack.endGroup();
    const QByteArray after = bytes();
    // One pass must hand out both records of the step before nextUndo() returns null. The two
    // moves are independent, so the bytes do not tell in which order they were undone.
    stack.beginUndo();
    while (KwUndoRec *r = stack.nextUndo())
        r->undo();
    stack.endUndo();
    QCOMPARE(bytes(), before);
    stack.beginRedo();
    while (KwUndoRec *r = stack.nextRedo())
        r->redo();
    stack.endRedo();
    QCOMPARE(bytes(), after);
}

void TestFigureUndo::recordsHoldIdentities()
{
    // A record finds its figure by identity: it works however the registry's own list
    // has grown since, and does nothing once the figure is gone.
    KwTestFigure *f = figure(KwVector(1000, 1000), KwVector(2000, 3000));
    KwUndoFigTranslate record(f, 100, 100);
    for (int i = 0; i < 200; ++i)
        figure(KwVector(1, 1), KwVector(2, 2), false);
    // The figure was never moved, so undoing a shift of (100, 100) takes its first point from
    // (1000, 1000) to (900, 900).
    record.undo();
    QVERIFY(f->controlPoints().position(0).fuzzyEquals(900, 900));
    KwUndoFigReflect orphan(f, GADLine(KwVector(0, 0), KwVector(1, 0)));
    // From here on f must not be used. The orphan and null records have no result to compare; the
    // test passes if their calls return normally.
    m_page->clear();
    m_factory->clear();
    orphan.undo();
    orphan.redo();
    KwUndoFigModifyCP none(nullptr, 0, GADAttractedPoint(), GADAttractedPoint(), KwVector(),
                           KwVector());
    none.undo();
}

// The moc output is included below because the Q_OBJECT class is defined in this source file;
// without it the class would lack its meta-object code.
KW_TEST_MAIN(TestFigureUndo)
#include "tst_figureundo.moc"
