/*
 * Drives the function list pages and the properties dialog through their real child widgets and
 * checks what arrives in the graph's records. The tests build a fresh KwGraphWidget, prepare its
 * options through KwTestGraphEdit, and put a page over the scene's model or open the dialog on the
 * scene. They then type, click or move sliders, and read the result back from the scene. Some
 * edits reach the graph at once and others only at page->update(), so the place of that call in a
 * test is part of what it checks.
 */
#include "kwtest.h"

#include "graph/pages/kwgfunctionspage.h"
#include "graph/pages/kwgquickentry3dpage.h"
#include "graph/pages/kwgquickentrypage.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/record/kwfileversion.h"
#include "kwtestgraph.h"

#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>

namespace {

// Finds a descendant widget by type and object name. A missing name ends the whole run through
// qFatal, so callers use the result without a null check. W may be a base class such as QWidget,
// because findChild matches derived classes too.
template <class W>
W *child(QWidget *parent, const char *name)
{
    W *widget = parent->findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// Each page under test gives its function list the same object name, so this helper also works on
// whatever page the dialog currently shows.
QTextEdit *entry(QWidget *page)
{
    return child<QTextEdit>(page, "functionEntry");
}

// The list index is the record index, not the line number in the editor. The two differ on the
// quick entry page, where empty lines make no record.
QStringList texts(const KwGraphWidget &graph)
{
    QStringList list;
    for (const KwFunction5 &f : graph.scene().functions())
        list << f.options().entered();
    return list;
}

// A graph with functions of distinct colours, and default records of distinct colours.
void colourGraph(KwGraphWidget &graph, const QStringList &functions)
{
    // The two colour families tell where a style came from: default record i has red 10 + i and
    // blue 200, function i has red 200 and blue 0. So (12, 100, 200) can only be default record 2,
    // and (200, 10, 0) only function 1.
    for (int i = 0; i < KwOptionGraph4::FunctionCount; ++i)
        KwTestGraphEdit(graph.scene()).options().functionOptions[i].setColor(QColor(10 + i, 100, 200));
    for (int i = 0; i < functions.size(); ++i) {
        KwFunction5 f;
        f.options().setEntered(functions.at(i));
        f.options().setColor(QColor(200, 10 * i, 0));
        KwTestGraphEdit(graph.scene()).functions().append(f);
    }
}

// Must use the same formula as the first loop of colourGraph, since the tests compare against it
// instead of reading the default record back.
QColor defaultColour(int i)
{
    return QColor(10 + i, 100, 200);
}

// Counterpart of the second loop of colourGraph and bound to its formula in the same way.
QColor functionColour(int i)
{
    return QColor(200, 10 * i, 0);
}

// Lines count from 0, one text block per line. Setting the cursor in the editor is what makes a
// page change its selected function, so tests need no further call after this.
void moveToLine(QTextEdit *edit, int line)
{
    QTextCursor cursor(edit->document()->findBlockByNumber(line));
    edit->setTextCursor(cursor);
}

// Clicks 6 pixels from the left edge at half height, where the indicator of a check box or radio
// button stands. The default click in the centre can fall outside the sensitive area when a layout
// makes the button wider than its text.
void clickBox(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Sends one key event per character, so the field emits textEdited and passes through every
// intermediate text: "360" arrives as "3", "36", "360". A setText call would give a single
// textChanged and no textEdited.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Typed over the selection, as a user replaces a field.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Answers dialogs run through KwDialogs with Rejected and without showing them, so that a modal
// dialog cannot halt an unattended run.
class QuietDialogs : public KwDialogs
{
public:
    void beep() override {}
    int exec(QDialog *) override { return QDialog::Rejected; }
};

// Ink (pixels far from white) inside a rectangle of the image.
int inkIn(const QImage &image, const QRect &box)
{
    int n = 0;
    // The box is clamped to the image, so a rectangle that overhangs the edge is counted as far as
    // it goes and pixel() never gets a coordinate outside. QRect::bottom() and right() are
    // inclusive, hence the <= comparisons.
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++n;
    return n;
}

// Counts pixels whose red, green and blue each lie less than 40 from the wanted colour. The
// tolerance takes in slightly blended edge pixels, yet keeps curves apart when at least one
// channel differs widely, as with (220, 0, 0) and (0, 0, 220).
int colourIn(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

// The functions page and the two quick entry pages of the graph properties dialog on a
// working graph: list text to records (styles by line position), the selection by
// cursor line, filling that stores nothing, the shading and angle controls, the range
// sliders and the step search, the start text, the presets, the two previews, the lines
// the graph cannot read, and the dialog opening on the quick entry page.
class TestGraphFunctionPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the quiet dialogs are in place before any
    // page is built.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // Runs before every test function and again before each data row, so settings left behind by
    // one row cannot change the defaults the next one starts from.
    void init() { QSettings().clear(); }

    void listTextToRecords_data();
    void listTextToRecords();
    void stylesBelongToLinePositions();
    void cursorLineSelects();
    void fillingStoresNothing_data();
    void fillingStoresNothing();
    void defaultsCapAtTheTenthRecord();
    void tenFunctionsAtMost();
    void shadingAndAngle();
    void quickEntrySliders_data();
    void quickEntrySliders();
    void quickEntryStepSearch_data();
    void quickEntryStepSearch();
    void quickEntryStartTextAndEmptyLines();
    void quickEntryPresets();
    void quickEntry3D();
    void previewsDrawTheEquationAndTheAxes();
    void unreadableFunctionIsNamedAndNotPlotted();
    void otherConventionIsNamed_data();
    void otherConventionIsNamed();
    void angleUnitCountsAtOnce();
    void dialogOpensOnQuickEntry_data();
    void dialogOpensOnQuickEntry();

private:
    // A member, not a local of initTestCase, because KwDialogs is given its address and the later
    // tests still need the object.
    QuietDialogs m_dialogs;
};

// The rows set the two pages' rules side by side. On the functions page every line is a record, so
// "y=x" with a final line break gives "y=x" and an empty record, and an empty text gives one empty
// record. The quick entry page makes records of non-empty lines only. The "<" rows would lose text
// if a page treated its list as rich text.
void TestGraphFunctionPages::listTextToRecords_data()
{
    QTest::addColumn<bool>("quickEntry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("lower case") << false << "Y=SIN(X)" << QStringList{"y=sin(x)"};
    QTest::newRow("empty middle line") << false << "y=x\n\ny=2x" << QStringList{"y=x", "", "y=2x"};
    QTest::newRow("final line break") << false << "y=x\n" << QStringList{"y=x", ""};
    QTest::newRow("empty text") << false << "" << QStringList{""};
    QTest::newRow("markup stays text") << false << "y<a\ny>x" << QStringList{"y<a", "y>x"};
    QTest::newRow("quick: empty lines make none") << true << "y=x\n\ny=2x\n" << QStringList{"y=x", "y=2x"};
    QTest::newRow("quick: markup stays text") << true << "y<a\ny>x" << QStringList{"y<a", "y>x"};
}

void TestGraphFunctionPages::listTextToRecords()
{
    QFETCH(bool, quickEntry);
    QFETCH(QString, typed);
    QFETCH(QStringList, records);
    KwGraphWidget graph;
    // Declared after the graph so that it is destroyed first; the page works on a model that
    // belongs to the graph's scene.
    std::unique_ptr<KwPropertiesPage> page;
    if (quickEntry)
        page = std::make_unique<KwGQuickEntryPage>(&graph.scene().model());
    else
        page = std::make_unique<KwGFunctionsPage>(&graph.scene().model());
    // Replacing the text is the whole action: the records are compared before any update(), so the
    // page has to store on the text change itself.
    entry(page.get())->setPlainText(typed);
    QCOMPARE(texts(graph), records);
    // Records made by a page must be tied to this scene: they point to its own plane and space
    // objects, compared by address, and carry its constant set.
    for (const KwFunction5 &f : graph.scene().functions()) {
        QCOMPARE(f.plane(), &graph.scene().plane());
        QCOMPARE(f.space(), &graph.scene().space());
        QCOMPARE(f.options().constantSet(), graph.scene().constantSet());
    }
    // Nothing in the test raises these flags, so they must come from the page's handling of the
    // text change.
    QVERIFY(graph.scene().changeFlag(0) && graph.scene().changeFlag(3));
    // The refresh writes the records back: lower case, and without empty lines on the
    // quick entry page; read again they give the same records.
    page->update();
    QCOMPARE(texts(graph), records);
    // QChar(10) is the line feed that toPlainText() puts between blocks. For the quick row
    // "y=x\n\ny=2x\n" the refreshed editor holds "y=x\ny=2x".
    QCOMPARE(entry(page.get())->toPlainText(), records.join(QChar(10)));
}

// A style stays with its line position while the text moves. With a line inserted at the top,
// "y=x" moves from position 0 to 1 and takes the colour of function 1, while "y=2x" lands on
// position 2, which had no function yet, and gets default record 2.
void TestGraphFunctionPages::stylesBelongToLinePositions()
{
    KwGraphWidget graph;
    colourGraph(graph, {"y=x", "y=2x"});
    KwGFunctionsPage page(&graph.scene().model());
    QCOMPARE(entry(&page)->toPlainText(), QStringLiteral("y=x\ny=2x"));
    // A cursor built on a document starts at position 0, so the text goes in before the first
    // line.
    QTextCursor cursor(entry(&page)->document());
    cursor.insertText(QStringLiteral("y=3x\n"));
    QCOMPARE(texts(graph), (QStringList{"y=3x", "y=x", "y=2x"}));
    QCOMPARE(graph.scene().functions().at(0).options().pen().color(), functionColour(0));
    QCOMPARE(graph.scene().functions().at(1).options().pen().color(), functionColour(1));
    QCOMPARE(graph.scene().functions().at(2).options().pen().color(), defaultColour(2));

    // On the quick entry page the line after an empty one keeps its position's style.
    KwGraphWidget quick;
    colourGraph(quick, {"y=x", "y=2x"});
    KwGQuickEntryPage quickPage(&quick.scene().model());
    entry(&quickPage)->setPlainText(QStringLiteral("y=x\n\ny=5x"));
    QCOMPARE(texts(quick), (QStringList{"y=x", "y=5x"}));
    QCOMPARE(quick.scene().functions().at(1).options().pen().color(), defaultColour(2));
}

void TestGraphFunctionPages::cursorLineSelects()
{
    KwGraphWidget graph;
    colourGraph(graph, {"y=x", "y=2x", "y=3x"});
    KwTestGraphEdit(graph.scene()).options().setFrOnly(false);
    KwTestGraphEdit(graph.scene()).functions()[0].options().setShadeBrush(QBrush(QColor(1, 2, 3, 90), Qt::Dense4Pattern));
    KwGFunctionsPage page(&graph.scene().model());
    page.show();
    auto *colour = child<KwColorButton>(&page, "FunctionColor");
    auto *shade = child<KwColorButton>(&page, "ShadeColor");
    QCOMPARE(colour->color(), functionColour(0));
    // QColor::rgb() gives full opacity whatever the alpha is, so the 90 in the brush plays no part
    // in the comparison.
    QCOMPARE(shade->color().rgb(), QColor(1, 2, 3).rgb());

    // Within one line nothing changes; another line refills the style, not the shading.
    QTextCursor cursor = entry(&page)->textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    entry(&page)->setTextCursor(cursor);
    QCOMPARE(page.selectedFunction(), 0);
    moveToLine(entry(&page), 2);
    QCOMPARE(page.selectedFunction(), 2);
    QCOMPARE(colour->color(), functionColour(2));
    QCOMPARE(shade->color().rgb(), QColor(1, 2, 3).rgb());

    // A style changed there changes that function only.
    const Qt::PenStyle before0 = graph.scene().functions().at(0).options().pen().style();
    auto *style = child<QComboBox>(&page, "LineStyle");
    // The item is looked up by the pen style kept as its data, so the test does not depend on the
    // order of entries in the combo box.
    style->setCurrentIndex(style->findData(int(Qt::DashLine)));
    QCOMPARE(graph.scene().functions().at(2).options().pen().style(), Qt::DashLine);
    QCOMPARE(graph.scene().functions().at(0).options().pen().style(), before0);
    auto *vertical = child<QCheckBox>(&page, "showVerticalAsymptotes");
    const bool was = graph.scene().functions().at(2).options().vAsym();
    // Its box stands at the right of its text.
    QTest::mouseClick(vertical, Qt::LeftButton, Qt::NoModifier, QPoint(vertical->width() - 6, vertical->height() / 2));
    QCOMPARE(graph.scene().functions().at(2).options().vAsym(), !was);
    // "Plot as Points" governs the step field.
    auto *delta = child<QLineEdit>(&page, "lineEdit");
    auto *points = child<QCheckBox>(&page, "plotAsPoints");
    // Compared with the box and not with a fixed value, so the test holds whichever way the
    // default record has it. The click below then covers the other state.
    QCOMPARE(delta->isEnabled(), points->isChecked());
    QTest::mouseClick(points, Qt::LeftButton, Qt::NoModifier, QPoint(points->width() - 6, points->height() / 2));
    QCOMPARE(delta->isEnabled(), points->isChecked());
    QCOMPARE(graph.scene().functions().at(2).options().plotAsPoints(), points->isChecked());
}

void TestGraphFunctionPages::fillingStoresNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("functions") << 0;
    QTest::newRow("quick entry") << 1;
    QTest::newRow("quick entry 3D") << 2;
}

// Showing, filling and changing lines must leave the graph's record text identical from first to
// last. A control that wrote back its rounded or reformatted value while being filled would alter
// it.
void TestGraphFunctionPages::fillingStoresNothing()
{
    QFETCH(int, kind);
    KwGraphWidget graph;
    // Set before the page is built, so that the 3D page works on a graph with 3D axes and the
    // other two on a plane one.
    KwTestGraphEdit(graph.scene()).options().setForce3DAxes(kind == 2);
    colourGraph(graph, {"y=x^2", "y=sin x"});
    // Values the controls cannot show as they stand: a width text, a range of -4 to 10.
    KwTestGraphEdit(graph.scene()).functions()[1].options().pen().setWidthText(QStringLiteral("2.5pt"));
    KwTestGraphEdit(graph.scene()).options().plane().xOpt().setMin(QStringLiteral("-4"));
    KwTestGraphEdit(graph.scene()).options().space().zOpt().setMin(QStringLiteral("-4"));
    const QString before = graph.recordText(KwRecord::WriteVerbose);
    std::unique_ptr<KwPropertiesPage> page;
    if (kind == 0)
        page = std::make_unique<KwGFunctionsPage>(&graph.scene().model());
    else if (kind == 1)
        page = std::make_unique<KwGQuickEntryPage>(&graph.scene().model());
    else
        page = std::make_unique<KwGQuickEntry3DPage>(&graph.scene().model());
    page->show();
    page->updateWidgets();
    moveToLine(entry(page.get()), 1);
    page->updateWidgets();
    QCOMPARE(graph.recordText(KwRecord::WriteVerbose), before);
    if (kind == 1) {
        // The slider shows position 1 for the ratio 0.4 and keeps -4 until it is moved.
        QCOMPARE(child<QSlider>(page.get(), "horizontalSlider")->value(), 1);
        // This is a real store, unlike the fills above. Slider position 1 with a maximum of 10
        // would mean -3.333333, so -4 survives only if an unmoved slider leaves the minimum alone.
        page->update();
        QCOMPARE(graph.scene().options().plane().xOpt().min(), QStringLiteral("-4"));
    }
}

void TestGraphFunctionPages::defaultsCapAtTheTenthRecord()
{
    KwGraphWidget graph;
    KwGFunctionsPage page(&graph.scene().model());
    page.show();
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("y=%1x").arg(i + 1);
    entry(&page)->setPlainText(lines.join(QChar(10)));
    moveToLine(entry(&page), 11);
    QCOMPARE(page.selectedFunction(), 11);
    // Past the records the controls show default record 11 modulo 10.
    QCOMPARE(child<KwColorButton>(&page, "FunctionColor")->color(), graph.scene().options().functionOptions[1].pen().color());
    // This changes only the button; updateDefaults() then takes the colour from it.
    child<KwColorButton>(&page, "FunctionColor")->setColor(QColor(1, 200, 3));
    page.updateDefaults();
    QCOMPARE(graph.scene().options().functionOptions[9].pen().color(), QColor(1, 200, 3));
    QVERIFY(graph.scene().options().functionOptions[1].pen().color() != QColor(1, 200, 3));
}

void TestGraphFunctionPages::tenFunctionsAtMost()
{
    // More records would make a graph its stored forms cannot read back.
    KwGraphWidget graph;
    KwGQuickEntryPage page(&graph.scene().model());
    QStringList lines;
    for (int i = 0; i < 13; ++i)
        lines << QStringLiteral("y=x+%1").arg(i);
    entry(&page)->setPlainText(lines.join(QChar(10)));
    QCOMPARE(graph.scene().functions().size(), int(KwGraphScene::maxFunctions));
    QCOMPARE(page.lineMessages().keys().size(), 3);
    QVERIFY(page.lineMessages().contains(12));
    QVERIFY(child<QLabel>(&page, "functionMessages")->text().contains(QStringLiteral("y=x+12")));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        graph.writeStream(out);
    }
    // A new widget, so the functions counted after reading can only have come from the stream.
    KwGraphWidget back;
    QDataStream in(bytes);
    QVERIFY(back.readStream(in, KwFileVersion()));
    QCOMPARE(back.scene().functions().size(), int(KwGraphScene::maxFunctions));
}

void TestGraphFunctionPages::shadingAndAngle()
{
    KwGraphWidget graph;
    colourGraph(graph, {"y>x"});
    KwTestGraphEdit(graph.scene()).options().setFrOnly(false);
    KwTestGraphEdit(graph.scene()).options().setFrSolid(false);
    // Angle system 2 is also displayed as Radians. When the page next stores its controls the
    // value becomes 1, which is checked after the clicks.
    KwTestGraphEdit(graph.scene()).options().plane().setAngleSystem(2);
    KwGFunctionsPage page(&graph.scene().model());
    page.show();
    auto *solid = child<QCheckBox>(&page, "SolidShading");
    QVERIFY(!solid->isEnabled());
    QVERIFY(child<QRadioButton>(&page, "Radians")->isChecked());
    // The order matters: on this page solid shading can be ticked only while the feasible region
    // is chosen, and a click on the disabled box would do nothing.
    clickBox(child<QRadioButton>(&page, "FeasibleRegion"));
    QVERIFY(graph.scene().options().frOnly());
    QVERIFY(solid->isEnabled());
    clickBox(solid);
    QVERIFY(graph.scene().options().frSolid());
    QCOMPARE(graph.scene().options().plane().angleSystem(), 1);

    // The quick entry page stores the solid shading in half-plane mode too.
    KwGraphWidget quick;
    colourGraph(quick, {"y>x"});
    KwTestGraphEdit(quick.scene()).options().setFrOnly(false);
    KwTestGraphEdit(quick.scene()).options().setFrSolid(false);
    KwGQuickEntryPage quickPage(&quick.scene().model());
    quickPage.show();
    auto *quickSolid = child<QCheckBox>(&quickPage, "SolidShading");
    QVERIFY(quickSolid->isEnabled());
    clickBox(quickSolid);
    QVERIFY(quick.scene().options().frSolid());
    QVERIFY(!quick.scene().options().frOnly());
}

// With a maximum of 10 the positions stand for ratios of minimum to maximum: 0 gives 0, 1 gives
// -10/3 written as -3.333333, 3 gives -30 and 4 gives -200.
void TestGraphFunctionPages::quickEntrySliders_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("minimum");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1") << 1 << "-3.333333";
    QTest::newRow("3") << 3 << "-30";
    QTest::newRow("4") << 4 << "-200";
}

void TestGraphFunctionPages::quickEntrySliders()
{
    QFETCH(int, position);
    QFETCH(QString, minimum);
    KwGraphWidget graph;
    KwTestGraphEdit(graph.scene()).options().plane().xOpt().setMax(QStringLiteral("10"));
    KwTestGraphEdit(graph.scene()).options().plane().yOpt().setMax(QStringLiteral("10"));
    KwGQuickEntryPage page(&graph.scene().model());
    // A slider emits valueChanged only when its value really changes, and the new minimum must be
    // in the graph straight away, without update(). The maximum is the fixed end and stays 10.
    child<QSlider>(&page, "horizontalSlider")->setValue(position);
    QCOMPARE(graph.scene().options().plane().xOpt().min(), minimum);
    QCOMPARE(graph.scene().options().plane().xOpt().max(), QStringLiteral("10"));
    child<QSlider>(&page, "verticalSlider")->setValue(position);
    QCOMPARE(graph.scene().options().plane().yOpt().min(), minimum);
}

// An empty last column means the angle buttons must stay as they were. "3pi" switches to radians
// with steps pi/2 and pi/4, and 360 or 180 switches to degrees. "Pi" with a capital is searched as
// a decimal of about 3.14 and gives 0.5 and 0.1. A fixed major step, or a maximum of 0, leaves the
// old steps 7 and 3 in place.
void TestGraphFunctionPages::quickEntryStepSearch_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QString>("checked");
    QTest::newRow("decimal") << "-10" << "10" << true << "5" << "1" << "";
    QTest::newRow("five") << "-5" << "5" << true << "2" << "0.5" << "";
    QTest::newRow("fixed major") << "-5" << "5" << false << "7" << "3" << "";
    QTest::newRow("pi") << "0" << "3pi" << true << "pi/2" << "pi/4" << "Radians";
    QTest::newRow("degrees") << "0" << "360" << true << "60" << "30" << "Degrees";
    QTest::newRow("180") << "0" << "180" << true << "30" << "10" << "Degrees";
    QTest::newRow("Pi is decimal") << "0" << "Pi" << true << "0.5" << "0.1" << "";
    QTest::newRow("zero") << "-10" << "0" << true << "7" << "3" << "";
}

