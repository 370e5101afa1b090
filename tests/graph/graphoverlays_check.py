"""Checks what the graph overlays computed against sympy, scipy and shapely.

Usage: graphoverlays_check.py <kind> <cases.json>, kind one of tangents, integrals,
regions, shown (the texts a user reads, each to the decimals it shows). Prints one line "FAIL <case>: <what>" per disagreement, then "checked <n>".
"""
import json
import math
import sys


def close(a, b, tol):
    return abs(a - b) <= tol * max(1.0, abs(b))


def tangents(cases):
    import sympy
    x = sympy.Symbol("x")
    failures = []
    for c in cases:
        f = sympy.sympify(c["f"])
        x0 = sympy.nsimplify(c["x"])
        if c["style"] == 0 or c["dx"] == 0:
            m = float(sympy.diff(f, x).subs(x, x0))
        else:
            x1 = x0 + sympy.nsimplify(c["dx"])
            m = float((f.subs(x, x1) - f.subs(x, x0)) / (x1 - x0))
        y0 = float(f.subs(x, x0))
        b = y0 - m * float(x0)
        nm = 100000000.0 if m == 0 else -1.0 / m
        nb = y0 - float(x0) * nm
        # The tangent's slope is a backward difference over 1e-10: about 1e-5 off.
        tol = 2e-4 if c["style"] == 0 or c["dx"] == 0 else 1e-9
        checks = [("slope", m), ("intercept", b), ("normalSlope", nm), ("normalIntercept", nb)]
        if abs(m) < 1e-9:
            # A level tangent: the difference leaves a slope of about 1e-10, whose normal
            # is as upright as the one of slope 1e8.
            checks = checks[:2]
            if abs(c["normalSlope"]) < 1e8:
                failures.append("%s: normal slope %r not upright" % (c["name"], c["normalSlope"]))
        for name, want in checks:
            if not (close(c[name], want, tol) or abs(c[name] - want) < 1e-6):
                failures.append("%s: %s %r, sympy %r" % (c["name"], name, c[name], want))
    return failures


def integrals(cases):
    from scipy import integrate
    failures = []
    for c in cases:
        f = eval("lambda x: " + c["f"], vars(math))
        g = eval("lambda x: " + (c.get("g") or "0"), vars(math))
        lo, hi = c["low"], c["high"]
        kind, n = c["type"], c["n"]
        if c.get("yaxis"):
            # Between the curve and the y axis: the integral of x dy.
            fp = eval("lambda x: " + c["fprime"], vars(math))
            want_i = integrate.quad(lambda t: t * fp(t), lo, hi, limit=200)[0]
            want_a = integrate.quad(lambda t: abs(t * fp(t)), lo, hi, limit=200)[0]
            if c["rotate"] == 2:
                want_v = integrate.quad(lambda t: math.pi * t * t * abs(fp(t)), lo, hi, limit=200)[0]
            elif c["rotate"] == 1:
                want_v = integrate.quad(lambda t: 2 * math.pi * abs(f(t) * t * fp(t)), lo, hi, limit=200)[0]
            else:
                want_v = 0.0
            tol = c["tol"]
        elif kind == 0:
            want_i = integrate.quad(lambda t: f(t) - g(t), lo, hi, limit=200)[0]
            want_a = integrate.quad(lambda t: abs(f(t) - g(t)), min(lo, hi), max(lo, hi), limit=200)[0]
            if c["rotate"] == 1:
                want_v = abs(integrate.quad(lambda t: math.pi * abs(f(t) ** 2 - g(t) ** 2), lo, hi, limit=200)[0])
            elif c["rotate"] == 2:
                want_v = abs(integrate.quad(lambda t: 2 * math.pi * abs(t * (f(t) - g(t))), lo, hi, limit=200)[0])
            else:
                want_v = 0.0
            tol = c["tol"]
        else:
            # The sums by their own definitions, and the integral they approximate.
            step = (hi - lo) / n
            total = absolute = 0.0
            for i in range(n):
                x0 = lo + i * step
                x1 = x0 + step
                if kind == 1:
                    piece = (f(x0) + f(x1) - g(x0) - g(x1)) * step / 2
                elif kind == 2:
                    xm = x0 + step / 2
                    piece = (f(x0) + 4 * f(xm) + f(x1) - g(x0) - 4 * g(xm) - g(x1)) * step / 6
                elif kind in (5, 6, 7):
                    t = {5: x0 + step / 2, 6: x0, 7: x1}[kind]
                    piece = (f(t) - g(t)) * step
                else:
                    piece = None
                if piece is not None:
                    total += piece
                    absolute += abs(piece)
            exact = integrate.quad(lambda t: f(t) - g(t), lo, hi, limit=200)[0]
            if kind in (3, 4):
                # Sampled least and greatest values: between the left and right sums
                # of a monotone function, and on the right side of the integral.
                left = sum((f(lo + i * step) - g(lo + i * step)) * step for i in range(n))
                right = sum((f(lo + (i + 1) * step) - g(lo + (i + 1) * step)) * step for i in range(n))
                low_b, high_b = min(left, right) - 1e-9, max(left, right) + 1e-9
                if not (low_b <= c["integral"] <= high_b):
                    failures.append("%s: %r outside the left and right sums %r %r" % (c["name"], c["integral"], left, right))
                if (kind == 3 and c["integral"] > exact + 1e-9) or (kind == 4 and c["integral"] < exact - 1e-9):
                    failures.append("%s: %r on the wrong side of the integral %r" % (c["name"], c["integral"], exact))
                continue
            bound = {1: 0.05, 2: 1e-4, 5: 0.05, 6: 1.0, 7: 1.0}[kind]
            if abs(exact - total) > bound * max(1.0, abs(exact)):
                failures.append("%s: rule sum %r far from quad %r" % (c["name"], total, exact))
            want_i, want_a, want_v, tol = total, absolute, 0.0, 1e-9
        for name, want in (("integral", want_i), ("area", want_a), ("volume", want_v)):
            if not close(c[name], want, tol):
                failures.append("%s: %s %r, scipy %r" % (c["name"], name, c[name], want))
    return failures


