/*
 * Lays out and draws an axis whose scale gives one unit to each category label, label i taking the
 * stretch from i to i + 1. layout() comes first: it takes the options, sets the scale, measures
 * the labels and leaves the label mode, label step and band depth in members. draw() and
 * drawGridLines() are const and read that state. The two measuring methods run the same layout on
 * a scratch axis and return its band depth, so this axis keeps its own layout.
 */
#include "graph/plane/kwlabelaxis2.h"

#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwaxisticks.h"
#include "graph/plane/kwhitregionset.h"

#include "equation/numbertext/kwnumbertext.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Bounds the ticks, the labels drawn and the rounds of the major grid loop, so a huge label list
// or a tiny step cannot stall painting.
constexpr int labelTickLimit = 200;

QPointF labelPoint(const KwVector &v)
{
    return QPointF(v.x, v.y);
}

} // namespace

int KwLabelAxis2::layout(KwVector start, KwVector end, QPainter *painter,
                         const KwOptionAxis5 *source, KwHitRegionSet *regions)
{
    takeOptions(source);
    m_outerStart = m_scaleStart = start;
    m_outerEnd = m_scaleEnd = end;
    orient();
    m_options.setFlipNormal(false);
    m_direction = end - start;
    m_direction.normalize();
    // The unit direction turned by a quarter: (1, 0) gives (0, 1), the side below a horizontal
    // axis, and an upward (0, -1) gives (1, 0), the right side.
    m_normal = KwVector(-m_direction.y, m_direction.x);
    m_tickNormal = m_normal;
    readPixelMeasures();

    if (m_labels != m_options.categoryLabels())
        m_labels = m_options.categoryLabels();
    const int n = m_labels.count();
    m_logScale = false;
    m_scaleMinimum = m_readMinimum = 0;
    m_scaleMaximum = m_readMaximum = n;
    // Without labels the maximum would equal the minimum, so 1.1 gives the scale a length.
    if (n == 0)
        m_scaleMaximum = m_readMaximum = (0 + 1) * 1.1;
    m_broken = false;

    measureTitles(painter);
    m_alignedMinimum = 0;
    m_alignedMaximum = m_scaleMaximum;

    // Set before measuring, because largestLabelSize() works with the font the painter holds.
    if (painter)
        painter->setFont(m_options.scaleFont());
    m_notationSize = largestLabelSize(painter);
    m_maxNotationWidth = m_minNotationWidth = m_notationSize.width();
    m_labelMode = 0;
    m_labelStep = 1;
    const double slot = labelSlot();
    const int w = m_notationSize.width();
    const int h = m_notationSize.height();
    // How many slots to advance so that the extent fits: 30 pixels in slots of 12 give 3.5, cut to
    // 3, and three slots hold 36. The cap of 1e9 keeps the conversion to int in range for a minute
    // slot; a slot of 0 gives 1.
    const auto stepFor = [slot](int extent) {
        return slot > 0 ? std::max(1, int(std::min(extent / slot + 1, 1e9))) : 1;
    };

    layoutRegions(regions);
    int depth = 0;
    if (m_options.isVertical()) {
        if (0.9 * slot < h)
            m_labelStep = stepFor(h);
        const int midExtent = m_options.notateMidEqn() ? m_midTitleSize.width() : m_midTitleSize.height();
        depth = w + midExtent + 3 * m_standardGap + m_options.axisPipSize();
        depth = std::max(depth, m_endTitleSize.width() / 2);
    } else {
        // A largest width of 60 stays upright in slots of 80, is slanted in slots of 40 and turns
        // vertical from 20 downwards.
        if (slot > w) {
            m_labelMode = 0;
            depth = m_standardGap + 2 * h + m_options.axisPipSize();
        } else if (w < 3 * slot) {
            m_labelMode = 1;
            // At 60 degrees a label drops by 0.866 of its width, so 0.94 leaves a little room: 56
            // pixels for a width of 60, where the drop is 52.
            depth = int(m_standardGap + h + m_options.axisPipSize() + 0.94 * w);
        } else {
            m_labelMode = 2;
            depth = m_standardGap + w + h + m_options.axisPipSize();
        }
        // The width decides whether labels are crowded, but the step comes from the height, which
        // is roughly what a turned label takes along the axis.
        if (0.9 * slot < w)
            m_labelStep = stepFor(h);
    }
    m_bandDepth = depth;
    writeAxisRegions(regions);

    const double high = n;
    m_gridLowValue = m_options.largeGrid() ? m_scaleMinimum : 0.0;
    m_gridHighValue = m_options.largeGrid() ? m_scaleMaximum : high;
    const KwVector zero = valueToScreen(0);
    m_gridLowOffset = valueToScreen(m_gridLowValue) - zero;
    m_gridHighOffset = valueToScreen(m_gridHighValue) - zero;
    m_lowFraction = valueToFraction(0);
    // Reaches one percent further, so that rounding does not put the end of the last slot outside.
    m_highFraction = 1.01 * valueToFraction(high);
    return m_bandDepth;
}

