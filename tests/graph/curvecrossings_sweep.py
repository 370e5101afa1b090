#!/usr/bin/env python3
"""Writes tst_curvecrossings_sweep.h: random pairs of polar and parametric curves that
cross or touch (circles beside each other and inside each other, circles through the
origin in polar form, ellipses in circles, parabolas and their tangent lines), each with
every place where the two meet inside the view -10 .. 10, crossing or touching,
solved exactly by sympy (Lissajous figures, which cross themselves, by mpmath's
Newton steps at 30 digits from a grid over both parameters) and written with 24 digits.

Run from this folder: python3 curvecrossings_sweep.py > tst_curvecrossings_sweep.h
The same seed gives the same table."""

import random

import mpmath as mp
import sympy as sp

rng = random.Random(2251)
X, Y = sp.symbols('x y', real=True)
VIEW = 10
# Unit directions with decimal coordinates, so that centres and radii stay decimals.
DIRECTIONS = [(1, 0), (0, 1), (-1, 0), (0, -1), (sp.Rational(3, 5), sp.Rational(4, 5)),
              (sp.Rational(-4, 5), sp.Rational(3, 5)), (sp.Rational(-3, 5), sp.Rational(-4, 5)),
              (sp.Rational(4, 5), sp.Rational(-3, 5))]


def dec(v):
    text = str(sp.Float(v, 12)).rstrip('0').rstrip('.')
    return '0' if text in ('', '-0') else text


def plus(v):
    """'+c', '-c' or nothing, after a term."""
    if v == 0:
        return ''
    return ('+' if v > 0 else '-') + dec(abs(v))


def circle(cx, cy, r):
    factor = '' if r == 1 else dec(r)
    text = 'x=%scos(t)%s; y=%ssin(t)%s; 0<=t<=2pi' % (factor, plus(cx), factor, plus(cy))
    return text, (X - cx) ** 2 + (Y - cy) ** 2 - r ** 2


def meeting(f, g):
    points = []
    for sol in sp.solve([f, g], [X, Y], dict=True):
        px, py = sp.simplify(sol[X]), sp.simplify(sol[Y])
        if not (px.is_real and py.is_real):
            continue
        if abs(float(px)) >= VIEW or abs(float(py)) >= VIEW:
            continue
        if any(abs(float(px - q[0])) < 1e-9 and abs(float(py - q[1])) < 1e-9 for q in points):
            continue
        points.append((px, py))
    return points


def numeric_meeting(a, b, top=mp.mpf('6.2832'), n=400):
    """Every place where the parametric curves a(s) and b(u), s and u in 0 .. top, meet."""
    mp.mp.dps = 30
    points = []
    for i in range(n):
        for j in range(n):
            s0, u0 = top * (i + 0.5) / n, top * (j + 0.5) / n
            p, q = a(s0), b(u0)
            if abs(p[0] - q[0]) + abs(p[1] - q[1]) > 0.2:
                continue
            try:
                s, u = mp.findroot(lambda s, u: (a(s)[0] - b(u)[0], a(s)[1] - b(u)[1]), (s0, u0))
            except (ZeroDivisionError, ValueError):
                continue
            if not (0 <= s <= top and 0 <= u <= top):
                continue
            p = a(s)
            if any(abs(p[0] - q[0]) < 1e-12 and abs(p[1] - q[1]) < 1e-12 for q in points):
                continue
            points.append(p)
    return [(sp.Float(x, 30), sp.Float(y, 30)) for x, y in sorted(points)]


