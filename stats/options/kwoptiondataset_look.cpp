// How a data set of a statistics graph looks: its pens and brushes, the sectors of pie
// and divided-bar graphs, its points, and how a dragged point writes back.
#include "stats/options/kwoptionstat3.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwpointmark1.h"

#include <QtGui/QPainter>

namespace {

// Sector colours 1..5; sector 0 (and every sixth) takes the data set's own.
const QColor sectorPalette[6] = {QColor(), QColor(127, 154, 72), QColor(139, 0, 139),
                                 QColor(0, 140, 255), QColor(255, 144, 30), QColor(0, 215, 255)};

const QColor hiddenGrey(200, 200, 200);

// One point mark for every data point the graphs draw (GUI thread only).
KwPointMark1 &sharedPointMark()
{
    static KwPointMark1 mark;
    return mark;
}

} // namespace

int KwOptionDataSet::dragKind() const
{
    switch (GraphType) {
    case 1:
    case 16:
        return 1;
    case 4:
    case 18:
        return 2;
    case 10:
    case 17:
        return 3;
    case 3:
    case 7:
    case 24:
        return 4;
    case 5:
        return 5;
    case 12:
    case 23:
    case 25:
        return 6;
    case 13:
        return 7;
    default:
        return 0;
    }
}

KwPen KwOptionDataSet::pen() const
{
    return dsPen;
}

void KwOptionDataSet::pen(KwPen &out) const
{
    out = dsPen;
}

void KwOptionDataSet::setPen(const KwPen &p)
{
    dsPen = p;
}

void KwOptionDataSet::setBrush(const QBrush &b)
{
    dsBrush = b;
}

KwPen KwOptionDataSet::pointPen() const
{
    KwPen p = dsPen;
    if (HighlightType == 2 || HighlightType == 3)
        p.setColor(HighlightLineColor);
    return p;
}

void KwOptionDataSet::pointPen(KwPen &out) const
{
    out = pointPen();
}

KwPen KwOptionDataSet::dottedPen() const
{
    KwPen p = dsPen;
    p.setStyle(Qt::DotLine);
    return p;
}

void KwOptionDataSet::dottedPen(KwPen &out) const
{
    out = dottedPen();
}

QColor KwOptionDataSet::highlightLineColor() const
{
    return HighlightLineColor;
}

QColor KwOptionDataSet::fillColour() const
{
    return AutoBrush ? dsPen.color() : dsBrush.color();
}

QBrush KwOptionDataSet::fillBrush() const
{
    QBrush b = dsBrush;
    QColor c = fillColour();
    c.setAlpha(Transparency);
    b.setColor(c);
    b.setStyle(Qt::SolidPattern);
    return b;
}

QBrush KwOptionDataSet::shadedBrush(double fraction) const
{
    QBrush b = dsBrush;
    QColor c = tintColor(fillColour(), fraction);
    c.setAlpha(Transparency);
    b.setColor(c);
    b.setStyle(Qt::SolidPattern);
    return b;
}

QBrush KwOptionDataSet::pointBrush() const
{
    QBrush b = dsBrush;
    if (HighlightType == 2 || HighlightType == 3)
        b.setColor(AutoBrush ? HighlightLineColor : HighlightBrushColor);
    return b;
}

QColor KwOptionDataSet::displayColor() const
{
    return ignored || m_hidden ? hiddenGrey : dsPen.color();
}

void KwOptionDataSet::drawPoint(QPainter *painter, const QPointF &at, bool highlighted,
                                double scale) const
{
    if (!painter)
        return;
    KwPointMark1 &mark = sharedPointMark();
    double size = PointSize * scale;
    if (!highlighted) {
        mark.setPen(pen());
        QBrush b = fillBrush();
        QColor c = b.color();
        c.setAlpha(Transparency);
        b.setColor(c);
        mark.setBrush(b);
    } else {
        if (HighlightType == 1 || HighlightType == 3)
            size = HighlightSize * scale;
        else if (HighlightType != 2)
            return;
        mark.setPen(pointPen());
        QBrush b = pointBrush();
        QColor c = b.color();
        c.setAlpha(Transparency);
        b.setColor(c);
        mark.setBrush(b);
    }
    mark.draw(painter, KwVector(at.x(), at.y()), PointType, size);
}

void KwOptionDataSet::drawHollowPoint(QPainter *painter, const QPointF &at, bool highlighted,
                                      double scale) const
{
    // A white fill on a copy: the data set itself stays as it is.
    KwOptionDataSet hollow = *this;
    hollow.AutoBrush = false;
    hollow.AutoHighlightBrush = false;
    hollow.dsBrush.setColor(Qt::white);
    hollow.HighlightBrushColor = Qt::white;
    hollow.drawPoint(painter, at, highlighted, scale);
}

int KwOptionDataSet::findSector(int sector) const
{
    for (int i = 0; i < sectors.size(); ++i) {
        if (sectors[i].num == sector)
            return i;
    }
    return -1;
}

KwPen KwOptionDataSet::defaultSectorPen(int sector) const
{
    const int r = ((sector % 6) + 6) % 6;
    KwPen p = dsPen;
    if (r != 0)
        p.setColor(sectorPalette[r]);
    return p;
}

QBrush KwOptionDataSet::defaultSectorBrush(int sector) const
{
    const int r = ((sector % 6) + 6) % 6;
    QBrush b = dsBrush;
    if (r != 0) {
        QColor c = sectorPalette[r];
        c.setAlpha(Transparency);
        b.setColor(c);
    }
    return b;
}

KwPen KwOptionDataSet::sectorPen(int sector) const
{
    const int i = findSector(sector);
    return i >= 0 ? sectors[i].pen : defaultSectorPen(sector);
}

int KwOptionDataSet::sectorTransparency(int sector) const
{
    const int i = findSector(sector);
    return i >= 0 ? sectors[i].transparency : Transparency;
}

QBrush KwOptionDataSet::sectorBrush(int sector) const
{
    const int i = findSector(sector);
    QBrush b = i >= 0 ? sectors[i].brush : defaultSectorBrush(sector);
    if (sector == 0 && AutoBrush) {
        QColor c = sectorPen(0).color();
        c.setAlpha(Transparency);
        b.setColor(c);
    }
    return b;
}

void KwOptionDataSet::setSectorBrush(int sector, const QBrush &b)
{
    if (sector == 0) {
        AutoBrush = false;
        dsBrush = b;
        return;
    }
    const int i = findSector(sector);
    if (i >= 0) {
        sectors[i].brush = b;
        return;
    }
    KwLogPenBrush record;
    record.num = sector;
    record.pen = sectorPen(sector);
    record.transparency = sectorTransparency(sector);
    record.brush = b;
    sectors.append(record);
}
