/*
 * Exercises the option pages and dialogs of the statistics graph with real widgets. Tests fill a
 * KwStatData3 or KwOptionStat3, build a page or dialog on it, drive its widgets, and then compare
 * the stored options with a byte snapshot or expected values. Dialogs opened through the
 * KwSGraphDialogs hooks reach DrivingDialogs, whose onExec plays the user and returns the result.
 * init() and cleanup() reset settings, the driver and the hooks around each test, so the tests do
 * not depend on their order.
 */
#include "kwtest.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/pages/kwspagebarcolumngraph.h"
#include "stats/pages/kwspagecontrols.h"
#include "stats/pages/kwsstatgraphdialogs.h"
#include "stats/window/kwsgraphdialogs.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "shell/properties/kwpropertiespage.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <memory>

namespace {

// Runs the dialogs through the seam: onExec drives the dialog shown and answers.
class DrivingDialogs : public KwDialogs
{
public:
    // While this is empty, exec() answers Rejected, so a dialog that a test did not expect behaves
    // as if it were cancelled instead of blocking the run.
    std::function<int(QDialog *)> onExec;
    // Counted rather than sounded; optionsSetAsDefault() reads it to see that the button gave its
    // one signal.
    int beeps = 0;
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
    void beep() override { ++beeps; }
};

// Everything a page can change in the options: the stored form and the unsaved flags.
QByteArray optionsBytes(KwOptionStat3 options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeOptionStat3(stream, options);
    // The hidden flags are appended by hand so that a change to one alters the bytes.
    // optionsCancelLeavesTheGraph() relies on this when it flips the flag of data set 2 in the
    // working copy.
    for (const KwOptionDataSet &set : options.dataSets())
        stream << set.isHidden();
    // QBuffer writes straight into the array, so nothing has to be flushed or closed before the
    // copy is returned.
    return bytes;
}

// A graph of the kind on column A (data set 1) and B (data set 3), with a title.
void barGraph(KwStatData3 &data, int kind = 1)
{
    data.setGraphType(kind);
    // Indexes count from zero, so dataSet(0) and dataSet(2) are data sets 1 and 3. The gap at
    // index 1 lets the options dialog show that it lists complete sets, not just the first few.
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(2).setColumn(0, 1);
    // A ratio of 0.3 puts the width slider at 30, the starting value optionsCancelLeavesTheGraph()
    // expects.
    data.options().setBarColWidthRatio(0.3);
    data.options().setGeneralTitle(QStringLiteral("Marks"));
}

// Titles come back in row order, so comparing the list checks the order of the pages as well as
// their presence.
QStringList pageTitles(const KwTreeProperties &dialog)
{
    QStringList titles;
    for (int row = 0; row < dialog.tree()->count(); ++row)
        titles << dialog.tree()->item(row)->text();
    return titles;
}

// With no current row this gives an empty string, so a comparison with a page title fails instead
// of following a null pointer.
QString shownTitle(const KwTreeProperties &dialog)
{
    QListWidgetItem *item = dialog.tree()->currentItem();
    return item ? item->text() : QString();
}

// Selects a page as a click in the list would, which also makes the dialog store the page being
// left. The title must match exactly one row. A failed QVERIFY2 leaves only this helper: the test
// is marked failed, but its caller carries on.
void showListed(KwTreeProperties &dialog, const QString &title)
{
    const QList<QListWidgetItem *> items = dialog.tree()->findItems(title, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(title));
    dialog.tree()->setCurrentItem(items.first());
}

// Finds the button box by object name, so a dialog passed here needs a child called "buttonBox"
// that holds an Ok button.
QPushButton *okButton(QDialog *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

} // namespace

// The statistics graph's option pages, the page table of the options dialog and the
// conventions every page shares.
class TestStatPageDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The seam is given the address of a member, so the driver lives
    // as long as the test object does.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // Runs before every test and every data row. Settings are cleared because
    // optionsSetAsDefault() writes defaults that later tests must not pick up, and onExec is
    // dropped because the lambdas put there refer to locals of a finished test.
    void init()
    {
        QSettings().clear();
        m_dialogs.onExec = {};
        m_dialogs.beeps = 0;
    }
    // Runs even after a failed test. installStatGraphDialogs() fills hooks that outlast the test
    // that called it, so they are emptied here.
    void cleanup()
    {
        KwSGraphDialogs::setTypeChooser({});
        KwSGraphDialogs::setOptionsDialog({});
        KwSGraphDialogs::setTitleDialog({});
    }

    // Qt Test calls these slots in the order declared and runs a test once for each row of the
    // slot with the same name plus "_data".
    void numberFields_data();
    void numberFields();
    void autoNumbers_data();
    void autoNumbers();
    void radioChoice();
    void barWidth_data();
    void barWidth();
    void barWidthRoundTrips();
    void barColumnTitles_data();
    void barColumnTitles();

