#pragma once

#include <QtGui/QColor>

// Drawing preferences of settings group "Global" that the canvas and the figures read,
// besides the four the geometry layer keeps in GADSettings ("SelectTolerance",
// "GADLevel", "CPSize", "AttractedColor"). The drawing window loads all of them when it
// makes its collection; the drawing preferences and the window's switches change them.
// GUI thread only.
struct KwDrawSettings
{
    // "UpdateDependencies": moving a figure moves the figures attached to it.
    static inline bool updateDependencies = true;
    // "AutoPointMark": the canvas marks points automatically.
    static inline bool autoPoints = false;
    // "ZoomAdjust".
    static inline double zoomAdjust = 1.0;
    // "DrawBoundingRect".
    static inline bool drawBoundingRect = false;
    // "WorkingLineColor" and "DarkWorkingLineColor".
    static inline QColor workingLineColor = QColor(200, 200, 200, 255);
    static inline QColor darkWorkingLineColor = QColor(150, 150, 150, 255);

    // Reads the ten values of "Global" (through GADSettings for its four), each with its
    // default when missing.
    static void readFromSettings();
};
