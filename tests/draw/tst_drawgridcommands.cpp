/*
 * Runs the drawing window's grid and gallery commands and checks the page's grid, the check marks
 * of the window's actions and the drawn lines. No dialog waits for a user: init() installs
 * ScriptedDialogs as the KwDialogs instance, and a test puts a lambda in onExec that plays the
 * user while the command is still running, so the script has to be set before the command is
 * triggered. init() also empties the settings, which lets a window start from the grid defaults.
 * Grid sizes are in hundredths of a millimetre, so 500 is 5 mm.
 */
#include "kwtest.h"

#include "draw/gallery/kwgallerycollection.h"
#include "draw/grid/kwgrid.h"
#include "draw/grid/kwgridpreferencedlg.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"
#include "figures/gad/gadsettings.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <functional>

using Secondary = KwDrawActionTable::Secondary;

namespace {
class ScriptedDialogs : public KwDialogs
{
public:
    int execs = 0;
    // Gets the live dialog and returns what exec() reports to the command. Left empty, a dialog
    // counts as cancelled, so an unscripted one cannot stall the test.
    std::function<int(QDialog *)> onExec;
    int exec(QDialog *dialog) override
    {
        ++execs;
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        return defaultButton;
    }
    void beep() override {}
};

// Where the background grid's faint blue lines cross row y of a grab of an empty page.
QVector<int> gridCrossings(const QImage &shot, int y)
{
    // A pixel belongs to a line when its blue exceeds its red by more than 25, which leaves out
    // white and grey. A line two pixels wide counts once, at its left pixel: with 10 recorded, 11
    // is passed over.
    QVector<int> xs;
    for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qBlue(p) > qRed(p) + 25 && (xs.isEmpty() || xs.last() != x - 1))
            xs << x;
    }
    return xs;
}

std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}
}

