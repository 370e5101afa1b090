#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class KwConstantLookup;

// An exact value: numerator x the flagged factors / denominator. The factors are pi,
// e and the graph constants a, b, c, d, m, always written in this order.
struct KwFractionValue
{
    qint64 numerator = 0;
    qint64 denominator = 1;
    bool pi = false;
    bool e = false;
    bool a = false;
    bool b = false;
    bool c = false;
    bool d = false;
    bool m = false;

    bool hasLetterFactor() const { return a || b || c || d || m; }
};

// "-3pi/4", "pi/2", "-e", "1a"; a zero numerator is written "0" alone.
QString writeFractionText(qint64 numerator, qint64 denominator, bool pi, bool e, bool a,
                          bool b, bool c, bool d, bool m);
QString writeFractionText(const KwFractionValue &value);

enum KwNumberTextClass {
    NoNumberText = 0,
    DecimalText = 1,
    FractionText = 2 // an integer or a fraction text
};

// Which of the three a text is. The empty text counts as a fraction text.
int classifyNumberText(const QString &text);

// Splits a fraction text into its numerator, denominator and factor letters. The
// numerator is 1 for an empty numerator text and -1 for "-"; other numerator and
// denominator texts are read as their leading number. False when a part does not fit
// in 64 bits (or is no finite number).
bool readFractionText(const QString &text, KwFractionValue &value);

// Value of a fraction text; constants, when given, supply a, b, c, d and m (without
// them those letters count as absent). Capped at 1e29. An empty text is 0; a zero
// denominator gives the empty marker.
double fractionTextValue(const QString &text, const KwConstantLookup *constants);

// Lowest terms by the primes up to 1009; a zero numerator gets the denominator 1.
void reduceFraction(KwFractionValue &value);

// fractionTextValue of the lower-cased text with ',' read as '.', without constants.
double textToNumberPlain(const QString &text);

// Index of the ")" closing the "(" at start, or -1; start itself when another
// character stands there; -1 when start lies outside the text.
int matchingParenInText(const QString &text, int start);
