// The axes of a graph figure on the page, wherever its ranges lie: the tick labels of the
// x axis and of the y axis keep apart, also in the corner where two negative axes meet,
// and ticks stand only over the scale, never in the room of an arrow or at an axis's end.
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawwidget.h"
#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/plane/kwaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "kwtestgraph.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace KwDrawTest;

namespace {

// A graph figure of y = -x^2 - 1 (in green) dragged out from (100, 80) to corner, with
// the given ranges and the tick labels of the x axis in red, of the y axis in blue; steps
// automatic unless major is given (minor then too).
struct AxesScene
{
    AxesScene(const QStringList &ranges, const QPoint &corner, const QString &major,
              const QString &minor)
        : scene(corner, {}, [&](KwGraphScene &g) {
            KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=-x^2-1"));
            KwTestGraphEdit(g).functions()[0].options().pen().setColor(QColor(0, 160, 0));
            KwOptionGraph4 options = g.options();
            KwOptionAxis5 *axes[2] = {&options.plane().xOpt(), &options.plane().yOpt()};
            for (int i = 0; i < 2; ++i) {
                axes[i]->setMin(ranges.at(2 * i));
                axes[i]->setMax(ranges.at(2 * i + 1));
                axes[i]->setAutoMinor(major.isEmpty());
                axes[i]->setAutoMajor(axes[i]->autoMinor());
                if (!major.isEmpty()) {
                    axes[i]->setMajor(major);
                    axes[i]->setMinor(minor);
                }
                axes[i]->setScaleColor(i == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            }
            g.applyOptions(&options);
        })
    {
        // Unselected: a selected graph draws its axes paler.
        scene.page->setSelection({});
        original = graph().options();
    }

    KwGraphScene &graph() { return scene.graph(); }
    // The page as the window shows it, with one change of the graph's options.
    QImage shot(const std::function<void(KwOptionPlane5 &)> &change = {})
    {
        KwOptionGraph4 options = original;
        if (change)
            change(options.plane());
        graph().applyOptions(&options);
        scene.figure->markGraphChanged();
        return scene.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The pixels that differ between the plain page and the page with one change: the ink
    // of the part the change removed.
    QVector<QPoint> inkOf(const QImage &plain, const std::function<void(KwOptionPlane5 &)> &change)
    {
        const QImage changed = shot(change);
        QVector<QPoint> ink;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != changed.pixel(x, y))
                    ink.append(QPoint(x, y));
        return ink;
    }
    // Page point of a point of the graph's plane.
    QPointF onPage(const KwVector &v) { return QPointF(scene.atPixel(QPointF(v.x, v.y))); }

    GraphOnPage scene;
    KwOptionGraph4 original;
};

// The pixels of a picture tinted towards red (channel 0) or blue (channel 2), whatever
// grey they are drawn over.
QVector<QPoint> tinted(const QImage &picture, int channel)
{
    QVector<QPoint> ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            if (v[channel] - std::max(v[1], v[2 - channel]) > 40)
                ink.append(QPoint(x, y));
        }
    }
    return ink;
}

// The ink rectangles of the glyphs a set of ink pixels draws: touching pixels make one.
QVector<QRect> glyphBoxes(const QVector<QPoint> &ink)
{
    QSet<quint64> open;
    auto key = [](const QPoint &p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); };
    for (const QPoint &p : ink)
        open.insert(key(p));
    QVector<QRect> glyphs;
    for (const QPoint &seed : ink) {
        if (!open.remove(key(seed)))
            continue;
        QRect box(seed, QSize(1, 1));
        QVector<QPoint> stack{seed};
        while (!stack.isEmpty()) {
            const QPoint p = stack.takeLast();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint q = p + QPoint(dx, dy);
                    if (open.remove(key(q))) {
                        box |= QRect(q, QSize(1, 1));
                        stack.append(q);
                    }
                }
            }
        }
        glyphs.append(box);
    }
    return glyphs;
}

