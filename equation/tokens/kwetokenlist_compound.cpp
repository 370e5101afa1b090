// Compound passes: fold operators and their bracketed operands into tokens with
// child rows (powers, subscripts, roots, large operators, fractions, matrices,
// bracket groups).
#include "equation/tokens/kwetokenlist.h"

#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {
void makeInvisible(KwEToken *token)
{
    if (token) {
        token->clearText();
        token->setLayoutDirty(true);
    }
}

// Moves n tokens of row from index on to the end of to, a row of a token of the pool,
// in room the pool lends a short row (KwETokenFactory::reserveRow): a span taken out
// into storage of its own was an allocation.
template <typename Row>
void moveSpanInto(KwETokenList &to, Row &row, int index, int n, KwETokenFactory *factory)
{
    index = index < 0 ? 0 : index;
    if (n > row.count() - index)
        n = row.count() - index;
    if (n <= 0)
        return;
    to.reserve(to.count() + n, factory);
    for (int k = 0; k < n; ++k)
        to.append(row.at(index + k));
    row.removeSpan(index, n);
}

// A token with no child rows, which a pass that drops it from the tree may turn into
// the token it builds instead of making one.
[[gnu::always_inline]] inline bool isLeaf(const KwEToken *token)
{
    return token->row(0).isEmpty() && token->row(1).isEmpty() && token->row(2).isEmpty();
}

KwEToken *newSpace(KwETokenFactory *factory)
{
    KwEToken *space = factory->newToken(TK_SPACE);
    space->setText(QStringLiteral(" "));
    return space;
}

// Descent first: the pass is applied to the non-empty child rows of every token; the
// build passes say whether any of them built something. The pass is a member given as
// a template argument, not a lambda: under the sanitizer a callable or a flag on the
// stack of a function that runs on every row costs a frame of the sanitizer's own on
// every call.
template <void (KwETokenList::*Pass)(KwETokenFactory *)>
void descend(const KwETokens &tokens, KwETokenFactory *factory)
{
    for (KwEToken *token : tokens) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty())
                (token->row(r).*Pass)(factory);
        }
    }
}

template <bool (KwETokenList::*Pass)(KwETokenFactory *)>
bool descendBuilding(const KwETokens &tokens, KwETokenFactory *factory)
{
    bool built = false;
    for (KwEToken *token : tokens) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty() && (token->row(r).*Pass)(factory))
                built = true;
        }
    }
    return built;
}

template <bool (KwETokenList::*Pass)(int, KwETokenFactory *)>
bool descendBuilding(const KwETokens &tokens, int kind, KwETokenFactory *factory)
{
    bool built = false;
    for (KwEToken *token : tokens) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty() && (token->row(r).*Pass)(kind, factory))
                built = true;
        }
    }
    return built;
}
}

