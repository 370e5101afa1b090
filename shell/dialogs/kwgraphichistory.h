#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QImage;
class QTreeWidget;
class QTreeWidgetItem;

// Lists stored graphics under one "Graphics" entry, each with its date, its thumbnail as
// icon and its identifier as tool tip and item data. A double click accepts at once.
class KwGraphicHistory : public QDialog
{
    Q_OBJECT

public:
    explicit KwGraphicHistory(QWidget *parent = nullptr);

    // No icon when thumbnail is null.
    void addGraphic(const QString &id, const QString &text, const QImage *thumbnail);
    // Expands the first entry with children and hides every entry without any.
    void finishList();
    // The current item's identifier; empty for none or for the "Graphics" entry.
    QString selectedID() const;

    QTreeWidget *list() const { return m_list; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QTreeWidgetItem *graphicsEntry() const { return m_graphics; }

public slots:
    void onCustomContextMenu(const QPoint &pos);

signals:
    void deleteID(const QString &id);

private:
    QTreeWidget *m_list = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QTreeWidgetItem *m_graphics = nullptr;
};
