/*
 * Edits the fill brush of one sector, splitting it into a style, a colour and an opacity and
 * joining them again on storing. Both directions use data set index 0 and the sector number given
 * at construction. updateWidgets() must fill the controls before updateData() first runs, since
 * the constructor leaves them without the sector's values.
 */
#include "stats/pages/kwspagesectorproperties.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwshadestylecombo.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

// The sector number is kept as given and passed on unchecked, so the caller must supply one that
// the data set's brush accessors accept.
KwSPageSectorProperties::KwSPageSectorProperties(KwOptionStat3 *options, int sector, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_sector(sector)
{
    setupPageForm(this, "KwSPageSectorProperties", 159, 134);
    setWindowTitle(tr("Sector Color"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);

    auto *brushBox = new QGroupBox(tr("Brush"));
    brushBox->setObjectName(QStringLiteral("groupBox_4"));
    auto *boxLayout = new QHBoxLayout(brushBox);
    boxLayout->setSpacing(6);
    boxLayout->setContentsMargins(11, 11, 11, 11);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(6);
    m_brushStyle = new KwShadeStyleCombo;
    m_brushStyle->setObjectName(QStringLiteral("brushStyle"));
    m_brushStyle->setMinimumWidth(100);
    m_brushColor = new KwColorButton;
    m_brushColor->setObjectName(QStringLiteral("brushColor"));
    m_brushColor->setText(QString());
    styleRow->addWidget(m_brushStyle);
    styleRow->addWidget(m_brushColor);
    column->addLayout(styleRow);
    auto *opacityColumn = new QVBoxLayout;
    opacityColumn->setSpacing(6);
    auto *opacityLabel = new QLabel(tr("Opacity"));
    opacityLabel->setObjectName(QStringLiteral("label_9"));
    opacityLabel->setAlignment(Qt::AlignCenter);
    m_brushOpacity = new QSlider(Qt::Horizontal);
    m_brushOpacity->setObjectName(QStringLiteral("brushOpacity"));
    // The range equals that of a QColor alpha, so the slider value needs no scaling: 0 is fully
    // transparent, 128 about half and 255 opaque.
    m_brushOpacity->setRange(0, 255);
    opacityColumn->addWidget(opacityLabel);
    opacityColumn->addWidget(m_brushOpacity);
    column->addLayout(opacityColumn);
    boxLayout->addLayout(column);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(brushBox);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    main->addLayout(row);
    main->addSpacerItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void KwSPageSectorProperties::update()
{
    // Writes the brush before reading it back, so that the reload cannot undo the user's choice.
    updateData();
    updateWidgets();
}

void KwSPageSectorProperties::updateWidgets()
{
    if (!m_options)
        return;
    // One copy of the brush feeds all three controls; its alpha appears on the slider.
    const QBrush brush = m_options->dataSet(0).sectorBrush(m_sector);
    showItemData(m_brushStyle, int(brush.style()));
    m_brushColor->setColor(brush.color());
    m_brushOpacity->setValue(brush.color().alpha());
}

void KwSPageSectorProperties::updateData()
{
    if (!m_options)
        return;
    KwOptionDataSet &set = m_options->dataSet(0);
    QColor colour = m_brushColor->color();
    // The slider decides the opacity: whatever alpha the colour button returns is replaced here.
    colour.setAlpha(m_brushOpacity->value());
    // Without a chosen style the sector keeps the brush it is drawn with, in the new colour.
    QBrush brush = set.sectorBrush(m_sector);
    const int held = int(brush.style());
    const int style = currentItemData(m_brushStyle, held);
    // Changing only the colour keeps the brush's other properties, such as a texture, gradient or
    // transform, which a brush built from colour and style would lose. For example, a held solid
    // fill (1) with solid still chosen is recoloured, while choosing Qt::Dense4Pattern (5) builds
    // a new brush.
    if (style == held)
        brush.setColor(colour);
    else
        brush = QBrush(colour, Qt::BrushStyle(style));
    set.setSectorBrush(m_sector, brush);
}
