#include "equation/richtext/kwrichtextdocument.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QTextEdit>

namespace {

// A resource file of the program is small; anything larger is no resource of ours.
constexpr qint64 maximumResourceBytes = 32 * 1024 * 1024;

QImage placeholderImage()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The payload of a "data:" address, as Qt decodes it: everything after the first comma,
// base64 when the header ends in ";base64", else percent-decoded.
bool decodeDataUrl(const QUrl &url, QByteArray *payload)
{
    QByteArray data = QByteArray::fromPercentEncoding(
        url.url(QUrl::FullyEncoded | QUrl::RemoveScheme).toLatin1());
    const int comma = data.indexOf(',');
    if (comma < 0)
        return false;
    *payload = data.mid(comma + 1);
    const QByteArray header = data.left(comma).trimmed().toLower();
    if (header.endsWith(";base64"))
        *payload = QByteArray::fromBase64(*payload);
    return true;
}

// The bytes of a "qrc:" resource; empty when there is none.
QByteArray resourceBytes(const QUrl &url)
{
    QFile file(QLatin1Char(':') + url.path());
    if (file.size() > maximumResourceBytes || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray bytesOf(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        QByteArray payload;
        return decodeDataUrl(url, &payload) ? payload : QByteArray();
    }
    return resourceBytes(url);
}

// The image the bytes hold, when its size is within the limits.
QImage imageFrom(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > KwRichTextDocument::maximumImageSide
        || size.height() > KwRichTextDocument::maximumImageSide
        || qint64(size.width()) * size.height() > KwRichTextDocument::maximumImagePixels) {
        qWarning("KwRichTextDocument: image of %dx%d refused", size.width(), size.height());
        return QImage();
    }
    return reader.read();
}

} // namespace

KwRichTextDocument::KwRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

bool KwRichTextDocument::isResolvable(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

QVariant KwRichTextDocument::resolveResource(int type, const QUrl &url)
{
    QByteArray bytes;
    if (isResolvable(url))
        bytes = bytesOf(url);
    else
        qDebug() << "KwRichTextDocument: resource not read" << url.toString().left(80);
    if (type == QTextDocument::ImageResource) {
        const QImage image = imageFrom(bytes);
        return image.isNull() ? placeholderImage() : image;
    }
    return bytes;
}

void KwRichTextDocument::install(QTextEdit *edit)
{
    if (!edit || qobject_cast<KwRichTextDocument *>(edit->document()))
        return;
    // The edit deletes the document it made itself when given another.
    edit->setDocument(new KwRichTextDocument(edit));
}

QVariant KwRichTextDocument::loadResource(int type, const QUrl &name)
{
    // Qt names a ":/" image by its "qrc:" address; a relative name stays relative.
    const QVariant value = resolveResource(type, name);
    // Kept until the document is cleared, so a picture is decoded once, not per paint.
    addResource(type, name, value);
    return value;
}
