/*
 * Turns a fixed list of attraction kinds into a table indexed by kind number and answers lookups
 * of name, weight and complexity limit from it. Until fill() has run the table is empty and
 * lookups get a shared default entry, so the fill has to come first. The attraction mode is read
 * from GADSettings at each level query, so a changed mode takes effect without a refill.
 */
#include "figures/gad/kwaoptionarray.h"

#include "figures/gad/gadsettings.h"

namespace {
// The name stays untranslated source text here; the context in QT_TRANSLATE_NOOP has to equal the
// class name, because tr() in fill() looks the text up under it.
struct KindRow
{
    int kind;
    const char *name;
    int code;
    int level;
};

constexpr int always = KwAOptionArray::unlimitedLevel;

// Kinds 0 and 34 have no row and keep the unset values.
const KindRow kindRows[] = {
    {1, QT_TRANSLATE_NOOP("KwAOptionArray", "Grid Point"), 100, always},
    {2, QT_TRANSLATE_NOOP("KwAOptionArray", "End of line"), 300, always},
    {3, QT_TRANSLATE_NOOP("KwAOptionArray", "Mid point"), 295, always},
    {4, QT_TRANSLATE_NOOP("KwAOptionArray", "Quarter"), 230, 100},
    {5, QT_TRANSLATE_NOOP("KwAOptionArray", "Third"), 230, 100},
    {6, QT_TRANSLATE_NOOP("KwAOptionArray", "Parallel to line"), 130, 40},
    {7, QT_TRANSLATE_NOOP("KwAOptionArray", "Perpendicular to line"), 120, 40},
    {8, QT_TRANSLATE_NOOP("KwAOptionArray", "Point on figure"), 40, always},
    {9, QT_TRANSLATE_NOOP("KwAOptionArray", "Intersection"), 400, 60},
    {10, QT_TRANSLATE_NOOP("KwAOptionArray", "Angle Bisector"), 130, 20},
    {11, QT_TRANSLATE_NOOP("KwAOptionArray", "Grid point on figure"), 260, always},
    {12, QT_TRANSLATE_NOOP("KwAOptionArray", "Intersection of figure and"), 285, 30},
    {13, QT_TRANSLATE_NOOP("KwAOptionArray", "Grid point on "), 260, 30},
    {14, "", 250, 30},
    {15, QT_TRANSLATE_NOOP("KwAOptionArray", "Centre"), 370, always},
    {16, QT_TRANSLATE_NOOP("KwAOptionArray", "Tangent"), 290, 40},
    {17, QT_TRANSLATE_NOOP("KwAOptionArray", "Line through centre"), 210, 40},
    {18, QT_TRANSLATE_NOOP("KwAOptionArray", "Tangent to both circles"), 310, 40},
    {19, QT_TRANSLATE_NOOP("KwAOptionArray", "Vertex"), 302, always},
    {20, QT_TRANSLATE_NOOP("KwAOptionArray", "Mid point"), 295, always},
    {21, QT_TRANSLATE_NOOP("KwAOptionArray", "Vertex"), 302, always},
    {22, QT_TRANSLATE_NOOP("KwAOptionArray", "Mid point"), 295, always},
    {23, QT_TRANSLATE_NOOP("KwAOptionArray", "Point"), 370, always},
    {24, QT_TRANSLATE_NOOP("KwAOptionArray", "Centre"), 370, always},
    {25, QT_TRANSLATE_NOOP("KwAOptionArray", "End of axis"), 310, always},
    {26, QT_TRANSLATE_NOOP("KwAOptionArray", "Focus"), 310, always},
    {27, QT_TRANSLATE_NOOP("KwAOptionArray", "Centre of curvature"), 370, always},
    {28, QT_TRANSLATE_NOOP("KwAOptionArray", "End of arc"), 300, always},
    {29, QT_TRANSLATE_NOOP("KwAOptionArray", "Mid point of arc"), 300, always},
    {30, QT_TRANSLATE_NOOP("KwAOptionArray", "Mid point of chord"), 300, always},
    {31, QT_TRANSLATE_NOOP("KwAOptionArray", "Angle mark"), 370, always},
    {32, QT_TRANSLATE_NOOP("KwAOptionArray", "Angle"), 300, always},
    {33, QT_TRANSLATE_NOOP("KwAOptionArray", "Point on graph paper / dot paper"), 370, always},
    {35, QT_TRANSLATE_NOOP("KwAOptionArray", "Centroid"), 300, always},
    {36, QT_TRANSLATE_NOOP("KwAOptionArray", "Circumcentre"), 300, always},
    {37, QT_TRANSLATE_NOOP("KwAOptionArray", "Incentre"), 300, always},
    {38, QT_TRANSLATE_NOOP("KwAOptionArray", "Orthocentre"), 300, always},
    {39, QT_TRANSLATE_NOOP("KwAOptionArray", "Turning Point"), 370, always},
};

const KwAttractionKind unsetKind;
}

KwAOptionArray &KwAOptionArray::instance()
{
    static KwAOptionArray table;
    return table;
}

void KwAOptionArray::fill()
{
    // Gives indices 0 to 39. Rows index the table without a check, so a kind of 40 or more needs a
    // larger kindCount first.
    m_kinds.resize(kindCount);
    for (const KindRow &row : kindRows) {
        KwAttractionKind &kind = m_kinds[row.kind];
        // Translation happens now, so a translator installed later changes the names only after
        // another fill. Kind 14 has an empty name and gets a null string without a lookup.
        kind.name = row.name[0] ? tr(row.name) : QString();
        kind.code = row.code;
        kind.level = row.level;
    }
}

const KwAttractionKind &KwAOptionArray::entry(int kind) const
{
    // Before the fill the size is 0, so any kind ends up here. Kind 34 passes once the table is
    // filled, but its slot still holds the defaults, code 0 and level 20.
    if (kind < 0 || kind >= m_kinds.size())
        return unsetKind;
    return m_kinds.at(kind);
}

int KwAOptionArray::attractionLevel(const KwAttractionKind &entry) const
{
    // Intersection has level 60: below mode 3 it is offered at complexity 60 but not at 61. From
    // mode 3 on its level reads 1000000, as does that of an unset entry.
    if (GADSettings::attractionMode() >= 3)
        return unlimitedLevel;
    return entry.level;
}