void TestGraphFunctionPages::quickEntryStepSearch()
{
    QFETCH(QString, minimum);
    QFETCH(QString, typed);
    QFETCH(bool, automatic);
    KwGraphWidget graph;
    {
        KwTestGraphEdit edit(graph.scene());
        KwOptionAxis5 &axis = edit.options().plane().xOpt();
        axis.setMin(minimum);
        // No row types "1", so setting the text later is sure to be a change. Likewise 7 and 3 are
        // steps no search in the table produces, which makes untouched steps easy to recognise.
        axis.setMax(QStringLiteral("1"));
        axis.setMajor(QStringLiteral("7"));
        axis.setMinor(QStringLiteral("3"));
        axis.setAutoMinor(automatic);
        axis.setAutoMajor(axis.autoMinor());
        edit.options().plane().setAngleSystem(0);
    }
    // A reference and not a copy: the checks before and after page.update() read the live axis
    // through it.
    const KwOptionAxis5 &x = graph.scene().options().plane().xOpt();
    // The degree buttons start the other way round from what the table asks.
    QFETCH(QString, checked);
    // Here 1 is radians and 0 is degrees. The "Degrees" rows start in radians and the "pi" row in
    // degrees, so each passes only if the search really switches the buttons.
    KwTestGraphEdit(graph.scene()).options().plane().setAngleSystem(checked == QLatin1String("Degrees") ? 1 : 0);
    KwGQuickEntryPage page(&graph.scene().model());
    page.show();
    const bool radiansBefore = child<QRadioButton>(&page, "Radians")->isChecked();
    // One change of the text, so the search runs over the minimum the page holds.
    child<QLineEdit>(&page, "xMax")->setText(typed);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    // axis(0) is the x axis as the page holds it, with steps found but not yet stored; the graph's
    // own axis still has 7 at this point.
    QCOMPARE(page.axis(0).majorText(), major);
    QCOMPARE(page.axis(0).minorText(), minor);
    if (checked.isEmpty())
        QCOMPARE(child<QRadioButton>(&page, "Radians")->isChecked(), radiansBefore);
    else
        QVERIFY(child<QRadioButton>(&page, qPrintable(checked))->isChecked());
    // The texts reach the graph at the next store, not before.
    QCOMPARE(x.major(), QStringLiteral("7"));
    page.update();
    // The page and the axis judge this text differently. The search accepted it and found 0.5, but
    // the store leaves the whole axis alone, so the major step is still 7 and not 0.5.
    if (typed == QLatin1String("Pi")) {
        // The axis cannot read that maximum: the range it had stays.
        QCOMPARE(x.max(), QStringLiteral("1"));
        QCOMPARE(x.major(), QStringLiteral("7"));
    } else {
        QCOMPARE(x.max(), typed);
        QCOMPARE(x.major(), major);
    }
    if (typed == QLatin1String("0"))
        QCOMPARE(x.min(), QStringLiteral("0"));
    // y never touches the angle buttons.
    const bool radians = child<QRadioButton>(&page, "Radians")->isChecked();
    // The text is chosen to contradict the current unit, 360 under radians and 2pi under degrees.
    // Typed into xMax, such a text would have switched the buttons.
    typeInto(child<QLineEdit>(&page, "yMax"), radians ? QStringLiteral("360") : QStringLiteral("2pi"));
    QCOMPARE(child<QRadioButton>(&page, "Radians")->isChecked(), radians);
}