namespace {
enum class OperandForm { Script, Radicand, Prefix, Infix };

void buildRightOperandsIn(KwETokenList &list, int lastOperator, int kind, OperandForm form,
                          KwETokenFactory *factory);

// Builds, for each token of the kind from the end, a new token holding its right
// operand in child 0 (and, for roots and infix operators, a bracketed left operand in
// child 1). False when the row holds no token of the kind. It runs on every row; the
// building, with its temporaries, is in a function of its own (see descend).
bool buildRightOperands(KwETokenList &list, int kind, OperandForm form, KwETokenFactory *factory)
{
    KwEToken *const *tokens = list.begin();
    for (int i = list.count() - 1; i >= 0; --i) {
        if (tokens[i]->kind() == kind) {
            buildRightOperandsIn(list, i, kind, form, factory);
            return true;
        }
    }
    return false;
}

// lastOperator: the last token of the kind in the row.
Q_NEVER_INLINE void buildRightOperandsIn(KwETokenList &list, int lastOperator, int kind,
                                         OperandForm form, KwETokenFactory *factory)
{
    // Right to left, in place: the tokens right of the scan position stand, built, in
    // row[top, n), so a right operand is the span at top (one token, or from an opening
    // bracket to its match or the end), and what is written never reaches left of what
    // is still to be read. At the end the row is moved to the front. The tokens after
    // the last operator stand where they are.
    KwETokens &tokens = list.tokensInPlace();
    const int n = tokens.count();
    KwEToken **row = tokens.data();
    int top = lastOperator + 1;
    for (int i = lastOperator; i >= 0; --i) {
        KwEToken *token = row[i];
        if (token->kind() != kind) {
            row[--top] = token;
            continue;
        }
        // The operator leaves the row: it becomes the token that holds its operands.
        KwEToken *built = isLeaf(token) ? token : factory->newToken(kind);
        built->set(kind,
                   form == OperandForm::Radicand || form == OperandForm::Infix ? token->text()
                                                                               : QString(),
                   QString(), 0);
        if (top < n) {
            int last = top;
            if (row[top]->kind() == TK_OPEN) {
                last = n - 1;
                int depth = 0;
                for (int k = top; k < n; ++k) {
                    const int k2 = row[k]->kind();
                    if (k2 == TK_OPEN) {
                        ++depth;
                    } else if (k2 == TK_CLOSE && --depth == 0) {
                        last = k;
                        break;
                    }
                }
            }
            if (form != OperandForm::Script) {
                // Operand brackets at both ends only group; they draw nothing.
                if (row[top]->kind() == TK_OPEN)
                    makeInvisible(row[top]);
                if (row[last]->kind() == TK_CLOSE)
                    makeInvisible(row[last]);
            }
            KwETokenList &operand = built->row(0);
            operand.reserve(last - top + 1, factory);
            for (int k = top; k <= last; ++k)
                operand.append(row[k]);
            top = last + 1;
        }
        if ((form == OperandForm::Radicand && kind == TK_ROOT) || form == OperandForm::Infix) {
            if (i > 0 && list.kindAt(i - 1) == TK_CLOSE) {
                const int open = list.matchingOpen(i - 1);
                if (open >= 0) {
                    makeInvisible(list.at(open));
                    makeInvisible(list.at(i - 1));
                    built->row(1).reserve(i - open, factory);
                    for (int k = open; k < i; ++k)
                        built->row(1).append(list.at(k));
                    i = open;
                }
            }
        }
        if (form == OperandForm::Infix) {
            KwETokenList &right = built->row(0);
            if (right.count() == 2 && right.kindAt(0) == TK_OPEN && right.kindAt(1) == TK_CLOSE)
                right.insert(1, newSpace(factory));
            if (built->row(1).isEmpty())
                built->row(1).append(newSpace(factory));
        }
        row[--top] = built;
    }
    if (top > 0) {
        std::move(row + top, row + n, row);
        tokens.resize(n - top);
    }
    list.setLayoutDirty(true);
}
}

bool KwETokenList::buildPowers(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    return buildRightOperands(*this, TK_POWER, OperandForm::Script, factory);
}

void KwETokenList::attachArrowsOver(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return;
    descend<&KwETokenList::attachArrowsOver>(m_tokens, factory);
    if (count() < 2)
        return;
    for (int i = count() - 2; i >= 0; --i) {
        const int kind = kindAt(i);
        if (kind != TK_ARROWRIGHT && kind != TK_ARROWLEFT && kind != TK_ARROWBOTH)
            continue;
        KwEToken *arrow = at(i);
        if (kindAt(i + 1) == TK_LETTERS) {
            arrow->row(0).clear();
            arrow->row(0).append(takeAt(i + 1));
        } else if (kindAt(i + 1) == TK_OPEN) {
            const int close = matchingClose(i + 1);
            const int end = close >= 0 ? close : count() - 1;
            makeInvisible(at(i + 1));
            if (close >= 0)
                makeInvisible(at(close));
            arrow->row(0).clear();
            moveSpanInto(arrow->row(0), *this, i + 1, end - i, factory);
        }
    }
}

bool KwETokenList::buildSubscripts(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built = descendBuilding<&KwETokenList::buildSubscripts>(m_tokens, factory);
    return buildRightOperands(*this, TK_SUBSCRIPT, OperandForm::Script, factory) || built;
}

bool KwETokenList::buildSquareRoots(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built = descendBuilding<&KwETokenList::buildSquareRoots>(m_tokens, factory);
    return buildRightOperands(*this, TK_SQRT, OperandForm::Radicand, factory) || built;
}

