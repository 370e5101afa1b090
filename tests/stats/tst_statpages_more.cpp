/*
 * Tests eight property pages through their named widgets, comparing what a page displays and
 * stores with the options object it was built on. A typical test fills a KwOptionStat3, builds a
 * page on it, loads the widgets with updateWidgets(), edits them and stores with update(). The
 * load has to come before the edit, since it would overwrite whatever had been typed. To find out
 * what a store touched, the options are written as record text, flattened into path and value
 * pairs and compared before and after. Other tests read the options' getters directly or look at
 * the painted page.
 */
#include "kwtest.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwspagelinegraph.h"
#include "stats/pages/kwspagelinkarrow.h"
#include "stats/pages/kwspagepie.h"
#include "stats/pages/kwspageresidualsgraph.h"
#include "stats/pages/kwspagescattergraph.h"
#include "stats/pages/kwspagesectorproperties.h"
#include "stats/pages/kwspagestemleaf.h"
#include "stats/pages/kwspagetrianglegraph.h"

#include "foundation/record/kwrecord.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <memory>

namespace {

// Finds a descendant by object name and widget type together. A wrong name or a widget of another
// type ends the run through qFatal, so callers use the result without a null check. The page keeps
// ownership.
template <class W>
W *child(QWidget *parent, const QString &name)
{
    W *widget = parent->findChild<W *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

// Every leaf of a record text by its path ("DataSet3/ShowLine").
void flatten(const QString &text, const QString &prefix, QMap<QString, QString> &out)
{
    // Works down recursively: a value starting with "<|" is itself a record and is split again,
    // anything else is a leaf. With prefix "KwOptionStat3/DataSet3" the key "ShowLine" gives
    // "KwOptionStat3/DataSet3/ShowLine", while the key "DataSet3" leaves the prefix as it is.
    const QMap<QString, QString> items = KwRecord::splitItems(text);
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        // A nested record repeats its key as its own name: one step of the path.
        const QString path = prefix.isEmpty() ? it.key()
                             : prefix.section(QLatin1Char('/'), -1) == it.key() ? prefix
                                                                               : prefix + QLatin1Char('/') + it.key();
        if (it.value().startsWith(QLatin1String("<|")))
            flatten(it.value(), path, out);
        else
            out.insert(path, it.value());
    }
}

// Starts from an empty prefix, so each path begins with the record's own name. Tests that look up
// a value put "KwOptionStat3/" in front of the key, and changedKeys() cuts that step off again.
QMap<QString, QString> leaves(KwOptionStat3 &o)
{
    QMap<QString, QString> out;
    flatten(o.toRecordText(KwRecord::WriteVerbose), QString(), out);
    return out;
}

// The paths whose values differ, without the record's own name.
QStringList changedKeys(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList keys;
    // The union of both key lists catches a path found on one side only. Such a path reads as a
    // null string on the other side, which Qt treats as equal to an empty one, so a key that
    // appears with an empty value does not count as changed.
    QStringList all = before.keys() + after.keys();
    all.removeDuplicates();
    // The result follows text order, not number order: "DataSet10/..." comes before
    // "DataSet2/...". Expected lists in the tests must be sorted the same way to compare equal.
    std::sort(all.begin(), all.end());
    for (const QString &key : all) {
        if (before.value(key) != after.value(key))
            keys.append(key.section(QLatin1Char('/'), 1));
    }
    return keys;
}

// The values travel through the data tables as int and also index the name list in screenshots(),
// so the order matters there.
enum PageKind { Line, Link, Pie, Sector, Residuals, Scatter, StemLeaf, Triangle };

// The index is zero-based, and -1 stands for the page over all data sets. The sector page has no
// such form and gets sector 0 instead; the link, pie, stem-and-leaf and triangle pages take no
// index, so their rows may pass any number. The caller owns the page but must keep the options
// alive as long as it.
std::unique_ptr<KwPropertiesPage> makePage(int kind, KwOptionStat3 *o, int index)
{
    switch (kind) {
    case Line: return std::make_unique<KwSPageLineGraph>(o, index);
    case Link: return std::make_unique<KwSPageLinkArrow>(o);
    case Pie: return std::make_unique<KwSPagePie>(o);
    case Sector: return std::make_unique<KwSPageSectorProperties>(o, index < 0 ? 0 : index);
    case Residuals: return std::make_unique<KwSPageResidualsGraph>(o, index);
    case Scatter: return std::make_unique<KwSPageScattergraph>(o, index);
    case StemLeaf: return std::make_unique<KwSPageStemLeaf>(o);
    default: return std::make_unique<KwSPageTriangleGraph>(o);
    }
}

// Loads, runs the edit, stores; the keys the store changed.
template <class Edit>
QStringList storedChanges(KwOptionStat3 &o, KwPropertiesPage &page, Edit edit)
{
    // Loading first makes the widgets agree with the options, so that the store writes back held
    // values wherever the edit changed nothing. The first snapshot is taken after the load and
    // before the edit, which leaves only the effect of the edit and the store in the difference.
    page.updateWidgets();
    const QMap<QString, QString> before = leaves(o);
    edit();
    page.update();
    return changedKeys(before, leaves(o));
}

QImage grabbed(QWidget &page)
{
    // The page must be shown and its pending events handled before the grab, so that layout and
    // sizes are settled. Converting to one format without alpha lets two grabs be compared pixel
    // by pixel. The page stays visible afterwards.
    page.show();
    QCoreApplication::processEvents();
    return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives the widget's rectangle in page coordinates, ready to cut out of a grab of the whole page.
// It is meaningful once the layout has run, so take it after the page has been shown.
QRect areaOf(QWidget &page, const char *name)
{
    QWidget *w = child<QWidget>(&page, QLatin1String(name));
    return QRect(w->mapTo(&page, QPoint(0, 0)), w->size());
}

} // namespace

// The line graph, link, pie, sector, residuals, scattergraph, stem-and-leaf and
// triangle pages of the statistics graph options: each control loads from the options
// and stores into its own key, the data-set index chooses the sets written, and a text
// or choice that holds no value keeps the value held.
class TestStatPagesMore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each of its data rows, so no row sees
    // settings written by an earlier one.
    void init() { QSettings().clear(); }
    void formsWithoutOptions_data();
    void formsWithoutOptions();
    void checkBoxes_data();
    void checkBoxes();
    void radioGroups_data();
    void radioGroups();
    void dataSetScope_data();
    void dataSetScope();
    void cycleLength_data();
    void cycleLength();
    void equationFollowsTheButtons();
    void fontSizes_data();
    void fontSizes();
    void sectorBrush_data();
    void sectorBrush();
    void stems_data();
    void stems();
    void marksAndAxisTexts();
    void gridPen_data();
    void gridPen();
    void screenshots();
};

