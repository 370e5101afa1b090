/*
 * Chooses the host that runs the office scripts and implements two: one starts wscript or
 * osascript and polls the process until it ends or the time-out passes, the other keeps the
 * scripts and writes the hand-off files itself. Callers get a host from KwScriptHost::instance(),
 * fill a Script and call run(), which blocks until there is an Outcome. Finished from a real
 * process says that it ended, not that the script met no error. waitForFile is the matching wait
 * for a marker file.
 */
#include "shell/office/kwscripthost.h"

#include "shell/kwshelllog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>

namespace {
// Not owned: whoever installs a host keeps it alive and sets null before it goes, which brings the
// platform host back.
KwScriptHost *installedHost = nullptr;

// Pause between two looks at a running process or a marker file.
constexpr int pollInterval = 50;

KwScriptHost *platformHost()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    static KwProcessScriptHost host;
#else
    static KwRecordingScriptHost host;
#endif
    return &host;
}

QString handOffPath(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

void writeHandOff(const QString &name, const QByteArray &content)
{
    QFile file(handOffPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}
} // namespace

KwScriptHost::~KwScriptHost() = default;

KwScriptHost *KwScriptHost::instance()
{
    return installedHost ? installedHost : platformHost();
}

void KwScriptHost::setInstance(KwScriptHost *host)
{
    installedHost = host;
}

// The file is looked for before the clock is checked, so a time-out of 0 still gives one look, and
// a file that appears in the last pause is found. With 120 ms the looks fall at about 0, 50, 100
// and 150.
bool KwScriptHost::waitForFile(const QString &path, int timeout)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // QFileInfo::exists is a fresh look each time; a QFileInfo object would cache.
        if (QFileInfo::exists(path))
            return true;
        if (clock.elapsed() >= timeout)
            return false;
        // User input is held back so that no click can start another action in the middle of the
        // wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(pollInterval);
    }
}

QByteArray KwScriptHost::scriptFileBytes(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    // Low byte first, as the FF FE mark announces: the euro sign U+20AC becomes AC 20.
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

KwScriptHost::Outcome KwProcessScriptHost::run(const Script &script, int timeout)
{
    QProcess process;
    // wscript picks the script engine by the file's suffix, so .vbs has to stay. The file is
    // removed when this object goes out of scope, so it must outlive the run.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("kwscript-XXXXXX.vbs")));
    if (script.language() == Language::VBScript) {
        qCDebug(kwShellLog) << "Start running VBScript" << script.text();
        if (!file.open() || file.write(scriptFileBytes(script.text())) < 0 || !file.flush()) {
            qWarning("KwProcessScriptHost::run: cannot write the script file");
            return Outcome::NotStarted;
        }
        file.close();
        process.start(QStringLiteral("wscript"), {QDir::toNativeSeparators(file.fileName())});
    } else {
        process.start(QStringLiteral("/usr/bin/osascript"),
                      {QStringLiteral("-l"), QStringLiteral("AppleScript")});
    }
    if (!process.waitForStarted()) {
        qWarning("KwProcessScriptHost::run: the script host did not start");
        return Outcome::NotStarted;
    }
    if (script.language() == Language::AppleScript)
        process.write(script.text().toUtf8());
    // osascript reads the script from standard input up to its end, so without this it would go on
    // waiting for more.
    process.closeWriteChannel();

    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(pollInterval)) {
        // waitForFinished also returns false for a process that has already ended; the state tells
        // that from an interval that merely ran out.
        if (process.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() >= timeout) {
            process.kill();
            process.waitForFinished(1000);
            qWarning("KwProcessScriptHost::run: script stopped after %d ms", timeout);
            return Outcome::TimedOut;
        }
    }
    qCDebug(kwShellLog) << process.readAll();
    if (script.language() == Language::VBScript)
        qCDebug(kwShellLog) << "Finish calling VB script";
    return Outcome::Finished;
}

QString KwProcessScriptHost::wordStartupPath() const
{
#ifdef Q_OS_WIN
    QSettings registry(
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\16.0\\Word\\Options"),
        QSettings::NativeFormat);
    return registry.value(QStringLiteral("STARTUP-PATH")).toString();
#else
    return QString();
#endif
}

KwScriptHost::Outcome KwRecordingScriptHost::run(const Script &script, int)
{
    if (!m_available)
        return Outcome::NotStarted;
    m_scripts.append(script);
    const QString &code = script.fileCode();
    const QByteArray extractLines = "[Extract]\r\nfileName=" + m_activeDocument.toUtf8()
        + "\r\nnumber=0\r\n";
    switch (script.purpose()) {
    case Purpose::ConnectWord:
    case Purpose::ConnectPowerPoint:
        // As the Script Host's Unicode text file writes it.
        writeHandOff(code + QStringLiteral("2011.dat"),
                     scriptFileBytes(m_activeDocument + QStringLiteral("\r\n")));
        break;
    case Purpose::ConnectPages:
    case Purpose::ConnectKeynote:
        writeHandOff(code + QStringLiteral("2011.dat"), m_activeDocument.toUtf8() + "\r\n");
        break;
    case Purpose::Extract:
        writeHandOff(code + QStringLiteral("Extract.ini"), extractLines);
        if (m_writesMarkers)
            writeHandOff(code + QStringLiteral("ExtractFinished.ini"), "Finished");
        break;
    case Purpose::DatabaseExtract:
        writeHandOff(code + QStringLiteral("DBExtract.ini"), extractLines);
        if (m_writesMarkers)
            writeHandOff(code + QStringLiteral("DBExtractFinished.ini"), "Finished");
        break;
    case Purpose::OpenWordDocument:
        m_activeDocument = script.document();
        break;
    case Purpose::SaveAndQuitWord:
        // A later Word connect run then hands off an empty line: FF FE 0D 00 0A 00.
        m_activeDocument.clear();
        break;
    case Purpose::PowerPointInsert:
    case Purpose::PagesPaste:
    case Purpose::KeynotePaste:
    case Purpose::OneNotePaste:
    case Purpose::Other:
        break;
    }
    return Outcome::Finished;
}
