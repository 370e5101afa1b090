// The stored forms of a graph: the stream block "KwGraphWidget" that a drawing's graph
// figure writes into the drawing file, and the keyed record of the graphics store. A
// function is stored through its display options, which hold its entered text; all the
// rest is recomputed by the next preparation. The graph holds no overlays and no
// annotation list yet: it writes its six overlay lists empty, in their own blocks and
// records, so the stored forms keep their place for them.
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <memory>

namespace {

const QLatin1String graphTag("KwGraphWidget");
constexpr quint8 graphVersion = 8;
constexpr quint8 oldestGraphVersion = 5;

// The overlay lists of a graph: the block tag (also the record name) and the version
// each writes.
struct OverlayList
{
    const char *tag;
    quint8 version;
    const char *recordKey;
};

// Stream order: derivative, integral, marked point, table; ruler and arc length come
// after the rectangles (stream version 6).
const OverlayList derivativeList = {"KwDerivativeList", 2, "m_TangentLineList"};
const OverlayList integralList = {"KwIntegralList", 2, "m_IntegralList"};
const OverlayList markedPointList = {"KwMarkedPointList", 2, "m_PointsList"};
const OverlayList tableList = {"KwTableOfValuesList", 2, "m_TableOfValuesList"};
const OverlayList rulerList = {"KwGraphRulerList", 1, "m_RulerList"};
const OverlayList arcLengthList = {"KwArcLengthList", 1, "m_ArcLengthList"};
// Record order.
const OverlayList *const recordLists[] = {&tableList, &derivativeList, &integralList,
                                          &markedPointList, &rulerList, &arcLengthList};

void writeEmptyList(QDataStream &stream, const OverlayList &list)
{
    stream << QString::fromLatin1(list.tag) << qint8(list.version) << qint32(0)
           << (QLatin1Char('/') + QLatin1String(list.tag) + QLatin1Char('/'));
}

// An empty list reads; a list holding overlays cannot be kept by this graph and fails
// the read, as a damaged block does. Another tag is read and left as the readers of the
// lists leave it.
bool readEmptyList(QDataStream &stream, const OverlayList &list)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (tag != QLatin1String(list.tag))
        return true;
    qint8 version = 0;
    stream >> version;
    if (version >= qint8(list.version)) {
        qint32 count = 0;
        stream >> count;
        if (count != 0) {
            qWarning("KwGraphWidget::readStream: %d entries in \"%s\", which the graph cannot keep",
                     int(count), list.tag);
            return false;
        }
    }
    QString end;
    stream >> end;
    return stream.status() == QDataStream::Ok;
}

// The record of an empty list: its name and "Size" 0.
class EmptyListRecord : public KwFileBase
{
public:
    explicit EmptyListRecord(const OverlayList &list) { setClassName(QLatin1String(list.tag)); }
    void exchangeValues(KwRecord &record, int mode) override
    {
        int size = 0;
        record.exchangeInt(QStringLiteral("Size"), &size, mode);
    }
};

qint64 bytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// The smallest function block: its tag alone.
constexpr qint64 smallestFunctionBlock = 4 + 2 * 17;

} // namespace

void KwGraphWidget::writeStream(QDataStream &stream) const
{
    stream << QString(graphTag) << graphVersion << showAllDerivatives << qint32(functions.size());
    for (const KwFunction5 &f : functions)
        KwOptionFunction3::writeStream(stream, f.options);
    writeOptionGraph4(stream, options);
    writeEmptyList(stream, derivativeList);
    writeEmptyList(stream, integralList);
    writeEmptyList(stream, markedPointList);
    writeEmptyList(stream, tableList);
    stream << appRect << graphicRect;
    if (ownsConstants && constants)
        constants->write(stream);
    writeEmptyList(stream, rulerList);
    writeEmptyList(stream, arcLengthList);
    stream << id();
    stream << (QLatin1Char('/') + graphTag + QLatin1Char('/'));
}

