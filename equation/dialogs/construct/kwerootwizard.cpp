/*
 * Places a root field above and to the left of a subject field and paints a "sr( )" preview behind
 * them. The constructor creates the group box first, since it is the parent of both fields, and
 * paintEvent() draws the preview where that box lies.
 */
#include "equation/dialogs/construct/kwerootwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"
#include "equation/dialogs/construct/kweconstructpreview.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwERootWizard::KwERootWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwERootWizard", QSize(206, 225), tr("nth Root"));
    QBoxLayout *outer = vertical("verticalLayout", this);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(m_groupBox);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_root = lineEdit(m_groupBox, "root");
    grid->addWidget(m_root, 1, 0);
    m_subject = lineEdit(m_groupBox, "subject");
    grid->addWidget(m_subject, 3, 3);
    // Grid rows and columns without items take no room, so the spacers are what hold the root
    // field at the upper left and the subject two rows down and three columns to the right.
    grid->addItem(horizontalSpacer(), 1, 1);
    grid->addItem(horizontalSpacer(), 1, 2);
    grid->addItem(horizontalSpacer(), 1, 3);
    grid->addItem(horizontalSpacer(), 3, 0);
    grid->addItem(verticalSpacer(), 0, 0);
    grid->addItem(verticalSpacer(), 2, 0);
    grid->addItem(verticalSpacer(), 4, 3);
    outer->addWidget(m_groupBox);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);
}

void KwERootWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt paints a parent before its children, so the fields appear on top of the preview.
    m_previewRect = paintConstructPreview(painter, m_groupBox->geometry(), QStringLiteral("sr( )"));
}
