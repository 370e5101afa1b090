/*
 * Holds one circle, m_Circle, and derives its measurements, dividing points, traced points, extent
 * and drawing from it. A concrete kind calls setUp in its constructor and sets the centre and
 * radius from its control points in UpdateGeometryInfo. For painting, outlinePoints gives four
 * points and outlineCurve makes a Bezier curve of them; prepareForPaint keeps that curve sampled
 * in m_Outline. drawFill and drawLine use the kept curve when points and scale still match, and
 * otherwise build their own.
 */
#include "figures/circles/kwfigcirclebase.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadarc.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadrectangle.h"
#include "figures/kwfigureslog.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {

constexpr double circlePi = 3.141592653589793;
// Places the four Bezier handles so that four cubic segments follow the circle.
constexpr double circleHandle = 0.5522847498;

} // namespace

KwFigCircleBase::KwFigCircleBase()
{
    setGeometry(&m_Circle);
    setName(QStringLiteral("Circle"));
    // These names, the table in variableName and the comparisons in variableValue have to stay in
    // step; a name missing from the last ends in otherText.
    setVariables(QStringLiteral("$centre,$radius,$diameter,$circumference,$area"));
    setClassName(QStringLiteral("KwFigCircleBase"));
}

KwFigCircleBase::~KwFigCircleBase()
{
    // The KwFigure part outlives m_Circle during destruction, so the pointer given to it in the
    // constructor is withdrawn first.
    setGeometry(nullptr);
}

void KwFigCircleBase::setUp(int points, int type, KwEditDataCircle *record)
{
    setControlPointCount(uint(points));
    controlPointsRef().resize(points);
    setType(type);
    // The record must not be null: the defaults are loaded into it at once, although later methods
    // do check the pointer.
    m_CircleData = record;
    m_CircleData->loadDefaults(false);
}

void KwFigCircleBase::assign(const KwFigCircleBase &other)
{
    copyFrom(&other);
}

QString KwFigCircleBase::variableName(int index) const
{
    static const char *const names[] = {"$centre", "$radius", "$diameter", "$circumference",
                                        "$area"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

void KwFigCircleBase::dividingPoints(int n, GADAttractedPointArray &points)
{
    const KwVector c = m_Circle.centre();
    KwVector v(0.0, 1.0);
    v.setLength(m_Circle.radius());
    // An n of 0 or less counts as 1, which avoids a division by zero and yields a single point.
    const double a = 6.283185307179586 / (n > 0 ? n : 1);
    const double s = std::sin(a);
    const double k = std::cos(a);
    const int count = n > 1 ? n : 1;
    for (int i = 0; i < count; ++i) {
        GADAttractedPoint point(c + v);
        point.copyKindEntry(8);
        point.setKind(8);
        point.setFigure1(this);
        point.editDependency().setLevel(KwLL_ONFIGURE);
        point.editDependency().setParentID1(int(uniqueId()));
        // The parameter of the point's own position, so that the dependency update
        // leaves it where it was placed.
        KwParameter parameter;
        m_Circle.nearestPoint(c + v, parameter, 0);
        // With radius 0 all points fall on the centre and have no parameter of their own, so the
        // even fraction i / count is stored instead.
        point.editDependency().editParameter().setD1(m_Circle.radius() > 0.0 ? parameter.d1() : double(i) / count);
        points.append(point);
        // Turns the radius vector by one step, using the sine and cosine computed once. For n = 4
        // and radius 100 the offsets from the centre are (0, 100), (-100, 0), (0, -100) and (100,
        // 0).
        v = KwVector(v.x * k - v.y * s, v.x * s + v.y * k);
    }
}

bool KwFigCircleBase::buildParameterList(double from, double to, bool forward, QPoint *points,
                                         int &count)
{
    // Equal fractions are the one case that answers true; the caller's points and count stay
    // untouched.
    if (std::fabs(to - from) <= 1e-8)
        return true;
    if (!points)
        return false;
    // The circle's parameter is a fraction of a turn and periodic, so the point beside
    // the start needs no wrapping.
    const double mid = forward ? from + 0.01 : from - 0.01;
    GADArc arc;
    arc.setCentre(m_Circle.centre());
    arc.setSemiAxes(m_Circle.radius(), m_Circle.radius());
    arc.setAxisDirection(KwVector(1, 0));
    // Start and stop alone leave two possible arcs, and the third point picks one. From 0.2 to 0.7
    // it lies at 0.21 going forward and at 0.19 going backward.
    arc.setPoints(m_Circle.pointAtParameter(KwParameter(from)),
                  m_Circle.pointAtParameter(KwParameter(to)),
                  m_Circle.pointAtParameter(KwParameter(mid)));
    arc.updateAngles();
    GADBezierCurve curve;
    arc.appendToCurve(curve, 1.570796327);
    // A circle of radius 0 gives no curve, and an empty curve answers the origin.
    if (curve.controlPolygon().size() < 4)
        return false;
    if (!arc.isReversedCurve()) {
        curve.addArcPoints(points, 0.0, 1.0, count, tracedPointRoom);
        return false;
    }
    // Laid out from the end backwards: sampled apart and appended the other way round.
    QVector<QPoint> reversed(1000);
    int written = 0;
    curve.addArcPoints(reversed.data(), 0.0, 1.0, written, reversed.size());
    // Reading the samples from the last to the first restores the order from start to stop. New
    // points follow those already counted, and the loop stops once count reaches tracedPointRoom.
    for (int i = written - 1; i >= 0 && count < tracedPointRoom; --i)
        points[count++] = reversed.at(i);
    return false;
}

void KwFigCircleBase::addToRightClickMenu(QMenu *menu, QObject *receiver)
{
    qCDebug(kwFiguresLog) << "KwFigCircleBase::addToRightClickMenu";
    if (!menu)
        return;
    QAction *action = menu->addAction(KwFigure::tr("Add Dividing Points..."));
    // The slot is looked up by its text at run time, so renaming divideCircle() in the receiver
    // still compiles but leaves the entry without effect.
    if (receiver)
        connect(action, SIGNAL(triggered()), receiver, SLOT(divideCircle()));
}

void KwFigCircleBase::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData() || !m_CircleData)
        return;
    m_CircleData->copy(*other->editData());
    const auto *from = dynamic_cast<const KwEditDataCircle *>(other->editData());
    // The centre mark and its size come only from types 8 to 12 that carry a circle record; other
    // figures contribute just what copy() took over above.
    if (!from || other->type() < 8 || other->type() > 12)
        return;
    m_CircleData->m_CentreMark = from->m_CentreMark;
    m_CircleData->m_Size = from->m_Size;
}

