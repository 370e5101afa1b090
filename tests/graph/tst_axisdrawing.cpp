#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwhitregionset.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

// A horizontal x axis from (50, 300) to (650, 300) without arrows and breaks, so that
// every recorded line is the axis line or a tick.
KwOptionAxis5 xAxisOptions(const QString &min, const QString &max)
{
    KwOptionAxis5 o;
    o.setDefaults(QStringLiteral("T-x"), false);
    o.setAxisType(1);
    o.setMin(min);
    o.setMax(max);
    o.setExpandScaleForArrows(false);
    o.setAllowBreakScale(false);
    return o;
}

void setSteps(KwOptionAxis5 &o, const QString &major, const QString &minor)
{
    o.setAutoMajor(false);
    o.setAutoMinor(false);
    o.setMajor(major);
    o.setMinor(minor);
}

struct Drawn
{
    KwRecordingDevice device;
    KwAxis5 axis;
    KwHitRegionSet regions;
};

void layOutAndDraw(Drawn &d, const KwOptionAxis5 &o, bool faint = false,
                   KwVector start = KwVector(50, 300), KwVector end = KwVector(650, 300))
{
    QPainter painter(&d.device);
    d.axis.layout(start, end, &painter, &o, &d.regions);
    d.device.clear();
    d.axis.draw(&painter, false, faint);
}

// Ticks of a horizontal axis at y 300: vertical segments crossing or touching the line,
// sorted by x, with their length.
struct Tick
{
    double x;
    double top;
    double bottom;
    double length() const { return bottom - top; }
};

QVector<Tick> ticksOf(const KwRecordingDevice &device, double axisY = 300)
{
    QVector<Tick> ticks;
    for (const KwRecordingDevice::Line &l : device.lines) {
        const QLineF &line = l.line;
        if (!KwTest::near(line.x1(), line.x2(), 1e-6) || KwTest::near(line.y1(), line.y2(), 1e-6))
            continue;
        const double top = std::min(line.y1(), line.y2());
        const double bottom = std::max(line.y1(), line.y2());
        if (top <= axisY + 1e-6 && bottom >= axisY - 1e-6)
            ticks.append({line.x1(), top, bottom});
    }
    std::sort(ticks.begin(), ticks.end(), [](const Tick &a, const Tick &b) { return a.x < b.x; });
    return ticks;
}

// The notation under a tick of a horizontal axis: the text items whose baseline starts
// within halfWidth of the tick's x, below the pip and the gap (10 pixels).
QString notationAt(const Drawn &d, double value, double halfWidth = 20)
{
    const KwVector p = d.axis.valueToScreen(value);
    return d.device.textIn(QRectF(p.x - halfWidth, p.y + 10, 2 * halfWidth, 60));
}

} // namespace

class TstAxisDrawing : public QObject
{
    Q_OBJECT

private slots:
    void linearTicksAndZero_data();
    void linearTicksAndZero();
    void piNotations();
    void notationForms_data();
    void notationForms();
    void minorTicksSkipMajorsDespiteRounding();
    void tickStyles_data();
    void tickStyles();
    void faintModeDrawsOneSnowLine();
    void tickCountIsBounded();
    void brokenScale();
    void arrows();
    void titlesAndRegions();
    void verticalNotationsStandLeft();
    void logarithmicDecades();
    void gridLines_data();
    void gridLines();
    void crowdedNotationsNeverOverlap_data();
    void crowdedNotationsNeverOverlap();
};

void TstAxisDrawing::linearTicksAndZero_data()
{
    QTest::addColumn<bool>("showZero");
    QTest::addColumn<bool>("tickAtZero");
    QTest::newRow("no zero") << false << false;
    QTest::newRow("zero notation and tick") << true << true;
}

