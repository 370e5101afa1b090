// The record and the stream forms of one annotation: the current tagged block, the
// record-version-4 block of newer files, and the raw layouts of version-4 and version-3
// drawings and old graphs. Every reader fills a copy and commits it only when the whole
// block was read; counts are checked against the bytes left before they drive a loop.
#include "text/annotation/kwannotation.h"

#include "text/annotation/kwscratchtext.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwpen.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QIODevice>
#include <QtGui/QPen>

#include <algorithm>
#include <new>

namespace {

// Shared by the current blocks and those of version-4 drawings, though the first store it as a Qt
// string and the second as a legacy string.
const QString annotationTag = QStringLiteral("KwAnnotation");
// Only readVersion4 compares its trailer with this; read() takes whatever string closes the block.
const QString annotationEndTag = QStringLiteral("/KwAnnotation/");
// A margin is a few pixels; a damaged one must not make a rectangle of millions.
constexpr int largestMargin = 10000;

bool streamOk(const QDataStream &stream)
{
    // QDataStream keeps its first error until it is reset, so one test after a run of reads covers
    // them all.
    return stream.status() == QDataStream::Ok;
}

// Whether count items of at least minBytes each can still be in the stream; a refused
// count marks the stream as read past its end.
bool countFits(QDataStream &stream, qint64 count, int minBytes)
{
    const QIODevice *device = stream.device();
    // A count of 1000 at 8 bytes needs 8000 bytes left. The product is in 64 bits, so a large
    // 32-bit count cannot wrap round to something small. Negative counts and streams without a
    // device are refused.
    const bool fits = device && count >= 0 && count * minBytes <= device->bytesAvailable();
    if (!fits) {
        qWarning("KwAnnotation: a count of %lld is more than the stream holds", count);
        stream.setStatus(QDataStream::ReadPastEnd);
    }
    return fits;
}

// Lines of an old text joined by "\r\n" with the final two characters cut.
QString joinedLines(const QStringList &lines)
{
    // The lines "ab" and "" join to "ab" plus a line break, and the cut leaves "ab". A text of two
    // characters or fewer is kept whole.
    QString text = lines.join(QStringLiteral("\r\n"));
    if (text.length() > 2)
        text.chop(2);
    return text;
}

// Old tips: every line followed by "\r\n", then all trailing line breaks cut.
QString tipLines(const QStringList &lines)
{
    // Old tips hold ten lines, unused ones included. "a", "", "b" and seven empty lines become
    // "a", an empty line and "b": breaks inside the text survive, those at its end go.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

bool readRawVector(QDataStream &stream, KwVector &v)
{
    double x = 0, y = 0;
    if (!readRawDouble(stream, x) || !readRawDouble(stream, y))
        return false;
    // Assigned only after both numbers were read, so a failed read leaves v as it was.
    v = KwVector(x, y);
    return true;
}

bool skipInts(QDataStream &stream, int count)
{
    qint32 dropped = 0;
    for (int i = 0; i < count; ++i) {
        if (!readRawInt32(stream, dropped))
            return false;
    }
    return true;
}

} // namespace

// The fields go out in exactly the order in which readCurrentFields takes them. A field added,
// moved or changed in width here alone would shift everything read after it.
bool KwAnnotation::write(QDataStream &stream) const
{
    stream << annotationTag << streamVersion;
    // The casts fix the width in the stream at 32 bits, whatever type the members have.
    stream << qint32(_type) << qint32(_ref) << _param << _anchorscreen;
    writeVector(stream, _anchorvector);
    stream << _defaultFont << _defaultFontColor;
    writeVector(stream, _anchorlogical);
    stream << _anchored << _source << qint32(_equationtype);
    // The count precedes the pairs, so the reader can check it against the bytes left before it
    // reserves room.
    stream << quint32(m_replacements.size());
    for (const KwAnnoReplace &pair : m_replacements)
        stream << pair.code << pair.replace;
    // The frame lives in RectPen; the flag of older blocks turned into a hidden frame on
    // reading, so blocks written now say the frame is there as RectPen has it.
    stream << _anchorshow << _active << qint32(_margin) << true << _selected;
    writeVector(stream, _rectcentre);
    writeVector(stream, _anchoroffset);
    stream << _zoom << _textHTML << qint32(_numLines) << _paramstr;
    _options.write(stream);
    // The flag keeps its place in the layout, although readCurrentFields shows every annotation it
    // reads whatever was stored.
    stream << _displayed << annotationEndTag;
    return true;
}

// Chooses the reader by the version byte after the tag. False means that the generation is not the
// current one or the block could not be read, and the annotation is then unchanged.
bool KwAnnotation::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    QString head;
    stream >> head;
    if (!streamOk(stream))
        return false;
    // Another string here is not an error: the annotation stays as it is and the call succeeds,
    // but the string has been taken from the stream.
    if (head != annotationTag)
        return true;
    qint8 version = 0;
    stream >> version;
    KwAnnotation copy;
    // Starting from this annotation's own values lets fields that an older block lacks keep what
    // they had.
    copy.takeStored(*this);
    bool read = true;
    // Qt's own readers of fonts and strings allocate what damaged counts ask for; a
    // block that makes them fail to allocate is refused like any other damaged block.
    try {
        if (version > 4)
            read = copy.readCurrentFields(stream);
        else if (version == 4)
            read = copy.readRecordVersion4(stream);
    } catch (const std::bad_alloc &) {
        qWarning("KwAnnotation::read: a damaged block asked for more memory than there is");
        stream.setStatus(QDataStream::ReadCorruptData);
        read = false;
    }
    if (!read || !streamOk(stream))
        return false;
    // Reached only with a good stream, so a block that breaks off halfway leaves nothing behind in
    // this annotation.
    takeStored(copy);
    return true;
}

