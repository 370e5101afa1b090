#include "equation/tokens/kwetokenfactory.h"

#include "equation/tokens/kwetoken.h"

#include <new>

namespace {
constexpr size_t BlockSize = 256; // tokens per block
}

struct KwETokenFactory::Block
{
    alignas(KwEToken) unsigned char storage[BlockSize * sizeof(KwEToken)];
};

KwETokenFactory::KwETokenFactory()
{
    m_tokens.reserve(100);
}

KwETokenFactory::~KwETokenFactory()
{
    reset();
}

KwEToken *KwETokenFactory::newToken(int kind)
{
    const size_t block = m_used / BlockSize;
    if (block == m_blocks.size())
        m_blocks.push_back(std::unique_ptr<Block>(new Block)); // storage left uninitialised
    void *place = m_blocks[block]->storage + (m_used % BlockSize) * sizeof(KwEToken);
    KwEToken *token = new (place) KwEToken(kind);
    ++m_used;
    m_tokens.push_back(token);
    return token;
}

void KwETokenFactory::reset()
{
    for (KwEToken *token : m_tokens)
        token->~KwEToken();
    m_tokens.clear();
    m_used = 0;
}
