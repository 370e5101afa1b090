#pragma once

#include "foundation/pen/kwpen.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>

// The font, pen and brush a token is laid out and drawn with. A token holds none of
// them itself: it points to a style its pool keeps (KwETokenFactory::style), one per
// distinct style, or to standard() until a layout styles it.
struct KwETokenStyle
{
    QFont font;
    KwPen pen;
    QBrush brush;

    // The same style on any painter: QFont's == leaves out which attributes are set,
    // which decides what a painter's own font gives.
    bool is(const QFont &f, const KwPen &p, const QBrush &b) const
    {
        return font == f && font.resolve() == f.resolve() && pen == p && brush == b;
    }
    // The default font, pen and brush.
    static const KwETokenStyle &standard();
};
