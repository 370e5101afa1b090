#pragma once

#include <QtCore/QString>

// The text of a unit variable in the user's length unit (settings "Measurement/Length",
// default 2 cm): "$u" the unit ("mm", "cm", "pt" or the inch sign), "$su" the unit
// squared, "$cu" cubed; empty for any other name.
QString unitVariableText(const QString &name);
// The user's length unit, 1 mm, 2 cm, 3 points, 4 inches.
int measurementLengthUnit();
