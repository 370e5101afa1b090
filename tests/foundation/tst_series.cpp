/*
 * Checks how a table fill continues day names, month names and number intervals from one or two
 * seed texts, along with the digit and letter-case helpers. The tests are table driven: a _data
 * slot supplies the rows, and the slot of the same name seeds a fresh object and calls next() once
 * per expected text. The generators carry their position from call to call, so the order of the
 * calls is part of what is checked.
 */
#include "foundation/series/kwrangeseries.h"
#include "foundation/series/kwstringincrementor.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// What a fill of the table writes below the first cell: one call of next per cell.
QStringList fill(KwStringIncrementor &series, int cells)
{
    QStringList texts;
    for (int i = 0; i < cells; ++i)
        texts << series.next();
    return texts;
}

QStringList split(const char *texts)
{
    // The bar separates the cells because seeds and results hold blanks and hyphens of their own:
    // "Dec 2015|Jan 2016" gives two texts.
    return QString::fromUtf8(texts).split(QLatin1Char('|'));
}

}

class TstSeries : public QObject
{
    Q_OBJECT
private slots:
    void oneSeed_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QStringList>("expected");
        // Seven steps go once round the week, so the last text is the seed again.
        QTest::newRow("lower-case day") << "mon" << split("tue|wed|thu|fri|sat|sun|mon");
        QTest::newRow("upper-case day") << "MON" << split("TUE|WED");
        QTest::newRow("long day") << "Monday" << split("Tuesday|Wednesday");
        // May is spelt alike in the short and the long list; the short one must win, giving Jun
        // and not June.
        QTest::newRow("May is a short month") << "May" << split("Jun|Jul");
        QTest::newRow("long month") << "September" << split("October|November|December|January");
        // The year moves when the month passes December: Nov 2015, Dec 2015, then Jan 2016.
        QTest::newRow("month with year after") << "Nov 2015" << split("Dec 2015|Jan 2016|Feb 2016");
        QTest::newRow("year before month") << "2015 Nov" << split("2015 Dec|2016 Jan");
        QTest::newRow("year 1999") << "Dec 1999" << split("Jan 2000");
        // A two-digit year stays two digits wide, so 99 is followed by 00, and February remains in
        // 00.
        QTest::newRow("two-digit year") << "Dec 99" << split("Jan 00|Feb 00");
        QTest::newRow("mixed case, upper first") << "MaY" << split("Jun|Jul");
        QTest::newRow("mixed case, lower first") << "mAY" << split("jun|jul");
        // A month name has to be the whole word: Janet begins with Jan but is repeated unchanged.
        QTest::newRow("Janet names no month") << "Janet" << split("Janet|Janet");
        QTest::newRow("words around the name") << "Week 99 Dec" << split("Week 99 Dec|Week 99 Dec");
        QTest::newRow("plain text") << "apple" << split("apple|apple");
    }
    void oneSeed()
    {
        QFETCH(QString, seed);
        QFETCH(QStringList, expected);
        KwStringIncrementor series;
        series.setSeed(seed);
        // The length of the expected list decides how many cells are filled, so a row may be as
        // long as its case needs.
        QCOMPARE(fill(series, expected.size()), expected);
    }

    void twoSeeds_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("expected");
        // With two seeds the first text produced is the second seed itself, since the fill goes on
        // below the first cell. Jan and Mar give step 2, and Nov plus 2 wraps to Jan.
        QTest::newRow("every second month") << "Jan" << "Mar" << 2 << split("Mar|May|Jul|Sep|Nov|Jan|Mar");
        QTest::newRow("months with years") << "Jan 2015" << "Feb 2015" << 1
                                           << split("Feb 2015|Mar 2015|Apr 2015|May 2015|Jun 2015|Jul 2015|Aug 2015|"
                                                    "Sep 2015|Oct 2015|Nov 2015|Dec 2015|Jan 2016|Feb 2016");
        // Feb to Jan counts as one step back, not eleven forward, and the names then wrap from Jan
        // to Dec.
        QTest::newRow("backward names") << "Feb" << "Jan" << -1 << split("Jan|Dec|Nov|Oct");
        QTest::newRow("backward over a year") << "Feb 2016" << "Jan 2016" << -1 << split("Jan 2016|Dec 2015|Nov 2015");
        QTest::newRow("backward over 2000") << "FEB 2000" << "JAN 2000" << -1 << split("JAN 2000|DEC 1999");
        // Two months back from Jan 00 is Nov of the year before, which wraps to 99.
        QTest::newRow("backward over 00") << "Mar 00" << "Jan 00" << -2 << split("Jan 00|Nov 99|Sep 99");
        QTest::newRow("backward days") << "wed" << "mon" << -2 << split("mon|sat|thu");
        // A second seed outside the series is ignored: the fill goes on from Jan by single steps,
        // as with one seed. If the first seed is unknown, as in the next row, that text is
        // repeated.
        QTest::newRow("second matches nothing") << "Jan" << "pear" << 1 << split("Feb|Mar");
        QTest::newRow("first matches nothing") << "pear" << "Jan" << 1 << split("pear|pear");
    }
    void twoSeeds()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, step);
        QFETCH(QStringList, expected);
        KwStringIncrementor series;
        series.setSeeds(first, second);
        QCOMPARE(series.step(), step);
        QCOMPARE(fill(series, expected.size()), expected);
    }

    void reusedObjectStartsAfresh()
    {
        // The first seeds leave a step of -2, a year and the short month list behind. Were the
        // step kept, FRIDAY would be followed by WEDNESDAY.
        KwStringIncrementor series;
        series.setSeeds(QStringLiteral("Dec 2015"), QStringLiteral("Oct 2015"));
        fill(series, 3);
        series.setSeed(QStringLiteral("FRIDAY"));
        QCOMPARE(series.activeSeries(), int(KwStringIncrementor::LongDays));
        QCOMPARE(fill(series, 3), split("SATURDAY|SUNDAY|MONDAY"));
    }

    void digits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("increment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("carry into a new place") << "1999" << 1 << "2000";
        // The width of the number is kept and a carry out of its first digit is lost, so 9 becomes
        // 0 and not 10.
        QTest::newRow("leading digit dropped") << "Week 9" << 1 << "Week 0";
        QTest::newRow("separator stays") << "2015-16" << 1 << "2015-17";
        QTest::newRow("zeros kept") << "0009" << 1 << "0010";
        QTest::newRow("down keeps zeros") << "0010" << -1 << "0009";
        // Counting down wraps in the same width: 00 less 1 is 99.
        QTest::newRow("down below zero wraps") << "00" << -1 << "99";
        QTest::newRow("no digits") << "abc" << 1 << "abc";
    }
    void digits()
    {
        QFETCH(QString, text);
        QFETCH(int, increment);
        QFETCH(QString, expected);
        QCOMPARE(incrementDigits(text, increment), expected);
    }

    void letterCase_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("letterCase");
        // The codes are 0 for lower case, 1 for upper case and 2 for capitalised; a mixed word
        // goes by its first letter, and a text without letters counts as upper case.
        QTest::newRow("upper") << "JAN" << 1;
        QTest::newRow("lower") << "jan" << 0;
        QTest::newRow("capitalised") << "Jan" << 2;
        QTest::newRow("mixed, upper first") << "JaN" << 2;
        QTest::newRow("mixed, lower first") << "jAN" << 0;
        QTest::newRow("no letters") << "2015" << 1;
    }
    void letterCase()
    {
        QFETCH(QString, word);
        QFETCH(int, letterCase);
        QCOMPARE(letterCaseOf(word), letterCase);
    }

    void intervals_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QStringList>("expected");
        // Each interval begins where the one before ended and keeps its width: 10-20 is 10 wide,
        // so 20-30 follows.
        QTest::newRow("tens") << "10-20" << split("20-30|30-40|40-50");
        QTest::newRow("halves") << "0.5-1" << split("1-1.5|1.5-2");
        // The first minus is a sign and the second the separator: from -5 to 5 is 10 wide, so the
        // next interval is 5-15.
        QTest::newRow("negative lower bound") << "-5-5" << split("5-15|15-25");
        QTest::newRow("blanks trimmed") << "  0-25 " << split("25-50");
    }
    void intervals()
    {
        QFETCH(QString, seed);
        QFETCH(QStringList, expected);
        KwRangeSeries series;
        series.setStart(seed);
        QStringList texts;
        for (int i = 0; i < expected.size(); ++i)
            texts << series.next();
        QCOMPARE(texts, expected);
    }

    void intervalBounds()
    {
        KwRangeSeries series;
        series.setStart(QStringLiteral("-5-5"));
        QCOMPARE(series.low(), QStringLiteral("-5"));
        QCOMPARE(series.high(), QStringLiteral("5"));
        QCOMPARE(series.width(), 10.0);
        // A text without a separator is all lower bound. The object is used again on purpose, so
        // the upper bound 5 of the previous start must be gone.
        series.setStart(QStringLiteral("17"));
        QCOMPARE(series.low(), QStringLiteral("17"));
        QCOMPARE(series.high(), QString());
    }
};

KW_TEST_MAIN(TstSeries)
#include "tst_series.moc"
