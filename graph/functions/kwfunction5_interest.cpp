#include "graph/functions/kwfunction5.h"

#include "graph/constants/kwvariable.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <cmath>
#include <vector>

namespace {

bool nonNegative(double v) { return v >= 0.0; }

} // namespace

void KwFunction5::addPointOfInterest(int kind, const KwVector &position, double parameter)
{
    if (pointsOfInterest.size() >= maxPointsOfInterest)
        return;
    KwPointOfInterest p;
    p.type = kind;
    p.position = position;
    p.id = pointsOfInterest.size();
    p.parameter = parameter;
    pointsOfInterest.append(p);
}

bool KwFunction5::noAsymptoteNear(double x, double distance) const
{
    for (const KwPointOfInterest &p : pointsOfInterest) {
        if (p.type == 27 && std::fabs(p.position.x - x) <= distance)
            return false;
    }
    return true;
}

bool KwFunction5::crossesViewBetween(double a, double b) const
{
    if (!plane || !plane->yAxis)
        return true;
    const double ya = evaluate(a).y, yb = evaluate(b).y;
    if (ya == emptyValue || yb == emptyValue)
        return true;
    const double low = plane->yAxis->graphMinimum(), high = plane->yAxis->graphMaximum();
    return (ya > high && yb < low) || (ya < low && yb > high);
}

void KwFunction5::setDifferenceSteps()
{
    diffStep = sampleStep / 1000;
    if (diffStep == 0.0)
        diffStep = 1e-6;
    diffStep2 = 2 * diffStep;
    diffStepSquared = diffStep * diffStep;
}

void KwFunction5::findAuxiliaryPoints()
{
    setCurrentProgram(&auxProgram);
    m_currentSegment = nullptr;
    plotProgram(false);
    const KwFunctionComponents &c = components;
    const int first = pointsOfInterest.size();
    if (prepared && c.valid && !c.invalid && (c.explicitForm || c.polar) && !c.complexForm
        && !c.bracketForm && !c.xOfT && !c.yOfT && !c.zOfT && !auxProgram.isEmpty()
        && m_currentSegment && !m_currentSegment->samples.empty()) {
        const std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
        bool sign = nonNegative(samples.front().y);
        for (const KwFunctionSample &s : samples) {
            if (nonNegative(s.y) != sign) {
                sign = nonNegative(s.y);
                addPointOfInterest(15, KwVector(s.x, s.y));
            }
        }
        setCurrentProgram(&auxProgram);
        for (int i = first; i < pointsOfInterest.size(); ++i)
            refineToValue(i, 0.0);
    }
    if (hasExcludedPoint && functionKind() == KwFunctionKind::YOfX) {
        selectProgram(0, false);
        addPointOfInterest(16, pointAtParameter(excludedPoint, 0.0, excludedPoint));
    }
    segments.clear();
    auxProgram.segmentIndex = -1;
    m_currentProgram = nullptr;
    m_currentProgramIndex = -1;
    m_currentSegment = nullptr;
}

void KwFunction5::findPointsOfInterest()
{
    for (int i = 0; i < programs.size(); ++i) {
        KwFunctionSegment *kept = m_currentSegment;
        selectProgram(i, true);
        if (programs[i].segmentIndex < 0 || programs[i].segmentIndex >= segments.size())
            m_currentSegment = kept;
        findProgramPoints();
    }
    selectProgram(0, true);
}

