#include "graph/algebra/kwalgebrabackend.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

KwAlgebraBackend::~KwAlgebraBackend() = default;

namespace {

// Mathomatic's strictest level: no shelling out, no reading or writing of files.
const char strictestSecurityLevel[] = "4";

} // namespace

KwMathomaticBackend::KwMathomaticBackend(const QString &program, int timeLimitSeconds)
    : m_program(program)
    , m_timeLimitSeconds(qMax(1, timeLimitSeconds))
{
}

QVector<KwAlgebraReply> KwMathomaticBackend::runSession(const QStringList &commands)
{
    QVector<KwAlgebraReply> replies(commands.size());
    if (commands.isEmpty())
        return replies;

    // Each command's output is fenced by an echoed marker that no answer or message
    // can begin with.
    const QString marker = QStringLiteral("@@kw%1:").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                          QLatin1Char('0'));
    QByteArray input = "set no display2d\n";
    for (int i = 0; i < commands.size(); ++i) {
        input += "echo " + marker.toLatin1() + QByteArray::number(i) + '\n';
        input += commands.at(i).toLatin1() + '\n';
    }
    input += "echo " + marker.toLatin1() + QByteArray::number(commands.size()) + '\n';

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -t: test mode, no startup file and no colour; -q: no prompts; -w: one line however
    // long the answer.
    const QStringList arguments = {
        QStringLiteral("-s"),
        QStringLiteral("%1:%2").arg(QLatin1String(strictestSecurityLevel)).arg(m_timeLimitSeconds),
        QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("-r")};
    process.start(m_program, arguments);
    ++m_processesStarted;
    if (!process.waitForStarted(5000)) {
        qWarning("KwMathomaticBackend::runSession: cannot start %s", qPrintable(m_program));
        for (KwAlgebraReply &r : replies)
            r.answer = QStringLiteral("The algebra program could not be started.");
        return replies;
    }
    process.write(input);
    process.closeWriteChannel();
    // The program stops itself at its time limit; this is the backstop.
    if (!process.waitForFinished(m_timeLimitSeconds * 1000 + 2000)) {
        qWarning("KwMathomaticBackend::runSession: no answer within %d s", m_timeLimitSeconds);
        process.kill();
        process.waitForFinished(1000);
    }
    const QString output = QString::fromLatin1(process.readAll());
    const QStringList lines = output.split(QLatin1Char('\n'));

    // An answer is an equation-space line "#1: ..."; a number the program calculates at
    // once comes as " answer = ...".
    static const QRegularExpression answerLine(QStringLiteral("^#\\d+: (.*)$"));
    static const QRegularExpression calculatedLine(QStringLiteral("^ ?(answer = .*)$"));
    int current = -1;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(marker)) {
            current = line.mid(marker.size()).toInt();
            continue;
        }
        if (current < 0 || current >= replies.size())
            continue;
        KwAlgebraReply &reply = replies[current];
        QRegularExpressionMatch m = answerLine.match(line);
        if (!m.hasMatch())
            m = calculatedLine.match(line);
        if (m.hasMatch()) {
            reply.ok = true;
            reply.answer = m.captured(1);
        } else if (!reply.ok && !line.trimmed().isEmpty()) {
            reply.answer = line.trimmed();
        }
    }
    return replies;
}