bool KwETokenList::buildRoots(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built = descendBuilding<&KwETokenList::buildRoots>(m_tokens, factory);
    return buildRightOperands(*this, TK_ROOT, OperandForm::Radicand, factory) || built;
}

namespace {
// Where the operand of a large operator that starts at first ends: at a blank outside
// the brackets opened in it, or at the closing bracket of the group the operator stands
// in. The fraction pass has not run yet, so a numerator is still the invisible pair the
// operand bracketing put around it, and an operand that ran past its closing bracket
// would take the slash and the denominator with it ((sum(i=1,n) x\i)/n).
template <typename Row>
int operandEnd(const Row &row, int first)
{
    int q = first;
    int depth = 0;
    while (q < row.count()) {
        const int k = row.kindAt(q);
        if (depth < 1 && (k == TK_SPACE || k == TK_CLOSE))
            break;
        if (k == TK_OPEN)
            ++depth;
        else if (k == TK_CLOSE)
            --depth;
        ++q;
    }
    return q;
}

template <typename Row>
void attachBigOperators(Row &row, int last, KwETokenFactory *factory)
{
    for (int i = last; i >= 0; --i) {
        if (row.kindAt(i) != TK_BIGOP)
            continue;
        KwEToken *op = row.at(i);
        const KwEOperator meaning = op->operatorKind();
        if (row.kindAt(i + 1) == TK_OPEN && !row.textAt(i + 1).isEmpty()) {
            const int close = row.matchingClose(i + 1);
            const int insideEnd = close >= 0 ? close - 1 : row.count() - 1; // inclusive
            int separator = -1;
            for (int k = insideEnd; k >= i + 2; --k) {
                if (row.kindAt(k) == TK_LISTSEP) {
                    separator = k;
                    break;
                }
            }
            for (int r = 0; r < 3; ++r)
                op->row(r).clear();
            // Operand after the limits: p .. q, moved once the limits are taken (it stands
            // right of them).
            int operandFirst = 0;
            int operandCount = 0;
            int after = close >= 0 ? close + 1 : row.count();
            if (close >= 0 && takesOperand(meaning)) {
                operandFirst = after;
                if (row.kindAt(operandFirst) == TK_SPACE)
                    ++operandFirst;
                operandCount = operandEnd(row, operandFirst) - operandFirst;
            }
            // Invisible pairs around the separator (the operand bracketing of the list
            // separator wraps both limits in one) would be cut in two by the split,
            // leaving an unmatched invisible bracket in each limit; they are dropped.
            QVarLengthArray<bool, 32> dropped(qMax(0, insideEnd - i - 1));
            std::fill(dropped.begin(), dropped.end(), false);
            if (separator >= 0) {
                QVarLengthArray<int, 16> opens;
                for (int k = i + 2; k <= insideEnd; ++k) {
                    const int kind = row.kindAt(k);
                    if (kind == TK_OPEN) {
                        opens.append(k);
                    } else if (kind == TK_CLOSE && !opens.isEmpty()) {
                        const int open = opens.last();
                        opens.removeLast();
                        if (open < separator && k > separator && row.at(open)->isInvisibleBracket()
                            && row.at(k)->isInvisibleBracket()) {
                            dropped[open - i - 2] = true;
                            dropped[k - i - 2] = true;
                        }
                    }
                }
            }
            // Each limit in room the pool lends, reserved for all it takes.
            int limitCount[2] = {0, 0};
            for (int k = i + 2; k <= insideEnd; ++k) {
                if (k != separator && !dropped[k - i - 2])
                    ++limitCount[separator < 0 || k < separator ? 0 : 1];
            }
            op->row(0).reserve(limitCount[0], factory);
            op->row(1).reserve(limitCount[1], factory);
            for (int k = i + 2; k <= insideEnd; ++k) {
                if (k == separator || dropped[k - i - 2])
                    continue;
                op->row(separator < 0 || k < separator ? 0 : 1).append(row.at(k));
            }
            moveSpanInto(op->row(2), row, operandFirst, operandCount, factory);
            if (meaning == KwEOperator::Limit) {
                KwETokenList &lower = op->row(0);
                const int signKind = lower.kindAt(lower.count() - 1);
                if (signKind == TK_PLUS || signKind == TK_MINUS) {
                    KwEToken *power = factory->newToken(TK_POWER);
                    KwEToken *sign = factory->newToken(signKind);
                    sign->setText(signKind == TK_PLUS ? QStringLiteral("+") : QStringLiteral("-"));
                    power->row(0).append(sign);
                    lower.takeAt(lower.count() - 1);
                    lower.append(power);
                }
            }
            // Every token moved into the three rows stood right of the operator and was
            // attached already (the scan runs leftwards, after the descent): walking the
            // rows again would cost a chain of operators the square of its length.
            const int spanEnd = close >= 0 ? close : row.count() - 1;
            row.removeSpan(i + 1, spanEnd - i);
            continue;
        }
        if ((meaning == KwEOperator::Box || meaning == KwEOperator::Cancel) && op->row(0).isEmpty()) {
            op->row(0).append(newSpace(factory));
        } else if (takesOperand(meaning)) {
            int p = i + 1;
            if (row.kindAt(p) == TK_SPACE)
                ++p;
            moveSpanInto(op->row(2), row, p, operandEnd(row, p) - p, factory);
        }
    }
}
}

