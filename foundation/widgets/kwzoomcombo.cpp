/*
 * Fills the zoom box from a fixed ascending table of factors, showing each as a percentage and
 * storing the factor itself as item data.
 */
#include "foundation/widgets/kwzoomcombo.h"

#include <cmath>

namespace {
const double zoomFactors[] = {0.1, 0.25, 0.33, 0.5, 0.66, 0.75, 0.9, 1,  1.1, 1.2,
                              1.3, 1.4,  1.5,  2,   3,    4,    5,   8,  10};
}

KwZoomCombo::KwZoomCombo(QWidget *parent)
    : QComboBox(parent)
{
    setToolTip(tr("Zoom"));
    for (double factor : zoomFactors) {
        // Rounded, not truncated, since products such as 1.1 * 100 need not be exact in binary.
        const int percent = int(std::lround(factor * 100));
        const QString text = QString::number(percent) + QLatin1Char('%');
        // Whole factors have always been stored as ints, the others as doubles.
        if (factor == std::floor(factor))
            addItem(text, int(factor));
        else
            addItem(text, factor);
    }
}
