/*
 * Turns an image address into bytes kept in m_data. A "data:" address is decoded on the spot,
 * while http and https addresses go through one network manager, made at the first fetch and then
 * reused. Both ways end in complete(), after a failed fetch as well, but an ignored address emits
 * nothing.
 */
#include "shell/cloud/kwimagedownloader.h"

#include "shell/cloud/kwformpost.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

KwImageDownloader::KwImageDownloader(QObject *parent)
    : QObject(parent)
{
}

KwImageDownloader::~KwImageDownloader()
{
    // Deferred, because the downloader may be destroyed by a receiver of complete() while the
    // manager is still emitting finished().
    if (m_manager)
        m_manager->deleteLater();
}

bool KwImageDownloader::decodeDataUrl(const QString &url, QByteArray *bytes)
{
    if (!url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    const int comma = url.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // For "data:image/png;base64,QUJD" the comma is at 21, so the header is the 16 characters
    // "image/png;base64" and the payload decodes to "ABC".
    const QString header = url.mid(5, comma - 5);
    // Percent escapes go first: a base64 payload may carry "%3D" for "=", which the strict decoder
    // would reject.
    const QByteArray payload = QByteArray::fromPercentEncoding(url.mid(comma + 1).toLatin1());
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        const auto decoded = QByteArray::fromBase64Encoding(
            payload, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
            return false;
        *bytes = decoded.decoded;
    } else {
        *bytes = payload;
    }
    return true;
}

void KwImageDownloader::download(const QString &url)
{
    if (url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        QByteArray bytes;
        if (!decodeDataUrl(url, &bytes)) {
            qWarning("KwImageDownloader::download: undecodable data address ignored");
            return;
        }
        m_data = bytes;
        // Emitted before download() returns, so receivers must be connected beforehand.
        emit complete();
        return;
    }
    const QUrl address(url, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning("KwImageDownloader::download: ignored address of scheme \"%s\"",
                 qPrintable(scheme));
        return;
    }
    if (!m_manager) {
        // No parent: the manager is released by deferred deletion when the downloader goes.
        m_manager = new QNetworkAccessManager();
        connect(m_manager, &QNetworkAccessManager::finished, this,
                &KwImageDownloader::fileDownloaded);
        KwFormPost::prepareManager(m_manager);
    }
    KwFormPost::limitSize(m_manager->get(KwFormPost::request(address, m_timeout)));
}

void KwImageDownloader::fileDownloaded(QNetworkReply *reply)
{
    // An error page, a redirect or a picture over the size limit is no picture.
    const bool failed = KwFormPost::failed(reply);
    const QByteArray body = KwFormPost::readBody(reply);
    // Emptied on failure, so that the previous picture is not taken for this one.
    m_data = failed ? QByteArray() : body;
    reply->deleteLater();
    emit complete();
}
