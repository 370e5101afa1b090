#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

#include <QtCore/QList>

class KwPropertiesPage;
class KwScrolledForm;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The dialog of every options tree: page titles on the left, the pages stacked on the
// right, "Set As Default", "Apply", OK and Cancel. Leaving a page commits it, entering a
// page reloads it. The pages scroll where the screen is smaller than the largest of them.
// Derived dialogs add their pages in display order, override accept()
// and setAsDefault(), and connect "Apply" themselves when they show it. OK stores nothing
// while a number typed into a page cannot be read (KwCheckedDialog): a derived accept()
// asks numberFieldsRead() first.
class KwTreeProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    KwTreeProperties(bool showSetAsDefault, QWidget *parent = nullptr);
    ~KwTreeProperties() override;

    // The page becomes a child of the stack; its title's item holds it in Qt::UserRole.
    void addPage(const QString &title, KwPropertiesPage *page);
    virtual void showPage(KwPropertiesPage *page);

    void updateCurrentPage();
    void updateDefaultsOfCurrentPage();

    KwPropertiesPage *currentPage() const { return m_currentPage; }
    const QList<KwPropertiesPage *> &pages() const { return m_pages; }
    bool showsSetAsDefault() const { return m_showSetAsDefault; }

    QListWidget *tree() const { return m_tree; }
    QStackedWidget *stackedWidget() const { return m_stackedWidget; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }
    QPushButton *applyButton() const { return m_applyButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    void accept() override;
    virtual void setAsDefault() = 0;
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    // The first show opens the dialog at its pages' own size, within the screen.
    void showEvent(QShowEvent *event) override;
    // The page that holds the field is entered first.
    void revealField(QWidget *field) override;

private:
    static KwPropertiesPage *pageOf(const QListWidgetItem *item);

    QListWidget *m_tree = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    KwScrolledForm *m_pageArea = nullptr;
    bool m_fitted = false;
    QPushButton *m_setAsDefault = nullptr;
    QPushButton *m_applyButton = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    KwPropertiesPage *m_currentPage = nullptr;
    bool m_showSetAsDefault = false;
    QList<KwPropertiesPage *> m_pages;
};
