// A page of n figures in the real drawing window, as a user meets it: the saved
// drawing opened, painted, one line end dragged with the select tool, the drag
// released, the drawing saved, a figure picked and the drag undone. Prints the
// milliseconds of each step at 100, 1,000 and 10,000 figures (or at the counts given
// as arguments); "--rounds R" repeats the whole run and prints the best round of each;
// "--kind T" puts figures of type T (an arc, an angle mark, a rectangle...) in place of
// the circles, each made from two points as the circles are. After the undo the same
// line end is dragged a second time: "first" is the first move of the first drag and
// "again" the first move of that second drag, the frames that make a drag's picture;
// "press" is the press on the line's end that begins the first drag, with its paint;
// after each press the event loop runs until it finds nothing left to do, as in the
// pause a hand gives before it moves ("ready": how long that took after the first press);
// "stored" is what File > Open does after the read: the drawing stored in the history
// with its thumbnail. "drag" is the median move of a plain drag at the end: the topmost
// circle (or figure of the kind) of more than 6 mm taken whole at its outline and moved,
// over what lies under it (each move moves the figure and finds the snap candidates of
// the page again); "dfirst" is that drag's first move, "slowest" the slowest move of
// either drag, its first included.
// KW_BENCH_SHOT=path.png saves the window as it shows in the middle of the drag,
// path-released.png as it shows after the release and path-undone.png after the undo.
//
// Every step ends with the paint the window makes after it, so the times are what the
// user waits for. The figures, lines and circles alternating, all lie within the part
// of the page the window shows.

#include "bench/drawbench.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace drawbench;

struct Times
{
    double open = 0;
    double firstPaint = 0;
    double move = 0; // median of the moves
    double release = 0;
    double save = 0;
    double select = 0;
    double undo = 0;
    double firstMove = 0;
    double againFirstMove = 0;
    double press = 0;
    double ready = 0; // the pause after the press until the page has nothing left to do
    double stored = 0;
    double drag = 0; // median of the moves of a figure taken whole
    double dragFirst = 0;
    double slowest = 0; // the slowest move of both drags
};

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

// Writes the page of n figures to path; the index of the dragged line is the last line.
void writePage(int n, int otherKind, const QString &path)
{
    auto window = startWindow();
    KwDrawWidget *page = pageOf(window.get());
    const QRect area = shownPage(window.get());
    std::mt19937 generator(20261219u + unsigned(n));
    std::uniform_real_distribution<double> x(area.left(), area.right());
    std::uniform_real_distribution<double> y(area.top(), area.bottom());
    std::uniform_real_distribution<double> offset(-1500.0, 1500.0);
    for (int i = 0; i < n; ++i) {
        const bool line = i % 2 == 0;
        KwFigure *figure = GADFactory::global().createFigure(
            line ? int(KwFigureType::Line) : otherKind, false, 0);
        const KwVector a(x(generator), y(generator));
        KwVector b(a.x + offset(generator), a.y + offset(generator));
        b.x = std::clamp(b.x, double(area.left()), double(area.right()));
        b.y = std::clamp(b.y, double(area.top()), double(area.bottom()));
        if (!line)
            b = a + (b - a) * 0.3;
        figure->setControlPointPosition(0, a);
        figure->setControlPointPosition(1, b);
        figure->setScale(page->resolution());
        figure->UpdateGeometryInfo();
        figure->setPage(page);
        page->figures().append(figure);
    }
    window->saveFile(path);
    window->collection()->setModified(false);
}

