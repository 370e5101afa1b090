#pragma once

#include "equation/tokens/kwetokens.h"

#include <QtCore/QHash>

#include <memory>
#include <utility>
#include <vector>

class KwEToken;
class KwPen;

// Allocates the pool's scratch numbers as KwETokens does its buffers: from
// KwETokens::hugeBufferBytes on, whole huge pages.
template <typename T>
struct KwEHugeAllocator
{
    using value_type = T;
    KwEHugeAllocator() = default;
    template <typename U>
    KwEHugeAllocator(const KwEHugeAllocator<U> &) {}
    static size_t pages(size_t n)
    {
        return (n * sizeof(T) + KwHeap::hugePageSize - 1) / KwHeap::hugePageSize;
    }
    T *allocate(size_t n)
    {
        void *p = n * sizeof(T) >= KwETokens::hugeBufferBytes ? KwHeap::allocateHugePages(pages(n))
                                                               : std::malloc(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t n)
    {
        if (n * sizeof(T) >= KwETokens::hugeBufferBytes)
            KwHeap::freeHugePages(p, pages(n));
        else
            std::free(p);
    }
    bool operator==(const KwEHugeAllocator &) const { return true; }
    bool operator!=(const KwEHugeAllocator &) const { return false; }
};
using KwEScratchNumbers = std::vector<int, KwEHugeAllocator<int>>;
class QBrush;
class QFont;
struct KwETokenStyle;

// Pool that creates and owns every token of one equation engine. A parse starts with
// reset(), which frees the previous tree in one sweep without walking it. Tokens are
// placed in blocks kept from parse to parse, in the order they are made, so that the
// passes walk memory mostly in sequence and a parse allocates no token storage once
// the blocks have grown to its size. A long line's first parse is mostly the first
// touch of that storage, page by page, so once the pool holds a few thousand tokens
// its further blocks come from huge pages, which fault in 2 MB at a time (the tokens
// of a line at the length limit take tens of megabytes). The tokens of the previous
// tree stay constructed and are recycled in place, so a parse mostly neither constructs nor destroys one.
// It also keeps the styles layout gives its tokens, one of each distinct style, from
// tree to tree (the next tree mostly takes the same ones).
class KwETokenFactory
{
public:
    static constexpr size_t BlockSize = 256; // tokens per block of the pool

    KwETokenFactory();
    virtual ~KwETokenFactory();

    KwEToken *newToken(int kind);
    // A new token showing text, kept shared (as newToken and then KwEToken::set(kind,
    // text) give, in one step).
    KwEToken *newToken(int kind, const QString &text);
    // The same, inline where the previous tree left a token to recycle, as it mostly
    // has: for the lexer, which makes most tokens of a tree (defined in kwetoken.h).
    inline KwEToken *lexedToken(int kind, const QString &text);
    // A new invisible grouping bracket (TK_OPEN or TK_CLOSE without text), inline in
    // the same way: the passes insert several pairs an equation (defined in kwetoken.h).
    inline KwEToken *invisibleBracket(int kind);
    void reset();
    int count() const { return int(m_used); }
    // The kept style with this font, pen and brush, made when there is none yet. It
    // stays at its address at least until the next reset.
    const KwETokenStyle *style(const QFont &font, const KwPen &pen, const QBrush &brush);
    // A number no other pool's kept styles had, renewed when this pool drops its styles:
    // a style it gave stays kept while the number stays. Never 0.
    quint64 styleGeneration() const { return m_styleGeneration; }
    // Room for a pass to build a row's new tokens in, then swap with the row: the old
    // row's storage is the room the next pass gets, so passes mostly allocate no row.
    // One pass at a time, and not across a descent into child rows that uses it too.
    KwETokens &rowBuffer()
    {
        m_rowBuffer.clear();
        return m_rowBuffer;
    }

