/*
 * Compares the strings built by the KwEConstructText functions with literal expected texts, so a
 * change of one space or bracket fails. The cell list checks pass a separator in explicitly and
 * pick the function to call by a kind word, since a whole grid is awkward to keep in a table
 * column. The fixed forms are built while their table is filled, and the scientific notation
 * checks pass four strings per row. Only the last check depends on the locale the process runs
 * under.
 */
#include "equation/dialogs/construct/kweconstructtext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using namespace KwEConstructText;

namespace {
// Null strings stand for fields left untouched; a count of 0 gives an empty list.
QStringList blanks(int count)
{
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells.append(QString());
    return cells;
}

// A 7 x 8 grid given as rows of cells (row 0 first), as the matrix dialog shows it.
QList<QStringList> columnsOf(const QList<QStringList> &rows)
{
    // Turns rows into the column lists that matrix() takes and pads to 8 columns of 7 cells.
    // {{"1","2"},{"3","4"}} gives a first column of "1", "3" and five null strings, then "2", "4"
    // and five more, then six blank columns. Rows past the seventh and cells past the eighth are
    // dropped.
    QList<QStringList> columns;
    for (int c = 0; c < 8; ++c) {
        QStringList cells;
        for (int r = 0; r < 7; ++r)
            cells.append(r < rows.size() && c < rows.at(r).size() ? rows.at(r).at(c) : QString());
        columns.append(cells);
    }
    return columns;
}
}

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TstConstructText : public QObject
{
    Q_OBJECT
private slots:
    void cellLists_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // Two spaces follow each filled column, the last one too, so they also stand before the
        // closing bracket.
        const QString two = QStringLiteral("  ");
        QTest::newRow("matrix comma") << "," << "matrix2x2" << "[(1),(3)" + two + "(2),(4)" + two + "]";
        QTest::newRow("matrix semicolon") << ";" << "matrix2x2" << "[(1);(3)" + two + "(2);(4)" + two + "]";
        QTest::newRow("matrix ampersand") << "&" << "matrix2x2" << "[(1)&(3)" + two + "(2)&(4)" + two + "]";
        QTest::newRow("matrix empty") << "," << "matrixEmpty" << "[]";
        // The one filled cell is in row 1 of column 0. Its separator is written although nothing
        // stands before it, so a leading separator tells that row 0 was blank.
        QTest::newRow("separator by position") << "," << "matrixC10" << "[,(7)" + two + "]";
        // A cell holding one space is not empty: it is written in brackets and makes its column
        // count as filled.
        QTest::newRow("blank cell counts") << "," << "matrixBlank" << "[( )" + two + "]";
        QTest::newRow("vector") << "," << "vector" << "((5),(6)" + two + ")";
        QTest::newRow("vector ampersand") << "&" << "vector" << "((5)&(6)" + two + ")";
        QTest::newRow("vector empty") << "," << "vectorEmpty" << "()";
        // The expressions come first as one list and the conditions as a second, each closed by
        // two spaces. The opening brace with its spaces and the final # stay even when both lists
        // are blank.
        QTest::newRow("piecewise") << "," << "piecewise" << "{  (x),(-x)" + two + "(x>0),(x<=0)" + two + "#";
        QTest::newRow("piecewise semicolon") << ";" << "piecewise" << "{  (x);(-x)" + two + "(x>0);(x<=0)" + two + "#";
        QTest::newRow("piecewise empty") << "," << "piecewiseEmpty" << "{  #";
    }
    void cellLists()
    {
        QFETCH(QString, separator);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QString text;
        // A kind that matches no branch leaves text null, and the comparison then fails because
        // each expected string has at least two characters.
        if (kind == QLatin1String("matrix2x2"))
            text = matrix(columnsOf({{"1", "2"}, {"3", "4"}}), separator);
        else if (kind == QLatin1String("matrixEmpty"))
            text = matrix(columnsOf({}), separator);
        else if (kind == QLatin1String("matrixC10"))
            text = matrix(columnsOf({{}, {"7"}}), separator);
        else if (kind == QLatin1String("matrixBlank"))
            text = matrix(columnsOf({{" "}}), separator);
        else if (kind == QLatin1String("vector"))
            text = columnVector({"5", "6", "", "", "", "", ""}, separator);
        else if (kind == QLatin1String("vectorEmpty"))
            text = columnVector(blanks(7), separator);
        else if (kind == QLatin1String("piecewise"))
            text = piecewise({"x", "-x", "", "", ""}, {"x>0", "x<=0", "", "", ""}, separator);
        else if (kind == QLatin1String("piecewiseEmpty"))
            text = piecewise(blanks(5), blanks(5), separator);
        QCOMPARE(text, expected);
    }

    void fixedForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The functions under test run here, while the table is filled; fixedForms() only compares
        // the finished strings.
        QTest::newRow("bounds") << bounds("x^2", "1", "3") << "[x^2]1,3";
        QTest::newRow("combination") << combination("4", "C", "2") << "4C2";
        QTest::newRow("permutation") << combination("4", "P", "2") << "4P2";
        QTest::newRow("derivative") << derivativeAtPoint("x^2", "x=") << "d/dx x^2 @(x=)";
        QTest::newRow("integral") << integral("0", "1") << "int(0,1)";
        // Empty limits still leave the comma in place.
        QTest::newRow("integral empty") << integral("", "") << "int(,)";
        QTest::newRow("limit") << limit("x", "0") << "lim(x->0)";
        QTest::newRow("root") << nthRoot("3", "x+1") << "(3)root(x+1)";
        QTest::newRow("sum") << sum("i=1", "10") << "sigma(i=1,10)";
        QTest::newRow("product") << product("i=1", "10") << "product(i=1,10)";
    }
    void fixedForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void scientific_data()
    {
        QTest::addColumn<QString>("mantissa");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        // 1500 is 1.5 times ten to the power 3. The selection is replaced by the result, not put
        // in front of it.
        QTest::newRow("selection converted") << "" << "" << "1500" << "1500" << "1.5E3";
        QTest::newRow("small") << "" << "" << "0.025" << "" << "2.5E-2";
        QTest::newRow("negative keeps sign") << "" << "" << "-150" << "" << "-1.5E2";
        QTest::newRow("power of ten") << "" << "" << "1000" << "" << "1E3";
        QTest::newRow("below one") << "" << "" << "0.001" << "" << "1E-3";
        // Rounding the mantissa 9.999999999999999 gives 10, so it has to become 1 with the
        // exponent raised from 11 to 12; otherwise the text would read 10E11.
        QTest::newRow("mantissa rounds up") << "" << "" << "999999999999.9999" << "" << "1E12";
        QTest::newRow("every digit kept") << "" << "" << "299792458" << "" << "2.99792458E8";
        QTest::newRow("small, every digit kept") << "" << "" << "0.000123456789" << "" << "1.23456789E-4";
        QTest::newRow("fraction read") << "" << "" << "3/4" << "" << "7.5E-1";
        QTest::newRow("mantissa and exponent win") << "2.3" << "3" << "1500" << "1500" << "2.3E3";
        // No mantissa is made up for a lone exponent.
        QTest::newRow("exponent alone") << "" << "4" << "" << "" << "E4";
        // Zero has no leading digit to scale by, so the selected text comes back unchanged.
        QTest::newRow("zero keeps selection") << "" << "" << "0" << "0" << "0";
        QTest::newRow("unreadable keeps selection") << "" << "" << "abc" << "abc" << "abc";
        QTest::newRow("all empty") << "" << "" << "" << "" << "1.2E5";
        // With nothing to convert, a sample number is appended to the selection, whereas a
        // converted decimal replaces it.
        QTest::newRow("all empty after selection") << "" << "" << "" << "x" << "x1.2E5";
    }
    void scientific()
    {
        QFETCH(QString, mantissa);
        QFETCH(QString, exponent);
        QFETCH(QString, decimal);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        // The qualified name is needed: inside this slot the plain name finds the slot itself,
        // which hides the function brought in by the using directive.
        QCOMPARE(KwEConstructText::scientific(mantissa, exponent, decimal, selected), expected);
    }

    // The drawing program's callers take the separator from the system locale.
    void drawingSeparatorUnderPointLocale()
    {
        QCOMPARE(KwLocaleSeparators().listSeparator(), QLatin1Char(','));
    }
};

KW_TEST_MAIN(TstConstructText)
#include "tst_constructtext.moc"
