#include "equation/tokens/kwetokenfactory.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenstyle.h"
#include "foundation/util/kwheap.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {
constexpr size_t BlockSize = KwETokenFactory::BlockSize;
constexpr size_t BlockBytes = BlockSize * sizeof(KwEToken);
static_assert(BlockBytes <= KwHeap::hugePageSize, "a block fits in a huge page");
// Blocks allocated one by one before the pool takes huge pages: most equations stay
// within the first, and a huge page is worth its room only to a long line.
constexpr size_t PlainBlocks = 8;
// Styles kept after a reset; past this many (options that keep changing) they go.
constexpr size_t KeptStyles = 256;

// The text of a token made without one: null, as a constructed token's.
const QString noText;

quint64 nextStyleGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

// What tells the styles of one tree apart, cheap to read: the nesting levels size
// the font, the kind picks its weight and slant, the options its colour.
uint styleKey(const QFont &font, const KwPen &pen)
{
    return qHash(font.pointSizeF()) ^ uint(font.pixelSize() * 131) ^ uint(font.weight() * 17)
        ^ uint(font.italic()) ^ pen.color().rgba() ^ qHash(pen.widthF());
}
}

KwETokenFactory::KwETokenFactory() : m_styleGeneration(nextStyleGeneration()) {}

KwETokenFactory::~KwETokenFactory()
{
    destroyFrom(0);
    const size_t plain = std::min(m_blocks.size(), PlainBlocks);
    for (size_t b = 0; b < plain; ++b)
        ::operator delete(m_blocks[b]);
    for (void *page : m_hugePages)
        KwHeap::freeHugePage(page);
    for (size_t chunk = 0; chunk < m_lentChunks.size(); ++chunk) {
        if (chunk == 0)
            ::operator delete(m_lentChunks[chunk]);
        else
            KwHeap::freeHugePage(m_lentChunks[chunk]);
    }
}


// Storage left uninitialised. The pointer vectors grow before anything is allocated, so
// that a failed allocation leaves nothing behind. Without a try block, and the pointers
// written in place rather than appended (an append takes them by reference): under the
// sanitizers a function with either on its stack costs a frame of their own per call.
void KwETokenFactory::addBlock()
{
    const size_t block = m_blocks.size();
    m_blocks.resize(block + 1);
    if (block < PlainBlocks) {
        m_blocks[block] = static_cast<unsigned char *>(::operator new(BlockBytes, std::nothrow));
        if (!m_blocks[block]) {
            m_blocks.pop_back();
            throw std::bad_alloc();
        }
        return;
    }
    if (m_hugeFree < BlockBytes) {
        const size_t page = m_hugePages.size();
        m_hugePages.resize(page + 1);
        m_hugePages[page] = KwHeap::allocateHugePage();
        if (!m_hugePages[page]) {
            m_hugePages.pop_back();
            m_blocks.pop_back();
            throw std::bad_alloc();
        }
        m_hugeFree = KwHeap::hugePageSize;
    }
    m_blocks[block] =
        static_cast<unsigned char *>(m_hugePages.back()) + (KwHeap::hugePageSize - m_hugeFree);
    m_hugeFree -= BlockBytes;
}

void KwETokenFactory::destroyFrom(size_t index)
{
    for (size_t i = index; i < m_constructed; ++i)
        slot(i)->~KwEToken();
    m_constructed = std::min(m_constructed, index);
}

void KwETokenFactory::setRecycledStretch()
{
    if (m_used >= m_constructed) {
        m_next = m_recycledEnd = nullptr;
        return;
    }
    m_next = slot(m_used);
    m_recycledEnd = m_next + std::min(BlockSize - m_used % BlockSize, m_constructed - m_used);
}

[[gnu::always_inline]] inline KwEToken *KwETokenFactory::make(int kind, const QString &text)
{
    KwEToken *recycled = nextRecycled();
    if (!recycled && m_used < m_constructed) {
        // The stretch ended at a block's end: on to the next block.
        setRecycledStretch();
        recycled = nextRecycled();
    }
    if (recycled) {
        recycled->recycle(kind, text, m_standardStyle);
        return recycled;
    }
    if (m_used / BlockSize == m_blocks.size())
        addBlock();
    KwEToken *token = new (slot(m_used)) KwEToken(kind);
    m_standardStyle = &token->style();
    ++m_used;
    m_constructed = m_used;
    if (!text.isEmpty())
        token->set(kind, text);
    return token;
}

KwEToken *KwETokenFactory::newToken(int kind)
{
    return make(kind, noText);
}

KwEToken *KwETokenFactory::newToken(int kind, const QString &text)
{
    return make(kind, text);
}


void KwETokenFactory::addLentChunk()
{
    if (!m_lentChunks.empty() && m_lentChunk + 1 < m_lentChunks.size()) {
        ++m_lentChunk;
    } else {
        const size_t chunk = m_lentChunks.size();
        m_lentChunks.resize(chunk + 1);
        m_lentChunks[chunk] = static_cast<KwEToken **>(
            chunk == 0 ? ::operator new(lentChunkSize(0) * sizeof(KwEToken *), std::nothrow)
                       : KwHeap::allocateHugePage());
        if (!m_lentChunks[chunk]) {
            m_lentChunks.pop_back();
            throw std::bad_alloc();
        }
        m_lentChunk = chunk;
    }
    m_lentFree = lentChunkSize(m_lentChunk);
}

void KwETokenFactory::reset()
{
    // The lent row storage is taken back: the kept rows let theirs go, and the tokens'
    // rows let theirs go when the tokens are recycled (the rest are not reached).
    m_rowBuffer.clear();
    if (m_rowRoom.isLent())
        m_rowRoom.clear();
    m_lentChunk = 0;
    m_lentFree = m_lentChunks.empty() ? 0 : lentChunkSize(0);
    // Every token stays constructed for the next tree: its block is kept anyway, and
    // what it holds besides (the room of its long rows, short texts, a share of the
    // last line) is small beside that, while destroying a long line's tokens and making them
    // again, rows and all, took more than the rest of the parse.
    m_used = 0;
    setRecycledStretch();
    // No token points to a style now: recycling one puts it back to the default.
    if (m_styles.size() > KeptStyles) {
        m_styleIndex.clear();
        m_styles.clear();
        m_styleGeneration = nextStyleGeneration();
    }
}

const KwETokenStyle *KwETokenFactory::style(const QFont &font, const KwPen &pen,
                                            const QBrush &brush)
{
    const uint key = styleKey(font, pen);
    for (auto it = m_styleIndex.constFind(key); it != m_styleIndex.constEnd() && it.key() == key;
         ++it) {
        const KwETokenStyle *kept = it.value();
        if (kept->is(font, pen, brush))
            return kept;
    }
    m_styles.push_back(std::make_unique<KwETokenStyle>(KwETokenStyle{font, pen, brush}));
    const KwETokenStyle *made = m_styles.back().get();
    m_styleIndex.insert(key, made);
    return made;
}
