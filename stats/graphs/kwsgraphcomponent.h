#pragma once

#include "stats/data/kwcelldata.h"
#include "stats/options/kwoptionstat3.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <memory>
#include <vector>

class KwHitRegionSet;
class KwPlane5;
class KwSGraphDrawList;
class KwStatData3;
class QPainter;
struct KwSGraphCategory;
struct KwSGraphExtents;
class KwSGraphPreparedSet;

// What the line passes of later data sets paint over in an opaque colour, one span of
// pixels along per pixel across (x across for columns, y for horizontal bars): the plane
// fills it from the last data set down before the line pass, so that a set leaves out
// what a later one paints over.
class KwLineCover
{
public:
    class Span
    {
    public:
        Span() = default;
        Span(int low, int high) : m_low(low), m_high(high) {}
        int low() const { return m_low; }
        void setLow(int value) { m_low = value; }
        // exclusive; low == high: nothing
        int high() const { return m_high; }
        void setHigh(int value) { m_high = value; }

    private:
        int m_low = 0;
        int m_high = 0;
    };
    Span span(bool horizontal, int across) const;
    // Adds [low, high) at across: joined to the span held when they meet, else the
    // longer of the two is kept (the cover stays within what is painted over).
    void add(bool horizontal, int across, int low, int high);

private:
    int m_first[2] = {0, 0};
    std::vector<Span> m_spans[2];
};

// What one paint pass of a component hands the next within one drawing (the bars its
// fill pass placed, the polygon its line pass strokes). The kind asks each component for
// one as a drawing starts and gives it to every pass of that drawing; null for a
// component whose passes hand nothing on.
struct KwSGraphDrawing
{
    virtual ~KwSGraphDrawing();
};

// The part of a plane statistics graph that one data set draws. The plane kind creates
// one per measurable data set at its layout and calls findExtents, which decides what the
// component keeps; its paint calls every component's drawFill, then every component's
// drawLines, which leave the component as the layout left it.
class KwSGraphComponent
{
public:
    KwSGraphComponent() = default;
    KwSGraphComponent(const KwSGraphComponent &) = delete;
    KwSGraphComponent &operator=(const KwSGraphComponent &) = delete;
    virtual ~KwSGraphComponent();

    // The state of one drawing's passes (the default: none).
    virtual std::unique_ptr<KwSGraphDrawing> startDrawing() const;
    virtual void drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                          KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const;
    virtual void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                           KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const;
    virtual void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents);
    // A component whose line pass is a list of points and lines (and no fill pass) puts
    // them into list in painting order, records its click regions and returns true; the
    // plane then paints the list in place of drawLines. The default returns false.
    virtual bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                            KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const;
    virtual bool buildsLines() const { return false; }
    // Whether the built line pass follows from the set's columns, its prepared set, the
    // options, the plane and the table's selection alone (not from other sets).
    virtual bool linesFromOwnColumns() const { return false; }
    // What the click regions of the set's passes follow from beside its columns, its
    // prepared set, the options as laid out, the plane's mapping, the painter and the
    // table's selection; the plane keys each set's regions by it, and a layout takes a
    // set's regions from the last one while its key stays the same.
    enum class MarkInputs {
        Unknown,    // anything: the layout paints every set to record them
        None,       // it records no regions
        OwnColumns, // nothing more
        Categories, // also the categories as ordered, the number of series (the extents'
                    // step) and its own series (markSeries)
        SetsBelow,  // those and every set before it, on whose running totals it stands
    };
    virtual MarkInputs markInputs() const { return MarkInputs::Unknown; }
    virtual int markSeries() const { return 0; }
    // Whether its fill pass may add to the categories' running totals.
    virtual bool addsToTotals() const { return false; }
    // For a component whose regions are keyed: the click regions a drawing's passes record
    // for the set, into regions, nothing built to paint, with extents' running totals
    // advanced as its fill pass advances them (without regions, only that). The plane
    // calls it in data-set order, the totals as the sets' fill passes leave them. The
    // default builds the line pass's list, which must then read neither its fill pass
    // nor the totals.
    virtual void recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                               KwHitRegionSet *regions) const;
    // The fill pass of such a component into list (the default has none).
    virtual void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                            KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const;
    // Called before the line pass from the last data set down: the component's next line
    // pass leaves out what cover holds, and cover takes what that pass paints over in an
    // opaque colour; what it leaves out is paint alone, the regions are recorded as
    // without it. The default does nothing.
    virtual void coverLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                            KwLineCover *cover, KwSGraphDrawing *drawing) const;
    // Where a cell's lower end, middle and upper end lie on the axis.
    virtual double cellLow(const KwCellData &cell) const;
    virtual double cellCentre(const KwCellData &cell) const;
    virtual double cellHigh(const KwCellData &cell) const;
    double rawCellLow(const KwCellData &cell) const { return cell.m_value; }
    double rawCellCentre(const KwCellData &cell) const { return (cell.m_value + cell.m_upper) / 2.0; }
    double rawCellHigh(const KwCellData &cell) const { return cell.m_upper; }

    // The index in extents of the category entry stands for, -1 for none; the totals of
    // that index are added to and read while the categories are stacked.
    static int findCategory(const KwSGraphCategory &entry, const KwSGraphExtents *extents);
    static void addToCategoryTotal(int category, double amount, KwSGraphExtents *extents);
    static double categoryTotal(int category, const KwSGraphExtents *extents);

    // The x values of the categories the plane places the classes at.
    const std::vector<double> &xValues() const { return m_xValues; }
    void setXValues(const std::vector<double> &values) { m_xValues = values; }
    // Whether the plane labels its category axis in this drawing, given by the plane
    // kind before every drawing.
    bool categoryAxisShown() const { return m_categoryAxisShown; }
    void setCategoryAxisShown(bool shown) { m_categoryAxisShown = shown; }
    // Why the last measurement drew nothing, for the graph to show; empty when it drew.
    const QString &problem() const { return m_problem; }
    // The table of a component used on its own (the graph's components read the
    // prepared set instead).
    const KwCellTable &statCells() const { return m_statCells; }
    // The graph's prepared set of the component's data set, given by the plane kind
    // before every drawing (the set belongs to the graph's preparation, which changes
    // its contents after an edit); null for a component used on its own.
    const KwSGraphPreparedSet *prepared() const { return m_prepared; }
    void setPrepared(const KwSGraphPreparedSet *set) { m_prepared = set; }

    // The data set may be measured: not ignored, every column it uses assigned (the plane
    // makes no component for another). Drawing also needs it not hidden.
    static bool measurable(const KwOptionDataSet &set);
    static bool drawable(const KwOptionDataSet &set) { return measurable(set) && !set.isHidden(); }

