/*
 * Turns typed text such as "(2, 5]", "1 < x <= 4" or "x = 2" into a range with two limits, the
 * kind of each end and possibly one excluded value. The text is first read into a program of
 * items; KwNumberLineRange::read then takes the inequality path if exactly one of X and Y occurs
 * in it, and the interval path otherwise. Both paths cut the program at its relations or its comma
 * and evaluate the pieces as constants. The result is usable only while valid is set, and the
 * limits a reader does not set keep what the caller put there.
 */
#include "graph/functions/kwparameterrange.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <utility>

using namespace KwItem;

namespace {

// Tests a span of item codes, so the order of the codes in KwItem decides what counts as a bound.
bool isBoundRelation(int code)
{
    return (code >= Greater && code <= LessEqual) || code == NotEqual;
}

bool isAscending(int code)
{
    return code == Less || code == LessEqual;
}

bool isDescending(int code)
{
    return code == Greater || code == GreaterEqual;
}

// False for an empty piece, for the emptyValue marker and for a result that is infinite or not a
// number. The output may have been written even then, so callers use it only after true.
bool evaluateBound(const KwExecArray &items, const KwPlane5 *plane, KwConstantSet *constants,
                   double *value)
{
    if (items.isEmpty())
        return false;
    *value = KwFunction5::evaluateConstantItems(items, plane, constants);
    return *value != emptyValue && std::isfinite(*value);
}

// An end of interval notation written as infinity, "∞", "inf" or "infinity", with or
// without a sign; sign is -1 for a minus sign, else +1.
bool readsAsInfinity(QString part, int *sign)
{
    // The part is a copy, so it can be stripped freely. Removing the blanks first lets "- inf"
    // read like "-inf".
    part.remove(QLatin1Char(' '));
    *sign = 1;
    // The typographic minus sign, U+2212, counts like the hyphen.
    if (part.startsWith(QLatin1Char('-')) || part.startsWith(QChar(0x2212))) {
        *sign = -1;
        part.remove(0, 1);
    } else if (part.startsWith(QLatin1Char('+'))) {
        part.remove(0, 1);
    }
    return part == QString(QChar(0x221E)) || part.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0
        || part.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0;
}

} // namespace

int KwParameterRange::firstRelation(const KwExecArray &program)
{
    // This value doubles as the answer for no relation at all, and KwNumberLineRange::read
    // compares with it, so the two places must agree.
    int first = 1000000;
    for (int code : {int(GreaterEqual), int(Greater), int(LessEqual), int(Less), int(NotEqual)}) {
        const int i = program.findItem(code);
        if (i >= 0 && i < first)
            first = i;
    }
    return first;
}

int KwNumberLineRange::firstRelation(const KwExecArray &program)
{
    const int i = program.findItem(Equals);
    const int first = KwParameterRange::firstRelation(program);
    // An equals sign counts as a relation here as well, and the leftmost one wins. It also wins
    // over the large value returned when there is no other.
    return (i >= 0 && i < first) ? i : first;
}

bool KwParameterRange::readInterval(const KwExecArray &program, const KwPlane5 *plane,
                                    KwConstantSet *constants, const QString &text, bool ordered)
{
    const int first = program.kindAt(0);
    const int last = program.lastKind();
    const int d = program.findItem(Comma);
    valid = false;
    // Needs a bracket at both ends and a comma. Angle brackets arrive as the items Less and
    // Greater, which is why those are accepted too.
    if ((first != Open && first != Less) || (last != Close && last != Greater) || d < 0)
        return false;
    double low = 0.0;
    double high = 0.0;
    // The slices include both of their ends. For "(2, 5]", with each number as one item, the comma
    // is at 2, so the limits are items 1 to 1 and 3 to 3. Nothing but valid has changed if either
    // fails.
    if (!evaluateBound(program.slice(1, d - 1), plane, constants, &low)
        || !evaluateBound(program.slice(d + 1, program.count() - 2), plane, constants, &high))
        return false;
    minimum = low;
    maximum = high;
    minimumText = numberToText(low);
    maximumText = numberToText(high);
    // The kind of each end is taken from the text, from the first opening and the last closing
    // bracket, because the program test above accepts Open and Close without telling round from
    // square. An angle bracket leaves the end as it was.
    for (const QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('(') || c == QLatin1Char('<') || c == QLatin1Char('{')) {
            lowerEnd = c == QLatin1Char('[') ? ClosedEnd : c == QLatin1Char('(') ? OpenEnd
                : c == QLatin1Char('{') ? BraceEnd : lowerEnd;
            break;
        }
    }
    for (int i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(']') || c == QLatin1Char(')') || c == QLatin1Char('>') || c == QLatin1Char('}')) {
            upperEnd = c == QLatin1Char(']') ? ClosedEnd : c == QLatin1Char(')') ? OpenEnd
                : c == QLatin1Char('}') ? BraceEnd : upperEnd;
            break;
        }
    }
    // The ends have to move with their limits: "(5, 2]" becomes 2 closed to 5 open. Without
    // ordered, a minimum above the maximum is kept as typed.
    if (ordered && minimum > maximum) {
        std::swap(minimum, maximum);
        std::swap(minimumText, maximumText);
        std::swap(lowerEnd, upperEnd);
    }
    valid = true;
    return true;
}

