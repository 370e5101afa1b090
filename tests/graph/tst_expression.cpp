/*
 * Checks the path from expression text to value: a KwFunction5 reads text into a KwExecArray of
 * infix items, toPostfix reorders that array in place, and the function evaluates whichever
 * program was last set as current. Much of the work is comparison between routes: the folded form
 * point by point, its row evaluation, and the plain stack machine on a detached copy of the same
 * items. Other tests stop earlier and compare the item list or the name replacement as strings, or
 * edit programs directly. Each test builds its own functions and constant sets, so no state passes
 * from one test to the next.
 */
#include "kwtest.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwexpressionreader.h"
#include "graph/functions/kwfunction5.h"

#include <QtCore/QRandomGenerator>

#include <QtCore/QThread>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Stands for a second argument that was not given: evaluating "y" with only an x returns exactly
// this number. It has a half at the end and still fits a double exactly, so it can be compared
// with ==.
const double absentValue = 1000000000001.5;

// "15:2 16 1" : kinds, numbers with their value.
QString dumpItems(const KwExecArray &program)
{
    // Writes the items in stored order, separated by blanks. Only numbers carry a value, so "2X+1"
    // becomes "15:2 16 1 18 15:1".
    QStringList parts;
    for (const KwExec &item : program.items) {
        // The literal 15 in the text below stands for KwItem::Number, so the expected strings hold
        // only while that kind keeps the value 15.
        if (item.kind == KwItem::Number)
            parts << QStringLiteral("15:%1").arg(numberToText(item.value, 8));
        else
            parts << QString::number(item.kind);
    }
    return parts.join(QLatin1Char(' '));
}

// Postfix programs in the algebra texts: "2 3 4 * +".
QString dumpPostfix(const KwExecArray &program)
{
    // Numbers and operators both go through algebraText, so the dump shows the order of evaluation
    // but not the kind numbers.
    QStringList parts;
    for (const KwExec &item : program.items)
        parts << item.algebraText();
    return parts.join(QLatin1Char(' '));
}

// Runs the three steps in the order they need: read the infix items, reorder them in place, then
// make them current. The current program is a pointer into f itself. The result of toPostfix is
// dropped here, so a caller that must know about a refusal asks isRefused afterwards.
void compile(KwFunction5 &f, const QString &text, bool swap = false)
{
    f.readExpression(text, f.program());
    toPostfix(f.program(), swap);
    f.setCurrentProgram(&f.program());
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for the slot of the same name. A new test therefore needs matching names for the pair, and its
// data slot must add the columns that the test fetches.
class TstExpression : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void everyFunctionName_data();
    void everyFunctionName();
    void anglesTurnExactly_data();
    void anglesTurnExactly();
    void foldedMatchesPlain_data();
    void foldedMatchesPlain();
    void lastAndFusedStepsMatchPlain_data();
    void lastAndFusedStepsMatchPlain();
    void longProgramOnSmallStack();
    void reader_data();
    void reader();
    void namesReplacedInOrder_data();
    void namesReplacedInOrder();
    void namesReplacedInOrderSweep();
    void marks();
    void absentSecondArgument();
    void constants();
    void swappedArguments();
    void stackLimits_data();
    void stackLimits();
    void programEditing();
    void algebraText();
};

