// Sampling a prepared function for the current view: the dispatcher by kind, the
// curves of the plane (explicit, inverse, polar, parametric) and the operations they
// share (abscissas, point spacing, range edges, jumps).
#include "graph/functions/kwfunction5.h"

#include "equation/calculator/kwcalculatortext.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"
#include "graph/surfaces/kwfunctionplot3d.h"
#include "foundation/colour/kwcolour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int explicitSteps = 500;
// 500 intervals have 501 ends. The limit is shared by the two branches of a logarithmic axis, and
// it also ends the sampling loops when a step is too small to change the abscissa. The closing
// sample at the upper bound is added after this test, so a row can hold 502.
constexpr size_t abscissaLimit = 501;
constexpr int polarSteps = 1599;
constexpr int parametricSteps = 1600;
// A curve shown as points with a tiny spacing over a long domain would ask for
// millions of samples; beyond this it is not sampled.
constexpr double sampleCountLimit = 100000.0;

// The tolerance is absolute, whatever the scale of the view. On a logarithmic axis makeAbscissas
// passes exponents, so there the test finds abscissas near 1 or -1 rather than near 0.
bool closeToZero(double v)
{
    return std::fabs(v) <= 1e-8;
}

} // namespace

double KwFunction5::variableValue(const char *name) const
{
    if (!m_options.constantSet())
        return 0.0;
    const KwVariable *v = m_options.constantSet()->variable(QLatin1String(name));
    return v ? v->numericValue() : 0.0;
}

// Rebuilds the segments from the compiled programs. plotProgram reports how many programs it used
// and the loop moves on by that number: the two programs of a ± sign are plotted one after the
// other, while a parametric pair is used up in one call. prepare has to run first, otherwise
// plotProgram returns without plotting.
void KwFunction5::plot(bool for3D)
{
    m_pointsOfInterest.resize(0);
    m_curveEnds.clear();
    m_segments.clear();
    // The references are dropped whenever the space deletes its elements.
    surfaceElements().watch(m_space);
    m_surfaceElements.clear();
    m_tracePoint = QPointF(0.0, 0.0);
    m_currentSegment = nullptr;
    // Segment indices of the previous view would point into the new segments.
    for (KwExecArray &p : m_programs)
        p.segmentIndex = -1;
    m_program.segmentIndex = m_rightProgram.segmentIndex = m_auxProgram.segmentIndex = -1;

    if (!for3D)
        findAuxiliaryPoints();
    if (m_programs.isEmpty()) {
        plotProgram(for3D);
    } else {
        for (int i = 0; i < m_programs.size();) {
            selectProgram(i, false);
            // Cleared for each program, so that a plot that makes no segment is not followed by
            // work on the segment of the program before; the surface case tests this pointer.
            m_currentSegment = nullptr;
            i += std::max(1, plotProgram(for3D));
        }
    }
    selectProgram(0, true);
    if (!for3D)
        classifyAsymptotes();
}