QString KwFigCircleBase::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const double r = m_Circle.radius();
    if (n == QLatin1String("$centre"))
        return frame.pointText(m_Circle.centre());
    if (n == QLatin1String("$radius"))
        return frame.lengthText(r);
    if (n == QLatin1String("$diameter"))
        return frame.lengthText(2.0 * r);
    if (n == QLatin1String("$circumference"))
        return frame.lengthText(2.0 * r * circlePi);
    if (n == QLatin1String("$area"))
        return frame.areaText(r * r * circlePi);
    return KwVariableFrame::otherText(n);
}

GADBase *KwFigCircleBase::newGeometryCopy() const
{
    // Nothing here keeps the pointer, so the new object belongs to the caller.
    auto *copy = new GADCircle;
    copy->copyValues(m_Circle);
    return copy;
}

QRect KwFigCircleBase::extent(int mode) const
{
    if (mode != 0 && mode != 1)
        return QRect();
    const KwVector c = m_Circle.centre();
    const double r = m_Circle.radius();
    KwVector corners[4] = {c + KwVector(-r, -r), c + KwVector(r, -r), c + KwVector(r, r),
                           c + KwVector(-r, r)};
    // Mode 1 keeps page units, while mode 0 divides by the scale: at scale 10 a circle of radius
    // 100 gives a square with sides of 20.
    if (mode == 0) {
        const double scale = controlPoints().usableScale();
        for (KwVector &corner : corners)
            corner = corner * (1.0 / scale);
    }
    GADRectangle frame;
    frame.setCorners(corners[0], corners[1], corners[2], corners[3]);
    return frame.boundingRect(1.0);
}

bool KwFigCircleBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

KwVector KwFigCircleBase::oppositePoint(int i) const
{
    // Points 0 and 1 are each other's opposite; index 2 gives -1 and goes to KwFigure.
    const int j = 1 - i;
    if (j < 0 || j >= controlPoints().size())
        return KwFigure::oppositePoint(i);
    return controlPoints().mappedPoint(j);
}

void KwFigCircleBase::loadStyleDefaults(bool creationFlag)
{
    if (m_CircleData)
        m_CircleData->loadDefaults(creationFlag);
}

std::array<KwVector, 4> KwFigCircleBase::outlinePoints() const
{
    const KwVector c = m_Circle.centre();
    KwVector v(m_Circle.radius(), 0.0);
    if (controlPoints().size() > 0) {
        // The vector to the first point is used at its own length, so the outline turns with the
        // figure. For the offset (30, 40) the four offsets are (30, 40), (-40, 30), (-30, -40) and
        // (40, -30). A first point at the centre leaves the horizontal radius in place. A kind
        // whose first point is neither at the centre nor on the circle needs its own version, as
        // KwFigCircle has.
        const KwVector w = mapped(0) - c;
        if (w.length() > 0.0)
            v = w;
    }
    const KwVector t(-v.y, v.x);
    return {c + v, c + t, c - v, c - t};
}

