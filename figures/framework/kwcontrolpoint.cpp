/*
 * Keeps one control point and moves it between memory, text records and binary streams. Each
 * stream reader first checks the file's generation, then parses into local variables, and changes
 * the point only after the last field has been read, so a failed read leaves the point as it was
 * although the stream has moved on. The current and the older readers share one routine for the
 * dependency fields, told apart by a raw flag. Reading ends in setPosition, so the cached mapped
 * position counts as stale afterwards.
 */
#include "figures/framework/kwcontrolpoint.h"

#include "figures/kwfigureslog.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>

#include <cmath>

namespace {

// Page positions lie in 0..30000, but a group's members keep theirs in thousandths of the
// group's frame, and a member may reach beyond the frame (the Venn diagrams' name arcs
// start left of it): only a value no figure can hold is damage.
constexpr double farthestCoordinate = 1e6;

// The limit is inclusive: 30500 and -200 pass unchanged, while 1000001, infinity and NaN become 0.
// A damaged coordinate is replaced instead of failing the read, so the rest of the file can still
// be loaded.
double readCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) <= farthestCoordinate ? value : 0.0;
}

// Fields 4 to 16 of an attached point: eleven integers, the parameter, the parent
// number. Current files use the stream's integers, older ones raw little-endian ones.
bool readInt(QDataStream &stream, bool raw, int &value)
{
    // Read into a temporary so that value keeps what the caller put there when the stream fails.
    qint32 v = 0;
    if (raw) {
        if (!readRawInt32(stream, v))
            return false;
    } else {
        stream >> v;
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    value = v;
    return true;
}

// On failure dep is left partly filled, so callers pass a local object and drop it when this
// returns false.
bool readDependencyFields(QDataStream &stream, const KwFileVersion &fileVersion, bool raw,
                          GADDependency &dep)
{
    using D = GADDependency;
    // The table order is the order in the file and must match the order in write(); swapping two
    // rows would put values into the wrong fields without any read error.
    const struct
    {
        int (D::*get)() const;
        void (D::*set)(int);
    } fields[] = {{&D::level, &D::setLevel},       {&D::parentID1, &D::setParentID1},
                  {&D::parentID2, &D::setParentID2}, {&D::parentID3, &D::setParentID3},
                  {&D::grNum1, &D::setGrNum1},     {&D::grNum2, &D::setGrNum2},
                  {&D::grNum3, &D::setGrNum3},     {&D::childID, &D::setChildID},
                  {&D::childCP, &D::setChildCP},   {&D::pointID, &D::setPointID},
                  {&D::quadrant, &D::setQuadrant}};
    for (const auto &field : fields) {
        int value = (dep.*field.get)();
        const bool read = readInt(stream, raw, value);
        (dep.*field.set)(value);
        if (!read)
            return false;
    }
    // The parameter sits between the quadrant and the parent number and has its own format per
    // generation, so it cannot be a row of the table.
    if (!dep.editParameter().readAnyGeneration(stream, fileVersion))
        return false;
    int parentNum = dep.parentNum();
    const bool read = readInt(stream, raw, parentNum);
    dep.setParentNum(parentNum);
    return read;
}

} // namespace

KwControlPoint::KwControlPoint()
{
    setClassName(QStringLiteral("KwControlPoint"));
}

KwControlPoint::KwControlPoint(const KwControlPoint &other) : KwControlPoint()
{
    *this = other;
}

// The mapped position travels with its stale flag, so the copy's cache is as fresh as the
// source's. The base class part is not assigned: the target keeps its own class name.
KwControlPoint &KwControlPoint::operator=(const KwControlPoint &other)
{
    m_ControlPoint = other.m_ControlPoint;
    m_Mapped = other.m_Mapped;
    m_Changed = other.m_Changed;
    m_DrawSelect = other.m_DrawSelect;
    m_UserFlag = other.m_UserFlag;
    m_Dependency = other.m_Dependency;
    return *this;
}

