/*
 * Three dialogs and a function that let the user browse and edit galleries, choose one to add to,
 * and name a new one. They keep no gallery data themselves: edits go to the collection, which does
 * the file work. List rows are sorted by title, so each row carries its gallery's collection index
 * as item data, and that index, not the row, is passed on. In the browsing dialog, edits to the
 * text fields only set a flag; they are written before another gallery or figure becomes current,
 * because the fields belong to the current one.
 */
#include "draw/gallery/kwgallerydialogs.h"

#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydisplaywidget.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {
// Starts from the dialog's own font, so the family stays the same and only size and weight differ.
QFont galleryFieldFont(const QFont &base, int points, bool bold)
{
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The layout has no parent yet; the addLayout() call that places it in the dialog's columns takes
// ownership.
QVBoxLayout *galleryColumn()
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(6);
    return layout;
}
}

KwGallerySelectDlg::KwGallerySelectDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select Gallery Figure"));
    resize(589, 496);

    m_galleryTitle = new QComboBox(this);
    m_galleryTitle->setObjectName(QStringLiteral("galleryTitle"));
    m_galleryTitle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_galleryTitle->view()->setMinimumHeight(400);
    m_figureDisplay = new QScrollArea(this);
    m_figureDisplay->setObjectName(QStringLiteral("figureDisplay"));
    m_figureDisplay->setMinimumSize(350, 450);
    m_figureDisplay->setWidgetResizable(true);
    // Made without a parent because setWidget() hands it to the scroll area, which then deletes
    // it.
    m_display = new KwGalleryDisplayWidget(nullptr, 100, 5);
    m_figureDisplay->setWidget(m_display);

    m_galleryTitleLabel = new QLabel(tr("Gallery Title"), this);
    m_galleryTitleLabel->setObjectName(QStringLiteral("galleryTitleLabel"));
    m_galleryTitleEdit = new QLineEdit(this);
    m_galleryTitleEdit->setObjectName(QStringLiteral("galleryTitle_2"));
    m_galleryTitleEdit->setFont(galleryFieldFont(font(), 12, true));
    auto *galleryDescriptionLabel = new QLabel(tr("Gallery Description"), this);
    galleryDescriptionLabel->setObjectName(QStringLiteral("label_2"));
    m_galleryDescription = new QPlainTextEdit(this);
    m_galleryDescription->setObjectName(QStringLiteral("galleryDescription"));
    m_galleryDescription->setFont(galleryFieldFont(font(), 10, true));
    auto *figureDescriptionLabel = new QLabel(tr("Figure Description"), this);
    figureDescriptionLabel->setObjectName(QStringLiteral("label_3"));
    m_figureDescription = new QPlainTextEdit(this);
    m_figureDescription->setObjectName(QStringLiteral("figureDescription"));
    m_figureDescription->setFont(galleryFieldFont(font(), 11, false));

    m_addGallery = new QPushButton(tr("Add Gallery"), this);
    m_addGallery->setObjectName(QStringLiteral("addGallery"));
    m_moveUp = new QPushButton(tr("Move Up"), this);
    m_moveUp->setObjectName(QStringLiteral("moveUp"));
    m_deleteFigure = new QPushButton(tr("Delete Figure"), this);
    m_deleteFigure->setObjectName(QStringLiteral("deleteFigure"));
    m_moveDown = new QPushButton(tr("Move Down"), this);
    m_moveDown->setObjectName(QStringLiteral("moveDown"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *left = galleryColumn();
    left->addWidget(m_galleryTitle);
    left->addWidget(m_figureDisplay);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_addGallery, 0, 0);
    buttons->addWidget(m_moveUp, 0, 1);
    buttons->addWidget(m_deleteFigure, 1, 0);
    buttons->addWidget(m_moveDown, 1, 1);
    auto *right = galleryColumn();
    right->addWidget(m_galleryTitleLabel);
    right->addWidget(m_galleryTitleEdit);
    right->addWidget(galleryDescriptionLabel);
    right->addWidget(m_galleryDescription);
    right->addWidget(figureDescriptionLabel);
    right->addWidget(m_figureDescription);
    right->addLayout(buttons);
    right->addWidget(m_buttonBox);
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addLayout(left);
    columns->addLayout(right);

    // Connected while the list is still empty. Until setCollection() supplies a collection, the
    // handlers that use one return at once.
    connect(m_galleryTitle, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwGallerySelectDlg::changeGallery);
    connect(m_display, &KwGalleryDisplayWidget::click, this, &KwGallerySelectDlg::changeFigure);
    connect(m_display, &KwGalleryDisplayWidget::doubleClick, this,
            &KwGallerySelectDlg::changeAndExit);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwGallerySelectDlg::saveAndExit);
    // textChanged also fires when the program fills a field, so the methods that load another
    // gallery's or figure's text clear m_needSave as their last step.
    connect(m_galleryDescription, &QPlainTextEdit::textChanged, this,
            &KwGallerySelectDlg::needSave);
    connect(m_figureDescription, &QPlainTextEdit::textChanged, this,
            &KwGallerySelectDlg::needSave);
    connect(m_galleryTitleEdit, &QLineEdit::textChanged, this, &KwGallerySelectDlg::needSave);
    connect(m_moveUp, &QPushButton::released, this, &KwGallerySelectDlg::moveUp);
    connect(m_moveDown, &QPushButton::released, this, &KwGallerySelectDlg::moveDown);
    connect(m_addGallery, &QPushButton::released, this, &KwGallerySelectDlg::addGallery);
    connect(m_deleteFigure, &QPushButton::released, this, &KwGallerySelectDlg::deleteFigure);
}

