#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestscreenfit.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwscrolledform.h"

#include <QtCore/QSettings>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <memory>

namespace {

using namespace KwDrawTest;

// Opens the files it is given.
class OpeningDialogs : public SilentDialogs
{
public:
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    QStringList names;
};

// The window as it stands on its screen: its size within the area a window may take
// there, and wholly inside the screen's free area.
QString offScreen(QWidget *window)
{
    const QRect free = window->screen()->availableGeometry();
    const QSize room = KwScrolledForm::windowArea(window).expandedTo(window->minimumSize());
    const QRect at = window->geometry();
    if (at.width() <= room.width() && at.height() <= room.height() && free.contains(at))
        return QString();
    return QStringLiteral("%1 x %2 at (%3, %4) on a free area of %5 x %6")
        .arg(at.width()).arg(at.height()).arg(at.x()).arg(at.y()).arg(free.width()).arg(free.height());
}

} // namespace

// A window restored from what was saved on a larger screen, or at a smaller scale: a
// drawing reopened with the window it was saved with, the program started again with the
// window it closed with. The window is bounded to the screen, as the dialogs are, so that
// its status bar and film strip stay on it.
class TestDrawRestoredWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { KwTest::resetGlobals(); }

    void windowOfALargerScreenIsBounded();
    void atOneAndAHalf();
    // Run in a process of its own by the case above.
    void childRestoresWindows();

private:
    OpeningDialogs m_dialogs;
};

void TestDrawRestoredWindow::windowOfALargerScreenIsBounded()
{
    const QString path = KwTest::sandboxPath() + QStringLiteral("/large.kwd");
    {
        auto window = makeShownWindow();
        QVERIFY(window);
        // 2366 x 1468: the window as a 1920 x 1080 screen at 150 % reopened it.
        window->toolAction(QStringLiteral("toolLine"))->trigger();
        drag(window->drawCollection(), QPoint(100, 100), QPoint(300, 150));
        QCOMPARE(pageOf(window.get())->figures().size(), 1);
        window->setGeometry(QRect(300, 200, 2366, 1468));
        QVERIFY(window->saveFile(path));
        window->close();
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
    }
    // Opened with File > Open in a window of the screen's size.
    auto opening = makeShownWindow();
    QVERIFY(opening);
    m_dialogs.names = QStringList{path};
    opening->fileOpen();
    QCOMPARE(pageOf(opening.get())->figures().size(), 1);
    QVERIFY2(offScreen(opening.get()).isEmpty(), qPrintable(offScreen(opening.get())));
    KwTest::saveImage(opening->grab().toImage(), QStringLiteral("drawrestoredwindow-opened"));
    // Started again without a file: the window it closed with.
    auto started = makeWindow();
    started->show();
    QVERIFY(QTest::qWaitForWindowExposed(started.get()));
    QVERIFY2(offScreen(started.get()).isEmpty(), qPrintable(offScreen(started.get())));
    // A window that fits stays where it was put.
    started->setGeometry(QRect(20, 30, 300, 250));
    QSettings().setValue(QStringLiteral("mainWindowGeometry"), started->saveGeometry());
    auto again = makeWindow();
    QCOMPARE(again->geometry(), QRect(20, 30, 300, 250));
}

void TestDrawRestoredWindow::atOneAndAHalf()
{
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childRestoresWindows"), 96, QStringLiteral("1.5"), false, &output);
    QVERIFY2(code == 0, qPrintable(output));
}

void TestDrawRestoredWindow::childRestoresWindows()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by atOneAndAHalf in a process of its own");
    // The screen's 800 x 600 pixels are 533 x 400 logical ones.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), 533);
    windowOfALargerScreenIsBounded();
}

KW_TEST_MAIN(TestDrawRestoredWindow)
#include "tst_drawrestoredwindow.moc"
