/*
 * Turns the options of an axis and two screen points into a scale: its range, tick steps, aligned
 * bounds and decades, and the conversions between values and pixels. layout runs the whole
 * sequence of taking the options, orienting, computing the scale, measuring the notations and
 * laying out the regions, in that order because later steps read members that earlier ones set.
 * setUp stops after the scale and needs neither painter nor end points. The conversions work on
 * whatever the last of these runs left behind, and measureBand runs layout on a separate axis just
 * to learn its depth.
 */
#include "graph/plane/kwaxis5.h"

#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwhitregionset.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// This is an absolute limit, not one relative to the range: a value of 1e-9 counts as zero on a
// logarithmic scale and when the tick at zero is decided.
constexpr double nearZero = 1e-8;

struct OrientRow
{
    bool vertical;
    bool midTitleOnNormalSide;
    bool notationSideFlag;
    int endAlignment;
    int scaleAlignment;
    int midAlignment;
    bool flipNormal;
};

// AxisType 0 takes its row from the direction: horizontal rightwards, horizontal
// leftwards, vertical downwards, vertical upwards.
const OrientRow directionRows[] = {
    {false, true, true, 33, 36, 34, false},
    {false, true, true, 34, 36, 33, true},
    {true, false, false, 66, 36, 34, false},
    {true, false, false, 34, 36, 66, true},
};

struct FixedOrientRow
{
    int axisType;
    OrientRow row;
};

const FixedOrientRow fixedRows[] = {
    {1, {false, true, true, 33, 36, 34, false}},
    {2, {true, false, false, 68, 36, 36, false}},
    {3, {true, false, false, 66, 36, 34, false}},
    {4, {true, true, true, 65, 36, 33, false}},
    {8, {true, false, false, 132, 36, 132, false}},
};

void applyRow(KwOptionAxis5 &o, const OrientRow &row)
{
    o.setVertical(row.vertical);
    o.setMidTitleOnNormalSide(row.midTitleOnNormalSide);
    o.setNotationSideFlag(row.notationSideFlag);
    o.setEndAlignment(row.endAlignment);
    o.setScaleAlignment(row.scaleAlignment);
    o.setMidAlignment(row.midAlignment);
    o.setFlipNormal(row.flipNormal);
}

// Truncation toward zero into the int range; tick indexes far beyond any drawable count
// and damaged sizes are cut to it, and what is no number counts as 0.
int boundedIndex(double value)
{
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined in C++. So 3e9 becomes 2147483647, while -2.7 simply becomes -2.
    constexpr double limit = std::numeric_limits<int>::max();
    if (std::isnan(value))
        return 0;
    if (!(value > -limit))
        return -int(limit);
    if (!(value < limit))
        return int(limit);
    return int(value);
}

KwVector markerPoint()
{
    return KwVector(emptyValue, emptyValue);
}

} // namespace

KwEExtent KwAxisEngine::measure(QPainter *painter, const QString &text, const KwEOptions &options)
{
    engine.setText(text, options);
    // Extents laid out for one device do not fit another of a different resolution, so a change of
    // logical DPI forces a new layout even when the text is the same. Without an active painter
    // the DPI remembered from the last device stays.
    const QPaintDevice *device = painter && painter->isActive() ? painter->device() : nullptr;
    if (device && (device->logicalDpiX() != m_dpiX || device->logicalDpiY() != m_dpiY)) {
        m_dpiX = device->logicalDpiX();
        m_dpiY = device->logicalDpiY();
        engine.markForLayout();
    }
    return engine.measure(painter, options);
}

// Moves the outer line and the scale on it by the same offset, so the gap a broken scale leaves
// between them and the pixels per unit do not change.
void KwAxis5::shiftLine(const KwVector &offset)
{
    m_outerStart += offset;
    m_outerEnd += offset;
    m_scaleStart += offset;
    m_scaleEnd += offset;
}

KwAxis5::KwAxis5()
    : m_endTitleOptions(0)
    , m_midTitleOptions(0)
    , m_scaleOptions(4)
{
}

KwAxis5::KwAxis5(const KwAxis5 &other)
    : KwAxis5()
{
    copy(other);
}

KwAxis5 &KwAxis5::operator=(const KwAxis5 &other)
{
    return copy(other);
}

KwAxis5::~KwAxis5() = default;