    void chooserPicksAType();
    void chooserWithoutWholeGraphTypes();
    void chooserThroughItsHook_data();
    void chooserThroughItsHook();
    void titleDialog_data();
    void titleDialog();
    void titleSizes_data();
    void titleSizes();
    void titleDialogOfOtherCodes_data();
    void titleDialogOfOtherCodes();
    void optionsDialogOpensOn_data();
    void optionsDialogOpensOn();
    void optionsCancelLeavesTheGraph();
    void optionsOkIsOneUndoStep();
    void optionsSetAsDefault();
    void optionsThroughItsHook();
    void pictures();

private:
    DrivingDialogs m_dialogs;
};

void TestStatPageDialogs::numberFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("plain") << "2.5" << 2.5;
    QTest::newRow("fraction") << "3/4" << 0.75;
    QTest::newRow("negative") << "-5" << -5.0;
    // Text that cannot be read, like the empty text below, gives back the second argument of
    // readPageNumber(), which numberFields() sets to 7.0.
    QTest::newRow("unreadable keeps") << "lots" << 7.0;
    QTest::newRow("empty keeps") << "" << 7.0;
}

void TestStatPageDialogs::numberFields()
{
    QFETCH(QString, text);
    QFETCH(double, stored);
    QCOMPARE(readPageNumber(text, 7.0), stored);
    // The sum is 0.30000000000000004 as a double, so the text has to be rounded before it is
    // shown.
    QCOMPARE(pageNumberText(0.1 + 0.2), QStringLiteral("0.3"));
    // Eight significant digits must survive. The usual six would turn this value into 1.23457e+06.
    QCOMPARE(pageNumberText(1234567.5), QStringLiteral("1234567.5"));
}

void TestStatPageDialogs::autoNumbers_data()
{
    QTest::addColumn<double>("held");
    QTest::addColumn<int>("shownItem");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // The shown item (-1 for an edited text), then what a typed text stores.
    QTest::newRow("auto") << -1.0 << 0 << "Auto" << -1.0;
    // A typed 0 stores -1, the same value as "Auto".
    QTest::newRow("listed") << 2.5 << 2 << "0" << -1.0;
    QTest::newRow("edited") << 3.0 << -1 << "-5" << -5.0;
    // 0.125 is not among the combo's items, so it appears as edited text; the unreadable text
    // typed afterwards leaves it as it was.
    QTest::newRow("eighth") << 0.125 << -1 << "nonsense" << 0.125;
    QTest::newRow("empty") << 1000.0 << 3 << "" << 1000.0;
}

// Each row is read twice. The first read, straight after showing, passes 99.0 as fallback, a value
// no row holds, so a match proves that the text itself was read. The second follows the typed text
// and falls back to the held value, which is how "nonsense" ends as 0.125.
void TestStatPageDialogs::autoNumbers()
{
    QFETCH(double, held);
    QFETCH(int, shownItem);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Auto"), QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("1000")});
    // Starts on "1", an item no row expects, so the "auto" row passes only if showAutoNumber()
    // really moves the combo to item 0.
    combo.setCurrentIndex(1);
    showAutoNumber(&combo, held);
    if (shownItem >= 0) {
        QCOMPARE(combo.currentIndex(), shownItem);
    } else {
        QCOMPARE(combo.currentText(), pageNumberText(held));
    }
    // What is shown stores back as it was.
    QCOMPARE(readAutoNumber(&combo, 99.0), held);
    combo.setEditText(typed);
    QCOMPARE(readAutoNumber(&combo, held), stored);
}

void TestStatPageDialogs::radioChoice()
{
    // The shared parent owns the buttons and also groups them: Qt makes radio buttons with the
    // same parent exclusive.
    QWidget group;
    QRadioButton *buttons[3];
    for (QRadioButton *&button : buttons)
        button = new QRadioButton(&group);
    showRadioChoice(buttons, 2);
    QVERIFY(!buttons[0]->isChecked() && !buttons[1]->isChecked() && buttons[2]->isChecked());
    // The fallback 0 differs from the expected 2, so the answer must come from the checked button.
    QCOMPARE(readRadioChoice(buttons, 0), 2);
    // A value outside the group checks none, and storing then keeps the value held.
    showRadioChoice(buttons, 3);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing button
    // 2 takes more than that call. The clicks further down make sure that the group is still
    // exclusive afterwards.
    for (QRadioButton *button : buttons)
        QVERIFY(!button->isChecked());
    QCOMPARE(readRadioChoice(buttons, 3), 3);
    // The buttons stay exclusive.
    buttons[0]->click();
    // This click must uncheck button 0. If exclusivity had been lost while the group was cleared,
    // both would now be checked.
    buttons[1]->click();
    QVERIFY(!buttons[0]->isChecked());
    QCOMPARE(readRadioChoice(buttons, 3), 1);
}

