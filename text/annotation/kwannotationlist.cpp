/*
 * Annotation pointers move between three places here: the drawn vector, the removed vector that
 * undo draws on, and m_held for dropped ones an undo record still names. Every replacement of
 * entries goes through drop, which consults the counts in m_references. The readers build a
 * complete vector first and pass it to takeItems at the end, so a failed read leaves the list as
 * it was. The undo records reach the list through the shared handle, count themselves in on
 * construction and out on destruction, and work by calling remove, restore or a state swap.
 */
#include "text/annotation/kwannotationlist.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QIODevice>
#include <QtCore/QRect>

namespace {

const QString listTag = QStringLiteral("KwAnnotationList");
// The smallest stream form of one annotation: its tag alone.
constexpr int smallestAnnotation = 4;

using Base = KwObjectVector<KwAnnotation>;

} // namespace

KwAnnotationList::KwAnnotationList() : m_handle(std::make_shared<KwAnnotationListHandle>())
{
    m_handle->list = this;
    setClassName(QStringLiteral("KwAnnotationList"));
}

// The handle is cleared first, so records that outlive the list see a null pointer and neither
// release nor touch an annotation. The reference counts can therefore be ignored here and held
// annotations deleted along with the rest.
KwAnnotationList::~KwAnnotationList()
{
    m_handle->list = nullptr;
    qDeleteAll(items());
    qDeleteAll(removedItems());
    qDeleteAll(m_held);
}

// Overwrites the anchor and display flags of what it is given. Code that must keep stored flags,
// such as takeItems, restore and assign, calls Base::append instead, because the list's own append
// is routed here.
int KwAnnotationList::add(KwAnnotation *a)
{
    if (!a)
        return -1;
    a->setAnchorShown(a->isAnchored() && a->isActive());
    a->setDisplayed(true);
    return Base::append(a);
}

int KwAnnotationList::prepend(KwAnnotation *a)
{
    if (!a)
        return -1;
    return Base::prepend(a);
}

void KwAnnotationList::set(unsigned index, KwAnnotation *a)
{
    // A negative index passed by a caller converts to a huge unsigned value and is refused by the
    // same test.
    if (index >= unsigned(size()) || !a)
        return;
    KwAnnotation *old = at(int(index));
    Base::set(index, a);
    // Storing the pointer already in that place must not drop it, or the list would keep a deleted
    // annotation.
    if (old != a)
        drop(old);
}

void KwAnnotationList::clear()
{
    dropAll();
}

void KwAnnotationList::drop(KwAnnotation *a)
{
    if (!a)
        return;
    // value() gives 0 for an annotation no record has named, so the lookup adds no entry to the
    // hash.
    if (m_references.value(a) > 0) {
        if (!m_held.contains(a))
            m_held.append(a);
        return;
    }
    m_held.removeAll(a);
    delete a;
}

void KwAnnotationList::dropAll()
{
    // Both vectors are copied before the base is cleared, since afterwards nothing would name the
    // annotations to drop.
    const QVector<KwAnnotation *> drawn = items();
    const QVector<KwAnnotation *> removed = removedItems();
    Base::clear();
    for (KwAnnotation *a : drawn)
        drop(a);
    for (KwAnnotation *a : removed)
        drop(a);
}

// Only the drawn annotations are replaced; the removed ones stay, so delete records can still
// restore them. The given pointers must not be among those currently drawn, because these are
// dropped before the new ones are appended.
void KwAnnotationList::takeItems(const QVector<KwAnnotation *> &annotations)
{
    const QVector<KwAnnotation *> drawn = items();
    clearItems();
    for (KwAnnotation *a : drawn)
        drop(a);
    for (KwAnnotation *a : annotations)
        Base::append(a);
}

void KwAnnotationList::retain(const KwAnnotation *a)
{
    if (a)
        ++m_references[a];
}