// Copies member by member, so a new member has to be added to this list; one left out would keep
// the target's old value after an assignment.
KwAxis5 &KwAxis5::copy(const KwAxis5 &other)
{
    if (&other == this)
        return *this;
    // The engines copy as nothing (KwAxisEngine); the mid-title rectangle belongs to
    // this axis's last layout.
    const QRect keepMidTitleRect = m_midTitleRect;
    m_gridLowOffset = other.m_gridLowOffset;
    m_gridHighOffset = other.m_gridHighOffset;
    m_gridLowValue = other.m_gridLowValue;
    m_gridHighValue = other.m_gridHighValue;
    m_firstMinorIndex = other.m_firstMinorIndex;
    m_lastMinorIndex = other.m_lastMinorIndex;
    m_options = other.m_options;
    m_logLowPos = other.m_logLowPos;
    m_logHighPos = other.m_logHighPos;
    m_logLowNeg = other.m_logLowNeg;
    m_logHighNeg = other.m_logHighNeg;
    m_topDecadePos = other.m_topDecadePos;
    m_bottomDecadePos = other.m_bottomDecadePos;
    m_topDecadeNeg = other.m_topDecadeNeg;
    m_bottomDecadeNeg = other.m_bottomDecadeNeg;
    m_unforcedMinimum = other.m_unforcedMinimum;
    m_logScale = other.m_logScale;
    m_readMinimum = other.m_readMinimum;
    m_readMaximum = other.m_readMaximum;
    m_showZeroNotation = other.m_showZeroNotation;
    m_zeroTickAllowed = other.m_zeroTickAllowed;
    m_zeroNotationBefore = other.m_zeroNotationBefore;
    m_breakType = other.m_breakType;
    m_majorText = other.m_majorText;
    m_minorText = other.m_minorText;
    m_maximumText = other.m_maximumText;
    m_minimumText = other.m_minimumText;
    m_minorStepValue = other.m_minorStepValue;
    m_scaleMinimum = other.m_scaleMinimum;
    m_scaleMaximum = other.m_scaleMaximum;
    m_alignedMinimum = other.m_alignedMinimum;
    m_alignedMaximum = other.m_alignedMaximum;
    m_outerStart = other.m_outerStart;
    m_outerEnd = other.m_outerEnd;
    m_scaleStart = other.m_scaleStart;
    m_scaleEnd = other.m_scaleEnd;
    m_breakPoint = other.m_breakPoint;
    m_broken = other.m_broken;
    m_endTitleSize = other.m_endTitleSize;
    m_midTitleSize = other.m_midTitleSize;
    m_midTitleDistance = other.m_midTitleDistance;
    m_direction = other.m_direction;
    m_normal = other.m_normal;
    m_tickNormal = other.m_tickNormal;
    m_lowFraction = other.m_lowFraction;
    m_highFraction = other.m_highFraction;
    m_stepKind = other.m_stepKind;
    m_notationSize = other.m_notationSize;
    m_pipLength = other.m_pipLength;
    m_arrowLength = other.m_arrowLength;
    m_arrowRatio = other.m_arrowRatio;
    m_standardGap = other.m_standardGap;
    m_scaleGap = other.m_scaleGap;
    m_bandDepth = other.m_bandDepth;
    m_maxNotationWidth = other.m_maxNotationWidth;
    m_minNotationWidth = other.m_minNotationWidth;
    m_endTitleOptions = other.m_endTitleOptions;
    m_midTitleOptions = other.m_midTitleOptions;
    m_scaleOptions = other.m_scaleOptions;
    m_midTitleRect = keepMidTitleRect;
    return *this;
}

// Type 0 follows the longer side of the line. Screen y grows downwards, so a line from (10,100) to
// (10,10) has dx 0 and dy -90 and takes the last row, vertical upwards. When both sides are
// equally long in whole pixels, which includes a line of no length, the options keep the
// orientation they had.
void KwAxis5::orient()
{
    KwOptionAxis5 &o = m_options;
    if (o.axisType() == 0) {
        const int dx = int(m_outerEnd.x - m_outerStart.x);
        const int dy = int(m_outerEnd.y - m_outerStart.y);
        if (std::abs(dy) < std::abs(dx))
            applyRow(o, directionRows[dx > 0 ? 0 : 1]);
        else if (std::abs(dy) > std::abs(dx))
            applyRow(o, directionRows[dy > 0 ? 2 : 3]);
        return;
    }
    o.setFlipNormal(false);
    for (const FixedOrientRow &fixed : fixedRows) {
        if (fixed.axisType == o.axisType()) {
            applyRow(o, fixed.row);
            return;
        }
    }
    // A type without a row of its own gets the horizontal flags, while its three alignments stay
    // as the options hold them.
    o.setVertical(false);
    o.setMidTitleOnNormalSide(true);
    o.setNotationSideFlag(true);
}

