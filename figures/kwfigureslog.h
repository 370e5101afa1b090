#pragma once

#include <QtCore/QLoggingCategory>

// Debug lines of the figures library, category "kw.figures". They are off unless a
// logging rule turns them on, e.g. QT_LOGGING_RULES="kw.figures.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kwFiguresLog)
