#pragma once

#include <QtCore/QString>

class QImage;
class QMimeData;

// The system clipboard as the programs fill it. What the process put there is known
// again, and a picture names the program it comes from, so that the check of the
// clipboard for a graphic coming back from another program passes over the program's own
// copies (a picture copied with the green tick, in this window or another window of the
// program, and not yet copied again elsewhere), also on platforms that cannot tell who
// owns the clipboard.
namespace KwClipboard {

void setImage(const QImage &image);
void setText(const QString &text);
// Takes data over, as QClipboard::setMimeData does.
void setMimeData(QMimeData *data);

// Whether the clipboard holds what this process put there (through the functions above,
// or, where the platform tells, through Qt's own widgets) or a picture another process of
// the same program put there.
bool holdsOwnData();

} // namespace KwClipboard
