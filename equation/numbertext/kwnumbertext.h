#pragma once

#include <QtCore/QString>

class KwConstantLookup;

// Value of a number text: lower-cased, ',' read as '.', then read as a fraction text
// with the constants (none: the letters a, b, c, d, m count as absent).
double parseNumberText(const QString &text, const KwConstantLookup *constants = nullptr);

// text with the sign of each negative number written as the long minus U+2013, as the
// equation engine draws the signs of the graph's labels (NegativeNumberStyle 1) whatever
// the user's equation options say. For values the program writes into equation text to
// be shown (a graph's values in annotations); what was typed keeps its sign as typed. A
// "-" is a sign where the engine would make it part of a number: before a digit (or the
// pi or root of an exact value written without its coefficient), at the
// start or after anything but a letter, a digit, a point or a closing bracket (a space
// between does not count). The engine lays "–" out as text beside the number, just
// as wide as the long minus it draws for a negative number.
QString withLongMinusSigns(const QString &text);

// A number text that keeps exact values exact: a decimal ("2.5") or a fraction text
// ("-3pi/4", "2a/3"). Labelling code steps with it: the value at step i is the start
// plus the step multiplied by i. Optionally shown as a clock time, the text then being
// a number of hours.
class KwNumberText
{
public:
    KwNumberText() = default;
    explicit KwNumberText(const QString &text) : m_text(text) {}

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    bool isTime() const { return m_isTime; }
    void setIsTime(bool isTime) { m_isTime = isTime; }
    bool isTwentyFourHour() const { return m_twentyFourHour; }
    void setTwentyFourHour(bool twentyFourHour) { m_twentyFourHour = twentyFourHour; }
    bool showsSeconds() const { return m_showSeconds; }
    void setShowSeconds(bool showSeconds) { m_showSeconds = showSeconds; }
    // The time ends a span (the top of a clock-time axis): midnight after the start
    // reads "24:00" in the 24-hour form, the end of the day, not "00:00" of the next.
    bool isEndOfSpan() const { return m_endOfSpan; }
    void setEndOfSpan(bool endOfSpan) { m_endOfSpan = endOfSpan; }

    // Adds other to the text: two fraction texts with the same factors (or one of
    // them "0") exactly and reduced, otherwise (also when the exact numerator or
    // denominator would pass 2^53, beyond which texts do not read back exactly) as
    // decimals. False, with the text
    // emptied, when either is empty or no number text, holds a zero denominator, or
    // the two carry different constant letters, whose sum has no number text.
    bool add(const QString &other);
    // Multiplies the text by factor, exactly for a fraction text (as a decimal when
    // the numerator would pass 2^53). False, with the text emptied, when the text
    // is empty, no number text or has a zero denominator.
    bool multiply(int factor, const KwConstantLookup *constants = nullptr);
    // The text, or its clock-time form ("09:30", "9:30 am", "13:05:20").
    QString displayText() const;

private:
    QString m_text;
    bool m_isTime = false;
    bool m_twentyFourHour = true;
    bool m_showSeconds = false;
    bool m_endOfSpan = false;
};
