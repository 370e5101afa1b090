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
    o.vertical = row.vertical;
    o.midTitleOnNormalSide = row.midTitleOnNormalSide;
    o.notationSideFlag = row.notationSideFlag;
    o.endAlignment = row.endAlignment;
    o.scaleAlignment = row.scaleAlignment;
    o.midAlignment = row.midAlignment;
    o.flipNormal = row.flipNormal;
}

// Truncation toward zero into the int range; tick indexes far beyond any drawable count
// and damaged sizes are cut to it, and what is no number counts as 0.
int boundedIndex(double value)
{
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
    const QPaintDevice *device = painter && painter->isActive() ? painter->device() : nullptr;
    if (device && (device->logicalDpiX() != m_dpiX || device->logicalDpiY() != m_dpiY)) {
        m_dpiX = device->logicalDpiX();
        m_dpiY = device->logicalDpiY();
        engine.markForLayout();
    }
    return engine.measure(painter, options);
}

KwAxis5::KwAxis5()
    : endTitleOptions(0)
    , midTitleOptions(0)
    , scaleOptions(4)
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

KwAxis5 &KwAxis5::copy(const KwAxis5 &other)
{
    if (&other == this)
        return *this;
    // The engines copy as nothing (KwAxisEngine); the mid-title rectangle belongs to
    // this axis's last layout.
    const QRect keepMidTitleRect = midTitleRect;
    gridLowOffset = other.gridLowOffset;
    gridHighOffset = other.gridHighOffset;
    gridLowValue = other.gridLowValue;
    gridHighValue = other.gridHighValue;
    firstMinorIndex = other.firstMinorIndex;
    lastMinorIndex = other.lastMinorIndex;
    options = other.options;
    logLowPos = other.logLowPos;
    logHighPos = other.logHighPos;
    logLowNeg = other.logLowNeg;
    logHighNeg = other.logHighNeg;
    topDecadePos = other.topDecadePos;
    bottomDecadePos = other.bottomDecadePos;
    topDecadeNeg = other.topDecadeNeg;
    bottomDecadeNeg = other.bottomDecadeNeg;
    unforcedMinimum = other.unforcedMinimum;
    logScale = other.logScale;
    readMinimum = other.readMinimum;
    readMaximum = other.readMaximum;
    showZeroNotation = other.showZeroNotation;
    zeroTickAllowed = other.zeroTickAllowed;
    zeroNotationBefore = other.zeroNotationBefore;
    breakType = other.breakType;
    majorText = other.majorText;
    minorText = other.minorText;
    maximumText = other.maximumText;
    minimumText = other.minimumText;
    minorStepValue = other.minorStepValue;
    scaleMinimum = other.scaleMinimum;
    scaleMaximum = other.scaleMaximum;
    alignedMinimum = other.alignedMinimum;
    alignedMaximum = other.alignedMaximum;
    outerStart = other.outerStart;
    outerEnd = other.outerEnd;
    scaleStart = other.scaleStart;
    scaleEnd = other.scaleEnd;
    breakPoint = other.breakPoint;
    broken = other.broken;
    endTitleSize = other.endTitleSize;
    midTitleSize = other.midTitleSize;
    midTitleDistance = other.midTitleDistance;
    direction = other.direction;
    normal = other.normal;
    tickNormal = other.tickNormal;
    lowFraction = other.lowFraction;
    highFraction = other.highFraction;
    stepKind = other.stepKind;
    notationSize = other.notationSize;
    pipLength = other.pipLength;
    arrowLength = other.arrowLength;
    arrowRatio = other.arrowRatio;
    standardGap = other.standardGap;
    scaleGap = other.scaleGap;
    bandDepth = other.bandDepth;
    maxNotationWidth = other.maxNotationWidth;
    minNotationWidth = other.minNotationWidth;
    endTitleOptions = other.endTitleOptions;
    midTitleOptions = other.midTitleOptions;
    scaleOptions = other.scaleOptions;
    midTitleRect = keepMidTitleRect;
    return *this;
}

void KwAxis5::orient()
{
    KwOptionAxis5 &o = options;
    if (o.AxisType == 0) {
        const int dx = int(outerEnd.x - outerStart.x);
        const int dy = int(outerEnd.y - outerStart.y);
        if (std::abs(dy) < std::abs(dx))
            applyRow(o, directionRows[dx > 0 ? 0 : 1]);
        else if (std::abs(dy) > std::abs(dx))
            applyRow(o, directionRows[dy > 0 ? 2 : 3]);
        return;
    }
    o.flipNormal = false;
    for (const FixedOrientRow &fixed : fixedRows) {
        if (fixed.axisType == o.AxisType) {
            applyRow(o, fixed.row);
            return;
        }
    }
    o.vertical = false;
    o.midTitleOnNormalSide = true;
    o.notationSideFlag = true;
}

