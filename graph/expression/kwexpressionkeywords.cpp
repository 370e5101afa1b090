/*
 * Holds a constant table that maps function names to a letter, an item code and an angle flag, and
 * hands it out with its length; several names may share a letter and code, as SQRT and SR do with
 * 'e'.
 */
#include "graph/expression/kwexpressionkeywords.h"

#include "graph/expression/kwexec.h"

namespace {

using namespace KwItem;

// Order matters: "SIGN3" is listed before "SIGN" so that it is taken whole as 'r'; the other way
// round, the 3 would stay behind the letter.
const KwExpressionKeyword keywords[] = {
    {"NORMAL", 'a', Normal, false},
    {"ASEC", 't', Asec, true},
    {"ACOSEC", 'y', Acosec, true},
    {"ACOT", 'z', Acot, true},
    {"ARCSEC", 't', Asec, true},
    {"ARCCOSEC", 'y', Acosec, true},
    {"ARCCOT", 'z', Acot, true},
    {"COSEC", 'b', Cosec, true},
    {"SIGN0", 'r', Sign, false},
    {"SIGN1", 'r', Sign, false},
    {"SIGN2", 'r', Sign, false},
    {"SIGN3", 'r', Sign, false},
    {"SIGN4", 'r', Sign, false},
    {"SIGN5", 'r', Sign, false},
    {"SIGN6", 'r', Sign, false},
    {"SIGN7", 'r', Sign, false},
    {"SIGN8", 'r', Sign, false},
    {"SIGN9", 'r', Sign, false},
    {"LOG\\", 'c', LogBase, false},
    {"GINT", 'd', Gint, false},
    {"SQRT", 'e', Sqrt, false},
    {"SIGN", 'r', Sign, false},
    {"COSH", 'f', Cosh, true},
    {"SINH", 'g', Sinh, true},
    {"TANH", 'h', Tanh, true},
    {"ASIN", 'v', Asin, true},
    {"ACOS", 'w', Acos, true},
    {"ATAN", 'x', Atan, true},
    {"ARCSIN", 'v', Asin, true},
    {"ARCCOS", 'w', Acos, true},
    {"ARCTAN", 'x', Atan, true},
    {"SIN", 'i', Sin, true},
    {"COS", 'j', Cos, true},
    {"TAN", 'k', Tan, true},
    {"ABS", 'l', Abs, false},
    {"SGN", 'm', Sgn, false},
    {"EXP", 'n', Exp, false},
    {"LOG", 'o', Log, false},
    {"SEC", 'p', Sec, true},
    {"COT", 'q', Cot, true},
    {"CIS", 's', Cis, true},
    {"SR", 'e', Sqrt, false},
    {"LN", 'u', Ln, false},
};

} // namespace

// count must not be null, as it is written without a check.
const KwExpressionKeyword *expressionKeywords(int *count)
{
    *count = int(sizeof(keywords) / sizeof(keywords[0]));
    // The table has static storage, so the pointer stays valid and must not be freed.
    return keywords;
}
