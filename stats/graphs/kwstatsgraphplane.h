#pragma once

#include "stats/graphs/kwsgraphcomponent.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatgraphbase.h"

#include "foundation/image/kwrastertarget.h"

#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwplane5.h"
#include "stats/options/kwoptionstat3.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <array>
#include <memory>

// The kind of every statistics graph drawn on a coordinate plane: one component per data
// set measures its data, the measured extents become the axis ranges (and category labels
// for category graphs), then every component's fill pass, the axes and every line pass.
class KwStatsGraphPlane : public KwStatGraphBase
{
public:
    KwStatsGraphPlane();
    ~KwStatsGraphPlane() override;

    void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) override;
    void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const override;
    bool containsPoint(double x, double y) const override;
    KwPointOfInterest pointOfInterest(const KwPointOfInterest &point) const override;
    KwVector snapToGrid(double x, double y, int divisions) const override;
    KwVector toScreen(double x, double y) const override;
    bool usesLabelAxes() const override;
    bool showsCategoryAxis() const override { return usesLabelAxes(); }
    KwVector toWorld(const QPointF &widgetPoint) const override;
    bool updatesKeptCanvas() const override { return true; }

    virtual void resetExtents(KwSGraphExtents *extents);
    virtual void finishExtents(KwSGraphExtents *extents);
    virtual void applyCategoryLabels(KwSGraphExtents *extents, KwOptionStat3 *options,
                                     const QStringList &labels, const QStringList &values);

    // Whether the categories run along x (bars put them on y).
    bool labelsOnX() const { return m_labelsOnX; }
    // The plane, the components of the data sets, the extents and the options as the
    // last layout left them.
    const KwPlane5 &plane() const { return m_plane; }
    using Components = std::array<std::unique_ptr<KwSGraphComponent>, KwOptionStat3::DataSetCount>;
    const Components &components() const { return m_components; }
    const KwSGraphExtents &extents() const { return m_extents; }
    const KwOptionStat3 &options() const { return m_options; }
    // How often the components measured their data: a drawing of unchanged data and
    // options reuses the last measurement.
    int measurements() const { return m_measurements; }
    // Drawings over the kept picture, painted again where items changed.
    const KwSGraphPartialPicture &partialPicture() const { return m_partialPicture; }

protected:
    // The marks' regions, where a paint places them, with nothing built to paint: a set
    // whose key (markInputs) stayed as at the last layout records the regions it
    // recorded then, the others record them anew.
    void layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions) override;

    // What laying the plane out leaves on its painter, which the drawing after it
    // finds there (the painter's own state where the layout set nothing).
    struct PlaneInk
    {
        QFont font;
        QPen pen;
        QBrush brush;
        bool setsFont = false;
        bool setsPen = false;
        bool setsBrush = false;
        void setOn(QPainter *painter) const;
    };

    bool m_labelsOnX = true;
    KwPlane5 m_plane;
    std::array<std::unique_ptr<KwSGraphComponent>, KwOptionStat3::DataSetCount> m_components;
    KwSGraphExtents m_extents;
    KwOptionStat3 m_options;

    int m_measurements = 0;

    // The layout: the area laid out and what is left of it under the title and beside
    // the legend, the font choice, the click regions of the layout and the plane's ink.
    QRect m_areaIn;
    QRect m_plotArea;
    bool m_unscaledFonts = false;
    bool m_laidOut = false;
    KwHitRegionSet m_laidOutRegions;
    PlaneInk m_afterPlane;

    // A digest of everything the measurement reads: the options, the cells (values,
    // bounds, frequencies, states) and types of every column a data set uses, and what
    // was prepared of each set.
    quint64 measurementKey(const KwSGraphPreparation &prepared) const;
    // The range texts of the axes: the extents for automatic ends, else the axis's own.
    void rangeTexts(const KwSGraphExtents &e, QString &xMin, QString &xMax, QString &yMin,
                    QString &yMax) const;
    // Lays the plane out in area with plane options o (again while a band changes).
    void layoutPlane(const QRect &area, const KwOptionPlane5 &o, QPainter *painter,
                     KwHitRegionSet *regions);
    // layoutPlane, then the axes set up for the paint; what laying out left on the
    // measuring painter (fonts and pens it measured with) is kept for the paint.
    void layOutPlaneFor(const QRect &area, const KwOptionPlane5 &o, QPainter *measuring, KwHitRegionSet *regions);
    // Box plots and link graphs hide their level axis.
    void hideLevelAxis();
    double largestCategoryTotal(KwSGraphExtents *e) const;

