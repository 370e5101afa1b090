/*
 * Checks how typed equation text becomes a number, mostly with tables of texts and expected
 * values. evaluateText() fills a program with items, converts it to postfix order and runs it;
 * evaluate() runs the converted program again with another value for x, and tokenize() alone only
 * fills it. A text without a value gives emptyValue, which is compared with == like any number.
 * The degrees switch is set before a text is evaluated, and the text itself can change it. Further
 * tests use long, deep and random texts, and one compares a whole table with Python's answers.
 */
#include "kwtest.h"

#include "equationapp/kwequationevaluator.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Typed text, and the same value written for Python with math and fractions; None where
// the text has no value.
struct PythonRow
{
    const char *typed;
    const char *python;
};

// Python's answers are matched to these rows by index. The right side is written by hand and shows
// how the text is read: "8/4/2" is 8 over 4/2 and gives 4, not 1; "(-8)^(1/3)" is the real root
// -2; "sin 2/2" halves the sine; and "x+2" takes 0 for x.
const PythonRow pythonRows[] = {
    {"2 1/2+1 3/4", "F(5,2)+F(7,4)"},
    {"-2 1/2+1", "-F(5,2)+1"},
    {"3 1/4*2", "F(13,4)*2"},
    {"1 1/2", "F(3,2)"},
    {"6C2", "math.comb(6,2)"},
    {"6P2", "math.perm(6,2)"},
    {"52C5", "math.comb(52,5)"},
    {"10P3", "math.perm(10,3)"},
    {"5C5", "math.comb(5,5)"},
    {"10C0", "math.comb(10,0)"},
    {"(2+2)C2", "math.comb(4,2)"},
    {"5C7", "None"},
    {"nCr", "None"},
    {"10%", "F(10,100)"},
    {"12.5%", "F(125,1000)"},
    {"50%*80", "F(50,100)*80"},
    {"10%+5", "F(10,100)+5"},
    {"sqrt(16)/2", "math.sqrt(16)/2"},
    {"sqrt(b^2-4ac)/(2a)", "None"},
    {"sin(30)/2", "math.sin(30)/2"},
    {"sin 2/2", "math.sin(2)/2"},
    {"cos(1)^2+sin(1)^2", "math.cos(1)**2+math.sin(1)**2"},
    {"(3)root(27)/3", "27**(1/3)/3"},
    {"3root8/2", "8**(1/3)/2"},
    {"1/sqrt(2)", "1/math.sqrt(2)"},
    {"2^10", "2**10"},
    {"(1/2)/(3/4)", "F(1,2)/F(3,4)"},
    {"8/4/2", "F(8)/(F(4)/2)"},
    {"1/2+1/3", "F(1,2)+F(1,3)"},
    {"(2+3)!", "math.factorial(5)"},
    {"|3-7|", "abs(3-7)"},
    {"log(1000)", "math.log10(1000)"},
    {"log2 8", "math.log(8,2)"},
    {"ln(e^2)", "math.log(math.e**2)"},
    {"2pi", "2*math.pi"},
    {"(-8)^(1/3)", "-(8**(1/3))"},
    {"(-1)^1.5", "None"},
    {"2.5E-3*4", "2.5e-3*4"},
    {"6E23/2", "6e23/2"},
    {"0.1+0.2", "0.1+0.2"},
    {"x+2", "0+2"},
    {"12 cm+3 cm", "None"},
    {"exp(1)", "None"},
    {"2q+1", "None"},
    {"(1,2)", "None"},
    {"AB+1", "None"},
    {"1/0", "None"},
    {"sqrt(-1)", "None"},
    {"", "None"},
};

}

class TestEquationEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<double>("expected");
        QTest::newRow("sum") << "2+3" << true << 5.0;
        // The product and the quotient come first: 2 + 12 - 3.
        QTest::newRow("precedence") << "2+3*4-6/2" << false << 11.0;
        QTest::newRow("negative power") << "2^(-3)" << false << 0.125;
        QTest::newRow("fraction") << "(1+2)/(4-1)" << true << 1.0;
        QTest::newRow("sine of 90 degrees") << "sin(90)" << true << 1.0;
        QTest::newRow("sine of 30 radians") << "sin(30)" << false << -0.9880316240928618;
        // The degree mark wins over the radians switch; the factor is not exactly pi/180.
        QTest::newRow("degree mark sine") << "sin(30`)" << false << 0.500000000024394;
        QTest::newRow("degree mark tangent") << "tan(45`)" << false << 1.0000000000845037;
        // The degree factor is slightly larger than pi/180, so dividing by it gives slightly less
        // than 45.
        QTest::newRow("inverse in degrees") << "arctan(1)" << true << 44.999999997579145;
        // The exponent applies to the sine, not to the angle: 0.500000000024394 squared, which
        // keeps the small excess of the degree factor.
        QTest::newRow("power of a sine") << "sin^2(30)" << true << 0.25000000002439404;
        QTest::newRow("x counts as 0") << "x+2" << true << 2.0;
        QTest::newRow("y counts as 0") << "y+2" << true << 2.0;
        QTest::newRow("theta counts as 0") << "th+2" << true << 2.0;
        // t and the constants push nothing; an operator takes 0 for what is missing.
        QTest::newRow("t pushes nothing") << "t+5" << true << 5.0;
        QTest::newRow("constant then number") << "a+2" << true << 2.0;
        // Only the 2 is there for the product, and the missing factor counts as 0, so the result
        // is 0 and not 2.
        QTest::newRow("number times constant") << "2a" << true << 0.0;
        QTest::newRow("pi") << "2pi" << false << 2 * M_PI;
        QTest::newRow("empty") << "" << true << emptyValue;
        QTest::newRow("one over zero") << "1/0" << true << emptyValue;
        // An undefined part makes the whole text undefined; it must not enter the outer sum as if
        // it were a number.
        QTest::newRow("inside a larger expression") << "3+2*(1/0)-4" << true << emptyValue;
        QTest::newRow("log of zero") << "log(0)" << true << emptyValue;
        // In floating point the tangent here would come out large but finite, so the pole has to
        // be recognised as such.
        QTest::newRow("tangent pole") << "tan(90)" << true << emptyValue;
        // Drawn as 2 with an empty exponent, then minus 1: no power has that value.
        QTest::newRow("power with an empty exponent") << "2^-1" << true << emptyValue;
        QTest::newRow("power at the end") << "2^" << true << emptyValue;
    }

    void values()
    {
        QFETCH(QString, text);
        QFETCH(bool, degrees);
        QFETCH(double, expected);
        KwEquationEvaluator evaluator;
        evaluator.setDegrees(degrees);
        const double value = evaluator.evaluateText(text);
        // Equality is tried first, so that emptyValue matches itself. The tolerance is relative
        // above 1 and absolute below: about 4.5e-11 for an expected 45, but 1e-12 for 0.125.
        QVERIFY2(value == expected || std::fabs(value - expected) < 1e-12 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QStringLiteral("%1 -> %2 (calculator text %3)")
                                .arg(text).arg(value, 0, 'g', 17).arg(evaluator.calculatorText())));
    }

    // An equation is never folded into arithmetic: its side with a number is evaluated,
    // the name it defines passed over, and a side with an unknown has no value.
    void equations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("sum") << "2+3=5" << 5.0;
        QTest::newRow("product") << "2*3=6" << 6.0;
        QTest::newRow("difference") << "10-4=6" << 6.0;
        // The sides are not checked against each other: the first one with a number is evaluated,
        // and the 7 plays no part.
        QTest::newRow("wrong right side") << "2+3=7" << 5.0;
        QTest::newRow("defined name") << "x = 2*4" << 8.0;
        // The y is passed over as a name, then 3*4 is the first side that can be evaluated.
        QTest::newRow("name and two sides") << "y=3*4=12" << 12.0;
        QTest::newRow("inequality") << "2^3<9" << 8.0;
        QTest::newRow("less or equal typed") << "3+1<=5" << 4.0;
        // The escape takes exactly four hex digits, so the last 3 is the number typed after the
        // sign.
        QTest::newRow("not equal sign") << "1+1\u22603" << 2.0;
        QTest::newRow("bracketed side") << "(1+2)*3=9" << 9.0;
        // Alone, "x+1" would take 0 for x. In an equation x is an unknown, so neither that side
        // nor the bare 3 supplies a value.
        QTest::newRow("unknown") << "x+1=3" << emptyValue;
        QTest::newRow("unknown times") << "2x=6" << emptyValue;
        QTest::newRow("letters only") << "y=mx+c" << emptyValue;
        QTest::newRow("nothing left") << "=" << emptyValue;
        QTest::newRow("relation in brackets") << "2*(3=3)" << emptyValue;
    }

    void equations()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        KwEquationEvaluator evaluator;
        const double value = evaluator.evaluateText(text);
        QVERIFY2(value == expected || std::fabs(value - expected) < 1e-12,
                 qPrintable(QStringLiteral("%1 -> %2").arg(text).arg(value, 0, 'g', 17)));
    }

    void degreeMark()
    {
        KwEquationEvaluator evaluator;
        evaluator.setDegrees(false);
        // The mark has to win over the switch set just before, and the checks below read the state
        // this call leaves behind.
        const double cosine = evaluator.evaluateText(QStringLiteral("cos(90`)"));
        QVERIFY(evaluator.isDegrees());
        QVERIFY(!evaluator.calculatorText().contains(QLatin1Char('`')));
        // The numerator of the degree factor exceeds pi by about 1.69e-10. At 90 degrees half of
        // that is left over, so the cosine is about -8.45e-11 and not 0.
        QVERIFY2(cosine < -8.4e-11 && cosine > -8.5e-11, qPrintable(QString::number(cosine)));
        QCOMPARE(kwEquationDegreeFactor, 3.1415926537588006 / 180);
        QVERIFY(kwEquationDegreeFactor != M_PI / 180);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("x") << "x" << 1;
        QTest::newRow("t") << "t" << 5;
        QTest::newRow("a") << "a" << 7;
        QTest::newRow("k") << "k" << 63;
        QTest::newRow("plus") << "+" << 18;
        // Zero is the answer for a name without a code, the same for the tilde as for a sign that
        // is not known at all.
        QTest::newRow("tilde has no code") << "~" << 0;
        QTest::newRow("unknown") << "?" << 0;
    }

    void codes()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(KwEquationEvaluator::codeOfName(name), code);
    }

    // The tilde is no operator here: the program ends where it stands.
    void tildeEndsTheProgram()
    {
        KwEquationEvaluator evaluator;
        evaluator.tokenize(QStringLiteral("2~3"));
        QCOMPARE(evaluator.program().countKind(KwItem::Tilde), 0);
        QCOMPARE(evaluator.program().kindAt(0), int(KwItem::Number));
        // The program begins with the number 2, and its end is found at index 2, with no tilde
        // item and nothing of what was typed after it.
        QCOMPARE(evaluator.program().findItem(KwItem::End), 2);
        // The whole text is undefined then; the 3 ahead of the tilde is not passed off as its
        // value.
        QCOMPARE(KwEquationEvaluator().evaluateText(QStringLiteral("3~4")), emptyValue);
    }

    // Long texts made of one link: what the conversion to postfix order does not take
    // (a list has no value, a tower of powers needs more than the stack holds) is never
    // run, neither by the evaluation of the text nor by a later evaluate().
    void longTextsRunOnlyWhenCompiled_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("links");
        QTest::addColumn<double>("atOneAndAHalf");
        QTest::newRow("list of 250 x") << "x," << 250 << emptyValue;
        QTest::newRow("list of 250 ones") << "1," << 250 << emptyValue;
        QTest::newRow("list of 5000 x") << "x," << 5000 << emptyValue;
        QTest::newRow("tower of 250 powers") << "x^" << 250 << emptyValue;
        // 250 links and the closing x make 251 terms, and 251 times 1.5 is 376.5.
        QTest::newRow("sum of 250 x") << "x+" << 250 << 376.5;
    }

    void longTextsRunOnlyWhenCompiled()
    {
        QFETCH(QString, link);
        QFETCH(int, links);
        QFETCH(double, atOneAndAHalf);
        const QString text = link.repeated(links) + QStringLiteral("x");
        KwEquationEvaluator evaluator;
        evaluator.setDegrees(false);
        // evaluateText() takes 0 for x, so the sum, the one row with a value, gives 0 here and its
        // real value only in the next line.
        QCOMPARE(evaluator.evaluateText(text), atOneAndAHalf == emptyValue ? emptyValue : 0.0);
        // Runs what the call above converted, now with 1.5 for x. Where the conversion failed
        // there must be nothing to run.
        QCOMPARE(evaluator.evaluate(1.5), atOneAndAHalf);
        // Filled but never converted: not run either.
        evaluator.tokenize(text);
        // Shows that the undefined result below does not come from an empty program. Even the sum,
        // which has just given 376.5, has no value until it is converted again.
        QVERIFY(!evaluator.program().isEmpty());
        QCOMPARE(evaluator.evaluate(1.5), emptyValue);
    }

    // Deep texts never write past the stacks: within their 199 slots they are evaluated,
    // beyond them they are undefined (each bracket level here holds two operators).
    void deepNesting_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<double>("expected");
        // Each level adds 1 to the innermost 1, which makes 91. At two operators a level, 90
        // levels need about 180 of the 199 slots, while 150 would need about 300.
        QTest::newRow("90 levels") << 90 << 91.0;
        QTest::newRow("150 levels") << 150 << emptyValue;
        QTest::newRow("300 levels") << 300 << emptyValue;
    }

    void deepNesting()
    {
        QFETCH(int, depth);
        QFETCH(double, expected);
        QString nested = QStringLiteral("1");
        // Grows from the inside outwards: two levels give "1+(1+(1))".
        for (int i = 0; i < depth; ++i)
            nested = QStringLiteral("1+(") + nested + QLatin1Char(')');
        KwEquationEvaluator evaluator;
        QCOMPARE(evaluator.evaluateText(nested), expected);

        QString brackets = QString(depth, QLatin1Char('(')) + QStringLiteral("2") + QString(depth, QLatin1Char(')'));
        const double plain = KwEquationEvaluator().evaluateText(brackets);
        // Whether brackets alone fill the stack is left open. The result may be 2 or undefined,
        // but no other number.
        QVERIFY2(plain == 2.0 || plain == emptyValue, qPrintable(QString::number(plain)));

        // Powers of 1 are 1 at any depth, so a slot read or written in the wrong place would show
        // as a different number.
        QString tower = QStringLiteral("1");
        for (int i = 0; i < depth; ++i)
            tower += QStringLiteral("^(1");
        tower += QString(depth, QLatin1Char(')'));
        const double power = KwEquationEvaluator().evaluateText(tower);
        QVERIFY2(power == 1.0 || power == emptyValue, qPrintable(QString::number(power)));
    }

    // The evaluated values of a table of typed texts against Python's math and
    // fractions, one Python run for the whole table.
    void againstPython()
    {
        // One fixed interpreter path is asked for, and without it the test is skipped, not failed.
        const QString python = QStringLiteral("/usr/bin/python3");
        if (!QFile::exists(python))
            QSKIP("python3 (/usr/bin/python3) is not installed");
        QString script = QStringLiteral("import math\nfrom fractions import Fraction as F\n");
        // Each row prints exactly one line, which ties line i of the output to row i. None is
        // printed as a word because float() would raise on it and end the script.
        for (const PythonRow &row : pythonRows)
            script += QStringLiteral("v = %1\nprint('None' if v is None else repr(float(v)))\n")
                          .arg(QLatin1String(row.python));
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList answers = QString::fromUtf8(process.readAllStandardOutput()).split(
            QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A missing or surplus line would shift the answers against their rows, so the count is
        // checked before any of them is used.
        QCOMPARE(answers.size(), int(sizeof(pythonRows) / sizeof(pythonRows[0])));
        // Differences are collected and reported together, so one run shows each row that
        // disagrees.
        QStringList faults;
        for (int i = 0; i < answers.size(); ++i) {
            KwEquationEvaluator evaluator;
            // Python's sine and cosine take radians, so the evaluator has to as well.
            evaluator.setDegrees(false);
            const QString typed = QString::fromUtf8(pythonRows[i].typed);
            const double value = evaluator.evaluateText(typed);
            const bool undefined = answers.at(i) == QLatin1String("None");
            const double expected = undefined ? emptyValue : answers.at(i).toDouble();
            // Where Python has no value, only emptyValue itself will do; the tolerance is for real
            // numbers.
            const bool same = undefined ? value == emptyValue
                                        : std::fabs(value - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
            if (!same)
                faults << QStringLiteral("%1 gives %2, Python %3 (calculator text %4)")
                              .arg(typed).arg(value, 0, 'g', 17).arg(answers.at(i), evaluator.calculatorText());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Typed texts of every shape come back as a number or the undefined value.
    void fuzzedTexts()
    {
        const QString alphabet = QStringLiteral("0123456789.+-*/^()xytab`~ sincotaqrlge|,=<>");
        // A fixed seed gives the same 400 texts in each run.
        QRandomGenerator random(2411);
        for (int round = 0; round < 400; ++round) {
            QString text;
            // The length is drawn once, before the loop, and runs from 0 to 39, so empty texts
            // occur as well.
            for (int i = 0, n = int(random.bounded(40)); i < n; ++i)
                text += alphabet.at(int(random.bounded(alphabet.size())));
            KwEquationEvaluator evaluator;
            evaluator.setDegrees(random.bounded(2) == 0);
            const double value = evaluator.evaluateText(text);
            // No result can be predicted for a random text. The test is that the evaluation ends
            // and returns.
            Q_UNUSED(value);
        }
    }
};

KW_TEST_MAIN(TestEquationEvaluator)
#include "tst_equationevaluator.moc"