QColor KwControlPoint::markerColor() const
{
    const int level = m_Dependency.level();
    if (level == KwLL_FREE)
        return QColor(0, 255, 0);
    if (level >= 8 && level <= 11)
        return QColor(255, 0, 0);
    if (level < 0 || level > 16)
        return QColor(0, 0, 255);
    return QColor(255, 200, 0);
}

void KwControlPoint::exchangeValues(KwRecord &record, int mode)
{
    // Exchanged through a copy so that a read goes through setPosition and marks the mapped
    // position stale.
    KwVector p = m_ControlPoint;
    record.exchangeVector(QStringLiteral("m_ControlPoint"), &p, mode);
    record.exchangeBool(QStringLiteral("m_DrawSelect"), &m_DrawSelect, mode);
    QString dependency = m_Dependency.toText();
    record.exchangeString(QStringLiteral("m_Dependency"), &dependency, mode);
    if (isReadMode(mode)) {
        setPosition(p);
        if (record.contains(QStringLiteral("m_Dependency")))
            m_Dependency.fromText(dependency);
    }
}

bool KwControlPoint::write(QDataStream &stream) const
{
    writeVector(stream, m_ControlPoint);
    // Level 0 decides the layout: the dependency is left out entirely, and any other link values
    // held by such a point are lost on saving.
    const bool isFree = m_Dependency.level() == 0;
    stream << m_DrawSelect << isFree;
    if (!isFree) {
        const GADDependency &d = m_Dependency;
        stream << qint32(d.level()) << qint32(d.parentID1()) << qint32(d.parentID2())
               << qint32(d.parentID3()) << qint32(d.grNum1()) << qint32(d.grNum2())
               << qint32(d.grNum3()) << qint32(d.childID()) << qint32(d.childCP())
               << qint32(d.pointID()) << qint32(d.quadrant());
        d.parameter().write(stream);
        stream << qint32(d.parentNum());
    }
    return stream.status() == QDataStream::Ok;
}

bool KwControlPoint::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    KwVector p;
    readVector(stream, p);
    bool drawSelect = true;
    bool isFree = true;
    stream >> drawSelect >> isFree;
    if (stream.status() != QDataStream::Ok)
        return false;
    qCDebug(kwFiguresLog) << "Load CP" << p.x << p.y;
    GADDependency dep;
    // For a free point dep stays default constructed, and assigning it below clears any link the
    // point had before.
    if (!isFree && !readDependencyFields(stream, fileVersion, false, dep))
        return false;
    // Coordinates are filtered here only; readLegacy takes them as stored.
    setPosition(KwVector(readCoordinate(p.x), readCoordinate(p.y)));
    m_DrawSelect = drawSelect;
    m_Dependency = dep;
    return true;
}

bool KwControlPoint::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    return readLegacy(stream, fileVersion);
}

bool KwControlPoint::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    return readLegacy(stream, fileVersion);
}

// Both older generations share this layout. A free point takes two doubles of 8 bytes and two
// flags of 1 byte, the 18 bytes of minimumStreamSize.
bool KwControlPoint::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion)
{
    double x = 0.0;
    double y = 0.0;
    bool drawSelect = true;
    bool isFree = true;
    if (!readRawDouble(stream, x) || !readRawDouble(stream, y) || !readRawBool8(stream, drawSelect)
        || !readRawBool8(stream, isFree))
        return false;
    GADDependency dep;
    if (!isFree && !readDependencyFields(stream, fileVersion, true, dep))
        return false;
    setPosition(KwVector(x, y));
    m_DrawSelect = drawSelect;
    m_Dependency = dep;
    return true;
}

// The readers for generations 4 and 3 test the generation before touching the stream, so trying
// them in turn consumes no bytes for a generation they refuse.
bool KwControlPoint::readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return read(stream, fileVersion) || readVersion4(stream, fileVersion)
           || readVersion3(stream, fileVersion);
}
