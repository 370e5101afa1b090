/*
 * Loads the selection, snapping and colour settings from the "Global" group of the application's
 * QSettings into static members, with a default for each missing key.
 */
#include "figures/gad/gadsettings.h"

#include <QtCore/QSettings>

void GADSettings::readFromSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    // The default covers only a missing key; stored text that is no number makes toInt() return 0.
    s_selectTolerance = settings.value(QStringLiteral("SelectTolerance"), 500).toInt();
    s_attractionMode = settings.value(QStringLiteral("GADLevel"), 2).toInt();
    s_controlPointSize = settings.value(QStringLiteral("CPSize"), 5).toInt();
    s_attractedColor = settings.value(QStringLiteral("AttractedColor"), QColor(255, 0, 0)).value<QColor>();
    s_updateDependencies = settings.value(QStringLiteral("UpdateDependencies"), true).toBool();
    s_workingLineColor = settings.value(QStringLiteral("WorkingLineColor"), QColor(200, 200, 200)).value<QColor>();
    s_darkWorkingLineColor =
        settings.value(QStringLiteral("DarkWorkingLineColor"), QColor(150, 150, 150)).value<QColor>();
    settings.endGroup();
}
