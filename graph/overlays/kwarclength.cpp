#include "graph/overlays/kwarclength.h"

#include "graph/overlays/kwoverlaystream.h"

#include "foundation/number/kwnumberconversion.h"

using namespace KwOverlayStream;

namespace {
const QString arcTag = QStringLiteral("KwArcLength");
}

KwArcLength::KwArcLength()
{
    setClassName(arcTag);
    m_opt.setDefaults();
}

KwArcLength::KwArcLength(const KwOptionGraphArcLength *options) : KwArcLength()
{
    if (options) {
        m_opt.Pen = options->Pen;
        m_opt.arrowStyle = options->arrowStyle;
        m_opt.arrowSize = options->arrowSize;
    }
}

void KwArcLength::assign(const KwArcLength &other)
{
    assignBase(other);
    m_At = other.m_At;
    m_Delta = other.m_Delta;
    m_PointAt = other.m_PointAt;
    m_PointTo = other.m_PointTo;
    m_poiType = other.m_poiType;
    m_parameter = other.m_parameter;
    function = other.function;
    m_opt.Pen = other.m_opt.Pen;
    m_opt.arrowStyle = other.m_opt.arrowStyle;
    m_opt.arrowSize = other.m_opt.arrowSize;
}

void KwArcLength::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeString(QStringLiteral("m_At"), &m_At, mode);
    record.exchangeVector(QStringLiteral("m_PointAt"), &m_PointAt, mode);
    record.exchangeVector(QStringLiteral("m_PointTo"), &m_PointTo, mode);
    record.exchangeString(QStringLiteral("m_Delta"), &m_Delta, mode);
    record.exchangeInt(QStringLiteral("m_poiType"), &m_poiType, mode);
    record.exchangeDouble(QStringLiteral("m_parameter"), &m_parameter, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_opt, mode);
}

void KwArcLength::writeStream(QDataStream &stream) const
{
    stream << arcTag << quint8(1) << qint32(m_f1) << m_At;
    writeVector(stream, m_PointAt);
    writeVector(stream, m_PointTo);
    stream << m_Delta << qint32(m_poiType) << m_parameter;
    writeOptionGraphArcLength(stream, m_opt);
    stream << closingTag(arcTag);
}

bool KwArcLength::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, arcTag, version))
        return false;
    if (version == 0)
        return true;
    m_f1 = readInt(stream);
    stream >> m_At;
    readVector(stream, m_PointAt);
    readVector(stream, m_PointTo);
    stream >> m_Delta;
    m_poiType = readInt(stream);
    stream >> m_parameter;
    if (!readOptionGraphArcLength(stream, m_opt))
        return false;
    return end(stream);
}

KwArcLengthList::KwArcLengthList() : KwGraphOverlayList(QStringLiteral("KwArcLengthList"), 1, 1) {}

void KwArcLengthList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwArcLength &>(overlay).writeStream(stream);
}

bool KwArcLengthList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwArcLength &>(overlay).readStream(stream);
}

qint64 KwArcLengthList::smallestOverlayBlock() const
{
    return 4 + 2 * arcTag.size();
}

KwArcLength *KwArcLengthList::arcLength(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwArcLength *>(at(index)) : nullptr;
}

KwGraphOverlay *KwArcLengthList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwArcLength;
    copy->assign(static_cast<const KwArcLength &>(source));
    return copy;
}

QString KwArcLengthList::lengthText(int index) const
{
    const KwArcLength *a = arcLength(index);
    return a ? numberToText(a->length, 4) : QString();
}

QString KwArcLengthList::startText(int index) const
{
    const KwArcLength *a = arcLength(index);
    return a ? numberToText(a->m_PointAt.x, 4) : QString();
}

QString KwArcLengthList::endText(int index) const
{
    const KwArcLength *a = arcLength(index);
    return a ? numberToText(a->m_PointTo.x, 4) : QString();
}

bool KwArcLength::hitTest(KwMousePoint &point, KwPlane5 *)
{
    const QPointF p(point.pos);
    for (const QPointF &c : qAsConst(curve)) {
        const double dx = c.x() - p.x(), dy = c.y() - p.y();
        if (dx * dx + dy * dy < 100.0)
            return true;
    }
    return false;
}
