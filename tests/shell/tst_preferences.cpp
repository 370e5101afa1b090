/*
 * Checks how the bitmap resolution page fills its widgets from a collection and writes the picks
 * back through update(), and that the main window's Preferences command also stores the result in
 * QSettings. The page tests create the collection before the page, so it outlives the page that
 * points to it. The last test goes through the whole window, with a scripted dialog in place of
 * the user. Values left in QSettings would change the next test's defaults, so cleanup() clears
 * them.
 */
#include "kwtest.h"
#include "tst_mainwindow_window.h"

#include "shell/mainwindow/kwplaincollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace {
QStringList texts(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

// Selects the item with that text, as a pick from the list does.
void choose(QComboBox *combo, const QString &text)
{
    // An unknown text gives index -1, which clears the selection instead of reporting an error.
    combo->setCurrentIndex(combo->findText(text));
}
} // namespace

class TstPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A default QSettings finds its storage by these two names, so they must be set before the
        // first one is made.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void cleanup()
    {
        // The scripted dialogs live on a test's stack, so the pointer must not stay behind.
        KwDialogs::setInstance(nullptr);
        QSettings().clear();
    }

    void formAndDefaults()
    {
        KwPlainCollection collection;
        KwGeneralPreferencesPage page(&collection);
        QCOMPARE(page.windowTitle(), QStringLiteral("Bitmap Resolutions"));
        const QStringList choices = {"72 (Web Images)", "96", "150", "220 (PowerPoint)",
                                     "300 (Default)", "450", "600 (High Resolution)", "720", "1200"};
        for (QComboBox *combo : {page.copyResolution(), page.exportResolution(), page.oleResolution()}) {
            QCOMPARE(texts(combo), choices);
            QCOMPARE(combo->currentText(), QStringLiteral("300 (Default)"));
            // The number is kept as item data, because some item texts carry a remark after it.
            QCOMPARE(combo->itemData(0).toInt(), 72);
            QCOMPARE(combo->itemData(8).toInt(), 1200);
        }
        QVERIFY(page.transparentPNG()->isChecked());
        QCOMPARE(page.transparentPNG()->text(), QStringLiteral("Transparent PNG"));
        QCOMPARE(page.viewZoom()->count(), 9);
        QCOMPARE(page.viewZoom()->itemText(8), QStringLiteral("300%"));
        // The data is a factor, not a percentage: 1.25 is 125 %.
        QCOMPARE(page.viewZoom()->itemData(1).toDouble(), 1.25);
        // isHidden() reports an explicit hide. isVisible() would be false for every widget here,
        // as the page is never shown.
        QVERIFY(page.viewZoom()->isHidden());
        QVERIFY(page.findChild<QLabel *>("label_4")->isHidden());
        QCOMPARE(page.findChild<QLabel *>("label_2")->text(), QStringLiteral("Save As BMP/PNG"));
    }

    void applyWritesTheCollection()
    {
        KwPlainCollection collection;
        KwGeneralPreferencesPage page(&collection);
        choose(page.copyResolution(), "72 (Web Images)");
        choose(page.exportResolution(), "1200");
        choose(page.oleResolution(), "220 (PowerPoint)");
        QTest::mouseClick(page.transparentPNG(), Qt::LeftButton);
        // This call carries the widgets' values into the collection; it is not used as QWidget's
        // repaint request.
        page.update();
        QCOMPARE(collection.copyResolution(), 72);
        QCOMPARE(collection.exportResolution(), 1200);
        QCOMPARE(collection.oleResolution(), 220);
        QVERIFY(!collection.transparentPNG());
    }

    // A stored 100 matches no item, so nothing is selected. update() must then leave the 100 alone
    // instead of writing the 0 that missing item data converts to.
    void valueOutsideTheList()
    {
        KwPlainCollection collection;
        collection.setCopyResolution(100);
        KwGeneralPreferencesPage page(&collection);
        QCOMPARE(page.copyResolution()->currentIndex(), -1);
        page.update();
        QCOMPARE(collection.copyResolution(), 100);
    }

    // Without a collection the lists are still filled, and neither update() nor updateWidgets()
    // may touch the user's pick.
    void pageWithoutCollection()
    {
        KwGeneralPreferencesPage page(nullptr);
        QCOMPARE(page.copyResolution()->count(), 9);
        choose(page.copyResolution(), "96");
        page.update();
        page.updateWidgets();
        QCOMPARE(page.copyResolution()->currentText(), QStringLiteral("96"));
    }

    void preferencesCommandStoresBaseDoc()
    {
        ScriptedDialogs dialogs;
        // A QVERIFY that fails in here leaves only the lambda; the checks after the trigger still
        // run.
        dialogs.onExec = [](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            QVERIFY(tree);
            auto *page = qobject_cast<KwGeneralPreferencesPage *>(tree->currentPage());
            QVERIFY(page);
            choose(page->copyResolution(), "600 (High Resolution)");
        };
        KwDialogs::setInstance(&dialogs);
        LoggingWindow window;
        window.startUp();
        window.action(KwMainWindow::Preferences)->trigger();
        QCOMPARE(window.collection()->copyResolution(), 600);
        QCOMPARE(QSettings().value("BaseDoc/copyResolution").toInt(), 600);
    }
};

KW_TEST_MAIN(TstPreferences)
#include "tst_preferences.moc"
