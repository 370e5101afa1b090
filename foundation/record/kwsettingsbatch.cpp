#include "foundation/record/kwsettingsbatch.h"

namespace {

QSettings *batchSettings = nullptr;
int writes = 0;

void writeFile(QSettings &settings)
{
    settings.sync();
    ++writes;
}

} // namespace

KwSettingsBatch::KwSettingsBatch()
{
    if (!batchSettings) {
        batchSettings = new QSettings;
        m_outermost = true;
    }
}

KwSettingsBatch::~KwSettingsBatch()
{
    if (!m_outermost)
        return;
    writeFile(*batchSettings);
    delete batchSettings;
    batchSettings = nullptr;
}

int KwSettingsBatch::fileWrites()
{
    return writes;
}

KwSettingsWriter::KwSettingsWriter()
{
    if (batchSettings) {
        m_settings = batchSettings;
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
    if (batchSettings && batchSettings->group().isEmpty()) {
        m_settings = batchSettings;
    } else {
        m_own = std::make_unique<QSettings>();
        m_settings = m_own.get();
    }
}

KwSettingsReader::~KwSettingsReader()
{
    while (!m_settings->group().isEmpty())
        m_settings->endGroup();
}
