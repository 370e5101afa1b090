// The group's copies and records: copying with new members, registering a copy, the
// figure record of the three file generations and the keyed record text.
#include "figures/groups/kwfiggroup.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwidtable.h"
#include "figures/kwfigureslog.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>


namespace {

// How deep the group records being read are nested at the moment. Figures are read on
// the GUI thread only.
int g_groupReadDepth = 0;

// Counts one level of nesting while a group record is read; refuses past the limit.
class GroupReadDepth
{
public:
    GroupReadDepth() { ++g_groupReadDepth; }
    ~GroupReadDepth() { --g_groupReadDepth; }
    GroupReadDepth(const GroupReadDepth &) = delete;
    GroupReadDepth &operator=(const GroupReadDepth &) = delete;

    bool tooDeep() const
    {
        if (g_groupReadDepth <= KwFigGroup::maximumDepth)
            return false;
        qWarning("KwFigGroup: groups nested deeper than %d are refused", KwFigGroup::maximumDepth);
        return true;
    }
};

qint64 groupBytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// A stored member count drives a loop only when the bytes left could hold that many
// members of minimumSize bytes each.
bool memberCountFits(QDataStream &stream, qint64 count, int minimumSize)
{
    if (count >= 0 && count * minimumSize <= groupBytesLeft(stream))
        return true;
    qWarning("KwFigGroup: member count %lld does not fit the %lld bytes left", count,
             groupBytesLeft(stream));
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// A member record carries no length, so one whose type no family makes cannot be
// stepped over: the whole group is refused.
void refuseMemberType(QDataStream &stream, int type)
{
    qWarning("KwFigGroup: member type %d cannot be made; the group cannot be read", type);
    stream.setStatus(QDataStream::ReadCorruptData);
}

// Figures made for a read that failed: nothing refers to them.
bool discardMembers(GADFactory *registry, const QVector<KwFigure *> &made)
{
    registry->releaseFigures(made);
    return false;
}

void flipStoredY(KwFigure *figure)
{
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        const KwVector p = figure->controlPoints().position(i);
        figure->setControlPointPosition(i, KwVector(p.x, 30000.0 - p.y));
    }
}

int memberTypeFromText(const QString &text)
{
    const double value = textToNumber(text, false);
    // A value that is no plain type number becomes one the registry refuses.
    if (!(value >= -1.0 && value <= 1000000.0))
        return -1;
    return int(value);
}

} // namespace

void KwFigGroup::copyMembersFrom(const KwFigGroup &source, bool withConstants)
{
    GADFactory *factory = registry();
    KwIdTable map;
    QVector<KwFigure *> copies;
    for (KwFigure *member : source.m_Members) {
        KwFigure *copy = factory->createFigure(member->type(), false, 0);
        if (!copy)
            continue;
        copy->copyFrom(member);
        // A source in another registry (a gallery's) may go before the copy does.
        if (member->factory() != factory)
            copy->setCopySource(nullptr);
        if (withConstants)
            copy->setConstants(member->constants());
        map.add(int(member->uniqueId()), int(copy->uniqueId()));
        copies.append(copy);
        m_Members.append(copy);
    }
    // Links to figures outside the group keep their parents: they map to themselves.
    for (KwFigure *copy : copies) {
        for (int i = 0; i < copy->controlPoints().size(); ++i) {
            const GADDependency &d = copy->controlPoints().at(i).dependency();
            for (int id : {d.parentID1(), d.parentID2(), d.parentID3()}) {
                if (id != -1 && map.indexOfOld(id) < 0)
                    map.add(id, id);
            }
        }
    }
    // The copies' own links only: a nested copy has renumbered its members already.
    for (KwFigure *copy : copies)
        copy->KwFigure::remapDependencies(&map);
    for (KwFigure *copy : copies) {
        for (int i = 0; i < copy->controlPoints().size(); ++i)
            KwDependencies::registerRecord(copy->controlPoints().at(i).dependency(), *factory);
    }
}

