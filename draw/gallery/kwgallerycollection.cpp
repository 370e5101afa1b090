/*
 * Keeps one list of gallery objects, program galleries first and the user's after them, with the
 * current gallery and figure held as indexes into it. A scan stores the folders and reads only the
 * titles; figures come into memory later, when a gallery is asked for its contents. Methods
 * working on the current choice look the gallery up through gallery(), which answers null for a
 * bad index, so without a choice they do nothing or return something empty. Placing a figure goes
 * through figureCopy(), which builds a separate figure in the drawing's registry.
 */
#include "draw/gallery/kwgallerycollection.h"

#include "draw/gallery/kwgallery.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwfolders.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

namespace {
const QString gallerySuffix = QStringLiteral(".gal");

QStringList galleryFiles(const QString &folder)
{
    // QDir takes an empty path for the current directory, so without the check below an unset
    // folder would list the galleries lying there.
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Hidden files too: a gallery with an empty title is the file ".gal".
    return dir.entryList({QStringLiteral("*.gal")}, QDir::Files | QDir::Hidden,
                         QDir::Name | QDir::IgnoreCase);
}
}

KwGalleryCollection::KwGalleryCollection(KwFigureVector *figureList)
    : m_figureList(figureList)
{
}

KwGalleryCollection::~KwGalleryCollection()
{
    clear();
}

QString KwGalleryCollection::factoryFolderSetting()
{
    // A QSettings made this way finds its store by the application's organization and name, so
    // those must be set before this is called.
    QSettings settings;
    return settings
        .value(QStringLiteral("Galleries/Factory"),
               QCoreApplication::applicationDirPath() + QStringLiteral("/Galleries/"))
        .toString();
}

QString KwGalleryCollection::userFolderSetting()
{
#ifdef Q_OS_WIN
    const QString home = homeFolder();
#else
    // homeFolder() ends in a backslash, which names no folder here.
    const QString home = QDir::homePath() + QLatin1Char('/');
#endif
    QSettings settings;
    return settings
        .value(QStringLiteral("Galleries/User"), home + QStringLiteral("Kw Draw Galleries/"))
        .toString();
}

QString KwGalleryCollection::withSeparator(const QString &folder)
{
    // No folder stays no folder, rather than becoming the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    // Callers append a bare file name to the result: "C:/Art" becomes "C:/Art/", and "C:/Art/"
    // stays as it is.
    return folder + QLatin1Char('/');
}

void KwGalleryCollection::scan(const QString &factoryFolder, const QString &userFolder)
{
    m_factoryFolder = withSeparator(factoryFolder);
    m_userFolder = withSeparator(userFolder);
    // The folders are stored on every call, but once a scan has run the list stays as it is;
    // listing again takes rescan().
    if (m_scanned)
        return;
    clear();
    const QStringList factoryNames = galleryFiles(m_factoryFolder);
    const QStringList userNames = galleryFiles(m_userFolder);
    m_factoryGalleryCount = factoryNames.size();
    m_userGalleryCount = userNames.size();
    // Program galleries go in first, so the indexes below m_factoryGalleryCount are theirs: with 3
    // program and 2 user files they are 0 to 2, and the user's are 3 and 4.
    for (const QString &name : factoryNames) {
        auto *gallery = new KwGallery;
        gallery->readHeader(m_factoryFolder + name, true);
        m_galleries.append(gallery);
    }
    for (const QString &name : userNames) {
        auto *gallery = new KwGallery;
        gallery->readHeader(m_userFolder + name, false);
        m_galleries.append(gallery);
    }
    m_scanned = true;
    if (!m_galleries.isEmpty()) {
        // Only titles have been read so far, so figure 0 is a choice in advance:
        // hasCurrentFigure() stays false until the gallery has figures in memory.
        m_currentGallery = 0;
        m_currentFigure = 0;
    }
}

void KwGalleryCollection::rescan(const QString &factoryFolder, const QString &userFolder)
{
    // Indexes into the old list could name other galleries in the new one. scan() makes a choice
    // only when it finds a gallery, so with two empty folders these -1 values remain.
    m_scanned = false;
    m_currentGallery = -1;
    m_currentFigure = -1;
    m_lastCreatedGallery = -1;
    scan(factoryFolder, userFolder);
}

