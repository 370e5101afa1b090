/*
 * Edits the style of a single edge on behalf of a figure. The caller fills the controls with
 * setEdgeStyle, runs the dialog and, when it was accepted, reads them back with getEdgeStyle; no
 * pointer to the style is kept in between. The vertex button is a second way out: it emits the
 * signal that the add mode selects and then rejects, so the caller takes no style from that run.
 */
#include "figures/dialogs/kwedgeproperties.h"

#include "figures/framework/kwedgestyle.h"

#include "foundation/widgets/kwlinemidcombo.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>

KwEdgeProperties::KwEdgeProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KwEdgeProperties"));
    resize(275, 170);
    setWindowTitle(tr("Edge Properties"));

    auto *horizontal = new QHBoxLayout(this);
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(6);
    horizontal->setContentsMargins(11, 11, 11, 11);

    auto *group = new QGroupBox(tr("Edge "), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout"));
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    auto *markLayout = new QVBoxLayout;
    markLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    markLayout->setSpacing(6);

    m_midArrow = new KwLineMidCombo(group);
    m_midArrow->setObjectName(QStringLiteral("midArrow"));
    m_midArrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_midArrow->setToolTip(tr("Arrowhead on line"));
    auto *sizeLabel = new QLabel(tr("Size"), group);
    sizeLabel->setObjectName(QStringLiteral("label_4"));
    sizeLabel->setAlignment(Qt::AlignCenter);
    m_midSize = new QSlider(Qt::Horizontal, group);
    m_midSize->setObjectName(QStringLiteral("midSize"));
    // The slider clamps what it is given: an arrow size of 12 is shown, and later read back, as
    // 10, and a size of 0 as 1.
    m_midSize->setRange(1, 10);
    m_midSize->setPageStep(2);
    m_midSize->setTickPosition(QSlider::TicksAbove);
    m_midSize->setTickInterval(2);
    m_midSize->setToolTip(tr("Size of arrow on line"));
    markLayout->addWidget(m_midArrow);
    markLayout->addWidget(sizeLabel);
    markLayout->addWidget(m_midSize);
    groupLayout->addLayout(markLayout);
    m_reverse = new QCheckBox(tr("Reverse Direction"), group);
    m_reverse->setObjectName(QStringLiteral("reverseDirection"));
    groupLayout->addWidget(m_reverse);
    horizontal->addWidget(group);

    auto *side = new QVBoxLayout;
    side->setObjectName(QStringLiteral("verticalLayout_3"));
    side->setSpacing(6);
    m_vertex = new QPushButton(tr("Add Vertex"), this);
    m_vertex->setObjectName(QStringLiteral("vertex"));
    side->addWidget(m_vertex);
    // The stretching spacer keeps the vertex button at the top and OK and Cancel at the bottom.
    side->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    side->addWidget(m_buttons);
    horizontal->addLayout(side);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_vertex, &QPushButton::clicked, this, &KwEdgeProperties::vertexPressed);
    // Hidden explicitly, so showing the dialog does not bring it up; a caller that can edit
    // vertices shows it through vertexButton().
    m_vertex->hide();
}

// A null style leaves the controls as they are. A polygon passes null for an edge that has no
// style in its record.
void KwEdgeProperties::setEdgeStyle(const KwEdgeStyle *style)
{
    if (!style)
        return;
    // findData answers -1 when no item carries the style, and setting index -1 clears the
    // selection.
    m_midArrow->setCurrentIndex(m_midArrow->findData(style->arrowStyle, Qt::UserRole, Qt::MatchExactly));
    m_midSize->setValue(style->arrowSize);
    m_reverse->setChecked(style->reverse);
}

// Overwrites the three values in the caller's style and nothing else, so the caller can start from
// a copy of the edge's current style.
void KwEdgeProperties::getEdgeStyle(KwEdgeStyle *style) const
{
    if (!style)
        return;
    style->arrowStyle = m_midArrow->currentData(Qt::UserRole).toInt();
    style->arrowSize = m_midSize->value();
    style->reverse = m_reverse->isChecked();
}

void KwEdgeProperties::vertexPressed()
{
    // The mode, not the button's text, decides which signal goes out, so a caller has to change
    // the two together.
    if (m_addMode)
        emit addVertex();
    else
        emit deleteVertex();
    // Comes after the signal, so directly connected figures have changed their points by now. The
    // cancelled result keeps the caller from writing a style to an edge index that the change may
    // have shifted.
    reject();
}
