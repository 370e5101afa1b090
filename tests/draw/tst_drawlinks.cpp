#include "kwtest.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

class QuietDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}
};

std::unique_ptr<KwDraw> openWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

void hover(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void dragBy(QWidget *widget, const QPoint &from, const QPoint &to)
{
    hover(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        hover(widget, from + (to - from) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

bool same(const KwVector &a, const KwVector &b, double tolerance = 1.0)
{
    return (a - b).length() <= tolerance;
}

} // namespace

// A point of a new figure that snapped onto another figure's point hangs on it: when
// that figure is dragged away, the point goes with it.
class TestDrawLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::attractionMode = 2;
        GADSettings::updateDependencies = true;
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void lineStartedOnALinesEndFollowsIt();
    void lineStartedOnACircleCentreFollowsIt();

private:
    QuietDialogs m_dialogs;
};

void TestDrawLinks::lineStartedOnALinesEndFollowsIt()
{
    auto window = openWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    dragBy(widget, QPoint(100, 100), QPoint(300, 100));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *first = page->figures().at(0);
    const QPoint end = page->toWidget(first->m_CP.position(1));
    // Shift keeps the special points but offers no guides, so the free end stays free.
    KwKeyboard::setOverride(Qt::ShiftModifier);
    dragBy(widget, end + QPoint(3, 2), QPoint(450, 300));
    KwKeyboard::setOverride(Qt::NoModifier);
    QCOMPARE(page->figures().size(), 2);
    KwFigure *second = page->figures().at(1);
    QVERIFY(same(second->m_CP.position(0), first->m_CP.position(1)));
    const GADDependency link = second->m_CP.at(0).dependency();
    QVERIFY2(!link.isFree(), "the snapped start records no link");
    QCOMPARE(link.m_ParentID1, int(first->m_UniqueID));
    QVERIFY(second->m_CP.at(1).dependency().isFree());
    const KwVector secondEnd = second->m_CP.position(1);

    // Drag the first line by its middle with the select tool.
    page->setTool(0);
    const QPoint middle = page->toWidget((first->m_CP.position(0) + first->m_CP.position(1)) * 0.5);
    dragBy(widget, middle, middle + QPoint(40, 80));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), first);
    QVERIFY2(!same(first->m_CP.position(1), second->m_CP.position(1), 100),
             "the first line did not move");
    QVERIFY2(same(second->m_CP.position(0), first->m_CP.position(1)),
             qPrintable(text(second->m_CP.position(0)) + " stayed, the end is at "
                        + text(first->m_CP.position(1))));
    // Only the attached end moves.
    QVERIFY(same(second->m_CP.position(1), secondEnd));

    // The move is one undo step; undoing it brings the attached point back too.
    page->undo();
    QVERIFY(same(second->m_CP.position(0), first->m_CP.position(1)));
    QVERIFY(same(first->m_CP.position(1), KwVector(page->toPage(end).x(), page->toPage(end).y()), 400));
}

void TestDrawLinks::lineStartedOnACircleCentreFollowsIt()
{
    auto window = openWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    dragBy(widget, QPoint(200, 200), QPoint(280, 200));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);
    QCOMPARE(circle->m_Type, 8);
    const KwVector centre = circle->m_CP.position(0);

    page->setTool(1);
    const QPoint at = page->toWidget(centre);
    dragBy(widget, at + QPoint(2, -3), QPoint(400, 350));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    QVERIFY(same(line->m_CP.position(0), centre));
    QCOMPARE(line->m_CP.at(0).dependency().m_ParentID1, int(circle->m_UniqueID));

    // Drag the circle by its rim, a quarter turn away from its control points.
    page->setTool(0);
    const KwVector radius = circle->m_CP.position(1) - centre;
    const QPoint rim = page->toWidget(centre + KwVector(-radius.y, radius.x));
    dragBy(widget, rim, rim + QPoint(-60, 90));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), circle);
    QVERIFY(!same(circle->m_CP.position(0), centre, 100));
    QVERIFY2(same(line->m_CP.position(0), circle->m_CP.position(0)),
             qPrintable(text(line->m_CP.position(0)) + " stayed, the centre is at "
                        + text(circle->m_CP.position(0))));
}

KW_TEST_MAIN(TestDrawLinks)
#include "tst_drawlinks.moc"
