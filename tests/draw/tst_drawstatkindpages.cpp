// The option pages of the distribution graph kinds and of a data set, reached as a
// teacher reaches them: a statistics figure on the page, its statistics window, the
// toolbar's type chooser and "Graph Options" (or a data set's button), a setting changed
// on the page, OK: the graph shows it; Cancel: the options stay as they were, byte for
// byte. Numbers typed key by key into the page and the title dialog stand as typed.
#include "kwtest.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/preferences/kwdrawpreferencetree.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/pages/kwsstatpreferencespage.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwkeyboard.h"
#include "foundation/util/kwstatcompatibility.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <memory>

namespace {

using KwTest::typeCell;

// Keys typed into a field as a user types them: into the active dialog, the field holding
// the focus, whatever the field held selected first. (The dialogs run without an event
// loop of their own here, so none is spun to wait for the activation.)
bool typeInto(QLineEdit *edit, const QString &keys)
{
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    if (!edit->hasFocus())
        return false;
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    return true;
}

using namespace KwDrawTest;

const QStringList marks = {"34", "41", "27", "45", "38", "29", "36", "48", "31", "40", "22", "37"};

QByteArray optionBytes(KwOptionStat3 &options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    writeOptionStat3(out, options);
    return bytes;
}

void clickButton(QAbstractButton *button)
{
    const int x = button->layoutDirection() == Qt::RightToLeft ? button->width() - 6 : 6;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
}

template <class W>
W *child(QWidget *parent, const char *name)
{
    W *widget = parent->findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

int pixelsNear(const QImage &image, const QColor &target, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - target.red()) <= tolerance && std::abs(c.green() - target.green()) <= tolerance
                && std::abs(c.blue() - target.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Runs the dialogs the statistics window opens: the chooser picks a kind; the options
// dialog goes to a page by its list title, lets the test change it, and is closed with
// OK or Cancel.
class Answers : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog)) {
            QTest::mouseClick(chooser->typeButton(kind), Qt::LeftButton);
            QTest::mouseClick(chooser->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return chooser->result();
        }
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options)
            return other ? other(dialog) : int(QDialog::Rejected);
        options->show();
        if (!pageTitle.isEmpty()) {
            const QList<QListWidgetItem *> items = options->tree()->findItems(pageTitle, Qt::MatchExactly);
            if (items.size() != 1)
                return QDialog::Rejected;
            options->tree()->setCurrentItem(items.first());
        }
        shownTitle = options->tree()->currentItem() ? options->tree()->currentItem()->text() : QString();
        KwPropertiesPage *page = options->currentPage();
        shownForm = page ? page->objectName() : QString();
        if (page && change)
            change(page);
        if (!shot.isEmpty())
            KwTest::saveImage(options->grab().toImage(), shot);
        if (setAsDefault)
            QTest::mouseClick(options->setAsDefaultButton(), Qt::LeftButton);
        QTest::mouseClick(options->buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        options->hide();
        return options->result();
    }

    int kind = 8;
    // Runs any other dialog (the title dialog).
    std::function<int(QDialog *)> other;
    QString pageTitle;
    std::function<void(QWidget *)> change;
    bool ok = true;
    bool setAsDefault = false;
    QString shot;
    QString shownTitle;
    QString shownForm;
};

} // namespace

class TestDrawStatKindPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dataSetPageCompletesTheSet();
    void kindPages_data();
    void kindPages();
    void statPreferences();
    void typedGroupWidth_data();
    void typedGroupWidth();
    void cumulativeDotsOnTheLine();
    void typedTitleSize_data();
    void typedTitleSize();
    void toolbarStepsUndone();

private:
    QImage graphPicture() { return m_figure->editorGraph()->grab().toImage(); }
    KwOptionStat3 &options() { return m_figure->statData().options(); }
    void chooseKind(int kind);
    void openOptions(QPushButton *button);
    // The graph drawn again on its options as they are now, as a change told by the
    // toolbar draws it.
    QImage redrawnPicture();

    Answers m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    KwFigStat *m_figure = nullptr;
    KwStatProperties *m_properties = nullptr;
    KwSMainWidget *m_editor = nullptr;
};

