#pragma once

#include <QtCore/QList>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

class KwGalleryCollection;

// One gallery's thumbnails in rows of three, the selection source's current figure
// framed in red. It sits inside a scroll area and reports the cell under a press or a
// double click; receivers ignore cells past the last figure.
class KwGalleryDisplayWidget : public QDialog
{
    Q_OBJECT

public:
    static constexpr int columns = 3;

    explicit KwGalleryDisplayWidget(QWidget *parent = nullptr, int thumbSize = 100, int gap = 5);

    // The caller repaints afterwards.
    void setImages(const QList<QImage> &images);
    const QList<QImage> &images() const { return m_images; }
    int thumbSize() const { return m_thumbSize; }
    int gap() const { return m_gap; }
    KwGalleryCollection *selectionSource() const { return m_selectionSource; }
    void setSelectionSource(KwGalleryCollection *source) { m_selectionSource = source; }
    // The cell under a point in widget coordinates; -1 right of the third column.
    int cellAt(const QPoint &point) const;

signals:
    void click(int index);
    void doubleClick(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect cellRect(int index) const;
    // Room for every row and one more.
    void updateMinimumSize();

    QList<QImage> m_images;
    int m_thumbSize;
    int m_gap;
    KwGalleryCollection *m_selectionSource = nullptr;
};
