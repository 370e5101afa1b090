// The settings group, the stream block and the old raw block of the axis options.

#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

// The table load can replace m_axisType along with the other fields, so the value is taken before
// the load and put back after it. On an axis that is not 3-D the loaded type stands.
void KwOptionAxis5::loadSettings(const QString &group)
{
    // A 3-D axis keeps the role its view gave it.
    const int axisType = m_axisType;
    KwFields::loadSettings(fieldTable(), *this, group);
    if (m_threeD)
        m_axisType = axisType;
}

void KwOptionAxis5::saveSettings(const QString &group) const
{
    // A 3-D axis needs no exception here, because loadSettings drops the stored role for it.
    KwFields::saveSettings(fieldTable(), *this, group);
}

// The version byte comes first and the fields follow without names, so readOptionAxis5 depends on
// this exact order and on these widths. A new field belongs at the end, together with a higher
// streamVersion and a version test in the reader.
void writeOptionAxis5(QDataStream &stream, const KwOptionAxis5 &options)
{
    // rangeTextsToStoredForm changes the object it is called on, so it runs on a copy and the
    // caller's options keep their texts.
    KwOptionAxis5 o = options;
    o.rangeTextsToStoredForm();
    stream << quint8(KwOptionAxis5::streamVersion);
    stream << o.m_notateEnd << o.m_notateMid << o.m_notateEndEqn << o.m_notateMidEqn;
    stream << o.m_notateMidFont << o.m_scaleFont << o.m_notateEndFont;
    stream << o.m_autoMin << o.m_autoMax << o.m_max << o.m_min << o.m_autoMajor << o.m_autoMinor << o.m_major
           << o.m_minor;
    // Plain integers go out as qint32, which fixes their width in the block whatever the size of
    // int.
    stream << qint32(o.m_tickStyle) << qint32(o.m_axisPipSize) << o.m_showNegativeArrow
           << o.m_showPositiveArrow << o.m_expandScaleForArrows << qint32(o.m_arrowSize) << o.m_arrowRatio
           << qint32(o.m_arrowType) << o.m_allowBreakScale << qint32(o.m_breakType)
           << qint32(o.m_breakWidth) << qint32(o.m_breakHeight) << qint32(o.m_standardGap)
           << qint32(o.m_scaleGap);
    stream << o.m_log << o.m_showAxis << o.m_showTicks << o.m_showScale;
    writePen(stream, o.m_axisPen);
    writePen(stream, o.m_minorTickPen);
    writePen(stream, o.m_majorTickPen);
    stream << o.m_blankUnderScale << o.m_showZero << o.m_rotateNotations << o.m_rotateScale
           << qint32(o.m_axisType) << o.m_labelTickLocation << o.m_showTickAtZero << o.m_largeGrid
           << o.m_showAsTime << o.m_use24HourTime << o.m_showSeconds << o.m_detectAngleCues;
    stream << o.m_notateEndAlt;
    stream << o.m_reverseScale;
    stream << o.m_restrictGraphToGrid;
}

