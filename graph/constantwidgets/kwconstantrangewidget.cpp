/*
 * Shows and edits the animation settings held in the constant set. The widget keeps no copy of
 * them: loadWidget reads them from the set into the sliders, icons and range text. A click or a
 * slider move writes the new setting to the set, loads the widget again and then emits needUpdate,
 * so a listener finds the set already changed. Until a set is given, and after it is destroyed,
 * these steps do nothing.
 */
#include "graph/constantwidgets/kwconstantrangewidget.h"

#include "graph/constants/kwconstantset.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString twoWayIcon = QStringLiteral(":/Constants/TwoWay.png");
const QString oneWayIcon = QStringLiteral(":/Constants/OneWay.png");
const QString gradedIcon = QStringLiteral(":/Constants/KwGFamilyGraded.png");
const QString solidIcon = QStringLiteral(":/Constants/KwGFamilySolid.png");

// The button is not checkable because its state lives in the set; loadWidget shows that state by
// the icon.
QPushButton *squareButton(QWidget *parent, const char *name, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(25, 25);
    button->setCheckable(false);
    return button;
}

} // namespace

KwConstantRangeWidget::KwConstantRangeWidget(QWidget *parent) : QWidget(parent)
{
    m_speedLabel = new QLabel(tr("Speed"), this);
    m_speedLabel->setObjectName(QStringLiteral("label"));
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_rangeLabel = new QLabel(tr("Range"), this);
    m_rangeLabel->setObjectName(QStringLiteral("label_2"));
    m_rangeLabel->setAlignment(Qt::AlignCenter);
    m_range = new QSlider(Qt::Horizontal, this);
    m_range->setObjectName(QStringLiteral("range"));
    m_reverse = squareButton(this, "reverseAnimation", tr("One Way or Reversing Animation"));
    m_graded = squareButton(this, "showGraduatedFamilyCurves",
                            tr("Solid or Graded Families of Curves"));
    m_graded->setIconSize(QSize(19, 19));
    m_info = new QLabel(tr("No Constant Selected"), this);
    m_info->setObjectName(QStringLiteral("rangeInfo"));
    QFont infoFont = m_info->font();
    infoFont.setPointSize(10);
    infoFont.setBold(false);
    m_info->setFont(infoFont);
    m_info->setAlignment(Qt::AlignCenter);

    auto *sliders = new QVBoxLayout;
    sliders->setSpacing(0);
    sliders->addWidget(m_speedLabel);
    sliders->addWidget(m_speed);
    sliders->addWidget(m_rangeLabel);
    sliders->addWidget(m_range);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_reverse);
    buttons->addWidget(m_graded);
    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    top->addLayout(sliders);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_info);
    resize(146, 90);

    m_reverse->setIcon(QIcon(twoWayIcon));
    m_graded->setIcon(QIcon(gradedIcon));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // The ranges are set before the signals are connected: a new slider stands at 0, so a minimum
    // of 2 or 1 moves it, and no slot should take that for a choice of the user.
    m_speed->setRange(2, 8);
    m_range->setRange(1, 30);
    connect(m_reverse, &QPushButton::clicked, this, &KwConstantRangeWidget::toggleReverse);
    connect(m_graded, &QPushButton::clicked, this, &KwConstantRangeWidget::toggleGraded);
    connect(m_speed, &QSlider::valueChanged, this, &KwConstantRangeWidget::updateSpeedSlider);
    connect(m_range, &QSlider::valueChanged, this, &KwConstantRangeWidget::updateRangeSlider);
}

void KwConstantRangeWidget::setConstantSet(KwConstantSet *set)
{
    m_set = set;
}

void KwConstantRangeWidget::loadWidget()
{
    // With no set the controls keep what they showed last.
    if (!m_set)
        return;
    // Setting the sliders from the set is not a change the set must hear back.
    m_loading = true;
    m_reverse->setIcon(QIcon(m_set->reverse() ? twoWayIcon : oneWayIcon));
    m_graded->setIcon(QIcon(m_set->gradeCurves() ? gradedIcon : solidIcon));
    // setValue emits valueChanged at once, and m_loading makes the slots ignore it. This also
    // protects values the sliders cannot show: a set with 40 steps puts the range slider at its
    // end, 30, and keeps its 40.
    m_speed->setValue(m_set->animateSpeed());
    m_range->setValue(m_set->numberOfSteps());
    m_info->setText(m_set->rangeText());
    m_loading = false;
    // While the animated name is v, the range, its text and the family button are hidden; speed
    // and direction stay.
    const bool ranged = m_set->animatedConstantName() != QLatin1String("v");
    m_rangeLabel->setVisible(ranged);
    m_range->setVisible(ranged);
    m_info->setVisible(ranged);
    m_graded->setVisible(ranged);
}

// Loading comes between the write and the signal, so the icon already matches the set when
// listeners run.
void KwConstantRangeWidget::toggleReverse()
{
    if (!m_set)
        return;
    m_set->setReverse(!m_set->reverse());
    loadWidget();
    emit needUpdate();
}

void KwConstantRangeWidget::toggleGraded()
{
    if (!m_set)
        return;
    m_set->setGradeCurves(!m_set->gradeCurves());
    loadWidget();
    emit needUpdate();
}

// Reached by the user's moves and by loadWidget's own setValue; the second kind stops at
// m_loading. The argument is not used, as the slider already holds the new value.
void KwConstantRangeWidget::updateSpeedSlider(int)
{
    if (!m_set || m_loading)
        return;
    m_set->setAnimateSpeed(m_speed->value());
    loadWidget();
    emit needUpdate();
}

// Slider tracking is on by default, so a drag runs this for the values passed on the way, not just
// at release.
void KwConstantRangeWidget::updateRangeSlider(int)
{
    if (!m_set || m_loading)
        return;
    m_set->setNumberOfSteps(m_range->value());
    // Reads the range text from the set again after the number of steps has changed.
    loadWidget();
    emit needUpdate();
}
