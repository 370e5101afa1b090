/*
 * Holds the parts of a typed function and translates between its form marks and its function kind.
 * functionKind packs the separate booleans into one word of Mark bits and takes the kind of the
 * first fitting row in kindRules; setKind goes the other way through kindMarks. The two tables
 * have to agree, and a new mark needs its bit, its table entries and a line in both methods. The
 * list of parts plays no role in the kind.
 */
#include "graph/functions/kwfunctioncomponents.h"

namespace {

// The bits exist only while a kind is worked out or set, and the record stores booleans, so their
// numbering can change freely.
enum Mark : unsigned {
    SolvedForX = 1u << 0,
    Polar = 1u << 1,
    XOfT = 1u << 2,
    YOfT = 1u << 3,
    ZOfT = 1u << 4,
    Explicit = 1u << 5,
    Bracket = 1u << 6,
    Complex = 1u << 8,
    Slope = 1u << 9,
    Space = 1u << 10,
    SpaceX = 1u << 11,
    SpaceY = 1u << 12,
};

// The kind rules, tried in order after the invalid and not-valid tests: every mark in
// set must be set, every mark in clear must be clear; other marks are not looked at.
struct KindRule
{
    unsigned set;
    unsigned clear;
    int kind;
};

// A mark named in neither field of a row does not affect it: Polar alone and Explicit | Polar both
// give 3. The row with an empty set matches by absence alone and gives 8, so a mark added later
// must go into its clear field if it is to rule that kind out.
const KindRule kindRules[] = {
    {Explicit, SolvedForX | Polar | Complex | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 1},
    {Explicit | SolvedForX, Polar | Complex | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 2},
    {Polar, SolvedForX | Complex | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 3},
    {Complex, SolvedForX | Polar | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 9},
    {Polar | Complex, SolvedForX | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 10},
    {SolvedForX | Polar, Complex | Bracket | XOfT | YOfT | ZOfT | Slope | Space, 4},
    {XOfT | YOfT, SolvedForX | Polar | Complex | Bracket | ZOfT | Slope | Space, 5},
    {XOfT | YOfT | ZOfT, SolvedForX | Polar | Complex | Bracket | Slope | Space, 18},
    {Bracket, Explicit | SolvedForX | Polar | Complex | XOfT | YOfT | ZOfT | Slope | Space, 6},
    {Bracket | Space, Explicit | SolvedForX | Polar | Complex | XOfT | YOfT | Slope, 16},
    {Polar | Bracket, Explicit | SolvedForX | Complex | XOfT | YOfT | Slope | Space, 7},
    {Space, Explicit | SolvedForX | SpaceX | SpaceY | Polar | Complex | Bracket | XOfT | YOfT | Slope, 12},
    {Space | SpaceX, Explicit | SolvedForX | SpaceY | Polar | Complex | Bracket | XOfT | YOfT | Slope, 13},
    {Space | SpaceY, Explicit | SolvedForX | SpaceX | Polar | Complex | Bracket | XOfT | YOfT | Slope, 14},
    {Polar | Space, Explicit | SolvedForX | Complex | Bracket | XOfT | YOfT | Slope, 15},
    {0, Explicit | SolvedForX | Polar | Complex | Bracket | XOfT | YOfT | Slope | Space, 8},
    {Slope, SolvedForX | Polar | Complex | Bracket | XOfT | YOfT | Space, 11},
};

// The marks setKind sets for a function kind, besides valid.
struct KindMarks
{
    int kind;
    unsigned marks;
};

// Each row has to satisfy the kindRules row of the same kind, so that setKind with clearFirst
// followed by functionKind gives that kind back. Kind 8 needs no row, since it is known by the
// absence of marks.
const KindMarks kindMarks[] = {
    {1, Explicit}, {2, Explicit | SolvedForX}, {3, Polar}, {4, SolvedForX | Polar},
    {5, XOfT | YOfT}, {6, Bracket}, {7, Bracket | Polar}, {9, Complex},
    {10, Complex | Polar}, {11, Slope}, {12, Space}, {13, Space | SpaceX},
    {14, Space | SpaceY}, {15, Space | Polar}, {16, Space | Bracket},
    {18, XOfT | YOfT | ZOfT},
};

} // namespace

void KwFunctionComponents::assign(const KwFunctionComponents &other)
{
    m_leadingText = other.leadingText();
    m_solvedForX = other.solvedForX();
    m_polar = other.polar();
    m_xOfT = other.xOfT();
    m_yOfT = other.yOfT();
    m_zOfT = other.zOfT();
    m_explicitForm = other.explicitForm();
    m_bracketForm = other.bracketForm();
    m_valid = other.isValid();
    m_complexForm = other.complexForm();
    m_slopeForm = other.slopeForm();
    m_spaceForm = other.spaceForm();
    m_invalid = other.isInvalid();
    // QVector shares its data until one side changes it, so this does not copy the parts one by
    // one.
    m_list = other.m_list;
    m_trailingText = other.trailingText();
}

