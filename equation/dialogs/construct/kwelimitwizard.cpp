/*
 * Lays out a variable field and a limit field and paints a "lim(->)" preview behind them. The
 * constructor creates the group box that paintEvent() later measures, so the preview follows the
 * box when the dialog is resized. The preview rectangle stays null until the first paint.
 */
#include "equation/dialogs/construct/kwelimitwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"
#include "equation/dialogs/construct/kweconstructpreview.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwELimitWizard::KwELimitWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwELimitWizard", QSize(244, 144), tr("Limit"));
    QBoxLayout *outer = vertical("verticalLayout", this);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    QBoxLayout *inside = vertical("verticalLayout_2", m_groupBox);
    inside->addItem(verticalSpacer());
    QBoxLayout *row = horizontal("horizontalLayout");
    m_variable = lineEdit(m_groupBox, "variable", 60, QSizePolicy::Maximum);
    row->addWidget(m_variable);
    for (int i = 0; i < 3; ++i) {
        row->addItem(horizontalSpacer());
        // The spacer just added is the last item, so count() - 1 is its index: 1, 2 and 3 in turn,
        // after the variable at 0.
        row->setStretch(row->count() - 1, 1);
    }
    m_limit = lineEdit(m_groupBox, "limit", 60, QSizePolicy::Maximum);
    row->addWidget(m_limit);
    inside->addLayout(row);
    outer->addWidget(m_groupBox);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    setTabOrder(m_variable, m_limit);
    setTabOrder(m_limit, m_buttonBox);
}

void KwELimitWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The group box is a direct child, so its geometry is already in the painter's coordinates.
    m_previewRect = paintConstructPreview(painter, m_groupBox->geometry(), QStringLiteral("lim(->)"));
}
