#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

// The drawing program's one current style: what new figures are drawn with. The
// drawing window's style controls and the canvas (taking it from the selection) edit
// it; style records read it when they are made. Until first set the colours are
// invalid, the styles 0 (no pen, no brush) and the thickness empty.
struct KwDrawingStyle
{
    QColor lineColor;
    QColor fillColor;
    int lineStyle = 0;
    int fillStyle = 0;
    QString thickness;
};

// GUI thread only.
KwDrawingStyle &currentDrawingStyle();
