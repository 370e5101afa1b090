#include "graph/constants/kwconstant.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumbertext.h"
#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"

KwConstant::KwConstant(KwConstantSet *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
    setClassName(QStringLiteral("KwConstant"));
}

KwConstant::~KwConstant() = default;

void KwConstant::copyFrom(const KwConstant &other)
{
    if (&other == this)
        return;
    m_delta = other.m_delta;
    m_value = other.m_value;
    m_replace = other.m_replace;
    m_active = other.m_active;
    m_owner = other.m_owner;
}

void KwConstant::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("_delta"), &m_delta, mode);
    record.exchangeString(QStringLiteral("_value"), &m_value, mode);
    record.exchangeString(QStringLiteral("_savedval"), &m_savedValue, mode);
    record.exchangeBool(QStringLiteral("_replace"), &m_replace, mode);
    record.exchangeBool(QStringLiteral("_active"), &m_active, mode);
    record.exchangeString(QStringLiteral("_label"), &m_label, mode);
}

double KwConstant::numericValue() const
{
    return textToNumber(m_value, false);
}

void KwConstant::setValueText(double x)
{
    m_value = numberToText(x);
}

void KwConstant::setValueAndSaved(double x)
{
    m_value = numberToText(x, -1);
    m_savedValue = m_value;
}

double KwConstant::stepValue() const
{
    return textToNumber(m_delta, true);
}

double KwConstant::plusSweepValue() const
{
    if (!m_owner)
        return 0.0;
    return textToNumber(m_savedValue, true) + m_owner->numberOfSteps() * textToNumber(m_delta, true);
}

double KwConstant::minusSweepValue() const
{
    if (!m_owner)
        return 0.0;
    return textToNumber(m_savedValue, true) - m_owner->numberOfSteps() * textToNumber(m_delta, true);
}

QString KwConstant::valueAtStep(int n) const
{
    KwNumberText step(m_delta);
    step.multiply(n);
    KwNumberText sum(m_savedValue);
    sum.add(step.displayText());
    return sum.displayText();
}

QString KwConstant::highText() const
{
    return m_owner ? valueAtStep(m_owner->numberOfSteps()) : QString();
}

QString KwConstant::lowText() const
{
    return m_owner ? valueAtStep(-m_owner->numberOfSteps()) : QString();
}
