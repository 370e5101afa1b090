// The settings groups, the stream block and the old raw blocks of the plane options.

#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {

// These texts open the blocks and are part of the stored format. A reader refuses a block whose
// first string differs, so changing a tag makes stored blocks unreadable.
const QLatin1String planeTag("KwOptionPlane5");
const QLatin1String axes2Tag("KwOptionAxes2");
const QLatin1String plane4Tag("KwOptionPlane4");

// Turns "KwOptionAxes2" into "/KwOptionAxes2/". The raw readers demand this text at the end of
// their block, while readOptionPlane5 only reads past it.
QString closingTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

// The fields one x-axis value of an old block hands to the y axis as well.
void copyAxesShared(KwOptionAxis5 &y, const KwOptionAxis5 &x, bool breakScaleToo)
{
    y.setShowNegativeArrow(x.showNegativeArrow());
    y.setShowPositiveArrow(x.showPositiveArrow());
    // readAxes2 passes false for a statistics block, so there the y axis keeps the break-scale
    // setting it already had.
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
    // The suffixes are part of the stored group names and must match those in saveSettings. Group
    // "Plane" keeps the x axis under "Plane-x", while the plane's own fields use "Plane" itself.
    m_xOpt.loadSettings(group + QLatin1String("-x"));
    m_yOpt.loadSettings(group + QLatin1String("-y"));
    m_sOpt.loadSettings(group + QLatin1String("-s"));
    m_grid.loadSettings(group + QLatin1String("-Grid"));
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionPlane5::saveSettings(const QString &group) const
{
    m_xOpt.saveSettings(group + QLatin1String("-x"));
    m_yOpt.saveSettings(group + QLatin1String("-y"));
    m_sOpt.saveSettings(group + QLatin1String("-s"));
    m_grid.saveSettings(group + QLatin1String("-Grid"));
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionPlane5(QDataStream &stream, const KwOptionPlane5 &o)
{
    // The order and width of these writes are the format: one byte for the version, qint32 for int
    // fields. readOptionPlane5 takes them back in the same order, so a new field needs a new
    // version number and a branch in the reader.
    stream << QString(planeTag) << quint8(KwOptionPlane5::streamVersion);
    writeOptionAxis5(stream, o.m_xOpt);
    writeOptionAxis5(stream, o.m_yOpt);
    writeOptionAxis5(stream, o.m_sOpt);
    writeOptionPlaneGrid1(stream, o.m_grid);
    stream << qint32(o.m_showOriginStyle) << qint32(o.m_showOriginRadius);
    writePen(stream, o.m_showOriginPen);
    stream << qint32(o.m_standardGap) << qint32(o.m_angleSystem) << qint32(o.m_scaleRestriction)
           << o.m_xScaleMeasurement << o.m_yScaleMeasurement << o.m_rectBias << o.m_keyZoomRatio
           << o.m_fillBackground << o.m_backgroundColor << o.m_useSupplementaryAxis;
    writePen(stream, o.m_triGraphGridPen);
    stream << o.m_triGraphA << o.m_triGraphB << o.m_triGraphC;
    stream << closingTag(planeTag);
}

// The options change only when the whole block has been read. On false the stream may already
// stand inside the block, as nothing here rewinds it.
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

    // Starting from the caller's values lets a field that a nested reader skips keep its value,
    // such as the z pens of a grid block older than version 4.
    KwOptionPlane5 o = options;
    if (!readOptionAxis5(stream, o.m_xOpt) || !readOptionAxis5(stream, o.m_yOpt)
        || !readOptionAxis5(stream, o.m_sOpt) || !readOptionPlaneGrid1(stream, o.m_grid))
        return false;
    // This covers only the plane's own two pens. The grid block carries a version byte of its own
    // and chooses its pen format by that.
    const bool qtPens = version == 2;
    StreamIn in{stream};
    in >> o.m_showOriginStyle >> o.m_showOriginRadius;
    in.pen(o.m_showOriginPen, qtPens);
    in >> o.m_standardGap >> o.m_angleSystem >> o.m_scaleRestriction >> o.m_xScaleMeasurement
       >> o.m_yScaleMeasurement >> o.m_rectBias >> o.m_keyZoomRatio >> o.m_fillBackground
       >> o.m_backgroundColor >> o.m_useSupplementaryAxis;
    in.pen(o.m_triGraphGridPen, qtPens);
    in >> o.m_triGraphA >> o.m_triGraphB >> o.m_triGraphC;
    // Writers have always closed the block with its tag; readers never compared it.
    QString closing;
    in >> closing;
    // One test covers the whole run of reads, because QDataStream holds its first error until the
    // status is reset.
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

// Fills the x and y axes, the grid and the plane fields from one flat block without nested
// versions; the supplementary axis keeps what it had. The fields have no names or lengths in the
// stream, so each read must stay in its place.
bool KwOptionPlane5::readAxes2(QDataStream &stream, bool statistics)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != axes2Tag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version < 1)
        return false;

    KwOptionPlane5 o = *this;
    KwOptionAxis5 &x = o.m_xOpt;
    KwOptionAxis5 &y = o.m_yOpt;
    KwOptionPlaneGrid1 &g = o.m_grid;
    RawIn in{stream};
    in.string(x.m_notateEnd);
    in.string(y.m_notateEnd);
    in.string(x.m_notateMid);
    in.string(y.m_notateMid);
    in.font(x.m_notateMidFont, x.m_notateMidColor);
    in.font(x.m_scaleFont, x.m_scaleColor);
    in.font(x.m_notateEndFont, x.m_notateEndColor);
    // The block stores one set of fonts and colours, which is read into the x axis and repeated
    // here for y.
    y.m_notateMidFont = x.m_notateMidFont;
    y.m_notateMidColor = x.m_notateMidColor;
    y.m_scaleFont = x.m_scaleFont;
    y.m_scaleColor = x.m_scaleColor;
    y.m_notateEndFont = x.m_notateEndFont;
    y.m_notateEndColor = x.m_notateEndColor;
    // This flag is not in the block. It is switched on for the x axis alone, and a statistics
    // block leaves it as it was.
    if (!statistics)
        x.m_detectAngleCues = true;

    // The block holds no dot sizes, z pens or flags for the 3-D grid planes, so those keep their
    // present values.
    in.flag(g.m_showGrid);
    in.flag(g.m_showGridDots);
    in.flag(g.m_usePolarGrid);
    in.int32(g.m_polarRays);
    in.pen(g.m_xGridMajorPen);
    in.pen(g.m_xGridMinorPen);
    in.pen(g.m_yGridMajorPen);
    in.pen(g.m_yGridMinorPen);
    in.int32(g.m_minorDot);
    in.int32(g.m_majorDot);
    in.colour(g.m_minorDotColor);
    in.colour(g.m_majorDotColor);

    in.flag(x.m_autoMax);
    in.flag(y.m_autoMax);
    in.flag(x.m_autoMin);
    in.flag(y.m_autoMin);
    in.string(x.m_max);
    in.string(y.m_max);
    in.string(x.m_min);
    in.string(y.m_min);
    // Statistics blocks store these flags axis by axis, the others field by field. Using the wrong
    // order would swap x minor with y major and still leave the stream aligned, so the closing tag
    // would not reveal it.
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
    // The flag is read for statistics blocks too, to keep the stream aligned, but their origin
    // style is 0 whatever it says. Otherwise true gives 0 and false gives 1.
    in.flag(hideOrigin);
    o.m_showOriginStyle = statistics || hideOrigin ? 0 : 1;
    // The divisor turns a stored 100 into 5; a stored 119 also gives 5.
    in.int32(o.m_showOriginRadius, 20);
    in.pen(o.m_showOriginPen);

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
    // This must follow the x reads above, or the y axis would receive the values held before the
    // block.
    copyAxesShared(y, x, !statistics);

    // The stored flag has no field here, yet it must be consumed to reach the next one.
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

    in.int32(o.m_angleSystem);
    in.pen(x.m_axisPen);
    in.pen(y.m_axisPen);
    in.int32(o.m_scaleRestriction);
    in.flag(o.m_rectBias);
    in.real(o.m_xScaleMeasurement);
    in.real(o.m_yScaleMeasurement);
    in.flag(x.m_blankUnderScale);
    y.m_blankUnderScale = x.m_blankUnderScale;
    in.real(o.m_keyZoomRatio);

    // Two more numbers stand before the closing tag, except in statistics blocks of versions 1 and
    // 2, which go straight to the tag.
    if (!statistics || version >= 3) {
        int ignored = 0;
        in.int32(ignored);
        in.int32(ignored);
    }
    QString closing;
    in.string(closing);
    // A wrong closing tag means the reads lost their place, so the copy is dropped and this object
    // stays unchanged.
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
    // Each part begins where the one before it ended, so the order x, y, s, grid is fixed and the
    // first failure stops the chain.
    if (!o.m_xOpt.readLegacy(stream) || !o.m_yOpt.readLegacy(stream) || !o.m_sOpt.readLegacy(stream)
        || !o.m_grid.readLegacy(stream))
        return false;
    RawIn in{stream};
    in.int32(o.m_showOriginStyle);
    // The radius and the gap below are divided by 20; the style and the other numbers are stored
    // as they are.
    in.int32(o.m_showOriginRadius, 20);
    in.pen(o.m_showOriginPen);
    in.int32(o.m_standardGap, 20);
    in.int32(o.m_angleSystem);
    in.int32(o.m_scaleRestriction);
    in.real(o.m_xScaleMeasurement);
    in.real(o.m_yScaleMeasurement);
    in.flag(o.m_rectBias);
    in.real(o.m_keyZoomRatio);
    in.flag(o.m_fillBackground);
    in.colour(o.m_backgroundColor);
    in.flag(o.m_useSupplementaryAxis);
    in.pen(o.m_triGraphGridPen);
    in.string(o.m_triGraphA);
    in.string(o.m_triGraphB);
    in.string(o.m_triGraphC);
    QString closing;
    in.string(closing);
    if (stream.status() != QDataStream::Ok || closing != closingTag(plane4Tag))
        return false;
    *this = o;
    return true;
}
