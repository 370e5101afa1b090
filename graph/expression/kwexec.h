#pragma once

#include "foundation/number/kwemptyvalue.h"

#include <QtCore/QString>
#include <QtCore/QVector>

class KwConstantSet;

// Item codes of compiled programs. The numbers are stored in programs and relied on by
// every routine that edits or runs one, so they never change; codes 14, 62 and any
// above 67 are never produced.
namespace KwItem {
enum Code : int {
    End = 0, // a name nothing knows: ends conversion and evaluation
    X = 1,
    Y = 2,
    Z = 3,
    R = 4,
    T = 5,
    Theta = 6,
    ConstA = 7,
    ConstB = 8,
    ConstC = 9,
    ConstD = 10,
    ConstM = 11,
    Derivative = 12,
    Phi = 13,
    Number = 15,
    Multiply = 16,
    Divide = 17,
    Plus = 18,
    Minus = 19,
    Power = 20,
    Sin = 21,
    Cos = 22,
    Tan = 23,
    Asin = 24,
    Acos = 25,
    Atan = 26,
    Abs = 27,
    Gint = 28,
    Open = 29,
    Close = 30,
    Exp = 31,
    Ln = 32,
    Log = 33,
    LogBase = 34,
    Sqrt = 35,
    Cosh = 36,
    Sinh = 37,
    Tanh = 38,
    Sec = 39,
    Cosec = 40,
    Cot = 41,
    Cis = 42,
    Equals = 43,
    Pi = 44,
    E = 45,
    I = 46,
    F = 47,
    Normal = 48,
    Greater = 49,
    GreaterEqual = 50,
    Less = 51,
    LessEqual = 52,
    Separator = 53,
    Deleted = 54,
    InternalOpen = 55,
    InternalClose = 56,
    NotEqual = 57,
    Comma = 58,
    Sign = 59,
    Sgn = 60,
    Factorial = 61,
    ConstK = 63,
    Asec = 64,
    Acosec = 65,
    Acot = 66,
    Tilde = 67,
};
}

// Two values have a fixed meaning in every program result: emptyValue, undefined at the
// given arguments, and kwAbsentValue, the absent second argument.
constexpr double kwAbsentValue = 1000000000001.5;

// One item of a program: a kind (KwItem code) and, for a number, its value.
class KwExec
{
public:
    KwExec() = default;
    KwExec(int kind, double value) : kind(kind), value(value) {}
    virtual ~KwExec() = default;
    KwExec(const KwExec &) = default;
    KwExec &operator=(const KwExec &) = default;

    virtual void copy(const KwExec &other)
    {
        kind = other.kind;
        value = other.value;
    }

    // The text the algebra front end is sent for this item; a number with 8 decimals.
    QString algebraText() const;

    int kind = KwItem::End;
    double value = 0.0;
};

// One program: items in infix order while it is read and edited, in postfix order
// after toPostfix().
class KwExecArray
{
public:
    KwExecArray() = default;
    KwExecArray(const KwExecArray &) = default;
    KwExecArray &operator=(const KwExecArray &) = default;
    virtual ~KwExecArray() = default;

    // Copies the items (and whether the program was refused); segmentIndex and plotted
    // keep their values.
    virtual void assign(const KwExecArray &other)
    {
        items = other.items;
        m_refused = other.m_refused;
        m_fast = other.m_fast;
        m_chain = other.m_chain;
        m_entry = other.m_entry;
        m_fastItems = other.m_fastItems;
        m_fastDepth = other.m_fastDepth;
        m_usesConstants = other.m_usesConstants;
    }

