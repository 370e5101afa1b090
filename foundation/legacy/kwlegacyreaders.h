#pragma once

#include <QtCore/QtGlobal>
#include <QtGui/QColor>

class KwPen;
class QBrush;
class QDataStream;
class QFont;
class QPen;
class QPoint;
class QRect;
class QString;

// Readers of the raw structures that files of the older Windows program hold. Multi-byte
// values lie little-endian in those files, except the rectangle, whose four integers use
// the stream's own byte order.
//
// These files come from outside, so every reader first checks that its whole structure
// (or the length a prefix announces) is still in the stream. A reader that cannot read
// returns false, reads nothing further, marks the stream ReadPastEnd (or ReadCorruptData
// for a value that cannot be right) and leaves the target unchanged; the plain number
// readers set their target to 0. A stream whose status is no longer Ok reads nothing, so a
// loader may read a run of values and check the stream status once at the end.

bool readByte(QDataStream &stream, quint8 &value);
bool readRawInt16(QDataStream &stream, qint16 &value);
bool readRawUInt16(QDataStream &stream, quint16 &value);
bool readRawInt32(QDataStream &stream, qint32 &value);
bool readRawDouble(QDataStream &stream, double &value);
bool readRawBool8(QDataStream &stream, bool &value);
// Four bytes of which only the first (lowest) counts.
bool readRawBool32(QDataStream &stream, bool &value);

bool readLegacyPoint(QDataStream &stream, QPoint &point);
// left, top, right, bottom
bool readLegacyRect(QDataStream &stream, QRect &rect);
bool readLegacyColorBGRA(QDataStream &stream, QColor &colour);
// red, green, blue, one unused byte; always opaque
bool readLegacyColorRef(QDataStream &stream, QColor &colour);
// Style 54 was "no brush"; every other style is solid.
bool readLegacyBrush(QDataStream &stream, QBrush &brush);
bool readLegacySolidBrush(QDataStream &stream, QBrush &brush);
// Width stored in hundredths of a millimetre.
bool readLegacyQPen(QDataStream &stream, QPen &pen);
// Width stored in 47ths of a pixel.
bool readOldLegacyQPen(QDataStream &stream, QPen &pen);
bool readLegacyPen(QDataStream &stream, KwPen &pen);
bool readOldLegacyPen(QDataStream &stream, KwPen &pen);
// The point size honours the setting "KwD4TextConvert" (a factor, default 1).
bool readLegacyTextFont(QDataStream &stream, QFont &font, QColor &colour);
bool readLegacyLogFont(QDataStream &stream, QFont &font, QColor &colour);

// The variable-length prefix of old files: a byte, widening to 16, 32 and 64 bits.
bool readLegacyStringLength(QDataStream &stream, quint64 &length);
// Strings of 10000 bytes or more are stepped over, never held, and read as empty.
bool readLegacyString(QDataStream &stream, QString &text);

// Old line-style codes 32800-32811; any other code gives Qt's default pen. The colour is
// set in every case.
QPen penFromOldStyleCode(int code, const QColor &colour);

// Reads and discards count bytes; counts of 10000 or more are refused and skip nothing.
bool streamSkip(QDataStream &stream, qint64 count);
// Moves the device back by count bytes. A negative count, or one that would pass the
// start, fails and leaves the device where it was.
bool streamSeekBack(QDataStream &stream, qint64 count);
qint64 logStreamPosition(QDataStream &stream);
// Logs up to count bytes ahead (count below 10000) without moving the stream.
void debugLookAhead(QDataStream &stream, int count);
// Searches the next 500000 bytes for the tag. With first false, stops at the last bare
// tag before the first "/tag/" marker. On success the device stands one byte before the
// tag (on its length prefix); on failure it stands after the bytes searched.
bool seekToTag(QDataStream &stream, const QString &tag, bool first);
