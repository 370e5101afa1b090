#pragma once

#include <QtCore/QString>

// What a large-operator or accent word means. The parse resolves it when a token of
// kind TK_BIGOP or TK_MODIFIER gets its text (KwEToken::set, setKind, setText), and
// every later stage switches on KwEToken::operatorKind() instead of the text.
enum class KwEOperator : unsigned char {
    None, // no operator token, or a word of the options' lists the engine gives no form
    Integral,
    Sum,
    Product,
    Limit,
    Box,
    Cancel,        // struck out by one diagonal stroke
    EvaluationBar, // a bar right of the previous output, the limits below it
    Bar,
    Hat,
    Dot,
    DoubleDot,
};

// One row of the operator-word table: the word as the options' lists hold it, the
// token kind it must be cut out as (TK_BIGOP or TK_MODIFIER) and its meaning.
struct KwEOperatorWord
{
    const char *word;
    int tokenKind;
    KwEOperator meaning;
};

const KwEOperatorWord *operatorWords();
int operatorWordCount();
// The meaning of word on a token of tokenKind; None for every pair not in the table.
KwEOperator operatorOf(int tokenKind, const QString &word);

// The operators that take the expression after them as their operand (child row 2).
inline bool takesOperand(KwEOperator op)
{
    return op == KwEOperator::Integral || op == KwEOperator::Sum || op == KwEOperator::Product;
}
