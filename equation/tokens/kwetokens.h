#pragma once

#include "foundation/util/kwheap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

class KwEToken;

// The tokens of a row, in order: a vector of token pointers that keeps up to one in
// place of a heap buffer. Most child rows hold one token, and a long line has tens of
// thousands of them, so a row of one costs no allocation; and every token holds three
// rows, so the row is one word: no token, the one token in place, or its buffer, which
// holds the count and the room at its start (the word itself tells a lent buffer, whose
// storage may have gone to another row since). Copies are deep (a copy shares nothing),
// iterators are plain pointers, and clear() keeps the capacity of a buffer of its own.
// The buffer may instead be lent (lend()): the row neither frees nor keeps it, and
// clear() lets it go, so that whoever lent it can take it back once every row it lent
// to has been cleared.
class KwETokens
{
public:
    using value_type = KwEToken *;
    using iterator = KwEToken **;
    using const_iterator = KwEToken *const *;

    // Buffers of this size and more are whole huge pages; every smaller one is below it,
    // so the capacity tells which a buffer is.
    static constexpr size_t hugeBufferBytes = size_t(256) << 10;
    // The places of a buffer's start that hold its count and room: storage lent for n
    // tokens has n + headerPlaces places.
    static constexpr int headerPlaces = 1;

    KwETokens() = default;
    KwETokens(std::initializer_list<KwEToken *> tokens) { assign(tokens.begin(), tokens.end()); }
    KwETokens(const KwETokens &other) { assign(other.cbegin(), other.cend()); }
    KwETokens(KwETokens &&other) noexcept : m_one(std::exchange(other.m_one, nullptr)) {}
    ~KwETokens() { freeBuffer(); }
    KwETokens &operator=(const KwETokens &other)
    {
        if (this != &other) {
            setSize(0);
            assign(other.cbegin(), other.cend());
        }
        return *this;
    }
    KwETokens &operator=(KwETokens &&other) noexcept
    {
        if (this != &other) {
            freeBuffer();
            m_one = std::exchange(other.m_one, nullptr);
        }
        return *this;
    }
    void swap(KwETokens &other) noexcept { std::swap(m_one, other.m_one); }

    // A bare row is told first: most rows of a tree are (every walk asks each token's
    // three rows).
    [[gnu::always_inline]] int count() const
    {
        if (!m_one)
            return 0;
        return hasBuffer() ? buffer()->size : 1;
    }
    [[gnu::always_inline]] int size() const { return count(); }
    [[gnu::always_inline]] bool isEmpty() const
    {
        return !m_one || (hasBuffer() && buffer()->size == 0);
    }
    [[gnu::always_inline]] int capacity() const
    {
        return hasBuffer() ? buffer()->capacity : 1;
    }
    // No token and no buffer: what most rows of a tree are.
    [[gnu::always_inline]] bool isBare() const { return !m_one; }
    [[gnu::always_inline]] bool isLent() const
    {
        return (reinterpret_cast<std::uintptr_t>(m_one) & LentBit) != 0;
    }

    [[gnu::always_inline]] KwEToken **data() { return hasBuffer() ? buffer()->tokens() : &m_one; }
    [[gnu::always_inline]] KwEToken *const *data() const
    {
        return hasBuffer() ? buffer()->tokens() : &m_one;
    }
    [[gnu::always_inline]] KwEToken *const *constData() const { return data(); }
    [[gnu::always_inline]] iterator begin() { return data(); }
    [[gnu::always_inline]] iterator end() { return data() + count(); }
    [[gnu::always_inline]] const_iterator begin() const { return data(); }
    [[gnu::always_inline]] const_iterator end() const { return data() + count(); }
    [[gnu::always_inline]] const_iterator cbegin() const { return data(); }
    [[gnu::always_inline]] const_iterator cend() const { return data() + count(); }
    [[gnu::always_inline]] const_iterator constBegin() const { return data(); }
    [[gnu::always_inline]] const_iterator constEnd() const { return data() + count(); }

    [[gnu::always_inline]] KwEToken *at(int i) const { return data()[i]; }
    // The token at i, or null when i is outside the row.
    [[gnu::always_inline]] KwEToken *atOrNull(int i) const
    {
        if (!hasBuffer())
            return i == 0 ? m_one : nullptr;
        const Buffer *b = buffer();
        return unsigned(i) < unsigned(b->size) ? b->tokens()[i] : nullptr;
    }
    [[gnu::always_inline]] KwEToken *operator[](int i) const { return data()[i]; }
    // Writing a null token into a row held in place empties it: only rows with a buffer
    // (resized, or reserved for more than one) hold nulls.
    [[gnu::always_inline]] KwEToken *&operator[](int i) { return data()[i]; }
    [[gnu::always_inline]] KwEToken *first() const { return data()[0]; }
    [[gnu::always_inline]] KwEToken *last() const { return data()[count() - 1]; }