void KwFunction5::findProgramPoints()
{
    if (!prepared)
        return;
    const int first = pointsOfInterest.size();
    switch (functionKind()) {
    case KwFunctionKind::YOfX: case KwFunctionKind::XOfY: case KwFunctionKind::RadiusOfAngle: case KwFunctionKind::AngleOfRadius: case KwFunctionKind::Parametric:
        findCurvePoints();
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
    for (int i = first; i < pointsOfInterest.size(); ++i) {
        switch (pointsOfInterest[i].type) {
        case 2: refineToValue(i, 0.0); break;
        case 3: refineToSlope(i, 0.0); break;
        case 12: refineToSecondDifference(i, 0.0); break;
        case 27: refineRoot(i); break;
        default: break;
        }
    }
}

void KwFunction5::findCurvePoints()
{
    setDifferenceSteps();
    const int kind = functionKind();
    if (const KwVariable *v = independentVariable()) {
        if (v->displayMode() != 0)
            addPointOfInterest(35, traceValue, traceParameter);
    }
    if (!options.PlotAsPoints) {
        const double v = evaluate(0.0).y;
        addPointOfInterest(v == kwAbsentValue || v == emptyValue ? 5 : 1, KwVector(0.0, v));
    }
    if (domainLowEnd == 6 || domainLowEnd == 7) {
        const double v = evaluate(domainLow).y;
        addPointOfInterest(v == kwAbsentValue ? 5 : 19, KwVector(domainLow, v));
    }
    if (domainHighEnd == 6 || domainHighEnd == 7) {
        const double v = evaluate(domainHigh).y;
        addPointOfInterest(v == kwAbsentValue ? 5 : 20, KwVector(domainHigh, v));
    }
    if (!m_currentSegment)
        return;
    std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    if (options.PlotAsPoints) {
        for (const KwFunctionSample &s : samples) {
            if (s.defined)
                addPointOfInterest(13, KwVector(s.x, s.y));
        }
        return;
    }
    const int n = int(samples.size());
    if (n == 0)
        return;

    std::vector<double> slopes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        slopes[size_t(i)] = samples[size_t(i)].x;
    slopeRow(slopes.data(), slopes.data(), n);

    bool sign = nonNegative(samples[0].y);
    bool slopeSign = true;
    double slopeSum = 0.0;
    for (int i = 0; i < n; ++i) {
        KwFunctionSample &s = samples[size_t(i)];
        if (nonNegative(s.y) != sign) {
            sign = nonNegative(s.y);
            // Where the curve ends below the axis (the lower half of x^2 + y^2 = 4 at
            // x = 2) the value turns undefined, which reads as positive; the intercept is
            // sought from the curve's last sample, since none can be from the undefined one.
            const KwFunctionSample &at = s.y == emptyValue && i > 0 && samples[size_t(i - 1)].y != emptyValue
                    ? samples[size_t(i - 1)] : s;
            addPointOfInterest(2, KwVector(at.x, at.y));
        }
        s.dy = slopes[size_t(i)];
        if (options.ShowSecondDerivative)
            s.d2y = secondDifference(s.x);
        slopeSum += s.dy;
        if (nonNegative(s.dy) != slopeSign) {
            slopeSign = nonNegative(s.dy);
            if (i > 2)
                addPointOfInterest(3, KwVector(s.x, s.y));
        }
    }

    const double meanSlope = slopeSum / n;
    double previous = samples[0].dy;
    for (int j = 0; j < n; ++j) {
        const double g = samples[size_t(j)].dy;
        const double delta = g - previous;
        if (std::fabs(g) / 1000 > std::fabs(delta) && std::fabs(delta) > std::fabs(g) / 100000
            && std::fabs(meanSlope - g) > 0.001 && j > 2)
            addPointOfInterest(12, KwVector(samples[size_t(j)].x, samples[size_t(j)].y));
        previous = g;
    }

    if (kind != KwFunctionKind::YOfX)
        return;
    double bound = 5.0;
    if (usesTrigonometry() && plane && KwPlane5::angleUnitFactor(plane->angleSystem()) > 1.0)
        bound = 1.5;
    // An asymptote keeps the arguments around the break it was found in: refineRoot
    // places it between them.
    auto addAsymptote = [this](double x, double low, double high) {
        const int count = pointsOfInterest.size();
        addPointOfInterest(27, KwVector(x, 0.0));
        if (pointsOfInterest.size() > count)
            pointsOfInterest.last().extraPoint1 = KwVector(low, high);
    };
    bool inBreak = samples[0].breakBefore;
    int before = 0;
    for (int j = 1; j < n; ++j) {
        const KwFunctionSample &s = samples[size_t(j)];
        const KwFunctionSample &p = samples[size_t(j - 1)];
        const double step = (s.x - p.x) / 500;
        if (!inBreak && s.breakBefore) {
            before = j - 1;
            inBreak = true;
            if (options.VAsym && s.y == emptyValue && step > 0) {
                double x = p.x;
                while (evaluate(x).y != emptyValue && x < s.x)
                    x += step;
                x -= step;
                if (std::fabs(evaluate(x).y) > 3)
                    addAsymptote(x, p.x, s.x);
            }
        } else if (inBreak && !s.breakBefore) {
            if (before != 0 && j - before < 25 && std::fabs(samples[size_t(before)].dy) > bound
                && options.VAsym) {
                const int k = before + (j - before) / 2;
                const double xk = samples[size_t(k)].x;
                const int count = pointsOfInterest.size();
                if (std::fabs(xk) >= 0.1 && noAsymptoteNear(xk, 0.1))
                    addAsymptote(xk, samples[size_t(before)].x, s.x);
                // A curve that leaves the view steeply and comes back (x^5 - 5x^3 below
                // its minimum) breaks the same way as one at a pole. Only where the curve
                // still runs across the whole view within the root search's last bracket
                // is there a pole; anywhere else the search found none.
                if (pointsOfInterest.size() > count) {
                    refineRoot(count);
                    KwPointOfInterest &found = pointsOfInterest[count];
                    found.done = true;
                    if (!crossesViewBetween(found.extraPoint1.x, found.extraPoint1.y))
                        found.type = 5;
                }
            }
            if (options.VAsym && p.y == emptyValue && step > 0) {
                double x = p.x;
                while (evaluate(x).y == emptyValue && x < s.x)
                    x += step;
                if (std::fabs(evaluate(x).y) > 3)
                    addAsymptote(x, p.x, s.x);
            }
            inBreak = false;
            before = 0;
        }
    }

    if (!options.HAsym || !plane || !plane->yAxis)
        return;
    const double yLow = plane->yAxis->graphMinimum(), yHigh = plane->yAxis->graphMaximum();
    auto inView = [&](double v) { return v > yLow && v < yHigh; };
    auto f = [&](double x) { return evaluate(x).y; };
    const double fl = f(-100000), fh = f(100000);
    if (domainLowEnd == 1 && domainHighEnd == 1) {
        if (std::fabs(fl - fh) < 0.005 && std::fabs(slope(-100000)) <= 1e-8
            && std::fabs(slope(100000)) <= 1e-8 && inView(fl))
            addPointOfInterest(28, KwVector(0.0, (fh + fl) / 2));
    } else if (domainLowEnd == 1) {
        if (std::fabs(fl - f(-95000)) < 0.005 && std::fabs(slope(-100000)) <= 1e-8 && inView(fl))
            addPointOfInterest(28, KwVector(0.0, fl));
    } else if (domainHighEnd == 1) {
        if (std::fabs(fh - f(95000)) < 0.005 && std::fabs(slope(100000)) <= 1e-8 && inView(fh))
            addPointOfInterest(28, KwVector(0.0, fh));
    }
    if (domainLowEnd == 1 && domainHighEnd == 1) {
        const double sl = slope(-500), sh = slope(500);
        const double c = (f(500) + f(-500)) / 2;
        if (std::fabs(sh - sl) <= 0.01 && std::fabs(sl - (f(500) - f(-500)) / 1000) <= 0.01
            && std::fabs(sl) > 0.01 && std::fabs(sl - slope(0)) > 0.01 && inView(c))
            addPointOfInterest(29, KwVector(0.0, c), sl);
    }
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

void KwFunction5::findSlopeFieldPoints()
{
    if (!m_currentSegment)
        return;
    for (const KwFunctionSample &s : m_currentSegment->samples)
        addPointOfInterest(30, KwVector(s.x, s.y), s.dy);
}

void KwFunction5::placePointsOfInterest()
{
    if (!plane)
        return;
    const int kind = functionKind();
    const double unit = KwPlane5::angleUnitFactor(plane->angleSystem());
    auto screenOf = [&](const KwVector &v) {
        const KwVector s = plane->sampleToScreen(v, false, false);
        return QPointF(s.x, s.y);
    };
    for (KwPointOfInterest &p : pointsOfInterest) {
        switch (kind) {
        case KwFunctionKind::XOfY:
            if (p.type != 35)
                std::swap(p.position.x, p.position.y);
            switch (p.type) {
            case 1: p.type = 11; break;
            case 2: case 11: p.type = 1; break;
            case 4: p.type = 10; break;
            case 6: case 7: p.type = 9; break;
            default: break;
            }
            p.screenPoint = screenOf(p.position);
            break;
        case KwFunctionKind::RadiusOfAngle:
        case KwFunctionKind::AngleOfRadius: {
            if (kind == KwFunctionKind::AngleOfRadius)
                std::swap(p.position.x, p.position.y);
            const double theta = p.position.x / unit, r = p.position.y;
            if (p.type == 1 || p.type == 2 || p.type == 4) {
                p.type = 5;
            } else if (p.type == 6 || p.type == 7) {
                p.type = 14;
                p.screenPoint = screenOf(KwVector(r * std::cos(theta), r * std::sin(theta)));
            } else if (p.type == 35) {
                p.type = 36;
                const KwVector s = plane->sampleToScreen(p.position, true, true);
                p.screenPoint = QPointF(s.x, s.y);
            }
            break;
        }
        case KwFunctionKind::Parametric:
            if (p.type == 35) {
                p.type = 37;
                p.screenPoint = screenOf(p.position);
            }
            break;
        case KwFunctionKind::YOfX: case KwFunctionKind::Points: case KwFunctionKind::PolarPoints: case KwFunctionKind::Complex: case KwFunctionKind::ComplexPolar: case KwFunctionKind::SlopeField:
            p.screenPoint = screenOf(p.position);
            break;
        default:
            break;
        }
    }
}
