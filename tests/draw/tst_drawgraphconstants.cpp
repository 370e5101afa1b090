#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwdrawtestquickentry.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantwidget.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

using namespace KwDrawTest;

const char letters[] = "abcdmk";

// The graph properties dialog takes the function typed into its quick entry and OK, as a
// teacher gives it; without a function it is cancelled.
class FunctionDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties || function.isEmpty())
            return QDialog::Rejected;
        properties->show();
        return enterFunction(properties, function);
    }
    QString function;
};

// A drawing window whose graphs are dragged out with the function graph tool and given
// their function in the dialog that opens.
struct ConstantsScene
{
    explicit ConstantsScene(FunctionDialogs &dialogs) : dialogs(dialogs), window(makeWindow())
    {
        window->resize(1200, 900);
    }
    KwDrawWidget *page() const { return pageOf(window.get()); }
    QWidget *canvas() const { return window->drawCollection(); }
    KwConstantController *controller() const
    {
        return qobject_cast<KwDrawCollection *>(canvas())->constants();
    }

    KwFigGraph *makeGraph(const QString &function, const QPoint &from, const QPoint &to)
    {
        dialogs.function = function;
        window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
        drag(canvas(), from, to);
        dialogs.function.clear();
        return qobject_cast<KwFigGraph *>(page()->figures().isEmpty() ? nullptr : page()->figures().at(page()->figures().size() - 1));
    }
    QPoint middleOf(KwFigGraph *figure) const
    {
        return page()->toWidget(
                   (figure->controlPoints().position(0) + figure->controlPoints().position(2)) * 0.5)
               + page()->mapTo(canvas(), QPoint(0, 0));
    }
    // A click in the middle of the graph with the select tool, and the page painted, as
    // the window shows the graph editor for it.
    void select(KwFigGraph *figure)
    {
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        page()->clearSelection();
        clickAt(canvas(), middleOf(figure));
        canvas()->grab();
    }
    // A double click on the graph opens its dialog, which is given a new function.
    void doubleClickFunction(KwFigGraph *figure, const QString &function)
    {
        dialogs.function = function;
        const QPoint middle = middleOf(figure);
        clickAt(canvas(), middle);
        QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, middle);
        dialogs.function.clear();
        canvas()->grab();
    }
    // The letters of the constant widgets the controller shows, in its order.
    QString listed() const
    {
        QString shown;
        for (int i = 0; i < 6; ++i) {
            if (!controller()->constantWidget(i)->isHidden())
                shown += QLatin1Char(letters[i]);
        }
        return shown;
    }
    KwFigGraph *onlyGraph() const
    {
        return page()->figures().size() == 1 ? qobject_cast<KwFigGraph *>(page()->figures().at(0)) : nullptr;
    }
    // Save, close and open again, in the current form (kwdx) or the older one (kwd).
    bool saveAndOpen(const QString &suffix)
    {
        const QString path = folder.filePath(QStringLiteral("constants.") + suffix);
        if (!(suffix == QLatin1String("kwdx") ? window->writeFile(path, false) : window->saveFile(path)))
            return false;
        window->collection()->setModified(false);
        window->fileClose();
        window->openFile(path);
        return window->currentFile() == path;
    }
    // The function editor of the graph editor's toolbar, given a new function.
    void editFunction(const QString &function)
    {
        auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
        dialogs.function = function;
        toolbar->editFunctions()->click();
        dialogs.function.clear();
        canvas()->grab();
    }

    FunctionDialogs &dialogs;
    std::unique_ptr<KwDraw> window;
    QTemporaryDir folder;
};

// Pixels of colour within a few pixels of a point.
int inkAround(const QImage &image, const QPoint &at, const QColor &colour, int radius = 3)
{
    int n = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
        for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) < 50 && std::abs(c.green() - colour.green()) < 50
                && std::abs(c.blue() - colour.blue()) < 50;
        }
    }
    return n;
}

} // namespace

// The constant controller beside a graph of a drawing lists the constants a to k that the
// selected graph uses, with their sliders: for a graph made in the window, after Save and
// Open in both forms, after its function changed, beside another graph of the page's
// constants; a slider moved moves the curve.
class TestDrawGraphConstants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void controllerListsTheGraphsConstants_data();
    void controllerListsTheGraphsConstants();
    void eachGraphListsItsOwnConstants();
    void sliderMovesTheCurve();

private:
    FunctionDialogs m_dialogs;
};

void TestDrawGraphConstants::controllerListsTheGraphsConstants_data()
{
    QTest::addColumn<QString>("function");
    // "", "kwd", "kwdx", or "edit:" (the toolbar's button) or "double click:" and a new
    // function.
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("listed");
    QTest::newRow("made in the window") << "y=a*x^2+b" << "" << "ab";
    QTest::newRow("after Save and Open, kwdx") << "y=a*x^2+b" << "kwdx" << "ab";
    QTest::newRow("after Save and Open, kwd") << "y=a*x^2+b" << "kwd" << "ab";
    // k is not kept in either file form; the graph still uses it.
    QTest::newRow("k and c after Save and Open, kwd") << "y=k*x^2+c" << "kwd" << "ck";
    QTest::newRow("edited to drop b") << "y=a*x^2+b" << "edit:y=a*x^2" << "a";
    QTest::newRow("edited to take d") << "y=x^2" << "edit:y=x^2+d" << "d";
    QTest::newRow("no constants") << "y=x^2" << "" << "";
    QTest::newRow("double click to take a") << "y=x^2" << "double click:y=a*x^2+3" << "a";
    QTest::newRow("double click to take m and c") << "y=a*x^2+b" << "double click:y=m*x+c" << "cm";
}

