#pragma once

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwjet.h"

#include <cmath>
#include <limits>

// What an operation gives at its operands: a value, or undefined. An undefined outcome
// makes the whole evaluation emptyValue; the value it carries is the marker the operation
// pushes in place of a result (emptyValue or kwAbsentValue), which only the plain stack
// machine computes on, and which never comes out.
struct KwExecOutcome
{
    double value;
    bool undefined = false;

    static constexpr KwExecOutcome undefinedAs(double marker) { return {marker, true}; }
};

// One name the reader replaces by a function's letter, and its rank in the order of
// replacement.
struct KwExecName
{
    const char *name;
    int rank;
};

// One operation of programs: a function or an operator. The plain stack machine, the
// point chain and the rows of lanes run its value and undefined rule, the evaluator of
// derivatives its value and derivative rule, the folded form folds it over numbers, the
// reader knows a function by its names and the algebra front end is sent its text: a
// function's row is all there is of it beside its item code (KwItem). Of an operator the syntax stays with the reader and toPostfix, and + - * have
// folded steps of their own.
struct KwExecFunction
{
    // What the reader marks on the function record when the function is used, and whether
    // its operand or value is an angle in the plane's unit (then it is never folded over
    // numbers: the unit is known only when evaluating).
    enum class Mark {
        None,
        Sign, // usesSign
        Trigonometry, // usesTrigonometry, computed without the angle unit
        Angle, // usesTrigonometry, and the operand (or the value) is an angle
    };
    // Whether the value is a few instructions, which the point chain computes in its
    // registers, or calls out (the maths library, a loop), across which the chain keeps
    // them in its context instead.
    enum class Cost { Inline, Call };
    using Unary = KwExecOutcome (*)(double l, double f);
    using Binary = KwExecOutcome (*)(double o, double m);
    // The first and second derivatives of r.value (the row's value, already set) with
    // respect to the program's first argument, from those of the operand u, or of o and
    // m, by the chain rule: NaN where the value has none (a corner, a step), +-infinity
    // where the slope is vertical. f as for the value.
    using UnaryDerivatives = void (*)(KwJet &r, const KwJet &u, double f);
    using BinaryDerivatives = void (*)(KwJet &r, const KwJet &o, const KwJet &m);
    static constexpr int maxNames = 11;
    // The letters of the functions after the 26 lower-case ones, in the order added.
    static constexpr char16_t firstLetterPastZ = u'\uE000';
    static constexpr char16_t lastLetterPastZ = u'\uF8FF';

    int code;
    // The text written for the item back to the algebra front end.
    const char *text;
    // The character that stands for the function once its names are replaced: a
    // lower-case letter, which the upper-cased text never holds otherwise; the 26 are
    // taken, so a later function takes the next character of the private use area from
    // firstLetterPastZ on, which no text typed or stored holds either. It lives only
    // between the replacement and the item code: nothing stores it.
    char16_t letter;
    KwExecName names[maxNames];
    Mark mark;
    Cost cost;
    // Of one operand l, f converting the plane's angle unit to radians, with its
    // derivatives; or of two, o the left and m the right operand. Neither for an item that
    // is replaced before evaluation.
    Unary unary;
    UnaryDerivatives unaryDerivatives;
    Binary binary;
    BinaryDerivatives binaryDerivatives;
};