def regions(cases):
    from shapely.geometry import Point, Polygon, box
    failures = []
    for c in cases:
        x0, y0, x1, y1 = c["box"]
        exact = box(x0, y0, x1, y1)
        for a, b, d in c["halfplanes"]:
            # a x + b y + d >= 0: the box's ring cut at the line.
            ring = list(exact.exterior.coords)
            cut = []
            for (ax, ay), (bx, by) in zip(ring, ring[1:]):
                va, vb = a * ax + b * ay + d, a * bx + b * by + d
                if va >= 0:
                    cut.append((ax, ay))
                if (va >= 0) != (vb >= 0):
                    t = va / (va - vb)
                    cut.append((ax + t * (bx - ax), ay + t * (by - ay)))
            exact = Polygon(cut) if len(cut) >= 3 else Polygon()
        if c.get("parabola"):
            # y >= x^2 inside the box, from a dense polyline.
            xs = [x0 + (x1 - x0) * i / 20000 for i in range(20001)]
            above = Polygon([(x, x * x) for x in xs] + [(x1, 1e4), (x0, 1e4)])
            exact = exact.intersection(above)
        got = Polygon(c["polygon"]) if len(c["polygon"]) >= 3 else Polygon()
        if not got.is_valid:
            failures.append("%s: polygon not valid" % c["name"])
            got = got.buffer(0)
        if abs(got.area - exact.area) > c["tol"] * max(1.0, exact.area):
            failures.append("%s: area %r, shapely %r" % (c["name"], got.area, exact.area))
        for (px, py, inside) in c["probes"]:
            p = Point(px, py)
            if not exact.is_empty and exact.exterior.distance(p) < 0.05:
                continue
            want = exact.contains(p)
            if got.contains(p) != want:
                failures.append("%s: polygon at (%r, %r) %r, shapely %r" % (c["name"], px, py, got.contains(p), want))
            if bool(inside) != want:
                failures.append("%s: region test at (%r, %r) %r, shapely %r" % (c["name"], px, py, inside, want))
    return failures


def crossings(h, a, b, samples=20000):
    """Where h changes sign on [a, b], by brentq between samples."""
    from scipy import optimize
    roots = []
    xs = [a + (b - a) * i / samples for i in range(samples + 1)]
    ys = [h(t) for t in xs]
    for x0, x1, y0, y1 in zip(xs, xs[1:], ys, ys[1:]):
        if y1 == 0 and x1 < b:
            roots.append(x1)
        elif y0 * y1 < 0:
            roots.append(optimize.brentq(h, x0, x1, xtol=1e-15, rtol=1e-15))
    return roots


