/*
 * Finds the notable points of a sampled equation, such as roots, turning points, holes, asymptotes
 * and domain ends, and gives them their places on the screen. findPointsOfInterest selects the
 * programs in turn and hands each to the finder for its form, which appends to the shared list
 * m_pointsOfInterest. The finders read the samples of m_currentSegment, so sampling has to come
 * first, and explicit curves are stored as argument and value whichever axis the argument belongs
 * to. placePointsOfInterest comes last, because it swaps coordinates and changes types in place.
 * findAuxiliaryPoints samples a program of its own and clears the segments when it is done.
 */
#include "graph/functions/kwfunction5.h"

#include "graph/constants/kwvariable.h"
#include "graph/functions/kwcurveanalysis.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <cmath>
#include <vector>

namespace {

// Zero counts as positive, so values that come down to 0 and rise again show no change of sign in
// findAuxiliaryPoints. NaN counts as negative.
bool nonNegative(double v) { return v >= 0.0; }

} // namespace

// Once the list is full further points are dropped without notice, so the ones found first are
// kept. The id is the length of the list before the point is appended.
void KwFunction5::addPointOfInterest(int kind, const KwVector &position, double parameter)
{
    if (m_pointsOfInterest.size() >= maxPointsOfInterest)
        return;
    KwPointOfInterest p;
    p.type = kind;
    p.position = position;
    p.id = m_pointsOfInterest.size();
    p.parameter = parameter;
    m_pointsOfInterest.append(p);
}

// Sees only the asymptotes listed so far, compares x alone, and counts a distance exactly equal to
// the limit as near.
bool KwFunction5::noAsymptoteNear(double x, double distance) const
{
    for (const KwPointOfInterest &p : m_pointsOfInterest) {
        if (p.type == 27 && std::fabs(p.position.x - x) <= distance)
            return false;
    }
    return true;
}

// Tells whether the curve passes from one side of the visible y range to the other between a and
// b. With a view from -10 to 10, values of 12 and -15 give true, 12 and 5 false. Without a plane,
// or where a value is missing, the answer is true, so callers must take true as "possibly".
bool KwFunction5::crossesViewBetween(double a, double b) const
{
    if (!m_plane || !m_plane->yAxis())
        return true;
    const double ya = evaluate(a).y, yb = evaluate(b).y;
    if (ya == emptyValue || yb == emptyValue)
        return true;
    const double low = m_plane->yAxis()->graphMinimum(), high = m_plane->yAxis()->graphMaximum();
    return (ya > high && yb < low) || (ya < low && yb > high);
}

// The steps are stored, not worked out on use, so this has to run again after m_sampleStep
// changes. A sample step of 0.02 gives 2e-5 and a square of 4e-10; a step of 0 falls back to 1e-6,
// which keeps the differences from dividing by 0.
void KwFunction5::setDifferenceSteps()
{
    m_diffStep = m_sampleStep / 1000;
    if (m_diffStep == 0.0)
        m_diffStep = 1e-6;
    m_diffStep2 = 2 * m_diffStep;
    m_diffStepSquared = m_diffStep * m_diffStep;
}

