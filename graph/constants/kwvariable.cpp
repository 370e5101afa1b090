/*
 * Keeps a variable's value as number text and moves it along its range: a slider position is
 * computed from the minimum, while an animation step reads the text back as a number, adds or
 * takes off the increment and writes it again.
 */
#include "graph/constants/kwvariable.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

KwVariable::KwVariable(QObject *parent)
    : QObject(parent)
{
}

KwVariable::~KwVariable() = default;

double KwVariable::numericValue() const
{
    return textToNumber(m_value, false);
}

void KwVariable::setFromSlider(int position)
{
    m_value = numberToText(m_minimum + position * m_increment, -1);
}

void KwVariable::setRangeSnapped(double low, double high, double step)
{
    // A zero step has no whole steps to round to; the range is kept then.
    m_increment = step;
    if (step == 0.0)
        return;
    m_minimum = std::floor(low / step) * step;
    m_maximum = std::floor(high / step) * step;
}

void KwVariable::animateStep(bool bounce)
{
    double v = numericValue();
    if (!bounce)
        m_descending = false;
    if (m_descending) {
        v -= m_increment;
        // With range -10 to 10 and step 0.25, going down from -10 gives -10.25, so the direction
        // turns and the value becomes -9.75.
        if (m_minimum > v) {
            m_descending = false;
            v = m_minimum + m_increment;
        }
    } else {
        v += m_increment;
        if (v > m_maximum) {
            if (bounce) {
                m_descending = true;
                v = m_maximum - m_increment;
            } else {
                v = m_minimum;
            }
        }
    }
    m_value = numberToText(v, -1);
}
