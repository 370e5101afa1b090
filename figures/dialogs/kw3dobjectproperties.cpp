/*
 * Lets the user browse galleries of 3-D objects and set how the chosen one is rendered. load
 * copies a record into the controls, fills the gallery combo and makes the record's source object
 * current. From then on a combo change or a press on a thumbnail goes straight into the shared
 * collection, which holds the selection. The thumbnail widget only reports cell numbers and reads
 * the current object back from the collection when it paints. save writes style and flag to the
 * record, while the chosen object is fetched separately through chosenDescription.
 */
#include "figures/dialogs/kw3dobjectproperties.h"

#include "figures/objects3d/kw3dgallery.h"
#include "figures/objects3d/kw3dobjectdescription.h"
#include "figures/objects3d/kweditdata3dobject.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

Kw3DGalleryDisplayWidget::Kw3DGalleryDisplayWidget(int size, int gap, QWidget *parent)
    : QWidget(parent), m_size(size), m_gap(gap)
{
    setObjectName(QStringLiteral("Kw3DGalleryDisplayWidget"));
    // With the defaults of 100 and 5 this is 330 pixels wide; the third cell ends at 5 + 2 * 105 +
    // 100 = 315, so all three columns fit.
    setMinimumSize(3 * m_size + 6 * m_gap, m_size + 2 * m_gap);
}

void Kw3DGalleryDisplayWidget::setImages(const QVector<QImage> &images)
{
    m_images = images;
    // The scroll area may resize this widget but not below its minimum, so this height is what
    // makes long galleries scroll. Seven images at 100 and 5 count 7 / 3 + 1 = 3 rows of 110
    // pixels, 330 in all.
    setMinimumHeight((m_size + 2 * m_gap) * (m_images.size() / 3 + 1));
    update();
}

void Kw3DGalleryDisplayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int pitch = m_size + m_gap;
    // Image k = 7 goes to column 1, row 2, with its corner at (110, 215). Each image is stretched
    // to the square cell, whatever its own proportions.
    for (int k = 0; k < m_images.size(); ++k)
        painter.drawImage(QRect(m_gap + (k % 3) * pitch, m_gap + (k / 3) * pitch, m_size, m_size),
                          m_images.at(k));
    if (m_highlight) {
        // The index is read at paint time, so code that changes the selection must call update()
        // to move the frame; a negative index draws none.
        const int o = m_highlight->currentObjectIndex();
        if (o >= 0) {
            QPen red(Qt::red);
            // Three points at 96 pixels to the inch come to a 4 pixel line.
            red.setWidthF(3.0 * 96.0 / 72.0);
            painter.setPen(red);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(m_gap + pitch * (o % 3), m_gap + pitch * (o / 3), m_size, m_size));
        }
    }
    setMinimumHeight((m_size + 2 * m_gap) * (m_images.size() / 3 + 1));
    setMinimumWidth(3 * m_size + 6 * m_gap);
}

// Inverts the cell arithmetic of paintEvent, so a change of pitch must be made in both. With a
// pitch of 105 the point (110, 220) gives column 1 and row 2, hence cell 7, while x = 315 is
// column 3 and gives -1. The tests for negative values are needed because integer division rounds
// towards zero: x = -50 would otherwise pass as column 0.
int Kw3DGalleryDisplayWidget::cellAt(const QPoint &p) const
{
    const int pitch = m_size + m_gap;
    const int column = p.x() / pitch;
    if (column >= 3 || p.x() < 0 || p.y() < 0)
        return -1;
    return column + 3 * (p.y() / pitch);
}

void Kw3DGalleryDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    const int index = cellAt(event->pos());
    if (index >= 0)
        emit click(index);
}

// Qt sends an ordinary press before the double click, so click has already been emitted for the
// cell when this runs.
void Kw3DGalleryDisplayWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = cellAt(event->pos());
    if (index >= 0)
        emit doubleClick(index);
}

