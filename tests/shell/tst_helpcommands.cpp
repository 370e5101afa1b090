/*
 * Checks the help commands, the about box and the update dialog by putting recorders in the two
 * places where they reach the user: the message boxes and the opening of addresses. Both recorders
 * are installed and emptied before each test and taken out after it. A test triggers an action or
 * a slot and then compares the addresses opened and the messages shown. The about box test goes
 * back to real dialogs, since it needs a modal box on the screen to read and click.
 */
#include "kwtest.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/dialogs/kwaboutdialog.h"
#include "shell/mainwindow/kwframeservices.h"
#include "shell/mainwindow/kwplainwindow.h"
#include "shell/update/kwupdateavailabledlg.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

// Lets the type be a column of test data and be read back with QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(KwProductIdentity)

namespace {
// Records the update checks and ignores the rest. The options download reports its end at once, so
// that a window waiting for that signal is not held up.
class RecordingServices : public KwFrameServices
{
public:
    QStringList calls;
    void setIdentity(const QString &, const QString &) override {}
    void startOptionsDownload() override { emit optionsSyncComplete(); }
    void settingsFileChanged(const QString &) override {}
    void syncGraphics(bool) override {}
    // arg() writes a bool as a number, so the calls read "check 0" and "check 1".
    void checkForUpdates(bool force) override { calls << QStringLiteral("check %1").arg(force); }
};

// Keeps each message as "title|text" and answers with the default button, so the calling code goes
// on as if the user had accepted it and no box blocks the test.
class MessageRecorder : public KwDialogs
{
public:
    QStringList messages;
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int button) override
    {
        messages << title + QLatin1Char('|') + text;
        return button;
    }
};

// Number of pixels of colour inside area.
int pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. An area of
    // 10 by 2 at the origin ends at 9 and 1 and gives 20 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // rgb() leaves out the alpha value. The match is exact, so the blended edge pixels of
            // smoothed text are not counted.
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
        }
    }
    return count;
}
} // namespace

class TstHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        // The recorders are members and outlive a single test, so what an earlier one left has to
        // be removed.
        m_dialogs.messages.clear();
        m_opened.clear();
        KwUrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            // True tells the caller that the address was opened. The test for failing documents
            // installs a handler that returns false.
            return true;
        });
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        KwUrlOpener::setHandler({});
        QSettings().clear();
    }

    // The about box opened from the Help menu, read and closed with its OK button.
    void aboutBox_data()
    {
        QTest::addColumn<KwProductIdentity>("product");
        QTest::addColumn<QString>("versionLine");
        QTest::addColumn<QString>("title");
        QTest::newRow("drawing") << KwProductIdentity::drawing() << "Kw Draw - V7.002.3" << "Kw Draw 7";
        QTest::newRow("equation") << KwProductIdentity::equation() << "Kw Equation - V6.002.1" << "Kw Equation 6";
    }
    void aboutBox()
    {
        QFETCH(KwProductIdentity, product);
        QFETCH(QString, versionLine);
        QFETCH(QString, title);
        KwPlainWindow window(product);
        window.setArguments({QStringLiteral("program")});
        window.startUp();
        QAction *about = window.action(KwMainWindow::About);
        QVERIFY(window.helpMenu()->actions().contains(about));
        QCOMPARE(about->text(), QStringLiteral("About %1...").arg(product.name()));

        KwDialogs::setInstance(nullptr); // the real modal run
        QStringList seen;
        bool closed = false;
        // Queued before trigger(), because trigger() comes back only when the box is closed. The
        // timer fires inside the event loop of the box, reads it and closes it from there.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<KwAboutDialog *>(QApplication::activeModalWidget());
            // With no about box on the screen nothing is clicked, and closed stays false for the
            // check after trigger().
            if (!box)
                return;
            seen << box->windowTitle() << box->product()->text() << box->contactBox()->title();
            const QImage picture = box->grab().toImage();
            KwTest::saveImage(picture, QStringLiteral("about-") + QString::fromLatin1(QTest::currentDataTag()));
            // The version line is drawn in the heading green.
            const QRect line = box->product()->geometry();
            // More than 50 pixels of the exact colour count as drawn. The result is kept as the
            // text "1" or "0", so that it fits into the list compared at the end.
            seen << QString::number(pixelsOf(picture, line, QColor(20, 132, 3)) > 50);
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
            closed = box->isHidden();
            // The box is given as the context, so the call is dropped if the box is destroyed
            // within the two seconds.
            QTimer::singleShot(2000, box, &QDialog::reject); // should the click not close it
        });
        about->trigger();
        QVERIFY(closed);
        QCOMPARE(seen, QStringList({title, versionLine, "Norvane Software", "1"}));
    }

    // Plays a click on each link by emitting the label's signal, and expects the address to arrive
    // at the handler set in init().
    void aboutBoxLinksGoThroughTheOpener()
    {
        KwAboutDialog box(KwProductIdentity::drawing());
        const QList<QLabel *> labels = box.contactBox()->findChildren<QLabel *>();
        QStringList links;
        for (QLabel *label : labels) {
            if (label->textFormat() == Qt::RichText) {
                // A label that opens external links itself does not emit linkActivated, and the
                // opener would be passed by.
                QVERIFY(!label->openExternalLinks());
                const QString text = label->text();
                // The 6 is the length of href=" so start is the first character of the address,
                // which runs up to the next quotation mark.
                const int start = text.indexOf("href=\"") + 6;
                emit label->linkActivated(text.mid(start, text.indexOf('"', start) - start));
            }
        }
        QCOMPARE(m_opened, QStringList({"https://www.norvane.com/", "mailto:support@norvane.com"}));
    }

    // Web targets lie below the maker's address; local targets are files beside the
    // program, and a missing one is reported instead of handed to the desktop.
    void helpTargets_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("opened");
        QTest::newRow("online help") << "helpOnlineHelp" << "https://www.norvane.com/documentation/index.html?kw_draw.htm";
        QTest::newRow("quick reference") << "helpReadQuickRef" << "https://www.norvane.com/downloads/KwD_QR.pdf";
        QTest::newRow("newsletter") << "helpRegisterNorvaneNews" << "https://www.norvane.com/newsletter.php";
        QTest::newRow("tutorials") << "helpRegisterEmailTutes" << "https://www.norvane.com/emailtutes.php";
        QTest::newRow("teacher site") << "visitVarnelSite" << "https://www.norvane.com/varnel.php";
    }
    void helpTargets()
    {
        QFETCH(QString, slot);
        QFETCH(QString, opened);
        KwPlainWindow window;
        // Works with no document open.
        QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
        QCOMPARE(m_opened, QStringList {opened});
    }

    // Relies on there being no help files beside the test program: each of the three commands
    // gives a message with the full path, and nothing is opened.
    void helpFileBesideTheProgram()
    {
        KwPlainWindow window;
        const QString folder = QCoreApplication::applicationDirPath();
        window.helpReadFile();
        window.helpReadPDF();
        window.helpReadWhatsNew();
        QCOMPARE(m_opened, QStringList());
        QCOMPARE(m_dialogs.messages,
                 QStringList({"Help|No help is installed: " + folder + "/kwd7.html was not found.",
                              "Help|No help is installed: " + folder + "/kd7_manl.pdf was not found.",
                              "Help|No help is installed: " + folder + "/kd7_whatsnew.pdf was not found."}));

        // A folder with spaces in its path.
        QTemporaryDir dir(KwTest::sandboxPath() + "/help folder XXXXXX");
        // An empty file is enough, since only its presence matters for the address being handed
        // on.
        QFile file(dir.filePath("kwd7.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_dialogs.messages.clear();
        // An absolute Unix path brings its own slash, so the text then begins with four. The
        // address opened must still be the regular form that fromLocalFile() gives, with spaces
        // written as %20.
        window.openHelpDocument("file:///" + dir.path() + "/kwd7.html");
        QCOMPARE(m_dialogs.messages, QStringList());
        QCOMPARE(m_opened, QStringList {QUrl::fromLocalFile(dir.filePath("kwd7.html")).toString(QUrl::FullyEncoded)});
        QVERIFY(m_opened.first().contains("help%20folder"));
    }

    // A document the desktop cannot open is never a silent no-op: the user is told.
    void helpThatDoesNotOpenIsReported_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("shown");
        QTest::newRow("help file") << "helpReadFile" << QString();
        QTest::newRow("quick reference") << "helpReadQuickRef" << "https://www.norvane.com/downloads/KwD_QR.pdf";
    }
    // The handler is reached once and refuses, and exactly one message must follow. It names a
    // local file by its path in the system's own form, and a web document by its address.
    void helpThatDoesNotOpenIsReported()
    {
        QFETCH(QString, slot);
        QFETCH(QString, shown);
        QTemporaryDir dir(KwTest::sandboxPath() + "/help XXXXXX");
        QFile file(dir.filePath("kwd7.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The folder is known only at run time, so the data row leaves the text empty and it is
        // filled in here.
        if (shown.isEmpty())
            shown = QDir::toNativeSeparators(dir.filePath("kwd7.html"));
        // Takes the place of the handler from init(). It still records the address, which shows
        // that opening was tried before the failure was reported.
        KwUrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            return false;
        });
        KwPlainWindow window;
        // The file lies in a temporary folder and not beside the program, so its address is passed
        // directly instead of through the slot.
        if (slot == "helpReadFile")
            window.openHelpDocument("file:///" + dir.path() + "/kwd7.html");
        else
            QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_dialogs.messages,
                 QStringList {"Help|" + shown
                              + " could not be opened: no program on this computer is set up to open it."});
    }

    // The help file the programs ship is well-formed HTML.
    void shippedHelpFileIsHtml()
    {
        const QString path = QStringLiteral(KW_SOURCE_DIR "/resources/help/kwd7.html");
        QVERIFY(QFile::exists(path));
        QProcess xmllint;
        xmllint.start("xmllint", {"--html", "--noout", path});
        // Also false if xmllint cannot be started, so the test needs that tool on the machine.
        QVERIFY(xmllint.waitForFinished(10000));
        QCOMPARE(xmllint.exitCode(), 0);
        // Mere warnings fail the test too, even when the exit code is 0.
        QCOMPARE(xmllint.readAllStandardError(), QByteArray());
    }

    // The Help menu's item toggles automatic checking; a missing value reads as off here
    // even though the checker reads it as on.
    void checkForUpdatesItem()
    {
        KwPlainWindow window;
        window.setArguments({QStringLiteral("program")});
        window.startUp();
        QAction *item = window.action(KwMainWindow::CheckForUpdates);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        // Showing the item must not write the setting. Only a click stores a choice.
        QVERIFY(!QSettings().contains("Updates/CheckForUpdates"));
        item->trigger();
        QVERIFY(item->isChecked());
        // Compared as text, because a bool held in memory and the word read back from a settings
        // file both give "true".
        QCOMPARE(QSettings().value("Updates/CheckForUpdates").toString(), QStringLiteral("true"));
        item->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(QSettings().value("Updates/CheckForUpdates").toString(), QStringLiteral("false"));
    }

    // Both forms have to exist for callers that find slots by name. The one without an argument
    // asks for an unforced check, recorded as "check 0".
    void checkForUpdatesSlot()
    {
        KwPlainWindow window;
        RecordingServices services;
        window.setServices(&services);
        QVERIFY(window.metaObject()->indexOfSlot("checkForUpdates()") >= 0);
        QVERIFY(window.metaObject()->indexOfSlot("checkForUpdates(bool)") >= 0);
        QVERIFY(QMetaObject::invokeMethod(&window, "checkForUpdates"));
        window.checkForUpdates(true);
        QCOMPARE(services.calls, QStringList({"check 0", "check 1"}));
    }

    void updateDialogPicture()
    {
        KwUpdateAvailableDlg dialog(KwProductIdentity::drawing());
        dialog.setVersions(7, 3);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage picture = dialog.grab().toImage();
        KwTest::saveImage(picture, QStringLiteral("update-available"));
        // Each dimension is the larger of the fixed size and the minimum hint. A hint of 300 by
        // 200 would give 300 by 223, so larger fonts do not fail the test.
        QCOMPARE(dialog.size(), QSize(291, 223).expandedTo(dialog.minimumSizeHint()));
        QVERIFY(pixelsOf(picture, dialog.heading()->geometry(), QColor(20, 132, 3)) > 50);
        // The comparison of versions must have no pixel of the heading's green, so the colour is
        // not spread over the whole dialog.
        QCOMPARE(pixelsOf(picture, dialog.versionCompareLabel()->geometry(), QColor(20, 132, 3)), 0);
    }

private:
    MessageRecorder m_dialogs;
    QStringList m_opened;
};

KW_TEST_MAIN(TstHelpCommands)
#include "tst_helpcommands.moc"
