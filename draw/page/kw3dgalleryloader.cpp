#include "draw/page/kw3dgalleryloader.h"

#include <QtCore/QDebug>

Kw3DGalleryLoader::~Kw3DGalleryLoader() = default;

void KwNo3DGalleries::load()
{
    qInfo("Kw3DGalleryLoader::load: 3-D object galleries are not available; none loaded");
}
