// Operand grouping of "/", "&" and the list separator: each operand in its own
// invisible bracket pair and the whole expression in one more, the form the
// fraction and matrix passes rely on.
#include "equation/tokens/kwetokenlist.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetokenfactory.h"

namespace {
bool isRunKind(int kind)
{
    return kind == TK_NUMBER || kind == TK_POWER || kind == TK_LETTERS || kind == TK_UNIT
        || kind == TK_GREEK;
}

// True when the closing bracket at close ends the argument of a power.
template <typename Row>
bool closesPowerArgument(const Row &row, int close)
{
    const int open = row.matchingOpen(close);
    return open >= 1 && row.kindAt(open - 1) == TK_POWER;
}

// Start (the index before it) of the left operand that ends at last: a run of operand
// tokens, where a power brings its argument and a bracketed base (x^2/2, (a+b)^2/c).
template <typename Row>
int leftRunStart(const Row &row, int last, int kind)
{
    int s = last;
    while (s >= 0) {
        const int k = row.kindAt(s);
        if (k == TK_CLOSE) {
            const int open = row.matchingOpen(s);
            if (open >= 1 && row.kindAt(open - 1) == TK_POWER) {
                s = open - 1;
                continue;
            }
            if (open >= 0 && s < last && row.kindAt(s + 1) == TK_POWER)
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

template <typename Row>
void bracketRow(Row &row, int kind, KwETokenFactory *factory)
{
    int b = row.count() - 1;
    while (b >= 0) {
        KwEToken *op = row.at(b);
        if (op->kind() != kind) {
            for (int r = 0; r < 3; ++r) {
                if (!op->row(r).isEmpty())
                    op->row(r).bracketOperands(kind, factory);
            }
            --b;
            continue;
        }

        const int j = b + 1;
        if (row.kindAt(j) == TK_OPEN) {
            const int match = row.matchingClose(j);
            if (match >= 0 && row.kindAt(match + 1) == TK_POWER) {
                // A bracket with a power: the power and its argument belong to the operand.
                const int power = match + 1;
                int argumentEnd = power;
                if (row.kindAt(power + 1) == TK_OPEN) {
                    const int close = row.matchingClose(power + 1);
                    argumentEnd = close >= 0 ? close : row.count() - 1;
                } else if (power + 1 < row.count()) {
                    argumentEnd = power + 1;
                }
                row.insertInvisible(argumentEnd + 1, TK_CLOSE, factory);
                row.insertInvisible(argumentEnd + 1, TK_CLOSE, factory);
                row.insertInvisible(b + 1, TK_OPEN, factory);
            } else {
                row.at(j)->setText(QString());
                if (match >= 0) {
                    row.at(match)->setText(QString());
                    row.insertInvisible(match + 1, TK_CLOSE, factory);
                } else {
                    row.insertInvisible(row.count(), TK_CLOSE, factory);
                    row.insertInvisible(row.count(), TK_CLOSE, factory);
                }
            }
        } else {
            int e = j;
            while (e < row.count()) {
                const int k = row.kindAt(e);
                if (k == TK_OPEN && e > j && row.kindAt(e - 1) == TK_POWER) {
                    // A power binds tighter than the operator: its argument stays
                    // with the base (1/x^2).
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
            row.insertInvisible(e, TK_CLOSE, factory);
            row.insertInvisible(e, TK_CLOSE, factory);
            row.insertInvisible(b + 1, TK_OPEN, factory);
        }

        if (b == 0) {
            row.insertInvisible(0, TK_CLOSE, factory);
            row.insertInvisible(0, TK_OPEN, factory);
            row.insertInvisible(0, TK_OPEN, factory);
            break;
        }
        // The walk goes on just left of the operator, through the left operand, so
        // that an operator inside a bracketed operand is built too: (1/2)/(3/4).
        if (row.kindAt(b - 1) == TK_CLOSE && !closesPowerArgument(row, b - 1)) {
            row.at(b - 1)->setText(QString());
            const int open = row.matchingOpen(b - 1);
            if (open >= 0) {
                row.at(open)->setText(QString());
                // The operator moved one place right: b is now just left of it.
                row.insertInvisible(open, TK_OPEN, factory);
            } else {
                b -= 2;
            }
            continue;
        }
        const int s = leftRunStart(row, b - 1, kind);
        row.insertInvisible(b, TK_CLOSE, factory);
        row.insertInvisible(s + 1, TK_OPEN, factory);
        row.insertInvisible(s + 1, TK_OPEN, factory);
        b += 2; // the operator now stands at b + 3
    }
}
}

void KwETokenList::bracketOperands(int kind, KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return;
    if (!factory)
        return;
    // Short rows insert in place; long ones through a gap that follows the walk.
    if (count() < 64) {
        bracketRow(*this, kind, factory);
        return;
    }
    KwEGapRow row(m_tokens);
    bracketRow(row, kind, factory);
    if (row.count() != count())
        setTokens(row.toList());
}
