#pragma once

#include <QtCore/QString>

class QImage;
class QMimeData;

// The system clipboard as the programs fill it. What the process put there is known
// again, so that the check of the clipboard for a graphic coming back from another
// program passes over the process's own copies (a picture copied with the green tick and
// not yet copied again elsewhere), also on platforms that cannot tell who owns the
// clipboard.
namespace KwClipboard {

void setImage(const QImage &image);
void setText(const QString &text);
// Takes data over, as QClipboard::setMimeData does.
void setMimeData(QMimeData *data);

// Whether the clipboard holds what this process put there: through the functions above,
// or (where the platform tells) through Qt's own widgets.
bool holdsOwnData();

} // namespace KwClipboard
