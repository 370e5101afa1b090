// The stored forms of a graph: the stream block "KwGraphWidget" that a drawing's graph
// figure writes into the drawing file, and the keyed record of the graphics store. A
// function is stored through its display options, which hold its entered text; all the
// rest is recomputed by the next preparation. The six overlay lists write their own
// blocks and records, and so does the annotation list of a graph that has one.
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <memory>

namespace {

const QLatin1String graphTag("KwGraphWidget");

// Whether stored 3-D options hold a fitted view: a graph saved before its first 3-D
// layout holds the made zoom 1 and offsets 0, and is fitted at its first layout.
bool holdsFit(const KwOptionSpace3D &space)
{
    return !(space.xZoom == 1.0 && space.yZoom == 1.0 && space.xOffset == 0.0
             && space.yOffset == 0.0);
}
constexpr quint8 graphVersion = 8;
constexpr quint8 oldestGraphVersion = 5;

qint64 bytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// The smallest function block: its tag alone.
constexpr qint64 smallestFunctionBlock = 4 + 2 * 17;

// The overlays one list block read, owned until the whole graph block is taken.
struct ReadList
{
    KwGraphOverlayList *list = nullptr;
    QVector<KwGraphOverlay *> overlays;
    bool read = false;
};

struct ReadLists
{
    QVector<ReadList> lists;
    ~ReadLists()
    {
        for (ReadList &r : lists)
            qDeleteAll(r.overlays);
    }
    // False when the block is damaged; another tag or an old version keeps the list.
    bool read(QDataStream &stream, KwGraphOverlayList &list)
    {
        ReadList r;
        r.list = &list;
        const KwGraphOverlayList::ReadResult result = list.readStreamEntries(stream, r.overlays);
        if (result == KwGraphOverlayList::Failed)
            return false;
        r.read = result == KwGraphOverlayList::Read;
        lists.append(r);
        return true;
    }
    void commit()
    {
        for (ReadList &r : lists) {
            if (r.read)
                r.list->replaceItems(r.overlays);
            r.overlays.clear();
        }
    }
};

} // namespace

std::unique_ptr<KwGraphAnnotationList> KwGraphWidget::scratchAnnotations() const
{
    KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed();
    return annotations && factory ? factory->makeList() : nullptr;
}

void KwGraphWidget::takeAnnotations(KwGraphAnnotationList &read)
{
    if (!annotations)
        return;
    annotations->takeEntries(read);
    currentAnnotation = -1;
}

void KwGraphWidget::writeStream(QDataStream &stream) const
{
    stream << QString(graphTag) << graphVersion << showAllDerivatives << qint32(functions.size());
    for (const KwFunction5 &f : functions)
        KwOptionFunction3::writeStream(stream, f.options);
    writeOptionGraph4(stream, options);
    derivatives.writeStream(stream);
    integrals.writeStream(stream);
    markedPoints.writeStream(stream);
    tables.writeStream(stream);
    if (annotations)
        annotations->write(stream);
    stream << appRect << graphicRect;
    if (ownsConstants && constants)
        constants->write(stream);
    rulers.writeStream(stream);
    arcLengths.writeStream(stream);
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
        ReadLists lists;
        for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&derivatives),
                                         static_cast<KwGraphOverlayList *>(&integrals),
                                         static_cast<KwGraphOverlayList *>(&markedPoints),
                                         static_cast<KwGraphOverlayList *>(&tables)}) {
            if (!lists.read(stream, *list))
                return;
        }
        // Written only by a graph with an annotation list, so read only by one.
        std::unique_ptr<KwGraphAnnotationList> readAnnotations = scratchAnnotations();
        if (annotations && (!readAnnotations || !readAnnotations->read(stream)))
            return;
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
            if (!lists.read(stream, rulers) || !lists.read(stream, arcLengths))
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
        lists.commit();
        if (readAnnotations)
            takeAnnotations(*readAnnotations);
        if (version >= 8)
            setId(readId);
        // The zooms and offsets just read stay in force at the next layout, the first
        // one too.
        space.refitRequested = false;
        space.firstLayout = !holdsFit(options.space);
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
    // Record order: table, derivative, integral, marked point, ruler, arc length.
    const std::pair<const char *, KwGraphOverlayList *> recordLists[] = {
        {"m_TableOfValuesList", &tables}, {"m_TangentLineList", &derivatives},
        {"m_IntegralList", &integrals},   {"m_PointsList", &markedPoints},
        {"m_RulerList", &rulers},         {"m_ArcLengthList", &arcLengths}};
    for (const auto &list : recordLists)
        KwFileBase::exchangeObject(record, QLatin1String(list.first), *list.second, mode);
    if (annotations) {
        KwFileBase::exchangeObject(record, QStringLiteral("annotationlist"), annotations->recordForm(), mode);
        if (KwRecord::isReadMode(mode))
            currentAnnotation = -1;
    }
    if (ownsConstants && constants)
        KwFileBase::exchangeObject(record, QStringLiteral("constants"), *constants, mode);
    if (KwRecord::isReadMode(mode)) {
        plane.setOptions(&options.plane);
        space.setOptions(&options.space);
        // The saved zooms and offsets stay in force at the first layout.
        space.firstLayout = !holdsFit(options.space);
        SetAllChange();
    }
    emit updateControllerToolbar();
}
