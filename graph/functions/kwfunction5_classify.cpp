// Completing and classifying the infix program of an equation, and the expansion of
// "cis" terms.
#include "graph/functions/kwfunction5.h"

#include "graph/plane/kwplane5.h"

#include <cmath>

using namespace KwItem;

namespace {

// The range test needs the four inequality codes to be numbered without a gap, Greater first and
// LessEqual last; Equals lies outside that run and is asked for by itself.
bool isRelationCode(int code)
{
    return code == Equals || (code >= Greater && code <= LessEqual);
}

} // namespace

// Puts a left side and an equals sign in front of a bare expression, chosen by which variables
// occur: x^2 becomes y = x^2, and an expression in theta becomes r = that expression. An infix
// that already holds a relation, or whose variables fit no single family (x beside y, say), is
// left as it is. T is not counted here, so an expression in t alone gets y in front, which
// classifyVariables then reads as y of t.
void KwFunction5::completeEquation(KwExecArray &infix)
{
    for (int code : {int(Equals), int(Greater), int(GreaterEqual), int(Less), int(LessEqual)}) {
        if (infix.countKind(code) > 0)
            return;
    }
    const int nX = infix.countKind(X), nY = infix.countKind(Y), nTheta = infix.countKind(Theta);
    const int nPhi = infix.countKind(Phi), nR = infix.countKind(R), nI = infix.countKind(I);
    const int nCis = infix.countKind(Cis);
    int left = End;
    if (nX + nY + nTheta + nPhi + nR + nI + nCis == 0)
        left = Y; // a constant function
    else if (nX > 0 && nY + nTheta + nPhi + nR + nI + nCis == 0)
        left = Y;
    else if (nY > 0 && nX + nTheta + nPhi + nR + nI + nCis == 0)
        left = X;
    else if (nTheta + nPhi > 0 && nX + nY + nR + nI + nCis == 0)
        left = R;
    else if (nR > 0 && nX + nY + nTheta + nI + nCis == 0)
        left = Theta;
    else if (nI > 0 && nX + nY + nTheta + nPhi + nR + nCis == 0)
        left = Z;
    else if (nCis > 0 && nX + nY + nTheta + nPhi + nR + nI == 0)
        left = Z;
    if (left == End)
        return;
    // Both items go in at index 0, so the relation has to be inserted before the variable. The
    // result has the variable at 0 and the relation at 1, the two places classifySides looks at.
    infix.insertItem(Equals, 0);
    infix.insertItem(left, 0);
}

