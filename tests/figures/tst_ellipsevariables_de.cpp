#include "kwtest.h"

#include "figures/ellipses/kwfigellipse4c.h"

#include <QtTest/QtTest>

// Ellipse measurement texts under a locale with a decimal comma: the points take ';'
// between their coordinates.
class TestEllipseVariablesDe : public QObject
{
    Q_OBJECT

private slots:
    void decimalComma();
};

void TestEllipseVariablesDe::decimalComma()
{
    KwFigEllipse4C ellipse;
    // Centre (1.5, 2) cm; semi-axes 0.5 cm across and 0.3 cm down.
    ellipse.setControlPointPosition(0, KwVector(1000, 1700));
    ellipse.setControlPointPosition(1, KwVector(2000, 1700));
    ellipse.setControlPointPosition(2, KwVector(2000, 2300));
    ellipse.setControlPointPosition(3, KwVector(1000, 2300));
    ellipse.UpdateGeometryInfo();
    QCOMPARE(ellipse.variableValue(QStringLiteral("$centre")), QStringLiteral("(1,5;2)"));
    QCOMPARE(ellipse.variableValue(QStringLiteral("$focus1")), QStringLiteral("(1,9;2)"));
    QCOMPARE(ellipse.variableValue(QStringLiteral("$majoraxis")), QStringLiteral("0,5"));
    QCOMPARE(ellipse.variableValue(QStringLiteral("$eccentricity")), QStringLiteral("0,8"));
}

KW_TEST_MAIN(TestEllipseVariablesDe)
#include "tst_ellipsevariables_de.moc"
