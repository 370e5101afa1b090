// The kinds plotted as sets of marked points: the roots of a complex number, vector
// diagrams and slope fields.
#include "graph/functions/kwfunction5.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstantset.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <cmath>

using namespace KwItem;

namespace {

// More roots or slope marks than anyone can see; a count beyond is refused.
constexpr double pointCountLimit = 100000.0;
// A range that is a whole number of steps up to rounding ends on a grid point.
constexpr double gridCountTolerance = 1e-9;

struct ConstantLetter
{
    int code;
    char letter;
};

const ConstantLetter constantLetters[] = {
    {ConstA, 'a'}, {ConstB, 'b'}, {ConstC, 'c'}, {ConstD, 'd'}, {ConstM, 'm'}, {ConstK, 'k'},
};

} // namespace

// Draws the solutions of (z - c)^n = w. The five programs give n, the two parts of w and the two
// parts of c, in the order in which prepare stores them. For n = 3, w = 8 and c = 0 the radius is
// 2 and the points are (2, 0), (-1, 1.732) and (-1, -1.732).
void KwFunction5::plotComplexRoots()
{
    KwFunctionSegment &segment = newSegment();
    if (!m_currentProgram || !m_currentProgram->plotted)
        return;
    double values[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 5; ++i) {
        selectProgram(i, false);
        values[i] = evaluate(0.0, kwAbsentValue).y;
    }
    selectProgram(0, false);
    const double n = values[0];
    const double wx = values[1];
    const double wy = values[2];
    const double cx = values[3];
    const double cy = values[4];
    auto add = [&segment](double x, double y) {
        KwFunctionSample s;
        s.x = x;
        s.y = y;
        segment.samples.push_back(s);
    };
    if (std::fabs(n - 1.0) <= 1e-8) {
        add(wx + cx, wy + cy);
        return;
    }
    // Written as a negation so that a NaN exponent is turned away too.
    if (!(n > 0.0))
        return;
    if (n > pointCountLimit) {
        qWarning("KwFunction5::plotComplexRoots: %g roots asked for, none drawn", n);
        return;
    }
    const double modulus = std::sqrt(wx * wx + wy * wy);
    // For w = 0 the radius is 0 and the points fall on c, whatever the angle.
    const double angle = (std::fabs(wy) <= 1e-8 && std::fabs(wx) <= 1e-8) ? 1000.0 : std::atan2(wy, wx);
    const double radius = std::pow(modulus, 1.0 / n);
    const double step = 6.283185307 / n;
    const double firstAngle = angle / n;
    // k is compared with n as a double: an n of 2.5 gives three points, for k = 0, 1 and 2.
    for (int k = 0; k < n; ++k) {
        const double theta = k * step + firstAngle;
        add(radius * std::cos(theta) + cx, radius * std::sin(theta) + cy);
    }
}

// isValue tells a real 0 from an item that is neither a number nor one of the listed constants. A
// constant without a constant set still counts as a value, namely 0.
double KwFunction5::scalarValue(const KwExec &item, bool *isValue) const
{
    *isValue = true;
    if (item.kind == Number)
        return item.value;
    for (const ConstantLetter &c : constantLetters) {
        if (c.code == item.kind)
            return m_options.constantSet() ? m_options.constantSet()->constantValue(QLatin1Char(c.letter)) : 0.0;
    }
    *isValue = false;
    return 0.0;
}

