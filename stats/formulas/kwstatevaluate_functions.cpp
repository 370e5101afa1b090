// Operators, functions of one value, functions of a column at one row, sequences and
// random numbers of the column formula language.
#include "stats/formulas/kwstatevaluate.h"

#include "stats/data/kwstatdata3.h"
#include "stats/numerics/kwnormaldistribution.h"

#include "foundation/number/kwnumberconversion.h"

#include <array>
#include <cmath>

using namespace KwFormula;

namespace {

constexpr double error = KwStatEvaluate::errorValue;
// Truncated constant the language has always given for the arc sine beyond 1.
constexpr double arcSineBeyondOne = 1.570796327;
// The largest count a variate may loop over per draw (trials, draws, degrees of
// freedom, a Poisson mean): beyond it 10,000 rows would keep the program busy for
// minutes, so such a formula gives empty values.
constexpr double largestDrawCount = 10000;

bool isEmpty(double v)
{
    return v == emptyValue;
}

// Odd roots of negative numbers: the fractions a real power of a negative base may
// have, as the language has always compared them (within 1e-9), with their numerators.
const struct { double value; int numerator; } oddRootFractions[] = {
    {0.0, 0}, {0.3333333333333, 1}, {0.6666666666667, 2}, {0.2, 1}, {0.4, 2}, {0.6, 3}, {0.8, 4},
    {0.14285714285714, 1}, {0.28571428571428, 2}, {0.42857142857142, 3}, {0.57142857142857, 4},
    {0.71428571428571, 5}, {0.85714285714285, 6}, {0.11111111111111, 1}, {0.22222222222222, 2},
    {0.44444444444444, 4}, {0.55555555555555, 5}, {0.77777777777777, 7}, {0.88888888888888, 8}};

double power(double a, double b)
{
    if (isEmpty(a) || isEmpty(b))
        return emptyValue;
    const double A = std::fabs(a);
    const double B = std::fabs(b);
    double r;
    if (B == 2.0)
        r = A * A;
    else if (A == 0.0)
        r = 0.0;
    else if (B == error)
        r = error;
    else
        // std::pow rather than e to B ln A: whole powers come out whole (3 x 2^23 is
        // 25165824, not 25165824.00000001).
        r = B * std::log(A) > 20.0 ? error : std::pow(A, B);
    if (b < 0.0)
        r = std::fabs(r) > 1e-9 ? 1.0 / r : error;
    if (a >= 0.0)
        return r;
    if (B == std::floor(B))
        return std::fmod(B, 2.0) == 0.0 ? r : -r;
    for (const auto &f : oddRootFractions) {
        if (std::fabs(B - f.value) > 1e-9)
            continue;
        const double p = B * std::log(A);
        if (p > 20.0)
            return error;
        double root = std::pow(A, B);
        if (f.numerator % 2 == 1)
            root = -root;
        return b < 0.0 ? 1.0 / root : root;
    }
    return error;
}

double hyperbolic(int code, double x)
{
    if (std::fabs(x) > 200.0)
        return error;
    const double ep = std::exp(x);
    const double en = std::exp(-x);
    switch (code) {
    case Cosh: return (ep + en) / 2.0;
    case Sinh: return (ep - en) / 2.0;
    default: return (ep - en) / (ep + en);
    }
}

// A function of one value; the empty value stays empty.
double oneValue(int code, double x)
{
    switch (code) {
    case Sin: return std::sin(x);
    case Cos: return std::cos(x);
    case Tan: return std::sin(x) / std::cos(x);
    case Asin:
        if (std::fabs(x) < 1.0)
            return std::atan(x / std::sqrt(1.0 - x * x));
        return x < 0.0 ? -arcSineBeyondOne : arcSineBeyondOne;
    case Acos:
        if (std::fabs(x) < 1.0)
            return std::acos(x);
        return x >= 1.0 ? 0.0 : kwPi;
    case Atan: return std::atan(x);
    case Abs: return std::fabs(x);
    case Gint: return std::floor(x);
    case Exp: return std::exp(x);
    case Ln: return x > 0.0 ? std::log(x) : -error;
    case Log: return x > 0.0 ? std::log(x) / std::log(10.0) : -error;
    case Sqrt: return x >= 0.0 ? std::sqrt(x) : -error;
    case Cosh:
    case Sinh:
    case Tanh: return hyperbolic(code, x);
    case Sec: return std::cos(x) == 0.0 ? error : 1.0 / std::cos(x);
    case Cosec: return std::sin(x) == 0.0 ? error : 1.0 / std::sin(x);
    case Cot: return std::sin(x) == 0.0 ? error : std::cos(x) / std::sin(x);
    case Fisher: return x > -1.0 && x < 1.0 ? 0.5 * std::log((1.0 + x) / (1.0 - x)) : error;
    case Normal: return normalLowerTail(x);
    case NormQ: return normalUpperTail(x);
    default: return normalDensity(x);
    }
}

bool isOneValueFunction(int code)
{
    return (code >= Sin && code <= Gint) || (code >= Exp && code <= Cot) || code == Fisher
            || code == Normal || code == NormQ || code == NormPdf;
}

// A count as the variates take it: truncated, absurd values refused.
bool drawCount(double v, double low, int &out)
{
    if (!(v >= low) || v > largestDrawCount)
        return false;
    out = int(v);
    return true;
}

} // namespace

