#pragma once

// The one walk of the token tree that every equation writer runs (included by the
// writers' own .cpp files only). It decides what every format decides alike: which
// tokens a row skips, holds back or separates, what each kind is (a leaf written from
// the format's table, or a structure of child rows), which option picks a form, which
// operator, accent or bracket form a token has and when a part is left out. The format
// (Form, a class of the writer's .cpp deriving from KwEWriterWalk<Form>) gives what it
// writes:
//
// - its words: `leaves`, a table of how each kind without child rows is written
//   (KwELeafRow, below), `numberSeparator`, `stack` (KwEStackWords) and the tables its
//   structure hooks read;
// - its escapes: appendText(out, text) for token text, appendNumber where a number is
//   more than its text with the system's decimal point, appendSymbol for the Symbol
//   form and ownLeaf for the Own form;
// - its grouping: the structure hooks, each writing one structure from its child rows
//   with walkRow, in the format's own brackets, elements or runs: power, subscript,
//   squareRoot, root, fraction, groupBody, overline, evaluationLimits, integral, sum,
//   product, limit, box, cancel, evaluationBar, accent, vector, boldVector,
//   bracketMatrix, longDivision and permutation;
// - and where its row differs: join (what happens where two outputs meet in a row),
//   silentKind (a kind whose output counts as empty), subscriptAndPower (both scripts on
//   one base) and, for a format that styles tokens one by one, stylesTokens with
//   isStyled and styleAround (the token's style round what it wrote).
//
// A writer's class (KwELaTeXWriter ...) keeps the public entry points; its form is made
// for each call, holding only a reference to it. The hooks are found at compile time
// (the form derives from the walk it instantiates), so the walk costs no call per token
// that the formats' own switches did not.
//
// Everything is written into one KwEMarkup. The held-back output of the token before is
// the tail of the markup from a start position on, so a script that takes it as its base
// wraps that tail in place, and a format's brackets are put round what a child row wrote
// where it stands.

#include "equation/export/kwemarkup.h"
#include "equation/export/kwewriter.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"

#include <cstddef>

// How a format writes a kind that has no child rows.
enum class KwELeaf : unsigned char {
    Nothing,         // nothing (a kind missing from the table is written so)
    Word,            // before alone, whatever the token holds
    Text,            // before, the token's text escaped, after
    Number,          // before, the number with the system's decimal point, after
    ListSeparator,   // before, the system's list separator, after
    InverseFunction, // before, the first three characters of the text escaped, after
    Symbol,          // the format's word for a symbol character (appendSymbol)
    Own,             // a rule of the format's own (ownLeaf)
    Sign,            // before as an operator, after as a charge (KwEToken::isCharge)
};

struct KwELeafRow
{
    int kind;
    KwELeaf form;
    QStringView before = QStringView();
    QStringView after = QStringView();
};

// Stacked rows (TK_MATRIX): open, each row's tokens between rowOpen and rowClose with
// separator between two rows, close.
struct KwEStackWords
{
    QStringView open;
    QStringView rowOpen;
    QStringView rowClose;
    QStringView separator;
    QStringView close;
};

// Accents over a child row: the meaning of TK_MODIFIER and the kinds that draw a sign
// over their content.
enum class KwEAccent : unsigned char {
    Bar,
    Hat,
    Dot,
    DoubleDot,
    ArrowRight,
    ArrowLeft,
    ArrowBoth,
    Arc,
};

// The kinds whose output takes the held-back output before them as its base.
Q_ALWAYS_INLINE bool consumesPrevious(const KwEToken &token)
{
    const int kind = token.kind();
    return kind == TK_POWER || kind == TK_SUBSCRIPT
        || (kind == TK_BIGOP && token.operatorKind() == KwEOperator::EvaluationBar);
}

// The row of kind in a format's leaf table; Nothing when it has none. Compile-time, so
// that a word's copy has a size known where it is written.
template <size_t N>
constexpr KwELeafRow leafRowOf(const KwELeafRow (&rows)[N], int kind)
{
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].kind == kind)
            return rows[i];
    }
    return {kind, KwELeaf::Nothing, QStringView()};
}

