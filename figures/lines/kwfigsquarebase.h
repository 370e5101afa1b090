#pragma once

#include "figures/lines/kwfigrectbase.h"

// The frame the clock figure is built on; it moves and is created as any frame.
class KwFigSquareBase : public KwFigRectBase
{
    Q_OBJECT

public:
    KwFigSquareBase();

    using KwFigRectBase::assign;
    virtual void assign(const KwFigSquareBase &other);
};
