/*
 * Shows a corner radius as a length text and reads it back. KwLength converts both ways, built
 * with the measurement unit current at each call. save stores an accepted radius first and then
 * passes the record to consumeDefaultRequest, so the default gets the new value.
 */
#include "figures/dialogs/kwroundrectproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/lines/kweditdatarect.h"

#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

KwRoundRectProperties::KwRoundRectProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwRoundRectProperties"));
    setWindowTitle(tr("Rounded Rectangle Properties"));
    resize(265, 113);
    auto *group = dialogGroup("groupBox", tr("Radius"), this);
    m_radius = dialogEdit("radius", group);
    KwNumberField::markLength(m_radius, tr("Radius"), measurementLengthUnit());
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_radius);
    groupLayout->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(group, 1);
    layout->addLayout(buttonColumn(true));
}

void KwRoundRectProperties::load(const KwEditDataRoundRect *record)
{
    if (!record)
        return;
    KwLength length(measurementLengthUnit());
    // setValue takes the record's radius and returns the text to show; save goes the other way
    // with setText and value.
    m_radius->setText(length.setValue(record->radius()));
}

void KwRoundRectProperties::save(KwEditDataRoundRect *record)
{
    if (!record)
        return;
    // The check below lets 0 through and refuses negatives and NaN. Its upper bound keeps the
    // value within an int, and the fraction is dropped: 12.7 is stored as 12.
    KwLength length(measurementLengthUnit());
    length.setText(m_radius->text());
    // An unreadable text keeps the radius.
    const double value = length.value();
    if (value >= 0.0 && value < 1e9)
        record->setRadius(int(value));
    consumeDefaultRequest(record);
}
