/*
 * Fills the replacement tables an equation parse uses from the option lists and shares one filled
 * set between equal options. A KwETableSources copies the lists and switches that decide the
 * content and serves as the key: shared looks it up in a mutex-guarded, process-wide list and
 * fills a new set on a miss. Filling ends with sorting each table and deriving a character filter
 * from the keys. tablesThatMayCut then reads that filter to tell which tables could match
 * somewhere in a text, without searching them.
 */
#include "equation/engine/kwetableset.h"

#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetokenkind.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <iterator>
#include <vector>

namespace {
// The getters of the option lists the tables are filled from, in the tables' order.
const QString &(KwEOptionsFields::*const tableLists[])() const = {
    &KwEOptionsFields::macroList,       &KwEOptionsFields::shortcutList,
    &KwEOptionsFields::relationList,    &KwEOptionsFields::symbolList,
    &KwEOptionsFields::numberSetList,   &KwEOptionsFields::extraSymbolList,
    &KwEOptionsFields::degreeList,      &KwEOptionsFields::logicAnd,
    &KwEOptionsFields::logicOr,         &KwEOptionsFields::logicImplies,
    &KwEOptionsFields::logicNot,        &KwEOptionsFields::logicQed,
    &KwEOptionsFields::logicIff,        &KwEOptionsFields::logicNor,
    &KwEOptionsFields::circledList,     &KwEOptionsFields::markList,
    &KwEOptionsFields::greekList,       &KwEOptionsFields::unitsList,
    &KwEOptionsFields::functionList,    &KwEOptionsFields::inverseFunctionList,
    &KwEOptionsFields::bigOperatorList, &KwEOptionsFields::accentList,
};
static_assert(std::size(tableLists) == size_t(KwETableSources::ListCount),
              "one kept text per list the tables are filled from");

// Copies of one text usually share their data, which settles the comparison at once.
bool sameText(const QString &a, const QString &b)
{
    // Equal data pointers alone don't settle it, so the sizes are compared too; different buffers
    // fall through to the full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Distinct sources seen in this process; a handful in practice (the option sets and
// the user's edits), so a short list searched in order does.
constexpr size_t StoreLimit = 32;

// The sources are the key and the set is held by shared pointer, so dropping an entry leaves the
// set alive for whoever still uses it.
struct StoredTables
{
    KwETableSources sources;
    std::shared_ptr<const KwETableSet> tables;
};

QMutex &storeMutex()
{
    static QMutex mutex;
    return mutex;
}

// Kept in the order of storing, oldest first. Hold storeMutex while using the returned reference,
// since another thread's insertion can move the elements.
std::vector<StoredTables> &store()
{
    static std::vector<StoredTables> tables;
    return tables;
}
}

KwETableSources::KwETableSources(const KwEOptions &o)
    : m_minimalEntry(o.minimalEntry())
    , m_arcOver(o.arcOver())
    , m_longDivision(o.longDivision())
    , m_plusMinus(o.plusMinus())
{
    // Slot i holds the text of getter i; sameAs depends on this when it compares the slots with
    // live options.
    for (size_t i = 0; i < std::size(tableLists); ++i)
        m_lists[i] = (o.*tableLists[i])();
}

namespace {
// The logic symbols count as one text, their names joined (as the table reads them).
constexpr size_t FirstLogic = 7;
// Slots 7 (logicAnd) to 13 (logicNor) of tableLists. Inserting a list before them, or reordering
// them, means changing FirstLogic or the names in joinedLogic.
constexpr size_t LogicCount = 7;

QString joinedLogic(const QString *logic)
{
    static const char *const names[LogicCount] = {"_and,", ",_or,", ",_imp,", ",_not,",
                                                  ",_qed,", ",_iff,", ",_nor,"};
    // The kept texts are in the order of KwEOptions::logicNames.
    QString joined;
    for (size_t k = 0; k < LogicCount; ++k)
        joined += QLatin1String(names[k]) + logic[k];
    return joined;
}

}

// Compares the switches first, then the lists slot by slot. textOf supplies the other side's text
// for a slot, so one routine serves both a stored key and live options.
template <typename Text>
bool KwETableSources::matches(bool minimalEntry, bool arcOver, bool longDivision,
                              bool plusMinus, Text textOf) const
{
    if (m_minimalEntry != minimalEntry || m_arcOver != arcOver
        || m_longDivision != longDivision || m_plusMinus != plusMinus)
        return false;
    bool logicDiffers = false;
    for (size_t i = 0; i < std::size(tableLists); ++i) {
        if (sameText(m_lists[i], textOf(i)))
            continue;
        if (i < FirstLogic || i >= FirstLogic + LogicCount)
            return false;
        // A difference among the logic texts is only noted here, so a later difference in another
        // list still ends the comparison without building the joined strings.
        logicDiffers = true;
    }
    if (!logicDiffers)
        return true;
    // Texts that differ singly can still join to the same string: "x,_or,y" and "z" for the first
    // two give "_and,x,_or,y,_or,z", and so do "x" and "y,_or,z". Such sources count as equal.
    QString other[LogicCount];
    for (size_t k = 0; k < LogicCount; ++k)
        other[k] = textOf(FirstLogic + k);
    return joinedLogic(m_lists + FirstLogic) == joinedLogic(other);
}

bool KwETableSources::operator==(const KwETableSources &other) const
{
    // The explicit reference return type keeps the lambda from returning a copy of each text.
    return matches(other.m_minimalEntry, other.m_arcOver, other.m_longDivision,
                   other.m_plusMinus,
                   [&other](size_t i) -> const QString & { return other.m_lists[i]; });
}

// Checks a kept key against live options without first copying them into a second KwETableSources.
bool KwETableSources::sameAs(const KwEOptions &o) const
{
    return matches(o.minimalEntry(), o.arcOver(), o.longDivision(), o.plusMinus(),
                   [&o](size_t i) -> const QString & { return (o.*tableLists[i])(); });
}

std::shared_ptr<const KwETableSet> KwETableSet::empty()
{
    static const std::shared_ptr<const KwETableSet> none = std::make_shared<KwETableSet>();
    return none;
}

// The sources must have been taken from these same options: the lookup trusts sources, while the
// filling reads options. A mismatch would store a wrong set under that key for later callers.
std::shared_ptr<const KwETableSet> KwETableSet::shared(const KwEOptions &options,
                                                       const KwETableSources &sources)
{
    {
        QMutexLocker lock(&storeMutex());
        for (const StoredTables &stored : store()) {
            if (stored.sources == sources)
                return stored.tables;
        }
    }
    // Filled outside the lock; two threads filling the same sources at once both
    // fill, and the first stored copy is the one kept.
    auto tables = std::make_shared<KwETableSet>();
    if (options.minimalEntry())
        tables->addMinimal(options);
    else
        tables->fill(options);
    QMutexLocker lock(&storeMutex());
    std::vector<StoredTables> &all = store();
    for (const StoredTables &stored : all) {
        if (stored.sources == sources)
            return stored.tables;
    }
    // At 32 entries the one stored first goes, however recently it was used, and the new one
    // brings the count back to 32.
    if (all.size() >= StoreLimit)
        all.erase(all.begin());
    all.push_back({sources, tables});
    return tables;
}

// Adds the Greek list alone and clears nothing first, so it expects a newly made set, as shared
// gives it.
void KwETableSet::addMinimal(const KwEOptions &o)
{
    m_symbols.addEntries(o.greekList(), TK_GREEK, true, QLatin1Char(','));
    m_symbols.sortByKeyLength();
    m_words.sortByKeyLength();
    // Sorting indexes a table, so that shared tables are only ever read.
    m_macros.sortByKeyLength();
    m_shortcuts.sortByKeyLength();
    m_arrows.sortByKeyLength();
    buildCutFilter();
}

void KwETableSet::fill(const KwEOptions &o)
{
    const QChar comma(QLatin1Char(','));

    m_macros.clear();
    m_macros.addEntries(o.macroList(), TK_TEXT, true, QLatin1Char('%'));
    m_macros.sortByKeyLength();

    m_shortcuts.clear();
    m_shortcuts.addEntries(o.shortcutList(), TK_TEXT, true, comma);
    m_shortcuts.sortByKeyLength();

    m_arrows.clear();
    m_arrows.add(QStringLiteral("-->"), QString(), TK_ARROWRIGHT);
    m_arrows.add(QStringLiteral("<--"), QString(), TK_ARROWLEFT);
    m_arrows.add(QStringLiteral("<->"), QString(), TK_ARROWBOTH);
    m_arrows.sortByKeyLength();

    // Rows of the symbol and word tables in fill order: list, kind, pairs.
    struct ListRow
    {
        KwEReplacementTable *table;
        QString list;
        int kind;
        bool pairs;
        bool enabled;
    };
    // The arcOver, longDivision and plusMinus switches decide rows here, which is why
    // KwETableSources keeps them. Another switch or list that affects a row must also enter that
    // key and its comparison, or shared would return a set filled under a different setting.
    const ListRow rows[] = {
        {&m_symbols, o.relationList(), TK_RELATION, true, true},
        {&m_symbols, o.symbolList(), TK_SYMBOL, true, true},
        {&m_symbols, o.numberSetList(), TK_SETLETTER, true, true},
        {&m_symbols, o.extraSymbolList(), TK_SYMBOL3, true, true},
        {&m_symbols, o.degreeList(), TK_SYMBOL2, true, true},
        {&m_symbols, o.logicNames(), TK_SYMBOL2, true, true},
        {&m_words, o.circledList(), TK_CIRCLED, true, true},
        {&m_symbols, o.markList(), TK_MARK, true, true},
        {&m_symbols, o.greekList(), TK_GREEK, true, true},
        {&m_symbols, o.unitsList(), TK_UNIT, false, true},
        {&m_symbols, o.functionList(), TK_FUNCTION, false, true},
        {&m_symbols, o.inverseFunctionList(), TK_INVFUNCTION, false, true},
        {&m_symbols, QStringLiteral("sqrt,sr"), TK_SQRT, false, true},
        {&m_symbols, QStringLiteral("root"), TK_ROOT, false, true},
        {&m_symbols, QStringLiteral("hl"), TK_HLINE, false, true},
        {&m_symbols, QStringLiteral("arc"), TK_ARC, false, o.arcOver()},
        {&m_symbols, QStringLiteral("div"), TK_LONGDIV, false, o.longDivision()},
        {&m_symbols, o.bigOperatorList(), TK_BIGOP, false, true},
        {&m_symbols, o.accentList(), TK_MODIFIER, false, true},
        {&m_symbols, QStringLiteral("+-,177"), TK_TEXT, true, o.plusMinus()},
        {&m_symbols, QStringLiteral("|[,[|"), TK_OPEN, false, true},
        {&m_symbols, QStringLiteral("]|,|]"), TK_CLOSE, false, true},
        {&m_symbols, QStringLiteral("!!"), TK_HARDSPACE, false, true},
        {&m_symbols, QStringLiteral(" :, :"), TK_RATIO, true, true},
    };
    bool symbolCleared = false;
    bool wordCleared = false;
    for (const ListRow &row : rows) {
        if (!row.enabled)
            continue;
        // Each table is cleared just before its first enabled row; clearing at later rows would
        // lose the entries already added. Anything but m_symbols uses the word flag, so a third
        // table among the rows would need a flag of its own.
        bool &cleared = row.table == &m_symbols ? symbolCleared : wordCleared;
        if (!cleared) {
            row.table->clear();
            cleared = true;
        }
        row.table->addEntries(row.list, row.kind, row.pairs, comma);
    }
    m_symbols.sortByKeyLength();
    m_words.sortByKeyLength();
    buildCutFilter();
}

// Recognises a table by its address, so it works only for this set's own members; any other
// pointer gives 0.
quint8 KwETableSet::bitOf(const KwEReplacementTable *table) const
{
    return table == &m_macros ? Macros
        : table == &m_shortcuts ? Shortcuts
        : table == &m_arrows ? Arrows
        : table == &m_symbols ? Symbols
        : table == &m_words ? Words
                            : 0;
}

// Runs last in both ways of filling, because the filter is a snapshot of the keys: entries added
// afterwards would be missed until it is built again.
void KwETableSet::buildCutFilter()
{
    const KwEReplacementTable *const tables[] = {&m_macros, &m_shortcuts, &m_arrows, &m_symbols,
                                                 &m_words};
    m_outsideLatin1 = 0;
    for (int c = 0; c < 256; ++c) {
        quint8 alone = 0;
        quint8 longer = 0;
        for (const KwEReplacementTable *table : tables) {
            // A table with a one-character key needs no entry in longer, since its bit goes into
            // all 64 pair slots anyway.
            if (table->keyIsAlone(uchar(c)))
                alone |= bitOf(table);
            else if (table->keysAreLonger(uchar(c)))
                longer |= bitOf(table);
        }
        m_alone[c] = alone;
        // Second characters are folded modulo 64, so 'a' (97) and '!' (33) share slot 33. A set
        // bit therefore means a key may match, not that it does.
        for (uint second = 0; second < 64; ++second) {
            quint8 bits = alone;
            for (const KwEReplacementTable *table : tables) {
                if ((longer & bitOf(table)) && ((table->secondCharacters(uchar(c)) >> second) & 1))
                    bits |= bitOf(table);
            }
            m_pairs[c][second] = bits;
        }
    }
    for (const KwEReplacementTable *table : tables) {
        if (table->keysStartOutsideLatin1())
            m_outsideLatin1 |= bitOf(table);
    }
    m_filterBuilt = true;
}

// Only the wanted bits of the result are to be relied on: other bits may be set as well, and the
// scan stops before completing them once all wanted ones are found. An empty text gives 0 when the
// filter is built.
quint8 KwETableSet::tablesThatMayCut(const QChar *text, int length, quint8 wanted) const
{
    // Without a filter no table can be ruled out.
    if (!m_filterBuilt)
        return AllTables;
    // The test findFirst makes at each position, for all the tables at once: a key of the
    // character alone, or a longer one that the next character goes on with.
    quint8 found = 0;
    const int last = length - 1;
    for (int p = 0; p < last; ++p) {
        const ushort u = text[p].unicode();
        found |= u < 256 ? m_pairs[u][text[p + 1].unicode() % 64] : m_outsideLatin1;
        if ((found & wanted) == wanted)
            return found;
    }
    // The last character has no successor, so only one-character keys count for it. For "ab", the
    // loop reads m_pairs for 'a' at slot 34 (98 modulo 64), and this step reads m_alone for 'b'.
    if (last >= 0) {
        const ushort u = text[last].unicode();
        found |= u < 256 ? m_alone[u] : m_outsideLatin1;
    }
    return found;
}
