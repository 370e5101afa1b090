/*
 * Holds one row of an equation's token tree and does the edits and searches the parse and layout
 * passes need on it. Raw text tokens are split into smaller ones by splitRaw, which lex drives
 * with a character class; bracket matching then finds the spans that other edits insert around,
 * take out or remove. The row keeps only pointers: tokens are made and owned by a KwETokenFactory,
 * so dropping one from a row does not destroy it. Edits of the row's contents set m_layoutDirty on
 * this row alone, while markForLayout carries the mark down into the child rows.
 */
#include "equation/tokens/kwetokenlist.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"

#include <utility>

QString KwETokenList::textAt(int index) const
{
    const KwEToken *token = at(index);
    return token ? token->text() : QString();
}

void KwETokenList::insert(int index, KwEToken *token)
{
    // Clamped by hand: qBound takes its numbers by reference, which under the sanitizers
    // puts them on the stack, a frame of their own on every call.
    const int count = m_tokens.count();
    m_tokens.insert(index < 0 ? 0 : index > count ? count : index, token);
    m_layoutDirty = true;
}

// An index outside the row gives null and leaves the layout mark as it was. The token returned
// stays valid without a row, since the pool keeps it until its next reset.
KwEToken *KwETokenList::takeAt(int index)
{
    if (index < 0 || index >= m_tokens.count())
        return nullptr;
    m_layoutDirty = true;
    return m_tokens.takeAt(index);
}

void KwETokenList::removeAt(int index)
{
    takeAt(index);
}

void KwETokenList::clear()
{
    m_tokens.clear();
    m_layoutDirty = true;
}

// Goes through the pool because a short row may get storage lent from it, which the pool takes
// back at its next reset. So factory must not be null, and the row must be one that is not reached
// after that reset. Asking for 2 places in a row without room lends 3.
void KwETokenList::reserve(int count, KwETokenFactory *factory)
{
    factory->reserveRow(m_tokens, count);
}

void KwETokenList::setTokens(const KwETokens &tokens)
{
    m_tokens = tokens;
    m_layoutDirty = true;
}

void KwETokenList::setTokens(KwETokens &&tokens)
{
    m_tokens = std::move(tokens);
    m_layoutDirty = true;
}

// With 4 tokens, index 2 and count 5, count becomes 2 and the last two go. An index past the end
// makes count negative, so nothing is removed and the row is not marked.
void KwETokenList::removeSpan(int index, int count)
{
    // Clamped by hand, as insert does.
    index = index < 0 ? 0 : index;
    if (count > m_tokens.count() - index)
        count = m_tokens.count() - index;
    if (count <= 0)
        return;
    m_tokens.remove(index, count);
    m_layoutDirty = true;
}

KwETokens KwETokenList::takeSpan(int index, int count)
{
    index = qMax(0, index);
    count = qMin(count, m_tokens.count() - index);
    if (count <= 0)
        return {};
    // The pointers are copied out before the erase, which closes the gap and would lose them.
    KwETokens span = m_tokens.mid(index, count);
    m_tokens.erase(m_tokens.begin() + index, m_tokens.begin() + index + count);
    m_layoutDirty = true;
    return span;
}

KwEToken *KwETokenList::insertNew(int index, int kind, KwETokenFactory *factory)
{
    if (!factory)
        return nullptr;
    KwEToken *token = factory->newToken(kind);
    // A power token is given its sign here because newToken(kind) makes it without text; the other
    // kinds are left without any.
    if (kind == TK_POWER)
        token->setText(QStringLiteral("^"));
    insert(index, token);
    return token;
}

// Both tokens get the same kind, so one call adds two opens or two closes, not an open with its
// close. Enclosing a span takes one call at each end, and the first call shifts what stands behind
// it by two.
void KwETokenList::insertInvisiblePair(int index, int kind, KwETokenFactory *factory)
{
    if (!factory)
        return;
    // In the order two inserts at index leave them: the one made first after the other.
    KwEToken *second = factory->invisibleBracket(kind);
    KwEToken *first = factory->invisibleBracket(kind);
    const int count = m_tokens.count();
    m_tokens.insertTwo(index < 0 ? 0 : index > count ? count : index, first, second);
    m_layoutDirty = true;
}