void KwGallerySelectDlg::fillGalleryList()
{
    // Emptying a filled list and adding the first item both change the current row, so
    // changeGallery() runs during the refill. It writes pending edits first and leaves gallery 0
    // current; callers wanting another gallery must select it again.
    m_galleryTitle->clear();
    if (!m_collection->isScanned())
        m_collection->scan(m_collection->factoryFolder(), m_collection->userFolder());
    // The index travels with its item through the sort: program galleries "Trees" (0) and "Cars"
    // (1) and the user's "Mine" (2) end up in rows holding 1, 0 and 2.
    for (int i = 0; i < m_collection->count(); ++i)
        m_galleryTitle->addItem(m_collection->displayTitle(i), i);
    m_galleryTitle->model()->sort(0);
}

int KwGallerySelectDlg::chosenGallery() const
{
    const QVariant data = m_galleryTitle->currentData();
    // With no row chosen this falls back to gallery 0, which need not exist, so callers compare
    // the result with count() or leave the check to the collection.
    return data.isValid() ? data.toInt() : 0;
}

void KwGallerySelectDlg::showThumbnails()
{
    // Asking for the thumbnails reads the file again when a change has dropped what was loaded,
    // which also brings the figures back for the next move or deletion.
    m_display->setImages(m_collection->currentThumbnails());
    m_display->update();
}

void KwGallerySelectDlg::setCollection(KwGalleryCollection *collection)
{
    m_collection = collection;
    if (!m_collection)
        return;
    // Remembered before the list is filled, since filling it makes another gallery current through
    // changeGallery().
    const int g = m_collection->currentGallery();
    fillGalleryList();
    if (g >= 0 && g < m_collection->count())
        m_collection->selectGallery(g);
    // Looked up by collection index, because sorting has separated rows from indexes.
    const int item = m_galleryTitle->findData(g);
    if (item >= 0)
        m_galleryTitle->setCurrentIndex(item);
    // setCurrentIndex() signals only when the row really changes. If the wanted row was current
    // already, changeGallery() does not run, so the fields are filled here too.
    m_galleryDescription->setPlainText(m_collection->currentGalleryDescription());
    m_figureDescription->setPlainText(m_collection->currentFigureDescription());
    m_display->setSelectionSource(m_collection);
    if (g >= 0)
        showThumbnails();
}

