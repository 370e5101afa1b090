/*
 * Defines the equation library's logging category, passing warnings and above by default.
 */
#include "equation/kwequationlog.h"

Q_LOGGING_CATEGORY(kwEquationLog, "kw.equation", QtWarningMsg)
