#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestfigure.h"

#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwsnapcontext.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>
#include <random>

namespace {

// The page state the snapping reads: a figure list, a tool, a square grid.
class KwTestSnapPage : public KwSnapContext
{
public:
    const KwFigureVector &snapFigures() const override { return figures; }
    int currentTool() const override { return tool; }
    bool isSnappingEnabled() const override { return snapping; }
    KwVector gridSnap(const QPoint &q) const override
    {
        return KwVector(std::round(double(q.x()) / spacing) * spacing,
                        std::round(double(q.y()) / spacing) * spacing);
    }
    double viewScale() const override { return 1.0; }
    void deselectFigure(KwFigure *figure) override { deselected.append(figure); }

    KwFigureVector figures;
    int tool = 0;
    bool snapping = true;
    double spacing = 1000.0;
    QList<KwFigure *> deselected;
};

// A figure the rebuild drops from the selection.
class KwDeadFigure : public KwTestLineFigure
{
public:
    using KwTestLineFigure::KwTestLineFigure;
    bool isAlive(int) const override { return false; }
};

bool near(const KwVector &a, const KwVector &b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}


// The page's figures as the snapping and the dependency update leave them, and the
// snapping's structures, as text: every number to its last bit, figures by their place
// on the page, shapes by their place among the shape candidates.
QString snapState(KwDrawWidget *page, const KwDrawSnapping &snapping)
{
    const KwFigureVector &figures = page->figures();
    QHash<int, int> placeOfId;
    QHash<const KwFigure *, int> placeOf;
    for (int i = 0; i < figures.size(); ++i) {
        placeOfId.insert(int(figures.at(i)->uniqueId()), i);
        placeOf.insert(figures.at(i), i);
    }
    QHash<const GADBase *, int> shapeOf;
    for (int i = 0; i < snapping.shapeCandidates.count(); ++i)
        shapeOf.insert(snapping.shapeCandidates.at(i).shape(), i);
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    const auto vector = [&](const KwVector &v) { return number(v.x) + QLatin1Char(',') + number(v.y); };
    const auto figure = [&](const KwFigure *f) {
        return f ? QString::number(placeOf.value(f, -2)) : QStringLiteral("-");
    };
    const auto id = [&](int i) { return i == -1 ? QStringLiteral("-") : QString::number(placeOfId.value(i, -2)); };
    const auto shape = [&](const GADBase *g) {
        return g ? QString::number(shapeOf.value(g, -2)) : QStringLiteral("-");
    };
    const auto link = [&](const GADDependency &d) {
        return QStringLiteral("L%1 %2 %3 %4 p%5 g%6,%7,%8 c%9 %10 q%11 n%12 %13,%14")
            .arg(d.level()).arg(id(d.parentID1()), id(d.parentID2()), id(d.parentID3()))
            .arg(d.pointID()).arg(d.grNum1()).arg(d.grNum2()).arg(d.grNum3()).arg(id(d.childID()))
            .arg(d.childCP()).arg(d.quadrant()).arg(d.parentNum())
            .arg(number(d.parameter().d1()), number(d.parameter().d2()));
    };
    const auto point = [&](const GADAttractedPoint &p) {
        return QStringLiteral("%1 w%2 k%3 f%4,%5 s%6,%7 %8 at %9\n")
            .arg(p.name()).arg(p.weight()).arg(p.kind()).arg(figure(p.figure1()), figure(p.figure2()))
            .arg(shape(p.shape1()), shape(p.shape2()), link(p.dependency()), vector(p.snapPosition()));
    };
    QString text;
    for (int i = 0; i < figures.size(); ++i) {
        const KwFigure *f = figures.at(i);
        text += QStringLiteral("figure %1 type %2\n").arg(i).arg(f->type());
        for (int k = 0; k < f->controlPoints().size(); ++k)
            text += QStringLiteral("  point %1 %2 %3\n")
                        .arg(k).arg(vector(f->controlPoints().position(k)), link(f->controlPoints().at(k).dependency()));
        for (const GADDependency &d : f->dependents())
            text += QStringLiteral("  holds %1\n").arg(link(d));
        for (const GADAttractedPoint &p : f->specialPoints())
            text += QStringLiteral("  own ") + point(p);
    }
    for (const GADAttractedPoint &p : snapping.snapSpecialPoints)
        text += QStringLiteral("special ") + point(p);
    for (const GADAttractedPoint &p : snapping.snapIntersections)
        text += QStringLiteral("crossing ") + point(p);
    for (const GADCandidate &c : snapping.shapeCandidates) {
        text += QStringLiteral("shape %1 n%2 e%3 w%4 %5 f%6,%7 %8,%9 k%10 %11:")
                    .arg(c.shape() ? c.shape()->type() : -1).arg(c.shapeNumber()).arg(c.isEnabled())
                    .arg(number(c.weight()), c.name(), figure(c.figure1()), figure(c.figure2()), id(c.id1()), id(c.id2()))
                    .arg(c.kind()).arg(link(c.dependency()));
        GADAttractedPointArray corners;
        if (c.shape())
            c.shape()->specialPoints(corners, 1);
        for (const GADAttractedPoint &p : qAsConst(corners))
            text += QLatin1Char(' ') + vector(p.snapPosition());
        text += QLatin1Char('\n');
    }
    return text;
}

// A page drawn as a teacher draws one, in the window: circles, then lines drawn from
// near a point of a figure already there to near another or to anywhere, each end taking
// what the snapping offers there (a centre, an end, the outline, a crossing, a guide).
void drawAttachedPage(KwDraw *window, QRandomGenerator &random)
{
    QWidget *canvas = window->drawCollection();
    KwDrawWidget *page = KwDrawTest::pageOf(window);
    const QRect shown(80, 60, 640, 420);
    const auto somewhere = [&] {
        return QPoint(shown.left() + int(random.bounded(shown.width())),
                      shown.top() + int(random.bounded(shown.height())));
    };
    page->setTool(KwFigureType::CircleCentreRadius);
    for (int i = 0; i < 6; ++i) {
        const QPoint centre = somewhere();
        KwDrawTest::drag(canvas, centre, centre + QPoint(25 + int(random.bounded(50)), 0));
    }
    page->setTool(KwFigureType::Line);
    const auto nearFigure = [&] {
        const KwFigure *f = page->figures().at(int(random.bounded(page->figures().size())));
        const QPoint at = page->toWidget(f->controlPoints().position(int(random.bounded(2))));
        return at + QPoint(int(random.bounded(7)) - 3, int(random.bounded(7)) - 3);
    };
    for (int i = 0; i < 14; ++i) {
        const QPoint from = nearFigure();
        KwDrawTest::drag(canvas, from, random.bounded(3) ? nearFigure() : somewhere());
    }
    page->setTool(0);
}

// Seeded drags of the page's figures, whole and by a handle, and steps undone between
// them; the page's state (snapState) after every move, release and undo.
QStringList dragAtRandom(KwDraw *window, QRandomGenerator &random, const KwDrawSnapping &snapping)
{
    QWidget *canvas = window->drawCollection();
    KwDrawWidget *page = KwDrawTest::pageOf(window);
    QStringList states;
    for (int step = 0; step < 24; ++step) {
        KwFigure *f = page->figures().at(int(random.bounded(page->figures().size())));
        const KwVector a = f->controlPoints().position(0);
        const KwVector b = f->controlPoints().position(1);
        const bool circle = f->type() == KwFigureType::CircleCentreRadius;
        QPoint grip;
        if (random.bounded(3) == 0)
            grip = page->toWidget(random.bounded(2) ? a : b);
        else
            grip = page->toWidget(circle ? a - (b - a) : (a + b) * 0.5);
        KwDrawTest::moveTo(canvas, grip + QPoint(1, 0));
        KwDrawTest::moveTo(canvas, grip);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        page->setSelection({f});
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        QPoint at = grip;
        for (int i = 0; i < 6; ++i) {
            at += QPoint(int(random.bounded(25)) - 12, int(random.bounded(25)) - 12);
            KwDrawTest::moveTo(canvas, at, Qt::LeftButton);
            canvas->repaint();
            states.append(snapState(page, snapping));
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
        states.append(snapState(page, snapping));
        if (step % 6 == 5) {
            page->undo();
            states.append(snapState(page, snapping));
        }
    }
    return states;
}
} // namespace

// The snap-candidate structures of a page and the attraction search over them.
class TestDrawSnapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void snapsToWhatTheUserMeans_data();
    void snapsToWhatTheUserMeans();
    void threeLinesGiveThreeCrossings();
    void commonTangentsOnlyForLineTools();
    void rebuildFollowsTheSettings();
    void optedOutFigureKeepsItsSpecialPoints();
    void editedFigureNeverSnapsToItself();
    void dependentsOfTheEditedFigureDoNotAttract();
    void modesAndModifiers_data();
    void modesAndModifiers();
    void shiftKeepsPointsButNoGuides();
    void perpendicularGuideMeetsCircle();
    void specialPointUnderThePointerWinsOverAGuide_data();
    void specialPointUnderThePointerWinsOverAGuide();
    void specialPointsWinOverGuidesAtRandom();
    void pointsOnGuidesAreNamedInWords();
    void bisectorOnlyInsideTheAngle();
    void angleVertexOfTwoLines();
    void resultKeepsItsShapesPastTheRebuild();
    void twoClickAngleMarkTakesPointsOnFigures();
    void prefilterKeepsTheResult();
    void droppedFigureIsPurged();
    void deadFiguresLeaveTheSelection();
    void movesRebuildOnlyWhatMoved_data();
    void movesRebuildOnlyWhatMoved();
    void searchMarksEndWithTheRebuildOfAMove();
    void indexedSearchFindsWhatTheFullOneFinds_data();
    void indexedSearchFindsWhatTheFullOneFinds();

private:
    KwTestLineFigure *line(const KwVector &a, const KwVector &b, bool onPage = true);
    KwTestCircleFigure *circle(const KwVector &centre, double radius, bool onPage = true);
    GADAttractedPoint search(const KwVector &pointer, KwFigure *edited = nullptr, int cp = 0,
                             int mode = 2);

