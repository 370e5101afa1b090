/*
 * Defines the shell's logging category, passing warnings and worse by default.
 */
#include "shell/kwshelllog.h"

Q_LOGGING_CATEGORY(kwShellLog, "kw.shell", QtWarningMsg)
