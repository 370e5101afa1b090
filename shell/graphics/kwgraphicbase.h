#pragma once

#include "shell/graphics/kwgraphicsdatabaserecord.h"

#include <QtCore/QDateTime>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class KwGraphicCollection;
class KwRecord;
class KwUndoStack;
class QKeyEvent;
class QMouseEvent;
class QPainter;

// Widget base of every canvas (drawing page, function graph, statistics graph,
// equation). It holds what every graphic has besides its content: identity and sharing
// data, the undo stack, view scale and resolution, the page rectangle and the cached
// thumbnail; it renders itself into images and converts itself to and from the stored
// record. Derived classes supply the content through the virtual operations.
class KwGraphicBase : public QWidget
{
    Q_OBJECT

public:
    explicit KwGraphicBase(QWidget *parent = nullptr);
    ~KwGraphicBase() override;

    static QString nullId(); // "{00000000-0000-0000-0000-000000000000}"

    virtual bool isModified() const;
    // The film-strip image, rendered on first request and kept until the content changes.
    virtual QImage thumbnail(int width, int height);
    // The thumbnail for a cell of width x height on device, in the device's own pixels
    // (twice as many at 200 % as at 100 %) and marked with its pixel ratio, so that it is
    // drawn sharp at the cell's size; its logical size is the cell's, fitted.
    QImage thumbnailFor(const QPaintDevice *device, int width, int height);
    // Draws thumbnailFor(painter's device, width, height) centred in the cell at x, y.
    void drawThumbnailIn(QPainter *painter, int x, int y, int width, int height);
    virtual QString caption() const;
    virtual void setViewScale(double scale);
    // Hundredths of a millimetre per page unit.
    virtual void setResolution(double resolution);
    virtual void updatePageRect();
    // Replay one step of the undo stack; beeps when there is nothing to do.
    virtual void undo();
    virtual void redo();
    // The film-strip cell at x, y: filled with background, the thumbnail centred in it.
    virtual void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                           int height);
    // Brings what paintPage reads up to date for a paint on painter's device (its
    // resolution, whether the decorations show); every caller of paintPage calls it
    // first. The base has nothing to bring up to date.
    virtual void preparePaint(QPainter *painter, const QRect &page);
    // Paints the content as the last change and preparePaint left it, changing nothing;
    // page is in page units.
    virtual void paintPage(QPainter *painter, const QRect &page) const = 0;
    // preparePaint, then paintPage.
    void paintOn(QPainter *painter, const QRect &page);
    virtual void selectAll() = 0;
    // Before and after the paint of a rendering for output (render, thumbnails, match
    // images): what the output lays out otherwise than the screen.
    virtual void prepareRender(int argument);
    virtual void endRender();
    // Whether a text is being edited in place: a rendering for output would end the edit.
    virtual bool isEditingInPlace() const { return false; }
    // Reads or writes the content through the record (KwRecord::Mode).
    virtual void exchangeValues(KwRecord &record, int mode);
    // The product number written into records and required of records read: the drawing
    // program's 0; the equation program's entries answer 1.
    virtual int productNumber() const { return 0; }
    virtual KwGraphicsDatabaseRecord toGraphicRecord();
    // False, taking nothing over, for a record of another product.
    virtual bool fromGraphicRecord(const KwGraphicsDatabaseRecord &record);
    // Drops images kept for painting at the widget's present size; the window calls it
    // when it is resized. The base keeps none: its thumbnail and match image do not
    // depend on the widget's size.
    virtual void releaseCaches();

    void createUndoStack();
    // Records into another graphic's undo stack (not owned; none for no undo); a stack of
    // the graphic's own is deleted first.
    void useUndoStack(KwUndoStack *stack);
    // True also gives the graphic its real id (on first modification) and invalidates
    // the match image.
    void setModified(bool modified);
    void ensureID();
    void newID();

    void setThumbText(const QString &text);
    QString thumbText() const { return m_thumbText; }

    QString recordText(int mode);
    // False when the content could not be read whole (exchangeValues called
    // markReadIncomplete): a document reader then refuses the document.
    bool fromRecordText(const QString &text);

    // The most pixels of any picture rendered: about 256 MB in 32-bit colour.
    static constexpr double maxImagePixels = 64e6;
    // The widest and tallest picture rendered: Qt's raster painter draws nothing at or past
    // 32,767 device pixels from the image's origin, so a longer side would lose its end.
    static constexpr int maxImageSide = 32767;
    // Film-strip and dialog thumbnails are rendered at most this many times the cell's
    // size: enough to cut the content out of a page and scale it down smoothly.
    static constexpr double thumbnailOversampling = 16;
    // The page at dpi with a border of 2 * dpi / 15 pixels on each side, or at the
    // largest resolution below dpi that keeps it within maxImagePixels and maxImageSide
    // (lastRenderDpi() tells which); a null image when even that cannot be allocated. The
    // image is not cut: lastRenderRect() is the close-crop rectangle when crop is set.
    QImage render(int dpi, int cropMargin, bool opaque, bool crop, bool decorations,
                  int prepareArgument);
    // render() with the identifier painted into the border pixels.
    QImage renderWithID(int dpi, int cropMargin, bool opaque, bool crop, bool decorations,
                        int prepareArgument);
    // The resolution a thumbnail of width x height pixels is rendered at.
    double thumbnailDpi(int width, int height);
    // The page's ink fitted into width x height pixels (a thumbnail, a stored history
    // picture), on white or transparent. A page far longer than the cell's proportion
    // shows its beginning when the graphic reads from its beginning, its short side
    // filling the cell, at the screen's scale at most.
    QImage cellPicture(int width, int height, bool opaque, int prepareArgument);
    // Whether a thumbnail of content far longer than its cell shows its beginning: a line
    // of an equation, which shrunk whole is a stroke of a pixel; a drawing keeps its shape.
    virtual bool thumbnailShowsBeginning() const { return false; }
    // dpi, or the largest resolution below it at which the page's picture fits
    // maxImagePixels and maxImageSide: a whole number of dots per inch from 1 on.
    double fittingDpi(double dpi);
    // The size in pixels of the page's picture at dpi, border included.
    QSize renderSize(double dpi);
    // The resolution of the last rendering, below the one asked for when it was lowered.
    double lastRenderDpi() const { return m_lastRenderDpi; }
    // The largest picture rendered in this process so far, in pixels.
    static qint64 largestRenderedPixels() { return largestRendered; }
    static void resetLargestRenderedPixels() { largestRendered = 0; }
    // 30 x 30 rendering used to recognise pasted pictures.
    QImage updateMatchImage();
    QImage matchImage() const { return m_matchImage; }

    QRect pageRectangle();
    void setPageRect(const QRect &rect) { m_pageRect = rect; }

    QString recordName() const { return m_recordName; }
    void setRecordName(const QString &name) { m_recordName = name; }

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString tags() const { return m_tags; }
    void setTags(const QString &tags) { m_tags = tags; }
    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    QString username() const { return m_username; }
    void setUsername(const QString &username) { m_username = username; }
    QString permissions() const { return m_permissions; }
    void setPermissions(const QString &permissions) { m_permissions = permissions; }
    QString meta() const { return m_meta; }
    void setMeta(const QString &meta) { m_meta = meta; }
    QDateTime created() const { return m_created; }
    void setCreated(const QDateTime &created) { m_created = created; }

    KwUndoStack *undoStack() const { return m_undoStack; }
    bool ownsUndoStack() const { return m_ownsUndoStack; }
    KwGraphicCollection *collection() const { return m_collection; }
    void setCollection(KwGraphicCollection *collection) { m_collection = collection; }

    double viewScale() const { return m_viewScale; }
    double resolution() const { return m_resolution; }

    bool pageFollowsWidget() const { return m_pageFollowsWidget; }
    void setPageFollowsWidget(bool follows) { m_pageFollowsWidget = follows; }
    QRect lastRenderRect() const { return m_lastRenderRect; }
    QRect renderRect() const { return m_renderRect; }
    // Whether a paint shows the editing decorations (selection, handles, tips, grid).
    // A caller painting for output switches them off for its paint and on again after.
    bool paintDecorations() const { return m_paintDecorations; }
    void setPaintDecorations(bool paint) { m_paintDecorations = paint; }
    bool skipNextPaint() const { return m_skipNextPaint; }
    void setSkipNextPaint(bool skip) { m_skipNextPaint = skip; }
    bool isRendering() const { return m_rendering; }
    QRect rememberedRect() const { return m_rememberedRect; }
    void setRememberedRect(const QRect &rect) { m_rememberedRect = rect; }
    int rememberedIndex() const { return m_rememberedIndex; }
    void setRememberedIndex(int index) { m_rememberedIndex = index; }

    // The collection hands its input to the current graphic through these.
    void handleMousePress(QMouseEvent *event) { mousePressEvent(event); }
    void handleMouseRelease(QMouseEvent *event) { mouseReleaseEvent(event); }
    void handleMouseDoubleClick(QMouseEvent *event) { mouseDoubleClickEvent(event); }
    void handleMouseMove(QMouseEvent *event) { mouseMoveEvent(event); }
    void handleKeyPress(QKeyEvent *event) { keyPressEvent(event); }

