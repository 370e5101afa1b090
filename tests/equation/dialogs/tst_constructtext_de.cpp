#include "equation/dialogs/construct/kweconstructtext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Under a locale whose decimal point is ",", the drawing program separates cells by ";";
// the equation program keeps "&".
class TstConstructTextDe : public QObject
{
    Q_OBJECT
private slots:
    void separators()
    {
        const QString separator = KwLocaleSeparators().listSeparator();
        QCOMPARE(separator, QStringLiteral(";"));
        QList<QStringList> columns;
        columns << QStringList{"1", "3"} << QStringList{"2", "4"};
        QCOMPARE(KwEConstructText::matrix(columns, separator), QStringLiteral("[(1);(3)  (2);(4)  ]"));
        QCOMPARE(KwEConstructText::matrix(columns, QStringLiteral("&")), QStringLiteral("[(1)&(3)  (2)&(4)  ]"));
    }

    // The decimal is read with the comma as decimal point and written in the locale.
    void scientificInLocale()
    {
        QCOMPARE(KwEConstructText::scientific(QString(), QString(), QStringLiteral("0,025"), QString()),
                 QStringLiteral("2,5E-2"));
    }
};

KW_TEST_MAIN(TstConstructTextDe)
#include "tst_constructtext_de.moc"
