/*
 * Serves HTTP on the loopback interface for tests and keeps the requests it has let through.
 * Socket signals drive it, so it needs a running event loop: arriving bytes gather in a buffer per
 * socket, and each complete request cut from it is recorded, given to the handler and answered.
 * Streamed bodies go out in pieces as the socket drains. The per-socket buffers and stream counts
 * last until the socket disconnects.
 */
#include "kwtesthttpserver.h"

#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

// The first pair wins when a name repeats. A missing name compares equal to an empty value;
// hasField tells the two apart.
QString KwTestHttpServer::Request::field(const QString &name) const
{
    for (const auto &pair : form) {
        if (pair.first == name)
            return pair.second;
    }
    return QString();
}

bool KwTestHttpServer::Request::hasField(const QString &name) const
{
    for (const auto &pair : form) {
        if (pair.first == name)
            return true;
    }
    return false;
}

KwTestHttpServer::KwTestHttpServer(QObject *parent)
    : QTcpServer(parent)
{
    // readFrom calls the handler unchecked, so one is set from the start.
    m_handler = [](const Request &) { return Response(); };
}

bool KwTestHttpServer::start()
{
    // Port 0 lets the system pick a free port, so baseAddress is usable only after this succeeds.
    return listen(QHostAddress::LocalHost, 0);
}

QString KwTestHttpServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort());
}

void KwTestHttpServer::requireProxyLogin(const QString &user, const QString &password)
{
    // Basic credentials travel as Latin-1, as Qt's network layer sends them.
    m_proxyLogin = "Basic " + (user + QLatin1Char(':') + password).toLatin1().toBase64();
}

// Requests refused for their proxy login are not recorded, so they do not count here.
int KwTestHttpServer::count(const QString &action) const
{
    int n = 0;
    for (const Request &request : m_requests) {
        if (request.field(QStringLiteral("action")) == action)
            ++n;
    }
    return n;
}

QVector<QPair<QString, QString>> KwTestHttpServer::parseForm(const QByteArray &body)
{
    QVector<QPair<QString, QString>> form;
    // Splitting an empty body would give one empty piece, and so a nameless field.
    if (body.isEmpty())
        return form;
    for (QByteArray pair : body.split('&')) {
        // Before percent-decoding, so that an encoded plus (%2B) stays a plus.
        pair.replace('+', ' ');
        // Only the first equals sign divides: "k=a=b" gives "a=b", and a bare "k" an empty value.
        const int equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        form.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                     QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return form;
}

void KwTestHttpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { streamMore(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        m_streaming.remove(socket);
        // Deferred, because the socket is still emitting its signal.
        socket->deleteLater();
    });
}

void KwTestHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Every complete request in the buffer, in order; a partial one waits for more data.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // Nothing is removed until the whole body is there, so the headers are parsed again on the
        // next data. With headerEnd 100 and length 20, 124 bytes are needed.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        request.path = QUrl(QString::fromLatin1(request.target)).path();
        request.form = parseForm(request.body);

        if (!m_proxyLogin.isEmpty() && request.headers.value("proxy-authorization") != m_proxyLogin) {
            ++m_proxyRefusals;
            Response refusal;
            refusal.status = 407;
            reply(socket, refusal, "Proxy-Authenticate: Basic realm=\"kwtest\"\r\n");
            continue;
        }
        // Recorded before the handler runs, so a handler that calls count sees the current request
        // included.
        m_requests.append(request);
        const Response response = m_handler(request);
        emit requestReceived();
        if (response.answer)
            reply(socket, response);
    }
}

void KwTestHttpServer::reply(QTcpSocket *socket, const Response &response,
                             const QByteArray &extraHeaders)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // Zero still counts as streamed; only a negative number sends response.body.
    const bool streamed = response.streamBytes >= 0;
    if (response.announceLength)
        out += "Content-Length: "
            + QByteArray::number(streamed ? response.streamBytes : qint64(response.body.size()))
            + "\r\n";
    else
        out += "Connection: close\r\n";
    out += extraHeaders;
    out += response.headers;
    out += "\r\n";
    if (!streamed)
        out += response.body;
    socket->write(out);
    // Without a length, closing marks the end of the body; pending bytes are written first.
    if (!streamed && !response.announceLength)
        socket->disconnectFromHost();
    if (streamed) {
        // Must come before streamMore, which ignores sockets without an entry.
        m_streaming.insert(socket, response.streamBytes);
        streamMore(socket);
    }
}

void KwTestHttpServer::streamMore(QTcpSocket *socket)
{
    auto left = m_streaming.find(socket);
    if (left == m_streaming.end())
        return;
    constexpr qint64 chunk = 256 * 1024;
    static const QByteArray filler(int(chunk), 'x');
    // Limits what is queued to about 1 MiB; bytesWritten resumes the rest. 600 KiB goes out as
    // 256, 256 and 88 KiB.
    while (*left > 0 && socket->bytesToWrite() < 4 * chunk) {
        const qint64 n = qMin(*left, chunk);
        socket->write(filler.constData(), n);
        *left -= n;
    }
    if (*left <= 0) {
        m_streaming.erase(left);
        socket->disconnectFromHost();
    }
}
