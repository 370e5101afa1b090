#pragma once

#include <memory>
#include <vector>

class KwEToken;

// Pool that creates and owns every token of one equation engine. A parse starts with
// reset(), which frees the previous tree in one sweep without walking it. Tokens are
// placed in blocks kept from parse to parse, in the order they are made, so that the
// passes walk memory mostly in sequence and a parse allocates no token storage once
// the blocks have grown to its size.
class KwETokenFactory
{
public:
    KwETokenFactory();
    virtual ~KwETokenFactory();

    KwEToken *newToken(int kind);
    void reset();
    int count() const { return int(m_tokens.size()); }

private:
    KwETokenFactory(const KwETokenFactory &) = delete;
    KwETokenFactory &operator=(const KwETokenFactory &) = delete;

    struct Block;
    std::vector<KwEToken *> m_tokens;
    std::vector<std::unique_ptr<Block>> m_blocks;
    size_t m_used = 0; // tokens placed in the blocks
};