// Samples the auxiliary program, lists its changes of sign as type 15 and adds the excluded point.
// It empties m_segments at the end, so it must not run between the sampling of the curve's own
// programs and the search for their points.
void KwFunction5::findAuxiliaryPoints()
{
    setCurrentProgram(&m_auxProgram);
    // Emptied first, so that a segment left from another program cannot pass the test below if
    // this sampling yields none.
    m_currentSegment = nullptr;
    plotProgram(false);
    const KwFunctionComponents &c = m_components;
    // Points listed earlier lie below this index and are not touched by the refinement.
    const int first = m_pointsOfInterest.size();
    if (m_prepared && c.isValid() && !c.isInvalid() && (c.explicitForm() || c.polar()) && !c.complexForm()
        && !c.bracketForm() && !c.xOfT() && !c.yOfT() && !c.zOfT() && !m_auxProgram.isEmpty()
        && m_currentSegment && !m_currentSegment->samples.empty()) {
        const std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
        // The sample after the change is listed: with 0.3, 0.1, -0.2 it is the third. The zero
        // lies between it and the sample before, and the refinement towards 0 starts from there.
        bool sign = nonNegative(samples.front().y);
        for (const KwFunctionSample &s : samples) {
            if (nonNegative(s.y) != sign) {
                sign = nonNegative(s.y);
                addPointOfInterest(15, KwVector(s.x, s.y));
            }
        }
        setCurrentProgram(&m_auxProgram);
        for (int i = first; i < m_pointsOfInterest.size(); ++i)
            refineToValue(i, 0.0);
    }
    if (m_hasExcludedPoint && functionKind() == KwFunctionKind::YOfX) {
        selectProgram(0, false);
        // This is the type a hole gets, so if the curve search later finds a hole within reach of
        // this place, addDistinctPointOfInterest moves this point and does not list a second.
        addPointOfInterest(16, pointAtParameter(m_excludedPoint, 0.0, m_excludedPoint));
    }
    // The index and the pointer refer into the list emptied here, so they are reset with it; left
    // alone they would lead to a segment that is gone or belongs to another program.
    m_segments.clear();
    m_auxProgram.segmentIndex = -1;
    m_currentProgram = nullptr;
    m_currentProgramIndex = -1;
    m_currentSegment = nullptr;
}

// Runs the finder of the form over every program and leaves program 0 selected.
void KwFunction5::findPointsOfInterest()
{
    for (int i = 0; i < m_programs.size(); ++i) {
        // A program whose segment index is out of range goes on with the segment that was current
        // before it was selected.
        KwFunctionSegment *kept = m_currentSegment;
        selectProgram(i, true);
        if (m_programs[i].segmentIndex < 0 || m_programs[i].segmentIndex >= m_segments.size())
            m_currentSegment = kept;
        findProgramPoints();
    }
    selectProgram(0, true);
}

void KwFunction5::findProgramPoints()
{
    if (!m_prepared)
        return;
    switch (functionKind()) {
    case KwFunctionKind::YOfX: case KwFunctionKind::XOfY:
        findCurvePoints();
        break;
    case KwFunctionKind::RadiusOfAngle: case KwFunctionKind::AngleOfRadius: case KwFunctionKind::Parametric:
        findParameterCurvePoints();
        break;
    case KwFunctionKind::Points: case KwFunctionKind::PolarPoints:
        findVectorPoints();
        break;
    case KwFunctionKind::Complex: case KwFunctionKind::ComplexPolar:
        findRootPoints();
        break;
    case KwFunctionKind::SlopeField:
        findSlopeFieldPoints();
        break;
    default:
        break;
    }
}

