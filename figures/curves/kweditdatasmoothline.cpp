/*
 * Moves the style of a curve between records, the settings and the binary streams of current and
 * older files. The base class's part comes first in copying, exchanging, writing and reading, and
 * this class's fields follow in a fixed order. The stream readers collect values in locals and
 * assign them after the last one has arrived, so a stream that ends early leaves this class's
 * fields as they were. m_OldLayout is not stored in the stream and must be set before an older
 * file is read, since it selects the layout.
 */
#include "figures/curves/kweditdatasmoothline.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

// Closing, line type, width and stroke distance stay untouched, so KwFigBezier::copyStyleFrom can
// pass on arrowheads without changing how the line itself is built.
void KwEditDataSmoothLine::copyArrows(const KwEditDataSmoothLine &other)
{
    m_StartArrow = other.m_StartArrow;
    m_StopArrow = other.m_StopArrow;
    m_MidArrow = other.m_MidArrow;
    m_StartSize = other.m_StartSize;
    m_StopSize = other.m_StopSize;
    m_MidSize = other.m_MidSize;
    m_MidPos = other.m_MidPos;
}

void KwEditDataSmoothLine::assign(const KwEditDataSmoothLine &other)
{
    // The qualified call matters: the virtual copy calls assign, so an unqualified call here would
    // recurse without end.
    KwEditData::copy(other);
    m_StartArrow = other.m_StartArrow;
    m_StopArrow = other.m_StopArrow;
    m_MidArrow = other.m_MidArrow;
    m_StartSize = other.m_StartSize;
    m_StopSize = other.m_StopSize;
    m_MidSize = other.m_MidSize;
    m_MidPos = other.m_MidPos;
    m_Length = other.m_Length;
    m_Closed = other.m_Closed;
    m_NumLines = other.m_NumLines;
    m_width = other.m_width;
    m_OldLayout = other.m_OldLayout;
}

KwEditData &KwEditDataSmoothLine::copy(const KwEditData &other)
{
    // A record of another kind shares only the base part; this class's fields then keep their
    // values.
    if (const auto *curve = dynamic_cast<const KwEditDataSmoothLine *>(&other))
        assign(*curve);
    else
        KwEditData::copy(other);
    return *this;
}

void KwEditDataSmoothLine::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Bezier"));
    // Each fallback equals the member's initial value in the class, so with an empty settings
    // group a record starts the same with or without this call. The two lists must be changed
    // together.
    m_StartArrow = settings.value(QStringLiteral("Start"), 0).toInt();
    m_StopArrow = settings.value(QStringLiteral("Stop"), 0).toInt();
    m_MidArrow = settings.value(QStringLiteral("Mid"), 0).toInt();
    m_StartSize = quint8(settings.value(QStringLiteral("Start_Size"), 10).toUInt());
    m_StopSize = quint8(settings.value(QStringLiteral("Stop_Size"), 10).toUInt());
    m_MidSize = quint8(settings.value(QStringLiteral("Mid_Size"), 10).toUInt());
    m_MidPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    m_Length = settings.value(QStringLiteral("VLen"), 1000).toInt();
    m_Closed = settings.value(QStringLiteral("Closed"), false).toBool();
    m_NumLines = settings.value(QStringLiteral("LineType"), 0).toInt();
    m_width = settings.value(QStringLiteral("Width"), 10).toInt();
    settings.endGroup();
}

void KwEditDataSmoothLine::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Bezier"));
    settings.setValue(QStringLiteral("Mid_Size"), int(m_MidSize));
    settings.setValue(QStringLiteral("Start_Size"), int(m_StartSize));
    settings.setValue(QStringLiteral("Stop_Size"), int(m_StopSize));
    settings.setValue(QStringLiteral("Mid_Pos"), m_MidPos);
    settings.setValue(QStringLiteral("Mid"), m_MidArrow);
    settings.setValue(QStringLiteral("Start"), m_StartArrow);
    settings.setValue(QStringLiteral("Stop"), m_StopArrow);
    settings.setValue(QStringLiteral("LineType"), m_NumLines);
    settings.setValue(QStringLiteral("Closed"), m_Closed);
    settings.endGroup();
    settings.sync();
}

void KwEditDataSmoothLine::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    // The quoted names identify the values to the record, so they should stay as they are even if
    // a member is renamed.
    record.exchangeInt(QStringLiteral("m_StartArrow"), &m_StartArrow, mode);
    record.exchangeInt(QStringLiteral("m_StopArrow"), &m_StopArrow, mode);
    record.exchangeInt(QStringLiteral("m_MidArrow"), &m_MidArrow, mode);
    record.exchangeUChar(QStringLiteral("m_StartSize"), &m_StartSize, mode);
    record.exchangeUChar(QStringLiteral("m_StopSize"), &m_StopSize, mode);
    record.exchangeUChar(QStringLiteral("m_MidSize"), &m_MidSize, mode);
    record.exchangeDouble(QStringLiteral("m_MidPos"), &m_MidPos, mode);
    record.exchangeInt(QStringLiteral("m_Length"), &m_Length, mode);
    record.exchangeBool(QStringLiteral("m_Closed"), &m_Closed, mode);
    record.exchangeInt(QStringLiteral("m_NumLines"), &m_NumLines, mode);
    record.exchangeInt(QStringLiteral("m_width"), &m_width, mode);
}

