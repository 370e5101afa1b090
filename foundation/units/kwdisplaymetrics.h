#pragma once

// Process-wide values of the graphic views, set as the windows and their graphic
// collection are made (and the ratio where the collection's resolution is set), never by a
// paint: a paint takes the resolution of its own device from its painter. They are read by
// the equation engine and the text runs; everything runs on the GUI thread.

// Reference resolution in dots per inch; the graphic base and collection constructors set it.
extern int referenceDpi;
// Logical dots per inch of the screen the program's window is on; 96 until it is made.
extern int currentDpi;
// referenceDpi / the screen's dots per inch (the collection's resolution); tall-bracket
// pieces are scaled by it. 1.0 until the collection is made.
extern double deviceScaleRatio;
// currentDpi / 96, set once by the graphic collection's constructor.
extern double screenScaleRatio;
