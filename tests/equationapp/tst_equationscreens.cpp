// The equation program on the screens teachers have: a laptop's 1280 x 720 logical pixels
// with 144-dpi fonts, and a screen at 200 %. Each case starts the program afresh in a
// process of its own, its scaling set as the program sets it, with the screen given
// through Qt's environment (QT_FONT_DPI, QT_SCALE_FACTOR).
#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestscreenfit.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"

#include "shell/app/kwapplication.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QSet>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <functional>

namespace {

// Measures every dialog the program runs for the laptop's screen, once, and cancels it;
// every box answers with its default button and no file is chosen.
class SizingDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        return defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }
    QColor color(const QColor &, QWidget *, const QString &, bool) override { return QColor(); }
    int exec(QDialog *dialog) override
    {
        const QString key = QString::fromLatin1(dialog->metaObject()->className()) + dialog->windowTitle();
        if (!measured.contains(key)) {
            measured << key;
            fits << KwTest::fitOnScreen(dialog, KwTest::laptopWindowArea());
            dialog->hide();
        }
        return QDialog::Rejected;
    }
    void beep() override {}

    QSet<QString> measured;
    QList<KwTest::ScreenFit> fits;
};

// Every action under the given actions, submenus included.
QList<QAction *> actionsUnder(const QList<QAction *> &actions)
{
    QList<QAction *> found;
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        if (QMenu *menu = action->menu())
            found << actionsUnder(menu->actions());
        else if (!found.contains(action))
            found << action;
    }
    return found;
}

std::unique_ptr<KwEquationWindow> shownWindow()
{
    auto window = KwTestEquations::start();
    window->resize(1000, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace

class TestEquationScreens : public QObject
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

    void startsAtTheScreensScale_data();
    void startsAtTheScreensScale();
    void dialogsFitALaptop();
    void thumbnailsSharpAt200();
    // Run in a process of their own by the cases above.
    void childReportsItsScreen();
    void childSweepsTheDialogs();
    void childShowsTwoEntries();

private:
    SizingDialogs m_dialogs;
    KwRecordingScriptHost m_host;
};

void TestEquationScreens::startsAtTheScreensScale_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<double>("ratio");
    // Qt's rounding made 144-dpi fonts 200 %.
    QTest::newRow("144-dpi fonts") << 144 << QString() << 1.5;
    QTest::newRow("96 dpi at 150 %") << 96 << QStringLiteral("1.5") << 1.5;
}

void TestEquationScreens::startsAtTheScreensScale()
{
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QFETCH(double, ratio);
    QString output;
    QCOMPARE(KwTest::runOnScreen(QStringLiteral("childReportsItsScreen"), fontDpi, scale, true, &output), 0);
    QVERIFY2(qAbs(KwTest::reported(output, QStringLiteral("ratio")).toDouble() - ratio) < 1e-3,
             qPrintable(output));
    QCOMPARE(KwTest::reported(output, QStringLiteral("dpi")), QStringLiteral("96"));
}

void TestEquationScreens::childReportsItsScreen()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by startsAtTheScreensScale in a process of its own");
    auto window = shownWindow();
    QVERIFY(window);
    qInfo("screen: ratio=%g dpi=%d", window->devicePixelRatioF(), window->logicalDpiX());
}

// Every dialog of the program (its menus, the interview, the preferences, the entry bar's
// constructions) can be made small enough for a laptop's screen, its buttons in view.
void TestEquationScreens::dialogsFitALaptop()
{
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childSweepsTheDialogs"), 144, QString(), true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("measured")).toInt() > 10, qPrintable(output));
}

void TestEquationScreens::childSweepsTheDialogs()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by dialogsFitALaptop in a process of its own");
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    auto window = shownWindow();
    QVERIFY(window);
    const QStringList skipped = {QStringLiteral("E&xit")};
    QList<QAction *> actions = actionsUnder(window->menuBar()->actions());
    for (QToolButton *button : window->buttonBar()->findChildren<QToolButton *>())
        if (button->menu())
            actions << actionsUnder(button->menu()->actions());
    for (QAction *action : actions) {
        if (!action->isEnabled() || skipped.contains(action->text()))
            continue;
        const int before = m_dialogs.fits.size();
        action->trigger();
        QApplication::processEvents();
        // The interview is shown without blocking the window.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && top->isVisible() && !qobject_cast<QMenu *>(top)) {
                m_dialogs.fits << KwTest::fitOnScreen(top, KwTest::laptopWindowArea());
                top->close();
            }
        }
        for (int i = before; i < m_dialogs.fits.size(); ++i)
            qInfo("%s <- %s", qPrintable(m_dialogs.fits.at(i).describe()), qPrintable(action->text()));
    }
    // The entry bar's Equation Options.
    QVERIFY(QMetaObject::invokeMethod(window->buttonBar(), "editOptions"));
    QStringList failures;
    for (const KwTest::ScreenFit &fit : m_dialogs.fits)
        if (!fit.fits(KwTest::laptopWindowArea()))
            failures << fit.describe();
    qInfo("dialogs: measured=%d", int(m_dialogs.fits.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// At 200 % the film strip draws each entry in the screen's own pixels, as sharp as the
// entry beside it: not a picture made at 100 % and blown up, whose every pixel is a
// block of two by two.
void TestEquationScreens::thumbnailsSharpAt200()
{
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childShowsTwoEntries"), 96, QStringLiteral("2"), true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    const double share = KwTest::reported(output, QStringLiteral("split")).toDouble();
    QVERIFY2(share > 0.25, qPrintable(output));
}

void TestEquationScreens::childShowsTwoEntries()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by thumbnailsSharpAt200 in a process of its own");
    auto window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->devicePixelRatioF(), 2.0);
    KwTestEquations::typeEntries(window.get(), {QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)"),
                                                QStringLiteral("a^2+b^2=c^2")});
    KwFilmStrip *strip = window->filmStrip();
    QVERIFY(strip && strip->isVisible());
    auto *thumbs = strip->findChild<KwGraphicThumbnails *>();
    QVERIFY(thumbs);
    QApplication::processEvents();
    const QImage shown = thumbs->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    KwTest::saveImage(shown, QStringLiteral("equationscreens-filmstrip-200"));
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationscreens-window-200"));
    // The current cell, in the grab's own pixels, below the cell's number.
    int inked = 0;
    const double split = KwTest::splitBlockShare(
        shown, QRect(4, 24, thumbs->thumbWidth() * 2 - 8, shown.height() - 28), &inked);
    QVERIFY(inked > 20);
    qInfo("thumbnail: inked=%d split=%.3f", inked, split);
}

int main(int argc, char **argv)
{
    // A process started by runOnScreen for the program's own scaling sets it as the
    // program does, before the application object.
    if (qEnvironmentVariableIntValue("KW_PROGRAM_SCALING") == 1)
        KwApplication::prepareScaling();
    KwTest::prepareEnvironment();
    QApplication app(argc, argv);
    KwTest::prepareApplication();
    TestEquationScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_equationscreens.moc"