template <class Form>
class KwEWriterWalk
{
public:
    // The row walk: prefix, the tokens' outputs, suffix. Hard spaces are skipped, a
    // silent kind writes nothing but still counts as the kind before the next, each output
    // is held back one step for a script after it, and numberSeparator stands between two
    // adjacent numbers and where a silent sign stood between some output and a number or a
    // fraction. Inline, so that the prefix and suffix, most often literals, are copied at a
    // size known where they are written.
    Q_ALWAYS_INLINE void walkRow(KwEMarkup &out, const KwETokenList &list,
                                 QStringView prefix = QStringView(),
                                 QStringView suffix = QStringView()) const
    {
        const int rowStart = out.size();
        out += prefix;
        walkTokens<false>(out, list, rowStart, -1, QStringView());
        const int end = out.size();
        out += suffix;
        form().join(out, rowStart, end);
    }
    // The same with mark just before the output of the token at markAt.
    void walkMarkedRow(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                       QStringView suffix, int markAt, QStringView mark) const
    {
        const int rowStart = out.size();
        out += prefix;
        walkTokens<true>(out, list, rowStart, markAt, mark);
        const int end = out.size();
        out += suffix;
        form().join(out, rowStart, end);
    }
    // The kind writer: one token whose held-back base, where it takes one, is what out
    // holds from previousStart on.
    void walkToken(KwEMarkup &out, const KwEToken &token, int previousStart) const;
    // A token on its own: no base before it.
    void walkAlone(KwEMarkup &out, const KwEToken &token) const
    {
        walkToken(out, token, out.size());
    }

    // What formats that do not differ from it take.
    static constexpr int silentKind = -1;
    static constexpr bool stylesTokens = false;
    void join(KwEMarkup &, int /*rowStart*/, int /*pieceStart*/) const {}
    // By default the power takes the subscripted base as its own, which the formats whose
    // scripts are operators written after their base ("x_1^2") read as both on x.
    void subscriptAndPower(KwEMarkup &out, const KwEToken &subscript, const KwEToken &power,
                           int previousStart) const
    {
        walkToken(out, subscript, previousStart);
        walkToken(out, power, previousStart);
    }
    void appendNumber(KwEMarkup &out, QStringView text) const;

protected:
    const Form &form() const { return static_cast<const Form &>(*this); }

private:
    // A sign left out between what came before and a number or a fraction would run
    // them into one: 2*3 is not 23, 2*1/2 not two and a half. The invisible bracket
    // around an operand shows what it holds.
    static bool needsSeparator(int previousKind, bool afterSilentSign, const KwEToken &token);
    // The tokens of a row that starts at rowStart (its prefix already written); a row
    // without a mark is walked without looking for its place.
    template <bool Marked>
    void walkTokens(KwEMarkup &out, const KwETokenList &list, int rowStart, int markAt,
                    QStringView mark) const;
    void writeKind(KwEMarkup &out, const KwEToken &token, int previousStart) const;
    template <int Kind>
    void leaf(KwEMarkup &out, const KwEToken &token) const;
    void largeOperator(KwEMarkup &out, const KwEToken &token, int previousStart) const;
    void group(KwEMarkup &out, const KwEToken &token) const;
    void stackedRows(KwEMarkup &out, const KwEToken &token) const;
};

template <class Form>
bool KwEWriterWalk<Form>::needsSeparator(int previousKind, bool afterSilentSign,
                                         const KwEToken &token)
{
    if (previousKind == TK_NUMBER && token.kind() == TK_NUMBER)
        return true;
    if (!afterSilentSign)
        return false;
    const KwEToken *first = &token;
    while (first->bracketForm() == KwEBracketForm::Grouping && !first->row(0).isEmpty())
        first = first->row(0).at(0);
    const int kind = first->kind();
    return kind == TK_NUMBER || kind == TK_FRACTION || kind == TK_SMALLFRACTION;
}

template <class Form>
template <bool Marked>
void KwEWriterWalk<Form>::walkTokens(KwEMarkup &out, const KwETokenList &list, int rowStart,
                                     int markAt, QStringView mark) const
{
    const Form &f = form();
    // The held-back output: what out holds from pending on.
    int pending = out.size();
    int previousKind = 0;
    bool silentSign = false;
    // The tokens by pointer, their count read once: the writers change no row.
    KwEToken *const *tokens = list.begin();
    const int n = list.count();
    for (int i = 0; i < n; ++i) {
        const KwEToken *token = tokens[i];
        const int kind = token->kind();
        if (kind == TK_HARDSPACE)
            continue;
        if (kind == Form::silentKind) {
            f.join(out, rowStart, pending);
            pending = out.size();
            silentSign = previousKind != 0;
            previousKind = kind;
            continue;
        }
        if (Marked && i == markAt) {
            f.join(out, rowStart, pending);
            out += mark;
            pending = out.size();
        }
        if (kind == TK_SUBSCRIPT && i + 1 < n && tokens[i + 1]->kind() == TK_POWER) {
            // x\(1)2: both scripts stand on the one base.
            const KwEToken &power = *tokens[++i];
            const int start = pending;
            f.subscriptAndPower(out, *token, power, start);
            if constexpr (Form::stylesTokens) {
                // The subscript's style inside the power's.
                f.styleAround(out, *token, start);
                f.styleAround(out, power, start);
            }
            f.join(out, rowStart, start);
            pending = out.size();
            token = &power;
        } else if (consumesPrevious(*token)) {
            const int start = pending;
            walkToken(out, *token, start);
            f.join(out, rowStart, start);
            pending = out.size();
        } else {
            f.join(out, rowStart, pending);
            // Numbers and fractions never take the output before them, so the separator
            // goes before the token's own.
            if (needsSeparator(previousKind, silentSign, *token)) {
                const int separator = out.size();
                out += Form::numberSeparator;
                f.join(out, rowStart, separator);
            }
            pending = out.size();
            walkToken(out, *token, pending);
        }
        silentSign = false;
        previousKind = token->kind();
    }
    f.join(out, rowStart, pending);
}