// Plots the selected program by its kind and returns the number of programs that belong together,
// 1, 2 or 3. The number stays the same when nothing can be drawn, otherwise plot would take the y
// program of a parametric pair for a new x program. Curves of the plane need both axes, since the
// samplers dereference them without a test.
int KwFunction5::plotProgram(bool for3D)
{
    if (!m_prepared || !m_currentProgram)
        return 1;
    const bool hasItems = !m_currentProgram->isEmpty();
    const bool hasPlane = m_plane && m_plane->xAxis() && m_plane->yAxis();
    const int kind = functionKind();
    switch (kind) {
    case KwFunctionKind::YOfX:
    case KwFunctionKind::XOfY:
        if (hasItems && hasPlane) {
            if (kind == KwFunctionKind::YOfX)
                plotExplicit(for3D);
            else
                plotExplicitInverse(for3D);
            // Runs while the samples still hold argument and value. After toPlaneCoordinates,
            // sample.x of an inverse or polar curve is no longer the argument that evaluate needs.
            locateJumps();
        }
        return 1;
    case KwFunctionKind::RadiusOfAngle:
    case KwFunctionKind::AngleOfRadius:
        if (hasItems && hasPlane) {
            plotPolar();
            locateJumps();
        }
        return 1;
    case KwFunctionKind::Parametric:
        if (hasItems && hasPlane)
            return plotParametric();
        return 2;
    case KwFunctionKind::Points:
    case KwFunctionKind::PolarPoints:
        plotVectors(kind == KwFunctionKind::PolarPoints, for3D);
        return 1;
    case KwFunctionKind::Relation:
        // The x range is the overlap of view and domain: a view of -10 to 10 with a domain of 0 to
        // 3 traces 0 to 3. The y range is the whole view.
        if (hasItems && hasPlane)
            plotRelation(std::max(m_plane->xGraphMinimum(), m_domainLow),
                         std::min(m_plane->xAxis()->graphMaximum(), m_domainHigh),
                         m_plane->yAxis()->graphMinimum(), m_plane->yAxis()->graphMaximum());
        return 1;
    case KwFunctionKind::Complex:
    case KwFunctionKind::ComplexPolar:
        if (hasItems)
            plotComplexRoots();
        return 1;
    case KwFunctionKind::SlopeField:
        if (hasItems && hasPlane)
            plotSlopeField();
        return 1;
    case KwFunctionKind::SurfaceZ:
    case KwFunctionKind::SurfaceX:
    case KwFunctionKind::SurfaceY:
    case KwFunctionKind::SurfacePolar:
        if (hasItems && m_space && m_space->options()) {
            KwFunctionPlot3D plot3D(*this);
            plot3D.sampleSurfaceGrid(kind);
            if (!m_currentSegment)
                return 1;
            if (kind != KwFunctionKind::SurfaceZ)
                plot3D.mapSurfaceCoordinates(kind);
            if (m_space->options()->useShading() && kind != KwFunctionKind::SurfaceX && kind != KwFunctionKind::SurfaceY)
                plot3D.addShadedSurface(*m_currentSegment);
            else
                plot3D.addSurfaceMesh(*m_currentSegment);
        }
        return 1;
    case KwFunctionKind::SpacePoints:
        if (m_space)
            KwFunctionPlot3D(*this).plotSpaceVectors(false);
        return 1;
    case KwFunctionKind::SpaceCurve:
        // A space curve takes its three coordinate programs together.
        if (m_space)
            return KwFunctionPlot3D(*this).plotSpaceCurve();
        return 3;
    default:
        return 1;
    }
}

// Marks a sample as drawable when its value is in view and its argument is both in view and in the
// domain, bounds included. The sample must still be in argument and value form, so for an inverse
// curve sample.x is tested against the y axis. A NaN value fails the comparisons. With y from -10
// to 10, y = x^2 at x = 4 gives 16 and becomes a break.
void KwFunction5::applyRangeTest(KwFunctionSample &sample, bool inverse) const
{
    const KwAxis5 &valueAxis = inverse ? *m_plane->xAxis() : *m_plane->yAxis();
    const KwAxis5 &argumentAxis = inverse ? *m_plane->yAxis() : *m_plane->xAxis();
    const double valueLow = inverse ? m_plane->xGraphMinimum() : valueAxis.graphMinimum();
    const double argumentLow = inverse ? argumentAxis.graphMinimum() : m_plane->xGraphMinimum();
    const double v = sample.y;
    const double a = sample.x;
    const bool inRange = v <= valueAxis.graphMaximum() && v >= valueLow && a >= argumentLow
            && a <= argumentAxis.graphMaximum() && a >= m_domainLow && a <= m_domainHigh;
    sample.defined = inRange;
    sample.breakBefore = !inRange;
}

void KwFunction5::plotExplicit(bool for3D)
{
    plotExplicitCurve(for3D, false);
}

void KwFunction5::plotExplicitInverse(bool for3D)
{
    plotExplicitCurve(for3D, true);
}