// A start text fills the list of an empty graph, but goes on a new last line when functions exist,
// and that line becomes the selected one. The existing functions and their colours stay untouched.
void TestGraphFunctionPages::quickEntryStartTextAndEmptyLines()
{
    KwGraphWidget graph;
    colourGraph(graph, {"y=x", "y=2x"});
    KwGraphWidget empty;
    {
        KwGQuickEntryPage page(&empty.scene().model());
        page.setEntryText(QStringLiteral("y=x^2"));
        QCOMPARE(entry(&page)->toPlainText(), QStringLiteral("y=x^2"));
        QCOMPARE(texts(empty), QStringList{"y=x^2"});
    }
    KwGQuickEntryPage page(&graph.scene().model());
    page.show();
    page.setEntryText(QStringLiteral("y=x^2"));
    QCOMPARE(texts(graph), (QStringList{"y=x", "y=2x", "y=x^2"}));
    QCOMPARE(page.selectedFunction(), 2);
    QCOMPARE(child<KwColorButton>(&page, "FunctionColor")->color(), defaultColour(2));
    child<KwColorButton>(&page, "FunctionColor")->setColor(QColor(9, 9, 9));
    // The signal is raised by name through the meta-object, in place of a user picking a colour.
    // The record must then have the colour without update(), and only the selected record, 2, may
    // change.
    QMetaObject::invokeMethod(child<KwColorButton>(&page, "FunctionColor"), "colorChange");
    QCOMPARE(graph.scene().functions().at(2).options().pen().color(), QColor(9, 9, 9));
    QCOMPARE(graph.scene().functions().at(1).options().pen().color(), functionColour(1));

    // An empty line: the cursor past the records shows default record 2 and no equation.
    entry(&page)->setPlainText(QStringLiteral("y=x\n\ny=2x"));
    // The selection follows the line, 2, while only records 0 and 1 exist, since the empty line
    // made none. The update() further down removes the empty line from the editor too.
    moveToLine(entry(&page), 2);
    QCOMPARE(page.selectedFunction(), 2);
    QCOMPARE(graph.scene().functions().size(), 2);
    QCOMPARE(child<KwColorButton>(&page, "FunctionColor")->color(), graph.scene().options().functionOptions[2].pen().color());
    page.update();
    QCOMPARE(entry(&page)->toPlainText(), QStringLiteral("y=x\ny=2x"));
}

