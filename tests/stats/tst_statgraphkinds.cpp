// A statistics graph kind is one row (KwStatGraphKind): what draws the graph and what
// draws one data set on a plane, its icon, its button in the type chooser, how many
// columns and data sets it takes, and its page in the options dialog. The walk over the
// rows names each code whose row leaves a piece out or whose piece the program does not
// show; the chooser's buttons stand where the users know them.
#include "kwtest.h"
#include "kwteststatkinds.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/options/kwstatgraphkind.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"

#include "shell/properties/kwpropertiespage.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Prefix of each fault line. A null tool tip text prints as "(no name)", so a row without one can
// still be named. Code 90 with the text "Fixture Graph" gives "code 90 Fixture Graph", the prefix
// the table of aRowWithoutAPiece_data spells out, so a change here breaks those strings.
QString kindName(const KwStatGraphKind &kind)
{
    return QStringLiteral("code %1 %2").arg(kind.code).arg(QString::fromLatin1(kind.chooser.text ? kind.chooser.text
                                                                                                  : "(no name)"));
}

// Turns a row's bare icon name into its resource path: "graphbar" becomes
// ":/graphtypes/graphbar.png". The pointer must not be null; callers test kind.icon first.
QString iconPath(const char *icon)
{
    return QStringLiteral(":/graphtypes/%1.png").arg(QString::fromLatin1(icon));
}

// Brings an icon to one size and one pixel format so that two icons can be compared with ==.
// QImage counts images of different formats as unequal even where they look the same.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where a chooser's button stands in its group's grid: (column, row), (-1, -1) when not.
QPoint placeOf(QPushButton *button)
{
    // The button needs a parent widget. A parent with no layout, or with one that is not a grid,
    // leaves grid null and the place at (-1, -1).
    const auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
    int row = -1, column = -1, rows = 0, columns = 0;
    if (grid && grid->indexOf(button) >= 0)
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rows, &columns);
    // getItemPosition reports row before column, while the point holds the column as x and the row
    // as y. Callers therefore compare with QPoint(column, row) and print y() as the row.
    return QPoint(column, row);
}

// A kind the plane draws one component per data set for (not one that lays the whole
// graph out itself, as the pie or the two facing histograms do).
bool drawsComponents(const KwStatGraphBase *graph)
{
    // The second cast turns down a plane that is a KwStatsGraphBackToBack. In rowFaults the answer
    // decides whether a component must be there or must be missing, so a new kind that lays itself
    // out needs its own exclusion here.
    return dynamic_cast<const KwStatsGraphPlane *>(graph) && !dynamic_cast<const KwStatsGraphBackToBack *>(graph);
}

