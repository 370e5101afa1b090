/*
 * Keeps one adjustable graph constant as number texts and turns them into numbers, range ends and
 * stored forms. The range is centred on the saved value, not the current one, so the current value
 * can move through it without shifting its ends; the owning set supplies only the number of steps.
 * Loading starts in readConstant, which tries the tagged form first and then the older layouts.
 * The tagged and version 4 readers fill local variables and assign them only once the stream is
 * known to be good.
 */
#include "graph/constants/kwconstant.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"

#include <QtCore/QDataStream>

// The owner and the QObject parent are separate: the parent decides who deletes the constant,
// while the owner is a plain pointer asked for its number of steps. The owner must therefore
// outlive any call that works out the range.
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
    // The owner goes along with the values, so the copy afterwards takes its range from the other
    // constant's set.
    m_owner = other.m_owner;
}

// Records and streams keep the number texts with the decimal point '.'; the constant
// holds them as this machine writes them.
void KwConstant::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeNumberText(QStringLiteral("_delta"), &m_delta, mode);
    record.exchangeNumberText(QStringLiteral("_value"), &m_value, mode);
    record.exchangeNumberText(QStringLiteral("_savedval"), &m_savedValue, mode);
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
    // The saved value stays, so the range keeps its centre while the current value changes.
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
    // With saved value 1, step 1 and 10 steps this gives 11, and minusSweepValue gives -9.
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
    // The step is multiplied first and then added to the saved value, never to the current one, so
    // repeated ticks do not pile up rounding. With saved value 1, step 0.5 and n = 3 the sum is 1
    // + 1.5 = 2.5; a negative n goes below the saved value.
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

void KwConstant::write(QDataStream &stream) const
{
    const KwLocaleSeparators machine;
    // The tag comes first because read() chooses the layout by it; the order of the fields must
    // match the order read there.
    stream << QStringLiteral("KwConstant2") << machine.numberToStoredForm(m_delta)
           << machine.numberToStoredForm(m_value) << machine.numberToStoredForm(m_savedValue) << m_replace
           << m_active << m_label;
}

bool KwConstant::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation < 5)
        return false;
    QString tag;
    stream >> tag;
    QString delta;
    QString value;
    QString saved;
    if (tag == QLatin1String("KwConstant2")) {
        stream >> delta >> value >> saved;
    } else if (tag == QLatin1String("KwConstant")) {
        // The older tag holds plain numbers in the same order: step, value, saved value. The flags
        // and the label follow in both layouts.
        double numbers[3] = {0.0, 0.0, 0.0};
        stream >> numbers[0] >> numbers[1] >> numbers[2];
        delta = numberToText(numbers[0], -1);
        value = numberToText(numbers[1], -1);
        saved = numberToText(numbers[2], -1);
    } else {
        // With an unknown tag only the tag is consumed and the constant stays as it was; the
        // record still counts as handled.
        return true;
    }
    bool replace = false;
    bool active = false;
    QString label;
    stream >> replace >> active >> label;
    // A block cut short changes nothing.
    if (stream.status() != QDataStream::Ok) {
        // The stream keeps its error status, so a caller can still notice the failure despite the
        // true result.
        qWarning("KwConstant::read: constant record ends early");
        return true;
    }
    const KwLocaleSeparators machine;
    m_delta = machine.numberFromStoredForm(delta);
    m_value = machine.numberFromStoredForm(value);
    m_savedValue = machine.numberFromStoredForm(saved);
    m_replace = replace;
    m_active = active;
    m_label = label;
    return true;
}

bool KwConstant::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    qint32 number = 0;
    bool flag = false;
    QString text;
    double value = 0.0;
    // The values are read only to move the stream past the record. Number, types and order of
    // these reads must stay, or the next record would start at the wrong place.
    readRawInt32(stream, number);
    readRawBool8(stream, flag);
    readRawBool8(stream, flag);
    for (int i = 0; i < 5; ++i) {
        readLegacyString(stream, text);
        readRawDouble(stream, value);
        readRawBool8(stream, flag);
    }
    return true;
}

bool readConstant(QDataStream &stream, const KwFileVersion &fileVersion, KwConstant &constant)
{
    // A false result means nothing was consumed, so the older layouts below start at the beginning
    // of the record.
    if (constant.read(stream, fileVersion))
        return true;
    if (fileVersion.generation == 4) {
        double skipped = 0.0;
        QString delta;
        QString value;
        // Version 4 has two leading numbers that are dropped; the step and value texts follow,
        // step first.
        readRawDouble(stream, skipped);
        readRawDouble(stream, skipped);
        readLegacyString(stream, delta);
        readLegacyString(stream, value);
        if (stream.status() != QDataStream::Ok)
            return false;
        const KwLocaleSeparators machine;
        constant.setDelta(machine.numberFromStoredForm(delta));
        constant.setValue(machine.numberFromStoredForm(value));
        return true;
    }
    // Any generation other than 3 is turned down there, so an unsupported file gives false.
    return constant.readVersion3(stream, fileVersion);
}
