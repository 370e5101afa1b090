/*
 * Fits ternary axes into a rectangle and checks the triangle's size and place, the mapping of
 * three shares to a screen point, and what is drawn. The tests share no state: each builds its own
 * options, recording device, painter and axes. Layout comes first, because the corner and side it
 * settles are what the expected points are worked out from. Drawing is then judged from the lines,
 * texts and shapes that the device kept.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwtriaxes2.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

// Height of an equilateral triangle divided by its side, cut off after nine digits. The digits
// matter: at a side of 500 the exact value would move A by about 4e-7, while the vertices test
// passes 1e-9 as its tolerance.
constexpr double sin60 = 0.866025403;

KwOptionPlane5 triangleOptions()
{
    KwOptionPlane5 o;
    o.setDefaults(0, QStringLiteral("Triangle"));
    return o;
}

} // namespace

class TstTriAxes : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheFrame_data();
    void fitsTheFrame();
    void vertices();
    void zeroSumIsUndefined();
    void scalesAndTitles();
};

void TstTriAxes::fitsTheFrame_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("widthBound");
    // A side of 300 needs a height of about 260, well under 700, so the width sets the size. In
    // the next row a side of 900 would need about 779, more than 400, so the height sets it.
    QTest::newRow("tall and narrow") << QRect(0, 0, 300, 700) << true;
    QTest::newRow("wide") << QRect(0, 0, 900, 400) << false;
}

void TstTriAxes::fitsTheFrame()
{
    QFETCH(QRect, rect);
    QFETCH(bool, widthBound);
    const KwOptionPlane5 o = triangleOptions();
    KwRecordingDevice device(1000, 800);
    QPainter painter(&device);
    KwTriAxes2 axes;
    QCOMPARE(axes.layout(rect, &o, &painter), 0);
    const QRect f = axes.frame();
    QVERIFY(rect.contains(f));
    if (widthBound) {
        QCOMPARE(axes.side(), f.width());
        // Centred vertically: as much room above A as below C.
        const double topOfA = axes.corner().y() - axes.side() * sin60;
        // QRect::bottom() is top + height - 1, so even exact centring shows a difference of a
        // pixel; 2.0 leaves room for that and for rounding.
        QVERIFY(KwTest::near(topOfA - f.top(), f.bottom() - axes.corner().y(), 2.0));
    } else {
        QCOMPARE(axes.side(), int(f.height() / sin60));
        QVERIFY(KwTest::near(axes.corner().x() + axes.side() / 2.0, f.center().x(), 1.0));
    }
    QCOMPARE(axes.titleA(), QStringLiteral("A"));
    QCOMPARE(axes.titleC(), QStringLiteral("C"));
}

void TstTriAxes::vertices()
{
    const KwOptionPlane5 o = triangleOptions();
    KwRecordingDevice device;
    QPainter painter(&device);
    KwTriAxes2 axes;
    axes.layout(QRect(0, 0, 600, 600), &o, &painter);
    const KwVector c(axes.corner().x(), axes.corner().y());
    const KwVector b = c + KwVector(axes.side(), 0);
    const KwVector a = c + KwVector(axes.side() / 2.0, -axes.side() * sin60);
    QVERIFY(KwTest::samePoint(axes.toScreen(100, 0, 0), a, 1e-9));
    QVERIFY(KwTest::samePoint(axes.toScreen(0, 100, 0), b, 1e-9));
    QVERIFY(KwTest::samePoint(axes.toScreen(0, 0, 100), c, 1e-9));
    // Equal parts are a third each, which is the centroid of the triangle.
    QVERIFY(KwTest::samePoint(axes.toScreen(1, 1, 1), (a + b + c) * (1.0 / 3), 1e-9));
    // Only the shares count.
    QVERIFY(KwTest::samePoint(axes.toScreen(2, 3, 5), axes.toScreen(20, 30, 50), 1e-9));
}

void TstTriAxes::zeroSumIsUndefined()
{
    KwTriAxes2 axes;
    const KwOptionPlane5 o = triangleOptions();
    KwRecordingDevice device;
    QPainter painter(&device);
    axes.layout(QRect(0, 0, 600, 600), &o, &painter);
    // The vector merely carries the first two parts, the third being 0. Both sets add up to 0, the
    // second with parts that are not zero themselves, so there is no sum to take shares of.
    for (const KwVector &parts : {KwVector(0, 0), KwVector(5, -5)}) {
        const KwVector p = axes.toScreen(parts.x, parts.y, 0);
        QCOMPARE(p.x, emptyValue);
        QCOMPARE(p.y, emptyValue);
    }
}

void TstTriAxes::scalesAndTitles()
{
    KwOptionPlane5 o = triangleOptions();
    o.setTriGraphGridPen(KwPen(QColor(0, 0, 255)));
    o.setTriGraphB(QStringLiteral("Sand"));
    KwRecordingDevice device;
    QPainter painter(&device);
    KwTriAxes2 axes;
    axes.layout(QRect(0, 0, 600, 600), &o, &painter);
    // Drops whatever layout recorded, so the counts below come from draw alone.
    device.clear();
    axes.draw(&painter);

    // Eleven lines for each component, d = 0 giving the three sides, plus three arrow
    // shafts, all in the grid pen.
    QCOMPARE(device.linesOfColour(QColor(0, 0, 255)).size(), 33 + 3);

    // Each scale text stands beside its side: 0 and 100 at the ends named by the sides.
    const KwVector a = axes.toScreen(100, 0, 0);
    const KwVector b = axes.toScreen(0, 100, 0);
    const KwVector c = axes.toScreen(0, 0, 100);
    // The same number stands on more than one side, so a text matches only together with its
    // place, within 45 pixels of the given point.
    auto textNear = [&](const QString &text, const KwVector &p) {
        for (const KwRecordingDevice::Text &t : device.texts) {
            if (t.text == text && std::hypot(t.position.x() - p.x, t.position.y() - p.y) < 45)
                return true;
        }
        return false;
    };
    // BC reads 0 at B and 100 at C; CA 0 at C and 100 at A; AB 0 at A and 100 at B.
    const double h = 20;
    // The probe points lie 20 pixels outside the triangle: below BC, left of CA and right of AB.
    QVERIFY(textNear("0", b + KwVector(0, h)));
    QVERIFY(textNear("100", c + KwVector(0, h)));
    QVERIFY(textNear("0", c + KwVector(-h, 0)));
    QVERIFY(textNear("100", a + KwVector(-h, 0)));
    QVERIFY(textNear("100", b + KwVector(h, 0)));
    QVERIFY(textNear("50", axes.toScreen(0, 50, 50) + KwVector(0, h)));

    // Titles: A and Sand rotated along their sides, C upright under BC.
    bool titleB = false;
    for (const KwRecordingDevice::Text &t : device.texts) {
        if (t.text == QLatin1String("Sand")) {
            // Without this flag a missing title would pass unnoticed, as the checks in the loop
            // run only for texts that were found.
            titleB = true;
            QVERIFY(KwTest::near(t.angle, 60, 1e-6));
            QVERIFY(t.position.x() > (a.x + b.x) / 2);
        }
        if (t.text == QLatin1String("A"))
            QVERIFY(KwTest::near(t.angle, -60, 1e-6));
        if (t.text == QLatin1String("C")) {
            QVERIFY(KwTest::near(t.angle, 0, 1e-6));
            QVERIFY(t.position.y() > c.y);
        }
    }
    QVERIFY(titleB);
    // Three arrow heads (style 3 is filled).
    QCOMPARE(device.shapes.size(), 3);
}

KW_TEST_MAIN(TstTriAxes)
#include "tst_triaxes.moc"
