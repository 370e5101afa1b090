/*
 * Passes addresses to the desktop, or to a handler function while one is set. openWeb() checks
 * scheme and host before it calls open(), which itself checks only validity. openOrReport() uses
 * open() for invalid addresses and for a handler; otherwise, on Unix other than macOS, it runs the
 * opener as a child process and reports from that process's signals.
 */
#include "foundation/seams/kwurlopener.h"

#include <QtCore/QDebug>
#include <QtCore/QProcess>
#include <QtGui/QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &handler()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}
}

bool KwUrlOpener::open(const QUrl &url)
{
    if (!url.isValid()) {
        qWarning() << "Not opening an invalid address" << url.toString();
        return false;
    }
    return handler() ? handler()(url) : QDesktopServices::openUrl(url);
}

void KwUrlOpener::openOrReport(const QUrl &url, std::function<void(bool opened)> done)
{
    // Calling an empty std::function throws, so a function that does nothing takes its place.
    if (!done)
        done = [](bool) {};
    // On this path done runs before the function returns; open() logs an invalid address and
    // yields false.
    if (!url.isValid() || handler()) {
        done(open(url));
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices starts the desktop's opener detached and reports success even when
    // the opener then finds no program: run it here and look at how it ends.
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError error) {
                         // After a crash QProcess also emits finished(), which reports the result;
                         // answering here too would call done twice. Only a failed start comes
                         // without finished().
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         done(false);
                     });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     process, [process, done](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         done(code == 0 && status == QProcess::NormalExit);
                     });
    process->start();
#else
    done(QDesktopServices::openUrl(url));
#endif
}

bool KwUrlOpener::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well, so "http:page" is refused although its scheme fits.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool KwUrlOpener::openWeb(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qWarning() << "Not opening an address that is not http or https:" << url.toString();
        return false;
    }
    return open(url);
}

void KwUrlOpener::setHandler(std::function<bool(const QUrl &)> h)
{
    handler() = std::move(h);
}