    std::unique_ptr<GADFactory> m_factory;
    std::unique_ptr<KwTestSnapPage> m_page;
    std::unique_ptr<KwDrawSnapping> m_snapping;
};

void TestDrawSnapping::initTestCase()
{
    KwAOptionArray::instance().fill();
}

void TestDrawSnapping::init()
{
    KwTest::resetGlobals();
    m_factory = std::make_unique<GADFactory>();
    m_page = std::make_unique<KwTestSnapPage>();
    m_snapping = std::make_unique<KwDrawSnapping>(m_page.get());
}

void TestDrawSnapping::cleanup()
{
    m_snapping.reset();
    m_page.reset();
    m_factory.reset();
    KwKeyboard::clearOverride();
    GADSettings::setAttractionMode(2);
}

KwTestLineFigure *TestDrawSnapping::line(const KwVector &a, const KwVector &b, bool onPage)
{
    auto *f = new KwTestLineFigure(a, b);
    f->setType(1);
    m_factory->registerFigure(f);
    if (onPage)
        m_page->figures.append(f);
    return f;
}

KwTestCircleFigure *TestDrawSnapping::circle(const KwVector &centre, double radius, bool onPage)
{
    auto *f = new KwTestCircleFigure(centre, radius);
    f->setType(4);
    m_factory->registerFigure(f);
    if (onPage)
        m_page->figures.append(f);
    return f;
}

GADAttractedPoint TestDrawSnapping::search(const KwVector &pointer, KwFigure *edited, int cp,
                                           int mode)
{
    return m_snapping->attract(pointer, mode, edited, m_page->tool, cp);
}

void TestDrawSnapping::snapsToWhatTheUserMeans_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QPointF>("pointerAt");
    QTest::addColumn<QPointF>("expectedAt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");

    QTest::newRow("end of a line") << "line" << QPointF(5130, 2110) << QPointF(5000, 2000)
                                   << "End of line" << int(KwAOptionArray::EndOfLine);
    QTest::newRow("centre of a circle") << "circle" << QPointF(8120, 7930) << QPointF(8000, 8000)
                                        << "Centre" << int(KwAOptionArray::Centre);
    QTest::newRow("crossing of two lines") << "cross" << QPointF(4100, 4000)
                                           << QPointF(4000, 4000) << "Intersection"
                                           << int(KwAOptionArray::Intersection);
    // A new line from (0, 10000) to a circle of radius 3000 round (5000, 10000); the
    // pointer lies 50 beyond the touching point along the radius, so the tangent guide
    // through the start offers nothing nearer.
    QTest::newRow("tangent point") << "tangent" << QPointF(3170, 7560)
                                   << QPointF(3200, 7600) << "Tangent"
                                   << int(KwAOptionArray::Tangent);
}

void TestDrawSnapping::snapsToWhatTheUserMeans()
{
    QFETCH(QString, scene);
    QFETCH(QPointF, pointerAt);
    QFETCH(QPointF, expectedAt);
    const KwVector pointer(pointerAt.x(), pointerAt.y());
    KwVector expected(expectedAt.x(), expectedAt.y());
    QFETCH(QString, name);
    QFETCH(int, kind);

    KwFigure *edited = nullptr;
    KwFigure *target = nullptr;
    if (scene == "line") {
        target = line(KwVector(1000, 2000), KwVector(5000, 2000));
    } else if (scene == "circle") {
        target = circle(KwVector(8000, 8000), 1500);
    } else if (scene == "cross") {
        target = line(KwVector(2000, 2000), KwVector(6000, 6000));
        line(KwVector(2000, 6000), KwVector(6000, 2000));
    } else {
        target = circle(KwVector(5000, 10000), 3000);
        // The tangent point from (0, 10000): d = 5000, r = 3000, so it lies 1800 along
        // and 2400 across from the centre.
        expected = KwVector(5000 - 1800, 10000 - 2400);
        edited = line(KwVector(0, 10000), pointer, false);
    }
    m_snapping->rebuildSnapCandidates();
    QSignalSpy status(m_snapping.get(), &KwDrawSnapping::showStatus);
    const GADAttractedPoint found = search(pointer, edited, 0);
    if (scene == "tangent")
        QCOMPARE(found.dependency().level(), int(KwLL_LOCKEDTOTANGENTPOINT));
    QVERIFY2(near(found.snapPosition(), expected, 1e-3),
             qPrintable(QString("%1 %2").arg(found.snapPosition().x).arg(found.snapPosition().y)));
    QCOMPARE(found.name(), name);
    QCOMPARE(found.kind(), kind);
    QCOMPARE(found.figure1(), target);
    QCOMPARE(found.dependency().parentID1(), int(target->uniqueId()));
    QVERIFY(near(found.rawPosition(), pointer));
    QCOMPARE(found.editedFigure(), edited);
    QCOMPARE(m_snapping->attractedFigure1(), target);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), name);
    QCOMPARE(status.at(0).at(1).toInt(), 2000);
}

