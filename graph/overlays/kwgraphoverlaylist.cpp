/*
 * Keeps the overlays of one kind in drawing order and settles when each may be deleted. An overlay
 * is drawn, set aside in the removed store, or held only because a reference to it is still
 * counted. Whatever leaves the list through set, clear or replaceItems passes through drop, which
 * deletes it or holds it until the last release. The readers for records, streams and legacy data
 * first build a complete set of overlays and then hand it to replaceItems, which also makes this
 * list their owner.
 */
#include "graph/overlays/kwgraphoverlaylist.h"

#include "graph/overlays/kwgraphoverlayundo.h"
#include "graph/overlays/kwoverlaystream.h"

#include "foundation/legacy/kwlegacyreaders.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <algorithm>
#include <memory>

namespace {

using Base = KwObjectVector<KwGraphOverlay>;

// A stream without a device counts as empty, so the size check in readStreamEntries then refuses a
// count above zero.
qint64 bytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

} // namespace

KwGraphOverlayList::KwGraphOverlayList(const QString &name, qint8 streamVersion, qint8 oldestCountVersion)
    : m_name(name), m_streamVersion(streamVersion), m_oldestCountVersion(oldestCountVersion),
      m_handle(std::make_shared<KwGraphOverlayListHandle>())
{
    m_handle->list = this;
    setClassName(name);
}

// The handle is shared and can outlive the list, so its pointer is cleared first. Overlays are
// deleted here whatever their reference counts say; a retained pointer is not valid after the list
// is gone.
KwGraphOverlayList::~KwGraphOverlayList()
{
    m_handle->list = nullptr;
    qDeleteAll(items());
    qDeleteAll(removedItems());
    qDeleteAll(m_held);
}

void KwGraphOverlayList::drawAll(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants,
                                 double scale, bool ghost) const
{
    for (KwGraphOverlay *o : items())
        o->draw(painter, plane, constants, scale, false, ghost);
}

void KwGraphOverlayList::recomputeAll(KwGraphScene *graph, KwConstantSet *constants)
{
    for (KwGraphOverlay *o : items())
        o->recompute(graph, constants);
}

void KwGraphOverlayList::moveOverlayBy(int index, double dx, double dy, double dz)
{
    if (index >= 0 && index < size())
        at(index)->moveBy(dx, dy, dz);
    overlayMoved();
}

void KwGraphOverlayList::dragOverlay(int index, KwMousePoint press, KwMousePoint current, double viewScale)
{
    if (index < 0 || index >= size())
        return;
    at(index)->dragTo(press, current, viewScale);
    overlayMoved();
}

void KwGraphOverlayList::exchangeValues(KwRecord &record, int mode)
{
    int count = size();
    record.exchangeInt(QStringLiteral("Size"), &count, mode);
    if (isReadMode(mode)) {
        // A count the record cannot hold is cut to its entries.
        count = qBound(0, count, std::min(maxOverlays, int(record.entries().size())));
        QVector<KwGraphOverlay *> read;
        for (int i = 0; i < count; ++i) {
            const QString key = itemKey(i);
            QString text;
            record.exchangeString(key, &text, mode);
            KwGraphOverlay *o = createOverlay();
            o->setClassName(key);
            o->fromRecordText(text);
            read.append(o);
        }
        replaceItems(read);
        return;
    }
    for (int i = 0; i < size(); ++i) {
        const QString key = itemKey(i);
        at(i)->setClassName(key);
        exchangeObject(record, key, *at(i), mode);
    }
}

// A lower bound in bytes for one stored overlay, used to refuse impossible counts: with 4, a count
// of 10 needs at least 40 bytes left. An override must not exceed the real minimum, or valid
// streams would be refused.
qint64 KwGraphOverlayList::smallestOverlayBlock() const
{
    return 4;
}

void KwGraphOverlayList::adopt(KwGraphOverlay *overlay)
{
    overlay->setOwner(this);
}

