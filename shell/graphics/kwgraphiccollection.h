#pragma once

#include "shell/graphics/kwgraphicsdatabaserecord.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class KwGraphicBase;
class QDataStream;
class QPainter;
class QScrollArea;

// One document: an ordered list of graphics of which one is current. Shows the current
// graphic's page and forwards input to it, writes and reads the document block, exports
// the current graphic and keeps the "BaseDoc" output settings. The graphics are Qt
// children; the list does not own them.
class KwGraphicCollection : public QWidget
{
    Q_OBJECT

public:
    explicit KwGraphicCollection(QWidget *parent = nullptr);
    ~KwGraphicCollection() override;

    virtual void addGraphic(KwGraphicBase *graphic);
    // Makes index current when it is in the list; always emits updateSelection().
    virtual void setCurrentIndex(int index);
    // Leaves the document without a current graphic (a stored index that names none);
    // emits updateSelection().
    virtual void clearCurrentIndex();
    virtual KwGraphicsDatabaseRecord currentRecord();
    // verbose writes the content as verbose record text instead of compressed compact.
    virtual void writeDocument(QDataStream &stream, bool verbose);
    // False, changing nothing, for a block of another tag or a damaged block; a damaged
    // block is also reported to the user.
    virtual bool readDocument(QDataStream &stream);
    // crop: the picture's close-crop rectangle, as the image exports cut it, else the page.
    // A file that cannot be written leaves the reason in error (the system's words).
    virtual bool exportSvg(const QString &fileName, bool crop = false, QString *error = nullptr);
    virtual bool exportImage(const QString &fileName, const QString &unused, bool opaque, bool crop,
                             int prepareArgument, QString *error = nullptr);
    // The current graphic as the collection shows it, painted on painter (collection
    // pixels) by the graphic's page painter without the editing decorations, as the SVG
    // export paints it: a printer gets lines and text, not a picture, on white (the
    // collection's background is the screen's). False without one.
    bool paintCurrent(QPainter *painter);
    virtual void setViewScale(double scale);
    virtual void setResolution(double resolution);
    virtual KwGraphicBase *createGraphic(const QString &owner, const QString &username) = 0;

    int currentIndex() const { return m_currentIndex; }
    int count() const { return m_graphics.size(); }
    const QList<KwGraphicBase *> &graphics() const { return m_graphics; }
    KwGraphicBase *currentGraphic() const;
    KwGraphicBase *graphicAt(int index) const;

    bool isModified() const;
    void setModified(bool modified);
    // The document as a whole changed (a graphic was taken out of it): modified, with
    // no graphic marked.
    void markModified() { m_modified = true; }

    // Deletes every graphic widget at once, empties the list and leaves no current graphic.
    void deleteAllGraphics();
    // Empties the list without deleting the graphics, which stay children of the
    // collection, and leaves no current graphic; the caller owns what it took.
    QList<KwGraphicBase *> takeGraphics();
    // Puts graphics taken out before back as the list, untouched, current at index;
    // whatever the list held is deleted.
    void putBackGraphics(const QList<KwGraphicBase *> &graphics, int index);

    // The scroll area that shows the collection, set by the window that installs it; none
    // while the collection is shown without one.
    QScrollArea *scrollArea() const;
    void setScrollArea(QScrollArea *scrollArea);

    // A new image with the identifier in its border, or a null image without a current
    // graphic.
    QImage renderCurrentWithID(int dpi, bool opaque, bool crop, bool decorations,
                               int prepareArgument);
    QImage matchImageOf(int index);
    // Makes the graphic that looks most like image current; false when none is close.
    bool selectFromImage(QImage *image);

    // Reads group "BaseDoc" into the document; a program may read more of it.
    virtual void readBaseDocSettings();
    virtual void saveBaseDocSettings();
    // The view zoom saveBaseDocSettings last stored ("viewZoom"); 1.5 when none was
    // stored or the stored one is not positive.
    static double storedViewZoom();

    int cropMargin() const { return m_cropMargin; }
    int copyResolution() const { return m_copyResolution; }
    void setCopyResolution(int dpi) { m_copyResolution = dpi; }
    int exportResolution() const { return m_exportResolution; }
    void setExportResolution(int dpi) { m_exportResolution = dpi; }
    int oleResolution() const { return m_oleResolution; }
    void setOleResolution(int dpi) { m_oleResolution = dpi; }
    bool transparentPNG() const { return m_transparentPNG; }
    void setTransparentPNG(bool transparent) { m_transparentPNG = transparent; }
    bool interviewed() const { return m_interviewed; }
    void setInterviewed(bool interviewed) { m_interviewed = interviewed; }
    bool checkedWordIntegration() const { return m_checkedWordIntegration; }
    void setCheckedWordIntegration(bool checked) { m_checkedWordIntegration = checked; }
    QColor background() const { return m_background; }
    void setBackground(const QColor &colour) { m_background = colour; }
    double viewScale() const { return m_viewScale; }
    double resolution() const { return m_resolution; }

signals:
    void uiMovingFocus();
    void selectionChanged(int selection);
    void updateSelection();
    void statusChange(int status);
    void showFilmStrip();
    void hideFilmStrip();

public slots:
    virtual void changeSelection(KwGraphicBase *newSelection);
    // Removes the graphic from the document and frees its widget (later, from the event
    // loop, so that callers up the stack may still name it).
    void deleteWidget(KwGraphicBase *deletedWidget);
    void movingFocus();

protected:
    // The collection takes the resolution of the screen it is shown on before its first
    // paint.
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    int m_currentIndex = -1;
    QList<KwGraphicBase *> m_graphics;

private:
    int m_cropMargin = 21;
    int m_copyResolution = 300;
    int m_exportResolution = 300;
    int m_oleResolution = 300;
    bool m_transparentPNG = true;
    bool m_interviewed = false;
    bool m_checkedWordIntegration = false;
    bool m_modified = false;
    QColor m_background = QColor(Qt::white);
    double m_viewScale = 1.0;
    double m_resolution = 2540.0 / 96;
    QPointer<QScrollArea> m_scrollArea;
};
