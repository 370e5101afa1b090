#pragma once
// The steps of the random-steps test: each a line of text, drawn at random or read from a
// script, and done in the real drawing window as a person does it, with the dialogs it
// opens answered.
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestofficewindow.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"
#include "kwdrawtestquickentry.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantrangewidget.h"
#include "graph/constantwidgets/kwconstantwidget.h"
#include "graph/pages/kwgraphproperties5.h"

#include "shell/dialogs/kwgraphichistory.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/properties/kwpropertiespage.h"
#include "shell/undo/kwundostack.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsmainwidget.h"

#include "text/editor/kwtexteditor.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace KwDrawTest;

// --- The dialogs, answered as a person driving the step would.

class StepDialogs : public KwTestDialogs
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text, int buttons,
                int defaultButton) override
    {
        KwTestDialogs::message(parent, icon, title, text, buttons, defaultButton);
        // Unsaved changes before New, Open or Close: let them go.
        if (buttons & QMessageBox::Discard)
            return QMessageBox::Discard;
        // "Really Delete?" of the film strip's cross.
        if (buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        return defaultButton;
    }

    int exec(QDialog *dialog) override
    {
        ++dialogsRun;
        if (auto *graph = qobject_cast<KwGraphProperties5 *>(dialog)) {
            if (function.isEmpty())
                return QDialog::Rejected;
            graph->show();
            const int result = KwDrawTest::enterFunction(graph, function);
            if (result == QDialog::Accepted)
                ++functionsTyped;
            return result;
        }
        if (auto *history = qobject_cast<KwGraphicHistory *>(dialog)) {
            QTreeWidgetItem *graphics = history->graphicsEntry();
            if (historyPick < 0 || !graphics || graphics->childCount() == 0)
                return QDialog::Rejected;
            history->list()->setCurrentItem(graphics->child(historyPick % graphics->childCount()));
            ++historyLoads;
            return QDialog::Accepted;
        }
        if (auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog)) {
            if (graphKind <= 0)
                return QDialog::Rejected;
            chooser->setSelectedType(graphKind);
            return QDialog::Accepted;
        }
        // Every other dialog: OK or Cancel without a change, as the step says.
        return acceptOthers ? QDialog::Accepted : QDialog::Rejected;
    }

    QString function;     // typed into the graph dialog's function entry; none cancels it
    int historyPick = -1; // the history entry chosen; -1 cancels
    int graphKind = 0;    // the statistics graph kind chosen; 0 cancels
    bool acceptOthers = false;
    int dialogsRun = 0;
    int functionsTyped = 0;
    int historyLoads = 0;
};

// --- Steps

const QStringList &creationTools()
{
    static const QStringList names = [] {
        QStringList list;
        for (const KwDrawActionTable::ToolRow &row : KwDrawActionTable::toolRows()) {
            if (row.kind == KwDrawActionTable::ToolKind::Tool)
                list << QString::fromLatin1(row.name);
        }
        return list;
    }();
    return names;
}

const QStringList texts = {QStringLiteral("Find x"), QStringLiteral("x^2+1"),
                           QStringLiteral("Area = pi r^2"), QStringLiteral("sqrt(2)/2"),
                           QStringLiteral("a/b + c"), QStringLiteral("Angle ABC")};
const QStringList functions = {QStringLiteral("y=a*x^2+b"), QStringLiteral("y=a*sin(b*x)"),
                               QStringLiteral("y=m*x+c"), QStringLiteral("y=x^2"),
                               QStringLiteral("y=a*x^3-d*x")};
const QStringList values = {QStringLiteral("2"), QStringLiteral("-1"), QStringLiteral("0.5"),
                            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("7")};
const QStringList textTools = {QStringLiteral("toolText"), QStringLiteral("toolEquation"),
                               QStringLiteral("toolAutoquate")};

QString pointText(const QPoint &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QPoint readPoint(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy.at(0).toInt(), xy.at(1).toInt()) : QPoint();
}

// A step's verb drawn from a table of verbs and their weights.
struct WeightedVerb
{
    int weight;
    const char *verb;
};

template <std::size_t N>
QString drawVerb(QRandomGenerator &random, const WeightedVerb (&verbs)[N])
{
    int total = 0;
    for (const WeightedVerb &w : verbs)
        total += w.weight;
    int roll = random.bounded(total);
    for (const WeightedVerb &w : verbs) {
        if (roll < w.weight)
            return QString::fromLatin1(w.verb);
        roll -= w.weight;
    }
    return QString();
}

