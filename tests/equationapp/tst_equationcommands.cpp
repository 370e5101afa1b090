/*
 * Runs whole equation windows in the test process and checks what their commands leave behind on
 * the clipboard, in the settings, in files and in recorded scripts. Dialogs, the script host and
 * the process exit are replaced once in initTestCase by recorders, and init empties settings,
 * recorders and clipboard before each row. The usual path is start, then type, then a command,
 * then a look at the results. Tests about saved state destroy the first window and start a second
 * one, which has to read everything back. Tests about time away replace the KwClock source and
 * must put it back.
 */
#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestofficewindow.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "equationapp/kwewidgetpreferencestree.h"
#include "equationapp/kwewizardpageintro.h"
#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "shell/office/kwscripthost.h"
#include "shell/preferences/kwgeneralpreferencespage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QClipboard>
#include <QtGui/QTextDocumentFragment>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWizard>

#include <cstdlib>
#include <memory>

namespace {
// Records each script with what the clipboard held when it ran.
class ClipboardHost : public KwRecordingScriptHost
{
public:
    Outcome run(const Script &script, int timeout) override
    {
        // Sampled before the base class handles the script, so it shows what a paste sent by that
        // script would find. One list is added per run and matches the script of the same index,
        // provided both records are cleared together as init does. imageAtRun is overwritten
        // instead and tells about the latest run.
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        clipboardAtRun << (mime ? mime->formats() : QStringList());
        imageAtRun = mime && mime->hasImage();
        return KwRecordingScriptHost::run(script, timeout);
    }
    QList<QStringList> clipboardAtRun;
    bool imageAtRun = false;
};

// QIcon has no comparison of its own, so icons are compared as 32 by 32 pictures. The conversion
// matters because QImage equality also looks at the pixel format.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Large enough when drawn to carry an identifier picture, which a lone "x" is not, and it holds a
// fraction, which the LaTeX check looks for as \frac.
const QString quadratic = QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)");
} // namespace

class TestEquationCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwEquationWindow> start(const QStringList &arguments = {})
    {
        auto window = std::make_unique<KwEquationWindow>();
        window->setArguments(QStringList {QStringLiteral("KwEquation6")} + arguments);
        window->startUp();
        window->resize(1000, 700);
        window->show();
        // The first-run interview is not what these tests look at.
        window->interviewWizard()->hide();
        return window;
    }

    // Types the text into the entry bar and paints the entry, as the screen would.
    void type(KwEquationWindow *window, const QString &text)
    {
        QTextEdit *edit = window->textBar()->textEdit();
        edit->clear();
        QTest::keyClicks(edit, text);
        window->equationCollection()->repaint();
    }

    // Another program active for five seconds (on the clock ahead moves), then this
    // window again, with the keys going to its text bar: the clipboard is looked at.
    static void awayAndBack(KwEquationWindow *window, qint64 &ahead)
    {
        QApplication::setActiveWindow(nullptr);
        ahead += 5000;
        QApplication::setActiveWindow(window);
        window->textBar()->textEdit()->setFocus();
        QCoreApplication::processEvents();
    }

    // These live as long as the test object, since the installed hooks refer to them through the
    // whole run. m_exits collects the codes with which a window asked to end the process.
    KwTestDialogs m_dialogs;
    ClipboardHost m_host;
    QList<int> m_exits;

