#!/usr/bin/env python3
"""Writes tst_pointsofinterest_sweep.h: random functions of the kinds whose points of
interest are easy to get wrong (corners, ends of the domain, poles of rational and
trigonometric functions in radians and degrees, flat inflections, roots of even order,
pieces of a domain, holes of rational functions), each with every point of interest the graph must list, computed
here with sympy (exact roots of polynomials) and mpmath (30 digits) and written with 24.

Run from this folder: python3 pointsofinterest_sweep.py > tst_pointsofinterest_sweep.h
The same seed gives the same table."""

import random
import sys
from fractions import Fraction

import mpmath as mp
import sympy as sp

mp.mp.dps = 40
X = sp.symbols('x', real=True)
LEVEL = mp.mpf('1e-4')  # a slope at most this makes an inflection a horizontal one

rng = random.Random(181)


def num(v):
    """A coefficient as the program's text and as an exact rational."""
    f = Fraction(v).limit_denominator(100)
    text = ('%.2f' % float(f)).rstrip('0').rstrip('.')
    return text, sp.Rational(f.numerator, f.denominator)


def pick(values):
    return rng.choice(values)


def signed(text):
    """ '+2', '-1.5' for a term after another."""
    return text if text.startswith('-') else '+' + text


def shift(p):
    """x-p as the program's text: x-2, x+1.5, x."""
    t, r = num(p)
    if r == 0:
        return 'x'
    return 'x-' + t if r > 0 else 'x+' + t[1:]


def factor(a):
    """A leading factor: '' for 1, '-' for -1, else its text."""
    t, r = num(a)
    return '' if r == 1 else ('-' if r == -1 else t)


def real_roots(poly, lo, hi):
    """The distinct real roots of a sympy polynomial in (lo, hi) with their multiplicity."""
    p = sp.Poly(poly, X)
    if p.degree() < 1:
        return []
    found = {}
    for r in p.real_roots():
        v = mp.mpf(str(sp.N(r, 45)))
        if lo < v < hi:
            key = mp.nstr(v, 30)
            found.setdefault(key, [v, 0])[1] += 1
    return sorted((v, m) for v, m in found.values())


class Points:
    def __init__(self):
        self.items = []

    def add(self, kind, x, y=0):
        self.items.append((kind, mp.mpf(x), mp.mpf(y)))


def polynomial_pieces(points, pieces, f_at, domain_has_zero):
    """Points of a curve made of polynomial pieces (sympy expressions) on consecutive
    intervals, continuous where they meet; pieces = [(expr, lo, hi)]."""
    for k, (g, lo, hi) in enumerate(pieces):
        d1, d2 = sp.diff(g, X), sp.diff(g, X, 2)
        for r, _ in real_roots(g, lo, hi):
            points.add(2, r)
        for r, m in real_roots(d1, lo, hi):
            if m % 2 == 1:
                second = sp.diff(g, X, 2)
                # The first derivative of odd order that does not vanish tells the turn.
                order, value = 2, sp.N(second.subs(X, sp.Float(r, 40)), 40)
                dk = second
                while abs(value) < 1e-25 and order < 8:
                    dk = sp.diff(dk, X)
                    order += 1
                    value = sp.N(dk.subs(X, sp.Float(r, 40)), 40)
                points.add(7 if value > 0 else 6, r, f_at(r))
        for r, m in real_roots(d2, lo, hi):
            if m % 2 == 1:
                slope = mp.mpf(str(sp.N(d1.subs(X, sp.Float(r, 40)), 40)))
                points.add(4 if abs(slope) <= LEVEL else 12, r, f_at(r))
        if k + 1 < len(pieces):
            # Where two pieces meet (a corner of |p(x)|): a turn when the slope changes
            # its sign there, a root when the curve is on the axis there.
            b = pieces[k + 1][1]
            at = mp.mpf(str(sp.N(b, 45)))
            left = sp.N(sp.diff(g, X).subs(X, b), 40)
            right = sp.N(sp.diff(pieces[k + 1][0], X).subs(X, b), 40)
            if left < 0 < right:
                points.add(7, at, f_at(at))
            elif left > 0 > right:
                points.add(6, at, f_at(at))
            if abs(sp.N(g.subs(X, b), 40)) < 1e-25:
                points.add(2, at)
    if domain_has_zero:
        points.add(1, 0, f_at(mp.mpf(0)))


