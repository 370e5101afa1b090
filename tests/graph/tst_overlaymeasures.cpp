/*
 * Sets an overlay's coordinates as text, lets recompute evaluate them against the scene of a
 * GraphFixture, and compares the outcome with SciPy, with Python's math module or with numbers
 * worked out by hand. Where a test calls recompute itself, the fixture has been painted first, and
 * measuring or drawing comes after it, because changing a text or dragging an end does not move
 * the measured place until the next recompute. Painting is checked either by counting coloured
 * pixels in an image or by reading the lines, texts and shapes kept by a recording device. The
 * tests share no mutable state, so they can run singly and in any order.
 */
#include "kwtest.h"
#include "kwrecordingdevice.h"
#include "kwtestconsumer.h"
#include "kwtestrawblocks.h"
#include "tst_graphwidget_fixture.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwmarkedpoint.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

// Position and world are independent here: world is not derived from pos. Grab tests therefore
// fill in pos, and drag tests pass an empty position with just the world point they want written.
// toPoint rounds to the nearest pixel.
KwMousePoint pointerAt(const QPointF &pos, const KwVector &world = KwVector())
{
    KwMousePoint p;
    p.pos = pos.toPoint();
    p.world = world;
    return p;
}

// The start and end texts are read by both the graph's own parser and sympify, so they must mean
// the same in both, as "pi" and "1.5" do. None of the texts sent to Python may contain a
// semicolon, which separates the fields there.
struct ArcCase
{
    QString function; // as entered
    QString expression; // the same for sympy
    QString start, end;
};

} // namespace

// Arc lengths, rulers and marked points on a real graph: what they measure, where they
// stand after recomputing, what the pointer grabs and what they paint.
class TestOverlayMeasures : public QObject
{
    Q_OBJECT

private slots:
    void arcLengthsAgainstScipy();
    void arcLengthLeavesUndefinedPointsOut();
    void arcLengthEndsGrabbedAndDragged();
    void arcLengthPainted();
    void rulerDistancesAndAngles();
    void rulerUndefinedEndMeasuresNothing();
    void rulerEndsGrabbedDraggedAndTexts();
    // Qt Test calls the slot with the _data suffix first and then runs markedPointSnaps once for
    // each row it added.
    void markedPointSnaps_data();
    void markedPointSnaps();
    void markedPointMovesAndConstants();
    void markedPointPainted();
    void markedPointLegacyRecords();
};

// Measures each section with KwArcLength, then has SciPy integrate sqrt(1 + f'(x)^2) over the same
// interval. The list texts are checked last, against a section whose length is the square root of
// 2.
void TestOverlayMeasures::arcLengthsAgainstScipy()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is needed");
    const QVector<ArcCase> cases = {
        {"y=x", "x", "0", "1"},
        {"y=x^2", "x**2", "0", "2"},
        {"y=x^2", "x**2", "2", "-1"}, // end below start: the same section, measured once
        {"y=sin(x)", "sin(x)", "0", "pi"},
        {"y=e^x", "exp(x)", "-1", "1.5"},
        {"y=x^3-2x", "x**3-2*x", "-2", "2"},
        {"y=sqrt(x)", "sqrt(x)", "1", "9"},
    };
    GraphFixture fx(-10, 10);
    // A case's position in the list doubles as its function's index in the scene, which setF1(i)
    // relies on below. That is why y=x^2 is added twice instead of being shared by two cases.
    for (const ArcCase &c : cases)
        fx.add(c.function);
    fx.paint();
    QStringList lines;
    QVector<double> ours;
    for (int i = 0; i < cases.size(); ++i) {
        KwArcLength arc;
        arc.setF1(i);
        arc.setAt(cases[i].start);
        // Delta holds the x of the other end, not a width: for the third case the texts are "2"
        // and "-1", and the section runs from -1 to 2.
        arc.setDelta(cases[i].end);
        arc.recompute(&fx.graph->scene(), nullptr);
        QVERIFY(arc.isComputed());
        QVERIFY(arc.isMeasured());
        ours.append(arc.length());
        // The polyline runs from the lower x to the higher.
        QVERIFY(arc.curve().first().x() < arc.curve().last().x());
        // A hundred chords need 101 points; one extra point is tolerated.
        QVERIFY(arc.curve().size() >= 101 && arc.curve().size() <= 102);
        lines << cases[i].expression + QLatin1Char(';') + cases[i].start + QLatin1Char(';') + cases[i].end;
    }
    // The directory is deleted with this object, so it has to live until the Python run below has
    // read the table.
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("arcs.txt")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(lines.join(QLatin1Char('\n')).toUtf8());
    // Closing flushes the rows to disk before another process opens the file.
    table.close();
    const QString script = QStringLiteral(
        "import sys, sympy, scipy.integrate\n"
        "x = sympy.symbols('x')\n"
        "for line in open(sys.argv[1]):\n"
        "    e, a, b = line.strip().split(';')\n"
        "    f = sympy.sympify(e)\n"
        "    g = sympy.lambdify(x, sympy.sqrt(1 + sympy.diff(f, x)**2), 'math')\n"
        "    a, b = float(sympy.sympify(a)), float(sympy.sympify(b))\n"
        "    print(repr(scipy.integrate.quad(g, min(a, b), max(a, b), limit=200)[0]))\n");
    QString out, err;
    QCOMPARE(KwTest::runConsumer(python, {QStringLiteral("-c"), script, table.fileName()}, &out, &err), 0);
    const QStringList values = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Checked before the loop, which indexes the output rows by case number.
    QCOMPARE(values.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        // The tolerance is relative: for y=x from 0 to 1 it is 5e-4 * 1.41421, about 0.0007.
        // Chords cut the bends of a curve, so a small shortfall is expected.
        const double exact = values[i].toDouble();
        // A polyline of 100 chords stays within a few parts in ten thousand.
        QVERIFY2(std::fabs(ours[i] - exact) <= 5e-4 * exact,
                 qPrintable(QStringLiteral("%1 from %2 to %3: %4, scipy %5")
                                .arg(cases[i].function, cases[i].start, cases[i].end)
                                .arg(ours[i], 0, 'g', 10).arg(exact, 0, 'g', 10)));
    }
    // "$length", "$start" and "$stop" of y = x from 0 to 1.
    auto *arc = new KwArcLength;
    arc->setF1(0);
    arc->setAt(QStringLiteral("0"));
    arc->setDelta(QStringLiteral("1"));
    fx.graph->scene().arcLengths().append(arc);
    arc->recompute(&fx.graph->scene(), nullptr);
    // The square root of 2 is 1.41421..., shown here with four decimals.
    QCOMPARE(fx.graph->scene().arcLengths().lengthText(0), QStringLiteral("1.4142"));
    QCOMPARE(fx.graph->scene().arcLengths().startText(0), QStringLiteral("0"));
    QCOMPARE(fx.graph->scene().arcLengths().endText(0), QStringLiteral("1"));
    // The list holds one arc, so 1 and -1 are both outside it and give an empty text, unlike an
    // arc that cannot be measured, which gives "Undefined".
    QCOMPARE(fx.graph->scene().arcLengths().lengthText(1), QString());
    QCOMPARE(fx.graph->scene().arcLengths().lengthText(-1), QString());
}

