/*
 * Solves the parabola through three control points and keeps its samples as a polyline, from which
 * the figure is drawn and its extent taken, while the near test asks the solved curve directly.
 * Placing or dragging a point leads to UpdateGeometryInfo, the one place where the polyline is
 * rebuilt. Drawing is const and works from what the last rebuild left, so a rebuild has to come
 * before it. The arrow styles come from the style record that the base class creates and deletes.
 */
#include "figures/ellipses/kwfigparabola.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>

#include <cmath>

KwFigParabola::KwFigParabola()
{
    setControlPointCount(3);
    controlPointsRef().resize(3);
    setType(78);
    setName(QStringLiteral("Parabolic Arc"));
    setGeometry(&m_Parabola);
    // A borrowed, typed pointer to the record made by the KwFamilyFigure constructor; it must not
    // be deleted here.
    m_ParabolaData = styleRecord();
    m_ParabolaData->loadDefaults(false);
    setClassName(QStringLiteral("KwFigParabola"));
}

void KwFigParabola::assign(const KwFigParabola &other)
{
    // The polyline is not copied. The changed mark set at the end makes the next
    // UpdateGeometryInfo solve again and rebuild it, even if the points happen to equal those of
    // the last solve.
    copyFrom(&other);
    m_Parabola.copyValues(other.m_Parabola);
    setChanged(true);
}

QString KwFigParabola::variableValue(const QString &name) const
{
    return KwVariableFrame::otherText(KwVariableFrame::key(name));
}

GADBase *KwFigParabola::newGeometryCopy() const
{
    auto *copy = new GADParabola;
    copy->copyValues(m_Parabola);
    // The copy's own samples: without them its distance answers nothing.
    if (!m_Parabola.isEmpty())
        copy->solve(m_Parabola.leftPoint(), m_Parabola.middlePoint(), m_Parabola.rightPoint());
    return copy;
}

double KwFigParabola::drawingScale() const
{
    return controlPoints().usableScale();
}

QRect KwFigParabola::extent(int flag) const
{
    if (m_Polyline.isEmpty())
        return QRect();
    // The polyline is stored divided by the scale, so flag 1 multiplies it back into page units;
    // other flags keep drawing units. Each sampled point counts as a 1 x 1 cell, so a flat arc
    // still has a box that is not empty.
    const double factor = flag == 1 ? drawingScale() : 1.0;
    auto cell = [&](int i) {
        const QPointF p = m_Polyline.at(i) * factor;
        return QRect(QPoint(int(p.x()), int(p.y())), QSize(1, 1));
    };
    QRect rect = cell(0);
    for (int i = 1; i < m_Polyline.size(); i += 5)
        rect = rect.united(cell(i));
    // Every fifth point can miss the end of the arc.
    return rect.united(cell(m_Polyline.size() - 1));
}

bool KwFigParabola::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(&m_Parabola, p, tolerance);
}

void KwFigParabola::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigParabola::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int k = currentControlPoint();
    if (k < 0 || k > 2)
        return;
    setChanged(true);
    setControlPointPosition(k, p);
    if (k == 0) {
        setControlPointPosition(1, p);
        setControlPointPosition(2, p);
    } else if (k == 1) {
        // The apex waits beside the middle of the chord, so that the arc shows at once.
        const KwVector p0 = controlPointsRef().pointAt(0);
        // The offset is the chord turned by a right angle and cut to 0.3 of its length. With p0 at
        // (0, 0) and p at (100, 0), v is (100, 0) and the apex waits at (50, -30).
        const KwVector v = p - p0;
        setControlPointPosition(2, p0 + v * 0.5 + KwVector(v.y, -v.x) * 0.3);
    }
    UpdateGeometryInfo();
}

bool KwFigParabola::creationClick()
{
    // Marked before the click is counted, because the third click runs UpdateGeometryInfo, which
    // could otherwise return early without a new solve.
    setChanged(true);
    return KwFamily::advanceThreeClicks(this);
}

void KwFigParabola::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    const KwVector p[3] = {controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                           controlPoints().mappedPoint(2)};
    const double scale = drawingScale();
    // The stored scale starts at 0, which the usable scale does not take, so the first call with
    // three points solves whatever the marks say.
    bool moved = scale != m_PolylineScale;
    for (int i = 0; i < 3; ++i)
        moved = moved || p[i].x != m_SolvedFrom[i].x || p[i].y != m_SolvedFrom[i].y;
    if (!isChanged() && !needsUpdate() && !moved)
        return;
    m_Parabola.solve(p[0], p[1], p[2]);
    for (int i = 0; i < 3; ++i)
        m_SolvedFrom[i] = p[i];
    m_Polyline.clear();
    // An arc never solved has samples of nothing: it draws nothing.
    if (!m_Parabola.isEmpty()) {
        // At scale 2 a sample at (100, 40) becomes (50, 20) in the polyline.
        for (const QPointF &s : m_Parabola.samples())
            m_Polyline.append(s / scale);
    }
    m_PolylineScale = scale;
    setChanged(false);
    setNeedUpdate(false);
}

