/*
 * Checks how equation tokens come by their operator meaning and bracket form, from typed text run
 * through the engine and from tokens built by hand in a factory. Two file-local helpers walk the
 * parsed tree depth first, so a test finds its token by kind and not by its place in the tree. The
 * enum values pass through the data tables as int and are compared as numbers. Two more tests
 * start from the words: one parses each row of the word table, the other looks up each word of the
 * option sets' lists.
 */
#include "kwtest.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kweoperatorwords.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"

#include <QtTest/QtTest>

namespace {
// The first big-operator or accent token of the tree, depth first.
const KwEToken *firstOperator(const KwETokenList &row)
{
    // A token is tested before its rows, so an operator is returned ahead of those nested inside
    // it.
    for (const KwEToken *t : row) {
        if (t->kind() == TK_BIGOP || t->kind() == TK_MODIFIER)
            return t;
        // Three rows are visited whatever the token's kind; a row without tokens ends the
        // recursion, as its loop then does nothing.
        for (int r = 0; r < 3; ++r) {
            if (const KwEToken *found = firstOperator(t->row(r)))
                return found;
        }
    }
    // Null means no operator was parsed. The callers check for it before they read the token.
    return nullptr;
}

int meaningOf(KwEOperator op)
{
    return int(op);
}

// The bracket groups of the tree, depth first.
void collectGroups(const KwETokenList &row, QList<const KwEToken *> &groups)
{
    // A group goes into the list ahead of the groups inside it. groupsTellTheirBrackets relies on
    // this order when it takes the first group that shows brackets.
    for (const KwEToken *t : row) {
        if (t->kind() == TK_GROUP)
            groups << t;
        for (int r = 0; r < 3; ++r)
            collectGroups(t->row(r), groups);
    }
}
}

// Qt Test runs a slot once for each row that the slot of the same name ending in _data sets up.
class TstOperatorWords : public QObject
{
    Q_OBJECT

private slots:
    void typedWordsCarryTheirMeaning_data();
    void typedWordsCarryTheirMeaning();
    void everyTableRowParsesToItsMeaning();
    void everyListedWordHasAMeaning();
    void meaningFollowsKindAndText();
    void groupsTellTheirBrackets_data();
    void groupsTellTheirBrackets();
};

void TstOperatorWords::typedWordsCarryTheirMeaning_data()
{
    // QFETCH finds a column by name and type, so both must agree with the QFETCH lines of the test
    // below.
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("ownWords"); // appended to the set's big-operator list
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("meaning");

    const int bigOp = TK_BIGOP;
    const int accent = TK_MODIFIER;
    QTest::newRow("int") << 0 << "" << "int(0,1) x dx" << bigOp << meaningOf(KwEOperator::Integral);
    QTest::newRow("sigma") << 0 << "" << "sigma(i=1,n) i" << bigOp << meaningOf(KwEOperator::Sum);
    QTest::newRow("sum") << 0 << "" << "sum i" << bigOp << meaningOf(KwEOperator::Sum);
    QTest::newRow("product") << 0 << "" << "product(k=1,n) k" << bigOp << meaningOf(KwEOperator::Product);
    QTest::newRow("lim") << 0 << "" << "lim(x->0) x" << bigOp << meaningOf(KwEOperator::Limit);
    QTest::newRow("box") << 0 << "" << "box(x=2)" << bigOp << meaningOf(KwEOperator::Box);
    QTest::newRow("so") << 0 << "" << "so(x)" << bigOp << meaningOf(KwEOperator::Cancel);
    QTest::newRow("@") << 0 << "" << "x^2@(0,1)" << bigOp << meaningOf(KwEOperator::EvaluationBar);
    QTest::newRow("@ in set 5") << 5 << "" << "x@(x=1)" << bigOp << meaningOf(KwEOperator::EvaluationBar);
    QTest::newRow("bar") << 0 << "" << "x_" << accent << meaningOf(KwEOperator::Bar);
    QTest::newRow("hat") << 0 << "" << "x^^" << accent << meaningOf(KwEOperator::Hat);
    QTest::newRow("dot") << 0 << "" << "x:" << accent << meaningOf(KwEOperator::Dot);
    // The word for Dot is the beginning of this one, so a parser that took the shorter match would
    // report Dot here.
    QTest::newRow("double dot beats dot") << 0 << "" << "x::" << accent << meaningOf(KwEOperator::DoubleDot);
    QTest::newRow("recurring digit bar") << 0 << "" << "1.3_" << accent << meaningOf(KwEOperator::Bar);
    // foo becomes a big operator through the option list alone. The word table gives it no
    // meaning, so the kind is right and the meaning is None.
    QTest::newRow("own word has none") << 0 << "foo" << "foo(1,2) x" << bigOp << meaningOf(KwEOperator::None);
    // sums begins with the listed word sum. The whole word has to count, in parsing and in the
    // lookup, or the result would be Sum.
    QTest::newRow("own word holding sum") << 0 << "sums" << "sums x" << bigOp << meaningOf(KwEOperator::None);
}