def mp_of(expr):
    fn = sp.lambdify(X, expr, modules='mpmath')
    return lambda v: mp.mpf(fn(mp.mpf(v)))


def polynomial_row(text, expr, lo, hi, domain=None):
    """A polynomial on the view, or on a piece of it (domain = (a, b, closed at zero))."""
    points = Points()
    a, b = (lo, hi) if domain is None else domain[:2]
    zero = domain is None or domain[2]
    polynomial_pieces(points, [(expr, a, b)], mp_of(expr), zero)
    return text, points


def abs_row(text, inside, outside, scale, lo, hi):
    """scale*|inside| + outside, inside and outside polynomials."""
    f = mp_of(scale * sp.Abs(inside) + outside)
    cuts = [r for r, _ in real_roots(inside, lo, hi)]
    ends = [mp.mpf(lo)] + cuts + [mp.mpf(hi)]
    pieces = []
    for a, b in zip(ends, ends[1:]):
        middle = (a + b) / 2
        sign = 1 if inside.subs(X, sp.Float(middle, 40)) > 0 else -1
        pieces.append((sp.expand(scale * sign * inside + outside), sp.Float(a, 45), sp.Float(b, 45)))
    points = Points()
    polynomial_pieces(points, pieces, f, True)
    return text, points


def rational_row(text, expr, lo, hi, divisor):
    """A rational function as written over the divisor written in its text: where the
    divisor is 0 and the reduced function is not, the curve has a hole (no point of it
    is listed there but the hole); where the reduced denominator is 0, a pole."""
    points = Points()
    n, d = sp.fraction(sp.cancel(sp.together(expr)))
    f = mp_of(sp.cancel(expr))
    poles = [r for r, _ in real_roots(d, lo, hi)]
    near = lambda r, places: any(abs(r - p) < mp.mpf('1e-20') for p in places)
    holes = [r for r, _ in real_roots(divisor, lo, hi) if not near(r, poles)]
    for r in holes:
        points.add(16, r, f(r))
    for r in poles:
        points.add(27, r)
    gone = poles + holes
    for r, _ in real_roots(n, lo, hi):
        if not near(r, gone):
            points.add(2, r)
    d1 = sp.together(sp.diff(expr, X))
    d2 = sp.together(sp.diff(expr, X, 2))
    f1 = mp_of(d1)
    for r, m in real_roots(sp.fraction(d1)[0], lo, hi):
        if m % 2 == 1 and not near(r, gone):
            points.add(7 if f1(r + mp.mpf('1e-15')) > 0 else 6, r, f(r))
    for r, m in real_roots(sp.fraction(d2)[0], lo, hi):
        if m % 2 == 1 and not near(r, gone):
            points.add(4 if abs(f1(r)) <= LEVEL else 12, r, f(r))
    if not near(mp.mpf(0), gone) and d.subs(X, 0) != 0:
        points.add(1, 0, f(0))
    return text, points


def periodic(base, period, lo, hi, step):
    """base + k*period for every whole k putting it in (lo, hi), through the argument's
    map x = (u - P)/B given by step(u)."""
    out = []
    for k in range(-400, 401):
        x = step(base + k * period)
        if lo < x < hi:
            out.append(x)
    return out