// The ink rectangles of the labels a set of ink pixels draws: glyphs side by side on one
// line with at most three pixels between them make one label ("-", "1" and "0" of "-10").
QVector<QRect> labelBoxes(const QVector<QPoint> &ink)
{
    QVector<QRect> glyphs = glyphBoxes(ink);
    // Glyphs side by side merge until no two more do.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < glyphs.size() && !merged; ++i) {
            for (int j = i + 1; j < glyphs.size() && !merged; ++j) {
                const QRect &a = glyphs.at(i);
                const QRect &b = glyphs.at(j);
                const bool sameLine = a.top() <= b.bottom() && b.top() <= a.bottom();
                const int apart = std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
                if (sameLine && apart <= 3) {
                    glyphs[i] = a | b;
                    glyphs.remove(j);
                    merged = true;
                }
            }
        }
    }
    return glyphs;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString fileTag()
{
    return QString::fromLatin1(QTest::currentDataTag())
            .replace(QLatin1Char(' '), QLatin1Char('_'))
            .remove(QLatin1Char(','));
}

void addRanges()
{
    QTest::addColumn<QStringList>("ranges"); // x min, x max, y min, y max
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
}

// A row of a graph dragged out to (500, 400) unless another corner is given.
void addRange(const char *name, const QStringList &ranges, const QString &major = QString(),
              const QString &minor = QString(), const QPoint &corner = QPoint(500, 400))
{
    QTest::newRow(name) << ranges << corner << major << minor;
}

} // namespace

class TestDrawGraphAxisLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void labelsOfTheTwoAxesKeepApart_data();
    void labelsOfTheTwoAxesKeepApart();
    void ticksStandOverTheScale_data();
    void ticksStandOverTheScale();
    void labelsOfSmallStepsKeepTheirDigits_data();
    void labelsOfSmallStepsKeepTheirDigits();
    void hugeRangesLabelTheWholeAxis_data();
    void hugeRangesLabelTheWholeAxis();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphAxisLabels::labelsOfTheTwoAxesKeepApart_data()
{
    addRanges();
    const QStringList negative{"-10", "-1", "-10", "-1"};
    const QStringList nearZero{"-5", "-1", "-5", "-1"};
    addRange("both negative", negative);
    addRange("both negative, steps 1", negative, "1", "0.5");
    addRange("both negative, small", negative, {}, {}, QPoint(300, 240));
    addRange("both -5 to -1", nearZero);
    addRange("both -5 to -1, small", nearZero, {}, {}, QPoint(320, 260));
    addRange("both to 0", {"-10", "0", "-10", "0"}, {}, {}, QPoint(300, 240));
    addRange("x negative", {"-5", "-1", "-5", "5"});
    addRange("y negative", {"-5", "5", "-5", "-1"});
    addRange("x positive, y negative", {"1", "5", "-5", "-1"});
    addRange("x negative, y positive", {"-5", "-1", "1", "5"});
    addRange("across 0", {"-10", "10", "-10", "10"});
    // Near the origin -2 of the x axis and -2 of the y axis stand in one quadrant too.
    addRange("across 0, steps 2", {"-10", "10", "-10", "10"}, "2", "1");
    addRange("positive", {"1", "5", "1", "5"});
}

void TestDrawGraphAxisLabels::labelsOfTheTwoAxesKeepApart()
{
    QFETCH(QStringList, ranges);
    QFETCH(QPoint, corner);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    AxesScene scene(ranges, corner, major, minor);
    const QImage plain = scene.shot();
    KwTest::saveImage(plain, QStringLiteral("draw_graph_axis_labels_%1").arg(fileTag()));
    const QVector<QRect> xLabels = labelBoxes(tinted(plain, 0));
    const QVector<QRect> yLabels = labelBoxes(tinted(plain, 2));
    QVERIFY(xLabels.size() >= 2);
    QVERIFY(yLabels.size() >= 2);
    // Not on each other, and not against each other either: a pixel of white between.
    for (const QRect &x : xLabels)
        for (const QRect &y : yLabels)
            QVERIFY2(!x.adjusted(-1, -1, 1, 1).intersects(y),
                     qPrintable(QStringLiteral("x tick label %1 against y tick label %2")
                                        .arg(rectText(x), rectText(y))));
}

