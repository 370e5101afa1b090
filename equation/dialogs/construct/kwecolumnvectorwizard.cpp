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
        m_cells[r] = lineEdit(this, QStringLiteral("c%10").arg(r).toLatin1().constData(), narrow);
        cells->addWidget(m_cells[r]);
    }
    row->addLayout(cells);
    row->addWidget(symbolLabel(this, "label_2", QStringLiteral(")"), 150));
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    for (int r = 1; r < rows; ++r)
        setTabOrder(m_cells[r - 1], m_cells[r]);
    setTabOrder(m_cells[rows - 1], m_buttonBox);
}

QStringList KwEColumnVectorWizard::cellTexts() const
{
    QStringList texts;
    for (const QLineEdit *edit : m_cells)
        texts.append(edit->text());
    return texts;
}
