#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/conics/kwfigconicsection.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/conics/kwfigparabolafocusdirectrix.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

using namespace KwDrawTest;
} // namespace

// The conic figures made on the real page with the pointer and painted by it.
class TestDrawConics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::attractionMode = 2;
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void conicsOnThePage();

private:
    SilentDialogs m_dialogs;
};

void TestDrawConics::conicsOnThePage()
{
    auto window = makeWindow();
    window->resize(900, 700);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();

    // The general conic: two clicks lay the directrix.
    page->setTool(74);
    clickAt(widget, QPoint(120, 120));
    clickAt(widget, QPoint(320, 120));
    QCOMPARE(page->figures().size(), 1);
    auto *conic = dynamic_cast<KwFigConicSection *>(page->figures().at(0));
    QVERIFY(conic);
    QVERIFY(near(conic->m_CP.position(0), pagePoint(page, QPoint(120, 120)), 400));
    QVERIFY(near(conic->m_CP.position(1), pagePoint(page, QPoint(320, 120)), 400));
    QCOMPARE(conic->kind(), KwFigConicSection::Kind::Parabola);

    // The hyperbola: a drag from corner to corner.
    page->setTool(77);
    drag(widget, QPoint(450, 150), QPoint(600, 250));
    QCOMPARE(page->figures().size(), 2);
    auto *hyperbola = dynamic_cast<KwFigHyperbola *>(page->figures().at(1));
    QVERIFY(hyperbola);
    QVERIFY(hyperbola->m_Valid);
    QVERIFY(near(hyperbola->m_CP.position(2), pagePoint(page, QPoint(600, 250)), 400));

    // The parabola from its directrix and a point on its axis: three clicks.
    page->setTool(76);
    clickAt(widget, QPoint(150, 500));
    clickAt(widget, QPoint(350, 500));
    QCOMPARE(page->figures().size(), 2);
    clickAt(widget, QPoint(250, 320));
    QCOMPARE(page->figures().size(), 3);
    auto *parabola = dynamic_cast<KwFigParabolaFocusDirectrix *>(page->figures().at(2));
    QVERIFY(parabola);
    // The axis point lies on the perpendicular through the directrix midpoint.
    const KwVector m = (parabola->m_CP.position(0) + parabola->m_CP.position(1)) * 0.5;
    const KwVector axis = parabola->m_CP.position(2) - m;
    const KwVector d = parabola->m_CP.position(1) - parabola->m_CP.position(0);
    QVERIFY(std::fabs(axis.dot(d)) < 1e-6 * axis.length() * d.length());

    page->setTool(0);
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_conics"));
    // Ink at the hyperbola's vertices and along the parabola near its vertex.
    auto inkNear = [&](const KwVector &pagePosition) {
        const QPoint p = page->toWidget(pagePosition) + page->mapTo(widget, QPoint(0, 0));
        return !KwTest::inkBox(shot, QRect(p - QPoint(4, 4), QSize(9, 9))).isNull();
    };
    QVERIFY(inkNear(hyperbola->m_Vertices[0] * hyperbola->m_CP.scale()));
    QVERIFY(inkNear(hyperbola->m_Vertices[1] * hyperbola->m_CP.scale()));
    QVERIFY(inkNear(parabola->m_Vertex * parabola->m_CP.scale()));
}

KW_TEST_MAIN(TestDrawConics)
#include "tst_drawconics.moc"
