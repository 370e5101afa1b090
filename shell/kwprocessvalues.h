#pragma once

// Process-wide values of the graphic views. They are written while graphics paint and
// read by the equation engine and the text runs; everything runs on the GUI thread.
// Inline variables are unique across the process's shared libraries.

// Reference resolution in dots per inch; the graphic base and collection constructors set it.
inline int referenceDpi = 96;
// Logical dots per inch of the device being painted; 96 until the first paint.
inline int currentDpi = 96;
// referenceDpi / dots per inch of the device being painted; tall-bracket pieces are
// scaled by it. 1.0 before the first paint.
inline double deviceScaleRatio = 1.0;
// currentDpi / 96, set once by the graphic collection's constructor.
inline double screenScaleRatio = 1.0;