// Writes straight into its own members and may stop half filled; read() therefore calls it on a
// copy.
bool KwAnnotation::readCurrentFields(QDataStream &stream)
{
    // The stream holds 32-bit numbers, so they are read into variables of just that width and
    // handed to the members at the end.
    qint32 type = 0, ref = 0, equationType = 0, margin = 0, lines = 0;
    stream >> type >> ref >> _param >> _anchorscreen;
    readVector(stream, _anchorvector);
    readFontThroughText(stream, _defaultFont);
    readQtColor(stream, _defaultFontColor);
    readVector(stream, _anchorlogical);
    stream >> _anchored >> _source >> equationType;
    quint32 count = 0;
    stream >> count;
    // A pair is two strings of at least a length field each.
    if (!streamOk(stream) || !countFits(stream, count, 8))
        return false;
    QVector<KwAnnoReplace> pairs;
    // Reserving is reasonable only after countFits: the count is by then at most an eighth of the
    // bytes left.
    pairs.reserve(int(count));
    for (quint32 i = 0; i < count && streamOk(stream); ++i) {
        KwAnnoReplace pair;
        stream >> pair.code >> pair.replace;
        pairs.append(pair);
    }
    stream >> _anchorshow >> _active >> margin >> _rectshow >> _selected;
    readVector(stream, _rectcentre);
    readVector(stream, _anchoroffset);
    stream >> _zoom >> _textHTML >> lines >> _paramstr;
    // The status is tested first, so the options are not read from a stream that has already
    // failed.
    if (!streamOk(stream) || !_options.read(stream))
        return false;
    // A block whose flag is false gets a frame pen of 0 points, which drawFrame leaves out.
    // write() later stores true with that pen, so the frame stays hidden after saving and reading
    // again.
    if (!_rectshow) {
        KwPen pen = _options.rectPen();
        pen.setPoints(0.0);
        _options.setRectPen(pen);
        _rectshow = true;
    }
    // Read only to move past it, then overruled: every annotation read is shown.
    stream >> _displayed;
    _displayed = true;
    QString trailer;
    // Takes the end tag off the stream so that whatever follows the block starts at the right
    // place.
    stream >> trailer;
    _type = type;
    _ref = ref;
    _equationtype = equationType;
    // A stored 25000 becomes 10000 and -3 becomes 0; placement() adds the margin to the text size
    // as plain integers.
    _margin = std::clamp(int(margin), 0, largestMargin);
    _numLines = lines;
    m_replacements = pairs;
    return streamOk(stream);
}

