#pragma once

#include <QtCore/QString>

// The drawing page a figure lies on, as the figure sees it. The canvas implements it;
// figures only hold and hand on the pointer.
class KwFigurePage
{
public:
    virtual ~KwFigurePage();

    // The drawing's scale ("1:100": one unit on paper is a hundred in the world) and the
    // unit lengths are shown in at that scale (KwScale's units), which line labels use.
    virtual QString drawingScaleText() const { return QStringLiteral("1:1"); }
    virtual int drawingScaleUnit() const { return 1; }
};
