/*
 * Runs the graph widget through Qt Test: a typical test builds a fixture, adds functions as text,
 * paints into an image, and then looks at pixels near known world points or at what painting left
 * in the scene. Samples, constants in use, slider ranges and joins are worked out during painting,
 * so a test paints before it reads them. A change made after a paint is usually followed by
 * SetAllChange, so that the next paint computes afresh. The storage tests write a graph, read it
 * into another one and compare the complete stream or record text.
 */
#include "kwtest.h"
#include "kwtestcompare.h"
#include "tst_graphwidget_fixture.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "foundation/record/kwfileversion.h"
#include "kwtestgraph.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPolygonF>
#include <QtTest/QtTest>

#include <cmath>
#include <utility>

// QTest columns hold their values in QVariant, which needs the type registered;
// homeOrientations_data passes vectors this way.
Q_DECLARE_METATYPE(KwVector3D)

namespace {

// Spelled by its code point, so the string does not depend on the encoding the source is compiled
// with.
const QString theta(QChar(0x03B8));

// The bytes serve as a fingerprint of a whole graph: two graphs count as equal when their streams
// are, which also covers fields that no test reads one by one.
QByteArray streamed(const KwGraphWidget &graph)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    graph.writeStream(out);
    return bytes;
}

} // namespace

// The function graph as a whole: its model, the preparation and computation that run
// inside painting, the pictures it paints in the plane and in space, and its stored
// forms with damaged input.
class TstGraphWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself; it fills the table for the slot of the same name, which then runs once per row.
    void constructionAndQueries();
    void constantSetOwnership();
    void computeOnlyAfterChange();
    void constantsInUse_data();
    void constantsInUse();
    void sliderRanges_data();
    void sliderRanges();
    void layoutOfEmptyRectangle();
    void pictures_data();
    void pictures();
    void undefinedValuesDrawNothing();
    void joinsOfPiecewiseFunctions();
    void surfaceInSpace();
    void forcedSpaceAndHiddenContent();
    void curveInSpaceStaysInTheBox_data();
    void curveInSpaceStaysInTheBox();
    void hiddenContentInThePlane();
    void faintRender();
    void autoRotation();
    void homeOrientations_data();
    void homeOrientations();
    void axisRangesFollowTheView();
    void styleFromPreferences();
    void assignCopiesContent();
    void streamRoundTrip();
    void damagedStreamsAreRefused();
    void recordRoundTrip();
};

// The steps build on each other: functions are added one at a time, and each query is made against
// exactly the functions entered so far.
void TstGraphWidget::constructionAndQueries()
{
    GraphFixture g;
    KwGraphWidget &w = *g.graph;
    QCOMPARE(w.caption(), QStringLiteral("Empty"));
    QCOMPARE(w.recordName(), QStringLiteral("KwGraphWidget"));
    QCOMPARE(w.objectName(), QStringLiteral("KwGraph5Widget"));
    QVERIFY(w.scene().ownsConstantSet());
    QVERIFY(!w.scene().is3D());
    QVERIFY(w.scene().allFunctionsOfBasicKinds());
    QCOMPARE(w.contextMenuPolicy(), Qt::PreventContextMenu);
    g.add(QStringLiteral("y=x^2"));
    QCOMPARE(w.caption(), QStringLiteral("y=x^2"));

    // All flags are cleared first, so the answer of hasPendingChanges can only come from the one
    // flag raised next.
    w.scene().SetAllChange(false);
    w.scene().setChangeFlag(3, true);
    QVERIFY(!w.scene().hasPendingChanges()); // the fourth flag is not looked at
    // Flag 1 is the counter-example to flag 3: raising it alone is enough to make changes pending.
    w.scene().setChangeFlag(1, true);
    QVERIFY(w.scene().hasPendingChanges());

    // The widget's own stateChanged marks everything for recomputation.
    w.scene().SetAllChange(false);
    // The flags are read right after the emit with no event loop in between, so the widget has to
    // react within the signal call itself.
    emit w.stateChanged();
    for (int i = 0; i < KwGraphScene::ChangeFlagCount; ++i)
        QVERIFY(w.scene().changeFlag(i));

    // Only y=x^2 is in the graph at this point, so variable 1 has to be found in it and variable 6
    // must not be.
    QVERIFY(w.scene().functionsUseVariable(false, 1));
    QVERIFY(!w.scene().functionsUseVariable(false, 6));
    g.add(QStringLiteral("y=a*x"));
    QVERIFY(w.scene().functionsUseConstant(KwItem::ConstA));
    QVERIFY(!w.scene().functionsUseConstant(KwItem::ConstB));
    // Kind 3 is asked for before and after r=2 is added; the first answer, no, shows that the
    // later yes is due to that function.
    QVERIFY(w.scene().hasFunctionOfKind(0, 1));
    QVERIFY(!w.scene().hasFunctionOfKind(0, 3));
    g.add(QString(QStringLiteral("r=2")));
    QVERIFY(w.scene().hasFunctionOfKind(0, 3));
}

// Follows the scene from the set it made itself, to one it was given, to none at all.
void TstGraphWidget::constantSetOwnership()
{
    KwGraphWidget w;
    // A QPointer turns null when its object is destroyed, so the deletion can be seen without
    // touching freed memory.
    QPointer<KwConstantSet> own = w.scene().constantSet();
    QVERIFY(w.scene().ownsConstantSet());
    KwConstantSet given;
    QVERIFY(w.scene().setConstantSet(&given));
    QVERIFY(own.isNull()); // the set the widget made is gone with the change
    QVERIFY(!w.scene().ownsConstantSet());
    QCOMPARE(w.scene().constantSet(), &given);
    // Null gets the answer false, yet it still takes effect: the scene is left without a set. It
    // also lets go of the given set, which is destroyed before the widget because it was declared
    // later.
    QVERIFY(!w.scene().setConstantSet(nullptr));
    QVERIFY(!w.scene().constantSet());
}

