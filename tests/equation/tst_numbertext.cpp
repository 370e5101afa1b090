/*
 * Checks number texts, strings such as "-3pi/4" or "2,5", from reading and classifying through
 * reducing, adding, multiplying and clock display to the long minus of formula texts. Most checks
 * are a table and a test: the _data function fills the rows, then Qt Test runs the test of that
 * name once for each row, which fetches its columns by name and type. The tests build their own
 * objects and share no state, so they can run singly. A refused operation is expected to return
 * false and leave an empty text.
 */
#include "kwtest.h"

#include "equation/numbertext/kwconstantlookup.h"
#include "equation/numbertext/kwfractiontext.h"
#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangletext.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <QtCore/QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

// Constants a = 2 and b = -0.5; every other letter has none.
class TwoConstants : public KwConstantLookup
{
public:
    // Tells a missing constant apart from one with the value 0, since constantValue returns 0.0
    // for the other letters too.
    bool hasConstant(QChar letter) const override
    {
        return letter == QLatin1Char('a') || letter == QLatin1Char('b');
    }
    // With both letters known, "ab/4" in value_data comes to 2 * -0.5 / 4 = -0.25.
    double constantValue(QChar letter) const override
    {
        return letter == QLatin1Char('a') ? 2.0 : letter == QLatin1Char('b') ? -0.5 : 0.0;
    }
    // Holds no flag to take back: the answer stays true however often it is asked, also for
    // letters without a constant.
    bool takeReplaceFlag(QChar) override { return true; }
};

} // namespace

// Qt Test finds the private slots through the meta-object and ties a test to its table by the
// suffix _data, so both names must change together.
class TstNumberText : public QObject
{
    Q_OBJECT

private slots:
    void writeFraction_data();
    void writeFraction();
    void classify_data();
    void classify();
    void value_data();
    void value();
    void reduce_data();
    void reduce();
    void matchingParen_data();
    void matchingParen();
    void plainAndParsed();
    void add_data();
    void add();
    void multiply_data();
    void multiply();
    void clock_data();
    void clock();
    void newTextShowsItself();
    void angleTextReducesLikeAdd();
    void randomTexts();
    void longMinusSigns_data();
    void longMinusSigns();
};

// The flags column packs seven bool arguments into one string; a letter that is present sets its
// factor.
void TstNumberText::writeFraction_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("flags"); // letters of the set factors
    QTest::addColumn<QString>("text");

    QTest::newRow("-3pi/4") << qint64(-3) << qint64(4) << "p" << "-3pi/4";
    QTest::newRow("pi/2") << qint64(1) << qint64(2) << "p" << "pi/2";
    QTest::newRow("-e") << qint64(-1) << qint64(1) << "e" << "-e";
    // A factor of one is dropped before pi and e but kept before a constant letter: 1/2 with pi
    // reads "pi/2", 1/1 with a reads "1a".
    QTest::newRow("1a keeps its one") << qint64(1) << qint64(1) << "a" << "1a";
    QTest::newRow("-1 plain") << qint64(-1) << qint64(1) << "" << "-1";
    QTest::newRow("-pi") << qint64(-1) << qint64(1) << "p" << "-pi";
    // The flags stand in another order than the text, so the row shows that the writer fixes the
    // order of the factors itself.
    QTest::newRow("all factors in order") << qint64(2) << qint64(3) << "mdcbaep" << "2pieabcdm/3";
    QTest::newRow("zero") << qint64(0) << qint64(1) << "" << "0";
    // A zero numerator takes the denominator along with the factors: 0 * pi / 7 is written "0",
    // not "0pi/7".
    QTest::newRow("zero drops factors") << qint64(0) << qint64(7) << "p" << "0";
    QTest::newRow("integer") << qint64(12) << qint64(1) << "" << "12";
    // The magnitude of the smallest qint64 does not fit into a qint64, so a writer that negates it
    // to print the sign separately would overflow.
    QTest::newRow("big") << std::numeric_limits<qint64>::min() << qint64(3) << ""
                         << "-9223372036854775808/3";
}