namespace {

GADBezierCurve outlineCurve(const std::array<KwVector, 4> &q)
{
    GADBezierCurve curve;
    for (const KwVector &p : q)
        curve.addPoint(p);
    curve.computeControlPoints(true, circleHandle);
    return curve;
}

} // namespace

// The kept outline is filled here because drawFill and drawLine are const and only read it.
void KwFigCircleBase::prepareForPaint(QPainter *painter)
{
    KwFigure::prepareForPaint(painter);
    // Every figure of the page is prepared for every paint, a drag's frames too: the look
    // goes only as far as the circle itself, not to its control points, which lie apart
    // from it. A circle turned in place keeps its centre and radius: its paint, which
    // compares the very points, then samples an outline of its own until they change.
    const double sampling = 1.0 / controlPoints().scale();
    const KwVector centre = m_Circle.centre();
    if (m_Outline.sampled && m_Outline.scale == sampling && m_Outline.centre.x == centre.x
        && m_Outline.centre.y == centre.y && m_Outline.radius == m_Circle.radius())
        return;
    const std::array<KwVector, 4> points = outlinePoints();
    m_Outline.centre = centre;
    m_Outline.radius = m_Circle.radius();
    m_Outline.points = points;
    m_Outline.scale = sampling;
    m_Outline.curve = outlineCurve(points);
    m_Outline.curve.sampleWhenNeeded(sampling);
    m_Outline.sampled = true;
}

// Null tells the caller to build the curve itself. Otherwise the pointer leads into m_Outline and
// holds only until the next prepareForPaint that rebuilds it. The scale expected is the
// reciprocal, as stored there: 0.25 for a figure scale of 4.
const GADBezierCurve *KwFigCircleBase::sampledOutline(const std::array<KwVector, 4> &points,
                                                      double scale) const
{
    // Compared exactly: only the very same points and scale sample the same polyline.
    if (!m_Outline.sampled || m_Outline.scale != scale || !m_Outline.curve.samplesValid())
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        if (m_Outline.points[i].x != points[i].x || m_Outline.points[i].y != points[i].y)
            return nullptr;
    }
    return &m_Outline.curve;
}

void KwFigCircleBase::drawFill(QPainter *painter, const KwPen &, const QBrush &brush) const
{
    if (!painter)
        return;
    const std::array<KwVector, 4> points = outlinePoints();
    const double sampling = 1.0 / controlPoints().scale();
    if (const GADBezierCurve *sampled = sampledOutline(points, sampling)) {
        sampled->fillSamples(painter, brush);
        return;
    }
    GADBezierCurve curve = outlineCurve(points);
    curve.fill(painter, brush, sampling);
}

void KwFigCircleBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                               const KwFigurePage *) const
{
    if (!painter)
        return;
    const std::array<KwVector, 4> points = outlinePoints();
    const double sampling = 1.0 / controlPoints().scale();
    if (const GADBezierCurve *sampled = sampledOutline(points, sampling)) {
        // The fill goes first so that it does not cover the inner half of the stroke.
        sampled->fillSamples(painter, brush);
        sampled->strokeSamples(painter, pen.pen());
    } else {
        GADBezierCurve curve = outlineCurve(points);
        curve.fill(painter, brush, sampling);
        curve.stroke(painter, pen.pen(), sampling);
    }
    if (!m_CircleData)
        return;
    const double scale = controlPoints().scale();
    KwPointMark1 mark;
    mark.setPen(pen);
    QColor colour = pen.color();
    // The mark's brush is made opaque even when the line colour is translucent; the pen keeps its
    // own alpha.
    colour.setAlpha(255);
    mark.setBrush(QBrush(colour));
    // The position and the size are both divided by the scale, so the mark stays in proportion to
    // the circle: size 300 at scale 10 is drawn as 30.
    mark.draw(painter, markPosition() * (1.0 / scale), m_CircleData->m_CentreMark,
              m_CircleData->m_Size / scale);
}

QString KwFigCircleBase::shortTemplate() const
{
    return KwFigure::tr("Circle - Centre $centre Radius = $radius$u");
}

QString KwFigCircleBase::infoTemplate() const
{
    // A translation has to keep the $ names unchanged, since variableValue compares them
    // literally.
    return KwFigure::tr(
        "Centre $centre\nRadius = $radius$u\nCircumference = $circumference$u\nArea = $area$su");
}
