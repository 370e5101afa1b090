/*
 * Drives a real main window through its ways of getting a graphic out and back in: image and SVG
 * export, printing, copying, and the clipboard check. Tests start their own window, queue answers
 * in the shared m_dialogs, run a command, then inspect the written file, the clipboard or the
 * current graphic. init() must install those dialogs before a window asks for one, and cleanup()
 * takes them and the substitute clock away again. Exported files go to one folder that the tests
 * share, so a file written by one test is still there for the next. Checks that need an outside
 * renderer are skipped where the program is not installed.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"
#include "kwtestofficewindow.h"

#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QClipboard>
#include <QtGui/QImageReader>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>

namespace {
// Finds the action by the format string kept in its data, compared exactly, so "png" would not
// match "PNG". Returns nullptr when no action carries the format.
QAction *saveAsAction(KwMainWindow &window, const QString &format)
{
    for (QAction *action : window.saveAsActions()) {
        if (action->data().toString() == format)
            return action;
    }
    return nullptr;
}

// The limits leave room for small colour shifts but drop blended edges. Pure blue (0, 0, 255)
// passes, while half blue on white, about (128, 128, 255), fails on red and green. White fails the
// same way although its blue is 255.
bool isBlue(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

// Bounding box of the clearly blue pixels.
QRect blueBox(const QImage &image)
{
    // Starts as a null rectangle. Uniting with that yields the other operand, so the box begins at
    // the first blue pixel and stays empty when there is none; callers test isEmpty() for this.
    QRect box;
    // Gives pixel() one layout to read whatever the file held; a format without alpha comes out
    // fully opaque, which isBlue() needs.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Grows the box by one pixel: hits at (3, 5) and (7, 6) give columns 3 to 7 and rows 5
            // to 6, a width of 5.
            if (isBlue(argb.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Encodes in memory: the buffer writes straight into the byte array, which therefore holds the
// whole PNG once save() returns.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class TstClipboardExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A default-constructed QSettings takes its organisation, application and format from
        // these statics at construction, so they have to be set before the first one is made.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Shared by the tests below; mkpath() also succeeds when the folder already exists.
        m_folder = KwTest::sandboxPath() + QStringLiteral("/exports");
        QVERIFY(QDir().mkpath(m_folder));
    }
    void init()
    {
        // The instance is a pointer to the member, so the assignment on the next line resets the
        // same object in place and the pointer stays valid.
        KwDialogs::setInstance(&m_dialogs);
        // Drops file names, captions, messages and the onExec handler left by the test before.
        m_dialogs = KwTestDialogs();
        // A window reads the clipboard at start-up, so contents left by an earlier test would
        // reach the next window.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        // QtTest calls this after a failed check too. That matters for the clock: the tests'
        // sources refer to a local variable that is gone once the test function returns.
        KwDialogs::setInstance(nullptr);
        KwClock::setSource({});
    }

    // "chosen" is what the dialog answers and "written" the file expected on disk. A name without
    // a suffix gets the format's upper-case name, "diagram" becoming "diagram.PNG", whereas the
    // proposed name carries a lower-case suffix.
    void imageExport_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("transparentSetting");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("fileFormat");
        QTest::addColumn<bool>("transparent");
        // The document's file ("" before it has one) and the name the dialog proposes.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("PNG, transparent set") << "PNG" << true << "diagram" << "diagram.PNG"
                                              << QByteArray("png") << true << "" << "untitled.png";
        QTest::newRow("PNG, transparent off") << "PNG" << false << "plain.png" << "plain.png"
                                              << QByteArray("png") << false << "lesson1.kwdx"
                                              << "lesson1.png";
        QTest::newRow("BMP always opaque") << "BMP" << true << "diagram" << "diagram.BMP"
                                           << QByteArray("bmp") << false << "" << "untitled.bmp";
        // Just the last suffix of the document's name is replaced, so the dot inside "week 3.v2"
        // survives in the proposal.
        QTest::newRow("JPG always opaque") << "JPG" << true << "photo" << "photo.JPG"
                                           << QByteArray("jpeg") << false << "week 3.v2.kwdx"
                                           << "week 3.v2.jpg";
        // The suffix the user types decides the encoding: the dialog is still the BMP one, yet a
        // PNG is written. It stays opaque despite the transparent setting, because the export was
        // started as BMP.
        QTest::newRow("PNG suffix in the BMP export") << "BMP" << true << "other.png"
                                                      << "other.png" << QByteArray("png") << false
                                                      << "" << "untitled.bmp";
    }
    // Triggers the menu action, checks what the dialog was offered, then reads the file back and
    // checks its encoding, background, crop and embedded identifier.
    void imageExport()
    {
        QFETCH(QString, format);
        QFETCH(bool, transparentSetting);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, fileFormat);
        QFETCH(bool, transparent);
        QFETCH(QString, document);
        QFETCH(QString, proposed);
        KwTestOfficeWindow window;
        window.startUp();
        // Writing a file is what names the document. With an empty name the step is left out and
        // the proposal has to fall back to "untitled".
        if (!document.isEmpty())
            QVERIFY(window.writeFile(m_folder + QLatin1Char('/') + document, false));
        // The row before leaves this key at m_folder, while the caption check below expects the
        // home directory.
        QSettings().remove(QStringLiteral("lastDirectory"));
        window.collection()->setTransparentPNG(transparentSetting);
        // Queued before the trigger, because the dialog is answered during it.
        m_dialogs.fileNames << m_folder + QLatin1Char('/') + chosen;
        QAction *action = saveAsAction(window, format);
        QVERIFY(action);
        action->trigger();
        // Captions are recorded as title, proposed path and filter, joined by bars. The
        // three-argument arg() substitutes in one pass, so a percent sign in the home path could
        // not be taken for a placeholder.
        QCOMPARE(m_dialogs.captions.last(),
                 QStringLiteral("Save as %1|%2/%3|").arg(format, QDir::homePath(), proposed)
                     + fileFilterOf(format));
        const QString path = m_folder + QLatin1Char('/') + written;
        QImageReader reader(path);
        // Asked before read(), while the reader stands at the start of the file. The suffix alone
        // is not enough, since the content has to be readable in that format.
        QCOMPARE(reader.format(), fileFormat);
        const QImage image = reader.read();
        QVERIFY(!image.isNull());
        // Two rows below the top edge in the middle column lies inside the crop margin, so this
        // pixel is background and not ink.
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, 2)) == 0, transparent);
        // The OR forces alpha to full, leaving the colour to be compared with white. JPEG is left
        // out because its lossy coding need not return exact white.
        if (!transparent && fileFormat != "jpeg")
            QCOMPARE(image.pixel(image.width() / 2, 2) | 0xFF000000u, 0xFFFFFFFFu);
        const QRect blue = blueBox(image);
        QVERIFY(!blue.isEmpty());
        // Close-cropped: the ink fills most of the picture.
        QVERIFY(blue.width() * 3 > image.width());
        // The identifier is decoded from the pixels themselves, which lossy JPEG does not keep
        // exactly. Comparing as QUuid makes braces and letter case irrelevant.
        if (fileFormat != "jpeg")
            QCOMPARE(decodeImageID(image).id(), QUuid(window.collection()->currentGraphic()->id()));
        QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), m_folder);
        // Turns the row name into a file name: "PNG, transparent set" becomes
        // "export-PNG-transparent-set".
        KwTest::saveImage(image, QStringLiteral("export-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove(','));
    }

    // No file name is queued, so both save dialogs end as cancelled.
    void cancelledExportChangesNothing()
    {
        KwTestOfficeWindow window;
        window.startUp();
        // A value that no export here would write, so that overwriting and removing the key would
        // both be noticed.
        QSettings().setValue(QStringLiteral("lastDirectory"), QStringLiteral("/kept"));
        const bool modified = window.isModified();
        const int files = QDir(m_folder).count();
        saveAsAction(window, QStringLiteral("PNG"))->trigger();
        QVERIFY(!window.fileSaveAsSVG());
        // Proves that both commands got as far as their dialog; otherwise the unchanged state
        // below would show nothing.
        QCOMPARE(m_dialogs.captions.size(), 2);
        QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), QStringLiteral("/kept"));
        QCOMPARE(window.isModified(), modified);
        // A fresh QDir is used because an existing one may answer from its cached listing. The
        // count includes "." and "..", which does not matter when two counts are compared.
        QCOMPARE(QDir(m_folder).count(), files);
        // cleanup() does not touch the settings, so the made-up directory has to be removed here.
        QSettings().remove(QStringLiteral("lastDirectory"));
    }

    // Exports twice, before and after the document has a name, to check the proposed file name;
    // then an independent program draws the SVG and the picture is measured.
    void svgShownByARealRenderer()
    {
        const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        if (rsvg.isEmpty())
            QSKIP("rsvg-convert is not installed");
        KwTestOfficeWindow window;
        window.startUp();
        m_dialogs.fileNames << m_folder + QStringLiteral("/drawing");
        QVERIFY(window.fileSaveAsSVG());
        QVERIFY(m_dialogs.captions.last().endsWith(
            QStringLiteral("/untitled.svg|Scalable Vector Graphics File(*.svg)")));
        // Once the document has a name, the export offers it.
        QVERIFY(window.writeFile(m_folder + QStringLiteral("/lesson1.kwdx"), false));
        // The same target again, so the second export replaces the first and is the one drawn
        // below.
        m_dialogs.fileNames << m_folder + QStringLiteral("/drawing");
        QVERIFY(window.fileSaveAsSVG());
        QVERIFY2(m_dialogs.captions.last().endsWith(
                     QStringLiteral("/lesson1.svg|Scalable Vector Graphics File(*.svg)")),
                 qPrintable(m_dialogs.captions.last()));
        const QString svg = m_folder + QStringLiteral("/drawing.svg");
        QVERIFY(QFile::exists(svg));
        const QString png = m_folder + QStringLiteral("/drawing-rsvg.png");
        // Drawn at the screen's resolution, where a page unit (a pixel of the screen) is
        // a pixel of the picture.
        const QString dpi = QString::number(window.logicalDpiX());
        QProcess process;
        // Both resolutions get the same value, horizontal and vertical, so the square stays square
        // in the picture.
        process.start(rsvg, {QStringLiteral("-d"), dpi, QStringLiteral("-p"), dpi, QStringLiteral("-o"), png, svg});
        // Waiting comes first, because the exit code means nothing until the process has ended.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QImage image(png);
        QVERIFY(!image.isNull());
        KwTest::saveImage(image, QStringLiteral("export-svg-rsvg"));
        // Cut to the drawing as the pictures are: the red bar at the top left and the blue
        // square (100 units) at the bottom right of the 400 x 300 page, with the crop
        // margin of 21 around them.
        const QRect blue = blueBox(image);
        QVERIFY(!blue.isEmpty());
        // The full 400 x 300 page would exceed both limits, so an export that was not cropped
        // fails here.
        QVERIFY2(image.width() < 280 && image.height() < 225,
                 qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
        // The slack covers edge pixels that are blended with the background and not counted by
        // isBlue().
        QVERIFY(qAbs(blue.width() - 100) <= 2);
        // The last column is width - 1. With a width of 262 and blue ending at column 240, 261 -
        // 240 leaves exactly the margin of 21.
        QVERIFY(qAbs(image.width() - 1 - blue.right() - 21) <= 3);
        QVERIFY(qAbs(image.height() - 1 - blue.bottom() - 21) <= 3);
    }

    // Prints into a PDF by altering the dialog's printer, checks the file as bytes, then has
    // Ghostscript draw the page to look at the placement.
    void printToPdf()
    {
        // Looked up here but needed only later, so the PDF itself is checked even where
        // Ghostscript is missing.
        const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
        KwTestOfficeWindow window;
        window.startUp();
        const QString pdf = m_folder + QStringLiteral("/print.pdf");
        QString title;
        // Runs in place of the modal dialog. The printer has to be redirected before Accepted is
        // returned, since printing starts from its settings after that. The handler refers to
        // locals of this test and is replaced at the end.
        m_dialogs.onExec = [&](QDialog *dialog) {
            title = dialog->windowTitle();
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            print->printer()->setPageOrientation(QPageLayout::Portrait);
            return int(QDialog::Accepted);
        };
        window.collection()->setFixedSize(600, 300); // wider than high
        window.filePrint();
        QCOMPARE(title, QStringLiteral("Print Document"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after "/Page" tells a page object from the "/Pages" tree node, which must
        // not be counted. The sum of 1 means the drawing fits on a single page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        if (gs.isEmpty())
            QSKIP("ghostscript is not installed: the page is not looked at");
        const QString png = m_folder + QStringLiteral("/print.png");
        QProcess process;
        // Without -dBATCH and -dNOPAUSE the program would wait for input until the timeout. At 40
        // dots per inch an A4 page is about 331 x 468 pixels, enough to judge the position.
        process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r40"),
                           QStringLiteral("-sOutputFile=") + png, pdf});
        QVERIFY(process.waitForFinished(60000));
        const QImage page(png);
        QVERIFY(!page.isNull());
        KwTest::saveImage(page, QStringLiteral("print-page"));
        QVERIFY(page.height() > page.width()); // portrait
        const QRect blue = blueBox(page);
        QVERIFY(!blue.isEmpty());
        // Scaled by the width and centred on the page.
        QVERIFY(qAbs(blue.center().x() - page.width() / 2) <= page.width() / 20);
        // The tolerance is a twentieth of the page height, 23 pixels for a height of 468.
        QVERIFY(qAbs(blue.center().y() - page.height() / 2) <= page.height() / 20);

        // Cancelled at the dialog: nothing printed.
        QFile::remove(pdf);
        // The old file was removed first, so a PDF found after this rejected dialog could only
        // come from the second filePrint().
        m_dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
        window.filePrint();
        QVERIFY(!QFile::exists(pdf));
    }

    // Copying renames the graphic in place: the object stays the current one, its id() changes,
    // and the picture on the clipboard carries the new identifier.
    void copyCarriesANewIdentifier()
    {
        KwTestOfficeWindow window;
        window.startUp();
        KwGraphicBase *current = window.collection()->currentGraphic();
        const QString before = current->id();
        window.editCopy();
        QVERIFY(current->id() != before);
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(decodeImageID(image).id(), QUuid(current->id()));
        // The new identifier counts as a change to the document, although nothing was drawn.
        QVERIFY(window.collection()->isModified());
        QVERIFY(window.isModified());
    }

    // Sends one known graphic back through the clipboard in several forms. Where a form should
    // load it, another graphic is current beforehand, so a match on the identifier proves that the
    // check switched.
    void clipboardTextAndHtml()
    {
        KwTestOfficeWindow window;
        window.startUp();
        window.greenTickCopy();
        const QString id = window.collection()->currentGraphic()->id();
        // Taken now, because the setText() calls below replace the clipboard's contents.
        const QImage picture = QGuiApplication::clipboard()->image();
        QSignalSpy cleared(&window, &KwMainWindow::clearClipboard);

        // An identifier as text, without braces.
        window.newGraphic();
        // The identifier has 38 characters with its braces; skipping one and taking 36 leaves the
        // bare form.
        QGuiApplication::clipboard()->setText(id.mid(1, 36));
        window.checkClipboardForGraphic();
        QCOMPARE(window.collection()->currentGraphic()->id(), id);
        // Text that was recognised is consumed: the clipboard is emptied and the signal sent once.
        // The unrecognised text further down stays where it is.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(cleared.count(), 1);

        // Other text does nothing.
        window.newGraphic();
        const QString other = window.collection()->currentGraphic()->id();
        QGuiApplication::clipboard()->setText(QStringLiteral("not an identifier"));
        window.checkClipboardForGraphic();
        QCOMPARE(window.collection()->currentGraphic()->id(), other);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("not an identifier"));

        // A web page fragment whose image carries the picture as a PNG data address.
        auto *mime = new QMimeData;
        mime->setHtml(QStringLiteral("<p>x</p><img src=\"data:image/png;base64,%1\" width=\"9\">")
                          .arg(QString::fromLatin1(pngBytes(picture).toBase64())));
        // The clipboard takes ownership of the data, hence no delete here and a new object for the
        // next case.
        QGuiApplication::clipboard()->setMimeData(mime);
        window.checkClipboardForGraphic();
        QCOMPARE(window.collection()->currentGraphic()->id(), id);

        // Google Docs in edit mode offers no image.
        mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b id=\"docs-internal-guid-1234\">text</b>"));
        QGuiApplication::clipboard()->setMimeData(mime);
        window.checkClipboardForGraphic();
        QVERIFY(m_dialogs.messages.last().startsWith(QStringLiteral("Google Docs Error|Google Docs "
                                                                    "does not make images")));

        // No identifier in a picture: said so in the status bar.
        QImage blank(50, 50, QImage::Format_ARGB32);
        // Plain white carries no identifier, and the result is a status bar message, unlike the
        // dialog in the case above.
        blank.fill(Qt::white);
        QGuiApplication::clipboard()->setImage(blank);
        window.checkClipboardForGraphic();
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Cannot find an Norvane ID in the graphic"));
    }

    // Clipboard HTML is read at start-up and on every focus return; an image it names by
    // address stays where it is: only a PNG carried in the HTML itself is taken.
    void htmlImagesNeverFetched_data()
    {
        // "%1" stands for the test server's address. The local file row has it behind the tag, so
        // that arg() finds a placeholder there too.
        QTest::addColumn<QString>("html");
        QTest::newRow("web image") << QStringLiteral("<p>x</p><img src=\"%1picture.png\" alt=\"\">");
        QTest::newRow("web image in Google Docs")
            << QStringLiteral("<b id=\"docs-internal-guid-1\"><img src=\"%1picture.png\"></b>");
        // Pairs an image address with a PNG data prefix elsewhere in the markup: finding the
        // prefix must not lead to loading the address.
        QTest::newRow("image source beside PNG data")
            << QStringLiteral("<img src=\"%1picture.png\"><a href=\"data:image/png;base64,\">");
        QTest::newRow("local file") << QStringLiteral("<img src=\"file:///etc/hostname\">%1");
    }
    // Offers the HTML at start-up, on three focus returns and by a direct check, then expects no
    // request at the server and the same graphic as before.
    void htmlImagesNeverFetched()
    {
        QFETCH(QString, html);
        // Read through a reference by the clock source, so adding to it below moves the window's
        // time without waiting.
        qint64 now = 1000000;
        KwClock::setSource([&] { return QDateTime::fromMSecsSinceEpoch(now); });
        KwTestHttpServer server;
        // Answers with a genuine PNG, so that a fetch would succeed; what counts is that the
        // server records no request.
        server.setHandler([&](const KwTestHttpServer::Request &) {
            KwTestHttpServer::Response response;
            response.body = pngBytes(QImage(4, 4, QImage::Format_ARGB32));
            response.contentType = "image/png";
            return response;
        });
        QVERIFY(server.start());
        // Placed on the clipboard before the window exists, so that start-up sees it as well.
        auto *mime = new QMimeData;
        mime->setHtml(html.arg(server.baseAddress()));
        QGuiApplication::clipboard()->setMimeData(mime);

        KwTestOfficeWindow window;
        window.startUp();
        const QString id = window.collection()->currentGraphic()->id();
        for (int round = 0; round < 3; ++round) {
            // The arguments are the old and the new focus widget, so nullptr as the second one
            // means that the focus left the application. Five seconds away is well over the limit
            // of one second.
            window.focusChanged(window.centralPart(), nullptr);
            now += 5000;
            window.focusChanged(nullptr, window.centralPart());
        }
        window.checkClipboardForGraphic();
        // Keeps the event loop running, so that a delayed check or a request under way would still
        // show up.
        QTest::qWait(300);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(window.collection()->currentGraphic()->id(), id);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    void focusReturnChecksAfterASecondAway_data()
    {
        QTest::addColumn<int>("away");
        QTest::addColumn<bool>("checked");
        // Both sides of the limit: exactly 1000 ms away is not enough, one more millisecond is.
        QTest::newRow("1000 ms") << 1000 << false;
        QTest::newRow("1001 ms") << 1001 << true;
    }
    void focusReturnChecksAfterASecondAway()
    {
        QFETCH(int, away);
        QFETCH(bool, checked);
        qint64 now = 1000000;
        KwClock::setSource([&] { return QDateTime::fromMSecsSinceEpoch(now); });
        KwTestOfficeWindow window;
        window.startUp();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.greenTickCopy();
        const QString id = window.collection()->currentGraphic()->id();
        window.newGraphic();
        // Here the identifier keeps its braces, the other spelling that the check accepts.
        QGuiApplication::clipboard()->setText(id);
        // Created after the copy and the setText(), so that the count covers just the focus
        // change.
        QSignalSpy cleared(&window, &KwMainWindow::clearClipboard);
        window.focusChanged(window.centralPart(), nullptr);
        now += away;
        window.focusChanged(nullptr, window.centralPart());
        // The check follows once the focus change is done.
        QCoreApplication::processEvents();
        // Both effects have to agree with the row: the signal and the switch to the copied graphic
        // appear together or not at all.
        QCOMPARE(cleared.count() == 1, checked);
        QCOMPARE(window.collection()->currentGraphic()->id() == id, checked);
    }

    // Clipboard fragments, cloud replies and hand-off lines come from outside: mutated
    // forms of real ones must never crash the window or load a graphic that is not there.
    void untrustedInputsFuzz()
    {
        KwTestOfficeWindow window;
        window.startUp();
        // Kept as a pointer, so that the final check notices a replaced object as well as a
        // changed selection.
        KwGraphicBase *current = window.collection()->currentGraphic();
        // Starting points in the shapes the readers look for: embedded PNG data, the Google Docs
        // marker, an image address and a cloud record.
        const QStringList seeds = {
            QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\">"),
            QStringLiteral("<b id=\"docs-internal-guid-9\"><img src=\"data:image/png;base64,\""),
            QStringLiteral("<img src=\"ftp://127.0.0.1:1/x.png\">"),
            QStringLiteral("owner:x***,***data:abc***,***product:0***,***id:{00000000-0000-0000-0000-000000000001}***!***"),
        };
        // A fixed seed repeats the same sequence on each run, so a failing round can be
        // reproduced.
        QRandomGenerator random(20261215);
        // Mostly characters with a meaning in the seeds, so that insertions disturb tags, quotes
        // and separators, plus two letters outside ASCII.
        const QString alphabet = QStringLiteral("<>\"=:;,*!{}-/ abcdefimgsrc0123456789+\u00e9\u03b2");
        for (int round = 0; round < 400; ++round) {
            QString text = seeds.at(random.bounded(seeds.size()));
            // The upper bound is exclusive, giving 1 to 7 edits.
            const int edits = random.bounded(1, 8);
            // Stops on empty text, because no position could be drawn from a length of 0.
            for (int e = 0; e < edits && !text.isEmpty(); ++e) {
                const int at = random.bounded(text.size());
                switch (random.bounded(3)) {
                case 0: text.remove(at, random.bounded(1, 6)); break;
                case 1: text.insert(at, alphabet.at(random.bounded(alphabet.size()))); break;
                // Position 0 empties the text and thereby ends the edits of this round.
                default: text.truncate(at); break;
                }
            }
            auto *mime = new QMimeData;
            // The same text goes in three ways, as HTML, as a cloud record and as plain text,
            // whatever seed it came from.
            mime->setHtml(text);
            QGuiApplication::clipboard()->setMimeData(mime);
            window.checkClipboardForGraphic();
            window.loadCloudRecord(text);
            QGuiApplication::clipboard()->setText(text);
            window.checkClipboardForGraphic();
        }
        // After the last round the graphic from start-up must still be current, so none of the
        // mutated texts has loaded another.
        QCOMPARE(window.collection()->currentGraphic(), current);
        QVERIFY(!current->id().isEmpty());
    }

private:
    // The filter text expected in the dialog caption. Whatever is not PNG or BMP gets the JPEG
    // text, so a further format in the rows needs its own branch.
    static QString fileFilterOf(const QString &format)
    {
        if (format == QLatin1String("PNG"))
            return QStringLiteral("Portable Network Graphics (*.png)");
        if (format == QLatin1String("BMP"))
            return QStringLiteral("Windows Bitmap (*.bmp)");
        return QStringLiteral("Joint Photographic Experts Group File (*.jpg)");
    }

    // A member, so that it outlives the windows the tests create on the stack.
    KwTestDialogs m_dialogs;
    QString m_folder;
};

KW_TEST_MAIN(TstClipboardExport)
#include "tst_clipboardexport.moc"
