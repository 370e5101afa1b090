#include "shell/mainwindow/kwproductidentity.h"

KwProductIdentity KwProductIdentity::drawing()
{
    KwProductIdentity identity;
    identity.number = 0;
    identity.name = QStringLiteral("Kw Draw");
    identity.fileCode = QStringLiteral("kwd");
    identity.majorVersion = 7;
    identity.minorVersion = 2;
    identity.buildNumber = 3;
    identity.objectKey = QStringLiteral("KwDraw");
    return identity;
}

KwProductIdentity KwProductIdentity::equation()
{
    KwProductIdentity identity;
    identity.number = 1;
    identity.name = QStringLiteral("Kw Equation");
    identity.fileCode = QStringLiteral("kwe");
    identity.majorVersion = 6;
    identity.minorVersion = 2;
    identity.buildNumber = 1;
    identity.objectKey = QStringLiteral("KwEquation");
    return identity;
}

QString KwProductIdentity::versionText() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(majorVersion)
        .arg(minorVersion, 3, 10, QLatin1Char('0'))
        .arg(buildNumber);
}

QString KwProductIdentity::applicationName() const
{
    // The major version is the version text up to its first ".", read as a number.
    const int major = versionText().section(QLatin1Char('.'), 0, 0).toInt();
    return name + QLatin1Char(' ') + QString::number(major);
}