// Rows with hand-made expectations. Angle systems are 0 for degrees, 1 for radians and 2 for
// gradians, as sin(30) giving 0.5 and sin(100) giving 1 show. The postfix column is filled where
// the order of operations is the point of the row.
void TstExpression::evaluate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem"); // -1 no plane
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("postfix"); // empty: not compared
    QTest::addColumn<double>("expected");

    // Short name for the marker the evaluator returns for an undefined result.
    const double u = emptyValue;
    QTest::newRow("products before sums") << "2+3*4" << -1 << 0.0 << "2 3 4 * +" << 14.0;
    // 2^3^2 groups from the right: 3^2 is 9 and 2^9 is 512. Grouping from the left would give 8^2,
    // which is 64.
    QTest::newRow("powers right-associative") << "2^3^2" << -1 << 0.0 << "2 3 2 ^ ^" << 512.0;
    QTest::newRow("power before product") << "2*3^2" << -1 << 0.0 << "2 3 2 ^ *" << 18.0;
    QTest::newRow("differences left-associative") << "10-4-3" << -1 << 0.0 << "10 4 - 3 -" << 3.0;
    QTest::newRow("quotients left-associative") << "64/4/2" << -1 << 0.0 << "64 4 / 2 /" << 8.0;
    QTest::newRow("factorial of a bracket") << "(2+3)!" << -1 << 0.0 << "2 3 + !" << 120.0;
    QTest::newRow("function then power") << "sin(x)^2" << 1 << 0.5 << "x sin 2 ^" << std::pow(std::sin(0.5), 2);
    // Before a letter the minus turns into a factor of -1, which is applied after the power: at x
    // = 3, 3^2 is 9 and -1*9 is -9.
    QTest::newRow("unary minus against power") << "-x^2" << -1 << 3.0 << "-1 x 2 ^ *" << -9.0;
    // Before a digit the minus belongs to the number, so (-2)^2 gives 4. This differs on purpose
    // of the expected postfix from the row above, where the letter keeps its power to itself.
    QTest::newRow("negative number to a power") << "-2^2" << -1 << 0.0 << "-2 2 ^" << 4.0;
    QTest::newRow("sign after operator") << "x+-3" << -1 << 1.0 << "x -3 +" << -2.0;
    QTest::newRow("minus between values") << "2-x" << -1 << 5.0 << "2 x -" << -3.0;
    QTest::newRow("minus before bracket") << "-(x)" << -1 << 2.0 << "-1 x *" << -2.0;
    // The missing multiplication sign is supplied when the text is read, here between 2 and x, and
    // in the next rows before a bracket and between two brackets.
    QTest::newRow("number times letter") << "2x+1" << -1 << 3.0 << "2 x * 1 +" << 7.0;
    QTest::newRow("number times bracket") << "2(x+1)" << -1 << 1.0 << "" << 4.0;
    QTest::newRow("bracket times bracket") << "(x+1)(x-1)" << -1 << 3.0 << "" << 8.0;
    QTest::newRow("0!") << "0!" << -1 << 0.0 << "" << 1.0;
    QTest::newRow("5!") << "5!" << -1 << 0.0 << "" << 120.0;
    QTest::newRow("factorial before a sum") << "3!+1" << -1 << 0.0 << "3 ! 1 +" << 7.0;
    QTest::newRow("factorial before a quotient") << "x!/2" << -1 << 4.0 << "" << 12.0;
    // The fraction is cut off, not rounded: 3.9 becomes 3 and 3! is 6, where rounding would give
    // 24.
    QTest::newRow("3.9! truncates") << "3.9!" << -1 << 0.0 << "" << 6.0;
    // A negative argument comes back unchanged from the factorial and is not treated as undefined.
    QTest::newRow("negative factorial") << "(-3)!" << -1 << 0.0 << "" << -3.0;
    QTest::newRow("factorial beyond an integer") << "(10^10)!" << -1 << 0.0 << "" << u;
    QTest::newRow("sin 30 degrees") << "sin(30)" << 0 << 0.0 << "30 sin" << 0.5;
    QTest::newRow("sin 30 radians") << "sin(30)" << 1 << 0.0 << "" << std::sin(30.0);
    QTest::newRow("sin without plane is radians") << "sin(x)" << -1 << 1.0 << "" << std::sin(1.0);
    QTest::newRow("sin 100 gradians") << "sin(100)" << 2 << 0.0 << "" << 1.0;
    QTest::newRow("asin 0.5 degrees") << "asin(0.5)" << 0 << 0.0 << "" << 30.0;
    QTest::newRow("asin 1 defined") << "asin(1)" << 0 << 0.0 << "" << 90.0;
    QTest::newRow("acos 1 defined") << "acos(1)" << 0 << 0.0 << "" << 0.0;
    QTest::newRow("arccos -1 radians") << "arccos(-1)" << 1 << 0.0 << "" << kwPi;
    QTest::newRow("asin above 1") << "asin(1.5)" << 0 << 0.0 << "" << u;
    QTest::newRow("asec 1") << "asec(1)" << 0 << 0.0 << "" << 0.0;
    QTest::newRow("asec below 1") << "asec(0.5)" << 0 << 0.0 << "" << u;
    QTest::newRow("acot 0") << "acot(0)" << 0 << 0.0 << "" << 90.0;
    // The inverse cotangent of a negative number lies between 90 and 180 degrees, so -1 gives 135
    // and not -45.
    QTest::newRow("acot negative") << "acot(-1)" << 0 << 0.0 << "" << 135.0;
    QTest::newRow("1/0") << "1/0" << -1 << 0.0 << "" << u;
    QTest::newRow("ln 0") << "ln(0)" << -1 << 0.0 << "" << u;
    QTest::newRow("ln e") << "ln(e)" << -1 << 0.0 << "" << 1.0;
    QTest::newRow("log 1000") << "log(1000)" << -1 << 0.0 << "" << 3.0;
    QTest::newRow("log of negative") << "log(-2)" << -1 << 0.0 << "" << u;
    QTest::newRow("sqrt of negative") << "sqrt(-1)" << -1 << 0.0 << "" << u;
    QTest::newRow("sr") << "sr(16)" << -1 << 0.0 << "" << 4.0;
    // The exponent reaches the power rule as the double nearest 1/3 and has to be recognised as a
    // fraction with an odd denominator. The root of -8 is then -2; with 2/3 it is squared to 4,
    // and with -1/3 it is inverted to -0.5.
    QTest::newRow("cube root of -8") << "(-8)^(1/3)" << -1 << 0.0 << "" << -2.0;
    QTest::newRow("(-8)^(2/3)") << "(-8)^(2/3)" << -1 << 0.0 << "" << 4.0;
    QTest::newRow("(-8)^(-1/3)") << "(-8)^(-1/3)" << -1 << 0.0 << "" << -0.5;
    QTest::newRow("square root of negative power") << "(-4)^0.5" << -1 << 0.0 << "" << u;
    // A negative base with an exponent that is no odd-denominator fraction has no real
    // value: undefined, never the absent value carried into the sum.
    QTest::newRow("(-1)^1.5 undefined") << "(-1)^1.5" << -1 << 0.0 << "" << u;
    // The added 1 shows that an undefined operand makes the whole sum undefined instead of being
    // added as a number.
    QTest::newRow("(-2)^0.3+1 undefined") << "(-2)^0.3+1" << -1 << 0.0 << "" << u;
    // The magnitude would be 10^(70/3), about 2.2e23, which a double could hold, yet the expected
    // result is undefined. The factor 2 checks that the marker survives a further operation.
    QTest::newRow("odd root too large") << "(-(10^10))^(7/3)*2" << -1 << 0.0 << "" << u;
    QTest::newRow("odd root times two") << "(-8)^(1/3)*2" << -1 << 0.0 << "" << -4.0;
    QTest::newRow("(-2)^3") << "(-2)^3" << -1 << 0.0 << "" << -8.0;
    QTest::newRow("(-2)^2") << "(-2)^2" << -1 << 0.0 << "" << 4.0;
    QTest::newRow("(-2)^-2") << "(-2)^(-2)" << -1 << 0.0 << "" << 0.25;
    QTest::newRow("0^-1") << "0^(-1)" << -1 << 0.0 << "" << u;
    // Zero to the power zero is 0 in this evaluator, not the 1 that std::pow returns.
    QTest::newRow("0^0") << "0^0" << -1 << 0.0 << "" << 0.0;
    QTest::newRow("tan 90 degrees") << "tan(90)" << 0 << 0.0 << "" << u;
    QTest::newRow("tan 45 degrees") << "tan(45)" << 0 << 0.0 << "" << 1.0;
    QTest::newRow("cot 0") << "cot(0)" << 0 << 0.0 << "" << u;
    QTest::newRow("cosec 0") << "cosec(0)" << 0 << 0.0 << "" << u;
    // cosh(201) is near 1e87 and would fit a double, but the evaluator is expected to call it
    // undefined. The same goes for tanh(300) below, whose mathematical value is practically 1.
    QTest::newRow("cosh 201") << "cosh(201)" << -1 << 0.0 << "" << u;
    QTest::newRow("sinh 1") << "sinh(1)" << -1 << 0.0 << "" << std::sinh(1.0);
    QTest::newRow("tanh 300") << "tanh(300)" << -1 << 0.0 << "" << u;
    QTest::newRow("normal 0") << "normal(0)" << -1 << 0.0 << "" << 1.0 / std::sqrt(2 * kwPi);
    QTest::newRow("gint of negative") << "gint(-2.5)" << -1 << 0.0 << "" << -3.0;
    QTest::newRow("abs") << "abs(x-5)" << -1 << 2.0 << "" << 3.0;
    QTest::newRow("sgn") << "sgn(x)" << -1 << -4.0 << "" << -1.0;
    QTest::newRow("exp") << "exp(1)" << -1 << 0.0 << "" << kwE;
    QTest::newRow("pi letter") << "2p" << -1 << 0.0 << "" << 2 * kwPi;
    QTest::newRow("pi symbol") << QString(QChar(0x03C0)) << -1 << 0.0 << "" << kwPi;
    // The base 2 is read and then has no effect: the result is the decimal logarithm of 100, which
    // is 2, not 6.64.
    QTest::newRow("log with base drops the base") << "log\\(2,100)" << -1 << 0.0 << "" << 2.0;
    QTest::newRow("theta is the first argument") << QString(QChar(0x03B8)) + QStringLiteral("+1") << -1 << 2.0 << "x 1 +" << 3.0;
    QTest::newRow("empty text") << "" << -1 << 0.0 << "" << 0.0;
    // The unknown letter still gets its multiplication sign, which leaves the operators with too
    // few operands: 2*3 gives 6, and the plus then has nothing to add to it.
    QTest::newRow("unknown name ends the program") << "2+3w" << -1 << 0.0 << "2 3 * +" << 6.0;
}

