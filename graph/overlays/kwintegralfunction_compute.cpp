// How an integral turns its functions, bounds and divisions into shaded screen shapes
// and its numbers on a plane graph: the region drawn from a grid of one sample every 3
// pixels, its value and area computed from the functions themselves (whatever the
// screen), and the seven sums over divisions. Sums are formed in graph units, shapes
// in screen points through the graph's plane.
#include "graph/overlays/kwintegralfunction.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwquadratic.h"
#include "graph/overlays/kwoverlayquadrature.h"
#include "graph/overlays/kwoverlayvalues.h"
#include "graph/surfaces/kwsurfacepatch.h"
#include "graph/scene/kwgraphscene.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples of the region every this many pixels, and of a Simpson parabola.
constexpr double regionPixels = 3.0;
constexpr double parabolaPixels = 3.0;

QPointF integralScreenPoint(const KwPlane5 &plane, double x, double y)
{
    return plane.toScreen(x, y).toQPointF();
}

} // namespace

int KwIntegralFunction::samplesAcross(double pixels, double every)
{
    const double n = std::fabs(pixels) / every;
    if (!std::isfinite(n))
        return 0;
    return int(std::min(n, double(maxSamples)));
}

double KwIntegralFunction::firstValue(double x) const
{
    const double y = m_firstRecord ? m_firstRecord->evaluate(x, kwAbsentValue).y : 0.0;
    return isUndefinedValue(y) || !std::isfinite(y) ? 0.0 : y;
}

double KwIntegralFunction::secondValue(double x) const
{
    if (!m_BetweenTwo || !m_secondRecord)
        return 0.0;
    const double y = m_secondRecord->evaluate(x, kwAbsentValue).y;
    return isUndefinedValue(y) || !std::isfinite(y) ? 0.0 : y;
}

int KwIntegralFunction::divisionCount(KwConstantSet *constants) const
{
    const double n = parseNumberText(m_Divisions, constants);
    if (!std::isfinite(n) || isUndefinedValue(n) || n < 1)
        return 0;
    return int(std::min(n, double(maxSamples)));
}

double KwIntegralFunction::measuredValue(const KwFunction5 *record, double x)
{
    const double y = record ? record->evaluate(x, kwAbsentValue).y : 0.0;
    return isNoValue(y) ? std::nan("") : y;
}

double KwIntegralFunction::heightAt(double x) const
{
    const double f = measuredValue(m_firstRecord, x);
    const double g = m_BetweenTwo ? measuredValue(m_secondRecord, x) : 0.0;
    return (std::isnan(f) ? 0.0 : f) - (std::isnan(g) ? 0.0 : g);
}

KwOverlayQuadrature::Singularities KwIntegralFunction::singularities(const Integrand &integrand) const
{
    if (m_yaxis) {
        // The region against the y axis sums x dy: it has no area where the curve runs
        // off to infinity away from the y axis (1/(x - 1) at 1), nor where it does so at
        // x = 0 no slower than 1/x. What is left out is that of the curve's own integral.
        KwOverlayQuadrature::Singularities s = KwOverlayQuadrature::singularities(
            [this](double x) { return measuredValue(m_firstRecord, x); }, m_lowValue, m_highValue);
        const double span = std::fabs(m_highValue - m_lowValue);
        for (const auto &g : s.growing) {
            if (s.divergent || std::fabs(g.at) <= 1e-9 * span)
                continue;
            // Unbounded where it has no value at the place or one far beyond those just
            // beside it; a pole just past a bound (1/(x - 1.7000001) up to 1.7) is not.
            const double at = measuredValue(m_firstRecord, g.at);
            const double beside = measuredValue(m_firstRecord, g.at + g.side * 1e-6 * span);
            s.divergent = std::isnan(at) || std::fabs(at) >= 1e3 * std::fabs(beside);
        }
        return s;
    }
    // Where either function has no value the integrand has none.
    return KwOverlayQuadrature::singularities([&](double x) {
        return integrand(x, measuredValue(m_firstRecord, x), m_BetweenTwo ? measuredValue(m_secondRecord, x) : 0.0);
    }, m_lowValue, m_highValue);
}

