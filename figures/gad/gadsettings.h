#pragma once

#include <QtGui/QColor>

// Drawing preferences of settings group "Global" that the geometry layer reads. The
// drawing window loads them at start-up (readFromSettings) and its preferences page
// writes them back; everything that reads them runs on the GUI thread.
class GADSettings
{
public:
    // "SelectTolerance", drawing units: lines' on-segment tolerance is a tenth of it.
    static int selectTolerance() { return s_selectTolerance; }
    static void setSelectTolerance(int value) { s_selectTolerance = value; }
    // "GADLevel": 0 none, 1 grid only, 2 limited by drawing complexity, 3 unlimited.
    static int attractionMode() { return s_attractionMode; }
    static void setAttractionMode(int value) { s_attractionMode = value; }
    // "CPSize": half size of a control-point handle before division by the zoom.
    static int controlPointSize() { return s_controlPointSize; }
    static void setControlPointSize(int value) { s_controlPointSize = value; }
    // "AttractedColor".
    static const QColor &attractedColor() { return s_attractedColor; }
    static void setAttractedColor(const QColor &value) { s_attractedColor = value; }
    // "UpdateDependencies": whether attached points follow the figures they hang on.
    static bool updateDependencies() { return s_updateDependencies; }
    static void setUpdateDependencies(bool value) { s_updateDependencies = value; }
    // "WorkingLineColor" and "DarkWorkingLineColor": the construction lines of the snap
    // guides; the dark one draws the angle preview.
    static const QColor &workingLineColor() { return s_workingLineColor; }
    static void setWorkingLineColor(const QColor &value) { s_workingLineColor = value; }
    static const QColor &darkWorkingLineColor() { return s_darkWorkingLineColor; }
    static void setDarkWorkingLineColor(const QColor &value) { s_darkWorkingLineColor = value; }

    static void readFromSettings();

private:
    static inline int s_selectTolerance = 500;
    static inline int s_attractionMode = 2;
    static inline int s_controlPointSize = 5;
    static inline QColor s_attractedColor = QColor(255, 0, 0);
    static inline bool s_updateDependencies = true;
    static inline QColor s_workingLineColor = QColor(200, 200, 200);
    static inline QColor s_darkWorkingLineColor = QColor(150, 150, 150);
};
