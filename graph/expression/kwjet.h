#pragma once

#include "graph/expression/kwexec.h"

class KwConstantSet;

// A program's value at a point with its first and second derivatives there, taken with
// respect to the first argument by the chain rule through every item (not by
// differences), so they hold as many digits as the value does.
struct KwJet
{
    // emptyValue where the program is undefined, as evaluateProgram gives it.
    double value = emptyValue;
    // NaN where the program has no derivative at the point although it has a value (the
    // corner of |x|, the jump of gint x at a whole number); +-infinity where the slope
    // is vertical (sqrt x at 0, asin x at 1).
    double first = 0.0;
    double second = 0.0;

    bool isDefined() const;
    bool isSmooth() const;
};

// How far each part of a jet may lie from the exact value and derivatives of the
// program's expression at the same argument, by the roundings of its items: small
// beside the parts where they are well conditioned, as large as the parts themselves
// where cancellation leaves only rounding ((x^2 - 9)/(x + 3) within 1e-13 of -3).
// Infinite where a part has no bound (beside a place the program is not defined).
struct KwJetError
{
    double value = 0.0;
    double first = 0.0;
    double second = 0.0;
};

// Runs a postfix program at (x, y) as evaluateProgram does (the same value, bit for
// bit) and carries the derivatives along. y counts as a constant.
KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants);
// The same jet, with bounds on its roundings in error (x and y taken as exact, the
// numbers of the program as the decimals they were typed as). Some ten times the work
// of the jet alone: for the few places where the digits of a result are shown or a
// change of sign may be rounding.
KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants, KwJetError &error);

// The divisors of the program's divisions (and the bases of its powers to a negative
// number), each a program of its own in the same arguments: where one is 0 the
// program has no value, although the curve may pass on either side (a hole).
QVector<KwExecArray> divisorPrograms(const KwExecArray &program);
