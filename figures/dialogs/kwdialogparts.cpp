/*
 * Small builders and helpers shared by the property dialogs. Each builder creates a widget under
 * the given parent, which owns it through Qt, and sets the object name that findChild() can look
 * up later; placing it in a layout is left to the caller. The other functions move values between
 * numbers and controls, fill a unit list, and lay out the arrow controls of a line.
 */
#include "figures/dialogs/kwdialogparts.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <cmath>

// Ticks go above a horizontal slider and to the left of a vertical one. An empty tip sets no
// tooltip, as in the other builders here.
QSlider *dialogSlider(const char *name, int low, int high, const QString &tip, QWidget *parent,
                      int pageStep, int tickInterval, Qt::Orientation orientation)
{
    auto *slider = new QSlider(orientation, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(low, high);
    slider->setPageStep(pageStep);
    slider->setTickInterval(tickInterval);
    slider->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksAbove : QSlider::TicksLeft);
    if (!tip.isEmpty())
        slider->setToolTip(tip);
    return slider;
}

QCheckBox *dialogCheckBox(const char *name, const QString &text, QWidget *parent, const QString &tip)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

QRadioButton *dialogRadio(const char *name, const QString &text, QWidget *parent, const QString &tip)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QLabel *dialogLabel(const char *name, const QString &text, QWidget *parent, bool centred)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

QGroupBox *dialogGroup(const char *name, const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

QLineEdit *dialogEdit(const char *name, QWidget *parent, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        edit->setToolTip(tip);
    return edit;
}

void showScaled(QSlider *slider, double value, double factor)
{
    const double v = value * factor;
    // A value that is not finite or is too large leaves the slider where it was. The bound of 1e9
    // lies within a 32-bit int, so the cast is defined; it truncates, so 0.255 with a factor of
    // 100 shows as 25.
    if (std::isfinite(v) && std::fabs(v) < 1e9)
        slider->setValue(int(v));
}

// Gives the position of the first checked button, or the fallback when none is checked, which also
// covers a count of 0.
int checkedIndex(const QRadioButton *const *buttons, int count, int fallback)
{
    for (int i = 0; i < count; ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return fallback;
}

// Sets every button, not only the chosen one, so an index outside the range, such as -1, leaves
// the whole row unchecked. checkedIndex() then returns its fallback.
void checkIndex(QRadioButton *const *buttons, int count, int index)
{
    for (int i = 0; i < count; ++i) {
        // Unchecking one of an exclusive group needs the group let go for the moment.
        const bool exclusive = buttons[i]->autoExclusive();
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == index);
        buttons[i]->setAutoExclusive(exclusive);
    }
}

// The number beside each name goes in as item data and does not follow the list order: "m" is at
// index 2 but carries 6. Read the unit from the data, not from the index. Items are appended, so a
// second call on the same combo would double the list.
void addMeasuringUnits(QComboBox *combo)
{
    static const struct
    {
        const char *name;
        int unit;
    } units[] = {{"mm", 1}, {"cm", 2}, {"m", 6}, {"km", 7}, {"inch", 4},
                 {"feet", 8}, {"yards", 9}, {"miles", 10}, {"pt", 3}};
    // The unit names are the program's own, as they stand.
    for (const auto &u : units)
        combo->addItem(QString::fromLatin1(u.name), u.unit);
}

// Arranges three columns, start, middle and end, with the arrow above its size slider, and the
// position slider below. The group box must not have a layout yet, since Qt does not replace an
// existing one. Adding the widgets makes them children of the group.
void layOutArrowGrid(QGroupBox *arrows, QWidget *startArrow, QWidget *midArrow,
                     QWidget *endArrow, QSlider *startSize, QSlider *midSize, QSlider *endSize,
                     QSlider *position)
{
    // A free function has no tr(), so the translation context is named here.
    const auto text = [](const char *source) {
        return QCoreApplication::translate("KwDialogParts", source);
    };
    auto *grid = new QGridLayout(arrows);
    grid->addWidget(dialogLabel("label", text("Start"), arrows, true), 0, 0);
    grid->addWidget(dialogLabel("label_2", text("Middle"), arrows, true), 0, 1);
    grid->addWidget(dialogLabel("label_3", text("End"), arrows, true), 0, 2);
    grid->addWidget(startArrow, 1, 0);
    grid->addWidget(midArrow, 1, 1);
    grid->addWidget(endArrow, 1, 2);
    grid->addWidget(dialogLabel("label_4", text("Size"), arrows, true), 2, 0, 1, 3);
    grid->addWidget(startSize, 3, 0);
    grid->addWidget(midSize, 3, 1);
    grid->addWidget(endSize, 3, 2);
    grid->addWidget(dialogLabel("label_5", text("Position"), arrows, true), 4, 0, 1, 3);
    // Equal stretches on both sides give the position slider about the middle third of the width,
    // under the middle arrow it sits below.
    auto *positionRow = new QHBoxLayout;
    positionRow->addStretch(1);
    positionRow->addWidget(position, 1);
    positionRow->addStretch(1);
    grid->addLayout(positionRow, 5, 0, 1, 3);
}
