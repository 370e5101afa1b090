/*
 * Builds one form for three kinds of figure and cuts it down when a record is loaded: the
 * constructor creates the controls for all of them, load hides what the figure has no use for and
 * fills in the rest, and save writes the values back to a record of the same type. Both load
 * overloads fill the arrowheads through loadArrows. The line type group and the point button, once
 * hidden, are not shown again by a later load, so one dialog should serve one kind of figure. The
 * point button's slot signals first and then accepts.
 */
#include "figures/dialogs/kwsmoothlineproperties.h"

#include "figures/curves/kweditdatasmoothline.h"
#include "figures/dialogs/kwdialogparts.h"
#include "figures/ellipses/kweditdataparabola.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

KwSmoothLineProperties::KwSmoothLineProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwSmoothLineProperties"));
    setWindowTitle(tr("Smooth Line Properties"));
    resize(424, 363);

    auto *arrows = dialogGroup("groupBox_2", tr("Arrowheads"), this);
    arrows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_startArrow = dialogCombo<KwLineStartCombo>("startArrow", arrows, tr("Arrowhead for start of line"));
    m_startArrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_midArrow = dialogCombo<KwLineMidCombo>("midArrow", arrows, tr("Arrowhead on line"));
    m_endArrow = dialogCombo<KwLineEndCombo>("endArrow", arrows, tr("Arrowhead at end of line"));
    m_startSize = dialogSlider("startSize", 1, 9, tr("Size of start arrow"), arrows, 1, 2);
    m_midSize = dialogSlider("midSize", 1, 9, tr("Size of arrow on line"), arrows);
    m_endSize = dialogSlider("endSize", 1, 9, tr("Size of end arrow"), arrows);
    // The slider's 0 to 50 stands for a position of 0.0 to 1.0 in steps of 0.02. loadArrows
    // multiplies by 50 and both save overloads divide by 50.0, so a new range has to be changed in
    // all of these places.
    m_position = dialogSlider("position", 0, 50, tr("Position of arrow on line"), arrows, 5, 5);
    layOutArrowGrid(arrows, m_startArrow, m_midArrow, m_endArrow, m_startSize, m_midSize, m_endSize,
                    m_position);
    auto *top = new QHBoxLayout;
    top->addWidget(arrows, 1);
    top->addLayout(buttonColumn(true));

    m_reverse = dialogCheckBox("reverse", tr("Reverse Middle Arrow"), this);

    m_lineGroup = dialogGroup("groupBox", tr("Line Type"), this);
    // The index in m_lineType is the number kept in the record: 0 for Single, 1 for Double, 2 for
    // Triple. The shared parent makes the three buttons exclusive.
    m_lineType[0] = dialogRadio("single", tr("Single"), m_lineGroup);
    m_lineType[1] = dialogRadio("double_2", tr("Double"), m_lineGroup);
    m_lineType[2] = dialogRadio("triple", tr("Triple"), m_lineGroup);
    m_width = dialogEdit("width", m_lineGroup);
    // The same limits as in save, which tests the text again before it stores the width.
    KwNumberField::markWholeNumber(m_width, tr("Width"), 0, 100000);
    auto *widthLabel = dialogLabel("label_6", tr("Width"), m_lineGroup);
    widthLabel->setBuddy(m_width);
    m_closeCurve = dialogCheckBox("closeCurve", tr("Close Curve"), m_lineGroup);
    auto *types = new QVBoxLayout;
    for (QRadioButton *button : m_lineType)
        types->addWidget(button);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(m_width);
    auto *options = new QVBoxLayout;
    options->addLayout(widthRow);
    options->addWidget(m_closeCurve);
    auto *lineRow = new QHBoxLayout(m_lineGroup);
    lineRow->addLayout(types);
    lineRow->addLayout(options);
    m_controlPoint = new QPushButton(tr("Add Point"), this);
    m_controlPoint->setObjectName(QStringLiteral("controlPoint"));
    // Otherwise Return in the width field could press this button, and so add or delete a point,
    // instead of OK.
    m_controlPoint->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_lineGroup, 1);
    bottom->addWidget(m_controlPoint);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(top);
    layout->addWidget(m_reverse, 0, Qt::AlignLeft);
    layout->addLayout(bottom);

    connect(m_controlPoint, &QPushButton::clicked, this, &KwSmoothLineProperties::controlPoint);
}

// Sets the flag and the caption together: the user goes by the caption, while controlPoint chooses
// its signal by the flag.
void KwSmoothLineProperties::setOnControlPoint(bool on)
{
    m_onControlPoint = on;
    m_controlPoint->setText(on ? tr("Delete Point") : tr("Add Point"));
}

