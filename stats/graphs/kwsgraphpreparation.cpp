#include "stats/graphs/kwsgraphpreparation.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphcomponent.h"

namespace {

// The kinds that group their column into classes (histograms of every kind and the
// frequency polygons), the stacked ones among them, and the cumulative frequency line.
bool groupsIntoClasses(int type)
{
    return type == 8 || type == 11 || type == 14 || type == 19 || type == 20 || type == 21 || type == 22;
}

bool stackedClasses(int type)
{
    return type == 20 || type == 22;
}

constexpr int cumulativeLine = 9;

quint64 setKey(KwStatData3 *data, const KwOptionDataSet &set, int type)
{
    if (!KwSGraphComponent::measurable(set) || (!groupsIntoClasses(type) && type != cumulativeLine))
        return 0;
    const int index = set.Column[0];
    KwStatColumn3 &column = data->column(index);
    KwGraphDigest d;
    d.value(type);
    d.value(index);
    d.word(column.revision());
    d.value(column.dataType());
    d.value(column.baseType());
    if (groupsIntoClasses(type)) {
        const KwOptionStat3 &o = data->options();
        d.value(o.Histogram_Width);
        d.value(o.Histogram_NumberGroups);
        d.value(o.Histogram_AutoStartGroups);
        d.value(o.Histogram_StartGroups);
    }
    // 0 stands for "nothing to prepare".
    return d.h == 0 ? 1 : d.h;
}

} // namespace

KwSGraphPreparation::KwSGraphPreparation()
{
    for (auto &set : m_sets)
        set = std::make_unique<KwSGraphPreparedSet>();
}

KwSGraphPreparation::~KwSGraphPreparation() = default;

int KwSGraphPreparation::prepare(KwStatData3 *data)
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

int KwSGraphPreparation::drawnType(KwStatData3 *data, int i)
{
    constexpr int backToBack = 14;
    if (data->options().firstCompleteDataSet().GraphType == backToBack)
        return i < 2 ? backToBack : 0;
    return data->options().DataSet[i].GraphType;
}

bool KwSGraphPreparation::prepareSet(KwStatData3 *data, int i, int type, KwSGraphPreparedSet &out)
{
    using namespace KwHistogramRules;
    const KwOptionDataSet &set = data->options().DataSet[i];
    const quint64 key = setKey(data, set, type);
    if (key == out.key)
        return false;
    out = KwSGraphPreparedSet();
    out.key = key;
    if (key == 0)
        return true;
    const int index = set.Column[0];
    KwStatColumn3 &column = data->column(index);
    // A working column over the cells: the data's column keeps its statistics block, and
    // the working one is dropped at once, so the cells are shared only here (an edit of
    // the column later copies nothing).
    KwStatColumn3 work;
    work.workOn(column);
    work.computeStatistics(out.table);
    out.min = work.m_min;
    out.max = work.m_max;
    out.n = work.m_n;
    if (type == cumulativeLine) {
        work.cumulativeFrequencyTable(0.0, out.table);
        return true;
    }
    const bool stacked = stackedClasses(type);
    if (isIntervalData(column)) {
        out.table.clear();
        out.intervals = true;
        if (!stacked) {
            std::vector<Bar> bars;
            intervalBars(data, index, bars);
            out.classWidth = narrowestWidth(bars);
            out.widthSet = true;
        }
        return true;
    }
    const KwOptionStat3 &o = data->options();
    bool refused = false;
    out.classWidth = groupClasses(work, stacked ? stackedWidth(work, o) : unstackedWidth(work, index, o), o,
                                  out.table, &refused);
    out.widthSet = true;
    if (refused)
        out.problem = tooManyClassesText();
    return true;
}
