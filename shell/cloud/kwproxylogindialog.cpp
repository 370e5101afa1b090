/*
 * Builds the login form once, in the constructor, and wires its buttons to QDialog's accept and
 * reject; the caller then reads the two fields through the getters.
 */
#include "shell/cloud/kwproxylogindialog.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

KwProxyLoginDialog::KwProxyLoginDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Proxy Authentication"));
    resize(385, 150);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Enter your username and password for authentication."), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    // Made without a parent: addLayout below hands it to the outer layout, which then owns it.
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto *userLabel = new QLabel(tr("Username"), this);
    userLabel->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(userLabel, 0, 0);
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    grid->addWidget(m_username, 0, 1);
    auto *passwordLabel = new QLabel(tr("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(passwordLabel, 1, 0);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    // Masks the display only; text() still returns the characters typed.
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 1, 1);
    layout->addLayout(grid);
    // Takes up the spare height when the dialog is enlarged, so the label and the fields stay
    // together above it.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Reads the field as it stands, after Cancel as well as after OK, so the caller must check the
// dialog's result first.
QString KwProxyLoginDialog::userName() const
{
    return m_username->text();
}

QString KwProxyLoginDialog::password() const
{
    return m_password->text();
}
