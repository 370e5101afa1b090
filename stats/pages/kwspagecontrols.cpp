/*
 * Moves option values between page controls and the record a page edits, in pairs of a function
 * that shows a value and one that reads it back. Where a text or a radio group yields nothing
 * usable, the reader returns the held value it was given, so storing such a control leaves the
 * record as it was. The remaining functions build a radio group and turn a data-set index into the
 * range it edits.
 */
#include "stats/pages/kwspagecontrols.h"

#include "stats/options/kwoptionstat3.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

void setupPageForm(QWidget *page, const char *className, int width, int height)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QLatin1String(className));
    page->resize(width, height);
}

QString pageNumberText(double value)
{
    return numberToText(value);
}

double readPageNumber(const QString &text, double held)
{
    const double value = textToNumber(text, true);
    return value == emptyValue ? held : value;
}

void showAutoNumber(QComboBox *combo, double value)
{
    if (value == kwAutoValue) {
        combo->setCurrentIndex(0);
        return;
    }
    const QString text = pageNumberText(value);
    const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        combo->setCurrentIndex(item);
    else
        combo->setEditText(text);
}

double readAutoNumber(const QComboBox *combo, double held)
{
    // In an editable combo this is the text in the edit line, so a typed value counts even while
    // the current index still names an older item.
    const QString text = combo->currentText();
    if (combo->count() > 0 && text == combo->itemText(0))
        return kwAutoValue;
    const double value = textToNumber(text, true);
    if (value == emptyValue)
        return held;
    return value == 0.0 ? kwAutoValue : value;
}

void showRadioChoice(QRadioButton *const *buttons, std::size_t count, int value)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Exclusive buttons cannot all be unchecked; lift it while setting them.
        const bool exclusive = buttons[i]->autoExclusive();
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(int(i) == value);
        buttons[i]->setAutoExclusive(exclusive);
    }
}

int readRadioChoice(QRadioButton *const *buttons, std::size_t count, int held)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (buttons[i]->isChecked())
            return int(i);
    }
    return held;
}

void showScaledSlider(QAbstractSlider *slider, double value, double scale)
{
    const double product = value * scale;
    // Converting NaN to int is undefined, so it is caught here and puts the slider at its minimum.
    if (std::isnan(product)) {
        slider->setValue(slider->minimum());
        return;
    }
    const double nearest = std::round(product);
    // With scale 100, 0.57 gives 56.99999999999999, which is close enough to count as 57, while
    // 0.576 gives 57.6 and is cut to 57. The tolerance grows with the product once that exceeds 1.
    double position = std::fabs(product - nearest) <= 1e-9 * std::max(1.0, std::fabs(product))
                          ? nearest
                          : std::trunc(product);
    // The cast below is undefined outside the range of int, so the limits apply while the position
    // is still a double.
    position = std::max(double(INT_MIN), std::min(double(INT_MAX), position));
    slider->setValue(int(position));
}

double readScaledSlider(const QAbstractSlider *slider, double scale)
{
    return slider->value() / scale;
}

QGroupBox *radioChoiceGroup(const char *name, const QString &title, QRadioButton **buttons,
                            const char *const *names, const QString *texts, std::size_t count)
{
    // The group has no parent yet; the caller's layout provides one. The buttons become children
    // of the group through its layout, which is what makes them exclude each other.
    auto *group = new QGroupBox(title);
    group->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(group);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    for (std::size_t i = 0; i < count; ++i) {
        buttons[i] = new QRadioButton(texts[i]);
        buttons[i]->setObjectName(QLatin1String(names[i]));
        column->addWidget(buttons[i]);
    }
    return group;
}

KwSDataSetRange editedDataSets(int index)
{
    if (index < 0)
        return {0, KwOptionStat3::DataSetCount - 1};
    return {index, index};
}

// Index 23 stays 23, while 24 becomes -1, which editedDataSets then widens to the range 0 to 23.
int pageDataSetIndex(int index)
{
    return index >= 0 && index < KwOptionStat3::DataSetCount ? index : -1;
}
