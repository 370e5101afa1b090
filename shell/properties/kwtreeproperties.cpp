/*
 * Runs a dialog with a list of titles beside a stack of pages. Each list item carries a pointer to
 * its page, which leads from a selection to the page to show. When the selection moves, the page
 * being left is stored and the one entered is loaded and remembered as current. Accepting
 * therefore stores only the current page, and edits on other pages reach their records before OK
 * is pressed.
 */
#include "shell/properties/kwtreeproperties.h"

#include "shell/properties/kwpropertiespage.h"

#include "foundation/widgets/kwscrolledform.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

KwTreeProperties::KwTreeProperties(bool showSetAsDefault, QWidget *parent)
    : KwCheckedDialog(parent),
      m_showSetAsDefault(showSetAsDefault)
{
    setObjectName(QStringLiteral("KwTreeProperties"));
    resize(421, 149);
    setSizeGripEnabled(true);
    setModal(false);
    setWindowTitle(QStringLiteral("Dialog"));

    auto *outer = new QVBoxLayout(this);
    auto *inner = new QVBoxLayout;
    inner->setSizeConstraint(QLayout::SetNoConstraint);
    auto *mainHorizontal = new QHBoxLayout;
    mainHorizontal->setObjectName(QStringLiteral("mainHorizontal"));

    m_tree = new QListWidget(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    m_tree->setMinimumWidth(150);
    m_tree->setMaximumWidth(250);
    m_tree->setEditTriggers(QAbstractItemView::CurrentChanged);
    m_tree->setDropIndicatorShown(true);
    m_tree->setAlternatingRowColors(false);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_tree->setIconSize(QSize(0, 0));

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The largest page decides the dialog's size; on a screen too small for it the pages
    // scroll, and the buttons below them stay in view.
    m_pageArea = new KwScrolledForm(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pageArea->setWidget(m_stackedWidget);

    mainHorizontal->addWidget(m_tree);
    mainHorizontal->addWidget(m_pageArea);
    inner->addLayout(mainHorizontal);
    outer->addLayout(inner);

    auto *bottom = new QHBoxLayout;
    bottom->setSizeConstraint(QLayout::SetFixedSize);
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    m_applyButton = new QPushButton(tr("Apply"), this);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(m_setAsDefault);
    bottom->addWidget(m_applyButton);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(m_buttonBox);
    outer->addLayout(bottom);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwTreeProperties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &KwTreeProperties::reject);
    // Connected before any page exists, which is why addPage has to block the list's signals.
    connect(m_tree, &QListWidget::currentItemChanged, this, &KwTreeProperties::currentItemChanged);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwTreeProperties::setAsDefault);
    m_setAsDefault->setVisible(showSetAsDefault);
}

KwTreeProperties::~KwTreeProperties() = default;

void KwTreeProperties::showEvent(QShowEvent *event)
{
    // The fitting waits for the first show because the constructor runs before any page has been
    // added. Later shows skip it and keep the size the dialog has by then.
    if (!m_fitted) {
        m_fitted = true;
        KwScrolledForm::fitToScreen(this);
    }
    QDialog::showEvent(event);
}

void KwTreeProperties::addPage(const QString &title, KwPropertiesPage *page)
{
    if (!page)
        return;
    // The stack becomes the page's parent and so owns it.
    m_stackedWidget->addWidget(page);
    // Brings the page to the front but does not enter it: its controls are not loaded and
    // m_currentPage stays as it was. That takes showPage or a selection in the list.
    m_stackedWidget->setCurrentWidget(page);
    m_pages.append(page);
    auto *item = new QListWidgetItem(title);
    // Stored as a QObject pointer because pageOf reads exactly that type back.
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject *>(page)));
    // Adding the item must not run currentItemChanged before the page is in place.
    const QSignalBlocker blocker(m_tree);
    m_tree->addItem(item);
}

void KwTreeProperties::showPage(KwPropertiesPage *page)
{
    if (!page)
        return;
    // Selecting another row emits currentItemChanged, which stores the old page and loads the new
    // one. A row that is already current emits nothing, so the handler is then called directly,
    // without a previous item and so without storing a page.
    for (int row = 0; row < m_tree->count(); ++row) {
        if (pageOf(m_tree->item(row)) == page) {
            // The first item added may already be current without having been entered.
            if (m_tree->currentRow() == row && m_currentPage != page)
                currentItemChanged(m_tree->item(row), nullptr);
            else
                m_tree->setCurrentRow(row);
            break;
        }
    }
    // Needed even when the row was already current: if a first page has been entered and addPage
    // then puts a second in front, selecting the first row again changes nothing, and this line
    // brings the first page back.
    m_stackedWidget->setCurrentWidget(page);
    page->setDefaultFocus();
}

// Does nothing until a page has been entered, since m_currentPage is set only then.
void KwTreeProperties::updateCurrentPage()
{
    if (m_currentPage)
        m_currentPage->update();
}

void KwTreeProperties::updateDefaultsOfCurrentPage()
{
    if (m_currentPage)
        m_currentPage->updateDefaults();
}

void KwTreeProperties::accept()
{
    // When this fails the dialog stays open and the page is not stored.
    if (!numberFieldsRead())
        return;
    // Stored before QDialog::accept(), which emits accepted(), so that whoever handles the signal
    // finds the record filled.
    updateCurrentPage();
    QDialog::accept();
}

void KwTreeProperties::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The page being left is stored before the other is loaded, so a page that edits the same
    // record shows the new values. On the first entry there is no previous item and nothing is
    // stored.
    if (KwPropertiesPage *page = pageOf(previous))
        page->update();
    // Without a current item the last page stays the current one, and accept still stores it.
    if (KwPropertiesPage *page = pageOf(current)) {
        m_stackedWidget->setCurrentWidget(page);
        page->updateWidgets();
        m_currentPage = page;
    }
}

void KwTreeProperties::revealField(QWidget *field)
{
    // The page holding the field has to be in front before the base class reveals the field.
    // Switching goes through showPage, so the page being left is stored. A field outside the pages
    // goes straight to the base class.
    for (KwPropertiesPage *page : qAsConst(m_pages)) {
        if (page->isAncestorOf(field)) {
            if (page != m_currentPage)
                showPage(page);
            break;
        }
    }
    KwCheckedDialog::revealField(field);
}

// Gives nullptr for no item and for an object that is not a KwPropertiesPage. The item holds a
// plain pointer, so a page must live as long as its item.
KwPropertiesPage *KwTreeProperties::pageOf(const QListWidgetItem *item)
{
    if (!item)
        return nullptr;
    return qobject_cast<KwPropertiesPage *>(item->data(Qt::UserRole).value<QObject *>());
}