// Without an active painter the size is 0 by 0, and layout() then finds room for upright labels
// with step 1.
QSize KwLabelAxis2::largestLabelSize(QPainter *painter) const
{
    if (!painter || !painter->isActive())
        return QSize(0, 0);
    const QFontMetrics metrics(painter->font(), painter->device());
    QSize largest(0, 0);
    for (const QString &label : m_labels)
        largest = largest.expandedTo(metrics.size(0, label));
    return largest;
}

// A length, so it is positive on a vertical axis too, where screen y falls as the value rises.
double KwLabelAxis2::labelSlot() const
{
    return (valueToScreen(1) - valueToScreen(0)).length();
}

// Runs from the bottom up, since screen y grows downwards: a length of 200 lays the axis from y
// 210 to y 10.
int KwLabelAxis2::measureVerticalBand(QPainter *painter, const KwOptionAxis5 *source, int length)
{
    KwLabelAxis2 scratch;
    KwHitRegionSet regions;
    const double bottom = length >= 1 ? 10.0 + length : 100.0;
    return scratch.layout(KwVector(10, bottom), KwVector(10, 10), painter, source, &regions);
}

int KwLabelAxis2::measureHorizontalBand(QPainter *painter, const KwOptionAxis5 *source,
                                        int length)
{
    KwLabelAxis2 scratch;
    KwHitRegionSet regions;
    const double right = length >= 1 ? 10.0 + length : 100.0;
    return scratch.layout(KwVector(10, 10), KwVector(right, 10), painter, source, &regions);
}

// from and to are offsets added to the axis point of a value, so they set where the line across
// the plane starts and ends.
void KwLabelAxis2::drawGridLines(QPainter *painter, const QPen &minorPen, const QPen &majorPen,
                                 KwVector from, KwVector to) const
{
    if (!painter || !painter->isActive())
        return;
    // With ticks in mid-slot the lines move there too: value 1 is drawn at 0.5, the centre of the
    // first label's slot.
    const double shift = m_options.labelTickLocation() ? -0.5 : 0.0;
    const double s = parseNumberText(m_minorText);
    const double M = parseNumberText(m_majorText);
    int lines = 0;
    auto line = [&](double v) {
        v += shift;
        if (outsideFractions(v, 1e-6))
            return;
        const KwVector p = valueToScreen(v);
        painter->drawLine(labelPoint(p + from), labelPoint(p + to));
        ++lines;
    };
    painter->save();
    // A minor step of zero in the options suppresses these lines even when the step in use is
    // positive.
    if (s > 0 && std::isfinite(s) && parseNumberText(axisNumberText(m_options.minor())) != 0.0) {
        painter->setPen(minorPen);
        for (int k = m_firstMinorIndex; k <= m_lastMinorIndex && lines < labelTickLimit; ++k) {
            // Zero gets no grid line, and a multiple that is also a major one is left to the major
            // pen.
            if (k != 0 && !KwAxisTicks::majorStandsAt(k * s, M))
                line(k * s);
        }
    }
    if (M > 0 && std::isfinite(M)) {
        painter->setPen(majorPen);
        const double first = std::ceil(m_alignedMinimum / M);
        for (int n = 0; n < labelTickLimit; ++n) {
            // Multiplying the index, not adding M repeatedly, keeps rounding errors from piling
            // up.
            const double k = first + n;
            const double v = k * M;
            if (v > m_alignedMaximum + 1e-6)
                break;
            if (k != 0)
                line(v);
        }
    }
    painter->restore();
}