protected:
    std::vector<double> m_xValues;
    bool m_categoryAxisShown = false;
    QString m_problem;
    KwCellTable m_statCells;
    const KwSGraphPreparedSet *m_prepared = nullptr;

    // drawLines of a component that builds its line pass: the list built and painted.
    void drawBuiltLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                        KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const;
    // drawFill of such a component: the fill list built and painted.
    void drawBuiltFills(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                        KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const;
    // The prepared set the measurement reads: the graph's, else one computed here as
    // graph type code type (its table copied into m_statCells). The passes read it too.
    const KwSGraphPreparedSet &preparedSet(int dataSet, const KwStatData3 *data, int type);
    // The classes (or the cumulative table) of the last measurement.
    const KwCellTable &measuredTable() const;
    // The total frequency of the last measurement's column.
    int measuredCount() const;
    // The prepared set the last measurement read, as it stands now; null before one.
    const KwSGraphPreparedSet *measuredSet() const
    {
        return !m_hasMeasured ? nullptr : m_prepared ? m_prepared : m_ownPrepared.get();
    }

    // The click square of side 2 * half around p, its corner truncated toward zero.
    static void addPointRegion(KwHitRegionSet *regions, const QPointF &p, int half, int dataSet,
                               int row);
    static void addRegion(KwHitRegionSet *regions, const QRectF &rect, int dataSet, int row, double base = 0.0);

private:
    std::unique_ptr<KwSGraphPreparedSet> m_ownPrepared;
    bool m_hasMeasured = false;
};

// A kind row's component maker; the class's .cpp instantiates it for the class.
template <class Component>
std::unique_ptr<KwSGraphComponent> makeStatComponent()
{
    return std::make_unique<Component>();
}

// A component that groups values into classes; with the options' UseLabelBasedAxes the
// k-th distinct class centre of xValues stands at category position k.
class KwSGCDiscretableBase : public KwSGraphComponent
{
public:
    double cellLow(const KwCellData &cell) const override;
    double cellCentre(const KwCellData &cell) const override;
    double cellHigh(const KwCellData &cell) const override;

    // The one option the classes are placed by ("UseLabelBasedAxes"), taken from the
    // graph's options as the component measures (the whole options would be made for
    // every component of every measurement).
    bool usesLabelBasedAxes() const { return m_useLabelBasedAxes; }
    void setUseLabelBasedAxes(bool on) { m_useLabelBasedAxes = on; }

protected:
    bool m_useLabelBasedAxes = false;

    int discreteIndex(const KwCellData &cell) const;
};

// A class-grouping component that paints both passes through its draw lists.
class KwSGCListedClasses : public KwSGCDiscretableBase
{
public:
    void drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    bool buildsLines() const override { return true; }
    // Class bars and polygons record no regions.
    MarkInputs markInputs() const override { return MarkInputs::None; }
    bool addsToTotals() const override { return true; }
    void recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                       KwHitRegionSet *regions) const override;
};

// One whose bars build each pass in one buildPass, of the fills or of the outlines.
class KwSGCListedBars : public KwSGCListedClasses
{
public:
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;

protected:
    virtual void buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                           KwSGraphExtents *extents, bool fill) const = 0;
};

// The screen point of the plane point (x, y).
QPointF screenPoint(const KwPlane5 *plane, double x, double y);

// The divisor of a frequency display mode (0 frequency, 1 percentage, 2 relative,
// 3 density); 1 for other modes and whenever it comes out as 0.
double displayDivisor(int mode, double total, double classWidth);
