/*
 * Checks three ellipse figures, whose control points are the ends of an axis plus a point (type
 * 41), two foci plus a point (42), or the corners of a rectangle (43). Tests place the points, by
 * helper or by imitating a user's clicks, and compare the resulting GADEllipse, its measurement
 * texts and its extent with values worked out beforehand. Painting is checked by pixel probes in
 * an image and by the lines a recording device collects. Further tests cover stepping along the
 * outline, undo, the properties dialog and stored records. Settings are shared state and are
 * cleared after each test.
 */
#include "figures/circles/kweditdatacircle.h"
#include "figures/ellipses/kwfigellipse4c.h"
#include "figures/ellipses/kwfigellipseap.h"
#include "figures/ellipses/kwfigellipsefp.h"
#include "figures/framework/gadfactory.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"
#include "kwteststreams.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>

#include <functional>

#include <cmath>
#include <memory>

using KwTest::near;
using KwTest::samePoint;

Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::create;
using KwTest::place;

// The handler takes the place of the dialog's event loop and its return value becomes the dialog's
// result; without one the dialog is cancelled.
class EllipseDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> handler;
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

// The axis-parallel rectangle from (x0, y0) to (x1, y1), corners in order round it.
void placeBox(KwFigEllipse4C &ellipse, double x0, double y0, double x1, double y1)
{
    // Corners 0 and 2 are opposite. The side from corner 0 to corner 1 carries the first semi-axis
    // even when it is the shorter one: x from 700 to 1300 gives 300, against a second of 500 for y
    // from 500 to 1500.
    place(ellipse, {KwVector(x0, y0), KwVector(x1, y0), KwVector(x1, y1), KwVector(x0, y1)});
}

// How far p lies off the ellipse, in page units: |p - c| against the ellipse's radius in
// that direction.
double offEllipse(const GADEllipse &e, const KwVector &p)
{
    KwVector u = e.axisDirection();
    u.normalize();
    const KwVector w = p - e.centre();
    const double x = w.dot(u) / e.firstSemiAxis();
    const double y = w.dot(KwVector(-u.y, u.x)) / e.secondSemiAxis();
    // The root is exactly 1 on the curve. Scaling by the longer semi-axis makes the result an
    // estimate that errs high beside the short one: with semi-axes 500 and 300, a point 10 beyond
    // the end of the short axis gives 10 / 300 * 500 = 16.7. Both semi-axes must be non-zero.
    return std::fabs(std::sqrt(x * x + y * y) - 1.0) * std::max(e.firstSemiAxis(), e.secondSemiAxis());
}

// Opens bytes for reading through the caller's buffer. The caller owns the returned stream and
// must keep the buffer alive longer than it, which the tests get by declaring the buffer first.
QDataStream *readerOn(QBuffer &buffer, const QByteArray &bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto *stream = new QDataStream(&buffer);
    // Fixed, so that decoding does not depend on the Qt version in use.
    stream->setVersion(12);
    return stream;
}

} // namespace

// The three ellipse figures: their constructions, moves, measurement texts, extent,
// drawing, outline points, undo and their figure records old and new.
class TstEllipseFigures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void factoryTypes();
    void fourCornerCreation();
    void fourCornerDragKeepsRectangle();
    void axisPoint_data();
    void axisPoint();
    void focalPoint_data();
    void focalPoint();
    void thirdPointOnSecondWaitsBeside();
    void variables_data();
    void variables();
    void extentByMode();
    void drawing();
    void threeConstructionsDrawn();
    void circleHasNoDirectrix();
    void tinyScaleIsRepaired();
    void outlinePoints();
    void undoRestoresPointsAndStyle();
    void propertiesDialog();
    void figureRecordStreams();
    void olderFilesReadACircleStyle_data();
    void olderFilesReadACircleStyle();
};

void TstEllipseFigures::cleanup()
{
    // Drops the length unit that variables() stores, so that no test or data row starts with
    // settings left by the one before.
    QSettings().clear();
}

void TstEllipseFigures::factoryTypes()
{
    GADFactory factory;
    const struct
    {
        int type;
        const char *className;
        int points;
    } rows[] = {{41, "KwFigEllipseAP", 3}, {42, "KwFigEllipseFP", 3}, {43, "KwFigEllipse4C", 4}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        QVERIFY2(figure, row.className);
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()), QString::fromLatin1(row.className));
        QCOMPARE(figure->type(), row.type);
        QCOMPARE(int(figure->controlPointCount()), row.points);
        QCOMPARE(figure->name(), QStringLiteral("Ellipse"));
        QCOMPARE(figure->variables().split(QLatin1Char(',')).size(), 8);
        QVERIFY(dynamic_cast<const KwEditDataConicSection *>(figure->editData()));
        QVERIFY(figure->isRound());
        QCOMPARE(figure->shortTemplate(), QStringLiteral("Ellipse"));
        auto *ellipse = static_cast<KwFigEllipseBase *>(figure);
        QCOMPARE(ellipse->variableName(7), QStringLiteral("$eccentricity"));
        QVERIFY(ellipse->variableName(8).isEmpty());
        QCOMPARE(figure->geometry()->type(), int(GADBase::Ellipse));
    }
}

