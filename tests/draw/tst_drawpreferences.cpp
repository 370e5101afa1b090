/*
 * Checks the drawing preferences from single pages up to the whole program: what the pages show,
 * what OK stores, what Cancel takes back and what a reset does. The simpler tests build a page or
 * the tree directly, change controls by mouse and keyboard, and compare QSettings with the live
 * values in GADSettings and KwDrawSettings. The larger ones trigger the Preferences action of a
 * real window; its modal dialog lands in ScriptDialogs::exec, which shows the tree and runs the
 * test's script on it. For Cancel, programState is taken before and after the dialog and compared
 * line by line, together with a picture of the page. Before each test, init empties the settings
 * and reloads the drawing choices.
 */
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwtestdamage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/preferences/kwdrawpreferencespage.h"
#include "draw/preferences/kwdrawpreferencetree.h"
#include "draw/window/kwdraw.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/gad/gadsettings.h"
#include "foundation/util/kwstatcompatibility.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "shell/mainwindow/kwplaincollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/preferences/kwresetpreferencespage.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {
// The drawing page's keys and the values of a fresh settings file.
const QList<QPair<QString, QVariant>> defaultKeys = {
    {"Global/SelectTolerance", 500},
    {"Global/DrawBoundingRect", false},
    {"Global/WorkingLineColor", QColor(200, 200, 200, 255)},
    {"Global/DarkWorkingLineColor", QColor(150, 150, 150, 255)},
    {"Global/AttractedColor", QColor(255, 0, 0, 255)},
    {"Global/CPSize", 5},
    {"Measurement/Length", 2},
    {"Word/wdWrapType", 0},
    {"Galleries/Location", QString()},
    {"Default/Location", QString()},
};

