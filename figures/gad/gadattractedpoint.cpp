/*
 * Ranks snap candidates, draws the marker of a chosen one and converts its position for display.
 * The search scores each candidate by weight against distance, and the winner is copied out whole,
 * so its borrowed shape pointers travel with it. A winner that must outlive the candidate lists
 * needs keepShapes first.
 */
#include "figures/gad/gadattractedpoint.h"

#include "figures/gad/gadbase.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "foundation/pen/kwpen.h"
#include "foundation/record/kwsettingsbatch.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QPoint>
#include <QtCore/QSettings>
#include <QtGui/QBrush>
#include <QtGui/QPainter>

GADAttractedPoint::GADAttractedPoint(const QPoint &position)
    : m_snapPosition(position.x(), position.y())
{
}

GADAttractedPoint::~GADAttractedPoint() = default;

void GADAttractedPoint::keepShapes()
{
    // A shape that is already the kept copy is left alone, so a second call clones nothing. Copies
    // of the point take the raw pointer together with the shared owner, which keeps both valid.
    if (m_shape1 && m_shape1 != m_keptShape1.get()) {
        m_keptShape1.reset(m_shape1->clone());
        m_shape1 = m_keptShape1.get();
    }
    if (m_shape2 && m_shape2 != m_keptShape2.get()) {
        m_keptShape2.reset(m_shape2->clone());
        m_shape2 = m_keptShape2.get();
    }
}

double GADAttractedPoint::attraction(const KwVector &p) const
{
    const double dx = p.x - m_snapPosition.x;
    const double dy = p.y - m_snapPosition.y;
    // Weight counts squared: weight 20 at distance 2 scores 400 / 4.05 = 98.8 and beats weight 10
    // at distance 1 with 100 / 1.05 = 95.2. The 0.05 keeps the quotient finite at distance 0.
    const int squaredWeight = m_weight * m_weight;
    return squaredWeight / (dx * dx + dy * dy + 0.05);
}

void GADAttractedPoint::drawMarkerAt(QPainter *painter, double scale, double zoom,
                                     const KwVector &q) const
{
    if (!painter)
        return;
    if (scale == 0.0)
        scale = 1.0;
    if (zoom == 0.0)
        zoom = 1.0;
    KwPen pen(QColor(0, 0, 0, 255));
    pen.setPoints(0.75 / zoom);
    QColor fill = GADSettings::attractedColor();
    fill.setAlpha(128);
    const int radius = int(GADSettings::controlPointSize() / zoom);
    painter->save();
    painter->setPen(pen.pen());
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->drawEllipse(QPointF(q.x / scale, q.y / scale), radius, radius);
    painter->restore();
}

void GADAttractedPoint::drawMarker(QPainter *painter, double scale, double zoom) const
{
    drawMarkerAt(painter, scale, zoom, m_snapPosition);
}

void GADAttractedPoint::copyKindEntry(int kindNumber)
{
    const KwAttractionKind &entry = KwAOptionArray::instance().entry(kindNumber);
    m_name = entry.name;
    m_weight = entry.code;
}

KwVector GADAttractedPoint::toDisplayUnits() const
{
    if (m_hasValueCoordinates)
        return m_valueCoordinates;
    KwSettingsReader reader;
    const int unit = reader.settings().value(QStringLiteral("Measurement/Length"), 2).toInt();
    // Parsing the text 1 in the chosen unit gives that unit's size in page units, the divisor
    // below; a size of 0 falls back to the undivided position.
    const double unitSize = KwLength(unit).fromText(QStringLiteral("1"));
    if (unitSize == 0.0)
        return m_snapPosition;
    return KwVector(m_snapPosition.x / unitSize, m_snapPosition.y / unitSize);
}

bool pickBestAttractedPoint(const GADAttractedPointArray &points, const KwVector &p,
                            GADAttractedPoint &best, double &bestScore,
                            const KwFigure *excludedFigure)
{
    // Points into the array during the walk, so only the final winner is copied and best stays
    // untouched when nothing is taken.
    const GADAttractedPoint *taken = nullptr;
    for (const GADAttractedPoint &candidate : points) {
        const double score = candidate.attraction(p);
        if (score > bestScore && (!excludedFigure || candidate.figure1() != excludedFigure)) {
            bestScore = score;
            taken = &candidate;
        }
    }
    if (taken)
        best = *taken;
    return taken != nullptr;
}
