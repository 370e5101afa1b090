#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtNetwork/QTcpServer>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests of the network clients.
// It reads requests (keep-alive, Content-Length bodies, URL-encoded forms), records them,
// and answers through the handler. It can also act as an HTTP proxy that demands a login:
// requests then carry an absolute address and are refused with 407 until they bring the
// expected Basic credentials.
class KwTestHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;   // as sent: a path, or an absolute address through a proxy
        QString path;        // the path part of target
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QVector<QPair<QString, QString>> form; // the body's fields, in order

        QString field(const QString &name) const;
        bool hasField(const QString &name) const;
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        bool answer = true; // false: keep the connection open and never reply
        QByteArray headers; // further header lines, each ending in "\r\n"
        // When not negative: a body of this many filler bytes in place of body, written
        // as the connection drains, so a huge reply costs the server no memory.
        qint64 streamBytes = -1;
        // false: no Content-Length; the body ends when the server closes the connection.
        bool announceLength = true;
    };

    using Handler = std::function<Response(const Request &)>;

    explicit KwTestHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1; false when that fails.
    bool start();
    QString baseAddress() const; // "http://127.0.0.1:<port>/"

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Demands "Proxy-Authorization: Basic" with these credentials from every request.
    void requireProxyLogin(const QString &user, const QString &password);

    const QList<Request> &requests() const { return m_requests; }
    // Requests whose form field "action" is action.
    int count(const QString &action) const;
    // Requests refused for want of a proxy login.
    int proxyRefusals() const { return m_proxyRefusals; }
    void clear() { m_requests.clear(); m_proxyRefusals = 0; }

    static QVector<QPair<QString, QString>> parseForm(const QByteArray &body);

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket *socket);
    void reply(QTcpSocket *socket, const Response &response, const QByteArray &extraHeaders = {});
    void streamMore(QTcpSocket *socket);

    Handler m_handler;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QMap<QTcpSocket *, qint64> m_streaming; // filler bytes still to write
    QByteArray m_proxyLogin;
    int m_proxyRefusals = 0;
};
