/*
 * Turns an equation's token tree back into one line of text, in an evaluator form with the
 * products written out and a calculator form closer to what is typed. A small writer holds both:
 * each row function joins the texts of its tokens, and each token function calls the row function
 * again for the token's child rows, so the tree is walked depth first. Text of a whole engine gets
 * a finishing pass, which moves trigonometric powers and log bases for the evaluator or can drop
 * subscript marks for the calculator; text of a single row or token does not. Constants are
 * handled on the tokens, before any text is written, by swapping letters for number tokens.
 */
#include "equation/calculator/kwcalculatortext.h"

#include "equation/engine/kwequationengine.h"
#include "equation/numbertext/kwconstantlookup.h"
#include "equation/numbertext/kwfractiontext.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

namespace {

// Kinds 25 and 26 are brackets of older trees; 35 a plain holder of its row.
constexpr int oldOpenKind = 25;
constexpr int oldCloseKind = 26;
constexpr int holderKind = 35;

// Written in place of a token whose kind has no case in the writer, so that the gap shows up in
// the text.
const QLatin1String confused("TK_CONFUSED");

QChar listSeparator()
{
    return KwLocaleSeparators().listSeparator();
}

bool isImplicitFactor(int kind)
{
    return kind == TK_NUMBER || kind == TK_LETTERS || kind == TK_GROUP || kind == TK_GREEK;
}

// The 22 pairs of neighbours that multiply without a sign between them.
bool isImplicitProduct(int previous, int next)
{
    // A fraction multiplies only a letter or Greek letter after it. The other five left-hand kinds
    // (the four factors and a power) pair with the four factors, which makes 20 pairs, and these
    // two complete the 22. A function is no factor, so "sin" before a group stays "sin(x)" and
    // does not become a product.
    if (previous == TK_FRACTION)
        return next == TK_LETTERS || next == TK_GREEK;
    return (isImplicitFactor(previous) || previous == TK_POWER) && isImplicitFactor(next);
}

bool isTextKind(int kind)
{
    // These kinds are written as their own text. Both token functions test this before their
    // switch, so a case added there for one of these kinds is not reached; the calculator form
    // takes TK_NUMBER out even earlier.
    switch (kind) {
    case TK_NUMBER: case TK_FUNCTION: case TK_UNIT: case TK_TEXT: case TK_LETTERS:
    case TK_VECTOR: case TK_BOLDVECTOR: case TK_ARROWRIGHT: case TK_ARROWLEFT:
    case TK_ARROWBOTH: case TK_NUMERAL:
        return true;
    default:
        return false;
    }
}

bool isSymbolKind(int kind)
{
    switch (kind) {
    case TK_SYMBOL: case TK_DEGREE: case TK_MARK: case TK_SYMBOL2: case TK_SETLETTER:
    case TK_SYMBOL3: case TK_CIRCLED:
        return true;
    default:
        return false;
    }
}

bool isSilentKind(int kind)
{
    // Only the evaluator form uses this list. The calculator form keeps its own, because there
    // TK_SPACE writes a blank and the old bracket kinds write nothing.
    switch (kind) {
    case TK_NONE: case TK_SPACE: case TK_HARDSPACE: case TK_TABMARK: case TK_BRACKETMATRIX:
    case TK_REMOVED: case TK_HASH: case TK_HLINE:
        return true;
    default:
        return kind < 0;
    }
}

QString operatorText(int kind)
{
    switch (kind) {
    case TK_PLUS: return QStringLiteral("+");
    case TK_MINUS: return QStringLiteral("-");
    case TK_DIVIDE: return QStringLiteral("/");
    case TK_TIMES: return QStringLiteral("*");
    case TK_EQUALS: return QStringLiteral("=");
    case TK_GREATER: return QStringLiteral(">");
    case TK_LESS: return QStringLiteral("<");
    case TK_BAR: return QStringLiteral("|");
    default: return QString();
    }
}

// Quoted tokens keep their own quote marks in their text; the writers put exactly one
// pair around what is between them.
QString quoted(const QString &text)
{
    // At most one mark is cut from each end, and the end is tested after the start has been cut. A
    // text that is a single quote mark is therefore emptied once and comes out as an empty quoted
    // pair.
    QString inner = text;
    if (inner.startsWith(QLatin1Char('"')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('"')))
        inner.chop(1);
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString inverseFunctionText(const QString &text)
{
    return QLatin1String("arc") + text.left(3);
}

template <typename RowWriter>
QString rootText(const KwEToken &token, RowWriter row)
{
    // Row 1 is the index and row 0 what stands under the root. Rows "(x)" and "(3)" give
    // "(x)^((1)/(3))"; an index left empty, or only an empty pair of brackets, counts as 2, the
    // square root.
    QString index = row(token.row(1));
    if (index.isEmpty() || index == QLatin1String("()"))
        index = QStringLiteral("(2)");
    return row(token.row(0)) + QLatin1String("^((1)/") + index + QLatin1Char(')');
}

// Permutations and combinations: the left operand n first, then r.
template <typename RowWriter>
QString choiceText(const KwEToken &token, RowWriter row)
{
    QString out = token.kind() == TK_PERMUTATION ? QStringLiteral("permutation")
                                                 : QStringLiteral("combination");
    // The operands are stored the other way round: n is in row 1 and r in row 0. With 5 and 2 and
    // a comma as list separator the result is "combination(5,2)". Without n the bare name is
    // returned, even if r is filled in.
    const QString n = row(token.row(1));
    if (n.isEmpty())
        return out;
    out += QLatin1Char('(') + n;
    const QString r = row(token.row(0));
    if (!r.isEmpty())
        out += listSeparator() + r;
    return out + QLatin1Char(')');
}

// Big operators: the limits in brackets, none beyond the first for "lim".
template <typename RowWriter>
QString bigOperatorLimits(const KwEToken &token, RowWriter row, const QString &close)
{
    // The lower limit decides whether there are brackets at all: when it is empty, an upper limit
    // is dropped too. The caller passes the closing text because the calculator form needs a blank
    // after the bracket, before the operand.
    const QString lower = row(token.row(0));
    if (lower.isEmpty())
        return QString();
    QString out = QLatin1Char('(') + lower;
    const QString upper = row(token.row(1));
    if (!upper.isEmpty() && token.operatorKind() != KwEOperator::Limit)
        out += listSeparator() + upper;
    return out + close;
}

// The key a symbol token was typed as. A token cut out by a table knows its key; for
// one given its second text by hand the key is found again in the engine's tables, or
// taken as the run of letters or of signs the second text starts with.
QString typedKey(const KwEToken &token, const KwEquationEngine *engine)
{
    const QString key = token.typedKey();
    if (!key.isEmpty())
        return key;
    const QString tail = token.text2();
    if (tail.isEmpty())
        return tail;
    if (engine) {
        const KwEReplacementTable *tables[] = {&engine->symbolTable(), &engine->arrowTable(),
                                               &engine->shortcutTable(), &engine->wordTable(),
                                               &engine->macroTable()};
        for (const KwEReplacementTable *table : tables) {
            // The match must start at the first character of the second text, and its length is
            // the length of the key that is returned.
            const int n = table->matchLength(tail, 0);
            if (n <= 0)
                continue;
            // A table can match the start of the text with an entry that belongs to another
            // symbol. The entry counts only if its kind or its value agrees with the token;
            // otherwise the next table is tried.
            const KwEReplacement entry = table->matchEntry(tail, 0);
            if (entry.kind == token.kind() || entry.value == token.text())
                return tail.left(n);
        }
    }
    // Without the tables: a run of letters, or else a run of signs.
    const bool letters = tail.at(0).isLetter();
    // The first character is taken whatever it is, so the key is never empty here. "alpha2" gives
    // "alpha", and "<=3" gives "<=" because a digit ends a run of signs.
    int n = 1;
    while (n < tail.size()) {
        const QChar c = tail.at(n);
        if (letters ? !c.isLetter()
                    : (c.isLetterOrNumber() || c.isSpace() || c == QLatin1Char('(')
                       || c == QLatin1Char(')')))
            break;
        ++n;
    }
    return tail.left(n);
}

// Powers of trigonometric functions, "(sin^(2)*(x))" -> "((sin(x))^(2))": the
// evaluator takes a power only after the function's argument. The power -1 is the
// inverse function, as sin^(-1) is drawn and read: "(sin^(-1)*(x))" -> "(arcsin(x))".
QString rewriteTrigPowers(QString t)
{
    static const struct { QLatin1String head; int caret; } heads[] = {
        {QLatin1String("(sin^("), 4}, {QLatin1String("(cos^("), 4}, {QLatin1String("(tan^("), 4},
        {QLatin1String("(cot^("), 4}, {QLatin1String("(sec^("), 4}, {QLatin1String("(cosec^("), 6}};
    // The scan moves on by one character even after a rewrite, so a power inside the moved
    // argument or exponent is still found. A rewritten spot no longer matches a head, as its caret
    // has gone from behind the name.
    for (int i = 0; i < t.size(); ++i) {
        int e = -1;
        for (const auto &h : heads) {
            if (t.midRef(i, h.head.size()) == h.head) {
                e = i + h.caret;
                break;
            }
        }
        if (e < 0 || matchingParenInText(t, i) < 0)
            continue;
        // Here e is the caret, e + 1 the bracket that opens the exponent and o the one that closes
        // it.
        const int o = matchingParenInText(t, e + 1);
        if (o < 0)
            continue;
        // Skips the "*" that evaluatorRow() puts between a power and the group after it. If that
        // product sign were no longer written, this offset would have to change with it.
        const int w = o + 2;
        // Without a bracketed argument there is nothing to move the power behind.
        if (w >= t.size() || t.at(w) != QLatin1Char('('))
            continue;
        const int z = matchingParenInText(t, w);
        if (z < 0)
            continue;
        // The exponent is compared as text, so this pass has to run before evaluatorText()
        // replaces the minus signs: "-1" would by then be "-1*1" and would not be recognised.
        if (t.midRef(e + 2, o - e - 2) == QLatin1String("-1")) {
            t = t.left(i + 1) + QLatin1String("arc") + t.mid(i + 1, e - i - 1) + t.mid(w);
            continue;
        }
        // With "(sin^(2)*(x))", i is 0, e 4, o 7, w 9 and z 11. The pieces are "(", "(sin", "(x",
        // "))", "^(2" and the rest "))", which join to "((sin(x))^(2))".
        t = t.left(i) + QLatin1Char('(') + t.mid(i, e - i) + t.mid(w, z - w) + QLatin1String("))")
            + t.mid(e, o - e) + t.mid(z);
    }
    return t;
}

// Logarithms to a base, "(log\(2)(x))" -> "(log(x))/(log(2))".
QString rewriteLogBases(QString t)
{
    const QLatin1String head("(log\\(");
    for (int i = 0; i < t.size(); ++i) {
        if (t.midRef(i, head.size()) != head || matchingParenInText(t, i) < 0)
            continue;
        // The base's bracket opens at i + 5, behind "(log\". The argument must follow the base
        // directly: a subscript is no factor, so evaluatorRow() writes no "*" after it, unlike
        // after a power.
        const int b = matchingParenInText(t, i + 5);
        if (b < 0 || b + 1 >= t.size() || t.at(b + 1) != QLatin1Char('('))
            continue;
        const int z = matchingParenInText(t, b + 1);
        if (z < 0)
            continue;
        // With "(log\(2)(x))", i is 0, b 7 and z 10. The pieces are "(log", "(x", "))/(log(", "2"
        // and the rest "))". The bracket that closed the whole expression now closes the divisor.
        t = t.left(i) + t.mid(i, 4) + t.mid(b + 1, z - b - 1) + QLatin1String("))/(log(")
            + t.mid(i + 6, b - i - 6) + t.mid(z);
    }
    return t;
}

// Carries the engine through the recursion and keeps no other state, so one can be made for a
// single call.
struct KwTextWriter
{
    // Borrowed, and may be null: typedKey() then works from the token's own key or second text
    // without the tables.
    const KwEquationEngine *engine = nullptr;

    QString evaluatorRow(const KwETokenList &row, bool topLevel) const;
    QString evaluatorToken(const KwEToken &token, bool topLevel) const;
    QString calculatorRow(const KwETokenList &row) const;
    QString calculatorToken(const KwEToken &token) const;
};

} // namespace

namespace {
// The fraction of a mixed number whose whole number stands at i (the blank the
// mixed-number pass left follows, then the fraction or a group that begins with it),
// or null.
const KwEToken *mixedFraction(const KwETokenList &row, int i)
{
    // Three neighbours are needed: the whole number, a TK_NONE blank and the fraction. An ordinary
    // space token in the middle does not make a mixed number, so a number, a space and a fraction
    // stay separate.
    const KwEToken *whole = row.at(i);
    const KwEToken *blank = row.at(i + 1);
    const KwEToken *fraction = row.at(i + 2);
    if (!whole || !blank || !fraction || blank->kind() != TK_NONE)
        return nullptr;
    if (whole->kind() != TK_NUMBER && whole->kind() != TK_NUMERAL)
        return nullptr;
    const int kind = fraction->kind();
    if (kind == TK_FRACTION || kind == TK_SMALLFRACTION)
        return fraction;
    if (kind == TK_GROUP && !fraction->row(0).isEmpty()) {
        const int first = fraction->row(0).kindAt(0);
        if (first == TK_FRACTION || first == TK_SMALLFRACTION)
            return fraction;
    }
    return nullptr;
}
} // namespace

QString KwTextWriter::evaluatorRow(const KwETokenList &row, bool topLevel) const
{
    QString out;
    // No token written yet. The value is none of the factor kinds, so the first token never gets a
    // "*" in front. Skipped spaces leave it alone, so "2 3" still becomes "2*3".
    int last = -1;
    int lastStart = 0; // where the last token's own text begins in out
    QString lastText;
    for (int i = 0; i < row.count(); ++i) {
        const KwEToken *token = row.at(i);
        const int kind = token->kind();
        if (kind == TK_SPACE || kind == TK_HARDSPACE)
            continue;
        // A percent sign after a value takes its hundredth: 10% is 0.1.
        if (kind == TK_TEXT && token->text() == QLatin1String("%") && last >= 0 && lastStart < out.size()) {
            // Only the last token is wrapped: in "5+10" it starts at 2, which gives "5+(10/100)".
            // As lastStart stays at the new bracket and the result counts as a group, a letter
            // that follows is multiplied and a second percent sign wraps the whole again.
            out.insert(lastStart, QLatin1Char('('));
            out += QLatin1String("/100)");
            last = TK_GROUP;
            continue;
        }
        if (isImplicitProduct(last, kind))
            out += QLatin1Char('*');
        // "-2" raised to a power is minus two to the power.
        if (last == TK_NUMBER && kind == TK_POWER && textToNumber(lastText, false) < 0) {
            // The last minus in the text is the number's own sign, since the number was written
            // last. "-2" becomes "-1*2", and the power that is added next then binds to the 2
            // alone.
            const int minus = out.lastIndexOf(QLatin1Char('-'));
            if (minus >= 0)
                out.insert(minus + 1, QLatin1String("1*"));
        }
        // Taken after a "*" may have been added, so that a percent sign brackets the value without
        // the product sign: "2*x" becomes "2*(x/100)".
        lastStart = out.size();
        // A mixed number is the whole number and its fraction added, drawn as one:
        // 2 1/2 is 2.5, -2 1/2 is -2.5.
        if (const KwEToken *fraction = mixedFraction(row, i)) {
            const QString whole = token->text();
            const bool negative = whole.startsWith(QLatin1Char('-'));
            // The sign of the whole number is used for the fraction as well: "2" gives "(2+(1/2))"
            // and "-2" gives "(-2-(1/2))". Adding in the second case would give -1.5.
            out += QLatin1Char('(') + whole + QLatin1Char(negative ? '-' : '+')
                + evaluatorToken(*fraction, topLevel) + QLatin1Char(')');
            // Passes over the blank and the fraction, which are already written; the loop's own
            // step passes the whole number.
            i += 2;
            last = TK_GROUP;
            lastText.clear();
            continue;
        }
        out += evaluatorToken(*token, topLevel);
        last = kind;
        lastText = token->text();
    }
    return out;
}

QString KwTextWriter::evaluatorToken(const KwEToken &token, bool topLevel) const
{
    // Child rows are never top level. That matters for two cases below: quoted text is left out at
    // the top but written with its quotes inside a row, and a relation sign gives its own text at
    // the top but its typed key inside.
    const auto childRow = [this](const KwETokenList &row) { return evaluatorRow(row, false); };
    const int kind = token.kind();
    if (isTextKind(kind))
        return token.text();
    if (isSymbolKind(kind))
        return typedKey(token, engine);
    if (isSilentKind(kind))
        return QString();
    switch (kind) {
    case TK_POWER:
        return QLatin1Char('^') + childRow(token.row(0));
    case TK_INVFUNCTION:
        return inverseFunctionText(token.text());
    case TK_SQRT:
        return QLatin1String("sqrt") + childRow(token.row(0));
    case TK_ROOT:
        return rootText(token, childRow);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        return token.text() + bigOperatorLimits(token, childRow, QStringLiteral(")"));
    case TK_LISTSEP:
        return QString(listSeparator());
    case TK_RELATION:
        return topLevel ? token.text() : typedKey(token, engine);
    case TK_GREEK:
        // The letter "p" stands for pi here, as in the Symbol font, and is written as the Unicode
        // letter; the calculator form spells it "pi".
        return token.text() == QLatin1String("p") ? QString(QChar(0x03C0)) : token.text();
    case TK_MODIFIER:
        return QStringLiteral("TK_MODIFIER");
    case TK_PLUS: case TK_MINUS: case TK_DIVIDE: case TK_TIMES: case TK_EQUALS:
    case TK_GREATER: case TK_LESS: case TK_BAR:
        return operatorText(kind);
    case TK_QUOTED: case TK_RATIO:
        return topLevel ? QString() : quoted(token.text());
    case TK_OPEN: case oldOpenKind:
        return token.isInvisibleBracket() ? QString() : QStringLiteral("(");
    case TK_CLOSE: case oldCloseKind:
        return token.isInvisibleBracket() ? QString() : QStringLiteral(")");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + childRow(token.row(0));
    case TK_GROUP: {
        const QString content = childRow(token.row(0));
        // The outer brackets keep the call a single operand, like the plain group below: 2|x|
        // becomes "2*(abs(x))".
        if (token.bracketForm() == KwEBracketForm::Bars)
            return QLatin1String("(abs(") + content + QLatin1String("))");
        if (token.bracketForm() == KwEBracketForm::DoubleBars)
            return QLatin1String("(gint(") + content + QLatin1String("))");
        return QLatin1Char('(') + content + QLatin1Char(')');
    }
    case TK_FRACTION: case TK_SMALLFRACTION: {
        const QString top = childRow(token.row(0));
        // A fraction with an empty top writes nothing, whatever its bottom holds.
        if (top.isEmpty())
            return QString();
        return QLatin1Char('(') + top + QLatin1Char('/') + childRow(token.row(1)) + QLatin1Char(')');
    }
    case TK_MATRIX:
        return QLatin1Char('(') + childRow(token.row(0)) + QLatin1Char(')');
    case holderKind:
        return childRow(token.row(0));
    case TK_ARC:
        return QLatin1String("arc") + childRow(token.row(0));
    case TK_LONGDIV:
        return childRow(token.row(0)) + QLatin1Char('/') + childRow(token.row(1));
    case TK_PERMUTATION: case TK_COMBINATION:
        return choiceText(token, childRow);
    default:
        // TK_AMPERSAND and kinds this writer does not know.
        return confused;
    }
}

QString evaluatorText(const KwEquationEngine &engine, bool negateMinus)
{
    QString t = KwTextWriter{&engine}.evaluatorRow(engine.tokens(), true);
    // The rewrites look for "^(-1)" and for brackets as the row writer left them, so the minus
    // signs are replaced last. That replacement turns "2-3" into "2-1*3", which has the same
    // value.
    t = rewriteTrigPowers(t);
    t = rewriteLogBases(t);
    if (negateMinus)
        t.replace(QLatin1Char('-'), QLatin1String("-1*"));
    return t;
}

QString KwTextWriter::calculatorRow(const KwETokenList &row) const
{
    QString out;
    int last = -1;
    for (const KwEToken *token : row) {
        const int kind = token->kind();
        if (kind == TK_HARDSPACE)
            continue;
        // Two numbers side by side would otherwise run together, 2 and 3 into "23". A hard space
        // is skipped without changing last, so the sign is written across it; an ordinary space is
        // written as a blank and needs none. Other implicit products stay unwritten in this form.
        if (last == TK_NUMBER && kind == TK_NUMBER)
            out += QLatin1Char('*');
        out += calculatorToken(*token);
        last = kind;
    }
    return out;
}

QString KwTextWriter::calculatorToken(const KwEToken &token) const
{
    const auto childRow = [this](const KwETokenList &row) { return calculatorRow(row); };
    const int kind = token.kind();
    if (kind == TK_NUMBER) {
        QString t = token.text();
        // Number tokens are taken to hold a point, which is exchanged for the locale's sign: "2.5"
        // reads "2,5" where that is a comma. The evaluator form keeps the point.
        t.replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint());
        return t;
    }
    if (isTextKind(kind))
        return token.text();
    if (isSymbolKind(kind) || kind == TK_RELATION)
        return typedKey(token, engine);
    switch (kind) {
    case TK_NONE: case TK_HARDSPACE: case oldOpenKind: case oldCloseKind: case TK_TABMARK:
    case TK_BRACKETMATRIX: case TK_REMOVED: case TK_HASH: case TK_HLINE:
        return QString();
    case TK_POWER:
        return QLatin1String("^(") + childRow(token.row(0)) + QLatin1Char(')');
    case TK_INVFUNCTION:
        return inverseFunctionText(token.text());
    case TK_SQRT:
        return QLatin1String("sqrt(") + childRow(token.row(0)) + QLatin1Char(')');
    case TK_ROOT:
        return rootText(token, childRow);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP: {
        // Unlike the evaluator form, this one goes on with row 2, so the blank in the closing text
        // separates the limits from it: "(1,5) " and then the row.
        QString out = token.text() + bigOperatorLimits(token, childRow, QStringLiteral(") "));
        return out + childRow(token.row(2));
    }
    case TK_LISTSEP:
        return QString(listSeparator());
    case TK_GREEK: {
        // The Symbol-font letters and their Unicode forms alike.
        const QString t = token.text();
        if (t == QLatin1String("p") || t == QString(QChar(0x03C0)))
            return QStringLiteral("pi");
        if (t == QLatin1String("q") || t == QString(QChar(0x03B8)))
            return QStringLiteral("th");
        return t;
    }
    case TK_MODIFIER:
        return QStringLiteral("TK_MODIFIER");
    case TK_PLUS: case TK_MINUS: case TK_DIVIDE: case TK_TIMES: case TK_EQUALS:
    case TK_GREATER: case TK_LESS: case TK_BAR:
        return operatorText(kind);
    case TK_QUOTED: case TK_RATIO:
        return quoted(token.text());
    case TK_SPACE:
        return QStringLiteral(" ");
    case TK_OPEN:
        return token.isInvisibleBracket() ? QString() : QStringLiteral("(");
    case TK_CLOSE:
        return token.isInvisibleBracket() ? QString() : QStringLiteral(")");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + childRow(token.row(0));
    case TK_GROUP: {
        const QString text = token.text();
        const QString content = childRow(token.row(0));
        const KwEBracketForm form = token.bracketForm();
        if (form == KwEBracketForm::Bars)
            return QLatin1String("|[") + content + QLatin1String("]|");
        if (form == KwEBracketForm::DoubleBars)
            return QLatin1String("[|") + content + QLatin1String("|]");
        // These two forms show no brackets. They return before the group's text is read, so only
        // the forms below need a text with at least one character.
        if (form == KwEBracketForm::Hidden || form == KwEBracketForm::Grouping)
            return content;
        // An unclosed bracket has "," for its missing side.
        const QChar first = text.at(0);
        const QChar lastChar = text.at(text.size() - 1);
        // The first and last characters of the text are the two brackets. With "[," and the
        // content x the result is "[x".
        return (first == QLatin1Char(',') ? QString() : QString(first)) + content
            + (lastChar == QLatin1Char(',') ? QString() : QString(lastChar));
    }
    case TK_FRACTION: case TK_SMALLFRACTION: {
        const QString top = childRow(token.row(0));
        if (top.isEmpty())
            return QString();
        // Top and bottom each get their own brackets, so 1/2 reads "(1)/(2)", where the evaluator
        // form writes "(1/2)".
        return QLatin1Char('(') + top + QLatin1String(")/(") + childRow(token.row(1)) + QLatin1Char(')');
    }
    case TK_MATRIX:
        return QLatin1Char('(') + childRow(token.row(0)) + QLatin1Char(')');
    case holderKind:
        return childRow(token.row(0));
    case TK_ARC:
        return QLatin1String("arc") + childRow(token.row(0));
    case TK_LONGDIV:
        return childRow(token.row(0)) + QLatin1Char('/') + childRow(token.row(1));
    case TK_PERMUTATION: case TK_COMBINATION:
        return choiceText(token, childRow);
    default:
        // Negative kinds are silent, as in the evaluator form. The conversion is needed because
        // both branches of the conditional must have the same type.
        return kind < 0 ? QString() : QString(confused);
    }
}

