# Reference tables of tst_statdigits, computed from the decimals as typed, in exact
# rational arithmetic (Python's fractions), and by R for the sinusoids:
#   python3 statdigitsref.py cells > statdigits_cells.txt
#   python3 statdigitsref.py quadratic > statdigits_quadratic.txt
#   python3 statdigitsref.py classes > statdigits_classes.txt
#   python3 statdigitsref.py sine > statdigits_sine.txt      (runs Rscript statsref.R)
# Fields are separated by " | ", the numbers in a field by blanks.
import math
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

mode = sys.argv[1]


def exact(text):
    return Fraction(Decimal(text.strip().replace(',', '.')))


ROUNDING = Fraction(1, 2 ** 52)


def shown(q, decimals, error=Fraction(0)):
    """q as the statistics show it: decimals places, no more than 15 significant digits
    (whole places past the fifteenth as 0), and none that error (how far the computed
    value may lie from q) can change; trailing zeros and point dropped. A q so near a
    rounding boundary that the double computed for it may lie across is refused (the
    tables hold none)."""
    if q == 0:
        return '0'
    v = abs(q)
    whole = math.floor(math.log10(float(v))) + 1
    places = min(decimals, 15 - whole)
    if error > 0:
        places = min(places, math.floor(-math.log10(float(2 * error))))
    unit = Fraction(10) ** -places
    scaled = v / unit
    margin = (error + 2 * Fraction(math.ulp(float(v)))) / unit
    if abs(scaled - math.floor(scaled) - Fraction(1, 2)) <= margin:
        raise ValueError('near a rounding boundary')
    digits = round(scaled)
    if places <= 0:
        text = str(digits * 10 ** -places)
    else:
        text = str(digits).rjust(places + 1, '0')
        text = (text[:-places] + '.' + text[-places:]).rstrip('0').rstrip('.')
    if text == '0':
        return '0'
    return ('-' if q < 0 else '') + text


def eText(value_digits, exponent):
    """A cell text in one of the forms spreadsheets write."""
    form = random.randrange(6)
    sign = '-' if random.random() < 0.3 else ''
    d = value_digits
    mantissa = d[0] + ('.' + d[1:] if len(d) > 1 else '')
    if form == 0:
        return sign + mantissa + 'E' + ('-' if exponent < 0 else '+') + str(abs(exponent)).zfill(2)
    if form == 1:
        return sign + mantissa + 'e' + str(exponent)
    if form == 2:
        return sign + mantissa.replace('.', ',') + 'E' + str(exponent)
    if form == 3:
        return sign + d + 'e' + str(exponent - len(d) + 1)
    # plain decimals among them
    q = Fraction(int(d)) * Fraction(10) ** (exponent - len(d) + 1)
    text = format(Decimal(q.numerator) / Decimal(q.denominator), 'f')
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return sign + text


if mode == 'cells':
    # Columns of cells in E notation and plain decimals: n, mean, min, max and sum as the
    # results show them (8 decimals); columns of typed decimals of 3 places beside them.
    random.seed(139005)
    made = 0
    while made < 60:
        n = random.randint(2, 40)
        if made % 3 == 2:
            texts = [format(Decimal(random.randint(0, 10 ** 11)) / 1000 * (1 if random.random() < 0.8 else -1), 'f')
                     for _ in range(n)]
        else:
            low = random.randint(-12, 8)
            texts = [eText(str(random.randint(1, 10 ** random.randint(1, 6) - 1)), random.randint(low, low + 6))
                     for _ in range(n)]
        values = [exact(t) for t in texts]
        # The mean and the sum show no place the rounding of the values' doubles can change.
        absolute = sum(abs(v) for v in values)
        mean = sum(values) / n
        try:
            row = [shown(mean, 8, ROUNDING * (absolute / n + abs(mean))), shown(min(values), 8),
                   shown(max(values), 8), shown(sum(values), 8, ROUNDING * absolute)]
        except ValueError:
            continue
        print('c%d | %s | %d | %s' % (made, ' '.join(texts), n, ' '.join(row)))
        made += 1

