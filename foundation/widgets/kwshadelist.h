#pragma once

#include <QtCore/QList>
#include <QtGui/QColor>

// Face colours of 3-D objects derived from one colour. Modes 1 (white), 2 (the colour)
// and 3 (five shades from dark to light) give five colours followed by the three hue
// rotations, white, black and transparent (11 in all); any other mode gives only those
// last six.
QList<QColor> shadeList(const QColor &base, int mode);
