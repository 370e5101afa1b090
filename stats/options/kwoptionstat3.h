#pragma once

#include "stats/options/kwstatgraphkind.h"

#include "graph/plane/kwoptionplane5.h"

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"
#include "foundation/util/kwstatcompatibility.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QDataStream;
class QPainter;
class QPointF;
class KwOptionDataSet;
template <class R>
struct KwField;

// The look of one pie or divided-bar sector that the user changed.
class KwLogPenBrush : public KwFileBase
{
    friend void readOptionDataSet(QDataStream &stream, KwOptionDataSet &dataSet);

public:
    KwLogPenBrush();
    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwLogPenBrush>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;

    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &value) { m_pen = value; }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &value) { m_brush = value; }
    int transparency() const { return m_transparency; }
    void setTransparency(int value) { m_transparency = value; }
    int num() const { return m_num; }
    void setNum(int value) { m_num = value; }

private:
    KwPen m_pen;
    QBrush m_brush;
    int m_transparency = 255;
    int m_num = 0;
};

// One data set of a statistics graph: its columns, graph kind and look.
class KwOptionDataSet : public KwFileBase
{
    // The stream readers fill the fields in place, in the block's order.
    friend void readOptionDataSet(QDataStream &stream, KwOptionDataSet &dataSet);

public:
    KwOptionDataSet();
    void setDefaults();
    void assign(const KwOptionDataSet &other);
    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionDataSet>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void readSettings(const QString &group);
    void writeSettings(const QString &group) const;

    int variableCount() const;
    bool isComplete() const;
    // How a dragged point writes back to the data table, by graph kind: 0 x to one
    // decimal, 1 x whole, 2 y to one decimal, 3 y whole, 5 x and y to one decimal into
    // the first two columns; 4, 6 and 7 write nothing (7 selects three columns, 5 and 6
    // two).
    int dragKind() const;

    // Pens and brushes of the set's lines, points, fills and sectors
    // (kwoptiondataset_look.cpp).
    const KwPen &pen() const;
    void pen(KwPen &out) const;
    void setPen(const KwPen &pen);
    void setBrush(const QBrush &brush);
    KwPen pointPen() const;
    void pointPen(KwPen &out) const;
    KwPen dottedPen() const;
    void dottedPen(KwPen &out) const;
    QColor highlightLineColor() const;
    QBrush fillBrush() const;
    QBrush shadedBrush(double fraction) const;
    QBrush pointBrush() const;
    QColor displayColor() const;
    void drawPoint(QPainter *painter, const QPointF &at, bool highlighted, double scale) const;
    // With a white fill (box-plot outliers).
    void drawHollowPoint(QPainter *painter, const QPointF &at, bool highlighted, double scale) const;
    int findSector(int sector) const;
    KwPen defaultSectorPen(int sector) const;
    QBrush defaultSectorBrush(int sector) const;
    KwPen sectorPen(int sector) const;
    int sectorTransparency(int sector) const;
    QBrush sectorBrush(int sector) const;
    void setSectorBrush(int sector, const QBrush &brush);

    // The raw block of older files (kwoptionstat3_legacy.cpp); a block that does not
    // read whole leaves the set as it was. Always true.
    bool readLegacy(QDataStream &stream);

