/*
 * Checks the algebra front end, which turns requests such as expand or solve into sessions of
 * commands for a backend and tidies the replies. Tests of the mathematics run the real mathomatic
 * program and count the processes started; tests of the session texts use a backend with prepared
 * answers. Requests return whether they worked and write their answer through a pointer, so many
 * tests fill the target with a marker first to see that a failure leaves it alone.
 */
#include "kwtest.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Answers from a table and records every session it is asked to run.
class CannedBackend : public KwAlgebraBackend
{
public:
    // Gives one reply per command, in the same order. A command without a prepared answer is
    // echoed, so text passes through unchanged; one listed in failing is marked as failed but
    // still carries its text.
    QVector<KwAlgebraReply> runSession(const QStringList &commands) override
    {
        sessions << commands;
        QVector<KwAlgebraReply> replies;
        for (const QString &c : commands)
            replies << KwAlgebraReply{!failing.contains(c), answers.value(c, c)};
        return replies;
    }

    // One entry per session run, so its size shows whether an answer came from the front end's
    // memory instead.
    QList<QStringList> sessions;
    QHash<QString, QString> answers;
    QStringList failing;
};

// Joins a front end to a real backend that stays observable. The front end owns the backend; the
// plain pointer only looks at it and must not be used once another backend has been set.
struct Front
{
    Front()
    {
        auto owned = std::make_unique<KwMathomaticBackend>();
        // Taken before the move, after which the unique_ptr is empty.
        backend = owned.get();
        algebra = std::make_unique<KwAlgebra>(std::move(owned));
    }
    KwMathomaticBackend *backend;
    std::unique_ptr<KwAlgebra> algebra;
};

} // namespace

class TstAlgebra : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot first, then the tests in the order of declaration; a slot ending in
    // _data supplies the rows for the test it is named after.
    void initTestCase();
    void requests_data();
    void requests();
    void denominator_data();
    void denominator();
    void fraction_data();
    void fraction();
    void complexSplit();
    void repeatedSessionsStartNoProgram();
    void rewriteModulus();
    void hostileCommands_data();
    void hostileCommands();
    void sessionsOfRequests();
    void timeLimit();
    void missingProgram();
    void textOperations();
};

void TstAlgebra::initTestCase()
{
    // If this fails QtTest runs none of the tests, so a missing program is reported once and not
    // as a series of wrong answers.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("mathomatic")).isEmpty(),
             "the mathomatic program is needed");
}

// The answers are compared as text, not as mathematics, so the order of terms and the brackets are
// part of what is expected. Another form of the same expression fails the row.
void TstAlgebra::requests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");

    QTest::newRow("expand") << "expand" << "(x+1)^2" << "x^2+(2*x)+1";
    QTest::newRow("expand product") << "expand" << "(x-2)*(x+3)" << "x^2+x-6";
    QTest::newRow("simplify") << "simplify" << "x^2+2*x+1" << "(1+x)^2";
    QTest::newRow("solve for x") << "solve x" << "y=2*x+3" << "x=-1*(3-y)/2";
    QTest::newRow("solve for y") << "solve y" << "2*y-4*x=6" << "y=3+(2*x)";
    QTest::newRow("run keeps the text") << "run" << "3*x+2*x" << "(3*x)+(2*x)";
    QTest::newRow("run calculates numbers") << "run" << "(2)*(3+4)" << "answer=14";
}

void TstAlgebra::requests()
{
    QFETCH(QString, request);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    Front front;
    QString result;
    bool ok = false;
    if (request == QLatin1String("expand"))
        ok = front.algebra->expand(text, &result);
    else if (request == QLatin1String("simplify"))
        ok = front.algebra->simplify(text, &result);
    else if (request.startsWith(QLatin1String("solve ")))
        ok = front.algebra->solve(text, request.mid(6), &result);
    else
        ok = front.algebra->run(text, &result, true);
    QVERIFY(ok);
    QCOMPARE(result, answer);
    // The text and the command that works on it share one process, so a request costs a single
    // start.
    QCOMPARE(front.backend->processesStarted(), 1);
}

