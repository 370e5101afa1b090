// Readers of the statistics options of older files: the raw blocks "KwS2a" and "KwS2"
// and the first format "KwS". Nothing writes these layouts. Each reader fills a copy
// and takes it only when the whole block read; a damaged block leaves the options as
// they were and the stream marked.
#include "stats/options/kwoptionstat3.h"

#include "foundation/legacy/kwlegacyreaders.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace {

// Bytes of one sector record: layout A and B (old pen, solid brush, two int32) and
// layout C (old pen, brush, two int32).
constexpr qint64 sectorBytesAB = 20 + 16 + 8;
constexpr qint64 sectorBytesC = 20 + 8 + 8;

bool ok(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Small readers over the raw primitives; once the stream fails they read nothing.
struct Raw
{
    QDataStream &s;

    int int32()
    {
        qint32 v = 0;
        readRawInt32(s, v);
        return v;
    }
    int int16()
    {
        qint16 v = 0;
        readRawInt16(s, v);
        return v;
    }
    bool flag()
    {
        bool v = false;
        readRawBool8(s, v);
        return v;
    }
    bool flag32()
    {
        bool v = false;
        readRawBool32(s, v);
        return v;
    }
    double real()
    {
        double v = 0.0;
        readRawDouble(s, v);
        return v;
    }
    QString text()
    {
        QString v;
        readLegacyString(s, v);
        return v;
    }
    QColor colourBGRA()
    {
        QColor c;
        readLegacyColorBGRA(s, c);
        return c;
    }
    QColor colourRef()
    {
        QColor c;
        readLegacyColorRef(s, c);
        return c;
    }
    // A count of records of the given size that the bytes left can hold; -1 otherwise
    // (the stream is then marked).
    int count(int value, qint64 recordBytes)
    {
        const QIODevice *device = s.device();
        const qint64 left = device && !device->isSequential() ? device->bytesAvailable() : -1;
        if (!ok(s) || value < 0 || (left >= 0 && qint64(value) * recordBytes > left)) {
            if (ok(s))
                s.setStatus(QDataStream::ReadCorruptData);
            return -1;
        }
        return value;
    }
};

// Column slots outside -1..25 are damage: such a slot is not assigned.
int columnSlot(int value)
{
    return value >= -1 && value <= 25 ? value : -1;
}

} // namespace