QString evaluatorText(const KwETokenList &row, bool topLevel, const KwEquationEngine *engine)
{
    return KwTextWriter{engine}.evaluatorRow(row, topLevel);
}

QString evaluatorText(const KwEToken &token, bool topLevel, const KwEquationEngine *engine)
{
    return KwTextWriter{engine}.evaluatorToken(token, topLevel);
}

QString calculatorText(const KwETokenList &row, const KwEquationEngine *engine)
{
    return KwTextWriter{engine}.calculatorRow(row);
}

QString calculatorText(const KwEToken &token, const KwEquationEngine *engine)
{
    return KwTextWriter{engine}.calculatorToken(token);
}

QString calculatorText(const KwEquationEngine &engine)
{
    QString t = KwTextWriter{&engine}.calculatorRow(engine.tokens());
    // Subscripts are written with a backslash in front, so under this option "x\1" becomes "x1".
    // All backslashes in the text go, not only those of subscripts.
    if (engine.options().subscriptPass())
        t.remove(QLatin1Char('\\'));
    return t;
}

bool substituteConstantValues(KwETokenList &row, KwConstantLookup *constants,
                              KwETokenFactory *factory)
{
    // Without a source of values or a factory for the new tokens the row is left as it is.
    if (!constants || !factory)
        return false;
    for (int i = 0; i < row.count(); ++i) {
        KwEToken *token = row.at(i);
        // Child rows come first, so constants inside fractions, powers and brackets are replaced
        // at every depth.
        for (int r = 0; r < 3; ++r)
            substituteConstantValues(token->row(r), constants, factory);
        // A letter token of several letters is a word, not a constant.
        const QString text = token->text();
        if (token->kind() != TK_LETTERS || text.size() != 1 || !constants->hasConstant(text.at(0)))
            continue;
        // Asked only for a letter that is a known constant, once for each place it stands in, so
        // the lookup can refuse single places.
        if (!constants->takeReplaceFlag(text.at(0)))
            continue;
        double value = constants->constantValue(text.at(0));
        // A negative value after a plus changes the sign token instead: "a+b" with b = -3 becomes
        // "a-3", not "a+-3". Anywhere else the number keeps its own minus.
        if (value < 0 && i > 0 && row.kindAt(i - 1) == TK_PLUS) {
            row.at(i - 1)->set(TK_MINUS, QString(), QString(), 0);
            value = -value;
        }
        KwEToken *number = factory->newToken(TK_NUMBER);
        number->set(TK_NUMBER, numberToText(value), QString(), 0);
        // The number takes the letter's place at the same index, so the row's length and the
        // loop's position stay valid.
        row.removeAt(i);
        row.insert(i, number);
    }
    return false;
}

QString substituteConstants(const QString &text, KwConstantLookup *constants, int optionSet)
{
    // Without constants the text comes back untouched. Otherwise it is parsed and written again in
    // calculator form, so its spelling can change even where no constant is replaced.
    if (!constants)
        return text;
    KwEOptions options(optionSet);
    options.setQuotedText(true);
    KwEquationEngine engine;
    engine.setText(text, options);
    engine.substituteConstantValues(constants);
    return calculatorText(engine);
}

bool KwEquationEngine::substituteConstantValues(KwConstantLookup *constants)
{
    // The leading "::" is needed in these three members: inside the class the member's name hides
    // the free functions of the same name. New tokens come from the engine's own pool.
    return ::substituteConstantValues(m_tokens, constants, &m_pool);
}

QString KwEquationEngine::evaluatorText(bool negateMinus) const
{
    return ::evaluatorText(*this, negateMinus);
}

QString KwEquationEngine::calculatorText() const
{
    return ::calculatorText(*this);
}