// Only a quotient that makes up the whole text is accepted: a bracket after the slash that ends
// the text, and a single operand or product before it. The denominator comes back with its own
// brackets. In x+1/(x-2) the slash belongs to the last term alone, so the row fails.
void TstAlgebra::denominator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");

    QTest::newRow("bracketed quotient") << "(x+1)/(x-2)" << true << "(x-2)";
    QTest::newRow("one operand over a bracket") << "1/(x-2)" << true << "(x-2)";
    QTest::newRow("outer brackets dropped") << "(((2*x)/(x+3)))" << true << "(x+3)";
    // The outer pair is matched as a whole, so both inner factors stay in the result.
    QTest::newRow("nested denominator") << "(1)/((x+1)*(x-1))" << true << "((x+1)*(x-1))";
    QTest::newRow("product over a bracket") << "2*x/(x^2-1)" << true << "(x^2-1)";
    QTest::newRow("sum before the slash") << "x+1/(x-2)" << false << "";
    QTest::newRow("quotient before the slash") << "x/2/(x-2)" << false << "";
    QTest::newRow("more after the denominator") << "(x)/(2)+1" << false << "";
    QTest::newRow("no bracket after the slash") << "(x)/2" << false << "";
    QTest::newRow("no slash") << "(x+1)" << false << "";
}

void TstAlgebra::denominator()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    KwAlgebra algebra(std::make_unique<CannedBackend>());
    QString d = QStringLiteral("unchanged");
    QCOMPARE(algebra.denominator(text, &d), ok);
    QCOMPARE(d, ok ? result : QStringLiteral("unchanged"));
}

// The last column counts program starts. A text that already is a quotient is read directly and
// needs none; otherwise one session has to combine the terms first, as with 1/(x+1)+1/(x-1) =
// 2x/(x^2-1).
void TstAlgebra::fraction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("processes");

    QTest::newRow("already a fraction") << "y=1/(x-2)" << true << "(x-2)" << 0;
    QTest::newRow("sum of fractions") << "y=1/(x-2)+3" << true << "(x-2)" << 1;
    QTest::newRow("two denominators") << "1/(x+1)+1/(x-1)" << true << "(x^2-1)" << 1;
    // A constant denominator is no success: 2 contains neither x nor y.
    QTest::newRow("denominator without x or y") << "y=x/2+1" << false << "" << 1;
    QTest::newRow("no fraction") << "y=x^2" << false << "" << 1;
}

void TstAlgebra::fraction()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QFETCH(int, processes);
    Front front;
    QString d;
    QCOMPARE(front.algebra->fraction(text, &d), ok);
    if (ok)
        QCOMPARE(d, result);
    QCOMPARE(front.backend->processesStarted(), processes);
}

void TstAlgebra::repeatedSessionsStartNoProgram()
{
    // A graph prepares its texts again at every change of a constant or view: the same
    // sessions are answered from the ones already run.
    Front front;
    QString first, again;
    QVERIFY(front.algebra->fraction(QStringLiteral("y=1/(x-2)+3"), &first));
    const int started = front.backend->processesStarted();
    // Without a start the first time, the equal count below would prove nothing.
    QVERIFY(started > 0);
    QVERIFY(front.algebra->fraction(QStringLiteral("y=1/(x-2)+3"), &again));
    QCOMPARE(again, first);
    QCOMPARE(front.backend->processesStarted(), started);
    // A new backend knows nothing of the old one's answers.
    auto owned = std::make_unique<CannedBackend>();
    CannedBackend *canned = owned.get();
    // From here on the sessions are counted on canned; the pointer inside front belongs to the
    // replaced backend.
    front.algebra->setBackend(std::move(owned));
    canned->answers.insert(QStringLiteral("simplify"), QStringLiteral("#1: 7"));
    QString answer;
    front.algebra->run(QStringLiteral("simplify"), &answer, true);
    front.algebra->run(QStringLiteral("simplify"), &answer, true);
    // The second, identical call is answered from memory. The first still had to reach the new
    // backend.
    QCOMPARE(canned->sessions.size(), 1);
}

