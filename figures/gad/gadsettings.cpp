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
    settings.endGroup();
}
