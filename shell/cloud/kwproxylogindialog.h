#pragma once

#include <QtWidgets/QDialog>

class QLineEdit;

// The login a proxy asks for: user name and password (shown masked), OK and Cancel.
// Made only when a proxy asks and no stored login answers, so a start builds none.
class KwProxyLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KwProxyLoginDialog(QWidget *parent = nullptr);

    QString userName() const;
    QString password() const;

private:
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
};