void TstNumberText::writeFraction()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, flags);
    auto has = [&](char c) { return flags.contains(QLatin1Char(c)); };
    QFETCH(QString, text);
    // The factors are seven bools in a row; the compiler would accept two of them swapped, and the
    // "all factors in order" row, which sets them all, would not notice either.
    QCOMPARE(writeFractionText(numerator, denominator, has('p'), has('e'), has('a'), has('b'),
                               has('c'), has('d'), has('m')),
             text);
}

// The kinds, as the rows pin them: 2 for whole numbers and fractions, with or without letter
// factors, 1 for decimals, 0 for text that is neither.
void TstNumberText::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    QTest::newRow("fraction") << "3/4" << 2;
    QTest::newRow("multiple of pi") << "2pi" << 2;
    QTest::newRow("decimal") << "0.5" << 1;
    QTest::newRow("two slashes") << "1/2/3" << 0;
    QTest::newRow("letter x") << "x+1" << 0;
    // Empty text counts as kind 2, although add and multiply refuse it, so the kind alone does not
    // show that there is an operand.
    QTest::newRow("empty") << "" << 2;
    QTest::newRow("zero") << "0" << 2;
    QTest::newRow("negative letters") << "-3ab/4" << 2;
    QTest::newRow("p without i") << "2p" << 0;
    // Unicode counts this and the full-width digit as decimal digits, so a test with
    // QChar::isDigit would let them through; here they make the text unreadable.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << 0;
    QTest::newRow("full-width digit") << QString(QChar(0xFF13)) << 0;
    // The literal is split because a hex escape takes in the hex digits that follow: "\xB75" would
    // be one escape, not a middle dot and a 5.
    QTest::newRow("middle dot") << QString::fromUtf8("1\xC2\xB7" "5") << 0;
}

void TstNumberText::classify()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(classifyNumberText(text), kind);
}

// A letter without a known constant counts as a factor of one, which is why "3a" gives 6 with the
// lookup and 3 without it.
void TstNumberText::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withConstants");
    QTest::addColumn<double>("value");

    QTest::newRow("pi/2") << "pi/2" << false << 1.5707963267948966;
    // A sign with no digits stands for minus one, the same reading that makes "-pi" the negative
    // of pi.
    QTest::newRow("minus alone") << "-" << false << -1.0;
    QTest::newRow("3a with a = 2") << "3a" << true << 6.0;
    QTest::newRow("3a without constants") << "3a" << false << 3.0;
    QTest::newRow("ab/4 with constants") << "ab/4" << true << -0.25;
    QTest::newRow("e") << "e" << false << 2.718281828459045;
    QTest::newRow("-3pi/4") << "-3pi/4" << false << -3.0 * 3.141592653589793 / 4.0;
    // An empty denominator counts as one, while a denominator that is zero or holds no number
    // yields emptyValue.
    QTest::newRow("empty slash side") << "3/" << false << 3.0;
    QTest::newRow("empty text") << "" << false << 0.0;
    QTest::newRow("leading number only") << "2x" << false << 2.0;
    // Large quotients stop at 1e29; randomTexts relies on the same upper limit for arbitrary
    // input.
    QTest::newRow("capped") << "1/0.0000000000000000000000000000001" << false << 1e29;
    QTest::newRow("huge numerator capped")
        << "99999999999999999999999999999999999999999999999999" << false << 1e29;
    QTest::newRow("zero denominator") << "1/0" << false << emptyValue;
    QTest::newRow("zero over zero") << "0/0" << false << emptyValue;
    QTest::newRow("unreadable denominator") << "pi/x" << false << emptyValue;
    QTest::newRow("no infinity words") << "inf" << false << 0.0;
}

void TstNumberText::value()
{
    QFETCH(QString, text);
    QFETCH(bool, withConstants);
    QFETCH(double, value);
    TwoConstants constants;
    // QCOMPARE compares doubles with a relative tolerance, which absorbs rounding in the pi rows;
    // an expected 0.0 leaves no such room and must be met exactly.
    QCOMPARE(fractionTextValue(text, withConstants ? &constants : nullptr), value);
}

