#include "kwtest.h"

#include "stats/data/kwstatdata3.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwspageboxwhiskergraph.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwspagecummfreq.h"
#include "stats/pages/kwspagedataset.h"
#include "stats/pages/kwspagefreqpoly.h"
#include "stats/pages/kwspagehistogram.h"
#include "stats/pages/kwspagenospecificoptions.h"

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtTest/QtTest>
#include <QtGui/QDoubleValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <functional>
#include <memory>

namespace {

// The search goes by object name and type through the whole widget tree. A miss ends the test
// program through qFatal, so callers use the result without a null check. The parent keeps
// ownership of the widget.
template <class W>
W *child(QWidget *parent, const QString &name)
{
    W *widget = parent->findChild<W *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

// The page works on the caller's record, so the record must outlive it; radioGroups() changes the
// record after building the page and reloads. A kind without a branch of its own, such as "dot",
// gets the page without specific options, and so would a misspelt kind. Null options are allowed,
// as nullRecord() shows.
std::unique_ptr<KwPropertiesPage> makeKindPage(const QString &kind, KwOptionStat3 *options)
{
    if (kind == QLatin1String("box"))
        return std::make_unique<KwSPageBoxWhiskerGraph>(options);
    if (kind == QLatin1String("cumm"))
        return std::make_unique<KwSPageCummFreq>(options);
    if (kind == QLatin1String("hist"))
        return std::make_unique<KwSPageHistogram>(options);
    if (kind == QLatin1String("poly"))
        return std::make_unique<KwSPageFreqPoly>(options);
    return std::make_unique<KwSPageNoSpecificOptions>(options);
}

// The top-level keys of a record text whose values differ.
// A click where the button's own box or text is, whichever way it is laid out.
void clickButton(QAbstractButton *button)
{
    // The click lands 6 pixels in from the edge where the indicator is drawn: x is 6 left to
    // right, and 94 for a right-to-left button 100 wide. A check box reacts only over its
    // indicator and label, so a click in the middle of a wide one could miss.
    const int x = button->layoutDirection() == Qt::RightToLeft ? button->width() - 6 : 6;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
}

// Keys that changed or went missing come first, then keys found only in the second text, each
// group in map order. Items A=1, B=2 against A=1, B=3, C=4 give B, C. An empty list means that no
// item differs.
QStringList changedKeys(const QString &before, const QString &after)
{
    // The items sit one level down, inside the value of an outer entry, so the text is split
    // twice. Only the first outer entry is read. The empty check is needed because first() must
    // not be called on an empty map.
    const auto inner = [](const QString &text) {
        const QMap<QString, QString> outer = KwRecord::splitItems(text);
        return KwRecord::splitItems(outer.isEmpty() ? QString() : outer.first());
    };
    const QMap<QString, QString> a = inner(before);
    const QMap<QString, QString> b = inner(after);
    QStringList keys;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (b.value(it.key()) != it.value())
            keys << it.key();
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!a.contains(it.key()))
            keys << it.key();
    }
    return keys;
}

// Serves the whole option record and single data sets alike. Both snapshots of a comparison use
// the same write flag, so a difference can only come from the record.
QString recordText(KwFileBase &record)
{
    return record.toRecordText(KwRecord::WriteVerbose);
}

// A test then sets just the fields it is about, and the rest stay at their defaults.
KwOptionStat3 freshOptions()
{
    KwOptionStat3 o;
    o.setDefaults();
    return o;
}

// Member function pointers let one test body read and set the field of whichever row it is given.
struct CheckRow
{
    // A kind string as makeKindPage() takes it.
    const char *kind;
    // The object name of the check box on that page.
    const char *control;
    // The one record key that may change when the box is toggled and stored.
    const char *key;
    bool (KwOptionStat3::*field)() const;
    void (KwOptionStat3::*setField)(bool);
};

// The histogram and polygon pages both have a useAlternativeAxes box, and both write the same key,
// so the field is tested once through each page. The data function takes its count from the array,
// so a new row needs no other change.
const CheckRow checkRows[] = {
    {"box", "showOutliers", "BoxPlot_ShowOutliers", &KwOptionStat3::boxPlotShowOutliers, &KwOptionStat3::setBoxPlotShowOutliers},
    {"box", "differentiateOutliers", "BoxPlot_DifferentiateOutliers", &KwOptionStat3::boxPlotDifferentiateOutliers, &KwOptionStat3::setBoxPlotDifferentiateOutliers},
    {"box", "showConfidenceInterval", "BoxPlot_ShowConfidenceIntervalNZ",
     &KwOptionStat3::boxPlotShowConfidenceIntervalNZ, &KwOptionStat3::setBoxPlotShowConfidenceIntervalNZ},
    {"cumm", "showDots", "CFPlot_ShowDots", &KwOptionStat3::cfPlotShowDots, &KwOptionStat3::setCfPlotShowDots},
    {"cumm", "showArrow", "CFPlot_ShowArrow", &KwOptionStat3::cfPlotShowArrow, &KwOptionStat3::setCfPlotShowArrow},
    {"hist", "useAlternativeAxes", "UseLabelBasedAxes", &KwOptionStat3::useLabelBasedAxes, &KwOptionStat3::setUseLabelBasedAxes},
    {"hist", "autoStart", "Histogram_AutoStartGroups", &KwOptionStat3::histogramAutoStartGroups, &KwOptionStat3::setHistogramAutoStartGroups},
    {"poly", "useAlternativeAxes", "UseLabelBasedAxes", &KwOptionStat3::useLabelBasedAxes, &KwOptionStat3::setUseLabelBasedAxes},
    {"poly", "joinPoly", "FreqPoly_ShowEnds", &KwOptionStat3::freqPolyShowEnds, &KwOptionStat3::setFreqPolyShowEnds},
};

