#pragma once

#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the image behind a web page fragment's image address, one address at a time,
// and keeps the bytes of the last download. Only http and https addresses are fetched; a
// "data:" address is decoded in place; any other address is ignored.
class KwImageDownloader : public QObject
{
    Q_OBJECT

public:
    explicit KwImageDownloader(QObject *parent = nullptr);
    ~KwImageDownloader() override;

    void download(const QString &url);
    QByteArray data() const { return m_data; }

    int timeout() const { return m_timeout; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    // The bytes of a "data:" address (base64 or percent-encoded); false when it is not one.
    static bool decodeDataUrl(const QString &url, QByteArray *bytes);

signals:
    void complete();

public slots:
    void fileDownloaded(QNetworkReply *reply);

private:
    QNetworkAccessManager *m_manager = nullptr;
    QByteArray m_data;
    int m_timeout = KwServiceEndpoints::defaultTimeout;
};
