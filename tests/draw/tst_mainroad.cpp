#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/circles/kwfigcirclebase.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <memory>

namespace {

// The file dialogs answer with one path in the sandbox; every other dialog is declined.
class FileDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        messages.append(text);
        return answer;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        ++saves;
        return path;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        ++opens;
        return path;
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}

    QString path;
    QStringList messages;
    int answer = 0x00000400; // Ok
    int saves = 0;
    int opens = 0;
};

std::unique_ptr<KwDraw> startProgram()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    // Start-up reads the snapping level from the settings: geometrically aware drawing.
    GADSettings::setAttractionMode(2);
    GADSettings::setUpdateDependencies(true);
    KwDrawSettings::autoPoints = false;
    // Inside the test screen's 800 x 600 pixels: the drawing reopens in the window it was
    // saved with, which a window larger than the screen would not.
    window->resize(790, 560);
    window->show();
    return window;
}

KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

using KwDrawTest::handDrag;
using KwDrawTest::moveTo;

// Clicks the tool bar button of an action as a person would.
void clickAction(QToolBar *bar, QAction *action)
{
    QWidget *button = bar->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// The left half of a button with a menu arrow: its default tool.
void clickToolButton(QToolButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

bool near(const KwVector &a, const KwVector &b, double tolerance)
{
    return (a - b).length() <= tolerance;
}

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

// The line from p through t touches the circle: its distance from the centre is the
// radius. The snap leaves the end either locked to the touching point or on the tangent
// line through it (a point on the tangent guide is as near as the touching point).
bool isTangent(const KwVector &p, const KwVector &t, const KwVector &centre, double r)
{
    const KwVector d = t - p;
    const KwVector w = centre - p;
    const double distance = std::fabs(d.x * w.y - d.y * w.x) / d.length();
    return d.length() > 0.0 && std::fabs(distance - r) <= 1.5;
}

bool isTangentLink(int level)
{
    return level == KwLL_LOCKEDTOTANGENTPOINT || level == KwLL_ONLINETANGENT;
}

void pressKeys(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window, key, Qt::ControlModifier);
}

} // namespace

// The program's main use, end to end in the real window: a circle, a line from its
// centre, a tangent from that line's end, the circle moved with the lines following,
// undo and redo, and the drawing saved, closed and opened again with its links.
class TestMainRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        m_dialogs.path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("circle.kwdx"));
    }
    void init()
    {
        KwTest::resetGlobals();
    }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void circleTangentSaveAndReopen();

private:
    FileDialogs m_dialogs;
};