void TestDrawGraphConstants::controllerListsTheGraphsConstants()
{
    QFETCH(QString, function);
    QFETCH(QString, then);
    QFETCH(QString, listed);
    ConstantsScene scene(m_dialogs);
    KwFigGraph *figure = scene.makeGraph(function, QPoint(100, 80), QPoint(500, 420));
    QVERIFY(figure);
    QCOMPARE(figure->scene().functions().size(), 1);
    QCOMPARE(figure->scene().functions().at(0).options().entered(), function);
    if (then == QLatin1String("kwd") || then == QLatin1String("kwdx")) {
        QVERIFY(scene.saveAndOpen(then));
        figure = scene.onlyGraph();
        QVERIFY(figure);
    }
    scene.select(figure);
    QVERIFY(!scene.window->graphEditorToolbar()->isHidden());
    if (then.startsWith(QLatin1String("edit:"))) {
        scene.editFunction(then.mid(5));
        QCOMPARE(figure->scene().functions().at(0).options().entered(), then.mid(5));
    }
    if (then.startsWith(QLatin1String("double click:"))) {
        const QString typed = then.section(QLatin1Char(':'), 1);
        scene.doubleClickFunction(figure, typed);
        QCOMPARE(figure->scene().functions().at(0).options().entered(), typed);
        KwTest::saveImage(scene.window->grab().toImage(),
                          QStringLiteral("draw-graphconstants-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    }
    QCOMPARE(scene.listed(), listed);
    KwConstantController *controller = scene.controller();
    QCOMPARE(!controller->heading(0)->isHidden(), !listed.isEmpty());
    // Each listed constant shows the page's value in its box.
    for (const QChar letter : listed) {
        const int index = QByteArray(letters).indexOf(char(letter.unicode()));
        KwConstantWidget *widget = controller->constantWidget(index);
        QCOMPARE(widget->constant(), scene.page()->constants()->constant(index));
        QCOMPARE(widget->valueBox()->text(), widget->constant()->value());
    }
}

void TestDrawGraphConstants::eachGraphListsItsOwnConstants()
{
    // Both graphs read the page's one set of constants, and a value typed in the column
    // computes both again, the other one last: the column still lists the constants of
    // the graph selected.
    ConstantsScene scene(m_dialogs);
    scene.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    KwFigGraph *parabola = scene.makeGraph(QStringLiteral("y=a*x^2+b"), QPoint(60, 60), QPoint(360, 360));
    KwFigGraph *line = scene.makeGraph(QStringLiteral("y=d*x+k"), QPoint(420, 60), QPoint(720, 360));
    QVERIFY(parabola && line && parabola != line);
    for (int round = 0; round < 2; ++round) {
        scene.select(line);
        QCOMPARE(scene.listed(), QStringLiteral("dk"));
        scene.select(parabola);
        QCOMPARE(scene.listed(), QStringLiteral("ab"));
    }
    // The column forwards changes once it has been painted, as the window shows it.
    scene.window->grab();
    QLineEdit *value = scene.controller()->constantWidget(0)->valueBox();
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("3"));
    QCOMPARE(scene.page()->constants()->constant(0)->value(), QStringLiteral("3"));
    scene.canvas()->grab();
    QCOMPARE(scene.listed(), QStringLiteral("ab"));
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphconstants-two-graphs"));
}

void TestDrawGraphConstants::sliderMovesTheCurve()
{
    ConstantsScene scene(m_dialogs);
    scene.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    KwFigGraph *figure = scene.makeGraph(QStringLiteral("y=a*x^2+b"), QPoint(100, 80), QPoint(500, 480));
    QVERIFY(figure);
    scene.select(figure);
    QApplication::processEvents();
    KwConstantController *controller = scene.controller();
    QVERIFY(controller->isVisible());
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphconstants-listed"));
    KwConstantWidget *a = controller->constantWidget(0);
    QVERIFY(a->isVisible());
    QCOMPARE(a->valueBox()->text(), QStringLiteral("1"));

    KwGraphScene &graph = figure->scene();
    const QColor pen = graph.functions().at(0).options().pen().color();
    auto onScreen = [&](double x, double y) {
        const KwVector drawing = graph.plane().toScreen(x, y) * figure->controlPoints().usableScale();
        return scene.page()->toWidget(drawing) + scene.page()->mapTo(scene.canvas(), QPoint(0, 0));
    };
    const QImage before = scene.canvas()->grab().toImage();
    QVERIFY(inkAround(before, onScreen(1, 2), pen) > 0); // y = x^2 + 1 at x = 1

    // The slider counts steps of delta 1 from the value at the press and springs back.
    // The drag is slow: each move passes the widget's throttles.
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    KwClock::setSource([&clock]() { return QDateTime::fromMSecsSinceEpoch(clock += 1000); });
    QSlider *slider = a->slider();
    const QPoint handle = slider->rect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QPoint at = handle;
    while (slider->sliderPosition() < 4 && at.x() < slider->width()) {
        at += QPoint(1, 0);
        moveTo(slider, at, Qt::LeftButton);
    }
    KwClock::setSource({});
    QCOMPARE(slider->sliderPosition(), 4);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(a->valueBox()->text(), QStringLiteral("5"));
    QCOMPARE(scene.page()->constants()->constant(0)->value(), QStringLiteral("5"));

    const QImage after = scene.canvas()->grab().toImage();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphconstants-slider"));
    QVERIFY(inkAround(after, onScreen(1, 6), pen) > 0); // y = 5x^2 + 1 at x = 1
    QCOMPARE(inkAround(after, onScreen(1, 2), pen), 0);
    QVERIFY(inkAround(after, onScreen(0, 1), pen) > 0); // b keeps the vertex
}

KW_TEST_MAIN(TestDrawGraphConstants)
#include "tst_drawgraphconstants.moc"
