/*
 * Holds a gallery file as three lists side by side: figures, their texts and their thumbnails.
 * load reads the file on first need and again after changed has marked the lists stale; readFrom
 * tells two layouts apart by the tag at the start. Adding or removing a figure edits the lists,
 * then changed writes the whole file anew in the current layout. A reload clears the registry, so
 * figure pointers handed out earlier must not be kept across it. A factory gallery is not written,
 * and neither is one whose file could not be read whole.
 */
#include "draw/gallery/kwgallery.h"

#include "draw/kwdrawlog.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwgallerythumbnail.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwsavefile.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

namespace {
// Each tag opens one layout. As a Qt string "KwD5" takes 12 bytes in the file: a 4-byte length and
// four 2-byte characters.
const QString galleryCurrentTag = QStringLiteral("KwD5");
const QString galleryOldTag = QStringLiteral("KwD4");
constexpr qint16 galleryCurrentVersion = 3;
// Galleries are Qt data streams of version 12 (Qt 4.6), big-endian.
constexpr int galleryStreamVersion = QDataStream::Qt_4_6;

qint64 galleryBytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

// A count read from a file: every item takes at least itemBytes, so a count the rest of
// the file cannot hold is damage, not a reason to allocate.
bool plausibleGalleryCount(QDataStream &stream, qint64 count, qint64 itemBytes)
{
    // Dividing the bytes left avoids the overflow that count * itemBytes could meet. With 10 bytes
    // left and 4-byte items, 10 / 4 is 2: a count of 2 passes, 3 is refused.
    return count >= 0 && count <= galleryBytesLeft(stream) / itemBytes;
}
}

KwGallery::KwGallery() = default;

KwGallery::~KwGallery()
{
    clearFigures();
}

void KwGallery::clearFigures()
{
    m_figures.clear();
    m_figureDescriptions.clear();
    m_thumbnails.clear();
    m_registry.clear();
}

KwFigure *KwGallery::figure(int index) const
{
    return index >= 0 && index < m_figures.size() ? m_figures.at(index) : nullptr;
}

QString KwGallery::title()
{
    // Reading the header is enough for the title. A file that cannot be opened leaves m_headerRead
    // false, so the next call tries again.
    if (!m_headerRead)
        readHeader(m_fileName, m_factory);
    return m_title;
}

void KwGallery::setTitle(const QString &title)
{
    m_title = title;
    // Marked as read so that title() does not fetch the file's title over this one; m_titleEdited
    // guards it in the same way during load.
    m_headerRead = true;
    m_titleEdited = true;
}

void KwGallery::setGalleryDescription(const QString &text)
{
    m_galleryDescription = text;
    m_descriptionEdited = true;
}

void KwGallery::readHeader(const QString &path, bool factory)
{
    m_factory = factory;
    m_fileName = path;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    stream.setVersion(galleryStreamVersion);
    QString tag;
    stream >> tag;
    if (stream.status() == QDataStream::Ok && tag == galleryCurrentTag) {
        qint16 version = 0;
        QString title;
        stream >> version >> title;
        if (stream.status() == QDataStream::Ok)
            m_title = title;
    } else {
        // Reading the tag has moved the device and may have left an error, which the stream holds
        // until it is reset, so both are undone before the older layout is tried.
        file.seek(0);
        stream.resetStatus();
        QString legacyTag;
        if (readLegacyString(stream, legacyTag) && legacyTag == galleryOldTag) {
            qint16 version = 0;
            QString title;
            if (readRawInt16(stream, version) && readLegacyString(stream, title))
                m_title = title;
        }
    }
    m_headerRead = true;
}

void KwGallery::load()
{
    if (m_fileName.isEmpty() || m_loaded)
        return;
    clearFigures();
    m_damaged = false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString title = m_title;
    const QString description = m_galleryDescription;
    QDataStream stream(&file);
    m_damaged = !readFrom(stream);
    // Edits not yet saved win over the file's texts.
    if (m_titleEdited)
        m_title = title;
    if (m_descriptionEdited)
        m_galleryDescription = description;
    if (m_damaged)
        qWarning("KwGallery::load: %s is damaged; %d figures read",
                 qPrintable(m_fileName), int(m_figures.size()));
    // Set for a damaged file too: the figures read up to the damage can be shown, while m_damaged
    // keeps save from writing over the file.
    m_loaded = true;
    m_headerRead = true;
}

