#include "graph/overlays/kwmarkedpoint.h"

#include "graph/overlays/kwoverlaystream.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

using namespace KwOverlayStream;

namespace {
const QString markedTag = QStringLiteral("KwMarkedPoint");
}

KwMarkedPoint::KwMarkedPoint()
{
    setClassName(markedTag);
    options.setDefaults();
}

KwMarkedPoint::KwMarkedPoint(const KwOptionMarkedPoint &source) : KwMarkedPoint()
{
    options.style = source.style;
    options.size = source.size;
    options.colour = source.colour;
    options.showConstruction = source.showConstruction;
}

void KwMarkedPoint::assign(const KwMarkedPoint &other)
{
    m_f1 = other.m_f1;
    computed = other.computed;
    selected = other.selected;
    options.style = other.options.style;
    options.size = other.options.size;
    options.colour = other.options.colour;
    options.showConstruction = other.options.showConstruction;
    m_x = other.m_x;
    m_y = other.m_y;
    m_poiType = other.m_poiType;
    parameter = other.parameter;
    startsSolution = other.startsSolution;
    function = other.function;
    world = other.world;
    screen = other.screen;
}

void KwMarkedPoint::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("m_x"), &m_x, mode);
    record.exchangeString(QStringLiteral("m_y"), &m_y, mode);
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeInt(QStringLiteral("m_poiType"), &m_poiType, mode);
    exchangeObject(record, QStringLiteral("m_opt"), options, mode);
}

QString KwMarkedPoint::parameterText() const
{
    return QStringLiteral("t = %1").arg(numberToText(parameter, 8));
}

QString KwMarkedPoint::coordinatesText() const
{
    QString pattern = QStringLiteral("( %1 , %2 )");
    pattern.replace(QLatin1Char(','), KwLocaleSeparators().listSeparator());
    return pattern.arg(numberToText(world.x, 8), numberToText(world.y, 8));
}

void KwMarkedPoint::writeStream(QDataStream &stream) const
{
    stream << markedTag << quint8(3) << m_x << m_y << qint32(m_f1) << qint32(m_poiType);
    writeOptionMarkedPoint(stream, options);
    stream << closingTag(markedTag);
}

bool KwMarkedPoint::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, markedTag, version))
        return false;
    if (version < 2)
        return true;
    stream >> m_x >> m_y;
    m_f1 = readInt(stream);
    m_poiType = readInt(stream);
    if (version == 2)
        m_poiType = 0;
    if (!readOptionMarkedPoint(stream, options))
        return false;
    return end(stream);
}

KwMarkedPointList::KwMarkedPointList() : KwGraphOverlayList(QStringLiteral("KwMarkedPointList"), 2, 2) {}

void KwMarkedPointList::recomputeAll(KwGraphWidget *graph, KwConstantSet *constants)
{
    KwGraphOverlayList::recomputeAll(graph, constants);
    movedSinceRecompute = false;
}

void KwMarkedPointList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwMarkedPoint &>(overlay).writeStream(stream);
}

bool KwMarkedPointList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwMarkedPoint &>(overlay).readStream(stream);
}

qint64 KwMarkedPointList::smallestOverlayBlock() const
{
    return 4 + 2 * markedTag.size();
}

KwMarkedPoint *KwMarkedPointList::markedPoint(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwMarkedPoint *>(at(index)) : nullptr;
}

KwGraphOverlay *KwMarkedPointList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwMarkedPoint;
    copy->assign(static_cast<const KwMarkedPoint &>(source));
    return copy;
}

bool KwMarkedPoint::hitTest(KwMousePoint &point, KwPlane5 *)
{
    const double dx = point.pos.x() - screen.x, dy = point.pos.y() - screen.y;
    return dx * dx + dy * dy < 10.0;
}
