#pragma once

#include "stats/data/kwcelldata.h"

#include <QtCore/QString>

#include <vector>

class KwOptionStat3;
class KwStatColumn3;
class KwStatData3;
class KwSGraphPreparedSet;

// The rules the histogram components share: where their bars come from (the rows of a
// frequency column over class intervals, or equal classes grouped from the values), the
// class width and the display modes.
namespace KwHistogramRules {

// One bar: lower end in m_value, upper end in m_upper, its count in m_frequency.
class Bar
{
public:
    const KwCellData &cell() const { return m_cell; }
    void setCell(const KwCellData &value) { m_cell = value; }
    // the row of an interval bar, the class number of a class
    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool value) { m_highlighted = value; }

private:
    KwCellData m_cell;
    int m_index = 0;
    bool m_highlighted = false;
};

// The column is a frequency column over class intervals: each row is a bar.
bool isIntervalData(const KwStatColumn3 &column);
// The class width of the unstacked histograms: a frequency column among A-Z from its row
// span, else Histogram_Width, automatic (12 divisions) for -1 and any width not above 0.
double unstackedWidth(const KwStatColumn3 &column, int columnIndex, const KwOptionStat3 &options);
// The stacked histograms: a frequency column over numbers from its row span; automatic
// widths divide by the smaller of the positive count and Histogram_NumberGroups.
double stackedWidth(const KwStatColumn3 &column, const KwOptionStat3 &options);
// The scale of the stacked histograms by display mode (mode 3 is applied bar by bar).
double stackedScale(int mode, double total);
// The interval rows that make bars (not empty, not masked), in row order.
void intervalBars(const KwStatData3 *data, int columnIndex, std::vector<Bar> &out);
// Classes of grouped data as bars; drawnOnly leaves out empty and zero classes.
// stackedHighlight takes the highlight from the data column's row of the class number.
void classBars(const KwStatData3 *data, int columnIndex, const KwCellTable &classes, bool drawnOnly,
               bool stackedHighlight, std::vector<Bar> &out);
// The bars a histogram pass draws: the interval rows of a frequency column over class
// intervals, else the drawn classes (stackedHighlight as for classBars). True for
// interval bars.
bool passBars(const KwStatData3 *data, int columnIndex, const KwCellTable &classes, bool stackedHighlight,
              std::vector<Bar> &out);
// The bars a histogram measures, every class included, from the prepared set of its
// data set: the interval rows, else its classes; width becomes the prepared class width
// (stacked interval bars keep theirs) and problem, when given, why no classes were made.
// True for interval bars.
bool measureBars(const KwStatData3 *data, int columnIndex, bool stacked, const KwSGraphPreparedSet &prepared,
                 double &width, std::vector<Bar> &out, QString *problem = nullptr);
// Groups the column into classes of width into table; returns the width of the first
// class (the width asked when none was made). refused is set when the width needs more
// classes than KwStatColumn3::groupIntoClasses makes.
double groupClasses(KwStatColumn3 &column, double width, const KwOptionStat3 &options,
                    KwCellTable &table, bool *refused = nullptr);
// The text a graph shows in place of a histogram whose class width needs too many classes.
QString tooManyClassesText();
// The smallest width of the interval bars, 1e17 when there is none.
double narrowestWidth(const std::vector<Bar> &bars);

} // namespace KwHistogramRules
