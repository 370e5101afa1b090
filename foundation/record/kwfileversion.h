#pragma once

#include <QtCore/QtGlobal>

// The version of a document being read. The reader of the document (drawing file,
// figure gallery, equation document) makes one from what the file says and hands it to
// the stream reader of every record in it (figures, style records, control points,
// frames, grids, constants, annotations, equation options), which reads the layout of
// that version. A default value is a current drawing of this program: what the writers
// write, and how a stream block read outside any document is taken.
class KwFileVersion
{
public:
    // Reader generation: 7 current drawings, 6 current equation documents, 5 figure
    // galleries, 4 "KwD4" and 3 "KwD3" drawings (and equation documents of those
    // generations). Current layouts need 5 or more.
    int generation = 7;
    // Version triple of the file header (7, 2, 3 for files written now).
    quint8 major = 7;
    quint8 minor = 2;
    quint8 third = 3;
    // True for a current-format file; false for the older raw layouts.
    bool currentFormat = true;

    // A document of the given generation written by this program; the format flag is
    // the current one from generation 5 on unless given.
    static constexpr KwFileVersion ofGeneration(int generation)
    {
        return ofGeneration(generation, generation >= 5);
    }
    static constexpr KwFileVersion ofGeneration(int generation, bool currentFormat)
    {
        KwFileVersion version;
        version.generation = generation;
        version.currentFormat = currentFormat;
        return version;
    }
    // A current-format drawing whose header carries the triple.
    static constexpr KwFileVersion ofHeader(quint8 major, quint8 minor, quint8 third)
    {
        KwFileVersion version;
        version.major = major;
        version.minor = minor;
        version.third = third;
        return version;
    }

    bool isCurrentGeneration() const { return generation >= 5; }
    // The header's triple compared lexicographically with (a, b, c).
    bool isNewerThan(int a, int b, int c) const;
};
