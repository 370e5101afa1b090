/*
 * Draws one column of values as a stem-and-leaf plot, or two columns back to back around a shared
 * stem. layOut does the work: it takes the lowest and highest prepared values, has buildStems
 * choose a unit and fill the stem arrays, assigns each value to a stem through stemOf, and places
 * the resulting texts and lines in boxes. paint only draws those boxes and records click regions,
 * so it depends on the last layOut having seen the same data and options.
 */
#include "stats/graphs/kwstemleafgraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwhitregionset.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// One choice of stem spacing. The exponent is the power of ten of the leaf digit, split marks
// units that give two stems to one printed number, and twoDigits marks leaves made of two digits.
// With unit 500 and exponent 2, the stems 1000 and 1500 both print as 1.
struct UnitRow
{
    double unit;
    int exponent;
    bool split;
    bool twoDigits;
};

// Stem units by the wanted spacing; each table starts with an entry of unit 0. Above 100
// a stem of 10^k carries the digit of 10^(k-1) as its leaf, up to stems of a billion.
const UnitRow splitUnits[] = {
    {0, 0, false, false},      {0.0001, -5, false, false}, {0.0005, -4, true, false},
    {0.001, -4, false, false}, {0.005, -3, true, false},   {0.01, -3, false, false},
    {0.05, -2, true, false},   {0.1, -2, false, false},    {0.5, -1, true, false},
    {1, -1, false, false},     {5, 0, true, false},        {10, 0, false, false},
    {50, 0, true, true},       {100, 0, false, true},      {500, 2, true, false},
    {1e3, 2, false, false},    {5e3, 3, true, false},      {1e4, 3, false, false},
    {5e4, 4, true, false},     {1e5, 4, false, false},     {5e5, 5, true, false},
    {1e6, 5, false, false},    {5e6, 6, true, false},      {1e7, 6, false, false},
    {5e7, 7, true, false},     {1e8, 7, false, false},     {5e8, 8, true, false},
    {1e9, 8, false, false},    {9e99, 0, true, false},
};
// The same units without the halves, for options that forbid split stems; a wanted spacing of 5
// then goes straight to 10.
const UnitRow plainUnits[] = {
    {0, 0, false, false},      {0.0001, -5, false, false}, {0.001, -4, false, false},
    {0.01, -3, false, false},  {0.1, -2, false, false},    {1, -1, false, false},
    {10, 0, false, false},     {100, 0, false, true},      {1e3, 2, false, false},
    {1e4, 3, false, false},    {1e5, 4, false, false},     {1e6, 5, false, false},
    {1e7, 6, false, false},    {1e8, 7, false, false},     {1e9, 8, false, false},
    {9e99, 0, false, false},
};

// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2. Negative decimals round to
// tens and beyond, so 37 with -1 gives 40.
double roundToDecimals(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::floor(v * f + 0.5) / f;
}

// A value's leaf before it has a place. The row is the value's row in the data table, kept for the
// click region, and the width includes a comma or space in the text.
struct Leaf
{
    int stem;
    int row;
    bool right;
    bool highlighted;
    QString text;
    int width;
};

} // namespace

// Cuts the digits that the leaves show off the stem value. With leaf exponent 0 the stem 70 prints
// as 7; with exponent -2 the stem 0.3 prints as 0.3; with exponent -1 the stem 7 keeps its point
// and prints as "7.".
QString KwStemLeafGraph::stemText(double s) const
{
    const int e = m_leafExponent;
    QString text = numberToText(s, -e > 0 ? -e : 25);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    // The zeros make sure the cut below finds enough decimals however short the number's text is.
    text += QString(24, QLatin1Char('0'));
    const int point = text.indexOf(QLatin1Char('.'));
    if (e >= 0)
        text = text.left(std::max(0, point - (e + 1)));
    else
        text = text.left(point + 1 + (-e - 1));
    // A stem smaller than its first printed digit has nothing left after the cut: at exponent 0, 0
    // leaves an empty text and -5 leaves a bare minus, which become 0 and -0.
    if (text.isEmpty() || text == QLatin1String("-"))
        text = text + QLatin1Char('0');
    return text;
}

