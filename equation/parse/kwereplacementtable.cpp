/*
 * Keeps a table of keys with replacement values and finds the key that starts at a place in a
 * text. Searches go through an index by first character, which sortByKeyLength() builds at once
 * and a search builds when an added entry or a clear has made it stale. Among keys that match at
 * one place the first in table order wins, so the longest is sure to win only after sorting.
 * substituteAll() works without the index and applies the entries one after another to the text
 * itself.
 */
#include "equation/parse/kwereplacementtable.h"

#include "equation/parse/kwecharpresence.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Accepts just ASCII 0 to 9, so a sign, a point or a space makes a value plain text.
bool isDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A value of decimal digits 1..65499 is a character code; the list's last value
// counts as a code whenever it reads as a number with such a whole part.
QString pairValue(const QString &value, bool lastWithoutSeparator)
{
    // "65" becomes "A", while "0" and "70000" are outside the range and stay as text. The last
    // value gets a second chance as a number: if it reads as 65.7, its whole part 65 gives "A"
    // too.
    if (isDigitsOnly(value)) {
        bool ok = false;
        const qlonglong code = value.toLongLong(&ok);
        if (ok && code >= 1 && code <= 65499)
            return QString(QChar(ushort(code)));
        if (!lastWithoutSeparator)
            return value;
    }
    if (lastWithoutSeparator && !value.isEmpty()) {
        const double number = textToNumber(value, false);
        if (std::isfinite(number)) {
            const double whole = std::trunc(number);
            if (whole >= 1 && whole <= 65499)
                return QString(QChar(ushort(whole)));
        }
    }
    return value;
}
}

void KwEReplacementTable::clear()
{
    // The old entries stay in their slots until overwritten; the count alone says which are valid.
    m_count = 0;
    m_indexValid = false;
}

void KwEReplacementTable::add(const QString &key, const QString &value, int kind)
{
    KwEReplacement &slot = m_entries[m_count];
    slot.key = key;
    slot.value = value;
    slot.kind = kind;
    // The count stops at Capacity - 1, which keeps the next write inside the array. The slot at
    // the count itself is not part of the table.
    if (m_count + 1 < Capacity)
        ++m_count;
    m_indexValid = false;
}

void KwEReplacementTable::addEntries(const QString &list, int kind, bool pairs, QChar separator)
{
    if (list.isEmpty())
        return;
    QStringList items = list.split(separator);
    // One separator at the end adds no empty item, and it also tells pairValue() that the last
    // value was properly ended, so the looser number reading is not used.
    const bool trailingSeparator = list.endsWith(separator);
    if (trailingSeparator)
        items.removeLast();
    if (!pairs) {
        for (const QString &key : qAsConst(items))
            add(key, QString(), kind);
        return;
    }
    for (int i = 0; i < items.count(); i += 2) {
        const QString &key = items.at(i);
        QString value;
        // A key left without a partner gets an empty value: "a,98,b" split at commas gives a with
        // "b" (code 98) and b with nothing.
        if (i + 1 < items.count()) {
            const bool last = i + 1 == items.count() - 1 && !trailingSeparator;
            value = pairValue(items.at(i + 1), last);
        }
        add(key, value, kind);
    }
}

void KwEReplacementTable::sortByKeyLength()
{
    QVector<int> order(m_count);
    for (int i = 0; i < m_count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const int la = m_entries[a].key.length();
        const int lb = m_entries[b].key.length();
        if (la != lb)
            return la > lb;
        // Among keys of equal length the one added later comes first, so it wins over an earlier
        // duplicate.
        return a > b;
    });
    std::array<KwEReplacement, Capacity> sorted;
    for (int i = 0; i < m_count; ++i)
        sorted[i] = m_entries[order[i]];
    for (int i = 0; i < m_count; ++i)
        m_entries[i] = sorted[i];
    buildIndex();
}

void KwEReplacementTable::buildIndex() const
{
    m_index.clear();
    std::array<quint8, 257> counts{};
    for (int i = 0; i < m_count; ++i) {
        const QString &key = m_entries[i].key;
        if (key.isEmpty())
            continue;
        const ushort first = key.at(0).unicode();
        if (first < 256)
            ++counts[first + 1];
        else
            m_index[key.at(0)].append(i);
    }
    // Running sums turn the counts into start positions. For the keys "ab", "a" and "b" the
    // entries for a begin at 0, those for b at 2, and the next character's at 3. Positions and
    // entry numbers are held in quint8, so the table must not count more than 255 entries.
    for (int c = 0; c < 256; ++c)
        counts[c + 1] = quint8(counts[c + 1] + counts[c]);
    m_latin1Start = counts;
    m_latin1Starts.fill(StartsNone);
    m_latin1Second.fill(0);
    for (int i = 0; i < m_count; ++i) {
        const QString &key = m_entries[i].key;
        if (key.isEmpty() || key.at(0).unicode() >= 256)
            continue;
        const ushort first = key.at(0).unicode();
        // counts now serves as the write position of each character, while m_latin1Start keeps the
        // starts. Filling in table order keeps the order of precedence within a character.
        m_latin1OrderSecond[counts[first]] = key.length() > 1 ? key.at(1).unicode() : 0;
        m_latin1Order[counts[first]++] = quint8(i);
        if (key.length() == 1) {
            m_latin1Starts[first] = StartsAlone;
        } else {
            if (m_latin1Starts[first] == StartsNone)
                m_latin1Starts[first] = StartsLonger;
            // Second characters share 64 bits, so "a" (97) and "!" (33) set the same one. A set
            // bit means only that a key may go on this way; matchAt() decides.
            m_latin1Second[first] |= quint64(1) << (key.at(1).unicode() % 64);
        }
    }
    m_indexValid = true;
}