// Buttons stretched by their layout react only on their indicator and text.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The click runs the dialog's own accept path, which commits the current page and stores the
// options; the outcome is then found in the tree's result().
void clickOk(KwTreeProperties &tree)
{
    QTest::mouseClick(tree.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Goes through a click on the row, since leaving a page is what commits it. The title must match
// exactly one row, and a mismatch ends only this helper, with the failure recorded for the running
// test.
void selectPage(KwTreeProperties &tree, const QString &title)
{
    const auto items = tree.tree()->findItems(title, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // The rectangle is in viewport coordinates, hence the click on the viewport.
    const QRect rect = tree.tree()->visualItemRect(items.first());
    QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, rect.center());
}
// The dialogs of the real window: the preferences run the test's script, colours and
// folders are chosen at once, every other dialog and question is declined.
class ScriptDialogs : public KwDialogs
{
public:
    // Answers with the button the caller has marked as default, so no question waits for a user.
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        return defaultButton;
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override
    {
        // A fixed path that differs from the empty default, so a folder button visibly changes its
        // field.
        return QStringLiteral("/tmp/chosen");
    }
    int exec(QDialog *dialog) override
    {
        // The colour dialog is never shown; its current colour is set and the caller is told it
        // was accepted, as if the user had picked that colour.
        if (auto *colours = qobject_cast<QColorDialog *>(dialog)) {
            colours->setCurrentColor(QColor(Qt::darkCyan));
            return QDialog::Accepted;
        }
        auto *tree = qobject_cast<KwDrawPreferenceTree *>(dialog);
        // Without a script the preferences are cancelled too, like any other dialog that is not a
        // colour dialog.
        if (!tree || !script)
            return QDialog::Rejected;
        // Mouse clicks need a window that is on screen. If it does not appear in time, a warning
        // is printed and the script still runs, so the test's own checks decide.
        tree->show();
        if (!QTest::qWaitForWindowExposed(tree))
            qWarning("ScriptDialogs::exec: the preferences are not shown");
        // No event loop runs here: the script presses the closing button itself, and that click
        // sets the result read on the next line.
        script(*tree);
        const int result = tree->result();
        // A script that presses neither OK nor Cancel, as in the reset test, leaves the tree open,
        // so it is hidden here before control returns to the window.
        tree->hide();
        return result;
    }
    void beep() override {}

    // Usually captures locals of the test by reference, so it may run only while that test
    // function is active.
    std::function<void(KwDrawPreferenceTree &)> script;
};

// The reset page's questions: its own confirmation is answered OK, the window's
// question about the unsaved drawing with the answer set; both are noted.
class ResetDialogs : public ScriptDialogs
{
public:
    // Tells the two questions apart by title alone. Each is noted as title, bar, text in the order
    // asked, which lets the test check both the wording and the sequence; the caller's default
    // button is ignored.
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int) override
    {
        asked << title + QLatin1Char('|') + text;
        return title == QLatin1String("Reset") ? int(QMessageBox::Ok) : saveAnswer;
    }

    // Cancel unless a test says otherwise, the answer that keeps the drawing.
    int saveAnswer = QMessageBox::Cancel;
    QStringList asked;
};

// Every control of a page set to another value as a user sets it: boxes ticked or
// cleared, the other button of each choice, the next item of each list, a digit typed
// into each text, each colour and folder chosen anew.
void changeEveryControl(QWidget *page)
{
    // isVisibleTo asks whether a control would show if the page did, so controls the page hides on
    // purpose are left out, as are disabled ones, which a user could not reach.
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(page) || !button->isEnabled())
            continue;
        if (qobject_cast<QRadioButton *>(button) && button->isChecked())
            continue;
        // Boxes and radio buttons are hit on their indicator. The remaining buttons are hit in the
        // centre; those for colours and folders then open a dialog that ScriptDialogs answers at
        // once.
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            clickButton(button);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        if (combo->isVisibleTo(page) && combo->isEnabled() && combo->count() > 1) {
            combo->setFocus();
            // Moves down, or up from the last item: in a list of four, index 1 goes to 2 and index
            // 3 also goes to 2. Lists with a single item have been skipped, as they have no other
            // value.
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        // An edit whose parent is a combo box is that box's own text field, already changed
        // through the list above.
        if (edit->isVisibleTo(page) && edit->isEnabled() && !edit->isReadOnly()
            && !qobject_cast<QComboBox *>(edit->parentWidget())) {
            edit->setFocus();
            // End drops any selection and puts the cursor last, so the digit is appended and not
            // typed over the text: 5 becomes 57.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, QStringLiteral("7"));
        }
    }
    for (QAbstractSpinBox *spin : page->findChildren<QAbstractSpinBox *>()) {
        if (spin->isVisibleTo(page) && spin->isEnabled())
            spin->stepUp();
    }
    for (QSlider *slider : page->findChildren<QSlider *>()) {
        if (slider->isVisibleTo(page) && slider->isEnabled())
            slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

// Brings pending changes to disk first, since the bytes come from the file and not from QSettings.
// A file that cannot be opened gives a marker text, so a missing file differs from an empty one.
QByteArray settingsBytes()
{
    QSettings().sync();
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// What the preferences may reach: the settings file, the document (every field of every
// page and figure), the collection's output settings and the program-wide drawing and
// statistics choices.
QStringList programState(KwDraw *window)
{
    // The colour dialog keeps its custom colours when it is accepted, whatever the dialog
    // that opened it does then.
    QStringList state;
    // Set at each section header and kept until the next, so the custom colour section is dropped
    // with its header while all lines around it stay.
    bool customColours = false;
    for (const QString &line : QString::fromUtf8(settingsBytes()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            customColours = line == QLatin1String("[CustomColors]");
        if (!customColours)
            state << line;
    }
    // The parts always follow in the same order, because the lists are compared position by
    // position.
    state << KwTest::documentFields(window);
    const KwGraphicCollection *c = window->collection();
    state << QStringLiteral("collection %1 %2 %3 %4 %5")
                 .arg(c->copyResolution()).arg(c->exportResolution()).arg(c->oleResolution())
                 .arg(c->transparentPNG()).arg(c->viewScale());
    // These values live in static members and can change without a trace in the settings file, so
    // they are listed separately.
    state << QStringLiteral("drawing %1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(GADSettings::selectTolerance()).arg(GADSettings::attractionMode())
                 .arg(GADSettings::controlPointSize()).arg(GADSettings::attractedColor().name())
                 .arg(GADSettings::updateDependencies()).arg(GADSettings::workingLineColor().name())
                 .arg(GADSettings::darkWorkingLineColor().name()).arg(KwDrawSettings::drawBoundingRect)
                 .arg(KwDrawSettings::zoomAdjust);
    const KwStatCompatibility *s = KwStatCompatibility::instance();
    state << QStringLiteral("statistics %1 %2 %3 %4")
                 .arg(s->quartileMethod()).arg(s->percentileMethod()).arg(s->seasonalisedMethod())
                 .arg(s->showSampleSD());
    return state;
}

} // namespace

// The window is built by the first row of cancelKeepsEverything and shared by the later ones.
// Tests that go through a window install their own dialogs object, a local, and take it out again
// before they return.
class TstDrawPreferences : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwDraw> m_window;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    // Destroys the shared window at the end of the run instead of leaving it to the destruction of
    // the test object.
    void cleanupTestCase() { m_window.reset(); }
    // Emptying the store does not touch choices already read into memory, so readFromSettings
    // comes last and takes them from the cleared store.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
        QFile::remove(settings.fileName());
        KwDrawSettings::readFromSettings();
    }

    // Fixes the titles and their order; the other tests select pages by these exact titles and
    // expect the drawing page to be current when the tree opens.
    void treePages()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        QCOMPARE(tree.windowTitle(), QStringLiteral("Kw Draw Preferences"));
        QStringList titles;
        for (int row = 0; row < tree.tree()->count(); ++row)
            titles << tree.tree()->item(row)->text();
        QCOMPARE(titles, (QStringList{"Draw: Main", "Draw: Other", "Graph: Axes", "Graph: Other",
                                      "Stat: Axes", "Stat: Other", "Reset"}));
        QCOMPARE(tree.currentPage(), tree.drawPage());
        QVERIFY(!tree.setAsDefaultButton()->isVisibleTo(&tree));
        QCOMPARE(tree.resetPage()->configPath(), QSettings().fileName());
    }

    // The unit list is not ordered by its stored codes: inch is the third row with code 4 and
    // point the fourth with code 3. A stored unit must therefore be looked up by item data, never
    // used as a row number.
    void freshPageShowsDefaults()
    {
        KwDrawPreferencesPage page;
        page.show();
        QCOMPARE(page.linear()->currentText(), QStringLiteral("cm"));
        QStringList units;
        QList<int> codes;
        for (int i = 0; i < page.linear()->count(); ++i) {
            units << page.linear()->itemText(i);
            codes << page.linear()->itemData(i).toInt();
        }
        QCOMPARE(units, (QStringList{"mm", "cm", "inch", "point"}));
        QCOMPARE(codes, (QList<int>{1, 2, 4, 3}));
        QVERIFY(page.smallCP()->isChecked());
        QVERIFY(!page.medium()->isChecked() && !page.large()->isChecked());
        QVERIFY(!page.increaseSelectionArea()->isChecked());
        QVERIFY(!page.showBoundingRect()->isChecked());
        QCOMPARE(page.normalWorkingLines()->color(), QColor(200, 200, 200));
        QCOMPARE(page.darkWorkingLines()->color(), QColor(150, 150, 150));
        QCOMPARE(page.attractedFigures()->color(), QColor(255, 0, 0));
        QCOMPARE(page.normalWorkingLines()->toolTip(), QStringLiteral("Font color"));
        QVERIFY(!page.insertIntoWord()->isVisible());
        QVERIFY(!page.insertIntoWord()->isEnabled());
    }

    void okWithNoFileWritesExactlyTheDefaults()
    {
        // Guards the premise: a file left behind would let old values pass as defaults written by
        // OK.
        QVERIFY(!QFile::exists(QSettings().fileName()));
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        clickOk(tree);
        QCOMPARE(tree.result(), int(QDialog::Accepted));
        QSettings settings;
        for (const auto &key : defaultKeys) {
            // Presence is checked first because a missing key also reads as an empty string, which
            // would pass for the two locations whose default is empty.
            QVERIFY2(settings.contains(key.first), qPrintable(key.first));
            // Colours are compared as QColor, so the alpha value counts as well.
            if (key.second.type() == QVariant::Color)
                QCOMPARE(settings.value(key.first).value<QColor>(), key.second.value<QColor>());
            else
                QCOMPARE(settings.value(key.first).toString(), key.second.toString());
        }
        // Reading the file again gives the same page.
        KwDrawPreferencesPage again;
        QCOMPARE(again.linear()->currentText(), QStringLiteral("cm"));
        QVERIFY(again.smallCP()->isChecked());
    }

    void unchangedOkKeepsStoredValues()
    {
        {
            // Values away from the defaults, so a page that wrote defaults would be noticed. The
            // alpha of 200 and the wrap type 5 must survive too. The inner scope ends this
            // QSettings before the tree reads the values.
            QSettings settings;
            settings.setValue("Global/SelectTolerance", 750);
            settings.setValue("Global/CPSize", 7);
            settings.setValue("Global/DrawBoundingRect", true);
            settings.setValue("Global/AttractedColor", QColor(0, 128, 0, 200));
            settings.setValue("Measurement/Length", 4);
            settings.setValue("Word/wdWrapType", 5);
            settings.setValue("Galleries/Location", "/g");
            settings.setValue("Default/Location", "/d");
        }
        // The tree also works without a collection; only the drawing page matters here.
        KwDrawPreferenceTree tree(nullptr, nullptr, QSettings().fileName());
        tree.show();
        QCOMPARE(tree.drawPage()->linear()->currentText(), QStringLiteral("inch"));
        QVERIFY(tree.drawPage()->increaseSelectionArea()->isChecked());
        clickOk(tree);
        QSettings settings;
        QCOMPARE(settings.value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(settings.value("Global/CPSize").toInt(), 7);
        QCOMPARE(settings.value("Global/DrawBoundingRect").toBool(), true);
        QCOMPARE(settings.value("Global/AttractedColor").value<QColor>(), QColor(0, 128, 0, 200));
        QCOMPARE(settings.value("Measurement/Length").toInt(), 4);
        QCOMPARE(settings.value("Word/wdWrapType").toInt(), 5);
        QCOMPARE(settings.value("Galleries/Location").toString(), QStringLiteral("/g"));
        QCOMPARE(settings.value("Default/Location").toString(), QStringLiteral("/d"));
        // OK must leave the live values in step with the store, not only keep the keys.
        QCOMPARE(GADSettings::selectTolerance(), 750);
        QVERIFY(KwDrawSettings::drawBoundingRect);
    }

    void unknownStoredUnitShowsNoSelectionAndIsKept()
    {
        // 9 is none of the codes 1, 2, 3 and 4 in the list, so no row can be selected. With no
        // selection, update has to leave the key alone instead of writing a code of its own.
        QSettings().setValue("Measurement/Length", 9);
        KwDrawPreferencesPage page;
        QCOMPARE(page.linear()->currentIndex(), -1);
        page.update();
        QCOMPARE(QSettings().value("Measurement/Length").toInt(), 9);
    }

    void largeTakesEffectAtOnce()
    {
        KwDrawPreferenceTree tree(nullptr, nullptr, QSettings().fileName());
        tree.show();
        // Shows that the run starts from the small size, so the 10 found at the end comes from the
        // clicks.
        QCOMPARE(GADSettings::controlPointSize(), 5);
        clickButton(tree.drawPage()->large());
        clickButton(tree.drawPage()->increaseSelectionArea());
        clickButton(tree.drawPage()->showBoundingRect());
        // Row 0 is mm, which is stored as code 1.
        tree.drawPage()->linear()->setCurrentIndex(0);
        // The location is empty at first, so the typed text becomes the whole value.
        QTest::keyClicks(tree.drawPage()->userGalleryLocation(), "/home/g");
        clickOk(tree);
        QSettings settings;
        QCOMPARE(settings.value("Global/CPSize").toInt(), 10);
        QCOMPARE(settings.value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(settings.value("Global/DrawBoundingRect").toBool(), true);
        QCOMPARE(settings.value("Measurement/Length").toInt(), 1);
        QCOMPARE(settings.value("Galleries/Location").toString(), QStringLiteral("/home/g"));
        // The live values follow OK directly, with no restart and no new reading of the settings
        // by the test.
        QCOMPARE(GADSettings::controlPointSize(), 10);
        QCOMPARE(GADSettings::selectTolerance(), 750);
        QVERIFY(KwDrawSettings::drawBoundingRect);
    }

    // Leaving the page stores its choices at once (the canvas draws with them while the
    // dialog is open); Cancel takes them back.
    void leavingThePageCommitsUntilCancel()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        // Medium is stored as 7, between 5 for small and 10 for large.
        clickButton(tree.drawPage()->medium());
        selectPage(tree, "Draw: Other");
        QCOMPARE(tree.currentPage(), tree.generalPage());
        QCOMPARE(QSettings().value("Global/CPSize").toInt(), 7);
        QCOMPARE(GADSettings::controlPointSize(), 7);
        // Changed but not committed, since Cancel comes while this page is still open; it covers
        // the other half of the case, a choice that must never be stored.
        tree.generalPage()->copyResolution()->setCurrentIndex(0);
        QTest::mouseClick(tree.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(tree.result(), int(QDialog::Rejected));
        // The key was absent before the dialog, so Cancel must remove it again; writing the old
        // value 5 back would still leave a trace in the file.
        QVERIFY(!QSettings().contains("Global/CPSize"));
        QCOMPARE(GADSettings::controlPointSize(), 5);
        QVERIFY(!QSettings().contains("BaseDoc/copyResolution"));
        QCOMPARE(collection.copyResolution(), 300);
    }

    // In the drawing window, Tools > Preferences: every control of one page set anew, every
    // other page visited (which commits the page left), back to the page, then Cancel:
    // the settings file, the document and the program's choices are as they were, byte for
    // byte, and the page is drawn as it was. The same steps with OK change them, so the
    // steps reach what Cancel keeps.
    void cancelKeepsEverything_data()
    {
        // The third column says whether OK must also change the picture of the page; it has no
        // effect on the Cancel rows.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("onThePage");
        // "Reset" holds only buttons that act at once (a reset restarts the program). What
        // "Draw: Other" and the statistics pages hold does not show on a page with a
        // function graph (output resolutions, statistics axes and methods).
        const QList<QPair<const char *, bool>> pages = {{"Draw: Main", true}, {"Draw: Other", false},
                                                        {"Graph: Axes", true}, {"Graph: Other", true},
                                                        {"Stat: Axes", false}, {"Stat: Other", false}};
        // Two rows for each of the six pages, twelve in all, with Cancel before OK.
        for (const auto &page : pages) {
            QTest::addRow("%s, Cancel", page.first) << QString::fromLatin1(page.first) << false << page.second;
            QTest::addRow("%s, OK", page.first) << QString::fromLatin1(page.first) << true << page.second;
        }
    }
    void cancelKeepsEverything()
    {
        QFETCH(QString, title);
        QFETCH(bool, ok);
        QFETCH(bool, onThePage);
        ScriptDialogs dialogs;
        // Installed before the window is made, so that anything the window asks while starting is
        // answered as well.
        KwDialogs::setInstance(&dialogs);
        // One window for all rows: each compares what it finds with what it leaves.
        if (!m_window) {
            m_window = KwDrawTest::makeWindow();
            m_window->resize(1000, 700);
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            KwFigGraph *graph = KwDrawTest::addParabolaGraph(m_window.get(), QPoint(100, 80), QPoint(400, 330));
            graph->markGraphChanged();
            // Selected, so that the page shows the handles drawn with the control point size.
            KwDrawTest::pageOf(m_window.get())->setSelection({graph});
            KwTest::saveImage(m_window->grab().toImage(), QStringLiteral("drawpreferences-window"));
        }
        KwDraw *window = m_window.get();
        // A settings file as a user's is: every default written once.
        QSettings().setValue(QStringLiteral("Global/CPSize"), 5);
        QSettings().setValue(QStringLiteral("KwS/CalcQuartile"), 0);
        // Taken anew for each row: an earlier OK row may have changed the shared document, and
        // init resets only the settings and drawing choices.
        const QStringList before = programState(window);
        const QImage pageBefore = window->drawCollection()->grab().toImage();

        // Turns the row's tag into a file name without colons, commas or spaces: "Draw: Main,
        // Cancel" gives "drawpreferences-Draw-Main-Cancel".
        const QString name = QStringLiteral("drawpreferences-") + QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QLatin1String(": "), QLatin1String("-")).replace(QLatin1String(", "), QLatin1String("-"))
                                 .replace(QLatin1Char(' '), QLatin1Char('-'));
        dialogs.script = [&](KwDrawPreferenceTree &tree) {
            selectPage(tree, title);
            QWidget *page = tree.currentPage();
            changeEveryControl(page);
            KwTest::saveImage(tree.grab().toImage(), name);
            // Walks through all rows, "Reset" included, without pressing anything there. The
            // changed page is thereby committed and every other page is entered and left once, so
            // Cancel has to undo real writes.
            for (int row = 0; row < tree.tree()->count(); ++row)
                selectPage(tree, tree.tree()->item(row)->text());
            selectPage(tree, title);
            QTest::mouseClick(tree.buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        };
        // The script has finished when trigger returns, because exec runs it directly; the
        // references it captured are still valid.
        window->action(KwMainWindow::Preferences)->trigger();
        // Delivers events still queued by the dialog, so late updates count in the state and
        // picture taken next.
        QCoreApplication::processEvents();
        const QStringList after = programState(window);
        KwDialogs::setInstance(nullptr);
        const QImage pageAfter = window->drawCollection()->grab().toImage();
        KwTest::saveImage(window->grab().toImage(), name + QStringLiteral("-after"));
        if (ok) {
            QVERIFY2(after != before, "the page's controls changed nothing");
            // The page draws with what OK kept: the handles of the selected graph are
            // larger, or the graph's axes and labels are drawn anew.
            if (onThePage)
                QVERIFY2(pageAfter != pageBefore, "the page looks as it did before OK");
        } else {
            // Names the first line that differs, which makes a failure readable; an empty text
            // means that both states agree.
            const QString drift = KwTest::firstDifference(before, after);
            QVERIFY2(drift.isEmpty(), qPrintable(drift));
            // The page is drawn as it was before the dialog, pixel for pixel.
            QCOMPARE(pageAfter, pageBefore);
        }
    }

    void okOnTheGeneralPageStoresTheDocumentSettings()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        selectPage(tree, "Draw: Other");
        // Row 0 stands for 72, against the 300 a fresh collection has. OK must bring it to the
        // open collection and to the store alike.
        tree.generalPage()->copyResolution()->setCurrentIndex(0);
        clickOk(tree);
        QCOMPARE(collection.copyResolution(), 72);
        QCOMPARE(QSettings().value("BaseDoc/copyResolution").toInt(), 72);
    }

    // Reset closes the program: a drawing not yet saved is offered for saving first, as
    // on every other way out; cancelling that keeps the drawing, the options and the
    // running program.
    void resetAsksToSaveTheDrawingFirst_data()
    {
        // "answer" goes to the question about the unsaved drawing; the reset's own confirmation is
        // OK in both rows.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("resets");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true;
    }
    void resetAsksToSaveTheDrawingFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, resets);
        // The one program window is this test's own.
        m_window.reset();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        // A value other than the default 5, so that kept options can be told from options reset.
        // The sync puts the file on disk, without which its later absence would prove nothing.
        QSettings().setValue(QStringLiteral("Global/CPSize"), 10);
        QSettings().sync();
        const QString file = QSettings().fileName();
        int restarts = 0;
        int quits = 0;
        // The hooks stand in for starting a new process and ending this one, which would stop the
        // test run; they only count.
        KwResetPreferencesPage::setRestartHook([&](const QString &, const QStringList &) { ++restarts; });
        KwResetPreferencesPage::setQuitHook([&] { ++quits; });
        const bool quitOnClose = qApp->quitOnLastWindowClosed();
        // In the discard row the last window closes, which would by default ask the application to
        // quit in the middle of the test.
        qApp->setQuitOnLastWindowClosed(false);
        ResetDialogs dialogs;
        dialogs.saveAnswer = answer;
        KwDialogs::setInstance(&dialogs);

        auto window = KwDrawTest::makeShownWindow();
        QVERIFY(window);
        KwDrawWidget *page = KwDrawTest::pageOf(window.get());
        window->toolAction(QStringLiteral("toolRectangle"))->trigger();
        // Draws a rectangle by hand so that the document has an unsaved change; without one there
        // would be no second question to test.
        KwDrawTest::handDrag(window->drawCollection(), page->toWidget(KwVector(3000, 3000)),
                             page->toWidget(KwVector(8000, 7000)));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        QVERIFY(window->collection()->isModified());
        const QImage before = window->drawCollection()->grab().toImage();
        // Presses only the reset button. Both questions are asked and answered within that click,
        // and ScriptDialogs::exec hides the tree afterwards.
        dialogs.script = [&](KwDrawPreferenceTree &tree) {
            selectPage(tree, QStringLiteral("Reset"));
            QTest::mouseClick(tree.resetPage()->resetButton(), Qt::LeftButton);
        };
        window->action(KwMainWindow::Preferences)->trigger();
        QCoreApplication::processEvents();
        const QImage after = window->drawCollection()->grab().toImage();
        KwTest::saveImage(after, QStringLiteral("drawpreferences-reset-") + QTest::currentDataTag());
        // Everything global is restored before the checks below, because a failed check returns at
        // once and would leave the dialogs pointer and the hooks referring to dead locals.
        KwDialogs::setInstance(nullptr);
        KwResetPreferencesPage::setRestartHook(nullptr);
        KwResetPreferencesPage::setQuitHook(nullptr);
        qApp->setQuitOnLastWindowClosed(quitOnClose);

        // Exactly two questions in both rows: the confirmation at index 0, then the one about
        // saving at index 1. The order matters, since the settings may go only after the user has
        // agreed to both.
        QVERIFY2(dialogs.asked.size() == 2, qPrintable(dialogs.asked.join(QLatin1String(" / "))));
        QCOMPARE(dialogs.asked.at(1),
                 QStringLiteral("Kw Draw|The document has been modified.\nDo you want to save your changes?"));
        if (resets) {
            // Once the drawing is discarded, the settings file is gone, one restart and one quit
            // are requested, and the window is closed.
            QVERIFY(!QFile::exists(file));
            QCOMPARE(restarts, 1);
            QCOMPARE(quits, 1);
            QVERIFY(!window->isVisible());
        } else {
            // After Cancel nothing has happened yet: the file still holds the 10, neither hook has
            // run, and the drawing is visible, still modified and pixel for pixel the same.
            QVERIFY(QFile::exists(file));
            QCOMPARE(QSettings().value(QStringLiteral("Global/CPSize")).toInt(), 10);
            QCOMPARE(restarts + quits, 0);
            QVERIFY(window->isVisible());
            QVERIFY(window->collection()->isModified());
            QCOMPARE(after, before);
        }
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included in that same file,
// after the class definition.
KW_TEST_MAIN(TstDrawPreferences)
#include "tst_drawpreferences.moc"