void TestDrawStatKindPages::initTestCase()
{
    QSettings().clear();
    GADSettings::setAttractionMode(0);
    KwKeyboard::setOverride(Qt::NoModifier);
    KwDialogs::setInstance(&m_dialogs);
    m_window = makeWindow();
    KwDrawWidget *page = pageOf(m_window.get());
    m_window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
    drag(m_window->drawCollection(), QPoint(80, 60), QPoint(560, 420));
    QCOMPARE(page->figures().size(), 1);
    m_figure = qobject_cast<KwFigStat *>(page->figures().at(0));
    QVERIFY(m_figure);
    m_properties = m_figure->propertiesWindow();
    QVERIFY(m_properties && m_properties->isVisible());
    m_editor = m_properties->mainWidget();
    QApplication::setActiveWindow(m_properties);
    QVERIFY(QTest::qWaitForWindowActive(m_properties));
    m_editor->dataTable()->setFocus();
    for (int r = 0; r < marks.size(); ++r)
        typeCell(m_editor->dataTable(), r, 0, marks.at(r));
    m_figure->statData().editColumn(0).setTitle(QStringLiteral("Marks"));
    m_properties->resize(1100, 700);
}

void TestDrawStatKindPages::cleanupTestCase()
{
    // The statistics window closes as the user closes it, before the drawing goes.
    m_properties->accept();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KwDialogs::setInstance(nullptr);
    KwKeyboard::clearOverride();
}

void TestDrawStatKindPages::chooseKind(int kind)
{
    m_dialogs.kind = kind;
    QTest::mouseClick(m_editor->toolbar()->graphType(), Qt::LeftButton);
    for (const KwOptionDataSet &set : options().dataSets())
        QCOMPARE(set.graphType(), kind);
}

QImage TestDrawStatKindPages::redrawnPicture()
{
    options().setChanged(true);
    emit m_editor->toolbar()->notify();
    return graphPicture();
}

void TestDrawStatKindPages::openOptions(QPushButton *button)
{
    m_dialogs.shownTitle.clear();
    m_dialogs.shownForm.clear();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Data set 1's button opens its page although it has no column yet; column A chosen
// there and OK: the graph draws the marks in the set's own brush, here made red.
void TestDrawStatKindPages::dataSetPageCompletesTheSet()
{
    chooseKind(8);
    QVERIFY(!options().dataSet(0).isComplete());
    const QImage empty = graphPicture();
    m_dialogs.pageTitle.clear();
    m_dialogs.shot = QStringLiteral("statkind_dataset");
    m_dialogs.change = [](QWidget *page) {
        auto *column1 = child<QComboBox>(page, "column1");
        column1->setCurrentIndex(column1->findData(0));
        clickButton(child<QCheckBox>(page, "autoBrush"));
        child<KwColorButton>(page, "brushColor")->setColor(QColor(230, 0, 0));
        child<QSlider>(page, "brushOpacity")->setValue(255);
    };
    openOptions(m_editor->toolbar()->dataSetButton(0));
    QCOMPARE(m_dialogs.shownForm, QStringLiteral("KwSPageDataSet"));
    QCOMPARE(m_dialogs.shownTitle, QStringLiteral("DataSet 1 (?)"));
    const KwOptionDataSet &set = options().dataSet(0);
    QCOMPARE(set.column(0), 0);
    QVERIFY(!set.autoBrush());
    QCOMPARE(set.fillBrush().color(), QColor(230, 0, 0));
    const QImage drawn = graphPicture();
    KwTest::saveImage(drawn, QStringLiteral("statkind_dataset_graph"));
    QVERIFY2(pixelsNear(drawn, QColor(230, 0, 0), 30) > 2000,
             qPrintable(QString::number(pixelsNear(drawn, QColor(230, 0, 0), 30))));
    QCOMPARE(pixelsNear(empty, QColor(230, 0, 0), 30), 0);

    // The same page again, now listed by its column, the colour changed, Cancel.
    const QByteArray before = optionBytes(options());
    m_dialogs.shot.clear();
    m_dialogs.ok = false;
    m_dialogs.change = [](QWidget *page) {
        child<KwColorButton>(page, "brushColor")->setColor(QColor(0, 0, 230));
        clickButton(child<QCheckBox>(page, "ignoreData"));
    };
    openOptions(m_editor->toolbar()->dataSetButton(0));
    m_dialogs.ok = true;
    QCOMPARE(m_dialogs.shownTitle, QStringLiteral("DataSet 1 (Marks)"));
    QCOMPARE(optionBytes(options()), before);
    QCOMPARE(graphPicture(), drawn);
}

// The rows run in order on one graph, each on the options the rows before it left.
void TestDrawStatKindPages::kindPages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::newRow("vertical box interval") << 18 << "Box & Whisker" << "KwSPageBoxWhiskerGraph" << "showConfidenceInterval"
                                           << QString();
    QTest::newRow("box plot mean") << 2 << "Box & Whisker" << "KwSPageBoxWhiskerGraph" << "meanSD" << QString();
    QTest::newRow("cumulative percentages") << 9 << "Cumulative Frequency Graph" << "KwSPageCummFreq" << "percentage"
                                            << QString();
    QTest::newRow("cumulative arrow") << 9 << "Cumulative Frequency Graph" << "KwSPageCummFreq" << "showArrow"
                                      << QString();
    QTest::newRow("histogram width") << 8 << "Histogram" << "KwSPageHistogram" << "defaultWidth" << "10";
    QTest::newRow("histogram density") << 8 << "Histogram" << "KwSPageHistogram" << "densityF" << QString();
    QTest::newRow("cumulative histogram relative") << 21 << "Histogram" << "KwSPageHistogram" << "relativeF"
                                                   << QString();
    QTest::newRow("polygon join") << 11 << "Frequency Polygon" << "KwSPageFreqPoly" << "joinPoly" << QString();
    QTest::newRow("polygon width") << 11 << "Frequency Polygon" << "KwSPageFreqPoly" << "defaultWidth" << "2.5";
    QTest::newRow("stacked polygon percent") << 19 << "Frequency Polygon" << "KwSPageHistogram" << "percentageF"
                                             << QString();
    QTest::newRow("dot plot") << 6 << "Dot Plot" << "KwSPageDotGraph" << QString() << QString();
}

