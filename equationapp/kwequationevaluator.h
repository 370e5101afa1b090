#pragma once

#include "graph/expression/kwexec.h"

#include <QtCore/QString>

// Angle factor of degrees in the equation program's evaluation: 3.1415926537588006 / 180,
// slightly off the exact pi / 180. Results such as cos(90`) = -8.45e-11 follow from it.
constexpr double kwEquationDegreeFactor = 1 / 57.29577951;

// Turns one piece of typed equation text into a number through the function graph's
// expression pipeline: the engine's calculator text, the reader, postfix order and the
// stack machine. Every variable but t stands for the one argument; t and the constants
// stand for nothing (an operator missing an operand takes 0). Any undefined step, a
// text that needs more operands at once than the stack holds, and a text holding
// anything without a value (another letter, a unit, an unknown word, a vector, an
// empty text) give emptyValue. Permutations and combinations (6P2, 6C2) are
// worked out here, since the reader has no item for them.
class KwEquationEvaluator
{
public:
    // The value of the text with x = 0. A degree mark ("`" or "°") in it switches degrees on.
    // A text with relation signs ("2+3=5", "x = 2*4") is an equation: the value is that
    // of its first side holding a number, undefined when that side holds an unknown or
    // no side holds a number; the signs never take part in the arithmetic.
    double evaluateText(const QString &text);
    // The last text evaluated was an equation (held a relation sign outside brackets).
    bool wasEquation() const { return m_equation; }
    // Runs the compiled postfix program with x as the argument; undefined when the last
    // text gave no program that the conversion to postfix order took.
    double evaluate(double x) const;
    // Fills the program, in infix order, from a calculator text; it is not run.
    void tokenize(const QString &calculatorText);
    static int codeOfName(const QString &name);

    QString calculatorText() const { return m_calculatorText; }
    const KwExecArray &program() const { return m_program; }

    bool isDegrees() const { return m_degrees; }
    void setDegrees(bool value) { m_degrees = value; }

private:
    // The value of a text without relation signs; with known set, letters that stand for
    // an unknown make it undefined instead of counting as 0.
    double evaluateExpression(const QString &text, bool known);
    // Evaluates a calculator text whose permutations and combinations are still calls.
    double evaluateCalculatorText(const QString &calculatorText);
    // Replaces each "permutation(n,r)" and "combination(n,r)" by its number; false when
    // one is undefined (arguments not whole, r outside 0..n, a result beyond a double).
    bool resolveChoices(QString &text) const;

    QString m_calculatorText;
    KwExecArray m_program;
    // The program is in postfix order and within the evaluator's stack: toPostfix took it.
    bool m_compiled = false;
    bool m_equation = false;
    bool m_degrees = true;
};
