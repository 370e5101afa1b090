#!/usr/bin/env python3
"""Writes tst_graphoverlays_contacts.h: random functions with a place where the slope is
vertical or undefined (corners, steps, ends of a domain where the curve stands vertical
or comes in level, cube roots and cusps), the tangent there (none, a vertical line, or a
line) and, for lines beside those places, the slope and intercept of the tangent and of
its normal by sympy's diff to 24 digits.

Run from this folder: python3 tangentcontacts_sweep.py > tst_graphoverlays_contacts.h
The same seed gives the same table."""

import random
import sys

import sympy as sp

X = sp.symbols('x', real=True)
rng = random.Random(1811)


def text(v):
    return ('%.2f' % float(v)).rstrip('0').rstrip('.')


def factor(a):
    t = text(a)
    return '' if t == '1' else ('-' if t == '-1' else t)


def plus(v):
    t = text(v)
    return '' if t == '0' else (t if t.startswith('-') else '+' + t)


def shift(p):
    t = text(p)
    return 'x' if t == '0' else ('x-' + t if not t.startswith('-') else 'x+' + t[1:])


def rational(v):
    return sp.Rational(str(v))


def rows():
    out = []
    seen = set()
    while len(out) < 60:
        a = rng.choice([-2, -1.5, -1, -0.5, 0.5, 1, 2, 3])
        p = rng.choice([-3, -2, -1, 0, 1, 1.5, 2, 4])
        c = rng.choice([-2, -1, 0, 0.5, 1, 3])
        A, P, C = rational(a), rational(p), rational(c)
        form = rng.choice(['corner', 'corners', 'step', 'root end', 'circle end', 'asin end', 'acos end',
                           'level end', 'cube root', 'cusp'])
        if form == 'corner':
            b = rng.choice([-1, 0, 0.5, 2])
            f = A * sp.Abs(X - P) + rational(b) * X + C
            t = 'y=' + factor(a) + 'abs(' + shift(p) + ')' + ('' if b == 0 else plus(b) + 'x') + plus(c)
            at, kind = P, 'none'
        elif form == 'corners':
            q = rng.choice([1, 1.5, 2, 3])
            f = A * sp.Abs(X ** 2 - rational(q) ** 2) + C
            t = 'y=' + factor(a) + 'abs(x^2-' + text(q * q) + ')' + plus(c)
            at, kind = rng.choice([-1, 1]) * rational(q), 'none'
        elif form == 'step':
            k = rng.choice([-2, -1, 1, 2, 3])
            b = rng.choice([0, 0.5, -1])
            f = A * sp.floor(X) + rational(b) * X
            t = 'y=' + factor(a) + 'gint(x)' + ('' if b == 0 else plus(b) + 'x')
            at, kind = rational(k), 'none'
        elif form == 'root end':
            f = A * sp.sqrt(X - P) + C
            t = 'y=' + factor(a) + 'sqrt(' + shift(p) + ')' + plus(c)
            at, kind = P, 'none'
        elif form == 'circle end':
            r = rng.choice([1, 2, 3])
            R = rational(r)
            f = A * sp.sqrt(R ** 2 - (X - P) ** 2) + C
            t = 'y=' + factor(a) + 'sqrt(' + text(r * r) + '-(' + shift(p) + ')^2)' + plus(c)
            at, kind = P + rng.choice([-1, 1]) * R, 'none'
        elif form in ('asin end', 'acos end'):
            r = rng.choice([1, 2])
            name = form.split()[0]
            g = sp.asin if name == 'asin' else sp.acos
            f = A * g((X - P) / r) + C
            t = 'y=' + factor(a) + name + '((' + shift(p) + ')/' + text(r) + ')' + plus(c)
            at, kind = P + rng.choice([-1, 1]) * r, 'none'
        elif form == 'level end':
            f = A * (X - P) ** sp.Rational(3, 2) + C
            t = 'y=' + factor(a) + '(' + shift(p) + ')^1.5' + plus(c)
            at, kind = P, 'line'
        elif form == 'cube root':
            f = A * sp.sign(X - P) * sp.Abs(X - P) ** sp.Rational(1, 3) + C
            t = 'y=' + factor(a) + '(' + shift(p) + ')^(1/3)' + plus(c)
            at, kind = P, 'vertical'
        else:
            f = A * sp.Abs(X - P) ** sp.Rational(2, 3) + C
            t = 'y=' + factor(a) + '(' + shift(p) + ')^(2/3)' + plus(c)
            at, kind = P, 'vertical'
        for place, k in ((at, kind), (at + rng.choice([sp.Rational(1, 2), sp.Rational(3, 2)]), 'line')):
            key = (t, str(place))
            if key in seen:
                continue
            # A place beside one the curve does not reach (past an end) has no tangent row.
            try:
                y = sp.N(f.subs(X, place), 40)
                if not (y.is_real and y.is_finite):
                    continue
            except (TypeError, ValueError):
                continue
            seen.add(key)
            if k == 'line':
                if form == 'level end' and place == at:
                    slope = sp.Integer(0)
                else:
                    slope = sp.N(sp.diff(f.replace(sp.Abs, lambda u: sp.sqrt(u ** 2)), X).subs(X, place), 40)
                    if not (slope.is_real and slope.is_finite):
                        continue
                intercept = y - slope * place
                if slope != 0:
                    normal = -1 / slope
                    values = [slope, intercept, normal, y - normal * place]
                else:
                    values = [slope, intercept]
            else:
                values = [y]
            out.append((form, t, float(place), k, values))
    return out


def main():
    out = sys.stdout
    out.write('// Written by tangentcontacts_sweep.py (sympy); do not edit by hand.\n#pragma once\n\n')
    out.write('// A function, the place of a tangent, what touches the curve there ("none",\n')
    out.write('// "vertical", "line") and the numbers the texts show to 24 digits: for a line its slope\n')
    out.write('// and intercept and those of its normal (none for a level line, whose normal is\n')
    out.write('// x = place), for a vertical line the value at the place.\n')
    out.write('struct ContactRow\n{\n    const char *family;\n    const char *entered;\n    double at;\n'
              '    const char *kind;\n    const char *numbers;\n};\n\nconst ContactRow contactRows[] = {\n')
    for family, t, place, kind, values in rows():
        numbers = ' '.join(str(sp.N(v, 24)) for v in values)
        out.write('    {"%s", "%s", %s, "%s", "%s"},\n' % (family, t, repr(place), kind, numbers))
    out.write('};\n')


if __name__ == '__main__':
    main()
