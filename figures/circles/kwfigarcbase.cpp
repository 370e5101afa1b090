/*
 * Holds what the arc figures share: measuring, drawing, offering shapes for attraction and copying
 * styles. A derived figure calls setUp once with its style record, then fills m_Arc with centre,
 * axes and points in its UpdateGeometryInfo and ends with finishGeometry, which works out the
 * angles and samples m_Outline. Drawing and extent read that outline, while the variable texts and
 * shape candidates are computed from m_Arc itself. The outline is in units divided by the control
 * points' scale, m_Arc in undivided ones, so code that mixes them has to convert.
 */
#include "figures/circles/kwfigarcbase.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/marks/kwsafeellipse.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double arcTwoPi = 6.283185307;
constexpr double arcDegreesPerRadian = 57.29577951;
// Handle length for a quarter circle of radius 1, 4/3 * (sqrt(2) - 1), the usual Bezier
// approximation.
constexpr double bezierCircleHandle = 0.5522847498;

} // namespace

KwFigArcBase::KwFigArcBase()
{
    setGeometry(&m_Arc);
    setName(QStringLiteral("Arc"));
    setVariables(QStringLiteral("$centre,$start,$stop,$radius,$length,$sector,$segment,$angle"));
    setClassName(QStringLiteral("KwFigArcBase"));
}

KwFigArcBase::~KwFigArcBase()
{
    // Takes back the pointer handed over in the constructor, so that base class code running later
    // in the destruction does not reach an arc that is gone.
    setGeometry(nullptr);
}

// Has to run in the derived constructor, with a record that is not null and lives as long as the
// figure, as only the pointer is kept. The segment angle matters only where an arc with unequal
// axes is turned into a Bezier curve.
void KwFigArcBase::setUp(int points, int type, double segmentAngle, KwEditDataArc *record)
{
    setControlPointCount(uint(points));
    controlPointsRef().resize(points);
    setType(type);
    m_SegmentAngle = segmentAngle;
    m_ArcData = record;
    m_ArcData->loadDefaults(false);
}

void KwFigArcBase::assign(const KwFigArcBase &other)
{
    copyFrom(&other);
}

void KwFigArcBase::setExplicitAngles(double, double)
{
}

