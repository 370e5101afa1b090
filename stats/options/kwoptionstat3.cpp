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

const QLatin1String statStreamTag("KwS3");
const QLatin1String statClassName("KwOptionStat3");
constexpr qint32 statStreamVersion = 8;
constexpr qint32 dataSetStreamVersion = 3;
// Counts of sector records beyond this are damage: a pie has far fewer sectors.
constexpr qint32 maxSectorRecords = 10000;

QString dataSetKey(int index)
{
    return QStringLiteral("DataSet%1").arg(index);
}

QString dataSetGroup(const QString &group, int index)
{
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
    static const KwFieldTable<L> table = {
        {"pen", &L::pen},
        {"brush", &L::brush},
        {"transparency", &L::transparency},
        {"num", &L::num},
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
    GraphType = 20;
    Column[0] = Column[1] = Column[2] = -1;
    PointType = 3;
    PointSize = 5;
    AutoBrush = true;
    HighlightType = 3;
    HighlightLineColor = QColor(0, 147, 0);
    HighlightBrushColor = tintColor(HighlightLineColor, 0.5);
    AutoHighlightBrush = true;
    HighlightSize = 7;
    Transparency = 150;
    ignored = false;
    m_hidden = false;
    RegressionModel = 0;
    SmoothingType = 1;
    ShowLine = true;
    ShowPoints = true;
    FillGaps = true;
    CycleLen = 4;
    ShowLines = true;
    ShowResiduals = true;
    BoxplotLevel = 1.0;
    BoxplotWidth = 1.0;
    AutoBoxplot = true;
    dsPen = KwPen(QColor(Qt::black));
    dsPen.setPoints(0.5);
    dsBrush = QBrush(QColor(Qt::black), Qt::SolidPattern);
}

void KwOptionDataSet::assign(const KwOptionDataSet &other)
{
    const QString name = className();
    *this = other;
    setClassName(name);
}

int KwOptionDataSet::variableCount() const
{
    switch (GraphType) {
    case 5:
    case 12:
    case 23:
    case 25:
        return 2;
    case 13:
        return 3;
    default:
        return 1;
    }
}

bool KwOptionDataSet::isComplete() const
{
    for (int i = 0; i < variableCount(); ++i) {
        if (Column[i] == -1)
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
        for (int i = 0; i < 3; ++i)
            rows.append({QStringLiteral("Column[%1]").arg(i), [i](D &d) { return KwFieldRef(&d.Column[i]); }});
        rows += {
            {"PointType", &D::PointType, held},
            {"PointSize", &D::PointSize, held},
            {"dsPen", &D::dsPen, held},
            {"dsBrush", &D::dsBrush, held},
            {"AutoBrush", &D::AutoBrush, held},
            {"HighlightLineColor", &D::HighlightLineColor, held},
            {"HighlightBrushColor", &D::HighlightBrushColor, held},
            {"AutoHighlightBrush", &D::AutoHighlightBrush},
            {"HighlightSize", &D::HighlightSize, held},
            {"Transparency", &D::Transparency, held},
            {"_ignored", &D::ignored},
            {"ShowLine", &D::ShowLine, held},
            {"ShowPoints", &D::ShowPoints, held},
            {"FillGaps", &D::FillGaps, held},
            {"CycleLen", &D::CycleLen, held},
            {"ShowLines", &D::ShowLines, held},
            {"ShowResiduals", &D::ShowResiduals, held},
            {"BoxplotLevel", &D::BoxplotLevel},
            {"BoxplotWidth", &D::BoxplotWidth},
            {"AutoBoxplot", &D::AutoBoxplot},
            {"GraphType", &D::GraphType},
            {"HighlightType", &D::HighlightType},
            {"RegressionModel", &D::RegressionModel, held},
            {"SmoothingType", &D::SmoothingType, held},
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
        for (int &c : Column) {
            if (c < -1 || c > 25)
                c = -1;
        }
    }

    int count = int(sectors.size());
    record.exchangeInt(QStringLiteral("suppSize"), &count, mode);
    if (isReadMode(mode)) {
        count = qBound(0, count, int(maxSectorRecords));
        sectors.clear();
        // Keys a later sector lacks keep the previous sector's values.
        KwLogPenBrush working;
        for (int i = 0; i < count; ++i) {
            const QString key = QLatin1Char('~') + numberToText(i);
            if (record.contains(key)) {
                working.setClassName(key);
                working.fromRecordText(record.value(key));
            }
            sectors.append(working);
        }
        return;
    }
    for (int i = 0; i < sectors.size(); ++i) {
        const QString key = QLatin1Char('~') + numberToText(i);
        sectors[i].setClassName(key);
        exchangeObject(record, key, sectors[i], mode);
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
    stream << qint32(d.GraphType) << qint32(d.Column[0]) << qint32(d.Column[1])
           << qint32(d.Column[2]) << qint32(d.PointType) << qint32(d.PointSize);
    writePen(stream, d.dsPen);
    stream << d.dsBrush << d.AutoBrush << qint32(d.HighlightType) << d.HighlightLineColor
           << d.HighlightBrushColor << d.AutoHighlightBrush << qint32(d.HighlightSize)
           << qint32(d.Transparency) << d.ignored << qint32(d.RegressionModel)
           << qint32(d.SmoothingType) << d.ShowLine << d.ShowPoints << d.FillGaps
           << qint32(d.CycleLen) << d.ShowLines << d.ShowResiduals << d.BoxplotLevel
           << d.BoxplotWidth << d.AutoBoxplot << qint32(d.sectors.size());
    for (const KwLogPenBrush &sector : d.sectors) {
        writePen(stream, sector.pen);
        stream << sector.brush << qint32(sector.transparency) << qint32(sector.num);
    }
}

void readOptionDataSet(QDataStream &stream, KwOptionDataSet &d)
{
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version < 3)
        return;
    bool complete = false;
    stream >> complete;
    if (!complete) {
        d.Column[0] = d.Column[1] = d.Column[2] = -1;
        return;
    }
    StreamIn in{stream};
    in >> d.GraphType >> d.Column[0] >> d.Column[1] >> d.Column[2] >> d.PointType >> d.PointSize;
    // Column slots outside -1..25 are damage: such a slot is not assigned.
    for (int &c : d.Column) {
        if (c < -1 || c > 25)
            c = -1;
    }
    in.pen(d.dsPen, false);
    readQtBrush(stream, d.dsBrush);
    in >> d.AutoBrush >> d.HighlightType >> d.HighlightLineColor >> d.HighlightBrushColor
       >> d.AutoHighlightBrush >> d.HighlightSize >> d.Transparency >> d.ignored
       >> d.RegressionModel >> d.SmoothingType >> d.ShowLine >> d.ShowPoints >> d.FillGaps
       >> d.CycleLen >> d.ShowLines >> d.ShowResiduals >> d.BoxplotLevel >> d.BoxplotWidth
       >> d.AutoBoxplot;
    int count = 0;
    in >> count;
    d.sectors.clear();
    // A sector record holds at least its two ints: more than the bytes left is damage.
    const QIODevice *device = stream.device();
    const qint64 left = device && !device->isSequential() ? device->bytesAvailable() : -1;
    if (stream.status() != QDataStream::Ok || count < 0 || count > maxSectorRecords
        || (left >= 0 && qint64(count) * 8 > left)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        KwLogPenBrush sector;
        in.pen(sector.pen, false);
        readQtBrush(stream, sector.brush);
        in >> sector.transparency >> sector.num;
        d.sectors.append(sector);
    }
}

// ---------------------------------------------------------------- options

KwOptionStat3::KwOptionStat3()
    : StemLeaf_High(QStringLiteral("H"))
    , StemLeaf_Low(QStringLiteral("L"))
    , stemFont(defaultTextFont())
    , stemFontColor(Qt::black)
{
    setClassName(statClassName);
    for (int i = 0; i < DataSetCount; ++i)
        DataSet[i].setClassName(dataSetKey(i));
}

void KwOptionStat3::assign(const KwOptionStat3 &other)
{
    const QString tag = m_streamTag;
    const int clipboard = clipboardResolution;
    const int document = documentResolution;
    const int save = saveResolution;
    const QString name = className();
    *this = other;
    m_streamTag = tag;
    clipboardResolution = clipboard;
    documentResolution = document;
    saveResolution = save;
    setClassName(name);
}

void KwOptionStat3::setFonts(const QFont &f)
{
    General_TitleFont = f;
    General_AncillaryFont = f;
    General_LegendFont = f;
    stemFont = f;
    Plane.setAxisFonts(f);
}

void KwOptionStat3::setFonts(const QFont &f, const QColor &colour)
{
    General_TitleFont = f;
    General_AncillaryFont = f;
    General_LegendFont = f;
    stemFont = f;
    titleColor = ancillaryColor = legendColor = stemFontColor = colour;
    Plane.setAxisFontsAndColours(f, colour);
}

QFont KwOptionStat3::font() const
{
    return Plane.xScaleFont();
}

void KwOptionStat3::setDefaults()
{
    // The plane's axes and the data sets read some forty groups, through one opening.
    const KwSettingsReadBatch oneOpening;
    static const QColor setColours[6] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 128, 0),
                                         QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128)};
    static const int setPoints[6] = {3, 4, 1, 6, 5, 2};
    for (int i = 0; i < DataSetCount; ++i) {
        KwOptionDataSet &d = DataSet[i];
        d.setDefaults();
        if (i < 6) {
            d.dsPen.setColor(setColours[i]);
            d.dsBrush.setColor(tintColor(setColours[i], 0.5));
            d.PointType = setPoints[i];
        }
        d.GraphType = 20;
        d.RegressionModel = 0;
        d.BoxplotWidth = 0.8;
        d.BoxplotLevel = i + 0.5;
    }
    for (bool &flag : ExtraStatColumns)
        flag = false;
    General_Title.clear();
    BarCol_WidthRatio = 0.4;
    Histogram_Width = -1.0;
    General_TitleEqn = false;
    General_ShowLegend = false;
    LineGraph_UseLabelsForX = true;
    BarCol_DeleteGap = false;
    PieGraph_SectorShow = 0;
    PieGraph_DisplayType = 0;
    PieGraph_AngledText = false;
    BoxPlot_StatType = 0;
    BoxPlot_ShowOutliers = true;
    BoxPlot_DifferentiateOutliers = true;
    BoxPlot_ShowConfidenceIntervalNZ = false;
    CFPlot_ShowFreq = 0;
    CFPlot_ShowDots = false;
    CFPlot_ShowArrow = true;
    ScatterGraph_JoinDots = false;
    ResidualsGraph_JoinDots = true;
    Histogram_NumberGroups = 12;
    Histogram_AutoStartGroups = true;
    Histogram_StartGroups = 0.0;
    Histogram_ShowFreq = 0;
    UseLabelBasedAxes = false;
    StemLeaf_SortDataRight = false;
    StemLeaf_SortDataLeft = false;
    StemLeaf_RoundLeaf = true;
    StemLeaf_AllowSplit = false;
    StemLeaf_High = QStringLiteral("H");
    StemLeaf_Low = QStringLiteral("L");
    StemLeaf_NumStems = 12;
    StemLeaf_Reverse = false;
    StemLeaf_Spaces = false;
    LinkGraph_AddArrow = false;
    FreqPoly_ShowEnds = true;
    Picto_Orientate = 0;
    Saved_GraphWidth = 11859;
    Saved_GraphHeight = -9141;
    m_drawingScale = 1.0;
    General_TitleFont = defaultTextFont();
    General_TitleFont.setPointSize(15);
    General_LegendFont = defaultTextFont();
    General_AncillaryFont = defaultTextFont();
    titleColor = legendColor = ancillaryColor = QColor(Qt::black);
    Plane.setDefaults(4, QStringLiteral("Plane"));
    readSettings(QStringLiteral("KwS"));
}

