/*
 * Draws a graphic's page to the screen and into pictures, converts its state to and from record
 * text, and runs its undo steps. Screen and pictures share paintOn(); exports, thumbnails and the
 * match image go through renderAt(), which leaves the crop rectangle and the resolution used in
 * members that callers read right afterwards. Steps that are empty here, such as prepareRender()
 * and exchangeValues(), are still called at fixed points of these paths. A change of content has
 * to reach updateAll(), or the cached thumbnail stays stale.
 */
#include "shell/graphics/kwgraphicbase.h"

#include "foundation/image/kwimageid.h"
#include "foundation/image/kwimagetools.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordpurpose.h"
#include "foundation/record/kwrecordtextsubstitution.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "shell/kwshelllog.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QUuid>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {
// Close-crop backgrounds as ARGB: white, transparent, near-white marker, and the
// anti-aliasing residue (alpha 30, red 128) that rendering leaves on transparent pages.
constexpr QRgb opaqueBackground = 0xFFFFFFFFu;
constexpr QRgb transparentBackground = 0x00000000u;
constexpr QRgb markerBackground = 0xFFFFFFFEu;
constexpr QRgb residueBackground = 0x1E800000u;

QImage cutToRect(const QImage &image, const QRect &rect)
{
    // An invalid or full-size rectangle gives back the image itself, which shares its pixels
    // instead of copying them.
    return rect.isValid() && rect != image.rect() ? image.copy(rect) : image;
}
} // namespace

// Largest pixel count drawn so far, shared by all graphics and only ever raised here. The products
// are formed in 64 bits, as two int sides could overflow.
qint64 KwGraphicBase::largestRendered = 0;

// A new graphic starts with the null identifier and gets a real one from ensureID(), at the latest
// with the first setModified(true).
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
    // Only a stack made by createUndoStack() is deleted; one handed in through useUndoStack()
    // stays with its owner.
    if (m_ownsUndoStack)
        delete m_undoStack;
}

QString KwGraphicBase::nullId()
{
    // This is the text form of a null QUuid and not an empty string, so "no identifier yet" has to
    // be tested against nullId(), not with isEmpty().
    return QUuid().toString();
}

bool KwGraphicBase::isModified() const
{
    return m_modified;
}

QImage KwGraphicBase::thumbnail(int width, int height)
{
    // The film strip and the graphic properties dialog ask for cells of their own sizes:
    // a thumbnail fitted into another cell would spill over this one.
    if (m_thumbnailCache.isNull() || m_thumbnailCacheBox != QSize(width, height)) {
        m_thumbnailCacheBox = QSize(width, height);
        // A picture that could not be made leaves the cache null, so the next call tries again.
        m_thumbnailCache = cellPicture(width, height, false, 1);
    }
    return m_thumbnailCache;
}

QImage KwGraphicBase::thumbnailFor(const QPaintDevice *device, int width, int height)
{
    // A 75 x 50 cell on a device of ratio 1.5 asks for 113 x 75 pixels, rounded up from 112.5. The
    // ratio is set on the local copy only, so the cached image keeps its own.
    const double ratio = device ? std::max(1.0, device->devicePixelRatioF()) : 1.0;
    QImage image = thumbnail(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)));
    if (!image.isNull())
        image.setDevicePixelRatio(ratio);
    return image;
}

void KwGraphicBase::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                              int height)
{
    if (!painter)
        return;
    // The cell is given in the device's own coordinates, so the caller's transform is dropped.
    // Transform, pen and brush are not put back.
    painter->resetTransform();
    const QRect cell(x, y, width, height);
    painter->setPen(background);
    painter->setBrush(background);
    painter->drawRect(cell);
    drawThumbnailIn(painter, x, y, width, height);
}