// The variable must be set beforehand. One relation changes just the side it bounds, so the caller
// has to fill in the other side first.
bool KwParameterRange::readInequality(const KwExecArray &program, const KwPlane5 *plane,
                                      KwConstantSet *constants)
{
    valid = false;
    // A variable that occurs twice, as in "x < x + 1", would need solving and is refused.
    if (program.countKind(variable) > 1)
        return false;
    QVector<int> relations;
    for (int i = 0; i < program.count(); ++i) {
        if (isBoundRelation(program.kindAt(i)))
            relations.append(i);
    }
    // The side must be the bare variable; "2x" or "-x" does not pass.
    auto isVariable = [this](const KwExecArray &side) {
        return side.count() == 1 && side.kindAt(0) == variable;
    };
    if (relations.size() == 1) {
        const int k = relations.at(0);
        const int code = program.kindAt(k);
        const KwExecArray left = program.slice(0, k - 1);
        const KwExecArray right = program.slice(k + 1, program.count() - 1);
        const bool onLeft = isVariable(left);
        if (!onLeft && !isVariable(right))
            return false;
        double bound = 0.0;
        if (!evaluateBound(onLeft ? right : left, plane, constants, &bound))
            return false;
        // An excluded value leaves both limits alone and is stored beside them.
        if (code == NotEqual) {
            hasExcluded = 1;
            excluded = bound;
            valid = true;
            return true;
        }
        // With the variable on the right the relation reads the other way round.
        const bool lowerBound = onLeft ? isDescending(code) : isAscending(code);
        // In "3 > x" the variable is on the right and the relation is not ascending, so 3 becomes
        // the maximum, with an open end.
        const int end = (code == GreaterEqual || code == LessEqual) ? ClosedEnd : OpenEnd;
        if (lowerBound) {
            minimum = bound;
            minimumText = numberToText(bound);
            lowerEnd = end;
        } else {
            maximum = bound;
            maximumText = numberToText(bound);
            upperEnd = end;
        }
        valid = true;
        return true;
    }
    if (relations.size() == 2) {
        const int k1 = relations.at(0);
        const int k2 = relations.at(1);
        const int r1 = program.kindAt(k1);
        const int r2 = program.kindAt(k2);
        // With two relations the variable has to stand alone between them, as in "1 < x <= 4".
        if (!isVariable(program.slice(k1 + 1, k2 - 1)))
            return false;
        double a = 0.0;
        double b = 0.0;
        if (!evaluateBound(program.slice(0, k1 - 1), plane, constants, &a)
            || !evaluateBound(program.slice(k2 + 1, program.count() - 1), plane, constants, &b))
            return false;
        // "1 < x <= 4" gives 1 open to 4 closed. Limits in the wrong order, as in "5 < x < 2", are
        // refused rather than swapped, while equal ones pass.
        if (isAscending(r1) && isAscending(r2)) {
            if (a > b)
                return false;
            minimum = a;
            maximum = b;
            lowerEnd = r1 == LessEqual ? ClosedEnd : OpenEnd;
            upperEnd = r2 == LessEqual ? ClosedEnd : OpenEnd;
        } else if (isDescending(r1) && isDescending(r2)) {
            if (a < b)
                return false;
            minimum = b;
            maximum = a;
            lowerEnd = r2 == GreaterEqual ? ClosedEnd : OpenEnd;
            upperEnd = r1 == GreaterEqual ? ClosedEnd : OpenEnd;
        } else {
            // Relations that point in different directions, or a NotEqual among the two, do not
            // describe one range.
            return false;
        }
        minimumText = numberToText(minimum);
        maximumText = numberToText(maximum);
        valid = true;
        return true;
    }
    return false;
}