// A constant counts as in use when a shown function contains it or when an overlay is placed by
// it. Each row isolates one of these sources, and the last one combines both.
void TstGraphWidget::constantsInUse_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("overlay"); // "tangent", "integral" or "arc", at "m" .. "k"
    // The letters stand in the order in which the test walks the set, a b c d m k, and not as in
    // the formula: y=k*x+c therefore expects "ck".
    QTest::addColumn<QString>("active");
    QTest::newRow("function") << "y=a*x^2+b" << true << "" << "ab";
    QTest::newRow("k and c") << "y=k*x+c" << true << "" << "ck";
    QTest::newRow("hidden function") << "y=a*x^2+b" << false << "" << "";
    QTest::newRow("no constants") << "y=x^2" << true << "" << "";
    QTest::newRow("tangent at m") << "y=x^2" << true << "tangent" << "m";
    QTest::newRow("integral up to k") << "y=x^2" << true << "integral" << "k";
    // Here a comes from the function and d from the overlay's position; the overlay's delta is the
    // plain number 1 and adds nothing.
    QTest::newRow("arc length from d") << "y=a*x^2" << true << "arc" << "ad";
}

void TstGraphWidget::constantsInUse()
{
    QFETCH(QString, function);
    QFETCH(bool, shown);
    QFETCH(QString, overlay);
    QFETCH(QString, active);
    GraphFixture g;
    KwGraphWidget &w = *g.graph;
    g.add(function, [&](KwOptionFunction4 &o) { o.setShowFunction(shown); });
    if (overlay == QLatin1String("tangent")) {
        // The overlay is tied to function 0, whose formula y=x^2 has no constants, so an active m
        // can only come from the position.
        auto *t = new KwTangentLine;
        t->setF1(0);
        t->setAt(QStringLiteral("m"));
        QVERIFY(w.scene().addTangentLine(t) >= 0);
    } else if (overlay == QLatin1String("integral")) {
        auto *i = new KwIntegralFunction;
        i->setF1(0);
        i->setHigh(QStringLiteral("k"));
        QVERIFY(w.scene().addIntegral(i) >= 0);
    } else if (overlay == QLatin1String("arc")) {
        auto *a = new KwArcLength;
        a->setF1(0);
        a->setAt(QStringLiteral("d"));
        a->setDelta(QStringLiteral("1"));
        QVERIFY(w.scene().addArcLength(a) >= 0);
    }
    // A flag read from a file for a constant the graph does not use is cleared.
    KwConstantSet *set = w.scene().constantSet();
    // Index 2 is c, going by the letters below. Six of the seven rows do not use c and must find
    // it cleared by painting; in the row "k and c" it is really used and stays active.
    set->constant(2)->setActive(true);
    // The spy has to exist before painting, since the signal is emitted while the constants are
    // being looked for.
    QSignalSpy found(&w, &KwGraphWidget::constantFound);
    g.paint();
    const char letters[] = "abcdmk";
    QString marked;
    // The active constants are gathered into one string, so a failing row prints which letters
    // were marked and not just that one of them was wrong.
    for (int i = 0; i < 6; ++i) {
        if (set->constant(i)->isActive())
            marked += QLatin1Char(letters[i]);
    }
    QCOMPARE(marked, active);
    QCOMPARE(set->anyConstantActive(), !active.isEmpty());
    // At least one signal is expected when a constant is active and none otherwise; how many there
    // are is left open.
    QCOMPARE(!found.isEmpty(), !active.isEmpty());
}

// Calls layout and preparation directly instead of painting, because only the return value of
// prepare tells whether the functions were computed or the earlier samples were kept.
void TstGraphWidget::computeOnlyAfterChange()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x^2-4"));
    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    KwGraphWidget &w = *g.graph;
    // The same rectangle is laid out again before the second prepare, which shows that a repeated
    // layout of equal size does not count as a change.
    w.scene().layoutForPainter(&painter, 1, true, false, image.rect());
    QVERIFY(w.scene().prepare());
    w.scene().layoutForPainter(&painter, 1, true, false, image.rect());
    QVERIFY(!w.scene().prepare()); // nothing changed: the last samples stand
    w.scene().SetAllChange();
    QVERIFY(w.scene().prepare());
    // Another rectangle is a new layout, so the functions are sampled again.
    w.scene().layoutForPainter(&painter, 1, true, false, QRect(0, 0, 300, 300));
    // The new size has to raise flag 2 by itself, as SetAllChange is not called here.
    QVERIFY(w.scene().changeFlag(2));
    QVERIFY(w.scene().prepare());
}

// The upper end is one full turn in the angle system of the row, and the step divides that turn
// evenly.
void TstGraphWidget::sliderRanges_data()
{
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("step");
    QTest::newRow("degrees") << 0 << 360.0 << 10.0;
    // The step is pi/16, so 32 steps make a turn of 6.2832, just under the limit of 6.29. In
    // gradians it is again 32 steps, 400/12.5, while degrees take 36.
    QTest::newRow("radians") << 1 << 6.29 << 0.19634954;
    QTest::newRow("gradians") << 2 << 400.0 << 12.5;
}

void TstGraphWidget::sliderRanges()
{
    QFETCH(int, angleSystem);
    QFETCH(double, high);
    QFETCH(double, step);
    GraphFixture g(-10, 10, angleSystem);
    g.add(QStringLiteral("r=2"));
    g.paint(QSize(300, 300));
    KwConstantSet *set = g.graph->scene().constantSet();
    const KwVariable *th = set->variable(QStringLiteral("th"));
    QVERIFY(KwTest::near(th->minimum(), 0.0, 1e-9));
    QVERIFY(KwTest::near(th->increment(), step, 1e-9));
    // The maximum need not hit the limit exactly but has to lie within the last step below it: in
    // radians, above 6.29 - 0.196 = 6.094 and at most 6.29.
    QVERIFY2(th->maximum() <= high + 1e-9 && th->maximum() > high - step - 1e-9,
             qPrintable(QString::number(th->maximum())));
    const KwVariable *x = set->variable(QStringLiteral("x"));
    QVERIFY(KwTest::near(x->minimum(), -10.0, 1e-9));
    QVERIFY(KwTest::near(x->maximum(), 10.0, 1e-9));
    QVERIFY(KwTest::near(x->increment(), 1.0, 1e-9)); // a fifth of the major step 5
    const KwVariable *t = set->variable(QStringLiteral("t"));
    // This is the upper end while no parametric curve is in the graph.
    QVERIFY(KwTest::near(t->maximum(), 20.0, 1e-9));

    // A parametric curve in an angle makes t run as theta does.
    g.add(QStringLiteral("x=cos(t);y=sin(t)"));
    g.paint(QSize(300, 300));
    // The pointer was fetched before the second paint and is read again after it, so painting has
    // to update the variable in place rather than replace it.
    QVERIFY(KwTest::near(t->increment(), step, 1e-9));
}