void TestOverlayMeasures::arcLengthLeavesUndefinedPointsOut()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=sqrt(x)"));
    fx.paint();
    // From -1 to 1 only [0, 1] is defined: its length, not a sum with the empty marker.
    KwArcLength arc;
    arc.setF1(0);
    arc.setAt(QStringLiteral("-1"));
    arc.setDelta(QStringLiteral("1"));
    arc.recompute(&fx.graph->scene(), nullptr);
    // Measured is true although half of the interval has no values: one defined stretch is enough.
    QVERIFY(arc.isMeasured());
    // sqrt on [0, 1] is about 1.4789 long; the chords miss a little at the steep start.
    QVERIFY2(arc.length() > 1.45 && arc.length() < 1.48, qPrintable(QString::number(arc.length())));
    // On [0, 1] the curve stays between 0 and 1, so this wide bound trips on a value that is no
    // point of the curve, not on an inexact one.
    for (const QPointF &p : qAsConst(arc.curve()))
        QVERIFY(std::fabs(p.y()) < 5000);

    // An end whose text gives the empty marker measures nothing.
    arc.setAt(QStringLiteral("1/0"));
    arc.recompute(&fx.graph->scene(), nullptr);
    // Computed and measured are separate states: recompute has run, but there is no length. The
    // curve of the previous, successful run must be gone too, or draw would still paint it.
    QVERIFY(arc.isComputed());
    QVERIFY(!arc.isMeasured());
    QVERIFY(arc.curve().isEmpty());
    auto *listed = new KwArcLength;
    listed->assign(arc);
    // Recomputed after assign, so the text below comes from the copied end texts and not from any
    // copied result.
    listed->recompute(&fx.graph->scene(), nullptr);
    fx.graph->scene().arcLengths().append(listed);
    QCOMPARE(fx.graph->scene().arcLengths().lengthText(0), QStringLiteral("Undefined"));
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    arc.draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
    painter.end();
    // A null rectangle means that no pixel differs from the white fill.
    QCOMPARE(KwTest::inkBox(image), QRect());
}