// Evaluates each row twice, once on the function's own program and once on a detached copy, and
// then compares the first result with the expected value.
void TstExpression::evaluate()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(double, x);
    QFETCH(QString, postfix);
    QFETCH(double, expected);

    KwFunction5 f;
    // With -1 the function keeps the angle setting it was built with, which the row "sin without
    // plane is radians" expects to act as radians.
    if (angleSystem >= 0)
        f.setAngleSystem(angleSystem);
    compile(f, text);
    // An empty postfix column means that the order is not compared, which is also why the row with
    // empty text checks only its value.
    if (!postfix.isEmpty())
        QCOMPARE(dumpPostfix(f.program()), postfix);
    // The result is a point: x hands the argument back unchanged and y holds the value.
    const KwVector p = f.evaluate(x);
    QCOMPARE(p.x, x);
    // The same items on the plain stack machine, without the evaluator's folded form.
    KwExecArray plain = f.program();
    // Qt containers share their storage when copied, so without this call the copy would still
    // refer to the items of f's program.
    plain.items.detach();
    f.setCurrentProgram(&plain);
    // QCOMPARE on doubles allows a small relative difference. The bit for bit comparison of the
    // two ways is made in foldedMatchesPlain.
    QCOMPARE(f.evaluate(x).y, p.y);
    // The marker is an ordinary number that equals itself, not a NaN, so == can pick out the
    // undefined rows. For the others the tolerance is relative above 1 and absolute below: 512 may
    // be off by about 5e-7, an expected 0 by 1e-9.
    if (expected == emptyValue)
        QCOMPARE(p.y, emptyValue);
    else
        QVERIFY2(std::fabs(p.y - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QStringLiteral("%1 gives %2").arg(text).arg(p.y, 0, 'g', 17)));
}

// Angles whose results are known exactly, in both directions: into the functions and out of the
// inverse functions.
void TstExpression::anglesTurnExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("expected");
    QTest::newRow("cos 60 degrees") << "cos(60)" << 0 << 0.5;
    QTest::newRow("2cos 60 degrees") << "2cos(60)" << 0 << 1.0;
    QTest::newRow("sin 90 degrees") << "sin(90)" << 0 << 1.0;
    QTest::newRow("tan 45 degrees") << "tan(45)" << 0 << 1.0;
    QTest::newRow("sin 180 degrees") << "sin(180)" << 0 << 0.0;
    QTest::newRow("asin 0.5 degrees") << "asin(0.5)" << 0 << 30.0;
    QTest::newRow("atan 1 degrees") << "atan(1)" << 0 << 45.0;
    QTest::newRow("cos 100 gradians") << "cos(100)" << 2 << 0.0;
    // 50 gradians are 45 degrees, so the expected value is half the square root of 2.
    QTest::newRow("sin 50 gradians") << "sin(50)" << 2 << 0.70710678118654752;
    QTest::newRow("acos 0 gradians") << "acos(0)" << 2 << 100.0;
}

// Angles in degrees and gradians are turned into radians by pi/180 and pi/200 exactly:
// cos 60 is 1/2 to the last bit or two, not 0.49999999995 (as the factor 57.29577951 made
// it, leaving a 2cos x in degrees at 0.9999999999 where a tip shows ten decimals).
void TstExpression::anglesTurnExactly()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(double, expected);
    KwFunction5 f;
    f.setAngleSystem(angleSystem);
    compile(f, text);
    const double v = f.evaluate(0.0).y;
    // The bound has to let through what rounding of pi itself leaves: 180 degrees become the
    // double nearest pi, whose sine is about 1.2e-16 and not 0. For larger results it grows with
    // the value, to 4e-14 at 100 gradians.
    QVERIFY2(std::fabs(v - expected) <= 4e-16 * std::max(1.0, std::fabs(expected)),
             qPrintable(QStringLiteral("%1 gives %2").arg(text).arg(v, 0, 'g', 17)));
}

namespace {

// The same value to the bit; any NaN is the same as any other (its sign and payload are
// whatever the processor's operations leave, and nothing reads them).
bool sameBits(double a, double b)
{
    // NaNs are handled before the bits are read, so a NaN against a number is unequal and two NaNs
    // are equal whatever their payload.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // The bits are compared as integers because == would call 0.0 and -0.0 equal. Copying with
    // memcpy reads them without breaking the aliasing rules.
    quint64 bitsA;
    quint64 bitsB;
    std::memcpy(&bitsA, &a, sizeof bitsA);
    std::memcpy(&bitsB, &b, sizeof bitsB);
    return bitsA == bitsB;
}

// "x 3 + x 3 + ..." as text: a sum of n terms, or n brackets nested around x.
QString longSum(int n)
{
    // The factors run from 1 to 7 and start again: three terms give "x*1+x*2+x*3", and the eighth
    // is "x*1" once more.
    QStringList terms;
    for (int i = 0; i < n; ++i)
        terms << QStringLiteral("x*%1").arg(i % 7 + 1);
    return terms.join(QLatin1Char('+'));
}

// Wraps the text from the inside out: two rounds around x give "x-(x-(x)/2)/2". The x on the left
// of each minus has to wait until its bracket is done, so n levels keep n values on the stack at
// the deepest point.
QString nested(int n, const QString &inner)
{
    QString text = inner;
    for (int i = 0; i < n; ++i)
        text = QStringLiteral("x-(%1)/2").arg(text);
    return text;
}

// One argument evaluated the three ways the tests compare: the folded form point by point,
// the plain stack machine, and the folded form's row at index i of row.
struct ThreeWays
{
    double folded;
    double plain;
    double row;
};

// The row must already have been filled with the same arguments and the same y, since only row[i]
// is read here. On return the plain program is current, so a caller has to set f's own program
// again before it evaluates another row.
ThreeWays evaluatedThreeWays(KwFunction5 &f, KwExecArray &plain, const double *row, double x,
                             int i, double y)
{
    f.setCurrentProgram(&f.program());
    const double folded = f.evaluate(x, y).y;
    f.setCurrentProgram(&plain);
    const double slow = f.evaluate(x, y).y;
    return {folded, slow, row[i]};
}

} // namespace

