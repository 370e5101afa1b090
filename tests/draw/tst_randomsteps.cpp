// Ordinary steps in the real drawing window, in seeded random order and as fixed scripts:
// every tool's creation gestures, the edit commands (each undone and redone: one step,
// giving back the page as it was), the document commands, the graphics
// history, the film strip, text boxes typed into, graphs with constants and statistics
// figures with cell edits. Nothing may crash, and the window stays consistent: what a
// closed document, a released figure or a replaced data set owned is never reached again.
//
// A step is one line of text ("tool toolLine 120,80 300,200", "copy", "cell 2 0 7"), so a
// failing run prints its seed and its steps and can be run again as it was:
//   KW_RANDOM_SEED=7 KW_RANDOM_STEPS=300 build/tests/tst_draw_randomsteps randomStepsDoNotCrash
//   KW_RANDOM_SCRIPT="text toolText 200,150 Area; history; viewhistory 0; undo" build/tests/tst_draw_randomsteps
// KW_RANDOM_SEEDS and KW_RANDOM_STEPS set how many seeds run and how many steps each;
// KW_RANDOM_SECONDS caps the wall time of all seeds together (the run stops early, and
// says so, rather than outlast a CI slot).
#include "kwtest.h"
#include "kwtestsanitized.h"
#include "tst_randomsteps_report.h"
#include "tst_randomsteps_steps.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>

namespace {

// How many seeds and steps a run takes, and its wall-time cap. The defaults keep the
// program near half a minute plain and a minute or two under the sanitizers (where CI
// runs it); the environment asks for more. Unless set, the cap grows with the steps
// asked for (10 seeds of 300 steps take about 12 minutes under the sanitizers).
constexpr int defaultSeeds = KwTest::sanitized ? 4 : 3;
constexpr int defaultSteps = KwTest::sanitized ? 100 : 60;
int seedCount()
{
    return environmentNumber("KW_RANDOM_SEED", 0) > 0 ? 1 : environmentNumber("KW_RANDOM_SEEDS", defaultSeeds);
}
int stepCount() { return environmentNumber("KW_RANDOM_STEPS", defaultSteps); }
int secondsCap()
{
    const int defaultCap = KwTest::sanitized ? 300 : 90;
    const int asked = seedCount() * stepCount();
    return environmentNumber("KW_RANDOM_SECONDS",
                             defaultCap * qMax(1, (asked + defaultSeeds * defaultSteps - 1) / (defaultSeeds * defaultSteps)));
}

} // namespace

class TestRandomSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        installCrashReport();
        m_clock.start();
    }
    void init()
    {
        KwTest::resetGlobals();
        // What an earlier run copied must not be loaded by this one's start.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { setReport({}); }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void fixedSequencesDoNotCrash_data();
    void fixedSequencesDoNotCrash();
    void randomStepsDoNotCrash_data();
    void randomStepsDoNotCrash();

private:
    // Runs the steps one by one; stops at the first that fails, saying which and the
    // steps before it. The crash report holds the same list.
    void runSteps(const QString &title, const std::function<bool(Driver &, int, Step *)> &next);

    StepDialogs m_dialogs;
    QElapsedTimer m_clock;
};

void TestRandomSteps::runSteps(const QString &title,
                               const std::function<bool(Driver &, int, Step *)> &next)
{
    m_dialogs.functionsTyped = m_dialogs.historyLoads = 0;
    static int runs = 0;
    Driver driver(m_dialogs, QDir(KwTest::sandboxPath()).filePath(QStringLiteral("run-%1").arg(++runs)));
    QByteArray report = title.toUtf8() + '\n';
    QStringList done;
    Step step;
    // A step that never returns (a nested event loop nobody ends) ends the program with
    // its report instead of waiting for CTest's timeout; the timer ticks inside such loops.
    QElapsedTimer stepClock;
    QTimer watchdog;
    watchdog.setInterval(1000);
    QObject::connect(&watchdog, &QTimer::timeout, [&stepClock] {
        if (stepClock.isValid() && stepClock.elapsed() > 60000 * KwTest::slowdown / 4) {
            writeReport();
            qFatal("the last step has not returned for %lld s", stepClock.elapsed() / 1000);
        }
    });
    watchdog.start();
    for (int n = 0; next(driver, n, &step); ++n) {
        stepClock.start();
        const QString line = QStringLiteral("%1: %2").arg(n + 1, 3).arg(step.text());
        report += "  " + line.toUtf8() + '\n';
        setReport(report);
        done << step.text();
        if (!qEnvironmentVariableIsEmpty("KW_RANDOM_TRACE"))
            qInfo("%s", qPrintable(line));
        if (!driver.run(step))
            QFAIL(qPrintable(QStringLiteral("unknown step \"%1\"").arg(step.text())));
        QString wrong = QTest::currentTestFailed() ? QStringLiteral("the step failed") : driver.check();
        if (!wrong.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("%1 after step %2 of %3\nsteps: %4")
                                 .arg(wrong).arg(n + 1).arg(title).arg(done.join(QStringLiteral("; ")))));
        }
    }
    qInfo("%d steps; took effect: %s, functions typed %d, history loads %d", done.size(),
          qPrintable(driver.summary()), m_dialogs.functionsTyped, m_dialogs.historyLoads);
    // The window as the steps left it, for a person to look at.
    QString name = QStringLiteral("randomsteps-") + QString::fromUtf8(QTest::currentDataTag());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    KwTest::saveImage(driver.window()->grab().toImage(), name);
}