    void reserve(int n)
    {
        if (n > capacity())
            reallocate(n);
    }
    // Takes storage of headerPlaces + capacity places (capacity more than one, and more
    // than the row holds) that stays the lender's: the tokens move into it, and the row's
    // own buffer is freed.
    void lend(KwEToken **storage, int capacity)
    {
        Buffer *lent = new (storage) Buffer{count(), capacity};
        std::copy(cbegin(), cend(), lent->tokens());
        freeBuffer();
        setBuffer(lent, LentBit);
    }
    void resize(int n)
    {
        // A null token is held in a buffer, never in place.
        reserve(n == 1 && !hasBuffer() && !m_one ? 2 : n);
        const int size = count();
        if (n > size)
            std::fill(data() + size, data() + n, nullptr);
        setSize(n);
    }
    void clear()
    {
        if (isLent())
            m_one = nullptr;
        else
            setSize(0);
    }

    [[gnu::always_inline]] void append(KwEToken *token)
    {
        if (hasBuffer()) {
            Buffer *b = buffer();
            if (b->size < b->capacity) {
                b->tokens()[b->size++] = token;
                return;
            }
        } else if (!m_one && token) {
            m_one = token;
            return;
        }
        appendGrowing(token);
    }
    void push_back(KwEToken *token) { append(token); }
    void append(const KwETokens &tokens)
    {
        const int size = count();
        const int more = tokens.count();
        if (size + more <= 1 && !hasBuffer()) {
            for (KwEToken *token : tokens)
                append(token);
            return;
        }
        reserve(size + more);
        std::copy(tokens.cbegin(), tokens.cend(), data() + size);
        setSize(size + more);
    }
    KwETokens &operator+=(const KwETokens &tokens)
    {
        append(tokens);
        return *this;
    }
    KwETokens &operator<<(KwEToken *token)
    {
        append(token);
        return *this;
    }
    void insert(int index, KwEToken *token)
    {
        const int size = count();
        if (!hasBuffer() && (size == 1 || !token))
            reallocate(grown(size + 1));
        if (!hasBuffer()) {
            m_one = token;
            return;
        }
        if (size == capacity())
            reallocate(grown(size + 1));
        KwEToken **d = data();
        std::memmove(d + index + 1, d + index, size_t(size - index) * sizeof(KwEToken *));
        d[index] = token;
        setSize(size + 1);
    }
    // first and second at index and index + 1, the tokens from index on moved once.
    void insertTwo(int index, KwEToken *first, KwEToken *second)
    {
        const int size = count();
        if (!hasBuffer() || size + 2 > capacity())
            reallocate(grown(size + 2));
        KwEToken **d = data();
        std::memmove(d + index + 2, d + index, size_t(size - index) * sizeof(KwEToken *));
        d[index] = first;
        d[index + 1] = second;
        setSize(size + 2);
    }
    KwEToken *takeAt(int index)
    {
        KwEToken *token = at(index);
        remove(index, 1);
        return token;
    }
    KwEToken *takeLast()
    {
        KwEToken *token = last();
        setSize(count() - 1);
        return token;
    }
    KwEToken *takeFirst() { return takeAt(0); }
    void removeAt(int index) { remove(index, 1); }
    void removeLast() { setSize(count() - 1); }
    void remove(int index) { remove(index, 1); }
    void remove(int index, int n)
    {
        const int size = count();
        KwEToken **d = data();
        std::memmove(d + index, d + index + n, size_t(size - index - n) * sizeof(KwEToken *));
        setSize(size - n);
    }
    iterator erase(iterator from, iterator to)
    {
        const int index = int(from - begin());
        remove(index, int(to - from));
        return begin() + index;
    }
    iterator erase(iterator at) { return erase(at, at + 1); }