    int graphType() const { return m_graphType; }
    void setGraphType(int value) { m_graphType = value; }
    // The row of the set's graph type; null for a code no kind has.
    const KwStatGraphKind *graphKind() const { return KwStatGraph::kind(m_graphType); }
    // The data table's columns of the set's variables, -1 where none is chosen.
    using Columns = int[3];
    const Columns &columns() const { return m_columns; }
    int column(int i) const { return m_columns[i]; }
    void setColumn(int i, int value) { m_columns[i] = value; }
    int pointType() const { return m_pointType; }
    void setPointType(int value) { m_pointType = value; }
    int pointSize() const { return m_pointSize; }
    void setPointSize(int value) { m_pointSize = value; }
    bool autoBrush() const { return m_autoBrush; }
    void setAutoBrush(bool value) { m_autoBrush = value; }
    int highlightType() const { return m_highlightType; }
    void setHighlightType(int value) { m_highlightType = value; }
    void setHighlightLineColor(const QColor &value) { m_highlightLineColor = value; }
    const QColor &highlightBrushColor() const { return m_highlightBrushColor; }
    void setHighlightBrushColor(const QColor &value) { m_highlightBrushColor = value; }
    bool autoHighlightBrush() const { return m_autoHighlightBrush; }
    void setAutoHighlightBrush(bool value) { m_autoHighlightBrush = value; }
    int highlightSize() const { return m_highlightSize; }
    void setHighlightSize(int value) { m_highlightSize = value; }
    int transparency() const { return m_transparency; }
    void setTransparency(int value) { m_transparency = value; }
    bool isIgnored() const { return m_ignored; }
    void setIgnored(bool value) { m_ignored = value; }
    int regressionModel() const { return m_regressionModel; }
    void setRegressionModel(int value) { m_regressionModel = value; }
    int smoothingType() const { return m_smoothingType; }
    void setSmoothingType(int value) { m_smoothingType = value; }
    bool showLine() const { return m_showLine; }
    void setShowLine(bool value) { m_showLine = value; }
    bool showPoints() const { return m_showPoints; }
    void setShowPoints(bool value) { m_showPoints = value; }
    bool fillGaps() const { return m_fillGaps; }
    void setFillGaps(bool value) { m_fillGaps = value; }
    int cycleLen() const { return m_cycleLen; }
    void setCycleLen(int value) { m_cycleLen = value; }
    bool showLines() const { return m_showLines; }
    void setShowLines(bool value) { m_showLines = value; }
    bool showResiduals() const { return m_showResiduals; }
    void setShowResiduals(bool value) { m_showResiduals = value; }
    double boxplotLevel() const { return m_boxplotLevel; }
    void setBoxplotLevel(double value) { m_boxplotLevel = value; }
    double boxplotWidth() const { return m_boxplotWidth; }
    void setBoxplotWidth(double value) { m_boxplotWidth = value; }
    bool autoBoxplot() const { return m_autoBoxplot; }
    void setAutoBoxplot(bool value) { m_autoBoxplot = value; }
    const QBrush &brush() const { return m_brush; }
    const QList<KwLogPenBrush> &sectors() const { return m_sectors; }
    void setSectors(const QList<KwLogPenBrush> &value) { m_sectors = value; }
    void addSector(const KwLogPenBrush &sector) { m_sectors.append(sector); }

    // A set hidden from the drawing for the moment; never stored.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

private:
    // The fill colour: the brush's, or the pen's when the brush follows the pen.
    QColor fillColour() const;

    bool m_hidden = false;
    int m_graphType = KwStatGraph::StackedHistogram;
    int m_columns[3]{-1, -1, -1};
    int m_pointType = 3;
    int m_pointSize = 5;
    bool m_autoBrush = true;
    int m_highlightType = 3;
    QColor m_highlightLineColor;
    QColor m_highlightBrushColor;
    bool m_autoHighlightBrush = true;
    int m_highlightSize = 7;
    int m_transparency = 150;
    bool m_ignored = false;
    int m_regressionModel = 0;
    int m_smoothingType = 1;
    bool m_showLine = true;
    bool m_showPoints = true;
    bool m_fillGaps = true;
    int m_cycleLen = 4;
    bool m_showLines = true;
    bool m_showResiduals = true;
    double m_boxplotLevel = 1.0;
    double m_boxplotWidth = 1.0;
    bool m_autoBoxplot = true;
    KwPen m_pen;
    QBrush m_brush;
    QList<KwLogPenBrush> m_sectors;
};

// The options of a statistics graph: title, legend, the options of every graph kind,
// the plane and 24 data sets; the user's defaults live in the settings group "KwS".
class KwOptionStat3 : public KwFileBase
{
    friend void readOptionStat3(QDataStream &stream, KwOptionStat3 &options, qint32 *version);

public:
    enum { DataSetCount = 24, ColumnCount = 26 };

    KwOptionStat3();
    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionStat3>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    virtual void assign(const KwOptionStat3 &other);
    virtual void setFonts(const QFont &f);
    virtual void setFonts(const QFont &f, const QColor &colour);
    virtual QFont font() const;

    // Factory values, the plane's defaults (kind 4, "Plane"), then the user's "KwS".
    void setDefaults();
    void readSettings(const QString &group);
    void writeSettings(const QString &group) const;

    // The raw block "KwS2a"/"KwS2" and the first format "KwS" of older files
    // (kwoptionstat3_legacy.cpp). Each returns the tag read; a block of another tag,
    // a first format below version 3, or a block that does not read whole leaves the
    // options as they were.
    QString readLegacy(QDataStream &stream);
    QString readFirstFormat(QDataStream &stream);

