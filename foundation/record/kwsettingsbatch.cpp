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
    if (batchSettings) {
        m_settings = batchSettings;
    } else {
        m_own = std::make_unique<QSettings>();
        m_settings = m_own.get();
    }
    m_group = m_settings->group();
}

KwSettingsReader::~KwSettingsReader()
{
    while (!m_settings->group().isEmpty() && m_settings->group() != m_group)
        m_settings->endGroup();
}