def pairs():
    rows = []
    half = [sp.Rational(k, 2) for k in range(1, 9)]
    for _ in range(5):  # circles beside each other, touching
        cx, cy = rng.choice(range(-3, 4)), rng.choice(range(-3, 4))
        r1, r2 = rng.choice(half[1:5]), rng.choice(half[1:5])
        ux, uy = rng.choice(DIRECTIONS)
        (a, f), (b, g) = circle(cx, cy, r1), circle(cx + (r1 + r2) * ux, cy + (r1 + r2) * uy, r2)
        rows.append(('touching outside', a, b, [(cx + r1 * ux, cy + r1 * uy)]))
    for _ in range(5):  # one circle inside the other, touching
        cx, cy = rng.choice(range(-2, 3)), rng.choice(range(-2, 3))
        r1 = rng.choice(half[3:8])
        r2 = rng.choice([h for h in half if h < r1])
        ux, uy = rng.choice(DIRECTIONS)
        (a, f), (b, g) = circle(cx, cy, r1), circle(cx + (r1 - r2) * ux, cy + (r1 - r2) * uy, r2)
        rows.append(('touching inside', a, b, [(cx + r1 * ux, cy + r1 * uy)]))
    for _ in range(5):  # circles crossing twice
        c1 = (rng.choice(range(-3, 4)), rng.choice(range(-3, 4)))
        r1, r2 = rng.choice(half[2:7]), rng.choice(half[2:7])
        while True:
            c2 = (rng.choice(range(-4, 5)), rng.choice(range(-4, 5)))
            d = sp.sqrt((c1[0] - c2[0]) ** 2 + (c1[1] - c2[1]) ** 2)
            if abs(r1 - r2) + sp.Rational(1, 4) < d < r1 + r2 - sp.Rational(1, 4):
                break
        (a, f), (b, g) = circle(c1[0], c1[1], r1), circle(c2[0], c2[1], r2)
        rows.append(('crossing', a, b, meeting(f, g)))
    for _ in range(4):  # a polar circle through the origin and a circle touching it there
        rad, other = rng.choice(half[1:6]), rng.choice(half[1:6])
        a = 'r=%scos(th)' % dec(2 * rad)
        b, g = circle(-other, 0, other)
        rows.append(('polar touching at the origin', a, b, [(sp.Integer(0), sp.Integer(0))]))
    for _ in range(4):  # an ellipse inside a polar circle, touching at the ends of its long axis
        big = rng.choice(half[3:8])
        small = rng.choice([h for h in half if h < big])
        a = 'r=%s' % dec(big)
        b = 'x=%scos(t); y=%ssin(t); 0<=t<=2pi' % (dec(big), '' if small == 1 else dec(small))
        rows.append(('ellipse in a circle', a, b, [(big, sp.Integer(0)), (-big, sp.Integer(0))]))
    for _ in range(4):  # a parabola and its tangent line, both parametric
        p = rng.choice([sp.Rational(1, 4), sp.Rational(1, 2), 1, -1, sp.Rational(-1, 2)])
        c = rng.choice([-2, -1, 0, 1])
        t0 = rng.choice([sp.Rational(k, 2) for k in range(-4, 5)])
        m, q = 2 * p * t0, c - p * t0 ** 2
        a = 'x=t; y=%st^2%s; -4<=t<=4' % ({1: '', -1: '-'}.get(p, dec(p)), plus(c))
        b = 'x=t; y=%s%s; -4<=t<=4' % ('0' if m == 0 else ({1: 't', -1: '-t'}.get(m, dec(m) + 't')),
                                        plus(q) if m != 0 else '')
        if m == 0:
            b = 'x=t; y=%s; -4<=t<=4' % dec(q)
        rows.append(('parabola and its tangent', a, b, [(t0, p * t0 ** 2 + c)]))
    # Lissajous figures crossing themselves and each other, and a circle through them.
    lissajous = lambda t: (3 * mp.sin(3 * t), 3 * mp.sin(4 * t))
    rows.append(('Lissajous figures', 'x=3sin(3t); y=3sin(4t)', 'x=2sin(5t); y=2cos(2t)',
                 numeric_meeting(lissajous, lambda t: (2 * mp.sin(5 * t), 2 * mp.cos(2 * t)))))
    rows.append(('Lissajous figure and a circle', 'x=3sin(3t); y=3sin(4t)', 'r=2',
                 numeric_meeting(lissajous, lambda t: (2 * mp.cos(t), 2 * mp.sin(t)))))
    return rows


def s24(v):
    return str(sp.N(v, 24))


def main():
    print('// Written by curvecrossings_sweep.py (sympy); do not edit by hand.')
    print('#pragma once')
    print()
    print('// Two polar or parametric curves and every place they meet inside -10 .. 10,')
    print('// crossing or touching ("x:y", 24 digits).')
    print('struct CurveCrossingRow')
    print('{')
    print('    const char *family;')
    print('    const char *first;')
    print('    const char *second;')
    print('    const char *crossings;')
    print('};')
    print()
    print('const CurveCrossingRow curveCrossingRows[] = {')
    for family, a, b, points in pairs():
        print('    {"%s", "%s", "%s",' % (family, a, b))
        print('     "%s"},' % ' '.join('%s:%s' % (s24(x), s24(y)) for x, y in points))
    print('};')


if __name__ == '__main__':
    main()
