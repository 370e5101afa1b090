#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class KwConstantLookup;

// An exact value: numerator x the flagged factors / denominator. The factors are pi,
// e and the graph constants a, b, c, d, m, always written in this order.
class KwFractionValue
{
public:
    qint64 numerator() const { return m_numerator; }
    void setNumerator(qint64 value) { m_numerator = value; }
    qint64 denominator() const { return m_denominator; }
    void setDenominator(qint64 value) { m_denominator = value; }
    bool pi() const { return m_pi; }
    void setPi(bool value) { m_pi = value; }
    bool e() const { return m_e; }
    void setE(bool value) { m_e = value; }
    bool a() const { return m_a; }
    void setA(bool value) { m_a = value; }
    bool b() const { return m_b; }
    void setB(bool value) { m_b = value; }
    bool c() const { return m_c; }
    void setC(bool value) { m_c = value; }
    bool d() const { return m_d; }
    void setD(bool value) { m_d = value; }
    bool m() const { return m_m; }
    void setM(bool value) { m_m = value; }

    bool hasLetterFactor() const { return m_a || m_b || m_c || m_d || m_m; }

private:
    qint64 m_numerator = 0;
    qint64 m_denominator = 1;
    bool m_pi = false;
    bool m_e = false;
    bool m_a = false;
    bool m_b = false;
    bool m_c = false;
    bool m_d = false;
    bool m_m = false;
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
