// Polar and parametric curves as the curves they draw: the point (x(s), y(s)) at a value
// of the parameter with its derivatives, and the points of interest of that point's path.
#include "graph/functions/kwfunction5.h"

#include "graph/constants/kwvariable.h"
#include "graph/functions/kwcurveanalysis.h"

#include "foundation/number/kwgoldensection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The jet of the argument itself.
KwJet argumentJet(double s)
{
    return KwJet{s, 1.0, 0.0};
}

// The plane point of a position kept in the form's own order: a polar turning point
// keeps (angle, radius), every other point of a parameter curve its plane point.
KwVector placeOf(const KwPointOfInterest &p, double radiansPerUnit)
{
    if (p.type != 14)
        return p.position;
    const double angle = p.position.x * radiansPerUnit, radius = p.position.y;
    return KwVector(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

bool KwFunction5::isParameterCurve() const
{
    const int kind = functionKind();
    return kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius
           || kind == KwFunctionKind::Parametric;
}

bool KwFunction5::takesPointsByParameter() const
{
    return functionKind() == KwFunctionKind::XOfY || isParameterCurve();
}

QString KwFunction5::parameterName() const
{
    switch (functionKind()) {
    case KwFunctionKind::XOfY: return QStringLiteral("y");
    case KwFunctionKind::RadiusOfAngle: return QString(QChar(0x03B8));
    case KwFunctionKind::AngleOfRadius: return QStringLiteral("r");
    case KwFunctionKind::Parametric: return QStringLiteral("t");
    default: return QStringLiteral("x");
    }
}

KwCurveJet KwFunction5::curveJet(double s, int branch) const
{
    KwCurveJet c; // undefined until a program gives its values
    if (branch < 0 || branch >= m_programs.size() || !std::isfinite(s))
        return c;
    const auto jetOf = [&](int program) {
        return evaluateProgramJet(m_programs[program], s, kwAbsentValue, m_angleFactor, m_options.constantSet());
    };
    const int kind = functionKind();
    switch (kind) {
    case KwFunctionKind::YOfX:
        c.y = jetOf(branch);
        if (c.y.isDefined())
            c.x = argumentJet(s);
        break;
    case KwFunctionKind::XOfY:
        c.x = jetOf(branch);
        if (c.x.isDefined())
            c.y = argumentJet(s);
        break;
    case KwFunctionKind::Parametric:
        if (branch + 1 < m_programs.size()) {
            c.x = jetOf(branch);
            c.y = jetOf(branch + 1);
        }
        break;
    case KwFunctionKind::RadiusOfAngle:
    case KwFunctionKind::AngleOfRadius: {
        const KwJet f = jetOf(branch);
        if (!f.isDefined())
            break;
        // The radius and the angle (in radians) along the parameter, as jets.
        const double u = m_angleFactor;
        const KwJet r = kind == KwFunctionKind::RadiusOfAngle ? f : argumentJet(s);
        const KwJet phi = kind == KwFunctionKind::RadiusOfAngle ? KwJet{u * s, u, 0.0}
                                                                : KwJet{u * f.value, u * f.first, u * f.second};
        if (m_options.ukPolar() && r.value < 0.0)
            break;
        const double cs = std::cos(phi.value), sn = std::sin(phi.value);
        const double w = phi.first, w2 = phi.second;
        // x = r cos(phi): x' = r' cos - r sin phi', x'' = r'' cos - 2 r' sin phi'
        // - r cos phi'^2 - r sin phi''; y = r sin(phi) likewise.
        c.x = KwJet{r.value * cs, r.first * cs - r.value * sn * w,
                    r.second * cs - 2 * r.first * sn * w - r.value * cs * w * w - r.value * sn * w2};
        c.y = KwJet{r.value * sn, r.first * sn + r.value * cs * w,
                    r.second * sn + 2 * r.first * cs * w - r.value * sn * w * w + r.value * cs * w2};
        break;
    }
    default:
        break;
    }
    return c;
}

double KwFunction5::nearestParameter(const KwVector &world, int branch) const
{
    if (branch < 0 || branch >= m_programs.size())
        return std::nan("");
    if (functionKind() == KwFunctionKind::XOfY)
        return std::isfinite(world.y) && world.y != emptyValue ? world.y : std::nan("");
    const int segment = m_programs[branch].segmentIndex;
    if (segment < 0 || segment >= m_segments.size())
        return std::nan("");
    // The samples hold plane points with their parameter beside them.
    const std::vector<KwFunctionSample> &samples = m_segments[segment].samples;
    const auto distance = [&](double t) {
        const KwCurveJet c = curveJet(t, branch);
        return c.isDefined() ? std::hypot(c.x.value - world.x, c.y.value - world.y) : HUGE_VAL;
    };
    int best = -1;
    double nearest = HUGE_VAL;
    for (size_t k = 0; k < samples.size(); ++k) {
        const double t = samples[k].markerValue;
        if (!samples[k].defined || t < m_domainLow || t > m_domainHigh)
            continue;
        const double d = std::hypot(samples[k].x - world.x, samples[k].y - world.y);
        if (d < nearest) {
            nearest = d;
            best = int(k);
        }
    }
    if (best < 0)
        return std::nan("");
    // Golden sections between the neighbours of the nearest sample.
    double lo = samples[size_t(std::max(0, best - 1))].markerValue;
    double hi = samples[size_t(std::min(int(samples.size()) - 1, best + 1))].markerValue;
    lo = std::max(lo, m_domainLow);
    hi = std::min(hi, m_domainHigh);
    const KwGoldenSection s = goldenSection(
        lo, hi, distance, [](double fc, double fd) { return fc <= fd; },
        [](int k, const KwGoldenSection &s) {
            return k < 60 && s.right - s.left > 1e-13 * std::max(1.0, std::fabs(s.left));
        });
    lo = s.left;
    hi = s.right;
    const double t = (lo + hi) / 2;
    return distance(t) <= nearest ? t : samples[size_t(best)].markerValue;
}

void KwFunction5::addCurvePointOfInterest(int kind, const KwVector &position, const KwVector &place,
                                          double parameter, double tolerance)
{
    const bool polar = functionKind() != KwFunctionKind::Parametric;
    const auto curveKind = [](int k) { return k == 1 || k == 2 || k == 6 || k == 7 || k == 9 || k == 14; };
    for (int i = 0; i < m_pointsOfInterest.size(); ++i) {
        const KwPointOfInterest &p = m_pointsOfInterest.at(i);
        if (!curveKind(p.type))
            continue;
        const KwVector at = placeOf(p, m_angleFactor);
        if (std::fabs(at.x - place.x) > tolerance || std::fabs(at.y - place.y) > tolerance)
            continue;
        if (p.type == kind)
            return;
        // A polar turning point is shown in polar form, the pair of an intercept at its
        // place cannot stand beside it in one tip: the turn stands for both.
        if (polar && p.type == 14)
            return;
        if (polar && kind == 14) {
            m_pointsOfInterest.remove(i);
            --i;
        }
    }
    addPointOfInterest(kind, position, parameter);
}

void KwFunction5::findParameterCurvePoints()
{
    const int kind = functionKind();
    const bool parametric = kind == KwFunctionKind::Parametric;
    // A parametric pair is one curve: its y program has nothing of its own.
    if (parametric && m_currentProgramIndex % 2 == 1)
        return;
    if (const KwVariable *v = independentVariable()) {
        if (v->displayMode() != 0)
            addPointOfInterest(35, m_traceValue, m_traceParameter);
    }
    if (!m_currentSegment)
        return;
    const std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    const int branch = std::max(0, m_currentProgramIndex);
    // The samples are in the form's own order still: a polar sample holds its argument
    // and value, a parametric one its point with t beside it.
    const auto parameterOf = [parametric](const KwFunctionSample &s) { return parametric ? s.markerValue : s.x; };
    if (m_options.plotAsPoints()) {
        for (const KwFunctionSample &s : samples) {
            const KwCurveJet c = curveJet(parameterOf(s), branch);
            if (s.defined && c.isDefined())
                addPointOfInterest(13, c.point(), parameterOf(s));
        }
        return;
    }
    // The parameter over the domain: the sampled values inside it (the sampler runs a
    // few steps on past its end), closed by the domain's end.
    const double a = m_domainLow, b = m_domainHigh;
    std::vector<double> arguments;
    arguments.reserve(samples.size() + 4);
    for (const KwFunctionSample &s : samples) {
        const double t = parameterOf(s);
        if (t >= a && t < b && (arguments.empty() || t > arguments.back()))
            arguments.push_back(t);
    }
    if (arguments.empty() || !(b > arguments.back()))
        return;
    arguments.push_back(b);
    const int n = int(arguments.size());
    double size = 1.0;
    for (double t : arguments) {
        const KwCurveJet c = curveJet(t, branch);
        if (c.isDefined())
            size = std::max({size, std::fabs(c.x.value), std::fabs(c.y.value)});
    }
    const double tolerance = 1e-9 * size;
    // A curve that comes back to where it started turns, and meets the axes, across the
    // join too: the parameter is followed a few steps on past the end, from the start.
    const KwCurveJet start = curveJet(a, branch), end = curveJet(b, branch);
    const bool closed = start.isDefined() && end.isDefined() && std::fabs(start.x.value - end.x.value) <= tolerance
                        && std::fabs(start.y.value - end.y.value) <= tolerance;
    const auto wrapped = [a, b](double t) { return t > b ? a + (t - b) : t; };
    if (closed) {
        for (int k = 1; k <= 3 && k < n; ++k)
            arguments.push_back(b + (arguments[size_t(k)] - a));
    }
    const auto jetAt = [&](double t) { return curveJet(wrapped(t), branch); };
    // A place is listed by its plane point; a polar turning point keeps its angle and
    // radius, shown in polar form.
    const auto add = [&](int pointKind, double t) {
        const double at = wrapped(t);
        const KwCurveJet c = curveJet(at, branch);
        if (!c.isDefined())
            return;
        KwVector position = c.point();
        if (pointKind == 14) {
            const KwJet f = evaluateProgramJet(m_programs[branch], at, kwAbsentValue, m_angleFactor,
                                               m_options.constantSet());
            position = kind == KwFunctionKind::RadiusOfAngle ? KwVector(at, f.value) : KwVector(f.value, at);
        }
        addCurvePointOfInterest(pointKind, position, c.point(), at, tolerance);
    };
    using Kind = KwCurveAnalysis::Kind;
    // y turns at the highest and lowest points and is 0 on the x axis; x turns at the
    // leftmost and rightmost points and is 0 on the y axis.
    for (int axis = 0; axis < 2; ++axis) {
        const bool ofY = axis == 0;
        KwCurveAnalysis analysis([&jetAt, ofY](double t) {
            const KwCurveJet c = jetAt(t);
            return ofY ? c.y : c.x;
        });
        for (const KwCurveAnalysis::Feature &f : analysis.run(arguments)) {
            switch (f.kind) {
            case Kind::Root:
                add(ofY ? 2 : 1, f.x);
                break;
            case Kind::Minimum:
            case Kind::Maximum:
                add(!parametric ? 14 : (!ofY ? 9 : (f.kind == Kind::Maximum ? 6 : 7)), f.x);
                break;
            default:
                break;
            }
        }
    }
    // An end of the domain on an axis meets it there, however the curve comes to it: on
    // it to the rounding of the curve's values (the circle's sin 2pi), not merely near
    // it (r = 4 sin theta at 6.2832, 9e-10 above the origin).
    const double onAxis = 1e-12 * size;
    for (double t : {a, b}) {
        const KwCurveJet c = curveJet(t, branch);
        if (!c.isDefined())
            continue;
        if (std::fabs(c.y.value) <= onAxis)
            add(2, t);
        if (std::fabs(c.x.value) <= onAxis)
            add(1, t);
    }
}