void TestDrawSnapping::threeLinesGiveThreeCrossings()
{
    KwFigure *a = line(KwVector(0, 0), KwVector(10000, 0));
    KwFigure *b = line(KwVector(0, -5000), KwVector(10000, 5000));
    KwFigure *c = line(KwVector(8000, -5000), KwVector(8000, 5000));
    m_snapping->rebuildSnapCandidates();

    QCOMPARE(m_snapping->shapeCandidates.count(), 3);
    const GADAttractedPointArray &crossings = m_snapping->snapIntersections;
    QCOMPARE(crossings.size(), 3);
    struct Expected
    {
        KwFigure *first;
        KwFigure *second;
        KwVector at;
    } expected[] = {{a, b, KwVector(5000, 0)}, {a, c, KwVector(8000, 0)}, {b, c, KwVector(8000, 3000)}};
    for (int i = 0; i < 3; ++i) {
        const GADAttractedPoint &p = crossings.at(i);
        QVERIFY(near(p.snapPosition(), expected[i].at));
        QCOMPARE(p.figure1(), expected[i].first);
        QCOMPARE(p.figure2(), expected[i].second);
        QCOMPARE(p.dependency().parentID1(), int(expected[i].first->uniqueId()));
        QCOMPARE(p.dependency().parentID2(), int(expected[i].second->uniqueId()));
        QCOMPARE(p.dependency().pointID(), 0);
        QCOMPARE(p.dependency().level(), int(KwLL_LOCKEDTOINTERSECTION));
        QCOMPARE(p.kind(), int(KwAOptionArray::Intersection));
        QCOMPARE(p.shape1(), m_snapping->shapeCandidates.at(i < 2 ? 0 : 1).shape());
    }
    // Each is found by the search, in grid mode too while the setting allows figures.
    for (const Expected &e : expected) {
        for (int mode : {1, 2}) {
            const GADAttractedPoint found = search(e.at + KwVector(90, -60), nullptr, 0, mode);
            QVERIFY(near(found.snapPosition(), e.at));
            QCOMPARE(found.name(), QStringLiteral("Intersection"));
        }
    }
}

void TestDrawSnapping::commonTangentsOnlyForLineTools()
{
    KwFigure *q = circle(KwVector(5000, 5000), 1000);
    KwFigure *s = circle(KwVector(12000, 5000), 2000);
    auto tangents = [this]() {
        QVector<const GADAttractedPoint *> found;
        for (const GADAttractedPoint &p : qAsConst(m_snapping->snapSpecialPoints)) {
            if (p.kind() == KwAOptionArray::TangentToBothCircles)
                found.append(&p);
        }
        return found;
    };
    m_page->tool = 0;
    m_snapping->rebuildSnapCandidates();
    QVERIFY(tangents().isEmpty());

    m_page->tool = 1;
    m_snapping->rebuildSnapCandidates();
    const auto found = tangents();
    QCOMPARE(found.size(), 8);
    const auto *cq = static_cast<const GADCircle *>(q->geometry());
    const auto *cs = static_cast<const GADCircle *>(s->geometry());
    for (int i = 0; i < 8; ++i) {
        const GADAttractedPoint &p = *found.at(i);
        KwFigure *own = i < 4 ? q : s;
        QCOMPARE(p.figure1(), own);
        QCOMPARE(p.figure2(), i < 4 ? s : q);
        QCOMPARE(p.dependency().pointID(), i % 4 + 1);
        QCOMPARE(p.dependency().level(), int(KwLL_LOCKEDTOCOT));
        QCOMPARE(p.name(), QStringLiteral("Tangent to both circles"));
        // Four on each circle.
        const GADCircle *c = i < 4 ? cq : cs;
        QVERIFY(std::fabs((p.snapPosition() - c->centre()).length() - c->radius()) < 1e-6);
    }
    // Crossing circles have no inner tangents, and nothing stands in for them.
    static_cast<GADCircle *>(s->geometry())->setCentre(KwVector(6500, 5000));
    s->setControlPointPosition(0, KwVector(6500, 5000));
    s->setControlPointPosition(1, KwVector(8500, 5000));
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(tangents().size(), 4);
}

void TestDrawSnapping::rebuildFollowsTheSettings()
{
    KwFigure *a = line(KwVector(0, 0), KwVector(10000, 0));
    KwFigure *b = line(KwVector(5000, -5000), KwVector(5000, 5000));
    for (int mode : {0, 1}) {
        GADSettings::setAttractionMode(mode);
        m_snapping->rebuildSnapCandidates();
        QVERIFY(m_snapping->snapSpecialPoints.isEmpty());
        QVERIFY(m_snapping->snapIntersections.isEmpty());
        QCOMPARE(m_snapping->shapeCandidates.count(), 0);
    }
    GADSettings::setAttractionMode(2);
    m_page->snapping = false;
    m_snapping->rebuildSnapCandidates();
    QVERIFY(m_snapping->snapSpecialPoints.isEmpty());

    // A dependent figure needs the structures even with attraction off.
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(int(a->uniqueId()));
    d.setChildID(int(b->uniqueId()));
    d.setPointID(1);
    b->setControlPointDependency(0, d);
    b->registerWithParents();
    QVERIFY(!a->dependents().empty());
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(m_snapping->shapeCandidates.count(), 2);
    QCOMPARE(m_snapping->snapIntersections.size(), 1);
    QVERIFY(!m_snapping->snapSpecialPoints.isEmpty());
}

void TestDrawSnapping::optedOutFigureKeepsItsSpecialPoints()
{
    line(KwVector(0, 0), KwVector(10000, 0));
    KwFigure *quiet = line(KwVector(5000, -5000), KwVector(5000, 5000));
    quiet->setOffersShapeCandidate(false);
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(m_snapping->shapeCandidates.count(), 1);
    QVERIFY(m_snapping->snapIntersections.isEmpty());
    const int own = std::count_if(m_snapping->snapSpecialPoints.begin(),
                                  m_snapping->snapSpecialPoints.end(),
                                  [quiet](const GADAttractedPoint &p) { return p.figure1() == quiet; });
    QVERIFY(own > 0);
}

void TestDrawSnapping::editedFigureNeverSnapsToItself()
{
    // The end point 1 of the edited line is dragged next to its own mid point and
    // across another line; its own points and crossings must not catch it.
    KwTestLineFigure *edited = line(KwVector(0, 0), KwVector(8000, 0));
    line(KwVector(4000, -3000), KwVector(4000, 3000));
    m_snapping->rebuildSnapCandidates();
    for (int mode : {1, 2, 3}) {
        const GADAttractedPoint found = search(KwVector(4080, 40), edited, 1, mode);
        QVERIFY2(found.figure1() != edited, qPrintable(found.name()));
        QVERIFY(found.figure2() != edited);
    }
    // Its own special point right under the pointer: the other line's point on figure
    // wins instead.
    const GADAttractedPoint own = search(KwVector(2000, 0), edited, 1);
    QVERIFY(own.figure1() != edited);
    for (const GADCandidate &c : m_snapping->shapeCandidates)
        QCOMPARE(c.isEnabled(), c.figure1() != edited);
    // The marks last until the next rebuild.
    m_snapping->rebuildSnapCandidates();
    for (const GADCandidate &c : m_snapping->shapeCandidates)
        QVERIFY(c.isEnabled());
}

