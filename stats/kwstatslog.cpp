/*
 * Defines the stats library's log category, enabled from warnings upward by default.
 */
#include "stats/kwstatslog.h"

Q_LOGGING_CATEGORY(kwStatsLog, "kw.stats", QtWarningMsg)
