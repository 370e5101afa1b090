// Operand grouping of "/", "&" and the list separator: each operand in its own
// invisible bracket pair and the whole expression in one more, the form the
// fraction and matrix passes rely on.
#include "equation/tokens/kwetokenlist.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetokenfactory.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <type_traits>

namespace {
bool isRunKind(int kind)
{
    return kind == TK_NUMBER || kind == TK_POWER || kind == TK_LETTERS || kind == TK_UNIT
        || kind == TK_GREEK || kind == TK_SUBSCRIPT;
}

// A power and a subscript bind tighter than "/": they stay with their base (1/x^2,
// 1/R\1, v\1/v\2).
bool isScript(int kind)
{
    return kind == TK_POWER || kind == TK_SUBSCRIPT;
}

bool isSingleOperand(int kind)
{
    return kind == TK_NUMBER || kind == TK_LETTERS || kind == TK_UNIT || kind == TK_GREEK;
}

bool isBlank(int kind)
{
    return kind == TK_SPACE || kind == TK_HARDSPACE;
}

// Kinds that take the operand after them as their argument (sin x, sqrt(x), arc AB,
// -->(AB)), so that the whole is one operand: -->v/2 halves the vector.
bool takesArgument(int kind)
{
    return kind == TK_FUNCTION || kind == TK_INVFUNCTION || kind == TK_SQRT || kind == TK_ARC
        || kind == TK_ARROWRIGHT || kind == TK_ARROWLEFT || kind == TK_ARROWBOTH;
}

// Bars (absolute value, norm, integer part) mean something: as an operand of "/" they
// stay visible, where plain brackets only group and are hidden (|x|/x, (a+b)/c).
bool isMeaningfulBracket(const QString &text)
{
    return text.contains(QLatin1Char('|'));
}

// True when the closing bracket at close ends the argument of a power or subscript.
template <typename Row>
bool closesPowerArgument(const Row &row, int close)
{
    const int open = row.matchingOpen(close);
    return open >= 1 && isScript(row.kindAt(open - 1));
}

// Start (the index before it) of the left operand that ends at last: a run of operand
// tokens, where a script brings its argument and a bracketed base (x^2/2, (a+b)^2/c).
template <typename Row>
int leftRunStart(const Row &row, int last, int kind)
{
    int s = last;
    while (s >= 0) {
        const int k = row.kindAt(s);
        if (k == TK_CLOSE) {
            const int open = row.matchingOpen(s);
            if (open >= 1 && isScript(row.kindAt(open - 1))) {
                s = open - 1;
                continue;
            }
            if (open >= 0 && s < last && isScript(row.kindAt(s + 1)))
                s = open - 1;
            break;
        }
        const bool inRun = isRunKind(k)
            || (kind == TK_LISTSEP && (k == TK_MINUS || k == TK_FRACTION));
        if (!inRun)
            break;
        --s;
    }
    return s;
}

// End (the index after it) of the run of operand tokens from j on; an argument in
// brackets after a script stays with its base (1/x^2).
template <typename Row>
int rightRunEnd(const Row &row, int j, int kind)
{
    int e = j;
    while (e < row.count()) {
        const int k = row.kindAt(e);
        if (k == TK_OPEN && e > j && isScript(row.kindAt(e - 1))) {
            const int close = row.matchingClose(e);
            e = close >= 0 ? close + 1 : row.count();
            continue;
        }
        const bool inRun = isRunKind(k) || (k == TK_MINUS && e == j)
            || (k == TK_FRACTION && kind == TK_LISTSEP);
        if (!inRun)
            break;
        ++e;
    }
    return e;
}

// Where an operand that starts at first really starts: at the function, root, arc or
// arrow that takes it as its argument (blanks, a function's script or a function's base
// number may stand between), so that sqrt(x)/2, sin x/x and 3root8/2 put the whole
// function over the bar. A root brings its index.
template <typename Row>
int takerStart(const Row &row, int first)
{
    int i = first - 1;
    while (i >= 0 && isBlank(row.kindAt(i)))
        --i;
    if (i < 0)
        return first;
    const int k = row.kindAt(i);
    if (takesArgument(k))
        return i;
    if (k == TK_ROOT) {
        if (i >= 1 && row.kindAt(i - 1) == TK_CLOSE) {
            const int open = row.matchingOpen(i - 1);
            return open >= 0 ? open : i;
        }
        return i >= 1 && isSingleOperand(row.kindAt(i - 1)) ? i - 1 : i;
    }
    if (k == TK_CLOSE) {
        // sin^2 x, log\2 x: the script stands between the function and its argument.
        const int open = row.matchingOpen(i);
        if (open >= 2 && (row.kindAt(open - 1) == TK_POWER || row.kindAt(open - 1) == TK_SUBSCRIPT)
            && row.kindAt(open - 2) == TK_FUNCTION)
            return open - 2;
        return first;
    }
    // sin2x, log2 8: the number is the function's power or base.
    if (k == TK_NUMBER && i >= 1 && row.kindAt(i - 1) == TK_FUNCTION)
        return i - 1;
    return first;
}

// Last index of a bracket pair closing at close, with a power and its argument after it.
template <typename Row>
int withPowerAfter(const Row &row, int close)
{
    if (row.kindAt(close + 1) != TK_POWER)
        return close;
    const int power = close + 1;
    if (row.kindAt(power + 1) == TK_OPEN) {
        const int end = row.matchingClose(power + 1);
        return end >= 0 ? end : row.count() - 1;
    }
    return power + 1 < row.count() ? power + 1 : power;
}

// Last index of the radicand of the root at r (a bracket pair or a run of single
// operands after blanks); r itself when there is none.
template <typename Row>
int radicandEnd(const Row &row, int r)
{
    int k = r + 1;
    while (isBlank(row.kindAt(k)))
        ++k;
    if (row.kindAt(k) == TK_OPEN) {
        const int close = row.matchingClose(k);
        return close >= 0 ? close : row.count() - 1;
    }
    int e = k;
    while (isSingleOperand(row.kindAt(e)))
        ++e;
    return e > k ? e - 1 : r;
}

// Last index of the argument of the function, root or arc at j: its script or base
// number, blanks, then a bracket pair (with a power after it) or a run; the last
// token of the function itself when no argument follows.
template <typename Row>
int argumentEnd(const Row &row, int j, int kind)
{
    int last = j;
    if (row.kindAt(j) == TK_FUNCTION) {
        const int next = row.kindAt(j + 1);
        if ((next == TK_POWER || next == TK_SUBSCRIPT) && row.kindAt(j + 2) == TK_OPEN) {
            last = row.matchingClose(j + 2);
            if (last < 0)
                return row.count() - 1;
        } else if (next == TK_NUMBER) {
            last = j + 1;
        }
    }
    int k = last + 1;
    while (isBlank(row.kindAt(k)))
        ++k;
    if (row.kindAt(k) == TK_OPEN) {
        const int close = row.matchingClose(k);
        return close >= 0 ? withPowerAfter(row, close) : row.count() - 1;
    }
    const int e = rightRunEnd(row, k, kind);
    return e > k ? e - 1 : last;
}

// The last index of the right operand from j when it is a function, root or arc with
// its argument, or a root's index with its root (1/sqrt(2), 1/3root8); -1 when the
// operand is a plain bracket pair or run.
template <typename Row>
int takerOperandEnd(const Row &row, int j, int kind)
{
    const int first = row.kindAt(j);
    if (takesArgument(first))
        return argumentEnd(row, j, kind);
    if (first == TK_ROOT)
        return radicandEnd(row, j);
    int last;
    if (first == TK_OPEN) {
        last = row.matchingClose(j);
        if (last < 0)
            return -1;
    } else if (isSingleOperand(first) && row.kindAt(j + 1) == TK_ROOT) {
        last = j;
    } else {
        return -1;
    }
    return row.kindAt(last + 1) == TK_ROOT ? radicandEnd(row, last + 1) : -1;
}

// The operands of the separator or operator at b, as the bracketing below takes them:
// first and last index of each, an empty operand having last < first.
struct OperandSpan
{
    int leftFirst;
    int rightLast;
};

template <typename Row>
OperandSpan operandSpan(const Row &row, int b, int kind)
{
    OperandSpan span{b, b};
    const int j = b + 1;
    const int taker = takerOperandEnd(row, j, kind);
    if (taker >= 0) {
        span.rightLast = taker;
    } else if (row.kindAt(j) == TK_OPEN) {
        const int match = row.matchingClose(j);
        span.rightLast = match < 0 ? row.count() - 1 : withPowerAfter(row, match);
    } else {
        span.rightLast = rightRunEnd(row, j, kind) - 1;
    }
    if (b == 0)
        return span;
    if (row.kindAt(b - 1) == TK_CLOSE && !closesPowerArgument(row, b - 1)) {
        const int open = row.matchingOpen(b - 1);
        span.leftFirst = open >= 0 ? takerStart(row, open) : b - 1;
        return span;
    }
    span.leftFirst = takerStart(row, leftRunStart(row, b - 1, kind) + 1);
    return span;
}

// The expression pair a link of a chain built, remembered by a row that can (a gap row):
// the next link to the left finds it as its right operand without scanning the rest.
void rememberExpression(KwETokenList &, int, int, int)
{
}

void rememberExpression(KwEGapRow &row, int open, int close, int nestingLimit)
{
    if (close > open)
        row.rememberPair(open, close, row.nestingDepth(open, close, nestingLimit));
}

// False, with the row left half done, once an operand nests deeper than nestingLimit:
// each operator puts its expression in brackets around the operands, so a chain such
// as 1/1/1/... nests one pair deeper per link, and finding the end of the next operand
// would cost the whole chain again.
template <typename Row>
bool bracketRow(Row &row, int kind, KwETokenFactory *factory, int nestingLimit)
{
    int b = row.count() - 1;
    while (b >= 0) {
        if constexpr (std::is_same<Row, KwETokenList>::value) {
            // Most tokens are neither of the kind nor hold a row: passed over by
            // pointer, the row unchanged meanwhile.
            KwEToken *const *tokens = row.tokens().constData();
            while (b >= 0 && tokens[b]->kind() != kind && tokens[b]->row(0).isEmpty()
                   && tokens[b]->row(1).isEmpty() && tokens[b]->row(2).isEmpty())
                --b;
            if (b < 0)
                break;
        }
        KwEToken *op = row.at(b);
        if (!op->isStackingSeparator(kind)) {
            for (int r = 0; r < 3; ++r) {
                if (!op->row(r).isEmpty() && !op->row(r).bracketOperands(kind, factory, nestingLimit))
                    return false;
            }
            --b;
            continue;
        }

        // The closing bracket of the expression's own pair, followed through the inserts
        // before it; -1 when the operand runs to the row's end unclosed.
        int expressionClose = -1;
        const int j = b + 1;
        const int takerEnd = takerOperandEnd(row, j, kind);
        if (takerEnd >= 0) {
            // A function, root or arc with its argument: its own brackets stay.
            row.insertInvisiblePair(takerEnd + 1, TK_CLOSE, factory);
            row.insertInvisible(b + 1, TK_OPEN, factory);
            expressionClose = takerEnd + 3;
        } else if (row.kindAt(j) == TK_OPEN) {
            const int match = row.matchingCloseWithin(j, nestingLimit);
            if (match == -2)
                return false;
            if (match >= 0 && (row.kindAt(match + 1) == TK_POWER || isMeaningfulBracket(row.textAt(j)))) {
                // A bracket with a power (the power and its argument belong to the
                // operand), or bars: the brackets stay.
                const int argumentEnd = withPowerAfter(row, match);
                row.insertInvisiblePair(argumentEnd + 1, TK_CLOSE, factory);
                row.insertInvisible(b + 1, TK_OPEN, factory);
                expressionClose = argumentEnd + 3;
            } else {
                row.at(j)->clearText();
                if (match >= 0) {
                    row.at(match)->clearText();
                    row.insertInvisible(match + 1, TK_CLOSE, factory);
                    expressionClose = match + 1;
                } else {
                    row.insertInvisiblePair(row.count(), TK_CLOSE, factory);
                }
            }
        } else {
            const int e = rightRunEnd(row, j, kind);
            row.insertInvisiblePair(e, TK_CLOSE, factory);
            row.insertInvisible(b + 1, TK_OPEN, factory);
            expressionClose = e + 2;
        }

        if (b == 0) {
            row.insertInvisible(0, TK_CLOSE, factory);
            row.insertInvisiblePair(0, TK_OPEN, factory);
            break;
        }
        // The walk goes on just left of the operator, through the left operand, so
        // that an operator inside a bracketed operand is built too: (1/2)/(3/4).
        int s;
        if (row.kindAt(b - 1) == TK_CLOSE && !closesPowerArgument(row, b - 1)) {
            const int open = row.matchingOpen(b - 1);
            const int taker = open >= 0 ? takerStart(row, open) : open;
            if (taker == open && open >= 0 && isMeaningfulBracket(row.textAt(b - 1))) {
                s = open - 1;
            } else if (taker == open) {
                row.at(b - 1)->clearText();
                if (open >= 0) {
                    row.at(open)->clearText();
                    // The operator moved one place right: b is now just left of it.
                    row.insertInvisible(open, TK_OPEN, factory);
                    if (expressionClose >= 0)
                        rememberExpression(row, open, expressionClose + 1, nestingLimit);
                } else {
                    b -= 2;
                }
                continue;
            } else {
                // The bracketed argument of a function or root: the whole is the operand.
                s = taker - 1;
            }
        } else {
            s = takerStart(row, leftRunStart(row, b - 1, kind) + 1) - 1;
        }
        row.insertInvisible(b, TK_CLOSE, factory);
        row.insertInvisiblePair(s + 1, TK_OPEN, factory);
        if (expressionClose >= 0)
            rememberExpression(row, s + 1, expressionClose + 3, nestingLimit);
        b += 2; // the operator now stands at b + 3
    }
    return true;
}

// The letters school functions are named by; a bracket after one of them, or after a
// function word, holds the function's arguments.
const char *const functionLetters[] = {"f", "g", "h"};

bool namesFunction(const KwETokenList &row, int i)
{
    const int kind = row.kindAt(i);
    if (kind == TK_FUNCTION || kind == TK_INVFUNCTION)
        return true;
    if (kind != TK_LETTERS)
        return false;
    const QString &text = row.textAt(i);
    return std::any_of(std::begin(functionLetters), std::end(functionLetters),
                       [&text](const char *letter) { return text == QLatin1String(letter); });
}

void markSeparatorsOfRow(KwETokenList &row)
{
    // Most rows (every child row of a line with a separator somewhere) hold none.
    const auto &tokens = row.tokens();
    if (std::none_of(tokens.cbegin(), tokens.cend(),
                     [](const KwEToken *token) { return token->kind() == TK_LISTSEP; }))
        return;
    const int n = row.count();
    // Innermost enclosing open of each token, the match of each open and where the
    // separators stand, in one sweep; on the stack for the short rows most lines are.
    QVarLengthArray<int, 64> enclosing(n);
    QVarLengthArray<int, 64> closeOf(n);
    QVarLengthArray<int, 16> opens;
    QVarLengthArray<int, 16> separators;
    for (int i = 0; i < n; ++i) {
        const int k = row.kindAt(i);
        closeOf[i] = n;
        if (k == TK_CLOSE && !opens.isEmpty()) {
            closeOf[opens.last()] = i;
            opens.removeLast();
        }
        enclosing[i] = opens.isEmpty() ? -1 : opens.last();
        if (k == TK_OPEN)
            opens.append(i);
        else if (k == TK_LISTSEP)
            separators.append(i);
    }

    // Separators directly inside a bracket pair, by the pair's open; the others are
    // loose. Each separator is plain until its pair is found to be filled.
    const int m = separators.size();
    QVarLengthArray<bool, 16> plain(m);
    QVarLengthArray<bool, 16> loose(m);
    for (int s = 0; s < m; ++s) {
        plain[s] = true;
        loose[s] = enclosing[separators[s]] < 0;
    }

    // Each pair once, at its first separator.
    QVarLengthArray<bool, 64> judged(n);
    std::fill(judged.begin(), judged.end(), false);
    QVarLengthArray<bool, 64> covered;
    for (int first = 0; first < m; ++first) {
        const int open = enclosing[separators[first]];
        if (open < 0 || judged[open])
            continue;
        judged[open] = true;
        const int close = closeOf[open];
        // Every token between the brackets must belong to an operand or a separator;
        // blanks directly inside the pair may stand between the columns.
        covered.resize(close - open);
        std::fill(covered.begin(), covered.end(), false);
        // The pair's separators follow its first one in the list, up to its close.
        for (int s = first; s < m && separators[s] < close; ++s) {
            const int b = separators[s];
            if (enclosing[b] != open)
                continue;
            const OperandSpan span = operandSpan(row, b, TK_LISTSEP);
            for (int k = qMax(span.leftFirst, open + 1); k <= qMin(span.rightLast, close - 1); ++k)
                covered[k - open] = true;
            covered[b - open] = true;
        }
        // A bracket right after a function's name holds its arguments, written in a
        // row: f(2,5), g(x,y), log(2,8). A point A(2,3) stays a column vector.
        bool fills = !(open > 0 && namesFunction(row, open - 1));
        for (int k = open + 1; k < close && fills; ++k)
            fills = covered[k - open] || (isBlank(row.kindAt(k)) && enclosing[k] == open);
        for (int s = first; s < m && separators[s] < close; ++s) {
            if (enclosing[separators[s]] == open) {
                loose[s] = !fills;
                plain[s] = !fills;
            }
        }
    }
    // Evaluation limits: one separator between two operands, the left one right after a
    // closing bracket ([x]1,3). A blank after the comma ends the right operand at once:
    // (n-1)d, 2 is a list, not limits.
    for (int s = 0; s < m; ++s) {
        if (!loose[s])
            continue;
        const int b = separators[s];
        const OperandSpan span = operandSpan(row, b, TK_LISTSEP);
        const int before = span.leftFirst - 1;
        if (span.leftFirst < b && span.rightLast > b && before >= 0 && row.kindAt(before) == TK_CLOSE
            && !row.textAt(before).isEmpty() && row.kindAt(span.rightLast + 1) != TK_LISTSEP)
            plain[s] = false;
    }
    for (int s = 0; s < m; ++s)
        row.at(separators[s])->setVariant(plain[s] ? KwEToken::plainSeparator : 0);
}
}

bool KwETokenList::bracketOperands(int kind, KwETokenFactory *factory, int nestingLimit)
{
    if (m_tokens.isEmpty())
        return true;
    if (!factory)
        return true;
    // The separators of a row are marked as it is reached, before it is bracketed: the
    // marks read only the row itself, which the bracketing of the rows around it leaves
    // as it is, so this gives what marking every row first gives, in one walk.
    if (kind == TK_LISTSEP)
        markSeparatorsOfRow(*this);
    // Short rows insert in place; long ones through a gap that follows the walk, with
    // room for the six brackets each operator takes.
    if (count() < 64)
        return bracketRow(*this, kind, factory, nestingLimit);
    int operators = 0;
    for (const KwEToken *token : qAsConst(m_tokens))
        operators += token->isStackingSeparator(kind) ? 1 : 0;
    KwEGapRow row(m_tokens, factory, 6 * operators + 32);
    const bool done = bracketRow(row, kind, factory, nestingLimit);
    if (row.count() != count())
        row.writeTo(*this);
    return done;
}
