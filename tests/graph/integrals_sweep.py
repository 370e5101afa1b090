#!/usr/bin/env python3
"""Writes tst_graphoverlays_integrals.h: random integrals of step functions (gint and sgn,
whose jumps a quadrature rule must not step over) with their exact integral and area
(fractions, piece by piece), and random solids of revolution of regions that reach
across the axis they turn about, with the volume of the solid they make, each point of
it counted once (mpmath, 30 digits, between the places where the strips that meet
change).

Run from this folder: python3 integrals_sweep.py > tst_graphoverlays_integrals.h
The same seed gives the same table."""

import math
import random
import sys
from fractions import Fraction as F

import mpmath as mp

mp.mp.dps = 30
rng = random.Random(18107)


def text(v):
    return ('%.3f' % float(v)).rstrip('0').rstrip('.')


def factor(a):
    t = text(a)
    return '' if t == '1' else ('-' if t == '-1' else t)


def plus(v):
    t = text(v)
    return '' if t == '0' else (t if t.startswith('-') else '+' + t)


def linear_piece(k, d, a, b):
    """The integral and area of k + d x from a to b (a < b), exactly."""
    integral = k * (b - a) + d * (b * b - a * a) / 2
    area = F(0)
    cuts = [a, b]
    if d != 0:
        root = -k / d
        if a < root < b:
            cuts = [a, root, b]
    for u, v in zip(cuts, cuts[1:]):
        area += abs(k * (v - u) + d * (v * v - u * u) / 2)
    return integral, area


def step_row():
    form = rng.choice(['gint', 'gint', 'sgn'])
    a = F(rng.choice([-2, -1, 1, 2, 3]))
    d = F(rng.choice([0, 0, F(1, 2), -1]))
    lo = F(rng.choice([-3, -2, -1.5, -1, 0, 0.5]))
    hi = lo + F(rng.choice([2, 2.5, 3.5, 4, 5.25]))
    if form == 'gint':
        b = F(rng.choice([1, 2, F(1, 2)]))
        c = F(rng.choice([0, F(1, 2), F(-1, 4), 1]))
        inner = factor(b) + 'x' + plus(c)
        t = 'y=' + factor(a) + 'gint(' + inner + ')' + ('' if d == 0 else plus(d) + 'x')
        # Where b x + c is whole the step changes.
        cuts = sorted({lo, hi} | {(n - c) / b for n in range(-40, 41) if lo < (n - c) / b < hi})
        value = lambda x: a * math.floor(b * x + c)
    else:
        p = F(rng.choice([-1, 0, F(1, 2), 1]))
        t = 'y=' + factor(a) + 'sgn(x' + ('' if p == 0 else plus(-p)) + ')' + ('' if d == 0 else plus(d) + 'x')
        cuts = sorted({lo, hi} | ({p} if lo < p < hi else set()))
        value = lambda x: a * (1 if x > p else (-1 if x < p else 0))
    integral = area = F(0)
    for u, v in zip(cuts, cuts[1:]):
        k = F(value((u + v) / 2))
        i, s = linear_piece(k, d, u, v)
        integral += i
        area += s
    return 'step', t, float(lo), float(hi), 0, False, '', [integral, area]


def mpf(v):
    return mp.mpf(v.numerator) / v.denominator if isinstance(v, F) else mp.mpf(v)


def quad_between(h, cuts):
    return sum(mp.quad(h, [u, v]) for u, v in zip(cuts, cuts[1:]) if v > u)