void KwGraphicBase::drawThumbnailIn(QPainter *painter, int x, int y, int width, int height)
{
    if (!painter)
        return;
    const QImage image = thumbnailFor(painter->device(), width, height);
    if (image.isNull())
        return;
    // The image size is in device pixels and the cell in painter units: 60 pixels at ratio 1.5 are
    // 40 units, which in a 75 wide cell start 17.5 from its left edge.
    const QSizeF shown = QSizeF(image.size()) / image.devicePixelRatio();
    painter->drawImage(QPointF(x + (width - shown.width()) / 2, y + (height - shown.height()) / 2),
                       image);
}

// Renders the page, crops it to its ink and scales it into the cell. Only when that gives a thin
// strip is the start of the page painted again, straight into a second image; if that image is not
// wanted or cannot be made, the fitted one is returned.
QImage KwGraphicBase::cellPicture(int width, int height, bool opaque, int prepareArgument)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const double dpi = thumbnailDpi(width, height);
    // renderAt() takes a fractional resolution, where render() would cut 9.6 down to 9.
    const QImage image = renderAt(dpi, 5, opaque, true, false, prepareArgument);
    if (image.isNull())
        return image;
    // m_lastRenderRect belongs to the rendering just made; another one in between would overwrite
    // it.
    const QImage fitted = cutToRect(image, m_lastRenderRect)
            .scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Fitted whole, a page far longer than the cell's proportion (an equation of a few
    // hundred terms) is a stroke of a pixel or two: its beginning is shown instead, when
    // its beginning tells what it is.
    const bool wide = fitted.height() * 4 < height;
    // In a cell 100 wide, a fitted width of 24 is tall (96 < 100) and 25 is not. Scaling fills one
    // side of the cell, so wide and tall do not hold together.
    const bool tall = fitted.width() * 4 < width;
    if ((!wide && !tall) || !thumbnailShowsBeginning())
        return fitted;
    // The first crop was taken with a margin of 5; here the bare edges of the ink are needed,
    // hence 0.
    const QRect ink = opaque
            ? closeCropBounds(image, 0, opaqueBackground, opaqueBackground, residueBackground)
            : closeCropBounds(image, 0, transparentBackground, markerBackground, residueBackground);
    if (!ink.isValid())
        return fitted;
    // The ink in page units (the rendering scaled the page and then moved it by the
    // border, in page units too).
    const double scale = dpi / currentDpi;
    // This inverts the transform of renderAt(): at half the screen's resolution and a border of
    // 10, pixel 40 is page position 40 / 0.5 - 10 = 70.
    const double border = idMarkSize(int(dpi));
    QRectF inkPage(ink.x() / scale - border, ink.y() / scale - border,
                   (ink.width() + 1) / scale, (ink.height() + 1) / scale);
    // Drawn a few pixels across (a line at 999 points is two pixels high in the first
    // picture), the ink's edges across are not found: the page's are taken.
    constexpr int fewPixels = 8;
    const QRect page = pageRectangle();
    if (wide && ink.height() < fewPixels) {
        inkPage.setTop(page.top());
        inkPage.setHeight(page.height());
    }
    if (tall && ink.width() < fewPixels) {
        inkPage.setLeft(page.left());
        inkPage.setWidth(page.width());
    }
    // Its short side fills the cell, at the screen's scale at most.
    constexpr int pad = 2;
    const double across = wide ? inkPage.height() : inkPage.width();
    const double cell = (wide ? height : width) - 2 * pad;
    // In a cell 66 high, 62 remain between the pads: ink 124 high is halved, ink 40 high keeps its
    // size and is not enlarged.
    const double shown = std::min(1.0, cell / across);
    // Along the strip the picture takes the whole cell and the rest of the ink falls outside.
    // Across it may end up smaller than the cell: ink 40 high at scale 1 gives 44 with both pads.
    const int partWidth = wide ? width : std::min(width, int(inkPage.width() * shown) + 2 * pad);
    const int partHeight = wide ? std::min(height, int(inkPage.height() * shown) + 2 * pad) : height;
    QImage part(partWidth, partHeight, QImage::Format_ARGB32_Premultiplied);
    if (part.isNull())
        return fitted;
    part.fill(opaque ? QColor(Qt::white).rgba() : 0u);
    // This picture bypasses renderAt(), so the flags and the prepareRender()/endRender() pair are
    // handled here in the same way. The inner block ends the painter before endRender() runs.
    const bool decorated = std::exchange(m_paintDecorations, false);
    m_rendering = true;
    prepareRender(prepareArgument);
    {
        QPainter painter(&part);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(pad, pad);
        painter.scale(shown, shown);
        // Painter transforms apply last to first: the ink's corner moves to the origin, is scaled,
        // and lands at (2, 2).
        painter.translate(-inkPage.topLeft());
        paintOn(&painter, pageRectangle());
    }
    endRender();
    m_paintDecorations = decorated;
    m_rendering = false;
    largestRendered = std::max(largestRendered, qint64(partWidth) * partHeight);
    return part;
}

