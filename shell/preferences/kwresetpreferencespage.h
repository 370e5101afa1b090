#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QStringList>

#include <functional>

class QLabel;
class QPushButton;

// The last page of both preference trees: reset every option by deleting the program's
// settings file and restarting, open the settings file in the desktop's editor, and
// export a copy of the local graphics database. Edits no option record.
class KwResetPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    // Starts the program again: its executable and the arguments without the program path.
    using RestartHook = std::function<void(const QString &program, const QStringList &arguments)>;
    // Ends the running program (after a reset or before the settings file is edited).
    using QuitHook = std::function<void()>;

    // configPath: the program's settings file (QSettings().fileName()); productName goes
    // into the messages ("Kw Draw", "Kw Equation").
    explicit KwResetPreferencesPage(const QString &configPath, QWidget *parent = nullptr,
                                    const QString &productName = QStringLiteral("Kw Draw"));

    // nullptr restores the defaults: a detached start of the same executable, no shell;
    // and QCoreApplication::quit.
    static void setRestartHook(RestartHook hook);
    static void setQuitHook(QuitHook hook);

    QString configPath() const { return m_configPath; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *editConfigButton() const { return m_editConfig; }
    QPushButton *exportDataButton() const { return m_exportData; }

public slots:
    void reset();
    void editConfig();
    void exportData();

private:
    QString m_configPath;
    QString m_productName;
    QLabel *m_label = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_editConfig = nullptr;
    QPushButton *m_exportData = nullptr;
};
