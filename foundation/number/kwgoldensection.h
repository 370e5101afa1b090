#pragma once

#include <cmath>

// The bracket and last probes of a golden-section search.
struct KwGoldenSection
{
    double left = 0;
    double right = 0;
    double c = 0; // the inner probe nearer left, f(c) in fc
    double d = 0; // the inner probe nearer right, f(d) in fd
    double fc = 0;
    double fd = 0;
};

// Golden-section search on [left, right]: while goOn(step, section) holds, the bracket
// shrinks towards c where keepC(fc, fd) says so and towards d otherwise, each step
// costing one evaluation of f. The callers choose the order (a minimum, a maximum, ties)
// and when to stop; the result is where the search stood when it stopped.
template <class F, class KeepC, class GoOn>
KwGoldenSection goldenSection(double left, double right, const F &f, const KeepC &keepC, const GoOn &goOn)
{
    const double g = (std::sqrt(5.0) - 1) / 2;
    KwGoldenSection s;
    s.left = left;
    s.right = right;
    s.c = right - g * (right - left);
    s.d = left + g * (right - left);
    s.fc = f(s.c);
    s.fd = f(s.d);
    for (int step = 0; goOn(step, s); ++step) {
        if (keepC(s.fc, s.fd)) {
            s.right = s.d;
            s.d = s.c;
            s.fd = s.fc;
            s.c = s.right - g * (s.right - s.left);
            s.fc = f(s.c);
        } else {
            s.left = s.c;
            s.c = s.d;
            s.fc = s.fd;
            s.d = s.left + g * (s.right - s.left);
            s.fd = f(s.d);
        }
    }
    return s;
}
