// The equation writers (LaTeX, StarMath, MathML, Office Math) on parsed equations: the
// time each takes to write one equation of a corpus, and their whole output over many
// inputs, to compare two builds byte for byte.
//   bench_equation_writers CORPUS            figures as "name value unit" lines: each
//                                            writer on the corpus (option set 0) and on
//                                            the classroom lines of the tests
//   bench_equation_writers CORPUS --golden F every writer's output into F: the corpus,
//                                            the tests' classroom and stress lines under
//                                            every option set and style, seeded random
//                                            and mutated lines, random token trees of
//                                            every kind (piece fonts too), formatted
//                                            texts (and the calculator texts and extents
//                                            of each line); run it under each locale
// BENCH_ONLY=name,... runs only the figures named.
#include "bench/kitbench.h"
#include "bench/kitcorpus.h"
#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwtextstyle.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/export/kwofficemathwriter.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"
#include "tests/equation/tst_corpus_equations.h"
#include "tests/equation/tst_latex_extra.h"
#include "tests/equation/tst_latex_trees.h"
#include "tests/equation/tst_typedequations_corpus.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

// The fuzz test's pieces of the syntax.
const QStringList &fragments()
{
    // Entries are drawn by index, so adding, removing or moving one changes every random line the
    // fixed seeds give; two builds compare only with the same list. Near the end stand a
    // noncharacter, a NUL and a lone surrogate, so the random lines also hold text that is not
    // well formed.
    static const QStringList list = {
        "(", ")", "[", "]", "{", "}", "|", "[|", "|]", "|[", "]|", "#", "^", "\\", "/", "&",
        ",", ";", "+", "-", "*", "=", ">=", "<", ">", "_", "^^", ":", "::", "\"", ".", " ",
        "  ", "!!", " :", "x", "y", "i", "AB", "12", "3.5", "0", "E", "o", "`", "int", "sum",
        "lim", "box", "so", "@", "sqrt", "root", "sin", "sin-1", "log", "pi", "th", "div",
        "arc", "C", "P", "-->", "<->", "(1)", "hl", "cm", "qf", "xx", "+-", "_and", "v", "a",
        "2", "sigma", "product", "tri", "inf", "<=", "<>", "o", "deg", "\\2", "-", "^2",
        QString(QChar(0x00BB)), QString(QChar(0x00A0)), QString(QChar(0x00E9)),
        QString(QChar(0x03C0)), QString(QChar(0xFDD0)), QString(QChar(0x07AC)),
        QString(QChar(0)), QStringLiteral("\xF0\x9D\x91\xA5"), QString(QChar(0xD800)),
    };
    return list;
}

// Each piece takes one draw and repeats are allowed, so the text is often longer than pieces
// characters: "sqrt" counts as one piece.
QString randomText(QRandomGenerator &random, int pieces)
{
    QString text;
    for (int k = 0; k < pieces; ++k)
        text += fragments().at(random.bounded(fragments().count()));
    return text;
}

// Makes one random edit in place: inserts a fragment, removes a span, doubles a span or reverses
// it. Callers apply it several times over, so later edits work on what earlier ones left.
void mutate(QString &text, QRandomGenerator &random)
{
    const int length = text.length();
    // The place may be the very end, where removing, doubling and reversing change nothing. An
    // empty text takes no draw here and gets 0 for both values, which keeps bounded from being
    // asked for an empty range; only the insertion can then change it.
    const int at = length ? random.bounded(length + 1) : 0;
    // The upper bound of bounded is excluded, hence the + 1: a text of 5 gives spans of 1 to 5,
    // one of 100 gives 1 to 12. The span may reach past the end, where remove and mid stop at the
    // last character.
    const int span = length ? random.bounded(1, qMin(length, 12) + 1) : 0;
    switch (random.bounded(4)) {
    case 0: text.insert(at, fragments().at(random.bounded(fragments().count()))); break;
    case 1: text.remove(at, span); break;
    // The copy goes in front of the span it was taken from: "x^2+1" with at 1 and span 2 becomes
    // "x^2^2+1".
    case 2: text.insert(at, text.mid(at, span)); break;
    default: {
        QString part = text.mid(at, span);
        std::reverse(part.begin(), part.end());
        // The length of part is used, not span, because mid may have returned less: in "abcdef"
        // with at 4 and span 5, part is "ef" and the text becomes "abcdfe". The reversal goes by
        // UTF-16 units, so a surrogate pair inside it comes out in the wrong order.
        text.replace(at, part.length(), part);
    }
    }
}