// One step as text: the verb and its arguments; points are canvas pixels "x,y".
//   tool NAME [p ...]     the tool's action, then its creation gestures (none: only chosen)
//   text TOOL p WORDS     a text tool's click, then the words typed; type WORDS types more
//   graph p p FUNCTION    a function graph dragged out, its dialog given the function
//   stat p p              a statistics figure dragged out (its window opens)
//   pickgraph, pickstat   the first such figure selected (pickstat opens its window)
//   constant I V          constant I of the controller (or its animation range) set to V
//   cell R C V [V|undo]   typed into the open statistics window's table, down column C
//   statkind K, quickgraph C, statok   that window's graph kind, Quick Graph, OK
//   select p, move p p, hover p, props p ok|cancel (a double click), delete, escape
//   selectall, copy, cut, paste, undo, redo, group, ungroup, zoomin, zoomout, snap L
//   half NAME p p        the tool's first drag only: a figure that wants more points is
//                         left half made for the steps that follow
//   pick I [J]           figure I of the page clicked with the select tool, figure J
//                         Ctrl+clicked beside it (each a click on the figure's outline)
//   edit NAME            an Edit or arrange command on what is selected (front, back, forward,
//                         backward, reflectv, reflecth, reflectup, reflectdown, group, ungroup,
//                         cut, paste, delete, removelinks, lock, painter), then Undo and Redo:
//                         a change is one step, Undo gives back the page as it was, Redo
//                         the page the command made
//   new, open I, close, save, history (copy graphic and return), viewhistory I, away
//   (five seconds in another program: the focus leaves, and its return checks the clipboard)
//   pageadd, pagepick I, stripdelete (the film strip's delete cross)
struct Step
{
    QString verb;
    QStringList args;
    QString text() const { return (QStringList{verb} + args).join(QLatin1Char(' ')); }
    static Step parse(const QString &line)
    {
        Step step;
        QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            step.verb = words.takeFirst();
        step.args = words;
        return step;
    }
    QString rest(int from) const { return args.mid(from).join(QLatin1Char(' ')); }
};

