#include "graph/options/kwoptiongraph4.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {

const QLatin1String graphOptionsTag("KwOptionGraph4");

QBrush feasibleRegionBrush()
{
    return QBrush(QColor(0, 200, 0, 60), Qt::SolidPattern);
}

QString graphFunctionKey(int slot)
{
    return QStringLiteral("Opt_Kw%1").arg(slot);
}

// The nested records that keep a settings group of their own, with its name.
template <class Graph, class Visit>
void visitNestedGroups(Graph &g, const QString &prefix, Visit visit)
{
    visit(g.plane, prefix + QLatin1String("-Axes"));
    visit(g.space, prefix + QLatin1String("-Space"));
    visit(g.derivative, prefix + QLatin1String("-Derivative"));
    visit(g.integral, prefix + QLatin1String("-Integral"));
    visit(g.ruler, prefix + QLatin1String("-Ruler"));
    visit(g.markedPoint, prefix + QLatin1String("-MarkedPoint"));
    visit(g.table, prefix + QLatin1String("-TableOfValues"));
    visit(g.arcLength, prefix + QLatin1String("-ArcLength"));
    visit(g.poi, prefix + QLatin1String("-POI"));
}

} // namespace

KwOptionGraph4::KwOptionGraph4()
    : FRBrush(feasibleRegionBrush())
{
    setDefaults();
}

KwOptionGraph4::~KwOptionGraph4() = default;

KwOptionGraph4 &KwOptionGraph4::operator=(const KwOptionGraph4 &other)
{
    if (this == &other)
        return *this;
    KwFileBase::operator=(other);
    assign(other);
    space.assign(other.space);
    derivative = other.derivative;
    integral = other.integral;
    ruler = other.ruler;
    markedPoint = other.markedPoint;
    table = other.table;
    arcLength = other.arcLength;
    hideAll = other.hideAll;
    paintScale = other.paintScale;
    return *this;
}

void KwOptionGraph4::setDefaults()
{
    setClassName(graphOptionsTag);
    plane.setDefaults(0, QStringLiteral("Plane"));
    space.setDefaults(6, QStringLiteral("Space"));
    plane.xOpt.DetectAngleCues = true;
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].setDefaults(i);
    derivative.setDefaults();
    integral.setDefaults();
    ruler.setDefaults();
    markedPoint.setDefaults();
    table.setDefaults();
    arcLength.setDefaults();
    FRBrush = feasibleRegionBrush();
    FRDivisions = 200;
    FRSolid = true;
    ReplacePlusMinusOnDisplay = true;
    RightClickOnAxes = true;
    typeToEnter = false;
    autoRotate[0] = autoRotate[1] = autoRotate[2] = false;
    findExactValues = true;
    JoinDomainJumps = true;
    force3DAxes = false;
    hideAll = false;
    poi.setDefaults();
    DPArea = 4;
    loadSettings(QStringLiteral("KwG"));
    paintScale = 1.0;
}

KwOptionGraph4 &KwOptionGraph4::assign(const KwOptionGraph4 &other)
{
    plane.assign(other.plane);
    space.assign(other.space);
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].copyFrom(other.functionOptions[i]);
    KwFields::copy(fieldTable(), *this, other);
    poi.assign(other.poi);
    for (int i = 0; i < 3; ++i)
        autoRotate[i] = other.autoRotate[i];
    return *this;
}

void KwOptionGraph4::loadSettings(const QString &prefix)
{
    // Some thirty groups: each graph made or read would open the settings file as often.
    const KwSettingsReadBatch oneOpening;
    visitNestedGroups(*this, prefix, [](auto &options, const QString &group) { options.loadSettings(group); });
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].loadSettings(prefix + QLatin1String("-Functions"), i);
    KwFields::loadSettings(fieldTable(), *this, prefix);
}

void KwOptionGraph4::saveSettings(const QString &prefix) const
{
    visitNestedGroups(*this, prefix, [](const auto &options, const QString &group) { options.saveSettings(group); });
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].saveSettings(prefix + QLatin1String("-Functions"), i);
    KwFields::saveSettings(fieldTable(), *this, prefix);
}

const KwFieldTable<KwOptionGraph4> &KwOptionGraph4::fieldTable()
{
    using G = KwOptionGraph4;
    static const KwFieldTable<G> table = {
        {"FROnly", &G::FROnly, KwSetting(true)},
        {"FRAgree", &G::FRAgree, KwSetting(false)},
        {"FRBrush", &G::FRBrush, KwSetting(feasibleRegionBrush())},
        {"FRDivisions", &G::FRDivisions, KwSetting(200).range(50, 500)},
        {"FRSolid", &G::FRSolid, KwSetting(true)},
        {"ReplacePlusMinusOnDisplay", &G::ReplacePlusMinusOnDisplay, KwSetting(true)},
        {"RightClickOnAxes", &G::RightClickOnAxes, KwSetting(true)},
        {"DPArea", &G::DPArea, KwSetting(4).range(0, 10)},
        {"JoinDomainJumps", &G::JoinDomainJumps, KwSetting(true)},
        {"findExactValues", &G::findExactValues, KwSetting(true)},
        {"force3DAxes", &G::force3DAxes},
        {"typeToEnter", &G::typeToEnter, KwSetting(true)},
    };
    return table;
}

