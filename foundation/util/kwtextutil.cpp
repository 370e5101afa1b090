/*
 * Reads and edits key-value texts, cuts texts by character sets, searches zero-ended lists and
 * compares names loosely. The key-value functions split the text anew on each call: intOfKey() and
 * pstValue() build on valueOfKey(), setKeyNumber() and setPstValue() on setKeyValue(). Nothing
 * escapes the separators, so keys and values must not contain ";" or ":". sameRegisteredName()
 * reduces both names with registeredNameKey() before editDistance() measures how far apart they
 * are.
 */
#include "foundation/util/kwtextutil.h"

#include "foundation/kwfoundationlog.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QChar pairSeparator = QLatin1Char(';');
const QChar keySeparator = QLatin1Char(':');
const QString pstKey = QStringLiteral("*PST*");
constexpr int maxNameLength = 65535;
} // namespace

QString valueOfKey(const QString &text, const QString &key)
{
    const QStringList parts = text.split(pairSeparator);
    for (const QString &part : parts) {
        const QStringList fields = part.split(keySeparator);
        // split() gives at least one field even for an empty part, so at(0) is valid. The value
        // ends at a second colon: "a:1:2" gives "1".
        if (fields.at(0) == key)
            return fields.size() > 1 ? fields.at(1) : QString();
    }
    return QString();
}

int intOfKey(const QString &text, const QString &key)
{
    const double value = textToNumber(valueOfKey(text, key), false);
    // NaN would pass through the clamp unchanged and has no int value, so it is caught first.
    if (std::isnan(value))
        return 0;
    // Truncating a double outside the int range is undefined; clamp first.
    const double limited = std::clamp(value, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
    return int(limited);
}

void setKeyValue(QString &text, const QString &key, const QString &value)
{
    QStringList parts = text.split(pairSeparator, Qt::SkipEmptyParts);
    bool found = false;
    for (QString &part : parts) {
        QStringList fields = part.split(keySeparator);
        if (fields.at(0) != key)
            continue;
        // Fields after the second are kept: setting a to 5 turns "a:1:x" into "a:5:x". A bare "a"
        // becomes "a:5".
        if (fields.size() > 1)
            fields[1] = value;
        else
            fields.append(value);
        part = fields.join(keySeparator);
        found = true;
        // Later pairs with the same key keep their values; valueOfKey() reads the first one too.
        break;
    }
    if (!found)
        parts.append(key + keySeparator + value);
    text = parts.join(pairSeparator);
}

void setKeyNumber(QString &text, const QString &key, double value)
{
    setKeyValue(text, key, numberToText(value));
}

QString pstValue(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return valueOfKey(text, pstKey);
}

void setPstValue(QString &text, const QString &value)
{
    setKeyValue(text, pstKey, value);
}

void truncateAtAnyOf(QString &text, const QString &set)
{
    for (int i = 0; i < text.size(); ++i) {
        if (set.contains(text.at(i))) {
            // The character found is cut as well: "ab(c" with "(" in the set leaves "ab".
            text.truncate(i);
            return;
        }
    }
}

void keepLeadingCharsOf(QString &text, const QString &set)
{
    int i = 0;
    while (i < text.size() && set.contains(text.at(i)))
        ++i;
    text.truncate(i);
}

void keepOnlyCharsOf(QString &text, const QString &set)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        if (set.contains(c))
            kept.append(c);
    }
    text = kept;
}

void trimTrailingChar(QString &text, QChar c)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1) == c)
        --end;
    text.truncate(end);
}

bool isAllLowerCase(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

bool listContainsValue(int v, const int *list)
{
    // The 0 ends the search before it is compared, so looking for 0 itself gives false.
    for (; list && *list != 0; ++list) {
        if (*list == v)
            return true;
    }
    return false;
}

bool listContainsDouble(double v, const double *list)
{
    for (; list && *list != 0.0; ++list) {
        if (*list == v)
            return true;
    }
    return false;
}

bool charListContains(QChar c, const QChar *list)
{
    for (; list && !list->isNull(); ++list) {
        if (*list == c)
            return true;
    }
    return false;
}

int editDistance(const QString &a, const QString &b)
{
    const QString s = a.left(maxNameLength);
    const QString t = b.left(maxNameLength);
    // Two rows are enough, because a cell needs only its left, upper and upper-left neighbours.
    // previous starts as the distances from the empty text, so previous[j] is j insertions.
    QVector<int> previous(t.size() + 1);
    QVector<int> current(t.size() + 1);
    for (int j = 0; j <= t.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= s.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= t.size(); ++j) {
            const int substitution = previous[j - 1] + (s.at(i - 1) == t.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row moves to previous, which is why the result is read there; with an empty
        // s it is still the starting row and gives the length of t.
        std::swap(previous, current);
    }
    return previous[t.size()];
}

QString registeredNameKey(const QString &name)
{
    QString key = name.toUpper();
    keepOnlyCharsOf(key, QStringLiteral(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // This must follow the upper-casing and filtering to match any spelling: "Saint John" and "St.
    // John" both end as "ST JOHN".
    key.replace(QLatin1String("SAINT "), QLatin1String("ST "));
    return key;
}

bool sameRegisteredName(const QString &a, const QString &b)
{
    const QString keyA = registeredNameKey(a);
    const QString keyB = registeredNameKey(b);
    const int d = editDistance(keyA, keyB);
    qCDebug(kwFoundationLog) << "sameRegisteredName()" << a << b << keyA << keyB << d;
    return d < 3;
}
