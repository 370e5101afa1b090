#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// n C r, or n P r after setPermutation(); the only construct dialog that writes its
// own text.
class KwECombPermWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwECombPermWizard(QWidget *parent = nullptr);

    void setPermutation();
    // first, then "C" or "P", then second.
    QString constructText() const;

    QLineEdit *first() const { return m_first; }
    QLineEdit *second() const { return m_second; }
    QLabel *combPerm() const { return m_combPerm; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    QLabel *m_combPerm = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