// The style choices the writers read, each also one value out of range.
KwEOptions styled(int set, QRandomGenerator &random)
{
    // The set comes first and the five styles are then put over it. The extra value is the -1:
    // bounded(-1, 4) gives -1 to 3. Each call takes five draws, so another style drawn here would
    // shift everything random that follows.
    KwEOptions o(set);
    o.setMultiplyStyle(random.bounded(-1, 4));
    o.setDoubleCaps(random.bounded(-1, 5));
    o.setDisplayVect(random.bounded(-1, 5));
    o.setIntegralStyle(random.bounded(-1, 3));
    o.setPermCombStyle(random.bounded(-1, 4));
    return o;
}

// Written beside each output so that a differing record can be run again with the same choices.
// The values are read back from the options, so the record shows what they hold, not what was
// asked for.
QString described(const KwEOptions &o)
{
    return QStringLiteral("set %1 times %2 caps %3 vect %4 int %5 perm %6")
        .arg(o.optionSet())
        .arg(o.multiplyStyle())
        .arg(o.doubleCaps())
        .arg(o.displayVect())
        .arg(o.integralStyle())
        .arg(o.permCombStyle());
}

// One line per output: line breaks and backslashes escaped, so equal lines mean equal texts.
QString line(const QString &text)
{
    // Backslashes have to be doubled first. Done last, the step would also double the one just put
    // in for a line break, and a line break would then read the same as a real backslash followed
    // by n.
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return out;
}

// Writes one record for a text: the input and its options, then what each writer makes of it. The
// engine is new for each record, so nothing carries over from the line before, and the writers run
// before measure, on the tree as the parse left it.
void writeEngine(QTextStream &out, const QString &text, const KwEOptions &options)
{
    KwEquationEngine engine;
    engine.setText(text, options);
    bool marked = false;
    // Called in a statement of its own because it also sets marked, which has to be final before
    // the output below prints it.
    const QString latexMarked = KwELaTeXWriter::writeMarkingRelation(engine, marked);
    out << "text " << line(text) << '\n'
        << "options " << described(options) << '\n'
        << "latex " << line(engine.toLaTeX()) << '\n'
        << "marked " << int(marked) << ' ' << line(latexMarked) << '\n'
        << "starmath " << line(engine.toStarMath()) << '\n'
        << "mathml " << line(engine.toMathML()) << '\n'
        << "rowwalk "
        << line(KwEMathMLWriter(engine.options())
                    .writeList(engine.tokens(), QStringLiteral("<mml:mrow>"),
                               QStringLiteral("</mml:mrow>")))
        << '\n'
        << "officemath " << line(engine.toOfficeMath(1.0)) << '\n'
        << "officemath2 " << line(engine.toOfficeMath(1.5)) << '\n'
        << "evaluator " << line(engine.evaluatorText(false)) << '\n'
        << "calculator " << line(engine.calculatorText()) << '\n';
    // What layout makes of the tree, which reads some of what the writers read.
    static QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // The image only gives the painter a device to measure on; its pixels are never read, so 16 by
    // 16 is enough and one image can serve all calls. Each painter ends with its call, before the
    // next one opens on the same image.
    QPainter painter(&image);
    KwEOptions measured = options;
    const KwEExtent e = engine.measure(&painter, measured);
    out << "extent " << e.width << ' ' << e.height << ' ' << e.descent << ' ' << e.offset << ' '
        << e.raise << '\n';
}

// Texts a token of the kind may hold: the words and bracket texts the parse gives it,
// and texts no parse gives it.
QString randomTokenText(int kind, QRandomGenerator &random)
{
    static const QStringList any = {"", "x", "ab", "1.5", "<&>", "\"q\"", "\\", "{", "#",
                                    "\u03C0", "\u2265", "\u00B0", "cm", "sin", "sinh-1", "AB",
                                    "l", "m", "\u2102", "\u211D", "\u2213", "\u2113", "o", "`",
                                    "(", ")", "|", "()", ",", " ", "\u2223", "\u24EA"};
    static const QStringList groups = {"(,)", "|,|", "|[,]|", "[|,|]", ",", "", "(,#", "[,",
                                       "{,}", "[,]", "(,", ",)", "|,", "{,#", "(,]|", "x,y"};
    static const QStringList bigops = {"int", "sum", "sigma", "product", "lim", "box", "so",
                                       "@", "other", ""};
    static const QStringList modifiers = {"_", "^^", ":", "::", "~", ""};
    // Only three kinds have lists of their own, since for them the text chooses the bracket,
    // operator or mark to write. The lists also hold an empty text and words outside the syntax,
    // to reach the writers' fallback paths.
    switch (kind) {
    case TK_GROUP:
        return groups.at(random.bounded(groups.count()));
    case TK_BIGOP:
        return bigops.at(random.bounded(bigops.count()));
    case TK_MODIFIER:
        return modifiers.at(random.bounded(modifiers.count()));
    default:
        return any.at(random.bounded(any.count()));
    }
}

