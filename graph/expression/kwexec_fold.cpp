// The folded form of a postfix program (see kwexec_fastform.h), made once by toPostfix.
#include "graph/expression/kwexec.h"

#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <algorithm>
#include <cmath>

using namespace KwFastForm;
using FastOp = KwExecArray::FastOp;
using ChainStep = KwExecArray::ChainStep;

namespace {

// Joins each push that the next step takes straight from the accumulator into one step
// computing the same operations in the same order, so one dispatch does both.
void fusePairs(QVector<KwExecArray::FastOp> &code)
{
    // The pass goes over the steps once, and a pair just joined is not looked at again, so a
    // joined step never becomes the first half of another join.
    QVector<KwExecArray::FastOp> fused;
    fused.reserve(code.size());
    for (int i = 0; i < code.size(); ++i) {
        const KwExecArray::FastOp &op = code.at(i);
        // At the last step Finish stands in for the missing neighbour. It completes no pair below,
        // so the last step is copied unchanged and code.at(i + 1) is not read past the end.
        const int next = i + 1 < code.size() ? code.at(i + 1).code : Finish;
        int joined = -1;
        if (op.code == PushX && next == AddNumber)
            joined = PushXPlusNumber;
        else if (op.code == PushX && next == SubtractNumber)
            joined = PushXMinusNumber;
        else if (op.code == PushNumber && next == AddX)
            joined = PushNumberPlusX;
        else if (op.code == PushNumber && next == SubtractX)
            joined = PushNumberMinusX;
        else if (op.code == PushNumber && next == MultiplyX)
            joined = PushScaledX;
        else if (op.code == PushNumber && next == AddXSquare)
            joined = PushNumberPlusXSquare;
        else if (op.code == PushNumber && next == SubtractXSquare)
            joined = PushNumberMinusXSquare;
        else if (op.code == PushNumber && next == MultiplyXSquare)
            joined = PushScaledXSquare;
        else if (op.code == PushScaledX && next == Add)
            joined = AddScaledX;
        else if (op.code == PushScaledX && next == Subtract)
            joined = SubtractScaledX;
        else if (op.code == PushScaledX && next == Multiply)
            joined = MultiplyScaledX;
        if (joined < 0) {
            fused.append(op);
            continue;
        }
        // The number is the first step's, or the second's where the first pushes x.
        const KwExecArray::FastOp &second = code.at(i + 1);
        // The kind comes from the second step, the operation. For 3 + x, PushNumber 3 and AddX
        // become PushNumberPlusX with value 3; for x - 3, PushX and SubtractNumber 3 become
        // PushXMinusNumber, whose 3 comes from the second step.
        fused.append({joined, second.kind, op.code == PushX ? second.value : op.value});
        ++i;
    }
    code = fused;
}

} // namespace

