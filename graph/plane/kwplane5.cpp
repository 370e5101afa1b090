/*
 * Lays out the axes of a plane in a rectangle or on an oblique frame, and converts between world
 * values and screen points through them. A layout pass makes axis objects to suit the options,
 * measures their bands and places the y axis provisionally. The x axis then goes through the y
 * zero, and the y axis is laid out again through the x zero. The conversions work on the axes as
 * the last pass left them and give an undefined point while there are none. The result of each
 * axis layout is kept, so that the next pass can report whether anything changed.
 */
#include "graph/plane/kwplane5.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwlabelaxis2.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

KwVector undefinedPoint()
{
    return KwVector(emptyValue, emptyValue);
}

// One empty coordinate is enough to make a point undefined. The marker is compared exactly, so it
// must be tested before any arithmetic is done on it.
bool isUndefined(const KwVector &v)
{
    return v.x == emptyValue || v.y == emptyValue;
}

KwVector unitAlong(const KwVector &v)
{
    KwVector u = v;
    u.setLength(1.0);
    return u;
}

// The axis object an option record asks for: a label axis when it has category labels.
// An existing object of the right kind is kept. The object's own type decides, since
// assign copies the kind numbers of another plane without its objects.
void makeAxisFor(const KwOptionAxis5 &o, std::unique_ptr<KwAxis5> &axis, int &kind,
                 bool &m_hasLabelAxis)
{
    // The kinds are 0 for a plain axis, 1 for a label axis and 2 for no object. With no axis and
    // no labels, held is 2 and wanted 0, so a plain axis is made. The flag is a reference to the
    // caller's and is only raised here; callers clear it first, or an earlier label axis would
    // still count.
    const int wanted = o.categoryLabels().isEmpty() ? 0 : 1;
    if (wanted == 1)
        m_hasLabelAxis = true;
    const int held = !axis ? 2 : dynamic_cast<KwLabelAxis2 *>(axis.get()) ? 1 : 0;
    kind = held;
    if (held == wanted)
        return;
    if (wanted == 1)
        axis.reset(new KwLabelAxis2);
    else
        axis.reset(new KwAxis5);
    kind = wanted;
}

double rangeMinimum(const KwOptionAxis5 &o)
{
    // With category labels the range starts at 0 and the minimum text is not looked at.
    return o.categoryLabels().isEmpty() ? textToNumber(o.min(), true) : 0.0;
}

void shiftX(KwAxis5 &axis, double s)
{
    axis.shiftLine(KwVector(s, 0.0));
}

void shiftY(KwAxis5 &axis, double s)
{
    axis.shiftLine(KwVector(0.0, s));
}

} // namespace

KwPlane5::KwPlane5() = default;

KwPlane5::KwPlane5(const KwPlane5 &other)
{
    // A new plane holds no axis objects and assign makes none, so the copy has options and
    // geometry but needs makeAxes or a layout before it can convert points.
    assign(other);
}

KwPlane5 &KwPlane5::operator=(const KwPlane5 &other)
{
    assign(other);
    return *this;
}

KwPlane5::~KwPlane5()
{
    m_sAxis.reset();
    m_yAxis.reset();
    m_xAxis.reset();
}

void KwPlane5::assign(const KwPlane5 &other)
{
    if (&other == this)
        return;
    m_options.assign(other.m_options);
    // Axis contents are copied only where both planes hold the axis. The kinds below are copied
    // regardless, so they may name an object this plane does not have.
    if (m_xAxis && other.m_xAxis)
        m_xAxis->copy(*other.m_xAxis);
    if (m_yAxis && other.m_yAxis)
        m_yAxis->copy(*other.m_yAxis);
    m_xAxisKind = other.m_xAxisKind;
    m_yAxisKind = other.m_yAxisKind;
    m_margin = other.m_margin;
    m_frameOrigin = other.m_frameOrigin;
    m_frameXSpan = other.m_frameXSpan;
    m_frameYSpan = other.m_frameYSpan;
    m_origin = other.m_origin;
    m_layoutRect = other.m_layoutRect;
    m_yLayoutResult = other.m_yLayoutResult;
    m_xLayoutResult = other.m_xLayoutResult;
    m_hasLabelAxis = other.m_hasLabelAxis;
    m_alternativeTitles = other.m_alternativeTitles;
}