bool KwEditDataSmoothLine::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The order and widths must match readCurrent. The casts fix each int at 4 bytes; with the
    // stream's default double precision 36 bytes follow the 2-byte version. A change of layout
    // needs a new recordVersion and a branch in readCurrent.
    stream << recordVersion << qint32(m_StartArrow) << qint32(m_StopArrow) << qint32(m_MidArrow)
           << m_StartSize << m_StopSize << m_MidSize << m_MidPos << qint32(m_Length) << m_Closed
           << qint32(m_NumLines) << qint32(m_width);
    // A stream keeps its first error, so this one test also covers what the base class wrote.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataSmoothLine::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Up to version 2 none of the fields below is read: the call succeeds and they keep their
    // present values.
    if (version <= 2)
        return true;
    qint32 start = 0, stop = 0, mid = 0, length = 0, lines = 0, width = 0;
    quint8 startSize = 0, stopSize = 0, midSize = 0;
    double midPos = 0.0;
    bool closed = false;
    stream >> start >> stop >> mid >> startSize >> stopSize >> midSize >> midPos >> length
        >> closed >> lines >> width;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_StartArrow = start;
    m_StopArrow = stop;
    m_MidArrow = mid;
    m_StartSize = startSize;
    m_StopSize = stopSize;
    m_MidSize = midSize;
    m_MidPos = midPos;
    m_Length = length;
    m_Closed = closed;
    m_NumLines = lines;
    m_width = width;
    return true;
}

// Reads the part that follows the base record in older files. Layout 0 is skipped as a whole, the
// other layouts are read field by field. openClearsBrush is true for version 4 files and false for
// version 3.
bool KwEditDataSmoothLine::readLegacy(QDataStream &stream, bool openClearsBrush)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (m_OldLayout == 0) {
        // This layout's bytes mean nothing to the current record: they are stepped over.
        if (version > 1) {
            // Above version 1 a byte count comes first: a count of 40 skips the 40 bytes after it.
            // Version 1 has a fixed block of 255 bytes, and version 0 or less has no block, so
            // nothing is skipped.
            qint32 count = 0;
            return readRawInt32(stream, count) && streamSkip(stream, count);
        }
        return version != 1 || streamSkip(stream, 255);
    }
    if (version <= 0)
        return true;
    qint32 start = 0, stop = 0, mid = 0, length = 0, lines = 0, width = 0;
    quint8 startSize = 0, stopSize = 0, midSize = 0;
    double midPos = 0.0;
    bool closed = false;
    // The chain reads in file order and stops at the first failure, so its terms cannot be
    // rearranged.
    if (!readRawInt32(stream, start) || !readRawInt32(stream, stop) || !readRawInt32(stream, mid)
        || !readByte(stream, startSize) || !readByte(stream, stopSize) || !readByte(stream, midSize)
        || !readRawDouble(stream, midPos) || !readRawInt32(stream, length)
        || !readRawBool8(stream, closed) || !readRawInt32(stream, lines)
        || !readRawInt32(stream, width))
        return false;
    m_StartArrow = start;
    m_StopArrow = stop;
    m_MidArrow = mid;
    m_StartSize = startSize;
    m_StopSize = stopSize;
    m_MidSize = midSize;
    m_MidPos = midPos;
    m_Length = length;
    m_Closed = closed;
    m_NumLines = lines;
    // Older widths are 25 times as fine, and the integer division drops the rest: 250 and 260 both
    // give 10, and 24 gives 0.
    m_width = width / 25;
    // Qt fills an open path as if it were closed, so a brush left on an open curve would paint the
    // area between the curve and its chord.
    if (openClearsBrush && !closed)
        setBrushStyle(Qt::NoBrush);
    if (version == 1) {
        // The first layout numbered the arrow styles from 10.
        m_StartArrow -= 10;
        m_StopArrow -= 10;
        m_MidArrow -= 10;
    }
    return true;
}

bool KwEditDataSmoothLine::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The base part must be consumed first, as readLegacy starts at the byte after it; if it
    // fails, readLegacy is not called.
    return KwEditData::readVersion4(stream, fileVersion) && readLegacy(stream, true);
}

bool KwEditDataSmoothLine::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return KwEditData::readVersion3(stream, fileVersion) && readLegacy(stream, false);
}
