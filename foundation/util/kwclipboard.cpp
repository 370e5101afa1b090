#include "foundation/util/kwclipboard.h"

#include <QtCore/QCoreApplication>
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

// The format that names the program a picture on the clipboard comes from, so that
// another window of the program, another process, knows it too.
const QString programFormat = QStringLiteral("application/x-norvane-program");

QByteArray programName()
{
    return QCoreApplication::applicationName().toUtf8();
}

} // namespace

void KwClipboard::setImage(const QImage &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *data = new QMimeData;
    data->setImageData(image);
    data->setData(programFormat, programName());
    clipboard->setMimeData(data);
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
    if (!data)
        return false;
    return data == lastPut().data()
           || (data->hasFormat(programFormat) && data->data(programFormat) == programName());
}
