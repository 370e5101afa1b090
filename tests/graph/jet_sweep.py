#!/usr/bin/env python3
"""Writes tst_jet_sweep.h: random compositions of the program's functions and
operators, in radians and in degrees, with their value, first and second derivative at
a point where they are smooth, by sympy's diff evaluated to 24 digits.

Run from this folder: python3 jet_sweep.py > tst_jet_sweep.h
The same seed gives the same table."""

import random
import sys

import sympy as sp

X = sp.symbols('x', real=True)
rng = random.Random(1181)


def unit(degrees):
    return sp.pi / 180 if degrees else sp.Integer(1)


def unary(name, u, text, degrees):
    """The program's text and sympy's expression of a function of u."""
    k = unit(degrees)
    table = {
        'sin': lambda: sp.sin(u * k), 'cos': lambda: sp.cos(u * k), 'tan': lambda: sp.tan(u * k),
        'sec': lambda: 1 / sp.cos(u * k), 'cosec': lambda: 1 / sp.sin(u * k), 'cot': lambda: sp.cos(u * k) / sp.sin(u * k),
        'asin': lambda: sp.asin(u) / k, 'acos': lambda: sp.acos(u) / k, 'atan': lambda: sp.atan(u) / k,
        'asec': lambda: sp.acos(1 / u) / k, 'acosec': lambda: sp.asin(1 / u) / k,
        'acot': lambda: (sp.pi / 2 - sp.atan(u)) / k,
        'abs': lambda: sp.Abs(u), 'exp': lambda: sp.exp(u), 'ln': lambda: sp.log(u), 'log': lambda: sp.log(u, 10),
        'sqrt': lambda: sp.sqrt(u), 'cosh': lambda: sp.cosh(u), 'sinh': lambda: sp.sinh(u), 'tanh': lambda: sp.tanh(u),
        'normal': lambda: sp.exp(-u * u / 2) / sp.sqrt(2 * sp.pi),
    }
    return name + '(' + text + ')', table[name]()


NAMES = ['sin', 'cos', 'tan', 'sec', 'cosec', 'cot', 'asin', 'acos', 'atan', 'asec', 'acosec', 'acot', 'abs',
         'exp', 'ln', 'log', 'sqrt', 'cosh', 'sinh', 'tanh', 'normal']


def coefficient():
    return sp.Rational(rng.choice([-3, -2, -1, 1, 2, 3, 5]), rng.choice([1, 2, 4]))


def ctext(c):
    return ('%.4f' % float(c)).rstrip('0').rstrip('.')


def term(c, body):
    """c body as a teacher writes it: 3x, -x, 0.5x^2."""
    t = ctext(c)
    if body and t in ('1', '-1'):
        t = t[:-1]
    return t + body


def plus(c):
    t = ctext(c)
    return t if t.startswith('-') else '+' + t


def inner(degrees):
    """A simple argument: a x + b, x^2 + b or a x."""
    a, b = coefficient(), coefficient()
    form = rng.choice(['linear', 'square', 'scaled'])
    if degrees:
        a, b = a * 20, b * 30
    if form == 'linear':
        return term(a, 'x') + plus(b), a * X + b
    if form == 'square':
        return 'x^2' + plus(b), X ** 2 + b
    return term(a, 'x'), a * X


def expression(degrees):
    text, expr = inner(degrees)
    form = rng.choice(['one', 'two', 'product', 'quotient', 'power', 'varpower', 'sum'])
    name = rng.choice(NAMES)
    t1, e1 = unary(name, expr, text, degrees)
    if form == 'one':
        return t1, e1
    if form == 'two':
        return unary(rng.choice(['sin', 'exp', 'atan', 'sqrt', 'ln', 'abs', 'cos']), e1, t1, degrees)
    t2, e2 = unary(rng.choice(NAMES), X, 'x', degrees)
    if form == 'product':
        return '(' + t1 + ')*(' + t2 + ')', e1 * e2
    if form == 'quotient':
        return '(' + t1 + ')/(' + t2 + ')', e1 / e2
    if form == 'sum':
        return t1 + '-(' + t2 + ')', e1 - e2
    if form == 'power':
        p = sp.Rational(rng.choice([2, 3, -1, -2, 5]), rng.choice([1, 2, 3]))
        return '(' + t1 + ')^(' + ctext(p) + ')', e1 ** p
    return '(' + t1 + ')^x', e1 ** X


def fractional_power(text):
    """A negative base with a fractional power has a real value only for odd
    denominators, which the program keeps and sympy does not: such texts are left out."""
    return '^(' in text and ('/' in text.split('^(')[-1] or '.' in text.split('^(')[-1])


def smooth_point(expr):
    # abs(u) differentiated as u |u|' = sign(u), which sympy would otherwise take on to
    # DiracDelta: written as sqrt(u^2) it differentiates plainly.
    expr = expr.replace(sp.Abs, lambda u: sp.sqrt(u ** 2))
    d1, d2 = sp.diff(expr, X), sp.diff(expr, X, 2)
    # Real arithmetic all the way (acos(3.91)/sqrt(-2.1) is real only through i/i).
    real = sp.lambdify(X, expr, modules='math')
    for _ in range(40):
        x0 = sp.Rational(rng.randint(-40, 40), 10)
        try:
            real(float(x0))
        except (ValueError, ZeroDivisionError, OverflowError, TypeError):
            continue
        try:
            v, a, b = (sp.N(e.subs(X, x0), 30) for e in (expr, d1, d2))
        except (ZeroDivisionError, ValueError, TypeError):
            continue
        if not all(q.is_number and q.is_real and q.is_finite for q in (v, a, b)) or any(q.has(sp.DiracDelta) for q in (v, a, b)):
            continue
        if max(abs(v), abs(a), abs(b)) > 1e8 or abs(v) > 1e11:
            continue
        return x0, v, a, b
    return None


def main():
    rows = []
    seen = set()
    while len(rows) < 120:
        degrees = len(rows) % 3 == 2
        text, expr = expression(degrees)
        if text in seen:
            continue
        if fractional_power(text):
            continue
        found = smooth_point(expr)
        if found is None:
            continue
        seen.add(text)
        rows.append((text, 0 if degrees else 1) + found)
    out = sys.stdout
    out.write('// Written by jet_sweep.py (sympy); do not edit by hand.\n#pragma once\n\n')
    out.write('// A program text, its angle unit (0 degrees, 1 radians), a point, and the value,\n')
    out.write('// first and second derivative there to 24 digits.\n')
    out.write('struct JetRow\n{\n    const char *text;\n    int angleSystem;\n    double x;\n    const char *value;\n'
              '    const char *first;\n    const char *second;\n};\n\nconst JetRow jetRows[] = {\n')
    for text, unitcode, x0, v, a, b in rows:
        out.write('    {"%s", %d, %s,\n     "%s", "%s", "%s"},\n' % (text, unitcode, float(x0), sp.N(v, 24), sp.N(a, 24),
                                                               sp.N(b, 24)))
    out.write('};\n')


if __name__ == '__main__':
    main()
