/*
 * Draws normal curves with shaded areas on a plane fitted into the figure's frame, and gives the
 * probabilities that belong to the first curve's bounds. Geometry changes, handle drags and the
 * style setters here end in layOut, which sets the ranges, lays out the plane, puts the bound
 * handles on the x axis and samples the curves. drawLine merely paints what that pass left in
 * m_Plane and the curves, so changed curve data needs a new layout before it shows. The bounds
 * live in curve 0: a drag writes them, and a layout moves the handles back onto them. The
 * probability texts are computed on request from curve 0 and need no layout.
 */
#include "figures/instruments/kwfignorm.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/kwunitvariable.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"

#include "graph/plane/kwaxis5.h"
#include "stats/numerics/kwnormaldistribution.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int normalCurveType = 56;
constexpr int normLowHandle = 4;
constexpr int normHighHandle = 5;
constexpr int normLayoutRounds = 5;
// Same order as the list given to setVariables; variableName indexes by position, so the two must
// change together.
const char *const normVariableNames[] = {"$below", "$between", "$above", "$low", "$high"};
} // namespace

KwFigNorm::KwFigNorm()
{
    // Points 0 to 3 are the frame's corners, 4 and 5 the bound handles. Code here that reads the
    // handles first checks for a size of 6.
    controlPointsRef().resize(6);
    setControlPointCount(6);
    setSliderCount(2);
    setType(normalCurveType);
    setName(QStringLiteral("NormDist"));
    setVariables(QStringLiteral("$below,$between,$above,$low,$high"));
    setClassName(QStringLiteral("KwFigNorm"));
    // Style 1 is the one infoTemplate words as the area between the bounds.
    for (KwNormDistData &curve : styleRecord()->curves())
        curve.m_ShadeStyle = 1;
    syncCurveStyles(true);
    styleRecord()->axesOptions().setDefaults(3, QStringLiteral("Plane"));
    styleRecord()->loadDefaults(false);
    // Comes after loadDefaults, so it holds whatever that call put into the options.
    styleRecord()->axesOptions().xOpt().setZeroAnchored(false);
    UpdateGeometryInfo();
}

void KwFigNorm::assign(const KwFigNorm &other)
{
    copyFrom(&other);
}

void KwFigNorm::syncCurveStyles(bool all)
{
    const KwPen pen = drawingPen();
    for (int i = 0; i < KwEditDataNorm::curveCount; ++i) {
        KwNormDistData &c = styleRecord()->curves()[i];
        // The colours are saved first because assigning the record's brush and pen replaces them
        // along with style and width. Curve 0 takes the record's colours even when all is false.
        const QColor brushColour = c.m_Brush.color();
        const QColor penColour = c.m_Pen.color();
        c.m_Brush = styleRecord()->brush();
        c.m_Pen = pen;
        if (!all && i > 0) {
            c.m_Brush.setColor(brushColour);
            c.m_Pen.setColor(penColour);
        }
    }
}

QRect KwFigNorm::frameRect() const
{
    // A bounding box, so the frame comes out the same when the corners have been dragged past each
    // other.
    QPolygonF corners;
    for (int i : {3, 2, 1, 0})
        corners << KwFamily::displayPoint(controlPoints(), i);
    return corners.boundingRect().toRect();
}

void KwFigNorm::applyAutomaticRanges()
{
    double xMin = 4, xMax = -4, yMax = -4;
    for (const KwNormDistData &c : styleRecord()->curves()) {
        if (!c.isDrawable())
            continue;
        // Four deviations to each side hold practically the whole curve: mean 0 and deviation 1
        // ask for -4 to 4.
        xMin = std::min(xMin, c.m_Mean - 4 * c.m_SD);
        xMax = std::max(xMax, c.m_Mean + 4 * c.m_SD);
        // The peak of a normal density is about 0.3989 / deviation, so 0.4 leaves a sliver of room
        // above it. Deviation 2 and population 1 give 0.2.
        yMax = std::max(yMax, 0.4 / c.m_SD * c.m_Population);
    }
    styleRecord()->axesOptions().setAutoRange(xMin, xMax, 0, yMax);
}

bool KwFigNorm::standardScores(double &low, double &high) const
{
    const KwNormDistData &c = styleRecord()->curves()[0];
    // Written as a negated comparison so that a NaN deviation is refused too. low and high are
    // left untouched on this return.
    if (!(c.m_SD > 0) || !std::isfinite(c.m_SD) || !std::isfinite(c.m_Mean))
        return false;
    low = (c.m_Low - c.m_Mean) / c.m_SD;
    high = (c.m_High - c.m_Mean) / c.m_SD;
    // The bounds themselves may be infinite or NaN, or the division may overflow. With mean 100
    // and deviation 15, a bound of 85 gives -1.
    return std::isfinite(low) && std::isfinite(high);
}

