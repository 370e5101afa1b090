/*
 * Exercises the document commands: saving, opening, merging, the recent file list, new and close.
 * A helper starts a window whose graphics are tagged t0, t1 and so on, the command runs with
 * scripted dialog answers, and the result is read from the window's log, the settings or the
 * file's first bytes. Tags serve to recognise graphics after reading, because opening a document
 * gives them new identifiers. Saved documents are usually read back through a second window, so
 * that the check rests on the file and not on memory. Settings are cleared after each test, while
 * files in the temporary folder remain.
 */
#include "kwtest.h"
#include "tst_mainwindow_window.h"

#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

namespace {
QString folder()
{
    return QDir::tempPath();
}

QString pathOf(const QString &name)
{
    return QDir(folder()).filePath(name);
}

// Returns at most the given number of bytes, fewer for a shorter file and none when it cannot be
// opened, so a missing file simply fails the comparison with the header.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(bytes);
}

// Opening for writing empties an existing file first; the data is flushed when the QFile goes out
// of scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Lists the tags in collection order, so a comparison checks order and number as well as content.
QStringList tagsOf(const KwGraphicCollection *collection)
{
    QStringList tags;
    for (KwGraphicBase *graphic : collection->graphics())
        tags << graphic->tags();
    return tags;
}

QStringList recentFiles()
{
    return QSettings().value("recentFileList").toStringList();
}

// The length is given because the data starts with zero bytes, at which a plain C string would
// end. Four bytes hold the length 4, then come the four letters and three version bytes: 4 + 4 + 3
// = 11.
const QByteArray currentHeader = QByteArray("\x00\x00\x00\x04kwdx\x07\x02\x03", 11);
} // namespace

class TstDocumentCommands : public QObject
{
    Q_OBJECT

    // A started window holding count graphics tagged t0, t1, ...
    std::unique_ptr<LoggingWindow> startedWindow(int count, const QStringList &arguments = {"KwDraw7"})
    {
        auto window = std::make_unique<LoggingWindow>(arguments);
        window->startUp();
        // Start-up may already have created graphics, so the loop adds just what is missing.
        while (window->collection()->count() < count)
            window->newGraphic();
        for (int i = 0; i < count; ++i)
            window->collection()->graphicAt(i)->setTags(QStringLiteral("t%1").arg(i));
        // Entries from start-up and from creating the graphics are dropped, so tests see just what
        // their own commands log.
        window->log.clear();
        return window;
    }

    // A saved document of count graphics with graphic 1 current; returns its ids.
    QStringList saveDocument(const QString &path, int count)
    {
        auto window = startedWindow(count);
        // Index 1 where it exists, otherwise the single graphic: a count of 3 gives 1, a count of
        // 1 gives 0. An index other than 0 shows later that the current graphic is stored.
        window->collection()->setCurrentIndex(qMin(1, count - 1));
        QStringList ids;
        for (KwGraphicBase *graphic : window->collection()->graphics()) {
            // Identifiers are settled before writing, so that the returned list matches what the
            // file holds.
            graphic->ensureID();
            ids << graphic->id();
        }
        // An empty list tells the caller that the file was not written.
        if (!window->writeFile(path, false))
            return {};
        return ids;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void init()
    {
        // A fresh object has no queued file names, and a dialog without one counts as cancelled.
        m_dialogs = ScriptedDialogs();
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        // The recent list and "lastDirectory" live in the settings, and several tests expect to
        // start without them.
        QSettings().clear();
        QSettings().sync();
    }

    void writeFileHeader_data()
    {
        QTest::addColumn<bool>("verbose");
        QTest::newRow("compact") << false;
        QTest::newRow("verbose") << true;
    }

    void writeFileHeader()
    {
        QFETCH(bool, verbose);
        const QString path = pathOf(verbose ? "verbose.kwdx" : "compact.kwdx");
        auto window = startedWindow(3);
        window->collection()->setCurrentIndex(1);
        QVERIFY(window->writeFile(path, verbose));
        QCOMPARE(window->currentFile(), path);
        QVERIFY(!window->isModified());
        // Byte array "kwdx", version 7.2.3, then the collection block's tag.
        QCOMPARE(head(path, 25), currentHeader + QByteArray("\x00\x00\x00\x0a", 4) + "Collection");
        // The verbose form spells out class names in the file, so the page's class can be found as
        // plain text.
        if (verbose) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("KwPlainPage"));
        }

