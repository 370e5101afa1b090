/*
 * Keeps one axis of a quick entry page together: load fills the fields and the working texts from
 * an axis, updateMinimumText and searchSteps derive the minimum and tick steps from the typed
 * maximum, and store writes the result back. searchSteps measures the span with m_minText, so
 * updateMinimumText has to run first after a change of maximum or ratio. The field and slider
 * pointers start null and must be set before these methods run.
 */
#include "graph/pages/kwquickentryaxis.h"

#include "graph/pages/kwpagecontrols.h"
#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwoptionaxis5.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const double sliderRatios[5] = {0.0, 0.333333333333333, 1.0, 3.0, 20.0};
// Maxima that ask for degree steps.
const double degreeRanges[] = {90, 135, 180, 270, 360, 450, 540, 720, 1080, 1260, 1440, 1620, 1800};
// The minor step is read two rows below the major one, so 2 is the lowest start that keeps that
// row inside the table.
constexpr int firstSearchedStep = 2;

void showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

double KwQuickEntryAxis::ratioAt(int position)
{
    if (position < 0 || position > 4)
        position = 2;
    return sliderRatios[position];
}

// The limits lie between neighbouring ratios; 1.732, about the square root of 3, is the geometric
// middle of 1 and 3. The ratio 10 that load sets for a zero maximum shows as position 4.
int KwQuickEntryAxis::positionOf(double ratio)
{
    if (std::isnan(ratio))
        return 1;
    if (ratio <= 0.192)
        return 0;
    if (ratio <= 0.57)
        return 1;
    if (ratio <= 1.732)
        return 2;
    if (ratio <= 5.2)
        return 3;
    return 4;
}

void KwQuickEntryAxis::load(const KwOptionAxis5 &axis)
{
    // A field is set only when its text differs: setting it puts its cursor at the end,
    // and the 3-D page reloads the fields at each keystroke in a maximum.
    showText(m_title, axis.notateEnd());
    showText(m_max, axis.max());
    m_minText = axis.min();
    const double top = parseNumberText(axis.max());
    // A range of -5 to 15 gives 5 / 15, slider position 1; a positive minimum gives a negative
    // ratio, position 0.
    m_ratio = top == 0.0 ? 10.0 : -(parseNumberText(axis.min()) / top);
    m_majorText = axis.major();
    m_minorText = axis.minor();
}

bool KwQuickEntryAxis::maxUsable(const KwOptionAxis5 &axis) const
{
    return axisTextToStore(m_max, axis.max(), false) == m_max->text();
}

void KwQuickEntryAxis::store(KwOptionAxis5 &axis) const
{
    axis.setNotateEnd(m_title->text());
    // The minimum and the steps follow the maximum, and a maximum that is no number
    // gives no range: the axis keeps the one it has.
    if (!maxUsable(axis))
        return;
    axis.setMax(m_max->text());
    axis.setMin(m_minText);
    axis.setMajor(m_majorText);
    axis.setMinor(m_minorText);
}

void KwQuickEntryAxis::showRatio() const
{
    m_slider->setValue(positionOf(m_ratio));
}

void KwQuickEntryAxis::updateMinimumText()
{
    m_minText = numberToText(-(m_ratio * parseNumberText(m_max->text())), -1);
}

KwQuickEntryAxis::Table KwQuickEntryAxis::searchSteps(const KwOptionAxis5 &axis)
{
    const double top = parseNumberText(m_max->text());
    if (top == 0.0)
        return Table::None;
    // From -10 to 10 this is 2.5, and the search stops at the first row strictly above it.
    const double step = (top - parseNumberText(m_minText)) * 0.125;
    Table table = Table::Decimal;
    if (m_max->text().contains(QLatin1String("pi")))
        table = Table::Pi;
    else if (std::find(std::begin(degreeRanges), std::end(degreeRanges), top) != std::end(degreeRanges))
        table = Table::Degrees;
    const KwAxisStepTable &steps = axisStepTable(table == Table::Pi        ? KwAxisStepKind::Pi
                                                 : table == Table::Degrees ? KwAxisStepKind::Degrees
                                                                           : KwAxisStepKind::Decimal);
    int i = firstSearchedStep;
    while (i < steps.count && !(steps.rows[i].value > step))
        ++i;
    if (axis.autoMajor())
        m_majorText = steps.text(i);
    if (axis.autoMinor())
        m_minorText = steps.text(i - 2);
    return table;
}