QString KwFigArcBase::variableName(int index) const
{
    // Same order as the variable list in the constructor; an index outside it gives a null string.
    static const char *const names[] = {"$centre", "$start",  "$stop",    "$radius",
                                        "$length", "$sector", "$segment", "$angle"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

// Appends a traced piece of the ellipse to points, starting at count, which must be below
// tracedPointRoom on entry. True means that the range is empty and nothing was added; false is
// returned after tracing and also when there is no array.
bool KwFigArcBase::buildParameterList(double from, double to, bool forward, QPoint *points,
                                      int &count)
{
    if (std::fabs(from - to) <= 1e-8)
        return true;
    if (!points)
        return false;
    // Two end points leave two possible arcs; a through point 0.01 past the start in the wanted
    // direction picks one. It is wrapped at half a turn: 3.14 going forward gives 3.15, which
    // becomes -3.133.
    double mid = forward ? from + 0.01 : from - 0.01;
    if (mid < -3.141592654)
        mid += arcTwoPi;
    else if (mid > 3.141592654)
        mid -= arcTwoPi;
    // Works on a copy, so the figure's own arc keeps its points.
    GADArc arc(m_Arc);
    arc.setPoints(m_Arc.pointAtParameter(KwParameter(from)),
                  m_Arc.pointAtParameter(KwParameter(to)),
                  m_Arc.pointAtParameter(KwParameter(mid)));
    arc.updateAngles();
    // 501 steps of 0.002; the index stops at the last entry of a full array.
    for (int k = 0; k <= 500; ++k) {
        const KwVector p = arc.scaledPointAtFraction(k * 0.002, 1.0);
        points[count] = QPoint(int(p.x), int(p.y));
        if (count < tracedPointRoom - 1)
            ++count;
    }
    return false;
}

// Last step of each UpdateGeometryInfo: centre, axes and points must be in m_Arc by now, and the
// angles are brought up to date before the outline is sampled. The close type is passed on here
// too, so a change of it reaches m_Arc with the next update.
void KwFigArcBase::finishGeometry()
{
    m_Arc.updateAngles();
    const double scale = controlPoints().scale();
    m_Arc.samplePoints(m_Outline, scale, true);
    m_Arc.setArcKind(m_ArcData ? m_ArcData->m_CloseType : 0);
    setChanged(false);
}

// The angle covered by the arc, in radians. With start 0.5 and stop 2.0 the span is 1.5; if
// direction() is false the arc goes the other way round and covers 4.783.
double KwFigArcBase::sweep() const
{
    const double span = std::fabs(m_Arc.stopAngle() - m_Arc.startAngle());
    return m_Arc.direction() ? span : arcTwoPi - span;
}

void KwFigArcBase::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData() || !m_ArcData)
        return;
    // The base style comes from whatever figure is given; the arrows and the close type follow
    // only from an arc record of types 44 to 47. The centre mark and its size stay this figure's
    // own.
    m_ArcData->copy(*other->editData());
    const auto *from = dynamic_cast<const KwEditDataArc *>(other->editData());
    if (!from || other->type() < 44 || other->type() > 47)
        return;
    m_ArcData->m_StartArrow = from->m_StartArrow;
    m_ArcData->m_StopArrow = from->m_StopArrow;
    m_ArcData->m_MidArrow = from->m_MidArrow;
    m_ArcData->m_StartSize = from->m_StartSize;
    m_ArcData->m_StopSize = from->m_StopSize;
    m_ArcData->m_MidSize = from->m_MidSize;
    m_ArcData->m_MidPos = from->m_MidPos;
    m_ArcData->m_CloseType = from->m_CloseType;
}

QString KwFigArcBase::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    // The first semi-axis serves as the radius, so these formulas hold for circular arcs only;
    // ellipticalValue answers for the others.
    const double a = m_Arc.firstSemiAxis();
    const double s = sweep();
    if (n == QLatin1String("$centre"))
        return frame.pointText(m_Arc.centre());
    if (n == QLatin1String("$start"))
        return frame.pointText(m_Arc.startPoint());
    if (n == QLatin1String("$stop"))
        return frame.pointText(m_Arc.endPoint());
    if (n == QLatin1String("$radius"))
        return frame.lengthText(a);
    if (n == QLatin1String("$length"))
        return frame.lengthText(s * a);
    // With radius 2 and a quarter turn the sector is 3.142 and the segment 1.142. Past half a turn
    // the sine is negative and the segment becomes larger than the sector.
    if (n == QLatin1String("$sector"))
        return frame.areaText(a * a * s / 2.0);
    if (n == QLatin1String("$segment"))
        return frame.areaText((s - std::sin(s)) * a * a / 2.0);
    if (n == QLatin1String("$angle"))
        return KwVariableFrame::angleText(s, -1);
    return KwVariableFrame::otherText(n);
}

