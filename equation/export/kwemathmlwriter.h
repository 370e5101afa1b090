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

    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const override;

    // Text as XML character data or attribute value: the characters XML reserves as
    // entities, characters XML cannot carry left out.
    static QString escapeText(const QString &text);

protected:
    bool isSilentInRow(const KwEToken &token) const override;
    QString numberSeparator() const override;

private:
    // The row as one mrow element.
    QString row(const KwETokenList &list) const;
    QString mathMLGroup(const KwEToken &token) const;
    QString mathMLBigOperator(const KwEToken &token, const QString &previousText,
                              bool &consumedPrevious) const;
    QString mathMLLargeSign(const KwEToken &token, const QString &sign, bool underOver) const;
    QString mathMLStackedRows(const KwEToken &token) const;
    QString mathMLBracketMatrix(const KwEToken &token) const;
    QString mathMLPermComb(const KwEToken &token, const QString &letter) const;
};
