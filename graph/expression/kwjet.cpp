#include "graph/expression/kwjet.h"

#include "graph/expression/kwitemops.h"

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
const double ln10 = std::log(10.0);

// The derivatives of g(u) from g'(u) and g''(u): a derivative of u that is 0 takes no
// part, so an infinite g' where u does not move (sqrt of a constant 0) stays out.
void chain(KwJet &r, const KwJet &u, double g1, double g2)
{
    r.first = u.first == 0.0 ? 0.0 : g1 * u.first;
    r.second = (u.first == 0.0 ? 0.0 : g2 * u.first * u.first) + (u.second == 0.0 ? 0.0 : g1 * u.second);
}

// An item that is constant between whole numbers of its operand (gint, !): no slope,
// and none at all where the operand passes a whole number. Rounding towards zero (!)
// and downwards (gint) both step there; touching a whole number from above keeps gint.
void stepwise(KwJet &r, const KwJet &u, bool downwards)
{
    r.first = r.second = 0.0;
    if (u.value != std::floor(u.value))
        return;
    if (u.first != 0.0 || (u.second < 0.0 && downwards) || (u.second != 0.0 && !downwards))
        r.first = r.second = notANumber;
}

void unaryDerivatives(int kind, KwJet &r, const KwJet &u, double f)
{
    const double l = u.value, v = r.value;
    switch (kind) {
    case KwItem::Sin:
        chain(r, u, f * std::cos(f * l), -f * f * v);
        break;
    case KwItem::Cos:
        chain(r, u, -f * std::sin(f * l), -f * f * v);
        break;
    case KwItem::Tan:
        chain(r, u, f * (1 + v * v), 2 * f * f * v * (1 + v * v));
        break;
    case KwItem::Asin:
    case KwItem::Acos: {
        const double q = 1 - l * l, sign = kind == KwItem::Asin ? 1.0 : -1.0;
        chain(r, u, sign / (f * std::sqrt(q)), sign * l / (f * q * std::sqrt(q)));
        break;
    }
    case KwItem::Atan: {
        const double q = 1 + l * l;
        chain(r, u, 1 / (f * q), -2 * l / (f * q * q));
        break;
    }
    case KwItem::Acot: {
        const double q = 1 + l * l;
        chain(r, u, -1 / (f * q), 2 * l / (f * q * q));
        break;
    }
    case KwItem::Asec:
    case KwItem::Acosec: {
        const double q = l * l - 1, a = std::fabs(l), sign = kind == KwItem::Asec ? 1.0 : -1.0;
        chain(r, u, sign / (f * a * std::sqrt(q)), -sign * l * (2 * l * l - 1) / (f * a * a * a * q * std::sqrt(q)));
        break;
    }
    case KwItem::Abs:
        if (l != 0.0) {
            const double s = l > 0 ? 1.0 : -1.0;
            r.first = s * u.first;
            r.second = s * u.second;
        } else if (u.first != 0.0) {
            r.first = r.second = notANumber; // a corner
        } else {
            // Touching 0 from one side: |u| is u or -u there.
            r.first = 0.0;
            r.second = std::fabs(u.second);
        }
        break;
    case KwItem::Sgn:
        r.first = r.second = l != 0.0 || (u.first == 0.0 && u.second == 0.0) ? 0.0 : notANumber;
        break;
    case KwItem::Gint:
        stepwise(r, u, true);
        break;
    case KwItem::Factorial:
        stepwise(r, u, false);
        break;
    case KwItem::Exp:
        chain(r, u, v, v);
        break;
    case KwItem::Ln:
        chain(r, u, 1 / l, -1 / (l * l));
        break;
    case KwItem::Log:
        chain(r, u, 1 / (l * ln10), -1 / (l * l * ln10));
        break;
    case KwItem::Sqrt:
        chain(r, u, 1 / (2 * v), -1 / (4 * v * v * v));
        break;
    case KwItem::Cosh:
        chain(r, u, (std::exp(l) - std::exp(-l)) / 2, v);
        break;
    case KwItem::Sinh:
        chain(r, u, (std::exp(l) + std::exp(-l)) / 2, v);
        break;
    case KwItem::Tanh:
        chain(r, u, 1 - v * v, -2 * v * (1 - v * v));
        break;
    case KwItem::Sec: {
        const double t = std::tan(f * l);
        chain(r, u, f * v * t, f * f * v * (t * t + v * v));
        break;
    }
    case KwItem::Cosec: {
        const double k = std::cos(f * l) / std::sin(f * l);
        chain(r, u, -f * v * k, f * f * v * (k * k + v * v));
        break;
    }
    case KwItem::Cot:
        chain(r, u, -f * (1 + v * v), 2 * f * f * v * (1 + v * v));
        break;
    case KwItem::Normal:
        chain(r, u, -l * v, (l * l - 1) * v);
        break;
    default:
        r.first = u.first;
        r.second = u.second;
        break;
    }
}