// Splits the token at index in three, with end inclusive: "ab12cd" with start 2 and end 3 gives
// "ab", "12" and "cd". The middle stays the same object, so pointers to it hold, and a value that
// isn't empty replaces its text. The outer two are inserted even when their text is empty.
void KwETokenList::cut(int index, int start, int end, int kind, KwETokenFactory *factory,
                       const QString &value, const QString &rest)
{
    KwEToken *token = at(index);
    if (!token || !factory)
        return;
    const QString text = token->text();
    // Both outer tokens take the old kind, so they have to be made before set() changes it.
    KwEToken *left = factory->newToken(token->kind());
    left->setText(text.left(start));
    KwEToken *right = factory->newToken(token->kind());
    right->setText(text.mid(end + 1));
    if (!value.isEmpty())
        token->set(kind, value, rest, 0);
    else
        token->set(kind, text.mid(start, end - start + 1), QString(), 0);
    m_tokens.insert(index, left);
    // The left part has moved the middle to index + 1, so the right part belongs at index + 2.
    m_tokens.insert(index + 2, right);
    m_layoutDirty = true;
}

// Looks for an empty raw token first, so that a row without one is neither rebuilt nor marked for
// layout.
void KwETokenList::removeEmptyText()
{
    bool any = false;
    for (const KwEToken *token : m_tokens) {
        if (token->kind() == TK_TEXT && token->text().isEmpty()) {
            any = true;
            break;
        }
    }
    if (!any)
        return;
    KwETokens kept;
    kept.reserve(m_tokens.count());
    for (KwEToken *token : m_tokens) {
        if (!(token->kind() == TK_TEXT && token->text().isEmpty()))
            kept.append(token);
    }
    setTokens(std::move(kept));
}

void KwETokenList::removeRemoved()
{
    // Runs backwards so that a removal shifts only tokens already looked at.
    for (int i = m_tokens.count() - 1; i >= 0; --i) {
        if (m_tokens.at(i)->kind() == TK_REMOVED)
            removeAt(i);
    }
}

// A token that is not an open bracket is its own end, so callers can treat a single token and a
// bracketed group alike. The result is -1 for an index outside the row or a bracket that is not
// closed.
int KwETokenList::matchingClose(int index) const
{
    if (index < 0 || index >= m_tokens.count())
        return -1;
    if (m_tokens.at(index)->kind() != TK_OPEN)
        return index;
    int depth = 0;
    for (int i = index; i < m_tokens.count(); ++i) {
        const int kind = m_tokens.at(i)->kind();
        if (kind == TK_OPEN)
            ++depth;
        else if (kind == TK_CLOSE && --depth == 0)
            return i;
    }
    return -1;
}

