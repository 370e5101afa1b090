/*
 * Declares a dialog that holds five pairs of function and domain fields, reachable one by one or
 * as two lists of texts.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Up to five pieces of a piecewise defined function: f1..f5 and their domains f1_2..f5_2.
class KwEPDFWizard : public QDialog
{
    Q_OBJECT

public:
    static constexpr int pieces = 5;

    explicit KwEPDFWizard(QWidget *parent = nullptr);

    // The index is unchecked and starts at 0, so piece 4 is the field named f5.
    QLineEdit *function(int piece) const { return m_functions[piece]; }
    QLineEdit *domain(int piece) const { return m_domains[piece]; }
    QStringList functionTexts() const;
    QStringList domainTexts() const;
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_functions[pieces] = {};
    QLineEdit *m_domains[pieces] = {};
    QDialogButtonBox *m_buttonBox = nullptr;
};