void TestStatPageDialogs::barWidth_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("shown");
    QTest::addColumn<double>("stored");
    // The ratio becomes a whole percentage with the rest cut off: 0.255 is 25.5 percent, shown as
    // 25 and stored as 0.25.
    QTest::newRow("truncated") << 0.255 << 25 << 0.25;
    QTest::newRow("above") << 0.9 << 50 << 0.5;
    // 0.1 percent would truncate to 0, so the lower limit of the slider, 1, takes over.
    QTest::newRow("below") << 0.001 << 1 << 0.01;
    // 0.29 * 100 is 28.999999999999996 as a double. Plain truncation would show 28, so the
    // conversion has to allow for this error.
    QTest::newRow("binary fraction") << 0.29 << 29 << 0.29;
    QTest::newRow("default") << 0.4 << 40 << 0.4;
}

void TestStatPageDialogs::barWidth()
{
    QFETCH(double, ratio);
    QFETCH(int, shown);
    QFETCH(double, stored);
    KwOptionStat3 options;
    options.setBarColWidthRatio(ratio);
    KwSPageBarColumnGraph page(&options, QStringLiteral("Bar Graph"), QStringLiteral("Bar Width"));
    // updateWidgets() copies from the options to the slider and update() copies back. The row's
    // ratio must survive the first and take the slider's rounded or limited value only after the
    // second.
    page.updateWidgets();
    QCOMPARE(page.width()->value(), shown);
    // Loading alone changes nothing; storing writes what the slider shows.
    QCOMPARE(options.barColWidthRatio(), ratio);
    page.update();
    QCOMPARE(options.barColWidthRatio(), stored);
    QCOMPARE(page.width()->value(), shown);
}

// Goes through every slider position and stores it twice, since an error in the conversion could
// pass once and still move the slider down by one on a repeat.
void TestStatPageDialogs::barWidthRoundTrips()
{
    KwOptionStat3 options;
    KwSPageBarColumnGraph page(&options, QStringLiteral("Bar Graph"), QStringLiteral("Bar Width"));
    for (int position = 1; position <= 50; ++position) {
        page.width()->setValue(position);
        page.update();
        page.update();
        QCOMPARE(page.width()->value(), position);
        // QCOMPARE allows doubles a tiny relative difference, so this asks for the same ratio and
        // not for identical bits.
        QCOMPARE(options.barColWidthRatio(), position / 100.0);
    }
}

void TestStatPageDialogs::barColumnTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("bar") << 1 << "Bar Graph" << "Bar Width";
    QTest::newRow("column") << 10 << "Column Graph" << "Column Width";
    QTest::newRow("stacked bar") << 16 << "Stacked Bar Graph" << "Bar Width";
    QTest::newRow("stacked column") << 17 << "Stacked Column Graph" << "Column Width";
}

void TestStatPageDialogs::barColumnTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    KwOptionStat3 options;
    KwSPageRequest request;
    request.setOptions(&options);
    request.setGraphType(kind);
    // The page is made without a parent, so the unique_ptr deletes it. The options are declared
    // earlier and therefore outlive the page that points at them.
    std::unique_ptr<KwPropertiesPage> page(makeStatGraphPage(KwSPageRole::GraphType, request));
    // All four kinds must yield the same page class; only its title and caption vary with the
    // kind.
    auto *bar = qobject_cast<KwSPageBarColumnGraph *>(page.get());
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), title);
    QCOMPARE(bar->label()->text(), caption);
    QCOMPARE(bar->objectName(), QStringLiteral("KwSPageBarColumnGraph"));
    QCOMPARE(bar->width()->minimum(), 1);
    QCOMPARE(bar->width()->maximum(), 50);
    // Kind 15 and kinds outside 1..25 have no page.
    request.setGraphType(15);
    // A kind without a page gives a null pointer, which callers have to check for before using the
    // result.
    QVERIFY(!makeStatGraphPage(KwSPageRole::GraphType, request));
    request.setGraphType(26);
    QVERIFY(!hasStatGraphPage(KwSPageRole::GraphType, 26));
}

// ---------------------------------------------------------------- chooser

void TestStatPageDialogs::chooserPicksAType()
{
    KwSGraphSelectDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Graph Type"));
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    dialog.setSelectedType(5);
    // The selection is set first and then brought to the buttons with updateButtons(), so the loop
    // below sees type 5 checked.
    dialog.updateButtons();
    int offered = 0;
    for (int type = 1; type <= 25; ++type) {
        QPushButton *button = dialog.typeButton(type);
        // Type 15 is the one number in 1..25 without a button, which leaves the 24 counted below.
        QCOMPARE(button == nullptr, type == 15);
        if (!button)
            continue;
        ++offered;
        QVERIFY(button->isEnabled());
        QCOMPARE(button->isChecked(), type == 5);
    }
    QCOMPARE(offered, 24);
    QPushButton *histogram = dialog.findChild<QPushButton *>(QStringLiteral("histogram"));
    QTest::mouseClick(histogram, Qt::LeftButton);
    QCOMPARE(dialog.selectedType(), 8);
    QVERIFY(histogram->isChecked());
    QVERIFY(!dialog.typeButton(5)->isChecked());
    // Clicking the checked button keeps it checked.
    QTest::mouseClick(histogram, Qt::LeftButton);
    QVERIFY(histogram->isChecked());
    QCOMPARE(dialog.selectedType(), 8);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("residualGraph")), Qt::LeftButton);
    QCOMPARE(dialog.selectedType(), 12);

    // The spy has to exist before the click it records. qOverload picks the signal that carries
    // the graph type.
    QSignalSpy defaults(&dialog, qOverload<KwSGraphType>(&KwSGraphSelectDlg::setAsDefault));
    QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
    QCOMPARE(defaults.count(), 1);
    QCOMPARE(defaults.at(0).at(0).toInt(), 12);
    // The result is still 0, so choosing a default has not accepted the dialog.
    QCOMPARE(dialog.result(), 0);
}

