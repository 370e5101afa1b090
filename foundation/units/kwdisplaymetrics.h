#pragma once

// Process-wide values of the graphic views. They are written while graphics paint and
// read by the equation engine and the text runs; everything runs on the GUI thread.

// Reference resolution in dots per inch; the graphic base and collection constructors set it.
extern int referenceDpi;
// Logical dots per inch of the device being painted; 96 until the first paint.
extern int currentDpi;
// referenceDpi / dots per inch of the device being painted; tall-bracket pieces are
// scaled by it. 1.0 before the first paint.
extern double deviceScaleRatio;
// currentDpi / 96, set once by the graphic collection's constructor.
extern double screenScaleRatio;