// Splits both sides of an equation into real and imaginary parts, with i# as the imaginary unit.
// (x+i)^2 = x^2 - 1 + 2xi gives the two right-hand texts; the 1 in 2*x*1 stands where i# was.
void TstAlgebra::complexSplit()
{
    Front front;
    QString rightReal, rightImaginary, leftReal, leftImaginary, exponent;
    QVERIFY(front.algebra->complexSplit(QStringLiteral("y=(x+i#)^2"), &rightReal, &rightImaginary,
                                        &leftReal, &leftImaginary, &exponent));
    QCOMPARE(rightReal, QStringLiteral("y=x^2-1"));
    QCOMPARE(rightImaginary, QStringLiteral("y=2*x*1"));
    QCOMPARE(exponent, QStringLiteral("1"));
    QCOMPARE(leftReal, QStringLiteral("y=0"));

    QVERIFY(front.algebra->complexSplit(QStringLiteral("(y+2*i#)^(2)=sqrt(x)"), &rightReal, &rightImaginary,
                                        &leftReal, &leftImaginary, &exponent));
    // The power is taken off the left side and reported separately, and the parts describe only
    // its base. They match y+2*i#=0 solved for y: real part 0, imaginary part -2.
    QCOMPARE(exponent, QStringLiteral("2"));
    QCOMPARE(leftReal, QStringLiteral("y=0"));
    QCOMPARE(leftImaginary, QStringLiteral("y=-2*1"));
    QCOMPARE(rightReal, QStringLiteral("y=x^(1/2)"));
}

// Turns a distance in the complex plane into an equation in x and y by squaring both sides:
// |z-(3+2i)| = 2 becomes (x-3)^2 + (y-2)^2 = 4.
void TstAlgebra::rewriteModulus()
{
    Front front;
    QString result = QStringLiteral("unchanged");
    QVERIFY(front.algebra->rewriteModulus(QStringLiteral("abs(z-(3+2*i#))=2"), &result));
    QCOMPARE(result, QStringLiteral("(x-(3))^(2)+(y-(2*1))^(2)=4"));
    QVERIFY(front.algebra->rewriteModulus(QStringLiteral("x+1=abs(z+i#)"), &result));
    // z+i# is read as z minus (0-1i), hence the centre 0 and -1. The side without abs is squared
    // as a whole and the sides keep their places.
    QCOMPARE(result, QStringLiteral("(1+x)^2=(x-(0))^(2)+(y-(-1*1))^(2)"));

    // Texts without abs, or with an abs that does not contain z, are turned down from the text
    // alone; the count must not move.
    const int started = front.backend->processesStarted();
    result = QStringLiteral("unchanged");
    QVERIFY(!front.algebra->rewriteModulus(QStringLiteral("x^2+y^2=4"), &result));
    QVERIFY(!front.algebra->rewriteModulus(QStringLiteral("abs(x)=1"), &result));
    QCOMPARE(result, QStringLiteral("unchanged"));
    QCOMPARE(front.backend->processesStarted(), started);
}

// Texts that must not be passed to the program. Commands are separated by line ends, so a line
// break inside a text would start a second command, and a leading exclamation mark would run a
// shell command.
void TstAlgebra::hostileCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("second command after LF") << "x+1\nquit";
    QTest::newRow("second command after CR") << "x+1\rquit";
    QTest::newRow("NUL") << QStringLiteral("x+1") + QChar(0) + QStringLiteral("quit");
    QTest::newRow("shell escape") << "!ls";
    QTest::newRow("shell escape after spaces") << "  !ls";
    QTest::newRow("outside Latin-1") << QStringLiteral("x+") + QChar(0x0101);
    // 1998 characters and the two of +1 make 2000, the shortest length that is refused; 1999 still
    // passes at the end of the test.
    QTest::newRow("2000 characters") << QString(1998, QLatin1Char('x')) + QStringLiteral("+1");
    QTest::newRow("far too long") << QString(100000, QLatin1Char('1'));
}