void KwStatEvaluate::applyOperator(Stack &stack, int code) const
{
    const double b = stack.popValue();
    const double a = stack.popValue();
    double r;
    if (isEmpty(a) || isEmpty(b)) {
        r = emptyValue;
    } else {
        switch (code) {
        case Add: r = a + b; break;
        case Subtract: r = a - b; break;
        case Multiply: r = a * b; break;
        case Divide: r = std::fabs(b) > 1e-9 ? a / b : error; break;
        default: r = power(a, b); break;
        }
    }
    stack.pushValue(r);
}

int KwStatEvaluate::columnArgument(Stack &stack) const
{
    const int source = stack.topSource();
    stack.popCell();
    return source;
}

void KwStatEvaluate::applyFunction(Stack &stack, int code, KwStatData3 &data, int row,
                                   bool &emptyOperand)
{
    if (isOneValueFunction(code)) {
        const double x = stack.popValue();
        stack.pushValue(isEmpty(x) ? emptyValue : oneValue(code, x));
        return;
    }
    switch (code) {
    case ZScore:
    case Deviation:
    case Standardize: {
        double s = 0.0;
        double m = 0.0;
        if (code == Standardize) {
            s = stack.popValue();
            m = stack.popValue();
        }
        const int column = columnArgument(stack);
        if (column < 0 || column > 26) {
            stack.pushValue(emptyValue);
            return;
        }
        KwStatColumn3 &c = data.editColumn(column);
        const double value = c.cellDataAt(row).m_value;
        const double mean = c.mean();
        const double sd = c.populationSD();
        if (isEmpty(value) || (code != Deviation && sd == 0.0))
            stack.pushValue(emptyValue);
        else if (code == Deviation)
            stack.pushValue(value - mean);
        else if (code == ZScore)
            stack.pushValue((value - mean) / sd);
        else
            stack.pushValue((value - mean) / sd * s + m);
        return;
    }
    case Mpa: {
        const double k = stack.popValue();
        const int column = columnArgument(stack);
        const int points = std::fabs(k) < 1e9 ? int(k) : 0;
        const int h = points / 2;
        setRowLimit(maxRows - h);
        if (column < 0 || column > 26 || points <= 1 || row < h || row >= maxRows - h) {
            stack.pushValue(emptyValue);
            return;
        }
        const double average = data.column(column).centredMovingAverage(row, points);
        if (isEmpty(average))
            emptyOperand = true;
        stack.pushValue(average);
        return;
    }
    case Round: {
        const double d = stack.popValue();
        const int decimals = int(std::max(-20.0, std::min(20.0, std::trunc(d))));
        const int source = stack.topSource();
        double x = emptyValue;
        if (!stack.isEmpty() && source == -1) {
            x = stack.popValue();
        } else {
            const int column = stack.isEmpty() ? 0 : source;
            stack.popCell();
            if (column >= 0 && column <= 26)
                x = data.column(column).cellDataAt(row).m_value;
        }
        if (isEmpty(x)) {
            stack.pushValue(emptyValue);
            return;
        }
        static const std::array<double, 41> powers = [] {
            std::array<double, 41> p;
            for (int i = 0; i < 41; ++i)
                p[size_t(i)] = std::pow(10.0, i - 20);
            return p;
        }();
        const double scale = powers[size_t(decimals + 20)];
        stack.pushValue(std::floor(x * scale + 0.5) / scale);
        return;
    }
    default:
        // A code with no meaning here (a default marker used as a function, an
        // unknown code): its arguments stay on the stack.
        return;
    }
}