bool KwGallery::readFrom(QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device)
        return false;
    stream.setVersion(galleryStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    QString tag;
    stream >> tag;
    if (stream.status() == QDataStream::Ok && tag == galleryCurrentTag)
        return readCurrentLayout(stream);
    if (!device->seek(0))
        return false;
    stream.resetStatus();
    QString legacyTag;
    if (readLegacyString(stream, legacyTag) && legacyTag == galleryOldTag)
        return readOldLayout(stream);
    // Another kind of file holds no figures. Unless it is empty it counts as damaged, so
    // that adding a figure does not write over bytes that may be a gallery whose tag
    // was damaged.
    return device->size() == 0;
}

// Reads version, title, figure count, figures, gallery text and figure texts, in the order writeTo
// gives them. False means damage or an earlier version; what was read until then stays in the
// members.
bool KwGallery::readCurrentLayout(QDataStream &stream)
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(5, true);
    qint16 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // An earlier version's figures are not read; its file is kept as it is.
    if (version < galleryCurrentVersion)
        return false;
    QString title;
    qint32 count = 0;
    stream >> title >> count;
    if (stream.status() != QDataStream::Ok || !plausibleGalleryCount(stream, count, 1))
        return false;
    m_title = title;
    for (qint32 i = 0; i < count; ++i) {
        KwFigure *figure = readFigure(stream, fileVersion);
        if (!figure)
            return false;
        appendFigure(figure);
    }
    QString description;
    quint32 descriptionCount = 0;
    // writeTo streams a QStringList, whose form is a quint32 count and then the strings. Reading
    // the parts by hand lets the count be checked before the texts are read.
    stream >> description >> descriptionCount;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_galleryDescription = description;
    // Each string takes at least its 4-byte length.
    if (!plausibleGalleryCount(stream, descriptionCount, 4))
        return false;
    for (quint32 i = 0; i < descriptionCount; ++i) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (int(i) < m_figureDescriptions.size())
            m_figureDescriptions[int(i)] = text;
        else
            m_figureDescriptions.append(text);
    }
    return true;
}

// Differs from the current layout in its raw integers and legacy strings, in a 4-byte value before
// each figure, and in figure texts that have no count of their own: there is one for each figure.
bool KwGallery::readOldLayout(QDataStream &stream)
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(4, false);
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    if (version < 2)
        return false;
    QString title;
    qint32 count = 0;
    if (!readLegacyString(stream, title) || !readRawInt32(stream, count))
        return false;
    m_title = title;
    // Each entry holds at least its 4-byte value.
    if (!plausibleGalleryCount(stream, count, 4))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        qCDebug(kwDrawLog) << "Loading" << i;
        qint32 ignored = 0;
        if (!readRawInt32(stream, ignored))
            return false;
        KwFigure *figure = readFigure(stream, fileVersion);
        if (!figure)
            return false;
        appendFigure(figure);
    }
    QString description;
    qint16 ignored = 0;
    if (!readLegacyString(stream, description) || !readRawInt16(stream, ignored))
        return false;
    m_galleryDescription = description;
    for (qint32 i = 0; i < count; ++i) {
        QString text;
        if (!readLegacyString(stream, text))
            return false;
        m_figureDescriptions[i] = text;
    }
    return true;
}

KwFigure *KwGallery::readFigure(QDataStream &stream, const KwFileVersion &fileVersion)
{
    KwFigure *figure = m_registry.createFigure(KwGallery::figureType, false, 0);
    if (!figure) {
        qWarning("KwGallery::readFigure: no gallery figure can be made");
        return nullptr;
    }
    // A record carries no length: one that cannot be read ends the file.
    if (!figure->readAnyGeneration(stream, fileVersion) || stream.status() != QDataStream::Ok)
        return nullptr;
    return figure;
}

// Adds one entry to each of the three lists, so one index fits them all. A figure that is a
// KwGalleryThumbnail supplies its own picture; another is drawn.
void KwGallery::appendFigure(KwFigure *figure)
{
    m_figures.append(figure);
    m_figureDescriptions.append(QString());
    auto *own = dynamic_cast<KwGalleryThumbnail *>(figure);
    m_thumbnails.append(own ? own->galleryThumbnail() : drawnThumbnail(figure));
}

