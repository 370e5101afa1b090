// Ordinary steps inside a graph figure being edited on the drawing page and inside a
// statistics figure's window, in seeded random order and as fixed scripts. After every
// step that moves the undo list, Undo gives back the page as it was and Redo the page the
// step made; now and then the drawing is saved and opened in a second window, which must
// show the same figure; a statistics window closed leaves the page's figure drawn as a
// figure made afresh from the same data.
//
// A step is one line of text ("mode ruler", "drag 200,300 600,300", "cell 2 0 7"); points
// are thousandths of the graph figure's frame (or of the statistics graph's widget), so a
// script replays whatever the window's size. A failing run prints its seed and steps:
//   KW_RANDOM_SEED=7 KW_RANDOM_STEPS=200 build/tests/tst_draw_editorsteps graphStepsKeepUndo
//   KW_RANDOM_SCRIPT="mode ruler; drag 100,900 500,900; undo" build/tests/tst_draw_editorsteps graphScripts
// KW_RANDOM_SEEDS and KW_RANDOM_STEPS set how many seeds and steps; KW_RANDOM_TRACE=1
// prints each step.
#include "kwtest.h"
#include "kwtestsanitized.h"
#include "tst_randomsteps_report.h"
#include "tst_randomsteps_steps.h"
#include "kwtestfigurepoints.h"

#include "draw/canvas/kwgrapheditortoolbar.h"
#include "figures/framework/gadfactory.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figures/statgraph/kwfigstat.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/overlays/kwgraphoverlaylist.h"
#include "graph/widget/kwgraphwidget.h"
#include "stats/pages/kwsgraphoptionsdlg.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// Near half a minute plain and under the sanitizers (where CI runs it) on two cores; the
// environment asks for more.
constexpr int defaultSeeds = 2;
constexpr int defaultSteps = KwTest::sanitized ? 30 : 50;
int seedCount()
{
    return environmentNumber("KW_RANDOM_SEED", 0) > 0 ? 1 : environmentNumber("KW_RANDOM_SEEDS", defaultSeeds);
}
int stepCount() { return environmentNumber("KW_RANDOM_STEPS", defaultSteps); }

// The dialogs of the steps: those of the page's steps, and the statistics options dialog
// putting the data set it opens on a column (or on none).
class EditorDialogs : public StepDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options)
            return StepDialogs::exec(dialog);
        ++dialogsRun;
        if (dataSetColumn < -1)
            return QDialog::Rejected;
        options->show();
        auto *column = shownChild<QComboBox>(options, QStringLiteral("column1"));
        const int at = column ? column->findData(dataSetColumn) : -1;
        if (at < 0) {
            options->hide();
            return QDialog::Rejected;
        }
        column->setCurrentIndex(at);
        QTest::mouseClick(options->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        options->hide();
        return options->result();
    }
    int dataSetColumn = -2; // the column chosen for the data set; -2 cancels
};

// The page's figures as stored, a statistics figure by what its data holds: a cell
// emptied keeps its place in the column's list, and an empty cell of no mark counts as
// none (typing into a new cell and undoing it leaves such a place behind).
QVector<Driver::FigureShot> pageState(KwDrawWidget *page)
{
    QVector<Driver::FigureShot> shots = Driver::shoot(page);
    for (int i = 0; i < shots.size(); ++i) {
        auto *stat = qobject_cast<KwFigStat *>(page->figures().at(i));
        if (!stat)
            continue;
        QString text = stat->statData().toRecordText(0);
        static const QRegularExpression emptyCell(
            QStringLiteral("<\\|~\\d+=<\\|~\\d+=<\\|m_raw=\\|>\\s*<\\|m_state=1\\|>\\s*<\\|pos=\\d+\\|>\\s*\\|>\\|>\\s*"));
        static const QRegularExpression listSize(QStringLiteral("<\\|listSize=\\d+\\|>"));
        static const QRegularExpression index(QStringLiteral("~\\d+="));
        text.remove(emptyCell).remove(listSize).replace(index, QStringLiteral("~="));
        shots[i].bytes = text.toUtf8();
    }
    return shots;
}

QPoint permille(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy.at(0).toInt(), xy.at(1).toInt()) : QPoint(500, 500);
}

// The steps inside the editors, on the window of a page Driver. Points p of the graph are
// thousandths of its frame ("250,700"), the nth point of its curves ("c17") or a point of
// its plane ("w2,1").
//   graph: mode NAME (a graph editor toolbar button: select table markedPoint ruler
//   integral arcLength tangentLine zoom threeD mask zUp zLeft zRight), functions F (the
//   editor's Quick Entry with F typed, | between functions, _ for none; no F cancels),
//   click p, drag p p, key NAME (Left Right Up Down Home PageUp PageDown Delete X Y Z),
//   wheel +|-, open p ok|cancel (a double click, its dialog answered so), menu p N|TEXT
//   (the right button, the menu's Nth entry or the one of that text chosen), leave (a
//   click on the empty page), back (a click on the graph selects it again), undo, redo,
//   saveopen
//   statistics: cell R C V [V|undo], erase R C (Delete on the cell), dataset N C (data set
//   N's options put it on column C, -1 none), clear N (data set N's "Clear"), kind K,
//   mark I p (data mark I dragged to p, thousandths of the graph), statundo, statredo (the
//   window's Ctrl+Z and Ctrl+Y), ok, escape (closing it), reopen, saveopen
class EditorSteps
{
public:
    EditorSteps(EditorDialogs &dialogs, Driver &driver, const QString &folder)
        : m_dialogs(dialogs), m_driver(driver), m_folder(folder)
    {
    }

