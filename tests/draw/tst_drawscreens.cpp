// The drawing program on the screens teachers have: a laptop's 1280 x 720 logical pixels
// at 150 % or with 144-dpi fonts, 100- and 120-dpi screens, scales 1.5 and 2. Each case
// starts the program afresh in a process of its own with the screen set through Qt's
// environment (QT_FONT_DPI gives the screen's logical dots per inch, QT_SCALE_FACTOR its
// scale), started as the program starts (its scaling set before the application object)
// or, for the dots per inch the offscreen platform reports then, without that scaling.
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestconsumer.h"
#include "kwtestscreenfit.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/dialogs/kwgriddotproperties.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/grid/kwgrid.h"
#include "draw/grid/kwgridpreferencedlg.h"
#include "draw/window/kwdraw.h"

#include "equation/dialogs/construct/kweboundswizard.h"
#include "equation/dialogs/construct/kwecolumnvectorwizard.h"
#include "equation/dialogs/construct/kwecombpermwizard.h"
#include "equation/dialogs/construct/kwederivativeatpointwizard.h"
#include "equation/dialogs/construct/kweintegralwizard.h"
#include "equation/dialogs/construct/kwelimitwizard.h"
#include "equation/dialogs/construct/kwematrixwizard.h"
#include "equation/dialogs/construct/kwepdfwizard.h"
#include "equation/dialogs/construct/kwerootwizard.h"
#include "equation/dialogs/construct/kwescientificnotationwizard.h"
#include "equation/dialogs/construct/kwesummationwizard.h"
#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/options/kweoptions.h"

#include "figures/dialogs/kwlineadddividing.h"
#include "figures/dialogs/kwlinepropertiescartesian.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/marks/kwfigdimension.h"

#include "graph/functions/kwfunction5.h"
#include "graph/overlaydialogs/kwarclengthproperties.h"
#include "graph/overlaydialogs/kwderivativeproperties.h"
#include "graph/overlaydialogs/kwgraphrulerproperties.h"
#include "graph/overlaydialogs/kwintegralproperties.h"
#include "graph/overlaydialogs/kwmarkedpointproperties.h"
#include "graph/overlaydialogs/kwtableproperties.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include "shell/cloud/kwproxylogindialog.h"
#include "shell/dialogs/kwcreateusernamedlg.h"
#include "shell/dialogs/kwgraphicproperties.h"
#include "shell/mainwindow/kwproductidentity.h"
#include "shell/update/kwupdateavailabledlg.h"

#include "stats/data/kwstatdata3.h"
#include "stats/generate/kwdatageneratordlg.h"
#include "stats/generate/kwenterformuladlg.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/table/kwscolumntitledlg.h"
#include "stats/window/kwsmoredatasetsdlg.h"

#include "text/annotation/kwannotation.h"
#include "text/dialogs/kwannotation3properties.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"

#include "shell/app/kwapplication.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

using namespace KwDrawTest;

// Shows every dialog the program runs, measures it for the laptop's screen and cancels
// it; every box answers with its first button.
class SizingDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        // A dialog opened the same way again (the line dialog of each kind of line) is
        // measured once.
        const QString key = QString::fromLatin1(dialog->metaObject()->className()) + dialog->windowTitle();
        if (!measured.contains(key)) {
            measured << key;
            fits << KwTest::fitOnScreen(dialog, KwTest::laptopWindowArea());
            dialog->hide();
        }
        return QDialog::Rejected;
    }
    QSet<QString> measured;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return QString();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return saveName;
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }
    QColor color(const QColor &, QWidget *, const QString &, bool) override { return QColor(); }
    QList<KwTest::ScreenFit> fits;
    QString saveName;
};

// Every action of the window's menus, submenus included, in menu order.
QList<QAction *> menuActions(QWidget *menuOwner)
{
    QList<QAction *> found;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            if (QMenu *menu = action->menu())
                walk(menu->actions());
            else if (!found.contains(action))
                found << action;
        }
    };
    walk(menuOwner->actions());
    return found;
}

// A graph of y = x^2 for the dialogs of its overlays.
std::unique_ptr<KwGraphWidget> parabola()
{
    auto graph = std::make_unique<KwGraphWidget>(nullptr, true);
    KwFunction5 f;
    f.setOptions(graph->scene().options().functionOptions[0]);
    f.options().setEntered(QStringLiteral("y=x^2"));
    graph->scene().functions().append(f);
    graph->resize(600, 600);
    return graph;
}

