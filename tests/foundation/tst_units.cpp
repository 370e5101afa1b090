/*
 * Tests how lengths, angles and drawing scales are read from text, written as text and converted.
 * Lengths are held in hundredths of a millimetre and angles in radians, whatever the unit of the
 * text, while a scale holds a factor that multiplies drawn lengths. The tables pass units as plain
 * integers, so that numbers outside the known units can be tried too. The round trips write a
 * value and read it back, which ties the two directions together.
 */
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"
#include "foundation/units/kwlength.h"
#include "foundation/units/kwscale.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// QCOMPARE lets doubles differ by about one part in 10^12, and 2540 / 72 written out in full is
// already about two parts away from this. The number of digits therefore matters to the expected
// values.
constexpr double hundredthsPerPoint = 35.2777777777;
// Built from its code point, so it does not depend on the encoding of the source.
const QString degreeSign = QString(QChar(0x00B0));
}

class TstUnits : public QObject
{
    Q_OBJECT
private slots:
    // A new length is in millimetres, unit 1 in the tables below, and a new scale has factor 1,
    // which leaves lengths as they are.
    void newValues()
    {
        const KwLength length;
        QCOMPARE(length.value(), 0.0);
        QCOMPARE(length.unit(), 1);
        QCOMPARE(length.defaultUnit(), 1);
        const KwAngle angle;
        QCOMPARE(angle.radians(), 0.0);
        QCOMPARE(angle.unit(), int(KwAngle::Degrees));
        const KwScale scale;
        QCOMPARE(scale.text(), QString());
        QCOMPARE(scale.factor(), 1.0);
    }

