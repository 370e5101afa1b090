#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the text library, category "kw.text". They are off unless a logging
// rule turns them on, e.g. QT_LOGGING_RULES="kw.text.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwTextLog)