const KwFieldTable<KwOptionStat3> &KwOptionStat3::fieldTable()
{
    using S = KwOptionStat3;
    static const KwFieldTable<S> table = [] {
        const KwSetting text(defaultTextFont());
        const KwSetting black{QColor(Qt::black)};
        const auto settingsOnly = KwField<S>::SettingsOnly;
        KwFieldTable<S> rows = {
            {"General_Title", &S::General_Title},
            {"General_TitleEqn", &S::General_TitleEqn, KwSetting(false)},
            {"General_TitleFont", &S::General_TitleFont, text},
            {"General_TitleFont_Color", &S::titleColor, black, settingsOnly},
            {"General_AncillaryFont", &S::General_AncillaryFont, text},
            {"General_AncillaryFont_Color", &S::ancillaryColor, black, settingsOnly},
            {"General_ShowLegend", &S::General_ShowLegend, KwSetting(false)},
            {"General_LegendFont", &S::General_LegendFont, text},
            {"General_LegendFont_Color", &S::legendColor, black, settingsOnly},
            {"General_StartGraphType", &S::startGraphType, KwSetting(20).range(0, 26), settingsOnly},
            {"LineGraph_UseLabelsForX", &S::LineGraph_UseLabelsForX},
            {"BarCol_DeleteGap", &S::BarCol_DeleteGap, KwSetting(false)},
            {"BarCol_WidthRatio", &S::BarCol_WidthRatio, KwSetting(0.4).range(0.01, 0.5)},
            {"PieGraph_SectorShow", &S::PieGraph_SectorShow, KwSetting(0)},
            {"PieGraph_DisplayType", &S::PieGraph_DisplayType, KwSetting(0)},
            {"PieGraph_AngledText", &S::PieGraph_AngledText, KwSetting(true)},
            {"BoxPlot_StatType", &S::BoxPlot_StatType, KwSetting(0)},
            {"BoxPlot_ShowOutliers", &S::BoxPlot_ShowOutliers, KwSetting(true)},
            {"BoxPlot_DifferentiateOutliers", &S::BoxPlot_DifferentiateOutliers, KwSetting(true)},
            {"BoxPlot_ShowConfidenceIntervalNZ", &S::BoxPlot_ShowConfidenceIntervalNZ, KwSetting(false)},
            {"CFPlot_ShowFreq", &S::CFPlot_ShowFreq, KwSetting(0)},
            {"CFPlot_ShowDots", &S::CFPlot_ShowDots, KwSetting(false)},
            {"ScatterGraph_JoinDots", &S::ScatterGraph_JoinDots, KwSetting(false)},
            {"ResidualsGraph_JoinDots", &S::ResidualsGraph_JoinDots, KwSetting(true)},
            {"Histogram_NumberGroups", &S::Histogram_NumberGroups, KwSetting(10)},
            {"Histogram_Width", &S::Histogram_Width, KwSetting(5.0)},
            {"Histogram_ShowFreq", &S::Histogram_ShowFreq, KwSetting(0)},
            // One settings key holds both sorting switches (readSettings copies it over).
            {"StemLeaf_SortDataRight", &S::StemLeaf_SortDataRight, KwSetting(true).named("StemLeaf_SortData")},
            {"StemLeaf_SortDataLeft", &S::StemLeaf_SortDataLeft},
            {"StemLeaf_RoundLeaf", &S::StemLeaf_RoundLeaf, KwSetting(false)},
            {"StemLeaf_AllowSplit", &S::StemLeaf_AllowSplit, KwSetting(false)},
            {"StemLeaf_High", &S::StemLeaf_High, KwSetting("H")},
            {"StemLeaf_Low", &S::StemLeaf_Low, KwSetting("L")},
            {"StemLeaf_NumStems", &S::StemLeaf_NumStems, KwSetting(15)},
            {"StemLeaf_Reverse", &S::StemLeaf_Reverse, KwSetting(false)},
            {"StemLeaf_Font", &S::stemFont, text, settingsOnly},
            {"StemLeaf_FontColor", &S::stemFontColor, black, settingsOnly},
            {"FreqPoly_ShowEnds", &S::FreqPoly_ShowEnds, KwSetting(true)},
            {"Picto_Orientate", &S::Picto_Orientate, KwSetting(0)},
            {"Saved_GraphWidth", &S::Saved_GraphWidth},
            {"Saved_GraphHeight", &S::Saved_GraphHeight},
            {"StemLeaf_Spaces", &S::StemLeaf_Spaces, KwSetting(false)},
            {"CFPlot_ShowArrow", &S::CFPlot_ShowArrow, KwSetting(false)},
            {"Histogram_AutoStartGroups", &S::Histogram_AutoStartGroups, KwSetting(true)},
            {"Histogram_StartGroups", &S::Histogram_StartGroups, KwSetting(0.0)},
            {"UseLabelBasedAxes", &S::UseLabelBasedAxes, KwSetting(false)},
            {"LinkGraph_AddArrow", &S::LinkGraph_AddArrow, KwSetting(false)},
            {"Resolution_Clipboard", &S::clipboardResolution, KwSetting(300), settingsOnly},
            {"Resolution_SaveAs", &S::saveResolution, KwSetting(72), settingsOnly},
            {"Resolution_OLE", &S::documentResolution, KwSetting(300), settingsOnly},
        };
        for (int i = 0; i < ColumnCount; ++i) {
            rows.append({QStringLiteral("ExtraStatColumns%1").arg(i),
                         [i](S &o) { return KwFieldRef(&o.ExtraStatColumns[i]); }});
        }
        return rows;
    }();
    return table;
}

