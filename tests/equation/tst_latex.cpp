/*
 * Checks the LaTeX writer at three levels: hand-built token trees against exact strings, typed
 * equations run through the engine, and the finished LaTeX read back by KaTeX and pdflatex. Exact
 * strings pin the braces and separators, while the outside programs show that the text is accepted
 * and that cells, glyphs and spaces land where they should. A tree is made with KwETreeBuilder and
 * passed to writeList, whereas typed text must first be given to an engine, which write then
 * reads. Where node, KaTeX or pdflatex is not installed, the checks that need it are skipped or
 * replaced by a message, and the plain string comparisons still run.
 */
#include "kwkatex.h"
#include "kwtest.h"
#include "tst_corpus_equations.h"
#include "tst_latex_extra.h"
#include "tst_latex_trees.h"
#include "tst_matrix_cells.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/options/kweoptions.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// QtTest runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name without it. A renamed test therefore needs its _data slot renamed too.
class TstLaTeX : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsWritten();
    void examples_data();
    void examples();
    void stackedRowsAndBracketMatrix();
    void bracketMatrixAsPreviewed_data();
    void bracketMatrixAsPreviewed();
    void textEscapesReservedCharacters();
    void fromEngine();
    void corpusAcceptedByKaTeX();
    void functionsSpacedAsOperators();
};

namespace {

// Each entry starts from KwEOptions(0) and changes several independent styles at once, so four
// passes reach many writer branches without trying every combination. The corpus test repeats all
// its equations for each entry, so an added variant lengthens that test by a full pass.
QList<KwEOptions> optionVariants()
{
    QList<KwEOptions> variants;
    variants << KwEOptions(0);
    KwEOptions a(0);
    a.setMultiplyStyle(1);
    a.setDisplayVect(1);
    a.setDoubleCaps(2);
    a.setPermCombStyle(0);
    a.setIntegralStyle(1);
    variants << a;
    KwEOptions b(0);
    b.setMultiplyStyle(2);
    b.setDisplayVect(2);
    b.setDoubleCaps(3);
    b.setPermCombStyle(1);
    b.setIntegralStyle(2);
    variants << b;
    KwEOptions c(0);
    c.setDisplayVect(3);
    c.setDoubleCaps(1);
    c.setPlainMixedNumbers(true);
    variants << c;
    return variants;
}

}

