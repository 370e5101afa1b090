#pragma once

#include "equation/engine/kwtextstyle.h"
#include "equation/export/kwewriter.h"

#include <QtCore/QList>
#include <QtCore/QString>

class KwEquationEngine;

// Writes an equation's token tree as Office Math markup (elements "m:...") for the
// HTML form word processors take from the clipboard. The result is a fragment: no
// namespace declaration, no "<m:oMath>" or paragraph around it; the caller's page
// binds the prefix. Fonts and colours of formatted-text pieces travel in HTML spans
// around the runs ("<span style='...'>", "<b>", "<i>"), never as run properties.
//
// Runs nest inside runs where a structure walks a child row between "<m:r>" and
// "</m:r>"; that is this HTML dialect's own form and stays as it is.
class KwOfficeMathWriter : public KwEWriter
{
public:
    // pieceStyles: the font and colour of each piece of a formatted-text run (empty
    // for an ordinary equation); every font size written is the point size / scale.
    // The options are held by reference and must outlive the writer.
    KwOfficeMathWriter(const KwEOptions &options, const QList<KwTextStyle> &pieceStyles,
                       double scale);

    // The engine's top-level row with its options copy and piece fonts.
    static QString write(const KwEquationEngine &engine, double scale);

    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const override;

    // The token's style span; both empty for a token that came from no piece
    // (piece index -1). They always come in pairs around the markup they style.
    QString htmlStyleOpen(const KwEToken &token) const;
    QString htmlStyleClose(const KwEToken &token) const;

    // Large operators of TK_BIGOP and the bracket matrix.
    QString officeMathIntegral(const KwEToken &token) const;
    QString officeMathSum(const KwEToken &token) const;
    QString officeMathProduct(const KwEToken &token) const;
    QString officeMathLimit(const KwEToken &token) const;
    QString officeMathBox(const KwEToken &token) const;
    QString officeMathBracketMatrix(const KwEToken &token) const;

    // Text as HTML character data: "&", "<" and ">" as entities, characters that
    // markup cannot carry left out. attribute also turns both quote marks into
    // entities.
    static QString escapeText(const QString &text, bool attribute = false);

    double scale() const { return m_scale; }

protected:
    // Both scripts in one element on the base.
    QString writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                   const QString &base) const override;

private:
    // Kinds that build structures (scripts, radicals, fractions, groups, accents,
    // large operators, matrices, permutations); false when the kind is none of them.
    bool writeStructure(const KwEToken &token, const QString &previousText,
                        bool &consumedPrevious, QString &out) const;

    QString styled(const KwEToken &token, const QString &markup) const;
    QString run(const KwEToken &token, const QString &content) const;
    QString inRun(const KwETokenList &list) const;
    QString controlProperties(const KwEToken &token) const;
    QString accent(const KwEToken &token, const QString &character, const QString &content) const;
    QString delimiterOpen(const KwEToken &token, const QString &begin, const QString &end) const;
    QString groupBody(const KwEToken &token) const;
    QString group(const KwEToken &token) const;
    QString modifier(const KwEToken &token) const;
    QString vector(const KwEToken &token) const;
    QString boldVector(const KwEToken &token) const;
    QString stackedRowMarkup(const KwEToken &token) const;
    QString longDivision(const KwEToken &token) const;
    QString permComb(const KwEToken &token, const QString &letter) const;
    QString nary(const KwEToken &token, const QString &location, const QString &sign) const;
    QString strikeOut(const KwEToken &token) const;
    QString evaluationBar(const KwEToken &token, const QString &previousText) const;

    QList<KwTextStyle> m_pieceStyles;
    double m_scale = 1.0;
};
