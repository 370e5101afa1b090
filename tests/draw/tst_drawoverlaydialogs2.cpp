#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwvariablewidget.h"
#include "graph/constantwidgets/kwvolumerevolutionwidget.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <functional>

namespace {

using namespace KwDrawTest;

// Message boxes answer their first button; each properties dialog is shown over the
// window, driven, pictured with the window and closed with OK.
class DrivingDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        ++runs;
        titles << dialog->windowTitle();
        dialog->show();
        QApplication::processEvents();
        if (drive)
            drive(dialog);
        if (!shot.isEmpty()) {
            KwTest::saveImage(dialog->grab().toImage(), shot);
            shot.clear();
        }
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        dialog->hide();
        return dialog->result();
    }

    std::function<void(QDialog *)> drive;
    QString shot;
    QStringList titles;
    int runs = 0;
};

// A drawing window holding one graph figure of y = x^2 over -6 .. 6, selected, the graph
// editor shown beside it.
struct GraphPage : GraphOnPage
{
    GraphPage() : GraphOnPage(QPoint(500, 380)) {}
    void undo() { window->action(KwMainWindow::EditUndo)->trigger(); }
};

QString pointText(const char *x, const char *y)
{
    return QStringLiteral("(%1%2%3)").arg(QLatin1String(x), QString(KwLocaleSeparators().listSeparator()),
                                         QLatin1String(y));
}

} // namespace

// The overlay dialogs as a teacher reaches them in the drawing window: a ruler, a marked
// point and a table made with the graph editor's tools, each opened from its menu on the
// page, a field changed, OK applied as one step of the page's undo that Undo takes back;
// and the variable panel beside the graph editor tracing the curve up to its point.
class TestDrawOverlayDialogs2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs = DrivingDialogs();
    }
    void cleanup() { KwKeyboard::clearOverride(); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void overlayDialogsFromThePage();
    void variablePanelTracesTheCurve();
    void solidShowsTheVolumePanel_data();
    void solidShowsTheVolumePanel();

private:
    DrivingDialogs m_dialogs;
};

void TestDrawOverlayDialogs2::overlayDialogsFromThePage()
{
    GraphPage scene;
    scene.choose("ruler");
    drag(scene.widget, scene.at(-5, -4), scene.at(-1, -4));
    scene.choose("markedPoint");
    clickAt(scene.widget, scene.at(2, 4));
    scene.choose("select");
    QCOMPARE(scene.graph().rulers().size(), 1);
    QCOMPARE(scene.graph().markedPoints().size(), 1);
    scene.widget->grab();
    m_dialogs.titles.clear(); // the new graph's own properties

    // The ruler: its start typed anew.
    int steps = scene.steps();
    m_dialogs.shot = QStringLiteral("draw-overlaydialogs2-ruler");
    m_dialogs.drive = [](QDialog *d) {
        auto *start = d->findChild<QLineEdit *>(QStringLiteral("startPoint"));
        start->selectAll();
        QTest::keyClicks(start, pointText("-4", "-5"));
    };
    scene.menuEntry(scene.at(-3, -4), QStringLiteral("Edit Properties..."));
    QCOMPARE(m_dialogs.titles.value(0), QStringLiteral("Ruler Properties"));
    QCOMPARE(scene.graph().rulers().ruler(0)->y1(), QStringLiteral("-5"));
    QCOMPARE(scene.steps(), steps + 1);
    scene.undo();
    QCOMPARE(scene.graph().rulers().ruler(0)->x1(), QStringLiteral("-5"));
    QCOMPARE(scene.graph().rulers().ruler(0)->y1(), QStringLiteral("-4"));

    // The marked point: a bigger mark.
    steps = scene.steps();
    const int size = scene.graph().markedPoints().markedPoint(0)->options().size();
    m_dialogs.shot = QStringLiteral("draw-overlaydialogs2-markedpoint");
    m_dialogs.drive = [](QDialog *d) { d->findChild<QSlider *>(QStringLiteral("PointSize"))->setValue(14); };
    scene.graph().view().setSelectedRuler(-1);
    scene.menuEntry(scene.at(2, 4), QStringLiteral("Edit Properties..."));
    QCOMPARE(m_dialogs.titles.value(1), QStringLiteral("Marked Point Properties"));
    QCOMPARE(scene.graph().markedPoints().markedPoint(0)->options().size(), 14);
    QCOMPARE(scene.steps(), steps + 1);
    scene.widget->grab();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-overlaydialogs2-window"));
    scene.undo();
    QCOMPARE(scene.graph().markedPoints().markedPoint(0)->options().size(), size);

    // The table, made on the curve, opened from its own menu on its box.
    scene.choose("table");
    clickAt(scene.widget, scene.at(-2, 4));
    scene.choose("select");
    QCOMPARE(scene.graph().tables().size(), 1);
    scene.widget->grab();
    const KwTableOfValues *table = scene.graph().tables().table(0);
    const int style = table->opt().style();
    const QRect box = scene.graph().view().tableBox(0);
    QVERIFY(!box.isEmpty());
    steps = scene.steps();
    m_dialogs.shot = QStringLiteral("draw-overlaydialogs2-table");
    m_dialogs.drive = [](QDialog *d) {
        auto *tee = d->findChild<QRadioButton *>(QStringLiteral("tee_2"));
        QTest::mouseClick(tee, Qt::LeftButton, Qt::NoModifier, QPoint(7, tee->height() / 2));
    };
    scene.graph().view().setSelectedMarkedPoint(-1);
    scene.menuEntry(scene.atPixel(QPointF(box.center()) / table->scale()), QStringLiteral("Edit Table Properties..."));
    QCOMPARE(m_dialogs.titles.value(2), QStringLiteral("Table of Values Properties"));
    QCOMPARE(scene.graph().tables().table(0)->opt().style(), 5);
    QCOMPARE(scene.steps(), steps + 1);
    scene.undo();
    QCOMPARE(scene.graph().tables().table(0)->opt().style(), style);
}