void TestStatPagesMore::formsWithoutOptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("line") << int(Line) << "Line Graph";
    QTest::newRow("link") << int(Link) << "Link Graph";
    QTest::newRow("pie") << int(Pie) << "Pie (Circle) Graph";
    QTest::newRow("sector") << int(Sector) << "Sector Color";
    QTest::newRow("residuals") << int(Residuals) << "Residuals Graph";
    QTest::newRow("scatter") << int(Scatter) << "Scatter Graph";
    QTest::newRow("stem") << int(StemLeaf) << "Stem and Leaf";
    QTest::newRow("triangle") << int(Triangle) << "Triangle Graph";
}

// Without options a page shows its form and stores nothing; the object name is the class.
void TestStatPagesMore::formsWithoutOptions()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    // With a null options pointer both the load and the store below have to return without
    // touching any options.
    std::unique_ptr<KwPropertiesPage> page = makePage(kind, nullptr, -1);
    QCOMPARE(page->windowTitle(), title);
    QCOMPARE(page->objectName(), QString::fromLatin1(page->metaObject()->className()));
    page->updateWidgets();
    page->update();
    grabbed(*page);
    // These texts can only come from the page itself, as there are no options to load. They are
    // read after the load and the store, so neither call may clear them.
    if (kind == StemLeaf)
        QCOMPARE(child<QLineEdit>(page.get(), QStringLiteral("maxStems"))->text(), QStringLiteral("15"));
    if (kind == Line)
        QCOMPARE(child<QLineEdit>(page.get(), QStringLiteral("cycleLength"))->text(), QStringLiteral("4"));
    if (kind == Triangle)
        QCOMPARE(child<QLineEdit>(page.get(), QStringLiteral("c"))->text(), QStringLiteral("C"));
}