void TestGraphFunctionPages::quickEntryPresets()
{
    KwGraphWidget graph;
    KwTestGraphEdit(graph.scene()).options().plane().setAngleSystem(1);
    // Makes the x range differ from the first preset, so the 10 found afterwards must have been
    // written by the button.
    KwTestGraphEdit(graph.scene()).options().plane().xOpt().setMax(QStringLiteral("3"));
    KwGQuickEntryPage page(&graph.scene().model());
    page.show();
    QTest::mouseClick(child<QPushButton>(&page, "freeAxesButton"), Qt::LeftButton);
    const KwOptionPlane5 &plane = graph.scene().options().plane();
    QCOMPARE(plane.xOpt().max(), QStringLiteral("10"));
    QCOMPARE(plane.xOpt().min(), QStringLiteral("-10"));
    QCOMPARE(plane.scaleRestriction(), 0);
    QTest::mouseClick(child<QPushButton>(&page, "squareAxesButton"), Qt::LeftButton);
    QCOMPARE(plane.xOpt().max(), QStringLiteral("10"));
    QCOMPARE(plane.yOpt().min(), QStringLiteral("-10"));
    QCOMPARE(plane.scaleRestriction(), 1);
    // Equal and opposite ends, -10 and 10, are slider position 2. The trigonometric preset below
    // gives position 0 for x, whose minimum is 0, and position 2 again for y.
    QCOMPARE(child<QSlider>(&page, "horizontalSlider")->value(), 2);
    QTest::mouseClick(child<QPushButton>(&page, "trigAxesButton"), Qt::LeftButton);
    QCOMPARE(plane.xOpt().min(), QStringLiteral("0"));
    QCOMPARE(plane.xOpt().max(), QStringLiteral("2pi"));
    QCOMPARE(plane.yOpt().max(), QStringLiteral("1"));
    // The graph began in angle system 1, which is radians and fits the maximum 2pi, and the preset
    // leaves it there.
    QCOMPARE(plane.angleSystem(), 1);
    QCOMPARE(child<QSlider>(&page, "horizontalSlider")->value(), 0);
    QCOMPARE(child<QSlider>(&page, "verticalSlider")->value(), 2);
}

