#pragma once

#include "foundation/number/kwemptyvalue.h"

#include <QtCore/QChar>
#include <QtCore/QString>

constexpr double kwPi = 3.141592653589793;
constexpr double kwE = 2.718281828459045;

// Fixed notation in the user's locale (taken once per process), trailing zeros and a
// trailing decimal point trimmed, no group separators, never "-0". decimals -1 means 6.
QString numberToText(double value, int decimals = -1);
// The same in the stored form that records and files keep numbers in on every machine:
// the decimal point '.' and the digits 0-9, whatever a list joins it with. Where the
// user's decimal point is '.' it is numberToText's text.
QString numberToStoredText(double value, int decimals = -1);

// value with digits significant digits (-1 means 6) in the user's locale, in scientific
// form where printf's %g takes it (below 0.0001, or from 10 to the power digits on):
// 2.16289e-21, 0.000123457; trailing zeros trimmed, no group separators, never "-0".
QString numberToSignificantText(double value, int digits = -1);

// A computed value that may be off by up to error, as numberToText with at most decimals
// places (-1 means 6) and no place that error can change: where even the units are not
// held, the value is rounded to the tens, hundreds ... that are (the slope of e^x at 28,
// 1446257064291.48, known to +-300, reads 1446257064000). An error that is not a finite
// positive number leaves numberToText(value, decimals).
QString numberToTextWithin(double value, double error, int decimals = -1);

// value rounded to decimals places (-1 means 6), halves away from zero, for a number
// that is shown: a measurement that falls short of a half only by the error of the
// arithmetic that computed it (7.5 cm at 1:5 in metres, 0.07499999999999999) is the
// half. Values too large to carry the places come back unchanged.
double roundedForDisplay(double value, int decimals);

// numberToText(value, decimals) with no more than the 15 significant digits a double
// holds (from 10^15 on, whole numbers too, the places past the fifteenth digit as 0),
// and, for a value
// computed from others that may be off by up to error (a sum of typed decimals, the
// rounding of their doubles), no place that error can change (numberToTextWithin): a
// typed decimal, or a sum of typed decimals, comes back as typed (28395043.964, not
// 28395043.96399999). For the numbers the statistics show.
QString numberToShownText(double value, int decimals = -1, double error = 0.0);

// Reads "2.5", "2,5", "3/4", "pi", "2pi/3", "e" ... and numbers in E notation: a text
// that is a decimal number followed by "e" or "E", an optional sign and whole digits
// ("2.5E-7", "1e6", "-3.2e-05") is that number, as is such a numerator or denominator;
// any other "e" is the constant ("2e" is 2e, "e5" 5e). Empty or unreadable text gives
// emptyValue when markEmpty is true, else 0; "nan", "inf" and "infinity" are unreadable,
// while "1/0" is infinite and "0/0" NaN.
double textToNumber(const QString &text, bool markEmpty);

// The length of the number in E notation that text holds from position from on: blanks,
// an optional sign, digits with an optional decimal point ("." or ","), "e" or "E", an
// optional sign and whole digits; 0 where no such number starts there. The number may
// be followed by other text.
int eNotationLength(const QString &text, int from = 0);

// The value of a text that is a number in E notation and nothing else (blanks around it
// allowed): true and the value in value; false for any other text, value unchanged.
bool readENotation(const QString &text, double &value);

// The position of the "-" that parts the bounds of an interval text ("3-5", "-3-5",
// "2.5E-7-3e-7"): the first one after the first character that is not the sign of the
// exponent of a number in E notation the text or its lower bound is; -1 when there is
// none.
int intervalDash(const QString &text);

// An exact form in the equation syntax when one is recognised ("(1)/2", "(2pi)/3",
// "(sr(2))/2"), otherwise numberToText(value, decimals); "0" when |value| <= 0.001.
QString numberToFractionText(double value, int decimals, bool recognise);

// The decimal digit of value at the place 10^position (0 units, 1 tens, -1 first decimal).
QChar digitAt(double value, int position);

// Product of the common prime factors of a and b found in the table of first primes;
// always positive, 2^30 for two smallest ints (2^31 does not fit).
int commonFactor(int a, int b);