void TestStatPagesMore::checkBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("keys");
    // Builds the expected list for a page over all data sets: one path per set, from
    // "DataSet0/ShowPoints" up to the last set.
    const auto sets = [](const char *key) {
        QStringList keys;
        for (int i = 0; i < KwOptionStat3::DataSetCount; ++i)
            keys << QStringLiteral("DataSet%1/%2").arg(i).arg(QLatin1String(key));
        // Sorting as text puts "DataSet10" before "DataSet2", the order in which changedKeys()
        // reports them.
        keys.sort();
        return keys;
    };
    // Row names count the sets from 1, indexes and keys from 0: set 3 is index 2 and is stored
    // under "DataSet2".
    QTest::newRow("fill gaps, set 3") << int(Line) << 2 << "fillGaps" << QStringList{"DataSet2/FillGaps"};
    QTest::newRow("show lines, set 1") << int(Line) << 0 << "showLines" << QStringList{"DataSet0/ShowLine"};
    QTest::newRow("points, all sets") << int(Line) << -1 << "showPoints" << sets("ShowPoints");
    // This key has no data set step: the setting is held once for the whole graph, so a page
    // opened for set 6 (index 5) still stores it there. The join rows of the residuals and scatter
    // pages work the same way.
    QTest::newRow("labels for x") << int(Line) << 5 << "useLabels" << QStringList{"LineGraph_UseLabelsForX"};
    QTest::newRow("arrows") << int(Link) << -1 << "showArrows" << QStringList{"LinkGraph_AddArrow"};
    QTest::newRow("angled") << int(Pie) << -1 << "angledText" << QStringList{"PieGraph_AngledText"};
    QTest::newRow("join to axis") << int(Residuals) << 1 << "joinToAxis" << QStringList{"ResidualsGraph_JoinDots"};
    QTest::newRow("scatter line") << int(Scatter) << 1 << "showLine" << QStringList{"DataSet1/ShowLine"};
    QTest::newRow("residuals, all") << int(Scatter) << -1 << "showResiduals" << sets("ShowResiduals");
    QTest::newRow("join dots") << int(Scatter) << 0 << "joinDots" << QStringList{"ScatterGraph_JoinDots"};
    QTest::newRow("sort left") << int(StemLeaf) << -1 << "sortLeft" << QStringList{"StemLeaf_SortDataLeft"};
    QTest::newRow("sort right") << int(StemLeaf) << -1 << "sortRight" << QStringList{"StemLeaf_SortDataRight"};
    QTest::newRow("round") << int(StemLeaf) << -1 << "roundData" << QStringList{"StemLeaf_RoundLeaf"};
    QTest::newRow("split") << int(StemLeaf) << -1 << "allowSplit" << QStringList{"StemLeaf_AllowSplit"};
    QTest::newRow("reverse") << int(StemLeaf) << -1 << "reverseStemOrder" << QStringList{"StemLeaf_Reverse"};
    QTest::newRow("spaces") << int(StemLeaf) << -1 << "addSpaces" << QStringList{"StemLeaf_Spaces"};
}

// A box shows its key, and toggling it and storing changes exactly that key (in every
// data set written) and nothing else.
void TestStatPagesMore::checkBoxes()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QStringList, keys);
    KwOptionStat3 o;
    o.setDefaults();
    std::unique_ptr<KwPropertiesPage> page = makePage(kind, &o, index);
    page->updateWidgets();
    auto *check = child<QCheckBox>(page.get(), box);
    // For the rows over all sets the first key belongs to DataSet0, which is the set such a page
    // displays.
    const QString shown = leaves(o).value(QStringLiteral("KwOptionStat3/") + keys.first());
    QCOMPARE(check->isChecked() ? QStringLiteral("T") : QStringLiteral("F"), shown);
    // The comparison is exact in both directions. In the rows over all sets it also relies on
    // setDefaults() giving every set the same value: a set that already held the toggled value
    // would not show up as changed.
    const QStringList changed = storedChanges(o, *page, [&] { check->setChecked(!check->isChecked()); });
    QCOMPARE(changed, keys);
    // Loaded again, the box shows what was stored.
    QCOMPARE(check->isChecked() ? QStringLiteral("T") : QStringLiteral("F"),
             leaves(o).value(QStringLiteral("KwOptionStat3/") + keys.first()));
}

void TestStatPagesMore::radioGroups_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("key");
    // A button's place in the list is the code it stores, so "linear" is 0 and "sinusoidal" is 7.
    // Reordering the names would change what the test expects.
    const QStringList models{"linear", "quadratic", "power", "exponential",
                             "logarithmic", "medianLine", "reciprocal", "sinusoidal"};
    QTest::newRow("smoothing") << int(Line)
                               << QStringList{"noSmoothing", "movingPointAverage", "seasonalised", "regression"}
                               << "DataSet4/SmoothingType";
    QTest::newRow("line model") << int(Line) << models << "DataSet4/RegressionModel";
    QTest::newRow("residuals model") << int(Residuals) << models << "DataSet4/RegressionModel";
    QTest::newRow("scatter model") << int(Scatter) << models << "DataSet4/RegressionModel";
    QTest::newRow("display type") << int(Pie) << QStringList{"multipleColors", "colorGradient"}
                                  << "PieGraph_DisplayType";
    QTest::newRow("sector show") << int(Pie) << QStringList{"labelsOnly", "addData", "addPercentages"}
                                 << "PieGraph_SectorShow";
}

