#pragma once

#include "equation/parse/kwereplacementtable.h"

#include <QtCore/QString>

#include <memory>

class KwEOptions;

// Every option the replacement tables are filled from, kept to tell whether two
// options would fill the same tables.
struct KwETableSources
{
    KwETableSources() = default;
    explicit KwETableSources(const KwEOptions &options);
    bool operator==(const KwETableSources &other) const;
    bool operator!=(const KwETableSources &other) const { return !(*this == other); }
    bool sameAs(const KwEOptions &options) const;

    bool minimalEntry = false;
    bool arcOver = false;
    bool longDivision = false;
    bool plusMinus = false;
    static constexpr int ListCount = 22;
    QString lists[ListCount];
};

// The five replacement tables of one fill. Filled tables are shared, read-only, by
// every engine whose options fill them alike: the first engine to need them fills
// them, the others take them from a small process-wide store.
struct KwETableSet
{
    KwEReplacementTable macros;
    KwEReplacementTable shortcuts;
    KwEReplacementTable arrows;
    KwEReplacementTable symbols;
    KwEReplacementTable words;

    // The tables options fill from nothing, filled once per distinct sources.
    static std::shared_ptr<const KwETableSet> shared(const KwEOptions &options,
                                                     const KwETableSources &sources);
    // Tables never filled.
    static std::shared_ptr<const KwETableSet> empty();
    // The minimal entry's fill: Greek letters added to what the tables hold.
    void addMinimal(const KwEOptions &options);
    // The full fill, after clearing every table.
    void fill(const KwEOptions &options);
};