void KwLabelAxis2::draw(QPainter *painter, bool noNotations, bool faint) const
{
    if (!painter || !painter->isActive())
        return;
    KwVector tm;
    KwVector tp;
    tickVectors(tm, tp);
    KwPen faintPen(QColor(QStringLiteral("snow")));
    faintPen.setPoints(0.25);
    const KwPen linePen = faint ? faintPen : m_options.axisPen();

    painter->save();
    painter->setFont(m_options.scaleFont());
    if (m_options.showAxis()) {
        drawLineAndBreak(painter, linePen);
        painter->setPen(linePen.pen());
        painter->drawLine(labelPoint(m_scaleStart), labelPoint(m_scaleEnd));
    }
    if (faint) {
        painter->restore();
        return;
    }

    // With three labels, 0.5 puts ticks at 0.5, 1.5 and 2.5; 1.0 puts them at 1 and 2, as 3 is not
    // below the maximum.
    const double t = m_options.labelTickLocation() ? 0.5 : 1.0;
    if (m_options.showTicks() && !noNotations) {
        painter->setPen(m_options.axisPen().pen());
        // Only where a category stands: without labels the scale still runs to 1.1.
        for (int i = 0; i < labelTickLimit && i < m_labels.count() && i + t < m_alignedMaximum; ++i) {
            const KwVector p = valueToScreen(i + t);
            painter->drawLine(labelPoint(p + tm * 0.5), labelPoint(p + tp * 0.5));
        }
    }

    if (m_options.showScale() && !noNotations) {
        painter->setPen(QPen(m_options.scaleColor()));
        const QFontMetrics metrics(m_options.scaleFont(), painter->device());
        const KwVector d = notationDirection() * double(m_pipLength + m_scaleGap);
        // setLabelStep() accepts any number, and a step of 0 would keep the label loop from
        // advancing.
        const int step = std::max(1, m_labelStep);
        const int w = m_notationSize.width();
        const int h = m_notationSize.height();
        // The limit grows with the step because it counts labels drawn, not indexes: step 3
        // reaches index 597.
        for (int i = 0; i < m_labels.count() && i < labelTickLimit * step; i += step) {
            const QString &label = m_labels.at(i);
            const KwVector a = valueToScreen(i + 0.5) + d;
            if (!m_options.isVertical() && m_labelMode != 0) {
                const QSize size = metrics.size(0, label);
                painter->save();
                painter->translate(a.x, a.y);
                if (m_labelMode == 1) {
                    // Slanted labels end at the tick and hang down to the left.
                    painter->rotate(-60);
                    // A width of 60 spans -52 to 8, so the text ends slightly beyond the anchor
                    // along the slant.
                    painter->drawText(QRectF(-0.8666 * size.width(), -0.5 * size.height(),
                                             size.width(), size.height()),
                                      Qt::AlignRight | Qt::AlignVCenter, label);
                } else {
                    // The text reads upwards and ends at the anchor, since its box lies wholly on
                    // the negative side.
                    painter->rotate(270);
                    painter->drawText(QRectF(-size.width(), -0.5 * size.height(), size.width(),
                                             size.height()),
                                      Qt::AlignRight | Qt::AlignVCenter, label);
                }
                painter->restore();
                continue;
            }
            if (!m_options.isVertical()) {
                painter->drawText(QRectF(a.x - w / 2.0, a.y, w, h), Qt::AlignHCenter | Qt::AlignTop,
                                  label);
            } else if (m_options.notationSideFlag()) {
                painter->drawText(QRectF(a.x, a.y - h / 2.0, w, h), Qt::AlignLeft | Qt::AlignVCenter,
                                  label);
            } else {
                painter->drawText(QRectF(a.x - w, a.y - h / 2.0, w, h),
                                  Qt::AlignRight | Qt::AlignVCenter, label);
            }
        }
    }

    drawArrows(painter, linePen);
    if (!noNotations)
        drawTitles(painter);
    painter->restore();
}