KwFunctionComponent KwFunctionComponents::fromSource(const KwFunctionComponents &source, int index)
{
    // QVector::at requires an index inside the list, so any other index gives an empty component
    // here.
    if (index < 0 || index >= source.m_list.size())
        return KwFunctionComponent();
    return source.m_list.at(index);
}

void KwFunctionComponents::addPiece(const QString &name, const QString &text, int kind)
{
    if (!name.isEmpty())
        m_list.append(KwFunctionComponent(name, text, kind));
}

KwFunctionComponent KwFunctionComponents::find(int kind, int occurrence) const
{
    int seen = 0;
    for (const KwFunctionComponent &c : m_list) {
        // seen goes up only on a matching kind, so for kinds 3, 7, 3 find(3, 2) returns the last
        // one. An occurrence below 1 matches nothing.
        if (c.kind == kind && ++seen == occurrence)
            return c;
    }
    // This component has kind 0, the same as a Piece, so a failed search shows in the empty name
    // and not in the kind.
    return KwFunctionComponent();
}

QString KwFunctionComponents::nameAt(int index) const
{
    return (index >= 0 && index < m_list.size()) ? m_list.at(index).name : QString();
}

int KwFunctionComponents::countKind(int kind) const
{
    int n = 0;
    for (const KwFunctionComponent &c : m_list)
        n += c.kind == kind ? 1 : 0;
    return n;
}

int KwFunctionComponents::functionKind() const
{
    // Tested before valid, so a record marked invalid gives 19 even if its valid mark was not set.
    if (m_invalid)
        return 19;
    if (!m_valid)
        return 0;
    const unsigned marks = (m_solvedForX ? SolvedForX : 0) | (m_polar ? Polar : 0) | (m_xOfT ? XOfT : 0)
        | (m_yOfT ? YOfT : 0) | (m_zOfT ? ZOfT : 0) | (m_explicitForm ? Explicit : 0)
        | (m_bracketForm ? Bracket : 0) | (m_complexForm ? Complex : 0) | (m_slopeForm ? Slope : 0)
        | (m_spaceForm ? Space : 0) | (m_spaceSolvedForX ? SpaceX : 0) | (m_spaceSolvedForY ? SpaceY : 0);
    for (const KindRule &rule : kindRules) {
        // For Space | SpaceX the row of kind 12 fails because SpaceX is in its clear field, and
        // the next row gives 13.
        if ((marks & rule.set) == rule.set && (marks & rule.clear) == 0)
            return rule.kind;
    }
    // Marks that form no known combination end here, such as SolvedForX alone or XOfT without
    // YOfT.
    return 19;
}

void KwFunctionComponents::clearMarks()
{
    m_solvedForX = m_polar = m_xOfT = m_yOfT = m_zOfT = false;
    m_explicitForm = m_bracketForm = m_valid = m_complexForm = m_slopeForm = false;
    m_spaceForm = m_spaceSolvedForX = m_spaceSolvedForY = m_invalid = false;
}

// Without clearFirst the marks of the new kind are added to those already set, which can give a
// third kind: Polar from kind 3 plus Complex from kind 9 reads as 10. An invalid mark set earlier
// also stays, and functionKind then keeps giving 19.
void KwFunctionComponents::setKind(int kind, bool clearFirst)
{
    if (clearFirst)
        clearMarks();
    // Valid is set for Invalid too; it is false only for None.
    m_valid = kind != KwFunctionKind::None;
    if (kind == KwFunctionKind::Invalid) {
        m_invalid = true;
        return;
    }
    // A kind with no row, such as 8, adds no form marks and leaves just the valid mark set above.
    for (const KindMarks &row : kindMarks) {
        if (row.kind != kind)
            continue;
        const unsigned m = row.marks;
        m_solvedForX |= (m & SolvedForX) != 0;
        m_polar |= (m & Polar) != 0;
        m_xOfT |= (m & XOfT) != 0;
        m_yOfT |= (m & YOfT) != 0;
        m_zOfT |= (m & ZOfT) != 0;
        m_explicitForm |= (m & Explicit) != 0;
        m_bracketForm |= (m & Bracket) != 0;
        m_complexForm |= (m & Complex) != 0;
        m_slopeForm |= (m & Slope) != 0;
        m_spaceForm |= (m & Space) != 0;
        m_spaceSolvedForX |= (m & SpaceX) != 0;
        m_spaceSolvedForY |= (m & SpaceY) != 0;
    }
}
