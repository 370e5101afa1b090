#pragma once

class KwConstantSet;

// What the constant controller asks of the function graph it sits beside. The graph
// answers for its shown functions and its overlays.
class KwConstantGraph
{
public:
    virtual ~KwConstantGraph() = default;
    virtual bool is3D() const = 0;
    // The item code of a constant; -1 asks for any constant.
    virtual bool functionsUseConstant(int code) const = 0;
    // Variable 1 to 6 (x, y, z, r, t, theta) in the given mode; -1 asks for any.
    virtual bool functionsUseVariable(bool is3D, int number) const = 0;
    // One of the integral overlays turns its area into a solid of revolution.
    virtual bool hasSolidOfRevolution() const = 0;
    // Marks active in the set exactly the constants a to k the graph uses, which the
    // controller then lists; whether any is.
    virtual bool updateConstantsInUse(KwConstantSet *set) = 0;
};
