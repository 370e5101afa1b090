/*
 * Checks fixed product data, such as column letters, file names, extensions and web addresses, and
 * two process-wide objects: the statistics compatibility settings and the buffers shared with the
 * algebra library. The product checks are mostly table driven: a slot whose name ends in _data
 * fills rows, and Qt Test runs the slot of the same name once per row. The shared objects are
 * changed in place, so a test either sets up the state it needs first or relies on finding the
 * defaults.
 */
#include "foundation/util/kwalgebrabuffers.h"
#include "foundation/util/kwproducttables.h"
#include "foundation/util/kwstatcompatibility.h"
#include "kwtest.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cstring>

// Test columns travel through QVariant, which needs both enums declared as metatypes before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(KwProduct::File)
Q_DECLARE_METATYPE(KwProduct::WebPage)

class TstProducts : public QObject
{
    Q_OBJECT
private slots:
    void columnLetters()
    {
        const QStringList &letters = KwProduct::columnLetters();
        QCOMPARE(letters.size(), 26);
        QCOMPARE(letters.first(), QStringLiteral("A"));
        QCOMPARE(letters.last(), QStringLiteral("Z"));
        QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // Letters count from zero, so 7 gives H. The indexes 26 and -1 lie just outside 0 to 25
        // and have to give an empty string.
        QCOMPARE(KwProduct::columnLetter(7), QStringLiteral("H"));
        QCOMPARE(KwProduct::columnLetter(26), QString());
        QCOMPARE(KwProduct::columnLetter(-1), QString());
    }

    void fileNames_data()
    {
        QTest::addColumn<KwProduct::File>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The plain name carries %APP% where the application folder goes, and the path column
        // shows it replaced by a folder with a space in its name. The data file has no %APP%, so
        // both of its columns hold the same text.
        QTest::newRow("help") << KwProduct::File::CompiledHelp << "%APP%/kwd7.chm"
                              << "/opt/kw draw/kwd7.chm";
        QTest::newRow("manual") << KwProduct::File::Manual << "%APP%/kd7_manl.pdf"
                                << "/opt/kw draw/kd7_manl.pdf";
        QTest::newRow("what's new") << KwProduct::File::WhatsNew << "%APP%/kd7_whatsnew.pdf"
                                    << "/opt/kw draw/kd7_whatsnew.pdf";
        QTest::newRow("data") << KwProduct::File::Data << "kwd2011.dat" << "kwd2011.dat";
    }
    void fileNames()
    {
        QFETCH(KwProduct::File, file);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(KwProduct::fileName(file), name);
        // Only the expected path goes through toNativeSeparators here, so filePath itself has to
        // return native separators, backslashes on Windows.
        QCOMPARE(KwProduct::filePath(file, QStringLiteral("/opt/kw draw")),
                 QDir::toNativeSeparators(path));
    }

    void extensionsAndKey()
    {
        QCOMPARE(KwProduct::drawingExtension(), QStringLiteral("kwd"));
        QCOMPARE(KwProduct::secondDrawingExtension(), QStringLiteral("kwdx"));
        QCOMPARE(KwProduct::applicationKey(), QStringLiteral("KwDraw"));
        QCOMPARE(KwProduct::aboutTexts().iconFile, QStringLiteral("KwDraw5.ico"));
        QVERIFY(!KwProduct::aboutTexts().ownership.isEmpty());
    }