// Lengths are multiplied by the size factor and cut to whole pixels, so 3 at a factor of 1.5 gives
// 4. The arrow ratio is not multiplied, since a proportion does not change with size.
void KwAxis5::readPixelMeasures()
{
    const double size = m_options.sizeFactor();
    m_pipLength = boundedIndex(m_options.axisPipSize() * size);
    m_arrowLength = boundedIndex(m_options.arrowSize() * size);
    m_arrowRatio = boundedIndex(m_options.arrowRatio());
    m_standardGap = boundedIndex(m_options.standardGap() * size);
    m_scaleGap = boundedIndex(m_options.scaleGap() * size);
    m_breakType = m_options.breakType();
    m_showZeroNotation = m_options.showZero();
}

void KwAxis5::readRange(bool &degreeMarker)
{
    readPixelMeasures();
    bool degreeMark = false;
    m_maximumText = axisNumberText(m_options.max(), &degreeMark);
    m_minimumText = axisNumberText(m_options.min());
    const QChar degreeSign(0x60);
    // The mark has to be looked for before the next lines strip it, and it must be stripped before
    // the texts are read as numbers. Only the maximum decides whether the axis counts in degrees;
    // a mark in the minimum is just removed.
    degreeMarker = degreeMark || m_maximumText.contains(degreeSign);
    m_maximumText.remove(degreeSign);
    m_minimumText.remove(degreeSign);

    m_scaleMaximum = textToNumber(m_maximumText, true);
    m_scaleMinimum = textToNumber(m_minimumText, true);
    m_logScale = m_options.isLog();
    m_readMinimum = m_scaleMinimum;
    m_readMaximum = m_scaleMaximum;
    // A reversed range first collapses onto its minimum and is then opened by the next test, as
    // the later divisions by the span need one that is not 0. So 5 to 5 becomes 5 to 6.6, and 10
    // to 5 becomes 10 to 12.1.
    if (m_scaleMinimum > m_scaleMaximum)
        m_scaleMaximum = m_scaleMinimum;
    if (m_scaleMaximum == m_scaleMinimum) {
        m_scaleMaximum = (m_scaleMaximum + 1) * 1.1;
        m_readMaximum = m_scaleMaximum;
    }
}

// Picks the step table, searches it for an eighth of the range and lets typed steps replace the
// result last. A range of 0 to 100 looks for the first row above 12.5, starting at the third so
// that the minor step two rows lower exists. It reads m_maximumText and the scale bounds, so
// readRange must have run.
void KwAxis5::chooseSteps(bool degreeMarker)
{
    const double target = std::min(1e9, (m_scaleMaximum - m_scaleMinimum) * 0.125);
    m_stepKind = int(KwAxisStepKind::Decimal);
    // A maximum with "pi" wins over any sign of degrees. The angle list is searched for the
    // maximum with a space before and a comma behind it, so that 90 matches only as a whole entry
    // and not as the tail of a longer number.
    if (m_maximumText.contains(QLatin1String("pi"))) {
        m_stepKind = int(KwAxisStepKind::Pi);
    } else if (degreeMarker
               || (m_options.detectAngleCues()
                   && QLatin1String(axisAngleList).contains(
                           QLatin1Char(' ') + m_maximumText + QLatin1Char(',')))) {
        m_stepKind = int(KwAxisStepKind::Degrees);
    }

    const KwAxisStepTable &steps = axisStepTable(KwAxisStepKind(m_stepKind));
    int i = 2;
    while (i < steps.count && !(steps.rows[i].value > target))
        ++i;
    m_majorText = steps.text(i);
    m_minorText = steps.text(i - 2);
    // Past the cap of 1e9 the steps would stay 2e9 however long the range: an axis up to
    // 2e12 drew its first 200 ticks as a black band and nothing above. A decimal scale
    // goes on in steps of 1, 2 and 5 times a power of ten.
    const double wanted = (m_scaleMaximum - m_scaleMinimum) * 0.125;
    if (m_stepKind == int(KwAxisStepKind::Decimal) && wanted > target && wanted < 1e300) {
        int zeros = int(std::floor(std::log10(wanted)));
        int digit = 1;
        // For a range of 0 to 2e12 wanted is 2.5e11 and zeros 11; 1e11 and 2e11 are too small, so
        // the major step is 5e11 and the minor 1e11. Going from 5 back to 1 adds a zero: 7e11 ends
        // at 1e12.
        while (!(digit * std::pow(10.0, zeros) > wanted)) {
            digit = digit == 1 ? 2 : digit == 2 ? 5 : 1;
            zeros += digit == 1;
        }
        // The minor step is a fifth, a quarter or a fifth of it, as in the table.
        const int minorDigit = digit == 1 ? 2 : digit == 2 ? 5 : 1;
        const int minorZeros = digit == 5 ? zeros : zeros - 1;
        m_majorText = QString::number(digit) + QString(zeros, QLatin1Char('0'));
        m_minorText = QString::number(minorDigit) + QString(minorZeros, QLatin1Char('0'));
    }

    // A step typed in degrees ("90°") steps in degrees.
    bool degrees = false;
    if (!m_options.autoMajor())
        m_majorText = axisNumberText(m_options.major(), &degrees);
    // A typed minor step that reads as 0 takes the major text, because computeScale divides the
    // range by the minor step and would otherwise align nothing.
    if (!m_options.autoMinor()) {
        bool minorDegrees = false;
        m_minorText = axisNumberText(m_options.minor(), &minorDegrees);
        degrees = degrees || minorDegrees;
        if (parseNumberText(m_minorText) == 0.0)
            m_minorText = m_majorText;
    }
    if (degrees)
        m_stepKind = int(KwAxisStepKind::Degrees);
}

