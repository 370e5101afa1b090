#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the shell library, category "kw.shell". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.shell.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwShellLog)
