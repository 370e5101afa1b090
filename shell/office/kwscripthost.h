#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The platform's script hosts (the Windows Script Host for VBScript, osascript for
// AppleScript), through which the programs drive office programs. Every script run and
// every wait for a file that a script or the office side writes goes through
// KwScriptHost::instance(). Where no office program can exist the instance only records
// the scripts and answers with the files the office side would have written.
class KwScriptHost
{
public:
    enum class Language { VBScript, AppleScript };
    // What a script does, so that a host which executes nothing can answer for it.
    enum class Purpose {
        ConnectWord,
        ConnectPowerPoint,
        ConnectPages,
        ConnectKeynote,
        PowerPointInsert,
        PagesPaste,
        KeynotePaste,
        OneNotePaste,
        Extract,
        DatabaseExtract,
        OpenWordDocument,
        SaveAndQuitWord,
        Other
    };
    class Script
    {
    public:
        Language language() const { return m_language; }
        void setLanguage(Language value) { m_language = value; }
        Purpose purpose() const { return m_purpose; }
        void setPurpose(Purpose value) { m_purpose = value; }
        const QString &text() const { return m_text; }
        void setText(const QString &value) { m_text = value; }
        // prefix of the program's hand-off files ("kwd")
        const QString &fileCode() const { return m_fileCode; }
        void setFileCode(const QString &value) { m_fileCode = value; }
        // the document a script opens, where it opens one
        const QString &document() const { return m_document; }
        void setDocument(const QString &value) { m_document = value; }

    private:
        Language m_language = Language::VBScript;
        Purpose m_purpose = Purpose::Other;
        QString m_text;
        QString m_fileCode;
        QString m_document;
    };
    enum class Outcome { Finished, NotStarted, TimedOut };

    virtual ~KwScriptHost();

    static KwScriptHost *instance();
    // Installs a replacement (not owned); nullptr restores the platform's host.
    static void setInstance(KwScriptHost *host);

    // Runs the script and returns when its process has ended; a process still running
    // after timeout milliseconds is killed.
    virtual Outcome run(const Script &script, int timeout) = 0;
    // Polls the file system (never a cached answer) until path exists; false after
    // timeout milliseconds. Pending events are processed between the checks.
    virtual bool waitForFile(const QString &path, int timeout);
    // Word's startup folder as the office installation records it ("STARTUP-PATH");
    // empty when there is none.
    virtual QString wordStartupPath() const = 0;

    // Time-outs of the runs and of the marker waits, in milliseconds.
    int runTimeout() const { return m_runTimeout; }
    void setRunTimeout(int milliseconds) { m_runTimeout = milliseconds; }
    int markerTimeout() const { return m_markerTimeout; }
    void setMarkerTimeout(int milliseconds) { m_markerTimeout = milliseconds; }

    // The bytes of a VBScript file: UTF-16LE behind a byte-order mark, so that the Script
    // Host reads paths with every character they hold.
    static QByteArray scriptFileBytes(const QString &text);

private:
    int m_runTimeout = 120000;
    int m_markerTimeout = 600000;
};

// Runs scripts through "wscript" and "/usr/bin/osascript" as separate processes. Each
// VBScript goes to an exclusive temporary file of its own, removed after the run.
class KwProcessScriptHost : public KwScriptHost
{
public:
    Outcome run(const Script &script, int timeout) override;
    QString wordStartupPath() const override;
};

// The host where no office program exists: nothing is executed. It records every script
// and answers as the office side would: connect scripts write the hand-off file with the
// active document's path (an empty line when no document is open), the extract scripts
// write their ".ini" file and then their finished marker, the open-document script makes
// its document the active one and the save-and-quit script closes it.
class KwRecordingScriptHost : public KwScriptHost
{
public:
    Outcome run(const Script &script, int timeout) override;
    QString wordStartupPath() const override { return m_wordStartupPath; }

    const QList<Script> &scripts() const { return m_scripts; }
    void clear() { m_scripts.clear(); }

    QString activeDocument() const { return m_activeDocument; }
    void setActiveDocument(const QString &path) { m_activeDocument = path; }
    void setWordStartupPath(const QString &path) { m_wordStartupPath = path; }
    // Off: the extract scripts never write their finished markers (a Word that hangs).
    void setWritesMarkers(bool writes) { m_writesMarkers = writes; }
    // Off: the script host is missing; runs do not start.
    void setAvailable(bool available) { m_available = available; }

private:
    QList<Script> m_scripts;
    QString m_activeDocument;
    QString m_wordStartupPath;
    bool m_writesMarkers = true;
    bool m_available = true;
};
