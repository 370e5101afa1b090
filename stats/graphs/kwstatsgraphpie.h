#pragma once

#include "stats/graphs/kwstatgraphbase.h"

#include "stats/data/kwcelldata.h"
#include "stats/graphs/kwsgraphdrawlist.h"

#include <QtCore/QString>

#include <vector>

class KwOptionStat3;
class KwPen;
class QBrush;

// The sectors of a pie and the segments of a divided bar: each counted row of the first
// data set's first column (a value, not masked) takes its share of the column's total.
class KwStatsGraphSectors : public KwStatGraphBase
{
public:
    void draw(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool layoutOnly,
              bool unscaleFonts) override;
    // Over the kept picture a drawing from the same options, column and labels leaves it
    // as it is.
    bool updatesKeptCanvas() const override { return true; }
    // How often a drawing over the kept picture found nothing it draws from changed.
    int keptDrawings = 0;

protected:
    struct Row
    {
        int row = 0;
        double value = 0.0;
        bool highlighted = false;
    };
    virtual void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                          const std::vector<Row> &rows, double total) = 0;
    // The brush of the k-th drawn row (from 1) of n.
    QBrush rowBrush(const Row &row, int k, int n) const;
    KwPen basePen() const;
    QString rowLabel(const Row &row, double total) const;

private:
    void drawSectors(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool layoutOnly);
    // Digest of everything a drawing into area reads.
    quint64 drawnKey(const QRect &area, bool unscaleFonts) const;

    quint64 m_drawnKey = 0;
    bool m_drawn = false;
    KwHitRegionSet m_regions;
    bool m_regionsKept = false;
};

// Graph type 3: sectors clockwise from 12 o'clock; highlighted sectors move out.
class KwStatsGraphPie : public KwStatsGraphSectors
{
protected:
    void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                  const std::vector<Row> &rows, double total) override;
};

// Graph type 24: segments of one bar, highlighted ones set apart by 6 units.
class KwStatsGraphDividedBar : public KwStatsGraphSectors
{
public:
    // How often a drawing painted the bar's top and bottom rows and copied the rows
    // between, which come out alike.
    int copiedDrawings = 0;

protected:
    void drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                  const std::vector<Row> &rows, double total) override;
};

// Graph type 13: one point per row of three columns inside the triangle of the three
// variables.
class KwTriangleGraph : public KwStatGraphBase
{
public:
    void draw(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool layoutOnly,
              bool unscaleFonts) override;
    bool updatesKeptCanvas() const override { return true; }
    const KwSGraphPartialPicture &partialPicture() const { return m_partialPicture; }

private:
    KwSGraphPartialPicture m_partialPicture;
};
