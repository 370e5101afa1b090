#include "equation/richtext/kwdetectedtext.h"

#include "equation/options/kweoptions.h"
#include "equation/parse/kwecharpresence.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <cstring>

namespace {

const QChar degreeSign(0x00B0);
const QChar protectedBlank(0x1838); // stands for a blank inside quotes while splitting
const QChar logicMark(0x2283);      // what the logic words become

// 1/1.26: a one-letter "a" (and "A" or "I" opening a sentence) comes out undecided.
constexpr double plainA = 0.793650793;
// A lone "&" joins words of the sentence ("6.36cm & 6.5cm", "A & B"); taken into the
// equation it would be the engine's column separator and vanish. It weighs as one plain
// letter, so it stays outside the equation, quoted.
constexpr double plainSign = 0.8;

// A time of day or a ratio of whole numbers ("9:30", "12:00:05", "3:4"), perhaps with
// "am" or "pm", a span of two ("9:30-10:45"), brackets or the punctuation of a sentence.
// Taken into the equation, each ":" would be the dot accent over the number before it;
// a recurring decimal ("0.3:") is written with a point and still is one.
bool isTimeOrRatio(const QString &word)
{
    static const QRegularExpression time(QStringLiteral(
        "^\\(?([0-9]+(:[0-9]+)+)([-\\x{2013}][0-9]+(:[0-9]+)+)?(?i:[ap]\\.?m\\.?)?[.,;!?)]*$"));
    return time.match(word).hasMatch();
}

// A date written with slashes ("12/03/2024", "1/9/24"), perhaps in brackets or closing a
// sentence; taken into the equation it would be a fraction of a fraction.
bool isDate(const QString &word)
{
    static const QRegularExpression date(
        QStringLiteral("^\\(?[0-9]{1,4}/[0-9]{1,2}/[0-9]{1,4}[.,;!?)]*$"));
    return date.match(word).hasMatch();
}

struct Replacement
{
    const char *from;
    const char *to;
};

// Applied in row order to the word, before it is lowered.
const Replacement beforeLowering[] = {
    {"nCr", "x"}, {"nPr", "x"}, {"By", "a"}, {"Length", "to"},
    {"B", "x"}, {"C", "x"}, {"D", "x"}, {"E", "x"}, {"F", "x"}, {"G", "x"}, {"H", "x"},
    {"J", "x"}, {"K", "x"}, {"L", "x"}, {"M", "x"}, {"N", "x"}, {"O", "x"}, {"P", "x"},
    {"Q", "x"}, {"R", "x"}, {"S", "x"}, {"T", "x"}, {"U", "x"}, {"V", "x"}, {"W", "x"},
    {"X", "x"}, {"Y", "x"}, {"Z", "x"},
};

// English words that look like letter products; each counts as two plain letters.
const char *const plainWords[] = {
    "angles", "state", "xtate", "oral", "tribe", "trite", "trial", "trips", "limph",
    "limps",  "teal",  "tech",  "faint", "fate", "fade",  "faze",  "pita",  "pips",
    "alps",   "deal",  "deep",  "gate", "gaga",  "gala",  "gaps",  "late",  "lala",
    "laze",   "laps",  "mute",  "much", "site",  "side",  "size",  "sips",  "zeal",
    "zeta",   "etch",  "iota",  "nude", "tacos", "taxi",  "taps",  "xet",
};

// Applied after the plain words, before the user's macro names.
const Replacement beforeMacros[] = {
    {"notelement", "x"}, {"propersubset", "x"}, {"notsubset", "x"}, {"element", "a"},
    {"nabla", "x"}, {"root", "a"}, {"$and", "x"}, {"$or", "x"}, {"subset", "a"},
    {"be", "a"}, {"xe", "a"}, {"es", "a"}, {"sec", "x"}, {"cot", "x"}, {"sigma", "a"},
    {"sum", "a"}, {"product", "a"}, {"box", "a"}, {"prop", "x"},
};

// Applied after the user's macro names.
const Replacement afterMacros[] = {
    {"arcsin", "x"}, {"arccos", "x"}, {"arctan", "x"}, {"cosec", "x"},
};

const char *const logicWords[] = {"_and", "_or", "_nor", "_imp", "_qed", "_iff", "_not"};

// Function names, units and Greek letter stems, in this order.
const Replacement mathWords[] = {
    {"fof", "x"}, {"fog", "a"}, {"foh", "x"}, {"gof", "x"}, {"gog", "x"}, {"goh", "x"},
    {"hof", "x"}, {"hog", "a"}, {"hoh", "x"}, {"perp", "x"}, {"asin", "x"}, {"sqrt", "x"},
    {"acos", "x"}, {"atan", "x"}, {"cosh", "x"}, {"sinh", "x"}, {"tanh", "x"}, {"sech", "x"},
    {"coth", "x"}, {"csch", "x"}, {"gint", "x"}, {"tri", "x"}, {"ang", "x"}, {"inf", "x"},
    {"sin", "x"}, {"cos", "x"}, {"tan", "x"}, {"log", "x"}, {"arc", "x"}, {"abs", "x"},
    {"arg", "x"}, {"cis", "x"}, {"mod", "x"}, {"csc", "x"}, {"sgn", "x"}, {"int", "x"},
    {"lim", "x"}, {"sr", "x"}, {"tf", "x"}, {"pd", "x"}, {"te", "x"}, {"fa", "x"},
    {"dp", "x"}, {"pi", "x"}, {"th", "x"}, {"al", "x"}, {"ch", "x"}, {"de", "x"},
    {"ph", "x"}, {"ga", "x"}, {"la", "x"}, {"mu", "x"}, {"rh", "x"}, {"om", "x"},
    {"si", "x"}, {"ep", "x"}, {"ze", "x"}, {"et", "x"}, {"io", "x"}, {"ka", "x"},
    {"nu", "x"}, {"xi", "x"}, {"ta", "x"}, {"up", "a"}, {"ps", "x"}, {"ck", "x"},
    {"tk", "x"}, {"cr", "x"}, {"cm", "x"}, {"km", "x"}, {"mm", "x"}, {"mg", "x"},
    {"kg", "x"}, {"ln", "x"}, {"dx", "x"}, {"dy", "x"}, {"au", "x"}, {"qf", "x"},
};

// A word's replacements, each looked for only where the word may hold it: a long word
// (a line typed without blanks) is scanned for the few keys it may hold, not for every row.
class WordReplacer
{
public:
    explicit WordReplacer(QString &word) : m_word(word), m_present(word) {}

