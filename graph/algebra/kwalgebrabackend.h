#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// What one command of a session gave: whether it succeeded and its answer text (or the
// message of its failure).
struct KwAlgebraReply
{
    bool ok = false;
    QString answer;
};

// Runs sessions of computer-algebra commands. Each session starts with nothing known
// (no equations, no variables) and runs its commands in order; the replies come in the
// same order, one per command.
class KwAlgebraBackend
{
public:
    virtual ~KwAlgebraBackend();
    virtual QVector<KwAlgebraReply> runSession(const QStringList &commands) = 0;
};

// The Mathomatic program, started afresh for every session at its strictest security
// level (no shell, no files) and with a time limit; answers are read in its one-line
// form.
class KwMathomaticBackend : public KwAlgebraBackend
{
public:
    explicit KwMathomaticBackend(const QString &program = QStringLiteral("mathomatic"),
                                 int timeLimitSeconds = 5);

    QVector<KwAlgebraReply> runSession(const QStringList &commands) override;

    // How many times the program was started.
    int processesStarted() const { return m_processesStarted; }

private:
    QString m_program;
    int m_timeLimitSeconds;
    int m_processesStarted = 0;
};