void TstNumberText::reduce_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("reducedNumerator");
    QTest::addColumn<qint64>("reducedDenominator");

    QTest::newRow("6/8") << qint64(6) << qint64(8) << qint64(3) << qint64(4);
    QTest::newRow("-10/4") << qint64(-10) << qint64(4) << qint64(-5) << qint64(2);
    QTest::newRow("7/7") << qint64(7) << qint64(7) << qint64(1) << qint64(1);
    QTest::newRow("720/1440") << qint64(720) << qint64(1440) << qint64(1) << qint64(2);
    // The common factor 1009 is still divided out, the next prime 1013 is not. A reduced fraction
    // can therefore keep a large common factor, and callers cannot take it to be in lowest terms.
    QTest::newRow("1009 is the last prime") << qint64(2 * 1009) << qint64(3 * 1009)
                                            << qint64(2) << qint64(3);
    QTest::newRow("1013 stays") << qint64(2 * 1013) << qint64(3 * 1013) << qint64(2 * 1013)
                                << qint64(3 * 1013);
    QTest::newRow("zero numerator") << qint64(0) << qint64(12) << qint64(0) << qint64(1);
    // The common factor 11 lies above the square root of 22, about 4.7, so a search that ends at
    // the root of the denominator would miss it.
    QTest::newRow("prime above the square root") << qint64(11) << qint64(22) << qint64(1) << qint64(2);
    // A zero denominator comes back unchanged, leaving it to the caller to recognise.
    QTest::newRow("zero denominator") << qint64(5) << qint64(0) << qint64(5) << qint64(0);
    QTest::newRow("denominator 1") << qint64(4) << qint64(1) << qint64(4) << qint64(1);
    // Both signs of the range matter here: -2^63 has no positive counterpart, yet the result -2^61
    // fits easily.
    QTest::newRow("smallest numerator") << std::numeric_limits<qint64>::min() << qint64(4)
                                        << std::numeric_limits<qint64>::min() / 4 << qint64(1);
}

void TstNumberText::reduce()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    KwFractionValue v;
    v.setNumerator(numerator);
    v.setDenominator(denominator);
    // Set so that the last check can show that reducing touches the two numbers and leaves the
    // factors alone.
    v.setPi(true);
    reduceFraction(v);
    QTEST(v.numerator(), "reducedNumerator");
    QTEST(v.denominator(), "reducedDenominator");
    QVERIFY(v.pi());
}

// Three outcomes: the index of the partner, the start itself when no bracket stands there, and -1
// when the partner is missing or the start lies outside the text.
void TstNumberText::matchingParen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");

    // The nested pair at 2 and 4 has to be skipped, otherwise the search from 0 would end at 4
    // instead of 6.
    QTest::newRow("outer") << "(a(b)c)" << 0 << 6;
    QTest::newRow("inner") << "(a(b)c)" << 2 << 4;
    QTest::newRow("not a bracket") << "(a(b)c)" << 1 << 1;
    QTest::newRow("unclosed") << "(a(b)c" << 0 << -1;
    QTest::newRow("before the text") << "(a)" << -1 << -1;
    QTest::newRow("after the text") << "(a)" << 3 << -1;
}

void TstNumberText::matchingParen()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QTEST(matchingParenInText(text, start), "index");
}

// Both readers take a decimal comma and capital letters. They differ in the constants: "2A" is 2
// for the plain one and 2 * 2 = 4 when a lookup is passed.
void TstNumberText::plainAndParsed()
{
    QCOMPARE(textToNumberPlain(QStringLiteral("3,5")), 3.5);
    QCOMPARE(textToNumberPlain(QStringLiteral("PI/2")), 1.5707963267948966);
    QCOMPARE(textToNumberPlain(QStringLiteral("2A")), 2.0);
    QCOMPARE(parseNumberText(QStringLiteral("3,5")), 3.5);
    QCOMPARE(parseNumberText(QStringLiteral("PI/2")), 1.5707963267948966);
    TwoConstants constants;
    QCOMPARE(parseNumberText(QStringLiteral("2A"), &constants), 4.0);
    QCOMPARE(parseNumberText(QString()), 0.0);
}