// The fields are read into a copy that replaces options only at the end, so a truncated block
// leaves the caller's values whole.
bool readOptionAxis5(QDataStream &stream, KwOptionAxis5 &options)
{
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // A block older than version 4 counts as success: the options keep their values and nothing
    // after the version byte is read.
    if (version < 4)
        return true;

    KwOptionAxis5 o = options;
    StreamIn in{stream};
    in >> o.m_notateEnd >> o.m_notateMid >> o.m_notateEndEqn >> o.m_notateMidEqn;
    in >> o.m_notateMidFont >> o.m_scaleFont >> o.m_notateEndFont;
    in >> o.m_autoMin >> o.m_autoMax >> o.m_max >> o.m_min >> o.m_autoMajor >> o.m_autoMinor >> o.m_major
       >> o.m_minor;
    in >> o.m_tickStyle >> o.m_axisPipSize >> o.m_showNegativeArrow >> o.m_showPositiveArrow
       >> o.m_expandScaleForArrows >> o.m_arrowSize >> o.m_arrowRatio >> o.m_arrowType
       >> o.m_allowBreakScale >> o.m_breakType >> o.m_breakWidth >> o.m_breakHeight >> o.m_standardGap
       >> o.m_scaleGap;
    in >> o.m_log >> o.m_showAxis >> o.m_showTicks >> o.m_showScale;
    // Version 4 held plain Qt pens.
    const bool qtPens = version == 4;
    in.pen(o.m_axisPen, qtPens);
    in.pen(o.m_minorTickPen, qtPens);
    in.pen(o.m_majorTickPen, qtPens);
    in >> o.m_blankUnderScale >> o.m_showZero >> o.m_rotateNotations >> o.m_rotateScale >> o.m_axisType
       >> o.m_labelTickLocation >> o.m_showTickAtZero >> o.m_largeGrid >> o.m_showAsTime
       >> o.m_use24HourTime >> o.m_showSeconds >> o.m_detectAngleCues;
    in >> o.m_notateEndAlt;
    // A version 5 block ends before this flag, and reading on would eat into the data behind the
    // block. m_reverseScale and m_restrictGraphToGrid then keep the values copied from options; a
    // version 6 block supplies just the first of them.
    if (version >= 6)
        in >> o.m_reverseScale;
    if (version >= 7)
        in >> o.m_restrictGraphToGrid;
    // QDataStream holds its first error until the status is reset, so one test here covers the
    // whole run of reads.
    if (stream.status() != QDataStream::Ok)
        return false;
    // Reverses the conversion made by writeOptionAxis5, still on the copy, so that options never
    // holds the stored form.
    o.rangeTextsFromStoredForm();
    options = o;
    return true;
}

// Follows the field order of the stream block but starts with a 16-bit version. As there, a copy
// takes the values and replaces the object once the stream proves good.
bool KwOptionAxis5::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    if (version < 1)
        return true;

    KwOptionAxis5 o = *this;
    RawIn in{stream};
    in.string(o.m_notateEnd);
    in.string(o.m_notateMid);
    in.flag(o.m_notateEndEqn);
    in.flag(o.m_notateMidEqn);
    // One call fills both the font and its colour, which lie together in the raw block.
    in.font(o.m_notateMidFont, o.m_notateMidColor);
    in.font(o.m_scaleFont, o.m_scaleColor);
    in.font(o.m_notateEndFont, o.m_notateEndColor);
    in.flag(o.m_autoMin);
    in.flag(o.m_autoMax);
    in.string(o.m_max);
    in.string(o.m_min);
    in.flag(o.m_autoMajor);
    in.flag(o.m_autoMinor);
    in.string(o.m_major);
    in.string(o.m_minor);
    in.int32(o.m_tickStyle);
    in.int32(o.m_axisPipSize, 20);
    in.flag(o.m_showNegativeArrow);
    in.flag(o.m_showPositiveArrow);
    in.flag(o.m_expandScaleForArrows);
    in.int32(o.m_arrowSize, 20);
    in.real(o.m_arrowRatio);
    in.int32(o.m_arrowType);
    in.flag(o.m_allowBreakScale);
    in.int32(o.m_breakType);
    in.int32(o.m_breakWidth, 20);
    in.int32(o.m_breakHeight, 20);
    in.int32(o.m_standardGap, 20);
    in.int32(o.m_scaleGap, 10);
    in.flag(o.m_log);
    in.flag(o.m_showAxis);
    in.flag(o.m_showTicks);
    in.flag(o.m_showScale);
    in.pen(o.m_axisPen);
    in.pen(o.m_minorTickPen);
    in.pen(o.m_majorTickPen);
    in.flag(o.m_blankUnderScale);
    in.flag(o.m_showZero);
    in.flag(o.m_rotateNotations);
    in.flag(o.m_rotateScale);
    in.int32(o.m_axisType);
    in.flag(o.m_labelTickLocation);
    in.flag(o.m_showTickAtZero);
    in.flag(o.m_largeGrid);
    in.flag(o.m_showAsTime);
    in.flag(o.m_use24HourTime);
    in.flag(o.m_showSeconds);
    // Version 1 stops after m_showSeconds, version 2 adds m_detectAngleCues and version 3 adds
    // m_notateEndAlt. A version 2 block therefore leaves m_notateEndAlt at its present value.
    if (version >= 2)
        in.flag(o.m_detectAngleCues);
    if (version >= 3)
        in.string(o.m_notateEndAlt);
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = o;
    return true;
}