// The writer runs here, while the table is being filled, and the rows hold finished strings. The
// builder and its tokens can therefore go when this function returns, before examples() compares
// anything.
void TstLaTeX::examples_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("expected");

    KwETreeBuilder b;
    auto write = [](const KwETokenList &row, int multiply = 0, int integral = 0) {
        KwEOptions o(0);
        o.setMultiplyStyle(multiply);
        o.setIntegralStyle(integral);
        return KwELaTeXWriter(o).writeList(row);
    };

    QTest::newRow("empty row") << write(b.row({})) << "";
    QTest::newRow("power of a number")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2")})})) << "{x}^2";
    // The builder's group has the text ",", with no bracket on either side, so only braces are
    // left of it. The bare number above is written as ^2 and the grouped one as ^{2}.
    QTest::newRow("power of a group")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.group(b.number("2"))})})) << "{x}^{2}";
    // A hard space alone in a row writes nothing, as everyKindIsWritten() demands. Between two
    // numbers it has to leave a sign, or 2 and 3 would read as 23.
    QTest::newRow("hard space between numbers")
        << write(b.row({b.number("2"), b.t(TK_HARDSPACE, "!!"), b.number("3")})) << "2*3";
    QTest::newRow("space between numbers")
        << write(b.row({b.number("2"), b.t(TK_SPACE, " "), b.number("3")})) << "2~3";
    QTest::newRow("round group")
        << write(b.row({b.t(TK_GROUP, "(,)", {b.letters("x")})})) << "{\\left({x} \\right)}";
    // The # in the group's text stands where a closing bracket would be. TeX requires a \right for
    // every \left, so the writer closes with the invisible \right. form.
    QTest::newRow("unclosed group")
        << write(b.row({b.t(TK_GROUP, "(,#", {b.letters("x")})})) << "{\\left({x}\\right.}";
    QTest::newRow("bar over a group")
        << write(b.row({b.t(TK_GROUP, "", {b.letters("x")}, {}, {}, 4)})) << "\\overline{{x}}";
    QTest::newRow("root without index")
        << write(b.row({b.t(TK_ROOT, "root", {b.group(b.letters("x"))})})) << "\\sqrt[{2}]{{x}}";
    // Row 0 is the lower limit, row 1 the upper one and row 2 what is integrated. The same token
    // is written twice below, and integral style 2 leaves out both limits although the token still
    // holds them.
    KwEToken *integral = b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")});
    QTest::newRow("integral with limits") << write(b.row({integral})) << "\\int_{0} ^{1} {x}";
    QTest::newRow("integral, no limit style") << write(b.row({integral}), 0, 2) << "\\int{x}";
    QTest::newRow("limit without variable") << write(b.row({b.t(TK_BIGOP, "lim")})) << "\\lim";
    KwEToken *times = b.t(TK_TIMES, "*");
    QTest::newRow("times 0") << write(b.row({times}), 0) << "\\times";
    QTest::newRow("times 1 is a centred dot") << write(b.row({times}), 1) << "\\cdot";
    QTest::newRow("times 2") << write(b.row({times}), 2) << "\\ast";
    // The blank after \times is needed: without it TeX would read \timescm as one unknown command.
    QTest::newRow("times before a unit keeps its word")
        << write(b.row({b.number("2"), times, b.t(TK_UNIT, "cm")})) << "2\\times cm";
    QTest::newRow("inverse function")
        << write(b.row({b.t(TK_INVFUNCTION, "sinh-1")})) << "\\sin^{-1}";
    // This kind and kind 61 come out as the word Confused, not as an empty string. A test that
    // only looks for some output, such as everyKindIsWritten(), therefore cannot tell this word
    // from a proper form.
    QTest::newRow("horizontal line") << write(b.row({b.t(TK_HLINE, "hl")})) << "Confused";
    QTest::newRow("kind above 60") << write(b.row({b.t(61, "q")})) << "Confused";
    // Row 0 holds the dividend 144 and row 1 the divisor 12, but the divisor is written first, to
    // the left of the bar.
    QTest::newRow("long division keeps its divisor")
        << write(b.row({b.t(TK_LONGDIV, "div", {b.number("144")}, {b.number("12")})}))
        << "12\\overline{)144}";
    QTest::newRow("boxed expression")
        << write(b.row({b.t(TK_BIGOP, "box", {b.letters("x"), b.t(TK_EQUALS, "="), b.number("2")})}))
        << "\\boxed{{x}=2}";
    // The write helper sets only the multiply and integral styles, so a row that depends on
    // another option makes its own options in a lambda called on the spot.
    QTest::newRow("bold vector")
        << [&] {
               KwEOptions o(0);
               o.setDisplayVect(0);
               return KwELaTeXWriter(o).writeList(b.row({b.t(TK_BOLDVECTOR, "v")}));
           }()
        << "\\mathbf{v}";
    QTest::newRow("symbol from the table") << write(b.row({b.t(TK_SYMBOL, QString(QChar(0x2234)))}))
                                           << "\\therefore";
    // The degree sign is itself a superscript, and TeX refuses a second superscript on one base.
    // The empty {} gives it a base of its own after 30^{2}.
    QTest::newRow("degree sign after a power")
        << write(b.row({b.number("30"), b.t(TK_POWER, "^", {b.group(b.number("2"))}),
                        b.t(TK_DEGREE, "`")}))
        << "30^{2}{}^{\\circ}";
    // Without the {} this would be {x}^2^3, the same double superscript that
    // corpusAcceptedByKaTeX() uses as its control.
    QTest::newRow("power after a power")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2")}),
                        b.t(TK_POWER, "^", {b.number("3")})}))
        << "{x}^2{}^3";
    QTest::newRow("power at the start of a row")
        << write(b.row({b.t(TK_POWER, "^", {b.number("2")})})) << "{}^2";
    QTest::newRow("fraction")
        << write(b.row({b.t(TK_FRACTION, "/", {b.letters("a")}, {b.number("2")})})) << "\\frac{a}2";
    // An empty row 0 drops the whole fraction, including the denominator 2 that is present.
    QTest::newRow("fraction without numerator")
        << write(b.row({b.t(TK_FRACTION, "/", {}, {b.number("2")})})) << "";
    // Row 0 holds r, which goes below, and row 1 holds n, which goes above, so the rows are
    // written in reverse order.
    QTest::newRow("permutation, style 0")
        << [&] {
               KwEOptions o(0);
               o.setPermCombStyle(0);
               return KwELaTeXWriter(o).writeList(
                   b.row({b.t(TK_PERMUTATION, "P", {b.letters("r")}, {b.letters("n")})}));
           }()
        << "\\textrm{P}^{n}_{r}";
}