void KwGallerySelectDlg::changeGallery(int row)
{
    if (!m_collection)
        return;
    // Must come before selectGallery(): the fields still show the gallery being left, and
    // afterwards their text would go into the new one.
    saveCurrentGallery();
    const int g = chosenGallery();
    if (g >= 0 && g < m_collection->count())
        m_collection->selectGallery(g);
    // Thumbnails come before the descriptions: galleryDescription() returns only what is in
    // memory, and asking for the thumbnails is what reads the file.
    showThumbnails();
    m_figureDescription->setPlainText(m_collection->currentFigureDescription());
    m_galleryDescription->setPlainText(m_collection->currentGalleryDescription());
    KwGallery *current = m_collection->gallery(m_collection->currentGallery());
    // Program galleries are never written, so their texts are read-only and the editing controls
    // are hidden. Row -1, sent when the list is emptied, locks the dialog too.
    const bool locked = !current || current->isFactory() || row == -1;
    m_galleryDescription->setReadOnly(locked);
    m_figureDescription->setReadOnly(locked);
    m_galleryTitleLabel->setVisible(!locked);
    m_galleryTitleEdit->setVisible(!locked);
    m_galleryTitleEdit->setText(m_collection->currentGalleryTitle());
    m_moveDown->setVisible(!locked);
    m_moveUp->setVisible(!locked);
    m_deleteFigure->setVisible(!locked);
    m_addGallery->setVisible(true);
    update();
    // Filling the fields above has set the flag through needSave(). Without this reset, merely
    // looking at a gallery would count as an edit.
    m_needSave = false;
}

void KwGallerySelectDlg::changeFigure(int index)
{
    if (!m_collection)
        return;
    // Writes the text of the figure being left while it is still the current one.
    saveCurrentGallery();
    m_collection->setCurrent(chosenGallery(), index);
    m_display->update();
    m_figureDescription->setPlainText(m_collection->currentFigureDescription());
    // Showing the new figure's description set the flag; no edit by the user is pending at this
    // point.
    m_needSave = false;
}

void KwGallerySelectDlg::needSave()
{
    m_needSave = true;
}

void KwGallerySelectDlg::changeAndExit(int index)
{
    // changeFigure() has already written pending edits, so the dialog can close without a save of
    // its own.
    changeFigure(index);
    accept();
}

void KwGallerySelectDlg::saveAndExit()
{
    saveCurrentGallery();
    accept();
}

void KwGallerySelectDlg::saveCurrentGallery()
{
    // Without an edit nothing is written, so browsing does not rewrite files.
    if (!m_needSave || !m_collection)
        return;
    // The three fields go into the current gallery first and the file is written last. The
    // figure's text is skipped when no figure is current, and the collection does not save a
    // program gallery.
    m_collection->setCurrentGalleryDescription(m_galleryDescription->toPlainText());
    m_collection->setCurrentFigureDescription(m_figureDescription->toPlainText());
    m_collection->setGalleryTitle(m_collection->currentGallery(), m_galleryTitleEdit->text());
    m_collection->saveCurrentGallery();
    m_needSave = false;
}

void KwGallerySelectDlg::moveUp()
{
    if (!m_collection || m_collection->currentGallery() < 0)
        return;
    // The collection's index moves along with the figure, so the description shown still belongs
    // to the current figure, and text typed but not saved can stay in the field.
    m_collection->moveCurrentFigureUp();
    // A move works only on loaded figures, and the change has dropped them. Fetching the
    // thumbnails loads the gallery again, so the next press finds something to move.
    showThumbnails();
}

void KwGallerySelectDlg::moveDown()
{
    if (!m_collection || m_collection->currentGallery() < 0)
        return;
    m_collection->moveCurrentFigureDown();
    showThumbnails();
}

