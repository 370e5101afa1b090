/*
 * Paints an axis that has already been laid out, and works out the title sizes and click regions
 * that its painting relies on. drawBeside is the main path: line and break glyph, then linear or
 * logarithmic ticks and notations, then arrow heads and titles. Values become points through
 * valueToScreen, and outsideFractions drops those that fall in the room kept for an arrow. One
 * NotationPass carries the notation boxes through a draw, so labels stay clear of each other and
 * of the other axis. measureTitles has to run before layoutRegions, and both before drawTitles,
 * which reads the sizes, distance and rectangle they store.
 */
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwaxisticks.h"

#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwhitregionset.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/geometry/kwpixel.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using KwAxisTicks::majorStandsAt;
using KwAxisTicks::tickIndex;
using KwAxisTicks::tickLimit;

// A step text as a usable step: what is no positive finite number counts as 0.
double drawStep(const QString &text)
{
    const double step = textToNumber(text, true);
    // A negative step passes through unchanged. drawBeside tests both steps for > 0 before it
    // divides by them, and that test keeps out a negative step as well as the 0 returned here.
    if (step == emptyValue || !std::isfinite(step))
        return 0.0;
    return step;
}

KwVector unitOf(const KwVector &v)
{
    KwVector u = v;
    u.normalize();
    return u;
}

QPointF pointOf(const KwVector &v)
{
    return QPointF(v.x, v.y);
}

// Titles carry the degree marker as a backtick (0x60), so "30`" is shown as "30°". The text is
// taken by value because replace works in place, and the caller's string must keep its marker.
QString degreeTitle(QString text)
{
    return text.replace(QChar(0x60), QChar(0xB0));
}

// Engine alignment codes share Qt's flag values: the low nibble horizontal, the next
// vertical.
void alignEngine(KwEquationEngine &engine, int qtFlags)
{
    // The masks leave the bits where they are instead of shifting them: AlignRight | AlignVCenter
    // is 0x82, which gives 0x02 for the horizontal part and 0x80 for the vertical one.
    engine.setHAlign(qtFlags & 0x0F);
    engine.setVAlign(qtFlags & 0xF0);
}

} // namespace

void KwAxis5::tickVectors(KwVector &tm, KwVector &tp) const
{
    // tm is derived from the full tp before the tick style is looked at, so clearing one half
    // leaves the other intact. Minor ticks use the same two vectors at half length and so follow
    // the style too.
    tp = m_tickNormal;
    tp.setLength(m_pipLength);
    tm = tp * -1.0;
    if (m_options.tickStyle() == 1)
        tm = KwVector();
    else if (m_options.tickStyle() == 2)
        tp = KwVector();
}

KwVector KwAxis5::notationDirection() const
{
    KwVector d = unitOf(m_tickNormal);
    if (!m_options.isVertical()) {
        // isVertical() is false in this branch, so the test holds, and the direction turns round,
        // exactly when the side flag is clear.
        if (m_options.notationSideFlag() == m_options.isVertical())
            d = d * -1.0;
        return d;
    }
    // Vertical notations are right-aligned (flag clear) and so stand left of the line,
    // or left-aligned and right of it, whichever way the normal was flipped.
    if ((d.x > 0) != m_options.notationSideFlag())
        d = d * -1.0;
    return d;
}

bool KwAxis5::outsideFractions(double v, double tolerance) const
{
    // A broken scale keeps the room for its arrow at the end away from the break, and
    // nothing stands in it either: the minor tick one step below a negative scale would
    // land on the arrow head, or at the outer end beyond the title.
    const double f = valueToFraction(v);
    // The low end is tested only when the scale reaches below zero and the high end only when it
    // reaches above. On a scale from 0 to 10 with a high fraction of 0.9, a value at 0.95 is
    // dropped, while nothing is dropped at the low end. Ticks pass a tolerance of 0, grid lines a
    // small one.
    if (m_scaleMinimum < 0 && f < m_lowFraction - tolerance)
        return true;
    if (m_scaleMaximum > 0 && f > m_highFraction + tolerance)
        return true;
    return false;
}

QString KwAxis5::notationText(const QString &runningText, double value) const
{
    KwNumberText text(runningText);
    if (m_options.unsignedNegatives() && value < 0)
        text.multiply(-1);
    text.setIsTime(m_options.showAsTime());
    text.setTwentyFourHour(m_options.use24HourTime());
    text.setShowSeconds(m_options.showSeconds());
    // Marks the topmost notation of the range. The value comes from multiplying an index by a
    // step, so it may miss the maximum by a rounding error; with a maximum of 24, anything from 24
    // - 2.4e-8 upwards counts. A value of 0 or below is never marked.
    text.setEndOfSpan(value > 0 && value >= m_alignedMaximum - std::fabs(m_alignedMaximum) * 1e-9);
    QString shown = text.displayText();
    if (m_stepKind == int(KwAxisStepKind::Degrees))
        shown += QChar(0x60);
    return shown;
}

