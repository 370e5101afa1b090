// KwDraw7's start to its first painted window, in fresh processes: each run starts this
// program again as a child that does what the drawing program's main does (application
// object, window, its start-up, show) and ends when the window has painted for the first
// time. The start is that of a returning user (the first start's preference interview
// done and the store made by a first start that is not counted). Figures as "name value unit"
// lines, medians over the runs:
//   bench_draw_start            wall time from the child's start to the painted window,
//                               and the CPU time (user + system) the child used till then
//   KW_BENCH_CHILD=start bench_draw_start   one start, for a profiler (prints its figures;
//                               the settings are those of the environment)
// BENCH_RUNS sets the number of runs (default 7). The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise; the settings, the store and the caches go to a folder of
// their own, never the user's.
#include "bench/kitbench.h"
#include "draw/window/kwdraw.h"
#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double monotonicMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Ends the process once a widget of a shown window has painted: the end is queued, so
// the rest of that paint pass finishes first. The paint may come before the event loop
// runs (from the events the start-up processes), so the process ends itself.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && object->isWidgetType()
            && static_cast<QWidget *>(object)->window()->isVisible()) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("painted_at %.3f\ncpu %.3f\n", monotonicMs(), cpuMs());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// The drawing program's main, with the paint watch. "prepare" is a first start instead:
// the window made, started and shown once, then the interview marked done in the
// settings that start chose (after the window, which saves its own on the way out).
int childStart(int argc, char **argv, bool prepare)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    KwApplication::preparePlatform();
    KwApplication app(argc, argv);
    FirstPaint watch;
    if (!prepare)
        app.installEventFilter(&watch);
    app.setWindowIcon(QIcon(QStringLiteral(":/Icon/KwDraw.ico")));
    const int code = runProgram(app, [] { return std::make_unique<KwDraw>(); }, !prepare);
    if (prepare) {
        QSettings settings;
        settings.setValue(QStringLiteral("BaseDoc/interviewed"), true);
        settings.sync();
    }
    return code;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(QStringLiteral(KW_SOURCE_DIR "/resources/fonts/fonts.conf")));
    // The child has no arguments of its own: the program reads its first argument as a
    // document to connect to.
    const QByteArray child = qgetenv("KW_BENCH_CHILD");
    if (!child.isEmpty())
        return childStart(argc, argv, child == "prepare");

    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QByteArray folder = QFile::encodeName(home.path());
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, folder);
    const int runs = std::max(1, int(KwKit::envNumber("BENCH_RUNS", 7)));
    std::vector<double> walls, cpus;
    for (int run = -1; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0)
            return 1;
        const double start = monotonicMs();
        const pid_t child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("KW_BENCH_CHILD", run < 0 ? "prepare" : "start", 1);
            execl("/proc/self/exe", argv[0], static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        QByteArray text;
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, int(n));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (run < 0)
            continue;
        double paintedAt = 0, cpu = 0;
        if (std::sscanf(text.constData(), "painted_at %lf\ncpu %lf", &paintedAt, &cpu) != 2) {
            std::fprintf(stderr, "run %d: the window did not paint\n", run);
            return 1;
        }
        walls.push_back(paintedAt - start);
        cpus.push_back(cpu);
    }
    KwKit::figure("ours.draw.start_to_first_paint", KwKit::median(walls), "ms");
    KwKit::figure("ours.draw.start_to_first_paint.cpu", KwKit::median(cpus), "ms");
    return 0;
}
