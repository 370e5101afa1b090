#pragma once

#include <QtGui/qrgb.h>

class QImage;
class QString;

// Descriptive name of an image format by its extension (any case); "" for an unknown one.
QString imageFormatName(const QString &extension);
// One file-dialog filter entry, such as "Portable Network Graphics (*.png)".
QString fileFilterFor(const QString &extension);

// Extends a rendered equation image downwards with white rows so that it ends a whole
// number of points below its baseline marker (the opaque pixel (255, 255, 254); row 1
// when there is none). Returns minus that number of points: how far the pasted picture
// must be lowered. resolution is in dots per inch and at least 72.
int padImageToBaseline(QImage &image, int resolution);
// The row of the baseline marker: the first, column by column from the left, that holds
// a marker pixel; -1 when there is none.
int baselineMarkerRow(const QImage &image);
// Puts background (opaque, or fully transparent) back where the marker row holds marker
// pixels, once a reader has taken the baseline: the marker is for the program's readers,
// and a picture that leaves the program shows none of it on any background. Nothing
// without a marker.
void removeBaselineMarker(QImage &image, QRgb background);
// The marker's colour, the one colour the readers look for.
QRgb baselineMarkerColour();