elif mode == 'quadratic':
    # Ill-conditioned sets: x at years (whole and in quarters), at 1e-7..1e-5, far from 0
    # with few digits of spread, y far from 0 with a small curve. The exact least squares
    # a, b, c of the doubles of the texts, and the three as the results show them.
    def solve(x, y):
        s = [sum(xi ** k for xi in x) for k in range(5)]
        t = [sum(y[i] * x[i] ** k for i in range(len(x))) for k in range(3)]
        m = [[s[i + j] for j in range(3)] for i in range(3)]
        v = t[:]
        for c in range(3):
            p = next(r for r in range(c, 3) if m[r][c] != 0)
            m[c], m[p] = m[p], m[c]
            v[c], v[p] = v[p], v[c]
            for r in range(3):
                if r != c and m[r][c] != 0:
                    f = m[r][c] / m[c][c]
                    m[r] = [m[r][k] - f * m[c][k] for k in range(3)]
                    v[r] -= f * v[c]
        return [v[i] / m[i][i] for i in range(3)]

    def coefficient(q):
        # 6 decimals, or 6 significant digits below a thousandth (as printf's %g).
        v = float(q)
        if v != 0 and abs(v) < 0.001:
            return '%.6g' % v
        return shown(q, 6)

    random.seed(139008)
    made = 0
    while made < 80:
        kind = made % 5
        n = random.randint(5, 40)
        if kind == 0:
            x0 = random.randint(1700, 2030)
            xs = ['%d' % (x0 + i) for i in range(n)]
            base, slope, c = random.uniform(-1e6, 1e6), random.uniform(-1e3, 1e3), random.uniform(-10, 10)
            ys = ['%.6g' % (base + slope * i + c * i * i + random.gauss(0, 50)) for i in range(n)]
        elif kind == 1:
            x0 = random.randint(1900, 2030)
            xs = ['%.2f' % (x0 + 0.25 * i) for i in range(n)]
            ys = ['%.9g' % (4.0123e7 + 1e3 * i - 3.7 * i * i + random.gauss(0, 2)) for i in range(n)]
        elif kind == 2:
            xs = sorted('%.4g' % random.uniform(1e-7, 1e-5) for _ in range(n))
            ys = ['%.6g' % (3 + 2e5 * float(x) - 4e9 * float(x) ** 2 + random.gauss(0, 0.01)) for x in xs]
        elif kind == 3:
            x0 = random.uniform(1e4, 1e6)
            xs = ['%.10g' % (x0 + random.uniform(0, 50)) for _ in range(n)]
            ys = ['%.8g' % (random.uniform(-100, 100) + 0.3 * (float(x) - x0) ** 2 + random.gauss(0, 5)) for x in xs]
        else:
            xs = ['%d' % i for i in range(n)]
            ys = ['%.12g' % (4.0123362e7 + 0.37 * i - 0.011 * i * i + random.gauss(0, 0.3)) for i in range(n)]
        if len(set(float(x) for x in xs)) < 3:
            continue
        fx = [Fraction(float(v)) for v in xs]
        fy = [Fraction(float(v)) for v in ys]
        a, b, c = solve(fx, fy)
        try:
            texts = [coefficient(q) for q in (a, b, c)]
        except ValueError:
            continue
        print('q%d | %s | %s | %s | %s' % (made, ' '.join(xs), ' '.join(ys),
                                           ' '.join(repr(float(q)) for q in (a, b, c)), ' '.join(texts)))
        made += 1

