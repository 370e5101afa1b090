/*
 * Joins three constants into the version text, padding the minor number with zeros: 2 becomes
 * "002".
 */
#include "foundation/util/kwversion.h"

#include <QtCore/QString>

namespace {
constexpr int majorVersion = 7;
constexpr int minorVersion = 2;
constexpr int buildNumber = 3;
} // namespace

QString versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(majorVersion)
        .arg(minorVersion, 3, 10, QLatin1Char('0'))
        .arg(buildNumber);
}