    // What the pages edit and the stream leaves out, as bytes: the text colours and the
    // stem font, which the settings keep, and the colours of the axes' titles and scales,
    // which no stored form holds. What tells options apart by their stream compares these
    // as well.
    QByteArray unstreamedLook() const;

    int maxDataSets() const;
    const KwOptionDataSet &firstCompleteDataSet() const;
    bool usesColumn(int column) const;
    bool assignColumnToFreeSlot(int column);
    bool usesCategoryAxis(int graphKind) const;

    const QString &generalTitle() const { return m_generalTitle; }
    void setGeneralTitle(const QString &value) { m_generalTitle = value; }
    bool generalTitleEqn() const { return m_generalTitleEqn; }
    void setGeneralTitleEqn(bool value) { m_generalTitleEqn = value; }
    const QFont &generalTitleFont() const { return m_generalTitleFont; }
    void setGeneralTitleFont(const QFont &value) { m_generalTitleFont = value; }
    const QColor &titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &value) { m_titleColor = value; }
    const QFont &generalAncillaryFont() const { return m_generalAncillaryFont; }
    void setGeneralAncillaryFont(const QFont &value) { m_generalAncillaryFont = value; }
    const QColor &ancillaryColor() const { return m_ancillaryColor; }
    void setAncillaryColor(const QColor &value) { m_ancillaryColor = value; }
    bool generalShowLegend() const { return m_generalShowLegend; }
    void setGeneralShowLegend(bool value) { m_generalShowLegend = value; }
    const QFont &generalLegendFont() const { return m_generalLegendFont; }
    void setGeneralLegendFont(const QFont &value) { m_generalLegendFont = value; }
    const QColor &legendColor() const { return m_legendColor; }
    void setLegendColor(const QColor &value) { m_legendColor = value; }
    int startGraphType() const { return m_startGraphType; }
    void setStartGraphType(int value) { m_startGraphType = value; }
    bool lineGraphUseLabelsForX() const { return m_lineGraphUseLabelsForX; }
    void setLineGraphUseLabelsForX(bool value) { m_lineGraphUseLabelsForX = value; }
    bool barColDeleteGap() const { return m_barColDeleteGap; }
    void setBarColDeleteGap(bool value) { m_barColDeleteGap = value; }
    double barColWidthRatio() const { return m_barColWidthRatio; }
    void setBarColWidthRatio(double value) { m_barColWidthRatio = value; }
    int pieGraphSectorShow() const { return m_pieGraphSectorShow; }
    void setPieGraphSectorShow(int value) { m_pieGraphSectorShow = value; }
    int pieGraphDisplayType() const { return m_pieGraphDisplayType; }
    void setPieGraphDisplayType(int value) { m_pieGraphDisplayType = value; }
    bool pieGraphAngledText() const { return m_pieGraphAngledText; }
    void setPieGraphAngledText(bool value) { m_pieGraphAngledText = value; }
    int boxPlotStatType() const { return m_boxPlotStatType; }
    void setBoxPlotStatType(int value) { m_boxPlotStatType = value; }
    bool boxPlotShowOutliers() const { return m_boxPlotShowOutliers; }
    void setBoxPlotShowOutliers(bool value) { m_boxPlotShowOutliers = value; }
    bool boxPlotDifferentiateOutliers() const { return m_boxPlotDifferentiateOutliers; }
    void setBoxPlotDifferentiateOutliers(bool value) { m_boxPlotDifferentiateOutliers = value; }
    bool boxPlotShowConfidenceIntervalNZ() const { return m_boxPlotShowConfidenceIntervalNZ; }
    void setBoxPlotShowConfidenceIntervalNZ(bool value) { m_boxPlotShowConfidenceIntervalNZ = value; }
    int cfPlotShowFreq() const { return m_cfPlotShowFreq; }
    void setCfPlotShowFreq(int value) { m_cfPlotShowFreq = value; }
    bool cfPlotShowDots() const { return m_cfPlotShowDots; }
    void setCfPlotShowDots(bool value) { m_cfPlotShowDots = value; }
    bool cfPlotShowArrow() const { return m_cfPlotShowArrow; }
    void setCfPlotShowArrow(bool value) { m_cfPlotShowArrow = value; }
    bool scatterGraphJoinDots() const { return m_scatterGraphJoinDots; }
    void setScatterGraphJoinDots(bool value) { m_scatterGraphJoinDots = value; }
    bool residualsGraphJoinDots() const { return m_residualsGraphJoinDots; }
    void setResidualsGraphJoinDots(bool value) { m_residualsGraphJoinDots = value; }
    int histogramNumberGroups() const { return m_histogramNumberGroups; }
    void setHistogramNumberGroups(int value) { m_histogramNumberGroups = value; }
    double histogramWidth() const { return m_histogramWidth; }
    void setHistogramWidth(double value) { m_histogramWidth = value; }
    double histogramStartGroups() const { return m_histogramStartGroups; }
    void setHistogramStartGroups(double value) { m_histogramStartGroups = value; }
    bool histogramAutoStartGroups() const { return m_histogramAutoStartGroups; }
    void setHistogramAutoStartGroups(bool value) { m_histogramAutoStartGroups = value; }
    int histogramShowFreq() const { return m_histogramShowFreq; }
    void setHistogramShowFreq(int value) { m_histogramShowFreq = value; }
    bool useLabelBasedAxes() const { return m_useLabelBasedAxes; }
    void setUseLabelBasedAxes(bool value) { m_useLabelBasedAxes = value; }
    bool stemLeafSortDataRight() const { return m_stemLeafSortDataRight; }
    void setStemLeafSortDataRight(bool value) { m_stemLeafSortDataRight = value; }
    bool stemLeafSortDataLeft() const { return m_stemLeafSortDataLeft; }
    void setStemLeafSortDataLeft(bool value) { m_stemLeafSortDataLeft = value; }
    bool stemLeafRoundLeaf() const { return m_stemLeafRoundLeaf; }
    void setStemLeafRoundLeaf(bool value) { m_stemLeafRoundLeaf = value; }
    bool stemLeafAllowSplit() const { return m_stemLeafAllowSplit; }
    void setStemLeafAllowSplit(bool value) { m_stemLeafAllowSplit = value; }
    const QString &stemLeafHigh() const { return m_stemLeafHigh; }
    void setStemLeafHigh(const QString &value) { m_stemLeafHigh = value; }
    const QString &stemLeafLow() const { return m_stemLeafLow; }
    void setStemLeafLow(const QString &value) { m_stemLeafLow = value; }
    int stemLeafNumStems() const { return m_stemLeafNumStems; }
    void setStemLeafNumStems(int value) { m_stemLeafNumStems = value; }
    bool stemLeafReverse() const { return m_stemLeafReverse; }
    void setStemLeafReverse(bool value) { m_stemLeafReverse = value; }
    bool stemLeafSpaces() const { return m_stemLeafSpaces; }
    void setStemLeafSpaces(bool value) { m_stemLeafSpaces = value; }
    const QFont &stemFont() const { return m_stemFont; }
    void setStemFont(const QFont &value) { m_stemFont = value; }
    const QColor &stemFontColor() const { return m_stemFontColor; }
    void setStemFontColor(const QColor &value) { m_stemFontColor = value; }
    bool freqPolyShowEnds() const { return m_freqPolyShowEnds; }
    void setFreqPolyShowEnds(bool value) { m_freqPolyShowEnds = value; }
    int pictoOrientate() const { return m_pictoOrientate; }
    void setPictoOrientate(int value) { m_pictoOrientate = value; }
    int savedGraphWidth() const { return m_savedGraphWidth; }
    void setSavedGraphWidth(int value) { m_savedGraphWidth = value; }
    int savedGraphHeight() const { return m_savedGraphHeight; }
    void setSavedGraphHeight(int value) { m_savedGraphHeight = value; }
    using ExtraColumns = bool[ColumnCount];
    const ExtraColumns &extraStatColumns() const { return m_extraStatColumns; }
    bool extraStatColumn(int i) const { return m_extraStatColumns[i]; }
    void setExtraStatColumn(int i, bool value) { m_extraStatColumns[i] = value; }
    bool linkGraphAddArrow() const { return m_linkGraphAddArrow; }
    void setLinkGraphAddArrow(bool value) { m_linkGraphAddArrow = value; }
    const KwOptionPlane5 &plane() const { return m_plane; }
    KwOptionPlane5 &plane() { return m_plane; }
    using DataSets = KwOptionDataSet[DataSetCount];
    const DataSets &dataSets() const { return m_dataSets; }
    DataSets &dataSets() { return m_dataSets; }
    const KwOptionDataSet &dataSet(int i) const { return m_dataSets[i]; }
    KwOptionDataSet &dataSet(int i) { return m_dataSets[i]; }
    int clipboardResolution() const { return m_clipboardResolution; }
    void setClipboardResolution(int value) { m_clipboardResolution = value; }
    int documentResolution() const { return m_documentResolution; }
    void setDocumentResolution(int value) { m_documentResolution = value; }
    int saveResolution() const { return m_saveResolution; }
    void setSaveResolution(int value) { m_saveResolution = value; }

    // What the options hold besides their stored fields: the scale the graph is drawn
    // at, the tag of the stream block they were read from, whether the category axis is
    // labelled in the drawing, whether the data or options changed since the graph was
    // last drawn, and whether a data set's options were read from a stream or record
    // text. None of them is stored.
    double drawingScale() const { return m_drawingScale; }
    void setDrawingScale(double scale) { m_drawingScale = scale; }
    const QString &streamTag() const { return m_streamTag; }
    void setStreamTag(const QString &tag) { m_streamTag = tag; }
    bool categoryAxisShown() const { return m_categoryAxisShown; }
    void setCategoryAxisShown(bool shown) { m_categoryAxisShown = shown; }
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }

