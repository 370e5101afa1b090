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
// The sums, 44 bytes for layouts A and B and 36 for C, only bound a stored sector count against
// the bytes left; the sectors themselves are read field by field.
constexpr qint64 sectorBytesC = 20 + 8 + 8;

// A QDataStream keeps its first error until the status is reset, so one check after a long run of
// reads covers all of them.
bool ok(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Small readers over the raw primitives; once the stream fails they read nothing.
struct Raw
{
    // Held by reference, so these readers and the functions called directly on the stream move the
    // same read position and see the same status.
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
    // Layout C keeps some of its flags in this form where A and B use flag(). Taking the wrong one
    // would shift every field that follows.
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
        // With no device, or a sequential one, the bytes left are not known. The value -1 then
        // turns the size test off and only a negative count or a failed stream is refused.
        const QIODevice *device = s.device();
        const qint64 left = device && !device->isSequential() ? device->bytesAvailable() : -1;
        // The product is taken in 64 bits, so a huge damaged count cannot wrap around and pass.
        // For example, 3 records of 44 bytes need 132 bytes, and with 131 left the count is
        // refused.
        if (!ok(s) || value < 0 || (left >= 0 && qint64(value) * recordBytes > left)) {
            if (ok(s))
                s.setStatus(QDataStream::ReadCorruptData);
            // Callers tell -1 from 0: zero is a valid count and empties the sector list, while -1
            // skips the sectors.
            return -1;
        }
        return value;
    }
};

// Column slots outside -1..25 are damage: such a slot is not assigned.
int columnSlot(int value)
{
    // The upper bound matches ColumnCount, 26 columns numbered from 0, so 25 is kept and 26
    // becomes -1. The stream is not marked, so one bad slot does not lose the rest of the block.
    return value >= -1 && value <= 25 ? value : -1;
}

} // namespace

// Layout A (version 3 and later), B (version 1) and C (version 2); a block of version 3
// and later goes on, after layout A, with the presence flag and layout C as version 2
// has them. A block that does not read whole leaves the data set as it was.
bool KwOptionDataSet::readLegacy(QDataStream &stream)
{
    // Starting from a copy keeps the present value of whatever the block does not hold, such as
    // the hidden state, and lets a failed read be dropped whole.
    KwOptionDataSet d = *this;
    Raw in{stream};
    const int version = in.int32();
    // Clears the list first, so the sectors read replace those the set had. A failure in mid-list
    // ends the loop, and the partly filled list goes away with the copy.
    const auto readSectors = [&](int count, bool layoutC) {
        d.m_sectors.clear();
        for (int i = 0; i < count && ok(stream); ++i) {
            KwLogPenBrush sector;
            KwPen pen;
            QBrush brush;
            readOldLegacyPen(stream, pen);
            if (layoutC)
                readLegacyBrush(stream, brush);
            else
                readLegacySolidBrush(stream, brush);
            sector.setPen(pen);
            sector.setBrush(brush);
            // Two separate statements fix the order in the stream: transparency first, then the
            // number.
            sector.setTransparency(in.int32());
            sector.setNum(in.int32());
            d.m_sectors.append(sector);
        }
    };
    // The statements follow the byte order of the block, so none can be moved, dropped or made
    // conditional without misplacing all the later fields.
    const auto readFields = [&](bool layoutC) {
        d.m_graphType = in.int32();
        for (int &c : d.m_columns)
            c = columnSlot(in.int32());
        d.m_pointType = in.int32();
        // Layout C kept the point size five times larger.
        d.m_pointSize = layoutC ? in.int32() / 5 : in.int32();
        // The set's own pen and brush do not follow the sectors' pattern: here layout C has the
        // solid brush and A and B the general one, while for sectors it is the other way round.
        if (layoutC) {
            readOldLegacyPen(stream, d.m_pen);
            readLegacySolidBrush(stream, d.m_brush);
        } else {
            readLegacyPen(stream, d.m_pen);
            readLegacyBrush(stream, d.m_brush);
        }
        d.m_autoBrush = in.flag();
        d.m_highlightType = in.int32();
        d.m_highlightLineColor = in.colourBGRA();
        d.m_highlightBrushColor = in.colourBGRA();
        d.m_autoHighlightBrush = in.flag();
        d.m_highlightSize = in.int32();
        d.m_transparency = in.int32();
        d.m_ignored = in.flag();
        d.m_regressionModel = in.int32();
        d.m_smoothingType = in.int32();
        if (layoutC) {
            d.m_showLine = in.flag32();
            d.m_showPoints = in.flag32();
            d.m_fillGaps = in.flag32();
        } else {
            d.m_showLine = in.flag();
            d.m_showPoints = in.flag();
            d.m_fillGaps = in.flag();
        }
        d.m_cycleLen = in.int32();
        if (layoutC) {
            d.m_showLines = in.flag32();
            d.m_showResiduals = in.flag32();
        } else {
            d.m_showLines = in.flag();
            d.m_showResiduals = in.flag();
        }
        d.m_boxplotLevel = in.real();
        d.m_boxplotWidth = in.real();
        d.m_autoBoxplot = in.flag();
    };

    if (version >= 3) {
        if (in.flag()) {
            readFields(false);
            // The inner read finishes before count() measures the bytes left, so the count field
            // itself is not included in the space for sectors.
            const int count = in.count(in.int32(), sectorBytesAB);
            if (count >= 0)
                readSectors(count, false);
        } else {
            // A cleared presence flag means no fields follow. The columns are reset so that the
            // set does not keep an earlier choice; its look stays.
            d.m_columns[0] = d.m_columns[1] = d.m_columns[2] = -1;
        }
    } else if (version == 1) {
        // Version 1 has no presence flag; the fields start right after the version number.
        readFields(false);
        const int count = in.count(in.int16(), sectorBytesAB);
        // This second 16-bit value is not used, but it lies between the count and the first sector
        // and must be consumed.
        in.int16();
        if (count >= 0)
            readSectors(count, false);
    }
    // A version 3 block comes here after layout A. If the second part is present, its fields and
    // sectors overwrite those just read, so layout C decides the result.
    if (version >= 2 && ok(stream)) {
        if (in.flag()) {
            readFields(true);
            const int count = in.count(in.int32(), sectorBytesC);
            if (count >= 0)
                readSectors(count, true);
        } else if (version == 2) {
            // After layout A an absent second part changes nothing.
            d.m_columns[0] = d.m_columns[1] = d.m_columns[2] = -1;
        }
    }
    // The result is true on failure too, so a caller learns of damage only from the stream's
    // status.
    if (!ok(stream))
        return true;
    // The name is taken before the whole-object assignment and put back after it, so the object
    // keeps its own class name whatever the copy does to the base part.
    const QString name = className();
    *this = d;
    setClassName(name);
    return true;
}

