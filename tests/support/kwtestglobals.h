#pragma once

// What the figure and drawing tests put back before every test function: the settings
// file, the drawing preferences read from it and the modifier keys. Header only; used by
// tests that link kwfigures.

#include "figures/framework/kwdrawsettings.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QSettings>

namespace KwTest {

// An empty settings file, every drawing preference (KwDrawSettings and the GADSettings
// it reads) at its default, and no modifier key held whatever the real keyboard says.
inline void resetGlobals()
{
    QSettings().clear();
    KwDrawSettings::readFromSettings();
    KwKeyboard::setOverride(Qt::NoModifier);
}

} // namespace KwTest