template <class Form>
void KwEWriterWalk<Form>::walkToken(KwEMarkup &out, const KwEToken &token,
                                    int previousStart) const
{
    if constexpr (Form::stylesTokens) {
        const Form &f = form();
        if (f.isStyled(token)) {
            const int start = consumesPrevious(token) ? previousStart : out.size();
            writeKind(out, token, previousStart);
            f.styleAround(out, token, start);
            return;
        }
    }
    writeKind(out, token, previousStart);
}

template <class Form>
template <int Kind>
Q_ALWAYS_INLINE void KwEWriterWalk<Form>::leaf(KwEMarkup &out, const KwEToken &token) const
{
    constexpr KwELeafRow row = leafRowOf(Form::leaves, Kind);
    const Form &f = form();
    if constexpr (row.form == KwELeaf::Word) {
        out += row.before;
    } else if constexpr (row.form == KwELeaf::Text) {
        out += row.before;
        f.appendText(out, token.text());
        out += row.after;
    } else if constexpr (row.form == KwELeaf::Number) {
        out += row.before;
        f.appendNumber(out, token.text());
        out += row.after;
    } else if constexpr (row.form == KwELeaf::ListSeparator) {
        out += row.before;
        out += KwLocaleSeparators().listSeparator();
        out += row.after;
    } else if constexpr (row.form == KwELeaf::InverseFunction) {
        out += row.before;
        f.appendText(out, QStringView(token.text()).left(3));
        out += row.after;
    } else if constexpr (row.form == KwELeaf::Symbol) {
        f.appendSymbol(out, token.text());
    } else if constexpr (row.form == KwELeaf::Own) {
        f.ownLeaf(out, token);
    } else if constexpr (row.form == KwELeaf::Sign) {
        out += token.isCharge() ? row.after : row.before;
    }
}

template <class Form>
void KwEWriterWalk<Form>::appendNumber(KwEMarkup &out, QStringView text) const
{
    // The system locale is read only for a number that has a point.
    bool point = false;
    for (const QChar c : text)
        point = point || c == QLatin1Char('.');
    if (!point)
        return form().appendText(out, text);
    QString number = text.toString();
    number.replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint());
    form().appendText(out, number);
}

