/*
 * Keeps one embedded ellipse up to date for its subclasses and answers from it for drawing,
 * extent, hit tests, measurement texts and outline points. A subclass turns its control points
 * into a centre, two radii and a direction and stores them through setEllipse, directly or by way
 * of setFromAxisAndPoint. The stored values are in page units, and drawing divides by the scale.
 * Either radius may be the longer one, so code that needs the major axis goes through measures()
 * or the ellipse's own axis queries. Reading a file replaces the style record and converts the
 * circle style of older files.
 */
#include "figures/ellipses/kwfigellipsebase.h"

#include "figures/circles/kweditdatacircle.h"
#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadrectangle.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDataStream>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double ellipsePi = 3.141592653589793;
// Places the four Bezier handles so that four cubic segments follow the ellipse.
constexpr double ellipseHandle = 0.5522847498;
// Eccentricities closer to 0 than this belong to a circle, whose directrices lie at
// infinity.
constexpr double ellipseCircleEccentricity = 1e-8;

// Gives the length of a line from its end points; drawLine uses 0 to mean that there is no line to
// draw.
double ellipseLineLength(const GADEllipse::PointPair &line)
{
    return std::hypot(line.second.x() - line.first.x(), line.second.y() - line.first.y());
}

} // namespace

KwFigEllipseBase::KwFigEllipseBase()
{
    // The base figure is given a pointer to a member of this object, so geometry() and ellipse()
    // show the same data.
    setGeometry(&m_Ellipse);
    setName(QStringLiteral("Ellipse"));
    // These names are repeated in variableName and compared one by one in variableValue; a new
    // variable has to be added in all three places, and to variableCount.
    setVariables(QStringLiteral(
        "$centre,$majoraxis,$minoraxis,$focus1,$focus2,$circumference,$area,$eccentricity"));
    setClassName(QStringLiteral("KwFigEllipseBase"));
}

KwFigEllipseBase::~KwFigEllipseBase()
{
    // Members are destroyed before the base class destructor runs, so the pointer is cleared here
    // while m_Ellipse still exists.
    setGeometry(nullptr);
}

// The style record must already exist, because conicRecord() is dereferenced for its defaults.
void KwFigEllipseBase::setUp(int points, int type)
{
    setControlPointCount(uint(points));
    controlPointsRef().resize(points);
    setType(type);
    conicRecord()->loadDefaults(false);
}

void KwFigEllipseBase::assign(const KwFigEllipseBase &other)
{
    copyFrom(&other);
    // The values are copied into the embedded ellipse, so the geometry pointer set in the
    // constructor stays right.
    m_Ellipse.copyValues(other.m_Ellipse);
}

