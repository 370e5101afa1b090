/*
 * Holds one span of plain text with its font and colour, measures and draws it and writes it in
 * the export formats. The text is stored as the editor wrote it; measure resolves it in place,
 * while drawing and exporting go through shownText, which works in either state. Measure before
 * drawing, since draw advances by the stored width.
 */
#include "equation/richtext/kwaetextstring.h"

#include "equation/export/kwelatexwriter.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

namespace {
// Escapes for element text; quotes as well, so the text also fits an attribute.
QString escapeMarkup(const QString &text)
{
    return text.toHtmlEscaped();
}
} // namespace

KwAETextString::KwAETextString() = default;
KwAETextString::~KwAETextString() = default;

void KwAETextString::setFromHtml(const QString &html, const KwTextStyle &base,
                                 const KwEOptions &options, bool applyScreenRatio)
{
    m_options = options;
    // A run filled a second time holds unresolved text again; a flag left set would show its
    // references literally.
    m_resolved = false;
    const KwHtmlElement span = extractElement(html, QStringLiteral("span"), 0);
    if (span.whole.isEmpty()) {
        m_font = base.font;
        m_color = base.color;
        m_text = html;
        return;
    }
    m_text = span.inner;
    // With both keep flags off, the span's own family and size apply whenever it names them.
    const KwTextStyle s = _modifyFont(span.attributes, base, false, false, applyScreenRatio);
    m_font = s.font;
    m_color = s.color;
}

QString KwAETextString::shownText() const
{
    // Resolving twice would damage the text: "&amp;quot;" becomes "&quot;" the first time and a
    // bare quote mark the second.
    if (m_resolved)
        return m_text;
    QString t = resolveReferences(m_text);
    t.replace(QChar(0x0060), QChar(0x00B0));
    return t;
}

void KwAETextString::resolveText()
{
    if (m_resolved)
        return;
    m_text = shownText();
    m_resolved = true;
}

KwEExtent KwAETextString::measure(QPainter *painter)
{
    resolveText();
    QFontMetrics metrics(m_font);
    // With a painter the metrics are those of its device, the same ones draw uses for the ascent.
    if (painter) {
        painter->setFont(m_font);
        metrics = painter->fontMetrics();
    }
    const QSize size = metrics.size(Qt::TextExpandTabs, m_text, qMax(0, m_options.tabWidth()));
    m_extent = KwEExtent();
    m_extent.width = size.width();
    m_extent.height = size.height();
    m_extent.descent = metrics.descent();
    return m_extent;
}

void KwAETextString::resolveFont(QPainter *painter) const
{
    // The metrics are discarded; asking for them is what makes the painter resolve the font on its
    // device, as measure does.
    painter->setFont(m_font);
    painter->fontMetrics();
}

void KwAETextString::draw(QPainter *painter, double *x, double y) const
{
    painter->setFont(m_font);
    painter->setPen(m_color);
    QTextOption option;
    // The same tab width as in measure, so the drawn tabs agree with the measured width.
    if (m_options.tabWidth() > 0)
        option.setTabStopDistance(m_options.tabWidth());
    // The text hangs from the top of the rectangle, so the ascent is taken off the baseline: y 100
    // with ascent 12 gives top 88. The large width keeps word wrap from breaking the line.
    const QRectF rect(*x, y - painter->fontMetrics().ascent(), 10000, 100);
    painter->drawText(rect, shownText(), option);
    *x += m_extent.width;
}

bool KwAETextString::isEquation() const
{
    // The underline set from the span's style, or from the base when there is no span, decides
    // this.
    return m_font.underline();
}

QString KwAETextString::text() const
{
    // Before the first measure this still holds the editor's references and backquotes.
    return m_text;
}

QString KwAETextString::toLaTeX()
{
    const QString text = shownText();
    return text.isEmpty() ? QStringLiteral("\\text{}") : KwELaTeXWriter::textRun(text);
}

QString KwAETextString::toStarMath()
{
    // The words of the line as quoted text; a quote inside it is escaped.
    QString text = shownText();
    if (text.isEmpty())
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString KwAETextString::toMathML()
{
    QString t = shownText();
    // MathML trims blanks at the ends of a token, so a final blank becomes a no-break space to
    // keep the gap before the next run.
    if (t.endsWith(QLatin1Char(' ')))
        t[t.length() - 1] = QChar(0x00A0);
    return QStringLiteral("<mml:mtext>") + escapeMarkup(t) + QStringLiteral("</mml:mtext>");
}

QString KwAETextString::toOfficeMath(double scale)
{
    QString t = escapeMarkup(shownText());
    // Must follow the escaping, which would otherwise turn the "&" of &nbsp; into text. Four
    // blanks become two pairs of a blank and &nbsp;, so none collapse.
    t.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    QString out;
    if (m_font.bold())
        out += QLatin1String("<b>");
    if (m_font.italic())
        out += QLatin1String("<i>");
    // The style attribute is in single quotes, which toHtmlEscaped leaves alone, so one in the
    // family name is replaced separately or it would end the attribute. The size is divided by
    // scale, which must not be zero: 12 at scale 2 is written as 6.
    out += QStringLiteral("<span style='font-size:") + numberToText(m_font.pointSizeF() / scale, -1)
        + QStringLiteral("pt;line-height:107%;font-family:\"") + escapeMarkup(m_font.family()).replace(QLatin1Char('\''), QLatin1String("&#39;"))
        + QStringLiteral("\";");
    if (m_color != QColor(Qt::black))
        out += QStringLiteral("color:") + m_color.name() + QLatin1Char(';');
    out += QStringLiteral("'><m:r><m:t>") + t + QStringLiteral("</m:t></m:r></span>");
    // Closed in the reverse of the opening order, so that italic stays nested inside bold.
    if (m_font.italic())
        out += QLatin1String("</i>");
    if (m_font.bold())
        out += QLatin1String("</b>");
    return out;
}
