#include "figures/framework/kwdrawsettings.h"

#include "figures/gad/gadsettings.h"

#include <QtCore/QSettings>

void KwDrawSettings::readFromSettings()
{
    GADSettings::readFromSettings();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    updateDependencies = settings.value(QStringLiteral("UpdateDependencies"), true).toBool();
    autoPoints = settings.value(QStringLiteral("AutoPointMark"), false).toBool();
    zoomAdjust = settings.value(QStringLiteral("ZoomAdjust"), 1.0).toDouble();
    drawBoundingRect = settings.value(QStringLiteral("DrawBoundingRect"), false).toBool();
    workingLineColor = settings.value(QStringLiteral("WorkingLineColor"), QColor(200, 200, 200, 255))
                           .value<QColor>();
    darkWorkingLineColor =
        settings.value(QStringLiteral("DarkWorkingLineColor"), QColor(150, 150, 150, 255))
            .value<QColor>();
    settings.endGroup();
}
