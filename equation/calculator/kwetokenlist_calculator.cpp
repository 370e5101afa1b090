// The token entries of the calculator and evaluator texts; the texts themselves are
// built in equation/calculator/.
#include "equation/calculator/kwcalculatortext.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenlist.h"

QString KwETokenList::evaluatorText(bool topLevel) const
{
    return ::evaluatorText(*this, topLevel);
}

QString KwETokenList::calculatorText() const
{
    return ::calculatorText(*this);
}

QString KwEToken::evaluatorText(bool topLevel) const
{
    return ::evaluatorText(*this, topLevel);
}

QString KwEToken::calculatorText() const
{
    return ::calculatorText(*this);
}