void TstAlgebra::hostileCommands()
{
    QFETCH(QString, text);
    QVERIFY(!KwAlgebra::isAcceptableCommand(text));
    Front front;
    QString answer = QStringLiteral("unchanged");
    // One announcement covers one message, so it is repeated before the second request. Each
    // request must warn, otherwise the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(!front.algebra->expand(text, &answer));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(!front.algebra->solve(text, QStringLiteral("x"), &answer));
    QCOMPARE(answer, QStringLiteral("unchanged"));
    // The check comes before the program is started, not between its commands.
    QCOMPARE(front.backend->processesStarted(), 0);

    // The longest command that fits still goes through.
    QVERIFY(KwAlgebra::isAcceptableCommand(QString(1999, QLatin1Char('1'))));
}

void TstAlgebra::sessionsOfRequests()
{
    auto owned = std::make_unique<CannedBackend>();
    CannedBackend *canned = owned.get();
    // The blanks in this answer show that expand removes them from the reply.
    canned->answers.insert(QStringLiteral("expand"), QStringLiteral("x ^ 2 + 1"));
    KwAlgebra algebra(std::move(owned));
    QString answer;
    QVERIFY(algebra.expand(QStringLiteral("x^2+1"), &answer));
    QCOMPARE(answer, QStringLiteral("x^2+1"));
    // With false as the last argument the blank in the answer is kept.
    QVERIFY(algebra.run(QStringLiteral("a b"), &answer, false));
    QCOMPARE(answer, QStringLiteral("a b"));
    QVERIFY(algebra.solve(QStringLiteral("y=x"), QStringLiteral("x"), &answer));
    // The expression goes in first and the command that works on it second, both in one session,
    // because the command applies to what was entered before.
    QCOMPARE(canned->sessions,
             (QList<QStringList>{{"x^2+1", "expand"}, {"a b"}, {"y=x", "solve x"}}));

    // A failed step fails the request and leaves the caller's text alone.
    canned->failing << QStringLiteral("simplify");
    answer = QStringLiteral("kept");
    QVERIFY(!algebra.simplify(QStringLiteral("x"), &answer));
    QCOMPARE(answer, QStringLiteral("kept"));
}

// A program that does not answer within the limit is stopped, not waited for: the
// backstop's warning comes, and the program is gone when the request returns.
void TstAlgebra::timeLimit()
{
    const QString script = KwTest::sandboxPath() + QStringLiteral("/slow-algebra");
    const QString pidFile = KwTest::sandboxPath() + QStringLiteral("/slow-algebra.pid");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes its own process number and then becomes sleep through exec, which keeps
    // that number. Without exec the sleep would be a child with another number, and the check at
    // the end would look at the wrong process.
    file.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 30\n").arg(pidFile).toLocal8Bit());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The second argument is the limit in seconds, far below the 30 that the script sleeps.
    KwAlgebra algebra(std::make_unique<KwMathomaticBackend>(script, 1));
    QString answer;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no answer within 1 s")));
    QVERIFY(!algebra.expand(QStringLiteral("x"), &answer));
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const QByteArray number = pid.readAll().trimmed();
    // An empty or unreadable number would make the next check look up a path that says nothing
    // about the process.
    QVERIFY(number.toInt() > 0);
    // A process that was stopped but not yet collected by its parent still has its entry in /proc,
    // so the backend must have waited for its end as well.
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(number)), number.constData());
}

// A program that cannot be started makes the request fail with a warning instead of leaving it to
// wait for an answer.
void TstAlgebra::missingProgram()
{
    KwAlgebra algebra(std::make_unique<KwMathomaticBackend>(QStringLiteral("/nonexistent/mathomatic")));
    QString answer;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot start")));
    QVERIFY(!algebra.simplify(QStringLiteral("x"), &answer));
}

