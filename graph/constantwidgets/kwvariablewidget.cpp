/*
 * Edits one variable of a graph's constant set by text, by slider position or by display mode, and
 * reports changes with variableChanged. setConstantSet finds the variable by index, and loadWidget
 * must follow to show it. The box and the slider are tied both ways: sliderChanged writes the
 * variable and refreshes the box, and valueChanged writes the variable and then places the slider.
 * Signal blockers keep these paths from feeding each other where a write back would be wrong. The
 * mode slots go through setMode, which stores the mode and reloads the panel.
 */
#include "graph/constantwidgets/kwvariablewidget.h"

#include "foundation/widgets/kwfileicon.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/kwgraphlog.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// One row per display mode. The tip is kept untranslated and goes through tr() when the button is
// built.
struct VariableModeButton
{
    const char *name;
    const char *icon;
    const char *tip;
};
// The row number is the display mode itself: loadWidget checks the button whose index equals
// displayMode(), so the rows cannot be reordered on their own. The tips are marked with the
// context KwVariableWidget, which tr() in that class looks them up under.
const VariableModeButton variableModes[5] = {
    {"normal", ":/Variables/KwGVariableFull.png", QT_TRANSLATE_NOOP("KwVariableWidget", "Show Function")},
    {"addDot", ":/Variables/KwGVariableDot.png",
     QT_TRANSLATE_NOOP("KwVariableWidget", "Add Point to Function")},
    {"upToDot", ":/Variables/KwGVariableLess.png", QT_TRANSLATE_NOOP("KwVariableWidget", "Show Up to Point")},
    {"justDot", ":/Variables/KwGVariableOne.png",
     QT_TRANSLATE_NOOP("KwVariableWidget", "Show Just Point on Function")},
    {"fromDot", ":/Variables/KwGVariableGreater.png",
     QT_TRANSLATE_NOOP("KwVariableWidget", "Show From Point On")},
};

// Checkable, so that a button can show a state; the parent owns it.
QToolButton *variableButton(QWidget *parent, const char *name, const QString &tip, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(25, 25);
    button->setIconSize(QSize(24, 24));
    button->setIcon(KwFileIcon::fromFile(icon));
    button->setToolTip(tip);
    button->setCheckable(true);
    return button;
}

// A whole slider position, held to what a slider carries; 0 for no number.
int variableSliderPosition(double steps)
{
    if (!std::isfinite(steps))
        return 0;
    // The limits are applied before the cast, because turning a double outside the int range into
    // an int is undefined. The fraction is cut towards zero, so 24.6 becomes 24.
    return int(std::max(-1e9, std::min(1e9, std::trunc(steps))));
}

} // namespace