void KwPlane5::makeAxes()
{
    // The kinds copied by assign may not describe the objects held: a missing object is
    // always made.
    makeAxisFor(m_options.xOpt(), m_xAxis, m_xAxisKind, m_hasLabelAxis);
    makeAxisFor(m_options.yOpt(), m_yAxis, m_yAxisKind, m_hasLabelAxis);
}

void KwPlane5::makeSupplementaryAxis()
{
    int kind = 2;
    // The old object is dropped first, so this axis is made anew on each call, and its kind is not
    // kept.
    m_sAxis.reset();
    makeAxisFor(m_options.sOpt(), m_sAxis, kind, m_hasLabelAxis);
}

bool KwPlane5::setOptions(const KwOptionPlane5 *source)
{
    m_hasLabelAxis = false;
    // A null source, or the plane's own options, means that the options already held are used.
    if (source && source != &m_options)
        m_options.assign(*source);
    makeAxes();
    if (m_options.useSupplementaryAxis())
        makeSupplementaryAxis();
    // Restriction 0 switches off the unit fitting in layout. This overwrites the stored option, so
    // the former restriction does not return when the labels are removed.
    if (m_hasLabelAxis)
        m_options.setScaleRestriction(0);
    // The result is false in every case; only the layout methods report a change.
    return false;
}

bool KwPlane5::layoutWithOptions(const QRect &rect, const KwOptionPlane5 *source,
                                 QPainter *painter, KwHitRegionSet *regions)
{
    if (source && source != &m_options)
        m_options.assign(*source);
    return layout(rect, painter, regions);
}

bool KwPlane5::layoutWithOptions(const QRect &rect, const KwOptionPlane5 *source,
                                 QPainter *painter)
{
    // The caller wants no hit regions, so they are collected in a local set and dropped on return.
    KwHitRegionSet regions;
    return layoutWithOptions(rect, source, painter, &regions);
}

bool KwPlane5::layoutWithMargin(const QRect &rect, KwVector newMargin,
                                const KwOptionPlane5 *source, QPainter *painter,
                                KwHitRegionSet *regions)
{
    m_margin = newMargin;
    // The sign of the margin is ignored and fractions are cut off: -5.9 insets the rectangle by 5
    // on both sides.
    const int mx = int(std::fabs(newMargin.x));
    const int my = int(std::fabs(newMargin.y));
    const QRect inner = rect.adjusted(mx, my, -mx, -my);
    const bool changed = layoutWithOptions(inner, source, painter, regions);
    // layout has just stored the inner rectangle and frame, so the outer ones must be set after
    // it. The frame starts at the bottom left, and its y span is negative because screen rows grow
    // downward.
    m_layoutRect = rect;
    m_frameOrigin = KwVector(rect.left(), rect.bottom());
    m_frameXSpan = KwVector(rect.width(), 0);
    m_frameYSpan = KwVector(0, -rect.height());
    return changed;
}

