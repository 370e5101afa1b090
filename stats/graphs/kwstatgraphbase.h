#pragma once

#include "stats/options/kwstatgraphkind.h"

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
// complete data set (createStatGraphKind, by the code's KwStatGraphKind row).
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
    // What a painter of paint paints on: a device of its own (Direct), an empty kept
    // picture (Picture), the kept picture holding the kind's last drawing under the
    // same painter state (Kept), which a kind that updatesKeptCanvas may repaint only
    // where its drawing changed, or the layout's device that keeps no ink (Layout), where
    // the paint records the click regions of its marks and reads and writes no pixel
    // cache.
    enum class Canvas { Direct, Picture, Kept, Layout };

    // Lays the whole graph out into area as paint draws it on measuring's device (a
    // device that keeps no ink, KwLayoutDevice): what the kind measures of the data, the
    // places of title, legend and plane, which the points of interest, toWorld and the
    // snapping then follow. regions receive the click regions of the layout (fixed
    // rectangle 0 the title, 1 the legend, the plane's), not yet those of the marks.
    virtual void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) = 0;
    // Paints the graph as last laid out (for a painter of the same device resolution,
    // into the same area) and reads nothing but that layout and the data. regions, where
    // given, receive the click regions of the layout and of every mark the paint draws:
    // layOutFor gives a set on its own device (Canvas::Layout); the drawings of a view
    // give none.
    virtual void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const = 0;
    // layOut on a device that measures as painter's does and keeps no ink; with regions,
    // then layOutMarks on that device, so that regions hold the whole set a drawing on
    // painter shows: the layout's and every mark's.
    void layOutFor(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts);

    virtual bool containsPoint(double x, double y) const;
    virtual KwPointOfInterest pointOfInterest(const KwPointOfInterest &point) const;
    virtual KwVector snapToGrid(double x, double y, int divisions) const;
    virtual KwVector toScreen(double x, double y) const;
    // Draws the title at the top of area and takes its height off area.
    QRect drawTitle(QPainter *painter, QRect &area) const;
    // Draws the legend at the right of area and takes its width off area.
    QRect drawLegend(QPainter *painter, QRect &area) const;
    virtual bool usesLabelAxes() const;
    // Whether a drawing of the data as it stands labels an axis by categories (a plane
    // kind whose axes are label based); the view records it on the data as it prepares.
    virtual bool showsCategoryAxis() const { return false; }
    virtual KwVector toWorld(const QPointF &widgetPoint) const;

    const KwStatData3 *data() const { return m_data; }

    virtual bool updatesKeptCanvas() const { return false; }

protected:
    // The step of layOutFor after layOut: the click regions of the layout and of every
    // mark a paint of it on measuring's device draws, into regions. The marks' regions
    // follow from where the paint draws them: by default the paint runs on that device
    // (Canvas::Layout) and records them.
    virtual void layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions);
    // Empties the entry list and the 17 fixed rectangles before a drawing records anew.
    static void clearRegions(KwHitRegionSet *regions);
    // The layout of a kind that places only its title: the regions emptied, then the
    // title's rectangle recorded as fixed rectangle 0.
    void layOutTitle(QPainter *measuring, const QRect &area, KwHitRegionSet *regions) const;
    // The graph's preparation brought up to date (nothing is computed when the graph
    // prepared after the last change), else the kind's own.
    KwSGraphPreparation &currentPreparation();

    const KwStatData3 *m_data = nullptr;
    KwSGraphPreparation *m_preparation = nullptr;

private:
    std::unique_ptr<KwSGraphPreparation> m_ownPreparation;
};

// The kind that draws graph type code; null for a code without a row (15, unknown codes).
std::unique_ptr<KwStatGraphBase> createStatGraphKind(int code);

// A kind row's maker; the class's .cpp instantiates it for the class.
template <class Kind>
std::unique_ptr<KwStatGraphBase> makeStatGraphKind()
{
    return std::make_unique<Kind>();
}