// Each name of each function the reader knows, read and evaluated the three ways, against
// values computed apart (mpmath, at 40 digits, with the angle factors pi/180 and pi/200
// the functions turn their angles by); and the same function of the number itself, which
// the folded form computes once when it is made.
void TstExpression::everyFunctionName_data()
{
    // The values belong to the bare function name; the test adds the argument itself. The last
    // column records that the hyperbolic functions count as trigonometry, while exp, normal and
    // sgn do not.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("trigonometry"); // marked as using trigonometry when read

    QTest::newRow("sin") << "sin" << 1 << 0.5 << 0.47942553860420300 << true;
    QTest::newRow("cos") << "cos" << 1 << 0.5 << 0.87758256189037272 << true;
    QTest::newRow("tan") << "tan" << 1 << 0.5 << 0.54630248984379051 << true;
    QTest::newRow("asin") << "asin" << 1 << 0.3 << 0.30469265401539751 << true;
    QTest::newRow("arcsin") << "arcsin" << 1 << 0.3 << 0.30469265401539751 << true;
    QTest::newRow("acos") << "acos" << 1 << 0.3 << 1.2661036727794991 << true;
    QTest::newRow("arccos") << "arccos" << 1 << 0.3 << 1.2661036727794991 << true;
    QTest::newRow("atan") << "atan" << 1 << 2.0 << 1.1071487177940905 << true;
    QTest::newRow("arctan") << "arctan" << 1 << 2.0 << 1.1071487177940905 << true;
    QTest::newRow("abs") << "abs" << 1 << -2.5 << 2.5 << false;
    QTest::newRow("gint") << "gint" << 1 << -2.5 << -3.0 << false;
    QTest::newRow("exp") << "exp" << 1 << 1.5 << 4.4816890703380648 << false;
    QTest::newRow("ln") << "ln" << 1 << 2.5 << 0.91629073187415507 << false;
    QTest::newRow("log") << "log" << 1 << 2.5 << 0.39794000867203761 << false;
    QTest::newRow("sqrt") << "sqrt" << 1 << 2.0 << 1.4142135623730950 << false;
    QTest::newRow("sr") << "sr" << 1 << 2.0 << 1.4142135623730950 << false;
    QTest::newRow("cosh") << "cosh" << 1 << 1.5 << 2.3524096152432473 << true;
    QTest::newRow("sinh") << "sinh" << 1 << 1.5 << 2.1292794550948175 << true;
    QTest::newRow("tanh") << "tanh" << 1 << 0.5 << 0.46211715726000976 << true;
    QTest::newRow("sec") << "sec" << 1 << 0.5 << 1.1394939273245491 << true;
    QTest::newRow("cosec") << "cosec" << 1 << 0.5 << 2.0858296429334882 << true;
    QTest::newRow("cot") << "cot" << 1 << 0.5 << 1.8304877217124519 << true;
    QTest::newRow("normal") << "normal" << 1 << 0.5 << 0.35206532676429948 << false;
    QTest::newRow("sgn") << "sgn" << 1 << -3.0 << -1.0 << false;
    QTest::newRow("asec") << "asec" << 1 << 2.0 << 1.0471975511965977 << true;
    QTest::newRow("arcsec") << "arcsec" << 1 << 2.0 << 1.0471975511965977 << true;
    QTest::newRow("acosec") << "acosec" << 1 << 2.0 << 0.52359877559829887 << true;
    QTest::newRow("arccosec") << "arccosec" << 1 << 2.0 << 0.52359877559829887 << true;
    QTest::newRow("acot") << "acot" << 1 << 2.0 << 0.46364760900080612 << true;
    // The result is pi minus the inverse cotangent of 2: 3.14159 - 0.46365 = 2.67795.
    QTest::newRow("arccot of a negative") << "arccot" << 1 << -2.0 << 2.6779450445889871 << true;
    QTest::newRow("sin in degrees") << "sin" << 0 << 30.0 << 0.5 << true;
    QTest::newRow("tan in degrees") << "tan" << 0 << 60.0 << 1.7320508075688773 << true;
    QTest::newRow("acos in degrees") << "acos" << 0 << 0.5 << 60.0 << true;
    QTest::newRow("cos in gradians") << "cos" << 2 << 50.0 << 0.70710678118654752 << true;
    QTest::newRow("atan in gradians") << "atan" << 2 << 1.0 << 50.0 << true;
}

// Tests each name first with x as argument and then with the value written into the text, so both
// the running and the precomputed path meet the same expectation.
void TstExpression::everyFunctionName()
{
    QFETCH(QString, name);
    QFETCH(int, angleSystem);
    QFETCH(double, x);
    QFETCH(double, expected);
    QFETCH(bool, trigonometry);

    // Relative above 1 and absolute below, and far tighter than in evaluate(), because the
    // expected values are given to about 17 digits.
    const auto close = [&](double value) {
        return std::fabs(value - expected) <= 1e-14 * std::max(1.0, std::fabs(expected));
    };
    KwFunction5 f;
    f.setAngleSystem(angleSystem);
    compile(f, name + QStringLiteral("(x)"));
    QCOMPARE(f.usesTrigonometry(), trigonometry);
    KwExecArray plain = f.program();
    plain.items.detach();
    double row[1];
    // The row is evaluated first, while compile has left f's own program current. The call after
    // it ends with the plain copy current.
    f.evaluateRow(&x, row, 1, absentValue);
    const ThreeWays v = evaluatedThreeWays(f, plain, row, x, 0, absentValue);
    QVERIFY2(close(v.folded) && close(v.plain) && close(v.row),
             qPrintable(QStringLiteral("folded %1, plain %2, row %3")
                            .arg(v.folded, 0, 'g', 17).arg(v.plain, 0, 'g', 17).arg(v.row, 0, 'g', 17)));

    // The number is written with 17 significant digits, enough for the reader to get back the same
    // double. The argument 0.0 passed below has no influence, since the text contains no x.
    KwFunction5 g;
    g.setAngleSystem(angleSystem);
    compile(g, QStringLiteral("%1(%2)").arg(name).arg(x, 0, 'g', 17));
    const double once = g.evaluate(0.0).y;
    QVERIFY2(close(once), qPrintable(QString::number(once, 'g', 17)));
}

// The evaluator's folded form, point by point and row by row, against the plain stack
// machine on the same items, bit for bit, at arguments where a fast path could go wrong:
// NaN, the infinities, signed zeros, the absent value, domain edges and every
// discontinuity of the functions used (whole numbers for gint, 0 for sgn and division).
void TstExpression::foldedMatchesPlain_data()
{
    // No expected values are needed, because the plain stack machine supplies them. withY marks
    // the texts that contain y and so have to be tried with several second arguments.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<bool>("withY");

    QTest::newRow("sin(x)*x^2") << "sin(x)*x^2" << 1 << false;
    QTest::newRow("sqrt(1-x^2)") << "sqrt(1-x^2)" << 1 << false;
    QTest::newRow("gauss") << "exp(-x^2/2)/sqrt(2*p)" << 1 << false;
    QTest::newRow("cubic") << "x^3-3*x+1" << 1 << false;
    QTest::newRow("abs(x-1)+gint(x)") << "abs(x-1)+gint(x)" << 1 << false;
    QTest::newRow("sin in degrees") << "sin(x)+cos(2x)" << 0 << false;
    QTest::newRow("cos in gradians") << "cos(x)*x" << 2 << false;
    QTest::newRow("tan") << "tan(x)" << 1 << false;
    QTest::newRow("1/x") << "1/x" << 1 << false;
    QTest::newRow("x/(x-1)") << "x/(x-1)" << 1 << false;
    QTest::newRow("ln and log") << "ln(x)+log(x)" << 1 << false;
    QTest::newRow("square root of x") << "sqrt(x)" << 1 << false;
    QTest::newRow("half power") << "x^0.5" << 1 << false;
    QTest::newRow("cube root") << "x^(1/3)" << 1 << false;
    QTest::newRow("x^3 alone") << "x^3" << 1 << false;
    QTest::newRow("bracket cubed") << "(x-1)^3" << 1 << false;
    QTest::newRow("bracket squared") << "(x+1)^2" << 1 << false;
    QTest::newRow("negative power") << "x^(-2)" << 1 << false;
    QTest::newRow("x to the x") << "x^x" << 1 << false;
    QTest::newRow("two to the x") << "2^x" << 1 << false;
    QTest::newRow("factorial") << "(x)!" << 1 << false;
    QTest::newRow("asin acos") << "asin(x)+acos(x)" << 0 << false;
    QTest::newRow("acot and sgn") << "acot(x)*sgn(x)" << 1 << false;
    QTest::newRow("gint times x") << "gint(x)*x-gint(2-x)" << 1 << false;
    QTest::newRow("exp of a square") << "exp(x^2)" << 1 << false;
    QTest::newRow("hyperbolic") << "cosh(x)+tanh(x)" << 1 << false;
    QTest::newRow("number minus x") << "3-x" << 1 << false;
    QTest::newRow("number over x squared") << "5/x^2" << 1 << false;
    QTest::newRow("products of brackets") << "(x+1)(x-2)(x+3)" << 1 << false;
    QTest::newRow("x plus and minus numbers") << "sin(x+2)*cos(x-0.5)" << 1 << false;
    QTest::newRow("numbers plus and minus x") << "(3+x)/(3-x)" << 1 << false;
    QTest::newRow("numbers and squares") << "(3+x^2)*(2-x^2)+5x^2" << 1 << false;
    QTest::newRow("value times x below") << "x^2-3x+exp(x)*(2x)+x^3+4x" << 1 << false;
    QTest::newRow("constants") << "a*x+k-b/x" << 1 << false;
    QTest::newRow("with y") << "x*y-y^2+sin(y)" << 1 << true;
    QTest::newRow("y over x") << "y/x" << 1 << true;
    // Longer than one segment of the chain, with values on the stack across the cut.
    QTest::newRow("sum of 150 terms") << longSum(150) << 1 << false;
    QTest::newRow("nested 60 deep") << nested(60, QStringLiteral("x")) << 1 << false;
    // For x below 1 the innermost square root is undefined, so the three ways also have to agree
    // on how that result passes out through sixty brackets.
    QTest::newRow("undefined deep inside") << nested(60, QStringLiteral("sqrt(x-1)")) << 1 << false;
}