void KwAxis5::readPixelMeasures()
{
    const double size = options.sizeFactor;
    pipLength = boundedIndex(options.AxisPipSize * size);
    arrowLength = boundedIndex(options.ArrowSize * size);
    arrowRatio = boundedIndex(options.ArrowRatio);
    standardGap = boundedIndex(options.StandardGap * size);
    scaleGap = boundedIndex(options.ScaleGap * size);
    breakType = options.BreakType;
    showZeroNotation = options.ShowZero;
}

void KwAxis5::readRange(bool &degreeMarker)
{
    readPixelMeasures();
    maximumText = options.Max;
    minimumText = options.Min;
    const QChar degreeSign(0x60);
    degreeMarker = maximumText.contains(degreeSign);
    maximumText.remove(degreeSign);
    minimumText.remove(degreeSign);

    scaleMaximum = textToNumber(maximumText, true);
    scaleMinimum = textToNumber(minimumText, true);
    logScale = options.Log;
    readMinimum = scaleMinimum;
    readMaximum = scaleMaximum;
    if (scaleMinimum > scaleMaximum)
        scaleMaximum = scaleMinimum;
    if (scaleMaximum == scaleMinimum) {
        scaleMaximum = (scaleMaximum + 1) * 1.1;
        readMaximum = scaleMaximum;
    }
}

void KwAxis5::chooseSteps(bool degreeMarker)
{
    const double target = std::min(1e9, (scaleMaximum - scaleMinimum) * 0.125);
    stepKind = int(KwAxisStepKind::Decimal);
    if (maximumText.contains(QLatin1String("pi"))) {
        stepKind = int(KwAxisStepKind::Pi);
    } else if (degreeMarker
               || (options.DetectAngleCues
                   && QLatin1String(axisAngleList).contains(
                           QLatin1Char(' ') + maximumText + QLatin1Char(',')))) {
        stepKind = int(KwAxisStepKind::Degrees);
    }

    const KwAxisStepTable &steps = axisStepTable(KwAxisStepKind(stepKind));
    int i = 2;
    while (i < steps.count && !(steps.rows[i].value > target))
        ++i;
    majorText = steps.text(i);
    minorText = steps.text(i - 2);
    // Past the cap of 1e9 the steps would stay 2e9 however long the range: an axis up to
    // 2e12 drew its first 200 ticks as a black band and nothing above. A decimal scale
    // goes on in steps of 1, 2 and 5 times a power of ten.
    const double wanted = (scaleMaximum - scaleMinimum) * 0.125;
    if (stepKind == int(KwAxisStepKind::Decimal) && wanted > target && wanted < 1e300) {
        int zeros = int(std::floor(std::log10(wanted)));
        int digit = 1;
        while (!(digit * std::pow(10.0, zeros) > wanted)) {
            digit = digit == 1 ? 2 : digit == 2 ? 5 : 1;
            zeros += digit == 1;
        }
        // The minor step is a fifth, a quarter or a fifth of it, as in the table.
        const int minorDigit = digit == 1 ? 2 : digit == 2 ? 5 : 1;
        const int minorZeros = digit == 5 ? zeros : zeros - 1;
        majorText = QString::number(digit) + QString(zeros, QLatin1Char('0'));
        minorText = QString::number(minorDigit) + QString(minorZeros, QLatin1Char('0'));
    }

    if (!options.AutoMajor)
        majorText = options.Major;
    if (!options.AutoMinor) {
        minorText = options.Minor;
        if (parseNumberText(minorText) == 0.0)
            minorText = majorText;
    }
}