class Driver
{
public:
    // The window starts as the program does, on a store and a folder of the run's own.
    Driver(StepDialogs &dialogs, const QString &folder)
        : m_dialogs(dialogs), m_folder(folder)
    {
        QDir().mkpath(folder);
        // The program's clock, which "away" moves on as the time spent in another program.
        KwClock::setSource([this] { return QDateTime::currentDateTime().addMSecs(m_clockAhead); });
        QSettings().setValue(QStringLiteral("General/Database"), QDir(folder).filePath(QStringLiteral("graphics.db")));
        m_window = std::make_unique<KwDraw>();
        m_window->setArguments({QStringLiteral("KwDraw7")});
        m_window->startUp();
        GADSettings::setAttractionMode(2);
        GADSettings::setUpdateDependencies(true);
        KwDrawSettings::autoPoints = false;
        m_window->resize(1100, 760);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("the drawing window was not shown");
    }
    ~Driver()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != m_window.get() && top->isVisible())
                top->hide();
        m_dialogs.answer = QMessageBox::Discard;
        m_window->close();
        m_window.reset();
        m_dialogs.answer = -1;
        KwClock::setSource({});
    }

    KwDraw *window() const { return m_window.get(); }
    QWidget *canvas() const { return m_window->drawCollection(); }
    KwDrawWidget *page() const { return pageOf(m_window.get()); }

    // A random step that can be done now, drawn from the generator.
    Step randomStep(QRandomGenerator &random)
    {
        // Where the canvas shows on the screen: the scroll area's view of it.
        QRect shown = canvas()->visibleRegion().boundingRect();
        if (shown.width() < 100 || shown.height() < 100)
            shown = canvas()->rect();
        shown.adjust(20, 20, -20, -20);
        auto point = [&] {
            return pointText(QPoint(shown.left() + random.bounded(qMax(1, shown.width())),
                                    shown.top() + random.bounded(qMax(1, shown.height()))));
        };
        auto pick = [&](const QStringList &list) { return list.at(random.bounded(list.size())); };
        // After a text tool the typing follows more often than not.
        if (page() && page()->isEditingText() && random.bounded(3) > 0)
            return {QStringLiteral("type"), {pick(texts)}};
        if (openStatWindow() && random.bounded(2) == 0) {
            switch (random.bounded(6)) {
            case 0: return {QStringLiteral("statkind"), {QString::number(1 + random.bounded(25))}};
            case 1: return {QStringLiteral("quickgraph"), {QString::number(random.bounded(3))}};
            case 2: return {QStringLiteral("statok"), {}};
            default: {
                Step cell{QStringLiteral("cell"), {QString::number(random.bounded(8)),
                                                   QString::number(random.bounded(3)), pick(values)}};
                // Now and then a second value below the first, or the typing undone at once.
                if (random.bounded(3) == 0)
                    cell.args << (random.bounded(2) ? pick(values) : QStringLiteral("undo"));
                return cell;
            }
            }
        }
        static const WeightedVerb verbs[] = {
            {30, "tool"}, {6, "text"}, {4, "graph"}, {5, "constant"},
            {3, "stat"}, {3, "pickstat"}, {5, "select"}, {4, "move"}, {3, "selectall"},
            {3, "copy"}, {2, "cut"}, {4, "paste"}, {2, "delete"}, {5, "undo"}, {3, "redo"},
            {2, "new"}, {2, "open"}, {1, "close"}, {2, "save"}, {2, "history"},
            {2, "viewhistory"}, {1, "stripdelete"}, {2, "pageadd"}, {2, "pagepick"},
            {2, "props"}, {1, "escape"}, {2, "pickgraph"}, {3, "hover"}, {2, "group"}, {1, "ungroup"},
            {1, "zoomin"}, {1, "zoomout"}, {2, "snap"}, {1, "away"}, {12, "edit"}, {8, "pick"}, {3, "half"}};
        const QString verb = drawVerb(random, verbs);
        // A tool is now and then only chosen, with the pointer resting where it was.
        if (verb == QLatin1String("tool") && random.bounded(8) == 0)
            return {verb, {pick(creationTools())}};
        if (verb == QLatin1String("tool"))
            return {verb, {pick(creationTools()), point(), point(), point(), point(), point()}};
        if (verb == QLatin1String("text"))
            return {verb, {pick(textTools), point(), pick(texts)}};
        if (verb == QLatin1String("graph"))
            return {verb, {point(), point(), pick(functions)}};
        if (verb == QLatin1String("stat"))
            return {verb, {point(), point()}};
        if (verb == QLatin1String("constant"))
            return {verb, {QString::number(random.bounded(4)), pick(values)}};
        if (verb == QLatin1String("snap"))
            return {verb, {QString::number(random.bounded(4))}};
        if (verb == QLatin1String("edit"))
            return {verb, {pick(editCommands())}};
        if (verb == QLatin1String("half"))
            return {verb, {pick(creationTools()), point(), point()}};
        if (verb == QLatin1String("pick")) {
            Step step{verb, {QString::number(random.bounded(20))}};
            if (random.bounded(2))
                step.args << QString::number(random.bounded(20));
            return step;
        }
        if (verb == QLatin1String("select") || verb == QLatin1String("hover"))
            return {verb, {point()}};
        if (verb == QLatin1String("move"))
            return {verb, {point(), point()}};
        if (verb == QLatin1String("open") || verb == QLatin1String("viewhistory")
            || verb == QLatin1String("pagepick"))
            return {verb, {QString::number(random.bounded(8))}};
        if (verb == QLatin1String("props"))
            return {verb, {point(), random.bounded(2) ? QStringLiteral("ok") : QStringLiteral("cancel")}};
        return {verb, {}};
    }

    // Does the step; false for a verb the driver does not know.
    bool run(const Step &step)
    {
        const QString &v = step.verb;
        const QStringList &a = step.args;
        if (v == QLatin1String("tool"))
            return useTool(a.value(0), pointsOf(step, 1));
        if (v == QLatin1String("text")) {
            useTool(a.value(0), {readPoint(a.value(1))});
            typeText(step.rest(2));
            return true;
        }
        if (v == QLatin1String("type"))
            return typeText(step.rest(0)), true;
        if (v == QLatin1String("graph")) {
            m_dialogs.function = step.rest(2);
            useTool(QStringLiteral("toolFunctionGraph"), pointsOf(step, 0).mid(0, 2));
            m_dialogs.function.clear();
            return true;
        }
        if (v == QLatin1String("pickgraph"))
            return pickFigure(54, false), true;
        if (v == QLatin1String("pickstat"))
            return pickFigure(55, true), true;
        if (v == QLatin1String("constant"))
            return setConstant(a.value(0).toInt(), a.value(1)), true;
        if (v == QLatin1String("stat"))
            return useTool(QStringLiteral("toolStatGraph"), pointsOf(step, 0).mid(0, 2));
        if (v == QLatin1String("cell")) {
            // "cell 2 1 9 5 undo": 9 typed at row 2 of column B, 5 below it, then Ctrl+Z,
            // as quickly as a person types: nothing is painted between them.
            if (KwStatProperties *stats = openStatWindow()) {
                QApplication::setActiveWindow(stats);
                KwSDataTable *table = stats->mainWidget()->dataTable();
                table->setFocus();
                int row = a.value(0).toInt();
                for (const QString &value : a.mid(2)) {
                    if (value == QLatin1String("undo"))
                        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
                    else
                        KwTest::typeCell(table, row++, a.value(1).toInt(), value);
                }
                took(v);
            }
            return true;
        }
        if (v == QLatin1String("statkind")) {
            if (KwStatProperties *stats = openStatWindow()) {
                m_dialogs.graphKind = a.value(0).toInt();
                QTest::mouseClick(stats->mainWidget()->toolbar()->graphType(), Qt::LeftButton);
                took(v);
                m_dialogs.graphKind = 0;
            }
            return true;
        }
        if (v == QLatin1String("quickgraph")) {
            if (KwStatProperties *stats = openStatWindow()) {
                KwSDataTable *table = stats->mainWidget()->dataTable();
                table->setMenuCell(0, a.value(0).toInt());
                table->prepareContextMenu();
                for (QAction *action : table->contextMenu().actions())
                    if (action->text() == QLatin1String("Quick Graph") && action->isVisible())
                        action->trigger(), took(v);
            }
            return true;
        }
        if (v == QLatin1String("statok")) {
            if (KwStatProperties *stats = openStatWindow()) {
                QTest::mouseClick(stats->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
                took(v);
            }
            return true;
        }
        if (v == QLatin1String("select")) {
            chooseTool(QStringLiteral("toolSelect"));
            clickAt(canvas(), readPoint(a.value(0)));
            return true;
        }
        if (v == QLatin1String("hover")) {
            moveTo(canvas(), readPoint(a.value(0)) + QPoint(2, 1));
            moveTo(canvas(), readPoint(a.value(0)));
            return true;
        }
        if (v == QLatin1String("move")) {
            chooseTool(QStringLiteral("toolSelect"));
            drag(canvas(), readPoint(a.value(0)), readPoint(a.value(1)));
            return true;
        }
        if (v == QLatin1String("props")) {
            chooseTool(QStringLiteral("toolSelect"));
            m_dialogs.acceptOthers = a.value(1) == QLatin1String("ok");
            const QPoint at = readPoint(a.value(0));
            clickAt(canvas(), at);
            QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, at);
            m_dialogs.acceptOthers = false;
            return true;
        }
        if (v == QLatin1String("group") || v == QLatin1String("ungroup")) {
            // Grouping takes the whole page, as Select All and Group do.
            if (v == QLatin1String("group"))
                trigger(KwMainWindow::SelectAll);
            QAction *action = m_window->secondaryAction(v == QLatin1String("group") ? KwDraw::Secondary::Group
                                                                                 : KwDraw::Secondary::Ungroup);
            if (action && action->isEnabled())
                action->trigger(), took(v);
            return true;
        }
        if (v == QLatin1String("edit"))
            return editCommand(a.value(0));
        if (v == QLatin1String("half")) {
            if (!chooseTool(a.value(0)))
                return false;
            drag(canvas(), readPoint(a.value(1)), readPoint(a.value(2)));
            if (creating())
                took(v);
            return true;
        }
        if (v == QLatin1String("pick")) {
            KwDrawWidget *p = page();
            if (!p || p->figures().isEmpty())
                return true;
            chooseTool(QStringLiteral("toolSelect"));
            for (int i = 0; i < a.size(); ++i) {
                KwFigure *figure = p->figures().at(a.at(i).toInt() % p->figures().size());
                if (!figure->geometry() || figure->controlPoints().size() == 0)
                    continue;
                KwParameter at;
                const KwVector near = figure->geometry()->nearestPoint(
                    figure->controlPoints().position(0) + KwVector(7, 3), at, 0);
                if (!std::isfinite(near.x) || !std::isfinite(near.y))
                    continue;
                const QPoint there = p->toWidget(near) + p->mapTo(canvas(), QPoint(0, 0));
                if (i > 0)
                    KwKeyboard::setOverride(Qt::ControlModifier);
                clickAt(canvas(), there);
                KwKeyboard::clearOverride();
            }
            took(v);
            return true;
        }
        if (v == QLatin1String("snap")) {
            // The snapping level's action: none, grid, geometry, unlimited geometry.
            const int level = qBound(0, a.value(0).toInt(), 3);
            if (QAction *action = m_window->secondaryAction(KwDraw::Secondary(int(KwDraw::Secondary::GAD0) + level)))
                action->trigger();
            return true;
        }
        if (v == QLatin1String("away")) {
            // The user goes to another program for five seconds: the focus leaves this one.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            m_clockAhead += 5000;
            return true;
        }
        if (v == QLatin1String("zoomin"))
            return m_window->incZoom(), true;
        if (v == QLatin1String("zoomout"))
            return m_window->decZoom(), true;
        if (v == QLatin1String("delete"))
            return QTest::keyClick(canvas(), Qt::Key_Delete), true;
        if (v == QLatin1String("escape"))
            return QTest::keyClick(canvas(), Qt::Key_Escape), true;
        if (v == QLatin1String("selectall"))
            return trigger(KwMainWindow::SelectAll), true;
        if (v == QLatin1String("copy"))
            return trigger(KwMainWindow::EditCopy), true;
        if (v == QLatin1String("cut"))
            return trigger(KwMainWindow::EditCut), true;
        if (v == QLatin1String("paste"))
            return trigger(KwMainWindow::EditPaste), true;
        if (v == QLatin1String("undo"))
            return trigger(KwMainWindow::EditUndo), true;
        if (v == QLatin1String("redo"))
            return trigger(KwMainWindow::EditRedo), true;
        if (v == QLatin1String("new"))
            return trigger(KwMainWindow::FileNew), true;
        if (v == QLatin1String("close"))
            return trigger(KwMainWindow::FileClose), true;
        if (v == QLatin1String("pageadd"))
            return trigger(KwMainWindow::NewGraphic), true;
        if (v == QLatin1String("save")) {
            const QString name = QStringLiteral("drawing-%1.%2")
                                     .arg(m_saved.size())
                                     .arg(m_saved.size() % 2 ? QStringLiteral("kwd") : QStringLiteral("kwdx"));
            const QString path = QDir(m_folder).filePath(name);
            m_dialogs.fileNames = QStringList{path};
            trigger(KwMainWindow::FileSave);
            if (m_dialogs.fileNames.isEmpty() && QFileInfo::exists(path))
                m_saved << path;
            m_dialogs.fileNames.clear();
            return true;
        }
        if (v == QLatin1String("open")) {
            if (!m_saved.isEmpty())
                m_dialogs.fileNames = QStringList{m_saved.at(a.value(0).toInt() % m_saved.size())};
            trigger(KwMainWindow::FileOpen);
            m_dialogs.fileNames.clear();
            return true;
        }
        if (v == QLatin1String("history"))
            return trigger(KwMainWindow::GreenTick), true;
        if (v == QLatin1String("viewhistory")) {
            m_dialogs.historyPick = a.value(0).toInt();
            trigger(KwMainWindow::ViewHistory);
            m_dialogs.historyPick = -1;
            return true;
        }
        if (v == QLatin1String("stripdelete")) {
            KwGraphicThumbnails *row = m_window->filmStrip()->thumbnails();
            if (row->isVisible() && !row->deleteRect().isEmpty())
                QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->deleteRect().center()),
                    took(v);
            return true;
        }
        if (v == QLatin1String("pagepick")) {
            KwGraphicThumbnails *row = m_window->filmStrip()->thumbnails();
            if (row->count() > 0)
                row->select(row->graphicAt(a.value(0).toInt() % row->count()));
            return true;
        }
        return false;
    }

    // What the steps did that took effect, by kind, for the run's summary.
    QString summary() const
    {
        QStringList parts;
        for (auto i = m_took.cbegin(); i != m_took.cend(); ++i)
            parts << QStringLiteral("%1 %2").arg(i.key()).arg(i.value());
        return parts.join(QStringLiteral(", "));
    }
    void took(const QString &what) { ++m_took[what]; }

    // What must hold after every step; the reason when it does not.
    QString check()
    {
        // Twice: what the first pass posts while it hands out the focus runs in the second.
        QApplication::processEvents();
        QApplication::processEvents();
        canvas()->grab();
        if (KwStatProperties *stats = openStatWindow())
            stats->grab();
        KwGraphicCollection *collection = m_window->collection();
        if (!collection)
            return QStringLiteral("the window has no document");
        if (m_window->filmStrip()->thumbnails()->count() != collection->count())
            return QStringLiteral("the film strip shows %1 graphics of %2")
                .arg(m_window->filmStrip()->thumbnails()->count())
                .arg(collection->count());
        if (m_trace) {
            KwDrawWidget *p = page();
            qInfo("  page %d of %d, %d figures, %d selected, undo step %d, editing %d, dialogs %d, "
                  "messages %d",
                  collection->currentIndex(), collection->count(), p ? p->figures().size() : -1,
                  p ? p->selection().size() : -1, p ? p->undoStack()->currentStep() : -1,
                  p ? int(p->isEditingText()) : -1, m_dialogs.dialogsRun, m_dialogs.messages.size());
            if (KwStatProperties *stats = openStatWindow()) {
                if (KwStatData3 *data = stats->mainWidget()->graph()->statData()) {
                    const KwOptionDataSet &set = data->options().dataSet(0);
                    qInfo("  statistics: kind %d, columns %d %d %d", set.graphType(), set.column(0),
                          set.column(1), set.column(2));
                }
            }
        }
        if (!m_fault.isEmpty())
            return std::exchange(m_fault, QString());
        if (KwDrawWidget *p = page()) {
            for (KwFigure *figure : p->selection())
                if (p->figures().indexOf(figure) < 0)
                    return QStringLiteral("a selected figure is not on the page");
        }
        return QString();
    }

    // One figure as the drawing file stores it, with its type and points.
    struct FigureShot
    {
        QByteArray bytes;
        int type = 0;
        QVector<KwVector> points;
    };
    static QVector<FigureShot> shoot(KwDrawWidget *p)
    {
        QVector<FigureShot> shots;
        for (KwFigure *figure : p->figures()) {
            FigureShot shot;
            QBuffer buffer(&shot.bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream stream(&buffer);
            stream.setVersion(12);
            figure->write(stream);
            shot.type = figure->type();
            for (int i = 0; i < figure->controlPoints().size(); ++i)
                shot.points << figure->controlPoints().position(i);
            shots << shot;
        }
        return shots;
    }
    // Where the page differs from the shot; empty when it is the same. A point hung on
    // another figure is placed anew when a step gives it back, to the last bits of its
    // coordinates: a figure of the same stored size whose points lie within 1e-6 of
    // those it had counts as the same.
    // A text box typed in takes its laid-out frame when the typing ends: the box at index
    // loose (-1: none) may differ in its points and stored bytes, not in its place.
    static QString difference(const QVector<FigureShot> &was, const QVector<FigureShot> &now, int loose = -1)
    {
        if (now.size() != was.size())
            return QStringLiteral("%1 figures, not %2").arg(now.size()).arg(was.size());
        for (int i = 0; i < now.size(); ++i) {
            const FigureShot &a = was.at(i);
            const FigureShot &b = now.at(i);
            if (a.bytes == b.bytes || (i == loose && a.type == b.type))
                continue;
            bool same = a.type == b.type && a.bytes.size() == b.bytes.size()
                        && a.points.size() == b.points.size();
            // A point worked out again from a stored angle (a unit circle's radius end)
            // can move by a few millionths of a unit, a hundred-millionth of a millimetre.
            for (int k = 0; same && k < a.points.size(); ++k)
                same = (a.points.at(k) - b.points.at(k)).length() <= 1e-4;
            if (!same) {
                QString text = QStringLiteral("figure %1 (type %2, was type %3) differs").arg(i).arg(b.type).arg(a.type);
                if (a.type != b.type) {
                    QStringList types[2];
                    for (const FigureShot &shot : was)
                        types[0] << QString::number(shot.type);
                    for (const FigureShot &shot : now)
                        types[1] << QString::number(shot.type);
                    return text + QStringLiteral(": types %1, were %2").arg(types[1].join(QLatin1Char(' ')), types[0].join(QLatin1Char(' ')));
                }
                for (int k = 0; k < qMin(a.points.size(), b.points.size()); ++k)
                    text += QStringLiteral("; point %1 (%2, %3), was (%4, %5)").arg(k)
                                .arg(b.points.at(k).x).arg(b.points.at(k).y)
                                .arg(a.points.at(k).x).arg(a.points.at(k).y);
                return text;
            }
        }
        return QString();
    }

private:
    // The command's action (the Delete key for delete), then Undo and Redo, each checked
    // against the page before and after it.
    bool editCommand(const QString &name)
    {
        struct Command { const char *name; KwDraw::Secondary secondary; int standard; bool undoable; };
        static const Command commands[] = {
            {"front", KwDraw::Secondary::LayoutFront, -1, true},
            {"back", KwDraw::Secondary::LayoutBack, -1, true},
            {"forward", KwDraw::Secondary::LayoutForward, -1, true},
            {"backward", KwDraw::Secondary::LayoutBackward, -1, true},
            {"reflectv", KwDraw::Secondary::ReflectVertical, -1, true},
            {"reflecth", KwDraw::Secondary::ReflectHorizontal, -1, true},
            {"reflectup", KwDraw::Secondary::ReflectObliqueUp, -1, true},
            {"reflectdown", KwDraw::Secondary::ReflectObliqueDown, -1, true},
            {"group", KwDraw::Secondary::Group, -1, true},
            {"ungroup", KwDraw::Secondary::Ungroup, -1, true},
            {"cut", KwDraw::Secondary::Count, KwMainWindow::EditCut, true},
            {"paste", KwDraw::Secondary::Count, KwMainWindow::EditPaste, true},
            {"delete", KwDraw::Secondary::Count, -1, true},
            // Neither is an undo step.
            {"removelinks", KwDraw::Secondary::RemoveLinks, -1, false},
            {"lock", KwDraw::Secondary::LockFigures, -1, false},
            {"painter", KwDraw::Secondary::FormatPainter, -1, false},
        };
        const Command *command = nullptr;
        for (const Command &c : commands)
            if (name == QLatin1String(c.name))
                command = &c;
        if (!command)
            return false;
        KwDrawWidget *p = page();
        if (!p)
            return true;
        QAction *action = command->secondary != KwDraw::Secondary::Count
                              ? m_window->secondaryAction(command->secondary)
                          : command->standard >= 0
                              ? m_window->action(KwMainWindow::StandardAction(command->standard))
                              : nullptr;
        if (action && !action->isEnabled())
            return true;
        // A figure half made changes under the user's hands; the undo check is for
        // commands on finished figures. Typing in a text box ends as a step of its own
        // when the command takes the box, before the command's step.
        // A new box left without text goes as if never made, its step with it.
        auto *editor = m_window->findChild<KwTextEditor *>();
        const bool emptyBox = p->isEditingText() && editor && editor->textEdit()
                              && editor->textEdit()->toPlainText().trimmed().isEmpty();
        const bool checked = command->undoable && !p->figureUnderCreation() && !emptyBox;
        const int typingStep = p->isEditingText() ? 1 : 0;
        const int typed = typingStep ? p->figures().indexOf(p->editedFigure()) : -1;
        const QVector<FigureShot> before = shoot(p);
        const int step = p->undoStack()->currentStep();
        if (action)
            action->trigger();
        else
            QTest::keyClick(canvas(), Qt::Key_Delete);
        took(QStringLiteral("edit ") + name);
        QApplication::processEvents();
        if (!checked || page() != p)
            return true;
        const QVector<FigureShot> after = shoot(p);
        if (difference(before, after).isEmpty())
            return true;
        const int steps = p->undoStack()->currentStep() - step;
        if (steps < 1 || steps > 1 + typingStep) {
            m_fault = QStringLiteral("%1 took the undo list from step %2 to %3")
                          .arg(name).arg(step).arg(p->undoStack()->currentStep());
            return true;
        }
        trigger(KwMainWindow::EditUndo);
        QApplication::processEvents();
        QString wrong = difference(before, shoot(p), typed);
        if (!wrong.isEmpty()) {
            m_fault = QStringLiteral("Undo of %1 did not give back the page as it was: %2").arg(name, wrong);
            return true;
        }
        trigger(KwMainWindow::EditRedo);
        QApplication::processEvents();
        wrong = difference(after, shoot(p));
        if (!wrong.isEmpty())
            m_fault = QStringLiteral("Redo of %1 did not give back the page it made: %2").arg(name, wrong);
        return true;
    }

public:
    static const QStringList &editCommands()
    {
        static const QStringList names = {
            QStringLiteral("front"), QStringLiteral("back"), QStringLiteral("forward"),
            QStringLiteral("backward"), QStringLiteral("reflectv"), QStringLiteral("reflecth"),
            QStringLiteral("reflectup"), QStringLiteral("reflectdown"), QStringLiteral("group"),
            QStringLiteral("ungroup"), QStringLiteral("cut"), QStringLiteral("paste"),
            QStringLiteral("delete"), QStringLiteral("removelinks"), QStringLiteral("lock"),
            QStringLiteral("painter")};
        return names;
    }

private:
    static QVector<QPoint> pointsOf(const Step &step, int from)
    {
        QVector<QPoint> points;
        for (int i = from; i < step.args.size(); ++i)
            points << readPoint(step.args.at(i));
        return points;
    }

    void trigger(KwMainWindow::StandardAction which)
    {
        QAction *action = m_window->action(which);
        if (action && action->isEnabled())
            action->trigger();
    }

    bool chooseTool(const QString &name)
    {
        QAction *action = m_window->toolAction(name);
        if (!action)
            return false;
        action->trigger();
        return true;
    }

    bool creating() const { return page() && page()->figureUnderCreation(); }

    // The tool, then its creation gestures: a drag from the first point to the second,
    // clicks at the others while the figure still wants points, a double click that
    // ends a polygon, and Escape for what is still unfinished.
    bool useTool(const QString &name, const QVector<QPoint> &points)
    {
        if (!chooseTool(name))
            return false;
        if (points.isEmpty())
            return true;
        const int before = page() ? page()->figures().size() : 0;
        const auto count = qScopeGuard([&] {
            if (page() && page()->figures().size() > before)
                took(QStringLiteral("made"));
        });
        if (points.size() == 1) {
            clickAt(canvas(), points.at(0));
        } else {
            drag(canvas(), points.at(0), points.at(1));
            for (int i = 2; i < points.size() && creating(); ++i)
                clickAt(canvas(), points.at(i));
        }
        if (creating()) {
            moveTo(canvas(), points.last());
            QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, points.last());
        }
        if (creating())
            QTest::keyClick(canvas(), Qt::Key_Escape);
        return true;
    }

    void typeText(const QString &text)
    {
        if (!page() || !page()->isEditingText() || text.isEmpty())
            return;
        auto *editor = m_window->findChild<KwTextEditor *>();
        if (!editor || !editor->textEdit() || !editor->textEdit()->isVisible())
            return;
        editor->textEdit()->setFocus();
        QTest::keyClicks(editor->textEdit(), text);
        took(QStringLiteral("typed"));
    }

    // Selects the first figure of the type on the page by a click at its middle; with
    // open, clicks its properties icon too, which opens its window.
    void pickFigure(int type, bool open)
    {
        KwDrawWidget *p = page();
        if (!p)
            return;
        for (KwFigure *figure : p->figures()) {
            if (figure->type() != type)
                continue;
            const QPoint middle = p->toWidget((figure->controlPoints().position(0)
                                               + figure->controlPoints().position(2))
                                              * 0.5)
                                  + p->mapTo(canvas(), QPoint(0, 0));
            chooseTool(QStringLiteral("toolSelect"));
            clickAt(canvas(), middle);
            if (open && p->selection().size() == 1) {
                // The properties icon beside the selection, where its painting put it.
                canvas()->grab();
                clickAt(canvas(), p->toWidget(p->propertiesPos()) + p->mapTo(canvas(), QPoint(0, 0)));
            }
            return;
        }
    }

    KwConstantController *controller() const
    {
        auto *collection = qobject_cast<KwDrawCollection *>(canvas());
        return collection ? collection->constants() : nullptr;
    }

    // The constant's value typed into its box; a graph whose constants the controller does
    // not list still shows the animation range of the constants it uses, which takes the
    // value as its number of steps.
    void setConstant(int index, const QString &value)
    {
        KwConstantController *c = controller();
        if (!c || !c->isVisible())
            return;
        KwConstantWidget *widget = c->constantWidget(index);
        if (widget && widget->isVisible()) {
            widget->valueBox()->selectAll();
            QTest::keyClicks(widget->valueBox(), value);
            QTest::keyClick(widget->valueBox(), Qt::Key_Return);
            took(QStringLiteral("constant"));
        } else if (KwConstantRangeWidget *range = c->rangeWidget(); range && range->isVisible()) {
            range->rangeSlider()->setValue(qAbs(value.toInt()) + 1);
            QTest::mouseClick(range->gradedButton(), Qt::LeftButton);
            took(QStringLiteral("range"));
        }
    }

public:
    // The statistics window open on the screen, if any.
    static KwStatProperties *openStatWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *stats = qobject_cast<KwStatProperties *>(top))
                if (stats->isVisible())
                    return stats;
        return nullptr;
    }

private:
    StepDialogs &m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    // KW_RANDOM_TRACE: each step's outcome in the output, for finding a short replay.
    const bool m_trace = !qEnvironmentVariableIsEmpty("KW_RANDOM_TRACE");
    const QString m_folder;
    qint64 m_clockAhead = 0;
    QStringList m_saved;
    QMap<QString, int> m_took;
    QString m_fault; // what the last edit step's undo check found wrong
};

} // namespace