// Like CheckRow, but for an int field shown by a group of radio buttons.
struct RadioRow
{
    const char *kind;
    const char *key;
    int (KwOptionStat3::*field)() const;
    void (KwOptionStat3::*setField)(int);
    // The order matters: a button's position is the value stored for it. In the "cumm" row
    // "actual" is 0, "percentage" 1 and "relative" 2.
    QStringList buttons;
};

// The histogram and polygon rows differ only in the page they build; the field and key are shared.
const RadioRow radioRows[] = {
    {"box", "BoxPlot_StatType", &KwOptionStat3::boxPlotStatType, &KwOptionStat3::setBoxPlotStatType, {"medianIQR", "meanSD"}},
    {"cumm", "CFPlot_ShowFreq", &KwOptionStat3::cfPlotShowFreq, &KwOptionStat3::setCfPlotShowFreq, {"actual", "percentage", "relative"}},
    {"hist", "Histogram_ShowFreq", &KwOptionStat3::histogramShowFreq, &KwOptionStat3::setHistogramShowFreq,
     {"actualF", "percentageF", "relativeF", "densityF"}},
    {"poly", "Histogram_ShowFreq", &KwOptionStat3::histogramShowFreq, &KwOptionStat3::setHistogramShowFreq,
     {"actualF", "percentageF", "relativeF", "densityF"}},
};


// Columns: A numbers titled "Height", B labels, C numbers titled "H", D numbers.
void fillColumns(KwStatData3 &data)
{
    // A gets 150 to 153, C gets 0 to 3 and D gets 0, 2, 4, 6, while B holds a word in each row.
    for (int row = 0; row < 4; ++row) {
        data.editColumn(0).setCellText(row, QString::number(150 + row));
        data.editColumn(1).setCellText(row, QStringLiteral("red"));
        data.editColumn(2).setCellText(row, QString::number(row));
        data.editColumn(3).setCellText(row, QString::number(2 * row));
    }
    data.editColumn(0).setTitle(QStringLiteral("Height"));
    data.editColumn(2).setTitle(QStringLiteral("H"));
    // Called after the cells are filled, so that B counts as a label column;
    // dataSetTitleAndColumns() expects it to be absent from the column lists.
    data.refreshColumnTypes();
    // Tests rely on this start: dataSetGraphType() expects kind 8 to be preselected, and the "no
    // column keeps" row expects the first column slot to hold column 0.
    for (KwOptionDataSet &set : data.options().dataSets()) {
        set.setGraphType(8);
        set.setColumn(0, 0);
    }
}

void selectData(QComboBox *combo, int value)
{
    // Items are found by their data, so their position in the list does not matter. A missing item
    // is fatal because setting index -1 would clear the selection, which the pages take as "keep
    // the old value", and the row would then test something else.
    const int item = combo->findData(value);
    if (item < 0)
        qFatal("no item %d in %s", value, qPrintable(combo->objectName()));
    combo->setCurrentIndex(item);
}

// One control of the data set page changed, and what the set must then hold.
struct DataSetRow
{
    const char *name;
    // Must be listed in sorted order, since the test sorts the changed keys before comparing.
    // Sorting is case sensitive, so "Transparency" comes before "dsBrush". An empty list means the
    // record text must stay the same.
    QStringList keys;
    // Edits the controls only; dataSetControls() calls update() afterwards.
    std::function<void(QWidget *page)> act;
    // Gets the set after the store and a copy from before the edit. Rows that expect nothing to
    // change compare the two, the others compare with a constant or a fixed state.
    std::function<bool(const KwOptionDataSet &now, const KwOptionDataSet &held)> holds;
};