Kw3DObjectProperties::Kw3DObjectProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("Kw3DObjectProperties"));
    setWindowTitle(tr("3D Object Properties"));
    resize(607, 581);

    auto *group = new QGroupBox(tr("Render Style"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *styles = new QVBoxLayout(group);
    styles->setObjectName(QStringLiteral("verticalLayout"));
    styles->setSpacing(6);
    styles->setContentsMargins(11, 11, 11, 11);
    // The position in these arrays is the draw style number that load and save exchange with the
    // record, so the order must not change.
    const char *names[4] = {"wireFrame", "white", "oneColor", "multiColor"};
    const QString texts[4] = {tr("Wire Frame"), tr("White"), tr("One Color"), tr("Shaded")};
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = new QRadioButton(texts[i], group);
        m_styles[i]->setObjectName(QLatin1String(names[i]));
        styles->addWidget(m_styles[i]);
    }
    m_hiddenLines = new QCheckBox(tr("Show Hidden Lines"), this);
    m_hiddenLines->setObjectName(QStringLiteral("hiddenLines"));
    m_clearUserFormatting = new QPushButton(tr("Reset Formatting"), this);
    m_clearUserFormatting->setObjectName(QStringLiteral("clearUserFormatting"));

    auto *renderColumn = new QVBoxLayout;
    renderColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    renderColumn->setSpacing(6);
    renderColumn->addWidget(group);
    renderColumn->addWidget(m_hiddenLines);
    auto *first = new QVBoxLayout;
    first->setObjectName(QStringLiteral("verticalLayout_4"));
    first->setSpacing(6);
    first->addLayout(renderColumn);
    first->addWidget(m_clearUserFormatting);
    first->addStretch(1);

    m_objectType = new QComboBox(this);
    m_objectType->setObjectName(QStringLiteral("objectType"));
    m_objectDisplay = new QScrollArea(this);
    m_objectDisplay->setObjectName(QStringLiteral("objectDisplay"));
    m_objectDisplay->setMinimumSize(320, 500);
    m_objectDisplay->setWidgetResizable(true);
    // Needs no parent here: setWidget hands it to the scroll area, which then owns it.
    m_display = new Kw3DGalleryDisplayWidget(100, 5);
    m_objectDisplay->setWidget(m_display);
    m_label = new QLabel(tr("TextLabel"), this);
    m_label->setObjectName(QStringLiteral("label"));
    QFont bold = m_label->font();
    bold.setPointSize(10);
    bold.setWeight(75);
    m_label->setFont(bold);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *second = new QVBoxLayout;
    second->setObjectName(QStringLiteral("verticalLayout_3"));
    second->setSpacing(6);
    second->addWidget(m_objectType);
    second->addWidget(m_objectDisplay);
    second->addWidget(m_label);

    auto *columns = new QHBoxLayout(this);
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addLayout(first);
    columns->addLayout(second, 2);
    QVBoxLayout *buttons = buttonColumn(true);
    buttons->setObjectName(QStringLiteral("verticalLayout_5"));
    columns->addLayout(buttons);

    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_hiddenLines),
                                    static_cast<QAbstractButton *>(m_styles[0]),
                                    static_cast<QAbstractButton *>(m_styles[2]),
                                    static_cast<QAbstractButton *>(m_styles[3])})
        connect(button, &QAbstractButton::clicked, this, QOverload<>::of(&QWidget::update));
    connect(m_objectType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            QOverload<>::of(&QWidget::update));
    connect(m_objectType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Kw3DObjectProperties::changeGallery);
    connect(m_display, &Kw3DGalleryDisplayWidget::click, this, &Kw3DObjectProperties::changeFigure);
    connect(m_display, &Kw3DGalleryDisplayWidget::doubleClick, this,
            &Kw3DObjectProperties::changeAndExit);
    connect(buttonBox(), &QDialogButtonBox::accepted, this, &Kw3DObjectProperties::saveAndExit);
    connect(m_clearUserFormatting, &QPushButton::pressed, this, &Kw3DObjectProperties::clearFormatting);
}

Kw3DObjectProperties::~Kw3DObjectProperties() = default;

QRadioButton *Kw3DObjectProperties::styleButton(int style) const
{
    return style >= 0 && style < 4 ? m_styles[style] : nullptr;
}

void Kw3DObjectProperties::showCurrentName()
{
    m_label->setText(m_collection ? m_collection->currentDescription().displayName() : QString());
}

