/*
 * Checks the two plain-text forms of an equation: the evaluator text, with products and function
 * brackets written out, and the calculator text, which stays near to what was typed. Most cases
 * give a typed string and a KwEOptions number to a KwEquationEngine and compare what it writes;
 * others build tokens by hand with a factory. The last tests put the values of a KwConstantSet in
 * place of letters, through substituteConstants() and on an engine directly.
 */
#include "kwtest.h"

#include "equation/calculator/kwcalculatortext.h"
#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Qt Test pairs a _data slot with the slot of the same name, so renaming a test means renaming its
// data function too.
class TstCalculatorText : public QObject
{
    Q_OBJECT

private slots:
    void typed_data();
    void typed();
    void negateMinus();
    void subscripts();
    void emptyRow();
    void handBuilt();
    void typedKeys();
    void substitute_data();
    void substitute();
    void substituteFlags();
    void substituteWithoutSet();
};

namespace {

KwEToken *newToken(KwETokenFactory &factory, int kind, const QString &text = QString())
{
    KwEToken *t = factory.newToken(kind);
    t->setText(text);
    return t;
}

} // namespace

void TstCalculatorText::typed_data()
{
    // The set column is the number handed to KwEOptions. Rows must stream their values in the
    // order and with the types of these columns.
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("evaluator");
    QTest::addColumn<QString>("calculator");

    QTest::newRow("number then letter") << 5 << "2x" << "2*x" << "2x";
    QTest::newRow("letter then bracket") << 5 << "x(x+1)" << "x*(x+1)" << "x(x+1)";
    // A space between two numbers counts as a product, and the calculator text keeps it so that 2
    // 3 does not become 23.
    QTest::newRow("space between numbers") << 5 << "2 3" << "2*3" << "2 3";
    // Exponents are bracketed in both texts even when they are a single digit.
    QTest::newRow("power then letter") << 5 << "x^2 y" << "x^(2)*y" << "x^(2) y";
    QTest::newRow("fraction then letter") << 0 << "(1/2)x" << "((((1)/(2))))*x" << "((1)/(2))x";
    QTest::newRow("absolute value") << 5 << "|x|" << "(abs(x))" << "|[x]|";
    QTest::newRow("integer part") << 5 << "[|x|]" << "(gint(x))" << "[|x|]";
    // The power is moved from the function name to the whole call, so the evaluator squares the
    // value of sin(x).
    QTest::newRow("sine squared") << 5 << "sin^2 x" << "((sin(x))^(2))" << "sin^(2) x";
    QTest::newRow("sine squared bracketed") << 5 << "sin^2(x)" << "((sin(x))^(2))" << "sin^(2)(x)";
    QTest::newRow("cosine cubed") << 5 << "cos^3(2x)" << "((cos(2*x))^(3))" << "cos^(3)(2x)";
    QTest::newRow("cosec squared") << 0 << "cosec^2 x" << "((cosec(x))^(2))" << "cosec^(2) x";
    // The argument of an unbracketed function ends at the plus sign; cos^2 x is a term of its own.
    QTest::newRow("power of a sum")
        << 5 << "sin^2 x+cos^2 x" << "((sin(x))^(2))+((cos(x))^(2))" << "sin^(2) x+cos^(2) x";
    // A base is written as a quotient of two logs: log2 8 becomes log(8)/log(2), which is 3.
    QTest::newRow("log to base 2") << 0 << "log\\2 x" << "(log(x))/(log(2))" << "log\\2 x";
    QTest::newRow("log base typed short") << 0 << "log2 8" << "(log(8))/(log(2))" << "log\\2 8";
    QTest::newRow("square root") << 5 << "sqrt(x+1)" << "(sqrt(x+1))" << "sqrt(x+1)";
    QTest::newRow("cube root") << 5 << "3root8" << "((8)^((1)/(3)))" << "8^((1)/3)";
    QTest::newRow("fraction") << 5 << "x/2" << "(((x)/(2)))" << "(x)/(2)";
    // The sign becomes a factor in front of the power, so the value is -1*4 = -4 and not (-2)^2 =
    // 4.
    QTest::newRow("negative number to a power") << 5 << "-2^2" << "-1*2^(2)" << "-2^(2)";
    // The literal is split before the 2 because a hex escape takes in all hex digits that follow
    // it. Only the relation outside brackets turns into the single character here; the bracketed
    // one below stays as typed.
    QTest::newRow("relation at the top") << 0 << "x>=2" << QString::fromUtf8("x\xE2\x89\xA5" "2") << "x>=2";
    QTest::newRow("relation in brackets") << 0 << "(x>=2)" << "(x>=2)" << "(x>=2)";
    QTest::newRow("limit writes no second row") << 0 << "lim(x->0) x" << "lim(x->0)x" << "lim(x->0)  x";
    QTest::newRow("integral") << 5 << "int(0,1) x dx" << "int(0,1)d*x" << "int(0,1) x  dx";
    QTest::newRow("combination") << 0 << "5C2" << "(combination((5),(2)))" << "combination(5,2)";
    QTest::newRow("permutation") << 0 << "5P2" << "(permutation((5),(2)))" << "permutation(5,2)";
    QTest::newRow("pi") << 5 << "pi x" << QString::fromUtf8("\xCF\x80*x") << "pi x";
    QTest::newRow("theta") << 5 << "th" << QString::fromUtf8("\xCE\xB8") << "th";
    QTest::newRow("inverse sine") << 5 << "sin-1x" << "(arcsin(x))" << "arcsinx";
    // Drawn as sin with the power -1, which is read as the inverse function.
    QTest::newRow("sine to the power -1") << 5 << "sin^(-1)(x)" << "(arcsin(x))" << "sin^(-1)(x)";
    QTest::newRow("cosec to the power -1") << 0 << "cosec^(-1) 2x" << "(arccosec(2*x))" << "cosec^(-1) 2x";
    // Only the power -1 means the inverse function; -2 stays an ordinary power of the sine.
    QTest::newRow("sine to the power -2") << 5 << "sin^(-2)(x)" << "((sin(x))^(-2))" << "sin^(-2)(x)";
    // Quoted text adds nothing to the evaluator text but is kept, with its quotes, in the
    // calculator text.
    QTest::newRow("quoted at the top") << 0 << "\"hi\"" << "" << "\"hi\"";
    QTest::newRow("decimal") << 5 << "1.5" << "1.5" << "1.5";
}