    template <typename Key, typename Value>
    void replace(const Key &from, const Value &to)
    {
        if (!m_present.mayHold(from) || !m_word.contains(from))
            return;
        m_word.replace(from, to);
        m_present.add(to);
    }
    template <size_t N>
    void applyAll(const Replacement (&rows)[N])
    {
        for (const Replacement &row : rows)
            replace(QLatin1String(row.from), QLatin1String(row.to));
    }
    // After a change made apart (lowering), which may bring characters the word did not
    // hold.
    void rescan() { m_present = KwECharPresence(m_word); }

private:
    QString &m_word;
    KwECharPresence m_present;
};

// Operators and brackets strongly suggest equation text.
const char operatorChars[] = "+/<=>[\\]^_{|}~";

bool isUndecided(double w)
{
    return std::fabs(w - 1.0) <= 1e-8;
}

} // namespace

KwDetectedText::KwDetectedText() = default;
KwDetectedText::~KwDetectedText() = default;

namespace {

QStringList macroPartsOfSettings()
{
    KwEOptions options(0);
    options.loadSettings(QStringLiteral("Default Equation Options"));
    return options.macroParts();
}

} // namespace

void KwDetectedText::detect(const QString &text)
{
    // The macro list is read once per text, not once per word: reading the settings
    // for each of thousands of words made detection take seconds.
    m_macros = macroPartsOfSettings();
    m_macrosRead = true;
    struct Forget
    {
        bool &read;
        ~Forget() { read = false; }
    } forget{m_macrosRead};
    m_text = text;
    m_text.replace(QLatin1Char('`'), degreeSign);

    const QStringList pieces = m_text.split(QLatin1Char('"'));
    QString joined;
    for (int i = 0; i < pieces.count(); ++i) {
        if (i % 2 == 0) {
            joined += pieces.at(i);
        } else {
            QString inside = pieces.at(i);
            inside.replace(QLatin1Char(' '), protectedBlank);
            joined += QLatin1Char('"') + inside + QLatin1Char('"');
        }
    }

    static const QRegularExpression separator(QStringLiteral("\\s|\\t|\\r|\\n"));
    m_words = joined.split(separator);
    for (QString &word : m_words)
        word.replace(protectedBlank, QLatin1Char(' '));

    m_weights.clear();
    m_weights.reserve(m_words.count());
    for (int i = 0; i < m_words.count(); ++i) {
        if (i >= 1 && m_words.at(i).isEmpty())
            m_weights.append(m_weights.at(i - 1));
        else
            m_weights.append(wordWeight(m_words.at(i)));
    }

    double prev = -1.0;
    const int n = m_weights.count();
    for (int i = 0; i + 1 < n; ++i) {
        if (isUndecided(m_weights.at(i)) && (prev > 1 || prev == -1.0) && m_weights.at(i + 1) >= 1)
            m_weights[i] = 2.0;
        prev = m_weights.at(i);
    }
    if (n > 0 && isUndecided(m_weights.at(n - 1)) && (prev > 1 || prev == -1.0))
        m_weights[n - 1] = 2.0;
}

