#pragma once

#include "equation/export/kwewriter.h"

class KwEquationEngine;

// Writes an equation's token tree in the command language of the office formula
// editors (StarMath), as a fragment without the formula wrapper. What StarMath writes
// for each kind is in kwestarmathwriter.cpp; the walk is the one every writer shares.
class KwEStarMathWriter : public KwEWriter
{
public:
    explicit KwEStarMathWriter(const KwEOptions &options);

    static QString write(const KwEquationEngine &engine);

    static QString starMathSymbol(const QString &text);
    static QString starMathBracket(const QString &character, bool opening);

    // One large operator (TK_BIGOP) or bracket matrix (TK_BRACKETMATRIX) written alone.
    QString starMathIntegral(const KwEToken &token) const;
    QString starMathSum(const KwEToken &token) const;
    QString starMathProduct(const KwEToken &token) const;
    QString starMathLimit(const KwEToken &token) const;
    QString starMathBracketMatrix(const KwEToken &token) const;

protected:
    void appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                    QStringView suffix, int markAt, QStringView mark) const override;
    void appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const override;
};
