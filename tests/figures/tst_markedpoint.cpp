#include "kwtest.h"

#include "figures/dialogs/kwnextlabel.h"
#include "figures/framework/gadfactory.h"
#include "figures/marks/kwfigannotatedpoint.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {
bool same(const KwVector &a, const KwVector &b)
{
    return (a - b).length() < 1e-9;
}
} // namespace

// The marked point figure and the successor of its labels.
class TestMarkedPoint : public QObject
{
    Q_OBJECT

private slots:
    void nextLabel_data();
    void nextLabel();
    void recordRoundTrip();
    void pointTakesItsLabelAlong();
    void drawsMarkAndLabel();
};

void TestMarkedPoint::nextLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("greek");
    QTest::addColumn<QString>("next");
    QTest::newRow("A") << "A" << false << "B";
    QTest::newRow("Z wraps") << "Z" << false << "A";
    QTest::newRow("AZ carries") << "AZ" << false << "BA";
    QTest::newRow("P9") << "P9" << false << "Q0";
    QTest::newRow("P1") << "P1" << false << "P2";
    QTest::newRow("a9") << "a9" << false << "b0";
    QTest::newRow("99 keeps its length") << "99" << false << "00";
    QTest::newRow("prime stays") << "A'" << false << "B'";
    QTest::newRow("brackets stay") << "(A)" << false << "(B)";
    QTest::newRow("underscore stops the carry") << "P_9" << false << "P_0";
    QTest::newRow("no letters") << "'" << false << "'";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("greek B") << "B" << true << "GA";
    QTest::newRow("greek PS") << "PS" << true << "OM";
    QTest::newRow("greek OM wraps") << "OM" << true << "A";
    QTest::newRow("greek om wraps") << "om" << true << "al";
    QTest::newRow("greek Z") << "Z" << true << "H";
    QTest::newRow("greek O") << "O" << true << "PI";
    QTest::newRow("no code") << "P2" << true << "P3";
    QTest::newRow("case matters") << "Ga" << true << "Gb";
}

void TestMarkedPoint::nextLabel()
{
    QFETCH(QString, label);
    QFETCH(bool, greek);
    QFETCH(QString, next);
    const QString before = label;
    QCOMPARE(::nextLabel(label, greek), next);
    QCOMPARE(label, before);
}

void TestMarkedPoint::recordRoundTrip()
{
    KwFigAnnotatedPoint point;
    KwEditDataAnnotatedPoint &r = *point.m_PointData;
    r.m_Text = QStringLiteral("P_1");
    r.m_CentreMark = 4;
    r.m_Size = 9;
    r.m_mode = 2;
    r.m_FontColor = Qt::red;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(r.write(out));
    }
    KwEditDataAnnotatedPoint back;
    QDataStream in(bytes);
    QVERIFY(back.read(in));
    QVERIFY(in.atEnd());
    QCOMPARE(back.m_Text, r.m_Text);
    QCOMPARE(back.m_CentreMark, 4);
    QCOMPARE(back.m_Size, 9);
    QCOMPARE(back.m_mode, 2);
    QCOMPARE(back.m_FontColor, QColor(Qt::red));

    // A cut record is refused, and the values read so far are not taken.
    KwEditDataAnnotatedPoint cut;
    QDataStream shortIn(bytes.left(bytes.size() - 3));
    QVERIFY(!cut.read(shortIn));
    QVERIFY(cut.m_Text.isEmpty());

    KwRecord record(QStringLiteral("KwEditDataAnnotatedPoint"));
    r.exchangeValues(record, KwRecord::WriteVerbose);
    KwEditDataAnnotatedPoint fromRecord;
    fromRecord.exchangeValues(record, KwRecord::Read);
    QCOMPARE(fromRecord.m_Text, r.m_Text);
    QCOMPARE(fromRecord.m_Size, 9);
    QCOMPARE(fromRecord.m_mode, 2);

    // Type 69 is the same figure, marked as a plain point.
    KwFigure *plain = GADFactory::global().createFigure(69, false, 0);
    auto *plainPoint = qobject_cast<KwFigAnnotatedPoint *>(plain);
    QVERIFY(plainPoint);
    QCOMPARE(plain->m_Type, 69);
    QVERIFY(plainPoint->m_PointData->m_PlainPoint);
}

void TestMarkedPoint::pointTakesItsLabelAlong()
{
    KwFigAnnotatedPoint point;
    point.m_CP.pointAt(0) = KwVector(1000, 1000);
    point.m_CP.pointAt(1) = KwVector(1600, 1600);
    point.UpdateGeometryInfo();
    point.ModifyCP(0, GADAttractedPoint(KwVector(3000, 2000)), KwVector(3000, 2000), true, false);
    QVERIFY(same(point.m_CP.position(0), KwVector(3000, 2000)));
    QVERIFY(same(point.m_CP.position(1), KwVector(3600, 2600)));
    point.ModifyCP(1, GADAttractedPoint(KwVector(2000, 2000)), KwVector(2000, 2000), true, false);
    QVERIFY(same(point.m_CP.position(0), KwVector(3000, 2000)));
    QVERIFY(same(point.m_CP.position(1), KwVector(2000, 2000)));

    // A point read with only its point gets the label beside it.
    KwFigAnnotatedPoint single;
    single.m_CP.resize(1);
    single.m_CP.pointAt(0) = KwVector(500, 700);
    single.UpdateGeometryInfo();
    QCOMPARE(single.m_CP.size(), 2);
    QVERIFY(same(single.m_CP.position(1), KwVector(1100, 1300)));
}

void TestMarkedPoint::drawsMarkAndLabel()
{
    KwFigAnnotatedPoint point;
    point.setScale(10);
    point.m_CP.pointAt(0) = KwVector(500, 1000);
    point.m_CP.pointAt(1) = KwVector(1500, 1000);
    point.m_PointData->m_Size = 8;
    point.setLabelText(QStringLiteral("AB"));
    point.UpdateGeometryInfo();
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        point.paintScaled(&painter, false, nullptr);
    }
    KwTest::saveImage(image, QStringLiteral("marked-point"));
    // The mark round (50, 100), the label centred on (150, 100).
    const QRect mark = KwTest::inkBox(image, QRect(30, 80, 40, 40), 128);
    QVERIFY(!mark.isNull());
    QVERIFY(qAbs(mark.center().x() - 50) <= 2 && qAbs(mark.center().y() - 100) <= 2);
    const QRect label = KwTest::inkBox(image, QRect(100, 60, 100, 80), 128);
    QVERIFY(!label.isNull());
    QVERIFY(qAbs(label.center().x() - 150) <= 3);
    QVERIFY(point.m_LabelSize.width() > 10);
    // The extent holds the point and the label in page units.
    const QRect extent = point.extent(1);
    QVERIFY(extent.contains(QPoint(500, 1000)));
    QVERIFY(extent.right() > 1500);
}

KW_TEST_MAIN(TestMarkedPoint)
#include "tst_markedpoint.moc"
