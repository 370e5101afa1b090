#pragma once

#include "equation/parse/kwereplacementtable.h"

#include <QtCore/QString>

#include <memory>

class KwEOptions;

// Every option the replacement tables are filled from, kept to tell whether two
// options would fill the same tables.
class KwETableSources
{
public:
    KwETableSources() = default;
    explicit KwETableSources(const KwEOptions &options);
    bool operator==(const KwETableSources &other) const;
    bool operator!=(const KwETableSources &other) const { return !(*this == other); }
    bool sameAs(const KwEOptions &options) const;

    static constexpr int ListCount = 22;

private:
    // The comparison of both: the switches given, list i as textOf(i).
    template <typename Text>
    bool matches(bool minimalEntry, bool arcOver, bool longDivision, bool plusMinus,
                 Text textOf) const;

    bool m_minimalEntry = false;
    bool m_arcOver = false;
    bool m_longDivision = false;
    bool m_plusMinus = false;
    QString m_lists[ListCount];
};

// The five replacement tables of one fill. Filled tables are shared, read-only, by
// every engine whose options fill them alike: the first engine to need them fills
// them, the others take them from a small process-wide store.
class KwETableSet
{
public:
    // The tables a parse cuts the raw text by, in the order the parse takes them
    // (KwEquationEngine::parse); filled only by fill and addMinimal.
    const KwEReplacementTable &macros() const { return m_macros; }
    const KwEReplacementTable &shortcuts() const { return m_shortcuts; }
    const KwEReplacementTable &arrows() const { return m_arrows; }
    const KwEReplacementTable &symbols() const { return m_symbols; }
    const KwEReplacementTable &words() const { return m_words; }

    // The tables options fill from nothing, filled once per distinct sources.
    static std::shared_ptr<const KwETableSet> shared(const KwEOptions &options,
                                                     const KwETableSources &sources);
    // Tables never filled.
    static std::shared_ptr<const KwETableSet> empty();
    // The minimal entry's fill: Greek letters added to what the tables hold.
    void addMinimal(const KwEOptions &options);
    // The full fill, after clearing every table.
    void fill(const KwEOptions &options);

    // The tables, as bits, that may cut somewhere in text[0, length): a table whose
    // findFirst would pass over every position of it is left out, so a stage of the
    // parse whose table is left out need not scan the text or any stretch of it. The
    // look stops once every wanted table is found; every table while the filter was not
    // built after the last fill.
    enum TableBit : quint8 { Macros = 1, Shortcuts = 2, Arrows = 4, Symbols = 8, Words = 16 };
    static constexpr quint8 AllTables = 31;
    quint8 tablesThatMayCut(const QChar *text, int length, quint8 wanted) const;
    // The bit of one of these tables; 0 for another table.
    quint8 bitOf(const KwEReplacementTable *table) const;

private:
    KwEReplacementTable m_macros;
    KwEReplacementTable m_shortcuts;
    KwEReplacementTable m_arrows;
    KwEReplacementTable m_symbols;
    KwEReplacementTable m_words;

    // Built at the end of each fill from what the tables' findFirst compares keys at.
    void buildCutFilter();
    bool m_filterBuilt = false;
    // By a Latin-1 character: the tables with a key of it alone, and with those the
    // tables with a longer key of it and the next character's low six bits.
    quint8 m_alone[256] = {};
    quint8 m_pairs[256][64] = {};
    quint8 m_outsideLatin1 = 0;
};
