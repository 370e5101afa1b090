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

namespace {
// Whether text is the literal, compared in place: most groups' texts are told at once by
// their length, and the library's comparison is a call of its own.
template <size_t N>
bool isText(const QString &text, const char16_t (&literal)[N])
{
    if (text.size() != int(N - 1))
        return false;
    const QChar *c = text.constData();
    for (size_t i = 0; i + 1 < N; ++i) {
        if (c[i].unicode() != literal[i])
            return false;
    }
    return true;
}
}

KwEBracketForm bracketFormOfText(const QString &text)
{
    if (isText(text, u","))
        return KwEBracketForm::Grouping;
    if (text.isEmpty())
        return KwEBracketForm::Hidden;
    if (isText(text, u"|,|") || isText(text, u"|[,]|"))
        return KwEBracketForm::Bars;
    if (isText(text, u"[|,|]"))
        return KwEBracketForm::DoubleBars;
    return KwEBracketForm::Pair;
}