// The width is an ordinary 100 and only the height is zero; the layout raises it to 10, so the
// graph is not left with an empty extent.
void TstGraphWidget::layoutOfEmptyRectangle()
{
    GraphFixture g;
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    g.graph->scene().layoutForPainter(&painter, 1, true, false, QRect(0, 0, 100, 0));
    QCOMPARE(g.graph->scene().graphicRect().height(), 10);
}

// The points are exact solutions of each equation. The points to stay away from include mirror
// images and centres, so a flipped sign or a filled shape would be noticed.
void TstGraphWidget::pictures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    // Points the curve must pass (world coordinates) and points it must not come near.
    QTest::addColumn<QVector<QPointF>>("on");
    QTest::addColumn<QVector<QPointF>>("off");
    const double r3 = std::sqrt(3.0);
    QTest::newRow("parabola") << "y=x^2" << "graph-parabola"
                              << QVector<QPointF>{{0, 0}, {1, 1}, {-2, 4}, {3, 9}}
                              << QVector<QPointF>{{0, 4}, {2, 1}, {-3, 3}};
    // The point (pi/2, -1) lies straight below a maximum; a sine drawn upside down would pass
    // through it.
    QTest::newRow("sine") << "y=sin(x)" << "graph-sine"
                          << QVector<QPointF>{{0, 0}, {M_PI / 2, 1}, {-M_PI / 2, -1}, {3 * M_PI / 2, -1}}
                          << QVector<QPointF>{{0, 3}, {M_PI / 2, -1}, {5, 5}};
    // At theta = pi/3 the radius is 1 + 0.5 = 1.5, which gives the point (1.5 * 0.5, 1.5 * r3/2) =
    // (0.75, 0.75 * r3). At theta = pi the radius is 0, so the curve ends at the origin and does
    // not reach (-1, 0).
    QTest::newRow("cardioid") << QString(QStringLiteral("r=1+cos(") + theta + QLatin1Char(')'))
                              << "graph-cardioid"
                              << QVector<QPointF>{{2, 0}, {0, 1}, {0, -1}, {0.75, r3 * 0.75}}
                              << QVector<QPointF>{{-1, 0}, {1, 0}, {3, 3}};
    QTest::newRow("parametric ellipse") << "x=3cos(t); y=2sin(t)" << "graph-parametric"
                                        << QVector<QPointF>{{3, 0}, {0, 2}, {-3, 0}, {0, -2}}
                                        << QVector<QPointF>{{0, 0}, {2, 2}};
    // An equation solved for neither variable. Besides the four axis points, (3, 4) lies on it
    // because 9 + 16 = 25.
    QTest::newRow("circle") << "x^2+y^2=25" << "graph-circle"
                            << QVector<QPointF>{{5, 0}, {0, 5}, {-5, 0}, {0, -5}, {3, 4}, {-4, -3}}
                            << QVector<QPointF>{{0, 0}, {2, 2}, {7, 0}};
}

void TstGraphWidget::pictures()
{
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QVector<QPointF>, on);
    QFETCH(QVector<QPointF>, off);
    // Angle system 1 is radians, as in sliderRanges_data; the sine's maximum at pi/2 and the
    // angles of the polar and parametric rows depend on it.
    GraphFixture g(-10, 10, 1);
    g.add(text);
    // A thicker pen, so the ink test does not depend on antialiasing.
    KwTestGraphEdit(g.graph->scene()).functions()[0].options().pen().setPoints(2.0);
    const QImage image = g.paint();
    KwTest::saveImage(image, picture);
    const QColor colour = g.colour(0);
    // Checked before any pixels, so a text that could not be prepared is reported as such and not
    // as absent ink.
    QVERIFY2(g.graph->scene().functions().at(0).isPrepared(), qPrintable(text));
    for (const QPointF &p : on)
        QVERIFY2(inkOf(image, g.screen(p.x(), p.y()), colour, 2),
                 qPrintable(QStringLiteral("%1: no ink at (%2, %3)").arg(text).arg(p.x()).arg(p.y())));
    for (const QPointF &p : off)
        QVERIFY2(!inkOf(image, g.screen(p.x(), p.y()), colour, 1),
                 qPrintable(QStringLiteral("%1: ink at (%2, %3)").arg(text).arg(p.x()).arg(p.y())));
    // The plane is there: its axes cross at the origin in dark ink.
    QVERIFY(!KwTest::inkBox(image, QRect(g.screen(0, 0).toPoint() - QPoint(3, 3), QSize(7, 7)), 120).isNull());
}