void TestDrawSnapping::dependentsOfTheEditedFigureDoNotAttract()
{
    KwTestLineFigure *edited = line(KwVector(0, 0), KwVector(8000, 0));
    // child hangs on the edited line's end; its other end is a tempting special point.
    KwTestLineFigure *child = line(KwVector(8000, 0), KwVector(8000, 5000));
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(int(edited->uniqueId()));
    d.setChildID(int(child->uniqueId()));
    d.setPointID(1);
    child->setControlPointDependency(0, d);
    child->registerWithParents();
    KwTestLineFigure *other = line(KwVector(8200, 5100), KwVector(12000, 5100));
    m_snapping->rebuildSnapCandidates();

    const GADAttractedPoint found = search(KwVector(8050, 5050), edited, 0);
    QVERIFY(found.figure1() != child);
    QVERIFY(found.figure1() != edited);
    QCOMPARE(found.figure1(), other);
    // Without an edit the child's end wins.
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint plain = search(KwVector(8050, 5050));
    QCOMPARE(plain.figure1(), child);
}

void TestDrawSnapping::modesAndModifiers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QPointF>("expectedAt");
    QTest::addColumn<QString>("name");

    const QPointF pointer(3456.7, 2345.6);
    QTest::newRow("mode 0 truncates") << 0 << int(Qt::NoModifier) << QPointF(3456, 2345)
                                      << "Point";
    QTest::newRow("mode 1 grid") << 1 << int(Qt::NoModifier) << QPointF(3000, 2000)
                                 << "Grid Point";
    QTest::newRow("mode 2 grid") << 2 << int(Qt::NoModifier) << QPointF(3000, 2000)
                                 << "Grid Point";
    QTest::newRow("control exact") << 2 << int(Qt::ControlModifier) << pointer << "Point";
    QTest::newRow("alt pointer") << 2 << int(Qt::AltModifier) << QPointF(3456, 2345) << "Point";
    QTest::newRow("alt mode 1") << 1 << int(Qt::AltModifier) << QPointF(3456, 2345) << "Point";
}

void TestDrawSnapping::modesAndModifiers()
{
    QFETCH(int, mode);
    QFETCH(int, keys);
    QFETCH(QPointF, expectedAt);
    QFETCH(QString, name);

    // A figure far from the pointer: only the grid or the pointer can win.
    line(KwVector(20000, 20000), KwVector(25000, 20000));
    m_snapping->rebuildSnapCandidates();
    KwKeyboard::setOverride(Qt::KeyboardModifiers(keys));
    QSignalSpy status(m_snapping.get(), &KwDrawSnapping::showStatus);
    const GADAttractedPoint found = search(KwVector(3456.7, 2345.6), nullptr, 0, mode);
    QCOMPARE(found.position(), expectedAt);
    QCOMPARE(found.name(), name);
    QCOMPARE(found.weight(), 100);
    QCOMPARE(found.kind(), 0);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), name);

    // Control holds the pointer even right beside a line's end.
    if (keys == Qt::ControlModifier) {
        const GADAttractedPoint beside = search(KwVector(20050.5, 20040), nullptr, 0, mode);
        QCOMPARE(beside.position(), QPointF(20050.5, 20040));
        QCOMPARE(beside.name(), QStringLiteral("Point"));
    }
}

void TestDrawSnapping::shiftKeepsPointsButNoGuides()
{
    // A new line from (1000, 1000) dragged near the foot of the perpendicular on the
    // horizontal line: without Shift the foot attracts, with Shift only the end.
    line(KwVector(0, 5000), KwVector(10000, 5000));
    KwTestLineFigure *edited = line(KwVector(3000, 1000), KwVector(3000, 4900), false);
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint foot = search(KwVector(3060, 4960), edited, 0);
    QCOMPARE(foot.kind(), int(KwAOptionArray::PerpendicularToLine));
    QVERIFY(near(foot.snapPosition(), KwVector(3000, 5000)));

    KwKeyboard::setOverride(Qt::ShiftModifier);
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint shifted = search(KwVector(3060, 4960), edited, 0);
    QVERIFY(shifted.kind() != KwAOptionArray::PerpendicularToLine);
    QCOMPARE(m_snapping->relativeCandidates.count(), 0);
    const GADAttractedPoint end = search(KwVector(9950, 4980), edited, 0);
    QCOMPARE(end.name(), QStringLiteral("End of line"));
}

void TestDrawSnapping::perpendicularGuideMeetsCircle()
{
    // The edited line starts on a horizontal line; the perpendicular guide through its
    // start, x = 5000, crosses the circle above at y = 3000 + sqrt(3) * 1000.
    KwFigure *base = line(KwVector(0, 8000), KwVector(10000, 8000));
    KwFigure *round = circle(KwVector(6000, 3000), 2000);
    KwTestLineFigure *edited = line(KwVector(5000, 8000), KwVector(5000, 6000), false);
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint found = search(KwVector(5030, 4760), edited, 0);
    QVERIFY2(near(found.snapPosition(), KwVector(5000, 3000 + std::sqrt(3.0) * 1000), 1e-6),
             qPrintable(QString("%1 %2 %3").arg(found.name()).arg(found.snapPosition().x).arg(found.snapPosition().y)));
    QCOMPARE(found.name(), QStringLiteral("Intersection of figure and Perpendicular to line"));
    QCOMPARE(found.dependency().level(), int(KwLL_FIGINTPERP));
    QCOMPARE(found.figure1(), base);
    QCOMPARE(found.figure2(), round);
    QCOMPARE(found.dependency().parentID1(), int(round->uniqueId()));
    QCOMPARE(found.dependency().parentID2(), int(base->uniqueId()));
}

void TestDrawSnapping::specialPointUnderThePointerWinsOverAGuide_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QPointF>("anchor"); // the edited line's first point, where guides start
    QTest::addColumn<QPointF>("pointerAt");
    QTest::addColumn<QPointF>("expectedAt"); // x = -1: a point of the circle on the guide
    QTest::addColumn<QString>("name");

    // A circle about (10000, 9000) of radius 4000 and its diameter as a line; the guide
    // through (6000, 9000) parallel to the diameter passes through the pointer 30 short of
    // the diameter's end.
    QTest::newRow("diameter's end on the circle") << "semicircle" << QPointF(6000, 9000)
                                                  << QPointF(13970, 9000) << QPointF(14000, 9000)
                                                  << "Intersection";
    QTest::newRow("end of a line") << "line" << QPointF(2000, 2000) << QPointF(7975, 2000)
                                   << QPointF(8000, 2000) << "End of line";
    // The line through the centre of the circle about (5000, 5000).
    QTest::newRow("centre") << "circle" << QPointF(1000, 1000) << QPointF(4982, 4982)
                            << QPointF(5000, 5000) << "Centre";
    QTest::newRow("crossing of two lines") << "cross" << QPointF(1000, 3000) << QPointF(4975, 3000)
                                           << QPointF(5000, 3000) << "Intersection";
    // The tangent from (0, 10000) to the circle about (5000, 10000) of radius 3000 touches
    // it at (3200, 7600); the pointer lies on the tangent, 20 short of it.
    QTest::newRow("touching point") << "tangent" << QPointF(0, 10000) << QPointF(3184, 7612)
                                    << QPointF(3200, 7600) << "Tangent";
    // The line through the centre meets the circle at (5000 - 1000 sqrt 2) in both
    // coordinates; the pointer lies on it 20 short.
    QTest::newRow("point of the circle") << "circle" << QPointF(1000, 1000)
                                         << QPointF(5000 - 1000 * std::sqrt(2.0) - 14.1,
                                                    5000 - 1000 * std::sqrt(2.0) - 14.1)
                                         << QPointF(-1, -1)
                                         << "Intersection of figure and Line through centre";
}

