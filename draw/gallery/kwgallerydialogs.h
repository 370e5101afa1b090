#pragma once

#include <QtWidgets/QDialog>

class KwFigure;
class KwGalleryCollection;
class KwGalleryDisplayWidget;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// "Select Gallery Figure": browses every gallery, picks the figure of the "Use Gallery
// Image" tool, and edits the user galleries. The choice is left in the collection
// (currentGallery, currentFigure). Every change is written to the gallery file at once;
// title and description edits when another figure or gallery is picked, a figure is
// deleted or OK is pressed. Closing the window drops pending edits.
class KwGallerySelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwGallerySelectDlg(QWidget *parent = nullptr);

    void setCollection(KwGalleryCollection *collection);
    KwGalleryCollection *collection() const { return m_collection; }
    KwGalleryDisplayWidget *display() const { return m_display; }
    bool isSavePending() const { return m_needSave; }

public slots:
    void changeGallery(int row);
    void changeFigure(int index);
    void needSave();
    void changeAndExit(int index);
    void saveAndExit();
    void saveCurrentGallery();
    void moveUp();
    void moveDown();
    void deleteFigure();
    void addGallery();

private:
    void fillGalleryList();
    int chosenGallery() const;
    void showThumbnails();

    QComboBox *m_galleryTitle = nullptr;
    QScrollArea *m_figureDisplay = nullptr;
    QLabel *m_galleryTitleLabel = nullptr;
    QLineEdit *m_galleryTitleEdit = nullptr;
    QPlainTextEdit *m_galleryDescription = nullptr;
    QPlainTextEdit *m_figureDescription = nullptr;
    QPushButton *m_addGallery = nullptr;
    QPushButton *m_moveUp = nullptr;
    QPushButton *m_deleteFigure = nullptr;
    QPushButton *m_moveDown = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    KwGalleryDisplayWidget *m_display = nullptr;
    KwGalleryCollection *m_collection = nullptr;
    bool m_needSave = false;
};

// "Select Gallery to Add To": one of the user's galleries; the chosen collection index is
// the current item's data.
class KwGalleryAddTo : public QDialog
{
    Q_OBJECT

public:
    explicit KwGalleryAddTo(QWidget *parent = nullptr);
    void setCollection(KwGalleryCollection *collection);
    // -1 when the list is empty.
    int chosenGallery() const;
    QComboBox *galleries() const { return m_galleries; }

private:
    QComboBox *m_galleries = nullptr;
    KwGalleryCollection *m_collection = nullptr;
};

// "Create New Gallery": the title of a new gallery.
class KwGalleryCreateDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwGalleryCreateDlg(QWidget *parent = nullptr);
    QString title() const;
    QLineEdit *lineEdit() const { return m_lineEdit; }

private:
    QLineEdit *m_lineEdit = nullptr;
};

// What the page's "Save To Gallery" does once it has made the gallery figure: without a
// user gallery it asks for a new one's title and creates it, else it asks which user
// gallery; the chosen gallery takes the figure and the system beeps. Returns whether a
// gallery took the figure; otherwise it stays with the caller.
bool addToGalleryThroughDialogs(KwGalleryCollection *collection, KwFigure *figure);
