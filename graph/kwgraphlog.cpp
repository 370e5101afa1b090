/*
 * Warnings and above are on by default; debug and info lines are not.
 */
#include "graph/kwgraphlog.h"

Q_LOGGING_CATEGORY(kwGraphLog, "kw.graph", QtWarningMsg)
