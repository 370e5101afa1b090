#pragma once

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
template <class R>
struct KwField;

// The look of one pie or divided-bar sector that the user changed.
class KwLogPenBrush : public KwFileBase
{
public:
    KwLogPenBrush();
    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwLogPenBrush>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;

    KwPen pen;
    QBrush brush;
    int transparency = 255;
    int num = 0;
};

// One data set of a statistics graph: its columns, graph kind and look.
class KwOptionDataSet : public KwFileBase
{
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
    KwPen pen() const;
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

    int GraphType = 20;
    int Column[3] = {-1, -1, -1};
    int PointType = 3;
    int PointSize = 5;
    bool AutoBrush = true;
    int HighlightType = 3;
    QColor HighlightLineColor;
    QColor HighlightBrushColor;
    bool AutoHighlightBrush = true;
    int HighlightSize = 7;
    int Transparency = 150;
    bool ignored = false;
    int RegressionModel = 0;
    int SmoothingType = 1;
    bool ShowLine = true;
    bool ShowPoints = true;
    bool FillGaps = true;
    int CycleLen = 4;
    bool ShowLines = true;
    bool ShowResiduals = true;
    double BoxplotLevel = 1.0;
    double BoxplotWidth = 1.0;
    bool AutoBoxplot = true;
    KwPen dsPen;
    QBrush dsBrush;
    QList<KwLogPenBrush> sectors;

    // A set hidden from the drawing for the moment; never stored.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

private:
    // The fill colour: the brush's, or the pen's when the brush follows the pen.
    QColor fillColour() const;

    bool m_hidden = false;
};

// The options of a statistics graph: title, legend, the options of every graph kind,
// the plane and 24 data sets; the user's defaults live in the settings group "KwS".
class KwOptionStat3 : public KwFileBase
{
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
    KwOptionDataSet &firstCompleteDataSet();
    const KwOptionDataSet &firstCompleteDataSet() const;
    bool usesColumn(int column) const;
    bool assignColumnToFreeSlot(int column);
    bool usesCategoryAxis(int graphKind) const;

    QString General_Title;
    bool General_TitleEqn = false;
    QFont General_TitleFont;
    QColor titleColor;
    QFont General_AncillaryFont;
    QColor ancillaryColor;
    bool General_ShowLegend = false;
    QFont General_LegendFont;
    QColor legendColor;
    int startGraphType = 20;
    bool LineGraph_UseLabelsForX = true;
    bool BarCol_DeleteGap = false;
    double BarCol_WidthRatio = 0.4;
    int PieGraph_SectorShow = 0;
    int PieGraph_DisplayType = 0;
    bool PieGraph_AngledText = false;
    int BoxPlot_StatType = 0;
    bool BoxPlot_ShowOutliers = true;
    bool BoxPlot_DifferentiateOutliers = true;
    bool BoxPlot_ShowConfidenceIntervalNZ = false;
    int CFPlot_ShowFreq = 0;
    bool CFPlot_ShowDots = false;
    bool CFPlot_ShowArrow = true;
    bool ScatterGraph_JoinDots = false;
    bool ResidualsGraph_JoinDots = true;
    int Histogram_NumberGroups = 12;
    double Histogram_Width = -1.0;
    double Histogram_StartGroups = 0.0;
    bool Histogram_AutoStartGroups = true;
    int Histogram_ShowFreq = 0;
    bool UseLabelBasedAxes = false;
    bool StemLeaf_SortDataRight = false;
    bool StemLeaf_SortDataLeft = false;
    bool StemLeaf_RoundLeaf = true;
    bool StemLeaf_AllowSplit = false;
    QString StemLeaf_High;
    QString StemLeaf_Low;
    int StemLeaf_NumStems = 12;
    bool StemLeaf_Reverse = false;
    bool StemLeaf_Spaces = false;
    QFont stemFont;
    QColor stemFontColor;
    bool FreqPoly_ShowEnds = true;
    int Picto_Orientate = 0;
    int Saved_GraphWidth = 11859;
    int Saved_GraphHeight = -9141;
    bool ExtraStatColumns[ColumnCount] = {};
    bool LinkGraph_AddArrow = false;
    KwOptionPlane5 Plane;
    KwOptionDataSet DataSet[DataSetCount];
    int clipboardResolution = 300;
    int documentResolution = 300;
    int saveResolution = 72;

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