void TestGraphFunctionPages::quickEntry3D()
{
    KwGraphWidget graph;
    {
        KwTestGraphEdit edit(graph.scene());
        edit.options().setForce3DAxes(true);
        KwOptionAxis5 &axis = edit.options().space().zOpt();
        axis.setAutoMinor(true);
        axis.setAutoMajor(axis.autoMinor());
        axis.setMajor(QStringLiteral("2"));
        edit.options().plane().setAngleSystem(1);
    }
    const KwOptionAxis5 &z = graph.scene().options().space().zOpt();
    KwGQuickEntry3DPage page(&graph.scene().model());
    page.show();
    child<QSlider>(&page, "zSlider")->setValue(0);
    QCOMPARE(z.min(), QStringLiteral("0"));
    // With the minimum already at 0, the final text gives the range 0 to 360 and the steps 60 and
    // 30, the same as the plane page finds for x. Unlike x there, z does not switch the page to
    // degrees.
    typeInto(child<QLineEdit>(&page, "zMax"), QStringLiteral("360"));
    // Each keystroke reaches the graph at once; the angle buttons stay.
    QCOMPARE(z.max(), QStringLiteral("360"));
    QCOMPARE(z.major(), QStringLiteral("60"));
    QCOMPARE(z.minor(), QStringLiteral("30"));
    QVERIFY(child<QRadioButton>(&page, "Radians")->isChecked());
    clickBox(child<QRadioButton>(&page, "contourLines"));
    child<QSlider>(&page, "xDivisions")->setValue(33);
    // The contour choice and the number of divisions are checked only after this store, whereas
    // the z range above had to arrive without it.
    page.update();
    QVERIFY(!graph.scene().options().space().useShading());
    QCOMPARE(int(graph.scene().options().space().divisions()), 33);
    QCOMPARE(graph.scene().options().plane().angleSystem(), 1);
    entry(&page)->setPlainText(QStringLiteral("z=sin(x)cos(y)"));
    QCOMPARE(texts(graph), QStringList{"z=sin(x)cos(y)"});
}