void TstEllipseFigures::fourCornerCreation()
{
    KwFigEllipse4C ellipse;
    // The canvas's drag: the press places the first corner, each move the opposite one.
    GADAttractedPoint press(KwVector(0, 0));
    ellipse.setCreationPoint(&press);
    QVERIFY(!ellipse.creationClick());
    // The first click jumps straight to corner 2, the one opposite; corners 1 and 3 are not
    // clicked but derived.
    QCOMPARE(ellipse.currentControlPoint(), 2);
    // Two moves, to show that only the last counts: corner 2 at (400, 200) gives corner 1 at (400,
    // 0) and corner 3 at (0, 200), and half the sides are the semi-axes 200 and 100.
    for (const KwVector &p : {KwVector(100, 50), KwVector(400, 200)}) {
        GADAttractedPoint move(p);
        ellipse.setCreationPoint(&move);
    }
    QVERIFY(ellipse.creationClick());
    QVERIFY(samePoint(ellipse.controlPoints().position(1), KwVector(400, 0), 0));
    QVERIFY(samePoint(ellipse.controlPoints().position(3), KwVector(0, 200), 0));
    QVERIFY(samePoint(ellipse.ellipse().centre(), KwVector(200, 100)));
    QCOMPARE(ellipse.ellipse().firstSemiAxis(), 200.0);
    QCOMPARE(ellipse.ellipse().secondSemiAxis(), 100.0);
    QVERIFY(samePoint(ellipse.ellipse().axisDirection(), KwVector(1, 0)));
}

void TstEllipseFigures::fourCornerDragKeepsRectangle()
{
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 0, 0, 400, 200);
    // Corner 0 stays put as the opposite corner, while corner 1 takes the new x and corner 3 the
    // new y, so the rectangle grows to 600 by 300.
    ellipse.ModifyCP(2, GADAttractedPoint(KwVector(600, 300)), KwVector(600, 300), false, false);
    QVERIFY(samePoint(ellipse.controlPoints().position(0), KwVector(0, 0), 1e-9));
    QVERIFY(samePoint(ellipse.controlPoints().position(1), KwVector(600, 0), 1e-9));
    QVERIFY(samePoint(ellipse.controlPoints().position(3), KwVector(0, 300), 1e-9));
    QVERIFY(samePoint(ellipse.ellipse().centre(), KwVector(300, 150), 1e-9));
    // A corner dragged across the opposite one turns the rectangle round it.
    ellipse.ModifyCP(0, GADAttractedPoint(KwVector(800, 500)), KwVector(800, 500), false, false);
    QVERIFY(samePoint(ellipse.controlPoints().position(2), KwVector(600, 300), 1e-9));
    QVERIFY(samePoint(ellipse.ellipse().centre(), KwVector(700, 400), 1e-9));
    const KwVector side1 =
        ellipse.controlPoints().position(1) - ellipse.controlPoints().position(0);
    const KwVector side2 =
        ellipse.controlPoints().position(3) - ellipse.controlPoints().position(0);
    QVERIFY(near(side1.dot(side2), 0.0, 1e-6));
}

// radius2 is the expected second semi-axis: the point's distance across the axis divided by sqrt(1
// - k * k), where k is its distance from the middle along the axis over half the axis length.
// throughPoint is false where the resulting curve does not meet the point.
void TstEllipseFigures::axisPoint_data()
{
    QTest::addColumn<KwVector>("end1");
    QTest::addColumn<KwVector>("end2");
    QTest::addColumn<KwVector>("point");
    QTest::addColumn<double>("radius2");
    QTest::addColumn<bool>("throughPoint");
    QTest::newRow("point above the middle") << KwVector(0, 0) << KwVector(1000, 0) << KwVector(500, 300) << 300.0 << true;
    // Half the axis is 500 and the point lies 300 along it from the middle, so k = 0.6 and 240 /
    // 0.8 = 300.
    QTest::newRow("point off the middle") << KwVector(0, 0) << KwVector(1000, 0) << KwVector(800, 240) << 300.0 << true;
    // The axis points along (0.6, 0.8). From the middle (300, 400) the point is 100 back along it
    // and 550 across, so k = 0.2 and the root is of 1 - 0.04.
    QTest::newRow("slanted axis") << KwVector(0, 0) << KwVector(600, 800) << KwVector(-200, 650) << 550.0 / std::sqrt(0.96) << true;
    // |b| = 1.4 before the clamp to 0.99: still a finite radius, not through the point.
    QTest::newRow("point beyond the end") << KwVector(0, 0) << KwVector(1000, 0) << KwVector(1200, 100) << 100.0 / std::sqrt(1 - 0.99 * 0.99) << false;
    // A vertical axis measures across it the same way as any other.
    QTest::newRow("vertical axis") << KwVector(0, 0) << KwVector(0, 1000) << KwVector(300, 500) << 300.0 << true;
    QTest::newRow("vertical axis off the middle") << KwVector(0, 0) << KwVector(0, 1000) << KwVector(240, 800) << 300.0 << true;
    QTest::newRow("nearly vertical axis") << KwVector(0, 0) << KwVector(1e-9, 1000) << KwVector(240, 800) << 300.0 << true;
    // Without an axis there is no direction: the expected 30 is the x part of the offset (30, 40),
    // the distance that would count for a vertical axis. The first semi-axis is zero here.
    QTest::newRow("coincident ends") << KwVector(50, 50) << KwVector(50, 50) << KwVector(80, 90) << 30.0 << false;
}