def trig_row(kind, degrees, lo, hi):
    """A T(B x + P) + C for T in tan, cot, sec, cosec; the argument in degrees or radians."""
    a = pick([-2, -1.5, -1, -0.5, 0.5, 1, 1.5, 2, 3])
    b = pick([0.5, 1, 2] if degrees else [0.5, 1, 1.5, 2])
    p = pick([-60, -45, -30, 0, 20, 30, 45] if degrees else [-1.5, -1, -0.5, 0, 0.5, 1, 2])
    c = pick([-2, -1.5, -1, 0, 0.5, 1, 2.5])
    at, ar = num(a)
    bt, br = num(b)
    pt, pr = num(p)
    ct, cr = num(c)
    unit = mp.pi / 180 if degrees else mp.mpf(1)
    inner = factor(b) + 'x' + ('' if pr == 0 else signed(pt))
    text = 'y=' + factor(a) + kind + '(' + inner + ')' + ('' if cr == 0 else signed(ct))
    A, B, P, C = (mp.mpf(str(v)) for v in (ar, br, pr, cr))
    # u is the argument in radians: u = (B x + P) unit.
    x_of = lambda u: (u / unit - P) / B
    T = {'tan': mp.tan, 'cot': mp.cot, 'sec': mp.sec, 'cosec': mp.csc}[kind]
    f = lambda x: A * T((B * x + P) * unit) + C
    slope = lambda x: mp.diff(f, x)
    points = Points()
    pi = mp.pi
    if kind in ('tan', 'sec'):
        poles = periodic(pi / 2, pi, lo, hi, x_of)
    else:
        poles = periodic(0, pi, lo, hi, x_of)
    for x in poles:
        points.add(27, x)
    if kind == 'tan':
        for x in periodic(mp.atan(-C / A), pi, lo, hi, x_of):
            points.add(2, x)
        for x in periodic(0, pi, lo, hi, x_of):
            points.add(4 if abs(slope(x)) <= LEVEL else 12, x, f(x))
    elif kind == 'cot':
        for x in periodic(pi / 2 - mp.atan(-C / A), pi, lo, hi, x_of):
            points.add(2, x)
        for x in periodic(pi / 2, pi, lo, hi, x_of):
            points.add(4 if abs(slope(x)) <= LEVEL else 12, x, f(x))
    else:
        turn = 0 if kind == 'sec' else pi / 2
        for k in (0, 1):
            for x in periodic(turn + k * pi, 2 * pi, lo, hi, x_of):
                value = A * (1 if k == 0 else -1) + C
                # sec and cosec are +-1 at their turns, and turn towards +-infinity.
                points.add(7 if A * (1 if k == 0 else -1) > 0 else 6, x, value)
        if C != 0 and abs(A / C) < 1:
            if kind == 'sec':
                u0 = mp.acos(-A / C)
                for u in (u0, -u0):
                    for x in periodic(u, 2 * pi, lo, hi, x_of):
                        points.add(2, x)
            else:
                u0 = mp.asin(-A / C)
                for u in (u0, pi - u0):
                    for x in periodic(u, 2 * pi, lo, hi, x_of):
                        points.add(2, x)
    if all(abs(x) > mp.mpf('1e-12') for x in poles):
        points.add(1, 0, f(0))
    return text, points


