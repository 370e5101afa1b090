#include "graph/functions/kwcurveanalysis.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>

namespace {

// Halvings of a bracket: enough to reach neighbouring doubles from any sample spacing,
// and to come within 1e-60 of an end at 0, where doubles lie ever closer.
constexpr int halvings = 200;
// Probes beside a place, a decade closer each, at most.
constexpr int decades = 40;
// A slope at most this is level (an inflection there is a horizontal one).
constexpr double levelSlope = 1e-4;

double component(const KwJet &j, int quantity)
{
    return quantity == 0 ? j.value : (quantity == 1 ? j.first : j.second);
}

bool positive(double v)
{
    return v >= 0.0;
}

// Whether two limits are one value, within what the arithmetic of values of their size
// leaves between the two sides of a continuous place.
bool sameLimit(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

bool KwCurveAnalysis::nearZero(double value, double scale)
{
    return std::fabs(value) <= 1e-9 * std::max(1.0, scale);
}

KwCurveAnalysis::Side KwCurveAnalysis::side(double x, int direction, double reach) const
{
    Side s;
    double values[decades], slopes[decades], places[decades];
    int n = 0;
    // Not closer than a thousand steps of the doubles at x, nor than 1e-11 of the reach:
    // nearer, the distance itself is rounded, which bends the steps by which a root of it
    // comes to its limit, or is lost within what the curve's own terms hold (x - 2 at
    // x = 1e-30 is -2, which would take sqrt(4 - (x - 2)^2) past the end it has at 0).
    const double closest = std::max(1e3 * std::fabs(std::nextafter(x, direction * HUGE_VAL) - x), 1e-11 * reach);
    double delta = reach;
    for (int k = 0; k < decades; ++k) {
        delta /= 10;
        if (delta < closest)
            break;
        const double t = x + direction * delta;
        const KwJet j = jet(t);
        if (!j.isDefined()) {
            n = 0; // only the unbroken run next to x tells how the curve comes to it
            continue;
        }
        values[n] = j.value;
        slopes[n] = j.first;
        places[n] = t;
        ++n;
    }
    // Probes so close that rounding is most of what they hold ((x^2 - 9)/(x + 3) within
    // 1e-8 of -3) tell nothing of how the curve comes to the place: their noise grows as
    // the distance shrinks, as a curve running off would. The slopes' rounding grows
    // sooner, so they may have fewer probes to go by than the values.
    int slopesHeld = n;
    if (m_bounded) {
        KwJetError bounds[decades];
        int bounded = n; // probes from here on have their bounds in bounds
        const auto rounding = [&](int k, int quantity) {
            for (; bounded > k; --bounded)
                m_bounded(places[bounded - 1], bounds[bounded - 1]);
            const double part = quantity == 0 ? values[k] : slopes[k];
            const double bound = quantity == 0 ? bounds[k].value : bounds[k].first;
            return std::isfinite(part) && !(bound <= 1e-7 * std::max(1.0, std::fabs(part)));
        };
        while (n >= 3 && rounding(n - 1, 0))
            --n;
        slopesHeld = n;
        while (slopesHeld >= 3 && rounding(slopesHeld - 1, 1))
            --slopesHeld;
    }
    if (n < 3)
        return s;
    // Growing without bound: over the run of probes next to the place the size never
    // falls, and it grows a thousandfold (up to a window the evaluator leaves out, as
    // tan's) or its steps, more than rounding, do not shrink (ln x at 0 grows by ln 10 a
    // decade). A probe farther off may lie beyond a root beside a pole.
    const auto grows = [](const double *v, int n) {
        int first = n - 1;
        while (first > 0 && std::fabs(v[first]) >= std::fabs(v[first - 1]) * (1 - 1e-12))
            --first;
        if (n - first < 3)
            return false;
        const double size = std::fabs(v[n - 1]);
        const int middle = first + (n - first) / 2;
        const double last = std::fabs(v[n - 1] - v[n - 2]), earlier = std::fabs(v[middle] - v[middle - 1]);
        return std::isinf(size) || size >= 1e3 * std::max(1.0, std::fabs(v[first]))
                || (last > 1e-6 * std::max(1.0, size) && last >= 0.5 * earlier);
    };
    // Coming to a limit: the last step is below rounding of the values' size, or the
    // steps shrink by a steady factor, as a root of the distance does (x^(1/3) at 0
    // moves by a factor 10^(1/3) a decade), whose sum ahead gives the limit.
    const auto settles = [](const double *v, int n, double &limit) {
        if (!std::isfinite(v[n - 1]))
            return false;
        const double last = v[n - 1] - v[n - 2];
        limit = v[n - 1];
        if (std::fabs(last) <= 1e-6 * std::max(1.0, std::fabs(v[n - 1])))
            return true;
        if (n < 5)
            return false;
        double ratio = 0.0;
        for (int k = n - 3; k < n; ++k) {
            const double step = v[k] - v[k - 1], before = v[k - 1] - v[k - 2];
            if (before == 0.0)
                return false;
            ratio = step / before;
            if (!(ratio > 0.0 && ratio <= 0.8))
                return false;
        }
        limit = v[n - 1] + last * ratio / (1 - ratio);
        return true;
    };
    double limit = 0.0;
    if (grows(values, n)) {
        s.state = Side::Diverges;
        s.limit = values[n - 1] > 0 ? HUGE_VAL : -HUGE_VAL;
    } else if (settles(values, n, limit)) {
        s.state = Side::Converges;
        s.limit = limit;
    } else {
        s.state = Side::Wild;
    }
    if (slopesHeld < 3)
        return s;
    for (int k = 0; k < slopesHeld; ++k)
        if (std::isnan(slopes[k]))
            return s;
    if (grows(slopes, slopesHeld)) {
        s.slopeSettles = true;
        s.slopeLimit = slopes[slopesHeld - 1] > 0 ? HUGE_VAL : -HUGE_VAL;
    } else if (settles(slopes, slopesHeld, limit)) {
        s.slopeSettles = true;
        s.slopeLimit = limit;
    }
    return s;
}

KwCurveAnalysis::Edge KwCurveAnalysis::valueEdge(double x, double u) const
{
    for (int k = 0; k < halvings; ++k) {
        const double m = x + (u - x) / 2;
        if (m == x || m == u)
            break;
        if (jet(m).isDefined())
            x = m;
        else
            u = m;
    }
    return {x, u};
}

void KwCurveAnalysis::add(Kind kind, double x, double y)
{
    for (const Feature &f : m_features)
        if (f.kind == kind && std::fabs(f.x - x) <= 1e-9 * std::max({1.0, std::fabs(x), m_spacing}))
            return;
    m_features.push_back({kind, x, y});
}

std::vector<KwCurveAnalysis::Feature> KwCurveAnalysis::run(const std::vector<double> &given)
{
    m_features.clear();
    std::vector<double> x = given;
    const int n = int(x.size());
    if (n < 2)
        return m_features;
    m_spacing = (x.back() - x.front()) / (n - 1);
    std::vector<KwJet> j(static_cast<size_t>(n));
    std::vector<double> sizes;
    for (int i = 0; i < n; ++i) {
        j[size_t(i)] = jet(x[size_t(i)]);
        // A corner or step on a sample is moved off it, into the interval on its
        // right, where the changes of sign beside it place it.
        for (int k = 0; k < 3 && j[size_t(i)].isDefined() && !j[size_t(i)].isSmooth() && i + 1 < n; ++k) {
            x[size_t(i)] += 1e-6 * (x[size_t(i) + 1] - x[size_t(i)]);
            j[size_t(i)] = jet(x[size_t(i)]);
        }
        // So is a value, slope or second derivative that is exactly 0 on the sample (a
        // parameter sampled in steps of 1/80 meets t = 2 exactly), which no interval
        // would hold: by a millionth of a millionth of the spacing (at least to the next
        // double), which leaves the rounding beside a root of higher order as it was
        // and keeps clear of the tiny numbers beside 0, whose powers underflow.
        // A part that is 0 throughout (the second derivative of a line) is no place to
        // move off.
        const auto zeroOn = [&](const KwJet &at) {
            if (at.value != 0.0 && at.first != 0.0 && at.second != 0.0)
                return false;
            const KwJet ahead = jet(x[size_t(i) + 1]);
            return (at.value == 0.0 && ahead.value != 0.0) || (at.first == 0.0 && ahead.first != 0.0)
                   || (at.second == 0.0 && ahead.second != 0.0);
        };
        for (int k = 0; k < 4 && i > 0 && i + 1 < n && j[size_t(i)].isSmooth() && zeroOn(j[size_t(i)]); ++k) {
            const double next = x[size_t(i) + 1];
            x[size_t(i)] = std::max(std::nextafter(x[size_t(i)], next), x[size_t(i)] + 1e-12 * (next - x[size_t(i)]));
            j[size_t(i)] = jet(x[size_t(i)]);
        }
        if (j[size_t(i)].isDefined())
            sizes.push_back(std::fabs(j[size_t(i)].value));
    }
    // The size of the curve's values: their median, which a sample beside a pole
    // leaves alone.
    if (!sizes.empty())
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    m_scale = std::max(1.0, sizes.empty() ? 0.0 : sizes[sizes.size() / 2]);
    const auto defined = [&](int i) { return j[size_t(i)].isDefined(); };
    int i = 0;
    if (!defined(0)) {
        while (i < n && !defined(i))
            ++i;
        if (i == n)
            return m_features;
        end(valueEdge(x[size_t(i)], x[size_t(i) - 1]), +1);
    }
    while (i + 1 < n) {
        if (defined(i + 1)) {
            examine(x[size_t(i)], x[size_t(i) + 1], j[size_t(i)], j[size_t(i) + 1]);
            ++i;
            continue;
        }
        int k = i + 1;
        while (k < n && !defined(k))
            ++k;
        if (k == n) {
            end(valueEdge(x[size_t(i)], x[size_t(i) + 1]), -1);
            break;
        }
        gap(x[size_t(i)], x[size_t(i) + 1], x[size_t(k) - 1], x[size_t(k)]);
        i = k;
    }
    for (double place : m_singular)
        if (place > x.front() && place < x.back())
            singularPlace(place);
    clearBesideHoles();
    std::stable_sort(m_features.begin(), m_features.end(),
                     [](const Feature &a, const Feature &b) { return a.x < b.x; });
    mergeTouchingRoots();
    return m_features;
}

void KwCurveAnalysis::singularPlace(double x)
{
    // No sample need come near the place, nor the values beside it show any rounding
    // (x(x - 7)/(x - 7) is x to the last digit), and the place need not be a double (the
    // divisor x^2 - 2 is 0 at sqrt 2): how the curve comes to it from each side tells.
    const Side left = side(x, -1, m_spacing), right = side(x, +1, m_spacing);
    if (left.state == Side::Diverges || right.state == Side::Diverges)
        add(Kind::Asymptote, x, 0.0);
    else if (left.state == Side::Converges && right.state == Side::Converges && sameLimit(left.limit, right.limit))
        add(Kind::Hole, x, limitAt(x));
}

void KwCurveAnalysis::clearBesideHoles()
{
    // Within a hair of a hole the values are rounding ((x^2 - 9)/(x + 3) bends either
    // way within 1e-5 of -3), and a turn the curve would have at the hole (sin x / x at
    // 0) is at no point of it.
    std::vector<Feature> holes;
    for (const Feature &f : m_features)
        if (f.kind == Kind::Hole)
            holes.push_back(f);
    if (holes.empty())
        return;
    const auto beside = [&](const Feature &f) {
        if (f.kind == Kind::Hole || f.kind == Kind::End)
            return false;
        for (const Feature &h : holes)
            if (std::fabs(f.x - h.x) <= std::max(1e-6 * std::max(1.0, std::fabs(h.x)), 1e-4 * m_spacing))
                return true;
        return false;
    };
    m_features.erase(std::remove_if(m_features.begin(), m_features.end(), beside), m_features.end());
}

double KwCurveAnalysis::limitAt(double x) const
{
    // Each side's value carried to x along its slope and bend (a step of Taylor's of the
    // second order), and the mean of the two: their cubic terms cancel, so the mean comes
    // to the limit as the fourth power of the distance, while beside a hole rounding
    // grows as the distance shrinks (and, quantised, may make two means agree by
    // chance). Of distances a quarter apart, the mean whose step from the one before and
    // whose own rounding and that one's are least gives it (-7 for (2x^2 + x - 6)/(x + 2)
    // at -2, not the -6.99999999990 of values 1e-5 away).
    double previous = std::nan(""), previousRounding = 0.0, best = std::nan(""), bestScore = HUGE_VAL;
    double h = m_spacing;
    for (int k = 0; k < 26; ++k, h /= 4) {
        if (x - h == x || x + h == x)
            break;
        KwJetError el, er;
        const KwJet l = m_bounded ? m_bounded(x - h, el) : jet(x - h);
        const KwJet r = m_bounded ? m_bounded(x + h, er) : jet(x + h);
        if (!l.isSmooth() || !r.isSmooth()) {
            previous = std::nan("");
            continue;
        }
        const double mean = ((l.value + h * l.first + h * h / 2 * l.second)
                             + (r.value - h * r.first + h * h / 2 * r.second)) / 2;
        const double rounding = ((el.value + h * el.first + h * h / 2 * el.second)
                                 + (er.value + h * er.first + h * h / 2 * er.second)) / 2;
        const double score = std::fabs(mean - previous) + rounding + previousRounding;
        if (std::isfinite(previous) && score < bestScore) {
            bestScore = score;
            best = mean;
        }
        previous = mean;
        previousRounding = rounding;
    }
    if (std::isfinite(best))
        return best;
    const Side left = side(x, -1, m_spacing), right = side(x, +1, m_spacing);
    return (left.limit + right.limit) / 2;
}

void KwCurveAnalysis::mergeTouchingRoots()
{
    // Beside a root of higher order ((x + 1)(x - 2)^2 written out at 2) the value is
    // rounding, whose sign changes a few times within 1e-8 of it (within 1e-3 of a
    // fifth-order one): those changes are the one root, which the turn or flat
    // inflection there places exactly.
    const auto anchored = [this](const Feature &root) {
        for (const Feature &f : m_features)
            if (f.kind != Kind::Root && f.kind != Kind::End && f.kind != Kind::Asymptote && f.x == root.x)
                return true;
        return false;
    };
    const auto rounding = [this](double a, double b) {
        for (int k = 1; k < 8; ++k) {
            const KwJet j = jet(a + (b - a) * k / 8);
            if (!j.isDefined() || std::fabs(j.value) > 1e-11 * m_scale)
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < m_features.size(); ++i) {
        if (m_features[i].kind != Kind::Root)
            continue;
        for (size_t k = i + 1; k < m_features.size() && m_features[k].x - m_features[i].x <= m_spacing; ++k) {
            if (m_features[k].kind != Kind::Root || !rounding(m_features[i].x, m_features[k].x))
                continue;
            // Keep the root the turn or inflection placed; of two others, the first.
            const bool keepLater = anchored(m_features[k]) && !anchored(m_features[i]);
            if (keepLater)
                std::swap(m_features[i], m_features[k]);
            m_features.erase(m_features.begin() + long(k));
            --k;
        }
    }
    std::stable_sort(m_features.begin(), m_features.end(),
                     [](const Feature &a, const Feature &b) { return a.x < b.x; });
}

bool KwCurveAnalysis::changesSign(int quantity, double x, int before) const
{
    if (!m_bounded)
        return true;
    // The sign on each side where the quantity first stands out from its rounding, at
    // places ever farther off: 2 where that cannot tell (no value, no derivative).
    const auto clearSign = [&](int direction) {
        double delta = std::max(4 * std::fabs(std::nextafter(x, direction * HUGE_VAL) - x), 1e-17 * m_spacing);
        for (int k = 0; k < 24 && delta <= 2 * m_spacing; ++k, delta *= 10) {
            KwJetError e;
            const KwJet j = m_bounded(x + direction * delta, e);
            const double g = component(j, quantity);
            if (!j.isDefined() || std::isnan(g))
                return 2;
            const double bound = quantity == 0 ? e.value : (quantity == 1 ? e.first : e.second);
            if (std::fabs(g) > 2 * bound)
                return g > 0 ? 1 : -1;
        }
        return 0;
    };
    const int left = clearSign(-1);
    if (left == 2)
        return true;
    const int right = clearSign(+1);
    return right == 2 || (left == before && right == -before);
}

void KwCurveAnalysis::examine(double a, double b, const KwJet &ja, const KwJet &jb)
{
    // Most sample intervals hold no change of any of the three.
    bool any = false;
    for (int quantity = 0; quantity < 3 && !any; ++quantity) {
        const double ga = component(ja, quantity), gb = component(jb, quantity);
        any = std::isnan(ga) || std::isnan(gb) || (ga > 0) != (gb > 0) || ga == 0 || gb == 0;
    }
    if (!any)
        return;
    // The inflections split the interval where the slope is monotone, the turning points
    // where the value is: each piece then holds at most one change of the next quantity
    // down, and two roots within one sample interval are both found.
    std::vector<double> at{a, b};
    std::vector<KwJet> jets{ja, jb};
    for (int quantity = 2; quantity >= 0; --quantity) {
        std::vector<double> nextAt{at.front()};
        std::vector<KwJet> nextJets{jets.front()};
        const auto sign = [&](size_t k) {
            const double g = component(jets[k], quantity);
            return std::isnan(g) ? 2 : (g > 0 ? 1 : (g < 0 ? -1 : 0));
        };
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            const int sa = sign(k), sb = sign(k + 1);
            // The quantity 0 on the spot between two places of opposite signs changes its
            // sign there. A 0 at the first or last place, or along a stretch (gint x on
            // [0, 1)), changes nothing: a turn at the end of a domain is no turn.
            if (sb == 0 && (sa == 1 || sa == -1) && k + 2 < at.size() && sign(k + 2) == -sa
                && significant(quantity, jets[k], jets[k + 2]) && changesSign(quantity, at[k + 1], sa)) {
                classifyChange(quantity, at[k + 1], at[k], at[k + 2], jets[k], jets[k + 2]);
            }
            if ((sa == 1 || sa == -1) && sb == -sa && significant(quantity, jets[k], jets[k + 1])) {
                double c = 0.0, below = 0.0, above = 0.0;
                if (!changeOfSign(quantity, at[k], at[k + 1], c, below, above)) {
                    // A gap inside, taken as such with what lies beside it.
                    if (m_depth < 16) {
                        ++m_depth;
                        gap(a, c, c, b);
                        --m_depth;
                    }
                    return;
                }
                // A change rounding alone makes (beside a hole, the slope of
                // (x^2 - 25)/(x - 5) is some -1e12 at 5 - 4e-14) is none.
                if (!changesSign(quantity, c, sa)) {
                    nextAt.push_back(at[k + 1]);
                    nextJets.push_back(jets[k + 1]);
                    continue;
                }
                const bool through = classifyChange(quantity, c, at[k], at[k + 1], jets[k], jets[k + 1]);
                // The place splits the piece for the next quantity. A pole, jump or
                // corner there is stepped over, the derivatives taken beside it on either
                // side (a root beside a pole within one sample interval, as 1/x - 2000
                // has).
                const KwJet jc = jet(c);
                if (through && jc.isSmooth()) {
                    if (c > at[k] && c < at[k + 1]) {
                        nextAt.push_back(c);
                        nextJets.push_back(jc);
                    }
                } else for (int sideOf = 0; sideOf < 2; ++sideOf) {
                    const double from = sideOf == 0 ? below : above;
                    const double towards = sideOf == 0 ? at[k] : at[k + 1];
                    double t = from, step = 2 * std::fabs(std::nextafter(from, towards) - from);
                    for (int tries = 0; tries < 60; ++tries, step *= 2) {
                        if (!(t > at[k] && t < at[k + 1]))
                            break;
                        const KwJet jt = jet(t);
                        if (jt.isSmooth()) {
                            if (nextAt.back() < t) {
                                nextAt.push_back(t);
                                nextJets.push_back(jt);
                            }
                            break;
                        }
                        t = from + (towards < from ? -step : step);
                    }
                }
            }
            nextAt.push_back(at[k + 1]);
            nextJets.push_back(jets[k + 1]);
        }
        at.swap(nextAt);
        jets.swap(nextJets);
    }
}

bool KwCurveAnalysis::significant(int quantity, const KwJet &a, const KwJet &b) const
{
    // A quantity that is 0 all along, as computed, changes its sign by rounding alone:
    // the second derivative of (x^2 - 1)/(x - 1), the slope of sin^2 x + cos^2 x. Its
    // change counts only where it stands out from what the rounding of the quantities
    // above it leaves.
    const double g = std::max(std::fabs(component(a, quantity)), std::fabs(component(b, quantity)));
    switch (quantity) {
    case 0:
        return g > 1e-13 * m_scale;
    case 1:
        return g > 1e-12 * m_scale / m_spacing;
    default:
        return g > 1e-9 * (std::fabs(a.first) + std::fabs(b.first)) + 1e-12 * m_scale / (m_spacing * m_spacing);
    }
}

bool KwCurveAnalysis::changeOfSign(int quantity, double a, double b, double &at, double &below, double &above)
{
    // Halving keeps the change between two places whatever the curve does there: at a
    // corner, a pole or a root of higher order it still ends on neighbouring doubles.
    double l = a, r = b;
    KwJet jl = jet(l), jr = jet(r);
    const bool left = positive(component(jl, quantity));
    for (int k = 0; k < halvings; ++k) {
        const double m = l + (r - l) / 2;
        if (m == l || m == r)
            break;
        const KwJet jm = jet(m);
        if (!jm.isDefined()) {
            // The curve has no value here: a pole the evaluator leaves out, a hole, or a
            // stretch of no values, between two places that have them.
            at = m;
            return false;
        }
        const double g = component(jm, quantity);
        if (std::isnan(g)) {
            at = below = above = m; // the corner or step itself
            return true;
        }
        if (positive(g) == left) {
            l = m;
            jl = jm;
        } else {
            r = m;
            jr = jm;
        }
    }
    at = std::fabs(component(jl, quantity)) <= std::fabs(component(jr, quantity)) ? l : r;
    // A change at 0 itself (x, x^3 - x) is left some 1e-62 beside it.
    if (l <= 0.0 && r >= 0.0 && at != 0.0) {
        const KwJet j0 = jet(0.0);
        if (j0.isDefined() && component(j0, quantity) == 0.0)
            at = 0.0;
    }
    below = l;
    above = r;
    return true;
}

bool KwCurveAnalysis::classifyChange(int quantity, double c, double a, double b, const KwJet &ja,
                                     const KwJet &jb)
{
    const double reach = std::max(b - a, m_spacing);
    const Side left = side(c, -1, reach), right = side(c, +1, reach);
    if (left.state == Side::Diverges || right.state == Side::Diverges) {
        add(Kind::Asymptote, c, 0.0);
        return false;
    }
    if (left.state != Side::Converges || right.state != Side::Converges || !sameLimit(left.limit, right.limit))
        return false; // a jump, or a place the curve does not come to
    const KwJet jc = jet(c);
    const double y = jc.isDefined() ? jc.value : (left.limit + right.limit) / 2;
    const double scale = std::max(std::fabs(ja.value), std::fabs(jb.value));
    switch (quantity) {
    case 0:
        if (nearZero(y, scale))
            add(Kind::Root, c, 0.0);
        break;
    case 1:
        add(ja.first < 0 ? Kind::Minimum : Kind::Maximum, c, y);
        // A turn on the axis touches it: a root of even order, or a corner on it.
        if (nearZero(y, scale))
            add(Kind::Root, c, 0.0);
        break;
    default:
        if (!left.slopeSettles || !right.slopeSettles)
            return true;
        if (std::isinf(left.slopeLimit) && std::isinf(right.slopeLimit)) {
            if ((left.slopeLimit > 0) == (right.slopeLimit > 0))
                add(Kind::SteepInflection, c, y);
        } else if (sameLimit(left.slopeLimit, right.slopeLimit)) {
            const double slope = jc.isSmooth() ? jc.first : left.slopeLimit;
            add(std::fabs(slope) <= levelSlope ? Kind::LevelInflection : Kind::Inflection, c, y);
        } else {
            break;
        }
        // An inflection on the axis crosses it there ((x - 2)^3 written out, at 2).
        if (nearZero(y, scale))
            add(Kind::Root, c, 0.0);
        break;
    }
    return true;
}

void KwCurveAnalysis::gap(double definedLeft, double undefinedLeft, double undefinedRight, double definedRight)
{
    const Edge leftEdge = valueEdge(definedLeft, undefinedLeft);
    const Edge rightEdge = valueEdge(definedRight, undefinedRight);
    const double l = leftEdge.defined, r = rightEdge.defined, width = r - l;
    const Side left = side(l, -1, m_spacing), right = side(r, +1, m_spacing);
    const double middle = l + width / 2;
    if (left.state == Side::Diverges && right.state == Side::Diverges && width <= 0.05 * m_spacing) {
        // One pole, with or without a window the evaluator leaves out around it (tan x
        // within 1e-8 of it, x^-2 where x^2 is below 1e-9).
        add(Kind::Asymptote, middle, 0.0);
    } else if (width <= 1e-6 * m_spacing) {
        // One place without a value: a pole on one side or a hole.
        if (left.state == Side::Diverges || right.state == Side::Diverges)
            add(Kind::Asymptote, middle, 0.0);
        else if (left.state == Side::Converges && right.state == Side::Converges && sameLimit(left.limit, right.limit))
            add(Kind::Hole, middle, limitAt(middle));
    } else {
        end(leftEdge, -1);
        end(rightEdge, +1);
    }
    // What lies between the samples beside the gap and its edges.
    if (m_depth < 16) {
        ++m_depth;
        if (l > definedLeft)
            examine(definedLeft, l, jet(definedLeft), jet(l));
        if (r < definedRight)
            examine(r, definedRight, jet(r), jet(definedRight));
        --m_depth;
    }
}

void KwCurveAnalysis::end(const Edge &edge, int inward)
{
    const Side s = side(edge.defined, inward, m_spacing);
    if (s.state == Side::Diverges) {
        add(Kind::Asymptote, edge.defined, 0.0);
        return;
    }
    if (s.state != Side::Converges)
        return;
    // The end itself lies on the curve unless the curve only comes close to it: the
    // end is the rounder of the two places the halving left (1 for (x - 1) ln(x - 1),
    // 0 for x ln x and sqrt x), which has a value or not; an end between two doubles
    // of many digits (sqrt(2 - x^2) at sqrt 2) is taken to be on the curve.
    const auto round = [](double v) { return v == 0.0 || QString::number(v, 'g', 12).toDouble() == v; };
    double at = edge.defined;
    if (std::fabs(edge.defined) < 1e-30)
        at = 0.0;
    else if (round(edge.undefined) && !round(edge.defined))
        at = edge.undefined;
    const KwJet j = jet(at);
    if (!j.isDefined())
        return;
    // An end on the axis (sqrt(9 - x^2) at 3) meets it there. At an end between two
    // doubles the curve runs like a root of its distance from the end, which leaves the
    // value there some 1e-8 off 0.
    if (std::fabs(j.value) <= 1e-7 * m_scale) {
        add(Kind::Root, at, 0.0);
        add(Kind::End, at, 0.0);
    } else {
        add(Kind::End, at, j.value);
    }
}
