/*
 * Draws each kind of snap guide into a picture and looks for expected colours at chosen page
 * positions, then tests the arc and arrowhead painting beneath it. The two small figure classes
 * stand in for real figures and draw through their control points, so a highlighted figure shows
 * up in the picture. A scene name picks the branch that fills a GADAttractedPoint and lists the
 * colour checks; one shared tail paints, saves and examines the picture. The colours looked for
 * must already be in GADSettings, which happens once before the tests.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/gad/gadanglearc.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Pictures are 600 pixels square and show 2400 page units: every position is divided
// by the scale 4, the figures' own drawing as well.
constexpr double pageScale = 4.0;

// A plain segment from point 0 to point 1. Mapped points are in page units, so they are divided by
// the control point scale before painting: page (400, 1200) at scale 4 is painted at pixel (100,
// 300).
class KwGuideLine : public KwTestFigure
{
public:
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *) const override
    {
        // The colour comes from the pen passed in, which is how a highlight becomes visible, but
        // the width is fixed at 3 pixels. That leaves fully covered pixels in the middle of the
        // stroke even with antialiasing, for colourNear to find.
        QPen p = pen.pen();
        p.setWidthF(3);
        painter->setPen(p);
        painter->drawLine(
            (controlPoints().mappedPoint(0) * (1 / controlPoints().scale())).toQPointF(),
            (controlPoints().mappedPoint(1) * (1 / controlPoints().scale())).toQPointF());
    }
};

// Centre at point 0, through point 1.
class KwGuideCircle : public KwGuideLine
{
public:
    KwGuideCircle()
    {
        // The geometry held so far is deleted before its pointer is replaced. The static casts in
        // the methods below are valid only because a GADCircle is put here.
        delete geometry();
        setGeometry(new GADCircle);
    }
    // Rederives centre and radius from the two points, so it has to run after the points or the
    // scale change; drawLine paints from the stored circle and not from the points.
    void UpdateGeometryInfo() override
    {
        auto *circle = static_cast<GADCircle *>(geometry());
        circle->setCentre(controlPoints().mappedPoint(0));
        circle->setRadius(
            (controlPoints().mappedPoint(1) - controlPoints().mappedPoint(0)).length());
    }
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *) const override
    {
        const auto *circle = static_cast<GADCircle *>(geometry());
        QPen p = pen.pen();
        p.setWidthF(3);
        painter->setPen(p);
        // With no brush the inside stays white, so guide lines checked within the circle are seen
        // on their own.
        painter->setBrush(Qt::NoBrush);
        const double r = circle->radius() / controlPoints().scale();
        painter->drawEllipse((circle->centre() * (1 / controlPoints().scale())).toQPointF(), r, r);
    }
};

// These two, the attracted colour and the marker differ from one another by at least 128 in some
// channel, well above the tolerance of 50 in colourNear. A change of colour must keep that gap,
// and a similar one to white.
const QColor working(0, 150, 255);
const QColor dark(120, 0, 160);
const QColor attracted(255, 0, 0);
// The marker: the attracted colour at half strength on white.
const QColor marker(255, 128, 128);

// Whether a pixel near px (within 3) has colour c, allowing for antialiasing.
bool colourNear(const QImage &image, const QPoint &px, const QColor &c)
{
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint q = px + QPoint(dx, dy);
            // Positions near an edge lose part of their 7 by 7 window; pixels outside the picture
            // are skipped because they cannot be read.
            if (!image.rect().contains(q))
                continue;
            const QColor got = image.pixelColor(q);
            if (std::abs(got.red() - c.red()) < 50 && std::abs(got.green() - c.green()) < 50
                && std::abs(got.blue() - c.blue()) < 50)
                return true;
        }
    }
    return false;
}

// Turns page units into the nearest pixel: (1500, 1200) becomes (375, 300).
QPoint px(const KwVector &page)
{
    return QPoint(qRound(page.x / pageScale), qRound(page.y / pageScale));
}

// One expectation about the finished picture. With present false the colour must be missing from
// the whole window around the position, which proves that something was not drawn.
struct Check
{
    KwVector at; // page units
    QColor colour;
    bool present;
};

} // namespace

Q_DECLARE_METATYPE(KwVector)

// The snap guides, one picture per kind, each looked at in test-output/.
class TestGuides : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachKind_data();
    void eachKind();
    void angleArcSampling_data();
    void angleArcSampling();
    void guideShapeArrowheads();

private:
    template <typename T>
    T *figure(GADFactory &factory, const KwVector &a, const KwVector &b);
};

// The setters are static, so the colours hold for all the tests that follow.
void TestGuides::initTestCase()
{
    GADSettings::setWorkingLineColor(working);
    GADSettings::setDarkWorkingLineColor(dark);
    GADSettings::setAttractedColor(attracted);
}

void TestGuides::cleanupTestCase()
{
    GADSettings::setWorkingLineColor(QColor(200, 200, 200));
    GADSettings::setDarkWorkingLineColor(QColor(150, 150, 150));
}

// Makes a black figure of type T from a to b, known to the factory and ready for a guide. The
// scale and both points are set before UpdateGeometryInfo, since KwGuideCircle computes its circle
// from them.
template <typename T>
T *TestGuides::figure(GADFactory &factory, const KwVector &a, const KwVector &b)
{
    auto *f = new T;
    factory.registerFigure(f);
    f->setControlPointScale(pageScale);
    f->editStyle()->setPen(KwPen(QColor(0, 0, 0)));
    f->setControlPointPosition(0, a);
    f->setControlPointPosition(1, b);
    f->UpdateGeometryInfo();
    return f;
}

// The row name is also the value that selects the branch in eachKind, so both spellings must
// agree. A name matching no branch would leave the checks empty and compare no colours.
void TestGuides::eachKind_data()
{
    QTest::addColumn<QString>("scene");
    for (const char *name : {"grid point", "mid point", "intersection", "centre", "parallel",
                             "parallel without its figure", "perpendicular", "angle bisector", "tangent point", "tangent guide",
                             "line through centre", "tangent to both circles", "angle",
                             "angle out of reach", "equal length"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestGuides::eachKind()
{
    QFETCH(QString, scene);
    GADFactory factory;
    GADAttractedPoint p;
    QVector<Check> checks;
    // Owns the extra line or circle some scenes need. The point gets only the raw pointer, so the
    // object has to live until drawGuide has run.
    std::unique_ptr<GADBase> shape;
    const KwVector c(1200, 1200);

    // Kind 0 has no checks of its own; the picture must stay blank, although drawGuide still has
    // to return true.
    if (scene == QLatin1String("grid point")) {
        p.setKind(0);
        p.setSnapPosition(c);
    } else if (scene == QLatin1String("mid point")) {
        p.setKind(3);
        p.setSnapPosition(c);
        checks = {{c, marker, true}};
    } else if (scene == QLatin1String("intersection")) {
        p.setKind(9);
        p.setFigure1(figure<KwGuideLine>(factory, KwVector(400, 1200), KwVector(2000, 1200)));
        p.setFigure2(figure<KwGuideLine>(factory, KwVector(1200, 400), KwVector(1200, 2000)));
        p.setSnapPosition(c);
        // Both positions lie 600 units from the crossing, so the marker there cannot be mistaken
        // for the highlighted lines.
        checks = {{KwVector(600, 1200), attracted, true}, {KwVector(1200, 600), attracted, true}};
    } else if (scene == QLatin1String("centre")) {
        p.setKind(15);
        p.setFigure1(figure<KwGuideCircle>(factory, c, KwVector(1800, 1200)));
        p.setSnapPosition(c);
        // The circle has radius 600, so (1200, 600) is its top. (1800, 1800) is the corner of its
        // bounding square, about 849 from the centre, where nothing red may appear.
        checks = {{KwVector(1200, 600), attracted, true}, {KwVector(1800, 1800), attracted, false}};
    } else if (scene == QLatin1String("parallel")) {
        p.setKind(6);
        p.setFigure1(figure<KwGuideLine>(factory, KwVector(400, 800), KwVector(1200, 800)));
        p.setEditedFigure(figure<KwGuideLine>(factory, KwVector(400, 1600), KwVector(1000, 1600)));
        p.setSnapPosition(KwVector(1000, 1600));
        // Both segments end by x = 1200, so finding the working colour at x = 2200 shows that the
        // guide lines run on past the figures.
        checks = {{KwVector(2200, 800), working, true}, {KwVector(2200, 1600), working, true},
                  {KwVector(800, 800), attracted, true}};
    } else if (scene == QLatin1String("parallel without its figure")) {
        p.setKind(6);
        p.setEditedFigure(figure<KwGuideLine>(factory, KwVector(400, 1600), KwVector(1000, 1600)));
        p.setSnapPosition(KwVector(1000, 1600));
        checks = {{KwVector(2200, 1600), working, true}, {p.snapPosition(), marker, true},
                  {KwVector(2200, 800), working, false}};
    } else if (scene == QLatin1String("perpendicular")) {
        p.setKind(7);
        p.setFigure1(figure<KwGuideLine>(factory, KwVector(400, 1200), KwVector(1200, 1200)));
        p.setEditedFigure(figure<KwGuideLine>(factory, KwVector(1600, 400), KwVector(1600, 1000)));
        p.setSnapPosition(KwVector(1600, 1000));
        checks = {{KwVector(2200, 1200), working, true}, {KwVector(1600, 2200), working, true},
                  {KwVector(800, 1200), attracted, true}};
    } else if (scene == QLatin1String("angle bisector")) {
        p.setKind(10);
        const KwVector v(400, 2000);
        p.setFigure1(figure<KwGuideLine>(factory, v, KwVector(2200, 2000)));
        p.setFigure2(figure<KwGuideLine>(factory, v, KwVector(1800, 600)));
        // The arms leave v at 0 and 45 degrees, so the bisector is at 22.5 degrees, or pi/8. The
        // sines are negated because y grows downwards.
        const double a = M_PI / 8;
        p.setSnapPosition(v + KwVector(std::cos(a), -std::sin(a)) * 800);
        const KwVector probe = v + KwVector(std::cos(a), -std::sin(a)) * 1000;
        const KwVector onFirst = v + KwVector(1000, 0);
        const KwVector onSecond = v + KwVector(1, -1) * (1000 / std::sqrt(2.0));
        // The probe and the arm points are all 1000 from v. The checks sit halfway between the
        // probe and each arm, where the guide has to cross.
        checks = {{(probe + onFirst) * 0.5, working, true}, {(probe + onSecond) * 0.5, working, true}};
    } else if (scene == QLatin1String("tangent point")) {
        p.setKind(16);
        p.setFigure1(figure<KwGuideCircle>(factory, c, KwVector(1800, 1200)));
        p.setEditedFigure(figure<KwGuideLine>(factory, KwVector(1800, 1200), KwVector(1800, 400)));
        p.setSnapPosition(KwVector(1800, 1200));
        checks = {{KwVector(1500, 1200), working, true}, {KwVector(1800, 1200), marker, true}};
    } else if (scene == QLatin1String("tangent guide")) {
        p.setKind(16);
        auto *circle = figure<KwGuideCircle>(factory, c, KwVector(1600, 1200));
        p.setFigure1(circle);
        const KwVector from(2200, 1200);
        const auto *g = static_cast<const GADCircle *>(circle->geometry());
        const KwVector t = g->tangentPointA(from);
        p.setEditedFigure(figure<KwGuideLine>(factory, from, t));
        shape = std::make_unique<GADLine>(g->tangentLineAt(t));
        p.setShape1(shape.get());
        p.setSnapPosition(t);
        // From the outside point to the touching point is about 917 units (distance 1000, radius
        // 400). Checking 700 to either side of the touching point therefore covers the guide
        // beyond it as well.
        KwVector along = from - t;
        along.setLength(1400);
        checks = {{t + along * 0.5, working, true}, {(c + t) * 0.5, working, true},
                  {t - along * 0.5, working, true}};
    } else if (scene == QLatin1String("line through centre")) {
        p.setKind(17);
        p.setFigure1(figure<KwGuideCircle>(factory, c, KwVector(1600, 1200)));
        shape = std::make_unique<GADLine>(KwVector(400, 400), KwVector(2000, 2000));
        p.setShape1(shape.get());
        p.setSnapPosition(KwVector(1800, 1800));
        checks = {{KwVector(600, 600), working, true}, {KwVector(1200, 800), attracted, true}};
    } else if (scene == QLatin1String("tangent to both circles")) {
        p.setKind(18);
        auto *c1 = figure<KwGuideCircle>(factory, KwVector(800, 1200), KwVector(1200, 1200));
        auto *c2 = figure<KwGuideCircle>(factory, KwVector(1800, 1200), KwVector(2100, 1200));
        p.setFigure1(c1);
        p.setFigure2(c2);
        const auto *g1 = static_cast<const GADCircle *>(c1->geometry());
        const auto *g2 = static_cast<const GADCircle *>(c2->geometry());
        // The two touching points must belong to the same tangent, as the last check looks halfway
        // between them. That is why point 1 of one circle is paired with point 2 of the other.
        const KwVector touch1 = g1->outerTangentPoint1(*g2);
        const KwVector touch2 = g2->outerTangentPoint2(*g1);
        p.setSnapPosition(touch1);
        checks = {{(g1->centre() + touch1) * 0.5, working, true},
                  {(g2->centre() + touch2) * 0.5, working, true},
                  {(touch1 + touch2) * 0.5, working, true}};
    } else if (scene.startsWith(QLatin1String("angle"))) {
        p.setKind(32);
        p.setFigure1(figure<KwGuideLine>(factory, KwVector(400, 1200), KwVector(2000, 1200)));
        p.setFigure2(figure<KwGuideLine>(factory, KwVector(1200, 400), KwVector(1200, 2000)));
        p.setSnapPosition(KwVector(1500, 1500));
        // Ends and ends: the arms run right and down; 700 from the vertex gives radius 800.
        p.editDependency().setQuadrant(3);
        const bool reach = scene == QLatin1String("angle");
        p.editDependency().editParameter().setD1(reach ? 700 : 2000);
        // The point on the arc along the diagonal: 800 / sqrt(2) is about 566 each way, giving
        // (1766, 1766). Out of reach, the same positions are checked for the absence of arc and
        // highlight.
        const KwVector onArc = c + KwVector(1, 1) * (800 / std::sqrt(2.0));
        checks = {{onArc, dark, reach}, {KwVector(600, 1200), attracted, reach},
                  {p.snapPosition(), marker, false}};
    } else if (scene == QLatin1String("equal length")) {
        p.setKind(34);
        p.setFigure1(figure<KwGuideLine>(factory, KwVector(400, 1200), c));
        shape = std::make_unique<GADCircle>(c, 800);
        p.setShape1(shape.get());
        p.setSnapPosition(KwVector(1200, 400));
        // The line is 800 long, the same as the circle's radius. (1200, 2000) is the point of the
        // circle opposite the snap position, clear of the marker.
        checks = {{KwVector(1200, 2000), working, true}, {KwVector(800, 1200), attracted, true}};
    }

    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved and its pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QVERIFY(p.drawGuide(&painter, pageScale, 0.5));
    }
    KwTest::saveImage(image, QStringLiteral("guide-") + scene.replace(QLatin1Char(' '), QLatin1Char('-')));
    if (p.kind() == 0 || scene == QLatin1String("angle-out-of-reach"))
        QVERIFY(KwTest::inkBox(image, QRect(), 255).isNull());
    if (p.kind() == 3) {
        const QRect ink = KwTest::inkBox(image, QRect(), 255);
        QVERIFY(!ink.isNull());
        // The snap position falls on pixel 300, and the rectangle covers 288 to 312, so the marker
        // may reach at most 12 pixels to each side.
        QVERIFY(QRect(288, 288, 25, 25).contains(ink));
    }
    for (const Check &check : qAsConst(checks)) {
        QVERIFY2(colourNear(image, px(check.at), check.colour) == check.present,
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(check.colour.name())
                                .arg(px(check.at).x()).arg(px(check.at).y())));
    }
    // Every highlighted figure is back in its plain draw mode.
    for (KwFigure *f : {p.figure1(), p.figure2()}) {
        if (f)
            QCOMPARE(f->drawMode(), 0);
    }
}

void TestGuides::angleArcSampling_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("steps");
    QTest::newRow("small arc: two steps per unit of radius") << 10.0 << 20.0;
    QTest::newRow("large arc: at most 1990 steps") << 100000.0 << 1990.0;
}

// Checks the points handed back through the pointers, not the picture, which is why the image is
// never filled.
void TestGuides::angleArcSampling()
{
    QFETCH(double, radius);
    QFETCH(double, steps);
    QImage image(50, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    KwVector first, second, last2, last;
    // A quarter anticlockwise as seen on the page: from the right to straight up.
    drawAngleArc(&painter, QPen(Qt::black), KwVector(0, 0), KwVector(radius, 0),
                 KwVector(0, -radius), &first, &second, &last2, &last);
    QVERIFY(first.fuzzyEquals(radius, 0));
    QVERIFY(std::fabs(last.x) < 1e-6 * radius && std::fabs(last.y + radius) < 1e-6 * radius);
    const double chord = (second - first).length();
    // A quarter turn in equal steps turns pi/2/steps at a time, and a chord is 2r sin(half that
    // angle). Radius 10 with 20 steps gives about 0.785; radius 100000 with 1990 steps gives about
    // 78.9, where two steps per unit would give 0.785 again.
    const double expected = 2 * radius * std::sin(M_PI / 4 / steps);
    QVERIFY2(std::fabs(chord - expected) < 1e-6 * radius, qPrintable(QString::number(chord)));
}

void TestGuides::guideShapeArrowheads()
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 0, 160));
        pen.setWidthF(2);
        // A right angle at (60, 240), arms to the right and up; heads at both ends.
        paintGuideShape(&painter, pen, KwVector(60, 240), KwVector(260, 240), KwVector(60, 40), 3,
                        1, 16);
        // The smaller shape, with arms of 100 and no heads, lies inside the first one, so both can
        // be examined in one picture.
        paintGuideShape(&painter, pen, KwVector(60, 240), KwVector(160, 240), KwVector(60, 140), 0,
                        1, 16);
    }
    KwTest::saveImage(image, QStringLiteral("guide-shape-arrowheads"));
    const QRect outer = KwTest::inkBox(image, QRect(0, 0, 300, 300));
    // The outer arc ends at (260, 240) and (60, 40); two pixels of slack are allowed.
    QVERIFY(outer.right() >= 258 && outer.top() <= 42);
    // A head sticks out sideways from the arc's ends; the plain arc has none.
    QVERIFY(!KwTest::inkBox(image, QRect(262, 200, 30, 38)).isNull()
            || !KwTest::inkBox(image, QRect(230, 242, 40, 20)).isNull());
    // This strip starts 4 pixels outside the plain arc's end at x = 160 and stops at row 237,
    // above the arm at 240. It also keeps clear of the outer arc, which is near x = 256 at that
    // height.
    QVERIFY(KwTest::inkBox(image, QRect(164, 200, 10, 38)).isNull());
}

KW_TEST_MAIN(TestGuides)
#include "tst_guides.moc"
