/*
 * Supplies the OK / Cancel box and the Set As Default request of the figure dialogs. A derived
 * dialog makes the buttons once while it builds its layout, and ends its save with
 * consumeDefaultRequest on the record just written. One flag links the two: the button sets it and
 * consuming clears it.
 */
#include "figures/dialogs/kwfiguredialog.h"

#include "figures/framework/kweditdata.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

KwFigureDialog::KwFigureDialog(QWidget *parent) : KwCheckedDialog(parent) {}

void KwFigureDialog::setAsDefault()
{
    m_SetAsDefault = true;
    KwDialogs::instance()->beep();
}

void KwFigureDialog::makeButtons(bool withDefault, Qt::Orientation orientation)
{
    if (withDefault) {
        m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
        m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
        m_setAsDefaultButton->setToolTip(
            tr("Set the current properties as a default for future figures "));
        // Push buttons in a dialog are auto-default otherwise, and Enter in a field could then
        // press this one in place of OK.
        m_setAsDefaultButton->setAutoDefault(false);
        connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwFigureDialog::setAsDefault);
    }
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, orientation, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QVBoxLayout *KwFigureDialog::buttonColumn(bool withDefault)
{
    // Comes first because the column lays out the buttons made here.
    makeButtons(withDefault, Qt::Vertical);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    // Without the default button its pointer stays null and must not be added.
    if (withDefault) {
        column->addWidget(m_setAsDefaultButton);
        column->addStretch(1);
    }
    column->addWidget(m_buttonBox);
    return column;
}

QHBoxLayout *KwFigureDialog::buttonRow()
{
    makeButtons(true, Qt::Horizontal);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_buttonBox);
    row->addStretch(1);
    row->addWidget(m_setAsDefaultButton);
    return row;
}

void KwFigureDialog::consumeDefaultRequest(KwEditData *record)
{
    // A null record leaves the request pending.
    if (!m_SetAsDefault || !record)
        return;
    record->saveDefaults();
    m_SetAsDefault = false;
}
