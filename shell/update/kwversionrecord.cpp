/*
 * Turns one line of the version page into a record, whose product stays at noProduct unless all
 * three numbers could be read.
 */
#include "shell/update/kwversionrecord.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>

#include <cmath>
#include <limits>

namespace {
// The whole-number part of a numeric field; false when the field is empty, unreadable or
// too large for an int.
bool readWholeNumber(const QString &text, int *value)
{
    const double number = textToNumber(text.trimmed(), true);
    if (number == emptyValue || !std::isfinite(number)
        || std::fabs(number) > double(std::numeric_limits<int>::max())) {
        return false;
    }
    *value = int(number);
    return true;
}
} // namespace

bool KwVersionRecord::parse(const QString &line)
{
    m_product = noProduct;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() < 8 || fields.at(0) != QLatin1String("VER"))
        return false;
    int readProduct = noProduct;
    // A single & reads all three fields even when one fails; && would stop at the first failure
    // and leave older values in the later ones.
    const bool numbersRead = readWholeNumber(fields.at(1), &readProduct)
        & readWholeNumber(fields.at(3), &m_majorVersion) & readWholeNumber(fields.at(4), &m_minorVersion);
    m_label = fields.at(2);
    m_downloadUrl = fields.at(5);
    m_whatsNewUrl = fields.at(6);
    if (numbersRead)
        m_product = readProduct;
    // True even when a number was unreadable, so callers must test product().
    return true;
}