// Deletes only what drop has parked in m_held; an annotation still in either vector survives its
// last record. For example, with a create and a delete record the count is 2: after clear the
// annotation is held, the first release leaves 1, and the second reaches 0 and deletes it.
void KwAnnotationList::release(const KwAnnotation *a)
{
    auto it = m_references.find(a);
    if (it == m_references.end())
        return;
    if (--it.value() > 0)
        return;
    m_references.erase(it);
    const int held = m_held.indexOf(const_cast<KwAnnotation *>(a));
    if (held >= 0) {
        m_held.remove(held);
        delete a;
    }
}

KwGraphAnnotation *KwAnnotationList::graphAnnotation(int index)
{
    return index >= 0 && index < size() ? at(index) : nullptr;
}

KwOptionsAnnotation &KwAnnotationList::style()
{
    if (!m_style)
        m_style = std::make_unique<KwOptionsAnnotation>();
    return *m_style;
}

int KwAnnotationList::addFrom(const KwPlainGraphAnnotation &content, KwUndoRec **record)
{
    auto *a = new KwAnnotation(&style());
    content.copyTo(*a);
    // The record is handed to the caller, who decides where it goes; constructing it already
    // counts as a reference to the new annotation.
    if (record)
        *record = new KwUndoCreate<KwAnnotation, KwAnnotationList>(this, a);
    return add(a);
}

// Copies the drawn annotations only, and through takeStoredFrom, whereas assign copies both
// vectors with the assignment operator. A list of another class is ignored.
void KwAnnotationList::assignFrom(const KwGraphAnnotationList &other)
{
    const auto *list = dynamic_cast<const KwAnnotationList *>(&other);
    if (!list || list == this)
        return;
    QVector<KwAnnotation *> copies;
    for (const KwAnnotation *a : list->items()) {
        auto *copy = new KwAnnotation;
        copy->takeStoredFrom(*a);
        copies.append(copy);
    }
    takeItems(copies);
}

void KwAnnotationList::takeEntries(KwGraphAnnotationList &read)
{
    auto *list = dynamic_cast<KwAnnotationList *>(&read);
    if (!list || list == this)
        return;
    const QVector<KwAnnotation *> taken = list->items();
    // The source must let go of its entries before they are taken over, or both lists would own
    // and delete them.
    list->clearItems();
    takeItems(taken);
}

// Annotations in m_held do not count, so an edit record leaves an annotation alone once it has
// been dropped.
bool KwAnnotationList::holds(const KwAnnotation *a) const
{
    return indexOf(a) >= 0 || removedItems().contains(const_cast<KwAnnotation *>(a));
}

void KwAnnotationList::layOut(QPainter *painter, double zoom)
{
    for (KwAnnotation *a : items())
        a->layOutFor(painter, zoom, false);
}

void KwAnnotationList::draw(QPainter *painter) const
{
    for (const KwAnnotation *a : items())
        a->paintLaidOut(painter, false);
}

void KwAnnotationList::draw(QPainter *painter, double zoom)
{
    layOut(painter, zoom);
    draw(painter);
}

// Must run before drawTip, which paints the layout made here and shows nothing if this call was
// given no displayed tip.
void KwAnnotationList::layOutTip(QPainter *painter, const KwPlainGraphAnnotation *tip, double zoom)
{
    m_tipShown = painter && tip && tip->isDisplayed();
    if (!m_tipShown)
        return;
    if (!m_tip)
        m_tip = std::make_unique<KwAnnotation>(&style());
    else
        m_tip->setOptions(style());
    tip->copyTo(*m_tip);
    m_tip->layOutFor(painter, zoom, false);
}

void KwAnnotationList::drawTip(QPainter *painter) const
{
    if (painter && m_tipShown && m_tip)
        m_tip->paintLaidOut(painter, false);
}

int KwAnnotationList::hitTest(const QPoint &p)
{
    // The loop does not stop at the first hit: later entries are painted over earlier ones, so
    // with hits at 1 and 3 the result is 3.
    int hit = -1;
    for (int i = 0; i < size(); ++i) {
        if (at(i)->hitTest(p))
            hit = i;
    }
    return hit;
}

