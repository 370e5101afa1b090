/*
 * Turns rich-text HTML into lines of text and equation runs, then measures, aligns and paints
 * them. importHtml loads the HTML into a Qt document, underlines detected equation words there on
 * request, reads the document's own HTML back and cuts it into paragraphs and then spans. An
 * equation that begins a line is entered in m_alignment, and alignEqualSigns pads the entered ones
 * with spacers when the options ask for it, at import and again at measuring. Painting needs an
 * order: layoutForPaint measures and stores m_paintExtent, and paint reads that and the line
 * extents without measuring.
 */
#include "equation/richtext/kwrichtext.h"

#include "foundation/util/kwdrawutil.h"

#include "equation/engine/kwequationengine.h"
#include "equation/richtext/kwaeequationstring.h"
#include "equation/richtext/kwaetextstring.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwimageformats.h"

#include <QtGui/QPainter>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>

#include <algorithm>

namespace {
// The text between from and the next until, both searched from the start of style.
QString between(const QString &style, const QString &from, const QString &until)
{
    // From "font-size:" until "pt", the style "font-size:12pt;" gives "12". A missing marker gives
    // a null string, which bodyStyle takes as no value.
    const int a = style.indexOf(from);
    if (a < 0)
        return QString();
    const int start = a + from.length();
    const int b = style.indexOf(until, start);
    if (b < 0)
        return QString();
    return style.mid(start, b - start);
}

// Names for the spacer widths kept in KwERelationInfo::alignment.
enum Pad { LeadPad, LeadGapPad, ShiftPad, GapBeforePad, GapAfterPad };
} // namespace

KwTextLine::KwTextLine() = default;

KwTextLine::~KwTextLine()
{
    clear();
}

void KwTextLine::clear()
{
    qDeleteAll(m_runs);
    m_runs.clear();
}

void KwTextLine::releaseEquations(QList<KwAEEquationString *> &spares)
{
    // The index moves on only when nothing was removed, because removeAt brings the next run to
    // position i. Stepping on regardless would miss the second of two neighbouring equations.
    for (int i = 0; i < m_runs.count();) {
        if (auto *equation = dynamic_cast<KwAEEquationString *>(m_runs.at(i))) {
            m_runs.removeAt(i);
            spares.append(equation);
        } else {
            ++i;
        }
    }
}

// Cuts the paragraph into spans and the text between them. Equation pieces that follow one another
// grow a single equation run, which the next plain piece or the end of the paragraph closes.
void KwTextLine::setFromHtml(const QString &html, const KwTextStyle &base,
                             KwEqualsAlignment &alignment, const KwEOptions &options,
                             bool applyScreenRatio, QList<KwAEEquationString *> &spares)
{
    clear();
    const KwHtmlElement p = KwAEBase::extractElement(html, QStringLiteral("p"), 0);
    const QStringList pieces = KwRichText::splitByElement(p.inner, QStringLiteral("span"));

    m_alignment = Left;
    if (p.attributes.contains(QLatin1String("align=\"right\"")))
        m_alignment = Right;
    if (p.attributes.contains(QLatin1String("align=\"center\"")))
        m_alignment = Centred;

    KwAEEquationString *eq = nullptr;
    int eqStart = -1;
    bool firstEquationDone = false;
    // The first equation of the line alone is handled here. If it starts at piece 0 it joins the
    // alignment list; after leading text, as in "so x = 1" with the equation at piece 1, it is
    // told to stay out, since its sign could not line up with the line starts.
    auto registerEquation = [&]() {
        if (firstEquationDone)
            return;
        if (eqStart == 0)
            alignment.objects.append(&eq->equation());
        else
            eq->equation().setTakesPartInAlignment(false);
    };
    for (int i = 0; i < pieces.count(); ++i) {
        const QString &piece = pieces.at(i);
        // The text run is made first because it is what tells whether the piece is an equation. It
        // is kept for plain text and deleted for an equation piece, whose HTML goes to eq instead.
        auto *t = new KwAETextString;
        t->setFromHtml(piece, base, options, applyScreenRatio);
        if (t->isEquation()) {
            if (!eq) {
                // Taking from the front keeps the order of the last build, so an unchanged text
                // meets the same runs again. The run now belongs to this line.
                eq = spares.isEmpty() ? new KwAEEquationString : spares.takeFirst();
                eq->startFromHtml(piece, base, options, applyScreenRatio);
                eqStart = i;
            } else {
                eq->appendHtml(piece, base, options, applyScreenRatio);
            }
            delete t;
        } else if (!eq) {
            m_runs.append(t);
        } else {
            // The equation goes in before the text that ended it, which keeps the reading order.
            // registerEquation must run before firstEquationDone is set, as it returns at once
            // afterwards.
            m_runs.append(eq);
            registerEquation();
            m_runs.append(t);
            firstEquationDone = true;
            eq = nullptr;
        }
    }
    // A paragraph that ends in an equation has no plain piece to close it, so the open run is
    // added here; otherwise it would be lost and leak.
    if (eq) {
        m_runs.append(eq);
        registerEquation();
    }
    // An empty paragraph gets a single space, so that measure has a run to take the height of the
    // blank line from.
    if (pieces.isEmpty()) {
        auto *t = new KwAETextString;
        t->setFromHtml(QStringLiteral(" "), base, options, applyScreenRatio);
        m_runs.append(t);
    }
}