// A special point (an end, a centre, a crossing, a touching point, the point where a guide
// meets a figure) a pixel from the pointer wins over the guide passing through the pointer,
// whose point the score alone puts first: the point lands where the user means, tied to
// the figures there, not a few hundredths of a millimetre beside it on the guide.
void TestDrawSnapping::specialPointUnderThePointerWinsOverAGuide()
{
    QFETCH(QString, scene);
    QFETCH(QPointF, anchor);
    QFETCH(QPointF, pointerAt);
    QFETCH(QPointF, expectedAt);
    QFETCH(QString, name);
    KwVector centre;
    double radius = 0;
    if (scene == "semicircle") {
        centre = KwVector(10000, 9000);
        radius = 4000;
        line(KwVector(6000, 9000), KwVector(14000, 9000));
    } else if (scene == "line") {
        line(KwVector(2000, 2000), KwVector(8000, 2000));
    } else if (scene == "circle") {
        centre = KwVector(5000, 5000);
        radius = 2000;
    } else if (scene == "cross") {
        line(KwVector(1000, 3000), KwVector(9000, 3000));
        line(KwVector(5000, 0), KwVector(5000, 8000));
    } else if (scene == "tangent") {
        centre = KwVector(5000, 10000);
        radius = 3000;
    }
    if (radius > 0)
        circle(centre, radius);
    const KwVector pointer(pointerAt.x(), pointerAt.y());
    KwTestLineFigure *edited = line(KwVector(anchor.x(), anchor.y()), pointer, false);
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint found = search(pointer, edited, 0);
    const QString what = QStringLiteral("%1 at %2, %3 (%4)").arg(found.name()).arg(found.snapPosition().x)
                             .arg(found.snapPosition().y).arg(found.dependency().toText());
    // A guide does pass through the pointer.
    bool guideThrough = false;
    for (const GADCandidate &guide : m_snapping->relativeCandidates) {
        KwParameter unused;
        guideThrough |= (guide.shape()->nearestPoint(pointer, unused, 0) - pointer).length() < 1;
    }
    QVERIFY(guideThrough);
    QCOMPARE(found.name(), name);
    if (expectedAt.x() < 0) {
        QVERIFY2(std::fabs((found.snapPosition() - centre).length() - radius) < 1e-6, qPrintable(what));
        QVERIFY2(std::fabs(found.snapPosition().x - found.snapPosition().y) < 1e-6, qPrintable(what));
    } else {
        QVERIFY2(near(found.snapPosition(), KwVector(expectedAt.x(), expectedAt.y()), 1e-6), qPrintable(what));
    }
    for (int onGuide : {KwLL_ONLINEPERP, KwLL_ONEQUALLENGTH, KwLL_ONANGLEBISECT, KwLL_ONLINEPARA,
                        KwLL_ONCIRCLECENTRELINE, KwLL_ONLINETANGENT, KwLL_FREE})
        QVERIFY2(found.dependency().level() != onGuide, qPrintable(what));
}

// Random lines and circles, each alone in its part of the page: the pointer on a guide a
// few units to two hundred from a circle's centre (on the line through it) or from a line's
// end (on the guide parallel to the line through a point beyond it) snaps to that centre or
// end exactly, never to the guide.
void TestDrawSnapping::specialPointsWinOverGuidesAtRandom()
{
    std::mt19937 generator(20261225);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        m_page->figures.clear();
        const KwVector special(4000 + 22000 * unit(generator), 4000 + 22000 * unit(generator));
        const double turn = 2 * M_PI * unit(generator);
        const KwVector u(std::cos(turn), std::sin(turn));
        const double shortBy = 3 + 197 * unit(generator);
        KwVector anchor;
        KwVector pointer;
        const bool ofCircle = trial % 2 == 0;
        if (ofCircle) {
            // The anchor anywhere beyond the circle; the pointer on its way to the centre.
            circle(special, 1000 + 2000 * unit(generator));
            anchor = special + u * (6000 + 4000 * unit(generator));
            pointer = special + u * shortBy;
        } else {
            // The line ends at special; the anchor lies on its line beyond the end.
            line(special - u * (3000 + 3000 * unit(generator)), special);
            anchor = special + u * (2000 + 4000 * unit(generator));
            pointer = special + u * (unit(generator) < 0.5 ? shortBy : -shortBy);
        }
        // Figures elsewhere on the page, farther than a centimetre from the special point.
        for (int other = 0; other < 3; ++other) {
            const KwVector at(30000 * unit(generator), 30000 * unit(generator));
            if ((at - special).length() < 8000)
                continue;
            circle(at, 300 + 500 * unit(generator));
        }
        KwTestLineFigure *edited = line(anchor, pointer, false);
        m_snapping->rebuildSnapCandidates();
        const GADAttractedPoint found = search(pointer, edited, 0);
        QVERIFY2(near(found.snapPosition(), special, 1e-6),
                 qPrintable(QStringLiteral("trial %1: %2 at %3, %4 for %5, %6").arg(trial).arg(found.name())
                                .arg(found.snapPosition().x).arg(found.snapPosition().y).arg(special.x).arg(special.y)));
        QCOMPARE(found.name(), ofCircle ? QStringLiteral("Centre") : QStringLiteral("End of line"));
        m_page->figures.clear();
    }
}

// The points found on guides are named by their kind and the guide's name with one space
// between the words, whichever guide they lie on: "Intersection of figure and Perpendicular
// to line" read "Intersection of figure andPerpendicular to line".
void TestDrawSnapping::pointsOnGuidesAreNamedInWords()
{
    line(KwVector(2000, 8000), KwVector(12000, 8000));
    line(KwVector(2000, 8000), KwVector(2000, 2000));
    circle(KwVector(8000, 4000), 1500);
    circle(KwVector(11000, 12000), 2500);
    KwTestLineFigure *edited = line(KwVector(5000, 11000), KwVector(5000, 11000), false);
    const QRegularExpression joined(QStringLiteral("[a-z][A-Z]|  |^ | $"));
    QSet<QString> names;
    for (int x = 0; x < 16000; x += 170) {
        for (int y = 0; y < 16000; y += 170) {
            m_snapping->rebuildSnapCandidates();
            const GADAttractedPoint found = search(KwVector(x + 0.5, y + 0.5), edited, 0);
            QVERIFY2(!joined.match(found.name()).hasMatch(), qPrintable(found.name()));
            names.insert(found.name());
        }
    }
    QVERIFY2(names.contains(QStringLiteral("Intersection of figure and Perpendicular to line")),
             qPrintable(QStringList(names.values()).join(QStringLiteral("; "))));
    bool gridOnGuide = false;
    for (const QString &name : qAsConst(names))
        gridOnGuide |= name.startsWith(QStringLiteral("Grid point on ")) && name != QStringLiteral("Grid point on figure");
    QVERIFY(gridOnGuide);
}