QString KwFigArcBase::ellipticalValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const double a = m_Arc.firstSemiAxis();
    const double b = m_Arc.secondSemiAxis();
    // The axes are sorted because the first one may be the shorter. Both are reported as
    // semi-axes, not as full widths.
    const double larger = std::max(a, b);
    const double smaller = std::min(a, b);
    if (n == QLatin1String("$centre"))
        return frame.pointText(m_Arc.centre());
    if (n == QLatin1String("$start"))
        return frame.pointText(m_Arc.startPoint());
    if (n == QLatin1String("$stop"))
        return frame.pointText(m_Arc.endPoint());
    if (n == QLatin1String("$majoraxis"))
        return frame.lengthText(larger);
    if (n == QLatin1String("$minoraxis"))
        return frame.lengthText(smaller);
    if (n == QLatin1String("$length")) {
        if (std::fabs(a - b) <= 1e-8)
            return frame.lengthText(sweep() * a);
        // The arc length of an ellipse has no elementary formula, so the arc is turned into a
        // Bezier curve and that is measured.
        GADArc arc(m_Arc);
        GADBezierCurve curve;
        arc.appendToCurve(curve, m_SegmentAngle);
        return frame.lengthText(curve.length());
    }
    if (n == QLatin1String("$angle"))
        return KwVariableFrame::angleText(sweep(), -1);
    if (n == QLatin1String("$eccentricity")) {
        // Semi-axes 5 and 3 give 0.8, a circle gives 0. The test avoids dividing by zero while the
        // frame is still flat.
        const double e = larger > 0.0 ? std::sqrt(1.0 - smaller * smaller / (larger * larger)) : 0.0;
        return numberToText(e, -1);
    }
    return KwVariableFrame::otherText(n);
}

GADBase *KwFigArcBase::newGeometryCopy() const
{
    return new GADArc(m_Arc);
}

// Shape number 0 is the arc, 1 and 2 are the straight closing lines, and -1 asks for all that
// exist. A sector has both radii, a segment has its chord as number 1, and an open arc has no
// lines.
void KwFigArcBase::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    if (!offersShapeCandidate())
        return;
    // Takes ownership of the shape, so callers pass a fresh object and do not delete it.
    auto offer = [&](GADBase *shape, int part) {
        GADCandidate candidate;
        candidate.setShape(std::unique_ptr<GADBase>(shape));
        candidate.setShapeNumber(part);
        candidate.setFigure1(this);
        candidate.setId1(int(uniqueId()));
        candidates.append(std::move(candidate));
    };
    const bool all = shapeNumber == -1;
    if (all || shapeNumber == 0) {
        if (std::fabs(m_Arc.firstSemiAxis() - m_Arc.secondSemiAxis()) <= 1e-8) {
            offer(new GADArc(m_Arc), 0);
        } else {
            // With unequal axes a Bezier curve stands in for the arc under the same number.
            auto *curve = new GADBezierCurve;
            GADArc arc(m_Arc);
            arc.appendToCurve(*curve, m_SegmentAngle);
            offer(curve, 0);
        }
    }
    const int close = m_ArcData ? m_ArcData->m_CloseType : 0;
    // The line ends are computed from the angles, so they lie on the arc even if a control point
    // does not.
    const KwVector start = m_Arc.pointAtAngle(m_Arc.startAngle());
    const KwVector stop = m_Arc.pointAtAngle(m_Arc.stopAngle());
    auto line = [](const KwVector &a, const KwVector &b) {
        auto *l = new GADLine(a, b);
        l->update();
        return l;
    };
    if (close == KwEditDataArc::Sector) {
        if (all || shapeNumber == 1)
            offer(line(start, m_Arc.centre()), 1);
        if (all || shapeNumber == 2)
            offer(line(stop, m_Arc.centre()), 2);
    } else if (close == KwEditDataArc::Segment && (all || shapeNumber == 1)) {
        offer(line(start, stop), 1);
    }
}

QRect KwFigArcBase::extent(int mode) const
{
    const double scale = controlPoints().usableScale();
    QRect box;
    // Each point goes in as a 1 by 1 rectangle, because Qt's union ignores a null one of size 0 by
    // 0.
    auto add = [&box](const KwVector &p) { box |= QRect(int(p.x), int(p.y), 1, 1); };
    // Takes points 0, 1, 6, 11 and so on, which is enough for a box and saves work on long
    // outlines.
    for (int i = 0; i < m_Outline.size(); i = i == 0 ? 1 : i + 5) {
        const KwVector p(m_Outline.at(i));
        add(mode ? p * scale : p);
    }
    // The centre of a sector can lie outside the box of the curve. It is in undivided units, so it
    // is scaled for mode 0, the reverse of the outline points.
    if (m_ArcData && m_ArcData->m_CloseType == KwEditDataArc::Sector)
        add(mode ? m_Arc.centre() : m_Arc.centre() * (1.0 / scale));
    return box;
}

