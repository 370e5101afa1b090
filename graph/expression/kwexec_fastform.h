#pragma once

// The evaluator's own form of a postfix program, shared by the files that make it
// (kwexec_fold.cpp), run it point by point (kwexec_chain.cpp) and a row of lanes at a
// time (kwexec_rows.cpp). Only graph/expression includes it.
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwexecfunctions.h"

#include <QtCore/QVector>

namespace KwFastForm {

// How an item moves the evaluator's stack: values popped, values pushed.
struct StackEffect
{
    int pops;
    int pushes;
};

constexpr StackEffect stackEffect(int kind)
{
    switch (kind) {
    case KwItem::X: case KwItem::Y: case KwItem::T: case KwItem::Theta:
    case KwItem::Phi: case KwItem::Number: case KwItem::Pi: case KwItem::E:
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC: case KwItem::ConstD:
    case KwItem::ConstM: case KwItem::ConstK:
        return {0, 1};
    default:
        break;
    }
    const KwExecFunction *row = execFunction(kind);
    if (row && row->unary)
        return {1, 1};
    if (row && row->binary)
        return {2, 1};
    return {0, 0};
}

// Codes of the folded form. Values are kept in an accumulator (the top) above a stack of
// the rest. An operand that is a number, x or x^2 is folded into the operator that takes
// it ("...Number", "...X", "Reverse..." when it is the left operand), and operations on
// numbers alone are done when the form is made. The arithmetic of +, - and * and the
// whole powers 2 and 3 have steps of their own; every other operation runs as the steps
// of its row of the function table (the op's kind is its item code).
enum Code : int {
    PushX,
    PushY,
    PushNumber,
    PushXSquare,
    PushScaledX, // value times x
    PushConstant, // kind: the constant's item code
    Add,
    Subtract,
    Multiply,
    AddNumber,
    SubtractNumber,
    MultiplyNumber,
    DivideNumber,
    ReverseSubtractNumber,
    AddX,
    SubtractX,
    MultiplyX,
    ReverseSubtractX,
    AddXSquare,
    SubtractXSquare,
    MultiplyXSquare,
    Square,
    Cube,
    CubeX, // x pushed and cubed
    // Two steps in one, where a push of x, a number or value times x is followed by the
    // step that takes it (see fusePairs): x + value, x - value, value + x, value - x,
    // value + x^2, value - x^2, value * x^2, and the value below plus, minus or times
    // value * x.
    PushXPlusNumber,
    PushXMinusNumber,
    PushNumberPlusX,
    PushNumberMinusX,
    PushNumberPlusXSquare,
    PushNumberMinusXSquare,
    PushScaledXSquare,
    AddScaledX,
    SubtractScaledX,
    MultiplyScaledX,
    // The steps of a row: its one-operand value of the accumulator, or of x pushed, and
    // its two-operand value of the value below and the accumulator, the accumulator and a
    // number, a number and the accumulator, the accumulator and x, x and the accumulator.
    Unary,
    UnaryX,
    Binary,
    BinaryNumber,
    ReverseBinaryNumber,
    BinaryX,
    ReverseBinaryX,
    Finish, // closes every folded form: the row evaluator stops at it
};

// The steps with a fixed operation, before the steps of the rows.
constexpr int fixedCodeCount = Unary;

// A code that pushes x and then does its operation on it, and the code of that operation.
constexpr bool isOfX(int code)
{
    return code == CubeX || code == UnaryX;
}
constexpr Code operationOfX(int code)
{
    return code == CubeX ? Cube : Unary;
}

// The value of a constant item (a, b, c, d, m or k) in the set.
inline double constantValue(const KwConstantSet *set, int kind)
{
    const KwConstant *c = set->constant(kind == KwItem::ConstK ? 5 : kind - KwItem::ConstA);
    return c ? c->numericValue() : 0.0;
}

// The point evaluator's chain of steps for the folded form code.
QVector<KwExecArray::ChainStep> buildChain(const QVector<KwExecArray::FastOp> &code);

} // namespace KwFastForm
