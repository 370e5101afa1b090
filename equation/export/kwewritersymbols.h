#pragma once

#include <QtCore/QString>

// Symbol characters the writers turn into a format's own words; a text that is not
// exactly one of the table's characters comes back unchanged.
namespace KwEWriterSymbols {
QString latex(const QString &text);
QString starMath(const QString &text);
}
