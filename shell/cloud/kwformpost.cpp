/*
 * Encodes, sends and reads the services' form posts, and bounds how much of a reply is kept in
 * memory. post() puts limitSize() on its reply, which moves arriving bytes into a ReplyBody child;
 * readBody() later joins them with what is left in Qt's buffer. A reply that grows too large is
 * marked by a property and aborted, and the mark makes failed() true and readBody() empty. Callers
 * ask for failure and status first and then call finish(), which schedules the deletion.
 */
#include "shell/cloud/kwformpost.h"

#include "shell/app/kwapplication.h"
#include "shell/mainwindow/kwnetworkproxy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <atomic>

namespace KwFormPost {

QByteArray body(const Fields &fields)
{
    QByteArray out;
    for (const auto &field : fields) {
        if (!out.isEmpty())
            out += '&';
        // Name and value are encoded apart from the joining signs, which stay unambiguous: name
        // a&b with value 1=2 becomes a%26b=1%3D2.
        out += field.first.toUtf8().toPercentEncoding();
        out += '=';
        out += field.second.toUtf8().toPercentEncoding();
    }
    return out;
}

void prepareManager(QNetworkAccessManager *manager)
{
    auto *app = qobject_cast<KwApplication *>(QCoreApplication::instance());
    // Under an application object of another class the cast gives null, and the manager is left as
    // it is.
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
std::atomic<qint64> largestHeld{0};
// What the client's own reader keeps of a watched reply; Qt's buffer ahead of it is
// bounded by readAhead.
constexpr qint64 readAhead = 1024 * 1024;
const QString bodyName = QStringLiteral("kwReplyBody");

class ReplyBody : public QObject
{
public:
    // As a child of the reply it is deleted with it, and its name is how bodyOf() finds it.
    explicit ReplyBody(QObject *reply) : QObject(reply) { setObjectName(bodyName); }
    QByteArray data;
};

ReplyBody *bodyOf(QNetworkReply *reply)
{
    // ReplyBody declares no meta-object of its own, so the search is for a QObject by name; the
    // cast holds only while no other child of a reply uses that name.
    return static_cast<ReplyBody *>(reply->findChild<QObject *>(bodyName, Qt::FindDirectChildrenOnly));
}

void noteHeld(qint64 held)
{
    qint64 largest = largestHeld.load();
    // A failed exchange loads the value another thread stored into largest, so the loop ends once
    // that value is at least held.
    while (held > largest && !largestHeld.compare_exchange_weak(largest, held)) {
    }
}

void abortTooLarge(QNetworkReply *reply, qint64 size)
{
    if (reply->property(tooLargeProperty).toBool())
        return;
    qWarning("KwFormPost: a reply of %lld bytes or more from %s abandoned (limit %lld)", size,
             qPrintable(reply->url().host()), maximumReplyBytes);
    // Marked before abort(), which emits finished: the handlers of that signal must already see
    // the reply as failed.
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
        // A reply without a length header gives 0 here and is caught by the count of arriving
        // bytes instead.
        const qint64 announced =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maximumReplyBytes)
            abortTooLarge(reply, announced);
    });
    // Read as it arrives, so that the size is counted on what is kept.
    reply->setReadBufferSize(readAhead);
    auto *body = new ReplyBody(reply);
    QObject::connect(reply, &QNetworkReply::readyRead, body, [reply, body] {
        if (reply->property(tooLargeProperty).toBool())
            return;
        body->data += reply->readAll();
        noteHeld(body->data.size() + reply->bytesAvailable());
        if (body->data.size() > maximumReplyBytes) {
            abortTooLarge(reply, body->data.size());
            // body still exists after the abort, since finish() only schedules the reply's
            // deletion; its bytes are freed at once.
            body->data = QByteArray();
        }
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
    // Redirects are not followed, so a 302 arrives here and fails, as does the 0 of a request that
    // got no status.
    return status < 200 || status > 299;
}

QByteArray readBody(QNetworkReply *reply)
{
    // What arrived of a reply abandoned for its size is not kept.
    if (reply->property(tooLargeProperty).toBool())
        return QByteArray();
    QByteArray data;
    // The swap empties the child, so the bytes are neither copied nor returned by a second call.
    if (ReplyBody *body = bodyOf(reply))
        data.swap(body->data);
    data += reply->readAll();
    noteHeld(data.size());
    return data;
}

QByteArray finish(QNetworkReply *reply)
{
    const QByteArray data = readBody(reply);
    if (QNetworkAccessManager *manager = reply->manager())
        manager->deleteLater();
    reply->deleteLater();
    return data;
}

qint64 largestReplyHeld()
{
    return largestHeld.load();
}

void resetLargestReplyHeld()
{
    largestHeld.store(0);
}

} // namespace KwFormPost