namespace KwExecFunctions {

// The power rule of the operator ^: o to the power m, also for a negative base with an
// exponent that is a fraction of odd denominator.
KwExecOutcome power(double o, double m);
// The derivatives of o^m.
void powerDerivatives(KwJet &r, const KwJet &o, const KwJet &m);

using O = KwExecOutcome;
using M = KwExecFunction::Mark;
using C = KwExecFunction::Cost;
using J = KwJet;
constexpr double halfPi = 1.5707963267948966;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// ln 10, as std::log(10.0) gives it.
constexpr double ln10 = 2.302585092994046;

// The derivatives of g(u) from g'(u) and g''(u): a derivative of u that is 0 takes no
// part, so an infinite g' where u does not move (sqrt of a constant 0) stays out.
inline void chain(J &r, const J &u, double g1, double g2)
{
    r.first = u.first == 0.0 ? 0.0 : g1 * u.first;
    r.second = (u.first == 0.0 ? 0.0 : g2 * u.first * u.first) + (u.second == 0.0 ? 0.0 : g1 * u.second);
}

// Of an operation that is constant between whole numbers of its operand (gint, !): no
// slope, and none at all where the operand passes a whole number. Rounding towards zero
// (!) and downwards (gint) both step there; touching a whole number from above keeps gint.
inline void stepwise(J &r, const J &u, bool downwards)
{
    r.first = r.second = 0.0;
    if (u.value != std::floor(u.value))
        return;
    if (u.first != 0.0 || (u.second < 0.0 && downwards) || (u.second != 0.0 && !downwards))
        r.first = r.second = notANumber;
}

// Of asin (sign 1) and acos (-1), whose slopes differ in sign only.
inline void arcSineDerivatives(J &r, const J &u, double f, double sign)
{
    const double l = u.value, q = 1 - l * l;
    chain(r, u, sign / (f * std::sqrt(q)), sign * l / (f * q * std::sqrt(q)));
}

// Of asec (sign 1) and acosec (-1).
inline void arcSecantDerivatives(J &r, const J &u, double f, double sign)
{
    const double l = u.value, q = l * l - 1, a = std::fabs(l);
    chain(r, u, sign / (f * a * std::sqrt(q)), -sign * l * (2 * l * l - 1) / (f * a * a * a * q * std::sqrt(q)));
}

// a + b and a * b where, of two NaNs, a is the one kept, as the processor does with a as
// the operand it writes. Plus and times keep the right operand's NaN point by point, in
// the chain (whose separate steps leave it so) as on the plain stack machine; the
// compiler, free to swap the operands, would not always.
inline double plusKeepingFirst(double a, double b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm("addsd %1, %0" : "+x"(a) : "x"(b));
    return a;
#else
    return a + b;
#endif
}
inline double timesKeepingFirst(double a, double b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm("mulsd %1, %0" : "+x"(a) : "x"(b));
    return a;
#else
    return a * b;
#endif
}

// The reader replaces the names of every row in the order of their ranks (ascending; of
// equal ranks in table order), so that a name goes before the names inside it ("ARCCOSEC"
// before "COS", "SIGN0" before "SIGN", "LOG\" before "LOG") and before those it runs into
// ("SINH" before "ASIN": "ASINH(X)" reads as A SINH(X)). Function texts in stored files
// were read in this order: a new name takes a rank before every name it holds and after
// those that hold it, and the ranks of the others stay.
// clang-format off
inline constexpr KwExecFunction rows[] = {
    // code            text      letter names                              mark             cost
    //   value (of one operand), its derivatives; or value (of two operands), its derivatives
    {KwItem::Multiply, "*",      0,     {},                                M::None,         C::Inline,
     nullptr, nullptr, [](double o, double m) { return O{timesKeepingFirst(m, o)}; },
     [](J &r, const J &o, const J &m) {
         r.first = o.first * m.value + o.value * m.first;
         r.second = o.second * m.value + 2 * o.first * m.first + o.value * m.second; }},
    {KwItem::Divide,   "/",      0,     {},                                M::None,         C::Inline,
     nullptr, nullptr, [](double o, double m) {
         return std::fabs(m) > 0.0 && m < emptyValue ? O{o / m} : O::undefinedAs(emptyValue); },
     [](J &r, const J &o, const J &m) {
         r.first = (o.first - r.value * m.first) / m.value;
         r.second = (o.second - 2 * r.first * m.first - r.value * m.second) / m.value; }},
    {KwItem::Plus,     "+",      0,     {},                                M::None,         C::Inline,
     nullptr, nullptr, [](double o, double m) { return O{plusKeepingFirst(m, o)}; },
     [](J &r, const J &o, const J &m) {
         r.first = o.first + m.first;
         r.second = o.second + m.second; }},
    {KwItem::Minus,    "-",      0,     {},                                M::None,         C::Inline,
     nullptr, nullptr, [](double o, double m) { return O{o - m}; },
     [](J &r, const J &o, const J &m) {
         r.first = o.first - m.first;
         r.second = o.second - m.second; }},
    {KwItem::Power,    "^",      0,     {},                                M::None,         C::Call,
     nullptr, nullptr, power, powerDerivatives},
    {KwItem::Sin,      "sin",    'i',   {{"SIN", 32}},                     M::Angle,        C::Call,
     [](double l, double f) { return l == kwAbsentValue ? O::undefinedAs(kwAbsentValue) : O{std::sin(f * l)}; },
     [](J &r, const J &u, double f) { chain(r, u, f * std::cos(f * u.value), -f * f * r.value); }},
    {KwItem::Cos,      "cos",    'j',   {{"COS", 33}},                     M::Angle,        C::Call,
     [](double l, double f) { return l == kwAbsentValue ? O::undefinedAs(kwAbsentValue) : O{std::cos(f * l)}; },
     [](J &r, const J &u, double f) { chain(r, u, -f * std::sin(f * u.value), -f * f * r.value); }},
    {KwItem::Tan,      "tan",    'k',   {{"TAN", 34}},                     M::Angle,        C::Call,
     [](double l, double f) {
         const double c = std::cos(f * l);
         return l == kwAbsentValue || std::fabs(c) <= 1e-8 ? O::undefinedAs(kwAbsentValue) : O{std::sin(f * l) / c}; },
     [](J &r, const J &u, double f) {
         const double v = r.value;
         chain(r, u, f * (1 + v * v), 2 * f * f * v * (1 + v * v)); }},
    {KwItem::Asin,     "asin",   'v',   {{"ASIN", 26}, {"ARCSIN", 29}},    M::Angle,        C::Call,
     [](double l, double f) { return std::fabs(l) <= 1.0 ? O{std::asin(l) / f} : O::undefinedAs(kwAbsentValue); },
     [](J &r, const J &u, double f) { arcSineDerivatives(r, u, f, 1.0); }},
    {KwItem::Acos,     "acos",   'w',   {{"ACOS", 27}, {"ARCCOS", 30}},    M::Angle,        C::Call,
     [](double l, double f) { return std::fabs(l) <= 1.0 ? O{std::acos(l) / f} : O::undefinedAs(kwAbsentValue); },
     [](J &r, const J &u, double f) { arcSineDerivatives(r, u, f, -1.0); }},
    {KwItem::Atan,     "atan",   'x',   {{"ATAN", 28}, {"ARCTAN", 31}},    M::Angle,        C::Call,
     [](double l, double f) { return O{std::atan(l) / f}; },
     [](J &r, const J &u, double f) {
         const double l = u.value, q = 1 + l * l;
         chain(r, u, 1 / (f * q), -2 * l / (f * q * q)); }},
    {KwItem::Abs,      "abs",    'l',   {{"ABS", 35}},                     M::None,         C::Inline,
     [](double l, double) { return O{std::fabs(l)}; },
     [](J &r, const J &u, double) {
         if (u.value != 0.0) {
             const double s = u.value > 0 ? 1.0 : -1.0;
             r.first = s * u.first;
             r.second = s * u.second;
         } else if (u.first != 0.0) {
             r.first = r.second = notANumber; // a corner
         } else {
             // Touching 0 from one side: |u| is u or -u there.
             r.first = 0.0;
             r.second = std::fabs(u.second);
         } }},
    {KwItem::Gint,     "gint",   'd',   {{"GINT", 20}},                    M::None,         C::Inline,
     [](double l, double) { return O{std::floor(l)}; },
     [](J &r, const J &u, double) { stepwise(r, u, true); }},
    {KwItem::Exp,      "exp",    'n',   {{"EXP", 37}},                     M::None,         C::Call,
     [](double l, double) { return O{std::exp(l)}; },
     [](J &r, const J &u, double) { chain(r, u, r.value, r.value); }},
    {KwItem::Ln,       "ln",     'u',   {{"LN", 43}},                      M::None,         C::Call,
     [](double l, double) { return l > 0.0 ? O{std::log(l)} : O::undefinedAs(emptyValue); },
     [](J &r, const J &u, double) {
         const double l = u.value;
         chain(r, u, 1 / l, -1 / (l * l)); }},
    {KwItem::Log,      "log",    'o',   {{"LOG", 38}},                     M::None,         C::Call,
     [](double l, double) { return l > 0.0 ? O{std::log(l) / std::log(10.0)} : O::undefinedAs(emptyValue); },
     [](J &r, const J &u, double) {
         const double l = u.value;
         chain(r, u, 1 / (l * ln10), -1 / (l * l * ln10)); }},
    // The logarithm with a base drops the base, its left operand.
    {KwItem::LogBase,  "log\\",  'c',   {{"LOG\\", 19}},                   M::None,         C::Call,
     nullptr, nullptr, [](double, double m) { return m > 0.0 ? O{std::log(m) / std::log(10.0)} : O::undefinedAs(emptyValue); },
     [](J &r, const J &, const J &m) {
         r.first = m.first / (m.value * ln10);
         r.second = (m.second / m.value - m.first * m.first / (m.value * m.value)) / ln10; }},
    {KwItem::Sqrt,     "sqrt",   'e',   {{"SQRT", 21}, {"SR", 42}},        M::None,         C::Inline,
     [](double l, double) { return l >= 0.0 ? O{std::sqrt(l)} : O::undefinedAs(emptyValue); },
     [](J &r, const J &u, double) {
         const double v = r.value;
         chain(r, u, 1 / (2 * v), -1 / (4 * v * v * v)); }},
    {KwItem::Cosh,     "cosh",   'f',   {{"COSH", 23}},                    M::Trigonometry, C::Call,
     [](double l, double) {
         return std::fabs(l) <= 200.0 ? O{(std::exp(-l) + std::exp(l)) / 2.0} : O::undefinedAs(emptyValue); },
     [](J &r, const J &u, double) {
         const double l = u.value;
         chain(r, u, (std::exp(l) - std::exp(-l)) / 2, r.value); }},
    {KwItem::Sinh,     "sinh",   'g',   {{"SINH", 24}},                    M::Trigonometry, C::Call,
     [](double l, double) {
         return std::fabs(l) <= 200.0 ? O{(std::exp(l) - std::exp(-l)) / 2.0} : O::undefinedAs(emptyValue); },
     [](J &r, const J &u, double) {
         const double l = u.value;
         chain(r, u, (std::exp(l) + std::exp(-l)) / 2, r.value); }},
    {KwItem::Tanh,     "tanh",   'h',   {{"TANH", 25}},                    M::Trigonometry, C::Call,
     [](double l, double) {
         if (std::fabs(l) > 200.0)
             return O::undefinedAs(kwAbsentValue);
         return O{(std::exp(l) - std::exp(-l)) / (std::exp(l) + std::exp(-l))}; },
     [](J &r, const J &u, double) {
         const double v = r.value;
         chain(r, u, 1 - v * v, -2 * v * (1 - v * v)); }},
    {KwItem::Sec,      "sec",    'p',   {{"SEC", 39}},                     M::Angle,        C::Call,
     [](double l, double f) {
         const double c = std::cos(f * l);
         return c == 0.0 ? O::undefinedAs(emptyValue) : O{1.0 / c}; },
     [](J &r, const J &u, double f) {
         const double v = r.value, t = std::tan(f * u.value);
         chain(r, u, f * v * t, f * f * v * (t * t + v * v)); }},
    {KwItem::Cosec,    "cosec",  'b',   {{"COSEC", 8}},                    M::Angle,        C::Call,
     [](double l, double f) {
         const double s = std::sin(f * l);
         return s == 0.0 ? O::undefinedAs(emptyValue) : O{1.0 / s}; },
     [](J &r, const J &u, double f) {
         const double v = r.value, k = std::cos(f * u.value) / std::sin(f * u.value);
         chain(r, u, -f * v * k, f * f * v * (k * k + v * v)); }},
    {KwItem::Cot,      "cot",    'q',   {{"COT", 40}},                     M::Angle,        C::Call,
     [](double l, double f) {
         const double s = std::sin(f * l);
         return std::fabs(s) <= 1e-8 ? O::undefinedAs(emptyValue) : O{std::cos(f * l) / s}; },
     [](J &r, const J &u, double f) {
         const double v = r.value;
         chain(r, u, -f * (1 + v * v), 2 * f * f * v * (1 + v * v)); }},
    // Expanded into its real and imaginary parts before anything is evaluated.
    {KwItem::Cis,      "cis",    's',   {{"CIS", 41}},                     M::Trigonometry, C::Inline,
     nullptr, nullptr, nullptr, nullptr},
    {KwItem::Normal,   "normal", 'a',   {{"NORMAL", 1}},                   M::None,         C::Call,
     [](double l, double) { return O{std::exp(-0.5 * l * l) / std::sqrt(6.283185307179586)}; },
     [](J &r, const J &u, double) {
         const double l = u.value, v = r.value;
         chain(r, u, -l * v, (l * l - 1) * v); }},
    // Replaced by +1 or -1 (each sign of a plus-minus) before anything is evaluated.
    {KwItem::Sign,     "sign",   'r',   {{"SIGN0", 9}, {"SIGN1", 10}, {"SIGN2", 11}, {"SIGN3", 12},
                                         {"SIGN4", 13}, {"SIGN5", 14}, {"SIGN6", 15}, {"SIGN7", 16},
                                         {"SIGN8", 17}, {"SIGN9", 18}, {"SIGN", 22}},
                                                                           M::None,         C::Inline,
     nullptr, nullptr, nullptr, nullptr},
    {KwItem::Sgn,      "sgn",    'm',   {{"SGN", 36}},                     M::Sign,         C::Inline,
     [](double l, double) { return O{l > 0.0 ? 1.0 : (l < 0.0 ? -1.0 : 0.0)}; },
     [](J &r, const J &u, double) {
         r.first = r.second = u.value != 0.0 || (u.first == 0.0 && u.second == 0.0) ? 0.0 : notANumber; }},
    // Of the operand truncated to an integer; beyond a 32-bit integer there is none.
    {KwItem::Factorial, "!",     0,     {},                                M::None,         C::Call,
     [](double l, double) {
         if (l == kwAbsentValue)
             return O::undefinedAs(kwAbsentValue);
         if (std::isnan(l) || l >= 2147483648.0 || l <= -2147483649.0)
             return O::undefinedAs(emptyValue);
         return O{factorial(static_cast<int>(l))}; },
     [](J &r, const J &u, double) { stepwise(r, u, false); }},
    {KwItem::Asec,     "asec",   't',   {{"ASEC", 2}, {"ARCSEC", 5}},      M::Angle,        C::Call,
     [](double l, double f) { return std::fabs(l) >= 1.0 ? O{std::acos(1.0 / l) / f} : O::undefinedAs(kwAbsentValue); },
     [](J &r, const J &u, double f) { arcSecantDerivatives(r, u, f, 1.0); }},
    {KwItem::Acosec,   "acosec", 'y',   {{"ACOSEC", 3}, {"ARCCOSEC", 6}},  M::Angle,        C::Call,
     [](double l, double f) { return std::fabs(l) >= 1.0 ? O{std::asin(1.0 / l) / f} : O::undefinedAs(kwAbsentValue); },
     [](J &r, const J &u, double f) { arcSecantDerivatives(r, u, f, -1.0); }},
    {KwItem::Acot,     "acot",   'z',   {{"ACOT", 4}, {"ARCCOT", 7}},      M::Angle,        C::Call,
     [](double l, double f) {
         if (l > 0.0)
             return O{std::atan(1.0 / l) / f};
         if (l < 0.0)
             return O{(std::atan(1.0 / l) + kwPi) / f};
         return O{halfPi / f}; },
     [](J &r, const J &u, double f) {
         const double l = u.value, q = 1 + l * l;
         chain(r, u, -1 / (f * q), 2 * l / (f * q * q)); }},
};
// clang-format on

constexpr int count = int(sizeof(rows) / sizeof(rows[0]));

// One past the highest item code of KwItem and of the rows.
constexpr int codeCountOf()
{
    int highest = KwItem::Tilde;
    for (const KwExecFunction &row : rows)
        highest = row.code > highest ? row.code : highest;
    return highest + 1;
}
constexpr int codeCount = codeCountOf();

struct CodeIndex
{
    signed char row[codeCount];
};

constexpr CodeIndex makeCodeIndex()
{
    CodeIndex index{};
    for (int code = 0; code < codeCount; ++code)
        index.row[code] = -1;
    for (int i = 0; i < count; ++i)
        index.row[rows[i].code] = static_cast<signed char>(i);
    return index;
}

// The row of each item code, -1 for an item that is no operation.
inline constexpr CodeIndex codeIndex = makeCodeIndex();

constexpr bool rowsAreSound()
{
    for (int i = 0; i < count; ++i) {
        const KwExecFunction &row = rows[i];
        if (row.code < 0 || row.code >= codeCount || codeIndex.row[row.code] != i)
            return false; // a code out of range or given two rows
        if (row.unary && row.binary)
            return false;
        if (!row.unary != !row.unaryDerivatives || !row.binary != !row.binaryDerivatives)
            return false; // a value without its derivatives, or derivatives of nothing
        const bool named = row.names[0].name != nullptr;
        if (named != (row.letter != 0))
            return false; // a letter stands for names; names need a letter
        if (named && !(row.letter >= u'a' && row.letter <= u'z')
            && !(row.letter >= KwExecFunction::firstLetterPastZ && row.letter <= KwExecFunction::lastLetterPastZ))
            return false; // a letter a text could hold would be read as the function
        for (int j = 0; j < count; ++j) {
            if (j != i && row.letter != 0 && rows[j].letter == row.letter)
                return false; // two functions read as one
        }
    }
    return true;
}
static_assert(rowsAreSound(),
              "each operation is one row with a code, its value beside its derivatives, and each letter one row's");

} // namespace KwExecFunctions

// The row of an item code; null for an item that is no operation (a value, a bracket, a
// relation).
constexpr const KwExecFunction *execFunction(int code)
{
    if (code < 0 || code >= KwExecFunctions::codeCount)
        return nullptr;
    const int row = KwExecFunctions::codeIndex.row[code];
    return row < 0 ? nullptr : &KwExecFunctions::rows[row];
}
