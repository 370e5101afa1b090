#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurevector.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;
using Secondary = KwDrawActionTable::Secondary;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

KwFigure *lastOfType(KwDrawWidget *page, int type)
{
    KwFigure *found = nullptr;
    for (KwFigure *figure : page->figures()) {
        if (figure->type() == type)
            found = figure;
    }
    return found;
}

// p turned about pivot by a clockwise angle as seen on the page (y grows downwards).
KwVector turned(const KwVector &p, const KwVector &pivot, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const KwVector d = p - pivot;
    return pivot + KwVector(d.x * std::cos(a) - d.y * std::sin(a), d.y * std::cos(a) + d.x * std::sin(a));
}

// The middle of a figure's extent in page units, the middle of a lone selection.
KwVector middleOf(const KwFigure *figure)
{
    const QRect r = figure->extent(1).normalized();
    return KwVector(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
}

// A circle drawn with the tool by its centre and a point of it, at widget points.
KwFigure *drawCircle(KwDraw *window, const QPoint &centre, int radius)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    drag(window->drawCollection(), centre, centre + QPoint(radius, 0));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    return lastOfType(page, KwFigureType::CircleCentreRadius);
}

// A marked point put with the tool on the curve, up and to the right of the middle of
// its extent (on a circle of radius r, at (0.6r, -0.8r) from the centre).
KwFigure *pointOnCurve(KwDraw *window, KwFigure *curve)
{
    KwDrawWidget *page = pageOf(window);
    const QRect r = curve->extent(1).normalized();
    // Up and to the right on the curve, where no grid point lies within reach of the
    // pointer: one there would take the point off the curve.
    KwVector at;
    for (double t = std::atan2(0.8, 0.6); t < 3.0; t += 0.05) {
        at = middleOf(curve) + KwVector(r.width() * 0.5 * std::cos(t), -r.height() * 0.5 * std::sin(t));
        const KwVector pointer = pagePoint(page, page->toWidget(at));
        if ((KwVector(page->grid().snapPoint(pointer.toQPointF().toPoint())) - pointer).length() > 300)
            break;
    }
    window->toolAction(QStringLiteral("toolMarkedPoint"))->trigger();
    clickAt(window->drawCollection(), page->toWidget(at));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    KwFigure *point = lastOfType(page, KwFigureType::MarkedPoint);
    if (point && point->controlPoints().at(0).dependency().parentID1() != int(curve->uniqueId()))
        return nullptr;
    return point;
}

// The page as shown with nothing selected and the pointer gone from the figures.
QImage shown(KwDraw *window)
{
    pageOf(window)->setSelection({});
    moveTo(window->drawCollection(), QPoint(6, 4));
    return window->drawCollection()->grab().toImage();
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
        }
    }
    return count;
}

void keep(const QImage &image, const QString &name)
{
    QDir(QStringLiteral(KW_SOURCE_DIR)).mkpath(QStringLiteral("test-output"));
    image.save(QDir(QStringLiteral(KW_SOURCE_DIR)).filePath(QStringLiteral("test-output/") + name));
}

} // namespace

// Figures turned with the rotate icon and mirrored with the Arrange commands, with what
// hangs on them, as the user does it in the window.
class TestDrawTurns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }

    void turnsAboutTheMiddle_data();
    void turnsAboutTheMiddle();
    void pointOnATurnedCircleComesBackOnUndo();
    void pointOnAMirroredCurveIsMirrored_data();
    void pointOnAMirroredCurveIsMirrored();

private:
    SilentDialogs m_dialogs;
};

void TestDrawTurns::turnsAboutTheMiddle_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("degrees");
    QTest::newRow("circle, a half turn") << QStringLiteral("toolCircleCentreRadius") << 180.0;
    QTest::newRow("circle, a quarter turn") << QStringLiteral("toolCircleCentreRadius") << 90.0;
    QTest::newRow("triangle, a quarter turn") << QStringLiteral("toolTriangleScalene") << 90.0;
    QTest::newRow("regular pentagon, a quarter turn") << QStringLiteral("toolPolygonRegularSide") << 90.0;
}

