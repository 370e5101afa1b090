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
    visit(g.plane(), prefix + QLatin1String("-Axes"));
    visit(g.space(), prefix + QLatin1String("-Space"));
    visit(g.derivative(), prefix + QLatin1String("-Derivative"));
    visit(g.integral(), prefix + QLatin1String("-Integral"));
    visit(g.ruler(), prefix + QLatin1String("-Ruler"));
    visit(g.markedPoint(), prefix + QLatin1String("-MarkedPoint"));
    visit(g.table(), prefix + QLatin1String("-TableOfValues"));
    visit(g.arcLength(), prefix + QLatin1String("-ArcLength"));
    visit(g.poi(), prefix + QLatin1String("-POI"));
}

} // namespace

KwOptionGraph4::KwOptionGraph4()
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
    m_space.assign(other.m_space);
    m_derivative = other.m_derivative;
    m_integral = other.m_integral;
    m_ruler = other.m_ruler;
    m_markedPoint = other.m_markedPoint;
    m_table = other.m_table;
    m_arcLength = other.m_arcLength;
    m_hideAll = other.m_hideAll;
    m_paintScale = other.m_paintScale;
    return *this;
}

void KwOptionGraph4::setDefaults()
{
    setClassName(graphOptionsTag);
    m_plane.setDefaults(0, QStringLiteral("Plane"));
    m_space.setDefaults(6, QStringLiteral("Space"));
    m_plane.xOpt().setDetectAngleCues(true);
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].setDefaults(i);
    m_derivative.setDefaults();
    m_integral.setDefaults();
    m_ruler.setDefaults();
    m_markedPoint.setDefaults();
    m_table.setDefaults();
    m_arcLength.setDefaults();
    m_poi.setDefaults();
    KwFields::applyPresets(fieldTable(), *this);
    autoRotate[0] = autoRotate[1] = autoRotate[2] = false;
    m_hideAll = false;
    loadSettings(QStringLiteral("KwG"));
    m_paintScale = 1.0;
}

KwOptionGraph4 &KwOptionGraph4::assign(const KwOptionGraph4 &other)
{
    m_plane.assign(other.m_plane);
    m_space.assign(other.m_space);
    for (int i = 0; i < FunctionCount; ++i)
        functionOptions[i].copyFrom(other.functionOptions[i]);
    KwFields::copy(fieldTable(), *this, other);
    m_poi.assign(other.m_poi);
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
    // setDefaults loads the settings after the presets, and a key the settings lack
    // reads as its fallback: where the two differ (typeToEnter), a new graph has the
    // fallback.
    static const KwFieldTable<G> table = {
        {"FROnly", &G::m_frOnly, KwSetting(true).byDefault()},
        {"FRAgree", &G::m_frAgree, KwSetting(false).byDefault()},
        {"FRBrush", &G::m_frBrush, KwSetting(feasibleRegionBrush()).byDefault()},
        {"FRDivisions", &G::m_frDivisions, KwSetting(200).range(50, 500).byDefault()},
        {"FRSolid", &G::m_frSolid, KwSetting(true).byDefault()},
        {"ReplacePlusMinusOnDisplay", &G::m_replacePlusMinusOnDisplay, KwSetting(true).byDefault()},
        {"RightClickOnAxes", &G::m_rightClickOnAxes, KwSetting(true).byDefault()},
        {"DPArea", &G::m_dpArea, KwSetting(4).range(0, 10).byDefault()},
        {"JoinDomainJumps", &G::m_joinDomainJumps, KwSetting(true).byDefault()},
        {"findExactValues", &G::m_findExactValues, KwSetting(true).byDefault()},
        KwField<G>("force3DAxes", &G::m_force3DAxes).withPreset(false),
        {"typeToEnter", &G::m_typeToEnter, KwSetting(true).byDefault(false)},
    };
    return table;
}

void KwOptionGraph4::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    exchangeObject(record, QStringLiteral("Opt_Space"), m_space, mode);
    exchangeObject(record, QStringLiteral("Opt_Plane"), m_plane, mode);
    exchangeObject(record, QStringLiteral("Opt_TableOfValues"), m_table, mode);
    exchangeObject(record, QStringLiteral("Opt_ArcLength"), m_arcLength, mode);
    exchangeObject(record, QStringLiteral("Opt_Derivative"), m_derivative, mode);
    exchangeObject(record, QStringLiteral("Opt_Integral"), m_integral, mode);
    exchangeObject(record, QStringLiteral("Opt_Ruler"), m_ruler, mode);
    exchangeObject(record, QStringLiteral("Opt_MarkedPoint"), m_markedPoint, mode);
    exchangeObject(record, QStringLiteral("POI"), m_poi, mode);
    for (int i = 0; i < FunctionCount; ++i)
        exchangeObject(record, graphFunctionKey(i), functionOptions[i], mode);

    // A record without the key reads as not hidden.
    if (mode == KwRecord::RegisterKeys)
        m_hideAll = false;
    record.exchangeBool(QStringLiteral("hideAll"), &m_hideAll, mode);
}

