#pragma once

#include <QtCore/QString>

class KwConstantLookup;
class KwEquationEngine;
class KwEToken;
class KwETokenFactory;
class KwETokenList;

// Two linear texts written back from a parsed token tree.
//
// The evaluator text is what the expression evaluator of the graph code reads:
// implicit multiplications written as "*", every argument bracketed, absolute values
// and integer parts as abs( and gint(, powers of trigonometric functions and
// logarithms to a base rewritten into forms it accepts.
//
// The calculator text is the bracket notation of the equation text itself, with
// the graph constants a, b, c, d and m replaced by their values.
//
// Both use the system locale's list separator between arguments. Invisible grouping
// brackets (empty bracket tokens) are written as nothing.

// negateMinus writes every "-" as "-1*".
QString evaluatorText(const KwEquationEngine &engine, bool negateMinus);
// engine, when given, is the one that parsed the row: symbols are written as typed
// through its tables (without it a key is taken as the run of letters or of signs
// it starts with).
QString evaluatorText(const KwETokenList &row, bool topLevel,
                      const KwEquationEngine *engine = nullptr);
QString evaluatorText(const KwEToken &token, bool topLevel,
                      const KwEquationEngine *engine = nullptr);

// Every "\" is dropped when the engine's options have subscriptPass set.
QString calculatorText(const KwEquationEngine &engine);
QString calculatorText(const KwETokenList &row, const KwEquationEngine *engine = nullptr);
QString calculatorText(const KwEToken &token, const KwEquationEngine *engine = nullptr);

// Puts the values of the constants into the row and its child rows: a letter token
// a, b, c, d or m whose constant's replace flag was set becomes a number ("x+a" with
// a = -2 becomes x - 2). Every flag looked at is set afterwards. Returns false.
bool substituteConstantValues(KwETokenList &row, KwConstantLookup *constants,
                              KwETokenFactory *factory);

// The text parsed with the options of optionSet (quoted text on), constants put in,
// written as calculator text; the text unchanged when constants is null.
QString substituteConstants(const QString &text, KwConstantLookup *constants, int optionSet);
