#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// A grid of 7 rows by 8 columns of cells, c<row><column>, between square brackets.
class KwEMatrixWizard : public QDialog
{
    Q_OBJECT

public:
    static constexpr int rows = 7;
    static constexpr int columns = 8;

    explicit KwEMatrixWizard(QWidget *parent = nullptr);

    QLineEdit *cell(int row, int column) const { return m_cells[row][column]; }
    // The cell texts column by column, left to right, each from the top row down.
    QList<QStringList> columnTexts() const;
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLineEdit *m_cells[rows][columns] = {};
    QDialogButtonBox *m_buttonBox = nullptr;
};