private:
    using Drawings = std::array<std::unique_ptr<KwSGraphDrawing>, KwOptionStat3::DataSetCount>;
    // What each component's passes hand each other in one drawing.
    Drawings startDrawings() const;
    // Whether set i has a component and is drawn (complete, neither ignored nor hidden).
    bool drawsSet(int i) const;
    // The sets' lines from the last down, leaving out what later sets paint over on target.
    void coverLines(const QPainter *target, KwSGraphExtents &running, const Drawings &drawings) const;

    // A digest of what the drawing around the line pass depends on once measured: the
    // options as laid out, the area and the extents.
    quint64 layoutKey(const QRect &area) const;
    // What the line lists of a drawing depend on beside each set's own columns: the
    // layout, where the plane places points, the painter and the table's selection.
    quint64 linesKey(quint64 layout, const QPainter *painter) const;
    // The key of set i's line list under that (0 where the list is built every time).
    quint64 setLinesKey(int i, quint64 lines) const;
    // A digest of set i's first count columns (their revisions and types) and its
    // prepared set.
    quint64 setColumnsKey(int i, int count) const;
    // A digest of where the categories stand (their bounds in order) and of how many
    // series share them (the extents' step).
    quint64 placementKey() const;
    // A digest of everything the title, the legend and the background are drawn from
    // beside the layout: the data set but its cells, and the painter.
    quint64 baseKey(quint64 layout, const QPainter *painter, bool unscaleFonts) const;

    // What drawing the title, the legend and the background gave under key, kept with
    // their pixels by the partial picture.
    struct Base
    {
        quint64 key = 0;
        KwPainterState afterLegend, afterBackground;
    };
    // A pixel cache, kept with the partial picture's base.
    mutable Base m_base;
    quint64 m_layoutKey = 0;

    // The regions each set's passes recorded at the last layout, under its key (the
    // linesKey of the measuring painter, its columns and what its component's
    // markInputs name; 0: none kept).
    struct MarkRegions
    {
        quint64 key = 0;
        std::vector<KwSRegionRec> records;
    };
    std::array<MarkRegions, KwOptionStat3::DataSetCount> m_markRegions;

    quint64 m_measuredKey = 0;
    bool m_measured = false;
    KwSGraphExtents m_measuredExtents;
    std::vector<double> m_combined;

    // A pixel cache: the last drawing over the kept picture, its lists and tiles.
    mutable KwSGraphPartialPicture m_partialPicture;
};

// Horizontal bars, one slot per row along y, rows from the top.
class KwStatsGraphBar : public KwStatsGraphPlane
{
public:
    KwStatsGraphBar() { m_labelsOnX = false; }
    void resetExtents(KwSGraphExtents *extents) override;
    void finishExtents(KwSGraphExtents *extents) override;
    void applyCategoryLabels(KwSGraphExtents *extents, KwOptionStat3 *options,
                             const QStringList &labels, const QStringList &values) override;
    bool usesLabelAxes() const override { return true; }
};

class KwStatsGraphBarStacked : public KwStatsGraphBar
{
public:
    void finishExtents(KwSGraphExtents *extents) override;
};

// Vertical columns, one slot per row along x.
class KwStatsGraphColumn : public KwStatsGraphPlane
{
public:
    void resetExtents(KwSGraphExtents *extents) override;
    void finishExtents(KwSGraphExtents *extents) override;
    void applyCategoryLabels(KwSGraphExtents *extents, KwOptionStat3 *options,
                             const QStringList &labels, const QStringList &values) override;
    bool usesLabelAxes() const override { return true; }
};

class KwStatsGraphColumnStacked : public KwStatsGraphColumn
{
public:
    void finishExtents(KwSGraphExtents *extents) override;
};

// Two horizontal histograms facing each other across the y axis: data set 0 to the
// left, data set 1 to the right.
class KwStatsGraphBackToBack : public KwStatsGraphPlane
{
public:
    void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) override;
    void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const override;

protected:
    void layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions) override
    {
        KwStatGraphBase::layOutMarks(measuring, area, regions);
    }
    bool showsCategoryAxis() const override { return false; }
    bool updatesKeptCanvas() const override { return false; }

private:
    // The two sides' histograms as last laid out, left then right.
    std::array<std::unique_ptr<KwSGraphComponent>, 2> m_sides;
};

// The component that draws a data set of graph type code; null for types drawn without
// components (pie, stem-and-leaf, triangle, divided bar) and unknown codes.
std::unique_ptr<KwSGraphComponent> createStatComponent(int code);