QRect KwAxis5::placeNotation(QPainter *painter, NotationPass &pass, const KwVector &at,
                             const QString &text, bool before, int *x, int *gap) const
{
    // The engine holds one text at a time, and this call leaves the text and its alignment in it.
    // A caller that wants to paint the notation must do so before it places another one.
    KwEquationEngine &engine = pass.engine.engine;
    *x = int(at.x);
    const int y = int(at.y);
    const KwEExtent size = pass.engine.measure(painter, text, pass.options);
    if (before)
        *x -= size.width;
    // Neighbours keep a gap of a third of the text's height between them.
    *gap = std::max(2, size.height / 3);
    // The returned box has to match the alignment given to the engine, since the overlap tests see
    // only the box. A horizontal axis centres the text on x with its top at y; a vertical one
    // centres it on y and starts or ends it at x.
    if (!m_options.isVertical()) {
        alignEngine(engine, Qt::AlignHCenter | Qt::AlignTop);
        return QRect(*x - size.width / 2, y, size.width, size.height);
    }
    alignEngine(engine, m_options.notationSideFlag() ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                 : (Qt::AlignRight | Qt::AlignVCenter));
    return QRect(m_options.notationSideFlag() ? *x : *x - size.width, y - size.height / 2, size.width,
                 size.height);
}

bool KwAxis5::NotationPass::meetsOtherAxis(const QRect &box) const
{
    // With an empty list this is false, so an axis drawn on its own loses no notation here.
    return std::any_of(otherNotations.begin(), otherNotations.end(),
                       [&box](const QRect &other) { return box.intersects(other); });
}

void KwAxis5::NotationPass::record(const QRect &box)
{
    if (drawn)
        drawn->append(box);
}

void KwAxis5::drawNotation(QPainter *painter, NotationPass &pass, const KwVector &at,
                           const QString &text, bool before) const
{
    int x = 0;
    int gap = 0;
    const QRect box = placeNotation(painter, pass, at, text, before, &x, &gap);
    // The box is grown by the whole gap sideways and half of it up and down: a text 12 high has a
    // gap of 4, so 4 pixels at the sides and 2 above and below. A notation left out does not
    // become lastNotation, so the next one is compared with the last one really drawn. The first
    // notation has no predecessor and skips this test.
    if (!pass.lastNotation.isNull()
        && box.adjusted(-gap, -gap / 2, gap, gap / 2).intersects(pass.lastNotation))
        return;
    if (pass.meetsOtherAxis(box))
        return;
    pass.lastNotation = box;
    pass.record(box);
    pass.engine.engine.layOutAndPaint(painter, x, int(at.y), pass.options);
}

void KwAxis5::drawEveryNthNotation(QPainter *painter, NotationPass &pass,
                                   const QVector<Notation> &notations) const
{
    // The boxes as drawn, to find the step that keeps neighbours apart.
    QVector<QRect> boxes;
    QVector<int> gaps;
    for (const Notation &n : notations) {
        int x = 0;
        int gap = 0;
        boxes.append(placeNotation(painter, pass, n.at, n.text, n.before, &x, &gap));
        gaps.append(gap);
    }
    // The remainder of a negative multiple is 0 too, so a stride of 2 keeps -4, -2, 0, 2 and 4.
    // Zero passes for every stride, which anchors the pattern there whatever the first visible
    // index is.
    auto keeps = [&notations](int i, int stride) { return notations.at(i).k % stride == 0; };
    // Comparing each kept box with the kept one before it is enough, because the notations arrive
    // in the order of their values along the axis. The larger of the two gaps applies, so a tall
    // text beside a low one still gets its room.
    auto fits = [&](int stride) {
        int last = -1;
        for (int i = 0; i < notations.size(); ++i) {
            if (!keeps(i, stride))
                continue;
            if (last >= 0) {
                const int gap = std::max(gaps.at(i), gaps.at(last));
                if (boxes.at(i).adjusted(-gap, -gap / 2, gap, gap / 2).intersects(boxes.at(last)))
                    return false;
            }
            last = i;
        }
        return true;
    };
    // Every notation whose tick index is a multiple of the smallest stride that fits: a
    // crowded scale thins out evenly on both sides of zero, never by the width of each
    // text (a minus sign would leave out every other negative one).
    int stride = 1;
    // With labels 30 wide, a gap of 4 and ticks 20 pixels apart, stride 1 fails because 34 pixels
    // are needed, and stride 2 fits with 40. The search stops at tickLimit even if nothing fitted,
    // which bounds the work; that stride is then used as it is.
    while (stride < tickLimit && !fits(stride))
        ++stride;
    // A notation whose box meets one of the other axis's is left out; the rest keep the
    // stride.
    for (int i = 0; i < notations.size(); ++i) {
        if (!keeps(i, stride))
            continue;
        const Notation &n = notations.at(i);
        int x = 0;
        int gap = 0;
        // Placed a second time because the engine still holds the last notation measured above;
        // painting without this would repeat that text at each position.
        const QRect box = placeNotation(painter, pass, n.at, n.text, n.before, &x, &gap);
        if (pass.meetsOtherAxis(box))
            continue;
        pass.record(box);
        pass.engine.engine.layOutAndPaint(painter, x, int(n.at.y), pass.options);
    }
}

