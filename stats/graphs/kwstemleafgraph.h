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

    // The stems buildStems made: their count, and each stem's text and the suffix that
    // tells the halves of a split stem apart.
    using StemTexts = QString[maxStems];
    int stemCount() const { return m_stemCount; }
    const StemTexts &stemTexts() const { return m_stemTexts; }
    const StemTexts &stemSuffixes() const { return m_stemSuffixes; }

private:
    double m_stemValues[maxStems] = {};
    int m_stemCount = 0;
    int m_rightWidths[maxStems] = {};
    int m_leftWidths[maxStems] = {};
    QString m_stemTexts[maxStems];
    QString m_stemSuffixes[maxStems];
    double m_stemUnit = 1.0;
    int m_leafDigits = 1;
    int m_leafExponent = 0;
    int m_secondLeafExponent = 0;
    bool m_splitStems = false;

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