// What the dialogs below are opened on.
struct Fixtures
{
    std::unique_ptr<KwGraphWidget> graph = parabola();
    KwArcLength arc;
    KwGraphRuler ruler;
    KwAnnotation note;
    KwStatData3 data;
    KwEOptions options;
    KwGrid grid;
};

// The dialogs the window's menus and the figures' properties do not open by themselves
// (a graph's overlays, the statistics window's, the text's constructions, the gallery's),
// made as their openers make them. A dialog added is a row.
struct MadeDialog
{
    const char *name;
    std::function<QDialog *(Fixtures &)> make;
};

template <typename D>
QDialog *plain(Fixtures &)
{
    return new D;
}

const QList<MadeDialog> &madeDialogs()
{
    static const QList<MadeDialog> rows = {
        {"arc length", [](Fixtures &f) { return new KwArcLengthProperties(&f.graph->scene(), &f.arc); }},
        {"tangent", [](Fixtures &f) { return new KwDerivativeProperties(&f.graph->scene()); }},
        {"table of values", [](Fixtures &f) { return new KwTableProperties(&f.graph->scene()); }},
        {"marked point", [](Fixtures &f) { return new KwMarkedPointProperties(&f.graph->scene()); }},
        {"graph ruler", [](Fixtures &f) { return new KwGraphRulerProperties(&f.graph->scene(), &f.ruler); }},
        {"integral", [](Fixtures &f) { return new KwIntegralProperties(&f.graph->scene()); }},
        {"annotation", [](Fixtures &f) { return new KwAnnotation3Properties(&f.note); }},
        {"more data sets", plain<KwSMoreDatasetsDlg>},
        {"enter formula", plain<KwEnterFormulaDlg>},
        {"data generator", [](Fixtures &) { return new KwDataGeneratorDlg(0, 0, 0); }},
        {"column title", [](Fixtures &) { return new KwSColumnTitleDlg(QStringLiteral("Heights")); }},
        {"graph title", [](Fixtures &f) { return new KwSGraphTitleDlg(&f.data, 0); }},
        {"graph type", plain<KwSGraphSelectDlg>},
        {"piecewise function", plain<KwEPDFWizard>},
        {"limit", plain<KwELimitWizard>},
        {"integral construct", plain<KwEIntegralWizard>},
        {"summation", plain<KwESummationWizard>},
        {"column vector", plain<KwEColumnVectorWizard>},
        {"root", plain<KwERootWizard>},
        {"bounds", plain<KwEBoundsWizard>},
        {"scientific notation", plain<KwEScientificNotationWizard>},
        {"derivative at a point", plain<KwEDerivativeAtPointWizard>},
        {"matrix", plain<KwEMatrixWizard>},
        {"combinations", plain<KwECombPermWizard>},
        {"equation options", [](Fixtures &f) { return new KwEquationPreferencesTree(&f.options); }},
        {"update available", [](Fixtures &) { return new KwUpdateAvailableDlg(KwProductIdentity::drawing()); }},
        {"user name", plain<KwCreateUsernameDlg>},
        {"graphic properties", plain<KwGraphicProperties>},
        {"proxy login", plain<KwProxyLoginDialog>},
        {"gallery select", plain<KwGallerySelectDlg>},
        {"gallery add to", plain<KwGalleryAddTo>},
        {"gallery create", plain<KwGalleryCreateDlg>},
        {"grid preferences", [](Fixtures &f) { return new KwGridPreferenceDlg(&f.grid); }},
        {"tree diagram branches", plain<KwTreePostAdd>},
        {"dividing points", plain<KwLineAddDividing>},
        {"Cartesian line", plain<KwLinePropertiesCartesian>},
        {"grid and dot paper", plain<KwGridDotProperties>},
    };
    return rows;
}

// The statistics graph options of every graph kind (15 is none), each with the pages of
// its kind, and a pie's sector page.
QList<MadeDialog> statisticsOptions()
{
    QList<MadeDialog> rows;
    for (int kind = 1; kind <= 25; ++kind) {
        if (kind == 15)
            continue;
        rows.append({"statistics graph options", [kind](Fixtures &f) {
                         f.data.options().dataSet(0).setGraphType(kind);
                         return new KwSGraphOptionsDlg(&f.data, 17, 0, 0);
                     }});
    }
    return rows;
}


} // namespace

class TestDrawScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwUrlOpener::setHandler([](const QUrl &) { return true; });
        KwScriptHost::setInstance(&m_host);
    }
    void cleanupTestCase()
    {
        KwDialogs::setInstance(nullptr);
        KwUrlOpener::setHandler({});
        KwScriptHost::setInstance(nullptr);
    }

    void dialogsFitALaptop_data();
    void dialogsFitALaptop();
    void toolBarsShowEverythingOnALaptop();
    void startsAtTheScreensScale_data();
    void startsAtTheScreensScale();
    void thumbnailsSharpAt200();
    void svgIsTrueSize_data();
    void svgIsTrueSize();
    // Run in a process of their own by the two cases above.
    void childReportsItsScreen();
    void childExportsADimension();
    void childSweepsTheDialogs();
    void childShowsTwoPages();

private:
    SizingDialogs m_dialogs;
    KwRecordingScriptHost m_host;
};

void TestDrawScreens::dialogsFitALaptop_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    // 1920 x 1080 with 144-dpi fonts. At 150 % (QT_SCALE_FACTOR) the window's logical
    // pixels are the same (startsAtTheScreensScale), and so are the dialogs.
    QTest::newRow("144-dpi fonts") << 144 << QString();
}

// Every dialog of the program, opened from the window's menus, from each figure's
// properties and as its opener makes it, and both the interview and the preferences,
// can be made small enough for a laptop's screen, with OK, Cancel and the other buttons
// in view there.
void TestDrawScreens::dialogsFitALaptop()
{
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childSweepsTheDialogs"), fontDpi, scale, true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("measured")).toInt() > 80, qPrintable(output));
}

void TestDrawScreens::childSweepsTheDialogs()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by dialogsFitALaptop in a process of its own");
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    auto window = makeShownWindow();
    QVERIFY(window);
    // Menus first, every entry but the ones that end the program.
    const QStringList skipped = {QStringLiteral("E&xit")};
    for (QAction *action : menuActions(window->menuBar())) {
        if (!action->isEnabled() || skipped.contains(action->text()))
            continue;
        const int before = m_dialogs.fits.size();
        action->trigger();
        QApplication::processEvents();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && top->isVisible() && !qobject_cast<QMenu *>(top)) {
                m_dialogs.fits << KwTest::fitOnScreen(top, KwTest::laptopWindowArea());
                top->close();
            }
        }
        for (int i = before; i < m_dialogs.fits.size(); ++i)
            qInfo("%s <- %s", qPrintable(m_dialogs.fits.at(i).describe()), qPrintable(action->text()));
    }
    // Each figure's properties.
    if (!pageOf(window.get()))
        window->newGraphic();
    for (int type = 0; type < 200; ++type) {
        if (!GADFactory::canCreate(type))
            continue;
        KwDrawWidget *page = pageOf(window.get());
        if (!page)
            break;
        KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
        if (!figure)
            continue;
        if (!figure->hasPropertiesDialog()) {
            GADFactory::global().discardFigure(figure);
            continue;
        }
        const QPoint corners[] = {QPoint(200, 200), QPoint(450, 200), QPoint(450, 380), QPoint(200, 380)};
        if (figure->controlPoints().size() == 0) {
            figure->resizeControlPoints(4);
            figure->setControlPointCount(4);
        }
        for (int i = 0; i < figure->controlPoints().size() && i < 4; ++i)
            figure->setControlPointPosition(i, pagePoint(page, corners[i]));
        figure->refreshChangedPoints();
        figure->UpdateGeometryInfo();
        figure->setScale(page->resolution());
        page->figures().append(figure);
        figure->setPage(page);
        page->setSelection(QList<KwFigure *>{figure});
        const int before = m_dialogs.fits.size();
        page->editFigureProperties();
        QApplication::processEvents();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && top->isVisible() && !qobject_cast<QMenu *>(top)) {
                m_dialogs.fits << KwTest::fitOnScreen(top, KwTest::laptopWindowArea());
                top->close();
            }
        }
        for (int i = before; i < m_dialogs.fits.size(); ++i)
            qInfo("%s <- type %d", qPrintable(m_dialogs.fits.at(i).describe()), type);
        // One figure on the page at a time.
        page->clearSelection();
        page->figures().removeFigure(figure);
        GADFactory::global().discardFigure(figure);
    }
    Fixtures fixtures;
    for (const MadeDialog &row : madeDialogs() + statisticsOptions()) {
        std::unique_ptr<QDialog> dialog(row.make(fixtures));
        m_dialogs.fits << KwTest::fitOnScreen(dialog.get(), KwTest::laptopWindowArea());
        qInfo("%s <- %s", qPrintable(m_dialogs.fits.last().describe()), row.name);
    }
    QStringList failures;
    for (const KwTest::ScreenFit &fit : m_dialogs.fits)
        if (!fit.fits(KwTest::laptopWindowArea()))
            failures << fit.describe();
    qInfo("dialogs: measured=%d", int(m_dialogs.fits.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// At the laptop's width every tool of every bar is on its bar, none behind the bar's
// overflow button ("»").
void TestDrawScreens::toolBarsShowEverythingOnALaptop()
{
    auto window = makeWindow();
    window->resize(KwTest::laptopWindowArea());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawscreens-laptop-window"));
    QStringList hidden;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (overflow && overflow->isVisible())
            hidden << bar->windowTitle() + QLatin1Char('/') + bar->objectName();
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
}

void TestDrawScreens::startsAtTheScreensScale_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<double>("ratio");
    // 1920 x 1080 with 144-dpi fonts: 150 %, a 1280 x 720 logical screen (Qt's rounding
    // made it 200 %, 960 x 540).
    QTest::newRow("144-dpi fonts") << 144 << QString() << 1.5;
    QTest::newRow("96 dpi at 150 %") << 96 << QStringLiteral("1.5") << 1.5;
    QTest::newRow("96 dpi at 200 %") << 96 << QStringLiteral("2") << 2.0;
}

// Started as the program starts, the window takes the screen's scale as it is: every
// logical pixel stays a 96th of an inch.
void TestDrawScreens::startsAtTheScreensScale()
{
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QFETCH(double, ratio);
    QString output;
    QCOMPARE(KwTest::runOnScreen(QStringLiteral("childReportsItsScreen"), fontDpi, scale, true, &output), 0);
    QVERIFY2(qAbs(KwTest::reported(output, QStringLiteral("ratio")).toDouble() - ratio) < 1e-3, qPrintable(output));
    QCOMPARE(KwTest::reported(output, QStringLiteral("dpi")), QStringLiteral("96"));
}

void TestDrawScreens::childReportsItsScreen()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by startsAtTheScreensScale in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    qInfo("screen: ratio=%g dpi=%d", window->devicePixelRatioF(), window->logicalDpiX());
}

