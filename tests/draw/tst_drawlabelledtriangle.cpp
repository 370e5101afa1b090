// A triangle whose angles are marked, changed as a teacher changes it: a corner dragged
// far across the page and the drag undone and redone.
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/polygons/kwfigtriangle.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwangletext.h"

#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

QString at(const KwVector &v) { return QStringLiteral("(%1, %2)").arg(v.x).arg(v.y); }

// The inside angle at corner i, in degrees.
double insideAngle(const QVector<KwVector> &v, int i)
{
    const KwVector a = v.at((i + 2) % 3) - v.at(i);
    const KwVector b = v.at((i + 1) % 3) - v.at(i);
    return std::acos(a.dot(b) / (a.length() * b.length())) * 57.29577951;
}

// Dark pixels in the area: a mark's ink, not the page's light blue grid.
bool hasInk(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 160 && c.green() < 160)
                return true;
        }
    }
    return false;
}

} // namespace

class TestDrawLabelledTriangle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void marksFollowAnUndoneCornerDrag();
    void undoneCornerDragPutsTheSidesBack();

private:
    SilentDialogs m_dialogs;
};

// Each corner's mark stands on its corner and reads its angle after the drag, after its
// undo and after its redo, however far the corner went in one step.
void TestDrawLabelledTriangle::marksFollowAnUndoneCornerDrag()
{
    KwTest::resetGlobals();
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const QPoint a(150, 400), b(450, 400), c(560, 250);
    page->setTool(30);
    drag(canvas, a, b);
    clickAt(canvas, c);
    QCOMPARE(page->figures().size(), 1);
    auto *triangle = dynamic_cast<KwFigTriangleBase *>(page->figures().at(0));
    QVERIFY(triangle);
    page->setTool(48);
    clickAt(canvas, a + QPoint(60, -8));
    clickAt(canvas, b + QPoint(-20, -40));
    clickAt(canvas, c + QPoint(-60, 45));
    page->setTool(0);
    QCOMPARE(page->figures().size(), 4);

    const auto corners = [triangle]() {
        return QVector<KwVector>{triangle->triangle().vertexA(), triangle->triangle().vertexB(),
                                 triangle->triangle().vertexC()};
    };
    const auto check = [&](const char *when) {
        const QVector<KwVector> v = corners();
        for (int i = 0; i < 3; ++i) {
            auto *mark = qobject_cast<KwFigAngleMark *>(page->figures().at(i + 1));
            const KwVector vertex = mark->controlPoints().position(0);
            if ((vertex - v.at(i)).length() > 1.0)
                return QStringLiteral("%1: mark %2 at %3, its corner at %4")
                    .arg(when).arg(i).arg(at(vertex), at(v.at(i)));
            const double shown = mark->m_Angle * 57.29577951;
            if (std::fabs(shown - insideAngle(v, i)) > 0.01)
                return QStringLiteral("%1: mark %2 reads %3 for %4")
                    .arg(when).arg(i).arg(shown).arg(insideAngle(v, i));
        }
        return QString();
    };
    const QString made = check("made");
    QVERIFY2(made.isEmpty(), qPrintable(made));

    // Corner C taken 300 pixels to the left in one drag of its handle.
    clickAt(canvas, a + QPoint(60, 0));
    QCOMPARE(page->selectedFigures().value(0), triangle);
    const QPoint cornerC = page->toWidget(corners().at(2));
    const QPoint far(260, 150);
    handDrag(canvas, cornerC, far);
    QVERIFY((corners().at(2) - pagePoint(page, cornerC)).length() > 6000);
    const QString dragged = check("dragged");
    QVERIFY2(dragged.isEmpty(), qPrintable(dragged));

    page->undo();
    QVERIFY((corners().at(2) - pagePoint(page, cornerC)).length() < 100);
    const QString undone = check("undone");
    page->clearSelection();
    // The pointer off every figure: the page shows no tip.
    moveTo(canvas, QPoint(900, 650));
    canvas->repaint();
    const QImage picture = canvas->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("drawlabelledtriangle-undone"));
    QVERIFY2(undone.isEmpty(), qPrintable(undone));
    // Nothing is left where the corner stood during the drag; the corner's label shows.
    QVERIFY(!hasInk(picture, QRect(far - QPoint(40, 40), QSize(80, 80))));
    auto *markC = qobject_cast<KwFigAngleMark *>(page->figures().at(3));
    QVERIFY(hasInk(picture, QRect(page->toWidget(markC->controlPoints().position(2)) - QPoint(10, 8),
                                  QSize(20, 16))));
    QCOMPARE(angleToText(markC->m_Angle, 0, 0),
             QString::number(std::lround(insideAngle(corners(), 2))) + QChar(0xB0));

    page->redo();
    QVERIFY((corners().at(2) - pagePoint(page, far)).length() < 300);
    const QString redone = check("redone");
    QVERIFY2(redone.isEmpty(), qPrintable(redone));
}

// Three sides drawn end to end with the line tool, the second snapped to the length of the
// first: the corner they share dragged, undone and redone, every end stands exactly where
// it stood.
void TestDrawLabelledTriangle::undoneCornerDragPutsTheSidesBack()
{
    KwTest::resetGlobals();
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const QPoint a(150, 450), b(650, 450), c(250, 150);
    page->setTool(1);
    drag(canvas, a, b);
    drag(canvas, b, c);
    drag(canvas, c, a);
    page->setTool(0);
    QCOMPARE(page->figures().size(), 3);
    QCOMPARE(page->figures().at(1)->controlPoints().at(1).dependency().level(), int(KwLL_ONEQUALLENGTH));
    const auto ends = [page]() {
        QVector<KwVector> points;
        for (KwFigure *side : page->figures())
            points << side->controlPoints().position(0) << side->controlPoints().position(1);
        return points;
    };
    const auto same = [](const QVector<KwVector> &shown, const QVector<KwVector> &expected) {
        QString differences;
        for (int i = 0; i < shown.size(); ++i) {
            if ((shown.at(i) - expected.at(i)).length() > 0.5)
                differences += QStringLiteral("end %1 at %2 for %3; ").arg(i).arg(at(shown.at(i)), at(expected.at(i)));
        }
        return differences;
    };
    const QVector<KwVector> drawn = ends();

    clickAt(canvas, (a + b) / 2);
    handDrag(canvas, b, b + QPoint(100, -40));
    const QVector<KwVector> dragged = ends();
    QVERIFY(!same(dragged, drawn).isEmpty());
    page->undo();
    const QString undone = same(ends(), drawn);
    QVERIFY2(undone.isEmpty(), qPrintable(undone));
    page->redo();
    const QString redone = same(ends(), dragged);
    QVERIFY2(redone.isEmpty(), qPrintable(redone));
    page->clearSelection();
    moveTo(canvas, QPoint(900, 650));
    canvas->repaint();
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawlabelledtriangle-sides-redone"));
}

KW_TEST_MAIN(TestDrawLabelledTriangle)
#include "tst_drawlabelledtriangle.moc"
