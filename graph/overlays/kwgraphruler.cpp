#include "graph/overlays/kwgraphruler.h"

#include "graph/overlays/kwoverlaystream.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

using namespace KwOverlayStream;

namespace {
const QString rulerTag = QStringLiteral("KwGraphRuler");
}

KwGraphRuler::KwGraphRuler()
{
    setClassName(rulerTag);
    options.setDefaults();
}

KwGraphRuler::KwGraphRuler(const KwOptionGraphRuler &source) : KwGraphRuler()
{
    options.assign(source);
}

void KwGraphRuler::assign(const KwGraphRuler &other)
{
    m_f1 = other.m_f1;
    m_f2 = other.m_f2;
    m_x1 = other.m_x1;
    m_y1 = other.m_y1;
    m_x2 = other.m_x2;
    m_y2 = other.m_y2;
    m_poiRef1 = other.m_poiRef1;
    m_poiRef2 = other.m_poiRef2;
    m_poiType1 = other.m_poiType1;
    m_poiType2 = other.m_poiType2;
    m_parameter1 = other.m_parameter1;
    m_parameter2 = other.m_parameter2;
    options.assign(other.options);
    rect = other.rect;
    computed = other.computed;
}

void KwGraphRuler::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeInt(QStringLiteral("m_f2"), &m_f2, mode);
    record.exchangeString(QStringLiteral("m_x1"), &m_x1, mode);
    record.exchangeString(QStringLiteral("m_x2"), &m_x2, mode);
    record.exchangeString(QStringLiteral("m_y1"), &m_y1, mode);
    record.exchangeString(QStringLiteral("m_y2"), &m_y2, mode);
    record.exchangeInt(QStringLiteral("m_poiRef1"), &m_poiRef1, mode);
    record.exchangeInt(QStringLiteral("m_poiRef2"), &m_poiRef2, mode);
    record.exchangeInt(QStringLiteral("m_poiType1"), &m_poiType1, mode);
    record.exchangeInt(QStringLiteral("m_poiType2"), &m_poiType2, mode);
    record.exchangeDouble(QStringLiteral("m_parameter1"), &m_parameter1, mode);
    record.exchangeDouble(QStringLiteral("m_parameter2"), &m_parameter2, mode);
    exchangeObject(record, QStringLiteral("m_opt"), options, mode);
}

bool KwGraphRuler::isDefined() const
{
    return !m_x1.isEmpty() && m_x1 != m_x2;
}

QString KwGraphRuler::lengthText(bool exact) const
{
    if (m_f1 == -1 || m_f2 == -1)
        exact = false;
    const double distance = std::hypot(world2.x - world1.x, world2.y - world1.y);
    if (distance <= 0.001)
        return QStringLiteral("0");
    return numberToFractionText(distance, 3, exact);
}

void KwGraphRuler::writeStream(QDataStream &stream) const
{
    stream << rulerTag << quint8(1) << qint32(m_f1) << qint32(m_f2) << m_x1 << m_x2 << m_y1 << m_y2
           << qint32(m_poiRef1) << qint32(m_poiRef2) << qint32(m_poiType1) << qint32(m_poiType2)
           << m_parameter1 << m_parameter2;
    writeOptionGraphRuler(stream, options);
    stream << closingTag(rulerTag);
}

bool KwGraphRuler::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, rulerTag, version))
        return false;
    if (version < 1)
        return true;
    m_f1 = readInt(stream);
    m_f2 = readInt(stream);
    stream >> m_x1 >> m_x2 >> m_y1 >> m_y2;
    m_poiRef1 = readInt(stream);
    m_poiRef2 = readInt(stream);
    m_poiType1 = readInt(stream);
    m_poiType2 = readInt(stream);
    stream >> m_parameter1 >> m_parameter2;
    if (!readOptionGraphRuler(stream, options))
        return false;
    return end(stream);
}

KwGraphRulerList::KwGraphRulerList() : KwGraphOverlayList(QStringLiteral("KwGraphRulerList"), 1, 1) {}

void KwGraphRulerList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwGraphRuler &>(overlay).writeStream(stream);
}

bool KwGraphRulerList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwGraphRuler &>(overlay).readStream(stream);
}

qint64 KwGraphRulerList::smallestOverlayBlock() const
{
    return 4 + 2 * rulerTag.size();
}

KwGraphRuler *KwGraphRulerList::ruler(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwGraphRuler *>(at(index)) : nullptr;
}

KwGraphOverlay *KwGraphRulerList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwGraphRuler;
    copy->assign(static_cast<const KwGraphRuler &>(source));
    return copy;
}

QString KwGraphRulerList::lengthText(int index, bool exact) const
{
    const KwGraphRuler *r = ruler(index);
    return r ? r->lengthText(exact) : QString();
}

bool KwGraphRuler::hitTest(KwMousePoint &point, KwPlane5 *)
{
    const double px = point.pos.x(), py = point.pos.y();
    const double lx = screen2.x - screen1.x, ly = screen2.y - screen1.y;
    const double length = std::hypot(lx, ly);
    const double d = length > 0 ? std::fabs(lx * (py - screen1.y) - ly * (px - screen1.x)) / length
                                : 1000000000001.2;
    return std::hypot(px - screen1.x, py - screen1.y) <= d + length
           && std::hypot(px - screen2.x, py - screen2.y) <= d + length && d < 5.0;
}
