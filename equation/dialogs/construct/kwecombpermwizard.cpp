/*
 * Builds a dialog with a raised field, a large letter and a lowered field, and joins the three
 * into an equation text. It starts as a combination; setPermutation() switches it. The letter
 * label is the only record of which of the two it is.
 */
#include "equation/dialogs/construct/kwecombpermwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"
#include "equation/dialogs/construct/kweconstructtext.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwECombPermWizard::KwECombPermWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwECombPermWizard", QSize(184, 146), tr("Combination"));
    QBoxLayout *outer = vertical("verticalLayout_3", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    QBoxLayout *left = vertical("verticalLayout");
    m_first = lineEdit(this, "first");
    left->addWidget(m_first);
    left->addItem(verticalSpacer());
    row->addLayout(left);
    m_combPerm = symbolLabel(this, "combPerm", QStringLiteral("C"), 60);
    row->addWidget(m_combPerm);
    QBoxLayout *right = vertical("verticalLayout_2");
    right->addItem(verticalSpacer());
    m_second = lineEdit(this, "second");
    right->addWidget(m_second);
    row->addLayout(right);
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);
}

// Changes the letter and the title together. Nothing here switches back to "C".
void KwECombPermWizard::setPermutation()
{
    m_combPerm->setText(QStringLiteral("P"));
    setWindowTitle(tr("Permutation"));
}

// Takes the letter from the label, so the text matches what the dialog shows: "5" and "2" give
// "5C2", or "5P2" after setPermutation().
QString KwECombPermWizard::constructText() const
{
    return KwEConstructText::combination(m_first->text(), m_combPerm->text(), m_second->text());
}
