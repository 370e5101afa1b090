#pragma once

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <memory>

// How the option records write the settings file. Without a batch every group written
// opens its own QSettings and writes the file at once. While a KwSettingsBatch lives,
// every group goes into the batch's one QSettings and the file is written once, when the
// outermost batch ends; a batch opened inside another joins it. Readers of defaults
// (KwSettingsReader) share the batch's QSettings too: a drawing read opens one, so that
// its thousands of figures do not each open the settings file.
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

// While a KwSettingsReadBatch lives, the readers of defaults on its thread that find no
// KwSettingsBatch open share one QSettings, opened at the first of them: an option record
// whose defaults fill many groups (a graph's plane, axes, space and functions) opens the
// settings file once instead of once a group. Writers are not affected; what one writes
// is seen at once by the shared QSettings, as by every QSettings of the process.
class KwSettingsReadBatch
{
public:
    KwSettingsReadBatch();
    ~KwSettingsReadBatch();
    KwSettingsReadBatch(const KwSettingsReadBatch &) = delete;
    KwSettingsReadBatch &operator=(const KwSettingsReadBatch &) = delete;

    // How often readers of defaults have opened the settings file in this process: one
    // each outside a batch, one for all of a read batch (a KwSettingsBatch's own opening
    // is not counted).
    static int readerOpenings();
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

// The settings a read of defaults comes from: the open batch's, else the open read batch's
// (unless it is inside a group), or its own. The groups it begins are ended when the
// reader ends.
class KwSettingsReader
{
public:
    KwSettingsReader();
    ~KwSettingsReader();
    KwSettingsReader(const KwSettingsReader &) = delete;
    KwSettingsReader &operator=(const KwSettingsReader &) = delete;

    QSettings &settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_own;
    QSettings *m_settings = nullptr;
};