void TestOverlayMeasures::arcLengthEndsGrabbedAndDragged()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x"));
    fx.paint();
    KwArcLength arc;
    arc.setF1(0);
    arc.setAt(QStringLiteral("0"));
    arc.setDelta(QStringLiteral("0.2"));
    arc.recompute(&fx.graph->scene(), nullptr);
    // Both ends of so short a section lie within 10 pixels: the last curve point wins.
    const QPointF middle = (arc.curve().first() + arc.curve().last()) / 2;
    // Ends are numbered 0 for the first curve point and 1 for the last, with -1 for neither. The
    // middle is equally far from both, so this pins down how a tie is settled.
    QCOMPARE(arc.endAt(middle.toPoint()), 1);
    QCOMPARE(arc.endAt(QPoint(0, 0)), -1);

    arc.setDelta(QStringLiteral("5"));
    arc.recompute(&fx.graph->scene(), nullptr);
    // An offset of 3 by 3 pixels is about 4.2 pixels from the end, close enough to grab it.
    KwMousePoint press = pointerAt(arc.curve().first() + QPointF(3, 3));
    press.end = arc.endAt(press.pos);
    QCOMPARE(press.end, 0);
    // The end stored in the press decides which text is rewritten, so delta keeps its "5". An arc
    // end is stored as an x alone, so the 7 of the world point leaves no trace.
    arc.dragTo(press, pointerAt(QPointF(), KwVector(-2.5, 7)), 1.0);
    QCOMPARE(arc.at(), QStringLiteral("-2.5"));
    QCOMPARE(arc.delta(), QStringLiteral("5"));
    arc.recompute(&fx.graph->scene(), nullptr);
    // From -2.5 to 5 is 7.5 across, and y=x has slope 1, giving 7.5 * 1.41421 = 10.6066. Chords of
    // a straight line lose nothing, hence the tight tolerance.
    QVERIFY(std::fabs(arc.length() - 7.5 * std::sqrt(2.0)) < 1e-9);
    // The mid point, where annotations hang.
    QVERIFY(std::fabs(arc.midPoint().x - 1.25) < 1e-12);
    // Halfway between -2.5 and 5 is 1.25. The screen point is expected to be cut to whole pixels,
    // not rounded, as the int casts show.
    const QPointF mid = fx.screen(1.25, 1.25);
    QCOMPARE(arc.midScreenPoint(), QPoint(int(mid.x()), int(mid.y())));

    // Constants in the end texts.
    arc.setDelta(QStringLiteral("2a"));
    // An empty name asks whether the texts use any constant at all; a given name asks for that
    // one.
    QVERIFY(arc.usesConstant(QString()));
    QVERIFY(arc.usesConstant(QStringLiteral("a")));
    QVERIFY(!arc.usesConstant(QStringLiteral("b")));
    // The e is Euler's number, not a constant the user can set, so the answer turns to no.
    arc.setDelta(QStringLiteral("2e"));
    QVERIFY(!arc.usesConstant(QString()));
}

// Checks the painted scene by its pixels, then draws the same arc straight to a recording device
// to read the exact pen width of a selected arc.
void TestOverlayMeasures::arcLengthPainted()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x^2/4"));
    auto *arc = new KwArcLength;
    arc->setF1(0);
    arc->setAt(QStringLiteral("-4"));
    arc->setDelta(QStringLiteral("2"));
    {
        // This is a copy of the pen, so the change has no effect until setPen puts it back.
        auto value = arc->opt().pen();
        value.setPoints(2.0);
        arc->opt().setPen(value);
    }
    {
        auto value = arc->opt().pen();
        value.setColor(QColor(255, 0, 0));
        arc->opt().setPen(value);
    }
    arc->opt().setArrowStyle(2);
    arc->opt().setArrowSize(12);
    fx.graph->scene().arcLengths().append(arc);
    // The test never recomputes this arc itself: the section is measured while the scene, marked
    // as changed, is being painted.
    fx.graph->scene().SetAllChange();
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("overlaymeasures_arc"));
    const QColor red(255, 0, 0);
    // The sample points lie on y=x^2/4: -1 gives 0.25 and 0.5 gives 0.0625. At 3 the function
    // gives 2.25, but the section has ended at 2.
    QVERIFY(inkOf(image, fx.screen(-1, 0.25), red));
    QVERIFY(inkOf(image, fx.screen(0.5, 0.0625), red));
    QVERIFY(!inkOf(image, fx.screen(3, 2.25), red, 1)); // beyond the section
    // Filled arrowheads at both ends: more red near an end than along a bare stretch.
    const QPoint end = fx.screen(2, 1).toPoint(), start = fx.screen(-4, 4).toPoint(), mid = fx.screen(-1, 0.25).toPoint();
    // A square of 17 by 17 pixels centred on the point. At an end the curve fills only about half
    // of it, so the extra red found there has to come from the arrowhead.
    const QRect around(-8, -8, 17, 17);
    QVERIFY(inkCount(image, around.translated(end), red) > inkCount(image, around.translated(mid), red) + 20);
    QVERIFY(inkCount(image, around.translated(start), red) > inkCount(image, around.translated(mid), red) + 20);

    // Selected: 1.5 times the width, at least 4 pt; the heads keep the plain pen.
    KwRecordingDevice device(600, 600);
    for (const double points : {2.0, 3.0}) {
        // Without clearing, first() in the second round would still return the line of the first.
        device.clear();
        {
            auto value = arc->opt().pen();
            value.setPoints(points);
            arc->opt().setPen(value);
        }
        arc->setSelected(true);
        QPainter painter(&device);
        arc->draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
        painter.end();
        QVERIFY(!device.lines.isEmpty());
        // At 2 pt, 1.5 times the width is 3, so the minimum of 4 pt applies: 4 / 72 * 96 = 5.33
        // pixels. At 3 pt the factor wins with 4.5 pt, which is 6 pixels.
        const double expected = std::max(1.5 * points, 4.0) / 72.0 * 96.0;
        QVERIFY2(std::fabs(device.lines.first().pen.widthF() - expected) < 1e-6,
                 qPrintable(QString::number(device.lines.first().pen.widthF())));
    }
}

