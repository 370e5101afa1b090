#pragma once

#include <QtWidgets/QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QWidget;

// Types one column formula, previewed as an equation (the label and the formula as one
// text) on every repaint, with the "Formula Column" box that says whether the column
// keeps it. The caller sets and reads the widgets directly.
class KwEnterFormulaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwEnterFormulaDlg(QWidget *parent = nullptr);

    QString formulaText() const;

    QLabel *columnLabel = nullptr;
    QLineEdit *formula = nullptr;
    QWidget *equationwidget = nullptr;
    QCheckBox *forumlaColumn = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