int KwEReplacementTable::matchIndex(const QString &text, int from) const
{
    if (from < 0 || from >= text.length())
        return -1;
    if (!m_indexValid)
        buildIndex();
    return matchAt(text.constData() + from, text.length() - from);
}

namespace {
// Whether the key starts the rest of the text; its first character is known to agree.
// Keys are short, so compared by hand.
bool keyStartsRest(const QString &key, const QChar *rest, int restLength)
{
    const int n = key.length();
    if (n > restLength)
        return false;
    const QChar *k = key.constData();
    for (int c = 1; c < n; ++c) {
        if (k[c] != rest[c])
            return false;
    }
    return true;
}
} // namespace

int KwEReplacementTable::matchAt(const QChar *rest, int restLength) const
{
    const ushort first = rest->unicode();
    if (first >= 256)
        return matchOtherAt(rest, restLength);
    const ushort next = restLength > 1 ? rest[1].unicode() : 0;
    for (int k = m_latin1Start[first]; k < m_latin1Start[first + 1]; ++k) {
        // A stored 0 marks a one-character key, which needs no second character to agree.
        const ushort second = m_latin1OrderSecond[size_t(k)];
        if (second && second != next)
            continue;
        const int i = m_latin1Order[size_t(k)];
        if (keyStartsRest(m_entries[size_t(i)].key, rest, restLength))
            return i;
    }
    return -1;
}

// Apart from matchAt: the hash look-up puts its iterators on the stack, which under the
// sanitizers costs a frame of their own on every call, and most keys start in Latin-1.
Q_NEVER_INLINE int KwEReplacementTable::matchOtherAt(const QChar *rest, int restLength) const
{
    const auto it = m_index.constFind(*rest);
    if (it == m_index.constEnd())
        return -1;
    for (const int i : it.value()) {
        if (keyStartsRest(m_entries[size_t(i)].key, rest, restLength))
            return i;
    }
    return -1;
}

// The result points into the table, so adding, clearing or sorting can change what it refers to.
// at is written only when a key is found.
const KwEReplacement *KwEReplacementTable::findFirst(const QString &text, int from, int &at) const
{
    return findFirst(text, from, text.length(), at);
}

const KwEReplacement *KwEReplacementTable::findFirst(const QString &text, int from, int to,
                                                     int &at) const
{
    if (!m_indexValid)
        buildIndex();
    const QChar *data = text.constData();
    // A match must end before this limit too, because matchAt() is given only the characters up to
    // it.
    const int length = qMin(to, text.length());
    const bool othersIndexed = !m_index.isEmpty();
    for (int p = qMax(0, from); p < length; ++p) {
        // Most characters start no key, or no key the next character goes on with: the
        // Latin-1 index says so without a call.
        const ushort u = data[p].unicode();
        if (u < 256) {
            const quint8 starts = m_latin1Starts[u];
            if (starts == StartsNone)
                continue;
            if (starts == StartsLonger
                && (p + 1 == length
                    || !((m_latin1Second[u] >> (data[p + 1].unicode() % 64)) & 1)))
                continue;
        } else if (!othersIndexed) {
            continue;
        }
        const int i = matchAt(data + p, length - p);
        if (i >= 0) {
            at = p;
            return &m_entries[size_t(i)];
        }
    }
    return nullptr;
}

int KwEReplacementTable::matchLength(const QString &text, int from) const
{
    const int i = matchIndex(text, from);
    return i < 0 ? 0 : m_entries[i].key.length();
}

const KwEReplacement *KwEReplacementTable::match(const QString &text, int from) const
{
    const int i = matchIndex(text, from);
    return i < 0 ? nullptr : &m_entries[size_t(i)];
}

KwEReplacement KwEReplacementTable::matchEntry(const QString &text, int from) const
{
    const int i = matchIndex(text, from);
    return i < 0 ? KwEReplacement() : m_entries[i];
}

void KwEReplacementTable::substituteAll(QString &text) const
{
    KwECharPresence present(text);
    for (int i = 0; i < m_count; ++i) {
        const KwEReplacement &e = m_entries[i];
        // An empty key is skipped because it is contained in every text. The presence check spares
        // most scans, and the real search settles the rest.
        if (e.key.isEmpty() || !present.mayHold(e.key) || !text.contains(e.key))
            continue;
        if (!e.value.isEmpty()) {
            text.replace(e.key, e.value);
            present.add(e.value);
            continue;
        }
        // An empty value protects the key instead of replacing it: a marker goes before each
        // character, so after "sin" is guarded a later key "in" no longer finds its letters side
        // by side. Longer keys must therefore come before the shorter ones they contain.
        QString guarded;
        guarded.reserve(e.key.length() * 2);
        for (const QChar c : e.key) {
            guarded.append(marker());
            guarded.append(c);
        }
        text.replace(e.key, guarded);
        present.add(guarded);
    }
}