// "Graph Options" opens on the kind's page; one control changed and OK: the options hold
// it and the graph is drawn anew; the same change and Cancel: nothing moves.
void TestDrawStatKindPages::kindPages()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    if (!options().dataSet(0).isComplete())
        options().dataSet(0).setColumn(0, 0);
    chooseKind(kind);
    const QImage before = graphPicture();
    const QByteArray held = optionBytes(options());
    const auto change = [control, typed](QWidget *page) {
        if (control.isEmpty())
            return;
        if (auto *combo = page->findChild<QComboBox *>(control))
            combo->setEditText(typed);
        else
            clickButton(child<QAbstractButton>(page, qPrintable(control)));
    };

    m_dialogs.pageTitle.clear();
    m_dialogs.change = change;
    m_dialogs.ok = false;
    m_dialogs.shot.clear();
    openOptions(m_editor->toolbar()->options());
    QCOMPARE(m_dialogs.shownTitle, title);
    QTEST(m_dialogs.shownForm, "form");
    QCOMPARE(optionBytes(options()), held);
    QCOMPARE(graphPicture(), before);

    m_dialogs.ok = true;
    m_dialogs.shot = QStringLiteral("statkind_%1_%2").arg(kind).arg(control.isEmpty() ? QStringLiteral("page") : control);
    openOptions(m_editor->toolbar()->options());
    const QImage after = graphPicture();
    KwTest::saveImage(after, m_dialogs.shot + QStringLiteral("_graph"));
    if (control.isEmpty()) {
        QCOMPARE(optionBytes(options()), held);
        QCOMPARE(after, before);
        return;
    }
    QVERIFY(optionBytes(options()) != held);
    QVERIFY(after != before);
    if (!typed.isEmpty())
        QCOMPARE(options().histogramWidth(), typed.toDouble());
}