// Layout A (version 3 and later), B (version 1) and C (version 2); a block of version 3
// and later goes on, after layout A, with the presence flag and layout C as version 2
// has them. A block that does not read whole leaves the data set as it was.
bool KwOptionDataSet::readLegacy(QDataStream &stream)
{
    KwOptionDataSet d = *this;
    Raw in{stream};
    const int version = in.int32();
    const auto readSectors = [&](int count, bool layoutC) {
        d.sectors.clear();
        for (int i = 0; i < count && ok(stream); ++i) {
            KwLogPenBrush sector;
            readOldLegacyPen(stream, sector.pen);
            if (layoutC)
                readLegacyBrush(stream, sector.brush);
            else
                readLegacySolidBrush(stream, sector.brush);
            sector.transparency = in.int32();
            sector.num = in.int32();
            d.sectors.append(sector);
        }
    };
    const auto readFields = [&](bool layoutC) {
        d.GraphType = in.int32();
        for (int &c : d.Column)
            c = columnSlot(in.int32());
        d.PointType = in.int32();
        // Layout C kept the point size five times larger.
        d.PointSize = layoutC ? in.int32() / 5 : in.int32();
        if (layoutC) {
            readOldLegacyPen(stream, d.dsPen);
            readLegacySolidBrush(stream, d.dsBrush);
        } else {
            readLegacyPen(stream, d.dsPen);
            readLegacyBrush(stream, d.dsBrush);
        }
        d.AutoBrush = in.flag();
        d.HighlightType = in.int32();
        d.HighlightLineColor = in.colourBGRA();
        d.HighlightBrushColor = in.colourBGRA();
        d.AutoHighlightBrush = in.flag();
        d.HighlightSize = in.int32();
        d.Transparency = in.int32();
        d.ignored = in.flag();
        d.RegressionModel = in.int32();
        d.SmoothingType = in.int32();
        if (layoutC) {
            d.ShowLine = in.flag32();
            d.ShowPoints = in.flag32();
            d.FillGaps = in.flag32();
        } else {
            d.ShowLine = in.flag();
            d.ShowPoints = in.flag();
            d.FillGaps = in.flag();
        }
        d.CycleLen = in.int32();
        if (layoutC) {
            d.ShowLines = in.flag32();
            d.ShowResiduals = in.flag32();
        } else {
            d.ShowLines = in.flag();
            d.ShowResiduals = in.flag();
        }
        d.BoxplotLevel = in.real();
        d.BoxplotWidth = in.real();
        d.AutoBoxplot = in.flag();
    };

    if (version >= 3) {
        if (in.flag()) {
            readFields(false);
            const int count = in.count(in.int32(), sectorBytesAB);
            if (count >= 0)
                readSectors(count, false);
        } else {
            d.Column[0] = d.Column[1] = d.Column[2] = -1;
        }
    } else if (version == 1) {
        readFields(false);
        const int count = in.count(in.int16(), sectorBytesAB);
        in.int16();
        if (count >= 0)
            readSectors(count, false);
    }
    if (version >= 2 && ok(stream)) {
        if (in.flag()) {
            readFields(true);
            const int count = in.count(in.int32(), sectorBytesC);
            if (count >= 0)
                readSectors(count, true);
        } else if (version == 2) {
            // After layout A an absent second part changes nothing.
            d.Column[0] = d.Column[1] = d.Column[2] = -1;
        }
    }
    if (!ok(stream))
        return true;
    const QString name = className();
    *this = d;
    setClassName(name);
    return true;
}

QString KwOptionStat3::readLegacy(QDataStream &stream)
{
    Raw in{stream};
    const QString tag = in.text();
    if (!ok(stream) || (tag != QLatin1String("KwS2a") && tag != QLatin1String("KwS2")))
        return tag;
    KwOptionStat3 o = *this;
    const int version = in.int32();
    if (version >= 1) {
        o.General_Title = in.text();
        o.General_TitleEqn = in.flag();
        readLegacyTextFont(stream, o.General_TitleFont, o.titleColor);
        readLegacyTextFont(stream, o.General_AncillaryFont, o.ancillaryColor);
        o.General_ShowLegend = in.flag();
        readLegacyTextFont(stream, o.General_LegendFont, o.legendColor);
        o.LineGraph_UseLabelsForX = in.flag();
        o.BarCol_DeleteGap = in.flag();
        o.BarCol_WidthRatio = in.real();
        o.PieGraph_SectorShow = in.int32();
        o.PieGraph_DisplayType = in.int32();
        o.PieGraph_AngledText = in.flag();
        o.BoxPlot_StatType = in.int32();
        o.BoxPlot_ShowOutliers = in.flag();
        o.BoxPlot_DifferentiateOutliers = in.flag();
        o.BoxPlot_ShowConfidenceIntervalNZ = in.flag();
        o.CFPlot_ShowFreq = in.int32();
        o.CFPlot_ShowDots = in.flag();
        o.ScatterGraph_JoinDots = in.flag();
        o.ResidualsGraph_JoinDots = in.flag();
        o.Histogram_NumberGroups = in.int32();
        o.Histogram_Width = in.real();
        o.Histogram_ShowFreq = in.int32();
        o.StemLeaf_SortDataRight = in.flag();
        o.StemLeaf_SortDataLeft = in.flag();
        o.StemLeaf_RoundLeaf = in.flag();
        o.StemLeaf_AllowSplit = in.flag();
        o.StemLeaf_High = in.text();
        o.StemLeaf_Low = in.text();
        o.StemLeaf_NumStems = in.int32();
        o.StemLeaf_Reverse = in.flag();
        o.FreqPoly_ShowEnds = in.flag();
        o.Picto_Orientate = in.int32();
        o.Saved_GraphWidth = in.int32();
        o.Saved_GraphHeight = in.int32();
        if (ok(stream))
            o.Plane.readOptionPlane4(stream);
        const int sets = version >= 3 ? DataSetCount : 6;
        for (int i = 0; i < sets && ok(stream); ++i)
            o.DataSet[i].readLegacy(stream);
        for (bool &flag : o.ExtraStatColumns)
            flag = in.flag();
    }
    if (version >= 2)
        o.StemLeaf_Spaces = in.flag();
    if (version >= 4)
        o.CFPlot_ShowArrow = in.flag();
    if (ok(stream)) {
        o.m_streamTag = tag;
        assign(o);
        m_streamTag = tag;
    }
    return tag;
}

