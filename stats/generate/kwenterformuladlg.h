#pragma once

#include <QtWidgets/QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QWidget;

// Types one column formula, previewed as an equation (the label and the formula as one
// text) on every repaint, with the "Formula Column" box that says whether the column
// keeps it. The caller sets and reads the widgets through the accessors.
class KwEnterFormulaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwEnterFormulaDlg(QWidget *parent = nullptr);

    QString formulaText() const;

    // The form's widgets, by the names the form gives them.
    QLabel *columnLabel() const { return m_columnLabel; }
    QLineEdit *formula() const { return m_formula; }
    QWidget *equationwidget() const { return m_equationwidget; }
    QCheckBox *forumlaColumn() const { return m_forumlaColumn; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_columnLabel = nullptr;
    QLineEdit *m_formula = nullptr;
    QWidget *m_equationwidget = nullptr;
    QCheckBox *m_forumlaColumn = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