def shown(cases):
    import re
    import sympy
    from scipy import integrate, optimize
    x = sympy.Symbol("x")

    def quad(h, a, b, points=None):
        if a == b:
            return 0.0
        lo, hi = min(a, b), max(a, b)
        inner = [p for p in (points or []) if lo < p < hi]
        v = integrate.quad(h, lo, hi, points=inner or None, limit=500, epsabs=1e-13, epsrel=1e-13)[0]
        return v if b >= a else -v

    def absolute(h, a, b):
        lo, hi = min(a, b), max(a, b)
        ends = [lo] + crossings(h, lo, hi) + [hi]
        return sum(abs(quad(h, p, q)) for p, q in zip(ends, ends[1:]))

    def extreme(h, a, b, greatest):
        sign = -1.0 if greatest else 1.0
        xs = [a + (b - a) * i / 2000 for i in range(2001)]
        k = min(range(len(xs)), key=lambda i: sign * h(xs[i]))
        best = h(xs[k])
        l, r = xs[max(0, k - 1)], xs[min(2000, k + 1)]
        if r > l:
            res = optimize.minimize_scalar(lambda t: sign * h(t), bounds=(l, r), method="bounded",
                                           options={"xatol": 1e-14})
            best = min(best, h(res.x), key=lambda v: sign * v)
        return best

    failures = []
    for c in cases:
        fs = sympy.sympify(c["f"])
        gs = sympy.sympify(c["g"] or "0")
        f = sympy.lambdify(x, fs, "math")
        g = sympy.lambdify(x, gs, "math")
        fp = sympy.lambdify(x, sympy.diff(fs, x), "math")
        lo, hi, kind, n = c["low"], c["high"], c["type"], c["n"]
        want = {}
        if kind == 10:
            a, b = min(lo, hi), max(lo, hi)
            want["length"] = quad(lambda t: math.sqrt(1 + fp(t) ** 2), a, b)
        elif kind == 11:
            m = float(sympy.diff(fs, x).subs(x, sympy.nsimplify(lo)))
            want["slope"] = m
            want["intercept"] = f(lo) - m * lo
        elif kind == 0:
            h = (lambda t: t * fp(t)) if c["yaxis"] else (lambda t: f(t) - g(t))
            roots = crossings(h, min(lo, hi), max(lo, hi))
            want["integral"] = quad(h, lo, hi, roots)
            want["area"] = absolute(h, lo, hi)
            r = c["rotate"]
            if not c["yaxis"] and r == 1:
                want["volume"] = math.pi * absolute(lambda t: f(t) ** 2 - g(t) ** 2, lo, hi)
            elif not c["yaxis"] and r == 2:
                want["volume"] = 2 * math.pi * absolute(lambda t: t * (f(t) - g(t)), lo, hi)
            elif r == 2:
                want["volume"] = math.pi * absolute(lambda t: t * t * abs(fp(t)), lo, hi)
            elif r == 1:
                want["volume"] = 2 * math.pi * absolute(lambda t: abs(f(t) * t * fp(t)), lo, hi)
        else:
            step = (hi - lo) / n
            total = 0.0
            for i in range(n):
                x0 = lo + i * step
                x1 = x0 + step
                if kind == 1:
                    piece = (f(x0) + f(x1) - g(x0) - g(x1)) * step / 2
                elif kind == 2:
                    xm = x0 + step / 2
                    piece = (f(x0) + 4 * f(xm) + f(x1) - g(x0) - 4 * g(xm) - g(x1)) * step / 6
                elif kind in (3, 4):
                    a, b = min(x0, x1), max(x0, x1)
                    piece = (extreme(f, a, b, kind == 4) - (extreme(g, a, b, kind == 4) if c["g"] else 0)) * step
                else:
                    t = {5: x0 + step / 2, 6: x0, 7: x1}[kind]
                    piece = (f(t) - g(t)) * step
                total += piece
            want["integral"] = total
        for what, text, decimals in c["shown"]:
            if what == "tangent":
                match = re.match(r"^y = (\S+)x(?: |\+ )(\S+)$", text)
                if not match:
                    failures.append("%s: tangent text %r" % (c["name"], text))
                    continue
                values = [("slope", match.group(1)), ("intercept", match.group(2))]
            else:
                values = [(what, text)]
            for name, value in values:
                try:
                    got = float(value.replace(",", "."))
                except ValueError:
                    failures.append("%s: %s shown as %r" % (c["name"], name, value))
                    continue
                # Right to the last decimal shown: within half a unit of it.
                if abs(got - want[name]) > 0.5 * 10 ** -decimals * (1 + 1e-6) + 1e-13:
                    failures.append("%s: %s shown %r, exact %.12g" % (c["name"], name, value, want[name]))
    return failures


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path) as f:
        cases = json.load(f)
    failures = {"tangents": tangents, "integrals": integrals, "regions": regions, "shown": shown}[kind](cases)
    for line in failures:
        print("FAIL " + line)
    print("checked %d" % len(cases))


if __name__ == "__main__":
    main()
