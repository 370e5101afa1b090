// The shared frame's commands as the drawing window offers them.
#include "kwtest.h"

#include "draw/window/kwdraw.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/dialogs/kwaboutdialog.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

// Opens the about box from a started, shown drawing window and checks its title and product line.
// The action is triggered on the test's own stack, while a queued callback reads the modal box and
// closes it.
class TestDrawShell : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwDraw> makeWindow()
    {
        auto window = std::make_unique<KwDraw>();
        window->setArguments({QStringLiteral("KwDraw7")});
        window->startUp();
        window->show();
        return window;
    }

private slots:
    void aboutFromTheHelpMenu()
    {
        auto window = makeWindow();
        QAction *about = window->action(KwMainWindow::About);
        QVERIFY(window->helpMenu()->actions().contains(about));
        KwDialogs::setInstance(nullptr);
        QStringList seen;
        // Queued before the trigger because a modal box keeps trigger() from returning; the zero
        // timer then fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<KwAboutDialog *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Read before the click, which may end the box's life.
            seen << box->windowTitle() << box->product()->text();
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
        about->trigger();
        QCOMPARE(seen, QStringList({"Kw Draw 7", "Kw Draw - V7.002.3"}));
    }
};

KW_TEST_MAIN(TestDrawShell)
#include "tst_drawshell.moc"