void KwFigNorm::placeBoundHandles(int kept)
{
    // Before the first successful layout there is no axis to place the handles on.
    if (!m_Plane.xAxis() || controlPoints().size() < 6)
        return;
    const KwNormDistData &c = styleRecord()->curves()[0];
    const double xl = m_Plane.toScreen(c.m_Low, 0).x;
    const double xh = m_Plane.toScreen(c.m_High, 0).x;
    // The limit keeps the int conversions below well inside the range of int; a bound that far off
    // the screen leaves both handles where they are.
    if (!std::isfinite(xl) || !std::isfinite(xh) || std::abs(xl) > 1e7 || std::abs(xh) > 1e7)
        return;
    const double scale = controlPoints().usableScale();
    const double y = controlPoints().position(1).y;
    // The kept handle is the one being dragged. Moving it to its rounded bound would pull it away
    // from the pointer.
    if (kept != normLowHandle)
        setControlPointPosition(normLowHandle, KwVector(int(xl) * scale, y));
    if (kept != normHighHandle)
        setControlPointPosition(normHighHandle, KwVector(int(xh) * scale, y));
}

// Empty because the shading belongs between the plane's background and its axes, and drawLine
// paints it there.
void KwFigNorm::drawFill(QPainter *, const KwPen &, const QBrush &) const
{
}

bool KwFigNorm::anyDrawable() const
{
    const KwEditDataNorm &d = *styleRecord();
    return std::any_of(std::begin(d.curves()), std::end(d.curves()),
                       [](const KwNormDistData &c) { return c.isDrawable(); });
}

// Giving a missing fill goes through setFillStyle, which runs a layOut of its own before this one
// continues. The nesting ends because the inner call finds a brush style other than NoBrush.
void KwFigNorm::layOut(int keptHandle)
{
    if (controlPoints().size() < 6)
        return;
    // The curves are shaded with the figure's fill: a figure without one is given a solid one.
    if (styleRecord()->brush().style() == Qt::NoBrush)
        setFillStyle(int(Qt::SolidPattern));
    if (!anyDrawable())
        return;
    KwEditDataNorm &d = *styleRecord();
    // Must precede the copy of the options below, which is what the plane is laid out with.
    applyAutomaticRanges();
    // A copy, so that the font scaling does not pile up in the record from one layout to the next.
    KwOptionPlane5 options = d.axesOptions();
    if (d.renderFlag() && screenScaleRatio > 0.0)
        options.scaleFonts(1.0 / screenScaleRatio);
    QImage device = KwFamily::measuringDevice();
    QPainter measuring(&device);
    int rounds = 0;
    // A true result asks for another pass. The count stops the loop after the fifth call, even if
    // the layout has not settled.
    while (m_Plane.layoutWithOptions(frameRect(), &options, &measuring) && ++rounds < normLayoutRounds) {
    }
    m_Plane.setUpAxesForDrawing(false);
    // Handles and curve points are both read off the finished plane, so they follow the layout
    // loop.
    placeBoundHandles(keptHandle);
    for (KwNormDistData &c : d.curves())
        c.computeCurve(m_Plane);
}

void KwFigNorm::drawLine(QPainter *painter, const KwPen &, const QBrush &, const KwFigurePage *page) const
{
    if (!painter || paintMode(page) == 3 || controlPoints().size() < 6)
        return;
    // Without a curve that can be drawn (none shown, or no positive deviation) nothing is.
    if (!anyDrawable())
        return;
    const KwEditDataNorm &d = *styleRecord();
    painter->save();
    m_Plane.drawBackground(painter);
    // Shading for the whole set comes before the first outline, so no area covers another curve's
    // line; the axes go on top.
    for (const KwNormDistData &c : d.curves())
        c.shade(painter, m_Plane);
    for (const KwNormDistData &c : d.curves()) {
        if (c.m_Active)
            c.drawCurve(painter);
    }
    m_Plane.drawAxes(painter, false, false);
    painter->restore();
}