void TestDrawGraphAxisLabels::ticksStandOverTheScale_data()
{
    addRanges();
    const QStringList negative{"-10", "-1", "-10", "-1"};
    addRange("both negative", negative);
    addRange("both negative, steps 2 and 1", negative, "2", "1");
    addRange("y negative, steps 2 and 1", {"-10", "10", "-10", "-1"}, "2", "1");
    addRange("x negative, steps 2 and 1", {"-10", "-1", "-10", "10"}, "2", "1");
    addRange("y positive broken, steps 2 and 1", {"-10", "10", "1", "10"}, "2", "1");
    addRange("positive", {"1", "10", "1", "10"});
    addRange("across 0", {"-10", "10", "-10", "10"});
    addRange("across 0, steps 2 and 1", {"-10", "10", "-10", "10"}, "2", "1");
}

void TestDrawGraphAxisLabels::ticksStandOverTheScale()
{
    QFETCH(QStringList, ranges);
    QFETCH(QPoint, corner);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    AxesScene scene(ranges, corner, major, minor);
    const QImage plain = scene.shot();
    KwTest::saveImage(plain, QStringLiteral("draw_graph_axis_ticks_%1").arg(fileTag()));
    for (const bool vertical : {false, true}) {
        // The screen span of the axis's aligned range, and the ink its ticks leave.
        const KwAxis5 &axis = vertical ? *scene.graph().plane().yAxis() : *scene.graph().plane().xAxis();
        const QPointF low = scene.onPage(axis.valueToScreen(axis.alignedMinimum()));
        const QPointF high = scene.onPage(axis.valueToScreen(axis.alignedMaximum()));
        const double from = vertical ? std::min(low.y(), high.y()) : std::min(low.x(), high.x());
        const double to = vertical ? std::max(low.y(), high.y()) : std::max(low.x(), high.x());
        const double line = vertical ? low.x() : low.y();
        const int pip = axis.pipLength();
        const QVector<QPoint> ticks = scene.inkOf(plain, [vertical](KwOptionPlane5 &p) {
            (vertical ? p.yOpt() : p.xOpt()).setShowTicks(false);
        });
        QVERIFY(!ticks.isEmpty());
        for (const QPoint &p : ticks) {
            const double along = vertical ? p.y() : p.x();
            const double across = vertical ? p.x() : p.y();
            QVERIFY2(along >= from - 1.5 && along <= to + 1.5 && std::abs(across - line) <= pip + 2,
                     qPrintable(QStringLiteral("%1 axis tick ink at %2,%3 outside %4 .. %5 beside the line at %6")
                                        .arg(QLatin1String(vertical ? "y" : "x")).arg(p.x()).arg(p.y())
                                        .arg(from).arg(to).arg(line)));
        }
    }
}

void TestDrawGraphAxisLabels::labelsOfSmallStepsKeepTheirDigits_data()
{
    addRanges();
    addRange("0 to 0.000003", {"0", "0.000003", "0", "0.000003"}, "0.0000005", "0.0000001");
    addRange("0 to 0.000000001", {"0", "0.000000001", "0", "0.000000001"}, "0.0000000002",
             "0.0000000001", QPoint(700, 400));
    addRange("0 to 0.3", {"0", "0.3", "0", "0.3"}, "0.05", "0.01");
}

