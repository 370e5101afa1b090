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

// Runs a postfix program at (x, y) as evaluateProgram does (the same value, bit for
// bit) and carries the derivatives along. y counts as a constant.
KwJet evaluateProgramJet(const KwExecArray &program, double x, double y, double angleFactor,
                         const KwConstantSet *constants);
