/*
 * Keeps one process-wide pair of C string buffers for exchanging commands and answers. resetOutput
 * empties the output and rewinds its position, so an earlier answer is not read again.
 */
#include "foundation/util/kwalgebrabuffers.h"

#include <QtCore/QString>

#include <cstring>

KwAlgebraBuffers::KwAlgebraBuffers()
    : m_outputPosition(m_output)
{
    m_input[0] = '\0';
    m_output[0] = '\0';
}

KwAlgebraBuffers &KwAlgebraBuffers::instance()
{
    static KwAlgebraBuffers buffers;
    return buffers;
}

bool KwAlgebraBuffers::setCommand(const QString &command)
{
    // The longest command, 1999 characters, leaves the last byte for the terminating zero.
    if (command.size() >= bufferSize) {
        qWarning("KwAlgebraBuffers::setCommand: command of %d characters refused",
                 int(command.size()));
        return false;
    }
    int i = 0;
    for (const QChar c : command) {
        const char byte = c.toLatin1();
        if (byte == '\0')
            break;
        m_input[i++] = byte;
    }
    m_input[i] = '\0';
    return true;
}

void KwAlgebraBuffers::resetOutput()
{
    m_output[0] = '\0';
    m_outputPosition = m_output;
}

QString KwAlgebraBuffers::answer() const
{
    // Callers can change the pointer through outputPosition(), so null reads as an empty answer.
    if (!m_outputPosition)
        return QString();
    return QString::fromLatin1(m_outputPosition);
}
