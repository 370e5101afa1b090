#include "figures/dialogs/kwdimensionproperties.h"

#include "figures/marks/kweditdatadimension.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

KwDimensionProperties::KwDimensionProperties(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Dimension Properties"));
    auto *form = new QFormLayout(this);
    m_showMeasurement = new QCheckBox(tr("Show measurement"), this);
    m_withUnits = new QCheckBox(tr("With units"), this);
    m_inLine = new QCheckBox(tr("Measurement in line"), this);
    m_extensionLines = new QCheckBox(tr("Show extension lines"), this);
    m_decimals = new QSpinBox(this);
    m_decimals->setRange(0, 10);
    m_info = new QLineEdit(this);
    m_equationMode = new QComboBox(this);
    m_equationMode->addItems({tr("Text"), tr("Equation"), tr("Text with equations")});
    m_arrowType = new QSpinBox(this);
    m_arrowType->setRange(0, KwArrowMark1::lastStyle);
    m_arrowSize = new QSpinBox(this);
    m_arrowSize->setRange(0, 255);
    form->addRow(m_showMeasurement);
    form->addRow(m_withUnits);
    form->addRow(m_inLine);
    form->addRow(m_extensionLines);
    form->addRow(tr("Decimal places"), m_decimals);
    form->addRow(tr("Text"), m_info);
    form->addRow(tr("Text type"), m_equationMode);
    form->addRow(tr("Arrow style"), m_arrowType);
    form->addRow(tr("Arrow size"), m_arrowSize);
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    connect(m_setAsDefault, &QPushButton::clicked, this, [this] { m_defaultRequested = true; });
    form->addRow(m_setAsDefault);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void KwDimensionProperties::fill(const KwEditDataDimension *r)
{
    m_showMeasurement->setChecked(r->ShowMeasurement);
    m_withUnits->setChecked(r->WithUnits);
    m_inLine->setChecked(r->MeasurementInLine);
    m_extensionLines->setChecked(r->ShowExtensionLines);
    m_decimals->setValue(r->DecimalPlaces);
    m_info->setText(r->Info);
    m_equationMode->setCurrentIndex(r->EquationMode >= 0 && r->EquationMode <= 2 ? r->EquationMode
                                                                                 : 0);
    m_arrowType->setValue(r->ArrowType);
    m_arrowSize->setValue(r->ArrowSize);
}

void KwDimensionProperties::store(KwEditDataDimension *r)
{
    r->ShowMeasurement = m_showMeasurement->isChecked();
    r->WithUnits = m_withUnits->isChecked();
    r->MeasurementInLine = m_inLine->isChecked();
    r->ShowExtensionLines = m_extensionLines->isChecked();
    r->DecimalPlaces = m_decimals->value();
    r->Info = m_info->text();
    r->EquationMode = m_equationMode->currentIndex();
    r->ArrowType = m_arrowType->value();
    r->ArrowSize = quint8(m_arrowSize->value());
    if (m_defaultRequested)
        r->saveDefaults();
}