// What a row lacks, one line per fault, each naming the code: the pieces the row itself
// must hold, checked against the other rows for the chooser's places.
QStringList rowFaults(const KwStatGraphKind &kind, const std::vector<KwStatGraphKind> &rows)
{
    QStringList faults;
    // Puts the kind's name before each message, so a line still says which row it is about once
    // the faults of all rows are joined.
    const auto fault = [&](const QString &text) { faults << kindName(kind) + QStringLiteral(": ") + text; };
    // NoKind is a positive number (15 in the expected texts below), so the test for codes of zero
    // or less does not catch it.
    if (kind.code <= 0 || kind.code == KwStatGraph::NoKind)
        fault(QStringLiteral("a code no kind may have"));
    // A missing maker and a maker that returns nothing both end as a null graph and give the same
    // fault. The graph made here is a throwaway, destroyed on return.
    std::unique_ptr<KwStatGraphBase> graph = kind.kind ? kind.kind() : nullptr;
    if (!graph)
        fault(QStringLiteral("no graph kind (its maker)"));
    // Both component checks ask for a graph first, so a row without its graph maker gets one fault
    // and not a second about its component. The component is really made, because a maker may be
    // set and still return nothing.
    if (graph && drawsComponents(graph.get()) && !(kind.component && kind.component()))
        fault(QStringLiteral("drawn on a plane of components, but no component (its maker)"));
    // The opposite case: a copy of the vertical link graph's row that is given the pie's graph
    // maker still has its component maker and is reported here.
    if (graph && !drawsComponents(graph.get()) && kind.component)
        fault(QStringLiteral("a component its kind never draws"));
    // Loading the image also catches a name that is set but has no readable picture behind it, as
    // "graphfixture" in the tests below.
    if (!kind.icon || QImage(iconPath(kind.icon)).isNull())
        fault(QStringLiteral("no icon %1").arg(kind.icon ? iconPath(kind.icon) : QStringLiteral("(none)")));
    if (!kind.chooser.name || !*kind.chooser.name || !kind.chooser.text || !*kind.chooser.text)
        fault(QStringLiteral("no chooser button name or tool tip"));
    if (kind.variables < 1 || kind.variables > 3)
        fault(QStringLiteral("%1 variables: the chooser groups kinds of one to three").arg(kind.variables));
    if (kind.chooser.row < 0 || kind.chooser.column < 0)
        fault(QStringLiteral("no place in the chooser"));
    // The row itself is told apart by address, so kind has to be a reference into rows. A copy of
    // a table row would be reported as a second row of its own code. The fixture row may be a copy
    // because its code 90 is not in the table.
    for (const KwStatGraphKind &other : rows) {
        if (other.code == kind.code && &other != &kind)
            fault(QStringLiteral("a second row of the code"));
        // Places clash only within one group, that is, between kinds of the same number of
        // variables. A two-variable row put at row 0, column 0 meets the scattergraph, code 5; the
        // same place among the one-variable kinds belongs to code 1.
        if (other.code != kind.code && other.variables == kind.variables && other.chooser.row == kind.chooser.row
            && other.chooser.column == kind.chooser.column)
            fault(QStringLiteral("the chooser's place of code %1").arg(other.code));
    }
    if (kind.dataSets != 1 && kind.dataSets != 2 && kind.dataSets != KwOptionStat3::DataSetCount)
        fault(QStringLiteral("%1 data sets: one, two or all").arg(kind.dataSets));
    if (kind.levels != KwStatGraphKind::Levels::None && kind.orientation == KwStatGraphKind::Orientation::None)
        fault(QStringLiteral("on levels, but no orientation says which axis"));
    // Here the maker only has to be set. Whether the page really appears is seen in shownFaults,
    // which opens the options dialog.
    if (!kind.page.make)
        fault(QStringLiteral("no options page (its maker)"));
    return faults;
}