    // The room a KwEGapRow works in, and the spare row storage it writes its row into:
    // taken and given back, the larger kept, so that the passes over a long row reuse
    // storage instead of faulting in fresh buffers of its length. A gap row on a child
    // row while its parent's is open finds them taken and allocates its own.
    KwETokens takeGapRoom() { return std::exchange(m_gapRoom, {}); }
    void giveGapRoom(KwETokens &&room)
    {
        if (room.capacity() > m_gapRoom.capacity())
            m_gapRoom = std::move(room);
    }
    // Room for n tokens in tokens, the row of a token of this pool: a small row (most
    // that the passes build hold two or three tokens, a bracketed operand) gets it lent
    // from storage the pool keeps and takes back at the next reset, without an allocation
    // of its own; a row that has the room already, or a long one, is reserved as usual.
    // Only rows that reset() leaves no way to reach may borrow: the pool's tokens (a
    // recycled token's rows are reset), the pool's kept rows, and the engine's top row,
    // which it clears before each reset.
    void reserveRow(KwETokens &tokens, int n)
    {
        if (n <= tokens.capacity())
            return;
        if (n > LentRowMaximum) {
            tokens.reserve(n);
            return;
        }
        // A row of two mostly grows by one (an empty operand gets its blank).
        const int capacity = n < 3 ? 3 : n;
        tokens.lend(lentStorage(KwETokens::headerPlaces + capacity), capacity);
    }
    KwETokens takeRowRoom() { return std::exchange(m_rowRoom, {}); }
    // Room for the grouping pass to note a number for each token of the rows it walks
    // down: each row takes a stretch on top and gives it back before it returns.
    KwEScratchNumbers &levelRoom() { return m_levelRoom; }
    // Room for the grouping of one row to keep its stack of open brackets in.
    KwEScratchNumbers &openRoom() { return m_openRoom; }
    void giveRowRoom(KwETokens &&room)
    {
        if (room.capacity() > m_rowRoom.capacity())
            m_rowRoom = std::move(room);
    }

private:
    KwETokenFactory(const KwETokenFactory &) = delete;
    KwETokenFactory &operator=(const KwETokenFactory &) = delete;

    // As long as the rows a recycled token lets its own buffer of go
    // (KwETokenList::keptRowCapacity): such a row would allocate at every parse.
    static constexpr int LentRowMaximum = 64;
    KwEToken **lentStorage(int n)
    {
        if (m_lentFree < size_t(n))
            addLentChunk();
        KwEToken **storage =
            m_lentChunks[m_lentChunk] + (lentChunkSize(m_lentChunk) - m_lentFree);
        m_lentFree -= size_t(n);
        return storage;
    }
    static size_t lentChunkSize(size_t chunk)
    {
        return chunk == 0 ? 16384 : KwHeap::hugePageSize / sizeof(KwEToken *);
    }
    void addLentChunk();

    [[gnu::always_inline]] inline KwEToken *slot(size_t index) const;
    // The next token of the previous tree to recycle when the stretch m_next ..
    // m_recycledEnd holds one; null otherwise (make() then moves the stretch on to the
    // next block, or constructs a token).
    [[gnu::always_inline]] inline KwEToken *nextRecycled();
    void setRecycledStretch();
    KwEToken *make(int kind, const QString &text);
    void addBlock();
    void destroyFrom(size_t index);

    // The blocks in order; the first few are allocated one by one, the others are cut
    // from huge pages (m_hugePages), in which m_hugeFree bytes are left after the last.
    std::vector<unsigned char *> m_blocks;
    std::vector<void *> m_hugePages;
    size_t m_hugeFree = 0;
    size_t m_used = 0;        // tokens of the current tree
    size_t m_constructed = 0; // tokens alive in the blocks (m_used and more)
    // Where the tokens to recycle stand: from m_next (slot m_used) to the end of its
    // block or of the constructed tokens, whichever comes first; so that taking one
    // is a pointer's step rather than finding its block.
    KwEToken *m_next = nullptr;
    KwEToken *m_recycledEnd = nullptr;
    // The style a token is made with, which a recycled one gets back: noted when a token
    // is made, so that recycling does not look it up.
    const KwETokenStyle *m_standardStyle = nullptr;
    std::vector<std::unique_ptr<KwETokenStyle>> m_styles;
    quint64 m_styleGeneration;
    QMultiHash<uint, const KwETokenStyle *> m_styleIndex; // by styleKey
    KwETokens m_rowBuffer;
    KwETokens m_gapRoom;
    KwETokens m_rowRoom;
    KwEScratchNumbers m_levelRoom;
    KwEScratchNumbers m_openRoom;
    // The storage reserveRow lends, in chunks kept from tree to tree: m_lentChunk is the
    // one it lends from, with m_lentFree token places left at its end. The first chunk is
    // on the heap, the others are huge pages (a long line lends megabytes).
    std::vector<KwEToken **> m_lentChunks;
    size_t m_lentChunk = 0;
    size_t m_lentFree = 0;
};