def row_polynomial(lo, hi):
    form = pick(['cube', 'quartic', 'even', 'double', 'written', 'general'])
    a = pick([-2, -1, -0.5, 0.5, 1, 1.5, 2])
    p = pick([-4, -3, -2, -1.5, -1, 0, 1, 1.5, 2, 3])
    q = pick([v for v in [-3.5, -2.5, -2, -1, 0.5, 1, 2.5, 3, 4] if abs(v - p) > 0.7])
    c = pick([-3, -2, -1, 0, 0.5, 1, 2])
    at, ar = num(a)
    ct, cr = num(c)
    tail = '' if cr == 0 else signed(ct)
    if form == 'cube':
        expr = ar * (X - num(p)[1]) ** 3 + cr
        text = 'y=' + factor(a) + '(' + shift(p) + ')^3' + tail
    elif form == 'quartic':
        expr = ar * (X - num(p)[1]) ** 3 * (X - num(q)[1]) + cr
        text = 'y=' + factor(a) + '(' + shift(p) + ')^3(' + shift(q) + ')' + tail
    elif form == 'even':
        expr = ar * (X - num(p)[1]) ** 2 * (X - num(q)[1])
        text = 'y=' + factor(a) + '(' + shift(p) + ')^2(' + shift(q) + ')'
    elif form == 'double':
        expr = ar * (X - num(p)[1]) ** 2 * (X - num(q)[1]) ** 2 + (cr if cr >= 0 else 0)
        text = 'y=' + factor(a) + '(' + shift(p) + ')^2(' + shift(q) + ')^2' + (tail if cr >= 0 else '')
    elif form == 'written':
        # The same shapes written out term by term, where rounding blurs the roots of
        # higher order.
        expr = sp.expand(ar * (X - num(p)[1]) ** pick([2, 3]) * (X - num(q)[1]))
        text = 'y=' + poly_text(expr)
    else:
        coefficients = [num(pick([-1, -0.5, 0.5, 1]))[1]] + [num(pick([-3, -2, -1, 0, 1, 2, 3]))[1] for _ in range(3)] \
            + [num(pick([-2, -1, 0, 1, 2]))[1]]
        expr = sum(cf * X ** (4 - i) for i, cf in enumerate(coefficients)) / 4
        expr = sp.expand(expr)
        text = 'y=' + poly_text(expr)
    return polynomial_row(text, sp.expand(expr), lo, hi)


def poly_text(expr):
    p = sp.Poly(expr, X)
    terms = []
    for (power,), cf in zip(p.monoms(), p.coeffs()):
        t = ('%.4f' % float(cf)).rstrip('0').rstrip('.')
        body = '' if power == 0 else ('x' if power == 1 else 'x^%d' % power)
        if power > 0 and t in ('1', '-1'):
            t = t[:-1]
        terms.append(t + body)
    text = terms[0]
    for t in terms[1:]:
        text += signed(t)
    return text


def row_abs(lo, hi):
    form = pick(['line', 'quadratic', 'cubic'])
    a = pick([-2, -1.5, -1, -0.5, 0.5, 1, 1.5, 2])
    at, ar = num(a)
    c = pick([-3, -2, -1, 0, 1, 2])
    ct, cr = num(c)
    if form == 'line':
        p = pick([-3, -2, -1, 0.5, 1, 2, 3])
        b = pick([-1.5, -0.5, 0, 0.5, 1, 2.5])
        bt, br = num(b)
        inside = X - num(p)[1]
        outside = br * X + cr
        text = 'y=' + factor(a) + 'abs(' + shift(p) + ')' + ('' if br == 0 else signed(bt) + 'x') \
            + ('' if cr == 0 else signed(ct))
    elif form == 'quadratic':
        p = pick([-3, -2, -1, 0])
        q = pick([1, 1.5, 2, 3])
        inside = sp.expand((X - num(p)[1]) * (X - num(q)[1]))
        outside = cr
        text = 'y=' + factor(a) + 'abs(' + poly_text(inside) + ')' + ('' if cr == 0 else signed(ct))
    else:
        inside = sp.expand(X ** 3 - num(pick([1, 2, 4]))[1] * X)
        outside = cr
        text = 'y=' + factor(a) + 'abs(' + poly_text(inside) + ')' + ('' if cr == 0 else signed(ct))
    return abs_row(text, inside, outside, ar, lo, hi)


