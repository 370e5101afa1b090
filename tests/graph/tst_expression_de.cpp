#include "kwtest.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwparameterrange.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs under a German locale: the decimal point is ',' and the list separator ';'.
class TstExpressionDe : public QObject
{
    Q_OBJECT

private slots:
    void localeSeparators();
    void otherConventionIsNamed();
    void numberLineInfiniteEnd_data();
    void numberLineInfiniteEnd();
};

void TstExpressionDe::localeSeparators()
{
    KwFunction5 f;
    f.readExpression(QStringLiteral("1,5X"), f.program());
    QCOMPARE(f.program().count(), 3);
    QCOMPARE(f.program().kindAt(0), int(KwItem::Number));
    QCOMPARE(f.program().valueAt(0), 1.5);
    QCOMPARE(f.program().kindAt(1), int(KwItem::Multiply));
    QCOMPARE(f.program().kindAt(2), int(KwItem::X));
    // Texts for the algebra program keep '.' as the decimal point.
    QCOMPARE(f.program().toAlgebraText(), QStringLiteral("1.5*x"));

    KwExecArray pair;
    f.readExpression(QStringLiteral("(1;2)"), pair);
    QCOMPARE(pair.kindAt(2), int(KwItem::Comma));
    QCOMPARE(pair.valueAt(3), 2.0);

    toPostfix(f.program(), false);
    f.setCurrentProgram(&f.program());
    QCOMPARE(f.evaluate(4.0).y, 6.0);
}

// A function typed as a decimal-point machine types it draws nothing here; the message
// names this machine's separators.
void TstExpressionDe::otherConventionIsNamed()
{
    const QString message = QStringLiteral("Here the decimal point is \",\" and the list separator \";\"");
    QCOMPARE(KwFunction5::readMessage(QStringLiteral("y=0.5x^2-1.25;[0,2]")), message);
    QCOMPARE(KwFunction5::readMessage(QStringLiteral("(1.5,2.5)")), message);
    QCOMPARE(KwFunction5::readMessage(QStringLiteral("y=0,5x^2-1,25:[0;2]")), QString());
    // '.' between digits is a decimal point here too.
    QCOMPARE(KwFunction5::readMessage(QStringLiteral("y=0.5x^2-1.25")), QString());
}

// Interval notation with an infinite end, its bounds parted by this machine's list
// separator.
void TstExpressionDe::numberLineInfiniteEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("lowerEnd");
    QTest::addColumn<int>("upperEnd");
    QTest::newRow("to infinity") << QString::fromUtf8("(2,5; \u221e)") << 2.5 << 100000.0
                                 << int(KwParameterRange::OpenEnd) << int(KwParameterRange::InitialEnd);
    QTest::newRow("from minus infinity") << "(-inf; -1,5]" << -100000.0 << -1.5
                                         << int(KwParameterRange::InitialEnd) << int(KwParameterRange::ClosedEnd);
}

void TstExpressionDe::numberLineInfiniteEnd()
{
    QFETCH(QString, text);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, lowerEnd);
    QFETCH(int, upperEnd);
    KwNumberLineRange line;
    QVERIFY(line.read(text));
    QVERIFY(line.range.valid);
    QCOMPARE(line.range.minimum, minimum);
    QCOMPARE(line.range.maximum, maximum);
    QCOMPARE(line.range.lowerEnd, lowerEnd);
    QCOMPARE(line.range.upperEnd, upperEnd);
}

KW_TEST_MAIN(TstExpressionDe)
#include "tst_expression_de.moc"