    // As QVector::mid: from pos on, length tokens or all the rest for -1.
    KwETokens mid(int pos, int length = -1) const
    {
        const int size = count();
        pos = std::max(0, std::min(pos, size));
        if (length < 0 || length > size - pos)
            length = size - pos;
        KwETokens part;
        part.assign(cbegin() + pos, cbegin() + pos + length);
        return part;
    }
    bool contains(const KwEToken *token) const { return indexOf(token) >= 0; }
    int indexOf(const KwEToken *token) const
    {
        const const_iterator it = std::find(cbegin(), cend(), token);
        return it == cend() ? -1 : int(it - cbegin());
    }
    bool operator==(const KwETokens &other) const
    {
        return count() == other.count() && std::equal(cbegin(), cend(), other.cbegin());
    }
    bool operator!=(const KwETokens &other) const { return !(*this == other); }

private:
    // The start of a buffer: its tokens follow.
    struct Buffer
    {
        int size;
        int capacity;
        KwEToken **tokens() { return reinterpret_cast<KwEToken **>(this + 1); }
        KwEToken *const *tokens() const { return reinterpret_cast<KwEToken *const *>(this + 1); }
    };
    static_assert(sizeof(Buffer) == headerPlaces * sizeof(KwEToken *), "a buffer's start");

    // The word holds a token (aligned: its low bits clear) or a buffer's address (as
    // aligned) with BufferBit set, and LentBit too for a lent one.
    static constexpr std::uintptr_t BufferBit = 1;
    static constexpr std::uintptr_t LentBit = 2;
    [[gnu::always_inline]] bool hasBuffer() const
    {
        return (reinterpret_cast<std::uintptr_t>(m_one) & BufferBit) != 0;
    }
    [[gnu::always_inline]] Buffer *buffer() const
    {
        return reinterpret_cast<Buffer *>(reinterpret_cast<std::uintptr_t>(m_one)
                                          & ~(BufferBit | LentBit));
    }
    void setBuffer(Buffer *b, std::uintptr_t lent = 0)
    {
        m_one = reinterpret_cast<KwEToken *>(reinterpret_cast<std::uintptr_t>(b) | BufferBit | lent);
    }
    bool ownsBuffer() const { return hasBuffer() && !isLent(); }
    // The count of a row in place follows its one place: 0 empties it, 1 keeps it.
    void setSize(int n)
    {
        if (hasBuffer())
            buffer()->size = n;
        else if (n == 0)
            m_one = nullptr;
    }
    static int grown(int needed) { return std::max(4, needed * 2); }
    template <typename It>
    void assign(It from, It to)
    {
        const int n = int(to - from);
        if (n == 1 && !hasBuffer() && *from) {
            m_one = *from;
            return;
        }
        reserve(n == 1 ? 2 : n);
        std::copy(from, to, data());
        setSize(n);
    }
    [[gnu::noinline]] void appendGrowing(KwEToken *token)
    {
        const int size = count();
        reallocate(grown(size + 1));
        buffer()->tokens()[size] = token;
        buffer()->size = size + 1;
    }
    static size_t bytesFor(int capacity)
    {
        return size_t(capacity + headerPlaces) * sizeof(KwEToken *);
    }
    // Capacity n > 1 always lives in a buffer, so that the capacity tells where the
    // tokens are. Kept out of the inline appends, which mostly find room.
    [[gnu::noinline]] void reallocate(int n)
    {
        if (n <= 1)
            return;
        void *storage;
        if (bytesFor(n) >= hugeBufferBytes) {
            // The few long rows (a long line's top row, the passes' buffers for it) take
            // whole huge pages: each fresh 4 KB page of a buffer on the heap faults in on
            // its own, on a virtual machine more dearly than the copy into it.
            const size_t pages = (bytesFor(n) + KwHeap::hugePageSize - 1) / KwHeap::hugePageSize;
            storage = KwHeap::allocateHugePages(pages);
            n = int(pages * KwHeap::hugePageSize / sizeof(KwEToken *)) - headerPlaces;
        } else {
            storage = std::malloc(bytesFor(n));
        }
        if (!storage)
            throw std::bad_alloc();
        const int size = count();
        Buffer *b = new (storage) Buffer{size, n};
        std::copy(cbegin(), cend(), b->tokens());
        freeBuffer();
        setBuffer(b);
    }
    void freeBuffer()
    {
        if (!ownsBuffer())
            return;
        Buffer *b = buffer();
        const size_t bytes = bytesFor(b->capacity);
        if (bytes >= hugeBufferBytes)
            KwHeap::freeHugePages(b, bytes / KwHeap::hugePageSize);
        else
            std::free(b);
    }

    // One token, or a buffer's address and its marks (see hasBuffer).
    KwEToken *m_one = nullptr;
};