void KwAxis5::draw(QPainter *painter, bool noNotations, bool faint) const
{
    drawBeside(painter, noNotations, faint, {}, nullptr);
}

void KwAxis5::drawBeside(QPainter *painter, bool noNotations, bool faint,
                         const QVector<QRect> &otherNotations, QVector<QRect> *drawnNotations) const
{
    if (!painter || !painter->isActive())
        return;
    KwVector tm;
    KwVector tp;
    tickVectors(tm, tp);

    KwPen faintPen(QColor(QStringLiteral("snow")));
    faintPen.setPoints(0.25);
    const KwPen linePen = faint ? faintPen : m_options.axisPen();
    const KwPen tickPen = m_options.axisPen();

    painter->save();
    painter->setFont(m_options.scaleFont());
    // showAxis governs the line, the break glyph and the arrow heads only; ticks, notations and
    // titles have switches of their own and are drawn without the line as well.
    if (m_options.showAxis()) {
        drawLineAndBreak(painter, linePen);
        painter->setPen(linePen.pen());
        painter->drawLine(pointOf(m_scaleStart), pointOf(m_scaleEnd));
    }
    // The faint form has no ticks, notations, arrows or titles. This early return needs its own
    // restore to balance the save above.
    if (faint) {
        painter->restore();
        return;
    }

    NotationPass pass(m_scaleOptions);
    pass.otherNotations = otherNotations;
    pass.drawn = drawnNotations;
    if (m_logScale) {
        drawLogarithmicScale(painter, pass, tm, tp, noNotations);
    } else {
        const double s = drawStep(m_minorText);
        const double M = drawStep(m_majorText);
        // The distance counts the whole pip even when the tick style drops the half on this side,
        // so notations keep their place when the style changes.
        const KwVector d = notationDirection() * double(m_pipLength + m_scaleGap);
        // Counts major and minor ticks together against tickLimit.
        int ticks = 0;

        // Majors first, so that a tick budget used up by minor ticks never hides them.
        if (M > 0) {
            // The running text starts one step before the first tick, because the loop adds a step
            // before it uses the text. With a minimum of -5 and a step of 2, first is -2, the text
            // starts at -6 and the first pass makes it -4, which is also k * M.
            const int first = tickIndex(std::ceil(m_alignedMinimum / M));
            KwNumberText running(m_majorText);
            running.multiply(first - 1);
            // k * M can land just above the maximum: 3 * 0.1 is slightly more than 0.3 in a
            // double. Without this slack the last major tick and its notation would go missing.
            const double top = m_alignedMaximum + std::fabs(m_alignedMaximum) * 1e-6;
            const QPen notationPen(m_options.scaleColor());
            QVector<Notation> notations;
            for (int n = 0; n < tickLimit; ++n) {
                const int k = first + n;
                const double v = k * M;
                if (v > top)
                    break;
                // The step must be added before any continue. If a skipped tick did not advance
                // the text, the notations after it would show values that lag behind their ticks.
                running.add(m_majorText);
                if (outsideFractions(v, 0.0))
                    continue;
                const KwVector p = valueToScreen(v);
                if (m_options.showTicks() && (k != 0 || m_zeroTickAllowed)) {
                    painter->setPen(tickPen.pen());
                    painter->drawLine(pointOf(p + tm), pointOf(p + tp));
                    ++ticks;
                }
                // Zero has separate switches for its tick and its notation, so either can appear
                // without the other. Notations are only collected here, since the stride that
                // thins them out can be found only once all of them are known.
                if ((k != 0 || m_showZeroNotation) && m_options.showScale() && !noNotations)
                    notations.append({k, p + d, notationText(running.text(), v),
                                      k == 0 && m_zeroNotationBefore});
            }
            painter->setPen(notationPen);
            drawEveryNthNotation(painter, pass, notations);
        }

        if (s > 0 && m_options.showTicks()) {
            // On a range that reaches below zero the minor ticks start one step beneath it: with a
            // minimum of -1 and a step of 0.5 the first candidate is -1.5. outsideFractions then
            // decides whether that one may stand.
            double k = std::ceil(m_alignedMinimum / s);
            if (m_alignedMinimum < 0)
                k -= 1;
            painter->setPen(tickPen.pen());
            // Two bounds are needed: n ends the loop even when every candidate is skipped, and
            // ticks stops it once majors and minors together have used up the budget.
            for (int n = 0; n < tickLimit && ticks < tickLimit; ++n) {
                const double v = (k + n) * s;
                if (v > m_alignedMaximum)
                    break;
                if (majorStandsAt(v, M))
                    continue;
                if (outsideFractions(v, 0.0))
                    continue;
                const KwVector p = valueToScreen(v);
                painter->drawLine(pointOf(p + tm * 0.5), pointOf(p + tp * 0.5));
                ++ticks;
            }
        }
    }

    drawArrows(painter, linePen);
    if (!noNotations)
        drawTitles(painter);
    painter->restore();
}

