/*
 * Copies a figure into a registry that the new image owns.
 */
#include "figures/framework/kwfigureimage.h"

#include "figures/framework/kwfigure.h"

std::unique_ptr<KwFigureImage> KwFigureImage::of(const KwFigure &figure)
{
    std::unique_ptr<KwFigureImage> image(new KwFigureImage);
    image->m_Figure = figure.makeImageCopy(image->m_Registry);
    // Without this check, figure() would dereference null.
    if (!image->m_Figure)
        return nullptr;
    return image;
}
