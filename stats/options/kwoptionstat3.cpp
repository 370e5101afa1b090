/*
 * Keeps the options of a statistics graph and moves them between memory, the settings store, keyed
 * text records and a versioned binary stream. Field tables drive the settings and record paths,
 * while the stream functions list their fields by hand, so the write order and the read order must
 * stay the same. An options object holds a plane and a fixed array of data sets, and hands each
 * load or save on to them in turn. Defaults are laid down first and stored settings read over
 * them. A stream is read into a copy, which replaces the options only at the end.
 */
#include "stats/options/kwoptionstat3.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

using namespace KwOptionStorage;


namespace {

// Written first in the block and compared by readOptionStat3, which goes no further on any other
// tag; a changed text makes stored blocks unreadable.
const QLatin1String statStreamTag("KwS3");
const QLatin1String statClassName("KwOptionStat3");
// The reader decides by this number which trailing fields to expect, so a new field in the block
// needs a higher version and a matching test in readOptionStat3.
constexpr qint32 statStreamVersion = 8;
// Each data set carries its own version inside the block; readOptionDataSet takes nothing from one
// below 3.
constexpr qint32 dataSetStreamVersion = 3;
// Counts of sector records beyond this are damage: a pie has far fewer sectors.
constexpr qint32 maxSectorRecords = 10000;

QString dataSetKey(int index)
{
    // Serves both as the record key of a data set and as its class name, so the two agree.
    return QStringLiteral("DataSet%1").arg(index);
}

QString dataSetGroup(const QString &group, int index)
{
    // Group "KwS" and index 2 give "KwS - DataSet 2". Reading and writing both build the name
    // here, since a difference would lose the stored look.
    return group + QStringLiteral(" - DataSet %1").arg(index);
}

} // namespace

// ---------------------------------------------------------------- sector record

KwLogPenBrush::KwLogPenBrush()
{
    setClassName(QStringLiteral("KwLogPenBrush"));
}

const KwFieldTable<KwLogPenBrush> &KwLogPenBrush::fieldTable()
{
    using L = KwLogPenBrush;
    // Built once and shared by all sector records: the rows hold member pointers, and the object
    // is supplied at each exchange.
    static const KwFieldTable<L> table = {
        {"pen", &L::m_pen},
        {"brush", &L::m_brush},
        {"transparency", &L::m_transparency},
        {"num", &L::m_num},
    };
    return table;
}

void KwLogPenBrush::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

// ---------------------------------------------------------------- data set

KwOptionDataSet::KwOptionDataSet()
{
    setClassName(QStringLiteral("KwOptionDataSet"));
    setDefaults();
}

void KwOptionDataSet::setDefaults()
{
    m_graphType = KwStatGraph::StackedHistogram;
    // -1 marks an unassigned slot; isComplete and assignColumnToFreeSlot look for this value.
    m_columns[0] = m_columns[1] = m_columns[2] = -1;
    m_pointType = 3;
    m_pointSize = 5;
    m_autoBrush = true;
    m_highlightType = 3;
    m_highlightLineColor = QColor(0, 147, 0);
    m_highlightBrushColor = tintColor(m_highlightLineColor, 0.5);
    m_autoHighlightBrush = true;
    m_highlightSize = 7;
    m_transparency = 150;
    m_ignored = false;
    m_hidden = false;
    m_regressionModel = 0;
    m_smoothingType = 1;
    m_showLine = true;
    m_showPoints = true;
    m_fillGaps = true;
    m_cycleLen = 4;
    m_showLines = true;
    m_showResiduals = true;
    m_boxplotLevel = 1.0;
    m_boxplotWidth = 1.0;
    m_autoBoxplot = true;
    m_pen = KwPen(QColor(Qt::black));
    // The width is set after the new pen is assigned, because the assignment replaces the whole
    // pen.
    m_pen.setPoints(0.5);
    m_brush = QBrush(QColor(Qt::black), Qt::SolidPattern);
}

void KwOptionDataSet::assign(const KwOptionDataSet &other)
{
    // The class name tells which data set this is, such as "DataSet3". The plain assignment would
    // copy the other's name with the rest, so it is saved and put back.
    const QString name = className();
    *this = other;
    setClassName(name);
}

int KwOptionDataSet::variableCount() const
{
    const KwStatGraphKind *kind = graphKind();
    // An unknown graph type counts as one variable, so the loops over the slots still look at the
    // first column.
    return kind ? kind->variables : 1;
}