void KwAxis5::chooseDecades()
{
    const double max = scaleMaximum;
    const double min = scaleMinimum;
    topDecadePos = axisDecadeAtOrBelow(max);
    bottomDecadePos = topDecadePos - 3;
    if (unforcedMinimum > 0) {
        bottomDecadePos = axisDecadeAtOrBelow(min);
        topDecadeNeg = bottomDecadeNeg = -1;
    } else if (unforcedMinimum == 0) {
        bottomDecadePos = topDecadePos - 4;
    } else if (unforcedMinimum < 0) {
        topDecadeNeg = axisDecadeAtOrBelow(-min);
        bottomDecadeNeg = topDecadeNeg - 3;
        if (max > 0) {
            const int shared = topDecadeNeg - 3 <= bottomDecadePos
                    ? std::min(topDecadeNeg - 1, bottomDecadePos)
                    : std::min(topDecadePos - 1, topDecadeNeg - 3);
            bottomDecadePos = bottomDecadeNeg = shared;
        } else if (max < 0) {
            bottomDecadeNeg = axisDecadeAtOrBelow(-max);
            topDecadePos = bottomDecadePos = -1;
        } else {
            bottomDecadeNeg = topDecadeNeg - 4;
            topDecadePos = bottomDecadePos = -1;
        }
    }
}

void KwAxis5::takeOptions(const KwOptionAxis5 *source)
{
    if (!source || source == &options)
        return;
    options.assign(*source);
    options.categoryLabelsExtra = source->categoryLabelsExtra;
}

void KwAxis5::computeScale(QPainter *painter, bool laidOut, double &low, double &high)
{
    double &min = scaleMinimum;
    double &max = scaleMaximum;
    bool degreeMarker = false;
    readRange(degreeMarker);

    // A range far from zero may be drawn broken instead of reaching down (or up) to 0.
    broken = false;
    if (min > 0 && max > 0 && options.AllowBreakScale && !logScale && min / (max - min) < 1e9) {
        broken = !options.AutoMin || min / max > 0.4;
        breakPoint = outerStart;
    } else if (min < 0 && max < 0 && options.AllowBreakScale && !logScale) {
        broken = !options.AutoMax || max / min > 0.4;
        breakPoint = outerEnd;
    }

    if (laidOut) {
        measureTitles(painter);
        if (broken) {
            const KwVector gap = direction * (6.0 * options.BreakWidth * options.sizeFactor);
            if (max > 0)
                scaleStart += gap;
            else
                scaleEnd -= gap;
        }
    }

    unforcedMinimum = min;
    if (!broken && !logScale && (!laidOut || options.zeroAnchored)) {
        if (min > 0)
            min = 0;
        else if (max < 0)
            max = 0;
    }

    chooseSteps(degreeMarker);
    chooseDecades();

    // Alignment to whole minor steps; a step that is no positive number aligns nothing.
    minorStepValue = parseNumberText(minorText);
    const double step = textToNumber(minorText, true);
    const bool stepUsable = step > 0 && std::isfinite(step) && step != emptyValue;
    alignedMinimum = min;
    alignedMaximum = max;
    double first = stepUsable && min != 0 ? std::floor(min / step) : 0.0;
    double last = stepUsable && max != 0 ? std::ceil(max / step) : 0.0;
    firstMinorIndex = boundedIndex(first);
    lastMinorIndex = boundedIndex(last);
    low = logScale || !stepUsable ? min : first * step;
    high = logScale || !stepUsable ? max : last * step;
    if (options.AutoMax)
        alignedMaximum = max = high;
    if (options.AutoMin)
        alignedMinimum = min = low;

    // Room for the arrows.
    if (options.ExpandScaleForArrows) {
        if (!logScale) {
            const double span = alignedMaximum - alignedMinimum;
            if (min < 0 || !options.zeroAnchored)
                min -= span / 16;
            if (max > 0 || !options.zeroAnchored)
                max += span / 16;
        } else if (!laidOut || !options.threeD) {
            max *= 1.5;
            if (unforcedMinimum < 0)
                unforcedMinimum *= 1.5;
        }
    }

    // Logarithmic bounds.
    if (max > 0)
        logHighPos = std::log10(max);
    const double m = unforcedMinimum;
    if (m > 0) {
        logLowPos = logLowNeg = logHighNeg = std::floor(std::log10(m));
    } else if (m < 0) {
        logHighNeg = std::log10(-m);
        logLowNeg = std::log10(axisDecadeValue(bottomDecadeNeg));
        if (max > 0)
            logLowPos = std::log10(axisDecadeValue(bottomDecadePos));
        else
            logLowPos = logHighPos = 0;
    } else if (m == 0) {
        logLowPos = logLowNeg = logHighNeg = std::floor(logHighPos - 4);
    }

    if (options.threeD) {
        zeroTickAllowed = false;
    } else {
        const bool endAtZero = std::fabs(alignedMaximum) <= nearZero
                || std::fabs(alignedMinimum) <= nearZero;
        zeroTickAllowed = endAtZero ? options.ShowTickAtZero : true;
    }
}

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
    if (options.ReverseScale)
        std::swap(start, end);
    outerStart = scaleStart = start;
    outerEnd = scaleEnd = end;
    orient();
    direction = end - start;
    direction.normalize();
    normal = KwVector(-direction.y, direction.x);
    if (options.flipNormal)
        normal = normal * -1.0;
    tickNormal = normal;

    double low = 0.0;
    double high = 0.0;
    computeScale(painter, true, low, high);
    measureNotations(painter);
    layoutRegions(regions);
    writeAxisRegions(regions);

    if (options.LargeGrid) {
        gridLowValue = scaleMinimum;
        gridHighValue = scaleMaximum;
    } else {
        gridLowValue = low;
        gridHighValue = high;
    }
    const KwVector zero = valueToScreen(0);
    gridLowOffset = valueToScreen(gridLowValue) - zero;
    gridHighOffset = valueToScreen(gridHighValue) - zero;
    lowFraction = valueToFraction(low);
    highFraction = 1.01 * valueToFraction(high);
    return bandDepth;
}

