#pragma once

#include "stats/graphs/kwstatgraphbase.h"

#include <QtCore/QLine>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <vector>

// Graph type 7: a stem-and-leaf plot of the first data set's column, or a back-to-back
// plot of the first two sharing one stem column. The stem unit comes from the data range
// and StemLeaf_NumStems (kept within 1..47, so that 50 stems suffice). The columns' ranges
// and sorted orders are read from the graph's preparation.
class KwStemLeafGraph : public KwStatGraphBase
{
public:
    static constexpr int maxStems = 50;

    void layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts) override;
    void paint(QPainter *painter, const QRect &area, KwHitRegionSet *regions, Canvas canvas) const override;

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
    // A text of the plot as laid out: a stem, or a leaf of a data set's row.
    struct PlacedText
    {
        QRect box;
        QString text;
        int dataSet = 0;
        int row = -1;
        bool highlighted = false;
    };

    QString stemText(double s) const;
    void addStem(double value, const QString &text);

    // The layout: the area, whether a column is drawn, the font, the stems, the lines
    // beside them and the leaves in drawing order.
    QRect m_area;
    bool m_drawsColumn = false;
    QFont m_font;
    std::vector<PlacedText> m_stems;
    std::vector<QLine> m_lines;
    std::vector<PlacedText> m_leaves;
};
