#pragma once

// The drawing page a figure lies on, as the figure sees it. The canvas implements it;
// figures only hold and hand on the pointer.
class KwFigurePage
{
public:
    virtual ~KwFigurePage();
};
