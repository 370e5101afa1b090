/*
 * Lays out one text field with an explanation below it and an OK and Cancel pair, and passes the
 * field's text in and out unchanged. The dialog keeps no name of its own: the line edit is the
 * only state, so a caller presets it with setUserName(), runs the dialog and reads userName()
 * afterwards. Nothing here checks the text, so an empty name can be accepted too.
 */
#include "shell/dialogs/kwcreateusernamedlg.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

KwCreateUsernameDlg::KwCreateUsernameDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Create/Enter A Username"));
    auto *layout = new QVBoxLayout(this);

    auto *group = new QGroupBox(tr("User Name"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_userName = new QLineEdit(group);
    m_userName->setObjectName(QStringLiteral("userName"));
    auto *explanation = new QLabel(
        tr("We use this user name to help identify graphics on our central server. It should "
           "be unique to you but you should use the same user name on every computer you use. "
           "You can use our suggested name or a name of your own."),
        group);
    explanation->setWordWrap(true);
    groupLayout->addWidget(m_userName);
    groupLayout->addWidget(explanation);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    // The expanding spacer takes the spare width, which keeps both buttons at the right edge.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Rejecting leaves the typed text in the field, so a caller has to look at the dialog's result
    // before using userName().
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString KwCreateUsernameDlg::userName() const
{
    return m_userName->text();
}

void KwCreateUsernameDlg::setUserName(const QString &name)
{
    m_userName->setText(name);
}
