#include "shell/graphics/kwgraphicbase.h"

#include "foundation/image/kwimageid.h"
#include "foundation/image/kwimagetools.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordtextsubstitution.h"
#include "foundation/seams/kwclock.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "shell/kwshelllog.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QUuid>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>

namespace {
// Close-crop backgrounds as ARGB: white, transparent, near-white marker, and the
// anti-aliasing residue (alpha 30, red 128) that rendering leaves on transparent pages.
constexpr QRgb opaqueBackground = 0xFFFFFFFFu;
constexpr QRgb transparentBackground = 0x00000000u;
constexpr QRgb markerBackground = 0xFFFFFFFEu;
constexpr QRgb residueBackground = 0x1E800000u;

QImage cutToRect(const QImage &image, const QRect &rect)
{
    return rect.isValid() && rect != image.rect() ? image.copy(rect) : image;
}
} // namespace

KwGraphicBase::KwGraphicBase(QWidget *parent)
    : QWidget(parent),
      m_id(nullId()),
      m_owner(QStringLiteral("None")),
      m_permissions(QStringLiteral("public")),
      m_created(KwClock::now().toUTC())
{
    referenceDpi = 96;
}

KwGraphicBase::~KwGraphicBase()
{
    if (m_ownsUndoStack)
        delete m_undoStack;
}

QString KwGraphicBase::nullId()
{
    return QUuid().toString();
}

bool KwGraphicBase::isModified() const
{
    return m_modified;
}