// Each button stores its number; a stored code no button stands for checks none and is
// kept by a store.
void TestStatPagesMore::radioGroups()
{
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(QString, key);
    KwOptionStat3 o;
    o.setDefaults();
    std::unique_ptr<KwPropertiesPage> page = makePage(kind, &o, 4);
    const QString path = QStringLiteral("KwOptionStat3/") + key;
    // Counting down means that each step after the first moves from code i + 1 to i and so really
    // changes the key. Only the first step may find its code already held, as when the default is
    // the last button's; that is why an empty change list is accepted.
    for (int i = buttons.size() - 1; i >= 0; --i) {
        const QStringList changed = storedChanges(o, *page, [&] {
            child<QRadioButton>(page.get(), buttons[i])->setChecked(true);
        });
        QCOMPARE(leaves(o).value(path), QString::number(i));
        QVERIFY(changed.isEmpty() || changed == QStringList{key});
        QVERIFY(child<QRadioButton>(page.get(), buttons[i])->isChecked());
    }
    // A code outside the group: nothing checked, and a store keeps it.
    int (*field)(const KwOptionStat3 &) = nullptr;
    void (*setField)(KwOptionStat3 &, int) = nullptr;
    if (key.endsWith(QLatin1String("SmoothingType"))) {
        field = [](const KwOptionStat3 &s) { return s.dataSet(4).smoothingType(); };
        setField = [](KwOptionStat3 &s, int v) { s.dataSet(4).setSmoothingType(v); };
    } else if (key.endsWith(QLatin1String("RegressionModel"))) {
        field = [](const KwOptionStat3 &s) { return s.dataSet(4).regressionModel(); };
        setField = [](KwOptionStat3 &s, int v) { s.dataSet(4).setRegressionModel(v); };
    } else if (key == QLatin1String("PieGraph_DisplayType")) {
        field = [](const KwOptionStat3 &s) { return s.pieGraphDisplayType(); };
        setField = [](KwOptionStat3 &s, int v) { s.setPieGraphDisplayType(v); };
    } else {
        field = [](const KwOptionStat3 &s) { return s.pieGraphSectorShow(); };
        setField = [](KwOptionStat3 &s, int v) { s.setPieGraphSectorShow(v); };
    }
    // The largest group has codes 0 to 7, so 11 lies outside each of them. Button 0 is still
    // checked from the loop, which means the reload has to uncheck it and not just leave the group
    // alone.
    setField(o, 11);
    page->updateWidgets();
    for (const QString &name : buttons)
        QVERIFY2(!child<QRadioButton>(page.get(), name)->isChecked(), qPrintable(name));
    page->update();
    QCOMPARE(field(o), 11);
}

void TestStatPagesMore::dataSetScope_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("line, set 3") << int(Line) << 2;
    QTest::newRow("line, all") << int(Line) << -1;
    QTest::newRow("residuals, set 2") << int(Residuals) << 1;
    QTest::newRow("residuals, all") << int(Residuals) << -1;
    QTest::newRow("scatter, set 2") << int(Scatter) << 1;
    QTest::newRow("scatter, all") << int(Scatter) << -1;
}

// A page for one data set shows and writes that set; for -1 it shows set 1 and writes
// its values into all 24.
void TestStatPagesMore::dataSetScope()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    KwOptionStat3 o;
    o.setDefaults();
    // Neighbouring sets get different models: set 0 holds 0, set 7 holds 7, set 8 holds 0 again. A
    // page that displayed or wrote the wrong neighbour would be noticed.
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i)
        o.dataSet(i).setRegressionModel(i % 8);
    std::unique_ptr<KwPropertiesPage> page = makePage(kind, &o, index);
    page->updateWidgets();
    const int shown = index < 0 ? 0 : index;
    const char *const models[] = {"linear", "quadratic", "power", "exponential",
                                  "logarithmic", "medianLine", "reciprocal", "sinusoidal"};
    QVERIFY(child<QRadioButton>(page.get(), QLatin1String(models[shown % 8]))->isChecked());
    child<QRadioButton>(page.get(), QStringLiteral("reciprocal"))->setChecked(true);
    page->update();
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        // Code 6 is "reciprocal". With index 2 only set 2 goes from 2 to 6 and the others keep i %
        // 8; with -1 each set ends at 6, whatever it held before.
        const bool written = index < 0 || i == index;
        QCOMPARE(o.dataSet(i).regressionModel(), written ? 6 : i % 8);
    }
}

