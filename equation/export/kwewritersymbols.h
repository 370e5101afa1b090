#pragma once

#include <QtCore/QString>

// Symbol characters the writers turn into a format's own words; a text that is not
// exactly one of the table's characters comes back unchanged.
namespace KwEWriterSymbols {
QString latex(const QString &text);
QString starMath(const QString &text);
// A function name as LaTeX writes an operator: its own command where LaTeX has one
// ("\\cos", "\\log"), otherwise "\\operatorname{name}"; both are spaced as operators.
QString latexOperator(const QString &name);
}
