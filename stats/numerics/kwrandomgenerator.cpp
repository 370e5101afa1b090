/*
 * Produces random variates from a multiplicative generator with one state per stream. Each variate
 * draws through random(), which advances the current stream, so the number and order of calls
 * determine all later results. Seed with init() or plantSeeds() before drawing: from the initial
 * state 0 every draw would be 1, and the logarithms of 1 - random() would be infinite.
 */
#include "stats/numerics/kwrandomgenerator.h"

#include "foundation/seams/kwclock.h"

#include <QtCore/QTime>

#include <cmath>

namespace {

quint32 runtimeState = 1;

constexpr qint32 multiplier = 48271;
constexpr qint32 multiplierQ = 44488; // modulus / multiplier
constexpr qint32 multiplierR = 3399;  // modulus % multiplier
// Split like the multiplier above: 22925 * 93674 + 7197 = 2147483647. Changing a factor means
// recomputing its quotient and remainder.
constexpr qint32 jump = 22925;
constexpr qint32 jumpQ = 93674;
constexpr qint32 jumpR = 7197;

int secondsSinceMidnight()
{
    return QTime(0, 0, 0, 0).secsTo(KwClock::now().time());
}

// s * a mod m without overflow (Schrage's method).
qint32 lehmerStep(qint32 s, qint32 a, qint32 q, qint32 r)
{
    // Both products stay below the modulus because r < q, so the difference fits in 32 bits. With
    // the main multiplier, s = 44488 gives 0 - 3399, which the correction below turns into
    // 2147480248.
    qint32 t = a * (s % q) - r * (s / q);
    if (t <= 0)
        t += KwRandomGenerator::modulus;
    return t;
}

} // namespace

void KwRuntimeRandom::seed(quint32 value)
{
    runtimeState = value;
}

int KwRuntimeRandom::next()
{
    runtimeState = runtimeState * 214013u + 2531011u;
    // Takes bits 16 to 30, as the low bits of such a generator repeat after short periods.
    return int((runtimeState >> 16) & 0x7fffu);
}

void KwRandomGenerator::init()
{
    m_stream = 0;
    m_initialized = 0;
    KwRuntimeRandom::seed(quint32(secondsSinceMidnight()));
    plantSeeds(KwRuntimeRandom::next());
}

void KwRandomGenerator::plantSeeds(int x)
{
    m_initialized = 1;
    // putSeed writes to the current stream, so stream 0 is selected for the seed and the selection
    // restored afterwards. The other streams then follow, each one jump from its predecessor.
    const qint32 current = m_stream;
    m_stream = 0;
    putSeed(x);
    m_stream = current;
    for (int j = 1; j < streamCount; ++j)
        m_seeds[j] = lehmerStep(m_seeds[j - 1], jump, jumpQ, jumpR);
}

void KwRandomGenerator::putSeed(int x)
{
    qint64 s = x;
    if (x > 0)
        s = x % modulus;
    else if (x < 0)
        s = secondsSinceMidnight() % modulus;
    // 0 is no valid state of the generator.
    if (s == 0)
        s = 1;
    m_seeds[m_stream] = qint32(s);
}

double KwRandomGenerator::random()
{
    m_seeds[m_stream] = lehmerStep(m_seeds[m_stream], multiplier, multiplierQ, multiplierR);
    return m_seeds[m_stream] / double(modulus);
}

double KwRandomGenerator::bernoulli(double p)
{
    // With p = 0 this never succeeds and with p = 1 it always does, since random() stays strictly
    // between 0 and 1.
    return random() >= 1.0 - p ? 1.0 : 0.0;
}

double KwRandomGenerator::binomial(int n, double p)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += bernoulli(p);
    return sum;
}

double KwRandomGenerator::equilikely(int a, int b)
{
    return a + std::trunc((double(b) - a + 1.0) * random());
}

double KwRandomGenerator::exponential(double mu)
{
    return -mu * std::log(1.0 - random());
}

double KwRandomGenerator::geometric(double p)
{
    // Here p is the chance of going on, not of stopping, and must lie strictly between 0 and 1. A
    // draw of 0.9 with p = 0.5 gives 3.32, cut to 3.
    return std::trunc(std::log(1.0 - random()) / std::log(p));
}

double KwRandomGenerator::negativeBinomial(int n, double p)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += geometric(p);
    return sum;
}

double KwRandomGenerator::poisson(double mu)
{
    if (mu <= 0.0)
        return 0.0;
    double k = 0.0;
    double t = 0.0;
    while (t < mu) {
        t -= std::log(1.0 - random());
        k += 1.0;
    }
    // The last gap passed mu and does not count: gaps 0.7, 0.9 and 0.6 with mu = 2 give 2.
    return k - 1.0;
}

double KwRandomGenerator::hypergeometric(int draws, int successes, int population)
{
    double count = 0.0;
    int s = successes;
    for (int i = 0; i < draws; ++i) {
        const int left = population - i;
        if (left <= 0)
            break;
        // Draws without replacement: each success lowers s, and once s is 0 the test can't
        // succeed.
        if (random() <= double(s) / left) {
            count += 1.0;
            --s;
        }
    }
    return count;
}

// Odeh and Evans' rational approximation of the normal quantile.
double KwRandomGenerator::standardNormal()
{
    const double u = random();
    // Folding u to the lower half lets one formula serve both sides; the return restores the sign.
    const double v = u < 0.5 ? u : 1.0 - u;
    const double t = std::sqrt(-2.0 * std::log(v));
    const double p = 0.322232431088
            + t * (1.0 + t * (0.342242088547 + t * (0.0204231210245 + t * 0.0000453642210148)));
    const double q = 0.099348462606
            + t * (0.588581570495 + t * (0.531103462366 + t * (0.10353775285 + t * 0.0038560700634)));
    const double e = p / q;
    return u < 0.5 ? e - t : t - e;
}

double KwRandomGenerator::normal(double mu, double sigma)
{
    return mu + sigma * standardNormal();
}

double KwRandomGenerator::lognormal(double a, double b)
{
    return std::exp(a + b * standardNormal());
}

double KwRandomGenerator::chiSquare(int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double z = standardNormal();
        sum += z * z;
    }
    return sum;
}

double KwRandomGenerator::student(int n)
{
    const double z = standardNormal();
    return z / std::sqrt(chiSquare(n) / n);
}

double KwRandomGenerator::diceSum(int d1, int d2, int d3, int d4, int d5, int d6)
{
    double sum = 0.0;
    for (int faces : {d1, d2, d3, d4, d5, d6}) {
        // A die with fewer than two faces is left out and uses up no random number.
        if (faces >= 2)
            sum += std::trunc(random() * faces) + 1.0;
    }
    return sum;
}
