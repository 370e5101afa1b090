#pragma once

#include "graph/functions/kwfunctionsegment.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>

class KwHitRegionSet;
class KwSGraphPreparation;
class KwStatData3;
class QPainter;

// How one kind of statistics graph lays itself out and paints: title and legend are
// shared, the rest is the kind's. Kinds are chosen by the graph type of the first
// complete data set (createStatGraphKind).
class KwStatGraphBase
{
public:
    KwStatGraphBase() = default;
    KwStatGraphBase(const KwStatGraphBase &) = delete;
    KwStatGraphBase &operator=(const KwStatGraphBase &) = delete;
    virtual ~KwStatGraphBase();

    virtual void setData(const KwStatData3 *data) { m_data = data; }
    // What the graph prepared of its data after the last change (not owned); without
    // one a kind prepares its own when it measures.
    void setPreparation(KwSGraphPreparation *preparation) { m_preparation = preparation; }
    // Lays out and paints the whole graph into area; regions receive the click regions
    // (fixed rectangle 0 the title, 1 the legend).
    virtual void draw(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool layoutOnly,
                      bool unscaleFonts) = 0;
    virtual bool containsPoint(double x, double y) const;
    virtual KwPointOfInterest pointOfInterest(const KwPointOfInterest &point) const;
    virtual KwVector snapToGrid(double x, double y, int divisions) const;
    virtual KwVector toScreen(double x, double y) const;
    // Draws the title at the top of area and takes its height off area.
    virtual QRect drawTitle(QPainter *painter, QRect &area);
    // Draws the legend at the right of area and takes its width off area.
    virtual QRect drawLegend(QPainter *painter, QRect &area);
    virtual bool usesLabelAxes() const;
    // Whether a drawing of the data as it stands labels an axis by categories (a plane
    // kind whose axes are label based); the view records it on the data as it prepares.
    virtual bool showsCategoryAxis() const { return false; }
    virtual KwVector toWorld(const QPointF &widgetPoint) const;

    const KwStatData3 *data() const { return m_data; }

    // What the painter of the next draw paints on: a device of its own (Direct), an
    // empty kept picture (Picture), or the kept picture holding the kind's last drawing
    // under the same painter state (Kept), which a kind that updatesKeptCanvas may
    // repaint only where its drawing changed.
    enum class Canvas { Direct, Picture, Kept };
    void setCanvas(Canvas canvas) { m_canvas = canvas; }
    virtual bool updatesKeptCanvas() const { return false; }

protected:
    // Empties the entry list and the 17 fixed rectangles before a drawing records anew.
    static void clearRegions(KwHitRegionSet *regions);
    // The graph's preparation brought up to date (nothing is computed when the graph
    // prepared after the last change), else the kind's own.
    KwSGraphPreparation &currentPreparation();

    const KwStatData3 *m_data = nullptr;
    KwSGraphPreparation *m_preparation = nullptr;
    Canvas m_canvas = Canvas::Direct;

private:
    std::unique_ptr<KwSGraphPreparation> m_ownPreparation;
};

// The kind that draws graph type code; null for codes without one (15, outside 1..25).
std::unique_ptr<KwStatGraphBase> createStatGraphKind(int code);