QString KwGraphicBase::caption() const
{
    return QString();
}

// The scale must be above zero, since pageRectangle() divides by it. Nothing is repainted here.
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
        KwDialogs::instance()->beep();
        return;
    }
    m_undoStack->beginUndo();
    // One undo step can hold several records; nextUndo() hands them out until it returns null,
    // between beginUndo() and endUndo().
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
        KwDialogs::instance()->beep();
        return;
    }
    // Mirrors undo(): the whole step is replayed first, then stateChanged goes out once and the
    // thumbnail is dropped.
    m_undoStack->beginRedo();
    while (KwUndoRec *record = m_undoStack->nextRedo())
        record->redo();
    m_undoStack->endRedo();
    emit stateChanged();
    updateAll();
}

// Called before each off-screen painting with m_rendering already set, and paired with endRender()
// even when renderAt() gets no memory for its image.
void KwGraphicBase::prepareRender(int argument)
{
    Q_UNUSED(argument);
}

void KwGraphicBase::endRender()
{
}

void KwGraphicBase::preparePaint(QPainter *painter, const QRect &page)
{
    Q_UNUSED(painter);
    Q_UNUSED(page);
}

// Both paintEvent() and the renderings come through here, so the screen and the pictures are drawn
// by the same two steps.
void KwGraphicBase::paintOn(QPainter *painter, const QRect &page)
{
    preparePaint(painter, page);
    paintPage(painter, page);
}

// One routine serves registering keys, reading and writing, told apart by mode. The base has no
// values to exchange.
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
    // fromGraphicRecord() swaps the characters back, so the thumb text must not hold a "(" of its
    // own: it would return as "+".
    record.thumb = QString(m_thumbText).replace(QLatin1Char('+'), QLatin1Char('('));
    record.permissions = m_permissions;
    record.product = productNumber();
    record.owner = m_owner;
    record.username = m_username;
    record.created = m_created.toMSecsSinceEpoch();
    record.tags = m_tags;
    // The store keeps its records small: what it holds is written in its reduced form.
    QString data;
    {
        const KwRecordPurpose::Scope store(KwRecordPurpose::Store);
        data = recordText(KwRecord::WriteCompact);
    }
    // Undone by expandRecordText() in fromGraphicRecord(); both sides have to use the same
    // substitutions or stored data cannot be read back.
    compressRecordText(recordTextSubstitutions(), data);
    record.data = data;
    return record;
}

// A record of another product changes no field and gives false. True means only that the product
// matched; whether the text was whole is left in m_readIncomplete.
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
    // A stack already set, owned or borrowed, is kept with its history.
    if (m_undoStack)
        return;
    m_undoStack = new KwUndoStack;
    m_ownsUndoStack = true;
}