// Walks the postfix items as an evaluator would, but keeps for each stack value the run of ops
// that computes it. The runs lie in code one after another in stack order, so an operation can see
// whether an operand is a lone number or x and absorb it. For 1 + 2 * x the items 1 2 x * + end as
// PushScaledX 2, AddNumber 1 and Finish. An early return happens before m_fast is set, so the
// program keeps no folded form.
void KwExecArray::buildFastForm()
{
    dropFastForm();
    m_usesConstants = false;
    QVector<FastOp> code;
    code.reserve(items.size());
    // For each value on the stack, the index of the first op that computes it.
    int starts[kwProgramStackLimit + 1];
    int depth = 0;
    int deepest = 0;
    // Whether stack value entry (of top entry) is computed by one op of that code.
    auto singleOp = [&](int entry, int top, int fastCode) {
        // A value's run ends where the next value's starts, or at the end of code for the top
        // value.
        const int first = starts[entry];
        const int next = entry < top ? starts[entry + 1] : code.size();
        return next == first + 1 && code.at(first).code == fastCode;
    };
    for (const KwExec &item : qAsConst(items)) {
        const int k = item.kind;
        const StackEffect e = stackEffect(k);
        if (e.pops == 0 && e.pushes == 0)
            continue;
        if (depth < e.pops)
            return; // pops from an empty stack: the plain evaluator keeps its 0 rule
        if (e.pops == 0) {
            // The start is recorded before the op is appended, so it is the index that op is about
            // to take.
            starts[depth++] = code.size();
            deepest = std::max(deepest, depth);
            // Numbers, pi and e all become PushNumber, so a later operation folds them alike: 2 *
            // pi ends as one number.
            if (k == KwItem::Number)
                code.append({PushNumber, k, item.value});
            else if (k == KwItem::Pi)
                code.append({PushNumber, k, kwPi});
            else if (k == KwItem::E)
                code.append({PushNumber, k, kwE});
            else if (k == KwItem::Y || k == KwItem::Phi)
                code.append({PushY, k, 0.0});
            else if (k == KwItem::X || k == KwItem::T || k == KwItem::Theta)
                code.append({PushX, k, 0.0});
            else {
                // The kind is kept because the value is looked up only when evaluating, so nothing
                // is folded over it. The flag tells evaluateProgramRow that the rows need a
                // constant set.
                code.append({PushConstant, k, 0.0});
                m_usesConstants = true;
            }
            continue;
        }
        const KwExecFunction &function = *execFunction(k);
        if (e.pops == 1) {
            // Angles depend on the plane's unit, known only when evaluating.
            if (singleOp(depth - 1, depth - 1, PushNumber) && function.mark != KwExecFunction::Mark::Angle) {
                // The 1.0 stands for the angle factor, which the functions that reach this call
                // ignore. Sqrt of 9 leaves a single PushNumber 3, ready to fold again; ln of 0 is
                // undefined and stays a step, so the evaluation still comes out empty.
                const KwExecOutcome folded = function.unary(code.constLast().value, 1.0);
                if (!folded.undefined) {
                    code.last().value = folded.value;
                    continue;
                }
            }
            if (singleOp(depth - 1, depth - 1, PushX))
                code.last() = {UnaryX, k, 0.0};
            else
                code.append({Unary, k, 0.0});
            continue;
        }

        // Two operands: the left one from starts[depth - 2], the right one after it.
        const int left = depth - 2;
        const int right = depth - 1;
        auto single = [&](int entry, int fastCode) { return singleOp(entry, right, fastCode); };
        // The result takes the left operand's place on the stack, and starts[left] stays right for
        // it, since its run begins where the left one did.
        --depth;
        // Both operands are single ops, so they are the last two of code. An undefined result such
        // as 1 / 0 is not folded and goes on to the number case below.
        if (single(left, PushNumber) && single(right, PushNumber)) {
            const KwExecOutcome folded = function.binary(code.at(code.size() - 2).value, code.constLast().value);
            if (!folded.undefined) {
                code.removeLast();
                code.last().value = folded.value;
                continue;
            }
        }
        if (single(right, PushNumber)) {
            const double v = code.constLast().value;
            code.removeLast();
            // With the number removed, code ends where the left run ends, so a lone x can be
            // replaced in place: x ^ 2 becomes the one op PushXSquare.
            if (k == KwItem::Power && (v == 2.0 || v == 3.0) && single(left, PushX)) {
                code.last() = {v == 2.0 ? PushXSquare : CubeX, k, v};
                continue;
            }
            switch (k) {
            case KwItem::Plus: code.append({AddNumber, k, v}); break;
            case KwItem::Minus: code.append({SubtractNumber, k, v}); break;
            case KwItem::Multiply: code.append({MultiplyNumber, k, v}); break;
            // The rule of division judges the divisor alone, so trying it with 1.0 decides for any
            // left operand: ln(x) / 4 takes DivideNumber, while ln(x) / 0 takes BinaryNumber,
            // which still applies the undefined rule.
            case KwItem::Divide:
                // A divisor the rule of division takes: the quotient alone.
                if (!function.binary(1.0, v).undefined)
                    code.append({DivideNumber, k, v});
                else
                    code.append({BinaryNumber, k, v});
                break;
            case KwItem::Power:
                // t^2 and t^3 as the power rule computes them, signs included.
                code.append({v == 2.0 ? Square : (v == 3.0 ? Cube : BinaryNumber), k, v});
                break;
            default: code.append({BinaryNumber, k, v}); break;
            }
            continue;
        }
        const bool rightX = single(right, PushX);
        const bool rightXSquare = single(right, PushXSquare);
        if (rightX && k == KwItem::Multiply && single(left, PushNumber)) {
            // Dropping PushX leaves the left number last, and only its code changes: 2 * x keeps
            // the value 2 as the factor.
            code.removeLast();
            code.last().code = PushScaledX;
            continue;
        }
        if (rightX || rightXSquare) {
            code.removeLast();
            switch (k) {
            case KwItem::Plus: code.append({rightX ? AddX : AddXSquare, k, 0.0}); break;
            case KwItem::Minus: code.append({rightX ? SubtractX : SubtractXSquare, k, 0.0}); break;
            case KwItem::Multiply: code.append({rightX ? MultiplyX : MultiplyXSquare, k, 0.0}); break;
            default:
                if (rightX) {
                    code.append({BinaryX, k, 0.0});
                } else {
                    // No step takes x squared as the right operand of a general operation, so its
                    // push is put back: 2 ^ (x ^ 2) is PushNumber 2, PushXSquare, Binary.
                    code.append({PushXSquare, k, 0.0});
                    code.append({Binary, k, 0.0});
                }
                break;
            }
            continue;
        }
        const bool leftNumber = single(left, PushNumber);
        if (leftNumber || single(left, PushX)) {
            // The right operand's ops then compute straight into the accumulator.
            const double v = code.at(starts[left]).value;
            // Removing the left push moves the right operand's ops down by one, so starts[left]
            // now points at the first of them, which is where the combined value begins. The
            // number had to be read before this.
            code.remove(starts[left]);
            Code fused;
            switch (k) {
            case KwItem::Plus: fused = leftNumber ? AddNumber : AddX; break;
            case KwItem::Multiply: fused = leftNumber ? MultiplyNumber : MultiplyX; break;
            // Plus and times can take the left operand second, but minus cannot: 12 - ln(x) ends
            // in ReverseSubtractNumber 12, which computes 12 minus the accumulator.
            case KwItem::Minus: fused = leftNumber ? ReverseSubtractNumber : ReverseSubtractX; break;
            default: fused = leftNumber ? ReverseBinaryNumber : ReverseBinaryX; break;
            }
            code.append({fused, k, v});
            continue;
        }
        switch (k) {
        case KwItem::Plus: code.append({Add, k, 0.0}); break;
        case KwItem::Minus: code.append({Subtract, k, 0.0}); break;
        case KwItem::Multiply: code.append({Multiply, k, 0.0}); break;
        default: code.append({Binary, k, 0.0}); break;
        }
    }
    if (depth == 0)
        return;
    // Joining shifts the ops and makes starts stale, so it waits until the last item is done. The
    // chain is built from the joined ops before Finish is appended.
    fusePairs(code);
    const QVector<ChainStep> chain = buildChain(code);
    code.append({Finish, KwItem::End, 0.0});
    m_fast = code;
    m_chain = chain;
    // This points into m_chain's own storage, so it has to be set after the assignment and again
    // whenever m_chain changes.
    m_entry = m_chain.constData();
    m_fastItems = items;
    // Counted over the unfolded items, so it is an upper bound: 1 + 2 * x gives 3 although its
    // folded steps need one row.
    m_fastDepth = deepest;
}