void TestStatPagesMore::cycleLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Text is evaluated as a number and cut toward zero: "12/5" is 2.4 and gives 2, "pi" gives 3.
    // The held value 7 differs from each computed result, so a 7 after the store shows that the
    // old value was kept.
    QTest::newRow("whole") << "6" << 6;
    QTest::newRow("truncated") << "4.9" << 4;
    QTest::newRow("negative truncates toward zero") << "-2.5" << -2;
    QTest::newRow("pi") << "pi" << 3;
    QTest::newRow("fraction") << "12/5" << 2;
    QTest::newRow("empty keeps") << "" << 7;
    QTest::newRow("unreadable keeps") << "weekly" << 7;
    QTest::newRow("beyond an int keeps") << "99999999999" << 7;
}

void TestStatPagesMore::cycleLength()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    KwOptionStat3 o;
    o.setDefaults();
    o.dataSet(3).setCycleLen(7);
    KwSPageLineGraph page(&o, 3);
    page.updateWidgets();
    auto *edit = child<QLineEdit>(&page, QStringLiteral("cycleLength"));
    QCOMPARE(edit->text(), QStringLiteral("7"));
    edit->setText(typed);
    page.update();
    QCOMPARE(o.dataSet(3).cycleLen(), stored);
    // No second load is needed: the store also refreshes the field, so "4.9" turns into "4" and
    // "weekly" back into "7".
    QCOMPARE(edit->text(), QString::number(stored));
}

// The equation painted beside the models follows the checked button at once, before
// anything is stored: none without a checked model, the median line's the linear one's.
void TestStatPagesMore::equationFollowsTheButtons()
{
    KwOptionStat3 o;
    o.setDefaults();
    // No button stands for model 9, so the page opens with none checked and the equation's place
    // must hold no ink.
    o.dataSet(0).setRegressionModel(9);
    KwSPageScattergraph page(&o, 0);
    page.resize(420, 360);
    page.updateWidgets();
    QCOMPARE(KwTest::inkBox(grabbed(page).copy(areaOf(page, "regressionEqn"))), QRect());
    // Taken once the page has been shown and laid out, then used for each later picture, so that
    // the cuttings have the same size and can be compared.
    const QRect area = areaOf(page, "regressionEqn");

    const auto pick = [&](const char *name) {
        auto *button = child<QRadioButton>(&page, QLatin1String(name));
        // A real click sends the page the signals a user would cause. It aims near the left edge
        // because a radio button reacts only on its indicator and text, and the middle of a wide
        // button may lie beyond both.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        return grabbed(page).copy(area);
    };
    const QImage power = pick("power");
    const QRect ink = KwTest::inkBox(power);
    QVERIFY(!ink.isEmpty());
    // Left on the placeholder's edge, centred on its middle, at twice the default size.
    QVERIFY2(ink.left() <= 3, qPrintable(QString::number(ink.left())));
    // Ink positions are relative to the cut-out area, so its middle is half its height. The
    // allowance grows with the ink because the bounding box of a formula need not be centred on
    // its line.
    QVERIFY(std::abs(ink.center().y() - area.height() / 2) <= ink.height() / 2 + 2);
    QVERIFY2(ink.height() >= 18, qPrintable(QString::number(ink.height())));
    // Still 9 after the click: choosing a button repaints the equation but leaves the options
    // alone until update().
    QCOMPARE(o.dataSet(0).regressionModel(), 9);
    const QImage linear = pick("linear");
    QCOMPARE(pick("medianLine"), linear);
    const QImage sinusoidal = pick("sinusoidal");
    QVERIFY(KwTest::inkBox(sinusoidal).width() > KwTest::inkBox(linear).width());
    KwTest::saveImage(grabbed(page), QStringLiteral("statpages_more_equation"));
    page.update();
    // The last button clicked was "sinusoidal", code 7, so only that choice reaches the options;
    // the earlier picks leave no trace.
    QCOMPARE(o.dataSet(0).regressionModel(), 7);
}

