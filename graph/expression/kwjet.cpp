#include "graph/expression/kwjet.h"

#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool KwJet::isDefined() const
{
    return value != emptyValue && value != kwAbsentValue && std::isfinite(value);
}

bool KwJet::isSmooth() const
{
    return isDefined() && std::isfinite(first) && std::isfinite(second);
}

namespace {

constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// The row's value and derivatives at its operands (o alone for one); true where the row
// has no value there.
bool applyRow(const KwExecFunction &function, const KwJet &o, const KwJet &m, double angleFactor, KwJet &r)
{
    KwExecOutcome outcome{0.0};
    if (function.binary) {
        outcome = function.binary(o.value, m.value);
        r.value = outcome.value;
        function.binaryDerivatives(r, o, m);
    } else {
        outcome = function.unary(o.value, angleFactor);
        r.value = outcome.value;
        function.unaryDerivatives(r, o, angleFactor);
    }
    return outcome.undefined;
}

// Part k of a jet or of its bounds: 0 the value, 1 the first derivative, 2 the second.
double &part(KwJet &j, int k)
{
    return k == 0 ? j.value : (k == 1 ? j.first : j.second);
}

double part(const KwJet &j, int k)
{
    return k == 0 ? j.value : (k == 1 ? j.first : j.second);
}

double &part(KwJetError &e, int k)
{
    return k == 0 ? e.value : (k == 1 ? e.first : e.second);
}

double part(const KwJetError &e, int k)
{
    return k == 0 ? e.value : (k == 1 ? e.first : e.second);
}

// How far a number of the program may lie from the decimal it was typed as: nothing for
// one a double holds exactly (whole numbers, halves, quarters ...), half a unit in the
// last place otherwise (0.1, pi).
double typedNumberError(double v)
{
    const double scaled = v * 1024;
    if (std::fabs(scaled) < 9007199254740992.0 && scaled == std::floor(scaled))
        return 0.0;
    return unitRoundoff * std::fabs(v);
}

// The bounds of a row's result from those of its operands. Each part of an operand is
// moved by what it may be off, and what the result moves by is what it may be off; a
// move below what the arithmetic resolves is made larger and its effect scaled down.
// The row's own roundings come on top: of its result, a unit in the last place of each
// part (two of a function's, which the maths library gives within one); inside it, a
// move of its operands by a unit in their last places, as a backward stable formula's
// is: of the derivatives, whose rule multiplies them (a sum or difference rounds only
// its result: x - 7 is exact near 7), and of the value, where an angle is turned into
// radians first (sin x in degrees at 1e6).
KwJetError carried(const KwExecFunction &function, const KwJet (&in)[2], const KwJetError (&inError)[2],
                   double angleFactor, const KwJet &r)
{
    constexpr double infinite = std::numeric_limits<double>::infinity();
    KwJetError e;
    const int operands = function.binary ? 2 : 1;
    const int code = function.code;
    const bool additive = code == KwItem::Plus || code == KwItem::Minus;
    const bool arithmetic = additive || code == KwItem::Multiply || code == KwItem::Divide;
    const bool turnsAngle = function.mark == KwExecFunction::Mark::Angle && angleFactor != 1.0;
    for (int k = 0; k < operands; ++k) {
        for (int p = 0; p < 3; ++p) {
            const double v = part(in[k], p);
            const bool inside = p == 0 ? turnsAngle : !additive;
            const double bound = part(inError[k], p) + (inside ? unitRoundoff * std::fabs(v) : 0.0);
            if (bound == 0.0)
                continue;
            if (!std::isfinite(bound) || !std::isfinite(v))
                return {infinite, infinite, infinite};
            const double move = std::max(bound, std::ldexp(std::fabs(v), -40));
            KwJet moved[2] = {in[0], in[1]};
            part(moved[k], p) += move;
            KwJet rm;
            if (applyRow(function, moved[0], moved[1], angleFactor, rm))
                return {infinite, infinite, infinite};
            const double scale = bound / move;
            for (int q = 0; q < 3; ++q)
                part(e, q) += std::fabs(part(rm, q) - part(r, q)) * scale;
        }
    }
    const double own = arithmetic ? unitRoundoff : 2 * unitRoundoff;
    // A derivative rule may work on the rounded value itself (1 - tanh^2 of a tanh near
    // -1, whose rounding is all that is left of it): the value moved by its rounding.
    if (code != KwItem::Multiply && !additive && r.value != 0.0 && std::isfinite(r.value)) {
        const double bound = own * std::fabs(r.value);
        const double move = std::max(bound, std::ldexp(std::fabs(r.value), -40));
        KwJet rv = r;
        rv.value += move;
        if (function.binary)
            function.binaryDerivatives(rv, in[0], in[1]);
        else
            function.unaryDerivatives(rv, in[0], angleFactor);
        const double scale = bound / move;
        e.first += std::fabs(rv.first - r.first) * scale;
        e.second += std::fabs(rv.second - r.second) * scale;
    }
    for (int q = 0; q < 3; ++q) {
        double &b = part(e, q);
        b += own * std::fabs(part(r, q));
        if (std::isnan(b))
            b = infinite;
    }
    return e;
}

template <bool bounded>
KwJet runJet(const KwExecArray &program, double x, double y, double angleFactor, const KwConstantSet *constants,
             KwJetError *error)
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
    KwJetError errors[bounded ? kwProgramStackLimit + 1 : 1];
    int n = 0;
    bool undefined = false;
    auto pop = [&](KwJetError &e) {
        if (n == 0) {
            e = KwJetError();
            return KwJet{0.0, 0.0, 0.0};
        }
        if constexpr (bounded)
            e = errors[n];
        const Slot &s = stack[n--];
        return KwJet{s.value, s.first, s.second};
    };
    auto push = [&](const KwJet &j, const KwJetError &e) {
        stack[++n] = Slot{j.value, j.first, j.second};
        if constexpr (bounded)
            errors[n] = e;
    };
    const auto typed = [](double v) {
        KwJetError e;
        if constexpr (bounded)
            e.value = typedNumberError(v);
        return e;
    };