void TestStatPageDialogs::chooserWithoutWholeGraphTypes()
{
    KwSGraphSelectDlg dialog;
    dialog.setAllowWholeGraphTypes(false);
    // Type 8 is the histogram, which stays available when whole graph types are not allowed, so
    // the selection is still a valid one.
    dialog.setSelectedType(8);
    dialog.updateButtons();
    QStringList disabled;
    int enabled = 0;
    for (int type = 1; type <= 25; ++type) {
        if (QPushButton *button = dialog.typeButton(type)) {
            if (button->isEnabled())
                ++enabled;
            else
                disabled << button->objectName();
        }
    }
    // The loop collects names by type number, while the expected list is alphabetical.
    disabled.sort();
    QCOMPARE(disabled, QStringList({"backToBackHistogram", "barGraph", "columnGraph", "dividedBarGraph", "linkGraphH",
                                    "linkGraphV", "pieGraph", "stackedBarGraph", "stackedColumnGraph", "stemLeafPlot",
                                    "triangleGraph"}));
    // These 13 and the 11 disabled names make up the 24 buttons; type 15 has none and is passed
    // over.
    QCOMPARE(enabled, 13);
}

void TestStatPageDialogs::chooserThroughItsHook_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("withDefault");
    QTest::newRow("ok") << true << true;
    QTest::newRow("cancel") << false << true;
    QTest::newRow("no default") << true << false;
}

// The toolbar's road: the installed chooser starts on the type given, "Set As Default"
// calls back at once, OK gives the type chosen.
void TestStatPageDialogs::chooserThroughItsHook()
{
    QFETCH(bool, accept);
    QFETCH(bool, withDefault);
    installStatGraphDialogs();
    KwSGraphDialogs::TypeRequest request;
    request.setType(4);
    QList<int> defaults;
    // Without a callback the request leaves its function empty, and the chooser is then expected
    // to disable its button.
    if (withDefault)
        request.setAsDefault = [&defaults](KwSGraphType type) { defaults << type; };
    // Observations are kept in locals and checked after the run, because QVERIFY contains a plain
    // return and cannot be used in a lambda that returns int. Starting from false also reveals a
    // lambda that was never called.
    bool startedOnLine = false;
    bool defaultEnabled = false;
    m_dialogs.onExec = [&](QDialog *dialog) {
        auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog);
        // An unexpected dialog is answered with Rejected, which then fails the checks below. The
        // cast to int gives every return of the lambda the same type.
        if (!chooser)
            return int(QDialog::Rejected);
        startedOnLine = chooser->typeButton(4)->isChecked();
        defaultEnabled = chooser->setAsDefaultButton()->isEnabled();
        // The pie graph, type 3, is chosen before "Set As Default" is clicked, so 3 and not the
        // initial 4 must reach the callback.
        QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("pieGraph")), Qt::LeftButton);
        QTest::mouseClick(chooser->setAsDefaultButton(), Qt::LeftButton);
        QTest::mouseClick(accept ? okButton(chooser)
                                 : chooser->buttonBox()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        // The clicks are handled at once and set the result, so it can be returned although no
        // event loop ran for the dialog.
        return chooser->result();
    };
    QCOMPARE(KwSGraphDialogs::runTypeChooser(nullptr, nullptr, request), accept);
    QVERIFY(startedOnLine);
    QCOMPARE(defaultEnabled, withDefault);
    // Cancel must leave the request at its original type, 4.
    QCOMPARE(request.type(), accept ? 3 : 4);
    // The default is reported on the cancelled row too, since the callback does not wait for OK.
    QCOMPARE(defaults, withDefault ? QList<int>{3} : QList<int>{});
}

// ---------------------------------------------------------------- title dialog

void TestStatPageDialogs::titleDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("field"); // 0 chart, 1 x mid, 2 x end, 3 y mid, 4 y end
    QTest::newRow("chart") << 0 << "Edit Title" << 0;
    QTest::newRow("x mid") << 8 << "x Axis Mid" << 1;
    QTest::newRow("x end") << 9 << "x Axis End" << 2;
    QTest::newRow("y mid") << 13 << "y Axis Mid" << 3;
    QTest::newRow("y end") << 14 << "y Axis End" << 4;
}

