#pragma once

#include "figures/objects3d/kw3dobjectdescription.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QImage>

// One 3-D gallery: an INI file ("*.3Dgal") with "galleryTitle" and the groups Object0,
// Object1 ... (the list ends at the first group without a "guid"), and its thumbnail
// cache beside it (the name up to its last "." + "3dthumb": a data stream of version 12
// with a count and the images).
class Kw3DGallery
{
public:
    Kw3DGallery() = default;
    Kw3DGallery(const Kw3DGallery &) = default;
    Kw3DGallery &operator=(const Kw3DGallery &) = default;
    virtual ~Kw3DGallery();

    // Reads the file once; nothing when fileName is empty or it was read. The file comes
    // from outside: it is read as plain text, its size and object count are bounded and
    // every object must pass Kw3DObjectDescription::problem(). False, with no objects
    // and the reason in problem, when it is refused.
    virtual bool Load();
    // Writes a user gallery's file (never a factory one); false when it cannot be
    // written.
    virtual bool save();

    // The cache file read, else the thumbnails rendered and the cache written.
    void loadThumbnails();
    QVector<QImage> thumbnails();
    QString thumbnailFileName() const;
    // The title of a gallery file with none.
    static QString untitled();

    QList<Kw3DObjectDescription> descriptions;
    QString title;
    QString fileName;
    bool builtIn = false;
    bool loaded = false;
    QString problem;
    QVector<QImage> thumbnailImages;
    bool thumbnailsReady = false;
};

// The galleries of the factory folder and the user's folder (scanned once), with the
// current gallery and object that the 3-D object tool and its properties dialog use.
class Kw3DGalleryCollection
{
public:
    virtual ~Kw3DGalleryCollection();

    // Both paths end with a separator after this.
    void setFolders(const QString &factory, const QString &user);
    void findGalleries(const QString &factory, const QString &user);
    void setCurrent(int gallery, int object);
    void selectGallery(int gallery);
    void selectByGuid(const Kw3DObjectDescription &description);
    Kw3DObjectDescription description(int gallery, int object) const;
    Kw3DObjectDescription currentDescription() const;
    int currentObjectIndex() const { return currentObject; }
    int currentGalleryIndex() const { return currentGallery; }
    // The title; "User - " and the title for a user gallery; empty past the end.
    QString galleryName(int i) const;
    QVector<QImage> currentEntry();
    // "Galleries": "3DGallery" and "3DFigure".
    void saveSelection() const;
    int galleryCount() const { return galleries.size(); }
    Kw3DGallery &gallery(int i) { return galleries[i]; }
    bool isScanned() const { return scanned; }
    QString factoryFolderPath() const { return factoryFolder; }
    QString userFolderPath() const { return userFolder; }

    QList<Kw3DGallery> galleries;
    // A message for each gallery file the scan left out.
    QStringList skipped;
    int currentObject = -1;
    int currentGallery = -1;
    bool scanned = false;
    QString factoryFolder;
    QString userFolder;
};