void TstAxisDrawing::linearTicksAndZero()
{
    QFETCH(bool, showZero);
    QFETCH(bool, tickAtZero);
    KwOptionAxis5 o = xAxisOptions("0", "10");
    o.setShowTickAtZero(tickAtZero);
    Drawn d;
    {
        QPainter painter(&d.device);
        d.axis.layout(KwVector(50, 300), KwVector(650, 300), &painter, &o, &d.regions);
        d.axis.setShowZeroNotation(showZero);
        d.device.clear();
        d.axis.draw(&painter, false, false);
    }
    QCOMPARE(d.axis.majorText(), QStringLiteral("2"));
    QCOMPARE(d.axis.minorText(), QStringLiteral("0.5"));

    QVector<double> majors;
    QVector<double> minors;
    for (const Tick &t : ticksOf(d.device)) {
        const double v = d.axis.screenToValue(QPointF(t.x, 300));
        if (KwTest::near(t.length(), 10, 1e-6))
            majors.append(v);
        else if (KwTest::near(t.length(), 5, 1e-6))
            minors.append(v);
        else
            QFAIL(qPrintable(QStringLiteral("tick of length %1").arg(t.length())));
    }
    QVector<double> expectedMajors = {2, 4, 6, 8, 10};
    if (tickAtZero)
        expectedMajors.prepend(0);
    QCOMPARE(majors.size(), expectedMajors.size());
    for (int i = 0; i < majors.size(); ++i)
        QVERIFY2(KwTest::near(majors[i], expectedMajors[i], 1e-6), qPrintable(QString::number(majors[i])));
    // Minor ticks every 0.5 except where a major tick stands.
    QCOMPARE(minors.size(), 15);
    for (double v : minors)
        QVERIFY(std::fmod(v + 1e-9, 2.0) > 1e-6);

    for (int v = 2; v <= 10; v += 2)
        QCOMPARE(notationAt(d, v), QString::number(v));
    QCOMPARE(notationAt(d, 0), showZero ? QStringLiteral("0") : QString());
}

void TstAxisDrawing::piNotations()
{
    KwOptionAxis5 o = xAxisOptions("0", "pi");
    Drawn d;
    layOutAndDraw(d, o);
    QCOMPARE(d.axis.stepKind(), 0);
    // Each multiple of pi/6 is a reduced fraction of pi, drawn as π over its denominator.
    const QStringList expected = {"π6", "π3", "π2", "2π3", "5π6", "π"};
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(notationAt(d, k * M_PI / 6), expected.at(k - 1));
}

void TstAxisDrawing::notationForms_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("major");
    QTest::addColumn<int>("option"); // 1 unsigned negatives, 2 24-hour time, 3 12-hour time
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("notation");

    QTest::newRow("degrees") << "0" << "360`" << QString() << 0 << 60.0 << QStringLiteral("60°");
    QTest::newRow("unsigned negatives") << "-10" << "10" << "2" << 1 << -4.0 << "4";
    // The equation engine draws the minus sign as an en dash.
    QTest::newRow("signed negatives") << "-10" << "10" << "2" << 0 << -4.0 << "\u20134";
    QTest::newRow("24-hour time") << "0" << "27" << "13.5" << 2 << 13.5 << "13:30";
    QTest::newRow("12-hour time") << "0" << "27" << "13.5" << 3 << 13.5 << "1:30 pm";
    QTest::newRow("fraction steps stay exact") << "0" << "1" << "1/3" << 0 << 2.0 / 3 << "23";
    // A day's axis ends at the end of the day; midnight inside a longer span begins the
    // next day, and the 12-hour clock has no 24 (it reads midnight as it reads 0:30 am).
    QTest::newRow("24-hour day ends 24:00") << "0" << "24" << "4" << 2 << 24.0 << "24:00";
    QTest::newRow("24-hour day, 20:00") << "0" << "24" << "4" << 2 << 20.0 << "20:00";
    QTest::newRow("24-hour two days, midnight between") << "0" << "48" << "12" << 2 << 24.0 << "00:00";
    QTest::newRow("24-hour two days end 24:00") << "0" << "48" << "12" << 2 << 48.0 << "24:00";
    QTest::newRow("12-hour day ends midnight") << "0" << "24" << "4" << 3 << 24.0 << "0:00 am";
    // A step typed with a degree sign steps in degrees.
    QTest::newRow("step typed in degrees") << "0" << "360" << "90\u00b0" << 0 << 180.0 << QStringLiteral("180°");
}