// Finds the top and bottom decade for the positive and the negative side of a logarithmic scale. A
// side the range does not reach gets -1, which measureNotations tests before asking for a decade's
// text. The branches follow the sign of m_unforcedMinimum, so computeScale must set it before the
// call.
void KwAxis5::chooseDecades()
{
    const double max = m_scaleMaximum;
    const double min = m_scaleMinimum;
    m_topDecadePos = axisDecadeAtOrBelow(max);
    m_bottomDecadePos = m_topDecadePos - 3;
    if (m_unforcedMinimum > 0) {
        m_bottomDecadePos = axisDecadeAtOrBelow(min);
        m_topDecadeNeg = m_bottomDecadeNeg = -1;
    } else if (m_unforcedMinimum == 0) {
        m_bottomDecadePos = m_topDecadePos - 4;
    } else if (m_unforcedMinimum < 0) {
        m_topDecadeNeg = axisDecadeAtOrBelow(-min);
        m_bottomDecadeNeg = m_topDecadeNeg - 3;
        if (max > 0) {
            // Both sides must end at the same decade, since they meet there around zero, and the
            // smaller side must keep at least one decade. With tops 6 (positive) and 4 (negative)
            // the shared bottom is 3; with tops 6 and 1 it drops to 0.
            const int shared = m_topDecadeNeg - 3 <= m_bottomDecadePos
                    ? std::min(m_topDecadeNeg - 1, m_bottomDecadePos)
                    : std::min(m_topDecadePos - 1, m_topDecadeNeg - 3);
            m_bottomDecadePos = m_bottomDecadeNeg = shared;
        } else if (max < 0) {
            m_bottomDecadeNeg = axisDecadeAtOrBelow(-max);
            m_topDecadePos = m_bottomDecadePos = -1;
        } else {
            m_bottomDecadeNeg = m_topDecadeNeg - 4;
            m_topDecadePos = m_bottomDecadePos = -1;
        }
    }
}

void KwAxis5::takeOptions(const KwOptionAxis5 *source)
{
    // Without a source the options of the previous call stay in force, so an axis can be laid out
    // again with what it has.
    if (!source || source == &m_options)
        return;
    m_options.assign(*source);
    m_options.setCategoryLabelsExtra(source->categoryLabelsExtra());
}