Times runOnce(int n, int otherKind, const QString &path)
{
    Times times;
    auto window = startWindow();
    QWidget *surface = window->drawCollection();
    QElapsedTimer timer;

    timer.start();
    window->openFile(path);
    times.open = msSince(timer);
    KwDrawWidget *page = pageOf(window.get());
    if (!page || page->figures().size() != n) {
        std::fprintf(stderr, "bench_draw_page: the page of %d figures did not open\n", n);
        return times;
    }
    // As File > Open does it, before the page is painted.
    timer.start();
    window->saveFileToCloud();
    times.stored = msSince(timer);

    timer.start();
    surface->repaint();
    times.firstPaint = msSince(timer);

    // The last line: picked, then its second end dragged.
    KwFigure *line = nullptr;
    for (int i = page->figures().size() - 1; i >= 0 && !line; --i) {
        if (page->figures().at(i)->type() == KwFigureType::Line)
            line = page->figures().at(i);
    }
    const QPoint middle = page->toWidget(
        (line->controlPoints().position(0) + line->controlPoints().position(1)) * 0.5);
    timer.start();
    moveTo(surface, middle, Qt::NoButton);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, middle);
    surface->repaint();
    times.select = msSince(timer);

    const QPoint handle = page->toWidget(line->controlPoints().position(1));
    moveTo(surface, handle, Qt::NoButton);
    timer.start();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, handle);
    surface->repaint();
    times.press = msSince(timer);
    if (page->dragState() != KwDrawWidget::DragControlPoint)
        std::fprintf(stderr, "bench_draw_page: the press did not take the line's end\n");
    times.ready = handPause();
    std::vector<double> moves;
    QPoint at = handle;
    for (int i = 1; i <= 30; ++i) {
        at = handle + QPoint(2 * i, i);
        timer.start();
        moveTo(surface, at, Qt::LeftButton);
        surface->repaint();
        moves.push_back(msSince(timer));
        // KW_BENCH_SHOT names a PNG for the window in the middle of the drag.
        if (i == 15 && qEnvironmentVariableIsSet("KW_BENCH_SHOT"))
            window->grab().save(qEnvironmentVariable("KW_BENCH_SHOT"), "PNG");
    }
    times.firstMove = moves.front();
    std::sort(moves.begin(), moves.end());
    times.move = moves[moves.size() / 2];
    times.slowest = moves.back();

    timer.start();
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
    surface->repaint();
    times.release = msSince(timer);
    // The window's own backing store as it shows: a grab would paint the page anew.
    const auto shot = [&window](const QString &suffix) {
        QString path = qEnvironmentVariable("KW_BENCH_SHOT");
        if (path.isEmpty())
            return;
        if (path.endsWith(QStringLiteral(".png")))
            path.chop(4);
        window->screen()->grabWindow(window->winId()).save(path + suffix, "PNG");
    };
    shot(QStringLiteral("-released.png"));

    timer.start();
    window->saveFile(QString(path).replace(QStringLiteral(".kwdx"), QStringLiteral("-saved.kwdx")));
    times.save = msSince(timer);

    timer.start();
    page->undo();
    surface->repaint();
    times.undo = msSince(timer);
    shot(QStringLiteral("-undone.png"));

    // The same end, back where it was, dragged again.
    moveTo(surface, handle, Qt::NoButton);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, handle);
    if (page->dragState() != KwDrawWidget::DragControlPoint)
        std::fprintf(stderr, "bench_draw_page: the second press did not take the line's end\n");
    surface->repaint();
    handPause();
    for (int i = 1; i <= 3; ++i) {
        at = handle + QPoint(-2 * i, i);
        timer.start();
        moveTo(surface, at, Qt::LeftButton);
        surface->repaint();
        if (i == 1)
            times.againFirstMove = msSince(timer);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
    surface->repaint();

    // The topmost circle wide enough to be taken away from its handles, taken whole at
    // its outline across from its radius handle, picked there (another figure may lie
    // there too) and pressed without a move between, which keeps the pick.
    KwFigure *circle = nullptr;
    for (int i = page->figures().size() - 1; i >= 0 && !circle; --i) {
        KwFigure *figure = page->figures().at(i);
        if (figure->type() == otherKind && figure->controlPoints().size() >= 2
            && (figure->controlPoints().position(1) - figure->controlPoints().position(0)).length() > 600)
            circle = figure;
    }
    if (!circle) {
        std::fprintf(stderr, "bench_draw_page: no figure to drag whole\n");
        return times;
    }
    const KwVector centre = circle->controlPoints().position(0);
    const QPoint grip = page->toWidget(centre - (circle->controlPoints().position(1) - centre));
    moveTo(surface, grip + QPoint(1, 0), Qt::NoButton);
    moveTo(surface, grip, Qt::NoButton);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, grip);
    page->setSelection({circle});
    surface->repaint();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, grip);
    surface->repaint();
    if (page->dragState() != KwDrawWidget::DragMove)
        std::fprintf(stderr, "bench_draw_page: the press did not take the figure whole\n");
    handPause();
    const KwVector before = circle->controlPoints().position(0);
    moves.clear();
    for (int i = 1; i <= 30; ++i) {
        at = grip + QPoint(-3 * i, 2 * i);
        timer.start();
        moveTo(surface, at, Qt::LeftButton);
        surface->repaint();
        moves.push_back(msSince(timer));
    }
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
    surface->repaint();
    if ((circle->controlPoints().position(0) - before).length() < 1)
        std::fprintf(stderr, "bench_draw_page: the figure did not move\n");
    times.dragFirst = moves.front();
    std::sort(moves.begin(), moves.end());
    times.drag = moves[moves.size() / 2];
    times.slowest = std::max(times.slowest, moves.back());

    window->collection()->setModified(false);
    return times;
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
    int rounds = 1;
    int otherKind = KwFigureType::CircleCentreRadius;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--kind") == 0 && i + 1 < argc)
            otherKind = std::atoi(argv[++i]);
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {100, 1000, 10000};

    std::printf("%8s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s  (ms, best of %d)\n",
                "figures", "open", "paint1", "move", "release", "save", "select", "undo", "first",
                "again", "press", "stored", "drag", "dfirst", "slowest", "ready", rounds);
    for (int n : counts) {
        const QString path = QDir(sandbox.path()).filePath(QStringLiteral("page%1.kwdx").arg(n));
        writePage(n, otherKind, path);
        Times best;
        for (int round = 0; round < rounds; ++round) {
            const Times t = runOnce(n, otherKind, path);
            auto keep = [round](double &kept, double now) {
                kept = round == 0 ? now : std::min(kept, now);
            };
            keep(best.open, t.open);
            keep(best.firstPaint, t.firstPaint);
            keep(best.move, t.move);
            keep(best.release, t.release);
            keep(best.save, t.save);
            keep(best.select, t.select);
            keep(best.undo, t.undo);
            keep(best.firstMove, t.firstMove);
            keep(best.againFirstMove, t.againFirstMove);
            keep(best.press, t.press);
            keep(best.stored, t.stored);
            keep(best.drag, t.drag);
            keep(best.dragFirst, t.dragFirst);
            keep(best.slowest, t.slowest);
            keep(best.ready, t.ready);
        }
        std::printf("%8d %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n",
                    n, best.open, best.firstPaint, best.move, best.release, best.save, best.select,
                    best.undo, best.firstMove, best.againFirstMove, best.press, best.stored,
                    best.drag, best.dragFirst, best.slowest, best.ready);
        std::fflush(stdout);
    }
    return 0;
}