void TstAlgebra::textOperations()
{
    const QString t = QStringLiteral("a(b(c)d)e");
    // Positions in the text: the outer brackets are at 1 and 7, the inner ones at 3 and 5.
    // Matching works from either end and gives -1 for a character that is no bracket, a missing
    // partner or a position past the end.
    QCOMPARE(KwAlgebra::matchingBracket(t, 1), 7);
    QCOMPARE(KwAlgebra::matchingBracket(t, 7), 1);
    QCOMPARE(KwAlgebra::matchingBracket(t, 5), 3);
    QCOMPARE(KwAlgebra::matchingBracket(t, 0), -1);
    QCOMPARE(KwAlgebra::matchingBracket(QStringLiteral("(("), 0), -1);
    QCOMPARE(KwAlgebra::matchingBracket(t, 40), -1);
    QCOMPARE(KwAlgebra::bracketContent(t, 1, 1), QStringLiteral("b(c)d"));
    QCOMPARE(KwAlgebra::bracketContent(t, 7, 0), QStringLiteral("b(c)d"));
    // Position 4 is the letter c, not a bracket. The result is then everything from there to the
    // end, or with 0 everything from the start up to and including it.
    QCOMPARE(KwAlgebra::bracketContent(t, 4, 1), QStringLiteral("c)d)e"));
    QCOMPARE(KwAlgebra::bracketContent(t, 4, 0), QStringLiteral("a(b(c"));

    // An equals sign is preferred to the < that stands before it; the next line shows the same for
    // U+2265, the sign for greater or equal.
    QCOMPARE(KwAlgebra::relationIndex(QStringLiteral("x<y=2")), 3);
    QCOMPARE(KwAlgebra::relationIndex(QStringLiteral("x<y") + QChar(0x2265) + QStringLiteral("2")), 3);
    QCOMPARE(KwAlgebra::relationIndex(QStringLiteral("x>y<2")), 1);
    QCOMPARE(KwAlgebra::relationIndex(QStringLiteral("x+1")), -1);
    QCOMPARE(KwAlgebra::leftOfRelation(QStringLiteral("y=x")), QStringLiteral("y"));
    QCOMPARE(KwAlgebra::rightOfRelation(QStringLiteral("y=x")), QStringLiteral("x"));
    // Without a relation the whole text counts as the left side and the right side is empty.
    QCOMPARE(KwAlgebra::leftOfRelation(QStringLiteral("x+1")), QStringLiteral("x+1"));
    QCOMPARE(KwAlgebra::rightOfRelation(QStringLiteral("x+1")), QString());

    QString exponent, base;
    // Unlike the requests above, a false result still fills both outputs: exponent 1 and the whole
    // text as base, so callers can go on with them.
    QVERIFY(!KwAlgebra::splitPower(QStringLiteral("x+y"), &exponent, &base));
    QCOMPARE(exponent, QStringLiteral("1"));
    QCOMPARE(base, QStringLiteral("x+y"));
    QVERIFY(KwAlgebra::splitPower(QStringLiteral("(x+i#)^(3)"), &exponent, &base));
    QCOMPARE(exponent, QStringLiteral("3"));
    QCOMPARE(base, QStringLiteral("x+i#"));

    QCOMPARE(KwAlgebra::sqrtToPower(QStringLiteral("sqrt(x+1)")), QStringLiteral("(x+1)^0.5"));
    // A root within a root is rewritten too, each bracket receiving its own power.
    QCOMPARE(KwAlgebra::sqrtToPower(QStringLiteral("2*sqrt(sqrt(x))+sqrt(y)")),
             QStringLiteral("2*((x)^0.5)^0.5+(y)^0.5"));
    // Without a closing bracket there is no place for the power, so the text comes back as it was.
    QCOMPARE(KwAlgebra::sqrtToPower(QStringLiteral("sqrt(x")), QStringLiteral("sqrt(x"));
}

KW_TEST_MAIN(TstAlgebra)
#include "tst_algebra.moc"