// The order of the steps matters. The break is decided on the range as read, before zero is forced
// into it; the steps are chosen on the range with zero; rounding to whole steps needs the minor
// step; and the arrow room comes after that, so it stays out of the aligned bounds. low and high
// return the range rounded outwards to whole minor steps, or the plain range when the scale is
// logarithmic or the step unusable.
void KwAxis5::computeScale(QPainter *painter, bool laidOut, double &low, double &high)
{
    double &min = m_scaleMinimum;
    double &max = m_scaleMaximum;
    bool degreeMarker = false;
    readRange(degreeMarker);

    // A range far from zero may be drawn broken instead of reaching down (or up) to 0.
    m_broken = false;
    if (min > 0 && max > 0 && m_options.allowBreakScale() && !m_logScale && min / (max - min) < 1e9) {
        // With an automatic minimum, 50 to 100 is broken because 50 / 100 is above 0.4, while 30
        // to 100 is not. A typed minimum is broken at any proportion. The negative case mirrors
        // this with the maximum.
        m_broken = !m_options.autoMin() || min / max > 0.4;
        m_breakPoint = m_outerStart;
    } else if (min < 0 && max < 0 && m_options.allowBreakScale() && !m_logScale) {
        m_broken = !m_options.autoMax() || max / min > 0.4;
        m_breakPoint = m_outerEnd;
    }

    if (laidOut) {
        measureTitles(painter);
        if (m_broken) {
            // m_direction has length 1, so the gap is in pixels. It is taken from the end of the
            // scale nearer to zero: the start of a positive range, the end of a negative one.
            const KwVector gap = m_direction * (6.0 * m_options.breakWidth() * m_options.sizeFactor());
            if (max > 0)
                m_scaleStart += gap;
            else
                m_scaleEnd -= gap;
        }
    }

    // Must be saved before zero is forced in below: chooseDecades and the logarithmic bounds
    // branch on the sign of the minimum as it was read, and 5 turned into 0 would take another
    // branch.
    m_unforcedMinimum = min;
    if (!m_broken && !m_logScale && (!laidOut || m_options.zeroAnchored())) {
        if (min > 0)
            min = 0;
        else if (max < 0)
            max = 0;
    }

    chooseSteps(degreeMarker);
    chooseDecades();

    // Alignment to whole minor steps; a step that is no positive number aligns nothing.
    m_minorStepValue = parseNumberText(m_minorText);
    const double step = textToNumber(m_minorText, true);
    const bool stepUsable = step > 0 && std::isfinite(step) && step != emptyValue;
    m_alignedMinimum = min;
    m_alignedMaximum = max;
    // Rounding outwards keeps the whole range covered. From -3.2 to 9.1 with a minor step of 2 the
    // indexes are -2 and 5, so low is -4 and high is 10.
    double first = stepUsable && min != 0 ? std::floor(min / step) : 0.0;
    double last = stepUsable && max != 0 ? std::ceil(max / step) : 0.0;
    m_firstMinorIndex = boundedIndex(first);
    m_lastMinorIndex = boundedIndex(last);
    low = m_logScale || !stepUsable ? min : first * step;
    high = m_logScale || !stepUsable ? max : last * step;
    // min and max are references to the scale members, so an automatic end moves the scale itself
    // out to the whole step, while a typed end stays where it was typed.
    if (m_options.autoMax())
        m_alignedMaximum = max = high;
    if (m_options.autoMin())
        m_alignedMinimum = min = low;

    // Room for the arrows.
    if (m_options.expandScaleForArrows()) {
        if (!m_logScale) {
            // Only the scale grows, not the aligned bounds: 0 to 160 becomes 0 to 170 and the
            // aligned maximum remains 160. An end at zero of a zero-anchored axis gets no extra
            // room.
            const double span = m_alignedMaximum - m_alignedMinimum;
            if (min < 0 || !m_options.zeroAnchored())
                min -= span / 16;
            if (max > 0 || !m_options.zeroAnchored())
                max += span / 16;
        } else if (!laidOut || !m_options.isThreeD()) {
            max *= 1.5;
            if (m_unforcedMinimum < 0)
                m_unforcedMinimum *= 1.5;
        }
    }

    // Logarithmic bounds.
    if (max > 0)
        m_logHighPos = std::log10(max);
    const double m = m_unforcedMinimum;
    if (m > 0) {
        // Equal low and high logarithms give the negative side no width, so valueToFraction puts
        // zero at the very start. A range of 5 to 1000 runs from 0 to 3 here; a minimum of 0 with
        // the same maximum starts four decades down, at -1.
        m_logLowPos = m_logLowNeg = m_logHighNeg = std::floor(std::log10(m));
    } else if (m < 0) {
        m_logHighNeg = std::log10(-m);
        m_logLowNeg = std::log10(axisDecadeValue(m_bottomDecadeNeg));
        if (max > 0)
            m_logLowPos = std::log10(axisDecadeValue(m_bottomDecadePos));
        else
            m_logLowPos = m_logHighPos = 0;
    } else if (m == 0) {
        m_logLowPos = m_logLowNeg = m_logHighNeg = std::floor(m_logHighPos - 4);
    }

    if (m_options.isThreeD()) {
        m_zeroTickAllowed = false;
    } else {
        // The option decides about the tick at zero only when zero is an end of the aligned range;
        // elsewhere the tick is allowed, and on a 3-D axis it is not.
        const bool endAtZero = std::fabs(m_alignedMaximum) <= nearZero
                || std::fabs(m_alignedMinimum) <= nearZero;
        m_zeroTickAllowed = endAtZero ? m_options.showTickAtZero() : true;
    }
}

