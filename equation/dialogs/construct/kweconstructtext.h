#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The equation texts of the construct dialogs, built from the fields as typed. The
// callers (the drawing program's text editor and annotation dialog, the equation
// program's button bar) read the dialog's fields and insert what these return.
// Cells of a column are separated by the caller's separator: the system list separator
// ("," or ";") in the drawing program, always "&" in the equation program.
namespace KwEConstructText {

// One column of cells, top to bottom: each filled cell is "(" text ")", preceded by the
// separator unless it is the top cell (the separator goes by position, so a column
// whose top cell is empty starts with it). A column of at most 2 characters gives
// nothing; a longer one is followed by two blanks.
QString column(const QStringList &cells, const QString &separator);

QString bounds(const QString &subject, const QString &lower, const QString &upper);
QString columnVector(const QStringList &cells, const QString &separator);
QString combination(const QString &first, const QString &letter, const QString &second);
QString derivativeAtPoint(const QString &function, const QString &point);
QString integral(const QString &lower, const QString &upper);
QString limit(const QString &variable, const QString &limit);
// columns[c][r]: the cell of row r in column c, columns left to right.
QString matrix(const QList<QStringList> &columns, const QString &separator);
QString nthRoot(const QString &root, const QString &subject);
QString piecewise(const QStringList &functions, const QStringList &domains, const QString &separator);
QString sum(const QString &lower, const QString &upper);
QString product(const QString &lower, const QString &upper);

// mantissa "E" exponent when either is filled; else the number in decimal written as
// m "E" e with 1 <= |m| < 10; else selected followed by "1.2E5". A decimal of 0, or one
// that is no readable number, gives selected unchanged.
QString scientific(const QString &mantissa, const QString &exponent, const QString &decimal,
                   const QString &selected);
// A finite, non-zero value as m "E" e with 1 <= |m| < 10, m written with at most the
// given decimals (2.99792458E8, 2.5E-2), both in the user's locale.
QString scientificNumber(double value, int decimals);

}