bool KwFigArcBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

KwVector KwFigArcBase::oppositePoint(int i) const
{
    // Figures of these types have no opposite points. For others, points 0 and 1 are each other's
    // opposite, and a higher index gives a negative j and goes to the base class.
    if (type() >= 44 && type() <= 47)
        return GADBase::noPoint();
    const int j = 1 - i;
    if (j < 0 || j >= controlPoints().size())
        return KwFigure::oppositePoint(i);
    return controlPoints().mappedPoint(j);
}

void KwFigArcBase::loadStyleDefaults(bool creationFlag)
{
    if (!m_ArcData)
        return;
    // With the flag set the saved settings are loaded. Without it only the marks and the close
    // type are cleared; sizes and the middle arrow's position stay.
    if (creationFlag) {
        m_ArcData->loadDefaults(false);
        return;
    }
    m_ArcData->m_CentreMark = 0;
    m_ArcData->m_StartArrow = 0;
    m_ArcData->m_StopArrow = 0;
    m_ArcData->m_MidArrow = 0;
    m_ArcData->m_CloseType = KwEditDataArc::Open;
}

void KwFigArcBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                            const KwFigurePage *page) const
{
    if (!painter || !m_ArcData)
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (m_Outline.isEmpty())
        return;
    const double scale = controlPoints().scale();
    // Brings the centre into the units of the outline, which was sampled with the same scale.
    const KwVector cs = m_Arc.centre() * (1.0 / scale);
    switch (m_ArcData->m_CloseType) {
    case KwEditDataArc::Open:
        painter->drawPolyline(m_Outline.constData(), m_Outline.size());
        break;
    case KwEditDataArc::Sector: {
        // Closed by the two radii, whatever the centre's coordinates.
        QPolygonF polygon(m_Outline);
        polygon.append(cs.toQPointF());
        painter->drawPolygon(polygon);
        break;
    }
    case KwEditDataArc::Segment:
        // drawPolygon joins the last point to the first, and that line is the chord.
        painter->drawPolygon(m_Outline.constData(), m_Outline.size());
        break;
    default:
        break;
    }

    QColor colour = pen.color();
    colour.setAlpha(255);
    // A nearly straight arc can have its centre extremely far away; outside this range no mark is
    // drawn. A centre that is not a number fails the test too.
    if (cs.x >= 0.0 && cs.x < 30000.0) {
        KwPointMark1 mark;
        mark.setPen(pen);
        mark.setBrush(QBrush(colour));
        mark.draw(painter, cs, m_ArcData->m_CentreMark, m_ArcData->m_Size / scale);
    }
    if (paintMode(page) != 0)
        return;
    KwArrowMark1 arrow;
    arrow.setPen(pen);
    arrow.setSolidColour(pen.color(), 255);
    // Each arrow gets its tip and a second point 0.01 of the arc away, from which its direction
    // follows. The stop arrow looks back to 0.99, so it points outwards like the start arrow.
    auto at = [&](double f) { return m_Arc.scaledPointAtFraction(f, scale); };
    arrow.draw(painter, at(0.0), at(0.01), int(m_ArcData->m_StartArrow),
               int(m_ArcData->m_StartSize * 50 / scale), false);
    arrow.draw(painter, at(1.0), at(0.99), int(m_ArcData->m_StopArrow),
               int(m_ArcData->m_StopSize * 50 / scale), false);
    arrow.draw(painter, at(m_ArcData->m_MidPos), at(m_ArcData->m_MidPos - 0.01),
               int(m_ArcData->m_MidArrow), int(m_ArcData->m_MidSize * 50 / scale), false);
}