// All four functions share one picture and are told apart by colour, so each count below looks at
// the colour of its own function only.
void TstGraphWidget::undefinedValuesDrawNothing()
{
    GraphFixture g(-10, 10, 1);
    const auto thick = [](KwOptionFunction4 &o) { o.pen().setPoints(2.0); };
    g.add(QStringLiteral("y=1/(x-2)"), [&](KwOptionFunction4 &o) {
        o.setVAsym(false);
        thick(o);
    });
    g.add(QStringLiteral("y=sqrt(x+5)"), thick);
    g.add(QStringLiteral("y=exp(x^2)-20"), thick);
    g.add(QStringLiteral("y=sqrt(x^2-4)"), thick);
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graph-undefined"));
    // No line jumps across the plot at the pole: beside x = 2 the curve is far off the
    // middle rows.
    const QPointF top = g.screen(1.9, 5), bottom = g.screen(2.1, -5);
    // At x = 1.9 the curve is at 1/(-0.1) = -10 and at x = 2.1 at +10; it comes within 5 of the x
    // axis only at 1.8 and 2.2, outside this strip. The corner with the larger y is given first
    // because screen y runs downwards.
    QCOMPARE(inkCount(image, QRectF(top, bottom).toRect(), g.colour(0)), 0);
    // Both branches are drawn.
    QVERIFY(inkOf(image, g.screen(3, 1), g.colour(0)));
    QVERIFY(inkOf(image, g.screen(1, -1), g.colour(0)));
    // The square root draws nothing where it is undefined, left of -5.
    QCOMPARE(inkCount(image, QRectF(g.screen(-9.5, 9.5), g.screen(-5.3, -9.5)).toRect(), g.colour(1)), 0);
    // sqrt(4 + 5) = 3. The empty strip before this ends at -5.3 instead of -5, which leaves room
    // for the thick pen where the curve begins.
    QVERIFY(inkOf(image, g.screen(4, 3), g.colour(1)));
    // Values far beyond the plot (e^100 at the ends, -19 in the middle) leave it without
    // a line back across it.
    QCOMPARE(inkCount(image, QRectF(g.screen(3, 9.5), g.screen(9.5, -9.5)).toRect(), g.colour(2)), 0);
    // At x = 1.3 the value is e^1.69 - 20, about -14.6, still below the plot. The curve is inside
    // the range -10 to 10 only for |x| from about 1.52 to 1.84, so both this strip and the one
    // from 3 outwards stay empty.
    QCOMPARE(inkCount(image, QRectF(g.screen(-1.3, 9.5), g.screen(1.3, -9.5)).toRect(), g.colour(2)), 0);
    // Shows that the visible part is drawn: with x^2 = ln 25 the value is 25 - 20 = 5, at x of
    // about 1.79.
    QVERIFY(inkOf(image, g.screen(std::sqrt(std::log(25.0)), 5), g.colour(2)));
    // No line bridges the gap where sqrt(x^2 - 4) is undefined, between -2 and 2.
    QCOMPARE(inkCount(image, QRectF(g.screen(-1.8, 1.5), g.screen(1.8, -1.5)).toRect(), g.colour(3)), 0);
    // One point on either side of the gap: 16 - 4 = 12 on the left and 25 - 4 = 21 on the right.
    QVERIFY(inkOf(image, g.screen(-4, std::sqrt(12.0)), g.colour(3)));
    QVERIFY(inkOf(image, g.screen(5, std::sqrt(21.0)), g.colour(3)));
}

// The two pieces end at x = 1 with the values 1 and 1 + 2 = 3, so exactly one vertical join is
// expected between them.
void TstGraphWidget::joinsOfPiecewiseFunctions()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x;x<1"));
    g.add(QStringLiteral("y=x+2;x>1"));
    // Painting is what fills the list of joins; the scene is not painted again in this test.
    g.paint();
    KwGraphWidget &w = *g.graph;
    QCOMPARE(w.scene().view().jumpSegments().size(), 1);
    const KwGraphMark &join = w.scene().view().jumpSegments().first();
    QCOMPARE(join.type, int(KwGraphMark::Connector));
    // The ends are stored in screen coordinates, so they are compared with projected points, to
    // within half a pixel.
    QVERIFY(KwTest::samePoint(join.first, g.screen(1, 1), 0.5));
    QVERIFY(KwTest::samePoint(join.second, g.screen(1, 3), 0.5));
    QCOMPARE(join.pen.color(), QColor(128, 128, 128));

    // Drawn only while the option is on.
    QImage on(600, 600, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is filled before use. The second image is copied
    // while the first is blank; the two share their data only until one is painted on.
    on.fill(Qt::white);
    QImage off = on;
    {
        // The block ends the painter before its image is read.
        QPainter p(&on);
        w.scene().drawSegmentLists(&p, 1);
    }
    // The option changes but nothing is recomputed, so the list still holds the join and the
    // drawing itself has to respect the option.
    KwTestGraphEdit(w.scene()).options().setJoinDomainJumps(false);
    {
        QPainter p(&off);
        w.scene().drawSegmentLists(&p, 1);
    }
    QVERIFY(!KwTest::inkBox(on, QRect(), 250).isNull());
    QVERIFY(KwTest::inkBox(off, QRect(), 250).isNull());
}

// A function of x and y makes the scene three-dimensional by itself, without the option that
// forces the axes.
void TstGraphWidget::surfaceInSpace()
{
    GraphFixture g(-5, 5, 1);
    GraphFixture::setRange(KwTestGraphEdit(g.graph->scene()).options().space().xOpt(), -5, 5);
    GraphFixture::setRange(KwTestGraphEdit(g.graph->scene()).options().space().yOpt(), -5, 5);
    // For x and y from -5 to 5 the function runs from 0 - 25 = -25 to 25 - 0 = 25.
    GraphFixture::setRange(KwTestGraphEdit(g.graph->scene()).options().space().zOpt(), -25, 25); // the whole saddle
    KwTestGraphEdit(g.graph->scene()).options().space().setDivisions(30);
    const KwFunction5 &saddle = g.add(QStringLiteral("z=x^2-y^2"));
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graph-saddle"));
    KwGraphWidget &w = *g.graph;
    QVERIFY(w.scene().is3D());
    QVERIFY(saddle.isPrepared());
    QVERIFY(!w.scene().functions().at(0).surfaceElements().isEmpty());
    // Picking a patch of the surface names the function.
    bool groupZero = false;
    // An element's group is the index of its function, while axes and grids carry -1, as
    // forcedSpaceAndHiddenContent checks.
    for (const Kw3DElement *e : w.scene().space().drawingList())
        groupZero |= e->kind() == 2 && e->group() == 0;
    QVERIFY(groupZero);
    // The saddle's patches are shaded in the pen's hue over much of the picture.
    int coloured = 0;
    // Every fourth pixel is looked at in both directions, one in sixteen, so 1000 hits stand for
    // about 16000 coloured pixels. Grey and black have no saturation and do not count.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.saturation() > 60 ? 1 : 0;
        }
    }
    QVERIFY2(coloured > 1000, qPrintable(QString::number(coloured)));
    // The surface passes through the origin, rises along x and falls along y: its
    // shading where those points are projected.
    for (const KwVector3D &p : {KwVector3D(0, 0, 0), KwVector3D(4, 0, 16), KwVector3D(-4, 0, 16),
                                KwVector3D(0, 4, -16), KwVector3D(0, -4, -16), KwVector3D(3, 3, 0)}) {
        // Each point satisfies the equation, for example 4^2 - 0^2 = 16 and 3^2 - 3^2 = 0. The
        // projection gives picture coordinates in x and y. The limit of 40 is below the 60 used
        // before, since each of these pixels has to pass alone.
        const KwVector3D at = w.scene().space().project(p);
        QVERIFY2(image.pixelColor(int(at.x), int(at.y)).saturation() > 40,
                 qPrintable(QStringLiteral("no surface at (%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z)));
    }

    // Painting again without a change keeps the same elements and adds no axes twice.
    const int count = w.scene().space().drawingList().size();
    g.paint();
    QCOMPARE(w.scene().space().drawingList().size(), count);
}

// A plane function is put into space by an option, after which its elements have to appear and
// vanish separately from those of the axes.
void TstGraphWidget::forcedSpaceAndHiddenContent()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x"));
    KwGraphWidget &w = *g.graph;
    KwTestGraphEdit(w.scene()).options().setForce3DAxes(true);
    g.paint();
    QVERIFY(w.scene().is3D());
    int functionElements = 0, axisElements = 0;
    // The conditional selects which of the two counters is incremented: group 0 is the only
    // function, and everything else belongs to the axes and grids.
    for (const Kw3DElement *e : w.scene().space().drawingList())
        (e->group() == 0 ? functionElements : axisElements) += 1;
    QVERIFY(functionElements > 0);
    QVERIFY(axisElements > 0);

    KwTestGraphEdit(w.scene()).options().setHideAll(true);
    // The picture has been painted once already, so the list of elements has to be marked for
    // rebuilding before the hidden function can drop out of it.
    w.scene().SetAllChange();
    g.paint();
    for (const Kw3DElement *e : w.scene().space().drawingList())
        QCOMPARE(e->group(), -1); // only the axes and grids
}

void TstGraphWidget::curveInSpaceStaysInTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("parabola leaves across y") << QStringLiteral("y=x^2-2");
    QTest::newRow("line leaves across x") << QStringLiteral("y=x/4");
    QTest::newRow("solved for x") << QStringLiteral("x=y^2-2");
}