// Builds a token and, by calling itself, the tokens in its three rows. The kind, text, variant and
// piece index are drawn without regard to one another, so the trees include combinations that a
// parse would not produce.
KwEToken *randomToken(KwETreeBuilder &b, QRandomGenerator &random, int depth)
{
    // Kinds the parse makes most, more often than the others.
    static const int common[] = {TK_LETTERS, TK_NUMBER, TK_GROUP, TK_POWER, TK_SUBSCRIPT,
                                 TK_FRACTION, TK_PLUS, TK_TIMES, TK_SPACE, TK_HARDSPACE,
                                 TK_BIGOP, TK_MATRIX, TK_BRACKETMATRIX, TK_SMALLFRACTION};
    // One draw in three picks from the common kinds; the others take any number from 0 to 62,
    // which may hit a common kind as well.
    const int kind = random.bounded(3) == 0
        ? common[random.bounded(int(sizeof(common) / sizeof(common[0])))]
        : random.bounded(0, 63);
    static const int variants[] = {0, 0, 0, 4, 1};
    KwEToken *token = b.t(kind, randomTokenText(kind, random), {}, {}, {},
                          variants[random.bounded(5)]);
    // Half of the draws give -1. The indexes 0 and 1 fit the two styles of writeTrees, while 7
    // lies past them; when a tree is written with no styles, 0 and 1 lie past the list too.
    static const int pieces[] = {-1, -1, -1, 0, 1, 7};
    token->setPieceIndex(pieces[random.bounded(6)]);
    // This ends the recursion: tokens at depth 4 get no children. A row holds at most 3 tokens, so
    // a token has at most 9 children and one tree at most 1 + 9 + 81 + 729 + 6561 = 7381 tokens.
    // Raising the limit by one multiplies that by about nine.
    if (depth < 4) {
        for (int r = 0; r < 3; ++r) {
            // A row is empty in 7 cases of 16: a quarter by the first draw, and a quarter of the
            // rest because bounded(0, 4) can itself give 0. Missing operands are thus tried often.
            const int n = random.bounded(4) == 0 ? 0 : random.bounded(0, 4);
            for (int i = 0; i < n; ++i)
                token->row(r).append(randomToken(b, random, depth + 1));
        }
    }
    return token;
}

KwTextStyle pieceStyle(const char *family, double points, bool bold, bool italic, QColor colour)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return KwTextStyle{font, colour};
}

void writeTrees(QTextStream &out, int count)
{
    // A generator of its own, so the trees stay the same when lines are added to the other inputs
    // and more draws are taken there.
    QRandomGenerator random(4242);
    const QList<KwTextStyle> styles = {pieceStyle("Arial", 12, true, false, Qt::red),
                                       pieceStyle("Liberation Serif", 10.5, false, true,
                                                  Qt::black)};
    static const double scales[] = {1.0, 1.5, 0.0};
    for (int n = 0; n < count; ++n) {
        KwETreeBuilder b;
        const KwEOptions options = styled(random.bounded(7), random);
        // The builder hands out a const list; the cast lets the loop below append to it. The row
        // is only used while b lives, and each tree starts with a new builder.
        KwETokenList &row = const_cast<KwETokenList &>(b.row({}));
        // From 1 to 6 tokens and never none, because the writeAlone calls below take row.first(),
        // which needs a list that is not empty.
        const int length = random.bounded(1, 7);
        for (int i = 0; i < length; ++i)
            row.append(randomToken(b, random, 0));
        const double scale = scales[random.bounded(3)];
        // About half of the trees are written without piece styles, though their tokens may still
        // carry piece indexes.
        const QList<KwTextStyle> pieceStyles = random.bounded(2) ? styles : QList<KwTextStyle>();
        out << "tree " << n << ' ' << described(options) << " scale " << scale << '\n'
            << "latex " << line(KwELaTeXWriter(options).writeList(row)) << '\n'
            << "latexalone " << line(KwELaTeXWriter(options).writeAlone(*row.first())) << '\n'
            << "starmath " << line(KwEStarMathWriter(options).writeList(row)) << '\n'
            << "starmathalone " << line(KwEStarMathWriter(options).writeAlone(*row.first()))
            << '\n'
            << "mathml " << line(KwEMathMLWriter(options).writeList(row)) << '\n'
            << "mathmlalone " << line(KwEMathMLWriter(options).writeAlone(*row.first())) << '\n'
            << "officemath "
            << line(KwOfficeMathWriter(options, pieceStyles, scale).writeList(row)) << '\n'
            << "officemathalone "
            << line(KwOfficeMathWriter(options, pieceStyles, scale).writeAlone(*row.first()))
            << '\n';
    }
}

