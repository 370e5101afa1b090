#include "kwtest.h"
#include "kwtestsanitized.h"
#include "tst_corpus_equations.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <ctime>
#include <QtWidgets/QApplication>

#include <algorithm>

// Seeded random, mutated, deeply nested and long equation texts through every option
// set: each parse must end with a sound tree (every token owned by the pool and in
// one place only) in bounded time.
class TstEquationFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomTexts();
    void mutatedEquations();
    void deepNesting_data();
    void deepNesting();
    void nestingWithinTheLimit_data();
    void nestingWithinTheLimit();
    void chainsAtTheDepthLimit_data();
    void chainsAtTheDepthLimit();
    void longTexts();
    void chainsToTheLengthLimit_data();
    void chainsToTheLengthLimit();
    void tenThousandLinkChains_data();
    void tenThousandLinkChains();
    void linesToTheLengthLimitParseQuickly_data();
    void linesToTheLengthLimitParseQuickly();

private:
    void parseEverywhere(const QStringList &texts);
    // Lays out, draws, writes and turns into calculator text what each option set
    // parsed of text. Refused: every set but the minimal entry (set 4, which nests
    // little) refuses it as too deep; Accepted: none does; Either: each set as it nests.
    enum class Nesting { Refused, Accepted, Either };
    void runEverything(const QString &text, Nesting expected);
};

namespace {

constexpr int optionSets = 7;
constexpr qint64 slowParseMs = 3000; // far above any real parse
// A line of the longest length taken parses well within this even under the sanitizers
// on a busy machine; most take a tenth of it.
constexpr qint64 longLineParseMs = 1000;
// What a line of the longest length taken may cost to parse: the passes stay linear in
// the length, whatever the line repeats.
constexpr qint64 lengthLimitParseMs = 100;

// Processor time of this thread: a busy machine stretches wall time, not this.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Pieces of the syntax: brackets, operators, keywords, quotes, separators, letters,
// numbers and characters outside the letter class.
const QStringList &fragments()
{
    static const QStringList list = {
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"),
        QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("|"), QStringLiteral("[|"),
        QStringLiteral("|]"), QStringLiteral("|["), QStringLiteral("]|"), QStringLiteral("#"),
        QStringLiteral("^"), QStringLiteral("\\"), QStringLiteral("/"), QStringLiteral("&"),
        QStringLiteral(","), QStringLiteral(";"), QStringLiteral("+"), QStringLiteral("-"),
        QStringLiteral("*"), QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral("_"), QStringLiteral("^^"), QStringLiteral(":"),
        QStringLiteral("::"), QStringLiteral("\""), QStringLiteral("."), QStringLiteral(" "),
        QStringLiteral("  "), QStringLiteral("!!"), QStringLiteral(" :"), QStringLiteral("x"),
        QStringLiteral("y"), QStringLiteral("i"), QStringLiteral("AB"), QStringLiteral("12"),
        QStringLiteral("3.5"), QStringLiteral("0"), QStringLiteral("E"), QStringLiteral("o"),
        QStringLiteral("`"), QStringLiteral("int"), QStringLiteral("sum"), QStringLiteral("lim"),
        QStringLiteral("box"), QStringLiteral("so"), QStringLiteral("@"), QStringLiteral("sqrt"),
        QStringLiteral("root"), QStringLiteral("sin"), QStringLiteral("sin-1"),
        QStringLiteral("log"), QStringLiteral("pi"), QStringLiteral("th"), QStringLiteral("div"),
        QStringLiteral("arc"), QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("-->"),
        QStringLiteral("<->"), QStringLiteral("(1)"), QStringLiteral("hl"), QStringLiteral("cm"),
        QStringLiteral("qf"), QStringLiteral("xx"), QStringLiteral("+-"), QStringLiteral("_and"),
        QString(QChar(0x00BB)), QString(QChar(0x00A0)), QString(QChar(0x00E9)),
        QString(QChar(0x03C0)), QString(QChar(0xFDD0)), QString(QChar(0xFDD1)),
        QString(QChar(0x07AC)), QString(QChar(0x07AD)), QString(QChar(0)),
        QStringLiteral("\xF0\x9D\x91\xA5"), // a character outside the BMP (two code units)
        QString(QChar(0xD800)),             // a lone surrogate
    };
    return list;
}

QString randomText(QRandomGenerator &random, int pieces)
{
    const QStringList &all = fragments();
    QString text;
    for (int k = 0; k < pieces; ++k)
        text += all.at(random.bounded(all.count()));
    return text;
}

// One random edit: insert a fragment, delete, duplicate or reverse a span, or swap two
// characters.
void mutate(QString &text, QRandomGenerator &random)
{
    const int length = text.length();
    const int at = length ? random.bounded(length + 1) : 0;
    const int span = length ? random.bounded(1, qMin(length, 12) + 1) : 0;
    switch (random.bounded(5)) {
    case 0:
        text.insert(at, fragments().at(random.bounded(fragments().count())));
        break;
    case 1:
        text.remove(at, span);
        break;
    case 2:
        text.insert(at, text.mid(at, span));
        break;
    case 3: {
        QString part = text.mid(at, span);
        std::reverse(part.begin(), part.end());
        text.replace(at, part.length(), part);
        break;
    }
    default:
        if (length >= 2) {
            const int a = random.bounded(length);
            const int b = random.bounded(length);
            const QChar c = text.at(a);
            text[a] = text.at(b);
            text[b] = c;
        }
        break;
    }
}

// Counts the tokens of the tree; false when a token is reached twice.
bool walkTree(const KwETokenList &list, QSet<const KwEToken *> &seen)
{
    for (const KwEToken *token : list) {
        if (seen.contains(token))
            return false;
        seen.insert(token);
        for (int r = 0; r < 3; ++r) {
            if (!walkTree(token->row(r), seen))
                return false;
        }
    }
    return true;
}

// Levels of the tree (a token and its rows count one); stops past the engine's limit.
int treeDepth(const KwETokenList &list, int depth = 1)
{
    if (list.isEmpty())
        return 0;
    int deepest = depth;
    for (const KwEToken *token : list) {
        for (int r = 0; r < 3 && deepest <= KwEquationEngine::maxTreeDepth; ++r)
            deepest = qMax(deepest, treeDepth(token->row(r), depth + 1));
    }
    return deepest;
}

QString shown(const QString &text)
{
    QString s = text.left(60);
    return s.length() < text.length() ? s + QStringLiteral("... (%1 chars)").arg(text.length()) : s;
}

} // namespace

