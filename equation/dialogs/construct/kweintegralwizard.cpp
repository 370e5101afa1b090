/*
 * Builds a dialog with two limit fields beside a frame and draws an integral sign where the frame
 * lies. The constructor only reserves the space; the sign is typeset again on every paint from the
 * frame's current geometry, so it follows a resize.
 */
#include "equation/dialogs/construct/kweintegralwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"
#include "equation/dialogs/construct/kweconstructpreview.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

KwEIntegralWizard::KwEIntegralWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwEIntegralWizard", QSize(155, 204), tr("Integral"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    // Holds no content of its own: its place in the layout decides where and how large the sign is
    // drawn.
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_frame->setMinimumWidth(30);
    row->addWidget(m_frame, 1);
    QBoxLayout *limits = vertical("verticalLayout");
    m_upper = lineEdit(this, "upper", narrow, QSizePolicy::MinimumExpanding);
    limits->addWidget(m_upper);
    limits->addItem(verticalSpacer());
    m_lower = lineEdit(this, "lower", narrow, QSizePolicy::MinimumExpanding);
    limits->addWidget(m_lower);
    row->addLayout(limits, 1);
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);

    // Tab goes from the lower to the upper limit, the order in which integral() writes them,
    // although the upper field is created first.
    setTabOrder(m_lower, m_upper);
    setTabOrder(m_upper, m_buttonBox);
}

// Paints on the dialog itself, beneath its child widgets. The frame is a direct child, so its
// geometry() is already in the painter's coordinates. The stored rectangle is empty until the
// first paint.
void KwEIntegralWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_previewRect = paintConstructPreview(painter, m_frame->geometry(), QStringLiteral("int"));
}
