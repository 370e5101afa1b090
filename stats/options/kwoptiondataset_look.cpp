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

// displayColor gives this grey for an ignored or a hidden data set.
const QColor hiddenGrey(200, 200, 200);

// One point mark for every data point the graphs draw (GUI thread only).
KwPointMark1 &sharedPointMark()
{
    // Built on the first call and then reused, so it still holds the pen and brush of the last
    // point; drawPoint sets both before each draw.
    static KwPointMark1 mark;
    return mark;
}

} // namespace

int KwOptionDataSet::dragKind() const
{
    // A graph type with no entry among the kinds gives null here and falls back to XTenths.
    const KwStatGraphKind *kind = graphKind();
    return int(kind ? kind->drag : KwStatGraphKind::Drag::XTenths);
}

const KwPen &KwOptionDataSet::pen() const
{
    return m_pen;
}

void KwOptionDataSet::pen(KwPen &out) const
{
    out = m_pen;
}

void KwOptionDataSet::setPen(const KwPen &p)
{
    m_pen = p;
}

void KwOptionDataSet::setBrush(const QBrush &b)
{
    m_brush = b;
}

KwPen KwOptionDataSet::pointPen() const
{
    KwPen p = m_pen;
    // Highlight types 2 and 3 change the colour, 1 and 3 the size (see drawPoint), so 3 does both
    // and 1 keeps the plain pen.
    if (m_highlightType == 2 || m_highlightType == 3)
        p.setColor(m_highlightLineColor);
    return p;
}

void KwOptionDataSet::pointPen(KwPen &out) const
{
    out = pointPen();
}

KwPen KwOptionDataSet::dottedPen() const
{
    KwPen p = m_pen;
    p.setStyle(Qt::DotLine);
    return p;
}

void KwOptionDataSet::dottedPen(KwPen &out) const
{
    out = dottedPen();
}

QColor KwOptionDataSet::highlightLineColor() const
{
    return m_highlightLineColor;
}

QColor KwOptionDataSet::fillColour() const
{
    // With the automatic brush the fill follows the pen, and the colour held in m_brush is kept
    // but not shown.
    return m_autoBrush ? m_pen.color() : m_brush.color();
}

QBrush KwOptionDataSet::fillBrush() const
{
    QBrush b = m_brush;
    QColor c = fillColour();
    // The transparency is used as an alpha value: 0 is invisible, 255 opaque, so a higher number
    // covers more.
    c.setAlpha(m_transparency);
    b.setColor(c);
    // Any hatch pattern of m_brush is dropped here, whereas pointBrush keeps it.
    b.setStyle(Qt::SolidPattern);
    return b;
}

QBrush KwOptionDataSet::shadedBrush(double fraction) const
{
    QBrush b = m_brush;
    // The tint comes first and the alpha after it, so the result carries m_transparency whatever
    // alpha the tinted colour has.
    QColor c = tintColor(fillColour(), fraction);
    c.setAlpha(m_transparency);
    b.setColor(c);
    b.setStyle(Qt::SolidPattern);
    return b;
}

QBrush KwOptionDataSet::pointBrush() const
{
    QBrush b = m_brush;
    if (m_highlightType == 2 || m_highlightType == 3)
        b.setColor(m_autoBrush ? m_highlightLineColor : m_highlightBrushColor);
    return b;
}

QColor KwOptionDataSet::displayColor() const
{
    return m_ignored || m_hidden ? hiddenGrey : m_pen.color();
}