// At 200 % the film strip draws each page in the screen's own pixels, not a picture made
// at 100 % and blown up.
void TestDrawScreens::thumbnailsSharpAt200()
{
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childShowsTwoPages"), 96, QStringLiteral("2"), true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("split")).toDouble() > 0.25, qPrintable(output));
}

void TestDrawScreens::childShowsTwoPages()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by thumbnailsSharpAt200 in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    QCOMPARE(window->devicePixelRatioF(), 2.0);
    QWidget *canvas = window->drawCollection();
    window->chooseTool(1);
    drag(canvas, QPoint(100, 100), QPoint(500, 400));
    window->action(KwMainWindow::NewGraphic)->trigger();
    window->chooseTool(1);
    drag(canvas, QPoint(100, 400), QPoint(500, 100));
    auto *thumbs = window->filmStrip()->findChild<KwGraphicThumbnails *>();
    QVERIFY(thumbs && thumbs->isVisible());
    QApplication::processEvents();
    const QImage shown = thumbs->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KwTest::saveImage(shown, QStringLiteral("drawscreens-filmstrip-200"));
    int inked = 0;
    const double split = KwTest::splitBlockShare(
        shown, QRect(4, 24, thumbs->thumbWidth() * 2 - 8, shown.height() - 28), &inked);
    QVERIFY(inked > 20);
    qInfo("thumbnail: inked=%d split=%.3f", inked, split);
}

void TestDrawScreens::svgIsTrueSize_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("asTheProgram");
    // Without the program's scaling the offscreen platform's logical resolution is the
    // font resolution given, as on a screen whose logical pixels are not 96ths of an inch.
    QTest::newRow("96 dpi") << 96 << QString() << false;
    QTest::newRow("100 dpi") << 100 << QString() << false;
    QTest::newRow("120 dpi") << 120 << QString() << false;
    QTest::newRow("144 dpi") << 144 << QString() << false;
    QTest::newRow("100 dpi at scale 1.5") << 100 << QStringLiteral("1.5") << false;
    QTest::newRow("100 dpi at scale 2") << 100 << QStringLiteral("2") << false;
}

// An 80 mm dimension drawn in the window and saved as SVG measures 80 mm where a real
// renderer (rsvg-convert) draws the file at its declared size, whatever the screen.
void TestDrawScreens::svgIsTrueSize()
{
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        QSKIP("rsvg-convert is not installed");
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QFETCH(bool, asTheProgram);
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childExportsADimension"), fontDpi, scale, asTheProgram, &output);
    QVERIFY2(code == 0, qPrintable(output));
    qInfo("%s", qPrintable(output.section(QStringLiteral("svg:"), 1).section(QLatin1Char('\n'), 0, 0)));
}

