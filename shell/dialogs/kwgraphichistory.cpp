/*
 * Fills a two-level tree, one fixed top entry with a child for each stored graphic, and gives back
 * the identifier of the current row. The caller adds the rows with addGraphic(), calls
 * finishList() once they are in, runs the dialog and reads selectedID(). The identifier travels in
 * the item's data, so row texts may repeat without confusing two graphics.
 */
#include "shell/dialogs/kwgraphichistory.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

KwGraphicHistory::KwGraphicHistory(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("History"));
    resize(359, 469);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    QFont font = m_list->font();
    font.setPointSize(9);
    m_list->setFont(font);
    m_list->setHeaderHidden(true);
    m_list->header()->setDefaultSectionSize(100);
    m_list->header()->setMinimumSectionSize(39);
    m_list->header()->setHighlightSections(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setAutoScrollMargin(10);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setIndentation(10);
    m_list->setIconSize(QSize(100, 66));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree is passed as parent, which makes this a top-level item owned by the tree; clearing
    // the tree would leave m_graphics dangling.
    m_graphics = new QTreeWidgetItem(m_list, QStringList(tr("Graphics")));

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_list);
    layout->addWidget(m_buttonBox);

    // A double click on the "Graphics" entry accepts as well, so a caller must expect an empty
    // selectedID() after acceptance.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            &KwGraphicHistory::onCustomContextMenu);
}

void KwGraphicHistory::addGraphic(const QString &id, const QString &text, const QImage *thumbnail)
{
    auto *item = new QTreeWidgetItem(m_graphics, QStringList(text));
    item->setToolTip(0, id);
    item->setData(0, Qt::UserRole, id);
    if (thumbnail)
        item->setIcon(0, QIcon(QPixmap::fromImage(*thumbnail)));
}

// Call it after the last addGraphic(): an entry found empty is hidden, and nothing here shows it
// again.
void KwGraphicHistory::finishList()
{
    bool expanded = false;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *entry = m_list->topLevelItem(i);
        if (entry->childCount() == 0) {
            entry->setHidden(true);
        } else if (!expanded) {
            entry->setExpanded(true);
            expanded = true;
        }
    }
}

QString KwGraphicHistory::selectedID() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // The "Graphics" entry was given no user-role data, and an invalid QVariant converts to an
    // empty string.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void KwGraphicHistory::onCustomContextMenu(const QPoint &)
{
    // The list offers no menu: deleteID() is there for a window that adds one.
}