def row_end(lo, hi):
    form = pick(['circle', 'root', 'acos', 'asin', 'ln', 'ln abs', 'x ln x', 'cube root', 'cusp'])
    a = pick([-2, -1, -0.5, 0.5, 1, 1.5, 2])
    p = pick([-4, -2, -1, 0, 1, 2, 3])
    c = pick([-2, -1, 0, 0, 0.5, 1])
    A, P, C = (mp.mpf(str(num(v)[1])) for v in (a, p, c))
    tail = '' if num(c)[1] == 0 else signed(num(c)[0])
    points = Points()
    if form == 'circle':
        r = pick([1, 1.5, 2, 3])
        R = mp.mpf(str(num(r)[1]))
        text = 'y=' + factor(a) + 'sqrt(' + num(r * r)[0] + '-(' + shift(p) + ')^2)' + tail
        f = lambda x: A * mp.sqrt(R * R - (x - P) ** 2) + C
        points.add(6 if A > 0 else 7, P, A * R + C)
        t = -C / A
        if 0 <= t < R:
            for s in (-1, 1):
                points.add(2, P + s * mp.sqrt(R * R - t * t))
        if P - R <= 0 <= P + R:
            points.add(1, 0, f(0))
    elif form == 'root':
        text = 'y=' + factor(a) + 'sqrt(' + shift(p) + ')' + tail
        t = -C / A
        if t >= 0:
            points.add(2, P + t * t)
        if P <= 0:
            points.add(1, 0, A * mp.sqrt(-P) + C)
    elif form in ('acos', 'asin'):
        r = pick([1, 2, 3])
        R = mp.mpf(str(num(r)[1]))
        text = 'y=' + factor(a) + form + '((' + shift(p) + ')/' + num(r)[0] + ')' + tail
        g = mp.acos if form == 'acos' else mp.asin
        f = lambda x: A * g((x - P) / R) + C
        points.add(12, P, f(P))
        t = -C / A
        low, high = (0, mp.pi) if form == 'acos' else (-mp.pi / 2, mp.pi / 2)
        if low <= t <= high:
            u = mp.cos(t) if form == 'acos' else mp.sin(t)
            points.add(2, P + R * u)
        if P - R <= 0 <= P + R:
            points.add(1, 0, f(0))
    elif form in ('ln', 'ln abs'):
        text = 'y=' + factor(a) + ('ln(' + shift(p) + ')' if form == 'ln' else 'ln(abs(' + shift(p) + '))') + tail
        points.add(27, P)
        root = mp.exp(-C / A)
        points.add(2, P + root)
        if form == 'ln abs':
            points.add(2, P - root)
            if P != 0:
                points.add(1, 0, A * mp.log(abs(P)) + C)
        elif P < 0:
            points.add(1, 0, A * mp.log(-P) + C)
    elif form == 'x ln x':
        text = 'y=' + factor(a) + '(' + shift(p) + ')ln(' + shift(p) + ')' + tail
        f = lambda x: A * (x - P) * mp.log(x - P) + C
        e1 = 1 / mp.e
        points.add(7 if A > 0 else 6, P + e1, f(P + e1))
        k = -C / A  # t ln t = k
        g = lambda t: t * mp.log(t) - k
        if -e1 < k < 0:
            points.add(2, P + mp.findroot(g, (mp.mpf('1e-30'), e1), solver='anderson'))
            points.add(2, P + mp.findroot(g, (e1, mp.mpf(1)), solver='anderson'))
        elif k >= 0 and k != 0:
            points.add(2, P + mp.findroot(g, (mp.mpf(1), mp.mpf(50)), solver='anderson'))
        elif k == 0:
            points.add(2, P + 1)  # and not the end at P, where the curve only comes close
        if P < 0:
            points.add(1, 0, f(0))
    elif form == 'cube root':
        text = 'y=' + factor(a) + '(' + shift(p) + ')^(1/3)' + tail
        points.add(10, P, C)
        points.add(2, P + (-C / A) ** 3)
        points.add(1, 0, A * mp.sign(-P) * mp.cbrt(abs(P)) + C)
    else:
        text = 'y=' + factor(a) + '(' + shift(p) + ')^(2/3)' + tail
        points.add(7 if A > 0 else 6, P, C)
        t = -C / A
        if t > 0:
            for s in (-1, 1):
                points.add(2, P + s * t ** mp.mpf(1.5))
        elif t == 0:
            points.add(2, P)
        points.add(1, 0, A * mp.cbrt(P * P) + C)
    return text, points


