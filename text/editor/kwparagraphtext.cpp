#include "text/editor/kwparagraphtext.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"
#include "equation/richtext/kwrichtextdocument.h"

#include <QtCore/QStringList>
#include <QtGui/QPainter>

#include <algorithm>

struct KwParagraphRichText::Paragraph
{
    QString html;
    KwRichText text;
    KwEExtent extent;
    bool measured = false;
};

namespace {
const QString bodyEnd = QStringLiteral("</body></html>");
}

KwParagraphRichText::KwParagraphRichText() = default;
KwParagraphRichText::~KwParagraphRichText() = default;

bool KwParagraphRichText::split(const QString &html, QString &head, QStringList &paragraphs) const
{
    const int body = html.indexOf(QLatin1String("<body"));
    const int open = body < 0 ? -1 : html.indexOf(QLatin1Char('>'), body);
    const int close = html.lastIndexOf(QLatin1String("</body>"));
    if (open < 0 || close < open)
        return false;
    head = html.left(open + 1);
    paragraphs = KwRichText::splitByElement(html.mid(open + 1, close - open - 1), QStringLiteral("p"));
    return !paragraphs.isEmpty()
           && std::all_of(paragraphs.cbegin(), paragraphs.cend(),
                          [](const QString &p) { return p.startsWith(QLatin1String("<p ")); });
}

void KwParagraphRichText::importHtml(const QString &html, const KwEOptions *options,
                                     bool detectEquations, bool force, bool htmlZoomed,
                                     bool applyScreenRatio)
{
    QString head;
    QStringList paragraphs;
    // Text beyond the rich-text bounds stays whole, so that it shows as the one line that
    // gives the reason: split, each paragraph could pass the bounds the whole exceeds.
    const bool whole = detectEquations || htmlZoomed || (options && options->AlignEquals)
                       || !KwRichTextDocument::htmlProblem(html).isEmpty()
                       || !split(html, head, paragraphs);
    if (whole) {
        if (!m_wholeText)
            m_wholeText = std::make_unique<KwRichText>();
        m_paragraphs.clear();
        m_wholeText->importHtml(html, options, detectEquations, force || !m_whole, htmlZoomed,
                                applyScreenRatio);
        m_whole = true;
        m_lastImported = 1;
        return;
    }
    m_wholeText.reset();
    // Options that change how equations lay out reach every paragraph.
    const KwEOptions given = options ? *options : KwEOptions();
    const bool optionsChanged = !m_options || !given.isEquivalent(*m_options);
    const bool again = force || m_whole || head != m_head || optionsChanged
                       || applyScreenRatio != m_screenRatio;
    if (optionsChanged)
        m_options = std::make_unique<KwEOptions>(given);
    m_whole = false;
    m_head = head;
    m_screenRatio = applyScreenRatio;
    m_lastImported = 0;
    // Paragraphs are matched by place: typing changes one, a new line rebuilds the rest.
    if (int(m_paragraphs.size()) > paragraphs.size())
        m_paragraphs.resize(paragraphs.size());
    while (int(m_paragraphs.size()) < paragraphs.size())
        m_paragraphs.push_back(std::make_unique<Paragraph>());
    for (int i = 0; i < paragraphs.size(); ++i) {
        Paragraph &p = *m_paragraphs[i];
        const QString &text = paragraphs.at(i);
        if (!again && p.html == text)
            continue;
        p.html = text;
        p.text.importHtml(head + text + bodyEnd, &given, false, true, false, applyScreenRatio);
        p.measured = false;
        ++m_lastImported;
    }
}

KwEExtent KwParagraphRichText::measure(QPainter *painter)
{
    if (m_whole)
        return m_wholeText ? m_wholeText->measure(painter) : KwEExtent();
    KwEExtent result;
    bool first = true;
    for (auto &p : m_paragraphs) {
        if (!p->measured) {
            p->extent = p->text.measure(painter);
            p->measured = true;
        }
        result.width = std::max(result.width, p->extent.width);
        if (first)
            result.descent = p->extent.descent;
        else
            result.descent += p->extent.height;
        result.height += p->extent.height;
        first = false;
    }
    m_extent = result;
    return result;
}

void KwParagraphRichText::draw(QPainter *painter, int x, int y, double angle)
{
    if (m_whole) {
        if (m_wholeText)
            m_wholeText->draw(painter, x, y, 0x01 | 0x20, angle, false);
        return;
    }
    const KwEExtent whole = measure(painter);
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    double top = 0;
    for (auto &p : m_paragraphs) {
        const KwTextLine *line = p->text.lines().isEmpty() ? nullptr : p->text.lines().first();
        double left = 0;
        if (line && line->alignment() == KwTextLine::Right)
            left = whole.width - p->extent.width;
        else if (line && line->alignment() == KwTextLine::Centred)
            left = (whole.width - p->extent.width) * 0.5;
        // KwRichText places a line at fractions of a pixel.
        painter->save();
        painter->translate(left, top);
        p->text.draw(painter, 0, 0, 0x01 | 0x20, 0.0, false);
        painter->restore();
        top += p->extent.height;
    }
    painter->restore();
}