void TstLaTeX::examples()
{
    QFETCH(QString, latex);
    QFETCH(QString, expected);
    QCOMPARE(latex, expected);
}

void TstLaTeX::stackedRowsAndBracketMatrix()
{
    KwETreeBuilder b;
    const KwEOptions o(0);
    KwEToken *second = b.t(TK_MATRIX, "", {b.letters("b")});
    KwEToken *matrix = b.t(TK_MATRIX, "", {b.letters("a")}, {second});
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({matrix})),
             QStringLiteral("\\begin{matrix}{a}\\\\\n{b}\n\\end{matrix}"));

    // Cells are stored down the columns, with a space token between columns, while LaTeX wants
    // them across the rows. The order a, c, space, b, d must therefore come out as a&b over c&d.
    KwEToken *cells = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                                 b.t(TK_SPACE, " "), b.group(b.letters("b")),
                                                 b.group(b.letters("d"))});
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({cells})),
             QStringLiteral("\\begin{matrix}{{a}}&{{b}}\\\\\n{{c}}&{{d}}\n\\end{matrix}"));

    // A column shorter than the next keeps the next column's cells in their place.
    KwEToken *gap = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                               b.t(TK_SPACE, " "), b.group(b.letters("b")),
                                               b.t(TK_HARDSPACE, "!!"), b.group(b.letters("e")),
                                               b.group(b.letters("f"))});
    // The columns are a,c then b then e,f. The second line has no cell in the middle column, so it
    // becomes c, an empty place and f, and the two & in a row keep f under e.
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({gap})),
             QStringLiteral("\\begin{matrix}{{a}}&{{b}}&{{e}}\\\\\n{{c}}&&{{f}}\n\\end{matrix}"));

    // A column needs no separator after it.
    KwEToken *single = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a"))});
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({single})),
             QStringLiteral("\\begin{matrix}{{a}}\n\\end{matrix}"));
    // No cells: no rows, and the environment stays whole.
    KwEToken *empty = b.t(TK_BRACKETMATRIX, "", {b.t(TK_SPACE, " ")});
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({empty})),
             QStringLiteral("\\begin{matrix}\n\\end{matrix}"));
}