// A plane curve in a 3-D graph lies in the grid plane z = 0 and ends at its edges,
// not at the first sample beyond them nor in the room of the axis arrows.
void TstGraphWidget::curveInSpaceStaysInTheBox()
{
    QFETCH(QString, text);
    GraphFixture g;
    g.add(text, [](KwOptionFunction4 &o) { o.pen().setPoints(2.0); });
    KwGraphWidget &w = *g.graph;
    KwTestGraphEdit(w.scene()).options().setForce3DAxes(true);
    // The plotted ranges end where the grid does, as the plane's do in the fixture.
    KwTestGraphEdit edit(w.scene());
    for (KwOptionAxis5 *axis : {&edit.options().space().xOpt(), &edit.options().space().yOpt(), &edit.options().space().zOpt()})
        axis->setRestrictGraphToGrid(true);
    edit.commit();
    w.scene().SetAllChange();
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graph-curve-in-space-") + QString(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(w.scene().is3D());

    // The axes are read after painting, so their grid values are those that the picture was made
    // with.
    const KwAxis5 &x = *w.scene().space().xAxis(), &y = *w.scene().space().yAxis();
    // An empty grid range would collapse the polygon below into a line and make the pixel counts
    // meaningless.
    QVERIFY(x.gridLowValue() < x.gridHighValue() && y.gridLowValue() < y.gridHighValue());
    // Confirms that the restriction set above took effect before the pixels are judged by it.
    QCOMPARE(y.graphMaximum(), y.gridHighValue());
    // The corners are listed in order around the edge; in another order the polygon would cross
    // itself and containsPoint would give wrong answers.
    QPolygonF plane;
    for (const KwVector3D &corner : {KwVector3D(x.gridLowValue(), y.gridLowValue(), 0),
                                     KwVector3D(x.gridHighValue(), y.gridLowValue(), 0),
                                     KwVector3D(x.gridHighValue(), y.gridHighValue(), 0),
                                     KwVector3D(x.gridLowValue(), y.gridHighValue(), 0)}) {
        const KwVector3D at = w.scene().space().project(corner);
        plane << QPointF(at.x, at.y);
    }
    // The pen's half width and the antialiased rim may stand over the edge.
    const QPointF centre = plane.boundingRect().center();
    // Each corner moves 4 pixels away from the centre. A corner at an offset of (30, 40) has
    // length 50 and moves by (2.4, 3.2).
    QPolygonF margin;
    for (const QPointF &p : plane) {
        const QPointF d = p - centre;
        const double length = std::hypot(d.x(), d.y());
        margin << p + d * (4.0 / length);
    }
    const QColor pen = g.colour(0);
    int inside = 0, outside = 0;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const QColor c = image.pixelColor(px, py);
            // A pixel counts as the curve when all three channels are within 60 of the pen's
            // colour, so pale antialiased pixels are passed over.
            if (std::abs(c.red() - pen.red()) >= 60 || std::abs(c.green() - pen.green()) >= 60
                || std::abs(c.blue() - pen.blue()) >= 60)
                continue;
            (margin.containsPoint(QPointF(px, py), Qt::OddEvenFill) ? inside : outside) += 1;
        }
    }
    // Without this lower bound the next check would also succeed for a picture in which the curve
    // is not drawn at all.
    QVERIFY2(inside > 300, qPrintable(QString::number(inside)));
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels of the curve beyond the grid plane").arg(outside)));
}

