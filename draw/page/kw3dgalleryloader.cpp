/*
 * Fills a collection of 3-D galleries that exists, still empty, from construction on; load()
 * searches the two folders, then restores the stored selection.
 */
#include "draw/page/kw3dgalleryloader.h"

#include "draw/gallery/kwgallerycollection.h"

#include "figures/objects3d/kw3dgallery.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>

Kw3DGalleryLoader::~Kw3DGalleryLoader() = default;

KwFolder3DGalleries::KwFolder3DGalleries() : m_galleries(std::make_unique<Kw3DGalleryCollection>())
{
}

// Defined here because unique_ptr can delete the collection only where its type is complete.
KwFolder3DGalleries::~KwFolder3DGalleries() = default;

void KwFolder3DGalleries::load()
{
    m_galleries->findGalleries(KwGalleryCollection::factoryFolderSetting(),
                               KwGalleryCollection::userFolderSetting());
    QSettings settings;
    settings.beginGroup(QStringLiteral("Galleries"));
    // Set after the search, when the galleries are there to select from.
    m_galleries->setCurrent(settings.value(QStringLiteral("3DGallery"), 0).toInt(),
                            settings.value(QStringLiteral("3DFigure"), 0).toInt());
    qInfo("Kw3DGalleryLoader::load: %d 3-D object galleries", m_galleries->galleryCount());
}

int KwFolder3DGalleries::galleryCount() const
{
    return m_galleries->galleryCount();
}
