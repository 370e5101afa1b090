#pragma once

#include <QtCore/QChar>

// What the number-text and calculator code needs of a graph's constants a, b, c, d
// and m. The constant set of the graph code implements it, so that this library does
// not depend on the graph library above it.
class KwConstantLookup
{
public:
    virtual ~KwConstantLookup() = default;

    // True for a letter that names one of the constants.
    virtual bool hasConstant(QChar letter) const = 0;
    // The constant's value text read as a number; 0 for a letter without a constant.
    virtual double constantValue(QChar letter) const = 0;
    // The constant's replace flag as it was; the flag is true afterwards. False for a
    // letter without a constant.
    virtual bool takeReplaceFlag(QChar letter) = 0;
};