def row_rational(lo, hi):
    form = pick(['pole', 'even pole', 'two poles', 'oblique', 'level'])
    a = num(pick([-2, -1, -0.5, 0.5, 1, 2, 3]))
    p = pick([-3, -2, -1, 0, 1, 1.5, 2, 3])
    q = pick([v for v in [-4, -2.5, -0.5, 0.5, 2.5, 4] if v != p])
    r = pick([v for v in [-3.5, -1.5, 0.5, 1, 3.5] if v not in (p, q)])
    c = num(pick([-2, -1, 0, 0.5, 1]))
    P, Q, R = num(p)[1], num(q)[1], num(r)[1]
    tail = '' if c[1] == 0 else signed(c[0])
    if form == 'pole':
        expr = a[1] / (X - P) + c[1]
        divisor = X - P
        text = 'y=' + a[0] + '/(' + shift(p) + ')' + tail
    elif form == 'even pole':
        expr = a[1] / (X - P) ** 2 + c[1]
        divisor = (X - P) ** 2
        text = 'y=' + a[0] + '/(' + shift(p) + ')^2' + tail
    elif form == 'two poles':
        expr = a[1] * (X - R) / ((X - P) * (X - Q)) + c[1]
        divisor = (X - P) * (X - Q)
        text = 'y=' + factor(a[1]) + '(' + shift(r) + ')/((' + shift(p) + ')(' + shift(q) + '))' + tail
    elif form == 'oblique':
        b = num(pick([-4, -1, 1, 2, 5]))
        expr = (X ** 2 + b[1]) / (X - P)
        divisor = X - P
        text = 'y=(x^2' + signed(b[0]) + ')/(' + shift(p) + ')'
    else:
        pp = p if p != 0 else 2
        divisor = X ** 2 - num(pp)[1] ** 2
        expr = a[1] * (X ** 2 - R ** 2) / divisor + c[1]
        text = 'y=' + factor(a[1]) + '(x^2-' + num(r * r)[0] + ')/(x^2-' + num(pp * pp)[0] + ')' + tail
    return rational_row(text, expr, lo, hi, divisor)


def row_hole(lo, hi):
    """A rational function with a factor common to its numerator and its divisor, in the
    shapes a teacher writes: multiplied out, as products, over a linear or quadratic
    divisor, with one hole or two."""
    form = pick(['linear', 'product', 'quadratic', 'cubic', 'two holes'])
    a = num(pick([-2, -1, -0.5, 0.5, 1, 2]))[1]
    h = pick([-3, -2, -1.5, -1, -0.5, 0, 0.5, 1, 2, 2.5, 3, 4])
    p = pick([v for v in [-4, -2.5, -1, 0, 1.5, 3, 3.5] if abs(v - h) >= 0.5])
    q = pick([v for v in [-3.5, -2, -0.5, 0.5, 2, 4.5] if abs(v - h) >= 0.5 and abs(v - p) >= 0.5])
    c = num(pick([-2, -1, 0, 0.5, 1]))
    H, P, Q = num(h)[1], num(p)[1], num(q)[1]
    tail = '' if c[1] == 0 else signed(c[0])
    if form == 'linear':
        top = sp.expand(a * (X - H) * (X - P))
        divisor = X - H
        text = 'y=(' + poly_text(top) + ')/(' + shift(h) + ')' + tail
    elif form == 'product':
        top = a * (X - H) * (X - P)
        divisor = X - H
        text = 'y=' + factor(a) + '(' + shift(h) + ')(' + shift(p) + ')/(' + shift(h) + ')' + tail
    elif form == 'quadratic':
        top = sp.expand(a * (X - H) * (X - P))
        divisor = sp.expand((X - H) * (X - Q))
        text = 'y=(' + poly_text(top) + ')/(' + poly_text(divisor) + ')' + tail
    elif form == 'cubic':
        top = sp.expand(a * (X - H) * (X - P) * (X - Q))
        divisor = X - H
        text = 'y=(' + poly_text(top) + ')/(' + shift(h) + ')' + tail
    else:
        hh = h if h != 0 else 2
        top = sp.expand(a * (X ** 2 - num(hh)[1] ** 2) * (X - P))
        divisor = X ** 2 - num(hh)[1] ** 2
        text = 'y=(' + poly_text(top) + ')/(x^2-' + num(hh * hh)[0] + ')' + tail
    return rational_row(text, top / divisor + c[1], lo, hi, divisor)