bool KwPlane5::layout(const QRect &rect, QPainter *painter, KwHitRegionSet *givenRegions)
{
    // Without a painter nothing can be measured, so the plane keeps its former axes and geometry.
    if (!painter)
        return false;
    KwHitRegionSet localRegions;
    KwHitRegionSet *regions = givenRegions ? givenRegions : &localRegions;
    KwOptionAxis5 &xOpt = m_options.xOpt();
    KwOptionAxis5 &yOpt = m_options.yOpt();
    KwOptionAxis5 &sOpt = m_options.sOpt();

    m_hasLabelAxis = false;
    makeAxes();
    // The factor is set before the first measurement, since these same option objects are handed
    // to every measuring and layout call below.
    xOpt.setSizeFactor(m_options.sizeFactor());
    yOpt.setSizeFactor(m_options.sizeFactor());
    sOpt.setSizeFactor(m_options.sizeFactor());

    // This first width is measured with a length of 0 and serves only to find the width left for
    // measuring the x axis. The final band is measured again over the full height.
    const int yBand = m_yAxis->measureVerticalBand(painter, &yOpt, 0);
    int sBand = 0;
    if (m_options.useSupplementaryAxis()) {
        makeSupplementaryAxis();
        sBand = m_sAxis->measureVerticalBand(painter, &sOpt, 0);
    } else {
        m_sAxis.reset();
    }
    const int avail = rect.width() - yBand - sBand;
    if (m_hasLabelAxis)
        m_options.setScaleRestriction(0);

    const double xMax = xOpt.maximumValue();
    const double xMin = rangeMinimum(xOpt);
    double yMax = yOpt.maximumValue();
    const double yMin = rangeMinimum(yOpt);
    // Only the local value changes, and only the choice of the top margin uses it. With both
    // limits 0 it becomes 1, so the x band is kept free at the bottom and the top gets the plain
    // gap.
    if (yMax == yMin)
        yMax = yMax + 1;
    const double sMax = sOpt.maximumValue();
    const double sMin = rangeMinimum(sOpt);

    m_layoutRect = rect;
    m_frameOrigin = KwVector(rect.left(), rect.bottom());
    m_frameXSpan = KwVector(rect.width(), 0);
    m_frameYSpan = KwVector(0, -rect.height());

    // The x axis lies at the end of the y axis where the y range stops at zero; its band
    // stays free there, and elsewhere the margin is the standard gap.
    const int gap = m_options.standardGap();
    const int xBand = m_xAxis->measureHorizontalBand(painter, &xOpt, avail);
    // With the bottom at 299, a band of 40 and a gap of 5, a y range of 0 to 10 starts at row 259,
    // while -10 to 10 starts at 294 because the x axis then crosses higher up.
    const double yBottom = yMin >= 0 ? rect.bottom() - xBand : rect.bottom() - gap;
    const double yTop = yMax <= 0 ? rect.top() + xBand : rect.top() + gap;
    const int yBandFull = m_yAxis->measureVerticalBand(painter, &yOpt, rect.height());
    const double yX = rect.left() + gap + yBandFull;
    // This first pass serves to find the row of y = 0, which the x axis needs. Its column is
    // provisional, as the x axis that fixes it has not been placed yet.
    m_yAxis->layout(KwVector(yX, yBottom), KwVector(yX, yTop), painter, &yOpt, regions);

    KwVector sBottom;
    KwVector sTop;
    int sBandFull = 0;
    if (m_sAxis) {
        sBandFull = m_sAxis->measureVerticalBand(painter, &sOpt, rect.height());
        const double sX = rect.right() - gap - sBandFull;
        sBottom = KwVector(sX, sMin >= 0 ? rect.bottom() - xBand : rect.bottom() - gap);
        sTop = KwVector(sX, sMax <= 0 ? rect.top() + xBand : rect.top() + gap);
        m_sAxis->layout(sBottom, sTop, painter, &sOpt, regions);
    }

    m_origin = m_yAxis->valueToScreen(0);

    double xStart = rect.left() + gap;
    double xEnd = rect.right() - gap;
    // When the x range does not go below zero, the y axis stands at its left end and needs its
    // band there. With left 0, gap 5 and band 30, a range of 0 to 10 starts at column 35, and -10
    // to 10 starts at 5.
    if (xMin >= 0) {
        xStart = rect.left() + yBandFull + gap;
        if (m_sAxis)
            xEnd = rect.right() - gap - sBandFull;
    }
    if (xMax <= 0)
        xEnd = rect.right() - gap - std::max(xOpt.breakHeight(), xOpt.axisPipSize());
    const int xResult = m_xAxis->layout(KwVector(xStart, m_origin.y), KwVector(xEnd, m_origin.y),
                                      painter, &xOpt, regions);
    // Compared with the result of the previous pass, not with the first y layout above, whose
    // result is not kept.
    bool changed = xResult != m_xLayoutResult;
    m_xLayoutResult = xResult;

    const double xUnit = m_xAxis->unitLength(painter);
    m_origin.x = m_xAxis->valueToScreen(0).x;

    // The y axis is laid out again in the column of x = 0, with the same top and bottom as before.
    // Only this second result counts towards the change flag.
    const int yResult = m_yAxis->layout(KwVector(m_origin.x, yBottom), KwVector(m_origin.x, yTop),
                                      painter, &yOpt, regions);
    changed = changed || yResult != m_yLayoutResult;
    m_yLayoutResult = yResult;
    if (m_sAxis) {
        // The supplementary axis moves to the column of the x maximum; the heights of its ends
        // stay as found above.
        const double sX = m_xAxis->valueToScreen(xMax).x;
        sBottom.x = sX;
        sTop.x = sX;
    }
    m_origin.y = m_yAxis->valueToScreen(0).y;
    const double yUnit = m_yAxis->unitLength(painter);

    // The fitted axis shrinks about its centre; the other axis moves with its zero so
    // that the two still cross at the origin.
    auto fitX = [&](double target) {
        int shift = 0;
        int zeroShift = 0;
        // Only the movement of the zero is used. If the x zero moves from column 100 to 108, the y
        // axis and the stored origin must also move by 8, or the axes would no longer cross at
        // zero.
        m_xAxis->fitUnitLength(painter, target, m_options.rectBias(), &shift, &zeroShift);
        shiftX(*m_yAxis, zeroShift);
        m_xAxis->setBreakPoint(m_xAxis->breakPoint() + KwVector(zeroShift, 0.0));
        // The y break point takes its column from the axis just shifted and keeps its own row.
        // fitY does the same with the directions exchanged.
        m_yAxis->setBreakPoint(KwVector(m_yAxis->scaleEnd().x, m_yAxis->breakPoint().y));
        m_origin.x += zeroShift;
    };
    auto fitY = [&](double target) {
        int shift = 0;
        int zeroShift = 0;
        m_yAxis->fitUnitLength(painter, target, m_options.rectBias(), &shift, &zeroShift);
        shiftY(*m_xAxis, zeroShift);
        m_yAxis->setBreakPoint(m_yAxis->breakPoint() + KwVector(0.0, zeroShift));
        m_xAxis->setBreakPoint(KwVector(m_xAxis->breakPoint().x, m_xAxis->scaleEnd().y));
        m_origin.y += zeroShift;
    };
    // Restriction 1 gives both axes the same unit by reducing the longer one: with units of 40 for
    // x and 25 for y, x is fitted to 25. Equal units go to fitY.
    if (m_options.scaleRestriction() == 1) {
        if (xUnit > yUnit)
            fitX(yUnit);
        else
            fitY(xUnit);
    } else if (m_options.scaleRestriction() == 2) {
        // Restriction 2 gives each axis its own measurement, scaled by the size factor. Both fits
        // run, and each moves the other axis along with the zero.
        fitX(m_options.xScaleMeasurement() * m_options.sizeFactor());
        fitY(m_options.yScaleMeasurement() * m_options.sizeFactor());
    }

    if (m_sAxis)
        m_sAxis->layout(sBottom, sTop, painter, &sOpt, regions);

    // The two corners are opposite each other: x minimum with y maximum, and x maximum with y
    // minimum. They are taken after the fitting, when the axes have their final lengths.
    const KwVector c1 = toScreen(m_xAxis->scaleMinimum(), m_yAxis->scaleMaximum());
    const KwVector c2 = toScreen(m_xAxis->scaleMaximum(), m_yAxis->scaleMinimum());
    // Uniting one-pixel rectangles includes both corner pixels and works in whichever order the
    // corners lie. Columns 10 and 50 give a width of 41 here, but 40 in the plotted area below,
    // which is built from the difference.
    m_boundsRect = QRect(QPoint(int(c1.x), int(c1.y)), QSize(1, 1))
                         .united(QRect(QPoint(int(c2.x), int(c2.y)), QSize(1, 1)));
    regions->uniteFixedRects(m_boundsRect);

    regions->setFixedRect(KwHitRegionSet::PlottedArea,
                          QRect(int(c1.x), int(c1.y), int(c2.x - c1.x), int(c2.y - c1.y))
                                  .normalized());
    const KwVector o = toScreen(0, 0);
    const int r = m_options.showOriginRadius();
    // The mark is a square around the origin: a radius of 5 gives a side of 10.
    regions->setFixedRect(KwHitRegionSet::OriginMark,
                          QRect(int(o.x - r), int(o.y - r), 2 * r, 2 * r).normalized());
    setUpAxesForDrawing(m_alternativeTitles);
    return changed;
}