// Draws each ruler on a recording device and compares its label's text and angle with values
// Python derives from the same ends and the plane's two scales.
void TestOverlayMeasures::rulerDistancesAndAngles()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is needed");
    // Pairs of ends in graph units, drawn on a plane that is not square, so that the
    // label's angle follows the screen while the length stays in graph units.
    const QVector<QVector<double>> pairs = {
        {0, 0, 3, 4}, {0, 0, 1, 1}, {-2, 1, 5, 1}, {4, -3, -2, 5},
        {1, 1, 1, -6}, {-7.5, 2.25, 3.125, -1}, {0, 0, 0.0005, 0}, {2, 2, -3, -3},
    };
    GraphFixture fx(-10, 10);
    // The same range on both axes, stretched over 800 by 500 pixels, gives the axes different
    // scales.
    fx.paint(QSize(800, 500));
    const KwVector o = fx.graph->scene().plane().toScreen(0, 0);
    const double sx = fx.graph->scene().plane().toScreen(1, 0).x - o.x;
    // Screen y grows downwards, so the difference is taken the other way round to make both scales
    // positive.
    const double sy = o.y - fx.graph->scene().plane().toScreen(0, 1).y;
    QVERIFY(std::fabs(sx - sy) > 1); // not square
    QStringList table;
    QVector<QString> lengths;
    QVector<double> angles;
    KwRecordingDevice device(800, 500);
    for (const QVector<double> &p : pairs) {
        KwGraphRuler ruler;
        ruler.setX1(numberToText(p[0]));
        ruler.setY1(numberToText(p[1]));
        ruler.setX2(numberToText(p[2]));
        ruler.setY2(numberToText(p[3]));
        ruler.recompute(&fx.graph->scene(), nullptr);
        QVERIFY(ruler.isComputed());
        lengths.append(ruler.lengthText(false));
        device.clear();
        QPainter painter(&device);
        ruler.draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
        painter.end();
        // The line, two arrowheads of the default style and the label.
        QVERIFY(!device.lines.isEmpty());
        QCOMPARE(device.texts.size(), 1);
        QCOMPARE(device.texts.first().text, lengths.last());
        angles.append(device.texts.first().angle);
        // Each row is passed as one argument and split at the blanks by the script. arg writes six
        // significant digits, which is enough for all the values in the table.
        table << QStringLiteral("%1 %2 %3 %4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
    }
    // Works out the text the ruler should show: 5 becomes "5.000" and is trimmed to "5", while
    // 0.0005 falls under the 0.001 limit and becomes "0". The angle uses differences scaled to
    // pixels; straight down, as from (1, 1) to (1, -6), gives +90.
    const QString script = QStringLiteral(
        "import sys, math\n"
        "sx, sy = float(sys.argv[1]), float(sys.argv[2])\n"
        "for row in sys.argv[3:]:\n"
        "    x1, y1, x2, y2 = map(float, row.split())\n"
        "    d = math.dist((x1, y1), (x2, y2))\n"
        "    text = '0' if d <= 0.001 else ('%.3f' % d).rstrip('0').rstrip('.')\n"
        "    # clockwise on the screen, along the line from the first end to the second\n"
        "    a = -math.degrees(math.atan2((y2 - y1) * sy, (x2 - x1) * sx))\n"
        "    print(text, repr(a))\n");
    QString out, err;
    // Seventeen significant digits carry a double through text unchanged, so the script works with
    // the very scales the plane used.
    QCOMPARE(KwTest::runConsumer(python, QStringList{QStringLiteral("-c"), script, QString::number(sx, 'g', 17),
                                                     QString::number(sy, 'g', 17)} + table, &out, &err), 0);
    const QStringList rows = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), pairs.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList r = rows[i].split(QLatin1Char(' '));
        QCOMPARE(lengths[i], r[0]);
        double expected = r[1].toDouble();
        double drawn = angles[i];
        // The same turn, whichever way round a half turn is written.
        double diff = std::fmod(std::fabs(drawn - expected), 360.0);
        // Folds the difference into 0 to 180: 180 against -180 differs by 360 and counts as 0. A
        // label flipped against its line's direction would be 180 off and fail.
        diff = std::min(diff, 360.0 - diff);
        QVERIFY2(diff < 1e-4, qPrintable(QStringLiteral("row %1: drawn %2, python %3").arg(i).arg(drawn).arg(expected)));
    }
    // Fixed values, so that the ruler and the script cannot agree on the same mistake: 3 and 4
    // give 5, 1 and 1 give 1.414, and 0.0005 is shown as 0.
    QCOMPARE(lengths[0], QStringLiteral("5"));
    QCOMPARE(lengths[1], QStringLiteral("1.414"));
    QCOMPARE(lengths[6], QStringLiteral("0"));
}