void TstEllipseFigures::axisPoint()
{
    QFETCH(KwVector, end1);
    QFETCH(KwVector, end2);
    QFETCH(KwVector, point);
    QFETCH(double, radius2);
    QFETCH(bool, throughPoint);
    KwFigEllipseAP ellipse;
    QVERIFY(create(ellipse, {end1, end2, point}));
    const GADEllipse &e = ellipse.ellipse();
    QVERIFY(samePoint(e.centre(), (end1 + end2) * 0.5, 1e-9));
    QVERIFY(near(e.firstSemiAxis(), (end2 - end1).length() / 2, 1e-9));
    QVERIFY2(near(e.secondSemiAxis(), radius2, 1e-3), qPrintable(QString::number(e.secondSemiAxis())));
    QVERIFY(std::isfinite(e.secondSemiAxis()));
    // offEllipse() divides by both semi-axes, so the row with coincident ends must not reach it.
    if (throughPoint)
        QVERIFY(offEllipse(e, point) < 1e-6);
}

// The distances from the point to the two foci add up to twice the first semi-axis a, and b =
// sqrt(a * a - c * c) with c half the distance between the foci. For (300, 400) both distances are
// 500, so a = 500, c = 300 and b = 400.
void TstEllipseFigures::focalPoint_data()
{
    QTest::addColumn<KwVector>("focus1");
    QTest::addColumn<KwVector>("focus2");
    QTest::addColumn<KwVector>("point");
    QTest::addColumn<double>("radius1");
    QTest::addColumn<double>("radius2");
    QTest::newRow("point above the middle") << KwVector(0, 0) << KwVector(600, 0) << KwVector(300, 400) << 500.0 << 400.0;
    QTest::newRow("vertical foci") << KwVector(0, 0) << KwVector(0, 600) << KwVector(400, 300) << 500.0 << 400.0;
    // On the axis beyond a focus: the point is the end of the axis, and the foci still
    // give b = sqrt(500^2 - 300^2).
    QTest::newRow("point on the axis") << KwVector(0, 0) << KwVector(600, 0) << KwVector(800, 0) << 500.0 << 400.0;
    // Near the end of the axis: a = (sqrt(810^2 + 30^2) + sqrt(210^2 + 30^2)) / 2.
    QTest::newRow("point near the end of the axis") << KwVector(0, 0) << KwVector(600, 0) << KwVector(810, 30)
                                                    << 511.343699761171 << 414.092235239255;
}

void TstEllipseFigures::focalPoint()
{
    QFETCH(KwVector, focus1);
    QFETCH(KwVector, focus2);
    QFETCH(KwVector, point);
    QFETCH(double, radius1);
    QFETCH(double, radius2);
    KwFigEllipseFP ellipse;
    QVERIFY(create(ellipse, {focus1, focus2, point}));
    const GADEllipse &e = ellipse.ellipse();
    QVERIFY(near(e.firstSemiAxis(), radius1, 1e-9));
    QVERIFY(std::isfinite(e.secondSemiAxis()));
    QVERIFY2(near(e.secondSemiAxis(), radius2, 1e-6), qPrintable(QString::number(e.secondSemiAxis())));
    if (radius2 > 0.0) {
        QVERIFY(offEllipse(e, point) < 1e-6);
        // The constructed foci are the ellipse's own.
        const KwVector f1 = e.focusA(0);
        // Which focus comes out as A is left open, so either pairing passes.
        const KwVector f2 = e.focusB(0);
        QVERIFY((samePoint(f1, focus2, 1e-6) && samePoint(f2, focus1, 1e-6))
                || (samePoint(f1, focus1, 1e-6) && samePoint(f2, focus2, 1e-6)));
    }
}

