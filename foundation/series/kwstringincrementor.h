#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One list of names (upper case) and the position a fill has reached in it. The seed's
// text around the name is kept as prefix and suffix; a number in them steps by one each
// time the position wraps past an end of the list.
class KwStringSeries
{
public:
    enum LetterCase { LowerCase = 0, UpperCase = 1, Capitalised = 2 };

    void load(const QString &listText, const QString &separator);
    // Index of the first word the text names (with nothing but a number beside it), or -1.
    int find(const QString &text);
    // Advances by step words (negative steps run backwards) and gives the text in the
    // seed's letter case with its prefix and suffix.
    QString next(int step);

    const QStringList &words() const { return m_words; }
    int index() const { return m_index; }
    QString prefix() const { return m_prefix; }
    QString suffix() const { return m_suffix; }
    int letterCase() const { return m_letterCase; }

private:
    // Whether the text holds the word (any case) with nothing beside it, or only text
    // that reads as one number; keeps the case, prefix and suffix either way.
    bool matchWord(const QString &text, const QString &word);

    QStringList m_words;
    int m_index = -1;
    QString m_prefix;
    QString m_suffix;
    // Signed number of times the last step wrapped past an end; applied to the digits.
    int m_carry = 0;
    int m_letterCase = LowerCase;
};

// 1 upper case (also a word without letters), 0 lower case, 2 capitalised or mixed with an
// upper-case first letter.
int letterCaseOf(const QString &word);
// Adds increment to the number the text's digits form and writes the result back into the
// same digit places ("1999" -> "2000", "Dec 99" -> "Dec 00", "2015-16" -> "2015-17").
// Places the result does not fill are zeros; a result below zero wraps ("00" - 1 -> "99").
QString incrementDigits(const QString &text, int increment);

// Continues a series of month or day names from one or two seed texts, keeping the seed's
// letter case and carrying into a number beside the name ("DEC 2015" -> "JAN 2016").
class KwStringIncrementor : public QObject
{
    Q_OBJECT
public:
    enum SeriesKind { ShortMonths = 0, LongMonths = 1, ShortDays = 2, LongDays = 3, SeriesCount = 4 };

    explicit KwStringIncrementor(QObject *parent = nullptr);

    void setSeed(const QString &seed);
    // The step is the distance from the first seed's name to the second's.
    void setSeeds(const QString &first, const QString &second);
    // The text after the previous one; a seed that names no month or day is repeated.
    QString next();

    int activeSeries() const { return m_active; }
    int step() const { return m_step; }

private:
    void loadSeries();

    KwStringSeries m_series[SeriesCount];
    int m_active = -1;
    QString m_seed;
    int m_step = 1;
};