void TstEquationFuzz::parseEverywhere(const QStringList &texts)
{
    KwEOptions sets[optionSets];
    for (int s = 0; s < optionSets; ++s)
        sets[s] = KwEOptions(s);
    // One engine per set reused across texts, as holders do; every pool is refilled.
    KwEquationEngine engines[optionSets];
    for (const QString &text : texts) {
        for (int s = 0; s < optionSets; ++s) {
            KwEquationEngine &engine = engines[s];
            const qint64 start = threadCpuMs();
            engine.setText(text, sets[s]);
            const qint64 elapsed = threadCpuMs() - start;
            const QByteArray where = QStringLiteral("set %1, text %2").arg(s).arg(shown(text)).toUtf8();
            QVERIFY2(elapsed < slowParseMs * KwTest::slowdown, where.constData());
            QCOMPARE(engine.source(), text);
            QSet<const KwEToken *> seen;
            QVERIFY2(walkTree(engine.tokens(), seen), where.constData());
            QVERIFY2(seen.count() <= engine.pool().count(), where.constData());
        }
    }
}

void TstEquationFuzz::randomTexts()
{
    QRandomGenerator random(20261215);
    QStringList texts;
    for (int i = 0; i < 1500; ++i)
        texts << randomText(random, random.bounded(1, 40));
    parseEverywhere(texts);
}

void TstEquationFuzz::mutatedEquations()
{
    QRandomGenerator random(1207);
    QStringList texts;
    const int corpus = int(sizeof(kwCorpusEquations) / sizeof(kwCorpusEquations[0]));
    for (int i = 0; i < 1500; ++i) {
        QString text = QString::fromUtf8(kwCorpusEquations[random.bounded(corpus)]);
        const int edits = random.bounded(1, 6);
        for (int e = 0; e < edits; ++e)
            mutate(text, random);
        // Now and then two equations run together.
        if (random.bounded(8) == 0)
            text += QString::fromUtf8(kwCorpusEquations[random.bounded(corpus)]);
        texts << text;
    }
    parseEverywhere(texts);
}

