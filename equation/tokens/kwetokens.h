#pragma once

#include "foundation/util/kwheap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

class KwEToken;

// The tokens of a row, in order: a vector of token pointers that keeps up to one in
// place of a heap buffer. Most child rows hold one token, and a long line has tens of
// thousands of them, so a row of one costs no allocation. Copies are deep (a copy
// shares nothing), iterators are plain pointers, and clear() keeps the capacity of a
// buffer of its own. The buffer may instead be lent (lend()): the row neither frees
// nor keeps it, and clear() lets it go, so that whoever lent it can take it back once
// every row it lent to has been cleared.
class KwETokens
{
public:
    using value_type = KwEToken *;
    using iterator = KwEToken **;
    using const_iterator = KwEToken *const *;

    // Buffers of this size and more are whole huge pages; every smaller one is below it,
    // so the capacity tells which a buffer is.
    static constexpr size_t hugeBufferBytes = size_t(256) << 10;

    KwETokens() = default;
    KwETokens(std::initializer_list<KwEToken *> tokens) { assign(tokens.begin(), tokens.end()); }
    KwETokens(const KwETokens &other) { assign(other.cbegin(), other.cend()); }
    KwETokens(KwETokens &&other) noexcept { steal(other); }
    ~KwETokens() { freeBuffer(); }
    KwETokens &operator=(const KwETokens &other)
    {
        if (this != &other) {
            m_size = 0;
            assign(other.cbegin(), other.cend());
        }
        return *this;
    }
    KwETokens &operator=(KwETokens &&other) noexcept
    {
        if (this != &other) {
            freeBuffer();
            steal(other);
        }
        return *this;
    }
    void swap(KwETokens &other) noexcept
    {
        std::swap(m_one, other.m_one);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    [[gnu::always_inline]] int count() const { return m_size; }
    [[gnu::always_inline]] int size() const { return m_size; }
    [[gnu::always_inline]] bool isEmpty() const { return m_size == 0; }
    [[gnu::always_inline]] int capacity() const { return m_capacity < 0 ? -m_capacity : m_capacity; }
    [[gnu::always_inline]] bool isLent() const { return m_capacity < 0; }

    [[gnu::always_inline]] KwEToken **data() { return inPlace() ? &m_one : m_heap; }
    [[gnu::always_inline]] KwEToken *const *data() const { return inPlace() ? &m_one : m_heap; }
    [[gnu::always_inline]] KwEToken *const *constData() const { return data(); }
    [[gnu::always_inline]] iterator begin() { return data(); }
    [[gnu::always_inline]] iterator end() { return data() + m_size; }
    [[gnu::always_inline]] const_iterator begin() const { return data(); }
    [[gnu::always_inline]] const_iterator end() const { return data() + m_size; }
    [[gnu::always_inline]] const_iterator cbegin() const { return data(); }
    [[gnu::always_inline]] const_iterator cend() const { return data() + m_size; }
    [[gnu::always_inline]] const_iterator constBegin() const { return data(); }
    [[gnu::always_inline]] const_iterator constEnd() const { return data() + m_size; }

    [[gnu::always_inline]] KwEToken *at(int i) const { return data()[i]; }
    [[gnu::always_inline]] KwEToken *operator[](int i) const { return data()[i]; }
    [[gnu::always_inline]] KwEToken *&operator[](int i) { return data()[i]; }
    [[gnu::always_inline]] KwEToken *first() const { return data()[0]; }
    [[gnu::always_inline]] KwEToken *last() const { return data()[m_size - 1]; }

    void reserve(int n)
    {
        if (n > capacity())
            reallocate(n);
    }
    // Takes storage for capacity tokens (more than one, and more than the row holds)
    // that stays the lender's: the tokens move into it, and the row's own buffer is freed.
    void lend(KwEToken **storage, int capacity)
    {
        std::copy(cbegin(), cend(), storage);
        freeBuffer();
        m_heap = storage;
        m_capacity = -capacity;
    }
    void resize(int n)
    {
        reserve(n);
        if (n > m_size)
            std::fill(data() + m_size, data() + n, nullptr);
        m_size = n;
    }
    void clear()
    {
        m_size = 0;
        if (isLent()) {
            m_one = nullptr;
            m_capacity = 1;
        }
    }

    [[gnu::always_inline]] void append(KwEToken *token)
    {
        if (m_size == capacity())
            reallocate(grown(m_size + 1));
        data()[m_size++] = token;
    }
    void push_back(KwEToken *token) { append(token); }
    void append(const KwETokens &tokens)
    {
        reserve(m_size + tokens.m_size);
        std::copy(tokens.cbegin(), tokens.cend(), data() + m_size);
        m_size += tokens.m_size;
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
        if (m_size == capacity())
            reallocate(grown(m_size + 1));
        KwEToken **d = data();
        std::memmove(d + index + 1, d + index, size_t(m_size - index) * sizeof(KwEToken *));
        d[index] = token;
        ++m_size;
    }
    KwEToken *takeAt(int index)
    {
        KwEToken *token = at(index);
        remove(index, 1);
        return token;
    }
    KwEToken *takeLast() { return data()[--m_size]; }
    KwEToken *takeFirst() { return takeAt(0); }
    void removeAt(int index) { remove(index, 1); }
    void removeLast() { --m_size; }
    void remove(int index) { remove(index, 1); }
    void remove(int index, int n)
    {
        KwEToken **d = data();
        std::memmove(d + index, d + index + n, size_t(m_size - index - n) * sizeof(KwEToken *));
        m_size -= n;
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
        pos = std::max(0, std::min(pos, m_size));
        if (length < 0 || length > m_size - pos)
            length = m_size - pos;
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
        return m_size == other.m_size && std::equal(cbegin(), cend(), other.cbegin());
    }
    bool operator!=(const KwETokens &other) const { return !(*this == other); }

private:
    // Capacity 1 is the place in the row, above it a buffer of the row's own, and a
    // negative one a lent buffer of that many tokens.
    [[gnu::always_inline]] bool inPlace() const { return m_capacity == 1; }
    [[gnu::always_inline]] bool ownsBuffer() const { return m_capacity > 1; }
    static int grown(int needed) { return std::max(4, needed * 2); }
    void steal(KwETokens &other)
    {
        m_one = other.m_one;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_one = nullptr;
        other.m_size = 0;
        other.m_capacity = 1;
    }
    template <typename It>
    void assign(It from, It to)
    {
        const int n = int(to - from);
        reserve(n);
        std::copy(from, to, data());
        m_size = n;
    }
    // Capacity n > 1 always lives out of place, so that the capacity tells where the
    // tokens are. Kept out of the inline appends, which mostly find room.
    [[gnu::noinline]] void reallocate(int n)
    {
        if (n <= 1)
            return;
        KwEToken **heap;
        if (size_t(n) * sizeof(KwEToken *) >= hugeBufferBytes) {
            // The few long rows (a long line's top row, the passes' buffers for it) take
            // whole huge pages: each fresh 4 KB page of a buffer on the heap faults in on
            // its own, on a virtual machine more dearly than the copy into it.
            const size_t pages = (size_t(n) * sizeof(KwEToken *) + KwHeap::hugePageSize - 1)
                / KwHeap::hugePageSize;
            heap = static_cast<KwEToken **>(KwHeap::allocateHugePages(pages));
            n = int(pages * KwHeap::hugePageSize / sizeof(KwEToken *));
        } else {
            heap = static_cast<KwEToken **>(std::malloc(size_t(n) * sizeof(KwEToken *)));
        }
        if (!heap)
            throw std::bad_alloc();
        std::copy(cbegin(), cend(), heap);
        freeBuffer();
        m_heap = heap;
        m_capacity = n;
    }
    void freeBuffer()
    {
        if (!ownsBuffer())
            return;
        const size_t bytes = size_t(m_capacity) * sizeof(KwEToken *);
        if (bytes >= hugeBufferBytes)
            KwHeap::freeHugePages(m_heap, bytes / KwHeap::hugePageSize);
        else
            std::free(m_heap);
    }

    union {
        KwEToken *m_one = nullptr;
        KwEToken **m_heap;
    };
    int m_size = 0;
    int m_capacity = 1;
};
