// The settings group, the stream block and the old raw block of the axis options.

#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

void KwOptionAxis5::loadSettings(const QString &group)
{
    // A 3-D axis keeps the role its view gave it.
    const int axisType = AxisType;
    KwFields::loadSettings(fieldTable(), *this, group);
    if (threeD)
        AxisType = axisType;
}

void KwOptionAxis5::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionAxis5(QDataStream &stream, const KwOptionAxis5 &o)
{
    stream << quint8(KwOptionAxis5::streamVersion);
    stream << o.NotateEnd << o.NotateMid << o.NotateEndEqn << o.NotateMidEqn;
    stream << o.NotateMidFont << o.ScaleFont << o.NotateEndFont;
    stream << o.AutoMin << o.AutoMax << o.Max << o.Min << o.AutoMajor << o.AutoMinor << o.Major
           << o.Minor;
    stream << qint32(o.TickStyle) << qint32(o.AxisPipSize) << o.ShowNegativeArrow
           << o.ShowPositiveArrow << o.ExpandScaleForArrows << qint32(o.ArrowSize) << o.ArrowRatio
           << qint32(o.ArrowType) << o.AllowBreakScale << qint32(o.BreakType)
           << qint32(o.BreakWidth) << qint32(o.BreakHeight) << qint32(o.StandardGap)
           << qint32(o.ScaleGap);
    stream << o.Log << o.ShowAxis << o.ShowTicks << o.ShowScale;
    writePen(stream, o.AxisPen);
    writePen(stream, o.MinorTickPen);
    writePen(stream, o.MajorTickPen);
    stream << o.BlankUnderScale << o.ShowZero << o.RotateNotations << o.RotateScale
           << qint32(o.AxisType) << o.LabelTickLocation << o.ShowTickAtZero << o.LargeGrid
           << o.ShowAsTime << o.Use24HourTime << o.ShowSeconds << o.DetectAngleCues;
    stream << o.NotateEndAlt;
    stream << o.ReverseScale;
    stream << o.restrictGraphToGrid;
}

bool readOptionAxis5(QDataStream &stream, KwOptionAxis5 &options)
{
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version < 4)
        return true;

    KwOptionAxis5 o = options;
    StreamIn in{stream};
    in >> o.NotateEnd >> o.NotateMid >> o.NotateEndEqn >> o.NotateMidEqn;
    in >> o.NotateMidFont >> o.ScaleFont >> o.NotateEndFont;
    in >> o.AutoMin >> o.AutoMax >> o.Max >> o.Min >> o.AutoMajor >> o.AutoMinor >> o.Major
       >> o.Minor;
    in >> o.TickStyle >> o.AxisPipSize >> o.ShowNegativeArrow >> o.ShowPositiveArrow
       >> o.ExpandScaleForArrows >> o.ArrowSize >> o.ArrowRatio >> o.ArrowType
       >> o.AllowBreakScale >> o.BreakType >> o.BreakWidth >> o.BreakHeight >> o.StandardGap
       >> o.ScaleGap;
    in >> o.Log >> o.ShowAxis >> o.ShowTicks >> o.ShowScale;
    // Version 4 held plain Qt pens.
    const bool qtPens = version == 4;
    in.pen(o.AxisPen, qtPens);
    in.pen(o.MinorTickPen, qtPens);
    in.pen(o.MajorTickPen, qtPens);
    in >> o.BlankUnderScale >> o.ShowZero >> o.RotateNotations >> o.RotateScale >> o.AxisType
       >> o.LabelTickLocation >> o.ShowTickAtZero >> o.LargeGrid >> o.ShowAsTime
       >> o.Use24HourTime >> o.ShowSeconds >> o.DetectAngleCues;
    in >> o.NotateEndAlt;
    if (version >= 6)
        in >> o.ReverseScale;
    if (version >= 7)
        in >> o.restrictGraphToGrid;
    if (stream.status() != QDataStream::Ok)
        return false;
    options = o;
    return true;
}

bool KwOptionAxis5::readLegacy(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    if (version < 1)
        return true;

    KwOptionAxis5 o = *this;
    RawIn in{stream};
    in.string(o.NotateEnd);
    in.string(o.NotateMid);
    in.flag(o.NotateEndEqn);
    in.flag(o.NotateMidEqn);
    in.font(o.NotateMidFont, o.notateMidColor);
    in.font(o.ScaleFont, o.scaleColor);
    in.font(o.NotateEndFont, o.notateEndColor);
    in.flag(o.AutoMin);
    in.flag(o.AutoMax);
    in.string(o.Max);
    in.string(o.Min);
    in.flag(o.AutoMajor);
    in.flag(o.AutoMinor);
    in.string(o.Major);
    in.string(o.Minor);
    in.int32(o.TickStyle);
    in.int32(o.AxisPipSize, 20);
    in.flag(o.ShowNegativeArrow);
    in.flag(o.ShowPositiveArrow);
    in.flag(o.ExpandScaleForArrows);
    in.int32(o.ArrowSize, 20);
    in.real(o.ArrowRatio);
    in.int32(o.ArrowType);
    in.flag(o.AllowBreakScale);
    in.int32(o.BreakType);
    in.int32(o.BreakWidth, 20);
    in.int32(o.BreakHeight, 20);
    in.int32(o.StandardGap, 20);
    in.int32(o.ScaleGap, 10);
    in.flag(o.Log);
    in.flag(o.ShowAxis);
    in.flag(o.ShowTicks);
    in.flag(o.ShowScale);
    in.pen(o.AxisPen);
    in.pen(o.MinorTickPen);
    in.pen(o.MajorTickPen);
    in.flag(o.BlankUnderScale);
    in.flag(o.ShowZero);
    in.flag(o.RotateNotations);
    in.flag(o.RotateScale);
    in.int32(o.AxisType);
    in.flag(o.LabelTickLocation);
    in.flag(o.ShowTickAtZero);
    in.flag(o.LargeGrid);
    in.flag(o.ShowAsTime);
    in.flag(o.Use24HourTime);
    in.flag(o.ShowSeconds);
    if (version >= 2)
        in.flag(o.DetectAngleCues);
    if (version >= 3)
        in.string(o.NotateEndAlt);
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = o;
    return true;
}
