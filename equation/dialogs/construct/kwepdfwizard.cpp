/*
 * Lays out five rows of function and domain fields under two headings and returns their texts as
 * two lists. The lists run in parallel: the same index in functionTexts() and domainTexts()
 * belongs to the same piece.
 */
#include "equation/dialogs/construct/kwepdfwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEPDFWizard::KwEPDFWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwEPDFWizard", QSize(334, 198), tr("Piecewise Defined Function"));
    QBoxLayout *outer = vertical("verticalLayout", this);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto *functions = new QLabel(tr("Functions"), this);
    functions->setObjectName(QStringLiteral("label"));
    auto *domains = new QLabel(tr("Domains"), this);
    domains->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(functions, 0, 0);
    grid->addWidget(domains, 0, 1);
    for (int i = 0; i < pieces; ++i) {
        // Names count from 1 while the arrays count from 0, so piece 0 is "f1" with "f1_2". It
        // sits in grid row 1 because the headings take row 0.
        m_functions[i] = lineEdit(this, QStringLiteral("f%1").arg(i + 1).toLatin1().constData());
        m_domains[i] = lineEdit(this, QStringLiteral("f%1_2").arg(i + 1).toLatin1().constData());
        grid->addWidget(m_functions[i], i + 1, 0);
        grid->addWidget(m_domains[i], i + 1, 1);
    }
    outer->addLayout(grid);
    outer->addItem(verticalSpacer());
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    QWidget *previous = nullptr;
    for (int i = 0; i < pieces; ++i) {
        if (previous)
            setTabOrder(previous, m_functions[i]);
        // Goes across before down: f1, f1_2, f2 and so on, with the buttons after f5_2.
        setTabOrder(m_functions[i], m_domains[i]);
        previous = m_domains[i];
    }
    setTabOrder(previous, m_buttonBox);
}

QStringList KwEPDFWizard::functionTexts() const
{
    // Blank fields are not skipped, so the list has five entries and lines up with domainTexts().
    QStringList texts;
    for (const QLineEdit *edit : m_functions)
        texts.append(edit->text());
    return texts;
}

QStringList KwEPDFWizard::domainTexts() const
{
    QStringList texts;
    for (const QLineEdit *edit : m_domains)
        texts.append(edit->text());
    return texts;
}
