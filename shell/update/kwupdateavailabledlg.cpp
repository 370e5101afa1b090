/*
 * Builds the update notice in code and fills it in stages. The constructor lays out the widgets
 * and connects the buttons; setVersions() and setUrls() then supply the details of the offer, and
 * showMajorNotice() rewrites some of the texts for a new major version. Until those setters have
 * run, the comparison label shows raw %1 to %4 markers and both addresses are empty, so they
 * belong before the dialog is shown.
 */
#include "shell/update/kwupdateavailabledlg.h"

#include "foundation/seams/kwurlopener.h"

#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {
// Pads with leading zeros to three digits, so 2 gives 002; a longer number such as 1234 is not
// cut.
QString threeDigits(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QLabel *centredLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *largeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    button->setFont(font);
    return button;
}
} // namespace

KwUpdateAvailableDlg::KwUpdateAvailableDlg(const KwProductIdentity &product, QWidget *parent)
    : QDialog(parent)
    , m_product(product)
{
    setWindowTitle(tr("Update Available"));
    // A starting size only; the layout can hold the dialog larger when translated texts need more
    // room.
    resize(291, 223);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    m_label = centredLabel(QStringLiteral("label"), tr("Update Available"), this);
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSize(21);
    headingFont.setBold(true);
    m_label->setFont(headingFont);
    // palette() gives a copy, so nothing changes until setPalette(). Active and Inactive get the
    // same green, or the heading would change colour when the window loses focus.
    QPalette palette = m_label->palette();
    const QColor green(20, 132, 3);
    palette.setColor(QPalette::Active, QPalette::WindowText, green);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, green);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    m_label->setPalette(palette);

    m_newVersion = centredLabel(QStringLiteral("newVersion"),
                                tr("A new version of %1 is available for download.").arg(product.name()),
                                this);
    m_versionCompare = centredLabel(QStringLiteral("versionCompare"),
                                    tr("Current Version %1.%2   -  New Version  %3.%4"), this);
    QFont bold = m_versionCompare->font();
    bold.setBold(true);
    m_versionCompare->setFont(bold);
    m_download = largeButton(QStringLiteral("download"), tr("Download %1").arg(product.name()), this);
    m_whatsNew = largeButton(QStringLiteral("whatsNew"), tr("What's New?"), this);
    m_closeFirst = centredLabel(QStringLiteral("closeFirst"),
                                tr("Close %1 BEFORE installing downloaded updates.").arg(product.name()),
                                this);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));

    layout->addWidget(m_label);
    layout->addWidget(m_newVersion);
    layout->addWidget(m_versionCompare);
    // This spacer and the one below share the spare height, which keeps the buttons and the
    // closing line together between them.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_download);
    layout->addWidget(m_whatsNew);
    layout->addWidget(m_closeFirst);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_ok);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_download, &QPushButton::clicked, this, &KwUpdateAvailableDlg::download);
    connect(m_whatsNew, &QPushButton::clicked, this, &KwUpdateAvailableDlg::whatsNew);
}

void KwUpdateAvailableDlg::setVersions(int major, int minor)
{
    // Each arg() call fills the lowest marker left, so the order must stay running major, running
    // minor, offered major, offered minor: 7, 2, 7 and 3 give 7.002 and 7.003.
    m_versionCompare->setText(tr("Current Version %1.%2   -  New Version  %3.%4")
                                  .arg(m_product.majorVersion())
                                  .arg(threeDigits(m_product.minorVersion()))
                                  .arg(major)
                                  .arg(threeDigits(minor)));
}

void KwUpdateAvailableDlg::setUrls(const QString &downloadUrl, const QString &whatsNewUrl)
{
    m_downloadUrl = downloadUrl;
    m_whatsNewUrl = whatsNewUrl;
}

void KwUpdateAvailableDlg::showMajorNotice(int major)
{
    // Changes only the heading, the message and the closing line; the version comparison and the
    // addresses still come from setVersions() and setUrls().
    m_label->setText(tr("%1 %2 Available").arg(m_product.name()).arg(major));
    m_newVersion->setText(tr("A new MAJOR version update is available for download"));
    m_closeFirst->setText(tr("Please note that is a paid upgrade for perpetual license holders"));
}

void KwUpdateAvailableDlg::download()
{
    // The address is parsed at the click, not in setUrls(). Tolerant mode corrects small mistakes
    // such as a space in it.
    KwUrlOpener::openWeb(QUrl(m_downloadUrl, QUrl::TolerantMode));
}

void KwUpdateAvailableDlg::whatsNew()
{
    KwUrlOpener::openWeb(QUrl(m_whatsNewUrl, QUrl::TolerantMode));
}
