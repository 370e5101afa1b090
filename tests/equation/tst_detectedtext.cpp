/*
 * Checks how text is split into words, weighed as equation or plain language, and turned into
 * equation ranges and quoted text. Single words are weighed first, then whole texts are checked as
 * ranges and as text with the plain parts in quotes. Qt Test runs each _data slot before its
 * namesake, once per row a fresh detector is built, so no row depends on another. The macro check
 * differs: it changes saved settings and expects an existing detector to follow.
 */
#include "kwtest.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwdetectedtext.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using Ranges = QList<QPair<int, int>>;
// Lets test columns hold Ranges. The macro takes one argument, so without the alias the comma
// inside the pair type would split it.
Q_DECLARE_METATYPE(Ranges)

class TstDetectedText : public QObject
{
    Q_OBJECT

private slots:
    void areaWeights();
    void wordWeights_data();
    void wordWeights();
    void ranges_data();
    void ranges();
    void quoted_data();
    void quoted();
    // Stays last: slots run in declaration order, and this one saves a macro that would otherwise
    // be in the settings for the slots after it.
    void macroNamesCount();
};

void TstDetectedText::areaWeights()
{
    KwDetectedText d;
    const Ranges r = d.equationRanges(QStringLiteral("area = l x w"));
    // The words and weights are read back from the detector after equationRanges has run on the
    // text.
    QCOMPARE(d.words(), QStringList({"area", "=", "l", "x", "w"}));
    // Rounded to three decimals, hence the tolerance of 0.001 below.
    const double expected[] = {0.403, 2.52, 1.008, 1.386, 1.008};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(qAbs(d.weights().at(i) - expected[i]) < 0.001, qPrintable(QString::number(i)));
    // A range is start and length, with one blank counted after the word. The last word gets it
    // too: "w" at 11 has length 2 and ends at 13, though the text has 12 characters.
    QCOMPARE(r, Ranges({{5, 2}, {7, 2}, {9, 2}, {11, 2}}));
}

void TstDetectedText::wordWeights_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("weight");
    QTest::newRow("sin reduces to x") << "sin" << 0.999999 * 1.1;
    QTest::newRow("state is plain") << "state" << 0.999999 * 0.64;
    QTest::newRow("two capitals") << "AB" << 1.26;
    QTest::newRow("capital then small") << "Ab" << 0.999999 * 0.793650793 * 0.8;
    QTest::newRow("bracket") << "f(x)" << 2.0 * 0.8 * 1.3 * 1.1 * 1.0;
    QTest::newRow("logic word") << "x_and_y" << 0.999999 * 1.1 * 4.0 * 2.0 * 1.1;
    QTest::newRow("quoted") << "\"is equal\"" << 1.0;
    QTest::newRow("hl") << "hl" << 2.0;
    QTest::newRow("neutral") << "subset" << 1.0;
    // With no characters to weigh, the result is 0.999999, just under 1. The same factor stands in
    // many of the products here.
    QTest::newRow("empty") << "" << 0.999999;
    QTest::newRow("short digits") << "2/3" << 1.26;
    // One factor of 2 for each of the five characters, about 32, whereas the three characters of
    // "2/3" give just 1.26.
    QTest::newRow("longer digits") << "12/34" << 0.999999 * 2 * 2 * 2 * 2 * 2;
    QTest::newRow("double factorial") << "n!!" << 0.999999 * 0.8 * 2.0;
    QTest::newRow("time of day") << "9:30" << 0.8;
    QTest::newRow("time with seconds, closing a sentence") << "12:00:05." << 0.8;
    QTest::newRow("ratio") << "3:4" << 0.8;
    QTest::newRow("recurring decimal keeps its dot") << "0.3:" << 0.999999 * 2 * 2;
    QTest::newRow("dotted letter keeps its dot") << "x:" << 0.999999 * 1.1;
    QTest::newRow("colon after one number") << "3:" << 1.26;
    QTest::newRow("time with pm and a comma") << "3:15pm," << 0.8;
    QTest::newRow("time with a.m.") << "10:45A.M." << 0.8;
    QTest::newRow("span of times") << "9:30-10:45" << 0.8;
    QTest::newRow("time in brackets") << "(3:15)" << 0.8;
    QTest::newRow("date") << "12/03/2024," << 0.8;
    QTest::newRow("short date in brackets") << "(1/9/24)" << 0.8;
    QTest::newRow("fraction of a fraction") << "x/2/3" << 0.999999 * 1.1 * 2 * 2 * 2 * 2;
    QTest::newRow("letters after a time other than am or pm") << "3:15x" << 0.999999 * 2 * 2 * 2 * 1.1;
}

