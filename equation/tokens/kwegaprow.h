#pragma once

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"

#include <QtCore/QList>

#include <algorithm>
#include <cstring>

// A row of tokens held around a movable gap while a pass inserts and removes tokens
// near its walking position: each change costs the distance from the previous one
// instead of the length of the row. It answers the same index queries as
// KwETokenList, so a pass gives the same result on either.
class KwEGapRow
{
public:
    // room: the gap to start with, for the inserts the pass expects to make. The buffer
    // is the pool's, given back at the end, so that the passes over a long row work in
    // storage already touched.
    KwEGapRow(const KwETokens &tokens, KwETokenFactory *factory, int room = 32)
        : m_factory(factory)
        , m_buffer(factory->takeGapRoom())
    {
        const int n = tokens.count();
        m_buffer.clear();
        m_buffer.reserve(n + room);
        m_buffer.resize(n + room);
        std::copy(tokens.cbegin(), tokens.cend(), m_buffer.data());
        m_gapStart = n;
        m_gapEnd = m_buffer.size();
    }

    ~KwEGapRow() { m_factory->giveGapRoom(std::move(m_buffer)); }
    KwEGapRow(const KwEGapRow &) = delete;
    KwEGapRow &operator=(const KwEGapRow &) = delete;

    [[gnu::always_inline]] int count() const { return m_buffer.size() - (m_gapEnd - m_gapStart); }

    [[gnu::always_inline]] KwEToken *at(int index) const
    {
        if (index < 0 || index >= count())
            return nullptr;
        return index < m_gapStart ? m_buffer[index] : m_buffer[index + m_gapEnd - m_gapStart];
    }
    [[gnu::always_inline]] int kindAt(int index) const
    {
        const KwEToken *token = at(index);
        return token ? token->kind() : int(TK_NONE);
    }
    QString textAt(int index) const
    {
        const KwEToken *token = at(index);
        return token ? token->text() : QString();
    }

    void insert(int index, KwEToken *token)
    {
        if (m_pairOpen && index > rememberedClose())
            ++m_pairCloseFromEnd;
        moveGap(index);
        if (m_gapStart == m_gapEnd)
            grow();
        m_buffer[m_gapStart++] = token;
    }
    KwEToken *insertInvisible(int index, int kind, KwETokenFactory *factory)
    {
        KwEToken *token = factory->newToken(kind);
        insert(index, token);
        return token;
    }
    void insertInvisiblePair(int index, int kind, KwETokenFactory *factory)
    {
        insertInvisible(index, kind, factory);
        insertInvisible(index, kind, factory);
    }
    KwEToken *insertNew(int index, int kind, KwETokenFactory *factory)
    {
        KwEToken *token = factory->newToken(kind);
        if (kind == TK_POWER)
            token->setText(QStringLiteral("^"));
        insert(index, token);
        return token;
    }
    KwEToken *takeAt(int index)
    {
        KwEToken *token = at(index);
        if (!token)
            return nullptr;
        if (m_pairOpen) {
            const int close = rememberedClose();
            if (token == m_pairOpen || index == close)
                m_pairOpen = nullptr;
            else if (index > close)
                --m_pairCloseFromEnd;
        }
        moveGap(index);
        ++m_gapEnd;
        return token;
    }
    void removeAt(int index) { takeAt(index); }
    // As taking the n tokens from index on one by one, in one move of the gap.
    void removeSpan(int index, int n)
    {
        index = index < 0 ? 0 : index;
        n = std::min(n, count() - index);
        if (n <= 0)
            return;
        if (m_pairOpen) {
            const int close = rememberedClose();
            if (close >= index && close < index + n)
                m_pairOpen = nullptr;
            for (int k = index; k < index + n && m_pairOpen; ++k) {
                if (at(k) == m_pairOpen)
                    m_pairOpen = nullptr;
            }
            if (m_pairOpen && index > close)
                m_pairCloseFromEnd -= n;
        }
        moveGap(index);
        m_gapEnd += n;
    }
    KwETokens takeSpan(int index, int n)
    {
        KwETokens span;
        index = index < 0 ? 0 : index;
        for (int k = 0; k < n && index < count(); ++k)
            span.append(takeAt(index));
        return span;
    }

