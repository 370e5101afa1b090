/*
 * Copies, saves and loads an ordered list of figures. A copy or a reader takes each figure it adds
 * from the list's registry by type number, so the type must be known before the figure's record
 * can be read. Three stream readers serve one file generation each, and the keyed exchange handles
 * text records in both directions. All of these loading paths gather new figures in a local list
 * and replace the live items only after the last one is read; a failure releases the gathered
 * figures and leaves the items alone. Stored counts are checked before they drive a loop.
 */
#include "figures/framework/kwfigurevector.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/kwfigureslog.h"
#include "figures/framework/kwgroupmembers.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>

namespace {

const QString vectorTag = QStringLiteral("KwFigureVector");

qint64 bytesLeft(const QDataStream &stream)
{
    // Without a device nothing can be left, so only a count of zero passes the check in countFits.
    const QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// A stored count drives a loop only when the bytes left could hold that many entries.
bool countFits(QDataStream &stream, qint64 count, int minimumEntrySize)
{
    // The product is taken in 64 bits, so a huge 32-bit count cannot wrap round to a small one.
    // With 5-byte entries and 14 bytes left, a count of 2 needs 10 and passes, while 3 needs 15
    // and is refused.
    if (count < 0 || count * minimumEntrySize > bytesLeft(stream)) {
        qWarning("KwFigureVector: figure count %lld does not fit the %lld bytes left",
                 count, bytesLeft(stream));
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

void refuseType(QDataStream &stream, int type)
{
    qWarning("KwFigureVector: figure type %d cannot be made; the rest of the list cannot be read",
             type);
    // The stream is marked as well as the warning logged, so a caller that looks at the stream
    // status instead of the returned bool sees the failure too.
    stream.setStatus(QDataStream::ReadCorruptData);
}

void refuseStoredType(QDataStream &stream, int listed, int stored)
{
    qWarning("KwFigureVector: a figure listed as type %d holds type %d; the list cannot be read",
             listed, stored);
    stream.setStatus(QDataStream::ReadCorruptData);
}

// Figures made for a read that failed: taken out of the registry again.
void discardAll(GADFactory *factory, const QVector<KwFigure *> &figures)
{
    factory->releaseFigures(figures);
}

// A stored tool code of an old file that no figure family stands for fails the read: the
// converter would make a line of it, and its record would be read as a line's.
bool refuseUnknownCode(QDataStream &stream, int code)
{
    // This is asked about the code as stored, before convertLegacyToolCode, because afterwards a
    // made-up line could not be told from a real one.
    if (isLegacyToolCode(code))
        return false;
    qWarning("KwFigureVector: tool code %d names no figure; the list cannot be read", code);
    stream.setStatus(QDataStream::ReadCorruptData);
    return true;
}

int typeFromText(const QString &text)
{
    const double value = textToNumber(text, false);
    // Anything that is no plain type number becomes one the registry refuses.
    if (!(value >= -1.0 && value <= 1000000.0))
        return -1;
    // The range test comes before this cast, since converting a double beyond the range of int is
    // undefined. The test is written as a negation so that a NaN, which fails every comparison,
    // also ends up as -1.
    return int(value);
}

} // namespace

KwFigureVector::KwFigureVector()
{
    setClassName(vectorTag);
}

GADFactory *KwFigureVector::factory() const
{
    // A list with no registry of its own falls back to the global one, so callers in this file
    // need no null check.
    return m_Factory ? m_Factory : &GADFactory::global();
}

// Copies are made through this list's registry, not the one other uses. A figure whose type that
// registry cannot make is skipped, so the result can be shorter than other.
void KwFigureVector::assign(const KwFigureVector &other)
{
    KwObjectVector<KwFigure>::clear();
    GADFactory *registry = factory();
    for (KwFigure *item : other.items()) {
        KwFigure *copy = registry->createFigure(item->type(), false, 0);
        if (!copy)
            continue;
        copy->copyFrom(item);
        copy->setNeedUpdate(true);
        append(copy);
    }
    for (KwFigure *item : other.removedItems()) {
        KwFigure *copy = registry->createFigure(item->type(), false, 0);
        if (!copy)
            continue;
        copy->setConstants(item->constants());
        copy->copyFrom(item);
        copy->setNeedUpdate(true);
        removedStore().append(copy);
    }
}

void KwFigureVector::setConstants(KwConstantSet *constants)
{
    for (KwFigure *item : items())
        item->setConstants(constants);
    for (KwFigure *item : removedItems())
        item->setConstants(constants);
}

QString KwFigureVector::report() const
{
    // The lines are logged here and the returned text is empty. Callers pass the call to qCDebug,
    // which evaluates its arguments only when the category is enabled, so nothing is walked when
    // logging is off.
    qCDebug(kwFiguresLog) << "Figure Report";
    for (const KwFigure *item : items())
        qCDebug(kwFiguresLog) << "ID:" << item->uniqueId() << "Type:" << item->type();
    return QString();
}

bool KwFigureVector::write(QDataStream &stream)
{
    stream << vectorTag << qint8(1) << qint32(size());
    for (KwFigure *item : items()) {
        // The type goes before the record because read() must make the figure before it can hand
        // it the stream.
        stream << qint32(item->type());
        item->write(stream);
    }
    stream << (QLatin1Char('/') + vectorTag + QLatin1Char('/'));
    qCDebug(kwFiguresLog) << report();
    // One check at the end is enough: a QDataStream keeps its first error until the status is
    // reset.
    return stream.status() == QDataStream::Ok;
}

bool KwFigureVector::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // Another generation is refused before a byte is consumed, so the stream still stands where it
    // was.
    if (!fileVersion.isCurrentGeneration())
        return false;
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (tag == vectorTag) {
        qint8 version = 0;
        stream >> version;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (version >= 1) {
            qint32 count = 0;
            stream >> count;
            qCDebug(kwFiguresLog) << "KwFigureVector count" << count;
            // Each entry holds at least its type and a one-byte record version.
            if (stream.status() != QDataStream::Ok || !countFits(stream, count, 5))
                return false;
            QVector<KwFigure *> read;
            // Figures made so far belong to the registry and are in no list yet, so each early
            // exit from the loop goes through this to release them.
            const auto fail = [&] {
                discardAll(factory(), read);
                return false;
            };
            for (qint32 i = 0; i < count; ++i) {
                quint32 type = 0;
                stream >> type;
                if (stream.status() != QDataStream::Ok)
                    return fail();
                KwFigure *figure = factory()->createFigure(int(type), false, 0);
                if (!figure) {
                    refuseType(stream, int(type));
                    return fail();
                }
                // Appended before its record is read, so that fail() releases this figure too when
                // the record turns out unreadable.
                read.append(figure);
                if (!figure->readAnyGeneration(stream, fileVersion))
                    return fail();
                // A figure whose own record names another type would be saved under a
                // type no reader can make.
                if (figure->type() != int(type)) {
                    refuseStoredType(stream, int(type), figure->type());
                    return fail();
                }
                figure->setNeedUpdate(true);
            }
            // Reading the closing string leaves the stream just after the list; data that ends
            // before it fails the read even though every figure was read.
            QString endMarker;
            stream >> endMarker;
            if (stream.status() != QDataStream::Ok)
                return fail();
            // Nothing below can fail, so the old items are dropped only now.
            clearItems();
            for (KwFigure *figure : read)
                append(figure);
        }
    }
    qCDebug(kwFiguresLog) << report();
    return true;
}

bool KwFigureVector::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    QString tag;
    if (!readLegacyString(stream, tag) || tag != vectorTag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version < 1)
        return false;
    qint32 count = 0;
    // Each entry holds at least its tool code and a two-byte record version.
    if (!readRawInt32(stream, count) || !countFits(stream, count, 6))
        return false;
    QVector<KwFigure *> read;
    const auto fail = [&] {
        discardAll(factory(), read);
        return false;
    };
    for (qint32 i = 0; i < count; ++i) {
        qint32 code = 0;
        // The stored code, not a type number, precedes each record in this generation. It is
        // checked first and then converted to the type the registry knows.
        if (!readRawInt32(stream, code) || refuseUnknownCode(stream, code))
            return fail();
        const int type = convertLegacyToolCode(code);
        KwFigure *figure = factory()->createFigure(type, false, 0);
        if (!figure) {
            refuseType(stream, type);
            return fail();
        }
        read.append(figure);
        if (!figure->readAnyGeneration(stream, fileVersion))
            return fail();
        figure->setNeedUpdate(true);
        // Unlike read(), which only marks figures for update, the two older readers also work out
        // the geometry at once.
        figure->UpdateGeometryInfo();
    }
    QString endMarker;
    if (!readLegacyString(stream, endMarker))
        return fail();
    clearItems();
    for (KwFigure *figure : read)
        append(figure);
    return true;
}

bool KwFigureVector::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    QIODevice *device = stream.device();
    // This generation has no list tag to check. As an example of the sum below, a count of 3
    // followed by 0xFFFF reads as -65533, and adding 65536 gives 3 again.
    qint32 rawCount = 0;
    if (!device || !readRawInt32(stream, rawCount))
        return false;
    // The two count bytes and the first element's 0xFFFF tag read as one int32.
    const qint64 count = qint64(rawCount) + 65536;
    // Each element holds at least a two-byte tag and a two-byte record version.
    if (!countFits(stream, count, 4))
        return false;
    // A plain figure that only serves to learn each record's type. It is a local, not made by the
    // registry, so it never goes into the list that fail() releases.
    KwFigure probe;
    QVector<KwFigure *> read;
    const auto fail = [&] {
        discardAll(factory(), read);
        return false;
    };
    for (qint64 i = 0; i < count; ++i) {
        // The first element's 0xFFFF was already consumed with the count, so its first read here
        // gives the value after that mark; later elements still have theirs and need the second
        // read.
        quint16 tag = 0;
        if (!readRawUInt16(stream, tag))
            return fail();
        if (tag == 0xFFFF && !readRawUInt16(stream, tag))
            return fail();
        // A value below 256 is followed by a length and that many bytes, which are skipped. With
        // any larger value the record starts right away.
        if (tag < 256) {
            quint16 length = 0;
            if (!readRawUInt16(stream, length) || !streamSkip(stream, length))
                return fail();
        }
        // The type stands inside the record here, not before it. The probe therefore reads the
        // record once, the stream goes back to this position, and the figure of the right type
        // reads it again, which needs a device that can seek.
        const qint64 position = device->pos();
        if (!probe.readAnyGeneration(stream, fileVersion)
                || refuseUnknownCode(stream, probe.type()))
            return fail();
        const int type = convertLegacyToolCode(probe.type());
        KwFigure *figure = factory()->createFigure(type, false, 0);
        if (!figure) {
            refuseType(stream, type);
            return fail();
        }
        read.append(figure);
        if (!device->seek(position))
            return fail();
        if (!figure->readAnyGeneration(stream, fileVersion))
            return fail();
        figure->setNeedUpdate(true);
        figure->UpdateGeometryInfo();
        // Set after the read, because a record of this generation carries the old tool code as its
        // type.
        figure->setType(type);
    }
    clearItems();
    for (KwFigure *figure : read)
        append(figure);
    return true;
}