// A formatted text whose equation runs carry piece fonts: a plain lead, the line's first
// half bold and red, its second half italic, both underlined.
void writeRichText(QTextStream &out, const QString &text)
{
    // The cut goes by position, not by syntax: "x=1/2" has 5 characters, so "x=" is bold and "1/2"
    // italic. One equation can thus be split between two styles in the middle of a term.
    const int half = text.size() / 2;
    // The three texts go into a single arg call, which fills all the markers in one pass; with
    // chained calls a "%2" inside an equation would be taken for a marker. Escaping keeps "<" and
    // "&" from being read as HTML. The second paragraph holds the whole line in one style, to set
    // against the split one.
    const QString html = QStringLiteral(
        "<html><body style=\" font-family:'Liberation Sans'; font-size:12pt;\"><p>so "
        "<span style=\" font-weight:600; text-decoration: underline; color:#ff0000;\">%1</span>"
        "<span style=\" font-style:italic; text-decoration: underline;\">%2</span> "
        "done</p><p><span style=\" text-decoration: underline;\">%3</span></p></body></html>")
        .arg(text.left(half).toHtmlEscaped(), text.mid(half).toHtmlEscaped(),
             text.toHtmlEscaped());
    KwRichText rich;
    const KwEOptions options(0);
    rich.importHtml(html, &options, false, true, false, false);
    out << "rich " << line(text) << '\n'
        << "latex " << line(rich.exportLaTeX()) << '\n'
        << "starmath " << line(rich.exportStarMath()) << '\n'
        << "mathml " << line(rich.exportMathML()) << '\n'
        << "officemath " << line(rich.exportOfficeMath()) << '\n';
}

// Writes the records in a fixed order and returns the program's exit code, 1 when the file cannot
// be opened. Two outputs can be compared only if both runs had the same corpus and the same draws.
int writeGolden(const QStringList &corpus, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&file);
    // Without this, Qt 5 would encode the stream by the locale, and runs under different locales
    // would differ in bytes even where the texts are equal.
    out.setCodec("UTF-8");

    QStringList fixed = corpus;
    // The parameter corpus hides the table of the same name from the tests' header, so the table
    // needs the leading "::".
    for (const CorpusLine &l : ::corpus)
        fixed << QString::fromUtf8(l.typed);
    for (const char *e : kwCorpusEquations)
        fixed << QString::fromUtf8(e);
    for (const char *e : kwWriterStressEquations)
        fixed << QString::fromUtf8(e);
    // Deep trees: nested brackets, scripts on scripts, fractions of fractions, roots.
    fixed << QString(150, QLatin1Char('(')) + QStringLiteral("x") + QString(150, QLatin1Char(')'))
          << QStringList(QVector<QString>(120, QStringLiteral("x")).toList()).join(QLatin1Char('^'))
          << QStringList(QVector<QString>(120, QStringLiteral("1")).toList()).join(QLatin1Char('/'))
          << QStringLiteral("sqrt(").repeated(60) + QStringLiteral("x") + QString(60, QLatin1Char(')'))
          << QStringLiteral("|x|[1,2]").repeated(30)
          << QStringLiteral("[1,2,3;4,5,6]").repeated(10);

    // One generator with a fixed seed serves all the loops down to the scaled corpus. A draw added
    // in any of them, or a line added to fixed, changes all the random inputs after it.
    QRandomGenerator random(20261215);
    for (const QString &text : fixed) {
        for (int set = 0; set < 7; ++set)
            writeEngine(out, text, KwEOptions(set));
        // Set 0 comes up in 4 cases of 7: half by the first draw, and one in seven of the other
        // half. With the seven plain sets above, each fixed line gets 11 engine records and one of
        // rich text.
        for (int v = 0; v < 4; ++v)
            writeEngine(out, text, styled(random.bounded(2) ? 0 : random.bounded(7), random));
        writeRichText(out, text);
    }
    for (int i = 0; i < 3000; ++i) {
        const QString text = randomText(random, random.bounded(1, 40));
        writeEngine(out, text, styled(random.bounded(7), random));
    }
    for (int i = 0; i < 2000; ++i) {
        // A copy, since mutate works in place and fixed must stay whole for later draws. The 1 to
        // 5 edits pile up on this copy.
        QString text = fixed.at(random.bounded(fixed.count()));
        const int edits = random.bounded(1, 6);
        for (int e = 0; e < edits; ++e)
            mutate(text, random);
        writeEngine(out, text, styled(random.bounded(7), random));
    }
    for (const QString &text : KwKit::scaled(corpus, 20))
        writeEngine(out, text, KwEOptions(0));
    writeTrees(out, 4000);
    return out.status() == QTextStream::Ok ? 0 : 1;
}

