#pragma once

#include "shell/mainwindow/kwproductidentity.h"

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The about box: program icon, "Kw Draw - V7.002.3", the maker's details and contact
// links. The window title is the product name and its major version.
class KwAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KwAboutDialog(const KwProductIdentity &product, QWidget *parent = nullptr);

    static QString versionLine(const KwProductIdentity &product);

    QLabel *icon() const { return m_icon; }
    QLabel *product() const { return m_product; }
    QGroupBox *contactBox() const { return m_contact; }
    QPushButton *okButton() const { return m_ok; }

private:
    QLabel *m_icon = nullptr;
    QLabel *m_product = nullptr;
    QGroupBox *m_contact = nullptr;
    QPushButton *m_ok = nullptr;
};
