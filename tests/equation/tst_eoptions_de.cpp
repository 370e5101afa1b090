/*
 * Checks that option sets 0 to 7 all take the decimal comma and the semicolon as list separator
 * from the locale the test runs in.
 */
#include "kwtest.h"

#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class TstEOptionsDe : public QObject
{
    Q_OBJECT

private slots:
    void separatorsFollowTheLocale();
};

void TstEOptionsDe::separatorsFollowTheLocale()
{
    for (int set = 0; set <= 7; ++set) {
        const KwEOptions o(set);
        QCOMPARE(o.decimalPoint(), QChar(','));
        QCOMPARE(o.listSeparator(), QChar(';'));
    }
}

KW_TEST_MAIN(TstEOptionsDe)
#include "tst_eoptions_de.moc"
