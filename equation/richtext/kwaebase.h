#pragma once

#include "equation/engine/kwtextstyle.h"
#include "equation/tokens/kweextent.h"

#include <QtCore/QString>

class QPainter;

// One element of editor HTML: the whole element, its inner text and its attribute text.
struct KwHtmlElement
{
    QString whole;
    QString inner;
    QString attributes;
};

// A run of a formatted text: a plain-text run or an equation run. Both measure, draw
// and write themselves in every export format; a run belongs to the line that holds it.
class KwAEBase
{
public:
    KwAEBase();
    virtual ~KwAEBase();

    // Paints the run as measure and layoutForPaint left it, with its left edge at *x and
    // its baseline at y, then advances *x by the run's width.
    virtual void draw(QPainter *painter, double *x, double y) const = 0;
    // The run's extent for this painter; a copy stays in the run.
    virtual KwEExtent measure(QPainter *painter) = 0;
    // Readies a measured run for painting on the painter's device; width is the width of
    // the whole formatted text.
    virtual void layoutForPaint(QPainter *painter, int width);
    // Resolves the run's font on the painter's device as measuring on it does; a font
    // draws with the glyphs of the device it was first resolved on.
    virtual void resolveFont(QPainter *painter) const;
    virtual bool isEquation() const = 0;
    virtual QString text() const = 0;
    virtual QString toLaTeX() = 0;
    virtual QString toStarMath() = 0;
    virtual QString toMathML() = 0;
    virtual QString toOfficeMath(double scale) = 0;
    virtual void setTag(int tag);

    int tag() const { return m_tag; }
    const KwEExtent &extent() const { return m_extent; }

    // The first element of the tag at or after from. Elements of one tag do not nest;
    // the search is case-sensitive and matches tag names that begin with tag.
    static KwHtmlElement extractElement(const QString &html, const QString &tag, int from);
    // The text between key and the next ";" after it; empty when either is missing.
    static QString cssValue(const QString &text, const QString &key);
    // base changed by the properties of an editor style attribute text.
    static KwTextStyle _modifyFont(const QString &style, const KwTextStyle &base,
                                   bool keepFamily, bool keepSize, bool applyScreenRatio);
    // The four references the editor writes in span text, resolved in a fixed order
    // (so "&amp;lt;" becomes "<").
    static QString resolveReferences(const QString &text);

protected:
    KwEExtent m_extent;

private:
    int m_tag = 0;
};
