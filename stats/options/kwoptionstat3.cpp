#include "stats/options/kwoptionstat3.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

using namespace KwOptionStorage;


namespace {

const QLatin1String statStreamTag("KwS3");
const QLatin1String statClassName("KwOptionStat3");
constexpr qint32 statStreamVersion = 7;
constexpr qint32 dataSetStreamVersion = 3;
// Counts of sector records beyond this are damage: a pie has far fewer sectors.
constexpr qint32 maxSectorRecords = 10000;

QBrush statSettingBrush(const QSettings &s, const char *key, const QBrush &fallback)
{
    const QVariant value = s.value(QLatin1String(key));
    return value.userType() == QMetaType::QBrush ? value.value<QBrush>() : fallback;
}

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

void KwLogPenBrush::exchangeValues(KwRecord &record, int mode)
{
    record.exchangePen(QStringLiteral("pen"), &pen, mode);
    record.exchangeBrush(QStringLiteral("brush"), &brush, mode);
    record.exchangeInt(QStringLiteral("transparency"), &transparency, mode);
    record.exchangeInt(QStringLiteral("num"), &num, mode);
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
    hidden = false;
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

void KwOptionDataSet::exchangeValues(KwRecord &record, int mode)
{
    for (int i = 0; i < 3; ++i)
        record.exchangeInt(QStringLiteral("Column[%1]").arg(i), &Column[i], mode);
    record.exchangeInt(QStringLiteral("PointType"), &PointType, mode);
    record.exchangeInt(QStringLiteral("PointSize"), &PointSize, mode);
    record.exchangePen(QStringLiteral("dsPen"), &dsPen, mode);
    record.exchangeBrush(QStringLiteral("dsBrush"), &dsBrush, mode);
    record.exchangeBool(QStringLiteral("AutoBrush"), &AutoBrush, mode);
    record.exchangeColor(QStringLiteral("HighlightLineColor"), &HighlightLineColor, mode);
    record.exchangeColor(QStringLiteral("HighlightBrushColor"), &HighlightBrushColor, mode);
    record.exchangeBool(QStringLiteral("AutoHighlightBrush"), &AutoHighlightBrush, mode);
    record.exchangeInt(QStringLiteral("HighlightSize"), &HighlightSize, mode);
    record.exchangeInt(QStringLiteral("Transparency"), &Transparency, mode);
    record.exchangeBool(QStringLiteral("_ignored"), &ignored, mode);
    record.exchangeBool(QStringLiteral("ShowLine"), &ShowLine, mode);
    record.exchangeBool(QStringLiteral("ShowPoints"), &ShowPoints, mode);
    record.exchangeBool(QStringLiteral("FillGaps"), &FillGaps, mode);
    record.exchangeInt(QStringLiteral("CycleLen"), &CycleLen, mode);
    record.exchangeBool(QStringLiteral("ShowLines"), &ShowLines, mode);
    record.exchangeBool(QStringLiteral("ShowResiduals"), &ShowResiduals, mode);
    record.exchangeDouble(QStringLiteral("BoxplotLevel"), &BoxplotLevel, mode);
    record.exchangeDouble(QStringLiteral("BoxplotWidth"), &BoxplotWidth, mode);
    record.exchangeBool(QStringLiteral("AutoBoxplot"), &AutoBoxplot, mode);
    record.exchangeInt(QStringLiteral("GraphType"), &GraphType, mode);
    record.exchangeInt(QStringLiteral("HighlightType"), &HighlightType, mode);
    record.exchangeInt(QStringLiteral("RegressionModel"), &RegressionModel, mode);
    record.exchangeInt(QStringLiteral("SmoothingType"), &SmoothingType, mode);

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
    QSettings s;
    s.beginGroup(group);
    PointType = s.value(QStringLiteral("PointType"), PointType).toInt();
    PointSize = s.value(QStringLiteral("PointSize"), PointSize).toInt();
    dsPen = settingPen(s, "dsPen", dsPen);
    dsBrush = statSettingBrush(s, "dsBrush", dsBrush);
    AutoBrush = s.value(QStringLiteral("AutoBrush"), AutoBrush).toBool();
    HighlightLineColor = settingColor(s, "HighlightLineColor", HighlightLineColor);
    HighlightBrushColor = settingColor(s, "HighlightBrushColor", HighlightBrushColor);
    HighlightSize = s.value(QStringLiteral("HighlightSize"), HighlightSize).toInt();
    Transparency = s.value(QStringLiteral("Transparency"), Transparency).toInt();
    RegressionModel = s.value(QStringLiteral("RegressionModel"), RegressionModel).toInt();
    SmoothingType = s.value(QStringLiteral("SmoothingType"), SmoothingType).toInt();
    ShowLine = s.value(QStringLiteral("ShowLine"), ShowLine).toBool();
    ShowPoints = s.value(QStringLiteral("ShowPoints"), ShowPoints).toBool();
    FillGaps = s.value(QStringLiteral("FillGaps"), FillGaps).toBool();
    CycleLen = s.value(QStringLiteral("CycleLen"), CycleLen).toInt();
    ShowLines = s.value(QStringLiteral("ShowLines"), ShowLines).toBool();
    ShowResiduals = s.value(QStringLiteral("ShowResiduals"), ShowResiduals).toBool();
    s.endGroup();
}

void KwOptionDataSet::writeSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("PointType"), PointType);
    s.setValue(QStringLiteral("PointSize"), PointSize);
    s.setValue(QStringLiteral("dsPen"), QVariant::fromValue(dsPen.pen()));
    s.setValue(QStringLiteral("dsBrush"), QVariant::fromValue(dsBrush));
    s.setValue(QStringLiteral("AutoBrush"), AutoBrush);
    s.setValue(QStringLiteral("HighlightLineColor"), HighlightLineColor);
    s.setValue(QStringLiteral("HighlightBrushColor"), HighlightBrushColor);
    s.setValue(QStringLiteral("HighlightSize"), HighlightSize);
    s.setValue(QStringLiteral("Transparency"), Transparency);
    s.setValue(QStringLiteral("RegressionModel"), RegressionModel);
    s.setValue(QStringLiteral("SmoothingType"), SmoothingType);
    s.setValue(QStringLiteral("ShowLine"), ShowLine);
    s.setValue(QStringLiteral("ShowPoints"), ShowPoints);
    s.setValue(QStringLiteral("FillGaps"), FillGaps);
    s.setValue(QStringLiteral("CycleLen"), CycleLen);
    s.setValue(QStringLiteral("ShowLines"), ShowLines);
    s.setValue(QStringLiteral("ShowResiduals"), ShowResiduals);
    s.endGroup();
    s.sync();
}

