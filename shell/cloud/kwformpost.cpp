#include "shell/cloud/kwformpost.h"

#include "shell/app/kwapplication.h"
#include "shell/mainwindow/kwnetworkproxy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace KwFormPost {

QByteArray body(const Fields &fields)
{
    QByteArray out;
    for (const auto &field : fields) {
        if (!out.isEmpty())
            out += '&';
        out += field.first.toUtf8().toPercentEncoding();
        out += '=';
        out += field.second.toUtf8().toPercentEncoding();
    }
    return out;
}

void prepareManager(QNetworkAccessManager *manager)
{
    auto *app = qobject_cast<KwApplication *>(QCoreApplication::instance());
    if (app && app->proxy())
        app->proxy()->manage(manager);
}

QNetworkAccessManager *newManager(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    prepareManager(manager);
    return manager;
}

namespace {
const char *const tooLargeProperty = "kwTooLarge";

void abortTooLarge(QNetworkReply *reply, qint64 size)
{
    if (reply->property(tooLargeProperty).toBool())
        return;
    qWarning("KwFormPost: a reply of %lld bytes or more from %s abandoned (limit %lld)", size,
             qPrintable(reply->url().host()), maximumReplyBytes);
    reply->setProperty(tooLargeProperty, true);
    reply->abort();
}
} // namespace

QNetworkRequest request(const QUrl &url, int timeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeout);
    return request;
}

void limitSize(QNetworkReply *reply)
{
    if (!reply)
        return;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const qint64 announced =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maximumReplyBytes)
            abortTooLarge(reply, announced);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         if (received > maximumReplyBytes)
                             abortTooLarge(reply, received);
                     });
}

QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, const Fields &fields,
                    int timeout)
{
    if (url.isEmpty())
        return nullptr;
    QNetworkRequest form = request(url, timeout);
    form.setHeader(QNetworkRequest::ContentTypeHeader,
                   QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = manager->post(form, body(fields));
    limitSize(reply);
    return reply;
}

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool failed(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError || reply->property(tooLargeProperty).toBool())
        return true;
    const int status = httpStatus(reply);
    return status < 200 || status > 299;
}

QByteArray finish(QNetworkReply *reply)
{
    // What arrived of a reply abandoned for its size is not kept.
    const QByteArray data =
        reply->property(tooLargeProperty).toBool() ? QByteArray() : reply->readAll();
    if (QNetworkAccessManager *manager = reply->manager())
        manager->deleteLater();
    reply->deleteLater();
    return data;
}

} // namespace KwFormPost
