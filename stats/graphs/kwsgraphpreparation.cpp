#include "stats/graphs/kwsgraphpreparation.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/formulas/kwstatevaluate.h"
#include "stats/graphs/kwsgclinegraph.h"
#include "stats/graphs/kwsgraphcomponent.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstatcompatibility.h"

namespace {

using Prepared = KwStatGraphKind::Prepared;

// What the preparation computes for a data set drawn as the kind of code type.
Prepared preparedFor(int type)
{
    const KwStatGraphKind *kind = KwStatGraph::kind(type);
    return kind ? kind->prepared : Prepared::Nothing;
}

void addColumn(KwGraphDigest &d, const KwStatData3 *data, int index)
{
    const KwStatColumn3 &column = data->column(index);
    d.value(index);
    d.word(column.revision());
    d.value(column.dataType());
    d.value(column.baseType());
}

quint64 setKey(const KwStatData3 *data, const KwOptionDataSet &set, int type)
{
    const Prepared prepared = preparedFor(type);
    const bool classes = prepared == Prepared::Classes || prepared == Prepared::StackedClasses;
    const bool fitted = prepared == Prepared::Fit || prepared == Prepared::Residuals;
    const bool smoothed = prepared == Prepared::SmoothedSeries;
    // A stem-and-leaf plot reads its column whether the set is ignored or not.
    if (prepared == Prepared::SortedRows) {
        if (set.column(0) < 0 || set.column(0) >= KwStatData3::columnCount)
            return 0;
    } else if (!KwSGraphComponent::measurable(set) || prepared == Prepared::Nothing
               || (smoothed && set.smoothingType() == 0)) {
        return 0;
    }
    KwGraphDigest d;
    d.value(type);
    addColumn(d, data, set.column(0));
    if (classes) {
        const KwOptionStat3 &o = data->options();
        d.value(o.histogramWidth());
        d.value(o.histogramNumberGroups());
        d.value(o.histogramAutoStartGroups());
        d.value(o.histogramStartGroups());
    }
    if (fitted || smoothed) {
        // Fits and column formulas: the model, the smoothing and the calculation choices;
        // the formulas read the row-number column too.
        if (fitted)
            addColumn(d, data, set.column(1));
        addColumn(d, data, KwStatData3::rowNumberColumn);
        d.value(set.regressionModel());
        d.value(set.smoothingType());
        d.value(set.cycleLen());
        const KwStatCompatibility *choices = KwStatCompatibility::instance();
        d.value(choices->quartileMethod());
        d.value(choices->percentileMethod());
        d.value(choices->seasonalisedMethod());
    }
    // 0 stands for "nothing to prepare".
    return d.hash() == 0 ? 1 : d.hash();
}

// The formula evaluator and the fit are given a data set they may write (a whole-column
// function exchanges rows): they work on a copy, which shares the cells and copies none,
// so preparing the graph leaves the data it reads as it was.
std::shared_ptr<KwStatData3> workingCopy(const KwStatData3 *data)
{
    auto copy = std::make_shared<KwStatData3>();
    copy->copyFrom(*data);
    return copy;
}

// The values a column formula gives row by row, in a column of numbers.
std::shared_ptr<KwStatColumn3> evaluatedSeries(const KwStatData3 *data, const QString &formula, int rows)
{
    auto series = std::make_shared<KwStatColumn3>();
    series->setKeepsTexts(false);
    KwStatEvaluate evaluate;
    evaluate.setFormula(formula);
    evaluate.compile();
    const std::shared_ptr<KwStatData3> work = workingCopy(data);
    for (int r = 0; r < rows; ++r) {
        const KwCellData result = evaluate.evaluateRow(*work, r, 0);
        if (result.m_value != KwStatEvaluate::noValue)
            series->setCellValue(r, result);
    }
    return series;
}

void prepareDots(const KwStatData3 *data, int columnIndex, KwSGraphPreparedSet &out)
{
    const KwStatColumn3 &column = data->column(columnIndex);
    KwSGraphExtents piles;
    std::vector<KwSGraphPreparedSet::Dot> dots;
    const int rows = column.rowCount();
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->stateKind() == KwCellData::Masked)
            continue;
        KwSGraphCategory c;
        c.setLow(cell->m_value);
        c.setHigh(cell->m_upper == emptyValue ? cell->m_value : cell->m_upper);
        c.setLabel(cell->m_raw);
        c.setTotal(cell->m_frequency);
        piles.addCategory(c);
        if (cell->m_value == emptyValue)
            continue;
        KwSGraphPreparedSet::Dot dot;
        dot.setRow(r);
        dot.setValue(cell->m_value);
        dot.setFrequency(cell->m_frequency);
        dot.setPile(piles.indexOfCategory(c));
        dots.push_back(dot);
    }
    out.setDots(std::move(dots));
    out.setPiles(std::move(piles.categories()));
}

