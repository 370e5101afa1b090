/*
 * Builds a dialog with one narrow line edit per row of a column vector, between large round
 * brackets, and returns what was typed as a list. The constructor fills the cell array from top to
 * bottom, and the tab order and the returned list both follow that array.
 */
#include "equation/dialogs/construct/kwecolumnvectorwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEColumnVectorWizard::KwEColumnVectorWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwEColumnVectorWizard", QSize(238, 290), tr("Column Vector"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    row->addWidget(symbolLabel(this, "label", QStringLiteral("("), 150));
    QBoxLayout *cells = vertical("verticalLayout");
    cells->addItem(verticalSpacer());
    for (int r = 0; r < rows; ++r) {
        // Named as the first column of the matrix dialog's cells: row digit, then 0.
        const QByteArray name = QStringLiteral("c%1%2").arg(r).arg(0).toLatin1();
        m_cells[r] = lineEdit(this, name.constData(), narrow);
        cells->addWidget(m_cells[r]);
    }
    row->addLayout(cells);
    row->addWidget(symbolLabel(this, "label_2", QStringLiteral(")"), 150));
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    // Starts at 1 because each step links a cell to the one above it; the button box follows the
    // last cell.
    for (int r = 1; r < rows; ++r)
        setTabOrder(m_cells[r - 1], m_cells[r]);
    setTabOrder(m_cells[rows - 1], m_buttonBox);
}

// Empty cells are kept as empty strings, so the index in the list is the row.
// KwEConstructText::column places its separators by that position.
QStringList KwEColumnVectorWizard::cellTexts() const
{
    QStringList texts;
    for (const QLineEdit *edit : m_cells)
        texts.append(edit->text());
    return texts;
}
