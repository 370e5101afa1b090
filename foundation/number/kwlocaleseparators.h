#pragma once

#include <QtCore/QChar>

// The system locale's decimal point and the list separator that goes with it: ','
// where the decimal point is '.', otherwise ';'. Each construction reads the system
// locale afresh.
class KwLocaleSeparators
{
public:
    KwLocaleSeparators();

    QChar decimalPoint() const { return m_decimalPoint; }
    QChar listSeparator() const { return m_listSeparator; }

private:
    QChar m_decimalPoint;
    QChar m_listSeparator;
};
