#!/usr/bin/env python3
"""Writes tst_parametercurves_sweep.h: random polar and parametric curves (roses,
limacons, spirals, conics in polar form, Lissajous figures, cycloids and trochoids,
ellipses, polynomial loops), in radians and in degrees, each with what the graph must
show of it as the curve it draws, computed here with sympy (the derivatives) and mpmath
(40 digits) and written with 24:

- the tangent at a parameter: its point, its slope y'/x' and intercept;
- the arc length over a parameter range: the integral of sqrt(x'^2 + y'^2);
- every point of interest over the domain: the intercepts with the axes (x(s) or y(s)
  is 0, crossing or touching, or an end of the domain on an axis) and the highest,
  lowest, leftmost and rightmost points (y'(s) or x'(s) changes sign, also across the
  join of a curve that closes), each place once for each kind; a polar curve's turning
  point stands for an intercept at its place;
- every crossing with an explicit curve y = f(x) or x = f(y) inside the view -10 .. 10.

Run from this folder: python3 parametercurves_sweep.py > tst_parametercurves_sweep.h
The same seed gives the same table."""

import random

import mpmath as mp
import sympy as sp

mp.mp.dps = 40
S = sp.symbols('s', real=True)
rng = random.Random(139)
VIEW = 10
PI = sp.pi

# Kind codes of the graph's points of interest.
Y_INTERCEPT, X_INTERCEPT, MAXIMUM, MINIMUM, TURN, POLAR_TURN = 1, 2, 6, 7, 9, 14


def unit(angles):
    """Radians per angle unit: 0 degrees, 1 radians."""
    return PI / 180 if angles == 0 else sp.Integer(1)


def full_turn(angles):
    """The domain the graph gives a polar curve (or a parametric one in an angle)
    without an interval: 0 .. 360, 0 .. 6.2832."""
    return (sp.Integer(0), sp.Integer(360)) if angles == 0 else (sp.Integer(0), sp.Rational(62832, 10000))


def num(v):
    """A coefficient's text as the program reads it, and its exact value."""
    r = sp.nsimplify(v)
    text = str(v)
    if text.endswith('.0'):
        text = text[:-2]
    return text, r


class Curve:
    def __init__(self, family, entered, angles, x, y, domain, polar=None):
        self.family, self.entered, self.angles = family, entered, angles
        self.x, self.y = x, y  # sympy expressions in S
        self.a, self.b = domain
        self.polar = polar  # the radius expression of r = f(theta), or None
        self.fx = sp.lambdify(S, x, 'mpmath')
        self.fy = sp.lambdify(S, y, 'mpmath')
        self.dx = sp.lambdify(S, sp.diff(x, S), 'mpmath')
        self.dy = sp.lambdify(S, sp.diff(y, S), 'mpmath')
        self.fr = sp.lambdify(S, polar, 'mpmath') if polar is not None else None

    def point(self, s):
        return mp.mpf(self.fx(s)), mp.mpf(self.fy(s))


def polar_curve(family, text, radius, angles, domain=None):
    u = unit(angles)
    # The text's trigonometric functions take the angle in the plane's unit.
    r = radius(S * u)
    return Curve(family, 'r=' + text, angles, r * sp.cos(S * u), r * sp.sin(S * u),
                 domain or full_turn(angles), polar=r)


def parametric_curve(family, text, x, y, angles, domain):
    u = unit(angles)
    return Curve(family, text, angles, x(S * u, S), y(S * u, S), domain)


