#pragma once

#include <QtCore/QString>

// An angle as equation text for a label: unit 0 degrees ("90°"), 1 radians ("pi/2"
// where the angle is a whole number of quarter degrees, else "1^(rad)"), 2 gradians
// ("1^g"); the empty text for any other unit. decimals below 0 mean 6.
QString angleToText(double radians, int unit, int decimals);
