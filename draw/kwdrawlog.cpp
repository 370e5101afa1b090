/*
 * Defines the draw library's logging category, with warnings and above enabled.
 */
#include "draw/kwdrawlog.h"

Q_LOGGING_CATEGORY(kwDrawLog, "kw.draw", QtWarningMsg)
