#pragma once

// Process-wide reading state: every document reader sets these before it reads, and
// readers of embedded values (equation options, figure rectangles, statistics data)
// only read them. Everything runs on the GUI thread.

// True when the stream uses Qt data-stream forms; false for the older raw layouts.
extern bool qtStreamFormat;
// Version of the document being read: 7 current drawings, 5 galleries, 4 and 3 older
// drawings, 2 older statistics files.
extern int fileFormatVersion;