// The older block keeps its text as plain lines and its pens and brush in Qt's form. The lines are
// gathered first, but can become html only near the end, once the font and colour have been read.
// Like readCurrentFields, it runs on a copy.
bool KwAnnotation::readRecordVersion4(QDataStream &stream)
{
    qint32 n = 0;
    stream >> n;
    // A line takes at least 8 bytes: 4 for the length of its string and 4 for the number after it.
    if (!streamOk(stream) || !countFits(stream, n, 8))
        return false;
    QStringList lines;
    for (qint32 i = 0; i < n && streamOk(stream); ++i) {
        QString line;
        qint32 dropped = 0;
        // The number after each line is not kept, but it has to be read to reach the next line.
        stream >> line >> dropped;
        lines.append(line);
    }
    const QString text = joinedLines(lines);
    qint32 m = 0;
    stream >> m;
    if (!streamOk(stream) || !countFits(stream, m, 8))
        return false;
    QVector<KwAnnoReplace> pairs;
    for (qint32 i = 0; i < m && streamOk(stream); ++i) {
        KwAnnoReplace pair;
        stream >> pair.code >> pair.replace;
        pairs.append(pair);
    }
    qint32 type = 0, ref = 0, anchorType = 0, margin = 0, equationType = 0;
    stream >> _paramstr >> type >> ref >> _param;
    stream >> _anchored >> _anchorshow >> _displayed >> _active;
    _displayed = true;
    stream >> _anchorscreen;
    readVector(stream, _anchorlogical);
    stream >> anchorType;
    _options.editEquationOptions().setUseStandardFont(false);
    readVector(stream, _anchorvector);
    stream >> margin >> _rectshow >> _selected;
    readVector(stream, _rectcentre);
    readVector(stream, _anchoroffset);
    QPen anchorPen, rectPen;
    QBrush brush;
    // These readers report failure through their result, so it is tested here in addition to the
    // stream status checked below.
    if (!readQtPen(stream, anchorPen) || !readQtPen(stream, rectPen) || !readQtBrush(stream, brush))
        return false;
    QFont font;
    QColor colour;
    readFontThroughText(stream, font);
    readQtColor(stream, colour);
    bool moveWithPoint = _options.moveWithPoint();
    stream >> equationType >> moveWithPoint >> _source;
    _options.setMoveWithPoint(moveWithPoint);
    if (!streamOk(stream))
        return false;
    _options.setAnchorPen(anchorPen);
    _options.setRectPen(rectPen);
    _options.setRectBrush(brush);
    _options.setAnchorType(anchorType);
    _type = type;
    _ref = ref;
    _margin = std::clamp(int(margin), 0, largestMargin);
    _equationtype = equationType;
    _rectshow = true;
    m_replacements = pairs;
    // The block's font and colour go into the html only; _defaultFont and _defaultFontColor keep
    // the values the copy started with.
    _textHTML = KwScratchText::fromText(text, font, colour);
    debugLookAhead(stream, 32);
    QString trailer;
    stream >> trailer;
    return streamOk(stream);
}