void TstOperatorWords::typedWordsCarryTheirMeaning()
{
    QFETCH(int, set);
    QFETCH(QString, ownWords);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, meaning);
    KwEOptions options(set);
    // Own words are appended, so the set's standard words stay known. Empty ownWords are skipped,
    // as the comma alone would add an empty entry to the list.
    if (!ownWords.isEmpty())
        options.setBigOperatorList(options.bigOperatorList() + QLatin1Char(',') + ownWords);
    KwEquationEngine engine;
    engine.setText(text, options);
    const KwEToken *op = firstOperator(engine.tokens());
    QVERIFY(op);
    QCOMPARE(op->kind(), kind);
    QCOMPARE(meaningOf(op->operatorKind()), meaning);
}

// A row whose word never matches the typed text, or that names the wrong token kind,
// leaves the token without meaning.
void TstOperatorWords::everyTableRowParsesToItsMeaning()
{
    KwEOptions options(0);
    QStringList bigOps;
    QStringList accents;
    // The first pass sorts the table's words into the two option lists; the second parses each
    // word with all of them active. A word that another row's word cuts short shows up this way,
    // which parsing with one listed word at a time would miss.
    for (int i = 0; i < operatorWordCount(); ++i) {
        const KwEOperatorWord &row = operatorWords()[i];
        (row.tokenKind == TK_BIGOP ? bigOps : accents) << QString::fromLatin1(row.word);
    }
    options.setBigOperatorList(bigOps.join(QLatin1Char(',')));
    options.setAccentList(accents.join(QLatin1Char(',')));
    for (int i = 0; i < operatorWordCount(); ++i) {
        const KwEOperatorWord &row = operatorWords()[i];
        const QString word = QString::fromLatin1(row.word);
        // An accent needs a letter to stand on.
        const QString text = row.tokenKind == TK_MODIFIER ? QLatin1Char('x') + word : word;
        KwEquationEngine engine;
        engine.setText(text, options);
        const KwEToken *op = firstOperator(engine.tokens());
        QVERIFY2(op, row.word);
        QCOMPARE(op->kind(), row.tokenKind);
        // Kind alone would not show a partial match: if "::" were read as ":", the token would
        // still be an accent, but its text would differ.
        QCOMPARE(op->text(), word);
        QVERIFY2(op->operatorKind() == row.meaning, row.word);
    }
}

// Each option set's own operator and accent words are known to the table.
void TstOperatorWords::everyListedWordHasAMeaning()
{
    for (int set = 0; set <= 6; ++set) {
        const KwEOptions options(set);
        const QPair<QString, int> lists[] = {{options.bigOperatorList(), TK_BIGOP},
                                             {options.accentList(), TK_MODIFIER}};
        for (const auto &list : lists) {
            // Splitting an empty string gives one empty word, not an empty list, and that word
            // would then be looked up.
            if (list.first.isEmpty())
                continue;
            for (const QString &word : list.first.split(QLatin1Char(','))) {
                if (operatorOf(list.second, word) == KwEOperator::None)
                    QFAIL(qPrintable(QStringLiteral("set %1: \"%2\" has no meaning").arg(set).arg(word)));
            }
        }
    }
}