void TestGraphFunctionPages::previewsDrawTheEquationAndTheAxes()
{
    KwGraphWidget graph;
    colourGraph(graph, {"y=x^2-2", "y=(x^3+2x^2-7x+1)/(x^4+1)+sin(x)/x+cos(2x)^2+e^(-x^2/2)"});
    KwGQuickEntryPage page(&graph.scene().model());
    page.resize(664, 600);
    page.show();
    // Positions and sizes of the child widgets are read next, and they are final only once the
    // window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget *equation = child<QWidget>(&page, "equationwidget");
    QWidget *axes = child<QWidget>(&page, "axeswidget");
    // The grab is an image of the whole page, so the preview's rectangle is mapped into page
    // coordinates before it is used to cut out that part.
    const QRect equationBox(equation->mapTo(&page, QPoint(0, 0)), equation->size());
    const QRect axesBox(axes->mapTo(&page, QPoint(0, 0)), axes->size());
    QImage image = page.grab().toImage();
    KwTest::saveImage(image, QStringLiteral("graph_quick_entry_page"));
    const QRect shortInk = KwTest::inkBox(image.copy(equationBox));
    QVERIFY2(!shortInk.isEmpty(), "no equation drawn");
    // A short equation is scaled up no further than 30 points: it stays well inside.
    QVERIFY(shortInk.width() < equationBox.width() * 0.9);
    // The height may reach the 90 % limit, with 2 pixels allowed for rounding and soft edges. Only
    // the width has to stay clearly below it, because this equation is wide enough to fill the box
    // only if it were enlarged without a cap.
    QVERIFY(shortInk.height() <= equationBox.height() * 0.9 + 2);
    QVERIFY(inkIn(image, axesBox) > 50);

    moveToLine(entry(&page), 1);
    image = page.grab().toImage();
    KwTest::saveImage(image, QStringLiteral("graph_quick_entry_page_long"));
    const QRect longInk = KwTest::inkBox(image.copy(equationBox));
    // A long one is fitted into 90 % of the width or height, whichever is tighter.
    QVERIFY(longInk.width() <= int(equationBox.width() * 0.9) + 3);
    // Only the tighter direction decides the scale, and which one that is depends on the shape of
    // the box. So it is enough that one of them is more than half filled; this rules out an
    // equation shrunk far below its space.
    QVERIFY(longInk.width() > equationBox.width() * 0.5 || longInk.height() > equationBox.height() * 0.5);

    KwGraphWidget space;
    KwTestGraphEdit(space.scene()).options().setForce3DAxes(true);
    KwGQuickEntry3DPage page3(&space.scene().model());
    page3.resize(433, 712);
    page3.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page3));
    QWidget *axes3 = child<QWidget>(&page3, "axeswidget");
    const QRect axes3Box(axes3->mapTo(&page3, QPoint(0, 0)), axes3->size());
    const QImage image3 = page3.grab().toImage();
    KwTest::saveImage(image3, QStringLiteral("graph_quick_entry_3d_page"));
    QVERIFY(inkIn(image3, axes3Box) > 50);
}

