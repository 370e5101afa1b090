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

KwLineAddDividing::KwLineAddDividing(QWidget *parent)
    : QDialog(parent)
    , numberGroup(new QGroupBox(tr("Number of Divisions"), this))
    , divisions(new QSpinBox(numberGroup))
    , addPointsToEnds(new QCheckBox(tr("Add Points To Ends Of Line"), this))
    , groupBox_2(new QGroupBox(tr("Mark"), this))
    , pointStyle(new KwPointStyleCombo(groupBox_2))
    , label(new QLabel(tr("Size"), groupBox_2))
    , pointSize(new QSlider(Qt::Horizontal, groupBox_2))
    , buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Vertical, this))
{
    setObjectName(QStringLiteral("KwLineAddDividing"));
    setWindowTitle(tr("Add Points To Divide Line"));
    resize(305, 239);
    numberGroup->setObjectName(QStringLiteral("numberGroup"));
    divisions->setObjectName(QStringLiteral("divisions"));
    divisions->setRange(1, 360);
    divisions->setValue(5);
    addPointsToEnds->setObjectName(QStringLiteral("addPointsToEnds"));
    addPointsToEnds->setChecked(false);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    pointSize->setObjectName(QStringLiteral("pointSize"));
    pointSize->setRange(0, 30);
    pointSize->setPageStep(2);
    pointSize->setTickPosition(QSlider::TicksAbove);
    pointSize->setTickInterval(2);
    pointSize->setToolTip(tr("Size of arrow on line"));
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *numberLayout = new QVBoxLayout(numberGroup);
    numberLayout->addWidget(divisions);
    auto *markLayout = new QVBoxLayout(groupBox_2);
    markLayout->addWidget(pointStyle);
    markLayout->addWidget(label);
    markLayout->addWidget(pointSize);
    auto *left = new QVBoxLayout;
    left->addWidget(numberGroup);
    left->addWidget(addPointsToEnds);
    left->addWidget(groupBox_2);
    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(buttonBox);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KwLineAddDividing::setCircleMode()
{
    numberGroup->setTitle(tr("Number of Points"));
    addPointsToEnds->hide();
}