void TstGraphWidget::hiddenContentInThePlane()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x^2"), [](KwOptionFunction4 &o) { o.pen().setPoints(2.0); });
    KwGraphWidget &w = *g.graph;
    // Pixels of the faint grey veil: white darkened by a twentieth of the mask.
    auto veiled = [](const QImage &image) {
        // Samples every third pixel in both directions, so each hit stands for 9 pixels and the
        // result is the share of the picture. White less a twentieth is about 242, well inside 235
        // to 250, while plain white at 255 stays out.
        int n = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() >= 235 && c.red() <= 250 && c.red() == c.green() && c.green() == c.blue();
            }
        return n * 9.0 / (image.width() * image.height());
    };
    const QImage shown = g.paint();
    QVERIFY(inkOf(shown, g.screen(2, 4), g.colour(0)));
    // The limit is not zero because grid lines and antialiased edges can produce the same light
    // greys.
    QVERIFY(veiled(shown) < 0.2);

    KwTestGraphEdit(w.scene()).options().setHideAll(true);
    w.scene().SetAllChange();
    const QImage hidden = g.paint();
    KwTest::saveImage(hidden, QStringLiteral("graph-hidden"));
    // Both points lie on the parabola, since 2^2 = 4 and (-1)^2 = 1; the first is the one that had
    // ink before hiding.
    QVERIFY(!inkOf(hidden, g.screen(2, 4), g.colour(0)));
    QVERIFY(!inkOf(hidden, g.screen(-1, 1), g.colour(0)));
    // The axes are still there, and the veil covers the graph.
    QVERIFY(!KwTest::inkBox(hidden, QRect(g.screen(0, 0).toPoint() - QPoint(3, 3), QSize(7, 7)), 120).isNull());
    QVERIFY2(veiled(hidden) > 0.5, qPrintable(QString::number(veiled(hidden))));
    // A picture made of the graph for export has no veil.
    const QImage exported = w.KwGraphicBase::render(96, 0, true, false, false, 0);
    QVERIFY(!exported.isNull());
    QVERIFY2(veiled(exported) < 0.2, qPrintable(QString::number(veiled(exported))));
}

// Paints three times: normally, faintly, and normally again to see that the faint setting has not
// lasted.
void TstGraphWidget::faintRender()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x;x<1.5"));
    g.add(QStringLiteral("y=x+2;x>1.5"));
    KwGraphWidget &w = *g.graph;
    KwTestGraphEdit(w.scene()).options().plane().setFillBackground(true);
    KwTestGraphEdit(w.scene()).options().plane().setBackgroundColor(QColor(255, 255, 160));
    // The scene is handed its own options object, so applying has to work when source and target
    // are the same.
    w.scene().applyOptions(&w.scene().options());
    w.scene().SetAllChange();
    const QImage normal = g.paint();
    // This spot is away from both pieces: at x = -7.5 the first is at -7.5, and the second exists
    // only to the right of 1.5. What shows there is the background.
    const QPoint blank = g.screen(-7.5, 7.5).toPoint();
    QCOMPARE(normal.pixelColor(blank), QColor(255, 255, 160));
    QCOMPARE(w.scene().view().jumpSegments().size(), 1);
    // The dotted grey join between the pieces, off the grid lines.
    const QRect join(g.screen(1.5, 2.8).toPoint() - QPoint(2, 0), g.screen(1.5, 2.2).toPoint() + QPoint(2, 0));
    QVERIFY(inkCount(normal, join, QColor(128, 128, 128)) > 0);

    // The faint pass paints no background and no joins, and is one shot.
    w.scene().setGhostDrawing(true);
    const QImage faint = g.paint();
    QVERIFY(!w.scene().ghostDrawing());
    QCOMPARE(faint.pixelColor(blank), QColor(Qt::white));
    QCOMPARE(inkCount(faint, join, QColor(128, 128, 128)), 0);
    // The background is back without any change flag being raised in between.
    QCOMPARE(g.paint().pixelColor(blank), QColor(255, 255, 160));
}

// Steps the animation by hand instead of waiting for the timer, so the result does not depend on
// how much time passes.
void TstGraphWidget::autoRotation()
{
    KwGraphWidget w;
    QVERIFY(!w.scene().isAutoRotating());
    w.scene().toggleAutoRotateY();
    QVERIFY(w.scene().isAutoRotating());
    QCOMPARE(w.scene().animationTimer().interval(), 100);
    const KwVector3D before = w.scene().options().space().vPlaneX();
    w.scene().performAnimation();
    const KwVector3D after = w.scene().options().space().vPlaneX();
    // The changes in x and z are added as absolute values, so opposite movements cannot cancel
    // each other out.
    QVERIFY(std::fabs(after.x - before.x) + std::fabs(after.z - before.z) > 1e-3);
    QVERIFY(KwTest::near(after.y, before.y, 1e-12)); // about y: y stays
    // The depth axis turns with the camera; the stored normal is left alone.
    const KwVector3D n = w.scene().options().space().viewNormal();
    // The dot product is zero when two vectors are at right angles, so this checks that the view
    // normal is still perpendicular to the turned vector.
    QVERIFY(KwTest::near(n.x * after.x + n.y * after.y + n.z * after.z, 0.0, 1e-9));
    w.scene().toggleAutoRotateY();
    QVERIFY(!w.scene().isAutoRotating());
}

void TstGraphWidget::homeOrientations_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<KwVector3D>("planeY");
    QTest::addColumn<KwVector3D>("planeX");
    // The expected vectors are rounded, and the squares of planeY add up to about 1.0000008
    // instead of 1. Normalising would therefore shift the values around the seventh decimal, which
    // QCOMPARE notices.
    const double c = 0.774596690245918;
    QTest::newRow("z up") << 0 << KwVector3D(0.447214, 0.447214, -c) << KwVector3D(-0.707107, 0.707107, 0.0);
    QTest::newRow("z left") << 1 << KwVector3D(0.447214, -c, 0.447214) << KwVector3D(0.707107, 0.0, -0.707107);
    QTest::newRow("z right") << 2 << KwVector3D(-0.447214, -c, 0.447214) << KwVector3D(0.707107, 0.0, 0.707107);
}

