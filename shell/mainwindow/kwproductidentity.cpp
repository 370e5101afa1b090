/*
 * Builds the two product descriptions, each a fresh value with every field set, and turns their
 * version numbers into display text. The application name takes its number from the version text,
 * so that text must keep the major version first with a dot after it.
 */
#include "shell/mainwindow/kwproductidentity.h"

KwProductIdentity KwProductIdentity::drawing()
{
    KwProductIdentity identity;
    identity.m_number = 0;
    identity.m_name = QStringLiteral("Kw Draw");
    identity.m_fileCode = QStringLiteral("kwd");
    identity.m_majorVersion = 7;
    identity.m_minorVersion = 2;
    identity.m_buildNumber = 3;
    identity.m_objectKey = QStringLiteral("KwDraw");
    return identity;
}

KwProductIdentity KwProductIdentity::equation()
{
    KwProductIdentity identity;
    identity.m_number = 1;
    identity.m_name = QStringLiteral("Kw Equation");
    identity.m_fileCode = QStringLiteral("kwe");
    identity.m_majorVersion = 6;
    identity.m_minorVersion = 2;
    identity.m_buildNumber = 1;
    identity.m_objectKey = QStringLiteral("KwEquation");
    return identity;
}

QString KwProductIdentity::versionText() const
{
    // Three is a minimum width: a minor version of 2 becomes "002", while 1234 would stay "1234".
    return QStringLiteral("%1.%2.%3")
        .arg(m_majorVersion)
        .arg(m_minorVersion, 3, 10, QLatin1Char('0'))
        .arg(m_buildNumber);
}

QString KwProductIdentity::applicationName() const
{
    // The major version is the version text up to its first ".", read as a number.
    const int major = versionText().section(QLatin1Char('.'), 0, 0).toInt();
    return m_name + QLatin1Char(' ') + QString::number(major);
}