void TstAxisDrawing::notationForms()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, major);
    QFETCH(int, option);
    QFETCH(double, value);
    KwOptionAxis5 o = xAxisOptions(min, max);
    if (!major.isEmpty())
        setSteps(o, major, major);
    o.setUnsignedNegatives(option == 1);
    o.setShowAsTime(option >= 2);
    o.setUse24HourTime(option == 2);
    Drawn d;
    layOutAndDraw(d, o);
    QTEST(notationAt(d, value, 40), "notation");
}

void TstAxisDrawing::minorTicksSkipMajorsDespiteRounding()
{
    // 6 x 0.1 is a hair above 0.6, which the plain remainder by 0.2 would not see as a
    // multiple of the major step.
    KwOptionAxis5 o = xAxisOptions("0", "1");
    setSteps(o, QStringLiteral("0.2"), QStringLiteral("0.1"));
    Drawn d;
    layOutAndDraw(d, o);
    QVector<double> minors;
    for (const Tick &t : ticksOf(d.device)) {
        if (KwTest::near(t.length(), 5, 1e-6))
            minors << d.axis.screenToValue(QPointF(t.x, 300));
    }
    QCOMPARE(minors.size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY(KwTest::near(minors.at(i), 0.1 + 0.2 * i, 1e-9));
}

void TstAxisDrawing::tickStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    // The normal of a rightward axis points down the screen.
    QTest::newRow("across") << 0 << 295.0 << 305.0;
    QTest::newRow("normal side") << 1 << 300.0 << 305.0;
    QTest::newRow("other side") << 2 << 295.0 << 300.0;
}

void TstAxisDrawing::tickStyles()
{
    QFETCH(int, style);
    KwOptionAxis5 o = xAxisOptions("0", "10");
    o.setTickStyle(style);
    Drawn d;
    layOutAndDraw(d, o);
    const QVector<Tick> ticks = ticksOf(d.device);
    QVERIFY(!ticks.isEmpty());
    double longest = 0;
    for (const Tick &t : ticks)
        longest = std::max(longest, t.length());
    QVERIFY(KwTest::near(longest, 5, 1e-6) || KwTest::near(longest, 10, 1e-6));
    for (const Tick &t : ticks) {
        if (KwTest::near(t.length(), longest, 1e-6)) {
            QTEST(t.top, "top");
            QTEST(t.bottom, "bottom");
        } else {
            // Minor ticks are half as long.
            QVERIFY(KwTest::near(t.length(), longest / 2, 1e-6));
        }
    }
}

void TstAxisDrawing::faintModeDrawsOneSnowLine()
{
    KwOptionAxis5 o = xAxisOptions("-10", "10");
    o.setExpandScaleForArrows(true);
    o.setNotateMid(QStringLiteral("time"));
    Drawn d;
    layOutAndDraw(d, o, true);
    QCOMPARE(d.device.lines.size(), 1);
    QCOMPARE(d.device.texts.size(), 0);
    QCOMPARE(d.device.shapes.size(), 0);
    const QPen pen = d.device.lines.first().pen;
    QCOMPARE(pen.color(), QColor(QStringLiteral("snow")));
    QVERIFY(KwTest::near(pen.widthF(), 0.25 / 72 * 96, 1e-9));
    QVERIFY(KwTest::samePoint(d.device.lines.first().line.p1(), d.axis.scaleStart().toQPointF()));
}

