#include "kwtest.h"
#include "kwtestdamage.h"
#include "kwtestequations.h"

#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTextEdit>

// Whatever an equation document holds, Save writes a file that Open takes back unchanged
// (entries holding the record marks or a NUL, in both forms), and a refused Open leaves
// the open document as it was, on screen too.
class TestEquationSaveOpen : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

    static QStringList hostileLines()
    {
        return {QStringLiteral("|x|>2"), QStringLiteral("y<|x|"), QStringLiteral("x<|y"),
                QStringLiteral("a") + QChar(0) + QStringLiteral("=b"),
                QStringLiteral("\u00a4\u00c5=\u0001l"), QStringLiteral("a^2+b^2=c^2")};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestEquations::startDamagedEquations(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        m_dialogs.messages.clear();
        m_dialogs.fileNames.clear();
        m_dialogs.answer = -1;
    }

    void hostileEntriesSaveAndOpen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("formatted");
        QTest::newRow("kwex") << QStringLiteral("kwex") << false;
        QTest::newRow("kwe") << QStringLiteral("kwe") << false;
        QTest::newRow("kwex formatted entry") << QStringLiteral("kwex") << true;
    }

    void hostileEntriesSaveAndOpen()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, formatted);
        auto window = KwTestEquations::start();
        KwTestEquations::typeEntries(window.get(), hostileLines());
        QCOMPARE(KwTestEquations::entryTexts(window.get()), hostileLines());
        KwEquationCollection *collection = window->equationCollection();
        if (formatted) {
            KwEquationWidget *entry = collection->entryAt(2);
            entry->setMode(KwEquationModes::formatted);
            entry->setText(entry->text()); // laid out again as formatted text
        }
        const QString path = m_folder.filePath(QStringLiteral("hostile.") + suffix);
        const QString fault = KwTest::saveThenOpenFault(window.get(), &m_dialogs, path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(KwTestEquations::entryTexts(window.get()), hostileLines());
        collection = window->equationCollection();
        QCOMPARE(collection->entryAt(2)->mode(),
                 formatted ? KwEquationModes::formatted : KwEquationModes::automatic);
    }

    // Save As in the older form keeps whatever name is typed: entries so saved under the
    // current suffix open again, and Save then writes them in the current form.
    void olderFormUnderTheCurrentSuffix()
    {
        auto window = KwTestEquations::start();
        const QStringList lines = {QStringLiteral("x^2+1"), QStringLiteral("sqrt(a/b)")};
        KwTestEquations::typeEntries(window.get(), lines);
        const QString path = m_folder.filePath(QStringLiteral("older-form.kwex"));
        m_dialogs.fileNames = QStringList{path};
        QVERIFY(window->fileSaveAs());
        for (int round = 0; round < 2; ++round) {
            window->collection()->setModified(false);
            window->fileClose();
            window->openFile(path);
            QCOMPARE(m_dialogs.messages, QStringList());
            QCOMPARE(window->currentFile(), path);
            QCOMPARE(KwTestEquations::entryTexts(window.get()), lines);
            QVERIFY(window->fileSave());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(8), QByteArray("\0\0\0\4kwex", 8));
    }

    // An option text an entry keeps in its own options (the unit words) holding matched
    // record marks and then a line feed comes back with its line feed, in both forms.
    void hostileOptionTextSaveAndOpen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kwex") << QStringLiteral("kwex");
        QTest::newRow("kwe") << QStringLiteral("kwe");
    }

    void hostileOptionTextSaveAndOpen()
    {
        QFETCH(QString, suffix);
        const QString units = QStringLiteral("cm,<|x|>\nkg");
        auto window = KwTestEquations::start();
        KwTestEquations::typeEntries(window.get(), {QStringLiteral("5 kg"), QStringLiteral("y=2")});
        KwEquationWidget *entry = window->equationCollection()->entryAt(0);
        entry->editOptions().setUnitsList(units);
        entry->editOptions().setRebuildTables(true);
        entry->relayout(); // laid out again with the unit words
        entry->updatePageRect();
        const QString path = m_folder.filePath(QStringLiteral("hostile-option.") + suffix);
        const QString fault = KwTest::saveThenOpenFault(window.get(), &m_dialogs, path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(window->equationCollection()->entryAt(0)->options().unitsList(), units);
    }

    // A fresh window, never saved: File > Open of a damaged document (cut in half, in each
    // form, read far enough to make entries) is refused, and the document keeps its
    // identity, the identifier and creation time of its entry, in the window and in what
    // File > Save then writes (the file and the graphics store).
    void refusedOpenKeepsAFreshDocumentsIdentity_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed");
        QTest::newRow("untouched, .kwe cut in half") << QStringLiteral("kwe") << QString();
        QTest::newRow("untouched, .kwex cut in half") << QStringLiteral("kwex") << QString();
        QTest::newRow("typed and given up, .kwe cut in half") << QStringLiteral("kwe") << QStringLiteral("x+1");
        QTest::newRow("typed and given up, .kwex cut in half") << QStringLiteral("kwex") << QStringLiteral("x+1");
    }
    void refusedOpenKeepsAFreshDocumentsIdentity()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QString damaged;
        {
            auto other = KwTestEquations::start();
            KwTestEquations::typeEntries(other.get(), hostileLines());
            const QString whole = m_folder.filePath(name + QStringLiteral("-whole.") + suffix);
            QVERIFY(suffix == QLatin1String("kwex") ? other->writeFile(whole, false) : other->saveFile(whole));
            damaged = KwTest::halfCopy(whole, m_folder.filePath(name + QStringLiteral("-damaged.") + suffix));
            QVERIFY(!damaged.isEmpty());
            other->collection()->setModified(false);
        }

        auto window = KwTestEquations::start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (!typed.isEmpty())
            QTest::keyClicks(window->textBar()->textEdit(), typed);
        KwGraphicBase *entry = window->collection()->currentGraphic();
        QVERIFY(entry);
        const QString id = entry->id();
        const QDateTime created = entry->created();
        QTest::qWait(5); // a renewed creation time would differ
        m_dialogs.answer = QMessageBox::Discard;
        m_dialogs.fileNames = QStringList{damaged};
        window->fileOpen();
        m_dialogs.answer = -1;
        QVERIFY(m_dialogs.messages.last().contains(damaged));
        QCOMPARE(window->collection()->count(), 1);
        QCOMPARE(window->collection()->currentGraphic(), entry);
        QCOMPARE(entry->id(), id);
        QCOMPARE(entry->created(), created);
        QCOMPARE(window->collection()->isModified(), !typed.isEmpty());
        QCOMPARE(window->currentFile(), QString());
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationsaveopen-fresh-") + name);

        // Save names the document and writes it whole, under the identity it had.
        const QString saved = m_folder.filePath(name + QStringLiteral("-saved.kwex"));
        m_dialogs.fileNames = QStringList{saved};
        QVERIFY(window->fileSave());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_4_6);
        QByteArray tag;
        quint8 major = 0, minor = 0, third = 0;
        in >> tag >> major >> minor >> third;
        QCOMPARE(tag, QByteArray("kwex"));
        KwEquationCollection written;
        QVERIFY(written.readDocument(in));
        QCOMPARE(written.count(), 1);
        // An entry never changed has no identifier yet; the first save gives it one, as it
        // does in a window where nothing was opened.
        QCOMPARE(window->collection()->currentGraphic(), entry);
        if (id == KwGraphicBase::nullId())
            QVERIFY(entry->id() != id);
        else
            QCOMPARE(entry->id(), id);
        QCOMPARE(entry->created(), created);
        QCOMPARE(written.graphicAt(0)->id(), entry->id());
        QCOMPARE(written.graphicAt(0)->created(), created);
        QCOMPARE(KwTestEquations::plainOf(static_cast<KwEquationWidget *>(written.graphicAt(0))->text()), typed);
        const KwGraphicsDatabaseRecord stored = window->localStore().getRecord(entry->id());
        QCOMPARE(stored.id, entry->id());
        QCOMPARE(stored.created, created.toMSecsSinceEpoch());
    }

    // A document saved, then a damaged file of either form refused by File > Open: Save
    // writes the very bytes it wrote before (the entries' identifiers and creation times,
    // and the window's place, which the refusal used to move by its frame).
    void refusedOpenLeavesTheSavedBytes_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("damaged");
        for (const char *saved : {"kwe", "kwex"}) {
            for (const char *damaged : {"kwe", "kwex"}) {
                QTest::addRow("saved as .%s, a damaged .%s refused", saved, damaged)
                    << QString::fromLatin1(saved) << QString::fromLatin1(damaged);
            }
        }
    }
    void refusedOpenLeavesTheSavedBytes()
    {
        QFETCH(QString, saved);
        QFETCH(QString, damaged);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                 .remove(QLatin1Char(','));
        QString cut;
        {
            auto other = KwTestEquations::start();
            KwTestEquations::typeEntries(other.get(), hostileLines());
            const QString whole = m_folder.filePath(name + QStringLiteral("-whole.") + damaged);
            QVERIFY(damaged == QLatin1String("kwex") ? other->writeFile(whole, false) : other->saveFile(whole));
            cut = KwTest::halfCopy(whole, m_folder.filePath(name + QStringLiteral("-damaged.") + damaged));
            QVERIFY(!cut.isEmpty());
            other->collection()->setModified(false);
        }
        auto window = KwTestEquations::start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x+1"));
        const QString path = m_folder.filePath(name + QStringLiteral("-saved.") + saved);
        m_dialogs.fileNames = QStringList{path};
        QVERIFY(saved == QLatin1String("kwex") ? window->fileSaveAsEx() : window->fileSaveAs());
        QFile first(path);
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray before = first.readAll();
        first.close();

        QTest::qWait(5); // a renewed creation time would differ
        m_dialogs.fileNames = QStringList{cut};
        window->fileOpen();
        QVERIFY(m_dialogs.messages.last().contains(cut));
        QCOMPARE(window->currentFile(), path);
        QVERIFY(window->fileSave());
        QFile second(path);
        QVERIFY(second.open(QIODevice::ReadOnly));
        const QByteArray after = second.readAll();
        int differing = 0;
        for (int i = 0; i < std::min(before.size(), after.size()); ++i)
            differing += before.at(i) != after.at(i);
        QVERIFY2(after == before, qPrintable(QStringLiteral("%1 of %2 bytes differ, sizes %3 and %4")
                                                 .arg(differing).arg(std::min(before.size(), after.size())).arg(before.size()).arg(after.size())));
    }

    // With a document of hostile entries open, File > Open of a damaged file says so once
    // and leaves every entry as it was, field for field and on screen.
    void refusedOpenKeepsTheDocument()
    {
        auto window = KwTestEquations::start();
        KwTestEquations::typeEntries(window.get(), hostileLines());
        const QString keptPath = m_folder.filePath(QStringLiteral("kept.kwex"));
        QVERIFY(window->writeFile(keptPath, false));
        window->collection()->setModified(false);
        window->fileClose();
        m_dialogs.fileNames << keptPath;
        window->fileOpen();
        QCOMPARE(window->currentFile(), keptPath);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->equationCollection()->changeSelection(window->equationCollection()->entryAt(0));
        QCoreApplication::processEvents();
        const QStringList fields = KwTest::documentFields(window.get());
        const QImage shown = window->collection()->grab().toImage();

        const QString damaged = KwTest::halfCopy(keptPath, m_folder.filePath(QStringLiteral("damaged.kwex")));
        QVERIFY(!damaged.isEmpty());
        m_dialogs.fileNames << damaged;
        window->fileOpen();
        QCoreApplication::processEvents();

        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(damaged));
        QCOMPARE(window->currentFile(), keptPath);
        QCOMPARE(KwTestEquations::entryTexts(window.get()), hostileLines());
        const QString drift = KwTest::firstDifference(fields, KwTest::documentFields(window.get()));
        QVERIFY2(drift.isEmpty(), qPrintable(drift));
        QCOMPARE(KwTestEquations::plainOf(window->textBar()->textEdit()->toHtml()),
                 hostileLines().first());
        const QImage after = window->collection()->grab().toImage();
        KwTest::saveImage(after, QStringLiteral("equationsaveopen-kept"));
        QVERIFY(!KwTest::inkBox(after).isNull());
        QVERIFY(after == shown);
    }

    // Open puts the window back where the document saved it, however often: near the
    // screen's top too, where Qt's restore, which supposes a title bar above every window,
    // moved a window without a frame (no window manager) down by 20 pixels at each Open.
    void openKeepsTheWindowWhereItWasSaved_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kwe") << QStringLiteral("kwe");
        QTest::newRow("kwex") << QStringLiteral("kwex");
    }
    void openKeepsTheWindowWhereItWasSaved()
    {
        QFETCH(QString, suffix);
        auto window = KwTestEquations::start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A place and size the test screen has room for (the window is kept on it).
        window->setMinimumSize(600, 400);
        window->setGeometry(QRect(40, 3, 700, 500));
        KwTestEquations::typeEntries(window.get(), {QStringLiteral("x^2+1")});
        const QRect placed = window->geometry();
        const QString path = m_folder.filePath(QStringLiteral("placed.") + suffix);
        QVERIFY(suffix == QLatin1String("kwex") ? window->writeFile(path, false) : window->saveFile(path));
        for (int round = 0; round < 3; ++round) {
            window->collection()->setModified(false);
            window->openFile(path);
            QCOMPARE(KwTestEquations::entryTexts(window.get()), QStringList{QStringLiteral("x^2+1")});
            QCOMPARE(window->geometry(), placed);
            QVERIFY(suffix == QLatin1String("kwex") ? window->writeFile(path, false) : window->saveFile(path));
        }
    }
};

KW_TEST_MAIN(TestEquationSaveOpen)
#include "tst_equationsaveopen.moc"
