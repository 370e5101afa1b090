#include "foundation/util/kwclipboard.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

// The data last put on the clipboard by the process; the clipboard deletes it when
// anything else (here or in another program) replaces it, which clears the pointer.
QPointer<QMimeData> &lastPut()
{
    static QPointer<QMimeData> data;
    return data;
}

void remember(QClipboard *clipboard)
{
    lastPut() = const_cast<QMimeData *>(clipboard->mimeData());
}

} // namespace

void KwClipboard::setImage(const QImage &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    remember(clipboard);
}

void KwClipboard::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    remember(clipboard);
}

void KwClipboard::setMimeData(QMimeData *data)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    remember(clipboard);
}

bool KwClipboard::holdsOwnData()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard())
        return true;
    const QMimeData *data = clipboard->mimeData();
    return data && data == lastPut().data();
}
