#pragma once

#include <QtCore/QString>

// One row of the function-keyword table: the upper-case name the expression
// preparation replaces, the one-letter code it becomes, the evaluator's function id,
// and whether the function takes an angle (trigonometric, inverse trigonometric,
// hyperbolic and CIS rows).
struct KwEFunctionKeyword
{
    const char *name;
    char code;
    int id;
    bool angle;
};

// The 43 rows in replacement order: a name that contains another comes first. Fixed
// for the whole run.
const KwEFunctionKeyword *functionKeywords();
int functionKeywordCount();
// Upper-cases text and replaces every name by its code letter, row by row.
QString replaceFunctionKeywords(const QString &text);
