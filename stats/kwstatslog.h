#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the stats library, category "kw.stats". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.stats.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwStatsLog)