void KwAnnotationList::selectAll()
{
    for (KwAnnotation *a : items())
        a->setSelected(true);
}

void KwAnnotationList::deselectAll()
{
    for (KwAnnotation *a : items())
        a->setSelected(false);
}

void KwAnnotationList::setSelected(int i, bool on)
{
    if (i >= 0 && i < size())
        at(i)->setSelected(on);
}

void KwAnnotationList::selectInRect(const QRect &r)
{
    for (KwAnnotation *a : items())
        a->selectIfInside(r);
}

int KwAnnotationList::selectedCount() const
{
    int count = 0;
    for (const KwAnnotation *a : items())
        count += a->isSelected() ? 1 : 0;
    return count;
}

void KwAnnotationList::moveAnnotation(int i, const QPoint &press, const QPoint &current)
{
    if (i < 0 || i >= size())
        return;
    // The offset is measured from where the button went down, not from the previous mouse
    // position: a press at (10, 10) and a current point of (15, 8) give (5, -2).
    const QPoint d = current - press;
    at(i)->moveBy(KwVector(d.x(), d.y()));
}

bool KwAnnotationList::deleteSelected(KwUndoStack *stack)
{
    // Taken before the loop, so the result is true for a filled list even when nothing was
    // selected.
    const bool any = !isEmpty();
    int i = 0;
    // The index advances only past unselected entries. After an erase the next annotation slides
    // into place i, so with 0 and 1 selected out of three, i stays 0 for both deletions.
    while (i < size()) {
        KwAnnotation *a = at(i);
        if (!a->isSelected()) {
            ++i;
            continue;
        }
        if (stack) {
            auto *record = new KwUndoDelete<KwAnnotation, KwAnnotationList>(this, a);
            // A record the stack refuses is still owned here. Deleting it releases its reference
            // but not the annotation, which is not in m_held and goes on to the removed ones.
            if (!stack->addRecord(record))
                delete record;
        }
        removedStore().append(a);
        erase(i);
    }
    return any;
}

void KwAnnotationList::remove(KwAnnotation *a)
{
    const int index = indexOf(a);
    if (index < 0)
        return;
    erase(index);
    removedStore().append(a);
}

// Goes through the base append, so the annotation keeps its flags and, being last, is now painted
// on top.
void KwAnnotationList::restore(KwAnnotation *a)
{
    const int index = removedItems().indexOf(a);
    if (index < 0)
        return;
    removedStore().remove(index);
    Base::append(a);
}

void KwAnnotationList::assign(const KwAnnotationList &other)
{
    // Without this test dropAll would empty the source before it is copied.
    if (&other == this)
        return;
    // The copies have new addresses, so undo records of the other list do not apply to them.
    dropAll();
    for (const KwAnnotation *a : other.items()) {
        auto *copy = new KwAnnotation;
        *copy = *a;
        Base::append(copy);
    }
    for (const KwAnnotation *a : other.removedItems()) {
        auto *copy = new KwAnnotation;
        *copy = *a;
        removedStore().append(copy);
    }
}

void KwAnnotationList::exchangeValues(KwRecord &record, int mode)
{
    int count = size();
    record.exchangeInt(QStringLiteral("Size"), &count, mode);
    if (!isReadMode(mode)) {
        for (int i = 0; i < size(); ++i) {
            const QString key = itemKey(i);
            // The annotation carries its key as class name only while it is exchanged, and gets
            // the real one back afterwards.
            at(i)->setClassName(key);
            exchangeObject(record, key, *at(i), mode);
            at(i)->setClassName(QStringLiteral("KwAnnotation"));
        }
        return;
    }
    // Bounds the loop against a damaged "Size": 50 in a record of 12 entries becomes 12, and a
    // negative value becomes 0. The bound may exceed the number of annotations, since keys not
    // found are skipped below.
    if (count < 0 || count > record.entries().size()) {
        qWarning("KwAnnotationList::exchangeValues: %d annotations cut to the record's entries",
                 count);
        count = count < 0 ? 0 : record.entries().size();
    }
    QVector<KwAnnotation *> read;
    for (int i = 0; i < count; ++i) {
        const QString key = itemKey(i);
        if (!record.contains(key))
            continue;
        auto *a = new KwAnnotation;
        a->setClassName(key);
        QString text;
        record.exchangeString(key, &text, mode);
        a->fromRecordText(text);
        a->setClassName(QStringLiteral("KwAnnotation"));
        read.append(a);
    }
    takeItems(read);
}

