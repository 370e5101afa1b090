#include "figures/dialogs/kwregpolygonproperties.h"

#include "figures/framework/kwedgestyle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlinemidcombo.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <cmath>

KwRegPolygonProperties::KwRegPolygonProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KwRegPolygonProperties"));
    setWindowTitle(tr("Regular Polygon Properties"));
    auto *form = new QFormLayout(this);
    m_midArrow = new KwLineMidCombo(this);
    m_midArrow->setObjectName(QStringLiteral("midArrow"));
    m_midSize = new QSlider(Qt::Horizontal, this);
    m_midSize->setObjectName(QStringLiteral("midSize"));
    m_midSize->setRange(1, 10);
    m_reverse = new QCheckBox(tr("Reverse Direction"), this);
    m_reverse->setObjectName(QStringLiteral("reverseDirection"));
    m_sides = new QLineEdit(this);
    m_sides->setObjectName(QStringLiteral("sides"));
    m_allSides = new QCheckBox(tr("Apply to All Sides"), this);
    m_allSides->setObjectName(QStringLiteral("allSides"));
    auto *defaults = new QPushButton(tr("Set As Default"), this);
    defaults->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    form->addRow(tr("Arrowhead on line"), m_midArrow);
    form->addRow(tr("Size"), m_midSize);
    form->addRow(m_reverse);
    form->addRow(tr("Sides"), m_sides);
    form->addRow(m_allSides);
    form->addRow(defaults);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, &KwRegPolygonProperties::setAsDefault);
}

void KwRegPolygonProperties::fill(const KwEdgeStyle *style, const int *sides)
{
    if (style) {
        m_midArrow->setCurrentIndex(m_midArrow->findData(style->arrowStyle));
        m_midSize->setValue(style->arrowSize);
        m_reverse->setChecked(style->reverse);
    }
    if (sides)
        m_sides->setText(numberToText(*sides));
}

void KwRegPolygonProperties::readBack(KwEdgeStyle *style, int *sides)
{
    if (style) {
        style->arrowStyle = m_midArrow->currentData().toInt();
        style->arrowSize = m_midSize->value();
        style->reverse = m_reverse->isChecked();
    }
    if (!sides)
        return;
    const double typed = textToNumber(m_sides->text(), true);
    // An unreadable or absurd entry keeps the count.
    if (std::isfinite(typed) && typed >= 1 && typed <= 1000000)
        *sides = int(typed);
    if (m_defaultRequested) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("RegPoly"));
        settings.setValue(QStringLiteral("Sides"), *sides);
        settings.endGroup();
        settings.sync();
        m_defaultRequested = false;
    }
}

bool KwRegPolygonProperties::applyToAllSides() const
{
    return m_allSides->isChecked();
}
