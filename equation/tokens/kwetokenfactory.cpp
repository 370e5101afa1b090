#include "equation/tokens/kwetokenfactory.h"

#include "equation/tokens/kwetoken.h"

#include <algorithm>
#include <new>

namespace {
constexpr size_t BlockSize = 256; // tokens per block
// Tokens kept constructed after a reset; the rest are destroyed, so one very long
// text does not hold its strings until the engine goes.
constexpr size_t KeptTokens = 4 * BlockSize;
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
    destroyFrom(KeptTokens);
    m_used = 0;
}
