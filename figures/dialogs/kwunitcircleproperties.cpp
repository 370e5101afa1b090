/*
 * Edits a unit circle through plain widgets and copies the values between them and a record. The
 * constructor builds the controls, load fills them from a record, and save writes them back.
 * Between those calls the widgets alone hold the state, so load has to run before the form shows a
 * record's values. Unit and mark are radio groups, stored in the record as small numbers.
 */
#include "figures/dialogs/kwunitcircleproperties.h"

#include "figures/instruments/kweditdataunitcircle.h"
#include "figures/instruments/kwfigunitcircle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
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
    // The decimal example goes through numberToText, so the hint shows a number the way that
    // function writes it.
    KwNumberField::mark(m_angle, tr("Enter Angle"),
                        tr("It takes an angle such as 30, 30\u00b0, pi/6 or %1.").arg(numberToText(0.5)),
                        &KwFigUnitCircle::readsAsAngle);
    // Radio buttons exclude each other within one parent widget. The units sit in angleBox and the
    // marks in markBox, so choosing a mark leaves the unit alone.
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
    // Appends one pen group to the middle column, so the order of the calls below is the order on
    // screen. With a null show, as for the angle line, no check box is made and showName is not
    // read.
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

// The pen controls are members, so they are destroyed before the base class deletes the group
// boxes they were built on.
KwUnitCircleProperties::~KwUnitCircleProperties() = default;

void KwUnitCircleProperties::load(const KwEditDataUnitCircle &r)
{
    m_angle->setText(r.angle());
    // Qt ignores unchecking the checked button of an exclusive group; checking another one clears
    // it. Going from type 0 to 1, this line has no effect and the next one moves the mark. A type
    // other than 0 or 1 leaves both buttons as they were.
    m_degrees->setChecked(r.angleType() == 0);
    m_radians->setChecked(r.angleType() == 1);
    m_showScale->setChecked(r.showScale());
    m_arcArrow->setChecked(r.arcArrow());
    m_none->setChecked(r.arcType() == 0);
    m_arc->setChecked(r.arcType() == 1);
    m_sector->setChecked(r.arcType() == 2);
    m_sineShow->setChecked(r.showSin());
    m_cosShow->setChecked(r.showCos());
    m_tanShow->setChecked(r.showTan());
    m_cotShow->setChecked(r.showCot());
    m_linePen->load(r.linePen());
    m_sinePen->load(r.sinPen());
    m_cosPen->load(r.cosPen());
    m_tanPen->load(r.tanPen());
    m_cotPen->load(r.cotPen());
    m_arcPen->load(r.arcPen());
}

void KwUnitCircleProperties::save(KwEditDataUnitCircle &r)
{
    r.setAngle(m_angle->text());
    // With neither button checked the record keeps its unit; the mark below follows the same rule.
    if (m_degrees->isChecked())
        r.setAngleType(0);
    if (m_radians->isChecked())
        r.setAngleType(1);
    r.setShowScale(m_showScale->isChecked());
    r.setArcArrow(m_arcArrow->isChecked());
    if (m_none->isChecked())
        r.setArcType(0);
    else if (m_arc->isChecked())
        r.setArcType(1);
    else if (m_sector->isChecked())
        r.setArcType(2);
    r.setShowSin(m_sineShow->isChecked());
    r.setShowCos(m_cosShow->isChecked());
    r.setShowTan(m_tanShow->isChecked());
    r.setShowCot(m_cotShow->isChecked());
    // Each pen is worked out from the one the record holds now. It is stored whether or not its
    // line is shown, so hiding the sine line still stores its pen.
    r.setLinePen(m_linePen->storedKeepingHeld(r.linePen()));
    r.setSinPen(m_sinePen->storedKeepingHeld(r.sinPen()));
    r.setCosPen(m_cosPen->storedKeepingHeld(r.cosPen()));
    r.setTanPen(m_tanPen->storedKeepingHeld(r.tanPen()));
    r.setCotPen(m_cotPen->storedKeepingHeld(r.cotPen()));
    r.setArcPen(m_arcPen->storedKeepingHeld(r.arcPen()));
    // Comes last, when the record already carries the new values.
    consumeDefaultRequest(&r);
}
