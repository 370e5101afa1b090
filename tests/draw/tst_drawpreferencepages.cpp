/*
 * Opens the preferences tree, works its graph and statistics pages with mouse clicks and key
 * presses, and checks what reaches the option objects and the settings store. Controls are found
 * by object name and changed; picking another page in the list or pressing OK commits them. The
 * values are then read from the tree, from QSettings or from freshly made option objects. Before
 * each test, init empties the settings and puts the program-wide statistics choices back to 0. One
 * test goes through the drawing window, where the shared DrivingDialogs object runs a callback in
 * place of the modal dialog.
 */
#include "kwdrawtestpage.h"
#include "kwtest.h"

#include "draw/preferences/kwdrawpreferencetree.h"
#include "graph/pages/kwgraphpreferencepages.h"
#include "shell/mainwindow/kwplaincollection.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsstatpreferencespage.h"

#include "foundation/widgets/kwcolorbutton.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>

#include <functional>

namespace {

// Aims 8 pixels from the left edge at half height, where a check box or radio button has its
// indicator; in a button stretched by its layout the centre may lie on empty space that ignores
// the click.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Picks a page by clicking its row, so the tree commits the page being left just as it does for a
// user. The title must match exactly one row.
void selectPage(KwTreeProperties &tree, const QString &title)
{
    const auto items = tree.tree()->findItems(title, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list widget itself.
    const QRect rect = tree.tree()->visualItemRect(items.first());
    QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, rect.center());
}

// Replaces the whole text of the named edit. Backspace removes the selection first, so an empty
// text leaves the edit empty instead of unchanged.
void typeInto(QWidget *page, const char *name, const QString &text)
{
    auto *edit = page->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Null when no descendant has both this object name and this type; the tests mostly dereference
// the result directly, so a renamed control ends the run there.
template <typename T>
T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

void clickOk(KwTreeProperties &tree)
{
    QTest::mouseClick(tree.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// Drives the dialog a window opens; without a drive it is cancelled.
class DrivingDialogs : public KwDrawTest::SilentDialogs
{
public:
    // The program gets the callback's return value as the dialog's result, so a callback that
    // presses OK must return the dialog's own result for the caller to see it as accepted.
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : int(QDialog::Rejected); }
    std::function<int(QDialog *)> onExec;
};

class TstDrawPreferencePages : public QObject
{
    Q_OBJECT

    DrivingDialogs m_dialogs;

private slots:
    // The organization and application names decide which file a default-constructed QSettings
    // uses, so they are set before init makes the first one.
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void init()
    {
        // The sync writes the cleared state out before the file is deleted; with nothing left
        // pending, the destructor does not bring the file back.
        QSettings settings;
        settings.clear();
        settings.sync();
        QFile::remove(settings.fileName());
        // This object lives as long as the process, so clearing the settings alone would let one
        // test's choices reach the next.
        KwStatCompatibility::instance()->setQuartileMethod(0);
        KwStatCompatibility::instance()->setPercentileMethod(0);
        KwStatCompatibility::instance()->setSeasonalisedMethod(0);
    }

    // "Graph: Other" edits the graph defaults; OK saves them under "KwG", with sizes
    // truncated toward zero into all ten function slots.
    void graphPage()
    {
        {
            // Slot 4 gets a size unlike the others. The page still shows 5, and after OK all ten
            // slots must hold the typed size, so the 9 proves that slots beyond the first are
            // overwritten.
            KwOptionGraph4 stored;
            stored.functionOptions[4].setEndCircleSize(9);
            stored.saveSettings(QStringLiteral("KwG"));
        }
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        selectPage(tree, QStringLiteral("Graph: Other"));
        QWidget *page = tree.graphPage();
        QCOMPARE(tree.currentPage(), page);
        QCOMPARE(child<QLineEdit>(page, "domainSize")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>(page, "dotsDensity")->text(), QStringLiteral("200"));
        QCOMPARE(child<QLineEdit>(page, "keyZoomRatio")->text(), QStringLiteral("1.33"));
        QVERIFY(child<QCheckBox>(page, "joinDomainBreaks")->isChecked());

        // Four kinds of input: 2.9 becomes 2; -2.9 becomes -2, where rounding down would give -3;
        // 1/2 is worked out to 0.5; and "lots" is no number, so the density stays at 200.
        typeInto(page, "domainSize", QStringLiteral("2.9"));
        typeInto(page, "discontinuitySize", QStringLiteral("-2.9"));
        typeInto(page, "keyZoomRatio", QStringLiteral("1/2"));
        typeInto(page, "dotsDensity", QStringLiteral("lots"));
        clickButton(child<QCheckBox>(page, "shadeAcceptRegion"));
        clickButton(child<QCheckBox>(page, "ukPolar"));
        clickButton(child<QCheckBox>(page, "joinDomainBreaks"));
        // Leaving the page commits it and shows what was stored.
        selectPage(tree, QStringLiteral("Draw: Main"));
        selectPage(tree, QStringLiteral("Graph: Other"));
        QCOMPARE(child<QLineEdit>(page, "keyZoomRatio")->text(), QStringLiteral("0.5"));
        QCOMPARE(child<QLineEdit>(page, "domainSize")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(page, "dotsDensity")->text(), QStringLiteral("200"));
        clickOk(tree);

        for (const KwOptionFunction4 &f : tree.graphOptions().functionOptions)
            QCOMPARE(f.pointDiscontinuitySize(), -2);
        // Slot 9 is the last of the ten, read from the store itself to show that saving covers the
        // whole range.
        QCOMPARE(QSettings().value(QStringLiteral("KwG-Functions-9/PointDiscontinuitySize")).toInt(), -2);
        // Made after OK, so it carries the saved values and not those the tree holds in memory.
        const KwOptionGraph4 saved;
        for (const KwOptionFunction4 &f : saved.functionOptions) {
            QCOMPARE(f.endCircleSize(), 2);
            QVERIFY(f.ukPolar());
        }
        QCOMPARE(tree.graphOptions().plane().keyZoomRatio(), 0.5);
        QCOMPARE(QSettings().value(QStringLiteral("KwG-Axes/KeyZoomRatio")).toDouble(), 0.5);
        QVERIFY(saved.frAgree());
        // The box was ticked when the page opened, so the single click cleared it.
        QVERIFY(!saved.joinDomainJumps());
        QCOMPARE(saved.frDivisions(), 200);
    }

    // Tools > Preferences of the drawing window: on "Graph: Other" each number's label
    // stands beside its edit in a horizontal splitter; a size typed there is saved on OK.
    void graphPageFromTheWindow()
    {
        auto window = KwDrawTest::makeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bool shown = false;
        // The checks in here cannot use QVERIFY, which returns without a value while this callback
        // must return an int. A failed check returns Rejected early instead and leaves "shown"
        // false, which the QVERIFY after the trigger reports.
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwDrawPreferenceTree *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            tree->show();
            if (!QTest::qWaitForWindowExposed(tree))
                return int(QDialog::Rejected);
            selectPage(*tree, QStringLiteral("Graph: Other"));
            QWidget *page = tree->graphPage();
            const QVector<QPair<const char *, QString>> numbers = {
                {"dotsDensity", "Dots Density"}, {"keyZoomRatio", "Key Zoom Ratio"},
                {"domainSize", "Domain Size"}, {"discontinuitySize", "Discontinuity Size"},
                {"vectorArrowSize", "Vector Arrow Size"}, {"outOfRangeArrowSize", "Out Of Range Arrow Size"}};
            for (const auto &number : numbers) {
                auto *edit = child<QLineEdit>(page, number.first);
                // Each step yields null when the one before it fails, so a missing edit, another
                // parent or a splitter without exactly two widgets all end in the same rejection
                // below.
                auto *pair = edit ? qobject_cast<QSplitter *>(edit->parentWidget()) : nullptr;
                auto *label = pair && pair->count() == 2 ? qobject_cast<QLabel *>(pair->widget(0)) : nullptr;
                if (!label || pair->orientation() != Qt::Horizontal || pair->widget(1) != edit
                    || label->text() != number.second || label->alignment() != (Qt::AlignRight | Qt::AlignVCenter)
                    || edit->width() > 40)
                    return int(QDialog::Rejected);
            }
            typeInto(page, "vectorArrowSize", QStringLiteral("7"));
            KwTest::saveImage(tree->grab().toImage(), QStringLiteral("drawpreferences-graph-other"));
            // Reached only when all six rows have passed the layout check.
            shown = true;
            clickOk(*tree);
            return tree->result();
        };
        window->action(KwMainWindow::Preferences)->trigger();
        // The callback refers to the local "shown", so it must not outlive this test in the shared
        // dialogs object.
        m_dialogs.onExec = {};
        QVERIFY(shown);
        QCOMPARE(QSettings().value(QStringLiteral("KwG-Functions-0/VectorArrowSize")).toInt(), 7);
    }

    // Both axes pages show the x axis and give the y axis the same values; the graph
    // page's plane goes to "KwG-Axes", the statistics one to "KwS".
    void axesPages()
    {
        {
            // The axes get different values to show which one the page reads. It must show x:
            // style 1 appears as "belowRight", and the arrow size is that of x, not the 30 of y or
            // the 31 of the supplementary axis.
            KwOptionGraph4 stored;
            stored.plane().xOpt().setTickStyle(1);
            stored.plane().yOpt().setTickStyle(2);
            stored.plane().yOpt().setArrowSize(30);
            stored.plane().sOpt().setArrowSize(31);
            stored.saveSettings(QStringLiteral("KwG"));
        }
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        selectPage(tree, QStringLiteral("Graph: Axes"));
        QWidget *page = tree.graphAxesPage();
        const int supplementaryArrow = tree.graphOptions().plane().sOpt().arrowSize();
        QVERIFY(child<QRadioButton>(page, "belowRight")->isChecked());
        QCOMPARE(child<QLineEdit>(page, "arrowSize")->text(),
                 QString::number(tree.graphOptions().plane().xOpt().arrowSize()));
        // 2.7 is stored as 2 and -3.5 as -3, both cut toward zero; the emptied break width counts
        // as no entry and keeps its old value.
        typeInto(page, "arrowSize", QStringLiteral("2.7"));
        typeInto(page, "originRadius", QStringLiteral("-3.5"));
        typeInto(page, "breakWidth", QString());
        clickButton(child<QRadioButton>(page, "aboveLeft"));
        clickButton(child<QCheckBox>(page, "restrictGraphToGrid"));
        // Read before the page is left, while the emptied edit is not yet committed, so this is
        // the value that has to survive.
        const int breakWidth = tree.graphOptions().plane().xOpt().breakWidth();

        selectPage(tree, QStringLiteral("Stat: Axes"));
        QWidget *statAxes = tree.statAxesPage();
        QCOMPARE(tree.currentPage(), statAxes);
        clickButton(child<QCheckBox>(statAxes, "fillBackground"));
        typeInto(statAxes, "axisTickSize", QStringLiteral("11"));
        clickOk(tree);

        const KwOptionGraph4 saved;
        QCOMPARE(saved.plane().xOpt().arrowSize(), 2);
        QCOMPARE(saved.plane().yOpt().arrowSize(), 2);
        QCOMPARE(tree.graphOptions().plane().sOpt().arrowSize(), supplementaryArrow);
        QCOMPARE(tree.graphOptions().plane().showOriginRadius(), -3);
        QCOMPARE(saved.plane().xOpt().breakWidth(), breakWidth);
        // The two axes take mirrored codes for one choice: "belowRight" was 1 on x and 2 on y, and
        // "aboveLeft" is 2 on x and 1 on y.
        QCOMPARE(saved.plane().xOpt().tickStyle(), 2);
        QCOMPARE(saved.plane().yOpt().tickStyle(), 1);
        QVERIFY(saved.plane().yOpt().restrictGraphToGrid());
        // A new statistics object shows what was saved for that plane. The background ticked on
        // the statistics page must be found here and must be absent from the graph's plane,
        // checked last.
        KwOptionStat3 stat;
        stat.setDefaults();
        QVERIFY(stat.plane().fillBackground());
        QCOMPARE(stat.plane().yOpt().axisPipSize(), 11);
        QVERIFY(!saved.plane().fillBackground());
    }

    // A pair with one side on both sides shows as Both Sides and is stored so.
    void mixedTickStyleShowsBothSides()
    {
        KwOptionPlane5 plane;
        plane.setDefaults(0, QStringLiteral("Plane"));
        plane.xOpt().setTickStyle(0);
        plane.yOpt().setTickStyle(2);
        KwAxesPreferencesPage page(&plane);
        page.updateWidgets();
        QVERIFY(child<QRadioButton>(&page, "bothSides")->isChecked());
        // Storing writes the one choice shown to both axes, so y goes from 2 to 0 although no
        // button was clicked.
        page.update();
        QCOMPARE(plane.yOpt().tickStyle(), 0);
        // With no plane to write to, update has to return without doing anything; reaching the end
        // of the test is the check.
        KwAxesPreferencesPage empty(nullptr);
        empty.update();
    }

    // "Stat: Other" opens on the saved choices and stores into the program-wide object
    // as soon as the page is left; OK writes them to "KwS".
    void statPage()
    {
        // Stored before the tree is built, so the page has to open on it. With 3 neither "exclude"
        // nor "p75" is checked, and leaving the page without a quartile click must keep the 3.
        QSettings().setValue(QStringLiteral("KwS/CalcQuartile"), 3);
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        selectPage(tree, QStringLiteral("Stat: Other"));
        QWidget *page = tree.statPage();
        QVERIFY(!child<QRadioButton>(page, "exclude")->isChecked());
        QVERIFY(!child<QRadioButton>(page, "p75")->isChecked());
        QVERIFY(child<QRadioButton>(page, "methodOne")->isChecked());
        QVERIFY(child<QRadioButton>(page, "interpolated")->isChecked());
        clickButton(child<QRadioButton>(page, "discrete"));
        selectPage(tree, QStringLiteral("Reset"));
        QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 3);
        QCOMPARE(KwStatCompatibility::instance()->percentileMethod(), 1);
        // Leaving the page changes only the object in memory; the key appears in the store with
        // OK.
        QVERIFY(!QSettings().contains(QStringLiteral("KwS/CalcPercentile")));

        selectPage(tree, QStringLiteral("Stat: Other"));
        clickButton(child<QRadioButton>(page, "p75"));
        clickOk(tree);
        QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("KwS/CalcQuartile")).toInt(), 2);
        // The percentile choice was made on the first visit to the page and must still be there
        // when OK is pressed on the second.
        QCOMPARE(settings.value(QStringLiteral("KwS/CalcPercentile")).toInt(), 1);
    }

    // With no settings file, OK writes the factory graph and statistics defaults.
    void okWritesFactoryDefaults()
    {
        // init deleted the settings file, so nothing found below is left over from an earlier
        // test.
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        clickOk(tree);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("KwG/FRDivisions")).toInt(), 200);
        QCOMPARE(settings.value(QStringLiteral("KwG/typeToEnter")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("KwG-Functions-0/EndCircleSize")).toInt(), 5);
        QCOMPARE(settings.value(QStringLiteral("KwS/Histogram_NumberGroups")).toInt(), 10);
        QCOMPARE(settings.value(QStringLiteral("KwS/General_StartGraphType")).toInt(), 20);
        QCOMPARE(settings.value(QStringLiteral("KwS/CalcQuartile")).toInt(), 0);
        QVERIFY(settings.contains(QStringLiteral("KwS - DataSet 23/PointType")));
    }
};

KW_TEST_MAIN(TstDrawPreferencePages)
#include "tst_drawpreferencepages.moc"
