#include "kwtest.h"

#include "equationapp/kwequationevaluator.h"

#include <QtTest/QtTest>

#include <cmath>

class TestEquationEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<double>("expected");
        QTest::newRow("sum") << "2+3" << true << 5.0;
        QTest::newRow("precedence") << "2+3*4-6/2" << false << 11.0;
        QTest::newRow("negative power") << "2^(-3)" << false << 0.125;
        QTest::newRow("fraction") << "(1+2)/(4-1)" << true << 1.0;
        QTest::newRow("sine of 90 degrees") << "sin(90)" << true << 1.0;
        QTest::newRow("sine of 30 radians") << "sin(30)" << false << -0.9880316240928618;
        // The degree mark wins over the radians switch; the factor is not exactly pi/180.
        QTest::newRow("degree mark sine") << "sin(30`)" << false << 0.500000000024394;
        QTest::newRow("degree mark tangent") << "tan(45`)" << false << 1.0000000000845037;
        QTest::newRow("inverse in degrees") << "arctan(1)" << true << 44.999999997579145;
        QTest::newRow("power of a sine") << "sin^2(30)" << true << 0.25000000002439404;
        QTest::newRow("x counts as 0") << "x+2" << true << 2.0;
        QTest::newRow("y counts as 0") << "y+2" << true << 2.0;
        QTest::newRow("theta counts as 0") << "th+2" << true << 2.0;
        // t and the constants push nothing; an operator takes 0 for what is missing.
        QTest::newRow("t pushes nothing") << "t+5" << true << 5.0;
        QTest::newRow("constant then number") << "a+2" << true << 2.0;
        QTest::newRow("number times constant") << "2a" << true << 0.0;
        QTest::newRow("pi") << "2pi" << false << 2 * M_PI;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("one over zero") << "1/0" << true << emptyValue;
        QTest::newRow("inside a larger expression") << "3+2*(1/0)-4" << true << emptyValue;
        QTest::newRow("log of zero") << "log(0)" << true << emptyValue;
        QTest::newRow("tangent pole") << "tan(90)" << true << emptyValue;
    }

    void values()
    {
        QFETCH(QString, text);
        QFETCH(bool, degrees);
        QFETCH(double, expected);
        KwEquationEvaluator evaluator;
        evaluator.degrees = degrees;
        const double value = evaluator.evaluateText(text);
        QVERIFY2(value == expected || std::fabs(value - expected) < 1e-12 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QStringLiteral("%1 -> %2 (calculator text %3)")
                                .arg(text).arg(value, 0, 'g', 17).arg(evaluator.calculatorText())));
    }

    void degreeMark()
    {
        KwEquationEvaluator evaluator;
        evaluator.degrees = false;
        const double cosine = evaluator.evaluateText(QStringLiteral("cos(90`)"));
        QVERIFY(evaluator.degrees);
        QVERIFY(!evaluator.calculatorText().contains(QLatin1Char('`')));
        QVERIFY2(cosine < -8.4e-11 && cosine > -8.5e-11, qPrintable(QString::number(cosine)));
        QCOMPARE(kwEquationDegreeFactor, 3.1415926537588006 / 180);
        QVERIFY(kwEquationDegreeFactor != M_PI / 180);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("x") << "x" << 1;
        QTest::newRow("t") << "t" << 5;
        QTest::newRow("a") << "a" << 7;
        QTest::newRow("k") << "k" << 63;
        QTest::newRow("plus") << "+" << 18;
        QTest::newRow("tilde has no code") << "~" << 0;
        QTest::newRow("unknown") << "?" << 0;
    }

    void codes()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(KwEquationEvaluator::codeOfName(name), code);
    }

    // The tilde is no operator here: the program ends where it stands.
    void tildeEndsTheProgram()
    {
        KwEquationEvaluator evaluator;
        evaluator.tokenize(QStringLiteral("2~3"));
        QCOMPARE(evaluator.program().countKind(KwItem::Tilde), 0);
        QCOMPARE(evaluator.program().kindAt(0), int(KwItem::Number));
        QCOMPARE(evaluator.program().findItem(KwItem::End), 2);
        QCOMPARE(KwEquationEvaluator().evaluateText(QStringLiteral("3~4")), 0.0);
    }

    // Deep texts never write past the stacks: within their 199 slots they are evaluated,
    // beyond them they are undefined (each bracket level here holds two operators).
    void deepNesting_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<double>("expected");
        QTest::newRow("90 levels") << 90 << 91.0;
        QTest::newRow("150 levels") << 150 << emptyValue;
        QTest::newRow("300 levels") << 300 << emptyValue;
    }

    void deepNesting()
    {
        QFETCH(int, depth);
        QFETCH(double, expected);
        QString nested = QStringLiteral("1");
        for (int i = 0; i < depth; ++i)
            nested = QStringLiteral("1+(") + nested + QLatin1Char(')');
        KwEquationEvaluator evaluator;
        QCOMPARE(evaluator.evaluateText(nested), expected);

        QString brackets = QString(depth, QLatin1Char('(')) + QStringLiteral("2") + QString(depth, QLatin1Char(')'));
        const double plain = KwEquationEvaluator().evaluateText(brackets);
        QVERIFY2(plain == 2.0 || plain == emptyValue, qPrintable(QString::number(plain)));

        QString tower = QStringLiteral("1");
        for (int i = 0; i < depth; ++i)
            tower += QStringLiteral("^(1");
        tower += QString(depth, QLatin1Char(')'));
        const double power = KwEquationEvaluator().evaluateText(tower);
        QVERIFY2(power == 1.0 || power == emptyValue, qPrintable(QString::number(power)));
    }

    // Typed texts of every shape come back as a number or the undefined value.
    void fuzzedTexts()
    {
        const QString alphabet = QStringLiteral("0123456789.+-*/^()xytab`~ sincotaqrlge|,=<>");
        QRandomGenerator random(2411);
        for (int round = 0; round < 400; ++round) {
            QString text;
            for (int i = 0, n = int(random.bounded(40)); i < n; ++i)
                text += alphabet.at(int(random.bounded(alphabet.size())));
            KwEquationEvaluator evaluator;
            evaluator.degrees = random.bounded(2) == 0;
            const double value = evaluator.evaluateText(text);
            Q_UNUSED(value);
        }
    }
};

KW_TEST_MAIN(TestEquationEvaluator)
#include "tst_equationevaluator.moc"
