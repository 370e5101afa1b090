/*
 * Checks that number texts and calculator texts follow a locale with a decimal comma. Input may
 * use either separator, while results are written with the comma. Fractions and multiples of pi
 * have no separator and must come out as they do elsewhere.
 */
#include "kwtest.h"

#include "equation/calculator/kwcalculatortext.h"
#include "equation/numbertext/kwfractiontext.h"
#include "equation/numbertext/kwnumbertext.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "foundation/units/kwangletext.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Number texts under a German locale: the decimal point is ',' and the list
// separator ';'.
class TstNumberTextDe : public QObject
{
    Q_OBJECT

private slots:
    void classifyWithDecimalComma();
    void arithmetic_data();
    void arithmetic();
    void calculatorSeparators();
    void angleInDegrees();
};

void TstNumberTextDe::classifyWithDecimalComma()
{
    QCOMPARE(classifyNumberText(QStringLiteral("0,5")), 1);
    QCOMPARE(classifyNumberText(QStringLiteral("0.5")), 1);
    QCOMPARE(classifyNumberText(QStringLiteral("3/4")), 2);
}

void TstNumberTextDe::arithmetic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("sum");

    // 0.5 + 2.5 is whole, so the sum carries no separator at all.
    QTest::newRow("1/2 + 2,5") << "1/2" << "2,5" << "3";
    QTest::newRow("1/2 + 2.5") << "1/2" << "2.5" << "3";
    QTest::newRow("decimal commas") << "0,25" << "0,5" << "0,75";
    QTest::newRow("fractions stay exact") << "pi/6" << "pi/3" << "pi/2";
}

void TstNumberTextDe::arithmetic()
{
    QFETCH(QString, text);
    QFETCH(QString, other);
    KwNumberText n(text);
    QVERIFY(n.add(other));
    QTEST(n.text(), "sum");

    // Does not depend on the row; it shows that multiply writes the comma as add does.
    KwNumberText quarter(QStringLiteral("0,25"));
    QVERIFY(quarter.multiply(3));
    QCOMPARE(quarter.text(), QStringLiteral("0,75"));
}

void TstNumberTextDe::calculatorSeparators()
{
    KwETokenFactory factory;
    KwEToken *number = factory.newToken(TK_NUMBER);
    // The token holds its number with a point; the comma appears when the calculator text is made.
    number->setText(QStringLiteral("1.5"));
    QCOMPARE(calculatorText(*number), QStringLiteral("1,5"));

    KwEToken *choice = factory.newToken(TK_PERMUTATION);
    KwEToken *n = factory.newToken(TK_NUMBER);
    n->setText(QStringLiteral("5"));
    KwEToken *r = factory.newToken(TK_NUMBER);
    r->setText(QStringLiteral("2"));
    // Row 1 holds the 5 and row 0 the 2, and the text lists row 1 first. With a comma between
    // them, "5,2" would read as one decimal.
    choice->row(1).append(n);
    choice->row(0).append(r);
    QCOMPARE(calculatorText(*choice), QStringLiteral("permutation(5;2)"));
    QCOMPARE(evaluatorText(*choice, true), QStringLiteral("permutation(5;2)"));
}

void TstNumberTextDe::angleInDegrees()
{
    // The division turns half a degree into radians, the unit angleToText takes; the two escaped
    // bytes are the degree sign in UTF-8.
    QCOMPARE(angleToText(0.5 / 57.29577951, 0, 2), QString::fromUtf8("0,5\xC2\xB0"));
    QCOMPARE(angleToText(3.141592653589793 / 2, 1, 2), QStringLiteral("pi/2"));
}

KW_TEST_MAIN(TstNumberTextDe)
#include "tst_numbertext_de.moc"
