#include "equationapp/kwequationevaluator.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "graph/expression/kwexpressionreader.h"

#include <algorithm>

namespace {
const QChar degreeMark(0x0060);

// Codes the function graph evaluates but this program gives no value: they push nothing.
bool pushesNothing(int kind)
{
    switch (kind) {
    case KwItem::T:
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC: case KwItem::ConstD:
    case KwItem::ConstM: case KwItem::ConstK:
        return true;
    default:
        return false;
    }
}
} // namespace

void KwEquationEvaluator::tokenize(const QString &calculatorText)
{
    // The constants still get their codes; what they mark as used is of no interest here.
    KwExpressionMarks marks;
    KwExpressionReader reader(&marks);
    reader.setTildeOperator(false);
    reader.read(calculatorText, m_program);
}

int KwEquationEvaluator::codeOfName(const QString &name)
{
    KwExpressionMarks marks;
    KwExpressionReader reader(&marks);
    reader.setTildeOperator(false);
    return reader.itemCode(name.toUpper());
}

double KwEquationEvaluator::evaluateText(const QString &text)
{
    // The factory options, not the user's: the typed words must mean what they always do.
    const KwEOptions options;
    KwEquationEngine engine;
    engine.setText(text, options);
    m_calculatorText = engine.evaluatorText(false);
    if (m_calculatorText.contains(degreeMark)) {
        m_calculatorText.remove(degreeMark);
        degrees = true;
    }
    tokenize(m_calculatorText);
    // A refused program (more operands or operators at once than the stacks hold)
    // evaluates as undefined.
    toPostfix(m_program, true);
    auto &items = m_program.items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const KwExec &item) { return pushesNothing(item.kind); }),
                items.end());
    return evaluate(0.0);
}

double KwEquationEvaluator::evaluate(double x) const
{
    // y, theta and phi were written as x by the postfix conversion.
    return evaluateProgram(m_program, x, x, degrees ? kwEquationDegreeFactor : 1.0, nullptr);
}