void KwFigArcBase::drawConstruction(QPainter *painter, const QBrush &brush, int startIndex,
                                    int stopIndex) const
{
    if (!painter)
        return;
    QPen working(GADSettings::workingLineColor(), 0.25);
    QPen dark(GADSettings::darkWorkingLineColor(), 0.25);
    painter->setPen(working);
    painter->setBrush(Qt::NoBrush);
    const double scale = controlPoints().scale();

    KwVector u = m_Arc.axisDirection();
    u.normalize();
    const KwVector v(-u.y, u.x);
    const KwVector c = m_Arc.centre();
    const double a = m_Arc.firstSemiAxis();
    const double b = m_Arc.secondSemiAxis();
    // The whole ellipse is drawn first as a guide: a closed curve through the four ends of the
    // axes.
    GADBezierCurve guide;
    guide.addPoint(c + u * a);
    guide.addPoint(c + v * b);
    guide.addPoint(c - u * a);
    guide.addPoint(c - v * b);
    guide.computeControlPoints(true, bezierCircleHandle);
    guide.fill(painter, brush, 1.0 / scale);
    guide.stroke(painter, working, 1.0 / scale);

    // The qualified call matters: a virtual one would enter KwFigArc4P::drawLine, from which this
    // method is called.
    KwFigArcBase::drawLine(painter, KwPen(dark), brush, nullptr);

    painter->setPen(QPen(Qt::black, 0.25));
    painter->setBrush(QBrush(GADSettings::attractedColor()));
    const int radius = int(GADSettings::controlPointSize());
    for (int index : {startIndex, stopIndex}) {
        if (index < 0 || index >= controlPoints().size())
            continue;
        const KwVector p = mapped(index) * (1.0 / scale);
        safeDrawEllipseAt(painter, p.toQPointF(), radius, radius);
    }
}

// Moves the three arc points along the present ellipse, with both angles in degrees. The old
// angles only tell which way the arc runs. From an arc with angles 0, 0.5 and 1, a rotation of 30
// and a central angle of 90 give start 0.524, through point 0.574 and stop 2.094.
void KwFigArcBase::placeByAngles(double rotation, double centralAngle, int startIndex,
                                 int stopIndex, int midIndex)
{
    const double oldStart = m_Arc.startAngle();
    const double oldMid = m_Arc.throughAngle();
    const double oldStop = m_Arc.stopAngle();
    const double start = rotation / arcDegreesPerRadian;
    double sign = oldMid - oldStart < 0.0 ? -1.0 : 1.0;
    if (centralAngle < 0.0)
        sign = -sign;
    const double mid = start + 0.05 * sign;
    double stop = oldStart > oldStop ? start - centralAngle / arcDegreesPerRadian
                                     : start + centralAngle / arcDegreesPerRadian;
    // Rotation 150 and angle 60 give 3.665, which is brought back to -2.618.
    if (stop > 3.141592654)
        stop -= arcTwoPi;
    setPoint(startIndex, m_Arc.pointAtAngle(start));
    setPoint(stopIndex, m_Arc.pointAtAngle(stop));
    setPoint(midIndex, m_Arc.pointAtAngle(mid));
    // Until this call m_Arc still holds the old points, so all three positions above come from the
    // same ellipse.
    UpdateGeometryInfo();
}

QString KwFigArcBase::shortTemplate() const
{
    return KwFigure::tr("Arc");
}

QString KwFigArcBase::infoTemplate() const
{
    // variableValue answers the names from $centre to $segment; renaming one means changing it
    // there, in variableName and in the constructor's list as well.
    return KwFigure::tr("Centre $centre\nRadius $radius$u\n\"Length\" = $length$u\nStart "
                        "$start\nStop $stop\nCentral Angle = $angle\nSector = "
                        "$sector$su\nSegment = $segment$su");
}