// Runs stand side by side: widths add up, while height and descent are the largest found. Runs of
// 30 by 12 and 50 by 20 make a line of 80 by 20. draw relies on the extent kept here.
KwEExtent KwTextLine::measure(QPainter *painter)
{
    m_extent = KwEExtent();
    for (KwAEBase *run : m_runs) {
        const KwEExtent e = run->measure(painter);
        m_extent.width += e.width;
        m_extent.height = std::max(m_extent.height, e.height);
        m_extent.descent = std::max(m_extent.descent, e.descent);
    }
    return m_extent;
}

void KwTextLine::layoutForPaint(QPainter *painter, double width)
{
    for (KwAEBase *run : m_runs)
        run->layoutForPaint(painter, int(width));
}

void KwTextLine::resolveFonts(QPainter *painter) const
{
    for (const KwAEBase *run : m_runs)
        run->resolveFont(painter);
}

// Moves *x by the room left beside the line: in a width of 200, a line of 120 starts 80 further
// right when right-aligned and 40 when centred.
void KwTextLine::draw(QPainter *painter, double *x, double *bottom, double width) const
{
    if (m_alignment == Right)
        *x += width - m_extent.width;
    else if (m_alignment == Centred)
        *x += (width - m_extent.width) * 0.5;
    // All runs share one baseline, the line's bottom less its largest descent: with the bottom at
    // 50 and a descent of 4 it lies at 46.
    for (const KwAEBase *run : m_runs)
        run->draw(painter, x, *bottom - m_extent.descent);
}

// A bare document, not an editor widget: nothing lays the text out, so importing costs
// only the parse, and no page width makes Qt's table layout run.
KwRichText::KwRichText() : m_document(new KwRichTextDocument)
{
}

// m_spareEquations needs no deletion here, because importHtml empties it before it returns.
KwRichText::~KwRichText()
{
    clearLines();
    delete m_document;
}

// Zero and negative values are refused because unzoomFontSizes divides by the zoom. Nothing is
// rebuilt here; importHtml compares m_zoom with m_builtZoom.
void KwRichText::setZoom(double zoom)
{
    if (zoom > 0)
        m_zoom = zoom;
}

void KwRichText::clearLines()
{
    qDeleteAll(m_lines);
    m_lines.clear();
}

QString KwRichText::editorHtml() const
{
    return m_document->toHtml();
}

