#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// d/dx of a function evaluated at a point; the point starts as "x=".
class KwEDerivativeAtPointWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwEDerivativeAtPointWizard(QWidget *parent = nullptr);

    QLineEdit *function() const { return m_function; }
    QLineEdit *point() const { return m_point; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_function = nullptr;
    QLineEdit *m_point = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
