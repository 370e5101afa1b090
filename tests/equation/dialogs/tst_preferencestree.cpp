#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/dialogs/options/kweoptionsfontpage.h"
#include "equation/dialogs/options/kweoptionsunits.h"
#include "equation/options/kweoptions.h"
#include "foundation/seams/kwdialogs.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <functional>

namespace {
// Runs the dialog shown, lets a script act on it as the user would, and counts beeps.
struct ScriptedDialogs : KwDialogs
{
    // May be left empty: the dialog is then shown and its result returned with no input.
    std::function<void(KwEquationPreferencesTree &)> script;
    int beeps = 0;
    bool applyHidden = false;
    // No modal loop runs here. The script acts synchronously, and the value returned is whatever
    // result its last button press left in the dialog; if nothing accepts it, that is Rejected.
    int exec(QDialog *dialog) override
    {
        auto *tree = qobject_cast<KwEquationPreferencesTree *>(dialog);
        // Read before show(), when isVisible() would be false for every child; isHidden() is true
        // only for a button that was explicitly hidden.
        applyHidden = tree && tree->applyButton()->isHidden();
        dialog->show();
        // Clicks are aimed by widget geometry, so the window has to be on screen first. If it
        // never appears, the script is skipped and the edit counts as cancelled.
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (tree && script)
            script(*tree);
        return dialog->result();
    }
    void beep() override { ++beeps; }
};

void selectTitle(KwEquationPreferencesTree &tree, const QString &title)
{
    QListWidget *list = tree.tree();
    const QList<QListWidgetItem *> items = list->findItems(title, Qt::MatchExactly);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list. The title must match an item exactly, since first() needs a non-empty result.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void press(KwEquationPreferencesTree &tree, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(tree.buttonBox()->button(button), Qt::LeftButton);
}

// On the indicator, where a stretched radio button takes clicks.
void click(QWidget *within, const char *name)
{
    // The search covers only the given widget's descendants, so callers pass the current page. The
    // object name must exist there, as the result is used unchecked.
    auto *button = within->findChild<QAbstractButton *>(QLatin1String(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}
}

class TstPreferencesTree : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void opensOnFonts()
    {
        KwEOptions options;
        options.setUseStandardFont(true);
        KwEquationPreferencesTree tree(&options);
        QCOMPARE(tree.windowTitle(), QStringLiteral("Equation Options"));
        QStringList titles;
        for (int row = 0; row < tree.tree()->count(); ++row)
            titles << tree.tree()->item(row)->text();
        QCOMPARE(titles, (QStringList{"Fonts", "Vectors", "Styles", "Logic Symbols", "Units", "Matrix", "Shortcuts"}));
        QCOMPARE(tree.tree()->currentRow(), 0);
        QCOMPARE(tree.stackedWidget()->currentWidget(), tree.fontPage());
        QVERIFY(tree.fontPage()->useStandard()->isChecked());
        // The dialog is never shown in this test, so visibility is asked relative to it.
        QVERIFY(tree.setAsDefaultButton()->isVisibleTo(&tree));
    }

    void cancelLeavesCallerUnchanged()
    {
        KwEOptions options;
        options.setMultiplyStyle(0);
        KwEOptions before(options);
        ScriptedDialogs dialogs;
        dialogs.script = [](KwEquationPreferencesTree &tree) {
            selectTitle(tree, QStringLiteral("Styles"));
            click(tree.stackedWidget()->currentWidget(), "multiplication2");
            // Leaving Styles before cancelling shows that a change on a page already left is
            // dropped as well.
            selectTitle(tree, QStringLiteral("Fonts"));
            press(tree, QDialogButtonBox::Cancel);
        };
        KwDialogs::setInstance(&dialogs);
        QVERIFY(!KwEquationPreferencesTree::edit(options));
        QVERIFY(dialogs.applyHidden);
        QCOMPARE(options.multiplyStyle(), 0);
        QCOMPARE(options.refreshToggle(), before.refreshToggle());
        QCOMPARE(KwEOptions(options).toRecordText(0), before.toRecordText(0));
    }

    void okOnCurrentPageApplies()
    {
        KwEOptions options;
        // The flag flips on an accepted edit, so only its change from this starting value matters.
        const bool toggle = options.refreshToggle();
        ScriptedDialogs dialogs;
        dialogs.script = [](KwEquationPreferencesTree &tree) {
            selectTitle(tree, QStringLiteral("Styles"));
            click(tree.stackedWidget()->currentWidget(), "multiplication2");
            press(tree, QDialogButtonBox::Ok);
        };
        KwDialogs::setInstance(&dialogs);
        QVERIFY(KwEquationPreferencesTree::edit(options));
        QCOMPARE(options.multiplyStyle(), 2);
        QCOMPARE(options.refreshToggle(), !toggle);
    }

    // Pages never shown neither load nor store: an out-of-range alignment survives OK.
    void unvisitedPagesKeepFields()
    {
        KwEOptions options;
        options.setMatrixAlign(7);
        options.setMatrixVerticalSpacing(123);
        QFont font = options.font();
        // A half size makes storing visible: 10.5 comes back as 11.0 only if the page wrote its
        // value.
        font.setPointSizeF(10.5);
        options.setFont(font);
        ScriptedDialogs dialogs;
        dialogs.script = [](KwEquationPreferencesTree &tree) { press(tree, QDialogButtonBox::Ok); };
        KwDialogs::setInstance(&dialogs);
        QVERIFY(KwEquationPreferencesTree::edit(options));
        QCOMPARE(options.matrixAlign(), 7);
        QCOMPARE(options.matrixVerticalSpacing(), 123);
        // The fonts page was current, so it stored its rounded size.
        QCOMPARE(options.font().pointSizeF(), 11.0);
    }

    void setAsDefaultSavesEverything()
    {
        KwEOptions options;
        ScriptedDialogs dialogs;
        bool stayedOpen = false;
        dialogs.script = [&](KwEquationPreferencesTree &tree) {
            selectTitle(tree, QStringLiteral("Styles"));
            click(tree.stackedWidget()->currentWidget(), "negative1");
            selectTitle(tree, QStringLiteral("Units"));
            auto *units = qobject_cast<KwEOptionsUnits *>(tree.stackedWidget()->currentWidget());
            units->units()->setFocus();
            // Selecting the old list makes the typed text replace it, so the saved value is
            // exactly "kg".
            units->units()->selectAll();
            QTest::keyClicks(units->units(), QStringLiteral("kg"));
            QTest::mouseClick(tree.setAsDefaultButton(), Qt::LeftButton);
            // Sampled before Cancel, which closes the dialog in any case.
            stayedOpen = tree.isVisible();
            press(tree, QDialogButtonBox::Cancel);
        };
        KwDialogs::setInstance(&dialogs);
        QVERIFY(!KwEquationPreferencesTree::edit(options));
        QVERIFY(stayedOpen);
        QCOMPARE(dialogs.beeps, 1);
        // The caller keeps style 0 while the settings hold 1: saving defaults is separate from
        // accepting the edit. The change on Styles, a page already left, must be saved along with
        // the one on the current Units page.
        QCOMPARE(options.negativeNumberStyle(), 0);
        QCOMPARE(options.unitsList(), KwEOptions().unitsList());

        // A second reader of the settings file sees the saved defaults.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Default Equation Options"));
        QCOMPARE(settings.value(QStringLiteral("NegativeNumberStyle")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("UnitsList")).toString(), QStringLiteral("kg"));
        KwEOptions saved;
        saved.loadSettings(QStringLiteral("Default Equation Options"));
        QCOMPARE(saved.negativeNumberStyle(), 1);
        QCOMPARE(saved.unitsList(), QStringLiteral("kg"));
    }

    void looksRight()
    {
        KwEOptions options;
        KwEquationPreferencesTree tree(&options);
        tree.resize(640, 460);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        KwTest::saveImage(tree.grab().toImage(), QStringLiteral("equationoptions-fonts"));
        selectTitle(tree, QStringLiteral("Vectors"));
        KwTest::saveImage(tree.grab().toImage(), QStringLiteral("equationoptions-vectors"));
    }
};

KW_TEST_MAIN(TstPreferencesTree)
#include "tst_preferencestree.moc"
