#pragma once

#include <QtWidgets/QWidget>

class KwGraphicBase;
class KwGraphicThumbnails;
class QPushButton;

// The bar under the canvas: two arrow buttons around the row of thumbnails. The main
// window fills it (clear, addGraphic for each graphic, selectGraphic) and listens to
// selectionChanged, selectionEdited and thumbnails()->deleteWidget.
class KwFilmStrip : public QWidget
{
    Q_OBJECT

public:
    explicit KwFilmStrip(QWidget *parent = nullptr);

    void addGraphic(KwGraphicBase *graphic);
    void clear();
    void selectGraphic(KwGraphicBase *graphic);

    KwGraphicThumbnails *thumbnails() const { return m_thumbs; }
    QPushButton *leftButton() const { return m_left; }
    QPushButton *rightButton() const { return m_right; }

signals:
    void selectionChanged(KwGraphicBase *newWidget);
    void selectionEdited(KwGraphicBase *newWidget);

public slots:
    void changeSelection(KwGraphicBase *newWidget);
    void editSelection(KwGraphicBase *newWidget);

private:
    QPushButton *m_left = nullptr;
    KwGraphicThumbnails *m_thumbs = nullptr;
    QPushButton *m_right = nullptr;
};
