/*
 * Draws the title and legend that the graph kinds share, runs the measuring passes that give
 * layout and click regions, and supplies default answers for kinds that override nothing.
 * layOutFor calls the kind's layOut on a device without ink, then, if regions are wanted,
 * layOutMarks, which by default runs the kind's paint there. drawTitle and drawLegend each shrink
 * the area passed in, so what is drawn later gets the remainder and the order of calls matters.
 */
#include "stats/graphs/kwstatgraphbase.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwlayoutdevice.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwhitregionset.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Qt reports a non-positive size for the unit a font was not set in, so the unit in use is the one
// scaled. Pixel sizes are cut to whole numbers and kept at 1 or more: 9 pixels at 0.5 give 4. A
// scale of zero or less leaves the font alone.
QFont scaledFont(QFont font, double scale)
{
    if (scale != 1.0 && scale > 0.0) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
    }
    return font;
}

// The legend names a column by its title, or by its letter when it has none.
QString legendText(const KwStatColumn3 &column)
{
    return column.title().isEmpty() ? column.letter() : column.title();
}

} // namespace

// Defined here because the header only forward-declares KwSGraphPreparation, and the unique_ptr
// needs the complete type to delete it.
KwStatGraphBase::~KwStatGraphBase() = default;

KwSGraphPreparation &KwStatGraphBase::currentPreparation()
{
    if (!m_preparation && !m_ownPreparation)
        m_ownPreparation = std::make_unique<KwSGraphPreparation>();
    // A preparation that was set wins over the kind's own, even if the own one was made earlier.
    KwSGraphPreparation &prepared = m_preparation ? *m_preparation : *m_ownPreparation;
    prepared.prepare(m_data);
    return prepared;
}

void KwStatGraphBase::layOutFor(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts)
{
    if (!painter)
        return;
    KwLayoutDevice device(painter->device());
    {
        // The block ends this painter before the next one begins: a paint device takes one active
        // painter at a time.
        QPainter measuring(&device);
        measuring.setTransform(painter->transform());
        measuring.setFont(painter->font());
        measuring.setRenderHints(painter->renderHints());
        layOut(&measuring, area, regions, unscaleFonts);
    }
    if (!regions)
        return;
    // From the painter's state as a drawing on it starts.
    QPainter measuring(&device);
    measuring.setTransform(painter->transform());
    measuring.setFont(painter->font());
    measuring.setRenderHints(painter->renderHints());
    measuring.setPen(painter->pen());
    measuring.setBrush(painter->brush());
    layOutMarks(&measuring, area, regions);
}

void KwStatGraphBase::layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions)
{
    // paint reads the layout stored by layOut, so this must run after it for the same area.
    paint(measuring, area, regions, Canvas::Layout);
}

bool KwStatGraphBase::containsPoint(double, double) const
{
    return false;
}

KwPointOfInterest KwStatGraphBase::pointOfInterest(const KwPointOfInterest &point) const
{
    return point;
}

KwVector KwStatGraphBase::snapToGrid(double x, double y, int) const
{
    return KwVector(x, y);
}

KwVector KwStatGraphBase::toScreen(double x, double y) const
{
    return KwVector(x, y);
}

bool KwStatGraphBase::usesLabelAxes() const
{
    return false;
}

KwVector KwStatGraphBase::toWorld(const QPointF &) const
{
    // Unlike toScreen, which passes its input through, the default maps each point to the origin.
    return KwVector(0.0, 0.0);
}

void KwStatGraphBase::layOutTitle(QPainter *measuring, const QRect &area, KwHitRegionSet *regions) const
{
    // Cleared before the check, so missing data leaves no regions of an earlier layout.
    clearRegions(regions);
    if (!m_data || !measuring)
        return;
    QRect below = area;
    const QRect title = drawTitle(measuring, below).normalized();
    if (regions)
        regions->setFixedRect(0, title);
}