// Lists the points of an explicit curve, y of x or x of y alike, with the argument as x and the
// value as y; placePointsOfInterest exchanges them for x of y. The trace point, the value at 0 and
// the domain ends need no samples, so they are added before the test for a segment.
void KwFunction5::findCurvePoints()
{
    setDifferenceSteps();
    const int kind = functionKind();
    if (const KwVariable *v = independentVariable()) {
        if (v->displayMode() != 0)
            addPointOfInterest(35, m_traceValue, m_traceParameter);
    }
    // An explicit curve meets the axis at 0 only where its domain takes 0 in (no piece
    // of y = x^2; x >= 1 does).
    if (!m_options.plotAsPoints() && domainContains(0.0)) {
        // A missing value is still listed, as type 5, so the place at 0 can be reported as
        // undefined; otherwise it is type 1.
        const double v = evaluate(0.0).y;
        if (v == kwAbsentValue || v == emptyValue)
            addPointOfInterest(5, KwVector(0.0, v));
        else
            addDistinctPointOfInterest(1, KwVector(0.0, v));
    }
    // An end with code 7 does not belong to the domain, as domainContains has it, but gets its
    // point here just like code 6.
    if (m_domainLowEnd == 6 || m_domainLowEnd == 7) {
        const double v = evaluate(m_domainLow).y;
        addPointOfInterest(v == kwAbsentValue ? 5 : 19, KwVector(m_domainLow, v));
    }
    if (m_domainHighEnd == 6 || m_domainHighEnd == 7) {
        const double v = evaluate(m_domainHigh).y;
        addPointOfInterest(v == kwAbsentValue ? 5 : 20, KwVector(m_domainHigh, v));
    }
    if (!m_currentSegment)
        return;
    std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    if (m_options.plotAsPoints()) {
        for (const KwFunctionSample &s : samples) {
            if (s.defined)
                addPointOfInterest(13, KwVector(s.x, s.y));
        }
        return;
    }
    const int n = int(samples.size());
    if (n == 0)
        return;

    // The slopes the derivative curves are drawn from.
    std::vector<double> slopes(static_cast<size_t>(n));
    // The row goes in holding the arguments and comes back holding the slopes, so slopeRow has to
    // cope with input and output being the same array.
    for (int i = 0; i < n; ++i)
        slopes[size_t(i)] = samples[size_t(i)].x;
    slopeRow(slopes.data(), slopes.data(), n);
    for (int i = 0; i < n; ++i) {
        KwFunctionSample &s = samples[size_t(i)];
        s.dy = slopes[size_t(i)];
        if (m_options.showSecondDerivative())
            s.d2y = secondDifference(s.x);
    }
    findExplicitCurvePoints();

    if (kind != KwFunctionKind::YOfX || !m_options.hAsym() || !m_plane || !m_plane->yAxis())
        return;
    const double yLow = m_plane->yAxis()->graphMinimum(), yHigh = m_plane->yAxis()->graphMaximum();
    auto inView = [&](double v) { return v > yLow && v < yHigh; };
    auto f = [&](double x) { return evaluate(x).y; };
    const double fl = f(-100000), fh = f(100000);
    // The line is the value the curve tends to, not its value at 100000, which leaves
    // 2/(x - 1)^2 - 1 at -0.9999999998: the values at 1e3, 1e4 and 1e5 taken as a
    // parabola in 1/x, which the curve follows as it comes to its limit, and read at
    // 1/x = 0. (Much beyond 1e5 a denominator such as x^2 passes the evaluator's bound
    // on divisors.)
    const auto limit = [&f](double direction, double near) {
        const double h[3] = {1e-3, 1e-4, 1e-5};
        const double v[3] = {f(direction * 1e3), f(direction * 1e4), near};
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            // One unusable value spoils the parabola, so the plain value at 100000 or -100000 is
            // taken in its place.
            if (v[i] == emptyValue || v[i] == kwAbsentValue || !std::isfinite(v[i]))
                return near;
            // The weight of each value for a reading at 1/x = 0. They come to about 0.0011,
            // -0.1235 and 1.1223 and add up to 1, so a constant curve gives its own value back.
            double weight = 1.0;
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    weight *= h[j] / (h[j] - h[i]);
            sum += weight * v[i];
        }
        return sum;
    };
    if (m_domainLowEnd == 1 && m_domainHighEnd == 1) {
        // One line stands for both directions, so the two far values must agree to 0.005: arctan x
        // in radians, with -1.57 and 1.57, gets none.
        if (std::fabs(fl - fh) < 0.005 && std::fabs(slope(-100000)) <= 1e-8
            && std::fabs(slope(100000)) <= 1e-8 && inView(fl))
            addPointOfInterest(28, KwVector(0.0, (limit(1, fh) + limit(-1, fl)) / 2));
    } else if (m_domainLowEnd == 1) {
        // With only one side open there is no far value opposite to compare with, so a second one
        // at 95000 shows whether the curve has settled. ln x moves from 11.46 to 11.51 there and
        // is turned down.
        if (std::fabs(fl - f(-95000)) < 0.005 && std::fabs(slope(-100000)) <= 1e-8 && inView(fl))
            addPointOfInterest(28, KwVector(0.0, limit(-1, fl)));
    } else if (m_domainHighEnd == 1) {
        if (std::fabs(fh - f(95000)) < 0.005 && std::fabs(slope(100000)) <= 1e-8 && inView(fh))
            addPointOfInterest(28, KwVector(0.0, limit(1, fh)));
    }
    if (m_domainLowEnd == 1 && m_domainHighEnd == 1) {
        // A slanted asymptote needs equal slopes at both ends that also match the chord between
        // them. For y = 2x + 1 + x/(x^2 + 1) both slopes are about 2 and the mean of the end
        // values is 1, which is the height at x = 0; the slope is kept as the parameter. The slope
        // at 0 must differ, here it is 3, or a straight line would be given itself as asymptote.
        const double sl = slope(-500), sh = slope(500);
        const double c = (f(500) + f(-500)) / 2;
        if (std::fabs(sh - sl) <= 0.01 && std::fabs(sl - (f(500) - f(-500)) / 1000) <= 0.01
            && std::fabs(sl) > 0.01 && std::fabs(sl - slope(0)) > 0.01 && inView(c))
            addPointOfInterest(29, KwVector(0.0, c), sl);
    }
}

