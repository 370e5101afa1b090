#pragma once

#include <QtCore/QString>

#include <cstddef>

class QAbstractSlider;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

// What every option page of a statistics graph shares in moving values between its
// controls and the record it edits. A page loads its controls in updateWidgets, stores
// them in updateData, and its update runs updateData then updateWidgets. Pages write only
// into the record given to them (the options dialog's working copy); none touches the
// settings: "Set As Default" is the dialog's.

// The value of a numeric option the graph chooses itself.
constexpr double kwAutoValue = -1.0;

// Names the page's form after its class unless it has a name already, and gives it its
// design size.
void setupPageForm(QWidget *page, const char *className, int width, int height);

// A number as a number field shows it: six decimals at most, trailing zeros trimmed.
QString pageNumberText(double value);
// The number a field's text holds; an empty or unreadable text keeps the value held.
double readPageNumber(const QString &text, double held);

// An editable combo whose first item is "Auto": -1 selects that item; any other value
// selects the item whose text it is written as, or becomes the edited text.
void showAutoNumber(QComboBox *combo, double value);
// The first item's text, or a text reading as 0, is -1 (automatic); an unreadable text
// keeps the value held; any other number is stored as read, negative ones included.
double readAutoNumber(const QComboBox *combo, double held);

// A radio group stands for the number of its checked button (0 for the first). Loading
// checks exactly the button of the value, so a value outside the group checks none.
void showRadioChoice(QRadioButton *const *buttons, std::size_t count, int value);
// With no button checked the value held is kept.
int readRadioChoice(QRadioButton *const *buttons, std::size_t count, int held);

template <std::size_t N>
void showRadioChoice(QRadioButton *const (&buttons)[N], int value)
{
    showRadioChoice(buttons, N, value);
}
template <std::size_t N>
int readRadioChoice(QRadioButton *const (&buttons)[N], int held)
{
    return readRadioChoice(buttons, N, held);
}

// A slider showing value times scale, truncated toward zero (clamped by the slider). A
// product within a billionth of a whole number counts as that number, so a value the
// slider stored (29 / 100) shows as the same position (29, not 28.999...).
void showScaledSlider(QAbstractSlider *slider, double value, double scale);
// The slider's position divided by the scale.
double readScaledSlider(const QAbstractSlider *slider, double scale);

// A group box (vertical layout, spacing 6, margins 11) of one radio button per text, in
// order, each named by its entry of names and written to buttons.
QGroupBox *radioChoiceGroup(const char *name, const QString &title, QRadioButton **buttons,
                            const char *const *names, const QString *texts, std::size_t count);

template <std::size_t N>
QGroupBox *radioChoiceGroup(const char *name, const QString &title, QRadioButton *(&buttons)[N],
                            const char *const (&names)[N], const QString (&texts)[N])
{
    return radioChoiceGroup(name, title, buttons, names, texts, N);
}

// The data-set index a page keeps: an index beyond the 24 data sets edits them all, as
// -1 does.
int pageDataSetIndex(int index);
// The data sets a page given a data-set index edits: that one, or all of them for -1.
class KwSDataSetRange
{
public:
    KwSDataSetRange() = default;
    KwSDataSetRange(int first, int last) : m_first(first), m_last(last) {}
    int first() const { return m_first; }
    void setFirst(int value) { m_first = value; }
    int last() const { return m_last; }
    void setLast(int value) { m_last = value; }

private:
    int m_first = 0;
    int m_last = 0;
};
KwSDataSetRange editedDataSets(int index);
// The data set such a page shows: the first for -1.
inline int shownDataSet(int index)
{
    return index < 0 ? 0 : index;
}
