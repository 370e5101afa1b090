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

QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, const Fields &fields,
                    int timeout)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeout);
    return manager->post(request, body(fields));
}

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool failed(QNetworkReply *reply)
{
    return reply->error() != QNetworkReply::NoError;
}

QByteArray finish(QNetworkReply *reply)
{
    const QByteArray data = reply->readAll();
    if (QNetworkAccessManager *manager = reply->manager())
        manager->deleteLater();
    reply->deleteLater();
    return data;
}

} // namespace KwFormPost