void KwFigNorm::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach, bool fromUpdate)
{
    if (index < normLowHandle) {
        KwFigNoRotateRectBase::ModifyCP(index, point, target, attach, fromUpdate);
        return;
    }
    if (index > normHighHandle || controlPoints().size() < 6
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // Corner 0 may lie to the right of corner 1, hence the minimum and maximum.
    const double left = std::min(controlPoints().position(0).x, controlPoints().position(1).x);
    const double right = std::max(controlPoints().position(0).x, controlPoints().position(1).x);
    double x = point.snapPosition().x;
    if (index == normLowHandle) {
        // With a frame from 100 to 500 and the high handle at 400, the low handle dragged to 450
        // stops at 400, and dragged to 50 stops at 100.
        x = std::min(std::max(x, left), controlPoints().position(normHighHandle).x);
    } else {
        x = std::max(std::min(x, right), controlPoints().position(normLowHandle).x);
    }
    if (!std::isfinite(x))
        return;
    setChanged(true);
    const double y = controlPoints().position(index).y;
    setControlPointPosition(index, KwVector(x, y));
    if (m_Plane.xAxis()) {
        const double scale = controlPoints().usableScale();
        // Truncated like the pixel positions in placeBoundHandles, so both directions work on
        // whole pixels.
        const double value = m_Plane.toWorld(QPointF(std::trunc(x / scale), 0), false).x;
        if (std::isfinite(value) && value != emptyValue) {
            // One decimal: 1.2345 becomes 12.345, then 12, then 1.2.
            const double rounded = std::round(value * 10) / 10;
            (index == normLowHandle ? styleRecord()->curves()[0].m_Low : styleRecord()->curves()[0].m_High) = rounded;
        }
    }
    // The dragged handle stays where the pointer left it; the curves follow its bound.
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    // Passing index spares this handle; a later layout without a kept handle moves it onto the
    // rounded bound.
    layOut(index);
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigNorm::UpdateGeometryInfo()
{
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    layOut();
}

// The setters share one order: the base changes the record, syncCurveStyles copies it to the
// curves, and layOut rebuilds the drawing. A new colour thus reaches curve 0, while curves after
// it keep theirs.
void KwFigNorm::setLineColor(const QColor &color)
{
    KwFigNoRotateRectBase::setLineColor(color);
    syncCurveStyles(false);
    layOut();
}

void KwFigNorm::setLineStyle(int style)
{
    KwFigNoRotateRectBase::setLineStyle(style);
    syncCurveStyles(false);
    layOut();
}

void KwFigNorm::setLineThickness(const QString &thickness)
{
    KwFigNoRotateRectBase::setLineThickness(thickness);
    syncCurveStyles(false);
    layOut();
}

void KwFigNorm::setFillColor(const QColor &color)
{
    KwFigNoRotateRectBase::setFillColor(color);
    syncCurveStyles(false);
    layOut();
}

void KwFigNorm::setFillAlpha(int alpha)
{
    KwFigNoRotateRectBase::setFillAlpha(alpha);
    syncCurveStyles(false);
    layOut();
}

void KwFigNorm::setFillStyle(int style)
{
    KwFigNoRotateRectBase::setFillStyle(style);
    syncCurveStyles(false);
    layOut();
}

QString KwFigNorm::variableName(int index) const
{
    return index >= 0 && index < 5 ? QLatin1String(normVariableNames[index]) : QString();
}

QString KwFigNorm::variableValue(const QString &name) const
{
    // Matching ignores case, but unitVariableText receives the name as it was typed.
    const QString key = name.toLower();
    const KwNormDistData &c = styleRecord()->curves()[0];
    if (key == QLatin1String("$low"))
        return numberToText(c.m_Low, 3);
    if (key == QLatin1String("$high"))
        return numberToText(c.m_High, 3);
    const bool probability = key == QLatin1String("$below") || key == QLatin1String("$between")
        || key == QLatin1String("$above");
    if (!probability)
        return unitVariableText(name);
    double low = 0, high = 0;
    // The bounds were answered above, since they need no usable deviation; the probabilities do.
    if (!standardScores(low, high))
        return tr("Undefined");
    if (key == QLatin1String("$below"))
        return numberToText(normalLowerTail(low), 4);
    // Bounds at -1 and 1 on the standard curve give 0.8413 - 0.1587 = 0.6827 from the unrounded
    // tails. Each text is rounded by itself, so the three shown here add up to 1.0001.
    if (key == QLatin1String("$between"))
        return numberToText(normalLowerTail(high) - normalLowerTail(low), 4);
    return numberToText(normalUpperTail(high), 4);
}

QString KwFigNorm::shortTemplate() const
{
    return tr("Normal Distribution");
}

QString KwFigNorm::infoTemplate() const
{
    // The bounds are values on the x axis: they are standard scores z only on the
    // standard curve.
    const KwNormDistData &c = styleRecord()->curves()[0];
    // Exact comparison: a mean of 0.001 already switches the wording from z to x.
    const bool standard = c.m_Mean == 0.0 && c.m_SD == 1.0;
    if (c.m_ShadeStyle == 1)
        return standard ? tr("P($low<z<$high) = $between") : tr("P($low<x<$high) = $between");
    return standard ? tr("P(z<$low) = $below\nP(z>$high) = $above")
                    : tr("P(x<$low) = $below\nP(x>$high) = $above");
}
