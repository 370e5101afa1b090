#include "figures/dialogs/kwfiguredialog.h"

#include "figures/framework/kweditdata.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

KwFigureDialog::KwFigureDialog(QWidget *parent) : QDialog(parent) {}

void KwFigureDialog::setAsDefault()
{
    m_SetAsDefault = true;
    KwDialogs::instance()->beep();
}

QVBoxLayout *KwFigureDialog::buttonColumn(bool withDefault)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    if (withDefault) {
        m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
        m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
        m_setAsDefaultButton->setToolTip(
            tr("Set the current properties as a default for future figures "));
        m_setAsDefaultButton->setAutoDefault(false);
        connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwFigureDialog::setAsDefault);
        column->addWidget(m_setAsDefaultButton);
        column->addStretch(1);
    }
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Vertical, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(m_buttonBox);
    return column;
}

void KwFigureDialog::consumeDefaultRequest(KwEditData *record)
{
    if (!m_SetAsDefault || !record)
        return;
    record->saveDefaults();
    m_SetAsDefault = false;
}
