// The settings groups, the stream block and the old raw blocks of the plane options.

#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {

const QLatin1String planeTag("KwOptionPlane5");
const QLatin1String axes2Tag("KwOptionAxes2");
const QLatin1String plane4Tag("KwOptionPlane4");

QString closingTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

// The fields one x-axis value of an old block hands to the y axis as well.
void copyAxesShared(KwOptionAxis5 &y, const KwOptionAxis5 &x, bool breakScaleToo)
{
    y.ShowNegativeArrow = x.ShowNegativeArrow;
    y.ShowPositiveArrow = x.ShowPositiveArrow;
    if (breakScaleToo)
        y.AllowBreakScale = x.AllowBreakScale;
    y.BreakType = x.BreakType;
    y.BreakWidth = x.BreakWidth;
    y.BreakHeight = x.BreakHeight;
    y.TickStyle = x.TickStyle;
    y.AxisPipSize = x.AxisPipSize;
    y.ArrowSize = x.ArrowSize;
    y.ArrowRatio = x.ArrowRatio;
    y.StandardGap = x.StandardGap;
}

} // namespace

void KwOptionPlane5::loadSettings(const QString &group)
{
    xOpt.loadSettings(group + QLatin1String("-x"));
    yOpt.loadSettings(group + QLatin1String("-y"));
    sOpt.loadSettings(group + QLatin1String("-s"));
    Grid.loadSettings(group + QLatin1String("-Grid"));
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionPlane5::saveSettings(const QString &group) const
{
    xOpt.saveSettings(group + QLatin1String("-x"));
    yOpt.saveSettings(group + QLatin1String("-y"));
    sOpt.saveSettings(group + QLatin1String("-s"));
    Grid.saveSettings(group + QLatin1String("-Grid"));
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionPlane5(QDataStream &stream, const KwOptionPlane5 &o)
{
    stream << QString(planeTag) << quint8(KwOptionPlane5::streamVersion);
    writeOptionAxis5(stream, o.xOpt);
    writeOptionAxis5(stream, o.yOpt);
    writeOptionAxis5(stream, o.sOpt);
    writeOptionPlaneGrid1(stream, o.Grid);
    stream << qint32(o.ShowOriginStyle) << qint32(o.ShowOriginRadius);
    writePen(stream, o.ShowOriginPen);
    stream << qint32(o.StandardGap) << qint32(o.AngleSystem) << qint32(o.ScaleRestriction)
           << o.xScaleMeasurement << o.yScaleMeasurement << o.RectBias << o.KeyZoomRatio
           << o.FillBackground << o.BackgroundColor << o.UseSupplementaryAxis;
    writePen(stream, o.TriGraph_GridPen);
    stream << o.TriGraph_A << o.TriGraph_B << o.TriGraph_C;
    stream << closingTag(planeTag);
}

bool readOptionPlane5(QDataStream &stream, KwOptionPlane5 &options)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok || tag != planeTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Another version is not read: its fields stay as they were.
    if (version != 2 && version != 3)
        return false;

    KwOptionPlane5 o = options;
    if (!readOptionAxis5(stream, o.xOpt) || !readOptionAxis5(stream, o.yOpt)
        || !readOptionAxis5(stream, o.sOpt) || !readOptionPlaneGrid1(stream, o.Grid))
        return false;
    const bool qtPens = version == 2;
    StreamIn in{stream};
    in >> o.ShowOriginStyle >> o.ShowOriginRadius;
    in.pen(o.ShowOriginPen, qtPens);
    in >> o.StandardGap >> o.AngleSystem >> o.ScaleRestriction >> o.xScaleMeasurement
       >> o.yScaleMeasurement >> o.RectBias >> o.KeyZoomRatio >> o.FillBackground
       >> o.BackgroundColor >> o.UseSupplementaryAxis;
    in.pen(o.TriGraph_GridPen, qtPens);
    in >> o.TriGraph_A >> o.TriGraph_B >> o.TriGraph_C;
    // Writers have always closed the block with its tag; readers never compared it.
    QString closing;
    in >> closing;
    if (stream.status() != QDataStream::Ok)
        return false;
    options = o;
    return true;
}

bool KwOptionPlane5::readOptionAxes2(QDataStream &stream)
{
    return readAxes2(stream, false);
}

bool KwOptionPlane5::readOptionAxes2Stat(QDataStream &stream)
{
    return readAxes2(stream, true);
}

bool KwOptionPlane5::readAxes2(QDataStream &stream, bool statistics)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != axes2Tag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version < 1)
        return false;

    KwOptionPlane5 o = *this;
    KwOptionAxis5 &x = o.xOpt;
    KwOptionAxis5 &y = o.yOpt;
    KwOptionPlaneGrid1 &g = o.Grid;
    RawIn in{stream};
    in.string(x.NotateEnd);
    in.string(y.NotateEnd);
    in.string(x.NotateMid);
    in.string(y.NotateMid);
    in.font(x.NotateMidFont, x.notateMidColor);
    in.font(x.ScaleFont, x.scaleColor);
    in.font(x.NotateEndFont, x.notateEndColor);
    y.NotateMidFont = x.NotateMidFont;
    y.notateMidColor = x.notateMidColor;
    y.ScaleFont = x.ScaleFont;
    y.scaleColor = x.scaleColor;
    y.NotateEndFont = x.NotateEndFont;
    y.notateEndColor = x.notateEndColor;
    if (!statistics)
        x.DetectAngleCues = true;

    in.flag(g.ShowGrid);
    in.flag(g.ShowGridDots);
    in.flag(g.UsePolarGrid);
    in.int32(g.PolarRays);
    in.pen(g.xGridMajorPen);
    in.pen(g.xGridMinorPen);
    in.pen(g.yGridMajorPen);
    in.pen(g.yGridMinorPen);
    in.int32(g.MinorDot);
    in.int32(g.MajorDot);
    in.colour(g.MinorDotColor);
    in.colour(g.MajorDotColor);

    in.flag(x.AutoMax);
    in.flag(y.AutoMax);
    in.flag(x.AutoMin);
    in.flag(y.AutoMin);
    in.string(x.Max);
    in.string(y.Max);
    in.string(x.Min);
    in.string(y.Min);
    if (statistics) {
        in.flag(x.AutoMajor);
        in.flag(x.AutoMinor);
        in.flag(y.AutoMajor);
        in.flag(y.AutoMinor);
    } else {
        in.flag(x.AutoMajor);
        in.flag(y.AutoMajor);
        in.flag(x.AutoMinor);
        in.flag(y.AutoMinor);
    }
    in.string(x.Major);
    in.string(y.Major);
    in.string(x.Minor);
    in.string(y.Minor);

    // The old byte meant "hide the origin circle".
    bool hideOrigin = false;
    in.flag(hideOrigin);
    o.ShowOriginStyle = statistics || hideOrigin ? 0 : 1;
    in.int32(o.ShowOriginRadius, 20);
    in.pen(o.ShowOriginPen);

    in.flag(x.ShowNegativeArrow);
    in.flag(x.ShowPositiveArrow);
    in.flag(x.AllowBreakScale);
    in.int32(x.BreakType);
    in.int32(x.BreakWidth, 20);
    in.int32(x.BreakHeight, 20);
    in.int32(x.TickStyle);
    in.int32(x.AxisPipSize, 20);
    in.int32(x.ArrowSize, 20);
    in.real(x.ArrowRatio);
    in.int32(x.StandardGap, 20);
    copyAxesShared(y, x, !statistics);

    bool ignoredFlag = false;
    in.flag(ignoredFlag);
    in.flag(x.Log);
    in.flag(y.Log);
    in.flag(x.ShowAxis);
    in.flag(y.ShowAxis);
    in.flag(x.ShowTicks);
    in.flag(y.ShowTicks);
    in.flag(x.ShowScale);
    in.flag(y.ShowScale);

    in.int32(o.AngleSystem);
    in.pen(x.AxisPen);
    in.pen(y.AxisPen);
    in.int32(o.ScaleRestriction);
    in.flag(o.RectBias);
    in.real(o.xScaleMeasurement);
    in.real(o.yScaleMeasurement);
    in.flag(x.BlankUnderScale);
    y.BlankUnderScale = x.BlankUnderScale;
    in.real(o.KeyZoomRatio);

    if (!statistics || version >= 3) {
        int ignored = 0;
        in.int32(ignored);
        in.int32(ignored);
    }
    QString closing;
    in.string(closing);
    if (stream.status() != QDataStream::Ok || closing != closingTag(axes2Tag))
        return false;
    *this = o;
    return true;
}