    int count() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }
    void clear()
    {
        items.clear();
        m_refused = false;
        dropFastForm();
    }
    void appendItem(int kind, double value = 0.0)
    {
        items.append(KwExec(kind, value));
        dropFastForm();
    }
    // Inserts an item of the kind (value 0) before index; index is clamped to the ends.
    void insertItem(int kind, int index);
    // Copies of items first..last; empty unless 0 <= first <= last < count.
    KwExecArray slice(int first, int last) const;
    double valueAt(int i) const;
    int kindAt(int i) const;
    int lastKind() const;
    int countKind(int kind) const;
    int countSigns() const { return countKind(KwItem::Sign); }
    // Index of the first item of the kind at or after start; -1 when there is none.
    int findItem(int kind, int start = 0) const;
    // For an opening bracket (plain or internal) the index of the bracket that closes
    // it, the last index when none does; -1 when the item opens nothing.
    int matchingBracket(int index) const;
    // Every item of kind from becomes kind to with value 0; returns how many.
    int replaceKind(int from, int to);
    // The first sign item becomes the number sign (+1 or -1).
    void setFirstSign(int sign);
    void removeDeleted();
    // Items first..last are replaced by copies of other's items.
    void replaceRange(int first, int last, const KwExecArray &other);
    QString toAlgebraText() const;

    // One step of the evaluator's own form of a postfix program (see kwexec_fastform.h).
    struct FastOp
    {
        int code;
        int kind;
        double value;
    };
    // The same steps as the point evaluator runs them: each step's code jumps straight to
    // the next one's with the accumulator, x and the stack top in registers.
    struct ChainContext;
    struct ChainStep;
    using ChainFunction = double (*)(const ChainStep *step, double *stack, double acc, double x,
                                     ChainContext *context);
    struct ChainStep
    {
        ChainFunction run;
        int kind;
        double value;
    };

    // A program that toPostfix refused (it would overrun the evaluator's stacks); it
    // evaluates as undefined everywhere and has no folded form.
    bool isRefused() const { return m_refused; }
    void setRefused(bool refused)
    {
        m_refused = refused;
        if (refused)
            dropFastForm();
    }

    int segmentIndex = -1;
    bool plotted = true;
    // A postfix program is not edited: a changed program goes through toPostfix again
    // before its folded form is used (an edit of the items shows as a detached copy).
    QVector<KwExec> items;

private:
    friend bool toPostfix(KwExecArray &program, bool swapArguments);
    friend double evaluateProgram(const KwExecArray &program, double x, double y, double angleFactor,
                                  const KwConstantSet *constants);
    friend void evaluateProgramRow(const KwExecArray &program, const double *x, const double *y,
                                   double yFixed, double *values, int count, double angleFactor,
                                   const KwConstantSet *constants);

    // The evaluator's own form of a postfix program, made by toPostfix. It stands for the
    // items as long as they are the ones it was made from: it keeps a shared copy of
    // them, so any change to the items detaches them from that copy.
    void buildFastForm();
    bool hasFastForm() const { return m_entry && items.isSharedWith(m_fastItems); }
    void dropFastForm()
    {
        m_fast.clear();
        m_chain.clear();
        m_entry = nullptr;
        m_fastItems.clear();
    }

    bool m_refused = false;
    QVector<FastOp> m_fast;
    QVector<ChainStep> m_chain;
    // The chain's first step while there is a folded form: m_chain's data, which every
    // copy of the program shares with it.
    const ChainStep *m_entry = nullptr;
    QVector<KwExec> m_fastItems;
    // The most values the folded form holds at once, accumulator included.
    int m_fastDepth = 0;
    bool m_usesConstants = false;
};

// Stack sizes of conversion and evaluation: slots 1..199 are usable.
constexpr int kwProgramStackLimit = 199;

// Rearranges an infix program into postfix order in place. With swapArguments, items of
// y and phi read the first argument (functions of the form x = f(y)). A program that
// would stack more than kwProgramStackLimit operators or operands is refused: it is
// emptied and marked refused, and false is returned.
bool toPostfix(KwExecArray &program, bool swapArguments);

// n! for n > 1, 1 for 0 and 1, n itself for negative n. Returned as a double: exact up
// to 22!, rounded above, infinite above 170!.
double factorial(int n);

// Units per radian of the plane's angle systems: 0 degrees, 1 radians, 2 gradians.
double angleUnitFactor(int angleSystem);
// Radians per unit of the same systems, exactly (pi/180, 1, pi/200): what the programs
// of functions turn their angles into radians with, so that cos 60 in degrees is 1/2
// and tan 90 has its pole at 90. The truncated units per radian above stay for what
// stored files and the plane's mapping hold.
double radiansPerAngleUnit(int angleSystem);

// Runs a postfix program at (x, y). Constant items read the set's current values; with
// no set they push nothing. angleFactor converts the plane's angle unit to radians.
// Allocates nothing and is re-entrant.
double evaluateProgram(const KwExecArray &program, double x, double y, double angleFactor,
                       const KwConstantSet *constants);

// Runs a postfix program over a row of arguments: values[i] is exactly what
// evaluateProgram gives at (x[i], y[i]), or at (x[i], yFixed) when y is null. Each step
// of the program runs over a block of the row at once instead of each point running
// through the whole program. Allocates nothing and is re-entrant; values may be x.
void evaluateProgramRow(const KwExecArray &program, const double *x, const double *y, double yFixed,
                        double *values, int count, double angleFactor, const KwConstantSet *constants);
inline void evaluateProgramRow(const KwExecArray &program, const double *x, double y, double *values,
                               int count, double angleFactor, const KwConstantSet *constants)
{
    evaluateProgramRow(program, x, nullptr, y, values, count, angleFactor, constants);
}
