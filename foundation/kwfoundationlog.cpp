/*
 * Defines the category for the library's diagnostic lines, quiet below warnings by default.
 */
#include "foundation/kwfoundationlog.h"

Q_LOGGING_CATEGORY(kwFoundationLog, "kw.foundation", QtWarningMsg)