// "Stat: Other" of the preferences: "Use P75 and P25" chosen and the page left, the
// next statistics of the marks take their quartiles from the percentiles.
void TestDrawStatKindPages::statPreferences()
{
    KwStatColumn3 &column = m_figure->statData().editColumn(0);
    KwStatCompatibility::instance()->setQuartileMethod(0);
    column.markChanged();
    column.computeSummary();
    const double q1Exclusive = column.q1();
    KwDrawPreferenceTree tree(m_window->drawCollection(), nullptr, QSettings().fileName());
    tree.show();
    const QList<QListWidgetItem *> items = tree.tree()->findItems(QStringLiteral("Stat: Other"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    tree.tree()->setCurrentItem(items.first());
    QVERIFY(child<QRadioButton>(tree.statPage(), "exclude")->isChecked());
    clickButton(child<QRadioButton>(tree.statPage(), "p75"));
    KwTest::saveImage(tree.grab().toImage(), QStringLiteral("statkind_preferences"));
    tree.tree()->setCurrentRow(0);
    QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
    column.markChanged();
    column.computeSummary();
    QVERIFY2(column.q1() != q1Exclusive, qPrintable(QString::number(column.q1())));

    // "Set As Default" of the graph's options, on the histogram page just changed, writes
    // the page's change and the quartile choice the program holds, then Cancel.
    chooseKind(8);
    m_dialogs.pageTitle.clear();
    m_dialogs.shot.clear();
    m_dialogs.change = [](QWidget *page) { clickButton(child<QRadioButton>(page, "densityF")); };
    m_dialogs.setAsDefault = true;
    m_dialogs.ok = false;
    openOptions(m_editor->toolbar()->options());
    m_dialogs.setAsDefault = false;
    m_dialogs.ok = true;
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("KwS/CalcQuartile")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("KwS/Histogram_ShowFreq")).toInt(), 3);
    QVERIFY(options().histogramShowFreq() != 3);
    KwStatCompatibility::instance()->setQuartileMethod(0);
}

// A group width typed key by key into the histogram page is the width the graph takes
// and the page shows when opened again, not an item of the list that begins with it
// (2 is not 2.5, 0 is automatic, not 0.1).
void TestDrawStatKindPages::typedGroupWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("2, not 2.5") << "2" << 2.0 << "2";
    QTest::newRow("0 is automatic") << "0" << -1.0 << "Auto";
    QTest::newRow("0.2, not 0.25") << "0.2" << 0.2 << "0.2";
    QTest::newRow("3, no item like it") << "3" << 3.0 << "3";
}

void TestDrawStatKindPages::typedGroupWidth()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    if (!options().dataSet(0).isComplete())
        options().dataSet(0).setColumn(0, 0);
    chooseKind(8);
    options().setHistogramWidth(10);
    options().setHistogramAutoStartGroups(true);
    redrawnPicture();

    m_dialogs.pageTitle.clear();
    m_dialogs.shot.clear();
    m_dialogs.change = [typed](QWidget *page) {
        QVERIFY(typeInto(child<QComboBox>(page, "defaultWidth")->lineEdit(), typed));
    };
    openOptions(m_editor->toolbar()->options());
    QCOMPARE(m_dialogs.shownForm, QStringLiteral("KwSPageHistogram"));
    QCOMPARE(options().histogramWidth(), stored);
    const QImage typedGraph = graphPicture();
    KwTest::saveImage(typedGraph, QStringLiteral("statkind_typed_width_%1").arg(typed));

    QString shown;
    m_dialogs.change = [&shown](QWidget *page) { shown = child<QComboBox>(page, "defaultWidth")->currentText(); };
    m_dialogs.ok = false;
    openOptions(m_editor->toolbar()->options());
    m_dialogs.ok = true;
    QTEST(shown, "shown");

    // The graph is the one its options draw with the width as typed.
    options().setHistogramWidth(stored);
    QCOMPARE(typedGraph, redrawnPicture());
}