template <class Form>
void KwEWriterWalk<Form>::writeKind(KwEMarkup &out, const KwEToken &token,
                                    int previousStart) const
{
    const Form &f = form();
    switch (token.kind()) {
    case TK_NUMBER: return leaf<TK_NUMBER>(out, token);
    case TK_NUMERAL: return leaf<TK_NUMERAL>(out, token);
    case TK_FUNCTION: return leaf<TK_FUNCTION>(out, token);
    case TK_INVFUNCTION: return leaf<TK_INVFUNCTION>(out, token);
    case TK_ROOTBASE: return leaf<TK_ROOTBASE>(out, token);
    case TK_LISTSEP: return leaf<TK_LISTSEP>(out, token);
    case TK_UNIT: return leaf<TK_UNIT>(out, token);
    case TK_TEXT: return leaf<TK_TEXT>(out, token);
    case TK_QUOTED: return leaf<TK_QUOTED>(out, token);
    case TK_RATIO: return leaf<TK_RATIO>(out, token);
    case TK_SYMBOL: return leaf<TK_SYMBOL>(out, token);
    case TK_RELATION: return leaf<TK_RELATION>(out, token);
    case TK_GREEK: return leaf<TK_GREEK>(out, token);
    case TK_MARK: return leaf<TK_MARK>(out, token);
    case TK_SYMBOL2: return leaf<TK_SYMBOL2>(out, token);
    case TK_SETLETTER: return leaf<TK_SETLETTER>(out, token);
    case TK_SYMBOL3: return leaf<TK_SYMBOL3>(out, token);
    case TK_CIRCLED: return leaf<TK_CIRCLED>(out, token);
    case TK_LETTERS: return leaf<TK_LETTERS>(out, token);
    case TK_DEGREE: return leaf<TK_DEGREE>(out, token);
    case TK_PLUS: return leaf<TK_PLUS>(out, token);
    case TK_MINUS: return leaf<TK_MINUS>(out, token);
    case TK_DIVIDE: return leaf<TK_DIVIDE>(out, token);
    case TK_TIMES: return leaf<TK_TIMES>(out, token);
    case TK_SPACE: return leaf<TK_SPACE>(out, token);
    case TK_TABMARK: return leaf<TK_TABMARK>(out, token);
    case TK_EQUALS: return leaf<TK_EQUALS>(out, token);
    case TK_GREATER: return leaf<TK_GREATER>(out, token);
    case TK_LESS: return leaf<TK_LESS>(out, token);
    case TK_POWER: return f.power(out, token, previousStart);
    case TK_SUBSCRIPT: return f.subscript(out, token, previousStart);
    case TK_SQRT: return f.squareRoot(out, token);
    case TK_ROOT: return f.root(out, token);
    case TK_BIGOP: return largeOperator(out, token, previousStart);
    case TK_MODIFIER:
        switch (token.operatorKind()) {
        case KwEOperator::Bar: return f.accent(out, token, KwEAccent::Bar);
        case KwEOperator::Hat: return f.accent(out, token, KwEAccent::Hat);
        case KwEOperator::Dot: return f.accent(out, token, KwEAccent::Dot);
        case KwEOperator::DoubleDot: return f.accent(out, token, KwEAccent::DoubleDot);
        default: return;
        }
    case TK_ARROWRIGHT: return f.accent(out, token, KwEAccent::ArrowRight);
    case TK_ARROWLEFT: return f.accent(out, token, KwEAccent::ArrowLeft);
    case TK_ARROWBOTH: return f.accent(out, token, KwEAccent::ArrowBoth);
    case TK_ARC: return f.accent(out, token, KwEAccent::Arc);
    case TK_VECTOR: {
        // Two capitals: plain, vector, segment or line.
        const int style = f.options().doubleCaps();
        if (style >= 0 && style <= 3)
            f.vector(out, token, style);
        return;
    }
    case TK_BOLDVECTOR: {
        // A lower-case vector: bold, line below, tilde below or arrow above.
        const int style = f.options().displayVect();
        if (style >= 0 && style <= 3)
            f.boldVector(out, token, style);
        return;
    }
    case TK_GROUP: return group(out, token);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (!token.numerator().isEmpty())
            f.fraction(out, token);
        return;
    case TK_MATRIX: return stackedRows(out, token);
    case TK_BRACKETMATRIX: return f.bracketMatrix(out, token);
    case TK_LONGDIV: return f.longDivision(out, token);
    case TK_PERMUTATION:
    case TK_COMBINATION: {
        const int style = f.options().permCombStyle();
        if (style >= 0 && style <= 2)
            f.permutation(out, token, token.kind() == TK_PERMUTATION ? 'P' : 'C', style);
        return;
    }
    default:
        // TK_NONE, TK_HARDSPACE written alone, the brackets and bars the passes leave,
        // tab marks, removed tokens, and kind numbers no token has.
        if (KwEWriter::isConfusedKind(token.kind()))
            leaf<TK_AMPERSAND>(out, token);
        return;
    }
}

template <class Form>
void KwEWriterWalk<Form>::largeOperator(KwEMarkup &out, const KwEToken &token,
                                        int previousStart) const
{
    const Form &f = form();
    switch (token.operatorKind()) {
    case KwEOperator::Integral: return f.integral(out, token);
    case KwEOperator::Sum: return f.sum(out, token);
    case KwEOperator::Product: return f.product(out, token);
    case KwEOperator::Limit: return f.limit(out, token);
    case KwEOperator::Box: return f.box(out, token);
    case KwEOperator::Cancel: return f.cancel(out, token);
    case KwEOperator::EvaluationBar: return f.evaluationBar(out, token, previousStart);
    default:
        // A word of the options' lists that has no form.
        return;
    }
}

template <class Form>
void KwEWriterWalk<Form>::group(KwEMarkup &out, const KwEToken &token) const
{
    const Form &f = form();
    const int start = out.size();
    f.groupBody(out, token, token.bracketForm());
    // Variant 4: the group carries an accent bar (its text is empty).
    if (token.variant() == 4)
        f.overline(out, token, start);
    // Evaluation limits after the closing bracket: the upper limit first, then the lower.
    const KwETokenList &limits = token.limits();
    if (limits.count() == 2)
        f.evaluationLimits(out, token, start, *limits.at(0), *limits.at(1));
}

template <class Form>
void KwEWriterWalk<Form>::stackedRows(KwEMarkup &out, const KwEToken &token) const
{
    const QList<const KwEToken *> rows = KwEWriter::stackedRows(token);
    if (rows.isEmpty())
        return;
    constexpr KwEStackWords words = Form::stack;
    out += words.open;
    for (int i = 0; i < rows.count(); ++i) {
        if (i > 0)
            out += words.separator;
        walkRow(out, rows.at(i)->matrixFirstRow(), words.rowOpen, words.rowClose);
    }
    out += words.close;
}