// Chooses the form from the variables that occur and renames them to the ones the programs work
// with, the argument as X and the value as Y or Z. The counts are taken once, before the renaming,
// and the first branch that fits wins, so the order of the tests is part of the rule. An equation
// in x and y alone passes every branch with no flag set.
int KwFunction5::classifyVariables(KwExecArray &infix, bool space)
{
    const int nX = infix.countKind(X), nY = infix.countKind(Y), nZ = infix.countKind(Z);
    const int nCis = infix.countKind(Cis), nTheta = infix.countKind(Theta);
    const int nPhi = infix.countKind(Phi), nR = infix.countKind(R), nT = infix.countKind(T);
    KwFunctionComponents &c = m_components;
    if ((nR > 0 || nTheta > 0) && nPhi + nT + nY + nX == 0) {
        // After the renaming r = 2 sin(theta) reads y = 2 sin(x), so classifySides treats it as an
        // explicit form solved for Y. The polar flag is what still tells the two apart.
        c.setPolar(true);
        // The angle becomes the first argument, the radius the second.
        infix.replaceKind(R, Y);
        infix.replaceKind(Theta, X);
    } else if (nR > 0 && (nTheta > 0 || nPhi > 0 || space) && nY + nT + nX == 0) {
        c.setValid(true);
        c.setSpaceForm(true);
        c.setPolar(true);
        infix.replaceKind(R, Z);
        infix.replaceKind(Theta, X);
        infix.replaceKind(Phi, Y);
    } else if (nX > 0 && nT > 0 && nTheta + nPhi + nR + nY == 0) {
        c.setXOfT(true);
        c.setValid(true);
        // X has to be moved away before T takes its name: x = t^2 becomes y = t^2 and then y =
        // x^2. In the other order both would be X and end up as Y together.
        infix.replaceKind(X, Y);
        infix.replaceKind(T, X);
    } else if (nY > 0 && nT > 0 && nTheta + nPhi + nR + nX == 0) {
        c.setYOfT(true);
        c.setValid(true);
        infix.replaceKind(T, X);
    } else if (nZ > 0 && nT > 0 && nTheta + nPhi + nR + nX == 0) {
        c.setZOfT(true);
        c.setValid(true);
        infix.replaceKind(Z, Y);
        infix.replaceKind(T, X);
    } else if (nZ > 0 && (nX > 0 || nY > 0 || space)) {
        c.setSpaceForm(true);
        c.setValid(true);
    } else if (nZ > 0 && nX + nY + nTheta + nPhi + nR + nT == 0) {
        c.setValid(true);
        c.setComplexForm(true);
        if (nCis > 0)
            c.setPolar(true);
        infix.replaceKind(Z, Y);
    } else if (!((nX > 0 || nY > 0) && nTheta + nPhi + nR + nT == 0)) {
        // Both flags are set here, so isValid alone does not tell that the variables fit a form;
        // isInvalid has to be asked as well, as findAuxiliaryPoints does.
        c.setInvalid(true);
        c.setValid(true);
    }
    return c.functionKind();
}

// Reads the form from the solved variable at item 0 and the relation at item 1, and sets the
// component flags and m_relation. Returns the index of the first relation, where the two sides
// part, or -1 if there is none. The valid flag is cleared first, so a form counts as valid only if
// a case below accepts it.
int KwFunction5::classifySides(KwExecArray &infix, bool keepSpace, int requestedKind)
{
    KwFunctionComponents &c = m_components;
    c.setValid(false);
    int candidate = End;
    if (infix.count() >= 2 && isRelationCode(infix.kindAt(1)))
        candidate = infix.kindAt(1);
    const int first = infix.kindAt(0);
    const bool spaceKind = requestedKind >= 12 && requestedKind <= 18;
    // Swaps two variables by way of code 62, which must not occur in the infix, or it would be
    // turned into b as well. With Y and Z, y = x + z becomes z = x + y, so that Z is the solved
    // variable.
    auto exchange = [&infix](int a, int b) {
        infix.replaceKind(a, 62);
        infix.replaceKind(b, a);
        infix.replaceKind(62, b);
    };
    switch (first) {
    case Z:
        if (candidate != End) {
            m_relation = candidate;
            if (keepSpace || spaceKind) {
                c.setKind(requestedKind, false);
                m_relation = Equals;
            } else {
                c.setValid(true);
                c.setComplexForm(true);
            }
        }
        break;
    case Y:
        if (candidate != End) {
            m_relation = candidate;
            if (keepSpace || requestedKind == 12) {
                c.setValid(true);
                c.setSpaceForm(true);
                c.setSpaceSolvedForY(true);
                exchange(Y, Z);
                m_relation = Equals;
            } else {
                c.setValid(true);
                c.setExplicitForm(true);
            }
        }
        break;
    case X:
        if (candidate != End) {
            m_relation = candidate;
            if (keepSpace || requestedKind == 12) {
                c.setValid(true);
                c.setSpaceForm(true);
                c.setSpaceSolvedForX(true);
                exchange(X, Z);
                m_relation = Equals;
            } else {
                c.setValid(true);
                c.setExplicitForm(true);
                c.setSolvedForX(true);
            }
        }
        break;
    case Derivative:
        if (candidate == Equals) {
            m_relation = Equals;
            c.setValid(true);
            c.setSlopeForm(true);
        } else if (candidate != End) {
            // A slope form cannot be an inequation.
            setRelation(candidate);
            c.setValid(false);
        }
        break;
    default:
        break;
    }
    if (first == X || first == Y || first == Z || first == Derivative) {
        // The solved variable may not occur again; the exchanges above renamed it, so
        // the check reads the first item as it is now.
        const int code = infix.kindAt(0);
        // With a relation at item 1 the search starts there and skips the solved variable itself:
        // in y = x + y it meets Y again at item 4 and the form is not valid. Without one it starts
        // at 0 and item 0 matches itself, so such an equation is never valid.
        for (int i = candidate != End ? 1 : 0; i < infix.count(); ++i) {
            if (infix.kindAt(i) == code) {
                c.setValid(false);
                break;
            }
        }
    }
    // The relation may stand further on than item 1: x + y = 3 returns 3. m_relation takes the
    // relation found here, and keeps its value if there is none.
    for (int i = 0; i < infix.count(); ++i) {
        if (isRelationCode(infix.kindAt(i))) {
            m_relation = infix.kindAt(i);
            return i;
        }
    }
    return -1;
}