bool KwOptionDataSet::isComplete() const
{
    // Only the slots the graph kind uses are tested: for a kind of two variables, columns 0, 4 and
    // -1 are complete.
    for (int i = 0; i < variableCount(); ++i) {
        if (m_columns[i] == -1)
            return false;
    }
    return true;
}

const KwFieldTable<KwOptionDataSet> &KwOptionDataSet::fieldTable()
{
    using D = KwOptionDataSet;
    static const KwFieldTable<D> table = [] {
        // The settings keep the user's look of a data set, never its columns or kind;
        // every key they lack keeps the value held.
        const KwSetting held = KwSetting::held();
        KwFieldTable<D> rows;
        // A member pointer cannot name one element of an array, so these rows reach their slot
        // through a lambda. The index is captured by value because the rows outlive the loop.
        for (int i = 0; i < 3; ++i)
            rows.append({QStringLiteral("Column[%1]").arg(i), [i](D &d) { return KwFieldRef(&d.m_columns[i]); }});
        rows += {
            {"PointType", &D::m_pointType, held},
            {"PointSize", &D::m_pointSize, held},
            {"dsPen", &D::m_pen, held},
            {"dsBrush", &D::m_brush, held},
            {"AutoBrush", &D::m_autoBrush, held},
            {"HighlightLineColor", &D::m_highlightLineColor, held},
            {"HighlightBrushColor", &D::m_highlightBrushColor, held},
            {"AutoHighlightBrush", &D::m_autoHighlightBrush},
            {"HighlightSize", &D::m_highlightSize, held},
            {"Transparency", &D::m_transparency, held},
            {"_ignored", &D::m_ignored},
            {"ShowLine", &D::m_showLine, held},
            {"ShowPoints", &D::m_showPoints, held},
            {"FillGaps", &D::m_fillGaps, held},
            {"CycleLen", &D::m_cycleLen, held},
            {"ShowLines", &D::m_showLines, held},
            {"ShowResiduals", &D::m_showResiduals, held},
            {"BoxplotLevel", &D::m_boxplotLevel},
            {"BoxplotWidth", &D::m_boxplotWidth},
            {"AutoBoxplot", &D::m_autoBoxplot},
            {"GraphType", &D::m_graphType},
            {"HighlightType", &D::m_highlightType},
            {"RegressionModel", &D::m_regressionModel, held},
            {"SmoothingType", &D::m_smoothingType, held},
        };
        return rows;
    }();
    return table;
}

void KwOptionDataSet::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    if (isReadMode(mode)) {
        // Column slots outside -1..25 are damage: such a slot is not assigned.
        for (int &c : m_columns) {
            // 25 is kept, while 26 and -2 both become -1.
            if (c < -1 || c > 25)
                c = -1;
        }
    }

    // The number of sectors goes under its own key ahead of the sectors, because the reading loop
    // needs it to know how many keys to ask for.
    int count = int(m_sectors.size());
    record.exchangeInt(QStringLiteral("suppSize"), &count, mode);
    if (isReadMode(mode)) {
        // A damaged count is forced into range rather than refused: -3 becomes 0 and 50000 becomes
        // 10000.
        count = qBound(0, count, int(maxSectorRecords));
        m_sectors.clear();
        // Keys a later sector lacks keep the previous sector's values.
        KwLogPenBrush working;
        for (int i = 0; i < count; ++i) {
            const QString key = QLatin1Char('~') + numberToText(i);
            if (record.contains(key)) {
                working.setClassName(key);
                working.fromRecordText(record.value(key));
            }
            // Appended even when the key is missing, so the list ends with exactly count entries:
            // a count of 3 with only "~0" and "~1" present gives a third sector equal to the
            // second.
            m_sectors.append(working);
        }
        return;
    }
    for (int i = 0; i < m_sectors.size(); ++i) {
        const QString key = QLatin1Char('~') + numberToText(i);
        // The name is set to the key before the exchange, as the reading branch does with its
        // working sector.
        m_sectors[i].setClassName(key);
        exchangeObject(record, key, m_sectors[i], mode);
    }
}