// The drawing window's grid and gallery commands on the page it runs on.
class TstDrawGridCommands : public QObject
{
    Q_OBJECT
    ScriptedDialogs m_dialogs;

private slots:
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        m_dialogs.execs = 0;
        m_dialogs.onExec = nullptr;
        // Done before a test makes its window, so that nothing an earlier test stored changes the
        // grid defaults.
        QSettings().clear();
    }
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void showAndIsometric()
    {
        auto window = makeWindow();
        KwDrawPage *page = window->currentDrawing();
        QVERIFY(page);
        KwGrid *grid = page->backgroundGrid();
        QVERIFY(grid);
        // A new page has the "BackgroundGrid" defaults.
        QCOMPARE(grid->gridType(), 0);
        QCOMPARE(grid->size(), 500);
        QVERIFY(grid->isShown());
        QVERIFY(window->secondaryAction(Secondary::ShowGrid)->isEnabled());

        window->secondaryAction(Secondary::ShowGrid)->trigger();
        QVERIFY(!grid->isShown());
        QVERIFY(!window->secondaryAction(Secondary::ShowGrid)->isChecked());
        // The argument is not the wished state: called with false on a hidden grid, showGrid()
        // shows it.
        window->showGrid(false);
        QVERIFY(grid->isShown());
        QVERIFY(window->secondaryAction(Secondary::ShowGrid)->isChecked());

        // Switching to the isometric grid doubles the spacing, 500 to 1000, and sets attraction
        // mode 1; switching back halves it and sets mode 2.
        window->secondaryAction(Secondary::IsometricGrid)->trigger();
        QCOMPARE(grid->gridType(), 1);
        QCOMPARE(grid->size(), 1000);
        QCOMPARE(grid->sizeText(), QStringLiteral("10mm"));
        QCOMPARE(GADSettings::attractionMode(), 1);
        QVERIFY(window->secondaryAction(Secondary::IsometricGrid)->isChecked());
        // Twice in a row doubles twice.
        window->isometricGrid(true);
        QCOMPARE(grid->size(), 2000);
        window->isometricGrid(false);
        QCOMPARE(grid->gridType(), 0);
        QCOMPARE(grid->size(), 1000);
        QCOMPARE(GADSettings::attractionMode(), 2);
        QVERIFY(!window->secondaryAction(Secondary::IsometricGrid)->isChecked());
        // 300 halves to the minimum, not to 150.
        grid->setSize(300);
        // The grid is square already, yet the size is halved again: 300 / 2 = 150, raised to the
        // minimum of 200.
        window->isometricGrid(false);
        QCOMPARE(grid->size(), 200);
    }

    void preferencesDialog()
    {
        auto window = makeWindow();
        KwGrid *grid = window->currentDrawing()->backgroundGrid();
        m_dialogs.onExec = [](QDialog *dialog) {
            auto *preferences = qobject_cast<KwGridPreferenceDlg *>(dialog);
            if (!preferences)
                return int(QDialog::Rejected);
            preferences->sizeEdit()->setText(QStringLiteral("7mm"));
            preferences->accept();
            // The dialog's own result is returned, so an accept() that did not go through would
            // count as cancelled.
            return preferences->result();
        };
        window->windowAction(KwDraw::Window::GridPreferences)->trigger();
        QCOMPARE(m_dialogs.execs, 1);
        QCOMPARE(grid->size(), 700);

        // The text is changed but the dialog cancelled: typing alone must not reach the grid,
        // which keeps its 700.
        m_dialogs.onExec = [](QDialog *dialog) {
            qobject_cast<KwGridPreferenceDlg *>(dialog)->sizeEdit()->setText(QStringLiteral("9mm"));
            return int(QDialog::Rejected);
        };
        window->gridPreferences();
        QCOMPARE(grid->size(), 700);
    }

    // The tool bar shows the grid as the dialog left it, so the next click of "Show Grid"
    // or "Isometric Grid" acts on the grid the user sees.
    void preferencesDialogKeepsTheGridButtonsInStep()
    {
        auto window = makeWindow();
        QWidget *canvas = window->drawCollection();
        KwGrid *grid = window->currentDrawing()->backgroundGrid();
        QAction *show = window->secondaryAction(Secondary::ShowGrid);
        QAction *isometric = window->secondaryAction(Secondary::IsometricGrid);
        m_dialogs.onExec = [](QDialog *dialog) {
            auto *preferences = qobject_cast<KwGridPreferenceDlg *>(dialog);
            if (!preferences)
                return int(QDialog::Rejected);
            // Shown first so that the layout has given the boxes their size; the clicks go to the
            // middle of each.
            preferences->show();
            QTest::mouseClick(preferences->isometricBox(), Qt::LeftButton);
            QTest::mouseClick(preferences->showGridBox(), Qt::LeftButton);
            preferences->accept();
            return preferences->result();
        };
        window->windowAction(KwDraw::Window::GridPreferences)->trigger();
        QCOMPARE(grid->gridType(), 1);
        QVERIFY(!grid->isShown());
        QVERIFY(gridCrossings(canvas->grab().toImage(), 200).isEmpty());
        QVERIFY(!show->isChecked());
        QVERIFY(isometric->isChecked());

        // The grid back on, then the lattice off: square lines at half the spacing.
        show->trigger();
        QVERIFY(grid->isShown());
        QVERIFY(show->isChecked());
        // trigger() flips the action's own check mark. Had the dialog left the mark off, this
        // click would turn it on instead of off.
        isometric->trigger();
        QVERIFY(!isometric->isChecked());
        QCOMPARE(grid->gridType(), 0);
        // The dialog changed the type but left the size at 500, so the command's halving gives
        // 250.
        QCOMPARE(grid->size(), 250);
        const QImage shot = canvas->grab().toImage();
        KwTest::saveImage(shot, QStringLiteral("grid-after-dialog"));
        const QVector<int> xs = gridCrossings(shot, 200);
        // An inch is 2540 hundredths of a millimetre: at 96 dpi the pitch is 250 * 96 / 2540 =
        // 9.45 pixels. Lines fall on whole pixels, so the gaps may differ from it by up to one.
        const double pitch = 250.0 * canvas->logicalDpiX() / 2540.0;
        // Without this check the loop below would pass on a picture with no lines.
        QVERIFY2(xs.size() > 20, qPrintable(QString::number(xs.size())));
        for (int i = 1; i < xs.size(); ++i)
            QVERIFY2(std::abs(xs.at(i) - xs.at(i - 1) - pitch) <= 1.0,
                     qPrintable(QStringLiteral("lines at %1 and %2, pitch %3")
                                    .arg(xs.at(i - 1)).arg(xs.at(i)).arg(pitch)));
    }

    void galleryCommandsReachTheGalleries()
    {
        auto window = makeWindow();
        QVERIFY(window->windowAction(KwDraw::Window::SaveToGallery)->isEnabled());
        window->saveToGallery();
        auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
        QVERIFY(collection && collection->galleries());
        QVERIFY(collection->galleries()->isScanned());
        QCOMPARE(collection->galleries()->userFolder(),
                 QDir::homePath() + QStringLiteral("/Kw Draw Galleries/"));

        QStringList titles;
        // The lambda holds a reference to the local list; init() drops it before the next test can
        // run it.
        m_dialogs.onExec = [&](QDialog *dialog) {
            titles << dialog->windowTitle();
            return int(QDialog::Rejected);
        };
        QVERIFY(!window->currentDrawing()->gallerySelect());
        // Comparing the whole list also proves that just one dialog was opened.
        QCOMPARE(titles, QStringList({"Select Gallery Figure"}));
    }
};

KW_TEST_MAIN(TstDrawGridCommands)
#include "tst_drawgridcommands.moc"
