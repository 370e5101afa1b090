/*
 * Declares one dialog that serves for both sums and products and gives its caller the limit
 * fields, the sign label and the buttons.
 */
#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The limits of a sum (sigma) or, after setProduct(), of a product.
class KwESummationWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwESummationWizard(QWidget *parent = nullptr);

    // Works one way: no method here turns a product back into a sum.
    void setProduct();

    QLineEdit *upper() const { return m_upper; }
    QLineEdit *lower() const { return m_lower; }
    QLabel *label() const { return m_label; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_upper = nullptr;
    QLineEdit *m_lower = nullptr;
    QLabel *m_label = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
