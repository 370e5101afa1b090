/*
 * Defines the figures library's logging category, with warnings and above on by default.
 */
#include "figures/kwfigureslog.h"

Q_LOGGING_CATEGORY(kwFiguresLog, "kw.figures", QtWarningMsg)