void KwGallerySelectDlg::deleteFigure()
{
    if (!m_collection)
        return;
    // Pending edits are written before the question, so they are kept whatever the answer,
    // including a new title or gallery description that the reset at the end would otherwise
    // forget.
    if (m_collection->currentGallery() >= 0)
        saveCurrentGallery();
    // Cancel is the default button, so pressing Enter by reflex deletes nothing.
    const int answer = KwDialogs::instance()->message(
        nullptr, KwDialogs::Icon::Question, tr("Delete Figure"), tr("Confirm Figure Deletion"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    m_collection->removeCurrentFigure();
    showThumbnails();
    // Another figure is current now: the deleted one's text would be written into it.
    m_figureDescription->setPlainText(m_collection->currentFigureDescription());
    m_needSave = false;
}

void KwGallerySelectDlg::addGallery()
{
    if (!m_collection)
        return;
    KwGalleryCreateDlg create(nullptr);
    if (KwDialogs::instance()->exec(&create) != QDialog::Accepted)
        return;
    // The result is not needed: createGallery() tells the user about a refused title, and the
    // refill then shows the same galleries as before.
    m_collection->createGallery(create.title());
    fillGalleryList();
    showThumbnails();
}

KwGalleryAddTo::KwGalleryAddTo(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select Gallery to Add To"));
    resize(382, 69);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_galleries = new QComboBox(this);
    m_galleries->setObjectName(QStringLiteral("galleries"));
    layout->addWidget(m_galleries);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // The expanding spacer takes up the free width and pushes the buttons to the right edge.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KwGalleryAddTo::setCollection(KwGalleryCollection *collection)
{
    m_collection = collection;
    if (!m_collection)
        return;
    const int g = m_collection->currentGallery();
    m_galleries->clear();
    // Lists the folders stored in the collection when no scan has run yet; otherwise the galleries
    // already known are used.
    if (!m_collection->isScanned())
        m_collection->scan(m_collection->factoryFolder(), m_collection->userFolder());
    for (int i = 0; i < m_collection->count(); ++i) {
        KwGallery *gallery = m_collection->gallery(i);
        // Only user galleries are offered, since a program gallery is never written. The item data
        // keeps the position in the full list: after 3 program galleries, the first user gallery
        // is 3 even if it stands in row 0.
        if (gallery && !gallery->isFactory())
            m_galleries->addItem(m_collection->displayTitle(i), i);
    }
    m_galleries->model()->sort(0);
    if (g >= 0 && g < m_collection->count())
        m_collection->selectGallery(g);
}

int KwGalleryAddTo::chosenGallery() const
{
    const QVariant data = m_galleries->currentData();
    // Returns -1 when nothing is chosen, unlike the browsing dialog's 0, which could name a
    // program gallery. addFigureToGallery() refuses -1.
    return data.isValid() ? data.toInt() : -1;
}

KwGalleryCreateDlg::KwGalleryCreateDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Create New Gallery"));
    resize(332, 100);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Gallery Title"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    m_lineEdit = new QLineEdit(group);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    groupLayout->addWidget(m_lineEdit);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString KwGalleryCreateDlg::title() const
{
    // The text exactly as typed, neither trimmed nor checked; createGallery() decides whether it
    // can name a file.
    return m_lineEdit->text();
}

bool addToGalleryThroughDialogs(KwGalleryCollection *collection, KwFigure *figure)
{
    if (!collection || !figure)
        return false;
    int gallery = -1;
    // The count is filled by scan(), so the collection should have been scanned before. With no
    // user gallery to choose from, the user is asked to create one instead.
    if (collection->userGalleryCount() < 1) {
        KwGalleryCreateDlg create(nullptr);
        if (KwDialogs::instance()->exec(&create) != QDialog::Accepted)
            return false;
        // createGallery() has already told the user why it failed, so this ends without another
        // message.
        if (collection->createGallery(create.title()) < 0)
            return false;
        gallery = collection->lastCreatedGallery();
    } else {
        KwGalleryAddTo addTo(nullptr);
        addTo.setCollection(collection);
        if (KwDialogs::instance()->exec(&addTo) != QDialog::Accepted)
            return false;
        gallery = addTo.chosenGallery();
    }
    // When a dialog was cancelled or no gallery could be made, this point is not reached and the
    // figure stays with the caller. The beep confirms only a figure that was really written.
    if (!collection->addFigureToGallery(figure, gallery))
        return false;
    KwDialogs::instance()->beep();
    return true;
}