    KwDrawWidget *page() const { return m_driver.page(); }
    // The undo list's step once the figure is made: Undo goes no further back.
    void setFirstStep()
    {
        m_firstStep = page() ? page()->undoStack()->currentStep() : 0;
        if (page())
            m_history[m_firstStep] = pageState(page());
    }
    QWidget *canvas() const { return m_driver.canvas(); }
    KwDraw *window() const { return m_driver.window(); }

    KwFigGraph *graphFigure() const
    {
        KwDrawWidget *p = page();
        if (!p)
            return nullptr;
        for (KwFigure *figure : p->figures())
            if (auto *graph = qobject_cast<KwFigGraph *>(figure))
                return graph;
        return nullptr;
    }
    KwFigStat *statFigure() const
    {
        KwDrawWidget *p = page();
        if (!p)
            return nullptr;
        for (KwFigure *figure : p->figures())
            if (auto *stat = qobject_cast<KwFigStat *>(figure))
                return stat;
        return nullptr;
    }

    // A canvas point at thousandths of the figure's frame.
    QPoint inFrame(const KwFigure *figure, const QPoint &at) const
    {
        KwDrawWidget *p = page();
        const QPoint offset = p->mapTo(canvas(), QPoint(0, 0));
        const QRect frame(p->toWidget(figure->controlPoints().position(0)) + offset,
                          p->toWidget(figure->controlPoints().position(2)) + offset);
        const QRect f = frame.normalized();
        return f.topLeft() + QPoint(f.width() * at.x() / 1000, f.height() * at.y() / 1000);
    }