bool KwPlane5::layoutOnFrame(KwVector o, KwVector xSpan, KwVector ySpan,
                             const KwOptionPlane5 *source, QPainter *painter,
                             KwHitRegionSet *givenRegions)
{
    // The frame, the axis objects and their size factor are set even without a painter; the
    // options are taken over and the lines laid out only when there is one.
    m_frameOrigin = o;
    m_frameXSpan = xSpan;
    m_frameYSpan = ySpan;
    auto pixelAt = [](const KwVector &p) { return QRect(QPoint(int(p.x), int(p.y)), QSize(1, 1)); };
    // The frame may be a slanted parallelogram, so the rectangle has to cover all four of its
    // corners.
    m_layoutRect = pixelAt(o).united(pixelAt(o + xSpan)).united(pixelAt(o + ySpan))
                         .united(pixelAt(o + xSpan + ySpan));

    // Oblique axes are always plain axes.
    const double size = m_options.sizeFactor();
    if (!m_xAxis || m_xAxisKind != 0)
        m_xAxis.reset(new KwAxis5);
    if (!m_yAxis || m_yAxisKind != 0)
        m_yAxis.reset(new KwAxis5);
    m_xAxisKind = m_yAxisKind = 0;
    m_hasLabelAxis = false;
    {
        // The options are changed in a local copy, which takes effect only when it is handed back
        // to the axis.
        KwOptionAxis5 options = m_xAxis->options();
        options.setSizeFactor(size);
        m_xAxis->setOptions(options);
    }
    {
        KwOptionAxis5 options = m_yAxis->options();
        options.setSizeFactor(size);
        m_yAxis->setOptions(options);
    }

    if (!painter)
        return false;
    if (source && source != &m_options)
        m_options.assign(*source);
    KwHitRegionSet localRegions;
    KwHitRegionSet *regions = givenRegions ? givenRegions : &localRegions;
    KwOptionAxis5 &xOpt = m_options.xOpt();
    KwOptionAxis5 &yOpt = m_options.yOpt();
    // The axes measure and lay out with the size factor they were given above.
    xOpt.setSizeFactor(size);
    // The options taken over from the source may carry another factor, so the one given to the
    // axes is put back on both records.
    yOpt.setSizeFactor(size);
    const double xMax = textToNumber(xOpt.max(), true);
    const double xMin = textToNumber(xOpt.min(), true);
    const double yMax = textToNumber(yOpt.max(), true);
    const double yMin = textToNumber(yOpt.min(), true);
    const int gap = m_options.standardGap();
    // Unit vectors let gaps and bands be measured in pixels along the slanted edges of the frame.
    const KwVector xUnitVector = unitAlong(xSpan);
    const KwVector yUnitVector = unitAlong(ySpan);

    const int xBand = m_xAxis->measureHorizontalBand(painter, &xOpt, 0);
    // As in layout, the x band is kept free at the end where the y range stops at zero. With a
    // minimum of 0 and a band of 30, the y axis starts 30 pixels along its edge.
    const double a = yMin >= 0 ? xBand : gap;
    const double b = yMax <= 0 ? xBand : gap;
    const KwVector p1 = o + yUnitVector * a;
    const KwVector p2 = o + ySpan - yUnitVector * b;
    m_yAxis->layout(p1, p2, painter, &yOpt, regions);

    // The offset runs from the frame origin to y = 0. Adding it to both x ends carries the x axis,
    // still parallel to its edge, through that point.
    const KwVector d = m_yAxis->valueToScreen(0) - o;
    const double c = xMin >= 0 ? m_yAxis->measureVerticalBand(painter, &yOpt, 0) + gap : gap;
    const double e = xMax >= 0 ? std::max(xOpt.breakHeight(), xOpt.axisPipSize()) + gap : gap;
    const KwVector q1 = o + xUnitVector * c + d;
    const KwVector q2 = o + d + xSpan - xUnitVector * e;
    const int xResult = m_xAxis->layout(q1, q2, painter, &xOpt, regions);
    bool changed = xResult != m_xLayoutResult;
    m_xLayoutResult = xResult;

    // This is how far x = 0 lies along the x edge. Moving both y ends by it makes the axes cross
    // at their zeros, so the y axis needs this second layout.
    const KwVector f = m_xAxis->valueToScreen(0) - o - d;
    const int yResult = m_yAxis->layout(p1 + f, p2 + f, painter, &yOpt, regions);
    changed = changed || yResult != m_yLayoutResult;
    m_yLayoutResult = yResult;
    m_origin = toScreen(0, 0);

    // Ticks of each axis point along the other axis.
    m_yAxis->setTickNormal(m_xAxis->direction() * -1.0);
    m_xAxis->setTickNormal(m_yAxis->direction());
    {
        KwOptionAxis5 options = m_yAxis->options();
        options.setRotateNotations(false);
        m_yAxis->setOptions(options);
    }
    setUpAxesForDrawing(m_alternativeTitles);
    return changed;
}