int KwGraphOverlayList::append(KwGraphOverlay *overlay)
{
    if (!overlay)
        return -1;
    adopt(overlay);
    return Base::append(overlay);
}

int KwGraphOverlayList::prepend(KwGraphOverlay *overlay)
{
    if (!overlay)
        return -1;
    adopt(overlay);
    return Base::prepend(overlay);
}

// The index is unsigned, so a negative int passed in becomes a huge value and is refused by the
// same test. Setting an overlay where it already stands must not drop it, hence the comparison
// with old.
void KwGraphOverlayList::set(unsigned index, KwGraphOverlay *overlay)
{
    if (index >= unsigned(size()) || !overlay)
        return;
    KwGraphOverlay *old = at(int(index));
    adopt(overlay);
    Base::set(index, overlay);
    if (old != overlay)
        drop(old);
}

// Both sets are copied before Base::clear, because drop needs the pointers after the list has let
// go of them. Overlays that are still referenced move to m_held instead of being deleted.
void KwGraphOverlayList::clear()
{
    const QVector<KwGraphOverlay *> drawn = items();
    const QVector<KwGraphOverlay *> removed = removedItems();
    Base::clear();
    for (KwGraphOverlay *o : drawn)
        drop(o);
    for (KwGraphOverlay *o : removed)
        drop(o);
}

void KwGraphOverlayList::takeOut(KwGraphOverlay *overlay)
{
    if (indexOf(overlay) >= 0)
        Base::remove(overlay);
}

void KwGraphOverlayList::restore(KwGraphOverlay *overlay)
{
    if (removedItems().contains(overlay))
        Base::restore(overlay);
}

// True for drawn and removed overlays, not for those that are merely held. The cast only satisfies
// contains; the overlay is not changed.
bool KwGraphOverlayList::holds(const KwGraphOverlay *overlay) const
{
    return indexOf(overlay) >= 0 || removedItems().contains(const_cast<KwGraphOverlay *>(overlay));
}

// An overlay present in both the old and the new set survives, since only those missing from the
// new set are dropped. Null entries are skipped by append.
void KwGraphOverlayList::replaceItems(const QVector<KwGraphOverlay *> &overlays)
{
    const QVector<KwGraphOverlay *> drawn = items();
    clearItems();
    for (KwGraphOverlay *o : drawn) {
        if (!overlays.contains(o))
            drop(o);
    }
    for (KwGraphOverlay *o : overlays)
        append(o);
}

void KwGraphOverlayList::assignFrom(const KwGraphOverlayList &other)
{
    if (&other == this || other.m_name != m_name)
        return;
    // An undo copy of the whole graph given back (the figure's properties undone) holds
    // the overlays drawn now, one for one, by their keys: they take its values in place.
    const QVector<KwGraphOverlay *> drawn = items();
    // With keys 7, 9 drawn and 7, 9 given, the values are copied in place and pointers to the
    // overlays stay valid. With 9, 7 or just 7 given, the whole set is replaced by copies.
    const QVector<KwGraphOverlay *> &given = other.items();
    bool same = drawn.size() == given.size();
    for (int i = 0; same && i < drawn.size(); ++i)
        same = drawn.at(i)->key() == given.at(i)->key();
    if (same) {
        for (int i = 0; i < drawn.size(); ++i)
            assignOverlay(*drawn.at(i), *given.at(i));
        return;
    }
    QVector<KwGraphOverlay *> copies;
    for (const KwGraphOverlay *o : other.items()) {
        copies.append(copyOverlay(*o));
        // A copy draws its own random key when made; it takes the source's key so that texts
        // naming the overlay by key still find it.
        copies.last()->setKey(o->key());
    }
    replaceItems(copies);
}