void KwETokenList::attachBigOperatorArguments(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return;
    descend<&KwETokenList::attachBigOperatorArguments>(m_tokens, factory);
    // The last operator, found by pointer: the walk goes leftwards from it, and most rows
    // hold none.
    KwEToken *const *tokens = m_tokens.cbegin();
    int last = count() - 1;
    while (last >= 0 && tokens[last]->kind() != TK_BIGOP)
        --last;
    if (last < 0)
        return;
    if (count() < 64) {
        attachBigOperators(*this, last, factory);
        return;
    }
    KwEGapRow row(m_tokens, factory);
    attachBigOperators(row, last, factory);
    row.writeTo(*this);
}

bool KwETokenList::buildPrefixOperator(int kind, KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built =
        descendBuilding<&KwETokenList::buildPrefixOperator>(m_tokens, kind, factory);
    return buildRightOperands(*this, kind, OperandForm::Prefix, factory) || built;
}

bool KwETokenList::buildInfixOperator(int kind, KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built =
        descendBuilding<&KwETokenList::buildInfixOperator>(m_tokens, kind, factory);
    return buildRightOperands(*this, kind, OperandForm::Infix, factory) || built;
}

namespace {
bool foldRowSeparators(KwETokenList &list, int separatorKind, KwETokenFactory *factory);

// From the separator at last leftwards (none stands right of it).
template <typename Row>
void foldSeparators(Row &row, int last, int separatorKind, KwETokenFactory *factory)
{
    for (int i = last; i >= 0; --i) {
        KwEToken *separator = row.at(i);
        if (!separator->isStackingSeparator(separatorKind))
            continue;
        // Operands as the bracket passes left them; a missing bracket gives an empty
        // operand, and only the enclosing pair itself is ever dropped.
        int c = row.matchingClose(i + 1);
        if (i + 1 >= row.count())
            c = i;
        else if (c < 0)
            c = row.count() - 1;
        int d = row.matchingOpen(i - 1);
        if (d < 0)
            d = i;
        // The separator leaves the row: it becomes the fraction or matrix itself.
        const int builtKind = separatorKind == TK_DIVIDE ? TK_FRACTION : TK_MATRIX;
        KwEToken *built = isLeaf(separator) ? separator : factory->newToken(builtKind);
        built->set(builtKind, separatorKind == TK_DIVIDE ? QStringLiteral("/") : QString(),
                   QString(), 0);
        built->row(0).reserve(i - d, factory);
        for (int k = d; k < i; ++k)
            built->row(0).append(row.at(k));
        built->row(1).reserve(c - i, factory);
        for (int k = i + 1; k <= c; ++k)
            built->row(1).append(row.at(k));
        // The tokens moved into the new rows have had their own rows folded already
        // (the descent comes first, and fractions are built folded), so only the new
        // rows themselves are folded; descending again would make a chain a/b/c/...
        // cost the square of its length.
        for (int r = 0; r < 3; ++r)
            foldRowSeparators(built->row(r), separatorKind, factory);
        int from = d;
        int to = c;
        KwEToken *pairOpen = nullptr;
        KwEToken *pairClose = nullptr;
        if (from - 1 >= 0 && row.kindAt(from - 1) == TK_OPEN && row.at(from - 1)->isInvisibleBracket()
            && to + 1 < row.count() && row.kindAt(to + 1) == TK_CLOSE
            && row.at(to + 1)->isInvisibleBracket()) {
            --from;
            ++to;
            pairOpen = row.at(from);
            pairClose = row.at(to);
        }
        row.removeSpan(from, to - from + 1);
        row.insert(from, built);
        if (separatorKind == TK_DIVIDE) {
            // A fraction stands in invisible brackets of its own: the enclosing pair just
            // taken out, when there was one.
            if (pairOpen && isLeaf(pairOpen) && isLeaf(pairClose)) {
                pairClose->set(TK_CLOSE, QString(), QString(), 0);
                pairOpen->set(TK_OPEN, QString(), QString(), 0);
                row.insert(from + 1, pairClose);
                row.insert(from, pairOpen);
            } else {
                row.insertInvisible(from + 1, TK_CLOSE, factory);
                row.insertInvisible(from, TK_OPEN, factory);
            }
            i = from + 1;
        } else {
            i = from;
        }
    }
}
}

