#include "equation/tokens/kwetokenfactory.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenstyle.h"

#include <algorithm>
#include <new>

namespace {
constexpr size_t BlockSize = 256; // tokens per block
// Styles kept after a reset; past this many (options that keep changing) they go.
constexpr size_t KeptStyles = 256;

// What tells the styles of one tree apart, cheap to read: the nesting levels size
// the font, the kind picks its weight and slant, the options its colour.
uint styleKey(const QFont &font, const KwPen &pen)
{
    return qHash(font.pointSizeF()) ^ uint(font.pixelSize() * 131) ^ uint(font.weight() * 17)
        ^ uint(font.italic()) ^ pen.color().rgba() ^ qHash(pen.widthF());
}
}

struct KwETokenFactory::Block
{
    alignas(KwEToken) unsigned char storage[BlockSize * sizeof(KwEToken)];
};

KwETokenFactory::KwETokenFactory() = default;

KwETokenFactory::~KwETokenFactory()
{
    destroyFrom(0);
}

inline KwEToken *KwETokenFactory::slot(size_t index) const
{
    return reinterpret_cast<KwEToken *>(m_blocks[index / BlockSize]->storage
                                        + (index % BlockSize) * sizeof(KwEToken));
}

void KwETokenFactory::destroyFrom(size_t index)
{
    for (size_t i = index; i < m_constructed; ++i)
        slot(i)->~KwEToken();
    m_constructed = std::min(m_constructed, index);
}

KwEToken *KwETokenFactory::newToken(int kind)
{
    if (m_used < m_constructed) {
        KwEToken *token = slot(m_used++);
        token->recycle(kind);
        return token;
    }
    if (m_used / BlockSize == m_blocks.size())
        m_blocks.push_back(std::unique_ptr<Block>(new Block)); // storage left uninitialised
    KwEToken *token = new (slot(m_used)) KwEToken(kind);
    ++m_used;
    m_constructed = m_used;
    return token;
}

void KwETokenFactory::reset()
{
    // Every token stays constructed for the next tree: its block is kept anyway, and
    // what it holds besides (the room of its rows, short texts, a share of the last
    // line) is small beside that, while destroying a long line's tokens and making them
    // again, rows and all, took more than the rest of the parse.
    m_used = 0;
    // No token points to a style now: recycling one puts it back to the default.
    if (m_styles.size() > KeptStyles) {
        m_styleIndex.clear();
        m_styles.clear();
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