void KwOptionGraph4::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    exchangeObject(record, QStringLiteral("Opt_Space"), space, mode);
    exchangeObject(record, QStringLiteral("Opt_Plane"), plane, mode);
    exchangeObject(record, QStringLiteral("Opt_TableOfValues"), table, mode);
    exchangeObject(record, QStringLiteral("Opt_ArcLength"), arcLength, mode);
    exchangeObject(record, QStringLiteral("Opt_Derivative"), derivative, mode);
    exchangeObject(record, QStringLiteral("Opt_Integral"), integral, mode);
    exchangeObject(record, QStringLiteral("Opt_Ruler"), ruler, mode);
    exchangeObject(record, QStringLiteral("Opt_MarkedPoint"), markedPoint, mode);
    exchangeObject(record, QStringLiteral("POI"), poi, mode);
    for (int i = 0; i < FunctionCount; ++i)
        exchangeObject(record, graphFunctionKey(i), functionOptions[i], mode);

    // A record without the key reads as not hidden.
    if (mode == KwRecord::RegisterKeys)
        hideAll = false;
    record.exchangeBool(QStringLiteral("hideAll"), &hideAll, mode);
}

void KwOptionGraph4::setFont(const QFont &f)
{
    plane.setAxisFonts(f);
    space.setAxisFonts(f);
    ruler.setFont(f);
    table.setFont(f);
}

void KwOptionGraph4::setFontAndColor(const QFont &f, const QColor &colour)
{
    plane.setAxisFontsAndColours(f, colour);
    space.setAxisFontsAndColours(f, colour);
    ruler.setFontAndColor(f, colour);
    table.setFontAndColor(f, colour);
}

QFont KwOptionGraph4::font() const
{
    return plane.xScaleFont();
}

void KwOptionGraph4::setHomeOrientationZLeft()
{
    space.vPlaneY = KwVector3D(0.447214, -0.774596690245918, 0.447214);
    space.vPlaneX = KwVector3D(0.707107, 0.0, -0.707107);
}

void KwOptionGraph4::setHomeOrientationZRight()
{
    space.vPlaneY = KwVector3D(-0.447214, -0.774596690245918, 0.447214);
    space.vPlaneX = KwVector3D(0.707107, 0.0, 0.707107);
}

void KwOptionGraph4::setHomeOrientationZUp()
{
    space.vPlaneY = KwVector3D(0.447214, 0.447214, -0.774596690245918);
    space.vPlaneX = KwVector3D(-0.707107, 0.707107, 0.0);
}

void writeOptionGraph4(QDataStream &stream, const KwOptionGraph4 &o)
{
    stream << QString(graphOptionsTag) << KwOptionGraph4::streamVersion;
    writeOptionPlane5(stream, o.plane);
    for (const KwOptionFunction4 &f : o.functionOptions)
        KwOptionFunction3::writeStream(stream, f);
    writeOptionDerivative(stream, o.derivative);
    writeOptionIntegral(stream, o.integral);
    writeOptionMarkedPoint(stream, o.markedPoint);
    writeTableOptions(stream, o.table);
    stream << o.FROnly << o.FRAgree << o.FRBrush << qint32(o.FRDivisions) << o.FRSolid
           << o.ReplacePlusMinusOnDisplay << o.RightClickOnAxes;
    writeOptionPOI(stream, o.poi);
    stream << qint32(o.DPArea) << o.JoinDomainJumps << o.findExactValues;
    writeOptionSpace3D(stream, o.space);
    stream << o.force3DAxes << o.typeToEnter;
    writeOptionGraphRuler(stream, o.ruler);
    writeOptionGraphArcLength(stream, o.arcLength);
    stream << QLatin1Char('/') + QString(graphOptionsTag) + QLatin1Char('/');
}

bool readOptionGraph4(QDataStream &stream, KwOptionGraph4 &options)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok || tag != graphOptionsTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version < 5)
        return false;

    // Every member block must be whole; the record takes nothing from a broken one.
    KwOptionGraph4 o = options;
    bool whole = readOptionPlane5(stream, o.plane);
    for (KwOptionFunction4 &f : o.functionOptions)
        whole = whole && KwOptionFunction3::readStream(stream, f);
    whole = whole && readOptionDerivative(stream, o.derivative)
            && readOptionIntegral(stream, o.integral)
            && readOptionMarkedPoint(stream, o.markedPoint) && readTableOptions(stream, o.table);
    if (!whole)
        return false;
    StreamIn in{stream};
    in >> o.FROnly >> o.FRAgree;
    if (!readQtBrush(stream, o.FRBrush))
        return false;
    in >> o.FRDivisions >> o.FRSolid >> o.ReplacePlusMinusOnDisplay >> o.RightClickOnAxes;
    if (!readOptionPOI(stream, o.poi))
        return false;
    in >> o.DPArea >> o.JoinDomainJumps;
    if (version >= 6)
        in >> o.findExactValues;
    if (version >= 7) {
        if (!readOptionSpace3D(stream, o.space))
            return false;
        in >> o.force3DAxes >> o.typeToEnter;
        if (!readOptionGraphRuler(stream, o.ruler) || !readOptionGraphArcLength(stream, o.arcLength))
            return false;
    }
    QString closing;
    in >> closing;
    if (stream.status() != QDataStream::Ok)
        return false;
    options = o;
    return true;
}
