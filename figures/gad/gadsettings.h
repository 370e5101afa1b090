#pragma once

#include <QtGui/QColor>

// Drawing preferences of settings group "Global" that the geometry layer reads. The
// drawing window loads them at start-up (readFromSettings) and its preferences page
// writes them back; everything that reads them runs on the GUI thread.
struct GADSettings
{
    // "SelectTolerance", drawing units: lines' on-segment tolerance is a tenth of it.
    static inline int selectTolerance = 500;
    // "GADLevel": 0 none, 1 grid only, 2 limited by drawing complexity, 3 unlimited.
    static inline int attractionMode = 2;
    // "CPSize": half size of a control-point handle before division by the zoom.
    static inline int controlPointSize = 5;
    // "AttractedColor".
    static inline QColor attractedColor = QColor(255, 0, 0);
    // "UpdateDependencies": whether attached points follow the figures they hang on.
    static inline bool updateDependencies = true;
    // "WorkingLineColor" and "DarkWorkingLineColor": the construction lines of the snap
    // guides; the dark one draws the angle preview.
    static inline QColor workingLineColor = QColor(200, 200, 200);
    static inline QColor darkWorkingLineColor = QColor(150, 150, 150);

    static void readFromSettings();
};