void TstEllipseFigures::thirdPointOnSecondWaitsBeside()
{
    // A third point on top of the second would flatten either curve. The axis-point figure would
    // get a height of 0, and the focal-point figure a distance sum of 1000 + 0, so a = c = 500 and
    // b = 0.
    for (int type : {41, 42}) {
        std::unique_ptr<KwFigEllipseBase> ellipse;
        if (type == 41)
            ellipse = std::make_unique<KwFigEllipseAP>();
        else
            ellipse = std::make_unique<KwFigEllipseFP>();
        GADAttractedPoint first(KwVector(0, 0));
        ellipse->setCreationPoint(&first);
        ellipse->creationClick();
        GADAttractedPoint second(KwVector(1000, 0));
        ellipse->setCreationPoint(&second);
        // While the third point is not yet placed it waits beside the middle.
        QVERIFY(samePoint(ellipse->controlPoints().position(2), KwVector(500, 200)));
        ellipse->creationClick();
        // The same place as the second point, so it is not taken: the third point stays 200 beside
        // the middle of the other two, and the last click still finishes the figure.
        GADAttractedPoint third(KwVector(1000, 0));
        ellipse->setCreationPoint(&third);
        QVERIFY(ellipse->creationClick());
        QVERIFY(samePoint(ellipse->controlPoints().position(2), KwVector(500, 200)));
        QVERIFY(ellipse->ellipse().secondSemiAxis() > 0.0);
    }
}

void TstEllipseFigures::variables_data()
{
    // box holds x0, y0, x1 and y1 for placeBox(). Going by the rows, unit 1 is millimetres at 100
    // page units each, while unit 2 has 1000 page units to one: the same semi-axis of 500 reads as
    // 5 or as 0.5.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QVector<double>>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // r1 = 300 across x, r2 = 500 down: the major axis runs along r2.
    const QVector<double> tall{700, 500, 1300, 1500};
    QTest::newRow("centre") << 2 << tall << "$centre" << "(1,1)";
    // The axis variables give semi-axes, here 0.5 for a box 1000 units tall, and letter case in
    // the name does not matter.
    QTest::newRow("major axis") << 2 << tall << "$MajorAxis" << "0.5";
    QTest::newRow("minor axis") << 2 << tall << "$minoraxis" << "0.3";
    // The foci lie sqrt(500^2 - 300^2) = 400 from the centre, at y = 1400 and y = 600; the first
    // is the one with the larger y.
    QTest::newRow("focus 1 on the long axis") << 2 << tall << "$focus1" << "(1,1.4)";
    QTest::newRow("focus 2") << 2 << tall << "$focus2" << "(1,0.6)";
    QTest::newRow("area") << 2 << tall << "$area" << "0.471";
    QTest::newRow("eccentricity") << 2 << tall << "$eccentricity" << "0.8";
    // π (800)(1 + 3h/(10 + √(4 - 3h))), h = 1/16.
    QTest::newRow("circumference") << 2 << tall << "$circumference" << "2.553";
    QTest::newRow("in millimetres") << 1 << tall << "$majoraxis" << "5";
    QTest::newRow("area in millimetres") << 1 << tall << "$area" << "47.12";
    QTest::newRow("unit suffix") << 1 << tall << "$u" << "mm";
    QTest::newRow("unknown") << 2 << tall << "$radius" << "";
    const QVector<double> round{0, 0, 2000, 2000};
    QTest::newRow("circle circumference") << 2 << round << "$circumference" << "6.283";
    QTest::newRow("circle eccentricity") << 2 << round << "$eccentricity" << "0";
    QTest::newRow("circle focus at the centre") << 2 << round << "$focus1" << "(1,1)";
    // A box without size has both semi-axes zero, so the ratios behind the eccentricity and the
    // circumference would be 0 / 0; both texts must read 0 instead.
    const QVector<double> point{500, 500, 500, 500};
    QTest::newRow("point eccentricity") << 2 << point << "$eccentricity" << "0";
    QTest::newRow("point circumference") << 2 << point << "$circumference" << "0";
}

void TstEllipseFigures::variables()
{
    QFETCH(int, unit);
    QFETCH(QVector<double>, box);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The length unit comes from the settings and not from an argument, so it is stored before the
    // figure exists.
    QSettings().setValue(QStringLiteral("Measurement/Length"), unit);
    KwFigEllipse4C ellipse;
    placeBox(ellipse, box[0], box[1], box[2], box[3]);
    QCOMPARE(ellipse.variableValue(name), text);
}

void TstEllipseFigures::extentByMode()
{
    KwFigEllipseAP ellipse;
    place(ellipse, {KwVector(0, 0), KwVector(600, 800), KwVector(-200, 650)});
    // A scale of 2 means two page units to a pixel. The mapped points are refreshed after the
    // scale is set, so that the screen extent is taken at the new scale.
    ellipse.setControlPointScale(2.0);
    ellipse.updateMappedPoints();
    // The box round the rectangle that circumscribes the ellipse along its axes.
    const QRect page = ellipse.extent(1);
    const QRect screen = ellipse.extent(0);
    QVERIFY(page.contains(QPoint(-200, 650)));
    QVERIFY(page.contains(QPoint(0, 0)) && page.contains(QPoint(600, 800)));
    // Mode 0 is mode 1 divided by the scale; the slack of one is for rounding to whole pixels.
    QVERIFY(std::abs(screen.width() - page.width() / 2) <= 1);
    QVERIFY(std::abs(screen.left() - page.left() / 2) <= 1);
    QCOMPARE(ellipse.extent(2), QRect());
}