void TstEquationFuzz::deepNesting_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("depth");
    QTest::newRow("brackets") << "(" << "x" << ")" << 3000;
    QTest::newRow("mixed brackets") << "{[(" << "1" << ")]}" << 1000;
    QTest::newRow("unclosed brackets") << "(" << "x" << "" << 3000;
    QTest::newRow("bars") << "|" << "x" << "|" << 2000;
    QTest::newRow("integer parts") << "[|" << "x" << "|]" << 1000;
    QTest::newRow("powers") << "x^(" << "2" << ")" << 2000;
    QTest::newRow("power chain") << "x^" << "2" << "" << 3000;
    QTest::newRow("subscripts") << "a\\(" << "1" << ")" << 1500;
    QTest::newRow("fractions") << "1/(" << "x" << ")" << 1500;
    QTest::newRow("roots") << "sqrt(" << "x" << ")" << 1500;
    QTest::newRow("indexed roots") << "(3)root(" << "x" << ")" << 800;
    QTest::newRow("sums") << "sum(i=1,n) (" << "i" << ")" << 600;
    QTest::newRow("integrals") << "int(0,(" << "1" << ")) x" << 600;
    QTest::newRow("limits") << "lim(x->(" << "0" << "))" << 800;
    QTest::newRow("functions") << "sin(" << "x" << ")" << 2000;
    QTest::newRow("column vectors") << "(a," << "b" << ")" << 1000;
    QTest::newRow("matrix rows") << "(1,2 " << "3,4" << ")" << 800;
    QTest::newRow("ampersands") << "(a&" << "b" << ")" << 1000;
    QTest::newRow("accents") << "(x_" << "y" << ")^^" << 1000;
    QTest::newRow("quotes") << "(\"a" << "b" << "\")" << 1000;
    QTest::newRow("permutations") << "(5C" << "2" << ")" << 1000;
    QTest::newRow("arrows") << "-->(" << "v" << ")" << 1000;
}

void TstEquationFuzz::deepNesting()
{
    QFETCH(QString, head);
    QFETCH(QString, middle);
    QFETCH(QString, tail);
    QFETCH(int, depth);
    const QString text = head.repeated(depth) + middle + tail.repeated(depth);
    parseEverywhere({text});
    // Far past the limit: refused as undefined, and every later stage runs on that.
    runEverything(text, Nesting::Refused);
}

void TstEquationFuzz::nestingWithinTheLimit_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("tail");
    QTest::newRow("brackets") << "(" << "x" << ")";
    QTest::newRow("roots") << "sqrt(" << "x" << ")";
    QTest::newRow("fractions") << "1/(" << "x" << ")";
    QTest::newRow("powers") << "x^(" << "2" << ")";
    QTest::newRow("functions") << "sin(" << "x" << ")";
    QTest::newRow("integrals") << "int(0,(" << "1" << ")) x";
    QTest::newRow("indexed roots") << "(3)root(" << "x" << ")";
}

void TstEquationFuzz::nestingWithinTheLimit()
{
    QFETCH(QString, head);
    QFETCH(QString, middle);
    QFETCH(QString, tail);
    const int depth = KwEquationEngine::maxNesting / head.count(QLatin1Char('('));
    runEverything(head.repeated(depth) + middle + tail.repeated(depth), Nesting::Accepted);
}

void TstEquationFuzz::chainsAtTheDepthLimit_data()
{
    // The longest chain option set 0 takes of each link, and one more link, which makes
    // its tree one level too deep, whichever pass first shows it (the operand bracketing,
    // the script grouping, or the bracket grouping after the fractions). Bars nest as
    // norms when each has its partner after the x (a bar with none is a divider).
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("links");
    QTest::newRow("fractions") << "1/" << "" << 399;
    QTest::newRow("letter fractions") << "a/" << "" << 399;
    QTest::newRow("powers") << "x^" << "" << 399;
    QTest::newRow("combinations") << "5C" << "" << 399;
    QTest::newRow("permutations") << "5P" << "" << 399;
    QTest::newRow("ampersands") << "a&" << "" << 798;
    QTest::newRow("bars") << "|" << "|" << 799;
    QTest::newRow("bracketed powers") << "x^(" << "" << 200;
}