bool KwGraphWidget::readStream(QDataStream &stream)
{
    // Everything is read into scratch copies and taken over only once the whole block
    // has been read.
    bool taken = false;
    [&] {
        QString tag;
        stream >> tag;
        if (stream.status() != QDataStream::Ok || tag != graphTag)
            return;
        quint8 version = 0;
        bool showAll = false;
        qint32 count = 0;
        stream >> version;
        if (stream.status() != QDataStream::Ok || version < oldestGraphVersion)
            return;
        stream >> showAll >> count;
        if (stream.status() != QDataStream::Ok || count < 0 || count > maxFunctions
            || count * smallestFunctionBlock > bytesLeft(stream)) {
            qWarning("KwGraphWidget::readStream: %d functions refused", int(count));
            return;
        }
        QVector<KwFunction5> read;
        for (int i = 0; i < count; ++i) {
            KwFunction5 f;
            if (!KwOptionFunction3::readStream(stream, f.options) || stream.status() != QDataStream::Ok)
                return;
            read.append(f);
        }
        KwOptionGraph4 readOptions;
        readOptions = options;
        if (!readOptionGraph4(stream, readOptions))
            return;
        for (const OverlayList *list : {&derivativeList, &integralList, &markedPointList, &tableList}) {
            if (!readEmptyList(stream, *list))
                return;
        }
        QRect readAppRect, readGraphicRect;
        stream >> readAppRect >> readGraphicRect;
        if (stream.status() != QDataStream::Ok)
            return;
        std::unique_ptr<KwConstantSet> readConstants;
        if (ownsConstants) {
            readConstants = std::make_unique<KwConstantSet>();
            if (!readConstants->read(stream) && !readConstants->readVersion4(stream)
                && !readConstants->readVersion3(stream))
                readConstants.reset();
            if (stream.status() != QDataStream::Ok)
                return;
        }
        QString readId;
        if (version >= 6) {
            if (!readEmptyList(stream, rulerList) || !readEmptyList(stream, arcLengthList))
                return;
        }
        if (version >= 8)
            stream >> readId;
        QString end;
        stream >> end;
        if (stream.status() != QDataStream::Ok)
            return;

        showAllDerivatives = showAll;
        functions = read;
        options = readOptions;
        appRect = readAppRect;
        graphicRect = readGraphicRect;
        if (readConstants) {
            KwConstantSet *set = readConstants.release();
            setConstantSet(set);
            ownsConstants = true;
        }
        for (KwFunction5 &f : functions)
            attachFunction(f);
        if (version >= 8)
            setId(readId);
        // The zooms and offsets just read stay in force at the next layout.
        space.refitRequested = false;
        taken = true;
    }();
    plane.setOptions(&options.plane);
    space.setOptions(&options.space);
    SetAllChange();
    return taken;
}

void KwGraphWidget::exchangeValues(KwRecord &record, int mode)
{
    int count = functions.size();
    record.exchangeInt(QStringLiteral("funcdefn.size"), &count, mode);
    record.exchangeBool(QStringLiteral("ShowAllDeriv"), &showAllDerivatives, mode);
    record.exchangeRect(QStringLiteral("graphicRect"), &graphicRect, mode);
    record.exchangeRect(QStringLiteral("appRect"), &appRect, mode);
    if (KwRecord::isReadMode(mode)) {
        // A count the record cannot hold, or more functions than a graph has slots, is
        // cut to what is there.
        count = qBound(0, count, std::min(int(maxFunctions), int(record.entries().size())));
        QVector<KwFunction5> read;
        for (int i = 0; i < count; ++i) {
            const QString key = KwFileBase::itemKey(i);
            QString text;
            record.exchangeString(key, &text, mode);
            KwFunction5 f;
            f.options.setClassName(key);
            f.options.fromRecordText(text);
            read.append(f);
        }
        functions = read;
        for (KwFunction5 &f : functions)
            attachFunction(f);
    } else {
        for (int i = 0; i < functions.size(); ++i) {
            const QString key = KwFileBase::itemKey(i);
            functions[i].options.setClassName(key);
            KwFileBase::exchangeObject(record, key, functions[i].options, mode);
        }
    }
    KwFileBase::exchangeObject(record, QStringLiteral("opt"), options, mode);
    for (const OverlayList *list : recordLists) {
        EmptyListRecord empty(*list);
        KwFileBase::exchangeObject(record, QLatin1String(list->recordKey), empty, mode);
    }
    if (ownsConstants && constants)
        KwFileBase::exchangeObject(record, QStringLiteral("constants"), *constants, mode);
    if (KwRecord::isReadMode(mode)) {
        plane.setOptions(&options.plane);
        space.setOptions(&options.space);
        SetAllChange();
    }
    emit updateControllerToolbar();
}