void writeOptionDataSet(QDataStream &stream, const KwOptionDataSet &d)
{
    stream << dataSetStreamVersion;
    const bool complete = d.isComplete();
    stream << complete;
    if (!complete)
        return;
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
    if (stream.status() != QDataStream::Ok || count < 0 || count > maxSectorRecords) {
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
    const QString tag = streamTag;
    const int clipboard = clipboardResolution;
    const int document = documentResolution;
    const int save = saveResolution;
    const QString name = className();
    *this = other;
    streamTag = tag;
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
    drawingScale = 1.0;
    General_TitleFont = defaultTextFont();
    General_TitleFont.setPointSize(15);
    General_LegendFont = defaultTextFont();
    General_AncillaryFont = defaultTextFont();
    titleColor = legendColor = ancillaryColor = QColor(Qt::black);
    Plane.setDefaults(4, QStringLiteral("Plane"));
    readSettings(QStringLiteral("KwS"));
}

void KwOptionStat3::readSettings(const QString &group)
{
    const QFont text = defaultTextFont();
    const QColor black(Qt::black);
    QSettings s;
    s.beginGroup(group);
    General_TitleEqn = settingBool(s, "General_TitleEqn", false);
    General_TitleFont = settingFont(s, "General_TitleFont", text);
    titleColor = settingColor(s, "General_TitleFont_Color", black);
    General_AncillaryFont = settingFont(s, "General_AncillaryFont", text);
    ancillaryColor = settingColor(s, "General_AncillaryFont_Color", black);
    General_ShowLegend = settingBool(s, "General_ShowLegend", false);
    General_LegendFont = settingFont(s, "General_LegendFont", text);
    legendColor = settingColor(s, "General_LegendFont_Color", black);
    startGraphType = settingInt(s, "General_StartGraphType", 20, 0, 26);
    BarCol_DeleteGap = settingBool(s, "BarCol_DeleteGap", false);
    BarCol_WidthRatio = settingDouble(s, "BarCol_WidthRatio", 0.4, 0.01, 0.5);
    PieGraph_SectorShow = s.value(QStringLiteral("PieGraph_SectorShow"), 0).toInt();
    PieGraph_DisplayType = s.value(QStringLiteral("PieGraph_DisplayType"), 0).toInt();
    PieGraph_AngledText = settingBool(s, "PieGraph_AngledText", true);
    BoxPlot_StatType = s.value(QStringLiteral("BoxPlot_StatType"), 0).toInt();
    BoxPlot_ShowOutliers = settingBool(s, "BoxPlot_ShowOutliers", true);
    BoxPlot_DifferentiateOutliers = settingBool(s, "BoxPlot_DifferentiateOutliers", true);
    BoxPlot_ShowConfidenceIntervalNZ = settingBool(s, "BoxPlot_ShowConfidenceIntervalNZ", false);
    CFPlot_ShowFreq = s.value(QStringLiteral("CFPlot_ShowFreq"), 0).toInt();
    CFPlot_ShowDots = settingBool(s, "CFPlot_ShowDots", false);
    CFPlot_ShowArrow = settingBool(s, "CFPlot_ShowArrow", false);
    ScatterGraph_JoinDots = settingBool(s, "ScatterGraph_JoinDots", false);
    ResidualsGraph_JoinDots = settingBool(s, "ResidualsGraph_JoinDots", true);
    Histogram_NumberGroups = s.value(QStringLiteral("Histogram_NumberGroups"), 10).toInt();
    Histogram_Width = s.value(QStringLiteral("Histogram_Width"), 5.0).toDouble();
    Histogram_StartGroups = s.value(QStringLiteral("Histogram_StartGroups"), 0.0).toDouble();
    Histogram_AutoStartGroups = settingBool(s, "Histogram_AutoStartGroups", true);
    Histogram_ShowFreq = s.value(QStringLiteral("Histogram_ShowFreq"), 0).toInt();
    UseLabelBasedAxes = settingBool(s, "UseLabelBasedAxes", false);
    StemLeaf_SortDataRight = StemLeaf_SortDataLeft = settingBool(s, "StemLeaf_SortData", true);
    StemLeaf_RoundLeaf = settingBool(s, "StemLeaf_RoundLeaf", false);
    StemLeaf_AllowSplit = settingBool(s, "StemLeaf_AllowSplit", false);
    StemLeaf_High = settingString(s, "StemLeaf_High", QStringLiteral("H"));
    StemLeaf_Low = settingString(s, "StemLeaf_Low", QStringLiteral("L"));
    StemLeaf_NumStems = s.value(QStringLiteral("StemLeaf_NumStems"), 15).toInt();
    StemLeaf_Reverse = settingBool(s, "StemLeaf_Reverse", false);
    StemLeaf_Spaces = settingBool(s, "StemLeaf_Spaces", false);
    stemFont = settingFont(s, "StemLeaf_Font", text);
    stemFontColor = settingColor(s, "StemLeaf_FontColor", black);
    FreqPoly_ShowEnds = settingBool(s, "FreqPoly_ShowEnds", true);
    LinkGraph_AddArrow = settingBool(s, "LinkGraph_AddArrow", false);
    Picto_Orientate = s.value(QStringLiteral("Picto_Orientate"), 0).toInt();
    KwStatCompatibility *compatibility = KwStatCompatibility::instance();
    compatibility->setQuartileMethod(s.value(QStringLiteral("CalcQuartile"), 0).toInt());
    compatibility->setPercentileMethod(s.value(QStringLiteral("CalcPercentile"), 0).toInt());
    compatibility->setSeasonalisedMethod(s.value(QStringLiteral("CalcSeasonalised"), 0).toInt());
    compatibility->setShowSampleSD(settingBool(s, "ShowSampleSD", true));
    clipboardResolution = s.value(QStringLiteral("Resolution_Clipboard"), 300).toInt();
    saveResolution = s.value(QStringLiteral("Resolution_SaveAs"), 72).toInt();
    documentResolution = s.value(QStringLiteral("Resolution_OLE"), 300).toInt();
    s.endGroup();

    Plane.loadSettings(group);
    for (int i = 0; i < DataSetCount; ++i) {
        DataSet[i].readSettings(dataSetGroup(group, i));
        DataSet[i].GraphType = startGraphType;
    }
}

void KwOptionStat3::writeSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    const auto put = [&s](const char *key, const QVariant &value) {
        s.setValue(QLatin1String(key), value);
    };
    put("General_TitleEqn", General_TitleEqn);
    put("General_TitleFont", General_TitleFont);
    put("General_TitleFont_Color", titleColor);
    put("General_AncillaryFont", General_AncillaryFont);
    put("General_AncillaryFont_Color", ancillaryColor);
    put("General_ShowLegend", General_ShowLegend);
    put("General_LegendFont", General_LegendFont);
    put("General_LegendFont_Color", legendColor);
    put("General_StartGraphType", startGraphType);
    put("BarCol_DeleteGap", BarCol_DeleteGap);
    put("BarCol_WidthRatio", BarCol_WidthRatio);
    put("PieGraph_SectorShow", PieGraph_SectorShow);
    put("PieGraph_DisplayType", PieGraph_DisplayType);
    put("PieGraph_AngledText", PieGraph_AngledText);
    put("BoxPlot_StatType", BoxPlot_StatType);
    put("BoxPlot_ShowOutliers", BoxPlot_ShowOutliers);
    put("BoxPlot_DifferentiateOutliers", BoxPlot_DifferentiateOutliers);
    put("BoxPlot_ShowConfidenceIntervalNZ", BoxPlot_ShowConfidenceIntervalNZ);
    put("CFPlot_ShowFreq", CFPlot_ShowFreq);
    put("CFPlot_ShowDots", CFPlot_ShowDots);
    put("CFPlot_ShowArrow", CFPlot_ShowArrow);
    put("ScatterGraph_JoinDots", ScatterGraph_JoinDots);
    put("ResidualsGraph_JoinDots", ResidualsGraph_JoinDots);
    put("Histogram_NumberGroups", Histogram_NumberGroups);
    put("Histogram_Width", Histogram_Width);
    put("Histogram_StartGroups", Histogram_StartGroups);
    put("Histogram_AutoStartGroups", Histogram_AutoStartGroups);
    put("Histogram_ShowFreq", Histogram_ShowFreq);
    put("UseLabelBasedAxes", UseLabelBasedAxes);
    put("StemLeaf_SortData", StemLeaf_SortDataRight);
    put("StemLeaf_RoundLeaf", StemLeaf_RoundLeaf);
    put("StemLeaf_AllowSplit", StemLeaf_AllowSplit);
    put("StemLeaf_High", StemLeaf_High);
    put("StemLeaf_Low", StemLeaf_Low);
    put("StemLeaf_NumStems", StemLeaf_NumStems);
    put("StemLeaf_Reverse", StemLeaf_Reverse);
    put("StemLeaf_Spaces", StemLeaf_Spaces);
    put("StemLeaf_Font", stemFont);
    put("StemLeaf_FontColor", stemFontColor);
    put("LinkGraph_AddArrow", LinkGraph_AddArrow);
    put("FreqPoly_ShowEnds", FreqPoly_ShowEnds);
    put("Picto_Orientate", Picto_Orientate);
    const KwStatCompatibility *compatibility = KwStatCompatibility::instance();
    put("CalcQuartile", compatibility->quartileMethod());
    put("CalcPercentile", compatibility->percentileMethod());
    put("CalcSeasonalised", compatibility->seasonalisedMethod());
    put("ShowSampleSD", compatibility->showSampleSD());
    put("Resolution_Clipboard", clipboardResolution);
    put("Resolution_SaveAs", saveResolution);
    put("Resolution_OLE", documentResolution);
    s.endGroup();
    s.sync();

    Plane.saveSettings(group);
    for (int i = 0; i < DataSetCount; ++i)
        DataSet[i].writeSettings(dataSetGroup(group, i));
}

