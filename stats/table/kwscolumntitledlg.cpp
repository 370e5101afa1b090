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
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    verticalLayout->addWidget(lineEdit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    lineEdit->setText(title);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString KwSColumnTitleDlg::title() const
{
    return lineEdit->text();
}
