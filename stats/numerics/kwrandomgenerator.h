#pragma once

#include <QtCore/QtGlobal>

// The process-wide simple generator of integers 0..32767 that the data-series
// generators draw from. KwRandomGenerator::init seeds it with the seconds since
// midnight and takes its own seed from it. Not guarded: GUI thread only.
namespace KwRuntimeRandom {
void seed(quint32 value);
int next();
constexpr int maximum = 32767;
}

// The multi-stream Lehmer generator (modulus 2^31 - 1, multiplier 48271, 256 streams
// planted by the jump multiplier 22925) and the variates drawn from it. Stream 0 draws.
class KwRandomGenerator
{
public:
    static constexpr int streamCount = 256;
    static constexpr qint32 modulus = 2147483647;

    // Seeds from the time of day: two generators started in the same second draw alike.
    void init();
    void plantSeeds(int x);
    // A positive x is reduced mod 2^31 - 1, a negative one replaced by the seconds since
    // midnight; 0 (and any result of 0) seeds with 1.
    void putSeed(int x);
    // Advances the current stream; a double in (0, 1).
    double random();

    qint32 seedOfStream(int stream) const { return m_seeds[stream]; }
    bool isInitialized() const { return m_initialized != 0; }

    // Integer variates are whole numbers, truncated toward zero.
    double bernoulli(double p);
    double binomial(int n, double p);
    double equilikely(int a, int b);
    double exponential(double mu);
    double geometric(double p);
    double negativeBinomial(int n, double p);
    double poisson(double mu);
    double hypergeometric(int draws, int successes, int population);
    double standardNormal();
    double normal(double mu, double sigma);
    double lognormal(double a, double b);
    double chiSquare(int n);
    double student(int n);
    double diceSum(int d1, int d2, int d3, int d4, int d5, int d6);

private:
    qint32 m_seeds[streamCount] = {};
    qint32 m_stream = 0;
    qint32 m_initialized = 0;
};