// What the program does not show of a kind that is a row of the table: its button, its
// icon on the toolbar's button, its drawing, its page, and the tests' sweeps of every kind.
QStringList shownFaults(const KwStatGraphKind &kind)
{
    QStringList faults;
    const auto fault = [&](const QString &text) { faults << kindName(kind) + QStringLiteral(": ") + text; };

    KwSGraphSelectDlg chooser;
    // The choice and the ban on whole-graph kinds are both set before updateButtons, and the
    // button's checked and enabled states are read after it.
    chooser.setSelectedType(kind.code);
    chooser.setAllowWholeGraphTypes(false);
    chooser.updateButtons();
    QPushButton *button = chooser.typeButton(kind.code);
    // Indexed by variables - 1: one variable is groups[0], three are groups[2].
    QGroupBox *const groups[] = {chooser.groupBox(), chooser.groupBox_2(), chooser.groupBox_3()};
    if (!button) {
        fault(QStringLiteral("no button in the chooser"));
    } else {
        // The range test protects the array index. A count outside one to three is left to
        // rowFaults, which reports it.
        if (kind.variables >= 1 && kind.variables <= 3 && button->parentWidget() != groups[kind.variables - 1])
            fault(QStringLiteral("its button is not in the group of %1 variables").arg(kind.variables));
        const QPoint place = placeOf(button);
        if (place != QPoint(kind.chooser.column, kind.chooser.row))
            fault(QStringLiteral("its button stands at row %1, column %2").arg(place.y()).arg(place.x()));
        // The tip is compared with the row's text translated in the dialog's own context, so the
        // check also holds with a translation installed. The object name is compared as it stands.
        if (button->objectName() != QLatin1String(kind.chooser.name)
            || button->toolTip() != QCoreApplication::translate("KwSGraphSelectDlg", kind.chooser.text))
            fault(QStringLiteral("its button is %1 \"%2\"").arg(button->objectName(), button->toolTip()));
        if (kind.icon && iconImage(button->icon()) != iconImage(QIcon(iconPath(kind.icon))))
            fault(QStringLiteral("its button shows another picture"));
        if (!button->isChecked())
            fault(QStringLiteral("its button is not checked when it is the kind chosen"));
        // With whole-graph kinds banned, exactly those must be disabled, so equal values are the
        // fault: enabled and whole-graph means wrongly offered, disabled and not whole-graph means
        // wrongly withheld.
        if (button->isEnabled() == kind.isWholeGraph())
            fault(kind.isWholeGraph() ? QStringLiteral("offered for one data set of a graph")
                                      : QStringLiteral("not offered for one data set of a graph"));
        // The kind was already chosen above. Without this reset the check after the click would
        // pass even if the click did nothing.
        chooser.setSelectedType(0);
        QTest::mouseClick(button, Qt::LeftButton);
        // A disabled button ignores the click, so the code it chooses is compared only when it is
        // enabled.
        if (button->isEnabled() && chooser.selectedType() != kind.code)
            fault(QStringLiteral("its button chooses code %1").arg(chooser.selectedType()));
    }

    KwStatData3 data;
    KwTest::fillForKind(data, kind.code);
    QPushButton toolbarButton;
    data.setGraphTypeIcon(&toolbarButton, -1);
    if (kind.icon && iconImage(toolbarButton.icon()) != iconImage(QIcon(iconPath(kind.icon))))
        fault(QStringLiteral("the toolbar's button shows another picture"));
    if (data.options().maxDataSets() != kind.dataSets)
        fault(QStringLiteral("data set 1 of the kind allows %1 data sets").arg(data.options().maxDataSets()));

    // The graph of the kind's data against the same graph without any column.
    const auto drawn = [](KwStatData3 &shown) {
        // The second argument makes a widget that does not own its data. One that does keeps its
        // own in setStatData, and would draw that instead of the data passed in.
        KwStatWidget widget(false, false);
        widget.setStatData(&shown);
        widget.resize(480, 360);
        widget.updateAll();
        // Both pictures have the same size, format and white ground, so any difference between
        // them comes from what the graph draws.
        QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        widget.drawPage(&painter, QRect(0, 0, 480, 360), false);
        return image;
    };
    // This graph has the same kind but no columns. Whatever the kind draws without data appears in
    // both pictures and cancels out, so equal pictures mean the data left no mark.
    KwStatData3 empty;
    empty.setGraphType(kind.code);
    if (drawn(data) == drawn(empty))
        fault(QStringLiteral("its graph draws nothing of the data"));

    KwSGraphOptionsDlg options(&data, 15, -1, -1);
    KwPropertiesPage *page = options.typePage();
    // A missing page and a page without a title count as the same fault. The comparison with the
    // current page is reached only with a page that exists.
    if (!page || page->windowTitle().isEmpty())
        fault(QStringLiteral("the options dialog lists no page of the kind"));
    else if (options.currentPage() != page)
        fault(QStringLiteral("\"Graph Options\" does not open on its page"));

    bool swept = false;
    for (const KwTest::StatGraphKind &k : KwTest::statGraphKinds())
        swept = swept || k.code == kind.code;
    if (!swept)
        fault(QStringLiteral("not in tests/support/kwteststatkinds.h, so no sweep of every kind draws it"));
    return faults;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a test once for each row its
// _data slot makes. The tests share no members: each builds its own dialogs and row copies.
class TestStatGraphKinds : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsWhole();
    void aRowWithoutAPiece_data();
    void aRowWithoutAPiece();
    void chooserForm_data();
    void chooserForm();
};

// Every row holds every piece and the program shows each; the codes without a row draw,
// offer and list nothing.
void TestStatGraphKinds::everyKindIsWhole()
{
    // Kept as a reference, and the loop takes its rows by reference too, since rowFaults
    // recognises a row by its address in this vector.
    const std::vector<KwStatGraphKind> &rows = KwStatGraph::kinds();
    QStringList faults;
    for (const KwStatGraphKind &kind : rows)
        faults << rowFaults(kind, rows) << shownFaults(kind);
    // Checked after the whole walk, so one run lists the faults of all kinds, one per line,
    // instead of stopping at the first.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The other direction of the sweep check in shownFaults: there each row must be in the sweeps,
    // here each swept code must have a row.
    for (const KwTest::StatGraphKind &k : KwTest::statGraphKinds())
        QVERIFY2(KwStatGraph::kind(k.code),
                 qPrintable(QStringLiteral("the sweeps draw code %1, which has no row").arg(k.code)));
    KwSGraphSelectDlg chooser;
    // Codes below the range, the reserved NoKind inside it, the first one past the end and one far
    // beyond. Lookup, maker and chooser must all answer null for each.
    for (int code : {-1, 0, int(KwStatGraph::NoKind), KwStatGraph::codeEnd(), 100}) {
        QVERIFY(!KwStatGraph::kind(code));
        QVERIFY(!createStatGraphKind(code));
        QVERIFY(!chooser.typeButton(code));
    }
    // Pins the end of the codes to one past LinkV. If codeEnd() moves, this line has to move with
    // it.
    QCOMPARE(KwStatGraph::codeEnd(), KwStatGraph::LinkV + 1);
}