def solid_row():
    form = rng.choice(['parabola about y', 'line about y', 'two about x', 'y axis parabola about y'])
    lo = -mpf(F(rng.choice([1, 1.5, 2, 3])))
    hi = mpf(F(rng.choice([0.5, 1, 2, 2.5])))
    if form == 'parabola about y':
        # A - B x^2 above the axis on the bounds, turned about the y axis: at distance r
        # the strips of r and -r are one strip from 0 to the higher of the two.
        b = F(rng.choice([F(1, 4), F(1, 2), 1]))
        a = b * F(int(max(-lo, hi) + 1)) ** 2
        t = 'y=' + text(a) + '-' + factor(b) + 'x^2'
        f = lambda x: mpf(a) - mpf(b) * x * x
        m = min(-lo, hi)
        both = quad_between(lambda r: r * max(f(r), f(-r)), [0, m])
        one = quad_between(lambda r: r * (f(r) if hi > -lo else f(-r)), [m, max(-lo, hi)])
        volume = 2 * mp.pi * (both + one)
        return form, t, float(lo), float(hi), 2, False, '', [volume]
    if form == 'line about y':
        a = F(rng.choice([F(1, 2), 1, -1, F(-1, 2)]))
        c = F(int(max(-lo, hi) * abs(a) + 1))
        t = 'y=' + factor(a) + 'x' + plus(c)
        f = lambda x: mpf(a) * x + mpf(c)
        m = min(-lo, hi)
        both = quad_between(lambda r: r * max(f(r), f(-r)), [0, m])
        one = quad_between(lambda r: r * (f(r) if hi > -lo else f(-r)), [m, max(-lo, hi)])
        volume = 2 * mp.pi * (both + one)
        return form, t, float(lo), float(hi), 2, False, '', [volume]
    if form == 'two about x':
        # Between f above the axis and g below it, turned about the x axis: at each x a
        # disc of the farther of the two, not a washer.
        a = F(rng.choice([1, 2, 3]))
        s = F(rng.choice([F(1, 2), 1, F(-1, 2)]))
        g = -F(rng.choice([1, 2, F(5, 2)]))
        t = 'y=' + text(a) + plus(s) + 'x'
        f = lambda x: mpf(a) + mpf(s) * x
        cuts = [lo, hi]
        # f^2 = g^2 where f = -g (f > 0).
        if s != 0:
            cross = mpf((-g - a) / s)
            if lo < cross < hi:
                cuts = [lo, cross, hi]
        volume = mp.pi * quad_between(lambda x: max(f(x) ** 2, mpf(g) ** 2), cuts)
        return form, t, float(lo), float(hi), 1, False, 'y=' + text(g), [volume]
    # The region between a x^2 and the y axis, turned about the y axis: at each height the
    # disc of the farther of the two sides.
    a = F(rng.choice([F(1, 2), 1, 2]))
    t = 'y=' + factor(a) + 'x^2'
    top = mpf(a) * max(-lo, hi) ** 2
    volume = mp.pi * mp.quad(lambda y: y / mpf(a), [0, top])
    return form, t, float(lo), float(hi), 2, True, '', [volume]


def main():
    rows, seen = [], set()
    for maker, count in ((step_row, 24), (solid_row, 24)):
        made = 0
        while made < count:
            row = maker()
            key = (row[1], row[2], row[3], row[6])
            if key in seen:
                continue
            seen.add(key)
            rows.append(row)
            made += 1
    out = sys.stdout
    out.write('// Written by integrals_sweep.py (fractions and mpmath); do not edit by hand.\n#pragma once\n\n')
    out.write('// A function, the bounds, how the region turns (0 not, 1 about the x axis, 2 about\n')
    out.write('// the y axis), whether it lies against the y axis, a second function it lies\n')
    out.write('// against (empty: the x axis), and the numbers to 24 digits: the integral and area\n')
    out.write('// of an unturned region, the volume of a solid.\n')
    out.write('struct IntegralRow\n{\n    const char *family;\n    const char *entered;\n    double low;\n'
              '    double high;\n    int rotate;\n    bool yAxis;\n    const char *second;\n    const char *numbers;\n};\n\n')
    out.write('const IntegralRow integralRows[] = {\n')
    for family, t, lo, hi, rotate, yaxis, second, values in rows:
        numbers = ' '.join(mp.nstr(mpf(v) if isinstance(v, F) else v, 24) for v in values)
        out.write('    {"%s", "%s", %s, %s, %d, %s, "%s", "%s"},\n'
                  % (family, t, repr(lo), repr(hi), rotate, 'true' if yaxis else 'false', second or '', numbers))
    out.write('};\n')


if __name__ == '__main__':
    main()
