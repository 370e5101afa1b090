#pragma once

// Drawing preferences of settings group "Global" that the canvas and the figures read,
// besides those the geometry layer keeps in GADSettings ("SelectTolerance", "GADLevel",
// "CPSize", "AttractedColor", "UpdateDependencies" and the working-line colours). The
// drawing window loads both when it makes its collection; the drawing preferences and
// the window's switches change them. GUI thread only.
struct KwDrawSettings
{
    // "AutoPointMark": the canvas marks points automatically.
    static inline bool autoPoints = false;
    // "ZoomAdjust".
    static inline double zoomAdjust = 1.0;
    // "DrawBoundingRect".
    static inline bool drawBoundingRect = false;

    // Reads GADSettings' values and the three of its own, each with its default when
    // missing.
    static void readFromSettings();
};