void prepareResiduals(const KwStatData3 *data, const KwOptionDataSet &set, KwSGraphPreparedSet &out)
{
    const KwStatColumn3 &x = data->column(set.column(0));
    const KwStatColumn3 &y = data->column(set.column(1));
    const QString s = formulaSeparator();
    std::shared_ptr<KwStatColumn3> residuals = evaluatedSeries(
            data,
            QStringLiteral("(residualy(") + x.letter() + s + y.letter() + s + numberToText(set.regressionModel(), 0)
                    + QStringLiteral("))"),
            x.rowCount());
    residuals->computeStatistics();
    out.setTable(KwCellTable());
    out.setSeries(std::move(residuals));
}

} // namespace

KwSGraphPreparation::KwSGraphPreparation()
{
    for (auto &set : m_sets)
        set = std::make_unique<KwSGraphPreparedSet>();
}

KwSGraphPreparation::~KwSGraphPreparation() = default;

int KwSGraphPreparation::prepare(const KwStatData3 *data)
{
    if (!data)
        return 0;
    int computed = 0;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (prepareSet(data, i, drawnType(data, i), *m_sets[size_t(i)]))
            ++computed;
    }
    m_computations += computed;
    return computed;
}

int KwSGraphPreparation::drawnType(const KwStatData3 *data, int i)
{
    // The two-sided kinds (back to back, stem and leaf) draw the first two data sets as
    // themselves and no other.
    const KwOptionDataSet &first = data->options().firstCompleteDataSet();
    const KwStatGraphKind *graph = first.graphKind();
    if (graph && graph->dataSets == 2)
        return i < 2 ? first.graphType() : 0;
    return data->options().dataSet(i).graphType();
}

bool KwSGraphPreparation::prepareSet(const KwStatData3 *data, int i, int type, KwSGraphPreparedSet &out)
{
    using namespace KwHistogramRules;
    const KwOptionDataSet &set = data->options().dataSet(i);
    const quint64 key = setKey(data, set, type);
    if (key == out.key())
        return false;
    out = KwSGraphPreparedSet();
    out.setKey(key);
    if (key == 0)
        return true;
    const int index = set.column(0);
    const KwStatColumn3 &column = data->column(index);
    const Prepared prepared = preparedFor(type);
    switch (prepared) {
    case Prepared::Dots:
        prepareDots(data, index, out);
        return true;
    case Prepared::SmoothedSeries:
        out.setSeries(evaluatedSeries(data, KwSGCLineGraph::smoothingFormula(set, column.letter()), column.rowCount()));
        return true;
    case Prepared::Residuals:
        prepareResiduals(data, set, out);
        return true;
    case Prepared::Fit: {
        // The fit reads the copy it was made over for as long as it stands.
        const std::shared_ptr<KwStatData3> work = workingCopy(data);
        auto *fit = new KwStatTwoColumnData;
        fit->setStatData(work.get());
        fit->calculate(set.column(0), set.column(1), set.regressionModel());
        out.setFit(std::shared_ptr<const KwStatTwoColumnData>(fit, [work](const KwStatTwoColumnData *f) { delete f; }));
        return true;
    }
    default:
        break;
    }
    // A working column over the cells: the data's column keeps its statistics block, and
    // the working one is dropped at once, so the cells are shared only here (an edit of
    // the column later copies nothing).
    KwStatColumn3 work;
    work.workOn(column);
    // Each graph below makes a table of its own (classes, a cumulative table) or none.
    work.computeStatistics();
    out.setMin(work.min());
    out.setMax(work.max());
    out.setN(work.n());
    if (prepared == Prepared::SortedRows) {
        std::vector<int> sorted;
        sorted.reserve(size_t(work.sortedCount()));
        for (int k = 0; k < work.sortedCount(); ++k)
            sorted.push_back(work.sortedRow(k));
        out.setSortedRows(std::move(sorted));
        return true;
    }
    if (prepared == Prepared::CumulativeTable) {
        KwCellTable table;
        work.cumulativeFrequencyTable(0.0, table);
        out.setTable(std::move(table));
        return true;
    }
    const bool stacked = prepared == Prepared::StackedClasses;
    if (isIntervalData(column)) {
        out.setIntervals(true);
        if (!stacked) {
            std::vector<Bar> bars;
            intervalBars(data, index, bars);
            out.setClassWidth(narrowestWidth(bars));
            out.setWidthSet(true);
        }
        return true;
    }
    const KwOptionStat3 &o = data->options();
    bool refused = false;
    KwCellTable classes;
    out.setClassWidth(groupClasses(work, stacked ? stackedWidth(work, o) : unstackedWidth(work, index, o), o,
                                   classes, &refused));
    out.setTable(std::move(classes));
    out.setWidthSet(true);
    if (refused)
        out.setProblem(tooManyClassesText());
    return true;
}