// Each point lands where the turn about the middle of the figure puts it, and a figure
// that a half turn maps onto itself shows the same pixels as before.
void TestDrawTurns::turnsAboutTheMiddle()
{
    QFETCH(QString, tool);
    QFETCH(double, degrees);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(tool)->trigger();
    if (tool == QStringLiteral("toolTriangleScalene")) {
        clickAt(widget, QPoint(210, 430));
        clickAt(widget, QPoint(413, 437));
        clickAt(widget, QPoint(263, 251));
    } else {
        drag(widget, QPoint(307, 333), QPoint(409, 338));
    }
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    const QImage before = shown(window.get());
    const KwVector pivot = middleOf(figure);
    QList<KwVector> expected;
    for (int i = 0; i < int(figure->controlPointCount()); ++i)
        expected << turned(figure->controlPoints().position(i), pivot, degrees);

    page->setSelection({figure});
    const int steps = page->undoStack()->currentStep();
    dragRotateIcon(window.get(), degrees);
    QCOMPARE(page->undoStack()->currentStep(), steps + 1);
    for (int i = 0; i < expected.size(); ++i) {
        const KwVector at = figure->controlPoints().position(i);
        QVERIFY2(near(at, expected.at(i), 1.5),
                 qPrintable(QStringLiteral("point %1 at %2, turned about %3 it belongs at %4")
                                .arg(i).arg(text(at), text(pivot), text(expected.at(i)))));
    }
    // Only the circle a half turn maps onto itself.
    if (degrees == 180.0) {
        const QImage after = shown(window.get());
        keep(before, QStringLiteral("drawturns_before_%1.png").arg(tool));
        keep(after, QStringLiteral("drawturns_half_turn_%1.png").arg(tool));
        QVERIFY2(differingPixels(before, after) < 20,
                 qPrintable(QStringLiteral("%1 pixels changed").arg(differingPixels(before, after))));
    }
}

// A point on a circle turns with the circle, and undoing the turn puts the point and
// its label back where they were; redo turns them again.
void TestDrawTurns::pointOnATurnedCircleComesBackOnUndo()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *circle = drawCircle(window.get(), QPoint(400, 300), 100);
    QVERIFY(circle);
    KwFigure *point = pointOnCurve(window.get(), circle);
    QVERIFY(point);
    const KwVector start = point->controlPoints().position(0);
    const KwVector label = point->controlPoints().position(1);
    const double startParameter = point->controlPoints().at(0).dependency().parameter().d1();
    const KwVector centre = circle->controlPoints().position(0);

    clickAt(window->drawCollection(), page->toWidget(centre + KwVector(0, (circle->controlPoints().position(1) - centre).length())));
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({circle}));
    dragRotateIcon(window.get(), 90);
    const KwVector quarter = turned(start, centre, 90);
    QVERIFY2(near(point->controlPoints().position(0), quarter, 2),
             qPrintable(text(point->controlPoints().position(0))));

    page->undo();
    QVERIFY2(near(circle->controlPoints().position(0), centre, 0.01), qPrintable(text(circle->controlPoints().position(0))));
    QVERIFY2(near(point->controlPoints().position(0), start, 0.01),
             qPrintable(QStringLiteral("undone, the point is at %1, it was at %2")
                            .arg(text(point->controlPoints().position(0)), text(start))));
    QCOMPARE(point->controlPoints().at(0).dependency().parameter().d1(), startParameter);
    // Its label goes back beside it.
    QVERIFY2(near(point->controlPoints().position(1), label, 0.01),
             qPrintable(QStringLiteral("the label is at %1, it was at %2")
                            .arg(text(point->controlPoints().position(1)), text(label))));
    page->redo();
    QVERIFY2(near(point->controlPoints().position(0), quarter, 2),
             qPrintable(text(point->controlPoints().position(0))));
    page->undo();
    // The circle moved by a key afterwards takes the point along from where it is.
    page->setSelection({circle});
    page->nudgeRight(Qt::ControlModifier);
    QVERIFY2(near(point->controlPoints().position(0), start + KwVector(100, 0), 0.01),
             qPrintable(text(point->controlPoints().position(0))));
    page->undo();
    QVERIFY2(near(point->controlPoints().position(0), start, 0.01),
             qPrintable(text(point->controlPoints().position(0))));
}