    void lengthSetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("defaultUnit");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unit");
        // The value's type has to match its column exactly, hence 1200.0 and not 1200 for a
        // double.
        QTest::newRow("millimetres") << "12mm" << 1 << 1200.0 << 1;
        QTest::newRow("centimetres") << "1.5cm" << 1 << 1500.0 << 2;
        QTest::newRow("comma centimetres") << "1,5cm" << 1 << 1500.0 << 2;
        QTest::newRow("points") << "72pt" << 1 << 72 * hundredthsPerPoint << 3;
        QTest::newRow("inch mark") << "2\"" << 1 << 5080.0 << 4;
        // An apostrophe means inches here, 2 * 2540 = 5080, though lengthText() of KwScale writes
        // it for feet.
        QTest::newRow("apostrophe") << "2'" << 1 << 5080.0 << 4;
        QTest::newRow("in") << "1in" << 1 << 2540.0 << 4;
        // The default unit is centimetres, but the suffix in the text wins and becomes the unit.
        QTest::newRow("inch") << "1inch" << 2 << 2540.0 << 4;
        QTest::newRow("negative") << "-2mm" << 1 << -200.0 << 1;
        QTest::newRow("surrounding blanks") << "  12mm " << 1 << 1200.0 << 1;
        QTest::newRow("bare number, mm") << "3" << 1 << 300.0 << 1;
        QTest::newRow("bare number, points") << "3" << 3 << 3 * hundredthsPerPoint << 3;
        // Text that cannot be read gives emptyValue, scaled by the default unit as a number would
        // be: by 100 for millimetres, 1000 for centimetres, 2540 for inches. A blank before the
        // suffix or capitals in it are enough for that.
        QTest::newRow("blank before unit") << "1.5 cm" << 1 << emptyValue * 100 << 1;
        QTest::newRow("upper case unit") << "12MM" << 1 << emptyValue * 100 << 1;
        QTest::newRow("unknown letters") << "abc" << 2 << emptyValue * 1000 << 2;
        QTest::newRow("empty") << "" << 4 << emptyValue * 2540 << 4;
    }
    void lengthSetText()
    {
        QFETCH(QString, text);
        QFETCH(int, defaultUnit);
        QFETCH(double, value);
        QFETCH(int, unit);
        KwLength length;
        // Set before the text is read, since a bare number takes its unit from here: "3" is 300 in
        // millimetres but about 105.8 in points.
        length.setDefaultUnit(defaultUnit);
        length.setText(text);
        QCOMPARE(length.value(), value);
        QCOMPARE(length.unit(), unit);
    }

    // Unlike setText(), fromText() stores the value but leaves the unit at millimetres although
    // the text says inches.
    void lengthFromTextKeepsDefaultUnit()
    {
        KwLength length;
        QCOMPARE(length.fromText(QStringLiteral("1in")), 2540.0);
        QCOMPARE(length.unit(), 1);
        QCOMPARE(length.value(), 2540.0);
    }

    void lengthToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSuffix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one inch") << 2540.0 << 4 << -1 << true << "1\"";
        QTest::newRow("inch as cm") << 2540.0 << 2 << -1 << true << "2.54cm";
        // With -1 the unit picks the decimals: two for millimetres, three for centimetres.
        // 12.34567 becomes 12.35 and, in centimetres, 1.234567 becomes 1.235. Trailing zeros are
        // dropped, as "12.5" below shows.
        QTest::newRow("mm default decimals") << 1234.567 << 1 << -1 << true << "12.35mm";
        QTest::newRow("cm default decimals") << 1234.567 << 2 << -1 << true << "1.235cm";
        QTest::newRow("points") << 36 * hundredthsPerPoint << 3 << -1 << true << "36pt";
        QTest::newRow("half inch") << 1270.0 << 4 << -1 << true << "0.5\"";
        QTest::newRow("no suffix") << 1250.0 << 1 << -1 << false << "12.5";
        // 12.5 rounds up to 13.
        QTest::newRow("no decimals") << 1250.0 << 1 << 0 << true << "13mm";
        // An unknown unit gives a bare "0" even though a suffix was asked for.
        QTest::newRow("unknown unit") << 1250.0 << 9 << -1 << true << "0";
    }
    void lengthToText()
    {
        QFETCH(double, value);
        QFETCH(int, unit);
        QFETCH(int, decimals);
        QFETCH(bool, withSuffix);
        QFETCH(QString, expected);
        KwLength length(unit);
        QCOMPARE(length.setValue(value, decimals, withSuffix), expected);
        QCOMPARE(length.toText(decimals, withSuffix), expected);
        // Rounding touches only the text: 1234.567 stays stored after "12.35mm" is returned, and
        // an unknown unit does not lose the value either.
        QCOMPARE(length.value(), value);
    }

    void lengthConversions()
    {
        KwLength length(KwLength::Centimetres);
        // setValue() takes hundredths of a millimetre, not the current unit, so 2540 reads as 2.54
        // cm.
        length.setValue(2540);
        QCOMPARE(length.valueInUnit(), 2.54);
        QCOMPARE(length.points(), 2540 / hundredthsPerPoint);
        QCOMPARE(length.toHundredths(3), 3000.0);
        QCOMPARE(length.unitSuffix(), QStringLiteral("cm"));
        // Unit 7 is unknown to KwLength, so conversions in both directions give 0 and the suffix
        // is empty.
        length.setUnit(7);
        QCOMPARE(length.valueInUnit(), 0.0);
        QCOMPARE(length.toHundredths(3), 0.0);
        QCOMPARE(length.unitSuffix(), QString());
    }

    // Text written in a unit reads back to the same value.
    void lengthRoundTrip_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("mm") << 1;
        QTest::newRow("cm") << 2;
        QTest::newRow("pt") << 3;
        QTest::newRow("inch") << 4;
    }
    void lengthRoundTrip()
    {
        QFETCH(int, unit);
        KwLength written(unit);
        // 2.5 of any unit needs one decimal, so the default rounding loses nothing and the values
        // can match.
        const QString text = written.setValue(KwLength::unitFactor(unit) * 2.5);
        // Starts in millimetres, so for the other three units the right unit can come only from
        // the suffix.
        KwLength read;
        read.setText(text);
        QCOMPARE(read.unit(), unit);
        QCOMPARE(read.value(), written.value());
    }

    void angleSetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("radians");
        // The divisors are degrees and gradians per radian, rounded to eight decimals. Deriving
        // them from pi instead would miss by more than QCOMPARE allows.
        QTest::newRow("degree sign") << QString(QStringLiteral("45") + degreeSign) << 0 << 45 / 57.29577951;
        QTest::newRow("negative degrees") << " -90 " << 0 << -90 / 57.29577951;
        QTest::newRow("radians with suffix") << "1.5r" << 1 << 1.5;
        QTest::newRow("comma radians") << "1,5" << 1 << 1.5;
        QTest::newRow("gradians") << "100g" << 2 << 100 / 63.66197724;
        QTest::newRow("unreadable") << "abc" << 0 << emptyValue / 57.29577951;
        // Letters and the slash are skipped, not evaluated: "pi/2" leaves "2", read as 2 radians.
        QTest::newRow("letters and slash dropped") << "pi/2" << 1 << 2.0;
        // An unknown unit gives 0 even for a readable number.
        QTest::newRow("unknown unit") << "30" << 5 << 0.0;
    }
    void angleSetText()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(double, radians);
        KwAngle angle(unit);
        angle.setText(text);
        QCOMPARE(angle.radians(), radians);
    }

    void angleToText_data()
    {
        QTest::addColumn<double>("radians");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("degrees") << kwPi / 4 << 0 << 0 << QString(QStringLiteral("45") + degreeSign);
        QTest::newRow("radians") << 1.25 << 1 << 2 << "1.25r";
        // Pi / 2 times the rounded factor is a hair over 100, which two decimals hide.
        QTest::newRow("gradians") << kwPi / 2 << 2 << 2 << "100g";
        QTest::newRow("unknown unit") << 1.0 << 3 << 2 << "0";
    }
    void angleToText()
    {
        QFETCH(double, radians);
        QFETCH(int, unit);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        KwAngle angle(unit);
        angle.setRadians(radians);
        QCOMPARE(angle.toText(decimals), expected);
    }

    void angleRoundTrip()
    {
        KwAngle angle;
        angle.setText(QStringLiteral("45") + degreeSign);
        QCOMPARE(angle.toText(0), QString(QStringLiteral("45") + degreeSign));
        angle.setUnit(KwAngle::Gradians);
        // Here setValue() counts in the current unit, unlike that of KwLength, so setUnit() has to
        // come first. 50 gradians are about 0.785 radians.
        angle.setValue(50);
        QCOMPARE(angle.radians(), 50 / 63.66197724);
        QCOMPARE(angle.valueInUnit(), 50.0);
    }

    void scaleSetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("storedText");
        // The factor is the right side divided by the left: 100 / 1 = 100, 1 / 2 = 0.5 for "2:1",
        // and 10 / 2.5 = 4 for "2,5:10". The text is kept as typed.
        QTest::newRow("colon") << "1:100" << 100.0 << "1:100";
        QTest::newRow("slash") << "1/100" << 100.0 << "1/100";
        QTest::newRow("enlarging") << "2:1" << 0.5 << "2:1";
        QTest::newRow("decimal sides") << "2,5:10" << 4.0 << "2,5:10";
        // Exactly one separator and two readable sides other than zero are required. From here on
        // the rows break that rule and expect the factor of a new scale.
        QTest::newRow("two colons") << "1:2:3" << 1.0 << "";
        QTest::newRow("colon and slash") << "1:2/3" << 1.0 << "";
        QTest::newRow("zero before") << "0:5" << 1.0 << "";
        QTest::newRow("zero after") << "5:0" << 1.0 << "";
        QTest::newRow("unreadable side") << "1:x" << 1.0 << "";
        QTest::newRow("no separator") << "100" << 1.0 << "";
    }
    void scaleSetText()
    {
        QFETCH(QString, text);
        QFETCH(double, factor);
        QFETCH(QString, storedText);
        KwScale scale;
        scale.setText(text);
        QCOMPARE(scale.factor(), factor);
        QCOMPARE(scale.text(), storedText);
    }

    void scaleKeepsPreviousOnBadText()
    {
        KwScale scale;
        // A good scale goes in first, because on a new object keeping the old values and resetting
        // them would look the same.
        scale.setText(QStringLiteral("1:50"));
        scale.setText(QStringLiteral("0:5"));
        QCOMPARE(scale.factor(), 50.0);
        QCOMPARE(scale.text(), QStringLiteral("1:50"));
    }

    void scaleLengthText_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("drawn");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSuffix");
        QTest::addColumn<QString>("expected");
        // The drawn length is multiplied by the factor before conversion: 1000 hundredths are 10
        // mm on paper, times 100 makes 1 m.
        QTest::newRow("metres") << 100.0 << 6 << 1000.0 << -1 << true << "1m";
        QTest::newRow("millimetres") << 1.0 << 1 << 1234.0 << -1 << true << "12.34mm";
        QTest::newRow("centimetres") << 1.0 << 2 << 1234.0 << 1 << true << "1.2cm";
        QTest::newRow("points") << 1.0 << 3 << 72 * hundredthsPerPoint << -1 << true << "72pt";
        QTest::newRow("inches") << 1.0 << 4 << 2540.0 << -1 << true << "1\"";
        // With unit 5, and with the unknown 42 below, the scaled number stays in hundredths of a
        // millimetre and gets no suffix.
        QTest::newRow("no unit") << 1.0 << 5 << 1000.0 << -1 << true << "1000";
        QTest::newRow("kilometres") << 100000.0 << 7 << 1000.0 << -1 << true << "1km";
        QTest::newRow("feet") << 1.0 << 8 << 30480.0 << -1 << true << "1'";
        QTest::newRow("yards") << 1.0 << 9 << 91440.0 << -1 << true << "1yd";
        // 160934.4 * 1000 hundredths are 1609.344 m, one mile.
        QTest::newRow("miles") << 1000.0 << 10 << 160934.4 << -1 << true << "1mi";
        QTest::newRow("no suffix asked") << 100.0 << 6 << 1000.0 << -1 << false << "1";
        QTest::newRow("unknown unit") << 1.0 << 42 << 1000.0 << -1 << true << "1000";
    }
    void scaleLengthText()
    {
        QFETCH(double, factor);
        QFETCH(int, unit);
        QFETCH(double, drawn);
        QFETCH(int, decimals);
        QFETCH(bool, withSuffix);
        QFETCH(QString, expected);
        KwScale scale(QString(), factor, unit);
        QCOMPARE(scale.lengthText(drawn, decimals, withSuffix), expected);
    }
};

KW_TEST_MAIN(TstUnits)
#include "tst_units.moc"
