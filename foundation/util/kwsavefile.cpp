/*
 * Saves a file by writing to a temporary beside the target and renaming it over the target in
 * commit(), so the old content stays until the new one is complete. A caller opens, writes and
 * commits; an object destroyed while still open drops its temporary. Each temporary's name carries
 * the process id, by which a later open() recognises and deletes those left by processes that have
 * ended.
 */
#include "foundation/util/kwsavefile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
// Used both to build the names and to recognise them; the two have to agree or leftovers are never
// found.
const QLatin1String marker(".kwsave-");

// A symbolic link is saved through: the file it names is replaced, not the link.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

bool processRuns(qint64 pid)
{
    // Zero and negative values would address process groups in kill(), and the upper bound keeps
    // the cast to pid_t from changing the value.
    if (pid <= 0 || pid > 0x3fffffff)
        return false;
    // Signal 0 only asks whether the process exists. EPERM means that it does but belongs to
    // another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    // Six characters from these 62, as temporaryPattern() expects; another length or alphabet
    // needs a change there too.
    for (int i = 0; i < 6; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return text;
}
} // namespace

KwSaveFile::KwSaveFile(const QString &path, QObject *parent)
    : QFile(parent)
    , m_target(resolvedTarget(path))
{
}

KwSaveFile::~KwSaveFile()
{
    if (!m_committed && isOpen()) {
        close();
        QFile::remove(fileName());
    }
}

QString KwSaveFile::temporaryPattern(const QString &path)
{
    // For plan.kwd it matches plan.kwd.kwsave-4711-Ab3dE9 and captures 4711. Escaping keeps dots
    // and brackets in a file name literal.
    return QLatin1Char('^') + QRegularExpression::escape(QFileInfo(path).fileName())
        + QRegularExpression::escape(marker) + QStringLiteral("(\\d+)-[A-Za-z0-9]{6}$");
}

int KwSaveFile::removeStaleTemporaries(const QString &path)
{
    const QFileInfo info(resolvedTarget(path));
    const QRegularExpression pattern(temporaryPattern(info.filePath()));
    const QDir folder = info.absoluteDir();
    const QString start = info.fileName() + marker;
    int removed = 0;
    const QStringList names = folder.entryList({start + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        // A number too large for 64 bits converts to 0, which counts as not running, so that file
        // is removed.
        const qint64 pid = m.captured(1).toLongLong();
        // This process writes one save at a time: an own temporary is a failed save's.
        if (pid != QCoreApplication::applicationPid() && processRuns(pid))
            continue;
        if (QFile::remove(folder.filePath(name))) {
            qInfo("KwSaveFile: removed the stale temporary %s", qPrintable(name));
            ++removed;
        }
    }
    return removed;
}

bool KwSaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & QIODevice::WriteOnly) || (mode & QIODevice::ReadOnly)
        || (mode & QIODevice::Append)) {
        setErrorString(tr("A save file is opened once, for writing only."));
        return false;
    }
    m_committed = false;
    removeStaleTemporaries(m_target);
    const QFileInfo info(m_target);
    // The same folder means the same file system, which rename() needs.
    const QString stem = info.absoluteDir().filePath(info.fileName() + marker
                                                     + QString::number(QCoreApplication::applicationPid())
                                                     + QLatin1Char('-'));
    for (int attempt = 0; attempt < 16; ++attempt) {
        setFileName(stem + randomLetters());
        // NewOnly fails on an existing name instead of overwriting it.
        if (QFile::open(QIODevice::WriteOnly | QIODevice::NewOnly | (mode & QIODevice::Text)))
            return true;
        // Only a name already taken is worth new letters; a missing folder or right would fail
        // again.
        if (QFile::exists(fileName()))
            continue;
        break;
    }
    return false;
}

bool KwSaveFile::commit()
{
    if (!isOpen() || m_committed)
        return false;
    bool ok = flush() && error() == QFileDevice::NoError;
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(handle()) != 0) {
        setErrorString(QString::fromLocal8Bit(strerror(errno)));
        ok = false;
    }
    const QString temporary = fileName();
    close();
    // The rename brings the temporary's own permissions along, so those of the old file are copied
    // first.
    if (ok && QFile::exists(m_target))
        setPermissions(QFile::permissions(m_target));
    if (ok && ::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(m_target).constData()) != 0) {
        setErrorString(QString::fromLocal8Bit(strerror(errno)));
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    m_committed = true;
    return true;
}