// The returned tag says which block was met, not that it was read; for that the caller has to look
// at the stream's status. With another tag the stream stays just past the tag text.
QString KwOptionStat3::readLegacy(QDataStream &stream)
{
    Raw in{stream};
    const QString tag = in.text();
    if (!ok(stream) || (tag != QLatin1String("KwS2a") && tag != QLatin1String("KwS2")))
        return tag;
    KwOptionStat3 o = *this;
    const int version = in.int32();
    if (version >= 1) {
        o.m_generalTitle = in.text();
        o.m_generalTitleEqn = in.flag();
        readLegacyTextFont(stream, o.m_generalTitleFont, o.m_titleColor);
        readLegacyTextFont(stream, o.m_generalAncillaryFont, o.m_ancillaryColor);
        o.m_generalShowLegend = in.flag();
        readLegacyTextFont(stream, o.m_generalLegendFont, o.m_legendColor);
        o.m_lineGraphUseLabelsForX = in.flag();
        o.m_barColDeleteGap = in.flag();
        o.m_barColWidthRatio = in.real();
        o.m_pieGraphSectorShow = in.int32();
        o.m_pieGraphDisplayType = in.int32();
        o.m_pieGraphAngledText = in.flag();
        o.m_boxPlotStatType = in.int32();
        o.m_boxPlotShowOutliers = in.flag();
        o.m_boxPlotDifferentiateOutliers = in.flag();
        o.m_boxPlotShowConfidenceIntervalNZ = in.flag();
        o.m_cfPlotShowFreq = in.int32();
        o.m_cfPlotShowDots = in.flag();
        o.m_scatterGraphJoinDots = in.flag();
        o.m_residualsGraphJoinDots = in.flag();
        o.m_histogramNumberGroups = in.int32();
        o.m_histogramWidth = in.real();
        o.m_histogramShowFreq = in.int32();
        o.m_stemLeafSortDataRight = in.flag();
        o.m_stemLeafSortDataLeft = in.flag();
        o.m_stemLeafRoundLeaf = in.flag();
        o.m_stemLeafAllowSplit = in.flag();
        o.m_stemLeafHigh = in.text();
        o.m_stemLeafLow = in.text();
        o.m_stemLeafNumStems = in.int32();
        o.m_stemLeafReverse = in.flag();
        o.m_freqPolyShowEnds = in.flag();
        o.m_pictoOrientate = in.int32();
        o.m_savedGraphWidth = in.int32();
        o.m_savedGraphHeight = in.int32();
        if (ok(stream))
            o.m_plane.readOptionPlane4(stream);
        // Before version 3 a block holds 6 data sets, later all 24. With 6, the sets from index 6
        // on keep what they had.
        const int sets = version >= 3 ? DataSetCount : 6;
        for (int i = 0; i < sets && ok(stream); ++i)
            o.m_dataSets[i].readLegacy(stream);
        for (bool &flag : o.m_extraStatColumns)
            flag = in.flag();
    }
    // Fields added by later versions stand at the end of the block, after all that version 1
    // holds, in the order they were added. An older block simply leaves them at their present
    // values.
    if (version >= 2)
        o.m_stemLeafSpaces = in.flag();
    if (version >= 4)
        o.m_cfPlotShowArrow = in.flag();
    // Reached with a good stream only. The tag is also set directly after assign(), so it holds
    // whether or not that virtual method carries it over.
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
    int kind;    // graph kind of the block, as that format numbers it
    int sets;    // data sets filled
    int columns; // column slots each takes
    int asKind;  // graph kind they get
};

