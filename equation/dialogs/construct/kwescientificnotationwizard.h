#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Mantissa and exponent, or a decimal to convert; the caller writes the selected text
// into decimal before running it.
class KwEScientificNotationWizard : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwEScientificNotationWizard(QWidget *parent = nullptr);

    QLineEdit *mantissa() const { return m_mantissa; }
    QLineEdit *exponent() const { return m_exponent; }
    QLineEdit *decimal() const { return m_decimal; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_mantissa = nullptr;
    QLineEdit *m_exponent = nullptr;
    QLineEdit *m_decimal = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
