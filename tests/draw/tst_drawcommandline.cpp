// The drawing program started with a document's name: the document opens as it is, in
// either form; a missing or damaged one is refused with one message, and nothing is
// written beside it.
#include "kwtest.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/window/kwdraw.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// Stands in for the program's dialogs so that no test run waits for a person. It keeps message
// texts for the test to count and answers file and other dialogs as cancelled.
class RecordingDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon icon, const QString &, const QString &text, int buttons, int) override
    {
        // Closing a changed drawing asks whether to save it: not saved.
        if (icon == Icon::Question && (buttons & QMessageBox::Discard))
            return QMessageBox::Discard;
        // The save question has already returned above, so it never counts among the messages that
        // a refused document is checked by.
        messages.append(text);
        return QMessageBox::Ok;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}

    QStringList messages;
};

std::unique_ptr<KwDraw> startProgram(const QStringList &arguments = {})
{
    auto window = std::make_unique<KwDraw>();
    // The first entry takes the place of the program's own name, as on a real command line; the
    // document's path, if there is one, follows it.
    window->setArguments(QStringList {QStringLiteral("KwDraw7")} + arguments);
    window->startUp();
    window->resize(1000, 700);
    window->show();
    return window;
}

} // namespace

class TestDrawCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // Takes the pointer back before m_dialogs goes away with the test object.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void namedDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: written by the program
        QTest::addColumn<bool>("opens");
        QTest::newRow("current form") << "lesson2.kwdx" << QByteArray() << true;
        QTest::newRow("older form") << "lesson3.kwd" << QByteArray() << true;
        QTest::newRow("missing") << "absent.kwdx" << QByteArray() << false;
        // The length is given because the bytes begin with a zero: measured as a C string they
        // would be empty, and the row would pass for one without bytes.
        QTest::newRow("damaged") << "broken.kwdx" << QByteArray("\0\0\0\4kwdx\7", 9) << false;
        QTest::newRow("not a document") << "notes.kwd" << QByteArray("hello") << false;
    }

    // For a row that opens, a first window writes the document and is gone before a second one
    // starts with its path. The folder's file list, taken in between, must stay the same through
    // opening and closing.
    void namedDocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        const QString path = KwTest::caseFile(name, bytes);
        const QDir folder = QFileInfo(path).dir();
        QVERIFY(bytes.isEmpty() || QFileInfo(path).size() == bytes.size());
        // The missing row has empty bytes too; only opens keeps it from being written here.
        if (bytes.isEmpty() && opens) {
            // Two pages, where a new drawing has one.
            auto writer = startProgram();
            writer->newGraphic();
            QCOMPARE(writer->collection()->count(), 2);
            QVERIFY(name.endsWith(QLatin1String("kwdx")) ? writer->writeFile(path, false)
                                                         : writer->saveFile(path));
            writer->collection()->setModified(false);
        }
        const QStringList before = folder.entryList(QDir::Files);
        // Settings outlast a window, so the list is emptied to make sure that a path found in it
        // later comes from this start.
        QSettings().remove(QStringLiteral("recentFileList"));
        // The rows share one m_dialogs, so texts from an earlier row or from the writer would
        // spoil the count.
        m_dialogs.messages.clear();

        auto window = startProgram({path});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(folder.entryList(QDir::Files), before);
        QVERIFY(window->collection()->currentGraphic());
        QVERIFY(!window->collection()->isModified());
        const QStringList recent = QSettings().value(QStringLiteral("recentFileList")).toStringList();
        if (opens) {
            QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
            QCOMPARE(window->collection()->count(), 2);
            QVERIFY2(window->windowTitle().contains(name), qPrintable(window->windowTitle()));
            // On an empty list value(0) gives an empty string, so the comparison fails instead of
            // reading out of range.
            QCOMPARE(recent.value(0), path);
        } else {
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY2(m_dialogs.messages.first().contains(path), qPrintable(m_dialogs.messages.first()));
            // A refused document leaves the single page of a new drawing, against the two pages of
            // a written one.
            QCOMPARE(window->collection()->count(), 1);
            QVERIFY(!window->windowTitle().contains(name));
            QVERIFY(!recent.contains(path));
        }
        window->close();
        // Compared again because closing could also leave a file behind.
        QCOMPARE(folder.entryList(QDir::Files), before);
    }

private:
    RecordingDialogs m_dialogs;
};

KW_TEST_MAIN(TestDrawCommandLine)
#include "tst_drawcommandline.moc"