QRect KwStatGraphBase::drawTitle(QPainter *painter, QRect &area) const
{
    QRect result = area;
    // QRect's bottom is inclusive, so this is one pixel high. An empty title thus takes 1 row off
    // area, and a 20-pixel title takes 21.
    result.setBottom(result.top());
    if (!m_data || !painter)
        return result;
    const KwOptionStat3 &o = m_data->options();
    painter->setFont(scaledFont(o.generalTitleFont(), o.drawingScale()));
    painter->setPen(o.titleColor());
    if (!o.generalTitle().isEmpty()) {
        if (o.generalTitleEqn()) {
            KwEquationEngine engine;
            KwEOptions equationOptions(0);
            equationOptions.setFontAndColor(o.generalTitleFont(), o.titleColor());
            engine.setHAlign(4);
            engine.setVAlign(32);
            engine.setText(o.generalTitle(), equationOptions);
            const int height = engine.measure(painter, equationOptions).height;
            result.setBottom(result.top() + height);
            engine.layOutAndPaint(painter, result.left() + result.width() / 2, result.top(), equationOptions);
        } else {
            const int height = painter->fontMetrics().height();
            result.setBottom(result.top() + height);
            painter->drawText(result, Qt::AlignHCenter | Qt::AlignVCenter, o.generalTitle());
        }
    }
    area.setTop(area.top() + result.height());
    return result;
}

QRect KwStatGraphBase::drawLegend(QPainter *painter, QRect &area) const
{
    if (!m_data || !painter || !m_data->options().generalShowLegend())
        return QRect(0, 0, 0, 0);
    const KwOptionStat3 &o = m_data->options();
    painter->setFont(scaledFont(o.generalLegendFont(), o.drawingScale()));
    const QFontMetrics metrics = painter->fontMetrics();
    const int h = metrics.height();
    const int w = metrics.horizontalAdvance(QStringLiteral("A"));
    QRect result = area;
    // Starting from one letter's width keeps the legend from collapsing when no data set has a
    // column.
    int widest = w;
    for (const KwOptionDataSet &set : o.dataSets()) {
        if (set.column(0) >= 0 && set.column(0) < KwStatData3::columnCount)
            widest = std::max(widest, metrics.horizontalAdvance(legendText(m_data->column(set.column(0)))));
    }
    // With h 16 and a widest name of 40, the legend takes 3 + 40 + 48 = 91 pixels.
    area.setRight(area.right() - (3 + widest + 3 * h));
    const int left = area.right();
    result.setLeft(left);
    for (int k = 0; k < KwOptionStat3::DataSetCount; ++k) {
        const KwOptionDataSet &set = o.dataSet(k);
        if (set.column(0) < 0 || set.column(0) >= KwStatData3::columnCount)
            continue;
        painter->setPen(set.pen().pen());
        painter->setBrush(set.fillBrush());
        // Rows follow the data set's index, so a set without a column leaves a gap. With h 16,
        // boxes start 3, 25 and 47 below the top.
        painter->drawRect(left + h, area.top() + 3 + k * (h + 6), h, h);
    }
    painter->setPen(o.legendColor());
    for (int k = 0; k < KwOptionStat3::DataSetCount; ++k) {
        const KwOptionDataSet &set = o.dataSet(k);
        if (set.column(0) < 0 || set.column(0) >= KwStatData3::columnCount)
            continue;
        // The y given is the text's baseline, 3 pixels above the box's lower edge: for h 16 and k
        // 0, 16 against 19.
        painter->drawText(int(left + 2.3 * h), area.top() - 6 + (k + 1) * (h + 6),
                          legendText(m_data->column(set.column(0))));
    }
    return result;
}

void KwStatGraphBase::clearRegions(KwHitRegionSet *regions)
{
    if (!regions)
        return;
    regions->clearRegionRecs();
    for (int i = 0; i < KwHitRegionSet::FixedRegionCount; ++i)
        regions->setFixedRect(i, QRect());
}