void TestDrawOverlayDialogs2::variablePanelTracesTheCurve()
{
    GraphPage scene;
    scene.window->resize(1200, 900);
    scene.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    // The graph editor shows the constant controller with the x panel for y = x^2.
    QVERIFY(!scene.window->graphEditorToolbar()->isHidden());
    auto *controller = scene.window->drawCollection()->constantController();
    QVERIFY(controller && controller->isVisible());
    QApplication::processEvents();
    auto *panel = qobject_cast<KwVariableWidget *>(
        static_cast<KwConstantController *>(controller)->variableWidget(0));
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    KwVariable *x = scene.page->constants()->variable(0);
    QTest::mouseClick(panel->modeButtons[2], Qt::LeftButton);
    QCOMPARE(x->displayMode(), int(KwVariable::UpToDot));

    // Moving the slider to about x = 1 ends the curve at the point.
    const int position = int(std::lround((1.0 - x->minimum()) / x->increment()));
    panel->valueSlider->setValue(position);
    const double v = x->numericValue();
    QVERIFY2(std::fabs(v - 1.0) <= x->increment(), qPrintable(x->valueText()));
    QCOMPARE(panel->value->text(), x->valueText());
    const QImage page = scene.widget->grab().toImage();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-overlaydialogs2-variable"));
    const QColor pen = scene.graph().functions()[0].options().pen().color();
    int right = -1;
    for (int py = 0; py < page.height(); ++py)
        for (int px = 0; px < page.width(); ++px) {
            const QColor c = page.pixelColor(px, py);
            if (std::abs(c.red() - pen.red()) < 40 && std::abs(c.green() - pen.green()) < 40
                && std::abs(c.blue() - pen.blue()) < 40)
                right = std::max(right, px);
        }
    QVERIFY2(std::abs(right - scene.at(v, v * v).x()) < 8,
             qPrintable(QStringLiteral("%1 %2").arg(right).arg(scene.at(v, v * v).x())));
}

void TestDrawOverlayDialogs2::solidShowsTheVolumePanel_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("rotation");
    QTest::newRow("properties dialog") << "Edit Properties..." << "xRotate";
    QTest::newRow("item menu") << "Rotate Around x Axis" << "";
}

// An integral turned into a solid of revolution, through its properties dialog or its
// menu, shows the volume slider and the 3-D buttons beside the graph at once, not only
// after the graph is selected anew; Undo takes them away again.
void TestDrawOverlayDialogs2::solidShowsTheVolumePanel()
{
    QFETCH(QString, entry);
    QFETCH(QString, rotation);
    GraphPage scene;
    scene.window->resize(1200, 900);
    scene.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    KwGraphScene &g = scene.graph();
    auto *area = new KwIntegralFunction(g.options().integral());
    area->setF1(0);
    area->setLow(QStringLiteral("0"));
    area->setHigh(QStringLiteral("2"));
    g.addIntegral(area);
    scene.figure->markGraphChanged();
    scene.widget->grab();
    QApplication::processEvents();
    auto *controller = static_cast<KwConstantController *>(scene.window->drawCollection()->constantController());
    auto *volume = controller->findChild<KwVolumeRevolutionWidget *>();
    QVERIFY(volume);
    QWidget *toolbar = scene.window->graphEditorToolbar();
    auto *zUp = toolbar->findChild<QWidget *>(QStringLiteral("zUp"));
    QVERIFY(zUp);
    QVERIFY(!volume->isVisible());
    QVERIFY(!zUp->isVisible());

    m_dialogs.drive = [&](QDialog *d) {
        auto *button = d->findChild<QRadioButton *>(rotation);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(7, button->height() / 2));
    };
    scene.menuEntry(scene.at(1.5, 0.5), entry);
    QCOMPARE(g.integrals().integral(0)->rotate(), 1);
    QApplication::processEvents();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-overlaydialogs2-solid"));
    QVERIFY(volume->isVisible());
    QVERIFY(zUp->isVisible());

    scene.undo();
    QApplication::processEvents();
    QCOMPARE(g.integrals().integral(0)->rotate(), 0);
    QVERIFY(!volume->isVisible());
    QVERIFY(!zUp->isVisible());
}

KW_TEST_MAIN(TestDrawOverlayDialogs2)
#include "tst_drawoverlaydialogs2.moc"