void KwOptionDataSet::drawPoint(QPainter *painter, const QPointF &at, bool highlighted,
                                double scale) const
{
    if (!painter)
        return;
    KwPointMark1 &mark = sharedPointMark();
    double size = m_pointSize * scale;
    if (!highlighted) {
        mark.setPen(pen());
        QBrush b = fillBrush();
        QColor c = b.color();
        c.setAlpha(m_transparency);
        b.setColor(c);
        mark.setBrush(b);
    } else {
        // With point size 5, highlight size 7 and scale 2, types 1 and 3 draw at 14 and type 2 at
        // 10; any other type draws no highlight.
        if (m_highlightType == 1 || m_highlightType == 3)
            size = m_highlightSize * scale;
        else if (m_highlightType != 2)
            return;
        mark.setPen(pointPen());
        QBrush b = pointBrush();
        // pointBrush leaves the alpha as it was, so the transparency has to be put in here.
        QColor c = b.color();
        c.setAlpha(m_transparency);
        b.setColor(c);
        mark.setBrush(b);
    }
    mark.draw(painter, KwVector(at.x(), at.y()), m_pointType, size);
}

void KwOptionDataSet::drawHollowPoint(QPainter *painter, const QPointF &at, bool highlighted,
                                      double scale) const
{
    // A white fill on a copy: the data set itself stays as it is.
    KwOptionDataSet hollow = *this;
    // While this is on, fillColour and pointBrush take a line colour and the white set below would
    // not show.
    hollow.m_autoBrush = false;
    hollow.m_autoHighlightBrush = false;
    hollow.m_brush.setColor(Qt::white);
    hollow.m_highlightBrushColor = Qt::white;
    hollow.drawPoint(painter, at, highlighted, scale);
}

int KwOptionDataSet::findSector(int sector) const
{
    for (int i = 0; i < m_sectors.size(); ++i) {
        // The first record with the number wins; -1 tells the callers to use the defaults.
        if (m_sectors[i].num() == sector)
            return i;
    }
    return -1;
}

KwPen KwOptionDataSet::defaultSectorPen(int sector) const
{
    // The remainder of a negative number is negative in C++, so 6 is added before the second one:
    // -1 gives 5, and 7 gives 1.
    const int r = ((sector % 6) + 6) % 6;
    KwPen p = m_pen;
    if (r != 0)
        p.setColor(sectorPalette[r]);
    return p;
}

QBrush KwOptionDataSet::defaultSectorBrush(int sector) const
{
    const int r = ((sector % 6) + 6) % 6;
    QBrush b = m_brush;
    // Remainder 0 keeps the data set's brush as it is, its alpha included.
    if (r != 0) {
        QColor c = sectorPalette[r];
        c.setAlpha(m_transparency);
        b.setColor(c);
    }
    return b;
}

KwPen KwOptionDataSet::sectorPen(int sector) const
{
    const int i = findSector(sector);
    return i >= 0 ? m_sectors[i].pen() : defaultSectorPen(sector);
}

int KwOptionDataSet::sectorTransparency(int sector) const
{
    const int i = findSector(sector);
    return i >= 0 ? m_sectors[i].transparency() : m_transparency;
}

QBrush KwOptionDataSet::sectorBrush(int sector) const
{
    const int i = findSector(sector);
    QBrush b = i >= 0 ? m_sectors[i].brush() : defaultSectorBrush(sector);
    // The automatic brush overrules even a recorded brush for sector 0, so its fill follows its
    // pen.
    if (sector == 0 && m_autoBrush) {
        QColor c = sectorPen(0).color();
        c.setAlpha(m_transparency);
        b.setColor(c);
    }
    return b;
}

void KwOptionDataSet::setSectorBrush(int sector, const QBrush &b)
{
    if (sector == 0) {
        // Left on, the automatic brush would make sectorBrush paint over the colour given here.
        m_autoBrush = false;
        m_brush = b;
        return;
    }
    const int i = findSector(sector);
    if (i >= 0) {
        m_sectors[i].setBrush(b);
        return;
    }
    // A new record also fixes the pen and transparency in force now, so later changes to the data
    // set's own no longer reach this sector.
    KwLogPenBrush record;
    record.setNum(sector);
    record.setPen(sectorPen(sector));
    record.setTransparency(sectorTransparency(sector));
    record.setBrush(b);
    m_sectors.append(record);
}
