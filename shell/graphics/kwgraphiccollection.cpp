#include "shell/graphics/kwgraphiccollection.h"

#include "foundation/image/kwimageid.h"
#include "foundation/image/kwimagetools.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordtextsubstitution.h"
#include "foundation/record/kwsettingsbatch.h"
#include "shell/graphics/kwgraphicbase.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "shell/kwshelllog.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtGui/QImageWriter>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <utility>

namespace {
const QString documentTag = QStringLiteral("Collection");
// Six texts of at least their 4-byte length and the 8-byte creation time.
constexpr qint64 minimumGraphicBytes = 6 * 4 + 8;
// Largest difference a pasted picture may have from a graphic's match image.
constexpr unsigned matchLimit = 0x5D8A0000u;

int clampedResolution(const QSettings &settings, const QString &key)
{
    return std::clamp(settings.value(key, 300).toInt(), 36, 1200);
}

// Bytes left to read, or -1 when the device cannot tell.
qint64 bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device)
        return -1;
    return device->isSequential() ? device->bytesAvailable() : device->size() - device->pos();
}

// A text stored as its UTF-8 bytes behind a signed 32-bit length (-1: a null text). The
// length is checked against what the stream still holds before anything is allocated.
bool readText(QDataStream &stream, QString &text)
{
    qint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length < -1)
        return false;
    if (length <= 0) {
        text.clear();
        return true;
    }
    const qint64 left = bytesLeft(stream);
    if (left >= 0 && length > left)
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    if (stream.readRawData(bytes.data(), length) != length)
        return false;
    // All the bytes: a text may hold a NUL, and the byte array overload stops at the first.
    text = QString::fromUtf8(bytes.constData(), bytes.size());
    return true;
}

void writeText(QDataStream &stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    stream << qint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

struct StoredGraphic
{
    QString id;
    QString tags;
    QString owner;
    QString permissions;
    qint64 created = 0;
    QString meta;
    QString data;
};
} // namespace

KwGraphicCollection::KwGraphicCollection(QWidget *parent)
    : QWidget(parent)
{
    referenceDpi = 96;
    // The screen the collection is shown on, learned as it is made, so that no paint for
    // another device changes it. The resolution stays the reference one until the
    // collection is shown on its screen: a window never shown maps the pointer as stored
    // drawings always were, 96 pixels to the inch.
    currentDpi = logicalDpiX();
    screenScaleRatio = currentDpi / 96.0;
    deviceScaleRatio = double(referenceDpi) / currentDpi;
    readBaseDocSettings();
}

KwGraphicCollection::~KwGraphicCollection() = default;

void KwGraphicCollection::addGraphic(KwGraphicBase *graphic)
{
    if (!graphic)
        return;
    m_graphics.append(graphic);
    m_currentIndex = m_graphics.size() - 1;
    graphic->setCollection(this);
    emit updateSelection();
}

void KwGraphicCollection::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_graphics.size())
        m_currentIndex = index;
    emit updateSelection();
}

void KwGraphicCollection::clearCurrentIndex()
{
    m_currentIndex = -1;
    emit updateSelection();
}

KwGraphicsDatabaseRecord KwGraphicCollection::currentRecord()
{
    KwGraphicBase *graphic = currentGraphic();
    return graphic ? graphic->toGraphicRecord() : KwGraphicsDatabaseRecord();
}

void KwGraphicCollection::writeDocument(QDataStream &stream, bool verbose)
{
    writeText(stream, documentTag);
    stream << qint32(m_graphics.size());
    const KwRecordTextSubstitutions substitutions = recordTextSubstitutions();
    for (KwGraphicBase *graphic : qAsConst(m_graphics)) {
        writeText(stream, graphic->id());
        writeText(stream, graphic->tags());
        writeText(stream, graphic->owner());
        writeText(stream, graphic->permissions());
        stream << qint64(graphic->created().toMSecsSinceEpoch());
        writeText(stream, graphic->meta());
        QString data;
        if (verbose) {
            data = graphic->recordText(KwRecord::WriteVerbose);
        } else {
            data = graphic->recordText(KwRecord::WriteCompact);
            compressRecordText(substitutions, data);
        }
        writeText(stream, data);
    }
    stream << qint32(m_currentIndex);
}