bool KwOptionPlane5::readOptionPlane4(QDataStream &stream)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != plane4Tag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version < 1)
        return false;

    KwOptionPlane5 o = *this;
    if (!o.xOpt.readLegacy(stream) || !o.yOpt.readLegacy(stream) || !o.sOpt.readLegacy(stream)
        || !o.Grid.readLegacy(stream))
        return false;
    RawIn in{stream};
    in.int32(o.ShowOriginStyle);
    in.int32(o.ShowOriginRadius, 20);
    in.pen(o.ShowOriginPen);
    in.int32(o.StandardGap, 20);
    in.int32(o.AngleSystem);
    in.int32(o.ScaleRestriction);
    in.real(o.xScaleMeasurement);
    in.real(o.yScaleMeasurement);
    in.flag(o.RectBias);
    in.real(o.KeyZoomRatio);
    in.flag(o.FillBackground);
    in.colour(o.BackgroundColor);
    in.flag(o.UseSupplementaryAxis);
    in.pen(o.TriGraph_GridPen);
    in.string(o.TriGraph_A);
    in.string(o.TriGraph_B);
    in.string(o.TriGraph_C);
    QString closing;
    in.string(closing);
    if (stream.status() != QDataStream::Ok || closing != closingTag(plane4Tag))
        return false;
    *this = o;
    return true;
}