void TestRandomSteps::fixedSequencesDoNotCrash_data()
{
    QTest::addColumn<QString>("script");
    const QString custom = qEnvironmentVariable("KW_RANDOM_SCRIPT");
    if (!custom.isEmpty()) {
        QTest::newRow("from KW_RANDOM_SCRIPT") << custom;
        return;
    }
    const QString graph = QStringLiteral("graph 100,80 500,420 y=a*x^2+b; selectall; copy; ");
    QTest::newRow("copy graph, New, paste") << graph + QStringLiteral("new; paste");
    QTest::newRow("copy graph, Open, paste")
        << QStringLiteral("save; ") + graph + QStringLiteral("open 0; paste");
    QTest::newRow("copy graph, Close, page added, paste")
        << graph + QStringLiteral("close; pageadd; paste");
    QTest::newRow("text box, New, text box")
        << QStringLiteral("text toolText 200,150 Find x; new; text toolText 300,200 y");
    QTest::newRow("text box, View History, text box")
        << QStringLiteral("history; text toolText 200,150 Find x; viewhistory 0; text toolText 300,200 y");
    // The history entry made first: the load comes while the box is still being typed in.
    QTest::newRow("text box, save to history, View History, Undo")
        << QStringLiteral("history; text toolText 200,150 Find x; viewhistory 0; undo");
    // Select All and Group took the box being typed in off the page, the typing went on in
    // the group, and the load released the box with its group while it was still edited.
    QTest::newRow("text box typed in, grouped, View History, a line drawn")
        << QStringLiteral("tool toolLine 100,400 300,420; history; text toolText 200,150 Find x; group; "
                          "viewhistory 0; tool toolLine 100,300 400,300");
    // Marks at the parabola's focus, vertex and ends, in turn; then the tool chosen again.
    for (int marks : {7, 12}) {
        QString script = QStringLiteral("tool toolParabolaFocusVertex 400,300 400,200 550,420");
        const char *const at[] = {"400,300", "400,200", "550,420", "250,420"};
        for (int i = 0; i < marks; ++i)
            script += QStringLiteral("; tool toolAngleOneClick ") + QLatin1String(at[i % 4]);
        script += QStringLiteral("; hover 402,203; tool toolLine; tool toolAngleOneClick");
        QTest::newRow(qPrintable(QStringLiteral("Mark Angle at a Vertex after %1 marks on a parabola").arg(marks)))
            << script;
    }
    QTest::newRow("isosceles triangle beside a circle, guide of a rebuilt candidate")
        << QStringLiteral("tool toolCircleBoundingRect 256,95 346,144; "
                          "tool toolTriangleIsoscelesSide 186,489 62,583 167,562");
    // Found by a seeded run and cut down: the undone grouping kept the text box it held
    // after View History let the box go, and the opened document's new text box took its
    // address, so the page that went deleted the box of the page shown.
    QTest::newRow("text box grouped and ungrouped, View History, drawing opened")
        << QStringLiteral("tool toolHyperbola 756,90 606,384 754,411; text toolText 425,21 Angle ABC; history; "
                          "group; undo; viewhistory 3; tool toolTriangleIsoscelesBase 304,414 299,244 77,91; "
                          "tool toolClock 475,458 956,49; history; save; constant 1 -1; "
                          "tool toolGridPapers 795,440 825,446; pageadd; paste; tool toolStatGraph; "
                          "tool toolTriangleEquilateral 568,217 831,331 537,445; open 3");
    QTest::newRow("rise and run line cancelled, guide of the dropped figure")
        << QStringLiteral("tool toolTriangleIsoscelesBase 915,334 985,55 483,301; tool toolLineXY 884,578 845,174");
    // Found by a seeded run and cut down: the graph editor's controller is handed the
    // opened document's constants while it still holds those of the page that went.
    QTest::newRow("graph selected after Open, the constant controller")
        << QStringLiteral("graph 210,382 310,128 y=a*x^3-d*x; select 301,286; save; open 0; "
                          "tool toolFunctionGraph 205,176 487,309 849,541; history; history; select 209,201");
    QTest::newRow("residual graph, a cell typed and undone at once")
        << QStringLiteral("stat 80,60 600,450; cell 0 0 1 2 3; cell 0 1 2 4 5; statkind 12; quickgraph 0; "
                          "quickgraph 1; cell 2 1 9 undo; cell 1 1 7 undo; statok");
    // Back from another program, the focus arrives in a statistics figure's new window
    // with the graphic copied to the clipboard: the focus return loads that graphic over
    // the page, and the figure went with its window while Qt was still activating it.
    // Found by seeded runs and cut down, each undone and redone by its edit step: the end of
    // a midpoint line let go on a tangent guide doubled the line at every placing, and a
    // deleted figure came back on top of those drawn after it.
    QTest::newRow("midpoint line on a tangent guide, deleted and undone")
        << QStringLiteral("tool toolArcCompass 351,276 450,267 143,328 950,136 418,514; "
                          "tool toolCircleBoundingRect 285,207 143,155 919,276 698,120 397,390; "
                          "tool toolLineMidPoint 608,474 146,20 223,235 653,129 985,103; edit delete");
    QTest::newRow("figures under others deleted and undone")
        << QStringLiteral("graph 377,252 492,462 y=a*x^3-d*x; tool toolEllipseFoci 142,281 761,561 230,53 583,182 771,341; "
                          "tool toolTriangleRightBase 327,572 161,539 975,523 926,52 1003,441; "
                          "tool toolRhombus 602,562 762,450 23,307 95,260 460,322; "
                          "tool toolTriangleEquilateral 443,479 287,465 561,333 640,57 205,361; "
                          "text toolAutoquate 241,511 Find x; text toolEquation 341,207 Area = pi r^2; pick 9 3; edit delete");
    // Grouping freed the line from the rectangle and the circle it hangs on, and its undo
    // left it free.
    QTest::newRow("line hanging on two figures, grouped and undone")
        << QStringLiteral("tool toolRectangle 100,100 300,300; tool toolCircleCentreRadius 500,300 560,300; "
                          "tool toolLine 300,300 500,300; selectall; edit reflectv; edit cut; edit paste; "
                          "pick 0 1; edit group; edit ungroup");
    // Typed in and reflected: Undo took back the typing and left the reflection.
    QTest::newRow("text box typed in, reflected with a line")
        << QStringLiteral("tool toolLine 100,100 300,300; text toolText 400,150 Find x; selectall; "
                          "edit reflectv; edit front");
    QTest::newRow("statistics window takes the focus back, stored graphic on the clipboard")
        << QStringLiteral("graph 127,382 58,563 y=a*x^2+b; history; away; stat 435,127 584,243");
}