void KwFigParabola::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                             const KwFigurePage *page) const
{
    if (!painter)
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (m_Polyline.isEmpty())
        return;
    painter->drawPolyline(m_Polyline.constData(), m_Polyline.size());
    // Outside paint mode 0 the arc is drawn without its arrowheads.
    if (paintMode(page) != 0 || !m_ParabolaData)
        return;

    KwArrowMark1 arrow;
    arrow.setPen(pen);
    arrow.setSolidColour(pen.color(), 255);
    // Arrow sizes are divided by the scale like the polyline, so heads and curve keep their
    // proportions at every zoom.
    const double s = 50.0 / drawingScale();
    const int last = m_Polyline.size() - 1;
    // The end index is held within the polyline, and the lambda below clamps again, so neighbours
    // such as n - 1 can be asked for without leaving the array.
    const int n = qBound(1, m_Parabola.sampleCount(), last);
    auto at = [this, last](int i) { return KwVector(m_Polyline.at(qBound(0, i, last))); };
    const KwEditDataParabola &style = *m_ParabolaData;
    arrow.draw(painter, at(0), at(1), int(style.m_StartArrow), int(style.m_StartSize * s), false);
    arrow.draw(painter, at(n), at(n - 1), int(style.m_StopArrow), int(style.m_StopSize * s), false);

    const double position = std::isfinite(style.m_MidPos) ? qBound(0.0, style.m_MidPos, 1.0) : 0.5;
    // At least 1, so that a sample before it exists to give the direction. With n = 40 and
    // position 0.5, i is 20 and the head comes from sample 19, or from 21 when reversed. A
    // position that is not finite counts as the middle.
    const int i = qBound(1, int(n * position), n);
    KwVector from = at(i - 1);
    if (style.m_reverse) {
        // Past the last interval there is no sample to come from: the head points back
        // along the last interval instead.
        from = i < n ? at(i + 1) : at(n) + (at(n) - at(n - 1));
    }
    arrow.draw(painter, at(i), from, int(style.m_MidArrow), int(style.m_MidSize * s), false);
}

void KwFigParabola::loadStyleDefaults(bool creationFlag)
{
    if (m_ParabolaData)
        m_ParabolaData->loadDefaults(creationFlag);
}

void KwFigParabola::setArrows(bool on)
{
    if (!m_ParabolaData)
        return;
    if (on) {
        m_ParabolaData->loadDefaults(false);
        return;
    }
    // Only the three styles and the reversal are cleared; the sizes and the middle position stay
    // in the record.
    m_ParabolaData->m_StartArrow = 0;
    m_ParabolaData->m_StopArrow = 0;
    m_ParabolaData->m_MidArrow = 0;
    m_ParabolaData->m_reverse = false;
}

void KwFigParabola::setApexAngle(const KwVector &angle)
{
    if (controlPoints().size() < 3 || !std::isfinite(angle.x))
        return;
    // Half the angle in radians.
    const double h = angle.x / 114.591559;
    const KwVector p0 = controlPoints().position(0);
    const KwVector v = controlPoints().position(1) - p0;
    const double chord = v.length();
    const double sine = std::sin(h);
    // A straight angle of 0 or 360 degrees has no circle: the apex lies on the chord.
    double sagitta = 0.0;
    // For a chord of 100 and an angle of 90 degrees, h is 45 degrees, r is 70.71 and the sagitta
    // 70.71 - 50 = 20.71. Above 180 degrees the cosine turns negative and the sagitta exceeds the
    // radius, which gives the larger arc. Near a zero sine the division would blow up, so the
    // sagitta stays 0.
    if (std::fabs(sine) > 1e-12) {
        const double r = chord / (2.0 * sine);
        sagitta = r - r * std::cos(h);
    }
    // A chord of no length has no direction; the zero normal then puts both candidates on the
    // shared point.
    const KwVector normal = chord > 0.0 ? KwVector(-v.y, v.x) * (1.0 / chord) : KwVector();
    const KwVector middle = p0 + v * 0.5;
    const KwVector first = middle + normal * sagitta;
    const KwVector second = middle - normal * sagitta;
    const KwVector current = controlPoints().position(2);
    // When both sides are equally near, as with the point on the chord, the second is taken.
    const bool takeFirst = (first - current).length() < (second - current).length();
    setControlPointPosition(0, controlPoints().position(0));
    setControlPointPosition(1, controlPoints().position(1));
    setControlPointPosition(2, takeFirst ? first : second);
}