void TestStatPageDialogs::titleDialog()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(int, field);
    KwStatData3 data;
    KwOptionStat3 &o = data.options();
    // The graph's title, then the x axis's mid and end titles, then the y axis's.
    KwOptionAxis5 *axes[5] = {nullptr, &o.plane().xOpt(), &o.plane().xOpt(), &o.plane().yOpt(), &o.plane().yOpt()};
    // These four lambdas read the live options. Index 0 is answered first because axes[0] is null;
    // after that odd indexes are mid titles and even ones end titles.
    const auto text = [&](int i) {
        return i == 0 ? o.generalTitle() : i % 2 ? axes[i]->notateMid() : axes[i]->notateEnd();
    };
    const auto equation = [&](int i) {
        return i == 0 ? o.generalTitleEqn() : i % 2 ? axes[i]->notateMidEqn() : axes[i]->notateEndEqn();
    };
    const auto font = [&](int i) {
        return i == 0 ? o.generalTitleFont() : i % 2 ? axes[i]->notateMidFont() : axes[i]->notateEndFont();
    };
    const auto colour = [&](int i) {
        return i == 0 ? o.titleColor() : i % 2 ? axes[i]->notateMidColor() : axes[i]->notateEndColor();
    };
    // Every title gets its own text and a whole point size from 9 to 13; the one under test gets
    // 10.5 and italics. A dialog that loaded the wrong title would therefore show the wrong size.
    for (int i = 0; i < 5; ++i) {
        QFont titleFont(QStringLiteral("DejaVu Sans"), 9 + i);
        if (i == field) {
            titleFont.setPointSizeF(10.5);
            titleFont.setItalic(true);
        }
        const QString title = QStringLiteral("title %1").arg(i);
        if (i == 0) {
            o.setGeneralTitle(title);
            o.setGeneralTitleEqn(false);
            o.setGeneralTitleFont(titleFont);
            o.setTitleColor(Qt::black);
        } else if (i % 2) {
            axes[i]->setNotateMid(title);
            axes[i]->setNotateMidEqn(false);
            axes[i]->setNotateMidFont(titleFont);
            axes[i]->setNotateMidColor(Qt::black);
        } else {
            axes[i]->setNotateEnd(title);
            axes[i]->setNotateEndEqn(false);
            axes[i]->setNotateEndFont(titleFont);
            axes[i]->setNotateEndColor(Qt::black);
        }
    }

    // The dialog is created only after the titles are in place, as its widgets are compared with
    // them right after construction.
    KwSGraphTitleDlg dialog(&data, code);
    QCOMPARE(dialog.windowTitle(), caption);
    QVERIFY(dialog.editsTitle());
    QCOMPARE(dialog.title().text()->text(), text(field));
    QCOMPARE(dialog.title().font().size()->currentText(), QStringLiteral("10.5"));
    QVERIFY(dialog.title().font().italic()->isChecked());
    QVERIFY(!dialog.title().font().bold()->isChecked());
    // Nothing changes before OK.
    dialog.title().text()->setText(QStringLiteral("Height (cm)"));
    dialog.title().equation()->setChecked(true);
    // Only bold is switched; italic and size are left alone so that the end of the test can check
    // that they come through unchanged.
    QTest::mouseClick(dialog.title().font().bold(), Qt::LeftButton);
    dialog.title().font().colour()->setColor(Qt::red);
    QCOMPARE(text(field), QStringLiteral("title %1").arg(field));
    QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Looks at all five titles, so an edit that also reached a neighbouring title would be
    // noticed.
    for (int i = 0; i < 5; ++i) {
        const bool edited = i == field;
        QCOMPARE(text(i), edited ? QStringLiteral("Height (cm)") : QStringLiteral("title %1").arg(i));
        QCOMPARE(equation(i), edited);
        QCOMPARE(font(i).bold(), edited);
        QCOMPARE(colour(i), edited ? QColor(Qt::red) : QColor(Qt::black));
    }
    QCOMPARE(font(field).pointSizeF(), 10.5);
    QVERIFY(font(field).italic());
    QVERIFY(o.isChanged());
}

void TestStatPageDialogs::titleSizes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::newRow("points") << "10.5" << 10.5;
    // A size may carry a unit: 5 mm is 5 / 25.4 inches, and at 72 points an inch about 14.173
    // points.
    QTest::newRow("millimetres") << "5mm" << 5 / 25.4 * 72;
    QTest::newRow("unreadable keeps") << "big" << 12.0;
    QTest::newRow("empty keeps") << "" << 12.0;
    // A readable number can still be refused; 5000 leaves the 12 points set by titleSizes().
    QTest::newRow("absurd keeps") << "5000" << 12.0;
}

void TestStatPageDialogs::titleSizes()
{
    QFETCH(QString, typed);
    QFETCH(double, points);
    KwStatData3 data;
    data.options().setGeneralTitleFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    KwSGraphTitleDlg dialog(&data, 0);
    dialog.title().font().size()->setEditText(typed);
    dialog.accept();
    // The tolerance accepts a rounded size, such as 14.17 for 14.1732.
    QVERIFY(std::fabs(data.options().generalTitleFont().pointSizeF() - points) < 0.01);
}