// Matrices as typed and as the Matrix and Piecewise wizards write them: the rows hold
// the cells where the preview shows them, as KaTeX reads them too.
void TstLaTeX::bracketMatrixAsPreviewed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Four ways of typing the gap share this result: a run of blanks and hard spaces is one column
    // break, however long, and adds no empty column.
    const QString abcd =
        QStringLiteral("{\\left(\\begin{matrix}{{a}}&{{b}}\\\\\n{{c}}&{{d}}\n\\end{matrix} \\right)}");
    QTest::newRow("one blank") << "(a,c b,d)" << abcd;
    QTest::newRow("two blanks") << "(a,c  b,d)" << abcd;
    QTest::newRow("hard space") << "(a,c!!b,d)" << abcd;
    QTest::newRow("blank and hard space") << "(a,c !!b,d)" << abcd;
    // The & parts cells within a column here, so 1 and 3 stand above each other. The brackets
    // around each cell and the blanks before the closing bracket leave no trace in the output.
    QTest::newRow("matrix wizard")
        << "[(1)&(3)  (2)&(4)  ]"
        << "{\\left[\\begin{matrix}{1}&{2}\\\\\n{3}&{4}\n\\end{matrix} \\right]}";
    // The first column has two cells and the second has three, so the last line opens with a bare
    // & that keeps x=0 in the second column.
    QTest::newRow("piecewise wizard, short column")
        << "{  (x^2)&(1)  (x>0)&(x<0)&(x=0)  #"
        << "{\\left \\{ ~~\\begin{matrix}{{x}^{2}}&{{x}>0}\\\\\n{1}&{{x}<0}\\\\\n&{{x}=0}\n"
           "\\end{matrix}\\right.}";
    QTest::newRow("hard spaces, short column")
        << "(a,b,c!!d,e)"
        << "{\\left(\\begin{matrix}{{a}}&{{d}}\\\\\n{{b}}&{{e}}\\\\\n{{c}}&\n\\end{matrix} \\right)}";
}

void TstLaTeX::bracketMatrixAsPreviewed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    KwEquationEngine engine;
    // The layout must come first: the writer and layoutGrid() below both read this engine, which
    // is what makes the LaTeX and the preview comparable.
    KwMatrixCells::layOut(engine, text, KwEOptions(0));
    const QString latex = KwELaTeXWriter::write(engine);
    QCOMPARE(latex, expected);

    if (!KwTest::hasKaTeX())
        QSKIP("node or KaTeX (libjs-katex) is not installed");
    QString error;
    const QList<KwTest::KaTeXResult> read = KwTest::renderKaTeX({latex}, QStringLiteral("mathml"), &error);
    // An empty list means the run itself failed and the reason is in error. Otherwise the first
    // result carries KaTeX's own message, so the emptiness test has to come before first().
    QVERIFY2(!read.isEmpty() && read.first().accepted,
             qPrintable(read.isEmpty() ? error : read.first().output));
    // KaTeX writes a minus sign for "-"; a row may stop at its last cell.
    QString mathml = read.first().output;
    mathml.replace(QChar(0x2212), QLatin1Char('-'));
    QString fault;
    const KwMatrixCells::Grid cells = KwMatrixCells::mathMLGrid(mathml, &fault);
    QCOMPARE(fault, QString());
    const KwMatrixCells::Grid previewed = KwMatrixCells::layoutGrid(engine);
    // Two empty grids would compare equal, so an empty preview has to fail before the comparison.
    QVERIFY(!previewed.isEmpty());
    // Trailing empty cells are dropped on both sides, because the writer can leave a last & with
    // nothing after it, as in the short column case, where the grids may differ in length but not
    // in content.
    QCOMPARE(KwMatrixCells::text(KwMatrixCells::withoutTrailingEmptyCells(cells)),
             KwMatrixCells::text(KwMatrixCells::withoutTrailingEmptyCells(previewed)));
}

