/*
 * Checks how numbers become text and text becomes numbers, along with the small helpers and tables
 * around that and the exchange of decimal point and list separator between machines. Most checks
 * come in pairs: a slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * once for each row, which fetches its columns and compares one call with the expected value. The
 * class has no data members, so no test depends on another having run. The rows are the
 * specification: changing an expected text changes what users read or what stored texts mean.
 */
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumbertables.h"
#include "foundation/number/kwnumberconversion.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <climits>
#include <cmath>

// Runs under a locale whose decimal point is "."; the comma locale has its own program.
class TstNumberText : public QObject
{
    Q_OBJECT
private slots:
    // With decimals at -1 the rows show six places at most, with trailing zeros dropped. A given
    // count is likewise an upper limit and not a fixed width, as 7.0 with two decimals gives "7".
    void numberToText_data()
    {
        // A row must supply its values in column order and with the exact column type, hence 100.0
        // and not 100 for a double; string literals are stored as QString.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two and a half") << 2.5 << -1 << "2.5";
        QTest::newRow("no group separators") << 1234567.0 << -1 << "1234567";
        QTest::newRow("third") << 1.0 / 3 << -1 << "0.333333";
        QTest::newRow("third, two decimals") << 1.0 / 3 << 2 << "0.33";
        // The sum is stored as 0.30000000000000004; rounding to six places removes the tail.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << -1 << "0.3";
        QTest::newRow("tiny positive") << 1e-7 << -1 << "0";
        QTest::newRow("negative zero") << -1e-7 << -1 << "0";
        QTest::newRow("hundred, no decimals") << 100.0 << 0 << "100";
        QTest::newRow("thousand keeps its zeros") << 1000.0 << -1 << "1000";
        QTest::newRow("negative") << -2.75 << -1 << "-2.75";
        QTest::newRow("rounds up to whole") << 0.9999999 << -1 << "1";
        QTest::newRow("empty marker") << emptyValue << -1 << "1000000000001.2";
        QTest::newRow("large value") << 123456789012.5 << 3 << "123456789012.5";
        // Infinity can be written but not read back: textToNumber treats "inf" as unreadable.
        QTest::newRow("infinity") << qInf() << -1 << "inf";
        QTest::newRow("negative whole") << -42.0 << -1 << "-42";
        QTest::newRow("negative whole zero") << -0.0 << 3 << "0";
        QTest::newRow("whole, two decimals") << 7.0 << 2 << "7";
        QTest::newRow("large whole") << 1e15 << -1 << "1000000000000000";
        // 2^53 - 1, up to which each whole number has a double of its own. The rows on both sides
        // of this limit guard against a switch of method that loses digits.
        QTest::newRow("largest exact whole") << 9007199254740991.0 << -1 << "9007199254740991";
        QTest::newRow("smallest exact whole") << -9007199254740991.0 << -1 << "-9007199254740991";
        QTest::newRow("two to the 53rd") << 9007199254740992.0 << -1 << "9007199254740992";
        // 1e20 is above the largest unsigned 64-bit value, about 1.8e19, so a conversion through a
        // 64-bit integer could not produce this text.
        QTest::newRow("beyond 64 bits") << 1e20 << -1 << "100000000000000000000";
    }
    void numberToText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        // The leading :: is needed here and in the tests below: inside the class the plain name
        // means the slot, not the free function.
        QCOMPARE(::numberToText(value, decimals), expected);
    }

    // A computed value keeps only the places its error leaves it; an exact value keeps
    // the decimals asked for.
    void numberToTextWithin_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("error");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // These rows fit one rule: the last place kept is the finest whose half unit is not below
        // the error, and never finer than the decimals asked for. Here the error would allow more
        // than six places, so six are used and the value rounds to 2.
        QTest::newRow("slope of x^2 at 1, nearly 2") << 1.9999999999998359 << 5e-11 << -1 << "2";
        QTest::newRow("sure to the decimals asked") << 0.5403023058678261 << 2e-10 << -1 << "0.540302";
        // Half of 0.001 covers the error of 2e-4, half of 0.0001 does not, so three places remain
        // and the 0.00007 disappears. Six places would have shown 3000000.000071.
        QTest::newRow("fewer places than asked") << 3000000.0000709407 << 2e-4 << -1 << "3000000";
        QTest::newRow("three places") << 19999999.998409 << 2.6e-4 << -1 << "19999999.998";
        // The same value as above with ten times the error: two places are left, and .998 rounds
        // up to the next whole number.
        QTest::newRow("two places round up") << 19999999.998409 << 2.6e-3 << -1 << "20000000";
        QTest::newRow("two places") << 1446257064291.4736 << 2e-3 << -1 << "1446257064291.47";
        // Half a thousand of error: the hundreds are not held, the thousands are.
        QTest::newRow("units not held") << 1446257064314.8284 << 393.0 << -1 << "1446257064000";
        // An error of 11000 is more than half of 10000 but less than half of 100000, so the digits
        // 36523 at the end give way to zeros.
        QTest::newRow("negative, rounded to thousands") << -39048940736523.719 << 1.1e4 << -1 << "-39048940700000";
        // An exact half rounds away from zero; rounding to the even neighbour would give "2".
        QTest::newRow("no error, decimals asked") << 2.5 << 0.0 << 0 << "3";
        // A NaN error gives no limit to work with, so the text is that of numberToText with the
        // same decimals.
        QTest::newRow("unknown error") << 1.0 / 3 << qQNaN() << -1 << "0.333333";
    }
    void numberToTextWithin()
    {
        QFETCH(double, value);
        QFETCH(double, error);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(::numberToTextWithin(value, error, decimals), expected);
    }

    // Significant digits, in scientific form where printf's %g takes it.
    void numberToSignificantText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Six significant digits. As with %g, scientific form begins at exponents below -4 and
        // from 6 upwards: 0.000123457 and 123456 stay plain, while -4.2e-06 and 1.23457e+06 do
        // not.
        QTest::newRow("factor of a population by year") << 2.1208728407571504e-21 << "2.12087e-21";
        QTest::newRow("below a thousandth") << 0.000123456789 << "0.000123457";
        QTest::newRow("negative, trailing zeros trimmed") << -4.2e-6 << "-4.2e-06";
        QTest::newRow("negative zero") << -0.0 << "0";
        // The smallest positive double, a subnormal, must not collapse to zero.
        QTest::newRow("smallest number") << 4.9406564584124654e-324 << "4.94066e-324";
        QTest::newRow("no group separators") << 123456.4 << "123456";
        QTest::newRow("a million") << 1234567.0 << "1.23457e+06";
    }
    void numberToSignificantText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(::numberToSignificantText(value), expected);
    }

    // Sixty-fourths need exactly six decimals, so their text must read back exactly.
    void textReadsBack()
    {
        // 1/64 is 0.015625, six decimals. The step 37 shares no factor with 64, so k runs through
        // all remainders by 64 and thus all fractional parts, over values from -1000 to about
        // 1000.
        for (int k = -64000; k <= 64000; k += 37) {
            const double value = k / 64.0;
            QCOMPARE(::textToNumber(::numberToText(value), true), value);
        }
    }

    // The marker is an ordinary finite number, so its text has to lead back to it; otherwise a
    // value marked empty would turn into a number after being written and read.
    void markerTextReadsBackAsMarker()
    {
        QCOMPARE(::textToNumber(::numberToText(emptyValue), true), emptyValue);
    }

    // markEmpty chooses the result for text that cannot be read: emptyValue when true, 0 when
    // false. A readable text gives the same kind of result either way.
    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("markEmpty");
        QTest::addColumn<double>("expected");
        QTest::newRow("point") << "2.5" << true << 2.5;
        QTest::newRow("comma") << "2,5" << true << 2.5;
        QTest::newRow("fraction") << "3/4" << true << 0.75;
        // The comma is a decimal point even under this point locale: 3.5 / 2 is 1.75.
        QTest::newRow("comma fraction") << "3,5/2" << true << 1.75;
        QTest::newRow("pi") << "pi" << true << kwPi;
        QTest::newRow("p alone is pi") << "p/4" << true << kwPi / 4;
        QTest::newRow("two pi thirds") << "2pi/3" << true << 2 * kwPi / 3;
        QTest::newRow("minus pi") << "-pi" << true << -kwPi;
        QTest::newRow("e") << "e" << true << kwE;
        QTest::newRow("pi times e") << "pe" << true << kwPi * kwE;
        // A constant is either present or not; repeating its letter does not raise it to a power.
        QTest::newRow("repeated pi counts once") << "ppp" << true << kwPi;
        QTest::newRow("E notation") << "1e5" << true << 1e5;
        // A missing numerator counts as 1, so this is 1/2. The same implied 1 makes a lone minus
        // -1, and an empty denominator in "6/" leaves the 6 unchanged.
        QTest::newRow("empty numerator") << "/2" << true << 0.5;
        QTest::newRow("minus alone") << "-" << true << -1.0;
        QTest::newRow("leading blank") << " 42" << true << 42.0;
        QTest::newRow("trailing blank") << "42 " << true << 42.0;
        QTest::newRow("slash, nothing after") << "6/" << true << 6.0;
        QTest::newRow("empty, marked") << "" << true << emptyValue;
        QTest::newRow("empty, zero") << "" << false << 0.0;
        QTest::newRow("letters, marked") << "abc" << true << emptyValue;
        QTest::newRow("letters, zero") << "abc" << false << 0.0;
        QTest::newRow("trailing letters, marked") << "12abc" << true << emptyValue;
        QTest::newRow("trailing letters, zero") << "12abc" << false << 0.0;
        QTest::newRow("unreadable denominator") << "1/x" << true << emptyValue;
        // The constants are understood in the numerator only.
        QTest::newRow("pi in denominator unreadable") << "1/pi" << true << emptyValue;
        QTest::newRow("blank only") << " " << true << emptyValue;
        QTest::newRow("pi is case-sensitive") << "PI" << true << emptyValue;
        // Division by zero is a readable text with an infinite result, unlike the word "inf"
        // below, which gives the marker.
        QTest::newRow("zero denominator") << "1/0" << true << qInf();
        // The C locale reads these words as NaN and infinities; they are no number here.
        QTest::newRow("nan") << "nan" << true << emptyValue;
        QTest::newRow("NaN, zero") << "NaN" << false << 0.0;
        QTest::newRow("inf") << "inf" << true << emptyValue;
        QTest::newRow("minus INF") << "-INF" << true << emptyValue;
        QTest::newRow("plus inf") << "+inf" << true << emptyValue;
        QTest::newRow("Infinity") << "Infinity" << true << emptyValue;
        QTest::newRow("minus infinity") << "-infinity" << true << emptyValue;
        QTest::newRow("nan over two") << "nan/2" << true << emptyValue;
        QTest::newRow("over inf") << "1/inf" << true << emptyValue;
        QTest::newRow("over nan") << "1/NAN" << true << emptyValue;
        // A decimal number, "e" or "E", a sign and whole digits: the number in E notation.
        QTest::newRow("E notation, small") << "2.5E-7" << true << 2.5e-7;
        QTest::newRow("E notation, a million") << "1e6" << true << 1e6;
        QTest::newRow("E notation, negative") << "-3.2e-05" << true << -3.2e-5;
        QTest::newRow("E notation, large") << "6.02e23" << true << 6.02e23;
        QTest::newRow("E notation, plus signs") << "+4.2E+3" << true << 4200.0;
        QTest::newRow("E notation, decimal comma") << "2,5E-7" << true << 2.5e-7;
        QTest::newRow("E notation, point first") << ".5e1" << true << 5.0;
        QTest::newRow("E notation, blanks") << " 7e2 " << true << 700.0;
        QTest::newRow("E notation numerator") << "1e-3/4" << true << 0.00025;
        // Decimal comma and exponent both apply below the slash: 3 / 150 is 0.02.
        QTest::newRow("E notation denominator") << "3/1,5e2" << true << 0.02;
        // A number too large for a double counts as unreadable, whereas one too small, in the next
        // row, reads as zero.
        QTest::newRow("E notation beyond a double") << "1e400" << true << emptyValue;
        QTest::newRow("E notation below a double") << "-1e-400" << true << -0.0;
        // Any other e is the constant.
        QTest::newRow("e after a number") << "2e" << true << 2 * kwE;
        // Without a number in front, e cannot start an exponent, so this is the constant times 5.
        QTest::newRow("e before a number") << "e5" << true << 5 * kwE;
        // With e taken as the constant, "2-" is what remains, and that is no number.
        QTest::newRow("e with a sign only") << "2e-" << true << emptyValue;
        // The part after e is not whole, so e is the constant. Taking it out joins the rest to
        // "12.5", which becomes the factor.
        QTest::newRow("exponent not whole") << "1e2.5" << true << 12.5 * kwE;
        QTest::newRow("E after text") << "x1E5" << true << emptyValue;
    }
    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, markEmpty);
        QFETCH(double, expected);
        QCOMPARE(::textToNumber(text, markEmpty), expected);
    }

    // Every number text in E notation reads as the double of its decimal; E notation
    // texts of many shapes, against Python's float (numbertext_enotation.txt, made by
    // enotationref.py).
    void eNotationAgainstPython()
    {
        QFile file(KwTest::dataPath(QStringLiteral("numbertext_enotation.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int read = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // A blank separates the two fields of a line, so blanks belonging to the number text
            // are kept in the data as underscores and restored here.
            const QString text = line.section(QLatin1Char(' '), 0, 0).replace(QLatin1Char('_'), QLatin1Char(' '));
            const double expected = line.section(QLatin1Char(' '), 1, 1).toDouble();
            double value = 0.0;
            QVERIFY2(readENotation(text, value), qPrintable(text));
            // Compared with == because QCOMPARE on doubles accepts a small relative difference,
            // which would hide an error in the last digit. Seventeen digits in the message are
            // enough to tell any two doubles apart.
            QVERIFY2(value == expected, qPrintable(QStringLiteral("%1 read %2").arg(text).arg(value, 0, 'g', 17)));
            QCOMPARE(::textToNumber(text, true), expected);
            // The same text must also work as a numerator. It is trimmed first so that no trailing
            // blank ends up before the slash.
            QCOMPARE(::textToNumber(text.trimmed() + QStringLiteral("/2"), true), expected / 2);
            ++read;
        }
        // Without this count an empty or shortened data file would pass with little or nothing
        // checked. It has to change together with the number of lines in the file.
        QCOMPARE(read, 400);
    }

    // The dash of an interval is the first after the first character that is no sign of
    // an exponent.
    void intervalDash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dash");
        QTest::newRow("interval") << "3-5" << 1;
        QTest::newRow("negative number") << "-3" << -1;
        // The sign at index 0 belongs to the first bound and is skipped, so the dash at index 2
        // separates -3 from 5.
        QTest::newRow("from a negative bound") << "-3-5" << 2;
        QTest::newRow("number in E notation") << "2.5E-7" << -1;
        QTest::newRow("negative, in E notation") << "-3.2e-05" << -1;
        // The dash at index 4 follows E after a number and has digits behind it, so it is an
        // exponent's sign; the one at index 6 divides the bounds.
        QTest::newRow("interval of E notation") << "2.5E-7-3e-7" << 6;
        // Read as an exponent, e-3 would leave a stray e at the end. The dash therefore stands
        // between the bounds 2e and 3e.
        QTest::newRow("e is a factor") << "2e-3e" << 2;
        // No number precedes the e, so it is the constant and the dash after it divides the
        // bounds.
        QTest::newRow("e alone, a bound") << "e-5" << 1;
        QTest::newRow("none") << "42" << -1;
    }
    void intervalDash()
    {
        QFETCH(QString, text);
        QFETCH(int, dash);
        QCOMPARE(::intervalDash(text), dash);
    }

    // A shown number has at most the 15 significant digits a double holds: typed
    // decimals, and sums of them, come back as typed.
    void numberToShownText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // Eight digits stand before the point, which leaves seven of the fifteen for decimals
        // although eight were asked for. The eighth would show the rounding error of the binary
        // sum.
        QTest::newRow("a sum of typed decimals, 8 decimals") << 28395000.1 + 43.864 << 8 << "28395043.964";
        QTest::newRow("a sum of products, 6 decimals") << 21746839914.524002 << -1 << "21746839914.524";
        QTest::newRow("fewer digits stay") << 1.0 / 3 << 8 << "0.33333333";
        // Leading zeros are not significant digits, so the limit here is the eight decimals.
        QTest::newRow("small values keep their decimals") << 0.000123456789 << 8 << "0.00012346";
        QTest::newRow("whole numbers of 15 digits") << 999999999999999.0 << 8 << "999999999999999";
        // Sixteen digits: the last is rounded away and replaced by a zero to keep the magnitude,
        // so 9306 at the end becomes 9310. The next row has seventeen digits and loses two.
        QTest::newRow("whole numbers beyond, 15 digits") << 1827567030549306.0 << 8 << "1827567030549310";
        QTest::newRow("beyond the exact whole numbers") << 22538330083327048.0 << 8 << "22538330083327000";
        QTest::newRow("negative beyond them") << -1.2345678901234567e20 << -1 << "-123456789012346000000";
        QTest::newRow("the empty marker") << emptyValue << 8 << "1000000000001.2";
        QTest::newRow("negative zero") << -1e-12 << 8 << "0";
    }
    void numberToShownText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(::numberToShownText(value, decimals), expected);
    }

    // Tested with isnan because a NaN is unequal even to itself. The result is a real NaN and not
    // the marker.
    void zeroOverZeroIsNotANumber()
    {
        QVERIFY(std::isnan(::textToNumber(QStringLiteral("0/0"), true)));
    }

    // With recognise set, the value is matched against fractions with optional square roots, pi or
    // e; otherwise, or without a match, it is written as a decimal. In a fraction the numerator
    // stands in parentheses together with its sign, and a whole result has neither parentheses nor
    // denominator.
    void numberToFractionText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("recognise");
        QTest::addColumn<QString>("expected");
        // Small enough to be shown as zero at three decimals, rather than as a fraction such as
        // 1/2000.
        QTest::newRow("near zero") << 0.0005 << 3 << true << "0";
        QTest::newRow("half") << 0.5 << 3 << true << "(1)/2";
        QTest::newRow("half, not recognised") << 0.5 << 3 << false << "0.5";
        QTest::newRow("minus half") << -0.5 << 3 << true << "(-1)/2";
        QTest::newRow("whole") << 3.0 << 3 << true << "3";
        QTest::newRow("pi") << kwPi << 3 << true << "pi";
        QTest::newRow("minus pi") << -kwPi << 3 << true << "-pi";
        QTest::newRow("two pi thirds") << 2 * kwPi / 3 << 3 << true << "(2pi)/3";
        QTest::newRow("e") << kwE << 3 << true << "e";
        QTest::newRow("root two halves") << std::sqrt(2.0) / 2 << 3 << true << "(sr(2))/2";
        QTest::newRow("two root three") << 2 * std::sqrt(3.0) << 3 << true << "2sr(3)";
        QTest::newRow("minus root two") << -std::sqrt(2.0) << 3 << true << "-sr(2)";
        QTest::newRow("minus e") << -kwE << 3 << true << "-e";
        // A root is written as a product of roots of primes, so 6 becomes 2 and 3.
        QTest::newRow("root six") << std::sqrt(6.0) << 3 << true << "sr(2)sr(3)";
        // The root moves out of the denominator: the root of 4/3 is 2 / sr(3), which equals 2sr(3)
        // / 3.
        QTest::newRow("root over root") << std::sqrt(4.0 / 3) << 3 << true << "(2sr(3))/3";
        QTest::newRow("minus pi root two halves") << -kwPi * std::sqrt(2.0) / 2 << 3 << true << "(-sr(2)pi)/2";
        QTest::newRow("e root two") << kwE * std::sqrt(2.0) << 3 << true << "sr(2)e";
        QTest::newRow("no fraction") << 0.3183 << 3 << true << "0.318";
        // 0.1234567 * 81 is 9.9999927, close enough to 10 to be accepted, although 10/81 itself is
        // 0.12345679.
        QTest::newRow("tolerance on the product") << 0.1234567 << 3 << true << "(10)/81";
        // Radicands the root text cannot write: a prime beyond the first hundred, and a
        // product of small primes too large for the radicand's 16 bits.
        QTest::newRow("large prime radicand") << std::sqrt(547.0) / 2 << 3 << true << "11.694";
        // 510510 is 2 * 3 * 5 * 7 * 11 * 13 * 17, well over 65535. Its root, about 714.4998, is
        // written as a decimal instead.
        QTest::newRow("oversized radicand") << std::sqrt(510510.0) << 3 << true << "714.5";
        QTest::newRow("too large for a fraction") << 1e12 << 3 << true << "1000000000000";
    }
    void numberToFractionText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, recognise);
        QFETCH(QString, expected);
        QCOMPARE(::numberToFractionText(value, decimals, recognise), expected);
    }

    // The result divides both numbers but need not be the greatest common divisor: 7 and 14 give
    // 1, and 0 and 10 give 2. Callers may rely on a positive factor, not on full reduction.
    void commonFactor_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("twelve and eighteen") << 12 << 18 << 6;
        QTest::newRow("search stops before seven") << 7 << 14 << 1;
        QTest::newRow("signs ignored") << -12 << 18 << 6;
        QTest::newRow("coprime") << 9 << 16 << 1;
        // A prime is taken as often as it divides both: 2 five times gives 32.
        QTest::newRow("repeated factor") << 64 << 96 << 32;
        QTest::newRow("one") << 1 << 100 << 1;
        QTest::newRow("zero and number") << 0 << 10 << 2;
        // Two zeros have no greatest divisor; 1 keeps the result usable as a divisor.
        QTest::newRow("both zero") << 0 << 0 << 1;
        QTest::newRow("large common prime not searched") << 7919 * 2 << 7919 * 3 << 1;
        // 2^31 does not fit an int; the largest power of two that does divides both.
        QTest::newRow("smallest int twice") << INT_MIN << INT_MIN << (1 << 30);
        // The magnitude of INT_MIN does not fit an int, so simply negating it would overflow.
        // These rows keep that case covered.
        QTest::newRow("smallest int and its half") << INT_MIN << -(1 << 30) << (1 << 30);
        QTest::newRow("smallest int and largest") << INT_MIN << INT_MAX << 1;
    }
    void commonFactor()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        QCOMPARE(::commonFactor(a, b), expected);
    }

    // The position is a power of ten: 0 is the units, 2 the hundreds, -1 the first decimal. Places
    // the number does not reach give '0', and the sign is ignored.
    void digitAt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("position");
        QTest::addColumn<QChar>("expected");
        QTest::newRow("hundreds") << 1234.5 << 2 << QChar('2');
        QTest::newRow("units") << 1234.5 << 0 << QChar('4');
        QTest::newRow("first decimal") << 1234.5 << -1 << QChar('5');
        QTest::newRow("beyond the number") << 1234.5 << 5 << QChar('0');
        QTest::newRow("negative") << -37.0 << 1 << QChar('3');
        // The double nearest to 0.3 lies slightly below it, so cutting off digits without rounding
        // would give '2'.
        QTest::newRow("binary noise") << 0.3 << -1 << QChar('3');
        // 10^400 is beyond a double and 10^-400 underflows to zero, so scaling by a power of ten
        // cannot be used blindly at such positions.
        QTest::newRow("far decimal place") << 1.5 << -400 << QChar('0');
    }
    void digitAt()
    {
        QFETCH(double, value);
        QFETCH(int, position);
        QFETCH(QChar, expected);
        QCOMPARE(::digitAt(value, position), expected);
    }

    void tables()
    {
        QCOMPARE(firstPrimes[0], 2);
        // The hundredth prime. The row for 547 in the fraction tests uses the next one, just past
        // those a root text can hold.
        QCOMPARE(firstPrimes[99], 541);
        QCOMPARE(firstPrimes[firstPrimeCount - 1], 7919);
        // The entry after the last counted prime is an end mark of -1, so the array is one longer
        // than firstPrimeCount.
        QCOMPARE(firstPrimes[firstPrimeCount], -1);
        // The denominators are not in ascending order: 1000 comes before the final 190. Sorting
        // the table would break these checks and change which denominator a search in table order
        // meets first.
        QCOMPARE(fractionDenominators[45], 1000);
        QCOMPARE(fractionDenominators[fractionDenominatorCount - 1], 190);
    }

    void pointLocaleSeparators()
    {
        // Built without an argument, so the separators come from the locale the program runs
        // under; the tests below pass the decimal point and do not depend on it.
        const KwLocaleSeparators separators;
        QCOMPARE(separators.decimalPoint(), QChar('.'));
        QCOMPARE(separators.listSeparator(), QChar(','));
    }

    // Texts typed in either convention, in the stored form (decimal point '.', list
    // separator ',', pieces of a function joined by ';') and back. A '.' typed where the
    // decimal point is a comma is a decimal point too.
    void storedFormOfTexts_data()
    {
        QTest::addColumn<QChar>("point");
        QTest::addColumn<bool>("pieces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // How this machine shows the stored text again.
        QTest::addColumn<QString>("shown");
        const QChar comma(','), dot('.');
        // On a point machine the typed and the stored form are the same, so nothing changes in
        // either direction.
        QTest::newRow("decimal point: as typed") << dot << true << "y=0.5x^2-1.25;[0,2]"
                                                 << "y=0.5x^2-1.25;[0,2]" << "y=0.5x^2-1.25;[0,2]";
        QTest::newRow("comma: coefficients") << comma << true << "y=0,5x^2-1,25" << "y=0.5x^2-1.25"
                                             << "y=0,5x^2-1,25";
        // Three signs change: the decimal comma to '.', the ';' of the list to ',', and the ':'
        // between pieces to ';'. A sign already converted must not be converted again, or the new
        // ';' would end up as ','.
        QTest::newRow("comma: a domain") << comma << true << "y=0,5x^2-1,25:[0;2]"
                                         << "y=0.5x^2-1.25;[0,2]" << "y=0,5x^2-1,25:[0;2]";
        QTest::newRow("comma: a condition") << comma << true << "y=0,5x^2-1,25:x<2"
                                            << "y=0.5x^2-1.25;x<2" << "y=0,5x^2-1,25:x<2";
        QTest::newRow("comma: parametric") << comma << true << "x=t:y=0,5t^2:[-1,5;2,5]"
                                           << "x=t;y=0.5t^2;[-1.5,2.5]" << "x=t:y=0,5t^2:[-1,5;2,5]";
        // Typed and shown differ here: the '.' is accepted as a decimal point but comes back as
        // the machine's own comma.
        QTest::newRow("comma: a point typed as on a point machine") << comma << true << "(1.5;2,5)"
                                                                    << "(1.5,2.5)" << "(1,5;2,5)";
        QTest::newRow("comma: an interval without pieces") << comma << false << "[-1,5;2,5)"
                                                           << "[-1.5,2.5)" << "[-1,5;2,5)";
        // Without pieces the colon has no special role and must survive, as it does in this
        // formula, while comma and semicolon are still exchanged.
        QTest::newRow("comma: a formula keeps its colon") << comma << false << "ROUND(A*1,5;1):B"
                                                          << "ROUND(A*1.5,1):B" << "ROUND(A*1,5;1):B";
    }
    void storedFormOfTexts()
    {
        QFETCH(QChar, point);
        QFETCH(bool, pieces);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const KwLocaleSeparators machine(point);
        QCOMPARE(machine.toStoredForm(typed, pieces), stored);
        QCOMPARE(machine.fromStoredForm(stored, pieces), shown);
        // What is shown may be edited and stored again, so it must lead to the same stored text.
        // It is checked apart from the typed text because the two can differ.
        QCOMPARE(machine.toStoredForm(shown, pieces), stored);
    }

    // A number text (a pen's width, a constant) is stored with '.'; read back, either
    // point is this machine's decimal point, so what an older version kept as typed on
    // a machine of the other convention reads the same.
    void storedFormOfNumbers_data()
    {
        QTest::addColumn<QChar>("point");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QChar comma(','), dot('.');
        QTest::newRow("width, comma machine") << comma << "0.75pt" << "0,75pt";
        QTest::newRow("width, point machine") << dot << "0.75pt" << "0.75pt";
        QTest::newRow("older comma width on a point machine") << dot << "0,75pt" << "0.75pt";
        QTest::newRow("older comma width on a comma machine") << comma << "0,75pt" << "0,75pt";
        QTest::newRow("constant, comma machine") << comma << "2.5" << "2,5";
        // A text without any decimal point passes through unchanged.
        QTest::newRow("fraction") << comma << "2pi/3" << "2pi/3";
    }
    void storedFormOfNumbers()
    {
        QFETCH(QChar, point);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const KwLocaleSeparators machine(point);
        QCOMPARE(machine.numberFromStoredForm(stored), shown);
        // Storing always writes '.', so a text kept as "0,75pt" returns as "0.75pt". The expected
        // value is therefore the stored text with its commas replaced, not the stored text itself.
        QCOMPARE(machine.numberToStoredForm(shown), QString(stored).replace(QLatin1Char(','), QLatin1Char('.')));
    }

    // A null text stays null both ways (streams write it apart from an empty one).
    void storedFormKeepsNullTexts()
    {
        for (const QChar point : {QChar('.'), QChar(',')}) {
            const KwLocaleSeparators machine(point);
            // isNull() is needed because QString's == treats a null and an empty text as equal.
            QVERIFY(machine.numberToStoredForm(QString()).isNull());
            QVERIFY(machine.numberFromStoredForm(QString()).isNull());
            QVERIFY(machine.toStoredForm(QString(), true).isNull());
            QVERIFY(machine.fromStoredForm(QString(), false).isNull());
            QVERIFY(!machine.numberFromStoredForm(QStringLiteral("")).isNull());
        }
    }

    // A number is a run of digits and decimal points, and the text is refused as soon as one run
    // holds more than one point. What counts as a point depends on the machine.
    void numberWithTwoPoints_data()
    {
        QTest::addColumn<QChar>("point");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("twoPoints");
        const QChar comma(','), dot('.');
        QTest::newRow("one point") << dot << "y=1.5x+2.25" << false;
        QTest::newRow("two points") << dot << "(1.5.2.5)" << true;
        QTest::newRow("a list on a point machine") << dot << "(1.5,2.5)" << false;
        // On a comma machine both '.' and ',' are decimal points, so 1.5,2.5 is a single run with
        // three of them. On a point machine, in the row above, the comma ends the first number.
        QTest::newRow("a point pair read with a comma") << comma << "(1.5,2.5)" << true;
        QTest::newRow("comma machine, one number each") << comma << "(1,5;2,5)" << false;
    }
    void numberWithTwoPoints()
    {
        QFETCH(QChar, point);
        QFETCH(QString, text);
        QFETCH(bool, twoPoints);
        QCOMPARE(KwLocaleSeparators(point).holdsNumberWithTwoPoints(text), twoPoints);
    }
};

// The generated file included after this must follow the class, since a Q_OBJECT class defined in
// a source file gets its meta-object code from there.
KW_TEST_MAIN(TstNumberText)
#include "tst_numbertext.moc"