QImage KwGallery::drawnThumbnail(KwFigure *figure)
{
    QImage image(thumbnailSize, thumbnailSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (!figure)
        return image;
    QRect bounds = figure->extent(0);
    if (bounds.width() <= 0 && bounds.height() <= 0)
        bounds = figure->controlPointBounds();
    const int side = qMax(bounds.width(), bounds.height());
    if (side <= 0)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The longer side becomes 80 pixels: a side of 160 gives 0.5, a side of 20 gives 4.
    const double scale = 80.0 / side;
    // Painter transforms apply last to first: the figure's center moves to the origin, the figure
    // is scaled there, then goes to the middle of the image. QRectF keeps the half units that
    // QRect::center() would drop.
    painter.translate(thumbnailSize / 2.0, thumbnailSize / 2.0);
    painter.scale(scale, scale);
    painter.translate(-QRectF(bounds).center());
    figure->paintScaled(&painter, false, nullptr);
    return image;
}

void KwGallery::writeTo(QDataStream &stream) const
{
    stream.setVersion(galleryStreamVersion);
    stream << galleryCurrentTag << galleryCurrentVersion << m_title << qint32(m_figures.size());
    for (KwFigure *figure : m_figures)
        figure->write(stream);
    // One text for each figure is written: with 3 figures, 5 texts are cut to 3, and 2 are filled
    // up with an empty one.
    QStringList descriptions = m_figureDescriptions.mid(0, m_figures.size());
    while (descriptions.size() < m_figures.size())
        descriptions.append(QString());
    stream << m_galleryDescription << descriptions;
}

bool KwGallery::save()
{
    if (m_fileName.isEmpty() || m_factory)
        return false;
    const QFileInfo info(m_fileName);
    // The whole file is written: what it holds must be in memory first.
    if (!m_loaded && info.exists())
        load();
    m_titleEdited = false;
    m_descriptionEdited = false;
    const QString shownName = QDir::toNativeSeparators(m_fileName);
    // The second half catches a file that exists but could not be opened by load, which leaves
    // m_damaged false.
    if (m_damaged || (!m_loaded && info.exists())) {
        KwDialogs::warning(nullptr, tr("Gallery"),
                           tr("The gallery %1 could not be read whole and is left as it is.")
                               .arg(shownName));
        return false;
    }
    QDir().mkpath(info.absolutePath());
    KwSaveFile file(m_fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream stream(&file);
        writeTo(stream);
        written = stream.status() == QDataStream::Ok && file.commit();
    }
    if (!written) {
        KwDialogs::warning(nullptr, tr("Gallery"),
                           tr("Cannot write gallery %1:\n%2.").arg(shownName, file.errorString()));
        return false;
    }
    return true;
}

bool KwGallery::changed()
{
    const bool written = save();
    // Done even when saving failed: the next load that can open the file brings the lists back to
    // what it holds, and a change that was not written is gone.
    m_loaded = false;
    return written;
}

bool KwGallery::addFigure(KwFigure *figure)
{
    // Without this, save could find the lists stale and call load itself, which would clear away
    // the figure just appended.
    load();
    if (!figure)
        return false;
    // The gallery's registry takes a figure no registry holds; one made by the drawing's
    // registry stays there, as figures removed from a page do.
    if (!figure->factory() || figure->factory()->indexOf(figure) < 0)
        m_registry.registerFigure(figure);
    m_figures.append(figure);
    while (m_figureDescriptions.size() < m_figures.size())
        m_figureDescriptions.append(QString());
    const bool written = changed();
    // Reads the new file back, which makes the thumbnail and puts a copy from the file in place of
    // the passed figure. A figure taken into m_registry goes when the registry is cleared, so the
    // caller must not use it after this call.
    load();
    return written;
}

void KwGallery::removeFigure(int index)
{
    load();
    if (index < 0 || index >= m_figures.size())
        return;
    // The figure itself goes with the registry at the next read.
    m_figures.removeAt(index);
    if (index < m_figureDescriptions.size())
        m_figureDescriptions.removeAt(index);
    if (index < m_thumbnails.size())
        m_thumbnails.removeAt(index);
    changed();
}

void KwGallery::moveFigureDown(int index)
{
    if (index < 0 || index >= m_figures.size() - 1)
        return;
    m_figures.swapItemsAt(index, index + 1);
    while (m_figureDescriptions.size() < m_figures.size())
        m_figureDescriptions.append(QString());
    m_figureDescriptions.swapItemsAt(index, index + 1);
    changed();
}

void KwGallery::moveFigureUp(int index)
{
    // Moving figure 2 up is the same swap as moving figure 1 down; index 0 has nothing above it.
    if (index <= 0 || index >= m_figures.size())
        return;
    moveFigureDown(index - 1);
}

QString KwGallery::description(int index)
{
    load();
    return index >= 0 && index < m_figureDescriptions.size() ? m_figureDescriptions.at(index)
                                                             : QString();
}

void KwGallery::setDescription(const QString &text, int index)
{
    load();
    // Changes the text in memory; it reaches the file when save runs.
    if (index >= 0 && index < m_figureDescriptions.size())
        m_figureDescriptions[index] = text;
}

QList<QImage> KwGallery::thumbnails()
{
    load();
    return m_thumbnails;
}
