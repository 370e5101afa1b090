/*
 * Works out what a table of a function's values needs (the text of its first argument, the text of
 * its step, its row count and the values of a row) and evaluates single points. The answers depend
 * on the function kind and, for start, step and row count, on whether the function is plotted as
 * points. evaluate runs the program chosen last by selectProgram, so that selection is shared
 * state: the const methods here use it as they find it, while parametric points switch it and put
 * it back to 0.
 */
#include "graph/functions/kwfunction5.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <cmath>

namespace {

// Stands for "no value" in valueForOrdering: the function is not prepared, is neither y = f(x) nor
// x = f(y), or no y was found for the given x.
constexpr double noOrderingValue = 1000000000001.1;

// The result points into the segment's own samples, so it holds only until that vector changes.
// index is written only when a defined sample is found, so the caller has to test the result
// first.
const KwFunctionSample *firstDefined(const KwFunctionSegment &segment, int *index = nullptr)
{
    for (size_t i = 0; i < segment.samples.size(); ++i) {
        if (segment.samples[i].defined) {
            if (index)
                *index = int(i);
            return &segment.samples[i];
        }
    }
    return nullptr;
}

} // namespace

QString KwFunction5::tableStartText()
{
    const int kind = functionKind();
    if (!m_options.plotAsPoints()) {
        if (kind == KwFunctionKind::YOfX && m_plane && m_plane->xAxis())
            return m_plane->xAxis()->minimumText();
        if (kind == KwFunctionKind::XOfY && m_plane && m_plane->yAxis())
            return m_plane->yAxis()->minimumText();
        // Relies on the kinds 3 to 5 being consecutive: both polar forms and the parametric one.
        if (kind >= KwFunctionKind::RadiusOfAngle && kind <= KwFunctionKind::Parametric)
            return m_domainLowText;
        return QStringLiteral("0");
    }
    m_currentSegment = m_segments.isEmpty() ? nullptr : &m_segments[0];
    const KwFunctionSample *s = m_currentSegment ? firstDefined(*m_currentSegment) : nullptr;
    if (!s)
        return QStringLiteral("0");
    // The samples hold plane points: the argument sampled is y for x = f(y), and the angle
    // or radius kept beside the point for a polar function.
    if (kind == KwFunctionKind::YOfX)
        return numberToText(s->x, -1);
    if (kind == KwFunctionKind::XOfY)
        return numberToText(s->y, -1);
    if (kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius)
        return numberToText(s->markerValue, -1);
    if (kind == KwFunctionKind::Parametric)
        return m_domainLowText;
    return QStringLiteral("0");
}

QString KwFunction5::tableStepText() const
{
    if (m_options.plotAsPoints())
        return m_options.pointDelta();
    switch (functionKind()) {
    case KwFunctionKind::YOfX:
        return m_plane && m_plane->xAxis() ? m_plane->xAxis()->minorText() : QStringLiteral("0");
    case KwFunctionKind::XOfY:
        return m_plane && m_plane->yAxis() ? m_plane->yAxis()->minorText() : QStringLiteral("0");
    case KwFunctionKind::RadiusOfAngle: {
        // The plane's angle system takes precedence over the function's own. Each step below is a
        // twelfth of a full turn, so the 13 rows tableRowCount gives for this kind span a whole
        // turn: 12 steps of 30 make 360.
        const int system = m_plane ? m_plane->angleSystem() : m_angleSystem;
        if (system == 0)
            return QStringLiteral("30");
        if (system == 2)
            return QStringLiteral("100/3");
        return QStringLiteral("pi/6");
    }
    case KwFunctionKind::AngleOfRadius:
        return QStringLiteral("1");
    case KwFunctionKind::Parametric:
        // Twenty steps cross the domain, matching the 21 rows of tableRowCount: a domain of 0 to
        // 10 gives a step of 0.5.
        return numberToText((m_domainHigh - m_domainLow) / 20, -1);
    default:
        return QStringLiteral("0");
    }
}

int KwFunction5::tableRowCount()
{
    const int kind = functionKind();
    if (m_options.plotAsPoints()) {
        if (m_segments.isEmpty()) {
            m_currentSegment = nullptr;
            return 13;
        }
        m_currentSegment = &m_segments[0];
        int first = -1;
        if (!firstDefined(*m_currentSegment, &first))
            return 0;
        // Undefined samples between two defined ones are counted too: with only samples 2, 3 and 5
        // defined, first is 2, last ends at 5 and the table has 4 rows.
        int last = first;
        for (size_t i = 0; i < m_currentSegment->samples.size(); ++i) {
            if (m_currentSegment->samples[i].defined)
                last = int(i);
        }
        // One row per sample from the first defined to the last, both included.
        return last - first + 1;
    }
    if ((kind == KwFunctionKind::YOfX || kind == KwFunctionKind::XOfY) && m_plane) {
        const KwAxis5 *axis = kind == KwFunctionKind::YOfX ? m_plane->xAxis() : m_plane->yAxis();
        if (!axis)
            return 13;
        const double step = textToNumber(axis->minorText(), false);
        const double rows = (textToNumber(axis->maximumText(), false)
                             - textToNumber(axis->minimumText(), false)) / step;
        // A step of 0 makes the quotient infinite or not a number, which lround cannot turn into a
        // row count.
        if (!std::isfinite(rows))
            return 13;
        // Rounding absorbs the small error of the division, and the added row counts both ends: -5
        // to 5 by 0.5 gives 20 + 1 = 21.
        return int(std::lround(rows)) + 1;
    }
    if (kind == KwFunctionKind::Parametric)
        return 21;
    return 13;
}