// Each label of the x axis under its tick writes the tick's value with all its digits:
// a step of 0.0000005 reads 0.0000005, 0.000001, 0.0000015 ..., not 0, 0.000001,
// 0.000002; each digit and the point are a glyph of their own, so a label has as many
// glyphs as its text has characters.
void TestDrawGraphAxisLabels::labelsOfSmallStepsKeepTheirDigits()
{
    QFETCH(QStringList, ranges);
    QFETCH(QPoint, corner);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    AxesScene scene(ranges, corner, major, minor);
    const QImage plain = scene.shot();
    KwTest::saveImage(plain, QStringLiteral("draw_graph_axis_digits_%1").arg(fileTag()));
    const QVector<QPoint> ink = tinted(plain, 0);
    const QVector<QRect> glyphs = glyphBoxes(ink);
    const QVector<QRect> labels = labelBoxes(ink);
    const KwAxis5 &axis = *scene.graph().plane().xAxis();
    const double step = major.toDouble();
    int read = 0;
    for (int k = 1; k * step <= ranges.at(1).toDouble() * (1 + 1e-9); ++k) {
        const double v = k * step;
        const double x = scene.onPage(axis.valueToScreen(v)).x();
        auto under = std::find_if(labels.begin(), labels.end(), [x](const QRect &r) {
            return std::abs(r.center().x() - x) <= 2;
        });
        if (under == labels.end())
            continue; // left out where neighbours would touch
        QString text = QString::number(v, 'f', 12);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        const int inLabel = int(std::count_if(glyphs.begin(), glyphs.end(),
                                              [&](const QRect &g) { return under->contains(g); }));
        QVERIFY2(inLabel == text.size(),
                 qPrintable(QStringLiteral("the label under %1 at %2 has %3 glyphs").arg(text).arg(x).arg(inLabel)));
        ++read;
    }
    QVERIFY2(read >= 2, qPrintable(QStringLiteral("%1 labels under their ticks").arg(read)));
}

void TestDrawGraphAxisLabels::hugeRangesLabelTheWholeAxis_data()
{
    addRanges();
    addRange("y from -1e12 to 2e12", {"-10", "10", "-1000000000000", "2000000000000"}, QString(), QString(),
             QPoint(700, 500));
    addRange("y from 0 to 1e13", {"-10", "10", "0", "10000000000000"}, QString(), QString(), QPoint(700, 500));
    addRange("y from 0 to 9e9", {"-10", "10", "0", "9000000000"}, QString(), QString(), QPoint(700, 500));
}

// A y axis reaching 1e12 and beyond, with automatic steps, as y = e^x up to x = 28 needs:
// a few labels from the bottom of the axis to its top, each a label of its own, not a
// band of thousands of ticks at the bottom and nothing above.
void TestDrawGraphAxisLabels::hugeRangesLabelTheWholeAxis()
{
    QFETCH(QStringList, ranges);
    QFETCH(QPoint, corner);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    AxesScene scene(ranges, corner, major, minor);
    const QImage plain = scene.shot();
    KwTest::saveImage(plain, QStringLiteral("draw_graph_axis_huge_%1").arg(fileTag()));
    const KwAxis5 &axis = *scene.graph().plane().yAxis();
    const double bottom = scene.onPage(axis.valueToScreen(axis.alignedMinimum())).y();
    const double top = scene.onPage(axis.valueToScreen(axis.alignedMaximum())).y();
    const QVector<QRect> labels = labelBoxes(tinted(plain, 2));
    QStringList shown;
    for (const QRect &r : labels)
        shown << rectText(r);
    const QString all = shown.join(QLatin1String("; "));
    QVERIFY2(labels.size() >= 4 && labels.size() <= 12, qPrintable(all));
    for (const QRect &r : labels)
        QVERIFY2(r.height() < 20, qPrintable(all));
    // The labels reach within one major step of each end of the axis.
    const double step = std::abs(scene.onPage(axis.valueToScreen(axis.majorText().toDouble())).y()
                                 - scene.onPage(axis.valueToScreen(0.0)).y());
    const auto near = [&labels, step](double y) {
        return std::any_of(labels.begin(), labels.end(),
                           [y, step](const QRect &r) { return std::abs(r.center().y() - y) < step + 6; });
    };
    QVERIFY2(near(top), qPrintable(QStringLiteral("no label near the top, %1: %2").arg(top).arg(all)));
    QVERIFY2(near(bottom), qPrintable(QStringLiteral("no label near the bottom, %1: %2").arg(bottom).arg(all)));
}

QTEST_MAIN(TestDrawGraphAxisLabels)
#include "tst_drawgraphaxislabels.moc"
