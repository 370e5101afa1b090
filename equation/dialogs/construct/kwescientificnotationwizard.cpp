/*
 * Lays out two ways of entering a number: a mantissa and an exponent around a "× 10" label, or a
 * single decimal below them. The constructor builds and names the fields; nothing in it converts
 * one form into the other.
 */
#include "equation/dialogs/construct/kwescientificnotationwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEScientificNotationWizard::KwEScientificNotationWizard(QWidget *parent)
    : KwCheckedDialog(parent)
{
    setUp(this, "KwEScientificNotationWizard", QSize(204, 134), tr("Scientific Notation"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    m_mantissa = lineEdit(this, "mantissa", 70, QSizePolicy::Maximum);
    row->addWidget(m_mantissa);
    row->addWidget(symbolLabel(this, "label", QStringLiteral("\u00d7 10"), 25));
    // The spacer below the exponent pushes it to the top of the row, so it reads as a superscript
    // of the 10.
    QBoxLayout *power = vertical("verticalLayout");
    m_exponent = lineEdit(this, "exponent", narrow, QSizePolicy::Maximum);
    power->addWidget(m_exponent);
    power->addItem(verticalSpacer());
    row->addLayout(power);
    outer->addLayout(row);
    // The trailing underscore is needed because "or" is an operator keyword in C++.
    auto *or_ = new QLabel(tr("or enter the number as a decimal"), this);
    or_->setObjectName(QStringLiteral("label_2"));
    or_->setAlignment(Qt::AlignCenter);
    outer->addWidget(or_);
    m_decimal = lineEdit(this, "decimal");
    KwNumberField::markNumber(m_decimal, tr("Decimal"), true);
    outer->addWidget(m_decimal);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);
}
