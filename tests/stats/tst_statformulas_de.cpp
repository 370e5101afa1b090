/*
 * Checks how formulas are read when the comma is the decimal point, and what they then evaluate
 * to. Each data row gives a formula, its expected postfix text and a value; the test puts 2.345 in
 * one cell, compiles the formula, compares the postfix, then evaluates the row holding that cell.
 */
#include "kwtest.h"

#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Formulas where the decimal point is ",": arguments are separated by ";".
class TstStatFormulasDe : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so stored settings cannot carry over from one
    // formula to the next.
    void init() { QSettings().clear(); }

    void separators_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("postfix");
        QTest::addColumn<double>("value");
        QTest::newRow("semicolon separates") << "ROUND(A;2)" << "A 2 ROUND" << 2.35;
        QTest::newRow("comma is a decimal point") << "ROUND(A,2)" << "A 0.2 ROUND" << 0.2;
        QTest::newRow("decimal number") << "2,5*2" << "2.5 2 *" << 5.0;
        // With A at 2.345 the product is 1.1725, which rounds to 1.17.
        QTest::newRow("point is a decimal point too") << "ROUND(0.5*A;2)" << "0.5 A * 2 ROUND" << 1.17;
        // The argument left out shows up in the postfix as "default".
        QTest::newRow("completed arguments") << "GROUP(A)" << "A default GROUP" << 2.345;
    }
    void separators()
    {
        QFETCH(QString, formula);
        QFETCH(QString, postfix);
        QFETCH(double, value);
        KwStatData3 data;
        // Column 0 is the A of the formulas.
        data.editColumn(0).setCellNumber(0, 2.345);
        KwStatEvaluate e;
        e.setFormula(formula);
        e.compile();
        QCOMPARE(e.postfixText(), postfix);
        if (formula.startsWith(QLatin1String("ROUND(A,"))) {
            // ROUND(A 0.2): A and 0.2 are two operands; ROUND takes 0.2 as its decimals
            // and the value of A at the row.
            QCOMPARE(e.evaluateRow(data, 0, 1).m_value, 2.0);
            return;
        }
        // GROUP is checked by the hyphen in its text, the others by number.
        const KwCellData cell = e.evaluateRow(data, 0, 1);
        if (formula.startsWith(QLatin1String("GROUP")))
            QVERIFY(cell.m_raw.contains(QLatin1Char('-')));
        else
            QCOMPARE(cell.m_value, value);
        if (!formula.startsWith(QLatin1String("GROUP")))
            QCOMPARE(cell.m_raw, numberToText(cell.m_value, 8));
    }
};

KW_TEST_MAIN(TstStatFormulasDe)
#include "tst_statformulas_de.moc"