// The number picks the case in the switch of aRowWithoutAPiece. The text must equal the whole
// fault line, so rewording a message in rowFaults means changing it here too.
void TestStatGraphKinds::aRowWithoutAPiece_data()
{
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("fault");
    QTest::newRow("no graph kind") << 0 << "code 90 Fixture Graph: no graph kind (its maker)";
    QTest::newRow("no component on a plane")
            << 1 << "code 90 Fixture Graph: drawn on a plane of components, but no component (its maker)";
    QTest::newRow("a component the pie never draws") << 2 << "code 90 Fixture Graph: a component its kind never draws";
    QTest::newRow("no icon") << 3 << "code 90 Fixture Graph: no icon :/graphtypes/graphfixture.png";
    QTest::newRow("a taken place") << 4 << "code 90 Fixture Graph: the chooser's place of code 5";
    QTest::newRow("four variables")
            << 5 << "code 90 Fixture Graph: 4 variables: the chooser groups kinds of one to three";
    QTest::newRow("levels without an orientation")
            << 6 << "code 90 Fixture Graph: on levels, but no orientation says which axis";
    QTest::newRow("no page") << 7 << "code 90 Fixture Graph: no options page (its maker)";
    QTest::newRow("three data sets") << 8 << "code 90 Fixture Graph: 3 data sets: one, two or all";
    QTest::newRow("the code of no kind") << 9 << "code 15 Fixture Graph: a code no kind may have";
}

// A row made whole after the vertical link graph's (a free place in the chooser), then
// one piece taken away: the walk names the code and the piece, and nothing else.
void TestStatGraphKinds::aRowWithoutAPiece()
{
    QFETCH(int, piece);
    QFETCH(QString, fault);
    // A copy, so taking pieces away leaves the program's own table untouched for the other tests.
    KwStatGraphKind row = *KwStatGraph::kind(KwStatGraph::LinkV);
    row.code = 90;
    // Row 4, column 0 is free among the two-variable kinds, which fill rows 0 to 3 of that column.
    // Case 4 moves the fixture to row 0, onto code 5. A further two-variable kind placed at row 4
    // would need another free place here.
    row.chooser = {"fixtureGraph", "Fixture Graph", 4, 0};
    // Shows that the fixture starts without faults, so the one found after the switch comes from
    // the piece taken away.
    QCOMPARE(rowFaults(row, KwStatGraph::kinds()), QStringList());
    switch (piece) {
    case 0: row.kind = nullptr; break;
    case 1: row.component = nullptr; break;
    case 2: row.kind = KwStatGraph::kind(KwStatGraph::Pie)->kind; break;
    case 3: row.icon = "graphfixture"; break;
    case 4: row.chooser.row = 0; break;
    case 5: row.variables = 4; break;
    case 6: row.orientation = KwStatGraphKind::Orientation::None; break;
    case 7: row.page.make = nullptr; break;
    case 8: row.dataSets = 3; break;
    case 9: row.code = KwStatGraph::NoKind; break;
    }
    // Compares the whole list, so a second fault caused by the same missing piece fails the test
    // as well.
    QCOMPARE(rowFaults(row, KwStatGraph::kinds()), QStringList{fault});
}