QImage KwGraphicBase::thumbnail(int width, int height)
{
    if (m_thumbnailCache.isNull()) {
        const QImage image = render(currentDpi, 5, false, true, false, 1);
        m_thumbnailCache = cutToRect(image, m_lastRenderRect)
                .scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return m_thumbnailCache;
}

QString KwGraphicBase::caption() const
{
    return QString();
}

void KwGraphicBase::setViewScale(double scale)
{
    m_viewScale = scale;
}

void KwGraphicBase::setResolution(double resolution)
{
    m_resolution = resolution;
}

void KwGraphicBase::updatePageRect()
{
}

void KwGraphicBase::undo()
{
    if (!m_undoStack)
        return;
    if (m_undoStack->currentStep() == 0) {
        QApplication::beep();
        return;
    }
    m_undoStack->beginUndo();
    while (KwUndoRec *record = m_undoStack->nextUndo())
        record->undo();
    m_undoStack->endUndo();
    emit stateChanged();
    updateAll();
}

void KwGraphicBase::redo()
{
    if (!m_undoStack)
        return;
    if (m_undoStack->canRedo() == 0) {
        QApplication::beep();
        return;
    }
    m_undoStack->beginRedo();
    while (KwUndoRec *record = m_undoStack->nextRedo())
        record->redo();
    m_undoStack->endRedo();
    emit stateChanged();
    updateAll();
}

void KwGraphicBase::prepareRender(int argument)
{
    Q_UNUSED(argument);
}

void KwGraphicBase::exchangeValues(KwRecord &record, int mode)
{
    Q_UNUSED(record);
    Q_UNUSED(mode);
}

KwGraphicsDatabaseRecord KwGraphicBase::toGraphicRecord()
{
    KwGraphicsDatabaseRecord record;
    record.id = m_id;
    record.meta = m_meta;
    record.thumb = QString(m_thumbText).replace(QLatin1Char('+'), QLatin1Char('('));
    record.permissions = m_permissions;
    record.product = productNumber();
    record.owner = m_owner;
    record.username = m_username;
    record.created = m_created.toMSecsSinceEpoch();
    record.tags = m_tags;
    QString data = recordText(KwRecord::WriteCompact);
    compressRecordText(recordTextSubstitutions(), data);
    record.data = data;
    return record;
}

bool KwGraphicBase::fromGraphicRecord(const KwGraphicsDatabaseRecord &record)
{
    bool taken = false;
    if (record.product == productNumber()) {
        m_id = record.id;
        m_meta = record.meta;
        m_thumbText = QString(record.thumb).replace(QLatin1Char('('), QLatin1Char('+'));
        m_permissions = record.permissions;
        m_owner = record.owner;
        m_created = QDateTime::fromMSecsSinceEpoch(record.created, Qt::UTC);
        m_tags = record.tags;
        QString data = record.data;
        expandRecordText(recordTextSubstitutions(), data);
        qCDebug(kwShellLog) << "setFromRecord" << data.left(200);
        fromRecordText(data);
        taken = true;
    }
    m_thumbnailCache = QImage();
    QWidget::update();
    emit needUpdate();
    return taken;
}

void KwGraphicBase::releaseCaches()
{
}

void KwGraphicBase::createUndoStack()
{
    if (m_undoStack)
        return;
    m_undoStack = new KwUndoStack;
    m_ownsUndoStack = true;
}

void KwGraphicBase::useUndoStack(KwUndoStack *stack)
{
    if (stack == m_undoStack)
        return;
    if (m_ownsUndoStack)
        delete m_undoStack;
    m_undoStack = stack;
    m_ownsUndoStack = false;
}

void KwGraphicBase::setModified(bool modified)
{
    m_modified = modified;
    if (!modified)
        return;
    ensureID();
    emit graphicModified(this);
    if (!m_matchImage.isNull())
        m_matchImage.fill(0);
}

void KwGraphicBase::ensureID()
{
    if (m_id != nullId())
        return;
    m_id = QUuid::createUuid().toString();
    qCDebug(kwShellLog) << "newIDCreated = " << m_id;
    emit newIDCreated(this);
}

void KwGraphicBase::newID()
{
    m_id = QUuid::createUuid().toString();
    m_created = KwClock::now().toUTC();
    emit newIDCreated(this);
}

void KwGraphicBase::setThumbText(const QString &text)
{
    m_thumbText = text;
    qCDebug(kwShellLog) << "Thumbstring" << text.left(64);
}

QString KwGraphicBase::recordText(int mode)
{
    KwRecord record(m_recordName);
    exchangeValues(record, mode);
    return record.write(mode);
}

bool KwGraphicBase::fromRecordText(const QString &text)
{
    KwRecord record(m_recordName);
    exchangeValues(record, KwRecord::RegisterKeys);
    record.parse(text, true);
    // A text that lost or changed a mark was cut short somewhere: what follows is gone.
    m_readIncomplete = !KwRecord::isWellFormed(
        text, m_recordName.isEmpty() ? QStringLiteral("ERROR") : m_recordName);
    exchangeValues(record, KwRecord::Read);
    return !m_readIncomplete;
}

QImage KwGraphicBase::render(int dpi, int cropMargin, bool opaque, bool crop, bool decorations,
                             int prepareArgument)
{
    const QRect page = pageRectangle();
    m_paintDecorations = decorations;
    m_rendering = true;
    prepareRender(prepareArgument);

    const double scale = double(dpi) / currentDpi;
    const int margin = idMarkSize(dpi);
    const int width = int(page.width() * scale + 4 * margin);
    const int height = int(page.height() * scale + 4 * margin);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !image.valid(width - 1, height - 1)) {
        qCDebug(kwShellLog) << "QImage not valid";
        m_rendering = false;
        return image;
    }

    m_renderRect = QRect(page.topLeft(), image.size());
    m_lastRenderRect = m_renderRect;
    image.fill(opaque ? QColor(Qt::white).rgba() : 0u);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(scale, scale);
        painter.translate(margin, margin);
        paintPage(&painter, pageRectangle());
    }
    const int dotsPerMetre = int(dpi / 2.54 * 100);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);

    if (crop) {
        QImage probe = image;
        m_lastRenderRect = opaque
                ? closeCropRect(probe, cropMargin, opaqueBackground, opaqueBackground, residueBackground)
                : closeCropRect(probe, cropMargin, transparentBackground, markerBackground,
                                residueBackground);
    }
    m_rendering = false;
    return image;
}

QImage KwGraphicBase::renderWithID(int dpi, int cropMargin, bool opaque, bool crop,
                                   bool decorations, int prepareArgument)
{
    QImage image = render(dpi, cropMargin, opaque, crop, decorations, prepareArgument);
    encodeImageID(image, QUuid(m_id), !opaque, 0, idMarkSize(dpi));
    return image;
}

QImage KwGraphicBase::updateMatchImage()
{
    QImage image = cutToRect(render(currentDpi, 5, false, true, false, 1), m_lastRenderRect);
    scaleImageTo30(image);
    m_matchImage = image;
    return m_matchImage;
}

QRect KwGraphicBase::pageRectangle()
{
    if (m_pageFollowsWidget)
        m_pageRect = QRect(0, 0, int(width() / m_viewScale), int(height() / m_viewScale));
    return m_pageRect;
}

void KwGraphicBase::updateAll()
{
    m_thumbnailCache = QImage();
    QWidget::update();
    emit needUpdate();
}

void KwGraphicBase::movingFocus()
{
    emit uiMovingFocus();
}

void KwGraphicBase::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_skipNextPaint) {
        m_skipNextPaint = false;
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(m_viewScale, m_viewScale);
    const QRect page = pageRectangle();
    painter.setBrush(Qt::white);
    painter.setPen(Qt::white);
    painter.drawRect(page);
    paintPage(&painter, page);
}
