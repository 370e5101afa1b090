#pragma once

#include "equation/tokens/kwetokenkind.h"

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

// What a bracket group's text says: TK_GROUP holds its opening and closing bracket texts
// around a comma. Resolved with the kind and text, as the operator words are, so that no
// later stage compares the texts.
enum class KwEBracketForm : unsigned char {
    None,       // no group
    Grouping,   // ",": the invisible pair the parse puts round an operand
    Hidden,     // "": brackets that are not drawn (an overlined group)
    Bars,       // "|,|" or "|[,]|": absolute value
    DoubleBars, // "[|,|]"
    Pair,       // any other text: its first and last characters are the brackets
};

// The form of a group's text that is not the grouping comma.
KwEBracketForm bracketFormOfText(const QString &text);

// The form of text on a token of tokenKind; None for every kind but TK_GROUP.
inline KwEBracketForm bracketFormOf(int tokenKind, const QString &text)
{
    if (tokenKind != TK_GROUP)
        return KwEBracketForm::None;
    // Most groups are the parse's own grouping pairs.
    if (text.size() == 1 && text.at(0) == QLatin1Char(','))
        return KwEBracketForm::Grouping;
    return bracketFormOfText(text);
}

// The operators that take the expression after them as their operand (child row 2).
inline bool takesOperand(KwEOperator op)
{
    return op == KwEOperator::Integral || op == KwEOperator::Sum || op == KwEOperator::Product;
}