// The chooser's buttons as the users know them: group, place, name, tool tip, picture.
void TestStatGraphKinds::chooserForm_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");
    // The button's object name doubles as the row's tag, so a failure names the button. QTest
    // stores the C strings as QString, which is why those columns are declared so.
    const auto add = [](int code, const char *group, int row, int column, const char *name, const char *toolTip,
                        const char *icon) {
        QTest::newRow(name) << code << group << row << column << name << toolTip << icon;
    };
    // Listed by place, row by row: the one-variable group has four columns, with three buttons in
    // its last row. The codes run from 1 to 25 without 15, which is NoKind.
    add(1, "Univariate", 0, 0, "barGraph", "Bar Graph", "graphbar");
    add(2, "Univariate", 0, 1, "boxWhiskerH", "Horizontal Box and Whisker Plot", "graphboxwhisker");
    add(4, "Univariate", 0, 2, "lineGraph", "Line Graph", "graphline");
    add(21, "Univariate", 0, 3, "cumHistogram", "Cumulative Histogram", "graphcumhisto");
    add(16, "Univariate", 1, 0, "stackedBarGraph", "Stacked Bar Graph", "graphbarstacked");
    add(18, "Univariate", 1, 1, "boxWhiskerV", "Vertical Box and Whisker Plot", "graphboxwhiskervertical");
    add(11, "Univariate", 1, 2, "freqPolygon", "Frequency Polygon", "graphfreqpoly");
    add(22, "Univariate", 1, 3, "stackedCumHistogram", "Stacked Cumulative Histogram", "graphcumhistostacked");
    add(10, "Univariate", 2, 0, "columnGraph", "Column Graph", "graphcolumn");
    add(9, "Univariate", 2, 1, "cumFrequency", "Cumulative Frequency Plot", "graphcf");
    add(19, "Univariate", 2, 2, "stackedFreqPolygon", "Stacked Frequency Polygon", "graphfreqpolystacked");
    add(14, "Univariate", 2, 3, "backToBackHistogram", "Back to Back Histogram", "graphback2backhisto");
    add(17, "Univariate", 3, 0, "stackedColumnGraph", "Stacked Column Graph", "graphcolumnstacked");
    add(6, "Univariate", 3, 1, "dotPlot", "Dot Plot", "graphdot");
    add(8, "Univariate", 3, 2, "histogram", "Histogram", "graphhisto");
    add(24, "Univariate", 3, 3, "dividedBarGraph", "Divided Bar Graph", "graphDividedBar");
    add(3, "Univariate", 4, 0, "pieGraph", "Pie Graph", "graphpie");
    add(7, "Univariate", 4, 1, "stemLeafPlot", "Stem and Leaf Plot", "graphstemleaf");
    add(20, "Univariate", 4, 2, "stackedHistogram", "Stacked Histogram", "graphhistostacked");
    // The two-variable group is a single column, so its entries differ in the row alone.
    add(5, "Bivariate", 0, 0, "scattergraph", "Scattergraph", "graphscatter");
    add(12, "Bivariate", 1, 0, "residualGraph", "Residuals Graph", "graphresidual");
    add(25, "Bivariate", 2, 0, "linkGraphV", "Vertical Link Graph", "graphlinkvertical");
    add(23, "Bivariate", 3, 0, "linkGraphH", "Horizontal Link Graph", "graphlinkhorizontal");
    add(13, "Trivariate", 0, 0, "triangleGraph", "Triangle Graph", "graphtriangle");
}

void TestStatGraphKinds::chooserForm()
{
    QFETCH(int, code);
    QFETCH(QString, group);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    KwSGraphSelectDlg chooser;
    // Looks the button up by object name, then asks the dialog for it by code. Both must give the
    // same widget, which ties the name in the form to the kind's code.
    auto *button = chooser.findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(chooser.typeButton(code), button);
    auto *box = qobject_cast<QGroupBox *>(button->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->title(), group);
    QCOMPARE(placeOf(button), QPoint(column, row));
    // Compared with the plain English text, unlike in shownFaults, so this test expects the
    // interface untranslated.
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(iconPath(qPrintable(icon)))));
    // The dialog is not shown here, so this is the size the button has as soon as the dialog is
    // built.
    QCOMPARE(button->size(), QSize(64, 64));
    QVERIFY(button->isFlat() && button->isCheckable());
}

// The moc include after this line has to stay: a Q_OBJECT class declared in a .cpp file gets its
// meta-object code, and with it the list of test slots, from there.
KW_TEST_MAIN(TestStatGraphKinds)
#include "tst_statgraphkinds.moc"
