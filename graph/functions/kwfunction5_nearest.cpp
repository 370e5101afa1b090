#include "graph/functions/kwfunction5.h"

#include "graph/plane/kwplane5.h"

#include <cmath>

namespace {

constexpr double pickLimit = 10.0; // squared pixels

double squaredDistance(const QPointF &a, const QPointF &b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

QPointF asPoint(const KwVector &v) { return QPointF(v.x, v.y); }

} // namespace

bool KwFunction5::nearestPoint(const QPointF &click, KwVector &world, QPointF &screen,
                               int &segmentIndex, double &parameter, int *curve) const
{
    int on = 0;
    if (curve)
        *curve = 0;
    if (!m_plane)
        return false;
    switch (functionKind()) {
    case KwFunctionKind::YOfX: case KwFunctionKind::XOfY: case KwFunctionKind::RadiusOfAngle: case KwFunctionKind::AngleOfRadius:
        if (nearestOnBranches(click, world, screen, segmentIndex, parameter))
            return true;
        if (!nearestOnDerivatives(click, world, screen, segmentIndex, on))
            return false;
        if (curve)
            *curve = on;
        return true;
    case KwFunctionKind::Parametric: case KwFunctionKind::Relation:
        return nearestSample(click, world, screen, segmentIndex, parameter);
    case KwFunctionKind::Complex: case KwFunctionKind::ComplexPolar:
        return nearestVector(click, screen, segmentIndex, parameter);
    default:
        return false;
    }
}

bool KwFunction5::nearestOnBranches(const QPointF &click, KwVector &world, QPointF &screen,
                                    int &segmentIndex, double &parameter) const
{
    // A cursor of its own walks the branches, as a paint walks the segments.
    KwFunctionCursor cursor;
    const int kind = functionKind();
    KwVector working = m_plane->toWorld(click, kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius);
    world = working;
    segmentIndex = -1;
    double best = pickLimit;
    for (int i = 0; i < m_programs.size(); ++i) {
        cursor.programIndex = i;
        cursor.program = &m_programs.at(i);
        QPointF at;
        const double d = branchDistance(cursor, click, working, at, parameter);
        if (d < best) {
            best = d;
            world = working;
            screen = at;
            segmentIndex = cursor.program->segmentIndex;
        }
    }
    return best < pickLimit;
}

double KwFunction5::branchDistance(const KwFunctionCursor &cursor, const QPointF &click, KwVector &s,
                                   QPointF &screen, double &parameter) const
{
    switch (functionKind()) {
    case KwFunctionKind::YOfX:
        s = m_plane->snapToGrid(s, 10);
        s.y = evaluate(cursor, s.x).y;
        parameter = s.x;
        screen = m_plane->containsPoint(s.x, s.y) ? asPoint(m_plane->toScreen(s)) : QPointF(-1, -1);
        break;
    case KwFunctionKind::XOfY:
        s = m_plane->snapToGrid(s, 10);
        s.x = evaluate(cursor, s.y).y;
        parameter = s.y;
        screen = asPoint(m_plane->toScreen(s));
        break;
    case KwFunctionKind::RadiusOfAngle:
        s.x = evaluate(cursor, s.y).y;
        parameter = s.y;
        screen = asPoint(m_plane->sampleToScreen(s, true, false));
        break;
    case KwFunctionKind::AngleOfRadius:
        s.y = evaluate(cursor, s.x).y;
        parameter = s.x;
        screen = asPoint(m_plane->sampleToScreen(s, true, false));
        break;
    default:
        return pickLimit;
    }
    return squaredDistance(screen, click);
}

bool KwFunction5::nearestOnDerivatives(const QPointF &click, KwVector &world, QPointF &screen,
                                       int &segmentIndex, int &curveHit) const
{
    // A polar or parametric curve draws no derivative curves, so none is there to pick.
    if (m_segments.isEmpty() || m_options.plotAsPoints() || isParameterCurve())
        return false;
    const bool swap = functionKind() == KwFunctionKind::XOfY;
    for (int curve = 1; curve <= 2; ++curve) {
        if (curve == 1 ? !m_options.showDerivative() : !m_options.showSecondDerivative())
            continue;
        double best = pickLimit;
        bool found = false;
        for (const KwFunctionSample &sample : m_segments.first().samples) {
            const KwVector v(sample.x, curve == 1 ? sample.dy : sample.d2y);
            const QPointF image = asPoint(m_plane->sampleToScreen(v, false, swap));
            const double d = squaredDistance(image, click);
            if (d < best) {
                best = d;
                world = v;
                screen = image;
                // The first branch's segment, as the branch walk before leaves it named.
                segmentIndex = m_programs.isEmpty() ? -1 : m_programs.at(0).segmentIndex;
                found = true;
            }
        }
        if (found) {
            curveHit = curve;
            return true;
        }
    }
    return false;
}

bool KwFunction5::nearestSample(const QPointF &click, KwVector &world, QPointF &screen,
                                int &segmentIndex, double &parameter) const
{
    if (m_segments.isEmpty())
        return false;
    const std::vector<KwFunctionSample> &samples = m_segments.first().samples;
    const size_t stride = std::max<size_t>(1, samples.size() / 200);
    double best = pickLimit;
    for (size_t i = 0; i < samples.size(); i += stride) {
        const KwFunctionSample &sample = samples[i];
        const QPointF image = asPoint(m_plane->toScreen(KwVector(sample.x, sample.y)));
        const double d = squaredDistance(image, click);
        if (d < best) {
            best = d;
            world = KwVector(sample.x, sample.y);
            screen = image;
            segmentIndex = m_currentProgram ? m_currentProgram->segmentIndex : -1;
            parameter = sample.markerValue;
        }
    }
    return best < pickLimit;
}

bool KwFunction5::nearestVector(const QPointF &click, QPointF &screen, int &segmentIndex,
                                double &parameter) const
{
    if (m_segments.isEmpty())
        return false;
    const QPointF origin = asPoint(m_plane->toScreen(KwVector(0, 0)));
    for (const KwFunctionSample &sample : m_segments.first().samples) {
        const QPointF tip = asPoint(m_plane->toScreen(KwVector(sample.x, sample.y)));
        const double a = std::sqrt(squaredDistance(tip, origin));
        const double b = std::sqrt(squaredDistance(click, origin));
        const double c = std::sqrt(squaredDistance(click, tip));
        if (!(b < a && c < a))
            continue;
        const double sum = a * a + b * b + c * c;
        const double inner = sum * sum - 2 * (a * a * a * a + b * b * b * b + c * c * c * c);
        const double area = 0.25 * std::sqrt(std::max(0.0, inner));
        if (area < 200000) {
            screen = click;
            segmentIndex = m_currentProgram ? m_currentProgram->segmentIndex : -1;
            parameter = sample.markerValue;
            return true;
        }
    }
    return false;
}