// QTEST leaves the function on a mismatch, so a row whose evaluator text is wrong does not get its
// calculator text compared.
void TstCalculatorText::typed()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    KwEquationEngine engine;
    engine.setText(text, KwEOptions(set));
    QTEST(engine.evaluatorText(false), "evaluator");
    QTEST(engine.calculatorText(), "calculator");
}

// With true, each subtraction is written as adding a product with -1. For x = 5 both forms give
// the same: 5-3-4 = -2 and 5-1*3-1*(5-1*1) = -2.
void TstCalculatorText::negateMinus()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x-3-(x-1)"), KwEOptions(5));
    QCOMPARE(engine.evaluatorText(false), QStringLiteral("x-3-(x-1)"));
    QCOMPARE(engine.evaluatorText(true), QStringLiteral("x-1*3-1*(x-1*1)"));
}

// With the subscript pass off, the backslash survives in both texts, and the evaluator text
// brackets the subscript. With it on, the test asks only that no backslash is left in the
// calculator text.
void TstCalculatorText::subscripts()
{
    KwEOptions options(0);
    options.setSubscriptPass(false);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x\\1"), options);
    QCOMPARE(engine.calculatorText(), QStringLiteral("x\\1"));
    QCOMPARE(engine.evaluatorText(false), QStringLiteral("x\\(1)"));

    options.setSubscriptPass(true);
    KwEquationEngine passed;
    passed.setText(QStringLiteral("x\\1"), options);
    QVERIFY(!passed.calculatorText().contains(QLatin1Char('\\')));
}

// QString compares null and empty as equal, so either result passes. The row without an engine has
// to give the same as the engine.
void TstCalculatorText::emptyRow()
{
    KwEquationEngine engine;
    engine.setText(QString(), KwEOptions(5));
    QCOMPARE(engine.evaluatorText(false), QString());
    QCOMPARE(engine.calculatorText(), QString());
    KwETokenList row;
    QCOMPARE(row.evaluatorText(true), QString());
    QCOMPARE(row.calculatorText(), QString());
}

