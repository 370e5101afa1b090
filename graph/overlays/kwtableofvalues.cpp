#include "graph/overlays/kwtableofvalues.h"

#include "graph/overlays/kwoverlaystream.h"

using namespace KwOverlayStream;

namespace {
const QString tableTag = QStringLiteral("KwTableOfValues");
}

KwTableOfValues::KwTableOfValues()
{
    setClassName(tableTag);
    m_opt.setDefaults();
}

void KwTableOfValues::assign(const KwTableOfValues &other)
{
    assignBase(other);
    scale = other.scale;
    m_start = other.m_start;
    m_inc = other.m_inc;
    m_count = other.m_count;
    m_auto = other.m_auto;
    const QString name = m_opt.className();
    m_opt = other.m_opt;
    m_opt.setClassName(name);
    m_anchorlogical = other.m_anchorlogical;
    m_savedanchorscreen = other.m_savedanchorscreen;
}

void KwTableOfValues::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeString(QStringLiteral("m_start"), &m_start, mode);
    record.exchangeString(QStringLiteral("m_inc"), &m_inc, mode);
    record.exchangeInt(QStringLiteral("m_count"), &m_count, mode);
    record.exchangeBool(QStringLiteral("m_auto"), &m_auto, mode);
    record.exchangeVector(QStringLiteral("m_anchorlogical"), &m_anchorlogical, mode);
    record.exchangePoint(QStringLiteral("m_savedanchorscreen"), &m_savedanchorscreen, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_opt, mode);
}

void KwTableOfValues::writeStream(QDataStream &stream) const
{
    stream << tableTag << quint8(3) << qint32(m_f1) << m_start << m_inc << qint32(m_count) << m_auto;
    writeTableOptions(stream, m_opt);
    writeVector(stream, m_anchorlogical);
    stream << m_savedanchorscreen << closingTag(tableTag);
}

bool KwTableOfValues::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, tableTag, version))
        return false;
    if (version < 3)
        return true;
    m_f1 = readInt(stream);
    stream >> m_start >> m_inc;
    m_count = readInt(stream);
    stream >> m_auto;
    if (!readTableOptions(stream, m_opt))
        return false;
    readVector(stream, m_anchorlogical);
    stream >> m_savedanchorscreen;
    return end(stream);
}

KwTableOfValuesList::KwTableOfValuesList()
    : KwGraphOverlayList(QStringLiteral("KwTableOfValuesList"), 2, 2)
{
}

void KwTableOfValuesList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwTableOfValues &>(overlay).writeStream(stream);
}

bool KwTableOfValuesList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwTableOfValues &>(overlay).readStream(stream);
}

qint64 KwTableOfValuesList::smallestOverlayBlock() const
{
    return 4 + 2 * tableTag.size();
}

KwTableOfValues *KwTableOfValuesList::table(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwTableOfValues *>(at(index)) : nullptr;
}

KwGraphOverlay *KwTableOfValuesList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwTableOfValues;
    copy->assign(static_cast<const KwTableOfValues &>(source));
    return copy;
}

bool KwTableOfValues::hitTest(KwMousePoint &point, KwPlane5 *)
{
    grabOffsetX = point.pos.x() - drawnAnchor.x();
    grabOffsetY = point.pos.y() - drawnAnchor.y();
    return rect.contains(point.pos);
}
