#pragma once

class QString;

// The scratch buffers through which the computer-algebra front end talks to the library:
// one command at a time, on the GUI thread. The library writes its answer where
// outputPosition points and moves the pointer to it.
class KwAlgebraBuffers
{
public:
    // Bytes per buffer, the terminating zero included.
    static constexpr int bufferSize = 2000;

    static KwAlgebraBuffers &instance();

    // Copies the command into the input buffer as Latin-1 bytes and a terminating zero
    // (a character without a Latin-1 form ends the command there). A command of
    // bufferSize characters or more does not fit: it is refused, false is returned and
    // the buffer keeps its previous command.
    bool setCommand(const QString &command);
    char *input() { return m_input; }
    const char *input() const { return m_input; }

    char *output() { return m_output; }
    // Points the output position back at the start of the output buffer.
    void resetOutput();
    char **outputPosition() { return &m_outputPosition; }
    // The text at the output position (up to its terminating zero), as Latin-1.
    QString answer() const;

private:
    KwAlgebraBuffers();

    char m_input[bufferSize];
    char m_output[bufferSize];
    char *m_outputPosition;
};