namespace {
// Apart from foldRowSeparators, which runs on every row a fold builds: a function
// with a gap row on its stack costs a frame of the sanitizer's own on every call.
Q_NEVER_INLINE void foldLongRowSeparators(KwETokenList &list, int last, int separatorKind,
                                           KwETokenFactory *factory)
{
    KwEGapRow row(list.tokens(), factory);
    foldSeparators(row, last, separatorKind, factory);
    row.writeTo(list);
}

// False when the row holds no separator of the kind to fold.
bool foldRowSeparators(KwETokenList &list, int separatorKind, KwETokenFactory *factory)
{
    // The last separator, found by pointer: the fold walks leftwards from it.
    KwEToken *const *tokens = list.begin();
    int last = list.count() - 1;
    while (last >= 0 && !tokens[last]->isStackingSeparator(separatorKind))
        --last;
    if (last < 0)
        return false;
    if (list.count() < 64)
        foldSeparators(list, last, separatorKind, factory);
    else
        foldLongRowSeparators(list, last, separatorKind, factory);
    return true;
}
}

bool KwETokenList::buildFractions(int separatorKind, KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    const bool built =
        descendBuilding<&KwETokenList::buildFractions>(m_tokens, separatorKind, factory);
    return foldRowSeparators(*this, separatorKind, factory) || built;
}

