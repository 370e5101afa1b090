/*
 * Defines the logging category once, enabled by default from warnings upward.
 */
#include "equationapp/kwequationapplog.h"

Q_LOGGING_CATEGORY(kwEquationAppLog, "kw.equationapp", QtWarningMsg)