void KwOptionDataSet::readSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionDataSet::writeSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionDataSet(QDataStream &stream, const KwOptionDataSet &d)
{
    stream << dataSetStreamVersion;
    // Every set is written whole, an unassigned one too: its graph type and look (the
    // type chosen for all sets among them) would otherwise be lost on reading. The flag
    // tells a reader that the fields follow, so any reader of the block takes it.
    stream << true;
    // The order and the 32-bit casts are the stored format. readOptionDataSet takes the fields in
    // this same sequence, so a field moved or added on one side shifts all that follow.
    stream << qint32(d.graphType()) << qint32(d.column(0)) << qint32(d.column(1))
           << qint32(d.column(2)) << qint32(d.pointType()) << qint32(d.pointSize());
    writePen(stream, d.pen());
    stream << d.brush() << d.autoBrush() << qint32(d.highlightType()) << d.highlightLineColor()
           << d.highlightBrushColor() << d.autoHighlightBrush() << qint32(d.highlightSize())
           << qint32(d.transparency()) << d.isIgnored() << qint32(d.regressionModel())
           << qint32(d.smoothingType()) << d.showLine() << d.showPoints() << d.fillGaps()
           << qint32(d.cycleLen()) << d.showLines() << d.showResiduals() << d.boxplotLevel()
           << d.boxplotWidth() << d.autoBoxplot() << qint32(d.sectors().size());
    // The count written just before tells the reader how many of these to take. Each sector is a
    // pen, a brush and two 32-bit numbers.
    for (const KwLogPenBrush &sector : d.sectors()) {
        writePen(stream, sector.pen());
        stream << sector.brush() << qint32(sector.transparency()) << qint32(sector.num());
    }
}

void readOptionDataSet(QDataStream &stream, KwOptionDataSet &d)
{
    qint32 version = 0;
    stream >> version;
    // On a failed read or a version below 3 the data set keeps all the values it had.
    if (stream.status() != QDataStream::Ok || version < 3)
        return;
    bool complete = false;
    stream >> complete;
    // A false flag means that no fields follow. Only the columns are cleared; the graph type and
    // the look stay as they were.
    if (!complete) {
        d.setColumn(0, -1);
        d.setColumn(1, -1);
        d.setColumn(2, -1);
        return;
    }
    StreamIn in{stream};
    in >> d.m_graphType >> d.m_columns[0] >> d.m_columns[1] >> d.m_columns[2] >> d.m_pointType >> d.m_pointSize;
    // Column slots outside -1..25 are damage: such a slot is not assigned.
    for (int &c : d.m_columns) {
        if (c < -1 || c > 25)
            c = -1;
    }
    in.pen(d.m_pen, false);
    readQtBrush(stream, d.m_brush);
    in >> d.m_autoBrush >> d.m_highlightType >> d.m_highlightLineColor >> d.m_highlightBrushColor
       >> d.m_autoHighlightBrush >> d.m_highlightSize >> d.m_transparency >> d.m_ignored
       >> d.m_regressionModel >> d.m_smoothingType >> d.m_showLine >> d.m_showPoints >> d.m_fillGaps
       >> d.m_cycleLen >> d.m_showLines >> d.m_showResiduals >> d.m_boxplotLevel >> d.m_boxplotWidth
       >> d.m_autoBoxplot;
    int count = 0;
    in >> count;
    // Cleared before the count is checked, so no sector from before is left beside the newly read
    // fields.
    d.m_sectors.clear();
    // A sector record holds at least its two ints: more than the bytes left is damage.
    const QIODevice *device = stream.device();
    // A sequential device cannot tell how much is still to come, so -1 switches the size test off
    // and only the fixed limit applies.
    const qint64 left = device && !device->isSequential() ? device->bytesAvailable() : -1;
    // A count of 1000 needs at least 8000 bytes, so with 500 left it is refused before any sector
    // is built.
    if (stream.status() != QDataStream::Ok || count < 0 || count > maxSectorRecords
        || (left >= 0 && qint64(count) * 8 > left)) {
        // The bad status also reaches the caller: readOptionStat3 stops its loop over the data
        // sets and drops its copy.
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // The status is tested before each sector, so a stream that ends early stops the loop. The
    // last sector may then be partly read, which the caller must judge by the status.
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        KwLogPenBrush sector;
        in.pen(sector.m_pen, false);
        readQtBrush(stream, sector.m_brush);
        in >> sector.m_transparency >> sector.m_num;
        d.m_sectors.append(sector);
    }
}

// ---------------------------------------------------------------- options

KwOptionStat3::KwOptionStat3()
    : m_stemLeafHigh(QStringLiteral("H"))
    , m_stemLeafLow(QStringLiteral("L"))
    , m_stemFont(defaultTextFont())
    , m_stemFontColor(Qt::black)
{
    setClassName(statClassName);
    // Each data set gets its record key as its name here, and KwOptionDataSet::assign keeps that
    // name when one set is copied onto another.
    for (int i = 0; i < DataSetCount; ++i)
        m_dataSets[i].setClassName(dataSetKey(i));
}

