#include "figures/dialogs/kwarcproperties.h"

#include "figures/circles/kweditdataarc.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

QSlider *arcSlider(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(minimum, maximum);
    return slider;
}

void selectArcData(QComboBox *combo, int value)
{
    const int item = combo->findData(value);
    combo->setCurrentIndex(item < 0 ? 0 : item);
}

// The typed angle when it is a readable number other than the one shown.
bool editedAngle(const QLineEdit *edit, double shown, double &typed)
{
    typed = textToNumber(edit->text(), true);
    return std::isfinite(typed) && typed != emptyValue && std::fabs(typed) < 1e6
        && std::fabs(typed - shown) > 1e-8;
}

} // namespace

KwArcProperties::KwArcProperties(QWidget *parent)
    : QDialog(parent), m_start(new KwLineStartCombo(this)), m_middle(new KwLineMidCombo(this)),
      m_end(new KwLineEndCombo(this)), m_startSize(arcSlider(this, "startSize", 1, 40)),
      m_middleSize(arcSlider(this, "middleSize", 1, 40)),
      m_endSize(arcSlider(this, "endSize", 1, 40)),
      m_position(arcSlider(this, "middlePosition", 0, 50)), m_rotation(new QLineEdit(this)),
      m_centralAngle(new QLineEdit(this)), m_centreMark(new KwPointStyleCombo(this)),
      m_setAsDefault(new QPushButton(tr("Set As Default"), this))
{
    setObjectName(QStringLiteral("KwArcProperties"));
    setWindowTitle(tr("Arc Properties"));
    m_start->setObjectName(QStringLiteral("startArrow"));
    m_middle->setObjectName(QStringLiteral("middleArrow"));
    m_end->setObjectName(QStringLiteral("endArrow"));
    m_rotation->setObjectName(QStringLiteral("rotation"));
    m_centralAngle->setObjectName(QStringLiteral("centralAngle"));
    m_centreMark->addNoneItem();
    m_centreMark->setObjectName(QStringLiteral("centreMark"));
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));

    auto *arrows = new QGroupBox(tr("Arrowheads"), this);
    auto *arrowForm = new QFormLayout(arrows);
    arrowForm->addRow(tr("Start"), m_start);
    arrowForm->addRow(tr("Size"), m_startSize);
    arrowForm->addRow(tr("Middle"), m_middle);
    arrowForm->addRow(tr("Size"), m_middleSize);
    arrowForm->addRow(tr("Position"), m_position);
    arrowForm->addRow(tr("End"), m_end);
    arrowForm->addRow(tr("Size"), m_endSize);

    auto *explicitAngles = new QGroupBox(tr("Explicit"), this);
    auto *angleForm = new QFormLayout(explicitAngles);
    angleForm->addRow(tr("Rotation"), m_rotation);
    angleForm->addRow(tr("Central Angle"), m_centralAngle);

    auto *type = new QGroupBox(tr("Type"), this);
    auto *typeRow = new QHBoxLayout(type);
    const char *typeNames[3] = {"arcType", "sectorType", "segmentType"};
    const QString typeTexts[3] = {tr("Arc"), tr("Sector"), tr("Segment")};
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QRadioButton(typeTexts[i], type);
        m_type[i]->setObjectName(QLatin1String(typeNames[i]));
        typeRow->addWidget(m_type[i]);
    }

    auto *centre = new QGroupBox(tr("Centre Mark"), this);
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->addWidget(m_centreMark);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(arrows);
    layout->addWidget(explicitAngles);
    layout->addWidget(type);
    layout->addWidget(centre);
    layout->addWidget(m_setAsDefault);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwArcProperties::setAsDefault);
}

QRadioButton *KwArcProperties::typeButton(int closeType) const
{
    return closeType >= 0 && closeType < 3 ? m_type[closeType] : nullptr;
}

void KwArcProperties::load(const KwEditDataArc &record, const KwVector &shownAngles)
{
    selectArcData(m_centreMark, record.m_CentreMark);
    selectArcData(m_start, int(record.m_StartArrow));
    selectArcData(m_middle, int(record.m_MidArrow));
    selectArcData(m_end, int(record.m_StopArrow));
    m_startSize->setValue(record.m_StartSize);
    m_middleSize->setValue(record.m_MidSize);
    m_endSize->setValue(record.m_StopSize);
    const double position = record.m_MidPos * 50.0;
    m_position->setValue(std::isfinite(position) ? int(std::lround(qBound(0.0, position, 50.0))) : 25);
    m_shownRotation = shownAngles.x;
    m_shownCentralAngle = shownAngles.y;
    m_rotation->setText(numberToText(m_shownRotation));
    m_centralAngle->setText(numberToText(m_shownCentralAngle));
    // A closing type outside 0-2 checks no button, and save keeps it.
    if (QRadioButton *button = typeButton(record.m_CloseType))
        button->setChecked(true);
}

void KwArcProperties::save(KwEditDataArc &record)
{
    record.m_CentreMark = m_centreMark->currentData().toInt();
    record.m_StartArrow = quint32(m_start->currentData().toInt());
    record.m_MidArrow = quint32(m_middle->currentData().toInt());
    record.m_StopArrow = quint32(m_end->currentData().toInt());
    record.m_StartSize = quint8(m_startSize->value());
    record.m_MidSize = quint8(m_middleSize->value());
    record.m_StopSize = quint8(m_endSize->value());
    record.m_MidPos = m_position->value() / 50.0;
    for (int i = 0; i < 3; ++i) {
        if (m_type[i]->isChecked())
            record.m_CloseType = i;
    }
    if (m_defaultRequested) {
        record.saveDefaults();
        m_defaultRequested = false;
    }
}

bool KwArcProperties::editedAngles(double *rotation, double *centralAngle) const
{
    double typedRotation = m_shownRotation;
    double typedCentralAngle = m_shownCentralAngle;
    const bool rotated = editedAngle(m_rotation, m_shownRotation, typedRotation);
    const bool opened = editedAngle(m_centralAngle, m_shownCentralAngle, typedCentralAngle);
    *rotation = rotated ? typedRotation : m_shownRotation;
    *centralAngle = opened ? typedCentralAngle : m_shownCentralAngle;
    return rotated || opened;
}