KwVector KwPlane5::toScreen(const KwVector &world) const
{
    if (!hasAxes())
        return undefinedPoint();
    const KwVector x = m_xAxis->valueToScreen(world.x);
    const KwVector y = m_yAxis->valueToScreen(world.y);
    // The offset of y from its own zero is added to the x point. With x at (120, 200), y at (100,
    // 150) and y zero at (100, 200), the result is (120, 150).
    const KwVector y0 = m_yAxis->valueToScreen(0);
    if (isUndefined(x) || isUndefined(y) || isUndefined(y0))
        return undefinedPoint();
    // x0 + (x - x0) + (y - y0): on oblique axes the parallelogram mapping.
    return x + (y - y0);
}

KwVector KwPlane5::sampleToScreen(const KwVector &sample, bool polar, bool swap) const
{
    // Tested first, because swapping or the polar formulas would turn the marker into an ordinary
    // number.
    if (isUndefined(sample))
        return undefinedPoint();
    if (!polar)
        return swap ? toScreen(sample.y, sample.x) : toScreen(sample.x, sample.y);
    // Unswapped polar samples hold the radius in x and the angle in y. Dividing by the factor
    // gives radians: radius 2 at 90 in system 0 becomes about 1.5708 radians and so the world
    // point (0, 2).
    const double k = angleUnitFactor(angleSystem());
    const double r = swap ? sample.y : sample.x;
    const double theta = (swap ? sample.x : sample.y) / k;
    return toScreen(r * std::cos(theta), r * std::sin(theta));
}

