// The raw option blocks of the older drawing files: the graph options of the two older
// program generations ("KwOptionGraph3", the old "KwOptionGraph4") and the older forms
// of the overlay defaults they hold. Each reader works on a copy and takes it only when
// the stream held the whole block; its result says whether the block's tags matched.
#include "graph/options/kwoptiongraph4.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "graph/plane/kwoptionplane5.h"

#include <QtCore/QDataStream>
#include <QtCore/QString>

namespace {

// The opening tag and a 16-bit version above 0.
bool optionLegacyHead(QDataStream &stream, const char *tag, qint16 *version = nullptr)
{
    // Reads the tag before the version, so a block with another tag is refused with its string
    // already taken from the stream; nothing here moves the position back. A version of 0 or less
    // is refused too.
    QString read;
    qint16 v = 0;
    if (!readLegacyString(stream, read) || read != QLatin1String(tag))
        return false;
    if (!readRawInt16(stream, v) || v <= 0)
        return false;
    // Written only on success, so a caller's version keeps its own start value when the head is
    // refused.
    if (version)
        *version = v;
    return true;
}

// The closing tag; true when it names the block. The stream must still be whole.
bool optionLegacyEnd(QDataStream &stream, const char *tag)
{
    // The closing tag is the name between slashes: a block opened by "KwOptionGraph3" ends with
    // "/KwOptionGraph3/".
    QString end;
    if (!readLegacyString(stream, end))
        return false;
    return end == QLatin1Char('/') + QLatin1String(tag) + QLatin1Char('/');
}

bool optionWhole(QDataStream &stream)
{
    // QDataStream keeps its first error until it is reset, so one check after a run of reads
    // covers them all.
    return stream.status() == QDataStream::Ok;
}

void optionSkipStrings(QDataStream &stream, int count)
{
    // The texts are read and thrown away only to bring the stream to the field behind them.
    QString skipped;
    for (int i = 0; i < count; ++i)
        readLegacyString(stream, skipped);
}

} // namespace

bool readLegacyOptionDerivative3(QDataStream &stream, KwOptionDerivative &options)
{
    // This older form holds a pen and no style, so m_style keeps the value the caller passed in.
    if (!optionLegacyHead(stream, "KwOptionDerivative"))
        return false;
    KwOptionDerivative o = options;
    readOldLegacyPen(stream, o.m_pen);
    // The tag is compared before the stream is checked, and the two count differently: a broken
    // stream leaves options untouched, while a wrong closing tag in a whole stream still takes the
    // values and returns false.
    const bool matched = optionLegacyEnd(stream, "KwOptionDerivative");
    if (!optionWhole(stream))
        return false;
    options = o;
    return matched;
}

bool readLegacyOptionDerivative4(QDataStream &stream, KwOptionDerivative &options)
{
    if (!optionLegacyHead(stream, "KwOptionDerivative"))
        return false;
    KwOptionDerivative o = options;
    // The style follows the pen in this form. It waits in a local and reaches the copy only once
    // the whole block has been read.
    qint32 style = 0;
    readLegacyPen(stream, o.m_pen);
    readRawInt32(stream, style);
    const bool matched = optionLegacyEnd(stream, "KwOptionDerivative");
    if (!optionWhole(stream))
        return false;
    o.m_style = style;
    options = o;
    return matched;
}

bool readLegacyOptionIntegral1(QDataStream &stream, KwOptionIntegral &options)
{
    if (!optionLegacyHead(stream, "KwOptionIntegral"))
        return false;
    // Only the brush and the area flag are in this form; m_renderType and m_divisions stay as the
    // caller had them.
    KwOptionIntegral o = options;
    readLegacySolidBrush(stream, o.m_brush);
    readRawBool8(stream, o.m_showArea);
    const bool matched = optionLegacyEnd(stream, "KwOptionIntegral");
    if (!optionWhole(stream))
        return false;
    options = o;
    return matched;
}

bool readLegacyOptionIntegral2(QDataStream &stream, KwOptionIntegral &options)
{
    if (!optionLegacyHead(stream, "KwOptionIntegral"))
        return false;
    KwOptionIntegral o = options;
    // The newer form adds the render type and the divisions, the latter kept as text. The reads
    // must stay in this order, since the fields carry no names of their own.
    qint32 renderType = 0;
    readLegacyBrush(stream, o.m_brush);
    readRawBool8(stream, o.m_showArea);
    readRawInt32(stream, renderType);
    readLegacyString(stream, o.m_divisions);
    const bool matched = optionLegacyEnd(stream, "KwOptionIntegral");
    if (!optionWhole(stream))
        return false;
    o.m_renderType = renderType;
    options = o;
    return matched;
}