void TestOverlayMeasures::rulerUndefinedEndMeasuresNothing()
{
    GraphFixture fx(-10, 10);
    fx.paint();
    KwGraphRuler ruler;
    ruler.setX1(QStringLiteral("1"));
    ruler.setY1(QStringLiteral("2"));
    ruler.setX2(QStringLiteral("4"));
    ruler.setY2(QString()); // empty: the empty marker, never a number
    ruler.recompute(&fx.graph->scene(), nullptr);
    QVERIFY(ruler.isComputed());
    // One missing coordinate out of four is enough to leave the whole ruler without a place.
    QVERIFY(!ruler.hasPlace());
    QCOMPARE(ruler.lengthText(false), QStringLiteral("Undefined"));
    auto *listed = new KwGraphRuler;
    listed->assign(ruler);
    listed->recompute(&fx.graph->scene(), nullptr);
    fx.graph->scene().rulers().append(listed);
    QCOMPARE(fx.graph->scene().rulers().lengthText(0, false), QStringLiteral("Undefined"));
    KwRecordingDevice device(600, 600);
    QPainter painter(&device);
    ruler.draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
    painter.end();
    QVERIFY(device.lines.isEmpty() && device.texts.isEmpty() && device.shapes.isEmpty());
    KwMousePoint p = pointerAt(fx.screen(2, 2));
    QVERIFY(!ruler.hitTest(p, &fx.graph->scene().plane()));
    // The rectangle reaches 100000 pixels to each side, so the refusal comes from the missing
    // place and not from where the ruler might lie.
    QVERIFY(!ruler.selectInRect(QRect(-100000, -100000, 200000, 200000)));
}

void TestOverlayMeasures::rulerEndsGrabbedDraggedAndTexts()
{
    GraphFixture fx(-10, 10);
    fx.add(QStringLiteral("y=x^2-4"));
    fx.paint();
    KwGraphRuler ruler;
    // The screen points are set by hand, without recompute, so the grab distances are known
    // exactly: (96, 100) is 4 pixels from the first end, and (130, 100) is 18 from the second and
    // out of reach.
    ruler.setScreen1(KwVector(100, 100));
    ruler.setScreen2(KwVector(112, 100));
    QCOMPARE(ruler.endAt(QPoint(106, 106)), 1); // 8.5 pixels from both
    QCOMPARE(ruler.endAt(QPoint(96, 100)), 0);
    QCOMPARE(ruler.endAt(QPoint(130, 100)), -1);

    // Dragging the end the press took writes the decimals asked for; -1 means six.
    KwMousePoint press;
    press.end = 0;
    ruler.options().setDecimalPlaces(2);
    // With two places 1.23456 becomes "1.23", while -0.5 stays "-0.5": no zeros are filled in.
    ruler.dragTo(press, pointerAt(QPointF(), KwVector(1.23456, -0.5)), 1.0);
    QCOMPARE(ruler.x1(), QStringLiteral("1.23"));
    QCOMPARE(ruler.y1(), QStringLiteral("-0.5"));
    press.end = 1;
    ruler.options().setDecimalPlaces(-1);
    ruler.dragTo(press, pointerAt(QPointF(), KwVector(1.23456789, 2)), 1.0);
    QCOMPARE(ruler.x2(), QStringLiteral("1.234568"));

    // The point texts with the list separator of the C locale.
    ruler.setStartPointText(QStringLiteral("(2,3)"));
    QCOMPARE(ruler.x1(), QStringLiteral("2"));
    QCOMPARE(ruler.y1(), QStringLiteral("3"));
    // A semicolon does not separate the coordinates here. Such a text is refused as a whole, and
    // the point keeps its former (2,3).
    ruler.setStartPointText(QStringLiteral("2;5"));
    QCOMPARE(ruler.startPointText(), QStringLiteral("(2,3)"));
    ruler.setFinishPointText(QStringLiteral("(1/2,pi)"));
    // Coordinates stay as typed; "1/2" and "pi" are not replaced by their values.
    QCOMPARE(ruler.finishPointText(), QStringLiteral("(1/2,pi)"));

    // An end on the function follows it to its nearest x intercept; the other is free.
    ruler.setF1(0);
    // Kind 2 is the x intercept. y=x^2-4 crosses at -2 and 2, and from (1.5, 0.3) the nearer one
    // is (2, 0). The other end, with function -1, stays at (2, 3), so the length is 3.
    ruler.setPoiType1(2);
    ruler.setStartPointText(QStringLiteral("(1.5,0.3)"));
    ruler.setF2(-1);
    ruler.setFinishPointText(QStringLiteral("(2,3)"));
    ruler.recompute(&fx.graph->scene(), nullptr);
    QVERIFY(std::fabs(ruler.world1().x - 2) < 1e-6 && std::fabs(ruler.world1().y) < 1e-6);
    QCOMPARE(ruler.lengthText(false), QStringLiteral("3"));
    QVERIFY(ruler.firstFunction() == &fx.graph->scene().functions()[0]);
    // Both ends in a rubber band.
    const QRect band(fx.screen(1.5, 3.5).toPoint(), fx.screen(2.5, -0.5).toPoint());
    QVERIFY(ruler.selectInRect(band));
    QVERIFY(!ruler.selectInRect(band.adjusted(0, 20, 0, 0)));
    // The ruler being made: a grey dotted line alone.
    KwRecordingDevice device(600, 600);
    QPainter painter(&device);
    // The flag set to true here is the one for a ruler still being made.
    ruler.draw(&painter, &fx.graph->scene().plane(), nullptr, 1, true, false);
    painter.end();
    QCOMPARE(device.lines.size(), 1);
    QCOMPARE(device.lines.first().pen.style(), Qt::DotLine);
    QCOMPARE(device.lines.first().pen.color(), QColor(QStringLiteral("grey")));
    QVERIFY(device.texts.isEmpty());
}

