#include "kwtest.h"
#include "tst_jet_sweep.h"

#include "graph/expression/kwexec.h"
#include "graph/expression/kwjet.h"
#include "graph/functions/kwfunction5.h"

#include <QtTest/QtTest>

#include <cmath>
#include <cstring>

namespace {

void compile(KwFunction5 &f, const QString &text, int angleSystem)
{
    f.setAngleSystem(angleSystem);
    f.readExpression(text, f.program());
    toPostfix(f.program(), false);
    f.setCurrentProgram(&f.program());
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Within the rounding a double leaves a composition with (sin(sinh(x^2 - 15)) in
// degrees takes the sine of -1570 radians, and its slope is sure to 1e-12 only); a wrong
// rule misses by its own size.
bool close(double mine, double truth)
{
    return std::fabs(mine - truth) <= 1e-10 * std::max(1.0, std::fabs(truth));
}

} // namespace

// A program's value with its first and second derivatives, carried through every item by
// the chain rule: against sympy's diff, and where the derivative is missing or infinite.
class TstJet : public QObject
{
    Q_OBJECT

private slots:
    void derivatives_data();
    void derivatives();
    void noDerivative_data();
    void noDerivative();
};

void TstJet::derivatives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    // Every item once, by sympy: diff(f, x) and diff(f, x, 2) at the point, 24 digits.
    QTest::newRow("sine in degrees") << "2sin(x)" << 0 << 60.0 << 1.73205080756887729352745 << 0.0174532925199432957692369
                                     << -0.000527612847941116330701944;
    QTest::newRow("power of a sum") << "(x^2+1)^3" << 1 << 0.5 << 1.953125 << 4.6875 << 16.875;
    QTest::newRow("cube root of a negative") << "x^(1/3)" << 1 << -8.0 << -2.0 << 0.0833333333333333333333333
                                             << 0.00694444444444444444444444;
    QTest::newRow("power of the variable") << "2^x" << 1 << 3.0 << 8.0 << 5.54517744447956247533786
                                           << 3.84362411134561139733682;
    QTest::newRow("variable to itself") << "x^x" << 1 << 2.0 << 4.0 << 6.77258872223978123766893 << 13.4669895001523681740063;
    QTest::newRow("quotient") << "(x-1)/(x^2+2)" << 1 << 1.5 << 0.117647058823529411764706 << 0.152249134948096885813149
                              << -0.270303277020150620801954;
    QTest::newRow("absolute value") << "abs(x^2-4)" << 1 << 1.0 << 3.0 << -2.0 << -2.0;
    QTest::newRow("floor") << "gint(x)*x" << 1 << 2.5 << 5.0 << 2.0 << 0.0;
    QTest::newRow("logarithm with a base") << "log\\(2,x^2)" << 1 << 3.0 << 0.954242509439324874590056
                                           << 0.289529654602167885100753 << -0.0965098848673892950335842;
    QTest::newRow("normal") << "normal(x)" << 1 << 1.0 << 0.241970724519143349797830 << -0.241970724519143349797830 << 0.0;
    QTest::newRow("inverse cotangent of a negative") << "acot(x)" << 0 << -1.0 << 135.0 << -28.6478897565411604383991
                                                     << -28.6478897565411604383991;
    for (const JetRow &r : jetRows) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2 (%3)").arg(QLatin1String(r.text)).arg(r.x)
                                     .arg(r.angleSystem == 0 ? QStringLiteral("degrees") : QStringLiteral("radians"))))
            << QString::fromLatin1(r.text) << r.angleSystem << r.x << QByteArray(r.value).toDouble()
            << QByteArray(r.first).toDouble() << QByteArray(r.second).toDouble();
    }
}

void TstJet::derivatives()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(double, x);
    QFETCH(double, value);
    QFETCH(double, first);
    QFETCH(double, second);
    KwFunction5 f;
    compile(f, text, angleSystem);
    const KwJet j = f.evaluateJet(x);
    // The value is the evaluator's own, to the bit.
    QVERIFY(sameBits(j.value, f.evaluate(x).y));
    QVERIFY2(j.isSmooth(), qPrintable(QStringLiteral("%1 %2 %3").arg(j.value).arg(j.first).arg(j.second)));
    QVERIFY2(close(j.value, value), qPrintable(QString::number(j.value, 'g', 17)));
    QVERIFY2(close(j.first, first), qPrintable(QString::number(j.first, 'g', 17)));
    QVERIFY2(close(j.second, second), qPrintable(QString::number(j.second, 'g', 17)));
}

void TstJet::noDerivative_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    // What the first derivative is: 0 none (a corner or step), 1 +infinity, -1 -infinity,
    // 2 no value at all.
    QTest::addColumn<int>("first");
    QTest::newRow("corner of abs") << "abs(x-2)" << 2.0 << 0;
    QTest::newRow("step of gint") << "gint(x)" << 1.0 << 0;
    QTest::newRow("step of sgn") << "sgn(x)" << 0.0 << 0;
    QTest::newRow("cube root at 0") << "x^(1/3)" << 0.0 << 0;
    QTest::newRow("end of a root") << "sqrt(x+4)" << -4.0 << 1;
    QTest::newRow("falling end of a root") << "sqrt(9-x^2)" << 3.0 << -1;
    QTest::newRow("end of asin") << "asin(x)" << 1.0 << 1;
    QTest::newRow("pole") << "1/x" << 0.0 << 2;
    QTest::newRow("outside the domain") << "ln(x)" << -1.0 << 2;
    // abs of a square touches 0 from above: |x^2| is x^2 there.
    QTest::newRow("abs touching 0") << "abs(x^2)" << 0.0 << 3;
}

void TstJet::noDerivative()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(int, first);
    KwFunction5 f;
    compile(f, text, 1);
    const KwJet j = f.evaluateJet(x);
    QVERIFY(sameBits(j.value, f.evaluate(x).y));
    switch (first) {
    case 0:
        QVERIFY(j.isDefined());
        QVERIFY(std::isnan(j.first));
        break;
    case 1:
    case -1:
        QVERIFY(j.isDefined());
        QVERIFY(std::isinf(j.first) && (j.first > 0) == (first > 0));
        break;
    case 2:
        QVERIFY(!j.isDefined());
        break;
    default:
        QVERIFY(j.isSmooth());
        QCOMPARE(j.first, 0.0);
        QCOMPARE(j.second, 2.0);
        break;
    }
}

KW_TEST_MAIN(TstJet)
#include "tst_jet.moc"