void KwAxis5::setSizeFactor(double factor)
{
    options.sizeFactor = factor;
    prepareScaleOptions();
}

void KwAxis5::prepareScaleOptions()
{
    QFont font = options.ScaleFont;
    if (font.pointSizeF() > 0 && options.sizeFactor > 0)
        font.setPointSizeF(font.pointSizeF() * options.sizeFactor);
    scaleOptions.setFontAndColor(font, options.scaleColor);
    scaleOptions.setScale(options.sizeFactor);
    scaleOptions.setWipeBackground(options.BlankUnderScale);
}

void KwAxis5::measureNotations(QPainter *painter)
{
    notationSize = QSize();
    maxNotationWidth = minNotationWidth = 0;
    prepareScaleOptions();
    if (!painter || !painter->isActive())
        return;

    auto measure = [&](const QString &text) {
        const KwEExtent extent = scaleEngine.measure(painter, text, scaleOptions);
        notationSize = notationSize.expandedTo(QSize(extent.width, extent.height));
        return extent.width;
    };

    KwNumberText maximum(numberToText(alignedMaximum, 8));
    maximum.setIsTime(options.ShowAsTime);
    maximum.setTwentyFourHour(options.Use24HourTime);
    maximum.setShowSeconds(options.ShowSeconds);
    maxNotationWidth = measure(maximum.displayText());
    minNotationWidth = measure(numberToText(alignedMinimum, 8));
    if (logScale) {
        if (bottomDecadePos >= 0)
            minNotationWidth = std::max(minNotationWidth, measure(axisDecadeText(bottomDecadePos)));
        if (bottomDecadeNeg >= 0)
            minNotationWidth = std::max(minNotationWidth,
                                        measure(QLatin1Char('-') + axisDecadeText(bottomDecadeNeg)));
    }
    measure(majorText);
}

double KwAxis5::valueToFraction(double v) const
{
    const double min = scaleMinimum;
    const double max = scaleMaximum;
    if (std::isnan(v))
        return emptyValue;
    if (!logScale) {
        if (max == min || std::isnan(max - min))
            return emptyValue;
        if (v < min)
            return 0.0;
        if (v > max)
            return 1.0;
        return (v - min) / (max - min);
    }
    const double c = (logHighPos - logLowPos) + (logHighNeg - logLowNeg);
    if (!(c != 0) || !std::isfinite(c))
        return emptyValue;
    const double z = (logHighNeg - logLowNeg) / c;
    if (std::fabs(v) <= nearZero)
        return z;
    if (v > 0) {
        const double l = std::log10(v);
        if (l < logLowPos)
            return z;
        if (l > logHighPos)
            return 1.0;
        return (l - logLowPos) / c + z;
    }
    const double l = std::log10(-v);
    if (l < logLowNeg)
        return z;
    if (l > logHighNeg)
        return 0.0;
    return z - (l - logLowNeg) / c;
}

