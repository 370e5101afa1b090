#include "figures/dialogs/kwsmoothlineproperties.h"

#include "figures/curves/kweditdatasmoothline.h"
#include "figures/ellipses/kweditdataparabola.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <cmath>

namespace {

QSlider *sizeSlider(QWidget *parent, const char *name, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(1, maximum);
    return slider;
}

void selectData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

KwSmoothLineProperties::KwSmoothLineProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KwSmoothLineProperties"));
    setWindowTitle(tr("Curve Properties"));
    auto *form = new QFormLayout(this);
    m_start = new KwLineStartCombo(this);
    m_start->setObjectName(QStringLiteral("startArrow"));
    m_mid = new KwLineMidCombo(this);
    m_mid->setObjectName(QStringLiteral("midArrow"));
    m_stop = new KwLineEndCombo(this);
    m_stop->setObjectName(QStringLiteral("stopArrow"));
    m_startSize = sizeSlider(this, "startSize", 40);
    m_midSize = sizeSlider(this, "midSize", 40);
    m_stopSize = sizeSlider(this, "stopSize", 40);
    m_midPosition = sizeSlider(this, "midPosition", 50);
    m_midPosition->setMinimum(0);
    const char *lineNames[3] = {"singleLine", "doubleLine", "doubleLineCentre"};
    const QString lineTexts[3] = {tr("Single Line"), tr("Double Line"), tr("Double Line With Centre")};
    for (int i = 0; i < 3; ++i) {
        m_lineType[i] = new QRadioButton(lineTexts[i], this);
        m_lineType[i]->setObjectName(QLatin1String(lineNames[i]));
    }
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_closed = new QCheckBox(tr("Closed"), this);
    m_closed->setObjectName(QStringLiteral("closed"));
    m_reverse = new QCheckBox(tr("Reverse Middle Arrow"), this);
    m_reverse->setObjectName(QStringLiteral("reverse"));
    m_reverse->hide();
    m_point = new QPushButton(tr("Add Point"), this);
    m_point->setObjectName(QStringLiteral("point"));
    auto *defaults = new QPushButton(tr("Set As Default"), this);
    defaults->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    form->addRow(tr("Start"), m_start);
    form->addRow(tr("Size"), m_startSize);
    form->addRow(tr("Middle"), m_mid);
    form->addRow(tr("Size"), m_midSize);
    form->addRow(tr("Position"), m_midPosition);
    form->addRow(tr("End"), m_stop);
    form->addRow(tr("Size"), m_stopSize);
    for (QRadioButton *button : m_lineType)
        form->addRow(button);
    form->addRow(tr("Width"), m_width);
    form->addRow(m_closed);
    form->addRow(m_reverse);
    form->addRow(m_point);
    form->addRow(defaults);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_point, &QPushButton::clicked, this, &KwSmoothLineProperties::pointPressed);
    connect(defaults, &QPushButton::clicked, this, &KwSmoothLineProperties::setAsDefault);
}

void KwSmoothLineProperties::load(const KwEditDataSmoothLine &record)
{
    selectData(m_start, record.m_StartArrow);
    selectData(m_mid, record.m_MidArrow);
    selectData(m_stop, record.m_StopArrow);
    m_startSize->setValue(record.m_StartSize);
    m_midSize->setValue(record.m_MidSize);
    m_stopSize->setValue(record.m_StopSize);
    m_midPosition->setValue(int(std::lround(record.m_MidPos * 50)));
    m_lineType[qBound(0, record.m_NumLines, 2)]->setChecked(true);
    m_width->setText(numberToText(record.m_width));
    m_closed->setChecked(record.m_Closed);
}

void KwSmoothLineProperties::save(KwEditDataSmoothLine &record)
{
    record.m_StartArrow = m_start->currentData().toInt();
    record.m_MidArrow = m_mid->currentData().toInt();
    record.m_StopArrow = m_stop->currentData().toInt();
    record.m_StartSize = quint8(m_startSize->value());
    record.m_MidSize = quint8(m_midSize->value());
    record.m_StopSize = quint8(m_stopSize->value());
    record.m_MidPos = m_midPosition->value() / 50.0;
    for (int i = 0; i < 3; ++i) {
        if (m_lineType[i]->isChecked())
            record.m_NumLines = i;
    }
    const double width = textToNumber(m_width->text(), true);
    // An unreadable or absurd width keeps the old one.
    if (std::isfinite(width) && width >= 0 && width <= 100000)
        record.m_width = int(width);
    record.m_Closed = m_closed->isChecked();
    if (m_defaultRequested) {
        record.saveDefaults();
        m_defaultRequested = false;
    }
}

void KwSmoothLineProperties::load(const KwEditDataParabola &record)
{
    setWindowTitle(tr("Parabolic Arc Properties"));
    m_point->hide();
    selectData(m_start, int(record.m_StartArrow));
    selectData(m_mid, int(record.m_MidArrow));
    selectData(m_stop, int(record.m_StopArrow));
    m_startSize->setValue(record.m_StartSize);
    m_midSize->setValue(record.m_MidSize);
    m_stopSize->setValue(record.m_StopSize);
    m_midPosition->setValue(int(std::lround(record.m_MidPos * 50)));
    m_reverse->setChecked(record.m_reverse);
    m_reverse->show();
    for (QRadioButton *button : m_lineType)
        button->hide();
    m_width->hide();
    if (auto *form = qobject_cast<QFormLayout *>(layout())) {
        if (QWidget *label = form->labelForField(m_width))
            label->hide();
    }
    m_closed->hide();
}

void KwSmoothLineProperties::save(KwEditDataParabola &record)
{
    record.m_StartArrow = quint32(qMax(0, m_start->currentData().toInt()));
    record.m_MidArrow = quint32(qMax(0, m_mid->currentData().toInt()));
    record.m_StopArrow = quint32(qMax(0, m_stop->currentData().toInt()));
    record.m_StartSize = quint8(m_startSize->value());
    record.m_MidSize = quint8(m_midSize->value());
    record.m_StopSize = quint8(m_stopSize->value());
    record.m_MidPos = m_midPosition->value() / 50.0;
    record.m_reverse = m_reverse->isChecked();
    if (m_defaultRequested) {
        record.saveDefaults();
        m_defaultRequested = false;
    }
}

void KwSmoothLineProperties::pointPressed()
{
    if (m_deleteMode)
        emit deletePoint();
    else
        emit addPoint();
    reject();
}