void TestRandomSteps::fixedSequencesDoNotCrash()
{
    QFETCH(QString, script);
    const QStringList lines = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    runSteps(QStringLiteral("script: ") + script, [&](Driver &, int n, Step *step) {
        if (n >= lines.size())
            return false;
        *step = Step::parse(lines.at(n));
        return true;
    });
}

void TestRandomSteps::randomStepsDoNotCrash_data()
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

void TestRandomSteps::randomStepsDoNotCrash()
{
    QFETCH(int, seed);
    const int steps = stepCount();
    // Each seed's share of the cap.
    const qint64 deadline = m_clock.elapsed() + qint64(secondsCap()) * 1000 / qMax(1, seedCount());
    QRandomGenerator random{quint32(seed)};
    int taken = 0;
    runSteps(QStringLiteral("seed %1 (KW_RANDOM_SEED=%1 KW_RANDOM_STEPS=%2)").arg(seed).arg(steps),
             [&](Driver &driver, int n, Step *step) {
                 if (n >= steps)
                     return false;
                 if (m_clock.elapsed() > deadline) {
                     qInfo("seed %d stopped at the time cap after %d of %d steps", seed, n, steps);
                     return false;
                 }
                 *step = driver.randomStep(random);
                 taken = n + 1;
                 return true;
             });
    Q_UNUSED(taken);
}

KW_TEST_MAIN(TestRandomSteps)
#include "tst_randomsteps.moc"
