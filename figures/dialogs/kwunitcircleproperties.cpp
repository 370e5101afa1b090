#include "figures/dialogs/kwunitcircleproperties.h"

#include "figures/instruments/kweditdataunitcircle.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

KwUnitCircleProperties::KwUnitCircleProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwUnitCircleProperties"));
    setWindowTitle(tr("Unit Circle Properties"));
    resize(446, 433);

    auto *angleBox = named(new QGroupBox(tr("Enter Angle"), this), "groupBox_7");
    m_angle = named(new QLineEdit(angleBox), "angle");
    m_degrees = named(new QRadioButton(tr("Degrees"), angleBox), "degrees");
    m_radians = named(new QRadioButton(tr("Radians"), angleBox), "radians");
    auto *units = new QVBoxLayout;
    units->addWidget(m_degrees);
    units->addWidget(m_radians);
    auto *angleRow = new QHBoxLayout(angleBox);
    angleRow->addWidget(m_angle);
    angleRow->addLayout(units);
    m_showScale = named(new QCheckBox(tr("Show Scale on Axes"), this), "showScale");
    m_showScale->setLayoutDirection(Qt::RightToLeft);
    auto *markBox = named(new QGroupBox(tr("Angle Mark"), this), "groupBox_6");
    m_none = named(new QRadioButton(tr("None"), markBox), "none");
    m_arc = named(new QRadioButton(tr("Arc"), markBox), "arc");
    m_sector = named(new QRadioButton(tr("Sector"), markBox), "sector");
    auto *marks = new QVBoxLayout(markBox);
    marks->addWidget(m_none);
    marks->addWidget(m_arc);
    marks->addWidget(m_sector);
    marks->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(angleBox);
    left->addWidget(m_showScale);
    left->addWidget(markBox);

    auto *middle = new QVBoxLayout;
    auto penGroup = [&](const char *box, const QString &title, const char *prefix,
                        std::unique_ptr<KwPenControls> &pen, QCheckBox **show, const char *showName,
                        const QString &showText) {
        auto *group = named(new QGroupBox(title, this), box);
        pen = std::make_unique<KwPenControls>(group, QLatin1String(prefix));
        pen->colour()->setText(QString());
        auto *column = new QVBoxLayout(group);
        column->addLayout(pen->rowLayout());
        if (show) {
            *show = named(new QCheckBox(showText, group), showName);
            column->addWidget(*show);
        }
        middle->addWidget(group);
    };
    penGroup("groupBox", tr("Angle Line"), "line", m_linePen, nullptr, nullptr, QString());
    penGroup("groupBox_8", tr("Arc Line"), "arc", m_arcPen, &m_arcArrow, "arcArrow", tr("Show Arrow"));
    penGroup("groupBox_2", tr("Sine Line"), "sine", m_sinePen, &m_sineShow, "sineShow", tr("Show"));
    penGroup("groupBox_3", tr("Cosine Line"), "cos", m_cosPen, &m_cosShow, "cosShow", tr("Show"));
    penGroup("groupBox_4", tr("Tangent Line"), "tan", m_tanPen, &m_tanShow, "tanShow", tr("Show"));
    penGroup("groupBox_5", tr("Cotangent Line"), "cot", m_cotPen, &m_cotShow, "cotShow", tr("Show"));

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(buttonColumn(true));
}

KwUnitCircleProperties::~KwUnitCircleProperties() = default;

void KwUnitCircleProperties::load(const KwEditDataUnitCircle &r)
{
    m_angle->setText(r.m_Angle);
    m_degrees->setChecked(r.m_AngleType == 0);
    m_radians->setChecked(r.m_AngleType == 1);
    m_showScale->setChecked(r.m_ShowScale);
    m_arcArrow->setChecked(r.m_arcArrow);
    m_none->setChecked(r.m_ArcType == 0);
    m_arc->setChecked(r.m_ArcType == 1);
    m_sector->setChecked(r.m_ArcType == 2);
    m_sineShow->setChecked(r.m_ShowSin);
    m_cosShow->setChecked(r.m_ShowCos);
    m_tanShow->setChecked(r.m_ShowTan);
    m_cotShow->setChecked(r.m_ShowCot);
    m_linePen->load(r.m_LinePen);
    m_sinePen->load(r.m_SinPen);
    m_cosPen->load(r.m_CosPen);
    m_tanPen->load(r.m_TanPen);
    m_cotPen->load(r.m_CotPen);
    m_arcPen->load(r.m_arcPen);
}

void KwUnitCircleProperties::save(KwEditDataUnitCircle &r)
{
    r.m_Angle = m_angle->text();
    if (m_degrees->isChecked())
        r.m_AngleType = 0;
    if (m_radians->isChecked())
        r.m_AngleType = 1;
    r.m_ShowScale = m_showScale->isChecked();
    r.m_arcArrow = m_arcArrow->isChecked();
    if (m_none->isChecked())
        r.m_ArcType = 0;
    else if (m_arc->isChecked())
        r.m_ArcType = 1;
    else if (m_sector->isChecked())
        r.m_ArcType = 2;
    r.m_ShowSin = m_sineShow->isChecked();
    r.m_ShowCos = m_cosShow->isChecked();
    r.m_ShowTan = m_tanShow->isChecked();
    r.m_ShowCot = m_cotShow->isChecked();
    m_linePen->storeKeepingHeld(r.m_LinePen);
    m_sinePen->storeKeepingHeld(r.m_SinPen);
    m_cosPen->storeKeepingHeld(r.m_CosPen);
    m_tanPen->storeKeepingHeld(r.m_TanPen);
    m_cotPen->storeKeepingHeld(r.m_CotPen);
    m_arcPen->storeKeepingHeld(r.m_arcPen);
    consumeDefaultRequest(&r);
}
