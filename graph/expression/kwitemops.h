#pragma once

class KwConstantSet;

// What one item of a program does to its operands, as every evaluator of programs (the
// point and row evaluators, the evaluator of derivatives) computes it, so that they all
// give the same values.
namespace KwItemOps {

// 1 for an item taking one operand, 2 for one taking two, 0 for any other.
int operandCount(int kind);
// The value of a one-operand item; angleFactor converts the plane's angle unit to
// radians. Sets undefined where the item has no value.
double unary(int kind, double operand, double angleFactor, bool &undefined);
// The value of a two-operand item (left operand o, right operand m).
double binary(int kind, double o, double m, bool &undefined);
// The value an operand item pushes (x, y and the constants excepted): a number, pi, e.
double constantValue(const KwConstantSet *constants, int kind);

} // namespace KwItemOps
