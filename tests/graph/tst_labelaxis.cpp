/*
 * Lays out an axis that carries category labels instead of numbers and checks its scale, label
 * slant, ticks and the room it asks for. Painting goes to a recording device that keeps the lines
 * and texts, so the tests compare geometry and not pixels. Layout comes before drawing, because it
 * fixes the slot, mode and step that drawing follows; the device is cleared in between so that
 * only drawn output is judged. Expected sizes come from the axis's own measured labels, which
 * keeps the tests independent of the font at hand.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwlabelaxis2.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

// The defaults come first and the axis type, end notation and labels are then set over them. Type
// 1 is the horizontal axis; bandMeasures switches to 2 for the vertical one.
KwOptionAxis5 labelOptions(const QStringList &labels)
{
    KwOptionAxis5 o;
    o.setDefaults(QStringLiteral("Bars-x"), false);
    o.setAxisType(1);
    o.setNotateEnd({});
    o.setCategoryLabels(labels, QStringList());
    return o;
}

// Twelve labels of uneven width: enough to crowd an axis of 600 pixels and, more so, one of 200.
const QStringList months = {"January", "February", "March", "April", "May", "June", "July",
                            "August", "September", "October", "November", "December"};

} // namespace

class TstLabelAxis : public QObject
{
    Q_OBJECT

private slots:
    void noLabels();
    void labelModes_data();
    void labelModes();
    void tickLocation_data();
    void tickLocation();
    void bandMeasures();
};

void TstLabelAxis::noLabels()
{
    KwOptionAxis5 o = labelOptions({});
    o.setExpandScaleForArrows(true);
    KwRecordingDevice device;
    QPainter painter(&device);
    KwLabelAxis2 axis;
    KwHitRegionSet regions;
    axis.layout(KwVector(50, 300), KwVector(650, 300), &painter, &o, &regions);
    QCOMPARE(axis.scaleMinimum(), 0.0);
    // Even without labels the scale keeps a length of its own, and the room for the arrow
    // stretches it to 1.1, so it never becomes an empty range.
    QVERIFY(KwTest::near(axis.scaleMaximum(), 1.1));
    device.clear();
    axis.draw(&painter, false, false);
    // The line and the arrow head, no ticks (no boundary lies inside 0..1.1 once the
    // centre offset is taken) and no texts.
    QCOMPARE(device.texts.size(), 0);
    // A line passes if it lies along y = 300 or starts within 12 pixels of the scale's end. A tick
    // elsewhere on the axis would fail both.
    for (const KwRecordingDevice::Line &l : device.lines) {
        const bool axisLine = KwTest::near(l.line.y1(), 300) && KwTest::near(l.line.y2(), 300);
        const bool arrowHead = std::fabs(l.line.x1() - axis.scaleEnd().x) < 12;
        QVERIFY2(axisLine || arrowHead, qPrintable(QStringLiteral("%1,%2").arg(l.line.x1()).arg(l.line.y1())));
    }
}

void TstLabelAxis::labelModes_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("angle");

    // Mode 0 writes labels upright, 1 slants them by 60 degrees and 2 turns them by 90. Twelve
    // months have about 50 pixels each on 600, but only about 17 on 200.
    QTest::newRow("short labels upright") << QStringList{"A", "B", "C"} << 600 << 0 << 0.0;
    QTest::newRow("months slant") << months << 600 << 1 << -60.0;
    QTest::newRow("months on a short axis stand") << months << 200 << 2 << -90.0;
}

void TstLabelAxis::labelModes()
{
    QFETCH(QStringList, labels);
    QFETCH(int, length);
    KwOptionAxis5 o = labelOptions(labels);
    o.setExpandScaleForArrows(false);
    KwRecordingDevice device;
    QPainter painter(&device);
    KwLabelAxis2 axis;
    KwHitRegionSet regions;
    axis.layout(KwVector(50, 300), KwVector(50 + length, 300), &painter, &o, &regions);
    QTEST(axis.labelMode(), "mode");

    // The limits below use the measured sizes: with a slot of 50, labels up to 49 wide stay
    // upright, 50 to 149 slant, and 150 or more stand.
    const double slot = axis.labelSlot();
    const int w = axis.notationSize().width();
    const int h = axis.notationSize().height();
    // The mode follows the widest label against the slot.
    if (axis.labelMode() == 0)
        QVERIFY(slot > w);
    else if (axis.labelMode() == 1)
        QVERIFY(slot <= w && w < 3 * slot);
    else
        QVERIFY(w >= 3 * slot);
    // Labels are thinned by their height against the slot: height 15 and slot 10 give int(2.5) =
    // 2, so every second label is drawn, while a slot of 50 gives 1. Labels narrower than nine
    // tenths of the slot are all drawn.
    QCOMPARE(axis.labelStep(), 0.9 * slot < w ? int(h / slot + 1) : 1);

    device.clear();
    axis.draw(&painter, false, false);
    QFETCH(double, angle);
    QStringList drawn;
    for (const KwRecordingDevice::Text &t : device.texts) {
        QVERIFY2(KwTest::near(t.angle, angle, 1e-6), qPrintable(t.text));
        drawn << t.text;
    }
    QStringList expected;
    // Thinning starts from the first label: step 2 keeps the labels 0, 2, 4 and so on.
    for (int i = 0; i < labels.size(); i += axis.labelStep())
        expected << labels.at(i);
    QCOMPARE(drawn, expected);
    if (axis.labelStep() > 1)
        QVERIFY(!drawn.contains(labels.at(1)));
}

void TstLabelAxis::tickLocation_data()
{
    QTest::addColumn<bool>("atCentres");
    QTest::addColumn<QList<double>>("values");
    // Each label owns one unit of the scale, so three labels have centres at 0.5, 1.5 and 2.5.
    // Between labels only the inner boundaries 1 and 2 get a tick, not the ends 0 and 3.
    QTest::newRow("under the labels") << true << QList<double>{0.5, 1.5, 2.5};
    QTest::newRow("between the labels") << false << QList<double>{1.0, 2.0};
}

void TstLabelAxis::tickLocation()
{
    QFETCH(bool, atCentres);
    KwOptionAxis5 o = labelOptions({"A", "B", "C"});
    o.setExpandScaleForArrows(false);
    o.setLabelTickLocation(atCentres);
    KwRecordingDevice device;
    QPainter painter(&device);
    KwLabelAxis2 axis;
    axis.layout(KwVector(50, 300), KwVector(650, 300), &painter, &o, nullptr);
    device.clear();
    axis.draw(&painter, false, false);
    QList<double> drawn;
    for (const KwRecordingDevice::Line &l : device.lines) {
        // A tick is a vertical line. The axis itself is horizontal and drops out, and no arrow
        // room was asked for.
        if (KwTest::near(l.line.x1(), l.line.x2()) && !KwTest::near(l.line.y1(), l.line.y2())) {
            // Half-length ticks on both sides.
            QCOMPARE(std::fabs(l.line.y2() - l.line.y1()), 5.0);
            // The tick's position is turned back into a scale value, so the expected numbers hold
            // whatever the length of the axis.
            drawn << axis.screenToValue(l.line.p1());
        }
    }
    QFETCH(QList<double>, values);
    QCOMPARE(drawn.size(), values.size());
    for (int i = 0; i < drawn.size(); ++i)
        QVERIFY(KwTest::near(drawn.at(i), values.at(i), 1e-9));
}

void TstLabelAxis::bandMeasures()
{
    KwOptionAxis5 o = labelOptions(months);
    KwRecordingDevice device;
    QPainter painter(&device);
    KwLabelAxis2 axis;
    // A short horizontal band needs room for vertical labels; a long one only for upright
    // text.
    const int narrow = axis.measureHorizontalBand(&painter, &o, 200);
    const int wide = axis.measureHorizontalBand(&painter, &o, 4000);
    QVERIFY(narrow > wide);
    painter.setFont(o.scaleFont());
    KwLabelAxis2 sizes;
    // The length is 4000, as for the wide band above, so both see the same upright labels, and the
    // measured label size can explain the band's height.
    sizes.layout(KwVector(10, 10), KwVector(4010, 10), &painter, &o, nullptr);
    const QSize label = sizes.notationSize();
    QCOMPARE(wide, sizes.standardGap() + 2 * label.height() + o.axisPipSize());
    // A vertical band is the widest label plus gaps.
    o.setAxisType(2);
    // The label size is reused from the horizontal layout, so the vertical band must measure its
    // labels in the same font and unturned.
    const int vertical = axis.measureVerticalBand(&painter, &o, 600);
    QCOMPARE(vertical, label.width() + 3 * sizes.standardGap() + o.axisPipSize());
}

KW_TEST_MAIN(TstLabelAxis)
#include "tst_labelaxis.moc"
