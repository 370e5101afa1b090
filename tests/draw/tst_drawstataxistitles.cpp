// The axis titles of a statistics graph typed into the statistics window of a figure on
// the page: wherever the values lie, each title stands clear of the axis's tick labels.
#include "kwtest.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "graph/plane/kwoptionaxis5.h"
#include "shell/properties/kwpropertiespage.h"
#include "shell/properties/kwtreeproperties.h"
#include "stats/data/kwstatdata3.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsgraphpane.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>

#include <memory>

using namespace KwDrawTest;

namespace {

// ScriptedDialogs answers with this colour and the last test counts pixels equal to it. Matching
// is exact, so a glyph edge blended with the background does not count.
const QColor red(255, 0, 0);

// The statistics options dialog runs the test's script while it is shown; a colour dialog
// answers red; everything else is silent.
class ScriptedDialogs : public SilentDialogs
{
public:
    // The script runs synchronously between show() and hide(), so code that called exec() sees a
    // modal dialog that the user has already finished with. If the window is never exposed the
    // script is skipped, which a caller has to detect for itself.
    int exec(QDialog *dialog) override
    {
        if (auto *colours = qobject_cast<QColorDialog *>(dialog)) {
            // The colour dialog is not shown at all: its current colour and the Accepted code are
            // the whole answer.
            colours->setCurrentColor(red);
            return QDialog::Accepted;
        }
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options || !script)
            return SilentDialogs::exec(dialog);
        options->show();
        if (QTest::qWaitForWindowExposed(options))
            script(options);
        // Read after the script, since the script's click on OK or Cancel is what sets the result.
        const int result = options->result();
        options->hide();
        return result;
    }
    std::function<void(KwSGraphOptionsDlg *)> script;
};

// Exactly one entry must carry the title, so a renamed or doubled page fails here with its title.
// A failed check leaves only this helper; the calling script carries on.
void showListed(KwTreeProperties *dialog, const QString &title)
{
    const QList<QListWidgetItem *> items = dialog->tree()->findItems(title, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(title));
    QListWidget *tree = dialog->tree();
    // The click goes to the viewport because item views take their mouse events there, and
    // visualItemRect() gives viewport coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(items.first()).center());
    QCOMPARE(tree->currentItem(), items.first());
}

void pressButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // A real click, so the dialog's own handling of the button box runs, as calling accept()
    // directly would not guarantee.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

} // namespace

// Each test builds its own drawing window through graphOf(), then measures pictures grabbed from
// the graph widget. The scripted dialogs are installed once and stay; what they and the
// KwSGraphDialogs hooks answer is set by a test and dropped in cleanup().
class TestDrawStatAxisTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        // Settings stored by an earlier test or run must not reach this one.
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup()
    {
        // cleanup() also runs after a failed test. The hooks and the script go first, since they
        // can hold references to locals of the test that has just returned; the window goes last.
        KwKeyboard::clearOverride();
        KwSGraphDialogs::setTypeChooser({});
        KwSGraphDialogs::setOptionsDialog({});
        m_dialogs.script = nullptr;
        m_window.reset();
    }

    void titlesClearOfTickLabels_data();
    void titlesClearOfTickLabels();
    void axisColourFromTheOptionsShows();
    void textColourChosenInTheDialogShows_data();
    void textColourChosenInTheDialogShows();

private:
    // A graph of the given type drawn with the statistics tool; its window shows the
    // values typed into column A (and B when ys is not empty).
    KwSMainWidget *graphOf(int type, const QStringList &xs, const QStringList &ys);

    ScriptedDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    // Not owned here. It is set afresh by graphOf() and should be used only after that has
    // returned a non-null editor.
    KwStatProperties *m_properties = nullptr;
};