KwOverlayQuadrature::Singularities KwIntegralFunction::singularities() const
{
    return singularities([](double, double f, double g) { return f - g; });
}

double KwIntegralFunction::exactIntegral() const
{
    const KwOverlayQuadrature::Singularities s = singularities();
    if (s.divergent)
        return emptyValue;
    if (m_yaxis)
        return yAxisPiece(m_lowValue, m_highValue, s);
    return KwOverlayQuadrature::integral([this](double x) { return heightAt(x); }, m_lowValue, m_highValue) + s.missing;
}

double KwIntegralFunction::exactArea() const
{
    using KwOverlayQuadrature::absoluteIntegral;
    const KwOverlayQuadrature::Singularities s = singularities();
    if (s.divergent)
        return emptyValue;
    if (m_yaxis) {
        // The pieces between the places where x dy changes sign.
        std::vector<double> ends = KwOverlayQuadrature::signChanges([this](double x) { return x * firstSlope(x); },
                                                                    m_lowValue, m_highValue);
        ends.insert(ends.begin(), m_lowValue);
        ends.push_back(m_highValue);
        double area = 0;
        for (size_t i = 0; i + 1 < ends.size(); ++i)
            area += std::fabs(yAxisPiece(ends[i], ends[i + 1], s));
        return area;
    }
    return std::fabs(absoluteIntegral([this](double x) { return heightAt(x); }, m_lowValue, m_highValue))
           + s.missingAbsolute;
}

double KwIntegralFunction::yAxisPiece(double a, double b, const KwOverlayQuadrature::Singularities &s) const
{
    // By parts, x f(x) at the ends less the integral of f: no slope is taken, and a jump
    // of f counts as the strip it adds. A curve that grows without bound toward x = 0
    // slower than 1/x has x f(x) tending to 0 there.
    const auto f = [this](double x) {
        const double y = measuredValue(m_firstRecord, x);
        return std::isnan(y) ? 0.0 : y;
    };
    double integral = KwOverlayQuadrature::integral(f, a, b);
    const double lo = std::min(a, b), hi = std::max(a, b);
    for (const auto &g : s.growing)
        if (g.side < 0 ? g.at > lo && g.at <= hi : g.at >= lo && g.at < hi)
            integral += b < a ? -g.missing : g.missing;
    return b * f(b) - a * f(a) - integral;
}

double KwIntegralFunction::exactVolume() const
{
    if (m_yaxis)
        return yAxisVolume();
    // A region that reaches up to a pole turns into a solid without a volume (1/x from 0,
    // and 1/sqrt(x) from 0 about the x axis, although its area is 2).
    const auto washers = [](double, double f, double g) { return f * f - g * g; };
    const auto shells = [](double x, double f, double g) { return x * (f - g); };
    KwOverlayQuadrature::Singularities s;
    if (m_rotate == 1)
        s = singularities(washers);
    else if (m_rotate == 2)
        s = singularities(shells);
    if (s.divergent)
        return emptyValue;
    // The strip at x from the lower of the two curves (the x axis alone) to the upper.
    const auto strip = [this](double x, double &bottom, double &top) {
        const double f = measuredValue(m_firstRecord, x);
        const double g = m_BetweenTwo ? measuredValue(m_secondRecord, x) : 0.0;
        const double a = std::isnan(f) ? 0.0 : f, b = std::isnan(g) ? 0.0 : g;
        bottom = std::min(a, b);
        top = std::max(a, b);
    };
    const double lo = std::min(m_lowValue, m_highValue), hi = std::max(m_lowValue, m_highValue);
    double v = 0;
    if (m_rotate == 1) {
        // About the x axis the strip turns into a washer, or a disc where it crosses the
        // axis (between 2 and -1 the disc of radius 2, not a washer from 1 to 2).
        const auto area = [&strip](double x) {
            double bottom, top;
            strip(x, bottom, top);
            if (bottom <= 0 && top >= 0)
                return std::max(bottom * bottom, top * top);
            return std::fabs(top * top - bottom * bottom);
        };
        v = M_PI * (KwOverlayQuadrature::integral(area, lo, hi) + s.missingAbsolute);
    } else if (m_rotate == 2) {
        // About the y axis the strips at x and -x turn into the same shell: where both
        // lie in the bounds, what they share is counted once.
        const auto shell = [&strip](double x) {
            double bottom, top;
            strip(x, bottom, top);
            return std::fabs(x) * (top - bottom);
        };
        double shared = 0;
        const double reach = lo < 0 && hi > 0 ? std::min(-lo, hi) : 0.0;
        if (reach > 0) {
            const auto overlap = [&strip](double r) {
                double b1, t1, b2, t2;
                strip(r, b1, t1);
                strip(-r, b2, t2);
                return r * std::max(0.0, std::min(t1, t2) - std::max(b1, b2));
            };
            shared = KwOverlayQuadrature::integral(overlap, 0, reach);
        }
        v = 2 * M_PI * (KwOverlayQuadrature::integral(shell, lo, hi) - shared + s.missingAbsolute);
    }
    return std::fabs(v);
}