KwFigure *KwFigGroup::copyFrom(const KwFigure *other)
{
    KwFigure::copyFrom(other);
    const auto *source = qobject_cast<const KwFigGroup *>(other);
    if (source && source->isGroup())
        copyMembersFrom(*source, true);
    return this;
}

int KwFigGroup::registerCopy(GADFactory *factory, KwIdTable *table, int oldId)
{
    const int newId = KwFigure::registerCopy(factory, table, oldId);
    // The members' links are renumbered by the caller's pass over the list
    // (remapDependencies), once the whole table is known.
    for (KwFigure *member : m_Members)
        member->registerCopy(factory, table, int(member->uniqueId()));
    return newId;
}

void KwFigGroup::remapDependencies(KwIdTable *table)
{
    KwFigure::remapDependencies(table);
    if (!table)
        return;
    // Members registered into this table (a drawing being loaded) are renumbered with
    // it. Members copied with the group have been renumbered by the copy already, and
    // a table of the page's copies would cut their links to each other.
    for (KwFigure *member : m_Members) {
        if (table->holdsNew(int(member->uniqueId())))
            member->remapDependencies(table);
    }
}

bool KwFigGroup::write(QDataStream &stream)
{
    KwFigure::write(stream);
    stream << qint32(m_Members.size());
    for (KwFigure *member : m_Members) {
        stream << qint32(member->type());
        member->write(stream);
    }
    return stream.status() == QDataStream::Ok;
}

bool KwFigGroup::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    GroupReadDepth depth;
    if (depth.tooDeep()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (!KwFigure::read(stream, fileVersion))
        return false;
    qint32 count = 0;
    stream >> count;
    // Each member holds at least its type and a one-byte record version.
    if (stream.status() != QDataStream::Ok || !memberCountFits(stream, count, 5))
        return false;
    GADFactory *factory = registry();
    const double scale = controlPoints().scale();
    QVector<KwFigure *> read;
    for (qint32 i = 0; i < count; ++i) {
        quint32 type = 0;
        stream >> type;
        if (stream.status() != QDataStream::Ok)
            return discardMembers(factory, read);
        KwFigure *member = factory->createFigure(int(type), false, 0);
        if (!member) {
            refuseMemberType(stream, int(type));
            return discardMembers(factory, read);
        }
        read.append(member);
        if (!member->readAnyGeneration(stream, fileVersion))
            return discardMembers(factory, read);
        member->setScale(scale);
    }
    m_Members.clearItems();
    for (KwFigure *member : read)
        m_Members.append(member);
    return true;
}

bool KwFigGroup::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    GroupReadDepth depth;
    if (depth.tooDeep()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (!KwFigure::readVersion4(stream, fileVersion))
        return false;
    qint32 count = 0;
    // Each member holds at least its tool code and a two-byte record version.
    if (!readRawInt32(stream, count) || !memberCountFits(stream, count, 6))
        return false;
    GADFactory *factory = registry();
    QVector<KwFigure *> read;
    for (qint32 i = 0; i < count; ++i) {
        qint32 code = 0;
        if (!readRawInt32(stream, code))
            return discardMembers(factory, read);
        // A code no family stands for would be read as a line.
        if (!isLegacyToolCode(code)) {
            refuseMemberType(stream, code);
            return discardMembers(factory, read);
        }
        const int type = convertLegacyToolCode(code);
        qCDebug(kwFiguresLog) << "old type" << code << "new type" << type;
        KwFigure *member = factory->createFigure(type, false, 0);
        if (!member) {
            refuseMemberType(stream, type);
            return discardMembers(factory, read);
        }
        read.append(member);
        if (!member->readAnyGeneration(stream, fileVersion))
            return discardMembers(factory, read);
        // The old program stored y upwards on a page of 30000.
        flipStoredY(member);
    }
    m_Members.clearItems();
    for (KwFigure *member : read)
        m_Members.append(member);
    return true;
}