bool KwGraphicCollection::readDocument(QDataStream &stream)
{
    QString tag;
    if (!readText(stream, tag) || tag != documentTag)
        return false;

    // The whole block is read and checked before anything changes, so a damaged
    // document leaves the open one as it was.
    QList<StoredGraphic> stored;
    qint32 storedIndex = -1;
    bool sound = true;
    qint32 count = 0;
    stream >> count;
    const qint64 left = bytesLeft(stream);
    if (stream.status() != QDataStream::Ok || count < 0
        || (left >= 0 && count > left / minimumGraphicBytes)) {
        qWarning("KwGraphicCollection::readDocument: graphic count %d does not fit the stream", count);
        sound = false;
    }
    for (qint32 i = 0; sound && i < count; ++i) {
        StoredGraphic graphic;
        sound = readText(stream, graphic.id) && readText(stream, graphic.tags)
                && readText(stream, graphic.owner) && readText(stream, graphic.permissions);
        if (sound) {
            stream >> graphic.created;
            sound = stream.status() == QDataStream::Ok && readText(stream, graphic.meta)
                    && readText(stream, graphic.data);
        }
        if (sound)
            stored.append(graphic);
    }
    if (sound) {
        stream >> storedIndex;
        sound = stream.status() == QDataStream::Ok;
    }
    // The caller tells the user, once, when the document it kept is back on screen.
    if (!sound) {
        qWarning("KwGraphicCollection::readDocument: damaged document block");
        return false;
    }

    const KwRecordTextSubstitutions substitutions = recordTextSubstitutions();
    // Every figure made for the read takes its defaults from this one opening of the
    // settings file.
    KwSettingsBatch settings;
    QList<KwGraphicBase *> made;
    for (const StoredGraphic &entry : qAsConst(stored)) {
        KwGraphicBase *graphic = createGraphic(QString(), QString());
        if (!graphic)
            continue;
        graphic->setId(entry.id);
        qCDebug(kwShellLog) << "Graphic ID" << entry.id;
        graphic->setTags(entry.tags);
        qCDebug(kwShellLog) << "Graphic Tags" << entry.tags;
        graphic->setOwner(entry.owner);
        qCDebug(kwShellLog) << "Graphic Owner" << entry.owner;
        graphic->setPermissions(entry.permissions);
        qCDebug(kwShellLog) << "Graphic Permissions" << entry.permissions;
        graphic->setCreated(QDateTime::fromMSecsSinceEpoch(entry.created, Qt::UTC));
        qCDebug(kwShellLog) << "Graphic Created " << entry.created;
        graphic->setMeta(entry.meta);
        qCDebug(kwShellLog) << "Graphic MetaData" << entry.meta;
        QString data = entry.data;
        qCDebug(kwShellLog) << "data" << data.left(200);
        expandRecordText(substitutions, data);
        made.append(graphic);
        if (!graphic->fromRecordText(data)) {
            // Part of a graphic is not the graphic: the document is refused, not shown
            // with figures missing (a save would make that loss final).
            qWarning("KwGraphicCollection::readDocument: graphic %s could not be read whole",
                     qPrintable(entry.id));
            qDeleteAll(made);
            return false;
        }
    }
    m_graphics.clear();
    m_currentIndex = -1;
    for (KwGraphicBase *graphic : qAsConst(made))
        addGraphic(graphic);
    if (storedIndex < 0 || storedIndex >= m_graphics.size())
        storedIndex = 0;
    changeSelection(graphicAt(storedIndex));
    return true;
}

