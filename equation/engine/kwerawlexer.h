#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

class KwEOptions;
class KwEToken;
class KwETokenFactory;
class KwETokens;
struct KwECharacterKinds;

// The number and character-class lexing of raw text under one parse's options
// (kwequationengine_lex.cpp): a digit or the decimal point starts a number, any other
// character of a class becomes a one-character token of the first class that holds
// it, and the runs between stay raw text.
class KwERawLexer
{
public:
    KwERawLexer(const KwEOptions &options, KwETokenFactory *pool);

    // Appends what the raw token's text lexes to; the token itself when nothing is cut
    // (as it is, with its second text), nothing when its text is empty.
    void lexToken(KwEToken *token, KwETokens &out) const;
    // Appends what text[from, to), a raw text of its own, lexes to. The first token made
    // is reuse when that is given (and reuse is then cleared).
    void lexStretch(const QString &text, int from, int to, KwEToken *&reuse,
                    KwETokens &out) const;

private:
    // Appends the tokens of text[from, to); false, with nothing appended, when no
    // character of it is cut.
    bool lexInto(const QString &text, int from, int to, KwEToken *&reuse, KwETokens &out) const;

    const KwECharacterKinds &m_kinds;
    QChar m_point;
    KwETokenFactory *m_pool;
};