// Returns null when no statistics figure was drawn, or when its window is not visible or does not
// become active. The QtTest check macros return without a value and so cannot be used here;
// callers verify the result instead.
KwSMainWidget *TestDrawStatAxisTitles::graphOf(int type, const QStringList &xs, const QStringList &ys)
{
    m_window = makeWindow();
    // Has to be in place before the drag that creates the figure. The type is captured by value
    // because the chooser stays installed after this function has returned, until cleanup().
    KwSGraphDialogs::setTypeChooser([type](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        request.setType(type);
        return true;
    });
    KwDrawWidget *page = pageOf(m_window.get());
    m_window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
    drag(m_window->drawCollection(), QPoint(80, 60), QPoint(560, 420));
    // The window is new, so the drawn figure is the first on the page. The empty check comes first
    // because at(0) is not allowed on an empty list.
    auto *figure = page->figures().isEmpty() ? nullptr : qobject_cast<KwFigStat *>(page->figures().at(0));
    if (!figure || !figure->propertiesWindow() || !figure->propertiesWindow()->isVisible())
        return nullptr;
    m_properties = figure->propertiesWindow();
    m_properties->resize(1000, 640);
    KwSMainWidget *editor = m_properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    // Typed keys need an active window and a focused table, hence the wait before setFocus().
    QApplication::setActiveWindow(m_properties);
    if (!QTest::qWaitForWindowActive(m_properties))
        return nullptr;
    table->setFocus();
    // Rows are counted by xs, so a non-empty ys must be at least as long. With xs and ys of six
    // values, rows 0 to 5 are filled in columns 0 and 1; an empty ys leaves column 1 alone.
    for (int r = 0; r < xs.size(); ++r) {
        KwTest::typeCell(table, r, 0, xs.at(r));
        if (!ys.isEmpty())
            KwTest::typeCell(table, r, 1, ys.at(r));
    }
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    figure->statData().options().assignColumnToFreeSlot(0);
    if (!ys.isEmpty())
        figure->statData().options().assignColumnToFreeSlot(1);
    // What the table's quick graph does after assigning: the graph follows its options.
    editor->graph()->refreshData();
    editor->graph()->updateAll();
    // Lets pending layout and paint events run before the caller takes its first picture.
    QCoreApplication::processEvents();
    return editor;
}

void TestDrawStatAxisTitles::titlesClearOfTickLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    const QStringList up{"1", "2", "3", "4", "5", "6"};
    const QStringList down{"-1", "-2", "-3", "-4", "-5", "-6"};
    // Leaves out 0 itself but has three values on either side, so the axis range has to span it.
    const QStringList across{"-3", "-2", "-1", "1", "2", "3"};
    QTest::newRow("scatter, y at or below 0") << 5 << up << down;
    QTest::newRow("scatter, x at or below 0") << 5 << down << up;
    QTest::newRow("scatter, both at or below 0") << 5 << down << down;
    QTest::newRow("scatter, y across 0") << 5 << up << across;
    QTest::newRow("scatter, positive") << 5 << up << up;
    QTest::newRow("line graph, at or below 0") << 4 << down << QStringList();
    QTest::newRow("dot plot, at or below 0") << 6 << down << QStringList();
    QTest::newRow("horizontal box plot, at or below 0") << 2 << down << QStringList();
    QTest::newRow("vertical box plot, at or below 0") << 18 << down << QStringList();
}