void TstGraphWidget::homeOrientations()
{
    QFETCH(int, orientation);
    QFETCH(KwVector3D, planeY);
    QFETCH(KwVector3D, planeX);
    KwGraphWidget w;
    // The view is turned first, so that going home has something to undo.
    KwTestGraphEdit(w.scene()).options().space().rotateAboutX(0.3);
    // This vector is neither of unit length, with squares adding up to 0.875, nor matched to the
    // plane vectors, so normalising or recomputing it would show.
    const KwVector3D normal(0.25, -0.5, 0.75);
    KwTestGraphEdit(w.scene()).options().space().setVNormal(normal);
    // Set beforehand so that the later check means something: going to a home orientation leaves
    // the widget unmodified.
    w.setModified(true);
    if (orientation == 0)
        w.scene().setSpaceHomeOrientationzUp();
    else if (orientation == 1)
        w.scene().setSpaceHomeOrientationzLeft();
    else
        w.scene().setSpaceHomeOrientationzRight();
    // The values exactly as set, none renormalised; the stored normal unchanged.
    const KwOptionSpace3D &s = w.scene().options().space();
    for (const auto &pair : {std::make_pair(s.vPlaneY(), planeY), std::make_pair(s.vPlaneX(), planeX),
                             std::make_pair(s.vNormal(), normal)}) {
        QCOMPARE(pair.first.x, pair.second.x);
        QCOMPARE(pair.first.y, pair.second.y);
        QCOMPARE(pair.first.z, pair.second.z);
    }
    QVERIFY(!w.isModified());
    // One rotation step turns the vectors and leaves the normal too.
    w.scene().toggleAutoRotateZ();
    // The step is taken between switching the rotation on and off, so exactly one step is applied
    // on request and the timer does not stay running.
    w.scene().performAnimation();
    w.scene().toggleAutoRotateZ();
    QCOMPARE(s.vNormal().x, normal.x);
    QVERIFY(KwTest::near(s.vPlaneY().z, planeY.z, 1e-15)); // about z: z stays
    // Turning about z keeps the length of the part in x and y; for "z up" its square is about 0.2
    // + 0.2 = 0.4 before and after.
    QVERIFY(KwTest::near(s.vPlaneY().x * s.vPlaneY().x + s.vPlaneY().y * s.vPlaneY().y,
                         planeY.x * planeY.x + planeY.y * planeY.y, 1e-15));
}

// Plane and space hold separate axis options. Painting carries the ranges from the one in view to
// the other, so the direction reverses once the axes are forced into space.
void TstGraphWidget::axisRangesFollowTheView()
{
    GraphFixture g;
    KwGraphWidget &w = *g.graph;
    KwTestGraphEdit(w.scene()).options().plane().xOpt().setMax(QStringLiteral("12"));
    g.paint();
    QCOMPARE(w.scene().options().space().xOpt().max(), QStringLiteral("12"));
    KwTestGraphEdit(w.scene()).options().setForce3DAxes(true);
    KwTestGraphEdit(w.scene()).options().space().yOpt().setMin(QStringLiteral("-3"));
    w.scene().SetAllChange();
    g.paint();
    QCOMPARE(w.scene().options().plane().yOpt().min(), QStringLiteral("-3"));
}

// The preferences mix style with a range, and only the style may be taken over.
void TstGraphWidget::styleFromPreferences()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x"));
    KwOptionGraph4 preferences;
    preferences.setJoinDomainJumps(false);
    preferences.functionOptions[0].setEndCircleSize(9);
    preferences.plane().setKeyZoomRatio(2.5);
    preferences.plane().xOpt().setArrowSize(17);
    preferences.plane().xOpt().setMax(QStringLiteral("99"));
    g.graph->scene().applyStyleFrom(preferences);
    const KwOptionGraph4 &o = g.graph->scene().options();
    QVERIFY(!o.joinDomainJumps());
    QCOMPARE(o.functionOptions[0].endCircleSize(), 9);
    // The function was added before the style was applied, so the new size has to reach the
    // existing function as well as the stored options for that index.
    QCOMPARE(g.graph->scene().functions().at(0).options().endCircleSize(), 9);
    QCOMPARE(o.plane().keyZoomRatio(), 2.5);
    QCOMPARE(o.plane().xOpt().arrowSize(), 17);
    QCOMPARE(o.plane().xOpt().max(), QStringLiteral("10")); // ranges are the graph's own
}

void TstGraphWidget::assignCopiesContent()
{
    GraphFixture a;
    a.add(QStringLiteral("y=x^2"));
    a.add(QStringLiteral("y=x+1"));
    KwTestGraphEdit(a.graph->scene()).options().setFindExactValues(false);
    // Painting first gives the source intersections and a rectangle; the copy is not painted, so
    // whatever it shows of these was copied.
    a.paint();
    KwGraphWidget b;
    b.assign(*a.graph);
    QCOMPARE(b.scene().functions().size(), 2);
    QCOMPARE(b.scene().functions().at(1).options().entered(), QStringLiteral("y=x+1"));
    // A copied function has to refer to the plane of its new graph; left pointing at the old one,
    // it would depend on a widget that may be gone.
    QCOMPARE(b.scene().functions().at(0).plane(), &b.scene().plane());
    QVERIFY(!b.scene().options().findExactValues());
    QCOMPARE(b.scene().view().intersections().size(), a.graph->scene().view().intersections().size());
    QCOMPARE(b.scene().graphicRect(), a.graph->scene().graphicRect());
    // The values are copied but the set is not shared, so changing a constant in one graph leaves
    // the other alone.
    QVERIFY(b.scene().constantSet() != a.graph->scene().constantSet());
}

// Sets a spread of values from the options, the scene, the widget and the constants, so that each
// part of the stream has something to lose.
void TstGraphWidget::streamRoundTrip()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x^2"));
    g.add(QString(QStringLiteral("r=2cos(3")) + theta + QLatin1Char(')'));
    KwTestGraphEdit(g.graph->scene()).options().setHideAll(false);
    KwTestGraphEdit(g.graph->scene()).options().setFindExactValues(false);
    g.graph->scene().setShowAllDerivatives(true);
    g.graph->scene().setAppRect(QRect(1, 2, 30, 40));
    g.graph->newID();
    g.graph->scene().constantSet()->constant(0)->setValue(QStringLiteral("3/4"));
    // The painted size becomes part of the stored state and is expected back as the rectangle of
    // the copy.
    g.paint(QSize(320, 240));
    const QByteArray bytes = streamed(*g.graph);

    KwGraphWidget copy;
    QDataStream in(bytes);
    QVERIFY(copy.readStream(in, KwFileVersion()));
    QCOMPARE(copy.scene().functions().size(), 2);
    QCOMPARE(copy.scene().functions().at(1).options().entered(), g.graph->scene().functions().at(1).options().entered());
    QVERIFY(!copy.scene().options().findExactValues());
    QVERIFY(copy.scene().showAllDerivatives());
    QCOMPARE(copy.scene().appRect(), QRect(1, 2, 30, 40));
    QCOMPARE(copy.scene().graphicRect(), QRect(0, 0, 320, 240));
    QCOMPARE(copy.id(), g.graph->id());
    QCOMPARE(copy.scene().constantSet()->constant(0)->value(), QStringLiteral("3/4"));
    // Samples have to be computed again after reading, so every flag must be up for the next
    // paint.
    for (int i = 0; i < KwGraphScene::ChangeFlagCount; ++i)
        QVERIFY(copy.scene().changeFlag(i));
    // Written again, byte for byte the same block.
    QCOMPARE(streamed(copy), bytes);

    // A graph that uses a set given to it writes no constants: the figure's form.
    KwConstantSet drawing;
    // The set is declared before the graph that uses it and is therefore destroyed after it.
    KwGraphWidget figureGraph(&drawing);
    figureGraph.assign(*g.graph);
    const QByteArray figureBytes = streamed(figureGraph);
    QVERIFY(figureBytes.size() < bytes.size());
    KwConstantSet other;
    // The reading graph is given a set too, so writing it again produces the same form without
    // constants.
    KwGraphWidget back(&other);
    QDataStream figureIn(figureBytes);
    QVERIFY(back.readStream(figureIn, KwFileVersion()));
    QCOMPARE(streamed(back), figureBytes);
}