// In each row sets times columns stays within the ten stored numbers: Scatter takes 5 x 2 = 10,
// Triangle 3 x 3 = 9. A new row must keep to this, since the product bounds the index into the
// column array.
const FirstFormatSets firstFormatSets[] = {
    {1, 6, 1, KwStatGraph::Bar}, {2, 6, 1, KwStatGraph::BoxPlotH}, {4, 6, 1, KwStatGraph::Line},
    {6, 6, 1, KwStatGraph::DotPlot}, {8, 6, 1, KwStatGraph::Histogram}, {9, 6, 1, KwStatGraph::CumulativeFrequency},
    {10, 6, 1, KwStatGraph::Column}, {11, 6, 1, KwStatGraph::FrequencyPolygon}, {3, 1, 1, KwStatGraph::Pie},
    {5, 5, 2, KwStatGraph::Scatter}, {7, 2, 1, KwStatGraph::StemLeaf}, {12, 3, 2, KwStatGraph::Residuals},
    {15, 3, 3, KwStatGraph::Triangle}};

} // namespace

QString KwOptionStat3::readFirstFormat(QDataStream &stream)
{
    Raw in{stream};
    const QString tag = in.text();
    if (!ok(stream) || tag != QLatin1String("KwS"))
        return tag;
    const int version = in.int32();
    // A lower version returns with the stream unmarked and standing just after the version number.
    if (!ok(stream) || version < 3)
        return tag;
    KwOptionStat3 o = *this;
    // Both references point into the copy's plane, so axis changes made through them reach this
    // object only through the final assign().
    KwOptionAxis5 &x = o.m_plane.xOpt();
    KwOptionAxis5 &y = o.m_plane.yOpt();

    o.m_generalTitle = in.text();
    x.setNotateEnd(in.text());
    y.setNotateEnd(in.text());
    // Values read and dropped here and further down have no use in these options; the calls keep
    // the read position in step.
    in.text();
    in.text();
    in.int32();
    in.flag();
    // The graph kind comes after the column numbers, so all ten are held until it tells how to
    // share them out.
    int columns[10];
    for (int &c : columns)
        c = columnSlot(in.int32());
    const int kind = in.int32();
    // A kind without a row changes no graph type or column, and reading goes on.
    for (const FirstFormatSets &f : firstFormatSets) {
        if (f.kind != kind)
            continue;
        for (int s = 0; s < f.sets; ++s) {
            o.m_dataSets[s].setGraphType(f.asKind);
            // Each set takes a consecutive run of numbers. For Scatter, with two columns a set,
            // set 1 takes columns[2] and columns[3].
            for (int k = 0; k < f.columns; ++k)
                o.m_dataSets[s].setColumn(k, columns[s * f.columns + k]);
        }
    }
    // The order here is title, legend, ancillary; the later raw blocks store ancillary before
    // legend.
    readLegacyLogFont(stream, o.m_generalTitleFont, o.m_titleColor);
    readLegacyLogFont(stream, o.m_generalLegendFont, o.m_legendColor);
    readLegacyLogFont(stream, o.m_generalAncillaryFont, o.m_ancillaryColor);
    // The axis is changed through setters, so font and colour are read into locals that start from
    // its present values. One stored font serves both axes.
    QFont endFont = x.notateEndFont();
    QColor endColour = x.notateEndColor();
    readLegacyLogFont(stream, endFont, endColour);
    x.setNotateEndFont(endFont);
    x.setNotateEndColor(endColour);
    y.setNotateEndFont(x.notateEndFont());
    y.setNotateEndColor(x.notateEndColor());
    x.setLog(in.flag());
    y.setLog(in.flag());
    // Several graph kinds have a legend flag of their own in the block. The flag is read whatever
    // the kind, to keep the position, but only the one of the block's kind is taken.
    const auto legendWhen = [&](int k) {
        const bool v = in.flag();
        if (kind == k)
            o.m_generalShowLegend = v;
    };
    legendWhen(1);
    in.flag();
    if (in.int32() == 1) {
        for (int s = 0; s < 6; ++s)
            o.m_dataSets[s].setGraphType(KwStatGraph::BoxPlotV);
    }
    o.m_boxPlotStatType = in.int32();
    streamSkip(stream, 480);
    legendWhen(9);
    in.flag();
    // Ten colours are stored and all must be read, though only the first six go to data sets.
    QColor colours[10];
    for (QColor &c : colours)
        c = in.colourRef();
    for (int s = 0; s < 6; ++s) {
        KwOptionDataSet &d = o.m_dataSets[s];
        // Pen and brush are copied, recoloured and set back, which leaves their other properties
        // as they were.
        KwPen pen = d.pen();
        pen.setColor(colours[s]);
        d.setPen(pen);
        QBrush brush = d.brush();
        brush.setColor(colours[s]);
        d.setBrush(brush);
    }
    legendWhen(10);
    legendWhen(6);
    streamSkip(stream, 3);
    int points[10];
    for (int &p : points)
        p = in.int32();
    // The block holds point types for several kinds at once. Without this test, those of a kind
    // not drawn would overwrite the same data sets.
    if (kind == 6) {
        for (int s = 0; s < 6; ++s)
            o.m_dataSets[s].setPointType(points[s]);
    }
    legendWhen(11);
    in.flag();
    // The four styles come first and the four colours after them, so both arrays are filled before
    // a pen can be made from each pair.
    int styles[4];
    for (int &st : styles)
        st = in.int32();
    QColor gridColours[4];
    for (QColor &c : gridColours)
        c = in.colourRef();
    for (int k = 0; k < 4; ++k)
        o.m_plane.grid().setPen(k, penFromOldStyleCode(styles[k], gridColours[k]));
    o.m_histogramNumberGroups = in.int32();

    in.flag();
    // These line graph settings are kept in locals because they apply only when the kind, tested
    // after the arrays below, is 4.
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
        o.m_generalShowLegend = legend;
        for (int s = 0; s < 6; ++s) {
            KwOptionDataSet &d = o.m_dataSets[s];
            d.setPointType(lineTypes[s]);
            d.setSmoothingType(smoothing[s]);
            d.setShowPoints(shownPoints);
            d.setCycleLen(cycle);
            d.setFillGaps(fillGaps);
        }
    }
    o.m_pieGraphSectorShow = in.int32();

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
            KwOptionDataSet &d = o.m_dataSets[s];
            d.setPointType(scatterTypes[s]);
            d.setShowLines(lines);
            d.setShowResiduals(residuals);
            // The stored model number is one higher than the one used here: a stored 1 becomes 0.
            d.setRegressionModel(model - 1);
        }
    }

    in.int32();
    in.int32();
    in.flag();
    streamSkip(stream, 3);
    in.flag();
    in.flag();
    o.m_residualsGraphJoinDots = in.flag();
    streamSkip(stream, 1);
    int residualTypes[5];
    for (int &t : residualTypes)
        t = in.int32();
    if (kind == 12) {
        for (int s = 0; s < 5; ++s)
            o.m_dataSets[s].setPointType(residualTypes[s]);
    }

    in.int32();
    o.m_cfPlotShowFreq = in.int32();
    o.m_histogramShowFreq = in.int32();
    o.m_savedGraphWidth = in.int32();
    o.m_savedGraphHeight = in.int32();
    o.m_boxPlotShowOutliers = in.flag();
    in.int32();
    in.int32();
    for (int k = 0; k < 5; ++k)
        in.flag();

    o.m_stemLeafAllowSplit = in.flag();
    // This format has one sort flag, which sets both sides of the stem plot.
    o.m_stemLeafSortDataRight = o.m_stemLeafSortDataLeft = in.flag();
    o.m_stemLeafRoundLeaf = in.flag();
    o.m_stemLeafHigh = in.text();
    o.m_stemLeafLow = in.text();
    o.m_stemLeafNumStems = in.int32();
    o.m_freqPolyShowEnds = in.flag();

    // The colour is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; two reads inside one call could swap colour and style.
    const QColor triangleColour = in.colourRef();
    o.m_plane.setTriGraphGridPen(penFromOldStyleCode(in.int32(), triangleColour));
    o.m_plane.setTriGraphA(in.text());
    o.m_plane.setTriGraphB(in.text());
    o.m_plane.setTriGraphC(in.text());
    o.m_stemLeafReverse = in.flag();
    o.m_barColDeleteGap = in.flag();
    // The axes close the block. They are read only from a good stream, and the status is tested
    // once more afterwards, so damage in them also discards the whole copy.
    if (ok(stream))
        o.m_plane.readOptionAxes2Stat(stream);
    if (ok(stream))
        assign(o);
    return tag;
}