// Ink is found by difference: a plain picture is compared with one where the tick labels are
// recoloured, then with one where the title is recoloured. The two sets of changed pixels are
// checked against the title's rectangle.
void TestDrawStatAxisTitles::titlesClearOfTickLabels()
{
    QFETCH(int, type);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    KwSMainWidget *editor = graphOf(type, xs, ys);
    QVERIFY(editor);
    KwStatWidget *graph = editor->graph();
    KwStatData3 &data = *graph->statData();
    // The graph as the window paints it, and again with one colour of one axis changed:
    // the pixels that change are that part's ink, and nothing else moves. The unused last
    // data set's hidden flag is flipped meanwhile, so the window paints with a layout made
    // for the painting.
    auto painted = [&]() {
        // The tests fill at most two columns, so this set has nothing to draw. Flipping before the
        // grab and back after it leaves the options as they were, and puts both pictures of a
        // comparison in the same flipped state.
        KwOptionDataSet &unused = data.options().dataSet(23);
        unused.setHidden(!unused.isHidden());
        const QImage picture = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
        unused.setHidden(!unused.isHidden());
        return picture;
    };
    // Both pictures must have the same size, as the loops follow the first one's bounds. That
    // holds while the graph is not resized between grabs.
    auto inkOf = [](const QImage &a, const QImage &b) {
        QVector<QPoint> ink;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ink.append(QPoint(x, y));
        return ink;
    };
    // The row's tag becomes a file name: "scatter, y at or below 0" gives
    // "scatter_y_at_or_below_0".
    KwTest::saveImage(graph->grab().toImage(), QStringLiteral("draw_stat_axis_titles_%1")
                                     .arg(QString::fromLatin1(QTest::currentDataTag())
                                                  .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                  .remove(QLatin1Char(','))));
    // The reference for both axes, so each recolouring below must be undone before the next
    // picture; a leftover colour would count as ink of the wrong part.
    const QImage plain = painted();
    const double scale = graph->viewScale();
    // Counts the axes really checked, so that a graph where both are skipped cannot pass.
    int titled = 0;
    for (const bool vertical : {false, true}) {
        const char *name = vertical ? "y" : "x";
        KwOptionAxis5 &axis = vertical ? data.options().plane().yOpt() : data.options().plane().xOpt();
        // Where the click region of the axis's end title says the title stands, in pixels.
        const QRect region = graph->hitRegions().fixedRect(vertical ? 14 : 9);
        if (region.isEmpty() || !axis.showAxis())
            continue;
        ++titled;
        // The region is in unscaled units. toAlignedRect() rounds outwards: at a scale of 1.5, x
        // 11 and width 5 span 16.5 to 24, which becomes x 16 and width 8.
        const QRect title = QRectF(region.x() * scale, region.y() * scale, region.width() * scale,
                                   region.height() * scale)
                                    .toAlignedRect();
        // The tick labels of both axes: near the origin the other axis's labels stand
        // beside this one's.
        KwOptionPlane5 &plane = data.options().plane();
        // Both colours are saved before either is changed.
        const QColor scaleColours[2] = {plane.xOpt().scaleColor(), plane.yOpt().scaleColor()};
        plane.yOpt().setScaleColor(QColor(255, 0, 255));
        plane.xOpt().setScaleColor(plane.yOpt().scaleColor());
        const QVector<QPoint> labels = inkOf(plain, painted());
        plane.xOpt().setScaleColor(scaleColours[0]);
        plane.yOpt().setScaleColor(scaleColours[1]);
        const QColor titleColour = axis.notateEndColor();
        axis.setNotateEndColor(QColor(0, 200, 255));
        const QVector<QPoint> titleInk = inkOf(plain, painted());
        axis.setNotateEndColor(titleColour);
        // With no ink the loops below would pass without checking anything. This also catches a
        // test colour equal to the one already in use.
        QVERIFY2(!labels.isEmpty() && !titleInk.isEmpty(), name);
        // The title is drawn where its click region is...
        for (const QPoint &p : titleInk)
            QVERIFY2(title.adjusted(-2, -2, 2, 2).contains(p),
                     qPrintable(QStringLiteral("%1 title ink at %2,%3 outside %4,%5 %6x%7")
                                        .arg(QLatin1String(name)).arg(p.x()).arg(p.y()).arg(title.x())
                                        .arg(title.y()).arg(title.width()).arg(title.height())));
        // ... and no tick label reaches into it.
        for (const QPoint &p : labels)
            QVERIFY2(!title.contains(p),
                     qPrintable(QStringLiteral("%1 tick label ink at %2,%3 inside the title %4,%5 %6x%7")
                                        .arg(QLatin1String(name)).arg(p.x()).arg(p.y()).arg(title.x())
                                        .arg(title.y()).arg(title.width()).arg(title.height())));
    }
    QVERIFY(titled > 0);
    m_properties->accept();
}

// A colour chosen for an axis's title and scale in the options dialog shows in the window
// at once.
void TestDrawStatAxisTitles::axisColourFromTheOptionsShows()
{
    const QStringList up{"1", "2", "3", "4", "5", "6"};
    KwSMainWidget *editor = graphOf(5, up, up);
    QVERIFY(editor);
    KwStatWidget *graph = editor->graph();
    // A local copy, because a lambda can capture a local variable by value but not one at
    // namespace scope.
    const QColor red(255, 0, 0);
    auto reds = [&] {
        const QImage picture = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += QColor(picture.pixel(x, y)) == red;
        return n;
    };
    // The graph must start without red, or the count at the end would prove nothing.
    QCOMPARE(reds(), 0);
    // Takes the place of the options dialog: it edits the graph's data directly and returns true
    // as if confirmed.
    KwSGraphDialogs::setOptionsDialog([red](QWidget *, KwStatData3 *data, KwUndoStack *,
                                            const KwSGraphDialogs::OptionsRequest &) {
        KwOptionAxis5 &y = data->options().plane().yOpt();
        y.setScaleColor(red);
        // Copies the colour set on the line before, so the order of the two calls matters.
        y.setNotateEndColor(y.scaleColor());
        return true;
    });
    editor->toolbar()->editGraphOptions();
    QCoreApplication::processEvents();
    KwTest::saveImage(graph->grab().toImage(), QStringLiteral("draw_stat_axis_colour"));
    QVERIFY2(reds() > 30, qPrintable(QString::number(reds())));
}