// The wanted values follow from the derivative 3x^2 - 3, which is zero at -1 and 1, and from x(x^2
// - 3) = 0 for the intercepts.
void TestOverlayMeasures::markedPointSnaps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<double>("parameter");
    QTest::addColumn<double>("wantX");
    QTest::addColumn<double>("wantY");
    // On y = x^3 - 3x: maximum (-1, 2), minimum (1, -2), x intercepts 0 and +-sqrt(3).
    const double r3 = std::sqrt(3.0);
    QTest::newRow("local maximum") << 6 << "-0.4" << "1" << 0.0 << -1.0 << 2.0;
    QTest::newRow("local minimum from far") << 7 << "6" << "6" << 0.0 << 1.0 << -2.0;
    // From 1.4 the intercept at 1.732 is 0.33 away and the one at 0 is 1.4 away.
    QTest::newRow("x intercept, the nearest of three") << 2 << "1.4" << "0.2" << 0.0 << r3 << 0.0;
    QTest::newRow("x intercept at the origin") << 2 << "0.3" << "-0.5" << 0.0 << 0.0 << 0.0;
    QTest::newRow("y intercept") << 1 << "3" << "3" << 0.0 << 0.0 << 0.0;
    // A point on y = f(x) takes the curve's point at its own x; the parameter is the
    // parametric and polar kinds'.
    QTest::newRow("point on the curve at its x") << 24 << "1.5" << "9" << 0.0 << 1.5 << -1.125;
    QTest::newRow("no point of that kind: stays") << 4 << "2" << "3" << 0.0 << 2.0 << 3.0;
}

// Takes a point through one snap, and for the extremes and x intercepts also through a drag
// followed by a second snap.
void TestOverlayMeasures::markedPointSnaps()
{
    QFETCH(int, kind);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(double, parameter);
    QFETCH(double, wantX);
    QFETCH(double, wantY);
    GraphFixture fx(-5, 5);
    fx.add(QStringLiteral("y=x^3-3x"));
    fx.paint();
    auto *m = new KwMarkedPoint;
    m->setF1(0);
    m->setPoiType(kind);
    m->setParameter(parameter);
    m->setX(x);
    m->setY(y);
    fx.graph->scene().markedPoints().append(m);
    fx.graph->scene().markedPoints().recomputeAll(&fx.graph->scene(), nullptr);
    QVERIFY(m->isComputed());
    QVERIFY2(std::fabs(m->world().x - wantX) < 1e-4 && std::fabs(m->world().y - wantY) < 1e-4,
             qPrintable(QStringLiteral("(%1, %2)").arg(m->world().x).arg(m->world().y)));
    // The texts stay the place asked for; the screen point is the snapped one.
    QCOMPARE(m->x(), x);
    QVERIFY((m->screen() - fx.graph->scene().plane().toScreen(m->world())).length() < 1e-9);
    // Starts at (7, 7), which no row expects, so the first call must really write the position.
    // The second call names an index outside the list and must leave out as it was.
    KwVector out(7, 7);
    fx.graph->scene().markedPoints().worldPosition(0, out);
    QVERIFY((out - m->world()).length() < 1e-12);
    fx.graph->scene().markedPoints().worldPosition(1, out);
    QVERIFY((out - m->world()).length() < 1e-12);

    // A drag rewrites the texts; the next preparation snaps the point again.
    if (kind == 6 || kind == 7 || kind == 2) {
        // Dragging through the list, not the point, is what raises movedSinceRecompute; the paint
        // below recomputes the points and lowers it again.
        fx.graph->scene().markedPoints().dragOverlay(0, KwMousePoint(), pointerAt(QPointF(), KwVector(-1.6, -0.1)), 1.0);
        QVERIFY(fx.graph->scene().markedPoints().movedSinceRecompute);
        QCOMPARE(m->x(), QStringLiteral("-1.6"));
        fx.paint();
        QVERIFY(!fx.graph->scene().markedPoints().movedSinceRecompute);
        // From (-1.6, -0.1) the nearest intercept is -1.732. The curve has just one maximum and
        // one minimum, so those kinds return to -1 and 1 wherever the point is dropped.
        const double jumped = kind == 2 ? -std::sqrt(3.0) : (kind == 6 ? -1.0 : 1.0);
        QVERIFY2(std::fabs(m->world().x - jumped) < 1e-4, qPrintable(QString::number(m->world().x)));
    }
}