namespace {
// A group is made once a group and buildGroups runs on every row: what would put a
// temporary on their stack (a static's initialiser, a joined text, the grouping of a row
// with brackets) is in functions of its own, since under the sanitizer a stack with such
// a temporary costs a frame of the sanitizer's own on every call.
// The text of a group that only groups (most groups: the operand brackets), made when
// the library loads, so that a group takes it without a call or the guard of a static
// made on first use.
const QString invisibleGroupTextStorage = QStringLiteral(",");
[[gnu::always_inline]] inline const QString &invisibleGroupText()
{
    return invisibleGroupTextStorage;
}

// The texts of the pairs most groups have, closed or not (close null), or null.
Q_NEVER_INLINE const QString *commonGroupText(QChar open, QChar close)
{
    static const QString texts[] = {QStringLiteral("(,)"), QStringLiteral("[,]"),
                                    QStringLiteral("{,}"), QStringLiteral("|,|"),
                                    QStringLiteral("(,"),  QStringLiteral("[,"),
                                    QStringLiteral("{,"),  QStringLiteral("|,")};
    for (const QString &text : texts) {
        if (text.at(0) == open && (text.size() == 3 ? text.at(2) == close : close.isNull()))
            return &text;
    }
    return nullptr;
}

Q_NEVER_INLINE QString joinedGroupText(const QString &open, const QString &close)
{
    return open + QLatin1Char(',') + close;
}

// The shared "open,close" text of a group of these brackets (close null for a bracket
// left open), or null when the pair is none of the common ones.
const QString *sharedGroupText(const KwEToken *open, const KwEToken *close)
{
    const QString &openText = open->text();
    const int closeSize = close ? close->text().size() : 0;
    if (openText.isEmpty() && closeSize == 0)
        return &invisibleGroupText();
    if (openText.size() == 1 && closeSize <= 1)
        return commonGroupText(openText.at(0), closeSize == 0 ? QChar() : close->text().at(0));
    return nullptr;
}

// A group of brackets of other texts: their texts joined.
Q_NEVER_INLINE void setJoinedGroupText(KwEToken *group, const KwEToken *open,
                                       const KwEToken *close)
{
    group->set(TK_GROUP, joinedGroupText(open->text(), close ? close->text() : QString()),
               QString(), 0);
}

Q_NEVER_INLINE const QString &spaceText()
{
    static const QString text = QStringLiteral(" ");
    return text;
}

int groupBracketPairs(KwETokenList &list, int first, KwETokenFactory *factory,
                      const int *below, bool &built);

// buildGroups on a row and, before it, on its child rows; gives the row's levels as
// built (a token and its rows count one, an empty row none) when Count is set, else 0
// (a small tree needs no count). built is shared by the whole walk (see above).
template <bool Count>
int groupRowLevels(KwETokenList &list, KwETokenFactory *factory, bool &built)
{
    const KwETokens &tokens = list.tokens();
    if (tokens.isEmpty())
        return 0;
    // By pointer, the count read once: the walk below changes only the child rows.
    KwEToken *const *items = tokens.cbegin();
    const int n = tokens.count();
    // The first bracket: the grouping starts there.
    int first = 0;
    while (first < n && items[first]->kind() != TK_OPEN && items[first]->kind() != TK_CLOSE)
        ++first;
    const bool anyBracket = first < n;
    // The levels below each token, kept for the grouping, which moves tokens into
    // groups a level deeper; the rows below use the room above this row's stretch.
    // Written by index, not appended: an append takes the number by reference, which
    // would put it on the stack.
    KwEScratchNumbers &below = factory->levelRoom();
    const size_t base = below.size();
    if (Count && anyBracket)
        below.resize(base + size_t(n));
    int most = 0;
    for (int i = 0; i < n; ++i) {
        KwEToken *token = items[i];
        int levels = 0;
        for (int r = 0; r < 3; ++r) {
            KwETokenList &row = token->row(r);
            if (!row.isEmpty())
                levels = std::max(levels, groupRowLevels<Count>(row, factory, built));
        }
        if (Count) {
            most = std::max(most, levels);
            if (anyBracket)
                below[base + size_t(i)] = levels;
        }
    }
    if (!anyBracket)
        return Count ? 1 + most : 0;
    const int levels =
        groupBracketPairs(list, first, factory, Count ? below.data() + base : nullptr, built);
    if (Count)
        below.resize(base);
    return levels;
}
}

bool KwETokenList::buildGroups(KwETokenFactory *factory, int *levels)
{
    bool built = false;
    if (levels)
        *levels = groupRowLevels<true>(*this, factory, built);
    else
        groupRowLevels<false>(*this, factory, built);
    return built;
}

