#include "graph/plane/kwoptionplanegrid1.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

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

void KwOptionPlaneGrid1::exchangeValues(KwRecord &r, int mode)
{
    r.exchangeBool(QStringLiteral("ShowGrid"), &ShowGrid, mode);
    r.exchangeBool(QStringLiteral("ShowGridDots"), &ShowGridDots, mode);
    r.exchangeBool(QStringLiteral("UsePolarGrid"), &UsePolarGrid, mode);
    r.exchangeInt(QStringLiteral("PolarRays"), &PolarRays, mode);
    r.exchangePen(QStringLiteral("xGridMajorPen"), &xGridMajorPen, mode);
    r.exchangePen(QStringLiteral("xGridMinorPen"), &xGridMinorPen, mode);
    r.exchangePen(QStringLiteral("yGridMajorPen"), &yGridMajorPen, mode);
    r.exchangePen(QStringLiteral("yGridMinorPen"), &yGridMinorPen, mode);
    r.exchangeInt(QStringLiteral("MinorDot"), &MinorDot, mode);
    r.exchangeInt(QStringLiteral("MajorDot"), &MajorDot, mode);
    r.exchangeColor(QStringLiteral("MinorDotColor"), &MinorDotColor, mode);
    r.exchangeColor(QStringLiteral("MajorDotColor"), &MajorDotColor, mode);
    r.exchangeInt(QStringLiteral("MinorDotSize"), &MinorDotSize, mode);
    r.exchangeInt(QStringLiteral("MajorDotSize"), &MajorDotSize, mode);
    r.exchangePen(QStringLiteral("zGridMajorPen"), &zGridMajorPen, mode);
    r.exchangePen(QStringLiteral("zGridMinorPen"), &zGridMinorPen, mode);
    r.exchangeBool(QStringLiteral("showGridxy"), &showGridxy, mode);
    r.exchangeBool(QStringLiteral("showGridyz"), &showGridyz, mode);
    r.exchangeBool(QStringLiteral("showGridxz"), &showGridxz, mode);
}

void KwOptionPlaneGrid1::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    const KwPen majorPen = greyPen(majorGrey, 0.5);
    const KwPen minorPen = greyPen(minorGrey, 0.5);
    ShowGrid = settingBool(s, "ShowGrid", true);
    showGridxy = settingBool(s, "showGridxy", true);
    showGridyz = settingBool(s, "showGridyz", false);
    showGridxz = settingBool(s, "showGridxz", false);
    ShowGridDots = settingBool(s, "ShowGridDots", false);
    UsePolarGrid = settingBool(s, "UsePolarGrid", false);
    PolarRays = settingInt(s, "PolarRays", 24, 0, 72);
    xGridMajorPen = settingPen(s, "xGridMajorPen", majorPen);
    yGridMajorPen = settingPen(s, "yGridMajorPen", majorPen);
    zGridMajorPen = settingPen(s, "zGridMajorPen", majorPen);
    xGridMinorPen = settingPen(s, "xGridMinorPen", minorPen);
    yGridMinorPen = settingPen(s, "yGridMinorPen", minorPen);
    zGridMinorPen = settingPen(s, "zGridMinorPen", minorPen);
    MinorDot = settingInt(s, "MinorDot", 2, 0, 10);
    MajorDot = settingInt(s, "MajorDot", 1, 0, 10);
    MinorDotColor = settingColor(s, "MinorDotColor", QColor(minorGrey, minorGrey, minorGrey));
    MajorDotColor = settingColor(s, "MajorDotColor", QColor(majorGrey, majorGrey, majorGrey));
    MinorDotSize = settingInt(s, "MinorDotSize", 3, 0, 15);
    MajorDotSize = settingInt(s, "MajorDotSize", 3, 0, 15);
    s.endGroup();
}

void KwOptionPlaneGrid1::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue("ShowGrid", ShowGrid);
    s.setValue("showGridxy", showGridxy);
    s.setValue("showGridxz", showGridxz);
    s.setValue("showGridyz", showGridyz);
    s.setValue("ShowGridDots", ShowGridDots);
    s.setValue("UsePolarGrid", UsePolarGrid);
    s.setValue("PolarRays", PolarRays);
    s.setValue("xGridMajorPen", QVariant::fromValue(xGridMajorPen.pen()));
    s.setValue("yGridMajorPen", QVariant::fromValue(yGridMajorPen.pen()));
    s.setValue("zGridMajorPen", QVariant::fromValue(zGridMajorPen.pen()));
    s.setValue("xGridMinorPen", QVariant::fromValue(xGridMinorPen.pen()));
    s.setValue("yGridMinorPen", QVariant::fromValue(yGridMinorPen.pen()));
    s.setValue("zGridMinorPen", QVariant::fromValue(zGridMinorPen.pen()));
    s.setValue("MinorDot", MinorDot);
    s.setValue("MajorDot", MajorDot);
    s.setValue("MinorDotColor", MinorDotColor);
    s.setValue("MajorDotColor", MajorDotColor);
    s.setValue("MinorDotSize", MinorDotSize);
    s.setValue("MajorDotSize", MajorDotSize);
    s.endGroup();
    s.sync();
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
