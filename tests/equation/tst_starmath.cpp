/*
 * Tests the StarMath writer in three ways. Exact strings are compared for token trees built by
 * hand and for equations typed through the engine. A long list of equations is then run under four
 * sets of options and scanned for unbalanced brackets and missing operands. Lastly, each token
 * kind is written alone to see whether it yields text. In the exact comparisons the writer already
 * runs while the data rows are being filled, so the test slot itself only compares two finished
 * strings.
 */
#include "kwtest.h"
#include "kwtestbalance.h"
#include "tst_corpus_equations.h"
#include "tst_latex_extra.h"
#include "tst_latex_trees.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class TstStarMath : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsWritten();
    // Qt Test pairs this with examples() by the _data suffix and runs it first, so the two must be
    // renamed together.
    void examples_data();
    void examples();
    void corpusIsBalanced();
};

namespace {

QString balanceFault(const QString &text)
{
    return KwTest::starMathBalanceFault(text);
}

// What the formula editor refuses next: a script, "over" or a root with nothing
// after it. Returns the first fault, or "".
QString operandFault(QString text)
{
    // Quoted text is literal and may hold a sign that looks like a script or an operator, so it
    // goes first. The position reported below therefore counts in the shortened text, not in the
    // writer's output.
    text.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
    // In order: a script sign opening the text; a script sign followed by the end, a closing
    // brace, "#" or another script sign; "over" with nothing after it; "over" right after an
    // opening brace; a root or accent with nothing after it. An empty group counts as an operand:
    // "{x}^{}" passes because "{" follows the sign, while "{x}^}" is a fault.
    const QRegularExpression missing(QStringLiteral(
        "(^\\s*[\\^_])|([\\^_]\\s*($|[}#^_]))|(\\bover\\s*($|[}#]))|(\\{\\s*over\\b)"
        "|(\\b(sqrt|bar|hat|dot|ddot|widevec|widehat)\\s*($|[}#]))"));
    const QRegularExpressionMatch m = missing.match(text);
    return m.hasMatch() ? QStringLiteral("operand missing at %1").arg(m.capturedStart()) : QString();
}

}

