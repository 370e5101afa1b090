/*
 * Builds the about dialog of whichever program is running: the product identity passed in supplies
 * the title and version line, while the product tables supply the ownership, address and icon
 * texts. The constructor does all the work once, creating the widgets first and then stacking them
 * from top to bottom. Both links, web page and mail, come from one helper that hands clicks to the
 * shared opener. Widgets are parented to the dialog or its group box, so Qt deletes them with it.
 */
#include "shell/dialogs/kwaboutdialog.h"

#include "foundation/seams/kwurlopener.h"
#include "foundation/util/kwproducttables.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const supportAddress = "support@norvane.com";

QLabel *linkLabel(const QString &href, const QString &text, QWidget *parent)
{
    // Escaping keeps a quote or ampersand in href from breaking the tag. Both texts go into a
    // single arg call, so a "%2" inside href, as in "%20", is not taken for the second
    // placeholder.
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(href.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    // The links go through the one opener of addresses rather than the label's own.
    label->setOpenExternalLinks(false);
    // The label is also the context object, so the connection ends with it.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { KwUrlOpener::open(QUrl(link)); });
    return label;
}
} // namespace

QString KwAboutDialog::versionLine(const KwProductIdentity &product)
{
    // The minor version is padded with zeros to three digits: major 7, minor 5, build 1234 gives
    // "V7.005.1234" after the name.
    return QStringLiteral("%1 - V%2.%3.%4")
        .arg(product.name())
        .arg(product.majorVersion())
        .arg(product.minorVersion(), 3, 10, QLatin1Char('0'))
        .arg(product.buildNumber());
}

KwAboutDialog::KwAboutDialog(const KwProductIdentity &product, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(product.name() + QLatin1Char(' ') + QString::number(product.majorVersion()));
    auto *layout = new QVBoxLayout(this);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setMinimumSize(32, 32);
    m_icon->setMaximumSize(48, 48);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without the icon file the program's window icon stands in, when it has one.
    const KwProduct::AboutTexts &texts = KwProduct::aboutTexts();
    // A path relative to the working folder, as the installer leaves it beside the program.
    const QString iconPath = texts.iconFile;
    const QIcon programIcon = QFile::exists(iconPath) ? QIcon(iconPath) : QApplication::windowIcon();
    // With neither icon the label stays empty, but its minimum size still holds the space.
    if (!programIcon.isNull())
        m_icon->setPixmap(programIcon.pixmap(32, 32));

    m_product = new QLabel(versionLine(product), this);
    m_product->setObjectName(QStringLiteral("product"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(17);
    font.setBold(true);
    m_product->setFont(font);
    QPalette palette = m_product->palette();
    const QColor green(20, 132, 3);
    // Each colour group is set separately; setting Active alone would let the text change colour
    // when the window loses focus.
    palette.setColor(QPalette::Active, QPalette::WindowText, green);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, green);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    m_product->setPalette(palette);

    auto *details = new QLabel(QStringLiteral("  ") + texts.ownership, this);

    m_contact = new QGroupBox(tr("Norvane Software"), this);
    m_contact->setObjectName(QStringLiteral("groupBox_2"));
    auto *contact = new QVBoxLayout(m_contact);
    const QStringList lines = {texts.addressBox, texts.addressTown, texts.addressCountry,
                               texts.voicemail, texts.fax};
    for (const QString &line : lines)
        contact->addWidget(new QLabel(line, m_contact));
    const QUrl site = KwProduct::webPageUrl(KwProduct::WebPage::Home);
    // Only the host is shown, while the link carries the full address.
    contact->addWidget(linkLabel(site.toString(), site.host(), m_contact));
    const QString mail = QString::fromLatin1(supportAddress);
    contact->addWidget(linkLabel(QStringLiteral("mailto:") + mail, mail, m_contact));

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));

    layout->addWidget(m_icon);
    layout->addWidget(m_product);
    layout->addWidget(details);
    layout->addWidget(m_contact);
    layout->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}