// As matchingClose, but gives up with -2 once brackets nest deeper than limit: for "((a))" from
// index 0, a limit of 1 stops at the second open. Callers have to tell -2 from -1, which means no
// match.
int KwETokenList::matchingCloseWithin(int index, int limit) const
{
    if (index < 0 || index >= m_tokens.count())
        return -1;
    if (m_tokens.at(index)->kind() != TK_OPEN)
        return index;
    int depth = 0;
    for (int i = index; i < m_tokens.count(); ++i) {
        const int kind = m_tokens.at(i)->kind();
        if (kind == TK_OPEN) {
            if (++depth > limit)
                return -2;
        } else if (kind == TK_CLOSE && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Unlike matchingClose, a token of another kind gives -1 here, not its own index.
int KwETokenList::matchingOpen(int index) const
{
    if (index < 0 || index >= m_tokens.count() || m_tokens.at(index)->kind() != TK_CLOSE)
        return -1;
    int depth = 0;
    for (int i = index; i >= 0; --i) {
        const int kind = m_tokens.at(i)->kind();
        if (kind == TK_CLOSE)
            ++depth;
        else if (kind == TK_OPEN && --depth == 0)
            return i;
    }
    return -1;
}

// x is the last open at or after start, y the last close that has some open before it; they need
// not match each other. "((a)b)" gives 1 and 5. y is -1 when no close follows an open, and both
// are -1 without an open.
QPoint KwETokenList::lastBracketSpan(int start) const
{
    int lastOpen = -1;
    int lastClose = -1;
    for (int i = qMax(0, start); i < m_tokens.count(); ++i) {
        const int kind = m_tokens.at(i)->kind();
        if (kind == TK_OPEN)
            lastOpen = i;
        else if (kind == TK_CLOSE && lastOpen >= 0)
            lastClose = i;
    }
    if (lastOpen < 0)
        return QPoint(-1, -1);
    return QPoint(lastOpen, lastClose);
}

// Needs the extents to be set already: widths 10, 20 and 5 put the tokens at 0, 10 and 30. Child
// rows are not touched.
void KwETokenList::assignPositions()
{
    int x = 0;
    for (KwEToken *token : m_tokens) {
        token->setX(x);
        x += token->extent().width;
    }
}

void KwETokenList::replaceKind(KwEToken *token, int fromKind, int toKind)
{
    if (!token)
        return;
    // TK_NONE as fromKind matches whatever kind the token has, but changes this token only and
    // does not go down into its rows.
    if (fromKind == TK_NONE) {
        token->setKind(toKind);
        return;
    }
    if (token->kind() == fromKind)
        token->setKind(toKind);
    for (int r = 0; r < 3; ++r) {
        for (KwEToken *child : token->row(r))
            replaceKind(child, fromKind, toKind);
    }
}

// A matrix whose second row list starts with another kind of token counts 2; with one more matrix
// link between them it counts 3.
int KwETokenList::matrixRowCount(const KwEToken *token)
{
    // 0 without further rows; each link of the chain adds one, the last row two.
    int rows = 0;
    while (token && token->kind() == TK_MATRIX && !token->row(1).isEmpty()) {
        const KwEToken *next = token->row(1).first();
        if (next->kind() != TK_MATRIX)
            return rows + 2;
        ++rows;
        token = next;
    }
    return rows;
}

// Each step follows one matrix link, so n = 0 gives the first token of this matrix's own row(0).
// Null comes back as soon as a step does not land on a matrix.
KwEToken *KwETokenList::matrixRow(const KwEToken *token, int n)
{
    if (!token || token->kind() != TK_MATRIX)
        return nullptr;
    for (int step = 0; step < n; ++step) {
        const KwEToken *next = token->row(1).first();
        if (!next || next->kind() != TK_MATRIX)
            return nullptr;
        token = next;
    }
    return token->row(0).first();
}

namespace {
struct LexClass
{
    const QString *characters;
    int kind;
};

bool findClassCharacter(const QString &text, int from, KwERawCut &cut, const void *context)
{
    const LexClass *cls = static_cast<const LexClass *>(context);
    const QChar *data = text.constData();
    const int length = text.length();
    const QString &characters = *cls->characters;
    for (int p = from; p < length; ++p) {
        // The earliest position in the text wins, whatever the order within the class: "a+b-c"
        // with class "-+" cuts at 1.
        if (characters.contains(data[p])) {
            cut.start = p;
            cut.end = p;
            cut.kind = cls->kind;
            // splitRaw passes the same cut to each call, so a finder has to set every field or it
            // would act on values from the cut before.
            cut.value.clear();
            cut.keepTail = false;
            return true;
        }
    }
    return false;
}
}

void KwETokenList::lex(const QString &characterClass, int kind, KwETokenFactory *factory)
{
    if (characterClass.isEmpty())
        return;
    LexClass cls{&characterClass, kind};
    splitRaw(findClassCharacter, &cls, factory);
}

// With a finder for "+", the raw text "a+b" becomes "a", "+" and "b": the old token object turns
// into "+", and the other two are new. A cut must end at or after from, or the loop would not
// advance. The finder must not use the pool's rowBuffer() itself, since that call clears the row
// being built here.
void KwETokenList::splitRaw(KwERawFinder finder, const void *context, KwETokenFactory *factory)
{
    if (!factory)
        return;
    // The new row is started only at the first change (most passes change nothing):
    // it takes the tokens before it as they were. It is built in the pool's room and
    // swapped in, so that the row's old storage is the room the next pass builds in.
    KwETokens &out = factory->rowBuffer();
    bool changed = false;
    const auto change = [&](int upTo) {
        if (changed)
            return;
        changed = true;
        // Each token made takes at least one character of a raw text: the most the row
        // can grow to, reserved once.
        int most = 0;
        for (const KwEToken *token : qAsConst(m_tokens))
            most += token->kind() == TK_TEXT ? token->text().length() : 1;
        out.reserve(most);
        for (int k = 0; k < upTo; ++k)
            out.append(m_tokens.at(k));
    };
    KwERawCut cut;
    for (int i = 0; i < m_tokens.count(); ++i) {
        KwEToken *token = m_tokens.at(i);
        if (token->kind() != TK_TEXT) {
            if (changed)
                out.append(token);
            continue;
        }
        // Held apart from the token, because the first cut overwrites the token's text while the
        // rest is still to be searched.
        const QString text = token->text();
        int from = 0;
        KwEToken *reuse = token;
        while (from < text.length() && finder(text, from, cut, context)) {
            change(i);
            if (cut.start > from) {
                KwEToken *left = factory->newToken(TK_TEXT);
                left->setText(text.mid(from, cut.start - from));
                out.append(left);
            }
            KwEToken *middle = reuse ? reuse : factory->newToken(cut.kind);
            reuse = nullptr;
            if (!cut.value.isEmpty()) {
                middle->set(cut.kind, cut.value, QString(), 0);
                if (cut.keepTail)
                    middle->setText2Tail(text, cut.start, cut.end - cut.start + 1);
            } else {
                middle->set(cut.kind, text.mid(cut.start, cut.end - cut.start + 1), QString(), 0);
            }
            out.append(middle);
            from = cut.end + 1;
        }
        if (reuse) {
            // No cut: the raw token stays as it was, unless it is empty.
            if (text.isEmpty())
                change(i);
            else if (changed)
                out.append(token);
        } else if (from < text.length()) {
            KwEToken *right = factory->newToken(TK_TEXT);
            right->setText(text.mid(from));
            out.append(right);
        }
    }
    if (changed)
        swapTokens(out);
}

// Groups pass only if the rows inside them do; an empty row counts as numbers only.
bool KwETokenList::isNumbersOnly() const
{
    for (const KwEToken *token : m_tokens) {
        if (token->kind() != TK_NUMBER && token->kind() != TK_GROUP)
            return false;
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isNumbersOnly())
                return false;
        }
    }
    return true;
}

void KwETokenList::markForLayout()
{
    m_layoutDirty = true;
    for (KwEToken *token : qAsConst(m_tokens)) {
        token->setLayoutDirty(true);
        for (int r = 0; r < 3; ++r) {
            KwETokenList &row = token->row(r);
            if (row.isEmpty())
                row.setLayoutDirty(true); // all the walk would do
            else
                row.markForLayout();
        }
    }
}

// The operand starts at i + 1: a bracketed one ends at its close, a single token at itself. If the
// bracket is never closed, it runs to the row's end. When i is the last token the result is i,
// which means there is no operand.
int KwETokenList::rightOperandEnd(int i) const
{
    const int close = matchingClose(i + 1);
    return close >= 0 ? close : m_tokens.count() - 1;
}