// The field widths must match read: an 8-bit version, then a 32-bit count.
void KwAnnotationList::write(QDataStream &stream) const
{
    stream << listTag << streamVersion << qint32(size());
    for (const KwAnnotation *a : items())
        a->write(stream);
    stream << QStringLiteral("/KwAnnotationList/");
}

bool KwAnnotationList::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QString head;
    stream >> head;
    if (stream.status() != QDataStream::Ok || head != listTag)
        return false;
    qint8 version = 0;
    stream >> version;
    // For a version below 2 only the trailer is read, and the current annotations stay.
    if (version < 2) {
        QString trailer;
        stream >> trailer;
        return stream.status() == QDataStream::Ok;
    }
    qint32 count = 0;
    stream >> count;
    const QIODevice *device = stream.device();
    // The count is checked before anything is allocated. QDataStream stores even an empty string
    // as a four-byte length, hence the factor; the 64-bit product keeps a count of 1,000,000,000
    // from overflowing at 4,000,000,000.
    if (stream.status() != QDataStream::Ok || count < 0 || !device
        || qint64(count) * smallestAnnotation > device->bytesAvailable()) {
        qWarning("KwAnnotationList::read: a count of %d is more than the stream holds", count);
        return false;
    }
    QVector<KwAnnotation *> read;
    for (qint32 i = 0; i < count; ++i) {
        auto *a = new KwAnnotation;
        // The current form is tried first; each older reader runs only if the one before it gave
        // false.
        const bool done = a->read(stream, fileVersion) || a->readVersion4(stream, fileVersion)
                || a->readVersion3(stream, fileVersion);
        if (!done || stream.status() != QDataStream::Ok) {
            // This annotation is not yet in the vector, so it needs its own delete.
            delete a;
            qDeleteAll(read);
            return false;
        }
        read.append(a);
    }
    QString trailer;
    stream >> trailer;
    if (stream.status() != QDataStream::Ok) {
        qDeleteAll(read);
        return false;
    }
    takeItems(read);
    return true;
}

namespace {

// The raw list frame of old graph files around one reader per annotation.
template <typename ReadOne>
bool readRawList(QDataStream &stream, const QString &tag, QVector<KwAnnotation *> &read,
                 ReadOne readOne)
{
    // On failure the annotations read so far remain in the caller's vector, and the caller must
    // delete them; only the one being read is deleted here. The trailer must be the tag between
    // slashes, such as "/KwGAnnotationList/".
    QString head;
    if (!readLegacyString(stream, head) || head != tag)
        return false;
    qint16 version = 0;
    qint32 count = 0;
    if (!readRawInt16(stream, version) || version <= 0 || !readRawInt32(stream, count))
        return false;
    const QIODevice *device = stream.device();
    if (count < 0 || !device || qint64(count) * smallestAnnotation > device->bytesAvailable())
        return false;
    for (qint32 i = 0; i < count; ++i) {
        auto *a = new KwAnnotation;
        if (!readOne(*a)) {
            delete a;
            return false;
        }
        read.append(a);
    }
    QString trailer;
    return readLegacyString(stream, trailer) && trailer == QLatin1Char('/') + tag + QLatin1Char('/');
}

} // namespace

bool KwAnnotationList::readLegacyGraphList(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QVector<KwAnnotation *> read;
    if (!readRawList(stream, QStringLiteral("KwGAnnotationList"), read,
                     [&stream, &fileVersion](KwAnnotation &a) {
                         return a.readGraphAnnotation(stream, fileVersion);
                     })) {
        qDeleteAll(read);
        return false;
    }
    takeItems(read);
    return true;
}