// The cumulative frequency line with "Show Dots": every dot sits on the line, at its
// mark's value and the running total there, though the marks stand unsorted in the
// table. What the dots add to the picture lies close to the line drawn without them.
void TestDrawStatKindPages::cumulativeDotsOnTheLine()
{
    if (!options().dataSet(0).isComplete())
        options().dataSet(0).setColumn(0, 0);
    chooseKind(9);
    options().setCfPlotShowDots(false);
    options().setCfPlotShowArrow(false);
    const QImage line = redrawnPicture();
    const QColor pen = options().dataSet(0).pen().pen().color();

    m_dialogs.pageTitle.clear();
    m_dialogs.shot.clear();
    m_dialogs.change = [](QWidget *page) { clickButton(child<QCheckBox>(page, "showDots")); };
    openOptions(m_editor->toolbar()->options());
    QCOMPARE(m_dialogs.shownForm, QStringLiteral("KwSPageCummFreq"));
    QVERIFY(options().cfPlotShowDots());
    const QImage dotted = graphPicture();
    KwTest::saveImage(line, QStringLiteral("statkind_cumulative_line"));
    KwTest::saveImage(dotted, QStringLiteral("statkind_cumulative_dots"));
    QCOMPARE(dotted.size(), line.size());

    const auto isLine = [&line, &pen](int x, int y) {
        const QColor c = line.pixelColor(x, y);
        return std::abs(c.red() - pen.red()) <= 60 && std::abs(c.green() - pen.green()) <= 60
                && std::abs(c.blue() - pen.blue()) <= 60;
    };
    const int reach = 9;
    int added = 0;
    int astray = 0;
    for (int y = 0; y < dotted.height(); ++y) {
        for (int x = 0; x < dotted.width(); ++x) {
            if (dotted.pixel(x, y) == line.pixel(x, y))
                continue;
            ++added;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy) {
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    near = px >= 0 && py >= 0 && px < line.width() && py < line.height() && isLine(px, py);
                }
            }
            astray += near ? 0 : 1;
        }
    }
    // Twelve dots of some 60 pixels each.
    QVERIFY2(added > 12 * 30, qPrintable(QString::number(added)));
    QVERIFY2(astray == 0, qPrintable(QStringLiteral("%1 of %2 dot pixels away from the line").arg(astray).arg(added)));
}

// A title size typed key by key into the title dialog, reached by a double click on the
// x axis's end title, is the size the title is drawn at, not an item of the size list that
// begins with it (7 is not 72).
void TestDrawStatKindPages::typedTitleSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::newRow("7, not 72") << "7" << 7.0;
    QTest::newRow("4, not 48") << "4" << 4.0;
    QTest::newRow("10.5") << "10.5" << 10.5;
    QTest::newRow("5mm") << "5mm" << 5.0 / 25.4 * 72.0;
}

