/*
 * Gives the frame its class name and copies through copyFrom.
 */
#include "figures/lines/kwfigsquarebase.h"

KwFigSquareBase::KwFigSquareBase()
{
    setClassName(QStringLiteral("KwFigSquareBase"));
}

void KwFigSquareBase::assign(const KwFigSquareBase &other)
{
    copyFrom(&other);
}