void TstNumberText::add_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("ok");

    QTest::newRow("pi/4 + pi/4") << "pi/4" << "pi/4" << "pi/2" << true;
    QTest::newRow("1/3 + 1/6") << "1/3" << "1/6" << "1/2" << true;
    // Adding "0" serves as the way to reduce a text, which angleTextReducesLikeAdd builds on.
    QTest::newRow("reduce by adding 0") << "720pi/1440" << "0" << "pi/2" << true;
    QTest::newRow("0 + pi/2") << "0" << "pi/2" << "pi/2" << true;
    // A multiple of pi and a plain number have no common fraction form, so the sum falls back to a
    // decimal, 1.570796 + 1.
    QTest::newRow("pi/2 + 1 as decimals") << "pi/2" << "1" << "2.570796" << true;
    QTest::newRow("1/2 + 2,5") << "1/2" << "2,5" << "3" << true;
    QTest::newRow("decimals") << "0.25" << "0.5" << "0.75" << true;
    QTest::newRow("cancel to zero") << "-pi/3" << "pi/3" << "0" << true;
    QTest::newRow("same letters") << "a/2" << "a/2" << "1a" << true;
    QTest::newRow("e and pi as decimals") << "e" << "pi" << "5.859874" << true;
    QTest::newRow("no number") << "1/2" << "x" << "" << false;
    QTest::newRow("text no number") << "y" << "1" << "" << false;
    QTest::newRow("empty other") << "1/2" << "" << "" << false;
    QTest::newRow("empty text") << "" << "1/2" << "" << false;
    // Unlike pi and e, the letter a has no value here, so there is no decimal to fall back to and
    // the sum is refused.
    QTest::newRow("different letters") << "2a" << "3" << "" << false;
    QTest::newRow("letter and decimal") << "2a" << "0.5" << "" << false;
    QTest::newRow("zero denominator") << "1/0" << "1/2" << "" << false;
    QTest::newRow("zero denominator decimal") << "1/0" << "0.5" << "" << false;
    // Over a common denominator the first numerator would be 5000000000 * 4000000001, about 2e19
    // and above the qint64 limit of about 9.2e18, so the sum is taken in doubles.
    QTest::newRow("products beyond 64 bits")
        << "5000000000/3" << "1/4000000001" << numberToText(5000000000.0 / 3.0 + 1.0 / 4000000001.0)
        << true;
    QTest::newRow("numerator beyond 64 bits") << "99999999999999999999" << "1" << "100000000000000000000"
                                              << true;
    // Texts are read through a double: a denominator beyond 2^53 would not read back.
    QTest::newRow("denominator beyond 2^53")
        << "1/2147483647" << "1/2147483646" << numberToText(1.0 / 2147483647 + 1.0 / 2147483646) << true;
    // The denominators are 2^32 and 2^21, their product exactly 2^53, which a double still holds.
    // Reduced, the sum is (1 + 2048) / 2^32.
    QTest::newRow("denominator 2^53 reduced") << "1/4294967296" << "1/2097152" << "2049/4294967296" << true;
}

void TstNumberText::add()
{
    QFETCH(QString, text);
    QFETCH(QString, other);
    KwNumberText n(text);
    // add works in place, so the text compared next is the sum or, after a refusal, empty.
    QTEST(n.add(other), "ok");
    QTEST(n.text(), "sum");
}