void TestGraphFunctionPages::unreadableFunctionIsNamedAndNotPlotted()
{
    KwGraphWidget graph;
    // Leaves the grid out of the picture, so that its lines cannot add to the colour counts below.
    KwTestGraphEdit(graph.scene()).options().plane().grid().setShowGrid(false);
    // The graph has no functions yet, so line i takes its colour from default record i: red and
    // green for the two readable lines, blue for the broken one in the middle. A blue count of 0
    // then proves that only that line was skipped.
    KwTestGraphEdit(graph.scene()).options().functionOptions[0].setColor(QColor(220, 0, 0));
    KwTestGraphEdit(graph.scene()).options().functionOptions[1].setColor(QColor(0, 0, 220));
    KwTestGraphEdit(graph.scene()).options().functionOptions[2].setColor(QColor(0, 170, 0));
    KwGFunctionsPage page(&graph.scene().model());
    page.show();
    entry(&page)->setPlainText(QStringLiteral("y=x^2-2\ny=x+@\ny=sin x"));
    // Keys are line numbers from 0, so 1 is the second line, and the readable lines around it must
    // have no entry.
    QCOMPARE(page.lineMessages().keys(), QList<int>{1});
    QVERIFY(page.lineMessages().value(1).contains(QStringLiteral("@")));
    auto *messages = child<QLabel>(&page, "functionMessages");
    QVERIFY(messages->isVisible());
    QVERIFY(messages->text().contains(QStringLiteral("y=x+@")));

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has its own block because it must have finished before the image is saved
        // and its pixels are counted.
        QPainter painter(&image);
        graph.paintOn(&painter, image.rect());
    }
    KwTest::saveImage(image, QStringLiteral("graph_unreadable_function"));
    QVERIFY(colourIn(image, QColor(220, 0, 0)) > 100);
    QVERIFY(colourIn(image, QColor(0, 170, 0)) > 100);
    QCOMPARE(colourIn(image, QColor(0, 0, 220)), 0);
    QVERIFY(!graph.scene().functions().at(1).isPrepared());

    // Mended, the line plots and its message goes.
    entry(&page)->setPlainText(QStringLiteral("y=x^2-2\ny=x+1\ny=sin x"));
    QVERIFY(page.lineMessages().isEmpty());
    QVERIFY(!messages->isVisible());
}

// A function typed with decimal commas on a decimal-point machine draws nothing, and the
// page says what this machine's separators are instead of taking it without a word.
void TestGraphFunctionPages::otherConventionIsNamed_data()
{
    // All rows use the comma as decimal sign, and two of them use the semicolon to separate
    // values: "(1,5;2,5)" is meant as the point 1.5, 2.5. They cover a plain formula, one with a
    // domain, one with a condition, and a point.
    QTest::addColumn<QString>("typed");
    QTest::newRow("coefficients") << "y=0,5x^2-1,25";
    QTest::newRow("a domain") << "y=0,5x^2-1,25:[0;2]";
    QTest::newRow("a condition") << "y=0,5x^2-1,25:x<2";
    QTest::newRow("a point") << "(1,5;2,5)";
}