// Compiles the text once, then compares folded, plain and row results for each argument and, where
// the text uses y, for each second argument.
void TstExpression::foldedMatchesPlain()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(bool, withY);

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Several values sit on either side of a limit. 1.0 - 1e-16 and 1.0 + 2.2e-16 round to the
    // doubles next to 1, where asin and acos stop being defined; 170! still fits a double and 171!
    // does not; 2147483648 is one more than a 32-bit int holds. The last literal is 2^53 + 1,
    // which rounds to 2^53.
    const double args[] = {nan, -nan, inf, -inf, 0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5,
                           1.0 - 1e-16, 1.0 + 2.2e-16, -1e-300, 4.9e-324, 1e308, -1e308,
                           kwPi / 2, 90.0, 100.0, 170.0, 171.0, 201.0, -201.0,
                           absentValue, -absentValue, emptyValue, 2147483648.0, 9007199254740993.0};
    // Being a constant expression, the count also serves as the size of the row array, so
    // arguments can be added above without changing anything else.
    const int count = int(sizeof(args) / sizeof(args[0]));
    const double ys[] = {absentValue, 0.0, -0.0, nan, 1.5, -inf};

    // Declared before f so that it is destroyed after it, because the function's options work on
    // this object through a pointer.
    KwConstantSet set;
    // The indices belong to the letters a, b and k in the row "constants": with -3/4, 0 and 7, the
    // text a*x+k-b/x gives -1.5 + 7 - 0 = 5.5 at x = 2.
    set.constant(0)->setValue(QStringLiteral("-3/4"));
    set.constant(1)->setValue(QStringLiteral("0"));
    set.constant(5)->setValue(QStringLiteral("7"));
    KwFunction5 f;
    f.setAngleSystem(angleSystem);
    f.options().setConstantSet(&set);
    compile(f, text);
    // A refused program evaluates to the undefined marker, so the comparisons below could agree
    // without having tested anything.
    QVERIFY(!f.program().isRefused());
    KwExecArray plain = f.program();
    plain.items.detach();

    for (double y : ys) {
        // Without a y in the text the second argument cannot change the result, so one pass with
        // the absent value is enough.
        if (!withY && y != absentValue)
            continue;
        double row[count];
        // The comparisons of the previous round have left the plain copy current, and the row has
        // to come from the folded form.
        f.setCurrentProgram(&f.program());
        f.evaluateRow(args, row, count, y);
        for (int i = 0; i < count; ++i) {
            const ThreeWays v = evaluatedThreeWays(f, plain, row, args[i], i, y);
            const QString where = QStringLiteral("at x %1, y %2: folded %3, plain %4, row %5")
                                      .arg(args[i], 0, 'g', 17).arg(y, 0, 'g', 17)
                                      .arg(v.folded, 0, 'g', 17).arg(v.plain, 0, 'g', 17).arg(v.row, 0, 'g', 17);
            // The plain result is the reference for both checks, so a failure shows whether the
            // point evaluation or the row differs.
            QVERIFY2(sameBits(v.folded, v.plain), qPrintable(where));
            QVERIFY2(sameBits(v.row, v.plain), qPrintable(where));
        }
    }
}

// Every step of the point chain in the form that ends a chain (it returns its value
// instead of going on), and the steps that take an operation of x as their right
// operand, point by point and row by row against the plain stack machine, bit for bit at
// edge arguments. Point by point even a NaN must be the same NaN, except where a cube is
// taken (the power rule drops a NaN's sign, the folded cube keeps it); a row may leave
// either NaN of a sum or product of two.
void TstExpression::lastAndFusedStepsMatchPlain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withY");

    // The text also serves as the row name. A new step of the folded form needs a text here that
    // ends with it, and another that goes on after it if it can stand inside a chain.
    const char *const texts[] = {
        // Pushes and operations of x that make a whole chain.
        "x", "3", "x^2", "3x", "a", "x^3", "sin(x)", "cos(x)", "sqrt(x)", "exp(x)", "abs(x)",
        "gint(x)", "ln(x)", "asin(x)", "x+2", "x-2", "2+x", "2-x", "2+x^2", "2-x^2", "2x^2",
        // Whole powers, zero and negative, of x and of a bracket.
        "x^0", "x^(-1)", "x^(-3)", "(x-1)^0", "(x-1)^(-2)",
        // Each operation on the accumulator last.
        "sin(x)+cos(x)", "sin(x)-cos(x)", "sin(x)*cos(x)", "sin(x)/cos(x)", "sin(x)+2",
        "sin(x)-2", "sin(x)*2", "sin(x)/2", "sin(x)/0", "sin(x)^5", "2-sin(x)", "2/sin(x)",
        "2^sin(x)", "sin(x)+x", "sin(x)-x", "sin(x)*x", "sin(x)/x", "sin(x)^x", "x-sin(x)",
        "x/sin(x)", "sin(x)+x^2", "sin(x)-x^2", "sin(x)*x^2", "sin(x)^2", "sin(x)^3",
        "sin(x+1)", "cos(x+1)", "sqrt(x+1)", "exp(x+1)", "abs(x-1)", "gint(x-0.5)", "ln(x+1)",
        "tan(x+1)", "sin(x)+3x", "sin(x)-3x", "sin(x)*(3x)",
        // An operation of x as the right operand, last and inside a chain.
        "abs(x-1)+gint(x)", "abs(x-1)-gint(x)", "abs(x-1)*gint(x)", "sin(x)+abs(x)",
        "sin(x)-abs(x)", "sin(x)*abs(x)", "cos(x)+sqrt(x)", "cos(x)-sqrt(x)", "cos(x)*sqrt(x)",
        "exp(x)+x^3", "exp(x)-x^3", "exp(x)*x^3", "(sin(x)+gint(x))*2", "(cos(x)*sqrt(x))+1",
        "(exp(x)-abs(x))/3", "(x+1)*x^3-5",
    };
    for (const char *text : texts)
        QTest::newRow(text) << QString::fromLatin1(text) << false;
    QTest::newRow("y") << "y" << true;
    QTest::newRow("x times y") << "x*y" << true;
}