void TstStarMath::examples_data()
{
    // Column names and types must match the QFETCH calls in examples(). The first column holds
    // what the writer produced, not its input.
    QTest::addColumn<QString>("starMath");
    QTest::addColumn<QString>("expected");

    KwETreeBuilder b;
    // Each call starts from fresh options with the styles pinned, so no row depends on another and
    // the expected strings state which style they hold for.
    auto write = [](const KwETokenList &row, int integral = 0, int permComb = 0) {
        KwEOptions o(0);
        o.setMultiplyStyle(0);
        o.setIntegralStyle(integral);
        o.setPermCombStyle(permComb);
        return KwEStarMathWriter(o).writeList(row);
    };

    QTest::newRow("fraction")
        << write(b.row({b.t(TK_FRACTION, "/", {b.letters("a")}, {b.number("2")})})) << "{{a} over 2}";
    QTest::newRow("times")
        << write(b.row({b.number("2"), b.t(TK_TIMES, "*"), b.number("3")})) << "2 times 3";
    // The three lists of a large operator are lower limit, upper limit and operand. The empty
    // upper list leaves out csup altogether instead of writing an empty one.
    QTest::newRow("sum with lower limit")
        << write(b.row({b.t(TK_BIGOP, "sum", {b.letters("i"), b.t(TK_EQUALS, "="), b.number("1")}, {},
                            {b.letters("i")})}))
        << " sum csub{{i}=1} {i}";
    QTest::newRow("integral, limits above and below")
        << write(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")})}), 1)
        << " int csub{0} csup{1} {x}";
    // Same tree as the row above; only the integral style differs, turning csub and csup into
    // plain scripts.
    QTest::newRow("integral, limits at the side")
        << write(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")})}), 0)
        << " int _{0} ^{1} {x}";
    // Unlike "sum" further down, a bare "lim" gets no empty group after it.
    QTest::newRow("limit without variable") << write(b.row({b.t(TK_BIGOP, "lim")})) << " lim ";
    // The second row of the stack hangs in the second list of the first row's token, and the
    // writer flattens this chain into one stack.
    KwEToken *second = b.t(TK_MATRIX, "", {b.letters("b")});
    QTest::newRow("stacked rows")
        << write(b.row({b.t(TK_MATRIX, "", {b.letters("a")}, {second})})) << "stack {{a} # {b} }";
    // Cells are held column by column with a space token between columns, but StarMath wants them
    // row by row: the columns a,c and b,d come out as a#b##c#d.
    QTest::newRow("bracket matrix")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.group(b.letters("c")), b.t(TK_SPACE, " "),
                             b.group(b.letters("b")), b.group(b.letters("d"))})}))
        << " matrix {{{a}}#{{b}}##{{c}}#{{d}}}";
    QTest::newRow("bracket matrix parted by a hard space")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.group(b.letters("c")), b.t(TK_HARDSPACE, "!!"),
                             b.group(b.letters("b")), b.group(b.letters("d"))})}))
        << " matrix {{{a}}#{{b}}##{{c}}#{{d}}}";
    // A gap in a row is an empty cell: "##" would end the row.
    QTest::newRow("bracket matrix with a short middle column")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.group(b.letters("c")), b.t(TK_SPACE, " "),
                             b.group(b.letters("b")), b.t(TK_SPACE, " "), b.t(TK_SPACE, " "),
                             b.group(b.letters("e")), b.group(b.letters("f"))})}))
        << " matrix {{{a}}#{{b}}#{{e}}##{{c}}#{}#{{f}}}";
    // The Matrix wizard with an empty middle field: the short column is padded with an
    // empty group, which must not run into the cell separators.
    KwEquationEngine wizard;
    wizard.setText(QStringLiteral("[(a)&(d)&(g)  (b)&(e)  (c)&(f)&(i)  ]"), KwEOptions(0));
    QTest::newRow("matrix wizard with a short column")
        << KwEStarMathWriter::write(wizard)
        << "{left[ matrix {{{a}}#{{b}}#{{c}}##{{d}}#{{e}}#{{f}}##{{g}}#{}#{{i}}} right]}";
    QTest::newRow("combination, style 2")
        << write(b.row({b.t(TK_COMBINATION, "C", {b.letters("r")}, {b.letters("n")})}), 0, 2)
        << "C lsup{n}_{r}";
    QTest::newRow("degree mark unchanged") << write(b.row({b.t(TK_DEGREE, "`")})) << "`";
    QTest::newRow("therefore unchanged")
        << write(b.row({b.t(TK_SYMBOL, QString(QChar(0x2234)))})) << QString(QChar(0x2234));
    // A character with a StarMath name is replaced by it, whereas the therefore sign above goes
    // out as it is.
    QTest::newRow("symbol from the table")
        << write(b.row({b.t(TK_GREEK, QString(QChar(0x03C0)))})) << "%pi";
    // The group's text is its opening and closing halves around a comma. "(,#", "[," and a lone
    // "(" all lack a closing half, and each gets "right none", since StarMath needs a right for
    // every left.
    QTest::newRow("unclosed group is closed")
        << write(b.row({b.t(TK_GROUP, "(,#", {b.letters("x")})})) << "{left({x} right none}";
    QTest::newRow("group ending in the separator is closed")
        << write(b.row({b.t(TK_GROUP, "[,", {b.letters("x")})})) << "{left[{x} right none}";
    QTest::newRow("round group")
        << write(b.row({b.t(TK_GROUP, "(,)", {b.letters("x")})})) << "{left({x} right)}";
    // Any two halves make one left-right pair: a bar and a parenthesis, an opening bracket
    // alone, a brace closing a square bracket.
    QTest::newRow("bar closed by a parenthesis")
        << write(b.row({b.t(TK_GROUP, "|,)", {b.letters("x")})})) << "{left lline {x} right)}";
    QTest::newRow("opening bracket alone")
        << write(b.row({b.t(TK_GROUP, "(", {b.letters("x")})})) << "{left({x} right none}";
    QTest::newRow("square bracket closed by a brace")
        << write(b.row({b.t(TK_GROUP, "[,}", {b.letters("x")})})) << "{left[{x} right rbrace}";

    QTest::newRow("power") << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2")})}))
                           << "{x}^2";
    QTest::newRow("hard space between numbers")
        << write(b.row({b.number("2"), b.t(TK_HARDSPACE, "!!"), b.number("3")})) << "2*3";
    // The second list holds the upper limit first, then the lower; the writer puts the lower one
    // out first.
    QTest::newRow("bracket with evaluation limits")
        << write(b.row({b.t(TK_GROUP, "[,]", {b.letters("x")},
                            {b.group(b.number("3")), b.group(b.number("1"))})}))
        << "{left[{x} right]}_{{1}}^{{3}}";
    QTest::newRow("horizontal line") << write(b.row({b.t(TK_HLINE, "hl")})) << "Confused";

    // Empty operands are written as empty groups, which the formula editor reads.
    QTest::newRow("empty exponent")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "")})) << "{x}^{}";
    // Without the empty group the text would begin with "^", the first fault operandFault() looks
    // for.
    QTest::newRow("power without base")
        << write(b.row({b.t(TK_POWER, "", {b.number("2")})})) << "{}^2";
    QTest::newRow("empty subscript")
        << write(b.row({b.letters("x"), b.t(TK_SUBSCRIPT, "")})) << "{x}_{}";
    QTest::newRow("empty radicand") << write(b.row({b.t(TK_SQRT, "sqrt")})) << "sqrt{}";
    // An empty index is written as 2, while the empty radicand becomes an empty group.
    QTest::newRow("empty root") << write(b.row({b.t(TK_ROOT, "root")})) << "nroot{2}{}";
    QTest::newRow("empty denominator")
        << write(b.row({b.t(TK_FRACTION, "/", {b.letters("a")})})) << "{{a} over {}}";
    QTest::newRow("empty accent") << write(b.row({b.t(TK_MODIFIER, "_")})) << " bar {}";
    QTest::newRow("empty arrow") << write(b.row({b.t(TK_ARROWRIGHT, "-->")})) << " widevec {}";
    QTest::newRow("sum without operand") << write(b.row({b.t(TK_BIGOP, "sum")})) << " sum {}";
    QTest::newRow("integral without operand")
        << write(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")})})) << " int _{0} ^{1} {}";
    QTest::newRow("combination without operands")
        << write(b.row({b.t(TK_COMBINATION, "C")}), 0, 2) << "C lsup{}_{}";

    // Goes through the engine's parsing as well, so these rows also fix how typed text is grouped:
    // a typed exponent comes out as "^{2}", the hand-built one above as "^2".
    auto typed = [](const char *text) {
        KwEquationEngine engine;
        engine.setText(QString::fromUtf8(text), KwEOptions(0));
        return KwEStarMathWriter::write(engine);
    };
    QTest::newRow("typed power in the denominator") << typed("1/x^2") << "{{{1} over {{x}^{2}}}}";
    QTest::newRow("typed lone power") << typed("x^") << "{x}^{}";
    // The inner bar is written as the character U+2223 and not as a bracket half, so the
    // parentheses still pair with each other.
    QTest::newRow("typed conditional probability")
        << typed("P(A|B)") << QString::fromUtf8("{P}{left({A}\u2223{B} right)}");
    QTest::newRow("typed set-builder")
        << typed("{x|x>0}") << QString::fromUtf8("{left lbrace {x}\u2223{x}>0 right rbrace}");
}

