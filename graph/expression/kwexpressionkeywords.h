#pragma once

#include <QtCore/QString>

// One function name of the expression reader: its upper-case name, the one lower-case
// letter that stands for it once the name is replaced, its item code, and whether the
// function takes or gives an angle.
struct KwExpressionKeyword
{
    const char *name;
    char letter;
    int code;
    bool angle;
};

// The 43 names in the order they are replaced, so that longer names go before the
// names inside them ("ARCCOSEC" before "COS", "SQRT" before "SR").
const KwExpressionKeyword *expressionKeywords(int *count);
