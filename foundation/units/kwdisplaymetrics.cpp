/*
 * Holds the shared resolution values, starting unscaled at 96 dpi.
 */
#include "foundation/units/kwdisplaymetrics.h"

int referenceDpi = 96;
int currentDpi = 96;
double deviceScaleRatio = 1.0;
double screenScaleRatio = 1.0;
