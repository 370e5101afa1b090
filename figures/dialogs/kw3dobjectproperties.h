#pragma once

#include "figures/dialogs/kwfiguredialog.h"

#include <QtGui/QImage>
#include <QtCore/QVector>
#include <QtWidgets/QWidget>

class Kw3DGalleryCollection;
class Kw3DObjectDescription;
class KwEditData3DObject;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The thumbnails of one 3-D gallery in three columns of size-pixel cells with gap pixels
// between them; the current object of the highlight source is framed in red. A press
// answers the cell under it (the left and top margins and the gaps count to the cell
// after them; nothing right of the third column), unchecked against the images.
class Kw3DGalleryDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Kw3DGalleryDisplayWidget(int size = 100, int gap = 5, QWidget *parent = nullptr);

    void setImages(const QVector<QImage> &images);
    void setHighlightSource(const Kw3DGalleryCollection *source) { m_highlight = source; }
    const QVector<QImage> &images() const { return m_images; }
    // The cell index under point, -1 right of the grid.
    int cellAt(const QPoint &point) const;

signals:
    void click(int index);
    void doubleClick(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QVector<QImage> m_images;
    int m_size;
    int m_gap;
    const Kw3DGalleryCollection *m_highlight = nullptr;
};

// "3D Object Properties": the render style and hidden-line flag of a 3-D object, and
// the browser of the drawing's 3-D galleries. The selection made in it stays in the
// collection after Cancel; on OK the object's solid is rebuilt from the chosen object
// and, when the reset was confirmed, the faces' own formats are dropped.
class Kw3DObjectProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit Kw3DObjectProperties(QWidget *parent = nullptr);
    ~Kw3DObjectProperties() override;

    // The record's style and flag; the galleries of collection, the object the record's
    // solid was built from made current (nothing to browse without a collection).
    void load(const KwEditData3DObject &record, Kw3DGalleryCollection *collection);
    // Style and flag into the record, the selection stored, the defaults when Set As
    // Default was pressed.
    void save(KwEditData3DObject &record);
    // The object to build the solid from: the collection's current one (none without).
    Kw3DObjectDescription chosenDescription() const;
    void fillGalleries();

    Kw3DGalleryDisplayWidget *display() const { return m_display; }
    QComboBox *galleryCombo() const { return m_objectType; }
    QLabel *nameLabel() const { return m_label; }
    QCheckBox *hiddenLinesBox() const { return m_hiddenLines; }
    QRadioButton *styleButton(int style) const;
    bool resetRequested() const { return m_reset; }

public slots:
    void changeGallery(int index);
    void changeFigure(int index);
    void needSave() {}
    void changeAndExit(int) {}
    void saveAndExit() {}
    void clearFormatting();

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    void showCurrentName();

    bool m_reset = false;
    Kw3DGalleryCollection *m_collection = nullptr;
    QRadioButton *m_styles[4];
    QCheckBox *m_hiddenLines;
    QPushButton *m_clearUserFormatting;
    QComboBox *m_objectType;
    QScrollArea *m_objectDisplay;
    QLabel *m_label;
    Kw3DGalleryDisplayWidget *m_display;
};
