/*
 * Keeps the grid options in step with record text, settings groups and two binary formats. One
 * table of rows drives the record exchange, the settings and the factory defaults, while the
 * stream block and the old raw block name their fields by hand in a fixed order. Both binary
 * readers fill a copy and take it over only when the stream is sound, so a failed read changes
 * nothing. A new field therefore needs a table row and, if it is to be streamed, a matching write
 * and a read guarded by version.
 */
#include "graph/plane/kwoptionplanegrid1.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {
// The minor grey is the lighter of the two. The table uses both levels for line pens and for dot
// colours.
constexpr int majorGrey = 150;
constexpr int minorGrey = 200;
}

KwOptionPlaneGrid1::KwOptionPlaneGrid1()
{
    setClassName(QStringLiteral("KwOptionPlaneGrid1"));
}

KwOptionPlaneGrid1::~KwOptionPlaneGrid1() = default;

// The text argument is ignored, so the same presets apply whatever name is given.
void KwOptionPlaneGrid1::setDefaults(const QString &)
{
    m_defaultsApplied = true;
    KwFields::applyPresets(fieldTable(), *this);
}

void KwOptionPlaneGrid1::assign(const KwOptionPlaneGrid1 &other)
{
    if (&other == this)
        return;
    // The name is taken before the assignment and put back after it, so this object keeps its own
    // name while it takes the other's grid fields and defaults flag.
    const QString name = className();
    *this = other;
    setClassName(name);
}

const KwFieldTable<KwOptionPlaneGrid1> &KwOptionPlaneGrid1::fieldTable()
{
    using G = KwOptionPlaneGrid1;
    // These pens must stand before the table, whose rows copy them when it is built on the first
    // call. Later calls return the same table.
    static const KwSetting majorPen(greyPen(majorGrey, 0.5));
    static const KwSetting minorPen(greyPen(minorGrey, 0.5));
    // The z pens keep their values on setDefaults.
    static const KwFieldTable<G> table = {
        {"ShowGrid", &G::m_showGrid, KwSetting(true).byDefault()},
        {"ShowGridDots", &G::m_showGridDots, KwSetting(false).byDefault()},
        {"UsePolarGrid", &G::m_usePolarGrid, KwSetting(false).byDefault()},
        {"PolarRays", &G::m_polarRays, KwSetting(24).range(0, 72).byDefault()},
        {"xGridMajorPen", &G::m_xGridMajorPen, majorPen.byDefault()},
        {"xGridMinorPen", &G::m_xGridMinorPen, minorPen.byDefault()},
        {"yGridMajorPen", &G::m_yGridMajorPen, majorPen.byDefault()},
        {"yGridMinorPen", &G::m_yGridMinorPen, minorPen.byDefault()},
        {"MinorDot", &G::m_minorDot, KwSetting(2).range(0, 10).byDefault()},
        {"MajorDot", &G::m_majorDot, KwSetting(1).range(0, 10).byDefault()},
        {"MinorDotColor", &G::m_minorDotColor,
         KwSetting(QColor(minorGrey, minorGrey, minorGrey)).byDefault(QColor(255, 0, 0))},
        {"MajorDotColor", &G::m_majorDotColor, KwSetting(QColor(majorGrey, majorGrey, majorGrey)).byDefault()},
        {"MinorDotSize", &G::m_minorDotSize, KwSetting(3).range(0, 15).byDefault()},
        {"MajorDotSize", &G::m_majorDotSize, KwSetting(3).range(0, 15).byDefault(6)},
        {"zGridMajorPen", &G::m_zGridMajorPen, majorPen},
        {"zGridMinorPen", &G::m_zGridMinorPen, minorPen},
        {"showGridxy", &G::m_showGridxy, KwSetting(true).byDefault()},
        {"showGridyz", &G::m_showGridyz, KwSetting(false).byDefault()},
        {"showGridxz", &G::m_showGridxz, KwSetting(false).byDefault()},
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
    // The block has a version byte but no tag, length or closing mark. The reader depends wholly
    // on this order, and a missing or extra field would also shift whatever follows the grid in
    // the plane block.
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
    // Such a block is taken to hold nothing after its version byte. The result is true with the
    // options unchanged, and the caller goes on reading from the next byte.
    if (version < 2)
        return true;

    KwOptionPlaneGrid1 o = options;
    StreamIn in{stream};
    // Version 2 holds plain Qt pens; later versions use the format of writePen.
    const bool qtPens = version == 2;
    in >> o.m_showGrid >> o.m_showGridDots >> o.m_usePolarGrid >> o.m_polarRays;
    in.pen(o.m_xGridMajorPen, qtPens);
    in.pen(o.m_xGridMinorPen, qtPens);
    in.pen(o.m_yGridMajorPen, qtPens);
    in.pen(o.m_yGridMinorPen, qtPens);
    in >> o.m_minorDot >> o.m_majorDot >> o.m_minorDotColor >> o.m_majorDotColor >> o.m_minorDotSize
       >> o.m_majorDotSize;
    // Blocks of versions 2 and 3 end before these fields, so the z pens and the three plane flags
    // keep the caller's values.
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

// Reads the grid at the stream's present position, as readOptionPlane4 reaches it after the three
// axes. There is no closing tag here; that caller checks the one at the end of the whole plane
// block.
bool KwOptionPlaneGrid1::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    // A version of 0 or less means no fields follow, which counts as success.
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
    // Only the two sizes are scaled: a stored 60 becomes 3. The dot styles and the ray count are
    // taken as stored.
    in.int32(o.m_minorDotSize, 20);
    in.int32(o.m_majorDotSize, 20);
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = o;
    return true;
}

const KwPen &KwOptionPlaneGrid1::pen(int i) const
{
    // The order is the pen numbering and must be the same in setPen. Numbers outside 0 to 5 are
    // clamped: -1 gives the x major pen and 9 the z minor pen. The reference points into this
    // object and lives no longer than it.
    const KwPen *pens[6] = {&m_xGridMajorPen, &m_xGridMinorPen, &m_yGridMajorPen,
                            &m_yGridMinorPen, &m_zGridMajorPen, &m_zGridMinorPen};
    return *pens[qBound(0, i, 5)];
}

void KwOptionPlaneGrid1::setPen(int i, const KwPen &pen)
{
    // Clamping applies here too, so number 7 overwrites the z minor pen instead of being ignored.
    KwPen *pens[6] = {&m_xGridMajorPen, &m_xGridMinorPen, &m_yGridMajorPen,
                      &m_yGridMinorPen, &m_zGridMajorPen, &m_zGridMinorPen};
    *pens[qBound(0, i, 5)] = pen;
}