void TstDetectedText::wordWeights()
{
    QFETCH(QString, word);
    QFETCH(double, weight);
    KwDetectedText d;
    // The tolerance must stay well below 0.000001, or 0.999999 and a neutral 1.0 would pass for
    // each other.
    QVERIFY2(qAbs(d.wordWeight(word) - weight) < 1e-9,
             qPrintable(QString::number(d.wordWeight(word), 'g', 12)));
}

void TstDetectedText::ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("expected");
    QTest::newRow("lone a becomes equation") << "a" << Ranges({{0, 2}});
    QTest::newRow("a between equation words") << "y = a x"
                                              << Ranges({{0, 2}, {2, 2}, {4, 2}, {6, 2}});
    // The word before decides: after "is" the "a" stays plain although an equation word follows.
    QTest::newRow("a after plain word stays") << "is a x" << Ranges({{5, 2}});
    // The quoted phrase counts as one word, blanks included: 13 characters and the blank after it
    // make 14.
    QTest::newRow("quoted words join equation") << "x \"is equal to\" y"
                                                << Ranges({{0, 2}, {2, 14}, {16, 2}});
    QTest::newRow("gradient") << "the gradient is 2/3" << Ranges({{16, 4}});
    QTest::newRow("backquote is a degree") << "angle 30`" << Ranges({{6, 4}});
    QTest::newRow("lone ampersand is a word") << "x & y" << Ranges({{0, 2}, {4, 2}});
    QTest::newRow("triangle sides") << "Sides 4.92cm, 6.36cm & 6.5cm"
                                    << Ranges({{6, 8}, {14, 7}, {23, 6}});
    QTest::newRow("time and ratio stay words") << "starts at 9:30 and 3:4 = 6:8"
                                               << Ranges({{23, 2}});
}

void TstDetectedText::ranges()
{
    QFETCH(QString, text);
    QFETCH(Ranges, expected);
    KwDetectedText d;
    QCOMPARE(d.equationRanges(text), expected);
}

void TstDetectedText::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The blank before an equation part falls inside the closing quote, while the blank after one
    // stays outside the opening quote, as in "x is big".
    QTest::newRow("gradient") << "the gradient is 2/3" << "\"the gradient is \"2/3";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("all equation") << "y = 2x" << "y = 2x";
    QTest::newRow("plain at end") << "x is big" << "x \"is big\"";
    QTest::newRow("unmatched quote") << "x \"is big" << "x \"is big\"";
    QTest::newRow("values joined by ampersand") << "4.92cm, 6.36cm & 6.5cm"
                                                << "4.92cm, 6.36cm \"& \"6.5cm";
    QTest::newRow("names joined by ampersand") << "A & B" << "A \"& \"B";
    QTest::newRow("ampersand inside a word") << "x&y" << "x&y";
}

void TstDetectedText::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    KwDetectedText d;
    QCOMPARE(d.quotedText(text), expected);
}

void TstDetectedText::macroNamesCount()
{
    KwDetectedText d;
    // Must come before the macro is saved, so that the rise above 1 at the end can only come from
    // the macro.
    QVERIFY(d.wordWeight(QStringLiteral("volume")) < 1);
    KwEOptions options(0);
    options.loadSettings(QStringLiteral("Default Equation Options"));
    options.setMacroList(QStringLiteral("volume%V%"));
    options.saveSettings(QStringLiteral("Default Equation Options"));
    // The detector was built before the save, so this also checks that it picks up macros saved
    // later.
    QCOMPARE(d.reduceKnownWords(QStringLiteral("volume")), QStringLiteral("x"));
    QVERIFY(d.wordWeight(QStringLiteral("volume")) > 1);
}

KW_TEST_MAIN(TstDetectedText)
#include "tst_detectedtext.moc"
