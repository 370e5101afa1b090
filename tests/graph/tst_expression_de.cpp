#include "kwtest.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs under a German locale: the decimal point is ',' and the list separator ';'.
class TstExpressionDe : public QObject
{
    Q_OBJECT

private slots:
    void localeSeparators();
};

void TstExpressionDe::localeSeparators()
{
    KwFunction5 f;
    f.readExpression(QStringLiteral("1,5X"), f.program);
    QCOMPARE(f.program.count(), 3);
    QCOMPARE(f.program.kindAt(0), int(KwItem::Number));
    QCOMPARE(f.program.valueAt(0), 1.5);
    QCOMPARE(f.program.kindAt(1), int(KwItem::Multiply));
    QCOMPARE(f.program.kindAt(2), int(KwItem::X));
    // Texts for the algebra program keep '.' as the decimal point.
    QCOMPARE(f.program.toAlgebraText(), QStringLiteral("1.5*x"));

    KwExecArray pair;
    f.readExpression(QStringLiteral("(1;2)"), pair);
    QCOMPARE(pair.kindAt(2), int(KwItem::Comma));
    QCOMPARE(pair.valueAt(3), 2.0);

    toPostfix(f.program, false);
    f.setCurrentProgram(&f.program);
    QCOMPARE(f.evaluate(4.0).y, 6.0);
}

KW_TEST_MAIN(TstExpressionDe)
#include "tst_expression_de.moc"
