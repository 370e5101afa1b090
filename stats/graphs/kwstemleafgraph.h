#pragma once

#include "stats/graphs/kwstatgraphbase.h"

#include <QtCore/QString>

// Graph type 7: a stem-and-leaf plot of the first data set's column, or a back-to-back
// plot of the first two sharing one stem column. The stem unit comes from the data range
// and StemLeaf_NumStems (kept within 1..47, so that 50 stems suffice). The columns' ranges
// and sorted orders are read from the graph's preparation.
class KwStemLeafGraph : public KwStatGraphBase
{
public:
    static constexpr int maxStems = 50;

    void draw(QPainter *painter, const QRect &area, KwHitRegionSet *regions, bool layoutOnly,
              bool unscaleFonts) override;

    // The stem whose row holds v.
    int stemOf(double v) const;
    // Chooses unit and leaf places for the range lo..hi and builds the stems.
    void buildStems(double lo, double hi);

    double stemValues[maxStems] = {};
    int stemCount = 0;
    int rightWidths[maxStems] = {};
    int leftWidths[maxStems] = {};
    QString stemTexts[maxStems];
    QString stemSuffixes[maxStems];
    double stemUnit = 1.0;
    int leafDigits = 1;
    int leafExponent = 0;
    int secondLeafExponent = 0;
    bool splitStems = false;

private:
    QString stemText(double s) const;
    void addStem(double value, const QString &text);
};
