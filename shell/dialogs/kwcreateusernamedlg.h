#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

// Asks for the user name that marks the user's graphics on the maker's cloud store.
class KwCreateUsernameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwCreateUsernameDlg(QWidget *parent = nullptr);

    QString userName() const;
    void setUserName(const QString &name);

    QLineEdit *userNameEdit() const { return m_userName; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_userName = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
