// The graph blocks of the older drawing files, read only: "KwGraphData3" (ten functions,
// tangents and integrals) and "KwFuncGraph4" (adds marked points and tables of values),
// with the raw forms of their overlays and lists. Everything is read into scratch copies
// and taken only once the whole block was read; a block the stream does not hold, or a
// count more than the bytes left or the lists can hold, refuses it and leaves the graph
// as it was. A graph with an annotation list reads the list's old form after the block's
// end tag: "KwGAnnotationList" after "KwGraphData3", "KwAnnotationList" after
// "KwFuncGraph4".
#include "graph/model/kwgraph.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/scene/kwgraphannotationlist.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <memory>
#include <vector>

namespace {

// Feeds the checks of a stored count against what is left to read. A stream without a device
// counts as 0 bytes, so there a count of 1 or more is refused while a count of 0 still passes.
qint64 graphBytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// QDataStream keeps its first failure status until it is reset, so one check after a run of reads
// covers them all. The readers below rely on this: they read on without testing each field, and
// the caller asks once at the end.
bool graphWhole(QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Reads a block's tag and version, and accepts only the tag asked for with a version above 0. A
// wrong tag gives false without failing the stream, so a false result alone does not say that the
// stream has run out. version is written only on success.
bool graphLegacyHead(QDataStream &stream, const char *tag, qint16 *version = nullptr)
{
    QString read;
    qint16 v = 0;
    if (!readLegacyString(stream, read) || read != QLatin1String(tag))
        return false;
    if (!readRawInt16(stream, v) || v <= 0)
        return false;
    if (version)
        *version = v;
    return true;
}

// The end tag is the block's tag between slashes, "/KwIntegralList/" for "KwIntegralList". False
// means either a failed read or another text; graphLegacyList ignores the result and goes by the
// stream's status.
bool graphLegacyEnd(QDataStream &stream, const char *tag)
{
    QString end;
    if (!readLegacyString(stream, end))
        return false;
    return end == QLatin1Char('/') + QLatin1String(tag) + QLatin1Char('/');
}

// v changes only when the stream is still good after both numbers, so a pair cut off in the middle
// never leaves one new and one old coordinate.
void legacyVector(QDataStream &stream, KwVector &v)
{
    double x = 0;
    double y = 0;
    readRawDouble(stream, x);
    readRawDouble(stream, y);
    if (graphWhole(stream))
        v = KwVector(x, y);
}

// Reads through a qint32 of its own, so value keeps what the caller put there when the read fails.
void legacyInt(QDataStream &stream, int &value)
{
    qint32 v = 0;
    if (readRawInt32(stream, v))
        value = v;
}

// --- Overlays. Each reads into the new overlay it is given; the lists append it whatever
// the overlay's own result, as long as the stream still holds the block.

bool readTangent(QDataStream &stream, KwGraphOverlay &overlay, bool fourth)
{
    auto &t = static_cast<KwTangentLine &>(overlay);
    if (!graphLegacyHead(stream, "KwDerivativeFunction"))
        return false;
    // Here and below, each local starts from the overlay's present value, so a field whose read
    // fails is written back as it was. The order of the reads is the order in the stream and must
    // not change.
    KwVector pointAt = t.pointAt();
    legacyVector(stream, pointAt);
    t.setPointAt(pointAt);
    // The older form stores a single point, so both ends become the same: a pointAt of (2, 3)
    // gives a pointTo of (2, 3). Only the fourth form has a second point to read.
    KwVector pointTo = pointAt;
    if (fourth)
        legacyVector(stream, pointTo);
    t.setPointTo(pointTo);
    KwVector start = t.start();
    KwVector stop = t.stop();
    legacyVector(stream, start);
    legacyVector(stream, stop);
    t.setStart(start);
    t.setStop(stop);
    int f1 = t.f1();
    legacyInt(stream, f1);
    t.setF1(f1);
    double slope = t.slope();
    double intercept = t.intercept();
    readRawDouble(stream, slope);
    readRawDouble(stream, intercept);
    t.setSlope(slope);
    t.setIntercept(intercept);
    QString derivative = t.displayDerivative();
    QString tangentLine = t.displayTangentLine();
    QString at = t.at();
    readLegacyString(stream, derivative);
    readLegacyString(stream, tangentLine);
    readLegacyString(stream, at);
    t.setDisplayDerivative(derivative);
    t.setDisplayTangentLine(tangentLine);
    t.setAt(at);
    KwPen pen = t.pen();
    // The fourth form has a delta text before the pen and a style number after it. The older one
    // has only a pen, in its older layout, and its style is set to 0.
    if (fourth) {
        QString delta = t.delta();
        int style = t.style();
        readLegacyString(stream, delta);
        readLegacyPen(stream, pen);
        legacyInt(stream, style);
        t.setDelta(delta);
        t.setStyle(style);
    } else {
        readOldLegacyPen(stream, pen);
        t.setStyle(0);
    }
    t.setPen(pen);
    // The stored slope, intercept and texts are kept, but the overlay is marked as not computed
    // and not selected, whatever the file held.
    t.setComputed(false);
    t.setSelected(false);
    return graphLegacyEnd(stream, "KwDerivativeFunction");
}

bool readIntegral(QDataStream &stream, KwGraphOverlay &overlay, bool second)
{
    auto &g = static_cast<KwIntegralFunction &>(overlay);
    if (!graphLegacyHead(stream, "KwIntegralFunction"))
        return false;
    // These two take values that the first form stores but the overlay has no field for. They are
    // read only to bring the stream to the next field.
    bool dropped = false;
    QString skipped;
    int type = g.type();
    bool betweenTwo = g.betweenTwo();
    QString low = g.low();
    QString high = g.high();
    int f2 = g.f2();
    legacyInt(stream, type);
    readRawBool8(stream, betweenTwo);
    readLegacyString(stream, low);
    readLegacyString(stream, high);
    int f1 = g.f1();
    legacyInt(stream, f1);
    g.setF1(f1);
    legacyInt(stream, f2);
    // Two texts stand here in the first form only. Left unread, their bytes would be taken for the
    // two numbers that follow.
    if (!second) {
        readLegacyString(stream, skipped);
        readLegacyString(stream, skipped);
    }
    double definiteIntegral = g.definiteIntegral();
    double area = g.area();
    bool yaxis = g.yaxis();
    bool areaDifferent = g.areaDifferent();
    readRawDouble(stream, definiteIntegral);
    readRawDouble(stream, area);
    readRawBool8(stream, yaxis);
    // The first form has one more flag between yaxis and areaDifferent; its value is not used.
    if (!second)
        readRawBool8(stream, dropped);
    readRawBool8(stream, areaDifferent);
    KwPen pen = g.pen();
    QBrush brush = g.brush();
    bool showArea = g.showArea();
    QString divisions = g.divisions();
    int renderType = g.renderType();
    QString displayLow = g.displayLow();
    QString displayHigh = g.displayHigh();
    if (second) {
        readLegacyPen(stream, pen);
        readLegacyBrush(stream, brush);
        readRawBool8(stream, showArea);
        readLegacyString(stream, divisions);
        legacyInt(stream, renderType);
        readLegacyString(stream, displayLow);
        readLegacyString(stream, displayHigh);
    } else {
        // The first form stores only a colour and the showArea flag. The colour becomes a solid
        // brush, while pen, divisions, renderType and the two display texts keep the new overlay's
        // own values.
        QColor colour;
        if (readLegacyColorRef(stream, colour)) {
            brush.setColor(colour);
            brush.setStyle(Qt::SolidPattern);
        }
        readRawBool8(stream, showArea);
    }
    g.setType(type);
    g.setBetweenTwo(betweenTwo);
    g.setLow(low);
    g.setHigh(high);
    g.setF2(f2);
    g.setDefiniteIntegral(definiteIntegral);
    g.setArea(area);
    g.setYaxis(yaxis);
    g.setAreaDifferent(areaDifferent);
    g.setPen(pen);
    g.setBrush(brush);
    g.setShowArea(showArea);
    g.setDivisions(divisions);
    g.setRenderType(renderType);
    g.setDisplayLow(displayLow);
    g.setDisplayHigh(displayHigh);
    return graphLegacyEnd(stream, "KwIntegralFunction");
}

bool readMarked(QDataStream &stream, KwGraphOverlay &overlay)
{
    return static_cast<KwMarkedPoint &>(overlay).readLegacyStream(stream);
}

bool readTable(QDataStream &stream, KwGraphOverlay &overlay)
{
    return static_cast<KwTableOfValues &>(overlay).readLegacyStream(stream);
}

// One list block read into new overlays, owned here until the graph takes them.
struct LegacyList
{
    // The graph's list that will receive the overlays; not owned, and not touched before
    // graphCommitLists.
    KwGraphOverlayList *list = nullptr;
    std::vector<std::unique_ptr<KwGraphOverlay>> overlays;
};

// The smallest overlay block: a counted tag of at least 13 characters and a version.
constexpr qint64 smallestOverlayBlock = 16;

// Reads one list block: head, count, overlays, end tag. The result is appended to read only when
// the whole block came through, so several calls can share one vector and the graph's lists stay
// unchanged until all have succeeded.
template <class Overlay, class Reader>
bool graphLegacyList(QDataStream &stream, const char *tag, KwGraphOverlayList &list, Reader reader,
              std::vector<LegacyList> &read)
{
    if (!graphLegacyHead(stream, tag))
        return false;
    qint32 count = 0;
    // The count is tested before any overlay is made, so a damaged number cannot start a huge
    // loop. 10 overlays need at least 160 bytes, so with 150 left the block is refused. The
    // product is 64-bit and cannot overflow.
    if (!readRawInt32(stream, count) || count < 0 || count > KwGraphOverlayList::maxOverlays
        || count * smallestOverlayBlock > graphBytesLeft(stream)) {
        qWarning("KwGraph: an old %s of %d overlays refused", tag, int(count));
        return false;
    }
    LegacyList entry;
    entry.list = &list;
    for (int i = 0; i < count; ++i) {
        auto overlay = std::make_unique<Overlay>();
        reader(stream, *overlay);
        // On this return entry goes out of scope and deletes the overlays read so far.
        if (!graphWhole(stream))
            return false;
        entry.overlays.push_back(std::move(overlay));
    }
    graphLegacyEnd(stream, tag);
    if (!graphWhole(stream))
        return false;
    read.push_back(std::move(entry));
    return true;
}

// Called only after the last check of a block, since it changes the graph's lists. release() ends
// the ownership held here as the pointers go to replaceItems. A block with a count of 0 hands over
// an empty vector, and a list without an entry is not touched here.
void graphCommitLists(std::vector<LegacyList> &read)
{
    for (LegacyList &entry : read) {
        QVector<KwGraphOverlay *> overlays;
        for (std::unique_ptr<KwGraphOverlay> &overlay : entry.overlays)
            overlays.append(overlay.release());
        entry.list->replaceItems(overlays);
    }
}

// The smallest function record of each form: its version alone, or its options' tag.
constexpr qint64 smallestFunctionData3 = 2;
constexpr qint64 smallestFunction4 = 20;

} // namespace

bool KwGraph::readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion,
                             KwGraphOwnParts *parts)
{
    qint16 version = 0;
    QString tag;
    if (!readLegacyString(stream, tag) || tag != QLatin1String("KwGraphData3"))
        return false;
    if (!readRawInt16(stream, version) || version < 4)
        return false;
    bool showAll = false;
    readRawBool8(stream, showAll);
    KwOptionGraph4 readOptions;
    // Starting from the graph's present options lets a setting that the old block does not supply
    // keep its value. Working on a copy leaves the graph as it was if a later step refuses.
    readOptions = m_options;
    readLegacyOptionGraph3(stream, readOptions);
    // This form stores no function count: there is one record for each slot. With ten slots at
    // least 20 bytes must be left.
    if (!graphWhole(stream) || KwOptionGraph4::FunctionCount * smallestFunctionData3 > graphBytesLeft(stream))
        return false;
    QVector<KwFunction5> read;
    for (int i = 0; i < KwOptionGraph4::FunctionCount; ++i) {
        KwFunction5 f;
        // The options of each function came with the graph options, so those must be read first;
        // readFunctionData3 then adds the record's own part.
        f.options().copyFrom(readOptions.functionOptions[i]);
        f.readFunctionData3(stream);
        if (!graphWhole(stream))
            return false;
        read.append(f);
    }
    std::vector<LegacyList> lists;
    // The lists are read in stream order, and || stops at the first one refused. The false passed
    // to the readers selects the older overlay form.
    if (!graphLegacyList<KwTangentLine>(stream, "KwDerivativeList", m_derivatives,
                                 [](QDataStream &s, KwGraphOverlay &o) { return readTangent(s, o, false); }, lists)
        || !graphLegacyList<KwIntegralFunction>(stream, "KwIntegralList", m_integrals,
                                         [](QDataStream &s, KwGraphOverlay &o) { return readIntegral(s, o, false); },
                                         lists))
        return false;
    QString end;
    readLegacyString(stream, end);
    if (!graphWhole(stream))
        return false;
    // Without parts, or when they ask for no annotations, the list is skipped. When annotations
    // are asked for but no list is given to hold them, the block is refused. This runs before the
    // graph is changed, so a failure here still leaves it as it was.
    if (parts && parts->hasAnnotations()
        && (!parts->annotations() || !parts->annotations()->readLegacyGraphList(stream, fileVersion)))
        return false;

    // Nothing below can refuse any more. contentReplaced must come last: it hands the options to
    // plane and space and emits replaced(), whose listeners should find the new functions and
    // lists in place.
    m_showAllDerivatives = showAll;
    m_options = readOptions;
    takeFunctions(read);
    graphCommitLists(lists);
    contentReplaced();
    return true;
}

