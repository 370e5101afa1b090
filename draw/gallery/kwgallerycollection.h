#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtCore/QList>
#include <QtCore/QString>

class GADFactory;
class KwFigure;
class KwFigurePage;
class KwFigureVector;
class KwGallery;

// The drawing program's figure galleries: the read-only program galleries of the
// factory folder, then the user's galleries, with the user's current gallery and figure.
// The folders are listed once; galleries created later are appended. Indexes are
// positions in that list; -1 means none.
class KwGalleryCollection
{
    Q_DECLARE_TR_FUNCTIONS(KwGalleryCollection)

public:
    // figureList's registry (the global one without a list) makes the copies handed out.
    explicit KwGalleryCollection(KwFigureVector *figureList = nullptr);
    KwGalleryCollection(const KwGalleryCollection &) = delete;
    KwGalleryCollection &operator=(const KwGalleryCollection &) = delete;
    virtual ~KwGalleryCollection();

    // The folders of settings group "Galleries": "Factory" (default the program's folder
    // and "Galleries/") and "User" (default "Kw Draw Galleries/" in the home folder).
    static QString factoryFolderSetting();
    static QString userFolderSetting();

    // Stores both folders, each ending in a separator, and lists them the first time.
    void scan(const QString &factoryFolder, const QString &userFolder);
    // Forgets the galleries listed and lists the two folders anew, with no current choice
    // but the first figure of the first gallery, as a first scan leaves it.
    void rescan(const QString &factoryFolder, const QString &userFolder);
    bool isScanned() const { return m_scanned; }
    void clear();

    QString factoryFolder() const { return m_factoryFolder; }
    QString userFolder() const { return m_userFolder; }
    int count() const { return m_galleries.size(); }
    KwGallery *gallery(int index) const;
    int factoryGalleryCount() const { return m_factoryGalleryCount; }
    int userGalleryCount() const { return m_userGalleryCount; }
    int lastCreatedGallery() const { return m_lastCreatedGallery; }

    int currentGallery() const { return m_currentGallery; }
    int currentFigure() const { return m_currentFigure; }
    // A current gallery holds the current figure in memory: there is something to place.
    bool hasCurrentFigure() const;
    // Applies both only for an existing gallery and a figure it holds in memory (or a
    // negative figure).
    void setCurrent(int gallery, int figure);
    // Makes gallery current with its first figure, or none when it holds none in memory.
    void selectGallery(int gallery);

    QString displayTitle(int index) const;
    QList<QImage> currentThumbnails();
    QString currentGalleryTitle() const;
    void setGalleryTitle(int gallery, const QString &title);
    QString currentGalleryDescription() const;
    void setCurrentGalleryDescription(const QString &text);
    QString currentFigureDescription();
    void setCurrentFigureDescription(const QString &text);
    void saveCurrentGallery();
    void moveCurrentFigureDown();
    void moveCurrentFigureUp();
    void removeCurrentFigure();

    // A new empty user gallery, written at once; its index, or -1 when the title is not a
    // bare file name or a gallery file of that name exists (the user is told why).
    int createGallery(const QString &title);
    // Gallery g takes the figure; otherwise it stays with the caller. Returns whether it
    // was taken and written (a gallery that cannot be written keeps its file as it was).
    bool addFigureToGallery(KwFigure *figure, int gallery);

    // A new gallery figure copied from figure f of gallery g (empty when there is none),
    // lying in context; the caller owns it. None when no gallery figure can be made.
    KwFigure *figureCopy(int gallery, int figure, KwFigurePage *context);
    KwFigure *currentFigureCopy(KwFigurePage *context);

    // Why a title cannot name a gallery file; empty when it can.
    static QString titleProblem(const QString &title);

private:
    GADFactory *factory() const;
    bool validCurrentGallery() const;
    static QString withSeparator(const QString &folder);

    QList<KwGallery *> m_galleries;
    int m_currentGallery = -1;
    int m_currentFigure = -1;
    bool m_scanned = false;
    QString m_factoryFolder;
    QString m_userFolder;
    int m_factoryGalleryCount = 0;
    int m_userGalleryCount = 0;
    int m_lastCreatedGallery = -1;
    KwFigureVector *m_figureList = nullptr;
};