// Samples y of x or x of y. In both cases sample.x is the argument and sample.y the value;
// toPlaneCoordinates swaps the inverse form later. The secant slopes filled in here are what
// locateJumps searches.
void KwFunction5::plotExplicitCurve(bool for3D, bool inverse)
{
    KwFunctionSegment &segment = newSegment();
    std::vector<KwFunctionSample> &samples = segment.samples;
    makeAbscissas(samples, m_domainLow, m_domainHigh, inverse, for3D && m_options.showAsSurface());
    std::vector<double> arguments(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        arguments[i] = samples[i].x;
    // The same buffer goes in as arguments and comes out as values, so from here on the abscissas
    // have to be read from the samples.
    evaluateRow(arguments.data(), arguments.data(), int(arguments.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        KwFunctionSample &s = samples[i];
        s.y = arguments[i];
        // The slope of the interval that ends at this sample. For y = x^2 at 1 and 1.04 it is
        // (1.0816 - 1) / 0.04 = 2.04. Sample 0 ends no interval and borrows the slope of sample 1
        // further down.
        s.dy = i == 0 ? 0.0 : (s.y - samples[i - 1].y) / (s.x - samples[i - 1].x);
        applyRangeTest(s, inverse);
    }

    // The trace point sits at the current value of the curve's own variable. An inverse curve
    // turns the pair round into plane order: x = y^2 with y = 2 gives (4, 2).
    const double v0 = variableValue(inverse ? "y" : "x");
    const double f0 = evaluate(v0, kwAbsentValue).y;
    m_traceValue = inverse ? KwVector(f0, v0) : KwVector(v0, f0);
    m_tracePoint = m_plane->toScreen(m_traceValue).toQPointF();

    if (samples.size() >= 2)
        samples[0].dy = samples[1].dy;
    if (for3D)
        extrudeCurve();
    if (!inverse && !samples.empty() && closeToZero(samples[0].x) && m_domainLowEnd == 1)
        m_domainLowEnd = 0;
}

// Carries the current segment into space: one curve at depth 0, or, for a surface, shaded strips
// between neighbouring samples or a wire frame. It skips breaks, so it has to run after the range
// flags are set.
void KwFunction5::extrudeCurve()
{
    if (!m_space || !m_space->options() || !m_currentSegment)
        return;
    KwFunctionPlot3D plot3D(*this);
    if (!m_options.showAsSurface()) {
        plot3D.addCurveAtDepth(0.0);
        return;
    }
    const KwOptionSpace3D &o = *m_space->options();
    const double zMax = o.zOpt().maximumValue();
    const double zMin = o.zOpt().minimumValue();
    const double dz = (zMax - zMin) / std::max(1, int(o.divisions()));
    // An empty or reversed z range has no depth to extrude into; a zero step would
    // never end the loops below.
    if (!(dz > 0.0) || !std::isfinite(dz)) {
        plot3D.addCurveAtDepth(0.0);
        return;
    }
    const std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    if (o.useShading()) {
        const QColor colour = shadeColor(m_options.pen().pen().color(), 0.2);
        for (size_t i = 0; i + 1 < samples.size(); ++i)
            if (!samples[i].breakBefore && !samples[i + 1].breakBefore)
                plot3D.addExtrusionStrip(samples[i], samples[i + 1], zMin, zMax, dz, colour);
        return;
    }
    const double top = zMax * 1.01;
    // Each depth is computed from i, so rounding does not add up, and the bound stops at 1001
    // curves however fine the division is.
    for (int i = 0; i <= 1000; ++i) {
        const double z = zMin + i * dz;
        if (!(z < top))
            break;
        plot3D.addCurveAtDepth(z);
    }
    for (size_t i = 0; i + 1 < samples.size(); ++i)
        if (!samples[i].breakBefore)
            plot3D.addDepthLine(samples[i], zMin, top);
}

// Samples a polar curve and keeps argument and value in the samples: angle and radius, or radius
// and angle for AngleOfRadius. The cos and sin here serve the plane test and are not stored. A
// refused sample count leaves an empty segment, which locateJumps passes over.
void KwFunction5::plotPolar()
{
    KwFunctionSegment &segment = newSegment();
    const bool swapped = functionKind() == KwFunctionKind::AngleOfRadius;
    const double u = m_angleFactor;
    double start = m_domainLow;
    double step = (m_domainHigh - m_domainLow) / polarSteps;
    double n = polarSteps;
    if (m_options.plotAsPoints()) {
        alignToPointDelta(start, step);
        // A domain of 0 to 360 with a point step of 30 gives 360 / 30 + 1 = 13, and count becomes
        // 17.
        n = std::trunc((m_domainHigh - start) / step + 1.0);
    }
    if (!std::isfinite(n) || n > sampleCountLimit) {
        qWarning("KwFunction5::plotPolar: %g samples asked for, none taken", n);
        return;
    }
    const int count = std::max(0, int(n) + 4);
    std::vector<KwFunctionSample> &samples = segment.samples;
    samples.resize(size_t(count));
    std::vector<double> arguments(static_cast<size_t>(count));
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments[size_t(i)] = start + i * step;
    evaluateRow(arguments.data(), values.data(), count);
    for (int i = 0; i < count; ++i) {
        KwFunctionSample &s = samples[size_t(i)];
        s.x = arguments[size_t(i)];
        s.y = values[size_t(i)];
        const double radius = swapped ? s.x : s.y;
        const double angle = (swapped ? s.y : s.x) * u;
        const bool inPlane = m_plane->containsPoint(radius * std::cos(angle), radius * std::sin(angle));
        // A negative radius lands on the opposite side, radius -2 at angle 0 at x = -2, unless
        // ukPolar leaves such points out.
        s.defined = inPlane && !(m_options.ukPolar() && radius < 0.0);
        s.breakBefore = !s.defined;
    }

    double theta0;
    double r0;
    if (swapped) {
        r0 = variableValue("r");
        theta0 = evaluate(r0, kwAbsentValue).y;
    } else {
        theta0 = variableValue("th");
        r0 = evaluate(theta0, kwAbsentValue).y;
    }
    m_traceValue = KwVector(theta0, r0);
    m_tracePoint = m_plane->sampleToScreen(m_traceValue, true, true).toQPointF();
}

// Samples x and y in two passes over the same parameters. The x program must be at index 0 and the
// y program at index 1, an order prepare sets up. The parameter is kept in markerValue, since the
// coordinates do not give it back.
int KwFunction5::plotParametric()
{
    if (!m_currentProgram || !m_currentProgram->plotted)
        return 2;
    KwFunctionSegment &segment = newSegment();
    double start = m_domainLow;
    double step = (m_domainHigh - m_domainLow) / parametricSteps;
    double n = parametricSteps;
    if (m_options.plotAsPoints()) {
        alignToPointDelta(start, step);
        n = std::trunc((m_domainHigh - start) / step);
    }
    if (!std::isfinite(n) || n > sampleCountLimit) {
        qWarning("KwFunction5::plotParametric: %g samples asked for, none taken", n);
        return 2;
    }
    // Over 0 to 20 the step is 0.0125: sample 1600 falls on 20 and the last one, 1603, on 20.0375.
    const int count = std::max(0, int(n) + 4);
    std::vector<KwFunctionSample> &samples = segment.samples;
    samples.resize(size_t(count));
    std::vector<double> parameters(static_cast<size_t>(count));
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        parameters[size_t(i)] = start + i * step;
    evaluateRow(parameters.data(), values.data(), count);
    for (int i = 0; i < count; ++i) {
        KwFunctionSample &s = samples[size_t(i)];
        s.x = values[size_t(i)];
        s.markerValue = parameters[size_t(i)];
    }

    const double t0 = variableValue("t");
    m_traceParameter = t0;
    // Has to be read while the x program is selected; the switch to program 1 separates the two
    // trace coordinates as well as the two rows.
    m_traceValue.x = evaluate(t0, kwAbsentValue).y;
    selectProgram(1, false);
    m_traceValue.y = evaluate(t0, kwAbsentValue).y;
    m_tracePoint = m_plane->toScreen(m_traceValue).toQPointF();

    evaluateRow(parameters.data(), values.data(), count);
    for (int j = 0; j < count; ++j) {
        KwFunctionSample &s = samples[size_t(j)];
        s.y = values[size_t(j)];
        s.defined = m_plane->containsPoint(s.x, s.y);
    }
    selectProgram(0, false);
    return 2;
}

// Reads the spacing of separate points, in which constants may appear, and moves start to the
// nearest multiple of it. That can lie on either side: with a step of 0.5, -3.2 becomes -3 and
// -3.3 becomes -3.5. The sign of the spacing is dropped; zero or a value that is not finite counts
// as 1.
void KwFunction5::alignToPointDelta(double &start, double &step) const
{
    const QString text = substituteConstants(m_options.pointDelta(), m_options.constantSet(), 5);
    const double delta = std::fabs(textToNumber(text, false));
    step = (delta == 0.0 || !std::isfinite(delta)) ? 1.0 : delta;
    start = std::round(start / step) * step;
}

// Fills the samples with abscissas from left to right for the part of the range that is in view.
// On a logarithmic axis the loops run over exponents and push powers of ten. Without a plane or
// its axes the list stays empty.
void KwFunction5::makeAbscissas(std::vector<KwFunctionSample> &samples, double a, double b,
                                bool overYAxis, bool use3DResolution) const
{
    samples.clear();
    if (!m_plane || !m_plane->xAxis() || !m_plane->yAxis())
        return;
    const KwAxis5 &axis = overYAxis ? *m_plane->yAxis() : *m_plane->xAxis();
    const bool logarithmic = axis.isLogScale();
    double lo;
    double hi;
    double negativeLow = 0.0;
    double negativeHigh = 0.0;
    bool negative = false;
    if (logarithmic) {
        lo = std::max(a, axis.logLowPos());
        hi = std::min(b, axis.logHighPos());
        negative = axis.logHighNeg() != axis.logLowPos();
        negativeLow = std::max(a, axis.logLowNeg());
        negativeHigh = std::min(b, axis.logHighNeg());
    } else {
        lo = std::max(a, overYAxis ? axis.graphMinimum() : m_plane->xGraphMinimum());
        hi = std::min(b, axis.graphMaximum());
    }

    int steps = explicitSteps;
    if (use3DResolution && m_space && m_space->options())
        steps = std::max(1, int(m_space->options()->divisions()));
    double step = (hi - lo) / steps;
    double negativeStep = 0.0;
    if (negative) {
        // The two branches share the samples, 250 steps for one and 250 for the other. The
        // negative branch steps downwards: exponents from 2 to 0 give abscissas from -100 up to
        // -1, so the list stays in ascending order.
        step = (hi - lo) / 250.0;
        negativeStep = -(negativeHigh - negativeLow) / 250.0;
    }
    // An empty range, such as a domain narrowed to one point, still gets a few samples just below
    // hi.
    if (!(lo < hi)) {
        step = 1e-8;
        lo = hi - 4e-8;
    }
    if (m_options.plotAsPoints())
        alignToPointDelta(lo, step);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0.0))
        return;

    auto push = [&samples](double x) {
        KwFunctionSample s;
        s.x = x;
        samples.push_back(s);
    };
    if (negative && negativeLow < negativeHigh) {
        for (double e = negativeHigh; e >= negativeLow && samples.size() < abscissaLimit; e += negativeStep) {
            if (closeToZero(e))
                e += negativeStep / 10.0;
            push(-std::pow(10.0, e));
        }
    }
    double last = 0.0;
    bool reached = false;
    for (double e = lo; e <= hi && samples.size() < abscissaLimit; e += step) {
        // Keeps a sample off zero, where a curve such as 1/x has no value, and shifts the samples
        // after it. From -10 to 10 with a step of 0.04 the sample at 0 moves to 0.004, the next to
        // 0.044 and the last of the loop to 9.964. Separate points keep their zero.
        if (!m_options.plotAsPoints() && closeToZero(e))
            e += step / 10.0;
        push(logarithmic ? std::pow(10.0, e) : e);
        last = e;
        reached = true;
    }
    // The shift above or rounding can leave the loop short of hi, so hi closes the row: 10 follows
    // 9.964.
    if (!reached || last != hi)
        push(logarithmic ? std::pow(10.0, hi) : hi);
}

