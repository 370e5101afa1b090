/*
 * Sets up a line and a rectangle by their control points and compares the texts of their
 * variables, which count in centimetres of 1000 page units.
 */
#include "kwtest.h"

#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfigrectangle.h"

#include <QtTest/QtTest>

// Measurement texts under a locale with a decimal comma: the point separator becomes ';'.
class TestLineVariablesDe : public QObject
{
    Q_OBJECT

private slots:
    void decimalComma();
};

void TestLineVariablesDe::decimalComma()
{
    KwFigLine line;
    line.setControlPointPosition(0, KwVector(12340, 6700));
    line.setControlPointPosition(1, KwVector(13840, 6700));
    line.UpdateGeometryInfo();
    QCOMPARE(line.variableValue(QStringLiteral("$start")), QStringLiteral("(12,34;6,7)"));
    // 13840 - 12340 = 1500 units, which is 1.5 cm.
    QCOMPARE(line.variableValue(QStringLiteral("$length")), QStringLiteral("1,5"));
    KwFigRectangle rectangle;
    rectangle.setControlPointPosition(0, KwVector(0, 0));
    rectangle.setControlPointPosition(1, KwVector(2500, 0));
    rectangle.setControlPointPosition(2, KwVector(2500, 1000));
    rectangle.setControlPointPosition(3, KwVector(0, 1000));
    // 2500 by 1000 units is 2.5 cm by 1 cm, so 2.5 square centimetres.
    QCOMPARE(rectangle.variableValue(QStringLiteral("$area")), QStringLiteral("2,5"));
}

KW_TEST_MAIN(TestLineVariablesDe)
#include "tst_linevariables_de.moc"