def random_curves():
    curves = []
    for angles in (1, 0):
        tn = 'th'
        for _ in range(3):
            a, k = rng.choice([2, 3, 4, 5]), rng.choice([2, 3, 4])
            f = rng.choice(['cos', 'sin'])
            fun = sp.cos if f == 'cos' else sp.sin
            curves.append(polar_curve('rose', '%d%s(%d%s)' % (a, f, k, tn),
                                      lambda t, a=a, k=k, fun=fun: a * fun(k * t), angles))
        for _ in range(3):
            a, b = rng.choice([1, 1.5, 2, 3]), rng.choice([1, 2, 2.5, 3])
            f = rng.choice(['cos', 'sin'])
            fun = sp.cos if f == 'cos' else sp.sin
            ta, ra = num(a)
            tb, rb = num(b)
            sign = rng.choice(['+', '-'])
            sg = 1 if sign == '+' else -1
            curves.append(polar_curve('limacon', '%s%s%s%s(%s)' % (ta, sign, tb, f, tn),
                                      lambda t, ra=ra, rb=rb, sg=sg, fun=fun: ra + sg * rb * fun(t), angles))
        for _ in range(2):
            e = rng.choice([sp.Rational(3, 10), sp.Rational(1, 2), sp.Rational(4, 5)])
            l = rng.choice([2, 3, 4])
            f = rng.choice(['cos', 'sin'])
            fun = sp.cos if f == 'cos' else sp.sin
            te = ('%.1f' % float(e))
            curves.append(polar_curve('conic', '%d/(1+%s%s(%s))' % (l, te, f, tn),
                                      lambda t, l=l, e=e, fun=fun: l / (1 + e * fun(t)), angles))
        # A spiral over two turns, as an interval gives it.
        c = rng.choice([sp.Rational(1, 2), sp.Rational(2, 5), sp.Rational(3, 10)])
        if angles == 1:
            curves.append(polar_curve('spiral', '%s%s; 0<=th<=4pi' % (('%.1f' % float(c)), tn),
                                      lambda t, c=c: c * t, angles, (sp.Integer(0), 4 * PI)))
        else:
            # r = c theta / 60 in degrees: the same spiral shape over 0 .. 720.
            curves.append(polar_curve('spiral', '%s%s/60; 0<=th<=720' % (('%.1f' % float(c)), tn),
                                      lambda t, c=c: c * t * 180 / PI / 60, angles,
                                      (sp.Integer(0), sp.Integer(720))))
    for angles in (1, 0):
        for _ in range(3):
            A, B = rng.choice([2, 3, 4, 5]), rng.choice([2, 3, 4, 5])
            p, q = rng.choice([1, 2, 3]), rng.choice([1, 2, 3, 4])
            text = 'x=%dsin(%dt); y=%dsin(%dt)' % (A, p, B, q)
            curves.append(parametric_curve('lissajous', text,
                                           lambda t, s, A=A, p=p: A * sp.sin(p * t),
                                           lambda t, s, B=B, q=q: B * sp.sin(q * t), angles, full_turn(angles)))
        R = rng.choice([1, 1.5, 2])
        tr, rr = num(R)
        tr = '' if rr == 1 else tr
        turns = '2pi' if angles == 1 else '360'
        hi = 2 * PI if angles == 1 else sp.Integer(360)
        # In degrees the rolling distance is the angle in radians, pi t / 180.
        rolled = 't' if angles == 1 else 'pi*t/180'
        curves.append(parametric_curve('cycloid', 'x=%s(%s-sin(t)); y=%s(1-cos(t)); 0<=t<=%s' % (tr, rolled, tr, turns),
                                       lambda t, s, rr=rr: rr * (t - sp.sin(t)),
                                       lambda t, s, rr=rr: rr * (1 - sp.cos(t)), angles, (sp.Integer(0), hi)))
        d = rng.choice([sp.Rational(1, 2), sp.Integer(2)])
        td = '%.1f' % float(d) if d != 2 else '2'
        curves.append(parametric_curve('trochoid', 'x=%s-%ssin(t); y=1-%scos(t); 0<=t<=%s' % (rolled, td, td, turns),
                                       lambda t, s, d=d: t - d * sp.sin(t),
                                       lambda t, s, d=d: 1 - d * sp.cos(t), angles, (sp.Integer(0), hi)))
        h, k = rng.choice([-2, -1, 1, 2]), rng.choice([-1, 1, 3])
        a, b = rng.choice([2, 3, 4]), rng.choice([1, 2, 5])
        curves.append(parametric_curve('ellipse', 'x=%d+%dcos(t); y=%d+%dsin(t); 0<=t<=%s' % (h, a, k, b, turns),
                                       lambda t, s, h=h, a=a: h + a * sp.cos(t),
                                       lambda t, s, k=k, b=b: k + b * sp.sin(t), angles, (sp.Integer(0), hi)))
    for _ in range(3):
        c, d = rng.choice([1, 2, 3]), rng.choice([1, 2, 3])
        curves.append(parametric_curve('loop', 'x=t^2-%d; y=t^3-%st; -2.5<=t<=2.5' % (c, '' if d == 1 else d),
                                       lambda t, s, c=c: s ** 2 - c, lambda t, s, d=d: s ** 3 - d * s, 1,
                                       (sp.Rational(-5, 2), sp.Rational(5, 2))))
    return curves


def bisect(g, lo, hi):
    """The change of sign of g between lo and hi, to the digits of the arithmetic;
    None where it is no zero (a pole)."""
    glo = g(lo)
    for _ in range(160):
        m = (lo + hi) / 2
        gm = g(m)
        if gm == 0:
            return m
        if (gm < 0) == (glo < 0):
            lo, glo = m, gm
        else:
            hi = m
    m = (lo + hi) / 2
    return m if abs(g(m)) < mp.mpf('1e-25') else None


