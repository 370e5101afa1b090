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
    y.setShowNegativeArrow(x.showNegativeArrow());
    y.setShowPositiveArrow(x.showPositiveArrow());
    if (breakScaleToo)
        y.setAllowBreakScale(x.allowBreakScale());
    y.setBreakType(x.breakType());
    y.setBreakWidth(x.breakWidth());
    y.setBreakHeight(x.breakHeight());
    y.setTickStyle(x.tickStyle());
    y.setAxisPipSize(x.axisPipSize());
    y.setArrowSize(x.arrowSize());
    y.setArrowRatio(x.arrowRatio());
    y.setStandardGap(x.standardGap());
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
    in.string(x.m_notateEnd);
    in.string(y.m_notateEnd);
    in.string(x.m_notateMid);
    in.string(y.m_notateMid);
    in.font(x.m_notateMidFont, x.m_notateMidColor);
    in.font(x.m_scaleFont, x.m_scaleColor);
    in.font(x.m_notateEndFont, x.m_notateEndColor);
    y.m_notateMidFont = x.m_notateMidFont;
    y.m_notateMidColor = x.m_notateMidColor;
    y.m_scaleFont = x.m_scaleFont;
    y.m_scaleColor = x.m_scaleColor;
    y.m_notateEndFont = x.m_notateEndFont;
    y.m_notateEndColor = x.m_notateEndColor;
    if (!statistics)
        x.m_detectAngleCues = true;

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

    in.flag(x.m_autoMax);
    in.flag(y.m_autoMax);
    in.flag(x.m_autoMin);
    in.flag(y.m_autoMin);
    in.string(x.m_max);
    in.string(y.m_max);
    in.string(x.m_min);
    in.string(y.m_min);
    if (statistics) {
        in.flag(x.m_autoMajor);
        in.flag(x.m_autoMinor);
        in.flag(y.m_autoMajor);
        in.flag(y.m_autoMinor);
    } else {
        in.flag(x.m_autoMajor);
        in.flag(y.m_autoMajor);
        in.flag(x.m_autoMinor);
        in.flag(y.m_autoMinor);
    }
    in.string(x.m_major);
    in.string(y.m_major);
    in.string(x.m_minor);
    in.string(y.m_minor);

    // The old byte meant "hide the origin circle".
    bool hideOrigin = false;
    in.flag(hideOrigin);
    o.ShowOriginStyle = statistics || hideOrigin ? 0 : 1;
    in.int32(o.ShowOriginRadius, 20);
    in.pen(o.ShowOriginPen);

    in.flag(x.m_showNegativeArrow);
    in.flag(x.m_showPositiveArrow);
    in.flag(x.m_allowBreakScale);
    in.int32(x.m_breakType);
    in.int32(x.m_breakWidth, 20);
    in.int32(x.m_breakHeight, 20);
    in.int32(x.m_tickStyle);
    in.int32(x.m_axisPipSize, 20);
    in.int32(x.m_arrowSize, 20);
    in.real(x.m_arrowRatio);
    in.int32(x.m_standardGap, 20);
    copyAxesShared(y, x, !statistics);

    bool ignoredFlag = false;
    in.flag(ignoredFlag);
    in.flag(x.m_log);
    in.flag(y.m_log);
    in.flag(x.m_showAxis);
    in.flag(y.m_showAxis);
    in.flag(x.m_showTicks);
    in.flag(y.m_showTicks);
    in.flag(x.m_showScale);
    in.flag(y.m_showScale);

    in.int32(o.AngleSystem);
    in.pen(x.m_axisPen);
    in.pen(y.m_axisPen);
    in.int32(o.ScaleRestriction);
    in.flag(o.RectBias);
    in.real(o.xScaleMeasurement);
    in.real(o.yScaleMeasurement);
    in.flag(x.m_blankUnderScale);
    y.m_blankUnderScale = x.m_blankUnderScale;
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
