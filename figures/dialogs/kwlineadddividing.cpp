/*
 * Asks for the number, mark and size of the points to be put along a line or a circle. The
 * constructor builds the controls with their ranges and starting values and ties the buttons to
 * accept and reject. For a circle, setCircleMode adapts the finished dialog and belongs before it
 * is shown. The answers stay in the widgets, so they have to be read while the dialog still
 * exists.
 */
#include "figures/dialogs/kwlineadddividing.h"

#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

// Each group box is created before the widgets that take it as parent. Members are initialised in
// the order of their declaration, so the class has to keep that order.
KwLineAddDividing::KwLineAddDividing(QWidget *parent)
    : QDialog(parent)
    , m_numberGroup(new QGroupBox(tr("Number of Divisions"), this))
    , m_divisions(new QSpinBox(m_numberGroup))
    , m_addPointsToEnds(new QCheckBox(tr("Add Points To Ends Of Line"), this))
    , m_groupBox_2(new QGroupBox(tr("Mark"), this))
    , m_pointStyle(new KwPointStyleCombo(m_groupBox_2))
    , m_label(new QLabel(tr("Size"), m_groupBox_2))
    , m_pointSize(new QSlider(Qt::Horizontal, m_groupBox_2))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Vertical, this))
{
    setObjectName(QStringLiteral("KwLineAddDividing"));
    setWindowTitle(tr("Add Points To Divide Line"));
    resize(305, 239);
    m_numberGroup->setObjectName(QStringLiteral("numberGroup"));
    m_divisions->setObjectName(QStringLiteral("divisions"));
    // The box clamps what a caller sets: 400 becomes 360 and 0 becomes 1, so a count read back is
    // at least 1.
    m_divisions->setRange(1, 360);
    m_divisions->setValue(5);
    m_addPointsToEnds->setObjectName(QStringLiteral("addPointsToEnds"));
    m_addPointsToEnds->setChecked(false);
    m_groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    m_pointStyle->setObjectName(QStringLiteral("pointStyle"));
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_pointSize->setObjectName(QStringLiteral("pointSize"));
    m_pointSize->setRange(0, 30);
    m_pointSize->setPageStep(2);
    m_pointSize->setTickPosition(QSlider::TicksAbove);
    m_pointSize->setTickInterval(2);
    m_pointSize->setToolTip(tr("Size of arrow on line"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *numberLayout = new QVBoxLayout(m_numberGroup);
    numberLayout->addWidget(m_divisions);
    auto *markLayout = new QVBoxLayout(m_groupBox_2);
    markLayout->addWidget(m_pointStyle);
    markLayout->addWidget(m_label);
    markLayout->addWidget(m_pointSize);
    auto *left = new QVBoxLayout;
    left->addWidget(m_numberGroup);
    left->addWidget(m_addPointsToEnds);
    left->addWidget(m_groupBox_2);
    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_buttonBox);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Nothing here leads back to the line form, so a dialog switched once stays with circles. The
// hidden box keeps its check state, which can still be read: unchecked unless the caller checked
// it.
void KwLineAddDividing::setCircleMode()
{
    m_numberGroup->setTitle(tr("Number of Points"));
    m_addPointsToEnds->hide();
}
