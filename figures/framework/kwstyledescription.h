#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

// A figure's line and fill style as the format painter carries it from one figure to
// others.
struct KwStyleDescription
{
    QColor lineColor;
    QColor fillColor;
    int lineStyle = 0;   // Qt::PenStyle
    int fillStyle = 0;   // Qt::BrushStyle
    QString thickness;
};