void KwGalleryCollection::clear()
{
    // Pointers obtained from gallery() end here. The counts and indexes are left alone; while the
    // list is empty, gallery() answers null for them.
    qDeleteAll(m_galleries);
    m_galleries.clear();
}

KwGallery *KwGalleryCollection::gallery(int index) const
{
    return index >= 0 && index < m_galleries.size() ? m_galleries.at(index) : nullptr;
}

bool KwGalleryCollection::validCurrentGallery() const
{
    return m_currentGallery >= 0 && m_currentGallery < m_galleries.size();
}

void KwGalleryCollection::setCurrent(int gallery, int figure)
{
    KwGallery *g = this->gallery(gallery);
    // figureCount() is 0 for a gallery not loaded, so there only a negative figure gets through. A
    // refused call changes neither index.
    if (!g || figure >= g->figureCount())
        return;
    m_currentGallery = gallery;
    m_currentFigure = figure;
}

void KwGalleryCollection::selectGallery(int gallery)
{
    KwGallery *g = this->gallery(gallery);
    if (!g)
        return;
    m_currentGallery = gallery;
    // The gallery is not loaded here: one whose figures are still only in its file gets -1.
    m_currentFigure = g->figureCount() > 0 ? 0 : -1;
}

QString KwGalleryCollection::displayTitle(int index) const
{
    KwGallery *g = gallery(index);
    if (!g)
        return QString();
    // The dialogs sort their lists by this text, so the prefix keeps the user's galleries
    // together: "Trees" of the user becomes "User - Trees".
    return g->isFactory() ? g->title() : QStringLiteral("User - ") + g->title();
}

QList<QImage> KwGalleryCollection::currentThumbnails()
{
    KwGallery *g = gallery(m_currentGallery);
    return g ? g->thumbnails() : QList<QImage>();
}

QString KwGalleryCollection::currentGalleryTitle() const
{
    KwGallery *g = gallery(m_currentGallery);
    return g ? g->title() : QString();
}

void KwGalleryCollection::setGalleryTitle(int gallery, const QString &title)
{
    if (KwGallery *g = this->gallery(gallery))
        g->setTitle(title);
}

QString KwGalleryCollection::currentGalleryDescription() const
{
    KwGallery *g = gallery(m_currentGallery);
    return g ? g->galleryDescription() : QString();
}

void KwGalleryCollection::setCurrentGalleryDescription(const QString &text)
{
    if (KwGallery *g = gallery(m_currentGallery))
        g->setGalleryDescription(text);
}

QString KwGalleryCollection::currentFigureDescription()
{
    KwGallery *g = gallery(m_currentGallery);
    return g && m_currentFigure >= 0 ? g->description(m_currentFigure) : QString();
}

void KwGalleryCollection::setCurrentFigureDescription(const QString &text)
{
    KwGallery *g = gallery(m_currentGallery);
    if (g && m_currentFigure >= 0)
        g->setDescription(text, m_currentFigure);
}

void KwGalleryCollection::saveCurrentGallery()
{
    KwGallery *g = gallery(m_currentGallery);
    if (g && !g->isFactory())
        g->save();
}

void KwGalleryCollection::moveCurrentFigureDown()
{
    KwGallery *g = gallery(m_currentGallery);
    // The last figure has nowhere to go: of 3 figures, 0 and 1 can move down and 2 cannot.
    if (!g || m_currentFigure < 0 || m_currentFigure >= g->figureCount() - 1)
        return;
    g->moveFigureDown(m_currentFigure);
    // The index follows the figure, so the same figure stays current and a repeated call moves it
    // on.
    ++m_currentFigure;
}

void KwGalleryCollection::moveCurrentFigureUp()
{
    KwGallery *g = gallery(m_currentGallery);
    if (!g || m_currentFigure <= 0 || m_currentFigure >= g->figureCount())
        return;
    g->moveFigureUp(m_currentFigure);
    --m_currentFigure;
}