void KwGraphicBase::useUndoStack(KwUndoStack *stack)
{
    // Without this test, passing the graphic's own stack would delete it and then keep the
    // pointer. Null is allowed: undo() and redo() then do nothing.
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
    // The identifier comes first, so that listeners to graphicModified find a real one.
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

// Unlike ensureID(), this replaces an identifier already given and restarts the creation time.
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

// The keys must be registered before parsing, and the values can be fetched only after it. They
// are fetched from an incomplete text too, so false means that the graphic may have been partly
// changed, not that it was left alone.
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

double KwGraphicBase::thumbnailDpi(int width, int height)
{
    // At the screen's resolution, or lower: a page wider or taller than the cell by more
    // than thumbnailOversampling is drawn no larger than that, so that a long or large
    // entry never asks for more than a few cells' worth of pixels.
    const QRect page = pageRectangle();
    double dpi = currentDpi;
    if (page.width() > 0 && page.height() > 0 && width > 0 && height > 0) {
        // For a page of 1000 x 500 in a cell of 100 x 66 the fit is min(0.1, 0.132) = 0.1, so the
        // result is a tenth of the screen's resolution times thumbnailOversampling, capped at the
        // screen's.
        const double fit = std::min(double(width) / page.width(), double(height) / page.height());
        dpi *= std::min(1.0, thumbnailOversampling * fit);
    }
    return dpi;
}

QSize KwGraphicBase::renderSize(double dpi)
{
    const QRect page = pageRectangle();
    const double scale = dpi / currentDpi;
    // renderAt() works out its border from the same int(dpi); the two must stay alike, or the page
    // would not sit in the image as planned. The lower bound of 1 keeps an empty page from asking
    // for an image without pixels.
    const int margin = idMarkSize(int(dpi));
    return QSize(std::max(1, int(page.width() * scale + 4 * margin)),
                 std::max(1, int(page.height() * scale + 4 * margin)));
}

double KwGraphicBase::fittingDpi(double dpi)
{
    const auto fits = [this](double d) {
        const QSize size = renderSize(d);
        // Multiplied as double, because the product of two large int sides could overflow.
        return double(size.width()) * size.height() <= maxImagePixels
            && size.width() <= maxImageSide && size.height() <= maxImageSide;
    };
    // Written as a negation so that NaN is caught as well; it is returned as it came, like zero
    // and negative values.
    if (!(dpi > 0) || fits(dpi))
        return dpi;
    // Both bounds shrink with the resolution, the pixels with its square and the sides
    // with it: the estimate from each, then whole steps to the largest that fits.
    const QRect page = pageRectangle();
    const QSize asked = renderSize(dpi);
    const double longest = std::max(page.width(), page.height()) * dpi / currentDpi;
    // Pixels go with the square of the resolution: four times too many at 600 gives an estimate of
    // 300.
    double fitting = dpi * std::sqrt(maxImagePixels / (double(asked.width()) * asked.height()));
    if (longest > 0)
        fitting = std::min(fitting, dpi * maxImageSide / longest);
    if (fitting >= 1) {
        // The border does not shrink in step with the page, so the estimate can miss either way:
        // step down until it fits, then up while the next whole value still fits and stays below
        // the one asked for.
        int whole = int(fitting);
        while (whole > 1 && !fits(whole))
            --whole;
        while (whole + 1 < dpi && fits(whole + 1))
            ++whole;
        if (fits(whole))
            return whole;
        fitting = whole;
    }
    // No whole resolution fits, so fractions are tried, each 5 percent below the last.
    while (fitting > 0 && !fits(fitting))
        fitting *= 0.95;
    return fitting;
}

QImage KwGraphicBase::render(int dpi, int cropMargin, bool opaque, bool crop, bool decorations,
                             int prepareArgument)
{
    // The picture may have a lower resolution than asked for; m_lastRenderDpi holds the one used.
    return renderAt(fittingDpi(dpi), cropMargin, opaque, crop, decorations, prepareArgument);
}

QImage KwGraphicBase::renderAt(double dpi, int cropMargin, bool opaque, bool crop,
                               bool decorations, int prepareArgument)
{
    const QRect page = pageRectangle();
    const QSize size = renderSize(dpi);
    // The decorations as the caller asks for this picture, as they were after it.
    const bool shown = std::exchange(m_paintDecorations, decorations);
    m_rendering = true;
    m_lastRenderDpi = dpi;
    prepareRender(prepareArgument);
    // Both the failed and the normal exit run this, so the decoration flag is restored and
    // m_rendering cleared either way.
    const auto finish = [&] {
        endRender();
        m_paintDecorations = shown;
        m_rendering = false;
    };

    const double scale = dpi / currentDpi;
    const int margin = idMarkSize(int(dpi));
    const int width = size.width();
    const int height = size.height();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !image.valid(width - 1, height - 1)) {
        qCDebug(kwShellLog) << "QImage not valid";
        qWarning("KwGraphicBase::render: no memory for a picture of %d x %d pixels", width, height);
        finish();
        return QImage();
    }
    largestRendered = std::max(largestRendered, qint64(width) * height);

    m_renderRect = QRect(page.topLeft(), image.size());
    // Without cropping, the rectangle has the size of the whole image.
    m_lastRenderRect = m_renderRect;
    image.fill(opaque ? QColor(Qt::white).rgba() : 0u);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Scaling before translating puts the border in page units: at scale 2 and a border of 10
        // the page's origin lands on pixel 20.
        painter.scale(scale, scale);
        painter.translate(margin, margin);
        paintOn(&painter, pageRectangle());
    }
    // Dots per inch to dots per metre: 96 / 2.54 * 100 gives 3779. Tiny resolutions would round to
    // 0, hence the lower bound.
    const int dotsPerMetre = std::max(1, int(dpi / 2.54 * 100));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);

    // Cropping only records the rectangle; the image comes back whole, and a caller cuts it with
    // m_lastRenderRect.
    if (crop) {
        m_lastRenderRect = opaque
                ? closeCropBounds(image, cropMargin, opaqueBackground, opaqueBackground, residueBackground)
                : closeCropBounds(image, cropMargin, transparentBackground, markerBackground,
                                  residueBackground);
    }
    finish();
    return image;
}

