#include "graph/space/kwoptionspace3d.h"

#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

#include <cmath>

namespace {

const QLatin1String spaceTag("KwOptionSpace3D");

void normalise(KwVector3D &v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0)
        return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

void writeVector(QDataStream &stream, const KwVector3D &v)
{
    stream << v.x << v.y << v.z;
}

void readVector(QDataStream &stream, KwVector3D &v)
{
    stream >> v.x >> v.y >> v.z;
}

} // namespace

KwOptionSpace3D::KwOptionSpace3D()
{
    setClassName(QStringLiteral("KwOptionSpace3D"));
}

KwOptionSpace3D::~KwOptionSpace3D() = default;

void KwOptionSpace3D::normaliseCamera()
{
    normalise(vPlaneX);
    normalise(vPlaneY);
    vNormal = KwVector3D(vPlaneY.y * vPlaneX.z - vPlaneY.z * vPlaneX.y,
                         vPlaneY.z * vPlaneX.x - vPlaneY.x * vPlaneX.z,
                         vPlaneY.x * vPlaneX.y - vPlaneY.y * vPlaneX.x);
    normalise(vNormal);
}

KwVector3D KwOptionSpace3D::viewNormal() const
{
    KwVector3D n(vPlaneY.y * vPlaneX.z - vPlaneY.z * vPlaneX.y, vPlaneY.z * vPlaneX.x - vPlaneY.x * vPlaneX.z,
                 vPlaneY.x * vPlaneX.y - vPlaneY.y * vPlaneX.x);
    normalise(n);
    return n;
}

void KwOptionSpace3D::setDefaults(int, const QString &name)
{
    defaultsApplied = true;
    xOpt.setDefaults(name + QLatin1String("-x"), true);
    yOpt.setDefaults(name + QLatin1String("-y"), true);
    zOpt.setDefaults(name + QLatin1String("-z"), true);
    useShading = true;
    shadingOpacity = 150;
    divisions = 50;
    ScaleRestriction = 0;
    KeyZoomRatio = 1.33;
    FillBackground = false;
    BackgroundColor = QColor(Qt::white);
    xOffset = yOffset = 0.0;
    reservedFlag = false;
    sizeFactor = 1.0;
    xZoom = yZoom = 1.0;
    xOpt.setAxisType(1);
    yOpt.setAxisType(2);
    zOpt.setAxisType(7);
    vPlaneX = KwVector3D(-1, 1, 0);
    vPlaneY = KwVector3D(1, 1, -1.732050808);
    normaliseCamera();
}

void KwOptionSpace3D::reset(int kind, const QString &name)
{
    defaultsApplied = true;
    xOpt.reset(name + QLatin1String("-x"));
    yOpt.reset(name + QLatin1String("-y"));
    zOpt.reset(name + QLatin1String("-z"));
    xOpt.setAxisType(1);
    yOpt.setAxisType(kind == 6 ? 7 : 8);
    zOpt.setAxisType(8);
    ScaleRestriction = 0;
    sizeFactor = 1.0;
    reservedFlag = false;
}

void KwOptionSpace3D::assign(const KwOptionSpace3D &other)
{
    if (&other == this)
        return;
    defaultsApplied = other.defaultsApplied;
    xOpt.assign(other.xOpt);
    yOpt.assign(other.yOpt);
    zOpt.assign(other.zOpt);
    Grid.assign(other.Grid);
    KwFields::copy(fieldTable(), *this, other);
    reservedFlag = other.reservedFlag;
    sizeFactor = other.sizeFactor;
}

void KwOptionSpace3D::setAxisFonts(const QFont &font)
{
    xOpt.setFonts(font);
    yOpt.setFonts(font);
    zOpt.setFonts(font);
}

void KwOptionSpace3D::setAxisFontsAndColours(const QFont &font, const QColor &colour)
{
    xOpt.setFontsAndColours(font, colour);
    yOpt.setFontsAndColours(font, colour);
    zOpt.setFontsAndColours(font, colour);
}

QFont KwOptionSpace3D::xScaleFont() const
{
    return xOpt.scaleFont();
}

void KwOptionSpace3D::scaleFonts(double factor)
{
    xOpt.scaleFonts(factor);
    yOpt.scaleFonts(factor);
    zOpt.scaleFonts(factor);
}

void KwOptionSpace3D::setViewPreset(int preset)
{
    const double a = 0.707107;
    const double b = 0.447214;
    const double c = 0.774596690245918;
    const double d = 0.24253562503633297;
    const double e = 0.9701425001453319;
    switch (preset) {
    case 0: vPlaneX = {-a, a, 0}; vPlaneY = {b, b, -c}; break;
    case 1: vPlaneX = {a, 0, -a}; vPlaneY = {b, -c, b}; break;
    case 2: vPlaneX = {a, 0, a}; vPlaneY = {-b, -c, b}; break;
    case 3: vPlaneX = {-a, a, 0}; vPlaneY = {-b, -b, c}; break;
    case 4: vPlaneX = {d, -e, 0}; vPlaneY = {-d, 0, -e}; break;
    case 5: vPlaneX = {d, 0, -e}; vPlaneY = {d, e, 0}; break;
    case 6: vPlaneX = {-d, 0, e}; vPlaneY = {-d, e, 0}; break;
    case 7: vPlaneX = {-d, -e, 0}; vPlaneY = {d, 0, e}; break;
    default: break;
    }
    normaliseCamera();
}