void KwOptionStat3::assign(const KwOptionStat3 &other)
{
    // The stream tag, the three resolutions and the class name belong to this object, not to the
    // look being copied. They are saved before the plain assignment overwrites them and restored
    // after it.
    const QString tag = m_streamTag;
    const int clipboard = m_clipboardResolution;
    const int document = m_documentResolution;
    const int save = m_saveResolution;
    const QString name = className();
    *this = other;
    m_streamTag = tag;
    m_clipboardResolution = clipboard;
    m_documentResolution = document;
    m_saveResolution = save;
    setClassName(name);
}

void KwOptionStat3::setFonts(const QFont &f)
{
    m_generalTitleFont = f;
    m_generalAncillaryFont = f;
    m_generalLegendFont = f;
    m_stemFont = f;
    // The axis fonts are held by the plane, so they need this separate call to change along with
    // the others.
    m_plane.setAxisFonts(f);
}

void KwOptionStat3::setFonts(const QFont &f, const QColor &colour)
{
    m_generalTitleFont = f;
    m_generalAncillaryFont = f;
    m_generalLegendFont = f;
    m_stemFont = f;
    // This version also gives one colour to all the texts; the one without a colour leaves the
    // colours alone.
    m_titleColor = m_ancillaryColor = m_legendColor = m_stemFontColor = colour;
    m_plane.setAxisFontsAndColours(f, colour);
}

QFont KwOptionStat3::font() const
{
    // One font has to answer for the whole graph, and the x scale's is taken. A title or legend
    // font set on its own does not show here.
    return m_plane.xScaleFont();
}

void KwOptionStat3::setDefaults()
{
    // The plane's axes and the data sets read some forty groups, through one opening.
    const KwSettingsReadBatch oneOpening;
    static const QColor setColours[6] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 128, 0),
                                         QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128)};
    static const int setPoints[6] = {3, 4, 1, 6, 5, 2};
    for (int i = 0; i < DataSetCount; ++i) {
        KwOptionDataSet &d = m_dataSets[i];
        d.setDefaults();
        // Only the first six data sets have a colour and a point type of their own; any after them
        // keep the black pen and brush from setDefaults.
        if (i < 6) {
            // The pen is changed on a copy and set back, so the width of 0.5 points given by
            // setDefaults is kept.
            KwPen pen = d.pen();
            pen.setColor(setColours[i]);
            d.setPen(pen);
            QBrush brush = d.brush();
            // This tint is not seen at first, since the automatic brush is on and fills with the
            // pen colour; it shows once that is switched off.
            brush.setColor(tintColor(setColours[i], 0.5));
            d.setBrush(brush);
            d.setPointType(setPoints[i]);
        }
        d.setGraphType(KwStatGraph::StackedHistogram);
        d.setRegressionModel(0);
        d.setBoxplotWidth(0.8);
        // Gives levels 0.5, 1.5, 2.5 and so on, one apart, so that with a width of 0.8 each box
        // plot gets its own place.
        d.setBoxplotLevel(i + 0.5);
    }
    // The presets must come before readSettings at the end, or they would overwrite what the user
    // has stored.
    KwFields::applyPresets(fieldTable(), *this);
    m_drawingScale = 1.0;
    // The plane, too, gets its defaults before readSettings loads its stored values over them.
    m_plane.setDefaults(4, QStringLiteral("Plane"));
    readSettings(QStringLiteral("KwS"));
}