bool KwNumberLineRange::read(const QString &aText)
{
    text = aText;
    // Each read starts from the whole line, -100000 to 100000, so "x > 2" ends up as 2 to 100000
    // and nothing of an earlier text remains.
    range = KwParameterRange{true, -100000.0, 100000.0, QString(), QString(), 1, 1, 0, 0, 0.0};
    KwFunction5 scratch;
    KwExecArray program;
    scratch.readExpression(KwFunction5::calculatorForm(text), program);
    const int nX = program.countKind(X);
    const int nY = program.countKind(Y);
    if ((nX > 0) != (nY > 0)) {
        range.variable = nX > 0 ? X : Y;
        // "x = 2" marks the one point 2, closed: read as x >= 2 (or 2 >= x), then
        // closed at both ends.
        if (program.countKind(Equals) == 1 && KwParameterRange::firstRelation(program) == 1000000) {
            KwExecArray bound = program;
            bound.replaceKind(Equals, GreaterEqual);
            if (!range.readInequality(bound, nullptr, nullptr))
                return false;
            // "x = 2" closes the lower end and "2 = x" the upper one, so the closed end shows
            // which limit holds the value. This relies on the lower end not starting out as
            // ClosedEnd.
            const bool left = range.lowerEnd == KwParameterRange::ClosedEnd;
            range.minimum = range.maximum = left ? range.minimum : range.maximum;
            range.minimumText = range.maximumText = left ? range.minimumText : range.maximumText;
            range.lowerEnd = range.upperEnd = KwParameterRange::ClosedEnd;
            return true;
        }
        return range.readInequality(program, nullptr, nullptr);
    }
    // Interval notation with an infinite end, "(2, ∞)" or "(-∞, 3]": that end is
    // unbounded, drawn with an arrow; the expression reader has no infinity.
    const int open = text.indexOf(QRegularExpression(QStringLiteral("[\\[(<{]")));
    const int close = text.lastIndexOf(QRegularExpression(QStringLiteral("[\\])>}]")));
    // The comma is looked for as the machine's list separator, behind the bracket. If there is no
    // bracket both positions are -1 and the test below fails.
    const int comma = open >= 0 ? text.indexOf(KwLocaleSeparators().listSeparator(), open) : -1;
    if (comma > open && close > comma) {
        int lowSign = 0, highSign = 0;
        const bool lowInfinite = readsAsInfinity(text.mid(open + 1, comma - open - 1), &lowSign);
        const bool highInfinite = readsAsInfinity(text.mid(comma + 1, close - comma - 1), &highSign);
        // An infinity on the wrong side, as in "(∞, 3]" or "(2, -∞)", leaves nothing to draw.
        if ((lowInfinite && lowSign > 0) || (highInfinite && highSign < 0)) {
            range.valid = false;
            return false;
        }
        if (lowInfinite || highInfinite) {
            QString finite = text;
            // The upper part is replaced first. Replacing the lower one changes the length of the
            // text and would make the positions of the comma and the closing bracket wrong.
            if (highInfinite)
                finite.replace(comma + 1, close - comma - 1, numberToText(range.maximum));
            if (lowInfinite)
                finite.replace(open + 1, comma - open - 1, numberToText(range.minimum));
            KwExecArray bounded;
            scratch.readExpression(KwFunction5::calculatorForm(finite), bounded);
            if (!range.readInterval(bounded, nullptr, nullptr, finite, true))
                return false;
            // Set after readInterval, which has just taken the end from the bracket typed next to
            // the infinity.
            if (lowInfinite)
                range.lowerEnd = KwParameterRange::InitialEnd;
            if (highInfinite)
                range.upperEnd = KwParameterRange::InitialEnd;
            return true;
        }
    }
    return range.readInterval(program, nullptr, nullptr, text, true);
}

// Tells whether a text makes sense under the separators of this machine, using objects of its own
// so that no existing range is touched.
bool KwNumberLineRange::readsWithMachineSeparators(const QString &text)
{
    KwNumberLineRange line;
    if (!line.read(text) || !line.range.valid)
        return false;
    const QString calculator = KwFunction5::calculatorForm(text);
    KwFunction5 scratch;
    KwExecArray program;
    scratch.readExpression(calculator, program);
    // A successful read is not enough: a leftover Separator item, a second comma or a number with
    // two points also rules the text out.
    return program.countKind(Separator) == 0 && program.countKind(Comma) <= 1
        && !KwLocaleSeparators().holdsNumberWithTwoPoints(calculator);
}
