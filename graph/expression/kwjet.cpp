#include "graph/expression/kwjet.h"

#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <cmath>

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
                push({KwFastForm::constantValue(constants, k), 0.0, 0.0});
            break;
        case KwItem::Number:
            push({item.value, 0.0, 0.0});
            break;
        case KwItem::Pi:
            push({kwPi, 0.0, 0.0});
            break;
        case KwItem::E:
            push({kwE, 0.0, 0.0});
            break;
        default:
            // An operation: its row's value, as the plain stack machine takes it, and its
            // row's derivatives.
            if (const KwExecFunction *function = execFunction(k)) {
                KwJet r;
                KwExecOutcome outcome{0.0};
                if (function->binary) {
                    const KwJet m = pop();
                    const KwJet o = pop();
                    outcome = function->binary(o.value, m.value);
                    r.value = outcome.value;
                    function->binaryDerivatives(r, o, m);
                } else if (function->unary) {
                    const KwJet u = pop();
                    outcome = function->unary(u.value, angleFactor);
                    r.value = outcome.value;
                    function->unaryDerivatives(r, u, angleFactor);
                } else {
                    break;
                }
                undefined |= outcome.undefined;
                push(r);
            }
            break;
        }
    }
    result = pop();
    if (undefined) {
        result.value = emptyValue;
        result.first = result.second = KwExecFunctions::notANumber;
    }
    return result;
}