KwVector KwAxis5::valueToScreenElsewhere(double v) const
{
    const double min = scaleMinimum;
    const double max = scaleMaximum;
    if (std::isnan(v))
        return markerPoint();
    if (!logScale) {
        if (max != min && v >= min - scaleOvershoot && v <= max + scaleOvershoot)
            return scaleStart + (scaleEnd - scaleStart) * ((v - min) / (max - min));
        if (v < min)
            return outerStart;
        if (v > max)
            return outerEnd;
        return markerPoint();
    }
    if (v > 0 && std::log10(v) > logHighPos)
        return outerEnd;
    if (v < 0 && std::log10(-v) > logHighNeg)
        return outerStart;
    const double f = valueToFraction(v);
    if (f == emptyValue)
        return markerPoint();
    return scaleStart + (scaleEnd - scaleStart) * f;
}

double KwAxis5::screenToValue(QPointF p) const
{
    const double u = options.vertical ? p.y() : p.x();
    const double s = axisCoordinate(scaleStart);
    const double e = axisCoordinate(scaleEnd);
    if (e == s)
        return emptyValue;
    const double f = (u - s) / (e - s);
    if (!logScale)
        return scaleMinimum + f * (scaleMaximum - scaleMinimum);

    if (u < std::min(s, e) || u > std::max(s, e))
        return -1.0;
    const double c = (logHighPos - logLowPos) + (logHighNeg - logLowNeg);
    if (!(c != 0) || !std::isfinite(c))
        return emptyValue;
    const double z = (logHighNeg - logLowNeg) / c;
    if (f > z)
        return std::pow(10.0, (f - z) * c + logLowPos);
    if (f < z)
        return -std::pow(10.0, (z - f) * c + logLowNeg);
    return 0.0;
}

double KwAxis5::graphMinimum() const
{
    return options.restrictGraphToGrid ? alignedMinimum : scaleMinimum;
}

double KwAxis5::graphMaximum() const
{
    return options.restrictGraphToGrid ? alignedMaximum : scaleMaximum;
}

int KwAxis5::measureBand(QPainter *painter, const KwOptionAxis5 *source, KwVector start,
                         KwVector end)
{
    // One scratch axis per thread, kept for the life of the thread; a measurement that
    // starts while another is running on it (a derived layout measuring again) takes a
    // fresh axis instead of disturbing the first.
    thread_local KwAxis5 scratch;
    thread_local bool busy = false;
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

double KwAxis5::unitLength(QPainter *painter) const
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const bool vertical = options.vertical;
    const double dpi = device ? (vertical ? device->logicalDpiY() : device->logicalDpiX()) : 96.0;
    const double pixels = std::fabs(vertical ? scaleEnd.y - scaleStart.y : scaleEnd.x - scaleStart.x);
    const double range = std::fabs(scaleMaximum - scaleMinimum);
    if (!(dpi > 0) || !(range > 0))
        return 0.0;
    return 2540.0 / dpi * pixels / range;
}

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
    double &min = scaleMinimum;
    double &max = scaleMaximum;

    if (changeRange || a < 1) {
        if (min <= 0 && 0 <= max) {
            min *= a;
            max *= a;
            alignedMinimum *= a;
            alignedMaximum *= a;
        } else if (min > 0) {
            max = min + (max - min) * a;
            alignedMaximum = alignedMinimum + (alignedMaximum - alignedMinimum) * a;
        } else if (max < 0) {
            min = max - (max - min) * a;
            alignedMinimum = alignedMaximum - (alignedMaximum - alignedMinimum) * a;
        }
    } else {
        gridLowOffset = gridLowOffset * (1.0 / a);
        gridHighOffset = gridHighOffset * (1.0 / a);
        if (a > 1) {
            const double zeroBefore = axisCoordinate(valueToScreen(0));
            const double startBefore = axisCoordinate(scaleStart);
            const double endBefore = axisCoordinate(scaleEnd);
            const int c = int((startBefore + endBefore) / 2);
            const double newStart = c + int((startBefore - c) / a);
            const double newEnd = c + int((endBefore - c) / a);
            double &startU = options.vertical ? scaleStart.y : scaleStart.x;
            double &endU = options.vertical ? scaleEnd.y : scaleEnd.x;
            startU = newStart;
            endU = newEnd;
            if (alignedMinimum <= 0 && 0 <= alignedMaximum) {
                if (zeroShift)
                    *zeroShift = int(axisCoordinate(valueToScreen(0)) - zeroBefore);
            } else {
                const int moved = int(alignedMaximum < 0 ? newEnd - endBefore : newStart - startBefore);
                if (shift)
                    *shift = moved;
                if (zeroShift)
                    *zeroShift = moved;
            }
        }
    }
    chooseSteps(false);
}