QImage KwGraphicBase::renderWithID(int dpi, int cropMargin, bool opaque, bool crop,
                                   bool decorations, int prepareArgument)
{
    QImage image = render(dpi, cropMargin, opaque, crop, decorations, prepareArgument);
    // Marks as large as the border the picture was made with (it may have been lowered).
    encodeImageID(image, QUuid(m_id), !opaque, 0, idMarkSize(int(m_lastRenderDpi)));
    return image;
}

QImage KwGraphicBase::updateMatchImage()
{
    // Rendered as a film-strip cell's height would be (the page of a drawing at the
    // screen's resolution), then scaled.
    constexpr int cell = 75;
    QImage image = renderAt(thumbnailDpi(cell, cell), 5, false, true, false, 1);
    if (!image.isNull()) {
        image = cutToRect(image, m_lastRenderRect);
        scaleImageTo30(image);
    }
    // A failed rendering is stored as a null image, which setModified() leaves untouched.
    m_matchImage = image;
    return m_matchImage;
}

QRect KwGraphicBase::pageRectangle()
{
    // A widget of 800 x 600 at view scale 2 shows a page of 400 x 300. Otherwise the stored
    // rectangle is returned unchanged.
    if (m_pageFollowsWidget)
        m_pageRect = QRect(0, 0, int(width() / m_viewScale), int(height() / m_viewScale));
    return m_pageRect;
}

void KwGraphicBase::updateAll()
{
    m_thumbnailCache = QImage();
    updateDecorations();
}

// Repaints without dropping the thumbnail: thumbnails are rendered with decorations off, so a
// change in those alone leaves the cached picture valid.
void KwGraphicBase::updateDecorations()
{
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
    // Swallows exactly one paint event and then clears itself.
    if (m_skipNextPaint) {
        m_skipNextPaint = false;
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // From here on the drawing is in page units, as in the renderings, and the view scale enlarges
    // or shrinks it.
    painter.scale(m_viewScale, m_viewScale);
    const QRect page = pageRectangle();
    painter.setBrush(Qt::white);
    painter.setPen(Qt::white);
    painter.drawRect(page);
    paintOn(&painter, page);
}
