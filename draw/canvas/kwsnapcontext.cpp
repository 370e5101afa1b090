/*
 * Supplies the defaults of a page's snapping interface, working on whatever list snapFigures
 * returns.
 */
#include "draw/canvas/kwsnapcontext.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"

KwSnapContext::~KwSnapContext() = default;

int KwSnapContext::drawingComplexity() const
{
    return drawingComplexity(snapFigures());
}

bool KwSnapContext::snapsToGrid() const
{
    return true;
}

void KwSnapContext::deselectFigure(KwFigure *) {}

void KwSnapContext::invalidateFigureImage() {}

void KwSnapContext::refreshAllFigures()
{
    refreshFigures(snapFigures().items());
}

void KwSnapContext::refreshFigures(const QVector<KwFigure *> &figures)
{
    // Two passes, so that every figure given has refreshed its own geometry before any of them
    // updates its dependents.
    for (KwFigure *figure : figures)
        figure->refreshDependentGeometry(0);
    for (KwFigure *figure : figures)
        figure->updateDependents(0);
}

int KwSnapContext::drawingComplexity(const KwFigureVector &figures)
{
    int sum = 0;
    for (const KwFigure *figure : figures)
        sum += figure->complexityCount(true);
    // An empty list gives -1.
    return sum - 1;
}