KwVariableWidget::KwVariableWidget(int index, QWidget *parent)
    : KwConstantPanel(parent), m_index(index)
{
    setObjectName(QStringLiteral("KwVariableWidget"));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    variableName = new QLabel(QStringLiteral("x ="), this);
    variableName->setObjectName(QStringLiteral("variableName"));
    variableName->setTextFormat(Qt::PlainText);
    QFont bold = variableName->font();
    bold.setBold(true);
    variableName->setFont(bold);
    variableName->setMinimumWidth(45);
    value = new QLineEdit(this);
    value->setObjectName(QStringLiteral("value"));
    value->setMinimumWidth(30);
    value->setToolTip(tr("Constant Value"));
    valueSlider = new QSlider(Qt::Horizontal, this);
    valueSlider->setObjectName(QStringLiteral("valueSlider"));
    valueSlider->setTickPosition(QSlider::NoTicks);
    valueSlider->setToolTip(tr("Change Constant"));

    auto *modes = new QButtonGroup(this);
    // In an exclusive group a click cannot uncheck the checked button. The release after a press
    // therefore leaves the mode shown by loadWidget, and the mode buttons need no reload on
    // clicked as the animate button does.
    modes->setExclusive(true);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (int i = 0; i < 5; ++i) {
        modeButtons[i] = variableButton(this, variableModes[i].name, tr(variableModes[i].tip),
                                    QLatin1String(variableModes[i].icon));
        modes->addButton(modeButtons[i], i);
        buttons->addWidget(modeButtons[i]);
    }
    buttons->addStretch();
    animateButton = variableButton(this, "animate", tr("Animate Variable"),
                               QStringLiteral(":/Constants/KwGAnimateUp.png"));
    animateButton->setAutoRaise(true);
    buttons->addWidget(animateButton);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(variableName);
    row->addWidget(value, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(row);
    layout->addWidget(valueSlider);
    layout->addLayout(buttons);

    connect(modeButtons[0], &QToolButton::pressed, this, &KwVariableWidget::setNormal);
    connect(modeButtons[1], &QToolButton::pressed, this, &KwVariableWidget::setAddDot);
    connect(modeButtons[2], &QToolButton::pressed, this, &KwVariableWidget::setUpToDot);
    connect(modeButtons[4], &QToolButton::pressed, this, &KwVariableWidget::setFromDot);
    connect(modeButtons[3], &QToolButton::pressed, this, &KwVariableWidget::setJustDot);
    connect(animateButton, &QToolButton::pressed, this, &KwVariableWidget::animate);
    // The release toggles the checkable button again: it shows the set's state once more.
    connect(animateButton, &QToolButton::clicked, this, &KwVariableWidget::loadWidget);
    // valueChanged also fires when code moves the slider, so whoever places it has to decide
    // whether to block its signals.
    connect(valueSlider, &QSlider::valueChanged, this, &KwVariableWidget::sliderChanged);
    connect(value, &QLineEdit::textChanged, this, &KwVariableWidget::valueChanged);
}

KwVariable *KwVariableWidget::variable() const
{
    return m_variable;
}

// Binding the same set twice keeps a single tick connection. A null set leaves the panel without a
// variable, and the controls keep their old contents until a later loadWidget with a set.
void KwVariableWidget::setConstantSet(KwConstantSet *set)
{
    // The ticks of the set shown before no longer move this widget.
    if (m_set && m_set != set)
        disconnect(m_set, &KwConstantSet::animateTick, this, &KwVariableWidget::animateTick);
    m_set = set;
    m_variable = set ? set->variable(m_index) : nullptr;
    if (set)
        connect(set, &KwConstantSet::animateTick, this, &KwVariableWidget::animateTick,
                Qt::UniqueConnection);
}

void KwVariableWidget::setLabel(const QString &text)
{
    variableName->setText(text);
}

// Hides the modes upToDot, justDot and fromDot in 3-D. Going back to 2-D does not disable the
// slider here; the next loadWidget does that from the mode.
void KwVariableWidget::setThreeDimensional(bool is3D)
{
    for (int mode : {2, 3, 4})
        modeButtons[mode]->setVisible(!is3D);
    if (is3D) {
        value->setEnabled(true);
        valueSlider->setEnabled(true);
    }
    // Remembered for loadWidget, which would otherwise disable the slider again in mode 0.
    m_threeDimensional = is3D;
}

// True while the set animates anything, even another variable.
bool KwVariableWidget::animating() const
{
    return m_set && m_set->isAnimating();
}

// Needs a variable; the callers check it. Position 0 is the minimum and each position is one
// increment. For a range of -10 to 10 with a step of 0.5 the top is 20 / 0.5 + 1 = 41, and a value
// of 2 sits at 12 / 0.5 = 24.
void KwVariableWidget::placeSlider()
{
    const double step = m_variable->increment();
    // A step of 0 (or none) has no whole steps: the slider keeps one position.
    const bool stepped = step > 0.0 && std::isfinite(step);
    const int top = stepped ? variableSliderPosition((m_variable->maximum() - m_variable->minimum()) / step + 1) : 0;
    const int at = stepped ? variableSliderPosition((m_variable->numericValue() - m_variable->minimum()) / step) : 0;
    // The range comes first, because setValue is held to the range in force. A value below the
    // minimum gives a negative position, which the slider turns into 0. Unless the caller blocks
    // the slider, a changed position runs sliderChanged and writes the variable.
    valueSlider->setRange(0, std::max(0, top));
    valueSlider->setValue(at);
}

void KwVariableWidget::loadWidget()
{
    if (!m_set || !m_variable)
        return;
    // Loading shows the variable: the box's and the slider's signals must not write it.
    const QSignalBlocker blockValue(value);
    const QSignalBlocker blockSlider(valueSlider);
    value->setText(m_variable->valueText());
    const int mode = m_variable->displayMode();
    // The checked button of an exclusive group ignores setChecked(false); it goes off when the
    // button of the new mode is checked.
    for (int i = 0; i < 5; ++i)
        modeButtons[i]->setChecked(i == mode);
    // In 2-D mode 0 shows no point, so there is nothing for the slider to move.
    valueSlider->setEnabled(mode != 0 || m_threeDimensional);
    placeSlider();
    const bool animated = m_set->isAnimating() && m_set->animatedConstantName() == m_variable->name();
    animateButton->setChecked(animated);
    value->setEnabled(!animated);
    m_sliderUpdates = false;
}

// Ticks for other names are skipped. The slider stays where it is; only the box follows the
// animation.
void KwVariableWidget::animateTick(const QString &name)
{
    if (!m_variable || name != m_variable->name())
        return;
    m_sliderUpdates = false;
    // This text change runs valueChanged, which writes nothing while the set animates.
    value->setText(m_variable->valueText());
    emit variableChanged();
    qCDebug(kwGraphLog) << "KwVariableWidget::animateTick emit variableChanged";
    m_sliderUpdates = true;
}

// Reloading at once updates the checked button and the slider, which the mode can enable or
// disable.
void KwVariableWidget::setMode(int mode)
{
    if (!m_variable)
        return;
    m_variable->setDisplayMode(mode);
    loadWidget();
}

// The only mode slot that stops an animation of this variable itself. Without a variable it
// returns before sending a signal.
void KwVariableWidget::setNormal()
{
    if (!m_variable)
        return;
    // The animation stops first, so the value box shows itself usable again at once.
    if (m_set && m_set->isAnimating() && m_set->animatedConstantName() == m_variable->name())
        m_set->toggleAnimation(m_variable->name());
    setMode(KwVariable::Normal);
    emit variableChanged();
}

void KwVariableWidget::setAddDot()
{
    setMode(KwVariable::AddDot);
    emit variableChanged();
}

void KwVariableWidget::setUpToDot()
{
    setMode(KwVariable::UpToDot);
    emit variableChanged();
}

void KwVariableWidget::setJustDot()
{
    setMode(KwVariable::JustDot);
    emit variableChanged();
}

void KwVariableWidget::setFromDot()
{
    setMode(KwVariable::FromDot);
    emit variableChanged();
}

// The mode is changed only when the toggle started an animation, and stopping it later does not
// bring Normal back. loadWidget comes last, so it shows both the new mode and the new animation
// state.
void KwVariableWidget::animate()
{
    if (!m_set || !m_variable)
        return;
    m_set->toggleAnimation(m_variable->name());
    // An animated variable traces the graph up to its moving point.
    if (m_set->isAnimating() && m_variable->displayMode() == KwVariable::Normal)
        m_variable->setDisplayMode(KwVariable::UpToDot);
    emit variableChanged();
    emit controlChanged();
    loadWidget();
}

void KwVariableWidget::sliderChanged(int position)
{
    qCDebug(kwGraphLog) << "sliderChanged" << position;
    if (m_variable && !animating()) {
        qCDebug(kwGraphLog) << "sliderChanged Update" << position;
        m_sliderUpdates = false;
        m_variable->setFromSlider(position);
        {
            // Without the blocker the new text would run valueChanged, which would store it again
            // and report the change a second time.
            const QSignalBlocker block(value);
            value->setText(m_variable->valueText());
        }
        emit variableChanged();
    }
    m_sliderUpdates = true;
}

// The text is stored before the slider is placed, since placeSlider reads the variable's number.
// With a minimum of -10 and a step of 0.5, typing 2.3 asks for position 24. If the slider is
// elsewhere it moves there, and sliderChanged replaces 2.3 with the value of that position; if it
// is already at 24, the text 2.3 stays.
void KwVariableWidget::valueChanged(const QString &text)
{
    qCDebug(kwGraphLog) << "valueChanged" << text;
    if (m_variable && !animating()) {
        qCDebug(kwGraphLog) << "valueChanged Update";
        m_sliderUpdates = false;
        m_variable->setValueText(text);
        // Listeners hear of the typed value first, and again through sliderChanged if the slider
        // moves. An empty text leaves the slider alone, so the box can be cleared without a number
        // being put back.
        emit variableChanged();
        // Moving the slider puts its step value in place of the text; a value within
        // the slider's current step stays as typed.
        if (!text.isEmpty())
            placeSlider();
    }
    m_sliderUpdates = true;
}

void KwVariableWidget::moveSlider(int position)
{
    qCDebug(kwGraphLog) << "moveSlider" << position;
    if (m_variable && m_sliderUpdates) {
        qCDebug(kwGraphLog) << "moveSlider Update";
        m_sliderUpdates = false;
        m_variable->setFromSlider(position);
        value->setText(m_variable->valueText());
        emit variableChanged();
    }
    // Cleared once more at the end, because changing the text above can run valueChanged, which
    // raises the flag.
    m_sliderUpdates = false;
}

void KwVariableWidget::sliderAction(int action)
{
    qCDebug(kwGraphLog) << "sliderAction " << action;
    if (m_variable && m_sliderUpdates) {
        qCDebug(kwGraphLog) << "sliderAction Update";
        m_sliderUpdates = false;
        // Reads the slider's value instead of the action code, which is only logged.
        m_variable->setFromSlider(valueSlider->value());
        value->setText(m_variable->valueText());
        emit variableChanged();
    }
    m_sliderUpdates = true;
}
