#pragma once

#include "equation/export/kwewriter.h"

class KwEquationEngine;

// Writes an equation's token tree in the command language of the office formula
// editors (StarMath), as a fragment without the formula wrapper.
class KwEStarMathWriter : public KwEWriter
{
public:
    explicit KwEStarMathWriter(const KwEOptions &options);

    static QString write(const KwEquationEngine &engine);

    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const override;

    static QString starMathSymbol(const QString &text);
    static QString starMathBracket(const QString &character, bool opening);

private:
    QString starMathGroup(const KwEToken &token) const;
    QString starMathBigOperator(const KwEToken &token, const QString &previousText,
                                bool &consumedPrevious) const;
    QString starMathLimits(const KwEToken &token, const char *lower, const char *upper) const;
    QString starMathIntegral(const KwEToken &token) const;
    QString starMathStackedRows(const KwEToken &token) const;
    QString starMathBracketMatrix(const KwEToken &token) const;
    QString starMathPermComb(const KwEToken &token, const QString &letter) const;
};