bool readLegacyOptionGraph3(QDataStream &stream, KwOptionGraph4 &options)
{
    if (!optionLegacyHead(stream, "KwOptionGraph3"))
        return false;
    // Starting from the caller's options matters here: parts this form does not hold, such as the
    // marked point, the table and m_joinDomainJumps, come through unchanged.
    KwOptionGraph4 o = options;
    bool dropped = false;
    readRawBool8(stream, dropped);
    o.m_plane.readOptionAxes2(stream);
    // The number of function blocks comes from functionOptions and not from the stream. The check
    // before each one ends the loop early on a stream that has run out.
    for (KwOptionFunction4 &f : o.functionOptions) {
        if (!optionWhole(stream))
            return false;
        f.readLegacyOld(stream);
    }
    // The results of the nested readers are not used; the outcome rests on the stream's state and
    // on this block's own closing tag.
    readLegacyOptionDerivative3(stream, o.m_derivative);
    readLegacyOptionIntegral1(stream, o.m_integral);
    qint32 divisions = 0;
    QColor droppedColour;
    readRawBool8(stream, o.m_frOnly);
    readRawBool8(stream, o.m_frAgree);
    readLegacySolidBrush(stream, o.m_frBrush);
    readRawInt32(stream, divisions);
    readRawBool8(stream, o.m_frSolid);
    readLegacyColorRef(stream, droppedColour);
    readRawBool8(stream, o.m_replacePlusMinusOnDisplay);
    readRawBool8(stream, o.m_rightClickOnAxes);
    readRawBool8(stream, dropped);
    readLegacyOptionPOI(stream, o.m_poi);
    // Seven texts stand between the point options and the area and have no place in the newer
    // options.
    optionSkipStrings(stream, 7);
    qint32 area = 0;
    readRawInt32(stream, area);
    const bool matched = optionLegacyEnd(stream, "KwOptionGraph3");
    if (!optionWhole(stream))
        return false;
    // Both numbers are brought into range rather than refused: 20 divisions become 50 and 1000
    // become 500, while an area of 12 becomes 10.
    o.m_frDivisions = qBound(50, int(divisions), 500);
    o.m_dpArea = qBound(0, int(area), 10);
    options = o;
    return matched;
}

bool readLegacyOptionGraph4(QDataStream &stream, KwOptionGraph4 &options)
{
    // The version decides which fields stand at the end of the block, so it must be known before
    // the tail is read.
    qint16 version = 0;
    if (!optionLegacyHead(stream, "KwOptionGraph4", &version))
        return false;
    KwOptionGraph4 o = options;
    o.m_plane.readOptionPlane4(stream);
    for (KwOptionFunction4 &f : o.functionOptions) {
        if (!optionWhole(stream))
            return false;
        f.readLegacy(stream);
    }
    readLegacyOptionDerivative4(stream, o.m_derivative);
    readLegacyOptionIntegral2(stream, o.m_integral);
    readLegacyOptionMarkedPoint(stream, o.m_markedPoint);
    readLegacyTableOptions(stream, o.m_table);
    qint32 divisions = 0;
    readRawBool8(stream, o.m_frOnly);
    readRawBool8(stream, o.m_frAgree);
    readLegacyBrush(stream, o.m_frBrush);
    readRawInt32(stream, divisions);
    readRawBool8(stream, o.m_frSolid);
    readRawBool8(stream, o.m_replacePlusMinusOnDisplay);
    readRawBool8(stream, o.m_rightClickOnAxes);
    readLegacyOptionPOINamed(stream, o.m_poi);
    qint32 area = 0;
    readRawInt32(stream, area);
    // Versions from 3 on carry five more values. They are dropped, but must be read to reach what
    // follows.
    if (version > 2) {
        double droppedDouble = 0;
        qint32 droppedInt = 0;
        bool droppedBool = false;
        readRawDouble(stream, droppedDouble);
        readRawInt32(stream, droppedInt);
        readRawInt32(stream, droppedInt);
        readRawBool8(stream, droppedBool);
        readRawBool8(stream, droppedBool);
    }
    // Version 4 added this flag; for versions 1 to 3 the caller's value stays.
    if (version > 3)
        readRawBool8(stream, o.m_joinDomainJumps);
    const bool matched = optionLegacyEnd(stream, "KwOptionGraph4");
    if (!optionWhole(stream))
        return false;
    o.m_frDivisions = qBound(50, int(divisions), 500);
    o.m_dpArea = qBound(0, int(area), 10);
    options = o;
    return matched;
}