const KwFieldTable<KwOptionStat3> &KwOptionStat3::fieldTable()
{
    using S = KwOptionStat3;
    // The same rows serve the presets, the settings and the records, so a key changed here changes
    // under what name stored values are found.
    static const KwFieldTable<S> table = [] {
        const KwSetting text(defaultTextFont());
        const KwSetting black{QColor(Qt::black)};
        // A separate copy is enlarged, so the other texts keep the size of the default font.
        QFont titleFont = defaultTextFont();
        titleFont.setPointSize(15);
        const auto settingsOnly = KwField<S>::SettingsOnly;
        KwFieldTable<S> rows = {
            KwField<S>("General_Title", &S::m_generalTitle).withPreset(QString()),
            {"General_TitleEqn", &S::m_generalTitleEqn, KwSetting(false).byDefault()},
            {"General_TitleFont", &S::m_generalTitleFont, text.byDefault(titleFont)},
            {"General_TitleFont_Color", &S::m_titleColor, black.byDefault(), settingsOnly},
            {"General_AncillaryFont", &S::m_generalAncillaryFont, text.byDefault()},
            {"General_AncillaryFont_Color", &S::m_ancillaryColor, black.byDefault(), settingsOnly},
            {"General_ShowLegend", &S::m_generalShowLegend, KwSetting(false).byDefault()},
            {"General_LegendFont", &S::m_generalLegendFont, text.byDefault()},
            {"General_LegendFont_Color", &S::m_legendColor, black.byDefault(), settingsOnly},
            // Read within 0 and one past the last code, as the settings always were.
            {"General_StartGraphType", &S::m_startGraphType,
             KwSetting(int(KwStatGraph::StackedHistogram)).range(0, KwStatGraph::codeEnd()), settingsOnly},
            KwField<S>("LineGraph_UseLabelsForX", &S::m_lineGraphUseLabelsForX).withPreset(true),
            {"BarCol_DeleteGap", &S::m_barColDeleteGap, KwSetting(false).byDefault()},
            {"BarCol_WidthRatio", &S::m_barColWidthRatio, KwSetting(0.4).range(0.01, 0.5).byDefault()},
            {"PieGraph_SectorShow", &S::m_pieGraphSectorShow, KwSetting(0).byDefault()},
            {"PieGraph_DisplayType", &S::m_pieGraphDisplayType, KwSetting(0).byDefault()},
            {"PieGraph_AngledText", &S::m_pieGraphAngledText, KwSetting(true).byDefault(false)},
            {"BoxPlot_StatType", &S::m_boxPlotStatType, KwSetting(0).byDefault()},
            {"BoxPlot_ShowOutliers", &S::m_boxPlotShowOutliers, KwSetting(true).byDefault()},
            {"BoxPlot_DifferentiateOutliers", &S::m_boxPlotDifferentiateOutliers, KwSetting(true).byDefault()},
            {"BoxPlot_ShowConfidenceIntervalNZ", &S::m_boxPlotShowConfidenceIntervalNZ, KwSetting(false).byDefault()},
            {"CFPlot_ShowFreq", &S::m_cfPlotShowFreq, KwSetting(0).byDefault()},
            {"CFPlot_ShowDots", &S::m_cfPlotShowDots, KwSetting(false).byDefault()},
            {"ScatterGraph_JoinDots", &S::m_scatterGraphJoinDots, KwSetting(false).byDefault()},
            {"ResidualsGraph_JoinDots", &S::m_residualsGraphJoinDots, KwSetting(true).byDefault()},
            {"Histogram_NumberGroups", &S::m_histogramNumberGroups, KwSetting(10).byDefault(12)},
            {"Histogram_Width", &S::m_histogramWidth, KwSetting(5.0).byDefault(-1.0)},
            {"Histogram_ShowFreq", &S::m_histogramShowFreq, KwSetting(0).byDefault()},
            // One settings key holds both sorting switches (readSettings copies it over).
            {"StemLeaf_SortDataRight", &S::m_stemLeafSortDataRight,
             KwSetting(true).named("StemLeaf_SortData").byDefault(false)},
            KwField<S>("StemLeaf_SortDataLeft", &S::m_stemLeafSortDataLeft).withPreset(false),
            {"StemLeaf_RoundLeaf", &S::m_stemLeafRoundLeaf, KwSetting(false).byDefault(true)},
            {"StemLeaf_AllowSplit", &S::m_stemLeafAllowSplit, KwSetting(false).byDefault()},
            {"StemLeaf_High", &S::m_stemLeafHigh, KwSetting("H").byDefault()},
            {"StemLeaf_Low", &S::m_stemLeafLow, KwSetting("L").byDefault()},
            {"StemLeaf_NumStems", &S::m_stemLeafNumStems, KwSetting(15).byDefault(12)},
            {"StemLeaf_Reverse", &S::m_stemLeafReverse, KwSetting(false).byDefault()},
            {"StemLeaf_Font", &S::m_stemFont, text, settingsOnly},
            {"StemLeaf_FontColor", &S::m_stemFontColor, black, settingsOnly},
            {"FreqPoly_ShowEnds", &S::m_freqPolyShowEnds, KwSetting(true).byDefault()},
            {"Picto_Orientate", &S::m_pictoOrientate, KwSetting(0).byDefault()},
            KwField<S>("Saved_GraphWidth", &S::m_savedGraphWidth).withPreset(11859),
            KwField<S>("Saved_GraphHeight", &S::m_savedGraphHeight).withPreset(-9141),
            {"StemLeaf_Spaces", &S::m_stemLeafSpaces, KwSetting(false).byDefault()},
            {"CFPlot_ShowArrow", &S::m_cfPlotShowArrow, KwSetting(false).byDefault(true)},
            {"Histogram_AutoStartGroups", &S::m_histogramAutoStartGroups, KwSetting(true).byDefault()},
            {"Histogram_StartGroups", &S::m_histogramStartGroups, KwSetting(0.0).byDefault()},
            {"UseLabelBasedAxes", &S::m_useLabelBasedAxes, KwSetting(false).byDefault()},
            {"LinkGraph_AddArrow", &S::m_linkGraphAddArrow, KwSetting(false).byDefault()},
            {"Resolution_Clipboard", &S::m_clipboardResolution, KwSetting(300), settingsOnly},
            {"Resolution_SaveAs", &S::m_saveResolution, KwSetting(72), settingsOnly},
            {"Resolution_OLE", &S::m_documentResolution, KwSetting(300), settingsOnly},
        };
        // The array elements are reached through lambdas, as with the data set columns; the index
        // becomes part of the key, "ExtraStatColumns0" being the first.
        for (int i = 0; i < ColumnCount; ++i) {
            rows.append(KwField<S>(QStringLiteral("ExtraStatColumns%1").arg(i),
                                   [i](S &o) { return KwFieldRef(&o.m_extraStatColumns[i]); })
                            .withPreset(false));
        }
        return rows;
    }();
    return table;
}