elif mode == 'classes':
    # Columns of typed decimals on a grid (a start and a step of 1 to 4 places, some far
    # from 0): for each class count d from 1 to 30, the classes of the histogram of d
    # groups (width the round width of the range over d, from half a class below the whole
    # widths at or below the minimum) and of histogramClasses(d) (width of the range over
    # d - 1, from the half-shifted grid), each as its start and its counts of the values
    # in [low, high).
    widths = [Fraction(Decimal(w)) for w in (
        '0.0001', '0.0002', '0.0005', '0.001', '0.002', '0.005', '0.01', '0.02', '0.05', '0.1', '0.2', '0.5',
        '1', '2', '5', '10', '20', '50', '100', '200', '500', '1000', '2000', '5000', '10000', '20000', '50000',
        '100000', '200000', '500000', '1000000', '2000000', '5000000', '10000000')]

    def first_not_below(q):
        return next((w for w in widths if w >= q), None)

    def classes(values, w, start):
        low, high = min(values), max(values)
        counts = []
        k = 0
        while start + k * w <= high:
            lo = start + k * w
            counts.append(sum(1 for v in values if lo <= v < lo + w))
            k += 1
        return counts

    def text_of(q):
        t = format(Decimal(q.numerator) / Decimal(q.denominator), 'f')
        return t.rstrip('0').rstrip('.') if '.' in t else t

    random.seed(139010)
    sets = [('issue tenths', ['%.1f' % (k / 10) for k in range(1, 22)]),
            ('issue thousand', ['%.1f' % (1000 + k / 10) for k in range(1, 11)]),
            ('issue millions', [text_of(Fraction(Decimal('1234567.125')) + Fraction(k, 1000)) for k in range(0, 40)]),
            # Ranges that are a round width times a class count.
            ('round range tenths', [text_of(Fraction(Decimal('1000.1')) + Fraction(k, 10)) for k in range(0, 21)]),
            ('round range thousandths', [text_of(Fraction(Decimal('1234567.101')) + Fraction(k, 1000)) for k in range(0, 21)]),
            ('round range of 1.2', [text_of(Fraction(3, 10) * k) for k in range(1, 6)])]
    for i in range(42):
        places = random.randint(1, 4)
        step = Fraction(random.choice([1, 2, 5, 1, 3]), 10 ** places)
        origin = Fraction(random.choice([0, random.randint(-500, 500), random.randint(1, 10 ** 6) * 10 ** random.randint(0, 3)]))
        origin += Fraction(random.randint(0, 10 ** places), 10 ** places)
        n = random.randint(5, 60)
        texts = [text_of(origin + step * random.randint(0, random.randint(5, 200))) for _ in range(n)]
        sets.append(('grid %d' % i, texts))
    for name, texts in sets:
        values = [exact(t) for t in texts]
        low, high = min(values), max(values)
        rows = []
        for d in range(1, 31):
            q = (high - low) / d
            w = first_not_below(q) if q > 0 else Fraction(1)
            start = math.floor(low / w) * w - w / 2
            grouped = classes(values, w, start)
            c = Fraction(1) if d < 2 or high == low else (high - low) / (d - 1)
            wh = first_not_below(c) if c > Fraction(1, 10000) else widths[0]
            hstart = math.floor((low + wh / 2) / wh) * wh - wh / 2
            if hstart < 0 and low > 0:
                hstart = Fraction(0)
            histogram = classes(values, wh, hstart)
            rows.append('%d %s %s %s %s' % (d, text_of(start), ','.join(map(str, grouped)),
                                           text_of(hstart), ','.join(map(str, histogram))))
        print('%s | %s | %s' % (name.replace(' ', '_'), ' '.join(texts), ' | '.join(rows)))

elif mode == 'sine':
    # Five or six points at uneven x, as a few measurements take them, with at least three
    # quarters of a period across them: R's best sinusoid
    # (statsref.R sinebest on a grid of 400 steps to 2 pi / span, from its 40 lowest
    # minima). Points as cell texts of 12 significant digits.
    random.seed(139009)
    cases = [('issue', ['1.10535064977', '5.27580864333', '5.52536687052', '5.62556603389', '6.81271904302'],
              ['-17.490891734', '-17.4905647796', '-17.4905666601', '-17.4904811208', '-17.499360033'])]
    for i in range(60):
        n = random.choice([5, 6])
        span = random.uniform(2, 60)
        x0 = random.uniform(-20, 2000)
        xs = sorted(x0 + span * random.random() for _ in range(n))
        a = random.choice([0.005, 0.5, 3, 40])
        b = 2 * math.pi * random.uniform(0.75, 2.5) / span
        c = random.uniform(-math.pi, math.pi)
        d = random.choice([0, -17.5, 250])
        ys = [a * math.sin(b * x + c) + d + random.gauss(0, a * random.choice([0.001, 0.05, 0.3])) for x in xs]
        cases.append(('s%d' % i, ['%.12g' % x for x in xs], ['%.12g' % y for y in ys]))
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as table:
        for name, xs, ys in cases:
            for x, y in zip(xs, ys):
                table.write('%s %s %s\n' % (name, x, y))
    here = os.path.dirname(os.path.abspath(__file__))
    out = subprocess.run(['Rscript', os.path.join(here, 'statsref.R'), 'sinebest', table.name, '400', '40'],
                         capture_output=True, text=True, check=True).stdout
    os.unlink(table.name)
    best = {line.split()[0]: line.split()[1:] for line in out.splitlines() if line.strip()}
    for name, xs, ys in cases:
        print('%s | %s | %s | %s' % (name, ' '.join(xs), ' '.join(ys), ' '.join(best[name])))
