/*
 * Defines the kw.text logging category, which by default passes warnings and worse.
 */
#include "text/kwtextlog.h"

Q_LOGGING_CATEGORY(kwTextLog, "kw.text", QtWarningMsg)