KwVector KwFunction5::tableRowValues(double t)
{
    selectProgram(0);
    if (!m_prepared)
        return KwVector(0, 0);
    const int kind = functionKind();
    // The pair is argument first, value second, not a plane point: for x = f(y) the first number
    // is y. The parametric case below gives x and y instead, without t.
    if (kind >= KwFunctionKind::YOfX && kind <= KwFunctionKind::AngleOfRadius)
        return KwVector(t, evaluate(t, 0.0).y);
    if (kind == KwFunctionKind::Parametric)
        return parametricPoint(t);
    return KwVector(0, 0);
}

double KwFunction5::valueForOrdering(double x) const
{
    if (!m_prepared)
        return noOrderingValue;
    const int kind = functionKind();
    if (kind == KwFunctionKind::YOfX)
        return evaluate(x).y;
    if (kind != KwFunctionKind::XOfY)
        return noOrderingValue;
    // Solves f(y) = x for y with ten Newton steps from 0, taking the slope from a backward
    // difference. For f(y) = 2y and x = 6 the slope is about 2, so the first step already brings y
    // to about 3.
    double y = 0.0;
    for (int i = 0; i < 10; ++i) {
        double c = float((evaluate(y).y - evaluate(y - 1e-10).y) / 1e-10);
        // A flat spot would divide by zero; the small slope put in its place throws y far off,
        // from where the next steps go on.
        if (c == 0.0)
            c = 1e-4;
        y += (x - evaluate(y).y) / c;
    }
    // The steps may not have settled, so y counts only if f(y) comes within 0.1 of x. A result
    // that is not a number fails this comparison as well.
    return std::fabs(x - evaluate(y).y) < 0.1 ? y : noOrderingValue;
}

double KwFunction5::keyboardStep() const
{
    if (!m_prepared)
        return 0.0;
    switch (functionKind()) {
    case KwFunctionKind::RadiusOfAngle:
        // 0.087266462 is 5 * pi / 180, the radian equal of 5 degrees; the other angle systems step
        // by 5 of their own units.
        return (m_plane ? m_plane->angleSystem() : m_angleSystem) == 1 ? 0.087266462 : 5.0;
    case KwFunctionKind::AngleOfRadius:
    case KwFunctionKind::Parametric:
        return (m_domainHigh - m_domainLow) / 100;
    default:
        return 0.0;
    }
}

// The selection stays at index afterwards, except for a prepared parametric function: it runs
// programs 0 and 1 whatever index is, and ends at 0.
KwVector KwFunction5::pointOnProgram(int index, double a, double b, double c)
{
    selectProgram(index);
    return pointAtParameter(a, b, c);
}

KwVector KwFunction5::polarPoint(double c) const
{
    const int system = m_plane ? m_plane->angleSystem() : m_angleSystem;
    // cos and sin take radians, so u scales the angle from the unit of the angle system. When
    // theta = f(r), c is the radius and v the angle; otherwise they change places. With u * c = pi
    // / 2 and v = 2 the latter gives the point (0, 2).
    const double u = 1.0 / KwPlane5::angleUnitFactor(system);
    const double v = evaluate(c).y;
    if (functionKind() == KwFunctionKind::AngleOfRadius)
        return KwVector(c * std::cos(u * v), c * std::sin(u * v));
    return KwVector(v * std::cos(u * c), v * std::sin(u * c));
}

KwVector KwFunction5::parametricPoint(double c)
{
    selectProgram(0);
    const double x = evaluate(c).y;
    selectProgram(1);
    const double y = evaluate(c).y;
    // Without this, a later evaluate that selects nothing itself would run the program for y.
    selectProgram(0);
    return KwVector(x, y);
}

// The kind decides which argument counts: a for y = f(x), b for x = f(y), c for polar and
// parametric functions, a and b together for relations and complex forms. The others are ignored.
KwVector KwFunction5::pointAtParameter(double a, double b, double c)
{
    if (!m_prepared)
        return KwVector(0, 0);
    switch (functionKind()) {
    case KwFunctionKind::YOfX:
        return KwVector(a, evaluate(a).y);
    case KwFunctionKind::XOfY:
        // x = f(y) runs over the point's y.
        return KwVector(evaluate(b).y, b);
    case KwFunctionKind::RadiusOfAngle:
    case KwFunctionKind::AngleOfRadius:
        return polarPoint(c);
    case KwFunctionKind::Parametric:
        return parametricPoint(c);
    case KwFunctionKind::Points:
    case KwFunctionKind::PolarPoints:
        return KwVector(m_domainLow, m_domainHigh);
    case KwFunctionKind::Relation:
    case KwFunctionKind::Complex:
    case KwFunctionKind::ComplexPolar:
        return KwVector(a, b);
    default:
        return KwVector(0, 0);
    }
}
