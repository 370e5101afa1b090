#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Seven cells c00 (top) to c60 of a column vector between large round brackets.
class KwEColumnVectorWizard : public QDialog
{
    Q_OBJECT

public:
    static constexpr int rows = 7;

    explicit KwEColumnVectorWizard(QWidget *parent = nullptr);

    QLineEdit *cell(int row) const { return m_cells[row]; }
    // The cell texts, top to bottom.
    QStringList cellTexts() const;
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_cells[rows] = {};
    QDialogButtonBox *m_buttonBox = nullptr;
};