void TstLaTeX::textEscapesReservedCharacters()
{
    KwETreeBuilder b;
    const KwEOptions o(0);
    const QString text = QStringLiteral("50% #1 $2 {x} a_b c^d e~f g&h \\");
    // This text stays in math mode, so ^ and ~ need a \text around their text-only commands, and
    // the backslash is \backslash with a blank to end the command name.
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({b.t(TK_TEXT, text)})),
             QStringLiteral("50\\% \\#1 \\$2 \\{x\\} a\\_b c\\text{\\textasciicircum}d "
                            "e\\text{\\textasciitilde}f g\\&h \\backslash "));
    // Quoted words are text without their marks, escaped as text.
    QCOMPARE(KwELaTeXWriter(o).writeList(b.row({b.t(TK_QUOTED, QLatin1Char('"') + text + QLatin1Char('"'))})),
             QStringLiteral("\\text{50\\% \\#1 \\$2 \\{x\\} a\\_b c\\textasciicircum{}d "
                            "e\\textasciitilde{}f g\\&h \\textbackslash{}}"));
    // The join must add a blank only where a command name would run into a following letter. This
    // piece already ends in one, so a second must not appear.
    QCOMPARE(KwELaTeXWriter::join(QStringLiteral("\\backslash "), QStringLiteral("x")),
             QStringLiteral("\\backslash x"));
    // A double backslash is a complete command without letters, so x may follow directly.
    QCOMPARE(KwELaTeXWriter::join(QStringLiteral("\\\\"), QStringLiteral("x")), QStringLiteral("\\\\x"));
    // Without the blank, \pi and r would merge into the unknown command \pir.
    QCOMPARE(KwELaTeXWriter::join(QStringLiteral("\\pi"), QStringLiteral("r")), QStringLiteral("\\pi r"));
}

void TstLaTeX::fromEngine()
{
    KwEquationEngine engine;
    // An engine that was never given a text writes an empty string.
    QCOMPARE(KwELaTeXWriter::write(engine), QString());
    engine.setText(QStringLiteral("x^2+3x-4=0"), KwEOptions(0));
    // The engine puts the exponent in a group, hence ^{2} here, where a bare number token in
    // examples_data() gives ^2.
    QCOMPARE(KwELaTeXWriter::write(engine), QStringLiteral("{x}^{2}+3{x}-4=0"));
    engine.setText(QStringLiteral("12div144"), KwEOptions(0));
    QCOMPARE(KwELaTeXWriter::write(engine), QStringLiteral("{{12}\\overline{){144}}}"));
    engine.setText(QStringLiteral("box(x=2)"), KwEOptions(0));
    QCOMPARE(KwELaTeXWriter::write(engine), QStringLiteral("\\boxed{{x}=2}"));
    engine.setText(QStringLiteral("[x^2]1,3"), KwEOptions(0));
    // The two numbers after the closing bracket become limits on the whole group: 1 below and 3
    // above.
    QCOMPARE(KwELaTeXWriter::write(engine), QStringLiteral("{\\left[{x}^{2} \\right]}_{1}^{3}"));
    engine.setText(QStringLiteral("{x,x>0 -x,x<=0#"), KwEOptions(0));
    QVERIFY(KwELaTeXWriter::write(engine).endsWith(QStringLiteral("\\leq0\\right.}")));
}

void TstLaTeX::corpusAcceptedByKaTeX()
{
    if (!KwTest::hasKaTeX())
        QSKIP("node or KaTeX (libjs-katex) is not installed");

    // The two lists run in step: the text at an index in latex came from the entry at the same
    // index in sources. Whatever is added to one must be added to the other, or the report names
    // the wrong equation.
    QStringList sources;
    QStringList latex;
    for (const KwEOptions &options : optionVariants()) {
        QStringList equations;
        for (const char *e : kwCorpusEquations)
            equations << QString::fromUtf8(e);
        for (const char *e : kwWriterStressEquations)
            equations << QString::fromUtf8(e);
        for (const QString &e : equations) {
            KwEquationEngine engine;
            engine.setText(e, options);
            sources << e;
            latex << KwELaTeXWriter::write(engine);
        }
        KwETreeBuilder b;
        const QList<KwEToken *> kinds = everyKind(b);
        for (KwEToken *token : kinds) {
            sources << QStringLiteral("kind %1").arg(token->kind());
            // The leading {x} gives kinds that write a script or an accent something to follow,
            // and keeps the input from being empty for kinds that write nothing.
            latex << QStringLiteral("{x}") + KwELaTeXWriter(options).writeList(b.row({token}));
        }
    }

    // A text KaTeX must refuse shows that refusals reach the test.
    sources << QStringLiteral("control");
    latex << QStringLiteral("x^{2}^{3}");

    QString error;
    const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(latex, QStringLiteral("html"), &error);
    QVERIFY2(!results.isEmpty(), qPrintable(error));
    QVERIFY(!results.last().accepted);
    QStringList report;
    // The last entry is the control, which is meant to be refused, so the loop stops one short of
    // it. Refusals are collected first, so that one run reports all of them.
    for (int i = 0; i + 1 < results.count(); ++i) {
        if (!results.at(i).accepted)
            report << QStringLiteral("%1 => %2 : %3").arg(sources.at(i), latex.at(i), results.at(i).output);
    }
    QVERIFY2(report.isEmpty(), qPrintable(report.join(QLatin1Char('\n'))));
    QVERIFY(latex.count() > 200);
}

