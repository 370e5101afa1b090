#pragma once

#include "figures/framework/gadfactory.h"

#include <memory>

class KwFigure;

// A copy of a figure drawn in its place while the figure itself stays as it is: the
// turned image of a rotate drag, the figure at unit scale. The copy, and a group's
// copies of its members, live in a registry of the image's own, so they take no ID of
// the drawing and go with the image.
class KwFigureImage
{
public:
    // None when the family of the figure cannot be made.
    static std::unique_ptr<KwFigureImage> of(const KwFigure &figure);

    KwFigure &figure() const { return *m_Figure; }

private:
    KwFigureImage() = default;

    GADFactory m_Registry;
    KwFigure *m_Figure = nullptr;
};