void KwOptionStat3::readSettings(const QString &group)
{
    const KwSettingsReadBatch oneOpening;
    KwFields::loadSettings(fieldTable(), *this, group);
    StemLeaf_SortDataLeft = StemLeaf_SortDataRight;
    {
        KwSettingsReader reader;
        QSettings &s = reader.settings();
        s.beginGroup(group);
        KwStatCompatibility *compatibility = KwStatCompatibility::instance();
        compatibility->setQuartileMethod(s.value(QStringLiteral("CalcQuartile"), 0).toInt());
        compatibility->setPercentileMethod(s.value(QStringLiteral("CalcPercentile"), 0).toInt());
        compatibility->setSeasonalisedMethod(s.value(QStringLiteral("CalcSeasonalised"), 0).toInt());
        compatibility->setShowSampleSD(s.value(QStringLiteral("ShowSampleSD"), true).toBool());
    }

    Plane.loadSettings(group);
    for (int i = 0; i < DataSetCount; ++i) {
        DataSet[i].readSettings(dataSetGroup(group, i));
        DataSet[i].GraphType = startGraphType;
    }
}

void KwOptionStat3::writeSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
    {
        QSettings s;
        s.beginGroup(group);
        const KwStatCompatibility *compatibility = KwStatCompatibility::instance();
        s.setValue(QStringLiteral("CalcQuartile"), compatibility->quartileMethod());
        s.setValue(QStringLiteral("CalcPercentile"), compatibility->percentileMethod());
        s.setValue(QStringLiteral("CalcSeasonalised"), compatibility->seasonalisedMethod());
        s.setValue(QStringLiteral("ShowSampleSD"), compatibility->showSampleSD());
        s.endGroup();
        s.sync();
    }

    Plane.saveSettings(group);
    for (int i = 0; i < DataSetCount; ++i)
        DataSet[i].writeSettings(dataSetGroup(group, i));
}