void TstEquationFuzz::chainsAtTheDepthLimit()
{
    QFETCH(QString, link);
    QFETCH(QString, closing);
    QFETCH(int, links);
    for (int more = 0; more < 2; ++more) {
        KwEquationEngine engine;
        engine.setText(link.repeated(links + more) + QStringLiteral("x") + closing.repeated(links + more),
                       KwEOptions(0));
        QCOMPARE(engine.isTooDeep(), more == 1);
        if (!engine.isTooDeep())
            QVERIFY(treeDepth(engine.tokens()) <= KwEquationEngine::maxTreeDepth);
    }
}

void TstEquationFuzz::runEverything(const QString &text, Nesting expected)
{
    QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
    for (int s = 0; s < optionSets; ++s) {
        KwEOptions options(s);
        KwEquationEngine engine;
        const qint64 start = threadCpuMs();
        engine.setText(text, options);
        const qint64 parseMs = threadCpuMs() - start;
        const QByteArray where = QStringLiteral("set %1, text %2").arg(s).arg(shown(text)).toUtf8();
        QVERIFY2(parseMs < longLineParseMs, where.constData());
        QVERIFY2(!engine.isTooLong(), where.constData());
        const bool tooDeep = expected == Nesting::Refused && !options.minimalEntry();
        if (tooDeep || expected == Nesting::Accepted)
            QVERIFY2(engine.isTooDeep() == tooDeep, where.constData());
        // What is not refused is within the limit (the walk below counts the levels).
        QVERIFY2(treeDepth(engine.tokens()) <= KwEquationEngine::maxTreeDepth, where.constData());
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            const KwEExtent extent = engine.measure(&painter, options);
            QVERIFY2(extent.width > 0, where.constData());
            engine.layOutAndPaint(&painter, 10, 150, options);
        }
        QVERIFY2(!KwTest::inkBox(image).isNull(), where.constData());
        const QString latex = engine.toLaTeX();
        engine.toStarMath();
        engine.toMathML();
        engine.toOfficeMath(1.0);
        engine.evaluatorText(false);
        engine.calculatorText();
        if (engine.isTooDeep())
            QVERIFY2(latex.contains(QStringLiteral("Undefined")), where.constData());
    }
}

void TstEquationFuzz::longTexts()
{
    // Long runs of one piece of syntax, and random texts of about 10,000 characters.
    QStringList texts;
    const QStringList runs = {QStringLiteral("x^2+"),   QStringLiteral("a/"),
                              QStringLiteral("1,"),     QStringLiteral("(a,b) "),
                              QStringLiteral("|a|b"),   QStringLiteral("sum "),
                              QStringLiteral("int(0,1) x dx "), QStringLiteral("\""),
                              QStringLiteral("2 1/2 "), QStringLiteral("6E-23"),
                              QStringLiteral("pi"),     QStringLiteral("-")};
    for (const QString &run : runs)
        texts << run.repeated(10000 / run.length());
    QRandomGenerator random(99);
    for (int i = 0; i < 4; ++i)
        texts << randomText(random, 4000).left(10000);
    parseEverywhere(texts);

    // A line of a megabyte is refused as too long, at once; one of the longest length
    // taken is laid out, drawn and written whole.
    const QString run = QStringLiteral("x^2+1/2+sqrt(3)-sin(x)+");
    const QString megabyte = run.repeated(1000000 / run.length());
    const QString longest = megabyte.left(KwEquationEngine::maxLength);
    QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
    for (const QString &text : {megabyte, longest}) {
        const qint64 start = threadCpuMs();
        KwEOptions options(0);
        KwEquationEngine engine;
        engine.setText(text, options);
        QCOMPARE(engine.isTooLong(), text.length() > KwEquationEngine::maxLength);
        {
            QPainter painter(&image);
            QVERIFY(engine.measure(&painter, options).width > 0);
            engine.layOutAndPaint(&painter, 10, 150, options);
        }
        const QString latex = engine.toLaTeX();
        engine.toMathML();
        engine.toOfficeMath(1.0);
        engine.calculatorText();
        QCOMPARE(latex.contains(QStringLiteral("Undefined")), engine.isTooLong());
        QVERIFY2(threadCpuMs() - start < 2000 * KwTest::slowdown,
                 qPrintable(QString::number(text.length())));
    }
}

