// The drawing program on the screens teachers have: a laptop's 1280 x 720 logical pixels
// at 150 % or with 144-dpi fonts, 100- and 120-dpi screens, scales 1.5 and 2. Each case
// starts the program afresh in a process of its own with the screen set through Qt's
// environment (QT_FONT_DPI gives the screen's logical dots per inch, QT_SCALE_FACTOR its
// scale), started as the program starts (its scaling set before the application object)
// or, for the dots per inch the offscreen platform reports then, without that scaling.
#include "kwdrawtestdialogs.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestconsumer.h"
#include "kwtestscreenfit.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/marks/kwfigdimension.h"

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
class SizingDialogs : public SweepingDialogs
{
public:
    SizingDialogs()
    {
        visit = [this](QDialog *dialog) {
            // A dialog opened the same way again (the line dialog of each kind of line) is
            // measured once.
            const QString key = QString::fromLatin1(dialog->metaObject()->className()) + dialog->windowTitle();
            if (!measured.contains(key)) {
                measured << key;
                fits << KwTest::fitOnScreen(dialog, KwTest::laptopWindowArea());
                dialog->hide();
            }
        };
    }
    QSet<QString> measured;
    QList<KwTest::ScreenFit> fits;
};

} // namespace

class TestDrawScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSweepSeams(&m_dialogs, &m_host); }
    void cleanupTestCase() { removeSweepSeams(); }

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
    const QSize area = KwTest::laptopWindowArea();
    auto measure = [this, &area](QWidget *top, const QString &from) {
        m_dialogs.fits << KwTest::fitOnScreen(top, area);
        qInfo("%s <- %s", qPrintable(m_dialogs.fits.last().describe()), qPrintable(from));
    };
    openMenuDialogs(window.get(), measure);
    // Each figure's properties.
    openFigureDialogs(window.get(), [&](QWidget *top, int type) { measure(top, QStringLiteral("type %1").arg(type)); });
    DialogFixtures fixtures;
    for (const MadeDialog &row : madeDialogs() + statisticsOptions()) {
        std::unique_ptr<QDialog> dialog(row.make(fixtures));
        measure(dialog.get(), QLatin1String(row.name));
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

KW_DRAW_SCREEN_TEST_MAIN(TestDrawScreens)

#include "tst_drawscreens.moc"