// Moves the samples at the edge of the visible range towards the crossing, so the line does not
// stop a whole sample short. For y = x^2 with a top of 10, samples at 3.16 and 3.2 are scanned by
// 0.0004: 3.1620 is inside, 3.1624 outside, and the sample at 3.16 moves to 3.1620.
void KwFunction5::snapRangeEdges()
{
    if (!m_currentSegment || m_options.plotAsPoints() || !m_plane || !m_plane->xAxis() || !m_plane->yAxis())
        return;
    std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    const int kind = functionKind();
    if (kind == KwFunctionKind::YOfX || kind == KwFunctionKind::XOfY) {
        const bool inverse = kind == KwFunctionKind::XOfY;
        const double low = inverse ? m_plane->xGraphMinimum() : m_plane->yAxis()->graphMinimum();
        const double high = inverse ? m_plane->xAxis()->graphMaximum() : m_plane->yAxis()->graphMaximum();
        auto inRange = [low, high](double v) { return v >= low && v <= high; };
        bool previous = samples.empty() ? false : samples[0].defined;
        for (size_t i = 1; i < samples.size(); ++i) {
            KwFunctionSample &s = samples[i];
            const bool defined = s.defined;
            if (defined != previous) {
                KwFunctionSample &before = samples[i - 1];
                m_sampleStep = (s.x - before.x) / 100.0;
                // At most the hundred steps across the interval.
                int scans = 0;
                for (double h = before.x; h < s.x && scans <= 100; h += m_sampleStep, ++scans) {
                    const double v = evaluate(h, kwAbsentValue).y;
                    if (defined && inRange(v)) {
                        s.x = h;
                        s.y = v;
                        break;
                    }
                    if (!defined && !inRange(v)) {
                        before.x = h - m_sampleStep;
                        before.y = evaluate(h - m_sampleStep, kwAbsentValue).y;
                        break;
                    }
                }
            }
            previous = defined;
        }
    }
    // The scan uses m_sampleStep as its own step, so it is set back to the spacing of the samples.
    if (samples.size() >= 4)
        m_sampleStep = samples[2].x - samples[1].x;
}

