#!/usr/bin/env python3
"""Writes tst_graphoverlays_digits.h: random smooth functions of the program's functions
and operators (jet_sweep.py's compositions), in radians and in degrees, each with a place
typed as a decimal of four or five places, half of them near a turning point, where the
tangent is nearly level and its normal steep. For each: the derivative there, the
tangent's slope and intercept and the normal's, by mpmath at 40 digits at the decimal as
typed, written with 24.

Run from this folder: python3 tangentdigits_sweep.py > tst_graphoverlays_digits.h
The same seed gives the same table."""

import random
import sys

import mpmath as mp
import sympy as sp

import jet_sweep

X = jet_sweep.X
mp.mp.dps = 40
rng = random.Random(2061)
jet_sweep.rng.seed(2062)


def place_text(x0, places):
    text = ('%.*f' % (places, x0)).rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def row(degrees):
    text, expr = jet_sweep.expression(degrees)
    if jet_sweep.fractional_power(text):
        return None
    smooth = expr.replace(sp.Abs, lambda u: sp.sqrt(u ** 2))
    # The program's hyperbolic functions have no value beyond 200: no place there.
    def guarded(g):
        def h(u):
            if abs(u) > 200:
                raise ValueError('beyond 200')
            return g(u)
        return h
    program = sp.lambdify(X, smooth, modules=[{'sinh': guarded(mp.sinh), 'cosh': guarded(mp.cosh),
                                                'tanh': guarded(mp.tanh)}, 'mpmath'])
    f = sp.lambdify(X, smooth, modules='mpmath')
    d1 = sp.lambdify(X, sp.diff(smooth, X), modules='mpmath')
    span = 200 if degrees else 4
    for _ in range(30):
        x0 = mp.mpf(rng.uniform(-span, span))
        near_turn = rng.random() < 0.5
        try:
            if near_turn:
                x0 = mp.findroot(d1, x0)
                if abs(x0) > span:
                    continue
            places = rng.choice([4, 5])
            typed = place_text(float(x0), places)
            x = mp.mpf(typed)
            program(x)
            v, m = f(x), d1(x)
        except (ValueError, ZeroDivisionError, OverflowError, TypeError, mp.libmp.NoConvergence):
            continue
        if not all(isinstance(q, mp.mpf) and mp.isfinite(q) for q in (v, m)):
            continue
        if abs(v) > 1e9 or abs(m) > 1e9 or m == 0 or abs(m) < 1e-9:
            continue
        # Smooth near the place: the derivative by differences agrees with diff's.
        if abs(mp.diff(f, x) - m) > mp.mpf('1e-20') * max(1, abs(m)):
            continue
        numbers = [m, m, v - m * x, -1 / m, v + x / m]
        return text, 0 if degrees else 1, typed, 'turn' if near_turn else 'any', numbers
    return None


def main():
    rows = []
    seen = set()
    while len(rows) < 80:
        degrees = len(rows) % 4 == 3
        found = row(degrees)
        if found is None or (found[0], found[2]) in seen:
            continue
        seen.add((found[0], found[2]))
        rows.append(found)
    out = sys.stdout
    out.write('// Written by tangentdigits_sweep.py (sympy and mpmath); do not edit by hand.\n#pragma once\n\n')
    out.write('// A function, its angle unit (0 degrees, 1 radians), a place typed as a decimal\n')
    out.write('// ("turn" when near a turning point) and, to 24 digits at that decimal: the\n')
    out.write('// derivative, the tangent\'s slope and intercept, the normal\'s slope and intercept.\n')
    out.write('struct DigitsRow\n{\n    const char *entered;\n    int angleSystem;\n    const char *at;\n'
              '    const char *where;\n    const char *numbers;\n};\n\nconst DigitsRow digitsRows[] = {\n')
    for text, unitcode, typed, where, numbers in rows:
        body = ' '.join(mp.nstr(n, 24) for n in numbers)
        out.write('    {"y=%s", %d, "%s", "%s",\n     "%s"},\n' % (text, unitcode, typed, where, body))
    out.write('};\n')


if __name__ == '__main__':
    main()