void powerDerivatives(KwJet &r, const KwJet &o, const KwJet &m)
{
    const double v = r.value, b = o.value, p = m.value;
    if (m.first == 0.0 && m.second == 0.0) {
        if (o.first == 0.0 && o.second == 0.0) {
            r.first = r.second = 0.0;
        } else if (b != 0.0) {
            chain(r, o, p * v / b, p * (p - 1) * v / (b * b));
        } else if (p == std::floor(p) && p >= 1) {
            // A whole power of 0: the derivatives of b^p there.
            chain(r, o, p == 1 ? 1.0 : 0.0, p == 2 ? 2.0 : 0.0);
        } else {
            // A fractional power at 0 (x^(1/3), x^(2/3)): a vertical slope on one side
            // or both, which the value alone does not tell.
            r.first = r.second = notANumber;
        }
        return;
    }
    if (!(b > 0.0)) {
        r.first = r.second = notANumber;
        return;
    }
    const double lb = std::log(b);
    const double rate = m.first * lb + p * o.first / b;
    const double rateSlope = m.second * lb + 2 * m.first * o.first / b + p * (o.second / b - o.first * o.first / (b * b));
    r.first = v * rate;
    r.second = r.first * rate + v * rateSlope;
}

void binaryDerivatives(int kind, KwJet &r, const KwJet &o, const KwJet &m)
{
    switch (kind) {
    case KwItem::Plus:
        r.first = o.first + m.first;
        r.second = o.second + m.second;
        break;
    case KwItem::Minus:
        r.first = o.first - m.first;
        r.second = o.second - m.second;
        break;
    case KwItem::Multiply:
        r.first = o.first * m.value + o.value * m.first;
        r.second = o.second * m.value + 2 * o.first * m.first + o.value * m.second;
        break;
    case KwItem::Divide:
        r.first = (o.first - r.value * m.first) / m.value;
        r.second = (o.second - 2 * r.first * m.first - r.value * m.second) / m.value;
        break;
    case KwItem::Power:
        powerDerivatives(r, o, m);
        break;
    case KwItem::LogBase:
        // The logarithm with a base drops its first operand.
        r.first = m.first / (m.value * ln10);
        r.second = (m.second / m.value - m.first * m.first / (m.value * m.value)) / ln10;
        break;
    default:
        r.first = m.first;
        r.second = m.second;
        break;
    }
}

} // namespace

bool KwJet::isDefined() const
{
    return value != emptyValue && value != kwAbsentValue && std::isfinite(value);
}

bool KwJet::isSmooth() const
{
    return isDefined() && std::isfinite(first) && std::isfinite(second);
}

KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants)
{
    KwJet result;
    if (program.isRefused())
        return result;
    // Slot 0 stays empty, as the plain evaluator's does: a pop from an empty stack
    // gives 0, a constant without derivatives. The slots are left as they are until
    // pushed: only what is pushed is read.
    struct Slot
    {
        double value, first, second;
    };
    Slot stack[kwProgramStackLimit + 1];
    int n = 0;
    bool undefined = false;
    auto pop = [&]() {
        if (n == 0)
            return KwJet{0.0, 0.0, 0.0};
        const Slot &s = stack[n--];
        return KwJet{s.value, s.first, s.second};
    };
    auto push = [&](const KwJet &j) { stack[++n] = Slot{j.value, j.first, j.second}; };

    for (const KwExec &item : program.items) {
        const int k = item.kind;
        if (k == KwItem::End)
            break;
        switch (k) {
        case KwItem::X: case KwItem::T: case KwItem::Theta:
            push({x, 1.0, 0.0});
            break;
        case KwItem::Y: case KwItem::Phi:
            push({y, 0.0, 0.0});
            break;
        case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC:
        case KwItem::ConstD: case KwItem::ConstM: case KwItem::ConstK:
            // Without a set constants push nothing, as in the other evaluators.
            if (constants)
                push({KwItemOps::constantValue(constants, k), 0.0, 0.0});
            break;
        case KwItem::Number:
            push({item.value, 0.0, 0.0});
            break;
        case KwItem::Pi: case KwItem::E:
            push({KwItemOps::constantValue(constants, k), 0.0, 0.0});
            break;
        default: {
            const int operands = KwItemOps::operandCount(k);
            if (operands == 2) {
                const KwJet m = pop();
                const KwJet o = pop();
                KwJet r;
                r.value = KwItemOps::binary(k, o.value, m.value, undefined);
                binaryDerivatives(k, r, o, m);
                push(r);
            } else if (operands == 1) {
                const KwJet u = pop();
                KwJet r;
                r.value = KwItemOps::unary(k, u.value, angleFactor, undefined);
                unaryDerivatives(k, r, u, angleFactor);
                push(r);
            }
            break;
        }
        }
    }
    result = pop();
    if (undefined) {
        result.value = emptyValue;
        result.first = result.second = notANumber;
    }
    return result;
}
