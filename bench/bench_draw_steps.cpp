// The steps a teacher takes on a full page in the real drawing window, each with the paint
// the window makes after it, in milliseconds:
// - a page of n figures, circles and then as many lines, each line hung by one end on the
//   centre of a circle: with a hung line picked, a bare
//   Control and a bare Shift pressed and let go ("ctrl", "shift"), Right pressed on the hung
//   line, which cannot move ("arrow"), the lowest circle (two lines hang on it) taken at its
//   outline ("press"), the pause a hand gives before it moves, the event loop run until
//   it finds nothing left to do ("ready"), its first move ("first"), the median of 20 moves after it ("move"),
//   the slowest of all its moves ("slowest"),
//   the release, then Edit > Undo's own step ("undo", the page's undo and its paint), Redo,
//   and Ctrl+Z typed on the window for the same step ("ctrl+z");
// - a page of n statistics graphs (a histogram with a box plot each) in a grid: one dragged,
//   the median of 20 moves ("stat move").
// "--rounds R" repeats every page and prints the best round of each step;
// "--moves N" makes every drag N moves long (default 21), for a profile of the moves;
// "--stat N,M" the counts of statistics graphs (default 10,50,100); the counts of the first
// page are the other arguments (default 1000 10000).
// KW_BENCH_SHOT=path.png saves the window in the middle of the circle's drag; "--write DIR"
// only writes the pages (hung<n>.kwdx, stat<n>.kwdx) into DIR, to open in the program.

#include "bench/drawbench.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/statgraph/kwfigstat.h"

#include "foundation/seams/kwdialogs.h"
#include "stats/data/kwstatdata3.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace drawbench;

KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

void moveTo(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

std::unique_ptr<KwDraw> startWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::fprintf(stderr, "the drawing window was never shown\n");
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        std::fprintf(stderr, "the drawing window never became active\n");
    return window;
}

// The shown part of the page in page units, less a margin.
QRect shownPage(KwDraw *window)
{
    QWidget *surface = window->drawCollection();
    KwDrawWidget *page = pageOf(window);
    const QRect shown = surface->visibleRegion().boundingRect().adjusted(40, 40, -40, -40);
    return QRect(page->toPage(shown.topLeft()), page->toPage(shown.bottomRight()));
}

KwFigure *addFigure(KwDrawWidget *page, int type, const KwVector &a, const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->setScale(page->resolution());
    figure->UpdateGeometryInfo();
    figure->refreshSpecialPoints();
    figure->setPage(page);
    page->figures().append(figure);
    return figure;
}

// End 0 of line locked to the circle's centre, its special point nearest to it.
void hangOnCentre(KwFigure *line, const KwFigure *circle)
{
    const KwVector centre = circle->controlPoints().position(0);
    const GADAttractedPointArray &points = circle->specialPoints();
    int best = 0;
    for (int i = 1; i < points.size(); ++i) {
        if ((points.at(i).snapPosition() - centre).length() < (points.at(best).snapPosition() - centre).length())
            best = i;
    }
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(int(circle->uniqueId()));
    d.setPointID(best);
    d.setChildID(int(line->uniqueId()));
    line->setControlPointPosition(0, points.at(best).snapPosition());
    line->setControlPointDependency(0, d);
    line->UpdateGeometryInfo();
    line->refreshSpecialPoints();
}

// n / 2 circles, then n / 2 lines: line k hangs on circle k, and a second and a third line
// on the lowest circle too. Each line's free end lies up to 15 mm from its circle's centre
// each way.
void writeHungPage(int n, const QString &path)
{
    auto window = startWindow();
    KwDrawWidget *page = pageOf(window.get());
    const QRect area = shownPage(window.get());
    std::mt19937 generator(20261230u + unsigned(n));
    std::uniform_real_distribution<double> x(area.left(), area.right());
    std::uniform_real_distribution<double> y(area.top(), area.bottom());
    std::uniform_real_distribution<double> radius(150.0, 900.0);
    std::uniform_real_distribution<double> offset(-1500.0, 1500.0);
    const int circles = n / 2;
    std::vector<KwFigure *> made;
    for (int i = 0; i < circles; ++i) {
        const KwVector c(x(generator), y(generator));
        made.push_back(addFigure(page, KwFigureType::CircleCentreRadius, c, c + KwVector(radius(generator), 0)));
    }
    for (int i = 0; i < n - circles; ++i) {
        // The two last lines hang on the lowest circle instead of their own.
        const int on = i < circles - 2 ? i : 0;
        const KwVector centre = made[on]->controlPoints().position(0);
        KwVector end(centre.x + offset(generator), centre.y + offset(generator));
        end.x = std::clamp(end.x, double(area.left()), double(area.right()));
        end.y = std::clamp(end.y, double(area.top()), double(area.bottom()));
        KwFigure *line = addFigure(page, KwFigureType::Line, centre, end);
        hangOnCentre(line, made[on]);
    }
    page->rebuildParentDependencies();
    window->saveFile(path);
    window->collection()->setModified(false);
}

