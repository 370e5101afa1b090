#pragma once

#include "shell/mainwindow/kwproductidentity.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

// Tells the user that a newer version is offered, with buttons that open the download
// page and the what's-new page in the browser. Neither button closes the dialog.
class KwUpdateAvailableDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwUpdateAvailableDlg(const KwProductIdentity &product, QWidget *parent = nullptr);

    // "Current Version 7.002   -  New Version  7.003": both minors three digits wide.
    void setVersions(int major, int minor);
    // The addresses come from the version page: only http and https are ever opened.
    void setUrls(const QString &downloadUrl, const QString &whatsNewUrl);
    QString downloadUrl() const { return m_downloadUrl; }
    QString whatsNewUrl() const { return m_whatsNewUrl; }
    // Turns the dialog into the notice of a new major version.
    void showMajorNotice(int major);

    QLabel *heading() const { return m_label; }
    QLabel *newVersionLabel() const { return m_newVersion; }
    QLabel *versionCompareLabel() const { return m_versionCompare; }
    QLabel *closeFirstLabel() const { return m_closeFirst; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *whatsNewButton() const { return m_whatsNew; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void download();
    void whatsNew();

private:
    KwProductIdentity m_product;
    QString m_downloadUrl;
    QString m_whatsNewUrl;
    QLabel *m_label = nullptr;
    QLabel *m_newVersion = nullptr;
    QLabel *m_versionCompare = nullptr;
    QLabel *m_closeFirst = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_whatsNew = nullptr;
    QPushButton *m_ok = nullptr;
};
