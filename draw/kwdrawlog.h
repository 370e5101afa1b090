#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the draw library, category "kw.draw". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.draw.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwDrawLog)
