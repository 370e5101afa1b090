#include "figures/dialogs/kwcircleproperties.h"

#include "figures/circles/kweditdatacircle.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

KwCircleProperties::KwCircleProperties(QWidget *parent)
    : QDialog(parent), m_centreMark(new KwPointStyleCombo(this)), m_size(new QSpinBox(this)),
      m_setAsDefault(new QPushButton(tr("Set As Default"), this))
{
    setObjectName(QStringLiteral("KwCircleProperties"));
    setWindowTitle(tr("Circle Properties"));
    m_centreMark->addNoneItem();
    m_centreMark->setObjectName(QStringLiteral("centreMark"));
    m_size->setObjectName(QStringLiteral("centreSize"));
    // Stored sizes of old files reach 3 x 255; the box must show them unclipped.
    m_size->setRange(0, 1000);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("Centre Mark"), m_centreMark);
    form->addRow(tr("Size"), m_size);
    form->addRow(m_setAsDefault);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwCircleProperties::setAsDefault);
}

void KwCircleProperties::fill(const KwEditDataCircle &record)
{
    const int item = m_centreMark->findData(record.m_CentreMark);
    m_centreMark->setCurrentIndex(item < 0 ? 0 : item);
    m_size->setValue(record.m_Size / 10);
}

void KwCircleProperties::apply(KwEditDataCircle &record) const
{
    record.m_CentreMark = m_centreMark->currentData().toInt();
    record.m_Size = m_size->value() * 10;
}

void KwCircleProperties::setAsDefault()
{
    // The "Circle" group holds only these two values.
    KwEditDataCircle defaults;
    apply(defaults);
    defaults.saveDefaults();
    KwDialogs::instance()->beep();
}
