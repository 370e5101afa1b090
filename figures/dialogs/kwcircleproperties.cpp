/*
 * Edits the style and size of a circle's centre mark. load() copies a record into the two controls
 * and save() copies them back, with the size divided by ten on the way in and multiplied by ten on
 * the way out. setAsDefault() runs the same save() on a separate record, so the record being
 * edited is not touched.
 */
#include "figures/dialogs/kwcircleproperties.h"

#include "figures/circles/kweditdatacircle.h"
#include "figures/dialogs/kwdialogparts.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

KwCircleProperties::KwCircleProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwCircleProperties"));
    setWindowTitle(tr("Circle Properties"));
    resize(192, 113);
    auto *group = dialogGroup("groupBox", tr("Centre Mark"), this);
    m_pointStyle = dialogCombo<KwPointStyleCombo>("pointStyle", group);
    m_pointStyle->addNoneItem();
    m_pointSize = dialogSlider("pointSize", 2, 30, tr("Size of arrow on line"), group);
    auto *column = new QVBoxLayout(group);
    column->addWidget(m_pointStyle);
    column->addWidget(dialogLabel("label", tr("Size"), group, true));
    column->addWidget(m_pointSize);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(group, 1);
    layout->addLayout(buttonColumn(true));
}

void KwCircleProperties::load(const KwEditDataCircle &record)
{
    showItemData(m_pointStyle, record.centreMark());
    // Integer division drops the last digit: 105 shows as 10 and is saved as 100. The slider's
    // range of 2 to 30 bounds the result too, so a size of 10 comes back as 20.
    m_pointSize->setValue(record.size() / 10);
}

void KwCircleProperties::save(KwEditDataCircle &record) const
{
    record.setCentreMark(currentItemData(m_pointStyle, record.centreMark()));
    record.setSize(m_pointSize->value() * 10);
}

void KwCircleProperties::setAsDefault()
{
    // The "Circle" group holds only these two values.
    KwEditDataCircle defaults;
    save(defaults);
    defaults.saveDefaults();
    KwDialogs::instance()->beep();
}