// Finds steps in an explicit curve and moves the two samples beside a step onto neighbouring
// doubles with a break between them. Polar curves come here for snapRangeEdges and leave before
// the search.
void KwFunction5::locateJumps()
{
    if (!m_currentSegment || m_currentSegment->samples.empty())
        return;
    snapRangeEdges();
    const int kind = functionKind();
    if (kind != KwFunctionKind::YOfX && kind != KwFunctionKind::XOfY)
        return;
    std::vector<KwFunctionSample> &s = m_currentSegment->samples;
    const int count = int(s.size());
    const auto usable = [&s](int k) { return s[size_t(k)].defined; };
    // Whether two slopes agree, within a tenth of the first.
    const auto agree = [](double a, double b) { return std::fabs(a - b) <= std::max(1e-10, std::fabs(a) / 10.0); };
    // The slope of the interval that holds a jump (interval k, from sample k - 1 to k,
    // whose slope is dy of sample k) stands out against the slopes beside it: where the
    // slope settles again after it, or, for the last intervals, where it was settled
    // before it.
    for (int k = 1; k < count; ++k) {
        if (!usable(k - 1) || !usable(k) || s[size_t(k)].breakBefore)
            continue;
        const double g = s[size_t(k)].dy;
        // With samples 0.04 apart, a step of height 1 between flat pieces gives the slopes 0, 25,
        // 0, 0: the two after the 25 agree with each other and differ from it.
        const bool after = k + 2 < count && usable(k + 1) && usable(k + 2) && !s[size_t(k) + 1].breakBefore
                           && !s[size_t(k) + 2].breakBefore && agree(s[size_t(k) + 1].dy, s[size_t(k) + 2].dy)
                           && !agree(s[size_t(k) + 1].dy, g);
        // Tried for the last two intervals, which do not have two slopes after them to compare.
        const bool before = k + 2 >= count && k >= 3 && usable(k - 2) && usable(k - 3) && !s[size_t(k) - 1].breakBefore
                            && !s[size_t(k) - 2].breakBefore && agree(s[size_t(k) - 1].dy, s[size_t(k) - 2].dy)
                            && !agree(s[size_t(k) - 1].dy, g);
        if (!after && !before)
            continue;
        // The place is halved down to neighbouring doubles, each half taken by the piece
        // whose line comes closer to the value there: a step on a sample, or at the end of
        // the samples (x - gint x at 3 on -3 ... 3), is found as any other. A bracket
        // whose values come together holds no jump: the slope changed along a continuous
        // curve (1/x, sqrt(x) and ln(x) all do so once in a view), and the samples stay.
        KwFunctionSample &left = s[size_t(k) - 1];
        KwFunctionSample &right = s[size_t(k)];
        const double slopeLeft = k >= 2 && usable(k - 2) ? s[size_t(k) - 1].dy : (after ? s[size_t(k) + 1].dy : 0.0);
        const double slopeRight = after ? s[size_t(k) + 1].dy : slopeLeft;
        double l = left.x, r = right.x, vl = left.y, vr = right.y;
        bool broken = false;
        // Halving normally ends when the midpoint equals one end, which means that l and r are
        // adjacent doubles. The bound is for brackets that close in on zero, where doubles lie far
        // closer together.
        for (int halving = 0; halving < 200; ++halving) {
            const double m = l + (r - l) / 2;
            if (m == l || m == r)
                break;
            const double v = evaluate(m, kwAbsentValue).y;
            if (v == emptyValue || v == kwAbsentValue || !std::isfinite(v)) {
                broken = true;
                break;
            }
            // Each side predicts the value by its own line. Between flat pieces at 2 and 3, a
            // value of 2 is 0 off the left line and 1 off the right one, so l moves to m.
            const double fromLeft = std::fabs(v - (vl + slopeLeft * (m - l)));
            const double fromRight = std::fabs(v - (vr + slopeRight * (m - r)));
            if (fromLeft <= fromRight) {
                l = m;
                vl = v;
            } else {
                r = m;
                vr = v;
            }
        }
        // Steps of 0.01 or less stay joined, and so does a bracket in which a value was undefined.
        if (broken || !(std::fabs(vr - vl) > 0.01))
            continue;
        left.x = l;
        left.y = vl;
        right.x = r;
        right.y = vr;
        right.refined = true;
        right.breakBefore = true;
    }
}

// Turns argument and value into plane coordinates. It may run once per segment, after the steps
// that evaluate at sample.x: a second swap would undo the first, and a second polar conversion
// would take coordinates for angles. Radius 2 at 90 degrees, with m_angleFactor pi/180, becomes
// (0, 2). Other kinds stay as they are.
void KwFunction5::toPlaneCoordinates()
{
    if (!m_currentSegment)
        return;
    const int kind = functionKind();
    for (KwFunctionSample &s : m_currentSegment->samples) {
        if (kind == KwFunctionKind::XOfY) {
            std::swap(s.x, s.y);
        } else if (kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius) {
            // The argument stays with the sample: crossings are refined from it.
            s.markerValue = s.x;
            const double radius = kind == KwFunctionKind::AngleOfRadius ? s.x : s.y;
            const double angle = (kind == KwFunctionKind::AngleOfRadius ? s.y : s.x) * m_angleFactor;
            s.x = radius * std::cos(angle);
            s.y = radius * std::sin(angle);
        }
    }
}