void TestDrawTurns::pointOnAMirroredCurveIsMirrored_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("withPoint");
    // (dx, dy) from the centre to the point becomes, mirrored:
    QTest::addColumn<QPointF>("xFrom");
    QTest::addColumn<QPointF>("yFrom");
    const QPointF dx(1, 0), dy(0, 1), minusDx(-1, 0), minusDy(0, -1);
    // Horizontal: (dx, -dy); vertical: (-dx, dy); y = x rises to the right on the
    // screen: (-dy, -dx); y = -x: (dy, dx).
    QTest::newRow("circle, horizontal") << false << int(Secondary::ReflectHorizontal) << false << dx << minusDy;
    QTest::newRow("circle, vertical") << false << int(Secondary::ReflectVertical) << false << minusDx << dy;
    QTest::newRow("circle, over y = x") << false << int(Secondary::ReflectObliqueUp) << false << QPointF(0, -1) << QPointF(-1, 0);
    QTest::newRow("circle, over y = -x") << false << int(Secondary::ReflectObliqueDown) << false << QPointF(0, 1) << QPointF(1, 0);
    QTest::newRow("circle, horizontal, the point selected too") << false << int(Secondary::ReflectHorizontal) << true << dx << minusDy;
    QTest::newRow("circle, over y = x, the point selected too") << false << int(Secondary::ReflectObliqueUp) << true << QPointF(0, -1) << QPointF(-1, 0);
    QTest::newRow("ellipse, vertical") << true << int(Secondary::ReflectVertical) << false << minusDx << dy;
    QTest::newRow("ellipse, over y = -x") << true << int(Secondary::ReflectObliqueDown) << false << QPointF(0, 1) << QPointF(1, 0);
}

// A circle or an ellipse mirrored with a point on it: the point ends at the mirror
// image of where it was on the curve, whether it was selected with the curve or not;
// undo and redo take both back and forth.
void TestDrawTurns::pointOnAMirroredCurveIsMirrored()
{
    QFETCH(bool, ellipse);
    QFETCH(int, command);
    QFETCH(bool, withPoint);
    QFETCH(QPointF, xFrom);
    QFETCH(QPointF, yFrom);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *curve = nullptr;
    if (ellipse) {
        window->toolAction(QStringLiteral("toolEllipseBoundingRect"))->trigger();
        drag(window->drawCollection(), QPoint(280, 220), QPoint(520, 360));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        curve = lastOfType(page, KwFigureType::EllipseBoundingRect);
    } else {
        curve = drawCircle(window.get(), QPoint(400, 300), 100);
    }
    QVERIFY(curve);
    KwFigure *point = pointOnCurve(window.get(), curve);
    QVERIFY(point);
    const KwVector start = point->controlPoints().position(0);
    const KwVector d = start - middleOf(curve);

    page->setSelection(withPoint ? QList<KwFigure *>{curve, point} : QList<KwFigure *>{curve});
    window->drawCollection()->grab();
    window->secondaryAction(Secondary(command))->trigger();
    const KwVector centre = middleOf(curve);
    const KwVector mirrored = centre + KwVector(d.x * xFrom.x() + d.y * yFrom.x(), d.x * xFrom.y() + d.y * yFrom.y());
    QVERIFY2(near(point->controlPoints().position(0), mirrored, 2),
             qPrintable(QStringLiteral("the point is at %1, its mirror image at %2")
                            .arg(text(point->controlPoints().position(0)), text(mirrored))));
    const QImage picture = shown(window.get());
    keep(picture, QStringLiteral("drawturns_mirrored_%1.png").arg(KwTest::rowTag()));
    // The point's dot is drawn there.
    const QPoint dot = page->toWidget(mirrored);
    QVERIFY(qGray(picture.pixel(dot)) < 128);

    page->undo();
    QVERIFY2(near(point->controlPoints().position(0), start, 0.5), qPrintable(text(point->controlPoints().position(0))));
    page->redo();
    QVERIFY2(near(point->controlPoints().position(0), mirrored, 2), qPrintable(text(point->controlPoints().position(0))));
}

KW_TEST_MAIN(TestDrawTurns)
#include "tst_drawturns.moc"
