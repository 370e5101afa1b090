#include "equation/tokens/kweoperatorwords.h"

#include "equation/tokens/kwetokenkind.h"

namespace {
// Words the options' lists may hold beyond these (a user's own big operator, say)
// stay tokens of their kind with no meaning: they lay out and draw as nothing and
// the writers leave them out.
const KwEOperatorWord operatorRows[] = {
    {"int", TK_BIGOP, KwEOperator::Integral},
    {"sigma", TK_BIGOP, KwEOperator::Sum},
    {"sum", TK_BIGOP, KwEOperator::Sum},
    {"product", TK_BIGOP, KwEOperator::Product},
    {"lim", TK_BIGOP, KwEOperator::Limit},
    {"box", TK_BIGOP, KwEOperator::Box},
    {"so", TK_BIGOP, KwEOperator::Cancel},
    {"@", TK_BIGOP, KwEOperator::EvaluationBar},
    {"_", TK_MODIFIER, KwEOperator::Bar},
    {"^^", TK_MODIFIER, KwEOperator::Hat},
    {":", TK_MODIFIER, KwEOperator::Dot},
    {"::", TK_MODIFIER, KwEOperator::DoubleDot},
};
}

const KwEOperatorWord *operatorWords()
{
    return operatorRows;
}

int operatorWordCount()
{
    return int(sizeof(operatorRows) / sizeof(operatorRows[0]));
}

KwEOperator operatorOf(int tokenKind, const QString &word)
{
    if (tokenKind != TK_BIGOP && tokenKind != TK_MODIFIER)
        return KwEOperator::None;
    for (const KwEOperatorWord &row : operatorRows) {
        if (row.tokenKind == tokenKind && word == QLatin1String(row.word))
            return row.meaning;
    }
    return KwEOperator::None;
}

KwEBracketForm bracketFormOfText(const QString &text)
{
    if (text.size() == 1 && text.at(0) == QLatin1Char(','))
        return KwEBracketForm::Grouping;
    if (text.isEmpty())
        return KwEBracketForm::Hidden;
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
        return KwEBracketForm::Bars;
    if (text == QLatin1String("[|,|]"))
        return KwEBracketForm::DoubleBars;
    return KwEBracketForm::Pair;
}