void TstNumberText::multiply_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("ok");

    QTest::newRow("-pi/3 x 3") << "-pi/3" << 3 << "-pi" << true;
    QTest::newRow("0.25 x 4") << "0.25" << 4 << "1" << true;
    QTest::newRow("3/4 x -1") << "3/4" << -1 << "-3/4" << true;
    QTest::newRow("pi/4 x 2") << "pi/4" << 2 << "pi/2" << true;
    QTest::newRow("2a/3 x 3") << "2a/3" << 3 << "2a" << true;
    QTest::newRow("x 0") << "5pi/7" << 0 << "0" << true;
    QTest::newRow("no number") << "x" << 2 << "" << false;
    QTest::newRow("empty") << "" << 2 << "" << false;
    QTest::newRow("zero denominator") << "1/0" << 2 << "" << false;
    QTest::newRow("beyond 64 bits") << "9000000000000000000" << 4 << "36000000000000000000" << true;
    // The numerator is 2^52 + 1; doubled it passes 2^53, and the product is expected as a decimal
    // even though it would fit into 64 bits.
    QTest::newRow("numerator beyond 2^53")
        << "4503599627370497/3" << 2 << numberToText(2 * (4503599627370497.0 / 3)) << true;
}

void TstNumberText::multiply()
{
    QFETCH(QString, text);
    QFETCH(int, factor);
    KwNumberText n(text);
    QTEST(n.multiply(factor), "ok");
    QTEST(n.text(), "product");
}

// The number counts hours. The 24-hour form pads the hour to two digits, the 12-hour form does
// not.
void TstNumberText::clock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twentyFour");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("shown");

    QTest::newRow("9.5 24h") << "9.5" << true << false << "09:30";
    QTest::newRow("9.5 12h") << "9.5" << false << false << "9:30 am";
    QTest::newRow("13.25 12h") << "13.25" << false << false << "1:15 pm";
    // The hour after midnight is shown as 0 am, while the hour after noon is 12 pm.
    QTest::newRow("0.5 12h") << "0.5" << false << false << "0:30 am";
    QTest::newRow("12.5 12h is noon") << "12.5" << false << false << "12:30 pm";
    QTest::newRow("12 12h") << "12" << false << false << "12:00 pm";
    // 9.125 hours are 9:07:30; without seconds the minutes are cut off, not rounded up to 09:08.
    QTest::newRow("9.125 24h") << "9.125" << true << false << "09:07";
    QTest::newRow("9.125 with seconds") << "9.125" << true << true << "09:07:30";
    // The double nearest to 9.1 lies slightly below it, so cutting off the seconds without
    // rounding would show 09:05:59.
    QTest::newRow("9.1 is six past") << "9.1" << true << true << "09:06:00";
    QTest::newRow("25.5 wraps") << "25.5" << true << false << "01:30";
    QTest::newRow("23.99 12h") << "23.99" << false << true << "11:59:24 pm";
    // Negative hours wrap as well: -0.5 + 24 = 23.5.
    QTest::newRow("before midnight") << "-0.5" << true << false << "23:30";
    QTest::newRow("fraction of hours") << "1/4" << true << false << "00:15";
    QTest::newRow("unreadable") << "1/0" << true << false << "";
}

void TstNumberText::clock()
{
    QFETCH(QString, text);
    QFETCH(bool, twentyFour);
    QFETCH(bool, seconds);
    KwNumberText n(text);
    n.setIsTime(true);
    n.setTwentyFourHour(twentyFour);
    n.setShowSeconds(seconds);
    QTEST(n.displayText(), "shown");
    // The clock form is for display; the stored text must stay as it was entered.
    QCOMPARE(n.text(), text);
}

// Pins the defaults: no time, 24-hour form, no seconds. The text keeps its comma until the time
// flag turns 2.5 hours into a clock reading.
void TstNumberText::newTextShowsItself()
{
    KwNumberText n(QStringLiteral("2,5"));
    QVERIFY(!n.isTime());
    QVERIFY(n.isTwentyFourHour());
    QVERIFY(!n.showsSeconds());
    QCOMPARE(n.displayText(), QStringLiteral("2,5"));
    n.setIsTime(true);
    QCOMPARE(n.displayText(), QStringLiteral("02:30"));
}

