#include "graph/plane/kwoptionplanegrid1.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {
constexpr int majorGrey = 150;
constexpr int minorGrey = 200;
}

KwOptionPlaneGrid1::KwOptionPlaneGrid1()
{
    setClassName(QStringLiteral("KwOptionPlaneGrid1"));
}

KwOptionPlaneGrid1::~KwOptionPlaneGrid1() = default;

void KwOptionPlaneGrid1::setDefaults(const QString &)
{
    m_defaultsApplied = true;
    m_showGrid = true;
    m_showGridxy = true;
    m_showGridyz = false;
    m_showGridxz = false;
    m_showGridDots = false;
    m_usePolarGrid = false;
    m_polarRays = 24;
    m_xGridMajorPen = m_yGridMajorPen = greyPen(majorGrey, 0.5);
    m_xGridMinorPen = m_yGridMinorPen = greyPen(minorGrey, 0.5);
    m_minorDot = 2;
    m_majorDot = 1;
    m_minorDotColor = QColor(255, 0, 0);
    m_majorDotColor = QColor(majorGrey, majorGrey, majorGrey);
    m_minorDotSize = 3;
    m_majorDotSize = 6;
}

void KwOptionPlaneGrid1::assign(const KwOptionPlaneGrid1 &other)
{
    if (&other == this)
        return;
    const QString name = className();
    *this = other;
    setClassName(name);
}

const KwFieldTable<KwOptionPlaneGrid1> &KwOptionPlaneGrid1::fieldTable()
{
    using G = KwOptionPlaneGrid1;
    static const KwSetting majorPen(greyPen(majorGrey, 0.5));
    static const KwSetting minorPen(greyPen(minorGrey, 0.5));
    static const KwFieldTable<G> table = {
        {"ShowGrid", &G::m_showGrid, KwSetting(true)},
        {"ShowGridDots", &G::m_showGridDots, KwSetting(false)},
        {"UsePolarGrid", &G::m_usePolarGrid, KwSetting(false)},
        {"PolarRays", &G::m_polarRays, KwSetting(24).range(0, 72)},
        {"xGridMajorPen", &G::m_xGridMajorPen, majorPen},
        {"xGridMinorPen", &G::m_xGridMinorPen, minorPen},
        {"yGridMajorPen", &G::m_yGridMajorPen, majorPen},
        {"yGridMinorPen", &G::m_yGridMinorPen, minorPen},
        {"MinorDot", &G::m_minorDot, KwSetting(2).range(0, 10)},
        {"MajorDot", &G::m_majorDot, KwSetting(1).range(0, 10)},
        {"MinorDotColor", &G::m_minorDotColor, KwSetting(QColor(minorGrey, minorGrey, minorGrey))},
        {"MajorDotColor", &G::m_majorDotColor, KwSetting(QColor(majorGrey, majorGrey, majorGrey))},
        {"MinorDotSize", &G::m_minorDotSize, KwSetting(3).range(0, 15)},
        {"MajorDotSize", &G::m_majorDotSize, KwSetting(3).range(0, 15)},
        {"zGridMajorPen", &G::m_zGridMajorPen, majorPen},
        {"zGridMinorPen", &G::m_zGridMinorPen, minorPen},
        {"showGridxy", &G::m_showGridxy, KwSetting(true)},
        {"showGridyz", &G::m_showGridyz, KwSetting(false)},
        {"showGridxz", &G::m_showGridxz, KwSetting(false)},
    };
    return table;
}

void KwOptionPlaneGrid1::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionPlaneGrid1::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionPlaneGrid1::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionPlaneGrid1(QDataStream &stream, const KwOptionPlaneGrid1 &o)
{
    stream << quint8(KwOptionPlaneGrid1::streamVersion);
    stream << o.m_showGrid << o.m_showGridDots << o.m_usePolarGrid << qint32(o.m_polarRays);
    writePen(stream, o.m_xGridMajorPen);
    writePen(stream, o.m_xGridMinorPen);
    writePen(stream, o.m_yGridMajorPen);
    writePen(stream, o.m_yGridMinorPen);
    stream << qint32(o.m_minorDot) << qint32(o.m_majorDot) << o.m_minorDotColor << o.m_majorDotColor
           << qint32(o.m_minorDotSize) << qint32(o.m_majorDotSize);
    writePen(stream, o.m_zGridMajorPen);
    writePen(stream, o.m_zGridMinorPen);
    stream << o.m_showGridxy << o.m_showGridyz << o.m_showGridxz;
}

bool readOptionPlaneGrid1(QDataStream &stream, KwOptionPlaneGrid1 &options)
{
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version < 2)
        return true;

    KwOptionPlaneGrid1 o = options;
    StreamIn in{stream};
    const bool qtPens = version == 2;
    in >> o.m_showGrid >> o.m_showGridDots >> o.m_usePolarGrid >> o.m_polarRays;
    in.pen(o.m_xGridMajorPen, qtPens);
    in.pen(o.m_xGridMinorPen, qtPens);
    in.pen(o.m_yGridMajorPen, qtPens);
    in.pen(o.m_yGridMinorPen, qtPens);
    in >> o.m_minorDot >> o.m_majorDot >> o.m_minorDotColor >> o.m_majorDotColor >> o.m_minorDotSize
       >> o.m_majorDotSize;
    if (version >= 4) {
        in.pen(o.m_zGridMajorPen, false);
        in.pen(o.m_zGridMinorPen, false);
        in >> o.m_showGridxy >> o.m_showGridyz >> o.m_showGridxz;
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    options = o;
    return true;
}

bool KwOptionPlaneGrid1::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    if (version < 1)
        return true;

    KwOptionPlaneGrid1 o = *this;
    RawIn in{stream};
    in.flag(o.m_showGrid);
    in.flag(o.m_showGridDots);
    in.flag(o.m_usePolarGrid);
    in.int32(o.m_polarRays);
    in.pen(o.m_xGridMajorPen);
    in.pen(o.m_xGridMinorPen);
    in.pen(o.m_yGridMajorPen);
    in.pen(o.m_yGridMinorPen);
    in.int32(o.m_minorDot);
    in.int32(o.m_majorDot);
    in.colour(o.m_minorDotColor);
    in.colour(o.m_majorDotColor);
    in.int32(o.m_minorDotSize, 20);
    in.int32(o.m_majorDotSize, 20);
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = o;
    return true;
}

const KwPen &KwOptionPlaneGrid1::pen(int i) const
{
    const KwPen *pens[6] = {&m_xGridMajorPen, &m_xGridMinorPen, &m_yGridMajorPen,
                            &m_yGridMinorPen, &m_zGridMajorPen, &m_zGridMinorPen};
    return *pens[qBound(0, i, 5)];
}

void KwOptionPlaneGrid1::setPen(int i, const KwPen &pen)
{
    KwPen *pens[6] = {&m_xGridMajorPen, &m_xGridMinorPen, &m_yGridMajorPen,
                      &m_yGridMinorPen, &m_zGridMajorPen, &m_zGridMinorPen};
    *pens[qBound(0, i, 5)] = pen;
}