int KwGraphOverlayList::indexOfKey(int key) const
{
    const QVector<KwGraphOverlay *> &drawn = items();
    for (int i = 0; i < drawn.size(); ++i) {
        if (drawn.at(i)->key() == key)
            return i;
    }
    return -1;
}

// Tells an overlay that is gone from the drawing but still kept, and so may come back, from one
// that no longer exists here.
bool KwGraphOverlayList::keepsUndrawn(int key) const
{
    const auto has = [key](const QVector<KwGraphOverlay *> &overlays) {
        return std::any_of(overlays.begin(), overlays.end(),
                           [key](const KwGraphOverlay *o) { return o->key() == key; });
    };
    return has(removedItems()) || has(m_held);
}

void KwGraphOverlayList::drop(KwGraphOverlay *overlay)
{
    if (!overlay)
        return;
    // value gives 0 for an overlay that was never retained, so such an overlay is deleted at once.
    if (m_references.value(overlay) > 0) {
        if (!m_held.contains(overlay))
            m_held.append(overlay);
        return;
    }
    m_held.removeAll(overlay);
    delete overlay;
}

void KwGraphOverlayList::retain(const KwGraphOverlay *overlay)
{
    if (overlay)
        ++m_references[overlay];
}

// Retained twice and then dropped, an overlay survives the first release (count 1) and is deleted
// by the second (count 0). If it was not dropped, the last release only forgets the count, because
// the list still owns it. A release without a matching retain does nothing.
void KwGraphOverlayList::release(const KwGraphOverlay *overlay)
{
    auto it = m_references.find(overlay);
    if (it == m_references.end())
        return;
    if (--it.value() > 0)
        return;
    m_references.erase(it);
    const int held = m_held.indexOf(const_cast<KwGraphOverlay *>(overlay));
    if (held >= 0) {
        m_held.remove(held);
        delete overlay;
    }
}

// Searches backwards because drawAll paints in ascending order: where overlays overlap, the one
// painted last is grabbed first. The hit overlay may have moved the point.
int KwGraphOverlayList::hitTestIndex(KwMousePoint *point, const KwPlane5 *plane) const
{
    if (!point)
        return -1;
    for (int i = size() - 1; i >= 0; --i) {
        if (at(i)->hitTest(*point, plane))
            return i;
    }
    return -1;
}

bool KwGraphOverlayList::usesConstant(const QString &name) const
{
    for (const KwGraphOverlay *o : items()) {
        if (o->usesConstant(name))
            return true;
    }
    return false;
}

void KwGraphOverlayList::clearRectSelection()
{
    for (KwGraphOverlay *o : items())
        o->setSelected(false);
}

void KwGraphOverlayList::selectAll()
{
    for (KwGraphOverlay *o : items())
        o->setSelected(true);
}

void KwGraphOverlayList::selectInRectAll(const QRect &rect)
{
    for (KwGraphOverlay *o : items())
        o->selectInRect(rect);
}

void KwGraphOverlayList::setSelected(int index, bool on)
{
    if (index >= 0 && index < size())
        at(index)->setSelected(on);
}

int KwGraphOverlayList::selectedCount() const
{
    int count = 0;
    for (const KwGraphOverlay *o : items())
        count += o->isSelected() ? 1 : 0;
    return count;
}

bool KwGraphOverlayList::deleteSelected(KwUndoStack *stack)
{
    const bool any = !isEmpty();
    int i = 0;
    // The index stays put after an erase, as the next overlay slides into its place. With A, B, C
    // and the last two selected, i goes to 1 and both B and C are erased there.
    while (i < size()) {
        KwGraphOverlay *o = at(i);
        if (!o->isSelected()) {
            ++i;
            continue;
        }
        if (stack) {
            // The record is made while the overlay is still in its place in the list. If the stack
            // does not take it, it remains ours to delete.
            auto *record = new KwUndoDelete<KwGraphOverlay, KwGraphOverlayList>(this, o);
            if (!stack->addRecord(record))
                delete record;
        }
        removedStore().append(o);
        erase(i);
    }
    return any;
}