void TestDrawSnapping::bisectorOnlyInsideTheAngle()
{
    // Two segments from the vertex (5000, 5000): one to the right, one up. The edited
    // line starts at the vertex; the pointer sits on the diagonal inside the angle, no
    // grid point near it.
    m_page->spacing = 10000;
    KwFigure *right = line(KwVector(5000, 5000), KwVector(9000, 5000));
    KwFigure *up = line(KwVector(5000, 5000), KwVector(5000, 1000));
    KwTestLineFigure *edited = line(KwVector(5000, 5000), KwVector(7000, 3000), false);
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint inside = search(KwVector(7030, 2980), edited, 0);
    QCOMPARE(inside.name(), QStringLiteral("Angle Bisector"));
    QCOMPARE(inside.dependency().level(), int(KwLL_ONANGLEBISECT));
    QCOMPARE(inside.dependency().parentID1(), int(right->uniqueId()));
    QCOMPARE(inside.dependency().parentID2(), int(up->uniqueId()));
    QVERIFY(std::fabs(inside.snapPosition().x - 5000 + inside.snapPosition().y - 5000) < 1e-6);

    // Exactly one of the two bisector candidates is usable; the other is collapsed.
    int usable = 0;
    for (const GADCandidate &c : m_snapping->relativeCandidates) {
        if (c.kind() != KwAOptionArray::AngleBisector)
            continue;
        const auto *b = static_cast<const GADLine *>(c.shape());
        if (!(near(b->start(), KwVector(0, 0)) && near(b->end(), KwVector(0, 0))))
            ++usable;
    }
    QCOMPARE(usable, 1);
    // The other diagonal, outside the angle, offers no bisector.
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint outside = search(KwVector(3030, 2980), edited, 0);
    QVERIFY(outside.name() != QStringLiteral("Angle Bisector"));
}

void TestDrawSnapping::angleVertexOfTwoLines()
{
    KwFigure *a = line(KwVector(0, 5000), KwVector(10000, 5000));
    KwFigure *b = line(KwVector(5000, 0), KwVector(5000, 10000));
    circle(KwVector(5000, 5000), 300);
    m_snapping->rebuildSnapCandidates();
    QSignalSpy status(m_snapping.get(), &KwDrawSnapping::showStatus);
    // Pointer in the upper right quarter, 100 right and 100 up of the crossing.
    const KwVector pointer(5100, 4900);
    const GADAttractedPoint r =
        m_snapping->attract(pointer, 2, nullptr, KwDrawSnapping::OneClickAngleMark, 0);
    QVERIFY(near(r.snapPosition(), KwVector(5000, 5000)));
    QCOMPARE(r.kind(), 32);
    QCOMPARE(r.name(), QStringLiteral("Angle"));
    QCOMPARE(r.weight(), 400);
    QCOMPARE(r.figure1(), a);
    QCOMPARE(r.figure2(), b);
    QVERIFY(std::fabs(r.dependency().parameter().d1() - std::sqrt(2.0) * 100) < 1e-9);
    QCOMPARE(r.dependency().parameter().ref(), 0);
    double angle = 0;
    QCOMPARE(r.dependency().quadrant(), angleMarkGeometry(*r.shape1(), *r.shape2(), pointer, angle));
    QVERIFY(r.dependency().quadrant() != 0);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Angle"));
    // The line-circle crossings were switched off for the vertex search.
    for (const GADAttractedPoint &p : qAsConst(m_snapping->snapIntersections)) {
        if (p.shape1()->type() != GADBase::Line || p.shape2()->type() != GADBase::Line)
            QCOMPARE(p.weight(), 0);
    }

    // Far from the crossing the vertex is still found; the distance tells the caller.
    const GADAttractedPoint far =
        m_snapping->attract(KwVector(20000, 5000), 2, nullptr, 48, 0);
    QVERIFY(near(far.snapPosition(), KwVector(5000, 5000)));
    QCOMPARE(far.dependency().parameter().d1(), 15000.0);

    // Without two lines: the pointer itself, no status text.
    m_page->figures.remove(a);
    m_page->figures.remove(b);
    m_snapping->rebuildSnapCandidates();
    status.clear();
    const GADAttractedPoint none =
        m_snapping->attract(KwVector(20000.7, 20000.2), 2, nullptr, 48, 0);
    QCOMPARE(none.position(), QPointF(20000, 20000));
    QCOMPARE(none.weight(), 0);
    QCOMPARE(status.count(), 0);
}

// The page keeps the last result and paints its guide after later rebuilds and searches,
// which free the candidates' shapes: the result holds its own copies.
void TestDrawSnapping::resultKeepsItsShapesPastTheRebuild()
{
    line(KwVector(0, 5000), KwVector(10000, 5000));
    line(KwVector(5000, 0), KwVector(5000, 10000));
    m_snapping->rebuildSnapCandidates();
    const GADAttractedPoint r =
        m_snapping->attract(KwVector(5100, 4900), 2, nullptr, KwDrawSnapping::OneClickAngleMark, 0);
    QVERIFY(r.shape1() && r.shape2());
    for (const GADCandidate &candidate : m_snapping->shapeCandidates) {
        QVERIFY(candidate.shape() != r.shape1());
        QVERIFY(candidate.shape() != r.shape2());
    }
    const GADAttractedPoint kept = r;
    m_snapping->rebuildSnapCandidates();
    m_snapping->attract(KwVector(2000, 2000), 2, nullptr, 1, 0);
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(kept.shape1()->type(), int(GADBase::Line));
    const auto *first = static_cast<const GADLine *>(kept.shape1());
    const auto *second = static_cast<const GADLine *>(kept.shape2());
    QVERIFY(near(first->start(), KwVector(0, 5000)) && near(first->end(), KwVector(10000, 5000)));
    QVERIFY(near(second->start(), KwVector(5000, 0)) && near(second->end(), KwVector(5000, 10000)));
}

void TestDrawSnapping::twoClickAngleMarkTakesPointsOnFigures()
{
    KwFigure *a = line(KwVector(0, 5000), KwVector(10000, 5000));
    line(KwVector(5000, 0), KwVector(5000, 10000));
    m_page->tool = KwDrawSnapping::TwoClickAngleMark;
    m_snapping->rebuildSnapCandidates();
    // Beside the end and the crossing: neither wins, nor the grid; the point on the
    // line does.
    const GADAttractedPoint found = search(KwVector(9950, 5040));
    QCOMPARE(found.kind(), int(KwAOptionArray::PointOnFigure));
    QCOMPARE(found.figure1(), a);
    QVERIFY(near(found.snapPosition(), KwVector(9950, 5000)));
    // Far from every figure nothing has weight: the status is cleared.
    QSignalSpy status(m_snapping.get(), &KwDrawSnapping::showStatus);
    const GADAttractedPoint none = search(KwVector(20000, 20000));
    QCOMPARE(none.weight(), 0);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QString());
    QCOMPARE(status.at(0).at(1).toInt(), 1);
}