// Takes no end points, so an axis of type 0 is oriented by the line it already holds.
void KwAxis5::setUp(const KwOptionAxis5 *source)
{
    takeOptions(source);
    orient();
    double low = 0.0;
    double high = 0.0;
    computeScale(nullptr, false, low, high);
}

int KwAxis5::layout(KwVector start, KwVector end, QPainter *painter,
                    const KwOptionAxis5 *source, KwHitRegionSet *regions)
{
    takeOptions(source);
    // Swapping the ends before anything is stored is all that reversing takes: the later steps see
    // an ordinary axis whose low value lies at start.
    if (m_options.reverseScale())
        std::swap(start, end);
    m_outerStart = m_scaleStart = start;
    m_outerEnd = m_scaleEnd = end;
    orient();
    m_direction = end - start;
    m_direction.normalize();
    // A quarter turn of the direction: for a rightward axis (1,0) this is (0,1), down on the
    // screen. The flip in the leftward and upward rows of type 0 makes the normal point down for
    // both horizontal directions and left for both vertical ones.
    m_normal = KwVector(-m_direction.y, m_direction.x);
    if (m_options.flipNormal())
        m_normal = m_normal * -1.0;
    m_tickNormal = m_normal;

    double low = 0.0;
    double high = 0.0;
    computeScale(painter, true, low, high);
    measureNotations(painter);
    layoutRegions(regions);
    writeAxisRegions(regions);

    if (m_options.largeGrid()) {
        m_gridLowValue = m_scaleMinimum;
        m_gridHighValue = m_scaleMaximum;
    } else {
        m_gridLowValue = low;
        m_gridHighValue = high;
    }
    // The grid ends are kept as offsets from the pixel of value 0, not as screen positions.
    const KwVector zero = valueToScreen(0);
    m_gridLowOffset = valueToScreen(m_gridLowValue) - zero;
    m_gridHighOffset = valueToScreen(m_gridHighValue) - zero;
    m_lowFraction = valueToFraction(low);
    m_highFraction = 1.01 * valueToFraction(high);
    return m_bandDepth;
}

void KwAxis5::setSizeFactor(double factor)
{
    m_options.setSizeFactor(factor);
    prepareScaleOptions();
}

void KwAxis5::prepareScaleOptions()
{
    // Starts from the font in the options each time, so that repeated calls do not apply the size
    // factor twice. Qt reports a point size of -1 for a font set in pixels, and such a font keeps
    // its size.
    QFont font = m_options.scaleFont();
    if (font.pointSizeF() > 0 && m_options.sizeFactor() > 0)
        font.setPointSizeF(font.pointSizeF() * m_options.sizeFactor());
    m_scaleOptions.setFontAndColor(font, m_options.scaleColor());
    m_scaleOptions.setScale(m_options.sizeFactor());
    m_scaleOptions.setWipeBackground(m_options.blankUnderScale());
}

void KwAxis5::measureNotations(QPainter *painter)
{
    // Sizes of an earlier layout are cleared first, so without an active painter the widths are 0
    // rather than out of date.
    m_notationSize = QSize();
    m_maxNotationWidth = m_minNotationWidth = 0;
    prepareScaleOptions();
    if (!painter || !painter->isActive())
        return;

    auto measure = [&](const QString &text) {
        const KwEExtent extent = m_scaleEngine.measure(painter, text, m_scaleOptions);
        m_notationSize = m_notationSize.expandedTo(QSize(extent.width, extent.height));
        return extent.width;
    };

    KwNumberText maximum(numberToText(m_alignedMaximum, 8));
    maximum.setIsTime(m_options.showAsTime());
    maximum.setTwentyFourHour(m_options.use24HourTime());
    maximum.setShowSeconds(m_options.showSeconds());
    maximum.setEndOfSpan(m_alignedMaximum > 0);
    m_maxNotationWidth = measure(maximum.displayText());
    m_minNotationWidth = measure(numberToText(m_alignedMinimum, 8));
    if (m_logScale) {
        if (m_bottomDecadePos >= 0)
            m_minNotationWidth = std::max(m_minNotationWidth, measure(axisDecadeText(m_bottomDecadePos)));
        if (m_bottomDecadeNeg >= 0)
            m_minNotationWidth = std::max(m_minNotationWidth,
                                        measure(QLatin1Char('-') + axisDecadeText(m_bottomDecadeNeg)));
    }
    measure(m_majorText);
}