void TstEquationFuzz::chainsToTheLengthLimit_data()
{
    // Links of every construct that nests, each repeated to the longest line taken, with
    // the closing brackets a link needs at the end. Refused: option set 0 nests the
    // chain past the limit (and refuses it); accepted: set 0 keeps it shallow.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("refused");
    QTest::newRow("fractions") << "1/" << "" << true;
    QTest::newRow("letter fractions") << "a/" << "" << true;
    QTest::newRow("bracketed fractions") << "(1)/" << "" << true;
    QTest::newRow("powers") << "x^" << "" << true;
    QTest::newRow("bracketed powers") << "x^(" << ")" << true;
    QTest::newRow("subscripts") << "x\\" << "" << false;
    QTest::newRow("accents") << "x_" << "" << false;
    QTest::newRow("ampersands") << "a&" << "" << true;
    QTest::newRow("separators") << "a," << "" << false;
    QTest::newRow("square roots") << "sqrt " << "" << false;
    QTest::newRow("bracketed roots") << "sqrt(" << ")" << true;
    QTest::newRow("indexed roots") << "3root " << "" << true;
    QTest::newRow("functions") << "sin " << "" << false;
    QTest::newRow("combinations") << "5C" << "" << true;
    QTest::newRow("permutations") << "5P" << "" << true;
    QTest::newRow("long divisions") << "2div " << "" << false;
    QTest::newRow("arrows") << "-->" << "" << false;
    QTest::newRow("sums") << "sum " << "" << true;
    QTest::newRow("integrals") << "int " << "" << true;
    QTest::newRow("limits") << "lim " << "" << false;
    QTest::newRow("bars") << "|" << "|" << true;
    QTest::newRow("lone bars") << "|" << "" << false;
    QTest::newRow("brackets") << "(" << ")" << true;
    QTest::newRow("fraction in brackets") << "(1/" << ")" << true;
    QTest::newRow("mixed") << "x^1/a&" << "" << true;
}

void TstEquationFuzz::chainsToTheLengthLimit()
{
    QFETCH(QString, link);
    QFETCH(QString, closing);
    QFETCH(bool, refused);
    const int links = (KwEquationEngine::maxLength - 1) / (link.length() + closing.length());
    const QString text = link.repeated(links) + QStringLiteral("x") + closing.repeated(links);
    QVERIFY(text.length() <= KwEquationEngine::maxLength);
    for (int s = 0; s < optionSets; ++s) {
        KwEOptions options(s);
        KwEquationEngine engine;
        engine.setText(text, options);
        const QByteArray where = QStringLiteral("set %1").arg(s).toUtf8();
        QVERIFY2(!engine.isTooLong(), where.constData());
        if (s == 0)
            QCOMPARE(engine.isTooDeep(), refused);
        // A short chain of the same links is well within the limit.
        KwEquationEngine shortChain;
        shortChain.setText(link.repeated(40) + QStringLiteral("x") + closing.repeated(40), options);
        QVERIFY2(!shortChain.isTooDeep(), where.constData());
        if (engine.isTooDeep()) {
            // The one text that says why, and nothing of the half-built tree.
            QCOMPARE(engine.tokens().count(), 1);
            QCOMPARE(engine.tokens().first()->text(), KwEquationEngine::undefinedText());
            QVERIFY2(engine.pool().count() == 1, where.constData());
        } else {
            QVERIFY2(treeDepth(engine.tokens()) <= KwEquationEngine::maxTreeDepth, where.constData());
            // The passes make a few tokens per character, not per pair of characters.
            QVERIFY2(engine.pool().count() <= 8 * text.length(),
                     qPrintable(QStringLiteral("set %1: %2 tokens").arg(s).arg(engine.pool().count())));
        }
    }
}

