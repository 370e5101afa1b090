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

    // Readers of defaults inside a read batch share one QSettings, opened at the first of
    // them. A writer meanwhile writes the file at once, and the readers read its value;
    // an open batch is shared before the read batch, a nested one joins it, and after it
    // each reader opens the file again.
    void readBatchOpensTheFileOnce()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Circle/Centre"), 3);
        }
        const auto fileText = [] {
            QFile file(QSettings().fileName());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const int before = KwSettingsReadBatch::readerOpenings();
        {
            const KwSettingsReadBatch readBatch;
            QCOMPARE(KwSettingsReadBatch::readerOpenings(), before);
            const QSettings *shared = nullptr;
            for (int i = 0; i < 5; ++i) {
                KwSettingsReader reader;
                if (!shared)
                    shared = &reader.settings();
                QCOMPARE(&reader.settings(), shared);
                QCOMPARE(reader.settings().group(), QString());
                reader.settings().beginGroup(QStringLiteral("Circle"));
                QCOMPARE(reader.settings().value(QStringLiteral("Centre")).toInt(), 3);
            }
            QCOMPARE(KwSettingsReadBatch::readerOpenings(), before + 1);

            {
                KwSettingsWriter writer;
                QVERIFY(&writer.settings() != shared);
                writer.settings().setValue(QStringLiteral("Circle/Centre"), 4);
            }
            QVERIFY2(fileText().contains("Centre=4"), fileText().constData());
            {
                KwSettingsReader reader;
                QCOMPARE(reader.settings().value(QStringLiteral("Circle/Centre")).toInt(), 4);
            }
            // A reader while another reads inside a group reads from the top, on its own.
            {
                KwSettingsReader outer;
                outer.settings().beginGroup(QStringLiteral("Circle"));
                KwSettingsReader inner;
                QVERIFY(&inner.settings() != shared);
                QCOMPARE(inner.settings().value(QStringLiteral("Circle/Centre")).toInt(), 4);
            }
            QCOMPARE(KwSettingsReadBatch::readerOpenings(), before + 2);
            {
                KwSettingsBatch batch;
                KwSettingsReader reader;
                QVERIFY(&reader.settings() != shared);
            }
            {
                const KwSettingsReadBatch nested;
                KwSettingsReader reader;
                QCOMPARE(&reader.settings(), shared);
            }
            // Another thread's readers open their own.
            const QSettings *there = nullptr;
            std::thread other([&there] {
                KwSettingsReader reader;
                there = &reader.settings();
            });
            other.join();
            QVERIFY(there != shared);
            QCOMPARE(KwSettingsReadBatch::readerOpenings(), before + 3);
        }
        for (int i = 0; i < 2; ++i) {
            KwSettingsReader reader;
            QCOMPARE(reader.settings().value(QStringLiteral("Circle/Centre")).toInt(), 4);
        }
        QCOMPARE(KwSettingsReadBatch::readerOpenings(), before + 5);
    }
};

KW_TEST_MAIN(TstSettingsBatch)
#include "tst_settingsbatch.moc"