def sign_changes(g, a, b, exact=False):
    """Where g changes its sign inside (a, b), to the digits of the arithmetic; with exact
    also where it is 0 on a step of the search's grid, changing sign there or not."""
    n = 6000
    grid = [a + (b - a) * mp.mpf(i) / n for i in range(n + 1)]
    values = [g(t) for t in grid]
    found = []
    for i in range(n):
        g0, g1 = values[i], values[i + 1]
        if g1 == 0 and i + 1 < n and (exact or g0 * values[i + 2] < 0):
            found.append(grid[i + 1])
        elif g0 * g1 < 0:
            t = bisect(g, grid[i], grid[i + 1])
            if t is not None:
                found.append(t)
    # A change at an end of the domain (sin t at 2 pi, one way or the other by the last
    # digit) is no change inside it.
    margin = (b - a) * mp.mpf('1e-20')
    return [t for t in found if a + margin < t < b - margin]


def zeros(g, dg, a, b):
    """The places inside (a, b) where g is 0: changes of sign, and places where it
    touches 0, where dg is 0 with g there 0."""
    return sign_changes(g, a, b, exact=True) + [t for t in sign_changes(dg, a, b, exact=True)
                                                if abs(g(t)) < mp.mpf('1e-25')]


def finite(v):
    return mp.isfinite(v) and abs(v) < mp.mpf('1e12')


def points_of_interest(c):
    a, b = mp.mpf(sp.N(c.a, 50)), mp.mpf(sp.N(c.b, 50))
    d2x = sp.lambdify(S, sp.diff(c.x, S, 2), 'mpmath')
    d2y = sp.lambdify(S, sp.diff(c.y, S, 2), 'mpmath')
    x0, y0 = c.point(a)
    x1, y1 = c.point(b)
    size = 1
    for i in range(401):
        px, py = c.point(a + (b - a) * i / 400)
        if finite(px) and finite(py):
            size = max(size, abs(px), abs(py))
    closed = abs(x0 - x1) <= 1e-9 * size and abs(y0 - y1) <= 1e-9 * size
    found = []  # (kind, s)
    for kind, g, dg in ((X_INTERCEPT, c.fy, c.dy), (Y_INTERCEPT, c.fx, c.dx)):
        for t in zeros(g, dg, a, b):
            found.append((kind, t))
        for t in (a, b):
            if abs(g(t)) < mp.mpf('1e-25'):
                found.append((kind, t))
    for ofY, dg in ((True, c.dy), (False, c.dx)):
        for t in sign_changes(dg, a, b):
            found.append((turn_kind(c, ofY, t, dg), t))
        if closed:
            h = mp.mpf('1e-12')
            if dg(b - h) * dg(a + h) < 0:
                found.append((turn_kind(c, ofY, a, dg), a))
    # Each place once for each kind; a polar turning point stands for an intercept there.
    listed = []
    for kind, t in sorted(found, key=lambda f: (f[0] not in (MAXIMUM, MINIMUM, TURN, POLAR_TURN), f[1])):
        px, py = c.point(t)
        if not (finite(px) and finite(py)):
            continue
        same = [e for e in listed if abs(e[1] - px) <= 1e-9 * size and abs(e[2] - py) <= 1e-9 * size]
        if any(e[0] == kind for e in same):
            continue
        if c.polar is not None and any(e[0] == POLAR_TURN for e in same):
            continue
        listed.append((kind, px, py))
    return listed


def turn_kind(c, ofY, t, dg):
    if c.polar is not None:
        return POLAR_TURN
    if not ofY:
        return TURN
    return MAXIMUM if dg(t - mp.mpf('1e-15')) > 0 else MINIMUM


def arc_length(c, t1, t2):
    speed = lambda t: mp.sqrt(c.dx(t) ** 2 + c.dy(t) ** 2)
    # The speed has a corner where the curve stops and turns back (a cusp): tanh-sinh
    # quadrature is taken between those places, where x' or y' changes its sign.
    cuts = sorted(set([t1, t2] + sign_changes(c.dx, t1, t2) + sign_changes(c.dy, t1, t2)))
    pieces = []
    for lo, hi in zip(cuts, cuts[1:]):
        pieces.extend(mp.linspace(lo, hi, 5)[:-1])
    return mp.quad(speed, pieces + [t2])


