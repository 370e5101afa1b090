#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;

// Paints an equation text centred in area, scaled so that it fills 90 % of the area's
// width or height, whichever is tighter. Returns the rectangle of the scaled equation's
// laid-out extent (empty when the text lays out to nothing).
QRect paintConstructPreview(QPainter &painter, const QRect &area, const QString &text);
