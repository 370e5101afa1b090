/*
 * Holds the settings of a 3-D view and moves them between presets, copies, records, saved settings
 * and a binary stream. One table of fields drives all of these but the stream, while the axes and
 * the grid are handled by calls beside it. The stream block lists its fields by hand, so a new
 * table row does not reach it by itself. The camera is two plane vectors: setDefaults and
 * setViewPreset end in normaliseCamera, which gives them unit length and works out the third
 * direction.
 */
#include "graph/space/kwoptionspace3d.h"

#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

#include <cmath>

namespace {

// Opens the stream block and, between slashes, closes it. readOptionSpace3D refuses a block that
// opens with other text, so a change here makes blocks already written unreadable.
const QLatin1String spaceTag("KwOptionSpace3D");

void normalise(KwVector3D &v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction and stays zero; dividing by its length would fill it with
    // NaN.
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

// No camera is assigned here; it has to come from a later call such as setDefaults, setViewPreset
// or a stream read.
KwOptionSpace3D::KwOptionSpace3D()
{
    setClassName(QStringLiteral("KwOptionSpace3D"));
}

KwOptionSpace3D::~KwOptionSpace3D() = default;

void KwOptionSpace3D::normaliseCamera()
{
    normalise(m_vPlaneX);
    normalise(m_vPlaneY);
    // The same cross product as in viewNormal, so the two must change together. The order of the
    // factors fixes the sign: swapping them would reverse depth.
    m_vNormal = KwVector3D(m_vPlaneY.y * m_vPlaneX.z - m_vPlaneY.z * m_vPlaneX.y,
                         m_vPlaneY.z * m_vPlaneX.x - m_vPlaneY.x * m_vPlaneX.z,
                         m_vPlaneY.x * m_vPlaneX.y - m_vPlaneY.y * m_vPlaneX.x);
    // Two unit vectors give a product of unit length only when they are perpendicular. In presets
    // 4 to 7 their dot product is d * d, about 0.059, with either sign, so the result still has to
    // be scaled.
    normalise(m_vNormal);
}

// Worked out anew on each call, so the depth in KwSpace3D::project follows a rotation at once
// although the stored vNormal does not.
KwVector3D KwOptionSpace3D::viewNormal() const
{
    KwVector3D n(m_vPlaneY.y * m_vPlaneX.z - m_vPlaneY.z * m_vPlaneX.y, m_vPlaneY.z * m_vPlaneX.x - m_vPlaneY.x * m_vPlaneX.z,
                 m_vPlaneY.x * m_vPlaneX.y - m_vPlaneY.y * m_vPlaneX.x);
    normalise(n);
    return n;
}

void KwOptionSpace3D::setDefaults(int, const QString &name)
{
    m_defaultsApplied = true;
    m_xOpt.setDefaults(name + QLatin1String("-x"), true);
    m_yOpt.setDefaults(name + QLatin1String("-y"), true);
    m_zOpt.setDefaults(name + QLatin1String("-z"), true);
    KwFields::applyPresets(fieldTable(), *this);
    m_reservedFlag = false;
    m_sizeFactor = 1.0;
    // The types are set after the axes' own defaults so that these values stand.
    // KwSpace3D::pointOnAxis maps 1 to x, 2 to y and 7 to z.
    m_xOpt.setAxisType(1);
    m_yOpt.setAxisType(2);
    m_zOpt.setAxisType(7);
    m_vPlaneX = KwVector3D(-1, 1, 0);
    // Perpendicular to vPlaneX, with length sqrt(5) against sqrt(2). Normalised, the two become
    // (-0.707, 0.707, 0) and (0.447, 0.447, -0.775), and the normal (0.548, 0.548, 0.632).
    m_vPlaneY = KwVector3D(1, 1, -1.732050808);
    normaliseCamera();
}

// Unlike setDefaults, this assigns no camera, so the view keeps the direction it is seen from.
void KwOptionSpace3D::reset(int kind, const QString &name)
{
    m_defaultsApplied = true;
    m_xOpt.reset(name + QLatin1String("-x"));
    m_yOpt.reset(name + QLatin1String("-y"));
    m_zOpt.reset(name + QLatin1String("-z"));
    m_xOpt.setAxisType(1);
    m_yOpt.setAxisType(kind == 6 ? 7 : 8);
    m_zOpt.setAxisType(8);
    KwFields::applyPresets(fieldTable(), *this, -1, {QStringLiteral("ScaleRestriction")});
    m_sizeFactor = 1.0;
    m_reservedFlag = false;
}

void KwOptionSpace3D::assign(const KwOptionSpace3D &other)
{
    if (&other == this)
        return;
    m_defaultsApplied = other.m_defaultsApplied;
    m_xOpt.assign(other.m_xOpt);
    m_yOpt.assign(other.m_yOpt);
    m_zOpt.assign(other.m_zOpt);
    m_grid.assign(other.m_grid);
    // Copies the members that have a table row. A member without one, such as sizeFactor, needs
    // its own line in this method or the copy misses it.
    KwFields::copy(fieldTable(), *this, other);
    m_reservedFlag = other.m_reservedFlag;
    m_sizeFactor = other.m_sizeFactor;
}

void KwOptionSpace3D::setAxisFonts(const QFont &font)
{
    m_xOpt.setFonts(font);
    m_yOpt.setFonts(font);
    m_zOpt.setFonts(font);
}

void KwOptionSpace3D::setAxisFontsAndColours(const QFont &font, const QColor &colour)
{
    m_xOpt.setFontsAndColours(font, colour);
    m_yOpt.setFontsAndColours(font, colour);
    m_zOpt.setFontsAndColours(font, colour);
}

QFont KwOptionSpace3D::xScaleFont() const
{
    return m_xOpt.scaleFont();
}

void KwOptionSpace3D::scaleFonts(double factor)
{
    m_xOpt.scaleFonts(factor);
    m_yOpt.scaleFonts(factor);
    m_zOpt.scaleFonts(factor);
}

void KwOptionSpace3D::setViewPreset(int preset)
{
    const double a = 0.707107;
    const double b = 0.447214;
    const double c = 0.774596690245918;
    const double d = 0.24253562503633297;
    const double e = 0.9701425001453319;
    switch (preset) {
    // The home camera of setDefaults, already normalised and rounded.
    case 0: m_vPlaneX = {-a, a, 0}; m_vPlaneY = {b, b, -c}; break;
    case 1: m_vPlaneX = {a, 0, -a}; m_vPlaneY = {b, -c, b}; break;
    case 2: m_vPlaneX = {a, 0, a}; m_vPlaneY = {-b, -c, b}; break;
    case 3: m_vPlaneX = {-a, a, 0}; m_vPlaneY = {-b, -b, c}; break;
    case 4: m_vPlaneX = {d, -e, 0}; m_vPlaneY = {-d, 0, -e}; break;
    case 5: m_vPlaneX = {d, 0, -e}; m_vPlaneY = {d, e, 0}; break;
    case 6: m_vPlaneX = {-d, 0, e}; m_vPlaneY = {-d, e, 0}; break;
    case 7: m_vPlaneX = {-d, -e, 0}; m_vPlaneY = {d, 0, e}; break;
    default: break;
    }
    normaliseCamera();
}

void KwOptionSpace3D::rotateAboutX(double angle)
{
    m_vPlaneX.rotateX(angle);
    m_vPlaneY.rotateX(angle);
}

void KwOptionSpace3D::rotateAboutY(double angle)
{
    m_vPlaneX.rotateY(angle);
    m_vPlaneY.rotateY(angle);
}

void KwOptionSpace3D::rotateAboutZ(double angle)
{
    m_vPlaneX.rotateZ(angle);
    m_vPlaneY.rotateZ(angle);
}

const KwFieldTable<KwOptionSpace3D> &KwOptionSpace3D::fieldTable()
{
    using S = KwOptionSpace3D;
    // The camera (vNormal, vPlaneX, vPlaneY) is set by setDefaults itself; the grid keeps
    // its values.
    static const KwFieldTable<S> table = {
        {"useShading", &S::m_useShading, KwSetting(true).byDefault()},
        {"shadingOpacity", &S::m_shadingOpacity, KwSetting(150).range(10, 255).byDefault()},
        KwField<S>("divisions", &S::m_divisions).withPreset(50),
        {"ScaleRestriction", &S::m_scaleRestriction, KwSetting(0).range(0, 2).byDefault()},
        {"KeyZoomRatio", &S::m_keyZoomRatio, KwSetting(1.33).range(1.01, 10.0).byDefault()},
        {"FillBackground", &S::m_fillBackground, KwSetting(false).byDefault()},
        {"BackgroundColor", &S::m_backgroundColor, KwSetting(QColor(Qt::white)).byDefault()},
        {"vNormal", &S::m_vNormal},
        {"vPlaneX", &S::m_vPlaneX},
        {"vPlaneY", &S::m_vPlaneY},
        KwField<S>("xZoom", &S::m_xZoom).withPreset(1.0),
        KwField<S>("yZoom", &S::m_yZoom).withPreset(1.0),
        KwField<S>("xOffset", &S::m_xOffset).withPreset(0.0),
        KwField<S>("yOffset", &S::m_yOffset).withPreset(0.0),
    };
    return table;
}

void KwOptionSpace3D::exchangeValues(KwRecord &r, int mode)
{
    exchangeObject(r, QStringLiteral("xOpt"), m_xOpt, mode);
    exchangeObject(r, QStringLiteral("yOpt"), m_yOpt, mode);
    exchangeObject(r, QStringLiteral("zOpt"), m_zOpt, mode);
    exchangeObject(r, QStringLiteral("Grid"), m_grid, mode);
    KwFields::exchange(fieldTable(), *this, r, mode);
}

void KwOptionSpace3D::loadSettings(const QString &group)
{
    m_xOpt.loadSettings(group + QLatin1String("-x"));
    m_yOpt.loadSettings(group + QLatin1String("-y"));
    m_zOpt.loadSettings(group + QLatin1String("-z"));
    m_grid.loadSettings(group + QLatin1String("-Grid"));
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionSpace3D::saveSettings(const QString &group) const
{
    m_xOpt.saveSettings(group + QLatin1String("-x"));
    m_yOpt.saveSettings(group + QLatin1String("-y"));
    m_zOpt.saveSettings(group + QLatin1String("-z"));
    m_grid.saveSettings(group + QLatin1String("-Grid"));
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionSpace3D(QDataStream &stream, const KwOptionSpace3D &o)
{
    stream << QString(spaceTag) << quint8(KwOptionSpace3D::streamVersion);
    writeOptionAxis5(stream, o.m_xOpt);
    writeOptionAxis5(stream, o.m_yOpt);
    writeOptionAxis5(stream, o.m_zOpt);
    writeOptionPlaneGrid1(stream, o.m_grid);
    // The stream carries no field names, so readOptionSpace3D must take the fields in this same
    // order and with the same types.
    stream << o.m_useShading << o.m_shadingOpacity << o.m_divisions << qint32(o.m_scaleRestriction)
           << o.m_keyZoomRatio << o.m_fillBackground << o.m_backgroundColor;
    writeVector(stream, o.m_vNormal);
    writeVector(stream, o.m_vPlaneX);
    writeVector(stream, o.m_vPlaneY);
    stream << o.m_xZoom << o.m_yZoom << o.m_xOffset << o.m_yOffset;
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
    // Nothing is read past the version number here: the call succeeds and the options stay as they
    // are.
    if (version == 0)
        return true;

    // Reading goes into a copy, so a stream that breaks off halfway leaves the caller's options
    // untouched. Starting from the current options also lets members the block does not carry,
    // such as sizeFactor, keep their values through the final assign.
    KwOptionSpace3D o(options);
    if (!readOptionAxis5(stream, o.m_xOpt) || !readOptionAxis5(stream, o.m_yOpt)
        || !readOptionAxis5(stream, o.m_zOpt) || !readOptionPlaneGrid1(stream, o.m_grid))
        return false;
    qint32 scaleRestriction = 0;
    stream >> o.m_useShading >> o.m_shadingOpacity >> o.m_divisions >> scaleRestriction
        >> o.m_keyZoomRatio >> o.m_fillBackground >> o.m_backgroundColor;
    o.m_scaleRestriction = scaleRestriction;
    readVector(stream, o.m_vNormal);
    readVector(stream, o.m_vPlaneX);
    readVector(stream, o.m_vPlaneY);
    stream >> o.m_xZoom >> o.m_yZoom >> o.m_xOffset >> o.m_yOffset;
    QString closing;
    // Taking the closing text leaves the stream just past the block, ready for whatever follows.
    stream >> closing;
    if (stream.status() != QDataStream::Ok)
        return false;
    options.assign(o);
    return true;
}
