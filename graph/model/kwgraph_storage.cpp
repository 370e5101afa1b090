// The stored forms of a graph: the stream block "KwGraphWidget" that a drawing's graph
// figure writes into the drawing file, and the keyed record of the graphics store. A
// function is stored through its display options, which hold its entered text; all the
// rest is recomputed by the next preparation. The six overlay lists write their own
// blocks and records, and so do the annotation list and the constants of a graph of its
// own window (KwGraphOwnParts).
#include "graph/model/kwgraph.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"
#include "graph/scene/kwgraphannotationlist.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <memory>

namespace {

const QLatin1String graphTag("KwGraphWidget");

// Whether stored 3-D options hold a fitted view: a graph saved before its first 3-D
// layout holds the made zoom 1 and offsets 0, and is fitted at its first layout.
bool holdsFit(const KwOptionSpace3D &space)
{
    return !(space.xZoom() == 1.0 && space.yZoom() == 1.0 && space.xOffset() == 0.0
             && space.yOffset() == 0.0);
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

void KwGraph::writeStream(QDataStream &stream, const KwGraphOwnParts *parts) const
{
    stream << QString(graphTag) << graphVersion << m_showAllDerivatives << qint32(m_functions.size());
    for (const KwFunction5 &f : m_functions)
        KwOptionFunction3::writeStream(stream, f.options());
    writeOptionGraph4(stream, m_options);
    m_derivatives.writeStream(stream);
    m_integrals.writeStream(stream);
    m_markedPoints.writeStream(stream);
    m_tables.writeStream(stream);
    if (parts && parts->annotations())
        parts->annotations()->write(stream);
    stream << m_appRect << m_graphicRect;
    if (parts && parts->constants())
        parts->constants()->write(stream);
    m_rulers.writeStream(stream);
    m_arcLengths.writeStream(stream);
    stream << (parts ? parts->id() : m_id);
    stream << (QLatin1Char('/') + graphTag + QLatin1Char('/'));
}

bool KwGraph::readStream(QDataStream &stream, const KwFileVersion &fileVersion,
                         KwGraphOwnParts *parts)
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
        if (stream.status() != QDataStream::Ok || count < 0 || count > KwOptionGraph4::FunctionCount
            || count * smallestFunctionBlock > bytesLeft(stream)) {
            qWarning("KwGraph::readStream: %d functions refused", int(count));
            return;
        }
        QVector<KwFunction5> read;
        for (int i = 0; i < count; ++i) {
            KwFunction5 f;
            if (!KwOptionFunction3::readStream(stream, f.options()) || stream.status() != QDataStream::Ok)
                return;
            read.append(f);
        }
        KwOptionGraph4 readOptions;
        readOptions = m_options;
        if (!readOptionGraph4(stream, readOptions))
            return;
        ReadLists lists;
        for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&m_derivatives),
                                         static_cast<KwGraphOverlayList *>(&m_integrals),
                                         static_cast<KwGraphOverlayList *>(&m_markedPoints),
                                         static_cast<KwGraphOverlayList *>(&m_tables)}) {
            if (!lists.read(stream, *list))
                return;
        }
        // Written only by a graph with an annotation list, so read only by one.
        if (parts && parts->hasAnnotations()
            && (!parts->annotations() || !parts->annotations()->read(stream, fileVersion)))
            return;
        QRect readAppRect, readGraphicRect;
        stream >> readAppRect >> readGraphicRect;
        if (stream.status() != QDataStream::Ok)
            return;
        bool constantsRead = false;
        if (parts && parts->constants()) {
            KwConstantSet &c = *parts->constants();
            constantsRead = c.read(stream, fileVersion) || c.readVersion4(stream, fileVersion)
                    || c.readVersion3(stream, fileVersion);
            if (stream.status() != QDataStream::Ok)
                return;
        }
        QString readId;
        if (version >= 6) {
            if (!lists.read(stream, m_rulers) || !lists.read(stream, m_arcLengths))
                return;
        }
        if (version >= 8)
            stream >> readId;
        QString end;
        stream >> end;
        if (stream.status() != QDataStream::Ok)
            return;

        m_showAllDerivatives = showAll;
        takeFunctions(read);
        m_options = readOptions;
        m_appRect = readAppRect;
        m_graphicRect = readGraphicRect;
        lists.commit();
        if (parts) {
            parts->setConstantsRead(constantsRead);
            parts->setIdRead(version >= 8);
            if (parts->isIdRead())
                parts->setId(readId);
        } else if (version >= 8) {
            m_id = readId;
        }
        // The zooms and offsets just read stay in force at the next layout, the first
        // one too.
        m_space.setRefitRequested(false);
        m_space.setFirstLayout(!holdsFit(m_options.space()));
        taken = true;
    }();
    contentReplaced();
    return taken;
}

void KwGraph::exchangeValues(KwRecord &record, int mode)
{
    int count = m_functions.size();
    record.exchangeInt(QStringLiteral("funcdefn.size"), &count, mode);
    record.exchangeBool(QStringLiteral("ShowAllDeriv"), &m_showAllDerivatives, mode);
    record.exchangeRect(QStringLiteral("graphicRect"), &m_graphicRect, mode);
    record.exchangeRect(QStringLiteral("appRect"), &m_appRect, mode);
    if (KwRecord::isReadMode(mode)) {
        // A count the record cannot hold, or more functions than a graph has slots, is
        // cut to what is there.
        count = qBound(0, count, std::min(int(KwOptionGraph4::FunctionCount), int(record.entries().size())));
        QVector<KwFunction5> read;
        for (int i = 0; i < count; ++i) {
            const QString key = KwFileBase::itemKey(i);
            QString text;
            record.exchangeString(key, &text, mode);
            KwFunction5 f;
            f.options().setClassName(key);
            f.options().fromRecordText(text);
            read.append(f);
        }
        takeFunctions(read);
    } else {
        for (int i = 0; i < m_functions.size(); ++i) {
            const QString key = KwFileBase::itemKey(i);
            m_functions[i].options().setClassName(key);
            KwFileBase::exchangeObject(record, key, m_functions[i].options(), mode);
        }
    }
    KwFileBase::exchangeObject(record, QStringLiteral("opt"), m_options, mode);
    // Record order: table, derivative, integral, marked point, ruler, arc length.
    const std::pair<const char *, KwGraphOverlayList *> recordLists[] = {
        {"m_TableOfValuesList", &m_tables}, {"m_TangentLineList", &m_derivatives},
        {"m_IntegralList", &m_integrals},   {"m_PointsList", &m_markedPoints},
        {"m_RulerList", &m_rulers},         {"m_ArcLengthList", &m_arcLengths}};
    for (const auto &list : recordLists)
        KwFileBase::exchangeObject(record, QLatin1String(list.first), *list.second, mode);
    if (KwRecord::isReadMode(mode)) {
        // The saved zooms and offsets stay in force at the first layout.
        m_space.setFirstLayout(!holdsFit(m_options.space()));
        contentReplaced();
    }
}