bool KwFigGroup::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    GroupReadDepth depth;
    if (depth.tooDeep()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QIODevice *device = stream.device();
    if (!device || !KwFigure::readVersion3(stream, fileVersion))
        return false;
    qint32 count = 0;
    // Each member holds at least a two-byte tag and a two-byte record version.
    if (!readRawInt32(stream, count) || !memberCountFits(stream, count, 4))
        return false;
    GADFactory *factory = registry();
    KwFigure probe;
    QVector<KwFigure *> read;
    for (qint32 i = 0; i < count; ++i) {
        quint16 tag = 0;
        if (!readRawUInt16(stream, tag))
            return discardMembers(factory, read);
        if (tag == 0xFFFF && !readRawUInt16(stream, tag))
            return discardMembers(factory, read);
        if (tag < 256) {
            quint16 length = 0;
            if (!readRawUInt16(stream, length) || !streamSkip(stream, length))
                return discardMembers(factory, read);
        }
        const qint64 position = device->pos();
        if (!probe.readAnyGeneration(stream, fileVersion))
            return discardMembers(factory, read);
        if (!isLegacyToolCode(probe.type())) {
            refuseMemberType(stream, probe.type());
            return discardMembers(factory, read);
        }
        const int type = convertLegacyToolCode(probe.type());
        KwFigure *member = factory->createFigure(type, false, 0);
        if (!member) {
            refuseMemberType(stream, type);
            return discardMembers(factory, read);
        }
        read.append(member);
        if (!device->seek(position) || !member->readAnyGeneration(stream, fileVersion))
            return discardMembers(factory, read);
        member->setType(type);
        flipStoredY(member);
    }
    m_Members.clearItems();
    for (KwFigure *member : read)
        m_Members.append(member);
    return true;
}

QString KwFigGroup::typesToText() const
{
    QStringList parts;
    for (int type : m_MemberTypes)
        parts.append(numberToText(type));
    return parts.join(QLatin1Char(','));
}

void KwFigGroup::typesFromText(const QString &text)
{
    m_MemberTypes.clear();
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_MemberTypes.append(memberTypeFromText(part));
}

void KwFigGroup::exchangeValues(KwRecord &record, int mode)
{
    KwFigure::exchangeValues(record, mode);
    m_MemberTypes.clear();
    for (const KwFigure *member : m_Members)
        m_MemberTypes.append(member->type());
    int count = m_Members.size();
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    QString types = typesToText();
    record.exchangeString(QStringLiteral("types"), &types, mode);

    if (!isReadMode(mode)) {
        for (int i = 0; i < m_Members.size(); ++i) {
            const QString key = itemKey(i);
            m_Members.at(i)->setClassName(key);
            exchangeObject(record, key, *m_Members.at(i), mode);
        }
        return;
    }
    typesFromText(types);
    // Until every member is read, the list reports an incomplete read to its page.
    m_Members.setLastReadWhole(false);
    if (count != m_MemberTypes.size())
        return;
    GroupReadDepth depth;
    if (depth.tooDeep())
        return;
    GADFactory *factory = registry();
    QVector<KwFigure *> read;
    for (int i = 0; i < m_MemberTypes.size(); ++i) {
        const QString key = itemKey(i);
        QString text;
        record.exchangeString(key, &text, mode);
        KwFigure *member = KwRecord::isWellFormed(text, key)
            ? factory->createFigure(m_MemberTypes.at(i), false, 0) : nullptr;
        if (!member) {
            qWarning("KwFigGroup: member %d (type %d) cannot be read; the members are not read",
                     i + 1, m_MemberTypes.at(i));
            discardMembers(factory, read);
            return;
        }
        read.append(member);
        member->setClassName(key);
        member->fromRecordText(text);
        member->setChanged(true);
        member->setNeedUpdate(true);
    }
    for (KwFigure *member : read) {
        auto *group = dynamic_cast<KwGroupMembers *>(member);
        if (group && !group->groupMembers().lastReadWhole()) {
            discardMembers(factory, read);
            return;
        }
    }
    m_Members.clearItems();
    for (KwFigure *member : read)
        m_Members.append(member);
    m_Members.setLastReadWhole(true);
}
