#include "figures/dialogs/kwroundrectproperties.h"

#include "figures/framework/kwunitvariable.h"
#include "figures/lines/kweditdatarect.h"

#include "foundation/units/kwlength.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

KwRoundRectProperties::KwRoundRectProperties(QWidget *parent)
    : QDialog(parent), m_radius(new QLineEdit(this)),
      m_setAsDefault(new QPushButton(tr("Set As Default"), this))
{
    setWindowTitle(tr("Rounded Rectangle Properties"));
    m_radius->setObjectName(QStringLiteral("radius"));
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    connect(m_setAsDefault, &QPushButton::clicked, this, [this] { m_defaultRequested = true; });
    auto *form = new QFormLayout;
    form->addRow(tr("Radius"), m_radius);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(m_setAsDefault, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void KwRoundRectProperties::fill(const KwEditDataRoundRect *record)
{
    if (!record)
        return;
    KwLength length(measurementLengthUnit());
    m_radius->setText(length.setValue(record->m_Radius));
}

void KwRoundRectProperties::store(KwEditDataRoundRect *record)
{
    if (!record)
        return;
    KwLength length(measurementLengthUnit());
    length.setText(m_radius->text());
    // An unreadable text keeps the radius.
    const double value = length.value();
    if (value >= 0.0 && value < 1e9)
        record->m_Radius = int(value);
    if (m_defaultRequested) {
        record->saveDefaults();
        m_defaultRequested = false;
    }
}