// New values have to differ from what dataSetControls() puts in beforehand, or the expected key
// would not change. Point style 6 lies outside the 1 to 5 used there, 2.5pt is not one of its
// whole widths, and the dash line and brush pattern are not among its styles. For the column list,
// index 0 is the "<Select Column>" entry and stores -1, while index -1 means no selection and
// keeps the old column.
const DataSetRow dataSetRows[] = {
    {"point size", {"PointSize"},
     [](QWidget *p) { child<QSlider>(p, "pointSize")->setValue(12); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.pointSize() == 12; }},
    {"point style", {"PointType"},
     [](QWidget *p) { selectData(child<QComboBox>(p, "pointStyle"), 6); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.pointType() == 6; }},
    {"no point style keeps", {},
     [](QWidget *p) { child<QComboBox>(p, "pointStyle")->setCurrentIndex(-1); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &h) { return d.pointType() == h.pointType(); }},
    {"opacity 0", {"Transparency", "dsBrush"},
     [](QWidget *p) { child<QSlider>(p, "brushOpacity")->setValue(0); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) {
         // The opacity is held twice, as the set's transparency and as the alpha of its brush
         // colour, which is why this one slider changes two keys.
         return d.transparency() == 0 && d.brush().color().alpha() == 0;
     }},
    {"line width 2.5pt", {"dsPen"},
     [](QWidget *p) { child<QComboBox>(p, "lineWidth")->setEditText(QStringLiteral("2.5pt")); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) {
         // Checks the number and its text form, because the page shows the width through
         // widthText().
         return d.pen().points() == 2.5 && d.pen().widthText() == QLatin1String("2.5pt");
     }},
    {"unreadable line width keeps", {},
     [](QWidget *p) { child<QComboBox>(p, "lineWidth")->setEditText(QStringLiteral("wide")); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &h) { return d.pen() == h.pen(); }},
    {"line style", {"dsPen"},
     [](QWidget *p) { selectData(child<QComboBox>(p, "lineStyle"), int(Qt::DashLine)); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.pen().style() == Qt::DashLine; }},
    {"no line style keeps", {},
     [](QWidget *p) { child<QComboBox>(p, "lineStyle")->setCurrentIndex(-1); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &h) { return d.pen().style() == h.pen().style(); }},
    {"line colour", {"dsPen"},
     [](QWidget *p) { child<KwColorButton>(p, "lineColor")->setColor(QColor(200, 0, 0)); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.pen().color() == QColor(200, 0, 0); }},
    {"brush style", {"dsBrush"},
     [](QWidget *p) { selectData(child<QComboBox>(p, "brushStyle"), int(Qt::FDiagPattern)); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.brush().style() == Qt::FDiagPattern; }},
    {"no brush style keeps", {},
     [](QWidget *p) { child<QComboBox>(p, "brushStyle")->setCurrentIndex(-1); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &h) { return d.brush() == h.brush(); }},
    {"column", {"Column[0]"},
     [](QWidget *p) { selectData(child<QComboBox>(p, "column1"), 2); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.column(0) == 2; }},
    {"column unassigned", {"Column[0]"},
     [](QWidget *p) { child<QComboBox>(p, "column1")->setCurrentIndex(0); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.column(0) == -1; }},
    {"no column keeps", {},
     [](QWidget *p) { child<QComboBox>(p, "column1")->setCurrentIndex(-1); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.column(0) == 0; }},
    {"highlight size", {"HighlightSize"},
     [](QWidget *p) { child<QSlider>(p, "highlightPointSize")->setValue(15); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.highlightSize() == 15; }},
    {"highlight colours", {"HighlightBrushColor", "HighlightLineColor"},
     [](QWidget *p) {
         // Two controls are edited before a single store, so the row also shows that one update()
         // carries both.
         child<KwColorButton>(p, "highlightLineColor")->setColor(Qt::blue);
         child<KwColorButton>(p, "highlightBrushColor")->setColor(Qt::yellow);
     },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) {
         return d.highlightLineColor() == QColor(Qt::blue) && d.highlightBrushColor() == QColor(Qt::yellow);
     }},
    {"ignore data", {"_ignored"},
     [](QWidget *p) { child<QCheckBox>(p, "ignoreData")->setChecked(true); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.isIgnored(); }},
    // "Hide Graph" has no key: the set is hidden, its record text the same.
    {"hide graph", {},
     [](QWidget *p) { child<QCheckBox>(p, "hideGraph")->setChecked(true); },
     [](const KwOptionDataSet &d, const KwOptionDataSet &) { return d.isHidden(); }},
};

// Answers the graph type chooser: looks at it, then clicks a kind and OK, or cancels.
class ChooserAnswer : public KwDialogs
{
public:
    // Called in place of a modal run. It notes the chooser's state for the test to read later,
    // then answers according to pick. A dialog of another type is rejected and not counted in
    // runs.
    int exec(QDialog *dialog) override
    {
        auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog);
        if (!chooser)
            return QDialog::Rejected;
        ++runs;
        // Read before the click below, since the click changes the selected type.
        preselected = chooser->selectedType();
        setAsDefaultEnabled = chooser->setAsDefaultButton()->isEnabled();
        // The list is rebuilt on each run, so kinds from an earlier run do not pile up.
        disabled.clear();
        // Numbers in this range that have no button are skipped by the null check.
        for (int type = 1; type <= 25; ++type) {
            QPushButton *button = chooser->typeButton(type);
            if (button && !button->isEnabled())
                disabled << type;
        }
        if (pick <= 0)
            return QDialog::Rejected;
        // A pick above zero must be the number of a kind that has a button.
        QTest::mouseClick(chooser->typeButton(pick), Qt::LeftButton);
        // Accepts only if the click took effect. A disabled button ignores the click, so picking
        // such a kind normally ends as a cancel.
        return chooser->selectedType() == pick ? QDialog::Accepted : QDialog::Rejected;
    }

    // Zero or less cancels the dialog, so a fresh object changes nothing.
    int pick = 0;
    int runs = 0;
    int preselected = 0;
    // Starts as true, so a test expecting false passes only if exec() has really looked at the
    // chooser.
    bool setAsDefaultEnabled = true;
    QList<int> disabled;
};

} // namespace

