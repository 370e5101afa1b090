#pragma once

#include <QtCore/QtGlobal>

// Load-time version state of the document being read. The drawing and gallery loaders
// set it before they read; every stream reader below them (figures, style records,
// control points, frames, equation options, statistics data) only consults it. It keeps
// the values of the last document read. Everything runs on the GUI thread.
//
// The state starts as for a current drawing (generation 7, current format), so readers
// of embedded values that no loader has set up, such as the equation program's
// options, take the current layouts.
class KwFileVersion
{
public:
    // Reader generation: 7 current drawings, 5 figure galleries, 4 "KwD4" and 3 "KwD3"
    // drawings, 2 older statistics files. Current layouts need 5 or more.
    static int generation;
    // Version triple of the file header (7, 2, 3 for files written now).
    static quint8 major;
    static quint8 minor;
    static quint8 third;
    // True while a current-format file is read; false for the older raw layouts.
    static bool currentFormat;

    static bool isCurrentGeneration() { return generation >= 5; }
    // The header's triple compared lexicographically with (a, b, c).
    static bool isNewerThan(int a, int b, int c);

    // Sets the generation (and the format flag that goes with it) for the lifetime of
    // the object and puts the previous state back afterwards: for readers of embedded
    // documents and for tests.
    class Scope
    {
    public:
        explicit Scope(int generation);
        Scope(int generation, bool currentFormat);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        int m_generation;
        quint8 m_major;
        quint8 m_minor;
        quint8 m_third;
        bool m_currentFormat;
    };
};