// The page is the title in the dialog's list; text and button are object names of a line edit and
// a colour button on that page. The scale font row has no line edit, as tick numbers are there
// without typing.
void TestDrawStatAxisTitles::textColourChosenInTheDialogShows_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("chart title") << QStringLiteral("Titles & Legend") << QStringLiteral("title")
                                 << QStringLiteral("titleColor");
    QTest::newRow("x end title") << QStringLiteral("Titles & Legend") << QStringLiteral("xEnd")
                                 << QStringLiteral("xEndColor");
    QTest::newRow("y mid title") << QStringLiteral("Titles & Legend") << QStringLiteral("yMid")
                                 << QStringLiteral("yMidColor");
    QTest::newRow("y end title on the axes page") << QStringLiteral("Axes") << QStringLiteral("yNotate")
                                                  << QStringLiteral("yNotateColor");
    QTest::newRow("scale font") << QStringLiteral("Scales") << QString() << QStringLiteral("FontColor");
}

// A colour chosen for a title or the tick numbers in the graph's options dialog, opened
// from the toolbar's options button, is kept by OK: the graph shows it, and the dialog
// opened again shows it on its button.
void TestDrawStatAxisTitles::textColourChosenInTheDialogShows()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(QString, button);
    const QStringList up{"1", "2", "3", "4", "5", "6"};
    KwSMainWidget *editor = graphOf(5, up, up);
    QVERIFY(editor);
    KwStatWidget *graph = editor->graph();
    auto reds = [&] {
        const QImage picture = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += QColor(picture.pixel(x, y)) == red;
        return n;
    };
    // Shows the row's page before the script, so currentPage() is the right one inside it. The
    // stored lambda refers to locals of this call and is valid only until run() returns; the next
    // run replaces it and cleanup() clears it.
    auto run = [&](const std::function<void(KwSGraphOptionsDlg *)> &script) {
        bool ran = false;
        m_dialogs.script = [&](KwSGraphOptionsDlg *dialog) {
            ran = true;
            showListed(dialog, page);
            script(dialog);
        };
        QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Stays false if the button opened no options dialog or its window was not exposed; the
        // script's own checks would then never have run.
        QVERIFY(ran);
    };
    auto colourButton = [&](KwSGraphOptionsDlg *dialog) {
        auto *found = dialog->currentPage()->findChild<KwColorButton *>(button);
        // The lambda has to return a button, so a missing one ends the whole program instead of
        // failing a check.
        if (!found)
            qFatal("no colour button %s", qPrintable(button));
        return found;
    };
    // A text to colour, in black.
    if (!text.isEmpty()) {
        run([&](KwSGraphOptionsDlg *dialog) {
            auto *edit = dialog->currentPage()->findChild<QLineEdit *>(text);
            QVERIFY(edit);
            edit->setText(QStringLiteral("Heights"));
            pressButton(dialog, QDialogButtonBox::Ok);
        });
    }
    // Taken after the text is typed, so any red counted later comes from the colour choice and not
    // from the title appearing.
    QCOMPARE(reds(), 0);
    run([&](KwSGraphOptionsDlg *dialog) {
        KwColorButton *colour = colourButton(dialog);
        // A button that was red already would make the check after the click meaningless.
        QVERIFY(colour->color() != red);
        // The click asks for a colour through ScriptedDialogs::exec(), nested inside the call that
        // is running this script, and gets red.
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(colour->color(), red);
        pressButton(dialog, QDialogButtonBox::Ok);
    });
    KwTest::saveImage(graph->grab().toImage(), QStringLiteral("draw_stat_text_colour_") + button);
    QVERIFY2(reds() > 30, qPrintable(QString::number(reds())));
    bool shown = false;
    run([&](KwSGraphOptionsDlg *dialog) {
        // Kept in a local outside the script so that the dialog is closed before the result is
        // verified. Cancel leaves the options as the earlier OK stored them.
        shown = colourButton(dialog)->color() == red;
        pressButton(dialog, QDialogButtonBox::Cancel);
    });
    QVERIFY(shown);
}

// The moc include after this is needed because a Q_OBJECT class is defined in this source file and
// not in a header.
KW_TEST_MAIN(TestDrawStatAxisTitles)
#include "tst_drawstataxistitles.moc"
