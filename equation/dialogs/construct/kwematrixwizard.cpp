/*
 * Builds a grid of line edits between two bracket labels and reads it back column by column. The
 * constructor fills m_cells, and both its tab order and columnTexts() rely on every cell being
 * there.
 */
#include "equation/dialogs/construct/kwematrixwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEMatrixWizard::KwEMatrixWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwEMatrixWizard", QSize(632, 300), tr("Matrix"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    row->addWidget(symbolLabel(this, "label", QStringLiteral("["), 150));
    QBoxLayout *middle = vertical("verticalLayout");
    for (int i = 0; i < 3; ++i)
        middle->addItem(verticalSpacer());
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Row 6, column 7 gives "c67". The digits have no separator, so names are sure to be
            // unique only while both indexes stay below ten. The named array keeps constData()
            // valid during the call.
            const QByteArray name = QStringLiteral("c%1%2").arg(r).arg(c).toLatin1();
            m_cells[r][c] = lineEdit(this, name.constData(), narrow);
            grid->addWidget(m_cells[r][c], r, c);
        }
    }
    middle->addLayout(grid);
    middle->addItem(verticalSpacer());
    row->addLayout(middle);
    row->addWidget(symbolLabel(this, "label_2", QStringLiteral("]"), 150));
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    // Runs along each row and then on to the next; previous is null only at the first cell and
    // ends as the last one, which leads to the buttons.
    QWidget *previous = nullptr;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (previous)
                setTabOrder(previous, m_cells[r][c]);
            previous = m_cells[r][c];
        }
    }
    setTabOrder(previous, m_buttonBox);
}

QList<QStringList> KwEMatrixWizard::columnTexts() const
{
    // The column loop is the outer one, so texts[2][0] is the cell at row 0, column 2. Blank cells
    // stay in as empty strings, which gives 8 lists of 7 texts whatever was typed.
    QList<QStringList> texts;
    for (int c = 0; c < columns; ++c) {
        QStringList cells;
        for (int r = 0; r < rows; ++r)
            cells.append(m_cells[r][c]->text());
        texts.append(cells);
    }
    return texts;
}
