/*
 * Checks how addresses are handed to the desktop, without launching a real program. The first
 * tests install a handler that records the URLs reaching it, so both the return value and the
 * hand-over can be compared. The later ones leave the handler empty and change PATH instead, so
 * that a scripted opener or none at all is found, then wait for the callback that tells whether
 * the address was opened.
 */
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
        // A refused address must not reach the handler at all, so the list stays empty instead of
        // holding a URL that was answered with false.
        QCOMPARE(seen.size(), opened ? 1 : 0);
        // The handler refers to the local list, so it is removed before that list goes out of
        // scope.
        KwUrlOpener::setHandler({});
    }
    void localFilesOpenThroughTheProgramsOwnPath()
    {
        QList<QUrl> seen;
        KwUrlOpener::setHandler([&](const QUrl &u) { seen << u; return false; });
        // The handler's false comes back as the result of open, although the URL did reach it.
        QVERIFY(!KwUrlOpener::open(QUrl::fromLocalFile(QStringLiteral("/tmp/help.html"))));
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first().isLocalFile());
        KwUrlOpener::setHandler({});
    }

    // The desktop's opener runs to its end: one that finds no program for the address
    // reports the address unopened. A stand-in opener on the path records what it was
    // given and ends with the row's code.
    void desktopOpenerFailureIsReported_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no program for it") << 3 << true;
        QTest::newRow("opened") << 0 << false;
    }
    void desktopOpenerFailureIsReported()
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QFETCH(int, exitCode);
        QFETCH(bool, reported);
        QTemporaryDir bin(KwTest::sandboxPath() + QStringLiteral("/opener-XXXXXX"));
        const QString given = bin.filePath(QStringLiteral("given.txt"));
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                         .arg(given).arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put in front of the old PATH, so this script is found before an installed xdg-open.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        int result = -1;
        KwUrlOpener::openOrReport(QUrl::fromLocalFile(QStringLiteral("/opt/kw draw/kwd7.html")),
                                  [&result](bool opened) { result = opened ? 1 : 0; });
        // The result arrives through the callback, so the event loop has to run; -1 means no
        // answer yet. PATH is put back only after that.
        QTRY_VERIFY(result != -1);
        qputenv("PATH", path);
        QCOMPARE(result == 0, reported);
        QFile seen(given);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        // The space in the directory name shows that the path arrives as one argument, and as a
        // plain path without the file scheme.
        QCOMPARE(seen.readAll().trimmed(), QByteArray("/opt/kw draw/kwd7.html"));
#else
        QSKIP("the desktop opener is run only on X11 desktops");
#endif
    }
    void openerThatCannotStartIsReported()
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QTemporaryDir empty(KwTest::sandboxPath() + QStringLiteral("/noopener-XXXXXX"));
        const QByteArray path = qgetenv("PATH");
        // PATH is replaced here, not extended, so that no installed opener can be found.
        qputenv("PATH", QFile::encodeName(empty.path()));
        int result = -1;
        KwUrlOpener::openOrReport(QUrl(QStringLiteral("https://example.org/x.pdf")),
                                  [&result](bool opened) { result = opened ? 1 : 0; });
        QTRY_VERIFY(result != -1);
        qputenv("PATH", path);
        QCOMPARE(result, 0);
#else
        QSKIP("the desktop opener is run only on X11 desktops");
#endif
    }
};

KW_TEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
