#pragma once

#include "figures/framework/gadfactory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

class KwFigure;
class KwFileVersion;
class QDataStream;

// One figure gallery file ("*.gal") in memory: its title, description and gallery figures
// (type 65) with one description and one 100 x 100 thumbnail each. What is in memory is
// what was last read from the file: every change writes the whole file and drops the
// loaded state, so the next request reads the file again. A program gallery (factory) is
// never written.
//
// The gallery's figures live in a registry of its own, so that reading the file again
// deletes the figures read before without touching the drawing's registry.
class KwGallery
{
    Q_DECLARE_TR_FUNCTIONS(KwGallery)

public:
    static constexpr int thumbnailSize = 100;
    // The gallery figure.
    static constexpr int figureType = 65;

    KwGallery();
    KwGallery(const KwGallery &) = delete;
    KwGallery &operator=(const KwGallery &) = delete;

    // Reads the figures, descriptions and thumbnails unless they are loaded. A file that
    // cannot be opened leaves the gallery empty and not loaded; any other file counts as
    // loaded, whatever it yielded.
    virtual void load();
    // Writes the whole file (creating its folder), replacing the old file only once the
    // new one is complete. Refused for a program gallery, a gallery without a file name
    // and one whose file could not be read whole. A failed write is reported to the user
    // and leaves the file as it was.
    virtual bool save();
    // Sets the file name and factory flag and reads only the title.
    virtual void readHeader(const QString &path, bool factory);
    virtual ~KwGallery();

    QString title();
    // Kept over a reread of the file until the gallery is saved.
    void setTitle(const QString &title);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    bool isFactory() const { return m_factory; }
    void setFactory(bool factory) { m_factory = factory; }
    bool isLoaded() const { return m_loaded; }
    bool isHeaderRead() const { return m_headerRead; }
    // The last load stopped at a damaged or cut record, or found a file it cannot read (an
    // unknown tag, a version without readable figures): what it read is shown, but the
    // file is not written over.
    bool isDamaged() const { return m_damaged; }

    // Figures in memory; none until loaded.
    int figureCount() const { return m_figures.size(); }
    KwFigure *figure(int index) const;
    QString galleryDescription() const { return m_galleryDescription; }
    void setGalleryDescription(const QString &text);

    // Takes the figure (a null one is ignored), writes the gallery and reads it again.
    // False when the file was not written (the user has been told): the file keeps what
    // it held, without the figure.
    bool addFigure(KwFigure *figure);
    void removeFigure(int index);
    // Neither move loads first: on a gallery not loaded they do nothing.
    void moveFigureDown(int index);
    void moveFigureUp(int index);
    QString description(int index);
    void setDescription(const QString &text, int index);
    QList<QImage> thumbnails();

    // Writes the current layout ("KwD5", version 3) to a stream of any device.
    void writeTo(QDataStream &stream) const;
    // Reads either layout from the device's start; false when the stream ended inside a
    // record or held an impossible count. Figures read until then are kept.
    bool readFrom(QDataStream &stream);

    // Thumbnail of a figure that does not draw its own: the figure's bounds fitted into
    // 80 pixels with a margin of 10, on white.
    static QImage drawnThumbnail(KwFigure *figure);

private:
    void clearFigures();
    bool readCurrentLayout(QDataStream &stream);
    bool readOldLayout(QDataStream &stream);
    // Makes a gallery figure and lets it read its record; none when it cannot.
    KwFigure *readFigure(QDataStream &stream, const KwFileVersion &fileVersion);
    void appendFigure(KwFigure *figure);
    // Writes the gallery; whether it was written.
    bool changed();

    GADFactory m_registry;
    QList<KwFigure *> m_figures;
    QString m_title;
    QString m_fileName;
    bool m_factory = false;
    bool m_loaded = false;
    bool m_headerRead = false;
    bool m_damaged = false;
    bool m_titleEdited = false;
    bool m_descriptionEdited = false;
    QString m_galleryDescription;
    QStringList m_figureDescriptions;
    QList<QImage> m_thumbnails;
};
