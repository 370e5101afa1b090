#pragma once

#include "graph/expression/kwjet.h"

#include <functional>
#include <vector>

// The remarkable places of a curve y = f(x) over an interval, found from its values and
// derivatives (a program's jet) rather than from differences of samples: where it
// crosses or touches the axis, turns (smoothly or at a corner), bends the other way,
// runs off to infinity or has a hole, and where it ends inside the interval. Each is
// placed to the last digit the arithmetic holds, and each place is given once.
class KwCurveAnalysis
{
public:
    using Probe = std::function<KwJet(double)>;
    // The jet with bounds on its rounding (KwJetError), for the places where a change of
    // sign may be rounding alone.
    using BoundedProbe = std::function<KwJet(double, KwJetError &)>;

    enum class Kind {
        Root,            // crosses or touches the x axis
        Minimum,
        Maximum,
        Inflection,      // the second derivative changes sign
        LevelInflection, // an inflection where the curve is level
        SteepInflection, // an inflection where the curve is vertical (x^(1/3) at 0)
        Asymptote,       // the curve runs off to infinity beside the place
        Hole,            // one missing point of an otherwise continuous curve
        End,             // the curve stops (its value), the domain going on without it
    };

    struct Feature
    {
        Kind kind;
        double x;
        double y;
    };

    explicit KwCurveAnalysis(Probe probe, BoundedProbe bounded = {})
        : m_probe(std::move(probe)), m_bounded(std::move(bounded))
    {
    }

    // Places where the program may have no value at one point although the curve goes
    // on beside it, as where a divisor is 0 ((x^2 - 9)/(x + 3) at -3, x(x - 7)/(x - 7) at
    // 7): run looks at each inside the interval, whether its samples come near or not.
    void setSingularPlaces(std::vector<double> places) { m_singular = std::move(places); }

    // Looks over the samples' arguments (ascending) and what lies between them. The
    // first and last argument close the interval: the curve is not followed past them.
    std::vector<Feature> run(const std::vector<double> &arguments);

    // The value the curve tends to at x from both sides, where it has a hole.
    double limitAt(double x) const;

    // How the curve behaves beside x on one side (-1 left, +1 right), from values ever
    // closer to x, starting a distance reach away.
    struct Side
    {
        enum State { Undefined, Converges, Diverges, Wild };
        State state = Undefined;
        double limit = 0.0;       // the value it tends to (Converges)
        double slopeLimit = 0.0;  // what the slope tends to, +-infinity for a vertical one
        bool slopeSettles = false;
    };
    Side side(double x, int direction, double reach) const;

    // Whether f crosses or touches 0 at x from what it tends to beside x: the limits
    // within the rounding of values of the given size.
    static bool nearZero(double value, double scale);

private:
    KwJet jet(double x) const { return m_probe(x); }
    // Whether the quantity changes its sign at x from before (1 or -1) to the other, as
    // the places beside x show where it stands out from its rounding; rounding alone
    // changes it beside a hole (true without a bounded probe).
    bool changesSign(int quantity, double x, int before) const;
    // Where a place of the list may be a hole or a pole.
    void singularPlace(double x);
    // Drops what was found beside a hole from rounding alone, or at the hole, which is no
    // point of the curve.
    void clearBesideHoles();
    void examine(double a, double b, const KwJet &ja, const KwJet &jb);
    // Where the quantity (0 value, 1 slope, 2 second derivative) changes sign between
    // a and b, and the last bracket around it (on the two sides of a pole); false, with
    // a place without a value in at, when the curve has no value somewhere between.
    bool changeOfSign(int quantity, double a, double b, double &at, double &below, double &above);
    // Whether the quantity's change of sign between two places is more than rounding.
    bool significant(int quantity, const KwJet &a, const KwJet &b) const;
    // Adds what the change of sign at `at` makes of the place; false where the curve
    // does not pass through it (a pole or a jump).
    bool classifyChange(int quantity, double at, double a, double b, const KwJet &ja, const KwJet &jb);
    void gap(double definedLeft, double undefinedLeft, double undefinedRight, double definedRight);
    // Where the curve stops between a place with a value and one without: the last
    // place found with a value and the first without, as close as halving brings them.
    struct Edge
    {
        double defined;
        double undefined;
    };
    Edge valueEdge(double x, double u) const;
    void end(const Edge &edge, int inward);
    void add(Kind kind, double x, double y);
    void mergeTouchingRoots();

    Probe m_probe;
    BoundedProbe m_bounded;
    std::vector<double> m_singular;
    std::vector<Feature> m_features;
    double m_spacing = 1.0;
    double m_scale = 1.0;
    int m_depth = 0;
};