def other_curve():
    kind = rng.choice(['line', 'line', 'parabola', 'vertical'])
    X = sp.symbols('x')
    if kind == 'line':
        m, q = rng.choice([-2, -1, -0.5, 0.5, 1, 2]), rng.choice([-2, -1, 0, 1, 2.5])
        tm, rm = num(m)
        tq, rq = num(q)
        tm = {'1': '', '-1': '-'}.get(tm, tm)
        text = 'y=%sx%s' % (tm, ('+' + tq) if rq > 0 else ('' if rq == 0 else tq))
        return text, False, rm * X + rq
    if kind == 'parabola':
        p, q = rng.choice([0.25, 0.5, 1]), rng.choice([-3, -2, -1, 1])
        tp, rp = num(p)
        tq, rq = num(q)
        return 'y=%sx^2%s' % (tp, ('+' + tq) if rq >= 0 else tq), False, rp * X ** 2 + rq
    q = rng.choice([-2, -1, 1, 1.5, 3])
    tq, rq = num(q)
    return 'x=%s' % tq, True, rq + 0 * X


def crossings(c, over_y, f):
    """The places where the curve meets y = f(x) (x = f(y) when over_y) in the view."""
    X = sp.symbols('x')
    a, b = mp.mpf(sp.N(c.a, 50)), mp.mpf(sp.N(c.b, 50))
    along, across = (c.y, c.x) if over_y else (c.x, c.y)
    G = across - f.subs(X, along)
    g = sp.lambdify(S, G, 'mpmath')
    dg = sp.lambdify(S, sp.diff(G, S), 'mpmath')
    ts = zeros(g, dg, a, b) + [t for t in (a, b) if abs(g(t)) < mp.mpf('1e-25')]
    listed = []
    for t in sorted(ts):
        px, py = c.point(t)
        if not (finite(px) and finite(py)) or abs(px) >= VIEW or abs(py) >= VIEW:
            continue
        if any(abs(e[0] - px) <= 1e-8 and abs(e[1] - py) <= 1e-8 for e in listed):
            continue
        listed.append((px, py))
    return listed



def s24(v):
    return mp.nstr(mp.mpf(v), 24, min_fixed=-30, max_fixed=30)


def main():
    curves = random_curves()
    rows = []
    for c in curves:
        a, b = float(sp.N(c.a)), float(sp.N(c.b))
        # A tangent at a round parameter inside the domain, an arc over a range of it.
        at = round(a + (b - a) * rng.uniform(0.1, 0.9), 1 if c.angles == 1 else 0)
        t0 = mp.mpf(str(at))
        px, py = c.point(t0)
        dx, dy = c.dx(t0), c.dy(t0)
        slope = dy / dx
        intercept = py - slope * px
        lo = round(a + (b - a) * rng.uniform(0.0, 0.4), 1 if c.angles == 1 else 0)
        hi = round(a + (b - a) * rng.uniform(0.6, 1.0), 1 if c.angles == 1 else 0)
        if c.family == 'conic' or 'spiral' in c.family or c.family in ('cycloid', 'trochoid', 'loop', 'ellipse'):
            lo, hi = max(lo, a), min(hi, b)
        length = arc_length(c, mp.mpf(str(lo)), mp.mpf(str(hi)))
        points = points_of_interest(c)
        other, over_y, f = other_curve()
        cross = crossings(c, over_y, f)
        rows.append((c, at, px, py, slope, intercept, lo, hi, length, points, other, cross))

    print('// Written by parametercurves_sweep.py (sympy and mpmath); do not edit by hand.')
    print('#pragma once')
    print()
    print('// A random polar or parametric curve in its angle unit (0 degrees, 1 radians) with')
    print('// its tangent at a parameter (point, slope, intercept), its arc length over a range')
    print('// of the parameter, every point of interest of its domain ("kind:x:y", polar turning')
    print('// points at their plane place too) and its crossings ("x:y") with another curve')
    print('// inside -10 .. 10, all to 24 digits.')
    print('struct CurveSweepRow')
    print('{')
    print('    const char *family;')
    print('    const char *entered;')
    print('    int angleSystem;')
    print('    const char *tangentAt;')
    print('    double x;')
    print('    double y;')
    print('    double slope;')
    print('    double intercept;')
    print('    const char *arcFrom;')
    print('    const char *arcTo;')
    print('    double length;')
    print('    const char *points;')
    print('    const char *other;')
    print('    const char *crossings;')
    print('};')
    print()
    print('const CurveSweepRow curveSweepRows[] = {')
    for c, at, px, py, slope, intercept, lo, hi, length, points, other, cross in rows:
        pts = ' '.join('%d:%s:%s' % (k, s24(x), s24(y)) for k, x, y in points)
        crs = ' '.join('%s:%s' % (s24(x), s24(y)) for x, y in cross)
        print('    {"%s", "%s", %d, "%s", %s, %s, %s, %s, "%s", "%s", %s,' % (
            c.family, c.entered, c.angles, repr(at), s24(px), s24(py), s24(slope), s24(intercept),
            repr(lo), repr(hi), s24(length)))
        print('     "%s",' % pts)
        print('     "%s", "%s"},' % (other, crs))
    print('};')


if __name__ == '__main__':
    main()