void TestStatPagesMore::fontSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("held");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("reopened");
    // The columns keep the stored size and the displayed size apart. "5mm" is 5 * 72 / 25.4 =
    // 14.173228 points but is displayed as "14". A half rounds up for display only: a held 9.5 is
    // displayed as "10" and must still be 9.5 after a store.
    QTest::newRow("pie 14") << int(Pie) << 12.0 << "14" << 14.0 << "14";
    QTest::newRow("pie millimetres") << int(Pie) << 12.0 << "5mm" << 14.173228 << "14";
    QTest::newRow("pie half point shows rounded") << int(Pie) << 12.0 << "10.5" << 10.5 << "11";
    QTest::newRow("pie unreadable keeps") << int(Pie) << 9.5 << "huge" << 9.5 << "10";
    QTest::newRow("pie empty keeps") << int(Pie) << 12.0 << "" << 12.0 << "12";
    QTest::newRow("stem inches") << int(StemLeaf) << 12.0 << "0.25in" << 18.0 << "18";
    QTest::newRow("stem unreadable keeps") << int(StemLeaf) << 12.0 << "x" << 12.0 << "12";
}

// The typed size is a length in points; bold, italic, family and colour come along.
void TestStatPagesMore::fontSizes()
{
    QFETCH(int, kind);
    QFETCH(double, held);
    QFETCH(QString, typed);
    QFETCH(double, points);
    QFETCH(QString, reopened);
    KwOptionStat3 o;
    o.setDefaults();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(held);
    if (kind == Pie)
        o.setGeneralAncillaryFont(font);
    else
        o.setStemFont(font);
    std::unique_ptr<KwPropertiesPage> page = makePage(kind, &o, -1);
    page->updateWidgets();
    // The two pages hold the same five controls under different object names. Only the pie and
    // stem-and-leaf kinds may appear in the table, since anything that is not a pie is treated as
    // a stem page.
    const auto name = [&](const char *pie, const char *stem) {
        return QLatin1String(kind == Pie ? pie : stem);
    };
    auto *size = child<QComboBox>(page.get(), name("fontSize", "titleFontSize"));
    // Sets the text as if typed, without choosing a list item, so the page has to read the edit
    // text and not the current index.
    size->setEditText(typed);
    child<QPushButton>(page.get(), name("bold", "titleBold"))->setChecked(true);
    child<QPushButton>(page.get(), name("italic", "titleItalic"))->setChecked(true);
    child<KwColorButton>(page.get(), name("color", "titleColor"))->setColor(QColor(0, 128, 0));
    child<QFontComboBox>(page.get(), name("fontName", "titleFontName"))
        ->setCurrentFont(QFont(QStringLiteral("Liberation Serif")));
    page->update();
    font = kind == Pie ? o.generalAncillaryFont() : o.stemFont();
    const QColor colour = kind == Pie ? o.ancillaryColor() : o.stemFontColor();
    // The tolerance covers the table's rounding to six decimals. The checks after it hold for the
    // "keeps" rows as well: an unreadable size must not stop the family, style and colour from
    // being stored.
    QVERIFY2(std::fabs(font.pointSizeF() - points) < 1e-4, qPrintable(QString::number(font.pointSizeF())));
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QCOMPARE(font.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(colour, QColor(0, 128, 0));
    QCOMPARE(size->currentText(), reopened);
}

void TestStatPagesMore::sectorBrush_data()
{
    QTest::addColumn<int>("sector");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("heldStyle");
    QTest::newRow("sector 1 own brush") << 0 << int(Qt::CrossPattern) << int(Qt::CrossPattern);
    QTest::newRow("sector 5 gets a record") << 4 << int(Qt::HorPattern) << int(Qt::HorPattern);
    // A style of -1 means the combo box is left as loaded. Dense3Pattern in the last column also
    // tells the test to give the sector that brush beforehand.
    QTest::newRow("style not offered keeps it") << 4 << -1 << int(Qt::Dense3Pattern);
}

// Opacity lives in the alpha of the sector's brush; sector 1's brush is the data set's
// own (the automatic brush goes off), any other gets a record of its own.
void TestStatPagesMore::sectorBrush()
{
    QFETCH(int, sector);
    QFETCH(int, style);
    QFETCH(int, heldStyle);
    KwOptionStat3 o;
    o.setDefaults();
    KwOptionDataSet &set = o.dataSet(0);
    // Switched on beforehand so that both outcomes show: storing sector 0 must turn it off,
    // storing another sector must leave it on.
    set.setAutoBrush(true);
    const QBrush ownBrush = set.brush();
    if (heldStyle == int(Qt::Dense3Pattern))
        set.setSectorBrush(sector, QBrush(Qt::red, Qt::Dense3Pattern));
    KwSPageSectorProperties page(&o, sector);
    page.updateWidgets();
    auto *styles = child<QComboBox>(&page, QStringLiteral("brushStyle"));
    if (style < 0) {
        // The combo box has no item for the held style, so nothing is selected. The store must
        // take that as "keep" and not as some default style.
        QCOMPARE(styles->currentIndex(), -1);
    } else {
        styles->setCurrentIndex(styles->findData(style));
    }
    child<KwColorButton>(&page, QStringLiteral("brushColor"))->setColor(QColor(10, 20, 30));
    // The slider value is the alpha itself on the 0 to 255 scale, not a percentage: 100 comes back
    // as alpha 100 in the colour below.
    child<QSlider>(&page, QStringLiteral("brushOpacity"))->setValue(100);
    page.update();
    const QBrush drawn = set.sectorBrush(sector);
    QCOMPARE(int(drawn.style()), heldStyle);
    QCOMPARE(drawn.color(), QColor(10, 20, 30, 100));
    QCOMPARE(child<QSlider>(&page, QStringLiteral("brushOpacity"))->value(), 100);
    QCOMPARE(set.autoBrush(), sector != 0);
    if (sector == 0) {
        QVERIFY(set.sectors().isEmpty());
    } else {
        // For any other sector the data set's own brush must come through unchanged, with the new
        // one found under the sector's number.
        QCOMPARE(set.brush(), ownBrush);
        QCOMPARE(set.findSector(sector) >= 0, true);
    }
}

void TestStatPagesMore::stems_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // The number is first cut to an integer and then held within 1 to 47: 60 becomes 47, and 0 and
    // -5 become 1. The last row has no number to read, yet the limit also applies to the value
    // kept, so 90 becomes 47.
    QTest::newRow("fractional truncates") << 12 << "12.7" << 12;
    QTest::newRow("within") << 12 << "47" << 47;
    QTest::newRow("above 47") << 12 << "60" << 47;
    QTest::newRow("zero") << 12 << "0" << 1;
    QTest::newRow("negative") << 12 << "-5" << 1;
    QTest::newRow("empty keeps") << 20 << "" << 20;
    QTest::newRow("unreadable keeps") << 20 << "many" << 20;
    QTest::newRow("held beyond 47 is brought in") << 90 << "" << 47;
}

