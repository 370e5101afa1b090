/*
 * Turns page-unit coordinates, lengths and radians into the text of measurement variables. The
 * constructor fixes the unit, the scale factor and the point pattern, and the text methods then
 * only read them. Each text method first checks its input with isShowable, so an empty or
 * non-finite value never reaches the number formatting.
 */
#include "figures/framework/kwmeasurementformat.h"

#include "figures/framework/kwunitvariable.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace {

// The empty marker and anything not finite is no value to show.
bool isShowable(double v)
{
    return v != emptyValue && std::isfinite(v);
}

QString undefinedText()
{
    return QCoreApplication::translate("KwFigure", "Undefined");
}

} // namespace

KwMeasurementFormat::KwMeasurementFormat() : m_unit(measurementLengthUnit())
{
    KwLength one(m_unit);
    const double unitSize = one.fromText(QStringLiteral("1"));
    // The factor is the reciprocal of one unit's size: a centimetre is 1000 page units, which
    // gives 0.001. An unusable size falls back to that same value.
    m_factor = unitSize > 0.0 && unitSize < emptyValue ? 1.0 / unitSize : 0.001;
    m_pointFormat = QStringLiteral("(%1") + KwLocaleSeparators().listSeparator() + QStringLiteral("%2)");
}

QString KwMeasurementFormat::pointText(const KwVector &p) const
{
    if (!isShowable(p.x) || !isShowable(p.y))
        return undefinedText();
    return m_pointFormat.arg(numberToText(p.x * m_factor, 2), numberToText(p.y * m_factor, 2));
}

QString KwMeasurementFormat::lengthText(double pageUnits, int decimals) const
{
    if (!isShowable(pageUnits))
        return undefinedText();
    KwLength length(m_unit);
    length.setValue(pageUnits, decimals, false);
    return length.toText(decimals, false);
}

QString KwMeasurementFormat::angleText(double radians, int decimals)
{
    if (!isShowable(radians))
        return undefinedText();
    return numberToText(radians * 57.29577951, decimals) + QChar(0x00B0);
}
