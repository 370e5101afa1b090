#!/usr/bin/env python3
"""Writes tst_functionpaint_steps.h: random step functions A gint(B x + C) + D x + E on
random views, some of whose edges fall on a step, with every step in the view (its ends
included): its place, the value there (the closed circle) and the limit on the other
side (the open circle), in exact fractions.

Run from this folder: python3 steps_sweep.py > tst_functionpaint_steps.h
The same seed gives the same table."""

import math
import random
import sys
from fractions import Fraction as F

rng = random.Random(1406)


def text(v):
    t = ('%.4f' % float(v)).rstrip('0').rstrip('.')
    return '0' if t == '-0' else t


def factor(v):
    t = text(v)
    return '' if t == '1' else ('-' if t == '-1' else t)


def signed(v):
    t = text(v)
    return t if t.startswith('-') else '+' + t


def row():
    A = F(rng.choice([-2, -1, -0.5, 0.5, 1, 2]))
    B = F(rng.choice([-2, -1, -0.5, 0.5, 1, 2, 3]))
    C = F(rng.choice([0, 0.25, 0.5, -0.5, 1]))
    D = F(rng.choice([-1, -0.5, 0, 0.5, 1]))
    E = F(rng.choice([-2, 0, 1, 2]))
    lo = F(rng.choice([-5, -4, -3, -2.5, -2]))
    hi = F(rng.choice([2, 2.5, 3, 4, 5]))
    inner = factor(B) + 'x' + ('' if C == 0 else signed(C))
    slope = '' if D == 0 else ('+x' if D == 1 else ('-x' if D == -1 else signed(D) + 'x'))
    entered = 'y=' + factor(A) + 'gint(' + inner + ')' + slope + ('' if E == 0 else signed(E))
    f = lambda x, k: A * k + D * x + E
    steps = []
    # The argument B x + C passes the whole number k at x = (k - C) / B. gint takes k
    # there: the piece after the step when B > 0, the piece before it when B < 0.
    us = sorted([B * lo + C, B * hi + C])
    for k in range(math.ceil(us[0]), math.floor(us[1]) + 1):
        x = (k - C) / B
        other = k - 1
        steps.append((x, f(x, k), f(x, other)))
    return entered, lo, hi, sorted(steps)


def main():
    rows = []
    seen = set()
    while len(rows) < 40:
        r = row()
        if (r[0], r[1], r[2]) in seen:
            continue
        seen.add((r[0], r[1], r[2]))
        rows.append(r)
    out = sys.stdout
    out.write('// Written by steps_sweep.py; do not edit by hand.\n#pragma once\n\n')
    out.write('// A step function, its view of x, and every step in the view, its ends included:\n')
    out.write('// "x:closed:open", the place, the value there and the limit on the other side.\n')
    out.write('struct StepRow\n{\n    const char *entered;\n    double low;\n    double high;\n    const char *steps;\n};\n\n')
    out.write('const StepRow stepRows[] = {\n')
    for entered, lo, hi, steps in rows:
        body = ' '.join('%s:%s:%s' % (repr(float(x)), repr(float(c)), repr(float(o))) for x, c, o in steps)
        out.write('    {"%s", %s, %s,\n     "%s"},\n' % (entered, repr(float(lo)), repr(float(hi)), body))
    out.write('};\n')


if __name__ == '__main__':
    main()
