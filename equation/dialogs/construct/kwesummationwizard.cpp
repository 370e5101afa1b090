/*
 * Stacks an upper limit, a large operator sign and a lower limit, with the limits prefilled as 10
 * and i=1. The dialog starts as a sum, and setProduct() turns it into a product by changing the
 * sign and the title.
 */
#include "equation/dialogs/construct/kwesummationwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwESummationWizard::KwESummationWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwESummationWizard", QSize(147, 202), tr("Sum"));
    QBoxLayout *outer = vertical("verticalLayout", this);
    QBoxLayout *top = horizontal("horizontalLayout");
    top->addItem(horizontalSpacer());
    m_upper = lineEdit(this, "upper", narrow);
    m_upper->setText(QStringLiteral("10"));
    top->addWidget(m_upper);
    top->addItem(horizontalSpacer());
    outer->addLayout(top);
    // "S" and "P" in the Symbol font are the capital sigma and pi.
    m_label = symbolLabel(this, "label", QStringLiteral("S"), 60, QStringLiteral("Symbol"));
    m_label->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_label);
    QBoxLayout *bottom = horizontal("horizontalLayout_2");
    bottom->addItem(horizontalSpacer());
    m_lower = lineEdit(this, "lower", narrow);
    m_lower->setText(QStringLiteral("i=1"));
    bottom->addWidget(m_lower);
    bottom->addItem(horizontalSpacer());
    outer->addLayout(bottom);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    // The upper field is created first and would come first by default, so the order is set to
    // start at the lower limit.
    setTabOrder(m_lower, m_upper);
    setTabOrder(m_upper, m_buttonBox);
}

void KwESummationWizard::setProduct()
{
    // The label keeps the Symbol font given in the constructor, which is what makes this letter
    // show as a pi. The limits keep their texts.
    m_label->setText(QStringLiteral("P"));
    setWindowTitle(tr("Product"));
}