signals:
    void uiMovingFocus();
    void needUpdate();
    void stateChanged();
    void graphicModified(KwGraphicBase *graphic);
    void newIDCreated(KwGraphicBase *graphic);

public slots:
    // The content changed: drops the thumbnail (and what a graphic keeps of its content),
    // repaints, emits needUpdate().
    virtual void updateAll();
    // Only what is drawn over the content changed (a selection, its handles, a tip):
    // repaints and emits needUpdate(), the thumbnail kept.
    void updateDecorations();
    void movingFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Called by an exchangeValues that read less than its record named (a lost figure).
    void markReadIncomplete() { m_readIncomplete = true; }

    bool m_modified = false;

private:
    QImage renderAt(double dpi, int cropMargin, bool opaque, bool crop, bool decorations,
                    int prepareArgument);

    static qint64 largestRendered;
    QRect m_pageRect;
    QString m_recordName;
    bool m_ownsUndoStack = false;
    bool m_pageFollowsWidget = false;
    QRect m_lastRenderRect;
    QRect m_renderRect;
    QString m_id;
    QString m_tags;
    QString m_owner;
    QString m_username;
    QString m_permissions;
    QString m_meta;
    QDateTime m_created;
    QImage m_matchImage;
    KwUndoStack *m_undoStack = nullptr;
    double m_viewScale = 1.5;
    double m_resolution = 1.0;
    KwGraphicCollection *m_collection = nullptr;
    QImage m_thumbnailCache; // null: not rendered yet
    QSize m_thumbnailCacheBox; // the width and height the cached thumbnail was fitted into
    QString m_thumbText;
    bool m_paintDecorations = true;
    bool m_skipNextPaint = false;
    bool m_rendering = false;
    QRect m_rememberedRect;
    int m_rememberedIndex = -1;
    bool m_readIncomplete = false;
    double m_lastRenderDpi = 0;
};
