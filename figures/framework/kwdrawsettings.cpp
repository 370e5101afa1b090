/*
 * Loads the geometry layer's settings, then three drawing preferences into static members.
 */
#include "figures/framework/kwdrawsettings.h"

#include "figures/gad/gadsettings.h"

#include <QtCore/QSettings>

void KwDrawSettings::readFromSettings()
{
    GADSettings::readFromSettings();
    // The default constructor uses the application's organisation and name, which must be set
    // beforehand.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    autoPoints = settings.value(QStringLiteral("AutoPointMark"), false).toBool();
    zoomAdjust = settings.value(QStringLiteral("ZoomAdjust"), 1.0).toDouble();
    drawBoundingRect = settings.value(QStringLiteral("DrawBoundingRect"), false).toBool();
    settings.endGroup();
}
