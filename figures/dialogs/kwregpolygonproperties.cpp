/*
 * Edits one side's mark and the number of sides of a regular polygon. load and save treat the
 * style and the count as separate optional parts, so a caller can pass either one alone. The
 * choice to mark every side is not written by save: the caller asks applyToAllSides and spreads
 * the style itself. The default is stored here through QSettings instead of through a record.
 */
#include "figures/dialogs/kwregpolygonproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/framework/kwedgestyle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

KwRegPolygonProperties::KwRegPolygonProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwRegPolygonProperties"));
    setWindowTitle(tr("Regular Polygon Properties"));
    resize(277, 230);

    auto *edge = dialogGroup("groupBox", tr("Edge "), this);
    m_midArrow = dialogCombo<KwLineMidCombo>("midArrow", edge, tr("Arrowhead on line"));
    m_midSize = dialogSlider("midSize", 1, 30, tr("Size of arrow on line"), edge);
    m_reverse = dialogCheckBox("reverseDirection", tr("Reverse Direction"), edge);
    m_allSides = dialogCheckBox("allSides", tr("Apply to All Sides"), edge);
    auto *edgeColumn = new QVBoxLayout(edge);
    edgeColumn->addWidget(m_midArrow);
    edgeColumn->addWidget(dialogLabel("label_4", tr("Size"), edge, true));
    edgeColumn->addWidget(m_midSize);
    edgeColumn->addWidget(m_reverse);
    edgeColumn->addWidget(m_allSides);

    m_sides = dialogEdit("sides", this);
    // The limits 1 and 1000000 appear again in save, which decides what is stored; change both
    // places together.
    KwNumberField::markWholeNumber(m_sides, tr("Sides"), 1, 1000000);
    auto *sidesLabel = dialogLabel("label", tr("Sides"), this);
    sidesLabel->setBuddy(m_sides);
    auto *sidesRow = new QHBoxLayout;
    sidesRow->addWidget(sidesLabel);
    sidesRow->addWidget(m_sides);
    auto *left = new QVBoxLayout;
    left->addWidget(edge);
    left->addLayout(sidesRow);

    // Set As Default at the top of the column, with no tip.
    makeButtons(true, Qt::Vertical);
    // The button exists only once makeButtons has run, so this must follow it. It is placed by
    // hand here, apart from the button box.
    setAsDefaultButton()->setToolTip(QString());
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(setAsDefaultButton());
    column->addStretch(1);
    column->addWidget(buttonBox());

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left, 1);
    layout->addLayout(column);
}

// The Apply to All Sides box is not touched, so it starts unchecked and later keeps the user's
// last choice.
void KwRegPolygonProperties::load(const KwEdgeStyle *style, const int *sides)
{
    if (style) {
        showItemData(m_midArrow, style->arrowStyle);
        m_midSize->setValue(style->arrowSize);
        m_reverse->setChecked(style->reverse);
    }
    if (sides)
        m_sides->setText(numberToText(*sides));
}

void KwRegPolygonProperties::save(KwEdgeStyle *style, int *sides)
{
    if (style) {
        style->arrowStyle = currentItemData(m_midArrow, style->arrowStyle);
        style->arrowSize = m_midSize->value();
        style->reverse = m_reverse->isChecked();
    }
    if (!sides)
        return;
    // The range is tested on the double before it is cut to an int, so the conversion cannot
    // overflow. 7.9 is stored as 7, while 0.5 is below 1 and leaves the count as it was.
    const double typed = textToNumber(m_sides->text(), true);
    // An unreadable or absurd entry keeps the count.
    if (std::isfinite(typed) && typed >= 1 && typed <= 1000000)
        *sides = int(typed);
    // Writes the count now held, not the text: if the text was refused, the earlier count becomes
    // the default.
    if (m_SetAsDefault) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("RegPoly"));
        settings.setValue(QStringLiteral("Sides"), *sides);
        settings.endGroup();
        settings.sync();
        // Clears the request, so the next save does not write the default again.
        m_SetAsDefault = false;
    }
}

bool KwRegPolygonProperties::applyToAllSides() const
{
    return m_allSides->isChecked();
}
