#include "foundation/seams/kwurlopener.h"

#include "kwtest.h"

#include <QtTest/QtTest>

class TestUrlOpener : public QObject
{
    Q_OBJECT
private slots:
    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.org/new" << true;
        QTest::newRow("https upper case") << "HTTPS://example.org/x?y=1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http:///path" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("command") << "calc.exe" << false;
    }
    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        KwUrlOpener::setHandler([&](const QUrl &u) { seen << u; return true; });
        QCOMPARE(KwUrlOpener::openWeb(QUrl(address)), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
        KwUrlOpener::setHandler({});
    }
    void localFilesOpenThroughTheProgramsOwnPath()
    {
        QList<QUrl> seen;
        KwUrlOpener::setHandler([&](const QUrl &u) { seen << u; return false; });
        QVERIFY(!KwUrlOpener::open(QUrl::fromLocalFile(QStringLiteral("/tmp/help.html"))));
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first().isLocalFile());
        KwUrlOpener::setHandler({});
    }
};

KW_TEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