void TestStatPageDialogs::titleDialogOfOtherCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("none") << -1;
    QTest::newRow("legend") << 1;
    QTest::newRow("x scale") << 7;
    QTest::newRow("ignored") << 16;
    QTest::newRow("outside") << 17;
}

void TestStatPageDialogs::titleDialogOfOtherCodes()
{
    QFETCH(int, code);
    KwStatData3 data;
    // Gives the graph the title "Marks", so the empty field checked below shows that no title was
    // loaded, and a stray write of "typed" would change the bytes.
    barGraph(data);
    const QByteArray before = optionsBytes(data.options());
    KwSGraphTitleDlg dialog(&data, code);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Title"));
    QVERIFY(!dialog.editsTitle());
    QVERIFY(dialog.title().text()->text().isEmpty());
    dialog.title().text()->setText(QStringLiteral("typed"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(optionsBytes(data.options()), before);
}

// ---------------------------------------------------------------- options dialog

void TestStatPageDialogs::optionsDialogOpensOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("dataSet");
    QTest::addColumn<int>("sector");
    // The page shown, or the role whose page is shown when the table has one ("Axes"
    // otherwise).
    QTest::addColumn<QString>("shown");
    QTest::newRow("type button") << 1 << 15 << -1 << -1 << "Bar Graph";
    QTest::newRow("outside") << 1 << 17 << -1 << -1 << "Bar Graph";
    QTest::newRow("column") << 10 << 15 << -1 << -1 << "Column Graph";
    QTest::newRow("stacked column") << 17 << 17 << -1 << -1 << "Stacked Column Graph";
    QTest::newRow("legend") << 1 << 1 << -1 << -1 << "Titles & Legend";
    QTest::newRow("x axis line") << 1 << 5 << -1 << -1 << "Axes";
    QTest::newRow("y axis") << 1 << 11 << -1 << -1 << "Axes";
    QTest::newRow("x scale") << 1 << 7 << -1 << -1 << "Scales";
    QTest::newRow("y scale") << 1 << 12 << -1 << -1 << "Scales";
    QTest::newRow("none") << 1 << -1 << -1 << -1 << "Axes";
    // Region 8 belongs to the title dialog. It has no page of its own here, so the dialog opens on
    // its first page.
    QTest::newRow("title code") << 10 << 8 << -1 << -1 << "Axes";
    // Kind 15 has no type page, so the region that otherwise opens it falls back to "Axes".
    QTest::newRow("kind 15") << 15 << 15 << -1 << -1 << "Axes";
    // A data set takes precedence over the region: region 7 alone would open "Scales".
    QTest::newRow("data set") << 1 << 7 << 2 << -1 << "role:dataset";
    // Index 4 has no column from barGraph(), yet asking for that set still brings up its page.
    QTest::newRow("incomplete data set") << 1 << -1 << 4 << -1 << "role:dataset";
    QTest::newRow("pie sector") << 3 << 16 << -1 << 2 << "role:sector";
    QTest::newRow("divided bar rectangle") << 24 << 16 << -1 << 1 << "role:sector";
}

void TestStatPageDialogs::optionsDialogOpensOn()
{
    QFETCH(int, kind);
    QFETCH(int, region);
    QFETCH(int, dataSet);
    QFETCH(int, sector);
    QFETCH(QString, shown);
    KwStatData3 data;
    barGraph(data, kind);
    KwSGraphOptionsDlg dialog(&data, region, dataSet, sector);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Graph Properties"));
    QVERIFY(dialog.showsSetAsDefault());
    QVERIFY(dialog.applyButton()->isHidden());
    QCOMPARE(dialog.graphType(), kind);

    // The list starts with four fixed pages, followed by the type page, the data sets in index
    // order and the sector page last. Pages that the kind does not have are left out.
    QStringList expected = {"Axes", "Scales", "Grid", "Titles & Legend"};
    if (dialog.typePage())
        expected << dialog.typePage()->windowTitle();
    QCOMPARE(bool(dialog.typePage()), hasStatGraphPage(KwSPageRole::GraphType, kind));
    // Data sets 1 and 3 are complete; one opened incomplete is listed too, in its place.
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        const bool listed = hasStatGraphPage(KwSPageRole::DataSet, kind) && (i == 0 || i == 2 || i == dataSet);
        QCOMPARE(bool(dialog.dataSetPage(i)), listed);
        if (listed)
            expected << dialog.dataSetPage(i)->windowTitle();
    }
    // The sector page needs both region 16 and a kind that has such a page; a sector number alone
    // is not what decides it here.
    QCOMPARE(bool(dialog.sectorPage()), region == 16 && hasStatGraphPage(KwSPageRole::Sector, kind));
    if (dialog.sectorPage()) {
        expected << dialog.sectorPage()->windowTitle();
        if (kind == 24)
            QCOMPARE(dialog.sectorPage()->windowTitle(), QStringLiteral("Rectangle Properties"));
    }
    QCOMPARE(pageTitles(dialog), expected);

    KwPropertiesPage *role = shown == QLatin1String("role:dataset") ? dialog.dataSetPage(dataSet)
                             : shown == QLatin1String("role:sector") ? dialog.sectorPage()
                                                                      : nullptr;
    // Turns a "role:" entry into the title of the page it stands for, or into "Axes" when this
    // kind has no such page.
    if (shown.startsWith(QLatin1String("role:")))
        shown = role ? role->windowTitle() : QStringLiteral("Axes");
    QCOMPARE(shownTitle(dialog), shown);
    QCOMPARE(dialog.currentPage()->windowTitle().isEmpty(), false);
    // The list and the stack must agree, or the title selected would belong to another page than
    // the one visible.
    QCOMPARE(dialog.stackedWidget()->currentWidget(), dialog.currentPage());
}

