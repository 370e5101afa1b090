#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QThread>

#include <atomic>

namespace {

// A QSettings object serves one thread: the batch is shared only on the thread that
// opened it (documents are read on the main thread while galleries load on another).
// Only the owning thread sets or clears the two, so a thread that finds itself the owner
// reads a batch that stays open while it uses it.
std::atomic<QSettings *> batchSettings{nullptr};
std::atomic<QThread *> batchThread{nullptr};
std::atomic<int> writes{0};
std::atomic<int> readerOpenings{0};

// The read batch of this thread: how many are open, and the QSettings they share once a
// reader has asked for it.
thread_local int readBatchDepth = 0;
thread_local QSettings *readBatchSettings = nullptr;

QSettings *sharedBatch()
{
    return batchThread.load() == QThread::currentThread() ? batchSettings.load() : nullptr;
}

void writeFile(QSettings &settings)
{
    settings.sync();
    ++writes;
}

} // namespace

KwSettingsBatch::KwSettingsBatch()
{
    QThread *none = nullptr;
    if (batchThread.compare_exchange_strong(none, QThread::currentThread())) {
        batchSettings = new QSettings;
        m_outermost = true;
    }
}

KwSettingsBatch::~KwSettingsBatch()
{
    if (!m_outermost)
        return;
    QSettings *settings = batchSettings.exchange(nullptr);
    writeFile(*settings);
    delete settings;
    batchThread = nullptr;
}

int KwSettingsBatch::fileWrites()
{
    return writes;
}

KwSettingsReadBatch::KwSettingsReadBatch()
{
    ++readBatchDepth;
}

KwSettingsReadBatch::~KwSettingsReadBatch()
{
    if (--readBatchDepth > 0)
        return;
    delete readBatchSettings;
    readBatchSettings = nullptr;
}

int KwSettingsReadBatch::readerOpenings()
{
    return ::readerOpenings;
}

KwSettingsWriter::KwSettingsWriter()
{
    if (QSettings *batch = sharedBatch()) {
        m_settings = batch;
    } else {
        m_own = std::make_unique<QSettings>();
        m_settings = m_own.get();
    }
}

KwSettingsWriter::~KwSettingsWriter()
{
    if (m_own)
        writeFile(*m_own);
}

KwSettingsReader::KwSettingsReader()
{
    // Keys are read from the top: a batch in the middle of writing a group is not shared.
    QSettings *batch = sharedBatch();
    if (!batch && readBatchDepth > 0) {
        if (!readBatchSettings) {
            readBatchSettings = new QSettings;
            ++readerOpenings;
        }
        batch = readBatchSettings;
    }
    if (batch && batch->group().isEmpty()) {
        m_settings = batch;
    } else {
        m_own = std::make_unique<QSettings>();
        m_settings = m_own.get();
        ++readerOpenings;
    }
}

KwSettingsReader::~KwSettingsReader()
{
    while (!m_settings->group().isEmpty())
        m_settings->endGroup();
}
