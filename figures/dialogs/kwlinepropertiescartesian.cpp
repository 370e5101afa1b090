#include "figures/dialogs/kwlinepropertiescartesian.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

KwLinePropertiesCartesian::KwLinePropertiesCartesian(QWidget *parent)
    : QDialog(parent), m_firstLabel(new QLabel(this)), m_first(new QLineEdit(this)),
      m_secondLabel(new QLabel(this)), m_second(new QLineEdit(this))
{
    setWindowTitle(tr("Enter Line Properties"));
    m_first->setObjectName(QStringLiteral("first"));
    m_second->setObjectName(QStringLiteral("second"));
    auto *form = new QFormLayout;
    form->addRow(m_firstLabel, m_first);
    form->addRow(m_secondLabel, m_second);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void KwLinePropertiesCartesian::setUp(const QString &firstLabel, const QString &firstText,
                                      const QString &secondLabel, const QString &secondText)
{
    m_firstLabel->setText(firstLabel);
    m_first->setText(firstText);
    m_secondLabel->setText(secondLabel);
    m_second->setText(secondText);
}

QString KwLinePropertiesCartesian::firstText() const
{
    return m_first->text();
}

QString KwLinePropertiesCartesian::secondText() const
{
    return m_second->text();
}
