#pragma once

#include "kwtesthttpserver.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The maker's two web services as the clients speak to them, on a KwTestHttpServer:
// "graphicsDatabase.php" (actions "update", "get", "delete", "list") and
// "optionsDatabase.php" ("getopt", "updateopt"), kept in memory.
class KwTestCloudService : public QObject
{
    Q_OBJECT

public:
    // A stored graphic: the form fields of its last "update".
    using Graphic = QMap<QString, QString>;
    struct Options
    {
        QString synctime;
        QStringList parts; // "options", "options1", ...
    };

    explicit KwTestCloudService(QObject *parent = nullptr);

    bool start() { return m_server.start(); }
    KwTestHttpServer &server() { return m_server; }
    QString baseAddress() const { return m_server.baseAddress(); }

    QMap<QString, Graphic> graphics;        // by id
    QMap<QString, Options> options;         // by owner/user/product
    int pageSize = 100;                     // ids per list page
    QSet<QString> silentActions;            // actions that get no answer at all
    QSet<QString> failingActions;           // actions answered with status 500

    // A graphic as the client would have posted it.
    void addGraphic(const QString &id, const QString &owner, qint64 created,
                    const QString &data = QStringLiteral("D"));
    // The answer of "get" for a stored graphic.
    QString recordReply(const QString &id) const;
    static QString optionsKey(const QString &owner, const QString &user, const QString &product);

private:
    KwTestHttpServer::Response handle(const KwTestHttpServer::Request &request);
    KwTestHttpServer::Response handleGraphics(const KwTestHttpServer::Request &request);
    KwTestHttpServer::Response handleOptions(const KwTestHttpServer::Request &request);

    KwTestHttpServer m_server;
};