    // A point of the graph's frame as a step names it: thousandths of the frame ("250,700"),
    // the nth point of the curves as the figure draws them ("c17"), or a point of the
    // graph's plane ("w2,1").
    QPoint graphPoint(KwFigGraph *graph, const QString &text) const
    {
        if (text.startsWith(QLatin1Char('w'))) {
            const QStringList xy = text.mid(1).split(QLatin1Char(','));
            const KwVector pixel = graph->scene().plane().toScreen(xy.value(0).toDouble(), xy.value(1).toDouble());
            KwDrawWidget *p = page();
            return p->toWidget(pixel * graph->controlPoints().usableScale()) + p->mapTo(canvas(), QPoint(0, 0));
        }
        if (!text.startsWith(QLatin1Char('c')))
            return inFrame(graph, permille(text));
        const QImage picture = figurePicture(graph);
        QVector<QPoint> curve;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3) {
                const QColor c = picture.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 90 && c.green() < 90)
                    curve << QPoint(x, y);
            }
        if (curve.isEmpty())
            return inFrame(graph, QPoint(500, 500));
        const QPoint at = curve.at(text.mid(1).toInt() % curve.size());
        return inFrame(graph, QPoint(at.x() * 1000 / picture.width(), at.y() * 1000 / picture.height()));
    }

    Step randomGraphStep(QRandomGenerator &random)
    {
        // A figure deleted or dragged out of sight is brought back.
        if (!graphFigure() && page() && page()->undoStack()->currentStep() > m_firstStep)
            return {QStringLiteral("undo"), {}};
        if (KwFigGraph *graph = graphFigure()) {
            const QRect shown = canvas()->visibleRegion().boundingRect();
            const QRect frame(inFrame(graph, QPoint(0, 0)), inFrame(graph, QPoint(1000, 1000)));
            if (!shown.contains(frame) && page()->undoStack()->currentStep() > m_firstStep)
                return {QStringLiteral("undo"), {}};
        }
        auto pick = [&](const QStringList &list) { return list.at(random.bounded(list.size())); };
        auto point = [&] {
            // Half of them on a curve, where tangents, tables and marked points are made.
            if (random.bounded(2))
                return QStringLiteral("c%1").arg(random.bounded(10000));
            return QStringLiteral("%1,%2").arg(40 + random.bounded(920)).arg(40 + random.bounded(920));
        };
        static const QStringList modes = {QStringLiteral("select"), QStringLiteral("table"),
                                          QStringLiteral("markedPoint"), QStringLiteral("ruler"),
                                          QStringLiteral("integral"), QStringLiteral("arcLength"),
                                          QStringLiteral("tangentLine"), QStringLiteral("zoom"),
                                          QStringLiteral("threeD"), QStringLiteral("mask"),
                                          QStringLiteral("zUp"), QStringLiteral("zLeft"), QStringLiteral("zRight")};
        static const QStringList keys = {QStringLiteral("Left"), QStringLiteral("Right"),
                                         QStringLiteral("Up"), QStringLiteral("Down"),
                                         QStringLiteral("Home"), QStringLiteral("PageUp"),
                                         QStringLiteral("PageDown"), QStringLiteral("Delete"),
                                         QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
        static const WeightedVerb verbs[] = {{9, "mode"}, {2, "functions"}, {8, "click"}, {12, "drag"},
                                         {2, "open"}, {4, "menu"},
                                         {5, "key"}, {2, "wheel"}, {2, "leave"}, {3, "back"},
                                         {5, "undo"}, {3, "redo"}, {2, "saveopen"}};
        const QString verb = drawVerb(random, verbs);
        if (verb == QLatin1String("mode")) {
            // The two toggles less often than the modes.
            QString mode = pick(modes);
            if (modes.indexOf(mode) >= 8 && random.bounded(3) > 0)
                mode = modes.at(random.bounded(8));
            return {verb, {mode}};
        }
        if (verb == QLatin1String("functions")) {
            // One function, several (| between them), none left, or the editor cancelled.
            static const QStringList several = {QStringLiteral("y=x^2|y=2*x+1"),
                                                QStringLiteral("y=sin(x)|y=x/2|y=4-x^2"), QStringLiteral("_")};
            switch (random.bounded(4)) {
            case 0: return {verb, {}};
            case 1: return {verb, {pick(several)}};
            default: return {verb, {pick(functions)}};
            }
        }
        if (verb == QLatin1String("click"))
            return {verb, {point()}};
        if (verb == QLatin1String("drag")) {
            // In the select mode a drag off the graph's items moves the figure: a short one.
            if (page() && page()->graphEditMode() == 0) {
                const int x = 100 + random.bounded(800), y = 100 + random.bounded(800);
                return {verb, {QStringLiteral("%1,%2").arg(x).arg(y),
                               QStringLiteral("%1,%2").arg(x + random.bounded(200) - 100).arg(y + random.bounded(200) - 100)}};
            }
            return {verb, {point(), point()}};
        }
        if (verb == QLatin1String("key"))
            return {verb, {pick(keys)}};
        if (verb == QLatin1String("open"))
            return {verb, {point(), random.bounded(2) ? QStringLiteral("ok") : QStringLiteral("cancel")}};
        if (verb == QLatin1String("menu"))
            return {verb, {point(), QString::number(random.bounded(30))}};
        if (verb == QLatin1String("wheel"))
            return {verb, {random.bounded(2) ? QStringLiteral("+") : QStringLiteral("-")}};
        return {verb, {}};
    }

    Step randomStatStep(QRandomGenerator &random)
    {
        auto pick = [&](const QStringList &list) { return list.at(random.bounded(list.size())); };
        auto point = [&] {
            return QStringLiteral("%1,%2").arg(40 + random.bounded(920)).arg(40 + random.bounded(920));
        };
        if (!Driver::openStatWindow())
            return random.bounded(4) ? Step{QStringLiteral("reopen"), {}} : Step{QStringLiteral("saveopen"), {}};
        static const WeightedVerb verbs[] = {{14, "cell"}, {3, "erase"}, {4, "dataset"}, {2, "clear"},
                                         {3, "kind"}, {6, "mark"}, {5, "statundo"}, {3, "statredo"},
                                         {1, "ok"}, {1, "escape"}, {1, "saveopen"}};
        const QString verb = drawVerb(random, verbs);
        if (verb == QLatin1String("cell")) {
            Step cell{verb, {QString::number(random.bounded(8)), QString::number(random.bounded(3)), pick(values)}};
            if (random.bounded(3) == 0)
                cell.args << (random.bounded(2) ? pick(values) : QStringLiteral("undo"));
            return cell;
        }
        if (verb == QLatin1String("erase"))
            return {verb, {QString::number(random.bounded(8)), QString::number(random.bounded(3))}};
        if (verb == QLatin1String("dataset"))
            return {verb, {QString::number(1 + random.bounded(6)), QString::number(random.bounded(4) - 1)}};
        if (verb == QLatin1String("clear"))
            return {verb, {QString::number(1 + random.bounded(6))}};
        if (verb == QLatin1String("kind")) {
            // The kinds one or two columns of plain numbers draw.
            static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 24};
            return {verb, {QString::number(kinds[random.bounded(int(sizeof kinds / sizeof *kinds))])}};
        }
        if (verb == QLatin1String("mark"))
            return {verb, {QString::number(random.bounded(12)), point()}};
        return {verb, {}};
    }

    // Does the step; false for a verb it does not know.
    bool run(const Step &step)
    {
        const QString &v = step.verb;
        const QStringList &a = step.args;
        if (v == QLatin1String("mode")) {
            if (QWidget *bar = window()->drawCollection()->graphEditorToolbar(); bar && bar->isVisible()) {
                if (auto *button = bar->findChild<QAbstractButton *>(a.value(0)); button && button->isVisible())
                    button->click();
            }
            return true;
        }
        if (v == QLatin1String("functions")) {
            QWidget *bar = window()->drawCollection()->graphEditorToolbar();
            if (bar && bar->isVisible()) {
                // "_" empties the entry: a space is all that is typed.
                m_dialogs.function = step.rest(0) == QLatin1String("_") ? QStringLiteral(" ")
                                                                        : step.rest(0).replace(QLatin1Char('|'), QLatin1Char('\n'));
                bar->findChild<QAbstractButton *>(QStringLiteral("editFunctions"))->click();
                m_dialogs.function.clear();
            }
            return true;
        }
        if (v == QLatin1String("click") || v == QLatin1String("drag")) {
            KwFigGraph *graph = graphFigure();
            if (!graph)
                return true;
            const QPoint from = graphPoint(graph, a.value(0));
            if (v == QLatin1String("click"))
                clickAt(canvas(), from);
            else
                handDrag(canvas(), from, graphPoint(graph, a.value(1)));
            return true;
        }
        if (v == QLatin1String("open")) {
            // A double click: an overlay's properties, or the graph's own (cancelled).
            KwFigGraph *graph = graphFigure();
            if (!graph)
                return true;
            const QPoint at = graphPoint(graph, a.value(0));
            m_dialogs.acceptOthers = a.value(1) == QLatin1String("ok");
            clickAt(canvas(), at);
            QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, at);
            m_dialogs.acceptOthers = false;
            return true;
        }
        if (v == QLatin1String("menu")) {
            // The right button at the point; the menu's entry N (of those enabled, without a
            // menu of their own) is chosen, or none.
            KwFigGraph *graph = graphFigure();
            if (!graph)
                return true;
            bool numbered = false;
            const int entry = a.value(1).toInt(&numbered);
            const QString named = numbered ? QString() : step.rest(1);
            QString chosen;
            QTimer::singleShot(100, [entry, named, &chosen] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                QList<QAction *> entries;
                for (QAction *action : menu->actions())
                    if (action->isEnabled() && action->isVisible() && !action->isSeparator() && !action->menu())
                        entries << action;
                QAction *action = entries.isEmpty() ? nullptr : entries.at(entry % entries.size());
                if (!named.isEmpty()) {
                    action = nullptr;
                    for (QAction *e : entries)
                        if (e->text() == named)
                            action = e;
                }
                menu->close();
                if (action) {
                    chosen = action->text();
                    action->trigger();
                }
            });
            const QPoint at = graphPoint(graph, a.value(0));
            moveTo(canvas(), at + QPoint(2, 0));
            moveTo(canvas(), at);
            QTest::mousePress(canvas(), Qt::RightButton, Qt::NoModifier, at);
            QTest::mouseRelease(canvas(), Qt::RightButton, Qt::NoModifier, at);
            QApplication::processEvents();
            if (m_trace && !chosen.isEmpty())
                qInfo("  chose \"%s\"", qPrintable(chosen));
            return true;
        }
        if (v == QLatin1String("key")) {
            static const QMap<QString, Qt::Key> keys = {
                {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
                {QStringLiteral("Up"), Qt::Key_Up}, {QStringLiteral("Down"), Qt::Key_Down},
                {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("PageUp"), Qt::Key_PageUp},
                {QStringLiteral("PageDown"), Qt::Key_PageDown}, {QStringLiteral("Delete"), Qt::Key_Delete},
                {QStringLiteral("X"), Qt::Key_X}, {QStringLiteral("Y"), Qt::Key_Y}, {QStringLiteral("Z"), Qt::Key_Z}};
            if (!keys.contains(a.value(0)))
                return false;
            QTest::keyClick(canvas(), keys.value(a.value(0)));
            return true;
        }
        if (v == QLatin1String("wheel")) {
            KwFigGraph *graph = graphFigure();
            if (!graph)
                return true;
            const QPoint over = inFrame(graph, QPoint(400, 400));
            moveTo(canvas(), over);
            QWheelEvent wheel(QPointF(over), QPointF(canvas()->mapToGlobal(over)), QPoint(),
                              QPoint(0, a.value(0) == QLatin1String("+") ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas(), &wheel);
            return true;
        }
        if (v == QLatin1String("leave")) {
            // Below and right of every figure the steps make.
            QRect shown = canvas()->visibleRegion().boundingRect();
            window()->toolAction(QStringLiteral("toolSelect"))->trigger();
            clickAt(canvas(), shown.bottomRight() - QPoint(30, 30));
            return true;
        }
        if (v == QLatin1String("back")) {
            KwFigGraph *graph = graphFigure();
            if (graph && page()->selection().indexOf(graph) < 0) {
                window()->toolAction(QStringLiteral("toolSelect"))->trigger();
                clickAt(canvas(), inFrame(graph, QPoint(150, 150)));
            }
            return true;
        }
        if (v == QLatin1String("undo") || v == QLatin1String("redo")) {
            // The steps that made the figure stay.
            if (v == QLatin1String("undo") && page() && page()->undoStack()->currentStep() <= m_firstStep)
                return true;
            QAction *action = window()->action(v == QLatin1String("undo") ? KwMainWindow::EditUndo
                                                                          : KwMainWindow::EditRedo);
            if (action->isEnabled())
                action->trigger();
            return true;
        }
        if (v == QLatin1String("saveopen"))
            return saveAndOpen(), true;
        // The statistics window.
        if (v == QLatin1String("cell"))
            return m_driver.run(step);
        KwStatProperties *stats = Driver::openStatWindow();
        if (v == QLatin1String("erase")) {
            if (stats) {
                KwSDataTable *table = stats->mainWidget()->dataTable();
                QApplication::setActiveWindow(stats);
                table->setFocus();
                table->setCurrentCell(a.value(0).toInt(), a.value(1).toInt());
                QTest::keyClick(table, Qt::Key_Delete);
            }
            return true;
        }
        if (v == QLatin1String("dataset")) {
            const int n = qBound(1, a.value(0).toInt(), 6);
            if (stats) {
                QPushButton *button = stats->mainWidget()->toolbar()->dataSetButton(n - 1);
                if (button->isEnabled()) {
                    m_dialogs.dataSetColumn = a.value(1).toInt();
                    QTest::mouseClick(button, Qt::LeftButton);
                    m_dialogs.dataSetColumn = -2;
                }
            }
            return true;
        }
        if (v == QLatin1String("clear")) {
            const int n = qBound(1, a.value(0).toInt(), 6);
            if (stats) {
                QPushButton *button = stats->mainWidget()->toolbar()->dataSetButton(n - 1);
                chooseFromContextMenu(QStringLiteral("Clear"));
                stats->mainWidget()->toolbar()->rightClickDataset(button->mapToGlobal(QPoint(5, 5)), n);
            }
            return true;
        }
        if (v == QLatin1String("kind"))
            return m_driver.run({QStringLiteral("statkind"), a});
        if (v == QLatin1String("mark")) {
            if (stats) {
                KwStatWidget *graph = stats->mainWidget()->graph();
                const std::vector<KwSRegionRec> &marks = graph->hitRegions().regionRecs();
                std::vector<QPoint> hits;
                for (const KwSRegionRec &mark : marks)
                    if (mark.shape == -1 && mark.rect.width() > 2 && mark.rect.height() > 2)
                        hits.push_back(mark.rect.center().toPoint());
                if (!hits.empty()) {
                    const double scale = graph->viewScale();
                    const QPoint from = hits.at(size_t(a.value(0).toInt()) % hits.size()) * scale;
                    const QPoint p = permille(a.value(1));
                    handDrag(graph, from, QPoint(graph->width() * p.x() / 1000, graph->height() * p.y() / 1000));
                }
            }
            return true;
        }
        if (v == QLatin1String("statundo") || v == QLatin1String("statredo")) {
            if (stats) {
                QApplication::setActiveWindow(stats);
                stats->mainWidget()->dataTable()->setFocus();
                if (v == QLatin1String("statundo"))
                    QTest::keyClick(stats->mainWidget()->dataTable(), Qt::Key_Z, Qt::ControlModifier);
                else
                    QTest::keyClick(stats->mainWidget()->dataTable(), Qt::Key_Y, Qt::ControlModifier);
            }
            return true;
        }
        if (v == QLatin1String("ok")) {
            if (stats) {
                m_driver.run({QStringLiteral("statok"), {}});
                m_closed = true;
            }
            return true;
        }
        if (v == QLatin1String("escape")) {
            // The window closed with its Escape key: it only hides, as OK does.
            if (stats) {
                QApplication::setActiveWindow(stats);
                QTest::keyClick(stats, Qt::Key_Escape);
                m_closed = true;
            }
            return true;
        }
        if (v == QLatin1String("reopen"))
            return m_driver.run({QStringLiteral("pickstat"), {}});
        return false;
    }

    // What must hold after the step: the page's own checks, then Undo and Redo of what
    // the step did to the undo list, the statistics figure after its window closed, and
    // what the last Save and Open found.
    QString check(const Step &step, const QVector<Driver::FigureShot> &before, int stepBefore)
    {
        QString wrong = m_driver.check();
        if (!wrong.isEmpty())
            return wrong;
        if (!m_fault.isEmpty())
            return std::exchange(m_fault, QString());
        KwDrawWidget *p = page();
        if (!p)
            return QString();
        if (m_closed) {
            m_closed = false;
            if (KwFigStat *stat = statFigure()) {
                wrong = statPictureDiffers(stat);
                if (!wrong.isEmpty())
                    return wrong;
            }
        }
        const int stepAfter = p->undoStack()->currentStep();
        const QVector<Driver::FigureShot> after = pageState(p);
        if (stepAfter == stepBefore) {
            // A change the undo list does not hold (the mask, a turn in 3-D): the pages seen
            // at the steps before are not those Undo gives back any more.
            if (!Driver::difference(before, after).isEmpty())
                m_history.clear();
            // Typing undone at once leaves the typing to redo, not what was undone before.
            if (step.verb == QLatin1String("cell") && step.args.contains(QStringLiteral("undo")))
                forgetAbove(stepAfter);
            m_history[stepAfter] = after;
            return QString();
        }
        static const QStringList moves = {QStringLiteral("undo"), QStringLiteral("redo"),
                                          QStringLiteral("statundo"), QStringLiteral("statredo")};
        if (moves.contains(step.verb)) {
            if (m_history.contains(stepAfter)) {
                wrong = Driver::difference(m_history.value(stepAfter), after);
                if (!wrong.isEmpty())
                    return QStringLiteral("%1 to step %2 did not give back the page seen there: %3")
                        .arg(step.verb).arg(stepAfter).arg(wrong);
            }
        } else {
            // A new step: what was undone before it is gone.
            forgetAbove(qMin(stepBefore, stepAfter));
            m_history[stepBefore] = before;
        }
        // Back to where the step began and on again to where it ended, from the window's
        // Edit menu (the statistics window's own Ctrl+Z replays the same list).
        const bool forward = stepAfter > stepBefore;
        auto stepTo = [&](int target, bool back) {
            for (int guard = 0; p->undoStack()->currentStep() != target && guard < 50; ++guard) {
                QAction *action = window()->action(back ? KwMainWindow::EditUndo : KwMainWindow::EditRedo);
                if (!action->isEnabled())
                    break;
                action->trigger();
                QApplication::processEvents();
            }
            canvas()->grab();
            return p->undoStack()->currentStep() == target;
        };
        if (!stepTo(stepBefore, forward))
            return QStringLiteral("the undo list did not go back from step %1 to %2").arg(stepAfter).arg(stepBefore);
        wrong = Driver::difference(before, pageState(p));
        if (!wrong.isEmpty())
            return QStringLiteral("%1 did not give back the page as it was: %2")
                .arg(forward ? QStringLiteral("Undo") : QStringLiteral("Redo"), wrong);
        if (!stepTo(stepAfter, !forward))
            return QStringLiteral("the undo list did not go on from step %1 to %2").arg(stepBefore).arg(stepAfter);
        wrong = Driver::difference(after, pageState(p));
        if (!wrong.isEmpty())
            return QStringLiteral("%1 did not give back the page the step made: %2")
                .arg(forward ? QStringLiteral("Redo") : QStringLiteral("Undo"), wrong);
        m_history[stepAfter] = after;
        return QString();
    }

private:
    // The drawing saved and opened in a window of its own: its figures are stored as those
    // of the page, and the graph figure is drawn as on the page.
    void saveAndOpen()
    {
        KwDrawWidget *p = page();
        if (!p)
            return;
        const QString path = QDir(m_folder).filePath(QStringLiteral("editor-%1.%2").arg(++m_saves)
                                                         .arg(m_saves % 2 ? QStringLiteral("kwdx") : QStringLiteral("kwd")));
        if (!window()->saveFile(path)) {
            m_fault = QStringLiteral("the drawing was not saved");
            return;
        }
        auto other = makeWindow();
        other->resize(window()->size());
        other->show();
        if (!QTest::qWaitForWindowExposed(other.get()))
            return;
        other->openFile(path);
        KwDrawWidget *opened = pageOf(other.get());
        if (!opened) {
            m_fault = QStringLiteral("the saved drawing did not open");
            return;
        }
        const QString wrong = Driver::difference(pageState(p), pageState(opened));
        if (!wrong.isEmpty()) {
            m_fault = QStringLiteral("the saved and opened drawing differs: ") + wrong;
            return;
        }
        // The graph drawn as the page draws it against the opened one.
        KwFigGraph *graph = graphFigure();
        KwFigGraph *copy = nullptr;
        for (KwFigure *figure : opened->figures())
            if ((copy = qobject_cast<KwFigGraph *>(figure)))
                break;
        // Files keep no mask: "Mask/Hide Graphs" hides the curves of the graph shown only.
        // Nor what a tool shows while it is used: an arc length's ends moved to a point
        // without a drag stay shown until the next press in its mode.
        if (!graph || !copy || graph->scene().options().hideAll())
            return;
        if (const KwG5UiInterface *tool = graph->scene().controller();
            tool && tool->isBuildingOverlay())
            return;
        // The opened drawing has nothing selected; a selected overlay is drawn marked.
        graph->clearInnerSelection();
        const QImage here = figurePicture(graph);
        const QImage there = figurePicture(copy);
        const int differ = differingPixels(here, there);
        if (differ != 0) {
            KwTest::saveImage(here, QStringLiteral("editorsteps-graph-page"));
            KwTest::saveImage(there, QStringLiteral("editorsteps-graph-opened"));
            m_fault = QStringLiteral("the opened graph differs from the page's in %1 pixels").arg(differ);
        }
    }

    void forgetAbove(int step)
    {
        while (!m_history.isEmpty() && m_history.lastKey() > step)
            m_history.erase(std::prev(m_history.end()));
    }

    // The figure's own paint of its graph into an image of its frame, on white.
    template<typename Figure>
    static QImage figurePicture(const Figure *figure)
    {
        const QRect frame = figure->graphRect();
        QImage image(frame.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(QPoint(1, 1) - frame.topLeft());
        figure->drawLine(&painter, KwPen(), QBrush(), nullptr);
        return image;
    }

    static int differingPixels(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    // The page's statistics figure against one made afresh from its data and options in a
    // window of its own: the same picture.
    QString statPictureDiffers(KwFigStat *stat)
    {
        auto fresh = makeWindow();
        auto *copy = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
        KwDrawWidget *freshPage = pageOf(fresh.get());
        static_cast<KwFigure *>(copy)->setPage(freshPage);
        freshPage->figures().append(copy);
        copy->setScale(page()->resolution());
        KwTest::place(*copy, {stat->controlPoints().position(0), stat->controlPoints().position(1),
                              stat->controlPoints().position(2), stat->controlPoints().position(3)});
        copy->statData().copyFrom(stat->statData());
        copy->refreshData();
        const QImage here = figurePicture(stat);
        const QImage there = figurePicture(copy);
        const int differ = differingPixels(here, there);
        if (differ == 0)
            return QString();
        KwTest::saveImage(here, QStringLiteral("editorsteps-stat-page"));
        KwTest::saveImage(there, QStringLiteral("editorsteps-stat-fresh"));
        return QStringLiteral("the page's statistics figure differs from one drawn afresh in %1 pixels").arg(differ);
    }

    EditorDialogs &m_dialogs;
    Driver &m_driver;
    const QString m_folder;
    const bool m_trace = !qEnvironmentVariableIsEmpty("KW_RANDOM_TRACE");
    int m_saves = 0;
    int m_firstStep = 0;
    // The page as it was seen at each step of the undo list.
    QMap<int, QVector<Driver::FigureShot>> m_history;
    bool m_closed = false;
    QString m_fault;
};

} // namespace

class TestEditorSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        installCrashReport();
    }
    void init()
    {
        KwTest::resetGlobals();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { setReport({}); }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void graphScripts_data();
    void graphScripts();
    void graphStepsKeepUndo_data() { seeds(); }
    void graphStepsKeepUndo();
    void statScripts_data();
    void statScripts();
    void statStepsKeepUndo_data() { seeds(); }
    void statStepsKeepUndo();

private:
    static void seeds();
    // Starts the window with the figure the steps work in (made by the page's steps), then
    // runs the steps one by one and stops at the first whose checks fail.
    void runSteps(const QString &title, const QStringList &start,
                  const std::function<bool(EditorSteps &, int, Step *)> &next);
    // The steps of a script ("name args; name args; ...") after the start.
    void runScript(const QString &script, const QStringList &start);
    // The steps a seed draws, as many as KW_RANDOM_STEPS asks (or the default).
    void runSeed(const QString &what, int seed, const QStringList &start,
                 Step (EditorSteps::*draw)(QRandomGenerator &));

    EditorDialogs m_dialogs;
};