void KwSmoothLineProperties::loadArrows(int start, int mid, int stop, int startSize, int midSize,
                                        int stopSize, double midPos)
{
    showItemData(m_startArrow, start);
    showItemData(m_midArrow, mid);
    showItemData(m_endArrow, stop);
    m_startSize->setValue(startSize);
    m_midSize->setValue(midSize);
    m_endSize->setValue(stopSize);
    // Rounded, not truncated: a position the slider stored comes back to the same step.
    const double position = midPos * 50.0;
    // With truncation step 29 would drift: it is stored as 0.58, and 0.58 * 50 gives
    // 28.999999999999996, which would come back as 28. A position outside 0 to 1 goes to the
    // nearer end, and one that is not finite goes to the middle, 25, since lround has no defined
    // result for it.
    m_position->setValue(std::isfinite(position) ? int(std::lround(qBound(0.0, position, 50.0))) : 25);
}

void KwSmoothLineProperties::load(const KwEditDataSmoothLine &record, Curve curve)
{
    if (curve == Curve::Bezier) {
        m_controlPoint->hide();
        m_closeCurve->hide();
        setWindowTitle(tr("Bezier Curve Properties"));
    }
    loadArrows(record.startArrow(), record.midArrow(), record.stopArrow(), record.startSize(),
               record.midSize(), record.stopSize(), record.midPos());
    // A line type outside the three checks none, and save keeps it.
    checkIndex(m_lineType, 3, record.numLines());
    // Filled for a Bezier curve too, although its box is hidden: save reads the box in either case
    // and so writes the same value back.
    m_closeCurve->setChecked(record.closed());
    m_width->setText(numberToText(record.width()));
    m_reverse->hide();
}

void KwSmoothLineProperties::save(KwEditDataSmoothLine &record)
{
    record.setStartArrow(currentItemData(m_startArrow, record.startArrow()));
    record.setMidArrow(currentItemData(m_midArrow, record.midArrow()));
    record.setStopArrow(currentItemData(m_endArrow, record.stopArrow()));
    record.setStartSize(quint8(m_startSize->value()));
    record.setMidSize(quint8(m_midSize->value()));
    record.setStopSize(quint8(m_endSize->value()));
    record.setMidPos(m_position->value() / 50.0);
    // The record's own value is the fallback when no button is checked, so it has to be read
    // before it is set.
    record.setNumLines(checkedIndex(m_lineType, 3, record.numLines()));
    // The width is stored whole, with the fraction cut off: 12.7 becomes 12.
    const double width = textToNumber(m_width->text(), true);
    // An unreadable or absurd width keeps the old one.
    if (std::isfinite(width) && width >= 0 && width <= 100000)
        record.setWidth(int(width));
    record.setClosed(m_closeCurve->isChecked());
    // Has to come last: the defaults are taken from the record, which must hold the form's values
    // by then.
    consumeDefaultRequest(&record);
}

void KwSmoothLineProperties::load(const KwEditDataParabola &record)
{
    m_controlPoint->hide();
    setWindowTitle(tr("Parabolic Arc Properties"));
    loadArrows(int(record.startArrow()), int(record.midArrow()), int(record.stopArrow()), record.startSize(),
               record.midSize(), record.stopSize(), record.midPos());
    m_reverse->setChecked(record.reverse());
    m_reverse->show();
    m_lineGroup->hide();
}

void KwSmoothLineProperties::save(KwEditDataParabola &record)
{
    // The parabola keeps its styles unsigned while the combo data is int. Without qMax a style of
    // -1 would turn into 4294967295 in the cast; with it, it becomes 0.
    record.setStartArrow(quint32(qMax(0, currentItemData(m_startArrow, int(record.startArrow())))));
    record.setMidArrow(quint32(qMax(0, currentItemData(m_midArrow, int(record.midArrow())))));
    record.setStopArrow(quint32(qMax(0, currentItemData(m_endArrow, int(record.stopArrow())))));
    record.setStartSize(quint8(m_startSize->value()));
    record.setMidSize(quint8(m_midSize->value()));
    record.setStopSize(quint8(m_endSize->value()));
    record.setMidPos(m_position->value() / 50.0);
    record.setReverse(m_reverse->isChecked());
    consumeDefaultRequest(&record);
}

void KwSmoothLineProperties::controlPoint()
{
    if (m_onControlPoint)
        emit deletePoint();
    else
        emit addPoint();
    // Comes after the signal, so a directly connected slot has already run when the caller gets
    // the dialog's result.
    accept();
}