// The option pages of the distribution graph kinds and of a data set: each control
// loads from the record, and storing the page changes only the key the control stands
// for.
class TestStatPagesKinds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and data row, so settings left by one row
    // cannot affect the next.
    void init() { QSettings().clear(); }

    void forms_data();
    void forms();
    void checkBoxes_data();
    void checkBoxes();
    void radioGroups_data();
    void radioGroups();
    void groupWidth_data();
    void groupWidth();
    void groupStart();
    void nullRecord();
    void dataSetTitleAndColumns();
    void dataSetControls_data();
    void dataSetControls();
    void dataSetAutoColours();
    void dataSetGraphType();
};

void TestStatPagesKinds::forms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("box") << "box" << "KwSPageBoxWhiskerGraph" << "Box & Whisker" << QSize(299, 166);
    QTest::newRow("cumulative") << "cumm" << "KwSPageCummFreq" << "Cumulative Frequency Graph" << QSize(228, 166);
    QTest::newRow("histogram") << "hist" << "KwSPageHistogram" << "Histogram" << QSize(271, 287);
    QTest::newRow("polygon") << "poly" << "KwSPageFreqPoly" << "Frequency Polygon" << QSize(319, 296);
    // This row reaches the page without specific options, which must still take the dot plot's
    // form name and title.
    QTest::newRow("dot plot") << "dot" << "KwSPageDotGraph" << "Dot Plot" << QSize(236, 53);
}

// Each page names its form and is listed under its title; a stored page whose controls
// were not touched leaves the options as they were, byte for byte.
void TestStatPagesKinds::forms()
{
    QFETCH(QString, kind);
    KwOptionStat3 o = freshOptions();
    // Neither value is a plain default of the controls: 3 is not in the width list and 0.125 needs
    // three decimals. A page that snapped to an item or rounded the text would alter the record
    // here.
    o.setHistogramWidth(3);
    o.setHistogramStartGroups(0.125);
    const QString before = recordText(o);
    auto page = makeKindPage(kind, &o);
    QTEST(page->objectName(), "form");
    QTEST(page->windowTitle(), "title");
    QTEST(page->size(), "size");
    page->updateWidgets();
    page->update();
    // Compared by key first, so a failure names the fields concerned; the full comparison after it
    // also catches differences outside the items.
    QCOMPARE(changedKeys(before, recordText(o)), QStringList());
    QCOMPARE(recordText(o), before);
    if (kind == QLatin1String("dot")) {
        QCOMPARE(child<QLabel>(page.get(), "label")->text(), QStringLiteral("No Specific Properties"));
        QCOMPARE(page->findChildren<QAbstractButton *>().size(), 0);
        QCOMPARE(page->findChildren<QComboBox *>().size(), 0);
    }
    // The polygon page has a joinPoly box, so the histogram page is checked for not offering it.
    if (kind == QLatin1String("hist"))
        QVERIFY(!page->findChild<QCheckBox *>(QStringLiteral("joinPoly")));
}

void TestStatPagesKinds::checkBoxes_data()
{
    // Only the row number travels through the test data; the row itself holds member pointers and
    // is looked up again in the table.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(checkRows)); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(checkRows[i].kind),
                                                             QLatin1String(checkRows[i].control))))
            << i;
}

void TestStatPagesKinds::checkBoxes()
{
    QFETCH(int, row);
    const CheckRow &r = checkRows[row];
    // Both states are tried, so loading is checked for a ticked and an unticked box, and the click
    // is checked in both directions.
    for (const bool held : {false, true}) {
        KwOptionStat3 o = freshOptions();
        (o.*r.setField)(held);
        auto page = makeKindPage(QLatin1String(r.kind), &o);
        page->updateWidgets();
        auto *box = child<QCheckBox>(page.get(), QLatin1String(r.control));
        QCOMPARE(box->isChecked(), held);
        // Must come before the click: for the box that stores at once, a later snapshot would
        // already hold the new value and no key would seem to change.
        const QString before = recordText(o);
        // A click on the start's "Auto" stores at once; the others wait for the store.
        clickButton(box);
        QCOMPARE(box->isChecked(), !held);
        page->update();
        QCOMPARE((o.*r.field)(), !held);
        QCOMPARE(changedKeys(before, recordText(o)), QStringList(QLatin1String(r.key)));
    }
}

