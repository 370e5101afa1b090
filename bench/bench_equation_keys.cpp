// Keys typed into the equation window, as a user types them: each key is sent to the text
// bar and the window's events run after it, so the time holds the entry laid out anew and
// the window painted. Prints one line per case, "name cpu wall", in milliseconds: the
// thread's CPU time (which a busy machine does not add to) and the time on the clock.
//
// - key N: the median of 15 keys typed at the end of one line of N characters (the
//   classroom terms (a+b)^2+sqrt(x)/2+ repeated).
// - over SHAPE N: "x+1" typed over 40 characters selected in the middle of an entry of
//   N characters made of SHAPE repeated, the whole fragment (lines near the length bound
//   of one equation, texts of many equations, entries of many lines).
// - paste 999pt first, again: Edit > Paste of what Copy As LibreOffice/OpenOffice
//   Equation put on the clipboard, with the entry at 999 points.
//
// bench/equation_keys_compare.sh builds this program for another revision too and prints
// both side by side. Settings live in a folder of the program's own, so the typing font of
// an earlier run does not carry over.

#include "bench/benchapp.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Cost
{
    double cpu = 0;
    double wall = 0;
};

// What running step costs, its events included.
template <typename Step>
Cost timed(Step step)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    step();
    QCoreApplication::processEvents();
    return {threadCpuMs() - cpu, clock.nsecsElapsed() / 1e6};
}

void report(const QString &name, const Cost &cost)
{
    std::printf("%-40s %9.1f %9.1f\n", qPrintable(name), cost.cpu, cost.wall);
    std::fflush(stdout);
}

std::unique_ptr<KwEquationWindow> startWindow()
{
    auto window = std::make_unique<KwEquationWindow>();
    window->setArguments({QStringLiteral("KwEquation6")});
    window->startUp();
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        std::fprintf(stderr, "the window was not shown\n");
    return window;
}

QString repeated(const QString &shape, int length)
{
    return shape.repeated(length / shape.size() + 1).left(length);
}

void keysAtTheEnd(int length)
{
    auto window = startWindow();
    QTextEdit *edit = window->textBar()->textEdit();
    edit->setPlainText(repeated(QStringLiteral("(a+b)^2+sqrt(x)/2+"), length));
    QCoreApplication::processEvents();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    std::vector<Cost> keys;
    for (int i = 0; i < 15; ++i)
        keys.push_back(timed([edit] { QTest::keyClick(edit, Qt::Key_X); }));
    const auto median = [&keys](double Cost::*part) {
        std::vector<double> values;
        for (const Cost &key : keys)
            values.push_back(key.*part);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    report(QStringLiteral("key %1").arg(length), {median(&Cost::cpu), median(&Cost::wall)});
}

void typedOverASelection(const QString &shape, int length)
{
    auto window = startWindow();
    QTextEdit *edit = window->textBar()->textEdit();
    edit->setPlainText(repeated(shape, length));
    QCoreApplication::processEvents();
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(length / 2);
    cursor.setPosition(length / 2 + 40, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QString name = shape;
    name.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    report(QStringLiteral("over %1 %2").arg(name.trimmed()).arg(length),
           timed([edit] { QTest::keyClicks(edit, QStringLiteral("x+1")); }));
}

void pasteAt999Points()
{
    auto window = startWindow();
    QTextEdit *edit = window->textBar()->textEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x=(-b+-sqrt(b^2-4ac))/2a"));
    edit->selectAll();
    QLineEdit *size = window->buttonBar()->fontSizeBox()->lineEdit();
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("999"));
    QTest::keyClick(size, Qt::Key_Return);
    QCoreApplication::processEvents();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    const KwEExtent &laidOut = window->equationCollection()->currentEntry()->measured();
    std::fprintf(stderr, "entry %d x %d pixels\n", laidOut.width, laidOut.height);
    window->copyAsLibre();
    report(QStringLiteral("paste 999pt first"), timed([&window] { window->editPaste(); }));
    report(QStringLiteral("paste 999pt again"), timed([&window] { window->editPaste(); }));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(sandbox.path() + QLatin1Char('/') + QLatin1String(name)));
    KwBench::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));

    std::printf("%-40s %9s %9s\n", "case", "cpu ms", "wall ms");
    for (const int length : {100, 2000, 8000, 20000, 32000})
        keysAtTheEnd(length);
    // Lines of one equation near its length bound (32,768 characters), texts of many
    // equations and entries of many lines near the text's bounds.
    for (const char *shape : {"x^2+1 ", "|x|+", "x_+", "f(x)=", "3i+4j+", "2 1/2+", "x\\1+"})
        typedOverASelection(QString::fromLatin1(shape), 32000);
    typedOverASelection(QStringLiteral("the gradient is 2/3 "), 19000);
    typedOverASelection(QStringLiteral("(a+b)^2+sqrt(x)/2+\n"), 19000);
    pasteAt999Points();
    return 0;
}
