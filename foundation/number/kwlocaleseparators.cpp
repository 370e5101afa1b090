#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QLocale>

KwLocaleSeparators::KwLocaleSeparators()
    : m_decimalPoint(QLocale::system().decimalPoint())
{
    m_listSeparator = m_decimalPoint == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
}
