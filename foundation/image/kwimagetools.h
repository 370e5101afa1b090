#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QRgb>

class QColor;
class QImage;

// Crops the image to what differs from the three background values (compared as
// unpremultiplied ARGB), widened by margin and kept inside the image, and returns that
// rectangle from its top left to its bottom right pixel; the image is cut from the top
// left pixel up to the bottom right one, that pixel's column and row left out (so one
// pixel smaller each way than the rectangle, and at least a pixel). An empty image, or one
// holding nothing but background, is left unchanged and gives its full rectangle, as does
// a cut that cannot be allocated.
QRect closeCropRect(QImage &image, int margin, QRgb background1, QRgb background2, QRgb background3);
// The rectangle closeCropRect would keep, the image left as it is. A row that cannot be
// converted for want of memory gives the full rectangle.
QRect closeCropBounds(const QImage &image, int margin, QRgb background1, QRgb background2,
                      QRgb background3);

// Sum of the squared differences of the raw bytes over the shorter byte count, stopping as
// soon as it reaches limit. Either image null gives kwNullImageDifference.
constexpr unsigned kwNullImageDifference = 1316134912u;
unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit);

// Replaces the image by its 30 x 30 smooth scaling, aspect ratio ignored.
void scaleImageTo30(QImage &image);

// An HTML image element carrying the picture as a PNG data URL.
QString imageDataUrlTag(const QImage &image, const QString &id);

// Fills the 4-connected region of the seed's colour around (x, y) with the pattern, a Qt
// brush style number (9 to 14 draw lines every 8 pixels, other pixels of the region taking
// the marker colour RGB 255, 255, 254; any other number fills solid). 32-bit images
// (premultiplied ones included) are filled in place; others are converted to ARGB32
// first. Returns false, the image's pixels unchanged, when the image is null, the seed
// already has the fill or marker colour, or the region reaches the image border.
bool floodFillPattern(QImage &image, int x, int y, const QColor &fill, int pattern);

QRect pointRect(const QPoint &p);
void uniteRectWithPoint(QRect &rect, const QPoint &p);
void inflateRect(QRect &rect, int margin);