void TestStatPagesKinds::radioGroups_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    // A group of n buttons gives n + 1 rows, so "cumm" runs with the values 0, 1, 2 and the
    // out-of-range 3.
    for (int i = 0; i < int(std::size(radioRows)); ++i) {
        const RadioRow &r = radioRows[i];
        for (int v = 0; v < r.buttons.size(); ++v)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.kind), r.buttons[v]))) << i << v;
        // A value no button stands for checks none, and is kept.
        QTest::newRow(qPrintable(QStringLiteral("%1 out of range").arg(QLatin1String(r.kind))))
            << i << int(r.buttons.size());
    }
}

void TestStatPagesKinds::radioGroups()
{
    QFETCH(int, row);
    QFETCH(int, value);
    const RadioRow &r = radioRows[row];
    const int count = r.buttons.size();
    KwOptionStat3 o = freshOptions();
    (o.*r.setField)(value);
    auto page = makeKindPage(QLatin1String(r.kind), &o);
    page->updateWidgets();
    // For a value equal to count the comparison is false for each button, so none may be checked.
    for (int b = 0; b < count; ++b)
        QCOMPARE(child<QRadioButton>(page.get(), r.buttons[b])->isChecked(), b == value);
    const QString held = recordText(o);
    // Storing an untouched page must not replace the value, even one that no button shows.
    page->update();
    QCOMPARE(recordText(o), held);
    if (value >= count)
        return;

    // Another value loaded, then the button clicked: the field takes the button's number.
    (o.*r.setField)((value + 1) % count);
    // The record was changed behind the page, so it has to be loaded again; otherwise the button
    // to click would already be checked. With three buttons and value 2, (2 + 1) % 3 loads 0, and
    // the click must bring back 2.
    page->updateWidgets();
    const QString before = recordText(o);
    clickButton(child<QRadioButton>(page.get(), r.buttons[value]));
    page->update();
    QCOMPARE((o.*r.field)(), value);
    QCOMPARE(changedKeys(before, recordText(o)), QStringList(QLatin1String(r.key)));
}

void TestStatPagesKinds::groupWidth_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("held");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("isItem");
    // A null string means the control is left alone, while an empty one means the text was erased.
    // The last row depends on this difference.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("reloaded");
    QTest::newRow("auto") << "hist" << -1.0 << "Auto" << true << QString() << -1.0 << "Auto";
    QTest::newRow("item 2.5") << "hist" << 2.5 << "2.5" << true << QString() << 2.5 << "2.5";
    QTest::newRow("item 1000") << "poly" << 1000.0 << "1000" << true << QString() << 1000.0 << "1000";
    QTest::newRow("edited 3") << "hist" << 3.0 << "3" << false << QString() << 3.0 << "3";
    QTest::newRow("edited 0.125") << "poly" << 0.125 << "0.125" << false << QString() << 0.125 << "0.125";
    QTest::newRow("typed auto") << "hist" << 5.0 << "5" << true << "Auto" << -1.0 << "Auto";
    QTest::newRow("typed 0") << "hist" << 5.0 << "5" << true << "0" << -1.0 << "Auto";
    QTest::newRow("typed 2") << "poly" << -1.0 << "Auto" << true << "2" << 2.0 << "2";
    QTest::newRow("typed -5") << "hist" << -1.0 << "Auto" << true << "-5" << -5.0 << "-5";
    // A fraction is accepted as input: 3/4 is stored as 0.75 and shown again as a decimal.
    QTest::newRow("typed fraction") << "hist" << -1.0 << "Auto" << true << "3/4" << 0.75 << "0.75";
    QTest::newRow("word keeps") << "hist" << 25.0 << "25" << true << "wide" << 25.0 << "25";
    QTest::newRow("nothing keeps") << "poly" << 0.125 << "0.125" << false << "" << 0.125 << "0.125";
}

// The group width: "Auto" is -1, an item is selected by its text, any other width is
// the edited text; a typed 0 is automatic and unreadable text keeps the width held.
void TestStatPagesKinds::groupWidth()
{
    QFETCH(QString, kind);
    QFETCH(double, held);
    QFETCH(QString, typed);
    QFETCH(bool, isItem);
    KwOptionStat3 o = freshOptions();
    o.setHistogramWidth(held);
    auto page = makeKindPage(kind, &o);
    page->updateWidgets();
    auto *width = child<QComboBox>(page.get(), "defaultWidth");
    // Fixed at 14 entries, so showing a width that is not in the list must not add it as an item.
    QCOMPARE(width->count(), 14);
    QTEST(width->currentText(), "shown");
    QCOMPARE(width->findText(width->currentText()) >= 0, isItem);
    // A matching text is not enough: the combo box's current index must also point at that item.
    if (isItem)
        QCOMPARE(width->itemText(width->currentIndex()), width->currentText());
    const QString before = recordText(o);
    // Tests for null, not empty, so that the erased text is really put into the control.
    if (!typed.isNull())
        width->setEditText(typed);
    page->update();
    QTEST(o.histogramWidth(), "stored");
    // No updateWidgets() comes in between, so update() itself has to refresh the control. After a
    // typed "0" it reads "Auto".
    QTEST(width->currentText(), "reloaded");
    const QStringList changed = changedKeys(before, recordText(o));
    // The key may appear only if the width really changed: 5 to -1 reports Histogram_Width, while
    // the unreadable "wide" leaves 25 and reports nothing.
    QCOMPARE(changed, o.histogramWidth() == held ? QStringList() : QStringList(QStringLiteral("Histogram_Width")));
}