void KwOptionStat3::readSettings(const QString &group)
{
    const KwSettingsReadBatch oneOpening;
    KwFields::loadSettings(fieldTable(), *this, group);
    // Must follow the load above, since it copies the value just read; whatever the left switch
    // held before is replaced.
    m_stemLeafSortDataLeft = m_stemLeafSortDataRight;
    {
        KwSettingsReader reader;
        QSettings &s = reader.settings();
        s.beginGroup(group);
        // These four choices live in the one shared instance and not in this object, so loading
        // any options object changes them for everything that uses the instance. Missing keys give
        // 0 for the methods and true for the sample deviation.
        KwStatCompatibility *compatibility = KwStatCompatibility::instance();
        compatibility->setQuartileMethod(s.value(QStringLiteral("CalcQuartile"), 0).toInt());
        compatibility->setPercentileMethod(s.value(QStringLiteral("CalcPercentile"), 0).toInt());
        compatibility->setSeasonalisedMethod(s.value(QStringLiteral("CalcSeasonalised"), 0).toInt());
        compatibility->setShowSampleSD(s.value(QStringLiteral("ShowSampleSD"), true).toBool());
    }

    m_plane.loadSettings(group);
    for (int i = 0; i < DataSetCount; ++i) {
        m_dataSets[i].readSettings(dataSetGroup(group, i));
        // The start type replaces the graph type of each data set, including the one setDefaults
        // gave it. It is a row of the table, so the load at the top has to come first.
        m_dataSets[i].setGraphType(m_startGraphType);
    }
}

void KwOptionStat3::writeSettings(const QString &group) const
{
    // Writes to the same groups that readSettings reads: the table and the shared choices under
    // the group itself, each data set under its own.
    KwFields::saveSettings(fieldTable(), *this, group);
    {
        QSettings s;
        s.beginGroup(group);
        // The values come from the shared instance, so what is stored is its present state and not
        // something remembered by this object.
        const KwStatCompatibility *compatibility = KwStatCompatibility::instance();
        s.setValue(QStringLiteral("CalcQuartile"), compatibility->quartileMethod());
        s.setValue(QStringLiteral("CalcPercentile"), compatibility->percentileMethod());
        s.setValue(QStringLiteral("CalcSeasonalised"), compatibility->seasonalisedMethod());
        s.setValue(QStringLiteral("ShowSampleSD"), compatibility->showSampleSD());
        s.endGroup();
        // Pushes the values out to the store before the plane and the data sets save theirs.
        s.sync();
    }

    m_plane.saveSettings(group);
    for (int i = 0; i < DataSetCount; ++i)
        m_dataSets[i].writeSettings(dataSetGroup(group, i));
}

void KwOptionStat3::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    // The plane and the data sets are nested objects, each under its own key in this record; the
    // keys must stay the same for written records to be read again.
    exchangeObject(record, QStringLiteral("Plane"), m_plane, mode);
    for (int i = 0; i < DataSetCount; ++i)
        exchangeObject(record, dataSetKey(i), m_dataSets[i], mode);
}

QByteArray KwOptionStat3::unstreamedLook() const
{
    // Gathers parts of the look that writeOptionStat3 does not write itself, such as the title
    // colours and the stem font. Being plain bytes, two results can be compared to see whether any
    // of these differ.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Each colour goes in as one 64-bit number of red, green, blue and alpha, so the colour model
    // a QColor was made with does not affect the bytes.
    for (const QColor &colour : {m_titleColor, m_ancillaryColor, m_legendColor, m_stemFontColor})
        stream << quint64(colour.rgba64());
    for (const KwOptionAxis5 *axis : {&m_plane.xOpt(), &m_plane.yOpt(), &m_plane.sOpt()}) {
        for (const QColor &colour : axis->textColours())
            stream << quint64(colour.rgba64());
    }
    stream << m_stemFont.toString();
    return bytes;
}