void KwStemLeafGraph::addStem(double value, const QString &text)
{
    if (m_stemCount >= maxStems)
        return;
    m_stemValues[m_stemCount] = value;
    m_stemTexts[m_stemCount] = text;
    m_stemSuffixes[m_stemCount].clear();
    if (m_splitStems) {
        // Even multiples of the unit get the low suffix, odd ones the high: with unit 5, 10 is
        // multiple 2 and low, 15 is multiple 3 and high. The small addition keeps a summed stem
        // value just under a multiple from counting as the one below.
        const bool odd = std::fmod(std::floor((value + 1e-8) / m_stemUnit), 2.0) != 0.0;
        m_stemSuffixes[m_stemCount] = odd ? m_data->options().stemLeafHigh() : m_data->options().stemLeafLow();
    }
    // These widths grow as layOut places leaves, so they must start from zero with every new stem.
    m_rightWidths[m_stemCount] = m_leftWidths[m_stemCount] = 0;
    ++m_stemCount;
}

// Takes the smallest unit in the table that is at least the range divided by one more than the
// wanted stems. From 12 to 87 with 14 stems wanted the spacing is 5: split units give 5 and stems
// 10, 15 up to 85, plain units give 10 and stems 10 to 80.
void KwStemLeafGraph::buildStems(double lo, double hi)
{
    const KwOptionStat3 &o = m_data->options();
    const int wanted = std::max(1, std::min(47, o.stemLeafNumStems()));
    const double b = (hi - lo) / (wanted + 1);
    const UnitRow *rows = o.stemLeafAllowSplit() ? splitUnits : plainUnits;
    const int count = o.stemLeafAllowSplit() ? int(std::size(splitUnits)) : int(std::size(plainUnits));
    UnitRow chosen = rows[0];
    if (b > 0.0) {
        chosen = rows[count - 1];
        for (int i = 1; i < count; ++i) {
            if (rows[i].unit >= b) {
                chosen = rows[i];
                break;
            }
        }
    }
    // A range of zero picks the first entry, whose unit 0 would divide by zero below, so 1 stands
    // in. If all values are 37 there is a single stem 37, printed as 3.
    m_stemUnit = chosen.unit == 0.0 ? 1.0 : chosen.unit;
    m_splitStems = chosen.split;
    if (chosen.twoDigits) {
        m_leafDigits = 2;
        m_leafExponent = 1;
        m_secondLeafExponent = chosen.exponent;
    } else {
        m_leafDigits = 1;
        m_leafExponent = chosen.exponent;
    }
    // The ends are rounded as the leaves are, so the stems reach the rounded values: with leaf
    // exponent 0 a highest value of 49.6 becomes 50 and needs the stem 50.
    if (o.stemLeafRoundLeaf()) {
        lo = roundToDecimals(lo, -m_leafExponent);
        hi = roundToDecimals(hi, -m_leafExponent);
    }
    m_stemCount = 0;
    // 0.3 / 0.1 is just below 3: a quotient that close to a whole number is that number,
    // so the lowest value's own stem comes first, not an empty one below it.
    double q = lo / m_stemUnit;
    if (std::fabs(q - std::round(q)) < 1e-9)
        q = std::round(q);
    // A negative stem holds the values from itself downwards, so a negative lowest value between
    // two stems starts at the upper one: with unit 10, -23 gives -2.3, floor -3, then -2, which is
    // stem -20. A lowest value of exactly -20 stays at -20.
    double k = std::floor(q);
    if (lo < 0.0 && std::fabs(q - std::round(q)) > 1e-6)
        k += 1.0;
    double s = m_stemUnit * k;
    // Values just below 0 stand on a stem of their own, "-0", apart from the "0" of the
    // values from 0 up: also when the largest value is 0 itself.
    if (lo < 0.0 && hi >= 0.0) {
        // From -23 to 14 with unit 10 this adds -20, -10 and -0, and the next loop adds 0 and 10.
        // The test against zero has a tolerance because s is a running sum.
        for (; m_stemCount < maxStems; s += m_stemUnit) {
            if (std::fabs(s) < 1e-7) {
                addStem(0.0, QStringLiteral("-") + stemText(0.0));
                break;
            }
            addStem(s, stemText(s));
        }
        for (s = 0.0; s <= hi + 1e-9 && m_stemCount < maxStems; s += m_stemUnit)
            addStem(s, stemText(s));
    } else {
        for (; s <= hi + 1e-9 && m_stemCount < maxStems; s += m_stemUnit)
            addStem(s, stemText(s));
        // The stem above the highest one holds the values up to it; at 0 those are below 0.
        if (hi < 0.0)
            addStem(s, std::fabs(s) < 1e-7 ? QStringLiteral("-") + stemText(0.0) : stemText(s));
    }
    // At least one stem must exist, because stemOf answers 0 when nothing matches and layOut
    // indexes its arrays by that answer.
    if (m_stemCount == 0)
        addStem(s, stemText(s));
}