void TestOverlayMeasures::markedPointMovesAndConstants()
{
    KwMarkedPoint m;
    m.setX(QStringLiteral("1"));
    m.setY(QStringLiteral("2"));
    // The shifts are added to the values and written back as text: 1 + 0.5 gives "1.5" and 2 - 1
    // gives "1". The third number is added to the parameter, which starts at 0.
    m.moveBy(0.5, -1, 0.25);
    QCOMPARE(m.x(), QStringLiteral("1.5"));
    QCOMPARE(m.y(), QStringLiteral("1"));
    QCOMPARE(m.parameter(), 0.25);
    m.setX(QStringLiteral("2a"));
    QVERIFY(m.usesConstant(QString()));
    m.setX(QStringLiteral("2e"));
    m.setY(QStringLiteral("pi"));
    // Both e and pi are built-in numbers, so neither counts as a constant.
    QVERIFY(!m.usesConstant(QString()));
    m.setY(QStringLiteral("k+1"));
    QVERIFY(m.usesConstant(QStringLiteral("k")));
    QVERIFY(!m.usesConstant(QStringLiteral("b")));

    // A free point, and one whose function is gone, stand where their texts say.
    GraphFixture fx(-10, 10);
    fx.paint();
    m.setX(QStringLiteral("3"));
    m.setY(QStringLiteral("-2"));
    // The scene has no functions, so index 4 refers to none and the point falls back to its texts.
    m.setF1(4);
    m.recompute(&fx.graph->scene(), nullptr);
    QVERIFY((m.world() - KwVector(3, -2)).length() < 1e-12);
    // The list notes a move even for an index outside it.
    KwMarkedPointList list;
    list.moveOverlayBy(3, 1, 1, 0);
    QVERIFY(list.movedSinceRecompute);
    // Lowered by hand so that the next check shows the drag raising it, not the move before.
    list.movedSinceRecompute = false;
    list.dragOverlay(3, KwMousePoint(), KwMousePoint(), 1.0);
    QVERIFY(list.movedSinceRecompute);
}

void TestOverlayMeasures::markedPointPainted()
{
    GraphFixture fx(-10, 10);
    fx.paint();
    auto *m = new KwMarkedPoint;
    m->setX(QStringLiteral("4"));
    m->setY(QStringLiteral("6"));
    m->options().setStyle(3);
    m->options().setSize(10);
    m->options().setColour(QColor(0, 0, 255));
    m->options().setShowConstruction(true);
    fx.graph->scene().markedPoints().append(m);
    auto *hidden = new KwMarkedPoint; // no place: draws nothing
    hidden->options().setShowConstruction(true);
    fx.graph->scene().markedPoints().append(hidden);
    fx.graph->scene().SetAllChange();
    const QImage image = fx.paint();
    KwTest::saveImage(image, QStringLiteral("overlaymeasures_marked"));
    const QColor blue(0, 0, 255);
    // The square holds 25 pixels around the mark's centre, and at least 20 of them must be pure
    // blue.
    QVERIFY(inkCount(image, QRect(fx.screen(4, 6).toPoint() - QPoint(2, 2), QSize(5, 5)), blue) >= 20);
    // Dashed lines to x = 0 and to y = 0: bluish ink along most of each (thin lines
    // come out pale).
    const auto bluish = [&image](const QPointF &p) {
        // Three pixels on a diagonal cover one row and one column to either side, so a horizontal
        // or vertical line that lands a pixel off is still found.
        for (int d = -1; d <= 1; ++d) {
            const QColor c = image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))) + QPoint(d, d));
            // White and grey have equal channels and cannot pass, so the background and grey lines
            // are not counted.
            if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40)
                return true;
        }
        return false;
    };
    int alongX = 0, alongY = 0;
    for (double t = 0.5; t < 3.6; t += 0.25)
        alongX += bluish(fx.screen(t, 6)) ? 1 : 0;
    // Takes 21 samples up the vertical line, against 13 along the horizontal one. The limits of 8
    // and 5 leave room for samples that fall into the gaps between dashes.
    for (double t = 0.5; t < 5.6; t += 0.25)
        alongY += bluish(fx.screen(4, t)) ? 1 : 0;
    // Nothing of the point without a place, on the plane's edges either.
    QCOMPARE(inkCount(image, QRect(540, 0, 60, 60), blue), 0);
    QVERIFY2(alongX >= 5 && alongY >= 8, qPrintable(QStringLiteral("%1 %2").arg(alongX).arg(alongY)));
    // Selected: mark size 1.5 times; faint drawing: nothing.
    KwRecordingDevice device(600, 600);
    QPainter painter(&device);
    // With the construction lines off, the last recorded shape belongs to the mark itself and its
    // width can be compared.
    m->options().setShowConstruction(false);
    m->draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, true);
    QVERIFY(device.shapes.isEmpty());
    m->draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
    QVERIFY(!device.shapes.isEmpty());
    const double plain = device.shapes.last().bounds.width();
    device.clear();
    m->setSelected(true);
    m->draw(&painter, &fx.graph->scene().plane(), nullptr, 1, false, false);
    painter.end();
    QVERIFY(!device.shapes.isEmpty());
    // Allows a ratio from 1.35 to 1.65.
    QVERIFY2(std::fabs(device.shapes.last().bounds.width() / plain - 1.5) < 0.15,
             qPrintable(QStringLiteral("%1 %2").arg(plain).arg(device.shapes.last().bounds.width())));
}

