#pragma once

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwaebase.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// A stretch of plain text in one font and colour: one span of the editor's HTML.
class KwAETextString : public KwAEBase
{
public:
    KwAETextString();
    ~KwAETextString() override;

    // Takes the first span of html (its text and style), or the whole html in the base
    // style when there is no span.
    void setFromHtml(const QString &html, const KwTextStyle &base, const KwEOptions &options,
                     bool applyScreenRatio);

    void draw(QPainter *painter, double *x, double y) const override;
    void resolveFont(QPainter *painter) const override;
    KwEExtent measure(QPainter *painter) override;
    bool isEquation() const override;
    QString text() const override;
    QString toLaTeX() override;
    QString toStarMath() override;
    QString toMathML() override;
    QString toOfficeMath(double scale) override;

    QFont font() const { return m_font; }
    QColor color() const { return m_color; }

private:
    // The span text keeps the editor's character references until first measured or
    // drawn; a backquote stands for a degree sign.
    void resolveText();
    QString shownText() const;

    QString m_text;
    QFont m_font;
    QColor m_color;
    KwEOptions m_options;
    bool m_resolved = false;
};