void KwAxis5::drawLogarithmicScale(QPainter *painter, NotationPass &pass, const KwVector &tm,
                                   const KwVector &tp, bool noNotations) const
{
    const KwPen tickPen = m_options.axisPen();
    const QPen notationPen(m_options.scaleColor());
    const KwVector d = notationDirection() * double(m_pipLength + m_scaleGap);
    const double zeroFraction = valueToFraction(0);
    int ticks = 0;

    // Decade ticks and notations first, then the minor ticks with what the budget leaves.
    auto decades = [&](int from, int to, double sign) {
        // Decade ticks begin at index 1 even when from is lower. The minor loop further down takes
        // from as it is and passes over decades without a positive value instead.
        for (int i = std::max(from, 1); i <= to && ticks < tickLimit; ++i) {
            const double v = sign * axisDecadeValue(i);
            if (outsideFractions(v, 0.0))
                continue;
            const KwVector p = valueToScreen(v);
            if (m_options.showTicks()) {
                painter->setPen(tickPen.pen());
                painter->drawLine(pointOf(p + tm), pointOf(p + tp));
                ++ticks;
            }
            // A decade that falls on the same spot as zero gets a tick but no notation. The
            // positions are compared as fractions of the scale, hence the tiny tolerance.
            if (m_options.showScale() && !noNotations
                && std::fabs(valueToFraction(v) - zeroFraction) > 1e-12) {
                KwNumberText text(sign < 0 ? QLatin1Char('-') + axisDecadeText(i)
                                           : axisDecadeText(i));
                text.setIsTime(m_options.showAsTime());
                text.setTwentyFourHour(m_options.use24HourTime());
                text.setShowSeconds(m_options.showSeconds());
                painter->setPen(notationPen);
                drawNotation(painter, pass, p + d, text.displayText(), false);
            }
        }
    };
    // A top decade below 0 means that the scale has no decades of that sign. A scale with both
    // signs draws the positive branch first, and the two share the tick budget and the pass.
    if (m_topDecadePos >= 0)
        decades(m_bottomDecadePos, m_topDecadePos, 1.0);
    if (m_topDecadeNeg >= 0)
        decades(m_bottomDecadeNeg, m_topDecadeNeg, -1.0);

    if (!m_options.showTicks())
        return;
    painter->setPen(tickPen.pen());
    auto minors = [&](int from, int to, double sign, double limit) {
        for (int i = from; i <= to && ticks < tickLimit; ++i) {
            const double decade = axisDecadeValue(i);
            const double next = axisDecadeValue(i + 1);
            if (!(decade > 0) || decade > limit)
                continue;
            // j starts at 1, so the decade itself gets a half-length tick that lies within its
            // full one. For a decade of 10, a next one of 100 and a limit of 55 the ticks stand at
            // 10, 20, 30, 40 and 50; 60 exceeds the limit and ends the loop. The limit is a
            // magnitude, and the sign is applied only afterwards.
            for (int j = 1; j < 10 && ticks < tickLimit; ++j) {
                const double magnitude = j * decade;
                if (magnitude >= next * (1 - 1e-12) || magnitude > limit)
                    break;
                const double v = sign * magnitude;
                if (outsideFractions(v, 0.0))
                    continue;
                const KwVector p = valueToScreen(v);
                painter->drawLine(pointOf(p + tm * 0.5), pointOf(p + tp * 0.5));
                ++ticks;
            }
        }
    };
    if (m_topDecadePos >= 0)
        minors(m_bottomDecadePos, m_topDecadePos, 1.0, m_alignedMaximum);
    if (m_topDecadeNeg >= 0)
        minors(m_bottomDecadeNeg, m_topDecadeNeg, -1.0, std::fabs(m_alignedMinimum));
}

void KwAxis5::drawArrows(QPainter *painter, const KwPen &linePen) const
{
    if (!m_options.showAxis() || !m_options.expandScaleForArrows())
        return;
    // An arrow normally needs values on its side of zero, so a scale from 0 to 10 gets only the
    // positive one. A scale that is neither anchored at zero nor allowed to break may carry both,
    // whatever its signs.
    const bool unanchored = !m_options.zeroAnchored() && !m_options.allowBreakScale();
    KwArrowMark1 mark;
    mark.setPen(linePen);
    mark.setSolidColour(linePen.color(), 255);
    const int size = int(m_options.arrowSize() * m_options.sizeFactor());
    if (m_options.showPositiveArrow() && (m_scaleMaximum > 0 || unanchored))
        mark.draw(painter, m_scaleEnd, m_scaleStart, m_options.arrowType(), size, false);
    if (m_options.showNegativeArrow() && (m_scaleMinimum < 0 || unanchored))
        mark.draw(painter, m_scaleStart, m_scaleEnd, m_options.arrowType(), size, false);
}