void TstEquationFuzz::tenThousandLinkChains_data()
{
    // A chain of each operator, 10,000 links long (as many as the longest line takes
    // where a link is longer than three characters), through every stage.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("closing");
    QTest::newRow("fractions") << "1/" << "";
    QTest::newRow("letter fractions") << "a/" << "";
    QTest::newRow("sums of fractions") << "1/2+" << "";
    QTest::newRow("powers") << "x^" << "";
    QTest::newRow("subscripts") << "x\\" << "";
    QTest::newRow("accents") << "x_" << "";
    QTest::newRow("ampersands") << "a&" << "";
    QTest::newRow("separators") << "a," << "";
    QTest::newRow("combinations") << "5C" << "";
    QTest::newRow("permutations") << "5P" << "";
    QTest::newRow("long divisions") << "2div " << "";
    QTest::newRow("indexed roots") << "3root " << "";
    QTest::newRow("square roots") << "sqrt " << "";
    QTest::newRow("functions") << "sin " << "";
    QTest::newRow("arcs") << "arc " << "";
    QTest::newRow("arrows") << "-->" << "";
    QTest::newRow("sums") << "sum " << "";
    QTest::newRow("integrals") << "int " << "";
    QTest::newRow("limits") << "lim " << "";
    QTest::newRow("boxes") << "box " << "";
    QTest::newRow("bars") << "|" << "";
    QTest::newRow("paired bars") << "|" << "|";
    QTest::newRow("brackets") << "(" << ")";
    QTest::newRow("mixed") << "x^1/a&" << "";
}

void TstEquationFuzz::tenThousandLinkChains()
{
    QFETCH(QString, link);
    QFETCH(QString, closing);
    const int fit = (KwEquationEngine::maxLength - 1) / (link.length() + closing.length());
    const int links = qMin(10000, fit);
    runEverything(link.repeated(links) + QStringLiteral("x") + closing.repeated(links),
                  Nesting::Either);
}

void TstEquationFuzz::linesToTheLengthLimitParseQuickly_data()
{
    // Each piece repeated to the longest line taken: the constructs with limits and
    // separators, whose passes once went back over the line for each piece, and the
    // plain chains beside them.
    QTest::addColumn<QString>("piece");
    QTest::newRow("integrals with limits") << "int(0,1)";
    QTest::newRow("integrals with their operand") << "int(0,1) x dx ";
    QTest::newRow("sums with limits") << "sum(i=1,n)";
    QTest::newRow("products with limits") << "product(i=1,n)";
    QTest::newRow("limits") << "lim(x->0)";
    QTest::newRow("column vectors") << "(a,b) ";
    QTest::newRow("matrices") << "(1,2 3,4)";
    QTest::newRow("evaluation bars") << "(x)@(1,2)";
    QTest::newRow("combinations") << "(5C2)";
    QTest::newRow("square roots") << "sqrt(x)";
    QTest::newRow("fractions") << "1/2+";
    QTest::newRow("powers") << "x^2+";
    QTest::newRow("subscripts") << "x\\1+";
    QTest::newRow("functions") << "sin(x)";
    QTest::newRow("quotes") << "\"a\"";
    QTest::newRow("mixed numbers") << "2 1/2 ";
}

void TstEquationFuzz::linesToTheLengthLimitParseQuickly()
{
    QFETCH(QString, piece);
    const QString line = piece.repeated(KwEquationEngine::maxLength / piece.length());
    for (int s = 0; s < optionSets; ++s) {
        const KwEOptions options(s);
        // A parse over the bound is timed once more: on a loaded machine another
        // program may have taken the processor's caches for a while.
        qint64 elapsed = 0;
        for (int run = 0; run < 2; ++run) {
            KwEquationEngine engine;
            const qint64 start = threadCpuMs();
            engine.setText(line, options);
            elapsed = threadCpuMs() - start;
            QVERIFY(!engine.isTooLong());
            if (elapsed < lengthLimitParseMs * KwTest::slowdown)
                break;
        }
        QVERIFY2(elapsed < lengthLimitParseMs * KwTest::slowdown,
                 qPrintable(QStringLiteral("set %1: %2 ms").arg(s).arg(elapsed)));
    }
}

KW_TEST_MAIN(TstEquationFuzz)
#include "tst_equationfuzz.moc"