namespace {
// The groups of buildGroups for a row that holds a bracket, given the levels below each
// of its tokens (or null: none counted); gives the row's levels as grouped (or 0). Sets
// built when it changed the row.
// Every opening bracket becomes a group, closed or not, so a token lies in as many
// groups as brackets are open when the sweep reaches it, each a level deeper.
// The group of the bracket at openAt in row[0, end) and close (null for a bracket left
// open) around what follows it there, in their place; gives the new end. The pair's
// brackets leave the tree, so
// the opening one becomes the group and the closing one the blank of an empty group: a
// long chain of groups makes no further tokens.
int closeGroup(KwEToken **row, int end, int openAt, KwEToken *close, KwETokenFactory *factory)
{
    KwEToken *open = row[openAt];
    KwEToken *group = isLeaf(open) ? open : factory->newToken(TK_GROUP);
    if (const QString *text = sharedGroupText(open, close))
        group->set(TK_GROUP, *text);
    else
        setJoinedGroupText(group, open, close);
    // Into the room a recycled token's long row kept from the previous tree, if it has
    // enough; else in room the pool lends a short row, or in one allocation.
    KwETokenList &content = group->row(0);
    content.reserve(end - openAt - 1, factory);
    for (int k = openAt + 1; k < end; ++k)
        content.append(row[k]);
    if (content.isEmpty()) {
        if (close && isLeaf(close)) {
            close->set(TK_SPACE, spaceText());
            content.append(close);
        } else {
            content.append(newSpace(factory));
        }
    }
    row[openAt] = group;
    return openAt + 1;
}

Q_NEVER_INLINE int groupBracketPairs(KwETokenList &list, int first, KwETokenFactory *factory,
                                     const int *below, bool &built)
{
    // One sweep with a stack of where the open brackets stand gives the same groups as
    // repeatedly taking the innermost pair of the leftmost closing bracket. A group takes
    // the place of its opening bracket and its content leaves the row, so the row as
    // grouped so far, row[0, end), never reaches past the token read: it is written in
    // place.
    KwETokens &tokens = list.tokensInPlace();
    const int n = tokens.count();
    KwEToken **row = tokens.data();
    int most = 0;
    // The stack is written by index: an append takes its number by reference, which
    // would put it on this function's stack.
    KwEScratchNumbers &opens = factory->openRoom();
    int openCount = 0;
    // The tokens before the first bracket stay where they are, in no group.
    int end = first;
    if (below) {
        for (int i = 0; i < first; ++i)
            most = std::max(most, below[i]);
    }
    bool changed = false;
    for (int i = first; i < n; ++i) {
        KwEToken *token = row[i];
        if (token->kind() == TK_OPEN) {
            if (openCount == int(opens.size()))
                opens.resize(opens.size() * 2 + 16);
            opens[size_t(openCount++)] = end;
            row[end++] = token;
        } else if (token->kind() == TK_CLOSE && openCount > 0) {
            end = closeGroup(row, end, opens[size_t(--openCount)], token, factory);
            // Its content holds a token at least (a blank when empty).
            most = std::max(most, openCount + 1);
            changed = true;
        } else {
            row[end++] = token;
            if (below)
                most = std::max(most, openCount + below[i]);
        }
    }
    while (openCount > 0) {
        end = closeGroup(row, end, opens[size_t(--openCount)], nullptr, factory);
        most = std::max(most, openCount + 1);
        changed = true;
    }
    if (changed) {
        if (end < n)
            tokens.resize(end);
        list.setLayoutDirty(true);
        built = true;
    }
    return below ? 1 + most : 0;
}
}

void KwETokenList::buildBracketMatrices(int minimum, KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return;
    minimum = qBound(0, minimum, 1);
    for (KwEToken *token : qAsConst(m_tokens)) {
        // Most rows are empty: not called into.
        if (!token->row(0).isEmpty())
            token->row(0).buildBracketMatrices(minimum, factory);
        if (!token->row(1).isEmpty())
            token->row(1).buildBracketMatrices(minimum, factory);
    }
    auto rowsOf = [](const KwEToken *matrix) { return matrixRowCount(matrix); };
    for (int i = 0; i < count(); ++i) {
        if (kindAt(i) != TK_MATRIX)
            continue;
        int end = i;
        int rows = 0;
        while (end < count()) {
            const int k = kindAt(end);
            if (k == TK_MATRIX)
                rows = qMax(rows, rowsOf(at(end)));
            else if (k != TK_SPACE && k != TK_HARDSPACE)
                break;
            ++end;
        }
        if (end - i <= minimum)
            continue;
        KwEToken *matrix = factory->newToken(TK_BRACKETMATRIX);
        KwETokenList &cells = matrix->row(0);
        for (int k = i; k < end; ++k) {
            KwEToken *token = at(k);
            if (token->kind() != TK_MATRIX) {
                cells.append(token);
                continue;
            }
            int placed = 0;
            const KwEToken *row = token;
            while (row && placed < rows) {
                KwEToken *cell = row->row(0).first();
                const KwEToken *next = row->row(1).first();
                cells.append(cell ? cell : factory->newToken(TK_GROUP));
                ++placed;
                if (next && next->kind() != TK_MATRIX) {
                    if (placed < rows) {
                        cells.append(const_cast<KwEToken *>(next));
                        ++placed;
                    }
                    break;
                }
                row = next;
            }
            for (; placed < rows; ++placed)
                cells.append(factory->newToken(TK_GROUP));
        }
        removeSpan(i, end - i);
        insert(i, matrix);
    }
}