void fillMarks(KwStatData3 &data, int seed)
{
    for (int r = 0; r < 20; ++r)
        data.editColumn(0).setCellText(r, QString::number(20 + (r * 7 + seed) % 30));
    data.editColumn(0).markChanged();
    data.setGraphType(8);
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(1).setColumn(0, 0);
    data.options().dataSet(1).setGraphType(2);
    data.options().setChanged(true);
}

// n statistics graphs in rows of ten frames across the shown part.
void writeStatPage(int n, const QString &path)
{
    auto window = startWindow();
    KwDrawWidget *page = pageOf(window.get());
    const QRect area = shownPage(window.get());
    const double w = area.width() / 10.0;
    const double h = w * 0.8;
    for (int i = 0; i < n; ++i) {
        auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
        const double left = area.left() + (i % 10) * w;
        const double top = area.top() + (i / 10) * h;
        const KwVector corners[4] = {KwVector(left, top), KwVector(left + w * 0.92, top),
                                     KwVector(left + w * 0.92, top + h * 0.92),
                                     KwVector(left, top + h * 0.92)};
        for (int k = 0; k < 4; ++k)
            figure->setControlPointPosition(k, corners[k]);
        figure->setScale(page->resolution());
        figure->setChanged(true);
        figure->UpdateGeometryInfo();
        fillMarks(figure->statData(), i);
        figure->setPage(page);
        page->figures().append(figure);
    }
    window->saveFile(path);
    window->collection()->setModified(false);
}

using Times = std::map<std::string, double>;

// The moves of every drag ("--moves N", default 21).
int dragMoves = 21;

// Move i of a drag from its press: down and to the right, then back and forth over the
// first 21 steps, so that a long drag for a profile stays where the first one went.
QPoint zigzag(int i)
{
    const int k = i % 42 <= 21 ? i % 42 : 42 - i % 42;
    const int step = k == 0 ? 1 : k;
    return QPoint(3 * step, 2 * step);
}

// Runs step, then the paint the window makes after it; the milliseconds of both.
template <typename Step>
double timed(QWidget *surface, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    surface->repaint();
    return msSince(timer);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

Times runHung(int n, const QString &path)
{
    Times times;
    auto window = startWindow();
    QWidget *surface = window->drawCollection();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    if (!page || page->figures().size() != n) {
        std::fprintf(stderr, "bench_draw_steps: the page of %d figures did not open\n", n);
        return times;
    }
    surface->setFocus();
    surface->repaint();
    KwFigure *circle = page->figures().at(0);
    KwFigure *hung = page->figures().at(n / 2);
    const KwVector a = hung->controlPoints().position(0);
    // A click at the point, then the figure selected: a press there without a move
    // between keeps the selection (a move would have it pick the nearest figure again).
    const auto pickAt = [&](const QPoint &at, KwFigure *figure) {
        moveTo(surface, at + QPoint(1, 0), Qt::NoButton);
        moveTo(surface, at, Qt::NoButton);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        page->setSelection({figure});
        surface->repaint();
    };
    pickAt(page->toWidget(a + (hung->controlPoints().position(1) - a) * 0.6), hung);
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : surface;
    const auto bareKey = [&](Qt::Key key, Qt::KeyboardModifiers held) {
        return timed(surface, [&] {
            QTest::keyPress(keys, key, held);
            QTest::keyRelease(keys, key, held);
        });
    };
    times["ctrl"] = bareKey(Qt::Key_Control, Qt::ControlModifier);
    times["shift"] = bareKey(Qt::Key_Shift, Qt::ShiftModifier);
    const KwVector hungBefore = hung->controlPoints().position(1);
    times["arrow"] = bareKey(Qt::Key_Right, Qt::NoModifier);
    if ((hung->controlPoints().position(1) - hungBefore).length() > 0)
        std::fprintf(stderr, "bench_draw_steps: Right moved the hung line\n");

    // The circle at its outline across from its handle.
    const KwVector centre = circle->controlPoints().position(0);
    const KwVector grip = centre - (circle->controlPoints().position(1) - centre);
    const QPoint from = page->toWidget(grip);
    pickAt(from, circle);
    times["press"] = timed(surface, [&] { QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from); });
    if (page->dragState() != KwDrawWidget::DragMove)
        std::fprintf(stderr, "bench_draw_steps: the press did not take the circle whole\n");
    times["ready"] = handPause();
    std::vector<double> moves;
    QPoint at = from;
    for (int i = 1; i <= dragMoves; ++i) {
        at = from + zigzag(i);
        moves.push_back(timed(surface, [&] { moveTo(surface, at, Qt::LeftButton); }));
        if (i == 10 && qEnvironmentVariableIsSet("KW_BENCH_SHOT"))
            window->grab().save(qEnvironmentVariable("KW_BENCH_SHOT"), "PNG");
    }
    times["first"] = moves.front();
    times["move"] = median(std::vector<double>(moves.begin() + 1, moves.end()));
    times["slowest"] = *std::max_element(moves.begin(), moves.end());
    times["release"] = timed(surface, [&] { QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at); });
    if ((hung->controlPoints().position(0) - a).length() < 1)
        std::fprintf(stderr, "bench_draw_steps: the hung line did not follow the circle\n");

    // The same step taken back by the page (as Edit > Undo does) and by Ctrl+Z typed.
    times["undo"] = timed(surface, [&] { page->undo(); });
    timed(surface, [&] { page->redo(); });
    times["ctrl+z"] = timed(surface, [&] { QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier); });
    if ((hung->controlPoints().position(0) - a).length() > 1)
        std::fprintf(stderr, "bench_draw_steps: Ctrl+Z did not take the drag back\n");
    window->collection()->setModified(false);
    return times;
}

