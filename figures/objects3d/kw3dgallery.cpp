#include "figures/objects3d/kw3dgallery.h"

#include "figures/kwfigureslog.h"
#include "figures/objects3d/kwfig3dobject.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

namespace {

constexpr int galThumbnailStreamVersion = 12; // QDataStream::Qt_4_6

// A value another INI writer left unquoted with commas in it reads as a list: it is
// joined again.
QString galTextValue(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key, QString());
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString galWithSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

Kw3DGallery::~Kw3DGallery() = default;

QString Kw3DGallery::untitled()
{
    return QStringLiteral("Please add a title to this 3D object gallery");
}

void Kw3DGallery::Load()
{
    if (fileName.isEmpty() || loaded)
        return;
    QSettings settings(fileName, QSettings::IniFormat);
    descriptions.clear();
    // A title with a comma reads as a list too.
    title = galTextValue(settings, QStringLiteral("galleryTitle"));
    if (!settings.contains(QStringLiteral("galleryTitle")))
        title = untitled();
    thumbnailImages.clear();
    qCDebug(kwFiguresLog) << "3D gallery" << title;
    for (int n = 0;; ++n) {
        settings.beginGroup(QStringLiteral("Object") + QString::number(n));
        Kw3DObjectDescription d;
        d.guid = galTextValue(settings, QStringLiteral("guid"));
        if (d.guid.isEmpty()) {
            settings.endGroup();
            break;
        }
        d.displayName = galTextValue(settings, QStringLiteral("displayName"));
        d.axisFactor = settings.value(QStringLiteral("axisFactor"), 0.0).toDouble();
        d.points = galTextValue(settings, QStringLiteral("points"));
        d.circles = galTextValue(settings, QStringLiteral("circles"));
        d.drawPolygons = galTextValue(settings, QStringLiteral("drawPolygons"));
        d.drawCubes = galTextValue(settings, QStringLiteral("drawCubes"));
        d.drawLines = galTextValue(settings, QStringLiteral("drawLines"));
        d.drawPoints = galTextValue(settings, QStringLiteral("drawPoints"));
        d.drawCircles = galTextValue(settings, QStringLiteral("drawCircles"));
        d.colors = galTextValue(settings, QStringLiteral("colors"));
        d.circleToPoint = galTextValue(settings, QStringLiteral("circletopoint"));
        d.circleToCircle = galTextValue(settings, QStringLiteral("circletocircle"));
        d.rotatePoints = galTextValue(settings, QStringLiteral("rotatePoints"));
        d.use4gons = settings.value(QStringLiteral("use4gons"), false).toBool();
        qCDebug(kwFiguresLog) << "3D object" << d.guid << d.displayName;
        descriptions.append(d);
        settings.endGroup();
    }
    loaded = true;
}

bool Kw3DGallery::save()
{
    if (fileName.isEmpty() || builtIn)
        return false;
    QSettings settings(fileName, QSettings::IniFormat);
    // Objects of a longer earlier version would stay behind the new list: they go.
    settings.clear();
    settings.setValue(QStringLiteral("galleryTitle"), title);
    for (int i = 0; i < descriptions.size(); ++i) {
        const Kw3DObjectDescription &d = descriptions.at(i);
        settings.beginGroup(QStringLiteral("Object") + QString::number(i));
        settings.setValue(QStringLiteral("guid"), d.guid);
        settings.setValue(QStringLiteral("displayName"), d.displayName);
        settings.setValue(QStringLiteral("axisFactor"), d.axisFactor);
        settings.setValue(QStringLiteral("points"), d.points);
        settings.setValue(QStringLiteral("circles"), d.circles);
        settings.setValue(QStringLiteral("drawPolygons"), d.drawPolygons);
        settings.setValue(QStringLiteral("drawCubes"), d.drawCubes);
        settings.setValue(QStringLiteral("drawLines"), d.drawLines);
        settings.setValue(QStringLiteral("drawPoints"), d.drawPoints);
        settings.setValue(QStringLiteral("drawCircles"), d.drawCircles);
        settings.setValue(QStringLiteral("colors"), d.colors);
        settings.setValue(QStringLiteral("circletopoint"), d.circleToPoint);
        settings.setValue(QStringLiteral("circletocircle"), d.circleToCircle);
        settings.setValue(QStringLiteral("rotatePoints"), d.rotatePoints);
        settings.setValue(QStringLiteral("use4gons"), d.use4gons);
        settings.endGroup();
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString Kw3DGallery::thumbnailFileName() const
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? fileName.left(dot + 1) : fileName + QLatin1Char('.'))
           + QStringLiteral("3dthumb");
}

void Kw3DGallery::loadThumbnails()
{
    if (thumbnailsReady)
        return;
    const QString cache = thumbnailFileName();
    qCDebug(kwFiguresLog) << "Thumbnail File: " << cache;
    QFile in(cache);
    if (in.open(QIODevice::ReadOnly)) {
        QDataStream stream(&in);
        stream.setVersion(galThumbnailStreamVersion);
        thumbnailImages.clear();
        qint32 count = 0;
        stream >> count;
        // Each image takes at least its four-byte marker: a larger count is damage.
        if (count > 0 && count <= (in.bytesAvailable() / 4)) {
            for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
                QImage image;
                stream >> image;
                if (stream.status() != QDataStream::Ok)
                    break;
                thumbnailImages.append(image);
            }
        }
        return;
    }
    thumbnailImages.clear();
    for (const Kw3DObjectDescription &d : qAsConst(descriptions)) {
        KwFig3DObject figure;
        figure.setDescription(d);
        KwEditData3DObject *record = figure.styleRecord();
        KwPen pen;
        pen.setPoints(0.0);
        record->m_pen = pen;
        record->m_LineThickness = QStringLiteral("0pt");
        record->m_brush = QBrush(QColor(134, 185, 92, 255), Qt::SolidPattern);
        thumbnailImages.append(figure.renderThumbnail());
    }
    QFile out(cache);
    if (out.open(QIODevice::WriteOnly)) {
        QDataStream stream(&out);
        stream.setVersion(galThumbnailStreamVersion);
        stream << qint32(thumbnailImages.size());
        for (const QImage &image : qAsConst(thumbnailImages))
            stream << image;
    }
    thumbnailsReady = true;
}