void TstAxisDrawing::tickCountIsBounded()
{
    KwOptionAxis5 o = xAxisOptions("0", "10");
    setSteps(o, QStringLiteral("0.001"), QStringLiteral("0.0001"));
    Drawn d;
    layOutAndDraw(d, o);
    const QVector<Tick> ticks = ticksOf(d.device);
    QVERIFY(ticks.size() <= 200);
    // The majors come first and take the budget (all but the one at 0, which has no tick).
    const auto full = std::count_if(ticks.begin(), ticks.end(),
                                    [](const Tick &t) { return KwTest::near(t.length(), 10, 1e-6); });
    QCOMPARE(int(full), 199);
}

void TstAxisDrawing::brokenScale()
{
    KwOptionAxis5 o = xAxisOptions("100", "120");
    o.setAllowBreakScale(true);
    o.setAutoMin(true);
    Drawn d;
    layOutAndDraw(d, o);
    QVERIFY(d.axis.isBroken());
    QCOMPARE(d.axis.scaleStart().x, 80.0); // 6 break widths after the outer start
    // The glyph: segments between the outer start and the shortened scale start, some
    // leaving the line.
    int glyph = 0;
    bool across = false;
    for (const KwRecordingDevice::Line &l : d.device.lines) {
        const QRectF box = QRectF(l.line.p1(), l.line.p2()).normalized();
        if (box.left() >= 50 - 1e-6 && box.right() <= 80 + 1e-6) {
            ++glyph;
            across = across || box.height() > 1;
        }
    }
    QVERIFY(glyph >= 3);
    QVERIFY(across);
    // The first notation is the aligned minimum, not 0.
    QCOMPARE(notationAt(d, 100), QStringLiteral("100"));
    for (const KwRecordingDevice::Text &t : d.device.texts)
        QVERIFY(t.text != QLatin1String("0"));

    // A broken negative range keeps the notation at its top end.
    KwOptionAxis5 negative = xAxisOptions("-120", "-100");
    negative.setAllowBreakScale(true);
    Drawn n;
    layOutAndDraw(n, negative);
    QVERIFY(n.axis.isBroken());
    QCOMPARE(n.axis.alignedMaximum(), -100.0);
    QCOMPARE(notationAt(n, -100), QStringLiteral("\u2013100"));
    QCOMPARE(notationAt(n, -120), QStringLiteral("\u2013120"));
}

void TstAxisDrawing::arrows()
{
    KwOptionAxis5 o = xAxisOptions("0", "10");
    o.setExpandScaleForArrows(true);
    o.setArrowType(2); // filled head
    Drawn d;
    layOutAndDraw(d, o);
    // Anchored at zero: only the positive end gets a head, at the scale end.
    QCOMPARE(d.device.shapes.size(), 1);
    const QRectF head = d.device.shapes.first().bounds;
    QVERIFY(KwTest::near(head.right(), d.axis.scaleEnd().x, 1.0));
    QCOMPARE(d.device.shapes.first().brush.color(), QColor(Qt::black));

    o.setMin(QStringLiteral("-10"));
    Drawn both;
    layOutAndDraw(both, o);
    QCOMPARE(both.device.shapes.size(), 2);
}

void TstAxisDrawing::titlesAndRegions()
{
    KwOptionAxis5 o = xAxisOptions("0", "10");
    o.setExpandScaleForArrows(true);
    o.setNotateMid(QStringLiteral("distance"));
    Drawn d;
    layOutAndDraw(d, o);
    // The end title "x" stands after the scale end; the scale was shortened for it.
    QVERIFY(d.axis.endTitleSize().width() > 0);
    QCOMPARE(d.axis.scaleEnd().x, 650.0 - d.axis.endTitleSize().width() - 5);
    bool endTitle = false;
    bool midTitle = false;
    for (const KwRecordingDevice::Text &t : d.device.texts) {
        if (t.text == QLatin1String("x")) {
            endTitle = true;
            QVERIFY(t.position.x() > d.axis.scaleEnd().x);
        }
        if (t.text == QLatin1String("distance")) {
            midTitle = true;
            QVERIFY(d.axis.midTitleRect().contains(t.position.toPoint()));
            QVERIFY(t.position.y() > 300 + d.axis.notationSize().height());
        }
    }
    QVERIFY(endTitle);
    QVERIFY(midTitle);

    // Band: pip or break height, 1.3 notation heights and the mid title.
    QCOMPARE(d.axis.bandDepth(), int(5 + 1.3 * d.axis.notationSize().height()
                                   + d.axis.midTitleSize().height()));
    const QRect ticks = d.regions.fixedRect(5);
    QCOMPARE(ticks.top(), 295);
    QCOMPARE(ticks.height(), 10);
    const QRect arrow = d.regions.fixedRect(6);
    QCOMPARE(arrow.left() + arrow.width(), 650 - d.axis.endTitleSize().width());
    QCOMPARE(d.regions.fixedRect(9).right() + 1, 650);
    QCOMPARE(d.regions.fixedRect(8), d.axis.midTitleRect());
    QVERIFY(d.regions.fixedRect(7).top() > 300);
}