bool KwGraph::readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion,
                             KwGraphOwnParts *parts)
{
    qint16 version = 0;
    QString tag;
    if (!readLegacyString(stream, tag) || tag != QLatin1String("KwFuncGraph4"))
        return false;
    if (!readRawInt16(stream, version) || version < 4)
        return false;
    bool showAll = false;
    qint32 count = 0;
    readRawBool8(stream, showAll);
    // This form stores its function count, which may be below the number of slots. 3 functions
    // need at least 60 bytes left; with 59 the block is refused.
    if (!readRawInt32(stream, count) || count < 0 || count > KwOptionGraph4::FunctionCount
        || count * smallestFunction4 > graphBytesLeft(stream)) {
        qWarning("KwGraph::readFuncGraph4: %d functions refused", int(count));
        return false;
    }
    QVector<KwFunction5> read;
    for (int i = 0; i < count; ++i) {
        KwFunction5 f;
        // Here each function carries its own options, so the functions are read before the graph
        // options, the reverse of readGraphData3.
        f.readLegacyOptions(stream);
        if (!graphWhole(stream))
            return false;
        read.append(f);
    }
    KwOptionGraph4 readOptions;
    readOptions = m_options;
    readLegacyOptionGraph4(stream, readOptions);
    if (!graphWhole(stream))
        return false;
    std::vector<LegacyList> lists;
    if (!graphLegacyList<KwTangentLine>(stream, "KwDerivativeList", m_derivatives,
                                 [](QDataStream &s, KwGraphOverlay &o) { return readTangent(s, o, true); }, lists)
        || !graphLegacyList<KwIntegralFunction>(stream, "KwIntegralList", m_integrals,
                                         [](QDataStream &s, KwGraphOverlay &o) { return readIntegral(s, o, true); },
                                         lists)
        || !graphLegacyList<KwMarkedPoint>(stream, "KwMarkedPointList", m_markedPoints, readMarked, lists)
        || !graphLegacyList<KwTableOfValues>(stream, "KwTableOfValuesList", m_tables, readTable, lists))
        return false;
    QString end;
    readLegacyString(stream, end);
    if (!graphWhole(stream))
        return false;
    if (parts && parts->hasAnnotations()
        && (!parts->annotations() || !parts->annotations()->readLegacyList(stream, fileVersion)))
        return false;

    m_showAllDerivatives = showAll;
    m_options = readOptions;
    takeFunctions(read);
    graphCommitLists(lists);
    contentReplaced();
    return true;
}
