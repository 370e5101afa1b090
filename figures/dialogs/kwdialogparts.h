#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;

// The controls the figure dialogs build again and again, each made with its object name,
// its text and its tool tip as the dialog's form gives them.

// A size slider: ticks above (on the left of a vertical one), the given page step and tick
// interval.
QSlider *dialogSlider(const char *name, int low, int high, const QString &tip, QWidget *parent,
                      int pageStep = 2, int tickInterval = 2,
                      Qt::Orientation orientation = Qt::Horizontal);
QCheckBox *dialogCheckBox(const char *name, const QString &text, QWidget *parent,
                          const QString &tip = QString());
QRadioButton *dialogRadio(const char *name, const QString &text, QWidget *parent,
                          const QString &tip = QString());
QLabel *dialogLabel(const char *name, const QString &text, QWidget *parent, bool centred = false);
QGroupBox *dialogGroup(const char *name, const QString &title, QWidget *parent);
QLineEdit *dialogEdit(const char *name, QWidget *parent, const QString &tip = QString());
// The arrowheads group's grid: "Start", "Middle", "End" over the three kinds, "Size" over
// their sizes, "Position" over the middle arrow's position, centred below.
void layOutArrowGrid(QGroupBox *arrows, QWidget *startArrow, QWidget *midArrow,
                     QWidget *endArrow, QSlider *startSize, QSlider *midSize, QSlider *endSize,
                     QSlider *position);
// A combo of the style widgets named and tipped.
template <class Combo>
Combo *dialogCombo(const char *name, QWidget *parent, const QString &tip = QString())
{
    auto *combo = new Combo(parent);
    combo->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        combo->setToolTip(tip);
    return combo;
}

// value x factor, truncated toward zero, as the slider's position; a value that is no
// finite number of reasonable size leaves the slider where it is.
void showScaled(QSlider *slider, double value, double factor);
// The checked one of the buttons as its index, fallback when none is checked.
int checkedIndex(const QRadioButton *const *buttons, int count, int fallback);
// Checks the button of index; with index outside the buttons none stays checked.
void checkIndex(QRadioButton *const *buttons, int count, int index);

// The drawing's measuring units as the scale rows offer them: "mm", "cm", "m", "km",
// "inch", "feet", "yards", "miles", "pt" with KwScale's unit codes as item data.
void addMeasuringUnits(QComboBox *combo);
