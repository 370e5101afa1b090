#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLineEdit;
class QVBoxLayout;

// Edits a column's title for the data table's "Title" command.
class KwSColumnTitleDlg : public QDialog
{
    Q_OBJECT

public:
    KwSColumnTitleDlg(const QString &title, QWidget *parent = nullptr);

    QString title() const;

    // The form's widgets, by the names the form gives them.
    QVBoxLayout *verticalLayout() const { return m_verticalLayout; }
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QVBoxLayout *m_verticalLayout = nullptr;
    QLineEdit *m_lineEdit = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