// The angle labels reduce their multiples of pi on their own; they must read exactly
// like a number text reduced by adding "0".
void TstNumberText::angleTextReducesLikeAdd()
{
    // Quarter degrees from -720 to 720, counted as integers so that the steps do not gather
    // rounding errors.
    for (int quarters = -2880; quarters <= 2880; ++quarters) {
        const double degrees = quarters / 4.0;
        // Degrees * pi / 180 equals 2 * quarters * pi / 1440: for 90 degrees, quarters is 360 and
        // the text "720pi/1440", which adding "0" turns into "pi/2".
        KwNumberText exact(QString::number(2 * quarters) + QLatin1String("pi/1440"));
        QVERIFY(exact.add(QStringLiteral("0")));
        QCOMPARE(angleToText(degrees / 57.29577951, 1, 2), exact.displayText());
    }
}

// Texts made of the characters number texts are built from, with long digit runs:
// every operation gives a defined result.
void TstNumberText::randomTexts()
{
    // The repeated nines make long runs of large digits likely, which drives numerators and
    // denominators past 64 bits.
    const QString alphabet = QStringLiteral("0123456789999999999/-.,piaebcdmx ");
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // The upper bound is exclusive, so lengths run from 1 to 39. At length 1 the half passed
        // to add below is empty.
        const int length = random.bounded(1, 40);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(random.bounded(alphabet.size()));
        const double v = fractionTextValue(text, nullptr);
        QVERIFY2(!std::isnan(v) && v <= 1e29, qPrintable(text));
        KwNumberText n(text);
        n.add(text.left(length / 2));
        KwNumberText m(text);
        m.multiply(int(random.bounded(-1000000, 1000000)));
        m.setIsTime(true);
        m.setTwentyFourHour(random.bounded(2) == 0);
        const QString shown = m.displayText();
        // A refused product shows as empty; whatever can be read must appear as a clock time,
        // however large the hours are.
        QVERIFY2(shown.isEmpty() || shown.contains(QLatin1Char(':')), qPrintable(text));
        KwFractionValue f;
        if (readFractionText(text, f))
            reduceFraction(f);
    }
}

// Only a number's sign becomes the long minus; a "-" between two operands stays the
// operator it is.
void TstNumberText::longMinusSigns_data()
{
    // A minus is a sign at the start or after an opening bracket, "=", "+" or a comma, provided
    // that a number, pi or a root follows; before another letter it stays short.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString m(QChar(0x2013));
    QTest::newRow("pair") << "( -2 , 2.5 )" << "( " + m + "2 , 2.5 )";
    QTest::newRow("both negative") << "( -2 , -0.25 )" << "( " + m + "2 , " + m + "0.25 )";
    QTest::newRow("vertical line") << "x = -1" << "x = " + m + "1";
    QTest::newRow("fraction") << "(-4)/3" << "(" + m + "4)/3";
    QTest::newRow("at the start") << "-1.5" << m + "1.5";
    QTest::newRow("multiple of pi") << "(-1sr(2)pi)/2" << "(" + m + "1sr(2)pi)/2";
    QTest::newRow("minus pi") << "( -pi , 0 )" << "( " + m + "pi , 0 )";
    QTest::newRow("half of minus pi") << "(-pi)/2" << "(" + m + "pi)/2";
    QTest::newRow("minus root") << "-sr(2)" << m + "sr(2)";
    QTest::newRow("added negative") << "y = 2x + -3" << "y = 2x + " + m + "3";
    // Both cases in one text: the first minus follows "=" and is a sign, the second follows x and
    // stays an operator despite the blank before it.
    QTest::newRow("line: slope only") << "y = -4x -6" << "y = " + m + "4x -6";
    QTest::newRow("after a number") << "2-3" << "2-3";
    QTest::newRow("after a bracket") << "(x) -1" << "(x) -1";
    QTest::newRow("before a letter") << "-x" << "-x";
    QTest::newRow("alone") << "-" << "-";
    QTest::newRow("nothing") << "" << "";
}

void TstNumberText::longMinusSigns()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withLongMinusSigns(text), shown);
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the declaration.
KW_TEST_MAIN(TstNumberText)
#include "tst_numbertext.moc"