void TstEllipseFigures::drawing()
{
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 200, 500, 1800, 1500);
    KwEditDataConicSection &style = *ellipse.editStyle();
    style.setBrush(QBrush(QColor(255, 220, 120)));
    style.setCentreShow(true);
    style.setCentrePointType(3);
    style.setCentreSize(6);
    style.setFociShow(true);
    style.setFociPointType(3);
    style.setFociSize(6);
    style.setVerticesShow(true);
    style.setVerticesPointType(5);
    style.setVerticesSize(6);
    style.setAxesShow(true);
    style.setAxesPen(KwPen(QPen(QColor(0, 160, 0), 1, Qt::DotLine)));
    style.setDirectrixShow(true);
    style.setDirectrixPen(KwPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine)));
    ellipse.setControlPointScale(10.0);
    ellipse.updateMappedPoints();

    QImage image(220, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ellipse.drawLine(&painter, KwPen(QPen(QColor(0, 0, 200), 2)), style.brush(), nullptr);
    }
    // The right edge is left out of the comparison that follows: the right-hand directrix at x =
    // 202.5 also lies in the probed strip and carries the ink past the curve's own edge at 180.
    KwTest::saveImage(image, QStringLiteral("ellipse_four_corners"));
    // The outline: x 20..180, y 50..150 about (100, 100); a = 80, b = 50, f = 62.4.
    const QRect outline = KwTest::inkBox(image, QRect(0, 40, 220, 120), 160);
    // (The vertex squares reach a few pixels beyond it.)
    QVERIFY2(std::abs(outline.left() - 20) <= 5 && std::abs(outline.top() - 50) <= 5
                 && std::abs(outline.bottom() - 150) <= 5,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outline.x()).arg(outline.y())
                            .arg(outline.width()).arg(outline.height())));
    // Filled inside, a centre disc and focus discs in the pen's colour.
    QCOMPARE(QColor(image.pixel(70, 80)), QColor(255, 220, 120));
    // (Beside the axis lines, which are drawn over the marks.)
    for (const QPoint &p : {QPoint(102, 102), QPoint(164, 102), QPoint(40, 102)}) {
        // The probes lie about two pixels off the centre and off the foci at x = 162.4 and 37.6,
        // clear of the axis lines; the discs there must show the blue of the curve's pen.
        const QColor c = image.pixel(p);
        QVERIFY2(c.blue() > 150 && c.red() < 90, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The directrices at a²/f = 102.5 either side, in red, beyond the outline.
    auto countAlong = [&image](int x, int y0, int y1, bool (*test)(const QColor &)) {
        // Counts matching pixels in columns x and x + 1, over rows y0 up to but not including y1.
        // Two columns are taken since a thin antialiased line may straddle them, as at x = 202.5.
        // test is a plain function pointer, so the lambdas passed in may not capture anything.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int dx = 0; dx <= 1; ++dx)
                count += test(QColor(image.pixel(x + dx, y))) ? 1 : 0;
        return count;
    };
    // The line is dashed, so only part of the 80 rows can match and the limit is low. The probe at
    // column 208 then shows that the red stays within a narrow line.
    const int red = countAlong(202, 60, 140, [](const QColor &c) { return c.red() - c.green() > 60; });
    QVERIFY2(red > 10, qPrintable(QString::number(red)));
    QCOMPARE(countAlong(208, 60, 140, [](const QColor &c) { return c.red() - c.green() > 60; }), 0);
    // The minor axis in green above the centre.
    const int green = countAlong(99, 55, 90, [](const QColor &c) { return c.green() - c.red() > 40; });
    QVERIFY2(green > 5, qPrintable(QString::number(green)));

    // What was painted, by pen: two directrices, two axes, the curve as one path.
    KwRecordingDevice device(400, 400);
    {
        // The left-hand directrix lies at x = -2.5, outside the image, so only a record of the
        // drawing calls can show that both are drawn.
        QPainter painter(&device);
        ellipse.drawLine(&painter, KwPen(QPen(QColor(0, 0, 200), 2)), style.brush(), nullptr);
    }
    QCOMPARE(device.linesOfColour(QColor(200, 0, 0)).size(), 2);
    QCOMPARE(device.linesOfColour(QColor(0, 160, 0)).size(), 2);
}

void TstEllipseFigures::threeConstructionsDrawn()
{
    // Side by side at scale 10: a slanted axis-point ellipse, a focal-point one with its
    // foci marked, and the four-corner one with its vertices.
    KwFigEllipseAP axis;
    place(axis, {KwVector(300, 1700), KwVector(1300, 300), KwVector(1300, 1500)});
    KwFigEllipseFP foci;
    // Both distances to the foci are sqrt(500^2 + 500^2) = 707.1, so at scale 10 the semi-axes are
    // 70.7 and 50 pixels and the curve spans x from about 199 to 341.
    place(foci, {KwVector(2200, 1000), KwVector(3200, 1000), KwVector(2700, 1500)});
    foci.editStyle()->setFociShow(true);
    foci.editStyle()->setFociPointType(3);
    foci.editStyle()->setFociSize(6);
    KwFigEllipse4C corners;
    placeBox(corners, 3700, 600, 4300, 1400);
    corners.editStyle()->setVerticesShow(true);
    corners.editStyle()->setVerticesPointType(5);
    corners.editStyle()->setVerticesSize(6);
    QImage image(460, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (KwFigEllipseBase *e : {static_cast<KwFigEllipseBase *>(&axis),
                                    static_cast<KwFigEllipseBase *>(&foci),
                                    static_cast<KwFigEllipseBase *>(&corners)}) {
            e->setControlPointScale(10.0);
            e->updateMappedPoints();
            e->drawLine(&painter, KwPen(QPen(QColor(120, 0, 160), 2)), QBrush(QColor(200, 230, 255)), nullptr);
        }
    }
    KwTest::saveImage(image, QStringLiteral("ellipse_constructions"));
    // Each outline passes through its control points (the axis ends, the third points).
    for (const QPoint &p : {QPoint(30, 170), QPoint(130, 30), QPoint(130, 150), QPoint(270, 150)}) {
        const QRect around = KwTest::inkBox(image, QRect(p - QPoint(3, 3), QSize(7, 7)), 160);
        QVERIFY2(!around.isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The focal-point ellipse: a = 70.7 about (270, 100), foci marked at 220 and 320.
    const QRect middle = KwTest::inkBox(image, QRect(190, 0, 160, 200), 160);
    QVERIFY2(std::abs(middle.left() - 199) <= 4 && std::abs(middle.right() - 341) <= 4,
             qPrintable(QStringLiteral("%1..%2").arg(middle.left()).arg(middle.right())));
    QVERIFY(QColor(image.pixel(221, 101)).red() > 80 && QColor(image.pixel(221, 101)).blue() > 120
            && QColor(image.pixel(221, 101)).green() < 60);
    QCOMPARE(QColor(image.pixel(270, 80)), QColor(200, 230, 255));
    // The four-corner ellipse fills its box 370..430 x 60..140 and shows its vertices.
    const QRect right = KwTest::inkBox(image, QRect(360, 0, 100, 200), 160);
    QVERIFY(std::abs(right.left() - 370) <= 4 && std::abs(right.right() - 430) <= 4);
    QVERIFY(std::abs(right.top() - 60) <= 4 && std::abs(right.bottom() - 140) <= 4);
}

void TstEllipseFigures::circleHasNoDirectrix()
{
    KwFigEllipse4C circle;
    // The directrices of an ellipse lie a * a / f from the centre. With equal semi-axes f is 0 and
    // there is no such line, though the style asks for it; the foci fall together on the centre.
    placeBox(circle, 0, 0, 2000, 2000);
    circle.editStyle()->setDirectrixShow(true);
    circle.editStyle()->setDirectrixPen(KwPen(QPen(QColor(200, 0, 0), 1)));
    circle.editStyle()->setFociShow(true);
    KwRecordingDevice device(400, 400);
    {
        QPainter painter(&device);
        circle.drawLine(&painter, KwPen(QPen(Qt::black, 1)), QBrush(), nullptr);
    }
    QVERIFY(device.linesOfColour(QColor(200, 0, 0)).isEmpty());
    QVERIFY(samePoint(circle.ellipse().focusA(0), KwVector(1000, 1000)));
}

void TstEllipseFigures::tinyScaleIsRepaired()
{
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 20, 20, 180, 120);
    // At 0.01 the box would land at pixels 2000 to 18000, far outside the image.
    // updateMappedPoints() is not called here, so drawLine() itself has to reset the scale to 1
    // and draw with it.
    ellipse.setControlPointScale(0.01);
    QImage image(200, 150, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ellipse.drawLine(&painter, KwPen(QPen(Qt::black, 1)), QBrush(), nullptr);
    }
    QCOMPARE(ellipse.controlPoints().scale(), 1.0);
    const QRect ink = KwTest::inkBox(image, QRect(), 160);
    QVERIFY(std::abs(ink.left() - 20) <= 2 && std::abs(ink.right() - 180) <= 2);
}

void TstEllipseFigures::outlinePoints()
{
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 0, 0, 4000, 2000);
    QVector<KwVector> points;
    int count = 0;
    // Steps from position 0 to 0.5, half the way round, storing at most 1000 points; the expected
    // count means about 200 steps for a full turn. points starts out empty and is filled by the
    // call. count is the number of valid entries, so the last one is at count - 1.
    ellipse.stepAlongFigure(points, count, 1000, 0, 0.0, 0.5, true, false, 0);
    QVERIFY2(count == 101 || count == 102, qPrintable(QString::number(count)));
    const KwVector start = ellipse.ellipse().pointAtParameter(KwParameter(0.0));
    const KwVector end = ellipse.ellipse().pointAtParameter(KwParameter(0.5));
    QVERIFY(samePoint(points.first(), KwVector(std::round(start.x), std::round(start.y)), 0));
    QVERIFY(samePoint(points.at(count - 1), KwVector(std::round(end.x), std::round(end.y)), 0));
    // The points are whole units, and offEllipse() counts a half-unit error in y double at the
    // short axis, 0.5 / 1000 * 2000 = 1, so the limit of 2 leaves room for rounding.
    for (int i = 0; i < count; ++i)
        QVERIFY2(offEllipse(ellipse.ellipse(), points.at(i)) < 2.0,
                 qPrintable(QStringLiteral("%1: %2,%3").arg(i).arg(points.at(i).x).arg(points.at(i).y)));

    // (Rounded to whole units: within 2 of the curve.)
    // Across position 0 forwards, and the other way round backwards.
    count = 0;
    ellipse.stepAlongFigure(points, count, 1000, 0, 0.9, 0.1, true, false, 0);
    QVERIFY2(count >= 40 && count <= 44, qPrintable(QString::number(count)));
    count = 0;
    ellipse.stepAlongFigure(points, count, 1000, 0, 0.1, 0.9, false, false, 0);
    QVERIFY2(count >= 40 && count <= 44, qPrintable(QString::number(count)));
    // The caller's capacity bounds what is stored.
    count = 0;
    ellipse.stepAlongFigure(points, count, 10, 0, 0.0, 1.0, true, false, 0);
    QCOMPARE(count, 10);
}

void TstEllipseFigures::undoRestoresPointsAndStyle()
{
    KwFigEllipseFP ellipse;
    place(ellipse, {KwVector(0, 0), KwVector(600, 0), KwVector(300, 400)});
    ellipse.editStyle()->setFociShow(true);
    // Taken before both edits, since the record holds the state to return to, points and style
    // together.
    std::unique_ptr<KwUndoRec> record(ellipse.makeUndoCopy());
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigEllipseFP> *>(record.get()));
    ellipse.ModifyCP(2, GADAttractedPoint(KwVector(300, 800)), KwVector(300, 800), false, false);
    ellipse.editStyle()->setFociShow(false);
    // With the point at (300, 800) the first semi-axis is sqrt(300^2 + 800^2) = 854, up from 500.
    QVERIFY(ellipse.ellipse().firstSemiAxis() > 800);
    record->undo();
    QVERIFY(near(ellipse.ellipse().firstSemiAxis(), 500.0));
    QVERIFY(ellipse.style().fociShow());
    // The record was made before the edits, so redo() can bring them back only if undo() first
    // took the edited state from the figure.
    record->redo();
    QVERIFY(ellipse.ellipse().firstSemiAxis() > 800);
    QVERIFY(!ellipse.style().fociShow());
}

