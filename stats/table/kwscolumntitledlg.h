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

    QVBoxLayout *verticalLayout = nullptr;
    QLineEdit *lineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
