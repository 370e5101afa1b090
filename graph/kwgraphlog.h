#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the graph library, category "kw.graph". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.graph.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwGraphLog)
