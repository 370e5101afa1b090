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

// Offset (ox, oy) of the anchor point from the centre of a w x h box for the alignment
// flags of the rotated drawings: none centres the box, 0x20 anchors its top, 0x40 its
// bottom, 0x1 its left and 0x2 its right edge, 0x10 its baseline (descent above the bottom).
template <typename T>
void anchorOffset(int flags, T w, T h, T descent, T &ox, T &oy)
{
    ox = 0;
    oy = 0;
    if (flags & 0x20)
        oy = -h / 2;
    if (flags & 0x40)
        oy = h / 2;
    if (flags & 0x1)
        ox = -w / 2;
    if (flags & 0x2)
        ox = w / 2;
    if (flags & 0x10)
        oy = h / 2 - descent;
}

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
