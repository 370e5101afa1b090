/*
 * Edits an arc's arrowheads, closing type and centre mark, and lets its rotation and central angle
 * be typed as numbers. The two groups travel by different ways: load and save move the first
 * through a KwEditDataArc, while the angles come into load as a vector and leave through
 * editedAngles, not through save. load keeps the shown angles in two members, and editedAngles
 * compares the text with them, so load has to come first.
 */
#include "figures/dialogs/kwarcproperties.h"

#include "figures/circles/kweditdataarc.h"
#include "figures/dialogs/kwdialogparts.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// The typed angle when it is a readable number other than the one shown.
bool editedAngle(const QLineEdit *edit, double shown, double &typed)
{
    // typed is written even when the result is false, so the caller must then use its own value.
    // With 45 shown, text that reads as 60 is an edit; 45 again is not, and neither is a value of
    // a million or more.
    typed = degreesFromText(edit->text());
    return std::isfinite(typed) && typed != emptyValue && std::fabs(typed) < 1e6
        && std::fabs(typed - shown) > 1e-8;
}

} // namespace

KwArcProperties::KwArcProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwArcProperties"));
    setWindowTitle(tr("Arc Properties"));
    resize(458, 351);

    auto *arrows = dialogGroup("groupBox_2", tr("Arrowheads"), this);
    m_startArrow = dialogCombo<KwLineStartCombo>("startArrow", arrows, tr("Arrowhead for start of line"));
    m_midArrow = dialogCombo<KwLineMidCombo>("midArrow", arrows, tr("Arrowhead on line"));
    m_endArrow = dialogCombo<KwLineEndCombo>("endArrow", arrows, tr("Arrowhead at end of line"));
    m_startSize = dialogSlider("startSize", 1, 10, tr("Size of start arrow"), arrows);
    m_midSize = dialogSlider("midSize", 1, 10, tr("Size of arrow on line"), arrows);
    m_endSize = dialogSlider("endSize", 1, 10, tr("Size of end arrow"), arrows);
    m_position = dialogSlider("position", 0, 50, tr("Position of arrow on line"), arrows, 5, 5);
    layOutArrowGrid(arrows, m_startArrow, m_midArrow, m_endArrow, m_startSize, m_midSize, m_endSize,
                    m_position);

    auto *explicitAngles = dialogGroup("groupBox_3", tr("Explicit"), this);
    m_rotation = dialogEdit("rotation", explicitAngles);
    m_centralAngle = dialogEdit("centralAngle", explicitAngles);
    auto *rotationLabel = dialogLabel("label_6", tr("Rotation"), explicitAngles);
    rotationLabel->setBuddy(m_rotation);
    auto *centralLabel = dialogLabel("label_7", tr("Central Angle"), explicitAngles);
    centralLabel->setBuddy(m_centralAngle);
    auto *angleRow = new QHBoxLayout(explicitAngles);
    angleRow->addWidget(rotationLabel);
    angleRow->addWidget(m_rotation);
    angleRow->addWidget(centralLabel);
    angleRow->addWidget(m_centralAngle);
    KwNumberField::markAngle(m_rotation, tr("Rotation"));
    KwNumberField::markAngle(m_centralAngle, tr("Central Angle"));

    auto *type = dialogGroup("groupBox_4", tr("Type"), this);
    // The index in m_type is the closing type stored in the record: 0 arc, 1 sector, 2 segment.
    // Changing the order would change what existing records mean.
    m_type[0] = dialogRadio("arc", tr("Arc"), type);
    m_type[1] = dialogRadio("sector", tr("Sector"), type);
    m_type[2] = dialogRadio("segment", tr("Segment"), type);
    auto *typeRow = new QHBoxLayout(type);
    for (QRadioButton *button : m_type)
        typeRow->addWidget(button);

    auto *centre = dialogGroup("groupBox", tr("Centre Mark"), this);
    m_pointStyle = dialogCombo<KwPointStyleCombo>("pointStyle", centre);
    m_pointStyle->addNoneItem();
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->addWidget(m_pointStyle);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(type, 1);
    bottomRow->addWidget(centre);

    auto *edits = new QVBoxLayout;
    edits->addWidget(arrows);
    edits->addWidget(explicitAngles);
    edits->addLayout(bottomRow);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(edits, 1);
    layout->addLayout(buttonColumn(true));
}

void KwArcProperties::load(const KwEditDataArc &record, const KwVector &shownAngles)
{
    showItemData(m_pointStyle, record.centreMark());
    showItemData(m_startArrow, int(record.startArrow()));
    showItemData(m_midArrow, int(record.midArrow()));
    showItemData(m_endArrow, int(record.stopArrow()));
    m_startSize->setValue(record.startSize());
    m_midSize->setValue(record.midSize());
    m_endSize->setValue(record.stopSize());
    // Rounded, not truncated: a position the slider stored (0.58) comes back to the same
    // step, so OK without a change leaves the record as it was.
    const double position = record.midPos() * 50.0;
    // A position outside 0 to 1 goes to the nearer end: 1.2 gives 60, held to 50 and saved as 1.0.
    // NaN or infinity has no step, so the slider goes to the middle, 25, which save writes as 0.5.
    m_position->setValue(std::isfinite(position) ? int(std::lround(qBound(0.0, position, 50.0))) : 25);
    // The caller must round these as the text will show them: a gap above 1e-8 between text and
    // member would count as an edit the user never made.
    m_shownRotation = shownAngles.x;
    m_shownCentralAngle = shownAngles.y;
    m_rotation->setText(numberToText(m_shownRotation));
    m_centralAngle->setText(numberToText(m_shownCentralAngle));
    // A closing type outside 0-2 checks no button, and save keeps it.
    checkIndex(m_type, 3, record.closeType());
}

void KwArcProperties::save(KwEditDataArc &record)
{
    record.setCentreMark(currentItemData(m_pointStyle, record.centreMark()));
    // A negative item value is raised to 0 before the cast, since -1 as a quint32 would be
    // 4294967295.
    record.setStartArrow(quint32(qMax(0, currentItemData(m_startArrow, int(record.startArrow())))));
    record.setMidArrow(quint32(qMax(0, currentItemData(m_midArrow, int(record.midArrow())))));
    record.setStopArrow(quint32(qMax(0, currentItemData(m_endArrow, int(record.stopArrow())))));
    record.setStartSize(quint8(m_startSize->value()));
    record.setMidSize(quint8(m_midSize->value()));
    record.setStopSize(quint8(m_endSize->value()));
    // The inverse of the scaling in load: step 29 gives 0.58. The divisor must stay a double,
    // because 29 / 50 in whole numbers is 0.
    record.setMidPos(m_position->value() / 50.0);
    record.setCloseType(checkedIndex(m_type, 3, record.closeType()));
    // Kept last so that a default request works on a record with all the values above.
    consumeDefaultRequest(&record);
}

bool KwArcProperties::editedAngles(double *rotation, double *centralAngle) const
{
    double typedRotation = m_shownRotation;
    double typedCentralAngle = m_shownCentralAngle;
    // Both texts are read before the results are combined; calling editedAngle inside the || would
    // skip the second after a first edit. With 30 and 90 shown and only the second changed to 120,
    // the outputs are 30 and 120 and the result is true.
    const bool rotated = editedAngle(m_rotation, m_shownRotation, typedRotation);
    const bool opened = editedAngle(m_centralAngle, m_shownCentralAngle, typedCentralAngle);
    *rotation = rotated ? typedRotation : m_shownRotation;
    *centralAngle = opened ? typedCentralAngle : m_shownCentralAngle;
    return rotated || opened;
}