// A refused stream must leave the target as it was, so every outcome is compared with the stream
// taken here beforehand.
void TstGraphWidget::damagedStreamsAreRefused()
{
    GraphFixture source;
    source.add(QStringLiteral("y=x^3"));
    source.add(QStringLiteral("y=sin(x)"));
    const QByteArray valid = streamed(*source.graph);

    GraphFixture target;
    target.add(QStringLiteral("y=2x"));
    const QByteArray before = streamed(*target.graph);

    // Another tag, an old version, an absurd count, a list that holds overlays.
    QByteArray wrongTag;
    {
        QDataStream out(&wrongTag, QIODevice::WriteOnly);
        out << QStringLiteral("KwGraphWidgeX") << quint8(8);
    }
    QByteArray oldVersion;
    {
        // The header is otherwise plausible, with a count of 0; the version 4 in place of 8 is
        // what sets it apart.
        QDataStream out(&oldVersion, QIODevice::WriteOnly);
        out << QStringLiteral("KwGraphWidget") << quint8(4) << false << qint32(0);
    }
    QByteArray absurd;
    {
        QDataStream out(&absurd, QIODevice::WriteOnly);
        // The count announces two thousand million entries with no data behind it.
        out << QStringLiteral("KwGraphWidget") << quint8(8) << false << qint32(2000000000);
    }
    for (const QByteArray &bytes : {wrongTag, oldVersion, absurd, valid.left(valid.size() / 2)}) {
        // The flags are lowered first, so the one found raised afterwards comes from the refused
        // read. The half stream fails only after part of it has been read, and nothing of that
        // part may show in the target.
        target.graph->scene().SetAllChange(false);
        QDataStream in(bytes);
        QVERIFY(!target.graph->readStream(in, KwFileVersion()));
        QCOMPARE(streamed(*target.graph), before);
        QVERIFY(target.graph->scene().changeFlag(0)); // the next paint recomputes what is there
    }

    // Seeded damage: every outcome is the whole new graph or the old one unchanged, and
    // painting whatever came in stays inside the picture.
    QRandomGenerator random(5151);
    int taken = 0;
    for (int round = 0; round < 250; ++round) {
        const QByteArray bytes = KwTest::mutateBytes(valid, random);
        // A new graph is needed in each round, because a successful read replaces its content. It
        // is built like the target, so the earlier bytes serve for comparison here too.
        GraphFixture t;
        t.add(QStringLiteral("y=2x"));
        QDataStream in(bytes);
        if (t.graph->readStream(in, KwFileVersion()))
            ++taken;
        else
            QCOMPARE(streamed(*t.graph), before);
        // Painted after either outcome: damaged values that passed the reading still have to get
        // through layout and computation.
        t.paint(QSize(200, 200));
    }
    // At least one round has to be refused, or the comparison with the old content would not have
    // been exercised.
    QVERIFY(taken < 250);
}

void TstGraphWidget::recordRoundTrip()
{
    GraphFixture g;
    g.add(QStringLiteral("y=x^2"));
    g.add(QStringLiteral("y=x+1"));
    KwTestGraphEdit(g.graph->scene()).options().setJoinDomainJumps(false);
    g.paint(QSize(300, 200));
    const QString text = g.graph->recordText(KwRecord::WriteVerbose);
    // These fragments pin down the written form itself: a round trip alone would also succeed if
    // writer and reader changed together.
    QVERIFY(text.contains(QStringLiteral("<|funcdefn.size=2|>")));
    QVERIFY(text.contains(QStringLiteral("<|~1=<|~1=")));
    QVERIFY(text.contains(QStringLiteral("<|m_RulerList=<|KwGraphRulerList=<|Size=0|>")));
    QCOMPARE(g.graph->scene().functions().at(1).options().className(), QStringLiteral("~1"));

    KwGraphWidget copy;
    copy.fromRecordText(text);
    QCOMPARE(copy.scene().functions().size(), 2);
    QCOMPARE(copy.scene().functions().at(0).options().entered(), QStringLiteral("y=x^2"));
    QVERIFY(!copy.scene().options().joinDomainJumps());
    QCOMPARE(copy.scene().graphicRect(), QRect(0, 0, 300, 200));
    // Comparing the texts covers every field the record writes, in the verbose and in the compact
    // form.
    QCOMPARE(copy.recordText(KwRecord::WriteVerbose), text);
    QCOMPARE(copy.recordText(KwRecord::WriteCompact), g.graph->recordText(KwRecord::WriteCompact));

    // A count beyond what the record holds reads what is there.
    QString damaged = text;
    // Only the announced count changes; the two functions stay in the text as they were.
    damaged.replace(QStringLiteral("<|funcdefn.size=2|>"), QStringLiteral("<|funcdefn.size=99999|>"));
    KwGraphWidget cut;
    cut.fromRecordText(damaged);
    // Reading has to end normally, and the number of functions may not exceed the scene's own
    // limit, whatever the text claims.
    QVERIFY(cut.scene().functions().size() <= KwGraphScene::maxFunctions);
}

// The moc include that follows is required because a class with Q_OBJECT is declared in this
// source file; without it the program would not link.
KW_TEST_MAIN(TstGraphWidget)
#include "tst_graphwidget.moc"
