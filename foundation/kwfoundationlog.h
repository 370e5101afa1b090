#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the foundation library, category "kw.foundation". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.foundation.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwFoundationLog)
