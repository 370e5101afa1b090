#include "kwtest.h"
#include "kwtestsanitized.h"
#include "kwtestequations.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// An equation document of twelve entries saved in the current form (.kwex), then damaged
// 300 ways (cut at every 1%, a bit flipped, a run zeroed, a count made huge) and opened
// through File > Open: each copy either opens whole (every entry, none emptied) or is
// refused with one message while the open document stays as it was. The older form is
// tested by equationapp/damagedoldequations.
class TestDamagedEquations : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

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
    }

    void currentForm() { KwTestEquations::openDamagedEquations(m_dialogs, m_folder, true, 61); }

    // An entry nested 5,000 deep opens as undefined beside the others, which still show.
    void deepEntryOpensAsUndefined()
    {
        using namespace KwTestEquations;
        const QString path = m_folder.filePath(QStringLiteral("deep.kwex"));
        const QString deep = QStringLiteral("sqrt(").repeated(5000) + QStringLiteral("x")
            + QStringLiteral(")").repeated(5000);
        {
            auto writer = start();
            typeEntries(writer.get(), {QStringLiteral("a^2+b^2=c^2"), deep, QStringLiteral("y=mx+c")});
            QVERIFY(writer->writeFile(path, false));
        }
        auto window = start();
        m_dialogs.fileNames << path;
        window->fileOpen();
        QCOMPARE(window->currentFile(), path);
        QVERIFY(m_dialogs.messages.isEmpty());
        const QStringList texts = entryTexts(window.get());
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(1), deep);
        KwEquationCollection *collection = window->equationCollection();
        for (int i = 0; i < 3; ++i) {
            const QImage picture = collection->entryAt(i)->render(96, 5, true, true, false, 0);
            QVERIFY(!KwTest::inkBox(picture).isNull());
            KwTest::saveImage(picture, QStringLiteral("damagedequations-deep-%1").arg(i));
        }
    }

    // A document with a line of a megabyte opens through File > Open, the line refused as
    // too long, within 200 MB more than the program held before (the peak resident size).
    void megabyteLineOpensWithinMemory()
    {
        using namespace KwTestEquations;
        if (KwTest::sanitized)
            QSKIP("AddressSanitizer's shadow memory makes the peak resident size meaningless");
        const QString path = m_folder.filePath(QStringLiteral("long.kwex"));
        const QString run = QStringLiteral("x^2+1/2+sqrt(3)-sin(x)+");
        const QString line = run.repeated(1000000 / run.length());
        {
            auto writer = start();
            typeEntries(writer.get(), {QStringLiteral("a^2+b^2=c^2"), line});
            QVERIFY(writer->writeFile(path, false));
        }
        const qint64 before = residentKb();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak resident size cannot be reset here (/proc/self/clear_refs)");
        clear.close();
        QElapsedTimer clock;
        clock.start();
        auto window = start();
        m_dialogs.fileNames << path;
        window->fileOpen();
        QCOMPARE(window->currentFile(), path);
        const QStringList texts = entryTexts(window.get());
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(1), line);
        const QImage picture = window->equationCollection()->entryAt(1)->render(96, 5, true, true, false, 0);
        QVERIFY(!KwTest::inkBox(picture).isNull());
        const qint64 peak = peakResidentKb();
        qInfo("a megabyte line: %lld ms, peak %lld KB, %lld KB before", clock.elapsed(), peak, before);
        QVERIFY2(peak - before < 200 * 1024, qPrintable(QString::number(peak - before)));
    }

private:
    // The resident and the peak resident size of this process, in KB.
    static qint64 statusKb(const char *key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &row : status.readAll().split('\n')) {
            if (row.startsWith(key))
                return row.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }
    static qint64 residentKb() { return statusKb("VmRSS:"); }
    static qint64 peakResidentKb() { return statusKb("VmHWM:"); }
};

KW_TEST_MAIN(TestDamagedEquations)
#include "tst_damagedequations.moc"