// Reads the raw layout, in which strings, numbers and flags have their old widths and
// QDataStream's own operators would misread them. Unlike read(), it treats a different head as a
// failure.
bool KwAnnotation::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    QString head;
    if (!readLegacyString(stream, head) || head != annotationTag)
        return false;
    // The version decides how much follows: above 0 the main body, above 1 the flag for moving
    // with the point, above 2 the source. A block of version 2 thus goes from that flag straight
    // to its end tag.
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    KwAnnotation copy;
    copy.takeStored(*this);
    QString text;
    if (version > 0) {
        qint32 n = 0;
        // A line is at least a length byte and a number.
        if (!readRawInt32(stream, n) || !countFits(stream, n, 5))
            return false;
        QStringList lines;
        for (qint32 i = 0; i < n; ++i) {
            QString line;
            qint32 dropped = 0;
            if (!readLegacyString(stream, line) || !readRawInt32(stream, dropped))
                return false;
            lines.append(line);
        }
        text = joinedLines(lines);
        qint32 m = 0;
        // A pair needs at least 2 bytes here, one length byte for each of its two legacy strings.
        if (!readRawInt32(stream, m) || !countFits(stream, m, 2))
            return false;
        QVector<KwAnnoReplace> pairs;
        for (qint32 i = 0; i < m; ++i) {
            KwAnnoReplace pair;
            if (!readLegacyString(stream, pair.code) || !readLegacyString(stream, pair.replace))
                return false;
            pairs.append(pair);
        }
        copy.m_replacements = pairs;
        qint32 type = 0, ref = 0, anchorType = 0, margin = 0, equationType = 0;
        QPoint oldAnchor;
        // The pens and the brush start from the present options and are put back only after the
        // whole chain below has succeeded.
        KwPen anchorPen = copy._options.anchorPen();
        KwPen rectPen = copy._options.rectPen();
        QBrush rectBrush = copy._options.rectBrush();
        // The chain is the file layout itself: || works from left to right and stops at the first
        // failure. Reordering its terms would read the wrong bytes into every later field.
        if (!readLegacyString(stream, copy._paramstr) || !readRawInt32(stream, type)
            || !readRawInt32(stream, ref) || !readRawDouble(stream, copy._param)
            || !readRawBool8(stream, copy._anchored) || !readRawBool8(stream, copy._anchorshow)
            || !readRawBool8(stream, copy._displayed) || !readRawBool8(stream, copy._active)
            || !readLegacyPoint(stream, oldAnchor)
            || !readRawVector(stream, copy._anchorlogical) || !readRawInt32(stream, anchorType)
            || !readRawVector(stream, copy._anchorvector) || !readRawInt32(stream, margin)
            || !readRawBool8(stream, copy._rectshow) || !readRawBool8(stream, copy._selected)
            || !readRawVector(stream, copy._rectcentre)
            || !readRawVector(stream, copy._anchoroffset)
            || !readLegacyPen(stream, anchorPen) || !readLegacyPen(stream, rectPen)
            || !readLegacyBrush(stream, rectBrush)
            || !readLegacyTextFont(stream, copy._defaultFont, copy._defaultFontColor)
            || !readRawInt32(stream, equationType))
            return false;
        copy._displayed = true;
        copy._rectshow = true;
        copy._type = type;
        copy._ref = ref;
        // Old drawings kept screen positions in 22nds, y upwards, and margins in 25ths.
        copy._anchorscreen = QPointF(oldAnchor.x() / 22, oldAnchor.y() / -22);
        copy._anchorvector = KwVector(copy._anchorvector.x / 22.0, copy._anchorvector.y / -22.0);
        copy._options.setAnchorPen(anchorPen);
        copy._options.setRectPen(rectPen);
        copy._options.setRectBrush(rectBrush);
        copy._options.setAnchorType(anchorType);
        // Converted before it is clamped, so the limit applies to the new unit: 100 becomes 4, and
        // -30 becomes -1 and then 0.
        copy._margin = std::clamp(margin / 25, 0, largestMargin);
        copy._equationtype = equationType;
    }
    if (version > 1) {
        bool moveWithPoint = copy._options.moveWithPoint();
        if (!readRawBool8(stream, moveWithPoint))
            return false;
        copy._options.setMoveWithPoint(moveWithPoint);
    }
    if (version > 2 && !readLegacyString(stream, copy._source))
        return false;
    // Stands outside the version tests because the text may be empty but is still set. The invalid
    // QColor passes no colour; the one read from the block stays in _defaultFontColor.
    copy._textHTML = KwScratchText::fromText(text, copy._defaultFont, QColor());
    QString trailer;
    if (!readLegacyString(stream, trailer))
        return false;
    // The fields are taken over before the end tag is compared. A false from the last line can
    // therefore come with an annotation that is already filled.
    takeStored(copy);
    return trailer == annotationEndTag;
}

// Here the whole annotation is one tip block. Everything is read into local variables, and the
// members change only after the trailer has been read, so no copy is needed.
bool KwAnnotation::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    QString head;
    if (!readLegacyString(stream, head) || head != QLatin1String("KwTipInfo"))
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version <= 0)
        return false;
    QRect box;
    if (!readLegacyRect(stream, box))
        return false;
    QStringList lines;
    // The layout has a fixed ten lines and stores no count, so there is nothing to check against
    // the bytes left.
    for (int i = 0; i < 10; ++i) {
        QString line;
        qint32 dropped = 0;
        if (!readLegacyString(stream, line) || !readRawInt32(stream, dropped))
            return false;
        lines.append(line);
    }
    qint32 dropped = 0, ref = 0;
    QString droppedText;
    double param = 0;
    if (!readRawInt32(stream, dropped) || !readLegacyString(stream, droppedText)
        || !readRawInt32(stream, ref) || !readRawDouble(stream, param))
        return false;
    QString trailer;
    if (!readLegacyString(stream, trailer))
        return false;
    // The box serves only for its centre. Going through QRectF keeps the half: a box 5 wide from 0
    // has its centre at 2.5, where QRect would give 2.
    _rectcentre = KwVector(QRectF(box).center().x(), QRectF(box).center().y());
    _ref = ref;
    _param = param;
    _displayed = true;
    _active = true;
    // A tip block stores no font, so the html is made with the one this annotation already has.
    _textHTML = KwScratchText::fromText(tipLines(lines), _defaultFont, QColor());
    _options.editEquationOptions().setUseStandardFont(false);
    _options.editEquationOptions().setUseStandardFontSize(false);
    return trailer == QLatin1String("/KwTipInfo/");
}