void KwOptionStat3::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    exchangeObject(record, QStringLiteral("Plane"), Plane, mode);
    for (int i = 0; i < DataSetCount; ++i)
        exchangeObject(record, dataSetKey(i), DataSet[i], mode);
}

QByteArray KwOptionStat3::unstreamedLook() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QColor &colour : {titleColor, ancillaryColor, legendColor, stemFontColor})
        stream << quint64(colour.rgba64());
    for (const KwOptionAxis5 *axis : {&Plane.xOpt(), &Plane.yOpt(), &Plane.sOpt()}) {
        for (const QColor &colour : axis->textColours())
            stream << quint64(colour.rgba64());
    }
    stream << stemFont.toString();
    return bytes;
}

int KwOptionStat3::maxDataSets() const
{
    switch (DataSet[0].GraphType) {
    case 3:
    case 24:
        return 1;
    case 7:
    case 14:
        return 2;
    default:
        return DataSetCount;
    }
}

KwOptionDataSet &KwOptionStat3::firstCompleteDataSet()
{
    for (KwOptionDataSet &d : DataSet) {
        if (d.isComplete())
            return d;
    }
    return DataSet[0];
}

const KwOptionDataSet &KwOptionStat3::firstCompleteDataSet() const
{
    for (const KwOptionDataSet &d : DataSet) {
        if (d.isComplete())
            return d;
    }
    return DataSet[0];
}

