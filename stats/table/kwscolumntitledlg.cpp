/*
 * Builds a small modal form with one text field, filled with the given title, and OK and Cancel
 * buttons.
 */
#include "stats/table/kwscolumntitledlg.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

KwSColumnTitleDlg::KwSColumnTitleDlg(const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KwSColumnTitleDlg"));
    resize(196, 79);
    setWindowTitle(tr("Column Title"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(11, 11, 11, 11);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_verticalLayout->addWidget(m_lineEdit);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_verticalLayout->addWidget(m_buttonBox);
    m_lineEdit->setText(title);
    // OK and Cancel only set the dialog's result and close it; neither touches the text.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString KwSColumnTitleDlg::title() const
{
    // Returns the field as it stands, untrimmed and possibly empty, even after Cancel, so the
    // caller must check the dialog's result before using it.
    return m_lineEdit->text();
}
