/*
 * Turns a solid of revolution by writing slider positions into one constant of the bound set. A
 * move of the slider goes through sliderChanged into the constant and out as constantChanged. In
 * the other direction animateTick and loadWidget call showConstant, which moves the slider with
 * its signals blocked. setConstantSet must come before loadWidget, which does nothing without a
 * set.
 */
#include "graph/constantwidgets/kwvolumerevolutionwidget.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/kwgraphlog.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <cmath>

KwVolumeRevolutionWidget::KwVolumeRevolutionWidget(int constantIndex, QWidget *parent)
    : KwConstantPanel(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_animate(new QPushButton(this))
    , m_constantIndex(constantIndex)
{
    setObjectName(QStringLiteral("KwVolumeRevolutionWidget"));
    m_slider->setObjectName(QStringLiteral("valueSlider"));
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setToolTip(tr("Change Constant"));
    m_animate->setObjectName(QStringLiteral("animate"));
    m_animate->setFixedSize(25, 25);
    m_animate->setIcon(QIcon(QStringLiteral(":/Constants/KwGAnimateUp.png")));
    m_animate->setIconSize(QSize(24, 24));
    m_animate->setCheckable(true);
    m_animate->setFlat(true);
    m_animate->setToolTip(tr("Animate Variable"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_slider);
    layout->addWidget(m_animate);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    connect(m_slider, &QSlider::valueChanged, this, &KwVolumeRevolutionWidget::sliderChanged);
    // The animation is switched on the press; the handler of clicked below only undoes the check
    // mark that the release sets.
    connect(m_animate, &QPushButton::pressed, this, &KwVolumeRevolutionWidget::animate);
    // A click toggles a checkable button on release; the set's state decides instead.
    connect(m_animate, &QPushButton::clicked, this, [this]() { m_animate->setChecked(false); });
}

KwConstant *KwVolumeRevolutionWidget::constant() const
{
    return m_constant;
}

// Leaves the old set first, while m_set still points to it, so its ticks no longer reach this
// panel.
void KwVolumeRevolutionWidget::setConstantSet(KwConstantSet *set)
{
    disconnectConstantSet();
    m_set = set;
    m_constant = set ? set->constant(m_constantIndex) : nullptr;
    if (m_set)
        connect(m_set, &KwConstantSet::animateTick, this, &KwVolumeRevolutionWidget::animateTick,
                Qt::UniqueConnection);
}

// Changes only the window colour in a copy of the palette, so the other roles stay. A null widget
// is ignored.
void KwVolumeRevolutionWidget::setPanelColor(QWidget *widget, const QColor &colour)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void KwVolumeRevolutionWidget::showConstant()
{
    // The slider holds whole steps only. With v at 12.7 it goes to 12, and without the blocker
    // sliderChanged would write 12 back over 12.7.
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(0, steps);
    if (m_constant) {
        const double value = m_constant->numericValue();
        // A value that is not finite shows as 0, and the slider's range holds the rest, so 40
        // shows as 36. Without a constant only the range is set.
        m_slider->setValue(std::isfinite(value) ? int(std::trunc(value)) : 0);
    }
}

void KwVolumeRevolutionWidget::loadWidget()
{
    if (!m_set)
        return;
    showConstant();
    m_animate->setChecked(false);
}

void KwVolumeRevolutionWidget::animateTick(const QString &name)
{
    if (!m_constant || name != m_constant->label())
        return;
    // The slider is moved before the signal, so listeners find it at the new step.
    showConstant();
    emit constantChanged();
    qCDebug(kwGraphLog) << "KwVolumeRevolutionWidget::animateTick emit variableChanged";
}

void KwVolumeRevolutionWidget::sliderChanged(int position)
{
    qCDebug(kwGraphLog) << "sliderChanged" << position;
    if (!m_constant)
        return;
    qCDebug(kwGraphLog) << "sliderChanged Update" << position;
    // The position is the value of v itself, with no scaling. The current and the saved value are
    // set together, and a running animation does not prevent it.
    m_constant->setValueAndSaved(double(position));
    emit constantChanged();
}

void KwVolumeRevolutionWidget::animate()
{
    // Without a set there is no animation to switch.
    if (!m_set || !m_constant)
        return;
    m_set->toggleAnimation(m_constant->label());
    emit constantChanged();
    emit controlChanged();
    showConstant();
    // The button does not stay down while the animation runs; each press and release leaves it
    // unchecked.
    m_animate->setChecked(false);
}

// Clears the constant along with the set, so later slider moves write nothing.
void KwVolumeRevolutionWidget::disconnectConstantSet()
{
    if (!m_set)
        return;
    disconnect(m_set, &KwConstantSet::animateTick, this, &KwVolumeRevolutionWidget::animateTick);
    m_set = nullptr;
    m_constant = nullptr;
}