void TestDrawScreens::childExportsADimension()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by svgIsTrueSize in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const QPoint offset = page->mapTo(canvas, QPoint(0, 0));
    // The dimension's ends 80 mm apart (hundredths of a millimetre), its line 15 mm above.
    window->chooseTool(71);
    clickAt(canvas, page->toWidget(KwVector(2000, 6000)) + offset);
    clickAt(canvas, page->toWidget(KwVector(10000, 6000)) + offset);
    clickAt(canvas, page->toWidget(KwVector(6000, 4500)) + offset);
    page->setTool(0);
    page->clearSelection();
    QCOMPARE(page->figures().size(), 1);
    auto *dimension = qobject_cast<KwFigDimension *>(page->figures().at(0));
    QVERIFY(dimension);
    QCOMPARE(dimension->shownText(), QStringLiteral("80"));
    const KwVector a = dimension->controlPoints().position(0);
    const KwVector b = dimension->controlPoints().position(1);
    const double measured = std::hypot(b.x - a.x, b.y - a.y) / 100.0;
    QVERIFY2(qAbs(measured - 80) < 0.5, qPrintable(QString::number(measured)));
    KwTest::saveImage(canvas->grab().toImage(),
                      QStringLiteral("drawscreens-dimension-%1dpi-%2")
                          .arg(window->logicalDpiX())
                          .arg(window->devicePixelRatioF()));

    const QString svg = KwTest::sandboxPath() + QStringLiteral("/dimension.svg");
    m_dialogs.saveName = svg;
    QAction *saveAsSvg = nullptr;
    for (QAction *action : window->saveAsActions())
        if (action->data().toString() == QLatin1String("SVG"))
            saveAsSvg = action;
    QVERIFY(saveAsSvg);
    saveAsSvg->trigger();
    m_dialogs.saveName.clear();
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());

    // The declared size is the page's: a page unit is a pixel of the screen.
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"")).match(text);
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("viewBox=\"[-0-9.]+ [-0-9.]+ ([0-9.]+) ")).match(text);
    QVERIFY(width.hasMatch() && box.hasMatch());
    const double declaredMm = width.captured(1).toDouble();
    const double units = box.captured(1).toDouble();

    // Drawn by rsvg-convert at 10 pixels a millimetre, the dimension spans its length and
    // one line width between its outer edges.
    const QString png = KwTest::sandboxPath() + QStringLiteral("/dimension.png");
    QString errors;
    QCOMPARE(KwTest::runConsumer(QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")),
                                 {QStringLiteral("-d"), QStringLiteral("254"), QStringLiteral("-p"),
                                  QStringLiteral("254"), QStringLiteral("-b"), QStringLiteral("white"),
                                  QStringLiteral("-o"), png, svg},
                                 nullptr, &errors),
             0);
    const QImage drawn(png);
    QVERIFY(!drawn.isNull());
    KwTest::saveImage(drawn, QStringLiteral("drawscreens-dimension-svg-%1dpi-%2")
                                 .arg(window->logicalDpiX())
                                 .arg(window->devicePixelRatioF()));
    const QRect ink = KwTest::inkBox(drawn);
    QVERIFY(!ink.isNull());
    const double drawnMm = ink.width() / 10.0;
    const double lineMm = 25.4 / 72; // the dimension's 1 pt line
    qInfo("svg: dpi=%d ratio=%g measured=%.2f drawn=%.2f declared=%.2f",
          window->logicalDpiX(), window->devicePixelRatioF(), measured, drawnMm, declaredMm);
    QVERIFY2(qAbs(drawnMm - (measured + lineMm)) < 0.3,
             qPrintable(QStringLiteral("%1 mm drawn for %2 mm").arg(drawnMm).arg(measured)));
    QVERIFY2(qAbs(declaredMm / units - 25.4 / window->logicalDpiX()) < 1e-3,
             qPrintable(QStringLiteral("%1 mm declared for %2 units").arg(declaredMm).arg(units)));
}

int main(int argc, char **argv)
{
    // A process started by runOnScreen for the program's own scaling sets it as the
    // program does, before the application object.
    if (qEnvironmentVariableIntValue("KW_PROGRAM_SCALING") == 1) {
        KwApplication::prepareScaling();
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    }
    KwTest::prepareEnvironment();
    QApplication app(argc, argv);
    KwTest::prepareApplication();
    TestDrawScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawscreens.moc"
