#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class KwGraphicBase;

// The row of numbered thumbnails of the film strip: one cell per graphic, scrolled by
// dragging or by the strip's arrow buttons, with a delete cross on the current cell.
// It shows the graphics; it never owns or deletes them.
class KwGraphicThumbnails : public QWidget
{
    Q_OBJECT

public:
    explicit KwGraphicThumbnails(QWidget *parent = nullptr);

    // Appends the graphic and makes it current; returns its index.
    int add(KwGraphicBase *graphic);
    void clear();
    // Makes the graphic current and scrolls the row only as far as it must to show it
    // whole, with as many of the graphics before it as fit.
    void select(KwGraphicBase *graphic);
    // Makes the cell under x (widget pixels) current.
    void selectAt(int x);
    // Asks, then takes the current graphic out of the row and asks for its deletion.
    void deleteCurrent();

    int count() const { return m_graphics.size(); }
    KwGraphicBase *graphicAt(int index) const;
    int currentIndex() const { return m_currentIndex; }
    KwGraphicBase *currentGraphic() const { return graphicAt(m_currentIndex); }
    double scroll() const { return m_scroll; }
    int thumbWidth() const { return m_thumbWidth; }
    int thumbHeight() const { return m_thumbHeight; }
    QRect deleteRect() const { return m_deleteRect; }

signals:
    void selectionChanged(KwGraphicBase *newWidget);
    void deleteWidget(KwGraphicBase *deletedWidget);
    void editSelection(KwGraphicBase *selectedWidget);

public slots:
    void incStart();
    void decStart();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A row made wider or narrower keeps its current cell in view.
    void resizeEvent(QResizeEvent *event) override;

private:
    int lastIndex() const { return m_graphics.size() - 1; }
    void limitScroll();
    void showCurrent();
    // Whether a thumbnail is drawn at x (widget pixels): the row's empty end is none.
    bool hasThumbnailAt(int x) const;

    QList<QPointer<KwGraphicBase>> m_graphics;
    double m_scroll = -1.0; // pixels
    int m_currentIndex = -1;
    int m_thumbWidth = 112;
    int m_thumbHeight = 75;
    int m_pressX = 0;       // global x of the last press
    int m_dragOffset = 0;   // pixels dragged since that press
    QRect m_deleteRect;
};