namespace {

// Stricter than sameBits: comparing the raw bytes also tells apart NaNs that differ in sign or
// payload.
bool sameBitsEvenNaN(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The same comparison as foldedMatchesPlain, always in radians and with a single y for each row,
// but stricter about NaN results.
void TstExpression::lastAndFusedStepsMatchPlain()
{
    QFETCH(QString, text);
    QFETCH(bool, withY);

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The magnitudes are chosen around the ends of the double range: 1e154 squared still fits
    // while its cube overflows, 1e-300 squared underflows to 0, and 4.9e-324 is the smallest
    // positive double. -1.0 + 1e-16 is the nearest double inside the domain of asin at its lower
    // end.
    const double args[] = {nan, -nan, inf, -inf, 0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0,
                           1.0 - 1e-16, -1.0 + 1e-16, 1.0 + 2.2e-16, 4.9e-324, -4.9e-324,
                           1e-320, -2.2250738585072014e-308, 1e-300, -1e-300, 1e154, -1e154,
                           1e308, -1e308, 2.5, -2.5, 64.0, 65.0, 200.0, -201.0, kwPi,
                           absentValue, emptyValue, 2147483648.0, 9007199254740993.0};
    const int count = int(sizeof(args) / sizeof(args[0]));
    // Fractional and negative, so that a y mixed up with an argument or lost shows in the product.
    // The texts without y get the absent value, as when no second argument is given.
    const double y = withY ? -0.75 : absentValue;

    KwConstantSet set;
    set.constant(0)->setValue(QStringLiteral("-3/4"));
    KwFunction5 f;
    f.setAngleSystem(1);
    f.options().setConstantSet(&set);
    compile(f, text);
    QVERIFY(!f.program().isRefused());
    KwExecArray plain = f.program();
    plain.items.detach();

    double row[count];
    f.setCurrentProgram(&f.program());
    f.evaluateRow(args, row, count, y);
    for (int i = 0; i < count; ++i) {
        const ThreeWays v = evaluatedThreeWays(f, plain, row, args[i], i, y);
        const QString where = QStringLiteral("at x %1: folded %2, plain %3, row %4")
                                  .arg(args[i], 0, 'g', 17).arg(v.folded, 0, 'g', 17)
                                  .arg(v.plain, 0, 'g', 17).arg(v.row, 0, 'g', 17);
        // The choice goes by the text itself: "x^3" and "(x+1)*x^3-5" contain "^3" and get the
        // lenient comparison, while "x^(-3)" and "sin(x)^5" do not and must match to the last NaN
        // bit.
        if (text.contains(QLatin1String("^3")))
            QVERIFY2(sameBits(v.folded, v.plain), qPrintable(where));
        else
            QVERIFY2(sameBitsEvenNaN(v.folded, v.plain), qPrintable(where));
        // The row is held to the lenient comparison for each text, because the order of the
        // operands in a row may let the other NaN through.
        QVERIFY2(sameBits(v.row, v.plain), qPrintable(where));
    }
}

// The folded form's steps run in one frame however many there are: a program of 300,000
// steps on a thread with a 256 KB stack (a frame per step would need megabytes).
void TstExpression::longProgramOnSmallStack()
{
    // The items are appended directly as x*2+x*2+..., without going through text. This comes to
    // 399,999 infix items: three for each term and a plus between neighbours.
    KwFunction5 f;
    const int terms = 100000;
    for (int i = 0; i < terms; ++i) {
        if (i > 0)
            f.program().appendItem(KwItem::Plus);
        f.program().appendItem(KwItem::X);
        f.program().appendItem(KwItem::Multiply);
        f.program().appendItem(KwItem::Number, 2.0);
    }
    // Accepted in spite of its length, because each product is added as soon as it is complete and
    // the stack stays shallow.
    QVERIFY(toPostfix(f.program(), false));
    f.setCurrentProgram(&f.program());
    double value = 0.0;
    // The lambda refers to local variables, and value is read only after wait has reported that
    // the thread is finished.
    QThread *thread = QThread::create([&] { value = f.evaluate(1.5).y; });
    // Has to come before start, since the size is used when the thread is created.
    thread->setStackSize(256 * 1024);
    thread->start();
    QVERIFY(thread->wait(30000));
    // A thread made by QThread::create belongs to the caller.
    delete thread;
    // Each term is 1.5*2 = 3. The partial sums are whole numbers far below 2^53, so no rounding
    // builds up.
    QCOMPARE(value, 3.0 * terms);
}

// The expected strings are in the form of dumpItems. As the rows show, 1 and 2 are x and y, 15 a
// number, 16 times, 18 plus, 19 minus, 20 the power, and 29 and 30 the brackets. Renumbering the
// kinds breaks these rows even if the reader still works.
void TstExpression::reader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("items");

    // Capital and small letters read alike: this row and " x" below both give kind 1 for the
    // letter.
    QTest::newRow("2X+1") << "2X+1" << "15:2 16 1 18 15:1";
    QTest::newRow("letters multiply") << "XY" << "1 16 2";
    QTest::newRow("number before bracket") << "2(X+1)" << "15:2 16 29 1 18 15:1 30";
    QTest::newRow("brackets multiply") << "(X+1)(X-1)" << "29 1 18 15:1 30 16 29 1 19 15:1 30";
    QTest::newRow("unary minus of a letter") << "-X^2" << "15:-1 16 1 20 15:2";
    QTest::newRow("negative number") << "-2^2" << "15:-2 20 15:2";
    QTest::newRow("sign after operator") << "X+-3" << "1 18 15:-3";
    QTest::newRow("minus before bracket") << "-(X)" << "15:-1 16 29 1 30";
    QTest::newRow("sin") << "sin(x)" << "21 29 1 30";
    QTest::newRow("arccos") << "arccos(x)" << "25 29 1 30";
    QTest::newRow("arccosec before cos") << "arccosec(x)+cos(x)" << "65 29 1 30 18 22 29 1 30";
    QTest::newRow("sign digits") << "sign3(x)" << "59 29 1 30";
    QTest::newRow("number before function") << "2sin(x)" << "15:2 16 21 29 1 30";
    QTest::newRow("constant k") << "k" << "63";
    // k alone is kind 63, but directly followed by x the two are taken together as one unknown
    // item of kind 0.
    QTest::newRow("k beside a letter forms one token") << "kx" << "0";
    QTest::newRow("relation") << "y=2x" << "2 43 15:2 16 1";
    // The two characters together give a single item of kind 0, not a relation followed by an
    // equals sign.
    QTest::newRow("two-character relation unknown") << "y>=x" << "2 0 1";
    QTest::newRow("semicolon and comma") << "(1;2,3)" << "29 15:1 53 15:2 58 15:3 30";
    // An operator that cannot follow the minus is left out, and the 2 is then read as an ordinary
    // operand: the items are x, minus and 2.
    QTest::newRow("dropped character after minus") << "x-*2" << "1 19 15:2";
    QTest::newRow("leading space skipped") << " x" << "1";
    QTest::newRow("empty") << "" << "";
}

void TstExpression::reader()
{
    QFETCH(QString, text);
    QFETCH(QString, items);
    KwFunction5 f;
    KwExecArray program;
    // Puts an item into the program beforehand, so the test fails if reading adds to the old
    // content instead of replacing it. The row with empty text expects nothing to be left.
    program.appendItem(KwItem::X);
    f.readExpression(text, program);
    QCOMPARE(dumpItems(program), items);
}

namespace {

// The function names and their letters in the order the reader has always replaced them,
// by which the function texts of stored files were read.
const struct
{
    // Names are in capitals and their letters small, so a letter already put in can never form
    // part of a name replaced later. Different spellings share a letter, such as ASEC and ARCSEC.
    // The order of the entries decides the result and must not be sorted.
    const char *name;
    char letter;
} storedReplacementOrder[] = {
    {"NORMAL", 'a'}, {"ASEC", 't'}, {"ACOSEC", 'y'}, {"ACOT", 'z'}, {"ARCSEC", 't'},
    {"ARCCOSEC", 'y'}, {"ARCCOT", 'z'}, {"COSEC", 'b'}, {"SIGN0", 'r'}, {"SIGN1", 'r'},
    {"SIGN2", 'r'}, {"SIGN3", 'r'}, {"SIGN4", 'r'}, {"SIGN5", 'r'}, {"SIGN6", 'r'},
    {"SIGN7", 'r'}, {"SIGN8", 'r'}, {"SIGN9", 'r'}, {"LOG\\", 'c'}, {"GINT", 'd'},
    {"SQRT", 'e'}, {"SIGN", 'r'}, {"COSH", 'f'}, {"SINH", 'g'}, {"TANH", 'h'},
    {"ASIN", 'v'}, {"ACOS", 'w'}, {"ATAN", 'x'}, {"ARCSIN", 'v'}, {"ARCCOS", 'w'},
    {"ARCTAN", 'x'}, {"SIN", 'i'}, {"COS", 'j'}, {"TAN", 'k'}, {"ABS", 'l'},
    {"SGN", 'm'}, {"EXP", 'n'}, {"LOG", 'o'}, {"SEC", 'p'}, {"COT", 'q'},
    {"CIS", 's'}, {"SR", 'e'}, {"LN", 'u'},
};

// The reference for the reader: one complete pass over the text for each name, in table order. In
// "ACOSH" the pass for COSH comes before the one for ACOS, leaving "Af".
QString replacedInStoredOrder(QString text)
{
    for (const auto &entry : storedReplacementOrder)
        text.replace(QLatin1String(entry.name), QString(QLatin1Char(entry.letter)));
    return text;
}

} // namespace

// Names that hold or run into one another are replaced in the order stored texts were
// read by: the first to go takes its letters from the others.
void TstExpression::namesReplacedInOrder_data()
{
    // The texts are already in capitals, because the replacement compares letters exactly. In most
    // rows two names compete for the same letters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replaced");

    QTest::newRow("hyperbolic inside an inverse") << "ASINH(X)" << "Ag(X)";
    QTest::newRow("hyperbolic inside arc") << "ARCSINH" << "ARCg";
    QTest::newRow("cosh before acos") << "ACOSH(X)" << "Af(X)";
    QTest::newRow("tanh before atan") << "ATANH" << "Ah";
    QTest::newRow("arccosec before cos") << "ARCCOSEC(X)+COS(X)" << "y(X)+j(X)";
    QTest::newRow("cosec before sin") << "SINCOSEC" << "ib";
    QTest::newRow("sqrt before cos") << "COSQRT" << "COe";
    // SQRT stands before COS in the table and takes the S, so "CO" is left over. In the next row
    // COS stands before SR and wins instead.
    QTest::newRow("cos before sr") << "COSR" << "jR";
    QTest::newRow("sec before cot") << "SECOT" << "pOT";
    QTest::newRow("normal before sgn") << "SGNORMAL" << "SGa";
    QTest::newRow("sign digits before sign") << "SIGN3(X)-SIGN(X)" << "r(X)-r(X)";
    QTest::newRow("log with a base before log") << "LOG\\(2,X)+LOG(X)" << "c(2,X)+o(X)";
    QTest::newRow("arcsin, cosec, sin and ln") << "ARCSIN(X)+COSEC(X)+SIN(X)+LN(X)" << "v(X)+b(X)+i(X)+u(X)";
    QTest::newRow("log with a base and a sign digit") << "LOG\\2(8)+SIGN3(X)" << "c2(8)+r(X)";
}

void TstExpression::namesReplacedInOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, replaced);
    // The reference is checked against the written result first, so a failure here points to the
    // table or the row and a failure on the next line to the reader.
    QCOMPARE(replacedInStoredOrder(text), replaced);
    QCOMPARE(KwExpressionReader::replaceNames(text), replaced);
}