void KwAxis5::drawLineAndBreak(QPainter *painter, const KwPen &pen) const
{
    if (!m_broken || !painter)
        return;
    // The unit runs along the gap the layout left (6 x BreakWidth, scaled), away from the
    // outer end into the scale.
    KwVector u = m_direction * (m_options.breakWidth() * m_options.sizeFactor());
    // On a scale wholly below zero the glyph has to run against the axis direction, so its unit is
    // reversed; the tables below then serve both cases.
    if (m_scaleMaximum < 0)
        u = u * -1.0;
    const KwVector h = m_normal * -double(int(m_options.breakHeight() * m_options.sizeFactor()));
    auto at = [&](double along, double across) { return pointOf(m_breakPoint + u * along + h * across); };

    struct Segment
    {
        double a1, c1, a2, c2; // along and across, in units of u and h
    };
    // Each table begins at (0, 0) and ends at (6, 0), so the glyph joins the break point to the
    // scale across the whole gap. With a BreakWidth of 3 and a size factor of 2, one unit along is
    // 6 pixels and the glyph 36 long. A new shape has to keep both end points.
    static const Segment zigzag[] = {{0, 0, 2, 0}, {2, 0, 3, 1}, {3, 1, 5, -1}, {5, -1, 6, 0}};
    static const Segment slashes[] = {{0, 0, 2, 0}, {1.5, -1, 2.5, 1}, {3.5, -1, 4.5, 1}, {4, 0, 6, 0}};
    static const Segment bars[] = {{0, 0, 2, 0}, {2, -1, 2, 1}, {4, -1, 4, 1}, {4, 0, 6, 0}};
    static const Segment wave[] = {{0, 0, 2, 0}, {2, 0, 3, 1}, {3, 1, 4, -1}, {4, -1, 5, 1}, {5, 1, 6, 0}};
    static const Segment step[] = {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 4, 1}, {4, 1, 4, -1},
                                   {4, -1, 6, -1}, {6, -1, 6, 0}};
    static const Segment arrowed[] = {{0, 0, 2, 0}, {2, -1, 3, 1}, {3, -1, 4, 1}, {4, 0, 6, 0}};
    struct Glyph
    {
        const Segment *segments;
        int count;
    };
    // m_breakType is the index into this table, so the order is fixed, and each count must equal
    // the number of segments in its shape.
    static const Glyph glyphs[] = {
        {zigzag, 4}, {slashes, 4}, {bars, 4}, {wave, 5}, {step, 6}, {arrowed, 4},
    };
    // Leaves before the save, so a type without a glyph draws nothing and the painter's state
    // stack stays balanced.
    if (m_breakType < 0 || m_breakType > 5)
        return;

    painter->save();
    painter->setPen(pen.pen());
    const Glyph &glyph = glyphs[m_breakType];
    for (int i = 0; i < glyph.count; ++i) {
        const Segment &s = glyph.segments[i];
        painter->drawLine(at(s.a1, s.c1), at(s.a2, s.c2));
    }
    // This arrow head belongs to the glyph and sits where it meets the scale; the arrow switches
    // tested in drawArrows do not affect it.
    if (m_breakType == 5) {
        KwArrowMark1 mark;
        mark.setPen(pen);
        mark.setSolidColour(pen.color(), 255);
        mark.draw(painter, m_breakPoint + u * 6.0, m_breakPoint + u * 10.0, m_options.arrowType(),
                  int(m_options.arrowSize() * m_options.sizeFactor()), false);
    }
    painter->restore();
}

QString KwAxis5::titleText(bool end) const
{
    // Measuring and drawing both fetch the text here, so a stored size belongs to the string that
    // is painted as long as the options stay the same.
    if (!end)
        return degreeTitle(m_options.notateMid());
    return degreeTitle(m_options.useAlternativeEndTitle() ? m_options.notateEndAlt() : m_options.notateEnd());
}

