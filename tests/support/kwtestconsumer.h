#pragma once

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Runs an outside program that reads what a writer produced (python3, Rscript, ...).
namespace KwTest {

// The program when it can be started, else an empty text (the test then skips).
inline QString consumerProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isExecutable() ? path : QString();
}

// Runs the program to its end and returns its exit code (-1 when it did not finish in
// time); what it wrote goes to output and errors.
inline int runConsumer(const QString &program, const QStringList &arguments, QString *output,
                       QString *errors = nullptr, int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}