void KwOptionGraph4::setFont(const QFont &f)
{
    m_plane.setAxisFonts(f);
    m_space.setAxisFonts(f);
    m_ruler.setFont(f);
    m_table.setFont(f);
}

void KwOptionGraph4::setFontAndColor(const QFont &f, const QColor &colour)
{
    m_plane.setAxisFontsAndColours(f, colour);
    m_space.setAxisFontsAndColours(f, colour);
    m_ruler.setFontAndColor(f, colour);
    m_table.setFontAndColor(f, colour);
}

QFont KwOptionGraph4::font() const
{
    return m_plane.xScaleFont();
}

void KwOptionGraph4::setHomeOrientationZLeft()
{
    m_space.setVPlaneY(KwVector3D(0.447214, -0.774596690245918, 0.447214));
    m_space.setVPlaneX(KwVector3D(0.707107, 0.0, -0.707107));
}

void KwOptionGraph4::setHomeOrientationZRight()
{
    m_space.setVPlaneY(KwVector3D(-0.447214, -0.774596690245918, 0.447214));
    m_space.setVPlaneX(KwVector3D(0.707107, 0.0, 0.707107));
}

void KwOptionGraph4::setHomeOrientationZUp()
{
    m_space.setVPlaneY(KwVector3D(0.447214, 0.447214, -0.774596690245918));
    m_space.setVPlaneX(KwVector3D(-0.707107, 0.707107, 0.0));
}

void writeOptionGraph4(QDataStream &stream, const KwOptionGraph4 &o)
{
    stream << QString(graphOptionsTag) << KwOptionGraph4::streamVersion;
    writeOptionPlane5(stream, o.m_plane);
    for (const KwOptionFunction4 &f : o.functionOptions)
        KwOptionFunction3::writeStream(stream, f);
    writeOptionDerivative(stream, o.m_derivative);
    writeOptionIntegral(stream, o.m_integral);
    writeOptionMarkedPoint(stream, o.m_markedPoint);
    writeTableOptions(stream, o.m_table);
    stream << o.m_frOnly << o.m_frAgree << o.m_frBrush << qint32(o.m_frDivisions) << o.m_frSolid
           << o.m_replacePlusMinusOnDisplay << o.m_rightClickOnAxes;
    writeOptionPOI(stream, o.m_poi);
    stream << qint32(o.m_dpArea) << o.m_joinDomainJumps << o.m_findExactValues;
    writeOptionSpace3D(stream, o.m_space);
    stream << o.m_force3DAxes << o.m_typeToEnter;
    writeOptionGraphRuler(stream, o.m_ruler);
    writeOptionGraphArcLength(stream, o.m_arcLength);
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
    bool whole = readOptionPlane5(stream, o.m_plane);
    for (KwOptionFunction4 &f : o.functionOptions)
        whole = whole && KwOptionFunction3::readStream(stream, f);
    whole = whole && readOptionDerivative(stream, o.m_derivative)
            && readOptionIntegral(stream, o.m_integral)
            && readOptionMarkedPoint(stream, o.m_markedPoint) && readTableOptions(stream, o.m_table);
    if (!whole)
        return false;
    StreamIn in{stream};
    in >> o.m_frOnly >> o.m_frAgree;
    if (!readQtBrush(stream, o.m_frBrush))
        return false;
    in >> o.m_frDivisions >> o.m_frSolid >> o.m_replacePlusMinusOnDisplay >> o.m_rightClickOnAxes;
    if (!readOptionPOI(stream, o.m_poi))
        return false;
    in >> o.m_dpArea >> o.m_joinDomainJumps;
    if (version >= 6)
        in >> o.m_findExactValues;
    if (version >= 7) {
        if (!readOptionSpace3D(stream, o.m_space))
            return false;
        in >> o.m_force3DAxes >> o.m_typeToEnter;
        if (!readOptionGraphRuler(stream, o.m_ruler) || !readOptionGraphArcLength(stream, o.m_arcLength))
            return false;
    }
    QString closing;
    in >> closing;
    if (stream.status() != QDataStream::Ok)
        return false;
    options = o;
    return true;
}