// Engines holding the parsed lines, written again and again.
std::vector<std::unique_ptr<KwEquationEngine>> parsed(const QStringList &lines)
{
    // Held by pointer, so that a growing vector moves only the pointers and the engines stay where
    // they are.
    std::vector<std::unique_ptr<KwEquationEngine>> engines;
    const KwEOptions options(0);
    for (const QString &text : lines) {
        engines.push_back(std::make_unique<KwEquationEngine>());
        engines.back()->setText(text, options);
    }
    return engines;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, because Qt chooses its platform plugin while
    // constructing it.
    KwKit::pinPlatformAndFonts();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int status = 0;
    const QStringList corpus =
        KwKit::corpusArgument(args, "bench_equation_writers CORPUS [--golden FILE]", status);
    if (corpus.isEmpty())
        return status;
    if (args.size() > 3 && args.at(2) == QLatin1String("--golden"))
        return writeGolden(corpus, args.at(3));

    QStringList classroom;
    for (const CorpusLine &l : ::corpus)
        classroom << QString::fromUtf8(l.typed);
    // Parsed once, before any timing, and shared by the four writers, so the figures hold writing
    // time without the parse.
    const auto kit = parsed(corpus);
    const auto lines = parsed(classroom);

    // With the variable unset the list must be empty, which run takes as no filter. Splitting an
    // empty string would otherwise give one empty name, which matches no figure, and nothing would
    // run.
    const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QLatin1Char(','),
                                                                     Qt::SkipEmptyParts);
    qint64 sink = 0;
    // The name serves both as the filter for BENCH_ONLY and as the label printed. The writer comes
    // as a plain function pointer, so only lambdas that capture nothing can be passed.
    const auto run = [&](const char *name,
                         const std::vector<std::unique_ptr<KwEquationEngine>> &engines,
                         QString (*write)(const KwEquationEngine &)) {
        if (!only.isEmpty() && !only.contains(QLatin1String(name)))
            return;
        const double us = KwKit::perItemUs(
            [&]() {
                for (const auto &engine : engines)
                    sink += write(*engine).size();
            },
            double(engines.size()));
        KwKit::figure(name, us, "us/eq");
    };
    using Engine = const KwEquationEngine &;
    run("ours.equation.write_latex.kit", kit, [](Engine e) { return e.toLaTeX(); });
    run("ours.equation.write_starmath.kit", kit, [](Engine e) { return e.toStarMath(); });
    run("ours.equation.write_mathml.kit", kit, [](Engine e) { return e.toMathML(); });
    run("ours.equation.write_officemath.kit", kit, [](Engine e) { return e.toOfficeMath(1.0); });
    run("ours.equation.write_latex.classroom", lines, [](Engine e) { return e.toLaTeX(); });
    run("ours.equation.write_starmath.classroom", lines, [](Engine e) { return e.toStarMath(); });
    run("ours.equation.write_mathml.classroom", lines, [](Engine e) { return e.toMathML(); });
    run("ours.equation.write_officemath.classroom", lines,
        [](Engine e) { return e.toOfficeMath(1.0); });
    // Reading the sum of the output lengths keeps the compiler from dropping the writing as
    // unused. The exit code is 0 either way.
    if (sink == 42)
        std::printf("#\n");
    return 0;
}