void TstAxisDrawing::verticalNotationsStandLeft()
{
    for (int type : {0, 2}) {
        KwOptionAxis5 o;
        o.setDefaults(QStringLiteral("T-y"), false);
        o.setMin(QStringLiteral("0"));
        o.setMax(QStringLiteral("10"));
        o.setAxisType(type);
        o.setExpandScaleForArrows(false);
        o.setNotateMid(QStringLiteral("height"));
        o.setNotateMidEqn(true);
        Drawn d;
        layOutAndDraw(d, o, false, KwVector(300, 550), KwVector(300, 50));
        bool seen = false;
        for (const KwRecordingDevice::Text &t : d.device.texts) {
            if (t.text == QLatin1String("4")) {
                seen = true;
                QVERIFY2(t.position.x() < 300 - 5, qPrintable(QString::number(type)));
            }
        }
        QVERIFY(seen);
        // The equation mid title stands left of the notations too.
        const QString mid = d.device.textIn(QRectF(0, 0, 300 - 10, 600));
        QVERIFY2(mid.contains(QLatin1Char('h')), qPrintable(mid));
        const QRect region = d.regions.fixedRect(12);
        QVERIFY(region.right() < 300);
        // Tick strip from the bottom up to the arrow, the arrow above it, both inside
        // the axis's span.
        const QRect ticks = d.regions.fixedRect(10);
        const QRect arrow = d.regions.fixedRect(11);
        // (QRect::normalized keeps one pixel more of a rectangle drawn upwards.)
        QVERIFY(std::abs(ticks.bottom() - 550) <= 1);
        QVERIFY(std::abs(arrow.bottom() - ticks.top()) <= 2);
        QVERIFY(arrow.height() >= 19);
        QVERIFY(arrow.top() >= 50);
    }
}

void TstAxisDrawing::logarithmicDecades()
{
    KwOptionAxis5 o = xAxisOptions("1", "1000");
    o.setLog(true);
    Drawn d;
    layOutAndDraw(d, o);
    for (const char *decade : {"10", "100", "1000"}) {
        const double v = QString::fromLatin1(decade).toDouble();
        QCOMPARE(notationAt(d, v), QString::fromLatin1(decade));
    }
    // Minor ticks at 2..9 times each decade are half as long as the decade ticks.
    const QVector<Tick> ticks = ticksOf(d.device);
    const int full = int(std::count_if(ticks.begin(), ticks.end(),
                                       [](const Tick &t) { return KwTest::near(t.length(), 10, 1e-6); }));
    QVERIFY(full >= 3);
    const KwVector two = d.axis.valueToScreen(20);
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [&](const Tick &t) {
        return KwTest::near(t.x, two.x, 1e-6) && KwTest::near(t.length(), 5, 1e-6);
    }));
}

void TstAxisDrawing::gridLines_data()
{
    QTest::addColumn<QString>("minorOption");
    QTest::addColumn<int>("minorLines");
    QTest::addColumn<int>("majorLines");
    // 0..10, steps 2 and 0.5: majors at 0, 2 ... 10, minors at the other 14 half steps
    // (k = 1 .. 20, without multiples of 4 and without 0).
    QTest::newRow("minor and major") << "1" << 15 << 6;
    QTest::newRow("minor option 0") << "0" << 0 << 6;
}