bool KwGraphicCollection::exportSvg(const QString &fileName, bool crop, QString *error)
{
    KwGraphicBase *graphic = currentGraphic();
    // Without a current graphic there is no page to size the drawing by: no file.
    if (fileName.isEmpty() || !graphic)
        return false;
    const QRect page = graphic->pageRectangle();
    QRect box = page;
    if (crop) {
        // The close-crop rectangle of the pictures, found on a rendering at the page's
        // own scale and moved back by that rendering's border.
        graphic->render(currentDpi, m_cropMargin, false, true, false, 0);
        const QRect kept = graphic->lastRenderRect();
        const int border = idMarkSize(currentDpi);
        if (kept.isValid() && !kept.isEmpty())
            box = kept.translated(page.topLeft() - QPoint(border, border));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(box.size());
    generator.setViewBox(box);
    // A page unit is a pixel of the screen the page is shown on (the pictures are rendered
    // from it at that scale): the declared size in millimetres is the page's true size
    // only at the screen's own resolution, whatever it is.
    generator.setResolution(currentDpi);
    generator.setTitle(tr("Norvane"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    // The file shows the box only; drawing that knows its clip (a tall bracket's pieces)
    // leaves out what lies beyond it.
    painter.setClipRect(box);
    const bool decorations = graphic->paintDecorations();
    graphic->setPaintDecorations(false);
    graphic->paintOn(&painter, graphic->pageRectangle());
    graphic->setPaintDecorations(decorations);
    painter.end();
    return true;
}

bool KwGraphicCollection::paintCurrent(QPainter *painter)
{
    KwGraphicBase *graphic = currentGraphic();
    if (!graphic || !painter || m_viewScale <= 0)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->scale(m_viewScale, m_viewScale);
    const QRect target(0, 0, int(width() / m_viewScale), int(height() / m_viewScale));
    // Paper: the collection's own fill (the equation program's pale green) is the
    // screen's, around the page.
    painter->fillRect(target, Qt::white);
    graphic->setPaintDecorations(false);
    graphic->paintOn(painter, target);
    // The widget's own paint shows the decorations again, whatever the page painter did.
    graphic->setPaintDecorations(true);
    painter->restore();
    return true;
}

bool KwGraphicCollection::exportImage(const QString &fileName, const QString &unused, bool opaque,
                                      bool crop, int prepareArgument, QString *error)
{
    Q_UNUSED(unused);
    if (fileName.isEmpty() || !currentGraphic())
        return false;
    // The file is opened first: a name that cannot be written is refused at once, with
    // the system's reason. The format still follows the name's suffix.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QImage image = renderCurrentWithID(m_exportResolution, opaque, crop, false, prepareArgument);
    if (image.isNull()) {
        if (error)
            *error = tr("Not enough memory for the picture");
        file.remove();
        return false;
    }
    QImageWriter writer(&file, QFileInfo(fileName).suffix().toLatin1());
    if (writer.write(image))
        return true;
    if (error)
        *error = writer.errorString();
    file.remove();
    return false;
}

void KwGraphicCollection::setViewScale(double scale)
{
    m_viewScale = scale;
    for (KwGraphicBase *graphic : qAsConst(m_graphics))
        graphic->setViewScale(scale);
}

void KwGraphicCollection::setResolution(double resolution)
{
    m_resolution = resolution;
    for (KwGraphicBase *graphic : qAsConst(m_graphics))
        graphic->setResolution(resolution);
    // The ratio of the reference resolution to the device's, which is what the
    // resolution (2540 / device dpi) stands for.
    deviceScaleRatio = resolution * referenceDpi / 2540.0;
}

KwGraphicBase *KwGraphicCollection::currentGraphic() const
{
    return graphicAt(m_currentIndex);
}

KwGraphicBase *KwGraphicCollection::graphicAt(int index) const
{
    return index >= 0 && index < m_graphics.size() ? m_graphics.at(index) : nullptr;
}

bool KwGraphicCollection::isModified() const
{
    if (m_modified)
        return true;
    return std::any_of(m_graphics.cbegin(), m_graphics.cend(),
                       [](const KwGraphicBase *graphic) { return graphic->isModified(); });
}

void KwGraphicCollection::setModified(bool modified)
{
    m_modified = modified;
    for (KwGraphicBase *graphic : qAsConst(m_graphics))
        graphic->setModified(modified);
}

void KwGraphicCollection::deleteAllGraphics()
{
    // Emptied first, so that nothing a destructor sets off finds a deleted graphic here.
    const QList<KwGraphicBase *> graphics = std::exchange(m_graphics, {});
    m_currentIndex = -1;
    for (KwGraphicBase *graphic : graphics)
        delete graphic;
}

QList<KwGraphicBase *> KwGraphicCollection::takeGraphics()
{
    m_currentIndex = -1;
    return std::exchange(m_graphics, {});
}

void KwGraphicCollection::putBackGraphics(const QList<KwGraphicBase *> &graphics, int index)
{
    deleteAllGraphics();
    m_graphics = graphics;
    m_currentIndex = -1;
    if (index >= 0 && index < m_graphics.size())
        changeSelection(m_graphics.at(index));
    else
        emit updateSelection();
}

QScrollArea *KwGraphicCollection::scrollArea() const
{
    return m_scrollArea;
}

void KwGraphicCollection::setScrollArea(QScrollArea *scrollArea)
{
    m_scrollArea = scrollArea;
}

QImage KwGraphicCollection::renderCurrentWithID(int dpi, bool opaque, bool crop, bool decorations,
                                                int prepareArgument)
{
    KwGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return QImage();
    // Cut to the close-crop rectangle before the identifier is painted: the marks sit in
    // the border, which the crop margin keeps wide enough for them.
    QImage image = graphic->render(dpi, m_cropMargin, opaque, crop, decorations, prepareArgument);
    if (image.isNull())
        return image;
    const QRect kept = graphic->lastRenderRect();
    if (crop && kept.isValid() && kept != image.rect())
        image = image.copy(kept);
    // Marks as large as the border the picture was made with (it may have been lowered).
    encodeImageID(image, QUuid(graphic->id()), !opaque, 0, idMarkSize(int(graphic->lastRenderDpi())));
    return image;
}

QImage KwGraphicCollection::matchImageOf(int index)
{
    KwGraphicBase *graphic = graphicAt(index);
    if (!graphic)
        return QImage();
    if (graphic->isModified() || graphic->matchImage().isNull())
        graphic->updateMatchImage();
    return graphic->matchImage();
}

bool KwGraphicCollection::selectFromImage(QImage *image)
{
    if (!image)
        return false;
    qCDebug(kwShellLog, "selectFromImage size %d by %d", image->width(), image->height());
    scaleImageTo30(*image);
    unsigned limit = matchLimit;
    int best = -1;
    for (int i = 0; i < m_graphics.size(); ++i) {
        const unsigned difference = imageDifference(*image, matchImageOf(i), limit);
        if (difference < limit) {
            best = i;
            limit = difference;
        }
    }
    if (best < 0)
        return false;
    setCurrentIndex(best);
    return true;
}

void KwGraphicCollection::readBaseDocSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    m_copyResolution = clampedResolution(settings, QStringLiteral("copyResolution"));
    m_exportResolution = clampedResolution(settings, QStringLiteral("exportResolution"));
    m_oleResolution = clampedResolution(settings, QStringLiteral("oleResolution"));
    m_cropMargin = m_copyResolution / 15 + 1;
    m_transparentPNG = settings.value(QStringLiteral("transparentPNG"), true).toBool();
    m_interviewed = settings.value(QStringLiteral("interviewed"), false).toBool();
    m_checkedWordIntegration = settings.value(QStringLiteral("checkedWordIntegration"), false).toBool();
}

double KwGraphicCollection::storedViewZoom()
{
    const double zoom = QSettings().value(QStringLiteral("BaseDoc/viewZoom"), 1.5).toDouble();
    return zoom > 0 ? zoom : 1.5;
}

void KwGraphicCollection::saveBaseDocSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    settings.setValue(QStringLiteral("copyResolution"), m_copyResolution);
    settings.setValue(QStringLiteral("exportResolution"), m_exportResolution);
    settings.setValue(QStringLiteral("oleResolution"), m_oleResolution);
    settings.setValue(QStringLiteral("cropMargin"), m_cropMargin);
    settings.setValue(QStringLiteral("transparentPNG"), m_transparentPNG);
    settings.setValue(QStringLiteral("viewZoom"), m_viewScale);
    settings.setValue(QStringLiteral("interviewed"), m_interviewed);
    settings.setValue(QStringLiteral("checkedWordIntegration"), m_checkedWordIntegration);
    settings.endGroup();
    settings.sync();
}

void KwGraphicCollection::changeSelection(KwGraphicBase *newSelection)
{
    if (newSelection) {
        m_currentIndex = m_graphics.indexOf(newSelection);
        emit updateSelection();
    }
    QWidget::update();
}

void KwGraphicCollection::deleteWidget(KwGraphicBase *deletedWidget)
{
    const int index = m_graphics.indexOf(deletedWidget);
    if (index >= 0) {
        m_graphics.removeAt(index);
        // The current graphic keeps its place in the list; deleting the current one
        // makes the one before it current, or the next one when it was the first.
        if (m_currentIndex > index || (m_currentIndex == index && index > 0))
            --m_currentIndex;
        if (m_currentIndex >= m_graphics.size())
            m_currentIndex = m_graphics.size() - 1;
        deletedWidget->hide();
        deletedWidget->setCollection(nullptr);
        deletedWidget->deleteLater();
    }
    QWidget::update();
}

void KwGraphicCollection::movingFocus()
{
    emit uiMovingFocus();
}

void KwGraphicCollection::showEvent(QShowEvent *event)
{
    if (logicalDpiX() > 0)
        setResolution(2540.0 / logicalDpiX());
    QWidget::showEvent(event);
}

void KwGraphicCollection::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    KwGraphicBase *graphic = currentGraphic();
    QRect target;
    if (graphic)
        target = QRect(0, 0, int(width() / m_viewScale), int(height() / m_viewScale));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(m_viewScale, m_viewScale);
    if (!graphic)
        return;
    painter.setBrush(m_background);
    painter.setPen(m_background);
    painter.drawRect(target);
    graphic->paintOn(&painter, target);
}

void KwGraphicCollection::mousePressEvent(QMouseEvent *event)
{
    if (KwGraphicBase *graphic = currentGraphic())
        graphic->handleMousePress(event);
}

void KwGraphicCollection::mouseReleaseEvent(QMouseEvent *event)
{
    if (KwGraphicBase *graphic = currentGraphic())
        graphic->handleMouseRelease(event);
}

void KwGraphicCollection::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (KwGraphicBase *graphic = currentGraphic())
        graphic->handleMouseDoubleClick(event);
}

void KwGraphicCollection::mouseMoveEvent(QMouseEvent *event)
{
    if (KwGraphicBase *graphic = currentGraphic())
        graphic->handleMouseMove(event);
}

void KwGraphicCollection::keyPressEvent(QKeyEvent *event)
{
    if (KwGraphicBase *graphic = currentGraphic())
        graphic->handleKeyPress(event);
}
