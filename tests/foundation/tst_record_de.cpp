/*
 * Checks that record text keeps "." as its decimal sign while numberToText writes a comma. Values
 * lists a double and a point in exchangeValues, then goes through toRecordText and fromRecordText
 * in both modes, and also reads a record given as a literal.
 */
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfilebase.h"
#include "foundation/record/kwrecord.h"
#include "kwtest.h"

#include <QtCore/QPointF>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

struct Values : KwFileBase
{
    Values() { setClassName(QStringLiteral("Values")); }
    double ratio = 0;
    QPointF at;
    void exchangeValues(KwRecord &r, int mode) override
    {
        r.exchangeDouble(QStringLiteral("ratio"), &ratio, mode);
        r.exchangePointF(QStringLiteral("at"), &at, mode);
    }
};

} // namespace

// Runs where the decimal point is a comma.
class TstRecordDe : public QObject
{
    Q_OBJECT
private slots:
    // Guards the premise of the other tests, which could pass under a point locale without proving
    // anything.
    void localeHasCommaDecimalPoint()
    {
        QCOMPARE(numberToText(2.5), QStringLiteral("2,5"));
    }

    void realPointKeepsTwoParts()
    {
        // Split at ",", so its coordinates are written with "." in every locale.
        QCOMPARE(pointFToText(QPointF(1.5, -2.75)), QStringLiteral("1.5, -2.75"));
        // Reading cuts toward zero: 1.5 gives 1 and -2.75 gives -2, where rounding would give 2
        // and -3.
        QCOMPARE(pointFromText(QStringLiteral("1.5, -2.75")), QPoint(1, -2));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("verbose") << 0;
        QTest::newRow("compact") << 1;
    }
    void roundTrip()
    {
        QFETCH(int, mode);
        Values v;
        v.ratio = 0.125;
        v.at = QPointF(7.5, 3.25);
        const QString text = v.toRecordText(mode);
        // Records keep numbers with the decimal point '.' on every machine.
        QVERIFY2(text.contains(QStringLiteral("0.125")) && !text.contains(QStringLiteral("0,125")), qPrintable(text));
        Values read;
        read.fromRecordText(text);
        QCOMPARE(read.ratio, 0.125);
        QCOMPARE(read.at, QPointF(7, 3));
    }

    void textFromPointLocaleReads()
    {
        Values read;
        // Here "at" precedes "ratio", the reverse of exchangeValues, so reading must not depend on
        // the order of its calls.
        read.fromRecordText(QStringLiteral("<|Values=<|at=4, 5|>\n<|ratio=2.5|>\n|>"));
        QCOMPARE(read.ratio, 2.5);
        QCOMPARE(read.at, QPointF(4, 5));
    }
};

KW_TEST_MAIN(TstRecordDe)
#include "tst_record_de.moc"
