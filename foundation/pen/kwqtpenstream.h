#pragma once

class QBrush;
class QColor;
class QDataStream;
class QFont;
class QPen;

// Qt's data-stream readers of QPen and QBrush trust the counts they find (dash
// patterns, gradient stops) and reserve storage for them before reading, so damaged
// bytes can bring the program down. These check the whole structure against the bytes
// left first, then let Qt read it. A structure that cannot be right (a count beyond the
// data, a texture brush, whose image carries no length) marks the stream ReadCorruptData
// and leaves the target unchanged, and so does a colour whose model byte names no colour
// model (Qt takes it as it comes), a pen whose width is negative or whose width, miter
// limit, dashes or dash offset are not finite numbers, and a pen of more than 256 dashes.
// Streams of data-stream version 7 or later (QSettings writes its "@Variant" values in
// version 7, the drawings' streams are version 12 and later).
bool readQtPen(QDataStream &stream, QPen &pen);
// Any data-stream version.
bool readQtColor(QDataStream &stream, QColor &colour);
bool readQtBrush(QDataStream &stream, QBrush &brush);
// Qt's font reader reserves storage for the family list by its count (versions 19 and
// later) before reading it; this reads the list with its count checked against the bytes
// left. Any data-stream version, the same bytes as Qt's reader.
bool readQtFont(QDataStream &stream, QFont &font);
// A font of a drawing's stream as readQtFont reads it, then as its record text gives it
// back (fontThroughText): what the text cannot hold (spacing, stretch) would change on
// the next Save and Open, and a size no dialog gives becomes the default size.
bool readFontThroughText(QDataStream &stream, QFont &font);