KwVector KwPlane5::toWorld(const QPointF &screen, bool polar) const
{
    if (!hasAxes())
        return undefinedPoint();
    const double x = m_xAxis->screenToValue(screen);
    const double y = m_yAxis->screenToValue(screen);
    // Either axis may fail to give a value, and one failure makes the whole point undefined.
    if (x == emptyValue || y == emptyValue)
        return undefinedPoint();
    if (!polar)
        return KwVector(x, y);
    // The angle is given in the units of the angle system. Points with y = 0 are handled apart:
    // the origin and positive x give 0, and negative x gives -180 in system 0, where atan2 would
    // give 180.
    const double k = angleUnitFactor(angleSystem());
    double theta = 0.0;
    if (y != 0)
        theta = std::atan2(y, x) * k;
    else if (x < 0)
        theta = -kwPi * k;
    return KwVector(std::sqrt(x * x + y * y), theta);
}

KwVector KwPlane5::snapToGrid(const KwVector &world, int subdivisions) const
{
    // No subdivision means no snapping, so the point comes back unchanged even when there are no
    // axes.
    if (subdivisions <= 0)
        return world;
    if (!hasAxes())
        return undefinedPoint();
    KwVector snapped = world;
    auto snap = [subdivisions](double value, double minorStep) {
        // A minor step of 1 with 4 subdivisions gives a step of 0.25, so 0.9 becomes 3.6 steps,
        // rounds to 4 and snaps to 1.0. A zero or infinite step, or an empty coordinate, leaves
        // the value alone.
        const double d = minorStep / subdivisions;
        if (d == 0 || !std::isfinite(d) || value == emptyValue)
            return value;
        return d * std::round(value / d); // halves away from zero
    };
    snapped.y = snap(world.y, m_yAxis->minorStepValue());
    snapped.x = snap(world.x, m_xAxis->minorStepValue());
    return snapped;
}