    int matchingClose(int index) const
    {
        if (index < 0 || index >= count())
            return -1;
        if (isRememberedOpen(index))
            return rememberedClose();
        if (kindAt(index) != TK_OPEN)
            return index;
        int depth = 0;
        for (int i = index; i < count(); ++i) {
            const int kind = kindAt(i);
            if (kind == TK_OPEN)
                ++depth;
            else if (kind == TK_CLOSE && --depth == 0)
                return i;
        }
        return -1;
    }
    // As matchingClose, but -2 as soon as the brackets from index on nest deeper than
    // limit pairs: the scan stops there.
    int matchingCloseWithin(int index, int limit) const
    {
        if (index < 0 || index >= count())
            return -1;
        if (isRememberedOpen(index))
            return m_pairDepth > limit ? -2 : rememberedClose();
        if (kindAt(index) != TK_OPEN)
            return index;
        int depth = 0;
        for (int i = index; i < count(); ++i) {
            const int kind = kindAt(i);
            if (kind == TK_OPEN) {
                if (++depth > limit)
                    return -2;
            } else if (kind == TK_CLOSE && --depth == 0) {
                return i;
            }
        }
        return -1;
    }
    int matchingOpen(int index) const
    {
        if (index < 0 || index >= count() || kindAt(index) != TK_CLOSE)
            return -1;
        int depth = 0;
        for (int i = index; i >= 0; --i) {
            const int kind = kindAt(i);
            if (kind == TK_CLOSE)
                ++depth;
            else if (kind == TK_OPEN && --depth == 0)
                return i;
        }
        return -1;
    }

    // A pair a pass built and asks for again: a chain a/b/c/... finds at each link the
    // pair it built at the link before, and scanning for its closing bracket would cost
    // the rest of the row each time. The pair is known by its opening token and the place
    // of its closing one counted from the row's end, which a change before it leaves as
    // it is; inserts and removals after it are counted. depth is its nesting in pairs,
    // itself counting one.
    void rememberPair(int open, int close, int depth)
    {
        m_pairOpen = at(open);
        m_pairCloseFromEnd = count() - close;
        m_pairDepth = depth;
    }
    // The nesting in pairs of the brackets from open to close (the pair at open counting
    // one), the remembered pair taken at its depth without a scan; stops past limit.
    int nestingDepth(int open, int close, int limit) const
    {
        int depth = 0;
        int deepest = 0;
        for (int i = open; i <= close && deepest <= limit; ++i) {
            if (isRememberedOpen(i) && rememberedClose() <= close) {
                deepest = std::max(deepest, depth + m_pairDepth);
                i = rememberedClose();
                continue;
            }
            const int kind = kindAt(i);
            if (kind == TK_OPEN)
                deepest = std::max(deepest, ++depth);
            else if (kind == TK_CLOSE)
                --depth;
        }
        return deepest;
    }

    // Makes the tokens list's row. They are written into the pool's spare row storage,
    // and the list's old storage becomes the spare one.
    void writeTo(KwETokenList &list) const
    {
        KwETokens out = m_factory->takeRowRoom();
        out.clear();
        out.resize(count());
        KwEToken **to = out.data();
        std::copy(m_buffer.cbegin(), m_buffer.cbegin() + m_gapStart, to);
        std::copy(m_buffer.cbegin() + m_gapEnd, m_buffer.cend(), to + m_gapStart);
        list.swapTokens(out);
        m_factory->giveRowRoom(std::move(out));
    }

private:
    // The walks mostly move the gap by a few tokens, which are moved one by one: a call
    // of memmove costs more than that (under the sanitizer, a check of the range too).
    void moveGap(int index)
    {
        const int gap = m_gapEnd - m_gapStart;
        KwEToken **data = m_buffer.data();
        if (index < m_gapStart) {
            const int n = m_gapStart - index;
            if (n <= fewTokens) {
                for (int k = m_gapStart - 1; k >= index; --k)
                    data[k + gap] = data[k];
            } else {
                std::memmove(data + index + gap, data + index, size_t(n) * sizeof(KwEToken *));
            }
        } else if (index > m_gapStart) {
            const int n = index - m_gapStart;
            if (n <= fewTokens) {
                for (int k = m_gapStart; k < index; ++k)
                    data[k] = data[k + gap];
            } else {
                std::memmove(data + m_gapStart, data + m_gapEnd, size_t(n) * sizeof(KwEToken *));
            }
        }
        m_gapStart = index;
        m_gapEnd = index + gap;
    }
    static constexpr int fewTokens = 8;
    void grow()
    {
        const int tail = m_buffer.size() - m_gapEnd;
        const int newSize = m_buffer.size() * 2 + 16;
        // The tokens on either side are copied once.
        KwETokens bigger;
        bigger.resize(newSize);
        std::copy(m_buffer.cbegin(), m_buffer.cbegin() + m_gapStart, bigger.data());
        std::copy(m_buffer.cbegin() + m_gapEnd, m_buffer.cend(), bigger.data() + newSize - tail);
        m_gapEnd = newSize - tail;
        m_buffer.swap(bigger);
    }

    [[gnu::always_inline]] bool isRememberedOpen(int index) const { return m_pairOpen && at(index) == m_pairOpen; }
    [[gnu::always_inline]] int rememberedClose() const { return count() - m_pairCloseFromEnd; }

    KwETokenFactory *m_factory;
    KwETokens m_buffer;
    int m_gapStart = 0;
    int m_gapEnd = 0;
    const KwEToken *m_pairOpen = nullptr;
    int m_pairCloseFromEnd = 0;
    int m_pairDepth = 0;
};