void KwOptionStat3::exchangeValues(KwRecord &record, int mode)
{
    const auto b = [&](const char *key, bool *v) { record.exchangeBool(QLatin1String(key), v, mode); };
    const auto n = [&](const char *key, int *v) { record.exchangeInt(QLatin1String(key), v, mode); };
    const auto d = [&](const char *key, double *v) { record.exchangeDouble(QLatin1String(key), v, mode); };
    const auto t = [&](const char *key, QString *v) { record.exchangeString(QLatin1String(key), v, mode); };
    const auto f = [&](const char *key, QFont *v) { record.exchangeFont(QLatin1String(key), v, mode); };
    t("General_Title", &General_Title);
    b("General_TitleEqn", &General_TitleEqn);
    f("General_TitleFont", &General_TitleFont);
    f("General_AncillaryFont", &General_AncillaryFont);
    b("General_ShowLegend", &General_ShowLegend);
    f("General_LegendFont", &General_LegendFont);
    b("LineGraph_UseLabelsForX", &LineGraph_UseLabelsForX);
    b("BarCol_DeleteGap", &BarCol_DeleteGap);
    d("BarCol_WidthRatio", &BarCol_WidthRatio);
    n("PieGraph_SectorShow", &PieGraph_SectorShow);
    n("PieGraph_DisplayType", &PieGraph_DisplayType);
    b("PieGraph_AngledText", &PieGraph_AngledText);
    n("BoxPlot_StatType", &BoxPlot_StatType);
    b("BoxPlot_ShowOutliers", &BoxPlot_ShowOutliers);
    b("BoxPlot_DifferentiateOutliers", &BoxPlot_DifferentiateOutliers);
    b("BoxPlot_ShowConfidenceIntervalNZ", &BoxPlot_ShowConfidenceIntervalNZ);
    n("CFPlot_ShowFreq", &CFPlot_ShowFreq);
    b("CFPlot_ShowDots", &CFPlot_ShowDots);
    b("ScatterGraph_JoinDots", &ScatterGraph_JoinDots);
    b("ResidualsGraph_JoinDots", &ResidualsGraph_JoinDots);
    n("Histogram_NumberGroups", &Histogram_NumberGroups);
    d("Histogram_Width", &Histogram_Width);
    n("Histogram_ShowFreq", &Histogram_ShowFreq);
    b("StemLeaf_SortDataRight", &StemLeaf_SortDataRight);
    b("StemLeaf_SortDataLeft", &StemLeaf_SortDataLeft);
    b("StemLeaf_RoundLeaf", &StemLeaf_RoundLeaf);
    b("StemLeaf_AllowSplit", &StemLeaf_AllowSplit);
    t("StemLeaf_High", &StemLeaf_High);
    t("StemLeaf_Low", &StemLeaf_Low);
    n("StemLeaf_NumStems", &StemLeaf_NumStems);
    b("StemLeaf_Reverse", &StemLeaf_Reverse);
    b("FreqPoly_ShowEnds", &FreqPoly_ShowEnds);
    n("Picto_Orientate", &Picto_Orientate);
    n("Saved_GraphWidth", &Saved_GraphWidth);
    n("Saved_GraphHeight", &Saved_GraphHeight);
    b("StemLeaf_Spaces", &StemLeaf_Spaces);
    b("CFPlot_ShowArrow", &CFPlot_ShowArrow);
    b("Histogram_AutoStartGroups", &Histogram_AutoStartGroups);
    d("Histogram_StartGroups", &Histogram_StartGroups);
    b("UseLabelBasedAxes", &UseLabelBasedAxes);
    b("LinkGraph_AddArrow", &LinkGraph_AddArrow);
    for (int i = 0; i < ColumnCount; ++i)
        record.exchangeBool(QStringLiteral("ExtraStatColumns%1").arg(i), &ExtraStatColumns[i], mode);
    exchangeObject(record, QStringLiteral("Plane"), Plane, mode);
    for (int i = 0; i < DataSetCount; ++i)
        exchangeObject(record, dataSetKey(i), DataSet[i], mode);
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
    o.streamTag = statStreamTag;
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

void readOptionStat3(QDataStream &stream, KwOptionStat3 &options)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return;
    options.streamTag = tag;
    if (tag != statStreamTag)
        return;
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != statClassName)
        return;
    qint32 version = 0;
    stream >> version;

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