def row_piece(lo, hi):
    s = pick([-2, -1, 0.5, 1, 2])
    S = num(s)[1]
    below = pick([True, False])
    closed = pick([True, False])
    relation = ('<=' if closed else '<') if below else ('>=' if closed else '>')
    a = num(pick([-1, -0.5, 0.5, 1, 2]))
    b = num(pick([-2, -1, 1, 3]))
    c = num(pick([-3, -1, 0, 2]))
    expr = a[1] * X ** 2 + b[1] * X + c[1]
    text = 'y=' + factor(a[1]) + 'x^2' + signed(b[0]) + 'x' + ('' if c[1] == 0 else signed(c[0])) + ';x' + relation + num(s)[0]
    a_, b_ = (lo, float(S)) if below else (float(S), hi)
    zero = (0 < S or (closed and S == 0)) if below else (0 > S or (closed and S == 0))
    return polynomial_row(text, expr, lo, hi, (mp.mpf(a_), mp.mpf(b_), zero))


def touching(points):
    """A turn or inflection on the axis is also where the curve meets it."""
    roots = [x for k, x, y in points.items if k == 2]
    for k, x, y in list(points.items):
        if k in (4, 6, 7, 10, 12) and abs(y) < mp.mpf('1e-25') and all(abs(x - r) > mp.mpf('1e-20') for r in roots):
            points.add(2, x)
            roots.append(x)
    return points


def build():
    rows = []
    makers = [('polynomial', row_polynomial, 40), ('abs', row_abs, 30), ('end', row_end, 45),
              ('rational', row_rational, 30), ('piece', row_piece, 15)]
    for name, maker, count in makers:
        made = 0
        seen = set()
        while made < count:
            text, points = maker(-10, 10)
            points = touching(points)
            if text in seen:
                continue
            seen.add(text)
            rows.append((name, text, 1, -10, 10, points))
            made += 1
    for kind in ('tan', 'cot', 'sec', 'cosec'):
        for degrees in (False, True):
            seen = set()
            made = 0
            lo, hi = (-360, 360) if degrees else (-10, 10)
            while made < 5:
                text, points = trig_row(kind, degrees, lo, hi)
                points = touching(points)
                if text in seen:
                    continue
                seen.add(text)
                rows.append((kind + (' degrees' if degrees else ''), text, 0 if degrees else 1, lo, hi, points))
                made += 1
    seen = set()
    made = 0
    while made < 30:
        text, points = row_hole(-10, 10)
        points = touching(points)
        if text in seen:
            continue
        seen.add(text)
        rows.append(('hole', text, 1, -10, 10, points))
        made += 1
    return rows


def main():
    rows = build()
    out = sys.stdout
    out.write('// Written by pointsofinterest_sweep.py (sympy and mpmath); do not edit by hand.\n')
    out.write('#pragma once\n\n')
    out.write('// One random function of a kind, its angle unit (0 degrees, 1 radians), the view\n')
    out.write('// of x and every point of interest in it: kind, x and y to 24 digits.\n')
    out.write('struct SweepRow\n{\n    const char *family;\n    const char *entered;\n    int angleSystem;\n'
              '    double low;\n    double high;\n    const char *points;\n};\n\n')
    out.write('const SweepRow sweepRows[] = {\n')
    for family, text, unit, lo, hi, points in rows:
        items = sorted(points.items, key=lambda t: (t[1], t[0]))
        body = ' '.join('%d:%s:%s' % (k, mp.nstr(x, 24, strip_zeros=True, min_fixed=-30, max_fixed=30),
                                      mp.nstr(y, 24, strip_zeros=True, min_fixed=-30, max_fixed=30))
                        for k, x, y in items)
        out.write('    {"%s", "%s", %d, %d, %d,\n     "%s"},\n' % (family, text, unit, lo, hi, body))
    out.write('};\n')


if __name__ == '__main__':
    main()
