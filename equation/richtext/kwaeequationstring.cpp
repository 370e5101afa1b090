/*
 * Collects spans of equation text and passes them to an equation object that measures, paints and
 * exports them. Each span adds one entry to m_pieces and one to m_pieceStyles, so the two lists
 * stay parallel, and m_text is the pieces joined. Start with startFromHtml, add further spans with
 * appendHtml, then measure and lay out before drawing, because draw neither hands over the text
 * nor computes the width it advances by.
 */
#include "equation/richtext/kwaeequationstring.h"

#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/export/kwofficemathwriter.h"

KwAEEquationString::KwAEEquationString() = default;
KwAEEquationString::~KwAEEquationString() = default;

void KwAEEquationString::startFromHtml(const QString &html, const KwTextStyle &base,
                                       const KwEOptions &options, bool applyScreenRatio)
{
    m_pieces.clear();
    m_pieceStyles.clear();
    m_text.clear();
    // A run of the text's last build may be taken over for this one.
    m_equation.prepareForReuse();
    QString t = html;
    t.replace(QChar(0x0009), QChar(0x00BB)); // the tab mark of the equation syntax
    appendHtml(t, base, options, applyScreenRatio);
}

// Each call overwrites m_options, m_font and m_color, so after several spans they reflect the last
// one, while the earlier styles survive in m_pieceStyles.
void KwAEEquationString::appendHtml(const QString &html, const KwTextStyle &base,
                                    const KwEOptions &options, bool applyScreenRatio)
{
    m_options = options;
    const QString t = resolveReferences(html);
    const KwHtmlElement span = extractElement(t, QStringLiteral("span"), 0);

    // The standard family or size replaces the span's own only when equations are also forced to
    // the standard.
    const bool keepFamily = options.useStandardFont() && options.forceEquationsToStandard();
    const bool keepSize = options.useStandardFontSize() && options.forceEquationsToStandard();
    m_font = base.font;
    m_color = base.color;
    if (keepFamily)
        m_font.setFamily(options.font().family());
    if (keepSize && options.font().pointSizeF() > 0)
        m_font.setPointSizeF(options.font().pointSizeF());

    // Text without a span is still a piece, in the base style with any forced standard values
    // already applied.
    if (span.whole.isEmpty()) {
        m_pieceStyles.append({m_font, m_color});
        m_pieces.append(t);
        m_text += t;
        return;
    }
    // The base passed here already carries the forced family and size, so whatever the flags keep
    // is the standard value.
    const KwTextStyle s = _modifyFont(span.attributes, {m_font, m_color}, keepFamily, keepSize,
                                      applyScreenRatio);
    m_pieceStyles.append(s);
    QFont font = m_options.font();
    if (!options.useStandardFont())
        font.setFamily(s.font.family());
    // The span's size gives way only when both the standard font and the standard size are in use;
    // a size that is not positive leaves the options' size alone.
    if ((!options.useStandardFontSize() || !options.useStandardFont()) && s.font.pointSizeF() > 0)
        font.setPointSizeF(s.font.pointSizeF());
    m_options.setFont(font);
    m_pieces.append(span.inner);
    m_text += span.inner;
}

// Runs at the start of measuring, layout and each export, so that spans appended since the last
// call reach the equation object.
void KwAEEquationString::prepare()
{
    m_equation.setRunText(m_text, m_pieces, m_pieceStyles, &m_options);
}

KwEExtent KwAEEquationString::measure(QPainter *painter)
{
    prepare();
    m_extent = m_equation.measure(painter, m_options);
    return m_extent;
}

void KwAEEquationString::layoutForPaint(QPainter *painter, int width)
{
    // The text must be handed over before the width is set and the layout is made from it.
    prepare();
    m_equation.setRunValue(width);
    m_equation.layoutForPaint(painter, m_options);
}

void KwAEEquationString::draw(QPainter *painter, double *x, double y) const
{
    // Painting takes whole coordinates, but *x keeps its fraction: at 10.6 the run is painted at
    // 10 and the next one starts at 10.6 plus the width, so rounding does not add up along the
    // line.
    m_equation.paint(painter, int(*x), int(y), m_options);
    *x += m_extent.width;
}

bool KwAEEquationString::isEquation() const
{
    return true;
}

QString KwAEEquationString::text() const
{
    return m_text;
}

QString KwAEEquationString::toLaTeX()
{
    prepare();
    return KwELaTeXWriter::write(m_equation);
}

QString KwAEEquationString::toLaTeXMarkingRelation(bool &marked)
{
    prepare();
    return KwELaTeXWriter::writeMarkingRelation(m_equation, marked);
}

QString KwAEEquationString::toStarMath()
{
    prepare();
    return KwEStarMathWriter::write(m_equation);
}

QString KwAEEquationString::toMathML()
{
    prepare();
    return KwEMathMLWriter::write(m_equation);
}

QString KwAEEquationString::toOfficeMath(double scale)
{
    prepare();
    return KwOfficeMathWriter::write(m_equation, scale);
}