void TestDrawSnapping::prefilterKeepsTheResult()
{
    // A crowded corner of lines and circles in unlimited mode, where every guide meets
    // many figures; the search with and without the prefilter must agree everywhere.
    GADSettings::setAttractionMode(3);
    m_page->spacing = 500;
    std::mt19937 generator(4711);
    std::uniform_real_distribution<double> at(0.0, 8000.0);
    std::uniform_real_distribution<double> size(200.0, 3000.0);
    for (int i = 0; i < 40; ++i) {
        const KwVector a(at(generator), at(generator));
        if (i % 2 == 0)
            line(a, KwVector(at(generator), at(generator)));
        else
            circle(a, size(generator));
    }
    KwTestLineFigure *edited = line(KwVector(4000, 4000), KwVector(4000, 4000), false);
    KwDrawSnapping plain(m_page.get());
    plain.setCrossingPrefilter(false);
    int crossings = 0;
    for (int i = 0; i < 400; ++i) {
        edited->setControlPointPosition(0, KwVector(int(at(generator)), int(at(generator))));
        const KwVector pointer(at(generator), at(generator));
        m_snapping->rebuildSnapCandidates();
        plain.rebuildSnapCandidates();
        const GADAttractedPoint fast = search(pointer, edited, 0, 3);
        const GADAttractedPoint full = plain.attract(pointer, 3, edited, m_page->tool, 0);
        QVERIFY(near(fast.snapPosition(), full.snapPosition(), 0));
        QCOMPARE(fast.name(), full.name());
        QCOMPARE(fast.weight(), full.weight());
        QCOMPARE(fast.kind(), full.kind());
        QCOMPARE(fast.figure1(), full.figure1());
        QCOMPARE(fast.figure2(), full.figure2());
        QCOMPARE(fast.dependency().toText(), full.dependency().toText());
        if (full.name().startsWith(QStringLiteral("Intersection of figure and")))
            ++crossings;
    }
    // The case the prefilter is about does occur.
    QVERIFY(crossings > 0);
}

void TestDrawSnapping::droppedFigureIsPurged()
{
    line(KwVector(0, 0), KwVector(4000, 0));
    // Not registered: the test owns it and deletes it, as creation does with a figure
    // it drops.
    auto *dropped = new KwTestLineFigure(KwVector(10000, 0), KwVector(10000, 6000));
    dropped->setUniqueId(999);
    m_page->figures.append(dropped);
    line(KwVector(8000, 3000), KwVector(12000, 3000));
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(search(KwVector(10050, 5950)).figure1(), dropped);
    QCOMPARE(m_snapping->attractedFigure1(), dropped);
    QCOMPARE(m_snapping->snapIntersections.size(), 1);

    // Leaving the page without a word: the next search drops it.
    m_page->figures.remove(dropped);
    delete dropped;
    const GADAttractedPoint after = search(KwVector(10050, 5950));
    QVERIFY(after.figure1() != dropped);
    QVERIFY(after.figure2() != dropped);
    QVERIFY(m_snapping->attractedFigure1() != dropped);
    QVERIFY(m_snapping->snapIntersections.isEmpty());
    QCOMPARE(m_snapping->shapeCandidates.count(), 2);
    for (const GADAttractedPoint &p : qAsConst(m_snapping->snapSpecialPoints))
        QVERIFY(p.figure1() != dropped && p.figure2() != dropped);

    // Forgotten explicitly: gone at once, with the crossings on its shape.
    KwFigure *last = m_page->figures.at(1);
    m_snapping->rebuildSnapCandidates();
    m_page->figures.remove(last);
    m_snapping->forgetFigure(last);
    QCOMPARE(m_snapping->shapeCandidates.count(), 1);
    for (const GADAttractedPoint &p : qAsConst(m_snapping->snapSpecialPoints))
        QVERIFY(p.figure1() != last);
}

void TestDrawSnapping::deadFiguresLeaveTheSelection()
{
    line(KwVector(0, 0), KwVector(4000, 0));
    auto *dead = new KwDeadFigure(KwVector(0, 1000), KwVector(4000, 1000));
    m_factory->registerFigure(dead);
    m_page->figures.append(dead);
    m_snapping->rebuildSnapCandidates();
    QCOMPARE(m_page->deselected, QList<KwFigure *>{dead});
}

void TestDrawSnapping::movesRebuildOnlyWhatMoved_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("geometrically aware") << 2 << 20270203u;
    QTest::newRow("unlimited") << 3 << 20270205u;
}

// A drag rebuilds the snap candidates after every move from what moved and what hangs on
// it: the same seeded drags of figures hung on one another, once so and once with every
// rebuild taking the whole page, leave the page and its structures the same, bit for bit,
// after every move, release and undo.
void TestDrawSnapping::movesRebuildOnlyWhatMoved()
{
    QFETCH(int, mode);
    QFETCH(quint32, seed);
    KwDrawTest::SilentDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    QStringList runs[2];
    int inPlace[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        GADSettings::setAttractionMode(mode);
        auto window = KwDrawTest::makeShownWindow();
        QVERIFY(window);
        KwDrawWidget *page = KwDrawTest::pageOf(window.get());
        auto *snapping = page->findChild<KwDrawSnapping *>();
        QVERIFY(snapping);
        snapping->setRebuildsInPlace(run == 0);
        QRandomGenerator random(seed);
        drawAttachedPage(window.get(), random);
        QVERIFY(page->figures().size() >= 15);
        runs[run] = dragAtRandom(window.get(), random, *snapping);
        inPlace[run] = snapping->rebuildsInPlace();
        window->collection()->setModified(false);
    }
    KwDialogs::setInstance(nullptr);
    QVERIFY2(inPlace[0] > 40, qPrintable(QString::number(inPlace[0])));
    QCOMPARE(inPlace[1], 0);
    QCOMPARE(runs[0].size(), runs[1].size());
    for (int i = 0; i < runs[0].size(); ++i) {
        if (runs[0].at(i) == runs[1].at(i))
            continue;
        const QStringList kept = runs[0].at(i).split(QLatin1Char('\n'));
        const QStringList full = runs[1].at(i).split(QLatin1Char('\n'));
        int line = 0;
        while (line < kept.size() && line < full.size() && kept.at(line) == full.at(line))
            ++line;
        QFAIL(qPrintable(QStringLiteral("state %1, line %2:\n  %3\nagainst the full rebuild's\n  %4")
                             .arg(i).arg(line).arg(kept.value(line), full.value(line))));
    }
    // The drags hung lines on others and moved what hangs: the comparison saw attachments.
    QVERIFY(runs[0].last().contains(QStringLiteral("holds")));
}