// The check works both ways: a kind listed in writesNothingByDesign() must give an empty string,
// and any other must give some text. The tab mark is the one exception.
void TstLaTeX::everyKindIsWritten()
{
    KwETreeBuilder b;
    const KwEOptions options(0);
    for (KwEToken *token : everyKind(b)) {
        const QString out = KwELaTeXWriter(options).writeList(b.row({token}));
        // A tab gap is written as a space between the equations it parts.
        const bool nothing = writesNothingByDesign(token->kind()) && token->kind() != TK_TABMARK;
        QVERIFY2(out.isEmpty() == nothing, qPrintable(QStringLiteral("kind %1: ").arg(token->kind()) + out));
    }
}


namespace {

// KaTeX's HTML reduced to what a reader sees in a row: the glyph texts and the spaces
// between them, in order.
QString glyphsAndSpaces(const QString &html)
{
    // Either the width of an mspace element is captured in group 1, or the text between two tags
    // in group 2. Tags, classes and nesting are ignored, so differently braced sources can still
    // compare equal.
    static const QRegularExpression piece(
        QStringLiteral("class=\"mspace\" style=\"margin-right:([-0-9.]+em);\"|>([^<]+)<"));
    QStringList out;
    auto it = piece.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The underscore marks a space: a width of 0.1667em becomes _0.1667em and cannot be taken
        // for a glyph.
        out << (m.captured(1).isEmpty() ? m.captured(2) : QLatin1Char('_') + m.captured(1));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// Functions are spaced as the operators they are, as LaTeX spaces the same line written
// by hand: in KaTeX's rendering the same glyphs and spaces, in pdflatex's the same width.
// (Each function and its argument went out in braces of their own, which TeX sets as a
// letter: 2bccosA read "2bccos A" and n log_b x "nlog_b x".) A typed blank is "~".
void TstLaTeX::functionsSpacedAsOperators()
{
    const struct
    {
        const char *typed;
        const char *reference;
    } lines[] = {
        {"2bccosA", "2bc\\cos A"},
        {"a^2=b^2+c^2-2bc cosA", "a^2=b^2+c^2-2bc~\\cos A"},
        {"nlog\\(b)x", "n\\log_b x"},
        {"n log\\b x", "n~\\log_b~x"},
        {"2sin x=1", "2\\sin~x=1"},
        {"y=3sin(2x)", "y=3\\sin\\left(2x\\right)"},
        {"x sin x+cos x", "x~\\sin~x+\\cos~x"},
        {"lim(x->0) sin x/x=1", "\\lim_{x\\to0}~\\frac{\\sin~x}{x}=1"},
        {"e^x ln x", "e^x~\\ln~x"},
        {"3sin(x)^2+1", "3\\sin\\left(x\\right)^2+1"},
        {"2cosec x", "2\\operatorname{cosec}~x"},
        {"4sin-1(0.5)", "4\\sin^{-1}\\left(0.5\\right)"},
        {"sinh x/cosh x=tanh x", "\\frac{\\sinh~x}{\\cosh~x}=\\tanh~x"},
    };
    QStringList typed;
    QStringList texts;
    for (const auto &line : lines) {
        KwEquationEngine engine;
        engine.setText(QString::fromUtf8(line.typed), KwEOptions(0));
        typed << QString::fromUtf8(line.typed);
        // Each line adds two texts, the writer's at an even index and the reference after it, but
        // only one entry to typed. That is why the loops below step by 2 and look up typed at i /
        // 2.
        texts << KwELaTeXWriter::write(engine) << QString::fromUtf8(line.reference);
    }
    if (KwTest::hasKaTeX()) {
        QString error;
        const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(texts, QStringLiteral("html"), &error);
        QCOMPARE(results.size(), texts.size());
        for (int i = 0; i < texts.size(); i += 2) {
            QVERIFY2(results.at(i).accepted && results.at(i + 1).accepted, qPrintable(texts.at(i)));
            const QString why = typed.at(i / 2) + QLatin1String(" => ") + texts.at(i);
            // The same explanation is appended to both sides. It cannot change the result, but it
            // makes a failed comparison show the typed line and its LaTeX.
            QCOMPARE(glyphsAndSpaces(results.at(i).output) + QLatin1String(" | ") + why,
                     glyphsAndSpaces(results.at(i + 1).output) + QLatin1String(" | ") + why);
        }
    } else {
        // Only a message and no skip, since a skip would end the test before the pdflatex half,
        // which does not depend on KaTeX.
        qInfo("node or KaTeX (libjs-katex) is not installed: KaTeX's spacing not checked");
    }
    const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
    if (!QFile::exists(pdflatex))
        QSKIP("pdflatex (texlive-latex-base) is not installed");
    QString document = QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
                                      "\\newbox\\kwline\n\\begin{document}\n");
    // TeX sets each formula in a box without printing it, then reports the box width on a line
    // with the marker KWWIDTH and the index of the text.
    for (int i = 0; i < texts.size(); ++i)
        document += QStringLiteral("\\setbox\\kwline\\hbox{$%1$}\\typeout{KWWIDTH %2 \\the\\wd\\kwline}\n")
                        .arg(texts.at(i)).arg(i);
    document += QStringLiteral("\\end{document}\n");
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("functions.tex")));
    QVERIFY(tex.open(QIODevice::WriteOnly));
    tex.write(document.toUtf8());
    tex.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    // With these switches a LaTeX error ends the run with a failing exit code, where pdflatex
    // would otherwise wait for input until the timeout.
    run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                         QStringLiteral("functions.tex")});
    QVERIFY(run.waitForFinished(120000));
    const QString output = QString::fromUtf8(run.readAllStandardOutput());
    QVERIFY2(run.exitCode() == 0, qPrintable(output.right(2000)));
    QStringList widths;
    const QRegularExpression width(QStringLiteral("KWWIDTH (\\d+) ([0-9.]+pt)"));
    auto it = width.globalMatch(output);
    while (it.hasNext())
        widths << it.next().captured(2);
    // A missing width would shift all later pairs and could put the index below out of range, so
    // the counts must agree first.
    QCOMPARE(widths.size(), texts.size());
    // Widths are compared as the strings TeX printed, so a pair must agree to the last digit, with
    // no tolerance.
    for (int i = 0; i < texts.size(); i += 2)
        QVERIFY2(widths.at(i) == widths.at(i + 1),
                 qPrintable(QStringLiteral("%1 => %2 is %3 wide, %4 %5").arg(typed.at(i / 2), texts.at(i),
                                                                            widths.at(i), texts.at(i + 1),
                                                                            widths.at(i + 1))));
}

KW_TEST_MAIN(TstLaTeX)
#include "tst_latex.moc"