double KwIntegralFunction::yAxisVolume() const
{
    // The curve in pieces over which y runs one way (between its turns and its jumps),
    // each a strand that gives the x at a height of its range.
    const double lo = std::min(m_lowValue, m_highValue), hi = std::max(m_lowValue, m_highValue);
    if (!(lo < hi) || (m_rotate != 1 && m_rotate != 2))
        return 0.0;
    const auto f = [this](double x) { return firstValue(x); };
    std::vector<double> cuts = KwOverlayQuadrature::signChanges([this](double x) { return firstSlope(x); }, lo, hi);
    std::vector<double> steps = KwOverlayQuadrature::jumps(f, lo, hi);
    cuts.insert(cuts.end(), steps.begin(), steps.end());
    std::sort(cuts.begin(), cuts.end());
    cuts.insert(cuts.begin(), lo);
    cuts.push_back(hi);
    struct Strand
    {
        double x0, x1, y0, y1;
    };
    std::vector<Strand> strands;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Just inside the piece, clear of the step at either end.
        const double w = cuts[i + 1] - cuts[i];
        const double a = cuts[i] + 1e-12 * w, b = cuts[i + 1] - 1e-12 * w;
        if (w > 0)
            strands.push_back({a, b, f(a), f(b)});
    }
    const auto xAt = [&f](const Strand &s, double y) {
        double a = s.x0, b = s.x1;
        const bool rising = s.y1 >= s.y0;
        for (int k = 0; k < 200; ++k) {
            const double m = a + (b - a) / 2;
            if (m == a || m == b)
                break;
            if ((f(m) < y) == rising)
                a = m;
            else
                b = m;
        }
        return a + (b - a) / 2;
    };
    const auto covers = [](const Strand &s, double y) {
        return y >= std::min(s.y0, s.y1) && y <= std::max(s.y0, s.y1) && s.y0 != s.y1;
    };
    // The strip at height y from the y axis to the curve, all the strands' strips there
    // taken together (they all start at x = 0): from a to b; false where none reaches.
    const auto stripAt = [&](double y, double &a, double &b) {
        bool any = false;
        a = b = 0;
        for (const Strand &s : strands) {
            if (!covers(s, y))
                continue;
            const double x = xAt(s, y);
            a = std::min(a, x);
            b = std::max(b, x);
            any = true;
        }
        return any;
    };
    // The heights (or for the turn about the x axis the distances from it) between which
    // the same strands meet each height.
    std::vector<double> levels;
    for (const Strand &s : strands)
        for (double y : {s.y0, s.y1})
            levels.push_back(m_rotate == 1 ? std::fabs(y) : y);
    if (m_rotate == 1)
        levels.push_back(0.0);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    double v = 0;
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        if (m_rotate == 2) {
            // About the y axis: at each height the disc of the farthest strip end.
            const auto disc = [&](double y) {
                double a, b;
                return stripAt(y, a, b) ? std::max(a * a, b * b) : 0.0;
            };
            v += M_PI * KwOverlayQuadrature::continuousIntegral(disc, levels[i], levels[i + 1]);
        } else {
            // About the x axis: at distance r the shell as long as the strips at heights r
            // and -r together.
            const auto shell = [&](double r) {
                double a1, b1, a2, b2;
                const bool up = stripAt(r, a1, b1), down = stripAt(-r, a2, b2);
                if (!up && !down)
                    return 0.0;
                const double a = up && down ? std::min(a1, a2) : (up ? a1 : a2);
                const double b = up && down ? std::max(b1, b2) : (up ? b1 : b2);
                return r * (b - a);
            };
            v += 2 * M_PI * KwOverlayQuadrature::continuousIntegral(shell, levels[i], levels[i + 1]);
        }
    }
    return std::fabs(v);
}