// What a search takes from the structures (the two-click angle mark's zeroed weights, the
// edited figure's own shape) lasts until the next rebuild, also the rebuild of a move of
// another figure, which keeps the rest of the structures.
void TestDrawSnapping::searchMarksEndWithTheRebuildOfAMove()
{
    KwFigure *edited = line(KwVector(0, 0), KwVector(10000, 0));
    line(KwVector(5000, -5000), KwVector(5000, 5000));
    KwTestCircleFigure *moved = circle(KwVector(20000, 20000), 1500);
    m_page->tool = KwDrawSnapping::TwoClickAngleMark;
    m_snapping->rebuildSnapCandidates();
    const auto marks = [](const KwDrawSnapping &snapping) {
        QStringList found;
        for (const GADAttractedPoint &p : snapping.snapSpecialPoints)
            found.append(QStringLiteral("special %1").arg(p.weight()));
        for (const GADAttractedPoint &p : snapping.snapIntersections)
            found.append(QStringLiteral("crossing %1").arg(p.weight()));
        for (const GADCandidate &c : snapping.shapeCandidates)
            found.append(QStringLiteral("shape %1").arg(c.isEnabled()));
        return found;
    };
    const QStringList before = marks(*m_snapping);
    QCOMPARE(m_snapping->snapIntersections.size(), 1);
    search(KwVector(5100, 100), edited, 1);
    QVERIFY(marks(*m_snapping) != before);

    moved->setControlPointPosition(0, KwVector(21000, 20000));
    moved->setControlPointPosition(1, KwVector(22500, 20000));
    moved->UpdateGeometryInfo();
    const int inPlace = m_snapping->rebuildsInPlace();
    m_snapping->rebuildMovedCandidates({moved});
    QCOMPARE(m_snapping->rebuildsInPlace(), inPlace + 1);
    KwDrawSnapping full(m_page.get());
    full.rebuildSnapCandidates();
    QCOMPARE(marks(*m_snapping), marks(full));
    QCOMPARE(marks(*m_snapping), before);
}

void TestDrawSnapping::indexedSearchFindsWhatTheFullOneFinds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("geometrically aware") << 2 << 20261226u;
    QTest::newRow("unlimited") << 3 << 20261227u;
}

// The search looks only at the shapes and points near the pointer: on a crowded page of
// lines and circles, some hung on others, dragged whole and by a handle, the search with
// its grids and the search over everything find the same point at every move, for
// pointers on ends, centres, outlines, crossings and anywhere, with the dragged figure as
// the edited one and without.
void TestDrawSnapping::indexedSearchFindsWhatTheFullOneFinds()
{
    QFETCH(int, mode);
    QFETCH(quint32, seed);
    KwDrawTest::SilentDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    GADSettings::setAttractionMode(mode);
    auto window = KwDrawTest::makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = KwDrawTest::pageOf(window.get());
    auto *snapping = page->findChild<KwDrawSnapping *>();
    QVERIFY(snapping);
    QRandomGenerator random(seed);
    drawAttachedPage(window.get(), random);
    // A crowd about them: long and short lines, small and large circles.
    const QRect shown(page->toPage(QPoint(60, 40)), page->toPage(QPoint(740, 500)));
    const auto anywhere = [&] {
        return KwVector(shown.left() + random.bounded(shown.width()),
                        shown.top() + random.bounded(shown.height()));
    };
    for (int i = 0; i < 160; ++i) {
        const bool isLine = i % 2 == 0;
        KwFigure *figure = GADFactory::global().createFigure(
            isLine ? int(KwFigureType::Line) : int(KwFigureType::CircleCentreRadius), false, 0);
        const KwVector a = anywhere();
        KwVector b = anywhere();
        if (!isLine)
            b = a + (b - a) * (random.bounded(2) ? 0.05 : 0.3);
        figure->setControlPointPosition(0, a);
        figure->setControlPointPosition(1, b);
        figure->setScale(page->resolution());
        figure->UpdateGeometryInfo();
        figure->setPage(page);
        page->figures().append(figure);
    }
    snapping->rebuildSnapCandidates();

    QWidget *canvas = window->drawCollection();
    int compared = 0;
    int snapped = 0;
    const auto compareAt = [&](const KwVector &pointer, KwFigure *edited, int cp) {
        GADAttractedPoint found[2];
        // Each order in turn: the first search's marks are the second's.
        const bool indexFirst = compared % 2 == 0;
        for (int run = 0; run < 2; ++run) {
            snapping->setSpatialIndex(run == 0 ? indexFirst : !indexFirst);
            found[run] = snapping->attract(pointer, mode, edited, 0, cp);
        }
        snapping->setSpatialIndex(true);
        const GADAttractedPoint &fast = found[indexFirst ? 0 : 1];
        const GADAttractedPoint &full = found[indexFirst ? 1 : 0];
        const QString where = QStringLiteral("at %1,%2 edited %3 cp %4: %5 against %6")
                                  .arg(pointer.x).arg(pointer.y).arg(edited != nullptr).arg(cp)
                                  .arg(fast.name(), full.name());
        QVERIFY2(fast.snapPosition().x == full.snapPosition().x
                     && fast.snapPosition().y == full.snapPosition().y, qPrintable(where));
        QVERIFY2(fast.kind() == full.kind() && fast.weight() == full.weight()
                     && fast.name() == full.name(), qPrintable(where));
        QVERIFY2(fast.figure1() == full.figure1() && fast.figure2() == full.figure2(),
                 qPrintable(where));
        QCOMPARE(fast.dependency().toText(), full.dependency().toText());
        ++compared;
        if (full.figure1())
            ++snapped;
    };
    for (int step = 0; step < 10; ++step) {
        KwFigure *f = page->figures().at(int(random.bounded(page->figures().size())));
        const KwVector a = f->controlPoints().position(0);
        const KwVector b = f->controlPoints().position(1);
        const bool circle = f->type() == KwFigureType::CircleCentreRadius;
        const bool byHandle = random.bounded(3) == 0;
        const QPoint grip = page->toWidget(byHandle ? (random.bounded(2) ? a : b)
                                                    : circle ? a - (b - a) : (a + b) * 0.5);
        KwDrawTest::moveTo(canvas, grip + QPoint(1, 0));
        KwDrawTest::moveTo(canvas, grip);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        page->setSelection({f});
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        QPoint at = grip;
        for (int i = 0; i < 5; ++i) {
            at += QPoint(int(random.bounded(41)) - 20, int(random.bounded(41)) - 20);
            KwDrawTest::moveTo(canvas, at, Qt::LeftButton);
            // On a point of the dragged figure or of another, or just off it, or anywhere;
            // the dragged figure, no figure or another one edited.
            for (int k = 0; k < 12; ++k) {
                const auto some = [&] {
                    return page->figures().at(int(random.bounded(page->figures().size())));
                };
                const KwFigure *target = k % 2 == 0 ? f : some();
                KwVector pointer = target->controlPoints().position(int(random.bounded(2)));
                if (k % 3 == 1)
                    pointer = (pointer + target->controlPoints().position(0)) * 0.5;
                if (k % 4 == 1)
                    pointer = pointer + KwVector(random.bounded(9) - 4, random.bounded(9) - 4);
                if (k % 5 == 4)
                    pointer = anywhere();
                KwFigure *edited = k % 3 == 0 ? f : k % 3 == 1 ? nullptr : some();
                const int cp = int(random.bounded(2));
                compareAt(pointer, edited, cp);
                if (QTest::currentTestFailed())
                    return;
            }
            const QPoint under = page->toPage(at);
            compareAt(KwVector(under.x(), under.y()), f, byHandle ? 1 : 0);
            if (QTest::currentTestFailed())
                return;
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
        if (step % 4 == 3)
            page->undo();
    }
    window->collection()->setModified(false);
    KwDialogs::setInstance(nullptr);
    // Most pointers met something to snap to, not only the grid.
    QVERIFY2(snapped > compared / 3, qPrintable(QStringLiteral("%1 of %2").arg(snapped).arg(compared)));
}

KW_TEST_MAIN(TestDrawSnapping)
#include "tst_drawsnapping.moc"