void TstEllipseFigures::propertiesDialog()
{
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 0, 0, 400, 200);
    ellipse.editStyle()->setFociShow(false);
    EllipseDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    QStringList shown;
    QStringList hidden;
    // accept is captured by value, because the handler stays stored in dialogs after run() has
    // returned and a reference to the parameter would dangle.
    auto run = [&](bool accept) {
        dialogs.handler = [&, accept](QDialog *dialog) {
            // Widgets report themselves visible only inside a shown window; without this every
            // name would end up in hidden.
            dialog->show();
            shown.clear();
            hidden.clear();
            for (QWidget *w : dialog->findChildren<QWidget *>()) {
                if (!qobject_cast<QGroupBox *>(w) && !w->objectName().startsWith(QLatin1String("showHyperbola")))
                    continue;
                (w->isVisible() ? shown : hidden) << w->objectName();
            }
            if (auto *foci = dialog->findChild<QCheckBox *>(QStringLiteral("showFocus")))
                foci->setChecked(true);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
        return ellipse.editProperties(nullptr, nullptr, nullptr, 0, false);
    };
    QCOMPARE(run(false), 0);
    QVERIFY(!ellipse.style().fociShow());
    QCOMPARE(run(true), 0);
    KwDialogs::setInstance(nullptr);
    QVERIFY(ellipse.style().fociShow());
    // Sorted because findChildren() follows the widget tree and not the alphabet. Both lists hold
    // what the last run found.
    hidden.sort();
    QCOMPARE(hidden, QStringList({"arrowsGroup", "asymptoteGroup", "lineOfSymmetryGroup",
                                  "showHyperbolaConjugate", "showHyperbolaReflection"}));
    // Vertex, focus, centre, directrix and axes.
    for (const char *name : {"groupBox", "groupBox_2", "centreGroup", "groupBox_4", "axesGroup"})
        QVERIFY2(shown.contains(QLatin1String(name)), name);
}

