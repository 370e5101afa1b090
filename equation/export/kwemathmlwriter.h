#pragma once

#include "equation/export/kwewriter.h"

class KwEquationEngine;

// Writes an equation's token tree as Presentation MathML. Every element carries the
// prefix "mml:"; the embedding document binds it to the MathML namespace and writes
// the math element around the fragment. What MathML writes for each kind is in
// kwemathmlwriter.cpp; the walk is the one every writer shares.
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

    // Text as XML character data or attribute value: the characters XML reserves as
    // entities, characters XML cannot carry left out.
    static QString escapeText(const QString &text);

    // One large operator (TK_BIGOP) or bracket matrix (TK_BRACKETMATRIX) written alone.
    QString mathMLIntegral(const KwEToken &token) const;
    QString mathMLSum(const KwEToken &token) const;
    QString mathMLProduct(const KwEToken &token) const;
    QString mathMLLimit(const KwEToken &token) const;
    QString mathMLBox(const KwEToken &token) const;
    QString mathMLBracketMatrix(const KwEToken &token) const;

protected:
    void appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                    QStringView suffix, int markAt, QStringView mark) const override;
    void appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const override;
};