// Passes rename tokens; the meaning must never be the one of an earlier text or kind.
void TstOperatorWords::meaningFollowsKindAndText()
{
    KwETokenFactory pool;
    KwEToken *t = pool.newToken(TK_BIGOP);
    QVERIFY(t->operatorKind() == KwEOperator::None);
    t->set(TK_BIGOP, QStringLiteral("lim"), QString(), 0);
    QVERIFY(t->operatorKind() == KwEOperator::Limit);
    // Changes the text alone, then further down the kind alone. A meaning stored by set() and not
    // kept up to date would still be Limit here.
    t->setText(QStringLiteral("box"));
    QVERIFY(t->operatorKind() == KwEOperator::Box);
    // The word "box" stays on the token while its kind gives it no meaning; setting the kind back
    // must bring Box again without a new text.
    t->setKind(TK_TEXT);
    QVERIFY(t->operatorKind() == KwEOperator::None);
    t->setKind(TK_BIGOP);
    QVERIFY(t->operatorKind() == KwEOperator::Box);
    // An accent word on a big-operator token, and a big-operator word on an accent.
    t->setText(QStringLiteral("_"));
    QVERIFY(t->operatorKind() == KwEOperator::None);
    t->set(TK_MODIFIER, QStringLiteral("_"), QString(), 0);
    QVERIFY(t->operatorKind() == KwEOperator::Bar);
    t->set(TK_MODIFIER, QStringLiteral("sum"), QString(), 0);
    QVERIFY(t->operatorKind() == KwEOperator::None);
}

void TstOperatorWords::groupsTellTheirBrackets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groupText"); // of the first group that shows brackets
    QTest::addColumn<int>("form");

    const auto form = [](KwEBracketForm f) { return int(f); };
    // The group text is the opening and the closing bracket with a comma between them, so "(x+1)"
    // gives "(,)" whatever it encloses.
    QTest::newRow("round") << "(x+1)" << "(,)" << form(KwEBracketForm::Pair);
    QTest::newRow("square") << "[a,b]" << "[,]" << form(KwEBracketForm::Pair);
    QTest::newRow("absolute value") << "|x-3|<5" << "|,|" << form(KwEBracketForm::Bars);
    QTest::newRow("bars in brackets") << "|[x]|" << "|[,]|" << form(KwEBracketForm::Bars);
    // The outermost characters decide the form: "[|,|]" counts as DoubleBars, while "|[,]|" in the
    // row above is Bars.
    QTest::newRow("white square brackets") << "[|x|]" << "[|,|]" << form(KwEBracketForm::DoubleBars);
    QTest::newRow("overlined group") << "(ab)_" << "" << form(KwEBracketForm::Hidden);
    // Nothing follows the comma when the closing bracket is not typed, yet the form is still Pair.
    QTest::newRow("unclosed") << "(x+1" << "(," << form(KwEBracketForm::Pair);
    QTest::newRow("closed by #") << "(x+1#" << "(,#" << form(KwEBracketForm::Pair);
}

// The writers tell a group's brackets by its form: each form stands for its bracket texts,
// and the operand groups the parse adds (text ",") are only grouping.
void TstOperatorWords::groupsTellTheirBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, groupText);
    QFETCH(int, form);
    KwEquationEngine engine;
    engine.setText(text, KwEOptions(0));
    QList<const KwEToken *> groups;
    collectGroups(engine.tokens(), groups);
    const KwEToken *shown = nullptr;
    // Operand groups are checked as they are passed over; the first group with other text, which
    // may be empty as for "(ab)_", is the one compared.
    for (const KwEToken *group : groups) {
        if (group->text() == QLatin1String(","))
            QVERIFY(group->bracketForm() == KwEBracketForm::Grouping);
        else if (!shown)
            shown = group;
    }
    QVERIFY(shown);
    QCOMPARE(shown->text(), groupText);
    QCOMPARE(int(shown->bracketForm()), form);
    // No other kind has a bracket form, whatever its text.
    KwETokenFactory pool;
    // The same text on a token of another kind gives None, and turning that token into a group
    // gives the expected form. The form thus follows kind and text, without a parse.
    KwEToken *t = pool.newToken(TK_OPEN);
    t->setText(groupText);
    QVERIFY(t->bracketForm() == KwEBracketForm::None);
    t->setKind(TK_GROUP);
    QCOMPARE(int(t->bracketForm()), form);
}

KW_TEST_MAIN(TstOperatorWords)
#include "tst_operatorwords.moc"