void KwGalleryCollection::removeCurrentFigure()
{
    KwGallery *g = gallery(m_currentGallery);
    if (!g || m_currentFigure < 0 || m_currentFigure >= g->figureCount())
        return;
    // Counted before the removal, because the change drops the loaded figures and figureCount()
    // could not be relied on afterwards.
    const int count = g->figureCount() - 1;
    g->removeFigure(m_currentFigure);
    // The figure that followed becomes current, or the new last one when the last was removed: of
    // 3 figures, removing 2 gives 1. Removing the only figure gives -1.
    if (m_currentFigure >= count)
        m_currentFigure = count - 1;
}

QString KwGalleryCollection::titleProblem(const QString &title)
{
    // The title becomes the file name: it must stay a bare name inside the user folder,
    // and one that Windows accepts too, since gallery folders travel between machines.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : title) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return tr("A gallery title cannot contain control characters or any of %1.")
                .arg(QStringLiteral("/ \\ : * ? \" < > |"));
    }
    // Refused anywhere in the title, so "a..b" fails while "a.b" passes. An empty title passes all
    // the checks.
    if (title.contains(QStringLiteral("..")))
        return tr("A gallery title cannot contain \"..\".");
    return QString();
}

int KwGalleryCollection::createGallery(const QString &title)
{
    const QString problem = titleProblem(title);
    if (!problem.isEmpty()) {
        KwDialogs::warning(nullptr, tr("Create New Gallery"), problem);
        return -1;
    }
    if (m_userFolder.isEmpty()) {
        KwDialogs::warning(nullptr, tr("Create New Gallery"), tr("No user gallery folder is set."));
        return -1;
    }
    // m_userFolder already ends in a separator, so the title "Trees" gives "Trees.gal" directly in
    // that folder.
    const QString path = m_userFolder + title + gallerySuffix;
    if (QFileInfo::exists(path)) {
        KwDialogs::warning(nullptr, tr("Create New Gallery"),
                           tr("A gallery named %1 exists already.").arg(title));
        return -1;
    }
    auto *gallery = new KwGallery;
    // File name and title must be set before save(), which refuses a gallery without a file name
    // and writes the title into the file.
    gallery->setFileName(path);
    gallery->setTitle(title);
    gallery->setFactory(false);
    if (!gallery->save()) {
        delete gallery;
        return -1;
    }
    // Only a gallery that was written joins the list. Appending leaves the existing indexes valid,
    // and the new gallery gets the last one.
    m_galleries.append(gallery);
    ++m_userGalleryCount;
    m_lastCreatedGallery = m_galleries.size() - 1;
    return m_lastCreatedGallery;
}

bool KwGalleryCollection::addFigureToGallery(KwFigure *figure, int gallery)
{
    if (!m_scanned)
        scan(m_factoryFolder, m_userFolder);
    KwGallery *g = this->gallery(gallery);
    // Returning here leaves the figure with the caller; addFigure() takes it over.
    if (!g || !figure)
        return false;
    return g->addFigure(figure);
}

GADFactory *KwGalleryCollection::factory() const
{
    return m_figureList ? m_figureList->factory() : &GADFactory::global();
}

KwFigure *KwGalleryCollection::figureCopy(int gallery, int figure, KwFigurePage *context)
{
    // Made in the registry of factory(), not the gallery's own, whose figures are deleted when the
    // file is read again. A bad gallery or figure index still yields a figure, only an empty one.
    KwFigure *copy = factory()->createFigure(KwGallery::figureType, false, 0);
    if (!copy)
        return nullptr;
    KwGallery *g = this->gallery(gallery);
    if (g && figure >= 0 && figure < g->figureCount()) {
        copy->copyFrom(g->figure(figure));
        // The gallery's figure goes at its next reread: the copy must not point at it.
        copy->setCopySource(nullptr);
    }
    copy->setPage(context);
    return copy;
}

bool KwGalleryCollection::hasCurrentFigure() const
{
    const KwGallery *g = gallery(m_currentGallery);
    return g && m_currentFigure >= 0 && m_currentFigure < g->figureCount();
}

KwFigure *KwGalleryCollection::currentFigureCopy(KwFigurePage *context)
{
    return figureCopy(m_currentGallery, m_currentFigure, context);
}