double KwIntegralFunction::firstSlope(double x) const
{
    return KwOverlayQuadrature::slope([this](double t) { return firstValue(t); }, x);
}

void KwIntegralFunction::finish(double integral, double area)
{
    m_DefiniteIntegral = integral;
    m_Area = area;
    m_AreaDifferent = std::fabs(integral - area) > 1e-8;
    m_DisplayLow = m_Low;
    m_DisplayHigh = m_High;
    if (usesConstant(QString())) {
        m_DisplayLow = numberToText(m_lowValue, -1);
        m_DisplayHigh = numberToText(m_highValue, -1);
    }
}

void KwIntegralFunction::prepareBounds(KwGraphScene *graph)
{
    m_computed = false;
    m_firstRecord = graph ? graph->recordToEvaluate(m_f1) : nullptr;
    m_secondRecord = graph ? graph->recordToEvaluate(m_f2) : nullptr;
    KwConstantLookup *constants = graph ? graph->constantSet() : nullptr;
    m_lowValue = parseNumberText(m_Low, constants);
    m_highValue = parseNumberText(m_High, constants);
    if (graph) {
        m_lowScreenX = int(graph->plane().toScreen(m_lowValue, 0).x);
        m_highScreenX = int(graph->plane().toScreen(m_highValue, 0).x);
    }
    m_DefiniteIntegral = 0;
    m_Area = 0;
    m_volume = 0;
    m_elements.clear();
    m_region.clear();
}

void KwIntegralFunction::recompute(KwGraphScene *graph, KwConstantSet *constants)
{
    prepareBounds(graph);
    m_scratchPolygon.clear();
    m_polygons.clear();
    m_polygons.reserve(2000);
    if (!m_firstRecord)
        return;
    if (m_rotate == 0) {
        if (graph->is3D()) {
            computeSolid(graph, constants);
        } else {
            switch (m_RenderType) {
            case Integral: computeIntegral(graph, constants); break;
            case Trapezium: computeTrapezium(graph, constants); break;
            case Simpson: computeSimpson(graph, constants); break;
            case Minimum: computeMinMax(graph, constants, false); break;
            case Maximum: computeMinMax(graph, constants, true); break;
            case Midpoint: computeMidpoint(graph, constants); break;
            case Left: computeLeft(graph, constants); break;
            case Right: computeRight(graph, constants); break;
            default: break;
            }
        }
    } else if (m_rotate == 1 || m_rotate == 2) {
        computeSolid(graph, constants);
    }
    m_computed = true;
}