bool KwOptionStat3::usesColumn(int column) const
{
    for (const KwOptionDataSet &d : DataSet) {
        for (int i = 0; i < d.variableCount(); ++i) {
            if (d.Column[i] == column)
                return true;
        }
    }
    return false;
}

bool KwOptionStat3::assignColumnToFreeSlot(int column)
{
    if (column > 25)
        return false;
    for (KwOptionDataSet &d : DataSet) {
        for (int i = 0; i < d.variableCount(); ++i) {
            if (d.Column[i] == -1) {
                d.Column[i] = column;
                return true;
            }
        }
    }
    return false;
}

bool KwOptionStat3::usesCategoryAxis(int graphKind) const
{
    switch (graphKind) {
    case 1:
    case 10:
    case 16:
    case 17:
        return true;
    case 4:
        return LineGraph_UseLabelsForX;
    default:
        return false;
    }
}

void writeOptionStat3(QDataStream &stream, KwOptionStat3 &o)
{
    o.setStreamTag(statStreamTag);
    writeOptionStat3(stream, static_cast<const KwOptionStat3 &>(o));
}

void writeOptionStat3(QDataStream &stream, const KwOptionStat3 &o)
{
    stream << QString(statStreamTag) << QString(statClassName) << statStreamVersion << o.General_Title
           << o.General_TitleEqn << o.General_TitleFont << o.General_AncillaryFont
           << o.General_ShowLegend << o.General_LegendFont << o.LineGraph_UseLabelsForX
           << o.BarCol_DeleteGap << o.BarCol_WidthRatio << qint32(o.PieGraph_SectorShow)
           << qint32(o.PieGraph_DisplayType) << o.PieGraph_AngledText << qint32(o.BoxPlot_StatType)
           << o.BoxPlot_ShowOutliers << o.BoxPlot_DifferentiateOutliers
           << o.BoxPlot_ShowConfidenceIntervalNZ << qint32(o.CFPlot_ShowFreq) << o.CFPlot_ShowDots
           << o.ScatterGraph_JoinDots << o.ResidualsGraph_JoinDots << qint32(o.Histogram_NumberGroups)
           << o.Histogram_Width << qint32(o.Histogram_ShowFreq) << o.StemLeaf_SortDataRight
           << o.StemLeaf_SortDataLeft << o.StemLeaf_RoundLeaf << o.StemLeaf_AllowSplit
           << o.StemLeaf_High << o.StemLeaf_Low << qint32(o.StemLeaf_NumStems) << o.StemLeaf_Reverse
           << o.FreqPoly_ShowEnds << qint32(o.Picto_Orientate) << qint32(o.Saved_GraphWidth)
           << qint32(o.Saved_GraphHeight);
    writeOptionPlane5(stream, o.Plane);
    for (const KwOptionDataSet &d : o.DataSet)
        writeOptionDataSet(stream, d);
    for (bool flag : o.ExtraStatColumns)
        stream << flag;
    stream << o.StemLeaf_Spaces << o.CFPlot_ShowArrow << o.Histogram_AutoStartGroups
           << o.Histogram_StartGroups << o.UseLabelBasedAxes << o.LinkGraph_AddArrow
           << QLatin1Char('/') + QString(statClassName) + QLatin1Char('/');
}

