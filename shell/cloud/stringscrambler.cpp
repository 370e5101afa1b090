/*
 * Shifts each character's index in one alphabet by a running sum plus a key-driven offset and
 * takes the character at the new index of the other alphabet. Both directions load the key afresh
 * and draw one offset for each character found in the alphabet, so their sums stay in step.
 */
#include "shell/cloud/stringscrambler.h"

#include "foundation/util/kwtextutil.h"

#include <QtCore/QRandomGenerator>

#include <cmath>

namespace {
constexpr int alphabetSize = 91;
constexpr double step = 3.7;
constexpr int divisor = 7;

// The remainder keeps the sign of value: -8 % 91 is -8, moved up to 83, so the result is a valid
// index, 0 to 90.
int wrap(long long value)
{
    const long long r = value % alphabetSize;
    return int(r < 0 ? r + alphabetSize : r);
}
}

const QString &StringScrambler::plainAlphabet()
{
    static const QString alphabet = QStringLiteral(
        "-<ZCt^YU|df( zHiQKTJRV!nrI_`#98A)Lk>X7oc1{}F=l:?[,N;s~3/mO$p%5Sw]6aWy0qB&Gv.Dj*@4xhMugeEb2P");
    return alphabet;
}

const QString &StringScrambler::cipherAlphabet()
{
    static const QString alphabet = QStringLiteral(
        "W$5pgrkRK:XEP6<}ce)*|jy8C1JM%2V@x#am~O{o?wd]DALtlSFbIin3!qHY,v;-/_NT7`B>=(z U90hQZ[f4Gu&^s.");
    return alphabet;
}

StringScrambler::StringScrambler() = default;

// Queues the key's length, the index of each character (-1 for one outside the alphabet) and the
// sum of those indexes.
void StringScrambler::loadKey(const QString &key)
{
    m_keyQueue.clear();
    m_keyQueue.enqueue(key.size());
    double sum = 0;
    for (const QChar c : key) {
        const int index = plainAlphabet().indexOf(c);
        m_keyQueue.enqueue(index);
        sum += index;
    }
    m_keyQueue.enqueue(sum);
}

// Needs loadKey() first, as the queue must not be empty. The raised value goes back to the end
// unnegated, so the queue keeps its length. A front of 1 gives 4.7; a front of 4 gives 7.7, whose
// floor is a multiple of 7, so -7.7 is returned.
double StringScrambler::nextOffset()
{
    const double value = m_keyQueue.dequeue() + step;
    m_keyQueue.enqueue(value);
    if (static_cast<long long>(std::floor(value)) % divisor == 0)
        return -value;
    return value;
}

QString StringScrambler::scramble(const QString &key, const QString &text)
{
    loadKey(key);
    double sum = 0;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int k = plainAlphabet().indexOf(c);
        if (k < 0) {
            out += c;
            continue;
        }
        const double e = sum + nextOffset();
        const int l = wrap(std::llround(e) + k);
        // With a first offset of 4.7 and k = 10, l is 5 + 10 = 15 and sum 19.7; unscramble() finds
        // d = 15, gets 15 - 5 = 10 and the same sum.
        sum = e + l;
        out += cipherAlphabet().at(l);
    }
    return out;
}

QString StringScrambler::unscramble(const QString &key, const QString &text)
{
    loadKey(key);
    double sum = 0;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int d = cipherAlphabet().indexOf(c);
        if (d < 0) {
            out += c;
            continue;
        }
        const double f = sum + nextOffset();
        const int m = wrap(d - std::llround(f));
        // Adds d, not m: scramble() added this same cipher index, and a different sum would garble
        // the characters that follow.
        sum = f + d;
        out += plainAlphabet().at(m);
    }
    trimTrailingChar(out, QLatin1Char(' '));
    return out;
}

QString StringScrambler::randomText(int count) const
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += plainAlphabet().at(int(QRandomGenerator::global()->bounded(alphabetSize)));
    return out;
}