// The start field: disabled while "Auto" is ticked but stored all the same; unticking
// "Auto" enables it at once; unreadable text keeps the start held.
void TestStatPagesKinds::groupStart()
{
    KwOptionStat3 o = freshOptions();
    o.setHistogramAutoStartGroups(true);
    o.setHistogramStartGroups(1.5);
    KwSPageHistogram page(&o);
    page.updateWidgets();
    auto *start = child<QLineEdit>(&page, "start");
    auto *autoStart = child<QCheckBox>(&page, "autoStart");
    QCOMPARE(start->text(), QStringLiteral("1.5"));
    QVERIFY(!start->isEnabled());
    // The validator limits typing only. setText() goes around it, which is how the unreadable text
    // further down gets into the field.
    auto *validator = qobject_cast<const QDoubleValidator *>(start->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), -100000.0);
    QCOMPARE(validator->top(), 100000.0);
    QCOMPARE(validator->decimals(), 10);
    // This box is laid out right to left, so clickButton() has to aim at its right edge.
    QCOMPARE(autoStart->layoutDirection(), Qt::RightToLeft);

    // Set while the field is disabled, to show that the store does not skip it.
    start->setText(QStringLiteral("-2.25"));
    page.update();
    QCOMPARE(o.histogramStartGroups(), -2.25);

    clickButton(autoStart);
    // Checked without a call to update(), because the click alone must have stored the box.
    QVERIFY(!o.histogramAutoStartGroups());
    QVERIFY(start->isEnabled());

    start->setText(QStringLiteral("x"));
    page.update();
    QCOMPARE(o.histogramStartGroups(), -2.25);
    QCOMPARE(start->text(), QStringLiteral("-2.25"));
    // An empty field counts as unreadable too, so the last good start of -2.25 stays.
    start->clear();
    page.update();
    QCOMPARE(o.histogramStartGroups(), -2.25);
}

// Without a record the pages show their forms and store nothing.
void TestStatPagesKinds::nullRecord()
{
    // There is no record to compare with, so for these pages the test is that loading and storing
    // get through with a null pointer.
    for (const char *kind : {"box", "cumm", "hist", "poly", "dot"}) {
        auto page = makeKindPage(QLatin1String(kind), nullptr);
        page->updateWidgets();
        page->update();
    }
    // Without data the title stays the form's own name and the column list has no entries, not
    // even "<Select Column>".
    KwSPageDataSet set(nullptr, 0);
    set.updateWidgets();
    set.update();
    QCOMPARE(set.windowTitle(), QStringLiteral("KwSPageDataSet"));
    QCOMPARE(child<QComboBox>(&set, "column1")->count(), 0);
}

// The page's title names the set's columns; the lists offer the data, formula and
// frequency columns, and only as many are enabled as the set's kind plots.
void TestStatPagesKinds::dataSetTitleAndColumns()
{
    KwStatData3 data;
    fillColumns(data);
    // Points the third set at C, whose title "H" appears in the page title although the column
    // list shows that column as plain "C".
    data.options().dataSet(2).setColumn(0, 2);
    // The page index counts from 0 and the title from 1, so index 0 is "DataSet 1" and index 2 is
    // "DataSet 3".
    KwSPageDataSet first(&data, 0);
    QCOMPARE(first.objectName(), QStringLiteral("KwSPageDataSet"));
    QCOMPARE(first.windowTitle(), QStringLiteral("DataSet 1 (Height)"));
    KwSPageDataSet third(&data, 2);
    QCOMPARE(third.windowTitle(), QStringLiteral("DataSet 3 (H)"));
    third.updateWidgets();
    auto *column1 = child<QComboBox>(&third, "column1");
    QStringList items;
    // Joins the shown text and the item data, so "D=3" checks the label and the column number
    // together.
    for (int i = 0; i < column1->count(); ++i)
        items << QStringLiteral("%1=%2").arg(column1->itemText(i)).arg(column1->itemData(i).toInt());
    // The label column B is not offered; the empty columns E to Z are.
    QCOMPARE(items.mid(0, 4), QStringList({"<Select Column>=-1", "A - Height=0", "C=2", "D=3"}));
    // The "<Select Column>" entry plus the 25 letters left once B is taken out.
    QCOMPARE(items.size(), 26);
    QCOMPARE(items.last(), QStringLiteral("Z=25"));
    QCOMPARE(column1->currentText(), QStringLiteral("C"));
    // Kind 8 from fillColumns() plots one column, so only the first list is enabled.
    QVERIFY(column1->isEnabled());
    QVERIFY(!child<QComboBox>(&third, "column2")->isEnabled());
    QVERIFY(!child<QComboBox>(&third, "column3")->isEnabled());
    QVERIFY(!child<QPushButton>(&third, "graphType")->icon().isNull());

    // A scattergraph plots two columns, a triangle graph three.
    data.options().dataSet(2).setGraphType(5);
    // The kind was changed in the record, not through the page, so the lists follow only after a
    // reload.
    third.updateWidgets();
    QVERIFY(child<QComboBox>(&third, "column2")->isEnabled());
    QVERIFY(!child<QComboBox>(&third, "column3")->isEnabled());
    data.options().dataSet(2).setGraphType(13);
    third.updateWidgets();
    QVERIFY(child<QComboBox>(&third, "column3")->isEnabled());
}

