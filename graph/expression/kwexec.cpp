/*
 * Edits compiled programs item by item, writes them back as text and turns them from infix into
 * postfix order for the evaluator. A program is read and edited as a list of items; toPostfix then
 * reorders it with a stack of operators, measures the operand stack the result needs and builds
 * the folded form from it. That form is valid only for the items it was made from, so the methods
 * here that edit the items drop it first, and an edited program has to be converted again. The
 * factorial and the angle factors are plain functions that share no state with the programs.
 */
#include "graph/expression/kwexec.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstacks.h"
#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

using KwFastForm::StackEffect;
using KwFastForm::stackEffect;

namespace {

struct AlgebraTextRow
{
    int code;
    const char *text;
};

// The text each item code that is no operation stands for when a program is written
// back for the algebra front end (an operation's is in its row); codes not listed write
// nothing.
const AlgebraTextRow algebraTexts[] = {
    {KwItem::X, "x"},         {KwItem::Y, "y"},         {KwItem::Z, "z"},
    {KwItem::R, "r"},         {KwItem::T, "t"},         {KwItem::Theta, "q"},
    {KwItem::ConstA, "a"},    {KwItem::ConstB, "b"},    {KwItem::ConstC, "c"},
    {KwItem::ConstD, "d"},    {KwItem::ConstM, "m"},    {KwItem::Derivative, "s"},
    {KwItem::Phi, "h"},       {KwItem::Open, "("},      {KwItem::Close, ")"},
    {KwItem::Equals, "="},    {KwItem::Pi, "pi"},       {KwItem::E, "e"},
    {KwItem::I, "i"},         {KwItem::F, "f"},         {KwItem::Greater, ">"},
    {KwItem::GreaterEqual, ">="}, {KwItem::Less, "<"},  {KwItem::LessEqual, "<="},
    {KwItem::Separator, ";"}, {KwItem::InternalOpen, "("}, {KwItem::InternalClose, ")"},
    {KwItem::ConstK, "k"},    {KwItem::Tilde, "~"},
};

// Deepest operand stack a postfix program reaches; a pop from an empty stack yields 0
// without going below the floor.
int operandDepth(const KwExecArray &program)
{
    // Follows only the stack's height, not its values. For x 2 + the height goes 1, 2 and back to
    // 1, so the deepest is 2.
    int depth = 0;
    int deepest = 0;
    for (const KwExec &item : program.items) {
        if (item.kind == KwItem::End)
            break;
        const StackEffect e = stackEffect(item.kind);
        depth = std::max(0, depth - e.pops) + e.pushes;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// Items that toPostfix copies straight to its output. The factorial sign is among them because it
// already stands behind its argument. Y, phi and theta are missing because toPostfix first decides
// which argument they read.
bool isOperand(int kind)
{
    switch (kind) {
    case KwItem::X: case KwItem::T: case KwItem::ConstA: case KwItem::ConstB:
    case KwItem::ConstC: case KwItem::ConstD: case KwItem::ConstM: case KwItem::Derivative:
    case KwItem::Number: case KwItem::Pi: case KwItem::E: case KwItem::I:
    case KwItem::Factorial: case KwItem::ConstK:
        return true;
    default:
        return false;
    }
}

} // namespace

QString KwExec::algebraText() const
{
    if (kind == KwItem::Number) {
        // The algebra program reads only '.' as the decimal point, whatever the locale;
        // number texts hold no group separators, so a ',' can only be the point.
        QString text = numberToText(value, 8);
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text;
    }
    if (const KwExecFunction *function = execFunction(kind))
        return QLatin1String(function->text);
    for (const AlgebraTextRow &row : algebraTexts) {
        if (row.code == kind)
            return QLatin1String(row.text);
    }
    return QString();
}

void KwExecArray::insertItem(int kind, int index)
{
    dropFastForm();
    items.insert(qBound(0, index, items.size()), KwExec(kind, 0.0));
}

// Both ends are included, so 2 to 4 gives three items. The part is a new program: it takes over
// neither the segment index nor the plotted flag nor the folded form.
KwExecArray KwExecArray::slice(int first, int last) const
{
    KwExecArray part;
    if (first < 0 || first > last || last >= items.size())
        return part;
    part.items = items.mid(first, last - first + 1);
    return part;
}

double KwExecArray::valueAt(int i) const
{
    return (i >= 0 && i < items.size()) ? items.at(i).value : 0.0;
}

// Outside the program every position reads as End, so a caller may look one item past either end
// without testing the index first.
int KwExecArray::kindAt(int i) const
{
    return (i >= 0 && i < items.size()) ? items.at(i).kind : int(KwItem::End);
}

int KwExecArray::lastKind() const
{
    return items.isEmpty() ? int(KwItem::End) : items.constLast().kind;
}

int KwExecArray::countKind(int kind) const
{
    int n = 0;
    for (const KwExec &item : items) {
        if (item.kind == kind)
            ++n;
    }
    return n;
}

int KwExecArray::replaceKind(int from, int to)
{
    dropFastForm();
    int n = 0;
    for (KwExec &item : items) {
        if (item.kind == from) {
            item.kind = to;
            item.value = 0.0;
            ++n;
        }
    }
    return n;
}

// The item stops being a sign, so the next call finds the one after it. With two signs in a
// program, calls with 1 and then -1 set the first to 1 and the second to -1. Without a sign
// nothing changes.
void KwExecArray::setFirstSign(int sign)
{
    dropFastForm();
    for (KwExec &item : items) {
        if (item.kind == KwItem::Sign) {
            item.kind = KwItem::Number;
            item.value = sign;
            return;
        }
    }
}

void KwExecArray::removeDeleted()
{
    dropFastForm();
    QVector<KwExec> kept;
    kept.reserve(items.size());
    for (const KwExec &item : qAsConst(items)) {
        if (item.kind != KwItem::Deleted)
            kept.append(item);
    }
    items = kept;
}

// Puts the copies where the range began: replacing items 1 to 2 of five by three others leaves
// three, then inserts at 1, 2 and 3, for six in all. A range that does not fit leaves the items as
// they are.
void KwExecArray::replaceRange(int first, int last, const KwExecArray &other)
{
    dropFastForm();
    if (first < 0 || first > last || last >= items.size())
        return;
    for (int i = first; i <= last; ++i)
        items[i] = KwExec(KwItem::Deleted, 0.0);
    // This sweeps the whole program, not just the range. An item before first that was already
    // marked Deleted would go too, and first would no longer be the right place to insert.
    removeDeleted();
    const QVector<KwExec> inserted = other.items;
    for (int i = 0; i < inserted.size(); ++i)
        items.insert(first + i, inserted.at(i));
}

QString KwExecArray::toAlgebraText() const
{
    QString text;
    for (const KwExec &item : items)
        text += item.algebraText();
    return text;
}

// Operands go straight to the output, while operators wait on a stack until one that binds no
// tighter, a closing bracket or the end releases them. For 2+3*x the plus stays below the
// multiply, and the end writes both: 2 3 x * +.
bool toPostfix(KwExecArray &program, bool swapArguments)
{
    const QVector<KwExec> input = program.items;
    program.items.clear();
    program.items.reserve(input.size());
    program.setRefused(false);
    program.dropFastForm();

    KwIntStack operators;
    bool overrun = false;
    auto push = [&](int code) {
        // A full stack only sets the flag; the loop then stops, and the program is refused after
        // it.
        if (operators.count() >= kwProgramStackLimit)
            overrun = true;
        else
            operators.push(code);
    };
    auto output = [&](int code) { program.items.append(KwExec(code, 0.0)); };
    // Pops and writes operators down to an opening bracket, which stays; a 0 is the
    // floor of the stack.
    auto unwindToBracket = [&]() {
        while (operators.count() > 0) {
            const int code = operators.pop();
            if (code == KwItem::Open) {
                operators.push(code);
                break;
            }
            if (code == KwItem::End)
                break;
            output(code);
        }
    };

    for (const KwExec &item : input) {
        if (overrun)
            break;
        const int k = item.kind;
        if (k == KwItem::End)
            break;
        if (isOperand(k)) {
            program.items.append(item);
        } else if (k == KwItem::Plus || k == KwItem::Minus || k == KwItem::Sign) {
            // Plus, minus and sign bind loosest, so all that waits inside the current bracket is
            // written first. This makes 5-3-1 come out as 5 3 - 1 -, grouped from the left.
            unwindToBracket();
            push(k);
        } else if (k == KwItem::Multiply || k == KwItem::Divide) {
            // Writes the waiting operators that bind at least as tightly, so 6/3*2 becomes 6 3 / 2
            // *. The first one that does not is pushed back. On an empty stack that is the 0 of
            // the failed pop, which then serves as the floor.
            int code = operators.pop();
            while (code == KwItem::Multiply || code == KwItem::Divide || code == KwItem::Power) {
                output(code);
                code = operators.pop();
            }
            push(code);
            push(k);
        } else if (k == KwItem::Close) {
            while (operators.count() > 0) {
                const int code = operators.pop();
                if (code == KwItem::Open || code == KwItem::End)
                    break;
                output(code);
            }
            // The opening bracket is gone by now, so this is the item that stood in front of it.
            // In 3*(x+1) it is the multiply, which goes back to wait; in sin(x) it is the
            // function, which is written now that its argument is complete.
            const int code = operators.pop();
            switch (code) {
            case KwItem::End: case KwItem::X: case KwItem::Number: case KwItem::Multiply:
            case KwItem::Divide: case KwItem::Plus: case KwItem::Minus: case KwItem::Power:
            case KwItem::Open:
                push(code);
                break;
            default:
                // A function follows its bracketed argument.
                output(code);
                break;
            }
        } else if (k == KwItem::Y || k == KwItem::Phi) {
            output(swapArguments ? KwItem::X : KwItem::Y);
        } else if (k == KwItem::Theta) {
            output(KwItem::X);
        } else {
            // Opening brackets, functions and the power sign wait without releasing anything. A
            // power therefore groups from the right: 2^3^2 becomes 2 3 2 ^ ^.
            push(k);
        }
    }
    unwindToBracket();

    // Two separate limits: the flag covers the operators stacked during conversion, the depth
    // covers the values stacked when the result is run.
    if (overrun || operandDepth(program) > kwProgramStackLimit) {
        qWarning("toPostfix: program of %d items needs more than %d stack slots, refused",
                 int(input.size()), kwProgramStackLimit);
        program.items.clear();
        program.setRefused(true);
        return false;
    }
    // Comes last because the folded form keeps a shared copy of the items; any later change to
    // them would make it invalid.
    program.buildFastForm();
    return true;
}

double factorial(int n)
{
    if (n < 0)
        return n;
    double product = 1.0;
    // The test for infinity ends the loop at 171, however large n is.
    for (int i = 2; i <= n && product != std::numeric_limits<double>::infinity(); ++i)
        product *= i;
    return product;
}

double angleUnitFactor(int angleSystem)
{
    switch (angleSystem) {
    case 0:
        return 57.29577951;
    case 2:
        return 63.66197724;
    default:
        return 1.0;
    }
}

double radiansPerAngleUnit(int angleSystem)
{
    switch (angleSystem) {
    case 0:
        return kwPi / 180;
    case 2:
        return kwPi / 200;
    default:
        return 1.0;
    }
}

int KwExecArray::findItem(int kind, int start) const
{
    if (start < 0)
        start = 0;
    for (int i = start; i < items.size(); ++i) {
        if (items.at(i).kind == kind)
            return i;
    }
    return -1;
}

// Plain and internal brackets share one depth count, so either kind can close the other. In ( ( x
// ) ) the search from index 0 reaches depth 2, falls to 1 at index 3 and to 0 at index 4, which is
// returned.
int KwExecArray::matchingBracket(int index) const
{
    const int k = kindAt(index);
    if (index < 0 || index >= items.size() || (k != KwItem::Open && k != KwItem::InternalOpen))
        return -1;
    int depth = 0;
    for (int i = index; i < items.size(); ++i) {
        const int kind = items.at(i).kind;
        if (kind == KwItem::Open || kind == KwItem::InternalOpen)
            ++depth;
        else if ((kind == KwItem::Close || kind == KwItem::InternalClose) && --depth == 0)
            return i;
    }
    return items.size() - 1;
}
