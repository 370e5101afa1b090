#pragma once

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwaebase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

// A stretch of linear equation text made of one or more underlined spans (pieces);
// its own equation object parses, lays out and draws it with each piece's style.
class KwAEEquationString : public KwAEBase
{
public:
    KwAEEquationString();
    ~KwAEEquationString() override;

    // Starts the run with its first span; tabs become the equation syntax's tab mark.
    void startFromHtml(const QString &html, const KwTextStyle &base, const KwEOptions &options,
                       bool applyScreenRatio);
    // Appends one more span as a piece.
    void appendHtml(const QString &html, const KwTextStyle &base, const KwEOptions &options,
                    bool applyScreenRatio);

    void draw(QPainter *painter, double *x, double y) const override;
    KwEExtent measure(QPainter *painter) override;
    void layoutForPaint(QPainter *painter, int width) override;
    bool isEquation() const override;
    QString text() const override;
    QString toLaTeX() override;
    // LaTeX with "&" before the first relation sign, for lines that line up (marked: one
    // was found).
    QString toLaTeXMarkingRelation(bool &marked);
    QString toStarMath() override;
    QString toMathML() override;
    QString toOfficeMath(double scale) override;

    const QStringList &pieces() const { return m_pieces; }
    const QList<KwTextStyle> &pieceStyles() const { return m_pieceStyles; }
    const KwEOptions &options() const { return m_options; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    KwEquationEngine &equation() { return m_equation; }

private:
    // Hands text, pieces and styles to the equation object; it parses only on a change.
    void prepare();

    QStringList m_pieces;
    QList<KwTextStyle> m_pieceStyles;
    QFont m_font;
    QColor m_color;
    QString m_text;
    KwEquationEngine m_equation;
    KwEOptions m_options;
};
