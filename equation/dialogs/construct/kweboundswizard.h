/*
 * Declares a dialog that only holds fields and hands them out as pointers, so a caller can preset
 * or read the text itself.
 */
#pragma once

#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the subject and the two bounds of "[subject]lower,upper".
class KwEBoundsWizard : public QDialog
{
    Q_OBJECT

public:
    explicit KwEBoundsWizard(QWidget *parent = nullptr);

    QLineEdit *subject() const { return m_subject; }
    QLineEdit *upper() const { return m_upper; }
    QLineEdit *lower() const { return m_lower; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    // Child widgets of the dialog, deleted with it; a pointer handed out must not outlive the
    // dialog.
    QLineEdit *m_subject = nullptr;
    QLineEdit *m_upper = nullptr;
    QLineEdit *m_lower = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