namespace {

// How the first format shared its ten column numbers among the data sets, by graph kind.
struct FirstFormatSets
{
    int kind;    // graph kind of the block
    int sets;    // data sets filled
    int columns; // column slots each takes
    int asKind;  // graph kind they get
};

const FirstFormatSets firstFormatSets[] = {
    {1, 6, 1, 1}, {2, 6, 1, 2}, {4, 6, 1, 4}, {6, 6, 1, 6}, {8, 6, 1, 8}, {9, 6, 1, 9},
    {10, 6, 1, 10}, {11, 6, 1, 11}, {3, 1, 1, 3}, {5, 5, 2, 5}, {7, 2, 1, 7}, {12, 3, 2, 12},
    {15, 3, 3, 13}};

} // namespace

QString KwOptionStat3::readFirstFormat(QDataStream &stream)
{
    Raw in{stream};
    const QString tag = in.text();
    if (!ok(stream) || tag != QLatin1String("KwS"))
        return tag;
    const int version = in.int32();
    if (!ok(stream) || version < 3)
        return tag;
    KwOptionStat3 o = *this;
    KwOptionAxis5 &x = o.Plane.xOpt();
    KwOptionAxis5 &y = o.Plane.yOpt();

    o.General_Title = in.text();
    x.setNotateEnd(in.text());
    y.setNotateEnd(in.text());
    in.text();
    in.text();
    in.int32();
    in.flag();
    int columns[10];
    for (int &c : columns)
        c = columnSlot(in.int32());
    const int kind = in.int32();
    for (const FirstFormatSets &f : firstFormatSets) {
        if (f.kind != kind)
            continue;
        for (int s = 0; s < f.sets; ++s) {
            o.DataSet[s].GraphType = f.asKind;
            for (int k = 0; k < f.columns; ++k)
                o.DataSet[s].Column[k] = columns[s * f.columns + k];
        }
    }
    readLegacyLogFont(stream, o.General_TitleFont, o.titleColor);
    readLegacyLogFont(stream, o.General_LegendFont, o.legendColor);
    readLegacyLogFont(stream, o.General_AncillaryFont, o.ancillaryColor);
    QFont endFont = x.notateEndFont();
    QColor endColour = x.notateEndColor();
    readLegacyLogFont(stream, endFont, endColour);
    x.setNotateEndFont(endFont);
    x.setNotateEndColor(endColour);
    y.setNotateEndFont(x.notateEndFont());
    y.setNotateEndColor(x.notateEndColor());
    x.setLog(in.flag());
    y.setLog(in.flag());
    const auto legendWhen = [&](int k) {
        const bool v = in.flag();
        if (kind == k)
            o.General_ShowLegend = v;
    };
    legendWhen(1);
    in.flag();
    if (in.int32() == 1) {
        for (int s = 0; s < 6; ++s)
            o.DataSet[s].GraphType = 18;
    }
    o.BoxPlot_StatType = in.int32();
    streamSkip(stream, 480);
    legendWhen(9);
    in.flag();
    QColor colours[10];
    for (QColor &c : colours)
        c = in.colourRef();
    for (int s = 0; s < 6; ++s) {
        o.DataSet[s].dsPen.setColor(colours[s]);
        o.DataSet[s].dsBrush.setColor(colours[s]);
    }
    legendWhen(10);
    legendWhen(6);
    streamSkip(stream, 3);
    int points[10];
    for (int &p : points)
        p = in.int32();
    if (kind == 6) {
        for (int s = 0; s < 6; ++s)
            o.DataSet[s].PointType = points[s];
    }
    legendWhen(11);
    in.flag();
    int styles[4];
    for (int &st : styles)
        st = in.int32();
    QColor gridColours[4];
    for (QColor &c : gridColours)
        c = in.colourRef();
    for (int k = 0; k < 4; ++k)
        o.Plane.grid().setPen(k, penFromOldStyleCode(styles[k], gridColours[k]));
    o.Histogram_NumberGroups = in.int32();

    in.flag();
    const bool shownPoints = in.flag();
    streamSkip(stream, 2);
    const int cycle = in.int32();
    const bool legend = in.flag();
    const bool fillGaps = in.flag();
    streamSkip(stream, 2);
    int lineTypes[10];
    int smoothing[10];
    for (int &t : lineTypes)
        t = in.int32();
    for (int &m : smoothing)
        m = in.int32();
    if (kind == 4) {
        o.General_ShowLegend = legend;
        for (int s = 0; s < 6; ++s) {
            KwOptionDataSet &d = o.DataSet[s];
            d.PointType = lineTypes[s];
            d.SmoothingType = smoothing[s];
            d.ShowPoints = shownPoints;
            d.CycleLen = cycle;
            d.FillGaps = fillGaps;
        }
    }
    o.PieGraph_SectorShow = in.int32();

    const bool lines = in.flag();
    const bool residuals = in.flag();
    streamSkip(stream, 2);
    int scatterTypes[5];
    for (int &t : scatterTypes)
        t = in.int32();
    in.int32();
    in.int32();
    const int model = in.int32();
    if (kind == 5) {
        for (int s = 0; s < 5; ++s) {
            KwOptionDataSet &d = o.DataSet[s];
            d.PointType = scatterTypes[s];
            d.ShowLines = lines;
            d.ShowResiduals = residuals;
            d.RegressionModel = model - 1;
        }
    }

    in.int32();
    in.int32();
    in.flag();
    streamSkip(stream, 3);
    in.flag();
    in.flag();
    o.ResidualsGraph_JoinDots = in.flag();
    streamSkip(stream, 1);
    int residualTypes[5];
    for (int &t : residualTypes)
        t = in.int32();
    if (kind == 12) {
        for (int s = 0; s < 5; ++s)
            o.DataSet[s].PointType = residualTypes[s];
    }

    in.int32();
    o.CFPlot_ShowFreq = in.int32();
    o.Histogram_ShowFreq = in.int32();
    o.Saved_GraphWidth = in.int32();
    o.Saved_GraphHeight = in.int32();
    o.BoxPlot_ShowOutliers = in.flag();
    in.int32();
    in.int32();
    for (int k = 0; k < 5; ++k)
        in.flag();

    o.StemLeaf_AllowSplit = in.flag();
    o.StemLeaf_SortDataRight = o.StemLeaf_SortDataLeft = in.flag();
    o.StemLeaf_RoundLeaf = in.flag();
    o.StemLeaf_High = in.text();
    o.StemLeaf_Low = in.text();
    o.StemLeaf_NumStems = in.int32();
    o.FreqPoly_ShowEnds = in.flag();

    const QColor triangleColour = in.colourRef();
    o.Plane.setTriGraphGridPen(penFromOldStyleCode(in.int32(), triangleColour));
    o.Plane.setTriGraphA(in.text());
    o.Plane.setTriGraphB(in.text());
    o.Plane.setTriGraphC(in.text());
    o.StemLeaf_Reverse = in.flag();
    o.BarCol_DeleteGap = in.flag();
    if (ok(stream))
        o.Plane.readOptionAxes2Stat(stream);
    if (ok(stream))
        assign(o);
    return tag;
}
