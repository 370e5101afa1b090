#pragma once

#include <QtCore/QSettings>

#include <memory>

// How the option records write the settings file. Without a batch every group written
// opens its own QSettings and writes the file at once. While a KwSettingsBatch lives,
// every group goes into the batch's one QSettings and the file is written once, when the
// outermost batch ends; a batch opened inside another joins it.
class KwSettingsBatch
{
public:
    KwSettingsBatch();
    ~KwSettingsBatch();
    KwSettingsBatch(const KwSettingsBatch &) = delete;
    KwSettingsBatch &operator=(const KwSettingsBatch &) = delete;

    // How often the option records have written the settings file in this process.
    static int fileWrites();

private:
    bool m_outermost = false;
};

// The settings one group write goes to: the open batch's, or its own, which writes the
// file when the writer ends.
class KwSettingsWriter
{
public:
    KwSettingsWriter();
    ~KwSettingsWriter();
    KwSettingsWriter(const KwSettingsWriter &) = delete;
    KwSettingsWriter &operator=(const KwSettingsWriter &) = delete;

    QSettings &settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_own;
    QSettings *m_settings = nullptr;
};
