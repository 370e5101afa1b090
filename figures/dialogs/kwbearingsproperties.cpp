#include "figures/dialogs/kwbearingsproperties.h"

#include "figures/marks/kweditdatabearing.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

QSpinBox *spin(int low, int high, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(low, high);
    return box;
}

} // namespace

KwBearingsProperties::KwBearingsProperties(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Bearings Properties"));
    auto *form = new QFormLayout;
    m_arrowType = spin(0, KwArrowMark1::lastStyle, this);
    m_arrowSize = spin(0, 255, this);
    m_arcArrowType = spin(0, KwArrowMark1::lastStyle, this);
    m_arcArrowSize = spin(0, 255, this);
    form->addRow(tr("Arrow style"), m_arrowType);
    form->addRow(tr("Arrow size"), m_arrowSize);
    form->addRow(tr("Arc arrow style"), m_arcArrowType);
    form->addRow(tr("Arc arrow size"), m_arcArrowSize);
    m_showLine = new QCheckBox(tr("Show bearing line"), this);
    m_showNorth = new QCheckBox(tr("Show N"), this);
    m_showCross = new QCheckBox(tr("Show cross"), this);
    m_showESW = new QCheckBox(tr("Show E, S, W"), this);
    m_showArc = new QCheckBox(tr("Show arc"), this);
    m_style[0] = new QRadioButton(tr("True bearing"), this);
    m_style[1] = new QRadioButton(tr("Relative bearing"), this);
    m_style[2] = new QRadioButton(tr("Compass point"), this);
    m_bearing = new QLineEdit(this);
    form->addRow(tr("Bearing"), m_bearing);
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    connect(m_setAsDefault, &QPushButton::clicked, this, [this] { m_defaultRequested = true; });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QWidget *w : {static_cast<QWidget *>(m_showLine), static_cast<QWidget *>(m_showNorth),
                       static_cast<QWidget *>(m_showCross), static_cast<QWidget *>(m_showESW),
                       static_cast<QWidget *>(m_showArc)})
        layout->addWidget(w);
    for (QRadioButton *b : m_style)
        layout->addWidget(b);
    layout->addWidget(m_setAsDefault);
    layout->addWidget(buttons);
}

void KwBearingsProperties::fill(const KwEditDataBearing &r, const QString &bearingText)
{
    m_arrowType->setValue(r.m_ArrowType);
    m_arrowSize->setValue(r.m_ArrowSize);
    m_arcArrowType->setValue(r.m_ArcArrowType);
    m_arcArrowSize->setValue(r.m_ArcArrowSize);
    m_showLine->setChecked(r.m_ShowLine);
    m_showNorth->setChecked(r.m_ShowNorth);
    m_showCross->setChecked(r.m_ShowCross);
    m_showESW->setChecked(r.m_ShowESW);
    m_showArc->setChecked(r.m_ShowArc);
    if (r.m_BearingStyle >= 0 && r.m_BearingStyle <= 2)
        m_style[r.m_BearingStyle]->setChecked(true);
    m_shownText = bearingText;
    m_bearing->setText(m_shownText);
}

void KwBearingsProperties::store(KwEditDataBearing &r)
{
    r.m_ArrowType = m_arrowType->value();
    r.m_ArrowSize = m_arrowSize->value();
    r.m_ArcArrowType = m_arcArrowType->value();
    r.m_ArcArrowSize = m_arcArrowSize->value();
    r.m_ShowLine = m_showLine->isChecked();
    r.m_ShowNorth = m_showNorth->isChecked();
    r.m_ShowCross = m_showCross->isChecked();
    r.m_ShowESW = m_showESW->isChecked();
    r.m_ShowArc = m_showArc->isChecked();
    for (int k = 0; k < 3; ++k) {
        if (m_style[k]->isChecked())
            r.m_BearingStyle = k;
    }
    if (m_defaultRequested)
        r.saveDefaults();
}

bool KwBearingsProperties::editedBearing(QString *text) const
{
    *text = m_bearing->text();
    return *text != m_shownText;
}
