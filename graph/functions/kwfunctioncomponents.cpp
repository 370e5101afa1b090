#include "graph/functions/kwfunctioncomponents.h"

namespace {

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
    leadingText = other.leadingText;
    solvedForX = other.solvedForX;
    polar = other.polar;
    xOfT = other.xOfT;
    yOfT = other.yOfT;
    zOfT = other.zOfT;
    explicitForm = other.explicitForm;
    bracketForm = other.bracketForm;
    valid = other.valid;
    complexForm = other.complexForm;
    slopeForm = other.slopeForm;
    spaceForm = other.spaceForm;
    invalid = other.invalid;
    m_list = other.m_list;
    trailingText = other.trailingText;
}

KwFunctionComponent KwFunctionComponents::fromSource(const KwFunctionComponents &source, int index)
{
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
        if (c.kind == kind && ++seen == occurrence)
            return c;
    }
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
    if (invalid)
        return 19;
    if (!valid)
        return 0;
    const unsigned marks = (solvedForX ? SolvedForX : 0) | (polar ? Polar : 0) | (xOfT ? XOfT : 0)
        | (yOfT ? YOfT : 0) | (zOfT ? ZOfT : 0) | (explicitForm ? Explicit : 0)
        | (bracketForm ? Bracket : 0) | (complexForm ? Complex : 0) | (slopeForm ? Slope : 0)
        | (spaceForm ? Space : 0) | (spaceSolvedForX ? SpaceX : 0) | (spaceSolvedForY ? SpaceY : 0);
    for (const KindRule &rule : kindRules) {
        if ((marks & rule.set) == rule.set && (marks & rule.clear) == 0)
            return rule.kind;
    }
    return 19;
}

void KwFunctionComponents::clearMarks()
{
    solvedForX = polar = xOfT = yOfT = zOfT = false;
    explicitForm = bracketForm = valid = complexForm = slopeForm = false;
    spaceForm = spaceSolvedForX = spaceSolvedForY = invalid = false;
}

void KwFunctionComponents::setKind(int kind, bool clearFirst)
{
    if (clearFirst)
        clearMarks();
    valid = kind != KwFunctionKind::None;
    if (kind == KwFunctionKind::Invalid) {
        invalid = true;
        return;
    }
    for (const KindMarks &row : kindMarks) {
        if (row.kind != kind)
            continue;
        const unsigned m = row.marks;
        solvedForX |= (m & SolvedForX) != 0;
        polar |= (m & Polar) != 0;
        xOfT |= (m & XOfT) != 0;
        yOfT |= (m & YOfT) != 0;
        zOfT |= (m & ZOfT) != 0;
        explicitForm |= (m & Explicit) != 0;
        bracketForm |= (m & Bracket) != 0;
        complexForm |= (m & Complex) != 0;
        slopeForm |= (m & Slope) != 0;
        spaceForm |= (m & Space) != 0;
        spaceSolvedForX |= (m & SpaceX) != 0;
        spaceSolvedForY |= (m & SpaceY) != 0;
    }
}