void TstEllipseFigures::figureRecordStreams()
{
    KwFigEllipseAP ellipse;
    place(ellipse, {KwVector(0, 0), KwVector(1000, 0), KwVector(500, 300)});
    ellipse.editStyle()->setAxesShow(true);
    ellipse.editStyle()->setVerticesSize(9);
    const QByteArray bytes = KwTest::streamBytes([&ellipse](QDataStream &s) { ellipse.write(s); });
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    fileVersion.major = 7;
    fileVersion.minor = 2;
    fileVersion.third = 3;
    {
        KwFigEllipseAP read;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes));
        QVERIFY(read.read(*stream, fileVersion));
        // Must end exactly at the last byte, since whatever follows a record in a file is read
        // from there.
        QCOMPARE(buffer.pos(), qint64(bytes.size()));
        read.UpdateGeometryInfo();
        QVERIFY(near(read.ellipse().secondSemiAxis(), 300.0, 1e-9));
        QVERIFY(read.style().axesShow());
        QCOMPARE(read.style().verticesSize(), 9);
    }
    {
        // A record marked empty reads nothing more.
        KwFigEllipseAP empty;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, QByteArray(1, '\0')));
        QVERIFY(empty.read(*stream, fileVersion));
        QCOMPARE(buffer.pos(), qint64(1));
    }
    {
        // Another generation is refused, leaving the figure as it was.
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(4);
        KwFigEllipseAP other;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes));
        QVERIFY(!other.read(*stream, fileVersion));
        QCOMPARE(buffer.pos(), qint64(0));
    }
    {
        // A record cut short is refused.
        KwFigEllipseAP cut;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes.left(12)));
        QVERIFY(!cut.read(*stream, fileVersion));
    }
}