// Controls are set first, then the collection is attached and browsed. The collection is kept as a
// plain pointer and not owned, so it must outlive its use by this dialog and by the display.
void Kw3DObjectProperties::load(const KwEditData3DObject &record, Kw3DGalleryCollection *collection)
{
    const Kw3DObjectDescription &built = record.shape().sourceObjectDescription();
    m_hiddenLines->setChecked(record.showHiddenLines());
    // A style outside 0 to 3 checks no button; if none is checked by the time of save, the record
    // keeps its own style.
    if (record.drawStyle() >= 0 && record.drawStyle() < 4)
        m_styles[record.drawStyle()]->setChecked(true);
    m_label->setText(built.guid());
    m_collection = collection;
    fillGalleries();
    if (!m_collection) {
        m_label->clear();
        return;
    }
    m_collection->selectByGuid(built);
    m_display->setHighlightSource(m_collection);
    // Both indexes are taken before the combo is touched, because setting its row runs
    // changeGallery, which selects a gallery in the collection and may move the current object.
    const int o = m_collection->currentObjectIndex();
    const int g = m_collection->currentGalleryIndex();
    // Rows are sorted by name, so the row is looked up by the gallery index stored as its data.
    const int item = m_objectType->findData(g);
    if (item >= 0 && item != m_objectType->currentIndex())
        m_objectType->setCurrentIndex(item);
    // Puts back the object read above, after changeGallery may have replaced it.
    m_collection->setCurrent(g, o);
    showCurrentName();
    if (m_collection->currentGalleryIndex() >= 0)
        m_display->setImages(m_collection->currentEntry());
}

void Kw3DObjectProperties::fillGalleries()
{
    if (!m_collection)
        return;
    // Clearing and adding rows changes the current row; without the blocker each change would run
    // changeGallery and overwrite the collection's selection.
    const QSignalBlocker blocker(m_objectType);
    m_objectType->clear();
    if (!m_collection->isScanned())
        m_collection->findGalleries(m_collection->factoryFolderPath(), m_collection->userFolderPath());
    // The gallery index travels as item data because sorting breaks the match with the row:
    // galleries 0 "Solids" and 1 "Cones" end up with "Cones" in row 0, still carrying 1.
    for (int i = 0; i < m_collection->galleryCount(); ++i)
        m_objectType->addItem(m_collection->galleryName(i), i);
    m_objectType->model()->sort(0, Qt::AscendingOrder);
    // The first row added became current by itself. Going back to -1 lets the later choice in load
    // count as a change and raise the signal.
    m_objectType->setCurrentIndex(-1);
}

void Kw3DObjectProperties::changeGallery(int)
{
    if (!m_collection)
        return;
    // With no row current the data is invalid, and -1 is passed on as the gallery.
    const int g = m_objectType->currentData().isValid() ? m_objectType->currentData().toInt() : -1;
    m_collection->selectGallery(g);
    m_display->setImages(m_collection->currentEntry());
    m_display->update();
    showCurrentName();
}

// Reached through the display's click signal; the gallery comes from the combo, and the repaint
// moves the red frame to the new object.
void Kw3DObjectProperties::changeFigure(int index)
{
    if (!m_collection)
        return;
    const int g = m_objectType->currentData().isValid() ? m_objectType->currentData().toInt() : -1;
    m_collection->setCurrent(g, index);
    m_display->update();
    showCurrentName();
}

// Only notes the answer; no format is dropped here, and the caller learns of the request through
// resetRequested.
void Kw3DObjectProperties::clearFormatting()
{
    const int answer = KwDialogs::instance()->message(
            this, KwDialogs::Icon::Question, tr("Reset User Formatting"),
            tr("Reset all user formatting?"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Ok);
    if (answer == QMessageBox::Ok)
        m_reset = true;
}

void Kw3DObjectProperties::save(KwEditData3DObject &record)
{
    record.setShowHiddenLines(m_hiddenLines->isChecked());
    for (int i = 0; i < 4; ++i)
        if (m_styles[i]->isChecked())
            record.setDrawStyle(i);
    if (m_collection)
        m_collection->saveSelection();
    // Comes last so that the record already holds the new style and flag when the default request
    // is dealt with.
    consumeDefaultRequest(&record);
}

// Without a collection this is a default-constructed description, which the caller must be ready
// to receive.
Kw3DObjectDescription Kw3DObjectProperties::chosenDescription() const
{
    return m_collection ? m_collection->currentDescription() : Kw3DObjectDescription();
}
