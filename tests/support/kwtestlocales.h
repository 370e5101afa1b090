#pragma once
// A test program's case run again in processes of its own under other locales, as on a
// teacher's machine (the programs read their decimals once, from the system locale).

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace KwTest {

// In such a child: the role and folder it was given, and the locale it runs under.
inline QString localeRole()
{
    return QString::fromLocal8Bit(qgetenv("KW_LOCALE_ROLE"));
}

inline QString localeFolder()
{
    return QString::fromLocal8Bit(qgetenv("KW_LOCALE_FOLDER"));
}

inline QString childLocale()
{
    return QString::fromLocal8Bit(qgetenv("LC_ALL"));
}

// Runs function of this program under each locale (LC_ALL, LANG and LC_NUMERIC), all at
// once, with KW_LOCALE_ROLE set to role and KW_LOCALE_FOLDER to folder; false, with what
// the failing children wrote added to output, when one fails or runs past two minutes.
inline bool runUnderLocales(const QStringList &locales, const QString &role, const QString &function,
                            const QString &folder, QString *output)
{
    QVector<QProcess *> children;
    for (const QString &locale : locales) {
        auto *child = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LANG", "LC_NUMERIC"})
            env.insert(QLatin1String(name), locale);
        env.insert(QStringLiteral("KW_LOCALE_ROLE"), role);
        env.insert(QStringLiteral("KW_LOCALE_FOLDER"), folder);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {function});
        children.append(child);
    }
    bool ok = true;
    for (QProcess *child : children) {
        const bool ended = child->waitForFinished(120000);
        const QString written = QString::fromLocal8Bit(child->readAll());
        if (!ended || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0) {
            ok = false;
            *output += written;
        }
        delete child;
    }
    return ok;
}

// The usual pair: the slot "writeUnderLocale" run under every locale with the role
// "write", then, if all of them passed, "readUnderLocale" with the role "read", so that
// each child reads what every locale wrote.
template <size_t N>
bool writeThenReadUnderLocales(const char *const (&locales)[N], const QString &folder, QString *output)
{
    QStringList all;
    for (const char *locale : locales)
        all << QLatin1String(locale);
    return runUnderLocales(all, QStringLiteral("write"), QStringLiteral("writeUnderLocale"), folder, output)
        && runUnderLocales(all, QStringLiteral("read"), QStringLiteral("readUnderLocale"), folder, output);
}

} // namespace KwTest