void TestStatPagesMore::stems()
{
    QFETCH(int, held);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    KwOptionStat3 o;
    o.setDefaults();
    o.setStemLeafNumStems(held);
    KwSPageStemLeaf page(&o);
    page.updateWidgets();
    auto *edit = child<QLineEdit>(&page, QStringLiteral("maxStems"));
    // Loading displays the held number unchanged, even 90; the limit is applied by the store.
    QCOMPARE(edit->text(), QString::number(held));
    edit->setText(typed);
    page.update();
    QCOMPARE(o.stemLeafNumStems(), stored);
    QCOMPARE(edit->text(), QString::number(stored));
}

// Marks and axis descriptions are stored exactly as typed, empty and spaces included.
void TestStatPagesMore::marksAndAxisTexts()
{
    KwOptionStat3 o;
    o.setDefaults();
    KwSPageStemLeaf stem(&o);
    QStringList changed = storedChanges(o, stem, [&] {
        child<QLineEdit>(&stem, QStringLiteral("highMark"))->clear();
        child<QLineEdit>(&stem, QStringLiteral("lowMark"))->setText(QStringLiteral(" lo "));
    });
    // The keys come back sorted by path, whatever order the edit used. Both marks must differ from
    // their defaults to be listed.
    QCOMPARE(changed, (QStringList{"StemLeaf_High", "StemLeaf_Low"}));
    // Qt compares a null string equal to an empty one, so this accepts either form of a cleared
    // mark.
    QCOMPARE(o.stemLeafHigh(), QString());
    QCOMPARE(o.stemLeafLow(), QStringLiteral(" lo "));

    KwSPageTriangleGraph triangle(&o);
    changed = storedChanges(o, triangle, [&] {
        child<QLineEdit>(&triangle, QStringLiteral("a"))->setText(QStringLiteral("  sand "));
        child<QLineEdit>(&triangle, QStringLiteral("c"))->setText(QStringLiteral("clay, %"));
    });
    QCOMPARE(o.plane().triGraphA(), QStringLiteral("  sand "));
    QCOMPARE(o.plane().triGraphC(), QStringLiteral("clay, %"));
    // The axis texts belong to the options' plane, so no key outside that nested record may
    // change.
    for (const QString &key : changed)
        QVERIFY2(key.startsWith(QLatin1String("Plane/")), qPrintable(key));
}