void KwOptionSpace3D::rotateAboutX(double angle)
{
    vPlaneX.rotateX(angle);
    vPlaneY.rotateX(angle);
}

void KwOptionSpace3D::rotateAboutY(double angle)
{
    vPlaneX.rotateY(angle);
    vPlaneY.rotateY(angle);
}

void KwOptionSpace3D::rotateAboutZ(double angle)
{
    vPlaneX.rotateZ(angle);
    vPlaneY.rotateZ(angle);
}

const KwFieldTable<KwOptionSpace3D> &KwOptionSpace3D::fieldTable()
{
    using S = KwOptionSpace3D;
    static const KwFieldTable<S> table = {
        {"useShading", &S::useShading, KwSetting(true)},
        {"shadingOpacity", &S::shadingOpacity, KwSetting(150).range(10, 255)},
        {"divisions", &S::divisions},
        {"ScaleRestriction", &S::ScaleRestriction, KwSetting(0).range(0, 2)},
        {"KeyZoomRatio", &S::KeyZoomRatio, KwSetting(1.33).range(1.01, 10.0)},
        {"FillBackground", &S::FillBackground, KwSetting(false)},
        {"BackgroundColor", &S::BackgroundColor, KwSetting(QColor(Qt::white))},
        {"vNormal", &S::vNormal},
        {"vPlaneX", &S::vPlaneX},
        {"vPlaneY", &S::vPlaneY},
        {"xZoom", &S::xZoom},
        {"yZoom", &S::yZoom},
        {"xOffset", &S::xOffset},
        {"yOffset", &S::yOffset},
    };
    return table;
}

void KwOptionSpace3D::exchangeValues(KwRecord &r, int mode)
{
    exchangeObject(r, QStringLiteral("xOpt"), xOpt, mode);
    exchangeObject(r, QStringLiteral("yOpt"), yOpt, mode);
    exchangeObject(r, QStringLiteral("zOpt"), zOpt, mode);
    exchangeObject(r, QStringLiteral("Grid"), Grid, mode);
    KwFields::exchange(fieldTable(), *this, r, mode);
}

void KwOptionSpace3D::loadSettings(const QString &group)
{
    xOpt.loadSettings(group + QLatin1String("-x"));
    yOpt.loadSettings(group + QLatin1String("-y"));
    zOpt.loadSettings(group + QLatin1String("-z"));
    Grid.loadSettings(group + QLatin1String("-Grid"));
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionSpace3D::saveSettings(const QString &group) const
{
    xOpt.saveSettings(group + QLatin1String("-x"));
    yOpt.saveSettings(group + QLatin1String("-y"));
    zOpt.saveSettings(group + QLatin1String("-z"));
    Grid.saveSettings(group + QLatin1String("-Grid"));
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionSpace3D(QDataStream &stream, const KwOptionSpace3D &o)
{
    stream << QString(spaceTag) << quint8(KwOptionSpace3D::streamVersion);
    writeOptionAxis5(stream, o.xOpt);
    writeOptionAxis5(stream, o.yOpt);
    writeOptionAxis5(stream, o.zOpt);
    writeOptionPlaneGrid1(stream, o.Grid);
    stream << o.useShading << o.shadingOpacity << o.divisions << qint32(o.ScaleRestriction)
           << o.KeyZoomRatio << o.FillBackground << o.BackgroundColor;
    writeVector(stream, o.vNormal);
    writeVector(stream, o.vPlaneX);
    writeVector(stream, o.vPlaneY);
    stream << o.xZoom << o.yZoom << o.xOffset << o.yOffset;
    stream << (QLatin1Char('/') + QString(spaceTag) + QLatin1Char('/'));
}

bool readOptionSpace3D(QDataStream &stream, KwOptionSpace3D &options)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok || tag != spaceTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version == 0)
        return true;

    KwOptionSpace3D o(options);
    if (!readOptionAxis5(stream, o.xOpt) || !readOptionAxis5(stream, o.yOpt)
        || !readOptionAxis5(stream, o.zOpt) || !readOptionPlaneGrid1(stream, o.Grid))
        return false;
    qint32 scaleRestriction = 0;
    stream >> o.useShading >> o.shadingOpacity >> o.divisions >> scaleRestriction
        >> o.KeyZoomRatio >> o.FillBackground >> o.BackgroundColor;
    o.ScaleRestriction = scaleRestriction;
    readVector(stream, o.vNormal);
    readVector(stream, o.vPlaneX);
    readVector(stream, o.vPlaneY);
    stream >> o.xZoom >> o.yZoom >> o.xOffset >> o.yOffset;
    QString closing;
    stream >> closing;
    if (stream.status() != QDataStream::Ok)
        return false;
    options.assign(o);
    return true;
}