// Random runs of names, pieces of names and other characters read as in the stored order.
void TstExpression::namesReplacedInOrderSweep()
{
    // Halves of names are added so that neighbours can form names across their border: COSEC gives
    // "CO" and "SEC", and "CO" before a piece starting with S makes a COS.
    QStringList pieces;
    for (const auto &entry : storedReplacementOrder) {
        const QString name = QLatin1String(entry.name);
        pieces << name << name.left(name.size() / 2) << name.mid(name.size() / 2);
    }
    // H and A can turn a neighbouring name into another one, such as COS into COSH or SIN into
    // ASIN.
    pieces << QStringLiteral("(") << QStringLiteral("X") << QStringLiteral("+") << QStringLiteral("2")
           << QStringLiteral("H") << QStringLiteral("A");
    // The fixed seed produces the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(4711);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // The upper bound is exclusive, so a text has one to seven pieces.
        for (int i = random.bounded(1, 8); i > 0; --i)
            text += pieces.at(random.bounded(pieces.size()));
        QCOMPARE(KwExpressionReader::replaceNames(text), replacedInStoredOrder(text));
    }
}

// Reading a text sets marks on the function that reads it, even when the items go into a separate
// program, as they do here.
void TstExpression::marks()
{
    KwFunction5 f;
    KwExecArray p;
    f.readExpression(QStringLiteral("2x+1"), p);
    QVERIFY(!f.usesTrigonometry());
    QVERIFY(!f.usesConstants(0));
    f.readExpression(QStringLiteral("sin(x)"), p);
    QVERIFY(f.usesTrigonometry());
    QVERIFY(!f.usesSign());
    f.readExpression(QStringLiteral("sgn(x)"), p);
    QVERIFY(f.usesSign());

    // A fresh function, so that the marks left by the earlier texts cannot influence the answers.
    KwFunction5 g;
    g.readExpression(QStringLiteral("k*x"), p);
    // k answers at 0 and at 6, one above its index 5 in the constant set, and the loop checks that
    // the numbers between stay unmarked.
    QVERIFY(g.usesConstants(0));
    QVERIFY(g.usesConstants(6));
    for (int i = 1; i < 6; ++i)
        QVERIFY(!g.usesConstants(i));
    QVERIFY(g.usesConstant(KwItem::ConstK));
    QVERIFY(!g.usesConstant(KwItem::ConstC));
    // The point step text counts as well.
    g.options().setPointDelta(QStringLiteral("c/2"));
    QVERIFY(g.usesConstant(KwItem::ConstC));
    g.clearMarks();
    QVERIFY(!g.usesConstants(0));
}

// An absent y makes functions, factorial, power and division undefined, while a plain y and a sum
// carry the absent value on as a number.
void TstExpression::absentSecondArgument()
{
    struct Case
    {
        const char *text;
        double expected;
    };
    const Case cases[] = {
        {"sin(y)", emptyValue}, {"cos(y)", emptyValue}, {"tan(y)", emptyValue},
        {"y!", emptyValue},     {"2^y", emptyValue},    {"y+1", absentValue + 1},
        {"y", absentValue},         {"1/y", emptyValue},
    };
    for (const Case &c : cases) {
        KwFunction5 f;
        compile(f, QLatin1String(c.text));
        QCOMPARE(f.evaluate(1.0).y, c.expected);
        // With y given as 4 the result must differ from the absent case: 1/y, for example, becomes
        // 0.25. This guards against a step that ignores its argument.
        QCOMPARE(f.evaluate(1.0, 4.0).y == c.expected, false);
    }
}