void TstAxisDrawing::gridLines()
{
    QFETCH(QString, minorOption);
    KwOptionAxis5 o = xAxisOptions("0", "10");
    o.setMinor(minorOption);
    Drawn d;
    layOutAndDraw(d, o);
    d.device.clear();
    {
        QPainter painter(&d.device);
        d.axis.drawGridLines(&painter, QPen(Qt::red), QPen(Qt::blue), KwVector(0, -200),
                             KwVector(0, 100));
    }
    const auto minor = d.device.linesOfColour(Qt::red);
    const auto major = d.device.linesOfColour(Qt::blue);
    QTEST(int(minor.size()), "minorLines");
    QTEST(int(major.size()), "majorLines");
    for (const auto &l : major) {
        QCOMPARE(l.line.y1(), 100.0);
        QCOMPARE(l.line.y2(), 400.0);
    }
}

void TstAxisDrawing::crowdedNotationsNeverOverlap_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("major");
    QTest::addColumn<int>("length");
    // The statistics previews' scales that ran together: 12 .. 24 by 1 and 0 .. 1 by 0.1
    // on a short axis.
    QTest::newRow("whole numbers, horizontal") << false << "12" << "24" << "1" << 120;
    QTest::newRow("tenths, horizontal") << false << "0" << "1" << "0.1" << 110;
    QTest::newRow("large numbers, horizontal") << false << "10000" << "20000" << "1000" << 200;
    QTest::newRow("twentieths, vertical") << true << "0" << "1" << "0.05" << 90;
    QTest::newRow("roomy, horizontal") << false << "2" << "12" << "2" << 600;
}

void TstAxisDrawing::crowdedNotationsNeverOverlap()
{
    QFETCH(bool, vertical);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, major);
    QFETCH(int, length);
    KwOptionAxis5 o = xAxisOptions(min, max);
    if (vertical) {
        o.setDefaults(QStringLiteral("T-y"), false);
        o.setAxisType(1);
        o.setMin(min);
        o.setMax(max);
        o.setExpandScaleForArrows(false);
        o.setAllowBreakScale(false);
    }
    o.setAutoMax(false);
    o.setAutoMin(o.autoMax());
    setSteps(o, major, major);
    Drawn d;
    if (vertical)
        layOutAndDraw(d, o, false, KwVector(300, 50 + length), KwVector(300, 50));
    else
        layOutAndDraw(d, o, false, KwVector(50, 300), KwVector(50 + length, 300));
    QVector<QRectF> boxes;
    for (const KwRecordingDevice::Text &t : d.device.texts) {
        const QFontMetricsF metrics(t.font);
        boxes << QRectF(t.position.x(), t.position.y() - metrics.ascent(), metrics.horizontalAdvance(t.text),
                        metrics.height());
    }
    QVERIFY2(boxes.size() >= 3, qPrintable(QString::number(boxes.size())));
    for (int i = 0; i < boxes.size(); ++i) {
        for (int j = i + 1; j < boxes.size(); ++j) {
            const QRectF overlap = boxes[i].adjusted(0.5, 0.5, -0.5, -0.5) & boxes[j].adjusted(0.5, 0.5, -0.5, -0.5);
            QVERIFY2(overlap.isEmpty(), qPrintable(QStringLiteral("\"%1\" and \"%2\" overlap")
                                                       .arg(d.device.texts[i].text, d.device.texts[j].text)));
        }
    }
    // The first notation of the scale is always drawn.
    const QString first = vertical ? d.device.textIn(QRectF(0, 50 + length - 20, 300, 40))
                                   : notationAt(d, textToNumber(min, false), 30);
    QVERIFY2(!first.isEmpty(), qPrintable(first));
}

KW_TEST_MAIN(TstAxisDrawing)
#include "tst_axisdrawing.moc"