// Searches from the highest stem down. A stem from 0 up takes values from itself upwards; below 0,
// a value above stem i belongs to the stem after it. With unit 10, 23 goes to 20, -23 goes to -20
// and -3 goes to -0, while 0 meets the plain 0 first because that lies above -0.
int KwStemLeafGraph::stemOf(double v) const
{
    // Stems of units such as 0.1 are sums that miss the decimal a value was typed as
    // (0.1 + 0.1 + 0.1 is above 0.3): a value that close to a stem belongs to it.
    const double near = 1e-9 * m_stemUnit;
    for (int i = m_stemCount - 1; i >= 0; --i) {
        const double s = m_stemValues[i];
        if (s >= 0.0 && v >= s - near)
            return i;
        if (s < 0.0 && v > s + near)
            return std::min(i + 1, m_stemCount - 1);
    }
    // Only values at or below the lowest stem get here, such as -23 when the stems start at -20.
    return 0;
}

void KwStemLeafGraph::layOut(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions, bool)
{
    clearRegions(regions);
    m_area = areaIn;
    // Stays false on the early returns below, which tells paint to stop after the title.
    m_drawsColumn = false;
    m_stems.clear();
    m_lines.clear();
    m_leaves.clear();
    if (!m_data || !painter)
        return;
    QRect area = areaIn;
    const QRect title = drawTitle(painter, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    const KwOptionStat3 &o = m_data->options();
    const int leftColumn = o.dataSet(0).column(0);
    if (leftColumn < 0 || leftColumn >= KwStatData3::columnCount)
        return;
    const int rightColumn = o.dataSet(1).column(0);
    m_drawsColumn = true;
    const bool backToBack = rightColumn >= 0 && rightColumn < KwStatData3::columnCount;
    const KwSGraphPreparation &prepared = currentPreparation();
    const KwSGraphPreparedSet &left = prepared.set(0);
    const KwSGraphPreparedSet &right = prepared.set(1);
    double lo = left.min();
    double hi = left.max();
    // A side without values does not count towards the range, so its limits cannot stretch the
    // stems.
    if (backToBack && right.n() > 0) {
        lo = left.n() > 0 ? std::min(lo, right.min()) : right.min();
        hi = left.n() > 0 ? std::max(hi, right.max()) : right.max();
    }
    buildStems(lo, hi);

    QFont font = o.stemFont();
    // A font sized in pixels reports a point size of -1 and is left unscaled.
    if (o.drawingScale() > 0.0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * o.drawingScale());
    font.setBold(true);
    // The font must be set before the metrics are taken, since every width and row height below is
    // measured with it.
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    const int f = int(1.2 * metrics.height());
    const int gap = f / 2;
    int widestStem = 0;
    for (int i = 0; i < m_stemCount; ++i)
        widestStem = std::max(widestStem, metrics.horizontalAdvance(m_stemTexts[i] + m_stemSuffixes[i]));

    // The leaves of one column: the stem, text and side of each value, in drawing order.
    std::vector<Leaf> leaves;
    // Turns a column's values into leaves, in sorted or in table order. Leaves are later placed
    // outwards from the stem, so the first in order stands nearest to it on either side.
    const auto collect = [&](int columnIndex, const KwSGraphPreparedSet &from, bool right, bool sorted) {
        const KwStatColumn3 &column = m_data->column(columnIndex);
        const int rows = column.rowCount();
        std::vector<int> order;
        if (sorted) {
            order = from.sortedRows();
        } else {
            for (int r = 0; r < rows; ++r)
                order.push_back(r);
        }
        // Counts the leaves already on each stem, to decide where two-digit leaves need a comma.
        int held[maxStems] = {};
        for (int r : order) {
            const KwCellDataMem *cell = column.cellPointer(r);
            if (!cell || cell->m_value == emptyValue)
                continue;
            const int state = m_data->cellState(r, columnIndex);
            if (state == KwCellData::Masked)
                continue;
            double v = cell->m_value;
            // Rounding comes before the stem is chosen, so with unit 10 the value 49.6 moves to
            // stem 50 instead of staying on 40. Above unit 10 the value is used unrounded.
            if (o.stemLeafRoundLeaf() && m_stemUnit <= 10.0)
                v = roundToDecimals(v, -m_leafExponent);
            const int stem = stemOf(v);
            QString text;
            const QString space = o.stemLeafSpaces() ? QStringLiteral(" ") : QString();
            if (m_leafDigits == 1) {
                text = QString(digitAt(v, m_leafExponent)) + space;
            } else if (right) {
                // The comma leads on the right and trails on the left, so it falls between
                // neighbours on both sides: 112 and then 134 with unit 100 read 12,34 on the right
                // and 34,12 on the left.
                text = (held[stem] ? QStringLiteral(",") : QString()) + space + digitAt(v, m_leafExponent)
                        + digitAt(v, m_secondLeafExponent);
            } else {
                text = QString(digitAt(v, m_leafExponent)) + digitAt(v, m_secondLeafExponent)
                        + (held[stem] ? QStringLiteral(",") : QString()) + space;
            }
            ++held[stem];
            leaves.push_back({stem, r, right, state == KwCellData::Highlighted, text,
                              metrics.horizontalAdvance(text)});
        }
    };
    if (backToBack) {
        collect(leftColumn, left, false, o.stemLeafSortDataLeft());
        collect(rightColumn, right, true, o.stemLeafSortDataRight());
    } else {
        // A single column stands on the right and follows the right side's sort option, although
        // it is data set 0.
        collect(leftColumn, left, true, o.stemLeafSortDataRight());
    }
    // The widths are summed per stem before anything is placed, because centring the plot needs
    // the widest row.
    int rightTotals[maxStems] = {};
    int leftTotals[maxStems] = {};
    for (const Leaf &leaf : leaves)
        (leaf.right ? rightTotals : leftTotals)[leaf.stem] += leaf.width;
    int total = 0;
    int widestLeft = 0;
    if (backToBack) {
        int widestRight = 0;
        for (int i = 0; i < m_stemCount; ++i) {
            widestLeft = std::max(widestLeft, leftTotals[i]);
            widestRight = std::max(widestRight, rightTotals[i]);
        }
        total = widestRight + 2 * gap + widestLeft + widestStem;
    } else {
        for (int i = 0; i < m_stemCount; ++i)
            total = std::max(total, widestStem + rightTotals[i] + gap);
    }
    const int x0 = area.left() + (area.width() - total) / 2;
    // The centre line of the stem texts; leaves and separator lines on both sides are measured
    // from it.
    const int v = backToBack ? x0 + widestLeft + gap : x0;
    // Stem 0 is the lowest and goes to the bottom row unless the order is reversed: of 5 stems it
    // takes row 4, or row 0 when reversed.
    const auto rowTop = [&](int n) {
        const int row = o.stemLeafReverse() ? n : m_stemCount - n - 1;
        return area.top() + gap + row * f;
    };
    m_font = font;
    for (int i = 0; i < m_stemCount; ++i) {
        const QString text = m_stemTexts[i] + m_stemSuffixes[i];
        const int w = metrics.horizontalAdvance(text);
        m_stems.push_back({QRect(v - w / 2, rowTop(i), w + 1, f), text});
    }
    // The separator runs in the middle of the gap between the widest stem and the first leaf.
    const int lineX = v + widestStem / 2 + gap / 2;
    m_lines.push_back(QLine(lineX, area.top() + gap, lineX, area.top() + gap + m_stemCount * f));
    if (backToBack) {
        const int otherX = v - gap / 2 - widestStem / 2;
        m_lines.push_back(QLine(otherX, area.top() + gap, otherX, area.top() + gap + m_stemCount * f));
    }
    for (const Leaf &leaf : leaves) {
        const int top = rowTop(leaf.stem);
        QRect box;
        if (leaf.right) {
            box = QRect(v + widestStem / 2 + gap + m_rightWidths[leaf.stem], top, leaf.width, metrics.height());
            m_rightWidths[leaf.stem] += leaf.width;
        } else {
            // Left leaves grow away from the stem: each one ends where the one before it began.
            const int end = v - widestStem / 2 - gap - m_leftWidths[leaf.stem];
            box = QRect(end - leaf.width, top, leaf.width, metrics.height());
            m_leftWidths[leaf.stem] += leaf.width;
        }
        // The side alone does not tell the data set, since a single column's leaves are on the
        // right too. Paint takes the highlight colour and the region's group from this.
        const int dataSet = backToBack && leaf.right ? 1 : 0;
        m_leaves.push_back({box, leaf.text, dataSet, leaf.row, leaf.highlighted});
    }
}

// The area passed in is ignored in favour of the one kept by layOut, which the stored boxes belong
// to.
void KwStemLeafGraph::paint(QPainter *painter, const QRect &, KwHitRegionSet *regions, Canvas) const
{
    if (!m_data || !painter)
        return;
    clearRegions(regions);
    QRect area = m_area;
    const QRect title = drawTitle(painter, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    if (!m_drawsColumn)
        return;
    const KwOptionStat3 &o = m_data->options();
    painter->setFont(m_font);
    painter->setPen(o.stemFontColor());
    for (const PlacedText &stem : m_stems)
        painter->drawText(stem.box, Qt::AlignLeft | Qt::AlignTop, stem.text);
    for (const QLine &line : m_lines)
        painter->drawLine(line);
    for (const PlacedText &leaf : m_leaves) {
        // The pen is set for each leaf, so a highlighted one does not colour those after it.
        painter->setPen(leaf.highlighted ? o.dataSet(leaf.dataSet).highlightLineColor() : o.stemFontColor());
        painter->drawText(leaf.box, Qt::AlignLeft | Qt::AlignTop, leaf.text);
        if (regions) {
            KwSRegionRec rec;
            rec.rect = QRectF(leaf.box).normalized();
            // Data set and table row together lead from a clicked leaf back to its cell.
            rec.group = leaf.dataSet;
            rec.item = leaf.row;
            rec.shape = -1;
            regions->addRegionRec(rec);
        }
    }
}

// Instantiates the factory for this kind here, so that code which only sees its declaration can
// link to it.
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStemLeafGraph>();