void TestDrawStatKindPages::typedTitleSize()
{
    QFETCH(QString, typed);
    QFETCH(double, points);
    if (!options().dataSet(0).isComplete())
        options().dataSet(0).setColumn(0, 0);
    chooseKind(8);
    KwOptionAxis5 &xAxis = options().plane().xOpt();
    xAxis.setNotateEnd(QStringLiteral("mark"));
    {
        auto value = xAxis.notateEndFont();
        value.setPointSizeF(12);
        xAxis.setNotateEndFont(value);
    }
    redrawnPicture();
    KwStatWidget *graph = m_figure->editorGraph();
    const QRect title = graph->hitRegions().fixedRect(9);
    QVERIFY(!title.isEmpty());
    // The click regions are laid out at the graph's own size; the window shows it scaled.
    const double scale = graph->viewScale() > 0.0 ? graph->viewScale() : 1.0;
    const auto onScreen = [scale](const QRect &r) {
        return QRect(QPoint(int(r.left() * scale), int(r.top() * scale)),
                     QPoint(int(r.right() * scale), int(r.bottom() * scale)));
    };

    QString dialogTitle;
    m_dialogs.change = nullptr;
    m_dialogs.other = [typed, &dialogTitle](QDialog *dialog) {
        auto *titleDialog = qobject_cast<KwSGraphTitleDlg *>(dialog);
        if (!titleDialog)
            return int(QDialog::Rejected);
        dialogTitle = titleDialog->windowTitle();
        titleDialog->show();
        if (!typeInto(titleDialog->title().font().size()->lineEdit(), typed))
            return int(QDialog::Rejected);
        QTest::mouseClick(titleDialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        titleDialog->hide();
        return titleDialog->result();
    };
    QTest::mouseDClick(graph, Qt::LeftButton, {}, onScreen(title).center());
    m_dialogs.other = nullptr;
    QCOMPARE(dialogTitle, QStringLiteral("x Axis End"));
    QVERIFY2(qAbs(xAxis.notateEndFont().pointSizeF() - points) < 0.01,
             qPrintable(QString::number(xAxis.notateEndFont().pointSizeF())));

    const QImage drawn = graphPicture();
    KwTest::saveImage(drawn, QStringLiteral("statkind_title_size_%1").arg(typed));
    // The title's ink is as tall as its size makes it: under 2 pixels a point.
    const QRect shownTitle = onScreen(graph->hitRegions().fixedRect(9));
    const QRect ink = KwTest::inkBox(drawn, shownTitle.adjusted(-4, -4, 4, 4));
    QVERIFY(!ink.isNull());
    QVERIFY2(ink.height() < (2.0 * points + 4) * scale,
             qPrintable(QStringLiteral("%1 px high at a scale of %2").arg(ink.height()).arg(scale)));
    {
        auto value = xAxis.notateEndFont();
        value.setPointSizeF(12);
        xAxis.setNotateEndFont(value);
    }
    xAxis.setNotateEnd(QStringLiteral("x"));
}

// Three steps through the toolbar: a group width on the histogram page, a new axis title
// in the title dialog, the box plot from the type chooser. Ctrl+Z in the statistics
// window takes them back one at a time, newest first, and Ctrl+Y brings them again.
void TestDrawStatKindPages::toolbarStepsUndone()
{
    if (!options().dataSet(0).isComplete())
        options().dataSet(0).setColumn(0, 0);
    chooseKind(8);
    options().setHistogramWidth(5);
    options().plane().xOpt().setNotateEnd(QStringLiteral("x"));
    QVector<QImage> shown{redrawnPicture()};

    m_dialogs.pageTitle.clear();
    m_dialogs.shot.clear();
    m_dialogs.change = [](QWidget *page) { child<QComboBox>(page, "defaultWidth")->setEditText(QStringLiteral("10")); };
    openOptions(m_editor->toolbar()->options());
    QCOMPARE(options().histogramWidth(), 10.0);
    shown << graphPicture();

    m_dialogs.other = [](QDialog *dialog) {
        auto *titleDialog = qobject_cast<KwSGraphTitleDlg *>(dialog);
        if (!titleDialog)
            return int(QDialog::Rejected);
        titleDialog->title().text()->setText(QStringLiteral("score"));
        titleDialog->accept();
        return titleDialog->result();
    };
    emit m_figure->editorGraph()->uiManager()->editTitle(9);
    m_dialogs.other = nullptr;
    QCOMPARE(options().plane().xOpt().notateEnd(), QStringLiteral("score"));
    shown << graphPicture();

    chooseKind(2);
    shown << graphPicture();
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY(shown.at(i) != shown.at(i - 1));

    QApplication::setActiveWindow(m_properties);
    KwSDataTable *table = m_editor->dataTable();
    table->setFocus();
    const auto kindAndTitle = [this]() {
        return QStringLiteral("%1 %2 %3").arg(options().dataSet(0).graphType()).arg(options().plane().xOpt().notateEnd())
                .arg(options().histogramWidth());
    };
    const QStringList states = {"8 x 5", "8 x 10", "8 score 10", "2 score 10"};
    QCOMPARE(kindAndTitle(), states.at(3));
    for (int step = 2; step >= 0; --step) {
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(kindAndTitle(), states.at(step));
        QVERIFY2(graphPicture() == shown.at(step), qPrintable(QStringLiteral("undone to step %1").arg(step)));
    }
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(kindAndTitle(), states.at(step));
        QVERIFY2(graphPicture() == shown.at(step), qPrintable(QStringLiteral("redone to step %1").arg(step)));
    }
    options().plane().xOpt().setNotateEnd(QStringLiteral("x"));
}

KW_TEST_MAIN(TestDrawStatKindPages)
#include "tst_drawstatkindpages.moc"