void KwGraphOverlayList::setSpaceAll(KwSpace3D *space)
{
    for (KwGraphOverlay *o : items())
        o->setSpace(space);
}

// Layout: name, version, 32-bit count, the overlays, then the name between slashes.
// readStreamEntries reads in this same order, so both must change together.
void KwGraphOverlayList::writeStream(QDataStream &stream) const
{
    stream << m_name << m_streamVersion << qint32(size());
    for (const KwGraphOverlay *o : items())
        writeOverlay(stream, *o);
    stream << (QLatin1Char('/') + m_name + QLatin1Char('/'));
}

// Kept means the stream holds nothing to take over: another tag, or a version below the oldest one
// with a count. After Read the caller owns the overlays; after Failed or Kept the vector is empty.
KwGraphOverlayList::ReadResult KwGraphOverlayList::readStreamEntries(QDataStream &stream,
                                                                      QVector<KwGraphOverlay *> &read) const
{
    read.clear();
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return Failed;
    if (tag != m_name)
        return Kept;
    qint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return Failed;
    bool counted = false;
    if (version >= m_oldestCountVersion) {
        qint32 count = 0;
        stream >> count;
        // Checked before anything is created, so a corrupt count cannot cause a long run of
        // allocations. The product is computed in 64 bits and does not overflow.
        if (stream.status() != QDataStream::Ok || count < 0 || count > maxOverlays
            || count * smallestOverlayBlock() > bytesLeft(stream)) {
            qWarning("KwGraphOverlayList: %d entries in \"%s\" refused", int(count),
                     qPrintable(m_name));
            return Failed;
        }
        // The unique pointers free the overlays already made when a later one fails. Once released
        // into read they are plain pointers, which is why the failure at the closing text deletes
        // them by hand.
        std::vector<std::unique_ptr<KwGraphOverlay>> made;
        for (int i = 0; i < count; ++i) {
            made.emplace_back(createOverlay());
            if (!readOverlay(stream, *made.back()) || stream.status() != QDataStream::Ok)
                return Failed;
        }
        for (auto &o : made)
            read.append(o.release());
        counted = true;
    }
    QString end;
    stream >> end;
    if (stream.status() != QDataStream::Ok) {
        qDeleteAll(read);
        read.clear();
        return Failed;
    }
    return counted ? Read : Kept;
}

KwGraphOverlayList::ReadResult KwGraphOverlayList::readStream(QDataStream &stream)
{
    QVector<KwGraphOverlay *> read;
    const ReadResult result = readStreamEntries(stream, read);
    // Any other result leaves the drawn overlays as they were.
    if (result == Read)
        replaceItems(read);
    return result;
}

bool KwGraphOverlayList::readLegacyItems(QDataStream &stream, qint64 smallestItem,
                                         KwGraphOverlay *(*readItem)(QDataStream &stream))
{
    const QString tag = listName();
    QString text;
    qint16 version = 0;
    qint32 count = 0;
    if (!readLegacyString(stream, text) || text != tag || !readRawInt16(stream, version) || version < 1
        || !readRawInt32(stream, count))
        return false;
    const qint64 left = stream.device() ? stream.device()->bytesAvailable() : 0;
    // The count is widened before multiplying so the product cannot overflow. Marking the stream
    // corrupt lets the caller tell this refusal from a mere tag or version mismatch.
    if (count < 0 || count > maxOverlays || qint64(count) * smallestItem > left) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QVector<KwGraphOverlay *> read;
    // Stops at the first failed read; the overlays gathered so far are then deleted below.
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        read.append(readItem(stream));
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok) {
        qDeleteAll(read);
        return false;
    }
    // The overlays are taken over before the closing tag is compared, so a false result can also
    // come with the list already replaced.
    replaceItems(read);
    return end == KwOverlayStream::closingTag(tag);
}