void TestStatPagesMore::gridPen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedStyle");
    // The width is kept as typed, with its unit, and the points follow from it: 0.5 * 72 / 25.4 =
    // 1.417323. Where the width is refused, as for "40pt", the held "3pt" stays but the chosen
    // style is still stored.
    QTest::newRow("2pt") << "2pt" << int(Qt::DashLine) << 2.0 << "2pt" << int(Qt::DashLine);
    QTest::newRow("millimetres") << "0.5mm" << int(Qt::DotLine) << 1.417323 << "0.5mm" << int(Qt::DotLine);
    QTest::newRow("no pen") << "1pt" << int(Qt::NoPen) << 1.0 << "1pt" << int(Qt::NoPen);
    QTest::newRow("empty keeps") << "" << int(Qt::SolidLine) << 3.0 << "3pt" << int(Qt::SolidLine);
    QTest::newRow("unreadable keeps") << "thick" << int(Qt::SolidLine) << 3.0 << "3pt" << int(Qt::SolidLine);
    QTest::newRow("too wide keeps") << "40pt" << int(Qt::SolidLine) << 3.0 << "3pt" << int(Qt::SolidLine);
    QTest::newRow("no style item keeps") << "1pt" << -1 << 1.0 << "1pt" << int(Qt::DashDotDotLine);
}

void TestStatPagesMore::gridPen()
{
    QFETCH(QString, typed);
    QFETCH(int, style);
    QFETCH(double, points);
    QFETCH(QString, text);
    QFETCH(int, storedStyle);
    KwOptionStat3 o;
    o.setDefaults();
    // The pen is copied, changed and set back as a whole. Its width and style are ones that no row
    // asks for, so finding them after a store proves that they were kept.
    KwPen stored = o.plane().triGraphGridPen();
    stored.setWidthText(QStringLiteral("3pt"));
    stored.setStyle(Qt::DashDotDotLine);
    o.plane().setTriGraphGridPen(stored);
    KwSPageTriangleGraph page(&o);
    page.updateWidgets();
    auto *styles = child<QComboBox>(&page, QStringLiteral("lineStyle"));
    if (style >= 0)
        styles->setCurrentIndex(styles->findData(style));
    else
        styles->setCurrentIndex(-1);
    auto *width = child<QComboBox>(&page, QStringLiteral("lineWidth"));
    QCOMPARE(width->currentText(), QStringLiteral("3pt"));
    width->setEditText(typed);
    child<KwColorButton>(&page, QStringLiteral("color"))->setColor(QColor(200, 0, 200));
    page.update();
    const KwPen &pen = o.plane().triGraphGridPen();
    QVERIFY2(std::fabs(pen.points() - points) < 1e-4, qPrintable(QString::number(pen.points())));
    QCOMPARE(pen.widthText(), text);
    QCOMPARE(int(pen.style()), storedStyle);
    QCOMPARE(pen.color(), QColor(200, 0, 200));
    QCOMPARE(width->currentText(), text);
}

// Every page on filled options, for a person to look at.
void TestStatPagesMore::screenshots()
{
    KwOptionStat3 o;
    o.setDefaults();
    // Code 3 is "exponential" among the models and "regression" among the smoothing types; the pie
    // gets "colorGradient" and "addPercentages". Set 0 is filled because the pages below are
    // opened with index 0.
    o.dataSet(0).setRegressionModel(3);
    o.dataSet(0).setSmoothingType(3);
    o.setPieGraphDisplayType(1);
    o.setPieGraphSectorShow(2);
    const char *const names[] = {"line", "link", "pie", "sector", "residuals", "scatter", "stemleaf", "triangle"};
    // Runs over the enum from first to last, with the names in the same order. A new page kind
    // needs its name at the matching place. The only automatic check is that the page is not
    // blank.
    for (int kind = Line; kind <= Triangle; ++kind) {
        std::unique_ptr<KwPropertiesPage> page = makePage(kind, &o, 0);
        page->updateWidgets();
        const QImage image = grabbed(*page);
        QVERIFY(!KwTest::inkBox(image).isEmpty());
        KwTest::saveImage(image, QStringLiteral("statpages_more_") + QLatin1String(names[kind]));
    }
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc output has
// to be included here, after the declaration.
KW_TEST_MAIN(TestStatPagesMore)
#include "tst_statpages_more.moc"