Times runStat(int n, const QString &path)
{
    Times times;
    auto window = startWindow();
    QWidget *surface = window->drawCollection();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    if (!page || page->figures().size() != n) {
        std::fprintf(stderr, "bench_draw_steps: the page of %d statistics graphs did not open\n", n);
        return times;
    }
    surface->repaint();
    // The graph in the middle of the last row, taken inside its frame.
    auto *graph = qobject_cast<KwFigStat *>(page->figures().at(n - 5));
    const QRect frame = graph->graphRect();
    const QPoint from = page->toWidget(KwVector((frame.left() + frame.width() * 0.5) * page->resolution(),
                                                (frame.top() + frame.height() * 0.6) * page->resolution()));
    moveTo(surface, from, Qt::NoButton);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, from);
    surface->repaint();
    if (page->selectedFigures() != QList<KwFigure *>{graph})
        std::fprintf(stderr, "bench_draw_steps: the click did not pick the statistics graph\n");
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    surface->repaint();
    if (page->dragState() != KwDrawWidget::DragMove)
        std::fprintf(stderr, "bench_draw_steps: the press did not take the statistics graph\n");
    handPause();
    std::vector<double> moves;
    QPoint at = from;
    for (int i = 1; i <= dragMoves; ++i) {
        at = from + zigzag(i);
        moves.push_back(timed(surface, [&] { moveTo(surface, at, Qt::LeftButton); }));
    }
    times["stat move"] = median(std::vector<double>(moves.begin() + 1, moves.end()));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
    surface->repaint();
    window->collection()->setModified(false);
    return times;
}

void keepBest(Times &best, const Times &round, bool first)
{
    for (const auto &entry : round)
        best[entry.first] = first ? entry.second : std::min(best[entry.first], entry.second);
}

std::vector<int> countsFrom(const char *text)
{
    std::vector<int> counts;
    for (const QString &part : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        counts.push_back(part.toInt());
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(sandbox.path() + QLatin1Char('/') + QLatin1String(name)));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE",
                QFile::encodeName(QStringLiteral(KW_SOURCE_DIR "/resources/fonts/fonts.conf")));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KwBench"));
    QCoreApplication::setApplicationName(QStringLiteral("KwBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sandbox.path() + QStringLiteral("/config"));
    qInstallMessageHandler(quiet);
    QuietDialogs dialogs;
    KwDialogs::setInstance(&dialogs);

    std::vector<int> counts;
    std::vector<int> statCounts = {10, 50, 100};
    int rounds = 1;
    QString writeOnly;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc)
            writeOnly = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc)
            dragMoves = std::max(2, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stat") == 0 && i + 1 < argc)
            statCounts = countsFrom(argv[++i]);
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {1000, 10000};
    if (!writeOnly.isEmpty()) {
        for (int n : counts)
            writeHungPage(n, QDir(writeOnly).filePath(QStringLiteral("hung%1.kwdx").arg(n)));
        for (int n : statCounts)
            writeStatPage(n, QDir(writeOnly).filePath(QStringLiteral("stat%1.kwdx").arg(n)));
        return 0;
    }

    const char *columns[] = {"ctrl", "shift", "arrow", "press", "first", "move",
                             "slowest", "release", "undo", "ctrl+z", "ready"};
    std::printf("%8s", "figures");
    for (const char *column : columns)
        std::printf(" %8s", column);
    std::printf("  (ms, best of %d)\n", rounds);
    for (int n : counts) {
        const QString path = QDir(sandbox.path()).filePath(QStringLiteral("hung%1.kwdx").arg(n));
        writeHungPage(n, path);
        Times best;
        for (int round = 0; round < rounds; ++round)
            keepBest(best, runHung(n, path), round == 0);
        std::printf("%8d", n);
        for (const char *column : columns)
            std::printf(" %8.2f", best[column]);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%8s %9s  (ms, best of %d)\n", "graphs", "stat move", rounds);
    for (int n : statCounts) {
        const QString path = QDir(sandbox.path()).filePath(QStringLiteral("stat%1.kwdx").arg(n));
        writeStatPage(n, path);
        Times best;
        for (int round = 0; round < rounds; ++round)
            keepBest(best, runStat(n, path), round == 0);
        std::printf("%8d %9.2f\n", n, best["stat move"]);
        std::fflush(stdout);
    }
    return 0;
}