// Pages left and the page shown were stored into the working copy; Cancel leaves the
// graph's options byte for byte as they were.
void TestStatPageDialogs::optionsCancelLeavesTheGraph()
{
    KwStatWidget graph(true, true);
    KwStatData3 &data = *graph.statData();
    barGraph(data);
    // Set before the snapshot so that the working copy can flip it back; a dialog writing through
    // to the graph would then show up in the bytes.
    data.options().dataSet(1).setHidden(true);
    const QByteArray before = optionsBytes(data.options());
    const QString text = data.options().toRecordText(1);
    const int step = graph.undoStack()->currentStep();
    {
        // The inner scope destroys the dialog before the options are compared, so changes made
        // during its destruction would be caught as well.
        KwSGraphOptionsDlg dialog(&data, 15, -1, -1);
        dialog.setUndoStack(graph.undoStack());
        auto *bar = qobject_cast<KwSPageBarColumnGraph *>(dialog.typePage());
        QVERIFY(bar);
        QCOMPARE(bar->width()->value(), 30);
        bar->width()->setValue(12);
        // Leaving the type page stores it: slider position 12 becomes 0.12 in the working copy,
        // while the graph still has 0.3.
        showListed(dialog, QStringLiteral("Titles & Legend"));
        QCOMPARE(dialog.workingOptions().barColWidthRatio(), 0.12);
        dialog.titlesPage()->findChild<QLineEdit *>(QStringLiteral("title"))->setText(QStringLiteral("Changed"));
        showListed(dialog, QStringLiteral("Grid"));
        QCOMPARE(dialog.workingOptions().generalTitle(), QStringLiteral("Changed"));
        // Changes the working copy directly, without a widget, to cover a flag that the stored
        // form of the options does not hold.
        dialog.workingOptions().dataSet(1).setHidden(false);
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(optionsBytes(data.options()), before);
    QCOMPARE(data.options().toRecordText(1), text);
    QCOMPARE(graph.undoStack()->currentStep(), step);
}

void TestStatPageDialogs::optionsOkIsOneUndoStep()
{
    KwStatWidget graph(true, true);
    KwStatData3 &data = *graph.statData();
    barGraph(data, 10);
    const QByteArray before = optionsBytes(data.options());
    const int step = graph.undoStack()->currentStep();
    {
        // OK with nothing changed makes no step.
        KwSGraphOptionsDlg dialog(&data, 15, -1, -1);
        dialog.setUndoStack(graph.undoStack());
        QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
        QCOMPARE(graph.undoStack()->currentStep(), step);
        QCOMPARE(optionsBytes(data.options()), before);
    }
    // Clears the flag so that finding it set at the end can be put down to the second dialog's OK.
    data.options().setChanged(false);
    {
        KwSGraphOptionsDlg dialog(&data, 15, -1, -1);
        dialog.setUndoStack(graph.undoStack());
        auto *bar = qobject_cast<KwSPageBarColumnGraph *>(dialog.typePage());
        QVERIFY(bar);
        QCOMPARE(bar->label()->text(), QStringLiteral("Column Width"));
        showListed(dialog, QStringLiteral("Titles & Legend"));
        dialog.titlesPage()->findChild<QLineEdit *>(QStringLiteral("title"))->setText(QStringLiteral("Heights"));
        // Returns to the type page so that the width is edited on the page still showing when OK
        // is clicked, while the title was stored earlier on leaving its page.
        showListed(dialog, QStringLiteral("Column Graph"));
        bar->width()->setValue(45);
        // The page shown is stored by OK.
        QTest::mouseClick(okButton(&dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(data.options().barColWidthRatio(), 0.45);
    QCOMPARE(data.options().generalTitle(), QStringLiteral("Heights"));
    QVERIFY(data.options().isChanged());
    // Edits on two pages have to arrive as a single step, so that one undo() brings back both the
    // width and the title.
    QCOMPARE(graph.undoStack()->currentStep(), step + 1);
    graph.undo();
    QCOMPARE(optionsBytes(data.options()), before);
    QCOMPARE(graph.undoStack()->currentStep(), step);
}

void TestStatPageDialogs::optionsSetAsDefault()
{
    KwStatData3 data;
    barGraph(data);
    const QByteArray before = optionsBytes(data.options());
    KwSGraphOptionsDlg dialog(&data, 15, -1, -1);
    auto *bar = qobject_cast<KwSPageBarColumnGraph *>(dialog.typePage());
    QVERIFY(bar);
    // This edit is on the page still showing and has not been stored by a page change, so "Set As
    // Default" must store that page first.
    bar->width()->setValue(22);
    dialog.workingOptions().dataSet(2).setPointSize(11);
    QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(dialog.result(), 0);
    // A fresh object read back from the settings proves that the defaults were saved, not merely
    // kept in the dialog.
    KwOptionStat3 defaults;
    defaults.readSettings(QStringLiteral("KwS"));
    QCOMPARE(defaults.barColWidthRatio(), 0.22);
    QCOMPARE(defaults.dataSet(2).pointSize(), 11);
    // The graph itself changes only on OK.
    QCOMPARE(optionsBytes(data.options()), before);
}

// The toolbar's road: the installed options dialog, run through the seam.
void TestStatPageDialogs::optionsThroughItsHook()
{
    // Fills the hooks that runOptionsDialog() and runTitleDialog() go through; cleanup() empties
    // them again.
    installStatGraphDialogs();
    KwStatWidget graph(true, true);
    KwStatData3 &data = *graph.statData();
    barGraph(data, 16);
    QString shown;
    m_dialogs.onExec = [&shown](QDialog *dialog) {
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        shown = shownTitle(*options);
        // Position 8 becomes the ratio 0.08 checked after the run.
        qobject_cast<KwSPageBarColumnGraph *>(options->typePage())->width()->setValue(8);
        QTest::mouseClick(okButton(options), Qt::LeftButton);
        return options->result();
    };
    KwSGraphDialogs::OptionsRequest request;
    // Only the region is set. Region 15 opens the type page, which for kind 16 is "Stacked Bar
    // Graph".
    request.setRegion(15);
    const int step = graph.undoStack()->currentStep();
    QVERIFY(KwSGraphDialogs::runOptionsDialog(nullptr, &data, graph.undoStack(), request));
    QCOMPARE(shown, QStringLiteral("Stacked Bar Graph"));
    QCOMPARE(data.options().barColWidthRatio(), 0.08);
    QCOMPARE(graph.undoStack()->currentStep(), step + 1);

    // The title dialog writes on OK.
    m_dialogs.onExec = [](QDialog *dialog) {
        auto *title = qobject_cast<KwSGraphTitleDlg *>(dialog);
        if (!title)
            return int(QDialog::Rejected);
        title->title().text()->setText(QStringLiteral("Class 7"));
        QTest::mouseClick(okButton(title), Qt::LeftButton);
        return title->result();
    };
    // Code 0 is the graph's own title. Unlike the options dialog, this call is given no undo
    // stack.
    QVERIFY(KwSGraphDialogs::runTitleDialog(nullptr, &data, 0));
    QCOMPARE(data.options().generalTitle(), QStringLiteral("Class 7"));
}

// Every dialog and page as a user sees it, written to test-output/.
void TestStatPageDialogs::pictures()
{
    KwStatData3 data;
    barGraph(data);
    // A failed check returns from this lambda only, so the remaining pictures are still taken.
    auto check = [](QWidget *widget, const QString &name) {
        widget->show();
        // The picture is taken only once the window is exposed, since before that its layout and
        // painting may not have happened.
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        const QImage image = widget->grab().toImage();
        KwTest::saveImage(image, name);
        // Something is drawn beside the window's background.
        QVERIFY2(!KwTest::inkBox(image, image.rect(), 200).isNull(), qPrintable(name));
    };
    {
        KwSGraphSelectDlg chooser;
        chooser.setSelectedType(8);
        chooser.updateButtons();
        check(&chooser, QStringLiteral("stats_graph_select"));
        // Measured after check() has shown the dialog, when the layout has given the group box its
        // real width.
        QVERIFY(chooser.groupBox()->width() > 4 * 64);
    }
    {
        KwSGraphTitleDlg title(&data, 0);
        check(&title, QStringLiteral("stats_graph_title"));
    }
    KwSGraphOptionsDlg dialog(&data, 15, -1, -1);
    dialog.resize(640, 480);
    for (int row = 0; row < dialog.tree()->count(); ++row) {
        dialog.tree()->setCurrentRow(row);
        // Makes a file name from the page title by replacing each run of other characters with one
        // underscore: "Titles & Legend" becomes "titles_legend".
        const QString name = dialog.tree()->item(row)->text().toLower().replace(QRegularExpression("[^a-z0-9]+"), "_");
        check(&dialog, QStringLiteral("stats_options_") + name);
    }
}

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
KW_TEST_MAIN(TestStatPageDialogs)
#include "tst_statpagedialogs.moc"