// Gives the place of a value along the scale, 0 at the low end and 1 at the high end, with values
// outside held to the nearest end. No number, or a scale without a span, gives emptyValue, which
// callers have to test for.
double KwAxis5::valueToFraction(double v) const
{
    const double min = m_scaleMinimum;
    const double max = m_scaleMaximum;
    if (std::isnan(v))
        return emptyValue;
    if (!m_logScale) {
        if (max == min || std::isnan(max - min))
            return emptyValue;
        if (v < min)
            return 0.0;
        if (v > max)
            return 1.0;
        return (v - min) / (max - min);
    }
    const double c = (m_logHighPos - m_logLowPos) + (m_logHighNeg - m_logLowNeg);
    if (!(c != 0) || !std::isfinite(c))
        return emptyValue;
    // z is where zero sits, the negative side's share of all decades. For -100 to 1000 with both
    // sides starting at 1, c is 5 and z is 0.4; 10 lands at 0.6 and -10 at 0.2. Values closer to
    // zero than the lowest decade all fall on z.
    const double z = (m_logHighNeg - m_logLowNeg) / c;
    if (std::fabs(v) <= nearZero)
        return z;
    if (v > 0) {
        const double l = std::log10(v);
        if (l < m_logLowPos)
            return z;
        if (l > m_logHighPos)
            return 1.0;
        return (l - m_logLowPos) / c + z;
    }
    const double l = std::log10(-v);
    if (l < m_logLowNeg)
        return z;
    if (l > m_logHighNeg)
        return 0.0;
    return z - (l - m_logLowNeg) / c;
}

KwVector KwAxis5::valueToScreenElsewhere(double v) const
{
    const double min = m_scaleMinimum;
    const double max = m_scaleMaximum;
    if (std::isnan(v))
        return markerPoint();
    if (!m_logScale) {
        // A value up to scaleOvershoot past an end is still placed by the linear rule. Farther out
        // it goes to the end of the outer line, which on a broken axis can lie a gap away from the
        // end of the scale.
        if (max != min && v >= min - scaleOvershoot && v <= max + scaleOvershoot)
            return m_scaleStart + (m_scaleEnd - m_scaleStart) * ((v - min) / (max - min));
        if (v < min)
            return m_outerStart;
        if (v > max)
            return m_outerEnd;
        return markerPoint();
    }
    if (v > 0 && std::log10(v) > m_logHighPos)
        return m_outerEnd;
    if (v < 0 && std::log10(-v) > m_logHighNeg)
        return m_outerStart;
    const double f = valueToFraction(v);
    if (f == emptyValue)
        return markerPoint();
    return m_scaleStart + (m_scaleEnd - m_scaleStart) * f;
}

// Reverses the mapping from one coordinate, x or y by orientation, ignoring the other. A linear
// scale continues past its ends; a logarithmic one returns -1 there, and emptyValue means the
// scale has no extent.
double KwAxis5::screenToValue(QPointF p) const
{
    const double u = m_options.isVertical() ? p.y() : p.x();
    const double s = axisCoordinate(m_scaleStart);
    const double e = axisCoordinate(m_scaleEnd);
    if (e == s)
        return emptyValue;
    const double f = (u - s) / (e - s);
    if (!m_logScale)
        return m_scaleMinimum + f * (m_scaleMaximum - m_scaleMinimum);

    if (u < std::min(s, e) || u > std::max(s, e))
        return -1.0;
    const double c = (m_logHighPos - m_logLowPos) + (m_logHighNeg - m_logLowNeg);
    if (!(c != 0) || !std::isfinite(c))
        return emptyValue;
    const double z = (m_logHighNeg - m_logLowNeg) / c;
    if (f > z)
        return std::pow(10.0, (f - z) * c + m_logLowPos);
    if (f < z)
        return -std::pow(10.0, (z - f) * c + m_logLowNeg);
    return 0.0;
}

// The aligned bounds leave out the room added for arrows, so a graph restricted to the grid stops
// before it.
double KwAxis5::graphMinimum() const
{
    return m_options.restrictGraphToGrid() ? m_alignedMinimum : m_scaleMinimum;
}

double KwAxis5::graphMaximum() const
{
    return m_options.restrictGraphToGrid() ? m_alignedMaximum : m_scaleMaximum;
}

int KwAxis5::measureBand(QPainter *painter, const KwOptionAxis5 *source, KwVector start,
                         KwVector end)
{
    // One scratch axis per thread, kept for the life of the thread; a measurement that
    // starts while another is running on it (a derived layout measuring again) takes a
    // fresh axis instead of disturbing the first.
    thread_local KwAxis5 scratch;
    thread_local bool busy = false;
    // Regions are collected into a set that ends with this call, so measuring does not touch the
    // ones the caller keeps.
    KwHitRegionSet regions;
    if (busy) {
        KwAxis5 local;
        return local.layout(start, end, painter, source, &regions);
    }
    busy = true;
    const int depth = scratch.layout(start, end, painter, source, &regions);
    busy = false;
    return depth;
}

