#include "foundation/record/kwsettingsbatch.h"
#include "kwtest.h"

#include <QtTest/QtTest>

#include <thread>

// Readers of defaults inside a batch share its one QSettings: they read what the file
// holds, and a group a reader leaves open does not move the readers after it.
class TstSettingsBatch : public QObject
{
    Q_OBJECT
private slots:
    void readersShareTheBatchAndEndTheirGroups()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Circle/Centre"), 3);
            settings.setValue(QStringLiteral("Line/Mid_Size"), 12);
        }
        KwSettingsBatch batch;
        {
            KwSettingsReader reader;
            reader.settings().beginGroup(QStringLiteral("Circle"));
            QCOMPARE(reader.settings().value(QStringLiteral("Centre")).toInt(), 3);
            // Left open, as a reader that returns early would leave it.
            reader.settings().beginGroup(QStringLiteral("Inner"));
        }
        KwSettingsReader next;
        QCOMPARE(next.settings().group(), QString());
        QCOMPARE(next.settings().value(QStringLiteral("Line/Mid_Size")).toInt(), 12);
        // A writer in the batch writes into the same QSettings: the reader sees it at once.
        {
            KwSettingsWriter writer;
            writer.settings().setValue(QStringLiteral("Line/Mid_Size"), 14);
        }
        QCOMPARE(next.settings().value(QStringLiteral("Line/Mid_Size")).toInt(), 14);
    }

    // A figure made while an option record is writing its group in the batch reads its
    // defaults from the top of the file, not from inside that group.
    void readerInsideAWritersGroupReadsFromTheTop()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Arc/Size"), 80);
            settings.setValue(QStringLiteral("Graph/Arc/Size"), 5);
        }
        KwSettingsBatch batch;
        KwSettingsWriter writer;
        writer.settings().beginGroup(QStringLiteral("Graph"));
        {
            KwSettingsReader reader;
            reader.settings().beginGroup(QStringLiteral("Arc"));
            QCOMPARE(reader.settings().value(QStringLiteral("Size")).toInt(), 80);
        }
        QCOMPARE(writer.settings().group(), QStringLiteral("Graph"));
        writer.settings().endGroup();
    }

    // A QSettings object is not shared across threads: while the main thread reads a
    // document in a batch, readers and writers on another thread (the gallery loader's)
    // open their own, and a batch opened there leaves the main thread's alone.
    void otherThreadsDoNotShareTheBatch()
    {
        KwSettingsBatch batch;
        KwSettingsReader reader;
        const QSettings *shared = &reader.settings();
        const QSettings *readerThere = nullptr;
        const QSettings *writerThere = nullptr;
        bool readsTheFile = false;
        std::thread other([&] {
            KwSettingsBatch theirs;
            KwSettingsReader theirReader;
            KwSettingsWriter theirWriter;
            readerThere = &theirReader.settings();
            writerThere = &theirWriter.settings();
            readsTheFile = theirReader.settings().fileName() == shared->fileName();
        });
        other.join();
        QVERIFY(readsTheFile);
        QVERIFY(readerThere != shared);
        QVERIFY(writerThere != shared);
        KwSettingsReader later;
        QCOMPARE(&later.settings(), shared);
    }
};

KW_TEST_MAIN(TstSettingsBatch)
#include "tst_settingsbatch.moc"
