#pragma once

#include <QtCore/QString>

class KwDrawCollection;
class KwDrawWidget;
class KwFileVersion;
class QDataStream;

// The stream form of a drawing document below the file header: the "KwDrawCollection"
// block with one "KwDrawWidget" block per page, or the single page of an old "KwD4" /
// "KwD3" file. The window writes the header and the window state around it.
QDataStream &operator<<(QDataStream &stream, KwDrawCollection &collection);
// Expects a device that can seek. An unrecognised stream loads nothing. A collection
// block is read as one of a current drawing.
QDataStream &operator>>(QDataStream &stream, KwDrawCollection &collection);
QDataStream &operator<<(QDataStream &stream, KwDrawWidget &page);
QDataStream &operator>>(QDataStream &stream, KwDrawWidget &page);

namespace KwDrawFile {
// What the collection reader found.
enum class ReadResult { Collection, OldPage, OldKwD2, Unrecognised, Damaged };
// A collection block is read as of the version given, the file header's; an old "KwD4"
// or "KwD3" page as of its own generation.
ReadResult readCollection(QDataStream &stream, KwDrawCollection &collection,
                          const KwFileVersion &fileVersion);
// The refusal shown for a "KwD2" file.
QString kwd2Message();
}
