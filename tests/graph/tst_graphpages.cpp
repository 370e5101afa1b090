/*
 * Loads hand-built option records into property pages, changes the pages' child widgets by object
 * name, and reads the records back to see what was stored. The usual path is record, page built on
 * its address, updateWidgets to fill the controls, edits, then update or updateAxes to store;
 * where a control is wired, a mouse click does the storing instead. The dialog tests go one level
 * up, picking a page by its row in the tree and checking the graph before and after OK or Cancel.
 * The tests share the application settings, emptied before every test and data row, and one beep
 * counter that is never reset.
 */
#include "kwtest.h"
#include "kwtestconsumer.h"

#include "graph/pages/kwaaxes3dpage.h"
#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagrid3dpage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascales3dpage.h"
#include "graph/pages/kwascalespage.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"

#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>

namespace {

template <class W>
W *child(QWidget *parent, const char *name)
{
    // findChild searches the whole tree below the parent, so a control nested in group boxes is
    // found by its object name alone.
    W *widget = parent->findChild<W *>(QLatin1String(name));
    // A missing or wrongly typed child ends the whole run with its name, so callers can use the
    // result without a null check.
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QLineEdit *edit(QWidget *page, const char *name)
{
    return child<QLineEdit>(page, name);
}

QComboBox *combo(QWidget *page, const char *name)
{
    return child<QComboBox>(page, name);
}

// A click on the indicator, where a box wider than its caption takes it.
void press(QAbstractButton *button)
{
    // A synthesised press and release makes the button emit clicked, which setChecked does not.
    // Tests use this where the page must react to the user, and setChecked where only the state
    // matters.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void typeInto(QComboBox *box, const QString &text)
{
    // Sets the text alone: the current index stays as it was and nothing is activated, as when a
    // user types without choosing an item. It has an effect only on an editable box.
    box->setEditText(text);
}

// Counts beeps instead of sounding them. One object serves the whole run and its count only grows,
// so a test compares the count before and after its action.
class QuietDialogs : public KwDialogs
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// The values GNU units gives for conversions to PostScript points (1/72 inch), one run.
QVector<double> unitsPoints(const QStringList &lengths, QString *why)
{
    QProcess process;
    // With -t the program prints only the bare number for a conversion, which is what lets the
    // output be read line by line below.
    process.start(QStringLiteral("/usr/bin/units"), {QStringLiteral("-t")});
    if (!process.waitForStarted(5000)) {
        *why = QStringLiteral("units did not start");
        return {};
    }
    // A conversion takes two input lines, the length held and the unit wanted. "5 mm" followed by
    // "postscriptpoint" yields one output line, 14.173228, and the answers come back in the order
    // asked.
    for (const QString &length : lengths)
        process.write((length + QStringLiteral("\npostscriptpoint\n")).toUtf8());
    // Closing the input tells units that no more questions follow, so it exits. Left open, the
    // program would go on waiting and the next line would run to its full 20 seconds.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    QVector<double> values;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.append(line.trimmed().toDouble());
    // The values are matched to the lengths by position, so a missing or extra line would shift
    // the rest. The reason is left untouched on success, and the caller takes an empty string to
    // mean that all went well.
    if (values.size() != lengths.size())
        *why = QStringLiteral("units answered %1 lines").arg(values.size());
    return values;
}

} // namespace

// The axes, scales and grid pages of the graph properties dialog in 2-D and 3-D, each on
// a record of its own, and the dialog over a graph: page sets, the working copy that OK
// copies back and Cancel drops, and Set As Default written once and read by Python.
class TestGraphPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The dialogs object is a member, so the address handed over
    // stays valid for as long as the tests run.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // Runs before every test function and every data row. Without it the defaults written by one
    // test could be loaded by another, and the check that pages without a record leave no settings
    // keys would depend on the order of the tests.
    void init() { QSettings().clear(); }

    void axesPageLeavesBothAxesWithTheXArrows();
    void sizesAndWidthsAgreeWithGnuUnits();
    void unreadableSizesKeepTheValueHeld();
    void axes3DPageTouchesOnlyItsFields();
    void scalesPageEnabling_data();
    void scalesPageEnabling();
    void scalesPageStores();
    void scales3DPage();
    void gridPageEnabling_data();
    void gridPageEnabling();
    void gridPageStores();
    void grid3DPageEditsThePlanePens();
    void nullRecordsStoreNothing();
    void dialogPageSets_data();
    void dialogPageSets();
    void okCopiesBackWholeCancelLeavesTheGraph();
    void everyPageIsOneStepOnOk_data();
    void everyPageIsOneStepOnOk();
    void setAsDefaultWritesTheFileOnce();

private:
    QuietDialogs m_dialogs;
};

// Gives the two axes opposite arrow settings, so that after storing, y can match x only if the
// page copied the x arrows across. The page has one set of arrow controls for both axes.
void TestGraphPages::axesPageLeavesBothAxesWithTheXArrows()
{
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    o.xOpt().setArrowType(2);
    o.xOpt().setShowNegativeArrow(true);
    o.xOpt().setShowPositiveArrow(false);
    o.yOpt().setArrowType(4);
    o.yOpt().setShowNegativeArrow(false);
    o.yOpt().setShowPositiveArrow(true);
    {
        // The font is taken out, changed and set back, so its family and other attributes stay as
        // reset left them.
        auto value = o.xOpt().notateEndFont();
        value.setPointSizeF(10.5);
        o.xOpt().setNotateEndFont(value);
    }
    o.setShowOriginStyle(3);
    // The text of the whole sOpt record is kept here and compared after the update, which catches
    // a change to any field written in it without naming the fields.
    const QString supplementary = o.sOpt().toRecordText(KwRecord::WriteVerbose);
    KwAAxesPage page(&o);
    page.updateWidgets();
    QCOMPARE(combo(&page, "arrow")->currentData().toInt(), 2);
    QVERIFY(child<QCheckBox>(&page, "showNegativeArrows")->isChecked());
    // The size box shows whole points, so 10.5 appears as 11. The update below stores what the box
    // shows, which is why the record then holds 11.0 although nobody touched the size.
    QCOMPARE(combo(&page, "xFontSize")->currentText(), QStringLiteral("11"));
    // Origin style 3 is the button "Originy". Choosing "OriginCircle" further down stores style 1.
    QVERIFY(child<QRadioButton>(&page, "Originy")->isChecked());

    edit(&page, "xNotate")->setText(QStringLiteral("x^2"));
    child<QCheckBox>(&page, "xEqn")->setChecked(true);
    child<QRadioButton>(&page, "OriginCircle")->setChecked(true);
    child<QCheckBox>(&page, "yShowTicks")->setChecked(false);
    page.update();
    QCOMPARE(o.yOpt().arrowType(), 2);
    QVERIFY(o.yOpt().showNegativeArrow());
    QVERIFY(!o.yOpt().showPositiveArrow());
    QCOMPARE(o.xOpt().notateEndFont().pointSizeF(), 11.0);
    QCOMPARE(o.xOpt().notateEnd(), QStringLiteral("x^2"));
    QVERIFY(o.xOpt().notateEndEqn());
    QCOMPARE(o.showOriginStyle(), 1);
    QVERIFY(!o.yOpt().showTicks());
    QCOMPARE(o.sOpt().toRecordText(KwRecord::WriteVerbose), supplementary);

    // An arrow type no item carries shows none and is stored as 0 on both axes.
    o.xOpt().setArrowType(7);
    page.updateWidgets();
    QCOMPARE(combo(&page, "arrow")->currentIndex(), -1);
    page.updateAxes();
    QCOMPARE(o.xOpt().arrowType(), 0);
    QCOMPARE(o.yOpt().arrowType(), 0);
}

void TestGraphPages::sizesAndWidthsAgreeWithGnuUnits()
{
    // An empty path means the program is not there. The test is then skipped, since its expected
    // values come from units alone.
    if (KwTest::consumerProgram(QStringLiteral("/usr/bin/units")).isEmpty())
        QSKIP("GNU units (/usr/bin/units) is not installed");
    // Typed text, the same length for units; a bare number is points.
    const QVector<QPair<QString, QString>> rows = {
        {QStringLiteral("12pt"), QStringLiteral("12 postscriptpoint")},
        {QStringLiteral("12"), QStringLiteral("12 postscriptpoint")},
        {QStringLiteral("0.5cm"), QStringLiteral("0.5 cm")},
        {QStringLiteral("5mm"), QStringLiteral("5 mm")},
        {QStringLiteral("1mm"), QStringLiteral("1 mm")},
        {QStringLiteral("0.25in"), QStringLiteral("0.25 in")},
        {QStringLiteral("0.1\""), QStringLiteral("0.1 in")},
    };
    QStringList lengths;
    for (const auto &row : rows)
        lengths << row.second;
    QString why;
    const QVector<double> expected = unitsPoints(lengths, &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Checks units itself before its answers are used: row 3 is 5 mm, and 5 / 25.4 * 72 =
    // 14.1732283. QCOMPARE on doubles is far stricter than the last digit printed, so this also
    // fixes the precision of the output at eight significant digits.
    QCOMPARE(expected.at(3), 14.173228);

    // Every length gets new records and pages, so a value stored for one row cannot satisfy the
    // check for the next.
    for (int i = 0; i < rows.size(); ++i) {
        const QString typed = rows.at(i).first;
        const double points = expected.at(i);
        // Axis title size, axis width (set as points), scale font size, 3-D title size,
        // grid width (the pen reads its text).
        KwOptionPlane5 o;
        o.reset(0, QStringLiteral("Plane"));
        KwAAxesPage axes(&o);
        axes.updateWidgets();
        typeInto(combo(&axes, "yMidFontSize"), typed);
        typeInto(combo(&axes, "xLineWidth"), typed);
        axes.update();
        // The tolerance covers the rounding in the output of units. For 5 mm the exact value and
        // 14.173228 differ by about 0.0000003, well below 0.00001.
        QVERIFY2(std::fabs(o.yOpt().notateMidFont().pointSizeF() - points) < 1e-5, qPrintable(typed));
        QVERIFY2(std::fabs(o.xOpt().axisPen().points() - points) < 1e-5, qPrintable(typed));
        // An axis width is converted when it is stored: "5mm" becomes "14.173228pt" in the pen,
        // and after the update the box shows that text and no longer the typed one.
        QCOMPARE(o.xOpt().axisPen().widthText(), numberToText(o.xOpt().axisPen().points()) + QStringLiteral("pt"));
        QCOMPARE(combo(&axes, "xLineWidth")->currentText(), o.xOpt().axisPen().widthText());
        // The font keeps the fraction while the box shows the nearest whole number: 0.1 in is
        // stored as 7.2 points and shown as 7, 1 mm as about 2.83 and shown as 3.
        QCOMPARE(combo(&axes, "yMidFontSize")->currentText(), numberToText(qRound(points)));

        KwAScalesPage scales(&o);
        scales.updateWidgets();
        typeInto(combo(&scales, "FontSize"), typed);
        scales.updateAxes();
        // The scales page has a single font size box, and its value must reach the y axis too.
        QVERIFY2(std::fabs(o.yOpt().scaleFont().pointSizeF() - points) < 1e-5, qPrintable(typed));

        KwAGridPage grid(&o);
        grid.updateWidgets();
        typeInto(combo(&grid, "yMinorLineWidth"), typed);
        grid.updateAxes();
        QVERIFY2(std::fabs(o.grid().yGridMinorPen().points() - points) < 1e-5, qPrintable(typed));
        // Unlike the axis pen, the grid pen keeps the text as typed, so "5mm" stays "5mm" and only
        // points() gives the converted width.
        QCOMPARE(o.grid().yGridMinorPen().widthText(), typed);

        KwOptionSpace3D s;
        KwAAxes3DPage axes3D(&s);
        axes3D.updateWidgets();
        typeInto(combo(&axes3D, "zFontSize"), typed);
        axes3D.updateAxes();
        QVERIFY2(std::fabs(s.zOpt().notateEndFont().pointSizeF() - points) < 1e-5, qPrintable(typed));
    }
    // 1 mm is 2.8346456693 points; the pen's width text shows six decimals.
    KwOptionPlane5 o;
    KwAAxesPage axes(&o);
    axes.updateWidgets();
    typeInto(combo(&axes, "xLineWidth"), QStringLiteral("1mm"));
    axes.update();
    QCOMPARE(o.xOpt().axisPen().widthText(), QStringLiteral("2.834646pt"));
}

void TestGraphPages::unreadableSizesKeepTheValueHeld()
{
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    {
        // The sizes and the width are set by hand, so a page that stored 0 or nothing for text it
        // cannot read would show up as a changed value.
        auto value = o.xOpt().notateEndFont();
        value.setPointSizeF(13);
        o.xOpt().setNotateEndFont(value);
    }
    {
        auto value = o.xOpt().scaleFont();
        value.setPointSizeF(9);
        o.xOpt().setScaleFont(value);
    }
    {
        auto value = o.xOpt().axisPen();
        value.setPoints(1.5);
        o.xOpt().setAxisPen(value);
    }
    o.setXScaleMeasurement(1000);
    KwAAxesPage axes(&o);
    axes.updateWidgets();
    typeInto(combo(&axes, "xFontSize"), QStringLiteral("big"));
    typeInto(combo(&axes, "xLineWidth"), QStringLiteral(""));
    axes.updateAxes();
    QCOMPARE(o.xOpt().notateEndFont().pointSizeF(), 13.0);
    QCOMPARE(o.xOpt().axisPen().points(), 1.5);
    // Wider than any stored pen keeps: the width held.
    typeInto(combo(&axes, "xLineWidth"), QStringLiteral("3cm"));
    // 3 cm is about 85.04 points. The text is a readable length, so this refusal rests on the size
    // and not on the parsing as in the two cases above.
    axes.updateAxes();
    QCOMPARE(o.xOpt().axisPen().points(), 1.5);

    KwAScalesPage scales(&o);
    scales.updateWidgets();
    typeInto(combo(&scales, "FontSize"), QStringLiteral("x"));
    // Clearing the measurement box must not store 0: the 1000 set above has to survive.
    edit(&scales, "xScale")->setText(QString());
    scales.updateAxes();
    QCOMPARE(o.xOpt().scaleFont().pointSizeF(), 9.0);
    QCOMPARE(o.xScaleMeasurement(), 1000.0);
}

// The x axis alone has arrow type 3 with a positive arrow, while y and z start with other
// settings. After the update all three must carry the x arrows.
void TestGraphPages::axes3DPageTouchesOnlyItsFields()
{
    KwOptionSpace3D s;
    s.xOpt().setArrowType(3);
    s.xOpt().setShowPositiveArrow(true);
    s.yOpt().setArrowType(1);
    s.zOpt().setShowNegativeArrow(true);
    s.zOpt().setNotateMid(QStringLiteral("depth"));
    // The middle title, the grid and the zoom are set to recognisable values because the page must
    // pass over them. They are read again at the end.
    s.grid().setShowGrid(true);
    s.setXZoom(1.7);
    KwAAxes3DPage page(&s);
    page.updateWidgets();
    edit(&page, "zNotate")->setText(QStringLiteral("z"));
    child<QCheckBox>(&page, "zShowScale")->setChecked(false);
    page.update();
    for (const KwOptionAxis5 *axis : {&s.xOpt(), &s.yOpt(), &s.zOpt()}) {
        QCOMPARE(axis->arrowType(), 3);
        QVERIFY(axis->showPositiveArrow());
        QVERIFY(!axis->showNegativeArrow());
        // No width was edited here, yet storing the page writes all three axis widths back as
        // point texts.
        QVERIFY(axis->axisPen().widthText().endsWith(QStringLiteral("pt")));
    }
    QCOMPARE(s.zOpt().notateEnd(), QStringLiteral("z"));
    QVERIFY(!s.zOpt().showScale());
    QCOMPARE(s.zOpt().notateMid(), QStringLiteral("depth"));
    QVERIFY(s.grid().showGrid());
    QCOMPARE(s.xZoom(), 1.7);
}

// The rows follow three rules. A minimum box is enabled when its Auto is off and the scaling is
// not fixed (2). A major box depends on its Auto alone. The measurement boxes are enabled only for
// fixed scaling. The value 7 matches no button and behaves like free scaling.
void TestGraphPages::scalesPageEnabling_data()
{
    QTest::addColumn<int>("restriction");
    QTest::addColumn<bool>("autoMin");
    QTest::addColumn<bool>("autoMajor");
    QTest::addColumn<bool>("minEnabled");
    QTest::addColumn<bool>("majorEnabled");
    QTest::addColumn<bool>("measureEnabled");
    QTest::newRow("free") << 0 << false << false << true << true << false;
    QTest::newRow("equal aspect, auto minimum") << 1 << true << false << false << true << false;
    QTest::newRow("fixed") << 2 << false << false << false << true << true;
    QTest::newRow("fixed, auto major") << 2 << false << true << false << false << true;
    QTest::newRow("unknown scaling") << 7 << false << false << true << true << false;
}

void TestGraphPages::scalesPageEnabling()
{
    QFETCH(int, restriction);
    QFETCH(bool, autoMin);
    QFETCH(bool, autoMajor);
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    o.setScaleRestriction(restriction);
    // Both axes get the same Auto flags, so one expected value per row covers the x and the y box.
    o.yOpt().setAutoMin(autoMin);
    o.xOpt().setAutoMin(o.yOpt().autoMin());
    o.yOpt().setAutoMajor(autoMajor);
    o.xOpt().setAutoMajor(o.yOpt().autoMajor());
    o.xOpt().setMin(QStringLiteral("-4"));
    KwAScalesPage page(&o);
    // Showing the page lays out its widgets, and press takes its click point from the height of
    // the button.
    page.show();
    page.updateWidgets();
    QFETCH(bool, minEnabled);
    for (const char *name : {"xMin", "yMin"})
        QVERIFY2(edit(&page, name)->isEnabled() == minEnabled, name);
    QFETCH(bool, majorEnabled);
    QCOMPARE(edit(&page, "xMajor")->isEnabled(), majorEnabled);
    QCOMPARE(edit(&page, "yMajor")->isEnabled(), majorEnabled);
    QFETCH(bool, measureEnabled);
    QCOMPARE(edit(&page, "xScale")->isEnabled(), measureEnabled);
    QCOMPARE(edit(&page, "yScale")->isEnabled(), measureEnabled);
    // The text stays in a disabled box.
    QCOMPARE(edit(&page, "xMin")->text(), QStringLiteral("-4"));
    // A scaling outside 0 to 2 leaves all three buttons unchecked. Storing in that state must keep
    // the 7 and not replace it with the value of some button.
    const bool anyChecked = child<QRadioButton>(&page, "scalesFree")->isChecked()
        || child<QRadioButton>(&page, "scalesEqualAspect")->isChecked()
        || child<QRadioButton>(&page, "scalesFixed")->isChecked();
    QCOMPARE(anyChecked, restriction >= 0 && restriction <= 2);
    page.updateAxes();
    QCOMPARE(o.scaleRestriction(), restriction);

    // A click on an Auto box stores and reloads at once.
    press(child<QCheckBox>(&page, "xAutoMin"));
    // In the row "equal aspect, auto minimum" the click turns Auto off and the box becomes
    // enabled. In "free" it turns Auto on and the box is disabled. With fixed scaling the box
    // stays disabled either way. No updateWidgets call stands in between, as the click has to do
    // it.
    QCOMPARE(o.xOpt().autoMin(), !autoMin);
    QCOMPARE(edit(&page, "xMin")->isEnabled(), autoMin && restriction != 2);
}

void TestGraphPages::scalesPageStores()
{
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    o.setXScaleMeasurement(1000);
    // No item of the break style box carries 9, so the box shows none, and storing the page then
    // writes 0 to both axes.
    o.xOpt().setBreakType(9);
    o.yOpt().setScaleFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    o.yOpt().setAllowBreakScale(true);
    KwAScalesPage page(&o);
    page.show();
    page.updateWidgets();
    // The box shows the stored measurement divided by 100: 1000 appears as 10, and the 12.5 typed
    // below is stored as 1250.
    QCOMPARE(edit(&page, "xScale")->text(), QStringLiteral("10"));
    QCOMPARE(combo(&page, "breakStyle")->currentIndex(), -1);
    // Limits are stored as the text typed, not as numbers, so "-2pi" and the degree mark in the
    // maximum must come back character for character. An empty minor step is stored as empty.
    edit(&page, "xMin")->setText(QStringLiteral("-2pi"));
    edit(&page, "xMax")->setText(QStringLiteral("360`"));
    edit(&page, "yMinor")->setText(QString());
    child<QCheckBox>(&page, "yLog")->setChecked(true);
    edit(&page, "xScale")->setText(QStringLiteral("12.5"));
    child<KwColorButton>(&page, "FontColor")->setColor(Qt::darkGreen);
    // This click is the only thing that asks for storing: no update follows, yet the edits above
    // must all be in the record afterwards.
    press(child<QRadioButton>(&page, "scalesFixed"));
    QCOMPARE(o.scaleRestriction(), 2);
    QCOMPARE(o.xScaleMeasurement(), 1250.0);
    QCOMPARE(o.xOpt().min(), QStringLiteral("-2pi"));
    QCOMPARE(o.xOpt().max(), QStringLiteral("360`"));
    QCOMPARE(o.yOpt().minor(), QString());
    QVERIFY(o.yOpt().isLog());
    QVERIFY(!o.xOpt().isLog());
    QCOMPARE(o.xOpt().breakType(), 0);
    QCOMPARE(o.yOpt().breakType(), 0);
    QVERIFY(!o.yOpt().allowBreakScale());
    // The y axis began with a 20 point font of its own. Font and colour are common to both axes on
    // this page, so it ends with those of x.
    QCOMPARE(o.yOpt().scaleFont(), o.xOpt().scaleFont());
    QCOMPARE(o.yOpt().scaleColor(), QColor(Qt::darkGreen));
    // The click also refreshed the enabling: fixed scaling closes the range boxes and opens the
    // measurement boxes.
    QVERIFY(!edit(&page, "xMin")->isEnabled());
    QVERIFY(edit(&page, "xScale")->isEnabled());
}

void TestGraphPages::scales3DPage()
{
    KwOptionSpace3D s;
    // The 3-D page has no button for scaling 2, so none is checked. The value must outlast the
    // storing done by the Auto click and changes only when a button is chosen at the end.
    s.setScaleRestriction(2);
    s.zOpt().setScaleFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    s.zOpt().setAutoMin(false);
    KwAScales3DPage page(&s);
    page.show();
    page.updateWidgets();
    QVERIFY(!child<QRadioButton>(&page, "scalesFree")->isChecked());
    QVERIFY(!child<QRadioButton>(&page, "scalesEqualAspect")->isChecked());
    edit(&page, "zMax")->setText(QStringLiteral("50"));
    // The click stores the whole page and not just its own flag, so the maximum typed on the line
    // before is saved with it.
    press(child<QCheckBox>(&page, "zAutoMin"));
    QVERIFY(s.zOpt().autoMin());
    QCOMPARE(s.zOpt().max(), QStringLiteral("50"));
    QCOMPARE(s.scaleRestriction(), 2);
    int disabled = 0;
    // Only zMin may be disabled, since its Auto was just switched on. A failed comparison leaves
    // the test at the first other box, with that box's name in the message.
    for (QLineEdit *box : page.findChildren<QLineEdit *>()) {
        if (!box->isEnabled()) {
            ++disabled;
            QCOMPARE(box->objectName(), QStringLiteral("zMin"));
        }
    }
    // The flags add up as 0 or 1. The 1 in front stands for zMin, and with the other eleven Auto
    // flags off the sum is 1, which agrees with the loop having met zMin alone.
    QCOMPARE(disabled, 1 + (s.xOpt().autoMin() + s.xOpt().autoMax() + s.xOpt().autoMinor() + s.xOpt().autoMajor())
                           + (s.yOpt().autoMin() + s.yOpt().autoMax() + s.yOpt().autoMinor() + s.yOpt().autoMajor())
                           + (s.zOpt().autoMax() + s.zOpt().autoMinor() + s.zOpt().autoMajor()));
    QCOMPARE(s.yOpt().scaleFont(), s.xOpt().scaleFont());
    QCOMPARE(s.zOpt().scaleFont(), s.xOpt().scaleFont());
    press(child<QRadioButton>(&page, "scalesEqualAspect"));
    QCOMPARE(s.scaleRestriction(), 1);
}

// In these rows the x pens need a visible grid drawn as lines, the y pens need that and no polar
// grid, the dot styles need a visible grid of points, and the ray count needs a visible polar
// grid. A hidden grid disables all four groups.
void TestGraphPages::gridPageEnabling_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("dots");
    QTest::addColumn<bool>("polar");
    QTest::addColumn<bool>("xPens");
    QTest::addColumn<bool>("yPens");
    QTest::addColumn<bool>("dotStyles");
    QTest::addColumn<bool>("rays");
    QTest::newRow("lines") << true << false << false << true << true << false << false;
    QTest::newRow("points") << true << true << false << false << false << true << false;
    QTest::newRow("polar lines") << true << false << true << true << false << false << true;
    QTest::newRow("hidden") << false << false << true << false << false << false << false;
}

void TestGraphPages::gridPageEnabling()
{
    QFETCH(bool, shown);
    QFETCH(bool, dots);
    QFETCH(bool, polar);
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    o.grid().setShowGrid(shown);
    o.grid().setShowGridDots(dots);
    o.grid().setUsePolarGrid(polar);
    KwAGridPage page(&o);
    page.show();
    page.updateWidgets();
    QFETCH(bool, xPens);
    QFETCH(bool, yPens);
    QFETCH(bool, dotStyles);
    QFETCH(bool, rays);
    QCOMPARE(combo(&page, "xMajorLineStyle")->isEnabled(), xPens);
    QCOMPARE(child<KwColorButton>(&page, "xMinorColor")->isEnabled(), xPens);
    QCOMPARE(combo(&page, "yMinorLineWidth")->isEnabled(), yPens);
    QCOMPARE(combo(&page, "PointStyleMajor")->isEnabled(), dotStyles);
    QCOMPARE(child<KwColorButton>(&page, "PointColorMinor")->isEnabled(), dotStyles);
    QCOMPARE(edit(&page, "polarRays")->isEnabled(), rays);
    // The size sliders stand outside those rules and stay enabled in every row, even with the grid
    // hidden.
    QVERIFY(child<QSlider>(&page, "PointSizeMajor")->isEnabled());
    QVERIFY(child<QSlider>(&page, "PointSizeMinor")->isEnabled());

    // "Show Grid" is not wired: the enabling follows it at the next update only.
    const bool before = combo(&page, "xMajorLineStyle")->isEnabled();
    press(child<QCheckBox>(&page, "showGrid"));
    QCOMPARE(combo(&page, "xMajorLineStyle")->isEnabled(), before);
    QCOMPARE(o.grid().showGrid(), shown);
    // In the rows drawn with lines this button is already checked, so its state does not change
    // and only clicked is emitted. The click must store the page all the same, and with it the
    // "Show Grid" state changed above.
    press(child<QRadioButton>(&page, "lines"));
    QCOMPARE(o.grid().showGrid(), !shown);
    QVERIFY(!o.grid().showGridDots());
    // Lines are now chosen in every row, so the x pens depend on visibility alone: the "hidden"
    // row ends enabled and the others disabled.
    QCOMPARE(combo(&page, "xMajorLineStyle")->isEnabled(), !shown);
}

void TestGraphPages::gridPageStores()
{
    KwOptionPlane5 o;
    o.reset(0, QStringLiteral("Plane"));
    QPen dashed = o.grid().yGridMajorPen().pen();
    // Setting a pattern turns the pen's style into CustomDashLine, which no item of the style box
    // carries. The box therefore shows index -1, and storing the page must not overwrite the pen's
    // style.
    dashed.setDashPattern({3, 1, 1, 1});
    o.grid().setYGridMajorPen(KwPen(dashed));
    o.grid().setPolarRays(12);
    o.grid().setMajorDotSize(5);
    KwAGridPage page(&o);
    page.show();
    page.updateWidgets();
    QCOMPARE(edit(&page, "polarRays")->text(), QStringLiteral("12"));
    QCOMPARE(combo(&page, "yMajorLineStyle")->currentIndex(), -1);
    QCOMPARE(child<QSlider>(&page, "PointSizeMajor")->value(), 5);
    // Leading zeros are accepted: "007" is stored as the number 7.
    edit(&page, "polarRays")->setText(QStringLiteral("007"));
    child<KwColorButton>(&page, "xMajorColor")->setColor(QColor(200, 30, 40));
    // The item is looked up by the style it carries, so the test does not depend on the order of
    // the list.
    combo(&page, "xMinorLineStyle")->setCurrentIndex(combo(&page, "xMinorLineStyle")->findData(int(Qt::DotLine)));
    child<QSlider>(&page, "PointSizeMinor")->setValue(17);
    // The edits above wait in the controls until this click, which stores them all and switches
    // the grid to points.
    press(child<QRadioButton>(&page, "points"));
    QCOMPARE(o.grid().polarRays(), 7);
    QCOMPARE(o.grid().xGridMajorPen().color(), QColor(200, 30, 40));
    QCOMPARE(o.grid().xGridMinorPen().style(), Qt::DotLine);
    // The dash no style item shows stays as stored.
    QCOMPARE(o.grid().yGridMajorPen().style(), Qt::CustomDashLine);
    QCOMPARE(o.grid().minorDotSize(), 17);
    QVERIFY(o.grid().showGridDots());
    // An empty ray count keeps the count held.
    edit(&page, "polarRays")->setText(QString());
    page.updateAxes();
    QCOMPARE(o.grid().polarRays(), 7);
}

void TestGraphPages::grid3DPageEditsThePlanePens()
{
    KwOptionSpace3D s;
    s.grid().setShowGrid(true);
    s.grid().setPolarRays(9);
    KwAGrid3DPage page(&s);
    page.show();
    page.updateWidgets();
    combo(&page, "zMajorLineStyle")->setCurrentIndex(combo(&page, "zMajorLineStyle")->findData(int(Qt::DotLine)));
    typeInto(combo(&page, "yMinorLineWidth"), QStringLiteral("2mm"));
    child<QCheckBox>(&page, "showGridxz")->setChecked(true);
    // Here "Show Grid" stores at once, unlike on the 2-D page. The line style, width and plane box
    // changed above are stored by the same click.
    press(child<QCheckBox>(&page, "showGrid"));
    QVERIFY(!s.grid().showGrid());
    QVERIFY(s.grid().showGridxz());
    QCOMPARE(s.grid().zGridMajorPen().style(), Qt::DotLine);
    // The z style was changed alone, so the x pen must not have become dotted along with it.
    QCOMPARE(s.grid().xGridMajorPen().style() == Qt::DotLine, false);
    QCOMPARE(s.grid().yGridMinorPen().widthText(), QStringLiteral("2mm"));
    QCOMPARE(combo(&page, "yMinorLineWidth")->currentText(), QStringLiteral("2mm"));
    // The ray count is set at the start only to show that storing this page leaves it alone.
    QCOMPARE(s.grid().polarRays(), 9);
    // The 3-D page disables nothing: the grid has just been switched off, and still every widget
    // on it must be enabled.
    for (QWidget *w : page.findChildren<QWidget *>())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

// A page given no record: its controls keep what the user set in them through update
// and updateWidgets (nothing was stored to be shown again), and no settings are written.
void TestGraphPages::nullRecordsStoreNothing()
{
    // What the page's controls show, by control.
    const auto shown = [](QWidget *page) {
        QStringList state;
        for (QLineEdit *e : page->findChildren<QLineEdit *>())
            state << e->objectName() + QLatin1Char('=') + e->text();
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            state << b->objectName() + QLatin1Char('=') + QString::number(b->isChecked());
        for (QComboBox *c : page->findChildren<QComboBox *>())
            state << c->objectName() + QLatin1Char('=') + QString::number(c->currentIndex()) + c->currentText();
        for (QSlider *s : page->findChildren<QSlider *>())
            state << s->objectName() + QLatin1Char('=') + QString::number(s->value());
        return state;
    };
    // The nullptr is the record, not a parent. Nothing else owns these pages, so the loop deletes
    // each one when it is done with it.
    QList<KwPropertiesPage *> pages = {new KwAAxesPage(nullptr), new KwAAxes3DPage(nullptr),
                                       new KwAScalesPage(nullptr), new KwAScales3DPage(nullptr),
                                       new KwAGridPage(nullptr), new KwAGrid3DPage(nullptr)};
    for (KwPropertiesPage *page : pages) {
        page->updateWidgets();
        for (QLineEdit *e : page->findChildren<QLineEdit *>())
            e->setText(QStringLiteral("7"));
        // A checked button of an exclusive group may refuse to be unchecked, so the outcome is not
        // simply the opposite of the start. That does no harm, as the comparison uses a snapshot
        // taken after the edits. Buttons that cannot be checked are passed over.
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                b->setChecked(!b->isChecked());
        for (QComboBox *c : page->findChildren<QComboBox *>())
            c->setCurrentIndex(c->count() - 1);
        for (QSlider *s : page->findChildren<QSlider *>())
            s->setValue(s->maximum());
        // Taken after all edits and before the update. A page that reloaded its controls from
        // defaults would lose the 7s and the sliders' maximum, and so differ from this list.
        const QStringList typed = shown(page);
        QVERIFY(!typed.isEmpty());
        page->update();
        page->updateWidgets();
        QCOMPARE(shown(page), typed);
        QCOMPARE(QSettings().allKeys(), QStringList());
        delete page;
    }
}

// The order of the names matters beyond this test: the other dialog tests choose a page by its
// row, with axes at 0, scales at 1, grid at 2, functions at 3 and quick entry at 4.
void TestGraphPages::dialogPageSets_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("plane") << false << "Graph Properties"
                           << QStringList{"Axes", "Scales", "Grid", "Function Properties", "Quick Entry"};
    QTest::newRow("space") << true << "3D Graph Properties"
                           << QStringList{"Axes 3D", "Scales 3D", "Grid 3D", "Function Properties", "Quick Entry 3D"};
}

void TestGraphPages::dialogPageSets()
{
    QFETCH(bool, threeD);
    KwGraphWidget graph;
    // Set before the dialog is built, because this option decides which five pages and which title
    // it gets.
    KwTestGraphEdit(graph.scene()).options().setForce3DAxes(threeD);
    KwGraphProperties5 dialog(&graph.scene());
    QFETCH(QString, title);
    QCOMPARE(dialog.windowTitle(), title);
    QFETCH(QStringList, pages);
    QCOMPARE(dialog.tree()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(dialog.tree()->item(i)->text(), pages.at(i));
    // The dialog opens on the quick entry page.
    QCOMPARE(dialog.tree()->currentRow(), 4);
    QCOMPARE(dialog.currentPage(), dialog.pages().at(4));
    // A child reports itself visible only once its window is shown. Before this line the Apply
    // button would count as invisible even if it were not hidden.
    dialog.show();
    QVERIFY(!dialog.applyButton()->isVisible());
    QVERIFY(dialog.setAsDefaultButton()->isVisible());
    // Opening the dialog leaves a refit requested on the space options, for a plane graph as well
    // as for a 3-D one.
    QVERIFY(graph.scene().space().refitRequested());
    // Every page shown once, for a person to look at.
    for (int row = 0; row < pages.size(); ++row) {
        dialog.tree()->setCurrentRow(row);
        QCOMPARE(dialog.currentPage(), dialog.pages().at(row));
        // The pictures are named by dimension and row, such as graph_properties_3_0 for the 3-D
        // axes page.
        KwTest::saveImage(dialog.grab().toImage(),
                          QStringLiteral("graph_properties_%1_%2").arg(threeD ? 3 : 2).arg(row));
    }
}

void TestGraphPages::okCopiesBackWholeCancelLeavesTheGraph()
{
    KwGraphWidget graph;
    KwFunction5 f;
    f.options().setEntered(QStringLiteral("y=x^2"));
    KwTestGraphEdit(graph.scene()).functions().append(f);
    const QString before = graph.recordText(KwRecord::WriteVerbose);
    {
        KwGraphProperties5 dialog(&graph.scene());
        // Choosing a row changes what currentPage() returns, so it has to come before the lookup
        // of a control on that page.
        dialog.tree()->setCurrentRow(0);
        edit(dialog.currentPage(), "xNotate")->setText(QStringLiteral("time"));
        dialog.tree()->setCurrentRow(1);
        edit(dialog.currentPage(), "yMax")->setText(QStringLiteral("99"));
        dialog.reject();
    }
    // The verbose record text covers the graph as a whole, so an edit that slipped through on
    // either page would show here.
    QCOMPARE(graph.recordText(KwRecord::WriteVerbose), before);

    KwGraphProperties5 dialog(&graph.scene());
    dialog.tree()->setCurrentRow(0);
    edit(dialog.currentPage(), "xNotate")->setText(QStringLiteral("time"));
    dialog.tree()->setCurrentRow(1);
    edit(dialog.currentPage(), "yMax")->setText(QStringLiteral("99"));
    // Before OK the graph must still have the title of a newly made graph, although the dialog's
    // page already holds "time".
    QCOMPARE(graph.scene().options().plane().xOpt().notateEnd(), KwGraphWidget().scene().options().plane().xOpt().notateEnd());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(graph.scene().options().plane().xOpt().notateEnd(), QStringLiteral("time"));
    QCOMPARE(graph.scene().options().plane().yOpt().max(), QStringLiteral("99"));
    // The copy back replaces the graph's contents and does not add to them, so there is still one
    // function and its text is unchanged.
    QCOMPARE(graph.scene().functions().size(), 1);
    QCOMPARE(graph.scene().functions().at(0).options().entered(), QStringLiteral("y=x^2"));
}

void TestGraphPages::everyPageIsOneStepOnOk_data()
{
    QTest::addColumn<bool>("threeD");
    // The title the axes page edits and the maximum the scales page edits.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("maximum");
    QTest::newRow("plane") << false << "xNotate" << "yMax";
    QTest::newRow("space") << true << "zNotate" << "zMax";
}

// Edits all five pages in one visit, first ending with Cancel and then with OK, for a plane and a
// 3-D graph. Cancel must leave no trace, and OK must make a single undo step of everything.
void TestGraphPages::everyPageIsOneStepOnOk()
{
    QFETCH(bool, threeD);
    QFETCH(QString, title);
    QFETCH(QString, maximum);
    KwGraphWidget graph(nullptr, true);
    KwTestGraphEdit(graph.scene()).options().setForce3DAxes(threeD);
    KwFunction5 f;
    f.options().setEntered(QStringLiteral("y=x^2"));
    KwTestGraphEdit(graph.scene()).functions().append(f);
    KwGraph &model = graph.scene().model();
    const KwOptionGraph4 &o = model.options();
    // These references point into the live model and are read again after OK and after redo. They
    // hold only while the model keeps the same options object and assigns into it.
    const KwOptionAxis5 &titled = threeD ? o.space().zOpt() : o.plane().xOpt();
    const KwOptionAxis5 &ranged = threeD ? o.space().zOpt() : o.plane().yOpt();
    const auto gridShown = [&] { return threeD ? o.space().grid().showGrid() : o.plane().grid().showGrid(); };
    const bool gridBefore = gridShown();
    const bool asymptotesBefore = f.options().vAsym();
    const QString before = graph.recordText(KwRecord::WriteVerbose);
    QSignalSpy changes(&model, &KwGraph::changed);

    // Each page in turn, the functions page and the quick entry page seeing what the
    // plane pages stored. The graph learns nothing until OK, and the working copy is
    // not prepared (nor sampled) on the way.
    auto editEveryPage = [&](KwGraphProperties5 &dialog) {
        dialog.show();
        dialog.tree()->setCurrentRow(0);
        edit(dialog.currentPage(), qPrintable(title))->setText(QStringLiteral("time"));
        dialog.tree()->setCurrentRow(1);
        edit(dialog.currentPage(), qPrintable(maximum))->setText(QStringLiteral("99"));
        dialog.tree()->setCurrentRow(2);
        press(child<QCheckBox>(dialog.currentPage(), "showGrid"));
        dialog.tree()->setCurrentRow(3);
        auto *asymptotes = child<QCheckBox>(dialog.currentPage(), "showVerticalAsymptotes");
        // The click lands six pixels in from the right edge, where press would click near the
        // left.
        QTest::mouseClick(asymptotes, Qt::LeftButton, Qt::NoModifier,
                          QPoint(asymptotes->width() - 6, asymptotes->height() / 2));
        dialog.tree()->setCurrentRow(4);
        QTextCursor cursor(child<QTextEdit>(dialog.currentPage(), "functionEntry")->document());
        // The text is inserted behind the existing function. Its leading line break starts a
        // second entry, so y=x^2 stays as the first function.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\ny=sin x"));
        // The working copy has the second function as soon as the text is in, with no click and
        // before OK.
        QCOMPARE(dialog.workingGraph()->functionCount(), 2);
        for (const KwFunction5 &record : dialog.workingGraph()->functions())
            QVERIFY(!record.isPrepared());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(graph.recordText(KwRecord::WriteVerbose), before);
    };

    {
        KwGraphProperties5 dialog(&graph.scene());
        editEveryPage(dialog);
        dialog.reject();
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(graph.recordText(KwRecord::WriteVerbose), before);

    KwUndoStack *stack = graph.undoStack();
    // Read after the cancelled visit, so the comparison below counts only what the accepted one
    // adds.
    const int steps = stack->currentStep();
    {
        KwGraphProperties5 dialog(&graph.scene());
        editEveryPage(dialog);
        dialog.accept();
    }
    QCOMPARE(stack->currentStep(), steps + 1);
    QCOMPARE(titled.notateEnd(), QStringLiteral("time"));
    QCOMPARE(ranged.max(), QStringLiteral("99"));
    // Grid and asymptotes are compared with the opposite of their starting state, so the test does
    // not depend on what the defaults are.
    QCOMPARE(gridShown(), !gridBefore);
    QCOMPARE(model.functionCount(), 2);
    QCOMPARE(model.functions().at(0).options().entered(), QStringLiteral("y=x^2"));
    QCOMPARE(model.functions().at(0).options().vAsym(), !asymptotesBefore);
    QCOMPARE(model.functions().at(1).options().entered(), QStringLiteral("y=sin x"));

    // The one step takes all of it back, and brings it again.
    graph.undo();
    // The text taken before any dialog was opened must come back after one undo. A page that had
    // made a step of its own would leave part of its change behind.
    QCOMPARE(graph.recordText(KwRecord::WriteVerbose), before);
    graph.redo();
    QCOMPARE(titled.notateEnd(), QStringLiteral("time"));
    QCOMPARE(model.functionCount(), 2);
}

void TestGraphPages::setAsDefaultWritesTheFileOnce()
{
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    {
        // Puts keys that have nothing to do with graphs into the file first, so there is something
        // that saving the defaults could damage. The sync writes them out before another program
        // reads the file.
        QSettings s;
        s.setValue(QStringLiteral("Other/keep"), 41);
        s.setValue(QStringLiteral("Measurement/Length"), 3);
        s.sync();
    }
    const QString iniPath = QSettings().fileName();
    // Has a Python script read the settings file and print it as JSON, so the file is judged by a
    // reader other than QSettings. The result is an object keyed by group name.
    auto readIni = [&](QJsonObject *groups) {
        QString out;
        QString errors;
        const int code = KwTest::runConsumer(python, {QStringLiteral(KW_SOURCE_DIR "/tests/stats/statsettings_read.py"), iniPath}, &out, &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        *groups = QJsonDocument::fromJson(out.toUtf8()).object();
    };
    QJsonObject before;
    if (!python.isEmpty())
        readIni(&before);

    KwGraphWidget graph;
    const QString graphBefore = graph.recordText(KwRecord::WriteVerbose);
    KwGraphProperties5 dialog(&graph.scene());
    dialog.tree()->setCurrentRow(0);
    edit(dialog.currentPage(), "yNotate")->setText(QStringLiteral("speed"));
    dialog.tree()->setCurrentRow(1);
    edit(dialog.currentPage(), "xMin")->setText(QStringLiteral("-3"));
    child<QCheckBox>(dialog.currentPage(), "xLog")->setChecked(true);
    // The counter runs through the whole program, so only the difference from here on says
    // anything about this test.
    const int writes = KwSettingsBatch::fileWrites();
    const int beeps = m_dialogs.beeps;
    QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
    // The defaults spread over many groups, yet the click may write the file only once. The single
    // beep checked next is the user's sign that it happened.
    QCOMPARE(KwSettingsBatch::fileWrites() - writes, 1);
    QCOMPARE(m_dialogs.beeps - beeps, 1);
    // Set As Default goes to the settings, not to the graph: cancelling afterwards leaves the
    // graph as it was, and the defaults stay written.
    dialog.reject();
    QCOMPARE(graph.recordText(KwRecord::WriteVerbose), graphBefore);
    // Without a batch every group writes the file.
    KwOptionGraph4().saveSettings(QStringLiteral("Scratch"));
    // The difference still includes the one write from the click, so the direct save accounts for
    // at least ten more. It uses the prefix "Scratch" to leave the defaults under "KwG" as the
    // dialog wrote them.
    QVERIFY(KwSettingsBatch::fileWrites() - writes > 10);

    // A new graph takes the defaults written.
    KwOptionGraph4 fresh;
    fresh.loadSettings(QStringLiteral("KwG"));
    QCOMPARE(fresh.plane().xOpt().min(), QStringLiteral("-3"));
    QVERIFY(fresh.plane().xOpt().isLog());
    QCOMPARE(fresh.plane().yOpt().notateEnd(), QStringLiteral("speed"));

    // The skip comes this late because the checks above need no Python. Only the comparison of the
    // file itself is left out.
    if (python.isEmpty())
        QSKIP("/usr/bin/python3 is not installed");
    QJsonObject after;
    readIni(&after);
    // A group that is not there gives an empty object and a missing key an empty string, so an
    // absent value fails its comparison and needs no test of its own.
    auto values = [&](const char *group) { return after.value(QLatin1String(group)).toObject().value("values").toObject(); };
    QCOMPARE(values("KwG-Axes-x").value("Min").toString(), QStringLiteral("-3"));
    QCOMPARE(values("KwG-Axes-x").value("LogScale").toString(), QStringLiteral("true"));
    QCOMPARE(values("KwG-Axes-y").value("NotateEnd").toString(), QStringLiteral("speed"));
    // The script reports the pen as the word "variant", so this shows that the key exists and how
    // it is stored, not which pen it holds.
    QCOMPARE(values("KwG-Axes-x").value("AxisPen").toString(), QStringLiteral("variant"));
    for (const char *group : {"KwG-Axes", "KwG-Axes-Grid", "KwG-Space", "KwG-Space-z", "KwG-Derivative",
                              "KwG-Integral", "KwG-Ruler", "KwG-MarkedPoint", "KwG-TableOfValues",
                              "KwG-ArcLength", "KwG-POI", "KwG"})
        QVERIFY2(after.contains(QLatin1String(group)), group);
    QVERIFY(values("KwG").contains("FRDivisions"));
    // Nothing outside the graph defaults (and the scratch groups) changed.
    for (const QString &group : after.keys()) {
        if (group.startsWith(QLatin1String("KwG")) || group.startsWith(QLatin1String("Scratch")))
            continue;
        QCOMPARE(after.value(group), before.value(group));
    }
    // The loop above sees only groups that still exist. This one goes the other way and finds
    // those that have vanished.
    for (const QString &group : before.keys())
        QVERIFY2(after.contains(group), qPrintable(group));
    QCOMPARE(values("Other").value("keep").toString(), QStringLiteral("41"));
}

// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header. Without it the class would lack its meta-object, which is also where the
// test slots are found.
KW_TEST_MAIN(TestGraphPages)
#include "tst_graphpages.moc"