bool KwAnnotationList::readLegacyList(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QVector<KwAnnotation *> read;
    if (!readRawList(stream, listTag, read,
                     [&stream, &fileVersion](KwAnnotation &a) { return a.readVersion4(stream,
                                             fileVersion); })) {
        qDeleteAll(read);
        return false;
    }
    takeItems(read);
    return true;
}

// --- Undo records

KwUndoCreate<KwAnnotation, KwAnnotationList>::KwUndoCreate(KwAnnotationList *list,
                                                            KwAnnotation *annotation)
    : m_list(list ? list->handle() : nullptr), m_annotation(annotation)
{
    // The count keeps the annotation's address valid for as long as both the list and this record
    // exist.
    if (list)
        list->retain(annotation);
}

KwUndoCreate<KwAnnotation, KwAnnotationList>::~KwUndoCreate()
{
    // This may delete the annotation, if the list dropped it and no other record names it. When
    // the list is already gone, so is the annotation.
    if (m_list && m_list->list)
        m_list->list->release(m_annotation);
}

void KwUndoCreate<KwAnnotation, KwAnnotationList>::describe(QString &text) const
{
    text += QStringLiteral("UndoCreate %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(m_annotation)));
}

void KwUndoCreate<KwAnnotation, KwAnnotationList>::undo()
{
    // After a clear the list no longer finds the annotation, and remove does nothing.
    if (m_list && m_list->list && m_annotation)
        m_list->list->remove(m_annotation);
}

void KwUndoCreate<KwAnnotation, KwAnnotationList>::redo()
{
    if (m_list && m_list->list && m_annotation)
        m_list->list->restore(m_annotation);
}

KwUndoDelete<KwAnnotation, KwAnnotationList>::KwUndoDelete(KwAnnotationList *list,
                                                            KwAnnotation *annotation)
    : m_list(list ? list->handle() : nullptr), m_annotation(annotation)
{
    // Made while the annotation is still drawn; deleteSelected moves it to the removed ones
    // afterwards, and undo relies on finding it there.
    if (list)
        list->retain(annotation);
}

KwUndoDelete<KwAnnotation, KwAnnotationList>::~KwUndoDelete()
{
    if (m_list && m_list->list)
        m_list->list->release(m_annotation);
}

void KwUndoDelete<KwAnnotation, KwAnnotationList>::undo()
{
    if (m_list && m_list->list && m_annotation)
        m_list->list->restore(m_annotation);
}

void KwUndoDelete<KwAnnotation, KwAnnotationList>::redo()
{
    if (m_list && m_list->list && m_annotation)
        m_list->list->remove(m_annotation);
}

// Must be constructed before the edit is applied, because the state copied here is what the first
// undo brings back.
KwUndoAnnotationEdit::KwUndoAnnotationEdit(KwAnnotationList *list, KwAnnotation *annotation)
    : m_list(list ? list->handle() : nullptr), m_annotation(annotation),
      m_copy(std::make_unique<KwAnnotation>())
{
    if (annotation)
        m_copy->takeStoredFrom(*annotation);
    if (list)
        list->retain(annotation);
}

KwUndoAnnotationEdit::~KwUndoAnnotationEdit()
{
    if (m_list && m_list->list)
        m_list->list->release(m_annotation);
}

void KwUndoAnnotationEdit::describe(QString &text) const
{
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(m_annotation)));
}

void KwUndoAnnotationEdit::exchange()
{
    if (!m_list || !m_list->list || !m_annotation || !m_copy || !m_list->list->holds(m_annotation))
        return;
    // A three-way swap, which is why undo and redo can share it. If the kept copy is A and the
    // annotation is B, undo leaves the annotation at A and the copy at B, and redo turns them
    // round again. The annotation's address stays the same, so other records naming it remain
    // valid.
    KwAnnotation current;
    current.takeStoredFrom(*m_annotation);
    m_annotation->takeStoredFrom(*m_copy);
    m_copy->takeStoredFrom(current);
}