void KwIntegralFunction::computeIntegral(KwGraphScene *graph, KwConstantSet *)
{
    // The numbers come from the functions, whatever the screen; the region is drawn
    // from samples every few pixels.
    // Against the y axis too the texts show the bounds now in use: the tip read the
    // first ones ever computed ("int(-0.1,0.4)" after the bounds became 0 and 1).
    finish(exactIntegral(), exactArea());
    const KwPlane5 &plane = graph->plane();
    const double low = m_lowValue, high = m_highValue;
    const int e = samplesAcross(plane.toScreen(high, 0).x - plane.toScreen(low, 0).x, regionPixels);
    // One sample alone spans nothing: such a region is drawn as one of none.
    if (e < 2) {
        m_polygons.append(QPolygonF());
        return;
    }
    const double step = (high - low) / (e - 1);
    m_scratchPolygon = QPolygonF(2 * e);
    if (!m_yaxis) {
        double x = low;
        m_scratchPolygon[0] = integralScreenPoint(plane, low, firstValue(low));
        m_scratchPolygon[2 * e - 1] = integralScreenPoint(plane, low, secondValue(low));
        for (int k = 1; k < e; ++k) {
            x += step;
            if ((step > 0 && x > high) || (step < 0 && x < high))
                x = high;
            m_scratchPolygon[k] = integralScreenPoint(plane, x, firstValue(x));
            m_scratchPolygon[2 * e - 1 - k] = integralScreenPoint(plane, x, secondValue(x));
        }
    } else {
        const double p = firstValue(low);
        m_scratchPolygon[0] = integralScreenPoint(plane, low, p);
        m_scratchPolygon[2 * e - 1] = integralScreenPoint(plane, 0, p);
        for (int k = 1; k < e; ++k) {
            const double x = low + k * step;
            const double c = firstValue(x);
            m_scratchPolygon[k] = integralScreenPoint(plane, x, c);
            m_scratchPolygon[2 * e - 1 - k] = integralScreenPoint(plane, 0, c);
        }
    }
    m_polygons.append(m_scratchPolygon);
}

void KwIntegralFunction::computeDivisions(KwGraphScene *graph, KwConstantSet *constants, int type)
{
    const KwPlane5 &plane = graph->plane();
    const int n = divisionCount(constants);
    const double step = n > 0 ? (m_highValue - m_lowValue) / n : 0.0, h = step / 2;
    double integral = 0, area = 0;
    for (int i = 0; i < n; ++i) {
        const double x0 = m_lowValue + i * step, x1 = x0 + step;
        QPolygonF shape(4);
        double piece = 0;
        if (!m_yaxis) {
            double y0, y1, g0, g1;
            if (type == Trapezium || type == Simpson) {
                y0 = firstValue(x0);
                y1 = firstValue(x1);
                g0 = secondValue(x0);
                g1 = secondValue(x1);
                piece = (y0 + y1 - g0 - g1) * step / 2;
            } else {
                const double t = type == Midpoint ? x0 + h : type == Left ? x0 : x1;
                y0 = y1 = firstValue(t);
                g0 = g1 = secondValue(t);
                piece = (y0 - g0) * step;
            }
            shape[0] = integralScreenPoint(plane, x0, y0);
            shape[1] = integralScreenPoint(plane, x1, y1);
            shape[2] = integralScreenPoint(plane, x1, g1);
            shape[3] = integralScreenPoint(plane, x0, g0);
        } else {
            // Between the curve and the y axis: x times the change of y.
            const double y0 = firstValue(x0), y1 = firstValue(x1);
            double xr;
            if (type == Trapezium || type == Simpson) {
                piece = (x0 + x1) / 2 * (y1 - y0);
                shape[0] = integralScreenPoint(plane, x0, y0);
                shape[1] = integralScreenPoint(plane, x1, y1);
            } else {
                xr = type == Right ? x1 : x0;
                piece = xr * (y1 - y0);
                shape[0] = integralScreenPoint(plane, xr, y0);
                shape[1] = integralScreenPoint(plane, xr, y1);
            }
            shape[2] = integralScreenPoint(plane, 0, y1);
            shape[3] = integralScreenPoint(plane, 0, y0);
        }
        integral += piece;
        area += std::fabs(piece);
        m_polygons.append(shape);
    }
    finish(integral, area);
}

