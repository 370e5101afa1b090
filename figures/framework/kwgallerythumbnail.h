#pragma once

#include <QtGui/QImage>

// What a figure gallery needs of its gallery figure (type 65) beyond KwFigure: the
// picture of one gallery cell, 100 x 100 pixels on white. The gallery figure implements
// it beside KwFigure; a gallery draws a figure without it itself.
class KwGalleryThumbnail
{
public:
    virtual ~KwGalleryThumbnail() = default;
    virtual QImage galleryThumbnail() = 0;
    // Height over width of the frame the figure was saved with, kept so that placing it
    // again can keep its proportions.
    virtual void setAspectRatio(double ratio) { Q_UNUSED(ratio); }
};
