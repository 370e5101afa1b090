#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the equationapp library, category "kw.equationapp". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.equationapp.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwEquationAppLog)