void TestEditorSteps::seeds()
{
    QTest::addColumn<int>("seed");
    const int only = environmentNumber("KW_RANDOM_SEED", 0);
    if (only > 0) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(only))) << only;
        return;
    }
    for (int seed = 1; seed <= seedCount(); ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestEditorSteps::runSteps(const QString &title, const QStringList &start,
                               const std::function<bool(EditorSteps &, int, Step *)> &next)
{
    static int runs = 0;
    const QString folder = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("editor-%1").arg(++runs));
    Driver driver(m_dialogs, folder);
    EditorSteps steps(m_dialogs, driver, folder);
    for (const QString &line : start)
        driver.run(Step::parse(line));
    QVERIFY2(steps.graphFigure() || steps.statFigure(), "the figure to edit was not made");
    steps.setFirstStep();
    QByteArray report = title.toUtf8() + '\n';
    QStringList done;
    Step step;
    const bool trace = !qEnvironmentVariableIsEmpty("KW_RANDOM_TRACE");
    for (int n = 0; next(steps, n, &step); ++n) {
        const QString line = QStringLiteral("%1: %2").arg(n + 1, 3).arg(step.text());
        report += "  " + line.toUtf8() + '\n';
        setReport(report);
        done << step.text();
        if (trace)
            qInfo("%s", qPrintable(line));
        KwDrawWidget *p = steps.page();
        const QVector<Driver::FigureShot> before = p ? pageState(p) : QVector<Driver::FigureShot>();
        const int stepBefore = p ? p->undoStack()->currentStep() : 0;
        if (!steps.run(step))
            QFAIL(qPrintable(QStringLiteral("unknown step \"%1\"").arg(step.text())));
        QApplication::processEvents();
        if (trace) {
            KwFigure *figure = steps.graphFigure() ? static_cast<KwFigure *>(steps.graphFigure()) : steps.statFigure();
            if (figure && steps.page()) {
                const QPoint a = steps.inFrame(figure, QPoint(0, 0)), b = steps.inFrame(figure, QPoint(1000, 1000));
                QStringList overlays;
                if (KwFigGraph *graph = steps.graphFigure())
                    for (KwGraphOverlayList *list : graph->scene().overlayLists())
                        overlays << QString::number(list->size());
                qInfo("  frame %d,%d %d,%d of %d,%d shown; undo list at %d; overlays %s", a.x(), a.y(), b.x(), b.y(),
                      steps.canvas()->width(), steps.canvas()->height(), steps.page()->undoStack()->currentStep(),
                      qPrintable(overlays.join(QLatin1Char(' '))));
            }
        }
        const QString wrong = QTest::currentTestFailed() ? QStringLiteral("the step failed")
                              : steps.page() != p     ? QString()
                                                      : steps.check(step, before, stepBefore);
        if (!wrong.isEmpty()) {
            KwTest::saveImage(driver.window()->grab().toImage(), QStringLiteral("editorsteps-failed"));
            QFAIL(qPrintable(QStringLiteral("%1 after step %2 of %3\nsteps: %4")
                                 .arg(wrong).arg(n + 1).arg(title).arg(done.join(QStringLiteral("; ")))));
        }
    }
    if (KwFigGraph *graph = steps.graphFigure()) {
        QStringList overlays;
        for (KwGraphOverlayList *list : graph->scene().overlayLists())
            overlays << QStringLiteral("%1 %2").arg(list->listName()).arg(list->size());
        qInfo("%d steps; undo list at %d; %s", done.size(), steps.page()->undoStack()->currentStep(),
              qPrintable(overlays.join(QStringLiteral(", "))));
    } else if (steps.page()) {
        qInfo("%d steps; undo list at %d", done.size(), steps.page()->undoStack()->currentStep());
    }
    QString name = QStringLiteral("editorsteps-") + QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('-')
                   + QString::fromUtf8(QTest::currentDataTag());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    KwTest::saveImage(driver.window()->grab().toImage(), name);
}

