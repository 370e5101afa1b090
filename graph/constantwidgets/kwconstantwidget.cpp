/*
 * Binds a small group of controls to one constant of a KwConstantSet, chosen by index.
 * setConstantSet looks the constant up but fills nothing in, so loadWidget has to be called after
 * it. Typed text goes through valueChanged and deltaChanged into the constant, while animateTick
 * carries animated values the other way, and m_loading keeps text set by the code from being taken
 * for typing. A drag starts in startSlider, which notes the value at the press; moveSlider and
 * sliderAction share the writing of new values through m_sliderPending and two time stamps, and
 * resetSlider ends it.
 */
#include "graph/constantwidgets/kwconstantwidget.h"

#include "foundation/widgets/kwfileicon.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/seams/kwclock.h"

#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// The button belongs to its parent and is checkable, so that loadWidget can show the set's state
// as a pressed look.
QPushButton *iconButton(QWidget *parent, const char *name, const QString &tip,
                        const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(25, 25);
    button->setCheckable(true);
    button->setIcon(KwFileIcon::fromFile(icon));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

KwConstantWidget::KwConstantWidget(int index, QWidget *parent)
    : QWidget(parent), m_index(index)
{
    m_name = new QLabel(tr("a ="), this);
    m_name->setObjectName(QStringLiteral("constantName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setFixedWidth(30);
    m_value->setToolTip(tr("Constant Value"));
    m_deltaName = new QLabel(this);
    m_deltaName->setObjectName(QStringLiteral("constantName_2"));
    m_deltaName->setTextFormat(Qt::RichText);
    m_deltaName->setText(QStringLiteral("<span style=\"font-size:8pt\">&Delta; =</span>"));
    m_delta = new QLineEdit(this);
    m_delta->setObjectName(QStringLiteral("delta"));
    m_delta->setFixedWidth(30);
    m_delta->setToolTip(tr("Delta"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("valueSlider"));
    m_slider->setToolTip(tr("Change Constant"));
    m_family = iconButton(this, "familyOfCurves", tr("Draw Family of Curves"),
                          QStringLiteral(":/Constants/KwGFamilyUp.png"));
    m_animate = iconButton(this, "animate", tr("Animate Constant"),
                           QStringLiteral(":/Constants/KwGAnimateUp.png"));

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(m_name);
    row->addWidget(m_value);
    row->addWidget(m_deltaName);
    row->addWidget(m_delta);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(row);
    left->addWidget(m_slider);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_family);
    buttons->addWidget(m_animate);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(left);
    layout->addLayout(buttons);
    resize(147, 58);
    // A widget's font passes down to its children, so a bold parent would otherwise make the boxes
    // bold too. The name label gets its bold font again afterwards.
    QFont normal = font();
    normal.setBold(false);
    setFont(normal);
    m_name->setFont(bold);

    // Positions are steps relative to the value at the press, up to 15 either way, so the middle
    // position 0 means no change.
    m_slider->setRange(-15, 15);
    m_slider->setValue(0);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // No set is bound yet, so this call returns without filling anything.
    loadWidget();
    connect(m_slider, &QSlider::sliderPressed, this, &KwConstantWidget::startSlider);
    connect(m_slider, &QSlider::sliderMoved, this, &KwConstantWidget::moveSlider);
    connect(m_slider, &QSlider::sliderReleased, this, &KwConstantWidget::resetSlider);
    connect(m_slider, &QSlider::actionTriggered, this, &KwConstantWidget::sliderAction);
    // The press already switches the animation or the family; the release only reloads the look of
    // the button.
    connect(m_animate, &QPushButton::pressed, this, &KwConstantWidget::animate);
    connect(m_family, &QPushButton::pressed, this, &KwConstantWidget::toggleFamily);
    // A click toggles a checkable button on release; the set's state decides instead.
    connect(m_animate, &QPushButton::clicked, this, &KwConstantWidget::loadWidget);
    connect(m_family, &QPushButton::clicked, this, &KwConstantWidget::loadWidget);
    connect(m_delta, &QLineEdit::textChanged, this, &KwConstantWidget::deltaChanged);
    connect(m_value, &QLineEdit::textChanged, this, &KwConstantWidget::valueChanged);
    m_moveStarted = m_emitStarted = KwClock::currentMSecsSinceEpoch();
}

void KwConstantWidget::setLabelText(const QString &text)
{
    // The label comes from the document: shown as typed, never read as HTML.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(text);
}

void KwConstantWidget::setFamilyButtonVisible(bool visible)
{
    m_family->setVisible(visible);
}

KwConstant *KwConstantWidget::constant() const
{
    return m_constant;
}

// The old set is let go before m_set changes, because disconnecting needs the old pointer. With a
// null set the widget ends up without a constant, and its slots then leave the set alone.
void KwConstantWidget::setConstantSet(KwConstantSet *set)
{
    disconnectConstantSet();
    m_set = set;
    m_constant = set ? set->constant(m_index) : nullptr;
    if (m_set)
        connect(m_set, &KwConstantSet::animateTick, this, &KwConstantWidget::animateTick,
                Qt::UniqueConnection);
}

// Both pointers are cleared together, so a constant of the old set is not edited after the widget
// has left it. Calling this without a set does nothing.
void KwConstantWidget::disconnectConstantSet()
{
    if (!m_set)
        return;
    disconnect(m_set, &KwConstantSet::animateTick, this, &KwConstantWidget::animateTick);
    m_set = nullptr;
    m_constant = nullptr;
}

void KwConstantWidget::loadWidget()
{
    if (!m_constant || !m_set)
        return;
    // Filling the boxes is not an edit: their change signals must not write back.
    m_loading = true;
    m_value->setText(m_constant->value());
    m_delta->setText(m_constant->delta());
    m_loading = false;
    m_family->setChecked(m_set->drawFamilyConstant() == m_index);
    // The set knows its animated constant by name, so the label is what tells whether this one is
    // moving. Both boxes are locked meanwhile.
    const bool animating = m_set->animatedConstantName() == m_constant->label();
    m_animate->setChecked(animating);
    m_value->setEnabled(!animating);
    m_delta->setEnabled(!animating);
}

// A typed text becomes both the current and the saved value. It is dropped while the code fills
// the box, and also while the set animates any constant, not just this one.
void KwConstantWidget::valueChanged(const QString &text)
{
    if (m_loading || !m_constant || !m_set || m_set->isAnimating())
        return;
    m_constant->setValue(text);
    m_constant->setSavedValue(text);
    // With the flag down, the next slider action does not write a position over the typed text; it
    // only raises the flag again.
    m_sliderPending = false;
    emit constantChanged();
}

// The new step is stored without a signal. valueAtPosition reads the box itself, so a drag uses
// the new step at once.
void KwConstantWidget::deltaChanged(const QString &text)
{
    if (m_loading || !m_constant)
        return;
    m_constant->setDelta(text);
}

// The set is switched first and the widget reloaded last, so the button and the locked boxes show
// the state after the toggle.
void KwConstantWidget::animate()
{
    if (!m_set || !m_constant)
        return;
    m_set->toggleAnimation(m_constant->label());
    emit constantChanged();
    emit controlChanged();
    loadWidget();
}

void KwConstantWidget::toggleFamily()
{
    if (!m_set)
        return;
    m_set->toggleFamily(m_index);
    emit constantChanged();
    emit controlChanged();
    loadWidget();
}

// The set sends ticks by name to all its listeners, so a tick for another constant is ignored
// here. The constant already holds the new value; only the box is brought up to date.
void KwConstantWidget::animateTick(const QString &name)
{
    if (!m_constant || name != m_constant->label())
        return;
    m_loading = true;
    m_value->setText(m_constant->value());
    m_loading = false;
    emit constantChanged();
}

// The text is kept for the whole drag, so that moves do not add up. With a press value of 2 and a
// step of 0.5, positions 3 and then 4 give 3.5 and 4, not 3.5 and 5.5.
void KwConstantWidget::startSlider()
{
    m_pressText = m_value->text();
}

// No slot here listens to the slider's valueChanged, so springing back to 0 leaves the constant as
// the drag set it.
void KwConstantWidget::resetSlider()
{
    m_slider->setValue(0);
}

QString KwConstantWidget::valueAtPosition(int position) const
{
    KwNumberText steps(m_delta->text());
    steps.multiply(position);
    KwNumberText value(m_pressText);
    value.add(steps.text());
    return value.text();
}

void KwConstantWidget::showValue(const QString &value)
{
    m_loading = true;
    m_value->setText(value);
    // Paints the box at once instead of waiting for the event loop, so the number keeps up with
    // the drag.
    m_value->repaint();
    m_loading = false;
    if (m_constant) {
        // m_loading kept valueChanged from storing the text, so the value and the saved value are
        // written here.
        m_constant->setValue(value);
        m_constant->setSavedValue(value);
    }
}

void KwConstantWidget::moveSlider(int position)
{
    const qint64 now = KwClock::currentMSecsSinceEpoch();
    // A move is taken only when more than 50 ms have passed since both the last update and the
    // last report. After a report at 1000, a move at 1040 is dropped, one at 1060 updates the
    // value silently, and one at 1120 updates and reports, being more than 100 ms after 1000.
    if (now - m_moveStarted <= moveInterval || now - m_emitStarted <= moveInterval)
        return;
    showValue(valueAtPosition(position));
    if (now - m_emitStarted > emitInterval) {
        emit constantChanged();
        m_emitStarted = now;
    }
    m_moveStarted = now;
    m_sliderPending = false;
}

// QSlider sends actionTriggered after sliderMoved during a drag. A move that was taken has lowered
// the flag, so this call only raises it; after a dropped move the flag is still up, and the
// position is written and reported here instead.
void KwConstantWidget::sliderAction(int)
{
    if (m_sliderPending) {
        showValue(valueAtPosition(m_slider->sliderPosition()));
        emit constantChanged();
        // Both stamps restart, so moveSlider drops moves for the next 50 ms.
        m_moveStarted = m_emitStarted = KwClock::currentMSecsSinceEpoch();
    }
    m_sliderPending = true;
}
