#pragma once

#include <QtGui/QColor>

class QString;

// Colours derived from a base colour: its hue is kept, saturation and brightness replaced.

// A shade of the base hue: saturation = fraction, value = 1 - fraction^3. Greys give the
// grey (1 - fraction) x 255. A fraction outside 0-1 counts as 0.5. Keeps the base alpha.
QColor shadeColor(const QColor &base, double fraction);
// shadeColor with fraction (level + 5) / 10, clamped to 0.2 ... 0.8.
QColor shadeColorByLevel(const QColor &base, double level);
// A pale tint of the base hue whose smallest channel is fraction x 255; opaque. A fraction
// outside 0-1 counts as 0.9.
QColor tintColor(const QColor &base, double fraction);
// A Qt colour name or "#" form, or "rgba(r,g,b,a)" with r, g, b in 0-255 and a in 0-1;
// anything else is black.
QColor colorFromCssText(const QString &text);
