/*
 * Continues month and day names by finding the seed's name in a word list and stepping round that
 * list. setSeed() or setSeeds() must come first: they reload the lists, pick the first that
 * matches and set the step. next() then moves on from the position find() left there, and a wrap
 * past an end becomes a carry that incrementDigits() adds to the digits around the name.
 */
#include "foundation/series/kwstringincrementor.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

namespace {

// Translatable, so that a translation can give the names of its own language.
const char *const seriesLists[KwStringIncrementor::SeriesCount] = {
    QT_TRANSLATE_NOOP("KwStringIncrementor", "JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC"),
    QT_TRANSLATE_NOOP("KwStringIncrementor",
                      "JANUARY,FEBRUARY,MARCH,APRIL,MAY,JUNE,JULY,AUGUST,SEPTEMBER,OCTOBER,NOVEMBER,DECEMBER"),
    QT_TRANSLATE_NOOP("KwStringIncrementor", "MON,TUE,WED,THU,FRI,SAT,SUN"),
    QT_TRANSLATE_NOOP("KwStringIncrementor", "MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY"),
};

}

void KwStringSeries::load(const QString &listText, const QString &separator)
{
    m_words.clear();
    QString rest = listText;
    int at;
    // An empty separator is found at position 0 every time and would loop forever; with the check,
    // the whole text becomes one word.
    while (!separator.isEmpty() && (at = rest.indexOf(separator)) >= 0) {
        m_words.append(rest.left(at).toUpper());
        rest = rest.mid(at + separator.size());
    }
    m_words.append(rest.toUpper());
    m_index = 0;
}

// The index moves only on a match, but a rejected candidate may already have changed the case,
// prefix and suffix.
int KwStringSeries::find(const QString &text)
{
    for (int i = 0; i < m_words.size(); ++i) {
        if (matchWord(text, m_words.at(i))) {
            m_index = i;
            return i;
        }
    }
    return -1;
}

QString KwStringSeries::next(int step)
{
    QString word;
    const int size = m_words.size();
    if (m_index != -1 && size > 0) {
        const int target = m_index + step;
        // Rounding down makes backward steps wrap too. With 12 words, index 11 + 1 gives wraps 1
        // and index 0; index 0 - 1 gives wraps -1 and index 11, where integer division would give
        // 0 and leave the index at -1.
        const int wraps = int(std::floor(double(target) / size));
        m_index = target - wraps * size;
        m_carry += wraps;
        word = m_words.at(m_index);
    }
    if (m_carry != 0) {
        const int prefixLength = m_prefix.size();
        const int suffixLength = m_suffix.size();
        // Prefix and suffix are counted up as one text. incrementDigits() keeps the length, so the
        // old lengths cut it apart again at the same place.
        const QString t = incrementDigits(m_prefix + m_suffix, m_carry);
        m_prefix = t.left(prefixLength);
        m_suffix = t.right(suffixLength);
        m_carry = 0;
    }
    switch (m_letterCase) {
    case LowerCase: word = word.toLower(); break;
    case Capitalised: word = word.left(1) + word.mid(1).toLower(); break;
    default: break;
    }
    return m_prefix + word + m_suffix;
}

bool KwStringSeries::matchWord(const QString &text, const QString &word)
{
    const int c = text.toUpper().indexOf(word);
    if (c < 0 || word.isEmpty())
        return false;
    m_letterCase = letterCaseOf(text.mid(c, word.size()));
    m_prefix = text.left(c);
    m_suffix = text.mid(c + word.size());
    const QString rest = m_prefix + m_suffix;
    // "JAN" found in "JANUARY" leaves "UARY", which is no number, so the short list refuses it and
    // the long list gets its turn.
    return rest.isEmpty() || textToNumber(rest, true) != emptyValue;
}

int letterCaseOf(const QString &word)
{
    // An empty word also returns here, so at(0) below always has a character to read.
    if (word == word.toUpper())
        return KwStringSeries::UpperCase;
    if (word == word.toLower())
        return KwStringSeries::LowerCase;
    return word.at(0).isUpper() ? KwStringSeries::Capitalised : KwStringSeries::LowerCase;
}

QString incrementDigits(const QString &text, int increment)
{
    QString digits;
    for (const QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    if (digits.isEmpty())
        return text;

    // All digits count as one number, whatever stands between them: "2015-99" + 1 is 201599 + 1 =
    // 201600, written back as "2016-00".
    double value = textToNumber(digits, true) + increment;
    // The places hold the number modulo 10^places, so that "99" + 1 is "00" and "00" - 1 is
    // "99"; beyond 15 places a double no longer holds every whole number.
    const int places = digits.size();
    if (places <= 15) {
        const double modulus = std::pow(10.0, places);
        value = std::fmod(value, modulus);
        // fmod keeps the sign of its first argument, so a negative remainder has to be lifted into
        // the range from 0 up to the modulus.
        if (value < 0)
            value += modulus;
    }
    QString replacement;
    for (const QChar ch : numberToText(value))
        if (ch.isDigit())
            replacement += ch;
    // "Dec 01" + 1 gives "2", padded to "02" so that both digit places are overwritten.
    replacement = replacement.rightJustified(places, QLatin1Char('0'));

    QString result = text;
    int from = replacement.size() - 1;
    // Filling runs from the right and skips other characters, so separators stay where they were.
    for (int i = result.size() - 1; i >= 0 && from >= 0; --i) {
        if (result.at(i) >= QLatin1Char('0') && result.at(i) <= QLatin1Char('9'))
            result[i] = replacement.at(from--);
    }
    return result;
}

KwStringIncrementor::KwStringIncrementor(QObject *parent)
    : QObject(parent)
{
}

void KwStringIncrementor::loadSeries()
{
    for (int i = 0; i < SeriesCount; ++i) {
        // A fresh object drops the carry, prefix and suffix of an earlier seed.
        m_series[i] = KwStringSeries();
        m_series[i].load(tr(seriesLists[i]), QStringLiteral(","));
    }
}

void KwStringIncrementor::setSeed(const QString &seed)
{
    m_active = -1;
    m_step = 1;
    loadSeries();
    m_seed = seed;
    // The order of the lists decides ties: "MAY" stands in both month lists, the short one is
    // tried first, and the series goes on with "JUN".
    for (int i = 0; i < SeriesCount && m_active == -1; ++i)
        if (m_series[i].find(seed) != -1)
            m_active = i;
}

void KwStringIncrementor::setSeeds(const QString &first, const QString &second)
{
    m_active = -1;
    m_step = 1;
    loadSeries();
    m_seed = first;
    int firstIndex = -1;
    for (int i = 0; i < SeriesCount && m_active == -1; ++i) {
        firstIndex = m_series[i].find(first);
        if (firstIndex != -1)
            m_active = i;
    }
    if (m_active == -1)
        return;
    KwStringSeries &series = m_series[m_active];
    const int secondIndex = series.find(second);
    // "JAN" and "MAR" give step 2, "MAR" and "JAN" give -2, and equal names give 0, which repeats
    // the name. A second seed not found in the first one's list leaves the step at 1.
    if (secondIndex != -1)
        m_step = secondIndex - firstIndex;
    // Back to the first seed's position, case, prefix and suffix.
    series.find(first);
}

QString KwStringIncrementor::next()
{
    if (m_active == -1)
        return m_seed;
    return m_series[m_active].next(m_step);
}