void KwAxis5::measureTitles(QPainter *painter)
{
    m_endTitleOptions.setFontAndColor(m_options.notateEndFont(), m_options.notateEndColor());
    m_midTitleOptions.setFontAndColor(m_options.notateMidFont(), m_options.notateMidColor());
    // The sizes are cleared before the painter is checked. Without a painter both titles then
    // count as empty, and drawTitles leaves them out instead of using sizes from an earlier
    // layout.
    m_endTitleSize = QSize(0, 0);
    m_midTitleSize = QSize(0, 0);
    if (!painter || !painter->isActive())
        return;

    auto measure = [&](const QString &text, bool equation, const QFont &font,
                       const KwEOptions &equationOptions) {
        if (text.isEmpty())
            return QSize(0, 0);
        QSize size;
        if (equation) {
            const KwEExtent e = m_titleEngine.measure(painter, text, equationOptions);
            size = QSize(e.width, e.height);
        } else {
            // The metrics are taken for the painter's device, because the same font has other
            // pixel sizes on a printer than on a screen.
            size = QFontMetrics(font, painter->device()).size(Qt::TextSingleLine, text);
        }
        // A text without width loses its height as well; otherwise it would still take up room in
        // the band, and the mid title is tested by its height alone.
        if (size.width() <= 0)
            size = QSize(0, 0);
        return size;
    };
    m_endTitleSize = measure(titleText(true), m_options.notateEndEqn(), m_options.notateEndFont(),
                           m_endTitleOptions);
    m_midTitleSize = measure(titleText(false), m_options.notateMidEqn(), m_options.notateMidFont(),
                           m_midTitleOptions);

    if (m_options.isThreeD())
        return;
    const int room = (m_options.isVertical() ? m_endTitleSize.height() : m_endTitleSize.width())
            + int(m_options.standardGap() * m_options.sizeFactor());
    // The scale end is moved in place, so a second call without fresh ends would shorten the scale
    // again. A title 40 wide with a gap of 5 takes 45 pixels off a horizontal scale, and an empty
    // title still takes the 5. The room comes off the start when no part of the scale lies above
    // zero.
    if (m_scaleMaximum > 0)
        m_scaleEnd -= m_direction * room;
    else
        m_scaleStart += m_direction * room;
}

void KwAxis5::drawTitles(QPainter *painter) const
{
    const QString end = titleText(true);
    if (!end.isEmpty() && m_endTitleSize.width() > 0) {
        // Stays at its default in a 3-D view. Otherwise a title of 40 by 20 moves along the normal
        // by 20 pixels on a vertical axis and by 5 on a horizontal one.
        KwVector across;
        if (!m_options.isThreeD()) {
            across = unitOf(m_normal)
                    * (m_options.isVertical() ? m_endTitleSize.width() / 2.0 : m_endTitleSize.height() / 4.0);
        }
        KwVector at;
        if (m_alignedMaximum <= 0 && m_options.isVertical() && !m_options.isThreeD()) {
            // Below the bottom end, centred on the line like the title above a positive
            // axis and in the room measureTitles kept: the text's top a gap below the
            // scale, its baseline a quarter of its height above its foot.
            at = m_scaleStart - m_direction * (m_standardGap + m_endTitleSize.height() * 0.75) + across;
        } else if (m_alignedMaximum <= 0) {
            // The text is drawn from its left edge, so its whole width is taken off x to make it
            // end a gap before the scale instead of running into it.
            at = m_scaleStart - m_direction * m_standardGap + across;
            at.x -= m_endTitleSize.width();
        } else {
            double distance = m_standardGap;
            if (m_options.isVertical())
                distance += m_endTitleSize.height() / 4.0;
            at = m_scaleEnd + m_direction * distance + across;
        }
        if (m_options.notateEndEqn()) {
            // Typeset again for each draw: the engine that measured the title belongs to
            // the layout.
            KwEquationEngine engine;
            // Painting writes to the options, and this method is const, so it works on a copy.
            KwEOptions drawOptions = m_endTitleOptions;
            engine.setText(end, drawOptions);
            alignEngine(engine, m_options.endAlignment());
            engine.layOutAndPaint(painter, int(at.x), int(at.y), drawOptions);
        } else {
            painter->setFont(m_options.notateEndFont());
            painter->setPen(QPen(m_options.notateEndColor()));
            painter->drawText(QPointF(int(at.x), int(at.y)), end);
        }
    }

    if (m_midTitleSize.height() <= 0)
        return;
    const QString mid = titleText(false);
    KwVector side = unitOf(m_normal);
    if (m_options.isVertical()) {
        // Beside a vertical axis the title stands where its click region was laid out:
        // left of the line unless it belongs on the normal side of a right-hand axis.
        if ((side.x > 0) != m_options.midTitleOnNormalSide())
            side = side * -1.0;
    } else if (!m_options.midTitleOnNormalSide()) {
        side = side * -1.0;
    }
    // Only an equation title is placed by this point; plain text goes by m_midTitleRect.
    // layoutRegions sets both the distance and the rectangle.
    const KwVector at = (m_scaleStart + m_scaleEnd) * 0.5 + side * double(m_midTitleDistance);
    if (m_options.notateMidEqn()) {
        KwEquationEngine engine;
        KwEOptions drawOptions = m_midTitleOptions;
        engine.setText(mid, drawOptions);
        alignEngine(engine, m_options.midTitleOnNormalSide() ? m_options.midAlignment()
                                                         : int(Qt::AlignRight | Qt::AlignTop));
        engine.layOutAndPaint(painter, int(at.x), int(at.y), drawOptions);
        return;
    }
    painter->setFont(m_options.notateMidFont());
    painter->setPen(QPen(m_options.notateMidColor()));
    if (!m_options.isVertical()) {
        painter->drawText(m_midTitleRect, Qt::AlignHCenter | Qt::AlignTop, mid);
        return;
    }
    painter->save();
    // After the turn the text reads upwards, with local x running up the screen and local y to the
    // right. For a rectangle 20 wide and 100 high the baseline starts 50 below the centre and 4 to
    // the right of it.
    painter->translate(QRectF(m_midTitleRect).center());
    painter->rotate(-90);
    painter->drawText(QPointF(-m_midTitleRect.height() / 2.0, m_midTitleRect.width() * 0.2), mid);
    painter->restore();
}

