#!/usr/bin/env python3
"""Writes tst_inversecurves_sweep.h: random curves x = f(y) (polynomials, sines,
exponentials, bells, square roots), each with what the graph must show of it as the
curve it draws, the point (f(y), y), computed here with sympy (the derivatives) and
mpmath (40 digits) and written with 24:

- the tangent at a y: its point (f(y), y), its slope 1/f'(y) and intercept;
- the secant from that y to y + delta: the line through the two points;
- the arc length over a range of y: the integral of sqrt(1 + f'(y)^2).

Run from this folder: python3 inversecurves_sweep.py > tst_inversecurves_sweep.h
The same seed gives the same table."""

import random

import mpmath as mp
import sympy as sp

mp.mp.dps = 40
Y = sp.symbols('y', real=True)
rng = random.Random(225)


def coefficient(choices):
    v = rng.choice(choices)
    text = ('%g' % v)
    return text, sp.nsimplify(text)


def joined(*terms):
    """'x=' and the terms, each a sign and its text, as a teacher types them."""
    out = ''
    for t in terms:
        if not out:
            out = t[1:] if t.startswith('+') else t
        else:
            out += t
    return 'x=' + out


def signed(text, factor=True):
    """The term's sign and text; a factor 1 or -1 written as its sign alone."""
    if factor and text in ('1', '-1'):
        text = text[:-1]
    return text if text.startswith('-') else '+' + text


def random_curves():
    curves = []
    for _ in range(6):
        a, ra = coefficient([0.5, 1, 1.5, 2, -0.5, -1, -2])
        b, rb = coefficient([-3, -2, -1, 1, 2, 3])
        c, rc = coefficient([-4, -1, 0.5, 2, 3])
        curves.append(('parabola', joined(signed(a) + 'y^2', signed(b) + 'y', signed(c, False)), ra * Y ** 2 + rb * Y + rc))
    for _ in range(4):
        a, ra = coefficient([0.25, 0.5, -0.5, 1])
        b, rb = coefficient([-3, -1, 2])
        curves.append(('cubic', joined(signed(a) + 'y^3', signed(b) + 'y'), ra * Y ** 3 + rb * Y))
    for _ in range(5):
        a, ra = coefficient([1, 2, 3, -2])
        b, rb = coefficient([0.5, 1, 2, 3])
        c, rc = coefficient([-1, 0.5, 2])
        curves.append(('sine', joined(signed(a) + 'sin(' + b + 'y)', signed(c, False)), ra * sp.sin(rb * Y) + rc))
    for _ in range(4):
        a, ra = coefficient([0.5, 1, 2, -1])
        b, rb = coefficient([0.5, -0.5, 1, 0.3])
        curves.append(('exponential', joined(signed(a) + 'e^(' + b + 'y)'), ra * sp.exp(rb * Y)))
    for _ in range(3):
        a, ra = coefficient([2, 4, -3])
        curves.append(('bell', joined(a + '/(y^2+1)'), ra / (Y ** 2 + 1)))
    for _ in range(3):
        c, rc = coefficient([1, 4, 9])
        curves.append(('root', joined('sqrt(y+' + c + ')'), sp.sqrt(Y + rc)))
    return curves


def s24(v):
    return mp.nstr(mp.mpf(v), 24, min_fixed=-30, max_fixed=30)


def main():
    rows = []
    for family, entered, f in random_curves():
        fl = sp.lambdify(Y, f, 'mpmath')
        df = sp.lambdify(Y, sp.diff(f, Y), 'mpmath')
        low = -0.9 if family == 'root' else -4.0
        while True:
            at = round(rng.uniform(low, 4.0), 2) + 0.0
            y0 = mp.mpf(str(at))
            if abs(df(y0)) > 0.05:
                break
        delta = rng.choice(['0.5', '1', '-0.25', '1.5'])
        y1 = y0 + mp.mpf(delta)
        if family == 'root' and y1 <= -float(sp.N(-f.subs(Y, 0) ** 2)):
            delta = '1'
            y1 = y0 + 1
        px, slope = fl(y0), 1 / df(y0)
        intercept = y0 - slope * px
        qx = fl(y1)
        secant = (y1 - y0) / (qx - px)
        secantIntercept = y0 - secant * px
        lo = round(rng.uniform(low, 0.5), 1)
        hi = round(rng.uniform(1.0, 4.0), 1)
        length = mp.quad(lambda y: mp.sqrt(1 + df(y) ** 2), [mp.mpf(str(lo)), 0, mp.mpf(str(hi))])
        rows.append((family, entered, at, px, y0, slope, intercept, delta, secant, secantIntercept, lo, hi, length))

    print('// Written by inversecurves_sweep.py (sympy and mpmath); do not edit by hand.')
    print('#pragma once')
    print()
    print('// A random curve x = f(y) with its tangent at a y (point, slope, intercept), the')
    print('// secant from there to y + delta (slope, intercept) and its arc length over a')
    print('// range of y, all to 24 digits.')
    print('struct InverseSweepRow')
    print('{')
    print('    const char *family;')
    print('    const char *entered;')
    print('    const char *tangentAt;')
    print('    double x;')
    print('    double y;')
    print('    double slope;')
    print('    double intercept;')
    print('    const char *delta;')
    print('    double secantSlope;')
    print('    double secantIntercept;')
    print('    const char *arcFrom;')
    print('    const char *arcTo;')
    print('    double length;')
    print('};')
    print()
    print('const InverseSweepRow inverseSweepRows[] = {')
    for family, entered, at, px, py, slope, intercept, delta, secant, si, lo, hi, length in rows:
        print('    {"%s", "%s", "%s", %s, %s, %s, %s, "%s", %s, %s, "%s", "%s", %s},' % (
            family, entered, repr(at), s24(px), s24(py), s24(slope), s24(intercept), delta, s24(secant),
            s24(si), repr(lo), repr(hi), s24(length)))
    print('};')


if __name__ == '__main__':
    main()