void TestGraphFunctionPages::otherConventionIsNamed()
{
    QFETCH(QString, typed);
    KwGraphWidget graph;
    KwGQuickEntryPage page(&graph.scene().model());
    page.show();
    entry(&page)->setPlainText(QStringLiteral("y=x\n") + typed);
    QCOMPARE(page.lineMessages().keys(), QList<int>{1});
    QCOMPARE(page.lineMessages().value(1),
             QStringLiteral("Here the decimal point is \".\" and the list separator \",\""));
    auto *messages = child<QLabel>(&page, "functionMessages");
    QVERIFY(messages->isVisible());
    QVERIFY(messages->text().contains(typed));
    // The row tag keeps the pictures of the data rows apart; with one fixed name each row would
    // overwrite the last.
    KwTest::saveImage(page.grab().toImage(), QStringLiteral("graph_quick_entry_other_convention_") + KwTest::rowTag());

    // Typed as this machine writes it, the line reads and the message goes.
    entry(&page)->setPlainText(QStringLiteral("y=x\ny=0.5x^2-1.25;[0,2]"));
    QVERIFY(page.lineMessages().isEmpty());
    QVERIFY(!messages->isVisible());
}

void TestGraphFunctionPages::angleUnitCountsAtOnce()
{
    // A graph drawn in degrees, then switched to radians on a page: the next paint
    // computes in radians, although the plane takes its options only at its layout.
    KwGraphWidget graph;
    KwFunction5 f;
    f.options().setEntered(QStringLiteral("y=sin x"));
    KwTestGraphEdit(graph.scene()).functions().append(f);
    QImage image(300, 200, QImage::Format_RGB32);
    // Painting matters here only for its effect on the functions, which are evaluated afterwards.
    // The pixels are never looked at.
    auto paint = [&]() {
        QPainter painter(&image);
        graph.paintOn(&painter, image.rect());
    };
    paint();
    // sin 90 is 1 in degrees but about 0.894 in radians, so this fixes the starting unit. After
    // the switch pi/2 must give 1, where degrees would give about 0.027.
    QVERIFY(std::abs(graph.scene().functions().at(0).evaluate(90.0).y - 1.0) < 1e-9);
    KwTestGraphEdit(graph.scene()).options().plane().setAngleSystem(1);
    graph.scene().SetAllChange();
    paint();
    QVERIFY(std::abs(graph.scene().functions().at(0).evaluate(M_PI / 2).y - 1.0) < 1e-9);
}

void TestGraphFunctionPages::dialogOpensOnQuickEntry_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::newRow("plane") << false;
    QTest::newRow("space") << true;
}

void TestGraphFunctionPages::dialogOpensOnQuickEntry()
{
    QFETCH(bool, threeD);
    KwGraphWidget graph;
    KwTestGraphEdit(graph.scene()).options().setForce3DAxes(threeD);
    KwGraphProperties5 dialog(&graph.scene());
    // Row 4 is the quick entry page and row 3 the functions page, in both the plane and the space
    // dialog. Only the quick entry page that fits the graph's axes is created; the accessor of the
    // other one returns null.
    QCOMPARE(dialog.tree()->currentRow(), 4);
    QCOMPARE(dialog.tree()->item(3)->text(), QStringLiteral("Function Properties"));
    QCOMPARE(dialog.quickEntryPage() != nullptr, !threeD);
    QCOMPARE(dialog.quickEntry3DPage() != nullptr, threeD);
    dialog.setQuickEntryText(QStringLiteral("y=x^2-2"));
    QWidget *page = dialog.currentPage();
    // The plane and space pages use the same object names for the list and for xMax, so the rest
    // of the test runs unchanged on either.
    QTextEdit *list = entry(page);
    QTextCursor cursor = list->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so the editor's own cursor is not set here, but inserting
    // through the copy changes the shared document and the page sees the new line.
    cursor.insertText(QStringLiteral("\ny=sin x"));
    typeInto(child<QLineEdit>(page, "xMax"), QStringLiteral("5"));
    // The functions page shows the records the quick entry page made.
    dialog.tree()->setCurrentRow(3);
    QCOMPARE(entry(dialog.currentPage())->toPlainText(), QStringLiteral("y=x^2-2\ny=sin x"));
    dialog.accept();
    QCOMPARE(texts(graph), (QStringList{"y=x^2-2", "y=sin x"}));
    // The same field name leads to different axes: xMax belongs to the space axes in the 3D dialog
    // and to the plane axes otherwise.
    QCOMPARE(threeD ? graph.scene().options().space().xOpt().max() : graph.scene().options().plane().xOpt().max(), QStringLiteral("5"));
    // Accepting the dialog must leave records tied to this scene's own plane and space, just as
    // when a page works on the graph directly.
    for (const KwFunction5 &f : graph.scene().functions()) {
        QCOMPARE(f.plane(), &graph.scene().plane());
        QCOMPARE(f.space(), &graph.scene().space());
    }
}

// The moc output is included below because the Q_OBJECT class is defined in a source file; it has
// to come after the full class definition.
KW_TEST_MAIN(TestGraphFunctionPages)
#include "tst_graphfunctionpages.moc"