private:
    double m_drawingScale = 1.0;
    QString m_streamTag;
    bool m_categoryAxisShown = false;
    bool m_changed = false;
    bool m_loaded = false;
    QString m_generalTitle;
    bool m_generalTitleEqn = false;
    QFont m_generalTitleFont;
    QColor m_titleColor;
    QFont m_generalAncillaryFont;
    QColor m_ancillaryColor;
    bool m_generalShowLegend = false;
    QFont m_generalLegendFont;
    QColor m_legendColor;
    int m_startGraphType = KwStatGraph::StackedHistogram;
    bool m_lineGraphUseLabelsForX = true;
    bool m_barColDeleteGap = false;
    double m_barColWidthRatio = 0.4;
    int m_pieGraphSectorShow = 0;
    int m_pieGraphDisplayType = 0;
    bool m_pieGraphAngledText = false;
    int m_boxPlotStatType = 0;
    bool m_boxPlotShowOutliers = true;
    bool m_boxPlotDifferentiateOutliers = true;
    bool m_boxPlotShowConfidenceIntervalNZ = false;
    int m_cfPlotShowFreq = 0;
    bool m_cfPlotShowDots = false;
    bool m_cfPlotShowArrow = true;
    bool m_scatterGraphJoinDots = false;
    bool m_residualsGraphJoinDots = true;
    int m_histogramNumberGroups = 12;
    double m_histogramWidth = -1.0;
    double m_histogramStartGroups = 0.0;
    bool m_histogramAutoStartGroups = true;
    int m_histogramShowFreq = 0;
    bool m_useLabelBasedAxes = false;
    bool m_stemLeafSortDataRight = false;
    bool m_stemLeafSortDataLeft = false;
    bool m_stemLeafRoundLeaf = true;
    bool m_stemLeafAllowSplit = false;
    QString m_stemLeafHigh;
    QString m_stemLeafLow;
    int m_stemLeafNumStems = 12;
    bool m_stemLeafReverse = false;
    bool m_stemLeafSpaces = false;
    QFont m_stemFont;
    QColor m_stemFontColor;
    bool m_freqPolyShowEnds = true;
    int m_pictoOrientate = 0;
    int m_savedGraphWidth = 11859;
    int m_savedGraphHeight = -9141;
    bool m_extraStatColumns[ColumnCount]{};
    bool m_linkGraphAddArrow = false;
    KwOptionPlane5 m_plane;
    KwOptionDataSet m_dataSets[DataSetCount];
    int m_clipboardResolution = 300;
    int m_documentResolution = 300;
    int m_saveResolution = 72;
};

void writeOptionDataSet(QDataStream &stream, const KwOptionDataSet &dataSet);
void readOptionDataSet(QDataStream &stream, KwOptionDataSet &dataSet);
void writeOptionStat3(QDataStream &stream, KwOptionStat3 &options);
// The same bytes, leaving the record as it is (the digests of drawn graphs).
void writeOptionStat3(QDataStream &stream, const KwOptionStat3 &options);
// A damaged block leaves the options as they were (the tag read is kept). version, when
// given, gets the block's version (0 for another tag or class). Version 8 holds what
// version 7 holds and says that the column formulas after it are in the stored form of
// KwLocaleSeparators; readers of version 7 read it whole.
void readOptionStat3(QDataStream &stream, KwOptionStat3 &options, qint32 *version = nullptr);
// The first version whose data sets store their formulas in the point-and-comma form.
constexpr qint32 statFormulasStoredVersion = 8;