void TestMainRoad::circleTangentSaveAndReopen()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QVERIFY(page);
    QWidget *canvas = window->drawCollection();
    auto at = [&page](const KwVector &p) { return page->toWidget(p); };

    // Page positions in hundredths of a millimetre, on the 1000-unit grid.
    const KwVector centre(6000, 6000);
    const double r = 2000;
    const KwVector outside(6000, 11000);

    // The circle tool, then a drag from the centre out to the radius.
    clickToolButton(window->toolButton(KwDraw::ToolGroup::Circle));
    QCOMPARE(int(page->tool()), 8);
    handDrag(canvas, at(centre), at(centre + KwVector(r, 0)));
    QCOMPARE(page->figures().size(), 1);
    auto *circle = dynamic_cast<KwFigCircleBase *>(page->figures().at(0));
    QVERIFY(circle);
    QCOMPARE(circle->type(), 8);
    QVERIFY2(near(circle->circle().centre(), centre, 1e-6), qPrintable(text(circle->circle().centre())));
    QCOMPARE(circle->circle().radius(), r);

    // A line whose start snaps to the circle's centre, from beside it, out to a grid point.
    clickToolButton(window->toolButton(KwDraw::ToolGroup::Line));
    QCOMPARE(int(page->tool()), 1);
    handDrag(canvas, at(centre + KwVector(110, -90)), at(outside));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *radiusLine = page->figures().at(1);
    QVERIFY2(near(radiusLine->controlPoints().position(0), centre, 1e-6),
             qPrintable(text(radiusLine->controlPoints().position(0))));
    QVERIFY(near(radiusLine->controlPoints().position(1), outside, 1e-6));

    // A second line from that line's end to the tangent point: the pointer stops 60 units
    // beyond the touching point along the radius.
    const double along = r * r / (outside - centre).length();
    const double across = r * std::sqrt(1.0 - (r / (outside - centre).length()) * (r / (outside - centre).length()));
    const KwVector touching = centre + KwVector(across, along);
    KwVector outward = touching - centre;
    outward.setLength(60);
    handDrag(canvas, at(outside + KwVector(-80, 70)), at(touching + outward));
    QCOMPARE(page->figures().size(), 3);
    KwFigure *tangentLine = page->figures().at(2);
    QVERIFY(near(tangentLine->controlPoints().position(0), outside, 1e-6));
    QVERIFY2(isTangent(outside, tangentLine->controlPoints().position(1), centre, r)
                 && near(tangentLine->controlPoints().position(1), touching, 10),
             qPrintable(text(tangentLine->controlPoints().position(1))));

    // The links the snaps recorded.
    const int circleId = int(circle->uniqueId());
    QCOMPARE(radiusLine->controlPoints().at(0).dependency().parentID1(), circleId);
    QCOMPARE(tangentLine->controlPoints().at(1).dependency().parentID1(), circleId);
    const int tangentLevel = tangentLine->controlPoints().at(1).dependency().level();
    QVERIFY2(isTangentLink(tangentLevel), qPrintable(QString::number(tangentLevel)));
    QCOMPARE(tangentLine->controlPoints().at(0).dependency().parentID1(),
             int(radiusLine->uniqueId()));
    const QString drawn = KwTest::saveImage(window->grab().toImage(), QStringLiteral("mainroad-drawn"));
    QVERIFY(!drawn.isEmpty());

    // The select tool; the circle dragged by its outline 2000 right and 1000 down.
    clickAction(window->drawToolsToolbar(), window->toolAction(QStringLiteral("toolSelect")));
    QCOMPARE(int(page->tool()), 0);
    const KwVector moved = centre + KwVector(2000, 1000);
    const int stepBeforeMove = page->undoStack()->currentStep();
    handDrag(canvas, at(centre - KwVector(r, 0)), at(centre - KwVector(r, 0) + KwVector(2000, 1000)));
    QVERIFY(page->undoStack()->currentStep() > stepBeforeMove);
    QVERIFY2(near(circle->circle().centre(), moved, 1e-6), qPrintable(text(circle->circle().centre())));
    auto followsCircleAt = [&](const KwVector &c) {
        QVERIFY2(near(radiusLine->controlPoints().position(0), c, 1e-6),
                 qPrintable(text(radiusLine->controlPoints().position(0))));
        QVERIFY(near(radiusLine->controlPoints().position(1), outside, 1e-6));
        QVERIFY(near(tangentLine->controlPoints().position(0), outside, 1e-6));
        QVERIFY2(isTangent(outside, tangentLine->controlPoints().position(1), c, r),
                 qPrintable(text(tangentLine->controlPoints().position(1))));
    };
    followsCircleAt(moved);
    const KwVector movedTouching = tangentLine->controlPoints().position(1);

    // Undo and redo from the tool bar.
    clickAction(window->manageToolBar(), window->action(KwMainWindow::EditUndo));
    QVERIFY2(near(circle->circle().centre(), centre, 1e-6), qPrintable(text(circle->circle().centre())));
    followsCircleAt(centre);
    clickAction(window->manageToolBar(), window->action(KwMainWindow::EditRedo));
    QVERIFY(near(circle->circle().centre(), moved, 1e-6));
    followsCircleAt(moved);
    QVERIFY(near(tangentLine->controlPoints().position(1), movedTouching, 1e-6));
    const QImage beforeSave = window->grab().toImage();
    KwTest::saveImage(beforeSave, QStringLiteral("mainroad-moved"));

    // Save with Ctrl+S (the first save asks for the name), then close the window.
    pressKeys(window.get(), Qt::Key_S);
    QCOMPARE(m_dialogs.saves, 1);
    QVERIFY(QFileInfo::exists(m_dialogs.path));
    QCOMPARE(window->currentFile(), m_dialogs.path);
    QVERIFY(window->close());
    window.reset();

    // The program again; Ctrl+O opens the drawing.
    window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    pressKeys(window.get(), Qt::Key_O);
    QCOMPARE(m_dialogs.opens, 1);
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    page = pageOf(window.get());
    QVERIFY(page);
    canvas = window->drawCollection();
    QCOMPARE(page->figures().size(), 3);
    circle = dynamic_cast<KwFigCircleBase *>(page->figures().at(0));
    QVERIFY(circle);
    radiusLine = page->figures().at(1);
    tangentLine = page->figures().at(2);
    QCOMPARE(circle->type(), 8);
    QCOMPARE(radiusLine->type(), 1);
    QCOMPARE(tangentLine->type(), 1);
    circle->UpdateGeometryInfo();
    QVERIFY(near(circle->circle().centre(), moved, 1e-6));
    QCOMPARE(circle->circle().radius(), r);
    followsCircleAt(moved);
    QVERIFY(near(tangentLine->controlPoints().position(1), movedTouching, 1e-6));
    QCOMPARE(radiusLine->controlPoints().at(0).dependency().parentID1(), int(circle->uniqueId()));
    QCOMPARE(tangentLine->controlPoints().at(1).dependency().parentID1(), int(circle->uniqueId()));
    QCOMPARE(tangentLine->controlPoints().at(1).dependency().level(), tangentLevel);
    QCOMPARE(tangentLine->controlPoints().at(0).dependency().parentID1(),
             int(radiusLine->uniqueId()));

    // The reopened drawing looks as it did, and its links still work: the circle dragged
    // back to where it was drawn brings both lines along.
    const QImage reopened = window->grab().toImage();
    KwTest::saveImage(reopened, QStringLiteral("mainroad-reopened"));
    const QRect canvasArea =
        QRect(canvas->mapTo(window.get(), QPoint(0, 0)), canvas->size()).intersected(window->rect());
    QCOMPARE(KwTest::inkBox(reopened, canvasArea), KwTest::inkBox(beforeSave, canvasArea));
    handDrag(canvas, at(moved - KwVector(r, 0)), at(moved - KwVector(r, 0) - KwVector(2000, 1000)));
    QVERIFY(near(circle->circle().centre(), centre, 1e-6));
    followsCircleAt(centre);
    // The drag changed the drawing: closing asks first, and a discarded change closes.
    const int asked = m_dialogs.messages.size();
    m_dialogs.answer = 0x00800000; // Discard
    QVERIFY(window->close());
    QCOMPARE(m_dialogs.messages.size(), asked + 1);
    QVERIFY(m_dialogs.messages.last().contains(QStringLiteral("save your changes")));
}

KW_TEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