void readOptionStat3(QDataStream &stream, KwOptionStat3 &options, qint32 *versionRead)
{
    if (versionRead)
        *versionRead = 0;
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return;
    options.setStreamTag(tag);
    if (tag != statStreamTag)
        return;
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != statClassName)
        return;
    qint32 version = 0;
    stream >> version;
    if (versionRead)
        *versionRead = version;

    // The options take the block only when it read whole.
    KwOptionStat3 o = options;
    StreamIn in{stream};
    if (version >= 1) {
        in >> o.General_Title >> o.General_TitleEqn >> o.General_TitleFont >> o.General_AncillaryFont
           >> o.General_ShowLegend >> o.General_LegendFont >> o.LineGraph_UseLabelsForX
           >> o.BarCol_DeleteGap >> o.BarCol_WidthRatio >> o.PieGraph_SectorShow
           >> o.PieGraph_DisplayType >> o.PieGraph_AngledText >> o.BoxPlot_StatType
           >> o.BoxPlot_ShowOutliers >> o.BoxPlot_DifferentiateOutliers
           >> o.BoxPlot_ShowConfidenceIntervalNZ >> o.CFPlot_ShowFreq >> o.CFPlot_ShowDots
           >> o.ScatterGraph_JoinDots >> o.ResidualsGraph_JoinDots >> o.Histogram_NumberGroups
           >> o.Histogram_Width >> o.Histogram_ShowFreq >> o.StemLeaf_SortDataRight
           >> o.StemLeaf_SortDataLeft >> o.StemLeaf_RoundLeaf >> o.StemLeaf_AllowSplit
           >> o.StemLeaf_High >> o.StemLeaf_Low >> o.StemLeaf_NumStems >> o.StemLeaf_Reverse
           >> o.FreqPoly_ShowEnds >> o.Picto_Orientate >> o.Saved_GraphWidth >> o.Saved_GraphHeight;
        if (stream.status() != QDataStream::Ok || !readOptionPlane5(stream, o.Plane))
            return;
        const int sets = version >= 3 ? KwOptionStat3::DataSetCount : 6;
        for (int i = 0; i < sets && stream.status() == QDataStream::Ok; ++i)
            readOptionDataSet(stream, o.DataSet[i]);
        for (bool &flag : o.ExtraStatColumns)
            in >> flag;
    }
    if (version >= 2)
        in >> o.StemLeaf_Spaces;
    if (version >= 4)
        in >> o.CFPlot_ShowArrow;
    if (version >= 6)
        in >> o.Histogram_AutoStartGroups >> o.Histogram_StartGroups;
    if (version >= 7)
        in >> o.UseLabelBasedAxes >> o.LinkGraph_AddArrow;
    QString closing;
    in >> closing;
    if (stream.status() != QDataStream::Ok)
        return;
    options = o;
}
