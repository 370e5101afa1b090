#pragma once

// Candidate denominators of numberToFractionText, in the order they are tried: the
// common ones first, then the rest. 45 and 180 occur twice; the second entry never
// wins because the first is tried before it.
constexpr int fractionDenominatorCount = 125;
extern const int fractionDenominators[fractionDenominatorCount];

// The first 1000 primes (2 to 7919), then -1 as end mark.
constexpr int firstPrimeCount = 1000;
extern const int firstPrimes[firstPrimeCount + 1];