namespace {

const QStringList graphStart = {QStringLiteral("graph 100,80 700,560 y=x^2-3"), QStringLiteral("pickgraph")};
const QStringList statStart = {QStringLiteral("stat 80,60 600,450"), QStringLiteral("cell 0 0 1 2 3"),
                               QStringLiteral("cell 0 1 2 4 5")};

QStringList scriptLines(const QString &script)
{
    return script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

void TestEditorSteps::graphScripts_data()
{
    QTest::addColumn<QString>("script");
    const QString custom = qEnvironmentVariable("KW_RANDOM_SCRIPT");
    if (!custom.isEmpty()) {
        QTest::newRow("from KW_RANDOM_SCRIPT") << custom;
        return;
    }
    QTest::newRow("each overlay made, dragged, deleted")
        << QStringLiteral("mode ruler; drag 150,850 450,850; mode markedPoint; click 600,250; "
                          "mode integral; drag 350,300 650,300; mode arcLength; drag 300,500 400,800; "
                          "mode tangentLine; drag 550,700 650,700; mode table; click 700,200; mode select; "
                          "drag 600,250 700,300; key Delete; key Up; undo; redo; saveopen");
    // Found by seeded runs and cut down: the graph's properties undone gave the graph
    // copies of its overlays, and the undo of an overlay made before found its own no more.
    QTest::newRow("table made, graph properties cancelled, both undone")
        << QStringLiteral("mode table; click w2,1; mode select; open w-6,-8 cancel; undo; undo; redo; redo");
    QTest::newRow("table made and double-clicked in the table mode")
        << QStringLiteral("mode table; click w2,1; open w2,1 cancel; undo");
    QTest::newRow("zoomed, panned, left and back")
        << QStringLiteral("mode zoom; click 500,500; drag 200,520 600,520; wheel +; key PageUp; key Home; "
                          "leave; back; key Right; undo; undo; saveopen");
}

void TestEditorSteps::runScript(const QString &script, const QStringList &start)
{
    const QStringList lines = scriptLines(script);
    runSteps(QStringLiteral("script: ") + script, start, [&](EditorSteps &, int n, Step *step) {
        if (n >= lines.size())
            return false;
        *step = Step::parse(lines.at(n));
        return true;
    });
}

void TestEditorSteps::runSeed(const QString &what, int seed, const QStringList &start,
                              Step (EditorSteps::*draw)(QRandomGenerator &))
{
    const int count = stepCount();
    QRandomGenerator random{quint32(seed)};
    runSteps(QStringLiteral("%1 seed %2 (KW_RANDOM_SEED=%2 KW_RANDOM_STEPS=%3)").arg(what).arg(seed).arg(count), start,
             [&](EditorSteps &steps, int n, Step *step) {
                 if (n >= count)
                     return false;
                 *step = (steps.*draw)(random);
                 return true;
             });
}

void TestEditorSteps::graphScripts()
{
    QFETCH(QString, script);
    runScript(script, graphStart);
}

void TestEditorSteps::graphStepsKeepUndo()
{
    QFETCH(int, seed);
    runSeed(QStringLiteral("graph"), seed, graphStart, &EditorSteps::randomGraphStep);
}

void TestEditorSteps::statScripts_data()
{
    QTest::addColumn<QString>("script");
    const QString custom = qEnvironmentVariable("KW_RANDOM_SCRIPT");
    if (!custom.isEmpty()) {
        QTest::newRow("from KW_RANDOM_SCRIPT") << custom;
        return;
    }
    QTest::newRow("scatter marks dragged, a data set added and cleared")
        << QStringLiteral("kind 12; dataset 1 0; mark 0 500,500; mark 2 300,300; dataset 2 1; clear 2; "
                          "erase 1 0; statundo; statredo; kind 8; ok; saveopen");
}

void TestEditorSteps::statScripts()
{
    QFETCH(QString, script);
    runScript(script, statStart);
}

void TestEditorSteps::statStepsKeepUndo()
{
    QFETCH(int, seed);
    runSeed(QStringLiteral("statistics"), seed, statStart, &EditorSteps::randomStatStep);
}

KW_TEST_MAIN(TestEditorSteps)
#include "tst_editorsteps.moc"
