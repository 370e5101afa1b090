#pragma once

#include <QtCore/QSize>
#include <QtCore/QSizeF>

class QFont;
class QPainter;
class QString;

// Icon sizes scaled from the reference resolution (96 dots per inch) to currentDpi.
QSize scaledSquareSize(int n);
QSize scaledSize(int w, int h);

// "Times New Roman", 12 points.
QFont defaultTextFont();

// Draws text rotated by angleDegrees about (x, y) and returns its unrotated size. Without
// alignment flags the text is centred on the point; 0x20 puts its top, 0x40 its bottom,
// 0x1 its left and 0x2 its right edge there, and 0x10 its baseline.
QSizeF drawRotatedText(QPainter &painter, int x, int y, int flags, const QString &text,
                       double angleDegrees);
inline QSizeF drawRotatedText(QPainter *painter, int x, int y, int flags, const QString &text,
                              double angleDegrees)
{
    return drawRotatedText(*painter, x, y, flags, text, angleDegrees);
}

// The application's current keyboard modifiers.
bool isAltPressed();
bool isControlPressed();
bool isShiftPressed();