int KwOptionStat3::maxDataSets() const
{
    // The first data set's graph type decides for the whole graph; an unknown type allows all of
    // them.
    const KwStatGraphKind *kind = m_dataSets[0].graphKind();
    return kind ? kind->dataSets : DataSetCount;
}

const KwOptionDataSet &KwOptionStat3::firstCompleteDataSet() const
{
    for (const KwOptionDataSet &d : m_dataSets) {
        if (d.isComplete())
            return d;
    }
    // With no complete data set the first is returned all the same, so the reference is always
    // valid but the caller may still need to ask isComplete.
    return m_dataSets[0];
}

bool KwOptionStat3::usesColumn(int column) const
{
    for (const KwOptionDataSet &d : m_dataSets) {
        // Looks only at the slots the graph kind uses, so a column left over in a further slot
        // does not count. Asking for -1 tells whether such a slot is free.
        for (int i = 0; i < d.variableCount(); ++i) {
            if (d.column(i) == column)
                return true;
        }
    }
    return false;
}

bool KwOptionStat3::assignColumnToFreeSlot(int column)
{
    // Keeps to the same upper limit as the readers, which would turn a larger column into -1 on
    // the next load.
    if (column > 25)
        return false;
    // Fills one data set before going on to the next: with two variables and columns 3 and -1 in
    // the first set, column 7 goes into its second slot, and the column after that into the second
    // set.
    for (KwOptionDataSet &d : m_dataSets) {
        for (int i = 0; i < d.variableCount(); ++i) {
            if (d.column(i) == -1) {
                d.setColumn(i, column);
                return true;
            }
        }
    }
    return false;
}

bool KwOptionStat3::usesCategoryAxis(int graphKind) const
{
    const KwStatGraphKind *kind = KwStatGraph::kind(graphKind);
    // A graph kind that is not known has no category axis.
    if (!kind)
        return false;
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a new one is added.
    switch (kind->categories) {
    case KwStatGraphKind::CategoryAxis::Always:
        return true;
    case KwStatGraphKind::CategoryAxis::LineLabels:
        // For this kind the answer depends on the user's option, so it can change while the graph
        // kind stays the same.
        return m_lineGraphUseLabelsForX;
    case KwStatGraphKind::CategoryAxis::Never:
        break;
    }
    return false;
}

void writeOptionStat3(QDataStream &stream, KwOptionStat3 &o)
{
    // The object takes the tag of the block being written, which the const overload cannot do.
    o.setStreamTag(statStreamTag);
    // The cast picks the const overload; without it this function would call itself without end.
    writeOptionStat3(stream, static_cast<const KwOptionStat3 &>(o));
}

void writeOptionStat3(QDataStream &stream, const KwOptionStat3 &o)
{
    // The tag and the name go out as QString because the reader takes them as QString. From here
    // on the order is the stored format and has to match readOptionStat3 field by field.
    stream << QString(statStreamTag) << QString(statClassName) << statStreamVersion << o.generalTitle()
           << o.generalTitleEqn() << o.generalTitleFont() << o.generalAncillaryFont()
           << o.generalShowLegend() << o.generalLegendFont() << o.lineGraphUseLabelsForX()
           << o.barColDeleteGap() << o.barColWidthRatio() << qint32(o.pieGraphSectorShow())
           << qint32(o.pieGraphDisplayType()) << o.pieGraphAngledText() << qint32(o.boxPlotStatType())
           << o.boxPlotShowOutliers() << o.boxPlotDifferentiateOutliers()
           << o.boxPlotShowConfidenceIntervalNZ() << qint32(o.cfPlotShowFreq()) << o.cfPlotShowDots()
           << o.scatterGraphJoinDots() << o.residualsGraphJoinDots() << qint32(o.histogramNumberGroups())
           << o.histogramWidth() << qint32(o.histogramShowFreq()) << o.stemLeafSortDataRight()
           << o.stemLeafSortDataLeft() << o.stemLeafRoundLeaf() << o.stemLeafAllowSplit()
           << o.stemLeafHigh() << o.stemLeafLow() << qint32(o.stemLeafNumStems()) << o.stemLeafReverse()
           << o.freqPolyShowEnds() << qint32(o.pictoOrientate()) << qint32(o.savedGraphWidth())
           << qint32(o.savedGraphHeight());
    writeOptionPlane5(stream, o.plane());
    // All data sets are written, used or not, so the reader needs no count and goes by the version
    // instead.
    for (const KwOptionDataSet &d : o.dataSets())
        writeOptionDataSet(stream, d);
    for (bool flag : o.extraStatColumns())
        stream << flag;
    // These came with later versions and stand in the order of the reader's version tests; a new
    // field belongs after them and before the closing text.
    stream << o.stemLeafSpaces() << o.cfPlotShowArrow() << o.histogramAutoStartGroups()
           << o.histogramStartGroups() << o.useLabelBasedAxes() << o.linkGraphAddArrow()
           << QLatin1Char('/') + QString(statClassName) + QLatin1Char('/');
}

