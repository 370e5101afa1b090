#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

// A font and a colour travelling together: the style of one piece of a
// formatted-text run.
struct KwTextStyle
{
    QFont font;
    QColor color;

    bool operator==(const KwTextStyle &o) const { return font == o.font && color == o.color; }
    bool operator!=(const KwTextStyle &o) const { return !(*this == o); }
};