void KwIntegralFunction::computeTrapezium(KwGraphScene *graph, KwConstantSet *constants)
{
    computeDivisions(graph, constants, Trapezium);
}

void KwIntegralFunction::computeMidpoint(KwGraphScene *graph, KwConstantSet *constants)
{
    computeDivisions(graph, constants, Midpoint);
}

void KwIntegralFunction::computeLeft(KwGraphScene *graph, KwConstantSet *constants)
{
    computeDivisions(graph, constants, Left);
}

void KwIntegralFunction::computeRight(KwGraphScene *graph, KwConstantSet *constants)
{
    computeDivisions(graph, constants, Right);
}

void KwIntegralFunction::computeSimpson(KwGraphScene *graph, KwConstantSet *constants)
{
    if (m_yaxis) {
        computeDivisions(graph, constants, Simpson);
        return;
    }
    const KwPlane5 &plane = graph->plane();
    const int n = divisionCount(constants);
    const double step = n > 0 ? (m_highValue - m_lowValue) / n : 0.0, h = step / 2;
    // A division narrower than the spacing still gets its parabola through its ends.
    const int l = std::max(1, samplesAcross(plane.toScreen(m_lowValue + step, 0).x - plane.toScreen(m_lowValue, 0).x,
                                            parabolaPixels));
    double integral = 0, area = 0;
    for (int i = 0; i < n; ++i) {
        const double x0 = m_lowValue + i * step, xm = x0 + h, x1 = x0 + step;
        const double y0 = firstValue(x0), ym = firstValue(xm), y1 = firstValue(x1);
        const double g0 = secondValue(x0), gm = secondValue(xm), g1 = secondValue(x1);
        const KwQuadratic p = KwQuadratic::throughPoints(x0, y0, xm, ym, x1, y1);
        const KwQuadratic q = KwQuadratic::throughPoints(x0, g0, xm, gm, x1, g1);
        m_scratchPolygon = QPolygonF(2 * l + 2);
        for (int j = 0; j <= l; ++j) {
            const double x = x0 + j * step / l;
            m_scratchPolygon[j] = integralScreenPoint(plane, x, p.valueAt(x));
            m_scratchPolygon[2 * l + 1 - j] = integralScreenPoint(plane, x, q.valueAt(x));
        }
        const double piece = (y0 + 4 * ym + y1) - (g0 + 4 * gm + g1);
        integral += piece;
        area += std::fabs(piece);
        m_polygons.append(m_scratchPolygon);
    }
    finish(step * integral / 6, std::fabs(step) * area / 6);
}

void KwIntegralFunction::computeMinMax(KwGraphScene *graph, KwConstantSet *constants, bool maximum)
{
    if (m_yaxis)
        return;
    const KwPlane5 &plane = graph->plane();
    const int n = divisionCount(constants);
    const double step = n > 0 ? (m_highValue - m_lowValue) / n : 0.0;
    // The least or greatest value over the whole division, its ends included, found
    // from the function rather than from samples a few pixels apart.
    const bool two = m_BetweenTwo && m_secondRecord;
    const auto first = [this](double x) { return firstValue(x); };
    const auto second = [this](double x) { return secondValue(x); };
    double integral = 0, area = 0;
    for (int i = 0; i < n; ++i) {
        const double x0 = m_lowValue + i * step, x1 = x0 + step;
        const double m = KwOverlayQuadrature::extremeValue(first, x0, x1, maximum);
        const double v = two ? KwOverlayQuadrature::extremeValue(second, x0, x1, maximum) : 0.0;
        QPolygonF shape(4);
        shape[0] = integralScreenPoint(plane, x0, m);
        shape[1] = integralScreenPoint(plane, x1, m);
        shape[2] = integralScreenPoint(plane, x1, v);
        shape[3] = integralScreenPoint(plane, x0, v);
        const double piece = (m - v) * step;
        integral += piece;
        area += std::fabs(piece);
        m_polygons.append(shape);
    }
    finish(integral, area);
}