void readOptionStat3(QDataStream &stream, KwOptionStat3 &options, qint32 *versionRead)
{
    // Set at once, so every early return below reports version 0.
    if (versionRead)
        *versionRead = 0;
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return;
    // The tag is kept even when it is not ours, so the caller can see from the options what the
    // stream held. The tag has then already been taken from the stream.
    options.setStreamTag(tag);
    if (tag != statStreamTag)
        return;
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != statClassName)
        return;
    qint32 version = 0;
    stream >> version;
    // Reported before the fields are read, so a version other than 0 does not prove that the
    // options took the block.
    if (versionRead)
        *versionRead = version;

    // The options take the block only when it read whole.
    KwOptionStat3 o = options;
    StreamIn in{stream};
    if (version >= 1) {
        in >> o.m_generalTitle >> o.m_generalTitleEqn >> o.m_generalTitleFont >> o.m_generalAncillaryFont
           >> o.m_generalShowLegend >> o.m_generalLegendFont >> o.m_lineGraphUseLabelsForX
           >> o.m_barColDeleteGap >> o.m_barColWidthRatio >> o.m_pieGraphSectorShow
           >> o.m_pieGraphDisplayType >> o.m_pieGraphAngledText >> o.m_boxPlotStatType
           >> o.m_boxPlotShowOutliers >> o.m_boxPlotDifferentiateOutliers
           >> o.m_boxPlotShowConfidenceIntervalNZ >> o.m_cfPlotShowFreq >> o.m_cfPlotShowDots
           >> o.m_scatterGraphJoinDots >> o.m_residualsGraphJoinDots >> o.m_histogramNumberGroups
           >> o.m_histogramWidth >> o.m_histogramShowFreq >> o.m_stemLeafSortDataRight
           >> o.m_stemLeafSortDataLeft >> o.m_stemLeafRoundLeaf >> o.m_stemLeafAllowSplit
           >> o.m_stemLeafHigh >> o.m_stemLeafLow >> o.m_stemLeafNumStems >> o.m_stemLeafReverse
           >> o.m_freqPolyShowEnds >> o.m_pictoOrientate >> o.m_savedGraphWidth >> o.m_savedGraphHeight;
        // The plane reader reports failure through its result as well as the stream, and either
        // one leaves the options as they were, apart from the tag.
        if (stream.status() != QDataStream::Ok || !readOptionPlane5(stream, o.m_plane))
            return;
        // Blocks before version 3 hold six data sets; reading more would run into the flags that
        // follow. The remaining sets keep the values they had.
        const int sets = version >= 3 ? KwOptionStat3::DataSetCount : 6;
        for (int i = 0; i < sets && stream.status() == QDataStream::Ok; ++i)
            readOptionDataSet(stream, o.m_dataSets[i]);
        for (bool &flag : o.m_extraStatColumns)
            in >> flag;
    }
    // Each test stands for fields added in that version. A version 5 block gives the stem spaces
    // and the arrow, while the histogram start and the two fields after it keep the values held.
    if (version >= 2)
        in >> o.m_stemLeafSpaces;
    if (version >= 4)
        in >> o.m_cfPlotShowArrow;
    if (version >= 6)
        in >> o.m_histogramAutoStartGroups >> o.m_histogramStartGroups;
    if (version >= 7)
        in >> o.m_useLabelBasedAxes >> o.m_linkGraphAddArrow;
    // The closing text is read so that a block cut off before its end shows up as a failed status,
    // and so that the stream stands after the block.
    QString closing;
    in >> closing;
    if (stream.status() != QDataStream::Ok)
        return;
    // Plain assignment is enough here: the copy was made after the tag was stored, so the tag,
    // name and resolutions are already this object's own.
    options = o;
}