void TestStatPagesKinds::dataSetControls_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    // Each table row runs twice, once for a single set (index 4, shown as set 5) and once for all
    // sets.
    for (int i = 0; i < int(std::size(dataSetRows)); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1, set 5").arg(QLatin1String(dataSetRows[i].name)))) << i << 4;
        QTest::newRow(qPrintable(QStringLiteral("%1, all sets").arg(QLatin1String(dataSetRows[i].name)))) << i << -1;
    }
}

// A change reaches the set's own key and nothing else; with index -1 every one of the 24
// sets takes it. Sets differ beforehand, so a value held is each set's own.
void TestStatPagesKinds::dataSetControls()
{
    QFETCH(int, row);
    QFETCH(int, index);
    const DataSetRow &r = dataSetRows[row];
    KwStatData3 data;
    fillColumns(data);
    KwOptionStat3 &o = data.options();
    // Gives the sets different values. Set index 4 gets point type 5, a 5pt solid line in blue 40
    // and a solid brush in red 40. The last index, 23, gives a colour value of 230, still within
    // 255; a larger set count could outgrow that.
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        o.dataSet(i).setPointType(1 + i % 5);
        // This is a copy: the changes below reach the set only through setPen() at the end of the
        // loop.
        KwPen pen = o.dataSet(i).pen();
        pen.setPoints(1.0 + i);
        pen.setStyle(i % 2 ? Qt::DotLine : Qt::SolidLine);
        // Automatic brush colour must be off, since it disables the brush controls and makes the
        // colour follow the line.
        o.dataSet(i).setAutoBrush(false);
        o.dataSet(i).setBrush(QBrush(QColor(10 * i, 0, 0, 150), i % 2 ? Qt::BDiagPattern : Qt::SolidPattern));
        pen.setColor(QColor(0, 0, 10 * i));
        o.dataSet(i).setPen(pen);
    }
    KwSPageDataSet page(&data, index);
    page.updateWidgets();
    // A page for all sets shows the values of the first one.
    const int shown = index < 0 ? 0 : index;
    QCOMPARE(child<QSlider>(&page, "pointSize")->value(), o.dataSet(shown).pointSize());
    QCOMPARE(child<QComboBox>(&page, "pointStyle")->currentData().toInt(), o.dataSet(shown).pointType());
    QCOMPARE(child<QComboBox>(&page, "lineWidth")->currentText(), o.dataSet(shown).pen().widthText());
    QCOMPARE(child<KwColorButton>(&page, "lineColor")->color(), o.dataSet(shown).pen().color());

    KwOptionDataSet held[KwOptionStat3::DataSetCount];
    QString before[KwOptionStat3::DataSetCount];
    // With index -1 a store writes the shown set's controls into all: start from there.
    if (index < 0)
        page.update();
    // Both forms are needed: the text tells which keys changed, and the copy lets a row compare
    // single values such as the pen.
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        held[i] = o.dataSet(i);
        before[i] = recordText(o.dataSet(i));
    }
    r.act(&page);
    page.update();
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        KwOptionDataSet &set = o.dataSet(i);
        // A page for one set must leave the text of the other 23 exactly as it was.
        if (index >= 0 && i != index) {
            QCOMPARE(recordText(set), before[i]);
            continue;
        }
        QVERIFY2(r.holds(set, held[i]), qPrintable(QStringLiteral("set %1").arg(i + 1)));
        // Checked besides holds(), so a control that sets its own field but also touches another
        // one fails.
        QStringList changed = changedKeys(before[i], recordText(set));
        changed.sort();
        QCOMPARE(changed, r.keys);
    }
}