// Kinds and shapes that typing does not reach in every option set.
void TstCalculatorText::handBuilt()
{
    KwETokenFactory f;

    // Only row 0 is filled; with no index given the root is a square root, written as the power
    // 1/2.
    KwEToken *root = newToken(f, TK_ROOT, QStringLiteral("root"));
    root->row(0).append(newToken(f, TK_NUMBER, QStringLiteral("8")));
    QCOMPARE(root->evaluatorText(true), QStringLiteral("8^((1)/(2))"));
    QCOMPARE(root->calculatorText(), QStringLiteral("8^((1)/(2))"));

    // Row 1 holds a 9 that must not show up: a limit writes row 0 alone inside its brackets,
    // whereas the sum below writes rows 0 and 1.
    KwEToken *lim = newToken(f, TK_BIGOP, QStringLiteral("lim"));
    lim->row(0).append(newToken(f, TK_LETTERS, QStringLiteral("x")));
    lim->row(1).append(newToken(f, TK_NUMBER, QStringLiteral("9")));
    QCOMPARE(lim->evaluatorText(true), QStringLiteral("lim(x)"));
    KwEToken *sum = newToken(f, TK_BIGOP, QStringLiteral("sum"));
    sum->row(0).append(newToken(f, TK_NUMBER, QStringLiteral("1")));
    sum->row(1).append(newToken(f, TK_LETTERS, QStringLiteral("n")));
    // Row 2 follows the brackets in the calculator text, after a space, and is left out of the
    // evaluator text.
    sum->row(2).append(newToken(f, TK_LETTERS, QStringLiteral("i")));
    QCOMPARE(sum->evaluatorText(true), QStringLiteral("sum(1,n)"));
    QCOMPARE(sum->calculatorText(), QStringLiteral("sum(1,n) i"));

    // The flag decides more than the minus signs: with true a ratio writes nothing, with false its
    // text in quotes.
    KwEToken *ratio = newToken(f, TK_RATIO, QStringLiteral(" :"));
    QCOMPARE(ratio->evaluatorText(true), QString());
    QCOMPARE(ratio->evaluatorText(false), QStringLiteral("\" :\""));
    QCOMPARE(ratio->calculatorText(), QStringLiteral("\" :\""));

    // The token's own text is the single letter p or q, not the name; the texts translate it to
    // the Greek character or to pi and th.
    KwEToken *greek = newToken(f, TK_GREEK, QStringLiteral("p"));
    QCOMPARE(greek->evaluatorText(true), QString(QChar(0x03C0)));
    QCOMPARE(greek->calculatorText(), QStringLiteral("pi"));
    QCOMPARE(newToken(f, TK_GREEK, QStringLiteral("q"))->calculatorText(), QStringLiteral("th"));

    // Kinds that have no text form give a fixed marker string instead of an empty one, and so does
    // the bare number 61.
    QCOMPARE(newToken(f, TK_AMPERSAND)->evaluatorText(true), QStringLiteral("TK_CONFUSED"));
    QCOMPARE(newToken(f, 61)->calculatorText(), QStringLiteral("TK_CONFUSED"));
    QCOMPARE(newToken(f, TK_MODIFIER)->evaluatorText(true), QStringLiteral("TK_MODIFIER"));
    QCOMPARE(newToken(f, TK_ROOTBASE)->calculatorText(), QStringLiteral("TK_ROOTBASE"));
    QCOMPARE(newToken(f, TK_INVFUNCTION, QStringLiteral("tan-1"))->evaluatorText(true),
             QStringLiteral("arctan"));

    // A fraction with an empty row 0 writes nothing at all, although row 1 holds a 2.
    KwEToken *empty = newToken(f, TK_FRACTION, QStringLiteral("/"));
    empty->row(1).append(newToken(f, TK_NUMBER, QStringLiteral("2")));
    QCOMPARE(empty->evaluatorText(true), QString());
    QCOMPARE(empty->calculatorText(), QString());

    // Numbers side by side multiply in the calculator text; a hard space is skipped
    // and does not separate them.
    KwETokenList row;
    row.append(newToken(f, TK_NUMBER, QStringLiteral("2")));
    row.append(newToken(f, TK_HARDSPACE, QStringLiteral("!!")));
    row.append(newToken(f, TK_NUMBER, QStringLiteral("3")));
    // The empty pair of brackets leaves no trace, and no * is written for it after the 3.
    row.append(newToken(f, TK_OPEN));
    row.append(newToken(f, TK_CLOSE));
    QCOMPARE(row.calculatorText(), QStringLiteral("2*3"));
    QCOMPARE(row.evaluatorText(true), QStringLiteral("2*3"));
}

