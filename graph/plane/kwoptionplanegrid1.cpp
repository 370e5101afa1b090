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
    defaultsApplied = true;
    ShowGrid = true;
    showGridxy = true;
    showGridyz = false;
    showGridxz = false;
    ShowGridDots = false;
    UsePolarGrid = false;
    PolarRays = 24;
    xGridMajorPen = yGridMajorPen = greyPen(majorGrey, 0.5);
    xGridMinorPen = yGridMinorPen = greyPen(minorGrey, 0.5);
    MinorDot = 2;
    MajorDot = 1;
    MinorDotColor = QColor(255, 0, 0);
    MajorDotColor = QColor(majorGrey, majorGrey, majorGrey);
    MinorDotSize = 3;
    MajorDotSize = 6;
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
        {"ShowGrid", &G::ShowGrid, KwSetting(true)},
        {"ShowGridDots", &G::ShowGridDots, KwSetting(false)},
        {"UsePolarGrid", &G::UsePolarGrid, KwSetting(false)},
        {"PolarRays", &G::PolarRays, KwSetting(24).range(0, 72)},
        {"xGridMajorPen", &G::xGridMajorPen, majorPen},
        {"xGridMinorPen", &G::xGridMinorPen, minorPen},
        {"yGridMajorPen", &G::yGridMajorPen, majorPen},
        {"yGridMinorPen", &G::yGridMinorPen, minorPen},
        {"MinorDot", &G::MinorDot, KwSetting(2).range(0, 10)},
        {"MajorDot", &G::MajorDot, KwSetting(1).range(0, 10)},
        {"MinorDotColor", &G::MinorDotColor, KwSetting(QColor(minorGrey, minorGrey, minorGrey))},
        {"MajorDotColor", &G::MajorDotColor, KwSetting(QColor(majorGrey, majorGrey, majorGrey))},
        {"MinorDotSize", &G::MinorDotSize, KwSetting(3).range(0, 15)},
        {"MajorDotSize", &G::MajorDotSize, KwSetting(3).range(0, 15)},
        {"zGridMajorPen", &G::zGridMajorPen, majorPen},
        {"zGridMinorPen", &G::zGridMinorPen, minorPen},
        {"showGridxy", &G::showGridxy, KwSetting(true)},
        {"showGridyz", &G::showGridyz, KwSetting(false)},
        {"showGridxz", &G::showGridxz, KwSetting(false)},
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
    stream << o.ShowGrid << o.ShowGridDots << o.UsePolarGrid << qint32(o.PolarRays);
    writePen(stream, o.xGridMajorPen);
    writePen(stream, o.xGridMinorPen);
    writePen(stream, o.yGridMajorPen);
    writePen(stream, o.yGridMinorPen);
    stream << qint32(o.MinorDot) << qint32(o.MajorDot) << o.MinorDotColor << o.MajorDotColor
           << qint32(o.MinorDotSize) << qint32(o.MajorDotSize);
    writePen(stream, o.zGridMajorPen);
    writePen(stream, o.zGridMinorPen);
    stream << o.showGridxy << o.showGridyz << o.showGridxz;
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
    in >> o.ShowGrid >> o.ShowGridDots >> o.UsePolarGrid >> o.PolarRays;
    in.pen(o.xGridMajorPen, qtPens);
    in.pen(o.xGridMinorPen, qtPens);
    in.pen(o.yGridMajorPen, qtPens);
    in.pen(o.yGridMinorPen, qtPens);
    in >> o.MinorDot >> o.MajorDot >> o.MinorDotColor >> o.MajorDotColor >> o.MinorDotSize
       >> o.MajorDotSize;
    if (version >= 4) {
        in.pen(o.zGridMajorPen, false);
        in.pen(o.zGridMinorPen, false);
        in >> o.showGridxy >> o.showGridyz >> o.showGridxz;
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
    in.flag(o.ShowGrid);
    in.flag(o.ShowGridDots);
    in.flag(o.UsePolarGrid);
    in.int32(o.PolarRays);
    in.pen(o.xGridMajorPen);
    in.pen(o.xGridMinorPen);
    in.pen(o.yGridMajorPen);
    in.pen(o.yGridMinorPen);
    in.int32(o.MinorDot);
    in.int32(o.MajorDot);
    in.colour(o.MinorDotColor);
    in.colour(o.MajorDotColor);
    in.int32(o.MinorDotSize, 20);
    in.int32(o.MajorDotSize, 20);
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = o;
    return true;
}
