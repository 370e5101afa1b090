/*
 * Checks that vector texts keep the point as decimal sign when the locale writes a comma, because
 * the comma separates the coordinates.
 */
#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwnumberconversion.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs with a German locale, whose decimal point is ','.
class TstVectorDe : public QObject
{
    Q_OBJECT
private slots:
    // Guards the other tests, which would prove nothing under a locale that already uses the
    // point.
    void localeIsGerman()
    {
        QCOMPARE(numberToText(1.5), QStringLiteral("1,5"));
    }

    void textKeepsDecimalPoint()
    {
        QCOMPARE(KwVector(1.5, -2.25).toText(), QStringLiteral("1.5,-2.25"));
        QCOMPARE(KwVector3D(0.5, 3, -7.125).toText(), QStringLiteral("0.5,3,-7.125"));
        // No group separator either: German style would give 1.234,5.
        QCOMPARE(coordinateText(1234.5), QStringLiteral("1234.5"));
    }

    void textReadsBack()
    {
        KwVector v;
        QVERIFY(v.fromText(KwVector(1.5, -2.25).toText()));
        QCOMPARE(v.x, 1.5);
        QCOMPARE(v.y, -2.25);
        KwVector3D w;
        QVERIFY(w.fromText(KwVector3D(0.5, 3, -7.125).toText()));
        QCOMPARE(w.x, 0.5);
        QCOMPARE(w.y, 3.0);
        QCOMPARE(w.z, -7.125);
    }
};

KW_TEST_MAIN(TstVectorDe)
#include "tst_vector_de.moc"