int KwAxis5::layoutRegions(KwHitRegionSet *regions)
{
    const int pip = m_pipLength;
    const int breakHeight = m_options.breakHeight();
    const KwVector middle = (m_scaleStart + m_scaleEnd) * 0.5;
    int depth = 0;
    QRect endRect;
    QRect midRect;
    if (m_options.isVertical()) {
        // Notations 30 wide, a pip of 5, a break height of 8 and a plain title 12 high give 30 + 8
        // + 12 + 5 = 55. A plain title counts with its height because it is drawn turned on its
        // side, an equation with its width.
        depth = std::max({m_notationSize.width(), m_minNotationWidth, m_maxNotationWidth})
                + std::max(pip, breakHeight)
                + (m_options.notateMidEqn() ? m_midTitleSize.width() : m_midTitleSize.height()) + pip;
        // The end title is centred on the axis line, so half of it reaches into the band and may
        // need more room than the notations do.
        depth = std::max(depth, m_endTitleSize.width() / 2);
        // The title stands at the end the scale grows to, or below the bottom end when
        // no value lies above 0.
        const int top = m_alignedMaximum <= 0 ? wholePixel(m_outerStart.y) - m_endTitleSize.height()
                                            : wholePixel(m_outerEnd.y);
        endRect = QRect(wholePixel(m_outerStart.x) - m_endTitleSize.width() / 2, top,
                        m_endTitleSize.width(), m_endTitleSize.height());
        // Plain text is drawn rotated, so its region stands on end.
        const QSize mid = m_options.notateMidEqn() ? m_midTitleSize : m_midTitleSize.transposed();
        const int right = wholePixel(m_outerStart.x) - 2 * pip - m_notationSize.width();
        midRect = QRect(right - mid.width(), wholePixel(middle.y) - mid.height() / 2, mid.width(),
                        mid.height());
        // The outer and the scale start share their x on an upright axis, so for plain text this
        // is two pips plus the notation width, which is also how far the right edge of midRect
        // lies from the line.
        m_midTitleDistance = std::abs(wholePixel(m_outerStart.x - 2 * pip
                                        - (m_options.notateMidEqn() ? m_notationSize.height()
                                                                : m_notationSize.width())
                                        - m_scaleStart.x));
    } else {
        depth = wholePixel(std::max(breakHeight, m_options.axisPipSize()) + 1.3 * m_notationSize.height()
                    + m_midTitleSize.height());
        // Left of the left end when no value lies above 0.
        const int left = m_alignedMaximum <= 0 ? wholePixel(m_outerStart.x)
                                             : wholePixel(m_outerEnd.x) - m_endTitleSize.width();
        endRect = QRect(left, wholePixel(m_outerStart.y) - m_endTitleSize.height() / 2,
                        m_endTitleSize.width(), m_endTitleSize.height());
        midRect = QRect(wholePixel(middle.x) - m_midTitleSize.width() / 2,
                        wholePixel(m_outerStart.y) + m_notationSize.height()
                                + std::max(2 * breakHeight, 2 * pip),
                        m_midTitleSize.width(), m_midTitleSize.height());
        m_midTitleDistance = std::abs(wholePixel(m_outerStart.y
                                        - (m_notationSize.height() + std::max(breakHeight, pip))
                                        - m_scaleStart.y));
    }
    m_midTitleRect = midRect.normalized();
    // The distance and rectangle above are stored even without regions, because drawTitles needs
    // them either way. Numbers 5 to 9 belong to a horizontal axis and 10 to 14 to a vertical one;
    // the titles take two of each group and writeAxisRegions fills the other three.
    if (regions) {
        regions->setFixedRect(m_options.isVertical() ? 14 : 9, endRect.normalized());
        regions->setFixedRect(m_options.isVertical() ? 13 : 8, m_midTitleRect);
    }
    m_bandDepth = depth;
    return depth;
}