QVector<QImage> Kw3DGallery::thumbnails()
{
    loadThumbnails();
    return thumbnailImages;
}

Kw3DGalleryCollection::~Kw3DGalleryCollection() = default;

void Kw3DGalleryCollection::setFolders(const QString &factory, const QString &user)
{
    factoryFolder = galWithSeparator(factory);
    userFolder = galWithSeparator(user);
}

void Kw3DGalleryCollection::findGalleries(const QString &factory, const QString &user)
{
    setFolders(factory, user);
    if (scanned)
        return;
    const QStringList filter{QStringLiteral("*.3Dgal")};
    const QStringList factoryEntries = QDir(factoryFolder).entryList(filter, QDir::Files);
    const QStringList userEntries = QDir(userFolder).entryList(filter, QDir::Files);
    qCDebug(kwFiguresLog) << "Found 3D Galleries" << factoryEntries;
    for (const QString &entry : factoryEntries) {
        Kw3DGallery g;
        g.fileName = factoryFolder + entry;
        g.builtIn = true;
        g.Load();
        galleries.append(g);
    }
    for (const QString &entry : userEntries) {
        Kw3DGallery g;
        g.fileName = userFolder + entry;
        g.builtIn = false;
        g.Load();
        galleries.append(g);
    }
    scanned = true;
    if (!galleries.isEmpty()) {
        currentGallery = 0;
        currentObject = 0;
    }
}

void Kw3DGalleryCollection::setCurrent(int g, int o)
{
    if (g < 0 || g >= galleries.size() || o < 0 || o >= galleries.at(g).descriptions.size())
        return;
    currentGallery = g;
    currentObject = o;
}

void Kw3DGalleryCollection::selectGallery(int g)
{
    if (g < 0 || g >= galleries.size())
        return;
    currentGallery = g;
    currentObject = galleries.at(g).descriptions.isEmpty() ? -1 : 0;
}

void Kw3DGalleryCollection::selectByGuid(const Kw3DObjectDescription &d)
{
    // Gallery 0, object 0 first, as the first gallery may hold no object to find.
    currentGallery = 0;
    currentObject = 0;
    for (int g = 0; g < galleries.size(); ++g)
        for (int o = 0; o < galleries.at(g).descriptions.size(); ++o)
            if (galleries.at(g).descriptions.at(o).guid == d.guid) {
                currentGallery = g;
                currentObject = o;
                return;
            }
}

Kw3DObjectDescription Kw3DGalleryCollection::description(int g, int o) const
{
    if (g < 0 || g >= galleries.size() || o < 0 || o >= galleries.at(g).descriptions.size())
        return Kw3DObjectDescription();
    return galleries.at(g).descriptions.at(o);
}

Kw3DObjectDescription Kw3DGalleryCollection::currentDescription() const
{
    return description(currentGallery, currentObject);
}

QString Kw3DGalleryCollection::galleryName(int i) const
{
    if (i < 0 || i >= galleries.size())
        return QString();
    const Kw3DGallery &g = galleries.at(i);
    return g.builtIn ? g.title : QStringLiteral("User - ") + g.title;
}

QVector<QImage> Kw3DGalleryCollection::currentEntry()
{
    if (currentGallery < 0 || currentGallery >= galleries.size())
        return {};
    return galleries[currentGallery].thumbnails();
}

void Kw3DGalleryCollection::saveSelection() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Galleries"));
    settings.setValue(QStringLiteral("3DGallery"), currentGallery);
    settings.setValue(QStringLiteral("3DFigure"), currentObject);
    settings.endGroup();
    settings.sync();
}
