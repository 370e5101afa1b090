/*
 * Checks a downloader that fetches http addresses from a server, decodes data addresses itself and
 * ignores others with a warning. Each finished download emits complete(), after which data() holds
 * the bytes. One object serves several downloads and data() holds one result at a time, so it has
 * to be read before the next one finishes.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"

#include "shell/cloud/kwimagedownloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// The buffer writes straight into bytes and has to be open before save(). PNG loses nothing, so a
// pixel read back later has exactly this colour.
QByteArray pngBytes(const QColor &colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}

class TstImageDownloader : public QObject
{
    Q_OBJECT

private slots:
    void downloadsOverHttp()
    {
        KwTestHttpServer server;
        QVERIFY(server.start());
        const QByteArray png = pngBytes(Qt::red);
        server.setHandler([&](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response;
            response.contentType = "image/png";
            // Other paths get a plain text with status 404 under the same image type, so only the
            // bytes can show that it is no picture.
            response.body = request.path == "/pic.png" ? png : QByteArray("no such page");
            response.status = request.path == "/pic.png" ? 200 : 404;
            return response;
        });
        KwImageDownloader downloader;
        QSignalSpy complete(&downloader, &KwImageDownloader::complete);
        downloader.download(server.baseAddress() + "pic.png");
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(downloader.data(), png);
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(QImage::fromData(downloader.data()).pixelColor(1, 1), QColor(Qt::red));

        // A page that is not an image gives a null image, passed on all the same.
        downloader.download(server.baseAddress() + "missing");
        // complete() comes for the failed page as well, so a caller waiting for it is not left
        // hanging.
        QTRY_COMPARE(complete.count(), 2);
        QVERIFY(QImage::fromData(downloader.data()).isNull());
    }

    // The server answers with the path asked for, which tells the two results apart.
    void twoDownloadsCompleteTwice()
    {
        KwTestHttpServer server;
        QVERIFY(server.start());
        server.setHandler([](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response;
            response.body = request.path.toUtf8();
            return response;
        });
        KwImageDownloader downloader;
        QStringList seen;
        // The bytes are read inside the signal, while they still belong to the download that just
        // finished.
        connect(&downloader, &KwImageDownloader::complete,
                [&] { seen << QString::fromUtf8(downloader.data()); });
        downloader.download(server.baseAddress() + "one");
        downloader.download(server.baseAddress() + "two");
        QTRY_COMPARE(seen.size(), 2);
        // The two replies may arrive in either order.
        seen.sort();
        QCOMPARE(seen, QStringList({"/one", "/two"}));
    }

    void dataAddressDecodedInPlace_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = pngBytes(Qt::blue);
        QTest::newRow("base64 PNG") << "data:image/png;base64," + QString::fromLatin1(png.toBase64()) << png;
        // The first comma ends the header. In the rest %20 is a space and %2C a comma, so
        // "a%20b%2Cc" becomes "a b,c".
        QTest::newRow("percent-encoded") << "data:text/plain,a%20b%2Cc" << QByteArray("a b,c");
    }
    void dataAddressDecodedInPlace()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, bytes);
        KwImageDownloader downloader;
        QSignalSpy complete(&downloader, &KwImageDownloader::complete);
        downloader.download(url);
        // Compared without waiting: for a data address the signal has to come before download()
        // returns, so the spy must be connected first.
        QCOMPARE(complete.count(), 1);
        QCOMPARE(downloader.data(), bytes);
    }

    void otherAddressesIgnored_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/pic.png";
        QTest::newRow("no scheme") << "pic.png";
        QTest::newRow("broken data") << "data:image/png;base64,@@@";
    }
    void otherAddressesIgnored()
    {
        QFETCH(QString, url);
        KwImageDownloader downloader;
        QSignalSpy complete(&downloader, &KwImageDownloader::complete);
        // The warning is required, since an expected message that does not come fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("KwImageDownloader::download: .*ignored"));
        downloader.download(url);
        // Gives a signal that arrives late the time to show up before the count is compared with
        // 0.
        QTest::qWait(50);
        QCOMPARE(complete.count(), 0);
        QVERIFY(downloader.data().isEmpty());
    }
};

KW_TEST_MAIN(TstImageDownloader)
#include "tst_imagedownloader.moc"
