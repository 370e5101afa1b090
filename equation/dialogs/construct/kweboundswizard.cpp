/*
 * Builds the dialog that collects a subject and two bounds: one wide field between large square
 * brackets, with two narrow fields stacked to its right. The constructor does all the work through
 * the shared form helpers, and the typed text simply stays in the line edits until a caller reads
 * it.
 */
#include "equation/dialogs/construct/kweboundswizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEBoundsWizard::KwEBoundsWizard(QWidget *parent)
    : QDialog(parent)
{
    // Its title is its class name, unlike the other construct dialogs.
    setUp(this, "KwEBoundsWizard", QSize(257, 148), tr("KwEBoundsWizard"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    QBoxLayout *row = horizontal("horizontalLayout_2");
    QBoxLayout *bracket = horizontal("horizontalLayout");
    bracket->addWidget(symbolLabel(this, "label", QStringLiteral("["), 60));
    m_subject = lineEdit(this, "subject");
    bracket->addWidget(m_subject);
    bracket->addWidget(symbolLabel(this, "label_2", QStringLiteral("]"), 60));
    row->addLayout(bracket);
    QBoxLayout *limits = vertical("verticalLayout");
    limits->addItem(verticalSpacer());
    m_upper = lineEdit(this, "upper", narrow, QSizePolicy::Maximum);
    limits->addWidget(m_upper);
    limits->addItem(verticalSpacer());
    m_lower = lineEdit(this, "lower", narrow, QSizePolicy::Maximum);
    limits->addWidget(m_lower);
    row->addLayout(limits);
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    // Tab visits the lower bound before the upper one, the order of "[subject]lower,upper".
    // Without these calls Qt would follow creation order, in which the upper field comes first.
    setTabOrder(m_subject, m_lower);
    setTabOrder(m_lower, m_upper);
    setTabOrder(m_upper, m_buttonBox);
}