void TstStarMath::examples()
{
    QFETCH(QString, starMath);
    QFETCH(QString, expected);
    QCOMPARE(starMath, expected);
}

void TstStarMath::corpusIsBalanced()
{
    // The checkers must first catch known faults, in turn a left without its right, an open brace,
    // a script without operand and a bare root; otherwise the loops below could pass without
    // checking anything.
    QVERIFY(!balanceFault(QStringLiteral("{left( x }")).isEmpty());
    QVERIFY(!balanceFault(QStringLiteral("{x")).isEmpty());
    QVERIFY(!operandFault(QStringLiteral("{1 over {x}^}")).isEmpty());
    QVERIFY(!operandFault(QStringLiteral("sqrt")).isEmpty());

    QStringList equations;
    for (const char *e : kwCorpusEquations)
        equations << QString::fromUtf8(e);
    for (const char *e : kwWriterStressEquations)
        equations << QString::fromUtf8(e);
    // Classroom lines and texts that leave an operand empty.
    for (const char *e : {"(1/2)/(3/4)=2/3", "1/x^2", "x^2/2+C", "sqrt x", "(n,k)=(n!)/(k!(n-k)!)",
                          "d=sqrt((x\\2-x\\1)^2+(y\\2-y\\1)^2)", "^2", "x^", "x\\", "1/", "sqrt", "3root",
                          "sum", "int(0,1)", "_", "-->", "5C", "x^-2"})
        equations << QString::fromUtf8(e);
    // The styles change together rather than in every combination. Multiply style wraps at three,
    // so the passes use 0, 1, 2 and 0 again.
    for (int style = 0; style <= 3; ++style) {
        KwEOptions o(0);
        o.setMultiplyStyle(style % 3);
        o.setDisplayVect(style);
        o.setDoubleCaps(style);
        o.setIntegralStyle(style);
        o.setPermCombStyle(style);
        for (const QString &e : equations) {
            KwEquationEngine engine;
            engine.setText(e, o);
            const QString out = KwEStarMathWriter::write(engine);
            QVERIFY2(balanceFault(out).isEmpty(), qPrintable(e + QLatin1String(" => ") + out));
            QVERIFY2(operandFault(out).isEmpty(), qPrintable(e + QLatin1String(" => ") + out));
            // Only blank input may give empty output; without this, a writer that returned nothing
            // would pass both scans.
            QVERIFY2(e.trimmed().isEmpty() || !out.isEmpty(), qPrintable(e));
        }
        // The single tokens are checked for balance only, not for missing operands.
        KwETreeBuilder b;
        for (KwEToken *token : everyKind(b)) {
            const QString out = KwEStarMathWriter(o).writeList(b.row({token}));
            QVERIFY2(balanceFault(out).isEmpty(),
                     qPrintable(QStringLiteral("kind %1 => ").arg(token->kind()) + out));
        }
    }
}

void TstStarMath::everyKindIsWritten()
{
    KwETreeBuilder b;
    const KwEOptions options(0);
    for (KwEToken *token : everyKind(b)) {
        const QString out = KwEStarMathWriter(options).writeList(b.row({token}));
        // A tab gap is written as a space between the equations it parts.
        const bool nothing = writesNothingByDesign(token->kind()) && token->kind() != TK_TABMARK;
        // The comparison works both ways: a kind that should write but gives nothing fails, and so
        // does a silent kind that writes something.
        QVERIFY2(out.isEmpty() == nothing, qPrintable(QStringLiteral("kind %1: ").arg(token->kind()) + out));
    }
}

KW_TEST_MAIN(TstStarMath)
#include "tst_starmath.moc"