void KwAxis5::writeAxisRegions(KwHitRegionSet *regions) const
{
    if (!regions)
        return;
    const int pip = m_pipLength;
    const int arrow = wholePixel(m_arrowRatio * m_arrowLength);
    // e: where the scale's region ends, before the arrow head and the end title, counted
    // back from the outer end against the axis direction.
    const double sign = axisCoordinate(m_outerEnd) < axisCoordinate(m_outerStart) ? -1.0 : 1.0;
    if (m_options.isVertical()) {
        const int x = wholePixel(m_outerStart.x);
        const int y = wholePixel(m_outerStart.y);
        // Screen y grows downwards, so an axis that runs up has a sign of -1. From 300 up to 20,
        // with a title 15 high and an arrow of 10, e is 20 + 25 = 45. The height e - y is then
        // negative, which is why the rectangles are normalized.
        const int e = wholePixel(m_outerEnd.y - sign * (m_endTitleSize.height() + arrow));
        regions->setFixedRect(10, QRect(x - pip, y, 2 * pip, e - y).normalized());
        regions->setFixedRect(12, QRect(x - 2 * pip - m_notationSize.width(), y,
                                        m_notationSize.width() + pip, e - y).normalized());
        regions->setFixedRect(11, QRect(x - m_arrowLength, e, 2 * m_arrowLength, wholePixel(sign * arrow))
                                          .normalized());
    } else {
        const int x = wholePixel(m_outerStart.x);
        const int y = wholePixel(m_outerStart.y);
        const int e = wholePixel(m_outerEnd.x - sign * (m_endTitleSize.width() + arrow));
        regions->setFixedRect(5, QRect(x, y - pip, e - x, 2 * pip).normalized());
        regions->setFixedRect(7, QRect(x, y + pip, e - x, m_notationSize.height() + pip).normalized());
        regions->setFixedRect(6, QRect(e, y - m_arrowLength, wholePixel(sign * arrow), 2 * m_arrowLength)
                                         .normalized());
    }
}

void KwAxis5::drawGridLines(QPainter *painter, const QPen &minorPen, const QPen &majorPen,
                            KwVector from, KwVector to) const
{
    if (!painter || !painter->isActive())
        return;
    // Looks at the minor step entered in the options, not at m_minorText, the step the scale works
    // with. An entered 0 therefore turns the minor grid lines off without touching the ticks.
    const bool minorWanted = parseNumberText(axisNumberText(m_options.minor())) != 0.0;
    int lines = 0;
    auto line = [&](double v) {
        if (outsideFractions(v, 1e-6))
            return;
        const KwVector p = valueToScreen(v);
        painter->drawLine(pointOf(p + from), pointOf(p + to));
        ++lines;
    };

    painter->save();
    if (!m_logScale) {
        const double s = parseNumberText(m_minorText);
        const double M = parseNumberText(m_majorText);
        if (s > 0 && std::isfinite(s) && minorWanted) {
            painter->setPen(minorPen);
            // k is wider than the int bounds, so stepping past the last index cannot overflow. n
            // limits the candidates visited and lines the ones drawn, since many may be skipped.
            for (long long k = m_firstMinorIndex, n = 0; k <= m_lastMinorIndex && n < 2 * tickLimit && lines < tickLimit;
                 ++k, ++n) {
                // Zero is left to the major lines, whose loop does not skip it.
                if (k == 0 || majorStandsAt(k * s, M))
                    continue;
                line(k * s);
            }
        }
        if (M > 0 && std::isfinite(M)) {
            // Majors come after the minors and so lie on top where lines cross. Their loop counts
            // only its own steps, so a minor grid that used up its budget cannot hide them.
            painter->setPen(majorPen);
            const int first = tickIndex(std::ceil(m_alignedMinimum / M));
            for (int n = 0; n < tickLimit; ++n) {
                const double v = (first + n) * M;
                if (v > m_alignedMaximum + 1e-6)
                    break;
                line(v);
            }
        }
        painter->restore();
        return;
    }

    auto decadeLines = [&](int from, int to, double sign, double limit, bool minor) {
        for (int i = from; i <= to && lines < tickLimit * 2; ++i) {
            const double decade = axisDecadeValue(i);
            if (!(decade > 0) || decade > limit)
                continue;
            if (!minor) {
                line(sign * decade);
                continue;
            }
            const double next = axisDecadeValue(i + 1);
            // Starts at 2 because the decade itself is a major line, drawn by the call with minor
            // false. For a decade of 1 and a next one of 10 this gives 2 to 9.
            for (int j = 2; j < 10; ++j) {
                const double magnitude = j * decade;
                if (magnitude >= next * (1 - 1e-12) || magnitude > limit)
                    break;
                line(sign * magnitude);
            }
        }
    };
    if (minorWanted) {
        painter->setPen(minorPen);
        if (m_topDecadePos >= 0)
            decadeLines(m_bottomDecadePos, m_topDecadePos, 1.0, m_alignedMaximum, true);
        if (m_topDecadeNeg >= 0)
            decadeLines(m_bottomDecadeNeg, m_topDecadeNeg, -1.0, std::fabs(m_alignedMinimum), true);
    }
    painter->setPen(majorPen);
    if (m_topDecadePos >= 0)
        decadeLines(m_bottomDecadePos, m_topDecadePos, 1.0, m_alignedMaximum, false);
    // Negative decades are handled as magnitudes, so their limit is the absolute value of the
    // minimum, and the sign comes in only when a line is drawn.
    if (m_topDecadeNeg >= 0)
        decadeLines(m_bottomDecadeNeg, m_topDecadeNeg, -1.0, std::fabs(m_alignedMinimum), false);
    painter->restore();
}