private slots:
    void initTestCase()
    {
        // A default QSettings picks its storage by these two names, so they come before the first
        // settings object.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
        KwDialogs::setInstance(&m_dialogs);
        KwScriptHost::setInstance(&m_host);
        // Recording the code instead of exiting keeps the test run alive when a hand-over
        // finishes, and lets a test inspect the window afterwards.
        KwMainWindow::setProcessExit([this](int code) { m_exits << code; });
    }

    // QTest calls this before each test function and each data row. The interview is marked as
    // done, so tests about it remove that key again. Clearing the clipboard keeps a copy made by
    // an earlier row from satisfying a later check.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("BaseDoc/interviewed"), true);
        settings.sync();
        m_dialogs.messages.clear();
        m_dialogs.answer = -1;
        m_dialogs.onExec = nullptr;
        m_host.clear();
        m_host.clipboardAtRun.clear();
        m_exits.clear();
        QGuiApplication::clipboard()->clear();
    }

    void targets_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        // Saves each row from repeating the string conversions and the resource folder. The title
        // is compared letter for letter, so it is spelled as the window shows it: "Powerpoint" in
        // the title, "PowerPoint" in the action.
        const auto row = [](const char *name, const char *slot, int target, const char *action,
                            const char *title, const char *icon) {
            QTest::newRow(name) << QByteArray(slot) << target << QString::fromUtf8(action)
                                << QString::fromUtf8(title)
                                << QStringLiteral(":/Toolbar/Resources/") + QLatin1String(icon);
        };
        row("Word", "connectToWord", 1, "Target Word", "Kw Equation - Targeting Word", "wordWin.png");
        row("PowerPoint", "connectToPowerpoint", 2, "Target PowerPoint",
            "Kw Equation - Targeting Powerpoint", "powerpointWin.png");
        row("Pages", "connectToPages", 3, "Target Pages", "Kw Equation - Targeting Pages", "pagesMac.png");
        row("Keynote", "connectToKeynote", 4, "Target KeyNote", "Kw Equation - Targeting Keynote",
            "keynoteMac.png");
        row("OneNote", "connectToOneNote", 6, "Target OneNote", "Kw Equation - Targeting OneNote",
            "oneNoteWin.png");
        row("LibreOffice", "connectToLibreMath", 7, "Target LibreOffice/OpenOffice",
            "Kw Equation - Targeting LibreOffice/OpenOffice", "libreOffice.png");
        row("MathML", "connectToMathML", 8, "Target MathML", "Kw Equation - Targeting MathML", "mathML.png");
        row("LaTeX", "connectToLatex", 9, "Target LaTeX", "Kw Equation - Targeting LaTeX", "latex.png");
    }

    // Each target slot: target, Connect default, stored default, title, icon; and the next
    // run starts on the same target.
    void targets()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, target);
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        {
            // The inner block ends this window's life before the second start below, which must
            // find the target in the settings.
            auto window = start();
            // The slot is called by name, and the call returns false if no such slot exists.
            QVERIFY(QMetaObject::invokeMethod(window.get(), slot.constData()));
            QCOMPARE(int(window->connectionTarget()), target);
            QCOMPARE(window->connectMenu()->defaultAction()->text(), action);
            QAction *connection = window->action(KwMainWindow::ConnectExternal);
            QCOMPARE(connection->text(), action);
            QCOMPARE(iconImage(connection->icon()), iconImage(QIcon(icon)));
            QCOMPARE(window->windowTitle(), title);
            QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), target);
            QVERIFY(window->action(KwMainWindow::ConnectBreak)->isEnabled());
            QVERIFY(window->action(KwMainWindow::OpenConnectedFolder)->isEnabled());

            // Breaking the link sets and stores target 0 but leaves the menu's default action on
            // the last target, so one press can connect again. Both actions that need a connection
            // go grey and the plain link icon returns.
            window->connectBreak();
            QCOMPARE(int(window->connectionTarget()), 0);
            QCOMPARE(window->windowTitle(), QStringLiteral("Kw Equation"));
            QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 0);
            QCOMPARE(window->connectMenu()->defaultAction()->text(), action);
            QVERIFY(!window->action(KwMainWindow::ConnectBreak)->isEnabled());
            QVERIFY(!window->action(KwMainWindow::OpenConnectedFolder)->isEnabled());
            QCOMPARE(iconImage(connection->icon()),
                     iconImage(QIcon(QStringLiteral(":/Toolbar/Resources/BlueLink.png"))));
            // The break stored 0, so the target is connected once more; otherwise the next run
            // would start without one.
            QVERIFY(QMetaObject::invokeMethod(window.get(), slot.constData()));
        }
        auto window = start();
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(int(window->connectionTarget()), target);
    }

    // The green tick by target: the formats on the clipboard afterwards and the scripts run.
    void greenTickByTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("scripts");
        // The order counts too, as whole lists are compared. The three Office targets share one
        // set of formats, and OneNote alone of these rows also runs a script.
        const QStringList office = {"text/html", "text/plain", "MathML", "MathML Presentation"};
        QTest::newRow("Word") << 1 << office << 0;
        QTest::newRow("PowerPoint") << 2 << office << 0;
        QTest::newRow("OneNote") << 6 << office << 1;
        QTest::newRow("LibreOffice") << 7 << QStringList {"text/plain"} << 0;
        QTest::newRow("MathML") << 8 << QStringList {"MathML", "MathML Presentation", "text/plain"} << 0;
        QTest::newRow("LaTeX") << 9 << QStringList {"text/plain"} << 0;
    }

    void greenTickByTarget()
    {
        QFETCH(int, target);
        QFETCH(QStringList, formats);
        QFETCH(int, scripts);
        auto window = start();
        window->setConnectionTarget(quint8(target));
        type(window.get(), quadratic);
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        // Kept to show that the tick gives the entry a new identifier.
        const QString before = entry->id();
        window->greenTick();
        // The entry was stored under a new identifier all the same.
        QVERIFY(entry->id() != before);
        // Asking the store for the new identifier and getting it back shows that the record was
        // written under it.
        QCOMPARE(window->localStore().getRecord(entry->id()).id, entry->id());
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->formats(), formats);
        QVERIFY(!mime->hasImage());
        QCOMPARE(m_host.scripts().size(), scripts);
        if (target == 9)
            QVERIFY(mime->text().contains(QStringLiteral("\\frac")));
    }

    // The OneNote paste goes to the script host exactly so; it quits when OneNote cannot be
    // reached or brought forward, so the keys never go to another window.
    void oneNoteScript()
    {
        auto window = start();
        window->connectToOneNote();
        type(window.get(), quadratic);
        window->greenTick();
        QCOMPARE(m_host.scripts().size(), 1);
        const KwScriptHost::Script script = m_host.scripts().first();
        QCOMPARE(script.language(), KwScriptHost::Language::VBScript);
        QCOMPARE(script.purpose(), KwScriptHost::Purpose::OneNotePaste);
        // Compared as one string, line breaks included, with none after the last line. On Error
        // Resume Next lets the script go on after a failed call, so Err.Number can be tested: once
        // after GetObject, and again after Visible and Activate. AppActivate reports through its
        // return value and is tested by itself.
        QCOMPARE(script.text(),
                 QStringLiteral("On Error Resume Next\n"
                                "Set objpp = GetObject(, \"OneNote.Application\")\n"
                                "If Err.Number <> 0 Then WScript.Quit\n"
                                "objpp.Visible = True\n"
                                "objpp.Activate\n"
                                "If Err.Number <> 0 Then WScript.Quit\n"
                                "Dim objShell\n"
                                "Set objShell = CreateObject(\"WScript.Shell\")\n"
                                "If Not objShell.AppActivate(\"OneNote\") Then WScript.Quit\n"
                                "objShell.SendKeys \"^V\""));
        // The Office page is on the clipboard when the keys are sent.
        QCOMPARE(m_host.clipboardAtRun.first().first(), QStringLiteral("text/html"));
    }

    void pagesAndKeynotePasteThePicture_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("purpose");
        QTest::newRow("Pages") << 3 << int(KwScriptHost::Purpose::PagesPaste);
        QTest::newRow("Keynote") << 4 << int(KwScriptHost::Purpose::KeynotePaste);
    }

    // These two targets take the equation as a picture. It must be there while the script runs,
    // since the paste happens then, and still be there after the tick.
    void pagesAndKeynotePasteThePicture()
    {
        QFETCH(int, target);
        QFETCH(int, purpose);
        auto window = start();
        window->setConnectionTarget(quint8(target));
        type(window.get(), quadratic);
        window->greenTick();
        QCOMPARE(m_host.scripts().size(), 1);
        QCOMPARE(int(m_host.scripts().first().purpose()), purpose);
        QCOMPARE(m_host.scripts().first().language(), KwScriptHost::Language::AppleScript);
        QVERIFY(m_host.imageAtRun);
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        QGuiApplication::clipboard()->clear();
    }

    void greenTickRaisesWord()
    {
        // A plain widget titled "Word" plays the other program's window.
        QWidget word;
        word.setWindowTitle(QStringLiteral("Word"));
        word.show();
        QVERIFY(QTest::qWaitForWindowExposed(&word));
        auto window = start();
        window->activateWindow();
        // The equation window must be active first. Otherwise the other window, shown just before,
        // might be active already and the last check would prove nothing. Activation arrives later
        // through the window system, hence the waiting form of both checks.
        QTRY_VERIFY(window->isActiveWindow());
        window->connectToWord();
        type(window.get(), quadratic);
        window->greenTick();
        QTRY_VERIFY(word.isActiveWindow());
    }

    // A small entry gets no identifier picture, but its target format all the same.
    void smallEntryCopiesWithoutPicture()
    {
        auto window = start();
        window->setConnectionTarget(9);
        // A lone letter draws too small for the identifier marks. The identifier then has to stay
        // as it was, while the LaTeX text still reaches the clipboard.
        type(window.get(), QStringLiteral("x"));
        const QString before = window->equationCollection()->currentEntry()->id();
        window->greenTick();
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Equation too small to embed ID"));
        QCOMPARE(window->equationCollection()->currentEntry()->id(), before);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList {"text/plain"});
        QVERIFY(QGuiApplication::clipboard()->text().contains(QLatin1Char('x')));
    }

    // Back from the target program with a picture of an entry that carries no identifier
    // (one the target program copied out again, a screenshot), the entry that looks like it
    // becomes current: the bar shows that entry, and what is typed next goes into it alone.
    void pictureBackFromTheTargetShowsItsEntry_data()
    {
        QTest::addColumn<int>("target");
        QTest::newRow("OneNote") << 6;
        QTest::newRow("LaTeX") << 9;
    }
    void pictureBackFromTheTargetShowsItsEntry()
    {
        QFETCH(int, target);
        qint64 ahead = 0;
        // Real time plus an offset the test can move. The lambda refers to a local variable, so
        // the source may not outlive this function.
        KwClock::setSource([&ahead] { return QDateTime::currentDateTime().addMSecs(ahead); });
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        KwEquationCollection *collection = window->equationCollection();
        type(window.get(), QStringLiteral("sum(i=1,n) i=n(n+1)/2"));
        KwEquationWidget *first = collection->currentEntry();
        // Cropped to the rectangle that was drawn, so the picture shows the formula without the
        // surrounding area.
        QImage pasted = first->render(96, 5, false, true, false, 1).copy(first->lastRenderRect());
        QVERIFY(!pasted.isNull());
        // A second entry becomes current, so coming back has to switch away from it for the test
        // to pass.
        window->newGraphic();
        type(window.get(), QStringLiteral("x"));
        window->setConnectionTarget(target);
        QGuiApplication::clipboard()->setImage(pasted);
        // Away in the target program for five seconds, then back.
        awayAndBack(window.get(), ahead);
        // Put back ahead of the checks below, because a failing check returns at once and would
        // leave the clock reading a dead variable.
        KwClock::setSource({});
        QCOMPARE(collection->currentEntry(), first);
        QTextEdit *edit = window->textBar()->textEdit();
        QCOMPARE(edit->toPlainText(), QStringLiteral("sum(i=1,n) i=n(n+1)/2"));
        // Typing goes in at the caret, so it is moved to the end first. The "+0" must then show up
        // in the first entry and leave the "x" of the second alone.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("+0"));
        QStringList texts;
        // Entries hold their text as HTML, which is reduced to plain text for the comparison.
        for (int i = 0; i < collection->count(); ++i)
            texts << QTextDocumentFragment::fromHtml(collection->entryAt(i)->text()).toPlainText();
        QCOMPARE(texts, QStringList({QStringLiteral("sum(i=1,n) i=n(n+1)/2+0"), QStringLiteral("x")}));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationcommands-picture-back-")
                                                        + QString::fromUtf8(QTest::currentDataTag()));
    }

    // Every entry keeps an identifier of its own: Edit > Copy gives the entry and its
    // picture a new one, as the frame's Copy does; a record loaded from the history over
    // another entry gives that entry its content, not its identifier; and a picture of an
    // entry, pasted back while another is shown, opens that entry.
    void identifiersStayOneAnEntry()
    {
        qint64 ahead = 0;
        KwClock::setSource([&ahead] { return QDateTime::currentDateTime().addMSecs(ahead); });
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        KwEquationCollection *collection = window->equationCollection();
        type(window.get(), QStringLiteral("a+b"));
        KwEquationWidget *first = collection->currentEntry();
        window->newGraphic();
        type(window.get(), QStringLiteral("c+d"));
        KwEquationWidget *second = collection->currentEntry();
        // Stores the selected entry, here the second. Its identifier is read afterwards, so it is
        // the one the history lists.
        window->saveSelectedToID(collection);
        const QString stored = second->id();

        // The stored second entry loaded from the history over the first.
        collection->changeSelection(first);
        const QString firstBefore = first->id();
        // Picks the stored record when the history dialog opens. It is taken out again right
        // after, so later dialogs are not answered by it.
        m_dialogs.onExec = KwTestEquations::historyPicking(stored);
        window->viewHistory();
        m_dialogs.onExec = nullptr;
        // The first entry now shows the second one's content but keeps its own identifier; sharing
        // one would make a picture of either ambiguous.
        QCOMPARE(QTextDocumentFragment::fromHtml(first->text()).toPlainText(), QStringLiteral("c+d"));
        QCOMPARE(first->id(), firstBefore);
        QVERIFY(first->id() != second->id());

        // Edit > Copy of the first: a new identifier, which the picture carries.
        window->editCopy();
        QVERIFY(first->id() != firstBefore && first->id() != second->id());
        const QImage copied = QGuiApplication::clipboard()->image();
        // The identifier is read back out of the picture's pixels.
        QCOMPARE(decodeImageID(copied).id(), QUuid(first->id()));

        // Pasted back as another program's picture while the second is shown.
        collection->changeSelection(second);
        // Just the image is put back, without other formats the copy may have set, so the pixels
        // alone have to lead to the entry.
        QGuiApplication::clipboard()->setImage(copied);
        awayAndBack(window.get(), ahead);
        KwClock::setSource({});
        QCOMPARE(collection->currentEntry(), first);
        QCOMPARE(collection->count(), 2);
        collection->setModified(false);
    }

    // File > Print puts the equation on white paper: the pale green the editor fills its
    // view with is the screen's. The page, printed to a PDF file and read by ghostscript,
    // holds the equation's ink and nothing green.
    void printedOnWhite()
    {
        // The page is turned into pixels by an outside program. Where it is not installed the test
        // is skipped, not failed.
        const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
        if (gs.isEmpty())
            QSKIP("ghostscript is not installed: the page cannot be looked at");
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        type(window.get(), quadratic);
        const QString pdf = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("printed.pdf"));
        // Stands in for the user at the print dialog and redirects that dialog's own printer to a
        // PDF file. A dialog of another kind is rejected, in which case no file appears and the
        // check after filePrint fails.
        m_dialogs.onExec = [&pdf](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        window->filePrint();
        // The lambda refers to the local file name, so it is removed once printing is done.
        m_dialogs.onExec = nullptr;
        QVERIFY(QFile::exists(pdf));
        const QString png = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("printed.png"));
        QProcess process;
        // NOPAUSE and BATCH make ghostscript finish without waiting for input; otherwise the 60
        // second limit would be reached. At 50 dpi in 24-bit colour the page stays small enough to
        // visit pixel by pixel while keeping its tints.
        process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r50"),
                           QStringLiteral("-sOutputFile=") + png, pdf});
        QVERIFY(process.waitForFinished(60000));
        const QImage page(png);
        QVERIFY(!page.isNull());
        KwTest::saveImage(page, QStringLiteral("equationcommands-printed"));
        int ink = 0;
        int tinted = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (qGray(c.rgb()) < 120)
                    ++ink;
                // The editor's fill laid on white is (206, 255, 206); ink and paper are grey.
                if (c.green() - std::min(c.red(), c.blue()) > 8)
                    ++tinted;
            }
        }
        // A blank page would pass the tint check, so some dark pixels are required as well.
        QVERIFY(ink > 50);
        QCOMPARE(tinted, 0);
    }

    // Started without a hand-over, the red cross leaves HTML on the clipboard and the process
    // running. In an object edit it ends the process, as insertedObjectReturnWithoutUpdate shows.
    void redCrossCopiesOfficeMath()
    {
        auto window = start();
        type(window.get(), quadratic);
        window->redCross();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
        QVERIFY(m_exits.isEmpty());
    }

    // An inserted object edited from an office document: the picture for the add-in at
    // 720 dpi, the hand-over settings, the status file and the end of the process.
    void insertedObjectEdit()
    {
        // The second argument names the picture in the temporary folder, while the status file has
        // a fixed name. Both are removed first, so leftovers of an earlier run cannot pass for new
        // output.
        const QString bitmap = QDir(QDir::tempPath()).filePath(QStringLiteral("handover.bmp"));
        const QString status = QDir(QDir::tempPath()).filePath(QStringLiteral("kweolestatus.txt"));
        QFile::remove(bitmap);
        QFile::remove(status);
        auto window = start({QStringLiteral("OLEEDIT"), QStringLiteral("handover")});
        type(window.get(), quadratic);
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        const QString before = entry->id();
        window->greenTick();

        // Exactly one request to end, with code 0. As it is just recorded, the window is still
        // there for the checks that follow.
        QCOMPARE(m_exits, QList<int> {0});
        QVERIFY(entry->id() != before);
        QImage picture(bitmap, "BMP");
        QVERIFY(!picture.isNull());
        // Images store whole dots per metre: 720 dpi is about 28346, which times 0.0254 gives
        // 719.99, so the value is rounded before comparing.
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 720);
        QCOMPARE(decodeImageID(picture).id(), QUuid(entry->id()));
        // 720 dpi against the 96 of the screen: the picture is far larger than the entry.
        QVERIFY2(picture.width() > 5 * entry->measured().width,
                 qPrintable(QStringLiteral("%1 %2").arg(picture.width()).arg(entry->measured().width)));
        // The typeset formula in dark ink on white, inside the identifier marks.
        KwTest::saveImage(picture, QStringLiteral("equationcommands-insertedobject"));
        // Steps inward past the identifier marks along the edge, so that their pixels are not
        // taken for the formula.
        const int mark = idMarkSize(720) * 3;
        QCOMPARE(QColor(picture.pixel(mark, mark)), QColor(Qt::white));
        const QRect inner = picture.rect().adjusted(mark, mark, -mark, -mark);
        const QRect ink = KwTest::inkBox(picture, inner, 120);
        // The ink must exist, must not fill the whole inner area as a solid block would, and must
        // cover over a third of the height and half of the width, which rules out a formula drawn
        // at screen size in a corner.
        QVERIFY2(!ink.isNull() && ink != inner && ink.height() > picture.height() / 3
                     && ink.width() > picture.width() / 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 of %5x%6").arg(ink.x()).arg(ink.y())
                                .arg(ink.width()).arg(ink.height())
                                .arg(picture.width()).arg(picture.height())));
        QSettings *handOver = window->handOverSettings();
        handOver->sync();
        QCOMPARE(handOver->value(QStringLiteral("Control/Running")).toInt(), 0);
        // Checked by itself because a key that is absent would read as 0 and satisfy the next
        // line.
        QVERIFY(handOver->contains(QStringLiteral("Lowering/Amount")));
        QVERIFY(handOver->value(QStringLiteral("Lowering/Amount")).toInt() <= 0);
        QFile statusFile(status);
        QVERIFY(statusFile.open(QIODevice::ReadOnly));
        // The status word "UP" reports an updated object; leaving without an update writes "NO".
        QCOMPARE(statusFile.readAll(), QByteArray("UP"));
        QCOMPARE(window->localStore().getRecord(entry->id()).id, entry->id());
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
    }

    void insertedObjectReturnWithoutUpdate()
    {
        const QString status = QDir(QDir::tempPath()).filePath(QStringLiteral("kweolestatus.txt"));
        QFile::remove(status);
        auto window = start({QStringLiteral("OLEEDIT"), QStringLiteral("handover2")});
        // Set to 1 first, so that the 0 found later must have been written by the red cross.
        window->handOverSettings()->setValue(QStringLiteral("Control/Running"), 1);
        window->redCross();
        QCOMPARE(m_exits, QList<int> {0});
        QCOMPARE(window->handOverSettings()->value(QStringLiteral("Control/Running")).toInt(), 0);
        QFile statusFile(status);
        QVERIFY(statusFile.open(QIODevice::ReadOnly));
        QCOMPARE(statusFile.readAll(), QByteArray("NO"));
        // Returning without an update must leave no picture under the hand-over name.
        QVERIFY(!QFile::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("handover2.bmp"))));
    }

    // A hand-over name that is a path writes nothing outside the temporary folder, and the
    // add-in is not told the object was updated.
    void insertedObjectPathNameRefused()
    {
        // QDir::filePath returns an absolute name unchanged, so joining such a name to the
        // temporary folder would not by itself keep the picture there. The edit still has to end
        // with code 0 and a status, or the waiting document would hear nothing.
        const QString outside = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("escaped"));
        const QString status = QDir(QDir::tempPath()).filePath(QStringLiteral("kweolestatus.txt"));
        QFile::remove(status);
        auto window = start({QStringLiteral("OLEEDIT"), outside});
        type(window.get(), quadratic);
        window->greenTick();
        QCOMPARE(m_exits, QList<int> {0});
        QVERIFY(!QFile::exists(outside + QStringLiteral(".bmp")));
        QFile statusFile(status);
        QVERIFY(statusFile.open(QIODevice::ReadOnly));
        QCOMPARE(statusFile.readAll(), QByteArray("NO"));
    }

    // degrees is the angle mode, and an empty result means that the text has no value. Decimals
    // are cut to eight places: 1/3 gives 0.33333333.
    void evaluate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<QString>("result");
        QTest::newRow("sum") << "2+3" << true << "5";
        QTest::newRow("third") << "1/3" << true << "0.33333333";
        QTest::newRow("sine of 90 degrees") << "sin(90)" << true << "1";
        QTest::newRow("sine of 90 radians") << "sin(90)" << false << "0.89399666";
        QTest::newRow("degree mark under radians") << "sin(30`)" << false << "0.5";
        // Typed as a degree sign, it is drawn and evaluated as the mark.
        QTest::newRow("degree sign under radians") << QStringLiteral("sin(30\u00B0)") << false << "0.5";
        QTest::newRow("degree signs in a sum") << QStringLiteral("sin(30\u00B0)+cos(60\u00B0)") << false << "1";
        QTest::newRow("root") << "sqrt(2)" << true << "1.41421356";
        QTest::newRow("negative") << "3-10" << true << "-7";
        QTest::newRow("minus a negative") << "3--2" << true << "5";
        // The power binds tighter than the sign: 3 - (-(2^2)) = 7. Taking (-2)^2 instead would
        // give -1.
        QTest::newRow("minus a negative power") << "3--2^2" << true << "7";
        QTest::newRow("negative of a negative") << "--2" << true << "2";
        QTest::newRow("undefined") << "1/0" << true << QString();
        // A whole number before a fraction is added to it: 2.5 + 1.75 = 4.25. Read as products the
        // sum would be 1.75.
        QTest::newRow("mixed numbers") << "2 1/2+1 3/4" << true << "4.25";
        QTest::newRow("combination") << "6C2" << true << "15";
        QTest::newRow("units") << "12 cm+3 cm" << true << QString();
        // The selection holds an equation: the side with the sum, never 2+3+5.
        QTest::newRow("equation") << "2+3=5" << true << "5";
        QTest::newRow("equation, product") << "2*3=6" << true << "6";
        QTest::newRow("equation, difference") << "10-4=6" << true << "6";
        QTest::newRow("equation with an unknown") << "2x=6" << true << QString();
        // Drawn as 2 with an empty exponent, then minus 1.
        QTest::newRow("power with an empty exponent") << "2^-1" << true << QString();
        QTest::newRow("power of a bracketed negative") << "2^(-1)" << true << "0.5";
        // Shown as sin with the power -1: the inverse sine, not the cosecant (114.59...).
        QTest::newRow("inverse sine as a power") << "sin^(-1)(0.5)" << true << "30";
        // An empty argument has no value: cos( ) must not take the 5 (cos 5 = 0.9962).
        QTest::newRow("empty function argument") << "5+cos()" << true << QString();
        QTest::newRow("empty brackets") << "2()" << true << QString();
        // An empty index counts as a square root, unlike an empty argument, which leaves the
        // expression without a value.
        QTest::newRow("root without an index") << "()root(8)" << true << "2.82842712";
        // A factorial has a value only for a whole number from 0 on.
        QTest::newRow("factorial") << "5!" << true << "120";
        QTest::newRow("factorial in a sum") << "3!+0!" << true << "7";
        QTest::newRow("factorial of a negative") << "(-3)!" << true << QString();
        QTest::newRow("factorial of a fraction") << "2.5!" << true << QString();
        // Past 15 digits in E notation, without the noise of the double.
        QTest::newRow("large value") << "6.02E23/2" << true << "3.01E23";
        // The value is about 7.25741561530799E306 and is shown rounded, with the trailing zeros
        // dropped.
        QTest::newRow("largest factorial") << "170!" << true << "7.257415615308E306";
        QTest::newRow("below fifteen digits") << "999999999999999/1" << true << "999999999999999";
        // Beyond the range of a double: no "inf" on the clipboard.
        QTest::newRow("factorial too large") << "171!" << true << QString();
        QTest::newRow("power too large") << "-10^400" << true << QString();
    }

    // Ctrl+E on the selected text leaves its value on the clipboard; an undefined value
    // leaves the clipboard as it was and says so in the status bar.
    void evaluate()
    {
        QFETCH(QString, text);
        QFETCH(bool, degrees);
        QFETCH(QString, result);
        auto window = start();
        // The key is meant to reach a window command, and shortcuts work just in the active
        // window.
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        // A new window starts in degrees, so one press is enough to reach radians.
        if (!degrees)
            window->degRadAction()->trigger();
        QCOMPARE(window->degrees(), degrees);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("y = ") + text);
        QTextCursor cursor = edit->textCursor();
        // "y = " takes positions 0 to 3, so the selection runs from 4 to the end and holds the
        // row's text alone.
        cursor.setPosition(4);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        // A known text, so an undefined value can be seen to have left the clipboard untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("equationcommands-evaluate-%1").arg(QLatin1String(QTest::currentDataTag()))
                              .replace(QLatin1Char(' '), QLatin1Char('-')));
        if (result.isEmpty()) {
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
            // An equation sign in the selection brings a longer hint, telling the user to select
            // one side.
            QCOMPARE(window->statusBar()->currentMessage(),
                     text.contains(QLatin1Char('='))
                         ? QStringLiteral("Undefined: select the side of the equation to evaluate")
                         : QStringLiteral("Undefined"));
        } else {
            QCOMPARE(QGuiApplication::clipboard()->text(), result);
            QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList {"text/plain"});
            QCOMPARE(window->statusBar()->currentMessage(), result + QStringLiteral(" copied to the clipboard"));
        }
    }

    // With nothing selected the source is the clipboard, not the text in the bar: 2*(3+1) is read
    // from there and replaced by 8.
    void evaluateWithoutSelectionTakesTheClipboard()
    {
        auto window = start();
        type(window.get(), QStringLiteral("ignored"));
        QGuiApplication::clipboard()->setText(QStringLiteral("2*(3+1)"));
        window->evaluateAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8"));
    }

    void degreesRadiansIcons()
    {
        auto window = start();
        const QImage degreesIcon = iconImage(QIcon(QStringLiteral(":/Toolbar/Resources/degrees.png")));
        const QImage radiansIcon = iconImage(QIcon(QStringLiteral(":/Toolbar/Resources/radians.png")));
        // The two pictures must differ, or the comparisons below could not tell the modes apart.
        QVERIFY(!radiansIcon.isNull() && degreesIcon != radiansIcon);
        window->degRadAction()->trigger();
        QCOMPARE(iconImage(window->degRadAction()->icon()), radiansIcon);
        window->degRadAction()->trigger();
        QCOMPARE(iconImage(window->degRadAction()->icon()), degreesIcon);
        // Two presses lead back to degrees, so the sine of 90 is 1. The mode itself is tested this
        // way, not just its icon.
        QGuiApplication::clipboard()->setText(QStringLiteral("sin(90)"));
        window->editEvaluate();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
    }

    // Finished through its own buttons and run again from the Tools menu, the interview
    // begins at its first page, showing the answers given.
    void rerunBeginsAtTheFirstPage()
    {
        QSettings().remove(QStringLiteral("BaseDoc/interviewed"));
        // Built by hand because start() hides the interview, which has to be visible here.
        auto window = std::make_unique<KwEquationWindow>();
        window->setArguments({QStringLiteral("KwEquation6")});
        window->startUp();
        window->show();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentId(), wizard->startId());
        wizard->setField(QStringLiteral("comb3"), true);
        // Presses Next until Finish appears. The limit of 20 ends the loop if a page refuses to
        // move on, and the test then fails instead of hanging.
        for (int i = 0; i < 20 && !wizard->button(QWizard::FinishButton)->isVisible(); ++i)
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(window->equationCollection()->currentEntry()->options().permCombStyle(), 1);

        window->action(KwMainWindow::RerunInterview)->trigger();
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentId(), wizard->startId());
        QVERIFY(qobject_cast<KwEWizardPageIntro *>(wizard->currentPage()));
        // The answer given on the first run is still selected although the wizard has gone back to
        // its start.
        QVERIFY(wizard->field(QStringLiteral("comb3")).toBool());
        QVERIFY(!wizard->field(QStringLiteral("comb1")).toBool());
        KwTest::saveImage(wizard->grab().toImage(), QStringLiteral("equationcommands-interview-rerun"));
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), wizard->pageIds().at(1));
        wizard->reject();
    }

    // The interview meets a user who has not completed it, once; its answers become the
    // entry's and the default options, and "interviewed" is saved.
    void interviewRunsOnce()
    {
        QSettings().remove(QStringLiteral("BaseDoc/interviewed"));
        {
            // Defaults are written before the window exists, so that it starts with them. The
            // inner scope ends this object, which writes them out.
            QSettings settings;
            settings.setValue(QStringLiteral("Default Equation Options/PermCombStyle"), 2);
            settings.setValue(QStringLiteral("Default Equation Options/Font"),
                              QVariant::fromValue(QFont(QStringLiteral("Arial"), 12)));
        }
        auto window = std::make_unique<KwEquationWindow>();
        window->setArguments({QStringLiteral("KwEquation6")});
        window->startUp();
        window->show();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Kw Equation Preferences"));
        QCOMPARE(wizard->pageIds().size(), 8);
        QVERIFY(qobject_cast<KwEWizardPageIntro *>(wizard->page(wizard->pageIds().first())));
        // A reference into the current entry, so the later checks see what the interview writes
        // there. It must not be used after window.reset().
        KwEOptions &options = window->equationCollection()->currentEntry()->editOptions();
        options.setPermCombStyle(2);
        QFont font = options.font();
        font.setFamily(QStringLiteral("Arial"));
        options.setFont(font);
        wizard->hide();
        // Marked as not interviewed again, so runInterview opens the wizard afresh and fills it
        // from the options just set.
        window->equationCollection()->setInterviewed(false);
        window->runInterview();
        // The field numbers do not follow the stored values: style 2 selects comb1, and comb3
        // below is stored as 1.
        QVERIFY(wizard->field(QStringLiteral("comb1")).toBool());
        QVERIFY(wizard->field(QStringLiteral("arialHelvetica")).toBool());

        wizard->setField(QStringLiteral("useStandardFont"), true);
        wizard->setField(QStringLiteral("timesNewRoman"), true);
        wizard->setField(QStringLiteral("fontSize"), 14);
        wizard->setField(QStringLiteral("comb3"), true);
        wizard->accept();
        // The answers must arrive in two places: the entry's own options here, and the stored
        // defaults read back further down.
        QCOMPARE(options.font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(options.font().pointSize(), 14);
        QCOMPARE(options.permCombStyle(), 1);
        QVERIFY(window->collection()->interviewed());
        QSettings settings;
        QVERIFY(settings.value(QStringLiteral("BaseDoc/interviewed")).toBool());
        const QFont stored = settings.value(QStringLiteral("Default Equation Options/Font")).value<QFont>();
        QCOMPARE(stored.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(stored.pointSize(), 14);
        QCOMPARE(settings.value(QStringLiteral("Default Equation Options/PermCombStyle")).toInt(), 1);

        // Once the interview is marked as done this call shows nothing, while the menu action
        // opens it regardless.
        window->runInterview();
        QVERIFY(!wizard->isVisible());
        // Rerunning shows it again, without adding the pages twice.
        window->action(KwMainWindow::RerunInterview)->trigger();
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->pageIds().size(), 8);
        QVERIFY(window->collection()->interviewed());
        wizard->reject();
        // Rejecting the rerun leaves the earlier answers in force.
        QCOMPARE(options.font().family(), QStringLiteral("Times New Roman"));

        // The first window is gone before the next starts, so the next can know about the
        // interview through the settings alone.
        window.reset();
        auto next = std::make_unique<KwEquationWindow>();
        next->setArguments({QStringLiteral("KwEquation6")});
        next->startUp();
        QVERIFY(!next->interviewWizard()->isVisible());
    }

    void interviewAnswersAreSaved_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("answers changed") << true;
        QTest::newRow("answers as they were") << false;
    }

    // The answers of a rerun interview are stored with the open document's entry: closing
    // asks to save them, and the file opened again shows them. Answers that change
    // nothing ask nothing.
    void interviewAnswersAreSaved()
    {
        QFETCH(bool, changed);
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("interview.kwe"));
        QFile::remove(path);
        QFont before;
        {
            // Writes the document and ends that window, so the file is all that carries over to
            // the next one. The font is noted for the row in which nothing changes.
            auto first = start();
            type(first.get(), QStringLiteral("y=2"));
            before = first->equationCollection()->currentEntry()->options().font();
            QVERIFY(first->saveFile(path));
        }
        // A precondition: if the entry already had the font chosen below, the "answers changed"
        // row would change nothing.
        QVERIFY(before.family() != QLatin1String("Times New Roman") || before.pointSize() != 14);

        auto window = start({path});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!window->collection()->isModified());
        window->action(KwMainWindow::RerunInterview)->trigger();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        if (changed) {
            wizard->setField(QStringLiteral("timesNewRoman"), true);
            wizard->setField(QStringLiteral("fontSize"), 14);
        }
        // Walks through the pages by their buttons, so each page's own values are collected even
        // in the row that sets no field.
        while (wizard->currentId() != wizard->pageIds().last())
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QVERIFY(!wizard->isVisible());
        // Finishing with the answers as they were must not mark the document as changed.
        QCOMPARE(window->collection()->isModified(), changed);

        m_dialogs.messages.clear();
        // Answers the question on closing with Save, so the file is written before the window
        // goes. One message is expected for changed answers, none otherwise.
        m_dialogs.answer = QMessageBox::Save;
        QVERIFY(window->close());
        QCOMPARE(m_dialogs.messages.size(), changed ? 1 : 0);
        window.reset();

        auto reopened = start({path});
        const QFont shown = reopened->equationCollection()->currentEntry()->options().font();
        QCOMPARE(shown.family(), changed ? QStringLiteral("Times New Roman") : before.family());
        QCOMPARE(shown.pointSize(), changed ? 14 : before.pointSize());
        QCOMPARE(reopened->textBar()->textEdit()->toPlainText(), QStringLiteral("y=2"));
    }

    // The preferences show the document at the saved zoom and at 1.0 once closed; the
    // zoom chosen stays the saved one whatever writes the document settings later.
    void preferencesZoom()
    {
        auto window = start();
        KwGraphicCollection *collection = window->collection();
        QStringList pages;
        double zoomWhileOpen = 0;
        // Runs inside toolsPreferences, the one moment when the zoom in force behind the open
        // dialog can be read. It notes what the dialog shows and then rejects it, so nothing is
        // changed.
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwEWidgetPreferencesTree *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            zoomWhileOpen = collection->viewScale();
            for (int i = 0; i < tree->tree()->count(); ++i)
                pages << tree->tree()->item(i)->text();
            pages << tree->windowTitle() << tree->settingsFile();
            return int(QDialog::Rejected);
        };
        window->toolsPreferences();
        QCOMPARE(pages, (QStringList {"General", "Reset", "Kw Equation Preferences",
                                      QSettings().fileName()}));
        // With empty settings the saved zoom is 1.5. The collection takes it on while the
        // preferences are open and returns to 1.0 when they close.
        QCOMPARE(zoomWhileOpen, 1.5);
        QCOMPARE(collection->viewScale(), 1.0);

        // 200% shows the document at twice its 100% size: the entry's text and the text
        // typed next grow with the zoom, the size box still shows the user's size.
        auto *entry = window->equationCollection()->currentEntry();
        type(window.get(), QStringLiteral("x+1"));
        // 12 points at the zoom of 1.5 make 18.
        QVERIFY2(entry->text().contains(QStringLiteral("font-size:18pt")), qPrintable(entry->text()));
        auto choose = [&](const QString &zoom) {
            // zoom is captured by value because the handler stays installed after choose has
            // returned, when the parameter no longer exists.
            m_dialogs.onExec = [&, zoom](QDialog *dialog) {
                auto *tree = qobject_cast<KwEWidgetPreferencesTree *>(dialog);
                auto *page = tree ? tree->findChild<KwGeneralPreferencesPage *>() : nullptr;
                if (!page)
                    return int(QDialog::Rejected);
                page->viewZoom()->setCurrentIndex(page->viewZoom()->findText(zoom));
                tree->accept();
                return int(QDialog::Accepted);
            };
            window->toolsPreferences();
            // Brings the entry's measured size up to date with the new zoom before the caller
            // reads it.
            entry->updatePageRect();
        };
        choose(QStringLiteral("100%"));
        QVERIFY2(entry->text().contains(QStringLiteral("font-size:12pt")), qPrintable(entry->text()));
        // Sizes at 100%, the measure for the doubled ones below.
        const int plainWidth = entry->measured().width;
        const int plainHeight = entry->measured().height;
        choose(QStringLiteral("200%"));
        QVERIFY2(entry->text().contains(QStringLiteral("font-size:24pt")), qPrintable(entry->text()));
        // Font sizes and margins do not scale exactly, so 4 pixels plus a tenth are allowed: a
        // width of 50 may become 91 to 109.
        QVERIFY2(std::abs(entry->measured().width - 2 * plainWidth) <= 4 + plainWidth / 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(entry->measured().width).arg(plainWidth)));
        QVERIFY(entry->measured().height > plainHeight * 3 / 2);
        QCOMPARE(window->textBar()->textEdit()->toPlainText(), QStringLiteral("x+1"));
        // The bar types in 24 points while its size box still shows 12. If the box showed 24, the
        // zoom would look like a size the user had picked.
        QCOMPARE(window->buttonBar()->transientFont().pointSize(), 24);
        QCOMPARE(window->buttonBar()->fontSizeBox()->currentText(), QStringLiteral("12"));
        QCOMPARE(collection->viewScale(), 1.0);
        QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 2.0);
        // The collection's own scale is 1.0 at this moment, and saving its settings must not put
        // that in place of the chosen 2.0.
        collection->saveBaseDocSettings();
        QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 2.0);
        // Opens the preferences once more to see that the chosen zoom is the one applied, not
        // merely the one stored.
        m_dialogs.onExec = [&](QDialog *) {
            zoomWhileOpen = collection->viewScale();
            return int(QDialog::Rejected);
        };
        window->toolsPreferences();
        QCOMPARE(zoomWhileOpen, 2.0);
    }
};

KW_TEST_MAIN(TestEquationCommands)
#include "tst_equationcommands.moc"
