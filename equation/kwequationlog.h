#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the equation library, category "kw.equation". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.equation.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwEquationLog)