QString KwFigEllipseBase::variableName(int index) const
{
    static const char *const names[] = {"$centre", "$majoraxis", "$minoraxis", "$focus1",
                                        "$focus2", "$circumference", "$area", "$eccentricity"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

// Treats the point as (r1 b, r2 s) in the ellipse's own axes, with b the cosine and s the sine of
// its eccentric angle, and solves for r2. With h = (5,0), radius1 5 and w = (3,4), b is 15/25 =
// 0.6 and s is 0.8; the distance across the axis is 4, so the second radius is 4/0.8 = 5. The
// caller passes the length of h as radius1, since b is scaled by h alone.
void KwFigEllipseBase::setFromAxisAndPoint(const KwVector &centre, const KwVector &h,
                                           double radius1, const KwVector &w)
{
    const double hh = h.dot(h);
    // b is the cosine of the point's eccentric angle; clamped, so that a point beyond
    // an axis end still leaves a finite second radius.
    const double b = qBound(-0.99, hh > 0.0 ? w.dot(h) / hh : 0.0, 0.99);
    // The clamp keeps s at 0.141 or more, so the divisions below enlarge a distance about 7.1
    // times at most.
    const double s = std::sqrt(1.0 - b * b);
    // The point's distance across the axis is s times the second radius. (Wherever
    // h.x is not 0 this equals |(w.y r1 - r1 b h.y) / (s h.x)| for an unclamped b; this
    // form keeps its precision as the axis nears the vertical and needs no case for it.)
    KwVector across(-h.y, h.x);
    across.normalize();
    // When both axis ends coincide, hh is 0, b is 0 and s is 1, so the second radius falls back to
    // the horizontal distance of the point.
    const double radius2 = hh > 0.0 ? std::fabs(w.dot(across)) / s : std::fabs(w.x) / s;
    KwVector direction = h;
    direction.normalize();
    setEllipse(centre, radius1, radius2, direction);
}

void KwFigEllipseBase::setEllipse(const KwVector &centre, double radius1, double radius2,
                                  const KwVector &direction)
{
    // One flag covers all six numbers: a single NaN or infinity empties centre, radii and
    // direction together, so the stored ellipse is never a mix of good and bad values.
    const bool finite = std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius1)
                        && std::isfinite(radius2) && std::isfinite(direction.x)
                        && std::isfinite(direction.y);
    // Points from a damaged frame can be no numbers: the ellipse is then empty.
    m_Ellipse.setCentre(finite ? centre : KwVector());
    m_Ellipse.setSemiAxes(finite ? radius1 : 0.0, finite ? radius2 : 0.0);
    m_Ellipse.setAxisDirection(finite ? direction : KwVector());
}

KwFigEllipseBase::Measures KwFigEllipseBase::measures() const
{
    // Sorts the radii so that a is the longer. With radii 3 and 5 along direction (1,0), a is 5, b
    // is 3, the major direction turns to (0,1), the focal distance is 4 and the eccentricity 0.8.
    Measures m;
    const double r1 = m_Ellipse.firstSemiAxis();
    const double r2 = m_Ellipse.secondSemiAxis();
    KwVector u = m_Ellipse.axisDirection();
    u.normalize();
    const KwVector n(-u.y, u.x);
    m.a = std::max(r1, r2);
    m.b = std::min(r1, r2);
    m.major = r1 >= r2 ? u : n;
    m.focal = std::sqrt(std::max(0.0, m.a * m.a - m.b * m.b));
    // A point (both semi-axes 0) has no shape: nothing of it is a number but 0.
    if (m.a > 0.0) {
        m.eccentricity = std::sqrt(std::max(0.0, 1.0 - m.b * m.b / (m.a * m.a)));
        // The perimeter of an ellipse has no elementary formula, so this is a close approximation.
        // It is exact for a circle, where h is 0 and the result is 2 pi a; for a = 5 and b = 3, h
        // is 0.0625 and the result about 25.53.
        const double h = (m.a - m.b) * (m.a - m.b) / ((m.a + m.b) * (m.a + m.b));
        m.circumference = ellipsePi * (m.a + m.b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
    }
    m.area = ellipsePi * m.a * m.b;
    return m;
}

QString KwFigEllipseBase::variableValue(const QString &name) const
{
    // The name is reduced to its key first, and the comparisons below use that form. A name that
    // is none of the eight goes on to KwVariableFrame::otherText.
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const Measures m = measures();
    const KwVector c = m_Ellipse.centre();
    if (n == QLatin1String("$centre"))
        return frame.pointText(c);
    if (n == QLatin1String("$majoraxis"))
        return frame.lengthText(m.a);
    if (n == QLatin1String("$minoraxis"))
        return frame.lengthText(m.b);
    // The foci lie on either side of the centre along the major direction, which measures() has
    // already chosen, so these lines hold whichever radius is longer.
    if (n == QLatin1String("$focus1"))
        return frame.pointText(c + m.major * m.focal);
    if (n == QLatin1String("$focus2"))
        return frame.pointText(c - m.major * m.focal);
    if (n == QLatin1String("$circumference"))
        return frame.lengthText(m.circumference);
    if (n == QLatin1String("$area"))
        return frame.areaText(m.area);
    if (n == QLatin1String("$eccentricity"))
        return numberToText(m.eccentricity, -1);
    return KwVariableFrame::otherText(n);
}

GADBase *KwFigEllipseBase::newGeometryCopy() const
{
    // The new object is independent of this figure, which keeps no pointer to it.
    return new GADEllipse(m_Ellipse);
}

QRect KwFigEllipseBase::extent(int mode) const
{
    if (mode != 0 && mode != 1)
        return QRect();
    KwVector u = m_Ellipse.axisDirection();
    u.normalize();
    const KwVector U = u * m_Ellipse.firstSemiAxis();
    const KwVector N = KwVector(-u.y, u.x) * m_Ellipse.secondSemiAxis();
    const KwVector c = m_Ellipse.centre();
    // The corners of the rectangle lying along the ellipse's axes, in order round it. The result
    // is the upright box of that rectangle, so for a tilted ellipse it can be larger than the
    // tightest box: a circle of radius 5 with its direction at 45 degrees gets a half width of
    // about 7.07.
    KwVector corners[4] = {c + U + N, c + U - N, c - U - N, c - U + N};
    if (mode == 0) {
        const double scale = controlPoints().usableScale();
        for (KwVector &corner : corners)
            corner = corner * (1.0 / scale);
    }
    GADRectangle frame;
    frame.setCorners(corners[0], corners[1], corners[2], corners[3]);
    // The corners are already in the wanted units, so no further scaling is asked for.
    return frame.boundingRect(1.0);
}

bool KwFigEllipseBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

void KwFigEllipseBase::loadStyleDefaults(bool creationFlag)
{
    conicRecord()->loadDefaults(creationFlag);
}

void KwFigEllipseBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                                const KwFigurePage *) const
{
    if (!painter)
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    const double scale = controlPoints().scale();
    KwVector u = m_Ellipse.axisDirection();
    u.normalize();
    const KwVector U = u * m_Ellipse.firstSemiAxis();
    const KwVector N = KwVector(-u.y, u.x) * m_Ellipse.secondSemiAxis();
    const KwVector c = m_Ellipse.centre();
    GADBezierCurve curve;
    // The four axis ends must be taken in order round the centre, because the closed curve joins
    // neighbours with one cubic segment each.
    for (const KwVector &p : {c + U, c + N, c - U, c - N})
        curve.addPoint(p);
    curve.computeControlPoints(true, ellipseHandle);
    // The fill comes first so that the outline, and then the marks and construction lines, are
    // painted over it.
    curve.fill(painter, brush, 1.0 / scale);
    curve.stroke(painter, pen.pen(), 1.0 / scale);
    const KwEditDataConicSection &style = this->style();

    KwPointMark1 mark;
    mark.setPen(pen);
    QColor colour = pen.color();
    // Marks are filled with the outline's colour at full opacity, even when the outline pen is
    // translucent.
    colour.setAlpha(255);
    mark.setBrush(QBrush(colour));
    if (style.centreShow())
        mark.draw(painter, c * (1.0 / scale), style.centrePointType(), double(style.centreSize()));
    if (style.fociShow()) {
        mark.draw(painter, m_Ellipse.focusA(scale), style.fociPointType(), double(style.fociSize()));
        mark.draw(painter, m_Ellipse.focusB(scale), style.fociPointType(), double(style.fociSize()));
    }
    if (style.verticesShow()) {
        for (const KwVector &v : {m_Ellipse.majorAxisEndA(scale), m_Ellipse.majorAxisEndB(scale),
                                  m_Ellipse.minorAxisEndA(scale), m_Ellipse.minorAxisEndB(scale)})
            mark.draw(painter, v, style.verticesPointType(), double(style.verticesSize()));
    }
    // A directrix lies a/e from the centre, so it runs off without bound as the eccentricity e
    // nears 0. An ellipse shrunk to a point reports eccentricity 0 and is skipped by the same
    // test.
    if (style.directrixShow() && measures().eccentricity > ellipseCircleEccentricity) {
        painter->setPen(style.directrixPen().pen());
        for (const GADEllipse::PointPair &line : {m_Ellipse.directrixA(scale), m_Ellipse.directrixB(scale)}) {
            if (ellipseLineLength(line) > 0.0)
                painter->drawLine(line.first, line.second);
        }
    }
    if (style.axesShow()) {
        painter->setPen(style.axesPen().pen());
        const GADEllipse::PointPair major = m_Ellipse.majorAxis(scale);
        const GADEllipse::PointPair minor = m_Ellipse.minorAxis(scale);
        painter->drawLine(major.first, major.second);
        painter->drawLine(minor.first, minor.second);
    }
}

QString KwFigEllipseBase::shortTemplate() const
{
    return KwFigure::tr("Ellipse");
}

QString KwFigEllipseBase::infoTemplate() const
{
    // KwFigure::tr looks the text up in the translation context of KwFigure; a plain tr() would
    // use the context of this class.
    return KwFigure::tr("Centre $centre\nCircumference = $circumference$u\nArea = $area$su\n"
                        "Eccentricity = $eccentricity\nMajor Axis = $majoraxis$u\n"
                        "Minor Axis = $minoraxis$u\nFoci $focus1 and $focus2");
}

void KwFigEllipseBase::stepAlongFigure(QVector<KwVector> &points, int &position, int limit,
                                       double, double from, double to, bool forward, bool, int)
{
    // Points beyond this count are never stored, whatever room the caller gives.
    constexpr int storedLimit = 9999;
    const int capacity = std::min(limit, storedLimit);
    // Writes over an entry that exists at position and appends otherwise; once the capacity is
    // reached, points are dropped and position stops advancing.
    auto store = [&](double t) {
        if (position >= capacity || position < 0)
            return;
        const KwVector p = m_Ellipse.pointAtParameter(KwParameter(t));
        const KwVector rounded(std::round(p.x), std::round(p.y));
        if (position < points.size())
            points[position] = rounded;
        else
            points.append(rounded);
        ++position;
    };
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    const double step = forward ? 0.005 : -0.005;
    double t = from;
    // Tells on which side of the end position the walk stops, and flips at each wrap. Going
    // forward from 0.9 to 0.1 it starts true, so 0.9 does not stop the walk; after the wrap to 0
    // it is false, and the walk ends once t exceeds 0.1.
    bool passed = from > to;
    // Two full turns bound the walk even for positions outside 0..1.
    for (int guard = 0; guard < 1000; ++guard) {
        if (t == to || (passed ? t < to : t > to))
            break;
        store(t);
        t += step;
        if (t > 1.0) {
            t = 0.0;
            passed = !passed;
        } else if (t < 0.0) {
            t = 1.0;
            passed = !passed;
        }
    }
    // The steps rarely land on the end position exactly, so it is stored separately. When from
    // equals to, this is the one point produced.
    store(to);
}

bool KwFigEllipseBase::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    bool empty = false;
    if (!readOwnFields(stream, fileVersion, &empty))
        return false;
    // An empty record counts as success, and no style is read for it.
    if (empty)
        return true;
    setChanged(true);
    // Files up to 6.3.1 hold a circle style at this place in the stream, later ones a conic style.
    // readCircleStyle returns nothing, so the stream status gives the result.
    if (!fileVersion.isNewerThan(6, 3, 1)) {
        readCircleStyle(stream, fileVersion);
        return stream.status() == QDataStream::Ok;
    }
    return conicRecord()->read(stream, fileVersion);
}

void KwFigEllipseBase::readCircleStyle(QDataStream &stream, const KwFileVersion &fileVersion)
{
    KwEditDataCircle circle;
    // The temporary circle gets fixed values before the read, so that what the record leaves unset
    // does not depend on the user's circle defaults.
    circle.setPen(KwPen());
    circle.setBrush(QBrush());
    circle.setLineThickness(QStringLiteral("1pt"));
    circle.setLocked(false);
    circle.applyCurrentStyle();
    // A failed read returns before the conic style is touched.
    if (!circle.read(stream, fileVersion))
        return;
    KwEditDataConicSection &style = *conicRecord();
    // All show flags are cleared first, then the centre mark alone is switched on if the circle
    // had one; clearing later would undo that.
    style.clearShowFlags();
    style.setCentrePointType(circle.centreMark());
    // Circle sizes are divided by 20 and cut to whole numbers: 200 becomes 10 and 45 becomes 2.
    style.setCentreSize(int(circle.size() / 20.0));
    style.setCentreShow(circle.centreMark() != 0);
}