QList<QPair<int, int>> KwDetectedText::equationRanges(const QString &text)
{
    detect(text);
    QList<QPair<int, int>> ranges;
    int start = 0;
    for (int i = 0; i < m_words.count(); ++i) {
        const int length = m_words.at(i).length() + 1;
        if (m_weights.at(i) > 1)
            ranges.append(qMakePair(start, length));
        start += length;
    }
    return ranges;
}

QString KwDetectedText::quotedText(const QString &text)
{
    detect(text);
    QString result;
    bool inside = false;
    if (m_weights.at(0) < 1) {
        result += QLatin1Char('"');
        inside = true;
    }
    result += m_words.at(0) + QLatin1Char(' ');
    for (int i = 1; i < m_words.count(); ++i) {
        if (inside && m_weights.at(i) > 1) {
            result += QLatin1Char('"');
            inside = false;
        } else if (!inside && m_weights.at(i) < 1) {
            result += QLatin1Char('"');
            inside = true;
        }
        result += m_words.at(i) + QLatin1Char(' ');
    }
    result.chop(1);
    if (inside)
        result += QLatin1Char('"');
    return result;
}

double KwDetectedText::wordWeight(const QString &original) const
{
    if (original.startsWith(QLatin1Char('"')))
        return 1.0;
    if (original == QLatin1String("hl"))
        return 2.0;

    QString word = original;
    bool inQuotes = false;
    for (QChar &c : word) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (inQuotes)
            c = QLatin1Char(' ');
    }

    if (word == QLatin1String("&") || isTimeOrRatio(word) || isDate(word))
        return plainSign;

    static const char *const neutralWords[] = {"element", "I", "A", "subset", "be"};
    for (const char *neutral : neutralWords) {
        if (word == QLatin1String(neutral))
            return 1.0;
    }

    double start = 0.999999;
    QString lowered = word;
    lowered.replace(QLatin1String("LHS"), QLatin1String("lhs"));
    lowered.replace(QLatin1String("RHS"), QLatin1String("rhs"));
    const int length = word.length();
    bool asLonger = length != 1;
    if (length == 1)
        start = 1.26;
    if (length == 2 || length == 3) {
        // Short capital words are names of points, lines and angles.
        if (word.toUpper() == lowered)
            return 1.26;
    }
    if (asLonger) {
        static const QRegularExpression squareOrCurly(QStringLiteral("[]{}[]"));
        static const QRegularExpression round(QStringLiteral("[()]"));
        if (word.contains(squareOrCurly))
            start = 2.0;
        if (word.contains(round))
            start = 2.0;
    }

    const QString rest = reduceKnownWords(lowered);
    double weight = start;
    for (int k = 0; k < rest.length(); ++k)
        weight *= charWeight(rest.at(k), k);
    return weight;
}

QString KwDetectedText::reduceKnownWords(const QString &original) const
{
    QString word = original;
    WordReplacer replacer(word);
    replacer.applyAll(beforeLowering);
    word = word.toLower();
    replacer.rescan();
    for (const char *plain : plainWords)
        replacer.replace(QLatin1String(plain), QLatin1String("to"));
    replacer.applyAll(beforeMacros);

    // The user's macro names are equation words; read afresh so that an edited macro
    // list counts at the next detection.
    const QStringList macros = m_macrosRead ? m_macros : macroPartsOfSettings();
    for (int i = 0; i < macros.count(); i += 2) {
        if (!macros.at(i).isEmpty())
            replacer.replace(macros.at(i), QLatin1String("x"));
    }

    replacer.applyAll(afterMacros);
    const QString mark(logicMark);
    for (const char *logic : logicWords)
        replacer.replace(QLatin1String(logic), mark);
    replacer.applyAll(mathWords);
    replacer.replace(QLatin1String("!!"), QLatin1String("2"));
    word.remove(QLatin1Char('"'));
    return word;
}

double KwDetectedText::charWeight(QChar c, int position) const
{
    if (c == QLatin1Char(' '))
        return 1.0;
    if (c == logicMark)
        return 4.0;
    if (c == QLatin1Char('x') || c == QLatin1Char('y'))
        return 1.1;
    if (c == QLatin1Char('a'))
        return plainA;
    if ((c == QLatin1Char('I') || c == QLatin1Char('A')) && position == 0)
        return plainA;
    if (c == QLatin1Char('"'))
        return plainA;
    if (c.isDigit())
        return 2.0;
    if (c.isLower())
        return 0.8;
    if (c.isUpper())
        return 1.00001;
    if (c == QLatin1Char('('))
        return 1.3;
    if (c == QLatin1Char('*'))
        return 1.2;
    if (c == QLatin1Char('@'))
        return 1.75;
    if (c.unicode() < 128 && std::strchr(operatorChars, char(c.unicode())) && c.unicode() != 0)
        return 2.0;
    return 1.0;
}