// Tokens cut out by a table keep the key as typed, so the row and token forms write
// it without the engine's tables.
void TstCalculatorText::typedKeys()
{
    KwEquationEngine engine;
    // Here +- comes out as the plus-minus character, while >= and tri are written as typed.
    engine.setText(QStringLiteral("(x>=2+-1) tri"), KwEOptions(0));
    QCOMPARE(engine.tokens().calculatorText(), engine.calculatorText());
    QCOMPARE(engine.tokens().calculatorText(), QString::fromUtf8("(x>=2\xC2\xB1" "1) tri"));
    // The bracket is one token of the row; inside it x is at index 0 and the relation at index 1.
    const KwEToken *group = engine.tokens().first();
    QCOMPARE(group->content().at(1)->typedKey(), QStringLiteral(">="));
    QCOMPARE(group->content().at(1)->evaluatorText(false), QStringLiteral(">="));
    QCOMPARE(group->content().at(1)->evaluatorText(true), QString::fromUtf8("\xE2\x89\xA5"));
    QCOMPARE(engine.tokens().last()->typedKey(), QStringLiteral("tri"));
    // Letters and hand-built tokens have no key.
    QCOMPARE(group->content().at(0)->typedKey(), QString());
}

void TstCalculatorText::substitute_data()
{
    QTest::addColumn<QString>("text");
    // Column a is the value given to constant 0, whose label is a; the other constants keep their
    // starting values.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("result");

    // The sign of the value merges with the plus, giving x-2 and not x+-2.
    QTest::newRow("negative after plus") << "x+a" << "-2" << "x-2";
    QTest::newRow("positive after plus") << "x+a" << "2.5" << "x+2.5";
    // The * is needed because 2 and 3 side by side would read as 23.
    QTest::newRow("number and constant") << "2a" << "3" << "2*3";
    QTest::newRow("fraction value") << "a x" << "pi/2" << "1.570796 x";
    QTest::newRow("inside a power") << "x^a" << "3" << "x^(3)";
    QTest::newRow("inside brackets") << "sin(a x)" << "-1" << "sin(-1 x)";
    // The 5 goes to a, which does not occur in the text; b is replaced by its starting value 1.
    QTest::newRow("other letters stay") << "b+x" << "5" << "1+x";
}

void TstCalculatorText::substitute()
{
    QFETCH(QString, text);
    QFETCH(QString, a);
    KwConstantSet set;
    set.constant(0)->setValue(a);
    QTEST(substituteConstants(text, &set, 5), "result");
}

void TstCalculatorText::substituteFlags()
{
    KwConstantSet set;
    set.constant(0)->setValue(QStringLiteral("4"));
    set.constant(0)->setReplaceFlag(false);
    // A cleared flag keeps the letter once and is set by the look.
    QCOMPARE(substituteConstants(QStringLiteral("a+1"), &set, 5), QStringLiteral("a+1"));
    // The call above has set the flag again, which is why the same call below now gives 4+1. The
    // order of these lines matters.
    QVERIFY(set.constant(0)->replaceFlag());
    QCOMPARE(substituteConstants(QStringLiteral("a+1"), &set, 5), QStringLiteral("4+1"));
}

// Without a set the text comes back character for character, even with its brackets left open. The
// engine reports false and keeps its row.
void TstCalculatorText::substituteWithoutSet()
{
    const QString text = QStringLiteral("((x+a");
    QCOMPARE(substituteConstants(text, nullptr, 5), text);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x+a"), KwEOptions(5));
    QVERIFY(!engine.substituteConstantValues(nullptr));
    QCOMPARE(engine.calculatorText(), QStringLiteral("x+a"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file, and
// it must come after that declaration.
KW_TEST_MAIN(TstCalculatorText)
#include "tst_calculatortext.moc"