// Reads the tip nested in an old graph annotation, which is shorter than the one readVersion3
// takes: after the lines come a single number and the end tag. It sets its members before
// comparing that tag, so readGraphAnnotation calls it on a copy.
bool KwAnnotation::readTipInfo(QDataStream &stream)
{
    QString head;
    if (!readLegacyString(stream, head) || head != QLatin1String("KwTipInfo"))
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version <= 0)
        return false;
    QRect box;
    if (!readLegacyRect(stream, box))
        return false;
    QStringList lines;
    for (int i = 0; i < 10; ++i) {
        QString line;
        qint32 dropped = 0;
        if (!readLegacyString(stream, line) || !readRawInt32(stream, dropped))
            return false;
        lines.append(line);
    }
    qint32 dropped = 0;
    QString trailer;
    if (!readRawInt32(stream, dropped) || !readLegacyString(stream, trailer))
        return false;
    _rectcentre = KwVector(QRectF(box).center().x(), QRectF(box).center().y());
    // This is still plain text, despite the member it goes into. readGraphAnnotation turns it into
    // html once it knows the font.
    _textHTML = tipLines(lines);
    _displayed = true;
    _active = true;
    return trailer == QLatin1String("/KwTipInfo/");
}

// The nested tip comes first and supplies the text and the centre. Of the long tail after it only
// the font, its colour and the logical anchor are kept; the rest is read to get past it.
bool KwAnnotation::readGraphAnnotation(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    QString head;
    if (!readLegacyString(stream, head) || head != QLatin1String("KwGAnnotation"))
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version <= 0)
        return false;
    KwAnnotation copy;
    copy.takeStored(*this);
    if (!copy.readTipInfo(stream))
        return false;
    bool flag = false;
    QString droppedText;
    QFont font = _defaultFont;
    QColor colour = _defaultFontColor;
    // The two flags share one variable because neither value is used. The skipped pieces still
    // have to match the layout byte for byte, or the font would be read from the wrong place.
    if (!readRawBool8(stream, flag) || !readRawBool8(stream, flag) || !skipInts(stream, 4)
        || !readLegacyString(stream, droppedText) || !skipInts(stream, 1)
        || !readLegacyTextFont(stream, font, colour) || !streamSkip(stream, 48))
        return false;
    // These blocks hold twice the size wanted: 24 becomes 12. A font sized in pixels reports -1
    // and is left alone, since a point size must be positive.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / 2);
    QPoint point;
    QRect rect;
    double value = 0;
    KwVector logical;
    // point and value are overwritten as the chain goes on; logical, at its end, is the one result
    // used.
    if (!readLegacyPoint(stream, point) || !readLegacyRect(stream, rect)
        || !readRawDouble(stream, value) || !readRawDouble(stream, value)
        || !readLegacyPoint(stream, point) || !skipInts(stream, 2)
        || !readRawDouble(stream, value) || !readRawDouble(stream, value) || !skipInts(stream, 5)
        || !readRawVector(stream, logical))
        return false;
    QString trailer;
    if (!readLegacyString(stream, trailer))
        return false;
    // Has to come before the assignments below, or the copy's older font, colour and logical
    // anchor would replace those just read.
    takeStored(copy);
    _defaultFont = font;
    _defaultFontColor = colour;
    _anchorlogical = logical;
    _displayed = true;
    _active = true;
    // Needs both steps above: the plain text arrives with the copy, and _defaultFont already holds
    // the halved font.
    _textHTML = KwScratchText::fromText(_textHTML, _defaultFont, QColor());
    _options.editEquationOptions().setUseStandardFont(false);
    _options.editEquationOptions().setUseStandardFontSize(false);
    return trailer == QLatin1String("/KwGAnnotation/");
}