// Walks the components from left to right with three pieces of state: p, the point reached; w, the
// factor for the groups that follow; and op, how the next group joins, where 1 means a fresh
// start. For 2<1,3>+<2,0> the 2 sets w, the first vector puts p at (2, 6), the sign resets w to 1,
// and the second vector moves p to (4, 6).
void KwFunction5::plotVectors(bool polar, bool for3D)
{
    Q_UNUSED(for3D);
    KwFunctionSegment &segment = newSegment();
    int op = 1;
    double w = 1.0;
    KwVector p(0.0, 0.0);
    auto add = [&segment](const KwVector &at, int marker) {
        KwFunctionSample s;
        s.x = at.x;
        s.y = at.y;
        s.marker = quint16(marker);
        segment.samples.push_back(s);
    };
    // The two numbers of a bracket group, scaled, and turned from magnitude and
    // direction (in the plane's angle unit) into a vector when polar.
    auto readGroup = [&](const KwFunctionComponent &c, KwVector *value) {
        KwExecArray infix;
        KwExpressionMarks marks;
        KwExpressionReader(&marks).read(calculatorForm(c.name), infix);
        KwParameterRange range;
        if (!range.readInterval(infix, m_plane, m_options.constantSet(), c.name, false))
            return false;
        double a = range.minimum * w;
        double b = range.maximum * w;
        if (polar) {
            const double magnitude = a;
            a = magnitude * std::cos(m_angleFactor * b);
            b = magnitude * std::sin(m_angleFactor * b);
        }
        *value = KwVector(a, b);
        return true;
    };

    for (const KwFunctionComponent &c : m_components.list()) {
        switch (c.kind) {
        case KwFunctionComponent::JoiningSign:
            if (c.name == QLatin1String("+"))
                op = Plus;
            else if (c.name == QLatin1String("-"))
                op = Minus;
            else if (c.name == QLatin1String("~"))
                op = Tilde;
            w = 1.0;
            break;
        // Text in front of a bracket group is read as its factor. A value as first item goes into
        // w; a sign as first item goes into op, and the value after it into w. Items after the
        // second are ignored.
        case KwFunctionComponent::Equation: {
            KwExecArray term;
            KwExpressionMarks marks;
            KwExpressionReader(&marks).read(c.name, term);
            if (term.isEmpty())
                break;
            bool isValue = false;
            const KwExec &first = term.items.at(0);
            const double v = scalarValue(first, &isValue);
            if (isValue) {
                w = v;
                op = 1;
            } else if (first.kind == Plus || first.kind == Minus) {
                op = first.kind;
            }
            if (term.count() >= 2) {
                const double second = scalarValue(term.items.at(1), &isValue);
                if (isValue)
                    w = second;
            }
            break;
        }
        // The sample records the point reached, not the vector itself. A group that cannot be read
        // is passed over and leaves p as it was.
        case KwFunctionComponent::Vector2D: {
            KwVector v;
            if (!readGroup(c, &v))
                break;
            if (op == 1)
                p = v;
            else if (op == Plus)
                p += v;
            else if (op == Minus)
                p -= v;
            else
                break;
            add(p, 6);
            op = 1;
            break;
        }
        // A pair replaces p instead of being added to it; a sign in front of it changes the marker
        // of the sample, not its place.
        case KwFunctionComponent::Pair: {
            KwVector v;
            if (!readGroup(c, &v))
                break;
            if (op == 1 || op == Minus) {
                p = v;
                add(p, 0);
            } else if (op == Plus) {
                p = v;
                add(p, 1);
                op = 1;
            } else if (op == Tilde) {
                p = v;
                add(p, 2);
                op = 1;
            }
            break;
        }
        default:
            break;
        }
    }
}

// Evaluates the program on a grid tied to the minor axis steps, row by row from the lowest y, and
// keeps the slope in dy. The slope may depend on both variables, so evaluate gets x and y here.
void KwFunction5::plotSlopeField()
{
    KwFunctionSegment &segment = newSegment();
    if (!m_currentProgram || !m_currentProgram->plotted)
        return;
    const KwAxis5 &xAxis = *m_plane->xAxis();
    const KwAxis5 &yAxis = *m_plane->yAxis();
    const double x0 = textToNumber(m_plane->xMinimumText(), false);
    const double x1 = textToNumber(m_plane->xMaximumText(), false);
    const double y0 = textToNumber(m_plane->yMinimumText(), false);
    const double y1 = textToNumber(m_plane->yMaximumText(), false);
    // A ratio of 0 would make the steps infinite: no marks then.
    if (m_options.slopeRatio() == 0.0)
        return;
    // A ratio of 2 halves the spacing: a minor step of 1 puts the marks 0.5 apart.
    const double dx = xAxis.minorStepValue() / m_options.slopeRatio();
    const double dy = yAxis.minorStepValue() / m_options.slopeRatio();
    if (!(dx > 0.0) || !(dy > 0.0) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0)
        || !std::isfinite(y1))
        return;
    // The grid points are counted and placed from the start, not summed step by step: a
    // step of 0.1 summed from -2 passes 2 and loses the last row, and summed from -1 misses
    // the axis by 1.4e-16, where dy/dx = -x/y then shows a slope of 7e15.
    const double columns = std::floor((x1 - x0) / dx * (1.0 + gridCountTolerance)) + 1.0;
    const double rows = std::floor((y1 - y0) / dy * (1.0 + gridCountTolerance)) + 1.0;
    if (columns < 1.0 || rows < 1.0)
        return;
    if (columns * rows > pointCountLimit) {
        qWarning("KwFunction5::plotSlopeField: %g x %g marks asked for, none drawn", columns, rows);
        return;
    }
    // A value within a billionth of a step of zero becomes exactly 0, so marks meant for an axis
    // are evaluated on it.
    auto gridValue = [](double start, double step, int i) {
        const double v = start + i * step;
        return std::fabs(v) < step * gridCountTolerance ? 0.0 : v;
    };
    selectProgram(0, false);
    for (int row = 0; row < rows; ++row) {
        const double y = gridValue(y0, dy, row);
        for (int column = 0; column < columns; ++column) {
            KwFunctionSample s;
            s.x = gridValue(x0, dx, column);
            s.y = y;
            s.dy = evaluate(s.x, y).y;
            segment.samples.push_back(s);
        }
    }
}