// Sequences and random numbers: their last argument is the number of rows n, which
// becomes the row limit; from row n on, and wherever a check fails, the empty value.
bool KwStatEvaluate::applySequence(Stack &stack, int code, int row)
{
    int arguments = 0;
    switch (code) {
    case Inc: case RandBetween: case RandNormal: case RandBinomial: case RandNegBinomial:
    case RandLognormal: case Fibonacci:
        arguments = 3;
        break;
    case Rand: case Triangular:
        arguments = 1;
        break;
    case RandHypergeometric: case Tribonacci:
        arguments = 4;
        break;
    case RandGeometric: case RandBernoulli: case RandPoisson: case RandExponential:
    case RandChiSquared: case RandStudent:
        arguments = 2;
        break;
    case DiceRoll:
        arguments = 7;
        break;
    default:
        return false;
    }
    double a[7] = {};
    for (int i = arguments - 1; i >= 0; --i)
        a[i] = stack.popValue();
    const double n = a[arguments - 1];
    setRowLimit(n);
    if (!(row < n)) {
        stack.pushValue(emptyValue);
        return true;
    }
    double r = emptyValue;
    int count = 0;
    switch (code) {
    case Inc:
        r = a[0] + row * a[1];
        break;
    case Rand:
        r = m_random.random();
        break;
    case RandBetween:
        // Bounds typed high first still mean the same range: drawn low first, 10 and 1
        // give 1 to 10 (drawn as given they gave 3 to 10).
        if (std::fabs(a[0]) < 2e9 && std::fabs(a[1]) < 2e9)
            r = m_random.equilikely(int(std::min(a[0], a[1])), int(std::max(a[0], a[1])));
        break;
    case RandNormal:
        r = std::floor(m_random.normal(a[0], a[1]) * 100.0 + 0.5) / 100.0;
        break;
    case RandBinomial:
        if (a[1] >= 0.0 && a[1] <= 1.0 && drawCount(a[0], -largestDrawCount, count))
            r = m_random.binomial(count, a[1]);
        break;
    case RandHypergeometric: {
        int draws = 0;
        int population = 0;
        int successes = 0;
        if (drawCount(a[0], -largestDrawCount, draws) && drawCount(a[1], -largestDrawCount, population)
            && drawCount(a[2], -largestDrawCount, successes) && successes <= population
            && draws <= population)
            r = m_random.hypergeometric(draws, successes, population);
        break;
    }
    case RandGeometric:
        // p is the probability of success: the variate is handed that of failure.
        if (a[0] > 0.0 && a[0] <= 1.0)
            r = 1.0 + m_random.geometric(1.0 - a[0]);
        break;
    case RandBernoulli:
        if (a[0] >= 0.0 && a[0] <= 1.0)
            r = m_random.bernoulli(a[0]);
        break;
    case RandNegBinomial:
        if (a[1] >= 0.01 && a[1] <= 1.0 && a[0] >= 4.0 && a[0] <= 100.0) {
            const int k = int(a[0]);
            r = k + m_random.negativeBinomial(k, 1.0 - a[1]);
        }
        break;
    case RandPoisson:
        if (a[0] >= 0.0 && a[0] <= largestDrawCount)
            r = m_random.poisson(a[0]);
        break;
    case RandExponential:
        if (a[0] > 0.0)
            r = m_random.exponential(a[0]);
        break;
    case RandLognormal:
        if (a[1] > 0.0)
            r = m_random.lognormal(a[0], a[1]);
        break;
    case RandChiSquared:
        if (drawCount(a[0], 1.0, count))
            r = m_random.chiSquare(count);
        break;
    case RandStudent:
        if (drawCount(a[0], 1.0, count))
            r = m_random.student(count);
        break;
    case DiceRoll: {
        int faces[6];
        for (int i = 0; i < 6; ++i)
            faces[i] = std::fabs(a[i]) < 2e9 ? int(a[i]) : 0;
        r = m_random.diceSum(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
        break;
    }
    case Fibonacci:
    case Tribonacci:
    case Triangular: {
        // The terms run on in the running numbers; from 1e9 on they show as empty.
        double term;
        if (code == Triangular) {
            term = (row + 1.0) * (row + 2.0) / 2.0;
        } else if (code == Fibonacci) {
            if (row < 2) {
                term = a[row];
                m_running[row] = term;
            } else {
                term = m_running[0] + m_running[1];
                m_running[0] = m_running[1];
                m_running[1] = term;
            }
        } else {
            if (row < 3) {
                term = a[row];
                m_running[row] = term;
            } else {
                term = m_running[0] + m_running[1] + m_running[2];
                m_running[0] = m_running[1];
                m_running[1] = m_running[2];
                m_running[2] = term;
            }
        }
        r = term >= 1e9 ? emptyValue : term;
        break;
    }
    default:
        break;
    }
    stack.pushValue(r);
    return true;
}