// Rows 6.3.1 and 6.3.2 sit on either side of the change: up to 6.3.1 the record carries a circle's
// style, from 6.3.2 on a conic section's own.
void TstEllipseFigures::olderFilesReadACircleStyle_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("circleStyle");
    QTest::newRow("5.9.9") << 5 << 9 << 9 << true;
    QTest::newRow("6.2.7") << 6 << 2 << 7 << true;
    QTest::newRow("6.3.1") << 6 << 3 << 1 << true;
    QTest::newRow("6.3.2") << 6 << 3 << 2 << false;
    QTest::newRow("7.0.0") << 7 << 0 << 0 << false;
}

void TstEllipseFigures::olderFilesReadACircleStyle()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, circleStyle);
    KwFigEllipse4C ellipse;
    placeBox(ellipse, 0, 0, 400, 200);
    KwEditDataCircle circle;
    circle.setCentreMark(6);
    circle.setSize(140);
    circle.setPen(KwPen(QPen(Qt::red, 3)));
    const QByteArray figureBytes = KwTest::streamBytes([&ellipse](QDataStream &s) { ellipse.write(s); });
    const QByteArray conicBytes =
        KwTest::streamBytes([&ellipse](QDataStream &s) { ellipse.style().write(s); });
    const QByteArray circleBytes = KwTest::streamBytes([&circle](QDataStream &s) { circle.write(s); });
    // write() puts the style last, so cutting its length off the end leaves the part before it.
    // Appending the circle's style there yields a record in the older layout; appending the conic
    // style gives back the current one.
    const QByteArray frame = figureBytes.left(figureBytes.size() - conicBytes.size());
    const QByteArray bytes = frame + (circleStyle ? circleBytes : conicBytes);

    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    fileVersion.major = quint8(major);
    fileVersion.minor = quint8(minor);
    fileVersion.third = quint8(patch);
    KwFigEllipse4C read;
    // Switched on beforehand: reading must turn the foci off in either layout, while the arrows
    // set on the figure survive a circle style.
    read.editStyle()->setFociShow(true);
    read.editStyle()->setArrowsShow(true);
    const QColor pen = read.style().pen().color();
    QBuffer buffer;
    std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes));
    QVERIFY(read.read(*stream, fileVersion));
    QCOMPARE(buffer.pos(), qint64(bytes.size()));
    read.UpdateGeometryInfo();
    QVERIFY(near(read.ellipse().firstSemiAxis(), 200.0));
    const KwEditDataConicSection &style = read.style();
    if (circleStyle) {
        // Only the centre mark comes over; the other marks and lines are off and the
        // circle's pen is not taken.
        QCOMPARE(style.centrePointType(), 6);
        // The circle's size of 140 arrives as 7, a twentieth of it.
        QCOMPARE(style.centreSize(), 7);
        QVERIFY(style.centreShow());
        QVERIFY(!style.fociShow() && !style.verticesShow() && !style.axesShow() && !style.directrixShow());
        QVERIFY(style.arrowsShow());
        QCOMPARE(style.pen().color(), pen);
    } else {
        // Here the stored conic style is read: its centre mark and its foci setting, off in the
        // figure written, replace what this figure had.
        QCOMPARE(style.centrePointType(), ellipse.style().centrePointType());
        QVERIFY(!style.fociShow());
    }
}

KW_TEST_MAIN(TstEllipseFigures)
#include "tst_ellipsefigures.moc"
