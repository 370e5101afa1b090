#pragma once

#include "equation/export/kwewriter.h"

class KwEquationEngine;

// Writes an equation's token tree as Presentation MathML. Every element carries the
// prefix "mml:"; the embedding document binds it to the MathML namespace and writes
// the math element around the fragment.
class KwEMathMLWriter : public KwEWriter
{
public:
    explicit KwEMathMLWriter(const KwEOptions &options);

    // The top-level row as one mrow element.
    static QString write(const KwEquationEngine &engine);
    // The same written into kept, whose buffer is used again when the text it held last
    // is no longer shared: a caller that drops each text before asking for the next gets
    // it without an allocation. kept keeps a buffer of up to keptCapacity characters.
    static QString write(const KwEquationEngine &engine, QString &kept);
    static constexpr int keptCapacity = 16384;

    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const override;

    // Text as XML character data or attribute value: the characters XML reserves as
    // entities, characters XML cannot carry left out.
    static QString escapeText(const QString &text);

    // What the markup is written into (kwemathmlwriter.cpp); only the writer makes one.
    class Markup;

protected:
    bool isSilentInRow(const KwEToken &token) const override;
    QString numberSeparator() const override;
    QString writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                   const QString &base) const override;

private:
    // The markup is appended to one buffer as the tree is walked. The row walk keeps
    // the rules of KwEWriter::writeList, with the held-back output of the token before
    // as the tail of the buffer from previousStart on: a script that takes it as its
    // base wraps that tail in place.
    void appendRowTokens(Markup &out, const KwETokenList &list) const;
    void appendRow(Markup &out, const KwETokenList &list) const;
    void appendToken(Markup &out, const KwEToken &token, int previousStart,
                     bool &consumedPrevious) const;
    void appendAlone(Markup &out, const KwEToken &token) const;
    void appendSubscriptAndPower(Markup &out, const KwEToken &subscript, const KwEToken &power,
                                 int previousStart) const;
    void appendGroup(Markup &out, const KwEToken &token) const;
    void appendBigOperator(Markup &out, const KwEToken &token, int previousStart,
                           bool &consumedPrevious) const;
    void appendLargeSign(Markup &out, const KwEToken &token, const QString &sign,
                         bool underOver) const;
    void appendStackedRows(Markup &out, const KwEToken &token) const;
    void appendBracketMatrix(Markup &out, const KwEToken &token) const;
    void appendPermComb(Markup &out, const KwEToken &token, QChar letter) const;
};
