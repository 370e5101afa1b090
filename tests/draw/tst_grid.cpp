#include "kwtest.h"

#include "draw/canvas/kwgrid.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <cmath>

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }
    void spacingFromText_data();
    void spacingFromText();
    void defaultsOfNewPages();
    void squareSnap();
    void isometricSnap();
    void recordRoundTrip();
};

void TestGrid::spacingFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("1 mm is below the minimum") << QStringLiteral("1mm") << 200;
    QTest::newRow("1 cm") << QStringLiteral("1cm") << 1000;
    QTest::newRow("bare number in mm") << QStringLiteral("7") << 700;
    QTest::newRow("fraction dropped") << QStringLiteral("2.555mm") << 255;
}

void TestGrid::spacingFromText()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    KwGrid grid;
    grid.rebuild = false;
    grid.setSizeFromText(text);
    QCOMPARE(grid.size, size);
    QVERIFY(grid.rebuild);
    QVERIFY(grid.sizeText.endsWith(QStringLiteral("mm")));
}

void TestGrid::defaultsOfNewPages()
{
    KwGrid grid;
    grid.readDefaults();
    QCOMPARE(grid.size, 500);
    QCOMPARE(grid.gridType, 0);
    QVERIFY(grid.show);
    QVERIFY(grid.use);
    QCOMPARE(grid.color, QColor(QStringLiteral("blue")));
    QCOMPARE(grid.alpha, 50);
}

void TestGrid::squareSnap()
{
    KwGrid grid;
    grid.gridType = 0;
    grid.setSize(500);
    QCOMPARE(grid.snapPoint(QPoint(249, 251)).toQPointF(), QPointF(0, 500));
    QCOMPARE(grid.snapPoint(QPoint(-250, 1260)).toQPointF(), QPointF(-500, 1500));
    grid.use = false;
    QCOMPARE(grid.snapPoint(QPoint(249, 251)).toQPointF(), QPointF(249, 251));
}

void TestGrid::isometricSnap()
{
    KwGrid grid;
    grid.gridType = 1;
    grid.setSize(1000);
    const double h = 1000 * 0.866025403;
    QCOMPARE(grid.snapPoint(QPoint(0, 0)).toQPointF(), QPointF(0, 0));
    // An odd row (y = s/2) has its points at odd multiples of h.
    const KwVector odd = grid.snapPoint(QPoint(900, 480));
    QCOMPARE(odd.y, 500.0);
    QCOMPARE(odd.x, std::round(h));
    const KwVector even = grid.snapPoint(QPoint(1800, 1020));
    QCOMPARE(even.y, 1000.0);
    QCOMPARE(even.x, std::round(2 * h));
}

void TestGrid::recordRoundTrip()
{
    KwGrid grid;
    grid.gridType = 0;
    grid.setSize(750);
    grid.use = false;
    grid.bigDots = false;
    const QString text = grid.toRecordText(KwRecord::WriteVerbose);
    KwGrid back;
    back.fromRecordText(text);
    QCOMPARE(back.size, 750);
    QCOMPARE(back.gridType, 0);
    QCOMPARE(back.use, false);
    QCOMPARE(back.bigDots, false);
    QCOMPARE(back.sizeText, grid.sizeText);
    QCOMPARE(back.toRecordText(KwRecord::WriteVerbose), text);
}

KW_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