// Lets KwCurveAnalysis search the sampled arguments and translates its features into point types.
// Arguments that do not increase are left out, so the analysis gets a strictly rising row.
void KwFunction5::findExplicitCurvePoints()
{
    const std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    std::vector<double> arguments;
    arguments.reserve(samples.size());
    for (const KwFunctionSample &s : samples)
        if (arguments.empty() || s.x > arguments.back())
            arguments.push_back(s.x);
    const bool inverse = functionKind() == KwFunctionKind::XOfY;
    KwCurveAnalysis analysis([this](double x) { return evaluateJet(x); },
                             [this](double x, KwJetError &e) { return evaluateJet(x, e); });
    using Kind = KwCurveAnalysis::Kind;
    // Where a divisor is 0 the curve has no value, whether or not its values beside it
    // show it (x(x - 7)/(x - 7) is x to the last digit on both sides of 7).
    if (m_currentProgram) {
        std::vector<double> singular;
        for (const KwExecArray &divisor : divisorPrograms(*m_currentProgram)) {
            const KwConstantSet *constants = m_options.constantSet();
            const double unit = m_angleFactor;
            KwCurveAnalysis zeros(
                [&](double x) { return evaluateProgramJet(divisor, x, kwAbsentValue, unit, constants); },
                [&](double x, KwJetError &e) { return evaluateProgramJet(divisor, x, kwAbsentValue, unit, constants, e); });
            for (const KwCurveAnalysis::Feature &f : zeros.run(arguments))
                if (f.kind == Kind::Root)
                    singular.push_back(f.x);
        }
        // Has to be set before the run below, which could otherwise miss a gap that the values on
        // either side do not show.
        analysis.setSingularPlaces(std::move(singular));
    }
    for (const KwCurveAnalysis::Feature &f : analysis.run(arguments)) {
        const KwVector at(f.x, f.y);
        switch (f.kind) {
        case Kind::Root: addDistinctPointOfInterest(2, at); break;
        case Kind::Minimum: addDistinctPointOfInterest(7, at); break;
        case Kind::Maximum: addDistinctPointOfInterest(6, at); break;
        case Kind::Inflection: addDistinctPointOfInterest(12, at); break;
        case Kind::LevelInflection: addDistinctPointOfInterest(4, at); break;
        case Kind::SteepInflection: addDistinctPointOfInterest(10, at); break;
        case Kind::Hole: addDistinctPointOfInterest(16, at); break;
        case Kind::Asymptote:
            // With the option off the asymptote is not listed, and noAsymptoteNear does not know
            // of it either.
            if (m_options.vAsym())
                addDistinctPointOfInterest(27, at);
            break;
        case Kind::End:
            // Ends are stored in plane order at once, because placePointsOfInterest swaps only the
            // listed points.
            m_curveEnds.append(inverse ? KwVector(f.y, f.x) : at);
            break;
        }
    }
}

void KwFunction5::addDistinctPointOfInterest(int kind, const KwVector &position)
{
    // The same place found twice (by two branches, or beside the denominators' own
    // search): the closer of the two finds is kept, once. An asymptote or hole found on
    // the denominators may stand a few digits off the one the curve gives.
    const double reach = kind == 27 || kind == 16 ? 1e-6 : 1e-9;
    // The reach grows with the coordinate: at x = 2000 two roots count as one within 2e-6, two
    // holes within 0.002. Asymptotes are compared by x alone.
    for (KwPointOfInterest &p : m_pointsOfInterest) {
        if (p.type == kind && std::fabs(p.position.x - position.x) <= reach * std::max(1.0, std::fabs(position.x))
            && (kind == 27 || std::fabs(p.position.y - position.y) <= reach * std::max(1.0, std::fabs(position.y)))) {
            // For these two types the later find replaces the place; for the others the first
            // stays.
            if (kind == 27 || kind == 16)
                p.position = position;
            return;
        }
    }
    addPointOfInterest(kind, position);
}