        // A second window reads the file into its own collection; its one initial graphic must be
        // gone afterwards, and index 1 must come from the file.
        auto reader = startedWindow(1);
        QVERIFY(reader->readCurrentForm(path, reader->collection(), nullptr));
        QCOMPARE(tagsOf(reader->collection()), QStringList({"t0", "t1", "t2"}));
        QCOMPARE(reader->collection()->currentIndex(), 1);
    }

    void saveUnnamedDocument()
    {
        auto window = startedWindow(1);
        // Without a suffix, so that the save has to add ".kwdx".
        m_dialogs.fileNames << pathOf("drawing");
        QVERIFY(window->fileSave());
        QCOMPARE(window->log, QStringList({"saveSelectedToID"}));
        QCOMPARE(m_dialogs.captions.value(0),
                 QStringLiteral("Save File|%1|Kw Draw (*.kwdx)").arg(QDir::homePath()));
        const QString written = pathOf("drawing.kwdx");
        QCOMPARE(head(written, 11), currentHeader);
        QCOMPARE(window->currentFile(), written);
        QCOMPARE(QSettings().value("lastDirectory").toString(), folder());
        QCOMPARE(window->windowTitle(), "Kw Draw 7 - " + written);

        // Cancelling writes nothing and leaves "lastDirectory" alone.
        QSettings().remove("lastDirectory");
        // The queued name was used up by the first save, so this dialog is cancelled.
        auto unnamed = startedWindow(1);
        QVERIFY(!unnamed->fileSave());
        QVERIFY(!QSettings().contains("lastDirectory"));
        QVERIFY(unnamed->currentFile().isEmpty());
        // A document without a file shows a default name in the title, while currentFile() stays
        // empty.
        QCOMPARE(unnamed->windowTitle(), QStringLiteral("Kw Draw 7 - Kw Draw.kwdx"));
    }

    void saveKeepsTheFileForm_data()
    {
        // An empty "existing" means that no file is there before the save.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("currentForm");
        QTest::newRow("older suffix") << "a.kwd" << QByteArray() << false;
        QTest::newRow("current suffix") << "a.kwdx" << QByteArray() << true;
        QTest::newRow("upper-case suffix, current content")
            << "B.KWDX" << currentHeader + QByteArray(20, '\0') << true;
        QTest::newRow("upper-case suffix, older content")
            << "C.KWDX" << QByteArray(4, '\0') + "\x07\x02\x03" << false;
    }

    // Checks how a plain save picks the form. The lower-case suffixes decide by themselves; for an
    // upper-case ".KWDX" the rows differ in the bytes already in the file, so B.KWDX stays current
    // and C.KWDX stays older.
    void saveKeepsTheFileForm()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, existing);
        QFETCH(bool, currentForm);
        const QString path = pathOf(name);
        // Removes what an earlier run may have left in the temporary folder, since existing
        // content influences the choice.
        QFile::remove(path);
        if (!existing.isEmpty())
            writeBytes(path, existing);
        auto window = startedWindow(2);
        // Names the document without reading the file, so the prepared bytes stay untouched until
        // the save looks at them.
        window->setCurrentFile(path);
        QVERIFY(window->fileSave());
        // The older form goes through a call that the window logs with its path; the current form
        // leaves no such entry.
        QCOMPARE(window->log.contains("saveFile " + path), !currentForm);
        QCOMPARE(head(path, 11) == currentHeader, currentForm);
    }

    void saveAsForms_data()
    {
        // "command" is the name of a method, called through the meta-object system.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("currentForm");
        QTest::newRow("current") << "fileSaveAsEx" << "ex" << "ex.kwdx" << "Kw Draw (*.kwdx)" << true;
        QTest::newRow("verbose") << "fileSaveAsVerbose" << "vb" << "vb.kwdx" << "Kw Draw (*.kwdx)" << true;
        QTest::newRow("legacy") << "fileSaveAs" << "old" << "old.kwd" << "Kw Draw (*.kwd)" << false;
        // A suffix the user typed is kept, and the form then follows from the command and not from
        // the name.
        QTest::newRow("other suffix kept") << "fileSaveAsEx" << "x.dat" << "x.dat" << "Kw Draw (*.kwdx)" << true;
    }

    void saveAsForms()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, filter);
        QFETCH(bool, currentForm);
        auto window = startedWindow(1);
        m_dialogs.fileNames << pathOf(chosen);
        bool result = false;
        // This checks that a method with that name and a bool result exists; whether the save
        // itself succeeded is in "result".
        QVERIFY(QMetaObject::invokeMethod(window.get(), command.toLatin1().constData(),
                                          Q_RETURN_ARG(bool, result)));
        QVERIFY(result);
        QVERIFY(m_dialogs.captions.value(0).endsWith("|" + filter));
        QCOMPARE(window->currentFile(), pathOf(written));
        QCOMPARE(head(pathOf(written), 11) == currentHeader, currentForm);
        QCOMPARE(window->log.contains("saveFile " + pathOf(written)), !currentForm);
    }

    void saveAsActionsRunTheirForms()
    {
        auto window = startedWindow(1);
        m_dialogs.fileNames << pathOf("fromMenu");
        // The third action belongs to the older form, which shows in the ".kwd" suffix and the
        // logged call.
        window->saveAsActions().at(2)->trigger();
        QVERIFY(window->log.contains("saveFile " + pathOf("fromMenu.kwd")));
    }

    // An opened document is treated as a copy: tags and current index come from the file, while
    // the graphics receive identifiers that differ from the saved ones.
    void openGivesNewIdentifiers()
    {
        const QString path = pathOf("three.kwdx");
        const QStringList savedIds = saveDocument(path, 3);
        QCOMPARE(savedIds.size(), 3);

        auto window = startedWindow(1);
        m_dialogs.fileNames << path;
        window->fileOpen();
        // Skips the first two fields of the caption, title and directory, and compares the filter.
        QCOMPARE(m_dialogs.captions.value(0).section('|', 2), QStringLiteral("Kw Draw (*.kwdx *.kwd)"));
        QCOMPARE(tagsOf(window->collection()), QStringList({"t0", "t1", "t2"}));
        QCOMPARE(window->collection()->currentIndex(), 1);
        for (KwGraphicBase *graphic : window->collection()->graphics()) {
            QVERIFY(!savedIds.contains(graphic->id()));
            // Being different from the saved ones is not enough, since a blank identifier would
            // pass that test too.
            QVERIFY(graphic->id() != KwGraphicBase::nullId());
        }
        QCOMPARE(window->currentFile(), path);
        QVERIFY(window->log.contains("saveFileToCloud"));
        QCOMPARE(recentFiles().value(0), path);
        QCOMPARE(QSettings().value("lastDirectory").toString(), folder());
        QVERIFY(!window->isAutoSave());
    }

    void failedOpenKeepsTheDocument_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a document") << QByteArray("just some text in a file");
        QTest::newRow("empty file") << QByteArray();
        // The block announces 10 bytes but just 4 follow. The literal is split after "\x0a"
        // because "C" is a hexadecimal digit and would be read as part of the escape.
        QTest::newRow("truncated current form") << currentHeader + QByteArray("\x00\x00\x00\x0a" "Coll", 8);
        QTest::newRow("older form") << QByteArray(4, '\0') + "\x07\x02\x03";
    }

    // Opens a good document, then tries a bad one through the menu command: graphics, identifiers,
    // file name and recent list must stay as they were, with a message as the only effect.
    void failedOpenKeepsTheDocument()
    {
        QFETCH(QByteArray, content);
        const QString good = pathOf("good.kwdx");
        saveDocument(good, 2);
        const QString bad = pathOf("bad.kwdx");
        writeBytes(bad, content);

        auto window = startedWindow(1);
        window->openFile(good);
        QCOMPARE(window->collection()->count(), 2);
        // Taken from the window and not from saveDocument(), because opening has already replaced
        // the saved identifiers.
        const QStringList ids = {window->collection()->graphicAt(0)->id(),
                                 window->collection()->graphicAt(1)->id()};
        // Cleared together with the log, so that the checks below see the failed attempt alone.
        m_dialogs.messages.clear();
        window->log.clear();
        m_dialogs.fileNames << bad;
        window->fileOpen();
        QCOMPARE(window->collection()->count(), 2);
        QCOMPARE(tagsOf(window->collection()), QStringList({"t0", "t1"}));
        QCOMPARE(window->collection()->graphicAt(0)->id(), ids.at(0));
        QCOMPARE(window->currentFile(), good);
        QVERIFY(!window->log.contains("saveFileToCloud"));
        QVERIFY(!m_dialogs.messages.isEmpty());
        QVERIFY(m_dialogs.messages.last().startsWith("Kw Draw|Cannot read file " + bad));
        QVERIFY(!recentFiles().contains(bad));

        // A later save writes the document that stayed open, not an empty one.
        QVERIFY(window->fileSave());
        // Reads the file in another window to prove that the save wrote the two graphics still
        // open.
        auto reader = startedWindow(1);
        reader->openFile(good);
        QCOMPARE(tagsOf(reader->collection()), QStringList({"t0", "t1"}));
    }

    void missingFileIsReported()
    {
        auto window = startedWindow(2);
        window->openFile(pathOf("no-such-file.kwdx"));
        QCOMPARE(window->collection()->count(), 2);
        QVERIFY(m_dialogs.messages.value(0).startsWith("Kw Draw|Cannot read file"));
    }

    // Merged graphics go behind the existing ones: one "t0" from the window, then "t0" and "t1"
    // from the file. The report gives the number added.
    void mergeAppendsGraphics()
    {
        const QString two = pathOf("two.kwdx");
        saveDocument(two, 2);
        auto window = startedWindow(1);
        m_dialogs.fileNames << two;
        window->fileMerge();
        QCOMPARE(m_dialogs.captions.value(0).section('|', 2), QStringLiteral("Kw Draw (*.kwd)"));
        QCOMPARE(tagsOf(window->collection()), QStringList({"t0", "t0", "t1"}));
        QCOMPARE(m_dialogs.messages, QStringList({"Merge File|2 graphics merged from " + two}));
        QCOMPARE(QSettings().value("lastDirectory").toString(), folder());

        const QString bad = pathOf("nothing.kwdx");
        writeBytes(bad, "nothing");
        m_dialogs.messages.clear();
        // With true as the second argument the report appears even for 0 graphics; the next test
        // passes false and expects no message.
        window->mergeFile(bad, true);
        QCOMPARE(window->collection()->count(), 3);
        QCOMPARE(m_dialogs.messages, QStringList({"Merge File|0 graphics merged from " + bad}));
    }

    // A merge that adds nothing to an empty document still leaves one graphic, which is created
    // and then saved.
    void mergeNothingIntoEmptyDocument()
    {
        const QString bad = pathOf("nothing.kwdx");
        writeBytes(bad, "nothing");
        auto window = startedWindow(1);
        window->fileNewEmpty();
        // Lets pending events run before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(window->collection()->count(), 0);
        window->log.clear();
        window->mergeFile(bad, false);
        QCOMPARE(window->collection()->count(), 1);
        // The new graphic is saved at once: an unnamed document asks for a name.
        QCOMPARE(window->log, QStringList({"newGraphic", "saveSelectedToID"}));
        QVERIFY(m_dialogs.captions.value(0).startsWith("Save File|"));
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void recentFileList()
    {
        auto window = startedWindow(1);
        QVERIFY(!window->recentSeparator()->isVisible());
        const QString path = pathOf("recent.kwdx");
        saveDocument(path, 1);
        window->openFile(path);
        // Opened a second time, the file must still appear once in the list.
        window->openFile(path);
        QCOMPARE(recentFiles(), QStringList({path}));
        QVERIFY(window->recentSeparator()->isVisible());
        // The text is the position with an access key, followed by the file name without its
        // folder.
        QCOMPARE(window->recentFileActions().at(0)->text(), QStringLiteral("&1 recent.kwdx"));
        QVERIFY(window->recentFileActions().at(0)->isVisible());
        QVERIFY(!window->recentFileActions().at(1)->isVisible());

        // Adds ten names to the one already there. The list holds nine with the newest first, so
        // f9 to f1 remain, and f0 and recent.kwdx drop out.
        for (int i = 0; i < 10; ++i)
            window->setCurrentFile(pathOf(QStringLiteral("f%1.kwdx").arg(i)));
        QCOMPARE(recentFiles().size(), 9);
        QCOMPARE(recentFiles().first(), pathOf("f9.kwdx"));
        QCOMPARE(recentFiles().last(), pathOf("f1.kwdx"));
        QCOMPARE(window->recentFileActions().at(8)->text(), QStringLiteral("&9 f1.kwdx"));

        // An unnamed document never enters the list.
        window->fileNew();
        window->fileNew();
        QVERIFY(!recentFiles().contains(QString()));
        QCOMPARE(recentFiles().size(), 9);

        // A recent entry opens its document.
        window->setCurrentFile(path);
        window->log.clear();
        // Setting the name just before moved it to the top, so the first action stands for this
        // file, which exists from the start of the test.
        window->recentFileActions().at(0)->trigger();
        QCOMPARE(window->currentFile(), path);
        QVERIFY(window->log.contains("saveFileToCloud"));
    }

    // When editing an inserted object, a name is taken out of the list but not put back at the
    // front: from a and b just b remains, and c is not added.
    void insertedObjectModeLeavesTheListAlone()
    {
        QSettings().setValue("recentFileList", QStringList({pathOf("a.kwdx"), pathOf("b.kwdx")}));
        auto window = startedWindow(1, {"KwDraw7", "OLEEDIT", "object.tmp"});
        window->setCurrentFile(pathOf("a.kwdx"));
        window->setCurrentFile(pathOf("c.kwdx"));
        QCOMPARE(recentFiles(), QStringList({pathOf("b.kwdx")}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kw Draw 7 - Inserted Object"));
    }

    void writeFailureIsReported()
    {
        auto window = startedWindow(1);
        // The folder does not exist, so the file cannot be opened for writing. A failed write must
        // leave the document unnamed and the recent list empty.
        const QString path = pathOf("missing-folder/x.kwdx");
        QVERIFY(!window->writeFile(path, false));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.at(0).startsWith("Kw Draw|Cannot write file " + path + ":\n"));
        QVERIFY(window->currentFile().isEmpty());
        QVERIFY(recentFiles().isEmpty());
    }

    void newAndClose()
    {
        auto window = startedWindow(3);
        window->setCurrentFile(pathOf("named.kwdx"));
        window->fileNew();
        QCOMPARE(window->collection()->count(), 1);
        QVERIFY(window->currentFile().isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kw Draw 7 - Kw Draw.kwdx"));
        // The change makes fileClose() store the graphic first, which shows as "greenTickCopy" in
        // the log.
        window->collection()->currentGraphic()->setModified(true);
        // A QPointer turns null when its object is destroyed, so the later check proves that the
        // graphic was deleted and not merely removed from the collection.
        const QPointer<KwGraphicBase> closed = window->collection()->currentGraphic();
        window->log.clear();
        window->fileClose();
        QCOMPARE(window->log, QStringList({"greenTickCopy"}));
        QVERIFY(closed.isNull());
        QCOMPARE(window->collection()->count(), 0);
        // An empty collection has no current graphic, expressed as index -1.
        QCOMPARE(window->collection()->currentIndex(), -1);
    }

private:
    ScriptedDialogs m_dialogs;
};

KW_TEST_MAIN(TstDocumentCommands)
#include "tst_documentcommands.moc"
