#pragma once

#include <QtCore/QChar>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <array>

// One replacement: text to find (case-sensitive), the text of the token that
// replaces it (may be empty: the key itself is shown) and that token's kind.
struct KwEReplacement
{
    QString key;
    QString value;
    int kind = 0;
};

// A fixed table of 200 slots. Adding writes the slot at count() and counts it only
// while the new count stays below the capacity, so at most 199 entries are kept and
// every further addition lands in the uncounted last slot and is lost.
class KwEReplacementTable
{
public:
    static constexpr int Capacity = 200;

    int count() const { return m_count; }
    int capacity() const { return Capacity; }
    const KwEReplacement &entry(int index) const { return m_entries[index]; }

    void clear();
    void add(const QString &key, const QString &value, int kind);
    // Appends the entries of one list: keys and values alternating (pairs), or keys
    // only, each followed by the separator.
    void addEntries(const QString &list, int kind, bool pairs, QChar separator);
    // Longest key first; among equal lengths the entry added last first.
    void sortByKeyLength();

    // Length of the key of the first entry (table order) that is a non-empty prefix
    // of text from position from on; 0 when none matches.
    int matchLength(const QString &text, int from = 0) const;
    KwEReplacement matchEntry(const QString &text, int from = 0) const;
    // The entry matchEntry would copy, or null when none matches.
    const KwEReplacement *match(const QString &text, int from = 0) const;
    // The first position at or after from where an entry matches, in at, with that
    // entry (as match gives it there); null when no position matches.
    const KwEReplacement *findFirst(const QString &text, int from, int &at) const;
    // As findFirst within text[from, to): a key must end before to.
    const KwEReplacement *findFirst(const QString &text, int from, int to, int &at) const;
    // Replaces every occurrence of each key, entry by entry; a key without value is
    // replaced by itself with marker() before each character, so that later entries
    // cannot match inside it.
    void substituteAll(QString &text) const;

    // Marks characters that later substitutions must not match; typed text cannot
    // hold it (a noncharacter).
    static QChar marker() { return QChar(0xFDD0); }

    // What findFirst knows of a Latin-1 character c before it compares keys: whether a
    // key is c alone, whether longer keys start with c, and the second characters of
    // those (bit: the character's low six bits); and whether any key starts outside
    // Latin-1. findFirst compares keys only at a position these allow.
    bool keyIsAlone(uchar c) const { return index().m_latin1Starts[c] == StartsAlone; }
    bool keysAreLonger(uchar c) const { return index().m_latin1Starts[c] == StartsLonger; }
    quint64 secondCharacters(uchar c) const { return index().m_latin1Second[c]; }
    bool keysStartOutsideLatin1() const { return !index().m_index.isEmpty(); }

private:
    int matchIndex(const QString &text, int from) const;
    int matchAt(const QChar *rest, int restLength) const;
    int matchOtherAt(const QChar *rest, int restLength) const;
    void buildIndex() const;
    const KwEReplacementTable &index() const
    {
        if (!m_indexValid)
            buildIndex();
        return *this;
    }

    std::array<KwEReplacement, Capacity> m_entries;
    int m_count = 0;
    // Entries by the first character of their key, in table order; rebuilt lazily
    // (sortByKeyLength builds it, so a sorted table is only read afterwards). Keys
    // starting in Latin-1 are found through m_latin1Start: the entries of character c
    // are m_latin1Order[m_latin1Start[c] .. m_latin1Start[c + 1]).
    mutable QHash<QChar, QVector<int>> m_index;
    mutable std::array<quint8, 257> m_latin1Start{};
    mutable std::array<quint8, Capacity> m_latin1Order{};
    // The second character of the key at each place of m_latin1Order, 0 for a key of one:
    // most keys that start alike part at their second, told without reading the key.
    mutable std::array<ushort, Capacity> m_latin1OrderSecond{};
    // For each Latin-1 first character, what its keys are (StartsNone, StartsLonger
    // only, or StartsAlone: one key is that character alone) and the second characters
    // of its longer keys (bit: the character's low six bits); findFirst passes over a
    // position that neither can start without comparing keys.
    enum Starts : quint8 { StartsNone, StartsLonger, StartsAlone };
    mutable std::array<quint8, 256> m_latin1Starts{};
    mutable std::array<quint64, 256> m_latin1Second{};
    mutable bool m_indexValid = false;
};