// Replaces each bracketed cis term, with the factor in front of it, by its cartesian form. In
// degrees 2*(cis(60)) becomes (2*0.5 + 2*0.866*i). The argument is worked out to a number now, so
// a constant in it is fixed at its present value and the expansion has to be made again when that
// constant changes.
void KwFunction5::expandCis(KwExecArray &infix)
{
    const int count = infix.countKind(Cis);
    const double radiansPerUnit = radiansPerAngleUnit(m_angleSystem);
    for (int n = 0; n < count; ++n) {
        const int i = infix.findItem(Cis);
        if (i < 0)
            return;
        const int close = infix.matchingBracket(i + 1);
        const KwExecArray argument = infix.slice(i + 2, close - 1);
        KwExecArray multiplier;
        multiplier.appendItem(Number, 1.0);
        // Without a factor the replaced range runs from the opening bracket before cis to the
        // bracket after its argument, and the multiplier stays 1, so the expansion has the same
        // shape in both cases.
        int start = i - 1;
        // Walks left from the multiplication sign over numbers, constants, X and division signs. A
        // plus sign ends the run, so in 3 + 2*(cis(60)) only the 2 is taken into the bracket and
        // the 3 stays outside.
        if (infix.kindAt(i - 2) == Multiply && infix.kindAt(i - 1) == Open) {
            static const int runCodes[] = {Number, X, ConstA, ConstB, ConstC, ConstD, ConstM, ConstK, Divide};
            int j = i - 3;
            while (j >= 0 && std::find(std::begin(runCodes), std::end(runCodes), infix.kindAt(j)) != std::end(runCodes))
                --j;
            int runStart = j + 1;
            if (infix.kindAt(runStart) == Divide && runStart <= i - 3)
                ++runStart;
            if (runStart <= i - 3) {
                multiplier = infix.slice(runStart, i - 3);
                start = runStart;
            }
        }
        const double value = evaluateConstantItems(argument, m_plane, m_options.constantSet());
        // The argument is in the plane's unit.
        const double theta = value * radiansPerUnit;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        KwExecArray expansion;
        expansion.appendItem(Open);
        expansion.items += multiplier.items;
        expansion.appendItem(Multiply);
        expansion.appendItem(Number, c);
        expansion.appendItem(Plus);
        expansion.items += multiplier.items;
        expansion.appendItem(Multiply);
        expansion.appendItem(Number, s);
        expansion.appendItem(Multiply);
        expansion.appendItem(I);
        expansion.appendItem(Close);
        const int before = infix.count();
        infix.replaceRange(start, close + 1, expansion);
        if (infix.count() == before && infix.findItem(Cis) == i)
            return; // the term did not have the expected shape; it stays
    }
}
