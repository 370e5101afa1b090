/*
 * Checks how angleToText writes an angle given in radians, for a unit number and a number of
 * decimals. angles_data builds the table and Qt Test calls angles once per row, which fetches the
 * columns by name and compares the text. The row with the huge angle is judged by its form
 * instead.
 */
#include "kwtest.h"

#include "foundation/units/kwangletext.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
const double pi = 3.141592653589793;
// Rounded, so rows built on it are only nearly exact: a quarter of it must still be recognised as
// pi/720.
const double radiansPerDegree = 1.0 / 57.29577951;
}

class TstAngleText : public QObject
{
    Q_OBJECT

private slots:
    void angles_data();
    void angles();
};

void TstAngleText::angles_data()
{
    QTest::addColumn<double>("radians");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    const QString degree = QString(QChar(0x00B0));
    // Unit 0 is degrees, 1 radians, 2 gradians. Two decimals are allowed, yet trailing zeros are
    // dropped.
    QTest::newRow("90 degrees") << pi / 2 << 0 << 2 << QString(QStringLiteral("90") + degree);
    QTest::newRow("half a degree") << 0.5 * radiansPerDegree << 0 << 2 << QString(QStringLiteral("0.5") + degree);
    QTest::newRow("degrees rounded") << 1.0 << 0 << 1 << QString(QStringLiteral("57.3") + degree);
    QTest::newRow("negative degrees") << -pi / 4 << 0 << 2 << QString(QStringLiteral("-45") + degree);
    QTest::newRow("pi/2") << pi / 2 << 1 << 2 << "pi/2";
    QTest::newRow("pi/4") << pi / 4 << 1 << 2 << "pi/4";
    QTest::newRow("3pi/4") << 3 * pi / 4 << 1 << 2 << "3pi/4";
    QTest::newRow("pi") << pi << 1 << 2 << "pi";
    QTest::newRow("-pi/6") << -pi / 6 << 1 << 2 << "-pi/6";
    QTest::newRow("2pi") << 2 * pi << 1 << 2 << "2pi";
    QTest::newRow("zero") << 0.0 << 1 << 2 << "0";
    QTest::newRow("quarter degree") << 0.25 * radiansPerDegree << 1 << 2 << "pi/720";
    // No simple fraction of pi fits, so a decimal number with a unit mark is expected.
    QTest::newRow("one radian") << 1.0 << 1 << 2 << "1^(rad)";
    QTest::newRow("radians rounded") << 0.123456 << 1 << 3 << "0.123^(rad)";
    // The empty text is not compared for this row.
    QTest::newRow("huge angle") << 1e30 << 1 << 0 << "";
    // Half a turn is 200 gradians, so pi / 200 is 1.
    QTest::newRow("gradians") << pi / 200 << 2 << 2 << "1^g";
    QTest::newRow("right angle in gradians") << pi / 2 << 2 << 2 << "100^g";
    QTest::newRow("unknown unit") << 1.0 << 5 << 2 << "";
}

void TstAngleText::angles()
{
    QFETCH(double, radians);
    QFETCH(int, unit);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    const QString written = angleToText(radians, unit, decimals);
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("huge angle")) {
        // Beyond exact fractions: a plain decimal multiple of pi, never a crash.
        QVERIFY(!written.isEmpty());
        QVERIFY(!written.contains(QLatin1Char('/')));
        return;
    }
    QCOMPARE(written, text);
}

KW_TEST_MAIN(TstAngleText)
#include "tst_angletext.moc"