    void webPages_data()
    {
        QTest::addColumn<KwProduct::WebPage>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("newsletter") << KwProduct::WebPage::Newsletter << "/newsletter.php" << "";
        QTest::newRow("tutorials") << KwProduct::WebPage::EmailTutorials << "/emailtutes.php"
                                   << "";
        // The help page belongs in the query and not in the path: query() returns what follows the
        // question mark, without the mark.
        QTest::newRow("documentation") << KwProduct::WebPage::OnlineDocumentation
                                       << "/documentation/index.html" << "kw_draw.htm";
        QTest::newRow("quick reference") << KwProduct::WebPage::QuickReference
                                         << "/downloads/KwD_QR.pdf" << "";
        QTest::newRow("equation") << KwProduct::WebPage::QuickReferenceEquation
                                  << "/downloads/KwE_QR.pdf" << "";
        QTest::newRow("graph") << KwProduct::WebPage::QuickReferenceGraph
                               << "/downloads/KwG_QR.pdf" << "";
        QTest::newRow("statistics") << KwProduct::WebPage::QuickReferenceStatistics
                                    << "/downloads/KwS_QR.pdf" << "";
    }
    void webPages()
    {
        QFETCH(KwProduct::WebPage, page);
        QFETCH(QString, path);
        QFETCH(QString, query);
        const QUrl url = KwProduct::webPageUrl(page);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());
        QCOMPARE(url.path(), path);
        QCOMPARE(url.query(), query);
    }

    void statCompatibility()
    {
        KwStatCompatibility *compatibility = KwStatCompatibility::instance();
        QCOMPARE(compatibility, KwStatCompatibility::instance());
        // The defaults have to be read before the setters below run, since instance() hands back
        // the same object each time. The test leaves 2 and true in it.
        QCOMPARE(compatibility->quartileMethod(), 0);
        QCOMPARE(compatibility->showSampleSD(), false);
        QVERIFY(!compatibility->parent());
        compatibility->setQuartileMethod(2);
        compatibility->setShowSampleSD(true);
        QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
        QVERIFY(KwStatCompatibility::instance()->showSampleSD());
    }

    void algebraCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("simple") << "simplify x+x" << true << QByteArray("simplify x+x");
        QTest::newRow("empty") << "" << true << QByteArray();
        QTest::newRow("latin-1 byte") << "x\u00b2" << true << QByteArray("x\xb2");
        // The command is stored as Latin-1 and pi has no byte there, so the text ends at it: a is
        // kept, b is lost, and the call still reports success.
        QTest::newRow("no latin-1 form ends it") << "a\u03c0b" << true << QByteArray("a");
        const QString longest(1999, QLatin1Char('x'));
        QTest::newRow("1999 characters fit") << longest << true << longest.toLatin1();
        QTest::newRow("2000 characters refused")
            << QString(2000, QLatin1Char('y')) << false << QByteArray("previous");
        QTest::newRow("far too long") << QString(100000, QLatin1Char('z')) << false
                                      << QByteArray("previous");
    }
    void algebraCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, stored);
        KwAlgebraBuffers &buffers = KwAlgebraBuffers::instance();
        // A known command goes in first, so that a refused one can be seen to leave the buffer as
        // it was.
        QVERIFY(buffers.setCommand(QStringLiteral("previous")));
        // The warning must be announced before the call that logs it, and Qt Test fails the row if
        // it does not come. Its text holds the length, 2000 or 100000 in these rows.
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("KwAlgebraBuffers::setCommand: "
                                                           "command of %1 characters refused")
                                                .arg(command.size())));
        QCOMPARE(buffers.setCommand(command), accepted);
        QCOMPARE(QByteArray(buffers.input()), stored);
    }

    void algebraOutput()
    {
        KwAlgebraBuffers &buffers = KwAlgebraBuffers::instance();
        buffers.resetOutput();
        QCOMPARE(*buffers.outputPosition(), buffers.output());
        QCOMPARE(buffers.answer(), QString());
        // The library writes its answer and leaves the output position on it.
        std::strcpy(buffers.output(), "junk\0");
        // The answer is put at offset 10, behind the word at the start, to show that answer()
        // follows the output position and not the start of the buffer.
        std::strcpy(buffers.output() + 10, "2*x");
        *buffers.outputPosition() = buffers.output() + 10;
        QCOMPARE(buffers.answer(), QStringLiteral("2*x"));
        buffers.resetOutput();
        QCOMPARE(*buffers.outputPosition(), buffers.output());
    }
};

KW_TEST_MAIN(TstProducts)
#include "tst_products.moc"