void TestOverlayMeasures::markedPointLegacyRecords()
{
    // Builds one stored point: the texts, the function index, the kind 7 and the selected flag,
    // followed by the nested option record. Each record is closed by its own name between slashes.
    const auto point = [](const char *x, qint32 f1, qint16 optionVersion, qint32 size) {
        RawBlock b;
        b.str(QStringLiteral("KwMarkedPoint")).i16(1).str(QLatin1String(x)).str(QStringLiteral("2")).i32(f1).i32(7).b8(true);
        b.str(QStringLiteral("KwOptionMarkedPoint")).i16(optionVersion).i32(9).i32(size).colour(200, 10, 20);
        // The construction flag is written from option version 2 on; a reader that expected it in
        // version 1 would run out of step with the bytes that follow.
        if (optionVersion >= 2)
            b.b8(true);
        b.str(QStringLiteral("/KwOptionMarkedPoint/")).str(QStringLiteral("/KwMarkedPoint/"));
        return b.bytes;
    };
    RawBlock list;
    list.str(QStringLiteral("KwMarkedPointList")).i16(1).i32(2);
    list.bytes += point("1.5", 0, 2, 30);
    list.bytes += point("pi", -1, 1, -7);
    list.str(QStringLiteral("/KwMarkedPointList/"));
    KwMarkedPointList points;
    {
        QDataStream in(list.bytes);
        QVERIFY(points.readLegacyStream(in));
        // All bytes must be used up, closing names included, or whatever is stored after the list
        // would be read from the wrong place.
        QVERIFY(in.atEnd());
    }
    QCOMPARE(points.size(), 2);
    const KwMarkedPoint *a = points.markedPoint(0);
    QCOMPARE(a->x(), QStringLiteral("1.5"));
    QCOMPARE(a->f1(), 0);
    QCOMPARE(a->poiType(), 0); // the stored kind is dropped
    QVERIFY(a->isSelected());
    QCOMPARE(a->options().style(), 9);
    // 30 / 5 = 6. For the second point -7 / 5 = -1.4, which becomes -1.
    QCOMPARE(a->options().size(), 6); // stored five times larger
    QCOMPARE(a->options().colour(), QColor(200, 10, 20));
    QVERIFY(a->options().showConstruction());
    const KwMarkedPoint *b = points.markedPoint(1);
    QCOMPARE(b->options().size(), -1); // truncated toward zero
    QVERIFY(!b->options().showConstruction()); // version 1 has no flag

    // The closing name of the list takes 20 bytes, one for its length and 19 characters. Cutting
    // 25 therefore also breaks off the end of the second point's closing name.
    QByteArray cut = list.bytes.left(list.bytes.size() - 25);
    QByteArray huge = list.bytes;
    // The count follows one length byte, the 17 characters of the list name and the two bytes of
    // the version. data() detaches the copy, so list.bytes keeps its count of 2.
    qToLittleEndian<qint32>(50000, huge.data() + 1 + 17 + 2);
    for (const QByteArray &bytes : {cut, huge}) {
        QDataStream in(bytes);
        QVERIFY(!points.readLegacyStream(in));
        // A refused stream must leave the two points read earlier in place.
        QCOMPARE(points.size(), 2);
    }
}

// Q_OBJECT is used in a source file here, so the generated moc code has to be included after the
// class, at the very end.
KW_TEST_MAIN(TestOverlayMeasures)
#include "tst_overlaymeasures.moc"