void TstExpression::constants()
{
    KwFunction5 f;
    compile(f, QStringLiteral("a+2"));
    // Without a constant set a constant pushes nothing.
    QCOMPARE(f.evaluate(0.0).y, 2.0);

    KwConstantSet set;
    // The set is attached after compiling and its values are changed afterwards, so constants are
    // looked up when the program is evaluated and need no new compile.
    f.options().setConstantSet(&set);
    set.constant(0)->setValue(QStringLiteral("3/4"));
    QCOMPARE(f.evaluate(0.0).y, 2.75);
    compile(f, QStringLiteral("2bx-k+m"));
    set.constant(1)->setValue(QStringLiteral("pi/2"));
    set.constant(5)->setValue(QStringLiteral("5"));
    set.constant(4)->setValue(QStringLiteral("-1"));
    // Traced at x = 2: 2*(pi/2)*2 is 2 pi, then k takes away 5 and m adds -1. This fixes index 5
    // for k and 4 for m.
    QCOMPARE(f.evaluate(2.0).y, 2 * kwPi - 6.0);
}

// With the swap the letter y takes the first argument, so y^2 at 3 is 9 although no second
// argument is given.
void TstExpression::swappedArguments()
{
    KwFunction5 f;
    f.readExpression(QStringLiteral("y^2"), f.program());
    toPostfix(f.program(), true);
    f.setCurrentProgram(&f.program());
    QCOMPARE(f.evaluate(3.0).y, 9.0);
}

// The rows lie well on either side of the depth limits and do not fix the exact numbers: 150 open
// brackets pass and 250 are refused.
void TstExpression::stackLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("expected");

    QTest::newRow("150 nested brackets") << QString(150, QLatin1Char('(')) + QStringLiteral("x") + QString(150, QLatin1Char(')'))
                                         << true << 2.0;
    QTest::newRow("250 nested brackets") << QString(250, QLatin1Char('(')) + QStringLiteral("x") + QString(250, QLatin1Char(')'))
                                         << false << emptyValue;
    // Powers group from the right, so each ^ has to wait for the one after it and 220 operators
    // pile up during the conversion.
    QString tower = QStringLiteral("x");
    for (int i = 0; i < 220; ++i)
        tower += QStringLiteral("^1");
    QTest::newRow("220 stacked powers") << tower << false << emptyValue;
    // No operator is written between the factorials, so their values are not taken up by anything
    // and would stay on the stack.
    QString spare;
    for (int i = 0; i < 250; ++i)
        spare += QStringLiteral("1!");
    QTest::newRow("250 spare operands") << spare << false << emptyValue;
    // Sums group from the left, so each plus is finished before the next one waits. Length alone
    // is no reason for refusal: 2 + 500 = 502.
    QString sum = QStringLiteral("x");
    for (int i = 0; i < 500; ++i)
        sum += QStringLiteral("+1");
    QTest::newRow("500 terms stay shallow") << sum << true << 502.0;
}

void TstExpression::stackLimits()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, expected);
    KwFunction5 f;
    f.readExpression(text, f.program());
    // The expected warning has to be announced before the conversion that prints it. Qt Test also
    // fails the row if it does not appear, so a refusal must be reported as well as returned.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^toPostfix: ")));
    QCOMPARE(toPostfix(f.program(), false), accepted);
    QCOMPARE(f.program().isRefused(), !accepted);
    f.setCurrentProgram(&f.program());
    // A refused program can still be set and evaluated; it gives the undefined marker.
    QCOMPARE(f.evaluate(2.0).y, expected);
}

void TstExpression::programEditing()
{
    KwFunction5 f;
    KwExecArray p;
    f.readExpression(QStringLiteral("sign(x)+sign2(x)"), p);
    QCOMPARE(p.countSigns(), 2);
    // Puts the number -1 in place of the first sign item, so one of the two signs remains to be
    // counted.
    p.setFirstSign(-1);
    QCOMPARE(p.countSigns(), 1);
    QCOMPARE(p.kindAt(0), int(KwItem::Number));
    QCOMPARE(p.valueAt(0), -1.0);
    // Positions before the first and after the last item answer 0 instead of reading outside the
    // array.
    QCOMPARE(p.kindAt(-1), 0);
    QCOMPARE(p.kindAt(p.count()), 0);
    QCOMPARE(p.lastKind(), int(KwItem::Close));

    KwExecArray q;
    f.readExpression(QStringLiteral("x+1"), q);
    KwExecArray inner;
    f.readExpression(QStringLiteral("(x-2)"), inner);
    // Both ends of the range are included: item 0 is replaced by the five items of the bracket, so
    // three items become seven.
    q.replaceRange(0, 0, inner);
    QCOMPARE(dumpItems(q), QStringLiteral("29 1 19 15:2 30 18 15:1"));
    q.replaceRange(3, 99, inner); // out of range: nothing
    QCOMPARE(q.count(), 7);
    QCOMPARE(dumpItems(q.slice(1, 3)), QStringLiteral("1 19 15:2"));
    QVERIFY(q.slice(3, 1).isEmpty());
    // Index 7 is one past the last item. Such a range gives an empty program and is not cut down
    // to the part that exists.
    QVERIFY(q.slice(0, 7).isEmpty());
    // Returns how many items it changed. Marking leaves the positions as they are, and only
    // removeDeleted closes the gap.
    QCOMPARE(q.replaceKind(KwItem::X, KwItem::Deleted), 1);
    q.removeDeleted();
    QCOMPARE(dumpItems(q), QStringLiteral("29 19 15:2 30 18 15:1"));
    q.insertItem(KwItem::Y, 1);
    QCOMPARE(q.kindAt(1), int(KwItem::Y));

    // A compiled program whose items are changed afterwards evaluates what they say now.
    KwFunction5 g;
    compile(g, QStringLiteral("x+1"));
    // This first evaluation matters: it lets the evaluator prepare from the old items, so the next
    // one shows whether the change is noticed.
    QCOMPARE(g.evaluate(2.0).y, 3.0);
    // In postfix order the items are x, 1 and plus, so index 1 is the number, and 2 + 5 gives 7.
    g.program().items[1].value = 5.0;
    QCOMPARE(g.evaluate(2.0).y, 7.0);

    // assign takes over the items only; the segment index and the plotted flag keep the values of
    // the target.
    KwExecArray flags;
    flags.segmentIndex = 4;
    flags.plotted = false;
    flags.assign(q);
    QCOMPARE(flags.segmentIndex, 4);
    QVERIFY(!flags.plotted);
    QCOMPARE(flags.count(), q.count());
}

void TstExpression::algebraText()
{
    KwFunction5 f;
    KwExecArray p;
    // Writing the items back is not the exact inverse of reading: the supplied multiplication sign
    // appears, and the comma in the logarithm is lost.
    f.readExpression(QStringLiteral("2.5sqrt(x)-abs(y)/log\\(2,x)"), p);
    QCOMPARE(p.toAlgebraText(), QStringLiteral("2.5*sqrt(x)-abs(y)/log\\(2x)"));
    // Numbers are written with eight significant digits, so text made from a program can lose
    // precision when it is read again.
    KwExec third(KwItem::Number, 1.0 / 3.0);
    QCOMPARE(third.algebraText(), QStringLiteral("0.33333333"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the definition; without it the meta-object code would be missing when linking.
KW_TEST_MAIN(TstExpression)
#include "tst_expression.moc"
