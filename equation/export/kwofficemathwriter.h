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
// "</m:r>"; that is this HTML dialect's own form and stays as it is. What Office Math
// writes for each kind is in kwofficemathwriter.cpp; the walk is the one every writer
// shares.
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

    // The token's style span; both empty for a token that came from no piece
    // (piece index -1). They always come in pairs around the markup they style.
    QString htmlStyleOpen(const KwEToken &token) const;
    QString htmlStyleClose(const KwEToken &token) const;

    // Large operators of TK_BIGOP and the bracket matrix, written alone.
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
    void appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                    QStringView suffix, int markAt, QStringView mark) const override;
    void appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const override;

private:
    QList<KwTextStyle> m_pieceStyles;
    double m_scale = 1.0;
};
