#include "figures/gad/gadsettings.h"

#include <QtCore/QSettings>

void GADSettings::readFromSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    selectTolerance = settings.value(QStringLiteral("SelectTolerance"), 500).toInt();
    attractionMode = settings.value(QStringLiteral("GADLevel"), 2).toInt();
    controlPointSize = settings.value(QStringLiteral("CPSize"), 5).toInt();
    attractedColor = settings.value(QStringLiteral("AttractedColor"), QColor(255, 0, 0)).value<QColor>();
    updateDependencies = settings.value(QStringLiteral("UpdateDependencies"), true).toBool();
    workingLineColor = settings.value(QStringLiteral("WorkingLineColor"), QColor(200, 200, 200)).value<QColor>();
    darkWorkingLineColor =
        settings.value(QStringLiteral("DarkWorkingLineColor"), QColor(150, 150, 150)).value<QColor>();
    settings.endGroup();
}
