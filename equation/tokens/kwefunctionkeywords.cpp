/*
 * Shortens function names in a text to one-letter codes. replaceFunctionKeywords upper-cases the
 * text and then applies the table row by row; the codes are lower-case, so no later row can match
 * a code already put in.
 */
#include "equation/tokens/kwefunctionkeywords.h"

namespace {
// Order matters: a name must stand before any shorter name it contains. COSH gives "f", but with
// COS ahead of it the result would be "jH".
const KwEFunctionKeyword keywordRows[] = {
    {"NORMAL", 'a', 48, false},
    {"ASEC", 't', 64, true},
    {"ACOSEC", 'y', 65, true},
    {"ACOT", 'z', 66, true},
    {"ARCSEC", 't', 64, true},
    {"ARCCOSEC", 'y', 65, true},
    {"ARCCOT", 'z', 66, true},
    {"COSEC", 'b', 40, true},
    {"SIGN0", 'r', 59, false},
    {"SIGN1", 'r', 59, false},
    {"SIGN2", 'r', 59, false},
    {"SIGN3", 'r', 59, false},
    {"SIGN4", 'r', 59, false},
    {"SIGN5", 'r', 59, false},
    {"SIGN6", 'r', 59, false},
    {"SIGN7", 'r', 59, false},
    {"SIGN8", 'r', 59, false},
    {"SIGN9", 'r', 59, false},
    {"LOG\\", 'c', 34, false},
    {"GINT", 'd', 28, false},
    {"SQRT", 'e', 35, false},
    {"SIGN", 'r', 59, false},
    {"COSH", 'f', 36, true},
    {"SINH", 'g', 37, true},
    {"TANH", 'h', 38, true},
    {"ASIN", 'v', 24, true},
    {"ACOS", 'w', 25, true},
    {"ATAN", 'x', 26, true},
    {"ARCSIN", 'v', 24, true},
    {"ARCCOS", 'w', 25, true},
    {"ARCTAN", 'x', 26, true},
    {"SIN", 'i', 21, true},
    {"COS", 'j', 22, true},
    {"TAN", 'k', 23, true},
    {"ABS", 'l', 27, false},
    {"SGN", 'm', 60, false},
    {"EXP", 'n', 31, false},
    {"LOG", 'o', 33, false},
    {"SEC", 'p', 39, true},
    {"COT", 'q', 41, true},
    {"CIS", 's', 42, true},
    {"SR", 'e', 35, false},
    {"LN", 'u', 32, false},
};
}

const KwEFunctionKeyword *functionKeywords()
{
    // The table has no end marker, so a walk through it must stop at functionKeywordCount.
    return keywordRows;
}

int functionKeywordCount()
{
    return int(sizeof(keywordRows) / sizeof(keywordRows[0]));
}

QString replaceFunctionKeywords(const QString &text)
{
    QString out = text.toUpper();
    // For example, "sinh(x)" becomes "SINH(X)" and then "g(X)".
    for (const KwEFunctionKeyword &row : keywordRows)
        out.replace(QLatin1String(row.name), QString(QLatin1Char(row.code)));
    return out;
}