    for (const KwExec &item : program.items) {
        const int k = item.kind;
        if (k == KwItem::End)
            break;
        switch (k) {
        case KwItem::X: case KwItem::T: case KwItem::Theta:
            push({x, 1.0, 0.0}, KwJetError());
            break;
        case KwItem::Y: case KwItem::Phi:
            push({y, 0.0, 0.0}, KwJetError());
            break;
        case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC:
        case KwItem::ConstD: case KwItem::ConstM: case KwItem::ConstK:
            // Without a set constants push nothing, as in the other evaluators.
            if (constants) {
                const double v = KwFastForm::constantValue(constants, k);
                push({v, 0.0, 0.0}, typed(v));
            }
            break;
        case KwItem::Number:
            push({item.value, 0.0, 0.0}, typed(item.value));
            break;
        case KwItem::Pi:
            push({kwPi, 0.0, 0.0}, typed(kwPi));
            break;
        case KwItem::E:
            push({kwE, 0.0, 0.0}, typed(kwE));
            break;
        default:
            // An operation: its row's value, as the plain stack machine takes it, and its
            // row's derivatives.
            if (const KwExecFunction *function = execFunction(k)) {
                if (!function->binary && !function->unary)
                    break;
                KwJet in[2];
                KwJetError inError[2];
                if (function->binary) {
                    in[1] = pop(inError[1]);
                    in[0] = pop(inError[0]);
                } else {
                    in[0] = pop(inError[0]);
                }
                KwJet r;
                undefined |= applyRow(*function, in[0], in[1], angleFactor, r);
                KwJetError e;
                if constexpr (bounded) {
                    if (!undefined)
                        e = carried(*function, in, inError, angleFactor, r);
                }
                push(r, e);
            }
            break;
        }
    }
    KwJetError e;
    result = pop(e);
    if (undefined) {
        result.value = emptyValue;
        result.first = result.second = KwExecFunctions::notANumber;
        e.value = e.first = e.second = std::numeric_limits<double>::infinity();
    }
    if (error)
        *error = e;
    return result;
}

// The number of values an item takes from the stack and puts back, as the evaluators
// run it: a leaf takes none and gives one, an item without a rule changes nothing.
void stackEffect(int kind, int &takes, int &gives)
{
    takes = gives = 0;
    switch (kind) {
    case KwItem::X: case KwItem::T: case KwItem::Theta: case KwItem::Y: case KwItem::Phi:
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC: case KwItem::ConstD:
    case KwItem::ConstM: case KwItem::ConstK: case KwItem::Number: case KwItem::Pi: case KwItem::E:
        gives = 1;
        return;
    default:
        if (const KwExecFunction *function = execFunction(kind)) {
            if (function->binary || function->unary) {
                takes = function->binary ? 2 : 1;
                gives = 1;
            }
        }
        return;
    }
}

// The first item of the operand that ends at item last, or -1 when the items before
// do not make one.
int operandStart(const KwExecArray &program, int last)
{
    int needed = 1;
    for (int i = last; i >= 0; --i) {
        int takes = 0, gives = 0;
        stackEffect(program.items.at(i).kind, takes, gives);
        needed += takes - gives;
        if (needed == 0)
            return i;
    }
    return -1;
}

} // namespace

KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants)
{
    return runJet<false>(program, x, y, angleFactor, constants, nullptr);
}

KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants, KwJetError &error)
{
    return runJet<true>(program, x, y, angleFactor, constants, &error);
}

QVector<KwExecArray> divisorPrograms(const KwExecArray &program)
{
    QVector<KwExecArray> divisors;
    if (program.isRefused())
        return divisors;
    int end = program.items.size();
    for (int i = 0; i < program.items.size(); ++i) {
        if (program.items.at(i).kind == KwItem::End) {
            end = i;
            break;
        }
    }
    for (int i = 1; i < end; ++i) {
        const int kind = program.items.at(i).kind;
        int last = i - 1;
        if (kind == KwItem::Power) {
            // The base of a power to a negative number: the exponent is one number.
            const KwExec &exponent = program.items.at(i - 1);
            if (exponent.kind != KwItem::Number || !(exponent.value < 0))
                continue;
            last = i - 2;
        } else if (kind != KwItem::Divide) {
            continue;
        }
        const int first = last >= 0 ? operandStart(program, last) : -1;
        if (first < 0)
            continue;
        const KwExecArray divisor = program.slice(first, last);
        // A number divides everywhere but where it is 0, which is nowhere to look.
        if (divisor.count() == 1 && divisor.items.at(0).kind == KwItem::Number)
            continue;
        divisors.append(divisor);
    }
    return divisors;
}
