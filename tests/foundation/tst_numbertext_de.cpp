/*
 * Checks that numbers, lengths, angles and pen records turn into text and back correctly when the
 * locale writes a decimal comma. The cases go from doubles to display text, from typed text to
 * doubles, and then through both steps in a row. The pen record case joins the two sides: a pen
 * shows its width with a comma, but its record separates its parts with commas, so the width is
 * stored with a decimal point. A locale check runs first because the expected texts depend on it.
 */
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/units/kwangle.h"
#include "foundation/units/kwlength.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs under LC_ALL=de_DE.UTF-8: decimal comma, "." as group separator. The display
// locale is taken once per process, so these cases cannot share a program with the
// point-locale ones.
class TstNumberTextDe : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the other cases and skips them if it fails, so a run under the
    // wrong locale stops here instead of giving a long list of text mismatches.
    void initTestCase()
    {
        QCOMPARE(QLocale::system().decimalPoint(), QChar(','));
    }

    void numberToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimal comma") << 1234.5 << -1 << "1234,5";
        QTest::newRow("group separators removed") << 1234567.25 << -1 << "1234567,25";
        // With -1 decimals the text has up to six and drops trailing zeros: 1/3 gives "0,333333"
        // and 100.0 gives "100".
        QTest::newRow("third") << 1.0 / 3 << -1 << "0,333333";
        QTest::newRow("third, two decimals") << 1.0 / 3 << 2 << "0,33";
        QTest::newRow("whole") << 100.0 << -1 << "100";
        QTest::newRow("hundred, no decimals") << 100.0 << 0 << "100";
        // -0.0000001 rounds to zero at six decimals, and the minus sign must go with it.
        QTest::newRow("negative zero") << -1e-7 << -1 << "0";
        QTest::newRow("negative") << -2.75 << -1 << "-2,75";
        QTest::newRow("empty marker") << emptyValue << -1 << "1000000000001,2";
        QTest::newRow("negative whole") << -1234567.0 << -1 << "-1234567";
        QTest::newRow("largest exact whole") << 9007199254740991.0 << -1 << "9007199254740991";
    }
    void numberToText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(::numberToText(value, decimals), expected);
    }

    void numberToSignificantText()
    {
        QCOMPARE(::numberToSignificantText(2.1208728407571504e-21), QStringLiteral("2,12087e-21"));
        QCOMPARE(::numberToSignificantText(0.000123456789), QStringLiteral("0,000123457"));
        QCOMPARE(::numberToSignificantText(123456.4), QStringLiteral("123456"));
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("decimal comma") << "1234,5" << 1234.5;
        QTest::newRow("decimal point still read") << "2.5" << 2.5;
        QTest::newRow("comma fraction") << "3,5/2" << 1.75;
        // A point is read as a decimal point, as in "2.5" above, so grouped text is not a number
        // here and gives emptyValue.
        QTest::newRow("group separator unreadable") << "1.234,5" << emptyValue;
        QTest::newRow("own text reads back") << ::numberToText(emptyValue) << emptyValue;
    }
    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(::textToNumber(text, true), expected);
    }

    void textReadsBack()
    {
        // Multiples of 1/64 are exact in binary and need at most six decimals (1/64 = 0.015625),
        // so numberToText loses nothing. The odd step of 37 reaches each of the 64 possible
        // fractions on the way from -1000 to 1000.
        for (int k = -64000; k <= 64000; k += 37) {
            const double value = k / 64.0;
            QCOMPARE(::textToNumber(::numberToText(value), true), value);
        }
    }

    void fractionFallsBackToCommaText()
    {
        QCOMPARE(::numberToFractionText(0.3183, 3, true), QStringLiteral("0,318"));
        QCOMPARE(::numberToFractionText(0.5, 3, true), QStringLiteral("(1)/2"));
    }

    void commaLocaleSeparators()
    {
        const KwLocaleSeparators separators;
        QCOMPARE(separators.decimalPoint(), QChar(','));
        QCOMPARE(separators.listSeparator(), QChar(';'));
    }

    void lengthAndAngleTexts()
    {
        KwLength length;
        // Lengths count hundredths of a millimetre: 1250 is 12.5 mm, and 1.5 cm is 1500.
        QCOMPARE(length.setValue(1250, -1, true), QStringLiteral("12,5mm"));
        length.setText(QStringLiteral("1,5cm"));
        QCOMPARE(length.value(), 1500.0);
        KwAngle angle;
        angle.setValue(22.5);
        QCOMPARE(angle.toText(1), QStringLiteral("22,5") + QChar(0x00B0));
    }

    // A width shown with a decimal comma is stored with a decimal point, so the record
    // text keeps its six parts and reads the same on a decimal-point machine; the
    // seven parts an older version wrote ("0,5pt,1,...") still read.
    void penRecordWithCommaWidth_data()
    {
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<double>("points");
        QTest::newRow("entered width") << "0,5pt" << 0.5;
        QTest::newRow("width from a pixel pen") << "" << 0.75;
    }
    void penRecordWithCommaWidth()
    {
        QFETCH(QString, widthText);
        QFETCH(double, points);
        KwPen pen;
        // An empty text selects the pixel pen: 1 pixel at 96 dots per inch is 72/96 = 0.75 points.
        if (widthText.isEmpty())
            pen = QPen(Qt::red, 1.0);
        else
            pen.setWidthText(widthText);
        QVERIFY(pen.widthText().contains(QLatin1Char(',')));
        const QString record = pen.toText();
        QCOMPARE(record.split(QLatin1Char(',')).size(), 6);
        QVERIFY(record.startsWith(QString(pen.widthText()).replace(QLatin1Char(','), QLatin1Char('.'))));

        KwPen read(Qt::DotLine);
        QVERIFY(read.fromText(record));
        QCOMPARE(read.points(), points);
        QCOMPARE(read.widthText(), pen.widthText());
        QCOMPARE(read.color(), pen.color());
        QCOMPARE(read.style(), pen.style());
        QCOMPARE(read.toText(), record);

        // The first comma of the record ends its width, so this swaps "0.5pt" for "0,5pt", and the
        // extra comma makes seven parts.
        const QString older = pen.widthText() + record.mid(record.indexOf(QLatin1Char(',')));
        QCOMPARE(older.split(QLatin1Char(',')).size(), 7);
        KwPen olderRead(Qt::DotLine);
        QVERIFY(olderRead.fromText(older));
        QCOMPARE(olderRead.points(), points);
        QCOMPARE(olderRead.widthText(), pen.widthText());
    }
};

KW_TEST_MAIN(TstNumberTextDe)
#include "tst_numbertext_de.moc"