bool KwRichText::importHtml(const QString &htmlIn, const KwEOptions *options,
                            bool detectEquations, bool force, bool htmlZoomed,
                            bool applyScreenRatio)
{
    const KwEOptions given = options ? *options : KwEOptions();
    const bool unchanged = htmlIn == m_lastHtml && detectEquations == m_lastDetect
        && given.isEquivalent(m_options) && m_zoom == m_builtZoom && !force;
    // Zoomed HTML is rebuilt even when it looks unchanged: m_lastHtml holds it with its sizes
    // already divided, so the comparison above does not set like against like.
    if (unchanged && !htmlZoomed)
        return true;

    QString html = htmlIn;
    if (htmlZoomed)
        html = unzoomFontSizes(html);
    m_lastHtml = html;
    // m_options keeps the options as given, for the comparison at the next import, while
    // m_drawOptions may have its font scaled. Comparing with the scaled copy would make the same
    // options look changed.
    m_options = given;
    m_drawOptions = given;
    // A 10 pt font at zoom 1.5 becomes 15 pt. Qt reports a point size of -1 for a font set in
    // pixels, which is left alone.
    if (!htmlZoomed && m_drawOptions.font().pointSizeF() > 0) {
        QFont font = m_drawOptions.font();
        font.setPointSizeF(font.pointSizeF() * m_zoom);
        m_drawOptions.setFont(font);
    }
    m_lastDetect = detectEquations;
    m_builtZoom = m_zoom;
    ++m_buildCount;

    // Text beyond the bounds is shown as the reason it is not shown; the stored HTML is
    // the caller's and stays as it is.
    m_problem = KwRichTextDocument::htmlProblem(html);
    if (m_problem.isEmpty()) {
        if (!html.isEmpty())
            m_document->setHtml(html);
        if (detectEquations) {
            const QString lines = m_document->toPlainText();
            // The newline is replaced one for one by a space, so positions in m_plainText, in
            // lines and in the document stay the same. lines keeps its newlines for the paragraph
            // test below.
            m_plainText = lines;
            m_plainText.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const QList<QPair<int, int>> ranges = m_detected.equationRanges(m_plainText);
            // Neighbouring equation words are underlined together, as one stretch; each
            // stretch makes one equation run in every paragraph it reaches.
            QList<QPair<int, int>> stretches; // (start, end)
            int runs = 0;
            for (const QPair<int, int> &range : ranges) {
                // The length counts a separator that the last word lacks: in a text of 3
                // characters the range (0, 4) ends at 3.
                const int end = std::min(range.first + range.second, int(m_plainText.length()));
                // Two ranges touch when one ends where the next starts. For "a=b", a newline and
                // "c=d", the ranges (0, 4) and (4, 4) join into the stretch (0, 7), but the
                // newline at position 3 makes it count as two runs, one in each paragraph.
                if (!stretches.isEmpty() && stretches.last().second == range.first) {
                    if (lines.at(range.first - 1) == QLatin1Char('\n'))
                        ++runs;
                    stretches.last().second = end;
                } else {
                    ++runs;
                    stretches.append(qMakePair(std::min(range.first, end), end));
                }
            }
            if (runs > KwRichTextDocument::maximumEquations) {
                m_problem = QStringLiteral("This text is too large to show: it has more than "
                                           "%1 equations.")
                                    .arg(KwRichTextDocument::maximumEquations);
            }
            // In one edit block: outside one, every move of the cursor lays its paragraph
            // out to know where the cursor stands, which for a thousand stretches of a
            // long paragraph took most of a key's time.
            QTextCursor cursor(m_document);
            cursor.beginEditBlock();
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            // The test of m_problem keeps a text with too many equations from being underlined at
            // all; its document is replaced below.
            for (int k = 0; k < stretches.size() && m_problem.isEmpty(); ++k) {
                cursor.setPosition(stretches.at(k).first);
                cursor.setPosition(stretches.at(k).second, QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(underline);
            }
            cursor.endEditBlock();
        }
    }
    // The message takes the place of the text in the document, so the rest of the build treats it
    // like any other content and the caller sees it as lines.
    if (!m_problem.isEmpty()) {
        qWarning("KwRichText::importHtml: %s", qPrintable(m_problem));
        m_document->setPlainText(m_problem);
        m_plainText = m_problem;
    }

    // The cutting below works on the HTML that Qt writes, not on the caller's, so the plain string
    // searches need to match just that one form. The underlines added above are in it too.
    html = m_document->toHtml();
    // Must come before clearLines, which deletes whatever runs the lines still hold.
    for (KwTextLine *line : qAsConst(m_lines))
        line->releaseEquations(m_spareEquations);
    clearLines();
    const KwHtmlElement body = KwAEBase::extractElement(html, QStringLiteral("body"), 0);
    const KwTextStyle style = bodyStyle(body.attributes);
    m_font = style.font;
    m_color = style.color;

    QStringList paragraphs = splitByElement(body.inner, QStringLiteral("p"));
    // A line break inside a paragraph starts no new line: the text on both sides stays in the same
    // KwTextLine.
    for (QString &paragraph : paragraphs)
        paragraph.remove(QLatin1String("<br />"));

    // The list holds bare pointers to the engines of the previous build's equation runs. It is
    // emptied before the new lines enter theirs, so that none outlives its run.
    m_alignment.objects.clear();
    m_alignment.largestOffset = 0;
    for (const QString &paragraph : paragraphs) {
        auto *line = new KwTextLine;
        line->setFromHtml(paragraph, style, m_alignment, m_drawOptions, applyScreenRatio,
                          m_spareEquations);
        m_lines.append(line);
    }
    // Runs that no new line took are deleted now. Those in use were taken out of the list and
    // belong to their lines.
    qDeleteAll(m_spareEquations);
    m_spareEquations.clear();
    if (m_options.alignEquals() && m_lines.count() > 1)
        alignEqualSigns(m_alignment);
    return true;
}

// Divides the point sizes in the HTML by the zoom: at 1.5, a size of 18 becomes 12. It stops at a
// size with no "pt;" after it.
QString KwRichText::unzoomFontSizes(const QString &htmlIn) const
{
    QString html = htmlIn;
    const QString key = QStringLiteral("font-size:");
    int at = html.indexOf(key, 1);
    while (at > 0) {
        const int start = at + key.length();
        const int end = html.indexOf(QLatin1String("pt;"), start);
        if (end < 0)
            break;
        const double size = textToNumber(html.mid(start, end - start).trimmed(), false);
        html.replace(start, end - start, numberToText(size / m_zoom, -1));
        // The search goes on behind the start of the key just handled, so no size is divided
        // twice.
        at = html.indexOf(key, at + 1);
    }
    return html;
}

// Reads the base font from the attributes of the body. A size that is not positive leaves the
// default of QFont, a weight above 500 counts as bold (600 does, 400 does not), and the colour is
// black whatever the style says.
KwTextStyle KwRichText::bodyStyle(const QString &style)
{
    KwTextStyle s;
    s.font.setFamily(between(style, QStringLiteral("font-family:'"), QStringLiteral("'")));
    const double size = textToNumber(between(style, QStringLiteral("font-size:"),
                                             QStringLiteral("pt")).trimmed(), false);
    if (size > 0)
        s.font.setPointSizeF(size);
    s.font.setBold(textToNumber(between(style, QStringLiteral("font-weight:"),
                                        QStringLiteral(";")).trimmed(), false) > 500);
    s.font.setItalic(between(style, QStringLiteral("font-style:"), QStringLiteral(";"))
                     == QLatin1String("italic"));
    s.color = QColor(Qt::black);
    return s;
}

// Returns whole elements, tags included, and the text between them, in order. The opening tag must
// have a space after its name, so "p" does not match a longer name such as "pre". An element ends
// at the first closing tag, so nested elements of the same name are not told apart.
QStringList KwRichText::splitByElement(const QString &html, const QString &tag)
{
    QStringList pieces;
    // Pieces that begin with a newline are dropped as well as empty ones; otherwise the newlines
    // Qt writes between paragraphs would become lines of their own.
    auto keep = [&pieces](const QString &piece) {
        if (!piece.isEmpty() && !piece.startsWith(QLatin1Char('\n')))
            pieces.append(piece);
    };
    const QString open = QLatin1Char('<') + tag + QLatin1Char(' ');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    int from = 0;
    while (from < html.length()) {
        const int o = html.indexOf(open, from);
        if (o < 0)
            break;
        const int c = html.indexOf(close, o);
        if (c < 0)
            break;
        keep(html.mid(from, o - from));
        keep(html.mid(o, c + close.length() - o));
        from = c + close.length();
    }
    // What follows the last complete element is one piece, including an element that is never
    // closed.
    keep(html.mid(from));
    return pieces;
}

KwEExtent KwRichText::measure(QPainter *painter)
{
    ++m_measureCount;
    KwEExtent result;
    painter->save();
    if (!m_lines.isEmpty()) {
        // The descent counts from the first baseline to the bottom of the text: the first line's
        // own descent plus the full height of the lines after it. Three lines of 20 with a first
        // descent of 5 give height 60 and descent 45, so the first baseline lies 15 below the top.
        result.descent = m_lines.first()->measure(painter).descent;
        bool first = true;
        for (KwTextLine *line : m_lines) {
            const KwEExtent e = line->measure(painter);
            result.width = std::max(result.width, e.width);
            result.height += e.height;
            if (!first)
                result.descent += e.height;
            first = false;
        }
    }
    if (m_options.alignEquals() && m_lines.count() > 1) {
        // The spacers the alignment puts in widen their lines: before and after a line's
        // relation, and at the start of every equation without a leading relation, as wide
        // as the others' ("0 to 3.1416" under "= 12.566371" is pushed right twice). The
        // widest line as aligned is the width, the same at every measure.
        alignEqualSigns(m_alignment);
        int aligned = 0;
        for (KwTextLine *line : m_lines)
            aligned = std::max(aligned, line->measure(painter).width);
        result.width = aligned;
    }
    painter->restore();
    return result;
}

KwEExtent KwRichText::layoutForPaint(QPainter *painter)
{
    m_paintExtent = measure(painter);
    // The equations leave their styles on the painter as they lay out.
    painter->save();
    for (KwTextLine *line : qAsConst(m_lines))
        line->layoutForPaint(painter, m_paintExtent.width);
    painter->restore();
    return m_paintExtent;
}

void KwRichText::paint(QPainter *painter, int x, int y, int anchor, double angle,
                       bool baselineMarker) const
{
    // As a measure on this painter would, so that the text shows the same glyphs.
    painter->save();
    for (const KwTextLine *line : m_lines)
        line->resolveFonts(painter);
    painter->restore();
    const KwEExtent &e = m_paintExtent;
    const double w = e.width, h = e.height, d = e.descent;

    double px;
    double py;
    anchorOffset(anchor, w, h, d, px, py);

    // The box is first centred on (x, y), then moved so that the anchor point is the origin of the
    // painter. The rotation therefore turns the text about (x, y). With no offset, a box of 100 by
    // 40 runs from (-50, -20) to (50, 20).
    QRectF r(x - w / 2, y - h / 2, w, h);
    painter->save();
    const QPointF centre = r.center();
    painter->translate(centre);
    r.translate(-centre.x() - px, -centre.y() - py);
    painter->rotate(angle);

    double bottom = r.top();
    for (const KwTextLine *line : m_lines) {
        double x0 = r.left();
        // The height is added before drawing because draw expects the lower edge of its line. x0
        // starts afresh for each line, as draw changes it.
        bottom += line->extent().height;
        line->draw(painter, &x0, &bottom, w);
    }
    if (baselineMarker) {
        // One row of the one colour the readers look for (padImageToBaseline), unblended,
        // over the text: it darkens only the white (and the blue of what has all of it),
        // so that the reader can put the white back and leave the picture as drawn.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setCompositionMode(QPainter::CompositionMode_Darken);
        painter->setPen(QPen(QColor::fromRgba(baselineMarkerColour()), 0));
        painter->drawLine(QPointF(r.left(), r.bottom() - d), QPointF(r.right(), r.bottom() - d));
    }
    painter->restore();
}

// Lines up relation signs by padding: it finds the widest part of each kind among the equations,
// gives the others the difference as spacers, and marks all for layout.
void KwRichText::alignEqualSigns(KwEqualsAlignment &alignment)
{
    QList<KwEquationEngine *> &objects = alignment.objects;
    if (objects.count() < 2)
        return;

    // Spacers of an earlier call go first, since they are tokens that would shift the positions
    // found by locateRelation. This lets measure repeat the alignment without the padding growing.
    for (KwEquationEngine *e : objects) {
        e->removeSpacers();
        e->locateRelation(false);
    }

    const KwEquationEngine *first = objects.first();
    const int a = first->relationInfo().lead.index();
    const int b = first->relationInfo().main.index();
    QList<KwEquationEngine *> later;
    // Equations with an empty source have no say in which pattern the later lines follow.
    for (int i = 1; i < objects.count(); ++i) {
        if (!objects.at(i)->source().isEmpty())
            later.append(objects.at(i));
    }
    bool someLead = std::any_of(later.begin(), later.end(), [](const KwEquationEngine *e) {
        return e->relationInfo().lead.index() != -1;
    });
    bool someMain = std::any_of(later.begin(), later.end(), [](const KwEquationEngine *e) {
        return e->relationInfo().main.index() != -1;
    });

    // A first line "y = ..." followed only by lines that begin with "=": the later
    // lines' leading relation lines up with the first line's main one.
    if (a == -1 && someLead && b != -1 && !someMain) {
        for (KwEquationEngine *e : later) {
            KwERelationInfo info = e->relationInfo();
            if (info.lead.index() != -1 && info.main.index() == -1) {
                // With "y = 2x" above "= 6", the sign of the second line is moved from lead to
                // main. The zero in which puts its shift spacer before the first token, pushing
                // the whole line right.
                info.main = info.lead;
                info.which = 0;
                info.lead = KwETokenMark();
                e->setRelationInfo(info);
            }
        }
        someLead = false;
        someMain = true;
    }

    int leadWidth = 0, leadGap = 0;
    if (a != -1 || someLead) {
        for (const KwEquationEngine *e : objects) {
            if (e->relationInfo().lead.index() == 0) {
                leadWidth = std::max(leadWidth, e->relationInfo().lead.width());
                leadGap = std::max(leadGap, e->relationInfo().lead.gapAfter());
            }
        }
    }
    int maxShift = 0;
    if (b != -1 || someMain) {
        int maxGapAfter = 0, maxGapBefore = 0;
        for (const KwEquationEngine *e : objects) {
            const KwETokenMark &m = e->relationInfo().main;
            if (m.index() == -1)
                continue;
            maxShift = std::max(maxShift, m.shift());
            maxGapAfter = std::max(maxGapAfter, m.gapAfter());
            maxGapBefore = std::max(maxGapBefore, m.gapBefore());
        }
        for (KwEquationEngine *e : objects) {
            KwERelationInfo info = e->relationInfo();
            if (info.main.index() == -1)
                continue;
            // A sign with a gap of 5 beside one with a gap of 8 gets a pad of 3, so that what
            // follows the signs lines up too.
            if (maxGapAfter > 0)
                info.alignment[GapAfterPad] = maxGapAfter - info.main.gapAfter();
            if (maxGapBefore > 0)
                info.alignment[GapBeforePad] = maxGapBefore - info.main.gapBefore();
            e->setRelationInfo(info);
        }
    }
    // A narrower leading sign is filled up to the widest, and an equation without one gets the
    // full room. With a widest sign of 12 and gap of 4, a sign of 9 with the same gap gets 3 and
    // 0, and no sign gets 12 and 4.
    if (leadWidth > 0) {
        for (KwEquationEngine *e : objects) {
            KwERelationInfo info = e->relationInfo();
            if (info.lead.index() == 0) {
                info.alignment[LeadPad] = leadWidth - info.lead.width();
                info.alignment[LeadGapPad] = leadGap - info.lead.gapAfter();
            } else {
                info.alignment[LeadPad] = leadWidth;
                info.alignment[LeadGapPad] = leadGap;
            }
            e->setRelationInfo(info);
        }
    }
    if (maxShift > 0) {
        for (KwEquationEngine *e : objects) {
            KwERelationInfo info = e->relationInfo();
            if (info.main.index() != -1) {
                // Main signs at 40 and 15 get shifts of 0 and 25, which puts both at 40.
                info.alignment[ShiftPad] = maxShift - info.main.shift();
                e->setRelationInfo(info);
            }
        }
    }

    for (KwEquationEngine *e : objects) {
        if (!e->takesPartInAlignment())
            continue;
        const KwERelationInfo info = e->relationInfo();
        alignment.largestOffset = std::max(alignment.largestOffset, info.alignment[ShiftPad]);
        // Guards the positions against the token count: when the sign is the last token, m + 1
        // lies past the end and no spacer goes after it.
        auto within = [e](int position) { return position >= 0 && position < e->tokens().count(); };
        const int m = info.main.index();
        if (m != -1) {
            // Position m + 1 is served before m, because a spacer put in at m would move the sign
            // and all behind it one place on.
            if (within(m + 1))
                e->insertSpacer(m + 1, info.alignment[GapAfterPad]);
            if (within(m))
                e->insertSpacer(m, info.alignment[GapBeforePad]);
            if (within(info.which))
                e->insertSpacer(info.which, info.alignment[ShiftPad]);
        }
        // Both spacers go in at the same position, so the later one ends up in front: the width
        // pad comes before the gap pad.
        if (info.lead.index() == -1) {
            if (!e->tokens().isEmpty())
                e->insertSpacer(0, info.alignment[LeadGapPad]);
            if (!e->tokens().isEmpty())
                e->insertSpacer(0, info.alignment[LeadPad]);
        } else {
            if (e->tokens().count() > 1)
                e->insertSpacer(1, info.alignment[LeadGapPad]);
            if (e->tokens().count() > 1)
                e->insertSpacer(1, info.alignment[LeadPad]);
        }
    }

    // Equations skipped above are marked as well, since their old spacers were removed at the
    // start.
    for (KwEquationEngine *e : objects)
        e->markForLayout();
}