// Only end code 7 leaves the bound itself out; with any other code the bound belongs to the
// domain.
bool KwFunction5::domainContains(double x) const
{
    const bool aboveLow = m_domainLowEnd == 7 ? x > m_domainLow : x >= m_domainLow;
    const bool belowHigh = m_domainHighEnd == 7 ? x < m_domainHigh : x <= m_domainHigh;
    return aboveLow && belowHigh;
}

void KwFunction5::findRootPoints()
{
    if (!m_currentSegment)
        return;
    const int kind = functionKind() == KwFunctionKind::Complex ? 22 : 23;
    for (const KwFunctionSample &s : m_currentSegment->samples)
        addPointOfInterest(kind, KwVector(s.x, s.y));
}

void KwFunction5::findVectorPoints()
{
    if (!m_currentSegment)
        return;
    const int kind = functionKind() == KwFunctionKind::PolarPoints ? 21 : 13;
    for (const KwFunctionSample &s : m_currentSegment->samples)
        addPointOfInterest(kind, KwVector(s.x, s.y));
}

// The slope of each sample travels in the parameter, since the position holds only the place.
void KwFunction5::findSlopeFieldPoints()
{
    if (!m_currentSegment)
        return;
    for (const KwFunctionSample &s : m_currentSegment->samples)
        addPointOfInterest(30, KwVector(s.x, s.y), s.dy);
}

// Turns stored positions into plane and screen places and settles the final types. It must run
// once for each search: a second run would swap the coordinates of an x of y curve back and change
// its types again.
void KwFunction5::placePointsOfInterest()
{
    if (!m_plane)
        return;
    const int kind = functionKind();
    const double unit = KwPlane5::angleUnitFactor(m_plane->angleSystem());
    auto screenOf = [&](const KwVector &v) {
        const KwVector s = m_plane->sampleToScreen(v, false, false);
        return QPointF(s.x, s.y);
    };
    for (KwPointOfInterest &p : m_pointsOfInterest) {
        switch (kind) {
        case KwFunctionKind::XOfY:
            if (p.type != 35)
                std::swap(p.position.x, p.position.y);
            // Exchanging the axes changes what a point is. For x = y^2 - 4 the root (2, 0) of type
            // 2 becomes (0, 2) of type 1, and the minimum (0, -4) of type 7 becomes (-4, 0) of
            // type 9. Each point goes through the switch once, so a 2 turned into 1 does not go on
            // to 11.
            switch (p.type) {
            case 1: p.type = 11; break;
            case 2: case 11: p.type = 1; break;
            case 4: p.type = 10; break;
            case 10: p.type = 4; break;
            case 6: case 7: p.type = 9; break;
            // A pole of x = f(y) is a level line of the plane.
            case 27: p.type = 28; break;
            default: break;
            }
            p.screenPoint = screenOf(p.position);
            break;
        case KwFunctionKind::RadiusOfAngle:
        case KwFunctionKind::AngleOfRadius: {
            // A turning point keeps its angle and radius; the intercepts and the points of
            // a point plot stand at their plane points. The current-variable point holds
            // (angle, radius) for both forms.
            if (p.type == 14) {
                // The unit is divided out to get radians for the cosine and sine.
                const double theta = p.position.x / unit, r = p.position.y;
                p.screenPoint = screenOf(KwVector(r * std::cos(theta), r * std::sin(theta)));
            } else if (p.type == 35) {
                p.type = 36;
                const KwVector s = m_plane->sampleToScreen(p.position, true, true);
                p.screenPoint = QPointF(s.x, s.y);
            } else {
                p.screenPoint = screenOf(p.position);
            }
            break;
        }
        case KwFunctionKind::Parametric:
            if (p.type == 35)
                p.type = 37;
            p.screenPoint = screenOf(p.position);
            break;
        case KwFunctionKind::YOfX: case KwFunctionKind::Points: case KwFunctionKind::PolarPoints: case KwFunctionKind::Complex: case KwFunctionKind::ComplexPolar: case KwFunctionKind::SlopeField:
            p.screenPoint = screenOf(p.position);
            break;
        default:
            break;
        }
    }
}
