#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QUrl;

// The one request form of the services: a URL-encoded POST, each request on a manager of
// its own that the application's proxy handling has prepared.
namespace KwFormPost {

// The services' replies: fields of a record separated by fieldSeparator, records by
// recordSeparator.
inline const QString fieldSeparator = QStringLiteral("***,***");
inline const QString recordSeparator = QStringLiteral("***!***");


using Fields = QVector<QPair<QString, QString>>;

// name=value pairs joined by "&", UTF-8, percent-encoded ("+" in a value becomes %2B).
QByteArray body(const Fields &fields);
// A new manager with the given parent, handed to the application's proxy handling.
QNetworkAccessManager *newManager(QObject *parent);
// Hands manager to the application's proxy handling, when the application has one.
void prepareManager(QNetworkAccessManager *manager);
// Posts fields to url; the request is abandoned after timeout milliseconds without data.
QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, const Fields &fields,
                    int timeout);
// The reply's HTTP status, 0 when no answer arrived.
int httpStatus(QNetworkReply *reply);
// True when the request failed: no answer, an error status or a proxy refusal.
bool failed(QNetworkReply *reply);
// Reads the body and schedules reply and manager for deletion.
QByteArray finish(QNetworkReply *reply);

} // namespace KwFormPost
