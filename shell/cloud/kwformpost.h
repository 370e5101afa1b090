#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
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

// No answer of the services (nor a downloaded picture) is longer: a longer one is
// abandoned as it arrives, so a lying server cannot fill the memory.
constexpr qint64 maximumReplyBytes = 32 * 1024 * 1024;

// name=value pairs joined by "&", UTF-8, percent-encoded ("+" in a value becomes %2B).
QByteArray body(const Fields &fields);
// A new manager with the given parent, handed to the application's proxy handling.
QNetworkAccessManager *newManager(QObject *parent);
// Hands manager to the application's proxy handling, when the application has one.
void prepareManager(QNetworkAccessManager *manager);
// Posts fields to url; the request is abandoned after timeout milliseconds without data.
// Nothing is sent, and the result is null, when url is empty (no service address set).
QNetworkReply *post(QNetworkAccessManager *manager, const QUrl &url, const Fields &fields,
                    int timeout);
// A request that follows no redirect (the answer of a 3xx is no reply).
QNetworkRequest request(const QUrl &url, int timeout);
// Watches reply's size: one announced or grown beyond maximumReplyBytes is aborted. The
// body is taken as it arrives and kept for readBody().
void limitSize(QNetworkReply *reply);
// The reply's HTTP status, 0 when no answer arrived.
int httpStatus(QNetworkReply *reply);
// True when the request failed: no answer, a network error, a proxy refusal, a status
// outside 2xx (redirects included) or a reply over maximumReplyBytes.
bool failed(QNetworkReply *reply);
// The body of a finished reply; empty for a reply abandoned for its size.
QByteArray readBody(QNetworkReply *reply);
// Reads the body and schedules reply and manager for deletion.
QByteArray finish(QNetworkReply *reply);

// The most bytes of one reply this process has held since the last reset, counted where
// the body is read (as it arrives after limitSize(), and by readBody()): what a lying
// server could make the client keep.
qint64 largestReplyHeld();
void resetLargestReplyHeld();

} // namespace KwFormPost