KwVector KwPlane5::gridStep(int subdivisions) const
{
    // Unlike snapToGrid, this has no input to hand back, so a count of 0 or less gives the
    // undefined point and also avoids dividing by zero.
    if (!hasAxes() || subdivisions <= 0)
        return undefinedPoint();
    return KwVector(m_xAxis->minorStepValue() / subdivisions, m_yAxis->minorStepValue() / subdivisions);
}

bool KwPlane5::containsPoint(double x, double y) const
{
    if (!hasAxes())
        return false;
    // The test is in world values, and points exactly on a limit count as inside.
    return x >= m_xAxis->graphMinimum() && x <= m_xAxis->graphMaximum()
            && y >= m_yAxis->graphMinimum() && y <= m_yAxis->graphMaximum();
}

bool KwPlane5::gridBounds(double &xMin, double &xMax, double &yMin, double &yMax) const
{
    if (!hasAxes())
        return false;
    // The bounds are the overlap of the aligned range and the graph range: 0 to 12 with 0.5 to 10
    // gives 0.5 to 10. When there are no axes the arguments are left untouched.
    xMin = std::max(m_xAxis->alignedMinimum(), m_xAxis->graphMinimum());
    xMax = std::min(m_xAxis->alignedMaximum(), m_xAxis->graphMaximum());
    yMin = std::max(m_yAxis->alignedMinimum(), m_yAxis->graphMinimum());
    yMax = std::min(m_yAxis->alignedMaximum(), m_yAxis->graphMaximum());
    return true;
}

double KwPlane5::xGraphMinimum() const
{
    // This getter may be called before the axes are made and then gives the empty value.
    return m_xAxis ? m_xAxis->graphMinimum() : emptyValue;
}

QString KwPlane5::xMaximumText() const
{
    // The text getters go straight to the axis object, so the axes must have been made before any
    // of them is called.
    return m_xAxis->maximumText();
}

QString KwPlane5::xMinimumText() const
{
    return m_xAxis->minimumText();
}

QString KwPlane5::xMinorText() const
{
    return m_xAxis->minorText();
}

QString KwPlane5::yMaximumText() const
{
    return m_yAxis->maximumText();
}

QString KwPlane5::yMinimumText() const
{
    return m_yAxis->minimumText();
}

QString KwPlane5::yMinorText() const
{
    return m_yAxis->minorText();
}

// Before a layout the edges are 0: an int cannot hold the undefined value.
int KwPlane5::screenTop() const
{
    // The edge is the row of the y maximum on the line x = 0, with the fraction cut off. A result
    // of 0 can therefore be a real edge or mean that there is no layout yet.
    return hasAxes() && !isUndefined(toScreen(0, m_yAxis->scaleMaximum()))
            ? int(toScreen(0, m_yAxis->scaleMaximum()).y)
            : 0;
}

int KwPlane5::screenBottom() const
{
    return hasAxes() && !isUndefined(toScreen(0, m_yAxis->scaleMinimum()))
            ? int(toScreen(0, m_yAxis->scaleMinimum()).y)
            : 0;
}

int KwPlane5::screenLeft() const
{
    // The side edges are measured on the line y = 0, which matters on an oblique frame, where the
    // column changes with y.
    return hasAxes() && !isUndefined(toScreen(m_xAxis->scaleMinimum(), 0))
            ? int(toScreen(m_xAxis->scaleMinimum(), 0).x)
            : 0;
}

int KwPlane5::screenRight() const
{
    return hasAxes() && !isUndefined(toScreen(m_xAxis->scaleMaximum(), 0))
            ? int(toScreen(m_xAxis->scaleMaximum(), 0).x)
            : 0;
}

int KwPlane5::angleSystem() const
{
    // Any stored number other than 1 or 2 counts as system 0, so 7 is treated as degrees.
    return m_options.angleSystem() == 1 || m_options.angleSystem() == 2 ? m_options.angleSystem() : 0;
}

double KwPlane5::angleUnitFactor(int system)
{
    // The factor is the number of angle units in one radian. Half a turn, pi radians, gives pi in
    // system 1, 200 in system 2 and 180 otherwise. Multiplying converts from radians, as in
    // toWorld, and dividing converts to them, as in sampleToScreen.
    switch (system) {
    case 1:
        return 1.0;
    case 2:
        return 63.66197724;
    default:
        return 57.29577951;
    }
}
