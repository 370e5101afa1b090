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

    const QList<Kw3DObjectDescription> &descriptions() const { return m_descriptions; }
    void setDescriptions(const QList<Kw3DObjectDescription> &value) { m_descriptions = value; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &value) { m_title = value; }
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &value) { m_fileName = value; }
    bool isBuiltIn() const { return m_builtIn; }
    void setBuiltIn(bool value) { m_builtIn = value; }
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool value) { m_loaded = value; }
    const QString &problem() const { return m_problem; }
    bool thumbnailsReady() const { return m_thumbnailsReady; }

private:
    QList<Kw3DObjectDescription> m_descriptions;
    QString m_title;
    QString m_fileName;
    bool m_builtIn = false;
    bool m_loaded = false;
    QString m_problem;
    QVector<QImage> m_thumbnailImages;
    bool m_thumbnailsReady = false;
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
    int currentObjectIndex() const { return m_currentObject; }
    int currentGalleryIndex() const { return m_currentGallery; }
    // The title; "User - " and the title for a user gallery; empty past the end.
    QString galleryName(int i) const;
    QVector<QImage> currentEntry();
    // "Galleries": "3DGallery" and "3DFigure".
    void saveSelection() const;
    int galleryCount() const { return m_galleries.size(); }
    Kw3DGallery &gallery(int i) { return m_galleries[i]; }
    bool isScanned() const { return m_scanned; }
    QString factoryFolderPath() const { return m_factoryFolder; }
    QString userFolderPath() const { return m_userFolder; }

    const QList<Kw3DGallery> &galleries() const { return m_galleries; }
    // A message for each gallery file the scan left out.
    const QStringList &skipped() const { return m_skipped; }

private:
    QList<Kw3DGallery> m_galleries;
    QStringList m_skipped;
    int m_currentObject = -1;
    int m_currentGallery = -1;
    bool m_scanned = false;
    QString m_factoryFolder;
    QString m_userFolder;
};
