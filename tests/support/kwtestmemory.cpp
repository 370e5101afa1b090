/*
 * Reads the process's own memory figures from Linux's /proc and turns kilobytes into bytes for the
 * peak report and the address-space limit. A figure that cannot be read counts as 0, on which
 * limitAddressSpace sets no limit.
 */
#include "kwtestmemory.h"

#include "kwtestsanitized.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <sys/resource.h>

namespace {
qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    // The anchor with MultilineOption ties the name to a line's start: "VmHWM:   2048 kB" gives
    // 2048.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}
} // namespace

qint64 KwTest::peakResidentBytes()
{
    return statusKilobytes("VmHWM") * 1024;
}

void KwTest::resetPeakResident()
{
    // "5" resets the peak resident size to the present one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void KwTest::limitAddressSpace(qint64 headroomBytes)
{
    if (KwTest::sanitized)
        return;
    const qint64 held = statusKilobytes("VmSize") * 1024;
    if (held <= 0)
        return;
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    const rlim_t wanted = rlim_t(held + headroomBytes);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return;
    // Only the soft limit moves; the hard one stays, so a later call can raise the limit again.
    limit.rlim_cur = wanted;
    setrlimit(RLIMIT_AS, &limit);
}
