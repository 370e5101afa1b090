#pragma once

#include "stats/graphs/kwstatgraphbase.h"

#include "stats/data/kwcelldata.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/options/kwoptionstat3.h"

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QString>

#include <array>
#include <vector>

class KwPen;
class KwTriAxes2;
class QBrush;

// The sectors of a pie and the segments of a divided bar: each counted row of the first
// data set's first column (a value, not masked) takes its share of the column's total.
class KwStatsGraphSectors : public KwStatGraphBase
{
public:
    void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) override;
    void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const override;
    // Over the kept picture a drawing from the same options, column and labels leaves it
    // as it is.
    bool updatesKeptCanvas() const override { return true; }
    // How often a drawing over the kept picture found nothing it draws from changed.
    int keptDrawings() const { return m_keptDrawings; }

protected:
    struct Row
    {
        int row = 0;
        double value = 0.0;
        bool highlighted = false;
    };
    // Paints the rows' sectors into area and records their regions; without a painter
    // it records the regions alone.
    virtual void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                          const std::vector<Row> &rows, double total) const = 0;
    // The brush of the k-th drawn row (from 1) of n.
    QBrush rowBrush(const Row &row, int k, int n) const;
    KwPen basePen() const;
    QString rowLabel(const Row &row, double total) const;

private:
    void drawSectors(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool regionsOnly) const;
    // Digest of everything a drawing into area reads.
    quint64 drawnKey(const QRect &area, bool unscaleFonts) const;

    // The layout: the area and the font choice.
    QRect m_area;
    bool m_unscaledFonts = false;
    // The sectors' drawn key: what the kept picture holds, a pixel cache.
    mutable quint64 m_drawnKey = 0;
    mutable bool m_drawn = false;
    mutable int m_keptDrawings = 0;
};

// Graph type 3: sectors clockwise from 12 o'clock; highlighted sectors move out.
class KwStatsGraphPie : public KwStatsGraphSectors
{
protected:
    void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                  const std::vector<Row> &rows, double total) const override;
};

// Graph type 24: segments of one bar, highlighted ones set apart by 6 units.
class KwStatsGraphDividedBar : public KwStatsGraphSectors
{
public:
    // How often a drawing painted the bar's top and bottom rows and copied the rows
    // between, which come out alike.
    int copiedDrawings() const { return m_copiedDrawings; }

protected:
    void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                  const std::vector<Row> &rows, double total) const override;

private:
    mutable int m_copiedDrawings = 0;
};

// Graph type 13: one point per row of three columns inside the triangle of the three
// variables.
class KwTriangleGraph : public KwStatGraphBase
{
public:
    void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) override;
    void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const override;
    bool updatesKeptCanvas() const override { return true; }
    const KwSGraphPartialPicture &partialPicture() const { return m_partialPicture; }

protected:
    // The points' regions as the paint places them, nothing painted; a set whose key
    // (setKey) stayed as at the last layout records the regions it recorded then.
    void layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions) override;

private:
    // The title drawn on painter (its rectangle into regions) and the axes laid out
    // below it with planeOptions, which they read while they last; returns a digest of
    // what places them: the options, the area, the fonts.
    quint64 layOutAxes(QPainter *painter, KwTriAxes2 &axes, KwOptionPlane5 &planeOptions,
                       KwHitRegionSet *regions) const;
    // That digest with where the axes put the corners and the painter's offset and hints.
    static quint64 frameKey(quint64 base, const KwTriAxes2 &axes, const QPainter *painter);
    // Set k is drawn: neither ignored nor hidden, its three columns assigned.
    bool drawsSet(int k) const;
    // What set k's points follow from: the frame and its columns' revisions.
    quint64 setKey(quint64 frame, int k) const;
    // Set k's points into list (when given) and their regions.
    void placePoints(int k, const KwTriAxes2 &axes, KwHitRegionSet *regions, KwSGraphDrawList *list) const;

    // The layout: the area and the font choice; the axes follow from them and the options.
    QRect m_area;
    bool m_unscaledFonts = false;
    // The regions each set's points recorded at the last layout, under setKey.
    struct MarkRegions
    {
        quint64 key = 0;
        std::vector<KwSRegionRec> records;
    };
    std::array<MarkRegions, KwOptionStat3::DataSetCount> m_markRegions;
    // A pixel cache: the last drawing over the kept picture, its lists and tiles.
    mutable KwSGraphPartialPicture m_partialPicture;
};