int KwAxis5::measureVerticalBand(QPainter *painter, const KwOptionAxis5 *source, int)
{
    return measureBand(painter, source, KwVector(10, 100), KwVector(10, 10));
}

int KwAxis5::measureHorizontalBand(QPainter *painter, const KwOptionAxis5 *source, int)
{
    return measureBand(painter, source, KwVector(10, 10), KwVector(100, 10));
}

// Length of one unit of value in hundredths of a millimetre, with 2540 of them to the inch: 192
// pixels at 96 DPI for a range of 10 give 508. Without a device 96 DPI is assumed, and 0 means no
// length can be told.
double KwAxis5::unitLength(QPainter *painter) const
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const bool vertical = m_options.isVertical();
    const double dpi = device ? (vertical ? device->logicalDpiY() : device->logicalDpiX()) : 96.0;
    const double pixels = std::fabs(vertical ? m_scaleEnd.y - m_scaleStart.y : m_scaleEnd.x - m_scaleStart.x);
    const double range = std::fabs(m_scaleMaximum - m_scaleMinimum);
    if (!(dpi > 0) || !(range > 0))
        return 0.0;
    return 2540.0 / dpi * pixels / range;
}

// Brings the unit length to target either by changing the range on the same line or by shortening
// the line for the same range. A factor a below 1 means units must get longer; as the line is
// never lengthened, the range is cut then even without changeRange.
void KwAxis5::fitUnitLength(QPainter *painter, double target, bool changeRange, int *shift,
                            int *zeroShift)
{
    if (zeroShift)
        *zeroShift = 0;
    const double current = unitLength(painter);
    if (current == 0 || !(target > 0)) {
        chooseSteps(false);
        return;
    }
    const double a = current / target;
    double &min = m_scaleMinimum;
    double &max = m_scaleMaximum;

    if (changeRange || a < 1) {
        // The range is scaled about zero when it holds zero, otherwise about its end nearer to
        // zero, so that point keeps its place. With a at 0.5, 0 to 100 becomes 0 to 50 and 20 to
        // 120 becomes 20 to 70.
        if (min <= 0 && 0 <= max) {
            min *= a;
            max *= a;
            m_alignedMinimum *= a;
            m_alignedMaximum *= a;
        } else if (min > 0) {
            max = min + (max - min) * a;
            m_alignedMaximum = m_alignedMinimum + (m_alignedMaximum - m_alignedMinimum) * a;
        } else if (max < 0) {
            min = max - (max - min) * a;
            m_alignedMinimum = m_alignedMaximum - (m_alignedMaximum - m_alignedMinimum) * a;
        }
    } else {
        m_gridLowOffset = m_gridLowOffset * (1.0 / a);
        m_gridHighOffset = m_gridHighOffset * (1.0 / a);
        if (a > 1) {
            // These positions must be read before the ends are overwritten, because valueToScreen
            // works from them. The line then shrinks about its middle: ends at 100 and 300 with a
            // at 2 move to 150 and 250.
            const double zeroBefore = axisCoordinate(valueToScreen(0));
            const double startBefore = axisCoordinate(m_scaleStart);
            const double endBefore = axisCoordinate(m_scaleEnd);
            const int c = int((startBefore + endBefore) / 2);
            const double newStart = c + int((startBefore - c) / a);
            const double newEnd = c + int((endBefore - c) / a);
            double &startU = m_options.isVertical() ? m_scaleStart.y : m_scaleStart.x;
            double &endU = m_options.isVertical() ? m_scaleEnd.y : m_scaleEnd.x;
            startU = newStart;
            endU = newEnd;
            if (m_alignedMinimum <= 0 && 0 <= m_alignedMaximum) {
                if (zeroShift)
                    *zeroShift = int(axisCoordinate(valueToScreen(0)) - zeroBefore);
            } else {
                // Without zero in the range, the movement of the end nearer to zero is reported
                // through both pointers. shift is written nowhere else, so the caller must give it
                // a starting value.
                const int moved = int(m_alignedMaximum < 0 ? newEnd - endBefore : newStart - startBefore);
                if (shift)
                    *shift = moved;
                if (zeroShift)
                    *zeroShift = moved;
            }
        }
    }
    chooseSteps(false);
}
