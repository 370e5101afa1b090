/*
 * Supplies the vector steps, hit test, bounding box and mark painting that conic figures have in
 * common. The vector helpers test for a zero length before dividing, so callers need no check of
 * their own. The hit test and the box work on sampled curves in drawing units and scale them when
 * page units are wanted, and Painter takes its looks from a style record that must outlive it.
 */
#include "figures/conics/kwconicshared.h"

#include "figures/conics/kweditdataconicsection.h"
#include "figures/family/kwfamily.h"
#include "figures/framework/kwcontrolpointarray.h"
#include "figures/gad/gadline.h"

#include <QtGui/QPainter>

namespace KwConic {

// A vector (3, 4) gives (0.8, -0.6).
KwVector unitNormal(const KwVector &d)
{
    const double l = d.length();
    return l > 0.0 ? KwVector(d.y / l, -d.x / l) : KwVector();
}

KwVector scaledTo(const KwVector &v, double l)
{
    const double length = v.length();
    return length > 0.0 ? v * (l / length) : KwVector();
}

// The direction need not have length 1, since the projection is divided by its squared length: for
// p (3, 4), origin (0, 0) and direction (2, 0) the factor is 6 / 4 = 1.5 and the foot is (3, 0).
KwVector footOnLine(const KwVector &p, const KwVector &origin, const KwVector &direction)
{
    const double d2 = direction.dot(direction);
    if (d2 <= 0.0)
        return origin;
    return origin + direction * ((p - origin).dot(direction) / d2);
}

bool samplesNear(const QVector<QPointF> &samples, double scale, const KwVector &p,
                 double tolerance)
{
    if (samples.isEmpty())
        return false;
    // A scale below 0.05 counts as unset and is replaced by 1, so the samples do not collapse
    // towards the origin.
    const double s = scale < 0.05 ? 1.0 : scale;
    KwVector previous = KwVector(samples.first()) * s;
    if (samples.size() == 1)
        return vectorDistance(previous, p) <= tolerance;
    for (int i = 1; i < samples.size(); ++i) {
        const KwVector next = KwVector(samples.at(i)) * s;
        // Two equal neighbouring samples give no line direction, so that pair is tested as a
        // point.
        const bool near = pointsDiffer(previous, next) ? GADLine(previous, next).isNear(p, tolerance)
                                                       : vectorDistance(previous, p) <= tolerance;
        if (near)
            return true;
        previous = next;
    }
    return false;
}

QRect curveExtent(const KwControlPointArray &points, int count, int flag,
                  const QVector<QPointF> &curve)
{
    QRect box = KwFamily::controlPointExtent(points, qMin(count, points.size()), flag);
    const double scale = flag == 1 && points.scale() >= 0.05 ? points.scale() : 1.0;
    for (int i = 1; i < curve.size(); ++i) {
        const QPointF p = curve.at(i) * scale;
        // A sample becomes a box of one by one after rounding, because a QRect without size would
        // be ignored by united().
        const QRect cell(p.toPoint(), QSize(1, 1));
        box = box.isNull() ? cell : box.normalized().united(cell);
    }
    return box;
}

Painter::Painter(QPainter *painter, const KwEditDataConicSection &record)
    : m_painter(painter), m_record(record)
{
    // Marks and arrowheads are filled opaque even when the record's pen colour is translucent.
    QColor colour = record.pen().color();
    colour.setAlpha(255);
    m_point.setPen(record.pen());
    m_point.setBrush(QBrush(colour));
    m_arrow.setPen(record.pen());
    m_arrow.setSolidColour(colour, 255);
}

void Painter::focus(const KwVector &p)
{
    if (m_record.fociShow())
        m_point.draw(m_painter, p, m_record.fociPointType(), double(m_record.fociSize()));
}

void Painter::vertex(const KwVector &p)
{
    if (m_record.verticesShow())
        m_point.draw(m_painter, p, m_record.verticesPointType(), double(m_record.verticesSize()));
}

void Painter::centre(const KwVector &p)
{
    if (m_record.centreShow())
        m_point.draw(m_painter, p, m_record.centrePointType(), double(m_record.centreSize()));
}

void Painter::arrowsAtEnds(const QVector<QPointF> &curve)
{
    if (!m_record.arrowsShow() || curve.size() <= 2)
        return;
    const int n = curve.size();
    m_arrow.draw(m_painter, KwVector(curve.at(0)), KwVector(curve.at(1)), m_record.arrowsType(),
                 m_record.arrowsSize(), false);
    m_arrow.draw(m_painter, KwVector(curve.at(n - 1)), KwVector(curve.at(n - 2)),
                 m_record.arrowsType(), m_record.arrowsSize(), false);
}

void Painter::line(const KwPen &pen, const KwVector &a, const KwVector &b)
{
    m_painter->setPen(pen.pen());
    m_painter->drawLine(a.toQPointF(), b.toQPointF());
}

} // namespace KwConic
