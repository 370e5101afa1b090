/*
 * Cuts elements and style values out of editor HTML with plain string searches and turns them into
 * a text style, next to the defaults that runs inherit. A derived run passes a span to
 * extractElement, hands the attribute text to _modifyFont, which picks each property with
 * cssValue, and resolves character references separately. The parsing helpers are static and keep
 * no state, so their order matters only to the caller.
 */
#include "equation/richtext/kwaebase.h"

#include "equation/kwequationlog.h"
#include "foundation/colour/kwcolour.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QtDebug>

KwAEBase::KwAEBase() = default;
KwAEBase::~KwAEBase() = default;

void KwAEBase::layoutForPaint(QPainter *, int)
{
}

void KwAEBase::resolveFont(QPainter *) const
{
}

void KwAEBase::setTag(int tag)
{
    m_tag = tag;
}

// For <span style="a">b</span> the ">" is at 15 and the attributes start at 6, which gives
// style="a" as attributes and b as inner. All three fields stay empty when the tag or its ">" is
// missing, so callers test whole to learn whether an element was found.
KwHtmlElement KwAEBase::extractElement(const QString &html, const QString &tag, int from)
{
    KwHtmlElement e;
    const int o = html.indexOf(QLatin1Char('<') + tag, from);
    if (o < 0)
        return e;
    const int g = html.indexOf(QLatin1Char('>'), o);
    if (g < 0)
        return e;
    // The last 1 skips the blank after the tag name. For <span> this gives 6, past the ">" at 5,
    // and the attributes stay empty.
    const int attrStart = o + 1 + tag.length() + 1;
    if (attrStart < g)
        e.attributes = html.mid(attrStart, g - attrStart);
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    const int c = html.indexOf(closing, o);
    if (c < 0) {
        // The editor always closes its elements; take the rest for anything else.
        e.inner = html.mid(g + 1);
        e.whole = html.mid(o);
        return e;
    }
    // A closing tag that begins before the first ">" would give a negative length here, so inner
    // is left empty.
    e.inner = c > g ? html.mid(g + 1, c - g - 1) : QString();
    e.whole = html.mid(o, c + closing.length() - o);
    return e;
}

QString KwAEBase::cssValue(const QString &text, const QString &key)
{
    const int k = text.indexOf(key);
    if (k < 0)
        return QString();
    const int start = k + key.length();
    const int end = text.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        return QString();
    return text.mid(start, end - start);
}

KwTextStyle KwAEBase::_modifyFont(const QString &style, const KwTextStyle &base, bool keepFamily,
                                  bool keepSize, bool applyScreenRatio)
{
    double ratio = 1.0;
    if (applyScreenRatio) {
        ratio = screenScaleRatio;
        qCDebug(kwEquationLog) << "_modifyFont ratio" << ratio;
    }
    KwTextStyle result = base;
    // Qt reports -1 for a font sized in pixels, and such a size must not be divided and set.
    if (base.font.pointSizeF() > 0)
        result.font.setPointSizeF(base.font.pointSizeF() / ratio);

    QString family = cssValue(style, QStringLiteral("font-family:'"));
    if (!family.isEmpty() && !keepFamily) {
        // A list of families ('Calibri','Arial','sans-serif', as pasted from a browser or
        // a word processor) names the chosen font first.
        const int end = family.indexOf(QLatin1Char('\''));
        result.font.setFamily(end >= 0 ? family.left(end) : family);
    }

    QString size = cssValue(style, QStringLiteral("font-size:"));
    size.remove(QLatin1String("pt"));
    // The size is kept only when both flags are set. Otherwise 12pt at a ratio of 1.5 becomes 8.
    if (!size.isEmpty() && (!keepSize || !keepFamily)) {
        const double points = textToNumber(size.trimmed(), false) / ratio;
        if (points > 0)
            result.font.setPointSizeF(points);
    }

    // Weights above 500 are bold: 600 is, 500 is not. Without the property the base's weight
    // stays.
    const QString weight = cssValue(style, QStringLiteral("font-weight:"));
    if (!weight.isEmpty())
        result.font.setBold(textToNumber(weight.trimmed(), false) > 500);

    const QString fontStyle = cssValue(style, QStringLiteral("font-style:"));
    if (!fontStyle.isEmpty())
        result.font.setItalic(fontStyle == QLatin1String("italic"));

    // Unlike the other properties, these two never fall back to the base: a style that does not
    // name them clears them.
    result.font.setStrikeOut(style.contains(QLatin1String("line-through")));
    result.font.setUnderline(style.contains(QLatin1String("underline")));

    const QString color = cssValue(style, QStringLiteral("color:"));
    if (!color.isEmpty())
        result.color = colorFromCssText(color);
    return result;
}

// &quot; goes before &amp;, so "&amp;quot;" ends as "&quot;". A second call would change it again,
// so resolve a text once.
QString KwAEBase::resolveReferences(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    return t;
}