void KwFigureVector::exchangeValues(KwRecord &record, int mode)
{
    // Built from the live items in both directions; when reading, the list is refilled below from
    // the stored text.
    m_Types.clear();
    for (const KwFigure *item : items())
        m_Types.append(item->type());
    int count = size();
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    QStringList typeTexts;
    for (int type : m_Types)
        typeTexts.append(numberToText(type));
    QString types = typeTexts.join(QLatin1Char(','));
    record.exchangeString(QStringLiteral("types"), &types, mode);

    if (isReadMode(mode)) {
        m_Types.clear();
        // An empty text gives no parts, so a stored count of 0 matches and the list is read as
        // empty and whole.
        for (const QString &part : types.split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_Types.append(typeFromText(part));
        // Cleared first so that every early return below leaves it false; it turns true only after
        // the new items are in place.
        m_lastReadWhole = false;
        if (count != m_Types.size()) {
            qWarning("KwFigureVector: %d figures listed, %d types; nothing read", count,
                     int(m_Types.size()));
            return;
        }
        QVector<KwFigure *> read;
        for (int i = 0; i < m_Types.size(); ++i) {
            const QString key = itemKey(i);
            QString text;
            record.exchangeString(key, &text, mode);
            // The text is checked before the registry is asked, so a missing or broken entry makes
            // no figure that would have to be released.
            KwFigure *figure = KwRecord::isWellFormed(text, key)
                ? factory()->createFigure(m_Types.at(i), false, 0) : nullptr;
            if (!figure) {
                qWarning("KwFigureVector: figure %d of %d (type %d) cannot be read; nothing "
                         "read", i + 1, count, m_Types.at(i));
                discardAll(factory(), read);
                return;
            }
            read.append(figure);
            figure->setClassName(key);
            figure->fromRecordText(text);
            figure->setNeedUpdate(true);
            if (figure->type() != m_Types.at(i)) {
                qWarning("KwFigureVector: figure %d of %d is listed as type %d but holds type "
                         "%d; nothing read", i + 1, count, m_Types.at(i), figure->type());
                discardAll(factory(), read);
                return;
            }
            // A group whose members could not all be read is not read whole either.
            auto *group = dynamic_cast<KwGroupMembers *>(figure);
            // A figure that is no group gives a null cast and passes. For a group, its own list's
            // flag is taken over, so a failure among nested members also fails the list around
            // them.
            if (group && !group->groupMembers().lastReadWhole()) {
                qWarning("KwFigureVector: the members of figure %d could not be read", i + 1);
                discardAll(factory(), read);
                return;
            }
        }
        clearItems();
        for (KwFigure *figure : read)
            append(figure);
        m_lastReadWhole = true;
        return;
    }
    // Keys follow the list order, as the type texts do, so entry "~1" belongs to the second type.
    for (int i = 0; i < size(); ++i) {
        const QString key = itemKey(i);
        at(i)->setClassName(key);
        exchangeObject(record, key, *at(i), mode);
    }
}