// "Auto Color" stores at once: the brush style and colour are disabled and the colour
// shows the line colour; unticking enables them and keeps that colour as the brush's.
// The highlight "Auto" disables only the highlight brush colour.
void TestStatPagesKinds::dataSetAutoColours()
{
    KwStatData3 data;
    fillColumns(data);
    // A reference into the record, so the checks below see what a click stores without fetching
    // the set again.
    KwOptionDataSet &set = data.options().dataSet(1);
    set.setAutoBrush(false);
    set.setBrush(QBrush(QColor(0, 0, 255), Qt::SolidPattern));
    KwPen pen = set.pen();
    pen.setColor(QColor(0, 128, 0));
    set.setPen(pen);
    // Becomes the alpha of the fill colour, and is the 200 in the colours expected below.
    set.setTransparency(200);
    set.setAutoHighlightBrush(false);
    KwSPageDataSet page(&data, 1);
    page.show();
    page.updateWidgets();
    auto *brushColor = child<KwColorButton>(&page, "brushColor");
    auto *brushStyle = child<QComboBox>(&page, "brushStyle");
    auto *autoBrush = child<QCheckBox>(&page, "autoBrush");
    // rgb() leaves out the alpha, so only the colour itself is compared.
    QCOMPARE(brushColor->color().rgb(), QColor(0, 0, 255).rgb());
    QVERIFY(brushColor->isEnabled() && brushStyle->isEnabled());

    // Not stored yet. The click on "Auto Color" stores the page, and the new line colour reaches
    // the fill that way.
    child<KwColorButton>(&page, "lineColor")->setColor(QColor(200, 100, 0));
    clickButton(autoBrush);
    QVERIFY(set.autoBrush());
    QVERIFY(!brushColor->isEnabled() && !brushStyle->isEnabled());
    QCOMPARE(brushColor->color().rgb(), QColor(200, 100, 0).rgb());
    QCOMPARE(set.fillBrush().color(), QColor(200, 100, 0, 200));

    clickButton(autoBrush);
    QVERIFY(!set.autoBrush());
    QVERIFY(brushColor->isEnabled() && brushStyle->isEnabled());
    // The blue set at the start is gone: the brush takes over the line colour it was showing, with
    // the set's transparency as alpha.
    QCOMPARE(set.brush().color(), QColor(200, 100, 0, 200));

    auto *highlightAuto = child<QCheckBox>(&page, "highlightAutoBrush");
    QVERIFY(child<KwColorButton>(&page, "highlightBrushColor")->isEnabled());
    // Like "Auto Color", this box must act on the click itself, without update().
    clickButton(highlightAuto);
    QVERIFY(set.autoHighlightBrush());
    QVERIFY(!child<KwColorButton>(&page, "highlightBrushColor")->isEnabled());
    QVERIFY(child<KwColorButton>(&page, "highlightLineColor")->isEnabled());
}

// The kind button runs the chooser with the whole-graph kinds and "Set As Default" off;
// a kind chosen is stored with the page, enabling its columns; Cancel changes nothing.
void TestStatPagesKinds::dataSetGraphType()
{
    KwStatData3 data;
    fillColumns(data);
    KwOptionStat3 &o = data.options();
    ChooserAnswer answer;
    // From here on the page's chooser goes to this object, which answers at once.
    KwDialogs::setInstance(&answer);
    KwSPageDataSet page(&data, 3);
    page.updateWidgets();
    auto *button = child<QPushButton>(&page, "graphType");
    // Icons cannot be compared directly, so they are rendered to images of the same size.
    const QImage histogramIcon = button->icon().pixmap(48, 48).toImage();
    // Left unstored on purpose: it shows whether a run of the chooser also stores the page.
    child<QSlider>(&page, "pointSize")->setValue(17);

    answer.pick = 0;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(answer.runs, 1);
    QCOMPARE(answer.preselected, 8);
    QVERIFY(!answer.setAsDefaultEnabled);
    QCOMPARE(answer.disabled, QList<int>({1, 3, 7, 10, 13, 14, 16, 17, 23, 24, 25}));
    QCOMPARE(o.dataSet(3).graphType(), 8);
    // Still the value from before the slider moved, so a cancelled choice must not store the
    // page's other edits either.
    QCOMPARE(o.dataSet(3).pointSize(), 5);

    answer.pick = 5;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(o.dataSet(3).graphType(), 5);
    // The accepted kind brings the waiting slider value of 17 into the record with it.
    QCOMPARE(o.dataSet(3).pointSize(), 17);
    // The neighbouring set keeps kind 8, so the choice went to the page's own set only.
    QCOMPARE(o.dataSet(2).graphType(), 8);
    QVERIFY(child<QComboBox>(&page, "column2")->isEnabled());
    QVERIFY(button->icon().pixmap(48, 48).toImage() != histogramIcon);

    KwSPageDataSet all(&data, -1);
    all.updateWidgets();
    // 18 is not among the disabled kinds listed above, so its button takes the click.
    answer.pick = 18;
    QTest::mouseClick(child<QPushButton>(&all, "graphType"), Qt::LeftButton);
    for (const KwOptionDataSet &set : o.dataSets())
        QCOMPARE(set.graphType(), 18);
    KwDialogs::setInstance(nullptr);
}

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs it
// compiled in the same file, below the class.
KW_TEST_MAIN(TestStatPagesKinds)
#include "tst_statpages_kinds.moc"
